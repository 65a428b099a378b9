/*
 * Checks the shipped help folder on disk and drives the help window through the main frame. The
 * first test reads contexts.txt and every HTML page. It checks that the required context numbers
 * map to pages and anchors that exist, that every link resolves, and that the contents page links
 * every other page. The fixture tests go through HelpSystem->HelpContext, F1 presses and the help
 * window's buttons, and compare the page shown through ShownPage. Restart rebuilds the main window
 * on the same settings store, which the first-run test depends on. The log test turns logging on
 * with a "/DEBUG" argument and reads back the call names written after the last row of '='
 * characters.
 */
#include "core/MyReg.h"
#include "core/UGlobalRegistry.h"
#include "platform/gui/HelpWindow.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/hh.h"
#include "platform/gui/hh_funcs.h"
#include "tests/syswindows/SysWindowTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// The page the help window shows: its file name and "#anchor"; empty with no help window.
QString ShownPage()
{
    // A null result means no help window exists, and later tests use that to prove a closed window
    // was destroyed.
    const platform::THelpWindow *window = platform::HtmlHelpWindow();
    if (!window)
        return QString();
    const QUrl page = window->CurrentPage();
    // Only the file name and fragment are kept, so the comparisons do not depend on where the test
    // folder lives, e.g. a page .../Help/system-zlozony.html with fragment gwarancja gives
    // "system-zlozony.html#gwarancja".
    return QFileInfo(page.toLocalFile()).fileName() + (page.hasFragment() ? "#" + page.fragment() : QString());
}

QString ReadText(const QString &File)
{
    QFile file(File);
    // A failed open is recorded as a test failure naming the file, and readAll then returns no
    // bytes, so the caller gets empty text instead of stopping.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << File.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Whether "page#anchor" (or a page alone) exists in the folder.
bool Resolves(const QDir &Folder, const QString &Target)
{
    // "page.html#name" splits into page "page.html" and anchor "name"; with no '#' the anchor is
    // empty and only the page has to exist.
    const QString page = Target.section('#', 0, 0);
    const QString anchor = Target.section('#', 1);
    if (!Folder.exists(page))
        return false;
    // The anchor is found by a plain text search for exactly <a name="…">, so an anchor written
    // with other quoting or as an id attribute does not count.
    return anchor.isEmpty() || ReadText(Folder.filePath(page)).contains("<a name=\"" + anchor + "\">");
}

} // namespace

class HelpTest : public SysWindowTest {
protected:
    // The shipped help is added before the fixture builds its frame, so every fixture test starts
    // with help installed.
    void PrepareFolder() override { folder->addShippedHelp(); }

    // The main window again, as a new start of the program on the settings store as it is.
    void Restart()
    {
        // The old frame is destroyed before the new one is made, so two main windows never exist
        // at once.
        frame.reset();
        frame = std::make_unique<TfrmMain>();
        frame->show();
    }

    static void PressF1(QWidget &Window)
    {
        // The ASSERT inside this void helper only returns from the helper, so a window that never
        // becomes active skips the key press but lets the calling test run on to its page check.
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window, testsupport::HangGuardMs));
        QTest::keyClick(&Window, Qt::Key_F1);
    }

    // F1 with the focus on Focus, inside the active main window.
    void PressF1On(QWidget &Focus)
    {
        // The frame is made active first because QApplication::focusWidget reports only a widget
        // in the active window, and the assert below depends on it.
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), testsupport::HangGuardMs));
        Focus.setFocus();
        // Without this check, F1 could reach another widget and the page compared would belong to
        // the wrong context.
        ASSERT_EQ(QApplication::focusWidget(), &Focus);
        QTest::keyClick(&Focus, Qt::Key_F1);
    }
};

// Runs on a folder of its own instead of the fixture, so no main window is built.
TEST(HelpPages, EveryContextHasItsPageEveryLinkResolvesAndTheContentsLinkEveryPage)
{
    testsupport::ProgramFolder folder;
    folder.addShippedHelp();
    const QDir help(QString::fromStdString((folder.path() / "Help").string()));

    std::map<int, QString> map;
    // Each line is "number target", split at the first space; section(' ', 1) keeps the rest of
    // the line whole. A repeated number keeps its last target.
    for (const QString &line : ReadText(help.filePath("contexts.txt")).split('\n', Qt::SkipEmptyParts))
        map[line.section(' ', 0, 0).toInt()] = line.section(' ', 1);
    // The required numbers, with the range 602 to 614 added below.
    std::vector<int> required = {10,  201, 202, 203, 204, 205, 301, 302, 303, 304, 305, 306, 307, 308, 401, 402,
                                 404, 502, 503, 504, 505, 508, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710};
    for (int context = 602; context <= 614; ++context)
        required.push_back(context);
    for (int context : required) {
        // This must be an ASSERT, because map[context] on a missing number would insert an empty
        // target and the check would report a misleading page.
        ASSERT_TRUE(map.count(context)) << context;
        EXPECT_TRUE(Resolves(help, map[context])) << context << " " << map[context].toStdString();
    }

    // Only double-quoted href values are matched; a single-quoted link is neither checked nor
    // counted for the contents.
    const QRegularExpression link("href=\"([^\"]+)\"");
    std::set<QString> linkedFromContents;
    const QStringList pages = help.entryList({"*.html"}, QDir::Files);
    for (const QString &page : pages) {
        const QString text = ReadText(help.filePath(page));
        EXPECT_FALSE(text.contains("<script", Qt::CaseInsensitive)) << page.toStdString();
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            // Every href is resolved as a file in the help folder, so an external address fails
            // here.
            EXPECT_TRUE(Resolves(help, target)) << page.toStdString() << " -> " << target.toStdString();
            // Only index.html's links count toward coverage, with their anchors removed, so
            // "a.html#x" covers a.html.
            if (page == "index.html")
                linkedFromContents.insert(target.section('#', 0, 0));
        }
    }
    for (const QString &page : pages)
        EXPECT_TRUE(page == "index.html" || linkedFromContents.count(page)) << page.toStdString();
}

TEST_F(HelpTest, AContextShowsItsPageAnUnknownOneTheContentsAndTheWindowGoesBackAndClosesWithTheFrame)
{
    // Context 302 maps to a page alone, 404 to a page and anchor, so both forms of target are
    // exercised.
    EXPECT_EQ(frame->HelpSystem->HelpContext(302), platform::HH_OK);
    EXPECT_EQ(ShownPage(), "system-klasyczny.html");
    EXPECT_EQ(frame->HelpSystem->HelpContext(404), platform::HH_OK);
    EXPECT_EQ(ShownPage(), "system-zlozony.html#gwarancja");
    // 999 is not in contexts.txt; its return code is not checked, only that the contents page is
    // shown instead.
    frame->HelpSystem->HelpContext(999);
    EXPECT_EQ(ShownPage(), "index.html");
    // Back lands on the page before the fallback, which shows that showing the contents entered
    // the history like a normal page.
    platform::HtmlHelpWindow()->btnBack->click();
    EXPECT_EQ(ShownPage(), "system-zlozony.html#gwarancja");
    platform::HtmlHelpWindow()->btnContents->click();
    EXPECT_EQ(ShownPage(), "index.html");

    // The Windows help programs do not exist here.
    EXPECT_EQ(platform::ShowContext(platform::HelpMapFile, 302, platform::THelpHost::KeyHH), platform::HH_NO_KEYHH);
    // Both host kinds report their own error code here rather than opening anything.
    EXPECT_EQ(platform::ShowContext(platform::HelpMapFile, 302, platform::THelpHost::HH), platform::HH_NO_HH);

    // Closing the frame must take the help window with it.
    frame->close();
    EXPECT_EQ(platform::HtmlHelpWindow(), nullptr);
}

TEST_F(HelpTest, F1ShowsTheFramesContextAndInAModalDialogTheDialogsOwn)
{
    PressF1(*frame);
    EXPECT_EQ(ShownPage(), "glowne-okno.html");

    bool dialogSeen = false;
    // The handler runs while the modal dialog is open, so F1 reaches the dialog and shows its own
    // context; dialogSeen proves the handler ran at all.
    script.onDialog([&](QDialog &Dialog) {
        PressF1(Dialog);
        EXPECT_EQ(ShownPage(), "system-klasyczny.html");
        dialogSeen = true;
    });
    sendCommand(OpenClassic(), WM_SYS_PARAMS);
    EXPECT_TRUE(dialogSeen);
}

TEST_F(HelpTest, TheHelpWindowOpensCentredOverTheMainWindowEachTime)
{
    // A fixed frame geometry gives a known centre, and two openings show the position is worked
    // out again rather than kept from the first.
    frame->setGeometry(100, 50, 1000, 700);
    for (int opening = 0; opening < 2; ++opening) {
        PressF1(*frame);
        platform::THelpWindow *window = platform::HtmlHelpWindow();
        ASSERT_NE(window, nullptr);
        const QPoint off = window->frameGeometry().center() - frame->frameGeometry().center();
        // A Manhattan distance of 2 allows one pixel of rounding on each axis, such as an odd
        // width difference halved.
        EXPECT_LE(off.manhattanLength(), 2) << opening << ": " << off.x() << "," << off.y();
        window->close();
        // close alone leaves the deletion queued; flushing DeferredDelete destroys the window, so
        // the next opening builds a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(platform::HtmlHelpWindow(), nullptr);
    }
}

TEST_F(HelpTest, EscInTheHelpWindowClosesIt)
{
    PressF1(*frame);
    platform::THelpWindow *window = platform::HtmlHelpWindow();
    ASSERT_NE(window, nullptr);
    // Escape is sent to the focused browser in the active help window; the window is hidden at
    // once but gone only after the posted deletion runs.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, testsupport::HangGuardMs));
    window->Browser->setFocus();
    QTest::keyClick(window->Browser, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::HtmlHelpWindow(), nullptr);
}

TEST_F(HelpTest, F1InAChildWindowShowsItsOwnPageAndOnTheFrameTheFrames)
{
    TGenSysForm *window = OpenClassic();
    // The page follows the focused widget: the classic system grid gives its window's page, the
    // game box on the frame gives the main page at anchor "gra".
    PressF1On(*window->sgSystem);
    EXPECT_EQ(ShownPage(), "system-klasyczny.html");
    PressF1On(*frame->cbGame);
    EXPECT_EQ(ShownPage(), "glowne-okno.html#gra");
}

TEST_F(HelpTest, TheFirstRunOpensTheContentsOnce)
{
    EXPECT_EQ(platform::HtmlHelpWindow(), nullptr);
    // After StartEmpty the first restart opens the contents, the second on the same store opens
    // nothing, so what the first run leaves in the store prevents a repeat.
    StartEmpty();
    Restart();
    EXPECT_EQ(ShownPage(), "index.html");
    // Closed so the second check cannot see the window left from the first run.
    platform::HtmlHelpCloseAll();
    Restart();
    EXPECT_EQ(platform::HtmlHelpWindow(), nullptr);
}

TEST_F(HelpTest, WithoutTheHelpFolderEveryRequestSaysSo)
{
    // The frame goes before the folder is removed, so the restarted frame is the one that finds no
    // help.
    frame.reset();
    std::filesystem::remove_all(folder->path() / "Help");
    Restart();
    script.answerBox(platform::IDOK);
    frame->mHelpIndex->trigger();
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].Text, "Pomoc programu nie jest zainstalowana.");
    EXPECT_EQ(script.boxes()[0].Flags, 48);
    EXPECT_EQ(platform::HtmlHelpWindow(), nullptr);
}

TEST_F(HelpTest, DebugWritesOneLogLinePerHelpCall)
{
    // The frame is dropped first so only the help system built below is running while the log is
    // checked.
    frame.reset();
    platform::LoadHtmlHelp();
    platform::InitHelpLog({"/DEBUG"});
    const QString log = platform::HelpLogFile();
    EXPECT_EQ(QFileInfo(log).absolutePath(), QDir(QString::fromStdString(folder->path().string())).absolutePath());
    {
        // Scoped so this help system is destroyed before the log is read.
        platform::THookHelpSystem help(platform::HelpMapFile, QString(), platform::THelpHost::HtmlHelp);
        help.HelpContext(302);
        bool callHelp = false;
        // The popup position request is handled here: the hook returns true, clears callHelp and
        // stores the position (5, 7). Command 257 is not handled and sets callHelp.
        EXPECT_TRUE(help.HelpHook(platform::HELP_SETPOPUP_POS, platform::MakePopupPos(5, 7), callHelp));
        EXPECT_FALSE(callHelp);
        EXPECT_EQ(help.PopupPos(), QPoint(5, 7));
        help.HelpHook(257, 0, callHelp);
        EXPECT_TRUE(callHelp);
    }
    const QStringList lines = ReadText(log).split('\n', Qt::SkipEmptyParts);
    // Earlier sessions may remain in the log, each starting after a row of '='. lastIndexOf finds
    // the last such row; with none it gives -1, and +1 makes 0, so the whole file is read.
    const QStringList calls = lines.mid(lines.lastIndexOf(QRegularExpression("^=+$")) + 1);
    QStringList names;
    for (const QString &call : calls)
        names << call.section('(', 0, 0);
    // One HelpContext call logs four lines (Create, HHHelpContext, ShowContext, HHShowError), and
    // each of the two hook calls logs one.
    EXPECT_EQ(names, QStringList({"THookHelpSystem.Create", "HHHelpContext", "ShowContext", "HHShowError",
                                  "THookHelpSystem.HelpHook", "THookHelpSystem.HelpHook"}));
    EXPECT_TRUE(lines.contains("Help installed: YES"));

    // A later start without the flag removes the old log and writes none.
    platform::InitHelpLog({});
    // Building a help system without the flag must not create the log again.
    platform::THookHelpSystem quiet(platform::HelpMapFile, QString(), platform::THelpHost::HtmlHelp);
    EXPECT_FALSE(QFile::exists(log));
    // Pairs with LoadHtmlHelp above.
    platform::UnloadHtmlHelp();
}
