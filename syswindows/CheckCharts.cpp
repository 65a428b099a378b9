/*
 * Shows check results in two tabs: one line per hit level across the rows, which a checklist turns
 * on and off, and the win per row. ShowRows rebuilds both charts on each call and is the only
 * place the widget is shown; a single row leaves it hidden. The checklist's items and the hits
 * chart's series are made in the same order, highest level first, so ApplyHitLevels pairs item i
 * with series i, shows or hides that series and rescales the count axis to the tallest shown line.
 * FillHitLevels keeps the list, and so the user's checks, while the levels stay the same.
 */
#include "syswindows/CheckCharts.h"

#include "controls/Graphics.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/GuardedConnect.h"
#include "syswindows/ResultCharts.h"
#include "syswindows/SystemCheck.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A level in single quotes, e.g. 6 as '6'; the checklist items and the series names both use it.
QString LevelText(int Level)
{
    return QLatin1Char('\'') + QString::number(Level) + QLatin1Char('\'');
}

// The greatest y among the series' current points, never below 0; an empty series gives 0.
double SeriesMax(const QLineSeries &Series)
{
    double most = 0;
    for (const QPointF &point : Series.points())
        most = std::max(most, point.y());
    return most;
}

// Needs the chart to have a horizontal axis, which AddAxes makes; front() of an empty list is not
// allowed.
QValueAxis *BottomAxis(QChart *Chart)
{
    return static_cast<QValueAxis *>(Chart->axes(Qt::Horizontal).front());
}

// Bottom axis of one category per shown row, left axis from 0 to at least Max.
void AddAxes(QChart *Chart, const QStringList &Labels, bool DrawNumbers, double Max)
{
    // With numbers drawn on the axis the labels stay level (angle 0); otherwise they are turned by
    // TurnedLabels.
    AddCategoryAxes(Chart, Labels, DrawNumbers ? 0 : TurnedLabels, Max);
}

} // namespace

TCheckCharts::TCheckCharts(QWidget *Parent) : QTabWidget(Parent)
{
    // Stays hidden until ShowRows has filled the charts.
    hide();
    auto *hitsPage = new QWidget;
    Chart1 = NewChartView(hitsPage, QStringLiteral("Trafienia"));
    // The level names beside the plot, which a row above it would take the height of.
    Chart1->chart()->legend()->setAlignment(Qt::AlignRight);
    lbHits = new QListWidget(hitsPage);
    lbHits->setFixedWidth(ScaledWidth(70));
    auto *hitsLabel = new QLabel(QStringLiteral("Trafienia:"), hitsPage);
    hitsLabel->setBuddy(lbHits);
    btnSelAll = new QPushButton(QStringLiteral("Wszystkie"), hitsPage);
    btnDeselAll = new QPushButton(QStringLiteral("Żadne"), hitsPage);
    auto *levels = new QVBoxLayout;
    levels->addWidget(hitsLabel);
    levels->addWidget(lbHits, 1);
    levels->addWidget(btnSelAll);
    levels->addWidget(btnDeselAll);
    auto *hits = new QHBoxLayout(hitsPage);
    hits->addWidget(Chart1, 1);
    hits->addLayout(levels);
    addTab(hitsPage, QStringLiteral("Trafienia"));

    auto *winPage = new QWidget;
    Chart2 = NewChartView(winPage, QStringLiteral("Wygrana"));
    Chart2->chart()->legend()->hide();
    auto *win = new QVBoxLayout(winPage);
    win->addWidget(Chart2);
    addTab(winPage, QStringLiteral("Wygrana"));

    connectGuarded(lbHits, &QListWidget::itemChanged, this, &TCheckCharts::ApplyHitLevels);
    connectGuarded(btnSelAll, &QPushButton::clicked, this, [this] {
        CheckAll(lbHits, true);
        ApplyHitLevels();
    });
    connectGuarded(btnDeselAll, &QPushButton::clicked, this, [this] {
        CheckAll(lbHits, false);
        ApplyHitLevels();
    });
}

void TCheckCharts::FillHitLevels(const TLevels &Levels)
{
    // Same levels as already listed: the list and the user's checks are kept.
    if (Levels.TopLevel == FListedTop && Levels.Count == FListedCount)
        return;
    // Blocked so that checking each new item does not run ApplyHitLevels against the old chart's
    // series.
    const QSignalBlocker quiet(lbHits);
    lbHits->clear();
    for (int i = 0; i < Levels.Count; ++i) {
        const int level = Levels.TopLevel - i;
        auto *item = new QListWidgetItem(LevelText(level), lbHits);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Example: TopLevel 6, Count 4 and LowHits 4 list '6', '5', '4', '3', with the first three
        // checked.
        item->setCheckState(level >= Levels.LowHits ? Qt::Checked : Qt::Unchecked);
    }
    FListedTop = Levels.TopLevel;
    FListedCount = Levels.Count;
}

void TCheckCharts::ShowRows(const std::vector<TCheckRow> &Rows, const QStringList &Labels, bool DrawNumbers,
                            const TLevels &Levels)
{
    hide();
    // A single row leaves the tabs hidden and both charts as they were.
    if (Rows.size() == 1)
        return;
    FillHitLevels(Levels);

    QChart *hits = Chart1->chart();
    ClearChart(hits);
    // One series and its points per listed level; entry i is level TopLevel - i and reads
    // Hits[FirstHit + i] of each row.
    std::vector<std::pair<QLineSeries *, QList<QPointF>>> levels(size_t(Levels.Count));
    for (int i = 0; i < Levels.Count; ++i) {
        auto &[series, points] = levels[size_t(i)];
        for (size_t r = 0; r < Rows.size(); ++r)
            points.append(QPointF(double(r), double(Rows[r].Hits[size_t(Levels.FirstHit + i)])));
        series = new QLineSeries;
        series->setName(LevelText(Levels.TopLevel - i));
        hits->addSeries(series);
    }
    // The value axis is scaled to the levels shown.
    AddAxes(hits, Labels, DrawNumbers, 0);
    // The points go in only after AddAxes, because BottomAxis takes the first horizontal axis,
    // which exists only from then on.
    for (const auto &[series, points] : levels)
        ShowReducedPoints(series, points, hits, BottomAxis(hits));
    ApplyHitLevels();

    QChart *wins = Chart2->chart();
    ClearChart(wins);
    QList<QPointF> points;
    double largest = 0;
    for (size_t r = 0; r < Rows.size(); ++r) {
        if (!Rows[r].Win) // beyond the range of money: no point
            continue;
        // Rows without a win are left out, so the line joins their neighbours; x stays the row
        // index to line up with the hits chart.
        const double win = Rows[r].Win->toDouble();
        points.append(QPointF(double(r), win));
        largest = std::max(largest, win);
    }
    auto *series = new QLineSeries;
    wins->addSeries(series);
    // The win axis reaches at least the largest win; it is 0 when no row has one.
    AddAxes(wins, Labels, DrawNumbers, largest);
    ShowReducedPoints(series, points, wins, BottomAxis(wins));
    show();
}

void TCheckCharts::ApplyHitLevels()
{
    QChart *chart = Chart1->chart();
    const QList<QAbstractSeries *> series = chart->series();
    double most = 0;
    // Items and series pair by index, both in the order ShowRows made them; any extra items or
    // series are left untouched.
    for (int i = 0; i < series.size() && i < lbHits->count(); ++i) {
        const bool shown = lbHits->item(i)->checkState() == Qt::Checked;
        series[i]->setVisible(shown);
        if (shown)
            most = std::max(most, SeriesMax(*static_cast<QLineSeries *>(series[i])));
    }
    // Only checked lines count: most is the tallest shown line, or 0 when none is checked.
    const QList<QAbstractAxis *> values = chart->axes(Qt::Vertical);
    if (!values.isEmpty())
        ScaleCountAxis(static_cast<QValueAxis *>(values.front()), most);
    // The legend names the levels shown, each whole.
    KeepLegendNamesWhole(Chart1);
}
