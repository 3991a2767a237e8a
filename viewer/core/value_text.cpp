/*
 * Writes a double into a caller's buffer in the exports' form, independent of locale.
 */
#include "viewer/core/value_text.h"

#include <charconv>

namespace kq::viewer {

int FormatValueText(double value, char* out) {
    // -0.0 compares equal to 0, so assigning 0 turns it into +0.
    if (value == 0)
        value = 0; // minus zero reads "0"
    // General form with 15 significant digits; the loop then capitalises the exponent's 'e'.
    const auto result = std::to_chars(out, out + kValueTextCapacity, value, std::chars_format::general, 15);
    for (char* c = out; c != result.ptr; ++c) {
        if (*c == 'e')
            *c = 'E';
    }
    return int(result.ptr - out);
}

QString ValueText(double value) {
    char text[kValueTextCapacity];
    return QString::fromLatin1(text, FormatValueText(value, text));
}

} // namespace kq::viewer
