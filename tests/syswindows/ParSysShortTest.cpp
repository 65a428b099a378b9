/*
 * Exercises the short-system parameters dialog: how Init fills the three spins and the random box
 * from stored values or from a window's own values, how the numbers per combination bound the
 * numbers and the combination count, how the cost and hit tables follow the spins, and how OK and
 * Cancel store or drop the values. Stored values live under Section in the fixture's store, and
 * StoreParams writes them before Init reads them. The last two tests replace the platform's
 * free-memory probe to check how many combinations OK accepts.
 */
#include "controls/FloatSpin.h"
#include "platform/MemoryStatus.h"
#include "platform/gui/MessageBox.h"
#include "shell/FGlobalGrids.h"
#include "syswindows/FParSysShort.h"
#include "tests/support/HangGuard.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <cstdint>
#include <tuple>

namespace {

// Money and grouped counts use a non-breaking space as the separator, as the expected texts show.
const QString nbsp = QString(QChar(0x00A0));
// The section where the dialog reads and writes its values for Lotto in these tests.
const char *const Section = "Systems\\1\\0";

} // namespace

class ParSysShortTest : public SysWindowTest {
protected:
    TGameData *Lotto() const { return Games.GameById(LottoId); }

    // Stored as 32-bit values under the names the dialog reads on Init and writes on OK.
    void StoreParams(uint32_t N, uint32_t K, uint32_t Count, uint32_t Random)
    {
        store().setValue(Section, "n", N);
        store().setValue(Section, "k", K);
        store().setValue(Section, "Ns", Count);
        store().setValue(Section, "Rnd", Random);
    }

    // The order is numbers per combination, then numbers, then count.
    static void ExpectSpins(const TfrmParSysShort &Dialog, const QString &K, const QString &N, const QString &Count)
    {
        EXPECT_EQ(Dialog.seCDraws->text(), K);
        EXPECT_EQ(Dialog.seCNum->text(), N);
        EXPECT_EQ(Dialog.seCComb->text(), Count);
    }

    // Reads every column of one hit-table row; row 0 is the header.
    static QStringList GuarRow(const TfrmParSysShort &Dialog, int Row)
    {
        QStringList cells;
        for (int col = 0; col < Dialog.sgGuar->ColCount(); ++col)
            cells << Dialog.sgGuar->Cells(col, Row);
        return cells;
    }

    // Each test gets a fresh dialog, because the fixture is built anew for every test.
    TfrmParSysShort dialog;
};

TEST_F(ParSysShortTest, AnEmptyWindowStartsFromTheGamesBetWithOneCombination)
{
    dialog.Init(Lotto(), 0, true, true, 0, 0, 0);
    ExpectSpins(dialog, "6", "6", "1");
    EXPECT_FALSE(dialog.chkRandom->isChecked());
    EXPECT_EQ(dialog.seCDraws->MaxValue(), 12);
    EXPECT_EQ(dialog.seCNum->MaxValue(), 49);
    // Row 1 counts all combinations, row 2 gives the share played (1 of 1), and row 4 the price;
    // row 3 is filled only once the dialog is shown.
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "1");
    EXPECT_EQ(dialog.sgStat->Cells(1, 2), "1,00000");
    EXPECT_EQ(dialog.sgStat->Cells(1, 4), "3,00" + nbsp + "zł");
    dialog.show();
    EXPECT_EQ(dialog.sgStat->Cells(1, 3), "3,00" + nbsp + "zł") << "the stake is shown with the dialog";
}

TEST_F(ParSysShortTest, StoredValuesAreReadAndThoseOutOfRangeCorrected)
{
    // A stored random value of 1 checks the box.
    StoreParams(12, 6, 22, 1);
    dialog.Init(Lotto(), 0, true, false, 0, 0, 0);
    ExpectSpins(dialog, "6", "12", "22");
    EXPECT_TRUE(dialog.chkRandom->isChecked());

    TfrmParSysShort tooLarge;
    // 50 numbers exceed Lotto's 49 and 13 per combination exceed 12, so all three fall back to the
    // defaults 6, 6 and 1.
    StoreParams(50, 13, 5, 0);
    tooLarge.Init(Lotto(), 0, true, false, 0, 0, 0);
    ExpectSpins(tooLarge, "6", "6", "1");

    TfrmParSysShort moreThanNumbers;
    // Eight per combination is in range and kept, so the 7 numbers are raised to 8 and the stored
    // count 0 becomes 1.
    StoreParams(7, 8, 0, 0);
    moreThanNumbers.Init(Lotto(), 0, true, false, 0, 0, 0);
    ExpectSpins(moreThanNumbers, "8", "8", "1");
}

TEST_F(ParSysShortTest, AWindowWithASystemStartsFromItsOwnValues)
{
    StoreParams(20, 5, 3, 0);
    // The window's own values (12 numbers, 22 combinations, 6 per combination) win over the stored
    // 20, 5 and 3, and random is checked.
    dialog.Init(Lotto(), 12, false, true, 0, 22, 6);
    ExpectSpins(dialog, "6", "12", "22");
    EXPECT_TRUE(dialog.chkRandom->isChecked());
}

TEST_F(ParSysShortTest, NumbersAndCombinationsFollowTheNumbersPerCombination)
{
    dialog.Init(Lotto(), 10, false, false, 0, 100, 6);
    // C(10,6) = 210 caps the count.
    EXPECT_EQ(dialog.seCComb->MaxValue(), 210);
    // At 8 per combination the numbers' minimum becomes 8 and the cap becomes C(10,8) = 45, so the
    // count of 100 drops to 45.
    dialog.seCDraws->setText("8");
    EXPECT_EQ(dialog.seCNum->MinValue(), 8);
    EXPECT_EQ(dialog.seCNum->text(), "10");
    EXPECT_EQ(dialog.seCComb->MaxValue(), 45);
    EXPECT_EQ(dialog.seCComb->text(), "45") << "a count above C(10, 8) is cut down to it";

    // Eleven per combination lifts 10 numbers to 11, and C(11,11) = 1.
    dialog.seCDraws->setText("11");
    EXPECT_EQ(dialog.seCNum->text(), "11") << "the numbers never fall below the numbers per combination";
    EXPECT_EQ(dialog.seCComb->text(), "1");

    // Five is below the minimum of 11, so the table keeps its last value; 13 then gives C(13,11) =
    // 78.
    dialog.seCNum->setText("5");
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "1") << "a number of numbers below its minimum waits";
    dialog.seCNum->setText("13");
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "78");
}

TEST_F(ParSysShortTest, TheNumbersCanBeRetypedFromAnEmptyField)
{
    dialog.Init(Lotto(), 0, true, true, 0, 0, 0);
    dialog.show();
    dialog.seCNum->setFocus();
    dialog.seCNum->selectAll();
    // Backspace over the selected text leaves the field empty instead of forcing a value back into
    // it.
    QTest::keyClick(dialog.seCNum, Qt::Key_Backspace);
    EXPECT_EQ(dialog.seCNum->text(), "") << "an empty field waits for the rest of the number";
    QTest::keyClicks(dialog.seCNum, "12");
    EXPECT_EQ(dialog.seCNum->text(), "12");
    // Typing 12 gives C(12,6) = 924.
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "924");
}

TEST_F(ParSysShortTest, CostRowsShowTheCombinationsTheirShareAndTheirPrice)
{
    // 22 of C(12,6) = 924 combinations: the share is 22 / 924 = 0,02381 and the price is 22 × 3,00
    // zł = 66,00 zł.
    dialog.Init(Lotto(), 12, false, false, 0, 22, 6);
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "924");
    EXPECT_EQ(dialog.sgStat->Cells(1, 2), "0,02381");
    EXPECT_EQ(dialog.sgStat->Cells(1, 4), "66,00" + nbsp + "zł");

    // C(49,6) = 13 983 816, so a single combination is a share below the five decimals shown.
    dialog.seCNum->setText("49");
    dialog.seCComb->setText("1");
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "13" + nbsp + "983" + nbsp + "816");
    EXPECT_EQ(dialog.sgStat->Cells(1, 2), "< 0,00001");

    // Eight numbers per combination are played as their 28 six-number bets.
    dialog.seCDraws->setText("8");
    // One combination of 8 numbers costs C(8,6) = 28 bets × 3,00 zł = 84,00 zł.
    EXPECT_EQ(dialog.sgStat->Cells(1, 4), "84,00" + nbsp + "zł");
}

TEST_F(ParSysShortTest, HitTableShowsTheFullSystemsPrizesScaledToTheCombinations)
{
    // 22 of the 924 combinations of 12 numbers: each count of the full system divided by 42.
    dialog.Init(Lotto(), 12, false, false, 0, 22, 6);
    // Columns hold the hit counts 6 down to 3 plus a prize column, with one row for each number of
    // hits.
    ASSERT_EQ(dialog.sgGuar->ColCount(), 6);
    ASSERT_EQ(dialog.sgGuar->RowCount(), 5);
    EXPECT_EQ(GuarRow(dialog, 0), (QStringList{"Traf.", "6", "5", "4", "3", "Wygrana"}));
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(dialog.sgGuar->ColWidths(col), ScaledWidth(50 - col));
    EXPECT_EQ(dialog.sgGuar->ColWidths(5), ScaledWidth(115));
    // With 6 hits, the full 12-number system has 1, 36, 225 and 400 combinations hitting 6, 5, 4
    // and 3; divided by 42 these give 0,02, 0,86, 5,36 and 9,52.
    EXPECT_EQ(GuarRow(dialog, 1), (QStringList{"6", "0,02", "0,86", "5,36", "9,52", "52" + nbsp + "079,76" + nbsp + "zł"}));
    // Cells above the diagonal stay empty: with 5 hits, no combination can hit 6.
    EXPECT_EQ(GuarRow(dialog, 2), (QStringList{"5", "", "0,17", "2,50", "8,33", "1" + nbsp + "241,67" + nbsp + "zł"}));
    EXPECT_EQ(GuarRow(dialog, 3), (QStringList{"4", "", "", "0,67", "5,33", "228,00" + nbsp + "zł"}));
    EXPECT_EQ(GuarRow(dialog, 4), (QStringList{"3", "", "", "", "2,00", "48,00" + nbsp + "zł"}));

    // Fewer cases afterwards leave no row of the earlier table behind.
    dialog.seCNum->setText("49");
    // One number per combination leaves only the hit column and the prize column.
    dialog.seCDraws->setText("1");
    EXPECT_EQ(dialog.sgGuar->ColCount(), 2);
    EXPECT_EQ(GuarRow(dialog, 0), (QStringList{"Traf.", "Wygrana"}));
}

TEST_F(ParSysShortTest, OkKeepsTheValuesForTheGameAndCancelWritesNothing)
{
    dialog.Init(Lotto(), 0, true, false, 0, 0, 0);
    dialog.seCNum->setText("12");
    dialog.seCComb->setText("22");
    dialog.chkRandom->setChecked(true);
    // Cancel gives result 2 and writes nothing, not even n.
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_FALSE(store().value(Section, "n"));

    // OK on the same dialog gives result 1, fills N, K, Count and Random, and stores them, with
    // random stored as 1.
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.N, 12);
    EXPECT_EQ(dialog.K, 6);
    EXPECT_EQ(dialog.Count, 22);
    EXPECT_TRUE(dialog.Random);
    EXPECT_EQ(store().value(Section, "n"), platform::RegValue(uint32_t(12)));
    EXPECT_EQ(store().value(Section, "k"), platform::RegValue(uint32_t(6)));
    EXPECT_EQ(store().value(Section, "Ns"), platform::RegValue(uint32_t(22)));
    EXPECT_EQ(store().value(Section, "Rnd"), platform::RegValue(uint32_t(1)));
}

TEST_F(ParSysShortTest, OkTakesValuesTypedOutOfRangeWithinTheirRanges)
{
    dialog.Init(Lotto(), 12, false, false, 0, 22, 6);
    // A typed 0 is below the minimum, so OK takes 1 instead and leaves the numbers as they were.
    dialog.seCComb->setText("0");
    dialog.btnOk->click();
    EXPECT_EQ(dialog.Count, 1);
    EXPECT_EQ(dialog.N, 12);
}

TEST_F(ParSysShortTest, EnterShowsAndMakesWhatTheFieldsHoldWithinTheirRanges)
{
    // Eight numbers per combination of nine; the five typed wait for the rest of the number until Enter.
    dialog.Init(Lotto(), 9, false, false, 0, 9, 8);
    dialog.show();
    dialog.activateWindow();
    // Waiting for activation lets the key clicks below reach the field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, testsupport::HangGuardMs));
    dialog.seCNum->selectAll();
    QTest::keyClicks(dialog.seCNum, "5");
    // Five is below the minimum of 8, so the table still shows C(9,8) = 9.
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "9");
    // Enter raises the numbers to 8, giving C(8,8) = 1 combination of 28 bets at 84,00 zł, and it
    // also accepts the dialog with those values.
    QTest::keyClick(dialog.seCNum, Qt::Key_Return);
    ExpectSpins(dialog, "8", "8", "1");
    EXPECT_EQ(dialog.sgStat->Cells(1, 1), "1");
    EXPECT_EQ(dialog.sgStat->Cells(1, 4), "84,00" + nbsp + "zł");
    EXPECT_EQ(std::tuple(dialog.result(), dialog.N, dialog.K, dialog.Count), std::tuple(1, 8, 8, 1));

    // An emptied count waits too, then is one combination.
    dialog.Init(Lotto(), 12, false, false, 0, 22, 6);
    // An emptied count leaves the table at the last count (22 combinations, 66,00 zł) until OK
    // makes it 1 at 3,00 zł.
    dialog.seCComb->clear();
    EXPECT_EQ(dialog.sgStat->Cells(1, 4), "66,00" + nbsp + "zł");
    dialog.btnOk->click();
    EXPECT_EQ(dialog.seCComb->text(), "1");
    EXPECT_EQ(dialog.sgStat->Cells(1, 4), "3,00" + nbsp + "zł");
    EXPECT_EQ(dialog.Count, 1);
}

// Ten of Multi Multi's 80 numbers: the count's spin goes up to C(80, 10) within 32 bits, but OK takes no
// more combinations than the generator can pick in the memory free when the dialog was set up, and names
// the most it can. The free memory falls by a megabyte at each look: the figure named is still taken.
TEST_F(ParSysShortTest, ACountBeyondWhatTheGeneratorCanPickIsRefusedWithTheMost)
{
    // Starts at 1 GiB and falls by 1 MiB at every call, so each look at free memory returns a
    // smaller figure.
    std::atomic<uint64_t> available{uint64_t(1) << 30};
    platform::setAvailableMemoryProbe([&available] { return available -= 1 << 20; });
    // Clears the replaced probe again, even when an ASSERT ends the test early.
    const auto restore = qScopeGuard([] { platform::setAvailableMemoryProbe({}); });
    constexpr uint8_t MultiMultiId = 3;
    // Ten of 80 numbers with 999 999 999 combinations, far more than 1 GiB can hold.
    dialog.Init(Games.GameById(MultiMultiId), 80, false, false, 0, 999999999, 10);
    ASSERT_EQ(dialog.seCComb->text(), "999999999");
    // The notice is answered before OK is pressed, and OK is refused with result 0.
    script.answerBox(platform::IDOK);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(script.boxes().size(), 1u);
    const QString text = script.boxes()[0].Text;
    const QString lead = "Liczba kombinacji w systemie skróconym - klasycznym nie może być większa niż ";
    const QString tail = ": na więcej kombinacji brak wolnej pamięci.";
    ASSERT_TRUE(text.startsWith(lead) && text.endsWith(tail)) << text.toStdString();
    bool isNumber = false;
    // Grouped by thousands, as the grids group counts.
    const QString figure = text.mid(lead.size(), text.size() - lead.size() - tail.size());
    ASSERT_TRUE(figure.contains(QChar(0x00A0))) << text.toStdString();
    // The grouping spaces are removed before parsing, and a valid figure lies above 0 and below
    // the count asked for.
    const int most = QString(figure).remove(QChar(0x00A0)).toInt(&isNumber);
    ASSERT_TRUE(isNumber && most > 0 && most < 999999999) << text.toStdString();

    // The most named is taken, one more is not.
    dialog.seCComb->SetValue(most + 1);
    // One more than the figure is refused with a second notice, while the figure itself is
    // accepted as Count.
    script.answerBox(platform::IDOK);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(script.boxes().size(), 2u);
    dialog.seCComb->SetValue(most);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.Count, most);
}

// What the generator takes a combination at its peak (a run of 10 of 80 about 90 bytes) leaves room for
// 70,000,000 of 10 of 80 with 16.7 GB free, as a system loaded from a file may hold: its own parameters are
// taken again.
TEST_F(ParSysShortTest, SeventyMillionOfTenOfEightyAreTakenWithSixteenGigabytesFree)
{
    // A fixed 16.7 GB, returned however often the probe is called.
    platform::setAvailableMemoryProbe([] { return uint64_t(16'700'000'000); });
    const auto restore = qScopeGuard([] { platform::setAvailableMemoryProbe({}); });
    constexpr uint8_t MultiMultiId = 3;
    // 70 000 000 combinations of 10 of 80, passed in as the window's own values.
    dialog.Init(Games.GameById(MultiMultiId), 80, false, false, 0, 70000000, 10);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.Count, 70000000);
    // The count is accepted without any notice.
    EXPECT_TRUE(script.boxes().empty());
}
