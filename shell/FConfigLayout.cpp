// The options dialog's form: the game above four pages (general settings, the prize table, the download
// sites, the draws-file layout) and OK and Cancel below.
#include "shell/FConfig.h"

#include "controls/Cp1250Validator.h"
#include "controls/FloatSpin.h"
#include "controls/Label2000X.h"
#include "controls/ReturnInFields.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramParams.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/GuardedConnect.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Stakes are amounts from 1 to 10000, shown with two decimals; a column number runs from 1 to
// ColumnMax.
constexpr int StakeMin = 1;
constexpr int StakeMax = 10000;
constexpr int ColumnMax = 100;
constexpr int LayoutTextLength = 3;

// Letters typed into a date format become capitals.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Every input is accepted once it is in capitals, so the only limit on a date format is the
    // edit's maximum length of LayoutTextLength characters.
    State validate(QString &Input, int &) const override
    {
        Input = Input.toUpper();
        return Acceptable;
    }
};

// The precision, the range and the starting value (Min) are all set before Loaded() is called, so
// the spin begins at its lowest allowed amount.
TFloatSpin *NewAmountSpin(QWidget *Parent, double Min, double Max, int Decimals)
{
    auto *spin = new TFloatSpin(Parent);
    spin->SetPrecision(uint8_t(Decimals));
    spin->SetMinValue(Min);
    spin->SetMaxValue(Max);
    spin->SetValue(Min);
    spin->Loaded();
    return spin;
}

// A separator (or, with UpperCase, a date format) of at most three characters.
QLineEdit *NewLayoutText(QWidget *Parent, bool UpperCase = false)
{
    // A plain separator goes through the CP1250 validator, while a date format only has its
    // letters turned into capitals.
    auto *edit = new QLineEdit(Parent);
    edit->setMaxLength(LayoutTextLength);
    if (UpperCase)
        edit->setValidator(new TUpperCaseValidator(edit));
    else
        edit->setValidator(new TCp1250Validator(edit));
    return edit;
}

// The label shares the field's parent, so the field must already have one. As the field's buddy,
// the label's & letter moves the focus to the field.
QLabel *BuddyLabel(const QString &Caption, QWidget *Field)
{
    auto *label = new QLabel(Caption, Field->parentWidget());
    label->setBuddy(Field);
    return label;
}

// Ctrl+Tab and Ctrl+PgDn turn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before, wherever
// the focus is in the dialog: on the game above the pages and in the prize grid too.
void TurnPagesByKeys(QTabWidget *Pages, QWidget *Dialog)
{
    // Qt reports Shift+Tab as Key_Backtab, so the backward Ctrl+Shift+Tab shortcut is written with
    // Backtab and not with Tab.
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    // Each shortcut is a QAction added to the dialog rather than to the tab widget. It therefore
    // fires while the focus is on any of the dialog's widgets.
    for (const auto &[key, step] : keys) {
        auto *turn = new QAction(Dialog);
        turn->setShortcut(key);
        connectGuarded(turn, &QAction::triggered, Pages, [Pages, step = step] {
            // Count is added before the modulo so that a backward step stays non-negative and
            // wraps around. With four pages, stepping back from page 0 gives (0 - 1 + 4) % 4 = 3,
            // and stepping forward from page 3 gives (3 + 1 + 4) % 4 = 0.
            Pages->setCurrentIndex((Pages->currentIndex() + step + Pages->count()) % Pages->count());
        });
        Dialog->addAction(turn);
    }
}

} // namespace

// The whole form is built at construction time. Filling in the values is left to other members.
TfrmConfig::TfrmConfig(QWidget *parent) : TFirstShow<QDialog>(parent)
{
    platform::setHelpContext(this, 204);
    setWindowTitle(QStringLiteral("Ustawienia"));
    CreateControls();
}

TfrmConfig::~TfrmConfig() = default;

// The game combo sits above the pages and stretches across the row. The pages are added in a fixed
// order: general, prizes, sites, file.
void TfrmConfig::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    cbGame = new QComboBox(this);
    auto *gameRow = new QHBoxLayout;
    gameRow->addWidget(BuddyLabel(QStringLiteral("&Gra:"), cbGame));
    gameRow->addWidget(cbGame, 1);
    layout->addLayout(gameRow);

    PageControl1 = new QTabWidget(this);
    ShowWholeTabs(PageControl1);
    tsGeneral = CreateGeneralPage();
    PageControl1->addTab(tsGeneral, QStringLiteral("Ogólne"));
    tsWins = CreateWinsPage();
    PageControl1->addTab(tsWins, QStringLiteral("Tabela wygranych"));
    tsSites = CreateSitesPage();
    PageControl1->addTab(tsSites, QStringLiteral("Import bazy z Internetu"));
    tsFile = CreateFilePage();
    PageControl1->addTab(tsFile, QStringLiteral("Import, export bazy do pliku"));
    layout->addWidget(PageControl1, 1);
    TurnPagesByKeys(PageControl1, this);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    // OK is the default button, so Return in the fields presses it. Cancel's autoDefault is off,
    // so Return does not go to Cancel even when Cancel has the focus.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    btnCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // The game, OK and Cancel signals are connected only after every page has been built. Cancel
    // rejects the dialog directly, while OK goes through btnOKClick.
    connectGuarded(cbGame, &QComboBox::currentIndexChanged, this, &TfrmConfig::cbGameChange);
    connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmConfig::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The page is created without a parent; addTab gives it the tab widget as its parent.
QWidget *TfrmConfig::CreateGeneralPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *stakes = new QFormLayout;
    eBasicRate = NewAmountSpin(page, StakeMin, StakeMax, 2);
    stakes->addRow(BuddyLabel(QStringLiteral("&Stawka podstawowa:"), eBasicRate), eBasicRate);
    eWinRate = NewAmountSpin(page, StakeMin, StakeMax, 2);
    lblWinRate = BuddyLabel(QStringLiteral("Stawka &wygranej:"), eWinRate);
    stakes->addRow(lblWinRate, eWinRate);
    layout->addLayout(stakes);

    gbProgram = new QGroupBox(QStringLiteral("Parametry programu"), page);
    auto *program = new QGridLayout(gbProgram);
    // The guarantee probability runs from 0 to 1 with five decimals and changes in steps of 0.01.
    seGProb = NewAmountSpin(gbProgram, 0, 1, 5);
    seGProb->Increment = 0.01;
    program->addWidget(BuddyLabel(QStringLiteral("&Pokaż gwarancję jeśli jej prawdopodobieństwo jest >= "), seGProb), 0, 0);
    program->addWidget(seGProb, 0, 1);
    // The combination limit starts at Limits.MaxCombLow and changes in steps of 1000.
    seMaxComb = NewIntSpin(gbProgram, Limits.MaxCombLow, Limits.MaxCombHigh, Limits.MaxCombLow);
    seMaxComb->Increment = 1000;
    program->addWidget(BuddyLabel(QStringLiteral("Maksymalna liczba kombinacji:"), seMaxComb), 1, 0);
    program->addWidget(seMaxComb, 1, 1);
    gbStatShow = new QGroupBox(QStringLiteral("Pokaż informacje o losowaniu"), gbProgram);
    auto *statShow = new QVBoxLayout(gbStatShow);
    rbStatShowIndex = new QRadioButton(QStringLiteral("Indeks losowania"), gbStatShow);
    rbStatShowDate = new QRadioButton(QStringLiteral("Data losowania"), gbStatShow);
    statShow->addWidget(rbStatShowIndex);
    statShow->addWidget(rbStatShowDate);
    // The view choice and the incremental-update box span both grid columns, below the two spin
    // rows.
    program->addWidget(gbStatShow, 2, 0, 1, 2);
    chkIncreaseUpdate = new QCheckBox(QStringLiteral("Przyrostowa aktualizacja wyników losowań"), gbProgram);
    program->addWidget(chkIncreaseUpdate, 3, 0, 1, 2);
    // The empty third column takes all the spare width, which keeps the labels and spins packed to
    // the left.
    program->setColumnStretch(2, 1);
    layout->addWidget(gbProgram);
    layout->addStretch(1);
    return page;
}

// The "Liczba skreśleń" caption runs along the top of the prize grid, and the "Stopień wygranej"
// caption is turned 90 degrees to run down its left side.
QWidget *TfrmConfig::CreateWinsPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    lblPicks = new QLabel(QStringLiteral("Liczba skreśleń"), page);
    lblDegree = new TLabel2000X(page);
    lblDegree->SetCaption(QStringLiteral("Stopień wygranej"));
    lblDegree->SetAngle(90);
    lblDegree->SetAutoSize(true);
    // The fixed size is taken from RotatedSize only after Loaded(), once the caption, the angle
    // and the auto size have all been set.
    lblDegree->Loaded();
    lblDegree->setFixedSize(lblDegree->RotatedSize());
    sgWins = NewGrid(page, 2, 2, 1, 1);
    MakeGridEditable(sgWins);
    sgWins->setSelectedFontColor(clWindowText);
    // Each finished cell edit passes its column and row to ShowTypedPrize.
    sgWins->OnAfterEdit = [this](TStringAlignGrid *, int Col, int Row) { ShowTypedPrize(Col, Row); };
    layout->addWidget(lblPicks, 0, 1, Qt::AlignHCenter);
    layout->addWidget(lblDegree, 1, 0, Qt::AlignVCenter);
    layout->addWidget(sgWins, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    // The stretch sits in the empty row 2 and in the grid's column, so the grid stays at the top
    // left.
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

// Fields receives pointers to the new controls. Each caller then copies them into its own members,
// which SiteFields and FileFields gather back into a TLineFields.
QWidget *TfrmConfig::CreateLineFields(QWidget *Page, TLineFields &Fields)
{
    auto *box = new QWidget(Page);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // The columns and the start date on the left, the date format and the separators on the right.
    const auto addRow = [grid](int Row, int Column, QWidget *Label, QWidget *Field) {
        grid->addWidget(Label, Row, Column);
        grid->addWidget(Field, Row, Column + 1);
    };
    // The date column starts at 1 and the numbers column at 2, the same values EmptySite gives.
    Fields.ColDate = NewIntSpin(box, 1, ColumnMax, 1);
    addRow(0, 0, BuddyLabel(QStringLiteral("Kolumna z da&tą:"), Fields.ColDate), Fields.ColDate);
    Fields.ColNumber = NewIntSpin(box, 1, ColumnMax, 2);
    addRow(1, 0, BuddyLabel(QStringLiteral("Kolumna z l&iczbami:"), Fields.ColNumber), Fields.ColNumber);
    Fields.StartDate = new QCheckBox(QStringLiteral("Od loso&wania:"), box);
    Fields.Start = NewDateEdit(box);
    Fields.Start->setAccessibleName(QStringLiteral("Od losowania"));
    Fields.Start->setEnabled(false);
    // No date chosen: the field stands at its minimum and shows nothing.
    Fields.Start->setSpecialValueText(QStringLiteral(" "));
    // The start-date box and its date share row 2; the date stays disabled until the box is
    // checked.
    addRow(2, 0, Fields.StartDate, Fields.Start);
    Fields.DateFormat = NewLayoutText(box, true);
    addRow(0, 2, BuddyLabel(QStringLiteral("&Format daty:"), Fields.DateFormat), Fields.DateFormat);
    Fields.DateSep = NewLayoutText(box);
    addRow(1, 2, BuddyLabel(QStringLiteral("S&eparator daty:"), Fields.DateSep), Fields.DateSep);
    Fields.NumSep = NewLayoutText(box);
    addRow(2, 2, BuddyLabel(QStringLiteral("Sepa&rator liczb:"), Fields.NumSep), Fields.NumSep);
    Fields.SecSep = NewLayoutText(box);
    addRow(3, 2, BuddyLabel(QStringLiteral("Se&parator sekcji:"), Fields.SecSep), Fields.SecSep);
    // Row 4 takes the spare height, so all the field rows stay at the top of the box.
    grid->setColumnMinimumWidth(2, ScaledWidth(16));
    grid->setRowStretch(4, 1);
    // Checking the box when no date has been chosen (the field still at its minimum, shown blank)
    // puts in today's date. A date the user chose earlier is kept.
    connect(Fields.StartDate, &QCheckBox::toggled, Fields.Start, [Start = Fields.Start](bool Checked) {
        Start->setEnabled(Checked);
        if (Checked && Start->date() == Start->minimumDate())
            Start->setDate(QDate::currentDate());
    });
    return box;
}

// The site list spans the first two columns, with the up and down buttons beside it. The location
// edit runs below across all three columns, and the line fields and the edit buttons share row 4.
QWidget *TfrmConfig::CreateSitesPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    lbSites = new QListWidget(page);
    layout->addWidget(BuddyLabel(QStringLiteral("&Lokalizacje:"), lbSites), 0, 0);
    layout->addWidget(lbSites, 1, 0, 1, 2);
    btnUp = new QPushButton(QStringLiteral("▲"), page);
    btnDown = new QPushButton(QStringLiteral("▼"), page);
    auto *moves = new QVBoxLayout;
    moves->addWidget(btnUp);
    moves->addWidget(btnDown);
    moves->addStretch(1);
    layout->addLayout(moves, 1, 2);

    eISite = new QLineEdit(page);
    // The location can be at most TSiteRec::LocationLength characters and goes through the CP1250
    // validator.
    eISite->setMaxLength(int(TSiteRec::LocationLength));
    eISite->setValidator(new TCp1250Validator(eISite));
    layout->addWidget(BuddyLabel(QStringLiteral("Lo&kalizacja:"), eISite), 2, 0);
    layout->addWidget(eISite, 3, 0, 1, 3);

    // The line fields start value-initialised and are filled in by CreateLineFields before they
    // are copied into the eI members.
    TLineFields fields{};
    layout->addWidget(CreateLineFields(page, fields), 4, 0);
    eIColDate = fields.ColDate;
    eIColNumber = fields.ColNumber;
    chkIStartDate = fields.StartDate;
    dtIStart = fields.Start;
    eIDateFormat = fields.DateFormat;
    eIDateSep = fields.DateSep;
    eINumSep = fields.NumSep;
    eISecSep = fields.SecSep;

    btnAdd = new QPushButton(QStringLiteral("&Dodaj"), page);
    btnReplace = new QPushButton(QStringLiteral("&Zastąp"), page);
    btnDelete = new QPushButton(QStringLiteral("&Usuń"), page);
    auto *edits = new QVBoxLayout;
    // None of the list buttons is auto-default, so a button with the focus does not take Return.
    for (QPushButton *button : {btnAdd, btnReplace, btnDelete}) {
        button->setAutoDefault(false);
        edits->addWidget(button);
    }
    btnUp->setAutoDefault(false);
    btnDown->setAutoDefault(false);
    edits->addStretch(1);
    layout->addLayout(edits, 4, 1, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);

    // A site is the list's only through "Dodaj" or "Zastąp", which Return does not press.
    KeepReturnInFields(page);

    connectGuarded(lbSites, &QListWidget::currentRowChanged, this, &TfrmConfig::lbSitesChange);
    connectGuarded(btnAdd, &QPushButton::clicked, this, &TfrmConfig::btnAddClick);
    connectGuarded(btnReplace, &QPushButton::clicked, this, &TfrmConfig::btnReplaceClick);
    connectGuarded(btnDelete, &QPushButton::clicked, this, &TfrmConfig::btnDeleteClick);
    // Up moves the selected site one row toward the top (step -1), and down moves it one row
    // toward the bottom (step +1).
    connectGuarded(btnUp, &QPushButton::clicked, this, [this] { MoveSite(-1); });
    connectGuarded(btnDown, &QPushButton::clicked, this, [this] { MoveSite(1); });
    return page;
}

// The same set of line fields as on the sites page, kept in the eF members.
QWidget *TfrmConfig::CreateFilePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    TLineFields fields{};
    layout->addWidget(CreateLineFields(page, fields));
    layout->addStretch(1);
    eFColDate = fields.ColDate;
    eFColNumber = fields.ColNumber;
    chkFStartDate = fields.StartDate;
    dtFStart = fields.Start;
    eFDateFormat = fields.DateFormat;
    eFDateSep = fields.DateSep;
    eFNumSep = fields.NumSep;
    eFSecSep = fields.SecSep;
    return page;
}

// The members are listed in the same order as TLineFields' fields. This lets ShowLine, ReadLine
// and CheckLine work on either page.
TfrmConfig::TLineFields TfrmConfig::SiteFields() const
{
    return {eIColDate, eIColNumber, chkIStartDate, dtIStart, eIDateFormat, eIDateSep, eINumSep, eISecSep};
}

TfrmConfig::TLineFields TfrmConfig::FileFields() const
{
    return {eFColDate, eFColNumber, chkFStartDate, dtFStart, eFDateFormat, eFDateSep, eFNumSep, eFSecSep};
}
