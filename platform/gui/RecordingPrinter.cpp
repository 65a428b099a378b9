/*
 * Records a job's pages for tests. BeginDoc opens a new page, NewPage adds another, and each
 * drawing is added to the last page. Calls out of order still record but add to Faults.
 */
#include "platform/gui/RecordingPrinter.h"

namespace platform {

TRecordingPrinter::TRecordingPrinter(int Width, int Height, double WidthMm, double HeightMm)
    : FWidth(Width)
    , FHeight(Height)
    , FWidthMm(WidthMm)
    , FHeightMm(HeightMm)
{
}

bool TRecordingPrinter::BeginDoc(const QString &JobName)
{
    if (FInJob)
        ++Faults;
    FInJob = true;
    ++Jobs;
    JobNames.push_back(JobName);
    Pages.emplace_back();
    return true;
}

void TRecordingPrinter::NewPage()
{
    if (!FInJob)
        ++Faults;
    Pages.emplace_back();
}

void TRecordingPrinter::EndDoc()
{
    if (!FInJob)
        ++Faults;
    FInJob = false;
    ++EndedJobs;
}

void TRecordingPrinter::FillMark(const QRect &Rect)
{
    current().Marks.push_back(Rect);
}

void TRecordingPrinter::DrawCaption(const QPoint &TopLeft, const QString &Text)
{
    current().Captions.push_back({TopLeft, Text});
}

TRecordingPrinter::Page &TRecordingPrinter::current()
{
    // A drawing outside a job gets a page of its own, so it is still recorded.
    if (!FInJob || Pages.empty()) {
        ++Faults;
        Pages.emplace_back();
    }
    return Pages.back();
}

} // namespace platform
