#pragma once

#include <QString>

namespace kq::sim {

// A symbolic link with a fixed name to the slave device, so that a client's settings need not change
// from run to run. An old symbolic link of that name is replaced; any other file is left alone.
// The link is removed again on destruction if it still points to the device.
class DeviceLink {
public:
    DeviceLink() = default;
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    bool create(const QString& linkPath, const QString& target);
    QString errorString() const { return error_; }

private:
    QString linkPath_;
    QString target_;
    QString error_;
};

} // namespace kq::sim
