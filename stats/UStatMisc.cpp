/*
 * Computes eleven properties of each working draw into the detail table, then groups and
 * summarizes them against expected values, keeps running means per column, and builds a two-byte
 * even/odd pattern per draw for the pattern table. The constructor registers both tables. Compute
 * fills Details row by row through CalcProperties. Only after that pass does the pattern pass read
 * the even and odd counts back from Details, so the two loops must run in this order. Expected
 * values are filled at construction when FromDraws is set, otherwise on each Compute from
 * PoolSize.
 */
#include "stats/UStatMisc.h"

#include "core/ProgramLocale.h"
#include "core/UComb.h"
#include "stats/UExpVal.h"

#include <utility>

const std::array<const char *, 11> MiscCaptions{
    "Parzyste",     "Nieparzyste",  "Pierwsze",       "Suma liczb",       "Suma cyfr",         "Suma 1 cyfry",
    "Suma 2 cyfry", "Wspólne liczby", "Minimalna liczba", "Maksymalna liczba", "Różnica"};

namespace {

// The enumerators index the columns of every detail row and of SummaryRows, in the same order as
// MiscCaptions.
enum TMiscColumn : size_t {
    mcEvens, mcOdds, mcPrimes, mcSum, mcDigitSum, mcTensSum, mcUnitsSum, mcCommon, mcFirst, mcLast, mcSpread
};

// Labels a pattern from its first byte (evens) and second byte (odds), each with a two-digit
// format.
std::string EvenOddText(const uint8_t *Pattern, int32_t, int32_t)
{
    return FormatFloat("00", Pattern[0]) + "P - " + FormatFloat("00", Pattern[1]) + "N";
}

} // namespace

TStatMisc::TStatMisc(const TGameInfo *Game, TSystem *Source, TProgressProc OnProgress)
    : TStatTables(Game, Source, std::move(OnProgress)), SummaryRows(PropertyCount)
{
    AddDetailTable(Details, Groups);
    AddPatternTable(Patterns, PatternGroups, EvenOddText);
    if (FromDraws)
        FillExpected(N, K);
}

void TStatMisc::FillExpected(int32_t PoolN, int32_t PoolK)
{
    // With an empty pool or nothing drawn, the expected values are left as they were.
    if (PoolN < 1 || PoolK < 1)
        return;
    // Odds are K minus the expected evens, the digit sum adds the tens and units expectations, and
    // the spread subtracts the expected smallest from the expected largest, so these entries must
    // be set after the ones they read.
    const auto set = [this](size_t Col, double Value) { SummaryRows[Col].Expected = Value; };
    set(mcEvens, ExpEvens(PoolN, PoolK));
    set(mcOdds, PoolK - ExpEvens(PoolN, PoolK));
    set(mcPrimes, ExpPrimes(PoolN, PoolK));
    set(mcSum, ExpSum(PoolN, PoolK));
    set(mcTensSum, ExpTensDigitSum(PoolN, PoolK));
    set(mcUnitsSum, ExpUnitsDigitSum(PoolN, PoolK));
    set(mcDigitSum, SummaryRows[mcTensSum].Expected + SummaryRows[mcUnitsSum].Expected);
    set(mcCommon, ExpCommon(PoolN, PoolK));
    set(mcFirst, ExpKthSmallest(PoolN, PoolK, 1));
    set(mcLast, ExpKthSmallest(PoolN, PoolK, PoolK));
    set(mcSpread, SummaryRows[mcLast].Expected - SummaryRows[mcFirst].Expected);
}

void TStatMisc::Compute(const TMyThread *Thread)
{
    // Nine progress units per draw: eight in the property pass and one in the pattern pass.
    Progress.Init(10000.0, 9 * static_cast<int64_t>(DrawCount), 0);
    NewDetails(Details, PropertyCount);
    FreeGDets(Groups);
    FreeCGDets(PatternGroups);
    // Over a system rather than past draws, expectations use PoolSize instead of the game's N.
    if (!FromDraws)
        FillExpected(PoolSize, K);
    for (int32_t i = 0; i < DrawCount; ++i) {
        CalcProperties(i);
        DrawDone(Thread, 8);
    }
    // Grouping, summaries and means need the whole detail table, so they follow the property pass.
    GroupAndSummarize(Details, Groups, SummaryRows, PropertyCount, WidestGroup);
    ColumnMeans(Details, PropertyCount, RunningMeans);

    NewPatterns(Patterns, 2);
    for (int32_t i = 0; i < DrawCount; ++i) {
        const TDetRow &row = Details[static_cast<size_t>(i)];
        uint8_t *pattern = Patterns.Pattern(i, 0);
        pattern[0] = static_cast<uint8_t>(row[mcEvens].Value);
        pattern[1] = static_cast<uint8_t>(row[mcOdds].Value);
        Patterns.SetItem(i, 0, i, 2);
        DrawDone(Thread);
    }
    GroupPatterns(Patterns, PatternGroups, WidestPatternGroup);
    SortTablesByDraw();
}

void TStatMisc::CalcProperties(int32_t Row)
{
    const TDynByteArr &numbers = Draws[static_cast<size_t>(Row)].Numbers;
    TDetRow &row = Details[static_cast<size_t>(Row)];
    int32_t evens = 0, primes = 0, tens = 0, units = 0;
    for (int32_t j = 0; j < K; ++j) {
        const uint8_t x = numbers[static_cast<size_t>(j)];
        evens += EvenTable[x] ? 1 : 0;
        // PrimeTable is indexed from number 1 at entry 0, while EvenTable is indexed by the number
        // itself.
        primes += PrimeTable[x - 1u] ? 1 : 0;
        // Each number adds its tens digit and its units digit, e.g. 37 adds 3 to tens and 7 to
        // units.
        tens += x / 10;
        units += x % 10;
    }
    row[mcEvens].Value = evens;
    row[mcOdds].Value = K - evens;
    row[mcPrimes].Value = primes;
    row[mcSum].Value = CombSum(numbers.data(), K);
    row[mcDigitSum].Value = tens + units;
    row[mcTensSum].Value = tens;
    row[mcUnitsSum].Value = units;
    // The first row has no previous draw: its 0 is a value of its own.
    row[mcCommon].Value =
        Row == 0 ? 0 : CountHits(K, K, numbers.data(), Draws[static_cast<size_t>(Row) - 1].Numbers.data());
    // Reading position 0 as the smallest and position K - 1 as the largest relies on the numbers
    // being stored ascending, e.g. 3 and 45 give a spread of 42. With K of 0 these three cells
    // keep their values.
    if (K > 0) {
        row[mcFirst].Value = numbers.front();
        row[mcLast].Value = numbers[static_cast<size_t>(K) - 1];
        row[mcSpread].Value = row[mcLast].Value - row[mcFirst].Value;
    }
}
