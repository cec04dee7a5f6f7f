/*
 * Reads and writes the views table through db::Query. ViewRow handles reads: bind points each
 * selected column at a field, and take turns the raw values into a View. take maps a NULL icon or
 * NULL params to empty values and turns the 0/1 integers into booleans. Writes go the other way:
 * params are dumped to JSON text or NULL, and booleans are stored as 1 or 0. Updates, deletes and
 * lookups all filter on account_id, so an id or uuid from another workspace matches no row.
 */
#include "views/queries.hpp"

#include "db/query.hpp"

namespace boltwise::views {
namespace {

// The order here must match the into calls in ViewRow::bind one for one. Adding a column means
// changing both places.
const std::string columns = "id, uuid, account_id, user_id, name, icon, route, params, pinned, "
                            "is_shared, sort_order, created_at, updated_at";

struct ViewRow {
    View view;
    std::string icon, params;
    // These indicators record whether icon and params came back NULL; take checks them before
    // using the strings.
    soci::indicator icon_set{}, params_set{};
    // The flags are read as integers, because insert_view and update_view store them as 1 or 0.
    int pinned = 0, is_shared = 0;

    void bind(db::Query& query) {
        query.into(view.id)
            .into(view.uuid)
            .into(view.account_id)
            .into(view.user_id)
            .into(view.name)
            .into(icon, icon_set)
            .into(view.route)
            .into(params, params_set)
            .into(pinned)
            .into(is_shared)
            .into(view.order)
            .into(view.created_at)
            .into(view.updated_at);
    }

    View take() const {
        View out = view;
        out.icon = db::nullable(icon, icon_set);
        // A stored params text is parsed back into JSON, and nlohmann::json::parse throws on text
        // that is not valid JSON. A NULL column becomes JSON null.
        out.params = params_set == soci::i_ok ? nlohmann::json::parse(params) : nullptr;
        out.pinned = pinned != 0;
        out.is_shared = is_shared != 0;
        return out;
    }
};

std::optional<std::string> params_text(const View& view) {
    // A null params is stored as SQL NULL; anything else is stored as its compact JSON text, for
    // example {"a":1}.
    return view.params.is_null() ? std::nullopt : std::optional{view.params.dump()};
}

} // namespace

long long insert_view(soci::session& sql, const View& view) {
    db::NullableText icon{view.icon};
    db::NullableText params{params_text(view)};
    const int pinned = view.pinned ? 1 : 0;
    const int shared = view.is_shared ? 1 : 0;
    long long id = 0;
    // RETURNING id hands back the generated key in the same statement, which is why the statement
    // is run with fetch into id instead of execute.
    db::Query{sql,
              "INSERT INTO views (uuid, account_id, user_id, name, icon, route, params, pinned,"
              " is_shared, sort_order, created_at, updated_at) VALUES (:uuid, :a, :u, :name,"
              " :icon, :route, :params, :pinned, :shared, :order, :created, :updated)"
              " RETURNING id"}
        .use(view.uuid)
        .use(view.account_id)
        .use(view.user_id)
        .use(view.name)
        .use(icon)
        .use(view.route)
        .use(params)
        .use(pinned)
        .use(shared)
        .use(view.order)
        .use(view.created_at)
        .use(view.updated_at)
        .into(id)
        .fetch();
    return id;
}

void update_view(soci::session& sql, const View& view) {
    db::NullableText icon{view.icon};
    db::NullableText params{params_text(view)};
    const int pinned = view.pinned ? 1 : 0;
    const int shared = view.is_shared ? 1 : 0;
    // The uuid, the owner, sort_order and created_at are never written here. The WHERE on
    // account_id keeps the update inside the caller's workspace.
    db::Query{sql, "UPDATE views SET name = :name, icon = :icon, route = :route, params = :params,"
                   " pinned = :pinned, is_shared = :shared, updated_at = :updated"
                   " WHERE account_id = :a AND id = :id"}
        .use(view.name)
        .use(icon)
        .use(view.route)
        .use(params)
        .use(pinned)
        .use(shared)
        .use(view.updated_at)
        .use(view.account_id)
        .use(view.id)
        .execute();
}

void delete_view(soci::session& sql, long long account_id, long long id) {
    db::Query{sql, "DELETE FROM views WHERE account_id = :a AND id = :id"}
        .use(account_id)
        .use(id)
        .execute();
}

std::optional<View> find_view(soci::session& sql, long long account_id, const std::string& uuid) {
    ViewRow row;
    db::Query query{sql, "SELECT " + columns + " FROM views WHERE account_id = :a AND uuid = :u"};
    query.use(account_id).use(uuid);
    row.bind(query);
    // fetch returning false covers both an unknown uuid and a uuid that belongs to another
    // account.
    if (!query.fetch()) {
        return std::nullopt;
    }
    return row.take();
}

std::vector<View> list_visible_views(soci::session& sql, long long account_id, long long user_id) {
    // Views with the same sort_order are ordered by id, so the menu order stays the same from one
    // call to the next.
    db::Query query{sql, "SELECT " + columns +
                             " FROM views WHERE account_id = :a AND"
                             " (user_id = :u OR is_shared = 1) ORDER BY sort_order, id"};
    query.use(account_id).use(user_id);
    return db::fetch_all(query, ViewRow{});
}

} // namespace boltwise::views
