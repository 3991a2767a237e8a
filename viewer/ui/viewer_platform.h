#pragma once

#include "common/shell_open.h"

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace kq::viewer {

// What the viewer asks of the desktop: file choosers, message boxes, modal dialogs, the printer and
// opening documents. Tests put a stand-in here so that nothing waits for a user.
class ViewerPlatform {
public:
    virtual ~ViewerPlatform() = default;

    // The open dialog; `filter` reads like "KQ Data(*.KQD)|*.KQD". An empty path means cancelled.
    virtual QString chooseOpenFile(QWidget* parent, const QString& filter) = 0;
    // A message box with the text and an OK button only.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // Shows a dialog modally and returns its result.
    virtual int runDialog(QDialog& dialog) = 0;
    // Lets the user pick the printer; false when cancelled.
    virtual bool preparePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Opens documents and starts programs.
    virtual Shell& shell() = 0;
};

// The real desktop.
class DesktopPlatform : public ViewerPlatform {
public:
    QString chooseOpenFile(QWidget* parent, const QString& filter) override;
    void showMessage(QWidget* parent, const QString& text) override;
    int runDialog(QDialog& dialog) override;
    bool preparePrinter(QWidget* parent, QPrinter& printer) override;
    Shell& shell() override { return shell_; }

private:
    DesktopShell shell_;
};

// "KQ Data(*.KQD)|*.KQD" as the Qt file dialogs write it: "KQ Data (*.KQD *.kqd)". On Linux names are
// case-sensitive, so the pattern also matches in small letters.
QString QtFileFilter(const QString& filter);

} // namespace kq::viewer
