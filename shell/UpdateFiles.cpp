/*
 * Makes, names and clears the draws update's run folders. MakeUpdateFolder creates a uniquely
 * named folder under the given folder and writes the mark file into it. DownloadFileName builds a
 * game's path inside such a folder. RemoveStaleUpdateFiles deletes only folders that carry the
 * prefix and the mark and whose last write is older than the platform's stale age.
 */
#include "shell/UpdateFiles.h"

#include "platform/AtomicFile.h"
#include "platform/StaleTemporaryFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view RunFolderPrefix = "Update-";
constexpr char RunFolderPattern[] = "Update-XXXXXX";
// The file that marks a run's folder as the program's.
constexpr char RunFolderMark[] = ".korvantile-update";

// A real folder, never a link to one.
bool IsRunFolder(const fs::directory_entry &Entry)
{
    std::error_code error;
    // symlink_status keeps a link named like a run folder from counting, and an error reading the
    // entry or the mark gives false.
    return Entry.symlink_status(error).type() == fs::file_type::directory &&
           Entry.path().filename().string().starts_with(RunFolderPrefix) &&
           fs::is_regular_file(Entry.path() / RunFolderMark, error);
}

} // namespace

std::string MakeUpdateFolder(const std::string &Folder)
{
    std::string pattern = Folder + RunFolderPattern;
    // mkdtemp replaces the trailing XXXXXX of the buffer in place, so pattern then holds the
    // created folder's path; Folder must already end with '/'.
    if (!::mkdtemp(pattern.data()))
        return {};
    if (!platform::writeFileAtomically(fs::path(pattern) / RunFolderMark, {})) {
        std::error_code ignored;
        fs::remove_all(pattern, ignored);
        return {};
    }
    return pattern + '/';
}

std::string DownloadFileName(const std::string &RunFolder, uint8_t GameId)
{
    return RunFolder.empty() ? std::string() : RunFolder + std::to_string(GameId) + ".download";
}

void RemoveStaleUpdateFiles(const std::string &Folder)
{
    const fs::file_time_type staleBefore = fs::file_time_type::clock::now() - platform::StaleTemporaryFileAge;
    std::error_code error;
    for (fs::directory_iterator entry(Folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsRunFolder(*entry))
            continue;
        std::error_code fileError;
        const fs::file_time_type written = entry->last_write_time(fileError);
        if (!fileError && written < staleBefore)
            fs::remove_all(entry->path(), fileError);
    }
}
