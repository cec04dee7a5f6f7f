/*
 * Builds the raw text of a plain-text UTF-8 message. Header values are checked for line breaks, a
 * non-ASCII subject is encoded as an RFC 2047 word, and the body's line endings become CRLF.
 */
#include "mail/message.hpp"

#include "auth/random.hpp"

#include <ctime>
#include <sodium.h>
#include <stdexcept>

namespace boltwise::mail {
namespace {

void require_single_line(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument("mail header value holds a line break");
    }
}

// RFC 2047 for subjects with accents.
std::string encode_header(const std::string& value) {
    bool ascii = true;
    for (const unsigned char c : value) {
        ascii = ascii && c < 0x80;
    }
    if (ascii) {
        return value;
    }
    // The encoded length counts a terminating NUL, which pop_back removes after encoding.
    std::string encoded(sodium_base64_encoded_len(value.size(), sodium_base64_VARIANT_ORIGINAL),
                        '\0');
    sodium_bin2base64(encoded.data(), encoded.size(),
                      reinterpret_cast<const unsigned char*>(value.data()), value.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    encoded.pop_back();
    return "=?UTF-8?B?" + encoded + "?=";
}

std::string rfc5322_date() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return text;
}

// Every CR is dropped and every LF becomes CRLF, so "a\r\nb" and "a\nb" both come out as "a\r\nb".
std::string with_crlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\r\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string address_of(const std::string& mailbox) {
    const auto open = mailbox.find('<');
    const auto close = mailbox.rfind('>');
    // "Name <x@y>" gives "x@y"; without a bracket pair the whole value is returned.
    if (open != std::string::npos && close != std::string::npos && close > open) {
        return mailbox.substr(open + 1, close - open - 1);
    }
    return mailbox;
}

std::string compose(const std::string& from, const Message& message) {
    require_single_line(from);
    require_single_line(message.to);
    require_single_line(message.subject);
    // The Message-ID uses the text after the first "@" of the sender's address; with no "@", find
    // gives npos, npos + 1 wraps to 0, and the whole address is used.
    const auto domain = address_of(from).substr(address_of(from).find('@') + 1);
    return "Date: " + rfc5322_date() + "\r\nFrom: " + from + "\r\nTo: " + message.to +
           "\r\nSubject: " + encode_header(message.subject) + "\r\nMessage-ID: <" +
           auth::new_uuid() + "@" + domain +
           ">\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n\r\n" +
           with_crlf(message.text);
}

} // namespace boltwise::mail
