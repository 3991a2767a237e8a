#pragma once

#include <QApplication>

namespace kq {

// A wait cursor for as long as the object lives: for work on the GUI thread that takes a noticeable
// moment (laying out a million rows, building a chart).
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace kq
