/*
 * Updates the draws of the selected games: on first show a worker takes each selected game in
 * turn, downloads its file from the game's first site, unpacks it when zipped, imports it into a
 * new draws manager and compares it with a copy of the stored draws. The worker reaches widgets
 * only through Post, queued onto the dialog's thread. List rows, RowImages, StoredDraws and Items
 * follow the order of the selected games. State is 2 while the worker runs, 1 while it is being
 * stopped, 0 after; OK merges each item read into its game and writes its file.
 */
#include "output/FDownload.h"

#include "controls/ALProgressBar.h"
#include "controls/EnhListView.h"
#include "controls/ImageList.h"
#include "core/DateTime.h"
#include "core/ProgramParams.h"
#include "core/UGlobalFiles.h"
#include "core/UGlobalThreads.h"
#include "engine/UGameMan.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/WindowFit.h"
#include "shell/DrawsRemovalQuestion.h"
#include "shell/FDrawsEditor.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMainCommands.h"
#include "shell/GuardedConnect.h"
#include "shell/UpdateFiles.h"
#include "shell/USites.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Red is in the low byte, as FormShow unpacks it.
constexpr uint32_t ListColor = 0x00C9E0EB;

// The row images, 16 x 16: a navy clock while the game is processed, a red cross when it failed, a green
// tick when its file was read.
QPixmap RowPixmap(int Image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Any image other than imgWorking and imgFailed gets the tick.
    switch (Image) {
    case TfrmDownload::imgWorking:
        painter.setPen(QPen(QColor(0, 0, 128), 1.6));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.drawPolyline(QPolygonF({QPointF(8, 4), QPointF(8, 8), QPointF(11, 10)}));
        break;
    case TfrmDownload::imgFailed:
        painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    default:
        painter.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    }
    return pixmap;
}

void RemoveQuietly(const std::string &FileName)
{
    // The error_code overload reports a failure there instead of throwing, so a missing file is no
    // error.
    std::error_code ignored;
    fs::remove(FileName, ignored);
}

} // namespace

TfrmDownload::TfrmDownload(QWidget *Parent) : TFirstShow<QDialog>(Parent)
{
    platform::setHelpContext(this, 702);
    setWindowTitle(QStringLiteral("Aktualizacja bazy losowań"));
    Items.Sorted = false;

    ImageList1 = new TImageList(16, 16, this);
    // Rows are given these constants as image indexes, so the order of adding has to match their
    // values.
    for (const int image : {imgWorking, imgFailed, imgRead})
        ImageList1->Add(RowPixmap(image));

    auto *statusCaption = new QLabel(QStringLiteral("Status:"), this);
    lblStatus = new QLabel(this);
    ProgressBar1 = NewProgressBar(this);
    ProgressBar1->SetMax(1001);
    lblProg = NewPercentLabel(this, Qt::AlignCenter);
    btnStop = new QPushButton(QStringLiteral("&Zatrzymaj"), this);
    LV = new TCustomEnhListView(this);
    LV->AddColumn(QStringLiteral("Gra"), ScaledWidth(115));
    LV->AddColumn(QStringLiteral("Wyniki"), ScaledWidth(265));
    LV->SetAutoColumnSort(TAutoColumnSort::acsNoSort);
    LV->SetSmallImages(ImageList1);
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnOK = new QPushButton(QStringLiteral("A&ktualizuj"), this);
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    btnCancel->setEnabled(false);

    // The button is disabled first; StopDownload also ignores calls unless the worker is running.
    connectGuarded(btnStop, &QPushButton::clicked, this, [this] {
        btnStop->setEnabled(false);
        StopDownload();
    });
    connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmDownload::btnOKClick);
    connectGuarded(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *status = new QHBoxLayout;
    status->addWidget(statusCaption);
    status->addWidget(lblStatus, 1);
    auto *progress = new QHBoxLayout;
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(lblProg);
    progress->addWidget(btnStop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(status);
    layout->addLayout(progress);
    layout->addWidget(LV, 1);
    layout->addLayout(buttons);
    resize(ScaledSize(420, 300));

    // The downloader's callbacks run on the worker thread, so each posts its widget change.
    Downloader.OnConnected = [this] { Post([this] { lblStatus->setText(QStringLiteral("Połączony. Odbieranie danych...")); }); };
    Downloader.OnFileSize = [this](int32_t Size) {
        Post([this, Size] {
            // The bar runs from 1 to Size + 1, matching the + 1 of ShowBytesRead: with a 1000-byte
            // file, 500 bytes read show as 501 of 1001.
            ProgressBar1->SetMax(Size + 1);
            ProgressBar1->SetPosition(1);
        });
    };
    Downloader.OnProgress = [this](int32_t BytesRead) {
        // The last block always shows, the others no more often than the window can follow them.
        if (BytesRead == Downloader.ContentLength || ProgressThrottle.Pass())
            ShowBytesRead(BytesRead);
    };
    UnZip.SetSortMode(TZipSortMode::ByFileName);
    UnZip.RecreateDirs = true;
    UnZip.OverwriteMode = TUZOverwriteMode::Always;
    UnZip.DoAll = true;
    // Only the worker's own end reaches here; a stop from the dialog calls DownloadDone itself.
    Worker.OnFinished = [this](const TTaskEnd &) { DownloadDone(); };
}

TfrmDownload::~TfrmDownload()
{
    // Stopping the worker first means it never runs on while the members it uses are destroyed.
    Worker.Stop();
}

int TfrmDownload::RowImage(int Row) const
{
    // at throws for a row not in the list; -1 means the row has no image yet.
    return RowImages.at(static_cast<size_t>(Row));
}

void TfrmDownload::FormShow()
{
    QPalette palette = LV->palette();
    palette.setColor(QPalette::Base, QColor(ListColor & 0xFF, (ListColor >> 8) & 0xFF, (ListColor >> 16) & 0xFF));
    LV->setPalette(palette);
    std::error_code ec;
    fs::create_directories(TempDir, ec);
    RunDir = MakeUpdateFolder(TempDir);
    // Append is fixed for the run: ReadResult words each game's result by it.
    Append = ProgramParams.IncreaseUpdate;
    // The rows and their StoredDraws must exist before the worker starts, since it indexes both by
    // row.
    FillList();
    State = 2;
    btnStop->setEnabled(true);
    Worker.Start([this](TMyThread &Thread) { DownloadAll(Thread); });
}

void TfrmDownload::FillList()
{
    // A game is listed when its character in Selection is not '0'; games past the end of Selection
    // are left out.
    for (int i = 0; i < Games.Count() && i < static_cast<int>(Selection.size()); ++i)
        if (Selection[static_cast<size_t>(i)] != '0') {
            LV->AddItem(QString::fromStdString(Games.GetGameInfo(i)->Name), {QString()});
            RowImages.push_back(-1);
            const TGameData *game = Games.GetGame(i);
            // The stored draws are copied now, so each result compares the file with the draws as
            // they were when the dialog opened.
            StoredDraws.push_back(std::make_unique<TDrawsManager>(game, -1));
            StoredDraws.back()->CopyDraws(*game->DrawsMan, false);
        }
    // The game names fit their column at any font size.
    const QAbstractItemView *view = LV;
    LV->SetColumnWidth(0, std::max(LV->columnWidth(0), view->sizeHintForColumn(0)));
    // "Wyniki" takes the rest of the list's width, however narrow: nothing to scroll sideways.
    LV->SetColumnWidth(1, LV->header()->minimumSectionSize());
    LV->header()->setStretchLastSection(true);
}

void TfrmDownload::Post(std::function<void()> Update)
{
    // Queued, the functor runs on the thread the dialog lives in, so the worker never touches a
    // widget itself.
    QMetaObject::invokeMethod(this, std::move(Update), Qt::QueuedConnection);
}

void TfrmDownload::SetRow(int Row, int Image, const QString &Result)
{
    Post([this, Row, Image, Result] {
        RowImages[static_cast<size_t>(Row)] = Image;
        LV->Item(Row).setImageIndex(Image);
        // A null Result keeps the row's text and changes only its image.
        if (!Result.isNull()) {
            LV->Item(Row).setSubItem(0, Result);
            WidenForResults();
        }
    });
}

void TfrmDownload::ShowBytesRead(int32_t BytesRead)
{
    Post([this, BytesRead] { ShowProgress(ProgressBar1, lblProg, BytesRead + 1, 100); });
}

void TfrmDownload::WidenForResults()
{
    const QAbstractItemView *view = LV;
    // The window grows by the width the results column lacks: a hint of 300 against a column of
    // 260 adds 40.
    const int missing = view->sizeHintForColumn(1) - LV->columnWidth(1);
    if (missing > 0)
        platform::resizeInArea(*this, QSize(width() + missing, height()));
}

void TfrmDownload::DownloadAll(TMyThread &Thread)
{
    Downloader.Thread = &Thread;
    int row = 0;
    // row counts only selected games, matching the rows FillList made.
    for (int i = 0; i < Games.Count() && i < static_cast<int>(Selection.size()); ++i) {
        if (Selection[static_cast<size_t>(i)] == '0')
            continue;
        if (Thread.GetTerminated())
            break;
        TGameData *game = Games.GetGame(i);
        SetRow(row, imgWorking, QString());
        TSiteRec site;
        // A game with no site keeps a default site record, and its download goes to that record's
        // location.
        if (static_cast<size_t>(i) < SiteLists.size() && SiteLists[static_cast<size_t>(i)]->Count() > 0)
            SiteLists[static_cast<size_t>(i)]->GetSite(0, site);
        const QString location = QString::fromStdString(site.Location);
        Post([this, location] {
            ProgressBar1->SetPosition(0);
            lblProg->clear();
            lblStatus->setText(QStringLiteral("Łączenie się z ") + location);
        });
        Downloader.URL = site.Location;
        Downloader.FileName = DownloadFileName(RunDir, game->Info.Id);
        ProgressThrottle.Reset();
        // GetFile returns when the transfer ends; meanwhile its callbacks post progress as bytes
        // come.
        const bool downloaded = Downloader.GetFile();
        // Where a transfer broke off, the bar stays at what came.
        if (!downloaded && Downloader.BytesRead > 0)
            ShowBytesRead(Downloader.BytesRead);
        // A stopped run marks the row and leaves the loop without adding an item.
        if (Thread.GetTerminated()) {
            SetRow(row, imgFailed, QStringLiteral("Operacja została przerwana."));
            break;
        }
        auto item = std::make_unique<TDownloadItem>();
        item->Game = game;
        item->DrawsMan = game->DrawsMan.get();
        item->Error = Downloader.Error;
        // A failed download still becomes an item, with its error, which btnOKClick skips.
        if (item->Error.Code != 0) {
            SetRow(row, imgFailed, QString::fromStdString(item->Error.Msg));
        } else {
            // The whole file came: the bar full and 100%.
            Post([this] { ShowProgress(ProgressBar1, lblProg, ProgressBar1->Max(), 100); });
            std::string file = Downloader.FileName;
            if (site.Zipped) {
                Post([this] { lblStatus->setText(QStringLiteral("Rozpakowywanie pliku...")); });
                // Each game unpacks into its own folder, named by its id, under the run's folder.
                file = UnzipFile(file, RunDir + std::to_string(game->Info.Id));
                if (file.empty())
                    SetRow(row, imgFailed, QStringLiteral("Nie mogę rozpakować pliku."));
            }
            if (!file.empty()) {
                Post([this] { lblStatus->setText(QStringLiteral("Importowanie losowań z pliku...")); });
                // False means the worker was stopped during the import; the item, not yet added,
                // is freed.
                if (!ImportDraws(*item, file, site, Thread)) {
                    RemoveQuietly(Downloader.FileName);
                    SetRow(row, imgFailed, QStringLiteral("Operacja została przerwana."));
                    break;
                }
                // Imported is set even when the file gave no draws, so OK is enabled once any file
                // was read.
                Imported = true;
                bool changes = false;
                const QString result = ReadResult(*StoredDraws[static_cast<size_t>(row)], *item->NewDraws, changes);
                Changes = Changes || changes;
                SetRow(row, imgRead, result);
            }
        }
        // The draws read are kept in the item; the file is of no more use.
        RemoveQuietly(Downloader.FileName);
        // Items takes over the item; items are added in row order.
        Items.AddItem(item.release(), true);
        ++row;
        Post([this] { lblStatus->clear(); });
    }
}

bool TfrmDownload::ImportDraws(TDownloadItem &Item, const std::string &File, const TSiteRec &Site, TMyThread &Thread)
{
    Item.NewDraws = std::make_unique<TDrawsManager>(Item.Game, -1);
    Item.NewDraws->SetFormat(Site.Format);
    // No draw comes from after today: a line dated so is a bad one.
    Item.NewDraws->LatestDate = Today();
    try {
        // The load polls this function and stops once it returns true; OnImportPoll runs at every
        // poll, before the check.
        return Item.NewDraws->LoadFromFile(File, [this, &Thread] {
            if (OnImportPoll)
                OnImportPoll(Thread);
            return Thread.GetTerminated();
        });
    } catch (...) {
        // An exception leaves an empty manager, and true lets the run go on with the next game.
        Item.NewDraws = std::make_unique<TDrawsManager>(Item.Game, -1);
    }
    return true;
}

QString TfrmDownload::ReadResult(const TDrawsManager &Stored, const TDrawsManager &Read, bool &Changed) const
{
    Changed = false;
    const int32_t count = Read.SelCount();
    if (count == 0)
        return QStringLiteral("Brak losowań");
    const TDrawsDiff diff = Stored.CompareDraws(Read);
    // With Append, 120 draws read, diff.Appended 2 and one changed draw give "Liczba losowań :
    // 120, nowych: 2, niezgodnych z bazą (pominiętych): 1".
    QString result = QStringLiteral("Liczba losowań : %1, nowych: %2").arg(count).arg(Append ? diff.Appended : diff.Added);
    if (Append) {
        // Appending keeps the history's own draws on the dates it has.
        if (!diff.Changed.empty())
            result += QStringLiteral(", niezgodnych z bazą (pominiętych): %1").arg(diff.Changed.size());
        Changed = diff.Appended > 0;
    } else {
        if (!diff.Changed.empty())
            result += QStringLiteral(", zmienionych: %1").arg(diff.Changed.size());
        if (!diff.Removed.empty())
            result += QStringLiteral(", usuniętych: %1").arg(diff.Removed.size());
        Changed = diff.Added > 0 || !diff.Changed.empty() || !diff.Removed.empty();
    }
    return result;
}

std::string TfrmDownload::UnzipFile(const std::string &ZipName, const std::string &DestDir)
{
    try {
        UnZip.SetZipName(ZipName);
        UnZip.DestDir = DestDir;
        // A nonzero result takes the first file of DestDir as the one to import; zero or an
        // exception gives an empty name, which DownloadAll reports as unpackable.
        if (UnZip.UnZip() != 0)
            return GetFirstFile(DestDir);
    } catch (...) {
    }
    return {};
}

void TfrmDownload::StopDownload()
{
    // Only a running download is stopped, so done after the end does nothing here.
    if (State != 2)
        return;
    // State 1 makes DownloadDone report the run as broken off.
    State = 1;
    Worker.Stop();
    // What the worker queued before it stopped comes first; its end is not reported by the runner.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    DownloadDone();
}

void TfrmDownload::DownloadDone()
{
    if (State == 1)
        lblStatus->setText(QStringLiteral("Pobieranie przerwane."));
    else if (Changes)
        lblStatus->setText(QStringLiteral("Pobieranie zakończone."));
    else if (Imported)
        lblStatus->setText(QStringLiteral("Pobieranie zakończone. Żadna gra nie ma nowych losowań."));
    else
        lblStatus->setText(QStringLiteral("Pobieranie zakończone. Nie pobrano losowań żadnej gry."));
    // State 0 after the report: later calls of StopDownload return at once.
    State = 0;
    btnStop->setEnabled(false);
    // OK is of use only when some file was imported.
    btnOK->setEnabled(Imported);
    btnCancel->setEnabled(true);
}

bool TfrmDownload::MergeItem(TDownloadItem &Item, bool Append, const std::string &FileName)
{
    // The merge is written from a copy first; the live draws change only after the file is saved,
    // so a failed write leaves the game as it was.
    TDrawsManager copy(Item.Game, -1);
    copy.Assign(*Item.DrawsMan);
    copy.CopyDraws(*Item.NewDraws, Append);
    try {
        copy.SaveToFile(FileName);
    } catch (const std::exception &) {
        return false;
    }
    Item.DrawsMan->CopyDraws(*Item.NewDraws, Append);
    return true;
}

void TfrmDownload::btnOKClick()
{
    if (Imported) {
        for (int i = 0; i < Items.Count(); ++i) {
            TDownloadItem &item = *Items.GetItem(i);
            // Items whose download failed, or that read no draws, leave the game untouched.
            if (item.Error.Code != 0 || !item.NewDraws || item.NewDraws->SelCount() == 0)
                continue;
            // Edits of the game still unsaved in a draws editor are saved or dropped first, or the game
            // stays out of the update.
            if (!QuerySaveDrawsEdits(item.Game))
                continue;
            // Replacing drops the draws the file lacks, entered by hand or not: the user says.
            if (!ProgramParams.IncreaseUpdate &&
                !ConfirmDrawsRemoval(*item.DrawsMan, *item.NewDraws,
                                     QStringLiteral("Aktualizacja zastąpi bazę losowań gry %1 pobranymi losowaniami.")
                                         .arg(QString::fromStdString(item.Game->Info.Name)),
                                     QStringLiteral("Czy na pewno zastąpić bazę losowań?")))
                continue;
            const std::string file = DrawsDir + item.Game->Info.ShortName + "Draws";
            // Other windows hear of the game only when its file was written.
            if (MergeItem(item, ProgramParams.IncreaseUpdate, file))
                BroadcastToChildren(WM_DRAWS_DOWNLOADED, item.Game->Info.Id, 0, true);
            else
                ShowWriteFailure(file);
        }
    }
    // accept goes through done, which also removes the run's folder.
    accept();
}

void TfrmDownload::done(int Result)
{
    // The worker is stopped before its folder is removed, for every way the dialog closes: OK,
    // Cancel or the window closing.
    StopDownload();
    // What was unpacked has been read: the run's folder goes with the update.
    if (!RunDir.empty()) {
        std::error_code ignored;
        fs::remove_all(RunDir, ignored);
        RunDir.clear();
    }
    QDialog::done(Result);
}
