// The options dialog's games: the working copies, the shown game taken back into its copy with its checks,
// and OK, which stores every game and the program settings.
#include "shell/FConfig.h"

#include "controls/FloatSpin.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/UGlobalUtils.h"
#include "engine/UGameMan.h"
#include "platform/gui/ModalHooks.h"
#include "platform/gui/WindowFit.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalWindows.h"
#include "shell/ResultGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <cmath>

namespace {

constexpr int64_t StakeScale = Currency::Scale;

// The amount a stake field shows, in 1/10000.
Currency StakeOf(TFloatSpin *Field)
{
    Field->Commit();
    // Commit takes in text still being typed. The value is scaled and rounded to the nearest
    // count, so 2.5 with a scale of 10000 becomes 25000.
    return Currency::fromCount(std::llround(Field->Value() * double(StakeScale)));
}

QString PrizeText(const TGameInfo &Info, Currency Prize)
{
    // A prize set by stake is a multiple of the stake, shown with an "x" rather than as money.
    if (Info.PrizeByStake)
        return QString::fromStdString(FormatFloat("#,##0.##", Prize.toDouble())) + QLatin1Char('x');
    return QString::fromStdString(MoneyToStr(Prize));
}

} // namespace

void TfrmConfig::FormShow()
{
    {
        // Signals stay blocked while the combo fills, so no game is shown half-built. The first
        // game is then shown by the explicit call below, and cbGameChange ignores a repeat of the
        // shown index.
        const QSignalBlocker blocker(cbGame);
        for (int i = 0; i < Games.Count(); ++i) {
            TGameData *game = Games.GetGame(i);
            cbGame->addItem(QString::fromStdString(game->Info.Name));
            // The copies are pushed in Games order, so copy i, combo item i and Games.GetGame(i)
            // always match. btnOKClick relies on this.
            TGameCopy copy{std::make_unique<TSiteMan>(SitesDir, game), game->Info};
            copy.Sites->Load(false);
            FCopies.push_back(std::move(copy));
        }
    }
    if (!FCopies.empty()) {
        cbGame->setCurrentIndex(0);
        cbGameChange(0);
    }
    if (OpenOnWins) {
        PageControl1->setCurrentWidget(tsWins);
        sgWins->setFocus();
        // An unknown id gives -1, and the first game then stays selected.
        const int index = Games.GameIndexOfId(WinsGameId);
        if (index >= 0)
            cbGame->setCurrentIndex(index);
    }
    seGProb->SetValue(ProgramParams.GProb);
    seMaxComb->SetMinValue(Limits.MaxCombLow);
    seMaxComb->SetMaxValue(Limits.MaxCombHigh);
    seMaxComb->SetValue(ProgramParams.MaxComb);
    chkIncreaseUpdate->setChecked(ProgramParams.IncreaseUpdate);
    (ProgramParams.StatShowDate ? rbStatShowDate : rbStatShowIndex)->setChecked(true);
}

void TfrmConfig::cbGameChange(int Index)
{
    // No selection, or the game already shown, does nothing. When leaving a game whose values fail
    // a check, the combo goes back to it with signals blocked, so the handler is not run again and
    // the refused field keeps the focus.
    if (Index < 0 || Index == FGameIndex)
        return;
    if (FGameIndex >= 0 && !TakeGame()) {
        const QSignalBlocker blocker(cbGame);
        cbGame->setCurrentIndex(FGameIndex);
        return;
    }
    FGameIndex = Index;
    ShowGame(Index);
}

void TfrmConfig::ShowGame(int Index)
{
    const TGameInfo &info = FCopies[size_t(Index)].Info;
    ShowSites();
    eBasicRate->SetValue(info.BasicStake.toDouble());
    lblWinRate->setEnabled(info.PrizeByStake);
    eWinRate->setEnabled(info.PrizeByStake);
    // The win stake is filled only when prizes go by stake. Otherwise the disabled field keeps
    // whatever it held.
    if (info.PrizeByStake)
        eWinRate->SetValue(info.WinStake.toDouble());
    ShowWins(info);
    ShowLine(FileFields(), info.Line);
    // The games' prize tables differ in width: the dialog takes the width this game's needs.
    if (isVisible()) {
        platform::fitToArea(*this);
        platform::resizeInArea(*this, QSize(sizeHint().width(), height()));
    }
}

void TfrmConfig::ShowWins(const TGameInfo &Info)
{
    const int maxPicks = Info.MaxK;
    const int low = MinWinHits(Info, Info.MinK);
    // The columns go from MaxK picks down to MinK, plus a header column. The rows go from MaxK
    // hits down to the lowest winning degree. A cell's prize is Prizes[picks-1][hits-1]: with MaxK
    // 6, cell (1,1) is 6 picks and 6 hits, so Prizes[5][5].
    sgWins->setColCount(maxPicks - Info.MinK + 2);
    sgWins->setRowCount(maxPicks - low + 2);
    sgWins->setCells(0, 0, QString());
    for (int c = 1; c < sgWins->ColCount(); ++c)
        sgWins->setCells(c, 0, QString::number(maxPicks - c + 1));
    for (int r = 1; r < sgWins->RowCount(); ++r)
        sgWins->setCells(0, r, QStringLiteral("'%1'").arg(maxPicks - r + 1));
    for (int c = 1; c < sgWins->ColCount(); ++c)
        for (int r = 1; r < sgWins->RowCount(); ++r) {
            const Currency prize = Info.Prizes[size_t(maxPicks - c)][size_t(maxPicks - r)];
            sgWins->setCells(c, r, prize == NoPrize ? QString() : PrizeText(Info, prize));
            // Cells with no prize stay empty and read-only, and so does every cell of a game whose
            // prizes go by stake.
            sgWins->SetEditCell(c, r, !Info.PrizeByStake && prize != NoPrize);
        }
    ColourResultGrid(sgWins);
    // The editable table gets the plain window background over the result colouring.
    if (!Info.PrizeByStake)
        sgWins->setColor(clWindow);
    FitWins();
    sgWins->FocusCell(1, 1, true);
}

void TfrmConfig::FitWins()
{
    // The degrees' column as narrow as its texts; the prizes' at least the forms' default width.
    SetColWidth(sgWins, 0, 0, ColTexts(sgWins, 0));
    for (int c = 1; c < sgWins->ColCount(); ++c)
        SetColWidth(sgWins, c, DesignColWidth, ColTexts(sgWins, c));
    FitGridWidth(sgWins);
    FitGridHeight(sgWins);
}

bool TfrmConfig::TakeWins(TGameInfo &Info)
{
    // Prizes set by stake are never edited here, so there is nothing to take back.
    if (Info.PrizeByStake)
        return true;
    const int maxPicks = Info.MaxK;
    // The edits go into a copy, so a refused cell leaves Info.Prizes as it was.
    auto prizes = Info.Prizes;
    for (int c = 1; c < sgWins->ColCount(); ++c)
        for (int r = 1; r < sgWins->RowCount(); ++r) {
            Currency &prize = prizes[size_t(maxPicks - c)][size_t(maxPicks - r)];
            if (prize == NoPrize)
                continue;
            Currency typed;
            // Text that does not parse, or a negative amount, is refused, while zero passes.
            if (!TryMoneyToCurr(sgWins->Cells(c, r).toStdString(), typed) || typed < Currency()) {
                // The cell is marked before the message names it.
                PageControl1->setCurrentWidget(tsWins);
                sgWins->FocusCell(c, r, true);
                sgWins->setFocus();
                MsgBox(QStringLiteral("Wartości w tabeli wygranych nie zostały właściwie wprowadzone.\n"
                                      "Liczba skreśleń: %1, stopień wygranej: %2.")
                           .arg(maxPicks - c + 1)
                           .arg(maxPicks - r + 1),
                       QString(), MsgFlagsNotice);
                return false;
            }
            prize = typed;
        }
    Info.Prizes = std::move(prizes);
    return true;
}

void TfrmConfig::ShowTypedPrize(int Col, int Row)
{
    Currency typed;
    // Text that is not a valid amount stays as typed, and TakeWins refuses it on OK or on a game
    // change.
    if (TryMoneyToCurr(sgWins->Cells(Col, Row).toStdString(), typed) && typed >= Currency()) {
        sgWins->setCells(Col, Row, QString::fromStdString(MoneyToStr(typed)));
        FitWins();
    }
}

bool TfrmConfig::CheckLine(const TLineFields &Fields, QWidget *Page, bool NeedNumberSep)
{
    if (!CheckDateFields(Page))
        return false;
    const int date = SpinValue(Fields.ColDate);
    const int numbers = SpinValue(Fields.ColNumber);
    const int drawn = FCopies[size_t(FGameIndex)].Info.Drawn;
    const QString format = Fields.DateFormat->text();
    // The date format must name all three of the letters D, M and R, in any order.
    const bool formatComplete = format.contains(QLatin1Char('D')) && format.contains(QLatin1Char('M')) &&
                                format.contains(QLatin1Char('R'));
    // Every check is computed first, but only the first failing one in this order is reported. In
    // the second check, when numbers come before the date, the date column must be at least drawn
    // columns later. With 6 drawn, numbers at 2 and date at 5 fail, while date at 8 passes.
    const struct {
        bool Failed;
        QString Message;
        QWidget *Field;
    } checks[] = {
        {date == numbers, QStringLiteral("Kolumna z datą musi być różna od kolumny z liczbami."), Fields.ColDate},
        {numbers < date && date - numbers < drawn,
         QStringLiteral("Różnica między kolumną z liczbami a kolumną z datą musi być większa lub równa od ") +
             QString::number(drawn),
         Fields.ColNumber},
        {format.isEmpty(), QStringLiteral("Proszę podać format daty."), Fields.DateFormat},
        {!formatComplete, QStringLiteral("Proszę podać odpowiedni format daty np. DMR"), Fields.DateFormat},
        {Fields.DateSep->text().isEmpty(), QStringLiteral("Proszę podać separator daty."), Fields.DateSep},
        {NeedNumberSep && Fields.NumSep->text().isEmpty(), QStringLiteral("Proszę podać separator liczb."),
         Fields.NumSep},
        {Fields.SecSep->text().isEmpty(), QStringLiteral("Proszę podać separator sekcji."), Fields.SecSep},
    };
    for (const auto &check : checks)
        if (check.Failed) {
            RefuseField(check.Message, check.Field);
            return false;
        }
    return true;
}

TDrawsFormat TfrmConfig::ReadLine(const TLineFields &Fields)
{
    // Each separator and the date order keep at most their first 3 characters.
    const auto text = [](const QLineEdit *Edit) { return Edit->text().left(3).toStdString(); };
    TDrawsFormat format;
    format.DateField = uint8_t(SpinValue(Fields.ColDate));
    format.NumbersField = uint8_t(SpinValue(Fields.ColNumber));
    format.UseMinDate = Fields.StartDate->isChecked();
    // The picker's minimum date stands for no start date and is stored as 0. ShowLine maps 0 back
    // to the minimum.
    format.MinDate =
        Fields.Start->date() == Fields.Start->minimumDate() ? 0 : FromQDate(Fields.Start->date());
    format.DateOrder = text(Fields.DateFormat);
    format.DateSep = text(Fields.DateSep);
    format.NumberSep = text(Fields.NumSep);
    format.FieldSep = text(Fields.SecSep);
    return format;
}

void TfrmConfig::ShowLine(const TLineFields &Fields, const TDrawsFormat &Format)
{
    Fields.ColDate->SetValue(Format.DateField);
    Fields.ColNumber->SetValue(Format.NumbersField);
    Fields.StartDate->setChecked(Format.UseMinDate);
    Fields.Start->setEnabled(Format.UseMinDate);
    Fields.Start->setDate(Format.MinDate > 0 ? ToQDate(Format.MinDate) : Fields.Start->minimumDate());
    Fields.DateFormat->setText(QString::fromStdString(Format.DateOrder));
    Fields.DateSep->setText(QString::fromStdString(Format.DateSep));
    Fields.NumSep->setText(QString::fromStdString(Format.NumberSep));
    Fields.SecSep->setText(QString::fromStdString(Format.FieldSep));
}

bool TfrmConfig::TakeGame()
{
    TGameInfo &info = FCopies[size_t(FGameIndex)].Info;
    // The prizes are checked before the file layout, and stakes are taken only when both pass, so
    // a refusal changes nothing in the copy's layout or stakes.
    if (!TakeWins(info) || !CheckLine(FileFields(), tsFile, true))
        return false;
    info.Line = ReadLine(FileFields());
    info.BasicStake = StakeOf(eBasicRate);
    if (info.PrizeByStake)
        info.WinStake = StakeOf(eWinRate);
    return true;
}

bool TfrmConfig::CanApply()
{
    const QStringList windows = WindowsAtWork();
    if (windows.isEmpty())
        return true;
    QStringList named = windows;
    // Windows with no name still block, but they are left out of the list shown.
    named.removeAll(QString());
    QString text = QStringLiteral("Nie można teraz zmienić ustawień, bo trwają obliczenia.");
    if (named.isEmpty())
        text += QStringLiteral("\nZatrzymaj je i spróbuj ponownie.");
    else
        text += QStringLiteral("\nZatrzymaj obliczenia w oknach:\n") + named.join(QLatin1Char('\n'));
    MsgBox(text, QString(), MsgFlagsNotice);
    return false;
}

void TfrmConfig::btnOKClick()
{
    // The shown game is taken back before the busy check, and a refusal by either one leaves the
    // dialog open with nothing stored.
    if (FGameIndex < 0 || !TakeGame() || !CanApply())
        return;
    for (const TGameCopy &copy : FCopies) {
        // Site lists are saved game by game. The first failure stops here, after earlier games'
        // lists were saved and before any game setting or program parameter is stored.
        if (!copy.Sites->Save()) {
            ShowWriteFailure(copy.Sites->FileName());
            return;
        }
        if (!copy.Sites->KeptAs.empty())
            MsgBox(QStringLiteral("Plik lokalizacji gry %1 był uszkodzony i został zachowany jako %2.")
                       .arg(QString::fromStdString(copy.Info.Name), QString::fromStdString(copy.Sites->KeptAs)),
                   QString(), MsgFlagsNotice);
    }
    for (size_t i = 0; i < FCopies.size(); ++i) {
        const TGameInfo &edited = FCopies[i].Info;
        // Index i matches the Games index, because the copies were built in Games order.
        TGameInfo &info = Games.GetGame(int(i))->Info;
        info.BasicStake = edited.BasicStake;
        info.WinStake = edited.WinStake;
        // Prize tables are copied back only for games whose prizes are amounts.
        if (!info.PrizeByStake)
            info.Prizes = edited.Prizes;
        info.Line = edited.Line;
        SaveGameSettings(info);
    }
    seGProb->Commit();
    ProgramParams.GProb = seGProb->Value();
    ProgramParams.MaxComb = SpinValue(seMaxComb);
    // The typed maximum is always kept in the parameters, but the working limit changes only when
    // it lies within the allowed range.
    if (ProgramParams.MaxComb >= Limits.MaxCombLow && ProgramParams.MaxComb <= Limits.MaxCombHigh)
        Limits.MaxComb = ProgramParams.MaxComb;
    ProgramParams.IncreaseUpdate = chkIncreaseUpdate->isChecked();
    ProgramParams.StatShowDate = rbStatShowDate->isChecked();
    accept();
}

void OpenConfigDialog(QWidget *Parent, int WinsGameId)
{
    TfrmConfig dialog(Parent);
    if (WinsGameId >= 0) {
        dialog.OpenOnWins = true;
        // The id is stored as a byte, so only ids from 0 to 255 select their game as given.
        dialog.WinsGameId = uint8_t(WinsGameId);
    }
    platform::execModal(dialog);
}
