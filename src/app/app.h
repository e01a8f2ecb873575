// The program: reads the command line, sets up the services and runs the game.
#pragma once

namespace leap {
int runApp(int argc, char** argv);
}
