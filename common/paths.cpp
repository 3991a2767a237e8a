/*
 * Finds the program folder, where KQ_HOME wins over the executable's folder, and the CFG settings
 * folder below it. It also rewrites Windows-style paths into this system's syntax.
 */
#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace kq {

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("KQ_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString CfgFolder() {
    return ProgramFolder() + QLatin1String("/CFG");
}

QString MapWindowsPath(const QString& path) {
#ifdef Q_OS_WIN
    return path;
#else
    // Example: C:\Data\x.txt becomes C:/Data/x.txt, then the drive and the slashes after it go,
    // which leaves home + "/Data/x.txt"; "C:" alone gives the home folder. Only an ASCII letter
    // counts as a drive.
    QString mapped = path;
    mapped.replace(u'\\', u'/');
    const bool hasDrive =
        mapped.size() >= 2 && mapped[1] == u':' && mapped[0].isLetter() && mapped[0].unicode() < 128;
    if (hasDrive) {
        QString rest = mapped.mid(2);
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
        mapped = rest.isEmpty() ? QDir::homePath() : QDir::homePath() + u'/' + rest;
    }
    return mapped;
#endif
}

} // namespace kq
