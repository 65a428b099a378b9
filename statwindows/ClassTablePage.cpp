/*
 * Builds and refreshes a result view of per-class statistics: a details tab (a grid of values per
 * draw and a line chart), a groups tab (a grid of value and count pairs and a bar chart), and a
 * summary grid with one row per class. Every cell is pulled on demand from FSource through the
 * grid callbacks, and nothing shows until FHasResults reports results, since Classes() is 0 until
 * then. Clear and ShowSorted re-lay all three grids, refill the chart-class lists and ask the
 * deferred drawers for new charts; ShowSorted also brings back the cursor. A sort goes through
 * FSortRoad, whose completion stores the choice in FSortMan and re-lays that grid, because the
 * layouts read their directions and the paired details layout back from FSortMan.
 */
#include "statwindows/ClassTablePage.h"

#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/UGlobalSort.h"
#include "shell/DeferredDraw.h"
#include "shell/FGlobalGrids.h"
#include "shell/GuardedConnect.h"
#include "statwindows/ClassTableSource.h"
#include "syswindows/BarCharts.h"
#include "syswindows/ResultCharts.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <string>

namespace {

// Sort keys of the two kinds of column; the groups grid reuses them for its value and count
// columns.
constexpr int ByDraw = 1;
constexpr int ByValue = 2;
constexpr int TallHeader = 30;
// Colours of the detail chart's lines and of the group bars.
constexpr TColor StatColor = 0x804000;
constexpr TColor ExpectedColor = 0x1500D7;
constexpr TColor MeanColor = 0x3EC9EC;
constexpr TColor BarColor = 0xC08080;

QString Text(const std::string &S)
{
    return QString::fromStdString(S);
}

// Two decimals and a trailing space, matching the grid texts, which end in a space.
QString Real(double Value)
{
    return Text(FormatFloat("0.00", Value)) + QLatin1Char(' ');
}

// Header captions of the summary fields; a field outside the switch gets an empty caption.
QString FieldCaption(TSummaryField Field)
{
    switch (Field) {
    case TSummaryField::Min:
        return QStringLiteral("Min");
    case TSummaryField::Max:
        return QStringLiteral("Max");
    case TSummaryField::Mean:
        return QStringLiteral("Średnia");
    case TSummaryField::Expected:
        return QStringLiteral("Wart. oczek.");
    case TSummaryField::StdDev:
        return QStringLiteral("Odch. std.");
    case TSummaryField::Sum:
        return QStringLiteral("Ilość");
    case TSummaryField::Percent:
        return QStringLiteral("Procent");
    }
    return QString();
}

// Hundredths: the class's values are hundredths, shown as units with two decimals.
QString FieldText(TSummaryField Field, const TSummaryItem &Item, bool Hundredths)
{
    // With Hundredths, Min, Max, Mean, Expected and StdDev are divided by 100, so a Min of 1234
    // shows as "12.34 ". Sum is never scaled. Percent is a fraction multiplied by 100, so 0.1234
    // shows as "12.34% ".
    const double unit = Hundredths ? 100.0 : 1.0;
    // Without Hundredths, Min and Max are whole numbers and are shown with no decimals.
    const auto whole = [&](int32_t Value) {
        return Hundredths ? Real(Value / unit) : QString::number(Value) + QLatin1Char(' ');
    };
    switch (Field) {
    case TSummaryField::Min:
        return whole(Item.Min);
    case TSummaryField::Max:
        return whole(Item.Max);
    case TSummaryField::Mean:
        return Real(Item.Mean / unit);
    case TSummaryField::Expected:
        return Real(Item.Expected / unit);
    case TSummaryField::StdDev:
        return Real(Item.StdDev / unit);
    case TSummaryField::Sum:
        return QString::number(Item.Sum) + QLatin1Char(' ');
    case TSummaryField::Percent:
        return Text(FormatFloat("0.00", Item.Percent * 100)) + QStringLiteral("% ");
    }
    return QString();
}

// Adds a named line series in the given colour to the chart, which takes ownership of it.
QLineSeries *NewLine(QChart *Chart, const QString &Name, TColor Color)
{
    auto *series = new QLineSeries;
    series->setName(Name);
    series->setColor(toQColor(Color));
    Chart->addSeries(series);
    return series;
}

// A page of a table and a page of its chart.
QTabWidget *NewTablePages(QWidget *Owner, QWidget *Table, QWidget *Chart)
{
    auto *pages = new QTabWidget(Owner);
    pages->addTab(Table, QStringLiteral("Tabela"));
    pages->addTab(Chart, QStringLiteral("Wykres"));
    return pages;
}

// A list for choosing the charted class, limited in width and given the result grids' background.
QListWidget *NewChartList(QWidget *Parent)
{
    auto *list = new QListWidget(Parent);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, toQColor(ResultGridColor));
    list->setPalette(palette);
    list->setMaximumWidth(ScaledWidth(130));
    return list;
}

} // namespace

// Refreshes the sort marks first, then sizes each column from its design width and the sample
// texts that Values returns for it.
void FitColumns(TStringAlignGrid *Grid, const std::vector<TResultColumn> &Columns,
                const std::function<QStringList(int Col)> &Values)
{
    Grid->UpdateSortMarks();
    for (int col = 0; col < int(Columns.size()); ++col)
        SetColWidth(Grid, col, Columns[size_t(col)].DesignWidth, Values(col));
}

TClassTablePage::TClassTablePage(QWidget *Owner, TSortMan &SortMan, TClassTableLayout Layout,
                                 std::function<bool()> HasResults, TTableSortRoad SortRoad)
    : QObject(Owner), FSortMan(SortMan), FLayout(std::move(Layout)), FHasResults(std::move(HasResults)),
      FSortRoad(std::move(SortRoad))
{
    // All three pages must exist before Clear, which lays out their grids, clears eSelComb and
    // requests both charts.
    CreateDetailsPage(Owner);
    CreateGroupsPage(Owner);
    CreateSummaryPage(Owner);
    Clear();
}

TClassTablePage::~TClassTablePage() = default;

void TClassTablePage::CreateDetailsPage(QWidget *Owner)
{
    auto *table = new QWidget;
    eSelComb = new QLineEdit(table);
    eSelComb->setReadOnly(true);
    lblSelComb = new QLabel(QStringLiteral("Wybrana kombinacja:"), table);
    lblSelComb->setBuddy(eSelComb);
    sgDetails = NewGrid(table, 2, 2, 1, 1);
    // An optional taller header row for layouts whose captions need it.
    if (FLayout.TallDetailsHeader)
        sgDetails->setRowHeights(0, ScaledRowHeight(TallHeader));
    auto *selected = new QHBoxLayout;
    selected->addWidget(lblSelComb);
    selected->addWidget(eSelComb, 1);
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->addLayout(selected);
    tableLayout->addWidget(sgDetails, 1);

    auto *chartPage = new QWidget;
    lbDetChart = NewChartList(chartPage);
    DetChart = NewChartView(chartPage);
    QChart *chart = DetChart->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    StatSeries = NewLine(chart, QStringLiteral("Statystyka"), StatColor);
    // The expected and mean lines exist only when the layout asks for them; elsewhere their null
    // pointers are skipped.
    if (FLayout.ExpectedSeries)
        ExpectedSeries = NewLine(chart, QStringLiteral("Wartość oczekiwana"), ExpectedColor);
    if (FLayout.MeanSeries)
        MeanSeries = NewLine(chart, QStringLiteral("Wartość średnia"), MeanColor);
    DetailsChartControls = new QVBoxLayout;
    DetailsChartControls->addWidget(lbDetChart, 1);
    auto *chartLayout = new QHBoxLayout(chartPage);
    chartLayout->addLayout(DetailsChartControls);
    chartLayout->addWidget(DetChart, 1);
    DetailsPage = NewTablePages(Owner, table, chartPage);
    // Redraws are only requested; the drawer calls DrawDetailsChart later.
    FDetailsChartDrawer = new TDeferredDraw(DetChart, [this] { DrawDetailsChart(); });

    FDetails = BindResultGrid(
        sgDetails, FSortMan, FLayout.DetailsEntry, FHasResults,
        [this](int Col, int Row, TCellFormat &Format) { DetailsCell(Col, Row, Format); },
        [this](int SortKey, int Direction) { return SortDetails(SortKey, Direction); });
    // A cell click selects its column's class and shows that row's draw numbers. The shared draw
    // column has class -1, so the selection is left unchanged there.
    sgDetails->OnSelectCell = [this](TStringGrid *, int Col, int Row, bool &) {
        SelectClass(ColumnClass(Col));
        ShowSelectedDraw(Col, Row);
    };
    connectGuarded(lbDetChart, &QListWidget::currentRowChanged, this, [this](int Row) {
        // Row -1 arrives while the list is being cleared, and the same row would draw nothing new.
        // Without results the choice is only stored, for the next draw.
        if (Row < 0 || Row == ChartClass)
            return;
        ChartClass = Row;
        if (FHasResults())
            FDetailsChartDrawer->Request();
    });
}

void TClassTablePage::CreateGroupsPage(QWidget *Owner)
{
    auto *table = new QWidget;
    // Unlike the details grid, no column is fixed here.
    sgAggr = NewGrid(table, 2, 2, 0, 1);
    sgAggr->setRowHeights(0, ScaledRowHeight(TallHeader));
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->addWidget(sgAggr);

    auto *chartPage = new QWidget;
    GroupChart = NewChartView(chartPage);
    GroupChart->chart()->legend()->hide();
    lbGDetChart = NewChartList(chartPage);
    auto *chartLayout = new QHBoxLayout(chartPage);
    chartLayout->addWidget(GroupChart, 1);
    chartLayout->addWidget(lbGDetChart);
    GroupsPage = NewTablePages(Owner, table, chartPage);
    FGroupChartDrawer = new TDeferredDraw(GroupChart, [this] { DrawGroupChart(); });

    FGroups = BindResultGrid(
        sgAggr, FSortMan, FLayout.GroupsEntry, FHasResults,
        [this](int Col, int Row, TCellFormat &Format) { GroupsCell(Col, Row, Format); },
        [this](int SortKey, int Direction) { return SortGroups(SortKey, Direction); });
    // Same rules as the details list, for the group chart.
    connectGuarded(lbGDetChart, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (Row < 0 || Row == GroupChartClass)
            return;
        GroupChartClass = Row;
        if (FHasResults())
            FGroupChartDrawer->Request();
    });
}

void TClassTablePage::CreateSummaryPage(QWidget *Owner)
{
    SummaryPage = new QWidget(Owner);
    // One label column plus one column per summary field.
    sgTotal = NewGrid(SummaryPage, int(FLayout.SummaryFields.size()) + 1, 2, 1, 1);
    auto *layout = new QVBoxLayout(SummaryPage);
    layout->addWidget(sgTotal);
    // Sort entry 0 and no sort callback, so the summary cannot be sorted.
    FTotal = BindResultGrid(sgTotal, FSortMan, 0, FHasResults,
                            [this](int Col, int Row, TCellFormat &Format) { SummaryCell(Col, Row, Format); });
}

int TClassTablePage::Classes() const
{
    // No source, or no results yet, count as no classes. That empties every grid and chart.
    return FSource && FHasResults() ? FSource->ClassCount() : 0;
}

void TClassTablePage::Clear()
{
    LayoutDetails();
    LayoutGroups();
    LayoutSummary();
    FillChartLists();
    FDetailsChartDrawer->Request();
    FGroupChartDrawer->Request();
    eSelComb->clear();
}

std::function<void()> TClassTablePage::StoredSorts(int NativeDrawDir) const
{
    // The stat is held by reference, and the table, sort settings and entries are captured as they
    // are now. The function can therefore run apart from this page while the stat lives, and sort
    // choices made later do not reach it.
    return [&stat = FSource->Stat, table = FSource->Table, sorts = FSortMan, details = FLayout.DetailsEntry,
            groups = FLayout.GroupsEntry, NativeDrawDir] {
        ReapplyTableSorts(stat, table, sorts, details, groups, NativeDrawDir);
    };
}

void TClassTablePage::ShowSorted()
{
    // Same steps as Clear, then the cursor goes back to the selected class and that row's draw is
    // shown again.
    LayoutDetails();
    LayoutGroups();
    LayoutSummary();
    FillChartLists();
    FDetailsChartDrawer->Request();
    FGroupChartDrawer->Request();
    PlaceCursor();
    ShowSelectedDraw(sgDetails->Col(), sgDetails->Row());
}

void TClassTablePage::SetChartClasses(int Chart, int GroupChart)
{
    ChartClass = Chart;
    GroupChartClass = GroupChart;
    // Blocked signals keep the list handlers from firing, so setting the rows requests no chart.
    const QSignalBlocker quietDetails(lbDetChart), quietGroups(lbGDetChart);
    lbDetChart->setCurrentRow(Chart);
    lbGDetChart->setCurrentRow(GroupChart);
}

int TClassTablePage::ColumnClass(int Col) const
{
    return Col >= 0 && Col < int(FColumns.size()) ? FColumns[size_t(Col)].Class : -1;
}

bool TClassTablePage::IsDrawColumn(int Col) const
{
    return Col >= 0 && Col < int(FColumns.size()) && FColumns[size_t(Col)].Draw;
}

bool TClassTablePage::SortedByValue() const
{
    // True when the draw key's direction is 2 and the value key's is not. Each class column then
    // has its own row order, and LayoutDetails pairs every class with its own draw column.
    return FSortMan.GetSortDir(FLayout.DetailsEntry, ByDraw) == 2 &&
           FSortMan.GetSortDir(FLayout.DetailsEntry, ByValue) != 2;
}

void TClassTablePage::LayoutDetails()
{
    const int classes = Classes();
    const bool pairs = SortedByValue() && classes > 0;
    const int drawDir = FSortMan.GetSortDir(FLayout.DetailsEntry, ByDraw);
    const int valueDir = FSortMan.GetSortDir(FLayout.DetailsEntry, ByValue);
    QStringList drawLabels;
    // The first and last draw labels serve as width samples for the draw columns.
    if (classes > 0 && FSource->Stat.DrawCount > 0) {
        std::string label;
        for (const int row : {0, FSource->Stat.DrawCount - 1}) {
            FSource->Stat.GetDrawLabel(FSource->Table, 0, row, ProgramParams.StatShowDate, label);
            drawLabels << Text(label);
        }
    }
    FColumns.clear();
    std::vector<TResultColumn> columns;
    const auto addDraw = [&](int Class) {
        FColumns.push_back({Class, true});
        columns.push_back({FDrawCaption, FLayout.DrawWidth, alCenter, ByDraw, drawDir, true});
    };
    // Example with 3 classes: by draw the columns are Draw, c0, c1, c2, with the draw column
    // fixed. Sorted by value they are D0, c0, D1, c1, D2, c2, with none fixed.
    if (!pairs)
        addDraw(-1);
    for (int c = 0; c < classes; ++c) {
        if (pairs)
            addDraw(c);
        FColumns.push_back({c, false});
        columns.push_back({FSource->ClassLabel(c), FLayout.ValueWidth, alRight, ByValue, valueDir, true});
    }
    // Fixed columns are dropped before the column set changes and set again afterwards.
    sgDetails->setFixedCols(0);
    FDetails->SetColumns(columns);
    // With no classes only the draw column remains, and it is not fixed.
    sgDetails->setFixedCols(!pairs && columns.size() > 1 ? 1 : 0);
    FitColumns(sgDetails, columns, [&](int Col) { return FColumns[size_t(Col)].Draw ? drawLabels : QStringList(); });
    // FDetailRows also bounds the rows that DetailsCell fills.
    FDetailRows = classes > 0 ? FSource->Stat.DrawCount : 0;
    FDetails->ShowRows(FDetailRows);
}

void TClassTablePage::LayoutGroups()
{
    const int classes = Classes();
    // The value column takes the direction of key ByDraw, and the count column that of ByValue.
    const int valueDir = FSortMan.GetSortDir(FLayout.GroupsEntry, ByDraw);
    const int countDir = FSortMan.GetSortDir(FLayout.GroupsEntry, ByValue);
    std::vector<TResultColumn> columns;
    // At least one pair of columns, with empty class labels, so the grid keeps its headers when
    // there are no results.
    for (int c = 0; c < std::max(classes, 1); ++c) {
        const QString label = classes > 0 ? FSource->ClassLabel(c) : QString();
        columns.push_back({FLayout.GroupValuePrefix + label, FLayout.GroupValueWidth, alRight, ByDraw, valueDir, true});
        columns.push_back({QStringLiteral("Liczba los."), FLayout.GroupCountWidth, alRight, ByValue, countDir, true});
    }
    FGroups->SetColumns(columns);
    FitColumns(sgAggr, columns, [](int) { return QStringList(); });
    FGroups->ShowRows(classes > 0 ? FSource->GroupRows() : 0);
}

void TClassTablePage::LayoutSummary()
{
    const int classes = Classes();
    std::vector<TResultColumn> columns = {{FLayout.SummaryCaption, 60, alLeft, 0, 0, false}};
    for (const TSummaryField field : FLayout.SummaryFields)
        columns.push_back({FieldCaption(field), 60, alRight, 0, 0, false});
    FTotal->SetColumns(columns);
    FTotal->ShowRows(classes);
    QStringList labels;
    for (int c = 0; c < classes; ++c)
        labels << FSource->SummaryLabel(c);
    SetColWidth(sgTotal, 0, 60, labels);
    for (int col = 1; col < int(columns.size()); ++col) {
        // Each field column is sized from the formatted values of all classes.
        QStringList texts;
        for (int c = 0; c < classes; ++c)
            texts << FieldText(FLayout.SummaryFields[size_t(col - 1)], FSource->Summary[size_t(c)],
                               FSource->InHundredths(c));
        SetColWidth(sgTotal, col, 60, texts);
    }
}

void TClassTablePage::FillChartLists()
{
    // Classes known before any results (fixed ones) are listed at once.
    const int classes = FSource ? FSource->ClassCount() : 0;
    // With KeepChartChoices, a previous class stays chosen while it is still in range; otherwise 0
    // is chosen. For example, ChartClass 3 with 2 classes gives 0.
    const bool keep = FLayout.KeepChartChoices;
    const int chart = keep && ChartClass < classes ? ChartClass : 0;
    const int groupChart = keep && GroupChartClass < classes ? GroupChartClass : 0;
    {
        // The lists are cleared and refilled with signals blocked, so the handlers never see the
        // row -1 or row 0 passed through on the way.
        const QSignalBlocker quietDetails(lbDetChart), quietGroups(lbGDetChart);
        lbDetChart->clear();
        lbGDetChart->clear();
        for (int c = 0; c < classes; ++c) {
            lbDetChart->addItem(FSource->ChartLabel(c));
            lbGDetChart->addItem(FSource->ChartLabel(c));
        }
    }
    // With keep and no classes, the stored choices are left alone for when classes arrive.
    if (classes > 0 || !keep)
        SetChartClasses(chart, groupChart);
}

void TClassTablePage::DrawDetailsChart()
{
    QChart *chart = DetChart->chart();
    // Axes are removed and deleted on every draw because AddSampledAxes adds fresh ones below.
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    const int classes = Classes();
    const int c = ChartClass;
    // With no classes, or a chosen class beyond them, every line is emptied and the axes stay
    // removed.
    if (classes == 0 || c >= classes) {
        chart->setTitle(QString());
        for (QLineSeries *series : {StatSeries, ExpectedSeries, MeanSeries})
            if (series)
                series->clear();
        return;
    }
    const TStatTables &stat = FSource->Stat;
    const int rows = stat.DrawCount;
    QList<QPointF> values, means;
    values.reserve(rows);
    QStringList labels;
    labels.reserve(rows);
    std::string label;
    // low and high start at 0, so the value range always includes 0.
    double low = 0, high = 0;
    const double expectedValue = FSource->Summary[size_t(c)].Expected;
    for (int row = 0; row < rows; ++row) {
        const double value = FSource->Details[size_t(row)][size_t(c)].Value;
        values << QPointF(row, value);
        stat.GetDrawLabel(FSource->Table, c, row, ProgramParams.StatShowDate, label);
        labels << Text(label);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // The running means follow the draws' order: loaded oldest first.
    const bool byDraw = !SortedByValue();
    // Means are shown only in draw order. Sorted by value, the rows no longer follow time and the
    // mean line is hidden.
    if (MeanSeries && byDraw) {
        const std::vector<double> running = FSource->RunningMeans(c);
        // Draw direction 1 reverses the means: with 100 of them, row 0 takes running[99].
        const bool newestFirst = FSortMan.GetSortDir(FLayout.DetailsEntry, ByDraw) == 1;
        for (int row = 0; row < int(running.size()); ++row)
            means << QPointF(row, running[size_t(newestFirst ? int(running.size()) - 1 - row : row)]);
    }
    if (ExpectedSeries) {
        // A level line: its ends draw it.
        ExpectedSeries->replace({QPointF(0, expectedValue), QPointF(std::max(rows - 1, 0), expectedValue)});
        high = std::max(high, expectedValue);
    }
    if (MeanSeries)
        MeanSeries->setVisible(byDraw);
    chart->setTitle(FLayout.ChartTitlePrefix + FSource->ChartLabel(c));
    // Labels are turned when dates are shown for results that come from draws.
    AddSampledAxes(chart, labels, ProgramParams.StatShowDate && stat.FromDraws ? TurnedLabels : 0, high, low);
    // The unchecked cast relies on AddSampledAxes having just added a horizontal QValueAxis.
    auto *bottom = static_cast<QValueAxis *>(chart->axes(Qt::Horizontal).front());
    ShowReducedPoints(StatSeries, values, chart, bottom);
    if (MeanSeries)
        ShowReducedPoints(MeanSeries, means, chart, bottom);
}

void TClassTablePage::DrawGroupChart()
{
    QChart *chart = GroupChart->chart();
    ClearChart(chart);
    const int c = GroupChartClass;
    // This also holds with no results, since Classes() is then 0.
    if (c >= Classes()) {
        chart->setTitle(QString());
        return;
    }
    const TGItem &group = FSource->Groups[size_t(c)];
    QList<double> counts;
    QStringList labels;
    std::string label;
    for (int i = 0; i < group.Count; ++i) {
        counts << group.Items[size_t(i)].Draws;
        FSource->Stat.GetGroupValueText(FSource->Table, c, i, label);
        // The value texts end with a space, which is trimmed for the bar labels.
        labels << Text(label).trimmed();
    }
    chart->setTitle(FLayout.ChartTitlePrefix + FSource->ChartLabel(c));
    ChartBars(chart, {{QString(), counts, BarColor}}, labels, 0, false);
}

void TClassTablePage::SelectClass(int Class)
{
    // An out-of-range class, such as the -1 of the shared draw column, leaves the selection
    // unchanged.
    if (Class < 0 || Class >= Classes())
        return;
    SelClass = Class;
    // The label is kept so PlaceCursor can find the class again after a re-layout or a new
    // computation.
    FSelLabel = FSource->ClassLabel(Class);
}

void TClassTablePage::PlaceCursor()
{
    // The classes of a new computation may differ: the selected one is found by its label.
    for (int c = 0; c < Classes(); ++c)
        if (FSource->ClassLabel(c) == FSelLabel)
            SelClass = c;
    // The label loop has no break, so the last class with that label wins; with no match SelClass
    // keeps its old value. Columns are scanned from the right, so in the paired layout the value
    // column of the class is chosen over its draw column. If no column matches, the cursor stays
    // put.
    for (int col = int(FColumns.size()) - 1; col >= 0; --col)
        if (FColumns[size_t(col)].Class == SelClass) {
            sgDetails->setCol(col);
            return;
        }
}

void TClassTablePage::ShowSelectedDraw(int Col, int Row)
{
    eSelComb->clear();
    // Row counts the header row, so grid rows 1..DrawCount map to draws 0..DrawCount-1.
    if (!FSource || Classes() == 0 || Row < 1 || Row > FSource->Stat.DrawCount)
        return;
    std::string numbers;
    // The shared draw column has class -1, and class 0's draw is read for it, since all classes
    // share the draw order in that layout.
    FSource->Stat.GetDrawText(FSource->Table, std::max(ColumnClass(Col), 0), Row - 1, numbers);
    eSelComb->setText(Text(numbers));
    if (OnSelectDraw)
        OnSelectDraw(Col, Row);
}

void TClassTablePage::DetailsCell(int Col, int Row, TCellFormat &Format) const
{
    if (Col >= int(FColumns.size()) || Row >= FDetailRows)
        return;
    const TColumnTag &tag = FColumns[size_t(Col)];
    std::string text;
    if (tag.Draw)
        FSource->Stat.GetDrawLabel(FSource->Table, std::max(tag.Class, 0), Row, ProgramParams.StatShowDate, text);
    else
        FSource->Stat.GetDetailText(FSource->Table, tag.Class, Row, text);
    Format.Text = Text(text);
    // The shade alternates by class, so a class's draw and value columns share a shade. The shared
    // draw column stays unshaded.
    if (tag.Class >= 0)
        Format.Brush.Color = tag.Class % 2 == 0 ? ResultShadeLight : ResultShadeDark;
}

void TClassTablePage::GroupsCell(int Col, int Row, TCellFormat &Format) const
{
    // Two columns per class: for example, Col 5 is the count column of class 2.
    const int c = Col / 2;
    if (c >= FSource->ClassCount())
        return;
    std::string text;
    if (Col % 2 == 0)
        FSource->Stat.GetGroupValueText(FSource->Table, c, Row, text);
    else
        FSource->Stat.GetGroupCountText(FSource->Table, c, Row, text);
    Format.Text = Text(text);
    Format.Brush.Color = c % 2 == 0 ? ResultShadeLight : ResultShadeDark;
}

void TClassTablePage::SummaryCell(int Col, int Row, TCellFormat &Format) const
{
    // Both counts are checked, because Summary may hold fewer rows than there are classes.
    if (Row >= FSource->ClassCount() || Row >= int(FSource->Summary.size()))
        return;
    if (Col == 0)
        Format.Text = FSource->SummaryLabel(Row);
    else if (Col <= int(FLayout.SummaryFields.size()))
        Format.Text = FieldText(FLayout.SummaryFields[size_t(Col - 1)], FSource->Summary[size_t(Row)],
                                FSource->InHundredths(Row));
}

bool TClassTablePage::SortDetails(int SortKey, int Direction)
{
    // The class under the cursor is remembered before the columns move.
    SelectClass(ColumnClass(sgDetails->Col()));
    FSortRoad(*FDetails, DetailsSortWork(FSource->Stat, FSource->Table, SortKey, Direction),
              [this, SortKey, Direction] {
                  // The sort is stored first because LayoutDetails reads it back to choose the
                  // paired layout. PlaceCursor then needs the new columns.
                  FSortMan.SetSort(FLayout.DetailsEntry, SortKey, Direction);
                  LayoutDetails();
                  PlaceCursor();
                  ShowSelectedDraw(sgDetails->Col(), sgDetails->Row());
                  FDetailsChartDrawer->Request();
                  FDetails->RecordSort(SortKey, Direction);
              });
    // Recorded once sorted.
    return false;
}

bool TClassTablePage::SortGroups(int SortKey, int Direction)
{
    FSortRoad(*FGroups, GroupsSortWork(FSource->Stat, FSource->Table, SortKey, Direction),
              [this, SortKey, Direction] {
                  FSortMan.SetSort(FLayout.GroupsEntry, SortKey, Direction);
                  LayoutGroups();
                  FGroupChartDrawer->Request();
                  FGroups->RecordSort(SortKey, Direction);
              });
    // As for the details, the grid records the sort only in the completion, through RecordSort.
    return false;
}
