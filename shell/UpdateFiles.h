#pragma once
// The files the draws update keeps in the temporary folder while it runs: a folder of the run, marked as
// the program's when it is made, holding each game's downloaded file and what the game's archive
// unpacks to. The update removes its folder when it ends; those of runs that died are removed at
// start-up, and nothing else.

#include <cstdint>
#include <string>

// A new empty folder "Update-XXXXXX" in Folder for one run, with its mark in it, with '/'; '' when none
// can be made.
std::string MakeUpdateFolder(const std::string &Folder);

// The file a game's download is written to in a run's folder (RunFolder with '/'): the game's id in
// decimal and ".download", beside the folder the game's archive unpacks to, named by the id alone; ''
// without a run's folder.
std::string DownloadFileName(const std::string &RunFolder, uint8_t GameId);

// Removes from Folder the run folders that hold the mark and were last written longer than the age of a
// stale temporary file ago (a copy of the program still running may be updating); everything else
// stays.
void RemoveStaleUpdateFiles(const std::string &Folder);
