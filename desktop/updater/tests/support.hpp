#pragma once

// Shared test helpers: scratch folders, real minisign keys and signatures, release folders and
// archives, and a local HTTPS server with a certificate made for the test run.

#include <boltwise/updater/settings.hpp>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace boltwise::updater::test {

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

/// Runs a shell command; fails the test when it does not exit with 0.
void run(const std::string& command);
std::string quoted(const fs::path& path);

void write_file(const fs::path& file, const std::string& content);
std::string read_file(const fs::path& file);
std::string to_base64(const std::string& bytes);

/// A key pair made by the minisign tool, without a password.
struct MinisignKey {
    fs::path public_file;
    fs::path secret_file;
    std::string public_base64; ///< the settings' form
};
MinisignKey make_key(const fs::path& folder, const std::string& name);

enum class Algorithm { prehashed, legacy };
/// Signs with the minisign tool; returns the Base64 text of the signature file.
std::string sign(const MinisignKey& key, const fs::path& file,
                 Algorithm algorithm = Algorithm::prehashed);

/// A release folder: the marker and one program file holding `content`.
void make_release_folder(const fs::path& folder, const std::string& content);
/// The program file's content in a release folder.
std::string program_content(const fs::path& folder);
/// tar.gz of `folder` under its own name, made by the tar tool.
void pack_folder(const fs::path& folder, const fs::path& archive);

/// One entry written verbatim into an archive, whatever its name.
struct RawEntry {
    std::string name;
    std::string content;          ///< for files
    std::string link_target = {}; ///< for hard links
    bool directory = false;
};
void write_raw_archive(const fs::path& archive, const std::vector<RawEntry>& entries);

/// An HTTPS server on a free loopback port with a self-signed certificate that the updater
/// is told to trust (Settings::ca_file). Records each request's path and headers.
class HttpsServer {
public:
    explicit HttpsServer(const fs::path& folder);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    httplib::Server& routes() { return *server_; }
    [[nodiscard]] std::string base_url() const;
    [[nodiscard]] const fs::path& certificate() const { return certificate_; }

    struct Request {
        std::string path;
        std::multimap<std::string, std::string> headers;
    };
    [[nodiscard]] std::vector<Request> requests() const;

    /// Serves `file` at `path` with its Content-Length.
    void serve_file(const std::string& path, const fs::path& file);
    /// Answers `path` with `body` and `status`, replacing what it answered before.
    void serve_json(const std::string& path, const std::string& body, int status = 200);

private:
    fs::path certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    struct Answer {
        int status;
        std::string body;
        std::string type;
    };
    std::map<std::string, Answer> answers_;
    std::thread thread_;
};

/// Settings that point at `server` and trust its certificate.
Settings settings_for(const HttpsServer& server, const MinisignKey& key,
                      const std::string& current_version = "0.46.0");

} // namespace boltwise::updater::test
