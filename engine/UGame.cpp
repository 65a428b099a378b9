/*
 * Checks a game definition against its rules and computes with it: the cost of bets, the wins of
 * hit histograms, and the turning of a combination's hit counts into those of the simple bets it
 * stands for. FindGameFault tests the rules in a fixed order and answers the first broken one, and
 * GameInfoFault turns that into English. The later routines index MinHits, Prizes, LevelCounts and
 * HitsTable on the strength of those rules. BuildLevelCounts must run before BuildHitsTable, which
 * sizes its rows from LevelCounts of BetSize, and ExpandHits reads both. Full-system counts come
 * from THitsInFull (Init, CountAtLeast, MakeExact), where Saturated marks a count that is not
 * exact in 64 bits.
 */
#include "engine/UGame.h"

#include "core/UComb.h"
#include "core/UGlobalFiles.h"
#include "engine/UHitsInFull.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

bool StakeInRange(Currency Stake)
{
    return Stake >= Currency() && Stake <= MaxStake;
}

bool FullSystemCountsExact(const TGameInfo &G, int N, int K)
{
    // A negative K, a K above N, or an N with no row in Newton answers false rather than indexing
    // out of range.
    if (K < 0 || K > N || size_t(N) >= Newton.size())
        return false;
    // The binomials and at-least counts the counting uses grow with the drawn numbers among the N: where
    // the most of them give exact counts, fewer do too.
    THitsInFull hits;
    hits.Init(uint8_t(N), uint8_t(K), uint8_t(std::min(int(G.Drawn), N)));
    hits.CountAtLeast();
    hits.MakeExact();
    // Any Saturated entry means some exact count overflowed 64 bits.
    if (std::find(hits.Counts.begin(), hits.Counts.end(), THitsInFull::Saturated) != hits.Counts.end())
        return false;
    if (!IsMultiBet(G, K))
        return true;
    // Every expanded count is at most the system's simple bets.
    using TWide = unsigned __int128;
    // betsEach is C(K, MultiFrom - 1), the simple bets one combination stands for; for example K =
    // 8 and MultiFrom = 7 give C(8, 6) = 28. The product with C(N, K) is taken in 128 bits so that
    // it cannot wrap before the comparison.
    const int64_t betsEach = Newton[size_t(K)][size_t(G.MultiFrom) - 1];
    return betsEach != THitsInFull::Saturated &&
           TWide(Newton[size_t(N)][size_t(K)]) * TWide(betsEach) < TWide(THitsInFull::Saturated);
}

TGameFault FindGameFault(const TGameInfo &G)
{
    using enum TGameRule;
    // The order matters: later rules index by values that earlier ones have bounded. For example,
    // MinHits is read only after its MaxSize entries are confirmed, and IsMultiBet is trusted only
    // after MultiFrom is checked.
    if (G.Id == 0)
        return {IdZero};
    if (!NamesAFile(G.ShortName))
        return {ShortName};
    if (G.MaxNumber < 1 || G.MaxNumber > 99)
        return {MaxNumber};
    if (G.Drawn < 1 || G.Drawn > G.MaxNumber)
        return {Drawn};
    if (G.MinK < 1 || G.MinK > G.MaxK)
        return {MinK};
    if (G.MaxK > G.MaxSize)
        return {MaxK};
    if (G.MaxSize > G.MaxNumber)
        return {MaxSize};
    if (G.BetSize < 1 || G.BetSize > G.MaxSize)
        return {BetSize};
    if (G.HasSystems && G.MultiFrom != G.BetSize + 1)
        return {MultiFrom};
    if (G.HasSystems && G.BetSize > G.MaxK)
        return {SystemBetSize};
    // The hits table and the vectors of a multi-bet size reach BetSize hits only, which a combination
    // takes past only when both it and the draw hold more numbers than a bet.
    if (G.HasSystems && std::min(G.Drawn, G.MaxSize) > G.BetSize)
        return {SystemHits};
    if (G.MinHits.size() != G.MaxSize)
        return {MinHitsCount};
    // The loop starts at the smaller of MinK and BetSize, because MinWinHits reads from MinK up
    // while BuildLevelCounts and BuildHitsTable read from BetSize up.
    for (int k = std::min(G.MinK, G.BetSize); k <= G.MaxSize; ++k) {
        const int minHits = G.MinHits[size_t(k) - 1];
        if (minHits < 1 || minHits > k)
            return {MinHitsRange, k};
        if (IsMultiBet(G, k) && minHits > G.BetSize)
            return {MinHitsAboveBet, k};
        // A multi-bet's winning levels are those of its simple bets, or fewer of them.
        if (IsMultiBet(G, k) && minHits < G.MinHits[size_t(G.BetSize) - 1])
            return {MinHitsBelowBet, k};
    }
    if (G.Prizes.size() != G.MaxK)
        return {PrizeRows};
    for (const auto &row : G.Prizes)
        if (row.size() != G.MaxK)
            return {PrizeRowLength};
    if (!StakeInRange(G.BasicStake) || !StakeInRange(G.WinStake))
        return {Stake};
    // C(MaxSize, BetSize) is the most simple bets any allowed system stands for.
    if (G.HasSystems && Newton[G.MaxSize][G.BetSize] > INT32_MAX)
        return {SystemBetsCount};
    // Each size is tried over a full system of all MaxNumber numbers.
    for (int k = 1; k <= G.MaxSize; ++k)
        if (!FullSystemCountsExact(G, G.MaxNumber, k))
            return {FullSystemCounts, k};
    return {};
}

std::string GameInfoFault(const TGameInfo &G)
{
    const TGameFault fault = FindGameFault(G);
    // The size text is used only by the per-size rules.
    const std::string size = std::to_string(fault.Size);
    switch (fault.Rule) {
    case TGameRule::None:
        return {};
    case TGameRule::IdZero:
        return "the game id is 0";
    case TGameRule::ShortName:
        return "the short name names the draws file and cannot stand as a file name";
    case TGameRule::MaxNumber:
        return "MaxNumber is outside 1..99";
    case TGameRule::Drawn:
        return "Drawn is outside 1..MaxNumber";
    case TGameRule::MinK:
        return "MinK is outside 1..MaxK";
    case TGameRule::MaxK:
        return "MaxK is above MaxSize";
    case TGameRule::MaxSize:
        return "MaxSize is above MaxNumber";
    case TGameRule::BetSize:
        return "BetSize is outside 1..MaxSize";
    case TGameRule::MultiFrom:
        return "MultiFrom is not BetSize + 1 in a game with systems";
    case TGameRule::SystemBetSize:
        return "BetSize is above MaxK in a game with systems";
    case TGameRule::SystemHits:
        return "a combination of MaxSize numbers can take more hits than BetSize in a game with systems";
    case TGameRule::MinHitsCount:
        return "MinHits does not hold MaxSize entries";
    case TGameRule::MinHitsRange:
        return "MinHits of size " + size + " is outside 1.." + size;
    case TGameRule::MinHitsAboveBet:
        return "MinHits of size " + size + " is above BetSize";
    case TGameRule::MinHitsBelowBet:
        return "MinHits of size " + size + " is below that of BetSize";
    case TGameRule::PrizeRows:
        return "Prizes does not hold MaxK rows";
    case TGameRule::PrizeRowLength:
        return "a row of Prizes does not hold MaxK entries";
    case TGameRule::Stake:
        return "a stake is outside 0.." + CurrToStr(MaxStake);
    case TGameRule::SystemBetsCount:
        return "the simple bets of MaxSize numbers leave 32 bits";
    case TGameRule::FullSystemCounts:
        return "the counts of a full system of MaxNumber numbers, " + size + " per combination, leave 64 bits";
    }
    // Reached only for a Rule value outside the enumerators, since each named case returns.
    return "an unknown rule is broken";
}

bool IsMultiBet(const TGameInfo &G, int K)
{
    return G.HasSystems && K >= G.MultiFrom;
}

// For example, BasicStake 2, Count 3, K = 8 and MultiFrom = 7 give 2 × 3 × C(8, 6) = 168.
Currency BetCost(const TGameInfo &G, int K, int32_t Count)
{
    Currency cost = G.BasicStake * Count;
    if (IsMultiBet(G, K))
        cost = cost * Newton[size_t(K)][size_t(G.MultiFrom) - 1];
    return cost;
}

namespace {

int ClampK(const TGameInfo &G, int K)
{
    // A size outside MinK..MaxK uses the nearest covered row of MinHits and Prizes.
    return std::clamp(K, int(G.MinK), int(G.MaxK));
}

// Entries whose hits fall outside HitsFrom..HitsTo, or outside the prize row, add nothing.
template <typename TCount>
Currency SumWins(const TGameInfo &G, int K, int TopHits, const TCount *Vec, int Len, int HitsFrom, int HitsTo)
{
    // Entry i holds TopHits - i hits and is paid from prizes[hits - 1]; for example TopHits 6 and
    // i = 2 read prizes[3]. The low bound of at least 1 and the high bound within the row keep
    // that index valid.
    const auto &prizes = G.Prizes[size_t(ClampK(G, K)) - 1];
    const int low = std::max(HitsFrom, 1);
    const int high = std::min(HitsTo, int(prizes.size()));
    Currency win;
    for (int i = 0; i < Len; ++i) {
        const int hits = TopHits - i;
        if (Vec[i] == 0 || hits < low || hits > high)
            continue;
        const Currency prize = prizes[size_t(hits) - 1];
        // A level without a prize ("-", below zero) pays nothing.
        if (prize <= Currency())
            continue;
        // A count held at its type's largest value stands for more bets than it says.
        if (Vec[i] == std::numeric_limits<TCount>::max())
            throw std::overflow_error("WinAmount: more winning bets than a count holds");
        win += prize * Vec[i] * G.WinStake;
    }
    return win;
}

// Each count of combinations at a level (entry i holds TopHits - i hits) becomes the counts of the simple
// bets they stand for: BetsAt(M, j) of the bets of a combination with M hits count at entry j. A count
// beyond the vector's type holds the type's largest value.
template <typename TCount, typename TBetsAt>
void ExpandHitCounts(int TopHits, TCount *Vec, int Len, const TBetsAt &BetsAt)
{
    using TWide = __int128;
    const TWide most = std::numeric_limits<TCount>::max();
    // Walking from the lowest level up means that, when entry i's bets are added, the entries j >
    // i already hold bet counts. The entries above i still hold untouched combination counts.
    for (int i = Len - 1; i >= 0; --i) {
        const TCount count = Vec[i];
        if (count == 0)
            continue;
        Vec[i] = 0;
        for (int j = i; j < Len; ++j) {
            // Both factors are below 2^63: their product and a sum with a count fit in 127 bits.
            const TWide expanded = TWide(Vec[j]) + TWide(count) * TWide(BetsAt(TopHits - i, j));
            // A saturated count stays at the type's largest value; SumWins later throws if such a
            // count wins a prize.
            Vec[j] = TCount(std::min(expanded, most));
        }
    }
}

template <typename TCount>
void ExpandTableHits(const TGameInfo &G, int S, int TopHits, TCount *Vec, int Len)
{
    if (S < 1 || size_t(S) > G.HitsTable.size())
        throw std::out_of_range("ExpandHits: the hits table has no row for " + std::to_string(S) + " numbers");
    const auto &rows = G.HitsTable[size_t(S) - 1];
    // A vector shorter than betLevels holds the lowest levels, so its entry j maps to table column
    // betLevels - Len + j. For example, betLevels 4 and Len 2 map j = 0 to column 2.
    const int betLevels = G.LevelCounts[size_t(G.BetSize) - 1];
    ExpandHitCounts(TopHits, Vec, Len, [&rows, betLevels, Len](int M, int j) {
        return rows[size_t(M) - 1][size_t(betLevels - Len + j)];
    });
}

// C(N, K); 0 when K is outside 0..N.
int64_t Choose(int N, int K)
{
    return K < 0 || K > N ? 0 : Newton[size_t(N)][size_t(K)];
}

// The exact counts of a full system, highest level first; a count the vector cannot hold throws.
template <typename TCount>
void CopyHitsInFull(int N, int K, int M, TCount *Vec, int Len, int Offset)
{
    THitsInFull hits;
    hits.Init(uint8_t(N), uint8_t(K), uint8_t(M));
    hits.CountAtLeast();
    hits.MakeExact();
    for (int i = 0; i < Len; ++i) {
        // For example, Len 3 and Offset 2 fill levels 4, 3 and 2. A level outside 0..K gets 0.
        const int level = Len + Offset - 1 - i;
        const int64_t count = level >= 0 && level <= K ? hits.Counts[size_t(level)] : 0;
        bool fits = count != THitsInFull::Saturated;
        // A 64-bit vector needs only the Saturated test; narrower ones must also hold the value.
        if constexpr (sizeof(TCount) < sizeof(int64_t))
            fits = fits && count <= std::numeric_limits<TCount>::max();
        if (!fits)
            throw std::overflow_error("HitsInFullVector: a count leaves the vector's range");
        Vec[i] = TCount(count);
    }
}

} // namespace

int MinWinHits(const TGameInfo &G, int K)
{
    return G.MinHits[size_t(ClampK(G, K)) - 1];
}

int HitLevelCount(const TGameInfo &G, int K)
{
    // A size above MaxK takes MaxK's count. One below MinK counts the levels from MinK's fewest
    // winning hits up to K: K = 3 with MinHits 2 gives 2, and a K below that gives 0.
    if (K > G.MaxK)
        return G.LevelCounts[size_t(G.MaxK) - 1];
    if (K < G.MinK)
        return std::max(0, K - G.MinHits[size_t(G.MinK) - 1] + 1);
    return G.LevelCounts[size_t(K) - 1];
}

Currency WinAmount(const TGameInfo &G, int K, int TopHits, const int32_t *Vec, int Len)
{
    return SumWins(G, K, TopHits, Vec, Len, 1, TopHits);
}

Currency WinAmount(const TGameInfo &G, int K, int TopHits, const int64_t *Vec, int Len)
{
    return SumWins(G, K, TopHits, Vec, Len, 1, TopHits);
}

Currency WinAmountInLevels(const TGameInfo &G, int K, int TopHits, const int64_t *Vec, int LowHits, int HighHits,
                           int Len)
{
    return SumWins(G, K, TopHits, Vec, Len, LowHits, HighHits);
}

void ExpandHits(const TGameInfo &G, int S, int TopHits, int32_t *Vec, int Len)
{
    ExpandTableHits(G, S, TopHits, Vec, Len);
}

void ExpandHits(const TGameInfo &G, int S, int TopHits, int64_t *Vec, int Len)
{
    ExpandTableHits(G, S, TopHits, Vec, Len);
}

void ExpandHitsOfAnySize(const TGameInfo &G, int S, int TopHits, int64_t *Vec, int Len)
{
    if (S < G.BetSize || S > G.MaxNumber)
        throw std::out_of_range("ExpandHitsOfAnySize: no simple bets of " + std::to_string(S) + " numbers");
    const int bet = G.BetSize;
    // A bet hitting hits = TopHits - j numbers takes hits of the M drawn numbers and bet - hits of
    // the S - M others. For example, S = 8, bet 6, M = 5 and hits 4 give C(5, 4) × C(3, 2) = 15.
    // Choose yields 0 for impossible splits.
    ExpandHitCounts(TopHits, Vec, Len, [S, bet, TopHits](int M, int j) {
        const int hits = TopHits - j;
        return Choose(M, hits) * Choose(S - M, bet - hits);
    });
}

void HitsInFullVector(int N, int K, int M, int32_t *Vec, int Len, int Offset)
{
    CopyHitsInFull(N, K, M, Vec, Len, Offset);
}

void HitsInFullVector(int N, int K, int M, int64_t *Vec, int Len, int Offset)
{
    CopyHitsInFull(N, K, M, Vec, Len, Offset);
}

void BuildLevelCounts(TGameInfo &G)
{
    // Sizes below BetSize keep 0 levels. A multi-bet size has MultiFrom - minHits levels, its hits
    // topping at BetSize; for example BetSize 6 and MinHits 3 give 4.
    G.LevelCounts.assign(G.MaxSize, 0);
    for (int k = G.BetSize; k <= G.MaxSize; ++k) {
        const int minHits = G.MinHits[size_t(k) - 1];
        G.LevelCounts[size_t(k) - 1] =
            uint8_t(IsMultiBet(G, k) ? G.MultiFrom - minHits : k - minHits + 1);
    }
}

bool BuildHitsTable(TGameInfo &G)
{
    const int bet = G.BetSize;
    const int betMinHits = G.MinHits[size_t(bet) - 1];
    // MaxSize rows of BetSize hit rows, each with LevelCounts[BetSize - 1] zeros. Only rows from
    // MultiFrom up are filled, and hit rows below betMinHits stay zero.
    G.HitsTable.assign(G.MaxSize, std::vector<TDynIntArr>(size_t(bet), TDynIntArr(G.LevelCounts[size_t(bet) - 1], 0)));
    THitsInFull hits;
    for (int s = G.MultiFrom; s <= G.MaxSize; ++s) {
        for (int m = betMinHits; m <= bet; ++m) {
            hits.Init(uint8_t(s), uint8_t(bet), uint8_t(m));
            hits.CountAtLeast();
            hits.MakeExact();
            TDynIntArr &levels = G.HitsTable[size_t(s) - 1][size_t(m) - 1];
            for (int j = betMinHits; j <= m; ++j) {
                // A count beyond 32 bits ends the build with false, leaving the table partly
                // filled.
                if (hits.Counts[size_t(j)] > INT32_MAX)
                    return false;
                // Column bet - j puts the most hits first; for example, bet 6 puts 6 hits in
                // column 0 and 3 hits in column 3.
                levels[size_t(bet - j)] = int32_t(hits.Counts[size_t(j)]);
            }
        }
    }
    return true;
}

void THitsInfo::Init(const TGameInfo &G, int N, int K, bool FromOne)
{
    LowHits = MinWinHits(G, K);
    // A multi-bet size tops at MultiFrom - 1 hits, the bet's own size; other sizes top at K,
    // capped at MaxK.
    HighHits = IsMultiBet(G, K) ? G.MultiFrom - 1 : std::min(K, int(G.MaxK));
    LevelCount = std::max(0, HighHits - LowHits + 1);
    // With FromOne the rows run from HighHits down to 1, not down to LowHits.
    RowCount = FromOne ? std::max(0, HighHits) : LevelCount;
    FirstLevel = FromOne ? 1 : LowHits;
    RowLabels.clear();
    for (int r = 0; r < RowCount; ++r)
        RowLabels.push_back(std::to_string(HighHits - r));
    // The columns are the drawn numbers that can fall among the N, from LowHits up.
    TopDrawn = std::min(int(G.Drawn), N);
    ColCount = std::max(0, TopDrawn - LowHits + 1);
    ColLabels.clear();
    for (int c = 0; c < ColCount; ++c)
        ColLabels.push_back(std::to_string(LowHits + c));
}
