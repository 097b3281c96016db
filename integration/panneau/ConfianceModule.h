#pragma once

// Whether code may be loaded from a path: what lies there belongs to root or to the effective user,
// and nobody else may write it (someone who could would run code in our process).

#include <string>

bool FichierDeConfiance(const std::string& chemin);
