/*
 * Builds the texts the system windows show from the program's own formatters: counts through
 * FormatFloat, money through MoneyToStr, and a system's cost through BetCost inside InMoneyRange,
 * so that CostText can fall back to the out-of-range text.
 */
#include "syswindows/SysFormats.h"

#include "core/MoneyRange.h"
#include "core/ProgramLocale.h"
#include "core/UGlobalUtils.h"
#include "engine/UGame.h"


QString CountText(int64_t Value)
{
    return QString::fromStdString(FormatFloat("#,##", double(Value)));
}

QString MoreCombsThanText(int32_t Limit)
{
    return QStringLiteral("więcej niż %1 kombinacji").arg(CountText(Limit));
}

QString ReductionText(double Value)
{
    if (Value >= 0.00001)
        return QString::fromStdString(FormatFloat("0.00000", Value));
    // Below the smallest shown share, the text is put together by hand, so its decimal separator
    // comes from ProgramLocale and not from a format.
    return QStringLiteral("< 0") + QChar(QLatin1Char(ProgramLocale::DecimalSeparator)) + QStringLiteral("00001");
}

QString MoneyText(Currency Value)
{
    return QString::fromStdString(MoneyToStr(Value));
}

std::optional<Currency> SystemCost(const TGameInfo &Game, int K, int32_t Count)
{
    return InMoneyRange([&] { return BetCost(Game, K, Count); });
}

QString BeyondRangeText()
{
    return QStringLiteral("poza zakresem");
}

QString CostText(const std::optional<Currency> &Cost)
{
    return Cost ? MoneyText(*Cost) : BeyondRangeText();
}
