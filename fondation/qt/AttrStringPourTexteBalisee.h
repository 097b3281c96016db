#pragma once

// Tagged text (the light markup of help texts and labels: <b> bold, <i> italic, <petit> small,
// <a href="…">…</a> a link, &…; entities) turned into attributed text by the hooks of the window that
// shows it: the window decides the fonts of its segments and whether it makes links at all. Tags nest;
// a closing tag ends the style it names; an unknown tag is dropped; a "<" that opens no complete tag
// is text. Never fails.
//
// Main thread (the hooks make fonts).

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <optional>

class GenerateurTexteBalise {
public:
    virtual ~GenerateurTexteBalise() = default;

    // One run of text with its style.
    virtual TexteAttribue genereSegment(const UniChaine& texte, bool gras, bool petit, bool italique) const = 0;
    // After the text's first bold run (its main word), whether the rest, `ajout`, is set small.
    virtual bool veutPetitApresMotPrincipalAvecAjout(const UniChaine& ajout) const = 0;
    // A link's text; nothing: the text is a plain segment.
    virtual std::optional<TexteAttribue> genereLien(const UniChaine& adresse, const UniChaine& texte,
                                                    const UniChaine& altTexte,
                                                    double opacitaySoulignement) const = 0;
    // The same inside a styled run.
    virtual std::optional<TexteAttribue> genereLien(const UniChaine& adresse, const UniChaine& texte,
                                                    const UniChaine& altTexte, double opacitaySoulignement,
                                                    bool petit, bool gras, bool italique) const = 0;
};

// `options`: 0 (no other use yet).
TexteAttribue AttrStringPourTexteBalisee(const UniChaine& texte, const GenerateurTexteBalise& generateur,
                                         int options);
