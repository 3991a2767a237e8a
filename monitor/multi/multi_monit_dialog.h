#pragma once

#include "common/grid_view.h"
#include "monitor/core/forms/multi_monit_blocks.h"
#include "monitor/core/forms/window_context.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace kq {

// Multi Monitoring ("Multi Moritoring"): every meter in use as a block of large print, refreshed twice
// a second from the main window's grids. A right click on a block offers to change its text or back
// colour; the colours of all blocks are kept in CFG/MultiColor.CFG and applied at every opening. The
// window only reads: it posts no request.
class frmKQ_MultiMonit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 500;

    // Form_Load: lays out one block per row of the monitor grid, applies the colour file and starts
    // the refresh.
    explicit frmKQ_MultiMonit(const WindowContext& context, QWidget* parent = nullptr);

    MultiMonitBlocks& blocks() { return *blocks_; }
    QString colourFilePath() const;

    GridView* sprdList;
    QTimer tmrRefresh;
    QLabel* Label1;
    QLabel* lblNotice; // names a colour file that could not be used; hidden when there is none
    QPushButton* btnClose;
    QMenu* mEditColor;
    QAction* mEditFontColor;
    QAction* mEditBackColor;
    // The anchor cell of the block last right-clicked.
    int mBlockCol = 1;
    int mBlockRow = 1;

    void tmrRefresh_Timer();
    // Remembers the block of the cell and offers the colour menu at the pointer; a block without a
    // meter has no colour of its own and offers nothing.
    void sprdList_RightClick(int col, int row, const QPoint& globalPos);
    void mEditBackColor_Click();
    void mEditFontColor_Click();
    void btnClose_Click();
    // Writes the colours of every meter's block; a failed write is reported, and the colours stay
    // on screen while the old file stays as it was.
    bool SaveBlockColors();
    void LoadBlockColors();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void layOutGrid();
    enum class ColourPart { Back, Text };
    void changeColour(ColourPart part);

    WindowContext context_;
    std::unique_ptr<MultiMonitBlocks> blocks_;
};

} // namespace kq
