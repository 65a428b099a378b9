// The draws update road: sites written by hand, a test server on 127.0.0.1, the game choice, the download
// window with its rows, Stop, and the merge into the draws files.
#include "output/FDownload.h"
#include "output/FSelGames.h"
#include "output/UpdateDraws.h"

#include "controls/ALProgressBar.h"
#include "controls/EnhListView.h"
#include "core/ProgramParams.h"
#include "core/UGlobalThreads.h"
#include "engine/UGameDescription.h"
#include "engine/UGameFile.h"
#include "engine/UGameMan.h"
#include "platform/NetworkState.h"
#include "platform/gui/MessageBox.h"
#include "shell/FGlobalStartup.h"
#include "shell/FDrawsEditor.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "shell/USites.h"
#include "tests/output/OutputTestSupport.h"
#include "tests/output/TestHttpServer.h"
#include "tests/output/ZipTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/FontScales.h"
#include "tests/support/HangGuard.h"
#include "tests/support/ProcessUntil.h"
#include "tools/LottoHistoryImport.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTest>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TestHttpServer;

namespace {

// The three games' ids; in the games' choice string of the last test MultiId is the third
// character.
constexpr uint8_t LottoId = 1, MiniId = 2, MultiId = 3;

using testsupport::ProcessUntil;

// The folders the runs of the update made in Folder.
std::vector<fs::path> RunFolders(const fs::path &Folder)
{
    // Only folders whose names start with Update- count, the folders the update runs make in Temp.
    std::vector<fs::path> runs;
    for (const auto &entry : fs::directory_iterator(Folder))
        if (entry.is_directory() && entry.path().filename().string().starts_with("Update-"))
            runs.push_back(entry.path());
    return runs;
}

// The project's history as its own lines: "N. DD.MM.YYYY a,b,c,d,e,f", from 1 January 1992 on.
TSiteRec HistorySite(const std::string &Location)
{
    TSiteRec site;
    site.Location = Location;
    site.Format = {2, 3, true, EncodeDate(1992, 1, 1), "DMR", ".", ",", " "};
    return site;
}

// The pixels of row Row's image place (its first 20 pixels) in which one channel stands out: red 0,
// green 1.
int TintedPixels(TfrmDownload &Window, int Row, int Channel)
{
    // The grab is of the viewport and the row rectangle is in viewport coordinates, so they line
    // up. A pixel counts when the chosen channel exceeds both others by more than 80: (200, 60,
    // 40) counts as red, (150, 90, 40) does not.
    const QImage image = Window.LV->viewport()->grab().toImage();
    const QRect row = Window.LV->visualRect(Window.LV->Model()->index(Row, 0));
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x < row.left() + 20; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int tinted = Channel == 0 ? pixel.red() : pixel.green();
            const int other = Channel == 0 ? std::max(pixel.green(), pixel.blue()) : std::max(pixel.red(), pixel.blue());
            count += tinted > other + 80 ? 1 : 0;
        }
    return count;
}

} // namespace

class DownloadWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The provider reads Online, so a test goes offline just by setting it, even inside a
        // dialog handler.
        platform::setNetworkStateProvider([this] { return Online; });
        const fs::path dir = testsupport::makeTempDir("zipped-");
        fs::copy_file(testsupport::HistoryFile(), dir / "lotto.txt");
        ASSERT_EQ(std::system(("cd '" + dir.string() + "' && zip -q lotto.zip lotto.txt").c_str()), 0);
        server.serveFile("/lotto.zip", testsupport::readFile(dir / "lotto.zip"));
        server.serveStatus("/mini.txt", 404, "<html>Brak</html>");
        // Resetting the params keeps IncreaseUpdate set by one test from carrying into the next.
        ProgramParams = TProgramParams();
    }
    void TearDown() override
    {
        // The frame goes first, and the provider is cleared before the fixture ends because its
        // lambda captures this.
        frame.reset();
        platform::setNetworkStateProvider({});
        ProgramParams = TProgramParams();
        ShellTest::TearDown();
    }

    // The frame with the games loaded and a child window that records the notices.
    void OpenFrame()
    {
        frame = std::make_unique<TfrmMain>();
        frame->show();
        child = new RecordingChild;
        // The recording child receives the frame's notices, such as WM_DRAWS_DOWNLOADED, in its
        // Commands.
        AddChildForm(child);
    }

    void WriteSites(uint8_t GameId, const TSiteRec &Site)
    {
        // Each game's site list is saved to SitesDir before an update, which reads it from there.
        TSiteMan sites(SitesDir, Games.GameById(GameId));
        ASSERT_TRUE(sites.AddSite(Site));
        ASSERT_TRUE(sites.Save());
    }

    // Plays the game choice (OK as offered) and the download window: waits for its worker, checks it
    // through Check, then presses Button.
    void PlayUpdate(const std::function<void(TfrmDownload &)> &Check, bool Update)
    {
        // The handlers serve the dialogs in order: the game choice first, then the download
        // window.
        script.onDialog([](QDialog &dialog) { dynamic_cast<TfrmSelGames &>(dialog).btnOK->click(); });
        script.onDialog([&](QDialog &dialog) {
            auto &window = dynamic_cast<TfrmDownload &>(dialog);
            // State 0 means the worker has finished; the events it queued are processed before
            // Check looks at the window.
            ASSERT_TRUE(ProcessUntil([&] { return window.State == 0; }));
            QCoreApplication::processEvents();
            Check(window);
            (Update ? window.btnOK : window.btnCancel)->click();
        });
        // The update returns after both dialogs; the events posted meanwhile are then processed so
        // notices reach the child.
        UpdateDrawsFromInternet(frame.get());
        QCoreApplication::processEvents();
    }

    // The names in the program's temporary folder, sorted.
    std::vector<std::string> TempEntries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder->path() / "Temp"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // For Lotto this gives Draws/LottoDraws.
    std::string DrawsFile(const char *ShortName) const { return (folder->path() / "Draws" / ShortName).string() + "Draws"; }

    TestHttpServer server;
    bool Online = true;
    std::unique_ptr<TfrmMain> frame;
    RecordingChild *child = nullptr;
};

TEST_F(DownloadWindowTest, LottoIsReadAndMergedWhileMiniLottoAnswers404)
{
    // Replace runs first, then append, each with its own frame.
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "replace");
        if (append) {
            // A history ending in 2018 gets the draws of 2019 appended.
            const std::string history = testsupport::readFile(testsupport::HistoryFile());
            // The cut lands about one line-number prefix before the first 2019 draw; trimming to
            // the last newline keeps whole lines, so the file ends with 2018's last draw.
            const std::string till2018 = history.substr(0, history.find("01.01.2019") - 6);
            testsupport::writeFile(folder->path() / "cut.txt", till2018.substr(0, till2018.rfind('\n') + 1));
            MakeLottoDraws((folder->path() / "cut.txt").string(), DrawsFile("Lotto"));
        } else {
            // Replace starts from five draws dated in 2020, which the history lacks.
            folder->writeDraws("Lotto", SaturdayDraws(5));
        }
        // MiniLotto's bytes are kept to show the 404 leaves its file untouched.
        const std::string miniBefore = testsupport::readFile(DrawsFile("MiniLotto"));
        OpenFrame();
        ProgramParams.IncreaseUpdate = append;
        // Counted after the frame has loaded the draws file written above.
        const int32_t before = Games.GameById(LottoId)->DrawsMan->Count();
        WriteSites(LottoId, HistorySite(server.url("/lotto.zip")));
        WriteSites(MiniId, HistorySite(server.url("/mini.txt")));
        // Replacing asks first: the history's five draws of 2020 are not in the file.
        if (!append)
            script.answerBox(platform::IDYES);

        PlayUpdate(
            [&](TfrmDownload &window) {
                ASSERT_EQ(window.LV->ItemCount(), 2);
                // The site's draws and what the update does with them.
                EXPECT_EQ(window.LV->Item(0).SubItem(0),
                          append ? QStringLiteral("Liczba losowań : 3545, nowych: %1").arg(3545 - before)
                                 : QStringLiteral("Liczba losowań : 3545, nowych: 3545, usuniętych: 5"));
                EXPECT_EQ(window.RowImage(0), TfrmDownload::imgRead);
                EXPECT_EQ(window.LV->Item(1).SubItem(0), QStringLiteral("Nie mogę pobrać pliku."));
                EXPECT_EQ(window.RowImage(1), TfrmDownload::imgFailed);
                // A green tick beside Lotto, a red cross beside MiniLotto (the list's focus would tint
                // its current row).
                window.btnCancel->setFocus();
                EXPECT_GT(TintedPixels(window, 0, 1), 10);
                EXPECT_EQ(TintedPixels(window, 0, 0), 0);
                EXPECT_GT(TintedPixels(window, 1, 0), 10);
                EXPECT_EQ(TintedPixels(window, 1, 1), 0);
                // MiniLotto, the last, got no file: its bar is empty and so is its percentage.
                EXPECT_EQ(std::tuple(window.ProgressBar1->Position(), window.lblProg->text()), std::tuple(0, QString()));
                EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Pobieranie zakończone."));
                // The columns fill the list's width: nothing to scroll sideways.
                EXPECT_EQ(window.LV->horizontalScrollBar()->maximum(), 0);
            },
            true);

        // The file is read afresh, apart from the game's loaded draws, to check what was written.
        TDrawsManager saved(Games.GameById(LottoId), -1);
        saved.LoadFromFile(DrawsFile("Lotto"));
        ASSERT_EQ(saved.Count(), 3545);
        EXPECT_EQ(saved.GetDraw(3544).Date, EncodeDate(2019, 11, 12));
        EXPECT_EQ(Games.GameById(LottoId)->DrawsMan->Count(), 3545);
        EXPECT_LT(before, 3545);
        // The failed game's file is unchanged byte for byte.
        EXPECT_EQ(testsupport::readFile(DrawsFile("MiniLotto")), miniBefore);
        // Only Lotto, the game that got draws, is announced.
        ASSERT_EQ(child->Commands.size(), 1u);
        EXPECT_EQ(child->Commands[0].Code, WM_DRAWS_DOWNLOADED);
        EXPECT_EQ(child->Commands[0].WParam, LottoId);
        EXPECT_EQ(TempEntries(), std::vector<std::string>{}) << "the update removes what it downloaded";
        // The next pass opens a new frame on the files this one wrote.
        frame.reset();
    }
    // Only the replace pass asked; appending shows no question.
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(std::pair(script.boxes()[0].Text, script.boxes()[0].Flags),
              std::pair(QStringLiteral("Aktualizacja zastąpi bazę losowań gry Lotto 6 z 49 pobranymi losowaniami.\n"
                                       "Liczba losowań, które zostaną usunięte z bazy: 5.\n"
                                       "04.01.2020: 1 2 3 4 6 9\n"
                                       "11.01.2020: 2 3 4 5 7 10\n"
                                       "18.01.2020: 3 4 5 6 8 11\n"
                                       "25.01.2020: 4 5 6 7 9 12\n"
                                       "01.02.2020: 5 6 7 8 10 13\n"
                                       "Czy na pewno zastąpić bazę losowań?"),
                        292));
}

// A site whose file gives three stored dates other numbers, one new draw and one dated after today.
TEST_F(DownloadWindowTest, ChangedNumbersAreAskedAboutWhenReplacingAndLeftWhenAppending)
{
    // Three stored draws get a different last number; the served file also gains one draw after
    // the history's end and one dated 2100, after today.
    std::string history = testsupport::readFile(testsupport::HistoryFile());
    for (const auto &[was, becomes] : {std::pair("07.11.2019 7,11,16,34,38,45", "07.11.2019 7,11,16,34,38,46"),
                                       std::pair("09.11.2019 3,23,31,34,36,39", "09.11.2019 3,23,31,34,36,38"),
                                       std::pair("12.11.2019 9,20,34,40,42,43", "12.11.2019 9,20,34,40,42,44")}) {
        const size_t at = history.find(was);
        ASSERT_NE(at, std::string::npos) << was;
        history.replace(at, std::string(was).size(), becomes);
    }
    server.serveFile("/changed.txt", history + "\n6335. 14.11.2019 1,2,3,4,5,6\n6336. 01.01.2100 1,2,3,4,5,7\n");
    // The draws file holds the unchanged history, so its bytes can be compared after No.
    MakeLottoDraws(testsupport::HistoryFile().string(), DrawsFile("Lotto"));
    const std::string stored = testsupport::readFile(DrawsFile("Lotto"));
    OpenFrame();
    const int32_t count = Games.GameById(LottoId)->DrawsMan->Count();
    WriteSites(LottoId, HistorySite(server.url("/changed.txt")));
    WriteSites(MiniId, HistorySite(server.url("/mini.txt")));

    // Replacing asks, naming the draws; No keeps the draws file byte for byte. The row's text is whole
    // at both font sizes.
    testsupport::ForEachFontScale([&](double) {
        script.answerBox(platform::IDNO);
        PlayUpdate(
            [](TfrmDownload &window) {
                // 3546 includes the 14.11.2019 draw but not the 2100 one; the three differing
                // dates count as changed.
                EXPECT_EQ(window.LV->Item(0).SubItem(0), QStringLiteral("Liczba losowań : 3546, nowych: 1, zmienionych: 3"));
                EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Pobieranie zakończone."));
                const QAbstractItemView *view = window.LV;
                // Column 1 is at least as wide as its contents ask, so the text is whole.
                EXPECT_GE(window.LV->columnWidth(1), view->sizeHintForColumn(1));
                EXPECT_EQ(window.LV->horizontalScrollBar()->maximum(), 0);
            },
            true);
    });
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Aktualizacja zastąpi bazę losowań gry Lotto 6 z 49 pobranymi losowaniami.\n"
                                                     "Liczba losowań, których liczby zostaną zmienione: 3.\n"
                                                     "07.11.2019: było 7 11 16 34 38 45, będzie 7 11 16 34 38 46\n"
                                                     "09.11.2019: było 3 23 31 34 36 39, będzie 3 23 31 34 36 38\n"
                                                     "12.11.2019: było 9 20 34 40 42 43, będzie 9 20 34 40 42 44\n"
                                                     "Czy na pewno zastąpić bazę losowań?"));
    EXPECT_EQ(testsupport::readFile(DrawsFile("Lotto")), stored);
    // No kept both the file and the loaded draws, and no notice went out.
    EXPECT_EQ(Games.GameById(LottoId)->DrawsMan->Count(), count);
    EXPECT_TRUE(child->Commands.empty());

    // Appending takes the new draw, keeps the stored numbers and says how many of the site's it left.
    ProgramParams.IncreaseUpdate = true;
    PlayUpdate(
        [](TfrmDownload &window) {
            EXPECT_EQ(window.LV->Item(0).SubItem(0),
                      QStringLiteral("Liczba losowań : 3546, nowych: 1, niezgodnych z bazą (pominiętych): 3"));
        },
        true);
    EXPECT_EQ(script.boxes().size(), 2u);
    TDrawsManager saved(Games.GameById(LottoId), -1);
    saved.LoadFromFile(DrawsFile("Lotto"));
    ASSERT_EQ(saved.Count(), count + 1);
    // The new draw follows the stored ones, while the draw before it keeps its stored 43, not the
    // site's 44.
    EXPECT_EQ(saved.GetDraw(count).Date, EncodeDate(2019, 11, 14));
    EXPECT_EQ(saved.GetDraw(count - 1).Numbers, (TDynByteArr{9, 20, 34, 40, 42, 43}));

    // Again: nothing new, and the window says so at its end.
    PlayUpdate(
        [](TfrmDownload &window) {
            EXPECT_EQ(window.LV->Item(0).SubItem(0),
                      QStringLiteral("Liczba losowań : 3546, nowych: 0, niezgodnych z bazą (pominiętych): 3"));
            EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Pobieranie zakończone. Żadna gra nie ma nowych losowań."));
        },
        false);
    // Every game failed.
    server.serveStatus("/changed.txt", 404, "<html>Brak</html>");
    PlayUpdate(
        [](TfrmDownload &window) {
            EXPECT_EQ(window.RowImage(0), TfrmDownload::imgFailed);
            EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Pobieranie zakończone. Nie pobrano losowań żadnej gry."));
            EXPECT_FALSE(window.btnOK->isEnabled());
        },
        false);
}

// Lotto's history ten times over (2 MB, at least 128 blocks) from a fast server: with the window's clock
// standing, the bar takes the first and the last of them only. Then "Zatrzymaj" while the worker is
// held in the import: heard at the hold, no line read after it.
TEST_F(DownloadWindowTest, AFastServerFeedsTheBarFewUpdatesAndStopIsHeardInTheImport)
{
    std::string history = testsupport::readFile(testsupport::HistoryFile());
    std::string fast;
    for (int copy = 0; copy < 10; ++copy)
        fast += history;
    server.serveFile("/fast.txt", fast);
    server.serveFile("/lotto.txt", history);
    OpenFrame();
    WriteSites(LottoId, HistorySite(server.url("/fast.txt")));
    // The window is built directly rather than through UpdateDrawsFromInternet; the site lists are
    // loaded before it and freed only after the block destroys it.
    const auto run = [this](const std::function<void(TfrmDownload &)> &Prepare, const std::function<void(TfrmDownload &)> &Check) {
        ASSERT_TRUE(LoadSiteLists(SitesDir));
        {
            TfrmDownload window(frame.get());
            // One character per game, '1' only at Lotto's index.
            window.Selection = std::string(static_cast<size_t>(Games.Count()), '0');
            window.Selection[static_cast<size_t>(Games.GameIndexOfId(LottoId))] = '1';
            Prepare(window);
            window.show();
            Check(window);
            window.reject();
        }
        FreeSiteLists();
    };

    // Counts the queued calls reaching the window, which is how the worker's updates arrive;
    // returning false lets every event through.
    struct TMetaCalls : QObject {
        int Count = 0;
        bool eventFilter(QObject *, QEvent *Event) override
        {
            Count += Event->type() == QEvent::MetaCall ? 1 : 0;
            return false;
        }
    } updates;
    std::atomic<int> blocks{0};
    run(
        [&](TfrmDownload &window) {
            window.installEventFilter(&updates);
            // The clock never moves, so after its first update the throttle sees no time pass;
            // each call is counted as one block read.
            window.ProgressThrottle.Clock = [&blocks] {
                ++blocks;
                return std::chrono::steady_clock::time_point();
            };
        },
        [&](TfrmDownload &window) {
            ASSERT_TRUE(ProcessUntil([&] { return window.State == 0; }));
            QCoreApplication::processEvents();
            EXPECT_GE(blocks, 128);
            // Under 15 queued calls for 128 or more blocks.
            EXPECT_LT(updates.Count, 15) << "the window's queued updates, each kind of step counted";
            // Even so, the bar ends full and the label at 100%.
            EXPECT_EQ(window.ProgressBar1->Position(), window.ProgressBar1->Max());
            EXPECT_EQ(window.lblProg->text(), QStringLiteral("100%"));
            EXPECT_EQ(window.RowImage(0), TfrmDownload::imgRead);
        });

    WriteSites(LottoId, HistorySite(server.url("/lotto.txt")));
    std::atomic<bool> reached{false}, left{false};
    std::atomic<int> pollsAfter{0};
    run(
        [&](TfrmDownload &window) {
            // Only the first poll holds, spinning until the thread is terminated or the guard
            // expires; polls after that, once left is set, are counted.
            window.OnImportPoll = [&](const TMyThread &Thread) {
                if (left) {
                    ++pollsAfter;
                    return;
                }
                if (reached.exchange(true))
                    return;
                // The guard only ends a hang of a window that never stops its worker.
                const auto guard = std::chrono::steady_clock::now() + testsupport::HangGuard;
                while (!Thread.GetTerminated() && std::chrono::steady_clock::now() < guard)
                    std::this_thread::yield();
                left = true;
            };
        },
        [&](TfrmDownload &window) {
            ASSERT_TRUE(ProcessUntil([&] { return reached.load(); }));
            // Stop is clicked on the GUI thread; left being true once it returns shows Stop waited
            // for the held worker.
            window.btnStop->click();
            EXPECT_TRUE(left);
            // No import poll came after the hold, so no line was read after it.
            EXPECT_EQ(pollsAfter, 0);
            EXPECT_EQ(window.State, 0);
            EXPECT_EQ(window.LV->Item(0).SubItem(0), QStringLiteral("Operacja została przerwana."));
            EXPECT_EQ(window.RowImage(0), TfrmDownload::imgFailed);
            EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Pobieranie przerwane."));
            EXPECT_FALSE(window.btnOK->isEnabled());
        });
    // A stopped run also leaves Temp empty.
    EXPECT_EQ(TempEntries(), std::vector<std::string>{});
}

TEST_F(DownloadWindowTest, StopDuringTheSecondOfThreeGames)
{
    OpenFrame();
    server.serveStalling("/slow.txt", std::string(1000, ' '), 5000);
    WriteSites(LottoId, HistorySite(server.url("/lotto.zip")));
    WriteSites(MiniId, HistorySite(server.url("/slow.txt")));
    WriteSites(MultiId, HistorySite(server.url("/lotto.zip")));
    const std::string lottoBefore = testsupport::readFile(DrawsFile("Lotto"));
    // A file of the user's in Temp, which the cleanup must leave.
    folder->writeFile("Temp/Raport-20200101-120000.xlsx", "report");

    script.onDialog([](QDialog &dialog) { dynamic_cast<TfrmSelGames &>(dialog).btnOK->click(); });
    script.onDialog([](QDialog &dialog) {
        auto &window = dynamic_cast<TfrmDownload &>(dialog);
        // Stop waits for these bar values so that it comes during MiniLotto's download, with Lotto
        // already read.
        ASSERT_TRUE(ProcessUntil([&] { return window.ProgressBar1->Max() == 5002 && window.ProgressBar1->ShownValue() == 1001; }));
        window.btnStop->click();
        EXPECT_EQ(window.State, 0);
        // Lotto was read, yet its file below stays as it was: the stopped update merges nothing.
        EXPECT_EQ(window.LV->Item(0).SubItem(0), QStringLiteral("Liczba losowań : 3545, nowych: 3545"));
        EXPECT_EQ(window.LV->Item(1).SubItem(0), QStringLiteral("Operacja została przerwana."));
        EXPECT_EQ(window.RowImage(1), TfrmDownload::imgFailed);
        // The third game never started: no text and no image.
        EXPECT_EQ(window.LV->Item(2).SubItem(0), QString());
        EXPECT_EQ(window.RowImage(2), -1);
        EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Pobieranie przerwane."));
        window.btnCancel->click();
    });
    UpdateDrawsFromInternet(frame.get());
    EXPECT_EQ(testsupport::readFile(DrawsFile("Lotto")), lottoBefore);
    EXPECT_TRUE(child->Commands.empty());
    // Neither the part received nor the run's folder is left; the user's report stays.
    EXPECT_EQ(TempEntries(), std::vector<std::string>{"Raport-20200101-120000.xlsx"});
}

// Each game unpacks into a folder of its own in the folder made for the run; a folder named by a short
// name, where the unpacking went before, is neither read nor emptied.
TEST_F(DownloadWindowTest, TheUnzipStaysInItsRunFolderAndEmptiesNothing)
{
    OpenFrame();
    const std::string line = "1. 01.01.2019 1,2,3,4,5,6\r\n";
    // One archive holds an entry named with ../, one is no archive at all, and one holds an
    // absolute path.
    server.serveFile("/evil.zip", testsupport::buildZip({testsupport::storedEntry("../escape.txt", line)}));
    server.serveFile("/nozip.zip", line);
    server.serveFile("/rooted.zip", testsupport::buildZip({testsupport::storedEntry("/rooted.txt", line)}));
    WriteSites(LottoId, HistorySite(server.url("/evil.zip")));
    WriteSites(MiniId, HistorySite(server.url("/nozip.zip")));
    WriteSites(MultiId, HistorySite(server.url("/rooted.zip")));
    // A folder named by Lotto's short name, with a file in it.
    folder->writeFile("Temp/Lotto/a-earlier.txt", line);

    const fs::path temp = folder->path() / "Temp";
    PlayUpdate(
        [&](TfrmDownload &window) {
            EXPECT_EQ(window.LV->Item(0).SubItem(0), QStringLiteral("Nie mogę rozpakować pliku."));
            EXPECT_EQ(window.LV->Item(1).SubItem(0), QStringLiteral("Nie mogę rozpakować pliku."));
            // The archive with the absolute entry is read, but unpacked inside the run folder.
            EXPECT_EQ(window.RowImage(2), TfrmDownload::imgRead);
            const std::vector<fs::path> runs = RunFolders(temp);
            ASSERT_EQ(runs.size(), 1u);
            // The ../ entry reached none of these places.
            for (const fs::path &outside :
                 {runs[0] / "escape.txt", temp / "escape.txt", folder->path() / "escape.txt"})
                EXPECT_FALSE(fs::exists(outside)) << outside;
            // The third game's subfolder holds the absolute entry as rooted.txt.
            EXPECT_EQ(testsupport::readFile(runs[0] / "3" / "rooted.txt"), line);
        },
        false);
    // Nothing was written at the filesystem root.
    EXPECT_FALSE(fs::exists("/rooted.txt"));
    // The earlier folder keeps its file.
    EXPECT_EQ(testsupport::readFile(temp / "Lotto" / "a-earlier.txt"), line);
}

// Lotto's game file with the short name "..", with its draws and sites where that name puts them: the
// game is not loaded, so the update neither offers it nor unpacks into the program folder.
TEST_F(DownloadWindowTest, AGameRefusedForItsShortNameRemovesNothing)
{
    TGameData named;
    // Lotto's real description is parsed and only its short name changed, so the game file is
    // refused for that name alone.
    ASSERT_EQ(ParseGameDescription(testsupport::readFile(fs::path(KORVANTILE_DATA_ROOT) / "games" / "Lotto.txt"),
                                   named.Info),
              "");
    named.Info.ShortName = "..";
    const TDynByteArr game = GameFileBytes(named.Info);
    folder->writeFile("Games/Lotto.dat", std::string(game.begin(), game.end()));
    // The draws file and the sites for that name sit at the paths the name yields.
    folder->writeFile("Draws/..Draws", "");
    TSiteMan sites((folder->path() / "Sites").string(), &named);
    ASSERT_TRUE(sites.AddSite(HistorySite(server.url("/lotto.zip"))));
    ASSERT_TRUE(sites.Save());
    // Files in and around the program folder that must survive the update.
    for (const char *file : {"History/Histoty.dat", "Temp/kept.txt", "beside.txt"})
        folder->writeFile(file, "kept");
    // OK answers the box listing the refused game file.
    script.answerBox(platform::IDOK);
    OpenFrame();
    EXPECT_EQ(Games.GameById(LottoId), nullptr);
    // The box comes after the frame opens, so the test waits for it.
    ASSERT_TRUE(ProcessUntil([&] { return !script.boxes().empty(); }));
    EXPECT_EQ(script.boxes()[0].Text,
              QStringLiteral("Nie wczytano gier z plików w folderze %1:\n"
                             "Lotto.dat: krótka nazwa gry nie może być nazwą pliku losowań.")
                  .arg(QString::fromStdString((folder->path() / "Games").string())));
    // MiniLotto gets a site, so the update has exactly one game to offer.
    WriteSites(MiniId, HistorySite(server.url("/lotto.zip")));

    PlayUpdate(
        [](TfrmDownload &window) {
            ASSERT_EQ(window.LV->ItemCount(), 1);
            EXPECT_EQ(window.RowImage(0), TfrmDownload::imgRead);
        },
        false);
    // The refused game's sites file is kept too: nothing was removed.
    for (const char *file :
         {"History/Histoty.dat", "Temp/kept.txt", "beside.txt", "Sites/..Sites", "Sites/MiniLottoSites"})
        EXPECT_TRUE(fs::exists(folder->path() / file)) << file;
}

TEST_F(DownloadWindowTest, AnUnwritableDrawsFileKeepsTheHistoryAndSendsNoNotice)
{
    OpenFrame();
    WriteSites(LottoId, HistorySite(server.url("/lotto.zip")));
    const int32_t before = Games.GameById(LottoId)->DrawsMan->Count();
    fs::remove(DrawsFile("Lotto"));
    fs::create_directory(DrawsFile("Lotto")); // a folder in the file's place cannot be replaced
    // Answers the box reporting the failed save.
    script.answerBox(1);
    PlayUpdate(
        [](TfrmDownload &window) {
            // The whole file came: the bar full and 100%.
            EXPECT_EQ(window.ProgressBar1->Position(), window.ProgressBar1->Max());
            EXPECT_EQ(window.lblProg->text(), QStringLiteral("100%"));
        },
        true);
    ASSERT_EQ(script.boxes().size(), 1u);
    // The only box reports that the file could not be saved.
    EXPECT_TRUE(script.boxes()[0].Text.startsWith(QStringLiteral("Nie można zapisać pliku.")));
    // The loaded draws stay as before, and no notice goes out.
    EXPECT_EQ(Games.GameById(LottoId)->DrawsMan->Count(), before);
    EXPECT_TRUE(child->Commands.empty());
}

TEST_F(DownloadWindowTest, UnsavedEditsOfTheGameAreSavedFirstOrKeepTheGameOut)
{
    folder->writeDraws("Lotto", SaturdayDraws(5));
    const std::string saved = testsupport::readFile(DrawsFile("Lotto"));
    OpenFrame();
    ProgramParams.IncreaseUpdate = true;
    WriteSites(LottoId, HistorySite(server.url("/lotto.zip")));
    // Lotto is made current so the draws editor opens on it.
    frame->cbGame->setCurrentIndex(Games.GameIndexOfId(LottoId));
    frame->mToolDraws->trigger();
    auto *editor = qobject_cast<TfrmDrawsEditor *>(frame->ActiveChildForm());
    ASSERT_NE(editor, nullptr);
    const TDateTime added = EncodeDate(2020, 2, 8);
    // The editor now holds six draws, one unsaved.
    editor->AddDraw({4, 8, 15, 16, 23, 42}, added);
    const QString question = QStringLiteral("Zapisać zmiany w bazie losowań gry Lotto 6 z 49?");

    // Cancel: the game stays out of the update and the editor keeps its draw.
    script.answerBox(platform::IDCANCEL);
    // The check does nothing; what matters is the question about the editor's unsaved draw.
    PlayUpdate([](TfrmDownload &) {}, true);
    // Posted events are sent so work deferred by the update is done before the checks.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(std::pair(script.boxes()[0].Text, script.boxes()[0].Flags), std::pair(question, 35));
    // Cancel leaves the file, the game's draws and the editor's unsaved draw as they were.
    EXPECT_EQ(testsupport::readFile(DrawsFile("Lotto")), saved);
    EXPECT_EQ(Games.GameById(LottoId)->DrawsMan->Count(), 5);
    EXPECT_EQ(editor->DrawsMan->Count(), 6);
    EXPECT_TRUE(editor->btnWrite->isEnabled());
    EXPECT_TRUE(child->Commands.empty());

    // Yes: the draw is saved before the update (which adds nothing older than the history's end) and
    // the editor, reloaded, still shows it.
    script.answerBox(platform::IDYES);
    // Yes saves the draw first; appending then adds nothing, as the history ends before it.
    PlayUpdate([](TfrmDownload &) {}, true);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[1].Text, question);
    TDrawsManager file(Games.GameById(LottoId), -1);
    file.LoadFromFile(DrawsFile("Lotto"));
    ASSERT_EQ(file.Count(), 6);
    EXPECT_EQ(file.GetDraw(5).Date, added);
    EXPECT_EQ(Games.GameById(LottoId)->DrawsMan->Count(), 6);
    ASSERT_FALSE(child->Commands.empty());
    EXPECT_EQ(child->Commands.back().Code, WM_DRAWS_DOWNLOADED);
    // The editor, reloaded, shows six draws with nothing left to write.
    EXPECT_EQ(editor->DrawsMan->Count(), 6);
    EXPECT_FALSE(editor->btnWrite->isEnabled());
}

TEST_F(DownloadWindowTest, TheUpdateIsRefusedOfflineOrWithoutSitesAndTheChoiceFollowsTheRoot)
{
    OpenFrame();
    // Offline: the first box, and no dialog opens.
    Online = false;
    script.answerBox(1);
    UpdateDrawsFromInternet(frame.get());
    Online = true;
    script.answerBox(1);
    // Online, but no sites have been written yet: the second box.
    UpdateDrawsFromInternet(frame.get());
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Brak połączenia z Internetem."));
    EXPECT_EQ(script.boxes()[1].Text, QStringLiteral("Brak zdefiniowanych lokalizacji."));

    WriteSites(LottoId, HistorySite(server.url("/lotto.zip")));
    WriteSites(MultiId, HistorySite(server.url("/lotto.zip")));
    script.onDialog([this](QDialog &dialog) {
        auto &games = dynamic_cast<TfrmSelGames &>(dialog);
        TTreeNTNode *root = games.tvGames->Items().GetFirstNode();
        // Only the two games with sites appear under the root.
        ASSERT_EQ(root->Count(), 2);
        games.tvGames->setSelected(root);
        QTest::keyClick(games.tvGames, Qt::Key_Space); // the root off: every game off
        EXPECT_FALSE(root->Item(0)->Checked());
        EXPECT_FALSE(root->Item(1)->Checked());
        EXPECT_FALSE(games.btnOK->isEnabled());
        games.tvGames->setSelected(root->Item(1));
        // Checking only the second child, Multi, enables OK; Result holds one character per game,
        // so Multi is the third.
        QTest::keyClick(games.tvGames, Qt::Key_Space);
        EXPECT_TRUE(games.btnOK->isEnabled());
        EXPECT_EQ(games.Result(), "001");
        Online = false; // lost before the download
        games.btnOK->click();
    });
    script.answerBox(1);
    UpdateDrawsFromInternet(frame.get());
    ASSERT_EQ(script.boxes().size(), 3u);
    // Losing the connection after the choice gives the third box, the failed connection attempt.
    EXPECT_EQ(script.boxes()[2].Text, QStringLiteral("Próba połączenia nie powiodła się."));
}
