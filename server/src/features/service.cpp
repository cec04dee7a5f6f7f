/*
 * Narrows an account's open features to those of the setup type.
 */
#include "features/service.hpp"

#include <algorithm>

namespace boltwise::features {

std::vector<Feature> open_setup_features(const Services& services, long long account_id) {
    auto open = services.database.read(
        [&](soci::session& sql) { return list_open_features(sql, account_id); });
    // The filter runs in memory, after every open feature has been read.
    std::erase_if(open, [](const Feature& feature) { return feature.type != setup_type; });
    return open;
}

} // namespace boltwise::features
