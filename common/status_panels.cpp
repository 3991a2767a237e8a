#include "common/status_panels.h"

#include "common/status_room.h"

#include <QResizeEvent>
#include <QtMath>

namespace kq {

namespace {

constexpr int kSpacing = 4;
constexpr int kIndent = 3;
// A notice narrower than this would be a column of single words.
constexpr int kNoticeLeastWidth = 160;
constexpr int kTallestText = 1 << 20;

// What a panel takes beside its text: frame, margins and the indent on the left.
int SideRoom(const QLabel* panel) {
    const QMargins margins = panel->contentsMargins();
    return margins.left() + margins.right() + 2 * panel->margin() + panel->indent();
}

int TopAndBottomRoom(const QLabel* panel) {
    const QMargins margins = panel->contentsMargins();
    return margins.top() + margins.bottom() + 2 * panel->margin();
}

// A text's width on one line in a panel, rounded up as a label lays it out: a glyph a fraction of a pixel
// wider is not cut.
int OneLineWidth(const QLabel* panel, const QString& text) {
    if (text.isEmpty())
        return 0;
    return qCeil(QFontMetricsF(panel->fontMetrics()).horizontalAdvance(text)) + SideRoom(panel);
}

QString MiddleElided(const QLabel* panel, const QString& text, int width) {
    return panel->fontMetrics().elidedText(text, Qt::ElideMiddle, width - SideRoom(panel));
}

// The text laid out as a word-wrapped label lays out its plain text.
QRect WrappedRect(const QFontMetrics& metrics, int width, const QString& text) {
    return metrics.boundingRect(QRect(0, 0, width, kTallestText), Qt::AlignLeft | Qt::TextWordWrap, text);
}

bool FitsLines(const QFontMetrics& metrics, int width, const QString& text) {
    const QRect laidOut = WrappedRect(metrics, width, text);
    return laidOut.width() <= width &&
           laidOut.height() <= StatusPanels::kMaxNoticeLines * metrics.lineSpacing();
}

// The narrowest a panel can be with its text whole on its lines.
int WholeTextWidth(const QLabel* panel, const QString& text) {
    const QFontMetrics metrics = panel->fontMetrics();
    const int side = SideRoom(panel);
    int high = metrics.horizontalAdvance(text) + side;
    int low = qMin(high, kNoticeLeastWidth);
    while (low < high) {
        const int middle = (low + high) / 2;
        if (FitsLines(metrics, middle - side, text))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

} // namespace

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {}

void StatusPanels::addFixedPanel(QLabel* panel, int maxWidth, const QString& widestUsual) {
    addPanel(panel, maxWidth, false, widestUsual);
}

void StatusPanels::addNoticePanel(QLabel* panel) {
    panel->setWordWrap(true);
    panel->setMinimumWidth(0);
    panel->hide();
    addPanel(panel, 0);
}

void StatusPanels::addStretchingPanel(QLabel* panel, StretchingText text) {
    stretching_ = int(panels_.size());
    panel->setWordWrap(true);
    panel->setMinimumWidth(0);
    panel->show();
    addPanel(panel, 0, text == StretchingText::KeptWhole);
}

void StatusPanels::addPanel(QLabel* panel, int maxWidth, bool keptWhole, const QString& widestUsual) {
    panel->setParent(this);
    // File and device names come from outside: never taken for markup.
    panel->setTextFormat(Qt::PlainText);
    panel->setIndent(kIndent);
    panels_.append({panel, panel->text(), maxWidth, keptWhole, widestUsual});
    rowHeight_ = qMax(rowHeight_, panel->fontMetrics().height() + TopAndBottomRoom(panel));
    layOut();
}

int StatusPanels::indexOf(const QLabel* panel) const {
    for (int i = 0; i < panels_.size(); ++i) {
        if (panels_.at(i).label == panel)
            return i;
    }
    return -1;
}

// The recorder repeats a failure every period: the same text is not laid out again.
void StatusPanels::showText(QLabel* panel, const QString& text) {
    const int index = indexOf(panel);
    if (index < 0 || panels_.at(index).text == text)
        return;
    Panel* shown = &panels_[index];
    shown->text = text;
    panel->setToolTip(text);
    panel->setAccessibleDescription(text);
    // The viewer's readouts follow the pointer: one that keeps its width leaves the row as it is.
    if (shown->maxWidth > 0 && panel->isVisible() && panel->width() == fixedWidth(*shown)) {
        panel->setText(MiddleElided(panel, text, panel->width()));
        return;
    }
    panel->setText(text);
    if (shown->maxWidth == 0 && shown->label != panels_.value(stretching_).label)
        panel->setVisible(!text.isEmpty());
    layOut();
}

int StatusPanels::fixedWidth(const Panel& panel) {
    const int least = qMax(panel.label->minimumWidth(), OneLineWidth(panel.label, panel.widestUsual));
    return qBound(least, OneLineWidth(panel.label, panel.text), panel.maxWidth);
}

QString StatusPanels::text(const QLabel* panel) const {
    const int index = indexOf(panel);
    return index < 0 ? QString() : panels_.at(index).text;
}

QSize StatusPanels::sizeHint() const {
    int width = 0;
    for (const Panel& panel : panels_)
        width += panel.label->sizeHint().width() + kSpacing;
    return {width, rowHeight_};
}

// The row may be made as narrow as the window: its panels then wrap or give way.
QSize StatusPanels::minimumSizeHint() const {
    return {0, rowHeight_};
}

void StatusPanels::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void StatusPanels::layOut() {
    // Until the row is shown it has no width of its own to share.
    if (!isVisible())
        return;
    QVector<StatusPanelNeed> needs;
    int spaced = 0;
    for (int i = 0; i < panels_.size(); ++i) {
        const Panel& panel = panels_.at(i);
        const int whole = OneLineWidth(panel.label, panel.text);
        if (panel.maxWidth > 0) {
            const int fixed = fixedWidth(panel);
            needs.append({fixed, fixed});
        } else {
            // A notice keeps at least what it names and why, in no more than its third of the row.
            const int least =
                panel.keptWhole ? WholeTextWidth(panel.label, panel.text)
                                : qMin(WholeTextWidth(panel.label, ShortestNotice(panel.text)), width() / 3);
            needs.append({whole, qMin(whole, least)});
        }
        if (needs.last().whole > 0 || i == stretching_)
            ++spaced;
    }
    const QVector<int> widths = ShareStatusRoom(width() - kSpacing * qMax(spaced - 1, 0), needs, stretching_);

    int textHeight = fontMetrics().height();
    int sideHeight = 0;
    for (int i = 0; i < panels_.size(); ++i) {
        QLabel* label = panels_.at(i).label;
        const QString& text = panels_.at(i).text;
        const QFontMetrics metrics = label->fontMetrics();
        const int inner = widths.at(i) - SideRoom(label);
        sideHeight = qMax(sideHeight, TopAndBottomRoom(label));
        if (panels_.at(i).maxWidth > 0) {
            label->setText(MiddleElided(label, text, widths.at(i)));
            continue;
        }
        const auto fits = [&](const QString& candidate) { return FitsLines(metrics, inner, candidate); };
        const QString shown = widths.at(i) > 0 ? FitNotice(text, fits) : QString();
        label->setText(shown);
        textHeight = qMax(textHeight, WrappedRect(metrics, inner, shown).height());
    }

    const int height = textHeight + sideHeight;
    int x = 0;
    for (int i = 0; i < panels_.size(); ++i) {
        QLabel* label = panels_.at(i).label;
        label->setVisible(widths.at(i) > 0);
        if (widths.at(i) <= 0)
            continue;
        label->setGeometry(x, 0, widths.at(i), height);
        x += widths.at(i) + kSpacing;
    }
    if (height != rowHeight_) {
        rowHeight_ = height;
        updateGeometry();
    }
}

} // namespace kq
