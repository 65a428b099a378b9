/*
 * The staged system window. Spinners for N, K, the number of draws D and the minimal paying hit,
 * together with one profit or a per-draw profit grid, parametrise the window's TSysStage; Compute
 * has it calculate a plan of draws, which ShowPlan lays out as stake, bets, cost, cumulative cost
 * and net win per hit. A second TSysStage, HitFinder, is fed only N and K on each change to find
 * the lowest paying hit; the flag it sets (FPaying) and the full-combination count decide whether
 * Start and the full-system button are on. FReady is turned off while values are set in code, so
 * that the change handlers stay idle, and the settings are stored per game when the window closes.
 */
#include "syswindows/FSysStage.h"

#include "controls/FloatSpin.h"
#include "controls/FloatText.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/UComb.h"
#include "engine/UGameMan.h"
#include "engine/USysFull.h"
#include "engine/USysStage.h"
#include "output/FExcelReport.h"
#include "output/FGlobalReport.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMainCommands.h"
#include "shell/ParamsRecord.h"
#include "syswindows/FSysGeneralLayout.h"
#include "syswindows/FSysWindows.h"
#include "syswindows/StageParams.h"
#include "syswindows/SysFormats.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// The plan grid's columns before the hit columns.
enum TPlanCol : int { pcDraw, pcStake, pcBets, pcCost, pcGameCost, pcFirstHit };

std::string SettingsKey(const TGameData &Game)
{
    // One stored record per game id for this kind.
    return ParamsKey("Systems\\", Game.Info.Id, skStage);
}

bool ProfitInRange(int64_t Count)
{
    // Amounts are counts of 1/Scale: with Scale 10000, 12.50 is stored as 125000, and
    // ProfitText(125000) gives "12.50".
    return Count >= 0 && Count <= int64_t(TfrmSysStage::MaxProfit) * Currency::Scale;
}

// "0.00" of an amount x 10000.
QString ProfitText(int64_t Count)
{
    return QString::fromStdString(FormatFloat("0.00", double(Count) / Currency::Scale));
}

} // namespace

TfrmSysStage::TfrmSysStage(QWidget *Owner) : TGenSysForm(Owner)
{
    platform::setHelpContext(this, 307);
    BuildLayout();
    // The stage window sets its kind, state and number itself, beside its own BuildLayout.
    SysKind = skStage;
    State = 1;
    WindowNo = NextWindowNumber();
}

TfrmSysStage::~TfrmSysStage() = default;

void TfrmSysStage::BindSystem(TSystem *NewSystem)
{
    SysStage = dynamic_cast<TSysStage *>(NewSystem);
}

bool TfrmSysStage::HasPlan() const
{
    return State == 0 && SysStage && SysStage->PlanRows > 0;
}

long double TfrmSysStage::FullCount() const
{
    // C(N, K) of the spinner values as a long double, so that huge counts can be compared with the
    // limits before an exact 64-bit count is taken.
    return NewtonExt[size_t(SpinValue(seN))][size_t(SpinValue(seK))];
}

void TfrmSysStage::SetGame(TGameData *NewGame)
{
    Game = NewGame;
    State = 1;
    // HitFinder is separate from the shown system, so each N or K change can recompute the paying
    // hits without touching the plan.
    HitFinder = std::make_unique<TSysStage>(Game);
    TakeSystem(std::make_unique<TSysStage>(Game));
    const TGameInfo &info = Game->Info;
    {
        // The scoped rollback restores FReady's previous value, which is false on the first call,
        // so FReady is set true explicitly afterwards.
        const QScopedValueRollback<bool> quiet(FReady, false);
        seK->SetMinValue(info.MinK);
        seK->SetMaxValue(info.MaxSize);
        seN->SetMinValue(info.MinK);
        seN->SetMaxValue(info.MaxNumber);
        seD->SetMinValue(1);
        seD->SetMaxValue(MaxDraws);
        seMinProfitHit->SetMinValue(info.MinK);
        seMinProfitHit->SetMaxValue(info.Drawn);
        seMinProfit->SetMinValue(0);
        seMinProfit->SetMaxValue(MaxProfit);
        ReadSettings();
    }
    FReady = true;
    UpdateMenu();
    UpdateCaption();
}

void TfrmSysStage::ReadSettings()
{
    const TStoredRecord stored = ReadParamsRecord(SettingsKey(*Game), TStageParams::Size);
    TStageParams params = ReadStageParams(stored.Bytes).value_or(TStageParams{});
    // A missing or invalid record keeps the defaults but sets N and K to the game's MinK.
    if (!stored.Valid())
        params.N = params.K = Game->Info.MinK;
    SetStoredValue(seK, params.K);
    // N's minimum follows K before N is stored, the same rule seKChange keeps.
    seN->SetMinValue(SpinValue(seK));
    SetStoredValue(seN, params.N);
    SetStoredValue(seD, params.D);
    // seDChange sizes the profit grid to D rows before ShowProfits fills it.
    seDChange();
    ShowFullSystem();
    FindPayingHit();
    SetStoredValue(seMinProfitHit, params.MinHit);
    // The stored single profit is applied only if it falls inside the spinner's range in scaled
    // units; otherwise the spinner keeps its value.
    if (params.Profit >= seMinProfit->MinValue() * Currency::Scale &&
        params.Profit <= seMinProfit->MaxValue() * Currency::Scale)
        seMinProfit->SetValue(double(params.Profit) / Currency::Scale);
    (params.Individual ? rbMultiProfit : rbSingleProfit)->setChecked(true);
    ProfitModeClick();
    // Each per-draw profit is taken only when in range; the rest keep their current values.
    for (int i = 0; i < MaxDraws; ++i)
        if (ProfitInRange(params.Profits[size_t(i)]))
            StageProfits[size_t(i)] = params.Profits[size_t(i)];
    ShowProfits();
}

void TfrmSysStage::WriteSettings() const
{
    TStageParams params;
    params.N = SpinValue(seN);
    params.K = SpinValue(seK);
    params.D = SpinValue(seD);
    params.MinHit = SpinValue(seMinProfitHit);
    params.Profit = std::llround(seMinProfit->Value() * Currency::Scale);
    params.Individual = rbMultiProfit->isChecked();
    for (int i = 0; i < MaxDraws; ++i)
        params.Profits[size_t(i)] = StageProfits[size_t(i)];
    WriteParamsRecord(SettingsKey(*Game), WriteStageParams(params));
}

void TfrmSysStage::ShowFullSystem()
{
    eCombCount->clear();
    eSystemCost->clear();
    // Above MaxCombOutput no count is computed and the field shows the limit text, explaining why
    // Start is off.
    if (FullCount() > Limits.MaxCombOutput) {
        // Why "Start" is off.
        eCombCount->setText(MoreCombsThanText(Limits.MaxCombOutput));
        return;
    }
    const int k = SpinValue(seK);
    const int64_t count = Newton[size_t(SpinValue(seN))][size_t(k)];
    eCombCount->setText(CountText(count));
    eSystemCost->setText(CostText(SystemCost(Game->Info, k, int32_t(count))));
}

void TfrmSysStage::FindPayingHit()
{
    FPaying = false;
    if (FullCount() > Limits.MaxCombOutput)
        return;
    // Only N and K matter here; if PrepareHits fails, FPaying stays false and Start stays off.
    HitFinder->SetParams(SpinValue(seN), SpinValue(seK), 0, 0, Currency(), false, {});
    if (!HitFinder->PrepareHits())
        return;
    const int first = HitFinder->FirstPayingHit();
    // The highest hit column is LowHits + ColCount - 1: LowHits 3 and ColCount 4 give hits 3..6. A
    // first paying hit above that means no hit pays.
    const int top = HitFinder->HitInfo.LowHits + HitFinder->HitInfo.ColCount - 1;
    if (first > top)
        return;
    FPaying = true;
    const QScopedValueRollback<bool> quiet(FReady, false);
    // The minimal-hit spinner is narrowed to the paying hits and reset to the first one when its
    // value falls outside, all without firing the handlers.
    seMinProfitHit->SetMinValue(first);
    seMinProfitHit->SetMaxValue(top);
    if (SpinValue(seMinProfitHit) < first || SpinValue(seMinProfitHit) > top)
        seMinProfitHit->SetValue(first);
}

void TfrmSysStage::seKChange()
{
    if (!FReady)
        return;
    {
        const QScopedValueRollback<bool> quiet(FReady, false);
        // N is raised to K before its minimum is, so N >= K holds throughout.
        if (SpinValue(seN) < SpinValue(seK))
            seN->SetValue(SpinValue(seK));
        seN->SetMinValue(SpinValue(seK));
    }
    ShowFullSystem();
    FindPayingHit();
    UpdateMenu();
}

void TfrmSysStage::seNChange()
{
    // A value below the minimum, for instance while the field is being typed into, is ignored.
    if (!FReady || seN->Value() < seN->MinValue())
        return;
    ShowFullSystem();
    FindPayingHit();
    UpdateMenu();
}

void TfrmSysStage::seDChange()
{
    if (seD->Value() < seD->MinValue())
        return;
    // One row per draw plus the header row.
    sgProfit->setRowCount(SpinValue(seD) + 1);
    ShowProfits();
}

void TfrmSysStage::ProfitModeClick()
{
    seMinProfit->setEnabled(rbSingleProfit->isChecked());
    // Exactly one of the single profit and the per-draw grid is enabled.
    sgProfit->setEnabled(!rbSingleProfit->isChecked());
}

void TfrmSysStage::ShowProfits()
{
    for (int row = 1; row < sgProfit->RowCount(); ++row) {
        sgProfit->setCells(0, row, QString::number(row));
        // Grid row r shows draw r, whose profit sits in StageProfits[r - 1].
        sgProfit->setCells(1, row, ProfitText(StageProfits[size_t(row) - 1]));
    }
}

void TfrmSysStage::sgProfitValidateEdit(int ACol, int ARow, bool &Valid)
{
    if (ACol != 1 || ARow < 1 || ARow > MaxDraws)
        return;
    // Only the value column of draw rows is checked. Input fails unless it parses with the
    // locale's separator and lies within 0..MaxProfit; an accepted value is stored scaled and
    // written back formatted, so "3,5" under a comma separator becomes 3,50.
    Valid = false;
    const std::optional<double> value = parseFloatText(sgProfit->Cells(ACol, ARow).trimmed(), localeDecimalSeparator());
    if (!value || !(*value >= 0 && *value <= MaxProfit))
        return;
    StageProfits[size_t(ARow) - 1] = Currency::fromDouble(*value).count();
    Valid = true;
    sgProfit->setCells(ACol, ARow, ProfitText(StageProfits[size_t(ARow) - 1]));
}

void TfrmSysStage::UpdateMenu()
{
    btnCreateSys->setEnabled(false);
    EnableCommands(cmdAll, false);
    EnableCommands(cmdRead, true);
    const long double count = FullCount();
    // Start needs a paying hit within the output limit, the full-system button needs the stricter
    // MaxComb, and save and report need a plan.
    if (count <= Limits.MaxCombOutput) {
        if (FPaying)
            EnableCommands(cmdStart, true);
        // A full system above MaxComb may not be generated.
        btnCreateSys->setEnabled(count <= Limits.MaxComb);
    }
    if (HasPlan())
        EnableCommands(cmdSave | cmdReport, true);
}

bool TfrmSysStage::HandleCommand(CommandEvent &Command)
{
    const QEvent::Type code = Command.type();
    // Start repeats UpdateMenu's conditions; save goes to the base only when a plan exists, and
    // every other command, including the base's, is refused with false.
    if (code == WM_TASK_START && FPaying && FullCount() <= Limits.MaxCombOutput)
        Compute();
    else if (code == WM_SYS_REPORT)
        ReportPlan();
    else if (code == WM_SYS_SAVE && HasPlan())
        return TGenSysForm::HandleCommand(Command);
    else
        return false;
    return true;
}

void TfrmSysStage::Compute()
{
    TDynCurrArray profits;
    for (int64_t profit : StageProfits)
        profits.push_back(Currency::fromCount(profit));
    SysStage->SetParams(SpinValue(seN), SpinValue(seK), uint32_t(SpinValue(seD)), uint32_t(SpinValue(seMinProfitHit)),
                        Currency::fromCount(std::llround(seMinProfit->Value() * Currency::Scale)),
                        rbMultiProfit->isChecked(), profits);
    // State becomes 0 even when Calculate fails; the notice comes after the plan is shown.
    const bool planned = SysStage->Calculate();
    State = 0;
    UpdateMenu();
    UpdateCaption();
    // The plan's tab first: the window fits the grid's width as laid out there.
    PageControl1->setCurrentWidget(TabSheet2);
    ShowPlan();
    if (!planned)
        MsgBox(QStringLiteral("Wygrana przy minimalnym trafieniu nie pokrywa kosztu systemu."), QString(),
               MsgFlagsNotice);
}

void TfrmSysStage::ShowPlan()
{
    const TSysStage &plan = *SysStage;
    if (plan.PlanRows == 0) {
        // With no plan, the grid keeps only the fixed columns and one empty row.
        sgSystem->setColCount(pcFirstHit);
        sgSystem->setRowCount(2);
        sgSystem->ClearRows(1, 1);
        return;
    }
    const int hits = int(plan.Columns);
    sgSystem->setColCount(pcFirstHit + hits);
    sgSystem->setRowCount(int(plan.PlanRows) + 1);
    for (int j = 0; j < hits; ++j) {
        // Hit column j is headed MinDrawn + j: with MinDrawn 3 the headers are 3, 4, 5 and so on.
        sgSystem->setCells(pcFirstHit + j, 0, QString::number(plan.MinDrawn + uint32_t(j)));
        sgSystem->SetAlignCol(pcFirstHit + j, alLeft);
    }
    for (uint32_t d = 0; d < plan.PlanRows; ++d) {
        const TSysItem &item = plan.Plan[d];
        const int row = int(d) + 1;
        sgSystem->setCells(pcDraw, row, QString::number(row));
        sgSystem->setCells(pcStake, row, CountText(item.Multiplier));
        sgSystem->setCells(pcBets, row, CountText(item.Combinations));
        sgSystem->setCells(pcCost, row, MoneyText(item.Cost));
        sgSystem->setCells(pcGameCost, row, MoneyText(item.CumulativeCost));
        for (int j = 0; j < hits; ++j)
            sgSystem->setCells(pcFirstHit + j, row, MoneyText(item.NetWins[size_t(j)]));
    }
    // Each fixed column has its own design width; every hit column uses the cumulative-cost
    // column's 80.
    static constexpr int designWidths[] = {27, 65, 65, 75, 80};
    for (int col = 0; col < sgSystem->ColCount(); ++col)
        SetColWidth(sgSystem, col, designWidths[std::min(col, int(pcGameCost))], ColTexts(sgSystem, col));
    // Every hit column in view while the main window has room.
    FitWindowToGrid(this, sgSystem, sgSystem->CalcGridWidth(true), false);
}

void TfrmSysStage::OpenSystem(TGameData *NewGame, std::unique_ptr<TSystem> NewSystem)
{
    // SetGame resets the ranges and reads the stored settings; the opened system then replaces the
    // shown one, its own parameters override the stored ones, and Compute recalculates the plan
    // from them.
    SetGame(NewGame);
    TakeSystem(std::move(NewSystem));
    const TSysStage &saved = *SysStage;
    {
        const QScopedValueRollback<bool> quiet(FReady, false);
        seK->SetValue(saved.K);
        seN->SetMinValue(saved.K);
        seN->SetValue(saved.N);
        seD->SetValue(saved.DrawCount);
        seDChange();
        ShowFullSystem();
        FindPayingHit();
        seMinProfitHit->SetValue(saved.MinDrawn);
        seMinProfit->SetValue(saved.Profit.toDouble());
        (saved.IndividualProfits ? rbMultiProfit : rbSingleProfit)->setChecked(true);
        ProfitModeClick();
        // At most MaxDraws per-draw profits are copied, whatever DrawCount says.
        for (size_t d = 0; d < std::min<size_t>(saved.DrawCount, MaxDraws); ++d)
            StageProfits[d] = saved.Profits[d].count();
        ShowProfits();
    }
    Compute();
    UpdateMenu();
}

void TfrmSysStage::ReportPlan()
{
    if (!HasPlan() || !ExcelAvailable())
        return;
    const TSysStage &plan = *SysStage;
    // The header's lines end in "#"; the second line is a single blank.
    const std::string header = plan.GetDescription(false) + "#" + " #" + "Parametry:#" +
                               " Liczba skreśleń     : " + std::to_string(plan.K) + "#" +
                               " Ilość liczb         : " + std::to_string(plan.N) + "#" +
                               " Liczba losowań      : " + std::to_string(plan.PlanRows) + "#" +
                               " Minimalne trafienie : " + std::to_string(plan.MinDrawn) + "#";
    RunTablesReport(this, header, 11, {{"System", TReportGrid::Take(*sgSystem)}});
}

void TfrmSysStage::CreateFullSystem()
{
    // The full system is built here, on the GUI thread, reporting through the window's progress
    // handler; if it fails, no window opens.
    auto full = std::make_unique<TSysFull>(Game);
    full->SetParams(SpinValue(seN), SpinValue(seK));
    full->Progress.OnProgress = ProgressHandler();
    if (!full->Generate())
        return;
    if (TGenSysForm *window = NewSysWindow(skFull))
        window->OpenSystem(Game, std::move(full));
}

void TfrmSysStage::FormShow()
{
    TGenSysForm::FormShow();
    sgProfit->setColor(SysGridColor);
    sgProfit->setSelectedCellColor(SysSelectedColor);
    sgProfit->setSelectedFontColor(clWindowText);
    sgSystem->setSelectedCellColor(SysSelectedColor);
    sgSystem->setSelectedFontColor(clWindowText);
}

void TfrmSysStage::closeEvent(QCloseEvent *event)
{
    // Settings are written only once a game has been set; HitFinder is freed before the base
    // closes the window.
    if (Game)
        WriteSettings();
    HitFinder.reset();
    TGenSysForm::closeEvent(event);
}
