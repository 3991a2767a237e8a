#pragma once

#include <QWidget>

namespace kq {

// A round status lamp: filled with its colour when lit, only outlined when off.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(quint32 windowsColour, QWidget* parent = nullptr);
    void setLit(bool lit);
    bool isLit() const { return lit_; }
    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 colour_;
    bool lit_ = false;
};

} // namespace kq
