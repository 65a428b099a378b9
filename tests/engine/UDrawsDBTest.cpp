/*
 * Exercises the draw history manager through gtest: the stored text-layout record, loading text
 * files into date-sorted and renumbered draws and writing them back, editing and date lookups,
 * selection orders, number-set and filter marking, and copying one history into another. The
 * DrawsFile fixture loads text through temporary files and replaces the history on each load. The
 * DrawsEditing fixture starts each test from three hand-added draws of May 2004, with every draw
 * selected. The filter tests hold a TestFilterKind for their whole run, so the sum filter's code
 * makes the number-holding filter until the test ends.
 */
#include "engine/UDrawsDB.h"

#include "core/ProgramLocale.h"
#include "core/UGlobalThreads.h"
#include "engine/UFilters.h"
#include "tests/engine/DrawsTestSupport.h"
#include "tests/engine/FailingSumFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

using platform::ByteReader;
using platform::Bytes;
using platform::ByteWriter;

namespace {

// A filter kind for these tests: a combination passes when it holds the number of the condition.
class THoldsNumberFilter : public TCondFilter<uint8_t> {
public:
    // The kind code passed on is fltSum, so this filter stands under the sum filter's code. Its
    // condition is the single byte in Params.
    THoldsNumberFilter(const TGameData *Game, uint32_t N, uint32_t K, const TDynByteArr &Numbers)
        : TCondFilter(fltSum, Game, N, K, Numbers)
    {
    }
    std::string GetName() const override { return "holds"; }
    std::string GetDescription() const override { return {}; }
    bool Test(const uint8_t *Comb) override
    {
        // TestConds applies the lambda to the condition. The lambda searches the K numbers at Comb
        // linearly, so Comb must point at K readable bytes.
        return TestConds([&](uint8_t Number) { return std::find(Comb, Comb + K, Number) != Comb + K; });
    }

protected:
    // A condition is stored as exactly one byte, and ClampParams and NormaliseCondition leave it
    // unchanged, so any byte value read back stays as written.
    void ReadParams(ByteReader &Stream, uint8_t &Cond) override { Stream.get(Cond); }
    void WriteParams(ByteWriter &Stream, const uint8_t &Cond) const override { Stream.put(Cond); }
    void ClampParams(uint8_t &) const override {}
    void NormaliseCondition(uint8_t &) const override {}
};

// Builds the test kind under the code of the sum filter while it lives.
class TestFilterKind {
public:
    // RegisterFilterKind returns the maker that stood under fltSum before. It is kept in Previous
    // so the destructor can put it back and later tests see the original maker again.
    TestFilterKind()
        : Previous(RegisterFilterKind(fltSum, [](const TGameData *Game, uint32_t N, uint32_t K,
                                                  const TDynByteArr &Numbers) -> std::unique_ptr<TFilter> {
              return std::make_unique<THoldsNumberFilter>(Game, N, K, Numbers);
          }))
    {
    }
    ~TestFilterKind() { RegisterFilterKind(fltSum, Previous); }

private:
    // The maker replaced at construction and restored on destruction.
    TFilterMaker Previous;
};

// A set of one filter: combinations holding Number pass.
std::unique_ptr<TGroupFilter> HoldsNumberSet(const TGameData &Game, uint8_t Number, bool FindType)
{
    // The set and its one filter are both sized from the game's MaxNumber and Drawn, with an empty
    // number list.
    auto set = std::make_unique<TGroupFilter>(&Game, Game.Info.MaxNumber, Game.Info.Drawn, TDynByteArr{});
    auto filter = std::make_unique<THoldsNumberFilter>(&Game, Game.Info.MaxNumber, Game.Info.Drawn, TDynByteArr{});
    filter->Params = Number;
    // release hands the raw pointer to the set, so the unique_ptr no longer deletes the filter.
    set->AddFilter(filter.release(), false);
    // FindType is set before Build. The tests below show a find-type set keeping draws that pass
    // and a delete-type set showing draws that do not.
    set->FindType = FindType;
    set->Build();
    return set;
}

class DrawsFile : public ::testing::Test {
protected:
    // Game is declared before Draws, so it is built first and Game.get() is valid when Draws is
    // constructed. Reordering these two members would hand the manager a null game.
    std::unique_ptr<TGameData> Game = MakeDrawsGame(49, 6);
    TDrawsManager Draws{Game.get(), -1};

    // Each call writes the text to a temporary file and loads it, so a later Load replaces what an
    // earlier one read.
    void Load(const std::string &Text) { Draws.LoadFromFile(WriteTestFile("Draws", Text)); }
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// The 27-byte line layout

TEST(DrawsFormat, DefaultLayoutIsTheseBytes)
{
    // A default TDrawsFormat must write exactly these 27 bytes. Any change to a default value or
    // to the order of fields breaks this comparison.
    ByteWriter out;
    WriteDrawsFormat(out, TDrawsFormat{});
    const Bytes expected = {2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 'R', 'M', 'D', 1, '-', 0, 0,
                            1, ';', 0, 0, 1, ';', 0, 0};
    EXPECT_EQ(out.bytes(), expected);
}

TEST(DrawsFormat, ReadsHandBuiltRecord)
{
    // Every field here differs from the default. The read must consume all 27 bytes (atEnd) and
    // write them back byte for byte.
    const Bytes record = {1, 2, 1, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40, 3, 'D', 'M', 'R',
                          1, '.', 0, 0, 1, ',', 0, 0, 2, ' ', '|', 0};
    ByteReader in(record);
    TDrawsFormat fmt;
    ReadDrawsFormat(in, fmt);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(fmt.DateField, 1);
    EXPECT_EQ(fmt.NumbersField, 2);
    EXPECT_TRUE(fmt.UseMinDate);
    EXPECT_EQ(fmt.MinDate, EncodeDate(2000, 1, 1));
    EXPECT_EQ(fmt.DateOrder, "DMR");
    EXPECT_EQ(fmt.DateSep, ".");
    EXPECT_EQ(fmt.NumberSep, ",");
    // A field separator may be longer than one character.
    EXPECT_EQ(fmt.FieldSep, " |");

    ByteWriter out;
    WriteDrawsFormat(out, fmt);
    EXPECT_EQ(out.bytes(), record);
}

TEST(DrawsFormat, AStoredStartThatIsNoDateIsReadAsTheDefault)
{
    // Each value is no valid date: NaN, two huge magnitudes, one day after 9999-12-31 and one day
    // before 0001-01-01. MinDate is preset to 2000-01-01 before reading, so matching the default
    // proves the reader replaces a bad stored start instead of keeping the previous value. The
    // UseMinDate flag still reads as true.
    const double notDates[] = {std::nan(""), 1e300, -1e300, EncodeDate(9999, 12, 31) + 1, EncodeDate(1, 1, 1) - 1};
    for (const double stored : notDates) {
        ByteWriter out;
        TDrawsFormat written;
        written.UseMinDate = true;
        written.MinDate = stored;
        WriteDrawsFormat(out, written);
        ByteReader in(out.bytes());
        TDrawsFormat read;
        read.MinDate = EncodeDate(2000, 1, 1);
        ReadDrawsFormat(in, read);
        EXPECT_TRUE(read.UseMinDate);
        EXPECT_EQ(read.MinDate, TDrawsFormat().MinDate) << stored;
    }
}

// ---------------------------------------------------------------------------------------------------
// Loading and saving

TEST_F(DrawsFile, DefaultLayoutLineLoadsAndIsWrittenBack)
{
    // The leading field is the draw number, and it is ignored. Draws are numbered by date on load,
    // so 1234 becomes No 1, and the saved line starts with 1.
    Load("1234;2004-05-29;3;11;17;25;33;48;");
    ASSERT_EQ(Draws.Count(), 1);
    const TDraw &draw = Draws.GetDraw(0);
    // 38136 is the day count that EncodeDate(2004, 5, 29) gives.
    EXPECT_EQ(draw.Date, 38136.0);
    EXPECT_EQ(draw.WeekDay, 6); // a Saturday
    EXPECT_EQ(draw.Numbers, (TDynByteArr{3, 11, 17, 25, 33, 48}));
    EXPECT_EQ(draw.No, 1);
    EXPECT_EQ(draw.Flags, 0);
    EXPECT_EQ(Draws.SelCount(), 1);

    const std::string saved = TempFilePath("Saved");
    Draws.SaveToFile(saved);
    // Saving writes a separator after each number and ends every line with CR LF, even when the
    // loaded line had no ending.
    EXPECT_EQ(ReadTestFile(saved), "1;2004-05-29;3;11;17;25;33;48;\r\n");
}

TEST_F(DrawsFile, MalformedLinesAreSkippedAndTheFirstOfADateWins)
{
    Load("1;2004-05-29;3;11;17;25;33;48;\r\n"
         "2;2004-05-26;1;2;3;4;5;\r\n"            // five numbers
         "3;2004-05-29;1;2;3;4;5;6;\r\n"          // the date again
         "4;2004-05-22;;\r\n"                     // no numbers
         ";2004-05-19;\r\n"                       // the date and an empty numbers field
         "6;2004-02-30;1;2;3;4;5;6;\r\n"          // no such day
         "7;2004-13-01;1;2;3;4;5;6;\r\n"          // no such month
         "8;2004-05-00;1;2;3;4;5;6;\r\n"          // day 0
         "9;2004-0x-01;1;2;3;4;5;6;\r\n"          // not a number
         "10;2004-05;1;2;3;4;5;6;\r\n"            // two date parts
         "11;2004-05-15;7;7;50;0;8;9;\r\n"        // a repeat, 50 and 0 leave four
         "\r\n"
         "garbage\r\n"
         "12;2004-05-12;1;2;3;4;5;6;7;\r\n");     // a seventh number is not read
    // Only the first line and the last one survive. The draws are sorted by date, so the 12 May
    // draw, read last, comes first.
    ASSERT_EQ(Draws.Count(), 2);
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2004, 5, 12));
    EXPECT_EQ(NumbersOf(Draws, 0), (TDynByteArr{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Draws.GetDraw(1).Date, EncodeDate(2004, 5, 29));
    EXPECT_EQ(NumbersOf(Draws, 1), (TDynByteArr{3, 11, 17, 25, 33, 48}));
}

// The lines end in LF, CR, CR LF and nothing, and all four are read. The dates come out ascending
// and numbered 1 to 4, whatever order the file had, and each draw's numbers are sorted ascending.
TEST_F(DrawsFile, LinesOfAnyEndingAndOrderEndSortedAndNumbered)
{
    Load("1;2004-05-29;3;11;17;25;33;48;\n"
         "2;2004-05-22;48;33;25;17;11;3;\r"
         "3;2004-05-26;1;2;3;4;5;6;\r\n"
         "4;2004-05-19;6;5;4;3;2;1;");
    ASSERT_EQ(Draws.Count(), 4);
    const TDateTime expected[] = {EncodeDate(2004, 5, 19), EncodeDate(2004, 5, 22), EncodeDate(2004, 5, 26),
                                  EncodeDate(2004, 5, 29)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Draws.GetDraw(i).Date, expected[i]);
        EXPECT_EQ(Draws.GetDraw(i).No, i + 1);
    }
    EXPECT_EQ(NumbersOf(Draws, 0), (TDynByteArr{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(NumbersOf(Draws, 1), (TDynByteArr{3, 11, 17, 25, 33, 48}));
}

TEST_F(DrawsFile, NumbersInOneFieldKeepTheFirstDrawnCount)
{
    // In this layout all the numbers share one field, separated by commas. The date is day, month,
    // year with dots.
    TDrawsFormat fmt;
    fmt.DateOrder = "DMR";
    fmt.DateSep = ".";
    fmt.FieldSep = " ";
    fmt.NumberSep = ",";
    Draws.SetFormat(fmt);
    // Of seven numbers in range, after a repeat and 50 are dropped, the first six stay.
    Load("1 29.05.2004 12,3,3,50,11,17,25,33,48\n"
         "2 31.02.2004 1,2,3,4,5,6\n"
         "3 01.06.2004 1,2,3,4,5\n");
    // 31.02.2004 is no day, and the third line has only five numbers, so only 29 May stays.
    ASSERT_EQ(Draws.Count(), 1);
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2004, 5, 29));
    // Worked example: 12,3,3,50,11,17,25,33,48 loses the second 3 and the 50, leaving
    // 12,3,11,17,25,33,48. The first six in file order are 12,3,11,17,25,33, and sorted they give
    // this list, so 48 is dropped.
    EXPECT_EQ(NumbersOf(Draws, 0), (TDynByteArr{3, 11, 12, 17, 25, 33}));
}

TEST_F(DrawsFile, RefusingExtraNumbersSkipsLongerLinesAndEverySkippedLineIsCounted)
{
    const std::string text = "1;2004-05-29;3;11;17;25;33;48;\r\n"
                             "2;2004-05-26;1;2;3;4;5;6;7;\r\n" // seven numbers
                             "3;2004-05-29;1;2;3;4;5;6;\r\n"   // the date again
                             " \r\n"
                             "4;2004-05-22;1;2;3;4;5;\r\n";    // five numbers
    // The first load keeps the first six of the seven-number line. By the expected counts, the
    // line holding only a space is not among SkippedLines: the repeated date and the five-number
    // line make 2.
    Load(text);
    EXPECT_EQ(Draws.Count(), 2) << "the first six of seven kept";
    EXPECT_EQ(Draws.SkippedLines, 2);
    // The count goes from 2 to 3, not to 5, so SkippedLines restarts with each load. Refusing
    // extra numbers adds the seven-number line to the skipped ones.
    Draws.RefuseExtraNumbers = true;
    Load(text);
    ASSERT_EQ(Draws.Count(), 1);
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2004, 5, 29));
    EXPECT_EQ(Draws.SkippedLines, 3);

    // Numbers in one field before the date: the field's own count decides.
    TDrawsFormat fmt;
    fmt.FieldSep = " ";
    fmt.NumberSep = ",";
    // Fields are counted from 1. Here the numbers field comes before the date, so the refusal
    // depends on that field's own count of seven.
    fmt.NumbersField = 2;
    fmt.DateField = 3;
    Draws.SetFormat(fmt);
    Load("1 1,2,3,4,5,6,7 2004-05-29\n"
         "2 6,5,4,3,2,1 2004-05-26\n");
    ASSERT_EQ(Draws.Count(), 1);
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2004, 5, 26));
    EXPECT_EQ(Draws.SkippedLines, 1);
}

// A site's draw cannot be later than today: lines after LatestDate are skipped as bad ones. A stop asked
// every thousand lines or so leaves nothing half read.
TEST_F(DrawsFile, LinesAfterTheLatestDateAreSkippedAndAStopLeavesNoHistory)
{
    // Both the 27 May and the 2100 lines are later than LatestDate, so they are skipped and
    // counted. Setting LatestDate to 0 afterwards lets the 2000 to 2008 dates below load, so 0
    // means no limit.
    Draws.LatestDate = EncodeDate(2004, 5, 26);
    Load("1;2004-05-26;1;2;3;4;5;6;\r\n"
         "2;2004-05-27;1;2;3;4;5;6;\r\n"
         "3;2100-01-01;1;2;3;4;5;6;\r\n"
         "4;2004-05-22;1;2;3;4;5;7;\r\n");
    ASSERT_EQ(Draws.Count(), 2);
    EXPECT_EQ(Draws.GetDraw(1).Date, EncodeDate(2004, 5, 26));
    EXPECT_EQ(Draws.SkippedLines, 2);
    Draws.LatestDate = 0;

    std::string text;
    // There are 3003 lines on consecutive days from 2000-01-01. All of them load under the dotted
    // day-month-year layout set below, so DateToStr's text matches that layout.
    for (int day = 0; day < 3003; ++day)
        text += "1;" + DateToStr(EncodeDate(2000, 1, 1) + day) + ";1;2;3;4;5;6;\n";
    TDrawsFormat fmt;
    fmt.DateOrder = "DMR";
    fmt.DateSep = ".";
    Draws.SetFormat(fmt);
    const std::string file = WriteTestFile("Long", text);
    int asked = 0;
    // A callback that returns false lets the load go on. At least three calls over 3003 lines
    // matches the every-1001-lines rate in the message.
    EXPECT_TRUE(Draws.LoadFromFile(file, [&asked] {
        ++asked;
        return false;
    }));
    EXPECT_EQ(Draws.Count(), 3003);
    EXPECT_GE(asked, 3) << "asked every 1001 lines at least";
    asked = 0;
    // Returning true stops at the first call. LoadFromFile then answers false, and both the
    // history and the selection end empty rather than keeping the 3003 draws loaded just before.
    EXPECT_FALSE(Draws.LoadFromFile(file, [&asked] {
        ++asked;
        return true;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Draws.Count(), 0);
    EXPECT_EQ(Draws.SelCount(), 0);
}

// The minimum date is inclusive: 31 December 1999 is rejected and 1 January 2000 itself is kept.
TEST_F(DrawsFile, MinimumDateRejectsEarlierDraws)
{
    TDrawsFormat fmt;
    fmt.UseMinDate = true;
    fmt.MinDate = EncodeDate(2000, 1, 1);
    Draws.SetFormat(fmt);
    Load("1;1999-12-31;1;2;3;4;5;6;\n2;2000-01-01;1;2;3;4;5;6;\n");
    ASSERT_EQ(Draws.Count(), 1);
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2000, 1, 1));
}

TEST_F(DrawsFile, DateAndNumbersMayStandInAnyColumn)
{
    // The options dialog's own layout: the date first, the numbers from column 2.
    TDrawsFormat fmt;
    fmt.DateField = 1;
    fmt.NumbersField = 2;
    fmt.DateOrder = "DMR";
    Draws.SetFormat(fmt);
    Load("29-05-2004;3;11;17;25;33;48\n");
    ASSERT_EQ(Draws.Count(), 1);
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2004, 5, 29));
    EXPECT_EQ(NumbersOf(Draws, 0), (TDynByteArr{3, 11, 17, 25, 33, 48}));

    // The numbers first, the date in the column after them.
    fmt.NumbersField = 1;
    fmt.DateField = 7;
    Draws.SetFormat(fmt);
    // With NumbersField 1, the six numbers take columns 1 to 6 and the date sits in column 7.
    Load("3;11;17;25;33;48;29-05-2004\n");
    ASSERT_EQ(Draws.Count(), 1);
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2004, 5, 29));

    // Far columns with other columns around them.
    fmt.FieldSep = "|";
    fmt.NumberSep = " ";
    fmt.NumbersField = 4;
    fmt.DateField = 2;
    Draws.SetFormat(fmt);
    // The space is the number separator inside field 4. Columns 1, 3 and 5 are ignored, including
    // the trailing amount that itself holds spaces.
    Load("x|29-05-2004|Lotto|3 11 17 25 33 48|1 000 000 zł\n");
    ASSERT_EQ(Draws.Count(), 1);
    EXPECT_EQ(NumbersOf(Draws, 0), (TDynByteArr{3, 11, 17, 25, 33, 48}));
    EXPECT_EQ(Draws.GetDraw(0).Date, EncodeDate(2004, 5, 29));
}

TEST_F(DrawsFile, SavedFileInAnotherLayoutReadsBack)
{
    Load("1;2004-05-29;3;11;17;25;33;48;\n2;2004-06-02;1;2;3;4;5;49;\n");
    TDrawsFormat fmt;
    fmt.DateOrder = "DMR";
    fmt.DateSep = ".";
    fmt.FieldSep = " ";
    fmt.NumberSep = ",";
    Draws.SetFormat(fmt);
    const std::string saved = TempFilePath("Saved");
    Draws.SaveToFile(saved);
    // The field separator also follows the last number, so each line ends with a space before CR
    // LF. Reading with the same format must give back the same dates and numbers.
    EXPECT_EQ(ReadTestFile(saved), "1 29.05.2004 3,11,17,25,33,48 \r\n2 02.06.2004 1,2,3,4,5,49 \r\n");

    TDrawsManager copy(Game.get(), -1);
    copy.SetFormat(fmt);
    copy.LoadFromFile(saved);
    ASSERT_EQ(copy.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.GetDraw(i).Date, Draws.GetDraw(i).Date);
        EXPECT_EQ(NumbersOf(copy, i), NumbersOf(Draws, i));
    }
}

TEST_F(DrawsFile, UnreadableFileRaisesAndKeepsTheHistory)
{
    Load("1;2004-05-29;3;11;17;25;33;48;\n");
    // A missing file throws std::runtime_error and leaves the one loaded draw in place. Saving
    // into a folder that does not exist throws too.
    EXPECT_THROW(Draws.LoadFromFile(TempFilePath("Missing")), std::runtime_error);
    EXPECT_EQ(Draws.Count(), 1);
    EXPECT_THROW(Draws.SaveToFile("/nonexistent-folder/Draws"), std::runtime_error);
}

// ---------------------------------------------------------------------------------------------------
// Editing

namespace {

class DrawsEditing : public ::testing::Test {
protected:
    std::unique_ptr<TGameData> Game = MakeDrawsGame(49, 6);
    TDrawsManager Draws{Game.get(), -1};

    // 22 and 29 May are Saturdays and 26 May is a Wednesday.
    const TDateTime May22 = EncodeDate(2004, 5, 22);
    const TDateTime May26 = EncodeDate(2004, 5, 26);
    const TDateTime May29 = EncodeDate(2004, 5, 29);

    void SetUp() override
    {
        // The draws are added out of date order. Stored, index 0 is 22 May, 1 is 26 May and 2 is
        // 29 May.
        Draws.AddDraw({3, 11, 17, 25, 33, 48}, May29);
        Draws.AddDraw({1, 2, 3, 4, 5, 6}, May22);
        Draws.AddDraw({7, 8, 9, 10, 11, 12}, May26);
        Draws.BuildSelection(smAll);
    }
};

} // namespace

TEST_F(DrawsEditing, AddDrawAnswersItsPlaceOrWhyNot)
{
    ASSERT_EQ(Draws.Count(), 3);
    EXPECT_EQ(Draws.GetDraw(0).Date, May22);
    // A freshly added draw carries dfInRange and no other flag.
    EXPECT_EQ(Draws.GetDraw(0).Flags, dfInRange);

    // A date already held returns -1, and the existing draw's numbers are left unchanged.
    EXPECT_EQ(Draws.AddDraw({1, 2, 3, 4, 5, 7}, May26), -1);
    EXPECT_EQ(Draws.Count(), 3);
    EXPECT_EQ(NumbersOf(Draws, 1), (TDynByteArr{7, 8, 9, 10, 11, 12}));

    // Between two draws of an ascending selection; numbers are kept ascending.
    EXPECT_EQ(Draws.AddDraw({40, 30, 20, 10, 5, 1}, EncodeDate(2004, 5, 25)), 1);
    EXPECT_EQ(Draws.GetSelDate(1), EncodeDate(2004, 5, 25));
    EXPECT_EQ(Draws.GetSelNumbers(1), (TDynByteArr{1, 5, 10, 20, 30, 40}));
    EXPECT_EQ(Draws.GetSelNo(2), 3);

    Draws.BuildSelection(smEvery);
    // Under smEvery, -2 is returned even though the draw is stored (Count becomes 5). So -2 means
    // added but not in the selection.
    EXPECT_EQ(Draws.AddDraw({1, 2, 3, 4, 5, 6}, EncodeDate(2004, 6, 1)), -2);
    EXPECT_EQ(Draws.Count(), 5);
}

TEST_F(DrawsEditing, ChangeAndDeleteKeepDatesUnique)
{
    // Moving a draw onto a date another draw holds returns -1 and changes nothing.
    EXPECT_EQ(Draws.ChangeDraw(0, {1, 2, 3, 4, 5, 6}, May29), -1);
    EXPECT_EQ(Draws.Count(), 3);
    EXPECT_EQ(Draws.GetSelDate(0), May22);

    // Same date, new numbers.
    EXPECT_EQ(Draws.ChangeDraw(0, {10, 20, 30, 40, 45, 49}, May22), 0);
    EXPECT_EQ(Draws.GetSelNumbers(0), (TDynByteArr{10, 20, 30, 40, 45, 49}));
    // A new date moves the draw.
    EXPECT_EQ(Draws.ChangeDraw(0, {10, 20, 30, 40, 45, 49}, EncodeDate(2004, 6, 5)), 2);
    EXPECT_EQ(Draws.GetDraw(2).Date, EncodeDate(2004, 6, 5));
    EXPECT_EQ(Draws.IndexOfDate(May22), -1);
    EXPECT_EQ(Draws.Count(), 3);

    // Index 0 is now 26 May, because 22 May has moved to 5 June.
    Draws.DeleteDraw(0);
    EXPECT_EQ(Draws.Count(), 2);
    EXPECT_EQ(Draws.IndexOfDate(May26), -1);
    EXPECT_EQ(Draws.GetSelDate(0), May29);
}

TEST_F(DrawsEditing, DateLookups)
{
    // IndexOfDate needs an exact match. IndexBeforeDate gives the last draw strictly earlier and
    // IndexAfterDate the first strictly later, with -1 when there is none. For example, 26 May
    // gives 0 (22 May) before it and 2 (29 May) after it.
    EXPECT_EQ(Draws.IndexOfDate(May26), 1);
    EXPECT_EQ(Draws.IndexOfDate(May26 + 1), -1);
    EXPECT_EQ(Draws.IndexBeforeDate(May26), 0);
    EXPECT_EQ(Draws.IndexBeforeDate(May26 + 1), 1);
    EXPECT_EQ(Draws.IndexBeforeDate(May22), -1);
    EXPECT_EQ(Draws.IndexAfterDate(May26), 2);
    EXPECT_EQ(Draws.IndexAfterDate(May22 - 5), 0);
    EXPECT_EQ(Draws.IndexAfterDate(May29), -1);
}

TEST_F(DrawsEditing, SelectionOrders)
{
    Draws.AddDraw({1, 2, 3, 4, 5, 7}, EncodeDate(2004, 5, 15)); // a Saturday, like 22 and 29 May
    // Traced: the Wednesday, 26 May, comes before the three Saturdays, and the Saturdays run 29,
    // 22, 15 May.
    Draws.SortByWeekDay(-1);
    // Wednesday first, then the Saturdays, later dates first.
    ASSERT_EQ(Draws.SelCount(), 4);
    EXPECT_EQ(Draws.GetSelDate(0), May26);
    EXPECT_EQ(Draws.GetSelDate(1), May29);
    EXPECT_EQ(Draws.GetSelDate(2), May22);
    EXPECT_EQ(Draws.GetSelDate(3), EncodeDate(2004, 5, 15));

    // With -1 the number lists sort ascending, comparing number by number. With 1 they sort
    // descending, so {7..12} leads.
    Draws.SortByNumbers(-1);
    EXPECT_EQ(Draws.GetSelNumbers(0), (TDynByteArr{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Draws.GetSelNumbers(1), (TDynByteArr{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(Draws.GetSelNumbers(3), (TDynByteArr{7, 8, 9, 10, 11, 12}));
    Draws.SortByNumbers(1);
    EXPECT_EQ(Draws.GetSelNumbers(0), (TDynByteArr{7, 8, 9, 10, 11, 12}));
    // The order stays for new draws.
    EXPECT_EQ(Draws.AddDraw({2, 3, 4, 5, 6, 7}, EncodeDate(2004, 6, 5)), 2);

    // SortByDate(1) puts the newest first. 9 June becomes position 0, and 1 May, the oldest of the
    // seven draws, becomes the last position, 6.
    Draws.SortByDate(1);
    EXPECT_EQ(Draws.GetSelDate(0), EncodeDate(2004, 6, 5));
    EXPECT_EQ(Draws.AddDraw({1, 2, 3, 4, 5, 6}, EncodeDate(2004, 6, 9)), 0);
    EXPECT_EQ(Draws.AddDraw({1, 2, 3, 4, 5, 6}, EncodeDate(2004, 5, 1)), 6);
}

TEST_F(DrawsEditing, NumberSetMarksAndSelects)
{
    // Both bits are set on every draw. Only dfFilter survives the clearing described below.
    Draws.SetFlags(dfFilter | 0x08, true, 0xFF);
    // 99 is outside 1..49 and is dropped, leaving the set {3, 11}. The return of 1 counts the
    // draws holding both numbers, here only 29 May.
    EXPECT_EQ(Draws.MarkByNumbers({11, 3, 99}, 2), 1);
    EXPECT_TRUE(Draws.HasNumberSet);
    EXPECT_TRUE(Draws.NumberSetOn);
    EXPECT_EQ(Draws.GetNumberSet(), (TDynByteArr{3, 11}));
    // Bits above 02h are cleared before marking.
    EXPECT_EQ(Draws.GetDraw(2).Flags, dfInRange | dfFilter | dfNumberSet);
    EXPECT_EQ(Draws.GetDraw(0).Flags, dfInRange | dfFilter);
    EXPECT_EQ(Draws.CountFlagged(dfNumberSet), 1);
    // With 0 as the flag, every draw is counted.
    EXPECT_EQ(Draws.CountFlagged(0), 3);

    Draws.BuildSelection(smNumbers);
    ASSERT_EQ(Draws.SelCount(), 1);
    EXPECT_EQ(Draws.GetSelDate(0), May29);
    // A new draw holding the set enters the selection, one without it does not.
    EXPECT_EQ(Draws.AddDraw({3, 4, 5, 6, 7, 11}, EncodeDate(2004, 6, 2)), 1);
    EXPECT_EQ(Draws.AddDraw({3, 4, 5, 6, 7, 8}, EncodeDate(2004, 6, 5)), -2);
    EXPECT_EQ(Draws.Count(), 5);
}

// ---------------------------------------------------------------------------------------------------
// Copying

TEST_F(DrawsEditing, AppendTakesOnlyNewerDraws)
{
    TDrawsManager source(Game.get(), -1);
    source.AddDraw({1, 2, 3, 4, 5, 6}, EncodeDate(2004, 5, 15));  // before the last draw
    source.AddDraw({1, 2, 3, 4, 5, 8}, May26);                    // present
    source.AddDraw({1, 2, 3, 4, 5, 9}, May29);                    // present, the last
    source.AddDraw({1, 2, 3, 4, 5, 10}, EncodeDate(2004, 6, 2));
    source.AddDraw({1, 2, 3, 4, 5, 11}, EncodeDate(2004, 6, 5));
    // Date by date: May 22 only here, May 15 and June only there, May 26 and 29 with other numbers.
    const TDrawsDiff diff = Draws.CompareDraws(source);
    EXPECT_EQ(diff.Removed, std::vector<int32_t>{0});
    EXPECT_EQ(diff.Added, 3);
    EXPECT_EQ(diff.Appended, 2);
    EXPECT_EQ(diff.Changed, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}}));
    EXPECT_TRUE(source.CompareDraws(source).Changed.empty());
    const uint64_t stamp = Draws.Stamp();
    Draws.BuildSelection(smAll);
    Draws.MarkByNumbers({3}, 1);
    // Marking and building a selection leave Stamp unchanged. Only a change to the draws
    // themselves moves it.
    EXPECT_EQ(Draws.Stamp(), stamp) << "marks and the selection are no change of the history";
    Draws.FilterOn = true;
    // Appending adds only the source draws later than 29 May. 15 May is not taken and 29 May keeps
    // its own numbers. Copying also turns FilterOn off and leaves an smEvery selection over all
    // five draws.
    Draws.CopyDraws(source, true);
    EXPECT_NE(Draws.Stamp(), stamp);
    EXPECT_FALSE(Draws.FilterOn);
    ASSERT_EQ(Draws.Count(), 5);
    EXPECT_EQ(NumbersOf(Draws, 2), (TDynByteArr{3, 11, 17, 25, 33, 48}));
    EXPECT_EQ(NumbersOf(Draws, 3), (TDynByteArr{1, 2, 3, 4, 5, 10}));
    EXPECT_EQ(Draws.GetDraw(4).No, 5);
    EXPECT_EQ(Draws.SelCount(), 5);
    EXPECT_EQ(Draws.GetSelectMode(), smEvery);

    // Into an empty history everything is appended.
    TDrawsManager empty(Game.get(), -1);
    // With no last draw to compare against, every source draw counts as newer, 15 May included.
    empty.CopyDraws(source, true);
    EXPECT_EQ(empty.Count(), 5);

    // Without appending the history becomes the source's.
    Draws.CopyDraws(source, false);
    ASSERT_EQ(Draws.Count(), 5);
    EXPECT_EQ(NumbersOf(Draws, 1), (TDynByteArr{1, 2, 3, 4, 5, 8}));
}

TEST_F(DrawsEditing, AssignTakesGameDrawsAndSets)
{
    Draws.MarkByNumbers({3}, 1);
    Draws.SetFilter(TGroupFilter(Game.get(), 49, 6, {}));
    auto other = MakeDrawsGame(35, 5);
    TDrawsManager copy(other.get(), -1);
    // Assign also takes the source's game pointer, replacing the 35/5 game. The group filter is
    // copied into a separate object, not shared.
    copy.Assign(Draws);
    EXPECT_EQ(copy.GetGame(), Game.get());
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_TRUE(copy.HasFilter && copy.FilterOn && copy.HasNumberSet && copy.NumberSetOn);
    EXPECT_EQ(copy.GetNumberSet(), (TDynByteArr{3}));
    ASSERT_NE(copy.GetGroupFilter(), nullptr);
    EXPECT_NE(copy.GetGroupFilter(), Draws.GetGroupFilter());
}

// ---------------------------------------------------------------------------------------------------
// Filters

TEST_F(DrawsEditing, MarkByFilterCountsPassingDrawsInRange)
{
    TestFilterKind kind;
    auto set = HoldsNumberSet(*Game, 11, true);
    TDrawsRange wednesdays;
    wednesdays.WeekDays = {false, false, true, false, false, false, false};
    // SetRange sets Mark 1 only on the Wednesday, and ApplyRange makes that the in-range draw.
    ASSERT_TRUE(Draws.SetRange(wednesdays));
    Draws.ApplyRange(wednesdays); // 26 May only

    std::vector<int32_t> positions;
    // The return of 1 counts passing draws in range only, yet Mark is rewritten on every draw by
    // the filter, as the marks below show. The progress callback's last position is 10000.
    EXPECT_EQ(Draws.MarkByFilter(*set, nullptr, [&](int32_t Position, int32_t) { positions.push_back(Position); }),
              1);
    // 26 and 29 May hold 11; 29 May is out of range.
    EXPECT_EQ(Draws.GetDraw(0).Mark, 0);
    EXPECT_EQ(Draws.GetDraw(1).Mark, 1);
    EXPECT_EQ(Draws.GetDraw(2).Mark, 1);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 10000);

    auto set42 = HoldsNumberSet(*Game, 42, true);
    // When nothing passes, the count is 0 and every Mark is cleared, including the 26 May draw
    // that the earlier filter had marked.
    EXPECT_EQ(Draws.MarkByFilter(*set42, nullptr, {}), 0);
    EXPECT_EQ(Draws.CountFlagged(0), 3);
    EXPECT_EQ(Draws.GetDraw(1).Mark, 0);
}

TEST_F(DrawsEditing, MarkByFilterStopsWhenTerminated)
{
    TestFilterKind kind;
    auto set = HoldsNumberSet(*Game, 42, true);
    TDrawsRange all;
    Draws.SetRange(all); // every Mark 1
    TMyThread2 thread;
    thread.Terminate();
    // The thread is terminated before the call. Only the first draw, which lacks 42, is re-marked;
    // the others keep the Mark 1 that SetRange gave them.
    Draws.MarkByFilter(*set, &thread, {});
    EXPECT_EQ(Draws.GetDraw(0).Mark, 0);
    EXPECT_EQ(Draws.GetDraw(1).Mark, 1);
    EXPECT_EQ(Draws.GetDraw(2).Mark, 1);
}

TEST_F(DrawsEditing, MarkingThatFailsHalfWayChangesNoMark)
{
    TDrawsRange all;
    Draws.SetRange(all); // every Mark 1
    TFailingSumKind kind;
    // Only the last draw, 29 May, sums to 100 or more: the two before it are rejected first.
    try {
        Draws.MarkByFilter(*TFailingSum::FailingAt(Game.get(), 49, 6, 100, 279), nullptr, {});
        ADD_FAILURE() << "the failure was not passed on";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), TFailingSum::FailureText);
    }
    // All marks still read 1 after the failure, so no Mark is written until every draw has been
    // tested.
    for (int i = 0; i < Draws.Count(); ++i)
        EXPECT_EQ(Draws.GetDraw(i).Mark, 1) << i;
    EXPECT_EQ(TFailingSum::Finished, 1);
}

TEST_F(DrawsEditing, NewDrawsAreTestedByTheKeptFilterSet)
{
    TestFilterKind kind;
    auto set = HoldsNumberSet(*Game, 11, true);
    Draws.MarkByFilter(*set, nullptr, {});
    Draws.SetFilter(*set);
    EXPECT_TRUE(Draws.HasFilter && Draws.FilterOn);
    // The kept flags follow the marks set just before: the two draws holding 11 get dfFilter.
    EXPECT_EQ(Draws.CountFlagged(dfFilter), 2); // 26 and 29 May hold 11

    Draws.BuildSelection(smFilter);
    EXPECT_EQ(Draws.SelCount(), 2);
    // A new draw is tested by the kept set. Holding 11, it gets dfFilter and joins the smFilter
    // selection.
    EXPECT_EQ(Draws.AddDraw({11, 12, 13, 14, 15, 16}, EncodeDate(2004, 6, 2)), 2);
    EXPECT_EQ(Draws.GetDraw(3).Flags, dfInRange | dfFilter);
    // Without 11 it gets only dfInRange and answers -2.
    EXPECT_EQ(Draws.AddDraw({12, 13, 14, 15, 16, 17}, EncodeDate(2004, 6, 5)), -2);
    EXPECT_EQ(Draws.GetDraw(4).Flags, dfInRange);

    // A delete-type set shows the draws it does not take.
    Draws.ClearFilter();
    EXPECT_FALSE(Draws.HasFilter || Draws.FilterOn);
    EXPECT_EQ(Draws.GetGroupFilter(), nullptr);
    set->FindType = false;
    Draws.MarkByFilter(*set, nullptr, {});
    Draws.SetFilter(*set);
    Draws.BuildSelection(smFilter);
    // Under the delete-type set the selection holds the draws without 11: 22 May and 5 June. The 9
    // June draw, also without 11, joins after them at position 2.
    ASSERT_EQ(Draws.SelCount(), 2);
    EXPECT_EQ(Draws.GetSelDate(0), May22);
    EXPECT_EQ(Draws.AddDraw({20, 21, 22, 23, 24, 25}, EncodeDate(2004, 6, 9)), 2);
}

TEST_F(DrawsEditing, DeleteByFilterGoesByTheFilterNotByALaterRange)
{
    TestFilterKind kind;
    Draws.AddDraw({1, 11, 20, 30, 40, 49}, EncodeDate(2004, 6, 2));
    auto set = HoldsNumberSet(*Game, 11, true);
    Draws.MarkByFilter(*set, nullptr, {});
    // Four draws now exist: 22, 26 and 29 May and 2 June. Of these, 26 May, 29 May and 2 June hold
    // 11.
    Draws.SetFilter(*set);
    // A range applied afterwards rewrites every Mark: only Wednesdays.
    TDrawsRange wednesdays;
    wednesdays.WeekDays = {false, false, true, false, false, false, false};
    ASSERT_TRUE(Draws.SetRange(wednesdays));
    Draws.BuildSelection(smFilter);

    // A find-type set keeps the draws holding 11 and removes 22 May only.
    Draws.DeleteByFilter();
    ASSERT_EQ(Draws.Count(), 3);
    EXPECT_EQ(Draws.IndexOfDate(May22), -1);
    EXPECT_FALSE(Draws.HasFilter);
    EXPECT_EQ(Draws.SelCount(), 3);
    EXPECT_EQ(Draws.GetSelNo(2), 3);

    // A delete-type set removes the draws in range holding 11: of the Saturdays only 29 May.
    set->FindType = false;
    Draws.MarkByFilter(*set, nullptr, {});
    Draws.SetFilter(*set);
    TDrawsRange saturdays;
    saturdays.WeekDays = {false, false, false, false, false, true, false};
    // After the first delete, 29 May is the only Saturday left, so it is the one in-range draw
    // holding 11 that the delete-type set removes.
    ASSERT_TRUE(Draws.SetRange(saturdays));
    Draws.ApplyRange(saturdays);
    Draws.DeleteByFilter();
    ASSERT_EQ(Draws.Count(), 2);
    EXPECT_EQ(Draws.IndexOfDate(May29), -1);
}
