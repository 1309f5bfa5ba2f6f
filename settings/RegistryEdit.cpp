/*
 * Adapts the registry component's calls to a RegistryStore. Each read and write goes to the store
 * with the current root and the path RegKey. Reads fall back to the caller's default, while a
 * refused write or a failed batch write becomes an ERegistryException. Nothing is cached here, so
 * every call sees the store's current file content.
 */
#include "settings/RegistryEdit.h"

ERegistryException::ERegistryException(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// A null store selects the shared default store, so m_store is never null afterwards.
TRegistryEdit::TRegistryEdit(RegistryStore* store) : m_store(store ? store : &RegistryStore::Default()) {}

RegistryRoot TRegistryEdit::Root() const
{
    switch (m_rootKey) {
    case rkAllUsers: return RegistryRoot::Users;
    case rkCurrentUser: return RegistryRoot::CurrentUser;
    case rkLocalMachine: return RegistryRoot::LocalMachine;
    case rkClassesRoot: return RegistryRoot::ClassesRoot;
    case rkCurrentConfig: return RegistryRoot::CurrentConfig;
    case rkDynData: return RegistryRoot::DynData;
    }
    // A TRootKey outside the listed values falls back to CurrentUser.
    return RegistryRoot::CurrentUser;
}

bool TRegistryEdit::ReadBool(const QString& name, bool defaultValue) const
{
    const auto v = m_store->value(Root(), m_regKey, name);
    if (!v || v->kind != RegistryValue::Kind::DWord)
        return defaultValue;
    return v->dword != 0;
}

int TRegistryEdit::ReadInteger(const QString& name, int defaultValue) const
{
    const auto v = m_store->value(Root(), m_regKey, name);
    if (!v || v->kind != RegistryValue::Kind::DWord)
        return defaultValue;
    // The 32-bit DWORD is reinterpreted as signed: 0xFFFFFFFF reads as -1, matching what
    // WriteInteger(-1) stores.
    return static_cast<int>(v->dword);
}

QString TRegistryEdit::ReadString(const QString& name, const QString& defaultValue) const
{
    const auto v = m_store->value(Root(), m_regKey, name);
    // A missing value in an existing key gives "", and only a missing key gives the default; the
    // two lookups are separate store calls.
    if (!v)
        return m_store->keyExists(Root(), m_regKey) ? QString() : defaultValue;
    if (v->kind != RegistryValue::Kind::String && v->kind != RegistryValue::Kind::ExpandString)
        return defaultValue;
    // Text stops at the first NUL: "ab\0cd" reads as "ab".
    const qsizetype nul = v->text.indexOf(QChar(0));
    return nul < 0 ? v->text : v->text.left(nul);
}

std::optional<int> TRegistryEdit::ReadIntegerChecked(const QString& name) const
{
    const auto v = m_store->value(Root(), m_regKey, name);
    if (!v)
        return std::nullopt;
    // Unlike ReadInteger, a wrong type is an error rather than a fallback to a default.
    if (v->kind != RegistryValue::Kind::DWord)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return static_cast<int>(v->dword);
}

bool TRegistryEdit::ValueExists(const QString& name) const
{
    return m_store->value(Root(), m_regKey, name).has_value();
}

void TRegistryEdit::ThrowWriteFailure(const QString& name) const
{
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

void TRegistryEdit::Write(const QString& name, const RegistryValue& v)
{
    // The store's reason is not in the exception; LastError() returns it.
    if (!m_store->setValue(Root(), m_regKey, name, v))
        ThrowWriteFailure(name);
}

void TRegistryEdit::WriteBool(const QString& name, bool value)
{
    Write(name, RegistryValue::DWord(value ? 1u : 0u));
}

void TRegistryEdit::WriteInteger(const QString& name, int value)
{
    Write(name, RegistryValue::DWord(static_cast<quint32>(value)));
}

void TRegistryEdit::WriteString(const QString& name, const QString& value)
{
    Write(name, RegistryValue::String(value));
}

bool TRegistryEdit::OpenKey(const QString& path, bool canCreate)
{
    // An existing key is opened without writing; otherwise, with canCreate, createKey writes the
    // file at once unless a batch is open.
    if (!m_store->keyExists(Root(), path) && (!canCreate || !m_store->createKey(Root(), path)))
        return false;
    m_regKey = path;
    return true;
}

bool TRegistryEdit::KeyExists(const QString& path) const
{
    return m_store->keyExists(Root(), path);
}

bool TRegistryEdit::DeleteKey(const QString& path)
{
    return m_store->deleteKey(Root(), path);
}

QStringList TRegistryEdit::GetKeyNames() const
{
    return m_store->subKeys(Root(), m_regKey);
}

QStringList TRegistryEdit::GetValueNames() const
{
    return m_store->valueNames(Root(), m_regKey);
}

void TRegistryEdit::BeginUpdate()
{
    m_store->BeginUpdate();
}

void TRegistryEdit::EndUpdate()
{
    // A failed batch write throws with the first value of the lost changes, or an empty name when
    // the batch held only key operations.
    if (!m_store->EndUpdate())
        ThrowWriteFailure(m_store->failedValueName());
}
