// The guarantee window's results: the details grid drawn from the row map, its sorting and popup, the
// summary grid, and the window's shape once they show.
#include "syswindows/FGuarSysShort.h"

#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "engine/UGuaranty.h"
#include "engine/USysGeneral.h"
#include "platform/gui/WindowFit.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalWindows.h"
#include "shell/GuardedConnect.h"
#include "shell/ResultGrid.h"
#include "syswindows/SysFormats.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

// Starting widths of the name, tier, probability and win columns.
constexpr int NameWidth = 115;
constexpr int TierWidth = 45;
constexpr int ProbabilityWidth = 75;
constexpr int WinWidth = 115;

// The summary's rows of one guarantee, from its name.
constexpr int SummaryRows = 7;
// Written to each guarantee's third to sixth summary rows, in this order.
const QStringList SummaryCaptions = {QStringLiteral(" Min"), QStringLiteral(" Max"), QStringLiteral(" Średnia"),
                                     QStringLiteral(" Odch. std.")};

QString Real(double Value, const char *Format)
{
    return QString::fromStdString(FormatFloat(Format, Value));
}

// A count held at the largest 32-bit value stands for more than it says.
QString HitsText(int32_t Count)
{
    return Count == std::numeric_limits<int32_t>::max() ? BeyondRangeText() : QString::number(Count);
}

// The mean or spread of a tier, nothing (NaN) where a count stands for more than it says.
QString HitsStatText(float Value)
{
    return std::isnan(Value) ? BeyondRangeText() : Real(Value, "0.00");
}

} // namespace

// Grid columns are set before the row map is built, and the map before the details rows are shown.
// A system that is full and in order hides the summary tab, and its summary is not filled. The new
// height is SavedHeight plus what the outer frame adds to the client height; the width stays the
// frame's.
void TfrmGuarSysShort::ShowResults()
{
    SetupGrids();
    Panel1->hide();
    Panel4->show();
    const bool full = Set->System.IsFullInOrder();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), !full);
    const QWidget *window = WindowFrame();
    platform::resizeInArea(*this, QSize(window->width(), SavedHeight + window->height() - height()));
    BuildRowMap();
    State = 0;
    Details->ShowRows(int(RowMap.size()));
    // Columns widen only to the rows WidestDetailRows picks, not to every row.
    Details->WidenToRows(WidestDetailRows());
    if (!full)
        FillSummary();
    lblPrec->setText(QStringLiteral("Dokładność gwarancji: ") + Real(Precision, "0.00000"));
    // Fitting the width needs the window on screen, so a hidden window skips it.
    if (isVisible())
        FitWidth();
    UpdateMenu();
    if (ParentWindow)
        ParentWindow->SetChildState(this, State);
    // At its new size the window takes again the place it opened in beside its system window.
    PlaceChildForm(this, ParentWindow);
}

// Details columns are the name, one per tier with sort keys 1 to Tiers, then probability and win
// with keys Tiers+1 and Tiers+2. For example, 3 tiers give keys 1–3, 4 and 5. The summary grid
// gets the same columns with every key set to 0.
void TfrmGuarSysShort::SetupGrids()
{
    Tiers = Set->HitInfo.RowCount;
    std::vector<TResultColumn> columns = {{QStringLiteral("Trafienie"), NameWidth}};
    for (int tier = 0; tier < Tiers; ++tier)
        columns.push_back({QString::fromStdString(Set->HitInfo.RowLabels[size_t(tier)]), TierWidth, alRight, tier + 1});
    columns.push_back({QStringLiteral("Prawd."), ProbabilityWidth, alRight, Tiers + 1});
    columns.push_back({QStringLiteral("Wygrana"), WinWidth, alRight, Tiers + 2});
    Details->SetColumns(columns);
    for (TResultColumn &column : columns)
        column.SortKey = 0;
    Total->SetColumns(columns);
    QStringList names;
    for (int g = 0; g < Count; ++g)
        names << QString::fromStdString(Set->GetItem(g).Caption);
    SetColWidth(sgDetails, 0, NameWidth, names);
    // The summary's name column also fits its row captions.
    SetColWidth(sgTotal, 0, NameWidth, names + SummaryCaptions);
}

// For each guarantee the map holds its shown rows and then one separator, with none after the
// last. The first row, rkFirst, also carries the caption; each entry keeps the outcome index i.
// Each menu action scrolls the details to its guarantee's first row.
void TfrmGuarSysShort::BuildRowMap()
{
    RowMap.clear();
    pGuars->clear();
    for (int g = 0; g < Count; ++g) {
        const TGuaranty &item = Set->GetItem(g);
        // Fixed rows are added so the menu scrolls to a grid row. For example, with 1 fixed row
        // and 3 map entries before it, the guarantee starts at row 4.
        const int firstRow = int(RowMap.size()) + sgDetails->FixedRows();
        const int shown = item.DetailRowCount(ProgramParams.GProb);
        for (int i = 0; i < shown; ++i)
            RowMap.push_back({uint16_t(g), i == 0 ? rkFirst : rkOutcome, uint32_t(i)});
        if (g + 1 < Count)
            RowMap.push_back({uint16_t(g), rkSeparator, 0});
        connectGuarded(pGuars->addAction(QString::fromStdString(item.Caption)), &QAction::triggered, this,
                [this, firstRow] { sgDetails->setTopRow(firstRow); });
    }
}

// Null for a row outside the map, for a separator, or for an outcome index past the guarantee's
// vectors.
const TGuarVector *TfrmGuarSysShort::DetailOutcome(int Row) const
{
    if (Row < 0 || Row >= int(RowMap.size()) || RowMap[size_t(Row)].Kind == rkSeparator)
        return nullptr;
    const TRowMapEntry &entry = RowMap[size_t(Row)];
    const TGuaranty &item = Set->GetItem(entry.Guaranty);
    // A sample may have drawn no set at all.
    return entry.Outcome < item.Vectors.size() ? &item.Vectors[entry.Outcome] : nullptr;
}

std::vector<int> TfrmGuarSysShort::WidestDetailRows() const
{
    // Per tier, then the probability, the largest win and a win past the range of money.
    std::vector<int> widest(size_t(Tiers) + 3, -1);
    // A slot takes the row when it is still empty or the row is strictly wider, so on ties the
    // earliest row stays.
    const auto take = [&widest](size_t Slot, int Row, const auto &Wider) {
        if (widest[Slot] < 0 || Wider(widest[Slot]))
            widest[Slot] = Row;
    };
    for (int row = 0; row < int(RowMap.size()); ++row) {
        const TGuarVector *outcome = DetailOutcome(row);
        if (!outcome)
            continue;
        for (size_t tier = 0; tier < std::min(size_t(Tiers), outcome->Hits.size()); ++tier)
            take(tier, row, [&](int Best) { return outcome->Hits[tier] > DetailOutcome(Best)->Hits[tier]; });
        take(size_t(Tiers), row, [&](int Best) { return outcome->Probability < DetailOutcome(Best)->Probability; });
        // Rows whose Win tests false share one slot, which keeps the first such row.
        if (outcome->Win)
            take(size_t(Tiers) + 1, row, [&](int Best) { return outcome->Win > DetailOutcome(Best)->Win; });
        else
            take(size_t(Tiers) + 2, row, [](int) { return false; });
    }
    // Slots that no row filled are dropped.
    widest.erase(std::remove(widest.begin(), widest.end(), -1), widest.end());
    return widest;
}

// Column 0 shows the caption only on a guarantee's first row. Tier cells stay blank for zero hits
// and for tiers past that guarantee's own RowCount.
void TfrmGuarSysShort::sgDetailsGetCellFormat(int Col, int Row, TCellFormat &Format) const
{
    if (Row >= int(RowMap.size()) || RowMap[size_t(Row)].Kind == rkSeparator)
        return;
    const TRowMapEntry &entry = RowMap[size_t(Row)];
    const TGuaranty &item = Set->GetItem(entry.Guaranty);
    if (Col == 0) {
        if (entry.Kind == rkFirst)
            Format.Text = QString::fromStdString(item.Caption);
        return;
    }
    const TGuarVector *outcome = DetailOutcome(Row);
    if (!outcome)
        return;
    if (Col <= Tiers) {
        const int tier = Col - 1;
        if (tier < item.RowCount() && outcome->Hits[size_t(tier)] != 0)
            Format.Text = HitsText(outcome->Hits[size_t(tier)]);
    } else if (Col == Tiers + 1) {
        Format.Text = ReductionText(outcome->Probability);
    } else if (Col == Tiers + 2) {
        Format.Text = CostText(outcome->Win);
    }
}

// Any key up to Tiers sorts by mode 0, Tiers+1 by mode 1 and anything above by mode 2. The set
// reorders its own rows.
bool TfrmGuarSysShort::sgDetailsSortColumn(int SortKey, int Direction)
{
    const uint8_t mode = SortKey <= Tiers ? 0 : SortKey == Tiers + 1 ? 1 : 2;
    Set->SortRows(mode, Direction);
    return true;
}

void TfrmGuarSysShort::FillSummary()
{
    // Seven rows per guarantee below the header, and seven even when there is none.
    sgTotal->setRowCount(1 + SummaryRows * std::max(Count, 1));
    const int probability = Tiers + 1, win = Tiers + 2;
    for (int g = 0; g < Count; ++g) {
        const TGuaranty &item = Set->GetItem(g);
        const int row = 1 + SummaryRows * g;
        sgTotal->setCells(0, row, QString::fromStdString(item.Caption));
        for (int i = 0; i < SummaryCaptions.size(); ++i)
            sgTotal->setCells(0, row + 2 + i, SummaryCaptions[i]);
        // A sample of no drawn set has no outcome to describe.
        if (item.Vectors.empty())
            continue;
        // Tiers get min, max, mean and spread; probability only min and max; win all four.
        for (int tier = 0; tier < std::min(Tiers, item.RowCount()); ++tier) {
            const size_t t = size_t(tier);
            sgTotal->setCells(tier + 1, row + 2, HitsText(item.MinVector.Hits[t]));
            sgTotal->setCells(tier + 1, row + 3, HitsText(item.MaxVector.Hits[t]));
            sgTotal->setCells(tier + 1, row + 4, HitsStatText(item.MeanHits[t]));
            sgTotal->setCells(tier + 1, row + 5, HitsStatText(item.StdHits[t]));
        }
        sgTotal->setCells(probability, row + 2, Real(item.MinVector.Probability, "0.00000"));
        sgTotal->setCells(probability, row + 3, Real(item.MaxVector.Probability, "0.00000"));
        sgTotal->setCells(win, row + 2, CostText(item.MinVector.Win));
        sgTotal->setCells(win, row + 3, CostText(item.MaxVector.Win));
        sgTotal->setCells(win, row + 4, CostText(item.MeanWin));
        sgTotal->setCells(win, row + 5, CostText(item.StdWin));
    }
    // The summary columns widen to fit every one of its rows.
    std::vector<int> rows(size_t(sgTotal->RowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    WidenColsToRows(sgTotal, rows);
    sgTotal->InvalidateGrid();
}

void TfrmGuarSysShort::FitWidth()
{
    // Fits the window to the details grid's full calculated width.
    FitWindowToGrid(this, sgDetails, sgDetails->CalcGridWidth(true), true);
}
