/*
 * Paints a round lamp, filled with its colour when lit and only outlined when off, and repaints
 * only when the lit state actually changes.
 */
#include "monitor/main/lamp.h"

#include "common/windows_colour.h"

#include <QPainter>

namespace kq {

Lamp::Lamp(quint32 windowsColour, QWidget* parent) : QWidget(parent), colour_(windowsColour) {
    setFixedSize(sizeHint());
}

void Lamp::setLit(bool lit) {
    if (lit_ == lit)
        return;
    lit_ = lit;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(lit_ ? QBrush(FromWindowsColour(colour_)) : Qt::NoBrush);
    // Inset so the one-pixel outline stays inside the widget's fixed rectangle.
    painter.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

} // namespace kq
