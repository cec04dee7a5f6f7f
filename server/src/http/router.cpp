/*
 * Builds the route table. Each pattern with {name} placeholders is compiled to a regular
 * expression, stored as a Route and registered with cpp-httplib, whose match groups give the path
 * parameters back through Request. The pre-routing hook calls match on the same table before
 * dispatch, and Request reads the caller from the thread's request context. Request holds only
 * references to the raw request and its Route.
 */
#include "http/router.hpp"

#include "errors/api_error.hpp"
#include "http/json_io.hpp"
#include "http/request_context.hpp"

#include "json/fields.hpp"
#include <charconv>
#include <ranges>

namespace boltwise::http {
namespace {

// "/users/{id}" gives the expression "/users/([^/]+)" and the parameter "id".
std::pair<std::string, std::vector<std::string>> compile(const std::string& pattern) {
    // Two placeholders: "/users/{id}/cars/{carId}" gives "/users/([^/]+)/cars/([^/]+)" and the
    // names [id, carId].
    static const std::regex parameter{R"(\{([a-zA-Z]+)\})"};
    std::string expression;
    std::vector<std::string> names;
    auto last = pattern.cbegin();
    for (std::sregex_iterator it{pattern.cbegin(), pattern.cend(), parameter}, end; it != end;
         ++it) {
        // Copies the literal text between the previous placeholder and this one, then puts a
        // one-segment group in place of the placeholder.
        expression.append(last, (*it)[0].first);
        expression += "([^/]+)";
        names.push_back((*it)[1].str());
        last = (*it)[0].second;
    }
    expression.append(last, pattern.cend());
    return {expression, names};
}

} // namespace

Request::Request(const httplib::Request& raw, const Route& route) : raw_(raw), route_(route) {}

std::string Request::path_parameter(std::string_view name) const {
    const auto found = std::ranges::find(route_.parameters, name);
    // Group 0 is the whole path, so the n-th name reads group n + 1: carId above is matches[2].
    const auto index = static_cast<std::size_t>(found - route_.parameters.begin()) + 1;
    if (found == route_.parameters.end() || index >= raw_.matches.size()) {
        throw std::logic_error("route " + route_.pattern + " has no parameter " +
                               std::string{name});
    }
    return raw_.matches[index].str();
}

std::optional<long long> Request::positive_integer_query(const std::string& name) const {
    if (!raw_.has_param(name)) {
        return std::nullopt;
    }
    const auto text = raw_.get_param_value(name);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars rejects a leading "+", spaces and out-of-range numbers, the end check rejects
    // trailing text ("12abc"), and the last check rejects 0 and negatives; for "page" the code is
    // ERR_PAGE_INVALID_TYPE_NUMBER.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) {
        throw ApiError::validation(
            {{name, "ERR_" + json::FieldReader::code_path(name) + "_INVALID_TYPE_NUMBER"}});
    }
    return value;
}

std::string Request::text_query(const std::string& name) const {
    return raw_.has_param(name) ? raw_.get_param_value(name) : std::string{};
}

std::vector<std::pair<std::string, std::string>> Request::query_parameters() const {
    // Read from the request target: cpp-httplib's own parameters cut a value at
    // its second "=", and filters ("mobile=ENDS_WITH=1234") need all of it.
    std::vector<std::pair<std::string, std::string>> parameters;
    const auto question = raw_.target.find('?');
    if (question == std::string::npos) {
        return parameters;
    }
    std::string_view query{raw_.target};
    query.remove_prefix(question + 1);
    for (const auto item : std::views::split(query, '&')) {
        const std::string_view text{item.begin(), item.end()};
        // Empty pieces, as in "a=1&&b=2", are skipped.
        if (text.empty()) {
            continue;
        }
        // Only the first "=" splits, so "mobile=ENDS_WITH=1234" gives "mobile" and
        // "ENDS_WITH=1234"; a piece with no "=" gets an empty value.
        const auto equals = text.find('=');
        const auto name = text.substr(0, equals);
        const auto value =
            equals == std::string_view::npos ? std::string_view{} : text.substr(equals + 1);
        // The true argument also turns "+" into a space.
        parameters.emplace_back(httplib::detail::decode_url(std::string{name}, true),
                                httplib::detail::decode_url(std::string{value}, true));
    }
    return parameters;
}

const auth::Caller& Request::caller() const {
    // The pre-routing hook fills this only for Authenticated routes.
    const auto& caller = current_context().caller;
    if (!caller) {
        throw std::logic_error("route " + route_.pattern + " is public but reads the caller");
    }
    return *caller;
}

nlohmann::json Request::json_object() const {
    return parse_json_object(raw_.body);
}

void Router::get(const std::string& pattern, Access access, Handler handler) {
    add("GET", pattern, access, std::move(handler));
}
void Router::post(const std::string& pattern, Access access, Handler handler) {
    add("POST", pattern, access, std::move(handler));
}
void Router::put(const std::string& pattern, Access access, Handler handler) {
    add("PUT", pattern, access, std::move(handler));
}
void Router::patch(const std::string& pattern, Access access, Handler handler) {
    add("PATCH", pattern, access, std::move(handler));
}
void Router::del(const std::string& pattern, Access access, Handler handler) {
    add("DELETE", pattern, access, std::move(handler));
}

void Router::add(const std::string& method, const std::string& pattern, Access access,
                 Handler handler) {
    auto [expression, names] = compile(pattern);
    // Held by unique_ptr so the Route's address stays fixed as routes_ grows; the handler lambda
    // keeps a reference to it.
    routes_.push_back(std::make_unique<Route>(
        Route{method, pattern, std::regex{expression}, std::move(names), access}));
    const Route& route = *routes_.back();
    auto call = [&route, handler = std::move(handler)](const httplib::Request& raw,
                                                       httplib::Response& res) {
        handler(Request{raw, route}, res);
    };
    if (method == "GET") {
        // cpp-httplib matches the same expression, so raw.matches holds the groups that
        // path_parameter reads.
        server_.Get(expression, call);
    } else if (method == "POST") {
        server_.Post(expression, call);
    } else if (method == "PUT") {
        server_.Put(expression, call);
    } else if (method == "PATCH") {
        server_.Patch(expression, call);
    } else {
        // Only del passes "DELETE", so this branch serves it.
        server_.Delete(expression, call);
    }
}

const Route* Router::match(const std::string& method, const std::string& path) const {
    // Scans in registration order and returns the first route whose method matches and whose
    // expression matches the whole path.
    for (const auto& route : routes_) {
        if (route->method == method && std::regex_match(path, route->regex)) {
            return route.get();
        }
    }
    return nullptr;
}

} // namespace boltwise::http
