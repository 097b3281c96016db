#pragma once

// The summaries the engine gives of a word in each work (under each work's name in the list of
// works, in the detailed proposals) carry a light markup of their own: <i> italic, <m> a small
// italic remark, <sub> and <sup>, <s> small capitals, <pn> an ornament closed by a diamond, <au> the
// author of a quotation, <tf> and <us> that change nothing, &#60; and &#62; for < and >.
// AttrStringPourBalises turns such a text into attributed text, in the family at the size asked,
// grey (black at half opacity); styles nest and their closing tags pop them.
//
// With `auteur`, the author parts go there: a separator " — " then the name in italic, on a line cut
// at its tail when too long; it is left empty (nullopt) when the summary names none. Without it, the
// author parts are dropped.
//
// Any text gives runs, never a failure: a "<" that opens no complete tag is text, an unknown tag is
// logged (category quillane.balises) and changes nothing, closing tags never pop the base style.
//
// The mini size is the smallest readable size of the desktop; a size of exactly 0 is the interface's.
// "HelveticaNeue" is the family "Helvetica Neue". Families the system lacks ("Zapf Dingbats",
// "Helvetica Neue") stay named in the runs and are drawn in fontconfig's substitute.
//
// Needs a QGuiApplication (the desktop's sizes). Main thread.

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <cstddef>
#include <optional>
#include <string_view>

TexteAttribue AttrStringPourBalises(const UniChaine& texte, const UniChaine& famille,
                                    std::optional<TexteAttribue>* auteur, double taille);

// Where the tag that a "<" at `debut` opens ends (its ">"); npos when no complete tag opens there (another
// "<" comes first, or none closes it): that "<" is text.
std::size_t DonneFinBalise(std::u16string_view texte, std::size_t debut);

// The point size of the desktop's smallest readable font (the markup's mini size).
double DonneTailleMiniBalises();
