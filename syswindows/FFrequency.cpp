/*
 * Counts how often each key number occurs across a system's shown combinations and shows the
 * counts in a modal dialog. Init builds one item per key position, counts it, then sorts the items
 * by number. ShowItems lays them out in groups of up to twenty rows, each group a number column, a
 * count column and a narrow spacer, with the least count, the largest count and their difference
 * below. ShowNumbersDistribution creates, fills and runs the dialog in one call.
 */
#include "syswindows/FFrequency.h"

#include "controls/StringAlignGrid.h"
#include "engine/USysGeneral.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalWindows.h"
#include "shell/FigureField.h"
#include "shell/ResultGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The most numbers one group of columns holds before the next group starts.
constexpr int GroupRows = 20;
constexpr int ColumnsPerGroup = 3; // number, count, spacer

} // namespace

TfrmFreq::TfrmFreq(QWidget *parent) : QDialog(parent)
{
    // Sets the dialog's help context.
    platform::setHelpContext(this, 503);
    CreateControls();
}

void TfrmFreq::CreateControls()
{
    setWindowTitle(QStringLiteral("Rozkład liczb "));
    sgFreq = NewGrid(this, 2, GroupRows + 1, 0, 1);
    ColourResultGrid(sgFreq);
    txtMin = new TFigureField(this, Qt::AlignCenter);
    txtMax = new TFigureField(this, Qt::AlignCenter);
    txtDiff = new TFigureField(this, Qt::AlignCenter);
    auto *values = new QHBoxLayout;
    // Each value field gets a caption label with the field as its buddy; the fields share the
    // spare width.
    for (auto [caption, field] : {std::pair{QStringLiteral("Min:"), txtMin}, std::pair{QStringLiteral("Max:"), txtMax},
                                  std::pair{QStringLiteral("Różnica:"), txtDiff}}) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        values->addWidget(label);
        values->addWidget(field, 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sgFreq, 1);
    layout->addLayout(values);
}

// Makes one item per position up to N. Each takes its number from Key where Key reaches; items
// beyond Key keep the zero that {} gives.
void TfrmFreq::Init(const TSystem &System)
{
    const int n = System.N;
    Items.assign(size_t(n), {});
    for (int i = 0; i < n && size_t(i) < System.Key.size(); ++i)
        Items[size_t(i)].Number = System.Key[size_t(i)];
    // Counts are indexed by position (1 to N, less one), not by number. That is why the sort comes
    // only after all combinations are counted.
    for (int row = 0; row < System.ViewCount(); ++row) {
        const uint8_t *positions = System.GetComb(row, false);
        // A number added by hand outside the key stays as itself, above N: it has no item.
        for (int j = 0; j < System.K; ++j)
            if (positions[j] >= 1 && positions[j] <= n)
                ++Items[size_t(positions[j]) - 1].Count;
    }
    std::sort(Items.begin(), Items.end(), [](const TItem &A, const TItem &B) { return A.Number < B.Number; });
    ShowItems();
}

void TfrmFreq::ShowItems()
{
    // Groups rounded up: for example, 45 items make 2 full groups and 1 more, 3 in all.
    const int groups = int(Items.size()) / GroupRows + (Items.size() % GroupRows > 0 ? 1 : 0);
    // Rows for the fullest group only: fewer than twenty numbers leave no empty rows below them.
    const int rows = std::clamp(int(Items.size()), 1, GroupRows);
    // Three columns per group, less the last group's spacer. Three groups give 8 columns, and a
    // grid with no items still gets 2.
    sgFreq->setColCount(std::max(groups, 1) * ColumnsPerGroup - 1);
    sgFreq->setRowCount(rows + 1);
    for (int g = 0; g < groups; ++g) {
        const int col = g * ColumnsPerGroup;
        sgFreq->setCells(col, 0, QStringLiteral("Liczba"));
        sgFreq->setCells(col + 1, 0, QStringLiteral("Ilość"));
        sgFreq->FontCol(col).Style |= fsBold;
        // Cells past the last item are cleared, so a last group shorter than the others leaves
        // empty rows.
        for (int r = 0; r < rows; ++r) {
            const size_t item = size_t(g * GroupRows + r);
            const bool used = item < Items.size();
            sgFreq->setCells(col, r + 1, used ? QString::number(Items[item].Number) : QString());
            sgFreq->setCells(col + 1, r + 1, used ? QString::number(Items[item].Count) : QString());
        }
        // Each number and count column is at least 50 wide, or wider if its texts need it. Only
        // spacers between groups are narrowed to 10.
        SetColWidth(sgFreq, col, 50, ColTexts(sgFreq, col));
        SetColWidth(sgFreq, col + 1, 50, ColTexts(sgFreq, col + 1));
        if (g + 1 < groups)
            SetColWidth(sgFreq, col + 2, 10);
    }
    for (int col = 0; col < sgFreq->ColCount(); ++col)
        sgFreq->SetAlignCol(col, alCenter);
    // Least and largest counts over all items; the difference is taken in 64 bits.
    uint32_t least = 0x7FFFFFFF;
    uint32_t most = 0;
    for (const TItem &item : Items) {
        least = std::min(least, item.Count);
        most = std::max(most, item.Count);
    }
    txtMin->setText(QString::number(least));
    txtMax->setText(QString::number(most));
    txtDiff->setText(QString::number(int64_t(most) - int64_t(least)));
    FitGridWidth(sgFreq);
    FitGridHeight(sgFreq);
    // As wide as the grid and the value fields need.
    resize(minimumSizeHint().width(), sizeHint().height());
}

// The dialog lives on the stack and is destroyed when the modal run returns.
void ShowNumbersDistribution(QWidget *Parent, const TSystem &System)
{
    TfrmFreq dialog(Parent);
    dialog.Init(System);
    platform::execModal(dialog);
}
