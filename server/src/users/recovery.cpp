/*
 * Carries codes from the e-mails through to their effects. verify_code checks a code and, for a
 * verification code, spends it and verifies the owner; send_password_reset issues and mails a
 * reset code; reset_password spends a reset code to set a new password. Each step that changes
 * rows runs inside one database.write call.
 */
#include "users/recovery.hpp"

#include "errors/api_error.hpp"
#include "sessions/queries.hpp"
#include "time/clock.hpp"
#include "users/codes.hpp"

namespace boltwise::users {
namespace {

// A code whose user has been removed or no longer exists gets the same error as a bad code.
User owner_of(soci::session& sql, const Code& code) {
    auto user = find_user_by_id(sql, code.user_id);
    if (!user) {
        throw ApiError::bad_request("ERR_INVALID_VERIFY_TOKEN");
    }
    return *user;
}

} // namespace

Verification verify_code(const Services& services, const std::string& typed) {
    return services.database.write([&](soci::session& sql) {
        const auto code = usable_code(sql, typed);
        auto user = owner_of(sql, code);
        if (code.purpose == CodePurpose::PasswordReset) {
            // A reset code is left unspent here so the client can still send it to reset_password;
            // needs_password is true to ask for that.
            return Verification{CodePurpose::PasswordReset, user, true, std::nullopt};
        }
        const auto now = time::to_iso8601(time::now());
        // False means another request spent the code after usable_code checked it, so verification
        // stays single-use.
        if (!use_code(sql, code.id, now)) {
            throw ApiError::bad_request("ERR_INVALID_VERIFY_TOKEN");
        }
        mark_verified(sql, user.id, now);
        user.verified = true;
        Verification result{CodePurpose::Verification, user, !user.password_hash, std::nullopt};
        if (result.needs_password) {
            // A user verified without a password gets a fresh reset code in the same transaction,
            // which retires any earlier reset codes.
            result.password_reset_token = issue_code(sql, user.id, CodePurpose::PasswordReset);
        }
        return result;
    });
}

void send_password_reset(const Services& services, const std::string& login) {
    services.database.write([&](soci::session& sql) {
        const auto user = find_user_by_login(sql, login);
        // An unknown login and a user without an address end alike, with nothing sent.
        if (!user || !user->email) {
            return;
        }
        const auto code = issue_code(sql, user->id, CodePurpose::PasswordReset);
        services.mailer.send(password_reset_mail(*user, code, services.options.app_url));
    });
}

void reset_password(const Services& services, const std::string& typed,
                    const std::string& password) {
    const auto is_reset_code = [&](soci::session& sql) {
        const auto code = usable_code(sql, typed);
        if (code.purpose != CodePurpose::PasswordReset) {
            throw ApiError::bad_request("ERR_INVALID_VERIFY_TOKEN");
        }
        return code;
    };
    // Checked before hashing, so a wrong code costs no Argon2 run; checked again
    // in the transaction, where it is used up.
    services.database.read(is_reset_code);
    const auto hash = services.passwords.hash(password);
    services.database.write([&](soci::session& sql) {
        // The check runs again because the code may have been spent or retired while the password
        // was hashed outside any transaction.
        const auto code = is_reset_code(sql);
        const auto now = time::to_iso8601(time::now());
        if (!use_code(sql, code.id, now)) {
            throw ApiError::bad_request("ERR_INVALID_VERIFY_TOKEN");
        }
        set_password_hash(sql, code.user_id, hash, now);
        // A successful reset also verifies the user, since the code arrived by e-mail.
        mark_verified(sql, code.user_id, now);
        sessions::revoke_user_sessions(sql, code.user_id, now);
    });
}

} // namespace boltwise::users
