/*
 * Manages a symbolic link to the slave device. create replaces only an existing symbolic link and
 * records the path and target. The destructor removes the link only if it still points to that
 * recorded target.
 */
#include "tools/metersim/command/device_link.h"

#include <QFile>
#include <QFileInfo>

namespace kq::sim {

DeviceLink::~DeviceLink() {
    // An empty linkPath_ means create never succeeded, so nothing is removed; a link repointed
    // elsewhere meanwhile is also kept.
    if (!linkPath_.isEmpty() && QFileInfo(linkPath_).symLinkTarget() == target_)
        QFile::remove(linkPath_);
}

bool DeviceLink::create(const QString& linkPath, const QString& target) {
    const QFileInfo existing(linkPath);
    if (existing.isSymLink()) {
        if (!QFile::remove(linkPath)) {
            error_ = QStringLiteral("cannot replace the old link %1").arg(linkPath);
            return false;
        }
    } else if (existing.exists()) {
        error_ = QStringLiteral("%1 exists and is not a symbolic link").arg(linkPath);
        return false;
    }
    if (!QFile::link(target, linkPath)) {
        error_ = QStringLiteral("cannot create the link %1").arg(linkPath);
        return false;
    }
    linkPath_ = linkPath;
    target_ = target;
    return true;
}

} // namespace kq::sim
