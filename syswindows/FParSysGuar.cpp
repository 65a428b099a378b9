/*
 * Sets up a guarantee system: the base form's parameters plus a guaranteed-hit count G and a hit
 * count H. The values move between a record kept for the game, the spins on screen and the fields
 * taken after OK. CorrectParams and UpdateRanges keep H at least G and both within the game's
 * drawn count. The estimate is priced through GuarMinCombs from the spins as they stand, not from
 * the accepted fields.
 */
#include "syswindows/FParSysGuar.h"

#include "controls/FloatSpin.h"
#include "engine/UGameMan.h"
#include "engine/USysGuar.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalControls.h"
#include "shell/ParamsRecord.h"

#include <QScopedValueRollback>

#include <algorithm>

// Byte 0 is the record's version, 1; N, K, G and H then take one byte each.
platform::Bytes WriteGuarParams(const TGuarParams &Params)
{
    platform::ByteWriter record;
    record.put<uint8_t>(1);
    for (int value : {Params.N, Params.K, Params.G, Params.H})
        record.put<uint8_t>(uint8_t(value));
    return record.take();
}

std::optional<TGuarParams> ReadGuarParams(const platform::Bytes &Record)
{
    // A short record or one of another version yields nothing, so the caller falls back to
    // defaults.
    if (Record.size() < TGuarParams::Size || Record[0] != 1)
        return std::nullopt;
    return TGuarParams{Record[1], Record[2], Record[3], Record[4]};
}

TfrmParSysGuar::TfrmParSysGuar(QWidget *parent)
    : TGenParSysForm(parent, QStringLiteral("Parametry - System gwarancyjny"),
                     {.Count = false, .Hits = false, .Estimate = true})
{
    platform::setHelpContext(this, 308);
    seGuarHit = AddParamSpin(QStringLiteral("Gwarancja:"));
    seHit = AddParamSpin(QStringLiteral("Liczba trafień:"));
}

void TfrmParSysGuar::Init(const TGameData *Game, int Kind, bool Empty, int AN, int AK, int AG, int AH)
{
    if (!Empty) {
        G = AG;
        H = AH;
    }
    TGenParSysForm::Init(Game, Kind, Empty, AN, AK);
}

void TfrmParSysGuar::ReadStoredParams()
{
    const TStoredRecord stored = ReadParamsRecord(RegistrySection(), TGuarParams::Size);
    if (const std::optional<TGuarParams> params = ReadGuarParams(stored.Bytes); params) {
        N = params->N;
        K = params->K;
        G = params->G;
        H = params->H;
        return;
    }
    // No usable record: K is the bet size, or 3 for a one-number bet, and N is two more; e.g. bet
    // size 6 gives K 6 and N 8, with G and H at 2.
    K = FGame->Info.BetSize == 1 ? 3 : FGame->Info.BetSize;
    N = K + 2;
    G = 2;
    H = 2;
}

void TfrmParSysGuar::WriteStoredParams() const
{
    WriteParamsRecord(RegistrySection(), WriteGuarParams({N, K, G, H}));
}

void TfrmParSysGuar::CorrectParams()
{
    TGenParSysForm::CorrectParams();
    const int drawn = FGame->Info.Drawn;
    G = std::clamp(G, 1, std::min(K, drawn));
    // An H over N or over the drawn count first becomes N and then falls to the cap; e.g. N 10,
    // drawn 6, H 8 gives 6, and G 3, H 2 gives 3.
    if (H > N || H > drawn)
        H = N;
    H = std::clamp(H, G, std::min(N, drawn));
}

void TfrmParSysGuar::ShowParams()
{
    TGenParSysForm::ShowParams();
    seGuarHit->SetMaxValue(FGame->Info.MaxSize);
    seHit->SetMaxValue(FGame->Info.Drawn);
    seGuarHit->SetValue(G);
    seHit->SetValue(H);
    UpdateRanges();
}

void TfrmParSysGuar::UpdateRanges()
{
    TGenParSysForm::UpdateRanges();
    // FUpdating is true only inside this method and takes back its earlier value on every exit.
    const QScopedValueRollback<bool> quiet(FUpdating, true);
    const int drawn = FGame->Info.Drawn;
    // More guaranteed hits than numbers drawn cannot be had.
    seGuarHit->SetMaxValue(std::min(SpinValue(seCDraws), drawn));
    // A lowered maximum pulls the guarantee down before H's floor is taken from it.
    seGuarHit->SetValue(std::min(SpinValue(seGuarHit), int(seGuarHit->MaxValue())));
    const int g = SpinValue(seGuarHit);
    seHit->SetMinValue(g);
    seHit->SetMaxValue(std::min(SpinValue(seCNum), drawn));
    seHit->SetValue(std::clamp(SpinValue(seHit), g, int(seHit->MaxValue())));
}

std::optional<int64_t> TfrmParSysGuar::CostedCombinations() const
{
    return GuarMinCombs(SpinValue(seCNum), SpinValue(seCDraws), SpinValue(seGuarHit), SpinValue(seHit));
}

void TfrmParSysGuar::TakeOwnResults()
{
    G = SpinValue(seGuarHit);
    H = SpinValue(seHit);
}
