// Installation into a temporary folder that stands for the installed application folder.

#include "replace_folder.hpp"
#include "support.hpp"

#include <boltwise/updater/install.hpp>
#include <gtest/gtest.h>

namespace boltwise::updater {
namespace {

using namespace test;

// Gives each test a scratch folder with an installed release at apps/boltwise, whose program reads
// "version 0.46.0", and a path where the test writes the archive to install.
class Installation : public ::testing::Test {
protected:
    ScratchFolder folder;
    fs::path installed = folder / "apps" / "boltwise";
    fs::path archive = folder / "update.tar.gz";

    void SetUp() override { make_release_folder(installed, "version 0.46.0"); }

    // Everything in the folder that holds the application folder.
    [[nodiscard]] std::vector<std::string> beside_installed() const {
        std::vector<std::string> names;
        // Lists the apps folder so tests can show that no staging or backup folder was left beside
        // the application.
        for (const auto& entry : fs::directory_iterator(installed.parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // The old release must still be in place and alone in its parent folder.
    void expect_untouched() const {
        EXPECT_EQ(program_content(installed), "version 0.46.0");
        EXPECT_EQ(beside_installed(), std::vector<std::string>{"boltwise"});
    }

    [[nodiscard]] fs::path new_release(const std::string& content) const {
        // Built outside apps so it never counts as something left beside the installed folder.
        const fs::path built = folder / "build" / "boltwise-new";
        make_release_folder(built, content);
        return built;
    }
};

// Files only in the old release must vanish, so the folder is swapped rather than merged, and a
// symbolic link, a hard link and the execute bit must survive packing and unpacking.
TEST_F(Installation, ReplacesTheFolderAndLeavesNothingBehind) {
    const fs::path built = new_release("version 0.47.0");
    write_file(built / "lib" / "added.txt", "only in 0.47.0");
    write_file(installed / "lib" / "obsolete.txt", "only in 0.46.0");
    // The link target is relative and must come back unchanged.
    fs::create_symlink("data.txt", built / "lib" / "link.txt");
    fs::create_hard_link(built / "lib" / "data.txt", built / "lib" / "hard.txt");
    fs::permissions(built / "boltwise",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    pack_folder(built, archive);

    const auto installed_now = install_archive(archive, {.app_folder = installed});

    ASSERT_TRUE(installed_now) << installed_now.error().full_message();
    EXPECT_EQ(program_content(installed), "version 0.47.0");
    EXPECT_EQ(read_file(installed / "lib" / "added.txt"), "only in 0.47.0");
    EXPECT_FALSE(fs::exists(installed / "lib" / "obsolete.txt"));
    EXPECT_EQ(fs::read_symlink(installed / "lib" / "link.txt"), "data.txt");
    // Both names of the hard link must still share one file after unpacking.
    EXPECT_EQ(fs::hard_link_count(installed / "lib" / "hard.txt"), 2U);
    EXPECT_NE(fs::status(installed / "boltwise").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(beside_installed(), std::vector<std::string>{"boltwise"});
}

// Each case packs a release folder with one hostile entry; the install must fail with
// invalid_archive, write nothing where the entry points and leave the old release alone.
TEST_F(Installation, RefusesEntriesOutsideTheFolderAndInstallsNothing) {
    const std::string outside = "the archive holds an entry outside its folder";
    const struct {
        const char* name;
        std::vector<RawEntry> entries;
        std::string message;
    } cases[] = {
        {"parent folder", {{"boltwise/", "", "", true}, {"../escaped", "evil"}}, outside},
        {"parent folder deeper",
         {{"boltwise/", "", "", true}, {"boltwise/lib/../../../escaped", "evil"}},
         outside},
        {"absolute name",
         {{"boltwise/", "", "", true}, {(folder / "escaped").string(), "evil"}},
         outside},
        {"hard link out",
         {{"boltwise/", "", "", true}, {"boltwise/passwd", "", "../../escaped"}},
         "the archive holds a link outside its folder"},
    };
    // The archive is rewritten for each case, so no case depends on another.
    for (const auto& [name, entries, message] : cases) {
        write_raw_archive(archive, entries);
        const auto refused = install_archive(archive, {.app_folder = installed});
        ASSERT_FALSE(refused) << name;
        EXPECT_EQ(refused.error().kind, ErrorKind::invalid_archive) << name;
        EXPECT_EQ(refused.error().message, message) << name;
        // Both the scratch root and the apps folder are checked, covering where the absolute name
        // and the '..' names could land.
        EXPECT_FALSE(fs::exists(folder / "escaped")) << name;
        EXPECT_FALSE(fs::exists(folder / "apps" / "escaped")) << name;
        expect_untouched();
    }
}

// The archive must hold exactly one top-level folder carrying the .boltwise-release marker; a file
// that is not gzip at all must also fail as invalid_archive.
TEST_F(Installation, RefusesArchivesThatAreNotOneReleaseFolder) {
    const struct {
        const char* name;
        std::vector<RawEntry> entries;
        const char* message;
    } cases[] = {
        {"two folders",
         {{"a/.boltwise-release", "x"}, {"b/.boltwise-release", "x"}},
         "the archive must hold exactly one folder"},
        {"loose file", {{"boltwise", "a program"}}, "the archive must hold exactly one folder"},
        {"no marker",
         {{"boltwise/boltwise", "a program"}},
         "the archive does not hold a release folder"},
    };
    for (const auto& [name, entries, message] : cases) {
        write_raw_archive(archive, entries);
        const auto refused = install_archive(archive, {.app_folder = installed});
        ASSERT_FALSE(refused) << name;
        EXPECT_EQ(refused.error().message, message) << name;
        expect_untouched();
    }
    write_file(archive, "not gzip at all");
    const auto refused = install_archive(archive, {.app_folder = installed});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::invalid_archive);
    expect_untouched();
}

// A program started from its build tree must never replace that tree.
TEST_F(Installation, RefusesAFolderThatIsNotAnInstalledRelease) {
    pack_folder(new_release("version 0.47.0"), archive);
    // Only the marker is removed and the program stays, so the refusal can rest on the marker
    // alone.
    fs::remove(installed / release_marker);
    const auto refused = install_archive(archive, {.app_folder = installed});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "the application folder is not an installed release");
    EXPECT_EQ(program_content(installed), "version 0.46.0");
}

// A rename that fails on demand stands in for what cannot be provoked as root in a test:
// a busy folder, a full disk, a file system that refuses the move.
TEST_F(Installation, AFailedMovePutsTheBackupBack) {
    const fs::path replacement = new_release("version 0.47.0");
    const fs::path backup = folder / "apps" / ".backup";
    int call = 0;
    // The counter is captured by reference so only the second rename fails; every other call does
    // a real rename.
    const Rename failing_second_move = [&](const fs::path& from, const fs::path& to,
                                           std::error_code& error) {
        if (++call == 2) {
            error = std::make_error_code(std::errc::device_or_resource_busy);
            return;
        }
        fs::rename(from, to, error);
    };

    // The backup path is given explicitly; the expectations require it to be gone afterwards and
    // the replacement left intact.
    const auto refused = replace_folder(replacement, installed, backup, failing_second_move);

    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::move_failed);
    EXPECT_EQ(refused.error().message, "Failed to move the new app into place");
    expect_untouched();
    EXPECT_EQ(program_content(replacement), "version 0.47.0");
}

// When only the first rename works, the old release must stay at the backup path and the error's
// cause must name that path.
TEST_F(Installation, ABackupThatCannotBePutBackIsKeptAndNamed) {
    const fs::path replacement = new_release("version 0.47.0");
    const fs::path backup = folder / "apps" / ".backup";
    int call = 0;
    // Every rename after the first fails with an I/O error.
    const Rename only_first_move = [&](const fs::path& from, const fs::path& to,
                                       std::error_code& error) {
        if (++call > 1) {
            error = std::make_error_code(std::errc::io_error);
            return;
        }
        fs::rename(from, to, error);
    };

    const auto refused = replace_folder(replacement, installed, backup, only_first_move);

    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Failed to move the new app into place");
    EXPECT_NE(refused.error().cause.find(backup.string()), std::string::npos);
    EXPECT_EQ(program_content(backup), "version 0.46.0");
}

// pkexec itself cannot run here (no polkit agent, no one to type a password): a stand-in
// program either runs the administrator step as it is (we are root already) or answers as
// pkexec does when the prompt is dismissed. The step's script is the real one.
class AdministratorStep : public Installation {
protected:
    fs::path pkexec = folder / "pkexec";

    // Writes a shell script with the given body and makes it executable by its owner.
    void stand_in(const std::string& body) {
        write_file(pkexec, "#!/bin/sh\n" + body + "\n");
        fs::permissions(pkexec, fs::perms::owner_all);
    }
};

TEST_F(AdministratorStep, GrantedReplacesTheFolder) {
    stand_in("exec \"$@\"");
    const fs::path replacement = new_release("version 0.47.0");
    const auto replaced = replace_folder_as_admin(pkexec, replacement, installed);
    ASSERT_TRUE(replaced) << replaced.error().full_message();
    EXPECT_EQ(program_content(installed), "version 0.47.0");
    EXPECT_EQ(beside_installed(), std::vector<std::string>{"boltwise"});
}

TEST_F(AdministratorStep, RefusedOrCancelledChangesNothing) {
    const fs::path replacement = new_release("version 0.47.0");
    // Both exit codes must map to authentication_failed with the same message and leave everything
    // unchanged.
    for (const char* answer : {"exit 126", "exit 127"}) {
        stand_in(answer);
        const auto refused = replace_folder_as_admin(pkexec, replacement, installed);
        ASSERT_FALSE(refused) << answer;
        EXPECT_EQ(refused.error().kind, ErrorKind::authentication_failed);
        EXPECT_EQ(refused.error().message, "Authentication failed or was cancelled");
        expect_untouched();
    }
    // A pkexec that does not exist is reported the same way as a refusal.
    const auto missing = replace_folder_as_admin(folder / "no-pkexec", replacement, installed);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Authentication failed or was cancelled");
    expect_untouched();
}

TEST_F(AdministratorStep, AFailedMoveKeepsThePreviousFolder) {
    // Runs the real step with a `mv` that refuses to put the new folder in place.
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    // The fake mv fails only when its third argument ends in /new and hands every other call to
    // /bin/mv.
    write_file(bin / "mv", "#!/bin/sh\ncase \"$3\" in */new) exit 1;; esac\nexec /bin/mv \"$@\"\n");
    fs::permissions(bin / "mv", fs::perms::owner_all);
    // Putting bin first on PATH makes the step's mv resolve to the fake one.
    stand_in("PATH=" + quoted(bin) + ":$PATH exec \"$@\"");
    const fs::path replacement = new_release("version 0.47.0");

    const auto refused = replace_folder_as_admin(pkexec, replacement, installed);

    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::move_failed);
    EXPECT_EQ(refused.error().message, "Failed to move the new app into place");
    // The previous release must be back in place with nothing left beside it.
    expect_untouched();
}

} // namespace
} // namespace boltwise::updater
