// Bar charts: stacked bars while a bar is a pixel wide, an area per set past that, as the plot's width
// changes.
#include "syswindows/BarCharts.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::array<TColor, 3> Colors = {0x9B9BFF, 0xBBFFFF, 0xFFCD9B};
const std::array<QString, 3> Names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

// Three sets of Count random bars.
std::vector<TBarSet> RandomZones(int Count)
{
    std::mt19937 random(Count);
    std::vector<TBarSet> sets;
    for (size_t zone = 0; zone < 3; ++zone) {
        sets.push_back({Names[zone], {}, Colors[zone]});
        for (int i = 0; i < Count; ++i)
            sets.back().Values.append(double(random() % 4));
    }
    return sets;
}

// The chart of Sets in a view Width pixels wide, laid out.
std::unique_ptr<QChartView> ZoneChart(const std::vector<TBarSet> &Sets, int Width)
{
    auto view = std::make_unique<QChartView>();
    view->resize(Width, 300);
    view->show();
    QCoreApplication::processEvents();
    QStringList labels;
    for (int i = 0; i < Sets[0].Values.size(); ++i)
        labels << QString::number(i);
    ChartBars(view->chart(), Sets, labels, 0, true);
    QCoreApplication::processEvents();
    return view;
}

} // namespace

TEST(BarChartsTest, BarsWhileAPixelWideAndAreasPastThatAsThePlotsWidthChanges)
{
    const std::vector<TBarSet> few = RandomZones(40);
    auto bars = ZoneChart(few, 600);
    auto *stack = qobject_cast<QStackedBarSeries *>(bars->chart()->series().front());
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->barSets()[2]->count(), 40);
    EXPECT_EQ(stack->barSets()[2]->at(39), few[2].Values[39]);

    // 700 draws in 600 pixels: three areas, each zone from the top of the zone below.
    const std::vector<TBarSet> many = RandomZones(700);
    auto areas = ZoneChart(many, 600);
    const QList<QAbstractSeries *> series = areas->chart()->series();
    ASSERT_EQ(series.size(), 3);
    for (qsizetype zone = 0; zone < 3; ++zone) {
        auto *area = qobject_cast<QAreaSeries *>(series[zone]);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->name(), Names[size_t(zone)]);
        EXPECT_EQ(area->lowerSeries() == nullptr, zone == 0) << "the lowest zone stands on the axis";
        // The legend's swatch in the colour the area is painted in.
        const QList<QLegendMarker *> markers = areas->chart()->legend()->markers(area);
        ASSERT_EQ(markers.size(), 1);
        EXPECT_EQ(markers[0]->brush().color().name(), area->brush().color().name());
    }
    // Widened past a pixel a draw: bars again; narrowed, areas again, in a colour chosen meanwhile.
    ColorBars(areas->chart(), 1, 0x123456);
    areas->resize(2000, 300);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    stack = qobject_cast<QStackedBarSeries *>(areas->chart()->series().front());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->barSets()[0]->at(699), many[0].Values[699]);
    EXPECT_EQ(stack->barSets()[1]->color(), toQColor(0x123456));
    areas->resize(600, 300);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(areas->chart()->series().size(), 3);
    auto *middle = qobject_cast<QAreaSeries *>(areas->chart()->series()[1]);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->color(), toQColor(0x123456));

    // One set past a pixel a bar: one area on the axis, up to the tallest bar.
    auto single = ZoneChart({many[0]}, 600);
    ASSERT_EQ(single->chart()->series().size(), 1);
    auto *area = qobject_cast<QAreaSeries *>(single->chart()->series().front());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->lowerSeries(), nullptr);
    double tallest = 0;
    for (const QPointF &point : area->upperSeries()->points())
        tallest = std::max(tallest, point.y());
    EXPECT_EQ(tallest, *std::max_element(many[0].Values.begin(), many[0].Values.end()));
}
