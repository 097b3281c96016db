#pragma once

// The one escaping of the generated pages: every generator writes outside text (headwords, links,
// definitions, user words) through these, never by hand.

#include "fondrel/UniChaine.h"

namespace lexivor {

// Text for XML character data or an attribute value (either quote): & < > " ' as entities, tab and
// line ends as character references (an attribute keeps them), and what XML 1.0 cannot hold at all
// (other C0 controls, U+FFFE, U+FFFF, lone surrogates) as U+FFFD. "]]>" thus never survives.
UniChaine EchappeXML(const UniChaine& texte);

// A script string literal (quotes included) for the page's scripts, through EnLitteralJS: no "</"
// that could close a <script>, no line separator. Inside XML it still goes through EchappeXML.
UniChaine EnLitteralScript(const UniChaine& texte);

// The processing instruction that names a page's style sheet (a file name in the dictionaries'
// display folder), which the page view applies; and the XML declaration followed by it.
UniChaine DonneInstructionFeuilleStyle(const UniChaine& feuille);
UniChaine DonneEnteteXML(const UniChaine& feuille);

} // namespace lexivor
