#pragma once

#include "accounts/queries.hpp"
#include "app/services.hpp"
#include "users/queries.hpp"

#include <string>

namespace boltwise::sessions {

struct Tokens {
    std::string access_token;
    std::string refresh_token;
};

struct SignedIn {
    users::User user;
    accounts::Account account;
    Tokens tokens;
};

// Signs in by user name or e-mail address. 401 AUTH_INVALID_CREDENTIALS for a
// wrong name or password, 403 for an unverified user, 429 while throttled.
SignedIn sign_in(const Services& services, const std::string& login, const std::string& password,
                 const std::string& client_address);

// Rotates a refresh token. A token that was already rotated means it leaked:
// the whole session is revoked and both holders must sign in again.
Tokens refresh(const Services& services, const std::string& refresh_token);

void sign_out(const Services& services, const auth::Caller& caller);

// 401 AUTH_SESSION_EXPIRED unless the caller's session and user are still active.
void check_session(const Services& services, const auth::Caller& caller);

} // namespace boltwise::sessions
