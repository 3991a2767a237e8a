/*
 * Turns a system port name into the device path the port layer opens and, on Unix, refuses an
 * existing path that is not a character device; elsewhere the name passes unchanged and nothing is
 * refused.
 */
#include "monitor/link/port_name.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kq {

QString SerialDevicePath(const QString& systemName) {
#ifdef Q_OS_UNIX
    const bool isPath = systemName.startsWith(u'/') || systemName.startsWith(QLatin1String("./")) ||
                        systemName.startsWith(QLatin1String("../"));
    return isPath ? systemName : QStringLiteral("/dev/") + systemName;
#else
    return systemName;
#endif
}

QString SerialDeviceProblem(const QString& systemName) {
#ifdef Q_OS_UNIX
    const QString location = SerialDevicePath(systemName);
    struct stat info {};
    // A failed stat, such as a name that leads nowhere, gives no problem here.
    if (::stat(QFile::encodeName(location).constData(), &info) != 0 || S_ISCHR(info.st_mode))
        return QString();
    return QStringLiteral("\"%1\" is not a serial device").arg(location);
#else
    Q_UNUSED(systemName);
    return QString();
#endif
}

} // namespace kq
