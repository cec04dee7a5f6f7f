#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

namespace boltwise::http {

// 400 "ERR_INVALID_JSON" unless `body` is one JSON object.
nlohmann::json parse_json_object(const std::string& body);

void send_json(httplib::Response& res, const nlohmann::json& body, int status = 200);
void send_no_content(httplib::Response& res);

} // namespace boltwise::http
