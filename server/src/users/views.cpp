/*
 * Turns a User into JSON for two kinds of answer. session_user_json gives the fields a signed-in
 * client gets. user_json starts from that and adds the ids and time stamps. Absent optional texts
 * become JSON null instead of being left out.
 */
#include "users/views.hpp"

namespace boltwise::users {
namespace {

nlohmann::json optional_text(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

nlohmann::json session_user_json(const User& user) {
    return {
        {"uuid", user.uuid},
        {"username", user.username},
        {"email", optional_text(user.email)},
        {"fullname", optional_text(user.fullname)},
        {"profileUrl", optional_text(user.profile_url)},
        {"permissionFlags", user.permission_flags},
        {"preferences", user.preferences},
        {"verified", user.verified},
    };
}

nlohmann::json user_json(const User& user) {
    auto json = session_user_json(user);
    json["id"] = user.id;
    json["accountId"] = user.account_id;
    // picture repeats profileUrl under a second key.
    json["picture"] = optional_text(user.profile_url);
    json["createdAt"] = user.created_at;
    json["updatedAt"] = user.updated_at;
    // deletedAt is always null here; the key is present but takes no value from the record.
    json["deletedAt"] = nullptr;
    return json;
}

} // namespace boltwise::users
