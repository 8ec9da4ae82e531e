#pragma once
// The balance simulator: many seeded headless bot plays of the level scene, run as child
// processes in parallel, summed up in one table per level.
#include "Options.h"

int RunSimulation(const Options& options);
