-- Features a workspace still has to go through; "SETUP" is the first-run setup.

CREATE TABLE features (
    id {{auto_id}},
    account_id BIGINT NOT NULL REFERENCES accounts (id),
    type TEXT NOT NULL,
    completed_at TEXT,
    created_at TEXT NOT NULL
);

CREATE INDEX features_account_idx ON features (account_id);
