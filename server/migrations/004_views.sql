-- Saved views: a list page with its filters and display options, kept as a menu entry.

CREATE TABLE views (
    id {{auto_id}},
    uuid TEXT NOT NULL UNIQUE,
    account_id BIGINT NOT NULL REFERENCES accounts (id),
    user_id BIGINT NOT NULL REFERENCES users (id),
    name TEXT NOT NULL,
    icon TEXT,
    route TEXT NOT NULL,
    params TEXT,
    pinned INTEGER NOT NULL DEFAULT 0,
    is_shared INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX views_account_idx ON views (account_id, user_id);
