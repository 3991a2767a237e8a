/*
 * Builds the About dialog as a fixed-size vertical stack of four widgets: a painted picture, the
 * program line, an underlined home-page label and a Close button. The home-page label is a plain
 * QLabel, so the dialog watches it through its own event filter and turns a left-button release
 * inside it into lblHomePage_Click. That handler passes the label's text to OpenLink together with
 * the Shell given to the constructor. Close only accepts the dialog.
 */
#include "common/about_box.h"

#include "common/shell_open.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

namespace {

// The picture keeps the proportions of the original 1142 x 832 bitmap.
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 291;

// Paints a diagonal two-colour gradient and centres the first space-separated word of programLine
// on it in white bold; for "Alpha 1.0" it draws "Alpha".
QPixmap ProgramPicture(const QString& programLine) {
    QPixmap picture(kPictureWidth, kPictureHeight);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, kPictureWidth, kPictureHeight);
    gradient.setColorAt(0, QColor(0x00, 0x00, 0x80));
    gradient.setColorAt(1, QColor(0x40, 0x60, 0xC0));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // A third of the picture height: 291 / 3 = 97 pixels.
    font.setPixelSize(kPictureHeight / 3);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, programLine.section(u' ', 0, 0));
    return picture;
}

} // namespace

AboutBox::AboutBox(const QString& programLine, Shell& shell, QWidget* parent)
    : QDialog(parent), Image1(new QLabel(this)), Label1(new QLabel(programLine, this)),
      lblHomePage(new QLabel(kHomePage, this)), btnClose(new QPushButton(QStringLiteral("&Close"), this)),
      shell_(shell) {
    setWindowTitle(QStringLiteral("About"));
    Image1->setPixmap(ProgramPicture(programLine));
    Image1->setAlignment(Qt::AlignCenter);
    Label1->setAlignment(Qt::AlignCenter);
    lblHomePage->setAlignment(Qt::AlignCenter);
    QFont linkFont = lblHomePage->font();
    linkFont.setUnderline(true);
    lblHomePage->setFont(linkFont);
    lblHomePage->setStyleSheet(QStringLiteral("color: blue;"));
    lblHomePage->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so clicks reach the dialog through eventFilter.
    lblHomePage->installEventFilter(this);
    btnClose->setAccessibleName(QStringLiteral("Close"));
    // Default button, so Enter closes the box.
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &AboutBox::btnClose_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    layout->addWidget(lblHomePage);
    layout->addWidget(btnClose, 0, Qt::AlignCenter);
    // A fixed border: the box is laid out once and not resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::lblHomePage_Click() {
    // The label's shown text is the target, so changing kHomePage changes both what is shown and
    // what is opened.
    OpenLink(shell_, lblHomePage->text());
}

void AboutBox::btnClose_Click() {
    accept();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblHomePage && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Opens only when the release lands inside the label, so pressing on it and dragging off
        // cancels the click.
        if (mouse->button() == Qt::LeftButton && lblHomePage->rect().contains(mouse->position().toPoint()))
            lblHomePage_Click();
        // Every button release on the label is consumed here, whether or not it opened the link.
        return true;
    }
    // Events for other objects, and other event types on the label, go to the normal handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace kq
