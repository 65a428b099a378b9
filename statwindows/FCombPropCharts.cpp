// The charts of the combination properties window: the cumulative frequency against the expected count,
// and the occurrences over time with its zoom and the scroll bar over its bottom axis.
#include "statwindows/FCombProp.h"

#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/UComb.h"
#include "engine/UGame.h"
#include "engine/UGameMan.h"
#include "shell/GuardedConnect.h"
#include "shell/ResultGrid.h"
#include "syswindows/ColumnArea.h"
#include "syswindows/LabelAxis.h"
#include "syswindows/ResultCharts.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor CumulativeColor = 0x804000; // 8404992
constexpr TColor ExpectedColor = 0x1500D7;   // 1376471
constexpr TColor OccurrenceColor = 0x800000; // navy
// At most this many draws are labelled in the part of the axis in view.
constexpr int LabelsInView = 12;
// The narrowest view of the occurrences, in draws: a deeper zoom would show no point and no label.
constexpr double NarrowestView = 2;

// A view of a new untitled chart with its legend below.
QChartView *NewLegendBelowChartView(QWidget *Parent)
{
    // The chart has no parent and goes to the view, which takes ownership of it.
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *view = new QChartView(chart, Parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void ClearAxes(QChart *Chart)
{
    // removeAxis gives the axis back to the caller, so it is deleted here. Series attached to it
    // are detached by the removal.
    for (QAbstractAxis *axis : Chart->axes()) {
        Chart->removeAxis(axis);
        delete axis;
    }
}

// Each value held until the next point: the line runs level from point i to point i + 1, then steps.
QList<QPointF> StairPoints(const std::vector<double> &Values)
{
    // For example, {1, 3, 2} gives (0,1) (1,1) (1,3) (2,3) (2,2). That is 2n-1 points, and the
    // last value gets no level run.
    QList<QPointF> points;
    points.reserve(qsizetype(Values.size()) * 2);
    for (size_t i = 0; i < Values.size(); ++i) {
        points.append(QPointF(double(i), Values[i]));
        if (i + 1 < Values.size())
            points.append(QPointF(double(i + 1), Values[i]));
    }
    return points;
}

// A left axis of Chart counting from 0 to at least Max, its labels kept apart.
QValueAxis *AddCountAxis(QChart *Chart, double Max)
{
    auto *axis = new QValueAxis;
    ScaleCountAxis(axis, Max);
    Chart->addAxis(axis, Qt::AlignLeft);
    KeepValueLabelsApart(Chart, axis);
    return axis;
}

} // namespace

void TfrmCombProp::CreateCharts()
{
    TabSheet4 = new QWidget;
    Chart1 = NewLegendBelowChartView(TabSheet4);
    FastLineSeries1 = new QLineSeries;
    FastLineSeries1->setName(QStringLiteral("Częstotliwość"));
    FastLineSeries1->setColor(toQColor(CumulativeColor));
    Series2 = new QLineSeries;
    Series2->setName(QStringLiteral("Wartość oczekiwana"));
    QPen expectedPen(toQColor(ExpectedColor));
    expectedPen.setWidth(2);
    Series2->setPen(expectedPen);
    Chart1->chart()->addSeries(FastLineSeries1);
    Chart1->chart()->addSeries(Series2);
    auto *frequency = new QVBoxLayout(TabSheet4);
    frequency->addWidget(Chart1);

    TabSheet2 = new QWidget;
    btnZoom = new QPushButton(QStringLiteral("Po&większ"), TabSheet2);
    btnDeZoom = new QPushButton(QStringLiteral("Zmni&ejsz"), TabSheet2);
    btnUndoZoom = new QPushButton(QStringLiteral("&Domyślnie"), TabSheet2);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, TabSheet2);
    // Stays disabled until UpdateScrollBar finds part of the extent out of view.
    ScrollBar1->setEnabled(false);
    Chart = NewLegendBelowChartView(TabSheet2);
    // Dragging a band sets the bottom axis range. Its rangeChanged signal, connected when the
    // occurrence chart is shown, goes to OccurViewChanged.
    Chart->setRubberBand(QChartView::HorizontalRubberBand);
    Chart->chart()->legend()->hide();
    Chart->chart()->setBackgroundBrush(toQColor(ResultGridColor));
    OccurSeries = new QLineSeries;
    // The area has only an upper series, so it fills down to zero. The 1/0 occurrence values
    // therefore show as blocks under each draw that held the combination.
    auto *area = new QAreaSeries(OccurSeries);
    area->setColor(toQColor(OccurrenceColor));
    area->setBorderColor(toQColor(OccurrenceColor));
    Chart->chart()->addSeries(area);
    PaintByColumns(area);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnZoom);
    buttons->addWidget(btnDeZoom);
    buttons->addWidget(btnUndoZoom);
    buttons->addStretch(1);
    auto *occurrences = new QVBoxLayout(TabSheet2);
    occurrences->addLayout(buttons);
    occurrences->addWidget(Chart, 1);
    occurrences->addWidget(ScrollBar1);

    connectGuarded(btnZoom, &QPushButton::clicked, this, &TfrmCombProp::btnZoomClick);
    connectGuarded(btnDeZoom, &QPushButton::clicked, this, &TfrmCombProp::btnDeZoomClick);
    connectGuarded(btnUndoZoom, &QPushButton::clicked, this, &TfrmCombProp::btnUndoZoomClick);
    connectGuarded(ScrollBar1, &QScrollBar::valueChanged, this, &TfrmCombProp::ScrollBar1Change);
}

void TfrmCombProp::ShowOccurrenceChart(const std::vector<bool> &Held)
{
    const bool dates = ProgramParams.StatShowDate;
    FPointLabels.clear();
    FOccurrences.clear();
    // One label and one value per draw. Held must have at least Draws.size() entries.
    for (size_t i = 0; i < Draws.size(); ++i) {
        FPointLabels << (dates ? QString::fromStdString(DateToStr(Draws[i].Date)) : QString::asprintf("%02d", Draws[i].No));
        FOccurrences.push_back(Held[i] ? 1.0 : 0.0);
    }
    // A closing point one day after the last draw, with value 0, gives the last draw's stair its
    // level run. For example, 3 draws give 4 labels and 4 values, so the extent is 3.
    const TDateTime closing = Draws.empty() ? 0 : Draws.back().Date + 1;
    FPointLabels << QString::fromStdString(DateToStr(closing));
    FOccurrences.push_back(0);

    QChart *chart = Chart->chart();
    // The area added in CreateCharts is the chart's only series.
    QAbstractSeries *area = chart->series().front();
    ClearAxes(chart);
    // A new axis on every call, since ClearAxes deleted the previous one. FOccurAxis must be reset
    // to it before the view calls read the range.
    auto *bottom = new TLabelAxis(FPointLabels, dates ? TurnedLabels : 0, LabelsInView);
    FOccurAxis = bottom;
    chart->addAxis(bottom, Qt::AlignBottom);
    bottom->Follow(chart);
    QValueAxis *left = AddCountAxis(chart, 1);
    area->attachAxis(bottom);
    area->attachAxis(left);
    ShowReducedPoints(OccurSeries, StairPoints(FOccurrences), chart, bottom, TReduction::Top);
    // The connection is made on the new axis. The old connection went away with the deleted axis.
    connectGuarded(bottom, &QValueAxis::rangeChanged, this, &TfrmCombProp::OccurViewChanged);
    SetView(0, ChartExtent());
}

void TfrmCombProp::ShowFrequencyChart(const std::vector<bool> &Held)
{
    const int n = int(Game->Info.MaxNumber);
    const int s = int(Game->Info.Drawn);
    std::vector<double> cumulative;
    std::vector<double> expectedCounts;
    int32_t count = 0;
    for (size_t i = 0; i < Held.size(); ++i) {
        // cumulative[i] counts the held draws up to and including draw i.
        count += Held[i] ? 1 : 0;
        cumulative.push_back(count);
    }
    // A combination longer than a draw is never expected.
    if (CombLen <= s) {
        // The expected count after i + 1 draws is (i + 1) times this per-draw share, so it rises
        // linearly.
        const double share = double(Newton[size_t(s)][size_t(CombLen)]) / double(Newton[size_t(n)][size_t(CombLen)]);
        for (size_t i = 0; i < Held.size(); ++i)
            expectedCounts.push_back(double(i + 1) * share);
    }

    QChart *chart = Chart1->chart();
    ClearAxes(chart);
    // The expected counts grow evenly: their ends draw them.
    QList<QPointF> expected;
    if (!expectedCounts.empty())
        expected = {QPointF(0, expectedCounts.front()),
                    QPointF(double(expectedCounts.size() - 1), expectedCounts.back())};
    Series2->replace(expected);
    // The labels come from FPointLabels, so ShowOccurrenceChart must have run first for the same
    // draws. Taking Held.size() labels drops the closing label.
    const QStringList labels = FPointLabels.mid(0, qsizetype(Held.size()));
    auto *bottom = new TLabelAxis(labels, ProgramParams.StatShowDate ? TurnedLabels : 0, LabelsInView);
    chart->addAxis(bottom, Qt::AlignBottom);
    bottom->Follow(chart);
    // The left axis reaches the larger of the two end values, so neither line is cut off.
    const double top = std::max(cumulative.empty() ? 0.0 : cumulative.back(),
                                expectedCounts.empty() ? 0.0 : expectedCounts.back());
    QValueAxis *left = AddCountAxis(chart, top);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(bottom);
        series->attachAxis(left);
    }
    // The range is at least 0..1, so a single draw still gives the axis a width.
    bottom->setRange(0, std::max(1.0, double(Held.size()) - 1));
    ShowReducedPoints(FastLineSeries1, StairPoints(cumulative), chart, bottom);
}

double TfrmCombProp::ViewMinimum() const
{
    // Before the first occurrence chart there is no axis, and the view reads as 0..0.
    return FOccurAxis ? FOccurAxis->min() : 0;
}

double TfrmCombProp::ViewMaximum() const
{
    return FOccurAxis ? FOccurAxis->max() : 0;
}

double TfrmCombProp::ChartExtent() const
{
    // The last point's position, at least 1. For example, 4 points give 3.
    return std::max(1.0, double(FOccurrences.size()) - 1);
}

void TfrmCombProp::btnZoomClick()
{
    // Narrows the view by a factor of 1.1. For example, a width of 30 becomes 27.27.
    ZoomPercent(110);
}

void TfrmCombProp::btnDeZoomClick()
{
    ZoomPercent(90);
}

void TfrmCombProp::btnUndoZoomClick()
{
    SetView(0, ChartExtent());
}

void TfrmCombProp::ZoomPercent(double Percent)
{
    // Widening is capped at the whole extent, so CenterView is never given a width larger than
    // ChartExtent.
    CenterView(std::min(ChartExtent(), (ViewMaximum() - ViewMinimum()) * 100 / Percent));
}

void TfrmCombProp::CenterView(double Width)
{
    const double middle = (ViewMinimum() + ViewMaximum()) / 2;
    // Keeps the view inside 0..extent. For example, with extent 100, a view of 90..100 zoomed out
    // at 90 percent gets width 11.11 and middle 95. The start 89.44 is clamped to 88.89, giving
    // 88.89..100.
    const double minimum = std::clamp(middle - Width / 2, 0.0, ChartExtent() - Width);
    SetView(minimum, minimum + Width);
}

void TfrmCombProp::OccurViewChanged()
{
    // A band narrower than two draws, or than the extent if that is smaller, is widened around its
    // middle. The resulting setRange emits rangeChanged again, and that call then reaches the
    // scroll bar.
    const double narrowest = std::min(NarrowestView, ChartExtent());
    if (ViewMaximum() - ViewMinimum() < narrowest)
        CenterView(narrowest);
    else
        UpdateScrollBar();
}

void TfrmCombProp::SetView(double Minimum, double Maximum)
{
    if (!FOccurAxis)
        return;
    FOccurAxis->setRange(Minimum, Maximum);
    UpdateScrollBar();
}

void TfrmCombProp::UpdateScrollBar()
{
    // The flag is cleared while the bar is reset, because setRange and setValue can emit
    // valueChanged. ScrollBar1Change would otherwise move the view to a rounded position.
    ScrollReady = false;
    const double extent = ChartExtent();
    const double minimum = ViewMinimum();
    const double width = ViewMaximum() - minimum;
    // The whole extent in view: nothing to scroll.
    const bool whole = minimum <= 0 && minimum + width >= extent;
    ScrollBar1->setEnabled(!whole);
    // Positions run from 0 to the part of the extent out of view. For example, with extent 100 and
    // width 25.3 the maximum is 75 and the page step is 25.
    ScrollBar1->setRange(0, std::max(0, int(std::lround(extent - width))));
    ScrollBar1->setPageStep(std::max(1, int(std::lround(width))));
    ScrollBar1->setValue(int(std::lround(minimum)));
    ScrollReady = true;
}

void TfrmCombProp::ScrollBar1Change(int Position)
{
    if (!ScrollReady)
        return;
    const double width = ViewMaximum() - ViewMinimum();
    // The width is kept and the view's start jumps to the bar's whole-draw position.
    SetView(Position, Position + width);
}
