#pragma once

#include "boltwise/updater/updater.hpp"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace boltwise::updater {

/// The updater for an event-loop program: checks and installations run on a worker thread,
/// and their results come back on the caller's loop.
///
/// Threading:
/// - Each call returns at once. The operation is queued to one worker thread (std::jthread)
///   and operations run there one after another, so a check and an installation never
///   overlap.
/// - Results and progress reports are handed to `post`, which must run the function it is
///   given on the caller's event loop (for GTK: g_idle_add or g_main_context_invoke). The
///   `done` and `progress` callbacks therefore run only on that loop; `post` itself is
///   called from the worker thread.
/// - Destroying the service (on the loop's thread) stops a transfer in progress, drops that
///   operation and the queued ones without calling them back, and waits for the worker.
///   Callbacks posted before may still run afterwards: they must not reach into the
///   destroyed service.
class UpdateService {
public:
    using Task = std::move_only_function<void()>;
    using Post = std::function<void(Task)>;
    using CheckDone = std::move_only_function<void(Result<std::optional<Update>>)>;
    using InstallDone = std::move_only_function<void(Result<void>)>;

    /// `updater` may be an error (say, a plain-HTTP endpoint): every operation then answers it.
    UpdateService(Result<Updater> updater, Post post);
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    /// Checks for an update; the one found is kept for download_and_install.
    void check(CheckDone done);

    /// Installs the update found by the latest check; fails with `no_pending_update` when
    /// that check found none. `progress` may be empty.
    void download_and_install(Progress progress, InstallDone done);

private:
    using Job = std::move_only_function<void(std::stop_token)>;
    void enqueue(Job job);
    void work(std::stop_token stop);

    Result<Updater> updater_;
    Post post_;
    std::optional<Update> pending_; // touched only on the worker thread
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Job> queue_;
    std::jthread worker_; // last: stopped and joined before the members above go
};

} // namespace boltwise::updater
