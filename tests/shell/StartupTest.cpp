/*
 * Checks program start-up and its file handling. RunProgram with no loadable games shows one
 * notice and ends with 0 without ever showing the main window. InitGlobals names the program
 * folders, loads games, draw ranges and settings, and moves filter values kept for every game into
 * each game's own section. It also clears stale temporary files and the folders of updates that
 * died. TfrmMain names the refused game files in one notice once it shows. The helpers replace the
 * message box with hooks that record each notice and answer OK, and each InitGlobals is paired
 * with DoneGlobals.
 */
#include "core/ProgramParams.h"
#include "core/UCRC.h"
#include "core/UGlobalFiles.h"
#include "core/UGlobalRegistry.h"
#include "engine/UGameFile.h"
#include "engine/UGameMan.h"
#include "platform/ProgramDir.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalStartup.h"
#include "shell/FMain.h"
#include "shell/ProgramStart.h"
#include "shell/UpdateFiles.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ProcessUntil.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Only a visible TfrmMain counts, so a frame that was built but never shown reads as not shown.
bool MainWindowShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmMain *>(widget) && widget->isVisible())
            return true;
    return false;
}

// Runs the program expecting the no-games message; answers whether the main window was visible while
// the message was up.
bool RunExpectingNoGames()
{
    // Starts true so that if the message never appears, callers that expect false fail.
    bool shownDuringMessage = true;
    // The hook stands in for the real box and records the main window's visibility at the moment
    // the message is up, then answers OK.
    platform::setMessageBoxHook([&](const QString &text, const QString &caption, int flags) {
        shownDuringMessage = MainWindowShown();
        EXPECT_EQ(text, QStringLiteral("Praca z programem jest niemożliwa.\nBrak zdefiniowanych gier."));
        EXPECT_EQ(caption, QStringLiteral("Korvantile"));
        EXPECT_EQ(flags, 48);
        return int(platform::IDOK);
    });
    // Ending for lack of games is still exit code 0.
    EXPECT_EQ(RunProgram(), 0);
    return shownDuringMessage;
}

} // namespace

class StartupTest : public ShellTest {};

TEST_F(StartupTest, WithoutGamesTheProgramOnlyTellsSoAndEnds)
{
    std::filesystem::remove_all(folder->path() / "Games");
    EXPECT_FALSE(RunExpectingNoGames());
    EXPECT_FALSE(MainWindowShown());
    // Nothing is saved, because only a window that was shown stores its selections on closing.
    EXPECT_FALSE(store().value("Settings", "LastGame")) << "a window never shown saves no selections";
    EXPECT_FALSE(store().value("Settings", "Params"));
}

TEST_F(StartupTest, GameFilesThatFailTheirChecksumCountAsNoGames)
{
    for (const auto &entry : std::filesystem::directory_iterator(folder->path() / "Games")) {
        std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
        // Byte offset 7 is overwritten in every game file, so no stored checksum matches any more
        // and the loader keeps no game.
        file.seekp(7);
        file.put(char(99)); // MaxNumber, under the checksum
    }
    EXPECT_FALSE(RunExpectingNoGames());
}

TEST_F(StartupTest, InitGlobalsNamesTheFoldersLoadsGamesRangesAndSettings)
{
    // This state is set before InitGlobals to show what start-up reads back (the stored range and
    // stake) and what it resets (Limits.MaxComb and WindowCounter).
    TDrawsRange stored;
    DefaultDrawsRange(stored);
    stored.Mode = drLast;
    stored.PeriodCount = 77;
    SaveDrawsRange(1, stored, DefRangeKey);
    ProgramReg.SetSection("Settings\\1");
    // 3.5 is read back as Currency::fromCount(35000), so one unit is a count of 10000.
    ProgramReg.WriteFloat("BasicStake", 3.5);
    Limits.MaxComb = 5;
    WindowCounter = 40;

    InitGlobals();

    const std::string root = platform::programDir();
    EXPECT_EQ(DataDir, root + "Data/");
    EXPECT_EQ(FiltersDir, root + "Filters/");
    EXPECT_EQ(DrawsDir, root + "Draws/");
    EXPECT_EQ(SitesDir, root + "Sites/");
    EXPECT_EQ(GamesDir, root + "Games/");
    EXPECT_EQ(BlancDir, root + "Blanc/");
    EXPECT_EQ(HistoryDir, root + "History/");
    EXPECT_EQ(OtherDir, root + "Other/");
    EXPECT_EQ(TempDir, root + "Temp/");
    // The folder names are only strings built on programDir.
    EXPECT_FALSE(std::filesystem::exists(DataDir)) << "start-up names the folders without creating them";
    EXPECT_EQ(Limits.MaxComb, 10000);
    EXPECT_EQ(Limits.MaxCombOutput, 65000);

    ASSERT_EQ(Games.Count(), 3);
    EXPECT_EQ(CurrentGameIndex, 0);
    TGameData *lotto = Games.GameById(1);
    ASSERT_NE(lotto, nullptr);
    EXPECT_EQ(lotto->DefRange.Mode, drLast);
    EXPECT_EQ(lotto->DefRange.PeriodCount, 77u);
    // SaveDrawsRange wrote only under DefRangeKey, so the editor's range keeps its default drAll.
    EXPECT_EQ(lotto->DrawsRange.Mode, drAll) << "the editor's range has its own key";
    EXPECT_EQ(lotto->Info.BasicStake, Currency::fromCount(35000));

    // InitGlobals reset the counter from 40; it holds the next number to hand out, so after
    // handing out 1 and 2 it reads 3.
    EXPECT_EQ(NextWindowNumber(), 1);
    EXPECT_EQ(NextWindowNumber(), 2);
    EXPECT_EQ(WindowCounter, 3);
    DoneGlobals();
    // DoneGlobals empties the game list.
    EXPECT_EQ(Games.Count(), 0);
}

TEST_F(StartupTest, TheFilterEditorsValuesKeptForEveryGameAreTakenOverByEachGameOnce)
{
    // The editor's last values as kept for every game alike: one value per kind under "Filters" itself,
    // beside the draws-range keys that stay there.
    const platform::Bytes succ{1, 0, 2, 0, 0, 0, 1}, sum{0, 1, 11, 0, 0, 0, 33, 0, 0, 0}, own{1, 3, 20, 0, 0, 0};
    store().setValue("Filters", "1", succ);
    store().setValue("Filters", "5", sum);
    store().setValue("Filters\\FltDateDef\\1", "Params", platform::Bytes{2, 0, 1});
    store().setValue("Filters\\2", "5", own); // one game's own, written since

    // A start without a game leaves them for one that has games.
    const auto games = folder->path() / "Games";
    // With the games folder moved away the start has no games, so the shared values must stay
    // where they are for a later start.
    std::filesystem::rename(games, folder->path() / "Aside");
    InitGlobals();
    EXPECT_EQ(store().value("Filters", "5"), platform::RegValue(sum));
    std::filesystem::rename(folder->path() / "Aside", games);

    InitGlobals();
    ASSERT_EQ(Games.Count(), 3);
    // Each game's section gets a copy of every shared kind it lacks. Game 2's own "5" wins over
    // the shared one, and no kind that was never stored ("2") is created.
    for (int i = 0; i < Games.Count(); ++i) {
        const std::string section = "Filters\\" + std::to_string(Games.GetGame(i)->Info.Id);
        SCOPED_TRACE(section);
        EXPECT_EQ(store().value(section, "1"), platform::RegValue(succ));
        EXPECT_EQ(store().value(section, "5"), platform::RegValue(Games.GetGame(i)->Info.Id == 2 ? own : sum));
        EXPECT_FALSE(store().value(section, "2"));
    }
    // The shared copies go once they are taken over, but the FltDateDef subsection beside them is
    // left untouched.
    EXPECT_FALSE(store().value("Filters", "1"));
    EXPECT_FALSE(store().value("Filters", "5"));
    EXPECT_EQ(store().value("Filters\\FltDateDef\\1", "Params"), platform::RegValue(platform::Bytes{2, 0, 1}));

    // The next start finds nothing to take over and writes nothing.
    const auto readAll = [&] {
        std::ifstream in(store().file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = readAll();
    InitGlobals();
    EXPECT_EQ(readAll(), before);
    DoneGlobals();
}

TEST_F(StartupTest, AnUnreadableSettingsFileIsKeptAsideAndTheUserToldOnce)
{
    const std::filesystem::path file = store().file();
    // The hex value holds a non-hex digit, so the file cannot be parsed.
    std::ofstream(file, std::ios::binary) << "KORVANTILE REGISTRY 1\n[Settings]\n\"Params\"=hex:0g\n;end\n";
    store().reopen(file);
    std::filesystem::remove_all(folder->path() / "Games");
    // Two answers are queued: one for the damaged-settings notice and one for the no-games notice.
    script.answerBox(platform::IDOK);
    script.answerBox(platform::IDOK);
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Plik ustawień jest uszkodzony. Zapisano go jako:\n") +
                                          QString::fromStdString(file.string()) +
                                          QStringLiteral(".damaged\nProgram użyje ustawień domyślnych."));
    EXPECT_EQ(script.boxes()[0].Caption, QStringLiteral("Korvantile"));
    EXPECT_EQ(script.boxes()[0].Flags, 48);
    EXPECT_EQ(script.boxes()[1].Text, QStringLiteral("Praca z programem jest niemożliwa.\nBrak zdefiniowanych gier."));
    // The unreadable file is renamed with a ".damaged" suffix rather than deleted.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));

    // The second start finds no damaged file any more, so only the no-games notice repeats.
    script.answerBox(platform::IDOK);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(script.boxes().size(), 3u) << "only the missing games are told again";
}

namespace {

// A file of a few bytes written Age ago, its folders made where missing.
void Plant(const std::filesystem::path &File, std::chrono::minutes Age)
{
    // Parent folders are created first so the nested Sub path can be planted.
    std::filesystem::create_directories(File.parent_path());
    std::ofstream(File) << "part";
    std::filesystem::last_write_time(File, std::filesystem::file_time_type::clock::now() - Age);
}

} // namespace

TEST_F(StartupTest, TemporaryFilesOfDeadWritersAreRemoved)
{
    namespace fs = std::filesystem;
    const fs::path data = folder->path() / "Data";
    const fs::path settings = store().file().parent_path();
    using std::chrono::minutes;
    // The cases span both folders cleaned: files 11 minutes or older go, files 9 minutes or
    // younger stay, a plain data file stays, and a file in a subfolder stays because subfolders
    // are not searched.
    Plant(data / ".L1.dat.4242-0.korvantile-tmp", minutes(60));
    Plant(data / ".L2.dat.4242-1.korvantile-tmp", minutes(11));
    Plant(settings / ".registry.reg.4242-2.korvantile-tmp", minutes(60 * 24));
    Plant(data / ".L3.dat.4243-0.korvantile-tmp", minutes(9)); // another copy may still be writing
    Plant(settings / ".registry.reg.4243-1.korvantile-tmp", minutes(0));
    Plant(data / "L1.dat", minutes(60));
    Plant(data / "Sub" / ".L1.dat.4242-3.korvantile-tmp", minutes(60));

    InitGlobals();

    EXPECT_FALSE(fs::exists(data / ".L1.dat.4242-0.korvantile-tmp"));
    EXPECT_FALSE(fs::exists(data / ".L2.dat.4242-1.korvantile-tmp"));
    EXPECT_FALSE(fs::exists(settings / ".registry.reg.4242-2.korvantile-tmp"));
    EXPECT_TRUE(fs::exists(data / ".L3.dat.4243-0.korvantile-tmp"));
    EXPECT_TRUE(fs::exists(settings / ".registry.reg.4243-1.korvantile-tmp"));
    EXPECT_TRUE(fs::exists(data / "L1.dat"));
    EXPECT_TRUE(fs::exists(data / "Sub" / ".L1.dat.4242-3.korvantile-tmp")) << "only the folders themselves";
    DoneGlobals();
}

// What an update that died left in the temporary folder: the run folder it made, not the user's files
// and folders of any name, however old, not a link to a marked folder, and not what a copy still running
// is downloading.
TEST_F(StartupTest, LeftoversOfUpdatesThatDiedAreRemoved)
{
    namespace fs = std::filesystem;
    const fs::path temp = folder->path() / "Temp";
    fs::create_directories(temp);
    using std::chrono::minutes;
    // Folders are aged after their contents are planted, because adding an entry to a folder
    // refreshes its modification time.
    const auto age = [](const fs::path &Path) {
        fs::last_write_time(Path, fs::file_time_type::clock::now() - minutes(60));
    };
    // MakeUpdateFolder returns a path inside the run folder, so parent_path is the run folder
    // itself, which holds the ".korvantile-update" marker listed below.
    const fs::path died = fs::path(MakeUpdateFolder(temp.string() + "/")).parent_path();
    Plant(died / "1.download", minutes(60));
    Plant(died / "1" / "lotto.txt", minutes(60));
    age(died / "1");
    age(died);
    const fs::path running = fs::path(MakeUpdateFolder(temp.string() + "/")).parent_path();
    Plant(running / "3.download", minutes(0));
    Plant(temp / "Update-Photos" / "holiday.jpg", minutes(60));
    Plant(temp / "Update-Backup" / "notes.txt", minutes(60));
    Plant(temp / "Update-a1B2c3" / "1" / "lotto.txt", minutes(60));
    for (const char *name : {"Update-Photos", "Update-Backup", "Update-a1B2c3/1", "Update-a1B2c3"})
        age(temp / name);
    // A marked, old update folder is made outside Temp and reached only through a link. The link
    // stays and the marker in its target stays, so links are not followed.
    const fs::path linked = fs::path(MakeUpdateFolder(folder->path().string() + "/")).parent_path();
    age(linked);
    fs::create_directory_symlink(linked, temp / "Update-Link");
    // Old plain files with any name, numeric or not, are not update leftovers.
    const std::vector<std::string> files = {"7", "42", "1", "255", "Raport-20200101-120000.xlsx", "1.txt"};
    for (const std::string &file : files)
        Plant(temp / file, minutes(60));

    InitGlobals();

    std::vector<std::string> left;
    // recursive_directory_iterator does not descend into directory symlinks by default, so
    // Update-Link is listed but its target's contents are not.
    for (const auto &entry : fs::recursive_directory_iterator(temp))
        left.push_back(entry.path().lexically_relative(temp).string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> kept = files;
    kept.insert(kept.end(), {"Update-Photos", "Update-Photos/holiday.jpg", "Update-Backup", "Update-Backup/notes.txt",
                             "Update-a1B2c3", "Update-a1B2c3/1", "Update-a1B2c3/1/lotto.txt", "Update-Link"});
    const std::string run = running.filename().string();
    kept.insert(kept.end(), {run, run + "/.korvantile-update", run + "/3.download"});
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(left, kept);
    EXPECT_FALSE(fs::exists(died));
    EXPECT_TRUE(fs::exists(linked / ".korvantile-update"));
    DoneGlobals();
}

namespace {

// The bytes of a game file in the games folder.
TDynByteArr GameFile(const std::filesystem::path &Path)
{
    TDynByteArr bytes;
    // A read that fails records a failure and yields empty bytes.
    EXPECT_TRUE(readFileBytes(Path.string(), bytes)) << Path;
    return bytes;
}

// Every file of Folder with its bytes.
std::map<std::string, TDynByteArr> FolderFiles(const std::filesystem::path &Folder)
{
    std::map<std::string, TDynByteArr> files;
    // Only the top level is listed, keyed by file name.
    for (const auto &entry : std::filesystem::directory_iterator(Folder))
        files[entry.path().filename().string()] = GameFile(entry.path());
    return files;
}

// The notices of a start, each answered OK, and whether the main window was up while they showed.
struct TStartNotices {
    std::vector<QString> Texts;
    bool MainWindowShown = false;
};

// Opens the main window as the program does; Check runs on it before it shows.
TStartNotices StartNotices(const std::function<void(TfrmMain &)> &Check)
{
    TStartNotices notices;
    platform::setMessageBoxHook([&](const QString &text, const QString &caption, int flags) {
        notices.Texts.push_back(text);
        notices.MainWindowShown = MainWindowShown();
        EXPECT_EQ(caption, QStringLiteral("Korvantile"));
        EXPECT_EQ(flags, 48);
        return int(platform::IDOK);
    });
    {
        // Check sees the frame after the constructor has loaded the games but before it shows. The
        // frame is destroyed at the end of this block, before the hook is removed.
        TfrmMain frame;
        Check(frame);
        frame.showMaximized();
        // Waits for the first notice, then processes a few more rounds so that any second notice
        // would also arrive and be counted.
        EXPECT_TRUE(testsupport::ProcessUntil([&] { return !notices.Texts.empty(); }));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    platform::setMessageBoxHook({});
    return notices;
}

} // namespace

// Beside the shipped games: a game of systems whose combinations can take more hits than a bet (20 of 70
// drawn, bets of 10, systems up to 12), a file whose definition ends early under a right checksum, and
// a game file changed under its checksum. The good games load; the others are named once, each with its
// reason, after the main window shows; no file goes.
TEST_F(StartupTest, GameFilesTheLoaderRefusesAreToldOnceTheMainWindowShows)
{
    namespace fs = std::filesystem;
    const fs::path games = folder->path() / "Games";
    TGameInfo game;
    ASSERT_TRUE(ReadGameFile(GameFile(games / "Lotto.dat"), game));
    game.Id = 4;
    game.Name = "Szybkie 20 z 70";
    game.ShortName = "Szybkie";
    game.MaxNumber = 70;
    game.Drawn = 20;
    game.BetSize = 10;
    game.MinK = 10;
    // Game 4 is derived from Lotto with 20 of 70 drawn, bets of 10 and systems from 11. These are
    // the values the notice below refuses as system combinations holding more hits than a bet.
    game.MultiFrom = 11;
    const TDynByteArr broken = GameFileBytes(game);
    folder->writeFile("Games/Szybkie.dat", std::string(broken.begin(), broken.end()));
    // An empty draws file is written for game 4; it must still exist after the game is refused.
    folder->writeDraws("Szybkie", {});

    game = TGameInfo();
    ASSERT_TRUE(ReadGameFile(GameFile(games / "MiniLotto.dat"), game));
    game.Id = 5;
    TDynByteArr cut = GameFileBytes(game);
    // The checksum and 30 more bytes are dropped, then a fresh CRC is appended low byte first. The
    // checksum therefore matches and the file is refused as damaged rather than for its checksum.
    cut.resize(cut.size() - CRCSize - 30);
    const uint32_t crc = calcCRC(cut);
    for (int i = 0; i < 4; ++i)
        cut.push_back(uint8_t(crc >> (8 * i)));
    folder->writeFile("Games/Uszkodzona.dat", std::string(cut.begin(), cut.end()));

    game.Id = 6;
    TDynByteArr changed = GameFileBytes(game);
    // The byte is changed after the checksum was written, so this file fails the checksum instead.
    changed[7] = 60; // MaxNumber
    folder->writeFile("Games/Zmieniona.dat", std::string(changed.begin(), changed.end()));

    const std::map<std::string, TDynByteArr> before = FolderFiles(games);
    // Three shipped files plus the three added ones.
    ASSERT_EQ(before.size(), 6u);

    const TStartNotices notices = StartNotices([](TfrmMain &frame) {
        // The refusals happen during loading, so only the three shipped games reach Games and the
        // combo box.
        ASSERT_FALSE(frame.GamesMissing());
        ASSERT_EQ(Games.Count(), 3);
        EXPECT_EQ(frame.cbGame->count(), 3);
        EXPECT_EQ(Games.GameById(4), nullptr);
    });
    ASSERT_EQ(notices.Texts.size(), 1u);
    // The single notice comes only after the main window is visible.
    EXPECT_TRUE(notices.MainWindowShown);
    EXPECT_EQ(notices.Texts[0], QStringLiteral("Nie wczytano gier z plików w folderze %1:\n"
                                               "Szybkie.dat: kombinacje systemów mogą mieć więcej trafień niż zakład.\n"
                                               "Uszkodzona.dat: plik jest uszkodzony.\n"
                                               "Zmieniona.dat: suma kontrolna nie zgadza się z zawartością pliku.")
                                    .arg(QString::fromStdString(games.string())));
    // Refused files are reported but neither deleted nor changed.
    EXPECT_EQ(FolderFiles(games), before);
    EXPECT_TRUE(fs::exists(folder->path() / "Draws" / "SzybkieDraws"));
}

// An empty file and a text file are no game files; a byte copy of a game that sorts first is loaded, and
// the shipped file is named with the copy that was taken instead. No file goes.
TEST_F(StartupTest, FilesThatAreNoGamesAndRepeatedGamesAreNamedForWhatTheyAre)
{
    namespace fs = std::filesystem;
    const fs::path games = folder->path() / "Games";
    const TDynByteArr lotto = GameFile(games / "Lotto.dat");
    // "Lotto-kopia.dat" sorts before "Lotto.dat" because '-' (0x2D) precedes '.' (0x2E), so the
    // copy is loaded and the shipped file is named as the duplicate.
    folder->writeFile("Games/Lotto-kopia.dat", std::string(lotto.begin(), lotto.end()));
    folder->writeFile("Games/Opis.txt", "Gry: Lotto, Mini Lotto i Multi Multi.\n");
    folder->writeFile("Games/Pusty.dat", "");
    const std::map<std::string, TDynByteArr> before = FolderFiles(games);

    const TStartNotices notices = StartNotices([](TfrmMain &frame) { ASSERT_EQ(frame.cbGame->count(), 3); });
    ASSERT_EQ(notices.Texts.size(), 1u);
    EXPECT_EQ(notices.Texts[0],
              QStringLiteral("Nie wczytano gier z plików w folderze %1:\n"
                             "Lotto.dat: ta sama gra co w pliku Lotto-kopia.dat, który został wczytany.\n"
                             "Opis.txt: to nie jest plik gry.\n"
                             "Pusty.dat: to nie jest plik gry.")
                  .arg(QString::fromStdString(games.string())));
    // Neither the duplicate nor the files that are not game files are removed.
    EXPECT_EQ(FolderFiles(games), before);
}
