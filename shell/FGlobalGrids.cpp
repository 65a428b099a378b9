/*
 * Scales the forms' pixel sizes to the running application font and builds and sizes
 * TStringAlignGrid grids with them. Widths scale by the running font's average character width
 * over DesignCharWidth, heights by its line height over DesignCharHeight. NewGrid uses these
 * scaled sizes for rows and default columns. SetColWidth, WidenColToTexts and WidenColsToRows then
 * widen columns to their texts, each measured in its own font plus a margin on both sides. The Fit
 * and Keep functions add up rows or columns, grid lines, frame and scroll bar room to fix or floor
 * the grid's size.
 */
#include "shell/FGlobalGrids.h"

#include "controls/StringAlignGrid.h"
#include "core/UComb.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The running font's average character width, measured as the dialog base unit is.
double RunningCharWidth()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Example: if the 52 letters advance 364 pixels, the width is 7, and ScaledWidth(64) is
    // round(64*7/6) = 75.
    return QFontMetricsF(RunningFont()).horizontalAdvance(alphabet) / double(alphabet.size());
}

int ScrollBarRoom(const TStringAlignGrid *Grid)
{
    return Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid);
}

int TextWidth(const TFont &Font, const QString &Text)
{
    // CellTextMargin is added on both the left and the right edge.
    return QFontMetrics(toQFont(Font)).horizontalAdvance(Text) + 2 * CellTextMargin;
}

} // namespace

QFont RunningFont()
{
    return QApplication::font();
}

int ScaledWidth(int DesignPixels)
{
    return int(std::lround(DesignPixels * RunningCharWidth() / DesignCharWidth));
}

int ScaledHeight(int DesignPixels)
{
    // Example: a running font 16 pixels high scales a design 18 to round(18*16/13) = 22.
    return int(std::lround(double(DesignPixels) * QFontMetrics(RunningFont()).height() / DesignCharHeight));
}

QSize ScaledSize(int DesignWidth, int DesignHeight)
{
    return {ScaledWidth(DesignWidth), ScaledHeight(DesignHeight)};
}

TFont RunningGridFont()
{
    TFont font;
    font.Height = -QFontInfo(RunningFont()).pixelSize();
    return font;
}

int ScaledRowHeight(int DesignHeight)
{
    // The larger of the scaled design height and the grid font's line height plus both margins, so
    // a large font does not clip the text.
    return std::max(ScaledHeight(DesignHeight), QFontMetrics(toQFont(RunningGridFont())).height() + 2 * CellTextMargin);
}

TStringAlignGrid *NewGrid(QWidget *Parent, int Cols, int Rows, int FixedCols, int FixedRows)
{
    auto *grid = new TStringAlignGrid(Parent);
    const TFont font = RunningGridFont();
    grid->setFont(font);
    grid->setFixedFont(font);
    grid->setColCount(Cols);
    grid->setRowCount(Rows);
    grid->setFixedCols(FixedCols);
    grid->setFixedRows(FixedRows);
    const int rowHeight = ScaledRowHeight(DesignRowHeight);
    grid->setDefaultRowHeight(rowHeight);
    grid->setDefaultColWidth(ScaledWidth(DesignColWidth));
    grid->setEditable(false);
    // At least two rows tall; the same scaled row height serves as the default row height.
    grid->setMinimumSize(ScaledWidth(40), 2 * rowHeight);
    grid->Loaded();
    return grid;
}

void MakeGridEditable(TStringAlignGrid *Grid)
{
    // Both the goEditing option and the editable flag are set, since NewGrid turned the flag off.
    Grid->setOptions(Grid->Options() | goEditing);
    Grid->setEditable(true);
}

void SetColWidth(TStringAlignGrid *Grid, int Col, int DesignWidth, const QStringList &Values)
{
    int width = ScaledWidth(DesignWidth);
    // In a fixed column every row counts as fixed text, elsewhere only the fixed rows. Example:
    // FixedCols 1, FixedRows 1 and 10 rows: column 0 measures rows 0..9, column 2 only row 0.
    const int fixedRows = Col < Grid->FixedCols() ? Grid->RowCount() : Grid->FixedRows();
    // Only the texts stored: the rows of a grid drawn from its data hold none.
    Grid->CellTexts().column(Col).forEach([&](int Row, const QString &Text) {
        if (Row < fixedRows)
            width = std::max(width, TextWidth(Grid->GetFontCell(Col, Row), Text));
    });
    const TFont valueFont = Grid->GetFontCol(Col);
    for (const QString &value : Values)
        width = std::max(width, TextWidth(valueFont, value));
    // The width is set outright from the design width and texts, so it can come out narrower than
    // before; WidenColToTexts only ever widens.
    Grid->setColWidths(Col, width);
}

void WidenColToTexts(TStringAlignGrid *Grid, int Col, const TFont &Font, const QStringList &Texts)
{
    int width = Grid->ColWidths(Col);
    for (const QString &text : Texts)
        width = std::max(width, TextWidth(Font, text));
    // Set only when it grew, so an unchanged column is left alone.
    if (width != Grid->ColWidths(Col))
        Grid->setColWidths(Col, width);
}

void WidenColsToRows(TStringAlignGrid *Grid, const std::vector<int> &Rows)
{
    for (int col = 0; col < Grid->ColCount(); ++col)
        for (const int row : Rows)
            if (row >= 0 && row < Grid->RowCount()) {
                // DrawnCellFormat gives the text and font the cell is drawn with. Rows outside the
                // grid are skipped, and the same row listed twice only measures again.
                const TCellFormat cell = Grid->DrawnCellFormat(col, row);
                // A text wrapped over lines needs room for its widest word.
                WidenColToTexts(Grid, col, cell.Font,
                                cell.Wordwrap == ww_wordwrap ? cell.Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                                             : QStringList{cell.Text});
            }
}

void SetHeader(TStringAlignGrid *Grid, const QStringList &Captions, const std::vector<int> &DesignWidths)
{
    for (int col = 0; col < int(Captions.size()); ++col) {
        Grid->setCells(col, 0, Captions[col]);
        // DesignWidths needs at least as many entries as Captions. The caption is stored first, so
        // SetColWidth measures it as header text.
        SetColWidth(Grid, col, DesignWidths[size_t(col)]);
    }
}

QStringList ColTexts(const TStringAlignGrid *Grid, int Col)
{
    QStringList texts;
    for (int row = Grid->FixedRows(); row < Grid->RowCount(); ++row)
        texts << Grid->Cells(Col, row);
    return texts;
}

void KeepColumnsInView(TStringAlignGrid *Grid)
{
    Grid->setMinimumWidth(Grid->CalcGridWidth(true));
}

void FitGridHeight(TStringAlignGrid *Grid)
{
    // The frame counts on both edges, and each row adds one grid line. Example: frame 1 and 3 rows
    // of 20 with line width 1 give 2 + 3*21 = 65.
    int height = 2 * Grid->frameWidth();
    for (int row = 0; row < Grid->RowCount(); ++row)
        height += Grid->RowHeights(row) + Grid->GridLineWidth();
    if (Grid->ScrollBars() == ssHorizontal || Grid->ScrollBars() == ssBoth)
        height += ScrollBarRoom(Grid);
    Grid->setFixedHeight(height);
}

void KeepRowsInView(TStringAlignGrid *Grid, int Rows)
{
    // Unlike FitGridHeight, the scroll bar room is always added, and every row counts at the
    // default height rather than its own.
    int height = 2 * Grid->frameWidth() + ScrollBarRoom(Grid);
    for (int row = 0; row < Grid->FixedRows() + Rows; ++row)
        height += Grid->DefaultRowHeight() + Grid->GridLineWidth();
    Grid->setMinimumHeight(height);
}

void FitGridWidth(TStringAlignGrid *Grid)
{
    int width = 2 * Grid->frameWidth();
    for (int col = 0; col < Grid->ColCount(); ++col)
        width += Grid->ColWidths(col) + Grid->GridLineWidth();
    if (Grid->ScrollBars() == ssVertical || Grid->ScrollBars() == ssBoth)
        width += ScrollBarRoom(Grid);
    Grid->setFixedWidth(width);
}

QString CombCellText(const uint8_t *Comb, size_t Len)
{
    std::string text;
    CombToStr(Comb, uint8_t(Len), "%2d ", text);
    // Example: the numbers 5 and 12 give " 5 12 ".
    return QString::fromStdString(text);
}
