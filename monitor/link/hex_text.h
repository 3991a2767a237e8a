#pragma once

#include <QByteArrayView>
#include <QString>

namespace kq {

// Uppercase hex text; a negative value first gets 256 (ToHex2) or 65536 (ToHexN) added.
// Texts are padded with "0" to the width and never cut.
QString ToHex2(qint64 value);
QString ToHexN(qint64 value, int width);

// A 16-bit hex value read as two's complement ("FFFF" -> -1), for the reply parsers.
// "A".."F" count 10..15, digits themselves, any other character 0 (lowercase too).
int HexToSigned16(QByteArrayView hex);

} // namespace kq
