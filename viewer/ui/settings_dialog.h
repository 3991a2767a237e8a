#pragma once

#include <QDialog>
#include <QList>

class QLayout;
class QLineEdit;
class QPushButton;

namespace kq {
class DesktopSeam;
}

namespace kq::viewer {

// Tells the user when one of `boxes` holds a text that its settings file cannot keep, naming the field
// (its accessible name), and puts the focus there; false then, and nothing may be changed.
bool TextFieldsCanBeSaved(DesktopSeam& desktop, QWidget* window, const QString& title,
                          const QList<QLineEdit*>& boxes);

// The frame of the viewer's settings dialogs: a fixed border without minimise and maximise boxes, the
// body above "&OK" and "&Cancel", and the end of OK, which tells the user when the settings file could
// not be saved (the setting applies all the same).
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* btnOK;
    QPushButton* btnClose;

protected:
    SettingsDialog(const QString& caption, DesktopSeam& desktop, QWidget* parent);

    void setBody(QLayout* body);
    // Checks every text field of the dialog before OK changes anything; see TextFieldsCanBeSaved.
    bool fieldsCanBeSaved();
    // Closes the dialog after OK; `error` names the file when `saved` is false.
    void finish(bool saved, const QString& error);

    DesktopSeam& desktop_;
};

} // namespace kq::viewer
