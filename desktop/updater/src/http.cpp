/*
 * Runs the updater's HTTPS requests through libcurl: `get` collects a response body in memory
 * under a size cap, and `download` streams a body to a file and reports progress. Both first call
 * open_handle, which runs libcurl's global setup once and configures an easy handle with
 * https-only protocols, redirects, timeouts and the optional CA file. Both then call perform,
 * which hooks the stop token into libcurl's progress callback and turns the outcome into a status
 * code or an error. The write callbacks reach their sink struct through CURLOPT_WRITEDATA. The
 * sink and the error buffer live on the caller's stack, so they must outlive curl_easy_perform.
 */
#include "http.hpp"

#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace boltwise::updater::http {
namespace {

// Bounds only the connection phase; a long but steady download is never cut off by a time limit,
// only by the stall rule below.
constexpr long connect_timeout_seconds = 30;
// A transfer slower than one byte a second for a minute is considered stalled.
constexpr long stall_seconds = 60;
// Past this many redirects libcurl fails the transfer, and perform reports that as request_failed.
constexpr long max_redirects = 5;

// These deleters let unique_ptr release the handle, the header list and the file on every early
// return.
struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

// fclose's result is discarded here, so download calls fflush first to catch buffered write
// errors.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// call_once runs curl_global_init a single time, even when requests start on several threads; a
// null easy handle becomes request_failed.
Result<CurlHandle> open_handle(const std::string& url, const Options& options) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlHandle handle{curl_easy_init()};
    if (!handle) {
        return fail(ErrorKind::request_failed, "cannot start an HTTP request");
    }
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, max_redirects);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, options.user_agent.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connect_timeout_seconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stall_seconds);
    // Keeps libcurl from using signals, which matters when transfers run on threads other than the
    // main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (options.ca_file) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca_file->c_str());
    }
    return handle;
}

// Lets a stop request end a transfer that is waiting for data.
int stop_requested(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

// `error_buffer` must be the buffer already registered as CURLOPT_ERRORBUFFER on `curl`, so that a
// failure can carry libcurl's detailed message.
Result<long> perform(CURL* curl, const Options& options, const char* error_buffer) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stop_requested);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &options.stop);
    // The progress callback only runs when NOPROGRESS is off; without this step a stop request
    // would go unnoticed until the transfer ended.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    // Checked before the result code so that an aborted transfer reads as cancelled, not as a
    // generic failure; a stop that arrives just after completion also counts as cancelled.
    if (options.stop.stop_requested()) {
        return fail(ErrorKind::cancelled, "the update was cancelled");
    }
    if (code != CURLE_OK) {
        // The buffer starts zeroed, so an empty first byte means libcurl left no detail and the
        // generic text for the code is used instead.
        return fail(ErrorKind::request_failed, "the request failed",
                    error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code));
    }
    // Any HTTP status is a success at this level; callers decide what to accept.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

struct MemorySink {
    std::string body;
    std::size_t max_body;
    bool too_large = false;
};

// libcurl always passes 1 as the element size, so the count parameter named `size` is the byte
// count of the chunk.
std::size_t write_to_memory(char* data, std::size_t, std::size_t size, void* sink_pointer) {
    auto& sink = *static_cast<MemorySink*>(sink_pointer);
    // Example: with max_body 1000 and 900 bytes kept, a 200-byte chunk gives 1100 > 1000, so the
    // whole chunk is refused and the body stays at 900 bytes.
    if (sink.body.size() + size > sink.max_body) {
        sink.too_large = true;
        return 0; // makes the transfer fail
    }
    sink.body.append(data, size);
    return size;
}

// `received` counts the bytes written so far; `progress` is a reference and must outlive the
// transfer.
struct FileSink {
    CURL* curl;
    std::FILE* file;
    const Progress& progress;
    std::uint64_t received = 0;
};

std::size_t write_to_file(char* data, std::size_t, std::size_t size, void* sink_pointer) {
    auto& sink = *static_cast<FileSink*>(sink_pointer);
    // A short write returns 0, which libcurl turns into a write error that fails the transfer.
    if (std::fwrite(data, 1, size, sink.file) != size) {
        return 0;
    }
    sink.received += size;
    if (sink.progress) {
        curl_off_t length = -1;
        // Stays -1 when the server sent no Content-Length, and the total is then reported as
        // nullopt.
        curl_easy_getinfo(sink.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        sink.progress(sink.received,
                      length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
    }
    return size;
}

} // namespace

Result<Response> get(const std::string& url, const Options& options, std::size_t max_body) {
    auto handle = open_handle(url, options);
    if (!handle) {
        return std::unexpected(handle.error());
    }
    MemorySink sink{.body = {}, .max_body = max_body};
    char error_buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle->get(), CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(handle->get(), CURLOPT_WRITEFUNCTION, write_to_memory);
    curl_easy_setopt(handle->get(), CURLOPT_WRITEDATA, &sink);
    auto status = perform(handle->get(), options, error_buffer);
    // Tested before the status because the refused write also makes perform fail; the size error
    // is the more precise report.
    if (sink.too_large) {
        return fail(ErrorKind::request_failed, "the answer is too large",
                    "more than " + std::to_string(max_body) + " bytes");
    }
    if (!status) {
        return std::unexpected(status.error());
    }
    return Response{.status = *status, .body = std::move(sink.body)};
}

// Opens the output file before the request, so an unwritable path fails without any network
// traffic.
Result<void> download(const std::string& url, const Options& options,
                      const std::filesystem::path& file, const Progress& progress) {
    auto handle = open_handle(url, options);
    if (!handle) {
        return std::unexpected(handle.error());
    }
    // "wb" truncates any existing file at `file`.
    const std::unique_ptr<std::FILE, FileCloser> out{std::fopen(file.c_str(), "wb")};
    if (!out) {
        return fail(ErrorKind::install_failed, "cannot write the downloaded archive",
                    file.string());
    }
    const HeaderList headers{curl_slist_append(nullptr, "Accept: application/octet-stream")};
    FileSink sink{.curl = handle->get(), .file = out.get(), .progress = progress};
    char error_buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle->get(), CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(handle->get(), CURLOPT_HTTPHEADER, headers.get());
    // A failing status must not leave an error page where the archive should be.
    curl_easy_setopt(handle->get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle->get(), CURLOPT_WRITEFUNCTION, write_to_file);
    curl_easy_setopt(handle->get(), CURLOPT_WRITEDATA, &sink);
    auto status = perform(handle->get(), options, error_buffer);
    // With FAILONERROR a 4xx or 5xx status ends as a libcurl error. Example: a 404 has
    // request_failed as its kind and 404 as the response code, so it is reported as
    // unsuccessful_status with "status 404"; a cancellation keeps its own kind.
    if (!status) {
        long answered = 0;
        curl_easy_getinfo(handle->get(), CURLINFO_RESPONSE_CODE, &answered);
        if (status.error().kind == ErrorKind::request_failed && answered >= 300) {
            return fail(ErrorKind::unsuccessful_status,
                        "the archive download did not respond with a successful status code",
                        "status " + std::to_string(answered));
        }
        return std::unexpected(status.error());
    }
    // Also catches a finished transfer whose final status is not 2xx, such as a 3xx that was not
    // followed.
    if (*status < 200 || *status > 299) {
        return fail(ErrorKind::unsuccessful_status,
                    "the archive download did not respond with a successful status code",
                    "status " + std::to_string(*status));
    }
    if (std::fflush(out.get()) != 0) {
        return fail(ErrorKind::install_failed, "cannot write the downloaded archive",
                    file.string());
    }
    return {};
}

} // namespace boltwise::updater::http
