/*
 * Reads the account's brand through database.read and hands the optional to found_or_404 with
 * ERR_BRAND_NOT_FOUND.
 */
#include "brands/service.hpp"

#include "errors/api_error.hpp"

namespace boltwise::brands {

Brand get_brand(const Services& services, long long account_id) {
    return found_or_404(
        services.database.read([&](soci::session& sql) { return find_brand(sql, account_id); }),
        "ERR_BRAND_NOT_FOUND");
}

} // namespace boltwise::brands
