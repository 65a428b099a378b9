// "Częstotliwości" on the user's roads: over the real Lotto history from the main window, over a short
// range or none, over a classic system, and its stored parameters.
#include "controls/FloatSpin.h"
#include "core/ProgramLocale.h"
#include "engine/UDrawsDB.h"
#include "engine/USysGeneral.h"
#include "output/FRowsRange.h"
#include "platform/gui/HelpWindow.h"
#include "platform/gui/hh.h"
#include "shell/FDrawsRange.h"
#include "shell/FGlobalControls.h"
#include "shell/FSelectComb.h"
#include "shell/NumberPad.h"
#include "shell/ParamsRecord.h"
#include "stats/UStatFreq.h"
#include "statwindows/FStatFreq.h"
#include "syswindows/FParSysShort.h"
#include "syswindows/FSysShort.h"
#include "tests/fixtures/ReportRoad.h"
#include "tests/statwindows/StatWindowTestSupport.h"
#include "tests/stats/FreqTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <set>
#include <thread>

namespace {

using freqtest::BruteForceCount;
using freqtest::MakeDraws;

} // namespace

// Fixture that opens the frequency statistics window from the main frame's statistics menu, runs
// it with given parameters, and reads the hints of its grid headers.
class StatFreqWindowTest : public StatWindowTest {
protected:
    // Triggers the menu's first action and returns the newest TfrmStatFreq child of the frame; the
    // tests check the result against null before using it.
    TfrmStatFreq *OpenFromFrame()
    {
        frame->mStat->actions().at(0)->trigger(); // "Częstotliwości"
        return NewestChild<TfrmStatFreq>();
    }

    // Sets the combination length and minimum frequency, starts the window's task and blocks until
    // results are shown, so callers can read the grid right after the call.
    void Compute(TfrmStatFreq *Window, int Length, int MinFreq)
    {
        Window->seCombLen->SetValue(Length);
        Window->seMinFreq->SetValue(MinFreq);
        // With the row limit off, the grid holds every combination that reaches MinFreq, which is
        // what the row-count checks against the brute-force count rely on.
        Window->chkMaxRows->setChecked(false);
        sendCommand(Window, WM_TASK_START);
        WaitForResults(Window);
    }

    // The hint the grid shows under the pointer resting on the header of Col; empty without one.
    static QString HeaderHint(TStringAlignGrid &Grid, int Col)
    {
        // Starts from the cell's own hint; the window's OnShowHintCell handler may rewrite it or
        // clear shown, and a cleared shown gives an empty string.
        QString hint = Grid.CellHint(Col, 0);
        bool shown = true;
        THintInfo info;
        // Without a handler, the cell's own hint stands as shown.
        if (Grid.OnShowHintCell)
            Grid.OnShowHintCell(&Grid, Col, 0, hint, shown, info);
        return shown ? hint : QString();
    }

    // The history's draws, newest first as the window counts them.
    TStatDraws NewestFirst() const
    {
        std::vector<TDynByteArr> numbers;
        // Walks the history from its last index down to 0, so element 0 of the result is the
        // latest draw, matching how row.Last counts draws back.
        for (int i = Lotto().DrawsMan->Count() - 1; i >= 0; --i)
            numbers.push_back(Lotto().DrawsMan->GetDraw(i).Numbers);
        return MakeDraws(numbers);
    }
};

TEST_F(StatFreqWindowTest, PairsOverTheLottoHistoryAreAPlainCount)
{
    OpenFrame();
    TfrmStatFreq *window = OpenFromFrame();
    ASSERT_NE(window, nullptr);
    Compute(window, 2, 1);
    // State 0 is the value the window holds once results are ready; later checks see 2 while its
    // worker runs.
    ASSERT_EQ(window->State, 0);

    const TStatDraws draws = NewestFirst();
    const int drawCount = int(draws.size());
    // Guards that the real history is loaded, so the counts below are over thousands of draws
    // rather than a fixture of a few.
    ASSERT_GT(drawCount, 3000);
    const std::vector<freqtest::TExpectedRow> expected = BruteForceCount(draws, 2, 1);
    // One header row plus one row per combination that the brute-force count expects.
    ASSERT_EQ(window->grid->RowCount(), int(expected.size()) + 1);
    const QStringList combs = testsupport::GridColumnTexts(*window->grid, 1),
                      freqs = testsupport::GridColumnTexts(*window->grid, 2),
                      parities = testsupport::GridColumnTexts(*window->grid, 3),
                      lasts = testsupport::GridColumnTexts(*window->grid, 4);
    int64_t sum = 0;
    std::vector<int> freqsDown;
    for (size_t i = 0; i < expected.size(); ++i) {
        const freqtest::TExpectedRow &row = expected[i];
        sum += row.Freq;
        freqsDown.push_back(int(row.Freq));
        // row.Last counts draws back from the newest, so the history index is drawCount - 1 -
        // Last; e.g. Last 0 names GetDraw(drawCount - 1), the latest draw.
        const QString date = QString::fromStdString(DateToStr(Lotto().DrawsMan->GetDraw(drawCount - 1 - int(row.Last)).Date));
        // Compares the four cells of a row at once; the parity letter indexes "-PN" by
        // ParityClass, and the last occurrence is the draw count padded to five places followed by
        // that draw's date in parentheses.
        ASSERT_EQ((QStringList{combs[int(i)], freqs[int(i)], parities[int(i)], lasts[int(i)]}),
                  (QStringList{CombText(row.Comb), Grouped(row.Freq), QString("-PN")[freqtest::ParityClass(row.Comb)],
                               QString::asprintf("%5d (", int(row.Last)) + date + ')'}))
            << i;
    }
    // Mean and population deviation over the shown combinations; the summary also expects
    // drawCount * 15 / 1176 as its fourth value.
    const double mean = double(sum) / double(expected.size());
    double squares = 0;
    for (const freqtest::TExpectedRow &row : expected)
        squares += (row.Freq - mean) * (row.Freq - mean);
    // The expected rows fall by frequency, so back() holds the smallest and front() the largest,
    // which are the summary's first two values.
    EXPECT_EQ(
        testsupport::GridColumnTexts(*window->sgTotal, 1),
        (QStringList{Grouped(expected.back().Freq), Grouped(expected.front().Freq), Real(mean),
                     Real(drawCount * 15.0 / 1176.0), Real(std::sqrt(squares / double(expected.size())))}));

    // By frequency, up, then down again.
    const auto freqsShown = [&] {
        std::vector<int> values;
        // Grouped frequencies separate digit groups with U+00A0; it is removed so toInt reads a
        // value such as "1 234" as 1234.
        for (QString text : testsupport::GridColumnTexts(*window->grid, 2))
            values.push_back(text.remove(QChar(0x00A0)).trimmed().toInt());
        return values;
    };
    // The sort runs on the window's worker.
    ClickHeader(*window->grid, 2);
    // State 2 right after the click shows that the sort is handed to the worker rather than done
    // inside the click.
    EXPECT_EQ(window->State, 2);
    WaitForResults(window);
    EXPECT_EQ(window->State, 0);
    // The first click sorts ascending, the reverse of the computed order; the second click brings
    // the falling order back.
    EXPECT_EQ(freqsShown(), std::vector<int>(freqsDown.rbegin(), freqsDown.rend()));
    ClickHeader(*window->grid, 2);
    WaitForResults(window);
    EXPECT_EQ(freqsShown(), freqsDown);

    // Stopped half-way: no rows, the commands of a window without results.
    ExpectStoppedAtOnce(window, *window->grid, 1);

    // Closed while computing: the worker stops first, the parameters are kept.
    sendCommand(window, WM_TASK_START);
    // The computation is still running when Close is called, so closing has to stop the worker.
    ASSERT_EQ(window->State, 2);
    // QPointer turns null once the window is deleted; the deletion is posted, hence ProcessPosted
    // before the check.
    QPointer<TfrmStatFreq> watched(window);
    ASSERT_TRUE(window->Close());
    ProcessPosted();
    EXPECT_TRUE(watched.isNull());
    // The parameters record lives under key "Stats\1\0", value "Params".
    EXPECT_TRUE(store().value("Stats\\1\\0", "Params").has_value());
}

TEST_F(StatFreqWindowTest, NeverDrawnNumbersAndRanges)
{
    OpenFrame();
    // With the default range set to the last draw only, the window opens over a range of exactly
    // one draw.
    Lotto().DefRange.Mode = drLast;
    TfrmStatFreq *window = OpenFromFrame();
    ASSERT_EQ(window->Range.Range.Count, 1u);

    // MinFreq 0 over one draw lists exactly the numbers absent from it, each with an empty
    // last-occurrence cell.
    Compute(window, 1, 0);
    ASSERT_EQ(window->State, 0);
    const TDynByteArr &last = Lotto().DrawsMan->GetDraw(Lotto().DrawsMan->Count() - 1).Numbers;
    QStringList never;
    for (int number = 1; number <= 49; ++number)
        if (std::find(last.begin(), last.end(), number) == last.end())
            never << CombText({uint8_t(number)});
    EXPECT_EQ(testsupport::GridColumnTexts(*window->grid, 1), never);
    EXPECT_EQ(testsupport::GridColumnTexts(*window->grid, 4), QStringList(never.size(), QString()));
    // Neither frequency nor last occurrence sorts, as their headers' hint says, on the click and under
    // the pointer; the numbers do.
    const QString noSort = QStringLiteral("Sortowanie niedostępne: żadna z tych kombinacji nie wystąpiła.");
    for (const int col : {2, 4}) {
        // A placeholder tooltip is shown first, so a matching text after the click proves the
        // click itself replaced it.
        QToolTip::showText(window->grid->mapToGlobal(QPoint()), QStringLiteral("-"), window->grid);
        ClickHeader(*window->grid, col);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), noSort) << col;
        EXPECT_EQ(HeaderHint(*window->grid, col), noSort) << col;
    }
    EXPECT_EQ(HeaderHint(*window->grid, 1), QString());
    EXPECT_EQ(window->State, 0);
    EXPECT_EQ(testsupport::GridColumnTexts(*window->grid, 1), never);
    ClickHeader(*window->grid, 1);
    WaitForResults(window);
    // The number column sorts on the worker; after the click the largest never-drawn number comes
    // first.
    EXPECT_EQ(testsupport::GridColumnTexts(*window->grid, 1).front(), never.back());

    // A new range shows in the range line; the results stay.
    script.onDialog([](QDialog &Dialog) {
        // The scripted answer to the range dialog picks all draws and confirms.
        auto &dialog = dynamic_cast<TfrmDrawsFilter &>(Dialog);
        dialog.rbFltTypeAll->setChecked(true);
        dialog.btnOK->click();
    });
    // sendCommand returns 1 once the new range is accepted.
    EXPECT_EQ(sendCommand(window, WM_DRAWS_RANGE), 1);
    EXPECT_EQ(window->Range.Range.Count, uint32_t(Lotto().DrawsMan->Count()));
    // Changing the range alone keeps the earlier rows in the grid.
    EXPECT_EQ(window->grid->RowCount(), never.size() + 1);
    // Numbers drawn have frequencies to sort by: no such hint.
    Compute(window, 1, 1);
    EXPECT_EQ(HeaderHint(*window->grid, 2), QString());

    // A game without draws (Mini Lotto): Start stays off and does nothing.
    frame->cbGame->setCurrentIndex(Games.GameIndexOfId(2));
    TfrmStatFreq *empty = OpenFromFrame();
    ASSERT_TRUE(empty->Range.Empty());
    // Only the read command stays enabled for a window with an empty range.
    EXPECT_EQ(EnabledMask(), cmdRead);
    sendCommand(empty, WM_TASK_START);
    ProcessPosted();
    // State 1 is kept: Start is ignored when there is nothing to count.
    EXPECT_EQ(empty->State, 1);
}

TEST_F(StatFreqWindowTest, F1ShowsTheWindowsOwnPage)
{
    // Adds the shipped help files, so F1 has a page to open.
    folder->addShippedHelp();
    OpenFrame();
    TfrmStatFreq *window = OpenFromFrame();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(frame.get());
    // Key events reach the grid only once the frame is the active window; HangGuardMs bounds the
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), testsupport::HangGuardMs));
    window->grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window->grid);
    QTest::keyClick(window->grid, Qt::Key_F1);
    ASSERT_NE(platform::HtmlHelpWindow(), nullptr);
    EXPECT_EQ(platform::HtmlHelpWindow()->CurrentPage().fileName(), "czestotliwosci.html");
    // Closes every help window so none leaks into later tests.
    platform::HtmlHelpCloseAll();
}

TEST_F(StatFreqWindowTest, OverAClassicSystemCountsItsRowsAndClosesWithIt)
{
    OpenFrame();
    TfrmSysShort *system = ClassicSystem(6, 10, 12);
    ASSERT_EQ(system->State, 0);

    // WM_SYS_STATS with argument 0 opens the frequency window as a child of the system window.
    sendCommand(system, WM_SYS_STATS, 0);
    auto *window = NewestChild<TfrmStatFreq>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ParentWindow, system);
    Compute(window, 1, 1);
    ASSERT_EQ(window->State, 0);

    std::vector<TDynByteArr> rows;
    for (int i = 0; i < system->ViewCount(); ++i) {
        // Each system row is read through GetComb(i, true), and its first six bytes are taken as
        // one combination.
        const uint8_t *comb = system->System->GetComb(i, true);
        rows.emplace_back(comb, comb + 6);
    }
    QStringList combs, freqs;
    // The system rows stand in for draws, counted with length 1 and minimum frequency 1.
    for (const freqtest::TExpectedRow &row : BruteForceCount(MakeDraws(rows), 1, 1)) {
        combs << CombText(row.Comb);
        freqs << Grouped(row.Freq);
    }
    EXPECT_EQ(testsupport::GridColumnTexts(*window->grid, 1), combs);
    EXPECT_EQ(testsupport::GridColumnTexts(*window->grid, 2), freqs);

    QPointer<TfrmStatFreq> watched(window);
    // Closing the system also closes the statistics window opened over it.
    ASSERT_TRUE(system->Close());
    ProcessPosted();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(StatFreqWindowTest, ParametersAreStoredAsTheRecordAndReadByItsRules)
{
    OpenFrame();
    TfrmStatFreq *window = OpenFromFrame();
    window->seCombLen->SetValue(2);
    window->chkAllWithAll->setChecked(true);
    window->seMinFreq->SetValue(300);
    window->seMaxRows->SetValue(70000);
    window->rbRange->setChecked(true);
    window->seFrom->SetValue(5);
    window->seTo->SetValue(40);
    window->rbSpecComb->setChecked(true);
    window->rbEvenNo->setChecked(true);
    window->chkSucc->setChecked(true);
    ASSERT_TRUE(window->Close());
    ProcessPosted();

    // Bytes 3-4 hold 300 and bytes 6-9 hold 70000, both little-endian; bytes 11 and 12 are from 5
    // and to 40; byte 14 is the stored combination's count, followed by its numbers, as the edits
    // below use them.
    platform::Bytes expected = {1, 2, 1, 0x2C, 0x01, 1, 0x70, 0x11, 0x01, 0x00, 1, 5, 40, 1, 1, 1};
    // The record is padded with zeros to 95 bytes and ends with two more, 97 bytes in all.
    expected.resize(95, 0);
    expected.push_back(2);
    expected.push_back(1);
    EXPECT_EQ(store().value("Stats\\1\\0", "Params"), platform::RegValue(expected));

    // Read back into the window: closed again, it writes the same record over a cleared one.
    window = OpenFromFrame();
    // The store is cleared after opening, so the record written on close comes from the controls
    // read back from the record, not from the store.
    store().setValue("Stats\\1\\0", "Params", platform::Bytes{});
    ASSERT_TRUE(window->Close());
    ProcessPosted();
    EXPECT_EQ(store().value("Stats\\1\\0", "Params"), platform::RegValue(expected));

    // "To" beyond N keeps 49 and a count of 200 the one number 1; "from" above "to" comes down to it and
    // a valid stored combination is taken.
    platform::Bytes outside = expected;
    // "To" of 60 lies beyond the 49 numbers, and a count of 200 with number 7 is not a valid
    // combination.
    outside[12] = 60;
    outside[14] = 200;
    outside[15] = 7;
    platform::Bytes crossed = expected;
    crossed[11] = 30;
    crossed[12] = 20;
    crossed[14] = 2;
    crossed[15] = 9;
    crossed[16] = 3;
    // Each case pairs a stored record with the from, to and combination text the window should
    // show after reading it.
    for (const auto &[stored, shown] : {std::pair(outside, std::tuple(5, 49, QString(" 1 "))),
                                        std::pair(crossed, std::tuple(20, 20, QString(" 9  3 ")))}) {
        store().setValue("Stats\\1\\0", "Params", stored);
        window = OpenFromFrame();
        EXPECT_EQ(std::tuple(SpinValue(window->seFrom), SpinValue(window->seTo), window->txtComb->text()), shown);
        ASSERT_TRUE(window->Close());
        ProcessPosted();
    }
}

TEST_F(StatFreqWindowTest, ReportOfRowsTenToTwentyIsTakenOnTheGuiThreadAndFollowsItsHeader)
{
    OpenFrame();
    TfrmStatFreq *window = OpenFromFrame();
    Compute(window, 2, 1);
    ASSERT_EQ(window->State, 0);
    ASSERT_GT(window->grid->RowCount(), 21);
    // The frequency header carries a sort mark, which the report captions checked below leave out.
    ASSERT_EQ(window->grid->Cells(2, 0), "Częst. -");

    // The window's cell procedure reads the window: it may run on the GUI thread only.
    std::mutex threadsLock;
    std::set<std::thread::id> threads;
    const auto cellProc = window->grid->OnGetCellFormat;
    // Wraps the cell procedure and records each calling thread under a mutex, since the report
    // could call it off the GUI thread.
    window->grid->OnGetCellFormat = [&](int Col, int Row, TCellFormat &Format) {
        {
            const std::lock_guard lock(threadsLock);
            threads.insert(std::this_thread::get_id());
        }
        cellProc(Col, Row, Format);
    };

    // The range narrowed to the last draw after the computation: the report still describes the draws
    // the tables were computed over.
    const int computed = Lotto().DrawsMan->Count();
    // Narrows the range to positions computed..computed, the last draw, after the tables were
    // computed.
    script.onDialog([computed](QDialog &Dialog) {
        auto &range = dynamic_cast<TfrmDrawsFilter &>(Dialog);
        range.rbFltTypePos->click();
        range.iseIndexTo->setValue(computed);
        range.iseIndexFrom->setValue(computed);
        range.btnOK->click();
    });
    ASSERT_EQ(sendCommand(window, WM_DRAWS_RANGE), 1);
    ASSERT_EQ(window->Range.Range.Count, 1u);

    script.onDialog([](QDialog &Dialog) {
        auto &rows = dynamic_cast<TfrmRowsRange &>(Dialog);
        // Asks for rows 10 to 20, eleven rows in all.
        rows.sbFrom->setText("10");
        rows.sbTo->setText("20");
        rows.btnOK->click();
    });
    // Prepares the script to catch the report file, which openedReport then reads back as sheets.
    testsupport::expectReport(script);
    sendCommand(window, WM_SYS_REPORT);
    const std::vector<testsupport::XlsxSheet> sheets = testsupport::openedReport(script);
    ASSERT_EQ(sheets.size(), 2u);
    const testsupport::XlsxSheet &details = sheets[0];
    EXPECT_EQ(details.Name, "Szczegóły");
    EXPECT_EQ(sheets[1].Name, "Podsumowanie");

    // Eleven header lines (no row limit, no constraint), the grid three rows below them, from row 15.
    EXPECT_EQ(details.At("B2").Text, "Gra        : " + Lotto().Info.Name);
    EXPECT_EQ(details.At("B3").Text, "Statystyka : Częstotliwości");
    EXPECT_EQ(details.At("B6").Text, " Zakres danych");
    // The draw count is the one computed over, not the narrowed range of one draw.
    EXPECT_EQ(details.At("B7").Text, "  Liczba losowań : " + std::to_string(computed));
    EXPECT_EQ(details.At("B8").Text, "  Okres czasu    : " + DateToStr(Lotto().DrawsMan->GetDraw(0).Date) + " - " +
                                         DateToStr(Lotto().DrawsMan->GetDraw(computed - 1).Date));
    EXPECT_EQ(details.At("B11").Text, " Długość kombinacji    : 2");
    EXPECT_EQ(details.At("B12").Text, " Min. częstotliwość    : 1");
    // Without a row limit or constraint the header ends at row 12, and the grid's captions follow
    // at row 15.
    EXPECT_FALSE(details.At("B13").HasValue);
    window->grid->OnGetCellFormat = cellProc;
    // Every call of the cell procedure came from the test's own thread.
    EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
    // The captions without the sort mark of the frequency column.
    const char *captions[] = {"Lp.", "Kombinacja", "Częst.", "P", "Ostatnie wystąpienie"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(details.At(std::string(1, char('B' + col)) + "15").Text, captions[col]);
    const auto shown = [&](int Col, int Row) {
        QString text;
        window->grid->GetCellText(Col, Row, text);
        return text.remove(QChar(0x00A0)).trimmed().toStdString();
    };
    // Grid rows 10 to 20 land on sheet rows 16 to 26; spaces are dropped on both sides because
    // padding differs between the grid and the sheet.
    for (int k = 0; k < 11; ++k)
        for (int col = 0; col < window->grid->ColCount(); ++col) {
            const std::string ref = std::string(1, char('B' + col)) + std::to_string(16 + k);
            std::string text = details.At(ref).Text;
            std::erase(text, ' ');
            std::string expected = shown(col, 10 + k);
            std::erase(expected, ' ');
            EXPECT_EQ(text, expected) << ref;
        }
    EXPECT_EQ(details.At("B16").Text, "10");
    // Nothing follows the row for grid row 20.
    EXPECT_FALSE(details.At("B27").HasValue);
    EXPECT_EQ(sheets[1].At("B3").Text, window->sgTotal->Cells(0, 1).trimmed().toStdString());
    EXPECT_EQ(sheets[1].At("C3").Text, window->sgTotal->Cells(1, 1).trimmed().toStdString());
}

TEST_F(StatFreqWindowTest, TheRequiredCombinationIsChosenInTheCombinationDialog)
{
    OpenFrame();
    TfrmStatFreq *window = OpenFromFrame();
    window->seCombLen->SetValue(2);
    window->rbSpecComb->setChecked(true);
    // With combination length 2 the dialog yields two numbers, shown in rising order with a
    // trailing space.
    EnterCombination(QStringLiteral("30 17 5"), TDynByteArr{1});
    window->btnComb->click();
    EXPECT_EQ(window->ReqCount, 2);
    EXPECT_EQ(window->txtComb->text(), "17 30 ");
    // Cancelling the dialog leaves the earlier choice unchanged.
    script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmSelectComb &>(Dialog).btnCancel->click(); });
    window->btnComb->click();
    EXPECT_EQ(window->txtComb->text(), "17 30 ") << "cancelled";
}

// A header sort whose memory is refused (at the poll before the sort takes it) says so in the words of a
// computation short of memory, and leaves every row and the header's mark as they were.
TEST_F(StatFreqWindowTest, AHeaderSortRefusedItsMemorySaysSoAndLeavesTheTable)
{
    OpenFrame();
    TfrmStatFreq *window = OpenFromFrame();
    Compute(window, 2, 1);
    ASSERT_EQ(window->State, 0);
    const std::vector<QStringList> before = ShownTexts(window);
    // Throws only at the Sorting step, so the computation's own results are already in place when
    // the header sort is refused.
    window->StatFreq->OnPoll = [](TStatStep Step, const TMyThread &) {
        if (Step == TStatStep::Sorting)
            throw std::bad_alloc();
    };
    // Answers the message box the failed sort raises.
    script.answerBox(1);
    ClickHeader(*window->grid, 1);
    WaitForResults(window);
    ProcessPosted();
    // Cleared so later polls of the same statistic run normally.
    window->StatFreq->OnPoll = nullptr;
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text,
              "Generacja statystyki została przerwana z powodu niewystarczającej ilości pamięci.");
    EXPECT_EQ(script.boxes()[0].Flags, 48);
    EXPECT_EQ(window->State, 0);
    EXPECT_TRUE(ShownTexts(window) == before) << "the rows and the header's mark as before the click";
    // The commands are the same as for a window whose results stand.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStart | cmdReport);
}
