// The options dialog's page of download sites: the shown game's working list, its selection and fields,
// and adding, replacing, deleting and moving sites.
#include "shell/FConfig.h"

#include "shell/FGlobalControls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// What the fields show when the list has no site.
TSiteRec EmptySite()
{
    // Only the two column numbers are set; every other field keeps the TSiteRec default.
    TSiteRec rec;
    rec.Format.DateField = 1;
    rec.Format.NumbersField = 2;
    return rec;
}

} // namespace

// Sites are read from and edited in the copy for the game at FGameIndex, so FGameIndex must index
// FCopies.
TSiteMan &TfrmConfig::ShownSites() const
{
    return *FCopies[size_t(FGameIndex)].Sites;
}

// The list is rebuilt with its signals blocked, so lbSitesChange does not run partway through.
// Choosing row 0 afterwards does emit the signal, which shows the first site; an empty list shows
// EmptySite.
void TfrmConfig::ShowSites()
{
    const TSiteMan &sites = ShownSites();
    {
        const QSignalBlocker blocker(lbSites);
        lbSites->clear();
        for (int i = 0; i < sites.Count(); ++i)
            lbSites->addItem(QString::fromStdString(sites.GetItem(i)->Location));
    }
    if (sites.Count() > 0)
        lbSites->setCurrentRow(0);
    else
        ShowSite(EmptySite());
    UpdateSiteButtons();
}

// A row of -1 leaves the fields as they were and only updates the buttons.
void TfrmConfig::lbSitesChange(int Row)
{
    if (Row >= 0 && Row < ShownSites().Count())
        ShowSite(*ShownSites().GetItem(Row));
    UpdateSiteButtons();
}

void TfrmConfig::ShowSite(const TSiteRec &Rec)
{
    eISite->setText(QString::fromStdString(Rec.Location));
    ShowLine(SiteFields(), Rec.Format);
}

TSiteRec TfrmConfig::ReadSite() const
{
    TSiteRec rec;
    rec.Location = eISite->text().trimmed().toStdString();
    // Zipped is worked out from the trimmed location rather than entered.
    rec.Zipped = SiteZipped(rec.Location);
    rec.Format = ReadLine(SiteFields());
    return rec;
}

bool TfrmConfig::CheckSite()
{
    if (eISite->text().trimmed().isEmpty()) {
        RefuseField(QStringLiteral("Proszę podać lokalizację."), eISite);
        return false;
    }
    return CheckLine(SiteFields(), tsSites, false);
}

// The new site goes before the current row, or at the end when no row is current. AddSite refuses
// a location that is already in the list. lbSitesChange is called directly because the selected
// row may not change, and a row that does not change emits no signal.
void TfrmConfig::btnAddClick()
{
    if (!CheckSite())
        return;
    const int at = lbSites->currentRow();
    const TSiteRec rec = ReadSite();
    if (!ShownSites().AddSite(rec, at)) {
        RefuseField(QStringLiteral("Istnieje już taka lokalizacja."), eISite);
        return;
    }
    lbSites->insertItem(at < 0 ? lbSites->count() : at, QString::fromStdString(rec.Location));
    lbSites->setCurrentRow(at < 0 ? 0 : at);
    lbSitesChange(lbSites->currentRow());
}

// The site is overwritten in place; nothing happens without a selected row.
void TfrmConfig::btnReplaceClick()
{
    const int row = lbSites->currentRow();
    if (row < 0 || !CheckSite())
        return;
    const TSiteRec rec = ReadSite();
    ShownSites().SetSite(rec, row);
    lbSites->item(row)->setText(QString::fromStdString(rec.Location));
}

// The item is removed with signals blocked. The row is then reset to -1 so that the next
// setCurrentRow always changes the row and shows a site. For example, deleting row 0 of three
// selects the new row 0, while deleting row 2 selects row 1.
void TfrmConfig::btnDeleteClick()
{
    const int row = lbSites->currentRow();
    if (row < 0)
        return;
    ShownSites().DeleteItem(row);
    {
        const QSignalBlocker blocker(lbSites);
        delete lbSites->takeItem(row);
    }
    if (lbSites->count() == 0) {
        lbSites->setCurrentRow(-1);
        ShowSite(EmptySite());
        UpdateSiteButtons();
        return;
    }
    lbSites->setCurrentRow(-1);
    lbSites->setCurrentRow(std::max(row - 1, 0));
}

// The sites are swapped in the manager and their texts swapped in the list. Selecting the other
// row then shows the same site at its new place and updates the buttons.
void TfrmConfig::MoveSite(int Step)
{
    const int row = lbSites->currentRow();
    const int other = row + Step;
    if (row < 0 || other < 0 || other >= lbSites->count())
        return;
    ShownSites().Exchange(row, other);
    {
        const QSignalBlocker blocker(lbSites);
        const QString text = lbSites->item(row)->text();
        lbSites->item(row)->setText(lbSites->item(other)->text());
        lbSites->item(other)->setText(text);
    }
    lbSites->setCurrentRow(other);
}

// Up is off on the first row and down is off on the last.
void TfrmConfig::UpdateSiteButtons()
{
    const int row = lbSites->currentRow();
    const bool selected = row >= 0 && row < lbSites->count();
    btnReplace->setEnabled(selected);
    btnDelete->setEnabled(selected);
    btnUp->setEnabled(selected && row > 0);
    btnDown->setEnabled(selected && row < lbSites->count() - 1);
}
