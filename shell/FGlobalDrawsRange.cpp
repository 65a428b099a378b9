/*
 * Turns a resolved TDrawsRange into text. It gives the period as two short dates, the three
 * "#"-ended lines of a report header, and a one-line summary written run by run into a TRichView.
 * ShowDrawsRange clears the viewer and adds each piece with its style. It then formats the viewer
 * and fits it to the text, so the summary replaces whatever the viewer showed before.
 */
#include "shell/FGlobalDrawsRange.h"

#include "controls/RichView.h"
#include "core/ProgramLocale.h"
#include "shell/FGlobalViewers.h"

#include <array>

std::string DrawsRangePeriodText(const TDrawsRange &Range)
{
    return DateToStr(Range.From) + " - " + DateToStr(Range.To);
}

std::string ReportRangeLines(const TDrawsRange &Range)
{
    // Example: a range of 12 draws begins with "  Liczba losowań : 12#".
    return "  Liczba losowań : " + std::to_string(Range.Count) + "#" + "  Okres czasu    : " +
           DrawsRangePeriodText(Range) + "#" + "  Ograniczenia   : " + DrawsRangeDaysText(Range) + "#";
}

void ShowDrawsRange(const TDrawsRange &Range, TRichView *View, bool Short, const QString &Lead)
{
    constexpr int PlainStyle = 0;
    constexpr int ValueStyle = 6;
    constexpr int CountStyle = 7;
    static const std::array<QString, 4> shortLabels = {QStringLiteral("DT: "), QStringLiteral("DM: "),
                                                       QStringLiteral("M: "), QStringLiteral("K: ")};
    static const std::array<QString, 4> longLabels = {QStringLiteral("Dni tygodnia: "), QStringLiteral("Dni miesiąca: "),
                                                      QStringLiteral("Miesiące: "), QStringLiteral("Kwartały: ")};

    View->Clear();
    if (!Lead.isEmpty()) {
        View->AddText(Lead, CountStyle);
        View->AddText(QStringLiteral(";   "), PlainStyle);
    }
    // A range with no draws shows only "Brak losowań" after any Lead, with no period or parts.
    if (Range.Count == 0) {
        View->AddText(QStringLiteral("Brak losowań"), PlainStyle);
    } else {
        View->AddText(Short ? QStringLiteral("LL: ") : QStringLiteral("Liczba losowań: "), PlainStyle);
        View->AddText(QString::number(Range.Count), CountStyle);
        View->AddText(QStringLiteral(";   "), PlainStyle);
        View->AddText(Short ? QStringLiteral("O: ") : QStringLiteral("Okres: "), PlainStyle);
        View->AddText(QString::fromStdString(DrawsRangePeriodText(Range)), ValueStyle);
        View->AddText(QStringLiteral(";   "), PlainStyle);
        // Parts 0..3 follow the order of the label arrays. A part with no restriction gives empty
        // text and adds nothing, not even its separator.
        for (int part = 0; part < 4; ++part) {
            const std::string text = DrawsRangePartText(Range, part);
            if (text.empty())
                continue;
            View->AddText((Short ? shortLabels : longLabels)[size_t(part)], PlainStyle);
            View->AddText(QString::fromStdString(text), ValueStyle);
            View->AddText(QStringLiteral("; "), PlainStyle);
        }
    }
    // FitViewerToText comes after Format, so it works from the text just laid out.
    View->Format();
    FitViewerToText(View);
}
