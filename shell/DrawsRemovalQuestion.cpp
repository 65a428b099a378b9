/*
 * Builds the confirmation text shown before one draw history is replaced by another. It compares
 * the two histories and states how many draws would be removed and how many changed. It names up
 * to five of each by date and numbers, asks a yes/no question and returns the answer.
 */
#include "shell/DrawsRemovalQuestion.h"

#include "core/ProgramLocale.h"
#include "core/UComb.h"
#include "engine/UDrawsDB.h"
#include "shell/FGlobalMessages.h"

#include <cstddef>
#include <string>

namespace {

// The draws named under each count; "..." stands for the rest.
constexpr size_t NamedDraws = 5;

QString DrawNumbers(const TDraw &Draw)
{
    std::string text;
    CombToStr(Draw.Numbers.data(), static_cast<uint8_t>(Draw.Numbers.size()), "%d ", text, 1);
    return QString::fromStdString(text);
}

QString DrawDate(const TDraw &Draw)
{
    return QString::fromStdString(DateToStr(Draw.Date));
}

} // namespace

bool ConfirmDrawsRemoval(const TDrawsManager &History, const TDrawsManager &Replacement, const QString &Lead,
                         const QString &Question, bool AskAnyway)
{
    const TDrawsDiff diff = History.CompareDraws(Replacement);
    if (diff.Removed.empty() && diff.Changed.empty() && !AskAnyway)
        return true;
    QString text;
    if (!Lead.isEmpty())
        text = Lead + QLatin1Char('\n');
    if (!diff.Removed.empty()) {
        text += QStringLiteral("Liczba losowań, które zostaną usunięte z bazy: %1.\n").arg(diff.Removed.size());
        // The loop runs to n == NamedDraws inclusive. Indices 0 to 4 are named and index 5 only
        // adds "...". With eight removed draws this gives five lines and then "...", while exactly
        // five gives no "...".
        for (size_t n = 0; n < diff.Removed.size() && n <= NamedDraws; ++n) {
            const TDraw &draw = History.GetDraw(diff.Removed[n]);
            text += n == NamedDraws ? QStringLiteral("...\n")
                                    : QStringLiteral("%1: %2\n").arg(DrawDate(draw), DrawNumbers(draw));
        }
    }
    if (!diff.Changed.empty()) {
        text += QStringLiteral("Liczba losowań, których liczby zostaną zmienione: %1.\n").arg(diff.Changed.size());
        for (size_t n = 0; n < diff.Changed.size() && n <= NamedDraws; ++n) {
            // Each changed pair holds the History index first and the Replacement index second, so
            // "było" takes the stored numbers and "będzie" the new ones.
            const TDraw &stored = History.GetDraw(diff.Changed[n].first);
            const TDraw &replacing = Replacement.GetDraw(diff.Changed[n].second);
            text += n == NamedDraws ? QStringLiteral("...\n")
                                    : QStringLiteral("%1: było %2, będzie %3\n")
                                          .arg(DrawDate(stored), DrawNumbers(stored), DrawNumbers(replacing));
        }
    }
    // Only a yes answer lets the replacement go on; any other answer counts as no.
    return MsgBox(text + Question, QString(), MsgFlagsQuestion) == platform::IDYES;
}
