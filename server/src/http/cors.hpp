#pragma once

#include <httplib.h>
#include <string>
#include <vector>

namespace boltwise::http {

// Cross-origin calls with credentials, for the configured origins only: the exact
// Origin is echoed back (never "*").
class CorsPolicy {
public:
    explicit CorsPolicy(std::vector<std::string> allowed_origins);

    bool allows(const std::string& origin) const;
    static bool is_preflight(const httplib::Request& req);

    // Adds the headers of an actual request from an allowed origin.
    void add_headers(const httplib::Request& req, httplib::Response& res) const;
    // Answers a preflight: 204 for an allowed origin; throws 403 otherwise.
    void answer_preflight(const httplib::Request& req, httplib::Response& res) const;

private:
    std::vector<std::string> allowed_origins_;
};

} // namespace boltwise::http
