#pragma once

#include <qcustomplot.h>

namespace kq::viewer {

// A line series that, in the 3D view, is drawn as an oblique ribbon: the line and a copy of it shifted
// by the depth vector, the band between them filled. Ribbons stand one behind another in depth slots
// (slot 0 in front); the front plane is made smaller by the depth of all slots, so that the ribbon in
// the last slot still lies within the plot. Lines and bands are cut at the edge of the plot, so a
// point far outside it draws the line towards it, as far as the edge.
class RibbonGraph : public QCPGraph {
    Q_OBJECT
public:
    RibbonGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // `depth` goes to the right and up (x > 0, y < 0).
    void setRibbon(bool on, int depthSlot, int slotCount, QPointF depth);

protected:
    void draw(QCPPainter* painter) override;

private:
    bool ribbon_ = false;
    int depthSlot_ = 0;
    int slotCount_ = 1;
    QPointF depth_;
};

// The part of `line` inside `rect`; false when nothing of it is inside.
bool ClipLine(QLineF& line, const QRectF& rect);

// The part of a convex polygon inside `rect` (empty when nothing is inside).
QPolygonF ClipConvexPolygon(const QPolygonF& polygon, const QRectF& rect);

} // namespace kq::viewer
