/*
 * SQL access for sessions and refresh tokens. Values are bound to placeholders in the order of the
 * use() calls, and columns go to the into() targets in select order. Revocation and rotation are
 * stored as nullable timestamps. Readers turn them into booleans, and the updates fill them only
 * while they are still NULL. That makes the first writer win and the later ones no-ops.
 */
#include "sessions/queries.hpp"

#include "db/query.hpp"

namespace boltwise::sessions {

// RETURNING id hands back the new row's key, which insert_refresh_token needs as session_id.
long long insert_session(soci::session& sql, const Session& session, const std::string& now) {
    long long id = 0;
    db::Query{sql, "INSERT INTO sessions (uuid, user_id, account_id, created_at)"
                   " VALUES (:uuid, :user, :account, :now) RETURNING id"}
        .use(session.uuid)
        .use(session.user_id)
        .use(session.account_id)
        .use(now)
        .into(id)
        .fetch();
    return id;
}

// The revocation time itself is discarded; only whether it is non-NULL survives, as `revoked`.
std::optional<Session> find_session(soci::session& sql, const std::string& uuid) {
    Session session;
    std::string revoked_at;
    soci::indicator revoked_set{};
    db::Query query{sql, "SELECT id, uuid, user_id, account_id, revoked_at FROM sessions"
                         " WHERE uuid = :uuid"};
    query.use(uuid)
        .into(session.id)
        .into(session.uuid)
        .into(session.user_id)
        .into(session.account_id)
        .into(revoked_at, revoked_set);
    // No row for the uuid gives nullopt rather than an error.
    if (!query.fetch()) {
        return std::nullopt;
    }
    session.revoked = revoked_set == soci::i_ok;
    return session;
}

void revoke_session(soci::session& sql, long long session_id, const std::string& now) {
    // The IS NULL guard keeps the first revocation time, so revoking twice changes nothing.
    db::Query{sql, "UPDATE sessions SET revoked_at = :now WHERE id = :id AND revoked_at IS NULL"}
        .use(now)
        .use(session_id)
        .execute();
}

// Revokes every still-active session of the user in one statement. Sessions already revoked keep
// their timestamp.
void revoke_user_sessions(soci::session& sql, long long user_id, const std::string& now) {
    db::Query{sql, "UPDATE sessions SET revoked_at = :now"
                   " WHERE user_id = :user AND revoked_at IS NULL"}
        .use(now)
        .use(user_id)
        .execute();
}

// Only the token's hash is stored. The expiry and creation times are text as the callers format
// them.
void insert_refresh_token(soci::session& sql, long long session_id, const std::string& token_hash,
                          const std::string& expires_at, const std::string& now) {
    db::Query{sql, "INSERT INTO refresh_tokens (session_id, token_hash, expires_at, created_at)"
                   " VALUES (:session, :hash, :expires, :now)"}
        .use(session_id)
        .use(token_hash)
        .use(expires_at)
        .use(now)
        .execute();
}

std::optional<RefreshToken> find_refresh_token(soci::session& sql, const std::string& token_hash) {
    RefreshToken token;
    std::string rotated_at, revoked_at;
    soci::indicator rotated_set{}, revoked_set{};
    // The join brings the owning session's state along, so one query answers whether the token and
    // its session are still usable.
    db::Query query{sql, "SELECT t.id, t.expires_at, t.rotated_at, s.id, s.uuid, s.user_id,"
                         " s.account_id, s.revoked_at FROM refresh_tokens t"
                         " JOIN sessions s ON s.id = t.session_id WHERE t.token_hash = :hash"};
    query.use(token_hash)
        .into(token.id)
        .into(token.expires_at)
        .into(rotated_at, rotated_set)
        .into(token.session.id)
        .into(token.session.uuid)
        .into(token.session.user_id)
        .into(token.session.account_id)
        .into(revoked_at, revoked_set);
    if (!query.fetch()) {
        return std::nullopt;
    }
    token.rotated = rotated_set == soci::i_ok;
    token.session.revoked = revoked_set == soci::i_ok;
    return token;
}

bool mark_rotated(soci::session& sql, long long token_id, const std::string& now) {
    // Works as a compare-and-set: of two concurrent updates on the same token, only one affects a
    // row, so only one sees true.
    return db::Query{sql, "UPDATE refresh_tokens SET rotated_at = :now"
                          " WHERE id = :id AND rotated_at IS NULL"}
               .use(now)
               .use(token_id)
               .execute() == 1;
}

} // namespace boltwise::sessions
