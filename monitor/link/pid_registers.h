#pragma once

namespace kq {

// The fields of the PID dialog and the registers they write, numbered as the write list of
// ReqWritePid holds them: ARW first, then groups 1, 2 and 3, each of nine fields from one template
// (group 3 has no RP).
constexpr int kPidArw = 0;
constexpr int kPidGroups = 3;
constexpr int kPidGroupFields = 9;
constexpr int kPidFieldCount = 27;

enum PidOffset : int { PidP, PidI, PidD, PidMr, PidPc, PidIc, PidDc, PidDb, PidRp };

// The field of group g (1..3) at `offset`; -1 for group 3's RP.
constexpr int PidField(int group, int offset) {
    if (group < 1 || group > kPidGroups || offset < 0 || offset >= kPidGroupFields)
        return -1;
    const int field = 1 + kPidGroupFields * (group - 1) + offset;
    return field < kPidFieldCount ? field : -1;
}

// Group (1..3) and offset of a group field; group 0 for ARW.
constexpr int PidGroupOf(int field) {
    return field <= kPidArw ? 0 : 1 + (field - 1) / kPidGroupFields;
}
constexpr int PidOffsetOf(int field) {
    return (field - 1) % kPidGroupFields;
}

// The register a field writes: 104 for ARW, 300 + 10 g + offset for a group field.
constexpr int PidRegister(int field) {
    return field == kPidArw ? 104 : 300 + 10 * PidGroupOf(field) + PidOffsetOf(field);
}

} // namespace kq
