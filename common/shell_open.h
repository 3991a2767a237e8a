#pragma once

#include <QString>

class QWidget;

namespace kq {

// What opening a document or starting a program needs from the desktop; tests stand in for it.
class Shell {
public:
    virtual ~Shell() = default;
    // Starts a program on its own (not waited for) in the given working folder.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& folder) = 0;
    // Opens a document with the program the desktop associates with it.
    virtual bool openDocument(const QString& file) = 0;
    // Asks the user which program should open the file; empty when cancelled.
    virtual QString chooseProgramFor(const QString& file) = 0;
    // Opens a web address in the desktop's browser.
    virtual bool openAddress(const QString& address) = 0;
};

// The desktop's own shell: QProcess::startDetached, QDesktopServices and a file chooser.
class DesktopShell : public Shell {
public:
    explicit DesktopShell(QWidget* parent = nullptr) : parent_(parent) {}
    bool startProgram(const QString& program, const QStringList& arguments, const QString& folder) override;
    bool openDocument(const QString& file) override;
    QString chooseProgramFor(const QString& file) override;
    bool openAddress(const QString& address) override;

private:
    QWidget* parent_;
};

// Opens a document or starts a program by path, with `folder` as the working folder. A program
// named "….exe" is started under its own name without ".exe" where programs have no extension.
// When it cannot be opened the user is offered to choose a program for it (the chooser names the
// program as this platform calls it), which then gets the path as its only argument. No command line
// is ever built from the texts.
void ShellOpen(Shell& shell, const QString& file, const QString& folder);

// Opens a link's web address; only "http" and "https" addresses are handed on, so that a link never
// starts a program or opens a local file. Whether the browser came up is not checked: nothing is
// shown either way.
void OpenLink(Shell& shell, const QString& target);

} // namespace kq
