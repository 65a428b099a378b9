/*
 * Sets up the program's global state at start and holds the data folder paths and the window
 * counter. InitGlobals runs in a fixed order. First come the registry objects, then the folder
 * names under the program directory. Stale temporary files are removed next, which needs those
 * names. Then the tables up to TablesTop and the filter kinds are built. The games follow with
 * their ranges and settings, and the window counter is reset last. DoneGlobals only clears the
 * games.
 */
#include "shell/FGlobalStartup.h"

#include "core/ProgramParams.h"
#include "core/UComb.h"
#include "core/UGlobalRegistry.h"
#include "engine/FilterKinds.h"
#include "engine/UDrawsRange.h"
#include "engine/UFilters.h"
#include "engine/UGameMan.h"
#include "platform/ProgramDir.h"
#include "platform/RegistryStore.h"
#include "platform/StaleTemporaryFiles.h"
#include "shell/UpdateFiles.h"

#include <vector>

std::string DataDir;
std::string FiltersDir;
std::string DrawsDir;
std::string SitesDir;
std::string GamesDir;
std::string BlancDir;
std::string HistoryDir;
std::string OtherDir;
std::string TempDir;

int WindowCounter = 1;

namespace {

constexpr uint8_t TablesTop = 100;

void NameDataFolders()
{
    const std::string root = platform::programDir();
    DataDir = root + "Data/";
    FiltersDir = root + "Filters/";
    DrawsDir = root + "Draws/";
    SitesDir = root + "Sites/";
    GamesDir = root + "Games/";
    BlancDir = root + "Blanc/";
    HistoryDir = root + "History/";
    OtherDir = root + "Other/";
    TempDir = root + "Temp/";
}

// Temporary files of writers that died, in the data folders and beside the settings, and what updates
// that died left in the temporary folder.
void RemoveStaleTemporaryFiles()
{
    // TempDir is swept here too; update leftovers in it are handled next by
    // RemoveStaleUpdateFiles.
    for (const std::string *folder :
         {&DataDir, &FiltersDir, &DrawsDir, &SitesDir, &GamesDir, &BlancDir, &HistoryDir, &OtherDir, &TempDir})
        platform::removeStaleTemporaryFiles(*folder);
    // The settings file's own folder, where its temporary files are written beside it.
    platform::removeStaleTemporaryFiles(platform::RegistryStore::instance().file().parent_path());
    RemoveStaleUpdateFiles(TempDir);
}

void LoadGames()
{
    // Cleared first, so a repeated call starts from no games; both folders are set before LoadAll
    // runs.
    Games.Clear();
    Games.GamesDir = GamesDir;
    Games.DrawsDir = DrawsDir;
    Games.LoadAll();
    std::vector<uint8_t> ids;
    for (int i = 0; i < Games.Count(); ++i) {
        TGameData &game = *Games.GetGame(i);
        ids.push_back(game.Info.Id);
        // One range object serves both loads: the default range key first, then the current draws
        // range key. Each result is handed to Games before the next load.
        TDrawsRange range;
        LoadDrawsRange(game, DefRangeKey, range);
        Games.SetDefRange(i, range);
        LoadDrawsRange(game, DrawsRangeKey, range);
        Games.SetDrawsRange(i, range);
        LoadGameSettings(game.Info);
    }
    // The filter editor once kept its last values for every game alike.
    TakeOverSharedLastParams(ids);
}

} // namespace

void InitGlobals()
{
    ProgramReg = TMyReg("", RegistryProduct, "");
    RegStream.Clear();
    NameDataFolders();
    RemoveStaleTemporaryFiles();
    Limits = TLimits{};
    MakeNewton(Newton, TablesTop);
    MakeNewtonExt(NewtonExt, TablesTop);
    MakeEvenTable(EvenTable, TablesTop);
    MakePrimeTable(PrimeTable, TablesTop);
    RegisterFilterKinds();
    LoadGames();
    // Reset so the first window after a start is numbered 1.
    WindowCounter = 1;
}

void DoneGlobals()
{
    Games.Clear();
}

int NextWindowNumber()
{
    // Hands out the current number and moves on: 1, 2, 3 and so on, with no reuse until
    // InitGlobals runs again.
    return WindowCounter++;
}
