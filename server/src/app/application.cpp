/*
 * Assembles and runs the HTTP server. The constructor builds the shared pieces from the options,
 * checks the minimum client version and applies the bundled database migrations. It then gives the
 * server a worker pool, installs the request pipeline and registers every route group against the
 * same services. After construction, a caller binds a port and then serves until stop, which the
 * destructor also calls.
 */
#include "app/application.hpp"

#include "accounts/routes.hpp"
#include "auth/secret_store.hpp"
#include "brands/routes.hpp"
#include "contracts/routes.hpp"
#include "customers/routes.hpp"
#include "db/migrations.hpp"
#include "demo/demo_workspace.hpp"
#include "equipment/routes.hpp"
#include "features/routes.hpp"
#include "health/routes.hpp"
#include "http/client_version.hpp"
#include "http/pipeline.hpp"
#include "mail/outbox_mailer.hpp"
#include "mail/smtp_mailer.hpp"
#include "metrics/routes.hpp"
#include "search/routes.hpp"
#include "sessions/routes.hpp"
#include "users/routes.hpp"
#include "views/routes.hpp"

#include <spdlog/spdlog.h>
#include <stdexcept>

namespace boltwise {

// Members are constructed in declaration order, not in the order written here. services_ is built
// from the members before it and dereferences mailer_, so those members must be declared first.
Application::Application(config::Options options)
    : options_(std::move(options)), database_(options_.database, options_.workers + 2),
      passwords_(options_.hashing_threads),
      access_tokens_(token_secret(options_), options_.access_token_ttl),
      user_name_throttle_({.free_failures = 5}), client_address_throttle_({.free_failures = 20}),
      mailer_(make_mailer(options_)), services_{options_,
                                                database_,
                                                passwords_,
                                                access_tokens_,
                                                user_name_throttle_,
                                                client_address_throttle_,
                                                *mailer_},
      router_(server_) {
    // Checked before migrating, so a bad option fails without touching the database.
    if (!http::Version::parse(options_.min_client_version)) {
        throw std::invalid_argument("--min-client-version must be MAJOR.MINOR.PATCH");
    }
    // Migrations run during construction; applied counts the ones run now.
    const int applied = db::migrate(database_, db::bundled_migrations());
    spdlog::info("database {} ready ({} migration(s) applied)",
                 options_.uses_postgresql() ? "postgresql" : options_.database, applied);

    const unsigned workers = options_.workers;
    // cpp-httplib takes ownership of the queue it is given.
    server_.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    http::install_pipeline(server_, router_, access_tokens_,
                           {.cors = http::CorsPolicy{options_.allowed_origins},
                            .min_client_version = options_.min_client_version,
                            .max_body_bytes = options_.max_body_bytes});

    health::register_routes(router_, services_);
    sessions::register_routes(router_, services_);
    users::register_routes(router_, services_);
    accounts::register_routes(router_, services_);
    brands::register_routes(router_, services_);
    customers::register_routes(router_, services_);
    contracts::register_routes(router_, services_);
    metrics::register_routes(router_, services_);
    equipment::register_routes(router_, services_);
    search::register_routes(router_, services_);
    features::register_routes(router_, services_);
    views::register_routes(router_, services_);
}

// Stopping makes a serve call that is still running return.
Application::~Application() {
    stop();
}

std::optional<std::string> Application::ensure_demo_workspace() {
    return demo::ensure_demo_workspace(services_, options_.demo_password);
}

int Application::bind() {
    const auto host = options_.listen_host();
    const int port = options_.listen_port();
    // Port 0 lets the system choose, and the chosen port is returned so a caller can learn it. A
    // negative result means binding failed.
    if (port == 0) {
        const int chosen = server_.bind_to_any_port(host);
        if (chosen < 0) {
            throw std::runtime_error("cannot listen on " + host);
        }
        return chosen;
    }
    if (!server_.bind_to_port(host, port)) {
        throw std::runtime_error("cannot listen on " + options_.listen);
    }
    return port;
}

// Blocks until stop, and bind must have succeeded first.
bool Application::serve() {
    return server_.listen_after_bind();
}

void Application::stop() {
    server_.stop();
}

std::unique_ptr<mail::Mailer> Application::make_mailer(const config::Options& options) {
    // A non-empty outbox folder makes mail be written to files instead of being sent through SMTP.
    if (!options.mail.outbox_dir.empty()) {
        spdlog::info("e-mail is written to {}", options.mail.outbox_dir.string());
        return std::make_unique<mail::OutboxMailer>(options.mail.outbox_dir, options.mail.from);
    }
    spdlog::info("e-mail is sent through {}", options.mail.smtp_url);
    return std::make_unique<mail::SmtpMailer>(options.mail);
}

std::string Application::token_secret(const config::Options& options) {
    // With no secret in the options, one is loaded from, or created at, token-secret in the data
    // folder. A configured secret shorter than 32 characters is refused.
    if (options.token_secret.empty()) {
        return auth::load_or_create_secret(options.data_dir / "token-secret");
    }
    if (options.token_secret.size() < 32) {
        throw std::invalid_argument("the token secret must be at least 32 characters long");
    }
    return options.token_secret;
}

} // namespace boltwise
