/*
 * Writes and reads an account's rows in the features table.
 */
#include "features/queries.hpp"

#include "db/query.hpp"

namespace boltwise::features {

void insert_feature(soci::session& sql, long long account_id, const std::string& type,
                    const std::string& now) {
    db::Query{sql, "INSERT INTO features (account_id, type, created_at) VALUES (:a, :t, :c)"}
        .use(account_id)
        .use(type)
        .use(now)
        .execute();
}

namespace {

struct FeatureRow {
    Feature feature;

    // Columns bind in the SELECT's order, id then type; take returns a copy because fetch_all
    // refills the same variables for every row.
    void bind(db::Query& query) { query.into(feature.id).into(feature.type); }
    Feature take() const { return feature; }
};

} // namespace

std::vector<Feature> list_open_features(soci::session& sql, long long account_id) {
    // Only rows without completed_at count as open; ordering by id keeps the list order the same
    // between calls.
    db::Query query{sql, "SELECT id, type FROM features WHERE account_id = :a AND completed_at "
                         "IS NULL ORDER BY id"};
    query.use(account_id);
    return db::fetch_all(query, FeatureRow{});
}

} // namespace boltwise::features
