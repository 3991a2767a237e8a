#include "viewer/ui/ribbon_graph.h"

#include <array>
#include <cmath>

namespace kq::viewer {

RibbonGraph::RibbonGraph(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

void RibbonGraph::setRibbon(bool on, int depthSlot, int slotCount, QPointF depth) {
    ribbon_ = on;
    depthSlot_ = depthSlot;
    slotCount_ = std::max(slotCount, 1);
    depth_ = depth;
}

void RibbonGraph::draw(QCPPainter* painter) {
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (!key || !value || mDataContainer->isEmpty())
        return;

    // The front plane takes the plot less the depth of all slots, from its lower left corner.
    const QRectF plot = key->axisRect()->rect();
    const QPointF room = ribbon_ ? depth_ * slotCount_ : QPointF();
    const double scaleX = std::max(plot.width() - std::abs(room.x()), 1.0) / std::max(plot.width(), 1.0);
    const double scaleY = std::max(plot.height() - std::abs(room.y()), 1.0) / std::max(plot.height(), 1.0);
    const QPointF shift = ribbon_ ? depth_ * depthSlot_ : QPointF();
    const auto toFront = [&](double k, double v) {
        const double x = plot.left() + (key->coordToPixel(k) - plot.left()) * scaleX;
        const double y = plot.bottom() - (plot.bottom() - value->coordToPixel(v)) * scaleY;
        return QPointF(x, y) + shift;
    };

    // Only the points (already thinned to a few per pixel column) in the visible range and one beyond.
    auto begin = mDataContainer->findBegin(key->range().lower);
    auto end = mDataContainer->findEnd(key->range().upper);
    QVector<QLineF> segments;
    segments.reserve(int(end - begin));
    for (auto it = begin; it != end && it + 1 != end; ++it) {
        const double y0 = it->value;
        const double y1 = (it + 1)->value;
        if (std::isfinite(y0) && std::isfinite(y1))
            segments.append(QLineF(toFront(it->key, y0), toFront((it + 1)->key, y1)));
    }

    // Everything is cut to the plot here: a point far outside it would otherwise reach the painter at
    // coordinates it cannot handle. Segments, not polylines: the painter strokes a long polyline as
    // one self-crossing outline, which takes seconds for thousands of points.
    const auto clipped = [&plot](QVector<QLineF> lines, QPointF offset) {
        QVector<QLineF> kept;
        kept.reserve(lines.size());
        for (QLineF& line : lines) {
            line.translate(offset);
            if (ClipLine(line, plot))
                kept.append(line);
        }
        return kept;
    };

    if (ribbon_) {
        // The band: one quad per segment, filled without antialiasing (with it, thousands of small
        // fills take seconds).
        painter->setAntialiasing(false);
        painter->setPen(Qt::NoPen);
        painter->setBrush(pen().color().lighter(150));
        for (const QLineF& line : segments) {
            const QPolygonF band =
                ClipConvexPolygon({line.p1(), line.p2(), line.p2() + depth_, line.p1() + depth_}, plot);
            if (band.size() >= 3)
                painter->drawConvexPolygon(band);
        }
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(pen().color().darker(120), 1));
        painter->drawLines(clipped(segments, depth_));
    }
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    painter->drawLines(clipped(segments, QPointF()));
}

namespace {

// One side of a rectangle: the points whose x (or y) is at least, or at most, `at`.
struct HalfPlane {
    bool vertical; // bounds x
    double at;
    bool keepGreater;

    double coordinate(QPointF p) const { return vertical ? p.x() : p.y(); }
    bool contains(QPointF p) const { return keepGreater ? coordinate(p) >= at : coordinate(p) <= at; }
    // Where the line from `in` (inside) to `out` (outside) crosses the border. The crossing coordinate
    // is set exactly and the other one is measured from the inside point, so that a point however far
    // away still gives an exact meeting point.
    QPointF meet(QPointF in, QPointF out) const {
        const double t = (at - coordinate(in)) / (coordinate(out) - coordinate(in));
        return vertical ? QPointF(at, in.y() + (out.y() - in.y()) * t)
                        : QPointF(in.x() + (out.x() - in.x()) * t, at);
    }
};

std::array<HalfPlane, 4> Sides(const QRectF& rect) {
    return {HalfPlane{true, rect.left(), true}, HalfPlane{true, rect.right(), false},
            HalfPlane{false, rect.top(), true}, HalfPlane{false, rect.bottom(), false}};
}

bool IsFinite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

bool ClipLine(QLineF& line, const QRectF& rect) {
    QPointF a = line.p1();
    QPointF b = line.p2();
    if (!IsFinite(a) || !IsFinite(b))
        return false;
    for (const HalfPlane& side : Sides(rect)) {
        const bool aIn = side.contains(a);
        const bool bIn = side.contains(b);
        if (!aIn && !bIn)
            return false;
        if (!aIn)
            a = side.meet(b, a);
        else if (!bIn)
            b = side.meet(a, b);
    }
    line = QLineF(a, b);
    return true;
}

QPolygonF ClipConvexPolygon(const QPolygonF& polygon, const QRectF& rect) {
    // Sutherland-Hodgman, one side of the rectangle at a time.
    for (const QPointF& p : polygon) {
        if (!IsFinite(p))
            return QPolygonF();
    }
    QPolygonF out = polygon;
    for (const HalfPlane& side : Sides(rect)) {
        const QPolygonF in = out;
        out.clear();
        for (qsizetype k = 0; k < in.size(); ++k) {
            const QPointF current = in[k];
            const QPointF previous = in[(k + in.size() - 1) % in.size()];
            const bool currentIn = side.contains(current);
            if (currentIn != side.contains(previous))
                out.append(currentIn ? side.meet(current, previous) : side.meet(previous, current));
            if (currentIn)
                out.append(current);
        }
    }
    return out;
}

} // namespace kq::viewer
