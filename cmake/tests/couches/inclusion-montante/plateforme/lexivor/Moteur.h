#pragma once

// The engine reaching up into the program's foundation: what the check refuses.

#include "fondrel/UniChaine.h"
#include "fondation/TexteAttribue.h"
