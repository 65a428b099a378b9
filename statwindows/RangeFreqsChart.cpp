#include "statwindows/RangeFreqsChart.h"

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
#include <utility>

namespace {

constexpr size_t ZoneCount = 3;
// The name of the object that keeps the zones charted.
const QString ZonesName = QStringLiteral("zoneSeries");

QColor BorderColor(TColor Color)
{
    return toQColor(Color).darker(130);
}

// The zones of a chart as bars while each bar is a pixel wide or more, else as areas of the columns'
// means, switched whenever the plot's width crosses that; a child of the chart. The chart's axes stay.
class TZoneSeries : public QObject {
public:
    TZoneSeries(QChart *Chart, const std::array<QList<double>, 3> &Values, const std::array<QString, 3> &Names,
                const std::array<TColor, 3> &Colors)
        : QObject(Chart), FChart(Chart), FValues(Values), FNames(Names), FColors(Colors)
    {
        setObjectName(ZonesName);
        // Each zone's top: the zones below it and itself, stacked.
        FTops = Values;
        for (size_t zone = 1; zone < ZoneCount; ++zone)
            for (qsizetype x = 0; x < FTops[zone].size(); ++x)
                FTops[zone][x] += FTops[zone - 1][x];
        // Switched once the chart has laid out the plot it changed: never while it lays out.
        connect(Chart, &QChart::plotAreaChanged, this, [this] {
            if (FSeries.front() && WantBars() != FBars)
                QMetaObject::invokeMethod(this, &TZoneSeries::Build, Qt::QueuedConnection);
        });
    }

    static TZoneSeries *Of(QChart *Chart)
    {
        return static_cast<TZoneSeries *>(Chart->findChild<QObject *>(ZonesName, Qt::FindDirectChildrenOnly));
    }

    double Highest() const
    {
        const QList<double> &tops = FTops.back();
        return tops.isEmpty() ? 0 : *std::max_element(tops.begin(), tops.end());
    }

    void SetColor(int Zone, TColor Color)
    {
        FColors[size_t(Zone)] = Color;
        if (!FSeries.front())
            return;
        if (auto *bars = qobject_cast<QStackedBarSeries *>(FSeries.front())) {
            bars->barSets()[Zone]->setColor(toQColor(Color));
            bars->barSets()[Zone]->setBorderColor(BorderColor(Color));
        } else {
            static_cast<QAreaSeries *>(FSeries[size_t(Zone)].data())->setColor(toQColor(Color));
        }
    }

    // The zones' series anew, of the kind the plot's width asks for, on the chart's axes.
    void Build()
    {
        // Emptied by the window meanwhile (its axes gone): nothing more to chart.
        if (FChart->axes(Qt::Horizontal).isEmpty() || FChart->axes(Qt::Vertical).isEmpty())
            return;
        for (QPointer<QAbstractSeries> &series : FSeries)
            if (series) {
                FChart->removeSeries(series);
                delete series.data();
            }
        FSeries = {};
        FBars = WantBars();
        if (FBars)
            AddBars();
        else
            AddAreas();
    }

private:
    bool WantBars() const { return FValues.front().size() <= FChart->plotArea().width(); }

    void AddBars()
    {
        auto *series = new QStackedBarSeries;
        for (size_t zone = 0; zone < ZoneCount; ++zone) {
            auto *set = new QBarSet(FNames[zone]);
            set->setColor(toQColor(FColors[zone]));
            set->setBorderColor(BorderColor(FColors[zone]));
            set->append(FValues[zone]);
            series->append(set);
        }
        series->setBarWidth(1);
        FChart->addSeries(series);
        Attach(series);
        FSeries.front() = series;
    }

    // Each zone an area from the top of the zone below (the axis at the lowest) to its own top, both the
    // mean of each pixel column's draws: stacked, each zone keeps its share of every column.
    void AddAreas()
    {
        auto *bottom = static_cast<QValueAxis *>(FChart->axes(Qt::Horizontal).front());
        for (size_t zone = 0; zone < ZoneCount; ++zone) {
            auto *area = new QAreaSeries;
            area->setUpperSeries(new QLineSeries(area));
            if (zone > 0)
                area->setLowerSeries(new QLineSeries(area));
            area->setName(FNames[zone]);
            area->setColor(toQColor(FColors[zone]));
            // Set before the area joins its chart, whose theme would otherwise give it a border: the
            // neighbouring zone begins where it ends.
            area->setPen(Qt::NoPen);
            FChart->addSeries(area);
            Attach(area);
            PaintByColumns(area, TColumnRead::Middles);
            ShowReducedPoints(area->upperSeries(), Entries(FTops[zone]), FChart, bottom, TReduction::Mean);
            if (zone > 0)
                ShowReducedPoints(area->lowerSeries(), Entries(FTops[zone - 1]), FChart, bottom, TReduction::Mean);
            FSeries[zone] = area;
        }
    }

    void Attach(QAbstractSeries *Series)
    {
        Series->attachAxis(FChart->axes(Qt::Horizontal).front());
        Series->attachAxis(FChart->axes(Qt::Vertical).front());
    }

    // One point per draw, at x = 0, 1, ...
    static QList<QPointF> Entries(const QList<double> &Heights)
    {
        QList<QPointF> points;
        points.reserve(Heights.size());
        for (qsizetype x = 0; x < Heights.size(); ++x)
            points.append(QPointF(double(x), Heights[x]));
        return points;
    }

    QChart *FChart;
    std::array<QList<double>, 3> FValues;
    std::array<QList<double>, 3> FTops;
    std::array<QString, 3> FNames;
    std::array<TColor, 3> FColors;
    // The bar series, or the three areas.
    std::array<QPointer<QAbstractSeries>, 3> FSeries;
    bool FBars = false;
};

} // namespace

void ChartZones(QChart *Chart, const std::array<QList<double>, 3> &Values,
                const std::array<QString, 3> &Names, const std::array<TColor, 3> &Colors,
                const QStringList &Labels, int LabelAngle)
{
    delete TZoneSeries::Of(Chart);
    auto *zones = new TZoneSeries(Chart, Values, Names, Colors);
    AddSampledAxes(Chart, Labels, LabelAngle, zones->Highest());
    zones->Build();
}

void ColorZone(QChart *Chart, int Zone, TColor Color)
{
    if (TZoneSeries *zones = TZoneSeries::Of(Chart))
        zones->SetColor(Zone, Color);
}
