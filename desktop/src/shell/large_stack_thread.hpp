/*
 * Runs a function on a new POSIX thread with a chosen stack size and blocks until it finishes,
 * handing back its result. The calling thread waits in pthread_join, so the work behaves like an
 * ordinary call made on a bigger stack.
 */
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <pthread.h>

namespace boltwise::shell {

inline constexpr std::size_t context_stack_size = 8 * 1024 * 1024;

// Runs `work` on a new thread with a stack of `stack_size` bytes and waits for it.
// Returns nothing when the thread cannot be created.
template <class Result>
std::optional<Result> run_with_stack(std::size_t stack_size, std::function<Result()> work) {
    // The job lives on the caller's stack, and its address is passed to the thread; this works
    // only because the function joins before it returns.
    struct Job {
        std::function<Result()> work;
        std::optional<Result> result;
    } job{std::move(work), std::nullopt};

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return std::nullopt;
    }
    // If the size is refused, no thread is created, but the attributes are still destroyed below.
    const bool configured = pthread_attr_setstacksize(&attributes, stack_size) == 0;
    pthread_t thread{};
    const bool started = configured && pthread_create(
                                           &thread, &attributes,
                                           [](void* raw) -> void* {
                                               auto* running = static_cast<Job*>(raw);
                                               running->result.emplace(running->work());
                                               return nullptr;
                                           },
                                           &job) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
        return std::nullopt;
    }
    pthread_join(thread, nullptr);
    return std::move(job.result);
}

} // namespace boltwise::shell
