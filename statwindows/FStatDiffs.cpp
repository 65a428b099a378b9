/*
 * Builds the window for the TStatDiffs statistic, which fills four tables: classes per difference,
 * differences per draw position, repeat patterns of differences, and numbers per position. Each
 * table becomes a tab holding its details and grouping pages, plus a summary page for the three
 * class tables. The local source classes expose the statistic's arrays to the shared class and
 * pattern pages. CreateStat makes a new statistic, builds new sources over it and binds them to
 * the pages. SetupControls sets each table's sort order, StartStat runs the table statistic,
 * ShowResults shows every page sorted and Report exports all eleven grids.
 */
#include "statwindows/FStatDiffs.h"

#include "controls/RichView.h"
#include "core/ProgramLocale.h"
#include "engine/UGameMan.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalGrids.h"
#include "shell/ProgressPanel.h"
#include "stats/UStatDiff.h"
#include "statwindows/ClassTablePage.h"
#include "statwindows/ClassTableSource.h"
#include "statwindows/PatternTablePage.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// SortMan entries: details and grouping of table T are 2T - 1 and 2T.
constexpr int DetailsEntry(int Table)
{
    // For example, table 3 (repeats) uses entries 5 and 6, and table 4's grouping, 8, is the
    // highest entry of all four tables.
    return 2 * Table - 1;
}
constexpr int GroupsEntry(int Table)
{
    return 2 * Table;
}
// Tables are numbered from 1, so the two functions above give table 1 entries 1 and 2 and no table
// uses entry 0.
constexpr int DiffsTable = 1;
constexpr int DiffPositionsTable = 2;
constexpr int RepeatsTable = 3;
constexpr int PositionsTable = 4;
// The statistic leaves its tables latest draw first.
constexpr int NewestFirst = 1;

// A class per difference occurring in some draw: "R01" in the headers, "01" elsewhere.
class TDiffClasses : public TClassTableSource {
public:
    // Binds table 1 to the statistic's difference counts, groups and summary. ClassCount and the
    // captions are read through the reference each time they are asked for, so they follow a run
    // that ends after the source was built.
    explicit TDiffClasses(TStatDiffs &AStat)
        : TClassTableSource(AStat, DiffsTable, AStat.DiffCounts, AStat.DiffCountGroups, AStat.DiffCountSummary),
          Diffs(AStat)
    {
    }
    int ClassCount() const override { return Diffs.ClassCount; }
    // The header label is the summary caption with 'R' in front, for example "01" becomes "R01".
    // ChartLabel comes from the base class.
    QString ClassLabel(int Class) const override { return QLatin1Char('R') + SummaryLabel(Class); }
    QString SummaryLabel(int Class) const override
    {
        return QString::fromStdString(Diffs.DiffCaptions[size_t(Class)]);
    }
    // Returns no running means, which matches DiffsLayout turning the mean series off.
    std::vector<double> RunningMeans(int) const override { return {}; }

private:
    const TStatDiffs &Diffs;
};

// A class per position of a draw: Prefix and the position from 1 in the headers, the position as "01"
// in the summary and as "1" in the chart lists.
class TPositionClasses : public TClassTableSource {
public:
    // Count and Means are held by reference, so ClassCount and RunningMeans read the statistic's
    // current values. The statistic must outlive the source, and CreateStat builds new sources for
    // each statistic.
    TPositionClasses(TStatDiffs &AStat, int ATable, const TDets &ADetails, const TGDets &AGroups,
                     const TTDets &ASummary, const int32_t &ACount, const std::vector<std::vector<float>> &AMeans,
                     QChar APrefix)
        : TClassTableSource(AStat, ATable, ADetails, AGroups, ASummary), Count(ACount), Means(AMeans), Prefix(APrefix)
    {
    }
    int ClassCount() const override { return Count; }
    // Class 0 is "1" in chart lists, and "R1" or "P1" in headers depending on the prefix
    // CreateStat passes.
    QString ClassLabel(int Class) const override { return Prefix + ChartLabel(Class); }
    QString SummaryLabel(int Class) const override { return QString::fromStdString(FormatFloat("00", Class + 1)); }
    QString ChartLabel(int Class) const override { return QString::number(Class + 1); }
    std::vector<double> RunningMeans(int Class) const override
    {
        // The statistic stores floats, and the copy widens them to the doubles the base interface
        // returns.
        const std::vector<float> &means = Means[size_t(Class)];
        return {means.begin(), means.end()};
    }

private:
    const int32_t &Count;
    const std::vector<std::vector<float>> &Means;
    const QChar Prefix;
};

class TRepeatPatterns : public TPatternTableSource {
public:
    explicit TRepeatPatterns(TStatDiffs &AStat)
        : TPatternTableSource(AStat, RepeatsTable, AStat.DiffRepeatGroups), Diffs(AStat)
    {
    }
    int LongestPattern() const override { return Diffs.MaxRepeats; }

private:
    const TStatDiffs &Diffs;
};

// Shared class-table layout: the table's pair of sort entries, fixed column widths, and a summary
// of minimum, maximum, mean, expected value and standard deviation.
TClassTableLayout TableLayout(int Table, const QString &SummaryCaption, const QString &ChartTitlePrefix)
{
    TClassTableLayout layout;
    layout.DetailsEntry = DetailsEntry(Table);
    layout.GroupsEntry = GroupsEntry(Table);
    layout.DrawWidth = 70;
    layout.ValueWidth = 45;
    layout.GroupValueWidth = 48;
    layout.GroupCountWidth = 48;
    layout.SummaryCaption = SummaryCaption;
    layout.SummaryFields = {TSummaryField::Min, TSummaryField::Max, TSummaryField::Mean, TSummaryField::Expected,
                            TSummaryField::StdDev};
    layout.ChartTitlePrefix = ChartTitlePrefix;
    return layout;
}

// The differences by size have no expected values nor running means; their summary counts them.
TClassTableLayout DiffsLayout()
{
    // Starts from the shared layout and then replaces the summary fields, dropping Expected and
    // adding Sum and Percent.
    TClassTableLayout layout = TableLayout(DiffsTable, QStringLiteral("Różnica"), QStringLiteral("Różnica "));
    layout.SummaryFields = {TSummaryField::Min,    TSummaryField::Max, TSummaryField::Mean,
                            TSummaryField::StdDev, TSummaryField::Sum, TSummaryField::Percent};
    layout.ExpectedSeries = false;
    layout.MeanSeries = false;
    return layout;
}

// A table's page: its details, grouping and (for a class table) summary.
QTabWidget *TablePages(QWidget *Owner, QWidget *Details, QWidget *Groups, QWidget *Summary)
{
    auto *pages = new QTabWidget(Owner);
    pages->addTab(Details, QStringLiteral("Szczegóły"));
    pages->addTab(Groups, QStringLiteral("Grupowanie"));
    // A null Summary leaves only two tabs, which is the case for the repeat patterns.
    if (Summary)
        pages->addTab(Summary, QStringLiteral("Podsumowanie"));
    return pages;
}

QTabWidget *TablePages(QWidget *Owner, const TClassTablePage &Page)
{
    return TablePages(Owner, Page.DetailsPage, Page.GroupsPage, Page.SummaryPage);
}

} // namespace

// The base form receives GroupsEntry(PositionsTable), which is 8, the last sort entry of the four
// tables.
TfrmStatDiffs::TfrmStatDiffs(QWidget *Owner)
    : TGenStatForm(DiffsStatIndex, QStringLiteral("> Różnice"), GroupsEntry(PositionsTable), Owner)
{
    platform::setHelpContext(this, 610);
    resize(ScaledSize(620, 440));
    // The pages must exist before PageControl1 is filled, because TablePages takes their widgets
    // as tabs.
    Diffs = NewClassPage(DiffsLayout());
    DiffPositions = NewClassPage(
        TableLayout(DiffPositionsTable, QStringLiteral("Różnica"), QStringLiteral("Różnica na pozycji ")));
    Repeats = NewPatternPage(DetailsEntry(RepeatsTable), GroupsEntry(RepeatsTable));
    Positions =
        NewClassPage(TableLayout(PositionsTable, QStringLiteral("Pozycja"), QStringLiteral("Pozycja ")));

    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(TablePages(this, *Diffs), QStringLiteral("Różnice"));
    PageControl1->addTab(TablePages(this, *DiffPositions), QStringLiteral("Różnice - pozycje"));
    PageControl1->addTab(TablePages(this, Repeats->DetailsPage, Repeats->GroupsPage, nullptr),
                         QStringLiteral("Układy różnic"));
    PageControl1->addTab(TablePages(this, *Positions), QStringLiteral("Pozycje"));

    // txtDateDesc and Panel1 are not created here. The layout places them above and below the
    // tabs, and the tabs get all the stretch.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtDateDesc);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Panel1);
}

TfrmStatDiffs::~TfrmStatDiffs()
{
    FreeStat();
}

void TfrmStatDiffs::SetupControls()
{
    // Covers tables 1 to 4, so all eight sort entries are set.
    for (int table = DiffsTable; table <= PositionsTable; ++table) {
        // Every table's details latest first, its grouping by value ascending.
        SortMan.SetSort(DetailsEntry(table), 1, 1);
        SortMan.SetSort(GroupsEntry(table), 1, -1);
    }
    // Over a system the rows are combinations, headed as in the other tables.
    Repeats->SetDrawCaption(FromDraws ? QStringLiteral("Data") : QStringLiteral("Los."));
    ClearResults();
}

std::unique_ptr<TStat> TfrmStatDiffs::CreateStat()
{
    // Passes a null system when FromDraws is set, and the selected system otherwise.
    auto stat = std::make_unique<TStatDiffs>(&Game->Info, FromDraws ? nullptr : System, StatProgressHandler(),
                                             StatFinishedHandler());
    // StatDiffs is a non-owning pointer kept for StartStat; ownership goes with the returned
    // pointer.
    StatDiffs = stat.get();
    TStatDiffs &s = *stat;
    // The order here fixes the indices used below: 0 for Diffs, 1 for DiffPositions and 2 for
    // Positions.
    FClassSources = {std::make_unique<TDiffClasses>(s),
                     std::make_unique<TPositionClasses>(s, DiffPositionsTable, s.DiffPositions, s.DiffPositionGroups,
                                                        s.DiffPositionSummary, s.PositionCount, s.DiffPositionMeans,
                                                        QLatin1Char('R')),
                     std::make_unique<TPositionClasses>(s, PositionsTable, s.NumberPositions, s.NumberPositionGroups,
                                                        s.NumberPositionSummary, s.NumberCount, s.NumberPositionMeans,
                                                        QLatin1Char('P'))};
    FRepeatSource = std::make_unique<TRepeatPatterns>(s);
    // The pages are rebound right after the sources are replaced, and they are cleared only after
    // all four are bound.
    Diffs->SetSource(FClassSources[0].get());
    DiffPositions->SetSource(FClassSources[1].get());
    Positions->SetSource(FClassSources[2].get());
    Repeats->SetSource(FRepeatSource.get());
    ClearResults();
    return stat;
}

void TfrmStatDiffs::ClearResults()
{
    for (TClassTablePage *page : {Diffs, DiffPositions, Positions})
        page->Clear();
    Repeats->Clear();
}

bool TfrmStatDiffs::StartStat()
{
    // NewestFirst tells the shared table run which row order the statistic produces.
    return StartTableStat(*StatDiffs, NewestFirst);
}

bool TfrmStatDiffs::ShowResults()
{
    // Returns true in every case, so each table is shown even when it has no rows.
    for (TClassTablePage *page : {Diffs, DiffPositions, Positions})
        page->ShowSorted();
    Repeats->ShowSorted();
    return true;
}

void TfrmStatDiffs::Report()
{
    // Details, grouping and summary for each of the three class tables, and no summary for the
    // patterns. The last argument depends on whether the run covered draws or a system.
    ReportTables({{QStringLiteral("Różnice - szczegóły"), "Różnice - szczegóły", Diffs->sgDetails},
                  {QStringLiteral("Różnice - grupowanie"), "Różnice - grupowanie", Diffs->sgAggr},
                  {QStringLiteral("Różnice - podsumowanie"), "Różnice - podsumowanie", Diffs->sgTotal},
                  {QStringLiteral("Różnice - pozycje - szczegóły"), "Różnice - pozycje - szczegóły",
                   DiffPositions->sgDetails},
                  {QStringLiteral("Różnice - pozycje - grupowanie"), "Różnice - pozycje - grupowanie",
                   DiffPositions->sgAggr},
                  {QStringLiteral("Różnice - pozycje - podsumowanie"), "Różnice-pozycje - podsumowanie",
                   DiffPositions->sgTotal},
                  {QStringLiteral("Układy różnic - szczegóły"), "Układy różnic - szczegóły", Repeats->sgDetails},
                  {QStringLiteral("Układy różnic - grupowanie"), "Układy różnic - grupowanie", Repeats->sgAggr},
                  {QStringLiteral("Pozycje - Szczegóły"), "Pozycje - szczegóły", Positions->sgDetails},
                  {QStringLiteral("Pozycje - grupowanie"), "Pozycje - grupowanie", Positions->sgAggr},
                  {QStringLiteral("Pozycje - podsumowanie"), "Pozycje - podsumowanie", Positions->sgTotal}},
                 ReportHeader("Różnice", " Zakres danych"), FromDraws ? 11 : 7);
}
