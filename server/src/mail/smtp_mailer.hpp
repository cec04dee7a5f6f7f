#pragma once

#include "config/options.hpp"
#include "mail/mailer.hpp"

namespace boltwise::mail {

// Sends through an SMTP server with libcurl (STARTTLS required for smtp://,
// implicit TLS for smtps://).
class SmtpMailer : public Mailer {
public:
    explicit SmtpMailer(config::MailOptions options);
    void send(const Message& message) override;

private:
    config::MailOptions options_;
};

} // namespace boltwise::mail
