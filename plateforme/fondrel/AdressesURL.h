#pragma once

// Web and mail addresses handed to the desktop, and which of them may be.

#include "fondrel/UniChaine.h"

// Opens an http, https, mailto or file URL with the desktop's handler (xdg-open), without waiting.
// Any other scheme, and URLs holding spaces or control characters, are refused: false, nothing run.
// Also false when xdg-open cannot be started.
bool LanceUnURL(const UniChaine& url);

namespace sdd {

// Whether LanceUnURL would accept this URL.
bool EstURLAutorisee(const UniChaine& url);

} // namespace sdd
