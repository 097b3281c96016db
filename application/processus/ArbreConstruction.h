#pragma once

// Whether a program runs from the build tree it was built in rather than from an installation. Such
// a run reads what the build left beside it (plug-ins, catalogues) but leaves no trace meant for an
// installed copy unless asked.

#include <string>

// True when `executable` lies inside the build folder known when this library was compiled (both
// compared with their symbolic links resolved). False for a library built without that folder.
bool EstDansArbreDeConstruction(const std::string& executable);
