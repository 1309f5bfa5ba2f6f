#pragma once
// The in-memory registry tree and its text form, the ".reg" export format:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Kestrova\Tarnwick 3.0\Options\General]
//   "ShowSplash"=dword:00000001
//   "FontName"="Lucida Sans Typewriter"
//   "Path"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00
//   @="the default value"
//
// Key and value names compare without regard to case and keep the spelling
// they were created with. Subkeys are listed alphabetically (as the registry
// enumerates them), values in the order they were created.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

// The predefined keys, in the order of the registry component's root property.
enum class RegistryRoot { Users, CurrentUser, LocalMachine, ClassesRoot, CurrentConfig, DynData };
constexpr int RegistryRootCount = 6;

// "HKEY_CURRENT_USER" and so on.
QString RegistryRootName(RegistryRoot root);

// One value. Kinds other than DWord, String and ExpandString (for example
// REG_BINARY or REG_MULTI_SZ found in a file) are kept as Binary with their
// registry type number so that they survive a rewrite of the file.
struct RegistryValue {
    enum class Kind { DWord, String, ExpandString, Binary };

    Kind kind = Kind::String;
    quint32 dword = 0;
    QString text;          // String, ExpandString (without the terminating NUL; may hold NULs)
    QByteArray bytes;      // Binary
    int binaryType = 3;    // Binary: the registry type number (REG_BINARY = 3)

    static RegistryValue DWord(quint32 v);
    static RegistryValue String(const QString& s);
    static RegistryValue ExpandString(const QString& s);
    static RegistryValue Binary(int type, const QByteArray& data);

    bool operator==(const RegistryValue& other) const;
    bool operator!=(const RegistryValue& other) const { return !(*this == other); }
};

// Limits of the registry that the store enforces on every name.
constexpr int RegistryMaxKeyNameLength = 255;
constexpr int RegistryMaxValueNameLength = 16383;
constexpr int RegistryMaxDepth = 512;

class RegistryDocument {
public:
    RegistryDocument();
    ~RegistryDocument();
    RegistryDocument(const RegistryDocument& other);
    RegistryDocument& operator=(const RegistryDocument& other);
    RegistryDocument(RegistryDocument&& other) noexcept;
    RegistryDocument& operator=(RegistryDocument&& other) noexcept;

    // Paths are below the root, backslash separated ("Software\\Kestrova");
    // a leading or trailing backslash is ignored and "" is the root itself.
    bool keyExists(RegistryRoot root, const QString& path) const;
    // nullptr when the key or the value is absent. "" names the default value.
    const RegistryValue* value(RegistryRoot root, const QString& path, const QString& name) const;
    QStringList subKeys(RegistryRoot root, const QString& path) const;
    QStringList valueNames(RegistryRoot root, const QString& path) const;

    // Creates the key and its missing parents. False (with *error) for a
    // path, name or value that the registry cannot hold.
    bool createKey(RegistryRoot root, const QString& path, QString* error = nullptr);
    bool setValue(RegistryRoot root, const QString& path, const QString& name, const RegistryValue& v,
                  QString* error = nullptr);
    // True when the value existed and was removed.
    bool deleteValue(RegistryRoot root, const QString& path, const QString& name);
    // Removes the key with all its subkeys; true when it existed. The root itself
    // cannot be removed.
    bool deleteKey(RegistryRoot root, const QString& path);

    bool isEmpty() const;
    void clear();

    // Reads a file's bytes: UTF-8 (with or without byte-order mark) or UTF-16
    // with byte-order mark, LF or CR LF line ends. Anything that is not a
    // well-formed file gives nullopt and a reason with the line number.
    // Empty input (or only blank lines) is a valid, empty document.
    static std::optional<RegistryDocument> Parse(const QByteArray& bytes, QString* error = nullptr);
    // UTF-8, LF line ends, every key written (parents before children).
    QByteArray Serialize() const;

    // Exact comparison (names compared with their spelling, values in order).
    bool operator==(const RegistryDocument& other) const;
    bool operator!=(const RegistryDocument& other) const { return !(*this == other); }

    // Validation used by the writers; empty string when acceptable.
    static QString CheckKeyPath(const QString& path, QStringList* parts = nullptr);
    static QString CheckValueName(const QString& name);
    static QString CheckValue(const RegistryValue& v);

    struct Node;

private:
    std::array<std::unique_ptr<Node>, RegistryRootCount> m_roots;
};
