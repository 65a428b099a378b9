// The draws editor's commands: editing the draws, finding numbers, filtering, the range, saving,
// importing and exporting, and the new draws of a download.
#include "shell/FDrawsEditor.h"

#include "controls/StringAlignGrid.h"
#include "engine/UDrawsDB.h"
#include "engine/UFilters.h"
#include "engine/UGameMan.h"
#include "platform/gui/ModalHooks.h"
#include "shell/DrawsRemovalQuestion.h"
#include "shell/FDrawsRange.h"
#include "shell/FGlobalDrawsRange.h"
#include "shell/FGlobalFilters.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalUpdate.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "shell/FMainCommands.h"
#include "shell/FSelectComb.h"
#include "shell/GridReportOpener.h"
#include "shell/ResultGrid.h"
#include "shell/TextFileNames.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <exception>
#include <string>

namespace {

// The report writes the grid from this worksheet row on.
constexpr int ReportGridRow = 11;

} // namespace

void TfrmDrawsEditor::CheckView(QRadioButton *Button)
{
    RadioEvents = false;
    Button->setChecked(true);
    RadioEvents = true;
}

// Hands the manager's result straight to ShowEditedDraw, which treats -1 as no change and a value
// of 0 or more as the new draw's index.
void TfrmDrawsEditor::AddDraw(const TDynByteArr &Numbers, TDateTime Date)
{
    ShowEditedDraw(DrawsMan->AddDraw(Numbers, Date));
}

// Without a selected row there is no draw to change, so the call does nothing.
void TfrmDrawsEditor::ChangeDraw(const TDynByteArr &Numbers, TDateTime Date)
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    ShowEditedDraw(DrawsMan->ChangeDraw(index, Numbers, Date));
}

// A Result of -1 leaves the grid untouched. Any other value refreshes it through DrawsChanged, but
// only an index of 0 or more is selected. Draw index i sits in grid row i + 1, the same mapping
// DeleteCommand reverses with row - 1: a result of 4 selects row 5.
void TfrmDrawsEditor::ShowEditedDraw(int Result)
{
    if (Result == -1)
        return;
    DrawsChanged();
    if (Result >= 0)
        SelectRow(Result + 1);
}

// Sets MinLen and MaxLen both to the game's Drawn count, so the dialog accepts only a full draw
// with numbers up to MaxNumber. Editing tells the dialog whether Default and Date come from an
// existing draw.
std::optional<TSelectedComb> TfrmDrawsEditor::ChooseDraw(const TDynByteArr &Default, TDateTime Date, bool Editing)
{
    return SelectComb(this, [&](TfrmSelectComb &Dialog) {
        Dialog.MinLen = Game->Info.Drawn;
        Dialog.MaxLen = Game->Info.Drawn;
        Dialog.MaxNumber = Game->Info.MaxNumber;
        Dialog.Mode = scmDraw;
        Dialog.DrawsMan = DrawsMan.get();
        Dialog.Default = Default;
        Dialog.Date = Date;
        Dialog.Editing = Editing;
    });
}

// A new draw starts with no numbers and date 0. UpdateCommands runs even when the dialog is
// cancelled.
void TfrmDrawsEditor::AddCommand()
{
    if (const std::optional<TSelectedComb> draw = ChooseDraw({}, 0, false))
        AddDraw(draw->Numbers, draw->Date);
    UpdateCommands();
}

// Opens the dialog preloaded with the selected draw's numbers and date. Without a selection
// nothing opens.
void TfrmDrawsEditor::ChangeCommand()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    if (const std::optional<TSelectedComb> draw =
            ChooseDraw(DrawsMan->GetSelNumbers(index), DrawsMan->GetSelDate(index), true))
        ChangeDraw(draw->Numbers, draw->Date);
}

// Rows are deleted from the bottom of the selection upward, so each removal leaves the lower
// indexes still to be deleted unshifted. The loop is clipped to the draw rows 1..SelCount: a
// selection of rows 3 to 5 removes indexes 4, 3 and 2. After renumbering, the old top row is
// selected again, clamped to the last row left when the tail was deleted.
void TfrmDrawsEditor::DeleteCommand()
{
    if (DrawsMan->SelCount() == 0)
        return;
    const TGridRect block = grid->Selection();
    for (int row = std::min(block.Bottom, DrawsMan->SelCount()); row >= std::max(block.Top, 1); --row)
        DrawsMan->DeleteDraw(row - 1);
    DrawsMan->Renumber();
    DrawsChanged();
    SelectRow(std::clamp(block.Top, 1, grid->RowCount() - 1));
    UpdateCommands();
}

// Marks the draws by the given numbers, then switches the grid and the view buttons to the numbers
// view without running the radio handlers.
void TfrmDrawsEditor::FindNumbers(const TDynByteArr &Numbers)
{
    DrawsMan->MarkByNumbers(Numbers, int32_t(Numbers.size()));
    SetSelectMode(smNumbers);
    RefreshGrid();
    UpdateViewControls();
    CheckView(rbViewNums);
    UpdateCommands();
}

// Only a confirmed choice runs a search. A cancelled dialog leaves the current marks and view as
// they are.
void TfrmDrawsEditor::FindCommand()
{
    const std::optional<TSelectedComb> numbers =
        SelectNumbers(this, {1, Game->Info.Drawn, Game->Info.MaxNumber, DrawsMan->GetNumberSet(), {}});
    if (numbers)
        FindNumbers(numbers->Numbers);
}

// Dropping the number set falls back to the filter view when that button is still enabled and
// checked. Otherwise it falls back to the all-draws view.
void TfrmDrawsEditor::DelFindClick()
{
    DrawsMan->NumberSetOn = false;
    UpdateViewControls();
    if (rbViewFlt->isEnabled() && rbViewFlt->isChecked()) {
        SetSelectMode(smFilter);
    } else {
        SetSelectMode(smAll);
        CheckView(rbViewAll);
    }
    RefreshGrid();
    UpdateCommands();
}

// With NewWindow, the filter and any deletion act on a copy of the draws in a new editor window,
// so this window's draws and view stay unchanged. That window's write button is enabled only when
// deletion changed its draws. In place, deletion shows every remaining draw and needs a save. A
// plain filter switches to the filter view and enables removing the filter.
void TfrmDrawsEditor::ApplyFilter(const TGroupFilter &Result, bool DelComb, bool NewWindow)
{
    if (NewWindow) {
        auto manager = std::make_unique<TDrawsManager>(Game, 1);
        manager->Assign(*DrawsMan);
        manager->SetFilter(Result);
        if (DelComb)
            manager->DeleteByFilter();
        auto *window = new TfrmDrawsEditor;
        AddChildForm(window);
        window->InitCopy(*this, std::move(manager));
        if (DelComb)
            window->btnWrite->setEnabled(true);
        return;
    }
    DrawsMan->SetFilter(Result);
    if (DelComb) {
        DrawsMan->DeleteByFilter();
        SetSelectMode(smAll);
        RefreshGrid();
        ShowSummary();
        UpdateViewControls();
        btnFltDel->setEnabled(false);
        CheckView(rbViewAll);
        btnWrite->setEnabled(true);
    } else {
        SetSelectMode(smFilter);
        RefreshGrid();
        UpdateViewControls();
        CheckView(rbViewFlt);
        btnFltDel->setEnabled(true);
    }
    RefreshFilterTab();
    UpdateCommands();
}

// RadioEvents stays false while the filter dialog is open and is set back to true even when the
// dialog throws, before the exception is passed on.
void TfrmDrawsEditor::FilterCommand()
{
    RadioEvents = false;
    std::optional<TDrawsFilterChoice> choice;
    try {
        choice = OpenDrawsFilter(this, Game, *DrawsMan);
    } catch (...) {
        RadioEvents = true;
        throw;
    }
    RadioEvents = true;
    if (choice)
        ApplyFilter(*choice->Filter, choice->DelComb, choice->NewWindow);
}

// After the filter is cleared, the grid shows the number marks only when the numbers view is still
// enabled and chosen.
void TfrmDrawsEditor::btnFltDelClick()
{
    DrawsMan->ClearFilter();
    UpdateViewControls();
    if (rbViewFlt->isChecked())
        CheckView(rbViewAll);
    SetSelectMode(rbViewNums->isEnabled() && rbViewNums->isChecked() ? smNumbers : smAll);
    RefreshGrid();
    RefreshFilterTab();
    btnFltDel->setEnabled(false);
    UpdateCommands();
}

// DefaultMode false makes the dialog store its result as the game's current range, not its
// default. Only an accepted dialog replaces Range. The filter and number-set flags are then
// switched off and every draw in the new range is shown.
void TfrmDrawsEditor::RangeCommand()
{
    if (NotSetUp)
        return;
    TfrmDrawsFilter dialog(this);
    dialog.Range = Range;
    dialog.Game = Game;
    dialog.DrawsMan = DrawsMan.get();
    dialog.DefaultMode = false;
    if (platform::execModal(dialog) != QDialog::Accepted)
        return;
    Range = dialog.Range;
    DrawsMan->FilterOn = false;
    DrawsMan->NumberSetOn = false;
    ShowAllInRange();
}

void TfrmDrawsEditor::ShowAllInRange()
{
    ApplyEditorRange();
    ShowSummary();
    SetSelectMode(smAll);
    RefreshGrid();
    UpdateViewControls();
    CheckView(rbViewAll);
    UpdateCommands();
}

// The order is confirm, write the file, copy into the game, then record the stamp. Recording the
// game's new stamp keeps the next save from reporting its own write as an outside change. When the
// file cannot be written, the game's draws are untouched, the write button stays enabled and false
// is returned.
bool TfrmDrawsEditor::WriteDraws()
{
    // The game's draws changed since this window took them (a download, another editor's save): the save
    // would replace them, so the question is asked whatever it counts.
    const bool changedSince = Game->DrawsMan->Stamp() != GameStamp;
    const QString lead = changedSince ? QStringLiteral("Baza losowań gry %1 zmieniła się po otwarciu tego okna.")
                                            .arg(QString::fromStdString(Game->Info.Name))
                                      : QString();
    if (!ConfirmDrawsRemoval(*Game->DrawsMan, *DrawsMan, lead, QStringLiteral("Czy na pewno zapisać zmiany?"),
                             changedSince))
        return false;
    // The file first: the game and the other windows learn only of draws that the file holds.
    const std::string fileName = DrawsDir + Game->Info.ShortName + "Draws";
    try {
        DrawsMan->SaveToFile(fileName);
    } catch (const std::exception &) {
        ShowWriteFailure(fileName);
        return false;
    }
    Game->DrawsMan->CopyDraws(*DrawsMan, false);
    GameStamp = Game->DrawsMan->Stamp();
    BroadcastToChildren(WM_DRAWS_CHANGED, 0, Game->Info.Id, false);
    btnWrite->setEnabled(false);
    return true;
}

// Returns true when the caller may go on. That is the case when nothing is unsaved, when the user
// saves successfully, or when the user answers No and the edits are dropped. Any other answer
// returns false.
bool TfrmDrawsEditor::QuerySaveEdits()
{
    if (NotSetUp || !btnWrite->isEnabled())
        return true;
    const QString question = QStringLiteral("Zapisać zmiany w bazie losowań gry %1?").arg(QString::fromStdString(Game->Info.Name));
    switch (MsgBox(question, QString(), MsgFlagsSaveQuestion)) {
    case platform::IDYES:
        return WriteDraws();
    case platform::IDNO:
        return true;
    default:
        return false;
    }
}

// Asks every editor window of this game in turn and stops at the first that refuses. Without a
// main window there is nothing to ask.
bool QuerySaveDrawsEdits(const TGameData *Game)
{
    if (!frmMain)
        return true;
    for (QWidget *child : frmMain->ChildForms())
        if (auto *editor = qobject_cast<TfrmDrawsEditor *>(child); editor && editor->Game == Game)
            if (!editor->QuerySaveEdits())
                return false;
    return true;
}

// A load error is swallowed, so an unreadable file ends in the same no-draws message as an empty
// one. Draws are copied in only after AppendAddsDraws reports that the file adds something. Then
// the whole range is shown and the write button marks the editor as unsaved.
void TfrmDrawsEditor::ImportFileClick()
{
    const QString name = platform::getOpenFileName(this, QStringLiteral("Import z pliku"), QString(),
                                                   TextFileFilter + QStringLiteral(";;") + AnyFileFilter);
    if (name.isEmpty())
        return;
    TDrawsManager imported(Game, 1);
    imported.SetFormat(Game->Info.Line);
    imported.RefuseExtraNumbers = true;
    // No draw comes from after today: a line dated so is a bad one.
    imported.LatestDate = Today();
    try {
        imported.LoadFromFile(LocalFileName(name));
    } catch (const std::exception &) {
        // A file that cannot be read holds no draws for the user either.
    }
    if (imported.Count() == 0) {
        MsgBox(QStringLiteral("W wybranym pliku nie ma żadnych losowań."), QString(), MsgFlagsNotice);
        return;
    }
    if (!DrawsMan->AppendAddsDraws(imported)) {
        MsgBox(QStringLiteral("W wybranym pliku nie ma nowych losowań."), QString(), MsgFlagsNotice);
        return;
    }
    DrawsMan->CopyDraws(imported, true);
    ShowAllInRange();
    btnWrite->setEnabled(true);
    ShowSkippedLines(imported.SkippedLines, true);
}

// A name without a suffix gets .txt, so draws becomes draws.txt. The game's line format is used
// only for this file. The default format is restored before the failure message, whether or not
// the write succeeded.
void TfrmDrawsEditor::ExportFileClick()
{
    QString name = platform::getSaveFileName(this, QStringLiteral("Eksport do pliku"), QString(), TextFileFilter);
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    const std::string fileName = LocalFileName(name);
    DrawsMan->SetFormat(Game->Info.Line);
    bool written = true;
    try {
        DrawsMan->SaveToFile(fileName);
    } catch (const std::exception &) {
        written = false;
    }
    DrawsMan->SetDefaultFormat();
    if (!written)
        ShowWriteFailure(fileName);
}

void TfrmDrawsEditor::ImportNetClick()
{
    // The new draws come back through WM_DRAWS_DOWNLOADED.
    OpenDrawsUpdate(frmMain);
}

// Downloads for other games are ignored. The game's draws replace this window's, unsaved edits
// included, and the new stamp keeps the next save from seeing the download as a change. The grid
// is sorted by date with the sort mark set on column 1.
void TfrmDrawsEditor::DrawsDownloaded(int GameId)
{
    if (NotSetUp || GameId != Game->Info.Id)
        return;
    DrawsMan->CopyDraws(*Game->DrawsMan, false);
    GameStamp = Game->DrawsMan->Stamp();
    DrawsMan->SortByDate(-1);
    SortMan.SetSort(1, 1, -1);
    DrawsGrid->MarkSort(1, -1);
    ShowAllInRange();
    // The game's draws replaced the edits: nothing is left to save.
    btnWrite->setEnabled(false);
}

// The header pieces are joined with # separators, followed by the lines describing the current
// range.
void TfrmDrawsEditor::ReportCommand()
{
    if (NotSetUp)
        return;
    const std::string header = "\rGra        : " + Game->Info.Name + "#" + "Losowania#" + " #" + "Parametry#" +
                               " Zakres losowań#" + ReportRangeLines(Range);
    OpenGridReport(this, *grid, header, ReportGridRow);
}
