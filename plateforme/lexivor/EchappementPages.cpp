/*
 * Turns outside text into forms that can sit in generated XML or in a script. The XML path
 * rewrites UTF-16 unit by unit, and the style sheet instruction and page header are built on it.
 * The script path hands its text to EnLitteralJS instead, so its result is not yet escaped for
 * XML.
 */
#include "lexivor/EchappementPages.h"

#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"

#include <string>

namespace lexivor {

UniChaine EchappeXML(const UniChaine& texte) {
    const std::u16string_view vue = texte.Vue();
    std::u16string sortie;
    sortie.reserve(vue.size() + 16);
    for (std::size_t i = 0; i < vue.size(); ++i) {
        const char16_t c = vue[i];
        switch (c) {
        case u'&':
            sortie += u"&amp;";
            continue;
        case u'<':
            sortie += u"&lt;";
            continue;
        case u'>':
            sortie += u"&gt;";
            continue;
        case u'"':
            sortie += u"&quot;";
            continue;
        case u'\'':
            sortie += u"&apos;";
            continue;
        // Tab and line ends must be caught in this switch: the control test below would turn them
        // into U+FFFD.
        case u'\t':
            sortie += u"&#9;";
            continue;
        case u'\n':
            sortie += u"&#10;";
            continue;
        case u'\r':
            sortie += u"&#13;";
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
            sortie += u'\uFFFD';
        } else if (c >= 0xD800 && c <= 0xDBFF) {
            // A high surrogate needs its low half right after it; ++i consumes that half, which
            // would otherwise be judged alone on the next turn. D83D DE00 passes whole, while D83D
            // 0041 gives U+FFFD, then "A".
            if (i + 1 < vue.size() && vue[i + 1] >= 0xDC00 && vue[i + 1] <= 0xDFFF) {
                sortie += c;
                sortie += vue[++i];
            } else {
                sortie += u'\uFFFD';
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            sortie += u'\uFFFD';
        } else {
            sortie += c;
        }
    }
    return UniChaine(std::move(sortie));
}

UniChaine EnLitteralScript(const UniChaine& texte) {
    return UniChaine::DepuisUTF8(EnLitteralJS(sdd::Valeur(texte)));
}

UniChaine DonneInstructionFeuilleStyle(const UniChaine& feuille) {
    return UniChaine(u"<?xml-stylesheet type=\"text/xsl\" href=\"") + EchappeXML(feuille) +
           UniChaine(u"\"?>");
}

UniChaine DonneEnteteXML(const UniChaine& feuille) {
    return UniChaine(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
           DonneInstructionFeuilleStyle(feuille) + UniChaine(u"\n");
}

} // namespace lexivor
