// Turns the web client's dist folder into the embedded content table: a Brotli blob pulled in by
// assembly, and the index that finds each file in it. Files are rewritten only when their content
// changes, so that an unchanged client costs no recompilation.

#include "boltwise/content/pack.hpp"
#include "generated_sources.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>

namespace fs = std::filesystem;
using boltwise::content::ContentError;
using boltwise::content::SourceFile;

namespace {

// Pairs what went wrong with the file or folder it concerns, for the one-line message main prints.
struct Failure {
    ContentError error;
    std::string subject;
};

// A missing or unreadable file leaves one of the two streams failed, and either counts as a read
// failure.
std::expected<std::string, Failure> read_file(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || !bytes) {
        return std::unexpected{Failure{ContentError::read_failed, file.string()}};
    }
    return std::move(bytes).str();
}

std::expected<std::vector<SourceFile>, Failure> read_dist(const fs::path& root) {
    std::vector<SourceFile> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it{root, error}, end; !error && it != end;
         it.increment(error)) {
        // Folders, and any entry whose type cannot be read, are skipped.
        if (!it->is_regular_file(error)) {
            continue;
        }
        auto bytes = read_file(it->path());
        if (!bytes) {
            return std::unexpected{bytes.error()};
        }
        // Keys are relative to the dist folder with forward slashes and one leading slash;
        // dist/assets/logo.svg becomes "/assets/logo.svg".
        files.push_back(
            {"/" + it->path().lexically_relative(root).generic_string(), std::move(*bytes)});
    }
    // An empty dist folder is refused, like an unreadable one.
    if (error || files.empty()) {
        return std::unexpected{Failure{ContentError::read_failed, root.string()}};
    }
    return files;
}

/// Writes `bytes` unless the file already holds exactly them.
std::expected<void, Failure> write_if_changed(const fs::path& file, std::string_view bytes) {
    // A file that cannot be read, such as one not yet written, is simply written.
    if (auto current = read_file(file); current && *current == bytes) {
        return {};
    }
    std::ofstream out{file, std::ios::binary | std::ios::trunc};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The check comes after close so that a failed flush also counts.
    if (!out) {
        return std::unexpected{Failure{ContentError::write_failed, file.string()}};
    }
    return {};
}

std::expected<void, Failure> embed(const fs::path& dist, const fs::path& out) {
    const auto files = read_dist(dist);
    if (!files) {
        return std::unexpected{files.error()};
    }
    // Bad paths, such as duplicates, are reported against the dist folder as a whole.
    const auto packed = boltwise::content::pack(*files);
    if (!packed) {
        return std::unexpected{Failure{packed.error(), dist.string()}};
    }
    std::error_code error;
    // The error is not checked here; a folder that could not be made shows up as a write failure
    // on the first file.
    fs::create_directories(out, error);
    // The assembly names the blob by this path, so it is made absolute to work from any directory.
    const fs::path blob_file = fs::absolute(out / "content.br");
    const auto& blob = packed->blob;
    if (auto written =
            write_if_changed(blob_file, {reinterpret_cast<const char*>(blob.data()), blob.size()});
        !written) {
        return written;
    }
    if (auto written =
            write_if_changed(out / "content_blob.S", boltwise::embed::blob_assembly(blob_file));
        !written) {
        return written;
    }
    return write_if_changed(out / "content_index.cpp", boltwise::embed::index_source(*packed));
}

} // namespace

// Exits with 2 on bad usage, 1 with a message when embedding fails, and 0 on success.
int main(int argc, char** argv) {
    const std::span args{argv, static_cast<std::size_t>(argc)};
    if (args.size() != 3) {
        std::cerr << "usage: boltwise-embed <dist-folder> <output-folder>\n";
        return 2;
    }
    const auto result = embed(args[1], args[2]);
    if (!result) {
        std::cerr << "boltwise-embed: " << describe(result.error().error) << ": "
                  << result.error().subject << '\n';
        return 1;
    }
    return 0;
}
