/*
 * Finds the series or breaks of k-number combinations across the working draws. NumberDraws holds
 * one bit set per number with a bit per draw; ANDing the sets of a combination's numbers gives the
 * draws holding it, which ScanSeries or ScanBreaks turn into lengths. SetParams validates the
 * input and builds the bit sets. Start either computes one combination at once or picks a method,
 * allocates tables against free memory and runs Execute in a worker. Every length passes through
 * Record, which updates the per-length tables, Details1 when k is 1, and the combination rows when
 * ShowCombs is set. The Finish methods then trim and complete these tables.
 */
#include "stats/UStatSerieBreak.h"

#include "core/MemoryEstimate.h"
#include "core/UComb.h"
#include "core/USort.h"
#include "engine/UGame.h"
#include "stats/UStatFreqCombs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Calls Visit(L) for each run of consecutive draws in Held, of L draws.
template <typename TVisit> void ScanSeries(const std::vector<uint64_t> &Held, TVisit &&Visit)
{
    // previous starts at -2 so that no draw, not even draw 0, continues a run. Example: draws 3,
    // 4, 5 and 9 give runs of 3 and 1.
    int32_t run = 0;
    int64_t previous = -2;
    for (size_t w = 0; w < Held.size(); ++w)
        for (uint64_t word = Held[w]; word != 0; word &= word - 1) {
            const auto draw = static_cast<int64_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)));
            if (draw != previous + 1 && run > 0) {
                Visit(run);
                run = 0;
            }
            ++run;
            previous = draw;
        }
    if (run > 0)
        Visit(run);
}

// Calls Visit(g) for each pair of neighbouring draws in Held, g draws apart.
template <typename TVisit> void ScanBreaks(const std::vector<uint64_t> &Held, TVisit &&Visit)
{
    // No break is reported before the first draw holding the combination. Draws 3 and 4 give a gap
    // of 0; draws 3 and 9 give 5.
    int64_t previous = -1;
    for (size_t w = 0; w < Held.size(); ++w)
        for (uint64_t word = Held[w]; word != 0; word &= word - 1) {
            const auto draw = static_cast<int64_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)));
            if (previous >= 0)
                Visit(static_cast<int32_t>(draw - previous - 1));
            previous = draw;
        }
}

constexpr int64_t IndexLimit = std::numeric_limits<int32_t>::max(); // combination indexes are 32-bit

} // namespace

TStatSerieBreak::TStatSerieBreak(const TGameInfo *Game, bool AIsSeries, TProgressProc OnProgress,
                                 TFinishedProc AOnFinished)
    : TStatDetails(Game, nullptr, std::move(OnProgress)), IsSeries(AIsSeries)
{
    OnFinished = std::move(AOnFinished);
}

TStatSerieBreak::~TStatSerieBreak()
{
    Thread.reset(); // the worker reads this object's members
}

int32_t TStatSerieBreak::MaxCombLen() const
{
    const int32_t longest = std::min<int32_t>(Game->MaxK, K);
    if (longest < 2)
        return longest;
    // Stops before the first k whose C(N, k) exceeds the index limit. Example: for N 80, C(80, 6)
    // is 300,500,200 but C(80, 7) is 3,176,716,400, so the result is 6 when the other bounds allow
    // 7.
    for (int32_t k = 2; k <= longest; ++k)
        if (Binomial(N, k) > IndexLimit)
            return k - 1;
    return longest;
}

void TStatSerieBreak::SetParams(int32_t ACombLen, bool AShowCombs, bool ACountStd, bool AOneComb,
                                const TDynByteArr &Comb)
{
    if (AOneComb) {
        if (ACombLen < 1 || ACombLen > N || Comb.size() < static_cast<size_t>(ACombLen) ||
            std::any_of(Comb.begin(), Comb.begin() + ACombLen, [this](uint8_t n) { return n < 1 || n > N; }))
            throw std::invalid_argument("TStatSerieBreak::SetParams: the combination is not one of 1..N");
    } else if (ACombLen < 1 || ACombLen > std::max(MaxCombLen(), 1)) {
        throw std::invalid_argument("TStatSerieBreak::SetParams: combination length outside 1..MaxCombLen");
    }
    // Any running worker is stopped before the results it writes are freed.
    DropWorker();
    State = ssParams;
    FreeResults();
    CombLen = ACombLen;
    ShowCombs = AShowCombs;
    CountStd = ACountStd;
    OneComb = AOneComb;
    // With OneComb, Work holds the given numbers; otherwise it holds zeros for the scans to fill.
    if (OneComb)
        Work.assign(Comb.begin(), Comb.begin() + CombLen);
    else
        Work.assign(static_cast<size_t>(CombLen), 0);
    // The bit sets reflect the working draws as they are now, so SetParams must run again after
    // the draws change.
    BuildDrawSets();
}

void TStatSerieBreak::BuildDrawSets()
{
    // Words rounded up, e.g. 130 draws need 3 words. Draw d is bit d % 64 of word d / 64 in its
    // number's row.
    DrawWords = (DrawCount + 63) / 64;
    NumberDraws.assign(static_cast<size_t>(N) * static_cast<size_t>(DrawWords), 0);
    for (int32_t d = 0; d < DrawCount; ++d) {
        const TDynByteArr &numbers = Draws[static_cast<size_t>(d)].Numbers;
        const size_t count = std::min(numbers.size(), static_cast<size_t>(K));
        // At most K numbers per draw are used, and numbers outside 1..N are skipped.
        for (size_t i = 0; i < count; ++i)
            if (numbers[i] >= 1 && numbers[i] <= N)
                NumberDraws[(numbers[i] - 1u) * static_cast<size_t>(DrawWords) + static_cast<size_t>(d / 64)] |=
                    uint64_t{1} << (d % 64);
    }
}

void TStatSerieBreak::Start(std::function<void(const TMyThread &Thread)> Arrange)
{
    // A single combination bypasses the worker, method choice and tables.
    if (OneComb) {
        CalcOneComb();
        return;
    }
    DropWorker();
    State = ssParams;
    FreeResults();
    Details = CombLen == 1;
    ChooseMethod();
    TakeTables();
    StartComputing(std::move(Arrange));
}

void TStatSerieBreak::Stop()
{
    StopWorker();
}

void TStatSerieBreak::Finished()
{
    if (OnFinished)
        OnFinished();
}

void TStatSerieBreak::FreeResults()
{
    std::vector<TSerieCombItem>().swap(CombRows);
    std::vector<uint8_t>().swap(Seen);
    std::vector<uint8_t>().swap(LenSeen);
    TDynIntArr().swap(LenColumn);
    TDets().swap(Details1);
    FreeGDets(Details2);
    TTDets().swap(LenRows);
    TDynIntArr().swap(Lengths);
    CombRowCount = 0;
    LenCount = 0;
    MinLen = 0;
    MaxLen = -1;
    MeanLen = 0;
}

// ---------------------------------------------------------------------------------------------------
// Method and tables

void TStatSerieBreak::ChooseMethod()
{
    // Method 1 visits the C(K, k) subsets of each draw and marks each combination in Seen so it is
    // scanned once; Method 2 enumerates all C(N, k) combinations. Example: N 49, K 6, k 2 and 1000
    // draws give 15 × 1000 = 15000 subsets against 1176 combinations, so Method 2 is chosen.
    const long double combs = Binomial(N, CombLen);
    const long double seenBytes = std::floor(combs / 8) + 1;
    const long double rowBytes = combs * sizeof(TSerieCombItem);
    const long double subsets = Binomial(K, CombLen) * static_cast<long double>(DrawCount);
    Method = 1;
    if (subsets > combs || !TableFits(seenBytes, 1, MemoryShareWhole))
        Method = 2;
    else if (ShowCombs && TableFits(combs, sizeof(TSerieCombItem), MemoryShareWhole) &&
             !TableFits(seenBytes + rowBytes, 1, MemoryShareWhole))
        Method = 2; // the rows rather than the visited set
    // With Method 2 only the rows need room, so ShowCombs survives there more often.
    const long double needed = Method == 1 ? seenBytes + rowBytes : rowBytes;
    if (ShowCombs && !TableFits(needed, 1, MemoryShareWhole))
        ShowCombs = false;
}

void TStatSerieBreak::TakeTables()
{
    const auto combs = static_cast<uint64_t>(SubsetCount(N, CombLen));
    // k = 1 never needs Seen, because ScanNumbers is used instead.
    if (Method == 1 && CombLen >= 2 && !TryAllocate(Seen, combs / 8 + 1))
        Method = 2;
    if (ShowCombs && !TryAllocate(CombRows, combs))
        ShowCombs = false;
}

void TStatSerieBreak::StartComputing(std::function<void(const TMyThread &Thread)> Arrange)
{
    const int64_t combs = SubsetCount(N, CombLen);
    if (CombLen == 1) {
        // For k = 1 the scan fills progress up to 8500, leaving the rest for FinishNumberTables,
        // which resumes from 8500.
        Progress.Init(8500, static_cast<int64_t>(N) * DrawCount, 0);
    } else {
        // Method 1 advances once per draw per subset pattern and Method 2 once per combination;
        // the standard-deviation pass adds one per combination.
        int64_t total = Method == 1 ? SubsetCount(K, CombLen) * DrawCount : combs;
        if (ShowCombs && CountStd)
            total += combs;
        Progress.Init(10000, total, 0);
    }
    // Arrange runs on the worker, and only when Execute reached ssComputed.
    StartWorker([this, Arrange = std::move(Arrange)](TMyThread &AThread) {
        Execute(AThread);
        if (State == ssComputed && Arrange)
            Arrange(AThread);
    });
}

// ---------------------------------------------------------------------------------------------------
// The worker

void TStatSerieBreak::Execute(TMyThread &AThread)
{
    ResetLengthTables();
    bool scanned;
    if (CombLen == 1)
        scanned = ScanNumbers(AThread);
    else if (Method == 1)
        scanned = ScanFromDraws(AThread);
    else
        scanned = ScanAllCombs(AThread);
    // Stopped, or no run at all (State stays ssParams).
    if (!scanned || LenCount == 0) {
        FreeResults();
        return;
    }
    if (Details)
        FinishNumberTables();
    if (ShowCombs && !FinishCombRows(AThread)) {
        FreeResults();
        return;
    }
    FinishLengthRows();
    LengthStats();
    // Seen and LenSeen are only needed while scanning; LenColumn is kept.
    std::vector<uint8_t>().swap(Seen);
    std::vector<uint8_t>().swap(LenSeen);
    State = ssComputed;
}

void TStatSerieBreak::ResetLengthTables()
{
    const auto draws = static_cast<size_t>(DrawCount);
    // DrawCount slots suffice: a series is at most DrawCount draws long (slot DrawCount - 1) and a
    // break at most DrawCount - 2 draws.
    LenRows.assign(draws, TSummaryItem{});
    LenSeen.assign(draws, 0);
    LenColumn.assign(draws, 0);
    Lengths.clear();
    LenCount = 0;
    if (Details)
        Details1.assign(static_cast<size_t>(N), TDetRow(Details1StartWidth));
    else
        Details1.clear();
}

bool TStatSerieBreak::ScanNumbers(TMyThread &AThread)
{
    TDrawSet held;
    for (int32_t number = 1; number <= N; ++number) {
        Work[0] = static_cast<uint8_t>(number);
        HeldBy(Work.data(), held);
        // For k = 1 the row is the number minus 1, which is also its Details1 row.
        Scan(held, number - 1);
        Progress.Advance(DrawCount);
        if (CheckStopped(AThread))
            return false;
    }
    return true;
}

bool TStatSerieBreak::ScanFromDraws(TMyThread &AThread)
{
    const auto n = static_cast<uint8_t>(N);
    const auto k = static_cast<uint8_t>(CombLen);
    const int64_t patterns = SubsetCount(K, CombLen);
    TDynByteArr pattern; // positions 1..K of a draw's numbers
    TDrawSet held;
    for (int64_t p = 0; p < patterns; ++p) {
        NextComb(pattern, static_cast<uint8_t>(K), k, p == 0);
        for (const TStatDraw &draw : Draws) {
            for (size_t i = 0; i < k; ++i)
                Work[i] = draw.Numbers[pattern[i] - 1u];
            // Every draw holding a combination leads to it, so Seen keeps each combination from
            // being scanned more than once; its bit also serves as its row.
            const auto bit = static_cast<uint64_t>(CombToIndex(n, k, Work.data()) - 1);
            uint8_t &seen = Seen[bit / 8];
            const auto mask = static_cast<uint8_t>(1u << (bit % 8));
            if ((seen & mask) == 0) {
                seen |= mask;
                HeldBy(Work.data(), held);
                Scan(held, static_cast<int32_t>(bit));
            }
            Progress.Advance(1);
            if (CheckStopped(AThread))
                return false;
        }
    }
    return true;
}

bool TStatSerieBreak::ScanAllCombs(TMyThread &AThread)
{
    const int64_t combs = SubsetCount(N, CombLen);
    TDrawSet held;
    for (int64_t r = 0; r < combs; ++r) {
        NextComb(Work, static_cast<uint8_t>(N), static_cast<uint8_t>(CombLen), r == 0);
        HeldBy(Work.data(), held);
        Scan(held, static_cast<int32_t>(r));
        Progress.Advance(1);
        if (CheckStopped(AThread))
            return false;
    }
    return true;
}

void TStatSerieBreak::HeldBy(const uint8_t *Comb, TDrawSet &Held) const
{
    const auto words = static_cast<size_t>(DrawWords);
    // Held starts as the first number's set and is ANDed with the others, e.g. draws {1, 2, 7} for
    // 5 and {2, 7, 8} for 9 give {2, 7}.
    const auto first = NumberDraws.begin() + static_cast<ptrdiff_t>((Comb[0] - 1u) * words);
    Held.assign(first, first + static_cast<ptrdiff_t>(words));
    for (int32_t i = 1; i < CombLen; ++i) {
        const uint64_t *set = NumberDraws.data() + (Comb[i] - 1u) * words;
        for (size_t w = 0; w < words; ++w)
            Held[w] &= set[w];
    }
}

void TStatSerieBreak::Scan(const TDrawSet &Held, int32_t Row)
{
    const auto record = [this, Row](int32_t Len) { Record(Len, Row); };
    if (IsSeries)
        ScanSeries(Held, record);
    else
        ScanBreaks(Held, record);
}

void TStatSerieBreak::Record(int32_t Len, int32_t Row)
{
    // A length seen for the first time takes the next Details1 column, so columns follow the order
    // of first appearance. Every row widens once LenCount passes the current width.
    const auto slot = static_cast<size_t>(SlotOf(Len));
    if (LenSeen[slot] == 0) {
        LenSeen[slot] = 1;
        LenColumn[slot] = LenCount++;
        Lengths.push_back(Len);
        if (Details && static_cast<size_t>(LenCount) > Details1.front().size())
            for (TDetRow &row : Details1)
                row.resize(static_cast<size_t>(LenCount));
    }
    if (Details)
        ++Details1[static_cast<size_t>(Row)][static_cast<size_t>(LenColumn[slot])].Value;
    if (ShowCombs) {
        TSerieCombItem &row = CombRows[static_cast<size_t>(Row)];
        const auto len = static_cast<uint16_t>(Len);
        // With Runs still 0 the first length sets both Min and Max.
        row.Min = row.Runs == 0 || len < row.Min ? len : row.Min;
        row.Max = row.Runs == 0 || len > row.Max ? len : row.Max;
        // Mean holds a running sum until FinishCombRows divides it by Runs.
        row.Mean += static_cast<float>(Len);
        ++row.Runs;
    }
    ++LenRows[slot].Sum;
}

// ---------------------------------------------------------------------------------------------------
// Finishing

void TStatSerieBreak::FinishNumberTables()
{
    // Rows are cut only when fewer lengths than the start width were found; otherwise Record has
    // already grown them to LenCount.
    if (LenCount < Details1StartWidth)
        for (TDetRow &row : Details1)
            row.resize(static_cast<size_t>(LenCount));
    for (size_t r = 0; r < Details1.size(); ++r)
        for (TDetItem &cell : Details1[r])
            cell.Draw = static_cast<int32_t>(r + 1);
    Progress.Init(10000, 3, 8500);
    // Each number's lengths with runs, in column order (Lengths is still in column order).
    Details2.assign(Details1.size(), TGItem{});
    WidestCount = 0;
    for (size_t r = 0; r < Details1.size(); ++r) {
        TGItem &item = Details2[r];
        for (size_t c = 0; c < Details1[r].size(); ++c)
            if (Details1[r][c].Value > 0)
                item.Items.push_back({Lengths[c], Details1[r][c].Value});
        item.Count = static_cast<int32_t>(item.Items.size());
        WidestCount = std::max(WidestCount, item.Count);
    }
    Progress.Advance(1);
    // Lengths is sorted only now, because the loop above pairs column c with Lengths[c].
    SortInts(Lengths.data(), LenCount);
    for (int32_t number = 0; number < N; ++number)
        SortGroupColumn(Details2, number, &TStatDetails::CompareGroupValue, -1);
}

bool TStatSerieBreak::FinishCombRows(TMyThread &AThread)
{
    for (size_t r = 0; r < CombRows.size(); ++r) {
        TSerieCombItem &row = CombRows[r];
        if (row.Runs == 0)
            continue;
        row.Index = static_cast<int32_t>(r + 1);
        // Index is the row position plus 1; the sum of lengths becomes their mean.
        row.Mean /= row.Runs;
    }
    // Dropping the rows without runs leaves the others in Index order.
    std::erase_if(CombRows, [](const TSerieCombItem &Row) { return Row.Runs == 0; });
    CombRows.shrink_to_fit();
    CombRowCount = static_cast<int32_t>(CombRows.size());
    if (!CountStd)
        return true;

    // The deviations need each mean first, so every remaining combination is rescanned. Dividing
    // by Runs gives the population deviation: lengths 1 and 3 have mean 2, squares 2 and StdDev 1.
    TDynByteArr comb(static_cast<size_t>(CombLen));
    TDrawSet held;
    for (TSerieCombItem &row : CombRows) {
        IndexToComb(static_cast<uint8_t>(N), static_cast<uint8_t>(CombLen), comb.data(), row.Index);
        HeldBy(comb.data(), held);
        const double mean = row.Mean;
        double squares = 0;
        const auto addDeviation = [&squares, mean](int32_t Len) { squares += (Len - mean) * (Len - mean); };
        if (IsSeries)
            ScanSeries(held, addDeviation);
        else
            ScanBreaks(held, addDeviation);
        row.StdDev = static_cast<float>(std::sqrt(squares / row.Runs));
        Progress.Advance(1);
        if (CheckStopped(AThread))
            return false;
    }
    // Combinations without rows are counted here, so progress reaches the total set in
    // StartComputing.
    Progress.Advance(static_cast<int32_t>(SubsetCount(N, CombLen) - CombRowCount));
    return true;
}

void TStatSerieBreak::FinishLengthRows()
{
    // Percent is each length's share of all runs, e.g. 30 of 120 runs gives 0.25.
    int64_t total = 0;
    for (size_t slot = 0; slot < LenRows.size(); ++slot) {
        LenRows[slot].Key = LengthAt(static_cast<int32_t>(slot));
        total += LenRows[slot].Sum;
    }
    // The keys grow with the slot, so the rows with runs stay ascending by length.
    std::erase_if(LenRows, [](const TSummaryItem &Row) { return Row.Sum == 0; });
    for (TSummaryItem &row : LenRows)
        row.Percent = static_cast<double>(row.Sum) / static_cast<double>(total);
}

void TStatSerieBreak::LengthStats()
{
    if (LenRows.empty())
        return;
    MinLen = LenRows.front().Key;
    MaxLen = LenRows.back().Key;
    int64_t runs = 0;
    long double lengths = 0;
    for (const TSummaryItem &row : LenRows) {
        runs += row.Sum;
        lengths += static_cast<long double>(row.Key) * static_cast<long double>(row.Sum);
    }
    // The mean is weighted by runs: three lengths of 1 and one of 4 give 7 / 4 = 1.75.
    MeanLen = static_cast<double>(lengths / static_cast<long double>(runs));
}

void TStatSerieBreak::CalcOneComb()
{
    // With both row tables off, the Row passed to Scan below is never read.
    ShowCombs = false;
    Details = false;
    FreeResults();
    ResetLengthTables();
    TDrawSet held;
    HeldBy(Work.data(), held);
    Scan(held, 0);
    if (LenCount > 0) {
        FinishLengthRows();
        LengthStats();
    } else {
        // With no run, LenRows is emptied rather than left holding DrawCount empty slots.
        TTDets().swap(LenRows);
    }
    std::vector<uint8_t>().swap(LenSeen);
}
