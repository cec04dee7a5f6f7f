#pragma once

#include <semaphore>
#include <string>
#include <string_view>

namespace boltwise::auth {

// Argon2id password hashing. Each hash takes 64 MiB and a core for a moment, so
// callers queue for one of `width` slots (at most one per core): a burst of
// sign-ins waits instead of exhausting memory.
class PasswordHasher {
public:
    explicit PasswordHasher(unsigned width);

    std::string hash(std::string_view password);
    bool verify(const std::string& hash, std::string_view password);

private:
    std::counting_semaphore<> slots_;
};

} // namespace boltwise::auth
