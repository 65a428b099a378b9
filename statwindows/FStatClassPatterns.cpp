/*
 * Shows a per-draw class table and a pattern table on five pages, laid out from a descriptor and
 * filled from two sources over one statistic. The subclass supplies the sources through
 * SetSources, which must precede StartStat, since the run and its finish handler come from the
 * class source's statistic. The descriptor's captions, report items and sheet names are indexed in
 * the same page order used for the tab pages and report grids here.
 */
#include "statwindows/FStatClassPatterns.h"

#include "controls/RichView.h"
#include "core/UGlobalSort.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/ProgressPanel.h"
#include "statwindows/ClassTableSource.h"
#include "statwindows/PatternTablePage.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// SortMan entries: the class details and grouping, the pattern details and grouping.
enum TEntry { seDetails = 1, seGroups, sePatterns, sePatternGroups };
// The statistic leaves its tables latest draw first.
constexpr int NewestFirst = 1;

} // namespace

TfrmStatClassPatterns::TfrmStatClassPatterns(const TClassPatternsDescriptor &Descriptor, QWidget *Owner)
    : TGenStatForm(Descriptor.StatIndex, Descriptor.CaptionText, 4, Owner), FDescriptor(Descriptor)
{
    resize(ScaledSize(620, 440));
    TClassTableLayout layout = FDescriptor.Classes;
    // The entries let SortMan keep the class page's sorts apart from the pattern page's.
    layout.DetailsEntry = seDetails;
    layout.GroupsEntry = seGroups;
    Classes = NewClassPage(layout);
    Patterns = NewPatternPage(sePatterns, sePatternGroups);

    PageControl2 = new QTabWidget(this);
    // The order must match PageCaptions, which is indexed by the same i.
    const std::array<QWidget *, 5> pages = {Classes->DetailsPage, Classes->GroupsPage, Classes->SummaryPage,
                                            Patterns->DetailsPage, Patterns->GroupsPage};
    for (size_t i = 0; i < pages.size(); ++i)
        PageControl2->addTab(pages[i], FDescriptor.PageCaptions[i]);
    ShowWholeTabs(PageControl2);

    auto *layoutBox = new QVBoxLayout(this);
    // Without a range caption, lblDateDesc stays null and the range line gets no label.
    if (!FDescriptor.RangeCaption.isEmpty())
        lblDateDesc = BuddyLabel(FDescriptor.RangeCaption, txtDateDesc, this);
    layoutBox->addLayout(NewRangeLine(lblDateDesc));
    layoutBox->addWidget(PageControl2, 1);
    layoutBox->addWidget(Panel1);
}

TfrmStatClassPatterns::~TfrmStatClassPatterns()
{
    FreeStat();
}

void TfrmStatClassPatterns::SetupControls()
{
    // Details start sorted by column 1 with direction 1 and groupings with direction -1.
    SortMan.SetSort(seDetails, 1, 1);
    SortMan.SetSort(seGroups, 1, -1);
    SortMan.SetSort(sePatterns, 1, 1);
    SortMan.SetSort(sePatternGroups, 1, -1);
    // Applied only over a system and when a caption is given. Otherwise the pages keep their own
    // caption.
    if (!FromDraws && !FDescriptor.SystemDrawCaption.isEmpty()) {
        Classes->SetDrawCaption(FDescriptor.SystemDrawCaption);
        Patterns->SetDrawCaption(FDescriptor.SystemDrawCaption);
    }
    ClearResults();
}

void TfrmStatClassPatterns::SetSources(std::unique_ptr<TClassTableSource> AClasses,
                                       std::unique_ptr<TPatternTableSource> APatterns)
{
    FClassSource = std::move(AClasses);
    FPatternSource = std::move(APatterns);
    Classes->SetSource(FClassSource.get());
    Patterns->SetSource(FPatternSource.get());
    // Only the class source's statistic reports the finish, and StartStat runs that same
    // statistic.
    FClassSource->Stat.OnFinished = StatFinishedHandler();
    ClearResults();
}

void TfrmStatClassPatterns::ClearResults()
{
    Classes->Clear();
    Patterns->Clear();
}

bool TfrmStatClassPatterns::StartStat()
{
    return StartTableStat(FClassSource->Stat, NewestFirst);
}

bool TfrmStatClassPatterns::ShowResults()
{
    // A subclass can report an empty result, so nothing is shown and false is returned.
    if (!HasClasses())
        return false;
    Classes->ShowSorted();
    Patterns->ShowSorted();
    return true;
}

void TfrmStatClassPatterns::Report()
{
    // Same order as ReportItems and SheetNames, which share the index.
    const std::array<const TStringAlignGrid *, 5> grids = {Classes->sgDetails, Classes->sgAggr, Classes->sgTotal,
                                                           Patterns->sgDetails, Patterns->sgAggr};
    std::vector<TReportItem> items;
    for (size_t i = 0; i < grids.size(); ++i)
        items.push_back({FDescriptor.ReportItems[i], FDescriptor.SheetNames[i], grids[i]});
    ReportTables(items, ReportHeader(FDescriptor.StatName, " Zakres danych"), FromDraws ? 11 : 7);
}
