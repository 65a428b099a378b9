// The windows that hold a system window's system (statistics, guarantee) close before that system is
// replaced, the statistics also when its rows change; a check window, which looks the system up through
// its parent, stays with the new one. A statistics window keeps its report dialog while commands posted to it or to its
// system wait for that dialog.
#include "controls/FloatSpin.h"
#include "core/UComb.h"
#include "engine/UFilters.h"
#include "engine/USysGeneral.h"
#include "engine/USysShort.h"
#include "output/FRowsRange.h"
#include "stats/UStatFreq.h"
#include "statwindows/FStatFreq.h"
#include "syswindows/FCheckSystem.h"
#include "syswindows/FFilter.h"
#include "syswindows/FGuarSysShort.h"
#include "syswindows/FParSysShort.h"
#include "syswindows/FSysGeneral.h"
#include "tests/fixtures/ReportRoad.h"
#include "tests/statwindows/StatWindowTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <set>

class SystemDependentsTest : public StatWindowTest {
protected:
    // "Parametry" answered with N, K and Count (a classic system with random ties), and the generation
    // waited for.
    void Generate(int N, int K, int Count)
    {
        AnswerParams(N, K, Count);
        sendCommand(system, WM_SYS_PARAMS);
        WaitForSystem(Count);
    }

    // Queues the parameter dialog's answer: N, K and, where the kind has one, Count.
    void AnswerParams(int N, int K, int Count)
    {
        script.onDialog([=](QDialog &Dialog) {
            auto &params = dynamic_cast<TGenParSysForm &>(Dialog);
            params.seCDraws->setText(QString::number(K));
            params.seCNum->setText(QString::number(N));
            if (params.seCComb)
                params.seCComb->setText(QString::number(Count));
            if (auto *classic = dynamic_cast<TfrmParSysShort *>(&params))
                classic->chkRandom->setChecked(true);
            params.btnOk->click();
        });
    }

    void WaitForSystem(int Count)
    {
        ASSERT_TRUE(ProcessUntil([&] { return !system->Generating(); }));
        ASSERT_EQ(system->State, 0);
        ASSERT_EQ(system->ViewCount(), Count);
    }

    // The main window, a classic system of Count rows of K out of N, and "Częstotliwości" over it,
    // computed once (the single numbers of its rows).
    void OpenSystemAndStatistics(int N, int K, int Count)
    {
        OpenFrame();
        OpenSystemWindow(0);
        system = NewestChild<TGenSysForm>();
        ASSERT_NE(system, nullptr);
        ASSERT_NO_FATAL_FAILURE(Generate(N, K, Count));
        stat = OpenFrequencies();
    }

    QPointer<TfrmStatFreq> OpenFrequencies()
    {
        sendCommand(system, WM_SYS_STATS, 0);
        auto *window = NewestChild<TfrmStatFreq>();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        window->seCombLen->SetValue(1);
        window->seMinFreq->SetValue(1);
        window->chkMaxRows->setChecked(false);
        sendCommand(window, WM_TASK_START);
        WaitForResults(window);
        EXPECT_EQ(window->State, 0);
        return window;
    }

    void OpenCheck()
    {
        sendCommand(system, WM_SYS_CHECK);
        check = NewestChild<TfrmCheckSystem>();
        ASSERT_NE(check, nullptr);
    }

    // Once the system has been replaced: what the user does next in the statistics window, were it
    // still open (Start, F5, which reads the system), then only the check window is left.
    void ExpectOnlyTheCheckWindowLeft()
    {
        ProcessPosted();
        if (stat) {
            sendCommand(stat.data(), WM_TASK_START);
            WaitForResults(stat);
        }
        EXPECT_TRUE(stat.isNull());
        ASSERT_FALSE(check.isNull());
        ASSERT_EQ(system->ChildWindows.Count(), 1);
        EXPECT_EQ(system->ChildWindows.GetItem(0)->Form, check.data());
    }

    TGenSysForm *system = nullptr;
    QPointer<TfrmStatFreq> stat;
    QPointer<TfrmCheckSystem> check;
};

TEST_F(SystemDependentsTest, GeneratingAgainClosesTheStatisticsWindowAndKeepsTheCheckWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenSystemAndStatistics(10, 6, 12));
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    ASSERT_EQ(system->ChildWindows.Count(), 2);

    ASSERT_NO_FATAL_FAILURE(Generate(14, 6, 30));
    ExpectOnlyTheCheckWindowLeft();

    // Closing the system window closes the rest.
    ASSERT_TRUE(system->Close());
    ProcessPosted();
    EXPECT_TRUE(check.isNull());
}

TEST_F(SystemDependentsTest, AGivenSystemClosesTheStatisticsAndTheComputingGuaranteeWindows)
{
    // C(10, 6) rows: every combination in order, so the guarantee starts without its dialog.
    ASSERT_NO_FATAL_FAILURE(OpenSystemAndStatistics(10, 6, 210));
    sendCommand(system, WM_SYS_GUARANTEE);
    QPointer<TfrmGuarSysShort> guarantee = NewestChild<TfrmGuarSysShort>();
    ASSERT_NE(guarantee, nullptr);
    // Its end would reach the window through the event loop, which has not run since.
    ASSERT_EQ(guarantee->State, 2);
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    ASSERT_EQ(system->ChildWindows.Count(), 3);

    // Another system given to the window, as the reading road gives one.
    std::unique_ptr<TSystem> other = CreateSystem(skShort, &Lotto());
    auto &classic = dynamic_cast<TSysShort &>(*other);
    classic.SetParams(12, 6, 20);
    ASSERT_TRUE(classic.Generate(true));
    system->OpenSystem(&Lotto(), std::move(other));
    ExpectOnlyTheCheckWindowLeft();
    EXPECT_TRUE(guarantee.isNull());
    EXPECT_EQ(system->ViewCount(), 20);
}

TEST_F(SystemDependentsTest, DrawingAClassicOrARandomSystemAgainClosesTheStatisticsWindow)
{
    OpenFrame();
    for (const int selectorItem : {0, 2}) { // classic, random
        SCOPED_TRACE(selectorItem);
        OpenSystemWindow(selectorItem);
        system = NewestChild<TGenSysForm>();
        ASSERT_NE(system, nullptr);
        ASSERT_NO_FATAL_FAILURE(Generate(12, 6, 22));
        stat = OpenFrequencies();
        ASSERT_FALSE(stat.isNull());
        frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(system->parentWidget()));
        sendCommand(system, WM_TASK_START);
        ASSERT_NO_FATAL_FAILURE(WaitForSystem(22));
        ProcessPosted();
        EXPECT_TRUE(stat.isNull());
        EXPECT_EQ(system->ChildWindows.Count(), 0);
    }
}

// The statistics of the first of two system windows, opened before the second: closed (Ctrl+F4), it hands
// the activation back to the first, not to the window opened after it.
TEST_F(SystemDependentsTest, ClosingTheStatisticsOfASystemActivatesItsOwnSystemWindow)
{
    OpenFrame();
    TfrmSysShort *first = ClassicSystem(6, 10, 12);
    sendCommand(first, WM_SYS_STATS, 0);
    QPointer<TfrmStatFreq> frequencies = NewestChild<TfrmStatFreq>();
    ASSERT_NE(frequencies, nullptr);
    TfrmSysShort *second = ClassicSystem(6, 12, 20);
    ASSERT_NE(second, nullptr);
    frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frequencies->parentWidget()));
    ASSERT_EQ(frame->ActiveChildForm(), frequencies.data());

    frame->CloseChildKey->trigger();
    ProcessPosted();
    EXPECT_TRUE(frequencies.isNull());
    EXPECT_EQ(frame->ActiveChildForm(), first);
    EXPECT_EQ(first->ChildWindows.Count(), 0);
}

// F5 posted, then the statistics' report (Ctrl+R), in one batch: Start, which would clear the figures
// under the report, is dropped. The system's "Parametry" of 6 of 49 posted before the report, which
// leave no rows listed, wait for the report's dialog before they close the statistics window.
TEST_F(SystemDependentsTest, CommandsPostedBeforeTheStatisticsReportWaitForItsDialogs)
{
    OpenFrame();
    OpenSystemWindow(3); // "Pełny - prosty"
    system = NewestChild<TGenSysForm>();
    ASSERT_NE(system, nullptr);
    AnswerParams(10, 6, 0);
    sendCommand(system, WM_SYS_PARAMS);
    ASSERT_NO_FATAL_FAILURE(WaitForSystem(210));
    stat = OpenFrequencies();
    ASSERT_FALSE(stat.isNull());
    ASSERT_EQ(stat->grid->RowCount(), 11);

    script.playNestedLoops();
    postCommand(stat.data(), WM_TASK_START);
    script.onDialog([](QDialog &Dialog) {
        auto &rows = dynamic_cast<TfrmRowsRange &>(Dialog);
        rows.rbType1->click();
        rows.btnOK->click();
    });
    testsupport::expectReport(script);
    sendCommand(stat.data(), WM_SYS_REPORT);
    ProcessPosted();
    EXPECT_EQ(stat->State, 0);
    // Every number of 1..10 is in 126 of the 210 rows, as the window shows and the report has it.
    const std::vector<testsupport::XlsxSheet> sheets = testsupport::openedReport(script);
    ASSERT_FALSE(sheets.empty());
    int header = 1;
    while (header < 40 && sheets[0].At("C" + std::to_string(header)).Text != "Kombinacja")
        ++header;
    std::set<std::string> numbers;
    for (int row = 1; row <= 10; ++row) {
        std::string shown = testsupport::GridCellText(*stat->grid, 1, row).toStdString();
        std::erase(shown, ' ');
        const std::string at = std::to_string(header + row);
        EXPECT_EQ(sheets[0].At("C" + at).Text, shown);
        EXPECT_EQ(sheets[0].At("D" + at).Text, "126");
        numbers.insert(shown);
    }
    EXPECT_EQ(numbers.size(), 10u);

    postCommand(system, WM_SYS_PARAMS);
    script.onDialog([&](QDialog &) { EXPECT_FALSE(stat.isNull()); });
    AnswerParams(49, 6, 0);
    sendCommand(stat.data(), WM_SYS_REPORT);
    ASSERT_FALSE(stat.isNull());
    ProcessPosted();
    EXPECT_TRUE(stat.isNull());
    EXPECT_EQ(system->State, 2);
}

// A filter with deletion, "Usuń", "Dodaj" and "Zmień" change the rows a statistic counted: its window
// closes as it does for a new key or system, whether its figures are shown or still being computed (the
// worker stopped with it); the check window stays on the changed rows.
TEST_F(SystemDependentsTest, EveryChangeOfTheRowsClosesTheStatisticsComputedOrComputing)
{
    OpenFrame();
    OpenSystemWindow(0);
    system = NewestChild<TGenSysForm>();
    ASSERT_NE(system, nullptr);
    ASSERT_NO_FATAL_FAILURE(Generate(20, 6, 300));
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    const auto shownRows = [this] {
        std::vector<TDynByteArr> rows;
        for (int row = 0; row < system->ViewCount(); ++row) {
            TDynByteArr comb;
            system->System->CopyComb(row, true, comb);
            rows.emplace_back(comb.begin(), comb.begin() + 6);
        }
        return rows;
    };
    // The first combination of 6 of 1..20 that the system does not hold, as typed into the entry dialog.
    const auto newCombination = [&] {
        const std::vector<TDynByteArr> rows = shownRows();
        const std::set<TDynByteArr> held(rows.begin(), rows.end());
        TDynByteArr comb;
        NextComb(comb, 20, 6, true);
        while (held.count(comb))
            NextComb(comb, 20, 6, false);
        QString typed;
        for (const uint8_t number : comb)
            typed += QString::number(number) + QLatin1Char(' ');
        return typed;
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"Filtr", [&, highest = 70]() mutable {
             // Each time fewer sums pass.
             highest -= 10;
             script.onDialog([highest](QDialog &Dialog) {
                 auto &F = dynamic_cast<TfrmFilter &>(Dialog);
                 for (int row = 0; row < F.lbFilters->count(); ++row)
                     if (F.lbFilters->item(row)->data(Qt::UserRole).toUInt() == fltSum)
                         F.lbFilters->setCurrentRow(row);
                 F.F_cb1->setCurrentIndex(F.F_cb1->findData(int(rmRange)));
                 F.F_seFrom1->SetValue(21);
                 F.F_seTo1->SetValue(highest);
                 F.btnAddFlt->click();
                 F.chkOptDelComb->setChecked(true);
                 F.btnOK->click();
                 ASSERT_TRUE(ProcessUntil([&] { return F.result() == 1; }));
             });
             sendCommand(system, WM_SYS_FILTER);
         }},
        {"Usuń", [&] {
             system->sgSystem->setRow(1);
             sendCommand(system, WM_COMB_DELETE);
         }},
        {"Dodaj", [&] {
             EnterCombination(newCombination());
             sendCommand(system, WM_COMB_ADD);
         }},
        {"Zmień", [&] {
             system->sgSystem->setRow(1);
             EnterCombination(newCombination());
             sendCommand(system, WM_COMB_EDIT);
         }},
    };
    for (const auto &[name, change] : changes)
        for (const bool computing : {false, true}) {
            SCOPED_TRACE(name + (computing ? ", computing" : ", computed"));
            THold hold{TStatStep::Counting};
            if (computing) {
                sendCommand(system, WM_SYS_STATS, 0);
                stat = NewestChild<TfrmStatFreq>();
                ASSERT_FALSE(stat.isNull());
                stat->seCombLen->SetValue(2);
                hold.Attach(*stat->StatFreq);
                sendCommand(stat.data(), WM_TASK_START);
                ASSERT_TRUE(ProcessUntil([&] { return hold.Reached.load(); }));
            } else {
                stat = OpenFrequencies();
            }
            const std::vector<TDynByteArr> before = shownRows();
            frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(system->parentWidget()));
            change();
            ProcessPosted();
            ASSERT_NE(shownRows(), before);
            EXPECT_TRUE(stat.isNull());
            EXPECT_FALSE(computing && hold.PollsAfter > 0) << "the worker went on after the close";
            ASSERT_FALSE(check.isNull());
            ASSERT_EQ(system->ChildWindows.Count(), 1);
        }
}
