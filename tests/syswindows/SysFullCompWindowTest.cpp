// The composite full system window: the joined parts, the guarantee counted at once (checked against
// the rows by brute force) in a window that goes with its system, the common road for a changed system,
// and the dialog's limit.
#include "core/ProgramParams.h"
#include "syswindows/FGuarSysFull.h"
#include "syswindows/FParGuarSysShort.h"
#include "syswindows/FParSysFullComp.h"
#include "tests/fixtures/ReportRoad.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

class SysFullCompWindowTest : public SysWindowTest {
protected:
    // A part with none of its numbers drawn shows "-", so that reads as 0 hits; any other text
    // goes through QString::toInt, which also gives 0 for text that is not a number.
    static int HitsText(const QString &Text) { return Text == "-" ? 0 : Text.toInt(); }

    // Expects exactly one child form more than Before and returns the last one. It is null if that
    // form is not a TfrmGuarSysFull, so callers assert on the result. The count is an EXPECT, so a
    // wrong count is reported without stopping the test.
    TfrmGuarSysFull *OpenedGuarantee(size_t Before) const
    {
        EXPECT_EQ(frame->ChildForms().size(), Before + 1);
        return qobject_cast<TfrmGuarSysFull *>(frame->ChildForms().back());
    }
};

// C(6, 3) = 20 picks from the first part times C(5, 2) = 10 from the second give 200 rows of 5
// numbers. The first part is numbered 1..6 and the second 7..11.
TEST_F(SysFullCompWindowTest, SixTakingThreeAndFiveTakingTwoJoinTo200RowsWhoseGuaranteeEveryDrawConfirms)
{
    TGenSysForm *window = GenerateComposite(6, 3, 5, 2);
    ASSERT_EQ(window->State, 0);
    const QStringList rows = RowTexts(*window);
    ASSERT_EQ(rows.size(), 200);
    std::set<std::vector<int>> distinct;
    for (const QString &row : rows) {
        const std::vector<int> numbers = RowNumbers(row);
        ASSERT_EQ(numbers.size(), 5u) << row.toStdString();
        EXPECT_EQ(std::count_if(numbers.begin(), numbers.end(), [](int Number) { return Number <= 6; }), 3)
            << row.toStdString();
        EXPECT_TRUE(std::all_of(numbers.begin(), numbers.end(), [](int Number) { return Number <= 11; }));
        distinct.insert(numbers);
    }
    // The set drops duplicates, so 200 entries means no row repeats.
    EXPECT_EQ(distinct.size(), 200u);
    EXPECT_EQ(StatValue(*window, 1), "3/6");
    EXPECT_EQ(StatValue(*window, 4), "5(3+2)");
    EXPECT_EQ(StatValue(*window, 5), "11(6+5)");
    EXPECT_EQ(StatValue(*window, 6), "200");
    // 462 is C(11, 5), the count of all 5-number rows over the joined 11 numbers.
    EXPECT_EQ(StatValue(*window, 7), "462");
    // The dialog's answer is written under the composite system's key, here the second part's
    // size.
    EXPECT_EQ(store().value("Systems\\1\\3", "n2"), platform::RegValue(uint32_t(5)));

    const size_t before = frame->ChildForms().size();
    sendCommand(window, WM_SYS_GUARANTEE);
    TfrmGuarSysFull *guarantee = OpenedGuarantee(before);
    ASSERT_NE(guarantee, nullptr);
    const TStringAlignGrid &grid = *guarantee->sgGuar;
    // Every way 1 to 6 drawn numbers fall into the parts, the last case first: 6 in the first part and
    // none in the second, down to none and 1.
    ASSERT_EQ(grid.RowCount(), 27);
    // The first case is 6 drawn in the first part and none in the second; the last is none and 1.
    // Over pairs with 1 to 6 drawn in all, 2+3+4+5+6+6 = 26 cases, plus the header, give 27 rows.
    EXPECT_EQ(testsupport::GridRowTexts(grid, 1).mid(0, 2), QStringList({"6", "-"}));
    EXPECT_EQ(testsupport::GridRowTexts(grid, 26).mid(0, 2), QStringList({"-", "1"}));
    const QStringList header = testsupport::GridRowTexts(grid, 0);
    // Columns 2 to 6 are the hit counts 5 down to 1 and are the only ones checked; the two part
    // columns name the case and "Wygrana" is left alone.
    ASSERT_EQ(header, QStringList({"Traf. 1", "Traf. 2", "5", "4", "3", "2", "1", "Wygrana"}));
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QStringList cells = testsupport::GridRowTexts(grid, row);
        const int hitsA = HitsText(cells[0]);
        const int hitsB = HitsText(cells[1]);
        // The lowest numbers of each part drawn: every row's hits counted.
        std::map<int, int> byHits;
        // Counted over all 200 rows. For case 6+0, every row has 3 numbers of 1..6 and none of
        // 7..11, so byHits[3] is 200 and every other count is 0.
        for (const QString &text : rows) {
            const std::vector<int> numbers = RowNumbers(text);
            byHits[int(std::count_if(numbers.begin(), numbers.end(), [&](int Number) {
                return Number <= hitsA || (Number > 6 && Number <= 6 + hitsB);
            }))]++;
        }
        for (int col = 2; col <= 6; ++col) {
            // operator[] yields 0 for a hit count no row reached, and the grid shows such a cell
            // empty rather than "0".
            const int count = byHits[header[col].toInt()];
            EXPECT_EQ(cells[col], count == 0 ? QString() : QString::number(count))
                << "case " << hitsA << "+" << hitsB << ", " << header[col].toStdString() << " hits";
        }
    }

    // The first case row is kept so the report's first data row can be compared with it.
    const QStringList firstRow = testsupport::GridRowTexts(grid, 1);
    // The report expectation is armed before the command, so the report that the command opens is
    // caught by the script.
    testsupport::expectReport(script);
    sendCommand(guarantee, WM_SYS_REPORT);
    const std::vector<testsupport::XlsxSheet> sheets = testsupport::openedReport(script);
    ASSERT_EQ(sheets.size(), 1u);
    // The sheet's title names the system as the window's statistics show it: 5(3+2)/11(6+5)/200.
    EXPECT_EQ(sheets[0].At("B2").Text, "Gwarancja : Pełny - złożony 5(3+2)/11(6+5)/200");
    EXPECT_EQ(sheets[0].At("B4").Text, "Traf. 1");
    // Cells B5 to D5 hold the first case: "6", "-", and the five-hit count, which is empty for
    // case 6+0.
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(sheets[0].At(std::string(1, char('B' + col)) + "5").Text, firstRow[col].toStdString()) << col;
}

TEST_F(SysFullCompWindowTest, TheGuaranteeWindowGoesWhenItsSystemIsGeneratedAgainOrItsSystemWindowCloses)
{
    TGenSysForm *window = GenerateComposite(6, 3, 5, 2);
    const size_t before = frame->ChildForms().size();
    sendCommand(window, WM_SYS_GUARANTEE);
    QPointer<TfrmGuarSysFull> guarantee = OpenedGuarantee(before);
    ASSERT_TRUE(guarantee);

    // Generated again: the table of the old system goes with it.
    AnswerComposite(5, 2, 4, 2);
    // The answered parameters make C(5, 2) = 10 times C(4, 2) = 6, or 60 rows.
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    ASSERT_EQ(window->ViewCount(), 60);
    // The guarantee window is deleted later rather than at once, so posted deferred deletes are
    // flushed before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarantee.isNull());
    // Back to the count from before the guarantee opened, so nothing else was left open by
    // regenerating.
    EXPECT_EQ(frame->ChildForms().size(), before);

    // One the user closes leaves its system window, which closes the next one with itself.
    sendCommand(window, WM_SYS_GUARANTEE);
    guarantee = OpenedGuarantee(before);
    ASSERT_TRUE(guarantee);
    ASSERT_TRUE(guarantee->Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the guarantee window by hand removes it from its system window's children.
    EXPECT_EQ(window->ChildWindows.Count(), 0);
    sendCommand(window, WM_SYS_GUARANTEE);
    guarantee = OpenedGuarantee(before);
    ASSERT_TRUE(guarantee);
    // The reopened window's title names the regenerated system, 4(2+2)/9(5+4)/60, not the one
    // before.
    EXPECT_TRUE(
        guarantee->windowTitle().endsWith(QStringLiteral("> Gwarancja: Pełny - złożony 4(2+2)/9(5+4)/60")))
        << guarantee->windowTitle().toStdString();
    // Closing the system window takes its open guarantee window with it, and the frame is left
    // with no forms at all.
    ASSERT_TRUE(window->Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarantee.isNull());
    EXPECT_TRUE(frame->ChildForms().empty());
}

TEST_F(SysFullCompWindowTest, AChangedSystemTakesTheCommonGuaranteeRoad)
{
    TGenSysForm *window = GenerateComposite(5, 2, 4, 2);
    ASSERT_EQ(window->ViewCount(), 60);
    window->sgSystem->setSelection({0, 1, 1, 1});
    sendCommand(window, WM_COMB_DELETE);
    // Deleting the selected combination leaves 59 rows, so the system no longer matches what its
    // parameters generate.
    ASSERT_EQ(window->ViewCount(), 59);
    const size_t before = frame->ChildForms().size();
    // Every dialog shown during the command must be the short guarantee's parameter dialog. The
    // handler never presses OK, so each dialog ends without acceptance.
    script.onDialog([](QDialog &Dialog) { EXPECT_NE(dynamic_cast<TfrmParGuarSysShort *>(&Dialog), nullptr); });
    sendCommand(window, WM_SYS_GUARANTEE);
    ASSERT_EQ(script.dialogs().size(), 2u) << "the parameters, then the guarantee's";
    // With the dialog not accepted, no guarantee window opens.
    EXPECT_EQ(frame->ChildForms().size(), before) << "cancelled";
}

// Parts of 20 and 10 combinations: a limit of 199 refuses them, 200 takes them.
TEST_F(SysFullCompWindowTest, TheDialogRefusesMoreJoinedCombinationsThanTheLimitAndTakesAsMany)
{
    // The rollback puts the real limit back when the test ends.
    QScopedValueRollback<int32_t> limit(Limits.MaxComb, 199);
    TfrmParSysFullComp dialog;
    dialog.Init(Games.GameById(LottoId), skFullComp, false, 6, 3, 5, 2);
    // C(6, 3) = 20 and C(5, 2) = 10 give 20 × 10 = 200 joined combinations, one over the limit of
    // 199.
    EXPECT_EQ(dialog.eCComb1->text(), "20");
    EXPECT_EQ(dialog.eCComb2->text(), "10");
    EXPECT_EQ(dialog.eCCombSyst->text(), "200");
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "5");
    EXPECT_EQ(dialog.sgStat->Cells(1, 2), "11");
    EXPECT_EQ(dialog.sgStat->Cells(1, 6), "") << "no cost of a system that may not be listed";
    EXPECT_EQ(testsupport::GridRowTexts(*dialog.sgGuar, 1).join(""), "") << "nor its hits";

    // The script answers the warning box with OK so that the click returns.
    script.answerBox(platform::IDOK);
    dialog.btnOk->click();
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Liczba kombinacji w systemie pełnym  - złożonym nie może być większa niż 199");
    EXPECT_EQ(script.boxes()[0].Flags, 48);
    // The refused dialog is not accepted, and none of its values reach the store.
    EXPECT_NE(dialog.result(), 1);
    EXPECT_FALSE(store().value("Systems\\1\\3", "n1"));

    // A limit equal to the count must accept it, since only a larger count is refused.
    Limits.MaxComb = 200;
    // Editing the count away and back makes the dialog recount under the new limit. The guarantee
    // grid, empty at 199, lists its first case again.
    dialog.seCNum->setText("7");
    dialog.seCNum->setText("6");
    EXPECT_EQ(testsupport::GridRowTexts(*dialog.sgGuar, 1).mid(0, 2), QStringList({"6", "-"}));
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 1);
    // The accepted dialog exposes both parts' sizes and picks in N, K, N2 and K2.
    EXPECT_EQ(std::tuple(dialog.N, dialog.K, dialog.N2, dialog.K2), std::tuple(6, 3, 5, 2));
    // All four values are stored as 32-bit numbers under the composite system's key.
    for (const auto &[name, value] : {std::pair{"n1", 6u}, {"k1", 3u}, {"n2", 5u}, {"k2", 2u}})
        EXPECT_EQ(store().value("Systems\\1\\3", name), platform::RegValue(uint32_t(value))) << name;
}
