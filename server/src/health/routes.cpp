/*
 * Registers a public health route that answers only after a trivial database query.
 */
#include "health/routes.hpp"

#include "http/json_io.hpp"

namespace boltwise::health {

void register_routes(http::Router& router, const Services& services) {
    router.get("/health", http::Access::Public,
               [&services](const http::Request&, httplib::Response& res) {
                   // The query needs a pooled connection, so the answer shows one can be had and
                   // used; if it throws, no "ok" body is sent here.
                   services.database.read([](soci::session& sql) { sql << "SELECT 1"; });
                   const bool sqlite = services.database.dialect().backend == db::Backend::Sqlite;
                   http::send_json(res, {{"status", "ok"},
                                         {"version", BOLTWISE_VERSION},
                                         {"database", sqlite ? "sqlite" : "postgresql"}});
               });
}

} // namespace boltwise::health
