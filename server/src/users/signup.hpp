#pragma once

#include "app/services.hpp"
#include "users/queries.hpp"

#include <optional>
#include <string>

namespace boltwise::users {

struct SignUpRequest {
    std::string fullname;
    std::string email; // normalised
    std::string password;
    bool newsletter_optin = false;
};

// A new workspace: the account with default preferences, its brand, its first
// user (an administrator) and, unless already done, the open first-run setup.
struct NewWorkspace {
    std::string name;
    std::string shop_name{}; // the brand's address name; "" when not known yet
    bool setup_done = false;
    std::string owner_username;
    std::optional<std::string> owner_fullname;
    std::optional<std::string> owner_email;
    std::string owner_password_hash;
    bool owner_verified = false;
    bool newsletter_optin = false;
};

User create_workspace(soci::session& sql, const NewWorkspace& workspace);

// Sign-up: creates the workspace with an unverified administrator and e-mails
// the verification code. 409 "ERR_EMAIL_ALREADY_EXISTS" when the address is in use.
User sign_up(const Services& services, const SignUpRequest& request);

} // namespace boltwise::users
