#pragma once
// Where the program's own files are.

#include <QString>

// The folder of the executable, or $TARNWICK_PROGRAM_FOLDER when that is set.
// Always ends with "/", so both ProgramFolder() + "RecentFiles.ini" and
// QDir(ProgramFolder()).filePath(...) work.
QString ProgramFolder();

// The folder for temporary files (QDir::tempPath()), ending with "/".
QString TempFolder();
