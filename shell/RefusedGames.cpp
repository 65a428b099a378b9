/*
 * Turns the list of game files refused at start-up into one Polish notice. ReportRefusedGames
 * names the folder once, then gives each file a line with its name, the reason from RefusalText
 * and a full stop. For a broken game rule, RefusalText defers to BrokenRuleText, which turns the
 * fault's rule and combination size into text.
 */
#include "shell/RefusedGames.h"

#include "engine/UGameMan.h"
#include "shell/FGlobalMessages.h"

#include <QDir>

namespace {

// Size is formatted up front, though only the MinHits and FullSystemCounts texts use it.
QString BrokenRuleText(const TGameFault &Fault)
{
    const QString size = QString::number(Fault.Size);
    switch (Fault.Rule) {
    case TGameRule::None:
        break;
    case TGameRule::IdZero:
        return QStringLiteral("numer gry wynosi 0");
    case TGameRule::ShortName:
        return QStringLiteral("krótka nazwa gry nie może być nazwą pliku losowań");
    case TGameRule::MaxNumber:
        return QStringLiteral("liczby gry nie mieszczą się w zakresie 1..99");
    case TGameRule::Drawn:
        return QStringLiteral("liczba losowanych liczb wynosi 0 lub przekracza liczby gry");
    case TGameRule::MinK:
        return QStringLiteral("rozmiary kombinacji tabeli wygranych są błędne");
    case TGameRule::MaxK:
        return QStringLiteral("tabela wygranych obejmuje większe kombinacje niż gra");
    case TGameRule::MaxSize:
        return QStringLiteral("największa kombinacja ma więcej liczb, niż liczy gra");
    case TGameRule::BetSize:
        return QStringLiteral("rozmiar zakładu jest spoza rozmiarów kombinacji gry");
    case TGameRule::MultiFrom:
        return QStringLiteral("systemy nie zaczynają się od kombinacji o jedną liczbę większych od zakładu");
    case TGameRule::SystemBetSize:
        return QStringLiteral("zakład ma więcej liczb, niż obejmuje tabela wygranych");
    case TGameRule::SystemHits:
        return QStringLiteral("kombinacje systemów mogą mieć więcej trafień niż zakład");
    case TGameRule::MinHitsCount:
        return QStringLiteral("najmniejsza wygrywająca liczba trafień nie jest podana dla każdej kombinacji");
    case TGameRule::MinHitsRange:
        // QString::arg fills every %1 marker, so Size 6 gives "…kombinacji 6 liczb jest spoza
        // 1..6".
        return QStringLiteral("najmniejsza wygrywająca liczba trafień kombinacji %1 liczb jest spoza 1..%1").arg(size);
    case TGameRule::MinHitsAboveBet:
        return QStringLiteral("najmniejsza wygrywająca liczba trafień kombinacji %1 liczb przekracza rozmiar zakładu")
            .arg(size);
    case TGameRule::MinHitsBelowBet:
        return QStringLiteral("najmniejsza wygrywająca liczba trafień kombinacji %1 liczb jest mniejsza niż zakładu")
            .arg(size);
    case TGameRule::PrizeRows:
        return QStringLiteral("tabela wygranych nie ma wiersza dla każdej kombinacji");
    case TGameRule::PrizeRowLength:
        return QStringLiteral("wiersz tabeli wygranych jest niepełny");
    case TGameRule::Stake:
        return QStringLiteral("stawka jest ujemna lub przekracza zakres kwot programu");
    case TGameRule::SystemBetsCount:
        return QStringLiteral("największa kombinacja systemu obejmuje zbyt wiele zakładów");
    case TGameRule::FullSystemCounts:
        return QStringLiteral("system pełny ze wszystkich liczb gry po %1 w kombinacji przekracza zakres programu")
            .arg(size);
    }
    // Reached for TGameRule::None and for any value outside the listed cases. Both give the
    // generic "definition is inconsistent" text.
    return QStringLiteral("definicja gry jest niespójna");
}

// Why the file gave no game, in the user's words.
QString RefusalText(const TRefusedGame &Refused)
{
    // Only RepeatedId and NoDraws use OtherFile, to name the second file involved.
    switch (Refused.Reason) {
    case TGameRefusal::Unreadable:
        return QStringLiteral("nie można odczytać pliku");
    case TGameRefusal::BadChecksum:
        return QStringLiteral("suma kontrolna nie zgadza się z zawartością pliku");
    case TGameRefusal::OtherVersion:
        return QStringLiteral("plik pochodzi z innej wersji programu");
    case TGameRefusal::NotAGame:
        return QStringLiteral("to nie jest plik gry");
    case TGameRefusal::Damaged:
        return QStringLiteral("plik jest uszkodzony");
    case TGameRefusal::BrokenRule:
        return BrokenRuleText(Refused.Fault);
    case TGameRefusal::RepeatedId:
        return QStringLiteral("ta sama gra co w pliku %1, który został wczytany")
            .arg(QString::fromStdString(Refused.OtherFile));
    case TGameRefusal::NoDraws:
        return QStringLiteral("nie można otworzyć pliku losowań %1").arg(QString::fromStdString(Refused.OtherFile));
    }
    // A value outside the listed reasons is reported as a damaged file.
    return QStringLiteral("plik jest uszkodzony");
}

} // namespace

void ReportRefusedGames(const std::vector<TRefusedGame> &Refused, const std::filesystem::path &Folder)
{
    // With nothing refused, no notice is shown at all.
    if (Refused.empty())
        return;
    // cleanPath turns separators into "/" and resolves "." and ".." segments, so "games/./data/"
    // is shown as "games/data".
    const QString folder = QDir::cleanPath(QString::fromStdString(Folder.string()));
    QString text = QStringLiteral("Nie wczytano gier z plików w folderze %1:").arg(folder);
    for (const TRefusedGame &refused : Refused)
        text += QLatin1Char('\n') + QString::fromStdString(refused.FileName) + QStringLiteral(": ") +
                RefusalText(refused) + QLatin1Char('.');
    MsgBox(text, QString(), MsgFlagsNotice);
}
