// The filter editor's controls and their places.
#include "syswindows/FFilter.h"

#include "controls/ALProgressBar.h"
#include "controls/FloatSpin.h"
#include "controls/RichView.h"
#include "controls/StringAlignGrid.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalViewers.h"
#include "shell/FlatMenus.h"
#include "syswindows/FFilterExplore.h"
#include "syswindows/FSysGeneralLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The edit gets Parent as its Qt parent, which deletes it. Being read-only, it shows a value that
// can be selected and copied but not typed over.
QLineEdit *NewReadOnlyEdit(QWidget *Parent)
{
    auto *edit = new QLineEdit(Parent);
    edit->setReadOnly(true);
    return edit;
}

// With a buddy, the label's & mnemonic moves focus to that widget. Without one, the label only
// shows its text.
QLabel *NewLabel(const QString &Text, QWidget *Parent, QWidget *Buddy = nullptr)
{
    auto *label = new QLabel(Text, Parent);
    if (Buddy)
        label->setBuddy(Buddy);
    return label;
}

// The kind's parameters in a panel that asks for the whole room they take, anew whenever another kind
// changes what they show; given less, they scroll within it. Resized, it tells OnResize.
class TParamsPanel : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    // Runs after every resize of the panel; an empty function is skipped. CreateControls sets it
    // to PlaceLinkBox.
    std::function<void()> OnResize;

    // Asks for the content's whole hint plus the frame on both sides. For example, a 400×300
    // editor inside a 1-pixel frame asks for 402×302. With NoFrame, as CreateControls sets, it
    // asks for exactly the editor's hint. With no widget it falls back to the scroll area's own
    // hint.
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }

protected:
    // QScrollArea filters its widget's events. A layout request from the editor, such as rows
    // shown or hidden for another kind, makes the enclosing layout ask for sizeHint again. The
    // event still goes on to the base class, so the scroll area's own handling of it keeps
    // running.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == widget() && Event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(Watched, Event);
    }

    // The base class runs first, so the viewport and content already have their new size when
    // OnResize reads it.
    void resizeEvent(QResizeEvent *Event) override
    {
        QScrollArea::resizeEvent(Event);
        if (OnResize)
            OnResize();
    }
};

} // namespace

// Builds the whole dialog: the filters tab, the exploration tab, then the progress row with OK and
// Cancel below both tabs. It fills the member pointers that every other method uses.
void TfrmFilter::CreateControls()
{
    setWindowTitle(QStringLiteral("Filtry"));
    PageControl2 = new QTabWidget(this);
    tsFilters = new QWidget(PageControl2);
    tsExploration = new QWidget(PageControl2);
    PageControl2->addTab(tsFilters, QStringLiteral("Filtry"));
    PageControl2->addTab(tsExploration, QStringLiteral("Badanie filtrów"));
    // The exploration tab holds only the TFilterExploration widget, stretched by its page layout.
    Exploration = new TFilterExploration(tsExploration);
    auto *explorationPage = new QVBoxLayout(tsExploration);
    explorationPage->addWidget(Exploration);

    lbFilters = new QListWidget(tsFilters);
    // ScaledWidth scales the minimum width for the screen, so the kind names keep room at any
    // scaling.
    lbFilters->setMinimumWidth(ScaledWidth(170));
    auto *kinds = new QVBoxLayout;
    kinds->addWidget(NewLabel(QStringLiteral("Rodzaje &filtrów:"), tsFilters, lbFilters));
    // Stretch 1 gives the list all the kinds column's height the label does not need.
    kinds->addWidget(lbFilters, 1);

    // The kind's parameters come before the buttons that add them, in the tab order too. They take the
    // room they ask for from the chosen filters' grid, which shrinks to its few least rows first; on a
    // screen with less room still they scroll within their panel, which so never grows the dialog past
    // its screen.
    QWidget *editor = CreateEditor();
    auto *editorPanel = new TParamsPanel(tsFilters);
    editorPanel->setFrameShape(QFrame::NoFrame);
    // No focus on the scroll area itself, so Tab goes straight into the editor's controls.
    editorPanel->setFocusPolicy(Qt::NoFocus);
    // Given more room than its hint, the editor is stretched to fill the panel instead of sitting
    // in a corner.
    editorPanel->setWidgetResizable(true);
    editorPanel->setWidget(editor);
    // Every resize of the panel places the link box and the group option again, in column 5 or in
    // rows 5 and 6 (see CreateEditor).
    editorPanel->OnResize = [this] { PlaceLinkBox(); };
    EditorPanel = editorPanel;
    btnAddFlt = new QPushButton(QStringLiteral("&Dodaj filtr"), tsFilters);
    btnChangeFlt = new QPushButton(QStringLiteral("&Zmień filtr"), tsFilters);
    auto *editButtons = new QVBoxLayout;
    editButtons->addWidget(btnAddFlt);
    editButtons->addWidget(btnChangeFlt);
    // The stretch keeps both buttons at the top of their column.
    editButtons->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(kinds);
    // Stretch 1 gives the parameters panel all the width between the kinds list and the buttons.
    top->addWidget(editorPanel, 1);
    top->addLayout(editButtons);

    auto *page = new QVBoxLayout(tsFilters);
    page->addLayout(top);
    // The selection takes the height left over. Its grid ignores its own height hint
    // (CreateSelection), so the top row gets what it asks for first.
    page->addWidget(CreateSelection(), 1);
    page->addWidget(CreateRunPanel());

    // The progress bar, its label and OK and Cancel belong to the dialog, not to a tab. They stay
    // visible on both pages, and the exploration shares the bar with the filtering run.
    ProgressBar1 = NewProgressBar(this);
    lblProgress = NewPercentLabel(this);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(lblProgress);
    bottom->addSpacing(ScaledWidth(16));
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl2, 1);
    layout->addLayout(bottom);
    // Starting size of 880×600, scaled like the other sizes.
    resize(ScaledSize(880, 600));
    XPMenu1 = NewFormXPMenu(this);
    // No button is the dialog's default: Return presses only the button that has the focus.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
}

// Creates the controls of every filter kind at once in one group box. The combination panel and
// the draws-range panel take the same grid cells as the first relation, so showing more than one
// of them would stack them.
QWidget *TfrmFilter::CreateEditor()
{
    auto *editor = new QGroupBox(QStringLiteral("Parametry filtru"), tsFilters);
    // Takes references so the same code fills the pointers of both relations. The spins are
    // created first so the labels can name them as buddies. Each spin takes whole values from 0 to
    // 100 and starts at 0.
    const auto newRange = [editor](QLabel *&From, TFloatSpin *&FromSpin, QLabel *&To, TFloatSpin *&ToSpin) {
        FromSpin = NewIntSpin(editor, 0, 100, 0);
        ToSpin = NewIntSpin(editor, 0, 100, 0);
        From = NewLabel(QStringLiteral("Od:"), editor, FromSpin);
        To = NewLabel(QStringLiteral("Do:"), editor, ToSpin);
    };
    F_cb1 = new QComboBox(editor);
    // The title starts empty; its buddy lets its mnemonic focus the combo.
    F_lblTitle1 = NewLabel(QString(), editor, F_cb1);
    newRange(F_lblFrom1, F_seFrom1, F_lblTo1, F_seTo1);
    F_cb2 = new QComboBox(editor);
    F_lblTitle2 = NewLabel(QString(), editor, F_cb2);
    newRange(F_lblFrom2, F_seFrom2, F_lblTo2, F_seTo2);

    F_Digits = new QGroupBox(QStringLiteral("Cyfry"), editor);
    auto *digits = new QGridLayout(F_Digits);
    // Ten check boxes, one per digit 0 to 9, in row 0 columns 0 to 9; F_cbD is indexed by the
    // digit itself.
    for (int digit = 0; digit < 10; ++digit) {
        F_cbD[size_t(digit)] = new QCheckBox(QString::number(digit), F_Digits);
        digits->addWidget(F_cbD[size_t(digit)], 0, digit);
    }
    F_btnSelAll = new QPushButton(QStringLiteral("Zaznacz wszystkie"), F_Digits);
    F_btnDeSelAll = new QPushButton(QStringLiteral("Odznacz wszystkie"), F_Digits);
    // Each button spans five columns, so they sit as halves under digits 0–4 and 5–9.
    digits->addWidget(F_btnSelAll, 1, 0, 1, 5);
    digits->addWidget(F_btnDeSelAll, 1, 5, 1, 5);

    F_Comb = new QWidget(editor);
    F_eComb = new QLineEdit(F_Comb);
    F_btnComb = new QPushButton(QStringLiteral("Wybierz..."), F_Comb);
    auto *comb = new QHBoxLayout(F_Comb);
    // No inner margins, so the row lines up with the grid's other rows.
    comb->setContentsMargins(0, 0, 0, 0);
    comb->addWidget(NewLabel(QStringLiteral("Kombinacja:"), F_Comb, F_eComb));
    comb->addWidget(F_eComb, 1);
    comb->addWidget(F_btnComb);

    pFltDate = new QWidget(editor);
    txtFltDate = new TRichView(pFltDate);
    SetupSummaryViewer(txtFltDate);
    btnFltDate = new QPushButton(QStringLiteral("Wybi&erz..."), pFltDate);
    auto *date = new QGridLayout(pFltDate);
    date->setContentsMargins(0, 0, 0, 0);
    date->addWidget(NewLabel(QStringLiteral("Zakres losowań:"), pFltDate), 0, 0);
    date->addWidget(txtFltDate, 1, 0);
    // The button sits at the top of the row beside the viewer, and column 0's stretch gives the
    // viewer the width.
    date->addWidget(btnFltDate, 1, 1, Qt::AlignTop);
    date->setColumnStretch(0, 1);

    chkExclusive = new QCheckBox(QStringLiteral("Dozwolone inne grupy"), editor);
    gbLink = new QGroupBox(QStringLiteral("Rodzaj łączenia filtrów w grupie"), editor);
    rbAND = new QRadioButton(QStringLiteral("A&ND"), gbLink);
    rbOR = new QRadioButton(QStringLiteral("O&R"), gbLink);
    // The two radio buttons share the link box, so checking one clears the other; AND is checked
    // at the start.
    rbAND->setChecked(true);
    auto *link = new QHBoxLayout(gbLink);
    link->addWidget(rbAND);
    link->addWidget(rbOR);

    // Rows 0 and 1 hold the first relation, or the combination or draws-range panel in its place; rows
    // 2 and 3 the second relation; row 4 the digits. Column 5, or rows 5 and 6 where the panel is too
    // narrow, hold the link box and the group option (PlaceLinkBox).
    EditorGrid = new QGridLayout(editor);
    EditorGrid->addWidget(F_lblTitle1, 0, 0, 1, 5);
    EditorGrid->addWidget(F_cb1, 1, 0);
    EditorGrid->addWidget(F_lblFrom1, 1, 1);
    EditorGrid->addWidget(F_seFrom1, 1, 2);
    EditorGrid->addWidget(F_lblTo1, 1, 3);
    EditorGrid->addWidget(F_seTo1, 1, 4);
    // Both panels span rows 0–1 and columns 0–4, the same cells as the first relation's title and
    // controls.
    EditorGrid->addWidget(F_Comb, 0, 0, 2, 5);
    EditorGrid->addWidget(pFltDate, 0, 0, 2, 5);
    EditorGrid->addWidget(F_lblTitle2, 2, 0, 1, 5);
    EditorGrid->addWidget(F_cb2, 3, 0);
    EditorGrid->addWidget(F_lblFrom2, 3, 1);
    EditorGrid->addWidget(F_seFrom2, 3, 2);
    EditorGrid->addWidget(F_lblTo2, 3, 3);
    EditorGrid->addWidget(F_seTo2, 3, 4);
    // The digits span six columns, column 5 included, so they run under the link box's place as
    // well.
    EditorGrid->addWidget(F_Digits, 4, 0, 1, 6);
    // Column 0 takes the spare width, so the combos widen and the range spins keep their size.
    EditorGrid->setColumnStretch(0, 1);
    // Row 7 takes the spare height, which keeps every control, the link box in rows 5 and 6
    // included, at the top.
    EditorGrid->setRowStretch(7, 1);
    for (QComboBox *combo : {F_cb1, F_cb2})
        combo->setMinimumWidth(ScaledWidth(130));
    // The caller places the returned box in a TParamsPanel; it is not added to any layout here.
    return editor;
}

// Builds the chosen filters' grid with its delete buttons, and below them the symbolic expression
// with the buttons that write and read saved sets.
QWidget *TfrmFilter::CreateSelection()
{
    auto *panel = new QWidget(tsFilters);
    sgSelFlts = NewGrid(panel, 3, 2, 0, 1);
    // A click selects the whole row, so a row stands for one chosen filter.
    sgSelFlts->setOptions(sgSelFlts->Options() | goRowSelect);
    // Only the room the rest leaves: the grid asks for none beyond its least rows.
    KeepRowsInView(sgSelFlts, 2);
    // An ignored vertical policy lets the layout give the grid whatever height is left. The
    // horizontal policy stays as it was.
    sgSelFlts->setSizePolicy(sgSelFlts->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    // Three columns, 28, 123 and 579 wide.
    SetHeader(sgSelFlts, {QStringLiteral("F"), QStringLiteral("Nazwa filtru"), QStringLiteral("Parametry")},
              {28, 123, 579});
    btnDelete = new QPushButton(QStringLiteral("Usuń filt&r"), panel);
    btnDelAll = new QPushButton(QStringLiteral("Usuń wsz&ystkie"), panel);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnDelAll);
    buttons->addStretch(1);
    // The expression beside its label and the buttons of saved sets beside it: the grid's few least rows
    // then set how little room the chosen filters need, which leaves the more to the kind's parameters.
    eSym = NewReadOnlyEdit(panel);
    btnWriteFlts = new QPushButton(QStringLiteral("Zap&isz filtry..."), panel);
    btnReadFlts = new QPushButton(QStringLiteral("W&czytaj filtry..."), panel);
    auto *expression = new QHBoxLayout;
    expression->addWidget(NewLabel(QStringLiteral("Zapis symboliczny:"), panel, eSym));
    expression->addWidget(eSym, 1);
    expression->addWidget(btnWriteFlts);
    expression->addWidget(btnReadFlts);

    // Label in row 0; grid and delete buttons in row 1; the expression row spans both columns in
    // row 2. Column 0 and row 1 take all the spare room, so only the grid grows.
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NewLabel(QStringLiteral("&Wybrane filtry:"), panel, sgSelFlts), 0, 0);
    layout->addWidget(sgSelFlts, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addLayout(expression, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    return panel;
}

// Builds the bottom strip: the three combination counts, the filter type, the options and the run
// button.
QWidget *TfrmFilter::CreateRunPanel()
{
    auto *panel = new QWidget(tsFilters);
    eAllComb = NewReadOnlyEdit(panel);
    eTrueComb = NewReadOnlyEdit(panel);
    eAfterComb = NewReadOnlyEdit(panel);
    auto *counts = new QGroupBox(QStringLiteral("Liczba kombinacji"), panel);
    auto *countGrid = new QGridLayout(counts);
    countGrid->addWidget(NewLabel(QStringLiteral("Wszystkich:"), counts, eAllComb), 0, 0);
    countGrid->addWidget(eAllComb, 0, 1);
    countGrid->addWidget(NewLabel(QStringLiteral("Zgodne z filtrem"), counts, eTrueComb), 1, 0);
    countGrid->addWidget(eTrueComb, 1, 1);
    countGrid->addWidget(NewLabel(QStringLiteral("Po filtrowaniu"), counts, eAfterComb), 2, 0);
    countGrid->addWidget(eAfterComb, 2, 1);

    auto *type = new QGroupBox(QStringLiteral("Rodzaj filtru"), panel);
    rbFltFind = new QRadioButton(QStringLiteral("Filtr typu zna&jdź"), type);
    rbFltDel = new QRadioButton(QStringLiteral("Filtr typu &usuń"), type);
    // Find is checked at the start. BuildResult copies this choice into the result filter's
    // FindType.
    rbFltFind->setChecked(true);
    auto *typeBox = new QVBoxLayout(type);
    typeBox->addWidget(rbFltFind);
    typeBox->addWidget(rbFltDel);

    auto *options = new QGroupBox(QStringLiteral("Opcje"), panel);
    chkOptDelComb = new QCheckBox(QStringLiteral("Usuń &kombinacje"), options);
    chkOptNewWindow = new QCheckBox(QStringLiteral("O&twórz w nowym oknie"), options);
    auto *optionBox = new QVBoxLayout(options);
    optionBox->addWidget(chkOptDelComb);
    optionBox->addWidget(chkOptNewWindow);

    // Same caption as FilterCaption in the run code. StartRun switches it to Stop and
    // EnableRunControls switches it back.
    btnDoFilter = new QPushButton(QStringLiteral("&Przelicz"), panel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The counts box takes the spare width. The run button sits at the bottom, level with the
    // boxes' lower edge.
    layout->addWidget(counts, 1);
    layout->addWidget(type);
    layout->addWidget(options);
    layout->addWidget(btnDoFilter, 0, Qt::AlignBottom);
    return panel;
}
