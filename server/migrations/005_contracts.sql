-- Service contracts: negotiated rates for one customer over a period of days.
-- Amounts are whole cents and percentages whole hundredths of a percent, so that
-- both databases keep them exactly. A contract goes with its customer.

CREATE TABLE contracts (
    id {{auto_id}},
    uuid TEXT NOT NULL UNIQUE,
    account_id BIGINT NOT NULL REFERENCES accounts (id),
    customer_id BIGINT NOT NULL REFERENCES customers (id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    reference TEXT,
    start_date TEXT NOT NULL,
    end_date TEXT,
    is_active INTEGER NOT NULL DEFAULT 1,
    labor_rate_cents BIGINT,
    discount_basis_points INTEGER,
    parts_discount_basis_points INTEGER,
    payment_term_days INTEGER NOT NULL DEFAULT 30,
    credit_limit_cents BIGINT,
    auto_renew INTEGER NOT NULL DEFAULT 0,
    renewal_reminder_days INTEGER NOT NULL DEFAULT 30,
    notes TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX contracts_account_idx ON contracts (account_id, created_at);
CREATE INDEX contracts_customer_idx ON contracts (customer_id, start_date);
