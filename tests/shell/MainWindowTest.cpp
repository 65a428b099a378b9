/*
 * Exercises the main frame window TfrmMain end to end on top of the ShellTest fixture: each test
 * builds its own frame, shows it, and drives it through its actions, selectors, MDI children and
 * tool bars. Settings such as the last game, system and statistic and the program parameters are
 * read from the registry when the frame is shown and written back when it is destroyed, so
 * registry writes must come before construction. RecordingChild windows opened into the MDI area
 * log every command event they receive, which lets the tests tell sent commands (logged at once)
 * from posted ones (logged only after posted events are flushed). Modal dialogs and message boxes
 * are intercepted by the fixture's script object, whose queued callbacks and answers must be set
 * up before the action that opens them. Global state such as CurrentGameIndex, ProgramParams,
 * Limits and the games list is shared between the frame and the checks.
 */
#include "controls/ALProgressBar.h"
#include "controls/ALStatusBar.h"
#include "controls/BtnComboBox.h"
#include "core/MyReg.h"
#include "core/ProgramParams.h"
#include "core/UGlobalRegistry.h"
#include "engine/UGameMan.h"
#include "platform/gui/MessageBox.h"
#include "shell/FAbout.h"
#include "shell/FDrawsRange.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "shell/FMainSelectors.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/FontScales.h"
#include "tests/support/ProcessUntil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QToolButton>

#include <map>
#include <tuple>
#include <memory>

// Fixture with two helpers: seeding the stored selector choices and opening a recorded, active MDI
// child.
class MainWindowTest : public ShellTest {
protected:
    // Must run before the TfrmMain is constructed, because the frame reads these three indices
    // only when it is shown.
    void StoreSelections(int Game, int System, int Stat)
    {
        // The section is set first so the three writes land under Settings, the same keys the
        // close test later finds through store().
        ProgramReg.SetSection("Settings");
        ProgramReg.WriteInteger("LastGame", Game);
        ProgramReg.WriteInteger("LastSystem", System);
        ProgramReg.WriteInteger("LastStat", Stat);
    }

    // A shown main window with one recording child window.
    RecordingChild *OpenChild(TfrmMain &frame)
    {
        // AddChildForm wraps the child in a QMdiSubWindow, which is why its parentWidget() is cast
        // to QMdiSubWindow here and in the tests. The child is not deleted here: tests that watch
        // it use QPointer and see it go with the frame or on close.
        auto *child = new RecordingChild;
        AddChildForm(child);
        // Activating the new child makes it the target of every later command; it also counts as
        // the child's first activation, which the activation test relies on.
        frame.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
        return child;
    }
};

TEST_F(MainWindowTest, SelectorsRestoreTheLastChoices)
{
    // Each index is inside its range (three games, seven systems, twelve statistics, as other
    // tests assert).
    StoreSelections(2, 5, 7);
    TfrmMain frame;
    frame.show();
    EXPECT_EQ(frame.cbGame->currentIndex(), 2);
    EXPECT_EQ(CurrentGameIndex, 2);
    // The game menu item is checked to match the restored combo index, and the CurrentGameIndex
    // global follows it as well.
    EXPECT_TRUE(frame.GameItems[2]->isChecked());
    EXPECT_EQ(frame.cbSystem->Combo()->currentIndex(), 5);
    EXPECT_EQ(frame.cbStat->Combo()->currentIndex(), 7);
}

TEST_F(MainWindowTest, StoredChoicesOutOfRangeLeaveTheFirstItem)
{
    // The first tuple is exactly one past the last item of each selector (3 games, 7 systems, 12
    // statistics) and the second is negative; both must fall back to item 0.
    for (const auto &[game, system, stat] : {std::tuple{3, 7, 12}, std::tuple{-1, -1, -1}}) {
        StoreSelections(game, system, stat);
        // The frame is built inside the loop so each pass reads the registry afresh when shown.
        TfrmMain frame;
        frame.show();
        EXPECT_EQ(frame.cbGame->currentIndex(), 0) << game;
        EXPECT_EQ(CurrentGameIndex, 0);
        EXPECT_EQ(frame.cbSystem->Combo()->currentIndex(), 0) << system;
        EXPECT_EQ(frame.cbStat->Combo()->currentIndex(), 0) << stat;
    }
}

TEST_F(MainWindowTest, ShowingLoadsTheProgramSettingsAndClosingSavesEverything)
{
    TProgramParams stored;
    stored.MaxComb = 5000;
    stored.StatShowDate = false;
    // Clearing the stream first means Params is the only stored value, so the selectors start from
    // their defaults.
    RegStream.Clear();
    RegStream.WriteData("Settings", "Params", encodeProgramParams(stored));
    {
        TfrmMain frame;
        // Before show the limit still holds its value of 10000, not the stored 5000. Since 5000 is
        // also clamped up to 10000 after show, the StatShowDate check below is what proves the
        // parameters were loaded.
        EXPECT_EQ(Limits.MaxComb, 10000) << "settings are loaded when the window is shown";
        frame.show();
        EXPECT_EQ(Limits.MaxComb, 10000) << "5000 is raised to the lowest accepted value";
        EXPECT_FALSE(ProgramParams.StatShowDate);
        frame.cbGame->setCurrentIndex(1);
        frame.cbSystem->Combo()->setCurrentIndex(4);
        frame.cbStat->Combo()->setCurrentIndex(11);
        // Changed straight on the global so the saved blob can be told apart from the stored one;
        // the save happens when the frame leaves this block.
        ProgramParams.MaxComb = 44444;
    }
    // The three indices are saved as 32-bit unsigned registry values.
    EXPECT_EQ(store().value("Settings", "LastGame"), platform::RegValue(uint32_t(1)));
    EXPECT_EQ(store().value("Settings", "LastSystem"), platform::RegValue(uint32_t(4)));
    EXPECT_EQ(store().value("Settings", "LastStat"), platform::RegValue(uint32_t(11)));
    const auto params = store().value("Settings", "Params");
    ASSERT_TRUE(params);
    // Params is kept as one byte blob; decoding it gives back the value set just before the frame
    // was destroyed.
    EXPECT_EQ(decodeProgramParams(std::get<platform::Bytes>(*params)).MaxComb, 44444);
}

TEST_F(MainWindowTest, GameMenuAndGameSelectorFollowEachOther)
{
    TfrmMain frame;
    frame.show();
    // One checkable menu item per game, in the same order as the combo items.
    ASSERT_EQ(frame.GameItems.size(), 3u);
    EXPECT_EQ(frame.cbGame->itemText(0), QString::fromStdString(Games.GetGame(0)->Info.Name));
    // Menu to combo: triggering the item moves the combo and the global game index.
    frame.GameItems[2]->trigger();
    EXPECT_EQ(frame.cbGame->currentIndex(), 2);
    EXPECT_EQ(CurrentGameIndex, 2);
    // Combo to menu: the checked item moves as well, and only one game item stays checked.
    frame.cbGame->setCurrentIndex(1);
    EXPECT_TRUE(frame.GameItems[1]->isChecked());
    EXPECT_FALSE(frame.GameItems[2]->isChecked());
    EXPECT_EQ(CurrentGameIndex, 1);
}

TEST_F(MainWindowTest, SelectorsMapOntoTheirWindows)
{
    // The system selector is not in kind order: its third item is the random system (kind 4).
    const std::vector<int> kinds = {0, 1, 4, 2, 3, 6, 7};
    // SystemSelectorKind turns a system combo index into its kind; indices 0 to 6 map through the
    // table above.
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(SystemSelectorKind(index), kinds[size_t(index)]) << index;
    // One past the end and negative indices both give -1.
    EXPECT_EQ(SystemSelectorKind(7), -1);
    EXPECT_EQ(SystemSelectorKind(-1), -1);

    TfrmMain frame;
    frame.show();
    QComboBox *stats = frame.cbStat->Combo();
    // The statistics combo stores the window kind as item data, so its order need not follow the
    // kinds: items 5 and 6 carry kinds 6 and 5.
    ASSERT_EQ(stats->count(), 12);
    EXPECT_EQ(stats->itemText(5), QStringLiteral("Przedziały liczbowe"));
    EXPECT_EQ(stats->itemData(5).toInt(), 6);
    EXPECT_EQ(stats->itemText(6), QStringLiteral("Optymalne kombinacje"));
    EXPECT_EQ(stats->itemData(6).toInt(), 5);
    // The statistics menu mirrors the combo item for item, text and data alike, so both lead to
    // the same window.
    const QList<QAction *> menu = frame.mStat->actions();
    ASSERT_EQ(menu.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(menu[i]->text(), stats->itemText(i));
        EXPECT_EQ(menu[i]->data(), stats->itemData(i));
    }
}

TEST_F(MainWindowTest, EveryCommandReachesTheActiveChildSentOrPosted)
{
    TfrmMain frame;
    frame.show();
    RecordingChild *child = OpenChild(frame);
    // One command path: the action, the event type the active child must get, and whether it
    // arrives posted (later) rather than sent (at once).
    struct Route {
        QAction *Action;
        QEvent::Type Code;
        bool Post;
    };
    const std::vector<Route> routes = {
        {frame.mFileWrite, WM_SYS_SAVE, false},     {frame.pS1Write, WM_SYS_SAVE, false},
        {frame.mFileReport, WM_SYS_REPORT, false},  {frame.pS1Report, WM_SYS_REPORT, false},
        {frame.pStat1Report, WM_SYS_REPORT, false}, {frame.mSysPrint, WM_SYS_PRINT, false},
        {frame.pS1Print, WM_SYS_PRINT, false},      {frame.mSysGuar, WM_SYS_GUARANTEE, false},
        {frame.pS1Guar, WM_SYS_GUARANTEE, false},   {frame.mSysKey, WM_SYS_KEY, false},
        {frame.pS1Key, WM_SYS_KEY, false},          {frame.mSysCheck, WM_SYS_CHECK, false},
        {frame.pS1Check, WM_SYS_CHECK, false},      {frame.mTaskAdd, WM_COMB_ADD, true},
        {frame.pS1Add, WM_COMB_ADD, true},          {frame.mTaskEdit, WM_COMB_EDIT, true},
        {frame.pS1Change, WM_COMB_EDIT, true},      {frame.mTaskDelete, WM_COMB_DELETE, true},
        {frame.pS1Del, WM_COMB_DELETE, true},       {frame.mSysParam, WM_SYS_PARAMS, true},
        {frame.pS1Param, WM_SYS_PARAMS, true},      {frame.mTaskStart, WM_TASK_START, true},
        {frame.pS1Start, WM_TASK_START, true},      {frame.pStat1Start, WM_TASK_START, true},
        {frame.mTaskStop, WM_TASK_STOP, true},      {frame.pS1Stop, WM_TASK_STOP, true},
        {frame.pStat1Stop, WM_TASK_STOP, true},     {frame.mSysFreq, WM_SYS_DISTRIBUTION, true},
        {frame.pS1Freq, WM_SYS_DISTRIBUTION, true}, {frame.mToolFilter, WM_SYS_FILTER, false},
        {frame.pS1Filter, WM_SYS_FILTER, false},    {frame.mSysCopy, WM_SYS_COPY, true},
        {frame.pS1Copy, WM_SYS_COPY, true},         {frame.mSysHistory, WM_SYS_HISTORY, false},
        {frame.pS1History, WM_SYS_HISTORY, false},
    };
    // Every command is switched on first, so each route is exercised apart from the command mask
    // tested further down.
    frame.EnableCommands(cmdAll, true);
    for (const Route &route : routes) {
        child->Commands.clear();
        route.Action->trigger();
        // A posted command must not be logged yet; flushing the child's posted events delivers it,
        // so both kinds end with exactly one logged entry.
        if (route.Post) {
            EXPECT_TRUE(child->Commands.empty()) << route.Action->text().toStdString() << " is posted, not sent";
            QCoreApplication::sendPostedEvents(child);
        }
        ASSERT_EQ(child->Commands.size(), 1u) << route.Action->text().toStdString();
        EXPECT_EQ(child->Commands[0].Code, route.Code) << route.Action->text().toStdString();
        // None of these routes passes a WParam.
        EXPECT_EQ(child->Commands[0].WParam, 0);
    }

    // The six system statistics send their StatIndex.
    std::vector<int> sent;
    child->Commands.clear();
    // The submenu items are triggered in menu order, and with no flush in between the six commands
    // must be sent, not posted, so they are logged in that same order.
    for (QAction *item : frame.mSysStat->actions())
        item->trigger();
    for (const auto &received : child->Commands) {
        EXPECT_EQ(received.Code, WM_SYS_STATS);
        sent.push_back(received.WParam);
    }
    // Each item sends its own StatIndex as WParam, in menu order.
    EXPECT_EQ(sent, (std::vector<int>{0, 1, 4, 6, 8, 10}));
}

TEST_F(MainWindowTest, CommandsGoToTheActiveChildOnly)
{
    TfrmMain frame;
    frame.show();
    RecordingChild *first = OpenChild(frame);
    RecordingChild *second = OpenChild(frame);
    frame.EnableCommands(cmdAll, true);
    // Only second, the child opened last and so active, receives the command.
    frame.mSysKey->trigger();
    EXPECT_TRUE(first->Commands.empty());
    EXPECT_EQ(second->Commands.size(), 1u);
    // Activating first through the MDI area moves the routing; second's count stays at one.
    frame.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    frame.mSysKey->trigger();
    EXPECT_EQ(first->Commands.size(), 1u);
    EXPECT_EQ(second->Commands.size(), 1u);
}

TEST_F(MainWindowTest, ActivationNoticesGoToTheChildLeavingAndTheChildComing)
{
    TfrmMain frame;
    frame.show();
    RecordingChild *first = OpenChild(frame);
    // OpenChild's activation counts once for the new child.
    EXPECT_EQ(first->Activations, 1);
    RecordingChild *second = OpenChild(frame);
    // Opening a second child deactivates the first before the second is activated.
    EXPECT_EQ(first->Deactivations, 1);
    EXPECT_EQ(second->Activations, 1);
    frame.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    // Going back to first is its second activation and second's first deactivation.
    EXPECT_EQ(first->Activations, 2);
    EXPECT_EQ(second->Deactivations, 1);
}

// "Okno" underlines the digits 1..9 of the first nine windows and gives the later ones no letter of theirs.
TEST_F(MainWindowTest, WindowMenuGivesNoTwoWindowsOneLetter)
{
    TfrmMain frame;
    frame.show();
    // Thirteen windows push the list past the nine that can take digit mnemonics.
    for (int i = 0; i < 13; ++i)
        OpenChild(frame);
    // Emitting aboutToShow makes the frame rebuild the window list without opening the menu and
    // its event loop.
    emit frame.mWindow->aboutToShow();
    QList<QKeySequence> letters;
    // Only the checkable entries are per-window items; the menu's other commands are skipped.
    for (const QAction *item : frame.mWindow->actions())
        if (item->isCheckable())
            letters << QKeySequence::mnemonic(item->text());
    ASSERT_EQ(letters.size(), 13);
    // Window i (from 0) must have Alt plus digit i+1 up to the ninth; windows ten to thirteen get
    // an empty mnemonic.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(letters[i], i < 9 ? QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)) : QKeySequence()) << i;
}

// Closing the active child activates the one used before it, not the first one opened; Ctrl+Tab and
// Ctrl+Shift+Tab still go through the windows in the order they were opened.
TEST_F(MainWindowTest, AClosedChildHandsTheActivationToTheOneUsedBeforeIt)
{
    TfrmMain frame;
    frame.show();
    RecordingChild *first = OpenChild(frame);
    RecordingChild *second = OpenChild(frame);
    RecordingChild *third = OpenChild(frame);
    // A QPointer because fourth is destroyed by the close and must be seen as null afterwards.
    QPointer<RecordingChild> fourth = OpenChild(frame);
    frame.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(second->parentWidget()));
    // The activation history now ends with second, then fourth, while the opening order stays
    // first, second, third, fourth.
    frame.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(fourth->parentWidget()));

    frame.CloseChildKey->trigger();
    // Closing only schedules the deletion; flushing deferred deletes destroys the child so the
    // null check is meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fourth.isNull());
    // Second was active just before fourth, so it takes over, not third (opened last) or first
    // (opened first).
    EXPECT_EQ(frame.ActiveChildForm(), second);

    // Cycling follows the opening order first, second, third: from second it goes to third and
    // then wraps to first; going back runs third, second, first.
    frame.NextChildKey->trigger();
    EXPECT_EQ(frame.ActiveChildForm(), third);
    frame.NextChildKey->trigger();
    EXPECT_EQ(frame.ActiveChildForm(), first);
    frame.PreviousChildKey->trigger();
    EXPECT_EQ(frame.ActiveChildForm(), third);
    frame.PreviousChildKey->trigger();
    EXPECT_EQ(frame.ActiveChildForm(), second);
    frame.PreviousChildKey->trigger();
    EXPECT_EQ(frame.ActiveChildForm(), first);
}

TEST_F(MainWindowTest, BroadcastReachesEveryChildInOpeningOrder)
{
    TfrmMain frame;
    frame.show();
    std::vector<RecordingChild *> children = {OpenChild(frame), OpenChild(frame), OpenChild(frame)};
    // The first child is active, yet the broadcast must still reach all three.
    frame.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(children[0]->parentWidget()));
    std::vector<RecordingChild *> order;
    for (RecordingChild *child : children)
        child->Commands.clear();

    // Arguments are code, WParam, LParam and whether to post; with false every child has handled
    // it before the call returns.
    BroadcastToChildren(WM_DRAWS_CHANGED, 0, 7, false);
    for (RecordingChild *child : children) {
        ASSERT_EQ(child->Commands.size(), 1u) << "sent: handled before the broadcast returns";
        EXPECT_EQ(child->Commands[0].Code, WM_DRAWS_CHANGED);
        EXPECT_EQ(child->Commands[0].LParam, 7);
    }
    // ChildForms lists the children in the order they were opened.
    EXPECT_EQ(frame.ChildForms(), (std::vector<QWidget *>{children[0], children[1], children[2]}));

    // Posted this time: nothing more is logged until the queue is flushed below.
    BroadcastToChildren(WM_DRAWS_DOWNLOADED, 3, 0, true);
    for (RecordingChild *child : children)
        EXPECT_EQ(child->Commands.size(), 1u) << "posted: handled later";
    QCoreApplication::sendPostedEvents();
    for (RecordingChild *child : children) {
        ASSERT_EQ(child->Commands.size(), 2u);
        EXPECT_EQ(child->Commands[1].Code, WM_DRAWS_DOWNLOADED);
        EXPECT_EQ(child->Commands[1].WParam, 3);
    }
}

TEST_F(MainWindowTest, DrawsRangeGoesToTheChildThatAnswersItElseToTheFrameDialog)
{
    TfrmMain frame;
    frame.show();
    // No child: the frame's dialog on the current game's default range.
    Games.GetGame(0)->DefRange.PeriodCount = 12;
    // The callback runs when the frame opens its modal dialog; it must be the range dialog in
    // default mode, holding game 0 and its range.
    script.onDialog([](QDialog &dialog) {
        auto *range = dynamic_cast<TfrmDrawsFilter *>(&dialog);
        ASSERT_NE(range, nullptr);
        EXPECT_TRUE(range->DefaultMode);
        EXPECT_EQ(range->Range.PeriodCount, 12u);
        EXPECT_EQ(range->Game, Games.GetGame(0));
    });
    // No child is open yet, so the frame itself opens the range dialog.
    frame.mToolFltDate->trigger();

    RecordingChild *child = OpenChild(frame);
    // With RangeAnswer 1 the child claims the request: the button and the popup item each log one
    // command and no dialog opens, which is why only two dialogs are recorded in all.
    child->RangeAnswer = 1;
    frame.btnFltDate->click();
    frame.pStat1Range->trigger();
    EXPECT_EQ(child->Commands.size(), 2u) << "answered by the child: no frame dialog";

    // The child still receives the request and logs it, but its 0 answer makes the frame fall back
    // to its own dialog.
    child->RangeAnswer = 0; // a system window does not answer
    script.onDialog([](QDialog &dialog) { EXPECT_NE(dynamic_cast<TfrmDrawsFilter *>(&dialog), nullptr); });
    frame.mToolFltDate->trigger();
    EXPECT_EQ(child->Commands.size(), 3u);
    ASSERT_EQ(script.dialogs().size(), 2u);
    // The second recorded dialog is the fallback one opened after the child's refusal.
    EXPECT_EQ(script.dialogs()[1].Title, QStringLiteral("<Lotto> Zakres losowań"));
}

TEST_F(MainWindowTest, CommandsWithoutAChildDoNothing)
{
    TfrmMain frame;
    frame.show();
    frame.EnableCommands(cmdAll, true);
    // With no active child the send returns 0.
    EXPECT_EQ(frame.SendToActiveChild(WM_SYS_SAVE), 0);
    // A posted command is flushed with no child to receive it; it must not open one.
    frame.mTaskStart->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.ActiveChildForm(), nullptr);
}

TEST_F(MainWindowTest, TheCommandMaskSwitchesExactlyItsControls)
{
    TfrmMain frame;
    frame.show();
    using Controls = std::vector<QObject *>;
    // Each mask bit mapped to every control it must switch: tool button, main menu item and popup
    // item where they exist.
    const std::map<int, Controls> mask = {
        {cmdSave, {frame.btnSave, frame.mFileWrite, frame.pS1Write}},
        {cmdRead, {frame.btnRead, frame.mFileRead}},
        {cmdReport, {frame.btnReport, frame.mFileReport, frame.pS1Report, frame.pStat1Report}},
        {cmdPrint, {frame.mSysPrint, frame.pS1Print}},
        {cmdGuarantee, {frame.btnGuaranty, frame.mSysGuar, frame.pS1Guar}},
        {cmdKey, {frame.btnKey, frame.mSysKey, frame.pS1Key}},
        {cmdCheck, {frame.btnCheckSystem, frame.mSysCheck, frame.pS1Check}},
        {cmdAdd, {frame.btnAdd, frame.mTaskAdd, frame.pS1Add}},
        {cmdEdit, {frame.btnEdit, frame.mTaskEdit, frame.pS1Change}},
        {cmdDelete, {frame.btnDelete, frame.mTaskDelete, frame.pS1Del}},
        {cmdParams, {frame.btnParam, frame.mSysParam, frame.pS1Param}},
        {cmdStart, {frame.btnGenerate, frame.mTaskStart, frame.pS1Start, frame.pStat1Start}},
        {cmdStop, {frame.btnStop, frame.mTaskStop, frame.pS1Stop, frame.pStat1Stop}},
        {cmdFilter, {frame.btnFilter, frame.mToolFilter, frame.pS1Filter}},
        {cmdDistribution, {frame.btnFreq, frame.mSysFreq, frame.pS1Freq}},
        {cmdCopy, {frame.mSysCopy, frame.pS1Copy}},
        {cmdLogicalOps, {frame.mSysOper, frame.pS1Oper}},
        {cmdSysStats, {frame.mSysStat->menuAction()}},
        {cmdHistory, {frame.mSysHistory, frame.pS1History}},
    };
    // Controls that stay enabled whatever the mask holds; the system kind items are added below.
    Controls always = {frame.cbGame, frame.cbSystem, frame.cbStat, frame.btnFltDate, frame.btnDraws,
                       frame.mFileImportFile, frame.mFileImportEditor, frame.mToolDraws, frame.mToolUpdate,
                       frame.mToolCheckComb, frame.mToolCombs, frame.mToolHistory, frame.mToolNewton,
                       frame.mToolCalc, frame.mToolProbs, frame.mToolFltDate, frame.mToolConfig,
                       frame.pStat1Range, frame.mHelpAbout};
    for (QAction *item : frame.mSysKinds)
        always.push_back(item);
    // Actions and widgets both report their state; anything that is not an action is taken to be a
    // widget.
    const auto enabled = [](QObject *control) {
        if (auto *action = qobject_cast<QAction *>(control))
            return action->isEnabled();
        return qobject_cast<QWidget *>(control)->isEnabled();
    };

    // At creation only the read command is on.
    for (const auto &[bit, controls] : mask)
        for (QObject *control : controls)
            EXPECT_EQ(enabled(control), bit == cmdRead) << bit;

    int all = 0;
    // For each bit everything is switched off and then that bit alone on, so any control wired to
    // the wrong bit shows up as a mismatch in the inner check.
    for (const auto &[bit, controls] : mask) {
        all |= bit;
        frame.EnableCommands(cmdAll, false);
        frame.EnableCommands(bit, true);
        for (const auto &[other, otherControls] : mask)
            for (QObject *control : otherControls)
                EXPECT_EQ(enabled(control), other == bit) << "bit " << bit << ", control of bit " << other;
        for (QObject *control : always)
            EXPECT_TRUE(enabled(control));
    }
    // All the bits ORed together equal cmdAll exactly, so the map leaves no bit of cmdAll
    // unchecked.
    EXPECT_EQ(all, int(cmdAll));
    frame.EnableCommands(cmdAll, true);
    // Clearing two bits at once leaves the other bits' controls enabled.
    frame.EnableCommands(cmdKey | cmdStop, false);
    EXPECT_FALSE(frame.btnKey->isEnabled());
    EXPECT_FALSE(frame.pStat1Stop->isEnabled());
    EXPECT_TRUE(frame.btnParam->isEnabled());
}

TEST_F(MainWindowTest, ClosingAsksOnlyWhileChildWindowsAreOpen)
{
    {
        TfrmMain frame;
        frame.show();
        EXPECT_TRUE(frame.close());
        // With no child window the frame closes without a question.
        EXPECT_TRUE(script.boxes().empty());
    }
    TfrmMain frame;
    frame.show();
    QPointer<RecordingChild> child = OpenChild(frame);
    // The answer is queued before close; a No refuses the close and leaves the frame shown.
    script.answerBox(platform::IDNO);
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Czy na pewno zamknąć program?"));
    EXPECT_EQ(script.boxes()[0].Caption, QStringLiteral("Korvantile"));
    // The flags are compared exactly as the frame passes them to the box.
    EXPECT_EQ(script.boxes()[0].Flags, 292);

    script.answerBox(platform::IDYES);
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(frame.isVisible());
    // The children are deleted later; flushing deferred deletes shows that they went with the
    // frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull()) << "the child windows close with the frame";
}

TEST_F(MainWindowTest, AboutOpensAFreshBoxEachTimeAndEscOrOkClosesIt)
{
    TfrmMain frame;
    frame.show();
    // Two rounds, each with its own callback: the first closes the box with Escape, the second
    // with its OK button.
    for (int time = 0; time < 2; ++time) {
        script.onDialog([time](QDialog &dialog) {
            auto &about = dynamic_cast<TfrmAbout &>(dialog);
            const QImage icon = about.Image1->pixmap().toImage();
            ASSERT_FALSE(icon.isNull()) << "the program's icon";
            // The centre pixel must not be fully transparent, so the icon is really drawn and not
            // just a non-null empty image.
            EXPECT_GT(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 0);
            if (time == 0) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&dialog, &escape);
            } else {
                about.btnOK->click();
            }
            EXPECT_FALSE(dialog.isVisible());
        });
        frame.mHelpAbout->trigger();
    }
    // Both rounds recorded a dialog, so each trigger opened a new box; only the first entry's
    // class and title are checked.
    ASSERT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(script.dialogs()[0].ClassName, QStringLiteral("TfrmAbout"));
    EXPECT_EQ(script.dialogs()[0].Title, QStringLiteral("O programie "));
}

TEST_F(MainWindowTest, ToolBarsOfferNoMenuThatHidesThem)
{
    TfrmMain frame;
    frame.show();
    for (QWidget *bar :
         {static_cast<QWidget *>(frame.ToolBar1), static_cast<QWidget *>(frame.ControlBarPanel)}) {
        QWidget *shown = nullptr;
        // A menu would run its own loop: the timer records and closes it.
        QTimer::singleShot(0, &frame, [&shown] {
            shown = QApplication::activePopupWidget();
            if (shown)
                shown->close();
        });
        // A mouse context-menu event just inside the bar's top-left corner.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), bar->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(bar, &click);
        QApplication::processEvents();
        EXPECT_EQ(shown, nullptr) << bar->objectName().toStdString();
    }
}

// Drags the band by its grip as the user does, the grip first pressed at Grip (the band's own
// coordinates), to the global point To in steps; answers the band's window-relative drop point.
static void DragBand(QToolBar *Band, QPoint Grip, QPoint To)
{
    // The press, moves and release all go to the band, with each point mapped from global
    // coordinates at that moment, because the band itself moves once it floats.
    QTest::mousePress(Band, Qt::LeftButton, {}, Grip);
    const QPoint from = Band->mapToGlobal(Grip);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(Band, Band->mapFromGlobal(from + (To - from) * step / 20));
    QTest::mouseRelease(Band, Qt::LeftButton, {}, Band->mapFromGlobal(To));
    // Lets the floating or docking that the release started take effect before the caller checks
    // it.
    QApplication::processEvents();
}

// Returns the centre of the band's grip as the style draws it, in the band's own coordinates, for
// a movable horizontal bar.
static QPoint GripOf(QToolBar *Band)
{
    QStyleOptionToolBar option;
    option.initFrom(Band);
    option.features = QStyleOptionToolBar::Movable;
    // Horizontal is forced so the handle rectangle is the one of a band lying across the window.
    option.state |= QStyle::State_Horizontal;
    return Band->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, Band).center();
}

// The selector band dragged off, then to the left edge, then back above the work area: afloat it lies
// whole on the screen, at the left edge it does not dock to squeeze the work area, and it docks back.
TEST_F(MainWindowTest, TheSelectorBandStaysOnTheScreenAndDocksOnlyAboveOrBelowTheWorkArea)
{
    TfrmMain frame;
    frame.showMaximized();
    // Maximised and exposed first, so the screen, band and work area geometries are real.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QToolBar *band = frame.ControlBarPanel;
    const QRect screen = band->screen()->availableGeometry();
    // Kept to check later that dropping at the left edge does not narrow the work area.
    const int workWidth = frame.MdiArea->width();

    // Dropped 20 pixels inside the screen's right edge, where a band placed at the drop point
    // would overhang; the whole frame must still fit on the screen.
    DragBand(band, GripOf(band), QPoint(screen.right() - 20, screen.center().y()));
    ASSERT_TRUE(band->isFloating());
    EXPECT_TRUE(screen.contains(band->frameGeometry())) << band->frameGeometry().x() << " " << band->width();
    EXPECT_LE(frame.frameGeometry().width(), screen.width()) << "the main window keeps to the screen";

    // Two pixels inside the work area's left edge, halfway down.
    const QPoint leftEdge = frame.MdiArea->mapToGlobal(QPoint(2, frame.MdiArea->height() / 2));
    DragBand(band, GripOf(band), leftEdge);
    EXPECT_NE(frame.toolBarArea(band), Qt::LeftToolBarArea);
    EXPECT_EQ(frame.MdiArea->width(), workWidth);

    // Just below the top of the work area, where the band must dock at the top again.
    DragBand(band, GripOf(band), frame.MdiArea->mapToGlobal(QPoint(40, 3)));
    // Docking takes several event rounds, so the state is polled until it settles.
    EXPECT_TRUE(testsupport::ProcessUntil([band] { return !band->isFloating(); }));
    EXPECT_EQ(frame.toolBarArea(band), Qt::TopToolBarArea);
    EXPECT_LE(band->width(), screen.width());
}

// The tool bar dragged off: afloat it shows every button as far as its screen has room; at the larger font
// the buttons need more than the test's screen, and its extension button opens a menu of those cut off.
TEST_F(MainWindowTest, TheFloatingToolBarShowsEveryButtonWhereItsScreenHasRoomAndTheRestBehindItsExtension)
{
    // The body runs once per font scale; the scale itself is not used.
    testsupport::ForEachFontScale([](double) {
        TfrmMain frame;
        frame.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QToolBar *band = frame.ToolBar1;
        const QRect screen = band->screen()->availableGeometry();
        DragBand(band, GripOf(band), screen.center());
        ASSERT_TRUE(band->isFloating());
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(band->frameGeometry()));
        // When the band wants more width than the screen, it must be exactly as wide as the screen
        // and hide what does not fit behind its extension button.
        if (band->sizeHint().width() > screen.width()) {
            EXPECT_EQ(band->frameGeometry().width(), screen.width());
            QToolButton *extension = nullptr;
            QList<QAction *> cutOff;
            // Direct tool buttons with a default action are the commands; the one without is the
            // extension button. Hidden command buttons are the cut-off ones.
            for (QToolButton *button : band->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
                if (!button->defaultAction())
                    extension = button;
                else if (!button->isVisible())
                    cutOff << button->defaultAction();
            }
            ASSERT_TRUE(cutOff.contains(frame.mTaskDelete)) << cutOff.size();
            ASSERT_NE(extension, nullptr);
            ASSERT_TRUE(extension->isVisible() && extension->isEnabled());
            // The menu runs its own loop: the timer records its commands and closes it.
            QList<QAction *> offered;
            // Same timer pattern as above: it runs inside the menu's own loop, records the
            // non-separator items and closes the menu.
            QTimer::singleShot(0, &frame, [&offered] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    for (QAction *item : menu->actions())
                        if (!item->isSeparator())
                            offered << item;
                    menu->close();
                }
            });
            QTest::mouseClick(extension, Qt::LeftButton);
            // The menu must offer exactly the cut-off commands, in the band's order.
            EXPECT_EQ(offered, cutOff);
            return;
        }
        // Otherwise every command button lies visibly inside the band and the extension button
        // stays hidden.
        for (const QToolButton *button : band->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            if (button->defaultAction()) {
                EXPECT_TRUE(button->isVisible() && band->rect().contains(button->geometry()))
                    << button->text().toStdString();
            } else {
                EXPECT_FALSE(button->isVisible()) << "the extension button";
            }
        }
    });
}

// The tool bar dragged off and dropped back at points all over the selector band, at both fonts: each drop
// docks it where it was, above the selectors on a line of its own. The bands move to their places in steps:
// the test waits for the places they end in.
TEST_F(MainWindowTest, TheFloatingToolBarDocksWhenDroppedAnywhereOverTheSelectorBand)
{
    testsupport::ForEachFontScale([](double) {
        TfrmMain frame;
        frame.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QToolBar *bar = frame.ToolBar1;
        QToolBar *selectors = frame.ControlBarPanel;
        const QRect screen = bar->screen()->availableGeometry();
        // The first row below the menu bar, where the top bands start.
        const int bandsTop = frame.menuWidget()->geometry().bottom() + 1;
        // The work area's top with both bands docked, which every drop must restore.
        const int workTop = frame.MdiArea->y();
        // Drop points as fractions of the selector band's size: near its top-left, its centre and
        // near its bottom-right. A 1000×40 band turns (0.03, 0.1) into an offset of (30, 4).
        for (const QPointF share : {QPointF(0.03, 0.1), QPointF(0.5, 0.5), QPointF(0.97, 0.9)}) {
            SCOPED_TRACE(testing::Message() << share.x() << " " << share.y());
            DragBand(bar, GripOf(bar), screen.center());
            ASSERT_TRUE(bar->isFloating());
            // With the tool bar afloat, the selectors move up to the first row and the work area
            // right below them; both settle in steps.
            ASSERT_TRUE(testsupport::ProcessUntil([&] {
                return selectors->y() == bandsTop && frame.MdiArea->y() == selectors->geometry().bottom() + 1;
            })) << "the selectors alone at the top";
            const QRect band = selectors->geometry();
            const QPoint drop =
                band.topLeft() + QPoint(int(band.width() * share.x()), int(band.height() * share.y()));
            // The selectors' geometry is in the frame's coordinates, so the drop point is mapped
            // from the frame to global.
            DragBand(bar, GripOf(bar), frame.mapToGlobal(drop));
            // Success needs all of these at once: docked at the top, visible, on the first row,
            // wholly above the selectors, and the work area back at its starting height.
            EXPECT_TRUE(testsupport::ProcessUntil([&] {
                return !bar->isFloating() && frame.toolBarArea(bar) == Qt::TopToolBarArea && bar->isVisible() &&
                       bar->y() == bandsTop && bar->geometry().bottom() < selectors->y() &&
                       frame.MdiArea->y() == workTop;
            })) << "docked above the selectors";
        }
    });
}

// Where the user leaves the tool bar, docked below the work area or floating, a new main window (the next
// start) puts it again.
TEST_F(MainWindowTest, TheToolBarsPlaceIsKeptForTheNextStart)
{
    QRect floating;
    {
        TfrmMain frame;
        frame.showMaximized();
        // Moves the tool bar to the bottom area; closing the frame stores that place.
        frame.addToolBar(Qt::BottomToolBarArea, frame.ToolBar1);
        frame.close();
    }
    {
        TfrmMain frame;
        frame.showMaximized();
        // The next frame restores the bottom place; it is polled because the restore settles over
        // several event rounds.
        EXPECT_TRUE(testsupport::ProcessUntil(
            [&frame] { return frame.toolBarArea(frame.ToolBar1) == Qt::BottomToolBarArea; }));
        EXPECT_GT(frame.ToolBar1->y(), frame.MdiArea->geometry().bottom()) << "below the work area";
        // Only the moved bar changes; the selectors keep the top.
        EXPECT_EQ(frame.toolBarArea(frame.ControlBarPanel), Qt::TopToolBarArea);
        QToolBar *bar = frame.ToolBar1;
        DragBand(bar, GripOf(bar), bar->screen()->availableGeometry().center());
        ASSERT_TRUE(bar->isFloating());
        // The floating geometry is recorded to compare with the one the third frame restores.
        floating = bar->geometry();
        // A desktop's window manager hides the band afloat with the window it belongs to.
        bar->hide();
        frame.close();
    }
    TfrmMain frame;
    frame.showMaximized();
    // The third frame must show the bar afloat and visible again, at the same geometry.
    EXPECT_TRUE(testsupport::ProcessUntil(
        [&frame] { return frame.ToolBar1->isFloating() && frame.ToolBar1->isVisible(); }));
    EXPECT_EQ(frame.ToolBar1->geometry(), floating);
}

TEST_F(MainWindowTest, ProgressShowsThePercentageWithDecimalsByStep)
{
    TfrmMain frame;
    frame.show();
    // The value is in hundredths of a percent and the step picks the decimals: step 1 gives two,
    // so 5000 shows as 50,00% with a comma.
    ProgressShow(5000, 1);
    EXPECT_EQ(frame.ALProgressBar1->ShownValue(), 5000);
    EXPECT_EQ(frame.lblProg->text(), QStringLiteral("50,00%"));
    // Step 10 gives one decimal: 1234 shows as 12,3%; step 100 gives none.
    ProgressShow(1234, 10);
    EXPECT_EQ(frame.lblProg->text(), QStringLiteral("12,3%"));
    ProgressShow(5000, 100);
    EXPECT_EQ(frame.lblProg->text(), QStringLiteral("50%"));
    // Step 3 is none of 1, 10 or 100: the bar moves to 7000 but the label keeps its last text.
    ProgressShow(7000, 3);
    EXPECT_EQ(frame.lblProg->text(), QStringLiteral("50%")) << "an unknown step leaves the text";
    EXPECT_EQ(frame.ALProgressBar1->ShownValue(), 7000);
    // Clearing resets the bar to 0 and empties the label.
    ProgressClear();
    EXPECT_EQ(frame.ALProgressBar1->ShownValue(), 0);
    EXPECT_TRUE(frame.lblProg->text().isEmpty());
    // Status text goes to panel 1 of the status bar.
    SetStatusText(QStringLiteral("Generowanie systemu..."));
    EXPECT_EQ(frame.ALStatusBar1->Panels[1].Text, QStringLiteral("Generowanie systemu..."));
}

TEST_F(MainWindowTest, ChildWindowsCentreAndTile)
{
    TfrmMain frame;
    frame.resize(900, 700);
    frame.show();
    RecordingChild *first = OpenChild(frame);
    RecordingChild *second = OpenChild(frame);
    auto *holder = qobject_cast<QMdiSubWindow *>(first->parentWidget());
    // Odd sizes make the halving round down: a 880×600 viewport would put the window at (289,
    // 199).
    holder->resize(301, 201);
    CenterChildForm(first);
    const QSize client = frame.MdiArea->viewport()->size();
    // Centring is measured against the MDI viewport, not the frame.
    EXPECT_EQ(holder->pos(), QPoint((client.width() - 301) / 2, (client.height() - 201) / 2));

    // Side by side tiling gives the left window half the width rounded down and the right one the
    // rest: a width of 881 splits into 440 and 441.
    frame.mWindowTileVert->trigger();
    const std::vector<QRect> expected = {QRect(0, 0, client.width() / 2, client.height()),
                                         QRect(client.width() / 2, 0, client.width() - client.width() / 2,
                                               client.height())};
    EXPECT_EQ(holder->geometry(), expected[0]);
    EXPECT_EQ(second->parentWidget()->geometry(), expected[1]);
}
