#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, file permissions stop the calling thread as they stop any user, root included (CI runs
// as root): the rights to pass over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are set aside, and
// taken up again at its end. Other threads keep theirs.
// access(2) checks as the real user, and for root with the rights root may take up again, not those in
// effect (Qt asks it whether a file exists when stat(2) is refused): so root's real user becomes one
// that owns nothing for as long, while the effective and saved users stay root to take it back.
class PermissionsHold {
public:
    PermissionsHold() {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct held[2] = {saved_[0], saved_[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        capsHeld_ = ::syscall(SYS_capset, &header_, held) == 0;
        if (capsHeld_ && ::getuid() == 0)
            realUserSet_ = ::syscall(SYS_setresuid, kNobody, -1, -1) == 0;
        active_ = capsHeld_ && ::getuid() != 0;
    }
    ~PermissionsHold() {
        if (realUserSet_)
            ::syscall(SYS_setresuid, 0, -1, -1);
        if (capsHeld_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

    bool active() const { return active_; }

private:
    static constexpr uid_t kNobody = 65534;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool capsHeld_ = false;
    bool realUserSet_ = false;
    bool active_ = false;
};
