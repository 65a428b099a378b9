// Every kind of chart the program draws, in its window at the window's opening size over the real Lotto
// history, at the default font and at one and a half times it: no text of the chart is elided.
#include "engine/UStatDrawsMan.h"
#include "statwindows/FCombProp.h"
#include "statwindows/FStatDiffs.h"
#include "statwindows/FStatRangeFreqs.h"
#include "statwindows/FStatWait.h"
#include "syswindows/FCheckSystem.h"
#include "tests/fixtures/ChartTexts.h"
#include "tests/statwindows/StatWindowTestSupport.h"
#include "tests/support/FontScales.h"

#include <QChartView>
#include <QCheckBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Every tab page on the way from the window down to Widget made the current one.
void ShowPageOf(QWidget *Widget)
{
    for (QWidget *child = Widget; child && child->parentWidget(); child = child->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(child->parentWidget()->parentWidget());
            tabs && qobject_cast<QStackedWidget *>(child->parentWidget()))
            tabs->setCurrentWidget(child);
}

} // namespace

class ChartLabelsTest : public StatWindowTest {
protected:
    // Each chart of Window shown on its page: its texts whole, none elided.
    static void ExpectChartsWhole(QWidget *Window, const char *Name)
    {
        const QList<QChartView *> charts = Window->findChildren<QChartView *>();
        ASSERT_FALSE(charts.isEmpty()) << Name;
        for (QChartView *chart : charts) {
            ShowPageOf(chart);
            // A chart the window keeps hidden (one another stands for).
            if (!chart->isVisible())
                continue;
            const std::vector<testsupport::ShownText> texts = testsupport::ShownTexts(*chart);
            EXPECT_GE(texts.size(), 4u) << Name << ": a chart with its axes' labels";
            for (const testsupport::ShownText &text : texts) {
                EXPECT_FALSE(text.Text.endsWith(QStringLiteral("...")) || text.Text.endsWith(QChar(0x2026)))
                    << Name << ": " << text.Text.toStdString() << " elided";
                EXPECT_TRUE(QRectF(chart->viewport()->rect()).contains(text.Rect))
                    << Name << ": " << text.Text.toStdString() << " cut";
            }
        }
    }

    TGenStatForm *ComputeStat(int StatIndex)
    {
        frame->mStat->actions().at(StatIndex)->trigger();
        auto *window = NewestChild<TGenStatForm>();
        sendCommand(window, WM_TASK_START);
        WaitForResults(window);
        EXPECT_TRUE(window->HasResults());
        return window;
    }

    // The check of the one row 1..6 over every draw, its hits of each year charted: a handful a year.
    TfrmCheckSystem *CheckByYear()
    {
        sendCommand(ClassicSystem(6, 6, 1), WM_SYS_CHECK);
        auto *check = NewestChild<TfrmCheckSystem>();
        check->chkShowChart->setChecked(true);
        check->rbYear->setChecked(true);
        sendCommand(check, WM_TASK_START);
        EXPECT_TRUE(ProcessUntil([&] { return !check->CheckPending() && !check->Checking() && check->HasResults(); }));
        return check;
    }
};

TEST_F(ChartLabelsTest, EveryChartKindShowsItsTextsWholeAtItsWindowsOpeningSize)
{
    testsupport::ForEachFontScale([this](double) {
        OpenFrame();
        frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        // Lines over dates and bars over values of class tables, bars over patterns.
        ExpectChartsWhole(ComputeStat(TfrmStatDiffs::DiffsStatIndex), "Różnice");
        // The zones stacked.
        ExpectChartsWhole(ComputeStat(TfrmStatRangeFreqs::RangeFreqsStatIndex), "Zakresy częstotliwości");
        // Lines beside a table, their legend below.
        ExpectChartsWhole(ComputeStat(TfrmStatWait::WaitStatIndex), "Oczekiwanie");
        // The occurrences as an area, the frequency as stairs.
        TDrawsRange range = Lotto().DefRange;
        TStatDraws draws;
        StatDrawsMan.LoadRange(draws, *Lotto().DrawsMan, range);
        ShowCombProperties(Lotto(), {7}, range, draws);
        ExpectChartsWhole(frame->ChildForms().back(), "Właściwości kombinacji");
        // Lines of hits and wins beside a list, their legend at the side.
        ExpectChartsWhole(CheckByYear(), "Sprawdzenie systemu");
        frame.reset();
    });
}
