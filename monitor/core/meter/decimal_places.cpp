/*
 * Derives a meter's decimal places: types 30 and up take the decimal-point setting; in ℃ (unit 0)
 * the listed types give one, otherwise only type 20 does.
 */
#include "monitor/core/meter/decimal_places.h"

namespace kq {

int GetDecimalPlaces(int inputType, int unit, int decimalPoint) {
    if (inputType >= 30)
        return decimalPoint;
    if (unit == 0) {
        switch (inputType) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 9:
        case 11:
        case 20:
        case 21:
            return 1;
        default:
            return 0;
        }
    }
    return inputType == 20 ? 1 : 0;
}

} // namespace kq
