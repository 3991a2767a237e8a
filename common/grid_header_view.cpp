/*
 * Keeps a QHeaderView's size hint and its painted sections cached. sizeHint measures once through
 * QHeaderView and stores the result in hint_. widen, connected to the model's header changes and
 * to insertions along this orientation, then only grows that hint by the sizes of texts not
 * measured before, with measured_ holding one size per text. forget drops the hint and the
 * measured texts on a new model, a reset, a layout change or a font, style or palette change; the
 * last three also empty the picture store, through which paintSection draws each distinct Look
 * once and then copies it.
 */
#include "common/grid_header_view.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionHeaderV2>

namespace kq {

namespace {

// More new section texts than this at once are measured the way Qt does it.
constexpr int kMostSectionsWidened = 64;
// Once the text store holds more than this, widen empties it before measuring, so its size stays
// bounded.
constexpr int kMostTextsMeasured = 1024;
// Past this many bytes of section pictures the store starts again.
constexpr qint64 kMostPictureBytes = 4 * 1024 * 1024;

} // namespace

// Compares every field that qHash mixes, so equal looks always hash alike, as QHash requires.
bool GridHeaderView::Look::operator==(const Look& o) const {
    return text == o.text && size == o.size && state == o.state && alignment == o.alignment &&
           position == o.position && selectedPosition == o.selectedPosition &&
           sortIndicator == o.sortIndicator && pixelRatio == o.pixelRatio;
}

size_t qHash(const GridHeaderView::Look& look, size_t seed) {
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.state, look.alignment,
                      look.position, look.selectedPosition, look.sortIndicator, look.pixelRatio);
}

GridHeaderView::GridHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

void GridHeaderView::setModel(QAbstractItemModel* newModel) {
    // Drops every connection from the old model to this header, the ones made below on an earlier
    // call included, so they are not made twice.
    if (QAbstractItemModel* old = model())
        disconnect(old, nullptr, this, nullptr);
    QHeaderView::setModel(newModel);
    // The next sizeHint measures the new model from scratch.
    forget();
    if (!newModel)
        return;
    connect(newModel, &QAbstractItemModel::headerDataChanged, this, &GridHeaderView::widen);
    const bool rows = orientation() == Qt::Vertical;
    // Only insertions of top-level sections along this header's orientation widen it; removals
    // leave the hint alone, since it never shrinks.
    connect(newModel, rows ? &QAbstractItemModel::rowsInserted : &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    widen(orientation(), first, last);
            });
    connect(newModel, &QAbstractItemModel::modelReset, this, &GridHeaderView::forget);
    connect(newModel, &QAbstractItemModel::layoutChanged, this, &GridHeaderView::forget);
}

QSize GridHeaderView::sizeHint() const {
    // An invalid hint_ means forgotten; it is measured on demand and kept in a mutable member.
    if (!hint_.isValid())
        hint_ = QHeaderView::sizeHint();
    return hint_;
}

bool GridHeaderView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        forget();
        // A new font, style or palette changes how sections are drawn, so the stored pictures no
        // longer match.
        forgetPictures();
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}

void GridHeaderView::forgetPictures() const {
    pictures_.clear();
    pictureBytes_ = 0;
}

// Draws the section as QHeaderView does, through a kept picture of its look. Sections with an icon
// are drawn directly.
void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    if (!option.icon.isNull()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Drawn at the pixmap's origin rather than the section's place, so one picture serves every
    // section with the same look.
    option.rect = QRect(QPoint(), rect.size());
    // The pixel ratio is part of the key, so a picture made for a screen with another ratio is not
    // reused.
    const qreal pixelRatio = painter->device()->devicePixelRatioF();
    const Look key{option.text,
                   rect.size(),
                   uint(option.state),
                   uint(option.textAlignment),
                   int(option.position),
                   int(option.selectedPosition),
                   int(option.sortIndicator),
                   pixelRatio};
    auto found = pictures_.constFind(key);
    if (found == pictures_.constEnd()) {
        // The store is emptied whole once past its bound, before this picture is added.
        if (pictureBytes_ > kMostPictureBytes)
            forgetPictures();
        QPixmap pixmap(rect.size() * pixelRatio);
        pixmap.setDevicePixelRatio(pixelRatio);
        pixmap.fill(Qt::transparent);
        QPainter picturePainter(&pixmap);
        picturePainter.setFont(painter->font());
        style()->drawControl(QStyle::CE_Header, &option, &picturePainter, this);
        picturePainter.end();
        // Four bytes per device pixel plus two per text character: a 100x20 section at ratio 2 is
        // a 200x40 pixmap, 32000 bytes plus its text.
        pictureBytes_ += qint64(pixmap.width()) * pixmap.height() * 4 + key.text.size() * 2;
        found = pictures_.insert(key, pixmap);
    }
    painter->drawPixmap(rect.topLeft(), *found);
}

void GridHeaderView::widen(Qt::Orientation changed, int first, int last) {
    // Before a hint exists there is nothing to widen; the next sizeHint measures every section
    // anyway.
    if (changed != orientation() || !hint_.isValid())
        return;
    // Measuring a text takes a full text layout; a log's rows repeat a few header texts, so a full
    // log moving up by one row costs a look-up per row. Many new texts at once are measured the way
    // Qt does it.
    if (measured_.size() > kMostTextsMeasured)
        measured_.clear();
    int newTexts = 0;
    for (int section = first; section <= last && section < count(); ++section) {
        if (isSectionHidden(section))
            continue;
        const QString text = model()->headerData(section, orientation()).toString();
        auto size = measured_.constFind(text);
        if (size == measured_.constEnd()) {
            // More than 64 new texts in one call drop the hint and the text store, so the next
            // sizeHint measures every section through QHeaderView.
            if (++newTexts > kMostSectionsWidened) {
                forget();
                return;
            }
            size = measured_.insert(text, sectionSizeFromContents(section));
        }
        // expandedTo keeps the larger width and the larger height, so the hint only grows.
        hint_ = hint_.expandedTo(*size);
    }
}

} // namespace kq
