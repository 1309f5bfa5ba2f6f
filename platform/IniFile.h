#pragma once
// Private-profile INI files with the Windows semantics:
//  - ReadString gives the default when the file, the section or the key is
//    absent (trailing blanks of the default are dropped); a present key with an
//    empty value gives "". Values are trimmed and one pair of enclosing quotes
//    ("..." or '...') is removed.
//  - Section and key names compare without regard to case; the first section
//    and the first key of a name count.
//  - WriteString creates the file and the section when missing, replaces the
//    value of an existing key, or adds the key after the section's last line.
//  - DeleteKey removes the key's line.
// Everything else in the file (other sections and keys, comments, blank lines,
// their order and bytes) is kept. Text is UTF-8; CR LF and LF are both read; a
// rewrite keeps the file's line ends (CR LF when its first line ended so) and
// a new file is written with LF. Every write replaces the file atomically.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString& fileName);

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // False when the file cannot be read or written, or when a name or value
    // cannot be written as one INI line (line breaks; "=" in a key; "]" in a
    // section name; an empty name). LastError() tells why.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // True when the key is not in the file afterwards (also when it never was);
    // false when the file could not be read or rewritten.
    bool DeleteKey(const QString& section, const QString& key);

    // The key names of a section in file order (first occurrences); empty when absent.
    QStringList ReadSection(const QString& section) const;
    bool SectionExists(const QString& section) const;

    QString LastError() const { return m_lastError; }

private:
    struct Content {
        bool exists = false;
        QByteArray bom;
        bool crlf = false;
        QList<QByteArray> lines; // without line ends
    };
    struct Span {
        qsizetype header = -1; // index of the "[section]" line, -1 when absent
        qsizetype end = -1;    // one past the section's last line
    };

    bool Load(Content* c) const;
    bool Save(const Content& c);
    static Span FindSection(const Content& c, const QString& section);
    static qsizetype FindKey(const Content& c, const Span& s, const QString& key);

    QString m_fileName;
    mutable QString m_lastError;
};
