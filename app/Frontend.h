#pragma once
// Start-up pieces of the executable that belong to the front end: where an installed game finds
// its content, the service hosts from the settings file and the command line, and the desktop
// icons exported from the drawn art.
#include <string>

struct Options;

// When the executable lives in <prefix>/bin with its content in <prefix>/share/hollowtide, the
// resources are read from there (environment overrides still come first). Nothing otherwise.
void UseInstalledContent();

// The settings file of the data folder, then the command line; false with a message printed
// for a host given on the command line that is not valid.
bool ApplyServiceHosts(const Options& o);

// Writes <dir>/hicolor/<n>x<n>/apps/hollowtide.png for the usual sizes; 0 on success.
int ExportIcons(const std::string& dir);
