/*
 * Tests how a form tracks its dependent windows and how forms behave inside the main frame.
 * LoggingForm writes each notice it gets into a log shared with the test. The Dependent helper
 * registers forms with a parent by kind and state, and the tests check the order of ParentClosing,
 * close and ChildClosed entries. The frame tests place forms in the MDI area and check several
 * behaviours. These are sub-window removal, the box shown for an exception from a command,
 * progress reports from a worker that are applied on the GUI thread, and commands that wait while
 * a dialog is open.
 */
#include "controls/ALProgressBar.h"
#include "controls/ALStatusBar.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "shell/UGeneralForm.h"
#include "tests/shell/ShellTestSupport.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QThread>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// A parent or dependent window that writes what happens to it into a shared log.
class LoggingForm : public TGenForm {
public:
    LoggingForm(std::string Name, std::vector<std::string> &Log) : Name(std::move(Name)), Log(Log) {}

    // Of casts the child to LoggingForm, so these notices assume every listed child is one.
    void ChildClosed(TGenForm *Child) override { Log.push_back(Name + " ChildClosed " + Of(Child)); }
    void ChildChanged(TGenForm *Child) override { Log.push_back(Name + " ChildChanged " + Of(Child)); }
    void ParentClosing() override { Log.push_back(Name + " ParentClosing"); }

    std::string Name;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        Log.push_back(Name + " closed");
        // The entry is logged before the base handler runs, so "closed" precedes any ChildClosed
        // the base sends to the parent.
        TGenForm::closeEvent(event);
    }

private:
    static std::string Of(TGenForm *Form) { return static_cast<LoggingForm *>(Form)->Name; }

    std::vector<std::string> &Log;
};

} // namespace

class GeneralFormTest : public testing::Test {
protected:
    // The form is owned by the fixture's vector, not by the parent, which only lists it with its
    // kind and State.
    LoggingForm *Dependent(const std::string &Name, int Kind, uint8_t State = 0)
    {
        auto form = std::make_unique<LoggingForm>(Name, log);
        form->ChildKind = Kind;
        form->ParentWindow = &parent;
        parent.AddChildWindow(form.get(), State);
        forms.push_back(std::move(form));
        return forms.back().get();
    }

    // log is declared first, so it is destroyed last and outlives the forms that hold references
    // to it. forms goes before parent, so no dependent outlives its listing parent.
    std::vector<std::string> log;
    LoggingForm parent{"parent", log};
    std::vector<std::unique_ptr<LoggingForm>> forms;
};

TEST_F(GeneralFormTest, ClosingEveryDependentGoesLastOpenedFirstWithoutChildClosed)
{
    Dependent("check", cwCheckSystem);
    Dependent("guarantee", cwGuarantee);
    Dependent("stat", cwStat);
    // cwNone closes every kind, the last added first. Each dependent gets ParentClosing before it
    // closes, and the parent gets no ChildClosed for closes it started itself.
    parent.CloseChildWindows(cwNone);
    EXPECT_EQ(log, (std::vector<std::string>{"stat ParentClosing", "stat closed", "guarantee ParentClosing",
                                             "guarantee closed", "check ParentClosing", "check closed"}));
    EXPECT_EQ(parent.ChildWindows.Count(), 0);
    EXPECT_FALSE(parent.Closing);
}

TEST_F(GeneralFormTest, ClosingOneKindLeavesTheOthersListed)
{
    LoggingForm *check = Dependent("check", cwCheckSystem);
    Dependent("guarantee1", cwGuarantee);
    LoggingForm *stat = Dependent("stat", cwStat);
    Dependent("guarantee2", cwGuarantee);
    // Only the matching kind closes, again in reverse order. The others keep their order in the
    // list.
    parent.CloseChildWindows(cwGuarantee);
    EXPECT_EQ(log, (std::vector<std::string>{"guarantee2 ParentClosing", "guarantee2 closed",
                                             "guarantee1 ParentClosing", "guarantee1 closed"}));
    ASSERT_EQ(parent.ChildWindows.Count(), 2);
    EXPECT_EQ(parent.ChildWindows.GetItem(0)->Form, check);
    EXPECT_EQ(parent.ChildWindows.GetItem(1)->Form, stat);
}

TEST_F(GeneralFormTest, ADependentClosingOnItsOwnLeavesTheListAndTellsTheParent)
{
    Dependent("first", cwStat);
    LoggingForm *second = Dependent("second", cwStat);
    // A close the dependent starts itself removes it from the list and sends ChildClosed to the
    // parent after its own close.
    second->Close();
    EXPECT_EQ(log, (std::vector<std::string>{"second closed", "parent ChildClosed second"}));
    ASSERT_EQ(parent.ChildWindows.Count(), 1);
    EXPECT_EQ(static_cast<LoggingForm *>(parent.ChildWindows.GetItem(0)->Form)->Name, "first");

    // Detaching a window the parent does not list changes nothing and calls nothing.
    log.clear();
    second->DetachFromParent(second);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(parent.ChildWindows.Count(), 1);
}

TEST_F(GeneralFormTest, ARefusedCloseKeepsTheDependentListed)
{
    class Refusing : public TGenForm {
    protected:
        void closeEvent(QCloseEvent *event) override { event->ignore(); }
    } refusing;
    refusing.ParentWindow = &parent;
    parent.AddChildWindow(&refusing, 0);
    // Close reports false when the close event is ignored. The form stays listed and the parent is
    // not notified.
    EXPECT_FALSE(refusing.Close());
    EXPECT_EQ(parent.ChildWindows.Count(), 1);
    EXPECT_TRUE(log.empty());
    // This unlists the local form before it is destroyed, since the fixture's parent outlives this
    // test body.
    parent.ChildWindows.Clear();
}

TEST_F(GeneralFormTest, StatesAreCountedByKindAndState)
{
    LoggingForm *running = Dependent("running", cwGuarantee, 2);
    Dependent("stopped", cwGuarantee, 1);
    Dependent("stat", cwStat, 1);
    Dependent("done", cwGuarantee, 0);
    // Each count matches both kind and state: of three guarantee windows, one is in state 1, one
    // in state 2 and one in state 0.
    EXPECT_EQ(parent.CountChildWindows(cwGuarantee, 1), 1);
    EXPECT_EQ(parent.CountChildWindows(cwGuarantee, 2), 1);
    EXPECT_EQ(parent.CountChildWindows(cwStat, 1), 1);
    EXPECT_EQ(parent.CountChildWindows(cwNone, 0), 0);

    // Changing a listed child's state notifies the parent with ChildChanged, moving running from
    // state 2 into the state 1 count.
    parent.SetChildState(running, 1);
    EXPECT_EQ(parent.CountChildWindows(cwGuarantee, 1), 2);
    EXPECT_EQ(log, std::vector<std::string>{"parent ChildChanged running"});

    LoggingForm stranger("stranger", log);
    parent.SetChildState(&stranger, 1);
    EXPECT_EQ(log.size(), 1u) << "a window the parent does not list changes nothing";
    EXPECT_EQ(parent.CountChildWindows(cwGuarantee, 1), 2);
}

class GeneralFormInFrameTest : public ShellTest {};

TEST_F(GeneralFormInFrameTest, ADependentChildWindowClosesWithItsSubWindow)
{
    TfrmMain frame;
    frame.show();
    std::vector<std::string> log;
    auto *parent = new LoggingForm("parent", log);
    // The parent is placed in the frame but never notified here, so only the dependent's entries
    // reach the log.
    AddChildForm(parent);
    auto *dependent = new LoggingForm("dependent", log);
    dependent->ChildKind = cwStat;
    dependent->ParentWindow = parent;
    parent->AddChildWindow(dependent, 0);
    QPointer<QMdiSubWindow> holder = AddChildForm(dependent);
    EXPECT_EQ(frame.MdiArea->subWindowList().size(), 2);

    parent->CloseChildWindows(cwNone);
    // Sub-windows are removed by deferred deletion, so posted DeferredDelete events must run
    // before the count drops.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(holder.isNull()) << "the sub-window went with the dependent";
    EXPECT_EQ(frame.MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"dependent ParentClosing", "dependent closed"}));
}

TEST_F(GeneralFormInFrameTest, AFailingCommandIsShownAndEndsAtTheWindow)
{
    class Failing : public TGenForm {
    protected:
        bool HandleCommand(CommandEvent &) override { throw std::runtime_error("Za mało pamięci."); }
    } child;
    script.answerBox(platform::IDOK);
    // The exception is caught at the window and shown in a box. The command still counts as
    // handled, so the frame does not fall back to its own dialog.
    EXPECT_EQ(sendCommand(&child, WM_DRAWS_RANGE), 1) << "the window took it: the frame opens no dialog";
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, QStringLiteral("Za mało pamięci."));
}

TEST_F(GeneralFormInFrameTest, ProgressFromAWorkerReachesTheStatusBarOnTheGuiThreadOnly)
{
    class Reporting : public TGenForm {
    public:
        void DoProgress(int Pos, int Step) override
        {
            Threads.push_back(QThread::currentThread());
            TGenForm::DoProgress(Pos, Step);
        }
        std::vector<QThread *> Threads;
    };
    TfrmMain frame;
    frame.show();
    auto *child = new Reporting;
    AddChildForm(child);
    const TProgressProc progress = child->ProgressHandler();
    // Both the status text and the progress call come from another thread and are only queued. The
    // join makes sure both were issued before the checks.
    std::thread([&progress] {
        SetStatusText(QStringLiteral("Generowanie statystyki..."));
        progress(5000, 100);
    }).join();
    EXPECT_TRUE(child->Threads.empty() && frame.lblProg->text().isEmpty()) << "nothing shown from the worker";
    EXPECT_TRUE(frame.ALStatusBar1->Panels[1].Text.isEmpty());
    // Delivering posted events applies the report on the GUI thread: position 5000 with step 100
    // shows as 50%.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(child->Threads, std::vector<QThread *>{qApp->thread()});
    EXPECT_EQ(frame.ALProgressBar1->Position(), 5000);
    EXPECT_EQ(frame.lblProg->text(), QStringLiteral("50%"));
    EXPECT_EQ(frame.ALStatusBar1->Panels[1].Text, QStringLiteral("Generowanie statystyki..."));

    // A report still queued when its window closes is dropped.
    std::thread([&progress] { progress(9000, 100); }).join();
    // The window is closed and deleted before the queued 9000 report is delivered, so the bar
    // keeps 5000.
    child->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.ALProgressBar1->Position(), 5000);
}

// While a dialog is open no command runs in the window behind it: what is posted to it, the draws notices
// and its queued calls wait, in order, until the dialog has closed (Start and "Usuń" are dropped); a
// window closed under a dialog it owns goes only once that dialog has.
TEST_F(GeneralFormInFrameTest, CommandsThatComeUnderADialogWaitForItAndAWindowClosedUnderItsDialogOutlivesIt)
{
    class Child : public RecordingChild {
    public:
        using TGenForm::Later;
    };
    TfrmMain frame;
    frame.show();
    auto *child = new Child;
    AddChildForm(child);
    QPointer<Child> window = child;
    // Posted events are delivered inside the dialog's nested loop, so the test can show that the
    // window holds them back.
    script.playNestedLoops();
    for (const QEvent::Type code : {WM_SYS_PARAMS, WM_TASK_START, WM_COMB_DELETE, WM_COMB_ADD})
        postCommand(child, code, 3);
    child->Later([child] { child->Commands.push_back({WM_SYS_HISTORY, 0, 0}); });
    script.onDialog([&](QDialog &) {
        BroadcastToChildren(WM_DRAWS_CHANGED, 0, 1, false);
        EXPECT_TRUE(child->Commands.empty()) << "nothing ran inside the dialog";
        child->RangeAnswer = 1;
        // A sent command runs at once even under the dialog. It is the only entry once the dialog
        // has closed.
        EXPECT_EQ(sendCommand(child, WM_DRAWS_RANGE), 1) << "a sent command answers at once";
    });
    {
        QDialog dialog(child);
        platform::execModal(dialog);
    }
    ASSERT_EQ(child->Commands.size(), 1u);
    // After the dialog, the held items run in arrival order: the posted commands, then the
    // broadcast, then the queued call.
    QCoreApplication::processEvents();
    std::vector<QEvent::Type> codes;
    for (const RecordingChild::Received &received : child->Commands)
        codes.push_back(received.Code);
    EXPECT_EQ(codes, (std::vector<QEvent::Type>{WM_DRAWS_RANGE, WM_SYS_PARAMS, WM_COMB_ADD, WM_DRAWS_CHANGED,
                                                WM_SYS_HISTORY}));

    // Closed inside its own dialog, by what the loop delivers: the window stays until the dialog has gone.
    child->Commands.clear();
    script.onDialog([&](QDialog &Dialog) {
        postCommand(child, WM_SYS_PARAMS);
        child->Close();
        // The nested loop delivers the close and the posted command. The window must still exist
        // while its dialog is visible.
        testsupport::ModalScript::deliverAsNestedLoop();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_TRUE(child->Commands.empty()) << "a closed window takes nothing";
    });
    {
        QDialog dialog(child);
        platform::execModal(dialog);
    }
    QCoreApplication::processEvents();
    // Only after the dialog has gone does the deferred deletion remove the window and its
    // sub-window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(frame.MdiArea->subWindowList().isEmpty());
}
