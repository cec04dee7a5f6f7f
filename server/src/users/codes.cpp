/*
 * Issues, checks and mails the single-use codes behind e-mail verification and password reset.
 * issue_code draws a random code, retires the user's unused codes of the same purpose and stores
 * only the code_digest of the new one, returning the clear text for the mail builders. usable_code
 * later digests whatever the user typed the same way and looks it up. Both work in the caller's
 * soci session, so they run inside whatever transaction the caller holds.
 */
#include "users/codes.hpp"

#include "auth/random.hpp"
#include "errors/api_error.hpp"
#include "time/clock.hpp"
#include "users/rules.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace boltwise::users {
namespace {

// Any purpose other than Verification gets one hour: a code issued at 08:15 expires at 08:15 two
// days later for verification, or at 09:15 the same day for a reset.
std::chrono::hours lifetime_of(CodePurpose purpose) {
    return purpose == CodePurpose::Verification ? std::chrono::hours{48} : std::chrono::hours{1};
}

std::string link(const std::string& app_url, const std::string& code) {
    return app_url + "/#/verify-email?t=" + code;
}

} // namespace

std::string issue_code(soci::session& sql, long long user_id, CodePurpose purpose) {
    // One instant serves as the retirement time, the creation time and the base of the expiry, so
    // all three agree.
    const auto now = time::now();
    const auto code = auth::random_code();
    // Retiring before inserting leaves the new code as the only unused one of this purpose; a code
    // mailed earlier stops working.
    retire_codes(sql, user_id, purpose, time::to_iso8601(now));
    insert_code(sql, user_id, purpose, code_digest(code),
                time::to_iso8601(now + lifetime_of(purpose)), time::to_iso8601(now));
    return code;
}

std::string code_digest(const std::string& typed) {
    // The same trimming and upper-casing apply to the issued code and to what is typed, so " ab12
    // " typed matches a code issued as "AB12".
    auto code = trim(typed);
    std::ranges::transform(code, code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return auth::sha256_hex(code);
}

Code usable_code(soci::session& sql, const std::string& typed) {
    const auto code = find_code(sql, code_digest(typed));
    const auto expires = code ? time::from_iso8601(code->expires_at) : std::nullopt;
    // A missing or used code, an unreadable expiry and a past expiry all give the same error, so
    // the answer does not tell which; an expiry equal to now already counts as expired.
    if (!code || code->used || !expires || *expires <= time::now()) {
        throw ApiError::bad_request("ERR_INVALID_VERIFY_TOKEN");
    }
    return *code;
}

mail::Message verification_mail(const User& user, const std::string& code,
                                const std::string& app_url) {
    return {*user.email, "Boltwise : validation de votre compte / verify your account",
            "Bonjour " + user.fullname.value_or(user.username) +
                ",\n\n"
                "Voici votre jeton de validation :\n\n    " +
                code +
                "\n\n"
                "Inscrivez-le dans Boltwise, ou ouvrez ce lien :\n" +
                link(app_url, code) +
                "\n\nIl est valide pendant 48 heures.\n\n"
                "---\n\n"
                "Your verification code:\n\n    " +
                code +
                "\n\nEnter it in Boltwise, or open the link above. It is valid for 48 "
                "hours.\n\nVotre nom d'utilisateur / your user name: " +
                user.username + "\n"};
}

mail::Message password_reset_mail(const User& user, const std::string& code,
                                  const std::string& app_url) {
    return {*user.email, "Boltwise : nouveau mot de passe / reset your password",
            "Bonjour " + user.fullname.value_or(user.username) +
                ",\n\n"
                "Voici votre jeton d'autorisation pour choisir un nouveau mot de passe :\n\n    " +
                code +
                "\n\n"
                "Inscrivez-le dans Boltwise, ou ouvrez ce lien :\n" +
                link(app_url, code) +
                "\n\nIl est valide pendant une heure. Si vous n'avez rien demandé, ignorez ce "
                "courriel.\n\n"
                "---\n\n"
                "Your code to choose a new password:\n\n    " +
                code +
                "\n\nEnter it in Boltwise, or open the link above. It is valid for one hour. "
                "If you did not ask for it, ignore this e-mail.\n"};
}

} // namespace boltwise::users
