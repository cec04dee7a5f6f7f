-- The shop's customers and their postal addresses.

CREATE TABLE customers (
    id {{auto_id}},
    uuid TEXT NOT NULL UNIQUE,
    account_id BIGINT NOT NULL REFERENCES accounts (id),
    fullname TEXT NOT NULL,
    email TEXT,
    mobile TEXT NOT NULL,
    tax_id TEXT,
    type TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX customers_account_idx ON customers (account_id, fullname);

CREATE TABLE customer_addresses (
    id {{auto_id}},
    account_id BIGINT NOT NULL REFERENCES accounts (id),
    customer_id BIGINT NOT NULL REFERENCES customers (id),
    type TEXT NOT NULL,
    name TEXT,
    street_number TEXT,
    address_line_1 TEXT,
    address_line_2 TEXT,
    city TEXT,
    region TEXT,
    postcode TEXT,
    country TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX customer_addresses_customer_idx ON customer_addresses (customer_id);
