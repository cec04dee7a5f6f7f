/*
 * Swaps an application folder for a new one, either with two renames in this process or through a
 * shell script run as the administrator with pkexec. replace_folder moves the target to a backup
 * and moves the replacement into its place; when the second move fails, it renames the backup
 * back. replace_folder_as_admin spawns pkexec with /bin/sh and the script, then maps the exit
 * status to an error kind. run_and_wait is the one place that spawns a process, and it reports
 * death by a signal as 128 plus the signal number.
 */
#include "replace_folder.hpp"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Passed to posix_spawn so that pkexec inherits this process's environment.
extern char** environ;

namespace boltwise::updater {
namespace {

constexpr std::string_view move_failed_message = "Failed to move the new app into place";

// Run as the administrator with the replacement and the target as $1 and $2; the paths
// are arguments, never part of the script's text. Exit 4: nothing changed; 3: the move
// failed and the previous folder is back; 5: it failed and the previous folder was kept
// beside the target.
constexpr const char* admin_script = R"(set -u
replacement=$1 target=$2
work=$(mktemp -d "$(dirname -- "$target")/.$(basename -- "$target").update-XXXXXX") || exit 4
if ! cp -R --preserve=mode,timestamps,links -- "$replacement" "$work/new"; then
    rm -rf -- "$work"; exit 4
fi
if ! mv -T -- "$target" "$work/previous"; then rm -rf -- "$work"; exit 3; fi
if ! mv -T -- "$work/new" "$target"; then
    mv -T -- "$work/previous" "$target" || exit 5
    rm -rf -- "$work"; exit 3
fi
rm -rf -- "$work"
touch -c -- "$target"
)";

// pkexec's own statuses: the prompt was dismissed, or authorisation was refused.
constexpr int pkexec_dismissed = 126;
constexpr int pkexec_not_authorized = 127;

// argv borrows pointers from `arguments`, which outlives the spawn. posix_spawn does no PATH
// search, so arguments[0] must be a path to the program.
Result<int> run_and_wait(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
        error != 0) {
        return fail(ErrorKind::authentication_failed, "Authentication failed or was cancelled",
                    "cannot run " + arguments[0] + ": " + std::strerror(error));
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure gives up on the child.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return fail(ErrorKind::install_failed, "lost track of the administrator step",
                        std::strerror(errno));
        }
    }
    // Example: a normal exit with 3 gives 3, and a child killed by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

void rename_folder(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& error) {
    std::filesystem::rename(from, to, error);
}

Result<void> replace_folder(const std::filesystem::path& replacement,
                            const std::filesystem::path& target,
                            const std::filesystem::path& backup, const Rename& rename) {
    std::error_code error;
    // If this first rename fails, nothing has moved yet.
    rename(target, backup, error);
    if (error) {
        return fail(ErrorKind::move_failed, std::string(move_failed_message),
                    "cannot move " + target.string() + " aside: " + error.message());
    }
    rename(replacement, target, error);
    if (!error) {
        return {};
    }
    // Saved before the rollback rename overwrites `error`.
    std::string cause = error.message();
    rename(backup, target, error);
    if (error) {
        cause += "; the previous version could not be put back and is kept at " + backup.string();
    }
    return fail(ErrorKind::move_failed, std::string(move_failed_message), std::move(cause));
}

Result<void> replace_folder_as_admin(const std::filesystem::path& pkexec_program,
                                     const std::filesystem::path& replacement,
                                     const std::filesystem::path& target) {
    // With sh -c, "boltwise-update" becomes $0, the replacement $1 and the target $2.
    const auto status = run_and_wait({pkexec_program.string(), "/bin/sh", "-c", admin_script,
                                      "boltwise-update", replacement.string(), target.string()});
    if (!status) {
        return std::unexpected(status.error());
    }
    switch (*status) {
    case 0:
        return {};
    case pkexec_dismissed:
    case pkexec_not_authorized:
        return fail(ErrorKind::authentication_failed, "Authentication failed or was cancelled");
    case 3:
        return fail(ErrorKind::move_failed, std::string(move_failed_message));
    case 5:
        return fail(ErrorKind::move_failed, std::string(move_failed_message),
                    "the previous version could not be put back and is kept beside " +
                        target.string());
    // Exit 4, any other status, and a death by signal all land here.
    default:
        return fail(ErrorKind::install_failed, "cannot copy the new application folder",
                    "the administrator step ended with status " + std::to_string(*status));
    }
}

} // namespace boltwise::updater
