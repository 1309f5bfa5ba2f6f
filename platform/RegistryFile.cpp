/*
 * Holds registry keys and values in memory, one node tree per root, and reads and writes them as
 * registry-export text. Parse decodes the bytes and checks the header line. Parser then turns each
 * key line into a path of nodes made by ChildOrCreate, and each value line into a RegistryValue
 * stored with SetValue. Serialize walks the same trees back into text. The edit methods apply the
 * same CheckKeyPath, CheckValueName and CheckValue rules as Parse, and setValue and the parser
 * both pass values through Normalized, so a value read back from a written file compares equal.
 */
#include "platform/RegistryFile.h"

#include <QList>
#include <QPair>
#include <QStringDecoder>

#include <map>

namespace {

// The exact first non-blank line Parse requires and Serialize writes; it is compared with case
// after trimming.
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");

// Indexed by the RegistryRoot enum value, so the enum's order must match this list; Parse matches
// these names without regard to case.
const char* const kRootNames[RegistryRootCount] = {
    "HKEY_USERS", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

int RootIndex(RegistryRoot root)
{
    return static_cast<int>(root);
}

// Key for Node::children: folding makes lookups ignore case, and the map then orders children by
// folded name, which is the order subKeys and Serialize follow.
QString Fold(const QString& name)
{
    return name.toCaseFolded();
}

// True for any code unit below 0x20, tab, CR, LF and NUL included; such text is not written in
// quoted form.
bool HasControlChar(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() < 0x20)
            return true;
    }
    return false;
}

// Low byte first per code unit: "A" (0x41) gives 41 00; with terminate a further 00 00 follows, as
// registry string data carries.
QByteArray Utf16LeBytes(const QString& s, bool terminate)
{
    QByteArray out;
    out.reserve((s.size() + 1) * 2);
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    if (terminate) {
        out.append('\0');
        out.append('\0');
    }
    return out;
}

// Decodes UTF-16LE data of a REG_SZ / REG_EXPAND_SZ, dropping one terminating
// NUL. Returns false when the data is not text (odd length, broken surrogates).
bool DecodeUtf16Le(const QByteArray& bytes, QString* out)
{
    if (bytes.size() % 2 != 0)
        return false;
    QString s;
    s.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t u = char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8));
        s.append(QChar(u));
    }
    // Only one trailing NUL goes: the bytes for "ab" plus two NUL units decode to "ab" followed by
    // one NUL.
    if (!s.isEmpty() && s.back() == QChar(0))
        s.chop(1);
    // Checked after the chop, so broken surrogate pairs make the data count as binary.
    if (!s.isValidUtf16())
        return false;
    *out = s;
    return true;
}

// Turns data that has a natural typed form into that form, so that the same
// value always looks the same in memory and in the file.
RegistryValue Normalized(const RegistryValue& v)
{
    // DWord, String and ExpandString values are returned unchanged.
    if (v.kind != RegistryValue::Kind::Binary)
        return v;
    QString text;
    if (v.binaryType == 1 && DecodeUtf16Le(v.bytes, &text))
        return RegistryValue::String(text);
    if (v.binaryType == 2 && DecodeUtf16Le(v.bytes, &text))
        return RegistryValue::ExpandString(text);
    // Little-endian: bytes 78 56 34 12 give 0x12345678. Type 4 data of another length, and type 1
    // or 2 data that is not text, stays Binary.
    if (v.binaryType == 4 && v.bytes.size() == 4) {
        const quint32 d = quint32(uchar(v.bytes[0])) | (quint32(uchar(v.bytes[1])) << 8)
                          | (quint32(uchar(v.bytes[2])) << 16) | (quint32(uchar(v.bytes[3])) << 24);
        return RegistryValue::DWord(d);
    }
    return v;
}

// Escapes only backslash and double quote, the two escapes Parser::Quoted undoes, so a\b is
// written "a\\b" and read back as a\b. Used for value names and string data alike.
QString QuoteName(const QString& s)
{
    QString out;
    out.reserve(s.size() + 2);
    out.append(QLatin1Char('"'));
    for (QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

// Writes two-digit lowercase hex bytes separated by commas, breaking the line with a backslash
// once the column passes 76. With an 8-character prefix such as "a"=hex: (quotes included) the
// first line holds 23 bytes (8 + 23*3 = 77) and each continuation line, starting at column 2,
// holds 25 (2 + 25*3 = 77). The last byte has no comma, so no break follows it.
void AppendHexList(QString* out, const QString& prefix, const QByteArray& bytes)
{
    static const char digits[] = "0123456789abcdef";
    out->append(prefix);
    int col = int(prefix.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        out->append(QLatin1Char(digits[b >> 4]));
        out->append(QLatin1Char(digits[b & 15]));
        col += 2;
        if (i + 1 < bytes.size()) {
            out->append(QLatin1Char(','));
            ++col;
            if (col > 76) {
                out->append(QLatin1String("\\\n  "));
                col = 2;
            }
        }
    }
    // Every list ends its line, an empty one too.
    out->append(QLatin1Char('\n'));
}

} // namespace

QString RegistryRootName(RegistryRoot root)
{
    return QString::fromLatin1(kRootNames[RootIndex(root)]);
}

RegistryValue RegistryValue::DWord(quint32 v)
{
    RegistryValue r;
    r.kind = Kind::DWord;
    r.dword = v;
    return r;
}

RegistryValue RegistryValue::String(const QString& s)
{
    RegistryValue r;
    r.kind = Kind::String;
    r.text = s;
    return r;
}

RegistryValue RegistryValue::ExpandString(const QString& s)
{
    RegistryValue r;
    r.kind = Kind::ExpandString;
    r.text = s;
    return r;
}

RegistryValue RegistryValue::Binary(int type, const QByteArray& data)
{
    RegistryValue r;
    r.kind = Kind::Binary;
    r.binaryType = type;
    r.bytes = data;
    return r;
}

// Only the fields of the shared kind are compared, so leftover fields of another kind do not
// matter.
bool RegistryValue::operator==(const RegistryValue& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::DWord: return dword == other.dword;
    case Kind::String:
    case Kind::ExpandString: return text == other.text;
    case Kind::Binary: return binaryType == other.binaryType && bytes == other.bytes;
    }
    return false;
}

// ---------------------------------------------------------------------------

struct RegistryDocument::Node {
    // The spelling used when the key was first created; later lookups with other casing reuse this
    // node and keep it.
    QString name;
    // Kept in insertion order; SetValue finds names without regard to case, so it keeps one entry
    // per case-insensitive name.
    QList<QPair<QString, RegistryValue>> values;
    std::map<QString, std::unique_ptr<Node>> children; // by case-folded name

    // Deep copy used by copy construction and copy assignment, so two documents never share nodes.
    std::unique_ptr<Node> Clone() const
    {
        auto n = std::make_unique<Node>();
        n->name = name;
        n->values = values;
        for (const auto& [k, child] : children)
            n->children.emplace(k, child->Clone());
        return n;
    }

    bool Equals(const Node& o) const
    {
        // The size checks also guarantee that the two child iterators below end together. Names
        // compare with case and values by position, so the same values in another order count as
        // unequal.
        if (name != o.name || values.size() != o.values.size() || children.size() != o.children.size())
            return false;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (values[i].first != o.values[i].first || values[i].second != o.values[i].second)
                return false;
        }
        auto a = children.begin();
        auto b = o.children.begin();
        for (; a != children.end(); ++a, ++b) {
            if (a->first != b->first || !a->second->Equals(*b->second))
                return false;
        }
        return true;
    }

    // Linear search ignoring case; -1 when absent. The empty name finds the default value.
    qsizetype ValueIndex(const QString& valueName) const
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (values[i].first.compare(valueName, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    Node* Child(const QString& childName) const
    {
        const auto it = children.find(Fold(childName));
        return it == children.end() ? nullptr : it->second.get();
    }

    Node* ChildOrCreate(const QString& childName)
    {
        const QString key = Fold(childName);
        auto it = children.find(key);
        if (it != children.end())
            return it->second.get();
        auto n = std::make_unique<Node>();
        n->name = childName;
        Node* raw = n.get();
        children.emplace(key, std::move(n));
        return raw;
    }

    // A replaced value keeps the stored name's spelling and its position; a new name goes at the
    // end.
    void SetValue(const QString& valueName, const RegistryValue& v)
    {
        const qsizetype i = ValueIndex(valueName);
        if (i >= 0)
            values[i] = qMakePair(values[i].first, v);
        else
            values.append(qMakePair(valueName, v));
    }
};

namespace {

using Node = RegistryDocument::Node;

// Returns root itself for an empty path or one of backslashes only, and nullptr for an invalid
// path or a key missing on the way.
const Node* Find(const Node* root, const QString& path)
{
    QStringList parts;
    if (!RegistryDocument::CheckKeyPath(path, &parts).isEmpty())
        return nullptr;
    const Node* n = root;
    for (const QString& p : parts) {
        n = n->Child(p);
        if (!n)
            return nullptr;
    }
    return n;
}

void WriteValues(QString* out, const Node& n)
{
    for (const auto& [name, v] : n.values) {
        // The empty name is the key's default value, written as @.
        const QString lead = name.isEmpty() ? QStringLiteral("@") : QuoteName(name);
        switch (v.kind) {
        case RegistryValue::Kind::DWord:
            out->append(lead);
            // Eight zero-padded lowercase hex digits: 255 gives dword:000000ff.
            out->append(QStringLiteral("=dword:%1\n").arg(v.dword, 8, 16, QLatin1Char('0')));
            break;
        case RegistryValue::Kind::String:
            // Text with control characters goes out as hex(1) UTF-16LE with a terminating NUL; on
            // reading, Normalized turns it back into the same String.
            if (HasControlChar(v.text)) {
                AppendHexList(out, lead + QStringLiteral("=hex(1):"), Utf16LeBytes(v.text, true));
            } else {
                out->append(lead);
                out->append(QLatin1Char('='));
                out->append(QuoteName(v.text));
                out->append(QLatin1Char('\n'));
            }
            break;
        case RegistryValue::Kind::ExpandString:
            // Expand strings are always written as hex(2), never in quoted form.
            AppendHexList(out, lead + QStringLiteral("=hex(2):"), Utf16LeBytes(v.text, true));
            break;
        case RegistryValue::Kind::Binary:
            // Type 3 uses the short hex: form; other types give their number in hex without
            // padding, so type 11 becomes hex(b).
            AppendHexList(out,
                          v.binaryType == 3 ? lead + QStringLiteral("=hex:")
                                            : lead + QStringLiteral("=hex(%1):").arg(v.binaryType, 0, 16),
                          v.bytes);
            break;
        }
    }
}

// Writes the key's header, its values, a blank line, then its children in folded-name order, each
// path extended by a backslash and the child's stored spelling. Keys without values still get a
// header, so empty keys survive a round trip.
void WriteKey(QString* out, const Node& n, const QString& fullPath)
{
    out->append(QLatin1Char('['));
    out->append(fullPath);
    out->append(QLatin1String("]\n"));
    WriteValues(out, n);
    out->append(QLatin1Char('\n'));
    for (const auto& [k, child] : n.children)
        WriteKey(out, *child, fullPath + QLatin1Char('\\') + child->name);
}

// ----- parsing -------------------------------------------------------------

struct Parser {
    QStringList lines;
    qsizetype index = 0; // current line (0-based)
    QString error;

    // Records the 1-based number of the current line and always returns false, so callers can
    // return its result directly.
    bool Fail(const QString& why)
    {
        error = QStringLiteral("line %1: %2").arg(index + 1).arg(why);
        return false;
    }

    // A quoted string starting at s[*pos] == '"'; on success *pos is past the closing quote.
    bool Quoted(QStringView s, qsizetype* pos, QString* out)
    {
        qsizetype i = *pos + 1;
        out->clear();
        while (i < s.size()) {
            const QChar c = s[i];
            if (c == QLatin1Char('"')) {
                *pos = i + 1;
                return true;
            }
            if (c == QLatin1Char('\\')) {
                // A backslash as the last character leaves the string open.
                if (i + 1 >= s.size())
                    return Fail(QStringLiteral("unterminated string"));
                const QChar next = s[i + 1];
                if (next == QLatin1Char('\\') || next == QLatin1Char('"')) {
                    out->append(next);
                } else {
                    // Not an escape: keep the backslash as written.
                    out->append(c);
                    out->append(next);
                }
                i += 2;
                continue;
            }
            out->append(c);
            ++i;
        }
        return Fail(QStringLiteral("unterminated string"));
    }

    static int HexDigit(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    // Accepts 1 to maxDigits hex digits; the cap keeps the value within 32 bits (8 digits for a
    // dword, 2 for a byte), and leading zeros count, so nine digits fail even for a small value.
    bool HexNumber(QStringView s, int maxDigits, quint32* out)
    {
        if (s.isEmpty() || s.size() > maxDigits)
            return false;
        quint32 v = 0;
        for (QChar c : s) {
            const int d = HexDigit(c);
            if (d < 0)
                return false;
            v = (v << 4) | quint32(d);
        }
        *out = v;
        return true;
    }

    // The byte list after "hex:" / "hex(n):", following continuation lines.
    bool HexList(QString first, QByteArray* out)
    {
        QString all;
        QString piece = first.trimmed();
        // Each trailing backslash joins the next line. Advancing index here makes the caller's
        // loop resume after the consumed lines, and a later error reports the last line joined.
        while (piece.endsWith(QLatin1Char('\\'))) {
            piece.chop(1);
            all += piece;
            // A backslash on the file's final line ends the list with what was gathered so far.
            if (index + 1 >= lines.size()) {
                piece.clear();
                break;
            }
            ++index;
            piece = lines[index].trimmed();
        }
        all += piece;
        // Blanks are dropped from the joined text, so "01, 02" and "01,02" give the same bytes.
        all.remove(QLatin1Char(' '));
        all.remove(QLatin1Char('\t'));
        out->clear();
        // hex: with nothing after it is valid and gives zero bytes.
        if (all.isEmpty())
            return true;
        const QList<QStringView> tokens = QStringView(all).split(QLatin1Char(','));
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QStringView t = tokens[i];
            // One trailing comma after at least one byte is allowed: "01," gives one byte, while
            // "," alone and "01,,02" fail on an empty token.
            if (t.isEmpty() && i == tokens.size() - 1 && i > 0)
                break; // a trailing comma
            quint32 b = 0;
            if (!HexNumber(t, 2, &b))
                return Fail(QStringLiteral("bad byte \"%1\" in a hex list").arg(t.toString()));
            out->append(char(b));
        }
        return true;
    }

    bool ValueLine(QStringView s, Node* key)
    {
        qsizetype pos = 0;
        QString name;
        // "@" stands for the default value, whose name stays empty.
        if (s[0] == QLatin1Char('@')) {
            pos = 1;
        } else if (!Quoted(s, &pos, &name)) {
            return false;
        }
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
        if (pos >= s.size() || s[pos] != QLatin1Char('='))
            return Fail(QStringLiteral("\"=\" expected after the value name"));
        ++pos;
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
        const QStringView data = s.mid(pos);

        // Checked once the "=" is found but before the data is read, so a bad name is reported
        // even when the data is bad too.
        const QString nameError = RegistryDocument::CheckValueName(name);
        if (!nameError.isEmpty())
            return Fail(nameError);

        RegistryValue v;
        if (data.startsWith(QLatin1Char('"'))) {
            qsizetype p = 0;
            QString text;
            if (!Quoted(data, &p, &text))
                return false;
            // Only blanks may follow the closing quote.
            if (!data.mid(p).trimmed().isEmpty())
                return Fail(QStringLiteral("text after the closing quote"));
            v = RegistryValue::String(text);
        } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            quint32 d = 0;
            // The prefix matches without regard to case and the digits are trimmed: "dword: ff"
            // gives 255.
            if (!HexNumber(data.mid(6).trimmed(), 8, &d))
                return Fail(QStringLiteral("bad dword"));
            v = RegistryValue::DWord(d);
        } else if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
            QStringView rest = data.mid(3);
            // Without parentheses the type is 3, the plain hex: form.
            quint32 type = 3;
            if (rest.startsWith(QLatin1Char('('))) {
                const qsizetype close = rest.indexOf(QLatin1Char(')'));
                // The 0x7FFFFFFF cap keeps the int cast below non-negative, as CheckValue
                // requires.
                if (close < 0 || !HexNumber(rest.mid(1, close - 1), 8, &type) || type > 0x7FFFFFFFu)
                    return Fail(QStringLiteral("bad value type"));
                rest = rest.mid(close + 1);
            }
            if (!rest.startsWith(QLatin1Char(':')))
                return Fail(QStringLiteral("\":\" expected after the value type"));
            QByteArray bytes;
            if (!HexList(rest.mid(1).toString(), &bytes))
                return false;
            // Normalizing gives hex(1), hex(2) and four-byte hex(4) data the same typed form
            // setValue stores.
            v = Normalized(RegistryValue::Binary(int(type), bytes));
        } else {
            return Fail(QStringLiteral("unknown value data"));
        }
        // A repeated name in the same key, even in other casing, replaces the earlier value.
        key->SetValue(name, v);
        return true;
    }
};

// A byte-order mark selects UTF-16LE, UTF-16BE or UTF-8 and is skipped; without one the bytes are
// read as UTF-8.
bool DecodeText(const QByteArray& bytes, QString* text, QString* error)
{
    auto decode = [&](QStringConverter::Encoding enc, QByteArrayView body) {
        QStringDecoder dec(enc);
        *text = dec(body);
        return !dec.hasError();
    };
    bool ok = true;
    if (bytes.startsWith("\xFF\xFE")) {
        // The mark is two bytes, so an odd total means a half code unit at the end.
        ok = (bytes.size() % 2 == 0) && decode(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        ok = (bytes.size() % 2 == 0) && decode(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        ok = decode(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    } else {
        ok = decode(QStringConverter::Utf8, QByteArrayView(bytes));
    }
    // Decoder errors and unpaired surrogates both fail with the same message.
    if (!ok || !text->isValidUtf16()) {
        if (error)
            *error = QStringLiteral("the file is not UTF-8 or UTF-16 text");
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------

RegistryDocument::RegistryDocument()
{
    // Each root starts as an empty node, so every method can dereference m_roots without a null
    // check.
    for (auto& r : m_roots)
        r = std::make_unique<Node>();
}

RegistryDocument::~RegistryDocument() = default;

RegistryDocument::RegistryDocument(const RegistryDocument& other)
{
    for (int i = 0; i < RegistryRootCount; ++i)
        m_roots[i] = other.m_roots[i]->Clone();
}

RegistryDocument& RegistryDocument::operator=(const RegistryDocument& other)
{
    if (this != &other) {
        for (int i = 0; i < RegistryRootCount; ++i)
            m_roots[i] = other.m_roots[i]->Clone();
    }
    return *this;
}

// The moved-from document gets fresh empty roots, so it stays usable and no root pointer is ever
// null.
RegistryDocument::RegistryDocument(RegistryDocument&& other) noexcept
{
    m_roots.swap(other.m_roots);
    for (auto& r : other.m_roots)
        r = std::make_unique<Node>();
}

RegistryDocument& RegistryDocument::operator=(RegistryDocument&& other) noexcept
{
    if (this != &other) {
        m_roots.swap(other.m_roots);
        for (auto& r : other.m_roots)
            r = std::make_unique<Node>();
    }
    return *this;
}

// Leading and trailing backslashes are ignored: "\Software\App\" gives Software and App, and an
// empty or all-backslash path gives no parts and no error, meaning the root itself. Returns the
// reason on failure and an empty string on success; parts is filled only on success.
QString RegistryDocument::CheckKeyPath(const QString& path, QStringList* parts)
{
    qsizetype from = 0;
    qsizetype to = path.size();
    while (from < to && path[from] == QLatin1Char('\\'))
        ++from;
    while (to > from && path[to - 1] == QLatin1Char('\\'))
        --to;
    QStringList list;
    if (to > from)
        list = path.mid(from, to - from).split(QLatin1Char('\\'));
    if (list.size() > RegistryMaxDepth)
        return QStringLiteral("the key path \"%1\" is too deep").arg(path.left(200));
    for (const QString& p : list) {
        // A doubled inner backslash leaves an empty part here.
        if (p.isEmpty())
            return QStringLiteral("the key path \"%1\" has an empty key name").arg(path.left(200));
        if (p.size() > RegistryMaxKeyNameLength)
            return QStringLiteral("the key name \"%1...\" is longer than %2 characters")
                .arg(p.left(40))
                .arg(RegistryMaxKeyNameLength);
        if (HasControlChar(p) || !p.isValidUtf16())
            return QStringLiteral("the key name \"%1\" holds characters a key name cannot hold").arg(p.left(200));
    }
    if (parts)
        *parts = list;
    return QString();
}

// The empty name is allowed, as the default value. Only NUL, CR and LF are refused; other control
// characters may appear in a name.
QString RegistryDocument::CheckValueName(const QString& name)
{
    if (name.size() > RegistryMaxValueNameLength)
        return QStringLiteral("the value name \"%1...\" is too long").arg(name.left(40));
    for (QChar c : name) {
        if (c.unicode() == 0 || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return QStringLiteral("the value name holds a line break or NUL");
    }
    if (!name.isValidUtf16())
        return QStringLiteral("the value name is not valid Unicode text");
    return QString();
}

QString RegistryDocument::CheckValue(const RegistryValue& v)
{
    switch (v.kind) {
    case RegistryValue::Kind::DWord: return QString();
    case RegistryValue::Kind::String:
    case RegistryValue::Kind::ExpandString:
        if (!v.text.isValidUtf16())
            return QStringLiteral("the text is not valid Unicode (a broken surrogate pair)");
        return QString();
    case RegistryValue::Kind::Binary:
        // Guards values built by callers; the parser never produces a negative type.
        if (v.binaryType < 0)
            return QStringLiteral("bad value type");
        return QString();
    }
    return QString();
}

bool RegistryDocument::keyExists(RegistryRoot root, const QString& path) const
{
    return Find(m_roots[RootIndex(root)].get(), path) != nullptr;
}

// The pointer refers into the key's value list, so a later change to that key may invalidate it.
const RegistryValue* RegistryDocument::value(RegistryRoot root, const QString& path, const QString& name) const
{
    const Node* n = Find(m_roots[RootIndex(root)].get(), path);
    if (!n)
        return nullptr;
    const qsizetype i = n->ValueIndex(name);
    return i < 0 ? nullptr : &n->values[i].second;
}

QStringList RegistryDocument::subKeys(RegistryRoot root, const QString& path) const
{
    QStringList out;
    if (const Node* n = Find(m_roots[RootIndex(root)].get(), path)) {
        for (const auto& [k, child] : n->children)
            out.append(child->name);
    }
    return out;
}

QStringList RegistryDocument::valueNames(RegistryRoot root, const QString& path) const
{
    QStringList out;
    if (const Node* n = Find(m_roots[RootIndex(root)].get(), path)) {
        for (const auto& [name, v] : n->values)
            out.append(name);
    }
    return out;
}

// Creates every missing key along the path and leaves existing ones as they are; an empty path
// succeeds without change.
bool RegistryDocument::createKey(RegistryRoot root, const QString& path, QString* error)
{
    QStringList parts;
    const QString why = CheckKeyPath(path, &parts);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    Node* n = m_roots[RootIndex(root)].get();
    for (const QString& p : parts)
        n = n->ChildOrCreate(p);
    return true;
}

bool RegistryDocument::setValue(RegistryRoot root, const QString& path, const QString& name,
                                const RegistryValue& v, QString* error)
{
    QStringList parts;
    // The checks run in the order path, name, value, and only the first failure is reported;
    // nothing is created unless all pass.
    QString why = CheckKeyPath(path, &parts);
    if (why.isEmpty())
        why = CheckValueName(name);
    if (why.isEmpty())
        why = CheckValue(v);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    Node* n = m_roots[RootIndex(root)].get();
    for (const QString& p : parts)
        n = n->ChildOrCreate(p);
    // Binary data that has a typed form is stored as that type, matching what Parse produces.
    n->SetValue(name, Normalized(v));
    return true;
}

bool RegistryDocument::deleteValue(RegistryRoot root, const QString& path, const QString& name)
{
    // Find is shared with the const readers; the node belongs to this non-const document, so
    // changing it here is allowed.
    Node* n = const_cast<Node*>(Find(m_roots[RootIndex(root)].get(), path));
    if (!n)
        return false;
    const qsizetype i = n->ValueIndex(name);
    if (i < 0)
        return false;
    n->values.removeAt(i);
    return true;
}

bool RegistryDocument::deleteKey(RegistryRoot root, const QString& path)
{
    QStringList parts;
    // An empty path is refused, so a root itself can never be deleted.
    if (!CheckKeyPath(path, &parts).isEmpty() || parts.isEmpty())
        return false;
    Node* parent = m_roots[RootIndex(root)].get();
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        parent = parent->Child(parts[i]);
        if (!parent)
            return false;
    }
    // Erasing the map entry frees the whole subtree; false when the key was absent.
    return parent->children.erase(Fold(parts.last())) > 0;
}

bool RegistryDocument::isEmpty() const
{
    for (const auto& r : m_roots) {
        if (!r->values.isEmpty() || !r->children.empty())
            return false;
    }
    return true;
}

void RegistryDocument::clear()
{
    for (auto& r : m_roots)
        r = std::make_unique<Node>();
}

bool RegistryDocument::operator==(const RegistryDocument& other) const
{
    for (int i = 0; i < RegistryRootCount; ++i) {
        if (!m_roots[i]->Equals(*other.m_roots[i]))
            return false;
    }
    return true;
}

// Output is UTF-8 without a byte-order mark and with LF line ends. A root gets its own bare header
// only when it holds values; its subkeys are written with full paths either way.
QByteArray RegistryDocument::Serialize() const
{
    QString out = kHeader + QLatin1String("\n\n");
    for (int r = 0; r < RegistryRootCount; ++r) {
        const Node& root = *m_roots[r];
        const QString rootName = QString::fromLatin1(kRootNames[r]);
        if (!root.values.isEmpty()) {
            out += QLatin1Char('[') + rootName + QLatin1String("]\n");
            WriteValues(&out, root);
            out += QLatin1Char('\n');
        }
        for (const auto& [k, child] : root.children)
            WriteKey(&out, *child, rootName + QLatin1Char('\\') + child->name);
    }
    return out.toUtf8();
}

std::optional<RegistryDocument> RegistryDocument::Parse(const QByteArray& bytes, QString* error)
{
    QString text;
    if (!DecodeText(bytes, &text, error))
        return std::nullopt;

    Parser p;
    // Splitting on LF alone also handles CR LF files, since each line is trimmed before use.
    p.lines = text.split(QLatin1Char('\n'));
    RegistryDocument doc;
    bool header = false;
    Node* current = nullptr;

    // Copies the parser's message out; each failure path below sets p.error first.
    auto fail = [&]() -> std::optional<RegistryDocument> {
        if (error)
            *error = p.error;
        return std::nullopt;
    };

    for (p.index = 0; p.index < p.lines.size(); ++p.index) {
        const QString line = p.lines[p.index].trimmed();
        if (line.isEmpty())
            continue;
        // The header must be the first non-blank line; blank lines before it are skipped.
        if (!header) {
            if (line != kHeader) {
                p.Fail(QStringLiteral("not a registry file (the first line is not \"%1\")").arg(kHeader));
                return fail();
            }
            header = true;
            continue;
        }
        // Comments are recognized only as whole lines starting with ";".
        if (line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The size check refuses "[]", which has no root name.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3) {
                p.Fail(QStringLiteral("a key line must end with \"]\""));
                return fail();
            }
            const QString inner = line.mid(1, line.size() - 2);
            const qsizetype slash = inner.indexOf(QLatin1Char('\\'));
            // The part before the first backslash names the root; a header holding only a root
            // name selects that root's node.
            const QString rootName = slash < 0 ? inner : inner.left(slash);
            const QString path = slash < 0 ? QString() : inner.mid(slash + 1);
            int rootIndex = -1;
            for (int r = 0; r < RegistryRootCount; ++r) {
                if (rootName.compare(QLatin1String(kRootNames[r]), Qt::CaseInsensitive) == 0)
                    rootIndex = r;
            }
            if (rootIndex < 0) {
                p.Fail(QStringLiteral("unknown root key \"%1\"").arg(rootName.left(200)));
                return fail();
            }
            QStringList parts;
            const QString why = CheckKeyPath(path, &parts);
            if (!why.isEmpty()) {
                p.Fail(why);
                return fail();
            }
            // The header creates the key even when no values follow, and a later header for the
            // same key reopens it.
            current = doc.m_roots[rootIndex].get();
            for (const QString& part : parts)
                current = current->ChildOrCreate(part);
            continue;
        }
        if (line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))) {
            if (!current) {
                p.Fail(QStringLiteral("a value before the first key"));
                return fail();
            }
            // ValueLine may consume continuation lines by advancing p.index.
            if (!p.ValueLine(line, current))
                return fail();
            continue;
        }
        p.Fail(QStringLiteral("unexpected text"));
        return fail();
    }
    return doc;
}
