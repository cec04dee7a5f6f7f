/*
 * Tests pack together with ContentTable as its reader. Every packed path must be found and must
 * decompress to its bytes. Packing must give the same output for any input order. Inline hashes
 * stay with the page that holds them, while script files feed one global list. Duplicate or
 * malformed paths are refused with a specific error.
 */
#include "boltwise/content/pack.hpp"
#include "site.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace boltwise::content {
namespace {

// Each file has a distinct path ending in .js, with its index as content, so every file also adds
// a global script hash.
std::vector<SourceFile> numbered_files(std::size_t count) {
    std::vector<SourceFile> files;
    for (std::size_t i = 0; i < count; ++i) {
        files.push_back({"/assets/Page" + std::to_string(i) + "-x.js", std::to_string(i)});
    }
    return files;
}

TEST(Pack, EveryKeyIsFoundAndRoundTrips) {
    // Sizes run from the smallest tables to a large one, so lookups are tried at many seed and
    // slot counts.
    for (const std::size_t count : {1U, 2U, 163U, 1000U}) {
        const auto files = numbered_files(count);
        const PackedContent packed = testing::pack_or_fail(files);
        const ContentTable table{packed.view()};
        for (const SourceFile& file : files) {
            const auto entry = table.find(file.path);
            ASSERT_TRUE(entry) << count << " files, missing " << file.path;
            EXPECT_EQ(entry->path, file.path);
            EXPECT_EQ(ContentTable::decompress(*entry), file.bytes);
        }
        // A path that resembles the packed ones, and the empty key, must both miss.
        EXPECT_FALSE(table.find("/assets/Page-x.js"));
        EXPECT_FALSE(table.find(""));
        // Every numbered file is a script, so the global list grows one hash per file.
        EXPECT_EQ(table.global_script_hashes().size(), count);
    }
}

TEST(Pack, OutputDoesNotDependOnInputOrder) {
    auto files = testing::small_site();
    const PackedContent first = testing::pack_or_fail(files);
    // A fixed generator seed keeps the shuffled order the same on every run.
    std::ranges::shuffle(files, std::mt19937{7});
    const PackedContent second = testing::pack_or_fail(files);
    EXPECT_EQ(first.blob, second.blob);
    EXPECT_EQ(first.paths, second.paths);
    EXPECT_EQ(first.script_hashes, second.script_hashes);
    EXPECT_EQ(first.seeds, second.seeds);
}

// In small_site the entry page holds one inline script and /app.js is the only script file. The
// page's hash stays on the page, and the file's hash goes to the global list.
TEST(Pack, KeepsInlineHashesPerPageAndScriptHashesGlobally) {
    const PackedContent packed = testing::pack_or_fail(testing::small_site());
    const ContentTable table{packed.view()};

    const auto page = table.find("/index.html");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->inline_script_hashes.size(), 1U);
    EXPECT_EQ(page->inline_script_hashes[0], testing::kBootScriptHash);
    ASSERT_EQ(table.global_script_hashes().size(), 1U);
    EXPECT_EQ(table.global_script_hashes()[0], testing::kAppScriptHash);
    // Scripts inside non-HTML files are not inline scripts of a page.
    EXPECT_EQ(table.find("/app.js")->inline_script_hashes.size(), 0U);
}

// One input that pack must refuse, the error it must give, and a name for the test listing.
struct RefusedCase {
    std::string_view name;
    std::vector<SourceFile> files;
    ContentError error;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class PackRefuses : public ::testing::TestWithParam<RefusedCase> {};

// Refusal must come as an error value, with no partial table.
TEST_P(PackRefuses, BadPaths) {
    const auto packed = pack(GetParam().files);
    ASSERT_FALSE(packed);
    EXPECT_EQ(packed.error(), GetParam().error);
}

// A repeated path is refused even when another path comes between the copies; a path needs a
// leading slash and more than the slash itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackRefuses,
    ::testing::Values(RefusedCase{"Duplicate",
                                  {{"/a", "1"}, {"/b", "2"}, {"/a", "3"}},
                                  ContentError::duplicate_path},
                      RefusedCase{"NoLeadingSlash", {{"a.js", "1"}}, ContentError::invalid_path},
                      RefusedCase{"BareSlash", {{"/", "1"}}, ContentError::invalid_path}),
    [](const auto& info) { return std::string{info.param.name}; });

} // namespace
} // namespace boltwise::content
