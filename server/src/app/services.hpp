#pragma once

#include "auth/access_tokens.hpp"
#include "auth/login_throttle.hpp"
#include "auth/password_hasher.hpp"
#include "config/options.hpp"
#include "db/database.hpp"
#include "mail/mailer.hpp"

namespace boltwise {

// What the resources' logic works with; built once by the application.
struct Services {
    const config::Options& options;
    db::Database& database;
    auth::PasswordHasher& passwords;
    auth::AccessTokens& access_tokens;
    auth::LoginThrottle& user_name_throttle;
    auth::LoginThrottle& client_address_throttle;
    mail::Mailer& mailer;
};

} // namespace boltwise
