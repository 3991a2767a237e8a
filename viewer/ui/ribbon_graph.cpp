#include "viewer/ui/ribbon_graph.h"

#include <cmath>

namespace kq::viewer {

RibbonGraph::RibbonGraph(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

void RibbonGraph::setRibbon(bool on, int depthSlot, QPointF depth) {
    ribbon_ = on;
    shift_ = depth * depthSlot;
    depth_ = depth;
}

void RibbonGraph::draw(QCPPainter* painter) {
    if (!ribbon_) {
        QCPGraph::draw(painter);
        return;
    }
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (!key || !value || mDataContainer->isEmpty())
        return;

    // Only the points (already thinned to a few per pixel column) in the visible range and one beyond.
    auto begin = mDataContainer->findBegin(key->range().lower);
    auto end = mDataContainer->findEnd(key->range().upper);
    QPolygonF front;
    front.reserve(int(end - begin));
    for (auto it = begin; it != end; ++it) {
        const double y = it->value;
        front.append(std::isnan(y) ? QPointF(qQNaN(), qQNaN())
                                   : QPointF(key->coordToPixel(it->key), value->coordToPixel(y)) + shift_);
    }

    // Segments, not polylines: the painter strokes a long polyline as one self-crossing outline, which
    // takes seconds for thousands of points.
    QVector<QLineF> segments;
    segments.reserve(front.size());
    for (qsizetype i = 1; i < front.size(); ++i) {
        if (!std::isnan(front[i - 1].x()) && !std::isnan(front[i].x()))
            segments.append(QLineF(front[i - 1], front[i]));
    }
    const auto drawShifted = [&](QPointF offset) {
        QVector<QLineF> shifted = segments;
        for (QLineF& line : shifted)
            line.translate(offset);
        painter->drawLines(shifted);
    };

    // The band: one quad per segment, filled without antialiasing (with it, thousands of small fills
    // take seconds).
    painter->setAntialiasing(false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen().color().lighter(150));
    for (const QLineF& line : segments) {
        const QPointF quad[4] = {line.p1(), line.p2(), line.p2() + depth_, line.p1() + depth_};
        painter->drawConvexPolygon(quad, 4);
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(pen().color().darker(120), 1));
    drawShifted(depth_);
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    painter->drawLines(segments);
}

} // namespace kq::viewer
