/*
 * Lets the user type a date as digits and dots instead of stepping the spin box's sections. The
 * first digit, dot or erase key starts typing: the section kinds, the date and the shown text are
 * copied, and from then on FText, with caret FPos and selection length FSelected, is the master
 * copy of the text, rewritten into the inner line edit after every key. Each change is parsed, and
 * a whole, valid date within range becomes the field's date at once. A refused text beeps, turns
 * red, shows its reason and sets the date back to the one typing began from. Typing ends when a
 * text is taken, when the field is disabled, or as soon as the line edit shows something other
 * than FText.
 */
#include "controls/TypedDateEdit.h"

#include "controls/MessageBeep.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QChar Dot = u'.';
// Text and highlight colour of a refused text, set through the line edit's palette in SyncMark.
const QColor RefusedColour(0xC0, 0x00, 0x00);

// Digits a part may hold: four for the year, two for day and month; TypeDigit refuses more, and
// EndPart moves on once they are reached.
int DigitsOf(QDateTimeEdit::Section Kind)
{
    return Kind == QDateTimeEdit::YearSection ? 4 : 2;
}

// Of 19yy and 20yy the year nearest to this year; the earlier when both are as near.
int NearestYear(int TwoDigits)
{
    const int thisYear = QDate::currentDate().year();
    const int early = 1900 + TwoDigits;
    const int late = 2000 + TwoDigits;
    // The two candidates lie 100 years apart, so while this year falls between them 20yy wins only
    // when it is fewer than 50 years ahead; at exactly 50 the tie goes to 19yy.
    return std::abs(late - thisYear) < std::abs(thisYear - early) ? late : early;
}

} // namespace

TTypedDateEdit::TTypedDateEdit(QWidget *Parent) : QDateEdit(Parent)
{
    // The filter sees clicks in the inner line edit before the line edit moves its own caret (see
    // eventFilter).
    lineEdit()->installEventFilter(this);
}

bool TTypedDateEdit::HoldsDate() const
{
    // Outside typing the spin box holds a date; while typing, only a text that ReadTyped accepts
    // counts.
    return !Typing() || ReadTyped().isValid();
}

QString TTypedDateEdit::Refusal() const
{
    return Typing() ? FRefusal : QString();
}

void TTypedDateEdit::keyPressEvent(QKeyEvent *Event)
{
    // A display format whose section count differs from FKinds cannot be split by dots into these
    // parts, so the spin box keeps its own behaviour.
    if (sectionCount() != int(FKinds.size())) {
        QDateEdit::keyPressEvent(Event);
        return;
    }
    const int key = Event->key();
    // The keypad flag is dropped so that digits and Enter from the number pad count as plain keys.
    const Qt::KeyboardModifiers modifiers = Event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const QString text = Event->text();
    // Shift may be held for a typed character; any other modifier keeps the key from counting as
    // text.
    const bool typed =
        (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && text.size() == 1 && text[0].isPrint();
    const bool digit = typed && text[0].isDigit();
    const bool separator = typed && text[0] == Dot;
    const bool backspace = plain && key == Qt::Key_Backspace;
    const bool erase = backspace || (plain && key == Qt::Key_Delete);
    if (digit || separator || erase) {
        Event->accept();
        if (Typing()) {
            ReadCursor();
        } else {
            StartTyping();
            // On a fresh start with only a caret, the part under it is selected so that the first
            // digit replaces that part instead of adding to it; an erase key acts on the caret as
            // it stands.
            if (!erase && FSelected == 0)
                SelectPart(PartAt(FPos));
        }
        // A dot ends a non-empty part by selecting the next one, as a full part does; a dot in an
        // empty or selected part only redraws, so no dot is ever added to the text.
        if (erase)
            Erase(backspace);
        else if (digit)
            TypeDigit(text[0]);
        else if (FSelected == 0 && PartSize(PartAt(FPos)) > 0)
            EndPart();
        else
            ShowTyped();
        return;
    }
    if (typed) {
        Event->accept();
        // Any other printable character is swallowed with a beep and a tip, and never reaches the
        // spin box.
        RefuseKey();
        return;
    }
    // Without typing, arrows, Return and the other keys keep the spin box's stepping and section
    // moves.
    if (!Typing()) {
        QDateEdit::keyPressEvent(Event);
        return;
    }
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // With a modifier held the key is left to the parent widgets; the spin box's own handler
        // is not called.
        Event->setAccepted(plain);
        if (plain)
            MovePart(key);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A text that parses is taken first, so the step or Return acts on that date: "5.1.99"
        // followed by Up takes the date, then steps the section the caret was in.
        if (EndTyping()) {
            QDateEdit::keyPressEvent(Event);
            return;
        }
        // A text that is no date is not stepped; Return goes on to the window, whose OK finds the field.
        Event->setAccepted(key != Qt::Key_Return && key != Qt::Key_Enter);
        return;
    default:
        // Escape, the modifiers and the other keys are the window's; the spin box would set the text.
        Event->ignore();
    }
}

void TTypedDateEdit::StartTyping()
{
    // The section kinds are read once per typing, so ReadTyped matches the parts against the
    // format the text was built from.
    for (int i = 0; i < int(FKinds.size()); ++i)
        FKinds[size_t(i)] = sectionAt(i);
    // FStart is what Refuse goes back to after live typing has moved the date.
    FStart = date();
    FText = textFromDateTime(dateTime());
    FRefusal.clear();
    FTyping = true;
    ReadCursor();
}

void TTypedDateEdit::ReadCursor()
{
    const QLineEdit *edit = lineEdit();
    // A selection counts from its left end; both values are clamped to FText so that a text the
    // base shortened is never indexed past its end.
    FPos = std::min(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
                    int(FText.size()));
    FSelected = std::min(int(edit->selectedText().size()), int(FText.size()) - FPos);
}

bool TTypedDateEdit::Typing() const
{
    // A date set otherwise (a step, the calendar, the program) has replaced the text typed.
    return FTyping && lineEdit()->text() == FText;
}

void TTypedDateEdit::TypeDigit(QChar Digit)
{
    EraseSelection();
    const int part = PartAt(FPos);
    const int digits = DigitsOf(FKinds[size_t(part)]);
    // The selection was erased first, so typing over a selected full part works; only a full part
    // with a bare caret beeps, e.g. a third digit after the day "15".
    if (PartSize(part) >= digits) {
        MessageBeep(0);
        ShowTyped();
        return;
    }
    // Any edit clears the earlier refusal, so the next FinishTyping beeps and reports again.
    FRefusal.clear();
    FText.insert(FPos++, Digit);
    // Filling the part moves on: the day "1" plus "5" gives "15", two digits are reached, and the
    // month part is selected.
    if (PartSize(part) == digits)
        EndPart();
    else
        ShowTyped();
}

void TTypedDateEdit::EndPart()
{
    const int next = PartAt(FPos) + 1;
    if (next < int(FKinds.size())) {
        SelectPart(next);
        ShowTyped();
    } else if (!FinishTyping()) {
        // The whole text refused stays selected, so that the date is typed again over it.
        FPos = 0;
        FSelected = int(FText.size());
        ShowTyped();
    }
}

void TTypedDateEdit::Erase(bool Backward)
{
    if (FSelected > 0) {
        EraseSelection();
    } else if (Backward) {
        // Backspace skips the dots left of the caret and removes the digit before them, so "12.|3"
        // loses the "2" and every part keeps its place.
        int at = FPos - 1;
        while (at >= 0 && FText[at] == Dot)
            --at;
        if (at >= 0) {
            FRefusal.clear();
            FText.remove(at, 1);
            FPos = at;
        }
    } else {
        // Delete likewise skips dots to the right and removes the next digit; the caret stays
        // where it is.
        int at = FPos;
        while (at < FText.size() && FText[at] == Dot)
            ++at;
        if (at < FText.size()) {
            FRefusal.clear();
            FText.remove(at, 1);
        }
    }
    ShowTyped();
}

void TTypedDateEdit::EraseSelection()
{
    if (FSelected == 0)
        return;
    // Dots inside the selection are kept, so erasing across parts empties their digits but not the
    // separators: "5.1.99" wholly selected becomes "..".
    QString kept;
    for (int i = 0; i < FText.size(); ++i)
        if (FText[i] == Dot || i < FPos || i >= FPos + FSelected)
            kept += FText[i];
    FText = kept;
    FSelected = 0;
    FRefusal.clear();
}

void TTypedDateEdit::SelectPart(int Part)
{
    FPos = PartStart(Part);
    FSelected = PartSize(Part);
}

void TTypedDateEdit::MovePart(int Key)
{
    const int last = int(FKinds.size()) - 1;
    const int part = PartAt(FPos);
    switch (Key) {
    case Qt::Key_Home:
        SelectPart(0);
        break;
    case Qt::Key_End:
        SelectPart(last);
        break;
    case Qt::Key_Left:
        // Left and Right stop at the first and last part instead of wrapping.
        SelectPart(std::max(part - 1, 0));
        break;
    default:
        SelectPart(std::min(part + 1, last));
    }
    ShowTyped();
}

void TTypedDateEdit::ShowTyped()
{
    // A text that already parses moves the field's date with each key, before the line edit is
    // rewritten.
    const QDate typed = ReadTyped();
    if (typed.isValid()) {
        FRefusal.clear();
        setDate(typed);
    }
    QLineEdit *edit = lineEdit();
    // Signals are blocked so that the spin box does not react to the rewritten text as if the user
    // had typed it.
    const QSignalBlocker blocker(edit);
    // The spin box's validator would fill in the parts of a text typed halfway.
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    // Writing FText after setDate puts back the typed form that setDate replaced, so Typing()
    // stays true.
    edit->setText(FText);
    edit->setValidator(validator);
    if (FSelected > 0)
        edit->setSelection(FPos, FSelected);
    else
        edit->setCursorPosition(FPos);
    SyncMark();
}

bool TTypedDateEdit::EndTyping()
{
    // Without typing there is nothing to check, and the caller may go ahead.
    return !Typing() || FinishTyping();
}

bool TTypedDateEdit::FinishTyping()
{
    QString reason;
    const QDate typed = ReadTyped(&reason);
    if (typed.isValid()) {
        TakeTyped(typed);
        return true;
    }
    // A refusal already shown is not repeated: a second Return on the same text neither beeps nor
    // shows the tip again until an edit clears FRefusal.
    if (FRefusal.isEmpty())
        Refuse(reason);
    return false;
}

void TTypedDateEdit::TakeTyped(const QDate &Typed)
{
    FTyping = false;
    FRefusal.clear();
    // The spin box's current section follows the part the caret was in, so a following Up or Down
    // steps that part.
    const int part = std::min(PartAt(FPos), int(FKinds.size()) - 1);
    setDate(Typed);
    setCurrentSectionIndex(part);
    setSelectedSection(FKinds[size_t(part)]);
    SyncMark();
}

void TTypedDateEdit::Refuse(const QString &Reason)
{
    MessageBeep(0);
    // The date the typing followed returns to the one before it; the text stays.
    if (date() != FStart)
        setDate(FStart);
    ShowTyped();
    // FRefusal is set after ShowTyped, whose SyncMark still saw the text as unrefused; the second
    // SyncMark marks it red.
    FRefusal = Reason;
    SyncMark();
    ShowReason(Reason);
}

void TTypedDateEdit::RefuseKey()
{
    MessageBeep(0);
    ShowReason(QStringLiteral("Dozwolone znaki: cyfry i kropka"));
}

void TTypedDateEdit::ShowReason(const QString &Reason)
{
    // The tip appears just below the field's lower left corner.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), Reason, this);
}

QDate TTypedDateEdit::ReadTyped(QString *Reason) const
{
    int day = 0, month = 0, year = 0;
    bool whole = true;
    for (int part = 0; part < int(FKinds.size()); ++part) {
        const QString digits = FText.mid(PartStart(part), PartSize(part));
        // An empty part reads as 0; only the whole flag tells it apart from a typed zero.
        const int value = digits.toInt();
        switch (FKinds[size_t(part)]) {
        case DaySection:
            day = value;
            whole = whole && !digits.isEmpty();
            break;
        case MonthSection:
            month = value;
            whole = whole && !digits.isEmpty();
            break;
        default:
            // For the year, two digits pick the nearest century, four are taken as they are, and
            // any other length leaves the date incomplete.
            if (digits.size() == 2)
                year = NearestYear(value);
            else if (digits.size() == DigitsOf(YearSection))
                year = value;
            else
                whole = false;
        }
    }
    // The checks run in order: incomplete, then no such day (as with 31.4), then outside
    // minimumDate to maximumDate, whose bounds are shown in the field's own format.
    const QDate typed(year, month, day);
    QString reason;
    if (!whole)
        reason = QStringLiteral("Niepełna data");
    else if (!typed.isValid())
        reason = QStringLiteral("Nie ma takiej daty");
    else if (typed < minimumDate() || typed > maximumDate())
        reason = QStringLiteral("Dozwolone daty: od %1 do %2")
                     .arg(minimumDate().toString(displayFormat()), maximumDate().toString(displayFormat()));
    if (Reason)
        *Reason = reason;
    // An invalid QDate stands for refusal; the reason is written only when the caller asks for it.
    return reason.isEmpty() ? typed : QDate();
}

void TTypedDateEdit::SyncMark()
{
    const QString reason = Refusal();
    const bool marked = !reason.isEmpty();
    // The palette is touched only when the marked state flips, not on every paint.
    if (marked != FMarked) {
        FMarked = marked;
        // An empty palette makes the text inherit the field's colours again.
        QPalette colours;
        if (marked) {
            colours = palette();
            colours.setColor(QPalette::Text, RefusedColour);
            colours.setColor(QPalette::Highlight, RefusedColour);
        }
        lineEdit()->setPalette(colours);
    }
    // The tooltip holds the reason for as long as the text stays refused, and is emptied once it
    // is not.
    if (toolTip() != reason)
        setToolTip(reason);
    // HoldsDateChanged is emitted only on a change, from whichever call caused it.
    if (const bool held = HoldsDate(); held != FHeld) {
        FHeld = held;
        emit HoldsDateChanged();
    }
}

template <typename Handler>
void TTypedDateEdit::KeepingTyped(Handler Base)
{
    // The base handlers may reset the line edit's text or selection, so the caret is read before
    // them and FText is written back after them.
    const bool typing = Typing();
    if (typing)
        ReadCursor();
    Base();
    if (typing)
        ShowTyped();
}

int TTypedDateEdit::PartAt(int Pos) const
{
    // The part index is the number of dots before the position: in "5.1.99" position 3 is in part
    // 1, and position 4 in part 2.
    return int(FText.left(Pos).count(Dot));
}

int TTypedDateEdit::PartStart(int Part) const
{
    int start = 0;
    // Each step jumps past the next dot: for part 2 of "5.1.99" the dots at 1 and 3 give a start
    // of 4.
    for (int i = 0; i < Part; ++i)
        start = int(FText.indexOf(Dot, start)) + 1;
    return start;
}

int TTypedDateEdit::PartEnd(int Part) const
{
    const int dot = int(FText.indexOf(Dot, PartStart(Part)));
    // The last part runs to the end of the text, so part 2 of "5.1.99" ends at 6 and has size 2.
    return dot < 0 ? int(FText.size()) : dot;
}

int TTypedDateEdit::PartSize(int Part) const
{
    return PartEnd(Part) - PartStart(Part);
}

void TTypedDateEdit::wheelEvent(QWheelEvent *Event)
{
    // The wheel steps only a date; on a refused text the wheel is swallowed, so the text and its
    // reason stay.
    if (EndTyping())
        QDateEdit::wheelEvent(Event);
    else
        Event->accept();
}

void TTypedDateEdit::focusInEvent(QFocusEvent *Event)
{
    KeepingTyped([this, Event] { QDateEdit::focusInEvent(Event); });
    const Qt::FocusReason reason = Event->reason();
    // A return from a pop-up or another window is not a new entry, so the caret and selection are
    // left as they were.
    if (Typing() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        // Back in a field whose text was refused: the date is typed again over it.
        FPos = 0;
        FSelected = int(FText.size());
        ShowTyped();
    }
}

void TTypedDateEdit::focusOutEvent(QFocusEvent *Event)
{
    // A pop-up or another window taking the focus is not leaving the field.
    const Qt::FocusReason reason = Event->reason();
    // Leaving the field takes or refuses the text; a refused text stays typed and marked, for
    // focusInEvent to select when the user comes back.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        EndTyping();
    KeepingTyped([this, Event] { QDateEdit::focusOutEvent(Event); });
}

void TTypedDateEdit::showEvent(QShowEvent *Event)
{
    KeepingTyped([this, Event] { QDateEdit::showEvent(Event); });
}

void TTypedDateEdit::changeEvent(QEvent *Event)
{
    QDateEdit::changeEvent(Event);
    // A field switched off keeps no text typed: it shows its date again.
    if (Event->type() == QEvent::EnabledChange && !isEnabled() && Typing()) {
        FTyping = false;
        FRefusal.clear();
        // Setting the held date again makes the spin box write that date's text, which replaces
        // FText in the line edit.
        setDate(date());
        lineEdit()->deselect();
        SyncMark();
    }
}

void TTypedDateEdit::mousePressEvent(QMouseEvent *Event)
{
    // A press on the spin box itself, such as on its arrows, first takes or refuses the typed
    // text.
    EndTyping();
    QDateEdit::mousePressEvent(Event);
}

void TTypedDateEdit::paintEvent(QPaintEvent *Event)
{
    // The program may have set a date over a refused text.
    SyncMark();
    QDateEdit::paintEvent(Event);
}

bool TTypedDateEdit::focusNextPrevChild(bool Next)
{
    // Tab leaves a field with a text typed, instead of moving the spin box's sections over it.
    return Typing() ? QWidget::focusNextPrevChild(Next) : QDateEdit::focusNextPrevChild(Next);
}

// A click in the text goes to the inner line edit. While a date is typed, the typing goes on in the part
// clicked; else the click ends the typing, and the next digit starts over the part clicked.
bool TTypedDateEdit::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == lineEdit() &&
        (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)) {
        const auto *mouse = static_cast<QMouseEvent *>(Event);
        if (mouse->button() == Qt::LeftButton && Typing()) {
            // The click point becomes a character index and then the part holding it, which is
            // selected whole; returning true keeps the line edit from placing its own caret.
            SelectPart(PartAt(lineEdit()->cursorPositionAt(mouse->position().toPoint())));
            ShowTyped();
            return true;
        }
        // A click outside typing, or with another button, ends any typing (taken or refused) and
        // then reaches the line edit as usual.
        EndTyping();
    }
    return QDateEdit::eventFilter(Watched, Event);
}
