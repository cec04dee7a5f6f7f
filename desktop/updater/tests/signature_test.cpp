// Signatures made by the real minisign tool, checked by our own verifier.

#include "support.hpp"

#include <boltwise/updater/signature.hpp>
#include <gtest/gtest.h>

namespace boltwise::updater {
namespace {

using namespace test;

// Fixture with two independent minisign keys and an archive in one scratch folder. verify() always
// checks against the release key, so signing with other_key exercises the wrong-key path.
class Signatures : public ::testing::Test {
protected:
    ScratchFolder folder;
    MinisignKey release_key = make_key(folder.path(), "release");
    MinisignKey other_key = make_key(folder.path(), "other");
    fs::path archive = folder / "boltwise.tar.gz";

    void SetUp() override { write_file(archive, "the archive's bytes\n"); }

    // Parses the key from its settings form first. EXPECT_TRUE is used because gtest's ASSERT
    // macros only work in functions that return void.
    [[nodiscard]] Result<void> verify(const std::string& signature) const {
        const auto key = PublicKey::from_base64_file(release_key.public_base64);
        EXPECT_TRUE(key);
        return verify_signature(*key, signature, archive);
    }
};

TEST_F(Signatures, AcceptsBothAlgorithmsFromTheRightKey) {
    // Legacy makes sign() pass -l to the tool, while prehashed does not; both must verify.
    for (const auto algorithm : {Algorithm::prehashed, Algorithm::legacy}) {
        const auto verified = verify(sign(release_key, archive, algorithm));
        EXPECT_TRUE(verified) << verified.error().message;
    }
}

TEST_F(Signatures, RefusesAnotherKey) {
    // Only the start of the message is compared, which leaves room for detail after it.
    const auto refused = verify(sign(other_key, archive));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::invalid_signature);
    EXPECT_TRUE(refused.error().message.starts_with("the signature was made with another key"))
        << refused.error().message;
}

// The archive is rewritten after signing so that the signature no longer matches. It is then
// restored, so the next algorithm starts from the original bytes.
TEST_F(Signatures, RefusesAChangedArchive) {
    for (const auto algorithm : {Algorithm::prehashed, Algorithm::legacy}) {
        const std::string signature = sign(release_key, archive, algorithm);
        write_file(archive, "the archive's bytes, changed\n");
        const auto refused = verify(signature);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, "the signature does not match the archive");
        write_file(archive, "the archive's bytes\n");
    }
}

TEST_F(Signatures, RefusesMalformedSignatures) {
    const std::string good = sign(release_key, archive);
    std::string file = read_file(archive.string() + ".minisig");
    // Cuts the final line. rfind starts before the trailing newline, so it finds the newline that
    // ends the second-to-last line and keeps everything up to it.
    const std::string without_last_line = file.substr(0, file.rfind('\n', file.size() - 2) + 1);
    std::string changed_comment = file;
    // Overwrites 8 characters of the trusted comment without changing its length, so the file
    // still parses and the failure comes from the comment check.
    changed_comment.replace(changed_comment.find("boltwise test release"), 8, "tampered");

    // Failures fall under three messages: bad Base64, text that lacks minisign's structure, and a
    // trusted comment that does not match. Dropping 3 characters leaves a length that is not a
    // whole number of Base64 groups.
    const struct {
        const char* name;
        std::string signature;
        const char* message;
    } cases[] = {
        {"not Base64", "this is not base64!", "the signature is not valid Base64"},
        {"Base64 cut short", good.substr(0, good.size() - 3), "the signature is not valid Base64"},
        {"signature file cut short", to_base64(without_last_line),
         "the signature is not a minisign signature"},
        {"public key instead of a signature", release_key.public_base64,
         "the signature is not a minisign signature"},
        {"empty", "", "the signature is not a minisign signature"},
        {"trusted comment changed", to_base64(changed_comment),
         "the signature's trusted comment does not match"},
    };
    for (const auto& [name, signature, message] : cases) {
        const auto refused = verify(signature);
        ASSERT_FALSE(refused) << name;
        EXPECT_EQ(refused.error().kind, ErrorKind::invalid_signature) << name;
        EXPECT_EQ(refused.error().message, message) << name;
    }
}

// The setting must be Base64 of the whole public key file, comment line included. The bare key
// line, Base64 of other text and non-Base64 text are all refused as invalid_settings.
TEST(PublicKeySetting, ReadsTheMinisignFileAndRefusesOtherText) {
    ScratchFolder folder;
    const MinisignKey key = make_key(folder.path(), "release");
    EXPECT_TRUE(PublicKey::from_base64_file(key.public_base64));
    // The key line alone is not the settings' form.
    const std::string file = read_file(key.public_file);
    // Takes the second line of the file, the key line as the tool writes it.
    const std::string key_line = file.substr(file.find('\n') + 1, 56);
    for (const std::string& text : {key_line, std::string("bm90IGEga2V5"), std::string("%%%")}) {
        const auto refused = PublicKey::from_base64_file(text);
        ASSERT_FALSE(refused) << text;
        EXPECT_EQ(refused.error().kind, ErrorKind::invalid_settings);
    }
}

} // namespace
} // namespace boltwise::updater
