/*
 * Opens files, programs and links through a Shell, for which DesktopShell is the desktop's own
 * version. ShellOpen starts an executable file directly, or else asks the desktop to open it as a
 * document. Only when that fails does it let the user choose a program, which gets the path as its
 * argument. OpenLink hands on only http and https addresses that have a host.
 */
#include "common/shell_open.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kq {

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments, const QString& folder) {
    return QProcess::startDetached(program, arguments, folder);
}

bool DesktopShell::openDocument(const QString& file) {
    // A file that does not exist fails here, and the desktop is not asked to open it.
    return QFileInfo::exists(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

QString DesktopShell::chooseProgramFor(const QString& file) {
    return QFileDialog::getOpenFileName(parent_,
                                        QStringLiteral("Open with - %1").arg(QFileInfo(file).fileName()));
}

bool DesktopShell::openAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

namespace {

QString NativeProgramPath(const QString& file) {
#ifdef Q_OS_WIN
    return file;
#else
    // Example: "tools/view.exe" becomes "tools/view"; the match is case-insensitive, so ".EXE" is
    // removed too.
    if (file.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return file.left(file.size() - 4);
    return file;
#endif
}

} // namespace

void ShellOpen(Shell& shell, const QString& file, const QString& folder) {
    const QString program = NativeProgramPath(file);
    const QFileInfo info(program);
    bool opened = false;
    // Only an existing executable regular file is started, by its absolute path; anything else, a
    // missing file included, goes to openDocument under the path as given, ".exe" included.
    if (info.isFile() && info.isExecutable() && !info.isDir())
        opened = shell.startProgram(info.absoluteFilePath(), {}, folder);
    else
        opened = shell.openDocument(file);
    if (opened)
        return;
    // The chooser names what was looked for here: the program under its name on this platform.
    const QString chosen = shell.chooseProgramFor(program);
    // A cancelled chooser ends the attempt with nothing opened.
    if (!chosen.isEmpty())
        shell.startProgram(chosen, {file}, folder);
}

void OpenLink(Shell& shell, const QString& target) {
    // Blanks around the text are trimmed. A link that is invalid, has no host or uses any other
    // scheme (a "file:" link, for one) is dropped without a word.
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    shell.openAddress(url.toString());
}

} // namespace kq
