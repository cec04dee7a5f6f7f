#pragma once

#include "mail/mailer.hpp"

#include <filesystem>
#include <string>

namespace boltwise::mail {

// Writes each message as an .eml file in a folder (owner-only: messages carry codes).
class OutboxMailer : public Mailer {
public:
    OutboxMailer(std::filesystem::path folder, std::string from);
    void send(const Message& message) override;

private:
    std::filesystem::path folder_;
    std::string from_;
};

} // namespace boltwise::mail
