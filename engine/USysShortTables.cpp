/*
 * Both tables probe linearly from a hashed slot and wrap at the end of the array. The profile memo
 * is sized once by Reset and places a key by scaling its first word to the table size. The set map
 * starts empty, doubles a power-of-two array to stay at most half full, and places a key by mixing
 * both 64-bit halves.
 */
#include "engine/USysShortTables.h"

#include <algorithm>

uint64_t MixBits(uint64_t X)
{
    X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ull;
    X = (X ^ (X >> 27)) * 0x94D049BB133111EBull;
    return X ^ (X >> 31);
}

// At most four entries in five slots used, so that probes stay short.
static size_t slotsFor(int64_t MaxEntries)
{
    // For example MaxEntries 8 gives 8 + 2 + 1 = 11 slots.
    return size_t(MaxEntries) + size_t(MaxEntries) / 4 + 1;
}

void TQuotaMemoTable::Reset(int64_t MaxEntries)
{
    // Swapping with an empty vector hands back the old capacity, which clear or a smaller assign
    // would keep.
    std::vector<TEntry>().swap(Entries);
    if (MaxEntries > 0)
        Entries.assign(slotsFor(MaxEntries), TEntry{0, 0, 0, 0, false});
}

uint64_t TQuotaMemoTable::BytesFor(int64_t MaxEntries)
{
    return MaxEntries > 0 ? slotsFor(MaxEntries) * sizeof(TEntry) : 0;
}

size_t TQuotaMemoTable::slotOf(const TProfileKey &Key) const
{
    // The high 64 bits of A times the slot count fall in 0..Slots() - 1: with 100 slots, A = 2^63
    // lands in slot 50.
    return size_t((unsigned __int128)Key.A * Entries.size() >> 64);
}

bool TQuotaMemoTable::Find(const TProfileKey &Key, TQuotaMemo &Memo) const
{
    for (size_t slot = slotOf(Key);; slot = slot + 1 == Entries.size() ? 0 : slot + 1) {
        const TEntry &entry = Entries[slot];
        if (!entry.Used)
            return false;
        if (entry.A == Key.A && entry.B == Key.B) {
            Memo = TQuotaMemo{entry.Position, entry.Pool};
            return true;
        }
    }
}

void TQuotaMemoTable::Store(const TProfileKey &Key, const TQuotaMemo &Memo)
{
    size_t slot = slotOf(Key);
    // An entry with the same key is overwritten in place; otherwise the first free slot is taken.
    while (Entries[slot].Used && (Entries[slot].A != Key.A || Entries[slot].B != Key.B))
        slot = slot + 1 == Entries.size() ? 0 : slot + 1;
    Entries[slot] = TEntry{Memo.Position, Key.A, Key.B, uint8_t(Memo.Pool), true};
}

void TNumberSetTable::Clear(const TMemoryWatch *NewWatch)
{
    Watch = NewWatch;
    std::vector<TEntry>().swap(Entries);
    Used = 0;
    HasEmpty = false;
    EmptyValue = 0;
}

size_t TNumberSetTable::slotOf(TNumberSet Key) const
{
    // The high half is mixed before it is folded in, so numbers 65..128 also reach the low bits
    // the mask keeps.
    const uint64_t hash = MixBits(uint64_t(Key) ^ MixBits(uint64_t(Key >> 64)));
    return size_t(hash & (Entries.size() - 1));
}

TNumberSet *TNumberSetTable::Find(TNumberSet Key)
{
    if (Key == 0)
        return HasEmpty ? &EmptyValue : nullptr;
    if (Entries.empty())
        return nullptr;
    // Insert keeps at least half the slots free, so every probe meets a free slot and ends.
    for (size_t slot = slotOf(Key);; slot = (slot + 1) & (Entries.size() - 1)) {
        TEntry &entry = Entries[slot];
        if (entry.Key == Key)
            return &entry.Value;
        if (entry.Key == 0)
            return nullptr;
    }
}

void TNumberSetTable::Insert(TNumberSet Key, TNumberSet Value)
{
    if (Key == 0) {
        HasEmpty = true;
        EmptyValue = Value;
        return;
    }
    // Half the slots at most in use; the size stays a power of two.
    if (2 * (Used + 1) > Entries.size()) {
        const size_t size = std::max<size_t>(64, 2 * Entries.size());
        // The watch is asked before the new array is made, so a refusal leaves the entries as they
        // were.
        if (Watch)
            Watch->Take(size * sizeof(TEntry));
        std::vector<TEntry> old(size, TEntry{0, 0});
        old.swap(Entries);
        Used = 0;
        for (const TEntry &entry : old)
            if (entry.Key != 0)
                Insert(entry.Key, entry.Value);
    }
    size_t slot = slotOf(Key);
    while (Entries[slot].Key != 0 && Entries[slot].Key != Key)
        slot = (slot + 1) & (Entries.size() - 1);
    Used += Entries[slot].Key == 0 ? 1 : 0;
    Entries[slot] = TEntry{Key, Value};
}
