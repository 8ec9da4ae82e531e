// The balance simulator runs each play as a child process; a page has none.
#include "../Simulator.h"

#include <cstdio>

int RunSimulation(const Options&) {
    std::fprintf(stderr, "hollowtide: --simulate needs the desktop build (a browser starts no processes)\n");
    return 2;
}
