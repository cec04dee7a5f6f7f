#pragma once

#include "app/services.hpp"
#include "users/queries.hpp"

#include <optional>
#include <string>

namespace boltwise::users {

struct Verification {
    CodePurpose type;
    User user;
    bool needs_password = false;
    // Given when a verified user has no password yet: the code for choosing one.
    std::optional<std::string> password_reset_token;
};

// Checks a code from an e-mail. A verification code verifies the user and is
// used up; a password reset code is only checked, and used up by reset_password.
Verification verify_code(const Services& services, const std::string& code);

// Sends a password reset code when `login` names a user with an e-mail address;
// does nothing otherwise, so that the answer never tells whether a user exists.
void send_password_reset(const Services& services, const std::string& login);

// Sets the password with a reset code, which also proves the e-mail address, and
// ends every session of the user.
void reset_password(const Services& services, const std::string& code, const std::string& password);

} // namespace boltwise::users
