#include "widgets/radio_arrows.h"

void ChooseWithArrowKeysWithin(wxWindow*) {
    // The native radio buttons of Windows choose as the arrow keys move already.
}
