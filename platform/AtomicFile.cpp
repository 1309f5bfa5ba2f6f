/*
 * Implements the atomic write. The target path is first resolved through a symbolic link. The data
 * goes to a uniquely named hidden temporary file beside the target, gets the old file's mode (or
 * the requested mode less the umask), and is flushed, closed and renamed over the target; the
 * folder is flushed last. Each failure before the rename removes the temporary file and returns
 * errno, and the bool overload turns that number into a message.
 */
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, QByteArrayView data)
{
    const char* p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        // Writes in pieces of at most 1 << 24 bytes (16 MiB), retries on EINTR and continues after
        // short writes until all data is out.
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, 1 << 24)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The file a write to `path` replaces: the target of a symbolic link.
QString ResolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        // An empty link target falls back to the given path.
        if (!linked.isEmpty())
            return linked;
    }
    return path;
}

} // namespace

int WriteFileAtomically(const QString& path, std::initializer_list<QByteArrayView> parts, int newFileMode)
{
    const QFileInfo targetInfo(ResolvedTarget(path));
    const QByteArray targetName = QFile::encodeName(targetInfo.absoluteFilePath());
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return EISDIR;

    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system. mkostemp replaces the XXXXXX with a unique suffix while creating the file.
    QByteArray temp = QFile::encodeName(targetInfo.absolutePath() + QLatin1String("/.") + targetInfo.fileName()
                                        + QLatin1String(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.constData());
        return err;
    };
    for (const QByteArrayView part : parts)
        if (!WriteAll(fd, part))
            return fail(errno);
    if (exists) {
        // Only the permission, set-id and sticky bits (07777) of the old file carry over.
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(errno);
        // Keeping the owner needs privileges; without them the file becomes ours.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        }
    } else {
        // Reading the umask means setting it, so it is set to 0 and restored at once. With umask
        // 022, 0666 becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, mode_t(newFileMode & 07777) & ~mask) != 0)
            return fail(errno);
    }
    // The data reaches the disk before the rename makes it visible under the target name.
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return err;
    }
    // rename replaces the target in one step, so readers see either the whole old file or the
    // whole new one.
    if (::rename(temp.constData(), targetName.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return err;
    }
    // Make the rename itself durable; the data is in place even if this fails.
    const int dirFd = ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        if (::fsync(dirFd) != 0) {
        }
        ::close(dirFd);
    }
    return 0;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error, int newFileMode)
{
    const int err = WriteFileAtomically(path, {QByteArrayView(data)}, newFileMode);
    if (err == 0)
        return true;
    if (error)
        *error = err == EISDIR ? QStringLiteral("\"%1\" is a folder").arg(ResolvedTarget(path))
                               : QStringLiteral("Cannot write \"%1\": %2")
                                     .arg(ResolvedTarget(path), QString::fromLocal8Bit(std::strerror(err)));
    return false;
}
