// Times answering requests from the embedded table against reading the same uncompressed files
// from disk (warm page cache), and prints min and median of each with their ratio. The files on
// disk are those of the dist folder the table was packed from.
//
//   boltwise_content_bench [iterations]

#include "boltwise/content/embedded.hpp"
#include "boltwise/content/response.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Microsecond figures for one measured operation: the fastest sample and the median sample.
struct Timing {
    double min_us;
    double median_us;
};

// Times each call of `run` on its own and keeps every sample. The returned sizes are summed into
// `sink` and checked, so each result is used. Needs `iterations` of at least 1, because `front()`
// on an empty sample list has nothing to read; main clamps the count to 1.
Timing measure(int iterations, const std::function<std::size_t()>& run) {
    std::vector<double> samples;
    std::size_t sink = 0;
    for (int i = 0; i < iterations; ++i) {
        const auto start = Clock::now();
        sink += run();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (sink == 0) {
        std::puts("(empty answers)");
    }
    std::ranges::sort(samples);
    // After sorting, the median is the upper middle sample for an even count: with 200 samples it
    // is index 100.
    return {samples.front(), samples[samples.size() / 2]};
}

// Sizes the string from the file's length first, then reads exactly that many bytes in binary
// mode, so no line-ending translation alters them.
std::string read_from_disk(const fs::path& file) {
    std::string bytes(fs::file_size(file), '\0');
    std::ifstream in{file, std::ios::binary};
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Walks `dist` recursively. The strict `>` keeps the first file found among scripts of equal size.
// The result is an empty path when `dist` holds no ".js" file.
fs::path largest_script(const fs::path& dist) {
    fs::path largest;
    std::uintmax_t largest_size = 0;
    for (const auto& file : fs::recursive_directory_iterator{dist}) {
        if (file.is_regular_file() && file.path().extension() == ".js" &&
            file.file_size() > largest_size) {
            largest = file.path();
            largest_size = file.file_size();
        }
    }
    return largest;
}

void compare(const fs::path& dist, const fs::path& file, int iterations) {
    // Builds the table key from the file's place under `dist`, for example dist/assets/app.js
    // becomes "/assets/app.js".
    const std::string request = "/" + file.lexically_relative(dist).generic_string();
    const auto& table = boltwise::content::embedded_table();
    // Both sides must hold the same bytes before timing, otherwise the ratio would compare
    // different content.
    if (boltwise::content::answer_request(table, request).body != read_from_disk(file)) {
        std::fprintf(stderr, "%s: the embedded table differs from the dist folder; rebuild first\n",
                     request.c_str());
        std::exit(1);
    }
    const Timing embedded = measure(
        iterations, [&] { return boltwise::content::answer_request(table, request).body.size(); });
    const Timing disk = measure(iterations, [&] { return read_from_disk(file).size(); });
    // A ratio above 1 means the embedded answer is slower than the disk read.
    std::printf("%-40s %10ju B  embedded min %9.1f us  med %9.1f us | disk min %8.1f us  med "
                "%8.1f us | ratio (med) %5.1fx\n",
                request.c_str(), static_cast<std::uintmax_t>(fs::file_size(file)), embedded.min_us,
                embedded.median_us, disk.min_us, disk.median_us,
                embedded.median_us / disk.median_us);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path dist = BOLTWISE_WEBAPP_DIST;
    // A non-numeric or negative argument gives 0 or less from atoi, which is raised to 1. Without
    // an argument the count is 200.
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    compare(dist, dist / "index.html", iterations);
    compare(dist, largest_script(dist), iterations);
    return 0;
}
