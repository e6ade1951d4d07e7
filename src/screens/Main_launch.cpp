// Launching and emulator set-up: runbut (Run Game), embut (Emulators), Showemusetup (onShowemusetup).
// Until this area lands, these controls are present and do nothing.
#include "Main.h"

namespace vantor {

void Main::wireLaunching() {}

}  // namespace vantor
