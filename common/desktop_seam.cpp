/*
 * Implements DesktopSeam with Qt's standard dialogs, and converts a QColor into a Windows
 * 0x00BBGGRR value. Each method makes one call to the matching Qt dialog and returns the seam's
 * form of its result. The file and folder choosers pass on Qt's path, which is empty on cancel.
 * The colour chooser gives nothing when cancelled, and the question and the printer set-up give
 * false unless accepted.
 */
#include "common/desktop_seam.h"

#include "common/windows_colour.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace kq {

quint32 ToWindowsColour(const QColor& colour) {
    // Red goes in the low byte and blue in the third: QColor(255, 128, 0) gives 0x000080FF.
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

int QtDesktop::runModal(QDialog& dialog) {
    return dialog.exec();
}

QString QtDesktop::chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                  const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtDesktop::chooseSaveFile(QWidget* parent, const QString& title, const QString& path,
                                  const QString& filter) {
    // The callers ask about an existing file themselves where they should (and only there).
    return QFileDialog::getSaveFileName(parent, title, path, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDesktop::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

std::optional<quint32> QtDesktop::chooseColour(QWidget* parent, quint32 initial) {
    // The stored Windows value is turned back into a QColor to preselect it in the dialog.
    const QColor chosen = QColorDialog::getColor(FromWindowsColour(initial), parent);
    // QColorDialog returns an invalid colour when the user cancels.
    if (!chosen.isValid())
        return std::nullopt;
    return ToWindowsColour(chosen);
}

bool QtDesktop::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    // Any answer other than Yes, including closing the box, counts as No.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDesktop::inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool QtDesktop::preparePrinter(QWidget* parent, QPrinter& printer) {
    // On acceptance, the dialog writes the chosen printer and its settings into `printer`.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kq
