#pragma once

#include "app/services.hpp"

#include <string>
#include <vector>

namespace boltwise::search {

struct CustomerMatch {
    std::string uuid;
    std::string fullname;
};

// What the global search finds in one workspace. Work orders and invoices join
// the answer when those records exist in the service.
struct SearchResults {
    std::vector<CustomerMatch> clients;
};

// Finds the caller's records whose text contains `text` (case-insensitive, taken
// literally: "%" and "_" are no wildcards). A blank text finds nothing.
SearchResults search(const Services& services, long long account_id, const std::string& text);

} // namespace boltwise::search
