#pragma once

#include "app/services.hpp"
#include "features/queries.hpp"

#include <vector>

namespace boltwise::features {

// The type of the first-run setup every new workspace starts with.
inline constexpr const char* setup_type = "SETUP";

std::vector<Feature> open_setup_features(const Services& services, long long account_id);

} // namespace boltwise::features
