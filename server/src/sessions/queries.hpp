/*
 * Row types and queries for sign-in sessions and their refresh tokens. A RefreshToken embeds the
 * Session it belongs to, filled from the same joined query. The revoked and rotated flags reflect
 * whether the matching timestamp column is set, and every time value is passed as text.
 */
#pragma once

#include <optional>
#include <soci/soci.h>
#include <string>

namespace boltwise::sessions {

struct Session {
    long long id = 0;
    std::string uuid;
    long long user_id = 0;
    long long account_id = 0;
    // True once the session row has a revocation time, whoever set it.
    bool revoked = false;
};

struct RefreshToken {
    long long id = 0;
    // The owning session as read in the same query, so its revocation is known without a second
    // lookup.
    Session session;
    std::string expires_at;
    // True once this token has been exchanged for a new one.
    bool rotated = false;
};

long long insert_session(soci::session& sql, const Session& session, const std::string& now);
std::optional<Session> find_session(soci::session& sql, const std::string& uuid);
void revoke_session(soci::session& sql, long long session_id, const std::string& now);
void revoke_user_sessions(soci::session& sql, long long user_id, const std::string& now);

void insert_refresh_token(soci::session& sql, long long session_id, const std::string& token_hash,
                          const std::string& expires_at, const std::string& now);
std::optional<RefreshToken> find_refresh_token(soci::session& sql, const std::string& token_hash);
// Marks the token rotated; false when it already was (a concurrent refresh won).
bool mark_rotated(soci::session& sql, long long token_id, const std::string& now);

} // namespace boltwise::sessions
