/*
 * Tests the draws-range dialog and the summary text it shows. The fixture writes 40 Saturday draws
 * for game 1 and builds the main frame. Open then runs the dialog modally on a given range, plays
 * the test's script inside the modal loop, and keeps the range the dialog ends with. The tests
 * cover the shown state, the spin-box bounds, refused ranges and dates, and the byte record stored
 * under the default or the editor's key. The last test calls ShowDrawsRange directly on a bare
 * view.
 */
#include "controls/RichView.h"
#include "core/UGlobalRegistry.h"
#include "engine/UGameMan.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FDrawsRange.h"
#include "shell/FGlobalDrawsRange.h"
#include "shell/FMain.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TypeOver.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cstring>

namespace {

// Joins the text of every line item, so a test compares the whole summary as one string however it
// is split into styled items.
std::string Text(const TRichView *View)
{
    QString text;
    for (const TLineInfo &item : View->LineList())
        text += item.Text;
    return text.toStdString();
}

// The summary of KnownRange's index range: its month days leave out the 31st.
std::string KnownSummary()
{
    std::string days;
    for (int day = 1; day <= 30; ++day)
        days += std::to_string(day) + (day < 30 ? "," : "");
    // Indexes 3 to 12 of the 40 Saturdays from 04.01.2020 are the 3rd, on 18.01.2020, and the
    // 12th, on 21.03.2020, which gives the count of 10 and this period.
    return "Liczba losowań: 10;   Okres: 18.01.2020 - 21.03.2020;   Dni miesiąca: " + days + "; ";
}

// Lists the style code of each line item in order, so a test can check which style each part of
// the summary uses.
std::vector<int> Styles(const TRichView *View)
{
    std::vector<int> styles;
    for (const TLineInfo &item : View->LineList())
        styles.push_back(item.StyleCode);
    return styles;
}

// Little-endian bytes of a value, as the record stores it.
template <typename T>
void Put(platform::Bytes &Bytes, size_t Offset, T Value)
{
    // Writes sizeof(T) bytes of Value at Offset, so the argument's type sets the width: an
    // EncodeDate result takes 8 bytes here and a uint32_t takes 4.
    std::memcpy(Bytes.data() + Offset, &Value, sizeof Value);
}

} // namespace

class DrawsRangeDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The draws are written before the frame is built, so the frame's game 1 loads exactly
        // these 40. The asserts stop the test if it does not.
        folder->writeDraws("Lotto", SaturdayDraws(40));
        frame = std::make_unique<TfrmMain>();
        lotto = Games.GameById(1);
        ASSERT_NE(lotto, nullptr);
        ASSERT_EQ(lotto->DrawsMan->Count(), 40);
    }
    void TearDown() override
    {
        // The frame goes before the base fixture tears down the state it was built on.
        frame.reset();
        ShellTest::TearDown();
    }

    // Opens the dialog on Range and lets Step play it.
    int Open(const TDrawsRange &Range, bool DefaultMode, testsupport::ModalScript::DialogStep Step)
    {
        TfrmDrawsFilter dialog;
        dialog.Game = lotto;
        dialog.DrawsMan = lotto->DrawsMan.get();
        dialog.Range = Range;
        dialog.DefaultMode = DefaultMode;
        // The step is registered before execModal, so it runs while the dialog is shown and inside
        // its modal loop.
        script.onDialog(std::move(Step));
        const int result = platform::execModal(dialog);
        // The range is read after the dialog closes, so tests can compare what the dialog ended
        // with against what it stored.
        shownRange = dialog.Range;
        return result;
    }

    // Index mode with every other field set, so the byte test can find each value at its offset.
    // MonthDays[30] is the 31st day.
    static TDrawsRange KnownRange()
    {
        TDrawsRange r;
        r.Mode = drIndexes;
        r.UseStart = true;
        r.UseEnd = false;
        r.StartDate = EncodeDate(2020, 2, 1);
        r.EndDate = EncodeDate(2020, 6, 30);
        r.Backward = false;
        r.UseAnchor = true;
        r.AnchorDate = EncodeDate(2020, 3, 14);
        r.PeriodUnit = puWeek;
        r.PeriodCount = 5;
        r.FirstIndex = 3;
        r.LastIndex = 12;
        r.WeekDays.fill(true);
        r.MonthDays.fill(true);
        r.MonthDays[30] = false;
        r.Months.fill(true);
        r.Quarters.fill(true);
        return r;
    }

    std::unique_ptr<TfrmMain> frame;
    TGameData *lotto = nullptr;
    TDrawsRange shownRange;
};

TEST_F(DrawsRangeDialogTest, ShowsTheGameTheHistoryAndTheRange)
{
    const int result = Open(KnownRange(), true, [](QDialog &dialog) {
        auto &range = static_cast<TfrmDrawsFilter &>(dialog);
        EXPECT_EQ(range.windowTitle(), QStringLiteral("<Lotto> Zakres losowań"));
        // This line describes the whole history, 40 Saturdays from 04.01.2020 to 03.10.2020,
        // independent of the range.
        EXPECT_EQ(Text(range.txtDrawsInfo), "Wszystkich losowań: 40;   Okres: 04.01.2020 - 03.10.2020;   ");
        EXPECT_TRUE(range.rbFltTypePos->isChecked());
        EXPECT_EQ(range.iseIndexFrom->value(), 3);
        EXPECT_EQ(range.iseIndexTo->value(), 12);
        EXPECT_EQ(range.pcbPeriodType->currentIndex(), int(puWeek));
        EXPECT_EQ(range.lbMonthDays->item(30)->checkState(), Qt::Unchecked);
        // Index mode: only the index controls are enabled.
        EXPECT_TRUE(range.iseIndexFrom->isEnabled());
        EXPECT_FALSE(range.ddtRange1->isEnabled());
        EXPECT_FALSE(range.psePeriodCount->isEnabled());
        EXPECT_EQ(Text(range.txtDateDesc), KnownSummary());
        // Switching to period mode swaps which controls are enabled. pdtDate follows pchkDate,
        // which KnownRange's UseAnchor leaves checked.
        range.rbFltTypePeriods->setChecked(true);
        EXPECT_TRUE(range.psePeriodCount->isEnabled());
        EXPECT_TRUE(range.pdtDate->isEnabled()) << "the fixed-date box is checked";
        EXPECT_FALSE(range.iseIndexFrom->isEnabled());
        range.pchkDate->setChecked(false);
        EXPECT_FALSE(range.pdtDate->isEnabled());
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(DrawsRangeDialogTest, PeriodCountAndIndexesKeepTheirBounds)
{
    Open(KnownRange(), true, [](QDialog &dialog) {
        auto &range = static_cast<TfrmDrawsFilter &>(dialog);
        // The period-count maximum depends on the unit: 40 draws give 100 on opening, the draw
        // unit gives 40, and the month unit gives 609.
        EXPECT_EQ(range.psePeriodCount->maximum(), 100) << "40 draws: raised to 100 on opening";
        range.rbFltTypePeriods->setChecked(true);
        range.pcbPeriodType->setCurrentIndex(puDraw);
        EXPECT_EQ(range.psePeriodCount->maximum(), 40);
        range.pcbPeriodType->setCurrentIndex(puMonth);
        EXPECT_EQ(range.psePeriodCount->maximum(), 609);

        range.rbFltTypePos->setChecked(true);
        range.iseIndexTo->setValue(10);
        // Raising From above To pushes To up to 30 and makes 30 To's minimum, while From can go no
        // higher than the 40 draws.
        range.iseIndexFrom->setValue(30);
        EXPECT_EQ(range.iseIndexTo->value(), 30);
        EXPECT_EQ(range.iseIndexTo->minimum(), 30);
        EXPECT_EQ(range.iseIndexFrom->maximum(), 40);
    });
}

TEST_F(DrawsRangeDialogTest, ARangeWithoutDrawsIsRefusedAndTheDialogStays)
{
    const TDrawsRange before = lotto->DefRange;
    // The answer is queued before Open because the box comes up while the dialog is modal.
    script.answerBox(platform::IDOK);
    const int result = Open(KnownRange(), true, [this](QDialog &dialog) {
        auto &range = static_cast<TfrmDrawsFilter &>(dialog);
        range.PageControl1->setCurrentIndex(1);
        // This clears every week day on the second page, so no draw can match and the summary
        // shows no draws.
        range.btnClearAll[0]->click();
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(range.lbWeekDays->item(day)->checkState(), Qt::Unchecked);
        EXPECT_EQ(Text(range.txtDateDesc), "Brak losowań");
        // OK is refused with one warning box and the dialog stays open. Selecting all again
        // restores the original summary.
        range.btnOK->click();
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Przy takim ustawieniu parametrów filtru żadne losowanie nie "
                                                         "zostanie uwzględnione w obliczeniach."));
        EXPECT_EQ(script.boxes()[0].Caption, QStringLiteral("Korvantile"));
        EXPECT_EQ(script.boxes()[0].Flags, 48);
        EXPECT_TRUE(range.isVisible());
        range.btnSelectAll[0]->click();
        EXPECT_EQ(Text(range.txtDateDesc), KnownSummary());
        // Cancel leaves both DefRange and the store untouched.
        range.btnCancel->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(lotto->DefRange, before);
    EXPECT_FALSE(store().value("Filters\\FltDateDef\\1", "Params"));
}

// The end of a date range typed as the 31st of April and Return: the dialog says which field holds no date
// and stays with it, where it used to end the range on the date shown before; the end meant is taken.
// Meanwhile the summary counts no draws: the range is not set.
TEST_F(DrawsRangeDialogTest, ARefusedEndDateNeverEndsTheRange)
{
    TDrawsRange known = KnownRange();
    // Date mode with an end date, so the typed end date decides the range.
    known.Mode = drDates;
    known.UseEnd = true;
    script.answerBox(platform::IDOK);
    const int result = Open(known, true, [this](QDialog &dialog) {
        auto &range = static_cast<TfrmDrawsFilter &>(dialog);
        range.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&range, testsupport::HangGuardMs));
        // The 31st of April is no date, so the dialog does not accept it (result 0), names the
        // field and keeps focus there.
        testsupport::TypeOver(range.ddtRange2, "31042020");
        EXPECT_EQ(range.result(), 0);
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Pole „Do” nie zawiera poprawnej daty."));
        EXPECT_EQ(range.focusWidget(), range.ddtRange2);
        EXPECT_FALSE(store().value("Filters\\FltDateDef\\1", "Params"));
        EXPECT_EQ(Text(range.txtDateDesc), "Zakres nie jest ustawiony. Pole „Do” nie zawiera poprawnej daty.");
        // Saturdays from 01.02.2020 to 30.04.2020 are 5 in February, 4 in March and 4 in April,
        // which gives 13.
        QTest::keyClicks(range.ddtRange2, "30042020");
        const std::string summary = Text(range.txtDateDesc);
        EXPECT_EQ(summary.substr(0, summary.find(";   Dni")), "Liczba losowań: 13;   Okres: 01.02.2020 - 30.04.2020");
        // Return now accepts, taking the corrected end date and the unchanged start.
        QTest::keyClick(range.ddtRange2, Qt::Key_Return);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(lotto->DefRange.EndDate, EncodeDate(2020, 4, 30));
    EXPECT_EQ(lotto->DefRange.StartDate, EncodeDate(2020, 2, 1));
}

TEST_F(DrawsRangeDialogTest, OkStoresTheDefaultRangeByteByByte)
{
    const int result = Open(KnownRange(), true, [](QDialog &dialog) {
        auto &range = static_cast<TfrmDrawsFilter &>(dialog);
        // Last mode selects only the final draw, 03.10.2020, so From, To and Count in the record
        // are that date, that date and 1.
        range.rbFltTypeLast->setChecked(true);
        range.lbQuarters->item(1)->setCheckState(Qt::Unchecked);
        range.btnOK->click();
    });
    ASSERT_EQ(result, QDialog::Accepted);

    // Mode 1 (the last draw, 3 October 2020); the other fields as the dialog was given them.
    platform::Bytes expected(116, 0);
    // Offsets follow KnownRange's fields in order: three flags at 0-2, dates at 3 and 11, flags at
    // 19 and 20, a date at 21, the unit at 29, then 4-byte values at 30, 34 and 38. The flag block
    // at 42 holds 7 week days, 31 month days from 49, 12 months from 80 and 4 quarters from 92,
    // ending at 96.
    expected[0] = 1;
    expected[1] = 1;
    expected[2] = 0;
    Put(expected, 3, EncodeDate(2020, 2, 1));
    Put(expected, 11, EncodeDate(2020, 6, 30));
    expected[19] = 0;
    expected[20] = 1;
    Put(expected, 21, EncodeDate(2020, 3, 14));
    expected[29] = 1;
    Put(expected, 30, uint32_t(5));
    Put(expected, 34, int32_t(3));
    Put(expected, 38, int32_t(12));
    std::fill(expected.begin() + 42, expected.begin() + 96, uint8_t(1));
    expected[49 + 30] = 0; // the 31st day of the month
    expected[92 + 1] = 0;  // the second quarter
    Put(expected, 96, EncodeDate(2020, 10, 3));
    Put(expected, 104, EncodeDate(2020, 10, 3));
    Put(expected, 112, uint32_t(1));

    const auto stored = store().value("Filters\\FltDateDef\\1", "Params");
    ASSERT_TRUE(stored);
    const auto &bytes = std::get<platform::Bytes>(*stored);
    ASSERT_EQ(bytes.size(), 116u);
    for (size_t i = 0; i < 116; ++i)
        EXPECT_EQ(int(bytes[i]), int(expected[i])) << "byte " << i;
    EXPECT_EQ(lotto->DefRange.Mode, drLast);
    EXPECT_EQ(lotto->DefRange.Count, 1u);
    EXPECT_EQ(shownRange, lotto->DefRange);
    // In default mode only the default-range key is written.
    EXPECT_FALSE(store().value("Filters\\FltDateDraws\\1", "Params"));
}

TEST_F(DrawsRangeDialogTest, TheEditorsRangeLeavesTheDefaultRangeAlone)
{
    const TDrawsRange defaultBefore = lotto->DefRange;
    // With DefaultMode false the dialog writes the editor's DrawsRange instead of DefRange.
    const int result = Open(KnownRange(), false, [](QDialog &dialog) {
        auto &range = static_cast<TfrmDrawsFilter &>(dialog);
        range.rbFltTypeAll->setChecked(true);
        range.btnOK->click();
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(lotto->DefRange, defaultBefore);
    EXPECT_EQ(lotto->DrawsRange.Mode, drAll);
    EXPECT_EQ(lotto->DrawsRange.Count, 40u);
    ASSERT_TRUE(store().value("Filters\\FltDateDraws\\1", "Params"));
    EXPECT_FALSE(store().value("Filters\\FltDateDef\\1", "Params"));
    TDrawsRange reread;
    // Reading the stored record back gives the same range, so the save and load layouts agree.
    LoadDrawsRange(*lotto, DrawsRangeKey, reread);
    EXPECT_EQ(reread, lotto->DrawsRange);
}

TEST_F(DrawsRangeDialogTest, SummaryLineNamesTheRestrictedParts)
{
    TRichView view;
    view.SetStyle(frame->RVStyle1);
    TDrawsRange range;
    range.Count = 0;
    // A zero count prints only the no-draws text.
    ShowDrawsRange(range, &view, true);
    EXPECT_EQ(Text(&view), "Brak losowań");

    range.Count = 12;
    range.From = EncodeDate(2020, 1, 4);
    range.To = EncodeDate(2020, 3, 21);
    // With the last argument false the labels are spelled out. With the arrays as a default
    // TDrawsRange leaves them, no week-day or month part appears.
    ShowDrawsRange(range, &view, false);
    EXPECT_EQ(Text(&view), "Liczba losowań: 12;   Okres: 04.01.2020 - 21.03.2020;   ");
    EXPECT_EQ(Styles(&view), (std::vector<int>{0, 7, 0, 0, 6, 0}));

    range.WeekDays.fill(false);
    range.WeekDays[5] = true; // Saturday
    range.Months.fill(false);
    range.Months[0] = range.Months[11] = true;
    // With true the labels are abbreviated. Only the restricted parts are listed, with months
    // shown one-based, so Months[0] and Months[11] print as 1,12.
    ShowDrawsRange(range, &view, true);
    EXPECT_EQ(Text(&view), "LL: 12;   O: 04.01.2020 - 21.03.2020;   DT: So; M: 1,12; ");
    EXPECT_EQ(DrawsRangePeriodText(range), "04.01.2020 - 21.03.2020");
}
