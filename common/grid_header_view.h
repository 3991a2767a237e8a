#pragma once

#include <QHash>
#include <QHeaderView>
#include <QPixmap>

namespace kq {

// A grid's header whose size hint is measured once and then only widened by the sections that are
// added or renamed. Qt's own header measures up to 200 section texts again after every row added or
// removed, which for the Communication Data View means hundreds of text layouts per frame logged.
// The hint never shrinks while the model lives; a reset or a new font measures it afresh.
// Each painted look of a section is kept as a picture too: the rows of the Communication Data View
// move up with every frame, and drawing their header texts again each time costs more than the
// cells themselves.
class GridHeaderView : public QHeaderView {
public:
    explicit GridHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

    // Everything of a section's style option that changes how it is drawn.
    struct Look {
        QString text;
        QSize size;
        uint state = 0, alignment = 0;
        int position = 0, selectedPosition = 0, sortIndicator = 0;
        qreal pixelRatio = 1;
        bool operator==(const Look& other) const;
    };

protected:
    bool event(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void widen(Qt::Orientation orientation, int first, int last);
    void forget() {
        hint_ = QSize();
        measured_.clear();
    }
    void forgetPictures() const;

    mutable QSize hint_;
    QHash<QString, QSize> measured_; // section size by header text
    mutable QHash<Look, QPixmap> pictures_;
    mutable qint64 pictureBytes_ = 0;
};

size_t qHash(const GridHeaderView::Look& look, size_t seed = 0);

} // namespace kq
