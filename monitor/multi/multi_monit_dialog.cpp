/*
 * Builds the Multi Monitoring window around MultiMonitBlocks. Form_Load creates the blocks for the
 * meter count, lays out a GridView painted by BlockCellDelegate, applies the colour file and
 * starts the half-second refresh. Row heights and column widths are set from point sizes and font
 * metrics. A right click stores the block's anchor cell. The menu actions then use that anchor to
 * find the meter, ask for a colour, and save every block's colours at once. A failed save is
 * reported, and the chosen colours stay on screen.
 */
#include "monitor/multi/multi_monit_dialog.h"

#include "common/desktop_seam.h"
#include "common/system_colour.h"
#include "monitor/multi/block_cell_delegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kq {

namespace {

// Sizes are in points. The PV and separator row heights are turned into pixels with the screen's
// vertical DPI.
constexpr double kBlockFontPoints = 16;
constexpr double kPvFontPoints = 72;
constexpr double kPvRowPoints = 90;
constexpr double kSeparatorRowPoints = 4.09;

} // namespace

frmKQ_MultiMonit::frmKQ_MultiMonit(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("Multi Moritoring"));
    Label1 = new QLabel(QStringLiteral("Right Click => Change Color"), this);
    lblNotice = new QLabel(this);
    lblNotice->setWordWrap(true);
    lblNotice->hide();
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setAccessibleName(QStringLiteral("Close"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &frmKQ_MultiMonit::btnClose_Click);

    mEditColor = new QMenu(QStringLiteral("색상 변경[&C]"), this);
    mEditFontColor = mEditColor->addAction(QStringLiteral("글자색 변경[&F]"));
    mEditBackColor = mEditColor->addAction(QStringLiteral("배경색 변경[&B]"));
    connect(mEditFontColor, &QAction::triggered, this, &frmKQ_MultiMonit::mEditFontColor_Click);
    connect(mEditBackColor, &QAction::triggered, this, &frmKQ_MultiMonit::mEditBackColor_Click);

    tmrRefresh.setInterval(kRefreshMs);
    connect(&tmrRefresh, &QTimer::timeout, this, &frmKQ_MultiMonit::tmrRefresh_Timer);
    Form_Load();
}

QString frmKQ_MultiMonit::colourFilePath() const {
    return context_.cfgFolder + QStringLiteral("/MultiColor.CFG");
}

void frmKQ_MultiMonit::Form_Load() {
    // The blocks must exist before layOutGrid, which builds the view on their grid, and before the
    // colours are loaded onto them.
    blocks_ = std::make_unique<MultiMonitBlocks>(context_.meters.meterCount());
    layOutGrid();
    LoadBlockColors();
    tmrRefresh.start();
}

void frmKQ_MultiMonit::layOutGrid() {
    QFont blockFont = font();
    blockFont.setPointSizeF(kBlockFontPoints);
    QFont pvFont = font();
    pvFont.setPointSizeF(kPvFontPoints);

    sprdList = new GridView(&blocks_->grid(), this);
    sprdList->setItemDelegate(new BlockCellDelegate(&blocks_->grid(), blockFont, pvFont, sprdList));
    sprdList->setAccessibleName(QStringLiteral("Meter blocks"));
    sprdList->setSelectionMode(QAbstractItemView::NoSelection);
    sprdList->setFocusPolicy(Qt::NoFocus);
    sprdList->horizontalHeader()->hide();
    sprdList->verticalHeader()->hide();
    // The separator rows are thinner than a header's least section.
    sprdList->verticalHeader()->setMinimumSectionSize(1);
    sprdList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(sprdList, &GridView::cellRightClicked, this, &frmKQ_MultiMonit::sprdList_RightClick);

    // At 96 DPI one point is 1.333 px. PV rows get qRound(90 × 1.333) = 120 px and separator rows
    // qRound(4.09 × 1.333) = 5 px. Every other row takes the block font's height plus 10 px.
    const double pixelsPerPoint = logicalDpiY() / 72.0;
    const QFontMetrics metrics(blockFont);
    const int rowHeight = metrics.height() + 10;
    for (int row = 1; row <= blocks_->grid().maxRows(); ++row) {
        const double points = MultiMonitBlocks::IsPvRow(row)          ? kPvRowPoints
                              : MultiMonitBlocks::IsSeparatorRow(row) ? kSeparatorRowPoints
                                                                      : 0;
        sprdList->setRowHeight(row - 1, points > 0 ? qRound(points * pixelsPerPoint) : rowHeight);
    }
    // Each cell is wide enough for "-1999.99" in the block font, plus 16 px of margin. Column 5 is
    // a 10 px separator.
    const int cellWidth = metrics.horizontalAdvance(QStringLiteral("-1999.99")) + 16;
    // The separator column is narrower than the header's usual least width.
    sprdList->horizontalHeader()->setMinimumSectionSize(0);
    for (int col = 1; col <= MultiMonitBlocks::kColumns; ++col)
        sprdList->setColumnWidth(col - 1, col == 5 ? 10 : cellWidth);
    // The horizontal scroll bar is off, so the least width covers eight cell columns and the
    // separator, plus the vertical scroll bar and both frame edges.
    sprdList->setMinimumWidth(8 * cellWidth + 10 + sprdList->verticalScrollBar()->sizeHint().width() +
                              2 * sprdList->frameWidth());

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sprdList, 1);
    layout->addWidget(lblNotice);
    layout->addLayout(bottom);
    resize(sprdList->minimumWidth() + 24, 720);
}

// The pass is quick, but the timer stays off while it runs so that passes never pile up.
void frmKQ_MultiMonit::tmrRefresh_Timer() {
    tmrRefresh.stop();
    blocks_->refresh(context_.meters);
    tmrRefresh.start();
}

void frmKQ_MultiMonit::sprdList_RightClick(int col, int row, const QPoint& globalPos) {
    const BlockAnchor anchor = MultiMonitBlocks::AnchorAt(col, row);
    mBlockCol = anchor.col;
    mBlockRow = anchor.row;
    // The anchor is stored even for a block without a meter. Only the menu is withheld, and
    // changeColour checks the meter again.
    if (blocks_->meterAt(anchor) < 0)
        return;
    mEditColor->popup(globalPos);
}

void frmKQ_MultiMonit::mEditBackColor_Click() {
    changeColour(ColourPart::Back);
}

void frmKQ_MultiMonit::mEditFontColor_Click() {
    changeColour(ColourPart::Text);
}

void frmKQ_MultiMonit::changeColour(ColourPart part) {
    // The meter is looked up again from the stored anchor. A negative index means the block has no
    // meter.
    const int meter = blocks_->meterAt({mBlockCol, mBlockRow});
    if (meter < 0)
        return;
    const BlockColour now = blocks_->colourOf(meter);
    const bool back = part == ColourPart::Back;
    // A system colour starts the chooser at what the block shows.
    const QColor shown = ResolveWindowsColour(back ? now.back : now.fore, sprdList->palette(),
                                              back ? QPalette::Base : QPalette::Text);
    // Cancelling the chooser leaves both the colours and the file unchanged.
    const std::optional<quint32> chosen = context_.desktop.chooseColour(this, ToWindowsColour(shown));
    if (!chosen)
        return;
    if (back)
        blocks_->paintBack(meter, *chosen);
    else
        blocks_->paintFore(meter, *chosen);
    // Every change rewrites the whole file with the colours of all blocks.
    SaveBlockColors();
}

bool frmKQ_MultiMonit::SaveBlockColors() {
    QString error;
    if (WriteBlockColourFile(colourFilePath(), blocks_->colours(), &error)) {
        lblNotice->hide(); // the file now holds every block's colours
        return true;
    }
    context_.desktop.inform(this, windowTitle(),
                            QStringLiteral("The block colours could not be saved in MultiColor.CFG (%1); "
                                           "they are shown until this window is closed.")
                                .arg(error));
    return false;
}

void frmKQ_MultiMonit::LoadBlockColors() {
    QString notice;
    const QVector<BlockColour> colours =
        ReadBlockColourFile(colourFilePath(), blocks_->meterCount(), BlockColour(), &notice);
    lblNotice->setText(notice);
    lblNotice->setHidden(notice.isEmpty());
    // Colours apply by index, so colours[m] paints meter m's block.
    for (int m = 0; m < colours.size(); ++m)
        blocks_->paint(m, colours[m]);
}

void frmKQ_MultiMonit::btnClose_Click() {
    reject();
}

void frmKQ_MultiMonit::done(int result) {
    // Accept, reject and Escape all end in done(), so stopping the refresh here covers every way
    // the window closes.
    tmrRefresh.stop();
    QDialog::done(result);
}

} // namespace kq
