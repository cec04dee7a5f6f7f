#pragma once

#include "mail/mailer.hpp"
#include "users/queries.hpp"

#include <soci/soci.h>
#include <string>

namespace boltwise::users {

// Creates a fresh single-use code, retiring the user's earlier ones of the same
// purpose; returns it in clear, for the e-mail only. Verification codes last 48
// hours, password reset codes 1 hour.
std::string issue_code(soci::session& sql, long long user_id, CodePurpose purpose);

// The stored form of a code as typed: trimmed, upper-cased, hashed.
std::string code_digest(const std::string& typed);

// The code as typed, when it exists, is unused and has not expired;
// 400 "ERR_INVALID_VERIFY_TOKEN" otherwise.
Code usable_code(soci::session& sql, const std::string& typed);

mail::Message verification_mail(const User& user, const std::string& code,
                                const std::string& app_url);
mail::Message password_reset_mail(const User& user, const std::string& code,
                                  const std::string& app_url);

} // namespace boltwise::users
