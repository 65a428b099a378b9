/*
 * Makes filters by kind code from a table of maker functions filled by RegisterFilterKind.
 * CreateFilter stamps each new filter with a run-wide serial. Filter lists sort by display number,
 * then serial, and every kind has its own display number, so members of one kind sit together.
 * TGroupFilter owns its member filters. Build turns each run of one kind into a single built
 * filter holding one condition per member, and TakeDraws, Prepare, Test and Finish act on the
 * built filters only, so Build must follow any change to the members. Last parameters live in the
 * registry per game and per kind. Filter sets are files made of a header, info, the list and a
 * CRC.
 */
#include "engine/UFilters.h"

#include "core/DateTime.h"
#include "core/UComb.h"
#include "core/UGlobalFiles.h"
#include "core/UGlobalRegistry.h"
#include "engine/UGameMan.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

// {kind, display number} in the order of the kind codes.
constexpr std::array<std::pair<uint32_t, uint32_t>, FilterKindCount> DisplayNumbers{{
    {fltSucc, 1},     {fltPar, 2},      {fltNPar, 3},     {fltFirst, 4},     {fltSum, 8},
    {fltSDigit1, 9},  {fltSDigit2, 10}, {fltSDigit12, 11}, {fltInt, 6},      {fltDigit, 12},
    {fltDist, 7},     {fltDiffs, 17},   {fltComb, 5},     {fltDBCN, 15},     {fltGDigit1, 13},
    {fltGDigit2, 14}, {fltDiffPos, 18}, {fltNumPos, 16},  {fltDiffsConf, 19},
}};

std::array<TFilterMaker, FilterKindCount + 1> FilterMakers{};

// Where the kinds' last parameters are kept, under a key of each game's id.
constexpr const char *SharedLastParamsSection = "Filters";

// Creation numbers of the filters of the whole run; the first filter gets 1.
uint32_t FilterSerial = 0;

bool IsFilterKind(uint32_t Kind)
{
    return Kind >= 1 && Kind <= FilterKindCount;
}

std::string TwoDigits(uint32_t Value)
{
    return Value < 10 ? "0" + std::to_string(Value) : std::to_string(Value);
}

} // namespace

uint32_t FilterDisplayNo(uint32_t Kind)
{
    // This is a linear search over the 19 pairs. An unknown kind gives 0.
    for (const auto &[kind, number] : DisplayNumbers)
        if (kind == Kind)
            return number;
    return 0;
}

uint32_t DigitValueCount(bool FirstDigit, uint8_t Max)
{
    // For the first digit this is the number of tens values, for example Max 49 gives 5 (0..4).
    // For the last digit it is 10, or Max when Max is below 10 (Max 6 gives 6).
    if (FirstDigit)
        return Max / 10 + 1u;
    return Max < 10 ? Max : 10u;
}

void TRangeBlock::Clamp(uint32_t KeptModes, uint8_t Fallback, int32_t Lower, int32_t Upper)
{
    // Modes of 32 and above are refused before the shift. A mode whose bit is clear in KeptModes
    // becomes Fallback; for example KeptModes 0b101 keeps only modes 0 and 2.
    if (Mode >= 32 || !(KeptModes & (1u << Mode)))
        Mode = Fallback;
    if (Mode == rmRange && Min > Max)
        std::swap(Min, Max);
    // An inverted bound pair becomes one value, so Lower 5 and Upper 3 give 5..5.
    Upper = std::max(Lower, Upper);
    // The values the block asks for; the other modes take theirs from the bounds when normalised.
    const bool asksNone = (Mode == rmExact && (Min < Lower || Min > Upper)) ||
                          (Mode == rmRange && (Max < Lower || Min > Upper)) ||
                          (Mode == rmAtLeast && Min > Upper) || (Mode == rmAtMost && Max < Lower);
    // A block that matches no value is left unclamped. Clamping exact 60 into 0..49 would give 49,
    // and the block would start matching.
    if (asksNone)
        return;
    Min = std::clamp(Min, Lower, Upper);
    Max = std::clamp(Max, Lower, Upper);
}

void TRangeBlock::RaiseTo(int32_t Least)
{
    // Both bounds are raised, so Min 2, Max 7 with Least 4 gives 4..7.
    Min = std::max(Min, Least);
    Max = std::max(Max, Least);
}

void TRangeBlock::Read(platform::ByteReader &Stream)
{
    Stream.get(Mode);
    Stream.get(Min);
    Stream.get(Max);
}

void TRangeBlock::Write(platform::ByteWriter &Stream) const
{
    Stream.put(Mode);
    Stream.put(Min);
    Stream.put(Max);
}

TFilter::TFilter(uint32_t Kind_, const TGameData *Game_, uint32_t N_, uint32_t K_, const TDynByteArr &Numbers_)
    : Game(Game_), N(N_), K(K_), Numbers(Numbers_), Kind(Kind_), DisplayNo(FilterDisplayNo(Kind_))
{
    // With no numbers given, the filter gets N numbers filled by FillNumbers; numbers that are
    // given are sorted ascending.
    if (Numbers.empty()) {
        Numbers.resize(N);
        FillNumbers(Numbers);
    } else {
        std::sort(Numbers.begin(), Numbers.end());
    }
}

TFilter::~TFilter() = default;

bool TFilter::SameAs(const TFilter &Other) const
{
    // Only the kind is compared; the parameters are not.
    return Other.Kind == Kind;
}

// The base versions of these hooks do nothing.
void TFilter::TakeDraws() {}

void TFilter::Prepare() {}

void TFilter::Finish() {}

void TFilter::SetDrawsManager(const TDrawsManager *) {}

void TFilter::LoadLastParams(const std::string &Section)
{
    RegStream.Clear();
    // The value is named by the kind's code. If there is no stored value, the filter keeps its
    // current parameters.
    if (!RegStream.LoadFromReg(Section, std::to_string(Kind)))
        return;
    platform::ByteReader stream(RegStream.Memory());
    LoadFromStream(stream);
}

void TFilter::SaveLastParams(const std::string &Section) const
{
    platform::ByteWriter stream;
    SaveToStream(stream);
    RegStream.Clear();
    RegStream.WriteData(Section, std::to_string(Kind), stream.bytes());
}

std::string LastParamsSection(uint8_t GameId)
{
    return std::string(SharedLastParamsSection) + "\\" + std::to_string(GameId);
}

// For each kind, the shared value is copied into every listed game that has no value of its own;
// games that already have one keep it. The shared value is deleted only when every game has a
// value afterwards.
void TakeOverSharedLastParams(const std::vector<uint8_t> &GameIds)
{
    // Without a game the values wait for a start that has one.
    if (GameIds.empty())
        return;
    TMyReg shared("", RegistryProduct, SharedLastParamsSection);
    for (uint32_t kind = 1; kind <= FilterKindCount; ++kind) {
        const std::string name = std::to_string(kind);
        TDynByteArr value;
        bool taken = true;
        if (LoadBytesFromReg(SharedLastParamsSection, name, value, std::numeric_limits<int32_t>::max()) > 0)
            for (const uint8_t id : GameIds) {
                const std::string section = LastParamsSection(id);
                TDynByteArr own;
                if (LoadBytesFromReg(section, name, own, 1) > 0)
                    continue;
                SaveBytesToReg(section, name, value);
                // A value that could not be written keeps the shared one for the next start.
                taken = taken && LoadBytesFromReg(section, name, own, 1) > 0;
            }
        if (taken)
            shared.DeleteValue(name);
    }
}

uint8_t TFilter::GameMaxNumber() const
{
    return Game->Info.MaxNumber;
}

uint8_t TFilter::GameDrawn() const
{
    return Game->Info.Drawn;
}

std::unique_ptr<TFilter> CreateFilter(uint32_t Kind, const TGameData *Game, uint32_t N, uint32_t K,
                                      const TDynByteArr &Numbers)
{
    // An out-of-range kind, or one with no registered maker, gives nullptr, and the serial does
    // not advance.
    if (!IsFilterKind(Kind) || !FilterMakers[Kind])
        return nullptr;
    ++FilterSerial;
    std::unique_ptr<TFilter> filter = FilterMakers[Kind](Game, N, K, Numbers);
    filter->Serial = FilterSerial;
    return filter;
}

TFilterMaker RegisterFilterKind(uint32_t Kind, TFilterMaker Maker)
{
    if (!IsFilterKind(Kind))
        return nullptr;
    // The table has FilterKindCount + 1 slots, so a kind code indexes it directly and slot 0 stays
    // unused. The previous maker is returned.
    return std::exchange(FilterMakers[Kind], Maker);
}

int CompareFilters(const TFilter *A, const TFilter *B, int)
{
    // Sorting by display number, then serial, keeps the members of one kind together and in
    // creation order. The third argument is ignored.
    if (A->DisplayNo != B->DisplayNo)
        return A->DisplayNo < B->DisplayNo ? -1 : 1;
    if (A->Serial != B->Serial)
        return A->Serial < B->Serial ? -1 : 1;
    return 0;
}

void InitFilterList(TFilterList &List)
{
    List.Compare = CompareFilters;
    List.Sorted = true;
    List.OwnsItems = true;
}

TGroupFilter::TGroupFilter(const TGameData *Game_, uint32_t N_, uint32_t K_, const TDynByteArr &Numbers_)
    : Game(Game_), N(N_), K(K_), Numbers(Numbers_)
{
    InitFilterList(Filters);
}

TGroupFilter::~TGroupFilter()
{
    Clear();
}

int TGroupFilter::AddFilter(TFilter *Filter, bool Copy)
{
    TFilter *member = Filter;
    // With Copy set, a new filter of the same kind is built with the group's Game and Numbers, and
    // the caller keeps Filter. Without it, the list owns Filter.
    if (Copy) {
        std::unique_ptr<TFilter> copy = CreateFilter(Filter->Kind, Game, Filter->N, Filter->K, Numbers);
        if (!copy)
            return -1;
        copy->Assign(*Filter);
        member = copy.release();
    }
    // Build is not called here, so the built filters stay as they were until the next Build.
    ++Count;
    return Filters.AddItem(member, false);
}

void TGroupFilter::Assign(const TGroupFilter &Source)
{
    N = Source.N;
    K = Source.K;
    Numbers = Source.Numbers;
    FindType = Source.FindType;
    // Copies are added to the members already present; the list is not cleared first.
    for (int i = 0; i < Source.Filters.Count(); ++i)
        AddFilter(Source.Filters.GetItem(i), true);
    Build();
}

uint32_t TGroupFilter::CountKind(uint32_t Kind) const
{
    uint32_t count = 0;
    for (int i = 0; i < Filters.Count(); ++i)
        if (Filters.GetItem(i)->Kind == Kind)
            ++count;
    return count;
}

TFilter *TGroupFilter::GetFilter(uint32_t I) const
{
    return Filters.GetItem(static_cast<int>(I));
}

// One built filter per kind present, holding one condition per member of that kind; its AndMode is
// that of the kind's last member.
void TGroupFilter::Build()
{
    Built.clear();
    Built.reserve(Count);
    uint32_t previousKind = 0;
    const int count = Filters.Count();
    for (int i = 0; i < count; ++i) {
        const TFilter *member = Filters.GetItem(i);
        if (member->Kind == previousKind)
            continue;
        previousKind = member->Kind;
        std::unique_ptr<TFilter> built = CreateFilter(member->Kind, Game, N, K, Numbers);
        if (!built)
            continue;
        const int members = static_cast<int>(CountKind(member->Kind));
        // Run of this kind: each member's parameters are copied in and recorded as one condition.
        // For example, members F02, F02, F08 give two built filters, and the first holds two
        // conditions.
        for (int j = i; j < std::min(count, i + members); ++j) {
            built->Assign(*Filters.GetItem(j));
            built->AddCondition();
        }
        Built.push_back(std::move(built));
    }
    BuiltCount = static_cast<uint32_t>(Built.size());
}

void TGroupFilter::Clear()
{
    Filters.Clear();
    Built.clear();
    Count = 0;
    BuiltCount = 0;
}

void TGroupFilter::TakeDraws()
{
    for (auto &filter : Built)
        filter->TakeDraws();
}

void TGroupFilter::Prepare()
{
    for (auto &filter : Built)
        filter->Prepare();
}

void TGroupFilter::Finish()
{
    for (auto &filter : Built)
        filter->Finish();
}

bool TGroupFilter::Test(const uint8_t *Comb)
{
    // Test stops at the first built filter that refuses the combination. A group with no built
    // filters accepts everything.
    for (auto &filter : Built)
        if (!filter->Test(Comb))
            return false;
    return true;
}

void TGroupFilter::SetDrawsManager(const TDrawsManager *Manager)
{
    for (auto &filter : Built)
        if (filter->Kind == fltDBCN)
            filter->SetDrawsManager(Manager);
}

std::string TGroupFilter::GetExpression() const
{
    return FilterListExpression(Filters);
}

// Joins each run of one kind as F followed by the two-digit display number. For example, one F01
// and two F02 members, with the first F02 in or-mode, give "F01 and (F02(1) or F02(2))".
std::string FilterListExpression(const TFilterList &List)
{
    std::string s;
    uint32_t previousKind = 0;
    for (int i = 0; i < List.Count(); ++i) {
        const TFilter *member = List.GetItem(i);
        if (member->Kind == previousKind)
            continue;
        previousKind = member->Kind;
        int count = 0;
        for (int j = 0; j < List.Count(); ++j)
            if (List.GetItem(j)->Kind == member->Kind)
                ++count;
        const std::string f = "F" + TwoDigits(member->DisplayNo);
        if (count == 1) {
            s += (i == 0 ? "" : " and ") + f;
            continue;
        }
        s += i == 0 ? "(" : " and (";
        // The link word comes from the AndMode of the run's first member.
        const char *link = member->AndMode ? " and " : " or ";
        for (int m = 1; m < count; ++m)
            s += f + "(" + std::to_string(m) + ")" + link;
        s += f + "(" + std::to_string(count) + "))";
    }
    return s;
}

void writeFilterList(platform::ByteWriter &Stream, const TFilterList &List)
{
    // The record holds the count, then each filter's kind code followed by its own parameters,
    // which lets readFilter create the right kind before reading the rest.
    Stream.put(static_cast<uint32_t>(List.Count()));
    for (int i = 0; i < List.Count(); ++i) {
        const TFilter *filter = List.GetItem(i);
        Stream.put(filter->Kind);
        filter->SaveToStream(Stream);
    }
}

std::unique_ptr<TFilter> readFilter(platform::ByteReader &Stream, const TGameData *Game, uint32_t N, uint32_t K,
                                    const TDynByteArr &Numbers, TFilterRecordRead How)
{
    uint32_t kind = 0;
    if (!Stream.get(kind))
        return nullptr;
    std::unique_ptr<TFilter> filter = CreateFilter(kind, Game, N, K, Numbers);
    if (!filter)
        return nullptr;
    // AsStored reads the record with ReadStored; the other mode uses LoadFromStream.
    if (How == TFilterRecordRead::AsStored)
        filter->ReadStored(Stream);
    else
        filter->LoadFromStream(Stream);
    return filter;
}

bool SaveFilterSet(const TFilterList &List, const std::string &FileName, const std::string &Title,
                   const std::string &Comment)
{
    platform::ByteWriter out;
    writeFileHeader(out, TFileHeader{CurrentFileVersion, 0, fkFilterSet, 0});
    writeFileInfo(out, TFileInfo{Now(), Title, Comment});
    writeFilterList(out, List);
    // The CRC is appended after everything else, and the bytes are written in one atomic file
    // write.
    AppendStreamCRC(out);
    return platform::writeFileAtomically(FileName, out.bytes());
}

bool LoadFilterSet(TFilterList &List, const TGameData *Game, uint32_t N, uint32_t K, const TDynByteArr &Numbers,
                   const std::string &FileName, TFilterRecordRead How)
{
    TDynByteArr bytes;
    if (!readFileBytes(FileName, bytes))
        return false;
    platform::ByteReader in(bytes);
    TFileInfo info;
    uint32_t count = 0;
    // The header is skipped without being read. Filters added before a failure remain in List.
    if (!in.skip(FileHeaderSize) || !readFileInfo(in, info) || !in.get(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<TFilter> filter = readFilter(in, Game, N, K, Numbers, How);
        if (!filter)
            return false;
        List.AddItem(filter.release(), false);
    }
    return true;
}
