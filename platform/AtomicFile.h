#pragma once
// Whole-file replacement that never leaves half a file behind: the data goes
// to a temporary file in the same folder, is flushed to disk and then renamed
// over the target. A symbolic link as target is followed, so the link stays.

#include <QByteArray>
#include <QString>

// Writes `data` to `path` atomically. An existing file keeps its permission
// bits; a new one is created with `newFileMode` (the umask applies).
// On failure returns false, leaves any existing file untouched and puts a
// readable reason into *error (when given).
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr,
                         int newFileMode = 0644);
