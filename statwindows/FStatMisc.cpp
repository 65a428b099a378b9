/*
 * Shows eleven properties of every draw of the range or every row of a system, with their
 * grouping, summary and even/odd patterns. It fills a TClassPatternsDescriptor and leaves pages
 * and reports to TfrmStatClassPatterns. CreateStat builds a TStatMisc and two adapters,
 * TProperties for the class tables and TEvenOddPatterns for the pattern tables, that read its
 * results. Three buttons under the details chart recolour its three lines. The params record keeps
 * the items chosen in the two chart lists.
 */
#include "statwindows/FStatMisc.h"

#include "engine/UGameMan.h"
#include "platform/ByteStream.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/ModalHooks.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "stats/UStatMisc.h"
#include "statwindows/ClassTableSource.h"

#include <QColorDialog>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// The properties in the column headers; the summary and the chart lists name them in full.
const std::array<QString, TStatMisc::PropertyCount> PropertyHeaders = {
    QStringLiteral("Parzyste"),    QStringLiteral("Nieparz."),     QStringLiteral("Pierwsze"),
    QStringLiteral("Suma liczb"),  QStringLiteral("Suma cyfr"),    QStringLiteral("Suma 1 cyfry"),
    QStringLiteral("Suma 2 cyfry"), QStringLiteral("Wspólne liczby"), QStringLiteral("Min. liczba"),
    QStringLiteral("Max. liczba"), QStringLiteral("Różnica")};

// Adapts TStatMisc to the class tables with one class per property; the columns use the short
// headers and the summary uses the captions from MiscCaptions.
class TProperties : public TClassTableSource {
public:
    explicit TProperties(TStatMisc &AStat)
        : TClassTableSource(AStat, 1, AStat.Details, AStat.Groups, AStat.SummaryRows), Misc(AStat)
    {
    }
    int ClassCount() const override { return TStatMisc::PropertyCount; }
    QString ClassLabel(int Class) const override { return PropertyHeaders[size_t(Class)]; }
    QString SummaryLabel(int Class) const override { return QString::fromUtf8(MiscCaptions[size_t(Class)]); }
    // The statistic already holds doubles, so its running means are returned as they are.
    std::vector<double> RunningMeans(int Class) const override { return Misc.RunningMeans[size_t(Class)]; }

private:
    const TStatMisc &Misc;
};

// Adapts the statistic's pattern groups to the pattern table, reporting a longest pattern of 2.
class TEvenOddPatterns : public TPatternTableSource {
public:
    explicit TEvenOddPatterns(TStatMisc &AStat) : TPatternTableSource(AStat, 2, AStat.PatternGroups) {}
    int LongestPattern() const override { return 2; }
};

// The page captions, report items and sheet names list the same five pages in the same order; the
// chart choices are kept between runs.
TClassPatternsDescriptor MiscDescriptor()
{
    TClassPatternsDescriptor d;
    d.StatIndex = TfrmStatMisc::MiscStatIndex;
    d.CaptionText = QStringLiteral("> Różne");
    d.StatName = "Różne";
    d.RangeCaption = QStringLiteral("Zakres danych:");
    d.PageCaptions = {QStringLiteral("Szczegóły"), QStringLiteral("Szczegóły - grupowanie"),
                      QStringLiteral("Szczegóły - podsumowanie"), QStringLiteral("Układy P/N - szczegóły"),
                      QStringLiteral("Układy P/N - grupowanie")};
    d.ReportItems = {QStringLiteral("Szczegóły"), QStringLiteral("Szczegóły - grupowanie"),
                     QStringLiteral("Szczegóły - podsumowanie"), QStringLiteral("Układy P-N - szczegóły"),
                     QStringLiteral("Układy P-N - grupowanie")};
    d.SheetNames = {"Szczegóły", "Szczegóły - grupowanie", "Szczegóły - podsumowanie", "Układy P-N",
                    "Układy P-N - grupowanie"};
    d.SystemDrawCaption = QStringLiteral("Nr komb.");
    TClassTableLayout &classes = d.Classes;
    classes.DrawWidth = 65;
    classes.ValueWidth = 60;
    classes.TallDetailsHeader = true;
    classes.SummaryFields = {TSummaryField::Min, TSummaryField::Max, TSummaryField::Mean, TSummaryField::Expected,
                             TSummaryField::StdDev};
    classes.KeepChartChoices = true;
    return d;
}

} // namespace

// The buttons are added in the order of the series that ChooseSeriesColor picks from: 0 the
// statistic, 1 the expected value and 2 the mean.
TfrmStatMisc::TfrmStatMisc(QWidget *Owner) : TfrmStatClassPatterns(MiscDescriptor(), Owner)
{
    platform::setHelpContext(this, 603);
    Button1 = new QPushButton(QStringLiteral("Statystyka..."), this);
    Button2 = new QPushButton(QStringLiteral("Wartość oczekiwana..."), this);
    Button3 = new QPushButton(QStringLiteral("Wartość średnia..."), this);
    int series = 0;
    for (QPushButton *button : {Button1, Button2, Button3}) {
        Classes->DetailsChartControls->addWidget(button);
        // Each lambda captures its own index by value, as the loop counter moves on.
        connectGuarded(button, &QPushButton::clicked, this, [this, series] { ChooseSeriesColor(series); });
        ++series;
    }
}

// The colour changes only when the dialog is accepted; it is not written to the params record.
void TfrmStatMisc::ChooseSeriesColor(int Series)
{
    QLineSeries *series = std::array{Classes->StatSeries, Classes->ExpectedSeries, Classes->MeanSeries}[size_t(Series)];
    QColorDialog dialog(series->color(), this);
    if (platform::execModal(dialog) == QDialog::Accepted)
        series->setColor(dialog.currentColor());
}

std::unique_ptr<TStat> TfrmStatMisc::CreateStat()
{
    // A null system makes the statistic work on the draws of the range rather than on the rows of
    // System.
    auto stat = std::make_unique<TStatMisc>(&Game->Info, FromDraws ? nullptr : System, StatProgressHandler());
    StatMisc = stat.get();
    SetSources(std::make_unique<TProperties>(*stat), std::make_unique<TEvenOddPatterns>(*stat));
    return stat;
}

void TfrmStatMisc::ReadParams()
{
    const TStoredRecord stored = ReadParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), ParamsSize);
    platform::ByteReader record(stored.Bytes);
    uint32_t chart = 0, groupChart = 0;
    record.get(chart);
    record.get(groupChart);
    // Any stored index at or past PropertyCount, or a missing record read as 0, selects the first
    // property.
    const auto choice = [](uint32_t Stored) { return Stored < uint32_t(TStatMisc::PropertyCount) ? int(Stored) : 0; };
    Classes->SetChartClasses(choice(chart), choice(groupChart));
}

void TfrmStatMisc::WriteParams()
{
    platform::ByteWriter record;
    // A list with no current row gives -1, which is stored as 0.
    record.put(uint32_t(std::max(Classes->lbDetChart->currentRow(), 0)));
    record.put(uint32_t(std::max(Classes->lbGDetChart->currentRow(), 0)));
    WriteParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), record.bytes());
}
