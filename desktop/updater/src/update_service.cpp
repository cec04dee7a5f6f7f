/*
 * Runs updater work on one background thread. check and download_and_install queue jobs under a
 * mutex, the worker runs them one at a time, and results and progress go back to the caller's loop
 * through post_. The offer found by a check is kept in pending_; the install job uses it and
 * clears it on success, and both jobs touch it only on the worker thread. A stop leaves queued
 * jobs unrun and suppresses the callbacks of the job in progress.
 */
#include "boltwise/updater/update_service.hpp"

#include <memory>

namespace boltwise::updater {
namespace {

// Progress is posted to the caller's loop; one report per this many bytes keeps the loop free.
constexpr std::uint64_t progress_step = 256 * 1024;

} // namespace

UpdateService::UpdateService(Result<Updater> updater, Post post)
    : updater_(std::move(updater)), post_(std::move(post)) {
    // The thread starts in the body, after updater_ and post_ are set, which the jobs it runs use.
    worker_ = std::jthread([this](std::stop_token stop) { work(std::move(stop)); });
}

UpdateService::~UpdateService() {
    worker_.request_stop();
    // jthread's destructor joins.
}

void UpdateService::enqueue(Job job) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void UpdateService::work(std::stop_token stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // Returns false once a stop is requested, leaving any queued jobs unrun.
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job(stop);
        if (stop.stop_requested()) {
            return;
        }
    }
}

void UpdateService::check(CheckDone done) {
    enqueue([this, done = std::move(done)](std::stop_token stop) mutable {
        Result<std::optional<Update>> result =
            updater_ ? updater_->check(stop) : std::unexpected(updater_.error());
        if (result) {
            // A successful answer of no update also clears an earlier offer.
            pending_ = *result;
        }
        if (!stop.stop_requested()) {
            post_([done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
        }
    });
}

void UpdateService::download_and_install(Progress progress, InstallDone done) {
    enqueue([this, progress = std::move(progress),
             done = std::move(done)](std::stop_token stop) mutable {
        Result<void> result;
        if (!updater_) {
            result = std::unexpected(updater_.error());
        } else if (!pending_) {
            result =
                fail(ErrorKind::no_pending_update, "no update to install: check for one first");
        } else {
            std::uint64_t reported = 0;
            // Throttles reports with a 262144-byte step: 100000 bytes posts nothing, 262144 posts,
            // and the final count posts once it equals the total; an unknown total counts as 0.
            const Progress post_progress = [&](std::uint64_t received,
                                               std::optional<std::uint64_t> total) {
                if (!progress ||
                    (received - reported < progress_step && received != total.value_or(0))) {
                    return;
                }
                reported = received;
                post_([progress, received, total] { progress(received, total); });
            };
            result = updater_->download_and_install(*pending_, post_progress, stop);
            if (result) {
                pending_.reset(); // installed: the next offer needs a new check
            }
        }
        if (!stop.stop_requested()) {
            post_([done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
        }
    });
}

} // namespace boltwise::updater
