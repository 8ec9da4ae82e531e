#pragma once
// Asks the system's font configuration for the file of a font pattern ("Family:style=Bold").
#include <string>

namespace engine {

// The file and face index of the installed font of that family; false when there is none (or no
// font configuration at all, as in the browser).
bool FontConfigMatch(const char* pattern, std::string& file, int& face);

}  // namespace engine
