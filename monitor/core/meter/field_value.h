#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kq {

// How a numeric dialog field becomes its register integer.
enum class FieldKind {
    Dec, // value x 10^d, d = the meter's decimal places
    One, // value x 10
    Raw, // the value itself
};

// value x 10^decimals made whole, halves to the even integer. The point is shifted on the decimal
// digits of the value, so a typed 1.015 at two decimals is the half 101.5 (-> 102), which binary
// multiplication would see as 101.49999... Values beyond the 64-bit range are clamped, so that a
// register fit check refuses them.
long long ScaleHalfEven(double value, int decimals);

// The register integer of a numeric field's text, read leniently ("12abc" is 12, "" is 0).
long long FieldToRegister(FieldKind kind, QStringView text, int decimals);

// A combo box's code list: the texts of codes first, first + 1, ...; a text that matches none
// exactly (case counts) gives `unmatched`.
struct CodeList {
    QStringList texts;
    int first = 0;
    int unmatched = 0;
};
int CodeToRegister(const QString& text, const CodeList& codes);
// The code of a text of the list; none for a text that matches no entry.
std::optional<int> MatchCode(const QString& text, const CodeList& codes);

// A register value in display units: value / 10^decimals.
double RegisterToValue(long long value, int decimals);

constexpr long long kRegisterMin = -32768;
constexpr long long kRegisterMax = 32767;
inline bool FitsRegister(long long value) {
    return value >= kRegisterMin && value <= kRegisterMax;
}

// A limit as a refusal shows it: the shortest text that reads back as the same number ("-199.9").
QString FormatLimit(double value);

// Inclusive limits of a field, in display units.
struct FieldLimits {
    double low;
    double high;
};

// The meter shows four digits and a sign: a value in display units must give a register integer
// within -1999..9999. Limits that reach past that are cut to -1999 / 10^d .. 9999 / 10^d.
constexpr long long kDisplayMin = -1999;
constexpr long long kDisplayMax = 9999;
FieldLimits CutToDisplayRange(FieldLimits limits, int decimals);

// The edit check of a text box: the new text stands when its lenient value lies within the limits.
bool EditWithinLimits(QStringView newText, const FieldLimits& limits);

} // namespace kq
