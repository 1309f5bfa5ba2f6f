#pragma once
// The registry component: a root key and one current key path (RegKey) that
// every user sets before reading or writing. Reads never fail: they fall back
// to the caller's default. Writes create the key and raise ERegistryException
// ("Failed to set data for '<value name>'") when the store refuses them.

#include "platform/RegistryStore.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

enum TRootKey { rkAllUsers, rkCurrentUser, rkLocalMachine, rkClassesRoot, rkCurrentConfig, rkDynData };

class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString& message);
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

class TRegistryEdit {
public:
    // Works on `store`; nullptr means the process-wide RegistryStore::Default().
    explicit TRegistryEdit(RegistryStore* store = nullptr);

    TRootKey RootKey() const { return m_rootKey; }
    void SetRootKey(TRootKey root) { m_rootKey = root; }
    const QString& RegKey() const { return m_regKey; }
    void SetRegKey(const QString& key) { m_regKey = key; }

    RegistryStore* Store() const { return m_store; }

    // Reads of one value of the key RegKey:
    //  - the key absent: the default;
    //  - ReadBool / ReadInteger: a DWORD gives its number (non-zero is true for
    //    a boolean); an absent value or another type gives the default;
    //  - ReadString: a string or expand-string value gives its text up to the
    //    first NUL (not expanded); an absent value gives "" (not the default);
    //    another type gives the default.
    bool ReadBool(const QString& name, bool defaultValue) const;
    int ReadInteger(const QString& name, int defaultValue) const;
    QString ReadString(const QString& name, const QString& defaultValue) const;

    // A DWORD read that tells absence from a wrong type: nullopt when the key or
    // the value is absent; throws ERegistryException "Invalid data type for
    // '<name>'" when the value is not a DWORD.
    std::optional<int> ReadIntegerChecked(const QString& name) const;
    bool ValueExists(const QString& name) const;

    // Writes into the key RegKey, creating it and its parents; throw
    // ERegistryException "Failed to set data for '<name>'" on failure.
    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteString(const QString& name, const QString& value);

    // Makes `path` the current key (RegKey), creating it (and its parents) when
    // canCreate; false, RegKey unchanged, when it is absent or cannot be created.
    bool OpenKey(const QString& path, bool canCreate);

    // Full paths below the root; RegKey is not used.
    bool KeyExists(const QString& path) const;
    // Deletes the key with all its subkeys; true when the key itself was removed.
    bool DeleteKey(const QString& path);

    // Subkey and value names of the key RegKey.
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    // Collect writes and write the store's file once, at the outermost
    // EndUpdate. EndUpdate throws "Failed to set data for '<name>'" (naming the
    // first value that could not be stored) when that write fails.
    void BeginUpdate();
    void EndUpdate();

    // The store's reason for the last failure (for a detailed message).
    QString LastError() const { return m_store->lastError(); }

private:
    RegistryRoot Root() const;
    [[noreturn]] void ThrowWriteFailure(const QString& name) const;
    void Write(const QString& name, const RegistryValue& v);

    RegistryStore* m_store;
    TRootKey m_rootKey = rkCurrentUser;
    QString m_regKey;
};
