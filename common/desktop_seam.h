#pragma once

#include "common/shell_open.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace kq {

// Everything a window asks of the desktop: modal dialogs, file and colour choosers, questions,
// the printer and the shell. Tests put a stand-in here so that nothing waits for a user.
class DesktopSeam {
public:
    virtual ~DesktopSeam() = default;

    // Shows a dialog modally and returns its result (QDialog::Accepted, QDialog::Rejected, ...).
    virtual int runModal(QDialog& dialog) = 0;

    // File choosers. `filter` is written as the Qt file dialogs take it ("KQ Data (*.KQD *.kqd)");
    // an empty path means cancelled.
    virtual QString chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                   const QString& filter) = 0;
    virtual QString chooseSaveFile(QWidget* parent, const QString& title, const QString& path,
                                   const QString& filter) = 0;

    // The folder chooser: file-system folders only; an empty path means cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& folder) = 0;

    // The colour chooser, starting from a Windows colour (0x00BBGGRR) and giving one back; nothing
    // when cancelled.
    virtual std::optional<quint32> chooseColour(QWidget* parent, quint32 initial) = 0;

    // Message boxes: a question with Yes and No, and a text with OK only.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;

    // Lets the user pick and set up the printer; false when cancelled.
    virtual bool preparePrinter(QWidget* parent, QPrinter& printer) = 0;

    // Opens documents and starts programs.
    virtual Shell& shell() = 0;
};

// The real desktop: QDialog::exec, QFileDialog, QColorDialog, QMessageBox, QPrintDialog and the
// desktop's shell.
class QtDesktop : public DesktopSeam {
public:
    int runModal(QDialog& dialog) override;
    QString chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter) override;
    QString chooseSaveFile(QWidget* parent, const QString& title, const QString& path,
                           const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& folder) override;
    std::optional<quint32> chooseColour(QWidget* parent, quint32 initial) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    bool preparePrinter(QWidget* parent, QPrinter& printer) override;
    Shell& shell() override { return shell_; }

private:
    DesktopShell shell_;
};

// A QColor as a Windows colour value 0x00BBGGRR.
quint32 ToWindowsColour(const QColor& colour);

} // namespace kq
