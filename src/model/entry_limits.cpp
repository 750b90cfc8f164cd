/*
 * Builds the notice for cut text around whatever limit the caller passes in.
 */
#include "model/entry_limits.h"

namespace corvanta {

std::string TextCutText(int max_chars) {
    return "This box holds at most " + std::to_string(max_chars) +
           " characters.  The text beyond them was not taken: the box shows all that was kept.";
}

}  // namespace corvanta
