// Printing the calculation dialog: the waits that let it repaint before and after its picture is
// taken. Tests hand in a delay that returns at once.
#pragma once

#include "model/services.h"

namespace corvanta {

// The delay the dialog's Print waits with; nullptr: a real wait in the event loop.
void SetCalcPrintDelay(DelayTimer* delay);

}  // namespace corvanta
