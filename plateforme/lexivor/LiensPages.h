#pragma once

// The syntax of the links of the dictionaries' generated pages, shared by every page generator
// (PAGES.md is its contract with the page views). A link text is what follows "quildico:" once the
// view has replaced the address's percent escapes:
//
//   nom [ "_" champ ]* [ "?" cle "=" valeur ( "&" cle "=" valeur )* ]
//
// The name is ASCII letters, digits and "-"; inside fields, keys and values the characters
// % _ ? & = and the C0 controls are written %XX (two upper-case hex digits); a key or a value may also
// hold "_" as it stands ("ajouterOverlay?delai_initial=0"). Links are outside input:
// a text that breaks this grammar reads as nothing, never as an exception.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace lexivor::liens {

using Paires = std::vector<std::pair<UniChaine, UniChaine>>;

struct LienLu {
    UniChaine nom;
    std::vector<UniChaine> champs; // after the name, in order (empty fields kept)
    Paires paires;                 // after "?", in order
};

// The longest link text read: a page's links are short, anything longer is not ours.
inline constexpr long kLongueurMaxLien = 64 * 1024;

// The link's parts; nullopt for a text that breaks the grammar. A leading "quildico:" is skipped, so
// an address as written in a page reads like the text the view hands over.
std::optional<LienLu> Lis(const UniChaine& lien);

// The link text of a name, its fields and its pairs (the inverse of Lis).
UniChaine Construis(const UniChaine& nom, const std::vector<UniChaine>& champs = {},
                    const Paires& paires = {});

// A field, key or value as written inside a link, and back (nullopt for a bad escape, or a reserved
// sign as it stands; "_" is one in a field, not in a key or value).
UniChaine EchappeChamp(const UniChaine& texte);
std::optional<UniChaine> DechiffreChamp(std::u16string_view champ, bool dansRequete = false);

// The address a page writes in its href: "quildico:" and the link text's UTF-8 with every byte outside
// A-Z a-z 0-9 - . ~ written %XX, so that neither the address parser nor the XML sees a reserved sign.
// An encyclopaedia link ("wikipedia:<article>") keeps its scheme, its article escaped the same way.
UniChaine DonneURL(const UniChaine& lien);
// What the view does with such an address: the text after "quildico:" with its percent escapes
// replaced (UTF-8); for "wikipedia:", the whole address so replaced. nullopt for another scheme or a
// bad escape.
std::optional<UniChaine> DonneLienDeURL(const UniChaine& url);

// A field read as a non-negative decimal number that fits 32 bits; nullopt otherwise.
std::optional<std::uint32_t> LisNombre(const UniChaine& champ);
// As LisNombre, with an optional leading "-".
std::optional<std::int32_t> LisEntier(const UniChaine& champ);

} // namespace lexivor::liens
