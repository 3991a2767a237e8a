#pragma once

#include <QLabel>
#include <QVector>
#include <QWidget>

namespace kq {

// A status bar's panels in one row whose room goes to the panels by what they say (status_room.h).
// A notice wraps onto more lines as it needs, up to kMaxNoticeLines; beyond them the middles of its
// paths and then its end give way. Every panel's whole text is its tooltip and accessible description.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxNoticeLines = 4;

    // What the stretching panel's text does when the row is short of room.
    enum class StretchingText {
        KeptWhole, // the panel stays wide enough for it (messages that name no file to shorten)
        GivesWay,  // it gives way as a notice does (a path)
    };

    explicit StatusPanels(QWidget* parent = nullptr);

    // A panel of one line, as wide as its text up to maxWidth; a longer text loses its middle. A panel
    // whose text changes often keeps at least the width of widestUsual, so that the row does not jump.
    void addFixedPanel(QLabel* panel, int maxWidth, const QString& widestUsual = QString());
    // A notice: it takes no room while it says nothing.
    void addNoticePanel(QLabel* panel);
    // The one panel that takes the room the others leave; it keeps its place while it says nothing and
    // wraps as a notice does.
    void addStretchingPanel(QLabel* panel, StretchingText text);
    void showText(QLabel* panel, const QString& text);
    // The panel's whole text, however much of it is shown.
    QString text(const QLabel* panel) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        QLabel* label = nullptr;
        QString text;
        int maxWidth = 0; // 0: a notice or the stretching panel
        bool keptWhole = false;
        QString widestUsual;
    };
    void addPanel(QLabel* panel, int maxWidth, bool keptWhole = false,
                  const QString& widestUsual = QString());
    // The index of `panel` among the panels, or -1.
    int indexOf(const QLabel* panel) const;
    // A fixed panel's width: its text's, within its bounds.
    static int fixedWidth(const Panel& panel);
    void layOut();

    QVector<Panel> panels_;
    int stretching_ = -1;
    int rowHeight_ = 0;
};

} // namespace kq
