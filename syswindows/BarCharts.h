#pragma once
// Bar charts over categories (x = 0, 1, ...) that stay true however many bars their plot holds: while
// each bar is a pixel wide or more, bars; past that, an area per set of bars painted a pixel column at a
// time, each column standing for the bars in it: one set by their tallest (the column covers what its
// bars would), sets stacked by their means (each set keeps its share of the column). The kind follows the
// plot's width.

#include "controls/Graphics.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QChart;

// One set of bars: a value per category.
struct TBarSet {
    QString Name;
    QList<double> Values;
    TColor Color;
};

// Chart (emptied) shows Sets, stacked on each other, over a bottom axis labelled Labels turned by
// LabelAngle degrees, a couple of dozen of them when Sampled (AddSampledAxes), else all that fit
// (AddCategoryAxes), and a value axis from 0; a single set's bars are shaded lighter to the left.
void ChartBars(QChart *Chart, const std::vector<TBarSet> &Sets, const QStringList &Labels, int LabelAngle,
               bool Sampled);

// Set number Set of Chart's bars in Color, also once the chart changes its kind.
void ColorBars(QChart *Chart, int Set, TColor Color);
