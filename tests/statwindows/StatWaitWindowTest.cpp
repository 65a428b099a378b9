// "Oczekiwanie" on the user's roads over the real Lotto history: both modes against plain loops, the
// summary, the chart read whole, a header sort on the worker, the memory check, Stop, its stored
// parameters and the draws-changed command.
#include "controls/FloatSpin.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "engine/UDrawsDB.h"
#include "output/FSelRepItems.h"
#include "shell/FGlobalControls.h"
#include "shell/ParamsRecord.h"
#include "stats/UStatWait.h"
#include "statwindows/FStatWait.h"
#include "tests/fixtures/ChartTexts.h"
#include "tests/fixtures/ReportRoad.h"
#include "tests/stats/FreqTestSupport.h"
#include "tests/statwindows/StatWindowTestSupport.h"
#include "tests/support/FontScales.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <set>

class StatWaitWindowTest : public StatWindowTest {
protected:
    TfrmStatWait *OpenFromFrame()
    {
        frame->mStat->actions().at(TfrmStatWait::WaitStatIndex)->trigger();
        return NewestChild<TfrmStatWait>();
    }

    // Ticks the first mode's box when Waiting is true and the second's otherwise. It sets the
    // length and draws count before WM_TASK_START is sent, then runs the event loop until the
    // window leaves State 2.
    void Compute(TfrmStatWait *Window, bool Waiting, int Length, int Draws)
    {
        (Waiting ? Window->cbStat1 : Window->cbStat2)->setChecked(true);
        Window->seCombLen->SetValue(Length);
        Window->seDrawsCount->SetValue(Draws);
        sendCommand(Window, WM_TASK_START);
        WaitForResults(Window);
    }

    // The history, oldest first.
    std::vector<TDynByteArr> History() const
    {
        std::vector<TDynByteArr> draws;
        // Reads the draws by index from 0 up to Count, so element i is draw i, the same order in
        // which the details grid lists its rows.
        for (int i = 0; i < Lotto().DrawsMan->Count(); ++i)
            draws.push_back(Lotto().DrawsMan->GetDraw(i).Numbers);
        return draws;
    }

    // A negative value stands for no value and prints as "- ". Any other value prints with a
    // trailing blank, so 7 gives "7 ".
    static QString ValueText(int Value) { return Value < 0 ? QStringLiteral("- ") : QString::number(Value) + ' '; }

    // Min, max and mean of the values that are there.
    static QStringList Summary(const std::vector<int> &Values)
    {
        // Skips the -1 entries. Min and max come back written as the grids write counts, and the
        // mean is formatted with two decimals and no trailing blank. For example, {3, -1, 5} gives
        // "3 ", "5 " and the mean 4 with two decimals.
        std::vector<int> there;
        std::copy_if(Values.begin(), Values.end(), std::back_inserter(there), [](int V) { return V >= 0; });
        double sum = 0;
        for (int v : there)
            sum += v;
        return {QString::number(*std::min_element(there.begin(), there.end())) + ' ',
                QString::number(*std::max_element(there.begin(), there.end())) + ' ',
                QString::fromStdString(FormatFloat("0.00", sum / double(there.size())))};
    }
};

TEST_F(StatWaitWindowTest, WaitingForEveryNumberAndNumbersInTenDrawsArePlainCounts)
{
    OpenFrame();
    TfrmStatWait *window = OpenFromFrame();
    ASSERT_NE(window, nullptr);
    Compute(window, true, 1, 1);
    ASSERT_EQ(window->State, 0);

    // From each draw on, the draws it takes until all 49 numbers have been drawn.
    const std::vector<TDynByteArr> history = History();
    const int count = int(history.size());
    // -1 marks a start from which the rest of the history never holds all 49 numbers.
    std::vector<int> waits(history.size(), -1);
    for (int s = 0; s < count; ++s) {
        std::set<int> seen;
        // The loop ends as soon as this start's wait is set. i - s + 1 counts the draws
        // inclusively: if the 49th number first appears two draws after s, the wait is 3.
        for (int i = s; i < count && waits[size_t(s)] < 0; ++i) {
            seen.insert(history[size_t(i)].begin(), history[size_t(i)].end());
            if (seen.size() == 49)
                waits[size_t(s)] = i - s + 1;
        }
    }
    // The last draw alone holds six numbers and cannot complete 49, so the -1 case is certain to
    // be shown.
    ASSERT_EQ(waits.back(), -1);
    // The grid has one row per draw plus the header row. The column texts leave the header out, so
    // index row lines up with draw row.
    ASSERT_EQ(window->sgDetails->RowCount(), count + 1);
    const QStringList labels = testsupport::GridColumnTexts(*window->sgDetails, 0),
                      shown = testsupport::GridColumnTexts(*window->sgDetails, 1);
    // Samples both ends of the history and the tail where starts have no wait.
    for (int row : {0, 1, 500, 2000, count - 30, count - 1}) {
        const QString date = QString::fromStdString(DateToStr(Lotto().DrawsMan->GetDraw(row).Date));
        EXPECT_EQ((QStringList{labels[row], shown[row]}), (QStringList{date, ValueText(waits[size_t(row)])})) << row;
    }
    // The first three summary cells are min, max and mean.
    const QStringList summary = testsupport::GridColumnTexts(*window->sgTotal, 1).mid(0, 3);
    const QStringList expected = Summary(waits);
    EXPECT_EQ(summary.mid(0, 2), expected.mid(0, 2));
    // Only the mean cell is compared without its surrounding blanks, unlike min and max.
    EXPECT_EQ(summary[2].trimmed(), expected[2]);
    // The chart's line, thinned to the plot, keeps the longest wait.
    EXPECT_TRUE(window->Chart1->isVisible());
    // The highest y on the line must equal the longest wait. The -1 entries never win because the
    // history does complete 49 numbers from at least one start.
    double longest = 0;
    for (const QPointF &point : static_cast<QLineSeries *>(window->Chart1->chart()->series().at(0))->points())
        longest = std::max(longest, point.y());
    EXPECT_EQ(longest, *std::max_element(waits.begin(), waits.end()));

    // The three tables on sheets of their own, the details below the header's eleven lines.
    script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmSelRepItems &>(Dialog).btnOK->click(); });
    testsupport::expectReport(script);
    sendCommand(window, WM_SYS_REPORT);
    const std::vector<testsupport::XlsxSheet> sheets = testsupport::openedReport(script);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[2].Name, "Szczegóły - podsumowanie");
    // The header lines sit at B10 to B12. The column heading is at B14, and the first draw's label
    // follows at B15.
    EXPECT_EQ(sheets[0].At("B10").Text, " Długość kombinacji  : 1");
    EXPECT_EQ(sheets[0].At("B11").Text, " Rodzaj statystyki   : Oczekiwanie (liczba losowań) na x% wszystkich kombinacji ");
    EXPECT_EQ(sheets[0].At("B12").Text, "  Procent kombinacji : 100,00");
    EXPECT_EQ(sheets[0].At("B14").Text, "Los.");
    EXPECT_EQ(sheets[0].At("B15").Text, labels[0].toStdString());

    // The distinct numbers of each run of ten draws; the last nine starts have no run.
    Compute(window, false, 1, 10);
    ASSERT_EQ(window->State, 0);
    // A start needs ten draws from s on, so s + 10 <= count. The last nine starts keep -1.
    std::vector<int> distinct(history.size(), -1);
    for (int s = 0; s + 10 <= count; ++s) {
        std::set<int> seen;
        for (int i = s; i < s + 10; ++i)
            seen.insert(history[size_t(i)].begin(), history[size_t(i)].end());
        distinct[size_t(s)] = int(seen.size());
    }
    const QStringList runs = testsupport::GridColumnTexts(*window->sgDetails, 1),
                      percents = testsupport::GridColumnTexts(*window->sgDetails, 2);
    // count - 10 is the last start with a full run of ten, and count - 9 is the first without one.
    for (int row : {0, 7, 1234, count - 10, count - 9, count - 1}) {
        const int value = distinct[size_t(row)];
        // For example, 30 distinct numbers give 30 * 100 / 49, written with two decimals and a
        // percent sign.
        const QString percent = value < 0 ? QStringLiteral("- ")
                                          : QString::fromStdString(FormatFloat("0.00", value * 100.0 / 49)) + '%';
        EXPECT_EQ((QStringList{runs[row], percents[row]}), (QStringList{ValueText(value), percent})) << row;
    }
    const QStringList windowSummary = testsupport::GridColumnTexts(*window->sgTotal, 1);
    EXPECT_EQ(windowSummary.mid(0, 2), Summary(distinct).mid(0, 2));
    // The mean cell carries more text after the mean in parentheses, so only its start is checked.
    EXPECT_TRUE(windowSummary[2].startsWith(Summary(distinct)[2] + " (")) << windowSummary[2].toStdString();

    // A header click sorts the details by their values on the worker: every value still there, in order;
    // a sort stopped at its poll leaves them as they were.
    ClickHeader(*window->sgDetails, 1);
    EXPECT_EQ(window->State, 2);
    WaitForResults(window);
    std::vector<int> sorted;
    for (const QString &text : testsupport::GridColumnTexts(*window->sgDetails, 1))
        sorted.push_back(text.trimmed() == QStringLiteral("-") ? -1 : text.trimmed().toInt());
    // Either direction is accepted, because the toggle depends on the column's earlier direction.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()) || std::is_sorted(sorted.rbegin(), sorted.rend()));
    // Sorting both lists shows that the window kept exactly the same values, duplicates included.
    std::sort(sorted.begin(), sorted.end());
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(sorted, distinct);
    // A second sort, held at its first poll and stopped, must leave every grid and header mark as
    // they were.
    ExpectHeaderSortEndsAtItsPoll(window, *window->StatWait, *window->sgDetails, 1, false);

    // Stopped half-way: idle, no results.
    window->seCombLen->SetValue(4);
    ExpectStoppedAtOnce(window, *window->sgDetails, 1);
}

// At the window's opening size, at the default font and at half as large again, the chart names its three
// lines whole and its dates lie whole in its view.
TEST_F(StatWaitWindowTest, TheChartShowsItsNamesAndDatesWholeAtTheOpeningSizeAtEitherFontSize)
{
    // The body runs once per font scale. The main window is built anew and reset each time, so no
    // window carries over between scales.
    testsupport::ForEachFontScale([this](double) {
        OpenFrame();
        // The main window fills the screen's available area before the statistics window opens at
        // its opening size.
        frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        TfrmStatWait *window = OpenFromFrame();
        Compute(window, false, 1, 10);
        // Lets the chart lay out before its shown texts are read.
        QCoreApplication::processEvents();
        const QStringList draws = testsupport::GridColumnTexts(*window->sgDetails, 0);
        QStringList names;
        for (const testsupport::ShownText &text : testsupport::ShownTexts(*window->Chart1))
            names << text.Text;
        for (const char *name : {"Statystyka", "Wartość oczekiwana", "Wartość średnia"})
            EXPECT_TRUE(names.contains(QString::fromUtf8(name)))
                << name << " in " << names.join('|').toStdString();
        // At least two of the draw labels must lie whole inside the chart's view.
        EXPECT_GE(testsupport::ExpectShownWhole(*window->Chart1, draws), 2);
        frame.reset();
    });
}

TEST_F(StatWaitWindowTest, ALengthBeyondTheMemoryIsRefusedAndLowersItsLimit)
{
    OpenFrame();
    TfrmStatWait *window = OpenFromFrame();
    EXPECT_EQ(window->seCombLen->MaxValue(), 6);
    window->seCombLen->SetValue(3);
    // While the probe lives, the free memory reads as 1000 bytes, too little for the length 3 set
    // above.
    freqtest::TMemoryProbe memory(1000); // not even the counters of pairs
    // Answers the message box that refuses the start.
    script.answerBox(1);
    sendCommand(window, WM_TASK_START);
    ProcessPosted();
    EXPECT_EQ(window->State, 1);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Brak pamięci dla kombinacji o takiej długości.");
    // Both the limit and the spin's value fall to 1, and the window stays idle with Start on.
    EXPECT_EQ(window->seCombLen->MaxValue(), 1);
    EXPECT_EQ(SpinValue(window->seCombLen), 1);
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStart);
}

TEST_F(StatWaitWindowTest, ParametersAreTheNineByteRecordAndOutOfRangeValuesAreIgnored)
{
    OpenFrame();
    TfrmStatWait *window = OpenFromFrame();
    window->seCombLen->SetValue(2);
    window->cbStat2->setChecked(true);
    window->seCombPrecent->SetValue(55.5);
    window->seDrawsCount->SetValue(20);
    ASSERT_TRUE(window->Close());
    ProcessPosted();
    // Byte 1 is the length. Bytes 3 to 6 are 55.5 as a little-endian 32-bit float (0x425E0000),
    // and the last two bytes are 20 as a little-endian 16-bit count.
    const platform::Bytes expected = {1, 2, 0, 0x00, 0x00, 0x5E, 0x42, 20, 0};
    EXPECT_EQ(store().value("Stats\\1\\9", "Params"), platform::RegValue(expected));

    window = OpenFromFrame();
    EXPECT_TRUE(window->cbStat2->isChecked());
    // The stored record is emptied while the window is open. Closing writes the same nine bytes
    // again from the window's values.
    store().setValue("Stats\\1\\9", "Params", platform::Bytes{});
    ASSERT_TRUE(window->Close());
    ProcessPosted();
    EXPECT_EQ(store().value("Stats\\1\\9", "Params"), platform::RegValue(expected));

    // A length of 7, a percentage of 120 and a draws count beyond the range keep the window's values.
    const uint16_t beyond = uint16_t(Lotto().DrawsMan->Count() + 1);
    store().setValue("Stats\\1\\9", "Params",
                     platform::Bytes{1, 7, 1, 0x00, 0x00, 0xF0, 0x42, uint8_t(beyond & 0xFF), uint8_t(beyond >> 8)});
    window = OpenFromFrame();
    // All three values stay at the window's own 1, 100 and 1, and the first mode stays checked.
    EXPECT_EQ(std::tuple(SpinValue(window->seCombLen), window->seCombPrecent->Value(), SpinValue(window->seDrawsCount)),
              std::tuple(1, 100.0, 1));
    EXPECT_TRUE(window->cbStat1->isChecked());
}

TEST_F(StatWaitWindowTest, NewDrawsBoundTheDrawsCountWithoutRecomputing)
{
    OpenFrame();
    TfrmStatWait *window = OpenFromFrame();
    const int count = Lotto().DrawsMan->Count();
    EXPECT_EQ(window->seDrawsCount->MaxValue(), count);
    Compute(window, false, 1, 5);
    ASSERT_EQ(window->State, 0);

    const TDateTime last = Lotto().DrawsMan->GetDraw(count - 1).Date;
    // A draw three days after the last one is added, then the window is told that Lotto's draws
    // changed.
    Lotto().DrawsMan->AddDraw({1, 2, 3, 4, 5, 6}, last + 3);
    sendCommand(window, WM_DRAWS_CHANGED, 0, LottoId);
    EXPECT_EQ(window->seDrawsCount->MaxValue(), count + 1);
    // The draws range and the spin's limit both grow by one, while the grid keeps the count + 1
    // rows of the earlier run and the window stays in State 0.
    EXPECT_EQ(window->Range.Range.Count, uint32_t(count + 1));
    EXPECT_EQ(window->State, 0);
    EXPECT_EQ(window->sgDetails->RowCount(), count + 1) << "the results of the old range stay";
}
