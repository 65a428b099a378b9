#pragma once
// The list of the games the program knows, each with its definition, draw history and draws ranges,
// loaded once from the games folder; and each game's stake and prize settings in the registry.

#include "core/UGeneralList.h"
#include "engine/UDrawsDB.h"
#include "engine/UDrawsRange.h"
#include "engine/UGame.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TGameData {
    std::string FileName; // the bare name of its file in the games folder
    TGameInfo Info;
    std::unique_ptr<TDrawsManager> DrawsMan;
    TDrawsRange DefRange;
    TDrawsRange DrawsRange;
};

// Why a file of the games folder gave no game.
enum class TGameRefusal : uint8_t {
    Unreadable,   // the file cannot be read
    NotAGame,     // no game file's header: too short for a header and a checksum, or of another kind
    BadChecksum,  // its checksum does not match what it holds
    OtherVersion, // a game file of another version
    Damaged,      // the definition ends early
    BrokenRule,   // the definition breaks a rule of games
    RepeatedId,   // a game of its id was loaded from another file
    NoDraws,      // the game's draws file cannot be opened
};

struct TRefusedGame {
    TRefusedGame(std::string AFileName, TGameRefusal AReason, TGameFault AFault = {}, std::string AOtherFile = {})
        : FileName(std::move(AFileName)), Reason(AReason), Fault(AFault), OtherFile(std::move(AOtherFile))
    {
    }
    std::string FileName; // the bare name in the games folder
    TGameRefusal Reason;
    TGameFault Fault; // with BrokenRule
    // With NoDraws: the bare name of the draws file in the draws folder; with RepeatedId: the bare name
    // of the file the game was loaded from.
    std::string OtherFile;
};

// Owns its games, sorted by Id.
class TGames : public TGeneralList<TGameData> {
public:
    TGames();
    TGames(std::filesystem::path GamesDir, std::filesystem::path DrawsDir);

    // Loads every game file of GamesDir that passes the checksum, version and kind checks; Refused then
    // holds every file of the folder that gave no game, in name order.
    void LoadAll();
    // Nothing when the game is loaded; otherwise why it is skipped: unreadable or inconsistent
    // definition, an id already loaded, or a draws file that cannot be opened.
    std::optional<TRefusedGame> LoadGame(const std::filesystem::path &FileName);

    TGameData *GetGame(int I) const;
    TGameInfo *GetGameInfo(int I) const;
    TDrawsManager *GetDrawsManager(int I) const;
    void SetDefRange(int I, const TDrawsRange &R);
    void SetDrawsRange(int I, const TDrawsRange &R);
    TGameData *GameById(uint8_t Id) const;
    int GameIndexOfId(uint8_t Id) const;
    // The short or the long name; S unchanged when the game is absent.
    void GameName(uint8_t Id, bool Short, std::string &S) const;

    TGameData *CurrentGame() const;
    TGameInfo *CurrentGameInfo() const;
    TDrawsManager *CurrentDraws() const;
    void GetCurrentDrawsRange(TDrawsRange &R) const;

    std::filesystem::path GamesDir;
    std::filesystem::path DrawsDir;
    std::vector<TRefusedGame> Refused;
};

extern TGames Games;
extern int CurrentGameIndex;

// Stake, prizes and draws format of a game under the registry key "Settings\<id>".
void LoadGameSettings(TGameInfo &G);
void SaveGameSettings(const TGameInfo &G);
