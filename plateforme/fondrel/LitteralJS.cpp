/*
 * Serialises the value to compact JSON, then copies it in one pass, rewriting three byte sequences
 * on the way.
 */
#include "fondrel/LitteralJS.h"

#include "fondrel/Valeur.h"

std::string EnLitteralJS(const sdd::Valeur& valeur) {
    const std::string json = valeur.EnJSON(false);
    std::string litteral;
    litteral.reserve(json.size() + 8);
    // In JSON these sequences occur only inside strings, where the replacements are valid escapes,
    // so the script reads back the same text.
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // U+2028 and U+2029 in UTF-8: E2 80 A8 and E2 80 A9.
        if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' &&
            (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
            litteral += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (c == '<' && i + 1 < json.size() && json[i + 1] == '/') {
            litteral += "<\\/";
            ++i;
        } else {
            litteral += c;
        }
    }
    return litteral;
}
