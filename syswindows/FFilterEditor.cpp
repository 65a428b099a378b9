// The filter editor's kind editor: laid out per kind, filled from the kind's work filter and read back
// into it, with the relation and from-change rules of its two ranges.
#include "syswindows/FFilter.h"

#include "controls/FloatSpin.h"
#include "core/UComb.h"
#include "engine/FilterDigitSet.h"
#include "engine/UDrawsDB.h"
#include "engine/UGameMan.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FDrawsRange.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalDrawsRange.h"
#include "shell/FSelectComb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>

#include <algorithm>
#include <vector>

namespace {

// Bundles one row's relation combo with its from and to labels and spins, so RelationChange
// handles row 1 and row 2 with the same code.
struct TRangeControls {
    QComboBox *Combo;
    QLabel *FromLabel;
    TFloatSpin *From;
    QLabel *ToLabel;
    TFloatSpin *To;
};

// Bounds Min..Max, widened to a value the pool cannot reach, so that the filter is shown (and read
// back) with the limits it has.
void SetSpin(TFloatSpin *Spin, int32_t Min, int32_t Max, int32_t Value)
{
    // Example: Min 1, Max 49, Value 0 gives bounds 0..49 with 0 shown; Value 60 gives bounds 1..60
    // with 60 shown.
    Spin->SetMinValue(std::min(Min, Value));
    Spin->SetMaxValue(std::max({Min, Max, Value}));
    Spin->SetValue(Value);
}

int SelectedCode(const QComboBox *Combo)
{
    // A combo with no current item reads as code 0, not as the data of a missing item.
    return Combo->currentIndex() < 0 ? 0 : Combo->currentData().toInt();
}

} // namespace

// Ignored while FListEvents is false or no row is current.
void TfrmFilter::lbFiltersClick()
{
    if (!FListEvents || lbFilters->currentRow() < 0)
        return;
    CurKind = lbFilters->currentItem()->data(Qt::UserRole).toInt();
    // Only a change of kind reads the editor back into the kind shown before, so its values
    // survive the switch; clicking the same kind again keeps the unsaved edits on screen. LastKind
    // starts at -1, so the first show reads nothing back.
    if (CurKind != LastKind) {
        if (LastKind > 0)
            ReadEditor(*WorkFilter(uint32_t(LastKind)));
        LastKind = CurKind;
        ShowEditor();
    }
    UpdateButtons();
}

void TfrmFilter::FillRelations(QComboBox *Combo, const std::vector<TRelationItem> &Items, int Code)
{
    Combo->clear();
    for (const TRelationItem &item : Items) {
        Combo->addItem(QString::fromStdString(item.Text), int(item.Code));
        // Selects the item whose code matches the stored one; if none matches, the first item is
        // taken, so a stored code absent from this kind's list reads back as the first relation.
        if (item.Code == Code)
            Combo->setCurrentIndex(Combo->count() - 1);
    }
    if (Combo->currentIndex() < 0 && Combo->count() > 0)
        Combo->setCurrentIndex(0);
}

void TfrmFilter::ShowEditor()
{
    const TFilter &filter = *WorkFilter(uint32_t(CurKind));
    const TFilterEditorLayout layout = FilterEditorLayout(filter);
    const TFilterEditValues values = GetEditValues(filter);
    // Handlers stay silent while the controls are filled and are restored on every return, so
    // filling does not trigger RelationChange or FromChange halfway through.
    const QScopedValueRollback<bool> quiet(EditorEvents, false);

    // Row 1: the relation and its range, the position alone, or nothing.
    F_lblTitle1->setText(QString::fromStdString(layout.Title1));
    F_lblTitle1->setVisible(layout.Row1);
    F_cb1->setVisible(layout.Row1 && !layout.PositionOnly);
    // Re-adding the widget moves it: a position-only kind puts the from spin in column 0, in place
    // of the hidden relation combo.
    EditorGrid->addWidget(F_seFrom1, 1, layout.PositionOnly ? 0 : 2);
    F_seFrom1->setVisible(layout.Row1 && (layout.Range1 || layout.PositionOnly));
    for (QWidget *control : {static_cast<QWidget *>(F_lblFrom1), static_cast<QWidget *>(F_lblTo1),
                             static_cast<QWidget *>(F_seTo1)})
        control->setVisible(layout.Row1 && layout.Range1 && !layout.PositionOnly);
    // Row 2.
    F_lblTitle2->setText(QString::fromStdString(layout.Title2));
    for (QWidget *control : {static_cast<QWidget *>(F_lblTitle2), static_cast<QWidget *>(F_cb2),
                             static_cast<QWidget *>(F_lblFrom2), static_cast<QWidget *>(F_seFrom2),
                             static_cast<QWidget *>(F_lblTo2), static_cast<QWidget *>(F_seTo2)})
        control->setVisible(layout.Row2);

    FillRelations(F_cb1, layout.Relations1, values.Relation1);
    FillRelations(F_cb2, layout.Relations2, values.Relation2);
    // Each spin gets its row's bounds, widened to the stored value.
    SetSpin(F_seFrom1, layout.Min1, layout.Max1, values.From1);
    SetSpin(F_seTo1, layout.Min1, layout.Max1, values.To1);
    SetSpin(F_seFrom2, layout.Min2, layout.Max2, values.From2);
    SetSpin(F_seTo2, layout.Min2, layout.Max2, values.To2);

    ShownDigits = layout.Digits;
    F_Digits->setVisible(layout.Digits != TDigitBoxes::None);
    // Boxes are checked from the stored digits even when the digit group is hidden.
    for (uint32_t digit = 0; digit < 10; ++digit)
        F_cbD[digit]->setChecked(DigitChosen(values.Digits, digit));

    F_Comb->setVisible(layout.Comb);
    std::string comb;
    CombToStr(values.Comb.data(), uint8_t(values.Comb.size()), "%2d ", comb);
    F_eComb->setText(QString::fromStdString(comb));

    pFltDate->setVisible(layout.DrawsRange);
    if (layout.DrawsRange) {
        FltRange = values.Range;
        ShowFltDate();
    }
    chkExclusive->setVisible(layout.Exclusive);
    chkExclusive->setChecked(values.OthersAllowed);
    (values.AndMode ? rbAND : rbOR)->setChecked(true);
    LinkRow = layout.Comb || layout.DrawsRange ? 2 : 0;
    PlaceLinkBox();

    // The enabled state for the stored relations is applied here, because the fill above ran with
    // the handlers silenced.
    if (layout.Row1 && !layout.PositionOnly)
        RelationChange(1);
    if (layout.Row2)
        RelationChange(2);
    EnableDigitBoxes();
}

void TfrmFilter::PlaceLinkBox()
{
    QWidget *editor = EditorGrid->parentWidget();
    // The exclusive option always starts at row 2, beside the relations, whatever LinkRow is.
    EditorGrid->addWidget(gbLink, LinkRow, 5, 2, 1, Qt::AlignTop);
    EditorGrid->addWidget(chkExclusive, 2, 5, 2, 1, Qt::AlignTop);
    // The layout is invalidated so that minimumSizeHint reflects the new placement before it is
    // compared with the visible width.
    EditorGrid->invalidate();
    if (editor->minimumSizeHint().width() <= EditorPanel->viewport()->width())
        return;
    // Too wide for the scroll area's viewport: both move under the editor, in rows 5 and 6,
    // spanning columns 0 to 4.
    EditorGrid->addWidget(gbLink, 5, 0, 1, 5, Qt::AlignLeft);
    EditorGrid->addWidget(chkExclusive, 6, 0, 1, 5, Qt::AlignLeft);
}

void TfrmFilter::ReadEditor(TFilter &Filter)
{
    // Starts from the filter's current values, so fields this kind's editor does not show are
    // kept.
    TFilterEditValues values = GetEditValues(Filter);
    values.Relation1 = uint8_t(SelectedCode(F_cb1));
    values.From1 = SpinValue(F_seFrom1);
    values.To1 = SpinValue(F_seTo1);
    values.Relation2 = uint8_t(SelectedCode(F_cb2));
    values.From2 = SpinValue(F_seFrom2);
    values.To2 = SpinValue(F_seTo2);
    values.OthersAllowed = chkExclusive->isChecked();
    // A digit box that is disabled reads as '0' even when checked, so the string holds exactly ten
    // '0' or '1' characters.
    values.Digits.assign(10, '0');
    for (size_t digit = 0; digit < 10; ++digit)
        if (F_cbD[digit]->isEnabled() && F_cbD[digit]->isChecked())
            values.Digits[digit] = '1';
    if (Filter.Kind == fltComb)
        values.Comb = Parser.Parse(F_eComb->text().toStdString(), true, true) ? Parser.Comb : TDynByteArr();
    if (Filter.Kind == fltDBCN)
        values.Range = FltRange;
    values.AndMode = rbAND->isChecked();
    SetEditValues(Filter, values);
}

void TfrmFilter::RelationChange(int Row)
{
    // For the digit kind, row 1's relation decides which digit boxes are usable instead of a
    // range.
    if (Row == 1 && CurKind == fltDigit) {
        EnableDigitBoxes();
        return;
    }
    const TRangeControls range = Row == 1 ? TRangeControls{F_cb1, F_lblFrom1, F_seFrom1, F_lblTo1, F_seTo1}
                                          : TRangeControls{F_cb2, F_lblFrom2, F_seFrom2, F_lblTo2, F_seTo2};
    for (QWidget *control : {static_cast<QWidget *>(range.FromLabel), static_cast<QWidget *>(range.From),
                             static_cast<QWidget *>(range.ToLabel), static_cast<QWidget *>(range.To)})
        control->setEnabled(true);
    // Exact and at-least use From only; range keeps To at or above From; at-most uses To only and
    // lowers To's minimum back to From's minimum, undoing an earlier raise by FromChange; any
    // other code disables all four controls.
    switch (SelectedCode(range.Combo)) {
    case rmExact:
    case rmAtLeast:
        range.ToLabel->setEnabled(false);
        range.To->setEnabled(false);
        break;
    case rmRange:
        FromChange(Row);
        break;
    case rmAtMost:
        range.FromLabel->setEnabled(false);
        range.From->setEnabled(false);
        range.To->SetMinValue(range.From->MinValue());
        break;
    default:
        for (QWidget *control : {static_cast<QWidget *>(range.FromLabel), static_cast<QWidget *>(range.From),
                                 static_cast<QWidget *>(range.ToLabel), static_cast<QWidget *>(range.To)})
            control->setEnabled(false);
        break;
    }
}

void TfrmFilter::FromChange(int Row)
{
    TFloatSpin *from = Row == 1 ? F_seFrom1 : F_seFrom2;
    TFloatSpin *to = Row == 1 ? F_seTo1 : F_seTo2;
    // A disabled From (at-most or no relation) puts no bound on To.
    if (!from->isEnabled())
        return;
    // Example: From 5 and To 3 set To to 5 and raise its minimum to 5, so To cannot be set below
    // From.
    const int value = SpinValue(from);
    if (SpinValue(to) < value)
        to->SetValue(value);
    to->SetMinValue(value);
}

void TfrmFilter::EnableDigitBoxes()
{
    // Boxes 0 to usable - 1 are enabled and the rest disabled, which ReadEditor then ignores.
    const uint32_t usable = UsableDigitBoxes(ShownDigits, uint8_t(SelectedCode(F_cb1)), Game->Info.MaxNumber);
    for (uint32_t digit = 0; digit < 10; ++digit)
        F_cbD[digit]->setEnabled(digit < usable);
}

void TfrmFilter::SetDigits(bool Value)
{
    // Sets all ten boxes, disabled ones too; ReadEditor skips the disabled ones.
    for (QCheckBox *box : F_cbD)
        box->setChecked(Value);
}

void TfrmFilter::ShowFltDate()
{
    // Resolved for its line only; the filter resolves its range itself when it runs.
    TDrawsRange shown = FltRange;
    // The resolved indexes are not used.
    std::vector<int32_t> indexes;
    DrawsMan->ResolveRange(shown, indexes);
    ShowDrawsRange(shown, txtFltDate, false);
}

void TfrmFilter::btnFltDateClick()
{
    // The range cannot change while a run goes.
    if (Running())
        return;
    TfrmDrawsFilter dialog(this);
    dialog.Range = FltRange;
    dialog.Game = Game;
    dialog.DrawsMan = DrawsMan;
    const bool confirmed = platform::execModal(dialog) == 1;
    // The dialog resolves its ranges on the manager, whose marks a run over a draw history left.
    if (Mode == 0)
        Stale = true;
    if (!confirmed)
        return;
    FltRange = dialog.Range;
    ShowFltDate();
}

void TfrmFilter::F_btnCombClick()
{
    // As many reference numbers as the filter takes: up to the game's highest number.
    const int maxNumber = Game->Info.MaxNumber;
    const std::optional<TSelectedComb> chosen = SelectNumbers(this, {1, maxNumber, maxNumber, {}, {}});
    // Cancelling the selection leaves the text unchanged.
    if (!chosen)
        return;
    std::string text;
    CombToStr(chosen->Numbers.data(), uint8_t(chosen->Numbers.size()), "%2d ", text);
    F_eComb->setText(QString::fromStdString(text));
}
