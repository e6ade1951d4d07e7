// Frame, full screen, viewers and about box: Minbut, maxbut, resbut, Qbut, title drag, Gofullscreen/Gowindowed, mapbut, walkbut, whatsnew.
// Until this area lands, these controls are present and do nothing.
#include "Main.h"

namespace vantor {

void Main::wireFrame() {}

}  // namespace vantor
