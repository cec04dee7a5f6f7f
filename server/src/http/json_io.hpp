#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

namespace boltwise::http {

// 400 "ERR_INVALID_JSON" unless `body` is one JSON object.
nlohmann::json parse_json_object(const std::string& body);

void send_json(httplib::Response& res, const nlohmann::json& body, int status = 200);
void send_no_content(httplib::Response& res);

// A JSON array of `records`, each written by `to_json`.
template <class Records, class ToJson>
nlohmann::json json_array(const Records& records, ToJson to_json) {
    auto items = nlohmann::json::array();
    for (const auto& record : records) {
        items.push_back(to_json(record));
    }
    return items;
}

// The list envelope {items, total, page, limit, totalPages} with status 200.
void send_page(httplib::Response& res, nlohmann::json items, long long total, long long page,
               long long limit);

} // namespace boltwise::http
