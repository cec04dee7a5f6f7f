/*
 * Counts failed sign-ins per key in a map guarded by a mutex. record_failure raises the count and
 * may set blocked_until, check throws while that moment is still ahead, and forget drops the key.
 * prune runs on each failure to drop stale, unblocked keys.
 */
#include "auth/login_throttle.hpp"

#include "errors/api_error.hpp"

#include <algorithm>

namespace boltwise::auth {

LoginThrottle::LoginThrottle(Policy policy) : policy_(policy) {}

void LoginThrottle::check(const std::string& key) {
    std::scoped_lock lock{mutex_};
    const auto now = Clock::now();
    const auto found = records_.find(key);
    if (found == records_.end() || found->second.blocked_until <= now) {
        return;
    }
    // Rounded up, so 1.2 s left reports retryAfter 2 and the client does not retry too early.
    const auto wait =
        std::chrono::ceil<std::chrono::seconds>(found->second.blocked_until - now).count();
    throw ApiError{ErrorType::RateLimit, "ERR_TOO_MANY_ATTEMPTS", {{"retryAfter", wait}}};
}

void LoginThrottle::record_failure(const std::string& key) {
    std::scoped_lock lock{mutex_};
    const auto now = Clock::now();
    prune(now);
    auto& record = records_[key];
    record.failures += 1;
    record.last_failure = now;
    const int over = record.failures - policy_.free_failures;
    if (over >= 0) {
        // With free_failures 3 and first_wait 1 s, the 3rd failure blocks 1 s, the 4th 2 s and the
        // 5th 4 s, capped at longest_wait. The shift stops at 20 so the multiplier cannot
        // overflow.
        const auto wait = policy_.first_wait * (1LL << std::min(over, 20));
        record.blocked_until = now + std::min<Clock::duration>(wait, policy_.longest_wait);
    }
}

void LoginThrottle::forget(const std::string& key) {
    std::scoped_lock lock{mutex_};
    records_.erase(key);
}

void LoginThrottle::prune(Clock::time_point now) {
    std::erase_if(records_, [&](const auto& entry) {
        const auto& record = entry.second;
        return record.last_failure + policy_.memory < now && record.blocked_until <= now;
    });
}

} // namespace boltwise::auth
