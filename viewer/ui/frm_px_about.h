#pragma once

#include "common/about_box.h"

namespace kq::viewer {

// The viewer's About box.
class frmPX_About : public AboutBox {
    Q_OBJECT
public:
    explicit frmPX_About(Shell& shell, QWidget* parent = nullptr);
};

} // namespace kq::viewer
