#pragma once
// The chart pieces the result windows share on Qt Charts: a chart view with the windows' maroon title,
// room for its legend's names, emptying a chart, the axes over one category per row or bar, gradient bars,
// and long series thinned to what the plot's pixels can show.

#include "controls/Graphics.h"

#include <QAbstractBarSeries>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class QChart;
class QChartView;
class QValueAxis;
class QWidget;
class QXYSeries;

// The colour of chart titles: maroon.
constexpr TColor ChartTitleColor = 0x80;
// Bottom-axis labels turned to read upwards.
constexpr int TurnedLabels = 270;

// An antialiased view of a new chart titled Title in ChartTitleColor, its numbers as the program writes them.
QChartView *NewChartView(QWidget *Parent, const QString &Title = QString());

// View keeps room for every name its chart's legend shows: above or below the plot, it is at least as wide
// as the names in a row, each with its marker, and the chart's margins; beside the plot, at least as tall
// as the names one under another and what the chart lays out above and below its legend. (The chart cuts
// the names of a legend smaller than they need.) For the legend's names as they are now.
void KeepLegendNamesWhole(QChartView *View);

// The chart's axes write numbers as the program does: a decimal comma, thousands apart.
void ShowProgramNumbers(QChart *Chart);

// Every series and axis removed.
void ClearChart(QChart *Chart);

// The label format of a value axis whose ticks lie Step apart: as many decimals as the step needs
// ("%.0f" for 20, "%.1f" for 0.2), none needless.
QString ValueLabelFormat(double Step);

// From Min (at most 0) to at least Max, on nice numbers, labelled in ValueLabelFormat.
void ScaleValueAxis(QValueAxis *Axis, double Max, double Min = 0);
// The same for counts, from 0: its ticks fall on whole numbers.
void ScaleCountAxis(QValueAxis *Axis, double Max);

// Axis, a value axis beside Chart's plot scaled by ScaleValueAxis or ScaleCountAxis, keeps its ticks as
// far apart as its labels are tall, now and whenever the plot's height changes or the axis is scaled
// again: in a short plot it shows fewer ticks, each label whole, none elided.
void KeepValueLabelsApart(QChart *Chart, QValueAxis *Axis);

// A bottom axis of one category per label (x = 0, 1, ...), turned by LabelAngle degrees while the chart has
// room for that (a TLabelAxis), and a left axis from Min to Max; every series of the chart is attached to
// both. The bottom axis shows as many of the labels, evenly spread, as its length holds without one running
// into the next, all when they fit.
void AddCategoryAxes(QChart *Chart, const QStringList &Labels, int LabelAngle, double Max, double Min = 0);

// The same over many points: at most a couple of dozen labels are shown.
void AddSampledAxes(QChart *Chart, const QStringList &Labels, int LabelAngle, double Max, double Min = 0);

// One bar per value in Color, shaded lighter to the left; a stacked series of one set, so that every
// bar stands on its category.
QAbstractBarSeries *NewBarSeries(const QList<double> &Values, TColor Color, const QString &Name = QString());

// How a long series is thinned to the pixel columns of its plot.
enum class TReduction {
    // A line: in each column the first, the lowest, the highest and the last point, in their order; a
    // line through them covers the same pixels as one through every point.
    Line,
    // The top of an area: each column level at its highest point, so that the area covers every pixel
    // it did without the thousands of edges that make filling slow. Only where the points are denser
    // than two a column (an area's steps narrower than a pixel); else every point.
    Top,
    // The bottom of an area: the same at each column's lowest point.
    Bottom,
    // Stacked shares, of entries one unit apart (x = 0, 1, ...; each entry stands over the unit around
    // its x, as a bar): each column level across the column at the mean of the entries in it, so that
    // series stacked on each other keep their shares in every column (the lower line of one series is
    // the upper line of the series below it, reduced alike). Where the entries are a column apart or
    // more, each entry level over its unit.
    Mean,
};

// The view's pixel columns across Chart's plot, from the one it starts in to the one it ends in; while the
// plot is not laid out yet or no view shows it (a hidden chart may keep a plot of another size), a wide
// screen's.
int PlotColumns(const QChart *Chart);

// Whenever a view of Chart is shown, Shown runs in an event of its own, for as long as Owner lives.
void OnChartShown(QChart *Chart, QObject *Owner, std::function<void()> Shown);

// Of Points (x ascending), those a plot Columns pixels wide over x from From to To needs, thinned by
// Reduction, and the nearest point on either side of the range, so that lines leave the plot as they did.
QList<QPointF> ReducedPoints(const QList<QPointF> &Points, double From, double To, int Columns,
                             TReduction Reduction = TReduction::Line);

// Series (a line of Chart, or a line an area of Chart runs along) shows Points (x ascending) reduced to
// the view's pixel columns across Chart's plot over the range of its bottom axis Axis, anew whenever
// either changes; it keeps them until shown again.
void ShowReducedPoints(QXYSeries *Series, const QList<QPointF> &Points, QChart *Chart, QValueAxis *Axis,
                       TReduction Reduction = TReduction::Line);
