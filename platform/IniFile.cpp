/*
 * Treats an INI file as a list of raw lines. Each operation loads the whole file and finds its
 * section and key by parsing lines on demand. Writes edit the line list and save it whole through
 * WriteFileAtomically. Lines that are not touched, including comments, are written back as read,
 * along with the line-ending style and a leading byte-order mark. Section and key names match
 * case-insensitively after trimming, and the first matching section and key win.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed (quotes kept)
};

// Blank lines and lines starting with ';' are Other. A line starting with '[' is a section even
// without ']', taking the rest of the line as its name. Any other line with '=' is a key split at
// its first '=', so " a = [x] " gives key "a" and value "[x]".
ParsedLine ParseLine(const QByteArray& raw)
{
    ParsedLine p;
    const QString t = QString::fromUtf8(raw).trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return p;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        p.kind = LineKind::Section;
        p.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return p;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return p;
    p.kind = LineKind::Key;
    p.name = t.left(eq).trimmed();
    p.value = t.mid(eq + 1).trimmed();
    return p;
}

// Strips one pair of matching outer quotes, so 'x' gives x, while a value opening with one quote
// kind and closing with the other is returned unchanged.
QString Unquote(const QString& v)
{
    if (v.size() >= 2) {
        const QChar f = v.front();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

bool HasLineBreak(const QString& s)
{
    // WriteString refuses CR, LF and NUL in section names, key names and values.
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) || s.contains(QChar(0));
}

} // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

bool IniFile::Load(Content* c) const
{
    *c = Content();
    QFile f(m_fileName);
    // A missing file reads as empty content with exists left false, and this is not an error, so a
    // write creates the file.
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("Cannot open file \"%1\". %2").arg(m_fileName, f.errorString());
        return false;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_lastError = QStringLiteral("Cannot open file \"%1\". %2").arg(m_fileName, f.errorString());
        return false;
    }
    c->exists = true;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        c->bom = bytes.left(3);
        bytes.remove(0, 3);
    }
    const qsizetype firstLf = bytes.indexOf('\n');
    // The first line ending decides the style for the whole file on saving. A file without any
    // newline, or starting with one, is saved with LF.
    c->crlf = firstLf > 0 && bytes[firstLf - 1] == '\r';
    if (bytes.isEmpty())
        return true;
    c->lines = bytes.split('\n');
    // A final newline would leave an empty last element. Save adds an ending after every line, so
    // a file keeps its trailing newline, and a file without one gains one.
    if (bytes.endsWith('\n'))
        c->lines.removeLast();
    for (QByteArray& l : c->lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return true;
}

bool IniFile::Save(const Content& c)
{
    const QByteArray eol = c.crlf ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray out = c.bom;
    for (const QByteArray& l : c.lines) {
        out += l;
        out += eol;
    }
    const QString folder = QFileInfo(m_fileName).absolutePath();
    // Checked before writing, so a missing folder gets its own message rather than errno text.
    if (!QFileInfo(folder).isDir()) {
        m_lastError = QStringLiteral("Cannot create file \"%1\". The folder does not exist").arg(m_fileName);
        return false;
    }
    QString why;
    if (!WriteFileAtomically(m_fileName, out, &why)) {
        m_lastError = QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, why);
        return false;
    }
    return true;
}

IniFile::Span IniFile::FindSection(const Content& c, const QString& section)
{
    Span s;
    const QString want = section.trimmed();
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        const ParsedLine p = ParseLine(c.lines[i]);
        if (p.kind != LineKind::Section)
            continue;
        // Any section header after the match closes the span (end is exclusive). A later duplicate
        // of the same section also ends it, so keys under a repeated header are not seen.
        if (s.header >= 0) {
            s.end = i;
            return s;
        }
        if (p.name.compare(want, Qt::CaseInsensitive) == 0)
            s.header = i;
    }
    if (s.header >= 0)
        s.end = c.lines.size();
    return s;
}

qsizetype IniFile::FindKey(const Content& c, const Span& s, const QString& key)
{
    if (s.header < 0)
        return -1;
    const QString want = key.trimmed();
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        const ParsedLine p = ParseLine(c.lines[i]);
        if (p.kind == LineKind::Key && p.name.compare(want, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QString fallback = defaultValue;
    // Only the default loses trailing spaces; found values are already trimmed by ParseLine.
    while (!fallback.isEmpty() && fallback.back() == QLatin1Char(' '))
        fallback.chop(1);
    Content c;
    if (!Load(&c))
        return fallback;
    const qsizetype i = FindKey(c, FindSection(c, section), key);
    if (i < 0)
        return fallback;
    return Unquote(ParseLine(c.lines[i]).value);
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    // Names are trimmed before the checks and before writing. A ']' in a section name or an '=' in
    // a key would not parse back as the same name.
    if (sec.isEmpty() || HasLineBreak(sec) || sec.contains(QLatin1Char(']'))) {
        m_lastError = QStringLiteral("Invalid section name \"%1\"").arg(section);
        return false;
    }
    if (k.isEmpty() || HasLineBreak(k) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('['))
        || k.startsWith(QLatin1Char(';'))) {
        m_lastError = QStringLiteral("Invalid key name \"%1\"").arg(key);
        return false;
    }
    if (HasLineBreak(value)) {
        m_lastError = QStringLiteral("The value of \"%1\" holds a line break").arg(key);
        return false;
    }

    Content c;
    if (!Load(&c))
        return false;
    const Span s = FindSection(c, sec);
    const QByteArray line = k.toUtf8() + '=' + value.toUtf8();
    // A missing section is appended at the end of the file, with the key under it.
    if (s.header < 0) {
        c.lines.append('[' + sec.toUtf8() + ']');
        c.lines.append(line);
        return Save(c);
    }
    const qsizetype i = FindKey(c, s, k);
    if (i >= 0) {
        // Keep the key as it is spelled in the file.
        const QByteArray& old = c.lines[i];
        // Everything up to and including the first '=' stays. With value "y", "Name = x" becomes
        // "Name =y".
        const QByteArray replaced = old.left(old.indexOf('=') + 1) + value.toUtf8();
        // An identical line means no write, and the file stays untouched.
        if (replaced == old)
            return true;
        c.lines[i] = replaced;
        return Save(c);
    }
    qsizetype at = s.end;
    // The new key goes after the section's last non-blank line, so the blank lines before the next
    // section stay below it.
    while (at - 1 > s.header && c.lines[at - 1].trimmed().isEmpty())
        --at;
    c.lines.insert(at, line);
    return Save(c);
}

bool IniFile::DeleteKey(const QString& section, const QString& key)
{
    Content c;
    if (!Load(&c))
        return false;
    const qsizetype i = FindKey(c, FindSection(c, section), key);
    // A missing key is already the wanted state, so the call succeeds without writing.
    if (i < 0)
        return true;
    c.lines.removeAt(i);
    return Save(c);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    Content c;
    if (!Load(&c))
        return keys;
    const Span s = FindSection(c, section);
    if (s.header < 0)
        return keys;
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        const ParsedLine p = ParseLine(c.lines[i]);
        // A key listed twice appears once, in its first spelling.
        if (p.kind == LineKind::Key && !keys.contains(p.name, Qt::CaseInsensitive))
            keys.append(p.name);
    }
    return keys;
}

bool IniFile::SectionExists(const QString& section) const
{
    Content c;
    // A file that cannot be read counts as having no such section.
    return Load(&c) && FindSection(c, section).header >= 0;
}
