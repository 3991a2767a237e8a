#pragma once

#include <array>

namespace kq {

// The fields of the PID dialog and the registers they write, numbered as the write list of
// ReqWritePid holds them: ARW first, then groups 1, 2 and 3, each with the fields of one template
// that it has (group 3 has no RP).
constexpr int kPidArw = 0;
constexpr int kPidGroups = 3;

enum PidOffset : int { PidP, PidI, PidD, PidMr, PidPc, PidIc, PidDc, PidDb, PidRp, kPidGroupFields };

// Whether group g (1..3) has the template's field at `offset`.
constexpr bool PidGroupHas(int group, int offset) {
    return group >= 1 && group <= kPidGroups && offset >= 0 && offset < kPidGroupFields &&
           !(group == 3 && offset == PidRp);
}

// Where a field stands: its group (0 for ARW) and its offset in the template.
struct PidPlace {
    int group = 0;
    int offset = 0;
};

constexpr int CountPidFields() {
    int count = 1; // ARW
    for (int group = 1; group <= kPidGroups; ++group) {
        for (int offset = 0; offset < kPidGroupFields; ++offset)
            count += PidGroupHas(group, offset) ? 1 : 0;
    }
    return count;
}
constexpr int kPidFieldCount = CountPidFields();

// Every field's place, by field number.
constexpr std::array<PidPlace, kPidFieldCount> kPidPlaces = [] {
    std::array<PidPlace, kPidFieldCount> places{};
    int field = kPidArw + 1;
    for (int group = 1; group <= kPidGroups; ++group) {
        for (int offset = 0; offset < kPidGroupFields; ++offset) {
            if (PidGroupHas(group, offset))
                places[field++] = PidPlace{group, offset};
        }
    }
    return places;
}();

// The field of group g (1..3) at `offset`; -1 for a field the group does not have.
constexpr int PidField(int group, int offset) {
    for (int field = kPidArw + 1; field < kPidFieldCount; ++field) {
        if (kPidPlaces[field].group == group && kPidPlaces[field].offset == offset)
            return field;
    }
    return -1;
}

// Group (1..3) and offset of a group field; group 0 for ARW.
constexpr int PidGroupOf(int field) {
    return field > kPidArw && field < kPidFieldCount ? kPidPlaces[field].group : 0;
}
constexpr int PidOffsetOf(int field) {
    return field > kPidArw && field < kPidFieldCount ? kPidPlaces[field].offset : -1;
}

// The register a field writes: 104 for ARW, 300 + 10 g + offset for a group field.
constexpr int PidRegister(int field) {
    return field == kPidArw ? 104 : 300 + 10 * PidGroupOf(field) + PidOffsetOf(field);
}

} // namespace kq
