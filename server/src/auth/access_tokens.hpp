#pragma once

#include "auth/caller.hpp"

#include <chrono>
#include <string>
#include <string_view>

namespace boltwise::auth {

// Access tokens are JWTs signed with HMAC-SHA256. Payload: `sub` (the user's id as
// text), `account` (the account id), `sid` (the session), `iat` and `exp`.
class AccessTokens {
public:
    AccessTokens(std::string secret, std::chrono::seconds lifetime);

    std::string issue(const Caller& caller) const;

    // Throws ApiError 401: AUTH_TOKEN_EXPIRED for an expired token, AUTH_INVALID_TOKEN for
    // anything that is not a token signed by this service.
    Caller verify(std::string_view token) const;

    std::chrono::seconds lifetime() const { return lifetime_; }

private:
    std::string sign(std::string_view signing_input) const;

    std::string secret_;
    std::chrono::seconds lifetime_;
};

} // namespace boltwise::auth
