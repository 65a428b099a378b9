/*
 * Drives the variable system window through the main window: a scripted parameters dialog, the
 * weight and fixed-number grid sgParam, generation, stopping, failure, the report, a new key, and
 * the parameters dialog on its own. Prepared opens the selector's second item and queues the
 * dialog answer before the parameters command, so the script can play the modal dialog when it
 * appears. It then fixes row 1 and types weight 2 into row 2, and Generated starts that system and
 * waits for the worker. Commands go through Run, which also delivers posted events, so each check
 * sees the window after the command was handled.
 */
#include "controls/FloatSpin.h"
#include "controls/Multiplies.h"
#include "core/UGlobalRegistry.h"
#include "core/UGlobalThreads.h"
#include "engine/USysVar.h"
#include "platform/gui/MessageBox.h"
#include "syswindows/FParSysVar.h"
#include "syswindows/FSelectKey.h"
#include "syswindows/FSysVar.h"
#include "tests/fixtures/ReportRoad.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Amounts in the report header separate the value from the currency with this non-breaking space,
// so the expected strings are built with it.
const QString nbsp = QString(QChar(0x00A0));

// Click target for a grid cell: its rectangle converted to integer viewport coordinates, then its
// middle point, so the click lands inside the cell whatever its size.
QPoint CellCentre(const TMultiplies &Grid, int Col, int Row)
{
    return Grid.CellRect(Col, Row).toQRect().center();
}

} // namespace

// The helpers build on one another, Generated on Prepared on OpenVariable, so each test starts
// from a known grid and system state.
class SysVarWindowTest : public SysWindowTest {
protected:
    // The variable window the system selector opens (its second item), active.
    TfrmSysVar *OpenVariable()
    {
        OpenSystemWindow(1);
        auto *window = qobject_cast<TfrmSysVar *>(frame->ChildForms().back());
        EXPECT_NE(window, nullptr);
        Activate(window);
        return window;
    }

    // The handler runs when the next modal dialog opens, so it must be queued before the command
    // that shows the dialog; the reference cast expects the variable kind's dialog.
    void AnswerVarParams(int N, int K, int V, int Count)
    {
        script.onDialog([=](QDialog &Dialog) {
            auto &params = dynamic_cast<TfrmParSysVar &>(Dialog);
            params.seCDraws->setText(QString::number(K));
            params.seCNum->setText(QString::number(N));
            params.seCVar->setText(QString::number(V));
            params.seCComb->setText(QString::number(Count));
            params.btnOk->click();
        });
    }

    // Clicks the weight cell of Row and types Text over its value, then Enter.
    static void TypeWeight(TMultiplies &Grid, int Row, const QString &Text)
    {
        // Column 1 holds the weight: the click opens the TFloatSpin editor, selectAll makes the
        // typed keys replace the old value, and Return commits the value and closes the editor,
        // which the last check confirms.
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, CellCentre(Grid, 1, Row));
        TFloatSpin *editor = Grid.WeightEditor();
        ASSERT_NE(editor, nullptr) << "no editor over row " << Row;
        editor->selectAll();
        QTest::keyClicks(editor, Text);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(Grid.WeightEditor(), nullptr);
    }

    static void ClickFixed(TMultiplies &Grid, int Row)
    {
        // Column 2 holds the fixed flag; each click asks the grid to toggle it, and the grid may
        // refuse.
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, CellCentre(Grid, 2, Row));
    }

    // 12 numbers, 6 a combination, 2 of them variable, 22 combinations: the first fixed, the second
    // of weight 2.0; no rows yet.
    TfrmSysVar *Prepared()
    {
        TfrmSysVar *window = OpenVariable();
        AnswerVarParams(12, 6, 2, 22);
        Run(frame->mSysParam);
        ClickFixed(*window->sgParam, 1);
        TypeWeight(*window->sgParam, 2, QStringLiteral("2"));
        return window;
    }

    TfrmSysVar *Generated()
    {
        TfrmSysVar *window = Prepared();
        Run(frame->mTaskStart);
        WaitForGeneration(window);
        return window;
    }

    // A command of the main window's menu, as it reaches the active window.
    static void Run(QAction *Command)
    {
        Command->trigger();
        // Posted events are delivered so the active child has handled the command before the
        // caller checks anything.
        QCoreApplication::sendPostedEvents();
    }

    static QStringList WeightCells(const TfrmSysVar &Window)
    {
        // Rows 1 and 2 of the weight column as displayed, with a comma as the decimal separator,
        // such as "2,0".
        return {Window.sgParam->Cells(1, 1), Window.sgParam->Cells(1, 2)};
    }
};

TEST_F(SysVarWindowTest, WeightsAreSetBeforeStartAndEveryRowHoldsTheFixedNumber)
{
    TfrmSysVar *window = Prepared();
    EXPECT_EQ(window->State, 2);
    EXPECT_EQ(window->windowTitle(), "<Lotto #1> Skrócony - zmienny");
    EXPECT_EQ(RowTexts(*window), QStringList{"|"});
    EXPECT_EQ(EnabledMask(), cmdRead | cmdParams | cmdStart);
    EXPECT_TRUE(window->sgParam->Fixed(1));
    EXPECT_EQ(WeightCells(*window), (QStringList{"1,0", "2,0"}));
    // The fixed row's weight is greyed, in the grid's font as the other.
    const TFont fixedFont = window->sgParam->GetFontCell(1, 1);
    const TFont freeFont = window->sgParam->GetFontCell(1, 2);
    EXPECT_EQ(std::tuple(fixedFont.Color, fixedFont.Height), std::tuple(clGrayText, window->sgParam->Font().Height));
    EXPECT_EQ(std::tuple(freeFont.Color, freeFont.Height), std::tuple(clWindowText, window->sgParam->Font().Height));
    ASSERT_EQ(window->SysVar->FreqCount, 2);
    EXPECT_TRUE(window->SysVar->Freqs[0].Fixed);
    EXPECT_EQ(window->SysVar->Freqs[1].Weight, 2.0);

    Run(frame->mTaskStart);
    WaitForGeneration(window);
    EXPECT_EQ(window->State, 0);
    // After generation the title adds K/N, with the 12 numbers split into 10 ordinary and 2
    // variable ones, and then the 22 combinations.
    EXPECT_EQ(window->windowTitle(), "<Lotto #1> Skrócony - zmienny 6/12(10+2)/22");
    const QStringList rows = RowTexts(*window);
    ASSERT_EQ(rows.size(), 22);
    // Each row must hold 6 ascending numbers up to 12 and start with the fixed number 1; the set
    // then proves that all 22 rows differ.
    std::set<std::vector<int>> distinct;
    for (const QString &row : rows) {
        const std::vector<int> numbers = RowNumbers(row);
        ASSERT_EQ(numbers.size(), 6u) << row.toStdString();
        EXPECT_TRUE(std::ranges::is_sorted(numbers)) << row.toStdString();
        EXPECT_EQ(numbers.front(), 1) << row.toStdString();
        EXPECT_LE(numbers.back(), 12) << row.toStdString();
        distinct.insert(numbers);
    }
    EXPECT_EQ(distinct.size(), 22u);
    // The grid shows what the new system holds.
    EXPECT_TRUE(window->sgParam->isEnabled());
    EXPECT_TRUE(window->sgParam->Fixed(1));
    EXPECT_EQ(WeightCells(*window), (QStringList{"1,0", "2,0"}));
}

TEST_F(SysVarWindowTest, RefusedWeightsAndFlagsAreUndoneInTheGrid)
{
    TfrmSysVar *window = Prepared();
    ASSERT_EQ(window->SysVar->FreqCount, 2);
    // 3.0 leaves the second number more places than 22 combinations have.
    TypeWeight(*window->sgParam, 2, QStringLiteral("3"));
    EXPECT_EQ(WeightCells(*window), (QStringList{"1,0", "2,0"}));
    EXPECT_EQ(window->SysVar->Freqs[1].Weight, 2.0);

    // A fractional weight is typed with a comma, and the model stores 2.4.
    TypeWeight(*window->sgParam, 2, QStringLiteral("2,4"));
    EXPECT_EQ(window->SysVar->Freqs[1].Weight, 2.4);
    // Freed, the first number would push the second past its places: it stays fixed.
    ClickFixed(*window->sgParam, 1);
    EXPECT_TRUE(window->sgParam->Fixed(1));
    EXPECT_TRUE(window->SysVar->Freqs[0].Fixed);
    // A fixed row's weight is not edited.
    QTest::mouseClick(window->sgParam->viewport(), Qt::LeftButton, {}, CellCentre(*window->sgParam, 1, 1));
    EXPECT_EQ(window->sgParam->WeightEditor(), nullptr);

    // With the second weight back at 1.0 the first can be freed, by the keyboard too.
    TypeWeight(*window->sgParam, 2, QStringLiteral("1"));
    // FocusCell puts the current cell on the fixed column of row 1, so Space toggles the flag
    // there as a click would.
    window->sgParam->setFocus();
    window->sgParam->FocusCell(2, 1, true);
    QTest::keyClick(window->sgParam, Qt::Key_Space);
    EXPECT_FALSE(window->sgParam->Fixed(1));
    EXPECT_FALSE(window->SysVar->Freqs[0].Fixed);
}

TEST_F(SysVarWindowTest, ReportHeaderListsTheVariableNumbers)
{
    TfrmSysVar *window = Generated();
    std::string header;
    window->GetParamsText(0, header);
    const QString stake = "3,00" + nbsp + "zł";
    const QString cost = "66,00" + nbsp + "zł";
    // Worked values: 924 is C(12,6), the shortening 22/924 ≈ 0.023810 prints as 0,02381, and the
    // cost is 22 × 3,00 = 66,00 zł.
    const QString expected = "System skrócony - zmienny 6/12(10+2)/22# #Parametry:#"
                             "  Liczba skreśleń      :6#"
                             "  Ilość liczb          :12#"
                             "  Liczba kombinacji    :22#"
                             "  Wszystkich kombinacji:924#"
                             "  Skrócenie            :0,02381#"
                             "  Koszt 1 kombinacji   :" + stake + "#"
                             "  Koszt systemu        :" + cost + "#"
                             " #Parametry liczb zmiennych:#"
                             "  1:stała   2:2,0 ";
    EXPECT_EQ(QString::fromStdString(header), expected);

    // In the workbook the weights stand on the line after their title, the system two rows below.
    testsupport::expectReport(script);
    // The report expectation has to be queued before the command that writes the workbook;
    // openedReport then reads the sheets that were opened.
    sendCommand(window, WM_SYS_REPORT);
    const std::vector<testsupport::XlsxSheet> sheets = testsupport::openedReport(script);
    ASSERT_FALSE(sheets.empty());
    EXPECT_EQ(sheets[0].At("B13").Text, "Parametry liczb zmiennych:");
    EXPECT_EQ(sheets[0].At("B14").Text, "  1:stała   2:2,0 ");
    EXPECT_FALSE(sheets[0].At("B15").HasValue);
    EXPECT_FALSE(sheets[0].At("B16").HasValue);
    EXPECT_TRUE(sheets[0].At("B17").HasValue);
}

TEST_F(SysVarWindowTest, StopKeepsTheOldRowsAndAFailedRunSaysSo)
{
    TfrmSysVar *window = Generated();
    const QStringList rows = RowTexts(*window);
    const int commands = EnabledMask();

    // A run held until it is stopped.
    window->GenerationHook = [](TSystem &System, const TMyThread &Thread, const TGenSysForm::TBuildProc &Build) {
        // The worker spins until Stop terminates its thread and then runs the real build, which
        // meets a thread that is already terminated.
        while (!Thread.GetTerminated())
            std::this_thread::yield();
        return Build(System, Thread);
    };
    Run(frame->mTaskStart);
    // While the worker runs, only Read and Stop are enabled and the weight grid is disabled.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdStop);
    EXPECT_FALSE(window->sgParam->isEnabled());
    Run(frame->mTaskStop);
    WaitForGeneration(window);
    EXPECT_EQ(RowTexts(*window), rows);
    EXPECT_EQ(EnabledMask(), commands);
    EXPECT_TRUE(window->sgParam->isEnabled());
    EXPECT_TRUE(script.boxes().empty()) << "a stop is not a failure";

    // This hook reports failure without building; the window answers with one message box and
    // keeps its rows and commands.
    window->GenerationHook = [](TSystem &, const TMyThread &, const TGenSysForm::TBuildProc &) { return false; };
    script.answerBox(platform::IDOK);
    Run(frame->mTaskStart);
    WaitForGeneration(window);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Nie udało się wygenerować systemu.");
    EXPECT_EQ(RowTexts(*window), rows);
    EXPECT_EQ(EnabledMask(), commands);
}

// Stop while the classic generator searches the last two rows: the run ends there with no rows, and the
// window answers at once with its old rows.
TEST_F(SysVarWindowTest, StopWhileTheLastRowsAreSearchedEndsTheRunThere)
{
    TfrmSysVar *window = Generated();
    const QStringList rows = RowTexts(*window);
    const int commands = EnabledMask();
    // With AtPick left at -1, the hold stops the variable kind's worker at its first finish poll.
    TGeneratorHold hold;
    hold.Attach(*window);
    Run(frame->mTaskStart);
    // Waits until the worker sits at the hold, so Stop reaches it there.
    ASSERT_TRUE(testsupport::ProcessUntil([&hold] { return hold.Reached.load(); }));
    Run(frame->mTaskStop);
    EXPECT_FALSE(window->Generating());
    hold.ExpectEndedWhereHeld();
    EXPECT_EQ(RowTexts(*window), rows);
    EXPECT_EQ(EnabledMask(), commands);
    EXPECT_TRUE(script.boxes().empty()) << "a stop is not a failure";
}

TEST_F(SysVarWindowTest, ANewKeyRelabelsTheVariableNumbers)
{
    TfrmSysVar *window = Generated();
    frame->SendToActiveChild(WM_SYS_KEY);
    QCoreApplication::processEvents();
    TfrmSelectKey *dialog = window->KeyDialog;
    ASSERT_NE(dialog, nullptr);
    // The twelve numbers relabel the system's 1..12 in order: 1 becomes 40 and 2 becomes 3, so the
    // fixed number is now 40.
    dialog->eInput->setPlainText(QStringLiteral("40 3 17 25 9 33 1 48 12 21 6 30"));
    dialog->btnReadNums->click();
    dialog->btnOK->click();
    QCoreApplication::processEvents();
    // Deferred deletes are delivered so the dialog closed by OK is destroyed before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(window->sgParam->Cells(0, 1), "40");
    EXPECT_EQ(window->sgParam->Cells(0, 2), "3");
    for (const QString &row : RowTexts(*window))
        EXPECT_TRUE(std::ranges::count(RowNumbers(row), 40) == 1) << row.toStdString();
    std::string header;
    window->GetParamsText(0, header);
    EXPECT_TRUE(header.ends_with("Parametry liczb zmiennych:# 40:stała   3:2,0 ")) << header;
}

TEST_F(SysVarWindowTest, TheDialogsOwnFieldsFollowTheCountFromTheKeyboard)
{
    // Walks the focus chain to the next widget that takes Tab focus, and returns From when no
    // other widget does.
    const auto nextTabStop = [](QWidget *From) {
        QWidget *widget = From->nextInFocusChain();
        while (widget != From && !(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
        return widget;
    };
    TfrmParSysVar dialog;
    dialog.Init(Games.GameById(LottoId), skVar, true, 0, false, 0, 0, 0);
    EXPECT_EQ(nextTabStop(dialog.seCNum), dialog.seCComb);
    EXPECT_EQ(nextTabStop(dialog.seCComb), dialog.seCVar);
    EXPECT_EQ(nextTabStop(dialog.seCVar), dialog.chkRandom);
}

TEST_F(SysVarWindowTest, StoredSizesOfAOneNumberBetPassTheDialogsRangesBeforeTheyAreShown)
{
    constexpr uint8_t MultiMultiId = 3;
    // Zero sizes stored in the settings section of this game's variable kind must be pulled into
    // the dialog's ranges by Init, giving 2, 2 and 1.
    ProgramReg.SetSection("Systems\\" + std::to_string(MultiMultiId) + "\\" + std::to_string(skVar));
    ProgramReg.WriteInteger("k", 0);
    ProgramReg.WriteInteger("n", 0);
    ProgramReg.WriteInteger("v", 0);
    TfrmParSysVar dialog;
    dialog.Init(Games.GameById(MultiMultiId), skVar, true, 0, false, 0, 0, 0);
    EXPECT_EQ(dialog.seCDraws->text(), "2");
    EXPECT_EQ(dialog.seCNum->text(), "2");
    EXPECT_EQ(dialog.seCVar->text(), "1");
    EXPECT_EQ(dialog.seCVar->MinValue(), 1);
    EXPECT_EQ(dialog.seCVar->MaxValue(), 1);
}
