/*
 * Delivers one Message through libcurl's SMTP upload. Each send creates its own curl handle,
 * composes the full message text and streams it to libcurl through read_upload, which reads from
 * an Upload cursor. The envelope has one sender, from the options, and one recipient, the
 * message's address. TLS is required, and the transfer is capped at 30 seconds. Any libcurl
 * failure is thrown as std::runtime_error carrying libcurl's error text.
 */
#include "mail/smtp_mailer.hpp"

#include "mail/message.hpp"

#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>

namespace boltwise::mail {
namespace {

// A read cursor over the composed message: `sent` counts the bytes already handed to libcurl and
// never passes text.size().
struct Upload {
    std::string text;
    std::size_t sent = 0;
};

// libcurl calls this repeatedly. Each call copies at most size*count bytes from the cursor and
// returns 0 once everything is sent, which ends the upload. For example, with a 100-byte text and
// a 64-byte buffer, it returns 64, then 36, then 0.
std::size_t read_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const auto n = std::min(size * count, upload->text.size() - upload->sent);
    std::memcpy(buffer, upload->text.data() + upload->sent, n);
    upload->sent += n;
    return n;
}

} // namespace

SmtpMailer::SmtpMailer(config::MailOptions options) : options_(std::move(options)) {
    // Not thread-safe, so done here, at start-up, before requests are served.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

void SmtpMailer::send(const Message& message) {
    // One handle per call, released by the unique_ptr on every path, including the throws below.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{curl_easy_init(),
                                                                   &curl_easy_cleanup};
    if (!curl) {
        throw std::runtime_error("libcurl could not start");
    }
    // `upload`, `from`, `to` and `recipients` are locals that stay alive through
    // curl_easy_perform, which reads the pointers given to setopt.
    Upload upload{compose(options_.from, message)};
    const auto from = "<" + address_of(options_.from) + ">";
    const auto to = "<" + message.to + ">";
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients{
        curl_slist_append(nullptr, to.c_str()), &curl_slist_free_all};

    curl_easy_setopt(curl.get(), CURLOPT_URL, options_.smtp_url.c_str());
    // CURLUSESSL_ALL makes the transfer fail rather than fall back to plain text when TLS cannot
    // be set up.
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // Authentication is sent only when a user name is configured; the password is ignored
    // otherwise.
    if (!options_.smtp_user.empty()) {
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, options_.smtp_user.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, options_.smtp_password.c_str());
    }
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &read_upload);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    // NOSIGNAL stops libcurl from using signals for its timeout, which matters in a multithreaded
    // server.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);

    if (const auto result = curl_easy_perform(curl.get()); result != CURLE_OK) {
        throw std::runtime_error(std::string{"SMTP delivery failed: "} +
                                 curl_easy_strerror(result));
    }
}

} // namespace boltwise::mail
