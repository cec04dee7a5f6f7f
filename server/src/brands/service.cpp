#include "brands/service.hpp"

#include "errors/api_error.hpp"

namespace boltwise::brands {

Brand get_brand(const Services& services, long long account_id) {
    auto brand =
        services.database.read([&](soci::session& sql) { return find_brand(sql, account_id); });
    if (!brand) {
        throw ApiError::not_found("ERR_BRAND_NOT_FOUND");
    }
    return *brand;
}

} // namespace boltwise::brands
