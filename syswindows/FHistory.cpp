/*
 * Browses and edits the history of systems sent. The parameters tab picks a game, an optional date
 * range and which hit levels get columns. Refresh (F5 or its button) checks the dates, has
 * FHistory select and sort the matching entries into View, redraws the grid and switches to the
 * history tab. The history tab shows View through a TResultGrid whose cell callback reads entries
 * on demand, together with totals and buttons to delete, open, change or delete every shown entry.
 * Those changes touch FHistory only and enable Zapisz zmiany, whose Save closes the dialog on
 * success; every close of a shown dialog stores the parameters.
 */
#include "syswindows/FHistory.h"

#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/UGlobalUtils.h"
#include "engine/UGame.h"
#include "engine/UGameMan.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalSystems.h"
#include "shell/FMain.h"
#include "shell/FigureField.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "shell/ResultGrid.h"
#include "syswindows/FHistEdit.h"
#include "syswindows/FSysWindows.h"
#include "syswindows/SysFormats.h"
#include "syswindows/UHistory.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Index of this tool in the parameters key shared by ReadParams and WriteParams.
constexpr int ToolsHistoryIndex = 4;
// Grid columns past these eleven are hit columns, as BuildColumns and GridCellFormat both assume.
constexpr int FixedColumnCount = 11;
constexpr int GameColumn = 2;
// Column code given to every hit column; the fixed columns get codes 1 to 11.
constexpr int HitsColumnCode = 12;
// Sort applied in FormShow before the first selection is shown.
constexpr int InitialSortColumn = 2;
constexpr int InitialSortDirection = 1;
// The last day a date edit takes.
constexpr TDateTime LastDay = 2958465;

struct TFixedColumn {
    const char *Caption;
    int Width;
    TMyAlign Alignment;
};

// The order here must match cases 0..10 of GridCellFormat.
const TFixedColumn FixedColumns[FixedColumnCount] = {
    {"Lp.", 25, alRight},
    {"Data wysłania", 68, alLeft},
    {"Gra", 34, alLeft},
    {"System", 104, alLeft},
    {"K", 26, alRight},
    {"N", 30, alRight},
    {"Liczba komb.", 60, alRight},
    {"Wiel.", 44, alRight},
    {"Koszt", 85, alRight},
    {"Wygrana", 85, alRight},
    {"Zysk", 80, alRight},
};

// Empty text for an id no game has, or for one above 0xFF, which the uint8_t cast would otherwise
// wrap onto another game.
QString GameShortName(uint32_t GameId)
{
    const int index = GameId <= 0xFF ? Games.GameIndexOfId(uint8_t(GameId)) : -1;
    return index >= 0 ? QString::fromStdString(Games.GetGame(index)->Info.ShortName) : QString();
}

// A stored day the date edits can show, else Fallback.
TDateTime UsableDay(TDateTime Stored, TDateTime Fallback)
{
    // A NaN, negative or too late value gives Fallback, so a damaged record still opens the date
    // edits on a day they can show.
    return std::isfinite(Stored) && Stored >= 0 && Stored <= LastDay ? Stored : Fallback;
}

// The rows of View that hold the widest texts of the grid: the first (the largest row number, and dates
// are of one width) and, for every figure, the rows of its largest and its smallest value (digits are of
// one width in the grids' fonts, so a figure's text is widest at one of its ends).
std::vector<int> WidestRows(const TGeneralList<THistoryItem> &View)
{
    // Money figures compare by their count() as integers.
    std::vector<std::function<int64_t(const THistoryItem &)>> figures = {
        [](const THistoryItem &Item) { return int64_t(Item.K); },
        [](const THistoryItem &Item) { return int64_t(Item.N); },
        [](const THistoryItem &Item) { return int64_t(Item.CombCount); },
        [](const THistoryItem &Item) { return int64_t(Item.Multiplier); },
        [](const THistoryItem &Item) { return Item.Cost.count(); },
        [](const THistoryItem &Item) { return Item.Win.count(); },
        [](const THistoryItem &Item) { return Item.Profit.count(); },
    };
    // One more figure per hit level, so the list holds seven plus HistoryHitLevels figures.
    for (size_t hit = 0; hit < HistoryHitLevels; ++hit)
        figures.push_back([hit](const THistoryItem &Item) { return int64_t(Item.Hits[hit]); });
    // Row 0 always takes part, and each scan starts from it, so View must not be empty.
    std::vector<int> rows{0};
    for (const auto &figure : figures) {
        int largest = 0, smallest = 0;
        for (int row = 1; row < View.Count(); ++row) {
            const int64_t value = figure(*View.GetItem(row));
            // Strict comparisons keep the earliest row on ties: for K values 6, 8, 8 the largest
            // is row 1 and the smallest is row 0.
            if (value > figure(*View.GetItem(largest)))
                largest = row;
            if (value < figure(*View.GetItem(smallest)))
                smallest = row;
        }
        rows.insert(rows.end(), {largest, smallest});
    }
    // Sorted and free of duplicates, at most 1 + 2 × (7 + HistoryHitLevels) rows remain, however
    // long View is.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

TfrmHistory::TfrmHistory(QWidget *parent) : TFirstShow<QDialog>(parent)
{
    platform::setHelpContext(this, 708);
    setWindowTitle(QStringLiteral("Historia"));
    CreateControls();
    // The predicate tells Results whether rows exist; it is false before FormShow loads the
    // history and when the selection is empty.
    Results = std::make_unique<TResultGrid>(Grid, SortMan, 1,
                                            [this] { return FHistory && FHistory->View.Count() > 0; });
    Results->SetCellProc([this](int Col, int Row, TCellFormat &Format) { GridCellFormat(Col, Row, Format); });
    // Sorting reorders View in place, and the cells follow because they are read by row index.
    Results->SetSortProc([this](int SortKey, int Direction) {
        FHistory->Sort(SortKey, Direction);
        return true;
    });
    ColourResultGrid(Grid);
}

TfrmHistory::~TfrmHistory() = default;

std::string TfrmHistory::ParamsKeyName()
{
    return ParamsKey("Tools\\", 0, ToolsHistoryIndex);
}

void TfrmHistory::CreateControls()
{
    PageControl = new QTabWidget(this);
    tsParams = new QWidget;
    tsHistory = new QWidget;
    PageControl->addTab(tsParams, QStringLiteral("Parametry"));
    PageControl->addTab(tsHistory, QStringLiteral("Historia"));

    cbGame = new QComboBox(tsParams);
    auto *gameLabel = new QLabel(QStringLiteral("&Rodzaj gry:"), tsParams);
    gameLabel->setBuddy(cbGame);
    auto *span = new QGroupBox(QStringLiteral("Zakres czasu"), tsParams);
    chkFrom = new QCheckBox(QStringLiteral("&Od:"), span);
    dtFrom = NewDateEdit(span);
    dtFrom->setAccessibleName(QStringLiteral("Od"));
    chkTo = new QCheckBox(QStringLiteral("&Do:"), span);
    dtTo = NewDateEdit(span);
    dtTo->setAccessibleName(QStringLiteral("Do"));
    // toggled fires only on a change, so ReadParams also sets the enabled state directly.
    connect(chkFrom, &QCheckBox::toggled, dtFrom, &QWidget::setEnabled);
    connect(chkTo, &QCheckBox::toggled, dtTo, &QWidget::setEnabled);
    auto *spanLayout = new QGridLayout(span);
    spanLayout->addWidget(chkFrom, 0, 0);
    spanLayout->addWidget(dtFrom, 0, 1);
    spanLayout->addWidget(chkTo, 1, 0);
    spanLayout->addWidget(dtTo, 1, 1);
    lbHits = new QListWidget(tsParams);
    // Items run from the top level down, so item i stands for Hits[i] and Params.HitLevels[i];
    // BuildColumns and GridCellFormat rely on that.
    for (int level = HistoryHitLevels; level >= 1; --level) {
        auto *item = new QListWidgetItem(QStringLiteral("'%1'").arg(level), lbHits);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto *hitsLabel = new QLabel(QStringLiteral("&Trafienia:"), tsParams);
    hitsLabel->setBuddy(lbHits);
    btnSelAll = new QPushButton(QStringLiteral("Zaznacz wszystkie"), tsParams);
    btnDeselAll = new QPushButton(QStringLiteral("Odznacz wszystkie"), tsParams);
    connectGuarded(btnSelAll, &QPushButton::clicked, this, [this] { CheckAll(lbHits, true); });
    connectGuarded(btnDeselAll, &QPushButton::clicked, this, [this] { CheckAll(lbHits, false); });
    Refresh = new QAction(this);
    Refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // Added to the dialog so that F5 works on either tab.
    addAction(Refresh);
    connectGuarded(Refresh, &QAction::triggered, this, &TfrmHistory::RefreshExecute);
    btnRefresh = new QPushButton(QStringLiteral("Odś&wież (F5)"), tsParams);
    // Return in the parameters shows the entries they choose.
    btnRefresh->setDefault(true);
    // The button fires the action, so F5 and the button share RefreshExecute.
    connect(btnRefresh, &QPushButton::clicked, Refresh, &QAction::trigger);

    auto *hitButtons = new QVBoxLayout;
    hitButtons->addWidget(btnSelAll);
    hitButtons->addWidget(btnDeselAll);
    hitButtons->addStretch(1);
    auto *hitsRow = new QHBoxLayout;
    hitsRow->addWidget(lbHits);
    hitsRow->addLayout(hitButtons);
    auto *paramsLayout = new QVBoxLayout(tsParams);
    paramsLayout->addWidget(gameLabel);
    paramsLayout->addWidget(cbGame);
    paramsLayout->addWidget(span);
    paramsLayout->addWidget(hitsLabel);
    paramsLayout->addLayout(hitsRow, 1);
    paramsLayout->addWidget(btnRefresh, 0, Qt::AlignRight);

    Grid = NewGrid(tsHistory, FixedColumnCount, 2, 0, 1);
    Grid->setOptions(Grid->Options() | goRowSelect);
    auto *costs = new QGroupBox(QStringLiteral("Koszty"), tsHistory);
    eCost = new TFigureField(costs, Qt::AlignRight);
    eWin = new TFigureField(costs, Qt::AlignRight);
    eProfit = new TFigureField(costs, Qt::AlignRight);
    auto *costsLayout = new QGridLayout(costs);
    costsLayout->addWidget(new QLabel(QStringLiteral("Koszt całkowity"), costs), 0, 0);
    costsLayout->addWidget(eCost, 1, 0);
    costsLayout->addWidget(new QLabel(QStringLiteral("Wygrana całkowita"), costs), 0, 1);
    costsLayout->addWidget(eWin, 1, 1);
    costsLayout->addWidget(new QLabel(QStringLiteral("Zysk całkowity"), costs), 0, 2);
    costsLayout->addWidget(eProfit, 1, 2);
    btnDelete = new QPushButton(QStringLiteral("&Usuń"), tsHistory);
    btnShow = new QPushButton(QStringLiteral("&Wczytaj..."), tsHistory);
    btnChange = new QPushButton(QStringLiteral("Z&mień..."), tsHistory);
    btnDelAll = new QPushButton(QStringLiteral("U&suń wszystko"), tsHistory);
    connectGuarded(btnDelete, &QPushButton::clicked, this, [this] {
        int first = 0;
        int last = 0;
        // Only selected rows inside View are deleted; a selection on the header alone does
        // nothing.
        if (SelectedRange(first, last))
            DeleteShown(first, last);
    });
    connectGuarded(btnShow, &QPushButton::clicked, this, &TfrmHistory::btnShowClick);
    connectGuarded(btnChange, &QPushButton::clicked, this, &TfrmHistory::btnChangeClick);
    // Deletes indices 0 to Count - 1 of View, the entries the current parameters show; with an
    // empty View, Last is -1 and DeleteShown returns.
    connectGuarded(btnDelAll, &QPushButton::clicked, this, [this] { DeleteShown(0, FHistory->View.Count() - 1); });
    auto *entryButtons = new QVBoxLayout;
    for (QPushButton *button : {btnDelete, btnShow, btnChange, btnDelAll})
        entryButtons->addWidget(button);
    entryButtons->addStretch(1);
    auto *below = new QHBoxLayout;
    below->addWidget(costs, 1);
    below->addLayout(entryButtons);
    auto *historyLayout = new QVBoxLayout(tsHistory);
    historyLayout->addWidget(Grid, 1);
    historyLayout->addLayout(below);

    btnWrite = new QPushButton(QStringLiteral("&Zapisz zmiany"), this);
    // Stays disabled until an entry is changed or deleted.
    btnWrite->setEnabled(false);
    connectGuarded(btnWrite, &QPushButton::clicked, this, &TfrmHistory::btnWriteClick);
    btnCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnWrite);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(ScaledSize(820, 460));
}

void TfrmHistory::FormShow()
{
    // Item 0 is "Wszystkie", so game i sits at combo index i + 1; SelectedGameId and ReadParams
    // rely on this, and the list must exist before ReadParams picks an item.
    cbGame->addItem(QStringLiteral("Wszystkie"));
    for (int i = 0; i < Games.Count(); ++i)
        cbGame->addItem(QString::fromStdString(Games.GetGame(i)->Info.Name));
    chkFrom->setChecked(false);
    chkTo->setChecked(false);
    ReadParams();
    // The history loads after the parameters, which SelectAndSort then reads back from the
    // controls.
    FHistory = std::make_unique<THistory>();
    FHistory->Load();
    // The sort must be set before SelectAndSort reads it from SortMan.
    SortMan.SetSort(1, InitialSortColumn, InitialSortDirection);
    SelectAndSort();
    ShowView();
}

void TfrmHistory::ReadParams()
{
    const TDateTime today = FromQDate(QDate::currentDate());
    const TStoredRecord stored = ReadParamsRecord(ParamsKeyName(), THistoryParams::RecordSize);
    // A missing or invalid record gives the defaults built around today.
    Params = stored.Valid() ? THistoryParams::Decode(stored.Bytes) : THistoryParams::Defaults(today);
    // A stored -1, an unknown id or one above 0xFF gives index -1, and so combo item 0, all games.
    const int index =
        Params.GameId >= 0 && Params.GameId <= 0xFF ? Games.GameIndexOfId(uint8_t(Params.GameId)) : -1;
    cbGame->setCurrentIndex(index + 1);
    dtFrom->setDate(ToQDate(UsableDay(Params.From, today)));
    dtTo->setDate(ToQDate(UsableDay(Params.To, today)));
    chkFrom->setChecked(Params.FromOn != 0);
    chkTo->setChecked(Params.ToOn != 0);
    // Needed because setChecked emits no toggled when the state does not change.
    dtFrom->setEnabled(chkFrom->isChecked());
    dtTo->setEnabled(chkTo->isChecked());
    for (int i = 0; i < HistoryHitLevels; ++i)
        lbHits->item(i)->setCheckState(Params.HitLevels[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

void TfrmHistory::WriteParams()
{
    Params.Valid = 1;
    Params.GameId = SelectedGameId();
    Params.FromOn = chkFrom->isChecked() ? 1 : 0;
    // Dates are stored even with their checkbox off, so they come back the next time.
    Params.From = FromQDate(dtFrom->date());
    Params.ToOn = chkTo->isChecked() ? 1 : 0;
    Params.To = FromQDate(dtTo->date());
    for (int i = 0; i < HistoryHitLevels; ++i)
        Params.HitLevels[size_t(i)] = lbHits->item(i)->checkState() == Qt::Checked ? 1 : 0;
    WriteParamsRecord(ParamsKeyName(), Params.Encode());
}

void TfrmHistory::done(int Result)
{
    // Parameters are written on every close (write, Cancel or closing the window), but only after
    // FormShow has filled the controls.
    if (Shown())
        WriteParams();
    QDialog::done(Result);
}

int32_t TfrmHistory::SelectedGameId() const
{
    // Combo item 0 gives -1, meaning every game; item i + 1 gives the id of game i.
    const int index = cbGame->currentIndex() - 1;
    return index >= 0 && index < Games.Count() ? int32_t(Games.GetGame(index)->Info.Id) : -1;
}

void TfrmHistory::SelectAndSort()
{
    FHistory->Select(SelectedGameId(), chkFrom->isChecked(), FromQDate(dtFrom->date()), chkTo->isChecked(),
                     FromQDate(dtTo->date()));
    // The current column and direction from SortMan are reapplied after each selection.
    FHistory->Sort(SortMan.GetSortColumn(1), SortMan.GetSortDir(1, SortMan.GetSortColumn(1)));
}

void TfrmHistory::RefreshExecute()
{
    // Does nothing before FormShow has loaded the history, or while a date field is invalid.
    if (!FHistory || !CheckDateFields(tsParams))
        return;
    SelectAndSort();
    ShowView();
    PageControl->setCurrentWidget(tsHistory);
}

void TfrmHistory::ShowView()
{
    // Columns come first, since ShowRows and WidenColumns work on the hit columns that
    // BuildColumns picks.
    BuildColumns();
    Results->ShowRows(FHistory->View.Count());
    WidenColumns();
    ShowTotals();
    UpdateButtons();
}

void TfrmHistory::BuildColumns()
{
    std::vector<TResultColumn> columns;
    for (int col = 0; col < FixedColumnCount; ++col) {
        const TFixedColumn &fixed = FixedColumns[col];
        columns.push_back(
            {QString::fromUtf8(fixed.Caption), fixed.Width, fixed.Alignment, col + 1, 0, false});
    }
    // HitElements maps each hit column to its Hits index: with ten levels and items 0 and 2
    // checked it is {0, 2}, the captions read 10 and 8, and the grid columns are 11 and 12.
    HitElements.clear();
    for (int i = 0; i < HistoryHitLevels; ++i) {
        if (lbHits->item(i)->checkState() != Qt::Checked)
            continue;
        HitElements.push_back(i);
        // Widths grow by one per level, starting from 38 for the top level.
        columns.push_back({QString::number(HistoryHitLevels - i), 38 + i, alRight, HitsColumnCode, 0, false});
    }
    Results->SetColumns(columns);
    // Every game's name shows in full.
    QStringList games;
    for (int game = 0; game < Games.Count(); ++game)
        games.push_back(QString::fromStdString(Games.GetGame(game)->Info.ShortName));
    // The game column is widened to fit every game's short name, not only the games shown.
    SetColWidth(Grid, GameColumn, FixedColumns[GameColumn].Width, games);
    const int column = SortMan.GetSortColumn(1);
    Results->MarkSort(column, SortMan.GetSortDir(1, column));
}

void TfrmHistory::WidenColumns()
{
    // WidestRows reads row 0, so an empty View skips it.
    if (FHistory->View.Count() > 0)
        Results->WidenToRows(WidestRows(FHistory->View));
}

void TfrmHistory::GridCellFormat(int Col, int Row, TCellFormat &Format) const
{
    // Row here indexes View; rows past its end are left as they are.
    if (Row >= FHistory->View.Count())
        return;
    const THistoryItem &item = *FHistory->View.GetItem(Row);
    switch (Col) {
    case 0:
        // Numbers count down: with five entries, row 0 shows 5 and row 4 shows 1.
        Format.Text = QString::number(FHistory->View.Count() - Row);
        break;
    case 1:
        Format.Text = QString::fromStdString(DateToStr(item.Date));
        break;
    case 2:
        Format.Text = GameShortName(item.GameId);
        break;
    case 3:
        Format.Text = SystemKindName(item.SysKind);
        break;
    case 4:
        Format.Text = QString::number(item.K);
        break;
    case 5:
        Format.Text = QString::number(item.N);
        break;
    case 6:
        Format.Text = CountText(item.CombCount);
        break;
    case 7:
        Format.Text = CountText(item.Multiplier);
        break;
    case 8:
        Format.Text = MoneyText(item.Cost);
        break;
    case 9:
        Format.Text = MoneyText(item.Win);
        break;
    case 10:
        Format.Text = MoneyText(item.Profit);
        break;
    default:
        // Columns past the fixed ones map through HitElements; a column without a mapping stays
        // blank.
        if (const size_t hit = size_t(Col - FixedColumnCount); hit < HitElements.size())
            Format.Text = CountText(item.Hits[size_t(HitElements[hit])]);
        break;
    }
}

void TfrmHistory::ShowTotals()
{
    eCost->setText(CostText(FHistory->TotalCost));
    eWin->setText(CostText(FHistory->TotalWin));
    eProfit->setText(CostText(FHistory->TotalProfit));
}

void TfrmHistory::UpdateButtons()
{
    const bool shown = FHistory->View.Count() > 0;
    for (QPushButton *button : {btnChange, btnDelete, btnDelAll, btnShow})
        button->setEnabled(shown);
}

bool TfrmHistory::SelectedRange(int &First, int &Last) const
{
    const TGridRect selection = Grid->Selection();
    // Grid row 0 is the header, so grid row = View index + 1: a selection of rows 0..7 with five
    // entries gives First 0 and Last 4.
    First = std::max(selection.Top, 1) - 1;
    Last = std::min(selection.Bottom, FHistory->View.Count()) - 1;
    // False when the selection lies entirely outside View.
    return First <= Last;
}

void TfrmHistory::btnChangeClick()
{
    const int row = Grid->Row();
    // Grid rows start at 1; the header row or an empty grid gives nothing to change.
    if (row < 1 || row > FHistory->View.Count())
        return;
    THistoryItem &entry = *FHistory->View.GetItem(row - 1);
    TfrmHistEdit dialog(this);
    dialog.SetItem(entry);
    // An accepted dialog with no changes leaves the history and the write button as they were.
    if (platform::execModal(dialog) != 1 || !dialog.Modified)
        return;
    // The entry is replaced in View; totals, widths and cells are redrawn without selecting again.
    entry = dialog.Item();
    FHistory->UpdateTotals();
    WidenColumns();
    ShowTotals();
    btnWrite->setEnabled(true);
    Grid->InvalidateGrid();
}

void TfrmHistory::btnShowClick()
{
    int first = 0;
    int last = 0;
    if (!SelectedRange(first, last))
        return;
    for (int i = first; i <= last; ++i) {
        const THistoryItem &entry = *FHistory->View.GetItem(i);
        // The saved system file sits in HistoryDir under the entry's file name.
        const std::string path = HistoryDir + entry.FileName;
        // The error_code form of is_regular_file reports errors instead of throwing.
        std::error_code error;
        const int index = entry.GameId <= 0xFF ? Games.GameIndexOfId(uint8_t(entry.GameId)) : -1;
        // Entries of unknown games, or without a file, are skipped silently.
        if (index < 0 || !std::filesystem::is_regular_file(path, error))
            continue;
        OpenSystemFile(Games.GetGame(index), entry.SysKind, path);
    }
}

void TfrmHistory::DeleteShown(int First, int Last)
{
    if (First > Last)
        return;
    // Rows and totals are redone; columns stay, since the hit levels did not change.
    FHistory->DeleteRange(First, Last);
    FHistory->UpdateTotals();
    Results->ShowRows(FHistory->View.Count());
    ShowTotals();
    UpdateButtons();
    btnWrite->setEnabled(true);
}

void TfrmHistory::btnWriteClick()
{
    // A failed save reports the file and keeps the dialog open with its changes.
    if (!FHistory->Save()) {
        ShowWriteFailure(FHistory->FileName);
        return;
    }
    done(1);
}

void OpenHistoryDialog()
{
    // Runs modally under the main window; the result is not used.
    TfrmHistory dialog(frmMain);
    platform::execModal(dialog);
}
