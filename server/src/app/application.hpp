#pragma once

#include "app/services.hpp"
#include "auth/access_tokens.hpp"
#include "auth/login_throttle.hpp"
#include "auth/password_hasher.hpp"
#include "config/options.hpp"
#include "db/database.hpp"
#include "http/router.hpp"
#include "mail/mailer.hpp"

#include <httplib.h>
#include <memory>
#include <optional>
#include <string>

namespace boltwise {

// The whole service: opens and migrates the database, builds the services,
// installs the request pipeline and every resource's routes.
class Application {
public:
    explicit Application(config::Options options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The demo workspace; returns its password when it was generated.
    std::optional<std::string> ensure_demo_workspace();

    // Binds the listening socket and returns its port (the chosen one for port 0).
    int bind();
    // Serves until stop(); false when it could not.
    bool serve();
    void stop();

private:
    static std::unique_ptr<mail::Mailer> make_mailer(const config::Options& options);
    static std::string token_secret(const config::Options& options);

    config::Options options_;
    db::Database database_;
    auth::PasswordHasher passwords_;
    auth::AccessTokens access_tokens_;
    auth::LoginThrottle user_name_throttle_;
    auth::LoginThrottle client_address_throttle_;
    std::unique_ptr<mail::Mailer> mailer_;
    Services services_;
    httplib::Server server_;
    http::Router router_;
};

} // namespace boltwise
