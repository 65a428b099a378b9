/*
 * Checks the system check window against a plain recount done in the test itself. PrepareFolder
 * writes ten Lotto draws and builds a 20-of-80 game with one draw. Each test opens a system window
 * of fixed rows with OpenRows and its check window with OpenCheck, runs the check through
 * WM_TASK_START and the event loop, then compares against CountPlainly: grid texts, totals,
 * charts, the stored parameters record and the report. HoldAtFirstReport swaps in a Checker whose
 * worker waits at its first progress report, so a test can stop or close the window mid-run; Held
 * and Counted carry the worker's side back to the GUI thread. The history subclass swaps the ten
 * draws for the full shipped history and 30,000 generated rows and checks every draw.
 */
#include "controls/ALProgressBar.h"
#include "controls/ALStatusBar.h"
#include "controls/RichView.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/UGlobalThreads.h"
#include "engine/UDrawsDB.h"
#include "engine/UGameDescription.h"
#include "engine/USysShort.h"
#include "platform/Dispatcher.h"
#include "shell/FDrawsRange.h"
#include "shell/FGlobalWindows.h"
#include "shell/FSelectComb.h"
#include "syswindows/CheckCharts.h"
#include "syswindows/FCheckComb.h"
#include "syswindows/FCheckSysDetails.h"
#include "syswindows/FCheckSystem.h"
#include "syswindows/SysFormats.h"
#include "tests/fixtures/ChartTexts.h"
#include "tests/fixtures/ReportRoad.h"
#include "tests/fixtures/RichViewText.h"
#include "tests/support/FontScales.h"
#include "tests/support/HangGuard.h"
#include "tests/syswindows/SysWindowTestSupport.h"
#include "tools/LottoHistoryImport.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <thread>

// Readable QStrings in failure messages.
void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

using Rows = std::vector<std::vector<int>>;

// Three weeks (from Mondays 22 and 29 January and 5 February 2024) over two months.
const std::vector<testsupport::FixtureDraw> TenDraws = {
    {EncodeDate(2024, 1, 23), {1, 2, 3, 4, 5, 6}},      {EncodeDate(2024, 1, 25), {1, 2, 3, 7, 40, 41}},
    {EncodeDate(2024, 1, 27), {10, 11, 12, 20, 21, 22}}, {EncodeDate(2024, 1, 30), {30, 31, 32, 33, 34, 35}},
    {EncodeDate(2024, 1, 31), {1, 10, 20, 30, 40, 49}},  {EncodeDate(2024, 2, 1), {1, 2, 3, 4, 5, 49}},
    {EncodeDate(2024, 2, 3), {7, 8, 9, 10, 11, 12}},     {EncodeDate(2024, 2, 6), {2, 3, 4, 5, 6, 7}},
    {EncodeDate(2024, 2, 8), {13, 14, 15, 16, 17, 18}},  {EncodeDate(2024, 2, 10), {1, 2, 40, 41, 42, 43}},
};
// Three rows of six over the numbers 1 to 15. The totals below show they cost 9 a draw, so 90 over
// the ten draws.
const Rows ThreeRows = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {10, 11, 12, 13, 14, 15}};

// A 20-of-80 game whose tables stop at 10 numbers while systems go up to 12.
constexpr uint8_t WideId = 9;
// Game description that PrepareFolder hands to MakeGameFile. MaxK 10 with MaxSize 12 lets a row
// hold more numbers than the prize table has levels, and the expectations in
// RowsAboveTheTopLevelCountAtIt scale each prize by 5/2 for its 2,50 stake.
const char *WideGame = "Id = 9\nName = Dwadzieścia z osiemdziesięciu\nShortName = Wide\nMaxNumber = 80\nDrawn = 20\n"
                       "BetSize = 1\nMinK = 1\nMaxK = 10\nMaxSize = 12\nHasSystems = 0\nPrizeByStake = 1\n"
                       "BasicStake = 2,50\nWinStake = 2,50\nMaxFreqLen = 4\nMinHits = 1 2 2 2 3 3 3 4 4 5 5 5\n"
                       "Prizes 1 = 2,00\nPrizes 2 = - 9,00\nPrizes 3 = - 2,00 20,00\nPrizes 4 = - 1,00 4,00 60,00\n"
                       "Prizes 5 = - - 2,00 15,00 280,00\nPrizes 6 = - - 1,00 5,00 44,00 1100,00\n"
                       "Prizes 7 = - - 0,50 2,00 13,00 150,00 4500,00\n"
                       "Prizes 8 = - - - 1,50 6,00 46,00 690,00 25000,00\n"
                       "Prizes 9 = - - - 1,00 3,00 16,00 150,00 2800,00 130000,00\n"
                       "Prizes 10 = - - - - 2,00 8,00 57,00 680,00 15000,00 820000,00\n";

// Lotto's levels 6 down to 1 of one draw, and their win, counted plainly.
struct PlainCheck {
    // Hits[0] counts rows with six hits and Hits[5] rows with one; a row with no hit is counted
    // nowhere.
    std::array<int64_t, 6> Hits{};
    int64_t Win = 0; // whole złoty
};

// Marks the drawn numbers in a table of 50 flags, so it only takes numbers 1 to 49. Example: the
// draw 1 to 6 against ThreeRows gives a six from the first row, three hits from the second and
// none from the third: Hits {1,0,0,1,0,0}, Win 2 000 024.
PlainCheck CountPlainly(const Rows &System, const std::vector<int> &Draw)
{
    // Fixed Lotto prizes by level, from six hits down to one; two hits and one hit pay nothing.
    static constexpr std::array<int64_t, 6> prizes = {2000000, 4000, 150, 24, 0, 0};
    std::array<bool, 50> drawn{};
    for (const int n : Draw)
        drawn[size_t(n)] = true;
    PlainCheck result;
    for (const auto &row : System) {
        // hits runs from 0 to 6; the index 6 - hits puts a six at 0 and a single hit at 5.
        const auto hits = std::count_if(row.begin(), row.end(), [&](int n) { return drawn[size_t(n)]; });
        if (hits > 0)
            ++result.Hits[size_t(6 - hits)];
    }
    // Win is the sum over levels of the count times that level's prize, in whole złoty.
    for (size_t i = 0; i < 6; ++i)
        result.Win += result.Hits[i] * prizes[i];
    return result;
}

// Scales whole złoty by Currency::Scale and formats them as the window does, so the texts compare
// equal to the grid cells.
QString Money(int64_t Zloty)
{
    return MoneyText(Currency::fromCount(Zloty * Currency::Scale));
}

// Where a part of the sub-window's title bar lies, in the sub-window's coordinates.
QRect TitleBarPart(QMdiSubWindow &Holder, QStyle::SubControl Part)
{
    // The option copies the sub-window's title, flags and state, so the style places the parts as
    // it paints them.
    QStyleOptionTitleBar option;
    option.initFrom(&Holder);
    option.text = Holder.windowTitle();
    option.titleBarFlags = Holder.windowFlags();
    option.titleBarState = int(Holder.windowState());
    // The title bar strip spans the sub-window's full width from its top left, at the style's
    // title bar height.
    option.rect =
        QRect(0, 0, Holder.width(), Holder.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &Holder));
    return Holder.style()->subControlRect(QStyle::CC_TitleBar, &option, Part, &Holder);
}

// Builds the 85-byte parameters record: five head bytes, the own numbers from offset 5, and zeros
// for the rest. Count is written apart from Own, so a record can claim more numbers than it holds.
platform::Bytes Record(uint8_t Group, uint8_t Type, uint8_t AllHits, uint8_t Chart, std::vector<uint8_t> Own,
                       uint8_t Count)
{
    platform::Bytes bytes(85, 0);
    const uint8_t head[] = {Group, Type, AllHits, Chart, Count};
    std::copy(std::begin(head), std::end(head), bytes.begin());
    std::copy(Own.begin(), Own.end(), bytes.begin() + 5);
    return bytes;
}

} // namespace

class CheckSystemTest : public SysWindowTest {
protected:
    // Runs before any window opens. It writes the ten Lotto draws, builds Wide.dat from the game
    // text, and gives that game one draw of its own.
    void PrepareFolder() override
    {
        folder->writeDraws("Lotto", TenDraws);
        folder->writeFile("wide.txt", WideGame);
        // The assertion expects MakeGameFile to return an empty string when the game file is
        // built.
        ASSERT_EQ(MakeGameFile(folder->path() / "wide.txt", folder->path() / "Games" / "Wide.dat"), "");
        // The Wide game's only draw holds 1 to 12 and 60 to 67, so the twelve-number rows of
        // RowsAboveTheTopLevelCountAtIt hit 12, 10 and 9.
        std::vector<int> twenty = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 60, 61, 62, 63, 64, 65, 66, 67};
        folder->writeDraws("Wide", {{EncodeDate(2024, 3, 2), twenty}});
    }


    // WM_TASK_START, then the event loop until the queued check has started and its worker has ended.
    static void Check(TfrmCheckSystem *Window)
    {
        sendCommand(Window, WM_TASK_START);
        // Right after the command the check is only queued; this expectation fails if it had
        // already run inside sendCommand.
        EXPECT_TRUE(Window->CheckPending()) << "the check waits for the events before it";
        // Both flags must clear. CheckPending ends when the queued start runs, and Checking ends
        // when the worker is done.
        WaitUntil([Window] { return !Window->CheckPending() && !Window->Checking(); });
    }

    // The window's worker waits at its first progress report, after the first draw, until it is asked to
    // stop: Held tells when it is there, Counted how many draws it counted in the end. Both outlive the
    // windows, which go first when a test ends.
    void HoldAtFirstReport(TfrmCheckSystem *Window)
    {
        // Replaces the window's Checker: the job runs as usual, but its progress callback is
        // wrapped.
        Window->Checker = [this](TCheckJob &Job, const TMyThread &Thread) {
            const TProgressProc forward = Job.Progress.OnProgress;
            // The wrapper is called on the worker thread, and Thread is that worker's own.
            Job.Progress.OnProgress = [this, &Thread, forward](int32_t Pos, int32_t Step) {
                // The report is forwarded first, so the window still receives what it would have
                // had.
                forward(Pos, Step);
                Held = true;
                // Yields until Stop or closing the window marks the thread terminated; only then
                // does the job go on and return.
                while (!Thread.GetTerminated())
                    std::this_thread::yield();
            };
            Job.Execute(Thread);
            // The rows the job counted before it returned; the tests expect 1 when it stopped at
            // the first report.
            Counted = Job.Rows.size();
        };
    }
    // Written on the worker and read by WaitUntil on the GUI thread, hence atomic.
    std::atomic<bool> Held{false};
    // Written by the worker after Execute returns; the tests read it once the window has joined
    // the worker.
    std::atomic<size_t> Counted{0};

    // The event loop until Done; the deadline only guards against hanging.
    static void WaitUntil(const std::function<bool()> &Done)
    {
        // HangGuardMs bounds the whole wait, and each processEvents call blocks at most 50 ms for
        // an event.
        const QDeadlineTimer guard(testsupport::HangGuardMs);
        while (!Done() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Done is tested once more after the loop, so a condition met at the deadline still
        // passes.
        ASSERT_TRUE(Done()) << "the awaited event did not come";
    }

    static QString Cell(const TfrmCheckSystem &Window, int Col, int Row)
    {
        return testsupport::GridRowTexts(*Window.Grid, Row).at(Col);
    }

    // The texts of a day row as counted plainly: date, levels 6 to 3, win; zeros empty.
    static QStringList PlainRow(const testsupport::FixtureDraw &Draw)
    {
        // Example: the draw 1 to 6 gives the cells date, "1", "", "", "1", Money(2000024).
        const PlainCheck plain = CountPlainly(ThreeRows, Draw.Numbers);
        QStringList cells = {QString::fromStdString(DateToStr(Draw.Date))};
        // Only levels 6 to 3, as the grid shows until all hits are asked for; a zero count is an
        // empty cell.
        for (size_t i = 0; i < 4; ++i)
            cells << (plain.Hits[i] ? QString::number(plain.Hits[i]) : QString());
        cells << (plain.Win ? Money(plain.Win) : QString());
        return cells;
    }
};

TEST_F(CheckSystemTest, RangeCheckCountsEachDrawAndGroupsByWeekAndMonth)
{
    TfrmCheckSystem *window = OpenCheck(OpenRows(LottoId, 15, ThreeRows));
    window->chkShowChart->setChecked(true);

    Check(window);
    ASSERT_TRUE(window->HasResults());
    // After a check with results, Read, Start and Report are on and Stop is off.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStart | cmdReport);
    ASSERT_EQ(window->Grid->RowCount(), 14) << "header, blank, Razem, blank and ten draws";
    // Razem sums the ten draws: one six, two fives, one four and eight threes, so 2 000 000 + 2 ×
    // 4 000 + 150 + 8 × 24 = 2 008 342.
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 2),
              QStringList({"Razem", "1", "2", "1", "8", Money(2008342)}));
    PlainCheck total;
    for (int i = 0; i < 10; ++i) {
        // Newest first.
        const testsupport::FixtureDraw &draw = TenDraws[size_t(9 - i)];
        EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 4 + i), PlainRow(draw)) << i;
        const PlainCheck plain = CountPlainly(ThreeRows, draw.Numbers);
        for (size_t level = 0; level < 6; ++level)
            total.Hits[level] += plain.Hits[level];
        total.Win += plain.Win;
    }
    // Cross-check that the test's own recount reaches the Razem sum.
    EXPECT_EQ(total.Win, 2008342);
    EXPECT_EQ(window->Results.Totals.Hits, TDynInt64Arr(total.Hits.begin(), total.Hits.end()));
    // Three rows cost 9 a draw and 90 over ten draws. The profit is 2 008 342 − 90 = 2 008 252,
    // and the average divides it over the ten draws.
    EXPECT_EQ(window->txtSystemCost->text(), Money(9));
    EXPECT_EQ(window->txtTotalCost->text(), Money(90));
    EXPECT_EQ(window->txtWin->text(), Money(2008342));
    EXPECT_EQ(window->txtProfit->text(), Money(2008252));
    EXPECT_EQ(window->txtAvgProfit->text(), MoneyText(Currency::fromCount(2008252 * Currency::Scale / 10)));

    // One line per level in the hits chart; the wins of every draw.
    const QList<QAbstractSeries *> lines = window->pcChart->Chart1->chart()->series();
    // One line per level: index 0 for six hits up to index 5 for one hit.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(static_cast<QLineSeries *>(lines[5])->at(5).y(), 3) << "the three single hits of 31 January";
    // The value axis spans the levels ticked (the winning 6 to 3), not the hidden 2 and 1.
    const auto highest = [&lines](int From, int To) {
        // highest(From, To) is the tallest point over the lines From to To.
        double most = 0;
        for (int i = From; i <= To; ++i)
            for (const QPointF &point : static_cast<QLineSeries *>(lines[i])->points())
                most = std::max(most, point.y());
        return most;
    };
    // axisTop reads the first vertical axis again on each call, so it sees a rescale after the
    // click.
    const auto axisTop = [window] {
        return static_cast<QValueAxis *>(window->pcChart->Chart1->chart()->axes(Qt::Vertical).front())->max();
    };
    // Precondition for the axis checks: the hidden levels 2 and 1 reach higher than the ticked
    // ones.
    ASSERT_LT(highest(0, 3), highest(4, 5));
    EXPECT_GE(axisTop(), highest(0, 3));
    EXPECT_LT(axisTop(), highest(4, 5));
    // Select all ticks levels 2 and 1 as well, so the axis must now reach their top.
    window->pcChart->btnSelAll->click();
    EXPECT_GE(axisTop(), highest(4, 5));
    auto *wins = static_cast<QLineSeries *>(window->pcChart->Chart2->chart()->series().at(0));
    ASSERT_EQ(wins->count(), 10);
    EXPECT_EQ(wins->at(0).y(), 0);
    // The wins chart has a point per draw; the draw with a six and a three wins 2 000 024.
    EXPECT_EQ(wins->at(9).y(), 2000024);

    // Week grouping: the four head rows plus three weeks, newest first. Each week row sums the
    // levels and wins of its draws.
    window->rbWeek->setChecked(true);
    ASSERT_EQ(window->Grid->RowCount(), 7);
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 4),
              QStringList({"05.02.2024", "", "1", "", "2", Money(4024 + 24)}));
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 5),
              QStringList({"29.01.2024", "", "1", "", "3", Money(4024 + 48)}));
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 6),
              QStringList({"22.01.2024", "1", "", "1", "3", Money(2000024 + 174 + 24)}));
    // The average profit is now per week: the same 2 008 252 over three.
    EXPECT_EQ(window->txtAvgProfit->text(), MoneyText(Currency::fromCount(2008252 * Currency::Scale) / 3));

    window->rbMonth->setChecked(true);
    // The draws span two months, so there are two group rows.
    ASSERT_EQ(window->Grid->RowCount(), 6);
    EXPECT_EQ(Cell(*window, 0, 4), "02/2024");
    EXPECT_EQ(Cell(*window, 0, 5), "01/2024");
    EXPECT_EQ(window->txtAvgProfit->text(), Money(1004126)) << "the profit over the two months shown";
    // The wins chart follows the grouping, with one point per month.
    EXPECT_EQ(static_cast<QLineSeries *>(window->pcChart->Chart2->chart()->series().at(0))->count(), 2);
}

// The dates under both result charts lie whole in their views at the window's opening size, at the default
// font and at half as large again.
TEST_F(CheckSystemTest, TheChartsDatesLieWholeInTheirViewsAtTheOpeningSizeAtEitherFontSize)
{
    // The main window fills the screen's available area, so the check window opens at its usual
    // size.
    frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QStringList dates;
    for (const testsupport::FixtureDraw &draw : TenDraws)
        dates << QString::fromStdString(DateToStr(draw.Date));
    testsupport::ForEachFontScale([&](double) {
        TfrmCheckSystem *window = OpenCheck(OpenRows(LottoId, 15, ThreeRows));
        window->chkShowChart->setChecked(true);
        Check(window);
        // The chart page is made current before the views are measured.
        window->PageControl1->setCurrentWidget(window->tsChart);
        for (QChartView *view : {window->pcChart->Chart1, window->pcChart->Chart2}) {
            window->pcChart->setCurrentWidget(view->parentWidget());
            QCoreApplication::processEvents();
            // ExpectShownWhole's count of the dates shown whole must be at least two of the ten.
            EXPECT_GE(testsupport::ExpectShownWhole(*view, dates), 2);
        }
        // Closing every sub-window lets the next font scale open a fresh check window.
        frame->MdiArea->closeAllSubWindows();
    });
}

// The "Trafienia" chart of a check window as its user sees it: the window inside the main window's area and
// the chart in the window's view; a plot of at least 80 pixels and two fifths of the chart; a value axis
// labelled beyond its zero; each level the legend shows named whole.
static void ExpectHitsChartReadable(QWidget &Form, TCheckCharts &Charts)
{
    QChartView &view = *Charts.Chart1;
    testsupport::ShownTexts(view);
    // The sub-window holding the form lies whole inside the main window's MDI area.
    EXPECT_TRUE(frmMain->MdiArea->viewport()->rect().contains(Form.parentWidget()->geometry()));
    const auto *scroller = Form.findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scroller, nullptr);
    // The chart view lies inside the viewport of the form's own scroll area, so the form needs no
    // scrolling to show it.
    EXPECT_TRUE(scroller->viewport()->rect().contains(
        QRect(view.mapTo(scroller->viewport(), QPoint()), view.size())));
    const double chart = view.chart()->size().height();
    const double plot = view.chart()->plotArea().height();
    // Two bounds on the plot: at least 80 pixels, and at least two fifths of the chart's height.
    EXPECT_GE(plot, 80) << "of " << chart;
    EXPECT_GE(plot, 0.4 * chart) << plot;
    const auto *axis = static_cast<QValueAxis *>(view.chart()->axes(Qt::Vertical).front());
    QStringList ticks;
    // Tick labels spaced as the axis spaces them: min plus i steps of (max − min)/(tickCount − 1).
    // With 0 to 10 and six ticks, that gives 0, 2, 4, 6, 8, 10.
    for (int i = 0; i < axis->tickCount(); ++i)
        ticks << QString::number(axis->min() + i * (axis->max() - axis->min()) / (axis->tickCount() - 1));
    EXPECT_GE(ticks.size(), 2);
    EXPECT_EQ(testsupport::ExpectShownWhole(view, ticks), ticks.size());
    // Only ticked levels are drawn, so only their names are looked for in the view.
    QStringList levels;
    for (int i = 0; i < Charts.lbHits->count(); ++i)
        if (Charts.lbHits->item(i)->checkState() == Qt::Checked)
            levels << Charts.lbHits->item(i)->text();
    EXPECT_EQ(testsupport::ExpectShownWhole(view, levels), levels.size());
}

// The hits charts of the system check and of the combination check at their windows' opening size, at the
// default font and at half as large again: each readable, with the winning levels shown and with all of them.
TEST_F(CheckSystemTest, TheHitsChartsShowTheirPlotAxisAndLevelsAtTheOpeningSizeAtEitherFontSize)
{
    frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    // A combination of 1 to 6 is stored in the settings before the windows open, so the
    // combination check below has numbers to run on without a dialog.
    store().setValue("Tools\\1\\1", "Comb", platform::RegValue(platform::Bytes{1, 2, 3, 4, 5, 6}));
    testsupport::ForEachFontScale([&](double) {
        // The main window laid out at the font first.
        QCoreApplication::processEvents();
        TfrmCheckSystem *system = OpenCheck(OpenRows(LottoId, 15, ThreeRows));
        system->chkShowChart->setChecked(true);
        Check(system);
        system->PageControl1->setCurrentWidget(system->tsChart);
        TfrmCheckComb *comb = OpenCheckComb();
        ASSERT_NE(comb, nullptr);
        // The combination check finishes within sendCommand: results are asserted with no event
        // loop in between.
        sendCommand(comb, WM_TASK_START);
        ASSERT_TRUE(comb->HasResults());
        comb->PageControl1->setCurrentWidget(comb->tsChart);
        // The same checks run on both windows; SCOPED_TRACE names the window in any failure.
        for (const auto &[form, charts] :
             {std::pair<QWidget *, TCheckCharts *>(system, system->pcChart), {comb, comb->pcChart}}) {
            SCOPED_TRACE(form->windowTitle().toStdString());
            charts->setCurrentWidget(charts->Chart1->parentWidget());
            ExpectHitsChartReadable(*form, *charts);
            // After Select all, every level is ticked and the chart must still be readable.
            charts->btnSelAll->click();
            // Levels 6 to 1 of the system; 6 to 3, the band the combination check shows.
            ASSERT_EQ(charts->lbHits->count(), form == system ? 6 : 4);
            ExpectHitsChartReadable(*form, *charts);
        }
        frame->MdiArea->closeAllSubWindows();
    });
}

TEST_F(CheckSystemTest, ACheckThatOutrunsTheGuiThreadLeavesItOnlyTheLatestProgress)
{
    TfrmCheckSystem *window = OpenCheck(OpenRows(LottoId, 15, ThreeRows));
    // What the worker hands the GUI thread waits in a queue until the test drains it.
    const auto queue = std::make_shared<platform::QueueDispatcher>();
    // installDispatcher returns the dispatcher it replaces, which is kept here to be put back
    // below.
    const std::shared_ptr<platform::Dispatcher> gui = platform::installDispatcher(queue);
    std::atomic<bool> counted{false};
    // counted is set on the worker once Execute returns, whatever it handed over still waiting in
    // the queue.
    window->Checker = [&counted](TCheckJob &Job, const TMyThread &Thread) {
        Job.Execute(Thread);
        counted = true;
    };
    window->pCheckClick();
    // Only counted is awaited. The queue is not drained, so every report the worker handed over
    // still waits in it.
    WaitUntil([&counted] { return counted.load(); });
    EXPECT_LE(queue->pending(), 2u) << "ten draws reported: the last report waits, and at most the end";
    // With the GUI dispatcher back, draining the queue delivers the waiting items, and the window
    // takes its results.
    platform::installDispatcher(gui);
    WaitUntil([&] {
        queue->drain();
        return window->HasResults();
    });
}

TEST_F(CheckSystemTest, AWinBeyondTheRangeOfMoneyIsToldAsSuchAndTheRestOfTheCheckStands)
{
    // The largest prize the options take for a six: with the three hits of another row on the same
    // draw, the draw's win and every total leave the range of money.
    Games.GameById(LottoId)->Info.Prizes[5][5] = Currency::fromCount(9223372036854775800);
    // The prize set just above is in raw currency units, as fromCount takes them in Money. It sits
    // 7 units below the int64 maximum of 9 223 372 036 854 775 807, so a six plus the 24 of a
    // three passes it.
    TfrmCheckSystem *window = OpenCheck(OpenRows(LottoId, 15, ThreeRows));
    window->chkShowChart->setChecked(true);
    Check(window);
    ASSERT_TRUE(window->HasResults());
    // The overflow shows in the cells, with no message box.
    EXPECT_TRUE(script.boxes().empty());
    const QString beyond = QStringLiteral("poza zakresem");
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 2),
              QStringList({"Razem", "1", "2", "1", "8", beyond}));
    // The nine other draws are counted as usual. Only row 13, the oldest draw and the one with the
    // six, reads as beyond range.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 4 + i), PlainRow(TenDraws[size_t(9 - i)])) << i;
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 13),
              QStringList({"23.01.2024", "1", "", "", "1", beyond}));
    EXPECT_EQ(window->txtTotalCost->text(), Money(90));
    for (const QLineEdit *field : {window->txtWin, window->txtProfit, window->txtAvgProfit})
        EXPECT_EQ(field->text(), beyond);
    // The wins chart has nine points, leaving out the draw whose win is beyond range.
    EXPECT_EQ(static_cast<QLineSeries *>(window->pcChart->Chart2->chart()->series().at(0))->count(), 9);

    // Larger wins first: the one beyond the range leads; its week's sum is beyond it too.
    TSortCol byWin{1, ckWin};
    // Sorts by the win column with entry {1, ckWin}, under which the larger wins come first, as
    // the row checked below expects.
    window->Grid->OnSortColumn(window->Grid, window->Grid->ColCount() - 1, byWin);
    EXPECT_EQ(Cell(*window, 0, 4), "23.01.2024");
    window->rbWeek->setChecked(true);
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 4),
              QStringList({"22.01.2024", "1", "", "1", "3", beyond}));
    // The other week's win is still a plain sum: 4 024 + 48.
    EXPECT_EQ(Cell(*window, 5, 5), Money(4024 + 48));
}

TEST_F(CheckSystemTest, ADownloadsNoticeRefreshesTheRangeLineAndTheCaptionFollowsTheSystem)
{
    TGenSysForm *owner = OpenRows(LottoId, 15, ThreeRows);
    TfrmCheckSystem *window = OpenCheck(owner);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("Sprawdzenie systemu: Skrócony - klasyczny 6/15/3")));
    Check(window);
    ASSERT_TRUE(window->HasResults());

    // A download merged one more draw into the history and posted its notice.
    Games.GameById(LottoId)->DrawsMan->AddDraw({5, 6, 7, 8, 9, 10}, EncodeDate(2024, 2, 13));
    // A notice for game 2 leaves the Lotto results alone. The notice for Lotto then refreshes the
    // range line and drops the ten-draw results.
    BroadcastToChildren(WM_DRAWS_DOWNLOADED, 2, 0, true);
    // Posted events are sent so the notice reaches the window before the expectations.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window->HasResults()) << "another game's draws";
    BroadcastToChildren(WM_DRAWS_DOWNLOADED, LottoId, 0, true);
    QCoreApplication::sendPostedEvents();
    // Eleven draws now, and the added one moves the period's end.
    EXPECT_EQ(testsupport::ViewText(*window->txtDateDesc), "Liczba losowań: 11;   Okres: 23.01.2024 - 13.02.2024;   ");
    EXPECT_EQ(window->eLastDate->text(), "13.02.2024");
    EXPECT_FALSE(window->HasResults()) << "the results counted ten draws";

    // The owner takes a system of four rows: the check window names it.
    TGameData *lotto = Games.GameById(LottoId);
    // A four-row system is set on the owner directly, and the check window's caption follows its
    // size, from 6/15/3 to 6/15/4.
    auto system = std::make_unique<TSysShort>(lotto);
    system->SetParams(15, 6, 4);
    for (const auto &row : {ThreeRows[0], ThreeRows[1], ThreeRows[2], std::vector<int>{4, 5, 6, 7, 8, 9}}) {
        const std::vector<uint8_t> numbers(row.begin(), row.end());
        system->AddComb(numbers.data());
    }
    owner->OpenSystem(lotto, std::move(system));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("Sprawdzenie systemu: Skrócony - klasyczny 6/15/4")));
}

TEST_F(CheckSystemTest, TheChartsOfACheckGoWithTheSystemItChecked)
{
    TGenSysForm *owner = OpenRows(LottoId, 15, ThreeRows);
    TfrmCheckSystem *window = OpenCheck(owner);
    window->chkShowChart->setChecked(true);
    Check(window);
    ASSERT_FALSE(window->pcChart->isHidden());

    // The owner generates a system of four rows: nothing of the three rows' check is charted.
    GenerateIn(owner, 15, 6, 4);
    // GenerateIn above replaced the owner's rows with four generated ones, so the old results and
    // charts go.
    ASSERT_EQ(owner->ViewCount(), 4);
    EXPECT_FALSE(window->HasResults());
    EXPECT_TRUE(window->pcChart->isHidden());

    // Its own check charts the four rows' hits.
    Check(window);
    ASSERT_FALSE(window->pcChart->isHidden());
    // Summing every point of every level line must equal the summed hit totals, so the chart holds
    // exactly the new check's hits.
    int64_t charted = 0, counted = 0;
    for (QAbstractSeries *line : window->pcChart->Chart1->chart()->series())
        for (const QPointF &point : static_cast<QLineSeries *>(line)->points())
            charted += int64_t(point.y());
    for (const int64_t hits : window->Results.Totals.Hits)
        counted += hits;
    EXPECT_EQ(charted, counted);
}

TEST_F(CheckSystemTest, ASystemGeneratedPastTheRowLimitOfACheckIsNotCheckedAndTheWindowSaysWhy)
{
    TGenSysForm *owner = OpenRows(LottoId, 15, ThreeRows);
    TfrmCheckSystem *window = OpenCheck(owner);
    Check(window);
    ASSERT_TRUE(window->HasResults());

    // The owner generates a system of more rows than a check takes.
    const QScopedValueRollback<int32_t> limit(Limits.MaxCombOutput, 3);
    GenerateIn(owner, 15, 6, 4);
    ASSERT_EQ(owner->ViewCount(), 4);
    EXPECT_FALSE(window->HasResults());
    Activate(window);
    // The refusal box is answered OK ahead of time, and script records it for the checks below.
    script.answerBox(platform::IDOK);
    sendCommand(window, WM_TASK_START);
    // Only CheckPending is awaited: the expectations below find that a refused check never set
    // Checking.
    WaitUntil([window] { return !window->CheckPending(); });
    EXPECT_FALSE(window->Checking());
    EXPECT_FALSE(window->HasResults());
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1), QStringList(window->Grid->ColCount(), QString()));
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Nie można sprawdzić systemu, który ma więcej niż 3 kombinacji.");

    // As many rows as the limit are checked.
    Limits.MaxCombOutput = 4;
    // The limit is raised to four, as many as the rows. The rollback above still restores the
    // original value when the test ends.
    Check(window);
    EXPECT_TRUE(window->HasResults());
}

TEST_F(CheckSystemTest, OneClickOnTheCloseButtonOfTheTitleBarClosesTheWindowWhileItChecks)
{
    TGenSysForm *owner = OpenRows(LottoId, 15, ThreeRows);
    TfrmCheckSystem *window = OpenCheck(owner);
    HoldAtFirstReport(window);
    sendCommand(window, WM_TASK_START);
    // The worker now waits in its first report, so the window is mid-check when the close button
    // is clicked.
    WaitUntil([this] { return Held.load(); });

    // The pointer rests on the title, then comes to the close button in one move, as an event loop busy
    // with the check's reports hands the way over.
    const QPointer<QMdiSubWindow> holder = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // The QPointer turns null once the holder is deleted, which the expectation after the click
    // reads.
    ASSERT_TRUE(holder);
    // The pointer crosses the title first and then the close button, as a real pointer would,
    // before the click.
    QTest::mouseMove(holder, TitleBarPart(*holder, QStyle::SC_TitleBarLabel).center());
    const QPoint close = TitleBarPart(*holder, QStyle::SC_TitleBarCloseButton).center();
    QTest::mouseMove(holder, close);
    QTest::mouseClick(holder, Qt::LeftButton, {}, close);
    // Sending the pending DeferredDelete events carries out the holder's deletion now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(holder.isNull());
    EXPECT_EQ(Counted, 1u) << "the closing window stopped and joined its worker";
    EXPECT_EQ(owner->CountChildWindows(cwCheckSystem, 0), 0);
}

TEST_F(CheckSystemTest, SortingBreaksTiesByTheLaterDateAndAChangedRangeWaitsForTheNextCheck)
{
    TfrmCheckSystem *window = OpenCheck(OpenRows(LottoId, 15, ThreeRows));
    Check(window);
    // Sorts by Col with Entry and returns the dates of the day rows, which start at row 4.
    const auto sortedDates = [window](int Col, TSortCol Entry) {
        window->Grid->OnSortColumn(window->Grid, Col, Entry);
        QStringList dates;
        for (int row = 4; row < window->Grid->RowCount(); ++row)
            dates << Cell(*window, 0, row);
        return dates;
    };
    // Largest win first; draws with equal wins go in order of the later date first.
    EXPECT_EQ(sortedDates(window->Grid->ColCount() - 1, {1, ckWin}), QStringList({"23.01.2024", "06.02.2024", "01.02.2024", "25.01.2024", "03.02.2024", "08.02.2024",
                                  "27.01.2024", "10.02.2024", "31.01.2024", "30.01.2024"}));
    // Hit vectors ascending from the top level: no hits at all first, the draw with a six last.
    EXPECT_EQ(sortedDates(1, {-1, ckHits}), QStringList({"30.01.2024", "31.01.2024", "10.02.2024", "08.02.2024", "27.01.2024", "03.02.2024",
                                  "25.01.2024", "06.02.2024", "01.02.2024", "23.01.2024"}));

    // A new check keeps the stored order.
    Check(window);
    // A new check keeps the last sort, by hits, so the draw without hits leads again.
    EXPECT_EQ(Cell(*window, 0, 4), "30.01.2024");

    // Changing the range alone keeps the results until the next check.
    script.onDialog([](QDialog &Dialog) {
        auto &dialog = dynamic_cast<TfrmDrawsFilter &>(Dialog);
        dialog.rbFltTypeLast->setChecked(true);
        dialog.btnOK->click();
    });
    // The scripted dialog picks the last-draw range and confirms, and the command returns 1.
    EXPECT_EQ(sendCommand(window, WM_DRAWS_RANGE), 1);
    EXPECT_EQ(window->Range.Range.Count, 1u);
    // The range changed, but the grid still holds the ten-draw results: 14 rows.
    EXPECT_EQ(window->Grid->RowCount(), 14);
    EXPECT_TRUE(window->HasResults());
    // Every draw marked, as another reader may have left them: the check's own range is the last draw.
    TDrawsManager &history = *Games.GameById(LottoId)->DrawsMan;
    // Every draw is put in the history's range before the check runs on its own one-draw range.
    TDrawsRange every = window->Range.Range;
    every.Mode = drAll;
    history.SetRange(every);
    const auto marks = [&history] {
        std::vector<int32_t> result;
        for (int i = 0; i < history.Count(); ++i)
            result.push_back(history.GetDraw(i).Mark);
        return result;
    };
    const std::vector<int32_t> before = marks();
    Check(window);
    EXPECT_EQ(marks(), before) << "the check leaves the history's marks alone";
    // Header, blank, Razem, blank and the one last draw.
    EXPECT_EQ(window->Grid->RowCount(), 5);
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 4), PlainRow(TenDraws.back()));
    // The cost of one draw: three rows at 3.
    EXPECT_EQ(window->txtTotalCost->text(), Money(9));
}

TEST_F(CheckSystemTest, RowsAboveTheTopLevelCountAtIt)
{
    // Twelve-number rows on a game whose prize tables stop at ten: 12 and 10 of the drawn twenty.
    TfrmCheckSystem *window = OpenCheck(OpenRows(WideId, 14, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                             {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                                                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15}}));
    // Last draw only, with all levels shown, so every level from 10 down gets a column.
    window->rbLastDraw->setChecked(true);
    window->chkShowAllHits->click();
    Check(window);
    ASSERT_EQ(window->Grid->ColCount(), 12) << "Los., '10' down to '1', Wygrana";
    // Draw 1, then two rows at ten hits (the 12-hit row counts at 10) and one row at nine.
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1).mid(0, 3), QStringList({"1", "2", "1"}));
    // Two tens and a nine at 2,50 a unit: 2 x 820 000 + 15 000.
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1).last(), Money((2 * 820000 + 15000) * 5 / 2));
    // The details count each row where the check does.
    script.onDialog([window](QDialog &Dialog) {
        auto &details = dynamic_cast<TfrmCheckSysDetails &>(Dialog);
        // The details dialog's first row is the 12-number row, and its first level is 10.
        EXPECT_EQ(details.Rows.front().Hits.front(), 1) << "twelve hits at '10'";
        EXPECT_EQ(details.Totals.Hits, window->Results.Totals.Hits);
        EXPECT_EQ(details.Totals.Win, window->Results.Totals.Win);
    });
    window->btnDetails->click();

    // So does the combination check: all twelve drawn count at '10'.
    frame->mToolCheckComb->trigger();
    // The newest child form is the combination window just opened.
    auto *comb = qobject_cast<TfrmCheckComb *>(frame->ChildForms().back());
    ASSERT_NE(comb, nullptr);
    TGameData *wide = Games.GameById(WideId);
    comb->SetComb(wide, wide->DefRange, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_TRUE(comb->HasResults());
    EXPECT_EQ(testsupport::GridRowTexts(*comb->Grid1, 5),
              QStringList({"02.03.2024", "1", "", "", "", "", "", "1", Money(820000 * 5 / 2)}));
}

TEST_F(CheckSystemTest, MultiBetRowsCountAsTheirSimpleBets)
{
    TGameData *lotto = Games.GameById(LottoId);
    auto system = std::make_unique<TSysShort>(lotto);
    system->SetParams(8, 7, 2);
    const std::vector<uint8_t> seven = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<uint8_t> other = {1, 2, 3, 10, 11, 12, 13};
    system->AddComb(seven.data());
    system->AddComb(other.data());
    TSystemCheck check;
    check.Reset(lotto->Info, 13, 7);
    TCheckJob job(check, *system, {});
    const std::vector<uint8_t> drawn = {1, 2, 3, 4, 5, 6};
    // MaskOf turns the six drawn numbers into the mask that Check takes.
    const TCheckRow row = job.Check(MaskOf(drawn.data(), 6));
    // Of the seven bets of six numbers in {1..7}: one six and six fives; of those in the other row,
    // the four bets that hold 1, 2 and 3 have three hits.
    EXPECT_EQ(row.Hits, TDynInt64Arr({1, 6, 0, 4, 0, 0}));
    // 2 000 000 for the six, 6 × 4 000 for the fives and 4 × 24 for the threes, so 2 024 096 in
    // total.
    EXPECT_EQ(row.Win, Currency::fromCount((2000000 + 6 * 4000 + 4 * 24) * Currency::Scale));
}

TEST_F(CheckSystemTest, ParamsRecordIsWrittenAsBuiltAndOnlyUsableOwnNumbersAreTaken)
{
    // The expectations below find the group and type bytes of this record unknown: the window
    // falls back to range and days, yet keeps AllHits, Chart and the own numbers 5, 7, 9.
    store().setValue("Tools\\1\\1", "Params", Record(7, 9, 1, 1, {5, 7, 9}, 3));
    TGenSysForm *system = OpenRows(LottoId, 15, ThreeRows);
    TfrmCheckSystem *window = OpenCheck(system);
    EXPECT_TRUE(window->rbRange->isChecked()) << "an unknown check type";
    EXPECT_TRUE(window->rbDay->isChecked()) << "an unknown grouping";
    EXPECT_TRUE(window->chkShowAllHits->isChecked());
    EXPECT_TRUE(window->chkShowChart->isChecked());
    // With all hits shown, the grid has date, six levels and win: 8 columns.
    EXPECT_EQ(window->Grid->ColCount(), 8);
    // Own numbers are shown in ascending order, each after two spaces.
    EXPECT_EQ(window->eNumbers->text(), "  5  7  9");
    window->rbMonth->setChecked(true);
    window->rbLastDraw->setChecked(true);
    window->chkShowChart->setChecked(false);
    // Closing writes the record back with the choices made just above; AllHits and the own numbers
    // are as read.
    window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(system->CountChildWindows(cwCheckSystem, 0), 0);
    EXPECT_EQ(store().value("Tools\\1\\1", "Params"), platform::RegValue(Record(2, 1, 1, 0, {5, 7, 9}, 3)));

    // Each record leaves the window with no own numbers: a count past the numbers given, a zero, a
    // repeat, numbers out of ascending order, a number past 49, or seven numbers.
    const std::vector<platform::Bytes> refused = {
        Record(0, 2, 0, 0, {5, 7, 9}, 200), Record(0, 2, 0, 0, {0, 7, 9}, 3), Record(0, 2, 0, 0, {5, 7, 7}, 3),
        Record(0, 2, 0, 0, {9, 7, 5}, 3),   Record(0, 2, 0, 0, {5, 7, 50}, 3), Record(0, 2, 0, 0, {1, 2, 3, 4, 5, 6, 7}, 7)};
    for (const platform::Bytes &bytes : refused) {
        store().setValue("Tools\\1\\1", "Params", bytes);
        TfrmCheckSystem *another = OpenCheck(system);
        EXPECT_TRUE(another->OwnNumbers.empty());
        EXPECT_EQ(another->eNumbers->text(), "");
        // With no own numbers, the check asks for them, and the dialog is cancelled.
        script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmSelectComb &>(Dialog).btnCancel->click(); });
        Check(another);
        EXPECT_FALSE(another->HasResults()) << "no own numbers, no check";
        another->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Closing the system window closes its check window.
    OpenCheck(system);
    const size_t before = frame->ChildForms().size();
    system->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both the system window and the check window it owns go.
    EXPECT_EQ(frame->ChildForms().size(), before - 2);
}

TEST_F(CheckSystemTest, OwnNumbersComeFromTheEntryDialogKeepTheirResultsAndTheReportHoldsTheCheck)
{
    // The record chooses the own-numbers check, as the assertion below shows, with no numbers
    // stored.
    store().setValue("Tools\\1\\1", "Params", Record(0, 2, 0, 0, {}, 0));
    TfrmCheckSystem *window = OpenCheck(OpenRows(LottoId, 15, ThreeRows));
    ASSERT_TRUE(window->rbNumbers->isChecked());
    // Asked for when the check starts without them; cancelled, nothing is checked.
    script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmSelectComb &>(Dialog).btnCancel->click(); });
    Check(window);
    EXPECT_FALSE(window->HasResults());
    script.onDialog([](QDialog &Dialog) {
        auto &select = dynamic_cast<TfrmSelectComb &>(Dialog);
        // The entry dialog is limited to Lotto's six numbers out of 49.
        EXPECT_EQ(select.MaxLen, 6);
        EXPECT_EQ(select.MaxNumber, 49);
        // Typed unsorted, they are shown sorted once the dialog is confirmed.
        select.eInput->setPlainText(QStringLiteral("15 3 1 14 2"));
        select.btnReadNums->click();
        select.btnOK->click();
    });
    Check(window);
    ASSERT_TRUE(window->HasResults());
    EXPECT_EQ(window->eNumbers->text(), "  1  2  3  14  15");
    // Three hits of the first two rows, two of the third.
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1), QStringList({"0", "0", "0", "2", Money(48)}));
    EXPECT_EQ(window->txtTotalCost->text(), Money(9));
    EXPECT_EQ(window->txtProfit->text(), Money(39));
    // The average profit stays empty for this check on own numbers.
    EXPECT_EQ(window->txtAvgProfit->text(), "");

    // Set before the command so the report it opens can be read back from the script.
    testsupport::expectReport(script);
    sendCommand(window, WM_SYS_REPORT);
    const std::vector<testsupport::XlsxSheet> sheets = testsupport::openedReport(script);
    ASSERT_EQ(sheets.size(), 1u);
    const testsupport::XlsxSheet &sheet = sheets[0];
    const std::vector<std::string> header = {
        "Gra       : Lotto 6 z 49", "Narzędzie : Sprawdzenie systemu", " ", "Parametry", " Zakres danych",
        "  Liczba losowań : 10", "  Okres czasu    : 23.01.2024 - 10.02.2024", "  Ograniczenia   : brak", " ",
        " Rodzaj sprawdzenia  : Własne liczby", "  Kombinacja         :  1  2  3 14 15"};
    for (size_t i = 0; i < header.size(); ++i)
        EXPECT_EQ(sheet.At("B" + std::to_string(i + 2)).Text, header[i]) << i;
    EXPECT_FALSE(sheet.At("B13").HasValue);
    // The threes column of the result row holds the two threes, and the next column their 48.
    EXPECT_EQ(sheet.At("E16").Text, "2");
    EXPECT_EQ(sheet.At("F16").Text, Money(48).toStdString());

    // The history changes: own numbers do not depend on it.
    TGameData *lotto = Games.GameById(LottoId);
    // The assertion expects -1 only when AddDraw refuses the draw.
    ASSERT_NE(lotto->DrawsMan->AddDraw({5, 6, 7, 8, 9, 10}, EncodeDate(2024, 2, 13)), -1);
    // Own-number results stand through the history change, while the last date still updates.
    sendCommand(window, WM_DRAWS_CHANGED, 0, LottoId);
    EXPECT_EQ(window->eLastDate->text(), "13.02.2024");
    EXPECT_TRUE(window->HasResults());
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1).last(), Money(48));

    window->rbLastDraw->setChecked(true);
    Check(window);
    // Header plus the one row of the last draw.
    ASSERT_EQ(window->Grid->RowCount(), 2);
    // 5 6 7 8 9 10: two hits of the first row, three of the second, one of the third.
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1),
              QStringList({"11", "0", "0", "0", "1", Money(24)}));
    // A change to game 2 leaves the last-draw results; the change to Lotto below drops them and
    // leaves an empty row.
    sendCommand(window, WM_DRAWS_CHANGED, 0, 2);
    EXPECT_TRUE(window->HasResults()) << "another game's draws";
    sendCommand(window, WM_DRAWS_CHANGED, 0, LottoId);
    EXPECT_FALSE(window->HasResults());
    EXPECT_EQ(window->Grid->RowCount(), 2);
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1), QStringList(6, QString()));
    EXPECT_EQ(window->txtWin->text(), "");
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStart);
}

// The shipped Lotto history (3,545 draws) and a system of 30,000 distinct rows of 6 of 49.
class CheckSystemHistoryTest : public CheckSystemTest {
protected:
    // Builds the draws file from the shared history text in place of the ten fixture draws.
    void PrepareFolder() override
    {
        MakeLottoDraws(std::string(KORVANTILE_SHARED_DATA) + "/lotto-6z49-history.txt",
                       (folder->path() / "Draws" / "LottoDraws").string());
    }

    // A fixed seed gives the same 30 000 rows on each run.
    static Rows ManyRows()
    {
        std::mt19937 random(2024);
        std::uniform_int_distribution<int> number(1, 49);
        std::set<std::vector<int>> seen;
        Rows rows;
        while (rows.size() < 30000) {
            std::set<int> row;
            while (row.size() < 6)
                row.insert(number(random));
            std::vector<int> sorted(row.begin(), row.end());
            // Each row is six distinct numbers, sorted through the set. The seen set drops
            // repeated rows, so the loop runs until 30 000 distinct rows are found.
            if (seen.insert(sorted).second)
                rows.push_back(std::move(sorted));
        }
        return rows;
    }
};

TEST_F(CheckSystemHistoryTest, ThirtyThousandRowsOverTheHistoryCountAsAPlainRecountOnTheWorker)
{
    const Rows rows = ManyRows();
    TfrmCheckSystem *window = OpenCheck(OpenRows(LottoId, 49, rows));
    // Set on the worker and read after Check has waited for it to end.
    std::thread::id counter;
    window->Checker = [&counter](TCheckJob &Job, const TMyThread &Thread) {
        counter = std::this_thread::get_id();
        Job.Execute(Thread);
    };
    Check(window);
    ASSERT_TRUE(window->HasResults());
    // The id must be set at all, and must not be the test's own thread.
    EXPECT_NE(counter, std::thread::id());
    EXPECT_NE(counter, std::this_thread::get_id()) << "counted on the worker";

    const TDrawsManager &history = *Games.GameById(LottoId)->DrawsMan;
    ASSERT_EQ(history.Count(), 3545);
    ASSERT_EQ(window->Results.DrawResults.size(), 3545u);
    PlainCheck total;
    for (int i = 0; i < history.Count(); ++i) {
        // Newest first.
        const TDraw &draw = history.GetDraw(history.Count() - 1 - i);
        // DrawResults runs newest first while the history is indexed oldest first, hence the
        // reversed index.
        const PlainCheck plain = CountPlainly(rows, std::vector<int>(draw.Numbers.begin(), draw.Numbers.end()));
        const TCheckRow &row = window->Results.DrawResults[size_t(i)];
        ASSERT_EQ(row.Date, draw.Date) << i;
        ASSERT_EQ(row.Hits, TDynInt64Arr(plain.Hits.begin(), plain.Hits.end())) << i;
        ASSERT_EQ(row.Win, Currency::fromCount(plain.Win * Currency::Scale)) << i;
        for (size_t level = 0; level < 6; ++level)
            total.Hits[level] += plain.Hits[level];
        total.Win += plain.Win;
    }
    EXPECT_EQ(window->Results.Totals.Hits, TDynInt64Arr(total.Hits.begin(), total.Hits.end()));
    // Razem row texts: the four winning levels through CountText, then the win.
    QStringList totals = {"Razem"};
    for (size_t level = 0; level < 4; ++level)
        totals << CountText(total.Hits[level]);
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 2), totals << Money(total.Win));
    // Four head rows plus one row per draw.
    EXPECT_EQ(window->Grid->RowCount(), 3545 + 4);
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStart | cmdReport);
}

TEST_F(CheckSystemHistoryTest, StopOrClosingDuringACheckEndsItWithNothingShown)
{
    TGenSysForm *owner = OpenRows(LottoId, 49, ManyRows());
    TfrmCheckSystem *window = OpenCheck(owner);
    HoldAtFirstReport(window);

    sendCommand(window, WM_TASK_START);
    WaitUntil([this] { return Held.load(); });
    // While held, Read and Stop are on and the status bar names the running check.
    EXPECT_TRUE(window->Checking());
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStop);
    EXPECT_EQ(frame->ALStatusBar1->Panels[1].Text, "Sprawdzanie systemu...");
    // Stop comes from the main window's menu.
    frame->mTaskStop->trigger();
    WaitUntil([window] { return !window->Checking(); });
    EXPECT_EQ(Counted, 1u) << "Stop joined the worker, which counted no draw after it";
    // What the worker reported before the stop is not shown.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->HasResults());
    EXPECT_EQ(window->Grid->RowCount(), 2);
    EXPECT_EQ(testsupport::GridRowTexts(*window->Grid, 1), QStringList(window->Grid->ColCount(), QString()));
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStart);
    // The stop resets the progress bar, its label and the status panel.
    EXPECT_EQ(frame->ALProgressBar1->Position(), 0);
    EXPECT_EQ(frame->lblProg->text(), "");
    EXPECT_EQ(frame->ALStatusBar1->Panels[1].Text, "");
    EXPECT_TRUE(script.boxes().empty()) << "a stop is not a failure";

    // Cleared so the next wait sees the new run's hold, not the old one.
    Held = false;
    sendCommand(window, WM_TASK_START);
    WaitUntil([this] { return Held.load(); });
    // Close succeeds while the worker is held, and the expectation after it finds the worker
    // already joined.
    EXPECT_TRUE(window->Close());
    EXPECT_FALSE(window->Checking()) << "the closing window joins its worker";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner->CountChildWindows(cwCheckSystem, 0), 0);
    EXPECT_EQ(frame->lblProg->text(), "");
    EXPECT_EQ(frame->ALStatusBar1->Panels[1].Text, "") << "the check that wrote it is gone";
}
