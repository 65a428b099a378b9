/*
 * Counts how often each combination of CombLen numbers occurs among the working draws, or lists
 * the combinations that never occurred, by one of five methods. SetParams records the job and
 * parks the previous rows in OldRows and OldList. Start then has PickMode and PrepareMode pick a
 * method whose store fits the free memory, and launches a worker that runs that method's count
 * routine. The results sit in Rows or ResultList, as UseArray says. Each row's Code is a
 * lexicographic index or a positional code, as UseIndex says, and DecodeComb turns it back into
 * numbers. Display sorts either reorder the rows or build Order, which RowAt reads through.
 */
#include "stats/UStatFreq.h"

#include "core/MemoryEstimate.h"
#include "engine/UGame.h"
#include "stats/UStatFreqCombs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

TStatFreq::TStatFreq(const TGameInfo *Game, TSystem *Source, TProgressProc OnProgress, TStatusProc OnStatus,
                     TFinishedProc OnFinished)
    : TStat(Game, Source, std::move(OnProgress))
{
    this->OnStatus = std::move(OnStatus);
    this->OnFinished = std::move(OnFinished);
}

TStatFreq::~TStatFreq()
{
    Thread.reset(); // the worker reads this object's members
}

void TStatFreq::ClearConstraints(TConstraints &C)
{
    C.UseComb = false;
    C.UseRange = false;
    C.Parity = 0;
    C.Consecutive = false;
}

void TStatFreq::SetParams(int32_t ACombLen, int32_t AMinFreq, const TConstraints &AConstraints,
                          bool AEachWithEach, int32_t AMaxRows, bool ALimitRows)
{
    // Checked before any state changes, so a throw leaves the previous results and any running
    // worker as they were.
    if (ACombLen < 1 || ACombLen > N)
        throw std::invalid_argument("TStatFreq::SetParams: combination length outside 1..N");
    // The worker writes Rows and ResultList, so it is dropped before those stores are swapped
    // below.
    DropWorker();
    State = ssParams;
    // The parked vectors are emptied first, then the current results are parked in them. The next
    // worker's body frees them, so the release does not run on the GUI thread.
    std::vector<TFreqItem>().swap(OldRows);
    std::vector<TFreqItem>().swap(OldList);
    OldRows.swap(Rows);
    OldList.swap(ResultList);
    FreeResults();
    CombLen = ACombLen;
    // A negative minimum becomes 0, which makes PickMode choose the never-drawn list.
    MinFreq = std::max(AMinFreq, 0);
    Constraints = AConstraints;
    EachWithEach = AEachWithEach;
    LimitRows = ALimitRows;
    // Without LimitRows, MaxRows is the int32 maximum, so the checks in CutRows never cut.
    MaxRows = LimitRows ? std::max(AMaxRows, 0) : std::numeric_limits<int32_t>::max();
    Required.assign(static_cast<size_t>(N), false);
    if (Constraints.UseComb) {
        // At most Comb.size() entries are read, even when CombCount claims more, and a negative
        // CombCount reads none.
        const size_t count =
            std::min(static_cast<size_t>(std::max(Constraints.CombCount, 0)), Constraints.Comb.size());
        for (size_t i = 0; i < count; ++i) {
            const uint8_t number = Constraints.Comb[i];
            // Numbers outside 1..N are skipped. For example, Comb {3, 7} sets Required[2] and
            // Required[6].
            if (number >= 1 && number <= N)
                Required[number - 1u] = true;
        }
    }
    // Parity 0 means any parity, so only a positive Parity counts as an active filter.
    FilterOn =
        Constraints.UseComb || Constraints.UseRange || Constraints.Parity > 0 || Constraints.Consecutive;
    // In base N + 1, each number 1..N fits in one digit of a CombLen-digit code.
    CombValue.Init(static_cast<uint8_t>(N + 1), static_cast<uint8_t>(CombLen));
    UseArray = true;
    Mode = 0;
    Min = Max = 0;
    Mean = Expected = StdDev = 0;
    Sum = 0;
}

bool TStatFreq::Start()
{
    DropWorker();
    State = ssParams;
    // If no method can hold the job, the state is ssNoMemory and no worker is started.
    if (!ChooseMethod()) {
        State = ssNoMemory;
        return false;
    }
    StartCounting();
    return true;
}

void TStatFreq::Finished()
{
    if (OnFinished)
        OnFinished();
}

// ---------------------------------------------------------------------------------------------------
// Choice of the counting method

uint8_t TStatFreq::PickMode() const
{
    // A minimum frequency of 0 asks for the never-drawn combinations, and only method 5 produces
    // them.
    if (MinFreq == 0)
        return 5;
    // Sizes are kept as long double because binomials can pass 64 bits. For example, with D = 1000
    // draws, K = 6, k = 2 and N = 49: subsets = 15, allSubsets = 15000, drawPairs = 499500, combs
    // = 1176.
    const long double draws = DrawCount;
    const long double subsets = Binomial(K, CombLen);
    const long double allSubsets = draws * subsets;
    const long double drawPairs = draws * (draws - 1) / 2;
    const long double combs = Binomial(N, CombLen);
    // The pair method's weight grows with the longest combination a common part can be (a sort key only).
    const long double pairWeight = std::max(Game->MaxK - CombLen + 1, 1);

    struct TMethod {
        uint8_t Mode;
        long double Size;
        long double SecondSize;
        uint8_t Priority;
    };
    // At MinFreq 1 the array methods have priority 2 and the list methods 1. At MinFreq 2 all four
    // tie at 1, and above 2 all tie at 0, so size decides.
    const uint8_t arrayPriority = MinFreq == 1 ? 2 : MinFreq == 2 ? 1 : 0;
    const uint8_t listPriority = MinFreq <= 2 ? 1 : 0;
    std::array<TMethod, 4> table{{
        {1, allSubsets, 2 * allSubsets, arrayPriority},
        {2, allSubsets, combs, arrayPriority},
        {3, drawPairs * pairWeight, 0, listPriority},
        {4, subsets * drawPairs, 0, listPriority},
    }};
    // The order is higher priority first, then smaller Size, then smaller SecondSize. Methods 1
    // and 2 share Size, so with the numbers above method 2 (1176) comes before method 1 (30000).
    std::stable_sort(table.begin(), table.end(), [](const TMethod &A, const TMethod &B) {
        if (A.Priority != B.Priority)
            return A.Priority > B.Priority;
        if (A.Size != B.Size)
            return A.Size < B.Size;
        return A.SecondSize < B.SecondSize;
    });

    // The first method in sorted order whose store fits is taken. Reaching method 4 ends the
    // search, so any method sorted after it is never tried.
    for (const TMethod &method : table) {
        switch (method.Mode) {
        case 1:
            if (TableFits(allSubsets, sizeof(TFreqItem), MemoryShareArray))
                return 1;
            break;
        case 2:
            if (TableFits(combs, sizeof(TFreqItem), MemoryShareArray))
                return 2;
            break;
        case 3:
            // Method 3 is weighed by one pair record per pair of draws, against the whole memory
            // share rather than the array share.
            if (TableFits(drawPairs, sizeof(TFreqPairRecord), MemoryShareWhole))
                return 3;
            break;
        default:
            return 4;
        }
    }
    return 4;
}

bool TStatFreq::ChooseMethod()
{
    return PrepareMode(PickMode());
}

bool TStatFreq::PrepareMode(uint8_t AMode)
{
    // Earlier results are released before the new store is allocated, so the two are never held
    // together.
    FreeResults();
    Mode = AMode;
    Capacity = 0;
    UseDrawnBits = false;
    UseArray = true;
    // A lexicographic index of these combinations would not fit 63 bits, and their positional code
    // is longer still.
    if (!RankFits(N, CombLen))
        return false;
    // UseIndex starts from whether the positional code overflows. Methods 2, 3 and 5 then force
    // the index anyway.
    const long double combs = Binomial(N, CombLen);
    UseIndex = PositionalCodeOverflows(N, CombLen);

    // Counts above Int64Limit are refused before the conversion to uint64_t. A failed allocation
    // makes Start report ssNoMemory.
    const auto allocate = [this](long double Count) {
        return Count <= Int64Limit && TryAllocate(Rows, static_cast<uint64_t>(Count));
    };
    switch (Mode) {
    case 1:
        return allocate(static_cast<long double>(DrawCount) * Binomial(K, CombLen));
    case 2:
        // Method 2's counters are addressed by lexicographic index, so the codes must be indices.
        UseIndex = true;
        return allocate(combs);
    case 3:
        // Methods 3 and 4 allocate nothing here. Their rows arrive in ResultList through
        // TakeResultList.
        UseArray = false;
        UseIndex = true;
        MinFreq = std::max(MinFreq, 2);
        return true;
    case 4:
        UseArray = false;
        MinFreq = std::max(MinFreq, 2);
        return true;
    default:
        // The never-drawn list grows as rows are found, up to this many.
        UseIndex = true;
        // Capacity is the lesser of what the whole memory share holds and C(N, k), and of MaxRows
        // when limited. The bit set takes ceil(C(N,k)/64) words of 8 bytes, for example 19 words
        // or 152 bytes for C(49,2) = 1176.
        Capacity = std::min(TableCapacity(sizeof(TFreqItem), MemoryShareWhole), static_cast<uint64_t>(combs));
        if (LimitRows)
            Capacity = std::min(Capacity, static_cast<uint64_t>(MaxRows));
        // A bit per combination, marked for the drawn ones, when it fits beside the rows the list may hold.
        UseDrawnBits =
            TableFits(std::ceil(combs / 64) * 8 + static_cast<long double>(Capacity) * sizeof(TFreqItem), 1,
                      MemoryShareWhole);
        return true;
    }
}

void TStatFreq::StartCounting()
{
    // Both sub-progress objects report through the caller's progress callback.
    CountProgress.OnProgress = Progress.OnProgress;
    SortProgress.OnProgress = Progress.OnProgress;
    // The routine is chosen before the worker starts. Any mode other than 1 to 4 runs the
    // never-drawn list.
    void (TStatFreq::*count)(TMyThread &);
    switch (Mode) {
    case 1:
        count = &TStatFreq::CountSubsets;
        break;
    case 2:
        count = &TStatFreq::CountByIndex;
        break;
    case 3:
        count = &TStatFreq::CountDrawPairs;
        break;
    case 4:
        count = &TStatFreq::CountLaterDraws;
        break;
    default:
        count = &TStatFreq::ListNeverDrawn;
        break;
    }
    // The rows parked by SetParams are freed first, on the worker thread, before the count begins.
    StartWorker([this, count](TMyThread &AThread) {
        std::vector<TFreqItem>().swap(OldRows);
        std::vector<TFreqItem>().swap(OldList);
        (this->*count)(AThread);
    });
}

void TStatFreq::FreeResults()
{
    std::vector<TFreqItem>().swap(Rows);
    std::vector<TFreqItem>().swap(ResultList);
    std::vector<int32_t>().swap(Order);
    RowCount = 0;
}

// ---------------------------------------------------------------------------------------------------
// Codes and the filter

int64_t TStatFreq::CodeOf(const uint8_t *Comb) const
{
    // CodeOf and DecodeComb must read UseIndex alike. Changing it after rows are coded needs the
    // rows re-encoded, as ExpandPairs does.
    const auto k = static_cast<uint8_t>(CombLen);
    return UseIndex ? CombToIndex(static_cast<uint8_t>(N), k, Comb) : CombValue.Encode(Comb, k);
}

void TStatFreq::DecodeComb(int64_t Code, uint8_t *Comb) const
{
    const auto k = static_cast<uint8_t>(CombLen);
    if (UseIndex)
        IndexToComb(static_cast<uint8_t>(N), k, Comb, Code);
    else
        CombValue.Decode(Code, k, Comb);
}

bool TStatFreq::PassesFilter(const uint8_t *Comb) const
{
    // Comb[0] and Comb[k-1] are taken as the smallest and largest numbers, so Comb must be
    // ascending.
    const int k = CombLen;
    if (Constraints.UseRange && (Comb[0] < Constraints.RangeFrom || Comb[k - 1] > Constraints.RangeTo))
        return false;
    // The count of Comb's numbers that are in Required must equal CombCount exactly.
    if (Constraints.UseComb && CountInSet(k, Comb, Required) != Constraints.CombCount)
        return false;
    if (Constraints.Parity > 0 && CombParity(Comb, k) != Constraints.Parity)
        return false;
    // An ascending run of distinct numbers spans exactly k-1. For example, {4,5,6} gives 6 - 4 = 2
    // = k - 1.
    if (Constraints.Consecutive && Comb[k - 1] - Comb[0] != k - 1)
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The end of a count

void TStatFreq::CutRows(const TMyThread &AThread)
{
    // Rows below MinFreq are erased before the sort, so fewer rows are sorted. The resize then
    // keeps the first MaxRows in frequency order, for example 100 of 250.
    std::erase_if(Rows, [this](const TFreqItem &Row) { return Row.Freq < static_cast<uint32_t>(MinFreq); });
    SortPolled(Rows.begin(), Rows.end(), [](const TFreqItem &A, const TFreqItem &B) { return FreqOrderBefore(A, B); },
               AThread);
    if (LimitRows && Rows.size() > static_cast<size_t>(MaxRows))
        Rows.resize(static_cast<size_t>(MaxRows));
}

void TStatFreq::TakeResultList(TFreqResultList &List, const TMyThread &AThread)
{
    // Take moves the list's rows out. UseArray false points ActiveRows and RowAt at ResultList.
    ResultList = List.Take();
    UseArray = false;
    SortPolled(ResultList.begin(), ResultList.end(),
               [](const TFreqItem &A, const TFreqItem &B) { return FreqOrderBefore(A, B); }, AThread);
}

void TStatFreq::ExpandPairs(const TMyThread &AThread)
{
    // Every unordered pair becomes two ordered rows with the same Freq, Parity and Last. For
    // example, {3,8} with frequency 5 gives (3,8) and (8,3), both 5. DecodeComb reads the old code
    // kind, so UseIndex may change only after this loop.
    std::vector<TFreqItem> pairs = std::move(ActiveRows());
    std::vector<TFreqItem>().swap(ResultList);
    Rows.clear();
    Rows.reserve(pairs.size() * 2);
    for (const TFreqItem &row : pairs) {
        uint8_t pair[2];
        DecodeComb(row.Code, pair);
        const uint8_t reversed[2] = {pair[1], pair[0]};
        // Positional codes keep the order of a pair's numbers, which a lexicographic index cannot.
        Rows.push_back({CombValue.Encode(pair, 2), row.Freq, row.Parity, row.Last});
        Rows.push_back({CombValue.Encode(reversed, 2), row.Freq, row.Parity, row.Last});
    }
    UseArray = true;
    UseIndex = false;
    SortPolled(Rows.begin(), Rows.end(), [](const TFreqItem &A, const TFreqItem &B) { return FreqOrderBefore(A, B); },
               AThread);
}

void TStatFreq::Summarize()
{
    const std::vector<TFreqItem> &rows = ActiveRows();
    // With no rows, the summary keeps the zeros set by SetParams.
    if (rows.empty())
        return;
    Min = std::numeric_limits<int32_t>::max();
    Max = 0;
    Sum = 0;
    for (const TFreqItem &row : rows) {
        const auto freq = static_cast<int32_t>(row.Freq);
        Min = std::min(Min, freq);
        Max = std::max(Max, freq);
        Sum += freq;
    }
    // This is the population deviation, dividing by the count. For example, frequencies 2 and 4
    // give a mean of 3 and a deviation of 1.
    const auto count = static_cast<double>(rows.size());
    Mean = static_cast<double>(Sum) / count;
    double squares = 0;
    for (const TFreqItem &row : rows)
        squares += (row.Freq - Mean) * (row.Freq - Mean);
    StdDev = std::sqrt(squares / count);
    // Each draw yields C(K,k) of the C(PoolSize,k) combinations. With D = 1000, K = 6, k = 2 and
    // PoolSize 49, that is 1000·15/1176 ≈ 12.76.
    Expected = static_cast<double>(DrawCount * Binomial(K, CombLen) / Binomial(PoolSize, CombLen));
}

bool TStatFreq::CompleteCount(const TMyThread &AThread)
{
    // Expansion comes before RowCount is taken, so RowCount includes both orders of every pair.
    if (EachWithEach && CombLen == 2)
        ExpandPairs(AThread);
    // When stopped, State is not set to ssComputed and the method returns false.
    if (!FinalizeRows(AThread))
        return false;
    RowCount = static_cast<int32_t>(ActiveRows().size());
    Summarize();
    State = ssComputed;
    return true;
}

bool TStatFreq::FinalizeRows(const TMyThread &AThread)
{
    TDynByteArr comb(static_cast<size_t>(CombLen));
    uint32_t done = 0;
    for (TFreqItem &row : ActiveRows()) {
        // The first poll comes at row 0, then again whenever the pre-increment count has no bits
        // under PollMask.
        if ((done++ & PollMask) == 0 && StoppedAndFreed(TStatStep::BuildingRows, AThread))
            return false;
        DecodeComb(row.Code, comb.data());
        row.Parity = static_cast<uint8_t>(CombParity(comb.data(), CombLen));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Reading and display order

const TFreqItem &TStatFreq::RowAt(int32_t Row) const
{
    // An empty Order means display row equals store index. Otherwise Order maps display rows to
    // the indices sorted on a worker.
    const size_t index =
        Order.empty() ? static_cast<size_t>(Row) : static_cast<size_t>(Order[static_cast<size_t>(Row)]);
    return (UseArray ? Rows : ResultList)[index];
}

std::vector<TFreqItem> &TStatFreq::ActiveRows()
{
    return UseArray ? Rows : ResultList;
}

void TStatFreq::GetItem(int32_t Row, TDynByteArr &Comb, uint32_t &Freq, uint8_t &Parity) const
{
    GetItemComb(Row, Comb);
    const TFreqItem &row = RowAt(Row);
    Freq = row.Freq;
    Parity = row.Parity;
}

void TStatFreq::GetItemComb(int32_t Row, TDynByteArr &Comb) const
{
    Comb.resize(static_cast<size_t>(CombLen));
    DecodeComb(RowAt(Row).Code, Comb.data());
}

void TStatFreq::GetItemLast(int32_t Row, uint32_t &DrawIndex, TDateTime &Date) const
{
    DrawIndex = RowAt(Row).Last;
    // A Last outside the loaded draws, such as the no-draw mark, gets date 0.
    Date = DrawIndex < Draws.size() ? Draws[DrawIndex].Date : 0;
}

namespace {

// Row A goes before row B by one of the display orders (Compare answers below 0).
template <typename TCompare> auto RowsBefore(TCompare Compare)
{
    // Turns a three-way comparison into the strict "less" that the sorts need.
    return [Compare](const TFreqItem &A, const TFreqItem &B) { return Compare(A, B) < 0; };
}

// By the key Key reads in direction Dir, ties by Code ascending.
template <typename TKey> auto ByKeyThenCode(TKey Key, int32_t Dir)
{
    return RowsBefore([Key, Dir](const TFreqItem &A, const TFreqItem &B) {
        const int result = CompareKeys(Key(A), Key(B), Dir);
        return result != 0 ? result : CompareKeys(A.Code, B.Code, -1);
    });
}

} // namespace

template <typename TLess> void TStatFreq::SortRows(TLess Less, const TMyThread *AThread)
{
    std::vector<TFreqItem> &rows = ActiveRows();
    // Without a thread the rows are sorted in place, so any index order is dropped as stale.
    if (!AThread) {
        // Every order is total: sorting the rows themselves gives the order an index sort would.
        std::sort(rows.begin(), rows.begin() + RowCount, Less);
        std::vector<int32_t>().swap(Order);
        return;
    }
    // Polled before the order's memory is taken, then as it is filled and sorted.
    if (Poll(TStatStep::Sorting, *AThread))
        throw EStatStopped{};
    // Starts from the current display order, or the identity when none exists. Order itself stays
    // unchanged until the sorted copy is placed, so a stop leaves the old order shown.
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(RowCount));
    for (int32_t row = 0; row < RowCount; ++row) {
        if ((static_cast<uint32_t>(row + 1) & PollMask) == 0 && Poll(TStatStep::Sorting, *AThread))
            throw EStatStopped{};
        order.push_back(Order.empty() ? row : Order[static_cast<size_t>(row)]);
    }
    SortPolled(
        order.begin(), order.end(),
        [&rows, &Less](int32_t A, int32_t B) {
            return Less(rows[static_cast<size_t>(A)], rows[static_cast<size_t>(B)]);
        },
        *AThread);
    // Swapping puts the old Order inside the closure. It is freed together with the closure when
    // the staged sorts are dropped.
    StageSorted([this, order = std::move(order)]() mutable { Order.swap(order); });
}

void TStatFreq::SortByComb(int32_t Dir, const TMyThread *AThread)
{
    SortRows(RowsBefore([Dir](const TFreqItem &A, const TFreqItem &B) { return CompareKeys(A.Code, B.Code, Dir); }),
             AThread);
}

void TStatFreq::SortByFreq(int32_t Dir, const TMyThread *AThread)
{
    SortRows(ByKeyThenCode([](const TFreqItem &Row) { return Row.Freq; }, Dir), AThread);
}

void TStatFreq::SortByParity(int32_t Dir, const TMyThread *AThread)
{
    SortRows(RowsBefore([Dir](const TFreqItem &A, const TFreqItem &B) {
                 // Parity is compared with -Dir, so Dir 1 puts the smaller class first. Ties fall
                 // to Freq, larger first, then to Code.
                 int result = CompareKeys(A.Parity, B.Parity, -Dir);
                 if (result == 0)
                     result = CompareKeys(A.Freq, B.Freq, 1);
                 return result != 0 ? result : CompareKeys(A.Code, B.Code, -1);
             }),
             AThread);
}

void TStatFreq::SortByLast(int32_t Dir, const TMyThread *AThread)
{
    SortRows(ByKeyThenCode([](const TFreqItem &Row) { return Row.Last; }, Dir), AThread);
}
