/*
 * Delivers mail by composing each message and writing it as an .eml file into a folder created at
 * construction.
 */
#include "mail/outbox_mailer.hpp"

#include "auth/random.hpp"
#include "mail/message.hpp"
#include "time/clock.hpp"

#include <fstream>
#include <stdexcept>

namespace boltwise::mail {

OutboxMailer::OutboxMailer(std::filesystem::path folder, std::string from)
    : folder_(std::move(folder)), from_(std::move(from)) {
    std::filesystem::create_directories(folder_);
    // replace leaves exactly owner read, write and execute, removing any group or other access.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

void OutboxMailer::send(const Message& message) {
    const auto text = compose(from_, message);
    // Written under a temporary name and renamed: readers never see half a message.
    auto stamp = time::to_iso8601(time::now());
    // Colons are taken out of the time stamp so the file name has none; the uuid keeps names
    // distinct within one stamp.
    std::erase(stamp, ':');
    const auto name = stamp + "-" + auth::new_uuid();
    const auto partial = folder_ / (name + ".part");
    {
        std::ofstream out{partial, std::ios::binary};
        out << text;
        if (!out.flush()) {
            throw std::runtime_error("cannot write to the mail folder " + folder_.string());
        }
    }
    std::filesystem::rename(partial, folder_ / (name + ".eml"));
}

} // namespace boltwise::mail
