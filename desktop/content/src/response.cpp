/*
 * Answers a web view request from a content table. The decoded path is tried as a file, as a
 * ".html" page, as a folder index and finally as the entry page. The chosen entry is decompressed
 * and typed by extension. Pages also get a Content-Security-Policy header carrying their
 * inline-script hashes and every global script hash. Every failure becomes a plain-text 404 or 500
 * response.
 */
#include "boltwise/content/response.hpp"

#include "boltwise/content/config.hpp"
#include "mime.hpp"
#include "policy.hpp"
#include "request_path.hpp"

#include <array>

namespace boltwise::content {
namespace {

/// The first entry among the path, its ".html" page, its folder's index page and the entry page.
std::optional<Entry> resolve(const ContentTable& table, const std::string& path) {
    // A request for "docs" tries "/docs", "/docs.html", "/docs/index.html", then "/index.html".
    const std::array<std::string, 4> candidates{
        "/" + path,
        "/" + path + ".html",
        "/" + path + "/index.html",
        "/index.html",
    };
    for (const std::string& key : candidates) {
        if (auto entry = table.find(key)) {
            return entry;
        }
    }
    return std::nullopt;
}

std::expected<Response, ContentError> serve(const ContentTable& table, std::string_view raw_path) {
    const std::optional<Entry> entry = resolve(table, detail::request_path(raw_path));
    if (!entry) {
        return std::unexpected{ContentError::not_found};
    }
    auto body = ContentTable::decompress(*entry);
    if (!body) {
        return std::unexpected{body.error()};
    }
    Response response{.body = std::move(*body),
                      .mime_type = std::string{detail::mime_type(entry->path)},
                      .headers = {}};
    // Only entries typed as kHtmlType, meaning ".html" in any letter case, get the policy header.
    if (response.mime_type == detail::kHtmlType) {
        response.headers.push_back(
            {"Content-Security-Policy",
             detail::content_security_policy(kContentSecurityPolicy, entry->inline_script_hashes,
                                             table.global_script_hashes())});
    }
    return response;
}

Response error_response(ContentError error) {
    // not_found maps to 404 and every other error to 500, with the describe() text as the body.
    return Response{.status = error == ContentError::not_found ? 404 : 500,
                    .body = std::string{describe(error)},
                    .mime_type = "text/plain",
                    .headers = {}};
}

} // namespace

Response answer_request(const ContentTable& table, std::string_view raw_path) {
    auto response = serve(table, raw_path);
    return response ? std::move(*response) : error_response(response.error());
}

} // namespace boltwise::content
