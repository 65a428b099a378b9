#pragma once
// A set of combination ranks among 1..Total: one bit per combination while Total is small enough, else
// hashed.

#include <cstdint>
#include <unordered_set>
#include <vector>

class TRankSet {
public:
    // Empties the set for ranks 1..Total, with room for Expected ranks where it is hashed.
    void Reset(int64_t Total, int64_t Expected = 0);
    // Whether a set of ranks 1..Total is hashed.
    static bool Hashed(int64_t Total) { return Total > MaxBits; }
    bool Contains(int64_t Rank) const;
    void Insert(int64_t Rank);
    void Erase(int64_t Rank);

private:
    static constexpr int64_t MaxBits = int64_t(1) << 27;
    std::vector<bool> Bits;
    std::unordered_set<int64_t> Table;
};
