#pragma once

#include <QLabel>
#include <QVector>
#include <QWidget>

namespace kq {

// The status bar's panels in one row whose room goes to the panels by what they say (status_room.h).
// A notice wraps onto more lines as it needs, up to kMaxNoticeLines; beyond them the middles of its
// paths and then its end give way. Every panel's whole text is its tooltip and accessible description.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxNoticeLines = 4;

    explicit StatusPanels(QWidget* parent = nullptr);

    // A panel of one line, as wide as its text up to maxWidth; a longer text loses its middle.
    void addFixedPanel(QLabel* panel, int maxWidth);
    // A panel that takes no room while it says nothing, unless it is the one that takes what the
    // others leave: that one holds the line's messages, which name no file to shorten, and is kept
    // wide enough for its whole text.
    void addNoticePanel(QLabel* panel, bool stretches = false);
    void showText(QLabel* panel, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        QLabel* label = nullptr;
        QString text;
        int maxWidth = 0; // 0: a notice
    };
    void addPanel(QLabel* panel, int maxWidth);
    Panel* find(const QLabel* panel);
    void layOut();

    QVector<Panel> panels_;
    int stretching_ = -1;
    int rowHeight_ = 0;
};

} // namespace kq
