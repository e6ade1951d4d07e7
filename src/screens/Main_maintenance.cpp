// Game maintenance and set-up mode: Gamemtbut, setupbut, Sortbut, Timer2, the set-up mode's pickers.
// Until this area lands, these controls are present and do nothing.
#include "Main.h"

namespace vantor {

void Main::wireMaintenance() {}

}  // namespace vantor
