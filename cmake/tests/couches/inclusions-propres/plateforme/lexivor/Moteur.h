#pragma once

// The engine over its own layer only; a comment naming "fondation/TexteAttribue.h" is no include.

#include "fondrel/UniChaine.h"
#include "lexivor/Jetons.h"
