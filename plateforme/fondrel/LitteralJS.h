#pragma once

// A value written as a JavaScript literal, safe to hand to a page's script: the compact JSON of the
// value, with the two line separators JSON allows in strings but older scripts do not (U+2028 and
// U+2029) escaped, and "</" written "<\/" so the text cannot close a <script> element. Calls into a
// page pass every argument through this; no argument text is ever pasted into script text.

#include <string>

namespace sdd {
class Valeur;
}

std::string EnLitteralJS(const sdd::Valeur& valeur);
