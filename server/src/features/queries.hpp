#pragma once

#include <soci/soci.h>
#include <string>
#include <vector>

namespace boltwise::features {

struct Feature {
    long long id = 0;
    std::string type;
};

void insert_feature(soci::session& sql, long long account_id, const std::string& type,
                    const std::string& now);
// The account's features not yet completed, oldest first.
std::vector<Feature> list_open_features(soci::session& sql, long long account_id);

} // namespace boltwise::features
