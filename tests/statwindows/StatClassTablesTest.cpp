// The windows of the per-draw class tables ("Kolejne liczby", "Różne", "Przedziały liczbowe") over the
// real Lotto history and over a classic system: their cells against plain counts, the layouts of the
// shared class table, the stored parameters and the reports; the computations and sorts of every class
// table window on its worker, with Stop.
#include "controls/FloatSpin.h"
#include "core/ProgramLocale.h"
#include "engine/UDrawsDB.h"
#include "engine/USysGeneral.h"
#include "output/FSelRepItems.h"
#include "shell/FGlobalControls.h"
#include "stats/UStatSuccNums.h"
#include "statwindows/ClassTablePage.h"
#include "statwindows/FStatDigits.h"
#include "statwindows/FStatIntervals.h"
#include "statwindows/FStatMisc.h"
#include "statwindows/FStatRangeFreqs.h"
#include "statwindows/FStatSuccNums.h"
#include "statwindows/PatternTablePage.h"
#include "syswindows/FParSysShort.h"
#include "syswindows/FSysShort.h"
#include "tests/fixtures/ReportRoad.h"
#include "tests/statwindows/StatWindowTestSupport.h"
#include "tests/support/ReferenceMath.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace {

// The run lengths of ascending numbers: how many runs of each length.
std::map<int, int> Runs(const TDynByteArr &Numbers)
{
    std::map<int, int> runs;
    int len = 1;
    // The loop runs to i == size so the last run is closed too. A number without its successor
    // beside it leaves len at 1 and is never counted. Example: 3 4 5 9 10 20 gives runs of 3 and
    // 2, so the map is {2:1, 3:1}.
    for (size_t i = 1; i <= Numbers.size(); ++i) {
        if (i < Numbers.size() && Numbers[i] == Numbers[i - 1] + 1) {
            ++len;
            continue;
        }
        if (len > 1)
            ++runs[len];
        len = 1;
    }
    return runs;
}

// The values a chart shows: the points of its lines and areas, the bars of its bar sets.
int ChartValues(const QChartView &View)
{
    int values = 0;
    for (QAbstractSeries *series : View.chart()->series()) {
        // A QAreaSeries is not a QXYSeries, so areas reach the second branch and count only their
        // upper line's points. Bar series add every bar set's count.
        if (const auto *line = qobject_cast<const QXYSeries *>(series))
            values += int(line->count());
        else if (const auto *area = qobject_cast<const QAreaSeries *>(series))
            values += int(area->upperSeries()->count());
        else if (const auto *bars = qobject_cast<const QAbstractBarSeries *>(series))
            for (const QBarSet *set : bars->barSets())
                values += int(set->count());
    }
    return values;
}

} // namespace

class StatClassTablesTest : public StatWindowTest {
protected:
    template <typename Window>
    Window *OpenFromFrame(int MenuItem)
    {
        // Menu positions 4, 1 and 5 in the helpers below follow the order of mStat's actions; each
        // helper answers the newest child window of its type.
        frame->mStat->actions().at(MenuItem)->trigger();
        return NewestChild<Window>();
    }
    TfrmStatSucc *OpenSucc() { return OpenFromFrame<TfrmStatSucc>(4); }
    TfrmStatMisc *OpenMisc() { return OpenFromFrame<TfrmStatMisc>(1); }
    TfrmStatIntervals *OpenIntervals() { return OpenFromFrame<TfrmStatIntervals>(5); }
    // The class details' chart page made current: its chart is drawn while it can be seen.
    static void ShowDetailsChart(TfrmStatClassPatterns &Window)
    {
        // The outer page is switched to the details first, then the details' inner tab 1, the
        // chart.
        Window.PageControl2->setCurrentWidget(Window.Classes->DetailsPage);
        Window.Classes->DetailsPage->setCurrentIndex(1);
    }
};

TEST_F(StatClassTablesTest, ConsecutiveNumbersShowEveryDrawsRunsGroupsAndPatterns)
{
    OpenFrame();
    TfrmStatSucc *window = OpenSucc();
    ASSERT_NE(window, nullptr);
    Compute(window);
    // More than 3000 draws confirms the real history is loaded, so the rarer run lengths and
    // patterns below occur.
    const int draws = History().Count();
    ASSERT_GT(draws, 3000);

    // The run lengths found anywhere, and the plain counts of every class.
    std::map<int, std::map<int, int>> groups; // length -> runs -> draws
    // A pattern key lists each run's length ascending, repeated once per run and joined by " - ".
    // A draw with no run is "0"; {2:2, 3:1} becomes "2 - 2 - 3".
    std::map<std::string, int> patterns;
    std::map<int, int64_t> sums;
    for (int i = 0; i < draws; ++i) {
        const std::map<int, int> runs = Runs(History().GetDraw(i).Numbers);
        std::string pattern;
        for (const auto &[len, count] : runs)
            for (int k = 0; k < count; ++k)
                pattern += (pattern.empty() ? "" : " - ") + std::to_string(len);
        ++patterns[pattern.empty() ? "0" : pattern];
        for (const auto &[len, count] : runs)
            sums[len] += count;
    }
    // Every run length that occurs in any draw, ascending: the window shows one class per length.
    std::vector<int> lengths;
    for (const auto &[len, sum] : sums)
        lengths.push_back(len);
    // A second pass, since the lengths are known only after the first. Each draw is counted once
    // per length, with 0 where it has no such run, so each class's groups add up to draws.
    for (int i = 0; i < draws; ++i) {
        const std::map<int, int> runs = Runs(History().GetDraw(i).Numbers);
        for (int len : lengths)
            ++groups[len][runs.count(len) ? runs.at(len) : 0];
    }
    const int classes = int(lengths.size());
    ASSERT_GE(classes, 2);
    TStringAlignGrid &details = *window->Classes->sgDetails;
    // One column per class plus the date column; one row per draw plus the header row.
    ASSERT_EQ(details.ColCount(), classes + 1);
    ASSERT_EQ(details.RowCount(), draws + 1);

    // The newest draw, one with a run of three and one without any run, cell by cell.
    const int withThree = RowWhere([](const TDraw &D) { return Runs(D.Numbers).count(3) > 0; });
    const int withNone = RowWhere([](const TDraw &D) { return Runs(D.Numbers).empty(); });
    ASSERT_GT(withThree, 0);
    // Row 1 is the newest draw, because the details are shown newest first.
    for (const int row : {1, withThree, withNone}) {
        const TDraw &draw = NewestFirst(row);
        const std::map<int, int> runs = Runs(draw.Numbers);
        QStringList expected = {DateOf(draw)};
        for (int len : lengths)
            expected << Count(runs.count(len) ? runs.at(len) : 0);
        EXPECT_EQ(testsupport::GridRowTexts(details, row), expected) << row;
        QString pattern;
        for (const auto &[len, count] : runs)
            for (int k = 0; k < count; ++k)
                pattern += (pattern.isEmpty() ? "" : " - ") + QString::number(len);
        EXPECT_EQ(testsupport::GridRowTexts(*window->Patterns->sgDetails, row),
                  (QStringList{DateOf(draw), pattern.isEmpty() ? QStringLiteral("0") : pattern}));
    }
    // Selecting a cell shows its draw's numbers.
    details.setRow(withThree);
    // Each number is printed as "%2d " (two places and a space), which is how the selected
    // combination's edit shows it.
    QString numbers;
    for (uint8_t number : NewestFirst(withThree).Numbers)
        numbers += QString::asprintf("%2d ", number);
    EXPECT_EQ(window->Classes->eSelComb->text(), numbers);

    // Grouping: per class its run counts ascending with their draws; summary per class.
    TStringAlignGrid &aggr = *window->Classes->sgAggr;
    // Grouping gives each class two columns: the number of runs in a draw and how many draws have
    // it.
    ASSERT_EQ(aggr.ColCount(), 2 * classes);
    int64_t grand = 0;
    for (const auto &[len, sum] : sums)
        grand += sum;
    for (int c = 0; c < classes; ++c) {
        const std::map<int, int> &byRuns = groups[lengths[size_t(c)]];
        int row = 1;
        // The mean is the class's total runs over all draws. The deviation is the population one,
        // sqrt(sum count*(runs-mean)^2 / draws). Example: 3 draws with 0, 1 and 1 runs gives a
        // mean of 2/3, sumSq 6/9 and a deviation of 0.471.
        double sumSq = 0, mean = double(sums[lengths[size_t(c)]]) / draws;
        for (const auto &[runs, count] : byRuns) {
            EXPECT_EQ(testsupport::GridRowTexts(aggr, row).mid(2 * c, 2),
                      (QStringList{QString::number(runs) + ' ', QString::number(count) + ' '}));
            sumSq += count * (runs - mean) * (runs - mean);
            ++row;
        }
        // Summary row per class: "K" with the length, the least and greatest run counts (the
        // grouping map's first and last keys), mean, deviation, total runs and that total's share
        // of all runs in percent.
        EXPECT_EQ(testsupport::GridRowTexts(*window->Classes->sgTotal, c + 1),
                  (QStringList{
                      "K" + QString::number(lengths[size_t(c)]), QString::number(byRuns.begin()->first) + ' ',
                      QString::number(byRuns.rbegin()->first) + ' ', Real(mean),
                      Real(std::sqrt(sumSq / draws)), QString::number(sums[lengths[size_t(c)]]) + ' ',
                      QString::fromStdString(
                          FormatFloat("0.00", 100.0 * double(sums[lengths[size_t(c)]]) / double(grand))) +
                          "% "}));
    }
    std::map<std::string, int> shownPatterns;
    TStringAlignGrid &patternGroups = *window->Patterns->sgAggr;
    // Row 0 is the header. The counts carry a trailing space, hence trimmed().
    for (int row = 1; row < patternGroups.RowCount(); ++row) {
        const QStringList texts = testsupport::GridRowTexts(patternGroups, row);
        shownPatterns[texts[0].toStdString()] = texts[1].trimmed().toInt();
    }
    // The whole maps are compared, so a missing, extra or miscounted pattern fails.
    EXPECT_EQ(shownPatterns, patterns);
}

TEST_F(StatClassTablesTest, TheClassTableKeepsItsSortsLayoutsAndSelectedClass)
{
    OpenFrame();
    TfrmStatSucc *window = OpenSucc();
    ShowDetailsChart(*window);
    Compute(window);
    TClassTablePage &page = *window->Classes;
    TStringAlignGrid &details = *page.sgDetails;
    // Minus the date column, which the by-draw layout keeps fixed.
    const int classes = details.ColCount() - 1;
    ASSERT_GE(classes, 2);
    // While sorted by draw, latest first, the running mean ends at the oldest draw: its first point is
    // the mean over every draw.
    ASSERT_FALSE(page.MeanSeries->points().isEmpty());
    EXPECT_TRUE(page.MeanSeries->isVisible());
    EXPECT_DOUBLE_EQ(page.MeanSeries->at(0).y(), window->StatSucc->SummaryRows[0].Mean);

    // Sorted by the second class's values: a draw and a value column per class, no fixed column; the
    // class stays selected and the running mean goes.
    details.setCol(2);
    // Column 0 is the date and column 1 the first class, so header 2 sorts by the second class.
    ClickHeader(details, 2);
    WaitForResults(window);
    // In the sorted layout each class has its own draw column and value column, so for class c the
    // draw is at 2c and the value at 2c+1.
    ASSERT_EQ(details.ColCount(), 2 * classes);
    EXPECT_EQ(details.FixedCols(), 0);
    // The selection moved to the second class's value column (3), not to column 2, which is now
    // that class's draw column.
    EXPECT_EQ(page.ColumnClass(details.Col()), 1);
    EXPECT_FALSE(page.IsDrawColumn(details.Col()));
    EXPECT_TRUE(page.IsDrawColumn(2));
    EXPECT_FALSE(page.MeanSeries->isVisible());
    const auto valuesOf = [&](int Col) {
        std::vector<int> values;
        for (const QString &text : testsupport::GridColumnTexts(details, Col))
            values.push_back(text.trimmed().toInt());
        return values;
    };
    // Column 3 holds the second class's values. The order is descending, so its reverse must be
    // ascending.
    std::vector<int> descending = valuesOf(3);
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    // A positive top value shows the column holds real counts rather than only zeros.
    EXPECT_GT(descending.front(), 0);

    // A new computation keeps the user's sort.
    Compute(window);
    ASSERT_EQ(details.ColCount(), 2 * classes);
    EXPECT_EQ(valuesOf(3), descending);

    // Back by draw: one draw column; the class stays selected; the running mean returns.
    ClickHeader(details, 2);
    WaitForResults(window);
    ASSERT_EQ(details.ColCount(), classes + 1);
    EXPECT_EQ(details.FixedCols(), 1);
    // Column 2 is again the second class's value column in the by-draw layout.
    EXPECT_EQ(details.Col(), 2);
    EXPECT_TRUE(page.MeanSeries->isVisible());
    EXPECT_EQ(testsupport::GridRowTexts(details, 1)[0], DateOf(NewestFirst(1)));
}

TEST_F(StatClassTablesTest, MiscellaneousPropertiesOfChosenDrawsAndTheirExpectedValues)
{
    OpenFrame();
    TfrmStatMisc *window = OpenMisc();
    ASSERT_NE(window, nullptr);
    Compute(window);
    const int draws = History().Count();

    const auto even = [](uint8_t Number) { return Number % 2 == 0; };
    // A draw without any even number; it must be past row 1 so the two checked rows differ.
    const int noEven = RowWhere([&](const TDraw &D) { return std::none_of(D.Numbers.begin(), D.Numbers.end(), even); });
    ASSERT_GT(noEven, 1);
    for (const int row : {1, noEven}) {
        const TDraw &draw = NewestFirst(row);
        // Row r, counted newest first, is history index draws - r, so the draw before it is index
        // draws - r - 1. The common column counts the numbers shared with that draw.
        const TDraw &previous = History().GetDraw(draws - row - 1);
        int evens = 0, primes = 0, sum = 0, tens = 0, units = 0, common = 0;
        for (uint8_t x : draw.Numbers) {
            evens += even(x);
            primes += testsupport::isPrime(x);
            sum += x;
            // Digits are split per number: 37 adds 3 to tens and 7 to units, and the digit sum
            // column is tens + units.
            tens += x / 10;
            units += x % 10;
            common += int(std::count(previous.Numbers.begin(), previous.Numbers.end(), x));
        }
        // Columns: date, evens, odds (six numbers per draw), primes, sum, digit sum, tens, units,
        // numbers shared with the previous draw, lowest, highest, and their span.
        EXPECT_EQ(testsupport::GridRowTexts(*window->Classes->sgDetails, row),
                  (QStringList{DateOf(draw), Count(evens), Count(6 - evens), Count(primes), Count(sum),
                               Count(tens + units), Count(tens), Count(units), Count(common),
                               Count(draw.Numbers.front()), Count(draw.Numbers.back()),
                               Count(draw.Numbers.back() - draw.Numbers.front())}))
            << row;
        EXPECT_EQ(testsupport::GridRowTexts(*window->Patterns->sgDetails, row),
                  (QStringList{DateOf(draw), QString::asprintf("%02dP - %02dN", evens, 6 - evens)}));
    }
    // The even numbers' summary: their spread, mean and the expected 6 x 24 / 49.
    int64_t evens = 0;
    // least starts at the maximum of 6 and most at 0, so the first draw sets both.
    int least = 6, most = 0;
    for (int i = 0; i < draws; ++i) {
        const TDynByteArr &numbers = History().GetDraw(i).Numbers;
        const int count = int(std::count_if(numbers.begin(), numbers.end(), even));
        evens += count;
        least = std::min(least, count);
        most = std::max(most, count);
    }
    const QStringList summary = testsupport::GridRowTexts(*window->Classes->sgTotal, 1);
    EXPECT_EQ(summary.mid(0, 5), (QStringList{"Parzyste", QString::number(least) + ' ', QString::number(most) + ' ',
                                              Real(double(evens) / draws), Real(6.0 * 24 / 49)}));
}

TEST_F(StatClassTablesTest, NumberRangesFromTheButtonsAndTheirExpectedCounts)
{
    OpenFrame();
    TfrmStatIntervals *window = OpenIntervals();
    ASSERT_NE(window, nullptr);
    // No stored record: one range of every number.
    EXPECT_EQ(testsupport::GridRowTexts(*window->sgIntervals, 0), QStringList{"01..49"});

    // Begin 1 and width 10 cut 1..49 into tens; the last range is clipped at 49.
    window->seBegin->SetValue(1);
    window->seWidth->SetValue(10);
    window->btnFill->click();
    EXPECT_EQ(testsupport::GridRowTexts(*window->sgIntervals, 0),
              (QStringList{"01..10", "11..20", "21..30", "31..40", "41..49"}));
    // Start is on; Report is not, since nothing has been computed yet.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStart);
    Compute(window);
    EXPECT_EQ(window->PageControl1->currentIndex(), 1);
    const QStringList expected = testsupport::GridColumnTexts(*window->Classes->sgTotal, 4);
    // Column 4 is the expected count per draw, six times the range's share of 49: a ten-number
    // range gives 60/49, and 41..49 (nine numbers) gives 54/49.
    EXPECT_EQ(expected, (QStringList{Real(60.0 / 49), Real(60.0 / 49), Real(60.0 / 49), Real(60.0 / 49), Real(54.0 / 49)}));
    // The statistic keeps its rows as loaded, oldest first; the window's sort shows the newest first.
    const TDraw &newest = NewestFirst(1);
    QStringList cells = {DateOf(newest)};
    // (x - 1) / 10 puts 1..10 in range 0 and 41..49 in range 4, matching the filled ranges.
    for (int range = 0; range < 5; ++range)
        cells << Count(std::count_if(newest.Numbers.begin(), newest.Numbers.end(),
                                     [&](int x) { return (x - 1) / 10 == range; }));
    EXPECT_EQ(testsupport::GridRowTexts(*window->Classes->sgDetails, 1), cells);

    // From 5 on the numbers 1..4 are in no range.
    window->seBegin->SetValue(5);
    window->btnFill->click();
    EXPECT_EQ(testsupport::GridRowTexts(*window->sgIntervals, 0),
              (QStringList{"05..14", "15..24", "25..34", "35..44", "45..49"}));
    Compute(window);
    int counted = 0;
    // The ranges' counts for the newest draw add up to its numbers of 5 or more, since 1..4 lie
    // outside every range.
    for (const QString &text : testsupport::GridRowTexts(*window->Classes->sgDetails, 1).mid(1))
        counted += text.trimmed().toInt();
    EXPECT_EQ(counted, std::count_if(newest.Numbers.begin(), newest.Numbers.end(), [](int x) { return x >= 5; }));

    // One pressed button makes no range: Start is off, and a Start sent anyway computes nothing.
    window->btnDeselect->click();
    // Button i is the boundary after number i. Here only 7 is pressed, which bounds nothing.
    window->Buttons[7]->click();
    EXPECT_EQ(window->PressedCount, 1);
    // Report stays on because the previous results are still there.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdReport);
    sendCommand(window, WM_TASK_START);
    EXPECT_TRUE(window->HasResults()) << "the last results stay";
    // Still the date plus the five ranges from the last computation.
    EXPECT_EQ(window->Classes->sgDetails->ColCount(), 6);
    // Buttons 7 and 49 together bound 8..49.
    window->Buttons[49]->click();
    EXPECT_EQ(testsupport::GridRowTexts(*window->sgIntervals, 0), QStringList{"08..49"});
    EXPECT_EQ(EnabledMask(), cmdRead | cmdReport | cmdStart);

    // A game without draws: Start stays off.
    frame->cbGame->setCurrentIndex(Games.GameIndexOfId(2));
    TfrmStatIntervals *empty = OpenIntervals();
    // The game switched to has no draws, so the new window's range is empty.
    ASSERT_TRUE(empty->Range.Empty());
    // Neither Start nor Report: no draws and no results.
    EXPECT_EQ(EnabledMask(), cmdRead);
    sendCommand(empty, WM_TASK_START);
    EXPECT_FALSE(empty->HasResults());
}

TEST_F(StatClassTablesTest, OverAClassicSystemEachWindowCountsTheSystemsRows)
{
    OpenFrame();
    TfrmSysShort *system = ClassicSystem(6, 12, 20);
    ASSERT_EQ(system->State, 0);
    std::vector<TDynByteArr> rows;
    // Each row keeps the first six numbers GetComb answers for it.
    for (int i = 0; i < system->ViewCount(); ++i) {
        const uint8_t *comb = system->System->GetComb(i, true);
        rows.emplace_back(comb, comb + 6);
    }
    const int count = int(rows.size());
    // Latest first: the last row at the top.
    const auto columnOf = [&](auto Value) {
        QStringList texts;
        for (int i = count - 1; i >= 0; --i)
            texts << Count(Value(rows[size_t(i)]));
        return texts;
    };

    // The statistics are opened from the system's window, so they count its rows instead of the
    // draw history.
    sendCommand(system, WM_SYS_STATS, TfrmStatMisc::MiscStatIndex);
    auto *misc = NewestChild<TfrmStatMisc>();
    ASSERT_NE(misc, nullptr);
    Compute(misc);
    // Over a system the first column holds the combination number instead of a date.
    EXPECT_EQ(misc->Classes->sgDetails->unmarkedCaption(0), "Nr komb.");
    EXPECT_EQ(misc->Patterns->sgDetails->unmarkedCaption(0), "Nr komb.");
    // Column 4 is the sum, after date, evens, odds and primes.
    EXPECT_EQ(testsupport::GridColumnTexts(*misc->Classes->sgDetails, 4),
              columnOf([](const TDynByteArr &R) { return std::accumulate(R.begin(), R.end(), 0); }));

    sendCommand(system, WM_SYS_STATS, TfrmStatSucc::SuccStatIndex);
    auto *succ = NewestChild<TfrmStatSucc>();
    Compute(succ);
    // The first class is runs of length 2.
    ASSERT_EQ(succ->Classes->sgDetails->unmarkedCaption(1), "K2");
    EXPECT_EQ(testsupport::GridColumnTexts(*succ->Classes->sgDetails, 1), columnOf([](const TDynByteArr &R) {
                  const std::map<int, int> runs = Runs(R);
                  return runs.count(2) ? runs.at(2) : 0;
              }));

    sendCommand(system, WM_SYS_STATS, TfrmStatIntervals::IntervalsStatIndex);
    auto *ranges = NewestChild<TfrmStatIntervals>();
    // Width 25 from begin 1 gives the ranges 1..25 and 26..49; column 1 counts the first.
    ranges->seWidth->SetValue(25);
    ranges->btnFill->click();
    Compute(ranges);
    // Sorted by draw the other way: the first row first.
    QStringList first;
    for (const TDynByteArr &row : rows)
        first << Count(std::count_if(row.begin(), row.end(), [](int x) { return x <= 25; }));
    // Clicking the first column's header reverses the draw order to oldest first.
    ClickHeader(*ranges->Classes->sgDetails, 0);
    WaitForResults(ranges);
    EXPECT_EQ(testsupport::GridColumnTexts(*ranges->Classes->sgDetails, 1), first);
}

TEST_F(StatClassTablesTest, StoredParametersAreTheRecordsBytes)
{
    OpenFrame();
    TfrmStatMisc *misc = OpenMisc();
    // The details chart offers 11 items, so index 10 is the last valid one and 11 is out of range.
    ASSERT_EQ(misc->Classes->lbDetChart->count(), 11);
    misc->Classes->lbDetChart->setCurrentRow(3);
    misc->Classes->lbGDetChart->setCurrentRow(10);
    ASSERT_TRUE(misc->Close());
    ProcessPosted();
    // The record holds the two chosen rows as four-byte little-endian integers: 3, then 10.
    EXPECT_EQ(store().value("Stats\\1\\1", "Params"), platform::RegValue(platform::Bytes{3, 0, 0, 0, 10, 0, 0, 0}));
    // A hand-built record: 5 is taken, 11 leaves the first item; a computation keeps both.
    store().setValue("Stats\\1\\1", "Params", platform::Bytes{5, 0, 0, 0, 11, 0, 0, 0});
    misc = OpenMisc();
    ShowDetailsChart(*misc);
    Compute(misc);
    EXPECT_EQ(misc->Classes->lbDetChart->currentRow(), 5);
    EXPECT_EQ(misc->Classes->lbGDetChart->currentRow(), 0);
    EXPECT_EQ(misc->Classes->DetChart->chart()->title(), "Suma 1 cyfry");
    ASSERT_TRUE(misc->Close());
    ProcessPosted();

    TfrmStatIntervals *ranges = OpenIntervals();
    ranges->seWidth->SetValue(10);
    ranges->btnFill->click();
    ASSERT_TRUE(ranges->Close());
    ProcessPosted();
    // Begin and width as four-byte integers, then one byte per button 0..49 from offset 8, set to
    // 1 where pressed; the rest of the 108 bytes stay zero.
    platform::Bytes expected = {1, 0, 0, 0, 10, 0, 0, 0};
    expected.resize(108, 0);
    for (int button : {0, 10, 20, 30, 40, 49})
        expected[size_t(8 + button)] = 1;
    EXPECT_EQ(store().value("Stats\\1\\6", "Params"), platform::RegValue(expected));

    // Begin 3 and width 7 come back to the spins, but the ranges follow the stored buttons: 2, 5
    // and 49 give 3..5 and 6..49, not sevens from 3.
    platform::Bytes stored = {3, 0, 0, 0, 7, 0, 0, 0};
    stored.resize(108, 0);
    for (int button : {2, 5, 49})
        stored[size_t(8 + button)] = 1;
    store().setValue("Stats\\1\\6", "Params", stored);
    ranges = OpenIntervals();
    EXPECT_EQ(SpinValue(ranges->seBegin), 3);
    EXPECT_EQ(SpinValue(ranges->seWidth), 7);
    EXPECT_EQ(testsupport::GridRowTexts(*ranges->sgIntervals, 0), (QStringList{"03..05", "06..49"}));
}

TEST_F(StatClassTablesTest, ReportsOfferTheirTablesUnderTheirSheetNames)
{
    OpenFrame();
    struct TCase {
        TGenStatForm *Window;
        QStringList Items;
        std::vector<std::string> Sheets;
        std::string StatLine;
    };
    const QStringList common = {"Szczegóły", "Szczegóły - grupowanie", "Szczegóły - podsumowanie"};
    const std::vector<std::string> commonSheets = {"Szczegóły", "Szczegóły - grupowanie", "Szczegóły - podsumowanie"};
    TfrmStatSucc *succ = OpenSucc();
    TfrmStatMisc *misc = OpenMisc();
    TfrmStatIntervals *ranges = OpenIntervals();
    // Per window: the items the report dialog offers, the sheet names written (the P-N details
    // sheet is named differently from its item) and the statistic line in B3.
    const std::vector<TCase> cases = {
        {succ, common + QStringList{"Układy - szczegóły", "Układy - grupowanie"},
         {commonSheets[0], commonSheets[1], commonSheets[2], "Układy - szczegóły", "Układy - grupowanie"},
         "Statystyka : Kolejne liczby"},
        {misc, common + QStringList{"Układy P-N - szczegóły", "Układy P-N - grupowanie"},
         {commonSheets[0], commonSheets[1], commonSheets[2], "Układy P-N", "Układy P-N - grupowanie"},
         "Statystyka : Różne"},
        {ranges, common, commonSheets, "Statystyka : Przedziały"},
    };
    for (const TCase &c : cases) {
        // Each window is made the active subwindow before it computes and reports.
        frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(c.Window->parentWidget()));
        Compute(c.Window);
        // The dialog handler is registered before the report command, checks the offered items and
        // confirms with OK.
        script.onDialog([&](QDialog &Dialog) {
            auto &items = dynamic_cast<TfrmSelRepItems &>(Dialog);
            QStringList offered;
            for (int i = 0; i < items.CheckListBox1->count(); ++i)
                offered << items.CheckListBox1->item(i)->text();
            EXPECT_EQ(offered, c.Items);
            items.btnOK->click();
        });
        testsupport::expectReport(script);
        sendCommand(c.Window, WM_SYS_REPORT);
        // A workbook per window.
        ASSERT_EQ(script.openedDocuments().size(), size_t(&c - cases.data()) + 1);
        const std::vector<testsupport::XlsxSheet> sheets = testsupport::readXlsx(script.openedDocuments().back().toStdString());
        std::vector<std::string> names;
        for (const testsupport::XlsxSheet &sheet : sheets)
            names.push_back(sheet.Name);
        EXPECT_EQ(names, c.Sheets);
        ASSERT_FALSE(sheets.empty());
        EXPECT_EQ(sheets[0].At("B3").Text, c.StatLine);
        // The details from row 11, below the header's range lines.
        EXPECT_EQ(sheets[0].At("B11").Text, "Los.");
    }
}

// The class table windows compute and sort on their worker: while a run counts, the window answers, its
// progress panel shows and only Stop is on; Stop ends the run at its poll and leaves no results; the next
// Start shows them; a header sort of the patterns (or of the class details where there are no patterns)
// stopped at its poll leaves every table as before the click.
TEST_F(StatClassTablesTest, EveryClassTableWindowComputesAndSortsOnItsWorkerWithStop)
{
    OpenFrame();
    const std::pair<int, const char *> windows[] = {
        {TfrmStatMisc::MiscStatIndex, "Różne"},
        {TfrmStatSucc::SuccStatIndex, "Kolejne liczby"},
        {TfrmStatIntervals::IntervalsStatIndex, "Przedziały liczbowe"},
        {TfrmStatDigits::DigitsStatIndex, "Cyfry"},
        {TfrmStatRangeFreqs::RangeFreqsStatIndex, "Zakresy częstotliwości"}};
    for (const auto &[statIndex, name] : windows) {
        SCOPED_TRACE(name);
        OpenStatWindow(statIndex);
        auto *window = NewestChild<TGenStatForm>();
        ASSERT_NE(window, nullptr);
        TStat &stat = *window->Stat;
        // The hold stops the worker when it reaches the counting step and records whether it left
        // and whether any poll came after.
        THold hold{TStatStep::Counting};
        hold.Attach(stat);
        sendCommand(window, WM_TASK_START);
        // Waits on the main thread while the worker is held, so the checks below see the window
        // during a run.
        ASSERT_TRUE(ProcessUntil([&] { return hold.Reached.load(); }));
        // State 2 is a running task; only Read and Stop are on.
        EXPECT_EQ(window->State, 2);
        EXPECT_FALSE(window->Panel1->isHidden());
        EXPECT_EQ(EnabledMask(), cmdRead | cmdStop);
        frame->mTaskStop->trigger();
        ASSERT_TRUE(ProcessUntil([&] { return window->State != 2; }));
        // Stop ended the run at the held poll: no poll came after it.
        EXPECT_TRUE(hold.Left);
        EXPECT_EQ(hold.PollsAfter, 0);
        EXPECT_FALSE(window->WorkerRunning());
        EXPECT_EQ(stat.State, ssStopped);
        // The posted end-of-run events are processed before State goes back to 1 and the progress
        // panel hides.
        ProcessPosted();
        EXPECT_EQ(window->State, 1);
        EXPECT_TRUE(window->Panel1->isHidden());
        // Start is on and Report off, since a stopped run leaves no results.
        EXPECT_EQ(EnabledMask(), cmdRead | cmdStart);

        // The hold's poll hook is removed so this computation runs to its end.
        stat.OnPoll = nullptr;
        Compute(window);
        auto *patterns = dynamic_cast<TfrmStatClassPatterns *>(window);
        // Windows with a patterns page sort its details; the others sort their class details.
        TStringAlignGrid &sorted =
            patterns ? *patterns->Patterns->sgDetails : *window->findChild<TClassTablePage *>()->sgDetails;
        ExpectHeaderSortEndsAtItsPoll(window, stat, sorted, 1, false);
        ASSERT_TRUE(window->Close());
        ProcessPosted();
    }
}

// A header sort held on the worker changes nothing shown: every table's texts stay as before the click,
// and a chart first shown meanwhile (the class grouping's, the patterns' grouping's, the zones of
// "Zakresy częstotliwości") draws its series; once the sort ends, or is stopped, the chart holds them,
// also shown again after another page.
TEST_F(StatClassTablesTest, AHeaderSortKeepsTheTablesAndChartsShownUntilItEnds)
{
    OpenFrame();
    struct TCase {
        const char *Name;
        int StatIndex;
        // Makes the chart's page current; answers the chart and the page that shows it.
        std::function<std::pair<QChartView *, QTabWidget *>(TGenStatForm &Window)> ShowChart;
    };
    const TCase cases[] = {
        {"Kolejne liczby: grupowanie", TfrmStatSucc::SuccStatIndex,
         [](TGenStatForm &Window) {
             auto &window = dynamic_cast<TfrmStatClassPatterns &>(Window);
             window.PageControl2->setCurrentWidget(window.Classes->GroupsPage);
             window.Classes->GroupsPage->setCurrentIndex(1);
             return std::pair<QChartView *, QTabWidget *>(window.Classes->GroupChart,
                                                          window.Classes->GroupsPage);
         }},
        {"Kolejne liczby: układy", TfrmStatSucc::SuccStatIndex,
         [](TGenStatForm &Window) {
             auto &window = dynamic_cast<TfrmStatClassPatterns &>(Window);
             window.PageControl2->setCurrentWidget(window.Patterns->GroupsPage);
             window.Patterns->GroupsPage->setCurrentIndex(1);
             return std::pair<QChartView *, QTabWidget *>(window.Patterns->Chart,
                                                          window.Patterns->GroupsPage);
         }},
        {"Zakresy częstotliwości: Szczegóły > Wykres", TfrmStatRangeFreqs::RangeFreqsStatIndex,
         [](TGenStatForm &Window) {
             auto &window = dynamic_cast<TfrmStatRangeFreqs &>(Window);
             window.PageControl1->setCurrentIndex(1);
             window.Classes->DetailsPage->setCurrentIndex(1);
             return std::pair<QChartView *, QTabWidget *>(window.Chart1, window.Classes->DetailsPage);
         }},
    };
    for (const TCase &test : cases)
        for (const bool stopped : {false, true}) {
            SCOPED_TRACE(std::string(test.Name) + (stopped ? ", stopped" : ", ended"));
            OpenStatWindow(test.StatIndex);
            auto *window = NewestChild<TGenStatForm>();
            ASSERT_NE(window, nullptr);
            Compute(window);
            TClassTablePage &classes = *window->findChild<TClassTablePage *>();
            // Every grid's texts, in an order that does not follow the pages shown.
            const auto texts = [window] {
                std::vector<QStringList> shown = ShownTexts(window);
                std::sort(shown.begin(), shown.end());
                return shown;
            };
            const std::vector<QStringList> before = texts();
            // This time the worker is held at the sorting step, after the tables are filled.
            THold hold{TStatStep::Sorting};
            hold.Attach(*window->Stat);
            // The details by draw, oldest first.
            ClickHeader(*classes.sgDetails, 0);
            ASSERT_TRUE(ProcessUntil([&] { return hold.Reached.load(); }));
            // While the sort is held, nothing shown may change yet.
            EXPECT_TRUE(texts() == before) << "every table as before the click";

            // The chart's page is first shown during the held sort and must still draw its series.
            const auto [chart, page] = test.ShowChart(*window);
            QCoreApplication::processEvents();
            const int values = ChartValues(*chart);
            EXPECT_GT(values, 0) << "drawn while the sort runs";
            // Stopping and releasing the hold are the two ways the sort can end.
            if (stopped)
                frame->mTaskStop->trigger();
            else
                hold.Released = true;
            ASSERT_TRUE(ProcessUntil([&] { return window->State != 2; }));
            ProcessPosted();
            // Clears the hold's hook so later work on this window is not held.
            window->Stat->OnPoll = nullptr;
            EXPECT_EQ(window->State, 0);
            // Stopped, the tables match the earlier texts; ended, the reversed draw order changes
            // them.
            EXPECT_EQ(texts() == before, stopped) << "sorted once whole, as before when stopped";
            EXPECT_EQ(ChartValues(*chart), values);
            const int shownPage = page->currentIndex();
            // Leaving the chart's page and returning checks that showing it again keeps the same
            // values.
            page->setCurrentIndex(0);
            QCoreApplication::processEvents();
            page->setCurrentIndex(shownPage);
            QCoreApplication::processEvents();
            EXPECT_EQ(ChartValues(*chart), values) << "shown again";
            ASSERT_TRUE(window->Close());
            ProcessPosted();
        }
}
