#pragma once

#include "../common/recording_shell.h"

#include "viewer/ui/viewer_platform.h"

#include <QDialog>
#include <QPrinter>
#include <QStringList>

#include <functional>

// Stands in for the desktop: answers the file chooser with a set path, records messages and what is opened,
// and lets the test act inside a modal dialog instead of a user.
class FakePlatform : public kq::viewer::ViewerPlatform {
public:
    QString openPath;
    QString openFilter;
    QStringList messages;
    std::function<void()> onMessage; // runs while the message is shown
    RecordingShell recordingShell;
    std::function<int(QDialog&)> onDialog;
    int dialogs = 0;
    QString printFile; // empty: printing is cancelled
    QPageLayout printLayout;

    QString chooseOpenFile(QWidget*, const QString& filter) override {
        openFilter = filter;
        return openPath;
    }
    void showMessage(QWidget*, const QString& text) override {
        messages << text;
        if (onMessage)
            onMessage();
    }
    int runDialog(QDialog& dialog) override {
        ++dialogs;
        return onDialog ? onDialog(dialog) : QDialog::Rejected;
    }
    bool preparePrinter(QWidget*, QPrinter& printer) override {
        printLayout = printer.pageLayout();
        if (printFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return true;
    }
    kq::Shell& shell() override { return recordingShell; }
};
