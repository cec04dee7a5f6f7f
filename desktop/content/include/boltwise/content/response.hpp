#pragma once

#include "boltwise/content/table.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace boltwise::content {

struct Header {
    std::string name;
    std::string value;

    bool operator==(const Header&) const = default;
};

/// A plain answer to a content request, for the platform layer to hand to its web view.
struct Response {
    int status = 200;
    std::string body;
    std::string mime_type;
    std::vector<Header> headers;
};

/// Answers a request for `raw_path` (as the web view sends it, percent-encoded) from `table`.
/// Unknown paths fall back to the entry page; when even that is missing the answer is a 404, and
/// bytes that fail to decompress give a 500, both with a short text body.
Response answer_request(const ContentTable& table, std::string_view raw_path);

} // namespace boltwise::content
