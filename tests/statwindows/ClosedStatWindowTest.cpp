// A Start of the main window that reaches a statistics window of any kind after its close does nothing:
// no worker starts, no dialog opens, and the window goes as closed. The sanitizer build runs it, so a
// worker left on a freed statistic fails it too.
#include "platform/gui/MessageBox.h"
#include "tests/fixtures/ClosedWindows.h"
#include "tests/statwindows/StatWindowTestSupport.h"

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
        testsupport::ExpectClosedWindowsIdle(window);

        // F5 and Ctrl+F4 read in one batch, with no event loop between them.
        window = Open(index);
        ASSERT_TRUE(frame->mTaskStart->isEnabled());
        testsupport::StartAndCloseByKeys(window);
        testsupport::ExpectClosedWindowsIdle(window);
    }

    // Start posted to every kind's window, then the main window's close.
    std::vector<QPointer<TGenStatForm>> windows;
    for (int index = 0; index < StatKinds; ++index) {
        windows.push_back(Open(index));
        frame->PostToActiveChild(WM_TASK_START);
    }
    script.answerBox(platform::IDYES);
    ASSERT_TRUE(frame->close());
    testsupport::ExpectClosedWindowsIdle(windows);
}
