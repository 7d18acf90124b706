/*
 * Gives a parity mode's letter by indexing a five-letter table, after a range check.
 */
#include "link/serial_params.h"

char ParityLetter(int32_t parity) {
    static const char kLetters[] = "NOEMS";
    return parity >= 0 && parity < 5 ? kLetters[parity] : '?';
}
