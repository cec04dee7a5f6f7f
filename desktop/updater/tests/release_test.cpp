// The release script, run as a release manager would, with a throwaway key; its output is
// then served over HTTPS and installed by the updater.

#include "support.hpp"

#include <boltwise/updater/updater.hpp>
#include <gtest/gtest.h>

namespace boltwise::updater {
namespace {

using namespace test;

// Fixture that lays out a small built app folder and a new minisign key inside its own scratch
// folder for each test. `out` is where the release script writes the archive, the signature and
// the manifest.
class ReleaseScript : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Members are built in declaration order, so folder must come before key, app and out, which
    // all derive from its path.
    MinisignKey key = make_key(folder.path(), "release");
    fs::path app = folder / "built-app";
    fs::path out = folder / "out";

    void SetUp() override {
        fs::create_directories(app / "icons");
        write_file(app / "boltwise", "version 0.47.0");
        write_file(app / "icons" / "128x128.png", "an icon");
    }

    // Builds the shell command for the script whose path the build supplies as
    // BOLTWISE_MAKE_RELEASE. All output is discarded, so only the exit status tells success or
    // failure.
    [[nodiscard]] std::string script(const std::string& arguments) const {
        return std::string(BOLTWISE_MAKE_RELEASE) + " --app-dir " + quoted(app) + " --out " +
               quoted(out) + " " + arguments + " >/dev/null 2>&1";
    }
};

// End to end: the script signs with the key passed through the environment, and the minisign tool
// itself checks the signature. The manifest is then served at the URL the updater requests when it
// runs 0.46.0 on linux-x86_64.
TEST_F(ReleaseScript, MakesAReleaseTheUpdaterInstalls) {
    ScratchFolder server_folder;
    HttpsServer server(server_folder.path());
    // The notes hold a quote and a newline, to check that the script escapes them into valid JSON.
    run("BOLTWISE_SIGNING_KEY=" + quoted(key.secret_file) + " " +
        script("--version 0.47.0 --platform linux-x86_64 --notes 'Faster \"invoices\"\nand more'"
               " --pub-date 2026-12-15T09:30:00Z --base-url " +
               server.base_url() + "/releases/"));

    const fs::path archive = out / "boltwise-0.47.0-linux-x86_64.tar.gz";
    ASSERT_TRUE(fs::exists(archive.string() + ".minisig"));
    run("minisign -Vq -p " + quoted(key.public_file) + " -m " + quoted(archive));
    const std::string manifest = read_file(out / "boltwise-0.47.0-manifest.json");
    EXPECT_EQ(nlohmann::json::parse(manifest).at("notes"), "Faster \"invoices\"\nand more");
    // This path is the settings_for endpoint template filled with linux, x86_64 and 0.46.0.
    server.serve_json("/updates/linux/x86_64/0.46.0", manifest);
    server.serve_file("/releases/boltwise-0.47.0-linux-x86_64.tar.gz", archive);

    const fs::path installed = folder / "apps" / "boltwise";
    make_release_folder(installed, "version 0.46.0");
    auto updater = Updater::create(settings_for(server, key), {.app_folder = installed});
    ASSERT_TRUE(updater) << updater.error().full_message();
    const auto update = updater->check();
    // check() returns a result that holds an optional update, so both the call and the presence of
    // an update are asserted before the double dereference.
    ASSERT_TRUE(update && *update) << (update ? "no update" : update.error().full_message());
    const auto installed_now = updater->download_and_install(**update);

    ASSERT_TRUE(installed_now) << installed_now.error().full_message();
    EXPECT_EQ(program_content(installed), "version 0.47.0");
    EXPECT_EQ(read_file(installed / "icons" / "128x128.png"), "an icon");
    EXPECT_EQ(read_file(installed / ".boltwise-release"), "0.47.0\n");
}

// Each row must make the script exit non-zero without writing a manifest. BOLTWISE_SIGNING_KEY is
// unset so that the "no key" row cannot pick up a key from the surrounding environment.
TEST_F(ReleaseScript, RefusesWhatWouldMakeAnUnusableRelease) {
    const std::string key_argument = " --secret-key " + quoted(key.secret_file);
    const std::string url = " --base-url https://updates.example/releases";
    const struct {
        const char* name;
        std::string arguments;
    } cases[] = {
        {"no key", "--version 0.47.0" + url},
        {"plain-HTTP base URL",
         "--version 0.47.0 --base-url http://updates.example" + key_argument},
        {"leading v", "--version v0.47.0" + url + key_argument},
        {"bad date", "--version 0.47.0 --pub-date 2026-02-30T10:00:00Z" + url + key_argument},
        {"missing folder", "--version 0.47.0 --app-dir /nonexistent" + url + key_argument},
    };
    for (const auto& [name, arguments] : cases) {
        EXPECT_NE(std::system(("env -u BOLTWISE_SIGNING_KEY " + script(arguments)).c_str()), 0)
            << name;
        // `out` is shared across rows, so a manifest written by one row would also fail the check
        // of every later row.
        EXPECT_FALSE(fs::exists(out / "boltwise-0.47.0-manifest.json")) << name;
    }
}

} // namespace
} // namespace boltwise::updater
