#pragma once

#include <qcustomplot.h>

namespace kq::viewer {

// A line series that, in the 3D view, is drawn as an oblique ribbon: the line and a copy of it shifted
// by the depth vector, the band between them filled. `depthSlot` places the ribbon one behind another
// (slot 0 in front).
class RibbonGraph : public QCPGraph {
    Q_OBJECT
public:
    RibbonGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    void setRibbon(bool on, int depthSlot, QPointF depth);

protected:
    void draw(QCPPainter* painter) override;

private:
    bool ribbon_ = false;
    QPointF shift_;
    QPointF depth_;
};

} // namespace kq::viewer
