/*
 * Loads the token signing secret from a file, creating it with a random 64-character Base64url
 * value when it is absent. Both the creating path and the existing-file path return what
 * read_secret reads back.
 */
#include "auth/secret_store.hpp"

#include "auth/random.hpp"

#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace boltwise::auth {
namespace {

std::string read_secret(const std::filesystem::path& file) {
    std::ifstream in{file};
    std::string secret;
    std::getline(in, secret);
    // getline drops the newline. Fewer than 32 characters, which includes an empty or unreadable
    // file, is refused.
    if (secret.size() < 32) {
        throw std::runtime_error("token secret file " + file.string() +
                                 " is unreadable or too short");
    }
    return secret;
}

} // namespace

std::string load_or_create_secret(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // O_EXCL: when two servers start at once, only one writes and both read the same secret.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != EEXIST) {
            throw std::system_error(errno, std::generic_category(),
                                    "cannot create " + file.string());
        }
        return read_secret(file);
    }
    const std::string secret = random_token(48) + "\n";
    const bool written =
        ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    ::close(fd);
    if (!written) {
        // The partial file is removed so that the next start creates it afresh instead of
        // rejecting it.
        std::filesystem::remove(file);
        throw std::runtime_error("cannot write " + file.string());
    }
    return read_secret(file);
}

} // namespace boltwise::auth
