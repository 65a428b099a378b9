// The frequency ranges window's form: the range line, the parameters page, the details with the
// selected draw's views, the stacked chart, the grouping and the summary.
#include "statwindows/FStatRangeFreqs.h"

#include "controls/FloatSpin.h"
#include "controls/RichView.h"
#include "controls/StringAlignGrid.h"
#include "shell/DeferredDraw.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/ProgressPanel.h"
#include "shell/ResultGrid.h"
#include "statwindows/ClassTablePage.h"
#include "syswindows/ResultCharts.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds an integer spin edit ranging from 0 to 1000 that starts at Value and moves by 10 on a
// large step. The percent bounds use precision 1 and the count bounds use precision 0.
TFloatSpin *BoundSpin(QWidget *Parent, int Value, int Precision)
{
    TFloatSpin *spin = NewIntSpin(Parent, 0, 1000, Value);
    spin->SetPrecision(uint8_t(Precision));
    spin->LargeInc = 10;
    return spin;
}

} // namespace

void TfrmStatRangeFreqs::CreateControls()
{
    // The last three tabs are pages that Classes already owns, so Classes must be created before
    // this runs. The tab order is parameters, details, grouping, then summary.
    resize(ScaledSize(640, 460));
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(CreateParamsPage(), QStringLiteral("Parametry"));
    PageControl1->addTab(Classes->DetailsPage, QStringLiteral("Szczegóły"));
    PageControl1->addTab(Classes->GroupsPage, QStringLiteral("Szczegóły - grupowanie"));
    PageControl1->addTab(Classes->SummaryPage, QStringLiteral("Podsumowanie"));

    // The details table: the selected draw's numbers above it, their window's counts beside it.
    QWidget *table = Classes->DetailsPage->widget(0);
    // This relies on the details page's first widget having a vertical layout whose first item is
    // a horizontal line. qobject_cast yields null if that shape differs.
    auto *tableLayout = qobject_cast<QVBoxLayout *>(table->layout());
    // The page's combination edit is hidden, and sgSelDraw takes its place in the line at index 1,
    // right after the label, with stretch 1. The label's buddy moves to the grid so its shortcut
    // still focuses the shown control.
    Classes->eSelComb->hide();
    sgSelDraw = NewGrid(table, 1, 2, 0, 1);
    FitGridHeight(sgSelDraw);
    Classes->lblSelComb->setBuddy(sgSelDraw);
    qobject_cast<QHBoxLayout *>(tableLayout->itemAt(0)->layout())->insertWidget(1, sgSelDraw, 1);
    // sgFreqs is capped at a scaled width of 110 so it stays a narrow column beside the details
    // table.
    sgFreqs = NewGrid(table, 2, 2, 0, 1);
    sgFreqs->setMaximumWidth(ScaledWidth(110));
    // sgDetails is taken out of the vertical layout and put into a new horizontal row next to
    // sgFreqs. Its stretch of 1 gives it all the spare width.
    tableLayout->removeWidget(Classes->sgDetails);
    auto *grids = new QHBoxLayout;
    grids->addWidget(Classes->sgDetails, 1);
    grids->addWidget(sgFreqs);
    tableLayout->addLayout(grids, 1);
    // sgSelDraw gets sort entry 0 and no sort callback. sgFreqs gets seFreqsEntry and sorts
    // through SortFreqs. Both lambdas capture this, so the grids must not outlive the form.
    FSelDraw = BindResultGrid(
        sgSelDraw, 0, [this](int Col, int Row, TCellFormat &Format) { SelDrawCell(Col, Row, Format); });
    FFreqs = BindResultGrid(
        sgFreqs, seFreqsEntry, [this](int Col, int Row, TCellFormat &Format) { FreqsCell(Col, Row, Format); },
        [this](int SortKey, int Direction) { return SortFreqs(SortKey, Direction); });

    // The stacked chart stands for the page's chart of one class.
    QWidget *lineChart = Classes->DetailsPage->widget(1);
    // removeTab only drops the tab and does not delete the widget. The old chart therefore stays a
    // child of the page and is hidden instead. The stacked chart page is appended as the last tab.
    Classes->DetailsPage->removeTab(1);
    lineChart->hide();
    Classes->DetailsPage->addTab(CreateChartPage(), QStringLiteral("Wykres"));

    // The date description sits on top, the tabs take all the spare height, and Panel1 sits at the
    // bottom.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtDateDesc);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Panel1);
}

QWidget *TfrmStatRangeFreqs::CreateParamsPage()
{
    auto *page = new QWidget;
    // The range starts at 1 to 1, so the spin accepts only 1 until its maximum is raised.
    seDrawCount = NewIntSpin(page, 1, 1, 1);
    auto *drawCount = BuddyLabel(QStringLiteral("Liczba losowań wstecz:"), seDrawCount, page);

    gbRangeType = new QGroupBox(QStringLiteral("Zakresy"), page);
    rbRangeType1 = new QRadioButton(QStringLiteral("Procentowo"), gbRangeType);
    rbRangeType2 = new QRadioButton(QStringLiteral("Ilościowo"), gbRangeType);
    // The percent bounds start at 10 and the count bounds start at 1.
    seFrom1 = BoundSpin(gbRangeType, 10, 1);
    seTo1 = BoundSpin(gbRangeType, 10, 1);
    seFrom2 = BoundSpin(gbRangeType, 1, 0);
    seTo2 = BoundSpin(gbRangeType, 1, 0);
    lblFrom1 = BuddyLabel(QStringLiteral("Od:"), seFrom1, gbRangeType);
    lblTo1 = BuddyLabel(QStringLiteral("Do:"), seTo1, gbRangeType);
    lblFrom2 = BuddyLabel(QStringLiteral("Od:"), seFrom2, gbRangeType);
    lblTo2 = BuddyLabel(QStringLiteral("Do:"), seTo2, gbRangeType);
    auto *ranges = new QGridLayout(gbRangeType);
    int row = 0;
    // Row 0 holds the percent range and row 1 the count range. Each row is the radio button, the
    // "Od:" label and spin, then the "Do:" label and spin. The stretch on column 5 keeps the rows
    // packed to the left.
    for (auto [button, from, fromSpin, to, toSpin] :
         {std::tuple{rbRangeType1, lblFrom1, seFrom1, lblTo1, seTo1},
          std::tuple{rbRangeType2, lblFrom2, seFrom2, lblTo2, seTo2}}) {
        ranges->addWidget(button, row, 0);
        ranges->addWidget(from, row, 1);
        ranges->addWidget(fromSpin, row, 2);
        ranges->addWidget(to, row, 3);
        ranges->addWidget(toSpin, row, 4);
        ++row;
    }
    ranges->setColumnStretch(5, 1);

    auto *gbColors = new QGroupBox(QStringLiteral("Kolory zakresów"), page);
    auto *colors = new QGridLayout(gbColors);
    // Each zone gets a read-only field, so a colour can only be set through its "Wybierz..."
    // button. The "Zakres n:" label is the field's buddy, with zone 0 shown as "Zakres 1:".
    for (int zone = 0; zone < 3; ++zone) {
        QLineEdit *field = new QLineEdit(gbColors);
        field->setReadOnly(true);
        eColors[size_t(zone)] = field;
        btnColors[size_t(zone)] = new QPushButton(QStringLiteral("W&ybierz..."), gbColors);
        colors->addWidget(BuddyLabel(QStringLiteral("Zakres %1:").arg(zone + 1), field, gbColors), zone, 0);
        colors->addWidget(field, zone, 1);
        colors->addWidget(btnColors[size_t(zone)], zone, 2);
    }
    // Placed in row 3, column 2, so the button sits under the three choose buttons.
    btnDefColors = new QPushButton(QStringLiteral("Kolory domyślne"), gbColors);
    colors->addWidget(btnDefColors, 3, 2);
    colors->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(page);
    auto *drawLine = new QHBoxLayout;
    drawLine->addWidget(drawCount);
    drawLine->addWidget(seDrawCount);
    drawLine->addStretch(1);
    layout->addLayout(drawLine);
    layout->addWidget(gbRangeType);
    layout->addWidget(gbColors);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmStatRangeFreqs::CreateChartPage()
{
    auto *page = new QWidget;
    Chart1 = NewChartView(page);
    Chart1->chart()->legend()->setAlignment(Qt::AlignBottom);
    // The chart is not drawn here. The deferred drawer calls DrawDetailsChart on Chart1's behalf.
    FChartDrawer = new TDeferredDraw(Chart1, [this] { DrawDetailsChart(); });
    auto *panel = new QHBoxLayout;
    const std::array<QString, 3> captions = {QStringLiteral("Wartości zakresów"), QStringLiteral("Długości zakresów"),
                                             QStringLiteral("Współczynniki")};
    // The buttons follow the order of the captions, so rbDetCharts[0] is the values chart, [1] the
    // lengths chart and [2] the coefficients chart.
    for (size_t kind = 0; kind < captions.size(); ++kind) {
        rbDetCharts[kind] = new QRadioButton(captions[kind], page);
        panel->addWidget(rbDetCharts[kind]);
    }
    panel->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Chart1, 1);
    layout->addLayout(panel);
    return page;
}
