// The check, the download and the installation against a local HTTPS update server.

#include "support.hpp"

#include <boltwise/updater/update_service.hpp>
#include <boltwise/updater/updater.hpp>
#include <deque>
#include <gtest/gtest.h>

namespace boltwise::updater {
namespace {

using namespace test;

// Path that the endpoint template in the default settings resolves to for this platform and the
// installed version. The first test asserts that the request lands exactly here, so manifests are
// served on it.
const std::string endpoint_path = "/updates/linux/x86_64/0.46.0";

// Each test gets its own scratch folder with an HTTPS server, a signing key, an installed app at
// 0.46.0 and a packed 0.47.0 archive that the server hands out.
class UpdateServer : public ::testing::Test {
protected:
    ScratchFolder folder;
    HttpsServer server{folder.path()};
    // The key settings_for trusts in these tests. Archives signed with any other key are refused.
    MinisignKey release_key = make_key(folder.path(), "release");
    // The app folder that the updater replaces. program_content reads its version text to tell
    // whether an install happened.
    fs::path installed = folder / "apps" / "boltwise";
    fs::path archive = folder / "boltwise-0.47.0-linux-x86_64.tar.gz";

    // The archive must be packed before it is served. The new build is assembled in a separate
    // folder, so the installed app still reads version 0.46.0 until an install succeeds.
    void SetUp() override {
        make_release_folder(installed, "version 0.46.0");
        const fs::path built = folder / "build" / "boltwise";
        make_release_folder(built, "version 0.47.0");
        pack_folder(built, archive);
        server.serve_file("/archives/boltwise.tar.gz", archive);
    }

    // Creates an updater for the installed folder. A failed create is reported as a test failure
    // with the full error chain.
    [[nodiscard]] Updater make_updater(Settings settings) const {
        auto updater = Updater::create(std::move(settings), {.app_folder = installed});
        EXPECT_TRUE(updater) << updater.error().full_message();
        return std::move(*updater);
    }
    // The default settings point at this server with its test certificate and trust release_key.
    [[nodiscard]] Updater make_updater() const {
        return make_updater(settings_for(server, release_key));
    }

    // Serves a manifest in the per-platform form at endpoint_path. The version carries a leading
    // v; the check accepts it, while the raw JSON keeps it as sent.
    void offer(const std::string& signature, const std::string& version = "v0.47.0") {
        const nlohmann::json manifest{{"version", version},
                                      {"notes", "Faster invoices"},
                                      {"pub_date", "2026-12-15T09:30:00+01:00"},
                                      {"platforms",
                                       {{"linux-x86_64",
                                         {{"url", server.base_url() + "/archives/boltwise.tar.gz"},
                                          {"signature", signature}}}}}};
        server.serve_json(endpoint_path, manifest.dump());
    }

    // Runs a check that must both succeed and find an update, and returns that update.
    [[nodiscard]] Update checked_update(const Updater& updater) const {
        auto update = updater.check();
        EXPECT_TRUE(update) << update.error().full_message();
        EXPECT_TRUE(*update);
        return **update;
    }
};

// The user agent names the running version and platform, the one-hour offset of pub_date comes
// back as UTC, and the leading v is dropped from the version.
TEST_F(UpdateServer, CheckAsksTheEndpointWithPlaceholdersReplaced) {
    offer(sign(release_key, archive));
    const Update update = checked_update(make_updater());

    // raw_json is spliced in from the result itself, so only the derived fields are compared
    // against fixed values.
    EXPECT_EQ(to_json(update), nlohmann::json::parse(R"({
        "version": "0.47.0", "currentVersion": "0.46.0", "date": "2026-12-15T08:30:00Z",
        "body": "Faster invoices", "rawJson": )" + update.raw_json.dump() +
                                                     "}"));
    EXPECT_EQ(update.raw_json.at("version"), "v0.47.0");
    const auto requests = server.requests();
    // A check fetches the manifest alone; the archive is not requested until download.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, endpoint_path);
    EXPECT_EQ(requests[0].headers.find("User-Agent")->second, "Boltwise/0.46.0 (linux-x86_64)");
}

// These manifests use the flat form, with url and signature at the top. 0.46.0-rc.1 ranks below
// 0.46.0 in semantic versioning, so it counts as older than the running version.
TEST_F(UpdateServer, NoUpdateFor204OrAVersionThatIsNotNewer) {
    const struct {
        const char* name;
        int status;
        std::string body;
    } cases[] = {
        {"204", 204, ""},
        {"equal version", 200, R"({"version":"0.46.0","url":"https://x/a","signature":"s"})"},
        {"older version", 200, R"({"version":"0.45.9","url":"https://x/a","signature":"s"})"},
        {"pre-release of the running version", 200,
         R"({"version":"0.46.0-rc.1","url":"https://x/a","signature":"s"})"},
    };
    // A fresh updater is made per case, so nothing a previous check learned carries over.
    for (const auto& [name, status, body] : cases) {
        server.serve_json(endpoint_path, body, status);
        const auto checked = make_updater().check();
        ASSERT_TRUE(checked) << name << ": " << checked.error().full_message();
        // A successful check holding an empty optional means there is no update.
        EXPECT_FALSE(*checked) << name;
    }
}

// Transport and parse failures share one message, and the cause tells them apart. A missing
// platform key is reported as the message itself, with an empty cause.
TEST_F(UpdateServer, CheckFailsWithTheMessageOfEachFault) {
    const struct {
        const char* name;
        int status;
        std::string body;
        const char* message;
        const char* cause;
    } cases[] = {
        {"server error", 500, "{}", "Could not fetch a valid release JSON from the remote",
         "update endpoint did not respond with a successful status code: status 500"},
        {"not found", 404, "{}", "Could not fetch a valid release JSON from the remote",
         "update endpoint did not respond with a successful status code: status 404"},
        {"invalid manifest", 200, R"({"version":"0.47.0","signature":"s"})",
         "Could not fetch a valid release JSON from the remote",
         "the `url` field was not set on the updater response"},
        {"no key for this platform", 200,
         R"({"version":"0.47.0","platforms":{"darwin-x86_64":{"url":"https://x","signature":"s"}}})",
         "the platform `linux-x86_64` was not found on the response `platforms` object", ""},
    };
    for (const auto& [name, status, body, message, cause] : cases) {
        server.serve_json(endpoint_path, body, status);
        const auto checked = make_updater().check();
        ASSERT_FALSE(checked) << name;
        EXPECT_EQ(checked.error().message, message) << name;
        EXPECT_EQ(checked.error().cause, cause) << name;
    }
}

// The broken endpoint is listed first and answers 502, yet the check still returns the update from
// the next endpoint.
TEST_F(UpdateServer, CheckTriesTheNextEndpointAfterAFailure) {
    offer(sign(release_key, archive));
    server.serve_json("/broken", "{}", 502);
    Settings settings = settings_for(server, release_key);
    settings.endpoints.insert(settings.endpoints.begin(), server.base_url() + "/broken");
    EXPECT_TRUE(checked_update(make_updater(std::move(settings))).version ==
                *Version::parse("0.47.0"));
}

// TLS verification must fail without the test certificate. The refusal is a fetch failure whose
// cause begins with the request error.
TEST_F(UpdateServer, CheckRefusesAServerItCannotTrust) {
    Settings settings = settings_for(server, release_key);
    settings.ca_file.reset(); // the system's authorities do not know the test certificate
    const auto checked = make_updater(std::move(settings)).check();
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().message, "Could not fetch a valid release JSON from the remote");
    EXPECT_TRUE(checked.error().cause.starts_with("the request failed")) << checked.error().cause;
}

// Updater::create refuses a plain http endpoint itself, so no updater ever exists to send a
// request.
TEST_F(UpdateServer, PlainHttpEndpointIsRefusedBeforeAnyRequest) {
    Settings settings = settings_for(server, release_key);
    settings.endpoints = {"http://127.0.0.1:8470/updates/{{target}}/{{arch}}/{{current_version}}"};
    const auto refused = Updater::create(std::move(settings), {.app_folder = installed});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message,
              "The configured updater endpoint must use a secure protocol like `https`.");
}

// Downloads the archive, reports progress and installs it over the installed folder.
TEST_F(UpdateServer, DownloadsWithAcceptAndProgressThenInstalls) {
    offer(sign(release_key, archive));
    const Updater updater = make_updater();
    // Each progress report is stored as (bytes received, total if known).
    std::vector<std::pair<std::uint64_t, std::optional<std::uint64_t>>> reports;

    const auto installed_now = updater.download_and_install(
        checked_update(updater), [&](std::uint64_t received, std::optional<std::uint64_t> total) {
            reports.emplace_back(received, total);
        });

    ASSERT_TRUE(installed_now) << installed_now.error().full_message();
    EXPECT_EQ(program_content(installed), "version 0.47.0");
    const auto requests = server.requests();
    // The manifest comes first, then the archive, whose request asks for raw bytes.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].headers.find("Accept")->second, "application/octet-stream");
    const auto size = fs::file_size(archive);
    ASSERT_FALSE(reports.empty());
    // The last report covers the whole archive, and the server supplied its size as the total.
    EXPECT_EQ(reports.back(),
              std::make_pair(std::uint64_t{size}, std::optional{std::uint64_t{size}}));
}

TEST_F(UpdateServer, BadSignaturesInstallNothing) {
    const MinisignKey other_key = make_key(folder.path(), "other");
    // Signing writes a signature file beside the archive; the truncated case below reads it.
    sign(release_key, archive);
    const fs::path changed = folder / "changed.tar.gz";
    // The same bytes with text appended, signed by the release key: the key matches, but the
    // content does not.
    write_file(changed, read_file(archive) + "appended");
    const std::string signature_file = read_file(archive.string() + ".minisig");

    // Four ways a signature can fail, each expected to yield invalid_signature with its own
    // message prefix: wrong key, wrong content, undecodable text, and half a signature file
    // re-encoded so it decodes but cannot be parsed.
    const struct {
        const char* name;
        std::string signature;
        const char* message;
    } cases[] = {
        {"another key", sign(other_key, archive), "the signature was made with another key"},
        {"signature of another archive", sign(release_key, changed),
         "the signature does not match the archive"},
        {"bad Base64", "@@not base64@@", "the signature is not valid Base64"},
        {"truncated", to_base64(signature_file.substr(0, signature_file.size() / 2)),
         "the signature is not a minisign signature"},
    };
    for (const auto& [name, signature, message] : cases) {
        offer(signature);
        const Updater updater = make_updater();
        const auto refused = updater.download_and_install(checked_update(updater));
        ASSERT_FALSE(refused) << name;
        EXPECT_EQ(refused.error().kind, ErrorKind::invalid_signature) << name;
        EXPECT_TRUE(refused.error().message.starts_with(message)) << name;
        // The installed folder is unchanged, and the first entry of its parent folder is still
        // that folder.
        EXPECT_EQ(program_content(installed), "version 0.46.0") << name;
        EXPECT_EQ(fs::directory_iterator(installed.parent_path())->path(), installed) << name;
    }
}

// The archive url is plain http while the manifest came over https. Download refuses it as
// request_failed, and the app stays at 0.46.0.
TEST_F(UpdateServer, ArchivesComeOnlyOverHttps) {
    const nlohmann::json manifest{{"version", "0.47.0"},
                                  {"url", "http://127.0.0.1:1/boltwise.tar.gz"},
                                  {"signature", sign(release_key, archive)}};
    server.serve_json(endpoint_path, manifest.dump());
    const Updater updater = make_updater();
    const auto refused = updater.download_and_install(checked_update(updater));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::request_failed);
    EXPECT_EQ(program_content(installed), "version 0.46.0");
}

// Runs what the service posts, the way an event loop would, on the test's thread.
class Loop {
public:
    // The returned callable queues a task under the lock and wakes run_until, so it can be called
    // from the service's own threads. It captures this, so the Loop must outlive every post.
    UpdateService::Post post() {
        return [this](UpdateService::Task task) {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            ready_.notify_one();
        };
    }
    /// Runs posted tasks until `done` holds.
    void run_until(const std::function<bool()>& done) {
        // done is tested before waiting, so a condition that already holds returns at once. If
        // nothing is ever posted and done stays false, this waits forever.
        while (!done()) {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return !tasks_.empty(); });
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            // The lock is released before the task runs, so a task that posts again does not
            // deadlock on the mutex.
            lock.unlock();
            // Stays true only while every task runs on the thread that constructed the Loop.
            ran_on_loop_thread_ = ran_on_loop_thread_ && std::this_thread::get_id() == thread_;
            task();
        }
    }
    [[nodiscard]] bool ran_on_loop_thread() const { return ran_on_loop_thread_; }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<UpdateService::Task> tasks_;
    std::thread::id thread_ = std::this_thread::get_id();
    bool ran_on_loop_thread_ = true;
};

// Both answers arrive through the loop on the test's thread and progress reaches the archive size.
// A successful install clears the pending update.
TEST_F(UpdateServer, ServiceAnswersOnTheCallersLoop) {
    offer(sign(release_key, archive));
    Loop loop;
    UpdateService service(make_updater(), loop.post());

    // Empty until answered; then it holds a Result with an optional update.
    std::optional<Result<std::optional<Update>>> checked;
    service.check([&](Result<std::optional<Update>> result) { checked = std::move(result); });
    loop.run_until([&] { return checked.has_value(); });
    ASSERT_TRUE(*checked) << checked->error().full_message();
    ASSERT_TRUE(**checked);
    EXPECT_EQ(to_json(***checked).at("version"), "0.47.0");

    std::optional<Result<void>> installed_now;
    std::uint64_t progress = 0;
    service.download_and_install(
        [&](std::uint64_t received, std::optional<std::uint64_t>) { progress = received; },
        [&](Result<void> result) { installed_now = std::move(result); });
    loop.run_until([&] { return installed_now.has_value(); });
    ASSERT_TRUE(*installed_now) << installed_now->error().full_message();
    EXPECT_EQ(program_content(installed), "version 0.47.0");
    EXPECT_EQ(progress, fs::file_size(archive));
    EXPECT_TRUE(loop.ran_on_loop_thread());

    // Installed: another install needs another check.
    std::optional<Result<void>> again;
    // An empty progress callback is accepted.
    service.download_and_install({}, [&](Result<void> result) { again = std::move(result); });
    loop.run_until([&] { return again.has_value(); });
    ASSERT_FALSE(*again);
    EXPECT_EQ(again->error().kind, ErrorKind::no_pending_update);
}

// A 204 leaves nothing pending. Download is requested without waiting for the check's answer and
// is refused as no_pending_update.
TEST_F(UpdateServer, ServiceWithoutAnOfferInstallsNothing) {
    server.serve_json(endpoint_path, "", 204);
    Loop loop;
    UpdateService service(make_updater(), loop.post());
    std::optional<Result<void>> refused;
    service.check([](Result<std::optional<Update>>) {});
    service.download_and_install({}, [&](Result<void> result) { refused = std::move(result); });
    loop.run_until([&] { return refused.has_value(); });
    ASSERT_FALSE(*refused);
    EXPECT_EQ(refused->error().kind, ErrorKind::no_pending_update);
    EXPECT_EQ(program_content(installed), "version 0.46.0");
}

// A failed create result is handed to the service as is. Its error is answered to the check
// callback, and no request reaches the server.
TEST_F(UpdateServer, ServiceWithBadSettingsAnswersTheirError) {
    Settings settings = settings_for(server, release_key);
    settings.endpoints = {"http://updates.example/{{target}}"};
    Loop loop;
    UpdateService service(Updater::create(std::move(settings), {.app_folder = installed}),
                          loop.post());
    std::optional<Result<std::optional<Update>>> checked;
    service.check([&](Result<std::optional<Update>> result) { checked = std::move(result); });
    loop.run_until([&] { return checked.has_value(); });
    ASSERT_FALSE(*checked);
    EXPECT_EQ(checked->error().message,
              "The configured updater endpoint must use a secure protocol like `https`.");
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace boltwise::updater
