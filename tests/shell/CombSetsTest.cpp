// The saved number sets: their file byte by byte, the number-sets window and the pick dialog.
#include "controls/StringAlignGrid.h"
#include "core/UGlobalFiles.h"
#include "platform/gui/MessageBox.h"
#include "shell/CombSets.h"
#include "shell/FGlobalStartup.h"
#include "shell/FMain.h"
#include "shell/FReadComb.h"
#include "shell/FSelectComb.h"
#include "shell/FToolCombs.h"
#include "ShellTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// One 1113-byte record; Comment is Windows-1250 text, put into the field as it is.
Bytes Record(double Saved, uint8_t Count, const std::vector<uint8_t> &Numbers, const std::string &Comment)
{
    // Record layout: an 8-byte Saved at 0, the count at 8, number bytes from 9, and the comment
    // from 89 to the end, which is 1024 bytes. Saved is copied in host byte order.
    Bytes rec(1113, 0);
    std::memcpy(rec.data(), &Saved, 8);
    rec[8] = Count;
    std::copy(Numbers.begin(), Numbers.end(), rec.begin() + 9);
    std::copy(Comment.begin(), Comment.end(), rec.begin() + 89);
    return rec;
}

void PutLE32(Bytes &Out, uint32_t Value)
{
    // Appends the lowest byte first.
    for (int i = 0; i < 4; ++i)
        Out.push_back(uint8_t(Value >> (8 * i)));
}

// Header, count, records and the checksum.
Bytes SetsFile(const std::vector<Bytes> &Records, uint8_t Kind = 7)
{
    // Six header bytes come first: the first is what "an older version" sets to 2, and the fifth
    // is Kind. The count follows from byte 6, then the records, then a checksum over everything
    // before it.
    Bytes file = {3, 0, 0, 0, Kind, 0};
    PutLE32(file, uint32_t(Records.size()));
    for (const Bytes &rec : Records)
        file.insert(file.end(), rec.begin(), rec.end());
    PutLE32(file, StreamCRC(file, false));
    return file;
}

// The file with its checksum made right again after Change.
Bytes Resealed(const Bytes &File, const std::function<void(Bytes &)> &Change)
{
    // The old four-byte checksum is dropped before Change, so bytes appended by Change land in the
    // body.
    Bytes body(File.begin(), File.end() - 4);
    Change(body);
    PutLE32(body, StreamCRC(body, false));
    return body;
}

Bytes ContentOf(const fs::path &File)
{
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &File, const Bytes &Content)
{
    fs::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary).write(reinterpret_cast<const char *>(Content.data()), std::streamsize(Content.size()));
}

std::vector<std::vector<uint8_t>> NumbersOf(const TCombSets &Sets)
{
    std::vector<std::vector<uint8_t>> numbers;
    for (const TCombSetRec &set : Sets)
        numbers.emplace_back(set.Chosen().begin(), set.Chosen().end());
    return numbers;
}

// How far the text of the grid's selected cell (Col, Row) stands out from its background, as the grid
// reports their colours: the ratio of their relative luminances (each plus 0.05), 1 for none, 4.5 what
// ordinary text needs.
double SelectedCellContrast(const TStringAlignGrid &Grid, int Col, int Row)
{
    const auto luminance = [&](TColor Color) {
        const QColor rgb = toQColor(Color, Grid.palette());
        // Turns each sRGB channel into linear light before the luminance weights are applied.
        const auto linear = [](double C) { return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
    };
    const double back = luminance(Grid.GetSelectedColorCell(Col, Row));
    const double text = luminance(Grid.GetSelectedFontColorCell(Col, Row));
    // Divides the lighter value by the darker, so the order of the two colours does not matter.
    return (std::max(back, text) + 0.05) / (std::min(back, text) + 0.05);
}

} // namespace

class CombSetsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        frame = std::make_unique<TfrmMain>();
        frame->show();
        // This is the sets file that the window and both dialogs read and write.
        file = fs::path(CombSetsFileName());
    }
    void TearDown() override
    {
        frame.reset();
        ShellTest::TearDown();
    }

    // The window "Zbiory liczb" opens from the menu.
    TfrmToolCombs *OpenWindow()
    {
        frame->mToolCombs->trigger();
        // The new window is found as the frame's active child, so a second trigger can be compared
        // with the first.
        return qobject_cast<TfrmToolCombs *>(frame->ActiveChildForm());
    }
    void Close(TfrmToolCombs *Window)
    {
        // Activating the window first makes closeActiveSubWindow close this window and no other.
        frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(Window->parentWidget()));
        frame->MdiArea->closeActiveSubWindow();
        // Runs the deferred deletions, so the closed window is destroyed before the test inspects
        // the file.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TfrmMain> frame;
    fs::path file;
};

TEST_F(CombSetsTest, TheFileIsReadRecordByRecordAndRefusedWhenItIsNotANumberSetsFile)
{
    const double saved = 45000;
    // The comment contains bytes above 127 to exercise the Windows-1250 conversion.
    const Bytes first = Record(saved, 3, {9, 3, 5}, "pierwszy \xB9\xEA");
    // A 1024-byte comment fills its whole field, leaving no terminating zero.
    const Bytes second = Record(saved + 1, 2, {80, 1}, std::string(1024, 'x'));
    TCombSets sets;
    ASSERT_TRUE(DecodeCombSets(SetsFile({first, second}), sets));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(NumbersOf(sets), (std::vector<std::vector<uint8_t>>{{9, 3, 5}, {80, 1}}));
    EXPECT_EQ(sets[0].Saved, saved);
    EXPECT_EQ(sets[0].Comment, "pierwszy ąę");
    EXPECT_EQ(sets[1].Comment, std::string(1023, 'x')) << "the comment ends at its field's last byte";

    // Records that cannot be a set are left out; the others stay in order.
    const Bytes tooMany = Record(saved, 200, std::vector<uint8_t>(80, 1), "");
    const Bytes repeated = Record(saved, 3, {4, 7, 4}, "");
    // 81 lies above the highest number that the accepted set {80, 1} shows.
    const Bytes outside = Record(saved, 2, {81, 1}, "");
    const Bytes zero = Record(saved, 2, {5, 0}, "");
    ASSERT_TRUE(DecodeCombSets(SetsFile({tooMany, first, repeated, outside, zero, second}), sets));
    EXPECT_EQ(NumbersOf(sets), (std::vector<std::vector<uint8_t>>{{9, 3, 5}, {80, 1}}));
    // An empty record list is valid and clears the sets decoded before.
    ASSERT_TRUE(DecodeCombSets(SetsFile({}), sets));
    EXPECT_TRUE(sets.empty());

    const Bytes good = SetsFile({first, second});
    const std::vector<std::pair<const char *, Bytes>> refused = {
        {"another kind", SetsFile({first, second}, 5)},
        {"an older version", Resealed(good, [](Bytes &B) { B[0] = 2; })},
        {"a byte too many", Resealed(good, [](Bytes &B) { B.push_back(0); })},
        {"a count above the records", Resealed(good, [](Bytes &B) { B[6] = 3; })},
        {"a negative count", Resealed(good, [](Bytes &B) { std::fill_n(B.begin() + 6, 4, 0xFF); })},
        {"a wrong checksum", [&] { Bytes b = good; b[20] ^= 1; return b; }()},
        {"too short", {3, 0, 0, 0, 7, 0}},
    };
    for (const auto &[what, bytes] : refused) {
        EXPECT_FALSE(DecodeCombSets(bytes, sets)) << what;
        // A refused decode leaves the output empty, not partly filled.
        EXPECT_TRUE(sets.empty()) << what;
    }

    // Reading the file: a missing one is no refusal, a damaged one is.
    EXPECT_FALSE(ReadCombSets(file.string()).Refused);
    // The "another kind" bytes are written to disk.
    WriteBytes(file, refused[0].second);
    const TCombSetsFile read = ReadCombSets(file.string());
    EXPECT_TRUE(read.Refused);
    EXPECT_TRUE(read.Sets.empty());
}

TEST_F(CombSetsTest, SetsSavedReplacedAndDeletedInTheWindowAreWrittenWhenItCloses)
{
    // The saved date expected is today's whole day, with the fraction dropped.
    const double today = std::floor(Now());
    TfrmToolCombs *window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(OpenWindow(), window) << "one number-sets window at a time";

    for (int number : {5, 3, 9})
        window->gbKey->Button(number)->click();
    // Right-dragging from 9 onto 5 puts 9 first. Each number is shown two characters wide,
    // followed by a space.
    RightDrag(*window->gbKey, 9, 5);
    EXPECT_EQ(window->txtSelNums->toPlainText(), QStringLiteral(" 9  3  5 "));
    window->txtDesc->setPlainText(QStringLiteral("pierwszy"));
    window->btnWrite->click();

    // The repeated 7 and the out-of-range 81 and 0 are dropped; "i" separates numbers just as the
    // commas do.
    window->eInput->setText(QStringLiteral("7, 7, 81, 0 i 12"));
    window->btnReadNums->click();
    EXPECT_EQ(window->txtSelNums->toPlainText(), QStringLiteral(" 7 12 "));
    window->txtDesc->setPlainText(QStringLiteral("drugi zbiór"));
    window->btnWrite->click();
    EXPECT_EQ(window->Grid->Cells(3, 1), QStringLiteral(" 7 12 ")) << "the newest set is row 1";
    EXPECT_EQ(window->Grid->Cells(3, 2), QStringLiteral(" 9  3  5 "));
    EXPECT_GE(SelectedCellContrast(*window->Grid, 3, window->Grid->Row()), 4.5) << "the selected row readable";

    // Row 2 replaced keeps its place and takes the comment it shows.
    window->Grid->setRow(2);
    EXPECT_EQ(window->txtDesc->toPlainText(), QStringLiteral("pierwszy"));
    window->btnClear->click();
    for (int number : {80, 1, 40})
        window->gbKey->Button(number)->click();
    window->btnReplace->click();
    EXPECT_EQ(window->Grid->Cells(3, 2), QStringLiteral("80  1 40 "));

    // A third set, then rows 1 and 2 deleted.
    window->btnClear->click();
    window->gbKey->Button(2)->click();
    window->txtDesc->setPlainText(QStringLiteral("trzeci"));
    window->btnWrite->click();
    window->Grid->setSelection({0, 1, 3, 2});
    // Deleting both selected rows leaves the replaced set as row 1.
    window->btnDelete->click();
    EXPECT_EQ(window->Grid->RowCount(), 2);
    EXPECT_EQ(window->Grid->Cells(3, 1), QStringLiteral("80  1 40 "));

    // Reading the set back into the pad.
    window->btnClear->click();
    window->txtDesc->clear();
    // The pad takes the numbers in their stored order, and the comment comes back too.
    window->btnReadComb->click();
    EXPECT_EQ(window->gbKey->Chosen(), (TDynByteArr{80, 1, 40}));
    EXPECT_EQ(window->txtDesc->toPlainText(), QStringLiteral("pierwszy"));

    EXPECT_FALSE(fs::exists(file)) << "written only when the window closes";
    Close(window);
    // The written file holds a single record: today's date, the three replaced numbers and the
    // comment "pierwszy".
    EXPECT_EQ(ContentOf(file), SetsFile({Record(today, 3, {80, 1, 40}, "pierwszy")}));

    // The pick dialog offers the file's sets and hands the chosen one to the combination dialog.
    WriteBytes(file, SetsFile({Record(today, 2, {4, 2}, "a"), Record(today, 3, {30, 10, 20}, "b")}));
    // Handlers serve dialogs in the order they open. The first handler serves the combination
    // dialog, and its Read click opens the pick dialog, which the second handler serves while the
    // first waits.
    script.onDialog([](QDialog &Dialog) {
        auto &entry = dynamic_cast<TfrmSelectComb &>(Dialog);
        entry.btnRead->click();
        // The set picked from row 2, stored as 30, 10, 20, reaches the pad as 10, 20, 30.
        EXPECT_EQ(entry.gbKey->Chosen(), (TDynByteArr{10, 20, 30}));
        entry.btnOK->click();
    });
    script.onDialog([](QDialog &Dialog) {
        auto &pick = dynamic_cast<TfrmReadComb &>(Dialog);
        EXPECT_EQ(pick.txtDesc->toPlainText(), QStringLiteral("a"));
        EXPECT_GE(SelectedCellContrast(*pick.Grid, 3, pick.Grid->Row()), 4.5);
        pick.Grid->setRow(2);
        EXPECT_EQ(pick.txtDesc->toPlainText(), QStringLiteral("b"));
        pick.btnOK->click();
    });
    // The setup lambda gives the entry dialog its limits before it is shown: 1 to 6 numbers, each
    // up to 49.
    const auto entered = SelectComb(nullptr, [](TfrmSelectComb &Dialog) {
        Dialog.MinLen = 1;
        Dialog.MaxLen = 6;
        Dialog.MaxNumber = 49;
    });
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->Numbers, (TDynByteArr{10, 20, 30}));
}

TEST_F(CombSetsTest, ADamagedFileSurvivesTheWindowAndAFailedWriteIsReported)
{
    WriteBytes(file, {'n', 'o', 't', ' ', 's', 'e', 't', 's'});
    TfrmToolCombs *window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Grid->RowCount(), 2);
    script.onDialog([](QDialog &Dialog) {
        // With no readable set, the pick dialog's OK is disabled, and ReadCombSet then returns
        // false.
        EXPECT_FALSE(dynamic_cast<TfrmReadComb &>(Dialog).btnOK->isEnabled());
    });
    EXPECT_FALSE(ReadCombSet(nullptr));
    Close(window);
    // Closing moved the damaged bytes aside as ".damaged" and wrote a valid, empty sets file in
    // their place.
    EXPECT_EQ(ContentOf(file.string() + ".damaged"), (Bytes{'n', 'o', 't', ' ', 's', 'e', 't', 's'}));
    EXPECT_EQ(ContentOf(file), SetsFile({}));

    // The folder cannot be made: a file stands in its place.
    WriteBytes(folder->path() / "blocked", {1});
    // OtherDir points below a regular file, so the folder for SetCombs.dat cannot be made.
    OtherDir = (folder->path() / "blocked").string() + "/";
    window = OpenWindow();
    window->gbKey->Button(1)->click();
    window->btnWrite->click();
    // The answer is queued before Close, because the failed write shows its box while the window
    // closes.
    script.answerBox(platform::IDOK);
    Close(window);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Nie można zapisać pliku.\n") + QString::fromStdString(OtherDir) +
                                          QStringLiteral("SetCombs.dat"));
}
