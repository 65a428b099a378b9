// The combination dialog: the pad, typed numbers, the key, reordering by dragging and the checks of OK.
#include "controls/MessageBeep.h"
#include "engine/UDrawsDB.h"
#include "engine/UGameMan.h"
#include "platform/gui/MessageBox.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalStartup.h"
#include "shell/FSelectComb.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TypeOver.h"
#include "ShellTestSupport.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Fixture whose Run shows the combination dialog once: Setup configures it before it opens, and
// Play, registered through the script, acts as the user while it is shown.
class SelectCombTest : public ShellTest {
protected:
    // Runs the dialog set up by Setup; Play acts as the user.
    std::optional<TSelectedComb> Run(const std::function<void(TfrmSelectComb &)> &Setup,
                                     std::function<void(TfrmSelectComb &)> Play)
    {
        // The lambda owns Play so the script can keep it until the dialog shows. The dynamic_cast
        // to a reference throws if the dialog shown is not a TfrmSelectComb.
        script.onDialog([Play = std::move(Play)](QDialog &Dialog) { Play(dynamic_cast<TfrmSelectComb &>(Dialog)); });
        // The result is empty when the dialog is cancelled, as the Cancel run below expects.
        return SelectComb(nullptr, Setup);
    }
};

TEST_F(SelectCombTest, TypedNumbersAreSortedWithoutRepeatsAndOkFollowsTheLengths)
{
    const auto setup = [](TfrmSelectComb &Dialog) {
        Dialog.MinLen = 1;
        Dialog.MaxLen = 6;
        Dialog.MaxNumber = 49;
    };
    const auto result = Run(setup, [](TfrmSelectComb &Dialog) {
        EXPECT_FALSE(Dialog.btnOK->isEnabled()) << "nothing chosen";
        // The pad accepts a seventh number past MaxLen 6, but OK stays disabled until the count is
        // back within MinLen..MaxLen.
        for (int number : {1, 2, 3, 4, 5, 6, 7})
            Dialog.gbKey->Button(number)->click();
        EXPECT_FALSE(Dialog.btnOK->isEnabled()) << "seven chosen";
        // Typed numbers replace the pad's seven choices. From "7 3 3 55", 55 is above MaxNumber 49
        // and is dropped, and the repeated 3 counts once, so the choice becomes 3 7 in ascending
        // order.
        Dialog.eInput->setPlainText(QStringLiteral("7 3 3 55"));
        Dialog.btnReadNums->click();
        // Each number is padded to width two and joined by a space: " 3" + " " + " 7".
        EXPECT_EQ(Dialog.txtSelected->toPlainText(), QStringLiteral(" 3  7"));
        EXPECT_EQ(Dialog.gbKey->Chosen(), (TDynByteArr{3, 7}));
        // Typed text with no number in 1..49 leaves the earlier choice unchanged instead of
        // clearing it.
        Dialog.eInput->setPlainText(QStringLiteral("50 0 abc"));
        Dialog.btnReadNums->click();
        EXPECT_EQ(Dialog.txtSelected->toPlainText(), QStringLiteral(" 3  7")) << "no number of 1..49 typed";
        Dialog.btnOK->click();
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Numbers, (TDynByteArr{3, 7}));

    // Cancel yields no result even with a number chosen.
    EXPECT_FALSE(Run(setup, [](TfrmSelectComb &Dialog) {
        Dialog.gbKey->Button(9)->click();
        Dialog.btnCancel->click();
    }));
}

TEST_F(SelectCombTest, OnlyTheKeysNumbersCanBeChosenEvenFromTheDefault)
{
    const TDynByteArr key = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    const auto result = Run(
        [&](TfrmSelectComb &Dialog) {
            Dialog.MinLen = Dialog.MaxLen = 3;
            Dialog.MaxNumber = 49;
            Dialog.Mode = scmComb;
            Dialog.Key = key;
            Dialog.Default = {1, 4, 5, 16, 49};
        },
        [&](TfrmSelectComb &Dialog) {
            // Only the key's numbers get enabled buttons, so ten of the 49 are enabled.
            int enabled = 0;
            for (int number = 1; number <= 49; ++number)
                enabled += Dialog.gbKey->Button(number)->isEnabled();
            EXPECT_EQ(enabled, 10);
            // The Default {1, 4, 5, 16, 49} is cut to its key members 4 and 16, and the input
            // field shows them too.
            EXPECT_EQ(Dialog.gbKey->Chosen(), (TDynByteArr{4, 16}));
            EXPECT_EQ(Dialog.eInput->toPlainText(), QStringLiteral("4 16"));
            // Two chosen is below MinLen 3, so OK stays disabled.
            EXPECT_FALSE(Dialog.btnOK->isEnabled());
            // Only the first MaxLen (three) numbers typed are read: 3, 20 and 6. 3 is not in the
            // key, so the choice is 6 20, and the 4 after them is never taken.
            Dialog.eInput->setPlainText(QStringLiteral("3 20 6 4"));
            Dialog.btnReadNums->click();
            EXPECT_EQ(Dialog.gbKey->Chosen(), (TDynByteArr{6, 20})) << "3 of the three typed is not in the key";
            // Button 3 is disabled, so its click does nothing; clicking 4 then adds it, giving
            // three numbers.
            Dialog.gbKey->Button(3)->click();
            Dialog.gbKey->Button(4)->click();
            EXPECT_EQ(Dialog.gbKey->Chosen(), (TDynByteArr{4, 6, 20}));
            Dialog.btnOK->click();
        });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Numbers, (TDynByteArr{4, 6, 20}));
}

TEST_F(SelectCombTest, DraggingReordersOnlyWhenNotSorted)
{
    for (const bool sorted : {false, true}) {
        const auto result = Run(
            [&](TfrmSelectComb &Dialog) {
                Dialog.MinLen = 1;
                Dialog.MaxLen = 10;
                Dialog.MaxNumber = 20;
                Dialog.Sorted = sorted;
            },
            [&](TfrmSelectComb &Dialog) {
                // Click order 5, 3, 9 is kept when the choice is not sorted.
                for (int number : {5, 3, 9})
                    Dialog.gbKey->Button(number)->click();
                // Dragging 9 onto 5 swaps their places, so 5 3 9 becomes 9 3 5. A sorted choice
                // ignores the drag and stays 3 5 9.
                RightDrag(*Dialog.gbKey, 9, 5);
                RightDrag(*Dialog.gbKey, 3, 12); // 12 is not chosen: it takes no drop
                EXPECT_TRUE(Dialog.gbKey->Button(9)->isChecked());
                EXPECT_FALSE(Dialog.gbKey->Button(12)->isChecked());
                Dialog.btnOK->click();
            });
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Numbers, sorted ? TDynByteArr({3, 5, 9}) : TDynByteArr({9, 3, 5})) << sorted;
    }
}

TEST_F(SelectCombTest, ADrawDateTheHistoryHoldsIsRefusedUnlessTheEditedDrawKeepsIt)
{
    // The history holds three Saturday draws, among them the 4th and the 11th of January 2020 used
    // below.
    folder->writeDraws("Lotto", SaturdayDraws(3));
    InitGlobals();
    const TDrawsManager *history = Games.GameById(1)->DrawsMan.get();
    const TDateTime second = EncodeDate(2020, 1, 11);
    const TDateTime free = EncodeDate(2020, 1, 12);
    const auto draw = [&](bool Editing) {
        return [=](TfrmSelectComb &Dialog) {
            Dialog.MinLen = Dialog.MaxLen = 6;
            Dialog.MaxNumber = 49;
            Dialog.Mode = scmDraw;
            Dialog.DrawsMan = history;
            Dialog.Editing = Editing;
            Dialog.Date = second;
            Dialog.Default = {1, 2, 3, 4, 5, 6};
        };
    };
    const auto pickDates = [](std::vector<TDateTime> Dates) {
        return [Dates](TfrmSelectComb &Dialog) {
            for (const TDateTime date : Dates) {
                Dialog.dtDateDraw->setDate(ToQDate(date));
                Dialog.btnOK->click();
            }
        };
    };

    // One answer is queued for each of the two refusals; each box is answered OK and the dialog
    // stays open.
    script.answerBox(platform::IDOK);
    script.answerBox(platform::IDOK);
    // A new draw on the second draw's date is refused, then taken on a free date.
    auto result = Run(draw(false), pickDates({second, free}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Date, free);
    // The edited draw keeps its date; moved onto the first draw's date it is refused.
    result = Run(draw(true), [&](TfrmSelectComb &Dialog) {
        EXPECT_EQ(FromQDate(Dialog.dtDateDraw->date()), second);
        pickDates({EncodeDate(2020, 1, 4), second})(Dialog);
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Date, second);
    EXPECT_EQ(result->Numbers, (TDynByteArr{1, 2, 3, 4, 5, 6}));
    // The two runs raised one box each, both saying a draw with that date already exists.
    ASSERT_EQ(script.boxes().size(), 2u);
    for (const auto &box : script.boxes())
        EXPECT_EQ(std::pair(box.Text, box.Flags), std::pair(QStringLiteral("Istnieje już losowanie o takiej dacie!"), 48));
    DoneGlobals();
}

// A date the field refused keeps OK, by a click or by Return, from taking any other date: the dialog says
// which field holds no date and stays with it.
TEST_F(SelectCombTest, ARefusedDrawDateIsNeverTakenForAnother)
{
    folder->writeDraws("Lotto", SaturdayDraws(3));
    InitGlobals();
    struct TBeeps {
        int Count = 0;
        TBeeps()
        {
            // The hook counts each beep; the destructor removes it because it captures this, which
            // dies at the end of the test.
            setMessageBeepHook([this](unsigned) { ++Count; });
        }
        ~TBeeps() { setMessageBeepHook({}); }
    } beeps;
    const auto setup = [](bool Editing) {
        return [Editing](TfrmSelectComb &Dialog) {
            Dialog.MinLen = Dialog.MaxLen = 6;
            Dialog.MaxNumber = 49;
            Dialog.Mode = scmDraw;
            Dialog.DrawsMan = Games.GameById(1)->DrawsMan.get();
            Dialog.Editing = Editing;
            Dialog.Date = EncodeDate(2020, 2, 1);
            Dialog.Default = {1, 2, 3, 4, 5, 6};
        };
    };
    const auto typeDates = [](std::vector<const char *> Dates) {
        return [Dates](TfrmSelectComb &Dialog) {
            QDateEdit *field = Dialog.dtDateDraw;
            field->setFocus();
            for (const char *date : Dates) {
                // Home goes to the start of the field before each date is typed, and OK is clicked
                // only once, after the last date.
                QTest::keyClick(field, Qt::Key_Home);
                QTest::keyClicks(field, date);
            }
            Dialog.btnOK->click();
        };
    };
    const QString noDate = QStringLiteral("Pole „Data losowania” nie zawiera poprawnej daty.");
    script.answerBox(platform::IDOK);
    EXPECT_FALSE(Run(setup(true), [&](TfrmSelectComb &Dialog) {
        // The field refuses each typed date with a beep. The one OK click then shows the no-date
        // notice and leaves the dialog open with result 0, and the run ends with no result.
        typeDates({"31010506", "31121899"})(Dialog);
        EXPECT_EQ(Dialog.result(), 0);
    }));
    EXPECT_EQ(beeps.Count, 2);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, noDate);
    // 01011900 is accepted and becomes 1 January 1900.
    auto result = Run(setup(true), typeDates({"01011900"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Date, EncodeDate(1900, 1, 1));
    // The text cleared from its end takes the whole date typed after it.
    result = Run(setup(true), [](TfrmSelectComb &Dialog) {
        QDateEdit *field = Dialog.dtDateDraw;
        field->setFocus();
        // Ten backspaces from the end clear the field's text, and the eight digits typed after it
        // give 5 June 2017 without another beep.
        QTest::keyClick(field, Qt::Key_End);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, "05062017");
        Dialog.btnOK->click();
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Date, EncodeDate(2017, 6, 5));
    EXPECT_EQ(beeps.Count, 2);

    // A new draw: the 31st of April and Return, then the date meant and Return.
    script.answerBox(platform::IDOK);
    result = Run(setup(false), [](TfrmSelectComb &Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Nowe losowanie"));
        // The dialog is activated and awaited so the Return typed over the field reaches this
        // window.
        Dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog, testsupport::HangGuardMs));
        QDateEdit *field = Dialog.dtDateDraw;
        testsupport::TypeOver(field, "31042019");
        // The refused date keeps the dialog open with focus on the date field, so the next digits
        // retype the date there.
        EXPECT_EQ(Dialog.result(), 0);
        EXPECT_EQ(Dialog.focusWidget(), field);
        QTest::keyClicks(field, "30042019");
        QTest::keyClick(field, Qt::Key_Return);
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Date, EncodeDate(2019, 4, 30));
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[1].Text, noDate);
    // The invalid April date adds exactly one beep to the earlier two.
    EXPECT_EQ(beeps.Count, 3);
    DoneGlobals();
}
