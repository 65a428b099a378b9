/*
 * Builds the print dialog and prints a system's visible rows onto the slips of the layout chosen
 * from PrintForms. FormShow fills the layout list, takes the first layout, loads its stored
 * settings and sets the slip ranges and the draws and stake edits. Choosing another layout saves
 * the current layout's settings before switching to the new one. Print and Test first set the
 * layout's origin from the margin edits; Print then clamps the chosen slips and sends them as one
 * job that PrintSlip draws slip by slip. Settings live in a registry section built from Layout, so
 * every method that reaches them needs Layout set.
 */
#include "output/FPrintSystem.h"

#include "controls/FloatSpin.h"
#include "core/UGlobalRegistry.h"
#include "engine/UGame.h"
#include "engine/USysGeneral.h"
#include "output/UBlankPrint.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/Printer.h"
#include "shell/GuardedConnect.h"
#include "shell/FGlobalMessages.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The margin edits range from -MarginLimit to MarginLimit.
constexpr double MarginLimit = 100;
// The result that Anuluj, Return or Enter, Esc and the close box all give to done.
constexpr int CancelResult = 2;

// A spin edit showing Precision decimals within Min..Max.
TFloatSpin *NewSpin(QWidget *Parent, uint8_t Precision, double Min, double Max)
{
    auto *spin = new TFloatSpin(Parent);
    spin->SetPrecision(Precision);
    spin->SetMaxValue(Max);
    spin->SetMinValue(Min);
    spin->Loaded();
    return spin;
}

void AddRow(QFormLayout *Form, const QString &Caption, TFloatSpin *Spin)
{
    auto *label = new QLabel(Caption);
    label->setBuddy(Spin);
    Form->addRow(label, Spin);
}

// The range is set before the value, so the value is taken within the new range.
void SetRange(TFloatSpin *Spin, int Min, int Max, int Value)
{
    Spin->SetMinValue(Min);
    Spin->SetMaxValue(Max);
    Spin->SetValue(Value);
}

// Within the edit's range only.
void ApplyStored(TFloatSpin *Spin, int Value)
{
    if (Value >= Spin->MinValue() && Value <= Spin->MaxValue())
        Spin->SetValue(Value);
}

// A print job's title in the printer's queue: the program's, then what it prints.
QString JobName(const QString &What)
{
    return ApplicationTitle + QStringLiteral(" - ") + What;
}

// Tells that Job went to the printer, or that the printer did not take it.
void TellPrinted(bool Sent, const QString &Job)
{
    if (Sent)
        MsgBox(Job + QStringLiteral(" wysłano do drukarki."), QString(), MsgFlagsInformation);
    else
        MsgBox(QStringLiteral("Nie można rozpocząć wydruku."), QString(), MsgFlagsNotice);
}

} // namespace

TfrmPrintSystem::TfrmPrintSystem(QWidget *parent) : TFirstShow<QDialog>(parent)
{
    platform::setHelpContext(this, 505);
    setWindowTitle(QStringLiteral("Drukowanie systemu"));

    cbForms = new QComboBox(this);
    auto *formsLabel = new QLabel(QStringLiteral("Rodzaj &kuponu:"), this);
    formsLabel->setBuddy(cbForms);

    gbMargins = new QGroupBox(QStringLiteral("Marginesy"), this);
    sePosY = NewSpin(gbMargins, 1, -MarginLimit, MarginLimit);
    sePosX = NewSpin(gbMargins, 1, -MarginLimit, MarginLimit);
    auto *margins = new QFormLayout(gbMargins);
    AddRow(margins, QStringLiteral("&Górny:"), sePosY);
    AddRow(margins, QStringLiteral("&Lewy:"), sePosX);

    gbExtra = new QGroupBox(QStringLiteral("Dodatkowe ustawienia"), this);
    // The draws and stake edits keep the range 1..1 until SetExtraEdits gives them the ranges of
    // the layout's grids.
    seDraws = NewSpin(gbExtra, 0, 1, 1);
    seRate = NewSpin(gbExtra, 0, 1, 1);
    auto *extra = new QFormLayout(gbExtra);
    AddRow(extra, QStringLiteral("Liczba &losowań:"), seDraws);
    AddRow(extra, QStringLiteral("Sta&wka:"), seRate);

    gbSlips = new QGroupBox(QStringLiteral("Wybór kuponów"), this);
    seFrom = NewSpin(gbSlips, 0, 1, 1);
    seTo = NewSpin(gbSlips, 0, 1, 1);
    seFrom->LargeInc = 10;
    seTo->LargeInc = 10;
    auto *slips = new QFormLayout(gbSlips);
    AddRow(slips, QStringLiteral("&Od:"), seFrom);
    AddRow(slips, QStringLiteral("&Do:"), seTo);
    // Keeps the From edit's maximum at To's value, so the first slip cannot be set past the last
    // one.
    seTo->OnChange = guardedCall(this, &TfrmPrintSystem::seToChange);

    btnPrint = new QPushButton(QStringLiteral("D&rukuj"), this);
    btnPrint->setDefault(true);
    btnTest = new QPushButton(QStringLiteral("&Test"), this);
    btnClose = new QPushButton(QStringLiteral("&Anuluj"), this);
    connectGuarded(btnPrint, &QPushButton::clicked, this, &TfrmPrintSystem::btnPrintClick);
    connectGuarded(btnTest, &QPushButton::clicked, this, &TfrmPrintSystem::btnTestClick);
    connectGuarded(btnClose, &QPushButton::clicked, this, [this] { done(CancelResult); });
    connectGuarded(cbForms, &QComboBox::currentIndexChanged, this, &TfrmPrintSystem::cbFormsChange);

    Enter = new QAction(this);
    // Return and Enter close the dialog with the same result as Anuluj.
    Enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connectGuarded(Enter, &QAction::triggered, this, [this] { done(CancelResult); });
    addAction(Enter);

    auto *top = new QHBoxLayout;
    top->addWidget(formsLabel);
    top->addWidget(cbForms, 1);
    auto *groups = new QGridLayout;
    groups->addWidget(gbMargins, 0, 0);
    groups->addWidget(gbExtra, 0, 1);
    groups->addWidget(gbSlips, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnTest);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

void TfrmPrintSystem::FormShow()
{
    // With no layouts, Layout stays null, so Print, Test and the saving in done all do nothing.
    if (PrintForms.Count() == 0)
        return;
    {
        // Blocked so that filling the list does not run cbFormsChange; that handler would save
        // settings and switch layouts before Layout is set below.
        const QSignalBlocker blocker(cbForms);
        cbForms->clear();
        for (int i = 0; i < PrintForms.Count(); ++i)
            cbForms->addItem(QString::fromStdString(PrintForms.GetForm(i)->Name));
        cbForms->setCurrentIndex(0);
    }
    Layout = PrintForms.GetForm(0);
    LoadSettings();
    SetRanges();
    SetExtraEdits();
    ComputePrinterScale();
}

void TfrmPrintSystem::cbFormsChange(int Index)
{
    // Skips the index -1 that an emptied list reports, and any change made before FormShow has
    // chosen a layout.
    if (!Layout || Index < 0 || Index >= PrintForms.Count())
        return;
    // Saved before switching, so the old layout's margins and boxes go to its own registry
    // section.
    SaveSettings();
    Layout = PrintForms.GetForm(Index);
    // SetExtraEdits runs before LoadSettings, so the stored draws and stake are checked against
    // the new layout's ranges rather than the old one's.
    SetExtraEdits();
    LoadSettings();
    SetRanges();
}

void TfrmPrintSystem::seToChange()
{
    seFrom->SetMaxValue(seTo->Value());
}

void TfrmPrintSystem::SetLayoutOrigin()
{
    ComputePrinterScale();
    // CheckValue keeps each margin within its edit's range before it becomes the layout's origin.
    Layout->SetOrigin(sePosX->CheckValue(sePosX->Value()), sePosY->CheckValue(sePosY->Value()));
}

void TfrmPrintSystem::btnPrintClick()
{
    if (!Layout)
        return;
    SetLayoutOrigin();
    const auto [from, to] = ChosenSlips();
    // ChosenSlips returns {1, 0} when there are no slips to print, so nothing is sent.
    if (from > to)
        return;
    // The job is named by the slips it covers, for example "Kupon 3" or "Kupony 2 - 5".
    TellPrinted(PrintSlips(from, to),
                from == to ? QStringLiteral("Kupon %1").arg(from) : QStringLiteral("Kupony %1 - %2").arg(from).arg(to));
}

void TfrmPrintSystem::btnTestClick()
{
    if (!Layout)
        return;
    SetLayoutOrigin();
    const QString job = JobName(QStringLiteral("Strona próbna - ") + QString::fromStdString(Layout->Name));
    TellPrinted(Layout->TestPrint(job), QStringLiteral("Stronę próbną"));
}

void TfrmPrintSystem::reject()
{
    RunGuarded([this] { done(CancelResult); });
}

void TfrmPrintSystem::done(int Result)
{
    if (Layout)
        SaveSettings();
    QDialog::done(Result);
}

std::string TfrmPrintSystem::RegistrySection() const
{
    // For game id 3 and form id 7 this gives "Blanc\3\7".
    return "Blanc\\" + std::to_string(Layout->Game->Id) + "\\" + std::to_string(Layout->FormId);
}

void TfrmPrintSystem::LoadSettings()
{
    ProgramReg.SetSection(RegistrySection());
    // The margins fall back to 0 when nothing is stored.
    sePosX->SetValue(ProgramReg.ReadFloat("XPos", 0));
    sePosY->SetValue(ProgramReg.ReadFloat("YPos", 0));
    if (Layout->Grid2.Present)
        ApplyStored(seDraws, ProgramReg.ReadInteger("Draws", 0));
    if (Layout->Grid3.Present)
        ApplyStored(seRate, ProgramReg.ReadInteger("Rate", 0));
}

void TfrmPrintSystem::SaveSettings()
{
    ProgramReg.SetSection(RegistrySection());
    ProgramReg.WriteFloat("XPos", sePosX->CheckValue(sePosX->Value()));
    ProgramReg.WriteFloat("YPos", sePosY->CheckValue(sePosY->Value()));
    if (Layout->Grid2.Present)
        ProgramReg.WriteInteger("Draws", int32_t(seDraws->IntegerInRange()));
    if (Layout->Grid3.Present)
        ProgramReg.WriteInteger("Rate", int32_t(seRate->IntegerInRange()));
}

int TfrmPrintSystem::SlipCount() const
{
    const int rows = System ? System->ViewCount() : 0;
    // This is a ceiling division. For example, 25 rows on a 10-panel layout give (25 + 9) / 10 = 3
    // slips; with no system it gives 0.
    return (rows + Layout->PanelCount - 1) / Layout->PanelCount;
}

void TfrmPrintSystem::SetRanges()
{
    const int slips = SlipCount();
    // From starts at the first slip and To at the last one; with no slips the range is 1..0.
    SetRange(seFrom, 1, slips, 1);
    SetRange(seTo, 1, slips, slips);
}

void TfrmPrintSystem::SetExtraEdits()
{
    const TExtraGrid &stake = Layout->Grid3;
    seRate->setEnabled(stake.Present);
    if (stake.Present)
        SetRange(seRate, stake.Low, stake.High, stake.Low);
    const TExtraGrid &draws = Layout->Grid2;
    seDraws->setEnabled(draws.Present);
    if (draws.Present) {
        // A draws grid starting below 2 is offered from its own Low; otherwise the edit runs from
        // 1. For example, grid 0..10 gives the range 0..10 with value 0, while grid 2..10 gives
        // 1..10 with value 1.
        if (draws.Low < 2)
            SetRange(seDraws, draws.Low, draws.High, draws.Low);
        else
            SetRange(seDraws, 1, draws.High, 1);
    }
}

std::pair<int, int> TfrmPrintSystem::ChosenSlips() const
{
    const int slips = SlipCount();
    if (slips == 0)
        return {1, 0};
    // Each edit's value is clamped to 1..slips. With 3 slips, From 0 becomes 1 and To 7 becomes 3.
    const auto toSlip = [slips](int64_t Value) { return int(std::max<int64_t>(1, std::min<int64_t>(Value, slips))); };
    return {toSlip(seFrom->GetAsInteger()), toSlip(seTo->GetAsInteger())};
}

bool TfrmPrintSystem::PrintSlips(int From, int To)
{
    platform::TPrinter &printer = platform::Printer();
    const QString job = JobName(QString::fromStdString(System->GetDescription(false)));
    // Nothing is printed when the printer refuses to begin the document.
    if (!printer.BeginDoc(job))
        return false;
    for (int p = From; p <= To; ++p)
        PrintSlip(p, To);
    printer.EndDoc();
    return true;
}

void TfrmPrintSystem::PrintSlip(int P, int LastSlip)
{
    // Slip P covers the rows from (P - 1) * PanelCount onward. With 10 panels, slip 2 takes rows
    // 10..19, cut short at the last visible row. DrawComb numbers the panels from 1.
    const int first = (P - 1) * Layout->PanelCount;
    const int last = std::min(first + Layout->PanelCount - 1, System->ViewCount() - 1);
    for (int row = first; row <= last; ++row)
        Layout->DrawComb(row - first + 1, System->GetComb(row, true), System->K);
    // A grid box is drawn only when the layout has that grid and the value lies within it; a value
    // of 1 against a grid of 2..10 is left undrawn.
    const auto inGrid = [](const TExtraGrid &Grid, int64_t Value) {
        return Grid.Present && Value >= Grid.Low && Value <= Grid.High;
    };
    if (inGrid(Layout->Grid1, System->K))
        Layout->DrawGrid1Cell(System->K);
    if (const int64_t draws = seDraws->GetAsInteger(); inGrid(Layout->Grid2, draws))
        Layout->DrawGrid2Cell(int(draws));
    if (const int64_t rate = seRate->GetAsInteger(); inGrid(Layout->Grid3, rate))
        Layout->DrawGrid3Cell(int(rate));
    // The caption gets the slip number and the 1-based numbers of its first and last row, for
    // example 11 and 20.
    Layout->DrawCaption(P, first + 1, last + 1);
    if (Layout->HasMarker)
        Layout->DrawMarker();
    if (P < LastSlip)
        platform::Printer().NewPage();
}
