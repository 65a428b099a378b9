/*
 * Pins down the UGlobalUtils helpers: the exact bytes and rounding of MoneyToStr, TryMoneyToCurr
 * reading those texts and typed variants back, calendar starts, splitting and counting, and
 * GetAvailPhysMem through a replaceable probe. In every case below, a Currency::fromCount count is
 * a ten-thousandth of the shown unit.
 */
#include "core/UGlobalUtils.h"

#include "platform/MemoryStatus.h"

#include <gtest/gtest.h>

namespace {

// "zł" after a no-break space, U+00A0 = C2 A0, ł = C5 82.
const std::string zl = "\xC2\xA0z\xC5\x82";

} // namespace

TEST(MoneyToStr, ExactBytesOfThePolishMoneyFormat)
{
    // 12345000 counts are 1234,5000, shown as 1 234,50: groups of three split by a no-break space,
    // a decimal comma, two decimals.
    EXPECT_EQ(MoneyToStr(Currency::fromCount(12345000)), "1\xC2\xA0"
                                                         "234,50" +
                                                             zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(-12345000)), "-1\xC2\xA0"
                                                          "234,50" +
                                                              zl);
    EXPECT_EQ(MoneyToStr(Currency()), "0,00" + zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(500)), "0,05" + zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(9999990000)), "999\xC2\xA0"
                                                           "999,00" +
                                                               zl);
}

TEST(MoneyToStr, RoundsToHundredthsHalvesAwayFromZero)
{
    // 12350 is 1,2350 and rounds up to 1,24, while 12250 is 1,2250 and gives 1,23. 9950 carries
    // into the units as 1,00, and -49 rounds to zero and shows no minus sign.
    EXPECT_EQ(MoneyToStr(Currency::fromCount(12350)), "1,24" + zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(12250)), "1,23" + zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(12349)), "1,23" + zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(-12350)), "-1,24" + zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(9950)), "1,00" + zl);
    EXPECT_EQ(MoneyToStr(Currency::fromCount(-49)), "0,00" + zl);
}

TEST(TryMoneyToCurr, ReadsBackTheShownFormatAndPlainAmounts)
{
    const std::string nb = "\xC2\xA0";
    const auto read = [](const std::string &Text) {
        // read gives -7 whenever TryMoneyToCurr returns false, a count that none of the accepted
        // texts below produce.
        Currency value = Currency::fromCount(-7);
        return TryMoneyToCurr(Text, value) ? value.count() : -7;
    };
    EXPECT_EQ(read("2" + nb + "000" + nb + "000,00" + zl), 20000000000);
    EXPECT_EQ(read("-1" + nb + "234,50" + zl), -12345000);
    EXPECT_EQ(read("24,00" + zl), 240000);
    // Surrounding spaces are skipped, one decimal is enough and the currency may be left off, so
    // 1234,5 reads as 12345000 counts.
    EXPECT_EQ(read(" 1234,5 "), 12345000);
    EXPECT_EQ(read("150"), 1500000);
    // Every text MoneyToStr writes reads back to the count it came from.
    for (int64_t count : {int64_t(0), int64_t(500), int64_t(12345000), int64_t(-99999990000), int64_t(123456789000000)})
        EXPECT_EQ(read(MoneyToStr(Currency::fromCount(count))), count) << count;
    // Typed as shown, with the ordinary spaces of a keyboard, alone or beside no-break ones.
    EXPECT_EQ(read("5 500,00 zł"), 55000000);
    EXPECT_EQ(read(" -1 234" + nb + "567,5 zł"), -12345675000);
    EXPECT_EQ(read("12 345" + zl), 123450000);
    EXPECT_EQ(read("999 000"), 9990000000);
    // Ordinary spaces are accepted only singly, between groups of exactly three digits. A space
    // after the sign, inside the decimals or next to a no-break one is refused, and so is a second
    // currency.
    for (const std::string &bad : std::vector<std::string>{"55 00,00 zł", "5 5000 zł", "1  234 zł", "1 23 456",
                                                           "1 234 5,00", "- 100 zł", "1 234,5 0", "12 zł zł",
                                                           "1" + nb + " 234"})
        EXPECT_EQ(read(bad), -7) << bad;
    // Misplaced groups, a bare sign or currency, and other text are refused.
    for (const std::string &bad : std::vector<std::string>{"12" + nb + "34,00" + zl, "1234" + nb + "567,00" + zl, nb + "100,00" + zl,
                                  "1" + nb + "2345" + zl, "-" + nb + "100" + zl, zl, "1,00 z", "1.000,00", "abc",
                                  "1" + nb, ""})
        EXPECT_EQ(read(bad), -7) << bad;
}

TEST(MoneyToStr, ExtremesOfTheRange)
{
    // The largest amount is 922 337 203 685 477,5807, rounded to ,58; the smallest shows the same
    // digits with a minus.
    EXPECT_EQ(MoneyToStr(Currency::maxValue()), "922\xC2\xA0"
                                                "337\xC2\xA0"
                                                "203\xC2\xA0"
                                                "685\xC2\xA0"
                                                "477,58" +
                                                    zl);
    EXPECT_EQ(MoneyToStr(Currency::minValue()), "-922\xC2\xA0"
                                                "337\xC2\xA0"
                                                "203\xC2\xA0"
                                                "685\xC2\xA0"
                                                "477,58" +
                                                    zl);
}

TEST(CalendarStarts, WeekMonthAndYear)
{
    // Noon on Sunday 16 June 2024 goes back to Monday 10 June at noon. Weeks start on Monday, and
    // FirstDayOfWeek keeps the time of day, while FirstDayOfMonth and FirstDayOfYear give
    // midnight.
    const TDateTime sunday = EncodeDate(2024, 6, 16) + 0.5;
    EXPECT_EQ(FirstDayOfWeek(sunday), EncodeDate(2024, 6, 10) + 0.5);
    EXPECT_EQ(FirstDayOfWeek(EncodeDate(2024, 6, 10)), EncodeDate(2024, 6, 10));
    EXPECT_EQ(FirstDayOfWeek(EncodeDate(2024, 1, 3)), EncodeDate(2024, 1, 1));
    // 1 January 2023 is a Sunday, so its week starts in the year before.
    EXPECT_EQ(FirstDayOfWeek(EncodeDate(2023, 1, 1)), EncodeDate(2022, 12, 26));
    EXPECT_EQ(FirstDayOfMonth(sunday), EncodeDate(2024, 6, 1));
    EXPECT_EQ(FirstDayOfMonth(EncodeDate(2024, 2, 29)), EncodeDate(2024, 2, 1));
    EXPECT_EQ(FirstDayOfYear(sunday), EncodeDate(2024, 1, 1));
    EXPECT_EQ(FirstDayOfYear(EncodeDate(1957, 12, 31)), EncodeDate(1957, 1, 1));
}

TEST(SplitStr, OnePartPerSeparatorAndTheLastPartWithoutOne)
{
    EXPECT_EQ(SplitStr("a;b;c", ';'), (TStrArray{"a", "b", "c"}));
    // Empty parts between separators are kept, a trailing separator adds none, and an empty string
    // gives no parts at all.
    EXPECT_EQ(SplitStr("a;;b;", ';'), (TStrArray{"a", "", "b"}));
    EXPECT_EQ(SplitStr("Gra : X#Narzędzie#", '#'), (TStrArray{"Gra : X", "Narzędzie"}));
    EXPECT_EQ(SplitStr(";", ';'), (TStrArray{""}));
    EXPECT_EQ(SplitStr("abc", ';'), (TStrArray{"abc"}));
    EXPECT_TRUE(SplitStr("", ';').empty());
}

TEST(Counting, CharactersAndTrueEntries)
{
    EXPECT_EQ(CountChar("a#b##c", '#'), 3);
    EXPECT_EQ(CountChar("", '#'), 0);
    EXPECT_EQ(CountTrue(TDynBoolArr{true, false, true, true}), 3);
    EXPECT_EQ(CountTrue(TDynBoolArr{}), 0);
}

TEST(GetAvailPhysMem, ReportsMoreThanFourGigabytesUnwrapped)
{
    // A probe value wider than 32 bits must come back whole; emptying the probe afterwards keeps
    // it from reaching later tests.
    platform::setAvailableMemoryProbe([] { return (uint64_t(5) << 32) + 7; });
    EXPECT_EQ(GetAvailPhysMem(), (uint64_t(5) << 32) + 7);
    platform::setAvailableMemoryProbe({});
}
