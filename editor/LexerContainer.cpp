#include "editor/LexerContainer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdint>

namespace {
// Styles go to Scintilla in chunks of this many bytes.
constexpr std::size_t StyleChunk = std::size_t(1) << 20;
} // namespace

TContainerLexer::TContainerLexer(const QByteArray& language, std::unique_ptr<TRegionStyler> styler,
                                 bool caseSensitive, QObject* parent)
    : QsciLexerCustom(parent), m_language(language), m_styler(std::move(styler)), m_caseSensitive(caseSensitive)
{
}

TContainerLexer::~TContainerLexer() = default;

void TContainerLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || !m_styler)
        return;
    using B = QsciScintillaBase;

    const long length = ed->SendScintilla(B::SCI_GETLENGTH);
    const long want = std::min<long>(end, length);
    long line = ed->SendScintilla(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max(start, 0)));

    auto stateBefore = [&](long l) -> std::uint32_t {
        return l > 0 ? std::uint32_t(ed->SendScintilla(B::SCI_GETLINESTATE, static_cast<unsigned long>(l - 1)))
                     : 0u;
    };
    std::uint32_t state = stateBefore(line);
    // Some constructs (a PHP heredoc) carry context the line state cannot hold:
    // go back to the line that opened them.
    while (line > 0 && m_styler->NeedsEarlierLines(state)) {
        --line;
        state = stateBefore(line);
    }

    const long from = ed->SendScintilla(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (from < 0 || want <= from)
        return;
    // Always style whole lines, so every line state is that of a line end.
    const long lastLine = ed->SendScintilla(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(want - 1));
    long to = ed->SendScintilla(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1));
    if (to < want || to > length)
        to = length;

    const std::size_t count = std::size_t(to - from);
    const char* text = reinterpret_cast<const char*>(
        ed->SendScintilla(B::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(count)));
    if (!text)
        return;

    m_styles.resize(count);
    m_lineStates.clear();
    m_styler->Style(text, count, state, m_styles.data(), m_lineStates);

    ed->SendScintilla(B::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(StyleChunk, count - done);
        ed->SendScintilla(B::SCI_SETSTYLINGEX, static_cast<uintptr_t>(n), m_styles.data() + done);
        done += n;
    }
    for (std::size_t i = 0; i < m_lineStates.size(); ++i)
        ed->SendScintilla(B::SCI_SETLINESTATE, static_cast<unsigned long>(line + long(i)),
                          static_cast<long>(m_lineStates[i]));

    m_lastStyled = {int(from), int(to)};
    if (m_styles.capacity() > 4 * StyleChunk) {
        // A whole large document was styled: do not keep its buffers.
        std::vector<char>().swap(m_styles);
        std::vector<std::uint32_t>().swap(m_lineStates);
    }
}
