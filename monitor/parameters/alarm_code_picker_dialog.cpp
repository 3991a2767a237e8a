/*
 * Shows the alarm types as text cells in a grid, plus two buttons, and turns each click into a
 * pick on the AlarmCodePicker. The picker decides whether a write is needed. When it returns a
 * request, the request is posted, and the dialog stays open only if the port refuses it. With no
 * request, or after a successful post, the dialog accepts. AlarmCodeAtCell maps a cell to its
 * code, and the same mapping fills the grid and reads clicks back from it.
 */
#include "monitor/parameters/alarm_code_picker_dialog.h"

#include "common/desktop_seam.h"
#include "monitor/core/meter/alarm_type_table.h"
#include "monitor/dialog_frame/form_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

namespace {

// The text of a picture cell: the code, a dot and the name, with the wait function below.
QString PictureText(int code) {
    // For example, code 5 gives "5. " followed by its type name, and a second line if that type
    // has a wait function.
    QString text = QStringLiteral("%1. %2").arg(code).arg(AlarmTypeName(code));
    if (HasWaitFunction(code))
        text += QStringLiteral("\n+wait func.");
    return text;
}

} // namespace

frmKQ_AlarmCode::frmKQ_AlarmCode(const WindowContext& context, int alarmNo, QWidget* parent)
    : QDialog(parent), context_(context),
      picker_(ParameterStoreView(context.meters, context.state), context.state, alarmNo),
      pictures_(kAlarmGridRows, kAlarmGridCols) {
    setWindowTitle(picker_.caption());
    // Rows and columns are counted from 1 here. Note that AlarmCodeAtCell takes the column first.
    for (int row = 1; row <= kAlarmGridRows; ++row) {
        for (int col = 1; col <= kAlarmGridCols; ++col)
            pictures_.setText(row, col, PictureText(AlarmCodeAtCell(col, row)));
    }
    vaSpread1 = new GridView(&pictures_, this);
    vaSpread1->horizontalHeader()->hide();
    vaSpread1->verticalHeader()->hide();
    vaSpread1->horizontalHeader()->setDefaultSectionSize(140);
    vaSpread1->verticalHeader()->setDefaultSectionSize(64);
    vaSpread1->setAccessibleName(QStringLiteral("Alarm types"));
    // Code 0 and kAlarmTypeMax are picked with these buttons, each captioned with its type name.
    btnAlarmOff = CaptionedButton(AlarmTypeName(0), this);
    btnCode21 = CaptionedButton(AlarmTypeName(kAlarmTypeMax), this);

    connect(vaSpread1, &GridView::cellClicked, this, &frmKQ_AlarmCode::vaSpread1_Click);
    connect(btnAlarmOff, &QPushButton::clicked, this, &frmKQ_AlarmCode::btnAlarmOff_Click);
    connect(btnCode21, &QPushButton::clicked, this, &frmKQ_AlarmCode::btnCode21_Click);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnAlarmOff);
    buttons->addWidget(btnCode21);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vaSpread1, 1);
    layout->addLayout(buttons);
    resize(740, 340);
}

void frmKQ_AlarmCode::vaSpread1_Click(int col, int row) {
    const int code = AlarmCodeAtCell(col, row);
    // A negative code means the cell holds no type, so clicking it does nothing and the dialog
    // stays open.
    if (code >= 0)
        pick(code);
}

void frmKQ_AlarmCode::btnAlarmOff_Click() {
    pick(0);
}

void frmKQ_AlarmCode::btnCode21_Click() {
    pick(kAlarmTypeMax);
}

void frmKQ_AlarmCode::pick(int code) {
    // An empty optional means the picker has nothing to write, and the dialog just closes.
    if (const std::optional<PostedRequest> write = picker_.pick(code)) {
        if (!PostRequest(context_, *write)) {
            // When the post is refused the dialog stays open, so the user can pick again once the
            // port is open.
            context_.desktop.inform(this, windowTitle(), kPortClosedRefusal);
            return;
        }
    }
    accept();
}

} // namespace kq
