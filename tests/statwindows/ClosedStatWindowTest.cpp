// A Start of the main window that reaches a statistics window of any kind after its close does nothing:
// no worker starts, no dialog opens, and the window goes as closed. The sanitizer build runs it, so a
// worker left on a freed statistic fails it too.
#include "platform/gui/MessageBox.h"
#include "shell/FGlobalWindows.h"
#include "tests/statwindows/StatWindowTestSupport.h"

#include <QApplication>
#include <QTest>

class ClosedStatWindowTest : public StatWindowTest {
protected:
    static constexpr int StatKinds = 12;

    // The window of statistics kind Index, opened from the main window and active.
    QPointer<TGenStatForm> Open(int Index)
    {
        OpenStatWindow(Index);
        return NewestChild<TGenStatForm>();
    }

    // What is still posted to the closed Windows has been handled: no worker runs, and no dialog opened
    // (the script fails on one). The windows then go.
    void ExpectNothingStarted(const std::vector<QPointer<TGenStatForm>> &Windows)
    {
        for (const QPointer<TGenStatForm> &window : Windows)
            if (window)
                QCoreApplication::sendPostedEvents(window, 0);
        EXPECT_EQ(WindowsAtWork(), QStringList());
        ProcessPosted();
        for (const QPointer<TGenStatForm> &window : Windows)
            EXPECT_TRUE(window.isNull());
    }
};

TEST_F(ClosedStatWindowTest, AStartThatReachesAClosedStatisticsWindowDoesNothing)
{
    OpenFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), testsupport::HangGuardMs));
    for (int index = 0; index < StatKinds; ++index) {
        SCOPED_TRACE(index);
        // The frame's Start posted, then the window's close, in one turn of the event loop.
        QPointer<TGenStatForm> window = Open(index);
        ASSERT_NE(window, nullptr);
        frame->PostToActiveChild(WM_TASK_START);
        ASSERT_TRUE(window->Close());
        ExpectNothingStarted({window});

        // F5 and Ctrl+F4 read in one batch, with no event loop between them.
        window = Open(index);
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.data();
        ASSERT_TRUE(frame->mTaskStart->isEnabled());
        QTest::keyClick(focus, Qt::Key_F5);
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
        ASSERT_TRUE(window.isNull() || window->isHidden()) << "Ctrl+F4 closed the window";
        ExpectNothingStarted({window});
    }

    // Start posted to every kind's window, then the main window's close.
    std::vector<QPointer<TGenStatForm>> windows;
    for (int index = 0; index < StatKinds; ++index) {
        windows.push_back(Open(index));
        frame->PostToActiveChild(WM_TASK_START);
    }
    script.answerBox(platform::IDYES);
    ASSERT_TRUE(frame->close());
    ExpectNothingStarted(windows);
}
