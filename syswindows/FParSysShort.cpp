/*
 * Sets up a classic abbreviated system: the base form's parameters plus a random option, stored
 * under "Rnd" beside the base's values. It refuses a combination count that the generator could
 * not hold in the physical memory free when Init ran.
 */
#include "syswindows/FParSysShort.h"

#include "core/UGlobalRegistry.h"
#include "core/UGlobalUtils.h"
#include "engine/USysShort.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalMessages.h"
#include "syswindows/SysFormats.h"

#include <QCheckBox>
#include <QGroupBox>

TfrmParSysShort::TfrmParSysShort(QWidget *parent)
    : TGenParSysForm(parent, QStringLiteral("Parametry - System skrócony - klasyczny"), {})
{
    platform::setHelpContext(this, 302);
    chkRandom = new QCheckBox(QStringLiteral("System losowy"), GroupBox1);
    AddParamRow(chkRandom);
}

bool ClassicCountFits(int AN, int AK, int64_t Count, uint64_t Available)
{
    // A count up to the most the generator can pick within Available bytes passes; a larger one
    // shows that most and fails.
    const int64_t most = TSysShort::MostCombinations(AN, AK, Available);
    if (Count <= most)
        return true;
    MsgBox(QStringLiteral("Liczba kombinacji w systemie skróconym - klasycznym nie może być większa niż %1: "
                          "na więcej kombinacji brak wolnej pamięci.")
               .arg(CountText(most)),
           QString(), MsgFlagsNotice);
    return false;
}

void TfrmParSysShort::Init(const TGameData *Game, int AN, bool Empty, bool ARandom, int Kind, int ACount, int AK)
{
    // Sampled once here, so AcceptParams judges against memory as it was when the dialog opened.
    FAvailable = GetAvailPhysMem();
    if (!Empty)
        chkRandom->setChecked(ARandom);
    TGenParSysForm::Init(Game, Kind, Empty, AN, AK, ACount);
}

void TfrmParSysShort::ReadStoredParams()
{
    TGenParSysForm::ReadStoredParams();
    chkRandom->setChecked(ProgramReg.ReadBool("Rnd", false));
}

void TfrmParSysShort::WriteStoredParams() const
{
    TGenParSysForm::WriteStoredParams();
    ProgramReg.WriteBool("Rnd", Random);
}

bool TfrmParSysShort::AcceptParams()
{
    return ClassicCountFits(N, K, Count, FAvailable);
}

void TfrmParSysShort::TakeOwnResults()
{
    Random = chkRandom->isChecked();
}
