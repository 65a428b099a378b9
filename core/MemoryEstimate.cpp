/*
 * Weighs tables against the free physical memory that GetAvailPhysMem reports at each call, scaled
 * by the share a table may take.
 */
#include "core/MemoryEstimate.h"

#include "core/UGlobalUtils.h"

bool TableFits(long double Count, size_t RecordSize, double Share)
{
    const long double available = static_cast<long double>(GetAvailPhysMem()) * Share;
    return Count * static_cast<long double>(RecordSize) <= available;
}

uint64_t TableCapacity(size_t RecordSize, double Share)
{
    if (RecordSize == 0)
        return 0;
    const long double available = static_cast<long double>(GetAvailPhysMem()) * Share;
    return static_cast<uint64_t>(available / static_cast<long double>(RecordSize));
}

TMemoryWatch::TMemoryWatch(double Share)
    : FFloor(static_cast<uint64_t>(static_cast<long double>(GetAvailPhysMem()) * (1 - Share)))
{
}

void TMemoryWatch::Take(uint64_t Bytes) const
{
    const uint64_t available = GetAvailPhysMem();
    // The first test comes before the subtraction, so an unsigned amount below the floor cannot
    // wrap round to a huge free amount.
    if (available < FFloor || available - FFloor < Bytes)
        throw std::bad_alloc();
}
