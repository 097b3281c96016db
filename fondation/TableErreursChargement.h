#pragma once

// The engine-start report: for each load error code, the languages it concerns.

#include "fondation/ListeC.h"
#include "fondation/TableTriee.h"
#include "fondrel/Langue.h"

namespace lexivor {
using ErreurChargement = int; // a load error code of the engine
}

using TableErreursChargement = sdd::TableTriee<lexivor::ErreurChargement, sdd::ListeC<eLangue>>;

namespace sdd {
extern template class TableTriee<lexivor::ErreurChargement, ListeC<eLangue>>;
}
