#pragma once
// The question asked before a game's draw history is replaced by draws that lack some of its own or
// hold other numbers on its dates.

#include <QString>

class TDrawsManager;

// History's draws are to be replaced with Replacement's: when that removes draws from History or changes
// the numbers of some, a question (flags 292) counts each kind and names the first few draws of it,
// after Lead when it is given, and ends in Question. Answers whether to go on: at once when nothing
// would be removed or changed, unless AskAnyway.
bool ConfirmDrawsRemoval(const TDrawsManager &History, const TDrawsManager &Replacement, const QString &Lead,
                         const QString &Question, bool AskAnyway = false);
