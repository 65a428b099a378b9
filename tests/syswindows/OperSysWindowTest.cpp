// The logical-operations dialog over open system windows of Lotto: its lists, the five operations
// against set arithmetic done here, the ticks, the notices, the result window, the stop and the record.
#include "tests/syswindows/SysWindowTestSupport.h"

#include "core/ProgramParams.h"
#include "core/UGlobalRegistry.h"
#include "shell/ParamsRecord.h"
#include "syswindows/FOperSys.h"
#include "syswindows/FSysUser.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

using TRows = std::vector<std::vector<int>>;

// S1 and S2 share two rows, {1,2,3,4,5,7} and {2,3,4,5,6,7}, so their intersection has 2 rows, S1
// minus S2 keeps 2 rows, and S2 minus S1 keeps only {3,4,5,6,7,8}; S3 holds three-number rows, so
// its bet differs from the other two.
const TRows RowsS1 = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}, {2, 3, 4, 5, 6, 7}};
const TRows RowsS2 = {{1, 2, 3, 4, 5, 7}, {2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8}};
const TRows RowsS3 = {{1, 2, 3}, {7, 8, 9}, {8, 9, 10}};

// Keeps each row of A that is found anywhere in B, in A's order; the linear search is quadratic,
// which is enough for the few rows used here.
TRows Intersection(const TRows &A, const TRows &B)
{
    TRows rows;
    std::copy_if(A.begin(), A.end(), std::back_inserter(rows),
                 [&](const auto &Row) { return std::find(B.begin(), B.end(), Row) != B.end(); });
    return rows;
}

// Keeps each row of A that is absent from B, in A's order; rows repeated within A are all kept.
TRows Difference(const TRows &A, const TRows &B)
{
    TRows rows;
    std::copy_if(A.begin(), A.end(), std::back_inserter(rows),
                 [&](const auto &Row) { return std::find(B.begin(), B.end(), Row) == B.end(); });
    return rows;
}

// Every pair of rows without a common number, joined and sorted.
TRows Composition(const TRows &A, const TRows &B)
{
    TRows rows;
    for (const auto &a : A)
        for (const auto &b : B) {
            // Joining into a set drops shared numbers, so the size test keeps only disjoint pairs:
            // {1,2,3,4,5,6} with {7,8,9} gives 9 = 6 + 3 and is kept, while with {1,2,3} it gives
            // 6 and is dropped.
            std::set<int> joined(a.begin(), a.end());
            joined.insert(b.begin(), b.end());
            if (joined.size() == a.size() + b.size())
                rows.emplace_back(joined.begin(), joined.end());
        }
    // The sort makes the expectation independent of the order in which A and B are walked; S1 with
    // S3 leaves four rows of nine numbers.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Counts the K-number rows over 1..N that A lacks by walking all 2^N bit masks, where bit n-1
// stands for number n; for N 10, K 3 and S3 this is C(10,3) = 120 minus 3 = 117. The loop runs 1
// << N times, so it suits only small N.
int ComplementCount(int N, int K, const TRows &A)
{
    int count = 0;
    for (int mask = 0; mask < (1 << N); ++mask) {
        std::vector<int> row;
        for (int n = 1; n <= N; ++n)
            if (mask & (1 << (n - 1)))
                row.push_back(n);
        if (int(row.size()) == K && std::find(A.begin(), A.end(), row) == A.end())
            ++count;
    }
    return count;
}

} // namespace

class OperSysWindowTest : public SysWindowTest {
protected:
    // Opens three source windows over 10 numbers in this order, so list A shows them in rows 1 to
    // 3.
    void OpenThree()
    {
        S1 = OpenRows(LottoId, 10, RowsS1);
        S2 = OpenRows(LottoId, 10, RowsS2);
        S3 = OpenRows(LottoId, 10, RowsS3);
    }

    // The frame's command, the dialog played by Step.
    void WithDialog(std::function<void(TfrmOperSys &)> Step)
    {
        // The step is registered before the command is sent, so it runs while the modal dialog is
        // shown; the reference cast throws std::bad_cast if some other dialog appears.
        script.onDialog([Step](QDialog &Dialog) { Step(dynamic_cast<TfrmOperSys &>(Dialog)); });
        OpenLogicalOps();
    }

    // Item indexes the operation box, which the tests use as 0 union, 1 intersection, 2
    // difference, 3 composition and 4 complement; RowA is a row of list A.
    static void Choose(TfrmOperSys &D, int Item, int RowA)
    {
        D.cbOper->setCurrentIndex(Item);
        D.sgA->FocusCell(0, RowA, true);
    }

    static void ClickTick(TfrmOperSys &D, int Row)
    {
        // Clicks the middle of the tick cell in column 0 of the given row of list B, as a user
        // would, so the dialog's own click handling decides whether the tick is taken.
        QTest::mouseClick(D.sgB->viewport(), Qt::LeftButton, {}, D.sgB->CellRect(0, Row).toQRect().center());
    }

    // "Przelicz", waited for; the count shown.
    static QString Count(TfrmOperSys &D)
    {
        // The calculation runs on a worker; ProcessUntil pumps events until it ends, and EXPECT
        // rather than ASSERT lets the text still be returned after a timeout.
        D.btnDoOper->click();
        EXPECT_TRUE(testsupport::ProcessUntil([&] { return !D.Running(); }));
        return D.eCombCount->text();
    }

    // Reducing entries to window numbers lets one comparison check both the content and the order
    // of a list.
    static std::vector<int> WindowNos(const std::vector<TfrmOperSys::TEntry> &List)
    {
        std::vector<int> numbers;
        for (const auto &entry : List)
            numbers.push_back(entry.WindowNo);
        return numbers;
    }

    TRows ShownRows(const TGenSysForm &Window)
    {
        TRows rows;
        for (const QString &row : RowTexts(Window))
            rows.push_back(RowNumbers(row));
        return rows;
    }

    TGenSysForm *S1 = nullptr;
    TGenSysForm *S2 = nullptr;
    TGenSysForm *S3 = nullptr;
};

TEST_F(OperSysWindowTest, IntersectionDifferenceAndComplementCountWhatSetArithmeticGives)
{
    OpenThree();
    // A fourth window with S1's rows is left generating by BuildUntilStopped, while list A below
    // holds only S1 to S3, so a window that is still generating is not offered.
    TGenSysForm *building = OpenRows(LottoId, 10, RowsS1);
    building->GenerationHook = BuildUntilStopped;
    AnswerParams(49, 6, 1000000);
    sendCommand(building, WM_SYS_PARAMS);
    ASSERT_TRUE(building->Generating());

    WithDialog([&](TfrmOperSys &D) {
        EXPECT_EQ(WindowNos(D.EntriesA()), (std::vector<int>{S1->WindowNo, S2->WindowNo, S3->WindowNo}));

        // S3, with its three-number rows, is not offered as B, and neither is the generating
        // window.
        Choose(D, 1, 1); // intersection, A = S1: B lists only S2
        EXPECT_EQ(WindowNos(D.EntriesB()), std::vector<int>{S2->WindowNo});
        ClickTick(D, 1);
        EXPECT_EQ(Count(D), QString::number(Intersection(RowsS1, RowsS2).size()));

        Choose(D, 2, 1); // difference: B is the first row without a click
        // Difference takes the first listed system as B with no click, and focusing another A
        // switches B to S1 at once.
        ASSERT_EQ(D.DifferenceB(), S2->System.get());
        EXPECT_EQ(Count(D), QString::number(Difference(RowsS1, RowsS2).size()));
        D.sgA->FocusCell(0, 2, true); // A = S2: B is S1 at once
        EXPECT_EQ(D.DifferenceB(), S1->System.get());
        EXPECT_EQ(Count(D), QString::number(Difference(RowsS2, RowsS1).size()));

        // Complement needs no B, so list B is hidden; the count is C(10,3) minus S3's three rows.
        Choose(D, 4, 3); // complement of S3 over its numbers 1..10
        EXPECT_FALSE(D.sgB->isVisible());
        EXPECT_EQ(Count(D), QString::number(ComplementCount(10, 3, RowsS3)));
    });
    // None of these steps raised a notice.
    EXPECT_TRUE(script.boxes().empty());
}

TEST_F(OperSysWindowTest, UnionAndCompositionOpenTheirResultsAndTheTicksKeepToTheLargestBet)
{
    OpenThree();
    WithDialog([&](TfrmOperSys &D) {
        // Composition with A = S3 offers every source window as B, whether its bet is 3 or 6.
        Choose(D, 3, 3); // composition, A = S3 (K 3): S1, S2 and S3 are compatible
        ASSERT_EQ(D.EntriesB().size(), 3u);
        ClickTick(D, 1);
        // The ticks keep the total numbers within 12: S3's 3 plus S1's 6 makes 9, and S2 would
        // make 15, so its tick is refused.
        ClickTick(D, 2); // 3 + 6 + 6 > 12
        EXPECT_EQ(D.Ticks(), (std::vector<bool>{true, false, false}));
        // Select all walks the list in order: S2 is still refused, and S3 fits exactly at 3 + 6 +
        // 3 = 12.
        D.btnSelAll->click(); // S2 refused, S3 fits: 3 + 6 + 3
        EXPECT_EQ(D.Ticks(), (std::vector<bool>{true, false, true}));
        // Clicking a ticked row unticks it, which leaves S1 alone as B.
        ClickTick(D, 3);
        EXPECT_EQ(D.Ticks(), (std::vector<bool>{true, false, false}));
        D.btnOK->click();
        // OK runs the operation on a worker, and the dialog is accepted only after the run ends.
        ASSERT_TRUE(testsupport::ProcessUntil([&] { return !D.Running(); }));
        EXPECT_EQ(D.result(), QDialog::Accepted);
    });
    // S3 composed with S1 gives the same rows as S1 with S3, because Composition sorts its result.
    const TRows composed = Composition(RowsS1, RowsS3);
    // Three source windows plus one result window.
    ASSERT_EQ(frame->ChildForms().size(), 4u);
    auto *result = qobject_cast<TfrmSysUser *>(frame->ChildForms().back());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ViewCount(), int(composed.size()));
    EXPECT_EQ(ShownRows(*result), composed);

    WithDialog([&](TfrmOperSys &D) {
        // Union keeps the two rows shared by S1 and S2 twice, so the expected rows are both lists
        // concatenated and sorted.
        Choose(D, 0, 1); // union of S1 with S2 ticked: sorted, repeats kept
        ClickTick(D, 2);
        D.btnOK->click();
        ASSERT_TRUE(testsupport::ProcessUntil([&] { return !D.Running(); }));
        EXPECT_EQ(D.result(), QDialog::Accepted);
    });
    TRows both = RowsS1;
    both.insert(both.end(), RowsS2.begin(), RowsS2.end());
    std::sort(both.begin(), both.end());
    EXPECT_EQ(ShownRows(*qobject_cast<TGenSysForm *>(frame->ChildForms().back())), both);
    EXPECT_TRUE(script.boxes().empty());
}

// A count shown stands for the operation and the sources it was made of: any change of them takes it.
TEST_F(OperSysWindowTest, TheCountGoesWhenTheOperationOrASourceChanges)
{
    OpenThree();
    // A fourth window with S2's rows, so that difference has a second B to switch to.
    OpenRows(LottoId, 10, RowsS2);
    WithDialog([&](TfrmOperSys &D) {
        // Each check first confirms that a count is shown, then applies the change and returns
        // whatever text is left.
        const auto countThen = [&D](const std::function<void()> &Change) {
            EXPECT_FALSE(Count(D).isEmpty());
            Change();
            return D.eCombCount->text();
        };
        Choose(D, 1, 1); // intersection of S1 and S2
        ClickTick(D, 1);
        EXPECT_EQ(countThen([&] { D.cbOper->setCurrentIndex(3); }), QString()) << "another operation";
        EXPECT_EQ(countThen([&] { ClickTick(D, 3); }), QString()) << "a tick";
        EXPECT_EQ(countThen([&] { D.btnDeselAll->click(); }), QString()) << "every tick";
        EXPECT_EQ(countThen([&] { D.sgA->FocusCell(0, 2, true); }), QString()) << "another A";
        Choose(D, 2, 1); // difference of S1 and S2, then the fourth system as B
        // Focusing row 2 of list B chooses the fourth system.
        EXPECT_EQ(countThen([&] { D.sgB->FocusCell(0, 2, true); }), QString()) << "another B";
    });
}

TEST_F(OperSysWindowTest, EmptyTooLargeAndShortenedResultsAreTold)
{
    OpenThree();
    // A window over twenty numbers whose single row shares nothing with S1.
    OpenRows(LottoId, 20, {{11, 12, 13, 14, 15, 16}});
    // Restores the global limit at scope end, even when an ASSERT ends the test early.
    struct TMaxCombGuard {
        int32_t Saved = Limits.MaxComb;
        ~TMaxCombGuard() { Limits.MaxComb = Saved; }
    } guard;
    // With at most 5 combinations, both S3's complement of 117 and the union's 7 rows exceed the
    // limit.
    Limits.MaxComb = 5;
    // One answer for each of the four notices expected below.
    for (int box = 0; box < 4; ++box)
        script.answerBox(1);
    WithDialog([&](TfrmOperSys &D) {
        Choose(D, 1, 1); // S1 and the fourth system share no row
        ClickTick(D, 2);
        D.btnOK->click();
        ASSERT_TRUE(testsupport::ProcessUntil([&] { return !D.Running(); }));
        // Przelicz refuses the count and leaves it empty, and OK refuses again, so the same notice
        // appears twice.
        Choose(D, 4, 3); // 117 combinations
        EXPECT_EQ(Count(D), QString());
        D.btnOK->click();
        ASSERT_TRUE(testsupport::ProcessUntil([&] { return !D.Running(); }));
        // Seven rows are cut to five; the count shows the shortened size, and the dialog stays
        // open.
        Choose(D, 0, 1); // 4 + 3 rows
        ClickTick(D, 2);
        EXPECT_EQ(Count(D), QStringLiteral("5"));
        EXPECT_TRUE(D.isVisible());
    });
    const std::vector<QString> texts = {QStringLiteral("System wynikowy nie może być pusty."),
                                        QStringLiteral("Zbyt duża liczba kombinacji."),
                                        QStringLiteral("Zbyt duża liczba kombinacji."),
                                        QStringLiteral("Wynik został skrócony do 5 kombinacji.")};
    ASSERT_EQ(script.boxes().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(script.boxes()[i].Text, texts[i]);
        EXPECT_EQ(script.boxes()[i].Flags, 48);
    }
    // No result window was opened: the empty and refused results made none, and the union was only
    // counted.
    EXPECT_EQ(frame->ChildForms().size(), 4u);
}

TEST_F(OperSysWindowTest, CancelStopsALongCompositionAndTheDialogStays)
{
    // All C(12,3) = 220 three-number rows of 12 numbers.
    TRows all;
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 12; ++b)
            for (int c = b + 1; c <= 12; ++c)
                all.push_back({a, b, c});
    OpenRows(LottoId, 12, all);
    std::optional<bool> answer;
    WithDialog([&](TfrmOperSys &D) {
        // The hook holds the worker until Cancel terminates the thread, then runs the operation so
        // that its answer for a stopped run can be checked after the dialog closes.
        D.RunHook = [&answer](const TMyThread &Thread, const std::function<bool()> &Operation) {
            while (!Thread.GetTerminated())
                std::this_thread::yield();
            answer = Operation();
            return *answer;
        };
        Choose(D, 3, 1);
        ClickTick(D, 1); // 220 x 220 tuples
        D.btnOK->click();
        // OK stays disabled while the run lasts.
        ASSERT_TRUE(D.Running());
        EXPECT_FALSE(D.btnOK->isEnabled());
        // Cancel stops the run rather than closing the dialog: the dialog stays, OK comes back and
        // no count is left.
        D.btnCancel->click();
        EXPECT_FALSE(D.Running());
        EXPECT_TRUE(D.btnOK->isEnabled());
        EXPECT_TRUE(D.isVisible());
        EXPECT_TRUE(D.eCombCount->text().isEmpty());
    });
    EXPECT_EQ(answer, std::optional<bool>(false));
    // Only the source window exists, because a stopped run opens no result.
    EXPECT_EQ(frame->ChildForms().size(), 1u);
}

TEST_F(OperSysWindowTest, TheOperationIndexIsStoredInFourBytesAndOnlyAnIndexOfTheListIsTaken)
{
    OpenThree();
    const std::string key = ParamsKey("Tools\\", 0, 2);
    // Each record is four bytes, lowest first: 4 selects the fifth item, while 5, past the last of
    // the five items, and an all-ones record both fall back to the first item.
    const std::vector<std::pair<platform::Bytes, int>> stored = {
        {{0x04, 0, 0, 0}, 4}, {{0x05, 0, 0, 0}, 0}, {{0xFF, 0xFF, 0xFF, 0xFF}, 0}};
    for (const auto &[bytes, item] : stored) {
        WriteParamsRecord(key, bytes);
        WithDialog([&, item = item](TfrmOperSys &D) { EXPECT_EQ(D.cbOper->currentIndex(), item); });
    }
    // Changing the operation and closing the dialog writes the index back as four bytes.
    WithDialog([](TfrmOperSys &D) { D.cbOper->setCurrentIndex(3); });
    ProgramReg.SetSection(key);
    EXPECT_EQ(ProgramReg.GetDataSize(ParamsValueName), 4);
    EXPECT_EQ(ReadParamsRecord(key, 4).Bytes, (platform::Bytes{0x03, 0, 0, 0}));
}
