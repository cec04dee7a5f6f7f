/*
 * Implements the test helpers by calling real tools and libraries. minisign makes keys and
 * signatures, tar and libarchive build archives, openssl makes a certificate, and an httplib SSL
 * server answers on loopback. Files are read and written whole in binary mode, and the file and
 * command helpers throw std::runtime_error on failure. The server logs each request before routing
 * it and answers from a table that maps paths to answers. One mutex guards both, because handlers
 * run on the server thread while tests call serve_* and requests() from their own thread.
 */
#include "support.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <boltwise/updater/install.hpp>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sodium.h>

namespace boltwise::updater::test {

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "boltwise-updater-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the string must be
    // writable and becomes the path only after the call succeeds.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder");
    }
    path_ = pattern;
}

// Uses the error_code overload so that a failed removal does not throw from the destructor.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// Single-quotes the path so the shell takes it as one word.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Any non-zero status from std::system throws, including a failure to start the shell, and the
// message carries the command text.
void run(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status != 0) {
        throw std::runtime_error("command failed (" + std::to_string(status) + "): " + command);
    }
}

// Truncates any existing file. The stream state is checked after writing, so a failure to open or
// to write both throw.
void write_file(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // istreambuf_iterator reads every byte unformatted, so whitespace and binary data survive.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string to_base64(const std::string& bytes) {
    // sodium_base64_ENCODED_LEN counts the terminating zero that sodium_bin2base64 writes: 3 bytes
    // need 4 characters plus 1. The resize below drops that zero.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

// -G generates a key pair, -W skips the password and -f overwrites existing files. The public half
// is kept as Base64 of the whole .pub file.
MinisignKey make_key(const fs::path& folder, const std::string& name) {
    MinisignKey key{folder / (name + ".pub"), folder / (name + ".key"), {}};
    run("minisign -G -W -f -p " + quoted(key.public_file) + " -s " + quoted(key.secret_file) +
        " >/dev/null");
    key.public_base64 = to_base64(read_file(key.public_file));
    return key;
}

std::string sign(const MinisignKey& key, const fs::path& file, Algorithm algorithm) {
    const fs::path signature = file.string() + ".minisig";
    run(std::string("minisign -S ") + (algorithm == Algorithm::legacy ? "-l " : "") + "-s " +
        quoted(key.secret_file) + " -m " + quoted(file) + " -x " + quoted(signature) +
        " -t 'boltwise test release' >/dev/null");
    return to_base64(read_file(signature));
}

// Besides the program file, writes the release marker and lib/data.txt, whose text comes from
// `content`: "version 0.46.0" gives "shared data of version 0.46.0".
void make_release_folder(const fs::path& folder, const std::string& content) {
    fs::create_directories(folder / "lib");
    write_file(folder / release_marker, "test\n");
    write_file(folder / "boltwise", content);
    write_file(folder / "lib" / "data.txt", "shared data of " + content);
}

std::string program_content(const fs::path& folder) {
    return read_file(folder / "boltwise");
}

// -C with the parent folder makes the entries start with the folder's own name rather than a full
// path.
void pack_folder(const fs::path& folder, const fs::path& archive) {
    run("tar -czf " + quoted(archive) + " -C " + quoted(folder.parent_path()) + " " +
        quoted(folder.filename()));
}

void write_raw_archive(const fs::path& archive, const std::vector<RawEntry>& entries) {
    struct archive* writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_pax_restricted(writer);
    archive_write_open_filename(writer, archive.c_str());
    for (const auto& raw : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, raw.name.c_str());
        if (raw.directory) {
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            // A file entry with a link target is written as a hard link with no size and no data.
            // Otherwise its size is set to the content length before the header.
            if (!raw.link_target.empty()) {
                archive_entry_set_hardlink(entry, raw.link_target.c_str());
            } else {
                archive_entry_set_size(entry, static_cast<la_int64_t>(raw.content.size()));
            }
        }
        archive_write_header(writer, entry);
        // Data follows the header only for regular files without a link target, matching the size
        // set above.
        if (!raw.directory && raw.link_target.empty()) {
            archive_write_data(writer, raw.content.data(), raw.content.size());
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

HttpsServer::HttpsServer(const fs::path& folder) : certificate_(folder / "server.pem") {
    const fs::path key = folder / "server.key";
    run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
        "/CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout " +
        quoted(key) + " -out " + quoted(certificate_) + " 2>/dev/null");
    server_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(), key.c_str());
    // Recorded before the answer goes out, so a test that got its answer sees the request.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        const std::lock_guard lock(mutex_);
        requests_.push_back({request.path, {request.headers.begin(), request.headers.end()}});
        // Returning Unhandled lets routing go on to the GET handler.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Every GET path lands here. A path with no answer gets 404, and an answer with status 204 is
    // sent without a body.
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        const auto answer = answers_.find(request.path);
        if (answer == answers_.end()) {
            response.status = 404;
            return;
        }
        response.status = answer->second.status;
        if (answer->second.status != 204) {
            response.set_content(answer->second.body, answer->second.type);
        }
    });
    // Binds first so that the port is known before the constructor returns; listening then runs on
    // its own thread.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("cannot bind the test HTTPS server");
    }
    // The thread captures this, so the server must stay at one address; copying is deleted in the
    // header.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

HttpsServer::~HttpsServer() {
    // stop() makes listen_after_bind return, which lets join finish.
    server_->stop();
    thread_.join();
}

std::string HttpsServer::base_url() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

std::vector<HttpsServer::Request> HttpsServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void HttpsServer::serve_file(const std::string& path, const fs::path& file) {
    const std::lock_guard lock(mutex_);
    // The file is read now, so later changes to it are not served.
    answers_[path] = {200, read_file(file), "application/gzip"};
}

void HttpsServer::serve_json(const std::string& path, const std::string& body, int status) {
    const std::lock_guard lock(mutex_);
    answers_[path] = {status, body, "application/json"};
}

Settings settings_for(const HttpsServer& server, const MinisignKey& key,
                      const std::string& current_version) {
    // The endpoint keeps its placeholders so that the updater fills in target, arch and version.
    // The server's certificate is passed as the CA file to trust.
    return {.endpoints = {server.base_url() + "/updates/{{target}}/{{arch}}/{{current_version}}"},
            .public_key = key.public_base64,
            .current_version = current_version,
            .ca_file = server.certificate()};
}

} // namespace boltwise::updater::test
