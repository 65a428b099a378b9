/*
 * Searches for the best combinations of a chosen length drawn from a sorted key set of numbers
 * that must contain a sorted set of constant numbers, and lists each new best as the worker finds
 * it. The spins cascade: seCombLenChange bounds the key, hit and constant spins, and
 * seKeyLenChange and seConstLenChange rebuild Key and Consts from the user's last picks topped up
 * by the smallest missing numbers. PrepareCompute must fill Searched before StartStat, which reads
 * the algorithm and hit settings from it and the numbers from Key and Consts. NewBest runs on the
 * worker and queues rows in NewBests; its callback posts ListNewBests, which numbers the rows and
 * appends them to Results. Parameters are stored per game as a record and restored by ApplyParams.
 */
#include "statwindows/FStatBestComb.h"

#include "controls/FloatSpin.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/UComb.h"
#include "core/UGlobalUtils.h"
#include "engine/UGame.h"
#include "engine/UGameMan.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalMessages.h"
#include "shell/FSelectComb.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "shell/ResultGrid.h"
#include "stats/UStatBestComb.h"
#include "statwindows/StatBestCombParams.h"
#include "syswindows/FCheckComb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Shown by CheckCompute, which refuses to start when the ticket cost for the chosen length equals
// an empty Currency.
const QString NoPrizesText = QStringLiteral("Tabela wygranych dla tej gry jest niewypełniona.");

// The most combinations the exhaustive search can number.
constexpr long double MaxExactCombinations = 9223372036854775807.0L;

QString NumbersText(const TDynByteArr &Numbers)
{
    std::string text;
    // Each number takes "%2d ", so single-digit numbers line up with two-digit ones in the key and
    // constant fields.
    CombToStr(Numbers.data(), uint8_t(Numbers.size()), "%2d ", text, 1);
    return QString::fromStdString(text);
}

// C(N, K) from the extended table; 0 outside 0 <= K <= N.
long double Binomial(int N, int K)
{
    // Out-of-table or impossible arguments give 0 instead of an indexing error. ShowCombCount then
    // shows 0, and UpdateAlgorithms does not count that as too many.
    if (N < 0 || K < 0 || K > N || size_t(N) >= NewtonExt.size())
        return 0;
    return NewtonExt[size_t(N)][size_t(K)];
}

// Numbers (ascending) followed by the smallest of From (ascending) that it lacks, up to Count; sorted.
TDynByteArr FillUp(TDynByteArr Numbers, const TDynByteArr &From, int Count)
{
    // Truncating first keeps the result at exactly Count numbers even when Numbers is longer;
    // Numbers {3,7,9} with Count 2 gives {3,7}.
    if (int(Numbers.size()) > Count)
        Numbers.resize(size_t(Count));
    // Numbers {5}, From {1,2,3,...}, Count 3: 1 and 2 are added, giving {1,2,5}. ByteInArray skips
    // numbers already held, so no duplicates appear.
    for (uint8_t number : From) {
        if (int(Numbers.size()) >= Count)
            break;
        if (!ByteInArray(number, Numbers))
            Numbers.push_back(number);
    }
    std::sort(Numbers.begin(), Numbers.end());
    return Numbers;
}

} // namespace

TfrmStatBestComb::TfrmStatBestComb(QWidget *Owner)
    : TGenStatForm(BestCombStatIndex, QStringLiteral("> Optymalne kombinacje"), 1, Owner),
      NewBests([this, post = StatReportHandler()] {
          // Rows queued on the worker are listed through the window's report handler. ListNewBests
          // runs inside Guarded there.
          post([this] { Guarded([this] { ListNewBests(); }); });
      })
{
    platform::setHelpContext(this, 608);
    CreateControls();
    // Cells come from GridCellFormat over Results. The last callback reports whether any result
    // row exists.
    ResultGrid = BindResultGrid(
        Grid, 1, [this](int Col, int Row, TCellFormat &Format) { GridCellFormat(Col, Row, Format); }, {},
        [this] { return !Results.empty(); });
    Grid->OnDblClick = [this](TStringGrid *) {
        // Acts as the check button only while that button is enabled. ListNewBests enables it and
        // ClearResults disables it.
        if (btnCheckComb->isEnabled())
            Guarded([this] { btnCheckCombClick(); });
    };

    seCombLen->OnChange = guardedCall(this, &TfrmStatBestComb::seCombLenChange);
    seKeyLen->OnChange = guardedCall(this, &TfrmStatBestComb::seKeyLenChange);
    seConstLen->OnChange = guardedCall(this, &TfrmStatBestComb::seConstLenChange);
    seHitFrom->OnChange = guardedCall([this] {
        // Keeps seHitTo from starting below seHitFrom: its minimum follows seHitFrom's value and
        // its maximum stays.
        SetSpinRange(seHitTo, SpinValue(seHitFrom), int(seHitTo->MaxValue()));
    });
    connectGuarded(btnKey, &QPushButton::clicked, this, &TfrmStatBestComb::btnKeyClick);
    connectGuarded(btnConsts, &QPushButton::clicked, this, &TfrmStatBestComb::btnConstsClick);
    connectGuarded(btnCheckComb, &QPushButton::clicked, this, &TfrmStatBestComb::btnCheckCombClick);
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{rbAlg2, rbHit})
        connectGuarded(button, &QAbstractButton::toggled, this, &TfrmStatBestComb::UpdateEnabling);
}

TfrmStatBestComb::~TfrmStatBestComb()
{
    FreeStat();
}

void TfrmStatBestComb::SetupControls()
{
    const TGameInfo &info = Game->Info;
    const int n = info.MaxNumber;
    // Starts with every number of the game as the key and the shortest winning combination length.
    State = 1;
    KeyCount = n;
    Key.assign(size_t(n), 0);
    FillNumbers(Key);
    const int lowest = MinWinHits(info, info.MinK);
    SetSpinRange(seCombLen, lowest, n);
    seCombLen->SetValue(lowest);
    SetSpinRange(seKeyLen, lowest, n);
    // The key spin is set to its full size before seCombLenChange raises its minimum, so the key
    // stays whole.
    seKeyLen->SetValue(n);
    // Constants are fewer than the combination's numbers, so at least one number of each
    // combination is searched.
    SetSpinRange(seConstLen, 0, lowest - 1);
    seConstLen->SetValue(0);
    // Called directly so the hit and constant ranges follow the length just set.
    seCombLenChange();
    seHitFrom->SetValue(seHitFrom->MinValue());
    seHitTo->SetValue(seHitTo->MaxValue());
    // Set here so SetupGrid can lay out the level columns before any run. PrepareCompute
    // recomputes them for each run.
    CombLen = lowest;
    MinWin = MinWinHits(info, CombLen);
    LevelCount = HitLevelCount(info, CombLen);
    SetupGrid();
}

std::unique_ptr<TStat> TfrmStatBestComb::CreateStat()
{
    auto stat = std::make_unique<TStatBestComb>(
        &Game->Info, StatProgressHandler(), [this](TStatBestComb &Sender) { NewBest(Sender); },
        StatFinishedHandler());
    StatBest = stat.get();
    return stat;
}

void TfrmStatBestComb::ReadParams()
{
    const TStoredRecord stored = ReadParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex),
                                                  TStatBestCombParams::RecordSize);
    // An invalid stored record falls back to the defaults.
    ApplyParams(stored.Valid() ? TStatBestCombParams::Decode(stored.Bytes) : TStatBestCombParams::Defaults());
    // Called because ApplyParams may keep the current key, so the algorithm choice and shown
    // fields must still be refreshed.
    UpdateAlgorithms();
    ShowKey();
    ShowConsts();
    ShowCombCount();
}

void TfrmStatBestComb::ApplyParams(const TStatBestCombParams &Params)
{
    const int n = Game->Info.MaxNumber;
    SetStoredValue(seCombLen, Params.CombLen);
    // The key and the constants only as numbers of this game that the controls can hold, the constants
    // among the key's and fewer than the combination's.
    const bool keyFits = Params.KeyCount >= seKeyLen->MinValue() && Params.KeyCount <= seKeyLen->MaxValue() &&
                         ValidStoredComb(Params.Key, Params.KeyCount, n, true);
    // std::includes needs both lists ascending. Example: key {1..8}, constants {2,5}, length 6
    // gives 2 < 6 and the constants lie in the key, so both are taken. Constants {2,9} fail, so
    // neither the key nor the constants change.
    const bool numbersFit =
        keyFits && (Params.ConstCount == 0 ||
                    (Params.ConstCount < SpinValue(seCombLen) &&
                     ValidStoredComb(Params.Consts, Params.ConstCount, n, true) &&
                     std::includes(Params.Key.begin(), Params.Key.begin() + Params.KeyCount, Params.Consts.begin(),
                                   Params.Consts.begin() + Params.ConstCount)));
    if (numbersFit) {
        // The key goes first so seKeyLenChange builds Key before seConstLenChange picks the
        // constants from it.
        KeyChosen.assign(Params.Key.begin(), Params.Key.begin() + Params.KeyCount);
        seKeyLen->SetValue(Params.KeyCount);
        seKeyLenChange();
        ConstsChosen.assign(Params.Consts.begin(), Params.Consts.begin() + Params.ConstCount);
        seConstLen->SetValue(Params.ConstCount);
        seConstLenChange();
    }
    (Params.ByWin != 0 ? rbWin : rbHit)->setChecked(true);
    SetStoredValue(seHitFrom, Params.HitFrom);
    SetStoredValue(seHitTo, Params.HitTo);
    (Params.Exact != 0 ? rbAlg1 : rbAlg2)->setChecked(true);
    // A stored 0 leaves the spin's current value.
    if (Params.MaxIter > 0)
        SetStoredValue(seMaxIter, Params.MaxIter);
    chkShowEqualCombs->setChecked(Params.ShowEqual != 0);
    UpdateEnabling();
}

TStatBestCombParams TfrmStatBestComb::ParamsFromControls() const
{
    TStatBestCombParams p;
    p.Valid = 1;
    p.CombLen = uint8_t(SpinValue(seCombLen));
    // A list longer than its field is stored as none.
    if (Key.size() <= p.Key.size()) {
        p.KeyCount = uint8_t(Key.size());
        std::copy(Key.begin(), Key.end(), p.Key.begin());
    }
    if (Consts.size() <= p.Consts.size()) {
        p.ConstCount = uint8_t(Consts.size());
        std::copy(Consts.begin(), Consts.end(), p.Consts.begin());
    }
    // Booleans are stored as 0 or 1. ApplyParams treats any nonzero value as set.
    p.ByWin = rbWin->isChecked();
    p.HitFrom = uint8_t(SpinValue(seHitFrom));
    p.HitTo = uint8_t(SpinValue(seHitTo));
    p.Exact = rbAlg1->isChecked();
    p.MaxIter = SpinValue(seMaxIter);
    p.ShowEqual = chkShowEqualCombs->isChecked();
    return p;
}

void TfrmStatBestComb::WriteParams()
{
    WriteParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), ParamsFromControls().Encode());
}

void TfrmStatBestComb::seCombLenChange()
{
    const TGameInfo &info = Game->Info;
    const int length = SpinValue(seCombLen);
    // A key is never shorter than the combination.
    seKeyLen->SetMinValue(length);
    const int lowest = MinWinHits(info, length);
    // max(1, ...) keeps at least one level, so highest >= lowest. With lowest 3 and 4 levels, hits
    // run from 3 to 6.
    const int highest = lowest + std::max(1, HitLevelCount(info, length)) - 1;
    SetSpinRange(seHitFrom, lowest, highest);
    SetSpinRange(seHitTo, SpinValue(seHitFrom), highest);
    SetSpinRange(seConstLen, 0, length - 1);
    UpdateAlgorithms();
    ShowCombCount();
}

void TfrmStatBestComb::seKeyLenChange()
{
    // While the key spin is below the combination length nothing is rebuilt. CheckCompute raises
    // it before a run.
    if (seKeyLen->Value() < SpinValue(seCombLen))
        return;
    KeyCount = SpinValue(seKeyLen);
    TDynByteArr all(Game->Info.MaxNumber, 0);
    FillNumbers(all);
    TDynByteArr chosen = KeyChosen;
    std::sort(chosen.begin(), chosen.end());
    // KeyChosen {10,4,7} sorts to {4,7,10}. With key length 5 and the game's numbers in ascending
    // order, 1 and 2 are added, giving {1,2,4,7,10}. With length 2 the result is {4,7}.
    Key = FillUp(std::move(chosen), all, KeyCount);
    // Key may have dropped numbers that were constants, so the constants are refitted before they
    // are shown.
    KeepConstsInKey();
    ShowKey();
    ShowConsts();
    ShowCombCount();
    UpdateAlgorithms();
}

void TfrmStatBestComb::seConstLenChange()
{
    ConstCount = SpinValue(seConstLen);
    // The numbers chosen last that are still key numbers come first.
    TDynByteArr chosen;
    // Example: Key {1,2,4,7,10}, ConstsChosen {7,3}, count 2. Only 7 is still in the key, and
    // FillUp adds 1, giving {1,7}.
    for (uint8_t number : ConstsChosen)
        if (std::binary_search(Key.begin(), Key.end(), number))
            chosen.push_back(number);
    Consts = FillUp(std::move(chosen), Key, ConstCount);
    ShowConsts();
    ShowCombCount();
}

void TfrmStatBestComb::KeepConstsInKey()
{
    // Constants still in the sorted Key are kept, and dropped ones are replaced by the smallest
    // key numbers not already constants, so the count is unchanged. Key {1,2,4,7,10} with Consts
    // {3,7}: kept {7}, free {1,2,4,10}, result {1,7}.
    TDynByteArr kept, free;
    for (uint8_t number : Consts)
        if (std::binary_search(Key.begin(), Key.end(), number))
            kept.push_back(number);
    CombDifference(int(Key.size()), int(kept.size()), Key.data(), kept.data(), free);
    Consts = FillUp(std::move(kept), free, int(Consts.size()));
    ConstCount = int(Consts.size());
}

void TfrmStatBestComb::btnKeyClick()
{
    const int length = SpinValue(seKeyLen);
    const auto entered = SelectNumbers(this, {length, length, Game->Info.MaxNumber, Key, {}});
    // A cancelled dialog leaves the key and constants as they were.
    if (!entered)
        return;
    Key = entered->Numbers;
    std::sort(Key.begin(), Key.end());
    // Remembered so a later key-length change starts from this pick.
    KeyChosen = Key;
    KeyCount = int(Key.size());
    KeepConstsInKey();
    ShowKey();
    ShowConsts();
    ShowCombCount();
    UpdateAlgorithms();
}

void TfrmStatBestComb::btnConstsClick()
{
    const int length = SpinValue(seConstLen);
    // With no constants there is nothing to choose, so no dialog opens.
    if (length == 0)
        return;
    const auto entered = SelectNumbers(this, {length, length, Game->Info.MaxNumber, Consts, Key});
    if (!entered)
        return;
    Consts = entered->Numbers;
    std::sort(Consts.begin(), Consts.end());
    ConstsChosen = Consts;
    ConstCount = int(Consts.size());
    ShowConsts();
    ShowCombCount();
}

void TfrmStatBestComb::ShowKey()
{
    txtKey->setText(NumbersText(Key));
    txtKey->setCursorPosition(0);
}

void TfrmStatBestComb::ShowConsts()
{
    txtConsts->setText(NumbersText(Consts));
    txtConsts->setCursorPosition(0);
}

void TfrmStatBestComb::ShowCombCount()
{
    // The search takes the numbers besides the constants from the key numbers that are not constants.
    const long double count = Binomial(KeyCount - ConstCount, SpinValue(seCombLen) - ConstCount);
    seCombCount->setText(QString::fromStdString(FormatFloat("#,##", double(count))));
}

void TfrmStatBestComb::UpdateAlgorithms()
{
    // Counted over the whole key, not the key minus the constants. When the count is too large,
    // rbAlg2, which StartStat passes as Genetic, is forced and rbAlg1 is disabled.
    const bool tooMany = Binomial(KeyCount, SpinValue(seCombLen)) > MaxExactCombinations;
    if (tooMany)
        rbAlg2->setChecked(true);
    rbAlg1->setEnabled(!tooMany);
    UpdateEnabling();
}

void TfrmStatBestComb::UpdateEnabling()
{
    for (QWidget *control : std::initializer_list<QWidget *>{lblMaxIter, seMaxIter})
        control->setEnabled(rbAlg2->isChecked());
    for (QWidget *control : std::initializer_list<QWidget *>{lblHitFrom, seHitFrom, lblHitTo, seHitTo})
        control->setEnabled(rbHit->isChecked());
}

void TfrmStatBestComb::ClearResults()
{
    // NextNo and the queued rows are reset by PrepareCompute, not here.
    Results.clear();
    ResultGrid->ShowRows(0);
    btnCheckComb->setEnabled(false);
}

bool TfrmStatBestComb::CheckCompute()
{
    // Raised first because seKeyLenChange returns early while the key is shorter. It is then
    // called directly so Key is rebuilt even if the spin's value did not change.
    if (seKeyLen->Value() < SpinValue(seCombLen))
        seKeyLen->SetValue(SpinValue(seCombLen));
    seKeyLenChange();
    if (TicketCost(Game->Info, SpinValue(seCombLen)) == Currency()) {
        MsgBox(NoPrizesText, QString(), MsgFlagsNotice);
        return false;
    }
    return true;
}

void TfrmStatBestComb::PrepareCompute()
{
    PageControl1->setCurrentWidget(tsResults);
    NextNo = 1;
    // Drops rows queued by an earlier run so they do not enter the new list.
    NewBests.Reset();
    CombLen = SpinValue(seCombLen);
    MinWin = MinWinHits(Game->Info, CombLen);
    LevelCount = HitLevelCount(Game->Info, CombLen);
    SetupGrid();
    // Aggregate initialisation is positional, so the order must match the fields of Searched's
    // type. StartStat reads rbHit's state from it as Weighted.
    Searched = {CombLen,
                Key,
                Consts,
                rbHit->isChecked(),
                SpinValue(seHitFrom),
                SpinValue(seHitTo),
                rbAlg2->isChecked(),
                SpinValue(seMaxIter)};
}

bool TfrmStatBestComb::StartStat()
{
    // chkShowEqualCombs is read live, not from Searched.
    StatBest->SetParams(Searched.Genetic, Searched.MaxIter, CombLen, Key.data(), int(Key.size()), Consts.data(),
                        int(Consts.size()), Searched.Weighted, Searched.HitFrom, Searched.HitTo,
                        chkShowEqualCombs->isChecked());
    UpdateMenu();
    StatBest->Start();
    return true;
}

void TfrmStatBestComb::NewBest(const TStatBestComb &Sender)
{
    // On the worker: only the statistic's own description of its new best is read.
    TBestCombRow row;
    // Only the first CombLen numbers of the statistic's buffer belong to the combination.
    // Numbering waits for ListNewBests.
    row.Comb.assign(Sender.Comb.begin(), Sender.Comb.begin() + Sender.CombLen);
    row.Hits.assign(Sender.Hist.begin(), Sender.Hist.end());
    row.Win = Sender.PrizeValue;
    NewBests.Add(std::move(row));
}

void TfrmStatBestComb::ListNewBests()
{
    // Take empties the queue. With nothing queued, the grid is left alone.
    std::vector<TBestCombRow> rows = NewBests.Take();
    if (rows.empty())
        return;
    std::vector<int> added;
    for (TBestCombRow &row : rows) {
        row.No = NextNo++;
        // Indexes of the new rows only, so just they are measured when widening. With 3 results
        // and 2 new rows, added is {3,4}.
        added.push_back(int(Results.size()));
        Results.push_back(std::move(row));
    }
    ResultGrid->ShowRows(int(Results.size()));
    ResultGrid->WidenToRows(added);
    btnCheckComb->setEnabled(true);
}

bool TfrmStatBestComb::ShowResults()
{
    // Lists rows queued after the last post.
    ListNewBests();
    Grid->InvalidateGrid();
    return true;
}

void TfrmStatBestComb::ResultsStopped()
{
    // The bests found before the stop stay listed.
    ListNewBests();
    Grid->InvalidateGrid();
}

void TfrmStatBestComb::GridCellFormat(int Col, int Row, TCellFormat &Format) const
{
    if (size_t(Row) >= Results.size())
        return;
    const TBestCombRow &row = Results[size_t(Row)];
    // The columns are 0 for the running number, 1..LevelCount for hits per level (zeros left
    // blank), LevelCount+1 for the win and LevelCount+2 for the combination. With LevelCount 4,
    // the win is in column 5 and the combination in 6.
    if (Col == 0) {
        Format.Text = QString::number(row.No) + QLatin1Char(' ');
    } else if (Col <= LevelCount) {
        const size_t level = size_t(Col - 1);
        if (level < row.Hits.size() && row.Hits[level] != 0)
            Format.Text = QString::number(row.Hits[level]) + QLatin1Char(' ');
    } else if (Col == LevelCount + 1) {
        Format.Text = QString::fromStdString(MoneyToStr(row.Win)) + QLatin1Char(' ');
    } else if (Col == LevelCount + 2) {
        // A buffer of this call's own: the report takes the cells too.
        std::string comb;
        CombToStr(row.Comb.data(), uint8_t(row.Comb.size()), "%2d ", comb);
        Format.Text = QString::fromStdString(comb) + QLatin1Char(' ');
    }
}

void TfrmStatBestComb::btnCheckCombClick()
{
    // Subtracting the fixed rows turns the grid row into an index into Results. Header or empty
    // rows do nothing.
    const int row = Grid->Row() - Grid->FixedRows();
    if (row < 0 || size_t(row) >= Results.size())
        return;
    // The combination is checked over the window's current range.
    NewCheckCombWindow()->SetComb(Game, Range.Range, Results[size_t(row)].Comb);
}
