/*
 * Drives the classic shortened-system window end to end through the main frame. Each test queues
 * answers with script.onDialog, AnswerParams or answerBox before calling sendCommand, because the
 * dialog or box opens inside that call. After generation it waits in WaitForGeneration. It then
 * reads the grid rows, the statistics column, the saved file and the frame's EnabledMask. Game
 * data, DataDir, the settings store and the frame are shared fixture state, and the tests change
 * some of it, such as Lotto's stake.
 */
#include "controls/ALProgressBar.h"
#include "controls/ALStatusBar.h"
#include "core/UGlobalFiles.h"
#include "engine/USysShort.h"
#include "platform/gui/MessageBox.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "syswindows/FSysShort.h"
#include "syswindows/FWriteFile.h"
#include "tests/support/ProcessUntil.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace {

// The expected amounts use the non-breaking space as the thousands separator and before the
// currency sign, as in "66,00 zł".
const QString nbsp = QString(QChar(0x00A0));

// What a window with visible combinations offers, besides the kind's own commands.
constexpr int ListedCommands = cmdRead | cmdSave | cmdReport | cmdPrint | cmdGuarantee | cmdKey | cmdCheck |
                               cmdFilter | cmdDistribution | cmdCopy | cmdSysStats | cmdHistory | cmdAdd |
                               cmdEdit | cmdDelete | cmdLogicalOps;
// These are the listed commands that switch off for a system above the output limit; the tests
// compare them against EnabledMask through a bitwise AND.
constexpr int OutputCommands = cmdReport | cmdPrint | cmdCheck | cmdSysStats | cmdHistory;

// Close only schedules deletion. Delivering the pending DeferredDelete events destroys the closed
// windows now, so ChildForms no longer lists them when the next line checks it.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records what the main window's status bar shows whenever the generator reports its progress.
class ProgressRecordingWindow : public TfrmSysShort {
public:
    // Holds one snapshot of the frame's progress widgets, taken at a single progress report.
    struct Seen {
        int Position;
        QString Percent;
        QString Status;
    };
    std::vector<Seen> Reports;

    // The base call runs first so the snapshot shows what this report put on the status bar, not
    // what the previous one left there.
    void DoProgress(int Pos, int Step) override
    {
        TfrmSysShort::DoProgress(Pos, Step);
        // The position comes from the progress bar, the percent text from lblProg and the status
        // text from status panel 1.
        Reports.push_back({frmMain->ALProgressBar1->Position(), frmMain->lblProg->text(),
                           frmMain->ALStatusBar1->Panels[1].Text});
    }
};

// The tool tip Menu, open, shows over Item when the pointer rests there; empty when it shows none.
QString MenuToolTip(QMenu *Menu, QAction *Item)
{
    // If the previous item's tip were still up, isVisible below could be true for an item that
    // shows no tip, and its stale text would be returned.
    EXPECT_TRUE(testsupport::ProcessUntil([] { return !QToolTip::isVisible(); })) << "the last tip hidden";
    // The menu must be open for actionGeometry to give the item's real place, which the help event
    // is then aimed at.
    Menu->popup(QPoint(0, 0));
    const QPoint at = Menu->actionGeometry(Item).center();
    // The event carries the item's centre both local to the menu and global. sendEvent delivers it
    // at once, so the tip is already decided on the next line.
    QHelpEvent rest(QEvent::ToolTip, at, Menu->mapToGlobal(at));
    QCoreApplication::sendEvent(Menu, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    // Hiding the menu again lets the next call start from a closed menu with its tip going away.
    Menu->hide();
    return shown;
}

} // namespace

class SysShortWindowTest : public SysWindowTest {
protected:
    // The game is looked up again on each call, so changes a test makes to its Info stay visible.
    TGameData *Lotto() const { return Games.GameById(LottoId); }

    // Saves through the name dialog, typing Title and Comment.
    void Save(TGenSysForm *Window, const QString &Title, const QString &Comment)
    {
        // The handler must be queued before the command, since the name dialog opens modally
        // inside sendCommand. It captures the texts by value because it runs after this scope is
        // gone.
        script.onDialog([=](QDialog &Dialog) {
            // A reference dynamic_cast throws if some other dialog opens, which stops the test
            // instead of clicking the wrong buttons.
            auto &names = dynamic_cast<TfrmWriteFile &>(Dialog);
            names.Edit1->setText(Title);
            names.Memo1->setPlainText(Comment);
            names.btnSave->click();
        });
        sendCommand(Window, WM_SYS_SAVE);
    }

    void SelectRows(TGenSysForm *Window, int Top, int Bottom)
    {
        // This selects grid rows Top..Bottom inclusive across columns 0 and 1. Row 0 is the
        // header, so grid row r is RowTexts index r - 1, as the delete test shows.
        Window->sgSystem->setSelection({0, Top, 1, Bottom});
    }
};

TEST_F(SysShortWindowTest, GeneratedSystemIsSavedReadBackAndOpenedRowForRow)
{
    TGenSysForm *window = OpenClassic();
    // Before any parameters the title names only the window number and the kind. Generation then
    // appends K/N/count.
    EXPECT_EQ(window->windowTitle(), "<Lotto #1> Skrócony - klasyczny");
    AnswerParams(12, 6, 22);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    // State 0 follows a successful generation; a cancelled parameters dialog leaves 1 instead.
    ASSERT_EQ(window->State, 0);
    EXPECT_EQ(window->windowTitle(), "<Lotto #1> Skrócony - klasyczny 6/12/22");
    // Both progress widgets are cleared again once generation ends.
    EXPECT_EQ(frame->ALStatusBar1->Panels[1].Text, "");
    EXPECT_EQ(frame->ALProgressBar1->Position(), 0);

    // 22 distinct combinations of 6 of the numbers 1..12, each number in exactly 22 x 6 / 12 of them.
    const QStringList rows = RowTexts(*window);
    ASSERT_EQ(rows.size(), 22);
    std::set<std::vector<int>> distinct;
    std::map<int, int> uses;
    for (int i = 0; i < rows.size(); ++i) {
        // Each row starts with its 1-based number and a '|' before the combination.
        EXPECT_TRUE(rows[i].startsWith(QString::number(i + 1) + "|")) << rows[i].toStdString();
        const std::vector<int> numbers = RowNumbers(rows[i]);
        ASSERT_EQ(numbers.size(), 6u) << rows[i].toStdString();
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_GE(numbers.front(), 1);
        EXPECT_LE(numbers.back(), 12);
        distinct.insert(numbers);
        for (int number : numbers)
            ++uses[number];
    }
    EXPECT_EQ(distinct.size(), 22u);
    // 22 rows of 6 numbers make 132 uses, and 132 / 12 numbers gives 11 uses per number.
    for (int number = 1; number <= 12; ++number)
        EXPECT_EQ(uses[number], 11) << number;
    // The part after '|' pads each number to a fixed width, and row 1 is the first combination in
    // lexicographic order.
    EXPECT_EQ(rows[0].section('|', 1), " 1  2  3  4  5  6 ") << "rows follow in lexicographic order";

    // Statistics rows 1..7 hold K, N, the count and C(12, 6) = 924. Row 5 holds the share 22 / 924
    // = 0.0238095, shown to five places. Rows 6 and 7 hold the stake of 3,00 and the cost 22 x
    // 3,00 = 66,00.
    const QStringList info = {"6", "12", "22", "924", "0,02381", "3,00" + nbsp + "zł", "66,00" + nbsp + "zł"};
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(StatValue(*window, row), info[row - 1]) << row;
    // The key grid has column 0 and then one column per number from 1 to 12, so column 12 belongs
    // to number 12.
    EXPECT_EQ(window->sgKey->ColCount(), 13);
    EXPECT_EQ(window->sgKey->Cells(12, 0), "12");
    EXPECT_EQ(window->sgKey->Cells(12, 1), "12");

    // The dialog proposes a title built from the kind and K/N/count. The test replaces it and adds
    // a comment.
    script.onDialog([](QDialog &Dialog) {
        auto &names = dynamic_cast<TfrmWriteFile &>(Dialog);
        EXPECT_EQ(names.windowTitle(), "Zapis systemu");
        EXPECT_EQ(names.Edit1->text(), "System skrócony - klasyczny 6/12/22");
        names.Edit1->setText("Sobota");
        names.Memo1->setPlainText("dwanaście liczb");
        names.btnSave->click();
    });
    sendCommand(window, WM_SYS_SAVE);
    // A successful save shows no message box.
    EXPECT_TRUE(script.boxes().empty()) << "saving says nothing when it succeeds";
    const std::string file = DataDir + "L1.dat";
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    window->Close();
    // The frame must be empty before reopening, so the reopened window cannot be the one still
    // holding the system.
    FlushDeletes();
    EXPECT_TRUE(frame->ChildForms().empty());

    TDynByteArr bytes;
    ASSERT_TRUE(readFileBytes(file, bytes));
    platform::ByteReader reader(bytes);
    TFileHeader header;
    TFileInfo fileInfo;
    // The header comes before the info block, so they are read in that order from one reader.
    ASSERT_TRUE(readFileHeader(reader, header) && readFileInfo(reader, fileInfo));
    EXPECT_EQ(header.GameId, LottoId);
    EXPECT_EQ(header.SubKind, 0);
    EXPECT_EQ(fileInfo.Title, "Sobota");
    EXPECT_EQ(fileInfo.Comment, "dwanaście liczb");

    // Loading goes through the engine's system of kind 0, the same kind the saved header's SubKind
    // 0 records.
    std::unique_ptr<TSystem> system = CreateSystem(0, Lotto());
    ASSERT_TRUE(system->LoadFromFile(file));
    TGenSysForm *opened = NewSysWindow(0);
    opened->OpenSystem(Lotto(), std::move(system));
    Activate(opened);
    // Window numbering continues past the closed window, so the reopened one shows #2.
    EXPECT_EQ(opened->windowTitle(), "<Lotto #2> Skrócony - klasyczny 6/12/22");
    EXPECT_EQ(RowTexts(*opened), rows);
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(StatValue(*opened, row), info[row - 1]) << row;
}

TEST_F(SysShortWindowTest, ACostBeyondTheRangeOfMoneyIsShownAsSuchAndRefused)
{
    // Asking for all 924 combinations of C(12, 6) makes this the full system.
    TGenSysForm *window = Generate(12, 6, 924);
    ASSERT_EQ(window->State, 0);
    // 924 bets at 10^12 zł each: the cost leaves the range of money.
    Lotto()->Info.BasicStake = Currency::fromDouble(1e12);
    // RefreshAll recomputes the statistics with the changed stake.
    window->RefreshAll();
    // 924 x 10^12 zł exceeds the money range and is shown in words. The stake of 10^12 itself
    // still fits in row 6.
    EXPECT_EQ(StatValue(*window, 7), "poza zakresem");
    EXPECT_EQ(StatValue(*window, 6), "1" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp + "000,00" + nbsp + "zł");

    // The dialog shows the same and refuses OK; the window keeps its system.
    script.answerBox(platform::IDOK);
    script.onDialog([](QDialog &Dialog) {
        auto &params = dynamic_cast<TfrmParSysShort &>(Dialog);
        EXPECT_EQ(params.sgStat->Cells(1, 4), "poza zakresem");
        params.btnOk->click();
    });
    // The parameters dialog sees the same out-of-range cost. Pressing OK brings up the queued
    // warning box, and the dialog keeps the current system.
    sendCommand(window, WM_SYS_PARAMS);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Koszt takiego systemu przekracza zakres kwot programu.");
    EXPECT_EQ(script.boxes()[0].Flags, 48);
    // The refusal starts no generation, so all 924 rows are still there.
    EXPECT_FALSE(qobject_cast<TfrmSysShort *>(window)->Generating());
    EXPECT_EQ(RowTexts(*window).size(), 924);

    // 922 bets cost 922 000 000 000 000,00 zł: that fits.
    AnswerParams(12, 6, 922);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    EXPECT_EQ(StatValue(*window, 7), "922" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp + "000,00" + nbsp + "zł");
    // Regenerating replaces the system in the same window and opens no second one.
    EXPECT_EQ(frame->ChildForms().size(), 1u);
}

TEST_F(SysShortWindowTest, GenerationShowsItsProgressOnTheMainStatusBar)
{
    // The window is built by hand so its DoProgress override records reports. It is added to the
    // frame and activated so the command reaches it.
    auto *window = new ProgressRecordingWindow;
    AddChildForm(window);
    window->SetGame(Lotto());
    Activate(window);
    AnswerParams(12, 6, 22);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    ASSERT_FALSE(window->Reports.empty());
    for (const ProgressRecordingWindow::Seen &seen : window->Reports)
        EXPECT_EQ(seen.Status, "Generowanie systemu...");
    // The bar's full scale is 10000, and the last report reaches it at 100%.
    EXPECT_EQ(window->Reports.back().Position, 10000);
    EXPECT_EQ(window->Reports.back().Percent, "100%");
    // After the run the bar, the label and the status panel are reset.
    EXPECT_EQ(frame->ALProgressBar1->Position(), 0);
    EXPECT_EQ(frame->lblProg->text(), "");
    EXPECT_EQ(frame->ALStatusBar1->Panels[1].Text, "");
}

TEST_F(SysShortWindowTest, DeleteRemovesTheSelectedRowsWithoutAsking)
{
    TGenSysForm *window = Generate(12, 6, 22);
    const QStringList before = RowTexts(*window);
    SelectRows(window, 2, 4);
    sendCommand(window, WM_COMB_DELETE);
    const QStringList after = RowTexts(*window);
    // Selecting grid rows 2..4 removes three of the 22 rows, which leaves 19.
    ASSERT_EQ(after.size(), 19);
    EXPECT_EQ(after[0], before[0]);
    // The remaining rows are renumbered. The row after old row 1 is old row 5, so it shows 2 with
    // old row 5's numbers.
    EXPECT_EQ(after[1], "2|" + before[4].section('|', 1));
    EXPECT_EQ(after[18], "19|" + before[21].section('|', 1));
    EXPECT_EQ(StatValue(*window, 3), "19");
    // 19 rows x 3,00 zł gives 57,00 zł.
    EXPECT_EQ(StatValue(*window, 7), "57,00" + nbsp + "zł");

    // Rows 1..19 are all that is left, so this deletes everything.
    SelectRows(window, 1, 19);
    sendCommand(window, WM_COMB_DELETE);
    EXPECT_EQ(window->ViewCount(), 0);
    // An empty system still keeps the header row and one blank row, whose text is just "|".
    EXPECT_EQ(window->sgSystem->RowCount(), 2);
    EXPECT_EQ(RowTexts(*window), QStringList{"|"});
    EXPECT_EQ(StatValue(*window, 3), "");
    EXPECT_EQ(StatValue(*window, 7), "") << "no cost is left of the deleted rows";
    // With no rows, only reading, adding, logical operations and new parameters remain.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdAdd | cmdLogicalOps | cmdParams);
}

TEST_F(SysShortWindowTest, CommandsFollowTheWindowsState)
{
    TGenSysForm *window = OpenClassic();
    // A window with no system offers only reading and parameters.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdParams);

    script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmParSysShort &>(Dialog).btnCancel->click(); });
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    EXPECT_EQ(window->State, 1);
    EXPECT_EQ(window->ViewCount(), 0);
    // Cancelling writes no parameters to the store under the window kind's key.
    EXPECT_FALSE(store().value("Systems\\1\\0", "n")) << "Cancel keeps nothing";

    AnswerParams(12, 6, 22);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    EXPECT_EQ(EnabledMask(), ListedCommands | cmdParams);

    // With the fourth argument true the window also offers Start, and WM_TASK_START generates
    // again with the same count.
    AnswerParams(12, 6, 22, true);
    sendCommand(window, WM_SYS_PARAMS);
    WaitForGeneration(window);
    EXPECT_EQ(EnabledMask(), ListedCommands | cmdParams | cmdStart);
    sendCommand(window, WM_TASK_START);
    WaitForGeneration(window);
    EXPECT_EQ(RowTexts(*window).size(), 22);

    // Another window's activation leaves the logical operations on only while two windows hold systems.
    TGenSysForm *empty = OpenClassic();
    // Activating the still-empty window takes the commands down to its own.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdParams);
    auto *plain = new TGenForm;
    AddChildForm(plain);
    Activate(plain);
    // A plain form offers only reading, and one window so far holds a system.
    EXPECT_EQ(EnabledMask(), cmdRead);
    EXPECT_EQ(CountSystemWindows(), 1);

    Activate(empty);
    AnswerParams(10, 5, 3);
    sendCommand(empty, WM_SYS_PARAMS);
    WaitForGeneration(empty);
    Activate(plain);
    EXPECT_EQ(CountSystemWindows(), 2);
    // With two windows holding systems, the logical operations stay on even while a plain form is
    // active.
    EXPECT_EQ(EnabledMask(), cmdRead | cmdLogicalOps);

    // A window closed behind the active one leaves the active window its commands.
    Activate(window);
    const int active = EnabledMask();
    // Closing a window in the background must not recompute the commands from that window.
    empty->Close();
    // Processing events lets the close take effect before the mask is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(EnabledMask(), active);
}

TEST_F(SysShortWindowTest, SystemsAboveTheOutputLimitCannotBeReportedPrintedOrChecked)
{
    // The full 19/8 system, 75582 combinations, trimmed to 65001 and then to 65000.
    TGenSysForm *window = Generate(19, 8, 75582);
    // C(19, 8) = 75582, so the full 19/8 system is exactly this many rows.
    ASSERT_EQ(window->ViewCount(), 75582);
    // The share is 75582 / 75582, shown as 1,00000.
    EXPECT_EQ(StatValue(*window, 5), "1,00000");
    EXPECT_EQ((EnabledMask() & OutputCommands), 0);
    // Deleting grid rows 1..10581 leaves 75582 - 10581 = 65001 rows, one above the limit.
    SelectRows(window, 1, 10581);
    sendCommand(window, WM_COMB_DELETE);
    ASSERT_EQ(window->ViewCount(), 65001);
    EXPECT_EQ((EnabledMask() & OutputCommands), 0);
    // Saving is not an output command and stays on above the limit.
    EXPECT_EQ((EnabledMask() & cmdSave), cmdSave);
    // The commands off say why in their tool tips, with the limit.
    const QString why =
        QStringLiteral("\nNiedostępne dla systemu, który ma więcej niż 65\u00A0000 kombinacji.");
    EXPECT_EQ(frame->btnCheckSystem->toolTip(), QStringLiteral("Sprawdzenie") + why);
    EXPECT_EQ(frame->btnReport->toolTip(), QStringLiteral("Raport") + why);
    // A command that is on shows its bare tip, with no explanation added.
    EXPECT_EQ(frame->btnSave->toolTip(), QStringLiteral("Zapisz"));
    // So do the menus' items, three of them without a button, and those of the pop-up menus.
    const std::vector<std::pair<QMenu *, QAction *>> items = {
        {frame->mFile, frame->mFileReport}, {frame->mSys, frame->mSysCheck},   {frame->mSys, frame->mSysPrint},
        {frame->mSys, frame->mSysHistory},  {frame->mSys, frame->mSysStat->menuAction()},
        {frame->pSys1, frame->pS1Print},    {frame->pStat1, frame->pStat1Report}};
    // Each listed menu item, opened and hovered, must show a tip that ends with the reason.
    for (const auto &[menu, item] : items)
        EXPECT_TRUE(MenuToolTip(menu, item).endsWith(why)) << item->text().toStdString();
    SelectRows(window, 1, 1);
    sendCommand(window, WM_COMB_DELETE);
    // 65000 is not more than the limit, so output comes back on.
    ASSERT_EQ(window->ViewCount(), 65000);
    EXPECT_EQ((EnabledMask() & OutputCommands), OutputCommands);
    EXPECT_EQ(frame->btnCheckSystem->toolTip(), QStringLiteral("Sprawdzenie"));
    for (const auto &[menu, item] : items)
        EXPECT_EQ(MenuToolTip(menu, item), QString()) << item->text().toStdString();
}

TEST_F(SysShortWindowTest, CombinationColumnAndWindowFitTheCombinationLength)
{
    TGenSysForm *six = Generate(12, 6, 22);
    // The combination column grows with K, 24 per number before scaling: 6 x 24 = 144 and 8 x 24 =
    // 192.
    EXPECT_EQ(six->sgSystem->ColWidths(1), ScaledWidth(144));
    // The grid is sized to its computed full width, so every column shows without scrolling.
    EXPECT_EQ(six->sgSystem->width(), six->sgSystem->CalcGridWidth(true));
    TGenSysForm *eight = Generate(10, 8, 5);
    EXPECT_EQ(eight->sgSystem->ColWidths(1), ScaledWidth(192));
    EXPECT_EQ(eight->sgSystem->width(), eight->sgSystem->CalcGridWidth(true));
}

TEST_F(SysShortWindowTest, AFailedSaveSaysSoAndKeepsTheWindow)
{
    TGenSysForm *window = Generate(12, 6, 22);
    const QStringList rows = RowTexts(*window);

    // No data folder can be made where a file of its name stands.
    folder->writeFile("Data", "");
    // One box answer is queued per save, since the warning opens modally inside the command.
    script.answerBox(platform::IDOK);
    Save(window, "Sobota", "");
    ASSERT_EQ(script.boxes().size(), 1u);
    // When the folder cannot be made, the message names the data folder.
    EXPECT_EQ(script.boxes()[0].Text, "Nie można zapisać pliku.\n" + QString::fromStdString(DataDir));
    EXPECT_EQ(script.boxes()[0].Flags, 48);

    // The file itself cannot be written over a folder of its name.
    std::filesystem::remove(folder->path() / "Data");
    // A directory named like the target file makes the file write itself fail, so the message
    // names the file.
    std::filesystem::create_directories(folder->path() / "Data" / "L1.dat");
    script.answerBox(platform::IDOK);
    Save(window, "Sobota", "");
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[1].Text, "Nie można zapisać pliku.\n" + QString::fromStdString(DataDir + "L1.dat"));

    // Neither failure changes the window's state or rows, and Save stays available.
    EXPECT_EQ(window->State, 0);
    EXPECT_EQ(RowTexts(*window), rows);
    EXPECT_EQ((EnabledMask() & cmdSave), cmdSave);
}

TEST_F(SysShortWindowTest, CancelledNameDialogWritesNothing)
{
    TGenSysForm *window = Generate(12, 6, 22);
    script.onDialog([](QDialog &Dialog) { dynamic_cast<TfrmWriteFile &>(Dialog).btnCancel->click(); });
    sendCommand(window, WM_SYS_SAVE);
    // Cancelling stops before anything is written; not even the data folder is created.
    EXPECT_FALSE(std::filesystem::exists(folder->path() / "Data"));
}

TEST_F(SysShortWindowTest, CopyOutlivesItsOriginal)
{
    TGenSysForm *original = Generate(12, 6, 22, true);
    const QStringList rows = RowTexts(*original);
    sendCommand(original, WM_SYS_COPY);
    // The newest child window is last in ChildForms.
    auto *copy = qobject_cast<TGenSysForm *>(frame->ChildForms().back());
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->windowTitle(), "<Lotto #2> Skrócony - klasyczny 6/12/22");
    EXPECT_EQ(RowTexts(*copy), rows);

    // The original is destroyed before the copy regenerates, so the copy's progress cannot depend
    // on the original.
    original->Close();
    FlushDeletes();
    Activate(copy);
    // A random system generated again reports its progress to its own window.
    sendCommand(copy, WM_TASK_START);
    WaitForGeneration(copy);
    EXPECT_EQ(copy->ViewCount(), 22);
}

TEST_F(SysShortWindowTest, NewAndCopiedWindowsOpenOneCascadeStepFromTheActiveOne)
{
    // Every classic window centres itself when shown: without the cascade they would lie one over another.
    frame->resize(1600, 1200);
    TGenSysForm *original = Generate(12, 6, 22);
    // Positions are taken from each form's parent widget, which holds its place in the frame.
    const auto position = [](QWidget *Form) { return Form->parentWidget()->pos(); };
    sendCommand(original, WM_SYS_COPY);
    QWidget *copy = frame->ChildForms().back();
    const QPoint step = position(copy) - position(original);
    // One cascade step moves the same amount right and down.
    EXPECT_TRUE(step.x() > 0 && step.y() == step.x()) << step.x() << "," << step.y();
    Activate(copy);
    // A new window opened while the copy is active lands one more step from the copy.
    EXPECT_EQ(position(OpenClassic()), position(copy) + step);
}
