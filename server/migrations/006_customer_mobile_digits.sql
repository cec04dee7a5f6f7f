-- Mobile numbers are kept as typed ("(514) 555-1234"); searches compare their
-- digits. Keeping the digits beside the number lets a search read a column
-- instead of stripping every number it scans.

ALTER TABLE customers ADD COLUMN mobile_digits TEXT NOT NULL DEFAULT '';

UPDATE customers SET mobile_digits =
    REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(mobile, ' ', ''), '-', ''), '(', ''), ')', ''), '+', ''), '.', '');
