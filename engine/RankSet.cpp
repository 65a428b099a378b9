/*
 * Holds ranks among 1..Total in one of two forms chosen by Reset: a bit per rank, indexed Rank -
 * 1, or a hash set; the other members tell the form by whether Bits is empty.
 */
#include "engine/RankSet.h"

#include <cstddef>

void TRankSet::Reset(int64_t Total, int64_t Expected)
{
    // Emptied with their memory: a set of many ranks is not kept between runs.
    std::unordered_set<int64_t>().swap(Table);
    std::vector<bool>().swap(Bits);
    if (!Hashed(Total))
        Bits.resize(size_t(Total));
    else if (Expected > 0)
        Table.reserve(size_t(Expected));
}

bool TRankSet::Contains(int64_t Rank) const
{
    return Bits.empty() ? Table.count(Rank) != 0 : Bits[size_t(Rank) - 1];
}

void TRankSet::Insert(int64_t Rank)
{
    if (Bits.empty())
        Table.insert(Rank);
    else
        Bits[size_t(Rank) - 1] = true;
}

void TRankSet::Erase(int64_t Rank)
{
    if (Bits.empty())
        Table.erase(Rank);
    else
        Bits[size_t(Rank) - 1] = false;
}
