/*
 * Checks the shipped slip layouts by printing them to PDF, rendering the pages at 150 dpi and
 * finding each dark mark where the layout's geometry puts it. One test prints the test page of
 * every shipped game. Another prints through a printer that keeps Qt's default margins, to show
 * that marks are still placed from the paper's edge. The SlipDescription tests turn a text
 * description into layout-file bytes. They compare those bytes with the test layout builder and
 * check the error text for each kind of refused description.
 */
#include "engine/UGameMan.h"
#include "output/SlipDescription.h"
#include "output/UBlankPrint.h"
#include "platform/gui/QtPrinters.h"
#include "shell/FGlobalStartup.h"
#include "tests/fixtures/FreshRegistry.h"
#include "tests/fixtures/ProgramFolder.h"
#include "tests/fixtures/SlipRender.h"
#include "tests/output/LayoutBytes.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The resolution at which PDFs are rendered and at which the expected mark rectangles are
// computed.
constexpr int Dpi = 150;

class ShippedSlipsTest : public FreshRegistry {
protected:
    void SetUp() override
    {
        FreshRegistry::SetUp();
        folder.emplace();
        folder->addShippedGames();
        folder->addShippedSlips();
        InitGlobals();
    }
    void TearDown() override
    {
        // Drops any printer a test left installed before the globals are torn down.
        platform::setPrinter(nullptr);
        DoneGlobals();
        folder.reset();
        FreshRegistry::TearDown();
    }

    std::optional<testsupport::ProgramFolder> folder;
};

TEST_F(ShippedSlipsTest, EachTestPrintShowsOneMarkPerBoxWhereTheGeometryPutsIt)
{
    ASSERT_EQ(Games.Count(), 3);
    for (int g = 0; g < Games.Count(); ++g) {
        const TGameInfo &game = Games.GetGame(g)->Info;
        SCOPED_TRACE(game.ShortName);
        // Layouts are read from BlancDir, and each shipped game must have exactly one.
        PrintForms.Folder = BlancDir;
        PrintForms.LoadForGame(game);
        ASSERT_EQ(PrintForms.Count(), 1);
        TPrintForm &form = *PrintForms.GetForm(0);

        const auto pdf = folder->path() / (game.ShortName + ".pdf");
        // Each game gets its own PDF printer. ComputePrinterScale is called after that printer is
        // installed, and origin 0, 0 places the layout at the paper's corner.
        platform::setPrinter(std::make_unique<platform::TPdfPrinter>(QString::fromStdString(pdf.string())));
        ComputePrinterScale();
        form.SetOrigin(0, 0);
        const QString job = QStringLiteral("Strona próbna - ") + QString::fromStdString(game.ShortName);
        form.TestPrint(job);
        // Releases the PDF printer before the file is read back.
        platform::setPrinter(nullptr);

        EXPECT_EQ(testsupport::PdfTitle(pdf), job) << "the job's name";
        const std::vector<QImage> pages = testsupport::RenderPdf(pdf, Dpi);
        ASSERT_EQ(pages.size(), 1u);
        const QImage &page = pages[0];
        // A4 at 150 dots to the inch, within a pixel of rounding (the page is measured in whole points).
        EXPECT_NEAR(page.width(), 1240, 1);
        EXPECT_NEAR(page.height(), 1754, 1);
        std::vector<QRectF> expected;
        for (const TMmPoint &point : form.AllMarkPoints()) {
            expected.push_back(testsupport::ExpectedMark(form, point, Dpi));
            // Every expected mark must lie wholly inside the rendered page.
            EXPECT_TRUE(QRectF(page.rect()).contains(expected.back()));
        }
        // Count one box per number on each panel, one for the marker if there is one, and High -
        // Low + 1 for each present extra grid. For example, 6 panels of 49 numbers, a marker and a
        // grid 7..12 give 294 + 1 + 6 = 301.
        size_t boxes = size_t(form.PanelCount) * game.MaxNumber + (form.HasMarker ? 1 : 0);
        for (const TExtraGrid *grid : {&form.Grid1, &form.Grid2, &form.Grid3})
            boxes += grid->Present ? grid->High - grid->Low + 1 : 0;
        EXPECT_EQ(expected.size(), boxes);
        // The dark marks found must match the expected rectangles, and the caption must sit where
        // the form puts it.
        testsupport::ExpectMarksAt(testsupport::DarkMarks(page), expected);
        testsupport::ExpectCaptionAt(page, form, Dpi);
    }
}

// A QPrinter writing a PDF as a CUPS queue's printer does: it keeps the page its base sets up, or it is
// handed Qt's default margins (10 points) after that.
class TQueuePdfPrinter : public platform::TQPrinterBase {
public:
    TQueuePdfPrinter(const QString &FileName, bool DefaultMargins)
    {
        // FPrinter belongs to the base class; here only its output format, file, page size and, on
        // request, margins are set.
        FPrinter.setOutputFormat(QPrinter::PdfFormat);
        FPrinter.setOutputFileName(FileName);
        FPrinter.setPageSize(QPageSize(QPageSize::A4));
        if (DefaultMargins) {
            // Switching off full-page mode and setting 10-point margins on every side reproduces
            // Qt's default margins.
            FPrinter.setFullPage(false);
            FPrinter.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        }
    }
    bool Installed() const override { return true; }
};

TEST_F(ShippedSlipsTest, MarksAreMeasuredFromThePapersEdgeWhateverMarginsThePrinterKeeps)
{
    PrintForms.Folder = BlancDir;
    PrintForms.LoadForGame(Games.GameById(1)->Info);
    ASSERT_EQ(PrintForms.Count(), 1);
    TPrintForm &form = *PrintForms.GetForm(0);
    // Adding panel 1's offset to its first cell's offset gives the millimetre point of number 1 on
    // panel 1.
    const TMmPoint number = {form.Cells[0].X + form.Panels[0].X, form.Cells[0].Y + form.Panels[0].Y};
    for (const bool defaultMargins : {false, true}) {
        SCOPED_TRACE(defaultMargins ? "Qt's default margins" : "the page as set up");
        const auto pdf = folder->path() / (defaultMargins ? "margins.pdf" : "page.pdf");
        platform::setPrinter(std::make_unique<TQueuePdfPrinter>(QString::fromStdString(pdf.string()), defaultMargins));
        ComputePrinterScale();
        form.SetOrigin(0, 0);
        // Drawing needs an open document. The cell and the marker go on separate pages, so each
        // page has exactly one mark to find.
        ASSERT_TRUE(platform::Printer().BeginDoc(QString()));
        form.DrawCell(1, 1);
        platform::Printer().NewPage();
        form.DrawMarker();
        platform::Printer().EndDoc();
        platform::setPrinter(nullptr);

        // Number 1 of panel 1, and the marker on the second page.
        const std::vector<QImage> pages = testsupport::RenderPdf(pdf, Dpi);
        ASSERT_EQ(pages.size(), 2u);
        // The same expected rectangles serve both printer setups, so any shift caused by the
        // margins fails here.
        testsupport::ExpectMarksAt(testsupport::DarkMarks(pages[0]), {testsupport::ExpectedMark(form, number, Dpi)});
        testsupport::ExpectMarksAt(testsupport::DarkMarks(pages[1]),
                                   {testsupport::ExpectedMark(form, form.MarkerPoint(), Dpi)});
    }
}

// A layout for Lotto (49 numbers) that fits the page: the test layout's sizes, its panels moved apart.
testsupport::TestLayout FittingLayout()
{
    testsupport::TestLayout layout;
    layout.Name = "Kupon próbny";
    // The panels form three columns at x 200, 150 and 100 mm, each with rows at y 10 and 70 mm.
    // These values match FittingText line for line.
    layout.Panels = {{200, 10}, {200, 70}, {150, 10}, {150, 70}, {100, 10}, {100, 70}};
    layout.Grid1 = testsupport::TestGrid{3, 1, 7, 12, 50, 10};
    layout.Grid3 = testsupport::TestGrid{5, 2, 1, 5, 50, 50};
    layout.Marker = std::pair(30.0, 130.0);
    return layout;
}

// The same layout as FittingLayout written as a description. Its first line is a comment, and
// lines are counted from 1 including it.
const std::string FittingText = "# próbny\n"
                                "Game = Lotto\n"
                                "Id = 1\n"
                                "Name = Kupon próbny\n"
                                "CellSizeX = 5\n"
                                "CellSizeY = 4\n"
                                "GapX = 2\n"
                                "GapY = 1\n"
                                "MarkSizeX = 3\n"
                                "MarkSizeY = 2\n"
                                "PerRow = 10\n"
                                "FirstCol = 3\n"
                                "Panel 1 = 200 10\n"
                                "Panel 2 = 200 70\n"
                                "Panel 3 = 150 10\n"
                                "Panel 4 = 150 70\n"
                                "Panel 5 = 100 10\n"
                                "Panel 6 = 100 70\n"
                                "Grid 1 = 3 1 7 12 50 10\n"
                                "Grid 3 = 5 2 1 5 50 50\n"
                                "Marker = 30 130\n"
                                "Caption = 30 5\n";

// Replaces the first occurrence of Line. If Line is absent, the test fails with that line shown.
std::string Replaced(std::string Text, const std::string &Line, const std::string &By)
{
    const size_t at = Text.find(Line);
    EXPECT_NE(at, std::string::npos) << Line;
    return Text.replace(at, Line.size(), By);
}

TEST(SlipDescriptionTest, ADescriptionMakesTheLayoutFileByteForByte)
{
    TDynByteArr bytes;
    const std::filesystem::path games = std::filesystem::path(KORVANTILE_DATA_ROOT) / "games";
    // An empty string from SlipLayoutBytes means the description was accepted and bytes was
    // filled.
    ASSERT_EQ(SlipLayoutBytes(FittingText, games, bytes), "");
    EXPECT_EQ(bytes, testsupport::LayoutFileBytes(FittingLayout()));
    // The name in Windows-1250: "ó" is the one byte F3h.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 6 + 7, bytes.begin() + 6 + 10), (std::vector<uint8_t>{'r', 0xF3, 'b'}));
}

TEST(SlipDescriptionTest, LayoutsTheProgramWouldRefuseOrThatMisplaceBoxesAreRefused)
{
    const std::filesystem::path games = std::filesystem::path(KORVANTILE_DATA_ROOT) / "games";
    const auto fault = [&](const std::string &Text) {
        TDynByteArr bytes;
        return SlipLayoutBytes(Text, games, bytes);
    };
    // A zero count per row, and a grid 1 ending at 6 though it starts at 7, are both caught by the
    // program's own checks.
    EXPECT_EQ(fault(Replaced(FittingText, "PerRow = 10", "PerRow = 0")), "the program would refuse this layout");
    EXPECT_EQ(fault(Replaced(FittingText, "Grid 1 = 3 1 7 12", "Grid 1 = 3 1 7 6")),
              "the program would refuse this layout");
    // Moving panel 2 up from y 70 to y 50 makes its boxes cross panel 1's, and the first clash is
    // reported by panel and number.
    EXPECT_EQ(fault(Replaced(FittingText, "Panel 2 = 200 70", "Panel 2 = 200 50")),
              "the boxes of panel 1, number 17 and panel 2, number 9 overlap");
    EXPECT_EQ(fault(Replaced(FittingText, "Marker = 30 130", "Marker = 200 50")),
              "the boxes of panel 1, number 7 and the marker overlap");
    // Moving panel 1 right by 11 mm pushes its first box off the page. Moving panel 6 down to 250
    // mm pushes its number 8 off.
    EXPECT_EQ(fault(Replaced(FittingText, "Panel 1 = 200 10", "Panel 1 = 211 10")),
              "the box of panel 1, number 1 leaves the page");
    EXPECT_EQ(fault(Replaced(FittingText, "Panel 6 = 100 70", "Panel 6 = 100 250")),
              "the box of panel 6, number 8 leaves the page");
    // A mark 4.5 mm high cannot fit a cell 4 mm high.
    EXPECT_EQ(fault(Replaced(FittingText, "MarkSizeY = 2", "MarkSizeY = 4.5")), "the mark does not fit its box");
    EXPECT_EQ(fault(Replaced(FittingText, "Panel 6 = 100 70", "Panel 7 = 100 70")),
              "the panels are not numbered 1..6");
    EXPECT_EQ(fault(Replaced(FittingText, "Caption = 30 5\n", "")), "\"Caption\" is missing");
    EXPECT_EQ(fault(Replaced(FittingText, "GapX = 2", "GapX = dwa")), "line 7: a length expected");
    // The game is looked up as a .txt file of that name under the games folder.
    EXPECT_EQ(fault(Replaced(FittingText, "Game = Lotto", "Game = Keno")),
              "the game \"Keno\" has no valid description " + (games / "Keno.txt").string());
}

} // namespace
