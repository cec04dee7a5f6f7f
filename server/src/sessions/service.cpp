/*
 * Implements sign-in, refresh-token rotation, sign-out and session checks over the sessions
 * queries. Sign-in throttles by lower-cased name and by client address, verifies the password, and
 * opens a session with its first token pair. Refresh exchanges one stored token for a new pair. A
 * token seen twice revokes its whole session. Every token pair is tied to a session uuid, which
 * sign_out and check_session later look up against the caller.
 */
#include "sessions/service.hpp"

#include "auth/random.hpp"
#include "errors/api_error.hpp"
#include "sessions/queries.hpp"
#include "time/clock.hpp"

#include <algorithm>
#include <cctype>

namespace boltwise::sessions {
namespace {

ApiError session_expired() {
    return ApiError::unauthorized("AUTH_SESSION_EXPIRED", "ERR_AUTH_SESSION_EXPIRED");
}

// Issues a refresh token in the session and the access token that goes with it.
Tokens issue_tokens(const Services& services, soci::session& sql, const Session& session) {
    // The refresh token's expiry and creation time come from one clock reading. The raw token goes
    // back to the client, and only its SHA-256 hex is stored.
    const auto now = time::now();
    auto refresh_token = auth::random_token();
    insert_refresh_token(sql, session.id, auth::sha256_hex(refresh_token),
                         time::to_iso8601(now + services.options.refresh_token_ttl),
                         time::to_iso8601(now));
    // The access token carries the session uuid, which links later calls back to this session row.
    auto access_token = services.access_tokens.issue({.user_id = session.user_id,
                                                      .account_id = session.account_id,
                                                      .session_uuid = session.uuid});
    return {std::move(access_token), std::move(refresh_token)};
}

// Bytes are cast to unsigned char before tolower, as <cctype> requires for values above 127.
std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The transaction returns an outcome instead of throwing, so its writes commit; the outcome is
// turned into an error afterwards.
enum class Rotation { Done, Unknown, Revoked, Reused, Expired };

} // namespace

SignedIn sign_in(const Services& services, const std::string& login, const std::string& password,
                 const std::string& client_address) {
    // Keying the name throttle in lower case makes "Demo" and "demo" share one failure count.
    const auto name_key = lower(login);
    // Both throttles are checked before any database work or password hashing.
    services.user_name_throttle.check(name_key);
    services.client_address_throttle.check(client_address);

    auto user = services.database.read(
        [&](soci::session& sql) { return users::find_user_by_login(sql, login); });
    // An unknown user, a user without a password hash and a wrong password fail alike, with the
    // same error and throttle records.
    if (!user || !user->password_hash ||
        !services.passwords.verify(*user->password_hash, password)) {
        services.user_name_throttle.record_failure(name_key);
        services.client_address_throttle.record_failure(client_address);
        throw ApiError::unauthorized("AUTH_INVALID_CREDENTIALS", "ERR_INVALID_CREDENTIALS");
    }
    // Success clears only the name's failures. The client address keeps its count.
    services.user_name_throttle.forget(name_key);
    // This check follows password verification, so the forbidden answer is given only to someone
    // who knew the password.
    if (!user->verified) {
        throw ApiError::forbidden("ERR_USER_NOT_VERIFIED");
    }
    return services.database.write([&](soci::session& sql) {
        auto account = accounts::find_account(sql, user->account_id);
        if (!account) {
            // A user whose account row is missing yields a 500 rather than a session.
            throw ApiError::internal();
        }
        Session session{
            .uuid = auth::new_uuid(), .user_id = user->id, .account_id = user->account_id};
        session.id = insert_session(sql, session, time::to_iso8601(time::now()));
        return SignedIn{*user, *account, issue_tokens(services, sql, session)};
    });
}

Tokens refresh(const Services& services, const std::string& refresh_token) {
    Tokens tokens;
    // The transaction commits whatever the outcome, so that a revocation for
    // reuse stays even though the request fails.
    const auto outcome = services.database.write([&](soci::session& sql) {
        // Tokens are looked up by hash, the same way issue_tokens stored them.
        const auto token = find_refresh_token(sql, auth::sha256_hex(refresh_token));
        if (!token) {
            return Rotation::Unknown;
        }
        const auto now = time::now();
        const auto now_text = time::to_iso8601(now);
        // A revoked session is checked before expiry, so a token of a signed-out session reports
        // the session as expired, whatever its own date.
        if (token->session.revoked) {
            return Rotation::Revoked;
        }
        const auto expires = time::from_iso8601(token->expires_at);
        // An expiry that fails to parse counts as expired.
        if (!expires || *expires <= now) {
            return Rotation::Expired;
        }
        // The token was either already marked, or lost the race in mark_rotated to a concurrent
        // refresh. Both count as reuse and revoke the session for every holder.
        if (token->rotated || !mark_rotated(sql, token->id, now_text)) {
            revoke_session(sql, token->session.id, now_text);
            return Rotation::Reused;
        }
        // The user no longer exists: the session is revoked and the caller is told it expired.
        if (!users::find_user_by_id(sql, token->session.user_id)) {
            revoke_session(sql, token->session.id, now_text);
            return Rotation::Revoked;
        }
        // Assigned inside the transaction and returned only when the outcome is Done.
        tokens = issue_tokens(services, sql, token->session);
        return Rotation::Done;
    });
    switch (outcome) {
    case Rotation::Done:
        return tokens;
    case Rotation::Unknown:
        throw ApiError::unauthorized("AUTH_INVALID_TOKEN", "ERR_AUTH_INVALID_TOKEN");
    case Rotation::Expired:
        throw ApiError::unauthorized("AUTH_TOKEN_EXPIRED", "ERR_AUTH_TOKEN_EXPIRED");
    case Rotation::Revoked:
    case Rotation::Reused:
        break;
    }
    // Revoked and Reused both end here as AUTH_SESSION_EXPIRED.
    throw session_expired();
}

void sign_out(const Services& services, const auth::Caller& caller) {
    services.database.write([&](soci::session& sql) {
        const auto session = find_session(sql, caller.session_uuid);
        // A session uuid that belongs to another user, or to no session, is silently left alone.
        if (session && session->user_id == caller.user_id) {
            revoke_session(sql, session->id, time::to_iso8601(time::now()));
        }
    });
}

void check_session(const Services& services, const auth::Caller& caller) {
    // Active means that the session exists, is not revoked, belongs to the caller's user, and that
    // user still exists.
    const bool active = services.database.read([&](soci::session& sql) {
        const auto session = find_session(sql, caller.session_uuid);
        return session && !session->revoked && session->user_id == caller.user_id &&
               users::find_user_by_id(sql, caller.user_id).has_value();
    });
    if (!active) {
        throw session_expired();
    }
}

} // namespace boltwise::sessions
