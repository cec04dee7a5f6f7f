#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace boltwise::auth {

// Slows down password guessing. After `free_failures` failed sign-ins for one key
// (a user name, or a client address), the next attempt for that key must wait,
// twice as long after each further failure, up to `longest_wait`. Keys are
// forgotten `memory` after their last failure. Kept in memory: a restart forgets.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Policy {
        int free_failures;
        std::chrono::seconds first_wait{1};
        std::chrono::seconds longest_wait{15 * 60};
        std::chrono::seconds memory{15 * 60};
    };

    explicit LoginThrottle(Policy policy);

    // Throws ApiError RATE_LIMIT (429, details.retryAfter in seconds) while `key` must wait.
    void check(const std::string& key);
    void record_failure(const std::string& key);
    void forget(const std::string& key);

private:
    struct Record {
        int failures = 0;
        Clock::time_point last_failure;
        Clock::time_point blocked_until;
    };

    void prune(Clock::time_point now);

    Policy policy_;
    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
};

} // namespace boltwise::auth
