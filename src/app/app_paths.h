// Finds the install folder (the delivered data tree) and the program home (everything written).
#pragma once

#include "model/app_state.h"

namespace corvanta {

// The install folder holds TEXT, CALC, COMBO, ...: "data" beside the executable in a build tree,
// the package's share folder when installed. The program home is CORVANTA_HOME when set, else
// the user's application-data folder; it is created when missing.
AppPaths ResolveAppPaths();

}  // namespace corvanta
