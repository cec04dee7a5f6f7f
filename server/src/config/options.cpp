/*
 * Builds the server configuration. declare_options binds each command-line flag and its
 * BOLTWISE_SERVER_* variable straight into an Options. resolve_defaults must then run after
 * parsing: it validates the listen address and fills in the values derived from the environment.
 * listen_host and listen_port split the listen string at its last colon.
 */
#include "config/options.hpp"

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace boltwise::config {
namespace {

// An empty variable counts as unset, e.g. HOME=/home/x with an empty XDG_DATA_HOME gives
// /home/x/.local/share/boltwise.
std::filesystem::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path{xdg} / "boltwise";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path{home} / ".local" / "share" / "boltwise";
    }
    throw std::invalid_argument("neither XDG_DATA_HOME nor HOME is set; give --data-dir");
}

// Reads a whole number of seconds into a std::chrono::seconds. Values from 1 s up to ten 365-day
// years are accepted, and the help shows the current value of target as the default.
void seconds_option(CLI::App& app, const std::string& name, std::chrono::seconds& target,
                    const std::string& env, const std::string& help) {
    app.add_option_function<long long>(
           name, [&target](long long value) { target = std::chrono::seconds{value}; }, help)
        ->envname(env)
        ->check(CLI::Range(1LL, 10LL * 365 * 24 * 3600))
        ->default_str(std::to_string(target.count()));
}

} // namespace

std::string Options::listen_host() const {
    // Splitting at the last colon keeps any colons in the host, so "[::1]:8470" gives host "[::1]"
    // and port 8470.
    return listen.substr(0, listen.rfind(':'));
}

int Options::listen_port() const {
    // Relies on resolve_defaults having checked that the port is all digits.
    return std::stoi(listen.substr(listen.rfind(':') + 1));
}

bool Options::uses_postgresql() const {
    // Either URL scheme selects PostgreSQL; anything else is taken as a SQLite path.
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

void declare_options(CLI::App& app, Options& o) {
    app.add_option("--listen", o.listen, "Address and port to listen on (port 0: any free port)")
        ->envname("BOLTWISE_SERVER_LISTEN")
        ->capture_default_str();
    app.add_option("--data-dir", o.data_dir,
                   "Folder for the SQLite database, the token secret and the mail outbox "
                   "(default $XDG_DATA_HOME/boltwise or ~/.local/share/boltwise)")
        ->envname("BOLTWISE_SERVER_DATA_DIR");
    // Left empty here; resolve_defaults then points it at boltwise.db in the data directory.
    app.add_option("--database", o.database,
                   "SQLite file, or a postgresql:// URL (default <data-dir>/boltwise.db)")
        ->envname("BOLTWISE_SERVER_DATABASE");
    app.add_option("--token-secret", o.token_secret,
                   "Secret that signs access tokens (default: generated once into "
                   "<data-dir>/token-secret); prefer the environment variable")
        ->envname("BOLTWISE_SERVER_TOKEN_SECRET");
    seconds_option(app, "--access-token-ttl", o.access_token_ttl,
                   "BOLTWISE_SERVER_ACCESS_TOKEN_TTL", "Access token lifetime in seconds");
    seconds_option(app, "--refresh-token-ttl", o.refresh_token_ttl,
                   "BOLTWISE_SERVER_REFRESH_TOKEN_TTL", "Refresh token lifetime in seconds");
    app.add_option("--min-client-version", o.min_client_version,
                   "Lowest X-App-Version accepted; older clients get 426")
        ->envname("BOLTWISE_SERVER_MIN_CLIENT_VERSION")
        ->capture_default_str();
    // The value is split at commas, so "a,b" yields two origins.
    app.add_option("--allowed-origins", o.allowed_origins,
                   "Web origins allowed to call with credentials (comma-separated)")
        ->envname("BOLTWISE_SERVER_ALLOWED_ORIGINS")
        ->delimiter(',')
        ->capture_default_str();
    app.add_option("--smtp-url", o.mail.smtp_url, "SMTP server, smtp://host:587 or smtps://host")
        ->envname("BOLTWISE_SERVER_SMTP_URL");
    app.add_option("--smtp-user", o.mail.smtp_user, "SMTP user name")
        ->envname("BOLTWISE_SERVER_SMTP_USER");
    app.add_option("--smtp-password", o.mail.smtp_password, "SMTP password")
        ->envname("BOLTWISE_SERVER_SMTP_PASSWORD");
    app.add_option("--mail-from", o.mail.from, "Sender of outgoing e-mail")
        ->envname("BOLTWISE_SERVER_MAIL_FROM")
        ->capture_default_str();
    app.add_option("--mail-dir", o.mail.outbox_dir,
                   "Write each outgoing e-mail as an .eml file here instead of sending it "
                   "(default without SMTP: <data-dir>/mail)")
        ->envname("BOLTWISE_SERVER_MAIL_DIR");
    app.add_option("--app-url", o.app_url, "Address of the web client, for links in e-mails")
        ->envname("BOLTWISE_SERVER_APP_URL")
        ->capture_default_str();
    app.add_flag("--demo", o.demo, "Create the demo workspace (user demo) if it does not exist")
        ->envname("BOLTWISE_SERVER_DEMO");
    app.add_option("--demo-password", o.demo_password,
                   "Password of the demo user (default: generated and printed once)")
        ->envname("BOLTWISE_SERVER_DEMO_PASSWORD");
    app.add_option("--workers", o.workers, "Threads that serve requests")
        ->envname("BOLTWISE_SERVER_WORKERS")
        ->check(CLI::Range(1U, 256U))
        ->capture_default_str();
    app.add_option("--max-body-size", o.max_body_bytes, "Largest accepted request body, in bytes")
        ->envname("BOLTWISE_SERVER_MAX_BODY_SIZE")
        ->check(CLI::Range(std::size_t{1024}, std::size_t{1} << 30))
        ->capture_default_str();
    // Left at 0 here; resolve_defaults turns 0, or anything above the core count, into the core
    // count.
    app.add_option("--hashing-threads", o.hashing_threads,
                   "Password hashes computed at once (default and maximum: the number of cores)")
        ->envname("BOLTWISE_SERVER_HASHING_THREADS");
    app.add_option("--log-level", o.log_level, "trace, debug, info, warn, error")
        ->envname("BOLTWISE_SERVER_LOG_LEVEL")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}))
        ->capture_default_str();
}

void resolve_defaults(Options& o) {
    // Rejects a missing colon, an empty host (colon first), non-digits or nothing after the colon,
    // and ports above 65535. For example, "localhost" and ":80" fail, while "localhost:0" passes.
    const auto colon = o.listen.rfind(':');
    if (colon == std::string::npos || colon == 0 ||
        o.listen.find_first_not_of("0123456789", colon + 1) != std::string::npos ||
        colon + 1 == o.listen.size() || o.listen_port() > 65535) {
        throw std::invalid_argument("--listen must be HOST:PORT, got \"" + o.listen + "\"");
    }
    // data_dir is resolved first because the database and outbox defaults are built from it.
    if (o.data_dir.empty()) {
        o.data_dir = default_data_dir();
    }
    if (o.database.empty()) {
        o.database = (o.data_dir / "boltwise.db").string();
    }
    // An outbox is set only when no SMTP server is given, so mail always has one destination or
    // the other.
    if (o.mail.smtp_url.empty() && o.mail.outbox_dir.empty()) {
        o.mail.outbox_dir = o.data_dir / "mail";
    }
    // hardware_concurrency may report 0 when the count is unknown, hence the floor of one.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    if (o.hashing_threads == 0 || o.hashing_threads > cores) {
        o.hashing_threads = cores;
    }
    while (!o.app_url.empty() && o.app_url.back() == '/') {
        o.app_url.pop_back();
    }
}

} // namespace boltwise::config
