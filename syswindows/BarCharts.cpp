#include "syswindows/BarCharts.h"

#include "syswindows/ColumnArea.h"
#include "syswindows/ResultCharts.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QPointer>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// The name of the object that keeps a chart's bars.
const QString BarsName = QStringLiteral("barSeries");

QColor BorderColor(TColor Color)
{
    return toQColor(Color).darker(130);
}

// The line along the top of a bar of each height: level over each bar's width, from x - 0.5 to x + 0.5.
QList<QPointF> BarTops(const QList<double> &Heights)
{
    QList<QPointF> points;
    points.reserve(Heights.size() * 2);
    for (qsizetype x = 0; x < Heights.size(); ++x) {
        points.append(QPointF(double(x) - 0.5, Heights[x]));
        points.append(QPointF(double(x) + 0.5, Heights[x]));
    }
    return points;
}

// One point per category, at x = 0, 1, ...
QList<QPointF> Entries(const QList<double> &Heights)
{
    QList<QPointF> points;
    points.reserve(Heights.size());
    for (qsizetype x = 0; x < Heights.size(); ++x)
        points.append(QPointF(double(x), Heights[x]));
    return points;
}

// A chart's bars, or the areas standing for them, switched whenever the plot's width crosses a pixel a
// bar; a child of the chart. The chart's axes stay.
class TBars : public QObject {
public:
    TBars(QChart *Chart, const std::vector<TBarSet> &Sets) : QObject(Chart), FChart(Chart), FSets(Sets)
    {
        setObjectName(BarsName);
        // Each set's top: the sets below it and itself, stacked.
        for (size_t set = 0; set < Sets.size(); ++set) {
            FTops.push_back(Sets[set].Values);
            if (set > 0)
                for (qsizetype x = 0; x < FTops[set].size(); ++x)
                    FTops[set][x] += FTops[set - 1][x];
        }
        FSeries.resize(Sets.size());
        // Switched once the chart has laid out the plot it changed (never while it lays out), or once it is
        // shown.
        connect(Chart, &QChart::plotAreaChanged, this, [this] {
            if (Switching())
                QMetaObject::invokeMethod(this, &TBars::Build, Qt::QueuedConnection);
        });
        OnChartShown(Chart, this, [this] {
            if (Switching())
                Build();
        });
    }

    static TBars *Of(QChart *Chart)
    {
        return static_cast<TBars *>(Chart->findChild<QObject *>(BarsName, Qt::FindDirectChildrenOnly));
    }

    double Highest() const
    {
        if (FTops.empty() || FTops.back().isEmpty())
            return 0;
        return *std::max_element(FTops.back().begin(), FTops.back().end());
    }

    // The series anew, of the kind the plot's width asks for, on the chart's axes.
    void Build()
    {
        // Emptied by the window meanwhile (its axes gone): nothing more to chart.
        if (FSets.empty() || FChart->axes(Qt::Horizontal).isEmpty() || FChart->axes(Qt::Vertical).isEmpty())
            return;
        for (QPointer<QAbstractSeries> &series : FSeries)
            if (series) {
                FChart->removeSeries(series);
                delete series.data();
            }
        FBars = WantBars();
        if (FBars)
            AddBars();
        else
            AddAreas();
    }

    void SetColor(int Set, TColor Color)
    {
        FSets[size_t(Set)].Color = Color;
        if (FSeries.empty() || !FSeries.front())
            return;
        if (auto *bars = qobject_cast<QStackedBarSeries *>(FSeries.front())) {
            bars->barSets()[Set]->setColor(toQColor(Color));
            bars->barSets()[Set]->setBorderColor(BorderColor(Color));
        } else {
            ColorArea(static_cast<QAreaSeries *>(FSeries[size_t(Set)].data()), Color);
        }
    }

private:
    bool Stacked() const { return FSets.size() > 1; }
    // The series shown are of the other kind than the plot's width asks for.
    bool Switching() const { return !FSeries.empty() && FSeries.front() && WantBars() != FBars; }
    bool WantBars() const { return FSets.front().Values.size() <= PlotColumns(FChart); }

    void AddBars()
    {
        QAbstractBarSeries *series = nullptr;
        if (Stacked()) {
            series = new QStackedBarSeries;
            for (const TBarSet &set : FSets) {
                auto *bars = new QBarSet(set.Name);
                bars->setColor(toQColor(set.Color));
                bars->setBorderColor(BorderColor(set.Color));
                bars->append(set.Values);
                series->append(bars);
            }
            series->setBarWidth(1);
        } else {
            series = NewBarSeries(FSets.front().Values, FSets.front().Color, FSets.front().Name);
        }
        FChart->addSeries(series);
        Attach(series);
        FSeries.front() = series;
    }

    // Each set an area from the top of the set below (the axis at the lowest) to its own top.
    void AddAreas()
    {
        auto *bottom = static_cast<QValueAxis *>(FChart->axes(Qt::Horizontal).front());
        // One set: each column at its tallest bar. Stacked: each column at the means of its bars.
        const TReduction reduction = Stacked() ? TReduction::Mean : TReduction::Top;
        const auto points = [&](const QList<double> &Heights) {
            return Stacked() ? Entries(Heights) : BarTops(Heights);
        };
        for (size_t set = 0; set < FSets.size(); ++set) {
            auto *area = new QAreaSeries;
            area->setUpperSeries(new QLineSeries(area));
            if (set > 0)
                area->setLowerSeries(new QLineSeries(area));
            area->setName(FSets[set].Name);
            // Set before the area joins its chart, whose theme would otherwise give it another border.
            ColorArea(area, FSets[set].Color);
            FChart->addSeries(area);
            Attach(area);
            PaintByColumns(area, Stacked() ? TColumnRead::Middles : TColumnRead::Extremes);
            ShowReducedPoints(area->upperSeries(), points(FTops[set]), FChart, bottom, reduction);
            if (set > 0)
                ShowReducedPoints(area->lowerSeries(), points(FTops[set - 1]), FChart, bottom, reduction);
            FSeries[set] = area;
        }
    }

    // Stacked areas meet without a border; a lone area's border, in its colour, covers what its bars'
    // edges would.
    void ColorArea(QAreaSeries *Area, TColor Color) const
    {
        Area->setColor(toQColor(Color));
        if (Stacked())
            Area->setPen(Qt::NoPen);
        else
            Area->setBorderColor(toQColor(Color));
    }

    void Attach(QAbstractSeries *Series)
    {
        Series->attachAxis(FChart->axes(Qt::Horizontal).front());
        Series->attachAxis(FChart->axes(Qt::Vertical).front());
    }

    QChart *FChart;
    std::vector<TBarSet> FSets;
    std::vector<QList<double>> FTops;
    // The bar series, or an area per set.
    std::vector<QPointer<QAbstractSeries>> FSeries;
    bool FBars = false;
};

} // namespace

void ChartBars(QChart *Chart, const std::vector<TBarSet> &Sets, const QStringList &Labels, int LabelAngle,
               bool Sampled)
{
    delete TBars::Of(Chart);
    auto *bars = new TBars(Chart, Sets);
    if (Sampled)
        AddSampledAxes(Chart, Labels, LabelAngle, bars->Highest());
    else
        AddCategoryAxes(Chart, Labels, LabelAngle, bars->Highest());
    bars->Build();
}

void ColorBars(QChart *Chart, int Set, TColor Color)
{
    if (TBars *bars = TBars::Of(Chart))
        bars->SetColor(Set, Color);
}
