/*
 * Keeps one user registry file on disk in step with an in-memory RegistryDocument that several
 * running copies may share. Every read first compares a stat stamp of the file with the one taken
 * at the last load, reloads on any difference, and replays the pending operations in m_ops on top.
 * Each change is applied to m_doc and queued. Flush takes the lock file, reloads under it when the
 * file changed, replays the queue, and writes the serialized document only when it differs from
 * what the file holds. m_depth defers Flush to the outermost EndUpdate, and every public method
 * holds m_mutex.
 */
#include "platform/RegistryStore.h"

#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a writer waits for the lock file, and the age after which a lock file left behind is
// treated as stale and taken over, both in milliseconds.
constexpr int kLockWaitMs = 10000;
constexpr int kStaleLockMs = 30000;

// Copies the identity (device, inode), the size and the nanosecond modification and change times
// from a stat result, so a different file renamed over the path makes Stamp equality fail even
// when size and times match.
template <typename Stamp>
Stamp StampOf(const struct stat& st)
{
    Stamp s;
    s.exists = true;
    s.dev = quint64(st.st_dev);
    s.ino = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeSec = qint64(st.st_mtim.tv_sec);
    s.mtimeNsec = qint64(st.st_mtim.tv_nsec);
    s.ctimeSec = qint64(st.st_ctim.tv_sec);
    s.ctimeNsec = qint64(st.st_ctim.tv_nsec);
    return s;
}

} // namespace

// The lock file sits next to the data file, so a store for "x/registry.reg" locks
// "x/registry.reg.lock".
RegistryStore::RegistryStore(const QString& filePath)
    : m_path(filePath), m_lockPath(filePath + QStringLiteral(".lock"))
{
}

RegistryStore::~RegistryStore()
{
    // A batch left open is still written rather than silently dropped.
    if (m_depth > 0) {
        // Closing the batch before flushing leaves the store at depth zero; a failing write here
        // has no caller to report to and is only recorded in lastError().
        m_depth = 0;
        Flush(nullptr);
    }
}

QString RegistryStore::DefaultFilePath()
{
    // An explicit TARNWICK_CONFIG_HOME wins; an empty or relative XDG_CONFIG_HOME is ignored, so
    // XDG_CONFIG_HOME="cfg" gives ~/.config/Kestrova/Tarnwick 3.0/registry.reg.
    const QString home = qEnvironmentVariable("TARNWICK_CONFIG_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home + QStringLiteral("/registry.reg"));
    QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (xdg.isEmpty() || QDir::isRelativePath(xdg))
        xdg = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(xdg + QStringLiteral("/Kestrova/Tarnwick 3.0/registry.reg"));
}

RegistryStore& RegistryStore::Default()
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<RegistryStore>> stores;
    // The path is read from the environment on each call, so changing TARNWICK_CONFIG_HOME
    // switches to another store; map entries are never removed, which keeps every returned
    // reference valid.
    const QString path = DefaultFilePath();
    std::lock_guard<std::mutex> guard(mutex);
    auto& slot = stores[path];
    if (!slot)
        slot = std::make_unique<RegistryStore>(path);
    return *slot;
}

// stat follows symbolic links; any failure, including a missing file, gives a Stamp with exists
// false.
RegistryStore::Stamp RegistryStore::StatFile() const
{
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return Stamp{};
    return StampOf<Stamp>(st);
}

RegistryStore::LoadResult RegistryStore::LoadFromDisk(bool haveLock, Stamp* stampOut)
{
    // Memory is emptied first, so every failure path below leaves an empty document and defaults
    // apply.
    m_doc.clear();
    m_diskSerialized.clear();
    Stamp stamp;
    LoadResult result = LoadResult::Ok;

    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary empty registry (result Ok, exists false); any other open
        // error is Unreadable, with a stamp so that Refresh does not retry until the file changes.
        if (errno != ENOENT) {
            stamp = StatFile();
            result = LoadResult::Unreadable;
        }
    } else {
        struct stat st {};
        QByteArray bytes;
        // Only a regular file is read; a directory or device at the path counts as unreadable.
        // Reads interrupted by a signal are retried.
        bool readOk = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (readOk) {
            stamp = StampOf<Stamp>(st);
            char buf[65536];
            for (;;) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    readOk = false;
                    break;
                }
                if (n == 0)
                    break;
                bytes.append(buf, n);
            }
        } else {
            stamp = StatFile();
        }
        ::close(fd);

        if (!readOk) {
            result = LoadResult::Unreadable;
        } else if (auto doc = RegistryDocument::Parse(bytes)) {
            m_doc = std::move(*doc);
            // The baseline is the document re-serialized, not the raw bytes, so Flush compares
            // like with like and a file that differs only in formatting is not rewritten when
            // nothing changed.
            m_diskSerialized = m_doc.Serialize();
        } else if (MoveAside(stamp, haveLock)) {
            // After a successful move the path is normally empty; if another copy has already
            // written a new file there, that file is loaded instead by the recursive call.
            stamp = StatFile(); // normally gone now
            if (stamp.exists)
                return LoadFromDisk(haveLock, stampOut);
        } else {
            // A damaged file that cannot be moved aside stays Damaged, which makes Flush refuse to
            // write over it.
            result = LoadResult::Damaged;
        }
    }

    m_stamp = stamp;
    m_loaded = true;
    m_loadResult = result;
    if (stampOut)
        *stampOut = stamp;
    return result;
}

bool RegistryStore::MoveAside(const Stamp& stamp, bool haveLock)
{
    // The caller may already hold the lock (Flush reloads under it); otherwise the lock is taken
    // here for up to two seconds, and the file stays in place when it cannot be had.
    std::unique_ptr<QLockFile> lock;
    if (!haveLock) {
        lock = std::make_unique<QLockFile>(m_lockPath);
        lock->setStaleLockTime(kStaleLockMs);
        if (!lock->tryLock(2000))
            return false;
    }
    // Another copy may have replaced the file meanwhile; only the damaged one moves.
    if (!(StatFile() == stamp))
        return false;
    // Name clashes get a counter: base, then base-2, base-3 and so on; the symlink test also
    // catches a dangling link, which QFileInfo::exists reports as absent.
    const QString base =
        m_path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    return ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) == 0;
}

void RegistryStore::Refresh()
{
    // A matching stamp means the file is unchanged since the last load, so m_doc is still current;
    // after a reload the pending batch is replayed so that reads see the batch's own changes on
    // top of the new content.
    if (m_loaded && StatFile() == m_stamp)
        return;
    LoadFromDisk(false, nullptr);
    Replay();
}

void RegistryStore::Replay()
{
    // record is false so replayed operations are not queued twice; an operation that no longer
    // applies, such as deleting a value another copy already removed, is skipped silently and
    // stays queued.
    for (const Op& op : m_ops)
        Apply(op, false, nullptr);
}

bool RegistryStore::Apply(const Op& op, bool record, QString* error)
{
    bool done = false;
    switch (op.type) {
    case Op::Set: done = m_doc.setValue(op.root, op.key, op.name, op.value, error); break;
    case Op::DeleteValue: done = m_doc.deleteValue(op.root, op.key, op.name); break;
    case Op::DeleteKey: done = m_doc.deleteKey(op.root, op.key); break;
    case Op::CreateKey: done = m_doc.createKey(op.root, op.key, error); break;
    }
    // Only operations that changed the document are queued, so a refused set or a delete of
    // something absent never causes a write.
    if (done && record)
        m_ops.push_back(op);
    return done;
}

bool RegistryStore::Fail(const QString& valueName, const QString& why, QString* error)
{
    // Always returns false so that callers can return its result directly.
    m_failedValueName = valueName;
    m_lastError = why;
    if (error)
        *error = why;
    return false;
}

bool RegistryStore::Flush(QString* error)
{
    // An empty queue means nothing to write: an outermost EndUpdate after only refused changes
    // returns true without touching the file.
    if (m_ops.empty())
        return true;

    // Drops the whole queue and names its first Set (empty when it holds only key operations);
    // clearing m_loaded makes the next Refresh reload the file, discarding the in-memory changes.
    auto lose = [&](const QString& why) {
        QString name;
        for (const Op& op : m_ops) {
            if (op.type == Op::Set) {
                name = op.name;
                break;
            }
        }
        m_ops.clear();
        m_loaded = false; // memory goes back to what the file holds
        return Fail(name, why, error);
    };

    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return lose(QStringLiteral("Cannot create the folder \"%1\"").arg(folder));

    QLockFile lock(m_lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    // Waits up to ten seconds; LockFailedError means another process holds a live lock, any other
    // error that the lock file could not be created.
    if (!lock.tryLock(kLockWaitMs)) {
        return lose(lock.error() == QLockFile::LockFailedError
                        ? QStringLiteral("The settings file \"%1\" is locked by another program").arg(m_path)
                        : QStringLiteral("Cannot create the lock file \"%1\"").arg(m_lockPath));
    }

    // Under the lock the file is reloaded and the queue replayed on top whenever it changed since
    // the last load or that load failed, so changes another copy wrote meanwhile are kept and ours
    // override them where they overlap.
    if (!m_loaded || m_loadResult != LoadResult::Ok || !(StatFile() == m_stamp)) {
        LoadFromDisk(true, nullptr);
        Replay();
    }
    // An unreadable file is never overwritten, and a damaged one is only replaced after it has
    // been moved aside.
    if (m_loadResult == LoadResult::Unreadable)
        return lose(QStringLiteral("Cannot read \"%1\"; it is left as it is").arg(m_path));
    if (m_loadResult == LoadResult::Damaged)
        return lose(QStringLiteral("Cannot move the damaged file \"%1\" aside").arg(m_path));

    const QByteArray bytes = m_doc.Serialize();
    // Writing is skipped when the file exists and already holds this content, for example after
    // setting a value to what it already was; a missing file is always written, even when empty.
    if (!m_stamp.exists || bytes != m_diskSerialized) {
        QString why;
        // 0600 gives read and write access to the owner only.
        if (!WriteFileAtomically(m_path, bytes, &why, 0600))
            return lose(why);
        ++m_writeCount;
        m_diskSerialized = bytes;
        // Taking the stamp of our own write keeps the next Refresh from reloading it.
        m_stamp = StatFile();
    }
    m_ops.clear();
    return true;
}

// ----- reads ---------------------------------------------------------------

bool RegistryStore::keyExists(RegistryRoot root, const QString& key)
{
    // Each read reloads the file first when another copy changed it.
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    Refresh();
    return m_doc.keyExists(root, key);
}

std::optional<RegistryValue> RegistryStore::value(RegistryRoot root, const QString& key, const QString& name)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    Refresh();
    // A copy is returned because a later reload replaces m_doc's content.
    if (const RegistryValue* v = m_doc.value(root, key, name))
        return *v;
    return std::nullopt;
}

QStringList RegistryStore::subKeys(RegistryRoot root, const QString& key)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    Refresh();
    return m_doc.subKeys(root, key);
}

QStringList RegistryStore::valueNames(RegistryRoot root, const QString& key)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    Refresh();
    return m_doc.valueNames(root, key);
}

// ----- changes -------------------------------------------------------------

bool RegistryStore::createKey(RegistryRoot root, const QString& key, QString* error)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // The read-only check comes before Refresh, so a refused change never reads or touches the
    // file.
    if (!isWritableRoot(root))
        return Fail(QString(), QStringLiteral("Access denied: %1 is read-only").arg(RegistryRootName(root)), error);
    Refresh();
    // An existing key is accepted without queuing anything, so no write happens.
    if (m_doc.keyExists(root, key))
        return true;
    QString why;
    if (!Apply(Op{Op::CreateKey, root, key, QString(), RegistryValue()}, true, &why))
        return Fail(QString(), why, error);
    // Inside a batch the change only waits in m_ops; otherwise it is written now.
    return m_depth > 0 || Flush(error);
}

bool RegistryStore::setValue(RegistryRoot root, const QString& key, const QString& name, const RegistryValue& v,
                             QString* error)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (!isWritableRoot(root))
        return Fail(name, QStringLiteral("Access denied: %1 is read-only").arg(RegistryRootName(root)), error);
    Refresh();
    QString why;
    if (!Apply(Op{Op::Set, root, key, name, v}, true, &why))
        return Fail(name, why, error);
    return m_depth > 0 || Flush(error);
}

bool RegistryStore::deleteValue(RegistryRoot root, const QString& key, const QString& name, QString* error)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (!isWritableRoot(root))
        return Fail(name, QStringLiteral("Access denied: %1 is read-only").arg(RegistryRootName(root)), error);
    Refresh();
    // An absent value gives false without calling Fail, so failedValueName() and lastError() keep
    // their previous content.
    if (!Apply(Op{Op::DeleteValue, root, key, name, RegistryValue()}, true, nullptr))
        return false;
    return m_depth > 0 || Flush(error);
}

bool RegistryStore::deleteKey(RegistryRoot root, const QString& key, QString* error)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (!isWritableRoot(root))
        return Fail(QString(), QStringLiteral("Access denied: %1 is read-only").arg(RegistryRootName(root)), error);
    Refresh();
    // The same holds for an absent key or the root itself, which the document refuses to remove.
    if (!Apply(Op{Op::DeleteKey, root, key, QString(), RegistryValue()}, true, nullptr))
        return false;
    return m_depth > 0 || Flush(error);
}

void RegistryStore::BeginUpdate()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    ++m_depth;
}

bool RegistryStore::EndUpdate(QString* error)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // An EndUpdate without a matching BeginUpdate does nothing; only the call that brings the
    // depth back to zero writes.
    if (m_depth == 0)
        return true;
    if (--m_depth > 0)
        return true;
    return Flush(error);
}

int RegistryStore::updateDepth() const
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_depth;
}

QString RegistryStore::failedValueName() const
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_failedValueName;
}

QString RegistryStore::lastError() const
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_lastError;
}

quint64 RegistryStore::writeCount() const
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_writeCount;
}
