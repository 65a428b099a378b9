// A system window's new system arriving while a modal window is open: it waits until the last one has
// closed, so that no dialog loses the system or the row it was opened on, and the check windows then
// drop the figures of the old system. So do the commands posted to a window (keys read in one batch)
// that reach it while a dialog is open: the dialog works on the system shown until it closes.
#include "core/DateTime.h"
#include "shell/FGlobalStartup.h"
#include "shell/FSelectComb.h"
#include "shell/TaskRunner.h"
#include "syswindows/FCheckSysDetails.h"
#include "syswindows/FCheckSystem.h"
#include "syswindows/FGuarSysShort.h"
#include "syswindows/FOperSys.h"
#include "syswindows/FParGuarSysShort.h"
#include "syswindows/FWriteFile.h"
#include "syswindows/SysFormats.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <bit>

namespace {

QString Money(int64_t Zloty)
{
    return MoneyText(Currency::fromCount(Zloty * Currency::Scale));
}

// Whether a worker of Window has not yet had its end handled on the GUI thread.
bool WorkerRunning(const QObject *Window)
{
    const std::vector<const TTaskRunner *> running = TTaskRunner::RunningRunners();
    return std::any_of(running.begin(), running.end(), [Window](const TTaskRunner *Runner) {
        return Runner->Window() == Window;
    });
}

} // namespace

class SystemUnderDialogTest : public SysWindowTest {
protected:
    void PrepareFolder() override { folder->writeDraws("Lotto", {{EncodeDate(2024, 1, 23), {1, 2, 3, 4, 5, 6}}}); }

    // The window's next generation waits until Release is set.
    void HoldGeneration(TGenSysForm *Window)
    {
        Window->GenerationHook = [this](TSystem &System, const TMyThread &Thread, const TGenSysForm::TBuildProc &Build) {
            while (!Release && !Thread.GetTerminated())
                std::this_thread::yield();
            return Build(System, Thread);
        };
    }

    // Lets the held generation finish and runs the event loop until its end has been handled.
    void EndGeneration(TGenSysForm *Window)
    {
        Release = true;
        ASSERT_TRUE(testsupport::ProcessUntil([Window] { return !WorkerRunning(Window); }));
    }

    // A check window on a one-row system of the last draw's numbers, checked against that draw.
    TfrmCheckSystem *CheckedJackpot(TGenSysForm *&Owner)
    {
        Owner = OpenRows(LottoId, 49, {{1, 2, 3, 4, 5, 6}});
        sendCommand(Owner, WM_SYS_CHECK);
        auto *check = qobject_cast<TfrmCheckSystem *>(frame->ChildForms().back());
        Activate(check);
        check->rbLastDraw->setChecked(true);
        Check(check);
        EXPECT_EQ(check->txtSystemCost->text(), Money(3));
        EXPECT_EQ(check->txtWin->text(), Money(2000000));
        return check;
    }

    static void Check(TfrmCheckSystem *Window)
    {
        sendCommand(Window, WM_TASK_START);
        ASSERT_TRUE(testsupport::ProcessUntil([Window] { return !Window->CheckPending() && !Window->Checking(); }));
    }

    // The check window shows no figures and names the owner's 30 rows of 6 of 14.
    static void ExpectClearedOn30Rows(const TfrmCheckSystem &Check)
    {
        EXPECT_TRUE(Check.windowTitle().endsWith(QStringLiteral("Skrócony - klasyczny 6/14/30")));
        EXPECT_FALSE(Check.HasResults());
        EXPECT_EQ(Check.txtWin->text(), "");
        EXPECT_EQ(Check.txtTotalCost->text(), "");
        EXPECT_EQ(Check.txtSystemCost->text(), Money(90));
    }

    // A full system of 6 of 10 (210 rows), through "Parametry".
    TGenSysForm *FullOfTen()
    {
        TGenSysForm *window = OpenBySelector(3);
        AnswerParams(10, 6, 0);
        sendCommand(window, WM_SYS_PARAMS);
        WaitForGeneration(window);
        EXPECT_EQ(window->ViewCount(), 210);
        return window;
    }

    // A guaranteed system of 6 of 12, 3 hits of 4.
    TfrmSysGuar *GuaranteedOfTwelve()
    {
        auto *window = qobject_cast<TfrmSysGuar *>(OpenBySelector(6));
        AnswerGuar(12, 6, 3, 4);
        sendCommand(window, WM_SYS_PARAMS);
        WaitForSearch(window);
        EXPECT_EQ(window->State, 0);
        return window;
    }

    std::atomic<bool> Release{false};
};

TEST_F(SystemUnderDialogTest, ADoubleClickWhileTheWindowGeneratesOpensNoEntryAndTheNewSystemArrivesAsBuilt)
{
    std::vector<std::vector<int>> forty;
    for (int first = 1; first <= 40; ++first)
        forty.push_back({first, first + 1, first + 2, first + 3, first + 4, first + 5});
    TGenSysForm *window = OpenRows(LottoId, 49, forty);
    HoldGeneration(window);
    AnswerParams(14, 7, 5);
    sendCommand(window, WM_SYS_PARAMS);
    ASSERT_TRUE(window->Generating());
    const size_t dialogs = script.dialogs().size();

    // Row 40 double-clicked: no entry dialog may open on a row of the system about to go.
    window->sgSystem->setRow(40);
    const TRect cell = window->sgSystem->CellRect(1, 40);
    ASSERT_LT(cell.Top, cell.Bottom);
    QTest::mouseDClick(window->sgSystem->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    EXPECT_EQ(script.dialogs().size(), dialogs);

    EndGeneration(window);
    WaitForGeneration(window);
    ASSERT_EQ(window->ViewCount(), 5);
    for (const QString &row : RowTexts(*window)) {
        const std::vector<int> numbers = RowNumbers(row);
        ASSERT_EQ(numbers.size(), 7u) << row.toStdString();
        EXPECT_TRUE(std::all_of(numbers.begin(), numbers.end(), [](int N) { return N >= 1 && N <= 14; }))
            << row.toStdString();
    }
}

TEST_F(SystemUnderDialogTest, TheOwnersGenerationEndingUnderTheDetailsWaitsForThemAndThenClearsTheCheck)
{
    TGenSysForm *owner = nullptr;
    TfrmCheckSystem *check = CheckedJackpot(owner);
    HoldGeneration(owner);
    AnswerParams(14, 6, 30);
    sendCommand(owner, WM_SYS_PARAMS);
    ASSERT_TRUE(owner->Generating());

    script.onDialog([&](QDialog &Dialog) {
        auto &details = dynamic_cast<TfrmCheckSysDetails &>(Dialog);
        EndGeneration(owner);
        EXPECT_EQ(owner->ViewCount(), 1) << "the old system stays while the details are open";
        details.Grid->setRow(4);
        EXPECT_EQ(details.eSelComb->text(), "  1  2  3  4  5  6");
    });
    ASSERT_TRUE(check->btnDetails->isEnabled());
    check->btnDetails->click();

    WaitForGeneration(owner);
    EXPECT_EQ(owner->ViewCount(), 30);
    ExpectClearedOn30Rows(*check);

    // A row deleted is another system too.
    Check(check);
    ASSERT_TRUE(check->HasResults());
    owner->sgSystem->setRow(1);
    sendCommand(owner, WM_COMB_DELETE);
    ASSERT_EQ(owner->ViewCount(), 29);
    EXPECT_FALSE(check->HasResults());
    EXPECT_EQ(check->txtSystemCost->text(), Money(87));
}

TEST_F(SystemUnderDialogTest, TheOwnersGenerationEndingUnderTheOwnNumbersEntryLeavesTheCheckToTheNewSystem)
{
    TGenSysForm *owner = nullptr;
    TfrmCheckSystem *check = CheckedJackpot(owner);
    check->rbNumbers->setChecked(true);
    check->OwnNumbers.clear();
    HoldGeneration(owner);
    AnswerParams(14, 6, 30);
    sendCommand(owner, WM_SYS_PARAMS);

    // The check asks for its numbers first; the owner's system is built meanwhile.
    script.onDialog([&](QDialog &Dialog) {
        auto &entry = dynamic_cast<TfrmSelectComb &>(Dialog);
        EndGeneration(owner);
        entry.eInput->setPlainText(QStringLiteral("1 2 3 4 5 6"));
        entry.btnReadNums->click();
        entry.btnOK->click();
    });
    Check(check);
    WaitForGeneration(owner);
    ASSERT_EQ(owner->ViewCount(), 30);
    ExpectClearedOn30Rows(*check);
}

// "Parametry" posted to a full system of 6 of 10, then the filter editor (Ctrl+P, Ctrl+F read in one
// batch): the parameters of 6 of 49, which leave no rows listed, wait until the editor has counted and
// reduced the system it was opened on.
TEST_F(SystemUnderDialogTest, ParametersPostedBeforeTheFilterEditorWaitUntilItHasReducedTheSystem)
{
    TGenSysForm *full = FullOfTen();
    int passing = 0; // rows of 6 of 1..10 whose sum is 21..30
    for (int mask = 0; mask < 1 << 10; ++mask) {
        int sum = 0;
        for (int n = 1; n <= 10; ++n)
            sum += mask & (1 << (n - 1)) ? n : 0;
        passing += std::popcount(unsigned(mask)) == 6 && sum <= 30;
    }
    script.playNestedLoops();
    postCommand(full, WM_SYS_PARAMS);
    OnEditor([&](TfrmFilter &F) {
        AddSum(F, 21, 30);
        Run(F);
        EXPECT_EQ(F.eTrueComb->text(), QString::number(passing));
        F.chkOptDelComb->setChecked(true);
        PressOK(F);
    });
    AnswerParams(49, 6, 0);
    sendCommand(full, WM_SYS_FILTER);
    EXPECT_EQ(full->ViewCount(), passing);
    EXPECT_EQ(full->State, 0);

    ASSERT_TRUE(testsupport::ProcessUntil([&] { return full->State == 2; }));
    EXPECT_EQ(full->ViewCount(), 0);
}

// "Operacje logiczne" counts the systems it listed: "Parametry" posted to the full one waits until it has
// closed, and Start posted to the guaranteed one, which would rebuild its rows at once, is dropped.
TEST_F(SystemUnderDialogTest, TheLogicalOperationsCountTheListedSystemsWhilePostedCommandsWait)
{
    TGenSysForm *full = FullOfTen();
    TfrmSysGuar *guaranteed = GuaranteedOfTwelve();
    const QStringList guaranteedRows = RowTexts(*guaranteed);
    ASSERT_GT(guaranteedRows.size(), 1);
    script.playNestedLoops();
    postCommand(full, WM_SYS_PARAMS);
    postCommand(guaranteed, WM_TASK_START);
    script.onDialog([&](QDialog &Dialog) {
        auto &D = dynamic_cast<TfrmOperSys &>(Dialog);
        D.cbOper->setCurrentIndex(0); // the union of A, the full system, and the guaranteed one ticked
        D.sgA->FocusCell(0, 1, true);
        ASSERT_EQ(D.EntriesB().size(), 2u);
        QTest::mouseClick(D.sgB->viewport(), Qt::LeftButton, {}, D.sgB->CellRect(0, 2).toQRect().center());
        D.btnDoOper->click();
        ASSERT_TRUE(testsupport::ProcessUntil([&] { return !D.Running(); }));
        EXPECT_EQ(D.eCombCount->text(), QString::number(210 + guaranteedRows.size()));
    });
    AnswerParams(49, 6, 0);
    OpenLogicalOps();

    ASSERT_TRUE(testsupport::ProcessUntil([&] { return full->State == 2; }));
    EXPECT_EQ(guaranteed->State, 0);
    EXPECT_EQ(RowTexts(*guaranteed), guaranteedRows);
}

// "Parametry" posted to the guaranteed window ahead of "Zapisz", "Gwarancja" or the range of its check
// window: the new search starts once the dialog has closed, so the file saved is the system shown, the
// guarantee window is of that system, and the check window goes only after its range was chosen.
TEST_F(SystemUnderDialogTest, ASearchPostedBeforeADialogOnTheGuaranteedSystemStartsOnceItHasClosed)
{
    TfrmSysGuar *window = GuaranteedOfTwelve();
    const QStringList shown = RowTexts(*window);
    // The held parameters run, their search to its end, and the windows it closed go.
    const auto searchHeld = [window] {
        QCoreApplication::processEvents();
        ASSERT_EQ(window->State, TfrmSysGuar::Searching);
        WaitForSearch(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    script.playNestedLoops();
    postCommand(window, WM_SYS_PARAMS);
    script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmWriteFile &>(Dialog).btnSave->click(); });
    AnswerGuar(10, 6, 3, 4);
    sendCommand(window, WM_SYS_SAVE);
    std::unique_ptr<TSystem> saved = CreateSystem(skGuar, Games.GameById(LottoId));
    ASSERT_TRUE(saved->LoadFromFile(DataDir + "L1.dat"));
    EXPECT_EQ(saved->GetDescription(false), "System gwarancyjny 6/12/3/4");
    TGenSysForm *opened = NewSysWindow(skGuar);
    opened->OpenSystem(Games.GameById(LottoId), std::move(saved));
    EXPECT_EQ(RowTexts(*opened), shown);
    ASSERT_NO_FATAL_FAILURE(searchHeld());
    ASSERT_TRUE(window->windowTitle().endsWith("6/10/3/4"));

    postCommand(window, WM_SYS_PARAMS);
    script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmParGuarSysShort &>(Dialog).btnOK->click(); });
    AnswerGuar(12, 6, 3, 4);
    sendCommand(window, WM_SYS_GUARANTEE);
    ASSERT_EQ(window->ChildWindows.Count(), 1);
    QPointer<TGenForm> guarantee = window->ChildWindows.GetItem(0)->Form;
    EXPECT_TRUE(guarantee->windowTitle().endsWith("Gwarancja: System gwarancyjny 6/10/3/4"))
        << guarantee->windowTitle().toStdString();
    ASSERT_NO_FATAL_FAILURE(searchHeld());
    EXPECT_TRUE(guarantee.isNull()) << "the search closed it as it started";

    QPointer<TfrmCheckSystem> check = OpenCheck(window);
    postCommand(window, WM_SYS_PARAMS);
    script.onDialog([&](QDialog &) { EXPECT_FALSE(check.isNull()); });
    AnswerGuar(10, 6, 3, 4);
    sendCommand(check.data(), WM_DRAWS_RANGE);
    EXPECT_FALSE(check.isNull());
    ASSERT_NO_FATAL_FAILURE(searchHeld());
    EXPECT_TRUE(check.isNull());
}
