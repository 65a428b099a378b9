#pragma once
// The game files that gave no game at start-up, told to the user once the main window shows.

#include <filesystem>
#include <vector>

struct TRefusedGame;

// One notice naming the games folder once and each file in it with its reason, a line each; nothing
// without a refused file.
void ReportRefusedGames(const std::vector<TRefusedGame> &Refused, const std::filesystem::path &Folder);
