// Plomix: the platform creates the game window, whose Load starts the game.
#include "game/frmPlomix.h"

int main(int argc, char** argv) { return platform::Run<frmPlomix>(argc, argv); }
