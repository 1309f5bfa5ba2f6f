#pragma once
// The recent-file list: absolute paths, most recent first, with a capacity.
// Holds no widgets; the main window shows it as menus and stores it in
// "RecentFiles.ini" beside the program.

#include <QString>
#include <QStringList>

class TRecentList {
public:
    static constexpr int InitialCapacity = 9;

    int Capacity() const { return m_capacity; }
    // Lowering the capacity drops entries beyond it.
    void SetCapacity(int capacity);

    const QStringList& Entries() const { return m_entries; }
    int Count() const { return m_entries.size(); }

    // Makes the path absolute; an equal entry moves to the top and takes the new spelling.
    void Add(const QString& path);
    // Deletes the equal entry, comparing the path as given.
    void Remove(const QString& path);
    // Moves entry `index` to the top (choosing it in a menu).
    void MoveToTop(int index);
    void Clear() { m_entries.clear(); }

    // Menu caption of entry `index`: "&1 path" .. "&9 path", "&A path" .. "&Z path",
    // then the bare path; every "&" of the path is doubled.
    static QString Caption(int index, const QString& path);

    // "RecentFiles.ini" rules: read MRU1..MRU<capacity> of section "RecentFiles".
    void Load(const QString& iniPath);
    // Writes MRU1..MRU<capacity> (deleting keys past the list); higher keys stay.
    // Returns false when the file could not be written.
    bool Save(const QString& iniPath) const;

private:
    int IndexOf(const QString& path) const;
    void Trim();

    int m_capacity = InitialCapacity;
    QStringList m_entries;
};
