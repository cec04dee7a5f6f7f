/*
 * Runs the real Application inside the test process and talks to it over HTTP on loopback. The
 * constructor makes a temporary folder and a database, fills the options, binds a port, then
 * serves on a background thread. The destructor undoes this in reverse: stop, join, free the
 * application, then the database, so a PostgreSQL database is dropped only after the service has
 * let go of it. get, post, put and del add the bearer token and go through send, which uses a
 * fresh client per call and parses bodies leniently. mails and code_mailed_to read the .eml files
 * under the folder's mail directory, which create_verified_user needs to confirm a sign-up.
 */
#include "support/test_server.hpp"

#include "auth/random.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace boltwise::testing {

std::string Reply::header(const std::string& name) const {
    const auto found = headers.find(name);
    // Returns an empty string when the header is absent.
    return found == headers.end() ? "" : found->second;
}

std::string unique_email(const std::string& name) {
    // Ten characters of a random code make the address unique. Lowering it matches how the service
    // stores addresses, so the mail lookup by To header works.
    auto email = name + "." + auth::random_code().substr(0, 10) + "@example.com";
    std::ranges::transform(email, email.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return email;
}

TemporaryFolder::TemporaryFolder()
    : path_(std::filesystem::temp_directory_path() / ("boltwise-test-" + auth::new_uuid())) {
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestServer::TestServer(const std::function<void(config::Options&)>& adjust) {
    auth::initialise_crypto();
    database_ = TestDatabase::create(folder_.path());

    config::Options options;
    // Port 0 lets the system pick a free port, which bind returns.
    options.listen = "127.0.0.1:0";
    options.data_dir = folder_.path();
    options.database = database_->target();
    options.min_client_version = min_client_version;
    options.workers = 4;
    options.max_body_bytes = 64 * 1024;
    // adjust runs before resolve_defaults, so derived defaults follow whatever it changed.
    if (adjust) {
        adjust(options);
    }
    config::resolve_defaults(options);

    application_ = std::make_unique<Application>(options);
    // The socket listens once bound; requests wait in its backlog until serving starts.
    port_ = application_->bind();
    serving_ = std::thread{[this] { application_->serve(); }};
}

TestServer::~TestServer() {
    // stop must come before join, or serve would never return and join would block forever.
    application_->stop();
    serving_.join();
    application_.reset();
    database_.reset();
}

Reply TestServer::send(const std::string& method, const std::string& path, const std::string& body,
                       const httplib::Headers& headers) {
    httplib::Client client{"127.0.0.1", port_};
    client.set_read_timeout(60);
    // Starts as an empty result so the chosen branch always overwrites it.
    httplib::Result result{nullptr, httplib::Error::Unknown};
    if (method == "GET") {
        result = client.Get(path, headers);
    } else if (method == "POST") {
        result = client.Post(path, headers, body, "application/json");
    } else if (method == "PUT") {
        result = client.Put(path, headers, body, "application/json");
    } else if (method == "PATCH") {
        result = client.Patch(path, headers, body, "application/json");
    } else if (method == "DELETE") {
        result = client.Delete(path, headers);
    } else if (method == "OPTIONS") {
        result = client.Options(path, headers);
    } else {
        ADD_FAILURE() << "unsupported method " << method;
        // An empty Reply has status 0 and a null body, so the caller's own checks fail too.
        return {};
    }
    if (!result) {
        ADD_FAILURE() << method << " " << path << " failed: " << httplib::to_string(result.error());
        return {};
    }
    // Parsing without exceptions turns a body that is not JSON, such as the empty body of a 204,
    // into a discarded value, which is then stored as null.
    Reply reply{result->status, nlohmann::json::parse(result->body, nullptr, false),
                result->headers};
    if (reply.body.is_discarded()) {
        reply.body = nullptr;
    }
    return reply;
}

namespace {

httplib::Headers with_token(const std::string& token) {
    httplib::Headers headers;
    // An empty token adds no header, giving an unauthenticated request.
    if (!token.empty()) {
        headers.emplace("Authorization", "Bearer " + token);
    }
    return headers;
}

} // namespace

Reply TestServer::get(const std::string& path, const std::string& token,
                      const httplib::Headers& headers) {
    auto all = with_token(token);
    // The caller's headers are added alongside the token header.
    all.insert(headers.begin(), headers.end());
    return send("GET", path, "", all);
}

Reply TestServer::post(const std::string& path, const nlohmann::json& body,
                       const std::string& token) {
    return send("POST", path, body.dump(), with_token(token));
}

Reply TestServer::put(const std::string& path, const nlohmann::json& body,
                      const std::string& token) {
    return send("PUT", path, body.dump(), with_token(token));
}

Reply TestServer::del(const std::string& path, const std::string& token) {
    return send("DELETE", path, "", with_token(token));
}

std::vector<std::string> TestServer::mails() const {
    std::vector<std::filesystem::path> files;
    const auto folder = folder_.path() / "mail";
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator{folder}) {
            if (entry.path().extension() == ".eml") {
                files.push_back(entry.path());
            }
        }
    }
    // Sorting by path makes the order independent of directory iteration order.
    std::ranges::sort(files);
    std::vector<std::string> texts;
    for (const auto& file : files) {
        std::ifstream in{file};
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

std::string TestServer::code_mailed_to(const std::string& email) const {
    // Matches a line break, four spaces, twenty capitals or digits, then a carriage return, which
    // is how the code line sits in a mail with CRLF line ends.
    static const std::regex code{R"(\n    ([0-9A-Z]{20})\r)"};
    const auto all = mails();
    // Walking newest first means a code sent later wins over an older one to the same address.
    for (auto mail = all.rbegin(); mail != all.rend(); ++mail) {
        std::smatch match;
        // Framing the To header with CRLF on both sides keeps an address from matching inside a
        // longer one.
        if (mail->find("\r\nTo: " + email + "\r\n") != std::string::npos &&
            std::regex_search(*mail, match, code)) {
            return match[1].str();
        }
    }
    ADD_FAILURE() << "no code was mailed to " << email;
    return {};
}

void TestServer::create_verified_user(const std::string& email, const std::string& password,
                                      const std::string& fullname) {
    const auto signed_up =
        post("/users", {{"fullname", fullname}, {"email", email}, {"password", password}});
    // ASSERT in a void function returns at once, so verification is skipped when sign-up failed.
    ASSERT_EQ(signed_up.status, 201) << signed_up.body;
    // Verification is a plain GET with the mailed code and no token.
    const auto verified = get("/users/verify/" + code_mailed_to(email));
    ASSERT_EQ(verified.status, 200) << verified.body;
}

Session TestServer::sign_in(const std::string& login, const std::string& password) {
    const auto reply = post("/auth", {{"username", login}, {"password", password}});
    EXPECT_EQ(reply.status, 200) << reply.body;
    // On failure the session is empty, so later calls run with no token.
    if (reply.status != 200) {
        return {};
    }
    // value falls back to an empty string when a token field is missing from the answer.
    return {reply.body.value("accessToken", ""), reply.body.value("refreshToken", ""), reply.body};
}

} // namespace boltwise::testing
