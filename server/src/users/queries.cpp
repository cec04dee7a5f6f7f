/*
 * SQL for the users and user_codes tables over a soci session. Every user read selects the same
 * columns into a UserRow, which holds nullable text with its indicators and flags as 0/1 integers,
 * and take turns that into a User; find_one adds the shared "deleted_at IS NULL" filter. Codes are
 * stored by digest and purpose name, and a code is spent by setting used_at, which use_code and
 * retire_codes do only where it is still null.
 */
#include "users/queries.hpp"

#include "db/query.hpp"

namespace boltwise::users {
namespace {

// The column order here must match the into calls in UserRow::bind one to one.
const std::string columns =
    "id, account_id, uuid, username, email, fullname, password_hash, profile_url, preferences, "
    "permission_flags, verified, newsletter_optin, created_at, updated_at";

// The variables one row of `columns` is read into.
struct UserRow {
    User user;
    // Nullable columns land in these strings first; their indicators record whether the column
    // held NULL, which take turns into an empty optional.
    std::string email, fullname, password_hash, profile_url, preferences;
    soci::indicator email_set{}, fullname_set{}, hash_set{}, profile_set{}, preferences_set{};
    // Flags are read as integers and turned into bools by take, matching the 1 and 0 that
    // insert_user writes.
    int verified = 0;
    int newsletter_optin = 0;

    // Must run before the query is fetched, so that the fetched row lands in these members.
    void bind(db::Query& query) {
        query.into(user.id)
            .into(user.account_id)
            .into(user.uuid)
            .into(user.username)
            .into(email, email_set)
            .into(fullname, fullname_set)
            .into(password_hash, hash_set)
            .into(profile_url, profile_set)
            .into(preferences, preferences_set)
            .into(user.permission_flags)
            .into(verified)
            .into(newsletter_optin)
            .into(user.created_at)
            .into(user.updated_at);
    }

    User take() const {
        User out = user;
        out.email = db::nullable(email, email_set);
        out.fullname = db::nullable(fullname, fullname_set);
        out.password_hash = db::nullable(password_hash, hash_set);
        out.profile_url = db::nullable(profile_url, profile_set);
        out.preferences =
            preferences_set == soci::i_ok ? nlohmann::json::parse(preferences) : nullptr;
        out.verified = verified != 0;
        out.newsletter_optin = newsletter_optin != 0;
        return out;
    }
};

// Values bind to placeholders in argument order, so each caller lists them in the order they
// appear in `where`. Only one fetched row is returned.
template <class... Values>
std::optional<User> find_one(soci::session& sql, const std::string& where,
                             const Values&... values) {
    UserRow row;
    db::Query query{sql, "SELECT " + columns + " FROM users WHERE deleted_at IS NULL AND " + where};
    (query.use(values), ...);
    row.bind(query);
    if (!query.fetch()) {
        return std::nullopt;
    }
    return row.take();
}

std::string purpose_name(CodePurpose purpose) {
    // Any purpose other than Verification is stored as "PASSWORD_RESET"; find_code maps the names
    // back the same way.
    return purpose == CodePurpose::Verification ? "VERIFICATION" : "PASSWORD_RESET";
}

} // namespace

long long insert_user(soci::session& sql, const User& user) {
    db::NullableText email{user.email};
    db::NullableText fullname{user.fullname};
    db::NullableText hash{user.password_hash};
    db::NullableText profile{user.profile_url};
    // A null JSON value is stored as NULL rather than as the text "null", so take reads it back as
    // null.
    db::NullableText preferences{
        user.preferences.is_null() ? std::nullopt : std::optional{user.preferences.dump()}};
    const int verified = user.verified ? 1 : 0;
    const int optin = user.newsletter_optin ? 1 : 0;
    long long id = 0;
    db::Query{sql, "INSERT INTO users (account_id, uuid, username, email, fullname, password_hash,"
                   " profile_url, preferences, permission_flags, verified, newsletter_optin,"
                   " created_at, updated_at) VALUES (:account, :uuid, :username, :email,"
                   " :fullname, :hash, :profile, :preferences, :flags, :verified, :optin,"
                   " :created, :updated) RETURNING id"}
        .use(user.account_id)
        .use(user.uuid)
        .use(user.username)
        .use(email)
        .use(fullname)
        .use(hash)
        .use(profile)
        .use(preferences)
        .use(user.permission_flags)
        .use(verified)
        .use(optin)
        .use(user.created_at)
        .use(user.updated_at)
        .into(id)
        .fetch();
    return id;
}

std::optional<User> find_user_by_login(soci::session& sql, const std::string& login) {
    // The login is bound twice, once per placeholder. The user name is compared in any case; on
    // the e-mail side only the parameter is lowered, relying on addresses being stored in lower
    // case.
    return find_one(sql, "(LOWER(username) = LOWER(:name) OR email = LOWER(:email))", login, login);
}

std::optional<User> find_user_by_id(soci::session& sql, long long id) {
    return find_one(sql, "id = :id", id);
}

std::optional<User> find_account_user(soci::session& sql, long long account_id, long long id) {
    // Both account and id must match, so an id from another workspace finds nothing.
    return find_one(sql, "account_id = :account AND id = :id", account_id, id);
}

std::optional<User> find_account_user(soci::session& sql, long long account_id,
                                      const std::string& uuid) {
    return find_one(sql, "account_id = :account AND uuid = :uuid", account_id, uuid);
}

std::vector<User> list_account_users(soci::session& sql, long long account_id, long long limit,
                                     long long offset) {
    // ORDER BY id gives a stable order, so LIMIT and OFFSET split the list without repeats or gaps
    // while it is unchanged.
    db::Query query{sql, "SELECT " + columns +
                             " FROM users WHERE deleted_at IS NULL AND account_id = :account"
                             " ORDER BY id LIMIT :limit OFFSET :offset"};
    query.use(account_id).use(limit).use(offset);
    return db::fetch_all(query, UserRow{});
}

long long count_account_users(soci::session& sql, long long account_id) {
    long long count = 0;
    db::Query{sql, "SELECT COUNT(*) FROM users WHERE deleted_at IS NULL AND account_id = :account"}
        .use(account_id)
        .into(count)
        .fetch();
    return count;
}

bool user_name_taken(soci::session& sql, const std::string& username) {
    long long count = 0;
    // This count has no deleted_at filter, so a removed member's name still counts as taken; case
    // is ignored.
    db::Query{sql, "SELECT COUNT(*) FROM users WHERE LOWER(username) = LOWER(:name)"}
        .use(username)
        .into(count)
        .fetch();
    return count > 0;
}

bool email_taken(soci::session& sql, const std::string& email) {
    long long count = 0;
    // The address is compared as given, with no lowering, against addresses stored in lower case.
    db::Query{sql, "SELECT COUNT(*) FROM users WHERE email = :email"}
        .use(email)
        .into(count)
        .fetch();
    return count > 0;
}

void mark_verified(soci::session& sql, long long user_id, const std::string& now) {
    db::Query{sql, "UPDATE users SET verified = 1, updated_at = :now WHERE id = :id"}
        .use(now)
        .use(user_id)
        .execute();
}

void set_password_hash(soci::session& sql, long long user_id, const std::string& hash,
                       const std::string& now) {
    db::Query{sql, "UPDATE users SET password_hash = :hash, updated_at = :now WHERE id = :id"}
        .use(hash)
        .use(now)
        .use(user_id)
        .execute();
}

void insert_code(soci::session& sql, long long user_id, CodePurpose purpose,
                 const std::string& code_hash, const std::string& expires_at,
                 const std::string& now) {
    const auto name = purpose_name(purpose);
    db::Query{sql, "INSERT INTO user_codes (user_id, purpose, code_hash, expires_at, created_at)"
                   " VALUES (:user, :purpose, :hash, :expires, :created)"}
        .use(user_id)
        .use(name)
        .use(code_hash)
        .use(expires_at)
        .use(now)
        .execute();
}

// Looks the hash up regardless of purpose, expiry or use; usable_code checks those.
std::optional<Code> find_code(soci::session& sql, const std::string& code_hash) {
    Code code;
    std::string purpose;
    std::string used_at;
    soci::indicator used_set{};
    db::Query query{sql, "SELECT id, user_id, purpose, expires_at, used_at FROM user_codes"
                         " WHERE code_hash = :hash"};
    query.use(code_hash)
        .into(code.id)
        .into(code.user_id)
        .into(purpose)
        .into(code.expires_at)
        .into(used_at, used_set);
    if (!query.fetch()) {
        return std::nullopt;
    }
    code.purpose =
        purpose == "VERIFICATION" ? CodePurpose::Verification : CodePurpose::PasswordReset;
    // A set used_at, whether written by use_code or by retire_codes, counts as used.
    code.used = used_set == soci::i_ok;
    return code;
}

bool use_code(soci::session& sql, long long code_id, const std::string& now) {
    // The "used_at IS NULL" condition lets only one of two concurrent calls change the row; the
    // other changes zero rows and gets false.
    return db::Query{sql, "UPDATE user_codes SET used_at = :now WHERE id = :id AND used_at IS NULL"}
               .use(now)
               .use(code_id)
               .execute() == 1;
}

void retire_codes(soci::session& sql, long long user_id, CodePurpose purpose,
                  const std::string& now) {
    const auto name = purpose_name(purpose);
    // Only codes of this purpose are ended; a pending verification code survives the issuing of a
    // reset code, and the reverse.
    db::Query{sql, "UPDATE user_codes SET used_at = :now"
                   " WHERE user_id = :user AND purpose = :purpose AND used_at IS NULL"}
        .use(now)
        .use(user_id)
        .use(name)
        .execute();
}

} // namespace boltwise::users
