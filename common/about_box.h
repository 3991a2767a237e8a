#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kq {

class Shell;

// The About box both programs show: the program's picture, its name and version, and a link to the
// maker's web site that the desktop's browser opens.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    static inline const QString kHomePage = QStringLiteral("https://www.example.com/");

    AboutBox(const QString& programLine, Shell& shell, QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* lblHomePage;
    QPushButton* btnClose;

    void lblHomePage_Click();
    void btnClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shell& shell_;
};

} // namespace kq
