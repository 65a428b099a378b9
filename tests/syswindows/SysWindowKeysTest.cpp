/*
 * Checks keyboard handling of the system windows in the main window's MDI area: Ctrl+Tab and
 * Ctrl+Shift+Tab switch the active child, Ctrl+F4 closes it, and the focus follows. It also checks
 * that an Alt+letter mnemonic is first looked up in the active child, among labels whose field is
 * shown and buttons that are enabled, and only then goes to the menu bar. MenuOpenedBy presses the
 * key and reports which menu of the menu bar opened, if any.
 */
#include "controls/DragSpeedButton.h"
#include "shell/NumberPad.h"
#include "syswindows/FSelectKey.h"
#include "syswindows/FSysStage.h"
#include "tests/support/HangGuard.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

class SysWindowKeysTest : public SysWindowTest {
protected:
    // The menu of the menu bar that Alt+Letter, pressed where the focus is, opens (closed again), or null.
    QMenu *MenuOpenedBy(Qt::Key Letter)
    {
        // Falls back to the main window when nothing has focus, since the key needs a receiver.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(focus, Letter, Qt::AltModifier);
        // A menu of the menu bar that became visible answered the letter; null means no menu
        // opened, for instance because the child window took the letter.
        for (QAction *title : frame->menuBar()->actions())
            if (QMenu *menu = title->menu(); menu && menu->isVisible()) {
                // Esc closes the menu, a second Esc leaves the menu bar.
                QTest::keyClick(menu, Qt::Key_Escape);
                QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
                return menu;
            }
        return nullptr;
    }
};

TEST_F(SysWindowKeysTest, ChildWindowsSwitchAndCloseByKeyFromTheGrid)
{
    frame->activateWindow();
    // The focus checks need the main window active, so the test waits for activation within the
    // hang guard.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), testsupport::HangGuardMs));
    const auto open = [this] {
        OpenSystemWindow(0);
        auto *window = qobject_cast<TGenSysForm *>(frame->ChildForms().back());
        EXPECT_EQ(QApplication::focusWidget(), window->sgSystem) << "a new window gives its grid the focus";
        return window;
    };
    TGenSysForm *first = open();
    TGenSysForm *second = open();

    // With two windows open, Ctrl+Tab from the second reaches the first, and Ctrl+Shift+Tab goes
    // back.
    QTest::keyClick(second->sgSystem, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(frame->ActiveChildForm(), first);
    EXPECT_EQ(QApplication::focusWidget(), first->sgSystem);
    QTest::keyClick(first->sgSystem, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->ActiveChildForm(), second);

    // A click into another window keeps the focus where the user clicked; Ctrl+F4 closes it from there.
    QTest::mouseClick(first->sgStat->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), first->sgStat);
    QTest::keyClick(first->sgStat, Qt::Key_F4, Qt::ControlModifier);
    // Deferred deletes are delivered so the closed window is gone from ChildForms.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame->ChildForms(), std::vector<QWidget *>{second});
    EXPECT_EQ(QApplication::focusWidget(), second->sgSystem);
}

TEST_F(SysWindowKeysTest, UnderlinedLettersOfTheActiveChildWindowComeBeforeTheMenuBars)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), testsupport::HangGuardMs));
    EXPECT_EQ(MenuOpenedBy(Qt::Key_S), frame->mSys) << "no child window: the menu bar's letter";

    auto *stage = qobject_cast<TfrmSysStage *>(OpenBySelector(5));
    ASSERT_NE(stage, nullptr);
    stage->seD->setFocus();
    // Null here means the window's own label took the letter and moved the focus to its field.
    EXPECT_EQ(MenuOpenedBy(Qt::Key_S), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), stage->seK) << "\"Liczba &skreśleń\" moves to its field";
    EXPECT_TRUE(frame->menuBar()->isEnabled());
    EXPECT_EQ(MenuOpenedBy(Qt::Key_Z), frame->mTask) << "a letter the window has not: the menu bar's";
    EXPECT_EQ(QApplication::focusWidget(), stage->seK);
    // The field's page put away, its label takes no letter.
    stage->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(MenuOpenedBy(Qt::Key_S), frame->mSys);

    // The key window's "&Permutacja" takes its letter while it is enabled, and acts on it.
    TGenSysForm *system = Generate(3, 2, 2);
    // The parameters dialog took the activation with it.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), testsupport::HangGuardMs));
    frame->SendToActiveChild(WM_SYS_KEY);
    // The key dialog opens through the event loop, so events run until it exists and is the active
    // child.
    ASSERT_TRUE(testsupport::ProcessUntil(
        [&] { return system->KeyDialog && frame->ActiveChildForm() == system->KeyDialog; }));
    TfrmSelectKey *key = system->KeyDialog;
    key->btnReset->click();
    // After the reset, button 5 leaves the permutation button disabled, so Alt+P falls through to
    // the File menu; button 7 then enables it.
    key->gbKey->Button(5)->click();
    ASSERT_FALSE(key->btnPerm->isEnabled());
    key->eInput->setFocus();
    EXPECT_EQ(MenuOpenedBy(Qt::Key_P), frame->mFile);
    key->gbKey->Button(7)->click();
    ASSERT_TRUE(key->btnPerm->isEnabled());
    // The spy catches the click whether it was delivered during the key press or comes later.
    QSignalSpy permuted(key->btnPerm, &QAbstractButton::clicked);
    key->eInput->setFocus();
    EXPECT_EQ(MenuOpenedBy(Qt::Key_P), nullptr);
    EXPECT_TRUE(!permuted.isEmpty() || permuted.wait(testsupport::HangGuardMs));
    EXPECT_EQ(key->eInput->toPlainText(), QStringLiteral(" 1  2  3 ")) << "the letter typed nothing";
}
