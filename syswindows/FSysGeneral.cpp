// The system window's creation, its system and what it shows of it, and its events.
#include "syswindows/FSysGeneral.h"

#include "controls/StringAlignGrid.h"
#include "core/UComb.h"
#include "engine/UFilters.h"
#include "engine/UGameMan.h"
#include "engine/USysGeneral.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "shell/GuardedConnect.h"
#include "syswindows/FCheckSystem.h"
#include "syswindows/FSelectKey.h"
#include "syswindows/FSysGeneralLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Combinations of under seven numbers share one fixed column width; longer ones get 24 per number,
// e.g. K 8 gives 192.
constexpr int WideCombinationLength = 7;
constexpr int NarrowCombinationWidth = 144;
constexpr int NumberWidth = 24;

} // namespace

TGenSysForm::TGenSysForm(QWidget *Owner) : TGenForm(Owner)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Pops the main window's system menu at the click; nothing happens while frmMain is null.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &Pos) {
        if (frmMain)
            frmMain->pSys1->popup(mapToGlobal(Pos));
    });
}

TGenSysForm::~TGenSysForm() = default;

void TGenSysForm::BindLayout(const TSysWindowLayout &Layout)
{
    sgSystem = Layout.sgSystem;
    sgKey = Layout.sgKey;
    sgStat = Layout.sgStat;
    sgFilters = Layout.sgFilters;
    rbViewAll = Layout.rbViewAll;
    rbViewFlt = Layout.rbViewFlt;
    btnFltDel = Layout.btnFltDel;
    eFilter = Layout.eFilter;
    sgSystem->OnGetCellFormat = [this](int ACol, int ARow, TCellFormat &Format) {
        sgSystemGetCellFormat(ACol, ARow, Format);
    };
    sgSystem->OnDblClick = [this](TStringGrid *) { Guarded([this] { EditComb(); }); };
    // ViewClicksEnabled is false while ShowViewMode sets these buttons, so only a user's toggle
    // reaches SetViewAll.
    connectGuarded(rbViewAll, &QRadioButton::toggled, this, [this](bool Checked) {
        if (Checked && ViewClicksEnabled)
            SetViewAll(true);
    });
    connectGuarded(rbViewFlt, &QRadioButton::toggled, this, [this](bool Checked) {
        if (Checked && ViewClicksEnabled)
            SetViewAll(false);
    });
    connectGuarded(btnFltDel, &QPushButton::clicked, this, &TGenSysForm::btnFltDelClick);
}

int TGenSysForm::ViewCount() const
{
    return System ? System->ViewCount() : 0;
}

void TGenSysForm::ConnectProgress()
{
    System->Progress.OnProgress = ProgressHandler();
}

void TGenSysForm::CloseSystemDependents()
{
    CloseChildWindows(cwStat);
    CloseChildWindows(cwGuarantee);
}

void TGenSysForm::RowsChanged()
{
    // Only the rows changed: the statistics windows go, and the guarantee windows stay.
    CloseChildWindows(cwStat);
    RefreshAll();
}

void TGenSysForm::TakeSystem(std::unique_ptr<TSystem> NewSystem)
{
    // Dependent windows close before the old system is released by the assignment below.
    CloseSystemDependents();
    System = std::move(NewSystem);
    ConnectProgress();
    // BindSystem runs last, so a subclass sees a system whose progress is already hooked.
    BindSystem(System.get());
}

void TGenSysForm::NewSystem()
{
    TakeSystem(CreateSystem(SysKind, Game));
}

void TGenSysForm::SetGame(TGameData *NewGame)
{
    Game = NewGame;
    NewSystem();
    RefreshAll();
}

void TGenSysForm::OpenSystem(TGameData *NewGame, std::unique_ptr<TSystem> NewSystem)
{
    Game = NewGame;
    TakeSystem(std::move(NewSystem));
    State = 0;
    ReadParams();
    // The delete button follows whether the opened system carries a filter.
    btnFltDel->setEnabled(System->HasFilter);
    FitWidth();
    RefreshAll();
}

void TGenSysForm::CopyFrom(const TGenSysForm &Window)
{
    Game = Window.Game;
    NewSystem();
    System->Assign(*Window.System);
    // Assign copies the other window's progress handler too.
    ConnectProgress();
    BindSystem(System.get());
    State = 0;
    ReadParams();
    // The copy's N and K size the columns before anything is shown.
    FitWidth();
    RefreshAll();
}

void TGenSysForm::RefreshAll()
{
    UpdateCaption();
    ShowRows();
    ShowInfo();
    ShowFilters();
    ShowKey();
    ShowViewMode();
    EnableRowCommands();
    UpdateMenu();
    // Check windows are told last, after the window shows the new system.
    ResetCheckWindows();
}

void TGenSysForm::ResetCheckWindows()
{
    for (int i = 0; i < ChildWindows.Count(); ++i)
        if (auto *check = qobject_cast<TfrmCheckSystem *>(ChildWindows.GetItem(i)->Form))
            check->OwnerSystemChanged();
}

void TGenSysForm::ShowRows()
{
    // One row per viewed combination below the header; e.g. 210 combinations make 211 rows.
    // Otherwise a single blank row, which the cell formatter leaves empty.
    if (State == 0 && ViewCount() > 0) {
        sgSystem->setRowCount(ViewCount() + 1);
    } else {
        sgSystem->setRowCount(2);
        sgSystem->ClearRows(1, 1);
    }
    FitRowNumbers();
    sgSystem->InvalidateGrid();
}

void TGenSysForm::FitRowNumbers()
{
    // The last row number is the widest.
    SetColWidth(sgSystem, 0, SysRowNumberWidth, {QString::number(std::max(ViewCount(), 1))});
}

void TGenSysForm::ShowKey()
{
    if (State == 1) {
        // No system shown: the grid as a new window has it, one empty column.
        sgKey->setColCount(2);
        sgKey->setCells(1, 0, QString());
        sgKey->setCells(1, 1, QString());
        SetColWidth(sgKey, 1, SysKeyColWidth);
        return;
    }
    sgKey->setColCount(N + 1);
    // A key maps positions to the game's numbers.
    const QStringList widest = {QString::number(int(Game->Info.MaxNumber))};
    // Column i shows position i over the number it maps to, Key[i - 1]; every column is sized to
    // the game's largest number.
    for (int i = 1; i <= N; ++i) {
        sgKey->setCells(i, 0, QString::number(i));
        sgKey->setCells(i, 1, QString::number(System->Key[size_t(i) - 1]));
        SetColWidth(sgKey, i, SysKeyColWidth, widest);
    }
}

void TGenSysForm::ShowFilters()
{
    if (!System || !System->HasFilter) {
        eFilter->clear();
        sgFilters->setRowCount(2);
        sgFilters->ClearRows(1, 1);
        return;
    }
    const TGroupFilter &group = *System->Filter;
    sgFilters->setRowCount(int(group.Count) + 1);
    for (uint32_t i = 0; i < group.Count; ++i) {
        const TFilter &filter = *group.GetFilter(i);
        const int row = int(i) + 1;
        // DisplayNo is zero-padded to two digits, e.g. 3 gives F03.
        sgFilters->setCells(0, row, QStringLiteral("F%1").arg(filter.DisplayNo, 2, 10, QLatin1Char('0')));
        sgFilters->setCells(1, row, QString::fromStdString(filter.GetName()));
        sgFilters->setCells(2, row, QString::fromStdString(filter.GetDescription()));
    }
    eFilter->setText(QString::fromStdString(group.GetExpression()));
}

void TGenSysForm::ShowViewMode()
{
    // Both views are off unless a filter was applied; then the full view is offered only when the
    // system lists its combinations.
    rbViewAll->setEnabled(false);
    rbViewFlt->setEnabled(false);
    if (System && System->FilterApplied) {
        rbViewFlt->setEnabled(true);
        rbViewAll->setEnabled(!System->TooMany);
    }
    ViewClicksEnabled = false;
    if (!System || System->ShowAll)
        rbViewAll->setChecked(true);
    else
        rbViewFlt->setChecked(true);
    ViewClicksEnabled = true;
}

void TGenSysForm::SetViewAll(bool ShowAll)
{
    System->RefreshView(ShowAll);
    RefreshAll();
}

void TGenSysForm::FitWidth()
{
    FitRowNumbers();
    // The sample is the largest number, padded to two places, and a space, K times; e.g. 49 and K
    // 6 give six "49 " blocks.
    SetColWidth(sgSystem, 1, K < WideCombinationLength ? NarrowCombinationWidth : K * NumberWidth,
                {QStringLiteral("%1 ").arg(int(Game->Info.MaxNumber), 2).repeated(K)});
    FitWindowToGrid(this, sgSystem, sgSystem->CalcGridWidth(true), true);
}

void TGenSysForm::FormActivate()
{
    UpdateMenu();
    FocusGrid();
}

void TGenSysForm::FocusGrid()
{
    if (!sgSystem)
        return;
    const QWidget *focus = QApplication::focusWidget();
    // After the first activation the grid takes focus only when focus is outside this window, so a
    // field the user was in keeps it.
    if (FActivated && focus && isAncestorOf(focus))
        return;
    FActivated = true;
    sgSystem->setFocus(Qt::ActiveWindowFocusReason);
}

void TGenSysForm::FormDeactivate()
{
    DisableCommands();
}

void TGenSysForm::ChildClosed(TGenForm *)
{
    // Only the active child takes the commands back when one of its children closes or changes.
    if (IsActiveChild())
        FormActivate();
}

void TGenSysForm::ChildChanged(TGenForm *)
{
    if (IsActiveChild())
        FormActivate();
}

void TGenSysForm::sgSystemGetCellFormat(int ACol, int ARow, TCellFormat &Format)
{
    // Skips the header, any state without listed rows and the blank row of an empty view.
    if (ARow == 0 || State != 0 || ARow > ViewCount())
        return;
    if (ACol == 0) {
        Format.Text = QString::number(ARow);
    } else {
        std::string text;
        // Row ARow shows view entry ARow - 1, with numbers right-aligned in two places.
        CombToStr(System->GetComb(ARow - 1, true), uint8_t(System->K), "%2d ", text);
        Format.Text = QString::fromStdString(text);
    }
    // In the full view after filtering, the combinations the filter passed are highlighted.
    if (System->FilterApplied && rbViewAll->isChecked() && (System->GetCombFlags(ARow - 1) & cfPassed))
        Format.Brush.Color = SysSelectedColor;
}

void TGenSysForm::btnFltDelClick()
{
    // With the filter gone, the full view is restored and the button disabled.
    System->FreeFilter();
    System->RefreshView(true);
    btnFltDel->setEnabled(false);
    RefreshAll();
}

void TGenSysForm::FormShow()
{
    // Each grid gets the system colour; grids the layout left out are skipped.
    CenterChildForm(this);
    for (TStringAlignGrid *grid : {sgSystem, sgStat, sgKey, sgFilters})
        if (grid)
            grid->setColor(SysGridColor);
    // The light selection keeps the text dark.
    for (TStringAlignGrid *grid : {sgStat, sgKey, sgFilters}) {
        if (!grid)
            continue;
        grid->setSelectedCellColor(SysSelectedColor);
        grid->setSelectedFontColor(clWindowText);
    }
}

void TGenSysForm::closeEvent(QCloseEvent *event)
{
    // Generation stops first, before the system it works on is released below.
    StopGeneration();
    // The key dialog's notices, still to come, find no dialog here.
    const QPointer<TfrmSelectKey> dialog = KeyDialog;
    KeyDialog = nullptr;
    if (dialog && !dialog->isHidden())
        dialog->Close();
    // From here the window counts as holding no system.
    State = 1;
    CloseChildWindows(cwNone);
    System.reset();
    // Subclass pointers into the system are cleared along with it.
    BindSystem(nullptr);
    // The commands are the active window's: a window closed behind it gives them back to it.
    if (IsActiveChild())
        DisableCommands();
    else
        ReturnCommandsToActive();
    event->accept();
}
