/*
 * Extracts a gzip-compressed tar archive entry by entry with libarchive, reading through one
 * handle and writing to disk through another. Each entry's name must stay inside the destination,
 * hard-link targets are checked the same way, and any other entry type than file, folder or
 * symbolic link is refused. Only then is the name rewritten to an absolute path under the
 * canonical destination. copy_data moves one entry's bytes. Refusals report invalid_archive, while
 * failures to write to disk report install_failed.
 */
#include "unpack.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <optional>

namespace boltwise::updater {
namespace {

// Lets unique_ptr free the libarchive handles on every early return.
struct ReaderDeleter {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
struct WriterDeleter {
    void operator()(archive* writer) const { archive_write_free(writer); }
};

// Read size handed to libarchive: 65536 bytes per block.
constexpr std::size_t block_size = 1 << 16;

auto refused(std::string message, std::string cause = {}) {
    return fail(ErrorKind::invalid_archive, std::move(message), std::move(cause));
}

// Falls back to a fixed text when libarchive gives no message.
std::string error_of(archive* handle) {
    const char* text = archive_error_string(handle);
    return text != nullptr ? text : "unknown archive error";
}

// Whether an entry name stays inside the folder it is unpacked into.
bool stays_inside(std::string_view name) {
    // An empty name, or one starting with '/', is refused outright.
    if (name.empty() || name.front() == '/') {
        return false;
    }
    const std::filesystem::path path(name);
    // Any '..' component is refused, even one that would stay inside, such as "a/../b".
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<std::string> entry_name(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    return name != nullptr ? std::optional<std::string>(name) : std::nullopt;
}

Result<void> copy_data(archive* reader, archive* writer) {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        // Returns ARCHIVE_EOF after the entry's last block; the offset tells the writer where each
        // block belongs in the file.
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) {
            return {};
        }
        // Unlike the header loop, even a warning while reading data fails here.
        if (status < ARCHIVE_OK) {
            return refused("cannot read the archive", error_of(reader));
        }
        if (archive_write_data_block(writer, block, size, offset) < ARCHIVE_OK) {
            return fail(ErrorKind::install_failed, "cannot write the new application folder",
                        error_of(writer));
        }
    }
}

} // namespace

Result<void> unpack_archive(const std::filesystem::path& archive,
                            const std::filesystem::path& into) {
    std::error_code error;
    // Symbolic links in the destination itself would trip the link check below.
    const auto destination = std::filesystem::canonical(into, error);
    if (error) {
        return fail(ErrorKind::install_failed, "cannot open the staging folder", error.message());
    }
    const std::unique_ptr<struct archive, ReaderDeleter> reader{archive_read_new()};
    const std::unique_ptr<struct archive, WriterDeleter> writer{archive_write_disk_new()};
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    // Restores modification times, and has the disk writer itself refuse to write through symbolic
    // links or '..' names, a second guard behind stays_inside.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    if (archive_read_open_filename(reader.get(), archive.c_str(), block_size) != ARCHIVE_OK) {
        return refused("cannot open the archive", error_of(reader.get()));
    }
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) {
            break;
        }
        // Header warnings are tolerated; only errors and worse stop the unpacking.
        if (status < ARCHIVE_WARN) {
            return refused("cannot read the archive", error_of(reader.get()));
        }
        const auto name = entry_name(entry);
        if (!name || !stays_inside(*name)) {
            return refused("the archive holds an entry outside its folder",
                           name.value_or("(unnamed)"));
        }
        if (const char* target = archive_entry_hardlink(entry); target != nullptr) {
            if (!stays_inside(target)) {
                return refused("the archive holds a link outside its folder", *name);
            }
            // The link target is made absolute under the destination, like the entry name below,
            // because the disk writer resolves relative names against the process's working
            // folder.
            archive_entry_copy_hardlink(entry, (destination / target).c_str());
        } else if (const auto type = archive_entry_filetype(entry);
                   type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK) {
            return refused("the archive holds an entry that is not a file, folder or link", *name);
        }
        // An entry "boltwise/lib/a.txt" is written to that path under the canonical staging
        // folder.
        archive_entry_copy_pathname(entry, (destination / *name).c_str());
        if (archive_write_header(writer.get(), entry) < ARCHIVE_OK) {
            return refused("cannot unpack an entry of the archive",
                           *name + ": " + error_of(writer.get()));
        }
        // Folders, links and empty files have no data blocks to copy.
        if (archive_entry_size(entry) > 0) {
            if (auto copied = copy_data(reader.get(), writer.get()); !copied) {
                return copied;
            }
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_OK) {
            return fail(ErrorKind::install_failed, "cannot write the new application folder",
                        *name + ": " + error_of(writer.get()));
        }
    }
    // Closing the writer completes work libarchive defers to the end, so its result is checked
    // too.
    if (archive_write_close(writer.get()) != ARCHIVE_OK) {
        return fail(ErrorKind::install_failed, "cannot write the new application folder",
                    error_of(writer.get()));
    }
    return {};
}

} // namespace boltwise::updater
