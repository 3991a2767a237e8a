/*
 * Stands in for the desktop in the benchmarks by answering every dialog, question and shell
 * request at once with a fixed result, so a timed run never stops to wait for a user. The one
 * answer that can vary is the path File > Open gets, which is set when the object is built.
 */
#pragma once

#include "common/desktop_seam.h"

#include <cstdio>

// A desktop for the benchmarks: nobody waits for a user, File > Open gets the benchmark's file, and a
// message goes to stderr.
class BenchDesktop : public kq::DesktopSeam {
public:
    explicit BenchDesktop(QString openPath = QString()) : openPath_(std::move(openPath)) {}
    // The dialog is never shown; 0 comes back straight away.
    int runModal(QDialog&) override { return 0; }
    // Empty unless a path was given to the constructor, so Open then gets an empty name.
    QString chooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        return openPath_;
    }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return QString();
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    std::optional<quint32> chooseColour(QWidget*, quint32) override { return std::nullopt; }
    // Every question is answered No.
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    // Messages go to stderr, so stdout keeps only the benchmark's figures.
    void inform(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    // No printer is ever set up, so printing stops here.
    bool preparePrinter(QWidget*, QPrinter&) override { return false; }
    kq::Shell& shell() override { return shell_; }

private:
    // Refuses each program, document and address request by returning false, and picks no program
    // for any file.
    class NoShell : public kq::Shell {
    public:
        bool startProgram(const QString&, const QStringList&, const QString&) override { return false; }
        bool openDocument(const QString&) override { return false; }
        QString chooseProgramFor(const QString&) override { return QString(); }
        bool openAddress(const QString&) override { return false; }
    };
    QString openPath_;
    NoShell shell_;
};
