/*
 * Turns money amounts into the program's text and back, finds the first day of a week, month or
 * year, splits and counts in strings, and reports free physical memory. MoneyToStr rounds the
 * 1/10000 count to hundredths and builds the parts itself; TryMoneyToCurr strips the currency and
 * the group blanks so that TryStrToCurr receives a plain amount.
 */
#include "core/UGlobalUtils.h"

#include "core/ProgramLocale.h"
#include "platform/MemoryStatus.h"

#include <algorithm>

std::string MoneyToStr(Currency Value)
{
    const int64_t count = Value.count();
    // Negating in unsigned arithmetic gives the magnitude even of the most negative count, whose
    // absolute value does not fit in int64_t.
    const uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    static_assert(ProgramLocale::CurrencyDecimals == 2);
    // From 1/10000 to 1/100 of the unit.
    const uint64_t hundredths = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    // Example: a count of 12345050 rounds to 123451 hundredths (the remainder 50 rounds up),
    // giving cents "51" and the whole part 1234.
    const std::string cents = std::to_string(hundredths % 100);
    std::string amount = groupThousands(std::to_string(hundredths / 100));
    amount += ProgramLocale::DecimalSeparator;
    // A single-digit cents value is padded: 12305 hundredths give "05" after the separator.
    amount += (cents.size() < 2 ? "0" : "") + cents;
    // The sign goes by the rounded value, so a count of -40 prints as zero with no minus.
    return applyCurrencyFormat(amount, count < 0 && hundredths != 0);
}

bool TryMoneyToCurr(std::string_view Text, Currency &Value)
{
    const std::string_view nbsp = ProgramLocale::ThousandSeparator;
    // The blank that separates groups and the currency: the no-break space the program writes, or the
    // ordinary space a keyboard gives; answers its length at the front of S, 0 for none.
    const auto blankAt = [nbsp](std::string_view S) -> size_t {
        if (S.starts_with(' '))
            return 1;
        return S.starts_with(nbsp) ? nbsp.size() : 0;
    };
    const auto trim = [](std::string_view &s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
    };
    trim(Text);
    const std::string_view currency = ProgramLocale::CurrencyString;
    // The currency is dropped only together with the blank before it; without that blank Text
    // keeps it.
    if (Text.ends_with(currency)) {
        const std::string_view amount = Text.substr(0, Text.size() - currency.size());
        for (const std::string_view blank : {std::string_view(" "), nbsp})
            if (amount.ends_with(blank))
                Text = amount.substr(0, amount.size() - blank.size());
    }
    // The whole part's groups: the first of one to three digits, each further one of three.
    std::string plain;
    const size_t decimals = std::min(Text.find(ProgramLocale::DecimalSeparator), Text.size());
    size_t group = 0;
    bool grouped = false;
    for (size_t i = 0; i < decimals;) {
        if (const size_t blank = blankAt(Text.substr(i, decimals - i)); blank > 0) {
            // A blank is refused at the start or right after a sign (group 0), twice in a row,
            // after a first group of more than three digits, or after a later group not of exactly
            // three.
            if (group == 0 || group > 3 || (grouped && group != 3))
                return false;
            grouped = true;
            group = 0;
            i += blank;
            continue;
        }
        plain += Text[i];
        // Signs go into plain but are not digits of the group, so "-1 234" has a first group of
        // one.
        if (Text[i] != '-' && Text[i] != '+')
            ++group;
        ++i;
    }
    // The group ending at the decimal separator must also be three digits: "12 34" is refused, "12
    // 345" gives "12345".
    if (grouped && group != 3)
        return false;
    plain += Text.substr(decimals);
    return TryStrToCurr(plain, Value);
}

TDateTime FirstDayOfWeek(TDateTime D)
{
    // DayOfTheWeek counts Monday as 1, so subtracting it and adding 1 steps back whole days to
    // Monday.
    return D - DayOfTheWeek(D) + 1;
}

TDateTime FirstDayOfMonth(TDateTime D)
{
    int Year, Month, Day;
    DecodeDate(D, Year, Month, Day);
    return EncodeDate(Year, Month, 1);
}

TDateTime FirstDayOfYear(TDateTime D)
{
    int Year, Month, Day;
    DecodeDate(D, Year, Month, Day);
    return EncodeDate(Year, 1, 1);
}

int32_t CountChar(std::string_view S, char Ch)
{
    return static_cast<int32_t>(std::count(S.begin(), S.end(), Ch));
}

bool IsBlank(std::string_view Line)
{
    return Line.find_first_not_of(" \t") == std::string_view::npos;
}

TStrArray SplitStr(std::string_view S, char Sep)
{
    TStrArray Parts;
    std::size_t start = 0;
    // Example: "a,,b," with ',' gives "a", "" and "b"; an empty S gives no parts.
    for (std::size_t end = S.find(Sep); end != std::string_view::npos; end = S.find(Sep, start)) {
        Parts.emplace_back(S.substr(start, end - start));
        start = end + 1;
    }
    if (start < S.size())
        Parts.emplace_back(S.substr(start));
    return Parts;
}

int32_t CountTrue(const TDynBoolArr &A)
{
    return static_cast<int32_t>(std::count(A.begin(), A.end(), true));
}

uint64_t GetAvailPhysMem()
{
    return platform::availablePhysicalMemory();
}
