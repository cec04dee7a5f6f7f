-- Workspaces, their members, their shop identity, and what signing in needs.
-- {{auto_id}} becomes each database's own auto-numbered primary key.

CREATE TABLE accounts (
    id {{auto_id}},
    uuid TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    preferences TEXT NOT NULL,
    is_beta INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE TABLE users (
    id {{auto_id}},
    uuid TEXT NOT NULL UNIQUE,
    account_id BIGINT NOT NULL REFERENCES accounts (id),
    username TEXT NOT NULL,
    email TEXT,
    fullname TEXT,
    password_hash TEXT,
    permission_flags TEXT NOT NULL,
    profile_url TEXT,
    preferences TEXT,
    verified INTEGER NOT NULL DEFAULT 0,
    newsletter_optin INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    deleted_at TEXT
);

CREATE UNIQUE INDEX users_username_key ON users (LOWER(username));
CREATE UNIQUE INDEX users_email_key ON users (email);
CREATE INDEX users_account_idx ON users (account_id);

CREATE TABLE brands (
    id {{auto_id}},
    uuid TEXT NOT NULL UNIQUE,
    account_id BIGINT NOT NULL UNIQUE REFERENCES accounts (id),
    email TEXT,
    mobile TEXT,
    logo TEXT,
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

-- Single-use codes sent by e-mail (verification, password reset), kept as hashes only.
CREATE TABLE user_codes (
    id {{auto_id}},
    user_id BIGINT NOT NULL REFERENCES users (id),
    purpose TEXT NOT NULL,
    code_hash TEXT NOT NULL UNIQUE,
    expires_at TEXT NOT NULL,
    used_at TEXT,
    created_at TEXT NOT NULL
);

CREATE INDEX user_codes_user_idx ON user_codes (user_id);

-- A session is one sign-in; its refresh tokens form one rotation family.
CREATE TABLE sessions (
    id {{auto_id}},
    uuid TEXT NOT NULL UNIQUE,
    user_id BIGINT NOT NULL REFERENCES users (id),
    account_id BIGINT NOT NULL REFERENCES accounts (id),
    created_at TEXT NOT NULL,
    revoked_at TEXT
);

CREATE INDEX sessions_user_idx ON sessions (user_id);

CREATE TABLE refresh_tokens (
    id {{auto_id}},
    session_id BIGINT NOT NULL REFERENCES sessions (id),
    token_hash TEXT NOT NULL UNIQUE,
    expires_at TEXT NOT NULL,
    rotated_at TEXT,
    created_at TEXT NOT NULL
);

CREATE INDEX refresh_tokens_session_idx ON refresh_tokens (session_id);
