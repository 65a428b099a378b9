/*
 * Paints on a QPrinter that prints the whole sheet at high resolution with zero margins. BeginDoc
 * opens the painter and moves its origin to the paper's corner; FillMark and DrawCaption then draw
 * through it until EndDoc ends it. The subclasses only choose where the output goes: the default
 * CUPS printer or an A4 PDF file.
 */
#include "platform/gui/QtPrinters.h"

#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

namespace platform {

TQPrinterBase::TQPrinterBase() : FPrinter(QPrinter::HighResolution)
{
    // The whole sheet without margins: a slip's boxes are measured from the paper's edge.
    FPrinter.setFullPage(true);
    FPrinter.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool TQPrinterBase::BeginDoc(const QString &JobName)
{
    FPrinter.setDocName(JobName);
    // When the painter cannot start, the origin is left alone and nothing may be drawn.
    if (!FPainter.begin(&FPrinter))
        return false;
    // A printer that keeps margins anyway paints from its printable area's corner: move the origin back
    // to the paper's.
    FPainter.translate(FPrinter.paperRect(QPrinter::DevicePixel).topLeft() -
                       FPrinter.pageRect(QPrinter::DevicePixel).topLeft());
    return true;
}

void TQPrinterBase::NewPage()
{
    FPrinter.newPage();
}

void TQPrinterBase::EndDoc()
{
    // Checked so that EndDoc after a failed BeginDoc does nothing.
    if (FPainter.isActive())
        FPainter.end();
}

int TQPrinterBase::PageWidth() const
{
    // The paper rectangle, not the printable page, so the size matches the origin set in BeginDoc.
    return qRound(FPrinter.paperRect(QPrinter::DevicePixel).width());
}

int TQPrinterBase::PageHeight() const
{
    return qRound(FPrinter.paperRect(QPrinter::DevicePixel).height());
}

double TQPrinterBase::HorzSize() const
{
    return FPrinter.paperRect(QPrinter::Millimeter).width();
}

double TQPrinterBase::VertSize() const
{
    return FPrinter.paperRect(QPrinter::Millimeter).height();
}

void TQPrinterBase::FillMark(const QRect &Rect)
{
    FPainter.fillRect(Rect, Qt::black);
}

void TQPrinterBase::DrawCaption(const QPoint &TopLeft, const QString &Text)
{
    FPainter.setFont(QFont(QStringLiteral("Arial"), 10));
    FPainter.setPen(Qt::red);
    FPainter.setBackgroundMode(Qt::TransparentMode);
    // drawText places the baseline, so the ascent at the printer's resolution is added: with
    // TopLeft (100, 200) and an ascent of 50, the baseline lies at y 250.
    FPainter.drawText(TopLeft + QPoint(0, QFontMetrics(FPainter.font(), &FPrinter).ascent()), Text);
}

TCupsPrinter::TCupsPrinter()
{
    FPrinter.setPrinterName(QPrinterInfo::defaultPrinterName());
}

bool TCupsPrinter::Installed() const
{
    // True when any printer is listed, not only the named default.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

TPdfPrinter::TPdfPrinter(const QString &FileName)
{
    FPrinter.setOutputFormat(QPrinter::PdfFormat);
    FPrinter.setOutputFileName(FileName);
    FPrinter.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace platform
