// Skins and options: Opbut, Skinload (onSkinload).
// Until this area lands, these controls are present and do nothing.
#include "Main.h"

namespace vantor {

void Main::wireSkins() {}

}  // namespace vantor
