/*
 * Implements the desktop side of ViewerPlatform with Qt's modal dialogs. It also converts the
 * viewer's pipe-separated file filters into Qt's filter syntax.
 */
#include "viewer/ui/viewer_platform.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace kq::viewer {

QString DesktopPlatform::chooseOpenFile(QWidget* parent, const QString& filter) {
    // Qt returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QtFileFilter(filter));
}

void DesktopPlatform::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationName(), text, QMessageBox::Ok);
}

int DesktopPlatform::runDialog(QDialog& dialog) {
    return dialog.exec();
}

bool DesktopPlatform::preparePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // Only Accepted counts; closing or cancelling the print dialog gives false.
    return dialog.exec() == QDialog::Accepted;
}

// The filter is read as description|patterns pairs, and a last description without patterns is
// dropped. For "KQ Data(*.KQD)|*.KQD" the description is cut at the bracket to "KQ Data", *.kqd is
// added, and the result is "KQ Data (*.KQD *.kqd)". Several pairs are joined with ";;".
QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Keeps the original patterns and appends a lower-case copy only of those that differ, so
        // "*.kqd" stays single.
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            if (pattern.toLower() != pattern)
                patterns << pattern.toLower();
        }
        QString description = parts[i];
        const qsizetype bracket = description.indexOf(u'(');
        if (bracket >= 0)
            description.truncate(bracket);
        filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns.join(u' '));
    }
    return filters.join(QLatin1String(";;"));
}

} // namespace kq::viewer
