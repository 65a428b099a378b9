/*
 * Keeps a game's draws in Draws, an owning list sorted by date, and the same records, unowned, in
 * Selection in a chosen order, together with each draw's Flags and Mark. Every change of the
 * history bumps FStamp; edits go through a date-keyed search of Draws and then refresh the new
 * draw's flags and the selection. Marking by a filter set collects all verdicts before writing
 * any, and SetFilter turns those marks into dfFilter. The date lookups read the index the search
 * leaves on a miss as the position of the first later draw.
 */
#include "engine/UDrawsDB.h"

#include "core/UComb.h"
#include "core/UGlobalProgress.h"
#include "core/UGlobalThreads.h"
#include "engine/EFilterFeed.h"
#include "engine/UFilters.h"
#include "engine/UGameMan.h"

#include <algorithm>
#include <vector>

namespace {

int CompareDrawDates(const TDraw *A, const TDraw *B, int Param)
{
    // A earlier than B answers Param, so with Param -1 earlier dates come first and with 1 later
    // ones.
    if (A->Date < B->Date)
        return Param;
    if (A->Date > B->Date)
        return -Param;
    return 0;
}

// Equal days: later dates first, whatever the direction.
int CompareDrawWeekDays(const TDraw *A, const TDraw *B, int Param)
{
    if (A->WeekDay < B->WeekDay)
        return Param;
    if (A->WeekDay > B->WeekDay)
        return -Param;
    return CompareDrawDates(A, B, 1);
}

int CompareDrawNumbers(const TDraw *A, const TDraw *B, int Param)
{
    if (A->Numbers < B->Numbers)
        return Param;
    if (B->Numbers < A->Numbers)
        return -Param;
    return 0;
}

// A draw-shaped record carrying the searched date.
TDraw DateKey(TDateTime Date)
{
    TDraw key;
    // Only Date is set: the date comparison that Draws searches with reads nothing else.
    key.Date = Date;
    return key;
}

} // namespace

TDrawsManager::TDrawsManager(const TGameData *Game, int32_t SelectSortParam) : Game(Game)
{
    // Draws is kept in ascending dates whatever the selection's direction; Selection holds the
    // same records without owning them, so only Draws deletes them.
    Draws.Compare = CompareDrawDates;
    Draws.SortParam = -1;
    Selection.OwnsItems = false;
    Selection.Compare = CompareDrawDates;
    Selection.SortParam = SelectSortParam;
    NumBuf.resize(Drawn());
}

TDrawsManager::~TDrawsManager() = default;

void TDrawsManager::SetFormat(const TDrawsFormat &Fmt)
{
    Format = Fmt;
}

void TDrawsManager::SetDefaultFormat()
{
    Format = TDrawsFormat{};
}

uint8_t TDrawsManager::MaxNumber() const
{
    return Game->Info.MaxNumber;
}

uint8_t TDrawsManager::Drawn() const
{
    return Game->Info.Drawn;
}

// ---------------------------------------------------------------------------------------------------
// Copying

void TDrawsManager::CopyDraws(const TDrawsManager &Source, bool Append)
{
    // The copied records carry Source's Flags and Mark as they are; Assign switches the sets back
    // on after copying them.
    FilterOn = false;
    NumberSetOn = false;
    Selection.Clear();
    ++FStamp;
    if (!Append)
        Draws.Clear();
    // Appending adds only what comes after the last draw; into an empty history everything.
    const bool bounded = Append && Draws.Count() > 0;
    const TDateTime last = bounded ? Draws.GetItem(Draws.Count() - 1)->Date : 0;
    for (int i = 0; i < Source.Draws.Count(); ++i) {
        const TDraw *draw = Source.Draws.GetItem(i);
        if (!bounded || draw->Date > last)
            Draws.AddItem(new TDraw(*draw), true);
    }
    // The selection is rebuilt in smEvery mode, every draw, whatever mode was in use.
    BuildSelection(smEvery);
}

bool TDrawsManager::AppendAddsDraws(const TDrawsManager &Source) const
{
    if (Source.Draws.Count() == 0)
        return false;
    // Both histories are sorted by date: Source's last draw is its latest.
    return Draws.Count() == 0 ||
           Source.Draws.GetItem(Source.Draws.Count() - 1)->Date > Draws.GetItem(Draws.Count() - 1)->Date;
}

void TDrawsManager::CopyFilters(const TDrawsManager &Source)
{
    // When Source has no filter set (or no number set) this manager keeps its own one and its
    // flags.
    if (Source.HasFilter && Source.GroupFilter) {
        const TGroupFilter &filter = *Source.GroupFilter;
        GroupFilter = std::make_unique<TGroupFilter>(filter.Game, filter.N, filter.K, filter.Numbers);
        GroupFilter->Assign(filter);
        HasFilter = true;
    }
    if (Source.HasNumberSet) {
        NumberSet = Source.NumberSet;
        HasNumberSet = true;
    }
}

void TDrawsManager::Assign(const TDrawsManager &Source)
{
    // Game is set first because Drawn, which sizes NumBuf, reads it.
    Game = Source.Game;
    NumBuf.assign(Drawn(), 0);
    CopyDraws(Source, false);
    CopyFilters(Source);
    FilterOn = HasFilter;
    NumberSetOn = HasNumberSet;
}

// ---------------------------------------------------------------------------------------------------
// Editing

std::unique_ptr<TDraw> TDrawsManager::NewDraw(const TDynByteArr &Numbers, TDateTime Date, uint8_t Flags) const
{
    auto draw = std::make_unique<TDraw>();
    draw->Date = Date;
    draw->WeekDay = static_cast<uint8_t>(DayOfTheWeek(Date));
    draw->Numbers = Numbers;
    // The numbers are stored ascending, as TDraw requires, whatever order the caller gave.
    std::sort(draw->Numbers.begin(), draw->Numbers.end());
    draw->Flags = Flags;
    return draw;
}

int32_t TDrawsManager::AddDraw(const TDynByteArr &Numbers, TDateTime Date)
{
    const TDraw key = DateKey(Date);
    int index;
    // A date already in the history refuses the draw before anything changes; on a miss the code
    // takes index as the place where the date belongs and inserts the draw there.
    if (Draws.Find(&key, index))
        return -1;
    // A new draw counts as in range whatever the current range.
    TDraw *draw = NewDraw(Numbers, Date, dfInRange).release();
    Draws.AddItem(draw, true, index);
    ++FStamp;
    if (FilterOn && GroupFilter) {
        // The set is pointed at this history and prepared afresh, with the new draw already in it,
        // for this single test, then finished.
        GroupFilter->SetDrawsManager(this);
        GroupFilter->TakeDraws();
        GroupFilter->Prepare();
        if (GroupFilter->Test(draw->Numbers.data()))
            draw->Flags |= dfFilter;
        GroupFilter->Finish();
    }
    if (NumberSetOn && IsSubset(NumberSet.data(), draw->Numbers.data(), static_cast<int>(NumberSet.size()),
                                static_cast<int>(draw->Numbers.size())))
        draw->Flags |= dfNumberSet;
    if (SelectMode == smEvery || !InSelection(*draw))
        return -2;
    // Renumbering after the insert moves No of every later draw up by one; the index the
    // selection's AddItem answers is the result.
    Renumber();
    return Selection.AddItem(draw, false);
}

int32_t TDrawsManager::ChangeDraw(int32_t SelIndex, const TDynByteArr &Numbers, TDateTime Date)
{
    // The collision test runs only when the date changes, so a draw keeping its date does not find
    // itself.
    if (Date != Selection.GetItem(SelIndex)->Date && IndexOfDate(Date) >= 0)
        return -1;
    RemoveDraw(SelIndex);
    return AddDraw(Numbers, Date);
}

void TDrawsManager::DeleteDraw(int32_t SelIndex)
{
    RemoveDraw(SelIndex);
}

void TDrawsManager::RemoveDraw(int32_t SelIndex)
{
    // The date is read before the selection drops its pointer; deleting from Draws, the owner,
    // frees the record.
    const TDraw key = DateKey(Selection.GetItem(SelIndex)->Date);
    Selection.DeleteItem(SelIndex);
    int index;
    if (Draws.Find(&key, index))
        Draws.DeleteItem(index);
    ++FStamp;
}

// ---------------------------------------------------------------------------------------------------
// Marks and flags

int32_t TDrawsManager::MarkByNumbers(const TDynByteArr &Set, int32_t Len)
{
    // Len is clamped to 0..Set.size(): Len 8 with six numbers in Set takes six.
    NumberSet.assign(Set.begin(), Set.begin() + std::clamp<int32_t>(Len, 0, static_cast<int32_t>(Set.size())));
    std::sort(NumberSet.begin(), NumberSet.end());
    int32_t count = 0;
    for (int i = 0; i < Draws.Count(); ++i) {
        TDraw &draw = *Draws.GetItem(i);
        // Every flag but dfInRange and dfFilter is cleared, so a draw no longer holding the set
        // loses dfNumberSet.
        draw.Flags &= dfInRange | dfFilter;
        if (IsSubset(NumberSet.data(), draw.Numbers.data(), static_cast<int>(NumberSet.size()),
                     static_cast<int>(draw.Numbers.size()))) {
            draw.Flags |= dfNumberSet;
            ++count;
        }
    }
    HasNumberSet = true;
    NumberSetOn = true;
    return count;
}

void TDrawsManager::SetFlags(uint8_t Bits, bool On, uint8_t Keep)
{
    for (int i = 0; i < Draws.Count(); ++i) {
        TDraw &draw = *Draws.GetItem(i);
        // Example: Flags 0x07, Bits 0x02, Keep 0x01 gives 0x05 when off (dfFilter cleared) and
        // 0x03 when on.
        if (On)
            draw.Flags = (draw.Flags & Keep) | Bits;
        else
            draw.Flags = (draw.Flags & ~Bits) | (draw.Flags & Keep);
    }
}

int32_t TDrawsManager::MarkByFilter(TGroupFilter &Filter, TMyThread *Thread, const TProgressProc &OnProgress)
{
    TProgress progress;
    progress.OnProgress = OnProgress;
    progress.Init(10000, Draws.Count(), 0);
    // The verdicts are kept apart until the testing ends, so a set that throws changes no mark.
    std::vector<bool> passes(static_cast<size_t>(Draws.Count()));
    int handled = 0;
    RunPrepared(Filter, [&] {
        while (handled < Draws.Count()) {
            // handled moves on before Test, so a draw whose Test throws is counted, but the throw
            // leaves the loop below unreached.
            const int i = handled++;
            passes[static_cast<size_t>(i)] = Filter.Test(Draws.GetItem(i)->Numbers.data());
            // The stop is checked after the verdict is stored, so the draw tested last keeps its
            // mark.
            if (Thread && Thread->GetTerminated())
                break;
            progress.Advance(1);
        }
    });
    int32_t count = 0;
    // Only the draws handled get new marks; those after a stop keep their old Mark.
    for (int i = 0; i < handled; ++i) {
        TDraw &draw = *Draws.GetItem(i);
        draw.Mark = passes[static_cast<size_t>(i)] ? 1 : 0;
        if (draw.Mark == 1 && (draw.Flags & dfInRange))
            ++count;
    }
    return count;
}

void TDrawsManager::CollectEFilters(const TEFilters &EFilters, TGroupFilter *GroupFilter, TMyThread *Thread,
                                    const TProgressProc &OnProgress) const
{
    TProgress progress;
    progress.OnProgress = OnProgress;
    progress.Init(10000, Draws.Count(), 0);
    CollectEFiltersOver(EFilters, GroupFilter, [&](const auto &Add) {
        TStopPoll poll;
        for (int i = 0; i < Draws.Count(); ++i) {
            const TDraw &draw = *Draws.GetItem(i);
            // Draws out of range are not fed but still count for the stop poll and the progress.
            if (draw.Flags & dfInRange)
                Add(draw.Numbers.data());
            // Answering false tells CollectEFiltersOver the pass stopped; true at the end means
            // every draw was offered.
            if (poll.Due([Thread] { return Thread && Thread->GetTerminated(); }))
                return false;
            progress.Advance(1);
        }
        return true;
    });
}

void TDrawsManager::SetFilter(const TGroupFilter &Filter)
{
    GroupFilter = std::make_unique<TGroupFilter>(Filter.Game, Filter.N, Filter.K, Filter.Numbers);
    GroupFilter->Assign(Filter);
    HasFilter = true;
    FilterOn = true;
    // FlagMarked reads the current Marks, so they must come from a MarkByFilter run with this
    // Filter.
    FlagMarked(dfFilter);
}

void TDrawsManager::FlagMarked(uint8_t Flag)
{
    for (int i = 0; i < Draws.Count(); ++i) {
        TDraw &draw = *Draws.GetItem(i);
        if (draw.Mark == 1)
            draw.Flags |= Flag;
        else
            draw.Flags &= ~Flag;
    }
}

void TDrawsManager::ClearFilter()
{
    // The draws' dfFilter bits are left as they are.
    GroupFilter.reset();
    HasFilter = false;
    FilterOn = false;
}

void TDrawsManager::DeleteByFilter()
{
    if (!GroupFilter)
        return;
    // A find-type set keeps the draws that pass it, a delete-type set removes them.
    const bool keepPassing = GroupFilter->FindType;
    // The selection is emptied first because it points at records about to be deleted.
    Selection.Clear();
    ++FStamp;
    std::vector<TDraw *> kept;
    kept.reserve(static_cast<size_t>(Draws.Count()));
    // With ownership off, Clear below does not free the kept records, which are added back in
    // their date order.
    Draws.OwnsItems = false;
    for (int i = 0; i < Draws.Count(); ++i) {
        TDraw *draw = Draws.GetItem(i);
        const bool passes = (draw->Flags & dfFilter) != 0;
        // Only draws in range can go: a find-type set deletes those failing it, a delete-type set
        // those passing it.
        if ((draw->Flags & dfInRange) && passes != keepPassing)
            delete draw;
        else
            kept.push_back(draw);
    }
    Draws.Clear();
    Draws.OwnsItems = true;
    for (TDraw *draw : kept)
        Draws.AddItem(draw, true);
    ClearFilter();
    // With the set dropped, the smFilter mode selects every draw in range.
    BuildSelection(SelectMode);
}

// ---------------------------------------------------------------------------------------------------
// Looking up

int32_t TDrawsManager::IndexOfDate(TDateTime D) const
{
    const TDraw key = DateKey(D);
    int index;
    return Draws.Find(&key, index) ? index : -1;
}

int32_t TDrawsManager::IndexBeforeDate(TDateTime D) const
{
    const TDraw key = DateKey(D);
    int index;
    // On a hit index - 1 is the draw before; on a miss it is the last earlier draw; -1 when there
    // is none.
    Draws.Find(&key, index);
    return index - 1;
}

int32_t TDrawsManager::IndexAfterDate(TDateTime D) const
{
    const TDraw key = DateKey(D);
    int index;
    // A draw dated D is skipped to answer the first strictly later one.
    if (Draws.Find(&key, index))
        ++index;
    return index < Draws.Count() ? index : -1;
}

int32_t TDrawsManager::IndexOnOrBefore(TDateTime D) const
{
    const TDraw key = DateKey(D);
    int index;
    return Draws.Find(&key, index) ? index : index - 1;
}

int32_t TDrawsManager::IndexOnOrAfter(TDateTime D) const
{
    const TDraw key = DateKey(D);
    int index;
    Draws.Find(&key, index);
    return index < Draws.Count() ? index : -1;
}

// ---------------------------------------------------------------------------------------------------
// The selection

void TDrawsManager::SetSelectionOrder(TDrawCompare Compare, int32_t Param)
{
    Selection.Compare = std::move(Compare);
    Selection.SortParam = Param;
    // Compare is stored so that BuildSelection later sorts by the same order.
    Selection.SortBy(Param, Selection.Compare);
}

void TDrawsManager::SortByDate(int32_t Dir)
{
    SetSelectionOrder(CompareDrawDates, Dir);
}

void TDrawsManager::SortByWeekDay(int32_t Dir)
{
    SetSelectionOrder(CompareDrawWeekDays, Dir);
}

void TDrawsManager::SortByNumbers(int32_t Dir)
{
    SetSelectionOrder(CompareDrawNumbers, Dir);
}

bool TDrawsManager::InSelection(const TDraw &Draw) const
{
    const bool inRange = (Draw.Flags & dfInRange) != 0;
    switch (SelectMode) {
    case smEvery:
        return true;
    case smAll:
        return inRange;
    case smNumbers:
        return inRange && (Draw.Flags & dfNumberSet);
    case smFilter:
        // Without a kept set every draw in range is selected; with one, the draw's dfFilter bit
        // must equal FindType.
        return inRange && (!GroupFilter || ((Draw.Flags & dfFilter) != 0) == GroupFilter->FindType);
    default:
        return false;
    }
}

void TDrawsManager::BuildSelection(uint8_t Mode)
{
    SelectMode = Mode;
    Selection.Clear();
    for (int i = 0; i < Draws.Count(); ++i) {
        TDraw *draw = Draws.GetItem(i);
        if (InSelection(*draw))
            Selection.AddItem(draw, true);
    }
    // Draws is walked in date order, then the selection is sorted by its stored comparator and
    // direction.
    Selection.SortBy(Selection.SortParam, Selection.Compare);
    Renumber();
}

void TDrawsManager::Renumber()
{
    for (int i = 0; i < Draws.Count(); ++i)
        Draws.GetItem(i)->No = i + 1;
}

int32_t TDrawsManager::GetSelNo(int32_t I) const
{
    return Selection.GetItem(I)->No;
}

TDateTime TDrawsManager::GetSelDate(int32_t I) const
{
    return Selection.GetItem(I)->Date;
}

const TDynByteArr &TDrawsManager::GetSelNumbers(int32_t I) const
{
    return Selection.GetItem(I)->Numbers;
}

const TDraw &TDrawsManager::GetSelDraw(int32_t I) const
{
    return *Selection.GetItem(I);
}

const TDraw &TDrawsManager::GetDraw(int32_t I) const
{
    return *Draws.GetItem(I);
}

int32_t TDrawsManager::CountFlagged(uint8_t Mask) const
{
    if (Mask == 0)
        return Draws.Count();
    int32_t count = 0;
    for (int i = 0; i < Draws.Count(); ++i) {
        if (Draws.GetItem(i)->Flags & Mask)
            ++count;
    }
    return count;
}

TDrawsDiff TDrawsManager::CompareDraws(const TDrawsManager &Other) const
{
    // Both histories are in date order, one date a draw.
    TDrawsDiff diff;
    const int count = Draws.Count();
    const int otherCount = Other.Draws.Count();
    const TDateTime last = count > 0 ? Draws.GetItem(count - 1)->Date : 0;
    int i = 0, j = 0;
    // Example: dates {1, 3, 5} against {3, 4, 6}: 1 and 5 are Removed (indexes 0 and 2), 3 is
    // compared, 4 and 6 are Added, and only 6, after 5, is Appended.
    while (i < count || j < otherCount) {
        const TDraw *own = i < count ? Draws.GetItem(i) : nullptr;
        const TDraw *other = j < otherCount ? Other.Draws.GetItem(j) : nullptr;
        if (!other || (own && own->Date < other->Date)) {
            diff.Removed.push_back(i++);
        } else if (!own || other->Date < own->Date) {
            ++diff.Added;
            // Into an empty history every added draw counts as appended, as CopyDraws with Append
            // takes them all.
            if (count == 0 || other->Date > last)
                ++diff.Appended;
            ++j;
        } else {
            if (own->Numbers != other->Numbers)
                diff.Changed.emplace_back(i, j);
            ++i;
            ++j;
        }
    }
    return diff;
}
