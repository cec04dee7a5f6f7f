/*
 * Hashes and verifies passwords with libsodium's crypto_pwhash at interactive cost. Each call
 * first takes one slot of a counting semaphore sized by the constructor's width, and Slot releases
 * it on return or throw.
 */
#include "auth/password_hasher.hpp"

#include <sodium.h>
#include <stdexcept>

namespace boltwise::auth {
namespace {

// Holds one hashing slot for the life of a scope.
class Slot {
public:
    explicit Slot(std::counting_semaphore<>& slots) : slots_(slots) { slots_.acquire(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { slots_.release(); }

private:
    std::counting_semaphore<>& slots_;
};

} // namespace

PasswordHasher::PasswordHasher(unsigned width) : slots_(static_cast<std::ptrdiff_t>(width)) {}

std::string PasswordHasher::hash(std::string_view password) {
    Slot slot{slots_};
    std::string out(crypto_pwhash_STRBYTES, '\0');
    if (crypto_pwhash_str(out.data(), password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    // crypto_pwhash_str writes a NUL-terminated string into the fixed-size buffer; cutting at the
    // NUL leaves just the encoded hash.
    out.resize(out.find('\0'));
    return out;
}

bool PasswordHasher::verify(const std::string& hash, std::string_view password) {
    Slot slot{slots_};
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace boltwise::auth
