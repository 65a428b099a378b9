/*
 * A modal dialog for choosing a set of numbers, on a number pad, by typing them or by reading them
 * from a file, for a new or edited draw, a combination or a plain choice of numbers. Callers go
 * through SelectComb: Clear resets the settings fields, the Setup callback fills them, and Prepare
 * applies them to the pad, labels and date box before the dialog runs. Each change the pad reports
 * refreshes the shown choice and enables OK only while the count lies in MinLen..MaxLen. OK copies
 * the choice and the date into Numbers, Count and Date, which SelectComb returns once the dialog
 * is accepted.
 */
#include "shell/FSelectComb.h"

#include "engine/UDrawsDB.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalMessages.h"
#include "shell/FReadComb.h"
#include "shell/GuardedConnect.h"
#include "shell/NumberPad.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TfrmSelectComb::TfrmSelectComb(QWidget *parent) : QDialog(parent)
{
    CreateControls();
    Clear();
}

void TfrmSelectComb::CreateControls()
{
    gbKey = new TNumberPad(this);
    // Every change the pad reports, including a reset by the Clear button, goes through
    // SelectionChanged, which keeps the shown choice and the OK button in step with the pad.
    gbKey->OnChange = guardedCall(this, &TfrmSelectComb::SelectionChanged);

    // The dialog is itself a TNumberChoiceBoxes. Assigning through the base reference fills its
    // box fields (gbSelected, gbInput, eInput, btnReadNums and the labels) with widgets built for
    // this dialog. They must exist before the layout below places them.
    static_cast<TNumberChoiceBoxes &>(*this) = BuildNumberChoiceBoxes(this);
    connectGuarded(btnReadNums, &QPushButton::clicked, this, &TfrmSelectComb::btnReadNumsClick);

    gbDate = new QGroupBox(this);
    auto *dateLabel = new QLabel(QStringLiteral("&Data losowania:"), gbDate);
    dtDateDraw = NewDateEdit(gbDate);
    dateLabel->setBuddy(dtDateDraw);
    auto *date = new QHBoxLayout(gbDate);
    date->addWidget(dateLabel);
    date->addWidget(dtDateDraw);
    date->addStretch(1);

    btnReset = new QPushButton(QStringLiteral("Wy&czyść"), this);
    connectGuarded(btnReset, &QPushButton::clicked, gbKey, &TNumberPad::Clear);
    btnRead = new QPushButton(QStringLiteral("Wc&zytaj..."), this);
    connectGuarded(btnRead, &QPushButton::clicked, this, &TfrmSelectComb::btnReadClick);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmSelectComb::btnOKClick);
    btnCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    // Cancel only rejects, so nothing is copied into Numbers or Date, and SelectComb returns no
    // value.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnReset, btnRead, btnOK, btnCancel})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(gbSelected);
    right->addWidget(gbInput);
    right->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(gbKey, 0, Qt::AlignTop);
    top->addLayout(right, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized, so hiding gbDate outside draw mode
    // shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(gbDate);
}

void TfrmSelectComb::Clear()
{
    // Ranges of 1 keep a dialog that was never set up consistent. SelectComb calls Clear again
    // before its Setup.
    MinLen = 1;
    MaxLen = 1;
    MaxNumber = 1;
    Mode = scmNumbers;
    Default.clear();
    Key.clear();
    Editing = false;
    Sorted = true;
    DrawsMan = nullptr;
    Date = 0;
    Count = 0;
    Numbers.clear();
}

// Reads the settings fields once. It must run after they are set and before the dialog is shown.
void TfrmSelectComb::Prepare()
{
    switch (Mode) {
    case scmDraw:
        setWindowTitle(Editing ? QStringLiteral("Edycja losowania") : QStringLiteral("Nowe losowanie"));
        break;
    case scmComb:
        setWindowTitle(Editing ? QStringLiteral("Edycja kombinacji") : QStringLiteral("Nowa kombinacja"));
        break;
    default:
        setWindowTitle(QStringLiteral("Wybór kombinacji"));
        break;
    }
    gbKey->Sorted = Sorted;
    BuildChoicePad(*gbKey, MaxNumber);
    // MinLen 6 and MaxLen 6 show "6". MinLen 1 and MaxLen 10 show "1 -  10".
    lblToSelect->setText(MinLen == MaxLen ? QString::number(MinLen)
                                          : QString::number(MinLen) + QStringLiteral(" -  ") + QString::number(MaxLen));
    gbDate->setVisible(Mode == scmDraw);
    if (Mode == scmDraw)
        dtDateDraw->setDate(ToQDate(Editing ? Date : std::floor(Now())));
    // The key first, so that no number of the default outside it is chosen.
    if (!Key.empty())
        gbKey->RestrictTo(Key);
    ApplyComb(Default);
}

// The text is rebuilt from what the pad holds after Load, not from Comb, so the typed box always
// matches the pad.
void TfrmSelectComb::ApplyComb(const TDynByteArr &Comb)
{
    gbKey->Load(Comb);
    eInput->setPlainText(NumbersText(gbKey->Chosen(), "%d "));
}

void TfrmSelectComb::SelectionChanged()
{
    const int count = int(gbKey->Chosen().size());
    ShowChosen(gbKey->Chosen());
    // For example, with MinLen and MaxLen both 6, five chosen numbers leave OK disabled and six
    // enable it.
    btnOK->setEnabled(MinLen <= count && count <= MaxLen);
}

void TfrmSelectComb::btnReadNumsClick()
{
    // Parse failure leaves the pad as it was.
    if (const auto typed = TypedNumbers(MaxNumber, MaxLen, Sorted))
        ApplyComb(*typed);
}

void TfrmSelectComb::btnReadClick()
{
    if (const auto numbers = ReadCombSet(this))
        ApplyComb(*numbers);
}

void TfrmSelectComb::btnOKClick()
{
    if (!CheckDateFields(this))
        return;
    const TDynByteArr &chosen = gbKey->Chosen();
    // The count is checked here as well as through OK's enabled state. Any failure returns and
    // keeps the dialog open.
    if (int(chosen.size()) < MinLen || int(chosen.size()) > MaxLen) {
        MsgBox(QStringLiteral("Nie wybrano odpowiedniej ilości liczb."), QString(), MsgFlagsNotice);
        return;
    }
    const TDateTime date = FromQDate(dtDateDraw->date());
    // Only draws with a draws manager are checked. Editing a draw without changing its day skips
    // the lookup. Any other date already present is refused.
    if (Mode == scmDraw && DrawsMan && !(Editing && date == std::floor(Date)) && DrawsMan->IndexOfDate(date) >= 0) {
        MsgBox(QStringLiteral("Istnieje już losowanie o takiej dacie!"), QString(), MsgFlagsNotice);
        return;
    }
    // The results are written only once every check has passed.
    Numbers = chosen;
    Count = int(Numbers.size());
    Date = date;
    accept();
}

// The dialog lives on the stack, so the result is copied out before it goes. Anything but Accepted
// gives nullopt.
std::optional<TSelectedComb> SelectComb(QWidget *Owner, const std::function<void(TfrmSelectComb &)> &Setup)
{
    TfrmSelectComb dialog(Owner);
    dialog.Clear();
    Setup(dialog);
    dialog.Prepare();
    if (platform::execModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return TSelectedComb{dialog.Numbers, dialog.Date};
}

std::optional<TSelectedComb> SelectNumbers(QWidget *Owner, const TNumbersChoice &Choice)
{
    // Editing, Sorted and DrawsMan keep Clear's values (false, true, null), so the date box stays
    // hidden and no date is checked.
    return SelectComb(Owner, [&Choice](TfrmSelectComb &Dialog) {
        Dialog.MinLen = Choice.MinLen;
        Dialog.MaxLen = Choice.MaxLen;
        Dialog.MaxNumber = Choice.MaxNumber;
        Dialog.Mode = scmNumbers;
        Dialog.Default = Choice.Default;
        Dialog.Key = Choice.Key;
    });
}
