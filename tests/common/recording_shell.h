#pragma once

#include "common/shell_open.h"

#include <QStringList>

// Records what would have been started or opened, as "start|program|arguments|folder",
// "open|file", "choose|file" and "link|address"; documents open only when `documentsOpen`.
struct RecordingShell : kq::Shell {
    QStringList calls;
    bool documentsOpen = true;
    QString chosen;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        calls << QStringList{"start", program, arguments.join(' '), folder}.join('|');
        return true;
    }
    bool openDocument(const QString& file) override {
        calls << "open|" + file;
        return documentsOpen;
    }
    QString chooseProgramFor(const QString& file) override {
        calls << "choose|" + file;
        return chosen;
    }
    bool openAddress(const QString& address) override {
        calls << "link|" + address;
        return true;
    }
};
