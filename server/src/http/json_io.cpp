/*
 * Turns request bodies into JSON objects and writes JSON responses, including the paged list
 * envelope.
 */
#include "http/json_io.hpp"

#include "errors/api_error.hpp"

namespace boltwise::http {

nlohmann::json parse_json_object(const std::string& body) {
    // With exceptions off, a syntax error yields a discarded value instead of throwing, so it can
    // become a 400.
    auto value = nlohmann::json::parse(body, nullptr, false);
    if (value.is_discarded()) {
        throw ApiError::bad_request("ERR_INVALID_JSON");
    }
    if (!value.is_object()) {
        throw ApiError::bad_request("ERR_BODY_NOT_OBJECT");
    }
    return value;
}

void send_json(httplib::Response& res, const nlohmann::json& body, int status) {
    res.status = status;
    // The replace handler writes invalid UTF-8 as U+FFFD rather than throwing during dump.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

void send_no_content(httplib::Response& res) {
    res.status = 204;
}

void send_page(httplib::Response& res, nlohmann::json items, long long total, long long page,
               long long limit) {
    send_json(res, {{"items", std::move(items)},
                    {"total", total},
                    {"page", page},
                    {"limit", limit},
                    {"totalPages", (total + limit - 1) / limit}});
}

} // namespace boltwise::http
