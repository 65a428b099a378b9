/*
 * For every draw among the latest ones, it shows how that draw's numbers fall into three frequency
 * zones, measured over a set number of earlier draws, with bounds given either as percents or as
 * counts. The details have nine columns: the count, length and coefficient of each zone, the
 * coefficients kept in hundredths. Picking a cell calculates the numbers' frequencies for that
 * draw and fills a frequency list and a row of the draw's numbers, each painted in its zone's
 * colour. The zone colours, chart kind, bounds and draw count are saved in the params record.
 * Chart drawing goes through FChartDrawer, so repeated requests redraw once.
 */
#include "statwindows/FStatRangeFreqs.h"

#include "controls/FloatSpin.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/UGlobalSort.h"
#include "engine/UGameMan.h"
#include "platform/ByteStream.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/ModalHooks.h"
#include "shell/DeferredDraw.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FMainCommands.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "shell/ResultGrid.h"
#include "stats/UStatRangeFreqs.h"
#include "statwindows/ClassTablePage.h"
#include "statwindows/ClassTableSource.h"
#include "syswindows/BarCharts.h"
#include "syswindows/ResultCharts.h"

#include <QChart>
#include <QChartView>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// SortMan entries: the details, the selected draw's counts, the grouping.
enum TEntry { seDetails = 1, seFreqs = TfrmStatRangeFreqs::seFreqsEntry, seGroups };
// The statistic leaves its details latest draw first.
constexpr int NewestFirst = 1;
// Three zones times three measures; columns 0..2 are counts, 3..5 lengths and 6..8 coefficients.
constexpr int ZoneColumns = 9;
constexpr int CoefficientColumn = 6;
constexpr int DetailsTable = 1;

const std::array<QString, ZoneColumns> ZoneHeaders = {
    QStringLiteral("Z1"),     QStringLiteral("Z2"),     QStringLiteral("Z3"),
    QStringLiteral("Dł. 1"),  QStringLiteral("Dł. 2"),  QStringLiteral("Dł. 3"),
    QStringLiteral("Wsp. 1"), QStringLiteral("Wsp. 2"), QStringLiteral("Wsp. 3")};
const std::array<QString, ZoneColumns> ZoneNames = {
    QStringLiteral("Zakres 1"),          QStringLiteral("Zakres 2"),          QStringLiteral("Zakres 3"),
    QStringLiteral("Długość zakresu 1"), QStringLiteral("Długość zakresu 2"), QStringLiteral("Długość zakresu 3"),
    QStringLiteral("Wsp. 1"),            QStringLiteral("Wsp. 2"),            QStringLiteral("Wsp. 3")};
// The bar titles of each chart kind.
const std::array<std::array<QString, 3>, 3> ChartTitles = {{
    {QStringLiteral("Zakres 1  "), QStringLiteral("Zakres 2  "), QStringLiteral("Zakres 3  ")},
    {QStringLiteral("Długość zakresu 1  "), QStringLiteral("Długość zakresu 2  "), QStringLiteral("Długość zakresu 3  ")},
    {QStringLiteral("Współczynnik 1  "), QStringLiteral("Współczynnik 2  "), QStringLiteral("Współczynnik 3  ")},
}};

class TZones : public TClassTableSource {
public:
    explicit TZones(TStatRangeFreqs &AStat)
        : TClassTableSource(AStat, DetailsTable, AStat.Details, AStat.Groups, AStat.SummaryRows)
    {
    }
    int ClassCount() const override { return ZoneColumns; }
    QString ClassLabel(int Class) const override { return ZoneHeaders[size_t(Class)]; }
    QString SummaryLabel(int Class) const override { return QLatin1Char(' ') + ZoneHeaders[size_t(Class)]; }
    QString ChartLabel(int Class) const override { return ZoneNames[size_t(Class)]; }
    // The coefficients.
    bool InHundredths(int Class) const override { return Class >= CoefficientColumn; }
    // No running means are given, and the layout turns off the expected series.
    std::vector<double> RunningMeans(int) const override { return {}; }
};

TClassTableLayout ZonesLayout()
{
    TClassTableLayout layout;
    layout.DetailsEntry = seDetails;
    layout.GroupsEntry = seGroups;
    layout.DrawWidth = 65;
    layout.ValueWidth = 45;
    layout.GroupValueWidth = 55;
    layout.SummaryFields = {TSummaryField::Min, TSummaryField::Max, TSummaryField::Mean, TSummaryField::StdDev};
    layout.ExpectedSeries = false;
    layout.KeepChartChoices = true;
    return layout;
}

// The colour as an upper-case #RRGGBB string, shown in the zone's colour field.
QString ColorText(TColor Color)
{
    return toQColor(Color).name(QColor::HexRgb).toUpper();
}

} // namespace

TfrmStatRangeFreqs::TfrmStatRangeFreqs(QWidget *Owner)
    : TGenStatForm(RangeFreqsStatIndex, QStringLiteral("> Zakresy częstotliwości"), 3, Owner)
{
    Classes = NewClassPage(ZonesLayout());
    CreateControls();
    platform::setHelpContext(this, 613);
    // A selection in the details grid fills the selected draw's panels.
    Classes->OnSelectDraw = [this](int Col, int Row) { ShowSelectedDraw(Col, Row); };
    for (QRadioButton *button : {rbRangeType1, rbRangeType2})
        connectGuarded(button, &QRadioButton::toggled, this, [this] { rbRangeTypeClick(); });
    for (int zone = 0; zone < 3; ++zone)
        connectGuarded(btnColors[size_t(zone)], &QPushButton::clicked, this, [this, zone] { ChooseColor(zone); });
    connectGuarded(btnDefColors, &QPushButton::clicked, this, &TfrmStatRangeFreqs::btnDefColorsClick);
    for (QRadioButton *button : rbDetCharts)
        connectGuarded(button, &QRadioButton::toggled, this, [this](bool Checked) {
            // Only the newly checked button asks for a redraw, so a switch draws once; with no
            // results there is nothing to chart.
            if (Checked && HasResults())
                FChartDrawer->Request();
        });
}

TfrmStatRangeFreqs::~TfrmStatRangeFreqs()
{
    FreeStat();
}

void TfrmStatRangeFreqs::SetupControls()
{
    SortMan.SetSort(seDetails, 1, 1);
    SortMan.SetSort(seFreqs, 2, 1);
    SortMan.SetSort(seGroups, 1, -1);
    // Sets the enabled state of the bound fields for the current radio choice.
    rbRangeTypeClick();
    ClearResults();
}

std::unique_ptr<TStat> TfrmStatRangeFreqs::CreateStat()
{
    // Unlike other windows, no system is passed, so this statistic always works on draws.
    auto stat = std::make_unique<TStatRangeFreqs>(&Game->Info, StatProgressHandler());
    stat->OnFinished = StatFinishedHandler();
    StatRangeFreqs = stat.get();
    FSource = std::make_unique<TZones>(*stat);
    Classes->SetSource(FSource.get());
    ClearResults();
    return stat;
}

void TfrmStatRangeFreqs::ReadParams()
{
    const TStoredRecord stored = ReadParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), ParamsSize);
    // The limit must follow the current range before the default is applied: with a range of 20
    // draws the default of 30 becomes 20.
    UpdateDrawCountLimit();
    seDrawCount->SetValue(std::min(30.0, seDrawCount->MaxValue()));
    seFrom1->SetValue(10);
    seTo1->SetValue(10);
    seFrom2->SetValue(1);
    seTo2->SetValue(1);
    rbRangeType1->setChecked(true);
    Colors = DefaultColors;
    rbDetCharts[0]->setChecked(true);
    // Defaults are set first, and a valid record overrides them field by field. The fields are
    // read in the order WriteParams writes them: u8 valid, u16 draws back, u8 by percent, two
    // floats, two u16 counts, three u32 colours, u8 chart kind, u8 grouping class.
    if (stored.Valid()) {
        platform::ByteReader record(stored.Bytes);
        uint8_t valid = 0, byPercent = 0, chartKind = 0, groupChart = 0;
        uint16_t backDraws = 0, countFrom = 0, countTo = 0;
        float percentFrom = 0, percentTo = 0;
        std::array<uint32_t, 3> colors{};
        record.get(valid);
        record.get(backDraws);
        record.get(byPercent);
        record.get(percentFrom);
        record.get(percentTo);
        record.get(countFrom);
        record.get(countTo);
        for (uint32_t &color : colors)
            record.get(color);
        record.get(chartKind);
        record.get(groupChart);
        SetStoredValue(seDrawCount, backDraws);
        (byPercent != 0 ? rbRangeType1 : rbRangeType2)->setChecked(true);
        const auto setPercent = [](TFloatSpin *Spin, float Stored) {
            if (Stored >= Spin->MinValue() && Stored <= Spin->MaxValue())
                Spin->SetValue(Stored);
        };
        // Only the bounds of the stored mode are restored; the other mode keeps its defaults.
        if (byPercent != 0) {
            setPercent(seFrom1, percentFrom);
            setPercent(seTo1, percentTo);
        } else {
            SetStoredValue(seFrom2, countFrom);
            SetStoredValue(seTo2, countTo);
        }
        for (size_t zone = 0; zone < colors.size(); ++zone)
            if (colors[zone] <= 0xFFFFFF)
                Colors[zone] = colors[zone];
        if (chartKind < rbDetCharts.size())
            rbDetCharts[chartKind]->setChecked(true);
        // The details chart is set back to class 0; only the grouping chart's class is restored.
        if (groupChart < ZoneColumns)
            Classes->SetChartClasses(0, groupChart);
    }
    // Runs with or without a stored record, so the colour fields and the chart always show the
    // colours in Colors.
    for (int zone = 0; zone < 3; ++zone)
        SetColor(zone, Colors[size_t(zone)]);
}

void TfrmStatRangeFreqs::WriteParams()
{
    platform::ByteWriter record;
    // The leading valid byte that ReadParams skips when reading.
    record.put(uint8_t(1));
    record.put(uint16_t(SpinValue(seDrawCount)));
    record.put(uint8_t(rbRangeType1->isChecked() ? 1 : 0));
    record.put(float(seFrom1->Value()));
    record.put(float(seTo1->Value()));
    record.put(uint16_t(SpinValue(seFrom2)));
    record.put(uint16_t(SpinValue(seTo2)));
    for (const TColor color : Colors)
        record.put(uint32_t(color));
    record.put(uint8_t(ChartKind()));
    // A list with no current row gives -1, which is stored as 0.
    record.put(uint8_t(std::max(Classes->lbGDetChart->currentRow(), 0)));
    WriteParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), record.bytes());
}

bool TfrmStatRangeFreqs::HandleCommand(CommandEvent &Command)
{
    // The base handles the command first; only a handled range change or a change of the draws'
    // game updates the cap on draws back.
    const bool handled = TGenStatForm::HandleCommand(Command);
    if (handled && (Command.type() == WM_DRAWS_RANGE || ChangedDrawsGame(Command)))
        UpdateDrawCountLimit();
    return handled;
}

void TfrmStatRangeFreqs::UpdateDrawCountLimit()
{
    // At least 1, so an empty range still leaves a valid spin.
    seDrawCount->SetMaxValue(std::max<double>(Range.Range.Count, 1));
}

void TfrmStatRangeFreqs::rbRangeTypeClick()
{
    const bool percent = rbRangeType1->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{lblFrom1, seFrom1, lblTo1, seTo1})
        control->setEnabled(percent);
    for (QWidget *control : std::initializer_list<QWidget *>{lblFrom2, seFrom2, lblTo2, seTo2})
        control->setEnabled(!percent);
}

void TfrmStatRangeFreqs::ChooseColor(int Zone)
{
    QColorDialog dialog(toQColor(Colors[size_t(Zone)]), this);
    if (platform::execModal(dialog) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.currentColor();
    // TColor keeps red in its low byte, so pure red 255, 0, 0 becomes 0x0000FF.
    SetColor(Zone, TColor(chosen.red()) | TColor(chosen.green()) << 8 | TColor(chosen.blue()) << 16);
}

void TfrmStatRangeFreqs::btnDefColorsClick()
{
    for (int zone = 0; zone < 3; ++zone)
        SetColor(zone, DefaultColors[size_t(zone)]);
}

// The grids read Colors in their cell callbacks, so they are repainted; the zone's bars in the
// chart are recoloured in place.
void TfrmStatRangeFreqs::SetColor(int Zone, TColor Color)
{
    Colors[size_t(Zone)] = Color;
    QLineEdit *field = eColors[size_t(Zone)];
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, toQColor(Color));
    field->setPalette(palette);
    field->setText(ColorText(Color));
    sgSelDraw->update();
    sgFreqs->update();
    ColorBars(Chart1->chart(), Zone, Color);
}

// With no button checked it falls back to kind 0.
int TfrmStatRangeFreqs::ChartKind() const
{
    for (size_t kind = 0; kind < rbDetCharts.size(); ++kind)
        if (rbDetCharts[kind]->isChecked())
            return int(kind);
    return 0;
}

void TfrmStatRangeFreqs::ClearResults()
{
    // No draw is selected after clearing, so LayoutFreqs shows both panels with no rows, and the
    // chart request draws an empty chart.
    FSelDrawIndex = -1;
    Classes->Clear();
    LayoutFreqs();
    FChartDrawer->Request();
}

bool TfrmStatRangeFreqs::StartStat()
{
    const bool percent = rbRangeType1->isChecked();
    // Percent bounds come from the float spins, count bounds from the integer spins.
    const double lower = percent ? seFrom1->Value() : SpinValue(seFrom2);
    const double upper = percent ? seTo1->Value() : SpinValue(seTo2);
    StatRangeFreqs->SetParams(*Game->DrawsMan, SpinValue(seDrawCount), percent, float(lower), float(upper));
    return StartTableStat(*StatRangeFreqs, NewestFirst);
}

bool TfrmStatRangeFreqs::ShowResults()
{
    Classes->ShowSorted();
    FChartDrawer->Request();
    if (PageControl1->currentIndex() == 0)
        PageControl1->setCurrentIndex(1);
    return true;
}

// Row 0 is the header, so rows 1..DrawCount map to details 0..DrawCount - 1.
void TfrmStatRangeFreqs::ShowSelectedDraw(int Col, int Row)
{
    // Not while a header sort runs on the worker, which uses the statistic's sorter.
    if (!HasResults() || SortRunning() || Row < 1 || Row > StatRangeFreqs->DrawCount)
        return;
    // A column that maps to no class, such as the draw column, selects class 0.
    FSelDrawCol = std::max(Classes->ColumnClass(Col), 0);
    FSelDrawIndex = Row - 1;
    StatRangeFreqs->CalcNumberFreqs(StatRangeFreqs->Details[size_t(FSelDrawIndex)][size_t(FSelDrawCol)].Draw);
    LayoutFreqs();
}

void TfrmStatRangeFreqs::LayoutFreqs()
{
    const bool shown = HasResults() && FSelDrawIndex >= 0;
    // The state of the number column picks which of the two sorts is applied to the frequency
    // list.
    const int byNumber = SortMan.GetSortDir(seFreqs, 1);
    const int byFreq = SortMan.GetSortDir(seFreqs, 2);
    if (shown) {
        if (byNumber != 2)
            StatRangeFreqs->SortFreqsByNumber(byNumber);
        else
            StatRangeFreqs->SortFreqsByFreq(byFreq);
    }
    FFreqs->SetColumns({{QStringLiteral("L"), 30, alRight, 1, byNumber, false},
                        {QStringLiteral("C"), 40, alRight, 2, byFreq, false}});
    FitColumns(sgFreqs, {{QStringLiteral("L"), 30}, {QStringLiteral("C"), 40}}, [](int) { return QStringList(); });
    // Without a selected draw both panels are laid out with their columns but no rows.
    FFreqs->ShowRows(shown ? int(StatRangeFreqs->Freqs.size()) : 0);

    // One centred column per drawn number; with no game a single column is shown.
    const int k = Game ? Game->Info.Drawn : 1;
    std::vector<TResultColumn> cells;
    for (int pos = 1; pos <= k; ++pos)
        cells.push_back({QString::number(pos), 24, alCenter});
    FSelDraw->SetColumns(cells);
    FSelDraw->ShowRows(shown ? 1 : 0);
}

// The chart is cleared first, so with no results it stays empty. Each draw adds one bar per zone
// from the column block of the chosen kind: kind 1 reads columns 3, 4 and 5. Coefficients are
// divided by 100 to undo their hundredths.
void TfrmStatRangeFreqs::DrawDetailsChart()
{
    QChart *chart = Chart1->chart();
    ClearChart(chart);
    if (!HasResults())
        return;
    const TStatRangeFreqs &stat = *StatRangeFreqs;
    const int kind = ChartKind();
    std::vector<TBarSet> zones;
    for (size_t zone = 0; zone < 3; ++zone)
        zones.push_back({ChartTitles[size_t(kind)][zone], {}, Colors[zone]});
    QStringList labels;
    std::string label;
    for (int row = 0; row < stat.DrawCount; ++row) {
        for (size_t zone = 0; zone < zones.size(); ++zone) {
            const double value = stat.Details[size_t(row)][size_t(3 * kind) + zone].Value;
            zones[zone].Values.append(kind == 2 ? value / 100 : value);
        }
        StatRangeFreqs->GetDrawLabel(0, row, ProgramParams.StatShowDate, label);
        labels << QString::fromStdString(label);
    }
    // Labels are turned only when dates are shown and the data come from draws.
    ChartBars(chart, zones, labels, ProgramParams.StatShowDate && stat.FromDraws ? TurnedLabels : 0, true);
}

void TfrmStatRangeFreqs::Report()
{
    // The report header also gives the number of draws looked back, ended by "#".
    const std::string header = ReportHeader("Zakresy częstotliwości", " Zakres danych") +
                               " Liczba losowań wstecz : " + std::to_string(SpinValue(seDrawCount)) + "#";
    ReportTables({{QStringLiteral("Szczegóły"), "Szczegóły", Classes->sgDetails},
                  {QStringLiteral("Szczegóły - grupowanie"), "Szczegóły - grupowanie", Classes->sgAggr},
                  {QStringLiteral("Szczegóły - podsumowanie"), "Szczegóły - podsumowanie", Classes->sgTotal}},
                 header, 12);
}

// Rows past the frequency list stay blank. A frequency above UpperBound is zone 0, one from
// LowerBound to UpperBound zone 1, and a lower one zone 2. With bounds 5 and 10: 11 is zone 0, 10
// and 5 are zone 1, 4 is zone 2.
void TfrmStatRangeFreqs::FreqsCell(int Col, int Row, TCellFormat &Format) const
{
    if (Row >= int(StatRangeFreqs->Freqs.size()))
        return;
    const TFreqEntry &entry = StatRangeFreqs->Freqs[size_t(Row)];
    Format.Text = Col == 0 ? QString::number(entry.Number) : QString::fromStdString(FormatFloat("#,##", entry.Freq));
    const size_t zone = entry.Freq > StatRangeFreqs->UpperBound ? 0 : entry.Freq >= StatRangeFreqs->LowerBound ? 1 : 2;
    Format.Brush.Color = Colors[zone];
}

// Only row 0 exists, with one cell per drawn number; the first call gives the cell's text and the
// second the index into Colors for its background.
void TfrmStatRangeFreqs::SelDrawCell(int Col, int Row, TCellFormat &Format) const
{
    if (Row != 0 || FSelDrawIndex < 0 || Col >= StatRangeFreqs->K)
        return;
    Format.Text = QString::number(StatRangeFreqs->GetNumberOrZone(FSelDrawCol, FSelDrawIndex, Col, true));
    Format.Brush.Color = Colors[StatRangeFreqs->GetNumberOrZone(FSelDrawCol, FSelDrawIndex, Col, false)];
}

// Refused while a header sort runs on the worker; the false result tells the caller the sort was
// not taken.
bool TfrmStatRangeFreqs::SortFreqs(int SortKey, int Direction)
{
    if (SortRunning())
        return false;
    SortMan.SetSort(seFreqs, SortKey, Direction);
    LayoutFreqs();
    return true;
}
