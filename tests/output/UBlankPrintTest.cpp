/*
 * Tests the print-form layout reader and its drawing. A layout file is built byte by byte through
 * the test helpers and loaded into a TPrintForm, and its fields and computed box positions are
 * checked in millimetres. Layouts that are damaged or out of range must be refused. TPrintForms
 * must gather a game's forms from a folder. A recording printer captures the rectangles and
 * captions drawn after the form's origin is set, so their pixel positions can be compared exactly.
 */
#include "output/UBlankPrint.h"

#include "engine/UGame.h"
#include "platform/gui/RecordingPrinter.h"
#include "tests/output/LayoutBytes.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

namespace {

using testsupport::LayoutBody;
using testsupport::LayoutFileBytes;
using testsupport::TestGrid;
using testsupport::TestLayout;
using testsupport::WithCRC;

// Builds a game description holding only the id and the highest number, which the forms read;
// every other field keeps its default.
TGameInfo TestGame(uint8_t Id, uint8_t MaxNumber)
{
    TGameInfo game;
    game.Id = Id;
    game.MaxNumber = MaxNumber;
    return game;
}

void ExpectPoint(const TMmPoint &Point, double X, double Y)
{
    EXPECT_DOUBLE_EQ(Point.X, X);
    EXPECT_DOUBLE_EQ(Point.Y, Y);
}

TEST(PrintFormTest, AFileBuiltByteByByteLoadsEveryFieldAndPlacesTheBoxes)
{
    // Game 1 has numbers up to 20, so the main grid must yield exactly 20 cell positions.
    const TGameInfo game = TestGame(1, 20);
    TestLayout layout;
    // Grid2 is moved to (130, 80). The assertions below show it covering numbers 2 to 5 in a
    // single row that starts at column 1.
    layout.Grid2 = TestGrid{4, 1, 2, 5, 130, 80};
    TPrintForm form(&game, 1);
    // ASSERT stops the test on a refused load, so the field checks never read a half-filled form.
    ASSERT_TRUE(form.LoadFromBytes(LayoutFileBytes(layout)));

    EXPECT_EQ(form.Name, "Kupon testowy");
    EXPECT_EQ(std::tuple(form.CellSizeY, form.CellSizeX, form.GapY, form.GapX, form.MarkSizeX, form.MarkSizeY),
              std::tuple(4.0, 5.0, 1.0, 2.0, 3.0, 2.0));
    EXPECT_EQ(std::tuple(form.PanelCount, form.PerRow, form.FirstCol), std::tuple(6, 10, 3));
    ASSERT_EQ(form.Panels.size(), 6u);
    ExpectPoint(form.Panels[5], 20, 60);
    EXPECT_EQ(std::tuple(form.Grid1.Present, form.Grid1.PerRow, form.Grid1.FirstCol, form.Grid1.Low, form.Grid1.High),
              std::tuple(true, 3, 1, 7, 12));
    EXPECT_EQ(std::tuple(form.Grid2.Present, form.Grid2.Low, form.Grid2.High), std::tuple(true, 2, 5));
    EXPECT_EQ(std::tuple(form.Grid3.Present, form.Grid3.PerRow, form.Grid3.FirstCol, form.Grid3.OffsetY),
              std::tuple(true, 5, 2, 50.0));
    EXPECT_EQ(std::tuple(form.HasMarker, form.MarkerX, form.MarkerY, form.CaptionX, form.CaptionY),
              std::tuple(true, 170.0, 100.0, 30.0, 5.0));

    // Rows of ten from column 3: 1..8 in the first row, 9 at column 1 of the second. X is the box's edge
    // toward the origin less half of (box - mark): rows step 7 mm leftwards; Y the box's centre, 5 mm apart.
    ASSERT_EQ(form.Cells.size(), 20u);
    ExpectPoint(form.Cells[0], -1, 12);
    ExpectPoint(form.Cells[7], -1, 47);
    // Number 9 opens the second row. Its X is one 7 mm step left of -1, and its Y goes back to the
    // first box's centre, 4 / 2 = 2.
    ExpectPoint(form.Cells[8], -8, 2);
    ExpectPoint(form.Cells[9], -8, 7);
    ExpectPoint(form.Cells[17], -8, 47);
    ExpectPoint(form.Cells[18], -15, 2);
    ExpectPoint(form.Cells[19], -15, 7);
    // The mark of number 1 spans -(5 + 3) / 2 .. -(5 - 3) / 2 across, centred at 4 / 2 down.
    EXPECT_DOUBLE_EQ(form.Cells[0].X - form.MarkSizeX, -4);
    // Extra grids step the same way from their offsets.
    ASSERT_EQ(form.Grid1.Cells.size(), 6u);
    // Grid1 holds 7 to 12, three per row from column 1, so number 10 (index 3) starts its second
    // row 7 mm further left.
    ExpectPoint(form.Grid1.Cells[0], 149, 12);
    ExpectPoint(form.Grid1.Cells[2], 149, 22);
    ExpectPoint(form.Grid1.Cells[3], 142, 12);
    ExpectPoint(form.Grid1.Cells[5], 142, 22);
    ASSERT_EQ(form.Grid3.Cells.size(), 5u);
    // Grid3 starts at column 2, so its first centre is OffsetY 50 + 5 + 2 = 57. Number 5 wraps to
    // column 1 at Y 52.
    ExpectPoint(form.Grid3.Cells[0], 149, 57);
    ExpectPoint(form.Grid3.Cells[3], 149, 72);
    ExpectPoint(form.Grid3.Cells[4], 142, 52);
    // Number 5 is Grid2's fourth box counting from Low 2. It sits three 5 mm steps plus the 2 mm
    // half height below 80, and 1 mm left of 130.
    ExpectPoint(form.Grid2.Cells[3], 130 - 1, 80 + 2 + 15);
    // The marker is shifted the same way as a box: 170 - 1 across and 100 + 2 down.
    ExpectPoint(form.MarkerPoint(), 169, 102);
}

TEST(PrintFormTest, LayoutsThatWouldBeReadWrongAreRefused)
{
    const TGameInfo game = TestGame(1, 20);
    // Each case starts from the default layout and changes one thing, so that change alone can
    // cause the refusal.
    const auto changed = [](const std::function<void(TestLayout &)> &Change) {
        TestLayout layout;
        Change(layout);
        return LayoutFileBytes(layout);
    };
    std::vector<std::pair<const char *, std::vector<uint8_t>>> refused{
        {"no panel", changed([](TestLayout &L) { L.Panels.clear(); })},
        {"main grid of no box per row", changed([](TestLayout &L) { L.PerRow = 0; })},
        {"grid 3 of no box per row", changed([](TestLayout &L) { L.Grid3->PerRow = 0; })},
        {"grid 1 High below Low", changed([](TestLayout &L) { L.Grid1->High = 6; })},
        {"a length that is no number", changed([](TestLayout &L) { L.GapX = std::nan(""); })},
        {"an endless length", changed([](TestLayout &L) { L.Marker->first = std::numeric_limits<double>::infinity(); })},
        {"a length beyond a metre", changed([](TestLayout &L) { L.CellSizeY = 1000.5; })},
    };
    // This is the layout body without its checksum. WithCRC seals each trimmed or lengthened copy
    // again, so only the length is wrong.
    std::vector<uint8_t> body = LayoutBody(TestLayout());
    body.pop_back();
    refused.emplace_back("a byte short", WithCRC(body));
    // After the byte removed above, two zeros make the body one byte longer than the valid one.
    body.insert(body.end(), {0, 0});
    refused.emplace_back("a byte too long", WithCRC(body));
    body.resize(6 + 128 + 6 * 8 + 3 + 16 * 6 + 1 + 5);
    refused.emplace_back("ending inside grid 1", WithCRC(body));

    for (const auto &[what, bytes] : refused) {
        // A fresh form for each case keeps fields from an earlier load from hiding a failed
        // refusal.
        TPrintForm form(&game, 1);
        EXPECT_FALSE(form.LoadFromBytes(bytes)) << what;
    }
    TPrintForm form(&game, 1);
    // The unchanged layout must pass, which shows that each refusal comes from its change.
    EXPECT_TRUE(form.LoadFromBytes(LayoutFileBytes(TestLayout()))) << "the unchanged layout";
    // The name lies in a new, empty folder, so the file cannot exist and the load must fail.
    EXPECT_FALSE(form.LoadFromFile((testsupport::makeTempDir("slips-") / "none.dat").string()));
}

TEST(PrintFormsTest, AGamesLayoutsLoadByIdTheFirstFileOfAnIdWinning)
{
    const auto folder = testsupport::makeTempDir("blanc-");
    const auto write = [&](const char *Name, const std::vector<uint8_t> &Bytes) {
        std::ofstream(folder / Name, std::ios::binary) << testsupport::AsText(Bytes);
    };
    const auto layout = [](uint8_t GameId, uint8_t FormId, const char *Name) {
        TestLayout L;
        L.GameId = GameId;
        L.FormId = FormId;
        L.Name = Name;
        return L;
    };
    write("a.dat", LayoutFileBytes(layout(1, 7, "Siódemka")));
    write("b.dat", LayoutFileBytes(layout(1, 2, "Pierwszy")));
    // "c" lacks the .dat ending and repeats b's FormId 2. Only b's "Pierwszy" may appear for id 2.
    write("c", LayoutFileBytes(layout(1, 2, "Drugi")));
    write("d.dat", LayoutFileBytes(layout(2, 1, "Innej gry")));
    std::vector<uint8_t> badCrc = LayoutFileBytes(layout(1, 1, "Zła suma"));
    // Flipping one bit of the last byte breaks the stored checksum.
    badCrc.back() ^= 1;
    write("e.dat", badCrc);
    std::vector<uint8_t> otherKind = LayoutBody(layout(1, 3, "Inny rodzaj"));
    // Bytes 4 and 1 are changed and then sealed again, so the checksum is right but the header
    // differs.
    otherKind[4] = 2;
    write("f.dat", WithCRC(otherKind));
    std::vector<uint8_t> otherVersion = LayoutBody(layout(1, 4, "Inna wersja"));
    otherVersion[1] = 1;
    write("g.dat", WithCRC(otherVersion));
    TestLayout refused = layout(1, 5, "Bez paneli");
    refused.Panels.clear();
    write("h.dat", LayoutFileBytes(refused));

    const TGameInfo game = TestGame(1, 20);
    TPrintForms forms(folder.string());
    forms.LoadForGame(game);
    // Only FormIds 2 and 7 survive. They come back with 2 first, although the file holding 7 sorts
    // first by name.
    ASSERT_EQ(forms.Count(), 2);
    EXPECT_EQ(std::tuple(forms.GetForm(0)->FormId, forms.GetForm(0)->Name), std::tuple(2, std::string("Pierwszy")));
    EXPECT_EQ(std::tuple(forms.GetForm(1)->FormId, forms.GetForm(1)->Name), std::tuple(7, std::string("Siódemka")));
    // The form keeps the address of the game passed to LoadForGame.
    EXPECT_EQ(forms.GetForm(1)->Game, &game);

    const TGameInfo other = TestGame(2, 20);
    // Loading again for game 2 replaces the list, so only d.dat's form remains.
    forms.LoadForGame(other);
    ASSERT_EQ(forms.Count(), 1);
    EXPECT_EQ(forms.GetForm(0)->Name, "Innej gry");
}

class PrintFormDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 10 pixels to the millimetre across and down.
        auto owned = std::make_unique<platform::TRecordingPrinter>(2000, 3000, 200.0, 300.0);
        // The raw pointer is kept for reading the recorded pages, while the unique_ptr's ownership
        // moves to setPrinter.
        printer = owned.get();
        platform::setPrinter(std::move(owned));
        // This runs after setPrinter, so the scale comes from this printer: 2000 px over 200 mm
        // and 3000 px over 300 mm both give 10 px per mm.
        ComputePrinterScale();
    }
    // Removes the recording printer so no later test draws on it.
    void TearDown() override { platform::setPrinter(nullptr); }

    platform::TRecordingPrinter *printer = nullptr;
};

TEST_F(PrintFormDrawingTest, MarksLandAtTheScaledPlacesFromTheOrigin)
{
    EXPECT_EQ(std::tuple(PxPerMmX, PxPerMmY), std::tuple(10.0, 10.0));
    // Halves round to even.
    EXPECT_EQ(std::tuple(MmToPxX(1.25), MmToPxX(0.75), MmToPxX(-1.25), MmToPxY(0.25), MmToPxY(0.26)),
              std::tuple(12, 8, -12, 2, 3));

    const TGameInfo game = TestGame(1, 20);
    TPrintForm form(&game, 1);
    ASSERT_TRUE(form.LoadFromBytes(LayoutFileBytes(TestLayout())));
    form.SetOrigin(2.5, 1.25);
    // The origin is rounded the same way: 2.5 mm is 25 px, and 1.25 mm is 12.5 px, which rounds to
    // 12.
    EXPECT_EQ(std::tuple(form.OriginX, form.OriginY), std::tuple(25, 12));

    ASSERT_TRUE(printer->BeginDoc(QString()));
    // Number 9 on panel 2 (100, 60): (92, 62) mm is pixel (945, 632); the mark 30 x 20 pixels spans
    // leftwards from it and half its height up and down.
    form.DrawCell(2, 9);
    // Grid1's number 10 lies at (142, 12) mm. Its right edge is (142 + 2.5) * 10 = 1445 px, so the
    // mark starts at 1415. The centre is 132.5, which rounds to 132, so the top is 122.
    form.DrawGrid1Cell(10);
    // Grid3's number 5 lies at (142, 52) mm: right edge 1445 px, centre 532.5 rounded to 532, top
    // 522.
    form.DrawGrid3Cell(5);
    // The marker point (169, 102) mm gives a right edge of 1715 px and a centre of 1032, so the
    // mark starts at (1685, 1022).
    form.DrawMarker();
    // The caption ignores the panel's position. Its corner is (30 + 2.5) * 10 = 325 and (5 + 1.25)
    // * 10 = 62.5, which rounds to 62. Its text is the panel followed by the range in parentheses.
    form.DrawCaption(2, 7, 12);
    printer->EndDoc();
    ASSERT_EQ(printer->Pages.size(), 1u);
    const auto &page = printer->Pages[0];
    EXPECT_EQ(page.Marks, (std::vector<QRect>{QRect(915, 622, 30, 20), QRect(1415, 122, 30, 20),
                                              QRect(1415, 522, 30, 20), QRect(1685, 1022, 30, 20)}));
    ASSERT_EQ(page.Captions.size(), 1u);
    EXPECT_EQ(page.Captions[0].TopLeft, QPoint(325, 62));
    EXPECT_EQ(page.Captions[0].Text, "2(7-12)");
}

} // namespace
