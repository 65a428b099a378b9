/*
 * Imports a user system from a text file or from lines typed into this dialog, then opens it in a
 * new user-system window. Init gives the dialog a fresh empty TSysUser for the game. OK hands the
 * editor's lines, one per text block, to LoadFromStrings and closes only when that succeeds;
 * TakeSystem then moves the system out to the caller. ImportUserSystem picks the road, reads
 * SkippedLines before the system moves into the window, and reports them afterwards.
 */
#include "syswindows/FImportSys.h"

#include "engine/USysUser.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalMessages.h"
#include "shell/FMain.h"
#include "shell/GuardedConnect.h"
#include "shell/TextFileNames.h"
#include "syswindows/FSysGeneral.h"
#include "syswindows/FSysWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <utility>

TfrmImportSys::TfrmImportSys(QWidget *parent) : TFirstShow<QDialog>(parent)
{
    setWindowTitle(QStringLiteral("Import systemu"));
    setWindowFlags(windowFlags() | Qt::Tool);
    RichEdit1 = new QPlainTextEdit(this);
    // Without wrapping, one visible line is one text block, so lblRow matches what the user sees.
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label1 = new QLabel(QStringLiteral("Numer wiersza:"), this);
    lblRow = new QLabel(QStringLiteral("1"), this);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    connectGuarded(btnOk, &QPushButton::clicked, this, &TfrmImportSys::btnOkClick);
    connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    // Every edit and every move of the caret, by key or mouse, moves the caret's line.
    connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TfrmImportSys::ShowRow);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(lblRow);
    bottom->addStretch(1);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(bottom);
    resize(ScaledSize(360, 320));
}

TfrmImportSys::~TfrmImportSys() = default;

void TfrmImportSys::Init(const TGameData *Game)
{
    // Each Init builds a fresh system, so TakeSystem hands out the one filled by the last OK.
    System = std::make_unique<TSysUser>(Game);
    RichEdit1->clear();
    ShowRow();
}

std::unique_ptr<TSysUser> TfrmImportSys::TakeSystem()
{
    return std::move(System);
}

void TfrmImportSys::ShowRow()
{
    // blockNumber counts from 0, hence the + 1.
    lblRow->setText(QString::number(RichEdit1->textCursor().blockNumber() + 1));
}

void TfrmImportSys::btnOkClick()
{
    TStrArray lines;
    // Each block becomes one line; an empty editor still yields one empty line.
    for (QTextBlock block = RichEdit1->document()->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    if (!System->LoadFromStrings(lines)) {
        MsgBox(QStringLiteral("Brak kombinacji."), QString(), MsgFlagsNotice);
        return;
    }
    done(1);
}

void ImportUserSystem(TSystemImport From, TGameData *Game)
{
    std::unique_ptr<TSysUser> system;
    if (From == TSystemImport::File) {
        // An empty name means the file dialog was cancelled.
        const QString name = platform::getOpenFileName(frmMain, QStringLiteral("Importuj system z pliku"), QString(),
                                                       TextFileFilter + QStringLiteral(";;") + AnyFileFilter);
        if (name.isEmpty())
            return;
        system = std::make_unique<TSysUser>(Game);
        if (!system->LoadFromTextFile(LocalFileName(name))) {
            MsgBox(QStringLiteral("W podanym pliku nie znaleziono żadnej kombinacji."), QString(), MsgFlagsNotice);
            return;
        }
    } else {
        TfrmImportSys dialog(frmMain);
        dialog.Init(Game);
        if (platform::execModal(dialog) != 1)
            return;
        system = dialog.TakeSystem();
    }
    // Read now, because system is empty once it has been moved into the window.
    const int skipped = system->SkippedLines;
    // Without a new window, nothing opens and no count is shown.
    if (TGenSysForm *window = NewSysWindow(skUser)) {
        window->OpenSystem(Game, std::move(system));
        ShowSkippedLines(skipped, From == TSystemImport::File);
    }
}
