/*
 * Builds two pages for a per-draw pattern table: a details page with a read-only line holding the
 * selected draw's numbers above a grid, and a groups tab holding a grid and a bar chart that is
 * drawn once it can be seen. Both grids read their cells from FSource's Stat on table
 * FSource->Table. Sorts run through FSortRoad, and only when they complete are they recorded in
 * FSortMan, after which the page is laid out again. Until SetSource supplies a source and
 * HasResults reports results, both tables show only their captions.
 */
#include "statwindows/PatternTablePage.h"

#include "controls/StringAlignGrid.h"
#include "core/ProgramParams.h"
#include "core/UGlobalSort.h"
#include "shell/DeferredDraw.h"
#include "shell/FGlobalGrids.h"
#include "statwindows/ClassTablePage.h"
#include "statwindows/ClassTableSource.h"
#include "syswindows/BarCharts.h"
#include "syswindows/ResultCharts.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

// In the details, key 1 sorts by draw and key 2 by pattern; in the groups, key 1 sorts by pattern
// and key 2 by count.
constexpr int ByDraw = 1;
constexpr int ByValue = 2;
// The pattern column takes 16 pixels per position with 55 as its minimum: a longest pattern of 5
// gives 80, while one of 3 gives 48, which is raised to 55.
constexpr int PositionWidth = 16;
constexpr int NarrowestPattern = 55;
constexpr TColor BarColor = 0xC08080;

QString Text(const std::string &S)
{
    return QString::fromStdString(S);
}

} // namespace

TPatternTablePage::TPatternTablePage(QWidget *Owner, TSortMan &SortMan, int DetailsEntry, int GroupsEntry,
                                     std::function<bool()> HasResults, TTableSortRoad SortRoad)
    : QObject(Owner), FSortMan(SortMan), FDetailsEntry(DetailsEntry), FGroupsEntry(GroupsEntry),
      FHasResults(std::move(HasResults)), FSortRoad(std::move(SortRoad))
{
    DetailsPage = new QWidget(Owner);
    eSelComb = new QLineEdit(DetailsPage);
    eSelComb->setReadOnly(true);
    lblSelComb = new QLabel(QStringLiteral("Wybrana kombinacja:"), DetailsPage);
    lblSelComb->setBuddy(eSelComb);
    sgDetails = NewGrid(DetailsPage, 2, 2, 1, 1);
    auto *selected = new QHBoxLayout;
    selected->addWidget(lblSelComb);
    selected->addWidget(eSelComb, 1);
    auto *details = new QVBoxLayout(DetailsPage);
    details->addLayout(selected);
    details->addWidget(sgDetails, 1);

    auto *table = new QWidget;
    sgAggr = NewGrid(table, 2, 2, 0, 1);
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->addWidget(sgAggr);
    auto *chartPage = new QWidget;
    Chart = NewChartView(chartPage);
    Chart->chart()->legend()->hide();
    auto *chartLayout = new QVBoxLayout(chartPage);
    chartLayout->addWidget(Chart);
    // The chart is not drawn directly: Request hands the drawing to the deferred drawer.
    FChartDrawer = new TDeferredDraw(Chart, [this] { DrawChart(); });
    GroupsPage = new QTabWidget(Owner);
    GroupsPage->addTab(table, QStringLiteral("Tabela"));
    GroupsPage->addTab(chartPage, QStringLiteral("Wykres"));

    FDetails = BindResultGrid(
        sgDetails, FSortMan, FDetailsEntry, FHasResults,
        [this](int Col, int Row, TCellFormat &Format) { DetailsCell(Col, Row, Format); },
        [this](int SortKey, int Direction) { return SortDetails(SortKey, Direction); });
    sgDetails->OnSelectCell = [this](TStringGrid *, int, int Row, bool &) { ShowSelectedDraw(Row); };
    FGroups = BindResultGrid(
        sgAggr, FSortMan, FGroupsEntry, FHasResults,
        [this](int Col, int Row, TCellFormat &Format) { GroupsCell(Col, Row, Format); },
        [this](int SortKey, int Direction) { return SortGroups(SortKey, Direction); });
    // With no source yet, Shown is false, so this lays out tables with captions only and no rows.
    Clear();
}

TPatternTablePage::~TPatternTablePage() = default;

bool TPatternTablePage::Shown() const
{
    // The && keeps FHasResults from being asked while no source is set.
    return FSource && FHasResults();
}

void TPatternTablePage::Clear()
{
    Layout();
    FChartDrawer->Request();
    eSelComb->clear();
}

std::function<void()> TPatternTablePage::StoredSorts(int NativeDrawDir) const
{
    // The statistic is captured by reference and the sort manager by copy, taken on the GUI
    // thread. A source must be set before this is called, and its statistic must outlive the
    // returned function.
    return [&stat = FSource->Stat, table = FSource->Table, sorts = FSortMan, details = FDetailsEntry,
            groups = FGroupsEntry, NativeDrawDir] { ReapplyTableSorts(stat, table, sorts, details, groups, NativeDrawDir); };
}

void TPatternTablePage::ShowSorted()
{
    Layout();
    FChartDrawer->Request();
    // The selected row may now hold another draw, so its numbers are read again.
    ShowSelectedDraw(sgDetails->Row());
}

void TPatternTablePage::Layout()
{
    const bool shown = Shown();
    const int patternWidth = std::max(PositionWidth * (shown ? FSource->LongestPattern() : 0), NarrowestPattern);
    QStringList drawLabels;
    // Only the first draw's label is measured to fit the draw column.
    if (shown && FSource->Stat.DrawCount > 0) {
        std::string label;
        FSource->Stat.GetDrawLabel(FSource->Table, 0, 0, ProgramParams.StatShowDate, label);
        drawLabels << Text(label);
    }
    const std::vector<TResultColumn> details = {
        {FDrawCaption, 70, alCenter, ByDraw, FSortMan.GetSortDir(FDetailsEntry, ByDraw), true},
        {QStringLiteral("Układ"), patternWidth, alRight, ByValue, FSortMan.GetSortDir(FDetailsEntry, ByValue), true},
    };
    FDetails->SetColumns(details);
    FitColumns(sgDetails, details, [&](int Col) { return Col == 0 ? drawLabels : QStringList(); });
    FDetails->ShowRows(shown ? FSource->Stat.DrawCount : 0);

    // The patterns as wide as in the details.
    const std::vector<TResultColumn> groups = {
        {QStringLiteral("Układ"), patternWidth, alRight, ByDraw, FSortMan.GetSortDir(FGroupsEntry, ByDraw), true},
        {QStringLiteral("Liczba los."), 48, alRight, ByValue, FSortMan.GetSortDir(FGroupsEntry, ByValue), true},
    };
    FGroups->SetColumns(groups);
    FitColumns(sgAggr, groups, [](int) { return QStringList(); });
    // The groups' pattern column is widened to at least the width of the details' pattern column.
    sgAggr->setColWidths(0, std::max(sgAggr->ColWidths(0), sgDetails->ColWidths(1)));
    FGroups->ShowRows(shown ? FSource->GroupRows() : 0);
}

void TPatternTablePage::DrawChart()
{
    QChart *chart = Chart->chart();
    ClearChart(chart);
    // Without a shown source or any groups, the chart stays empty.
    if (!Shown() || FSource->Groups.empty())
        return;
    // Only the first group entry supplies the bars, one per pattern with its draw count.
    const TCGItem &groups = FSource->Groups.front();
    QList<double> counts;
    QStringList labels;
    std::string label;
    for (int i = 0; i < groups.Count; ++i) {
        counts << groups.Items[size_t(i)].Draws;
        FSource->Stat.GetGroupValueText(FSource->Table, 0, i, label);
        labels << Text(label).trimmed();
    }
    ChartBars(chart, {{QString(), counts, BarColor}}, labels, FSource->TurnedLabels() ? TurnedLabels : 0, false);
}

void TPatternTablePage::ShowSelectedDraw(int Row)
{
    eSelComb->clear();
    // Grid row 1 is draw 0, because row 0 holds the captions.
    if (!Shown() || Row < 1 || Row > FSource->Stat.DrawCount)
        return;
    std::string numbers;
    FSource->Stat.GetDrawText(FSource->Table, 0, Row - 1, numbers);
    eSelComb->setText(Text(numbers));
}

void TPatternTablePage::DetailsCell(int Col, int Row, TCellFormat &Format) const
{
    // Rows past DrawCount are left blank.
    if (Row >= FSource->Stat.DrawCount)
        return;
    std::string text;
    if (Col == 0)
        FSource->Stat.GetDrawLabel(FSource->Table, 0, Row, ProgramParams.StatShowDate, text);
    else
        FSource->Stat.GetDetailText(FSource->Table, 0, Row, text);
    Format.Text = Text(text);
}

void TPatternTablePage::GroupsCell(int Col, int Row, TCellFormat &Format) const
{
    std::string text;
    if (Col == 0)
        FSource->Stat.GetGroupValueText(FSource->Table, 0, Row, text);
    else
        FSource->Stat.GetGroupCountText(FSource->Table, 0, Row, text);
    Format.Text = Text(text);
}

bool TPatternTablePage::SortDetails(int SortKey, int Direction)
{
    // The sort work is built now from the current source. The completion records the sort, lays
    // the page out again so the column captions show the new direction, and refreshes the selected
    // draw.
    FSortRoad(*FDetails, DetailsSortWork(FSource->Stat, FSource->Table, SortKey, Direction),
              [this, SortKey, Direction] {
                  FSortMan.SetSort(FDetailsEntry, SortKey, Direction);
                  Layout();
                  ShowSelectedDraw(sgDetails->Row());
              });
    // Recorded once sorted.
    return false;
}

bool TPatternTablePage::SortGroups(int SortKey, int Direction)
{
    FSortRoad(*FGroups, GroupsSortWork(FSource->Stat, FSource->Table, SortKey, Direction),
              [this, SortKey, Direction] {
                  FSortMan.SetSort(FGroupsEntry, SortKey, Direction);
                  Layout();
                  // The bars follow the groups' order, so the chart is requested again.
                  FChartDrawer->Request();
              });
    // As with the details, the sort is recorded only once it completes.
    return false;
}
