#pragma once
// The registry of the current user, kept in one file:
//   $TARNWICK_CONFIG_HOME/registry.reg, or
//   $XDG_CONFIG_HOME/Kestrova/Tarnwick 3.0/registry.reg (XDG default ~/.config).
//
// Reads always see the latest file: a cheap stat before each read notices a
// file replaced by another running copy and reads it again. Reading never
// creates keys or files.
//
// Every change is merged into the file under a lock file ("registry.reg.lock"):
// the writer takes the lock, reads the file again, applies its own changes on
// top, writes a temporary file, flushes it to disk and renames it over the old
// one. So a crash never leaves half a file, and two running copies writing
// different values both keep their values.
//
// Outside BeginUpdate/EndUpdate every change is written at once. Between them
// (nestable) changes collect in memory and the outermost EndUpdate writes the
// file once. Reads inside the batch see the batch's own changes.
//
// Failures:
//  - a change the registry cannot hold (bad key path or value name, broken
//    Unicode text, a read-only root) is refused at once: the call returns false
//    with a reason and records the value name (failedValueName()); earlier
//    changes of a batch are not affected and are written by EndUpdate.
//  - a write of the file that fails (folder cannot be created, lock not
//    obtained, disk full, ...) loses the changes that were to be written: the
//    call (or EndUpdate) returns false, the file on disk is unchanged, memory
//    goes back to the file's content, and failedValueName() names the first
//    value of the lost changes.
//
// A damaged file (bad syntax, garbage, not UTF-8/UTF-16 text) reads as empty,
// so defaults apply, and is moved aside as "registry.reg.damaged-<date-time>"
// so that nothing the user had is lost; a file that cannot be read at all
// reads as empty and is never overwritten. A missing file is simply empty.
//
// Only HKEY_CURRENT_USER can be written; the other roots read what the file
// holds for them (normally nothing), as for an ordinary user.

#include "platform/RegistryFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <vector>

class RegistryStore {
public:
    // A store persisted in `filePath` (the folder is created on the first write).
    explicit RegistryStore(const QString& filePath);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The configured file path (see above), read from the environment now.
    static QString DefaultFilePath();
    // The process-wide store for DefaultFilePath(). A different path (for
    // example a test that points TARNWICK_CONFIG_HOME elsewhere) gets its own
    // store; stores live until the program ends.
    static RegistryStore& Default();

    const QString& filePath() const { return m_path; }
    static bool isWritableRoot(RegistryRoot root) { return root == RegistryRoot::CurrentUser; }

    // Key paths are below the root, backslash separated.
    bool keyExists(RegistryRoot root, const QString& key);
    std::optional<RegistryValue> value(RegistryRoot root, const QString& key, const QString& name);
    QStringList subKeys(RegistryRoot root, const QString& key);
    QStringList valueNames(RegistryRoot root, const QString& key);

    // Changes; see "Failures" above. *error receives a reason on failure.
    bool createKey(RegistryRoot root, const QString& key, QString* error = nullptr);
    bool setValue(RegistryRoot root, const QString& key, const QString& name, const RegistryValue& v,
                  QString* error = nullptr);
    // True when the value existed and is removed.
    bool deleteValue(RegistryRoot root, const QString& key, const QString& name, QString* error = nullptr);
    // Removes the key with all its subkeys; true when the key existed and is removed.
    bool deleteKey(RegistryRoot root, const QString& key, QString* error = nullptr);

    void BeginUpdate();
    // Ends one level; the outermost level writes the collected changes.
    // False when that write failed (reason in *error, see failedValueName()).
    bool EndUpdate(QString* error = nullptr);
    int updateDepth() const;

    // The value name of the last failed change or write ("" for a key operation).
    QString failedValueName() const;
    QString lastError() const;
    // How many times this store has written the file.
    quint64 writeCount() const;

private:
    struct Op {
        enum Type { Set, DeleteValue, DeleteKey, CreateKey } type;
        RegistryRoot root;
        QString key;
        QString name;
        RegistryValue value;
    };
    struct Stamp {
        bool exists = false;
        quint64 dev = 0, ino = 0;
        qint64 size = 0;
        qint64 mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Stamp& o) const = default;
    };
    enum class LoadResult { Ok, Damaged, Unreadable };

    Stamp StatFile() const;
    void Refresh();
    LoadResult LoadFromDisk(bool haveLock, Stamp* stamp);
    bool MoveAside(const Stamp& stamp, bool haveLock);
    void Replay();
    bool Apply(const Op& op, bool record, QString* error);
    bool Flush(QString* error);
    bool Fail(const QString& valueName, const QString& why, QString* error);

    QString m_path;
    QString m_lockPath;
    mutable std::recursive_mutex m_mutex;
    RegistryDocument m_doc;        // the file's content plus the pending changes
    QByteArray m_diskSerialized;   // the file's content as this store would write it
    Stamp m_stamp;
    bool m_loaded = false;
    LoadResult m_loadResult = LoadResult::Ok;
    std::vector<Op> m_ops;         // changes not yet written
    int m_depth = 0;
    quint64 m_writeCount = 0;
    QString m_failedValueName;
    QString m_lastError;
};
