#pragma once

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace boltwise::config {

struct MailOptions {
    std::string smtp_url; // smtp://host:587 or smtps://host:465; empty writes to the outbox
    std::string smtp_user;
    std::string smtp_password;
    std::string from = "Boltwise <no-reply@localhost>";
    std::filesystem::path outbox_dir; // one .eml file per message when no SMTP server is set
};

struct Options {
    std::string listen = "127.0.0.1:8470";
    std::string database; // a SQLite file path, or a postgresql:// URL
    std::filesystem::path data_dir;
    std::string token_secret; // empty: read or create <data_dir>/token-secret
    std::chrono::seconds access_token_ttl{15 * 60};
    std::chrono::seconds refresh_token_ttl{30 * 24 * 3600};
    std::string min_client_version = "0.0.0";
    std::vector<std::string> allowed_origins{"boltwise://app", "http://localhost:5173"};
    MailOptions mail;
    std::string app_url = "boltwise://app";
    bool demo = false;
    std::string demo_password;
    unsigned workers = 8;
    std::size_t max_body_bytes = 1024 * 1024;
    unsigned hashing_threads = 0; // 0: one per core
    std::string log_level = "info";

    std::string listen_host() const;
    int listen_port() const;
    bool uses_postgresql() const;
};

// Declares every option on the command line; each is also read from BOLTWISE_SERVER_*.
void declare_options(CLI::App& app, Options& options);

// Fills the defaults that depend on the environment (data directory, database, outbox)
// and checks the values that CLI11 cannot; throws std::invalid_argument with the reason.
void resolve_defaults(Options& options);

} // namespace boltwise::config
