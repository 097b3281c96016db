#pragma once

// The property that marks a top-level window to be brought back at the next start when it is open at
// quit (its objectName is the identifier saved). In the core so that module windows can set it.

inline constexpr const char* kProprieteFenetreRestaurable = "quillaneRestaurable";
