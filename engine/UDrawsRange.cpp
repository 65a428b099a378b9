/*
 * Keeps the settings that choose which draws are used: mode, start, end and anchor dates, a
 * period, an index span, allowed weekdays, month days, months and quarters, plus the stored From,
 * To and Count. Each game's settings are a byte record in the registry, under Key\GameId as the
 * value "Params". LoadDrawsRange fills in defaults, reads the stored record over them, then
 * repairs the result, so every field ends up within its allowed range. WriteDrawsRange and
 * ReadDrawsRange must list the fields in the same order, because the record has no tags. The text
 * helpers turn the flag arrays into lists for display.
 */
#include "engine/UDrawsRange.h"

#include "core/CalendarDate.h"
#include "core/ProgramLocale.h"
#include "core/UGlobalRegistry.h"
#include "engine/UGameMan.h"

#include <span>
#include <utility>

namespace {

constexpr const char *RangeValueName = "Params";

// From 30 December 1899 (day 0) to 31 December 9999.
bool IsStoredDate(TDateTime Date)
{
    // Negative values are rejected here, so dates before day 0 are refused.
    return Date >= 0 && IsCalendarDate(Date);
}

std::string RangeSection(const std::string &Key, uint8_t GameId)
{
    // std::to_string promotes the uint8_t to int, so Key "R" with id 3 gives "R\3" and not a
    // control character.
    return Key + "\\" + std::to_string(GameId);
}

void WriteFlags(platform::ByteWriter &Stream, std::span<const bool> Items)
{
    for (bool item : Items)
        Stream.put<uint8_t>(item ? 1 : 0);
}

void ReadBool(platform::ByteReader &Stream, bool &Value)
{
    // Raw starts from the current value, so the flag stays as it was if get leaves raw untouched.
    uint8_t raw = Value ? 1 : 0;
    Stream.get(raw);
    Value = raw != 0;
}

void ReadFlags(platform::ByteReader &Stream, std::span<bool> Items)
{
    for (bool &item : Items)
        ReadBool(Stream, item);
}

// Allowed items, or an empty text when all or none of them are.
template <typename TItemText>
std::string AllowedItems(std::span<const bool> Items, const char *Separator, TItemText ItemText)
{
    std::string text;
    size_t allowed = 0;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (!Items[i])
            continue;
        if (allowed++ > 0)
            text += Separator;
        text += ItemText(i);
    }
    // An empty text means "no restriction". For example, Quarters {true, false, true, false} gives
    // "1,3", while all four set, or none set, gives "".
    return allowed == 0 || allowed == Items.size() ? std::string() : text;
}

} // namespace

void DefaultDrawsRange(TDrawsRange &R)
{
    const TDateTime today = Today();
    R = TDrawsRange{};
    // The default range covers the last month, ending today.
    R.StartDate = IncMonth(today, -1);
    R.EndDate = today;
    R.AnchorDate = today;
}

void RepairDrawsRange(TDrawsRange &R)
{
    // Any mode code past drIndexes falls back to drAll.
    if (R.Mode > drIndexes)
        R.Mode = drAll;
    // Each of the three dates that is negative or not a calendar date becomes today.
    for (TDateTime *date : {&R.StartDate, &R.EndDate, &R.AnchorDate}) {
        if (!IsStoredDate(*date))
            *date = Today();
    }
    if (R.PeriodUnit > puDraw)
        R.PeriodUnit = puDay;
    if (R.PeriodCount < 1)
        R.PeriodCount = 1;
    if (R.FirstIndex < 1)
        R.FirstIndex = 1;
    if (R.LastIndex < 1)
        R.LastIndex = 1;
    // Both bounds are raised to at least 1 before this, so 9 and 4 become the span 4..9.
    if (R.FirstIndex > R.LastIndex)
        std::swap(R.FirstIndex, R.LastIndex);
}

void WriteDrawsRange(platform::ByteWriter &Stream, const TDrawsRange &R)
{
    Stream.put<uint8_t>(R.Mode);
    Stream.put<uint8_t>(R.UseStart ? 1 : 0);
    Stream.put<uint8_t>(R.UseEnd ? 1 : 0);
    Stream.put(R.StartDate);
    Stream.put(R.EndDate);
    Stream.put<uint8_t>(R.Backward ? 1 : 0);
    Stream.put<uint8_t>(R.UseAnchor ? 1 : 0);
    Stream.put(R.AnchorDate);
    Stream.put<uint8_t>(R.PeriodUnit);
    Stream.put(R.PeriodCount);
    Stream.put(R.FirstIndex);
    Stream.put(R.LastIndex);
    WriteFlags(Stream, R.WeekDays);
    WriteFlags(Stream, R.MonthDays);
    WriteFlags(Stream, R.Months);
    WriteFlags(Stream, R.Quarters);
    Stream.put(R.From);
    Stream.put(R.To);
    Stream.put(R.Count);
}

void ReadDrawsRange(platform::ByteReader &Stream, TDrawsRange &R)
{
    Stream.get(R.Mode);
    ReadBool(Stream, R.UseStart);
    ReadBool(Stream, R.UseEnd);
    Stream.get(R.StartDate);
    Stream.get(R.EndDate);
    ReadBool(Stream, R.Backward);
    ReadBool(Stream, R.UseAnchor);
    Stream.get(R.AnchorDate);
    Stream.get(R.PeriodUnit);
    Stream.get(R.PeriodCount);
    Stream.get(R.FirstIndex);
    Stream.get(R.LastIndex);
    ReadFlags(Stream, R.WeekDays);
    ReadFlags(Stream, R.MonthDays);
    ReadFlags(Stream, R.Months);
    ReadFlags(Stream, R.Quarters);
    Stream.get(R.From);
    Stream.get(R.To);
    Stream.get(R.Count);
}

void LoadDrawsRange(const TGameData &Game, const std::string &Key, TDrawsRange &R)
{
    // Defaults come first, so a game with no stored value still gets a full range, and repair then
    // fixes whatever the stored bytes held.
    DefaultDrawsRange(R);
    RegStream.Clear();
    if (RegStream.LoadFromReg(RangeSection(Key, Game.Info.Id), RangeValueName)) {
        platform::ByteReader stream(RegStream.Memory());
        ReadDrawsRange(stream, R);
    }
    RepairDrawsRange(R);
}

void SaveDrawsRange(uint8_t GameId, const TDrawsRange &R, const std::string &Key)
{
    platform::ByteWriter stream;
    WriteDrawsRange(stream, R);
    RegStream.Clear();
    RegStream.WriteData(RangeSection(Key, GameId), RangeValueName, stream.bytes());
}

std::string DrawsRangePartText(const TDrawsRange &Range, int Part)
{
    // The flag index is 0-based, and the text is 1-based: flag 0 is shown as "1".
    const auto number = [](size_t i) { return std::to_string(i + 1); };
    switch (Part) {
    case 0:
        // Weekdays are joined by spaces and shown by their short locale names; the other parts are
        // numbers joined by commas.
        return AllowedItems(Range.WeekDays, " ",
                            [](size_t i) { return std::string(ProgramLocale::ShortDayNames[i]); });
    case 1:
        return AllowedItems(Range.MonthDays, ",", number);
    case 2:
        return AllowedItems(Range.Months, ",", number);
    case 3:
        return AllowedItems(Range.Quarters, ",", number);
    default:
        return {};
    }
}

void DrawsRangeShortDays(const TDrawsRange &, std::string &)
{
}

std::string DrawsRangeDaysText(const TDrawsRange &R)
{
    static constexpr const char *Labels[4] = {"Dni tygodnia: ", "Dni miesiąca: ", "Miesiące: ", "Kwartały: "};
    std::string text;
    for (int part = 0; part < 4; ++part) {
        const std::string items = DrawsRangePartText(R, part);
        // Parts with no restriction are left out. If every part is left out, the text is "brak".
        if (!items.empty())
            text += Labels[part] + items + "; ";
    }
    return text.empty() ? "brak" : text;
}

std::string DrawsRangeSummary(const TDrawsRange &R, bool Short)
{
    // With no draws, the summary is only this text, and the dates are not formatted.
    if (R.Count == 0)
        return "Brak losowań";
    const std::string period = DateToStr(R.From) + " - " + DateToStr(R.To);
    std::string days;
    DrawsRangeShortDays(R, days);
    const std::string count = std::to_string(R.Count);
    // The short form uses abbreviated labels for the same three values.
    if (Short)
        return "LL: " + count + ";  O: " + period + ";  DT: " + days + ";";
    return "Liczba losowań: " + count + ";  Okres: " + period + ";  Dni tygodnia: " + days + ";";
}
