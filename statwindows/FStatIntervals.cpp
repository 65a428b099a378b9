/*
 * Counts, for every draw of the window's range or every row of a system, how many of its numbers
 * fall into each of the consecutive ranges that the pressed boundary buttons define. Recount turns
 * the pressed buttons into Intervals and the range line, and CanStart needs at least two pressed
 * buttons, which is one range. CreateStat builds the TStatIntervals and a TRanges adapter that the
 * shared class-table page reads. StartStat hands Intervals to the statistic just before it runs.
 * The params record keeps the first number, the range width and every button's state between
 * sessions.
 */
#include "statwindows/FStatIntervals.h"

#include "controls/FloatSpin.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/UGlobalSort.h"
#include "engine/UGameMan.h"
#include "platform/ByteStream.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "statwindows/ClassTablePage.h"
#include "statwindows/ClassTableSource.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// SortMan entries: the details and the grouping.
enum TEntry { seDetails = 1, seGroups };
// The statistic leaves its details in the order the draws were loaded, oldest first.
constexpr int OldestFirst = -1;
// The minimum width of each column of the range line; SetColWidth can widen a column to fit its
// text.
constexpr int RangeColumnWidth = 48;

// Adapts TStatIntervals to the class-table page, with one class per defined range.
class TRanges : public TClassTableSource {
public:
    explicit TRanges(TStatIntervals &AStat)
        : TClassTableSource(AStat, 1, AStat.Details, AStat.Groups, AStat.SummaryRows), Ranges(AStat)
    {
    }
    // Follows the statistic's own count, so the class columns match the intervals given to it at
    // start.
    int ClassCount() const override { return Ranges.IntervalCount; }
    QString ClassLabel(int Class) const override
    {
        return QString::fromStdString(Ranges.IntervalLabels[size_t(Class)]);
    }
    // The statistic keeps its running means as floats, and the page takes doubles, so each class's
    // vector is copied and widened.
    std::vector<double> RunningMeans(int Class) const override
    {
        const std::vector<float> &means = Ranges.RunningMeans[size_t(Class)];
        return {means.begin(), means.end()};
    }

private:
    const TStatIntervals &Ranges;
};

// Widths and captions of the details, grouping and summary grids, with the SortMan entries the
// page sorts by; the summary shows sums and percents as well as the usual fields.
TClassTableLayout RangesLayout()
{
    TClassTableLayout layout;
    layout.DetailsEntry = seDetails;
    layout.GroupsEntry = seGroups;
    layout.DrawWidth = 70;
    layout.ValueWidth = 55;
    layout.GroupValuePrefix = QStringLiteral("Liczba ");
    layout.GroupValueWidth = 55;
    layout.GroupCountWidth = 48;
    layout.SummaryCaption = QStringLiteral("Przedział");
    layout.SummaryFields = {TSummaryField::Min,    TSummaryField::Max, TSummaryField::Mean,   TSummaryField::Expected,
                            TSummaryField::StdDev, TSummaryField::Sum, TSummaryField::Percent};
    return layout;
}

// The label of one range in the range line, both ends written with the "00" format and joined by
// "..".
QString RangeText(int From, int To)
{
    return QString::fromStdString(FormatFloat("00", From) + ".." + FormatFloat("00", To));
}

} // namespace

TfrmStatIntervals::TfrmStatIntervals(QWidget *Owner)
    : TGenStatForm(IntervalsStatIndex, QStringLiteral("> Przedziały liczbowe"), 2, Owner)
{
    // Classes must exist before CreateControls, which adds its pages as tabs.
    platform::setHelpContext(this, 606);
    Classes = NewClassPage(RangesLayout());
    CreateControls();
    connectGuarded(btnFill, &QPushButton::clicked, this, &TfrmStatIntervals::btnFillClick);
    connectGuarded(btnSelect, &QPushButton::clicked, this, &TfrmStatIntervals::btnSelectClick);
    connectGuarded(btnDeselect, &QPushButton::clicked, this, &TfrmStatIntervals::btnDeselectClick);
}

TfrmStatIntervals::~TfrmStatIntervals()
{
    FreeStat();
}

// Runs once the game is known: the number buttons depend on MaxNumber, so they are built here and
// not in the constructor, and both spins are capped at that number.
void TfrmStatIntervals::SetupControls()
{
    SortMan.SetSort(seDetails, 1, 1);
    SortMan.SetSort(seGroups, 1, -1);
    const int n = Game->Info.MaxNumber;
    CreateButtons();
    seBegin->SetMaxValue(n);
    seWidth->SetMaxValue(n);
    seBegin->SetValue(1);
    ClearResults();
}

std::unique_ptr<TStat> TfrmStatIntervals::CreateStat()
{
    // A null system makes the statistic work on the draws of the range rather than on the rows of
    // System.
    auto stat = std::make_unique<TStatIntervals>(&Game->Info, FromDraws ? nullptr : System, StatProgressHandler());
    stat->OnFinished = StatFinishedHandler();
    // StatIntervals is a non-owning view; the returned pointer owns the statistic, and FSource and
    // the page both refer to it.
    StatIntervals = stat.get();
    FSource = std::make_unique<TRanges>(*stat);
    Classes->SetSource(FSource.get());
    return stat;
}

// Starts from defaults (first number 1, width N) and takes a stored value only if it lies in 1..N.
// The button bytes begin at offset 8, after the two int32 fields.
void TfrmStatIntervals::ReadParams()
{
    const int n = Game->Info.MaxNumber;
    const TStoredRecord stored = ReadParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), ParamsSize);
    platform::ByteReader record(stored.Bytes);
    int32_t begin = 0, width = 0;
    record.get(begin);
    record.get(width);
    seBegin->SetValue(1);
    if (begin >= 1 && begin <= n)
        seBegin->SetValue(begin);
    seWidth->SetValue(n);
    if (width >= 1 && width <= n)
        seWidth->SetValue(width);
    for (size_t i = 0; i < Buttons.size(); ++i)
        Buttons[i]->setChecked(stored.Bytes[8 + i] != 0);
    // With no stored record, Fill is applied with the defaults, so a new window gets the single
    // range 1..N; a stored record keeps the saved buttons as they are.
    if (stored.Read)
        Recount();
    else
        btnFillClick();
}

// Always writes exactly ButtonBytes button bytes, padding with 0 past the game's buttons, so the
// record size stays fixed whatever N is.
void TfrmStatIntervals::WriteParams()
{
    platform::ByteWriter record;
    record.put(int32_t(SpinValue(seBegin)));
    record.put(int32_t(SpinValue(seWidth)));
    for (size_t i = 0; i < ButtonBytes; ++i)
        record.put(uint8_t(i < Buttons.size() && Buttons[i]->isChecked() ? 1 : 0));
    WriteParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), record.bytes());
}

void TfrmStatIntervals::PressAll(bool Pressed)
{
    for (QToolButton *button : Buttons)
        button->setChecked(Pressed);
}

// Presses button c - 1 for every start c = begin, begin + width, … up to N + 1, then always the
// closing "|". Example with N = 49, begin 1 and width 10: buttons 0, 10, 20, 30 and 40, then 49,
// giving 1..10, 11..20, 21..30, 31..40 and 41..49.
void TfrmStatIntervals::btnFillClick()
{
    PressAll(false);
    const int n = Game->Info.MaxNumber;
    // A zero width would never advance the loop, so at least 1 is used.
    const int width = std::max(SpinValue(seWidth), 1);
    for (int c = SpinValue(seBegin); c <= n + 1; c += width)
        Buttons[size_t(c - 1)]->setChecked(true);
    Buttons[size_t(n)]->setChecked(true);
    Recount();
}

void TfrmStatIntervals::btnSelectClick()
{
    PressAll(true);
    Recount();
}

void TfrmStatIntervals::btnDeselectClick()
{
    PressAll(false);
    Recount();
}

// Every pair of neighbouring pressed buttons gives one range, from the first's number to the
// number just before the second's. Example: pressed 0, 10 and 49 with N = 49 give 1..10 and
// 11..49. A single pressed button gives no range.
void TfrmStatIntervals::Recount()
{
    std::vector<int> pressed;
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (Buttons[i]->isChecked())
            pressed.push_back(int(i));
    PressedCount = int(pressed.size());
    Intervals.clear();
    for (size_t j = 0; j + 1 < pressed.size(); ++j) {
        TInterval range;
        range.From = uint8_t(pressed[j] + 1);
        range.To = uint8_t(pressed[j + 1]);
        Intervals.push_back(range);
    }
    // The grid keeps one column even with no range, and cell 0 is cleared so that no stale label
    // is left.
    sgIntervals->setColCount(std::max<int>(int(Intervals.size()), 1));
    sgIntervals->setCells(0, 0, QString());
    for (int j = 0; j < int(Intervals.size()); ++j) {
        const QString text = RangeText(Intervals[size_t(j)].From, Intervals[size_t(j)].To);
        sgIntervals->setCells(j, 0, text);
        SetColWidth(sgIntervals, j, RangeColumnWidth, {text});
    }
    // The menu state follows PressedCount, which CanStart checks.
    UpdateMenu();
}

void TfrmStatIntervals::ClearResults()
{
    Classes->Clear();
}

bool TfrmStatIntervals::StartStat()
{
    // The intervals are copied into the statistic at start, so presses made later affect only the
    // next run.
    StatIntervals->SetIntervals(Intervals);
    return StartTableStat(*StatIntervals, OldestFirst);
}

bool TfrmStatIntervals::ShowResults()
{
    Classes->ShowSorted();
    // Index 0 is the parameters tab; after a run from it the details page is shown, and any other
    // page stays open.
    if (PageControl1->currentIndex() == 0)
        PageControl1->setCurrentIndex(1);
    return true;
}

void TfrmStatIntervals::Report()
{
    // The three class-page grids go into the report under their page titles and sheet names.
    ReportTables({{QStringLiteral("Szczegóły"), "Szczegóły", Classes->sgDetails},
                  {QStringLiteral("Szczegóły - grupowanie"), "Szczegóły - grupowanie", Classes->sgAggr},
                  {QStringLiteral("Szczegóły - podsumowanie"), "Szczegóły - podsumowanie", Classes->sgTotal}},
                 ReportHeader("Przedziały", " Zakres danych"), FromDraws ? 11 : 7);
}
