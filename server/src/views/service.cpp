/*
 * Applies the rules for members' saved views, between the routes and the table queries. read_view
 * turns a request body into a ViewInput and collects every problem before finish reports them.
 * Each operation runs in one database read or write. The operations that change a view first load
 * it through find_own, then copy in the new values and save. find_own answers 404 for another
 * member's private view and 403 for another member's shared one. New views take their account and
 * author from the caller, never from the body.
 */
#include "views/service.hpp"

#include "auth/random.hpp"
#include "errors/api_error.hpp"
#include "time/clock.hpp"
#include "users/rules.hpp"

#include "json/fields.hpp"

namespace boltwise::views {
namespace {

View find_visible(soci::session& sql, const auth::Caller& caller, const std::string& uuid) {
    auto view = find_view(sql, caller.account_id, uuid);
    // Another member's view that is not shared gets the same 404 as an unknown uuid, so the answer
    // does not show that it exists.
    if (!view || (view->user_id != caller.user_id && !view->is_shared)) {
        throw ApiError::not_found("ERR_VIEW_NOT_FOUND");
    }
    return *view;
}

View find_own(soci::session& sql, const auth::Caller& caller, const std::string& uuid) {
    auto view = find_visible(sql, caller, uuid);
    // Only visible views reach this check, so a 403 here always means someone else's shared view.
    if (view.user_id != caller.user_id) {
        throw ApiError::forbidden("ERR_VIEW_NOT_OWNER");
    }
    return view;
}

// Only the fields a member edits are copied. Ids, uuid, owner, order and time stamps keep their
// values, so a new view starts with order 0.
void copy_input(const ViewInput& input, View& view) {
    view.name = input.name;
    view.icon = input.icon;
    view.route = input.route;
    view.params = input.params;
    view.pinned = input.pinned;
    view.is_shared = input.is_shared;
}

} // namespace

ViewInput read_view(const nlohmann::json& body) {
    json::FieldReader fields{body};
    ViewInput input;
    // The name is trimmed before the length check, so surrounding spaces do not count toward the
    // limit of 100.
    input.name = users::trim(fields.required_text("name"));
    if (input.name.size() > 100) {
        fields.fail("name", "ERR_NAME_TOO_LONG");
    }
    input.icon = fields.optional_text("icon");
    if (input.icon && input.icon->size() > 50) {
        fields.fail("icon", "ERR_ICON_TOO_LONG");
    }
    input.route = fields.required_text("route");
    if (input.route.size() > 255) {
        fields.fail("route", "ERR_ROUTE_TOO_LONG");
    }
    // params that are absent or null both stay JSON null. Any other value that is not an object,
    // such as [1] or "x", is refused.
    if (const auto params = body.find("params"); params != body.end() && !params->is_null()) {
        if (params->is_object()) {
            input.params = *params;
        } else {
            fields.fail("params", "ERR_PARAMS_INVALID_TYPE_OBJECT");
        }
    }
    // A missing pinned or isShared counts as false.
    input.pinned = fields.optional_bool("pinned").value_or(false);
    input.is_shared = fields.optional_bool("isShared").value_or(false);
    fields.finish();
    return input;
}

std::vector<View> list(const Services& services, const auth::Caller& caller) {
    return services.database.read([&](soci::session& sql) {
        return list_visible_views(sql, caller.account_id, caller.user_id);
    });
}

View create(const Services& services, const auth::Caller& caller, const ViewInput& input) {
    return services.database.write([&](soci::session& sql) {
        const auto now = time::to_iso8601(time::now());
        View view{.uuid = auth::new_uuid(),
                  .account_id = caller.account_id,
                  .user_id = caller.user_id,
                  .created_at = now,
                  .updated_at = now};
        copy_input(input, view);
        view.id = insert_view(sql, view);
        return view;
    });
}

View replace(const Services& services, const auth::Caller& caller, const std::string& uuid,
             const ViewInput& input) {
    return services.database.write([&](soci::session& sql) {
        auto view = find_own(sql, caller, uuid);
        copy_input(input, view);
        // Every replace refreshes updated_at, while created_at keeps the loaded value.
        view.updated_at = time::to_iso8601(time::now());
        update_view(sql, view);
        return view;
    });
}

View pin(const Services& services, const auth::Caller& caller, const std::string& uuid,
         bool pinned) {
    return services.database.write([&](soci::session& sql) {
        auto view = find_own(sql, caller, uuid);
        view.pinned = pinned;
        view.updated_at = time::to_iso8601(time::now());
        update_view(sql, view);
        return view;
    });
}

void remove(const Services& services, const auth::Caller& caller, const std::string& uuid) {
    services.database.write([&](soci::session& sql) {
        // find_own runs before the delete, so a view that is missing or not the caller's throws
        // and nothing is removed.
        delete_view(sql, caller.account_id, find_own(sql, caller, uuid).id);
    });
}

} // namespace boltwise::views
