#pragma once
// A date field edited as a text of three parts between fixed dots. A digit fills the part it is typed in,
// a part full of digits moves on to the next, and a '.' ends a shorter part ("1.2.2019"); typing starts
// over the part at the cursor, or over the selection. Backspace and Delete remove the nearest digit
// before or after the cursor, across the dots; Home, End, Left and Right move the typing to a part. The
// date follows the text while the text is a date; the typing ends with the last part full, with a '.'
// after it, with a step or Return, or when a click or leaving the field ends it. A two-digit year is the
// one of 19yy and 20yy nearest to today.
// A text that is then no date within the field's range (an impossible day or month, a part left empty, a
// year of one or three digits) is refused with a beep and stays as typed, marked, with the reason in its
// tool tip, until the user corrects it or the program sets a date: the field keeps the date it had before
// the typing but holds no date the dialog may take (HoldsDate). No step, nor any other key, makes a date
// out of such a text; a character that is no digit nor dot is refused.

#include <QDateEdit>
#include <QString>

#include <array>

class TTypedDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit TTypedDateEdit(QWidget *Parent = nullptr);

    // False while the field shows a text typed that is no date within its range: refused, or not yet done.
    bool HoldsDate() const;
    // Why the text shown was refused; empty while no refused text is shown.
    QString Refusal() const;

signals:
    // HoldsDate changed.
    void HoldsDateChanged();

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    bool focusNextPrevChild(bool Next) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void StartTyping();
    // The cursor and the selection as the edit shows them (the program may have selected its text).
    void ReadCursor();
    bool Typing() const;
    void TypeDigit(QChar Digit);
    void EndPart();
    void Erase(bool Backward);
    void EraseSelection();
    void SelectPart(int Part);
    void MovePart(int Key);
    void ShowTyped();
    // Ends the typing: a text that is a date is taken, one that is not is refused. Whether the field holds
    // a date after it.
    bool EndTyping();
    bool FinishTyping();
    void TakeTyped(const QDate &Typed);
    void Refuse(const QString &Reason);
    void RefuseKey();
    void ShowReason(const QString &Reason);
    // The date the text typed reads; none, with Reason set, when it reads no date within the range.
    QDate ReadTyped(QString *Reason = nullptr) const;
    // The refused text's mark (colour and tool tip) as the field now stands, and HoldsDateChanged when
    // whether it holds a date changed.
    void SyncMark();
    // Runs a handler of the spin box, which sets the text of the date, and shows the text typed again.
    template <typename Handler>
    void KeepingTyped(Handler Base);

    int PartAt(int Pos) const;
    int PartStart(int Part) const;
    int PartEnd(int Part) const;
    int PartSize(int Part) const;

    bool FTyping = false;
    QDate FStart;      // the date before the typing, kept while the typed text is no date
    QString FText;     // the text typed: the digits of the three parts between two dots
    int FPos = 0;      // the cursor in FText
    int FSelected = 0; // the characters selected from FPos on
    QString FRefusal;  // why FText was refused; empty while it was not
    bool FMarked = false;
    bool FHeld = true; // HoldsDate when last told
    std::array<Section, 3> FKinds = {};
};
