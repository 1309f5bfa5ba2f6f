/*
 * Keeps the recent-file list in memory and maps it to numbered MRU keys of one INI section. Add
 * and MoveToTop reorder the entries, and Trim enforces the capacity after Add and SetCapacity.
 * Load and Save walk keys 1 to the current capacity, so the capacity must be set before Load for
 * every stored entry to come back.
 */
#include "app/RecentList.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("RecentFiles");
QString KeyName(int k) { return QStringLiteral("MRU") + QString::number(k); }
} // namespace

void TRecentList::SetCapacity(int capacity)
{
    m_capacity = capacity;
    Trim();
}

void TRecentList::Trim()
{
    // A negative capacity counts as zero, which empties the list.
    const int keep = qMax(0, m_capacity);
    while (m_entries.size() > keep)
        m_entries.removeLast();
}

int TRecentList::IndexOf(const QString& path) const
{
    // File names on this platform are case-sensitive.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i) == path)
            return i;
    return -1;
}

void TRecentList::Add(const QString& path)
{
    // A name with a line break cannot be stored in the list's file.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
        return;
    // A relative name resolves against the current directory and "." or ".." parts are removed, so
    // "a/../b.txt" and "b.txt" end up as one entry.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // An equal entry is taken out before the prepend, so the list never holds duplicates and the
    // path keeps its newest spelling.
    const int at = IndexOf(absolute);
    if (at >= 0)
        m_entries.removeAt(at);
    m_entries.prepend(absolute);
    // With capacity 9, adding a tenth distinct file drops the entry that was ninth.
    Trim();
}

void TRecentList::Remove(const QString& path)
{
    const int at = IndexOf(path);
    if (at >= 0)
        m_entries.removeAt(at);
}

void TRecentList::MoveToTop(int index)
{
    // Index 0 is already on top; out-of-range indices, including -1 from a failed lookup, are
    // ignored.
    if (index <= 0 || index >= m_entries.size())
        return;
    m_entries.move(index, 0);
}

QString TRecentList::Caption(int index, const QString& path)
{
    QString shown = path;
    // Menus treat a single "&" as a mnemonic marker, so doubling it makes the path show literally.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (index >= 0 && index <= 8)
        return QStringLiteral("&") + QChar(u'1' + index) + QLatin1Char(' ') + shown;
    if (index >= 9 && index <= 34)
        return QStringLiteral("&") + QChar(u'A' + (index - 9)) + QLatin1Char(' ') + shown;
    return shown;
}

void TRecentList::Load(const QString& iniPath)
{
    m_entries.clear();
    // A non-positive capacity loads nothing and leaves the list empty.
    if (m_capacity <= 0)
        return;
    IniFile ini(iniPath);
    for (int k = 1; k <= m_capacity; ++k) {
        const QString value = ini.ReadString(kSection, KeyName(k), QString());
        // Missing or empty keys are skipped, so a gap such as a missing MRU2 closes up instead of
        // leaving a hole.
        if (!value.isEmpty())
            m_entries.append(value);
    }
}

bool TRecentList::Save(const QString& iniPath) const
{
    // With no capacity, nothing is written or deleted and success is reported.
    if (m_capacity <= 0)
        return true;
    IniFile ini(iniPath);
    for (int k = 1; k <= m_capacity; ++k) {
        // Keys past the entry count are deleted, so entries left from a longer list do not return
        // on the next Load.
        const bool ok = k <= m_entries.size() ? ini.WriteString(kSection, KeyName(k), m_entries.at(k - 1))
                                              : ini.DeleteKey(kSection, KeyName(k));
        // Stops at the first failed write; keys written before it stay changed.
        if (!ok)
            return false;
    }
    return true;
}
