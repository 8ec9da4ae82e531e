#pragma once

#include <string>
#include <vector>

namespace Kestrum::CellEngine {

// Checks the shape and cell templates against what the code reads from them: a shape's
// trigger box and collider part, the animation slots, weapon boxes on their layers and off at
// start, and the references the cell templates must carry. One line per problem.
std::vector<std::string> CheckCellTemplates();

}  // namespace Kestrum::CellEngine
