#pragma once

#include "monitor/core/forms/set_value_form.h"
#include "monitor/dialog_frame/set_point_dialog.h"

namespace kq {

// The set value dialog of the parameter map: SVNO and SV1 to SV3 as the map shows them, written
// with ReqWriteSvParam.
class frmKQ_P_SV : public SetPointDialog {
    Q_OBJECT
public:
    frmKQ_P_SV(const WindowContext& context, QWidget* parent = nullptr);

    SetValueForm& form() { return static_cast<SetValueForm&>(model()); }
};

} // namespace kq
