#pragma once

#include "app/services.hpp"
#include "auth/caller.hpp"
#include "views/queries.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace boltwise::views {

// What a member sends to create or replace a view.
struct ViewInput {
    std::string name;
    std::optional<std::string> icon;
    std::string route;
    nlohmann::json params; // an object, or null
    bool pinned = false;
    bool is_shared = false;
};

// Checks a body; one VALIDATION error lists every problem.
ViewInput read_view(const nlohmann::json& body);

// A member sees their own views and the workspace's shared ones; only the
// author changes a view (403 "ERR_VIEW_NOT_OWNER"); any other is 404.
std::vector<View> list(const Services& services, const auth::Caller& caller);
View create(const Services& services, const auth::Caller& caller, const ViewInput& input);
View replace(const Services& services, const auth::Caller& caller, const std::string& uuid,
             const ViewInput& input);
View pin(const Services& services, const auth::Caller& caller, const std::string& uuid,
         bool pinned);
void remove(const Services& services, const auth::Caller& caller, const std::string& uuid);

} // namespace boltwise::views
