/*
 * Counts the hit vectors of drawn sets and keeps the distinct ones, each with its frequency, in
 * descending order. TGuarCounter walks an odometer over the subsets of the configuration's groups.
 * For each state it builds the drawn mask, counts each row's hits through HitHistogram and adds
 * the resulting vector with AddGuarVector. SetState places the odometer at any index so that
 * slices can run in parallel, and MergeGuarVectors joins their sorted lists. SetSampled turns one
 * group into stepping by a fractional stride.
 */
#include "engine/UGuarantyCount.h"

#include "core/HitHistogram.h"
#include "core/UComb.h"

#include <algorithm>
#include <cmath>

namespace {

// Descending order of vectors, entry by entry from the highest level.
bool higher(const int32_t *A, const int32_t *B, int Len)
{
    // Index 0 is the highest level: {3,1} comes before {2,5}.
    for (int i = 0; i < Len; ++i)
        if (A[i] != B[i])
            return A[i] > B[i];
    return false;
}

} // namespace

size_t AddGuarVector(TGuarVectors &Vectors, const int32_t *Hits, int Len, uint32_t Frequency)
{
    // The search finds the first vector that is not higher than Hits. An equal vector there gains
    // the frequency; otherwise inserting at that place keeps the list descending.
    const auto place =
        std::lower_bound(Vectors.begin(), Vectors.end(), Hits, [Len](const TGuarVector &V, const int32_t *H) {
            return higher(V.Hits.data(), H, Len);
        });
    if (place != Vectors.end() && std::equal(Hits, Hits + Len, place->Hits.begin()))
        place->Frequency += Frequency;
    else
        Vectors.insert(place, TGuarVector{TDynIntArr(Hits, Hits + Len), Frequency});
    return size_t(place - Vectors.begin());
}

bool MergeGuarVectors(TGuarVectors &Into, TGuarVectors &From, const std::function<bool()> &Stopped)
{
    // Vectors merged between two asks of Stopped.
    constexpr size_t StopTestEvery = 1024;
    TGuarVectors merged;
    merged.reserve(Into.size() + From.size());
    auto a = Into.begin(), b = From.begin();
    bool stopped = false;
    // Counting from 1, Stopped is first asked at the 1024th vector. After a stop, Into holds only
    // the vectors merged so far.
    for (size_t done = 1; a != Into.end() || b != From.end(); ++done) {
        if (done % StopTestEvery == 0 && Stopped()) {
            stopped = true;
            break;
        }
        const int len = int(a != Into.end() ? a->Hits.size() : b->Hits.size());
        // Equal vectors from both lists become one entry with their frequencies summed.
        if (b == From.end() || (a != Into.end() && higher(a->Hits.data(), b->Hits.data(), len))) {
            merged.push_back(std::move(*a++));
        } else if (a == Into.end() || higher(b->Hits.data(), a->Hits.data(), len)) {
            merged.push_back(std::move(*b++));
        } else {
            a->Frequency += b++->Frequency;
            merged.push_back(std::move(*a++));
        }
    }
    Into = std::move(merged);
    return !stopped;
}

TGuarCounter::TGuarCounter(const TGuarRows &Rows_, TNumberMask Fixed_, const TBlocks &Groups_)
    : Groups(Groups_), Rows(Rows_), Fixed(Fixed_),
      Wide(std::any_of(Rows_.Masks.begin(), Rows_.Masks.end(),
                       [](const TNumberMask &M) { return M.Hi != 0; })),
      Levels((size_t(Rows_.K) + 1) * HitLanes, 0), Work(size_t(Rows_.RowCount), 0)
{
}

void TGuarCounter::SetState(int64_t Index)
{
    for (TBlock &group : Groups) {
        if (group.Fixed)
            continue;
        // The index is read in mixed radix, with the first non-fixed group as the lowest digit.
        // With Totals 10 and 6, index 23 gives counters 4 and 3, both 1-based.
        group.Counter = Index % group.Total + 1;
        Index /= group.Total;
        if (group.Hits > 0)
            IndexToComb(group.Size, group.Hits, group.Subset.data(), group.Counter);
    }
}

void TGuarCounter::SetSampled(int Group, double Step)
{
    Sampled = Group;
    SampleStep = Step;
    SamplePos = 1.0;
}

int64_t TGuarCounter::Count(int64_t Sets, const std::function<bool()> &Stopped, int64_t Chunk,
                            const std::function<void(int64_t Done)> &OnChunk)
{
    int64_t done = 0, sinceChunk = 0;
    while (done < Sets) {
        countDrawn(drawnMask());
        advance(0);
        ++done;
        const bool stop = Stopped();
        // Each report counts the sets since the previous one, so all reports add up to the
        // returned count.
        if (++sinceChunk == Chunk || stop || done == Sets) {
            OnChunk(sinceChunk);
            sinceChunk = 0;
        }
        if (stop)
            break;
    }
    return done;
}

TNumberMask TGuarCounter::drawnMask() const
{
    TNumberMask drawn = Fixed;
    for (const TBlock &group : Groups)
        if (!group.Fixed)
            for (const uint8_t position : group.Subset)
                drawn.Add(group.Numbers[position - 1u]);
    return drawn;
}

void TGuarCounter::countDrawn(const TNumberMask &Drawn)
{
    const size_t stride = size_t(Rows.K) + 1;
    HitHistogram(Rows.Masks.data(), Rows.Masks.size(), Drawn, Wide, Levels.data(), stride);
    for (int i = 0; i < Rows.RowCount; ++i) {
        // Row i holds rows with HighHits - i hits; HighHits 6 gives 6, 5, 4, 3. Levels outside
        // FirstLevel..K count 0.
        const int hits = Rows.HighHits - i;
        int32_t rows = 0;
        if (hits >= Rows.FirstLevel && hits <= Rows.K)
            for (size_t lane = 0; lane < HitLanes; ++lane)
                rows += Levels[lane * stride + size_t(hits)];
        Work[size_t(i)] = rows;
    }
    // Levels is cleared for the next drawn set.
    std::fill(Levels.begin(), Levels.end(), 0);
    // Neighbouring drawn sets often give the same vector.
    if (Last < Vectors.size() && Vectors[Last].Hits == Work)
        ++Vectors[Last].Frequency;
    else
        Last = AddGuarVector(Vectors, Work.data(), Rows.RowCount, 1);
}

void TGuarCounter::firstSubset(TBlock &Group)
{
    for (size_t i = 0; i < Group.Subset.size(); ++i)
        Group.Subset[i] = uint8_t(i + 1);
    Group.Counter = 1;
}

void TGuarCounter::advance(size_t From)
{
    // The first non-fixed group that is not at its last subset moves on and ends the step. Each
    // group that wraps back to its first subset carries into the next group.
    for (size_t g = From; g < Groups.size(); ++g) {
        TBlock &group = Groups[g];
        if (group.Fixed)
            continue;
        if (int(g) == Sampled) {
            // A false result means the sampled group moved and the carry stops there.
            if (!advanceSampled(group))
                return;
            continue;
        }
        if (group.Counter < group.Total) {
            NextComb(group.Subset, group.Size, group.Hits, false);
            ++group.Counter;
            return;
        }
        firstSubset(group);
    }
}

bool TGuarCounter::advanceSampled(TBlock &Group)
{
    SamplePos += SampleStep;
    // With Step 2.5 the positions 3.5, 6, 8.5 round to 4, 6, 8. A rank past Total wraps the group
    // to its first subset and carries.
    const double rank = std::nearbyint(SamplePos);
    if (rank > double(Group.Total)) {
        SamplePos = 1.0;
        firstSubset(Group);
        return true;
    }
    Group.Counter = int64_t(rank);
    IndexToComb(Group.Size, Group.Hits, Group.Subset.data(), Group.Counter);
    return false;
}
