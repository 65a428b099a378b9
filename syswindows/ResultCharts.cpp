#include "syswindows/ResultCharts.h"

#include "syswindows/LabelAxis.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The most labels a sampled axis shows.
constexpr int SampledLabels = 24;
// The most decimals a value axis label shows.
constexpr int MostDecimals = 6;
// The pixel columns a series is reduced to while its chart is not laid out yet: a wide screen's.
constexpr int UnlaidColumns = 2048;
// Beside each legend name, its marker (as tall as the font) and this much more: the gaps around them.
constexpr double LegendItemGaps = 24;
// The name of the object that keeps a series reduced.
const QString ReducerName = QStringLiteral("reducedPoints");
// The name of the object that keeps a value axis's scale.
const QString ScaleName = QStringLiteral("valueScale");
// The name of the object that keeps a view as tall as its legend's column of names.
const QString ColumnName = QStringLiteral("legendColumn");
// The most ticks a value axis shows where its plot has room: Qt Charts' own.
constexpr int DefaultTicks = 5;
// Neighbouring value labels lie this many label heights apart, at the least.
constexpr double LabelSpacing = 1.5;

void AddAxes(QChart *Chart, const QStringList &Labels, int LabelAngle, int MostLabels, double Max, double Min)
{
    auto *bottom = new TLabelAxis(Labels, LabelAngle, MostLabels);
    Chart->addAxis(bottom, Qt::AlignBottom);
    auto *left = new QValueAxis;
    ScaleValueAxis(left, Max, Min);
    Chart->addAxis(left, Qt::AlignLeft);
    for (QAbstractSeries *series : Chart->series()) {
        series->attachAxis(bottom);
        series->attachAxis(left);
    }
    bottom->Follow(Chart);
    KeepValueLabelsApart(Chart, left);
}

// What a value axis is scaled to, and as many ticks as its plot's height holds labels; a child of the
// axis.
class TValueScale : public QObject {
public:
    static TValueScale *Of(QValueAxis *Axis)
    {
        QObject *scale = Axis->findChild<QObject *>(ScaleName, Qt::FindDirectChildrenOnly);
        return scale ? static_cast<TValueScale *>(scale) : new TValueScale(Axis);
    }

    void Set(double Max, double Min, bool Counts)
    {
        FMin = std::min(Min, 0.0);
        FMax = std::max(Max, FMin + 1.0);
        FCounts = Counts;
        Apply();
    }

    void Follow(QChart *Chart)
    {
        if (FChart)
            disconnect(FChart, nullptr, this, nullptr);
        FChart = Chart;
        connect(Chart, &QChart::plotAreaChanged, this, &TValueScale::Fit);
        Fit();
    }

private:
    explicit TValueScale(QValueAxis *Axis) : QObject(Axis), FAxis(Axis) { setObjectName(ScaleName); }

    void Fit()
    {
        const double height = FChart ? FChart->plotArea().height() : 0;
        if (height <= 0)
            return;
        const double apart = QFontMetricsF(FAxis->labelsFont()).height() * LabelSpacing;
        const int most = std::max(2, int(height / apart) + 1);
        if (most == FMostTicks)
            return;
        FMostTicks = most;
        Apply();
    }

    void Apply()
    {
        // Nice numbers may take a tick more than asked: fewer asked until they fit.
        for (int asked = std::min(DefaultTicks, FMostTicks); asked >= 2; --asked) {
            FAxis->setRange(FMin, FMax);
            FAxis->setTickCount(asked);
            FAxis->applyNiceNumbers();
            if (FAxis->tickCount() <= FMostTicks)
                break;
        }
        if (FAxis->tickCount() > FMostTicks) {
            FAxis->setRange(FMin, FMax);
            FAxis->setTickCount(2);
        }
        double step = (FAxis->max() - FAxis->min()) / (FAxis->tickCount() - 1);
        if (FCounts && step < 1) {
            // Nice numbers closer than a count apart: a tick per count, or a whole number of counts apart.
            const double top = std::ceil(FMax);
            step = std::ceil(top / (std::min(top + 1, double(FMostTicks)) - 1));
            const int ticks = int(std::ceil(top / step)) + 1;
            FAxis->setRange(0, step * (ticks - 1));
            FAxis->setTickCount(ticks);
        }
        FAxis->setLabelFormat(ValueLabelFormat(step));
    }

    QValueAxis *FAxis;
    QPointer<QChart> FChart;
    double FMin = 0;
    double FMax = 1;
    bool FCounts = false;
    int FMostTicks = std::numeric_limits<int>::max();
};

// Keeps a view as tall as the names of its chart's legend beside the plot need, one under another, with
// what the chart lays out above and below the legend (its title and margins), whenever the chart lays the
// legend out anew; a child of the view.
class TLegendColumn : public QObject {
public:
    static TLegendColumn *Of(QChartView *View)
    {
        QObject *column = View->findChild<QObject *>(ColumnName, Qt::FindDirectChildrenOnly);
        return column ? static_cast<TLegendColumn *>(column) : new TLegendColumn(View);
    }

    void Fit()
    {
        const QChart *chart = FView->chart();
        QLegend *legend = chart->legend();
        const double room = legend->geometry().height();
        // What lies above and below the legend is known once the chart has laid it out.
        if (room <= 0)
            return;
        const QList<QLegendMarker *> markers = legend->markers();
        const auto names = std::count_if(markers.begin(), markers.end(),
                                         [](const QLegendMarker *Marker) { return Marker->isVisible(); });
        qreal left = 0, top = 0, right = 0, bottom = 0;
        legend->layout()->getContentsMargins(&left, &top, &right, &bottom);
        // A legend beside the plot prefers the height of its tallest name with its margins.
        const double name = legend->layout()->effectiveSizeHint(Qt::PreferredSize).height() - top - bottom;
        const double around = chart->size().height() - room + 2 * FView->frameWidth();
        FView->setMinimumHeight(int(std::ceil(double(names) * name + top + bottom + around)));
    }

private:
    explicit TLegendColumn(QChartView *View) : QObject(View), FView(View)
    {
        setObjectName(ColumnName);
        connect(View->chart()->legend(), &QGraphicsWidget::geometryChanged, this, &TLegendColumn::Fit);
    }

    QChartView *FView;
};

// The chart's plot as laid out, where a view shows it: a hidden chart may keep a plot laid out for a
// size it no longer has.
bool PlotLaidOut(const QChart *Chart)
{
    if (Chart->plotArea().width() < 1 || !Chart->scene())
        return false;
    const QList<QGraphicsView *> views = Chart->scene()->views();
    return std::any_of(views.begin(), views.end(), [](const QGraphicsView *View) { return View->isVisible(); });
}

// Runs its function, in an event of its own, whenever a view it watches is shown.
class TShowFollower : public QObject {
public:
    TShowFollower(QObject *Owner, std::function<void()> Shown) : QObject(Owner), FShown(std::move(Shown)) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, [this] { FShown(); }, Qt::QueuedConnection);
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> FShown;
};

// Keeps a series showing its points reduced to its chart's plot; a child of the series.
class TPointReducer : public QObject {
public:
    TPointReducer(QXYSeries *Series, const QList<QPointF> &Points, QChart *Chart, QValueAxis *Axis,
                  TReduction Reduction)
        : QObject(Series), FSeries(Series), FPoints(Points), FChart(Chart), FAxis(Axis), FReduction(Reduction)
    {
        setObjectName(ReducerName);
        connect(Chart, &QChart::plotAreaChanged, this, &TPointReducer::Reduce);
        connect(Axis, &QValueAxis::rangeChanged, this, &TPointReducer::Reduce);
        OnChartShown(Chart, this, [this] { Reduce(); });
        Reduce();
    }

private:
    void Reduce()
    {
        if (!FChart || !FAxis)
            return;
        const QRectF plot = FChart->plotArea();
        double from = FAxis->min();
        double to = FAxis->max();
        const int columns = PlotColumns(FChart);
        if (PlotLaidOut(FChart) && to > from) {
            // On the view's pixel columns: the range from the first one's left to the last one's right.
            const double perPixel = (to - from) / plot.width();
            from -= (plot.left() - std::floor(plot.left())) * perPixel;
            to = from + columns * perPixel;
        }
        // Shown as reduced already: a series replaced lays its chart out and paints it anew.
        if (FReduced && from == FFrom && to == FTo && columns == FColumns)
            return;
        FReduced = true;
        FFrom = from;
        FTo = to;
        FColumns = columns;
        FSeries->replace(ReducedPoints(FPoints, from, to, columns, FReduction));
    }

    QXYSeries *FSeries;
    QList<QPointF> FPoints;
    QPointer<QChart> FChart;
    QPointer<QValueAxis> FAxis;
    TReduction FReduction;
    // What the points shown were reduced for.
    bool FReduced = false;
    double FFrom = 0;
    double FTo = 0;
    int FColumns = 0;
};

// The points of one pixel column: the first, the lowest, the highest and the last, and the sum of their
// values.
struct TColumnPoints {
    int Column;
    qsizetype First, Lowest, Highest, Last;
    double Sum;

    double Mean() const { return Sum / double(Last - First + 1); }
};

// The pixel columns, PerColumn to a unit of x from From on, that hold any of Points[First, End), in order.
std::vector<TColumnPoints> PointColumns(const QList<QPointF> &Points, qsizetype First, qsizetype End,
                                        double From, double PerColumn)
{
    const auto column = [&](qsizetype I) { return int((Points[I].x() - From) * PerColumn); };
    std::vector<TColumnPoints> columns;
    for (qsizetype i = First; i < End; ++i) {
        if (columns.empty() || columns.back().Column != column(i))
            columns.push_back({column(i), i, i, i, i, 0});
        TColumnPoints &current = columns.back();
        current.Sum += Points[i].y();
        if (Points[i].y() < Points[current.Lowest].y())
            current.Lowest = i;
        if (Points[i].y() > Points[current.Highest].y())
            current.Highest = i;
        current.Last = i;
    }
    return columns;
}

// Each column level across the column at its highest point (Top) or lowest; neighbouring columns meet
// in upright edges. An area's border stands half a pixel out of its edge: where a
// column stands out beyond its neighbour, its edge on that side lies half a pixel in, so that the area
// covers the pixels it did.
void AppendLevels(QList<QPointF> &Kept, const QList<QPointF> &Points,
                  const std::vector<TColumnPoints> &Columns, double From, double PerColumn, bool Top)
{
    const auto level = [&](size_t C) { return Points[Top ? Columns[C].Highest : Columns[C].Lowest].y(); };
    const auto standsOut = [&](size_t C, size_t Beside) {
        return Top ? level(C) > level(Beside) : level(C) < level(Beside);
    };
    const double half = 0.5 / PerColumn;
    for (size_t c = 0; c < Columns.size(); ++c) {
        double left = From + Columns[c].Column / PerColumn;
        double right = From + (Columns[c].Column + 1) / PerColumn;
        if (c > 0 && standsOut(c, c - 1)) {
            left += half;
            Kept.append(QPointF(left, level(c - 1)));
        }
        Kept.append(QPointF(left, level(c)));
        const bool fallsAfter = c + 1 < Columns.size() && standsOut(c, c + 1);
        if (fallsAfter)
            right -= half;
        Kept.append(QPointF(right, level(c)));
        if (fallsAfter)
            Kept.append(QPointF(right, level(c + 1)));
    }
}

// Stacked shares of Points[First, End) (entries one unit apart): dense, each column's mean level across
// the column; sparse, each entry's level over its unit, the entries just beside the range included (their
// units reach into it).
QList<QPointF> MeanLevels(const QList<QPointF> &Points, qsizetype First, qsizetype End, double From, double To,
                          int Columns)
{
    QList<QPointF> kept;
    if (To > From && Columns <= To - From) {
        const double perColumn = Columns / (To - From);
        for (const TColumnPoints &column : PointColumns(Points, First, End, From, perColumn)) {
            kept.append(QPointF(From + column.Column / perColumn, column.Mean()));
            kept.append(QPointF(From + (column.Column + 1) / perColumn, column.Mean()));
        }
        return kept;
    }
    for (qsizetype i = std::max<qsizetype>(First - 1, 0); i < std::min(End + 1, Points.size()); ++i) {
        kept.append(QPointF(Points[i].x() - 0.5, Points[i].y()));
        kept.append(QPointF(Points[i].x() + 0.5, Points[i].y()));
    }
    return kept;
}

} // namespace

QChartView *NewChartView(QWidget *Parent, const QString &Title)
{
    auto *chart = new QChart;
    chart->setTitle(Title);
    chart->setTitleBrush(toQColor(ChartTitleColor));
    ShowProgramNumbers(chart);
    auto *view = new QChartView(chart, Parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void KeepLegendNamesWhole(QChartView *View)
{
    QChart *chart = View->chart();
    QLegend *legend = chart->legend();
    if (legend->alignment() & (Qt::AlignLeft | Qt::AlignRight)) {
        TLegendColumn::Of(View)->Fit();
        return;
    }
    const QFontMetricsF metrics(legend->font());
    double names = 0;
    for (const QLegendMarker *marker : legend->markers())
        names += metrics.horizontalAdvance(marker->label()) + metrics.height() + LegendItemGaps;
    qreal left = 0, top = 0, right = 0, bottom = 0;
    chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const double around =
        chart->margins().left() + chart->margins().right() + left + right + 2 * View->frameWidth();
    View->setMinimumWidth(int(std::ceil(names + around)));
}

void ShowProgramNumbers(QChart *Chart)
{
    Chart->setLocale(QLocale());
    Chart->setLocalizeNumbers(true);
}

void ClearChart(QChart *Chart)
{
    Chart->removeAllSeries();
    for (QAbstractAxis *axis : Chart->axes()) {
        Chart->removeAxis(axis);
        delete axis;
    }
}

QString ValueLabelFormat(double Step)
{
    Step = std::abs(Step);
    int decimals = 0;
    for (double scaled = Step;
         decimals < MostDecimals && std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled);
         scaled *= 10)
        ++decimals;
    return QStringLiteral("%.%1f").arg(decimals);
}

void ScaleValueAxis(QValueAxis *Axis, double Max, double Min)
{
    TValueScale::Of(Axis)->Set(Max, Min, false);
}

void ScaleCountAxis(QValueAxis *Axis, double Max)
{
    TValueScale::Of(Axis)->Set(Max, 0, true);
}

void KeepValueLabelsApart(QChart *Chart, QValueAxis *Axis)
{
    TValueScale::Of(Axis)->Follow(Chart);
}

void AddCategoryAxes(QChart *Chart, const QStringList &Labels, int LabelAngle, double Max, double Min)
{
    AddAxes(Chart, Labels, LabelAngle, std::max(1, int(Labels.size())), Max, Min);
}

void AddSampledAxes(QChart *Chart, const QStringList &Labels, int LabelAngle, double Max, double Min)
{
    AddAxes(Chart, Labels, LabelAngle, SampledLabels, Max, Min);
}

QAbstractBarSeries *NewBarSeries(const QList<double> &Values, TColor Color, const QString &Name)
{
    auto *bars = new QBarSet(Name);
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, toQColor(Color).lighter(140));
    gradient.setColorAt(1, toQColor(Color));
    bars->setBrush(gradient);
    bars->setPen(QPen(toQColor(Color).darker(130)));
    bars->append(Values);
    auto *series = new QStackedBarSeries;
    series->append(bars);
    series->setBarWidth(0.8);
    return series;
}

int PlotColumns(const QChart *Chart)
{
    const QRectF plot = Chart->plotArea();
    return PlotLaidOut(Chart) ? int(std::ceil(plot.right()) - std::floor(plot.left())) : UnlaidColumns;
}

void OnChartShown(QChart *Chart, QObject *Owner, std::function<void()> Shown)
{
    if (!Chart->scene())
        return;
    auto *follower = new TShowFollower(Owner, std::move(Shown));
    for (QGraphicsView *view : Chart->scene()->views())
        view->installEventFilter(follower);
}

QList<QPointF> ReducedPoints(const QList<QPointF> &Points, double From, double To, int Columns,
                             TReduction Reduction)
{
    const qsizetype count = Points.size();
    qsizetype first = 0;
    while (first < count && Points[first].x() < From)
        ++first;
    qsizetype end = first;
    while (end < count && Points[end].x() <= To)
        ++end;
    if (Reduction == TReduction::Mean)
        return MeanLevels(Points, first, end, From, To, std::max(Columns, 1));
    QList<QPointF> kept;
    qsizetype last = -1; // the last of Points kept
    const auto keep = [&](qsizetype I) {
        if (I > last)
            kept.append(Points[I]);
        last = std::max(last, I);
    };
    if (first > 0)
        keep(first - 1);
    Columns = std::max(Columns, 1);
    if (To <= From || (Reduction != TReduction::Line && end - first <= 2 * qsizetype(Columns))) {
        for (qsizetype i = first; i < end; ++i)
            keep(i);
    } else {
        const double perColumn = Columns / (To - From);
        const std::vector<TColumnPoints> columns = PointColumns(Points, first, end, From, perColumn);
        if (Reduction == TReduction::Line) {
            for (const TColumnPoints &column : columns)
                for (const qsizetype i : {column.First, std::min(column.Lowest, column.Highest),
                                          std::max(column.Lowest, column.Highest), column.Last})
                    keep(i);
        } else {
            AppendLevels(kept, Points, columns, From, perColumn, Reduction == TReduction::Top);
            last = end - 1;
        }
    }
    if (end < count)
        keep(end);
    return kept;
}

void ShowReducedPoints(QXYSeries *Series, const QList<QPointF> &Points, QChart *Chart, QValueAxis *Axis,
                       TReduction Reduction)
{
    delete Series->findChild<QObject *>(ReducerName, Qt::FindDirectChildrenOnly);
    new TPointReducer(Series, Points, Chart, Axis, Reduction);
}
