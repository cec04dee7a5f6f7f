#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <soci/soci.h>
#include <string>
#include <vector>

namespace boltwise::views {

struct View {
    long long id = 0;
    std::string uuid{};
    long long account_id = 0;
    long long user_id = 0;
    std::string name{};
    std::optional<std::string> icon{};
    std::string route{};
    nlohmann::json params{}; // an object, or null
    bool pinned = false;
    bool is_shared = false;
    long long order = 0;
    std::string created_at{};
    std::string updated_at{};
};

long long insert_view(soci::session& sql, const View& view);
void update_view(soci::session& sql, const View& view);
void delete_view(soci::session& sql, long long account_id, long long id);
std::optional<View> find_view(soci::session& sql, long long account_id, const std::string& uuid);
// The member's own views and those shared in the workspace, in menu order.
std::vector<View> list_visible_views(soci::session& sql, long long account_id, long long user_id);

} // namespace boltwise::views
