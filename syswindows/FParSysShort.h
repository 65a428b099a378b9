#pragma once
// The parameters of a classic abbreviated system: how many numbers, how many per combination, how many
// combinations and whether ties are broken at random; with what such a system costs and is expected to
// win. The last values are kept per game in the registry.

#include "syswindows/FParSysGeneral.h"

#include <cstdint>

class QCheckBox;

// Whether the classic generator can pick Count combinations of AK of AN numbers with Available bytes of
// free physical memory; if not, says so with the most it can.
bool ClassicCountFits(int AN, int AK, int64_t Count, uint64_t Available);

class TfrmParSysShort : public TGenParSysForm {
    Q_OBJECT

public:
    explicit TfrmParSysShort(QWidget *parent = nullptr);

    // Empty: the window holds no system yet, so the dialog starts from the values kept for the game;
    // otherwise from the window's AN, AK, ACount and ARandom. Kind is the system's kind. Values out of
    // range are corrected.
    void Init(const TGameData *Game, int AN, bool Empty, bool ARandom, int Kind, int ACount, int AK);

    // The random option after OK.
    bool Random = false;

    QCheckBox *chkRandom;

protected:
    // Besides the base's values "Rnd", the random option.
    void ReadStoredParams() override;
    void WriteStoredParams() const override;
    // A count the generator cannot pick within the memory free when the dialog was set up is refused,
    // with the most it can: a figure named stays the one taken.
    bool AcceptParams() override;
    void TakeOwnResults() override;

private:
    uint64_t FAvailable = 0;
};
