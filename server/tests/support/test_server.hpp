#pragma once

#include "app/application.hpp"
#include "support/test_database.hpp"

#include <filesystem>
#include <functional>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace boltwise::testing {

// An answer of the service, its body parsed when it is JSON.
struct Reply {
    int status = 0;
    nlohmann::json body;
    httplib::Headers headers;

    std::string header(const std::string& name) const;
};

struct Session {
    std::string access_token;
    std::string refresh_token;
    nlohmann::json answer;
};

// A new folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The real service, in this process, on a free loopback port, with a fresh
// database and its own data and mail folders; stopped and removed at the end.
// `adjust` may change the options before the service starts.
class TestServer {
public:
    static constexpr const char* min_client_version = "0.46.0";

    explicit TestServer(const std::function<void(config::Options&)>& adjust = {});
    ~TestServer();

    Application& application() { return *application_; }

    Reply get(const std::string& path, const std::string& token = "",
              const httplib::Headers& headers = {});
    Reply post(const std::string& path, const nlohmann::json& body, const std::string& token = "");
    Reply put(const std::string& path, const nlohmann::json& body, const std::string& token = "");
    Reply del(const std::string& path, const std::string& token = "");
    // For bodies that are not JSON, and any method and headers.
    Reply send(const std::string& method, const std::string& path, const std::string& body,
               const httplib::Headers& headers);

    // Messages in the mail folder, oldest first.
    std::vector<std::string> mails() const;
    // The code in the newest message sent to `email`.
    std::string code_mailed_to(const std::string& email) const;

    // Signs up `email` (password `password`) and verifies the address.
    void create_verified_user(const std::string& email, const std::string& password,
                              const std::string& fullname = "Test User");
    Session sign_in(const std::string& login, const std::string& password);

private:
    TemporaryFolder folder_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<Application> application_;
    int port_ = 0;
    std::thread serving_;
};

// A unique e-mail address in lower case, as the service stores them.
std::string unique_email(const std::string& name);

inline constexpr const char* good_password = "Garage#2024";

} // namespace boltwise::testing
