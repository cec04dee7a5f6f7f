#pragma once

#include "auth/caller.hpp"

#include <functional>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace boltwise::http {

enum class Access {
    Public,        // anyone; sign-up, sign-in and the like
    Authenticated, // a valid access token, checked before the handler runs
};

struct Route {
    std::string method;
    std::string pattern; // "/users/{id}"
    std::regex regex;
    std::vector<std::string> parameters;
    Access access;
};

// What a handler sees of a request.
class Request {
public:
    Request(const httplib::Request& raw, const Route& route);

    std::string path_parameter(std::string_view name) const;
    // A query parameter that must be a whole number of at least 1, when given.
    std::optional<long long> positive_integer_query(const std::string& name) const;
    // A query parameter as given (percent-decoded), or "" when absent.
    std::string text_query(const std::string& name) const;
    // Every query parameter in the order given, each value whole and percent-decoded.
    std::vector<std::pair<std::string, std::string>> query_parameters() const;
    // The caller of an Authenticated route.
    const auth::Caller& caller() const;
    // The body as a JSON object; 400 when it is not one.
    nlohmann::json json_object() const;
    const std::string& client_address() const { return raw_.remote_addr; }

private:
    const httplib::Request& raw_;
    const Route& route_;
};

using Handler = std::function<void(const Request&, httplib::Response&)>;

// The route table. Paths are written with named parameters ("/users/{id}"), each
// matching one path segment. The pre-routing hook asks it which route a request
// is for, to authenticate before the handler runs.
class Router {
public:
    explicit Router(httplib::Server& server) : server_(server) {}

    void get(const std::string& pattern, Access access, Handler handler);
    void post(const std::string& pattern, Access access, Handler handler);
    void put(const std::string& pattern, Access access, Handler handler);
    void patch(const std::string& pattern, Access access, Handler handler);
    void del(const std::string& pattern, Access access, Handler handler);

    const Route* match(const std::string& method, const std::string& path) const;

private:
    void add(const std::string& method, const std::string& pattern, Access access, Handler handler);

    httplib::Server& server_;
    std::vector<std::unique_ptr<Route>> routes_;
};

} // namespace boltwise::http
