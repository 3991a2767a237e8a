#pragma once

#include "common/about_box.h"

namespace kq {

// The monitor's About box.
class frmKQ_About : public AboutBox {
    Q_OBJECT
public:
    explicit frmKQ_About(Shell& shell, QWidget* parent = nullptr);
};

} // namespace kq
