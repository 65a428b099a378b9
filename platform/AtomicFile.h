#pragma once
// Writing a whole file so that a crash leaves either the old content or the new one, never a mix.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// Writes bytes to a temporary file in the same folder, flushes it to the disk and renames it over path.
// Answers false (and leaves any old file as it was) when the folder cannot be written.
bool writeFileAtomically(const std::filesystem::path &path, std::span<const uint8_t> bytes);

// A file written as its parts come: into a temporary file in its folder, renamed over path by commit().
// A writer that goes uncommitted (or whose commit fails) removes its temporary file and leaves any old
// file under path as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // Creates the temporary file; false when the folder cannot be written.
    bool open();
    // Appends bytes; false when they could not be written (or the file is not open).
    bool write(std::span<const uint8_t> bytes);
    // Flushes the file to the disk and renames it over path; false (the temporary file removed) when
    // that fails.
    bool commit();

private:
    void discard();

    std::filesystem::path m_path;
    std::filesystem::path m_temp;
    int m_fd = -1;
};

// True for the names of writeFileAtomically's temporary files, which folder listings leave out.
bool isTemporaryFileName(std::string_view name);

// Renames a file that was refused when read to the first free name of file.damaged, file.damaged-2, ...,
// so that writing a new file never destroys it. Answers the new name, or nothing when it could not be moved.
std::optional<std::filesystem::path> moveDamagedFileAside(const std::filesystem::path &file);

} // namespace platform
