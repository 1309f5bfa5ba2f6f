#pragma once
// Byte-level text encodings of documents. A document whose bytes are valid
// UTF-8 is UTF-8; any other file is Windows-1252, read through a full table of
// 256 entries (the five bytes the code page leaves undefined map to the C1
// controls of the same number) so that every byte value survives a load and a
// save unchanged. The editor keeps its text as UTF-8; these functions convert
// between the bytes of a file and that UTF-8 text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace TextEncoding {

inline const QString kUtf8 = QStringLiteral("UTF-8");
inline const QString kWindows1252 = QStringLiteral("Windows-1252");

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF,
// no truncated sequence at the end.
bool IsValidUtf8(QByteArrayView bytes);

// True when the bytes start with the UTF-8 byte-order mark EF BB BF.
bool HasUtf8Bom(QByteArrayView bytes);

// The code point of one Windows-1252 byte.
char32_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToWindows1252(char32_t codePoint);

// Windows-1252 bytes to UTF-8 text; every byte value has a character.
QByteArray Windows1252ToUtf8(QByteArrayView bytes);

// UTF-8 text to Windows-1252 bytes. Returns false (and leaves `out` in an
// unspecified state) when a character has no Windows-1252 byte.
bool Utf8ToWindows1252(QByteArrayView utf8, QByteArray* out);

// Every line break (CR LF, a lone LF or a lone CR) becomes CR LF.
QByteArray NormalizeLineBreaks(QByteArrayView bytes);

// True when the text holds a CR or LF that is not part of a CR LF pair.
bool HasLoneLineBreak(QByteArrayView bytes);

} // namespace TextEncoding
