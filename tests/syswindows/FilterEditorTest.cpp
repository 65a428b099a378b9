// The filter editor over a system window's system and over a draw history: counts against plain
// counts, what OK leaves in the window, the refusals, stopping, the parameter record and saved sets.
#include "controls/FloatSpin.h"
#include "core/ProgramParams.h"
#include "core/UGlobalFiles.h"
#include "engine/FilterQuantities.h"
#include "engine/UDrawsDB.h"
#include "engine/UFilters.h"
#include "engine/USysUser.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalFilters.h"
#include "shell/FDrawsEditor.h"
#include "shell/FGlobalStartup.h"
#include "shell/FSelectComb.h"
#include "shell/ParamsRecord.h"
#include "shell/RunButtonPress.h"
#include "syswindows/FFilter.h"
#include "syswindows/FFilterExplore.h"
#include "syswindows/FWriteFile.h"
#include "tests/support/FontScales.h"
#include "tests/support/ProcessUntil.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

using testsupport::ProcessUntil;

bool SumWithin(const uint8_t *Comb, int K, int From, int To)
{
    const int sum = CombSum(Comb, uint32_t(K));
    return From <= sum && sum <= To;
}

// Marks as many rows as a system of more than 2^32 rows might: more than 32 bits hold.
class HugeMarkingSystem : public TSysUser {
public:
    using TSysUser::TSysUser;
    int64_t GetCount() const override { return int64_t(1) << 33; }
    int64_t MarkByFilter(TGroupFilter &, const TMyThread &, const TProgressProc &) override
    {
        return (int64_t(1) << 32) + 5;
    }
};

// Holds each filtering and exploring run over it until the run is stopped or let go; counts the runs.
class HoldingSystem : public TSysUser {
public:
    using TSysUser::TSysUser;
    std::atomic<int> Runs{0};
    std::atomic<bool> LetGo{false};

    int64_t MarkByFilter(TGroupFilter &FilterSet, const TMyThread &Thread,
                         const TProgressProc &OnProgress) override
    {
        Hold(Thread);
        return TSysUser::MarkByFilter(FilterSet, Thread, OnProgress);
    }
    void CollectEFilters(const TEFilters &EFilters, TGroupFilter *GroupFilter, const TMyThread &Thread,
                         const TProgressProc &OnProgress) override
    {
        Hold(Thread);
        TSysUser::CollectEFilters(EFilters, GroupFilter, Thread, OnProgress);
    }

private:
    void Hold(const TMyThread &Thread)
    {
        ++Runs;
        // The guard only ends a hang of a window that never stops its worker.
        const auto guard = std::chrono::steady_clock::now() + testsupport::HangGuard;
        while (!LetGo && !Thread.GetTerminated() && std::chrono::steady_clock::now() < guard)
            std::this_thread::yield();
    }
};

// A left button event at the middle of Widget, handled now or, Queued, in the next turn of the event loop.
void Mouse(QWidget *Widget, QEvent::Type Type, bool Queued = false)
{
    const QPointF at = QRectF(Widget->rect()).center();
    const Qt::MouseButtons held = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    auto event = std::make_unique<QMouseEvent>(Type, at, Widget->mapToGlobal(at), Qt::LeftButton, held,
                                               Qt::NoModifier);
    if (Queued)
        QCoreApplication::postEvent(Widget, event.release());
    else
        QApplication::sendEvent(Widget, event.get());
}

const QString nbsp = QString(QChar(0x00A0));

} // namespace

class FilterEditorTest : public SysWindowTest {
protected:
    // Every combination of 10 numbers, 6 per bet: 210 rows.
    TGenSysForm *AllRows()
    {
        TGenSysForm *window = Generate(10, 6, 210);
        EXPECT_EQ(window->System->CountDistinct(), 210);
        return window;
    }

    static int PlainCount(const TSystem &System, int From, int To)
    {
        int count = 0;
        for (int i = 0; i < System.ViewCount(); ++i)
            count += SumWithin(System.GetComb(i, true), System.K, From, To) ? 1 : 0;
        return count;
    }

    TGameData *Lotto() const { return Games.GameById(LottoId); }

    using TRunButtonStep = std::function<void(TfrmFilter &F, QPushButton *Button, const std::function<bool()> &Running)>;
    // An editor over System with a sum filter and the first exploration checked: Step on the filtering
    // button and on the exploration's, each with whether its run goes; then Cancel.
    void OnEachRunButton(HoldingSystem &System, TRunButtonStep Step)
    {
        ASSERT_TRUE(System.LoadFromStrings({"1 2 3 4 5 6", "3 5 7 8 9 10"}));
        TfrmFilter dialog;
        dialog.Init(Lotto(), 1, &System, Lotto()->DrawsMan.get(), Limits.MaxComb);
        OnEditor([Step = std::move(Step)](TfrmFilter &F) {
            AddSum(F, 25, 30);
            F.Exploration->EF_lbFilters->item(0)->setCheckState(Qt::Checked);
            const std::pair<QPushButton *, std::function<bool()>> buttons[] = {
                {F.btnDoFilter, [&F] { return F.Running(); }},
                {F.Exploration->EF_btnDoExplore, [&F] { return F.Exploration->Running(); }},
            };
            for (const auto &[button, running] : buttons)
                Step(F, button, running);
            F.btnCancel->click();
        });
        EXPECT_EQ(platform::execModal(dialog), 2);
    }
};

TEST_F(FilterEditorTest, CountsMatchAPlainCountAndOkMarksDeletesOrCopiesThePassingRows)
{
    TGenSysForm *window = AllRows();
    const int passing = PlainCount(*window->System, 25, 30);
    ASSERT_GT(passing, 0);
    OnEditor([&](TfrmFilter &F) {
        AddSum(F, 25, 30);
        F.chkOptDelComb->setChecked(false);
        F.chkOptNewWindow->setChecked(false);
        PressOK(F);
    });
    sendCommand(window, WM_SYS_FILTER);
    EXPECT_TRUE(window->rbViewFlt->isChecked());
    EXPECT_EQ(window->ViewCount(), passing);

    // The filter in force comes back into the editor; removing it shows every row again.
    OnEditor([](TfrmFilter &F) {
        ASSERT_EQ(F.SelectedFilters().Count(), 1);
        EXPECT_EQ(F.CurrentKind(), int(fltSum));
        F.btnCancel->click();
    });
    sendCommand(window, WM_SYS_FILTER);
    window->btnFltDel->click();
    ASSERT_EQ(window->ViewCount(), 210);

    // The delete type into a new window: the copy keeps the rows outside the filter.
    const size_t windows = frame->ChildForms().size();
    OnEditor([&](TfrmFilter &F) {
        AddSum(F, 25, 30);
        F.rbFltDel->setChecked(true);
        F.chkOptDelComb->setChecked(true);
        F.chkOptNewWindow->setChecked(true);
        PressOK(F);
    });
    sendCommand(window, WM_SYS_FILTER);
    ASSERT_EQ(frame->ChildForms().size(), windows + 1);
    EXPECT_EQ(window->ViewCount(), 210);
    EXPECT_FALSE(window->System->HasFilter);
    auto *copy = qobject_cast<TGenSysForm *>(frame->ChildForms().back());
    ASSERT_EQ(copy->ViewCount(), 210 - passing);
    for (int i = 0; i < copy->ViewCount(); ++i)
        EXPECT_FALSE(SumWithin(copy->System->GetComb(i, true), 6, 25, 30));

    // Both types' counts on the first window; back to the find type, OK filters again before it closes
    // and deletes the rows outside the filter.
    OnEditor([&](TfrmFilter &F) {
        EXPECT_EQ(F.eAllComb->text(), QStringLiteral("210"));
        AddSum(F, 25, 30);
        F.rbFltFind->setChecked(true);
        Run(F);
        EXPECT_EQ(F.eTrueComb->text(), QString::number(passing));
        EXPECT_EQ(F.eAfterComb->text(), QString::number(passing));
        F.rbFltDel->setChecked(true);
        Run(F);
        EXPECT_EQ(F.eTrueComb->text(), QString::number(passing));
        EXPECT_EQ(F.eAfterComb->text(), QString::number(210 - passing));
        F.rbFltFind->setChecked(true);
        F.chkOptDelComb->setChecked(true);
        F.chkOptNewWindow->setChecked(false);
        PressOK(F);
    });
    sendCommand(window, WM_SYS_FILTER);
    ASSERT_EQ(window->ViewCount(), passing);
    EXPECT_EQ(window->System->CountDistinct(), passing);
    for (int i = 0; i < window->ViewCount(); ++i)
        EXPECT_TRUE(SumWithin(window->System->GetComb(i, true), 6, 25, 30));
    EXPECT_FALSE(window->System->HasFilter);
}

// Return in a parameter field takes the value typed and nothing more: no run, no deletion. The filter takes
// the value through "Zmień filtr", and OK then deletes by it.
TEST_F(FilterEditorTest, ReturnInAParameterFieldOnlyTakesItsValue)
{
    TGenSysForm *window = AllRows();
    const int deleted = PlainCount(*window->System, 26, 30);
    OnEditor([&](TfrmFilter &F) {
        AddSum(F, 25, 30);
        F.rbFltDel->setChecked(true);
        F.chkOptDelComb->setChecked(true);
        F.chkOptNewWindow->setChecked(false);
        const QString listed = F.sgSelFlts->Cells(2, 1);
        TypeAndReturn(F, F.F_seFrom1, QStringLiteral("26"));
        EXPECT_EQ(F.result(), 0);
        EXPECT_TRUE(F.Stale);
        EXPECT_EQ(F.F_seFrom1->text(), QStringLiteral("26"));
        EXPECT_EQ(F.sgSelFlts->Cells(2, 1), listed);
        EXPECT_EQ(window->ViewCount(), 210);
        F.btnChangeFlt->click();
        EXPECT_NE(F.sgSelFlts->Cells(2, 1), listed);
        PressOK(F);
    });
    sendCommand(window, WM_SYS_FILTER);
    ASSERT_EQ(window->ViewCount(), 210 - deleted);
    for (int i = 0; i < window->ViewCount(); ++i)
        EXPECT_FALSE(SumWithin(window->System->GetComb(i, true), 6, 26, 30));
}

// Return where no button has the focus presses none: with "Usuń kombinacje" ticked the editor stays open
// and no row goes. Return on OK itself runs the filters and deletes the rows outside them.
TEST_F(FilterEditorTest, ReturnPressesOkOnlyWhenOkHasTheFocus)
{
    TGenSysForm *window = AllRows();
    const int passing = PlainCount(*window->System, 25, 30);
    OnEditor([&](TfrmFilter &F) {
        AddSum(F, 25, 30);
        F.chkOptDelComb->setChecked(true);
        F.chkOptNewWindow->setChecked(false);
        for (QWidget *field : {static_cast<QWidget *>(F.eSym), static_cast<QWidget *>(F.sgSelFlts),
                               static_cast<QWidget *>(F.lbFilters)}) {
            PressReturn(F, field);
            EXPECT_EQ(F.result(), 0) << field->metaObject()->className();
            EXPECT_TRUE(F.Stale);
            EXPECT_EQ(window->ViewCount(), 210);
        }
        PressReturn(F, F.btnOK);
        ASSERT_TRUE(ProcessUntil([&] { return F.result() == 1; }));
    });
    sendCommand(window, WM_SYS_FILTER);
    ASSERT_EQ(window->ViewCount(), passing);
    EXPECT_EQ(window->System->CountDistinct(), passing);
}

TEST_F(FilterEditorTest, RefusalsStopsDuplicatesAndLinkGroups)
{
    TGenSysForm *window = AllRows();
    for (int i = 0; i < 4; ++i)
        script.answerBox(platform::IDOK);
    OnEditor([](TfrmFilter &F) {
        F.btnOK->click();
        // Every combination passes: the delete type keeps none.
        AddSum(F, 21, 45);
        F.rbFltDel->setChecked(true);
        F.btnOK->click();
        ASSERT_TRUE(F.Running());
        F.btnDoFilter->click();
        EXPECT_FALSE(F.Running());
        EXPECT_TRUE(F.Stale);
        QCoreApplication::processEvents();
        EXPECT_EQ(F.result(), 0);
        EXPECT_TRUE(F.btnOK->isEnabled());

        F.btnOK->click();
        ASSERT_TRUE(ProcessUntil([&] { return !F.Running(); }));
        EXPECT_EQ(F.AfterCount, 0);
        EXPECT_EQ(F.result(), 0);

        AddSum(F, 21, 45);
        EXPECT_EQ(F.SelectedFilters().Count(), 1);
        AddSum(F, 25, 30, false);
        ASSERT_EQ(F.SelectedFilters().Count(), 2);
        EXPECT_FALSE(F.SelectedFilters().GetItem(0)->AndMode);
        EXPECT_FALSE(F.SelectedFilters().GetItem(1)->AndMode);
        EXPECT_EQ(F.eSym->text().toStdString(), FilterListExpression(F.SelectedFilters()));
        EXPECT_EQ(F.sgSelFlts->Row(), 2);

        ChooseKind(F, fltComb);
        F.F_eComb->setText(QStringLiteral("0 77 abc"));
        F.btnAddFlt->click();
        EXPECT_EQ(F.SelectedFilters().Count(), 2);
        // "Wybierz..." puts the chosen numbers in the text.
        F.F_btnComb->click();
        EXPECT_EQ(F.F_eComb->text(), QStringLiteral(" 3  7 12 "));
        F.btnAddFlt->click();
        ASSERT_EQ(F.SelectedFilters().Count(), 3);
        EXPECT_EQ(F.SelectedFilters().GetItem(F.sgSelFlts->Row() - 1)->Kind, uint32_t(fltComb));
        F.btnCancel->click();
    });
    script.onDialog([](QDialog &Dialog) {
        auto &select = dynamic_cast<TfrmSelectComb &>(Dialog);
        EXPECT_EQ(select.MaxLen, 49);
        select.eInput->setPlainText(QStringLiteral("12 7 3 3 55"));
        select.btnReadNums->click();
        select.btnOK->click();
    });
    sendCommand(window, WM_SYS_FILTER);
    ASSERT_EQ(script.boxes().size(), 4u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Nie zostały wybrane żadne filtry."));
    EXPECT_EQ(script.boxes()[1].Text, QStringLiteral("Liczba kombinacji po filtrowaniu musi być większa od 0."));
    EXPECT_EQ(script.boxes()[2].Text, QStringLiteral("Filtr o takich samych parametrach już istnieje."));
    EXPECT_EQ(script.boxes()[3].Text, QStringLiteral("Nie wybrano żadnej kombinacji."));
    EXPECT_EQ(script.boxes()[3].Flags, 48);
    EXPECT_EQ(window->ViewCount(), 210);
}

TEST_F(FilterEditorTest, MoreThan32BitsOfPassingRowsAreShownAndRefused)
{
    HugeMarkingSystem system(Lotto());
    system.TSystem::SetParams(10, 6);
    TfrmFilter dialog;
    dialog.Init(Lotto(), 1, &system, Lotto()->DrawsMan.get(), Limits.MaxComb);
    script.answerBox(platform::IDOK);
    OnEditor([](TfrmFilter &F) {
        AddSum(F, 25, 30);
        Run(F);
        EXPECT_EQ(F.eTrueComb->text(), QStringLiteral("4") + nbsp + "294" + nbsp + "967" + nbsp + "301");
        F.btnOK->click();
    });
    EXPECT_EQ(platform::execModal(dialog), 2);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Zbyt duża liczba kombinacji."));
}

// "Stop" clicked twice, and a click pressed on "Stop" whose run ends before the button is let go: no new
// run starts, on the filtering button and on the exploration's.
TEST_F(FilterEditorTest, AClickPressedOnStopStartsNoRun)
{
    HoldingSystem system(Lotto());
    OnEachRunButton(system, [&system](TfrmFilter &F, QPushButton *Button, const std::function<bool()> &Running) {
        const int runs = system.Runs;
        system.LetGo = false;
        Button->click();
        ASSERT_TRUE(ProcessUntil([&] { return system.Runs == runs + 1; }));
        Mouse(Button, QEvent::MouseButtonPress);
        Mouse(Button, QEvent::MouseButtonRelease);
        Mouse(Button, QEvent::MouseButtonDblClick);
        Mouse(Button, QEvent::MouseButtonRelease);
        ASSERT_FALSE(Running());

        ASSERT_TRUE(ProcessUntil([&] { return !Button->findChild<TRunButtonPress *>()->Holding(); }));
        Button->click();
        ASSERT_TRUE(ProcessUntil([&] { return system.Runs == runs + 2; }));
        Mouse(Button, QEvent::MouseButtonPress);
        system.LetGo = true;
        ASSERT_TRUE(ProcessUntil([&] { return !Running(); }));
        Mouse(Button, QEvent::MouseButtonRelease);
        EXPECT_FALSE(Running());
        EXPECT_EQ(system.Runs, runs + 2);
        // The filtering run that ended by itself counted.
        EXPECT_FALSE(F.Stale);
    });
}

// Two clicks on "Stop", 150 ms apart or handled in one turn of the event loop: the first stops the run
// and the second starts none; once the button has shown its start text for a while, a click starts one.
TEST_F(FilterEditorTest, ASecondClickSoonAfterAStopStartsNoRun)
{
    const auto clickTwiceOnStop = [](QPushButton *Button, bool OneTurn) {
        if (OneTurn) {
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                            QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                Mouse(Button, type, true);
            QCoreApplication::processEvents();
            return;
        }
        Mouse(Button, QEvent::MouseButtonPress);
        Mouse(Button, QEvent::MouseButtonRelease);
        QCoreApplication::processEvents();
        // The user's pause; no event is handled in it, so the clock cannot end the hold here.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Mouse(Button, QEvent::MouseButtonPress);
        Mouse(Button, QEvent::MouseButtonRelease);
    };
    HoldingSystem system(Lotto());
    OnEachRunButton(system, [&](TfrmFilter &, QPushButton *Button, const std::function<bool()> &Running) {
        const auto *press = Button->findChild<TRunButtonPress *>();
        ASSERT_NE(press, nullptr);
        for (const bool oneTurn : {false, true}) {
            const int runs = system.Runs;
            system.LetGo = false;
            Button->click();
            ASSERT_TRUE(ProcessUntil([&] { return system.Runs == runs + 1; }));
            clickTwiceOnStop(Button, oneTurn);
            EXPECT_FALSE(Running());
            EXPECT_EQ(system.Runs, runs + 1);
            EXPECT_EQ(Button->text(), QStringLiteral("&Przelicz"));

            ASSERT_TRUE(ProcessUntil([&] { return !press->Holding(); }));
            system.LetGo = true;
            Button->click();
            ASSERT_TRUE(ProcessUntil([&] { return system.Runs == runs + 2 && !Running(); }));
        }
    });
}

TEST_F(FilterEditorTest, KindsKeepTheirTypedValuesAndTheRecordKeepsTheExplorationFields)
{
    // A first record holds the default range for the exploration.
    TGenSysForm *window = AllRows();
    OnEditor([](TfrmFilter &F) { F.btnCancel->click(); });
    sendCommand(window, WM_SYS_FILTER);
    platform::ByteWriter range;
    WriteDrawsRange(range, Lotto()->DefRange);
    platform::Bytes first(27, 0);
    first[0] = 1;
    first.insert(first.end(), range.bytes().begin(), range.bytes().end());
    EXPECT_EQ(ReadParamsRecord("Tools\\0\\3", TFilterDialogRecord::Size).Bytes, first);

    // A stored record: the options are read from it and the exploration's fields after them kept.
    platform::Bytes stored = first;
    stored[2] = 1; // the delete type over a draw history
    stored[4] = 1; // a new window
    stored[5] = 1; // the first and the last exploration item, the selected filters
    stored[14] = 1;
    stored[25] = 1;
    WriteParamsRecord("Tools\\0\\3", stored);
    OnEditor([](TfrmFilter &F) {
        EXPECT_TRUE(F.rbFltFind->isChecked());
        EXPECT_FALSE(F.chkOptDelComb->isChecked());
        EXPECT_TRUE(F.chkOptNewWindow->isChecked());
        ChooseKind(F, fltSum);
        F.F_cb1->setCurrentIndex(F.F_cb1->findData(int(rmRange)));
        F.F_seTo1->SetValue(26);
        F.F_seFrom1->SetValue(30);
        EXPECT_EQ(SpinValue(F.F_seTo1), 30);
        ChooseKind(F, fltPar);
        ChooseKind(F, fltSum);
        EXPECT_EQ(SpinValue(F.F_seFrom1), 30);
        EXPECT_EQ(F.F_cb1->currentData().toInt(), int(rmRange));
        F.rbFltDel->setChecked(true);
        F.chkOptDelComb->setChecked(true);
        F.chkOptNewWindow->setChecked(false);
        F.btnCancel->click();
    });
    sendCommand(window, WM_SYS_FILTER);
    platform::Bytes expected = stored;
    expected[1] = 1;
    expected[3] = 1;
    expected[4] = 0;
    EXPECT_EQ(ReadParamsRecord("Tools\\0\\3", TFilterDialogRecord::Size).Bytes, expected);

    // The kind's values come back in the next editor.
    OnEditor([](TfrmFilter &F) {
        EXPECT_TRUE(F.rbFltDel->isChecked());
        ChooseKind(F, fltSum);
        EXPECT_EQ(SpinValue(F.F_seFrom1), 30);
        F.btnCancel->click();
    });
    sendCommand(window, WM_SYS_FILTER);
}

// Each game keeps its own last values of a kind: a Multi Multi system's editor does not show the range of
// numbers last chosen over Lotto, and Lotto's comes back over Lotto.
TEST_F(FilterEditorTest, EachGameKeepsItsOwnLastValuesOfAKind)
{
    TGenSysForm *lotto = AllRows();
    const auto range = [](TfrmFilter &F) { return std::pair(F.F_seFrom2->text(), F.F_seTo2->text()); };
    std::pair<QString, QString> multiRange;
    OnEditor([](TfrmFilter &F) {
        ChooseKind(F, fltPar);
        F.F_cb2->setCurrentIndex(F.F_cb2->findData(int(rmRange)));
        F.F_seFrom2->SetValue(3);
        F.F_seTo2->SetValue(9);
        ChooseKind(F, fltSum);
        F.btnCancel->click();
    });
    sendCommand(lotto, WM_SYS_FILTER);

    TGenSysForm *multi = OpenRows(3, 12, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    OnEditor([&](TfrmFilter &F) {
        ChooseKind(F, fltPar);
        multiRange = range(F);
        F.btnCancel->click();
    });
    sendCommand(multi, WM_SYS_FILTER);
    EXPECT_EQ(multiRange, std::pair(QStringLiteral("1"), QStringLiteral("80")));

    Activate(lotto);
    OnEditor([&](TfrmFilter &F) {
        ChooseKind(F, fltPar);
        EXPECT_EQ(range(F), std::pair(QStringLiteral("3"), QStringLiteral("9")));
        F.btnCancel->click();
    });
    sendCommand(lotto, WM_SYS_FILTER);
}

// From the list of kinds, Tab goes through the kind's parameters before it reaches "Dodaj filtr".
TEST_F(FilterEditorTest, TabReachesTheKindsParametersBeforeTheButtonThatAddsThem)
{
    TGenSysForm *window = AllRows();
    QList<QWidget *> passed;
    OnEditor([&](TfrmFilter &F) {
        F.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&F, testsupport::HangGuardMs));
        F.lbFilters->setFocus();
        for (int i = 0; i < 30 && QApplication::focusWidget() != F.btnAddFlt; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            passed << QApplication::focusWidget();
        }
        EXPECT_EQ(QApplication::focusWidget(), F.btnAddFlt);
        for (QWidget *parameter : {static_cast<QWidget *>(F.F_cb1), static_cast<QWidget *>(F.F_cb2),
                                   static_cast<QWidget *>(F.chkExclusive), static_cast<QWidget *>(F.rbAND)})
            EXPECT_TRUE(passed.contains(parameter)) << parameter->metaObject()->className();
        F.btnCancel->click();
    });
    sendCommand(window, WM_SYS_FILTER);
}

// At either font the dialog lies on its screen with its buttons in view, and the kind's parameters show
// whole in their panel: "F01" with its link box, "F12" with its digits, neither scrolled; also where the
// dialog has no more room than a low screen (1366x768) or a narrow one (1200x900) gives: there the link
// box goes under the relations.
TEST_F(FilterEditorTest, TheKindsParametersShowWholeAtEitherFont)
{
    TGenSysForm *window = AllRows();
    testsupport::ForEachFontScale([&](double) {
        for (const QSize screen : {QSize(1366, 768), QSize(1200, 900)}) {
            SCOPED_TRACE(screen.width());
            OnEditor([screen](TfrmFilter &F) {
                F.resize(F.size().boundedTo(screen));
                QWidget *scroller = F.F_cb1;
                while (scroller && !qobject_cast<QScrollArea *>(scroller))
                    scroller = scroller->parentWidget();
                auto *panel = qobject_cast<QScrollArea *>(scroller);
                ASSERT_NE(panel, nullptr);
                // What the user would find amiss.
                const auto faults = [&] {
                    QStringList found;
                    if (!F.screen()->availableGeometry().contains(F.frameGeometry()))
                        found << QStringLiteral("off its screen");
                    const QSize view = panel->viewport()->size();
                    const QWidget &content = *panel->widget();
                    if (view.height() < content.sizeHint().height() ||
                        view.width() < content.minimumSizeHint().width() ||
                        panel->horizontalScrollBar()->isVisible() || panel->verticalScrollBar()->isVisible())
                        found << QStringLiteral("parameters scrolled");
                    for (QGroupBox *box : {F.gbLink, F.F_Digits}) {
                        const QRect place(box->mapTo(panel->viewport(), QPoint()), box->size());
                        const QSize least = box->minimumSizeHint();
                        if (box->isVisible() && (place.width() < least.width() || place.height() < least.height() ||
                                                 !QRect(QPoint(), view).contains(place)))
                            found << box->title() + QStringLiteral(" cut");
                    }
                    for (QPushButton *button : {F.btnAddFlt, F.btnChangeFlt, F.btnDoFilter, F.btnOK, F.btnCancel})
                        if (button->visibleRegion().boundingRect() != button->rect())
                            found << button->text() + QStringLiteral(" out of view");
                    return found;
                };
                for (const uint32_t kind : {fltSucc, fltDigit}) {
                    SCOPED_TRACE(kind);
                    ChooseKind(F, kind);
                    // The room the parameters ask for reaches the dialog's layout through posted requests.
                    ProcessUntil([&] { return faults().isEmpty(); });
                    EXPECT_EQ(faults(), QStringList());
                }
                F.btnCancel->click();
            });
            sendCommand(window, WM_SYS_FILTER);
        }
    });
}

TEST_F(FilterEditorTest, ASavedSetLoadsBackAndAFailedWriteIsReported)
{
    TGenSysForm *window = AllRows();
    const auto name = [](QDialog &Dialog) {
        auto &write = dynamic_cast<TfrmWriteFile &>(Dialog);
        EXPECT_EQ(write.Mode, int(wfFilterSet));
        write.Edit1->setText(QStringLiteral("Dwie sumy"));
        write.btnSave->click();
    };
    OnEditor([&](TfrmFilter &F) {
        AddSum(F, 25, 30);
        AddSum(F, 40, 45, false);
        F.btnWriteFlts->click();
        TStrArray files;
        ListFiles(FiltersDir + "*.*", files);
        ASSERT_EQ(files.size(), 1u);
        TFilterList read;
        InitFilterList(read);
        ASSERT_TRUE(LoadFilterSet(read, Lotto(), 10, 6, window->System->Key, FiltersDir + files[0]));
        EXPECT_EQ(FilterListExpression(read), F.eSym->text().toStdString());
        EXPECT_EQ(read.Count(), 2);

        // The folder cannot be made: a file stands in its place.
        std::filesystem::remove_all(FiltersDir);
        std::ofstream(std::filesystem::path(FiltersDir).parent_path()) << "x";
        F.btnWriteFlts->click();
        F.btnCancel->click();
    });
    script.onDialog(name);
    script.onDialog(name);
    script.answerBox(platform::IDOK);
    sendCommand(window, WM_SYS_FILTER);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Nie można zapisać pliku.\n") + QString::fromStdString(FiltersDir));
}

TEST_F(FilterEditorTest, OverADrawHistoryTheOpenerMarksItsDrawsWithoutALimit)
{
    TDrawsManager manager(Lotto(), -1);
    int passing = 0;
    for (int day = 0; day < 40; ++day) {
        TDynByteArr numbers;
        for (int i = 0; i < 6; ++i)
            numbers.push_back(uint8_t(1 + (day * 7 + i * (day % 5 + 3)) % 49));
        std::sort(numbers.begin(), numbers.end());
        if (std::unique(numbers.begin(), numbers.end()) != numbers.end())
            continue;
        manager.AddDraw(numbers, 40000 + day);
        passing += SumWithin(numbers.data(), 6, 100, 160) ? 1 : 0;
    }
    TDrawsRange range;
    DefaultDrawsRange(range);
    range.Mode = drAll;
    manager.SetRange(range);
    manager.ApplyRange(range);
    const int total = manager.CountFlagged(dfInRange);
    ASSERT_GT(passing, 0);
    ASSERT_LT(passing, total);
    OnEditor([&](TfrmFilter &F) {
        EXPECT_EQ(F.eAllComb->text(), QString::number(total));
        AddSum(F, 100, 160);
        F.rbFltFind->setChecked(true);
        F.chkOptDelComb->setChecked(true);
        PressOK(F);
        EXPECT_EQ(F.AfterCount, passing);
    });
    std::optional<TDrawsFilterChoice> choice = OpenDrawsFilter(frame.get(), Lotto(), manager);
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->DelComb);
    EXPECT_TRUE(choice->Filter->FindType);
    int marked = 0;
    for (int i = 0; i < manager.Count(); ++i) {
        const TDraw &draw = manager.GetDraw(i);
        EXPECT_EQ(draw.Mark == 1, SumWithin(draw.Numbers.data(), 6, 100, 160));
        marked += draw.Mark;
    }
    EXPECT_EQ(marked, passing);
}

namespace {

// A draws editor over six Lotto draws whose sums are 21, 57, 111, 117, 114 and 127.
class FilterEditorDrawsTest : public FilterEditorTest {
protected:
    void PrepareFolder() override
    {
        folder->writeDraws("Lotto", {{EncodeDate(2020, 1, 4), {1, 2, 3, 4, 5, 6}},
                                     {EncodeDate(2020, 1, 5), {7, 8, 9, 10, 11, 12}},
                                     {EncodeDate(2020, 1, 8), {1, 7, 13, 20, 30, 40}},
                                     {EncodeDate(2020, 1, 11), {2, 8, 14, 21, 31, 41}},
                                     {EncodeDate(2020, 1, 15), {1, 2, 15, 22, 32, 42}},
                                     {EncodeDate(2020, 1, 18), {3, 9, 16, 23, 33, 43}}});
    }
};

} // namespace

// The draws editor's filter deleting the draws it passes: Return in a parameter field, the expression or a
// list deletes no draw, and Escape in the field leaves the editor.
TEST_F(FilterEditorDrawsTest, ReturnInTheDrawsEditorsFilterDeletesNoDraw)
{
    frame->mToolDraws->trigger();
    auto *editor = qobject_cast<TfrmDrawsEditor *>(frame->ActiveChildForm());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->DrawsMan->Count(), 6);
    OnEditor([](TfrmFilter &F) {
        AddSum(F, 100, 120);
        F.rbFltDel->setChecked(true);
        F.chkOptDelComb->setChecked(true);
        F.chkOptNewWindow->setChecked(false);
        TypeAndReturn(F, F.F_seTo1, QStringLiteral("115"));
        EXPECT_EQ(F.result(), 0);
        EXPECT_EQ(F.F_seTo1->text(), QStringLiteral("115"));
        // Nor in the expression and the two lists, where no button has the focus.
        for (QWidget *field : {static_cast<QWidget *>(F.eSym), static_cast<QWidget *>(F.sgSelFlts),
                               static_cast<QWidget *>(F.lbFilters)}) {
            PressReturn(F, field);
            EXPECT_EQ(F.result(), 0) << field->metaObject()->className();
        }
        // Escape in the field closes the editor as Cancel does.
        QTest::keyClick(F.F_seTo1, Qt::Key_Escape);
        EXPECT_EQ(F.result(), 2);
    });
    sendCommand(editor, WM_SYS_FILTER);
    EXPECT_EQ(editor->DrawsMan->Count(), 6);
    EXPECT_EQ(editor->lblCount->text(), QStringLiteral("6"));
    EXPECT_FALSE(editor->btnWrite->isEnabled());
}
