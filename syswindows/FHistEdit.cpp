/*
 * Edits one history entry in a modal dialog. SetItem copies the entry into FItem and shows the
 * game, system, K, N, combination count and cost as fixed text. It loads the date, multiplier, win
 * and the hit count of each level, up to the game's highest hit level, into editable fields.
 * btnOKClick starts from a copy of FItem, so fields without an editor keep their values, and
 * overwrites the edited ones. It then recomputes Profit as Win minus Cost and sets Modified by
 * comparing the stored bytes of both records, before keeping the copy and closing with 1.
 * btnOKClick relies on FItem and FTopLevel as SetItem left them.
 */
#include "syswindows/FHistEdit.h"

#include "controls/FloatSpin.h"
#include "controls/FloatText.h"
#include "controls/StringAlignGrid.h"
#include "core/UGlobalUtils.h"
#include "engine/UGame.h"
#include "engine/UGameMan.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalSystems.h"
#include "shell/FigureField.h"
#include "shell/GuardedConnect.h"
#include "shell/ResultGrid.h"
#include "syswindows/SysFormats.h"
#include "syswindows/UHistory.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace {

// Upper bound of the multiplier spin; it fits the uint16_t field that btnOKClick stores it in.
constexpr int MaxMultiplier = 10000;
constexpr double MaxWin = 999999999.99;
// Upper clamp for the win once it has been read as money, so an out-of-range text never reaches
// the record.
constexpr Currency MaxWinAmount = Currency::fromCount(9999999999900);

// A whole number 0..4294967295, blanks around it allowed.
bool ReadCount(const QString &Text, uint32_t &Value)
{
    const std::string text = Text.trimmed().toStdString();
    uint32_t value = 0;
    // from_chars takes no sign and reports overflow: " 12 " trims to "12" and gives 12, while
    // "12a", "-3" and "4294967296" are refused.
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Value stays untouched on any failure, including an empty text.
    if (text.empty() || result != std::errc() || end != text.data() + text.size())
        return false;
    Value = value;
    return true;
}

bool SameRecord(const THistoryItem &A, const THistoryItem &B)
{
    // Records count as equal when their WriteHistoryItem bytes match, so only the fields that
    // writer stores decide Modified.
    platform::ByteWriter a;
    platform::ByteWriter b;
    WriteHistoryItem(a, A);
    WriteHistoryItem(b, B);
    return a.bytes() == b.bytes();
}

} // namespace

TfrmHistEdit::TfrmHistEdit(QWidget *parent) : QDialog(parent), FItem(std::make_unique<THistoryItem>())
{
    setWindowTitle(QStringLiteral("Edycja pozycji"));
    dtDate = NewDateEdit(this);
    seRate = NewIntSpin(this, 1, MaxMultiplier, 1);
    seWin = new TFloatSpin(this);
    seWin->SetPrecision(2);
    seWin->SetMinValue(0);
    seWin->SetMaxValue(MaxWin);
    seWin->Loaded();
    sgHits = NewGrid(this, 2, 2, 1, 1);
    MakeGridEditable(sgHits);
    SetHeader(sgHits, {QStringLiteral("Traf."), QStringLiteral("Ilość")}, {40, 80});
    KeepColumnsInView(sgHits);
    ColourResultGrid(sgHits);
    eGame = new TFigureField(this);
    eSystem = new TFigureField(this);
    eK = new TFigureField(this);
    eN = new TFigureField(this);
    eCComb = new TFigureField(this);
    eCost = new TFigureField(this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmHistEdit::btnOKClick);
    btnCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    // Callers treat only 1 as acceptance, so closing with 2 leaves the entry as it was.
    connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { done(2); });

    auto *facts = new QFormLayout;
    facts->addRow(QStringLiteral("Gra:"), eGame);
    facts->addRow(QStringLiteral("System:"), eSystem);
    facts->addRow(QStringLiteral("Liczba skreśleń"), eK);
    facts->addRow(QStringLiteral("Ilość liczb:"), eN);
    facts->addRow(QStringLiteral("Liczba kombinacji:"), eCComb);
    facts->addRow(QStringLiteral("Koszt systemu:"), eCost);
    auto *edits = new QFormLayout;
    // Labels with buddies let the & keys in the captions move focus to the editable fields; the
    // fixed fields use plain captions.
    const auto addRow = [edits, this](const QString &Caption, QWidget *Field) {
        auto *label = new QLabel(Caption, this);
        label->setBuddy(Field);
        edits->addRow(label, Field);
    };
    addRow(QStringLiteral("&Data wysłania:"), dtDate);
    addRow(QStringLiteral("&Stawka:"), seRate);
    addRow(QStringLiteral("&Wygrana:"), seWin);
    addRow(QStringLiteral("&Trafienia:"), sgHits);
    auto *columns = new QHBoxLayout;
    columns->addLayout(facts);
    columns->addLayout(edits);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

TfrmHistEdit::~TfrmHistEdit() = default;

void TfrmHistEdit::SetItem(const THistoryItem &Entry)
{
    *FItem = Entry;
    dtDate->setDate(ToQDate(Entry.Date));
    seRate->SetValue(Entry.Multiplier);
    // Commas in CurrToStr's text become the locale's decimal separator; btnOKClick swaps them back
    // before parsing.
    seWin->setText(
        QString::fromStdString(CurrToStr(Entry.Win)).replace(QLatin1Char(','), localeDecimalSeparator()));
    const int index = Games.GameIndexOfId(uint8_t(Entry.GameId));
    // The uint8_t cast alone would map an id such as 0x105 to 5, so ids above 0xFF count as
    // unknown games.
    const TGameData *game = Entry.GameId <= 0xFF && index >= 0 ? Games.GetGame(index) : nullptr;
    // Without a known game, the highest level shown falls back to K.
    int top = Entry.K;
    if (game) {
        THitsInfo hits;
        hits.Init(game->Info, Entry.N, Entry.K, true);
        top = hits.HighHits;
        eGame->setText(QString::fromStdString(game->Info.Name));
    }
    // The entry counts ten levels at most.
    FTopLevel = std::clamp(top, 0, HistoryHitLevels);
    // At least one body row stays below the header, even when no level is shown.
    sgHits->setRowCount(std::max(FTopLevel, 1) + 1);
    for (int row = 1; row <= FTopLevel; ++row) {
        const int level = LevelOfRow(row);
        sgHits->setCells(0, row, QStringLiteral("'%1'").arg(level));
        // Hits holds the top level first: with ten levels, level 10 is Hits[0] and level 1 is
        // Hits[9].
        sgHits->setCells(1, row, QString::number(Entry.Hits[size_t(HistoryHitLevels - level)]));
    }
    eSystem->setText(SystemKindName(Entry.SysKind));
    eK->setText(QString::number(Entry.K));
    eN->setText(QString::number(Entry.N));
    eCComb->setText(CountText(Entry.CombCount));
    eCost->setText(QString::fromStdString(MoneyToStr(Entry.Cost)));
}

void TfrmHistEdit::btnOKClick()
{
    if (!CheckDateFields(this))
        return;
    // Edits go into a copy, so a refused hit cell leaves FItem unchanged and the dialog open.
    THistoryItem edited = *FItem;
    for (int row = 1; row <= FTopLevel; ++row)
        if (!ReadCount(sgHits->Cells(1, row), edited.Hits[size_t(HistoryHitLevels - LevelOfRow(row))])) {
            MsgBox(QStringLiteral("Wartości w tabeli trafień nie zostały właściwie wprowadzone."), QString(),
                   MsgFlagsNotice);
            return;
        }
    edited.Date = FromQDate(dtDate->date());
    // The spin's range of 1..MaxMultiplier fits the uint16_t field.
    edited.Multiplier = uint16_t(SpinValue(seRate));
    // The text is read as money directly: the largest win has more digits than a real number keeps.
    Currency win;
    if (!TryStrToCurr(seWin->text().replace(localeDecimalSeparator(), QLatin1Char(',')).toStdString(), win))
        win = Currency();
    // A negative amount becomes zero, and anything past MaxWinAmount becomes MaxWinAmount.
    edited.Win = std::clamp(win, Currency(), MaxWinAmount);
    // Cost has no editor, so Profit follows the edited win.
    edited.Profit = edited.Win - edited.Cost;
    // With nothing changed, Modified stays false and TfrmHistory::btnChangeClick skips the update.
    Modified = !SameRecord(edited, *FItem);
    *FItem = edited;
    done(1);
}
