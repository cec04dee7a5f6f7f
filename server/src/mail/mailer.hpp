#pragma once

#include <string>

namespace boltwise::mail {

struct Message {
    std::string to;
    std::string subject;
    std::string text;
};

// Sends e-mail. The default writes to an outbox folder, so that everything works
// offline; SMTP is used when a server is configured. Throws on failure.
class Mailer {
public:
    virtual ~Mailer() = default;
    virtual void send(const Message& message) = 0;
};

} // namespace boltwise::mail
