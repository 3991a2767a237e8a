#pragma once

class QCoreApplication;

namespace kq::sim {

// Makes SIGTERM and SIGINT end the event loop normally, so that destructors run (the device link is
// removed). The signal handler only writes to a pipe; the event loop does the rest.
bool QuitOnSignals(QCoreApplication& app);

} // namespace kq::sim
