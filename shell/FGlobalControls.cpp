/*
 * Builds and tunes the small controls that windows share: check lists, whole-number spin edits,
 * date edits, memos and grid header fonts. It also converts between TDateTime day numbers and
 * QDate. A failed check goes through RefuseField, which brings the field's page forward in each
 * enclosing tab control, shows a notice through MsgBox and then focuses the field. CheckDateFields
 * does this for the first date edit that holds no date, naming it through FieldCaption.
 * LimitLength and FitMemoLines only attach a handler or fix a height and keep no state of their
 * own.
 */
#include "shell/FGlobalControls.h"

#include "controls/FloatSpin.h"
#include "controls/StringAlignGrid.h"
#include "controls/TypedDateEdit.h"
#include "core/CalendarDate.h"
#include "shell/FGlobalMessages.h"

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

int CheckedCount(const QListWidget *List)
{
    int count = 0;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->checkState() == Qt::Checked)
            ++count;
    return count;
}

void CheckAll(QListWidget *List, bool Value)
{
    for (int i = 0; i < List->count(); ++i)
        List->item(i)->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

void SetGridColsFont(TStringAlignGrid *Grid, const std::vector<int> &Cols)
{
    constexpr TColor GroupHeaderColor = 0x800000; // navy
    for (int col : Cols) {
        // FontCell hands back the grid's own font of the header cell by reference, so the colour
        // and style change that cell directly; bold is OR-ed in, so any other style the cell has
        // stays.
        TMyFont &font = Grid->FontCell(col, 0);
        font.Color = GroupHeaderColor;
        font.Style |= fsBold;
    }
}

QLabel *BuddyLabel(const QString &Caption, QWidget *Buddy, QWidget *Parent)
{
    auto *label = new QLabel(Caption, Parent);
    label->setBuddy(Buddy);
    return label;
}

int SpinValue(const TFloatSpin *Spin)
{
    return int(Spin->IntegerInRange());
}

TFloatSpin *NewIntSpin(QWidget *Parent, int Min, int Max, int Value)
{
    auto *spin = new TFloatSpin(Parent);
    spin->SetPrecision(0);
    spin->SetMinValue(Min);
    spin->SetMaxValue(Max);
    spin->SetValue(Value);
    // Loaded comes last, after precision, range and value are all set on the new spin.
    spin->Loaded();
    return spin;
}

void SetSpinRange(TFloatSpin *Spin, int Min, int Max)
{
    Spin->SetMinValue(Min);
    Spin->SetMaxValue(Max);
}

namespace {

// TDateTime day 0 is 30 December 1899.
const QDate DateTimeEpoch(1899, 12, 30);

} // namespace

// A day outside the calendar gives an invalid date, which a date edit does not take.
QDate ToQDate(TDateTime Date)
{
    // Counts whole days on from the epoch. Example: day 2 gives 1 January 1900, and day 0 gives
    // the epoch itself.
    return IsCalendarDate(Date) ? DateTimeEpoch.addDays(qint64(Date)) : QDate();
}

TDateTime FromQDate(const QDate &Date)
{
    // The inverse for whole days: 1 January 1900 gives 2, and the epoch gives 0.
    return TDateTime(DateTimeEpoch.daysTo(Date));
}

void ShowWholeTabs(QTabWidget *Pages)
{
    // Without scroll buttons or eliding, the tab bar has to ask for the full width of every
    // caption.
    Pages->setUsesScrollButtons(false);
    Pages->setElideMode(Qt::ElideNone);
}

QDateEdit *NewDateEdit(QWidget *Parent)
{
    auto *edit = new TTypedDateEdit(Parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setMinimumDate(QDate(1900, 1, 1)); // no draw nor played coupon is older
    return edit;
}

// Walks up from Field to the top. Each ancestor whose grandparent is a QTabWidget holding it as a
// page is made current, so nested tab controls all end up showing the field. Focus is set only
// after MsgBox returns, so it lands on Field once the box is gone.
void RefuseField(const QString &Message, QWidget *Field)
{
    // A tab control holds its pages in a stack of its own.
    for (QWidget *page = Field; page->parentWidget(); page = page->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    MsgBox(Message, QString(), MsgFlagsNotice);
    Field->setFocus();
}

namespace {

// The caption of a field: its accessible name, or the text of the label whose buddy it is, without the
// mnemonic's '&' and the closing colon.
QString FieldCaption(const QWidget *Field)
{
    // An accessible name wins. Only without one is the whole window searched for a label whose
    // buddy is Field, and the first such label is taken.
    QString caption = Field->accessibleName();
    if (caption.isEmpty())
        for (const QLabel *label : Field->window()->findChildren<QLabel *>())
            if (label->buddy() == Field) {
                caption = label->text();
                break;
            }
    // Example: "&Do:" gives "Do", and "A && B" gives "A & B"; a lone '&' at the very end is kept.
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        // "&&" stands for one '&'.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    shown = shown.trimmed();
    if (shown.endsWith(QLatin1Char(':')))
        shown.chop(1);
    return shown.trimmed();
}

} // namespace

TTypedDateEdit *FieldWithoutDate(QWidget *Within)
{
    // findChildren searches all descendants, so a date edit on any page or nested panel counts;
    // the first in that order is returned.
    for (TTypedDateEdit *field : Within->findChildren<TTypedDateEdit *>())
        if (!field->HoldsDate())
            return field;
    return nullptr;
}

QString NoDateText(const QWidget *Field)
{
    return QStringLiteral("Pole „%1” nie zawiera poprawnej daty.").arg(FieldCaption(Field));
}

bool CheckDateFields(QWidget *Within)
{
    TTypedDateEdit *field = FieldWithoutDate(Within);
    if (!field)
        return true;
    // Selected, the text is typed again over.
    field->selectAll();
    RefuseField(NoDateText(field), field);
    return false;
}

void LimitLength(QPlainTextEdit *Memo, int MaxLength)
{
    // Runs on every change. Its own setPlainText raises textChanged again, but by then the text
    // fits and the handler returns at once. Memo is the connection's context, so the handler goes
    // with it. Example: MaxLength 5 and a paste of "abcdefg" leave "abcde" with the cursor at its
    // end.
    QObject::connect(Memo, &QPlainTextEdit::textChanged, Memo, [Memo, MaxLength] {
        const QString text = Memo->toPlainText();
        if (text.size() <= MaxLength)
            return;
        Memo->setPlainText(text.left(MaxLength));
        Memo->moveCursor(QTextCursor::End);
    });
}

void FitMemoLines(QPlainTextEdit *Memo, int Lines)
{
    // Frame and document margin are counted on both top and bottom. Example: frame 1, margin 4,
    // line spacing 16 and 3 lines give 16*3 + 2*(1+4) = 58.
    const int margins = 2 * (Memo->frameWidth() + int(Memo->document()->documentMargin()));
    Memo->setFixedHeight(Memo->fontMetrics().lineSpacing() * Lines + margins);
}
