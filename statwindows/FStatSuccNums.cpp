/*
 * Builds the statistic window for runs of consecutive numbers by handing the shared
 * class-and-pattern window a descriptor and two table sources over one TStatSucc. CreateStat makes
 * the statistic, keeps a raw pointer to it in StatSucc and passes both sources to SetSources. The
 * class source has one class per entry of the statistic's Lengths, and the pattern source's width
 * follows MaxRuns. HasClasses reads the same statistic to decide whether the class results are
 * shown.
 */
#include "statwindows/FStatSuccNums.h"

#include "engine/UGameMan.h"
#include "platform/gui/HelpContext.h"
#include "stats/UStatSuccNums.h"
#include "statwindows/ClassTableSource.h"

namespace {

// A class per run length found.
class TRunLengths : public TClassTableSource {
public:
    // Both the base and Succ refer to AStat, so this source must not outlive the statistic it
    // reads.
    explicit TRunLengths(TStatSucc &AStat)
        : TClassTableSource(AStat, 1, AStat.Details, AStat.Groups, AStat.SummaryRows), Succ(AStat)
    {
    }
    // The class count comes from LengthCount, so classes are indexed from 0 to LengthCount - 1 in
    // Lengths and RunningMeans.
    int ClassCount() const override { return Succ.LengthCount; }
    QString ClassLabel(int Class) const override
    {
        // A class whose entry in Lengths is 3 is labelled "K3".
        return QLatin1Char('K') + QString::number(Succ.Lengths[size_t(Class)]);
    }
    std::vector<double> RunningMeans(int Class) const override { return Succ.RunningMeans[size_t(Class)]; }

private:
    const TStatSucc &Succ;
};

class TRunPatterns : public TPatternTableSource {
public:
    explicit TRunPatterns(TStatSucc &AStat) : TPatternTableSource(AStat, 2, AStat.PatternGroups), Succ(AStat) {}
    int LongestPattern() const override { return Succ.MaxRuns; }

private:
    const TStatSucc &Succ;
};

// The descriptor's StatIndex matches the window's SuccStatIndex, and its class table shows six
// summary fields but no expected series.
TClassPatternsDescriptor SuccDescriptor()
{
    TClassPatternsDescriptor d;
    d.StatIndex = TfrmStatSucc::SuccStatIndex;
    d.CaptionText = QStringLiteral("> Kolejne liczby");
    d.StatName = "Kolejne liczby";
    TClassTableLayout &classes = d.Classes;
    classes.DrawWidth = 65;
    classes.ValueWidth = 42;
    classes.GroupValuePrefix = QStringLiteral("Liczba ");
    classes.SummaryFields = {TSummaryField::Min,    TSummaryField::Max, TSummaryField::Mean,
                             TSummaryField::StdDev, TSummaryField::Sum, TSummaryField::Percent};
    classes.ExpectedSeries = false;
    return d;
}

} // namespace

TfrmStatSucc::TfrmStatSucc(QWidget *Owner) : TfrmStatClassPatterns(SuccDescriptor(), Owner)
{
    platform::setHelpContext(this, 607);
}

std::unique_ptr<TStat> TfrmStatSucc::CreateStat()
{
    // The statistic gets the system only when the window does not work from the draws; otherwise
    // it gets a null system.
    auto stat = std::make_unique<TStatSucc>(&Game->Info, FromDraws ? nullptr : System, StatProgressHandler());
    // The raw pointer stays for HasClasses, while the returned unique_ptr carries ownership to the
    // caller.
    StatSucc = stat.get();
    // Both sources hold references to *stat, so they are built only after the statistic exists.
    SetSources(std::make_unique<TRunLengths>(*stat), std::make_unique<TRunPatterns>(*stat));
    return stat;
}

bool TfrmStatSucc::HasClasses() const
{
    // A LongestRun of 1 or less yields no classes, so the class results are hidden.
    return StatSucc->LongestRun >= 2;
}
