/*
 * Writes a file so that it appears whole or not at all. open creates a new hidden temporary file
 * beside the target, write appends to it, and commit syncs and closes it, renames it over the
 * target and syncs the folder. Calls go open, write as often as needed, then commit. discard,
 * which open and the destructor also run, closes the descriptor and unlinks any temporary file not
 * yet renamed. A refused file can be renamed aside to the first unused damaged name.
 */
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kTempSuffix = ".korvantile-tmp";

// The counter is atomic, so writers on different threads take different numbers.
std::atomic<unsigned> g_tempCounter{0};

// ".<name>.<pid>-<counter>.korvantile-tmp": hidden, unique within the process and between processes.
std::filesystem::path temporaryNameFor(const std::filesystem::path &path)
{
    std::string name = ".";
    name += path.filename().string();
    name += '.';
    name += std::to_string(getpid());
    name += '-';
    name += std::to_string(g_tempCounter++);
    name += kTempSuffix;
    return path.parent_path() / name;
}

bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may store fewer bytes than asked, so the loop goes on from where it stopped; EINTR
        // retries, and any other error fails.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the write.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The first free name of the form file.damaged, file.damaged-2, ...
std::filesystem::path damagedFileName(const std::filesystem::path &file)
{
    std::error_code error;
    std::filesystem::path candidate = file.string() + ".damaged";
    // The search also stops when exists reports an error, answering the name it was testing.
    for (int n = 2; std::filesystem::exists(candidate, error) && !error; ++n)
        candidate = file.string() + ".damaged-" + std::to_string(n);
    return candidate;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : m_path(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::open()
{
    discard();
    if (m_path.filename().empty())
        return false;
    // O_EXCL refuses an existing name, so a clash takes the next counter value, up to 100 tries;
    // any error other than EEXIST stops at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = temporaryNameFor(m_path);
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        m_temp.clear();
    return m_fd >= 0;
}

bool AtomicFileWriter::write(std::span<const uint8_t> bytes)
{
    return m_fd >= 0 && writeAll(m_fd, bytes);
}

bool AtomicFileWriter::commit()
{
    if (m_fd < 0)
        return false;
    const bool written = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    // The descriptor is reset even when close fails, so discard does not close it a second time.
    m_fd = -1;
    if (!written || !closed || ::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        discard();
        return false;
    }
    // The rename has used up the temporary name, so the destructor's discard has nothing left to
    // unlink.
    m_temp.clear();
    syncFolder(m_path.parent_path());
    return true;
}

void AtomicFileWriter::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool writeFileAtomically(const std::filesystem::path &path, std::span<const uint8_t> bytes)
{
    AtomicFileWriter writer(path);
    return writer.open() && writer.write(bytes) && writer.commit();
}

bool isTemporaryFileName(std::string_view name)
{
    // At least one character must stand between the leading dot and the suffix.
    return name.size() > kTempSuffix.size() + 1 && name.front() == '.' && name.ends_with(kTempSuffix);
}

std::optional<std::filesystem::path> moveDamagedFileAside(const std::filesystem::path &file)
{
    const std::filesystem::path aside = damagedFileName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        return std::nullopt;
    return aside;
}

} // namespace platform
