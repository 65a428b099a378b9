// The guaranteed system window: a covering found in the system's worker, a search stopped, closed or
// started over a check window, a failing one, and the dialog's 5-byte record.
#include "controls/ALProgressBar.h"
#include "core/UComb.h"
#include "engine/USysGuar.h"
#include "platform/MemoryStatus.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowFit.h"
#include "shell/FConfig.h"
#include "shell/FGlobalWindows.h"
#include "shell/ProgressPanel.h"
#include "syswindows/FParSysGuar.h"
#include "syswindows/FSysGuar.h"
#include "tests/support/FontScales.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <atomic>
#include <memory>

namespace {

// The selector entry that OpenGuar opens.
constexpr int GuarSelectorIndex = 6;

} // namespace

class SysGuarWindowTest : public SysWindowTest {
protected:
    // The memory probe is reset before the base teardown so that a zero-memory probe set by one
    // test does not reach the next.
    void TearDown() override
    {
        platform::setAvailableMemoryProbe(nullptr);
        SysWindowTest::TearDown();
    }

    // The answer is queued before the params command because the command opens the dialog that
    // consumes it. The call returns only after the search ends.
    TfrmSysGuar *Search(TfrmSysGuar *Window, int N, int K, int G, int H)
    {
        AnswerGuar(N, K, G, H);
        sendCommand(Window, WM_SYS_PARAMS);
        WaitForSearch(Window);
        return Window;
    }

    // The cast gives null if the selector opened some other kind of window.
    TfrmSysGuar *OpenGuar() { return qobject_cast<TfrmSysGuar *>(OpenBySelector(GuarSelectorIndex)); }

    // The search's worker waits before the seed that follows its first progress report until it is told
    // to stop; Left is set once it has gone on.
    void HoldAfterFirstReport(TfrmSysGuar *Window)
    {
        TSysGuar *system = Window->SysGuar;
        // The wrapper still forwards to the window's handler, so progress keeps reaching the
        // window while the first report is flagged.
        const TProgressProc forward = system->Progress.OnProgress;
        // Shared because both lambdas copy the flag and outlive this call.
        auto reported = std::make_shared<bool>(false);
        system->Progress.OnProgress = [forward, reported](int32_t Pos, int32_t Step) {
            *reported = true;
            forward(Pos, Step);
        };
        // The mutable held makes the worker wait at most once per installed poll. The loop spins
        // on the worker's thread until the worker is terminated, so Held and Left are written
        // there and read by the test, which is why they are atomic.
        system->OnPoll = [this, reported, held = false](const TMyThread &Worker) mutable {
            if (!*reported || held)
                return;
            held = Held = true;
            while (!Worker.GetTerminated())
                std::this_thread::yield();
            Left = true;
        };
    }

    // A search of 20 numbers whose worker is held after its first report.
    void StartHeldSearch(TfrmSysGuar *Window)
    {
        // The hooks go in before the search starts, so the first report cannot slip past them.
        HoldAfterFirstReport(Window);
        AnswerGuar(20, 6, 3, 6);
        sendCommand(Window, WM_SYS_PARAMS);
        // A failed wait here is a fatal failure inside a void helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(testsupport::ProcessUntil([this] { return Held.load(); }));
    }

    std::atomic<bool> Held{false};
    std::atomic<bool> Left{false};
};

TEST_F(SysGuarWindowTest, EveryFourOfTenNumbersMeetARowInThree)
{
    TfrmSysGuar *window = OpenGuar();
    // Before any search, only reading and parameters are offered.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdParams);
    Search(window, 10, 6, 3, 4);
    ASSERT_EQ(window->State, 0);
    std::vector<std::vector<int>> rows;
    for (const QString &row : RowTexts(*window))
        rows.push_back(RowNumbers(row));
    ASSERT_FALSE(rows.empty());
    // NextComb fills drawn with each of the C(10, 4) = 210 draws in turn, starting afresh when i
    // is 0.
    TDynByteArr drawn(4, 0);
    for (int i = 0; i < Newton[10][4]; ++i) {
        NextComb(drawn, 10, 4, i == 0);
        bool met = false;
        for (const std::vector<int> &row : rows) {
            ASSERT_EQ(row.size(), 6u);
            int hits = 0;
            for (uint8_t number : drawn)
                hits += int(std::count(row.begin(), row.end(), int(number)));
            // A draw is met once any row shares at least 3 numbers with it.
            met = met || hits >= 3;
        }
        EXPECT_TRUE(met) << int(drawn[0]) << " " << int(drawn[1]) << " " << int(drawn[2]) << " " << int(drawn[3]);
    }
    // C(9, 3) div C(6, 3) = 4 estimated; the rows found and their cost.
    EXPECT_EQ(StatValue(*window, 5), "4");
    EXPECT_EQ(StatValue(*window, 6), QString::number(rows.size()));
    EXPECT_TRUE(WindowsAtWork().isEmpty());
    // After a finished search, parameters and start are on and stop is off.
    EXPECT_EQ(EnabledMask() & (cmdParams | cmdStart | cmdStop), cmdParams | cmdStart);
    // The record is the valid byte 1 followed by N, K, G and H.
    EXPECT_EQ(store().value("Systems\\1\\7", "Params"), platform::RegValue(platform::Bytes{1, 10, 6, 3, 4}));
}

TEST_F(SysGuarWindowTest, StopMidSearchLeavesNoSystemAndStartSearchesAgain)
{
    auto *window = new ReportingWindow<TfrmSysGuar>;
    AddChildForm(window);
    window->SetGame(Games.GameById(LottoId));
    Activate(window);
    HoldAfterFirstReport(window);
    // Zero means no report has been handled yet, so the mask is taken and the stop is triggered on
    // the first report only.
    int maskWhileSearching = 0;
    window->OnReport = [&](int) {
        if (maskWhileSearching != 0)
            return;
        maskWhileSearching = EnabledMask();
        EXPECT_FALSE(window->Panel1->isHidden());
        // The stop goes through the frame's menu action, the road a user takes.
        frame->mTaskStop->trigger();
    };
    AnswerGuar(20, 6, 3, 6);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForSearch(window);
    // During the search only reading and stopping are offered.
    EXPECT_EQ(maskWhileSearching, cmdRead | cmdStop);
    // The worker left its hold, so the stop reached it through termination.
    EXPECT_TRUE(Left);
    // State 1: a stopped search leaves no system.
    EXPECT_EQ(window->State, 1);
    EXPECT_TRUE(WindowsAtWork().isEmpty());
    EXPECT_TRUE(window->Panel1->isHidden());
    EXPECT_EQ(EnabledMask(), cmdRead | cmdParams | cmdStart);
    EXPECT_TRUE(script.boxes().empty()) << "a stop says nothing";

    // The poll's hold has already fired, and with the report hook cleared the restarted search
    // runs to its end.
    window->OnReport = nullptr;
    sendCommand(window, WM_TASK_START);
    WaitForSearch(window);
    EXPECT_EQ(window->State, 0);
    EXPECT_GT(window->ViewCount(), 0);
}

// At both fonts, in an area three quarters as tall as the window's content: the window scrolls its grids,
// never the search's progress; a stop leaves the key grid as the window showed it before the search.
TEST_F(SysGuarWindowTest, TheSearchShowsItsProgressInViewAndAStopRestoresTheKeyGrid)
{
    // Each grid row becomes its cells joined by '|', the header row included.
    const auto keyRows = [](const TStringAlignGrid &Grid) {
        QStringList rows;
        for (int row = 0; row < Grid.RowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < Grid.ColCount(); ++col)
                cells << Grid.Cells(col, row);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    testsupport::ForEachFontScale([&](double) {
        // The fixture's flags carry over from the previous font scale, so they are cleared for
        // each one.
        Held = false;
        Left = false;
        TfrmSysGuar *window = OpenGuar();
        const QWidget &holder = platform::windowFrame(*window);
        // The outer height the window needs for its content minimum: the frame's extra height over
        // the window plus that minimum.
        const int need = holder.height() - window->height() + platform::contentMinimum(*window).height();
        // Resizing the frame makes the MDI viewport three quarters of that need, so the window
        // cannot show everything unscrolled.
        frame->resize(frame->width(), frame->height() - frame->MdiArea->viewport()->height() + need * 3 / 4);
        QCoreApplication::processEvents();
        ASSERT_LT(frame->MdiArea->viewport()->height(), need);
        const QStringList fresh = keyRows(*window->sgKey);
        // A fresh window's key grid has its two labels and no values.
        ASSERT_EQ(fresh, (QStringList{"Liczba|", "Klucz|"}));
        ASSERT_NO_FATAL_FAILURE(StartHeldSearch(window));
        const TALProgressBar *bar = window->Panel1->ProgressBar1;
        // The bar counts as in view only when its visible region is its whole rect, with no part
        // clipped by scrolling.
        EXPECT_TRUE(testsupport::ProcessUntil([bar] {
            return bar->isVisible() && !bar->rect().isEmpty() && bar->visibleRegion() == QRegion(bar->rect());
        })) << "the bar shows " << bar->visibleRegion().boundingRect().height() << " of " << bar->height()
            << " rows of pixels";

        sendCommand(window, WM_TASK_STOP);
        EXPECT_TRUE(Left);
        EXPECT_EQ(window->State, 1);
        EXPECT_EQ(keyRows(*window->sgKey), fresh);
        // Every window is closed so that the next font scale opens a fresh one.
        frame->MdiArea->closeAllSubWindows();
    });
}

TEST_F(SysGuarWindowTest, ClosingDuringASearchJoinsTheWorkerBeforeTheSystemGoes)
{
    TfrmSysGuar *window = OpenGuar();
    ASSERT_NO_FATAL_FAILURE(StartHeldSearch(window));
    const QPointer<TfrmSysGuar> closing(window);
    // Left must already be true when Close returns, so the close waits for the held worker to end.
    window->Close();
    EXPECT_TRUE(Left) << "the worker has ended when the window has closed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window itself goes only at the deferred delete.
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(script.boxes().empty());
}

TEST_F(SysGuarWindowTest, TheOptionsRefuseOkDuringASearchAndNameTheWindow)
{
    TfrmSysGuar *window = OpenGuar();
    ASSERT_NO_FATAL_FAILURE(StartHeldSearch(window));
    bool accepted = true;
    // The script answers the refusal box, and the handler records whether the settings dialog was
    // accepted anyway.
    script.onDialog([&](QDialog &Dialog) {
        auto &config = dynamic_cast<TfrmConfig &>(Dialog);
        script.answerBox(platform::IDOK);
        config.btnOK->click();
        accepted = config.result() == QDialog::Accepted;
    });
    frame->mToolConfig->trigger();
    EXPECT_FALSE(accepted);
    ASSERT_EQ(script.boxes().size(), 1u);
    // The message ends with the title of each window still computing, here only the held search's.
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Nie można teraz zmienić ustawień, bo trwają obliczenia.\n"
                                                     "Zatrzymaj obliczenia w oknach:\n") +
                                          window->windowTitle());
    sendCommand(window, WM_TASK_STOP);
    EXPECT_TRUE(Left);
    EXPECT_EQ(window->State, 1);
}

TEST_F(SysGuarWindowTest, ASearchClosesTheCheckWindowOnTheSystemItRewrites)
{
    TfrmSysGuar *window = Search(OpenGuar(), 10, 6, 3, 4);
    ASSERT_EQ(window->State, 0);
    sendCommand(window, WM_SYS_CHECK);
    ASSERT_EQ(window->ChildWindows.Count(), 1);
    const QPointer<TGenForm> check(window->ChildWindows.GetItem(0)->Form);
    // The system window is made active again so that the start command goes to it.
    Activate(window);
    sendCommand(window, WM_TASK_START);
    // The check window is dropped as soon as the search starts, before it finishes, because the
    // search rewrites the system the check window reads.
    EXPECT_EQ(window->ChildWindows.Count(), 0);
    WaitForSearch(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(check.isNull());
    EXPECT_EQ(window->State, 0);
    EXPECT_GT(window->ViewCount(), 0);
}

TEST_F(SysGuarWindowTest, ACoveringTableBeyondMemorySaysWhy)
{
    // A probe reporting zero available memory makes the covering table's allocation fail.
    platform::setAvailableMemoryProbe([] { return uint64_t(0); });
    TfrmSysGuar *window = OpenGuar();
    script.answerBox(platform::IDOK);
    Search(window, 12, 6, 3, 5);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Za mało pamięci na tablicę pokrycia 10 liczb po 3.");
    EXPECT_EQ(script.boxes()[0].Flags, 48);
    // The failed search leaves no system, with parameters and start still offered.
    EXPECT_EQ(window->State, 1);
    EXPECT_EQ(EnabledMask(), cmdRead | cmdParams | cmdStart);
}

// Valid byte, N, K, G, H: a stored record opens the dialog, an unwritten one gives the defaults, and OK
// writes the values shown.
TEST_F(SysGuarWindowTest, TheDialogsRecordIsFiveBytes)
{
    // The fields in record order after the valid byte: N, K, G, H.
    const auto shown = [](const TfrmParSysGuar &Dialog) {
        return QStringList{Dialog.seCNum->text(), Dialog.seCDraws->text(), Dialog.seGuarHit->text(), Dialog.seHit->text()};
    };
    store().setValue("Systems\\1\\7", "Params", platform::Bytes{1, 12, 5, 2, 3});
    {
        TfrmParSysGuar dialog;
        // Zeros are passed, so the values shown come from the stored record.
        dialog.Init(Games.GameById(LottoId), skGuar, true, 0, 0, 0, 0);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parametry - System gwarancyjny"));
        EXPECT_EQ(shown(dialog), (QStringList{"12", "5", "2", "3"}));
        // Only H is changed, so the rewritten record differs from the stored one in its last byte
        // alone.
        dialog.seHit->setText("4");
        dialog.btnOk->click();
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_EQ(store().value("Systems\\1\\7", "Params"), platform::RegValue(platform::Bytes{1, 12, 5, 2, 4}));
    }
    // A valid byte of 0 makes the dialog ignore the rest of the record.
    store().setValue("Systems\\1\\7", "Params", platform::Bytes{0, 12, 5, 2, 3});
    TfrmParSysGuar dialog;
    dialog.Init(Games.GameById(LottoId), skGuar, true, 0, 0, 0, 0);
    // K the game's bet of 6, N two more, two guaranteed of two drawn.
    EXPECT_EQ(shown(dialog), (QStringList{"8", "6", "2", "2"}));
}
