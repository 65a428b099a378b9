/*
 * Reading a system fills Lines, from a file's bytes or a copy of given strings, and parseLines
 * turns every line into a row through Parser, with K fixed by the first line that yields numbers.
 * An exception in either loader clears the system and gives false. SaveParams and LoadParams keep
 * K and the row count after the base block.
 */
#include "engine/USysUser.h"

#include "core/UGlobalFiles.h"
#include "core/UGlobalUtils.h"
#include "engine/UGameMan.h"

#include <exception>

TSysUser::TSysUser(const TGameData *Game) : TSystem(Game)
{
    Kind = skUser;
    SetParams(0, 0);
}

void TSysUser::SetParams(int NewK, int64_t NewCount)
{
    TSystem::SetParams(Game->Info.MaxNumber, NewK);
    Count = NewCount;
}

bool TSysUser::LoadFromTextFile(const std::string &FileName)
{
    try {
        TDynByteArr bytes;
        if (!readFileBytes(FileName, bytes))
            return false;
        TStrArray lines;
        std::string line;
        // CR, LF and CR LF each end a line, so "1 2\r\n\r\n3" gives "1 2", an empty line and "3".
        for (size_t i = 0; i < bytes.size(); ++i) {
            const char c = char(bytes[i]);
            if (c == '\r' || c == '\n') {
                // CR LF ends one line.
                if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
                lines.push_back(std::move(line));
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        // A last line with no line end is kept only when it is not empty.
        if (!line.empty())
            lines.push_back(std::move(line));
        Lines = std::move(lines);
        return parseLines();
    } catch (const std::exception &) {
        Clear();
        return false;
    }
}

bool TSysUser::LoadFromStrings(const TStrArray &Strings)
{
    try {
        Lines = Strings;
        return parseLines();
    } catch (const std::exception &) {
        Clear();
        return false;
    }
}

bool TSysUser::parseLines()
{
    FreeFilter();
    SetParams(0, 0);
    Parser.Init(Game->Info.MaxNumber, Game->Info.MaxSize);
    SkippedLines = 0;
    bool sized = false;
    for (const std::string &line : Lines) {
        if (!Parser.Parse(line, true, true) || Parser.Count < 1) {
            if (!IsBlank(line))
                ++SkippedLines;
            continue;
        }
        if (!sized) {
            // SetParams empties the store again, which loses nothing since no row has been
            // appended before this line.
            SetParams(Parser.Count, 0);
            sized = true;
        } else if (Parser.Count != K) {
            ++SkippedLines;
            continue;
        }
        AppendComb(Parser.Comb.data());
    }
    // Rows are appended unsorted; Count, the sort and the view are settled once all lines are in.
    Count = GetCount();
    SortCombs(true);
    RefreshView(true);
    return Count > 0;
}

void TSysUser::AppendComb(const uint8_t *C)
{
    Combs.Add(TCombRow{0, C, C}, true);
}

void TSysUser::SaveParams(platform::ByteWriter &Stream) const
{
    TSystem::SaveParams(Stream);
    Stream.put<uint8_t>(uint8_t(K));
    Stream.put<uint32_t>(uint32_t(GetCount()));
}

bool TSysUser::LoadParams(platform::ByteReader &Stream)
{
    uint8_t k = 0;
    uint32_t count = 0;
    if (!TSystem::LoadParams(Stream) || !Stream.get(k) || !Stream.get(count))
        return false;
    // N comes from the game, not the stream, and the store is emptied; Count is the number saved.
    SetParams(k, count);
    return true;
}

std::string TSysUser::GetName(bool Short) const
{
    return Short ? "Skrócony" : "System skrócony";
}

std::string TSysUser::GetDescription(bool Short) const
{
    // With K 6, N 49 and 10 rows the short form reads "Skrócony 6/49/10".
    return GetName(Short) + " " + std::to_string(K) + "/" + std::to_string(N) + "/" +
           std::to_string(GetCount());
}

void TSysUser::Clear()
{
    resetKey();
    TSystem::Clear();
}
