// Building the main window: its command actions, menus, pop-up menus, tool bar, selectors and status bar,
// and the command mask over the actions.
#include "shell/FMain.h"

#include "controls/ALProgressBar.h"
#include "controls/ALStatusBar.h"
#include "controls/BtnComboBox.h"
#include "platform/gui/DesktopLaunch.h"
#include "platform/gui/WindowFit.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/hh.h"
#include "platform/gui/hh_funcs.h"
#include "shell/FConfig.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalStats.h"
#include "shell/FGlobalSystems.h"
#include "shell/FGlobalUpdate.h"
#include "shell/FMainCommands.h"
#include "shell/FMainSelectors.h"
#include "shell/FProbs.h"
#include "shell/FToolCombs.h"
#include "shell/FToolNewton.h"
#include "shell/FlatMenus.h"
#include "shell/GuardedConnect.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The selector colours are written in the TColor form that toQColor turns into the colours of the
// selector's text in StyleSelector.
constexpr TColor SystemSelectorColor = 0xFF0000; // blue
constexpr TColor StatSelectorColor = 0x008000;   // green
// The width a band of the control bar takes when the user moves it.
constexpr int MovedBandWidth = 800;

// Names Why the command Action is off in its tool tip, under the action's own text; with no reason, the
// tool tip is the text alone (an empty tool tip gives the action's text back).
void ShowWhyOff(QAction *Action, const QString &Why)
{
    // Clearing the tool tip first makes toolTip() answer the action's own text, so the reason is
    // joined to that text and never to a reason set by an earlier call; without it, repeated
    // switching would stack reasons one under another.
    Action->setToolTip(QString());
    if (!Why.isEmpty())
        Action->setToolTip(Action->toolTip() + QLatin1Char('\n') + Why);
}

// Both palette roles are set so the chosen colour shows in the combo's edit text and on its button
// face alike; the font is made bold on the combo only, and the button gets the "..." caption.
void StyleSelector(TBtnComboBox *Selector, TColor Color)
{
    QFont font = Selector->Combo()->font();
    font.setBold(true);
    Selector->Combo()->setFont(font);
    QPalette palette = Selector->Combo()->palette();
    palette.setColor(QPalette::Text, toQColor(Color));
    palette.setColor(QPalette::ButtonText, toQColor(Color));
    Selector->Combo()->setPalette(palette);
    Selector->Button()->setText(QStringLiteral("..."));
}

} // namespace

// Every action is owned by the main window; an empty Shortcut sets none, and an empty Caption is
// used for actions that only carry a key.
QAction *TfrmMain::NewAction(const QString &Caption, const QKeySequence &Shortcut)
{
    auto *action = new QAction(Caption, this);
    if (!Shortcut.isEmpty())
        action->setShortcut(Shortcut);
    return action;
}

// A command action hands its Code to the active child window, posted when Post is true and sent
// otherwise; the answer of a sent command is dropped. Code and Post are captured by value, so each
// action keeps its own pair.
QAction *TfrmMain::NewCommand(const QString &Caption, QEvent::Type Code, bool Post, const QKeySequence &Shortcut)
{
    QAction *action = NewAction(Caption, Shortcut);
    connectGuarded(action, &QAction::triggered, this, [this, Code, Post] {
        if (Post)
            PostToActiveChild(Code);
        else
            SendToActiveChild(Code);
    });
    return action;
}

// The pop-up item copies the command's enabled state now, because enabledChanged only reports
// later changes; from then on it follows the command, and triggering it triggers the command, so
// the command's own connections do the work. The pair is kept in FFollowers so EnableCommands can
// give the item the same tool tip.
QAction *TfrmMain::NewFollower(QMenu *Menu, const QString &Caption, QAction *Command)
{
    auto *item = new QAction(Caption, this);
    item->setEnabled(Command->isEnabled());
    connect(Command, &QAction::enabledChanged, item, &QAction::setEnabled);
    connect(item, &QAction::triggered, Command, &QAction::trigger);
    Menu->addAction(item);
    FFollowers.emplace_back(Command, item);
    return item;
}

// Must run before CreateMenus, CreatePopupMenus, CreateToolBar and BuildCommandMask, which all use
// these action pointers, and after MdiArea exists, because Ctrl+F4 is connected to it here.
void TfrmMain::CreateActions()
{
    mFileRead = NewAction(QStringLiteral("&Wczytaj..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    connectGuarded(mFileRead, &QAction::triggered, this, [] { OpenReadWindow(); });
    mFileWrite = NewCommand(QStringLiteral("&Zapisz..."), WM_SYS_SAVE, false, QKeySequence(Qt::CTRL | Qt::Key_S));
    mFileImportFile = NewAction(QStringLiteral("&Importuj system z pliku..."));
    connectGuarded(mFileImportFile, &QAction::triggered, this, [] { ImportSystem(TSystemImport::File); });
    mFileImportEditor = NewAction(QStringLiteral("Importuj system z &edytora..."));
    connectGuarded(mFileImportEditor, &QAction::triggered, this, [] { ImportSystem(TSystemImport::Editor); });
    mFileReport = NewCommand(QStringLiteral("&Raport"), WM_SYS_REPORT, false, QKeySequence(Qt::CTRL | Qt::Key_R));
    mFileExit = NewAction(QStringLiteral("Za&kończ"));
    connectGuarded(mFileExit, &QAction::triggered, this, &QWidget::close);

    // One action per system kind, in SystemSelectorItems order, so an action's tag is also the row
    // of that kind in cbSystem.
    for (int tag = 0; tag < int(SystemSelectorItems.size()); ++tag) {
        QAction *item = NewAction(SystemSelectorItems[size_t(tag)]);
        item->setData(tag);
        connectGuarded(item, &QAction::triggered, this, [tag] { OpenSystemWindow(tag); });
        mSysKinds.push_back(item);
    }
    mSysParam = NewCommand(QStringLiteral("&Parametry..."), WM_SYS_PARAMS, true, QKeySequence(Qt::CTRL | Qt::Key_P));
    mSysKey = NewCommand(QStringLiteral("&Klucz..."), WM_SYS_KEY, false, QKeySequence(Qt::CTRL | Qt::Key_K));
    mSysGuar = NewCommand(QStringLiteral("&Gwarancja..."), WM_SYS_GUARANTEE, false, QKeySequence(Qt::CTRL | Qt::Key_G));
    mSysCheck = NewCommand(QStringLiteral("Spra&wdzenie"), WM_SYS_CHECK, false, QKeySequence(Qt::CTRL | Qt::Key_C));
    mSysCheck->setIconText(QStringLiteral("Sprawdź"));
    mSysFreq = NewCommand(QStringLiteral("&Rozkład..."), WM_SYS_DISTRIBUTION, true);
    mSysCopy = NewCommand(QStringLiteral("K&opiuj system"), WM_SYS_COPY, true);
    mSysOper = NewAction(QStringLiteral("Operacje &logiczne..."));
    connectGuarded(mSysOper, &QAction::triggered, this, [] { OpenLogicalOps(); });
    mSysPrint = NewCommand(QStringLiteral("&Drukuj system..."), WM_SYS_PRINT, false);
    mSysHistory = NewCommand(QStringLiteral("Historia..."), WM_SYS_HISTORY, false);
    // Each statistic action keeps its StatIndex in data() and reads it back when triggered,
    // sending WM_SYS_STATS with it as WParam to the active child window.
    for (int statIndex : SystemStatIndexes) {
        QAction *item = NewAction(StatCaption(statIndex));
        item->setData(statIndex);
        connectGuarded(item, &QAction::triggered, this,
                       [this, item] { SendToActiveChild(WM_SYS_STATS, item->data().toInt()); });
        mSysStats.push_back(item);
    }

    // The task and combination commands are all posted (Post true) rather than sent.
    mTaskStart = NewCommand(QStringLiteral("&Start"), WM_TASK_START, true, QKeySequence(Qt::Key_F5));
    mTaskStop = NewCommand(QStringLiteral("S&top"), WM_TASK_STOP, true, QKeySequence(Qt::Key_F6));
    mTaskAdd = NewCommand(QStringLiteral("&Dodaj..."), WM_COMB_ADD, true, QKeySequence(Qt::CTRL | Qt::Key_N));
    mTaskEdit = NewCommand(QStringLiteral("Z&mień..."), WM_COMB_EDIT, true, QKeySequence(Qt::CTRL | Qt::Key_E));
    mTaskDelete = NewCommand(QStringLiteral("&Usuń"), WM_COMB_DELETE, true, QKeySequence(Qt::CTRL | Qt::Key_D));

    // The icon texts set on several actions are what the tool bar shows, since its buttons show
    // text only (CreateToolBar).
    mToolDraws = NewAction(QStringLiteral("&Baza losowań"), QKeySequence(Qt::CTRL | Qt::Key_B));
    mToolDraws->setIconText(QStringLiteral("Losowania"));
    connectGuarded(mToolDraws, &QAction::triggered, this, &TfrmMain::OpenDrawsEditor);
    mToolUpdate = NewAction(QStringLiteral("&Aktualizacja bazy losowań..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    mToolCheckComb = NewAction(QStringLiteral("Sprawdzenie kombinacji"));
    connectGuarded(mToolCheckComb, &QAction::triggered, this, [] { OpenCheckComb(); });
    mToolFilter = NewCommand(QStringLiteral("&Filtr..."), WM_SYS_FILTER, false, QKeySequence(Qt::CTRL | Qt::Key_F));
    mToolFilter->setIconText(QStringLiteral("  Filtr  "));
    mToolCombs = NewAction(QStringLiteral("Zbiory liczb"));
    connectGuarded(mToolCombs, &QAction::triggered, this, [] { OpenToolCombs(); });
    mToolHistory = NewAction(QStringLiteral("Historia..."));
    connectGuarded(mToolHistory, &QAction::triggered, this, [] { OpenHistoryWindow(); });
    mToolNewton = NewAction(QStringLiteral("Dwumian Newtona"));
    connectGuarded(mToolNewton, &QAction::triggered, this, [] { OpenToolNewton(); });
    mToolCalc = NewAction(QStringLiteral("Kalkulator systemowy"));
    connectGuarded(mToolCalc, &QAction::triggered, this, [] {
        // startCalculator answers false when the desktop calculator cannot be started; the user is
        // then told so.
        if (!platform::startCalculator())
            MsgBox(QStringLiteral("Nie można uruchomić kalkulatora systemowego."), QString(), MsgFlagsNotice);
    });
    connectGuarded(mToolUpdate, &QAction::triggered, this, [this] { OpenDrawsUpdate(this); });
    mToolProbs = NewAction(QStringLiteral("&Prawdopodobieństwo"));
    connectGuarded(mToolProbs, &QAction::triggered, this, [] { OpenProbs(); });
    mToolPredict1 = NewAction(QStringLiteral("Typowanie redukcyjne"));
    connectGuarded(mToolPredict1, &QAction::triggered, this, [] { OpenPredReduct(); });
    mToolFltDate = NewAction(QStringLiteral("&Zakres losowań..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    mToolFltDate->setIconText(QStringLiteral("Zakres"));
    connectGuarded(mToolFltDate, &QAction::triggered, this, &TfrmMain::OpenDrawsRange);
    mToolConfig = NewAction(QStringLiteral("&Ustawienia..."), QKeySequence(Qt::CTRL | Qt::Key_U));
    connectGuarded(mToolConfig, &QAction::triggered, this, [this] { OpenConfigDialog(this); });

    mWindowCascade = NewAction(QStringLiteral("&Kaskada"));
    connectGuarded(mWindowCascade, &QAction::triggered, this, &TfrmMain::CascadeChildren);
    mWindowTileHorz = NewAction(QStringLiteral("Rozmieść p&oziomo"));
    connectGuarded(mWindowTileHorz, &QAction::triggered, this, &TfrmMain::TileHorizontally);
    mWindowTileVert = NewAction(QStringLiteral("Rozmieść p&ionowo"));
    connectGuarded(mWindowTileVert, &QAction::triggered, this, &TfrmMain::TileVertically);
    // The desktop's keys for the child windows, wherever the focus is in the frame.
    CloseChildKey = NewAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Closing goes through the area, so the active sub-window closes as if from its own title bar.
    connectGuarded(CloseChildKey, &QAction::triggered, MdiArea, &QMdiArea::closeActiveSubWindow);
    NextChildKey = NewAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
    connectGuarded(NextChildKey, &QAction::triggered, this, [this] { StepChildWindows(true); });
    // Qt reports Shift+Tab as Key_Backtab, so the sequence names Backtab rather than Tab.
    PreviousChildKey = NewAction(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
    connectGuarded(PreviousChildKey, &QAction::triggered, this, [this] { StepChildWindows(false); });
    // These key-only actions sit in no menu or bar; a Qt shortcut works only while its action
    // belongs to a shown widget, so they are added to the frame itself.
    addActions({CloseChildKey, NextChildKey, PreviousChildKey});

    mHelpIndex = NewAction(QStringLiteral("&Spis treści"));
    // HelpSystem is read when the command is triggered, not here: FormCreate creates it after the
    // actions are built.
    connectGuarded(mHelpIndex, &QAction::triggered, this,
                   [this] { HelpSystem->HelpContext(platform::HelpContentsContext); });
    mHelpAbout = NewAction(QStringLiteral("&O programie..."));
    connectGuarded(mHelpAbout, &QAction::triggered, this, &TfrmMain::ShowAbout);
    // F1 asks for the help context of whatever widget holds the focus at the moment the key is
    // pressed.
    Action1 = NewAction(QString(), QKeySequence(Qt::Key_F1));
    connectGuarded(Action1, &QAction::triggered, this,
                   [this] { HelpSystem->HelpContext(platform::focusedHelpContext(this)); });
    addAction(Action1);
}

// "&Gra" and "S&tatystyki" are left empty here: FormCreate adds one item per game and
// FillStatistics one per statistic.
void TfrmMain::CreateMenus()
{
    mFile = menuBar()->addMenu(QStringLiteral("&Plik"));
    mFile->addAction(mFileRead);
    mFile->addAction(mFileWrite);
    mFile->addAction(mFileImportFile);
    mFile->addAction(mFileImportEditor);
    mFile->addSeparator();
    mFile->addAction(mFileReport);
    mFile->addSeparator();
    mFile->addAction(mFileExit);

    mGame = menuBar()->addMenu(QStringLiteral("&Gra"));

    mSys = menuBar()->addMenu(QStringLiteral("&Systemy"));
    for (QAction *item : mSysKinds)
        mSys->addAction(item);
    mSys->addSeparator();
    for (QAction *item : {mSysParam, mSysKey, mSysGuar, mSysCheck, mSysFreq, mSysCopy, mSysOper, mSysPrint, mSysHistory})
        mSys->addAction(item);
    // "Statystyka" is a menu of its own owned by the frame, so the same menu also serves as the
    // submenu of pSys1 (CreatePopupMenus), and switching it off greys it in both places.
    mSysStat = new QMenu(QStringLiteral("Statystyka"), this);
    for (QAction *item : mSysStats)
        mSysStat->addAction(item);
    mSys->addMenu(mSysStat);

    mStat = menuBar()->addMenu(QStringLiteral("S&tatystyki"));

    mTask = menuBar()->addMenu(QStringLiteral("&Zadania"));
    mTask->addAction(mTaskStart);
    mTask->addAction(mTaskStop);
    mTask->addSeparator();
    mTask->addAction(mTaskAdd);
    mTask->addAction(mTaskEdit);
    mTask->addAction(mTaskDelete);

    mTool = menuBar()->addMenu(QStringLiteral("&Narzędzia"));
    for (QAction *item : {mToolDraws, mToolUpdate, mToolCheckComb, mToolFilter, mToolCombs, mToolHistory, mToolNewton,
                          mToolCalc, mToolProbs, mToolPredict1})
        mTool->addAction(item);
    mTool->addSeparator();
    mTool->addAction(mToolFltDate);
    mTool->addAction(mToolConfig);

    mWindow = menuBar()->addMenu(QStringLiteral("&Okno"));
    // The window menu is rebuilt each time it is about to open, so it lists the child windows open
    // at that moment; the first build keeps it from being empty before then.
    connectGuarded(mWindow, &QMenu::aboutToShow, this, &TfrmMain::RebuildWindowMenu);
    RebuildWindowMenu();

    mHelp = menuBar()->addMenu(QStringLiteral("Po&moc"));
    mHelp->addAction(mHelpIndex);
    mHelp->addAction(mHelpAbout);
}

// Each pop-up item is a follower of its command action; the filter item follows the tool filter
// command and the range item follows the draws-range tool, so both act on the active child window
// exactly as the main menu does.
void TfrmMain::CreatePopupMenus()
{
    pSys1 = new QMenu(this);
    pS1Param = NewFollower(pSys1, QStringLiteral("Parametry..."), mSysParam);
    pS1Key = NewFollower(pSys1, QStringLiteral("Klucz..."), mSysKey);
    pS1Guar = NewFollower(pSys1, QStringLiteral("Gwarancja..."), mSysGuar);
    pS1Check = NewFollower(pSys1, QStringLiteral("Sprawdź system"), mSysCheck);
    pS1Freq = NewFollower(pSys1, QStringLiteral("Rozkład systemu..."), mSysFreq);
    pS1Filter = NewFollower(pSys1, QStringLiteral("Filtruj system..."), mToolFilter);
    pS1Copy = NewFollower(pSys1, QStringLiteral("Kopiuj system"), mSysCopy);
    pS1Oper = NewFollower(pSys1, QStringLiteral("Operacje logiczne..."), mSysOper);
    pSys1->addMenu(mSysStat);
    pSys1->addSeparator();
    pS1Start = NewFollower(pSys1, QStringLiteral("Generuj"), mTaskStart);
    pS1Stop = NewFollower(pSys1, QStringLiteral("Stop"), mTaskStop);
    pSys1->addSeparator();
    pS1Add = NewFollower(pSys1, QStringLiteral("Dodaj kombinację..."), mTaskAdd);
    pS1Change = NewFollower(pSys1, QStringLiteral("Zmień kombinację..."), mTaskEdit);
    pS1Del = NewFollower(pSys1, QStringLiteral("Usuń kombinacje"), mTaskDelete);
    pSys1->addSeparator();
    pS1Write = NewFollower(pSys1, QStringLiteral("Zapisz system..."), mFileWrite);
    pS1Print = NewFollower(pSys1, QStringLiteral("Drukuj system..."), mSysPrint);
    pS1History = NewFollower(pSys1, QStringLiteral("Historia..."), mSysHistory);
    pS1Report = NewFollower(pSys1, QStringLiteral("Raport..."), mFileReport);

    pStat1 = new QMenu(this);
    pStat1Range = NewFollower(pStat1, QStringLiteral("Zakres losowań..."), mToolFltDate);
    pStat1->addSeparator();
    pStat1Start = NewFollower(pStat1, QStringLiteral("Generuj"), mTaskStart);
    pStat1Stop = NewFollower(pStat1, QStringLiteral("Zatrzymaj"), mTaskStop);
    pStat1->addSeparator();
    pStat1Report = NewFollower(pStat1, QStringLiteral("Raport..."), mFileReport);
}

// ToolBar1 makes a button for the action itself; autoRaise off gives it a constant frame, and
// tab-only focus means a click on it leaves the focus where it was, in the active child window for
// instance.
QToolButton *TfrmMain::NewToolButton(QAction *Action)
{
    // The bar's own button for the action: where the bar has no room for it, its "››" holds the action.
    ToolBar1->addAction(Action);
    auto *button = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(Action));
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void TfrmMain::CreateToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("Pasek narzędzi"));
    // saveState and restoreState find a tool bar by its object name, so the bands' stored layout
    // depends on these names staying as they are.
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnRead = NewToolButton(mFileRead);
    btnSave = NewToolButton(mFileWrite);
    btnReport = NewToolButton(mFileReport);
    ToolBar1->addSeparator();
    btnParam = NewToolButton(mSysParam);
    btnKey = NewToolButton(mSysKey);
    btnGuaranty = NewToolButton(mSysGuar);
    btnCheckSystem = NewToolButton(mSysCheck);
    btnFreq = NewToolButton(mSysFreq);
    ToolBar1->addSeparator();
    btnGenerate = NewToolButton(mTaskStart);
    btnStop = NewToolButton(mTaskStop);
    ToolBar1->addSeparator();
    btnFilter = NewToolButton(mToolFilter);
    btnFltDate = NewToolButton(mToolFltDate);
    btnDraws = NewToolButton(mToolDraws);
    ToolBar1->addSeparator();
    btnAdd = NewToolButton(mTaskAdd);
    btnEdit = NewToolButton(mTaskEdit);
    btnDelete = NewToolButton(mTaskDelete);
}

// Must follow CreateToolBar: the break puts the selectors on a line below ToolBar1, and the loop
// at the end uses ToolBar1.
void TfrmMain::CreateSelectors()
{
    addToolBarBreak();
    ControlBarPanel = addToolBar(QStringLiteral("Wybór gry, systemu i statystyki"));
    ControlBarPanel->setObjectName(QStringLiteral("ControlBarPanel"));
    Panel3 = new QWidget(ControlBarPanel);
    auto *layout = new QHBoxLayout(Panel3);
    layout->setContentsMargins(4, 2, 4, 2);

    cbGame = new QComboBox(Panel3);
    cbGame->setMinimumWidth(220);
    // The signal fires also while FormCreate adds the game items (the first item moves the index
    // from -1 to 0) and on clearing; cbGameChange ignores any index outside GameItems.
    connectGuarded(cbGame, &QComboBox::currentIndexChanged, this, &TfrmMain::cbGameChange);
    cbSystem = new TBtnComboBox(Panel3);
    cbSystem->setMinimumWidth(200);
    StyleSelector(cbSystem, SystemSelectorColor);
    for (const QString &caption : SystemSelectorItems)
        cbSystem->Combo()->addItem(caption);
    cbSystem->OnBtnClick = guardedCall([this] { OpenSystemWindow(cbSystem->Combo()->currentIndex()); });
    cbStat = new TBtnComboBox(Panel3);
    cbStat->setMinimumWidth(210);
    StyleSelector(cbStat, StatSelectorColor);
    cbStat->Combo()->setMaxVisibleItems(12);
    // The statistics selector is filled, and cleared, by FillStatistics, so it may hold no item;
    // the window opened is that of the item's StatIndex kept in its data, not that of its row.
    cbStat->OnBtnClick = guardedCall([this] {
        if (cbStat->Combo()->currentIndex() >= 0)
            OpenStatWindow(cbStat->Combo()->currentData().toInt());
    });

    layout->addWidget(new QLabel(QStringLiteral("Gra:"), Panel3));
    layout->addWidget(cbGame);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Systemy:"), Panel3));
    layout->addWidget(cbSystem);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Statystyki:"), Panel3));
    layout->addWidget(cbStat);
    layout->addStretch(1);
    ControlBarPanel->addWidget(Panel3);
    // The event filter hands the bands' events to the frame's eventFilter; topLevelChanged fires
    // both when a band comes afloat and when it docks again, so its width is set anew either way.
    for (QToolBar *band : {ToolBar1, ControlBarPanel}) {
        // Docked at a side, a band of captions and selectors would take the width of the work area.
        band->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
        band->installEventFilter(this);
        connectGuarded(band, &QToolBar::topLevelChanged, this, [this, band] { WidenMovedBand(band); });
    }
}

// Vertical bands are left as they are. The width is the scaled design width, or the controls' need
// when larger, capped at the screen's free width: with controls needing 950 and a scaled width of
// 800, 950 is taken; on a screen 900 wide, 900.
void TfrmMain::WidenMovedBand(QToolBar *Band)
{
    if (Band->orientation() != Qt::Horizontal)
        return;
    // The design width, or what the band's controls need (afloat, all of them), but never wider than the
    // screen leaves.
    const QRect screen = Band->screen()->availableGeometry();
    const int controls = Band->isFloating() ? Band->sizeHint().width() : Band->minimumSizeHint().width();
    const int width = std::min(std::max(ScaledWidth(MovedBandWidth), controls), screen.width());
    Band->setMinimumWidth(width);
    // Docked, the band may still grow with the frame; afloat, its width is fixed at the computed
    // one.
    Band->setMaximumWidth(Band->isFloating() ? width : QWIDGETSIZE_MAX);
    // A floating band stays whole on its screen.
    if (Band->isFloating())
        platform::resizeInArea(*Band, QSize(width, Band->height()));
}

// A press only records where it happened; the release decides. With a drag distance of 10, a press
// at (100,100) and a release at (103,102) give a Manhattan length of 5, which counts as no move,
// so nothing is docked.
void TfrmMain::FollowBandDrop(QToolBar *Band, const QEvent *Event)
{
    if (Event->type() != QEvent::MouseButtonPress && Event->type() != QEvent::MouseButtonRelease)
        return;
    const QPoint pointer = static_cast<const QMouseEvent *>(Event)->globalPosition().toPoint();
    if (Event->type() == QEvent::MouseButtonPress) {
        FBandPressedAt = pointer;
        return;
    }
    // A click that moved the band nowhere is no drop.
    const bool moved = (pointer - FBandPressedAt).manhattanLength() >= QApplication::startDragDistance();
    if (!Band->isFloating() || !moved)
        return;
    // The frame docks a band itself only where it fits beside the other band on a line; over the rest of
    // the top band area it is docked here, once the frame has handled the drop.
    QTimer::singleShot(0, this, guardedCall([this, band = QPointer<QToolBar>(Band), drop = pointer] {
        if (band && band->isFloating() && DropDocksAtTop(drop))
            DockAtTop(band);
    }));
}

// Global is mapped into the frame's own coordinates. With the menu bar ending at y 21 and the work
// area starting at y 80, points with y from 22 to 79 across the frame's width dock.
bool TfrmMain::DropDocksAtTop(const QPoint &Global) const
{
    const QPoint at = mapFromGlobal(Global);
    const int top = menuWidget() ? menuWidget()->geometry().bottom() + 1 : 0;
    return at.x() >= 0 && at.x() < width() && at.y() >= top && at.y() < MdiArea->geometry().top();
}

void TfrmMain::DockAtTop(QToolBar *Band)
{
    // The tool bar goes above the selectors only when they are docked at the top themselves; any
    // other band, or the tool bar with the selectors elsewhere, ends up on a new line after what
    // the top area already holds.
    const bool aboveSelectors = Band == ToolBar1 && !ControlBarPanel->isFloating() &&
                                toolBarArea(ControlBarPanel) == Qt::TopToolBarArea;
    if (!aboveSelectors)
        addToolBarBreak(Qt::TopToolBarArea);
    // Adding it takes the band out of its floating window; only then can it be moved before the selectors.
    addToolBar(Qt::TopToolBarArea, Band);
    if (aboveSelectors) {
        // Inserting before the selectors and then a break before them keeps the tool bar on its
        // own line above them rather than beside them.
        insertToolBar(ControlBarPanel, Band);
        insertToolBarBreak(ControlBarPanel);
    }
    // The band is shown and widened for its new docked place, as a band moved by the user.
    Band->show();
    WidenMovedBand(Band);
}

void TfrmMain::CreateStatusBar()
{
    ALStatusBar1 = new TALStatusBar(this);
    // Two status panels, 400 and 50 wide, each starting with no text.
    ALStatusBar1->Panels = {TStatusPanel{400, QString()}, TStatusPanel{50, QString()}};
    ALStatusBar1->setMinimumHeight(22);
    ALStatusBar1->setSizeGripEnabled(false);
    setStatusBar(ALStatusBar1);

    // The progress bar and its percent label live in Panel2, a child of the status bar; the status
    // bar's events reach the frame's eventFilter, and PlaceStatusControls also runs once now,
    // while the window is built.
    Panel2 = new QWidget(ALStatusBar1);
    auto *layout = new QHBoxLayout(Panel2);
    layout->setContentsMargins(3, 3, 3, 3);
    ALProgressBar1 = NewProgressBar(Panel2);
    ALProgressBar1->SetPosTextSuffix(QStringLiteral("%"));
    lblProg = NewPercentLabel(Panel2);
    layout->addWidget(ALProgressBar1, 1);
    layout->addWidget(lblProg);
    ALStatusBar1->installEventFilter(this);
    PlaceStatusControls();
}

// Each command bit stands for one action; EnableCommands ignores bits not listed here, and actions
// not listed (the window and tool openers, for instance) are never switched by it. The statistics
// bit stands for the submenu's own action, which greys the whole "Statystyka" submenu.
void TfrmMain::BuildCommandMask()
{
    FCommandMask = {
        {cmdSave, mFileWrite},        {cmdRead, mFileRead},          {cmdReport, mFileReport},
        {cmdPrint, mSysPrint},        {cmdGuarantee, mSysGuar},      {cmdKey, mSysKey},
        {cmdCheck, mSysCheck},        {cmdAdd, mTaskAdd},            {cmdEdit, mTaskEdit},
        {cmdDelete, mTaskDelete},     {cmdParams, mSysParam},        {cmdStart, mTaskStart},
        {cmdStop, mTaskStop},         {cmdFilter, mToolFilter},      {cmdDistribution, mSysFreq},
        {cmdCopy, mSysCopy},          {cmdLogicalOps, mSysOper},     {cmdSysStats, mSysStat->menuAction()},
        {cmdHistory, mSysHistory},
    };
    // A command that is off names why in its tool tip wherever a menu offers it.
    for (QMenu *menu : {mFile, mSys, mTask, mTool, pSys1, pStat1})
        menu->setToolTipsVisible(true);
}

// A reason is kept only when switching off; switching on clears it. For example, switching
// cmdStart off with reason X gives mTaskStart the tool tip of its own text, a line break and X,
// and its followers in pSys1 and pStat1 the same reason under their own texts.
void TfrmMain::EnableCommands(int Mask, bool Enabled, const QString &Why)
{
    const QString why = Enabled ? QString() : Why;
    for (const auto &[bit, action] : FCommandMask)
        if (Mask & bit) {
            action->setEnabled(Enabled);
            // A follower's enabled state already follows its command through NewFollower's
            // connection, so only its tool tip is set here.
            ShowWhyOff(action, why);
            for (const auto &[command, item] : FFollowers)
                if (command == action)
                    ShowWhyOff(item, why);
        }
}
