/*
 * Makes the set value dialog over a SetValueForm on the parameter store, loads it and shows it.
 */
#include "monitor/parameters/set_value_dialog.h"

namespace kq {

frmKQ_P_SV::frmKQ_P_SV(const WindowContext& context, QWidget* parent)
    : SetPointDialog(
          std::make_unique<SetValueForm>(ParameterStoreView(context.meters, context.state), context.state),
          context, parent) {
    form().load();
    showForm();
}

} // namespace kq
