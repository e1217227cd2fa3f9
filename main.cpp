// Plomix: the platform creates the game window, whose Load starts the game.
// The game reads no arguments; they go to Qt, whose standard options
// (-platform, -style, -session for the session manager...) act as usual.
#include "game/frmPlomix.h"

int main(int argc, char** argv) { return platform::Run<frmPlomix>(argc, argv); }
