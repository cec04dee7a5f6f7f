#pragma once

#include "boltwise/updater/error.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

// HTTPS requests through libcurl. Only https:// addresses are followed, redirects included.
namespace boltwise::updater::http {

struct Options {
    std::string user_agent;
    std::optional<std::filesystem::path> ca_file; ///< instead of the system's authorities
    std::stop_token stop;                         ///< aborts the transfer when requested
};

struct Response {
    long status = 0;
    std::string body;
};

/// GET with the body kept in memory, up to `max_body` bytes. Any status is a response;
/// a transfer that fails is `request_failed`.
Result<Response> get(const std::string& url, const Options& options, std::size_t max_body);

/// Bytes received so far and the total from Content-Length, when the server sent one.
using Progress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;

/// GET with Accept "application/octet-stream" into `file`; a status outside 200-299 is
/// `unsuccessful_status`.
Result<void> download(const std::string& url, const Options& options,
                      const std::filesystem::path& file, const Progress& progress);

} // namespace boltwise::updater::http
