#pragma once
// Whole-file replacement that never leaves half a file behind: the data goes
// to a temporary file in the same folder, is flushed to disk and then renamed
// over the target. A symbolic link as target is followed, so the link stays.
// An existing file keeps its permission bits (and its owner where the process
// may set it); a new one is created with `newFileMode` (the umask applies).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>

// Writes the concatenated `parts` to `path` atomically. Returns 0, or the
// errno of the failure; any existing file is then untouched.
int WriteFileAtomically(const QString& path, std::initializer_list<QByteArrayView> parts, int newFileMode = 0666);

// The same for one block of data, with a readable reason in *error (when
// given) on failure.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr,
                         int newFileMode = 0644);
