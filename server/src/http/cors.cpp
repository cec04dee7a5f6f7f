/*
 * Decides cross-origin access by exact string match of the Origin header against the configured
 * list, and writes the CORS headers: add_headers on every request, answer_preflight for the
 * OPTIONS requests that is_preflight recognizes.
 */
#include "http/cors.hpp"

#include "errors/api_error.hpp"

#include <algorithm>

namespace boltwise::http {

CorsPolicy::CorsPolicy(std::vector<std::string> allowed_origins)
    : allowed_origins_(std::move(allowed_origins)) {}

bool CorsPolicy::allows(const std::string& origin) const {
    return std::ranges::find(allowed_origins_, origin) != allowed_origins_.end();
}

bool CorsPolicy::is_preflight(const httplib::Request& req) {
    return req.method == "OPTIONS" && req.has_header("Origin") &&
           req.has_header("Access-Control-Request-Method");
}

void CorsPolicy::add_headers(const httplib::Request& req, httplib::Response& res) const {
    // Set even when no CORS headers follow, since the answer differs by Origin and caches must
    // keep one copy per origin.
    res.set_header("Vary", "Origin");
    const auto origin = req.get_header_value("Origin");
    // No Origin (a same-origin or non-browser call) or an unlisted one: the response goes out
    // without CORS headers.
    if (origin.empty() || !allows(origin)) {
        return;
    }
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Access-Control-Allow-Credentials", "true");
    res.set_header("Access-Control-Expose-Headers", "Content-Disposition, X-Correlation-Id");
}

void CorsPolicy::answer_preflight(const httplib::Request& req, httplib::Response& res) const {
    if (!allows(req.get_header_value("Origin"))) {
        throw ApiError::forbidden("ERR_ORIGIN_NOT_ALLOWED");
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
    res.set_header("Access-Control-Allow-Headers",
                   "Authorization, Content-Type, X-App-Version, X-App-Platform");
    // Browsers may reuse this preflight answer for 600 seconds.
    res.set_header("Access-Control-Max-Age", "600");
}

} // namespace boltwise::http
