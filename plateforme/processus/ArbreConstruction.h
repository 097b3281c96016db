#pragma once

// Whether a program runs from the build tree it was built in rather than from an installation. Such
// a run reads what the build left beside it (plug-ins, catalogues) but leaves no trace meant for an
// installed copy unless asked.

#include <string>

// True when `executable` lies inside a build tree (the tree's description file is found above it,
// with symbolic links resolved) and not in an installation's folder.
bool EstDansArbreDeConstruction(const std::string& executable);
