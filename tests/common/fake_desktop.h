#pragma once

#include "recording_shell.h"

#include "common/desktop_seam.h"

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

// Stands in for the desktop. A modal dialog is shown without a modal loop and handed to the next of
// the test's handlers, which acts as the user would; a dialog the handler leaves open is closed as
// by its close box. Choosers answer what the test has set; every question and message is recorded.
class FakeDesktop : public kq::DesktopSeam {
public:
    using ModalHandler = std::function<void(QDialog&)>;

    std::deque<ModalHandler> handlers; // taken in order, one per modal dialog
    QStringList modalTitles;           // window titles of the dialogs run, in order
    QStringList messages;              // "inform|title|text" and "ask|title|text"
    std::function<void()> onMessage;   // runs while a message or a question is shown
    bool yesNoAnswer = false;
    QString openPath;
    QString savePath;
    QString folderPath;
    QStringList fileRequests; // "open|title|folder|filter", "save|title|path|filter", "folder|title|folder"
    std::optional<quint32> colour;
    std::optional<quint32> colourStart;
    QString printFile;       // empty: printing is cancelled
    QPageLayout printLayout; // the page as the printer was handed over
    int printFromPage = 0;   // pages chosen in the printer's dialog; 0: all
    int printToPage = 0;
    RecordingShell recordingShell;

    int runModal(QDialog& dialog) override {
        modalTitles << dialog.windowTitle();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!handlers.empty()) {
            const ModalHandler handler = handlers.front();
            handlers.pop_front();
            handler(dialog);
        }
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }
    QString chooseOpenFile(QWidget*, const QString& title, const QString& folder,
                           const QString& filter) override {
        fileRequests << QStringList{"open", title, folder, filter}.join('|');
        return openPath;
    }
    QString chooseSaveFile(QWidget*, const QString& title, const QString& path,
                           const QString& filter) override {
        fileRequests << QStringList{"save", title, path, filter}.join('|');
        return savePath;
    }
    QString chooseFolder(QWidget*, const QString& title, const QString& folder) override {
        fileRequests << QStringList{"folder", title, folder}.join('|');
        return folderPath;
    }
    std::optional<quint32> chooseColour(QWidget*, quint32 initial) override {
        colourStart = initial;
        return colour;
    }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        messages << QStringList{"ask", title, text}.join('|');
        if (onMessage)
            onMessage();
        return yesNoAnswer;
    }
    void inform(QWidget*, const QString& title, const QString& text) override {
        messages << QStringList{"inform", title, text}.join('|');
        if (onMessage)
            onMessage();
    }
    bool preparePrinter(QWidget*, QPrinter& printer) override {
        printLayout = printer.pageLayout();
        if (printFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        if (printFromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(printFromPage, printToPage);
        }
        return true;
    }
    kq::Shell& shell() override { return recordingShell; }
};
