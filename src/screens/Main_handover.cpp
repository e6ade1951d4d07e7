// How the main window takes back the screens it hands over to: the one way
// another screen chooses the game on show.
#include "Main.h"

namespace vantor {

void Main::showGameAt(const std::string& position) {
  Gamepos = position;
  Gameload();
}

}  // namespace vantor
