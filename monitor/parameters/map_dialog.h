#pragma once

#include "common/desktop_seam.h"
#include "common/grid_data.h"
#include "common/grid_view.h"
#include "monitor/core/forms/dialog_waiting_scope.h"
#include "monitor/core/forms/map_click.h"
#include "monitor/core/forms/window_context.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class QLabel;
class QPushButton;

namespace kq {

// The parameter map ("Parameter"): every parameter register of the selected meter as display text,
// refreshed from the parameter store after each complete parameter read while the window is open;
// a click on a cell opens the dialog of its register group or tells in the message line why not.
class frmKQ_P_Main : public QDialog {
    Q_OBJECT
public:
    static constexpr quint32 kMsgBlue = 0xFF0000;
    static constexpr quint32 kMsgGreen = 0x00FF00;

    // Loads the window: shows what the store holds, takes a waiter id and posts the parameter read
    // with it.
    explicit frmKQ_P_Main(const WindowContext& context, QWidget* parent = nullptr);

    GridData& map() { return map_; }
    GridView* sprdMap;
    QLabel* lblMsg;
    QLabel* GradientLabel1;
    QLabel* lblMC_No;
    QPushButton* btnRefresh;
    QPushButton* btnClose;
    QTimer tmrRefresh;     // armed by the engine when a parameter read is complete
    QTimer tmrToggleColor; // blinks the message line

    void btnRefresh_Click();
    void btnClose_Click();
    void sprdMap_Click(int col, int row);
    void RefreshMap();
    void tmrRefresh_Timer();
    void tmrToggleColor_Timer();

    // What the last click on the map led to.
    const MapClickOutcome& lastClick() const { return lastClick_; }
    // The message line's text colour, a Windows colour.
    quint32 msgColour() const { return msgColour_; }

protected:
    // Form_Unload: gives the waiter id back whichever way the window is closed.
    void done(int result) override;

private:
    void Form_Load();
    void buildMapGrid();
    void postParameterRead();
    // Whether an outcome delivered for `waiter` is this window's (or its dialogs').
    bool isMine(int waiter) const;
    // A read or a write of the map or of its dialogs was given up: the message line says so.
    void requestGivenUp(int waiter, int meter, bool write);
    // The message line tells of a request that failed, until the next complete read.
    void showFailure(const QString& text);
    void showDialog(const MapClickOutcome& outcome);
    // Shows a parameter dialog modally over the map; it loads from the store, never from the map's
    // text, which follows the store only at the next refresh. `args` go before the parent (the alarm
    // number for the alarm type picker).
    template <typename Dialog, typename... Args> void runDialog(const Args&... args) {
        Dialog dialog(context_, args..., this);
        context_.desktop.runModal(dialog);
    }
    void showMsgColour();

    WindowContext context_;
    GridData map_;
    std::optional<DialogWaitingScope> waiting_;
    MapClickOutcome lastClick_;
    int readsAtOpening_ = 0; // parameter reads started before the window opened
    quint32 msgColour_ = kMsgBlue;
    bool failureShown_ = false; // the message line tells of a request given up
    bool current_ = true;       // false from a write to its meter to the next complete read
};

} // namespace kq
