#pragma once

#include "mail/mailer.hpp"

#include <string>

namespace boltwise::mail {

// The message as RFC 5322 text (UTF-8 body). Throws std::invalid_argument when an
// address or the subject holds a line break, which would forge headers.
std::string compose(const std::string& from, const Message& message);

// The bare address of "Name <address>" or "address".
std::string address_of(const std::string& mailbox);

} // namespace boltwise::mail
