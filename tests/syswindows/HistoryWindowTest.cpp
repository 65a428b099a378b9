// The play-history browser and the entry editor, offscreen, on hand-built histories and on a system
// added from its window.
#include "controls/FloatSpin.h"
#include "core/ProgramLocale.h"
#include "core/UGlobalUtils.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalStartup.h"
#include "syswindows/FHistEdit.h"
#include "syswindows/FHistory.h"
#include "syswindows/UHistory.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TypeOver.h"
#include "tests/syswindows/HistoryTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using histtest::Entry;

namespace {

QString Money(int64_t Count)
{
    // Count is money in its smallest unit; formatting it through MoneyToStr gives the same text
    // the browser shows, so the expectations follow the locale.
    return QString::fromStdString(MoneyToStr(Currency::fromCount(Count)));
}

QString Day(TDateTime Date)
{
    // Formats a TDateTime day number, e.g. 105, as the grid shows dates.
    return QString::fromStdString(DateToStr(Date));
}

void ShowEverything(TfrmHistory &History)
{
    // Index 0 of the game box means all games, which is why a single game is later chosen at
    // GameIndexOfId + 1; unchecking both bounds and refreshing shows every entry.
    History.cbGame->setCurrentIndex(0);
    History.chkFrom->setChecked(false);
    History.chkTo->setChecked(false);
    History.Refresh->trigger();
}

// Three entries: Lotto on days 100 and 105, game 2 on day 103.
std::vector<Entry> ThreeEntries()
{
    // Entry 1 carries hits at indexes 4 and 7 and 1200 combinations at multiplier 2; entry 2 wins
    // 100000 on a cost of 50000; entry 3 belongs to game 2.
    return {{.Id = 1,
             .Date = 100,
             .GameId = 1,
             .K = 6,
             .N = 10,
             .Combs = 1200,
             .Multiplier = 2,
             .Cost = 20000,
             .Hits = {0, 0, 0, 0, 2, 0, 0, 3, 0, 0},
             .Name = "L1.dat"},
            {.Id = 2, .Date = 105, .GameId = 1, .Cost = 50000, .Win = 100000, .Name = "L2.dat"},
            {.Id = 3, .Date = 103, .GameId = 2, .Kind = 4, .Cost = 30000, .Name = "L3.dat"}};
}

} // namespace

TEST_F(HistoryTest, BrowserFiltersShowsTheCheckedLevelsAndTotalsAndEditsEntries)
{
    // The exact index bytes are kept to prove at the end that Cancel writes nothing back.
    const platform::Bytes original = histtest::index(3, ThreeEntries());
    histtest::writeAll(indexPath(), original);
    const QString lotto = QString::fromStdString(Lotto().Info.ShortName);
    script.onDialog([&](QDialog &Dialog) {
        auto &history = dynamic_cast<TfrmHistory &>(Dialog);
        // The defaults: both bounds on today, so nothing of 1900 is shown.
        EXPECT_EQ(history.Grid->RowCount(), 2);
        EXPECT_EQ(testsupport::GridRowTexts(*history.Grid, 1).join(QString()), QString());
        EXPECT_EQ(history.eCost->text(), Money(0));

        ShowEverything(history);
        // Header plus three entries.
        ASSERT_EQ(history.Grid->RowCount(), 4);
        // The newest entry comes first: row 1 is day 105 and row 3 is day 100. Profit is win minus
        // cost, 100000 - 50000 = 50000 here and 0 - 20000 = -20000 for entry 1.
        EXPECT_EQ(testsupport::GridRowTexts(*history.Grid, 1).mid(0, 11),
                  (QStringList{"3", Day(105), lotto, "Skróc. - klasyczny", "6", "10", "5", "1", Money(50000),
                               Money(100000), Money(50000)}));
        EXPECT_EQ(
            testsupport::GridRowTexts(*history.Grid, 3).mid(0, 11),
            (QStringList{"1", Day(100), lotto, "Skróc. - klasyczny", "6", "10",
                         "1" + QString(QChar(0xA0)) + "200", "2", Money(20000), Money(0), Money(-20000)}));
        // Totals: cost 20000 + 50000 + 30000 = 100000, win 100000, so profit 0.
        EXPECT_EQ(history.eCost->text(), Money(100000));
        EXPECT_EQ(history.eWin->text(), Money(100000));
        EXPECT_EQ(history.eProfit->text(), Money(0));

        // Levels 6 and 3 only.
        history.btnDeselAll->click();
        // Hit list item i stands for level 10 - i, so items 4 and 7 add columns headed "6" and
        // "3".
        history.lbHits->item(4)->setCheckState(Qt::Checked);
        history.lbHits->item(7)->setCheckState(Qt::Checked);
        history.Refresh->trigger();
        // 11 fixed columns plus one per checked level: 11 + 2 = 13.
        ASSERT_EQ(history.Grid->ColCount(), 13);
        EXPECT_EQ(testsupport::GridRowTexts(*history.Grid, 0).mid(11), (QStringList{"6", "3"}));
        // Entry 1 shows Hits[4] = 2 and Hits[7] = 3; entry 2, which has no hits, shows empty
        // cells, not zeros.
        EXPECT_EQ(testsupport::GridRowTexts(*history.Grid, 3).mid(11), (QStringList{"2", "3"}));
        EXPECT_EQ(testsupport::GridRowTexts(*history.Grid, 1).mid(11), (QStringList{"", ""}));

        // Lotto up to day 103: the first entry alone.
        history.cbGame->setCurrentIndex(Games.GameIndexOfId(LottoId) + 1);
        history.chkTo->setChecked(true);
        history.dtTo->setDate(ToQDate(103));
        history.Refresh->trigger();
        ASSERT_EQ(history.History().View.Count(), 1);
        EXPECT_EQ(history.History().View.GetItem(0)->Id, 1u);

        // The multiplier typed and Return pressed: it changes, the cost stays; then the win changes the
        // profit and the totals.
        history.Grid->setRow(1);
        script.onDialog([](QDialog &Edit) {
            auto &edit = dynamic_cast<TfrmHistEdit &>(Edit);
            // Editor column c holds Hits[c + 3], so column 1 is Hits[4] = 2, column 4 is Hits[7] =
            // 3, and column 6 below is Hits[9].
            EXPECT_EQ(edit.sgHits->Cells(1, 1), "2");
            EXPECT_EQ(edit.sgHits->Cells(1, 4), "3");
            EXPECT_EQ(edit.eCost->text(), Money(20000));
            edit.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&edit, testsupport::HangGuardMs));
            testsupport::TypeOver(edit.seRate, "7");
            // Result 1 means the editor was accepted by the Return typed into the multiplier
            // field.
            EXPECT_EQ(edit.result(), 1);
        });
        history.btnChange->click();
        const THistoryItem &entry = *history.History().View.GetItem(0);
        EXPECT_EQ(entry.Multiplier, 7);
        EXPECT_EQ(entry.Cost.count(), 20000);
        script.onDialog([](QDialog &Edit) {
            auto &edit = dynamic_cast<TfrmHistEdit &>(Edit);
            // The decimal comma is accepted: 999999999,99 gives a count of 9999999999900, four
            // digits per unit. 4294967295 is the largest u32 and is accepted.
            edit.seWin->setText("999999999,99");
            edit.sgHits->setCells(1, 6, "4294967295");
            edit.btnOK->click();
        });
        history.btnChange->click();
        EXPECT_EQ(entry.Win.count(), 9999999999900);
        // Profit is recomputed as win minus cost: 9999999999900 - 20000.
        EXPECT_EQ(entry.Profit.count(), 9999999999900 - 20000);
        EXPECT_EQ(entry.Hits[9], 4294967295u);
        EXPECT_EQ(history.eProfit->text(), Money(9999999999900 - 20000));

        // A count that is no u32 leaves the entry as it was.
        script.onDialog([](QDialog &Edit) {
            auto &edit = dynamic_cast<TfrmHistEdit &>(Edit);
            edit.seRate->SetValue(9);
            // 4294967296 is one past the u32 range; the whole edit is refused with a message, so
            // the multiplier 9 typed alongside is not applied either and 7 remains.
            edit.sgHits->setCells(1, 2, "4294967296");
            edit.btnOK->click();
        });
        script.answerBox(platform::IDOK);
        history.btnChange->click();
        EXPECT_EQ(script.boxes().back().Text, "Wartości w tabeli trafień nie zostały właściwie wprowadzone.");
        EXPECT_EQ(script.boxes().back().Flags, 48);
        EXPECT_EQ(entry.Multiplier, 7);

        history.btnDelAll->click();
        // Deleting everything only empties the view; Cancel below drops it, as the byte comparison
        // after the dialog shows.
        EXPECT_EQ(history.History().View.Count(), 0);
        history.btnCancel->click();
    });
    frame->mToolHistory->trigger();
    EXPECT_EQ(histtest::readAll(indexPath()), original) << "Anuluj leaves the files as they were";
}

// Amounts no sum of which can be shown: an entry whose profit leaves the range of money refuses the index;
// totals that leave it show as such.
TEST_F(HistoryTest, AmountsBeyondTheRangeOfMoneyNeitherEndTheBrowserNorShowAsSums)
{
    // Big is 2^62. A cost of -2^62 with a win of 2^62 gives a profit of 2^63, one past int64, so
    // that entry is refused and the view and win total stay empty.
    constexpr int64_t Big = int64_t(1) << 62;
    const auto browse = [&](const std::vector<Entry> &Entries, const std::function<void(TfrmHistory &)> &Check) {
        histtest::writeAll(indexPath(), histtest::index(2, Entries));
        script.onDialog([&](QDialog &Dialog) {
            auto &history = dynamic_cast<TfrmHistory &>(Dialog);
            ShowEverything(history);
            Check(history);
            history.btnCancel->click();
        });
        frame->mToolHistory->trigger();
    };
    browse({{.Id = 1, .Cost = -Big, .Win = Big}}, [](TfrmHistory &History) {
        EXPECT_EQ(History.History().View.Count(), 0);
        EXPECT_EQ(History.eWin->text(), Money(0));
    });
    // Profits of 2^62 each.
    browse({{.Id = 1, .Cost = 10000, .Win = Big + 10000, .Name = "L1.dat"},
            {.Id = 2, .Cost = 10000, .Win = Big + 10000, .Name = "L2.dat"}},
           [](TfrmHistory &History) {
               EXPECT_EQ(History.History().View.Count(), 2);
               EXPECT_EQ(History.eCost->text(), Money(20000));
               EXPECT_EQ(History.eWin->text(), "poza zakresem");
               EXPECT_EQ(History.eProfit->text(), "poza zakresem");
           });
    // None of the cases above shows a message box.
    EXPECT_TRUE(script.boxes().empty());
}

// A date refused as typed is never taken for another. In the browser Return in a bound shows the entries it
// chooses, a refused bound none. In the entry editor a refused sending date (an impossible day; an amount
// typed into it by mistake) keeps the editor open with the date field focused, whether Return or OK ends
// it; Return in "Stawka" still presses OK.
TEST_F(HistoryTest, ARefusedDateIsNeverTakenForAnother)
{
    histtest::writeAll(indexPath(), histtest::index(3, ThreeEntries()));
    const QString noDate = QStringLiteral("Pole „Data wysłania” nie zawiera poprawnej daty.");
    script.onDialog([&](QDialog &Dialog) {
        auto &history = dynamic_cast<TfrmHistory &>(Dialog);
        history.cbGame->setCurrentIndex(0);
        history.chkFrom->setChecked(true);
        history.chkTo->setChecked(false);
        history.btnDeselAll->click();
        history.lbHits->item(4)->setCheckState(Qt::Checked);
        history.dtFrom->setFocus();
        history.dtFrom->selectAll();
        // 31 April does not exist, so Return gives a message naming the "Od" field, stays on the
        // parameter page and keeps focus on the bound.
        QTest::keyClicks(history.dtFrom, "31.4.");
        script.answerBox(platform::IDOK);
        QTest::keyClick(history.dtFrom, Qt::Key_Return);
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Pole „Od” nie zawiera poprawnej daty."));
        EXPECT_EQ(history.PageControl->currentWidget(), history.tsParams);
        EXPECT_EQ(history.focusWidget(), history.dtFrom);
        QTest::keyClicks(history.dtFrom, "01.01.1900");
        // The corrected bound applies on Return and switches to the list page; with no upper bound
        // and all games, all three entries are shown.
        QTest::keyClick(history.dtFrom, Qt::Key_Return);
        EXPECT_EQ(history.PageControl->currentWidget(), history.tsHistory);
        ASSERT_EQ(history.Grid->RowCount(), 4);
        // 11 fixed columns plus the one level checked on item 4, so the Return key changed no
        // level check.
        EXPECT_EQ(history.Grid->ColCount(), 12) << "Return checked no level";
        history.Grid->setRow(3); // day 100
        script.onDialog([&](QDialog &Edit) {
            auto &edit = dynamic_cast<TfrmHistEdit &>(Edit);
            edit.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&edit, testsupport::HangGuardMs));
            QDateEdit *field = edit.dtDate;
            field->setFocus();
            field->selectAll();
            // Counting starts at 1 for the message already shown by the browser.
            size_t boxes = 1;
            // An impossible day and an amount are both refused; each Return adds one message,
            // leaves the result 0 and keeps the focus on the date field.
            for (const char *keys : {"31042019", "12345,67"}) {
                script.answerBox(platform::IDOK);
                QTest::keyClicks(field, keys);
                QTest::keyClick(field, Qt::Key_Return);
                ASSERT_EQ(edit.result(), 0) << keys;
                ASSERT_EQ(script.boxes().size(), ++boxes) << keys;
                EXPECT_EQ(script.boxes().back().Text, noDate) << keys;
                EXPECT_EQ(edit.focusWidget(), field) << keys;
            }
            script.answerBox(platform::IDOK);
            // OK is refused the same way as Return while the date is invalid.
            edit.btnOK->click();
            EXPECT_EQ(edit.result(), 0);
            EXPECT_EQ(script.boxes().size(), ++boxes);
            // The date corrected from its first part on, then the multiplier typed and Return.
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClicks(field, "14112019");
            testsupport::TypeOver(edit.seRate, "7");
            EXPECT_EQ(edit.result(), 1);
        });
        history.btnChange->click();
        // Grid row 3 is view item 2, and the edit does not change its position in the view.
        const THistoryItem &entry = *history.History().View.GetItem(2);
        EXPECT_EQ(entry.Id, 1u);
        EXPECT_EQ(entry.Date, EncodeDate(2019, 11, 14));
        EXPECT_EQ(entry.Multiplier, 7);
        history.btnCancel->click();
    });
    frame->mToolHistory->trigger();
}

TEST_F(HistoryTest, SavingTheChangesCommitsTheIndexAndAFailedSaveKeepsTheBrowserOpen)
{
    std::vector<Entry> entries = ThreeEntries();
    histtest::writeAll(indexPath(), histtest::index(3, entries));
    // Each entry gets a one-byte system file so that deleting an entry's file can be seen.
    for (const Entry &e : entries)
        histtest::writeAll(historyDir() / e.Name, {1});
    script.onDialog([&](QDialog &Dialog) {
        auto &history = dynamic_cast<TfrmHistory &>(Dialog);
        ShowEverything(history);
        // Deleting the day 103 entry removes its 30000 from the cost total: 100000 - 30000 =
        // 70000.
        history.Grid->setRow(2); // day 103
        history.btnDelete->click();
        EXPECT_EQ(history.Grid->RowCount(), 3);
        EXPECT_EQ(history.eCost->text(), Money(70000));
        fs::remove(indexPath());
        // A directory at the index path makes the write fail, so the failure message and the
        // browser staying open can be checked.
        fs::create_directories(indexPath() / "x");
        script.answerBox(platform::IDOK);
        history.btnWrite->click();
        EXPECT_EQ(script.boxes().back().Text,
                  "Nie można zapisać pliku.\n" + QString::fromStdString(HistoryDir + "Histoty.dat"));
        EXPECT_TRUE(history.isVisible());
        // The deleted entry's system file is still there after the failed write, so files are
        // removed only once the index is written.
        EXPECT_TRUE(fs::exists(historyDir() / "L3.dat"));
        // With the directory gone, the write succeeds and closes the browser.
        fs::remove_all(indexPath());
        history.btnWrite->click();
        EXPECT_FALSE(history.isVisible());
    });
    frame->mToolHistory->trigger();
    EXPECT_EQ(histtest::readAll(indexPath()), histtest::index(3, {entries[0], entries[1]}));
    EXPECT_FALSE(fs::exists(historyDir() / "L3.dat"));
}

TEST_F(HistoryTest, WczytajOpensTheEntrysSystemAndTheRecordRestoresTheWindow)
{
    TGenSysForm *window = Generate(9, 6, 5);
    AddThroughWindow(window, 2, QDate(2026, 5, 4));
    const QStringList rows = RowTexts(*window);
    // The number of child windows before, so exactly one new window can be counted.
    const size_t before = frame->ChildForms().size();
    script.onDialog([&](QDialog &Dialog) {
        auto &history = dynamic_cast<TfrmHistory &>(Dialog);
        ShowEverything(history);
        // Row 1 is the one entry added above.
        history.Grid->setRow(1);
        history.btnShow->click();
        ASSERT_EQ(frame->ChildForms().size(), before + 1);
        auto *opened = qobject_cast<TGenSysForm *>(frame->ChildForms().back());
        ASSERT_TRUE(opened);
        // The reopened system shows the same rows as the window it was added from.
        EXPECT_EQ(RowTexts(*opened), rows);
        // A missing system file is skipped.
        fs::remove(historyDir() / "L1.dat");
        // With the entry's system file removed, Wczytaj opens no further window and shows no
        // error.
        history.btnShow->click();
        EXPECT_EQ(frame->ChildForms().size(), before + 1);

        // These filter settings are made only so that Cancel can be seen to save them.
        history.cbGame->setCurrentIndex(Games.GameIndexOfId(LottoId) + 1);
        history.chkFrom->setChecked(true);
        history.dtFrom->setDate(QDate(2026, 1, 1));
        history.dtTo->setDate(QDate(2026, 12, 31));
        history.lbHits->item(0)->setCheckState(Qt::Unchecked);
        history.lbHits->item(9)->setCheckState(Qt::Unchecked);
        history.btnCancel->click();
    });
    frame->mToolHistory->trigger();

    // Expected stored bytes: a leading 1, four bytes of game id, the From flag and its 8-byte
    // date, the To flag and its 8-byte date, and one byte per level: 1 + 4 + 1 + 8 + 1 + 8 + 10 =
    // 33.
    platform::Bytes expected{1};
    histtest::put(expected, LottoId, 4);
    expected.push_back(1);
    histtest::putDouble(expected, EncodeDate(2026, 1, 1));
    expected.push_back(0);
    histtest::putDouble(expected, EncodeDate(2026, 12, 31));
    for (uint8_t level : {0, 1, 1, 1, 1, 1, 1, 1, 1, 0})
        expected.push_back(level);
    ASSERT_EQ(expected.size(), 33u);
    // Even after Cancel, the filter is written to the store as this value.
    EXPECT_EQ(store().value("Tools\\0\\4", "Params"), platform::RegValue(expected));

    script.onDialog([&](QDialog &Dialog) {
        auto &history = dynamic_cast<TfrmHistory &>(Dialog);
        EXPECT_EQ(history.cbGame->currentIndex(), Games.GameIndexOfId(LottoId) + 1);
        EXPECT_TRUE(history.chkFrom->isChecked());
        EXPECT_FALSE(history.chkTo->isChecked());
        EXPECT_EQ(history.dtFrom->date(), QDate(2026, 1, 1));
        EXPECT_EQ(history.dtTo->date(), QDate(2026, 12, 31));
        EXPECT_EQ(history.lbHits->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(history.lbHits->item(1)->checkState(), Qt::Checked);
        // 11 fixed columns plus the 8 levels still checked: 19.
        EXPECT_EQ(history.Grid->ColCount(), 19);
        EXPECT_EQ(history.History().View.Count(), 1)
            << "the entry of 4 May 2026 is within the restored filter";
    });
    frame->mToolHistory->trigger();
}
