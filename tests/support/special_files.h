#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMetaType>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// What a test puts where a program expects its own regular file: each must be refused, never written
// through, replaced or waited on.
enum class Placed { DeviceLink, OutsideLink, Fifo, Folder };
Q_DECLARE_METATYPE(Placed)

inline void AddPlacedRows(const char* file) {
    QTest::addRow("%s: link to a device", file) << Placed::DeviceLink;
    QTest::addRow("%s: link to a file elsewhere", file) << Placed::OutsideLink;
    QTest::addRow("%s: FIFO", file) << Placed::Fifo;
    QTest::addRow("%s: folder", file) << Placed::Folder;
}

// Puts `what` at `path`; the device and the file elsewhere are made in `aside`. The device is a null
// device of its own (a character device, as /dev/null is), so that a writer that did replace it
// would harm nothing outside the test; /dev/null itself only where the test may not make one (and so
// could not replace it). False when it cannot be placed.
inline bool PlaceAt(Placed what, const QString& path, const QString& aside) {
    const QByteArray name = QFile::encodeName(path);
    switch (what) {
    case Placed::DeviceLink: {
        const QString device = aside + QStringLiteral("/null");
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            return QFile::link(device, path);
        // Without the right to make a device there is none to replace /dev/null either.
        return ::geteuid() != 0 && QFile::link(QStringLiteral("/dev/null"), path);
    }
    case Placed::OutsideLink: {
        const QString outside = aside + QStringLiteral("/outside.txt");
        QFile file(outside);
        if (!file.open(QIODevice::WriteOnly) || file.write("outside\r\n") != 9)
            return false;
        file.close();
        return QFile::link(outside, path);
    }
    case Placed::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0;
    case Placed::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// Every entry below `root` with what it is: "a -> target" for a link, "FIFO", "device", "folder", or
// a regular file's bytes. Taken before and after, it shows whether anything changed.
inline QStringList TreeState(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        if (S_ISLNK(info.st_mode)) {
            entries << relative + QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        } else if (S_ISFIFO(info.st_mode)) {
            entries << relative + QStringLiteral(": FIFO");
        } else if (S_ISCHR(info.st_mode)) {
            entries << relative + QStringLiteral(": device");
        } else if (S_ISDIR(info.st_mode)) {
            entries << relative + QStringLiteral(": folder");
        } else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            // A large file's bytes are told by their hash: laid out as text they cost seconds.
            const QByteArray shown =
                bytes.size() <= 4096
                    ? bytes.toHex()
                    : "SHA-256 " + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            entries << relative + QStringLiteral(": ") + QString::fromLatin1(shown);
        }
    }
    entries.sort();
    return entries;
}

// The reason the shared writer gives for what stands in the way.
inline QString RefusalOf(Placed what) {
    switch (what) {
    case Placed::DeviceLink:
    case Placed::OutsideLink:
        return QStringLiteral("the path is a link, not a regular file");
    case Placed::Fifo:
        return QStringLiteral("the path is a FIFO, not a regular file");
    case Placed::Folder:
        return QStringLiteral("the path is a folder, not a regular file");
    }
    return QString();
}
