/*
 * Paints the cells of a grid view from the model's GridData, drawing each cell's right and bottom
 * grid line itself. paint sends button cells to paintButton, and cells without data or with focus
 * to paintStandard. Every other cell becomes a Look of its text, size, resolved colours and pixel
 * ratio. picture turns that Look into a cached pixmap, and a null result also falls back to
 * paintStandard. All cells share the cache, which is cleared when the font changes or the
 * estimated bytes pass the limit; it is mutable because paint is const.
 */
#include "common/grid_cell_delegate.h"

#include "common/windows_colour.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

namespace kq {

namespace {

// Past this many bytes of pictures the store starts again, so no stream of texts can make it grow
// without bound.
constexpr qint64 kMostPictureBytes = 8 * 1024 * 1024;

// Disabled takes precedence; an enabled cell in a window without focus uses the Inactive colours.
QPalette::ColorGroup GroupOf(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

// A cell colour as the view shows it; the default and system colours (top bit set) give `fallback`.
QRgb Shown(quint32 windowsColour, const QColor& fallback) {
    // A plain Windows value is converted: 0x000000FF shows red, while any value with the top bit
    // set shows `fallback`.
    return (windowsColour & 0x80000000u) ? fallback.rgb() : FromWindowsColour(windowsColour).rgb();
}

// The grid lines at the right and bottom edge of a cell, where the table view would draw them.
void DrawCellLines(QPainter* painter, const QRect& rect, QRgb colour) {
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), QColor(colour));
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), QColor(colour));
}

} // namespace

bool GridCellDelegate::Look::operator==(const Look& other) const {
    return text == other.text && size == other.size && back == other.back && fore == other.fore &&
           grid == other.grid && pixelRatio == other.pixelRatio;
}

size_t qHash(const GridCellDelegate::Look& look, size_t seed) {
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.back, look.fore, look.grid,
                      look.pixelRatio);
}

GridCellDelegate::GridCellDelegate(const GridTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The grid colour comes from the style, the same colour the view's own grid would use.
    const QRgb gridColour = QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget));
    const GridData::Cell* cell = model_ ? model_->cellAt(index) : nullptr;
    if (cell && cell->type == GridData::CellType::Button) {
        paintButton(painter, option, *cell, gridColour);
        return;
    }
    // A cell with focus goes to the standard delegate so that its focus frame is drawn.
    if (!cell || (option.state & QStyle::State_HasFocus)) {
        paintStandard(painter, option, index, gridColour);
        return;
    }

    const QPalette::ColorGroup group = GroupOf(option);
    const bool selected = option.state & QStyle::State_Selected;
    Look look;
    look.text = cell->text;
    look.size = option.rect.size();
    // Selected cells use the palette's highlight colours and ignore the cell's own colours.
    look.back = selected ? option.palette.color(group, QPalette::Highlight).rgb()
                         : Shown(cell->back, option.palette.color(group, QPalette::Base));
    look.fore = selected ? option.palette.color(group, QPalette::HighlightedText).rgb()
                         : Shown(cell->fore, option.palette.color(group, QPalette::Text));
    look.grid = gridColour;
    look.pixelRatio = painter->device()->devicePixelRatioF();
    // The text inset: the style's focus-frame margin plus one pixel.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // The cached picture is only used if the text fits; a null result means it was measured too
    // wide or has more than one line.
    const QPixmap* shown = picture(look, option.font, margin);
    if (!shown) {
        paintStandard(painter, option, index, gridColour);
        return;
    }
    painter->drawPixmap(option.rect.topLeft(), *shown);
}

const QPixmap* GridCellDelegate::picture(const Look& look, const QFont& font, int margin) const {
    // The size limit is checked only on the next call, so the cache can pass kMostPictureBytes by
    // one picture before it is cleared.
    if (font != font_ || pictureBytes_ > kMostPictureBytes) {
        pictures_.clear();
        pictureBytes_ = 0;
        font_ = font;
    }
    auto found = pictures_.constFind(look);
    if (found == pictures_.constEnd()) {
        QPixmap pixmap;
        // Keeps the text clear of the cell's own lines: a 100 x 20 cell with margin 3 gives a text
        // rectangle from x 3 to 95 and 19 pixels high.
        const QRect textRect = QRect(QPoint(), look.size).adjusted(margin, 0, -margin - 1, -1);
        const QFontMetrics metrics(font);
        // A text with a newline or too wide for the cell leaves the pixmap null; the null is
        // stored anyway, so the text is not measured again.
        if (!look.text.contains(u'\n') && metrics.horizontalAdvance(look.text) <= textRect.width()) {
            // Sized in device pixels, with the ratio set so that the drawing below uses cell
            // coordinates.
            pixmap = QPixmap(look.size * look.pixelRatio);
            pixmap.setDevicePixelRatio(look.pixelRatio);
            pixmap.fill(QColor(look.back));
            QPainter painter(&pixmap);
            painter.setFont(font);
            painter.setPen(QColor(look.fore));
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look.text);
            DrawCellLines(&painter, QRect(QPoint(), look.size), look.grid);
        }
        // An estimate of 4 bytes per pixel, plus 2 per text character, plus 64; a null picture
        // counts only the last two.
        pictureBytes_ += qint64(pixmap.width()) * pixmap.height() * 4 + look.text.size() * 2 + 64;
        found = pictures_.insert(look, pixmap);
    }
    // The pointer points into the hash and stays valid only until the next insert or clear; paint
    // uses it at once.
    return found->isNull() ? nullptr : &*found;
}

void GridCellDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option,
                                   const GridData::Cell& cell, QRgb gridColour) {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QPalette::ColorGroup group = GroupOf(option);
    painter->fillRect(option.rect, QColor(Shown(cell.back, option.palette.color(group, QPalette::Base))));
    QStyleOptionButton button;
    // One pixel smaller on the right and bottom, leaving room for the grid lines drawn afterwards.
    button.rect = option.rect.adjusted(0, 0, -1, -1);
    // Only the Enabled flag is copied, so selection and focus do not change how the button looks.
    button.state = option.state & QStyle::State_Enabled;
    button.text = cell.text;
    button.fontMetrics = option.fontMetrics;
    button.palette = option.palette;
    button.palette.setColor(QPalette::Button,
                            QColor(Shown(cell.buttonColour, option.palette.color(group, QPalette::Button))));
    // A default or system fore colour (top bit set) keeps the palette's own button text colour.
    if (!(cell.fore & 0x80000000u))
        button.palette.setColor(QPalette::ButtonText, QColor(Shown(cell.fore, QColor())));
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    DrawCellLines(painter, option.rect, gridColour);
}

void GridCellDelegate::paintStandard(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index, QRgb gridColour) const {
    QStyleOptionViewItem inner = option;
    // The same one-pixel shrink keeps the standard painting off the grid lines drawn afterwards.
    inner.rect.adjust(0, 0, -1, -1);
    QStyledItemDelegate::paint(painter, inner, index);
    DrawCellLines(painter, option.rect, gridColour);
}

} // namespace kq
