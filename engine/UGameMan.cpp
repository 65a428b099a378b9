/*
 * Loads game definitions from the games folder into a list kept in Id order, together with each
 * game's draws manager. Each file that gives no game is recorded with its reason. LoadAll screens
 * each file's bytes first and then hands the file to LoadGame, which reads it again, checks the
 * game's rules, rejects repeated ids and opens the draws file. Accessors reach games by index, by
 * Id or through the global CurrentGameIndex. LoadGameSettings and SaveGameSettings keep stakes,
 * prizes and the line format in one registry section per game id.
 */
#include "engine/UGameMan.h"

#include "core/UGlobalFiles.h"
#include "core/UGlobalRegistry.h"
#include "engine/UGameFile.h"
#include "platform/ByteStream.h"

#include <stdexcept>

TGames Games;
int CurrentGameIndex = 0;

TGames::TGames()
{
    // Only Info.Id is compared, so Find can locate a game from a key that carries nothing else.
    // Ids are uint8_t, so the difference stays within -255..255; Id 3 against Id 7 gives -4.
    Compare = [](const TGameData *Key, const TGameData *Item, int) {
        return int(Key->Info.Id) - int(Item->Info.Id);
    };
}

TGames::TGames(std::filesystem::path GamesDir_, std::filesystem::path DrawsDir_)
    : TGames()
{
    GamesDir = std::move(GamesDir_);
    DrawsDir = std::move(DrawsDir_);
}

void TGames::LoadAll()
{
    Refused.clear();
    TStrArray names;
    ListFiles((GamesDir / "*.*").string(), names);
    for (const std::string &name : names) {
        const std::string fileName = (GamesDir / name).string();
        TDynByteArr bytes;
        std::optional<TRefusedGame> refused;
        // The header check comes before the checksum so that bytes[4] and the checksum area are
        // known to exist. Only files that pass all four checks reach LoadGame.
        if (!readFileBytes(fileName, bytes))
            refused = TRefusedGame(name, TGameRefusal::Unreadable);
        else if (bytes.size() < FileHeaderSize + CRCSize || bytes[4] != fkGame)
            refused = TRefusedGame(name, TGameRefusal::NotAGame);
        else if (!hasValidCRC(bytes))
            refused = TRefusedGame(name, TGameRefusal::BadChecksum);
        else if (!IsCurrentVersion(bytes))
            refused = TRefusedGame(name, TGameRefusal::OtherVersion);
        else
            refused = LoadGame(fileName);
        if (refused)
            Refused.push_back(std::move(*refused));
    }
    // CurrentGame returns nullptr for index 0 when no game loaded.
    CurrentGameIndex = 0;
}

std::optional<TRefusedGame> TGames::LoadGame(const std::filesystem::path &FileName)
{
    const std::string name = FileName.filename().string();
    TDynByteArr bytes;
    auto game = std::make_unique<TGameData>();
    TGameInfo &info = game->Info;
    if (!readFileBytes(FileName.string(), bytes))
        return TRefusedGame(name, TGameRefusal::Unreadable);
    if (!ReadGameFile(bytes, info))
        return TRefusedGame(name, TGameRefusal::Damaged);
    if (const TGameFault fault = FindGameFault(info); fault.Rule != TGameRule::None)
        return TRefusedGame(name, TGameRefusal::BrokenRule, fault);
    // The first file loaded keeps the id, and OtherFile names that file.
    if (const TGameData *loaded = GameById(info.Id))
        return TRefusedGame(name, TGameRefusal::RepeatedId, {}, loaded->FileName);
    BuildLevelCounts(info);
    // The rules keep the table's counts within 32 bits.
    if (info.HasSystems && !BuildHitsTable(info))
        return TRefusedGame(name, TGameRefusal::BrokenRule, {TGameRule::SystemBetsCount});
    const std::string drawsFile = info.ShortName + "Draws";
    // The manager gets the game's address while the unique_ptr still owns it. The address stays
    // the same after release hands the object to the list.
    game->DrawsMan = std::make_unique<TDrawsManager>(game.get(), -1);
    try {
        game->DrawsMan->LoadFromFile((DrawsDir / drawsFile).string());
    } catch (const std::exception &) {
        return TRefusedGame(name, TGameRefusal::NoDraws, {}, drawsFile);
    }
    game->FileName = name;
    // The game is released only after every check has passed, so each refused game is freed on
    // return.
    AddItem(game.release(), false);
    return std::nullopt;
}

TGameData *TGames::GetGame(int I) const
{
    return GetItem(I);
}

TGameInfo *TGames::GetGameInfo(int I) const
{
    return &GetItem(I)->Info;
}

TDrawsManager *TGames::GetDrawsManager(int I) const
{
    return GetItem(I)->DrawsMan.get();
}

void TGames::SetDefRange(int I, const TDrawsRange &R)
{
    GetItem(I)->DefRange = R;
}

void TGames::SetDrawsRange(int I, const TDrawsRange &R)
{
    GetItem(I)->DrawsRange = R;
}

TGameData *TGames::GameById(uint8_t Id) const
{
    const int index = GameIndexOfId(Id);
    return index < 0 ? nullptr : GetItem(index);
}

int TGames::GameIndexOfId(uint8_t Id) const
{
    // A key with only Id set is enough, because Compare reads nothing else.
    TGameData key;
    key.Info.Id = Id;
    int index;
    return Find(&key, index) ? index : -1;
}

void TGames::GameName(uint8_t Id, bool Short, std::string &S) const
{
    if (const TGameData *game = GameById(Id))
        S = Short ? game->Info.ShortName : game->Info.Name;
}

TGameData *TGames::CurrentGame() const
{
    // The global index may be out of range for the list, and then nullptr is returned.
    return CurrentGameIndex >= 0 && CurrentGameIndex < Count() ? GetItem(CurrentGameIndex) : nullptr;
}

TGameInfo *TGames::CurrentGameInfo() const
{
    TGameData *game = CurrentGame();
    return game ? &game->Info : nullptr;
}

TDrawsManager *TGames::CurrentDraws() const
{
    TGameData *game = CurrentGame();
    return game ? game->DrawsMan.get() : nullptr;
}

void TGames::GetCurrentDrawsRange(TDrawsRange &R) const
{
    // R keeps its value when there is no current game. It receives DefRange, not DrawsRange.
    if (const TGameData *game = CurrentGame())
        R = game->DefRange;
}

namespace {

std::string SettingsSection(uint8_t Id)
{
    // Id 5 gives "Settings\5".
    return "Settings\\" + std::to_string(Id);
}

// A stake stored as a float amount; the current value stays when the stored one is not an amount or lies
// outside what a game file may hold.
void ReadStake(const std::string &Name, Currency &Value)
{
    try {
        // The current value serves as the default, so an absent entry changes nothing.
        const Currency stored = Currency::fromDouble(ProgramReg.ReadFloat(Name, Value.toDouble()));
        if (StakeInRange(stored))
            Value = stored;
    } catch (const std::exception &) {
    }
}

} // namespace

void LoadGameSettings(TGameInfo &G)
{
    ProgramReg.SetSection(SettingsSection(G.Id));
    ReadStake("BasicStake", G.BasicStake);
    if (G.PrizeByStake) {
        ReadStake("WinStake", G.WinStake);
    } else if (ProgramReg.GetDataSize("Wins") == int32_t(G.MaxK) * G.MaxK * 8) {
        TDynByteArr wins(size_t(G.MaxK) * G.MaxK * 8);
        ProgramReg.ReadBinary("Wins", wins);
        platform::ByteReader in(wins);
        for (auto &row : G.Prizes)
            for (auto &prize : row) {
                int64_t count = 0;
                in.get(count);
                prize = Currency::fromCount(count);
            }
    }
    // A Line of any other size leaves G.Line unchanged.
    if (ProgramReg.GetDataSize("Line") == int32_t(TDrawsFormat::RecordSize)) {
        TDynByteArr line(TDrawsFormat::RecordSize);
        ProgramReg.ReadBinary("Line", line);
        platform::ByteReader in(line);
        ReadDrawsFormat(in, G.Line);
    }
}

void SaveGameSettings(const TGameInfo &G)
{
    ProgramReg.SetSection(SettingsSection(G.Id));
    ProgramReg.WriteFloat("BasicStake", G.BasicStake.toDouble());
    if (G.PrizeByStake) {
        ProgramReg.WriteFloat("WinStake", G.WinStake.toDouble());
    } else {
        // Prizes are written as 64-bit counts, row by row, in the order LoadGameSettings reads
        // them back.
        platform::ByteWriter wins;
        for (const auto &row : G.Prizes)
            for (const Currency prize : row)
                wins.put(prize.count());
        ProgramReg.WriteBinary("Wins", wins.bytes());
    }
    platform::ByteWriter line;
    WriteDrawsFormat(line, G.Line);
    ProgramReg.WriteBinary("Line", line.bytes());
}
