#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <soci/soci.h>
#include <string>
#include <vector>

namespace boltwise::users {

struct User {
    long long id = 0;
    long long account_id = 0;
    std::string uuid;
    std::string username;
    std::optional<std::string> email{}; // stored in lower case
    std::optional<std::string> fullname{};
    std::optional<std::string> password_hash{};
    std::optional<std::string> profile_url{};
    nlohmann::json preferences{}; // null when the user has none
    std::string permission_flags;
    bool verified = false;
    bool newsletter_optin = false;
    std::string created_at;
    std::string updated_at;
};

// Lookups see members that are not removed (deleted_at is null).
long long insert_user(soci::session& sql, const User& user);
// By user name (any case) or e-mail address; for signing in, across workspaces.
std::optional<User> find_user_by_login(soci::session& sql, const std::string& login);
std::optional<User> find_user_by_id(soci::session& sql, long long id);
std::optional<User> find_account_user(soci::session& sql, long long account_id, long long id);
std::optional<User> find_account_user(soci::session& sql, long long account_id,
                                      const std::string& uuid);
std::vector<User> list_account_users(soci::session& sql, long long account_id, long long limit,
                                     long long offset);
long long count_account_users(soci::session& sql, long long account_id);
bool user_name_taken(soci::session& sql, const std::string& username);
bool email_taken(soci::session& sql, const std::string& email);
void mark_verified(soci::session& sql, long long user_id, const std::string& now);
void set_password_hash(soci::session& sql, long long user_id, const std::string& hash,
                       const std::string& now);

// Single-use codes sent by e-mail, stored as SHA-256 digests.
enum class CodePurpose { Verification, PasswordReset };

struct Code {
    long long id = 0;
    long long user_id = 0;
    CodePurpose purpose = CodePurpose::Verification;
    std::string expires_at;
    bool used = false;
};

void insert_code(soci::session& sql, long long user_id, CodePurpose purpose,
                 const std::string& code_hash, const std::string& expires_at,
                 const std::string& now);
std::optional<Code> find_code(soci::session& sql, const std::string& code_hash);
// Marks the code used; false when it already was (another request got there first).
bool use_code(soci::session& sql, long long code_id, const std::string& now);
// Ends every unused code of the user for this purpose.
void retire_codes(soci::session& sql, long long user_id, CodePurpose purpose,
                  const std::string& now);

} // namespace boltwise::users
