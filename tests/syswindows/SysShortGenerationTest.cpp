#include "controls/ALProgressBar.h"
#include "controls/ALStatusBar.h"
#include "core/BackgroundFree.h"
#include "core/UGlobalThreads.h"
#include "engine/USysShort.h"
#include "platform/MemoryStatus.h"
#include "platform/gui/MessageBox.h"
#include "shell/FGlobalWindows.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QLabel>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

using ShortReportingWindow = ReportingWindow<TfrmSysShort>;
constexpr uint8_t MultiMultiId = 3;

// Holds the thread that frees in the background until released (or gone): what is handed over to it
// meanwhile waits.
class TBackgroundFreeHold {
public:
    TBackgroundFreeHold() { FreeInBackground(TBlocker{FReleased}); }
    ~TBackgroundFreeHold() { Release(); }
    void Release() { *FReleased = true; }

private:
    struct TBlocker {
        std::shared_ptr<std::atomic<bool>> Released;
        explicit TBlocker(std::shared_ptr<std::atomic<bool>> AReleased) : Released(std::move(AReleased)) {}
        TBlocker(const TBlocker &) = delete;
        TBlocker(TBlocker &&) = default;
        ~TBlocker()
        {
            // The guard only ends a hang of a test that never releases it.
            const auto guard = std::chrono::steady_clock::now() + testsupport::HangGuard;
            while (Released && !*Released && std::chrono::steady_clock::now() < guard)
                std::this_thread::yield();
        }
    };
    std::shared_ptr<std::atomic<bool>> FReleased = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

class SysShortGenerationTest : public SysWindowTest {
protected:
    // An active window of the game holding 22 rows (a random system with Random); Rows and Commands as
    // it shows them.
    ShortReportingWindow *WindowWithSystem(uint8_t GameId = LottoId, bool Random = false)
    {
        auto *window = new ShortReportingWindow;
        AddChildForm(window);
        window->SetGame(Games.GameById(GameId));
        Activate(window);
        AnswerParams(12, 6, 22, Random);
        sendCommand(window, WM_SYS_PARAMS);
        WaitForGeneration(window);
        Rows = RowTexts(*window);
        Commands = EnabledMask();
        return window;
    }

    // The old rows and commands are back, the status bar is empty.
    void ExpectOldSystem(const TGenSysForm &Window)
    {
        EXPECT_EQ(RowTexts(Window), Rows);
        EXPECT_EQ(EnabledMask(), Commands);
        EXPECT_EQ(frame->ALStatusBar1->Panels[1].Text, "");
        EXPECT_EQ(frame->ALProgressBar1->Position(), 0);
        EXPECT_EQ(frame->lblProg->text(), "");
    }

    QStringList Rows;
    int Commands = 0;
};

TEST_F(SysShortGenerationTest, StopDuringAMillionRowsKeepsTheOldSystem)
{
    ShortReportingWindow *window = WindowWithSystem();
    int maskWhileRunning = 0;
    StopAtFirstReport(*window, maskWhileRunning);
    AnswerParams(49, 6, 1000000);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    EXPECT_EQ(maskWhileRunning, cmdRead | cmdStop);
    ExpectOldSystem(*window);
    EXPECT_TRUE(script.boxes().empty()) << "a stop is not a failure";
}

// Stop during a run of a million combinations of 10 of 80, held at a poll of the walk or, at the walk's
// end, while its tables are freed before the rows come: the run ends there, and the tables, whose
// millions of small blocks take seconds to free, go to the thread that frees in the background. That
// thread is held meanwhile: they are still to be freed when Stop has returned, so neither the GUI thread
// nor the worker it joined spent that time.
TEST_F(SysShortGenerationTest, AStopEndsTheRunAtItsNextPollAndLeavesTheWalksTablesToAnotherThread)
{
    ShortReportingWindow *window = WindowWithSystem(MultiMultiId);
    ASSERT_TRUE(testsupport::ProcessUntil([] { return BackgroundFreePending() == 0; }));
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "while the walk's tables are freed" : "during the walk");
        TBackgroundFreeHold freeing;
        const int count = atTheEnd ? 20000 : 1000000;
        TGeneratorHold hold;
        hold.AtPick = atTheEnd ? count : 2000; // at the end: held nowhere
        hold.Attach(*window);
        AnswerParams(80, 10, count);
        sendCommand(window, WM_SYS_PARAMS);
        ASSERT_TRUE(testsupport::ProcessUntil([&] { return hold.Reached || BackgroundFreePending() > 1; }));
        frame->mTaskStop->trigger();
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(window->Generating());
        hold.ExpectEndedWhereHeld();
        EXPECT_EQ(BackgroundFreePending(), 2) << "the hold and the walk's tables";
        ExpectOldSystem(*window);
        freeing.Release();
        EXPECT_TRUE(testsupport::ProcessUntil([] { return BackgroundFreePending() == 0; }));
    }
    EXPECT_TRUE(script.boxes().empty()) << "a stop is not a failure";
}

// "Start" makes a random system again only when the free memory holds the run, as the parameters' OK
// does: with the memory where the most is one less than its 22 combinations it is refused with that
// most; where the most is 22 it runs.
TEST_F(SysShortGenerationTest, StartOfARandomSystemBeyondTheFreeMemoryIsRefusedWithTheMost)
{
    ShortReportingWindow *window = WindowWithSystem(LottoId, true);
    uint64_t low = 0, holding = uint64_t(1) << 40;
    while (low + 1 < holding) {
        const uint64_t middle = low + (holding - low) / 2;
        (TSysShort::MostCombinations(12, 6, middle) >= 22 ? holding : low) = middle;
    }
    std::atomic<uint64_t> available{holding - 1};
    platform::setAvailableMemoryProbe([&available] { return available.load(); });
    const auto restore = qScopeGuard([] { platform::setAvailableMemoryProbe({}); });
    script.answerBox(platform::IDOK);
    frame->mTaskStart->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(window->Generating());
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Liczba kombinacji w systemie skróconym - klasycznym nie może być większa niż 21: "
                                      "na więcej kombinacji brak wolnej pamięci.");
    ExpectOldSystem(*window);

    // The run itself is watched against the real free memory.
    std::atomic<bool> go{false};
    window->GenerationHook = [&go](TSystem &System, const TMyThread &Thread, const TGenSysForm::TBuildProc &Build) {
        while (!go && !Thread.GetTerminated())
            std::this_thread::yield();
        return Build(System, Thread);
    };
    available = holding;
    frame->mTaskStart->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window->Generating());
    platform::setAvailableMemoryProbe({});
    go = true;
    WaitForGeneration(window);
    EXPECT_EQ(window->ViewCount(), 22);
    EXPECT_EQ(script.boxes().size(), 1u);
}

TEST_F(SysShortGenerationTest, ClosingDuringARunStopsAndJoinsTheWorker)
{
    ShortReportingWindow *window = WindowWithSystem();
    window->GenerationHook = BuildUntilStopped;
    bool closed = false, generatingAfterClose = true;
    window->OnReport = [&](int) {
        if (!closed) {
            closed = window->Close();
            generatingAfterClose = window->Generating();
        }
    };
    AnswerParams(49, 6, 1000000);
    sendCommand(window, WM_SYS_PARAMS);
    const QDeadlineTimer guard(120000);
    while (!closed && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(generatingAfterClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->ChildForms().empty());
}

// Stop, or closing the window, while the last two rows are searched (a search that may walk every
// combination): the run ends there with no rows, and the window answers at once.
TEST_F(SysShortGenerationTest, StopOrCloseWhileTheLastRowsAreSearchedEndsTheRunThere)
{
    for (const bool close : {false, true}) {
        ShortReportingWindow *window = WindowWithSystem();
        TGeneratorHold hold;
        hold.Attach(*window);
        AnswerParams(12, 6, 30);
        sendCommand(window, WM_SYS_PARAMS);
        ASSERT_TRUE(testsupport::ProcessUntil([&hold] { return hold.Reached.load(); }));
        if (close) {
            EXPECT_TRUE(window->Close());
        } else {
            frame->mTaskStop->trigger();
            QCoreApplication::sendPostedEvents();
        }
        EXPECT_FALSE(window->Generating());
        hold.ExpectEndedWhereHeld();
        if (close) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(frame->ChildForms().empty());
        } else {
            ExpectOldSystem(*window);
            EXPECT_TRUE(window->Close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(script.boxes().empty()) << "a stop is not a failure";
}

TEST_F(SysShortGenerationTest, AFailedGenerationSaysSoAndKeepsTheOldSystem)
{
    ShortReportingWindow *window = WindowWithSystem();
    window->GenerationHook = [](TSystem &System, const TMyThread &, const TGenSysForm::TBuildProc &) -> bool {
        System.Progress.OnProgress(5000, 100);
        throw std::runtime_error("generation failed");
    };
    std::vector<int> shown;
    window->OnReport = [&](int Pos) { shown.push_back(Pos); };
    script.answerBox(platform::IDOK);
    AnswerParams(49, 6, 1000000);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    EXPECT_EQ(shown, std::vector<int>{5000});
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Nie udało się wygenerować systemu.");
    EXPECT_EQ(script.boxes()[0].Flags, 48);
    ExpectOldSystem(*window);
}

// A generation that runs out of memory says that this is why: a failed allocation, or the free memory
// falling, as the walk goes on, below the share the program leaves free of what was free when it began
// (another program took it), where the system would let the run grow until it ended the program.
TEST_F(SysShortGenerationTest, AGenerationShortOfMemorySaysWhy)
{
    ShortReportingWindow *window = WindowWithSystem();
    std::atomic<uint64_t> available{uint64_t(1) << 30};
    platform::setAvailableMemoryProbe([&available] { return available.load(); });
    const auto restore = qScopeGuard([] { platform::setAvailableMemoryProbe({}); });
    const decltype(window->GenerationHook) shortOfMemory[] = {
        [](TSystem &, const TMyThread &, const TGenSysForm::TBuildProc &) -> bool { throw std::bad_alloc(); },
        [&available](TSystem &System, const TMyThread &Thread, const TGenSysForm::TBuildProc &Build) {
            static_cast<TSysShort &>(System).OnWalkPoll = [&available](int64_t Picked) {
                if (Picked == 0)
                    available = available / 20;
            };
            return Build(System, Thread);
        }};
    for (const auto &hook : shortOfMemory) {
        window->GenerationHook = hook;
        script.answerBox(platform::IDOK);
        AnswerParams(49, 6, 1000);
        sendCommand(window, WM_SYS_PARAMS);
        WaitForGeneration(window);
        ASSERT_FALSE(script.boxes().empty());
        EXPECT_EQ(script.boxes().back().Text, "Nie udało się wygenerować systemu: za mało wolnej pamięci.");
        ExpectOldSystem(*window);
    }
    EXPECT_EQ(script.boxes().size(), 2u);
}

TEST_F(SysShortGenerationTest, ARunEndingBehindAnotherWindowLeavesThatWindowsCommands)
{
    ShortReportingWindow *window = WindowWithSystem();
    std::atomic<bool> release{false};
    window->GenerationHook = [&release](TSystem &System, const TMyThread &Thread, const TGenSysForm::TBuildProc &Build) {
        while (!release && !Thread.GetTerminated())
            std::this_thread::yield();
        return Build(System, Thread);
    };
    AnswerParams(12, 6, 30);
    sendCommand(window, WM_SYS_PARAMS);
    OpenClassic();
    release = true;
    WaitForGeneration(window);
    EXPECT_EQ(window->ViewCount(), 30);
    EXPECT_EQ(EnabledMask(), cmdRead | cmdParams);
}
