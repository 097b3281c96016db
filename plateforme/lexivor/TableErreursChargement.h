#pragma once

// The engine-start report: for each load error code, the languages it concerns.

#include "fondrel/Langue.h"
#include "fondrel/ListeC.h"
#include "fondrel/TableTriee.h"

namespace lexivor {
using ErreurChargement = int; // a load error code of the engine
}

using TableErreursChargement = sdd::TableTriee<lexivor::ErreurChargement, sdd::ListeC<eLangue>>;

namespace sdd {
extern template class TableTriee<lexivor::ErreurChargement, ListeC<eLangue>>;
}
