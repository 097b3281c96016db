/*
 * Builds the message for an absent module, translating its name before it replaces {1}.
 */
#include "application/FabriqueModules.h"


#include "fondrel/Traduction.h"

ModuleAbsent::ModuleAbsent(const char* module)
    : ExceptionModuleQuillane(sdd::Remplis(_Tr("Ce module ne fait pas partie de cette version : {1}."),
                                           {_Tr(module)})) {}
