#pragma once

#include <QDialog>

class QLayout;
class QPushButton;

namespace kq {
class DesktopSeam;
}

namespace kq::viewer {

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
    // Closes the dialog after OK; `error` names the file when `saved` is false.
    void finish(bool saved, const QString& error);

    DesktopSeam& desktop_;
};

} // namespace kq::viewer
