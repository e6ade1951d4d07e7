#pragma once
// Drives the main window with a game controller: each controller action does
// what its key does (Main_keys.cpp), through the same buttons and functions,
// so it is locked exactly when that button is hidden or disabled. Actions
// count only while the window (or its full-screen stage) is in front and no
// emulator started by "Run Game" is running.
namespace vantor {

class GameControllerInput;
class Main;

// Made once by the window, as its child.
GameControllerInput* linkGameController(Main& window);

}  // namespace vantor
