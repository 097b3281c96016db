#pragma once

// ItemResultatRechercheGuide: one hit of the guides search as the proposal list shows it: the rule
// (the article's title on one line), the guide's name, the context with its matched parts marked (as
// the window builds it), with the hit itself so that choosing the row opens it. A value that does not
// change once made; a copy shares the hit.

#include "lexivor/RechercheGuidesPropositions.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <memory>

class CtrlGuidesImpl;

class ItemResultatRechercheGuide {
public:
    using PtrResultat = std::shared_ptr<RechercheGuidesPropositions::Resultat>;

    // An empty item: no hit, no text, language 0.
    ItemResultatRechercheGuide() = default;
    // The article number and the file come from the hit's rule in its language's table (nothing when
    // the index lies outside it).
    ItemResultatRechercheGuide(const UniChaine& regle, const UniChaine& guide, TexteAttribue contexte,
                               const UniChaine& vedette, int langue, PtrResultat resultat,
                               const CtrlGuidesImpl* ctrlGuides);

    const UniChaine& DonneRegle() const { return maRegle; }
    // The rule without what is not a word character at either end.
    UniChaine DonneRegleTrimmay() const;
    // Its tail truncated when too long for the row.
    const TexteAttribue& DonneGuide() const { return monGuide; }
    const TexteAttribue& DonneContexte() const { return monContexte; }
    const UniChaine& DonneContexteTrie() const { return monContexte.DonneTexte(); }
    const UniChaine& DonneVedetteTapay() const { return maVedette; }
    int DonneLangue() const { return maLangue; }
    // The first article of the hit's rule, 0 when it has none.
    int DonneNoRegle() const { return monNoArticle; }
    const UniChaine& DonneFichier() const { return monFichier; }
    int DonneNoGuide() const { return 0; }
    // 0 without a hit.
    int DonnePertinence() const { return monResultat ? monResultat->DonnePertinence() : 0; }
    // An item without a hit cannot be opened either.
    bool EstInvalide() const { return !monResultat || monResultat->EstInvalide(); }
    const PtrResultat& DonneResultat() const { return monResultat; }
    const CtrlGuidesImpl* DonneCtrlGuides() const { return monCtrlGuides; }

private:
    const CtrlGuidesImpl* monCtrlGuides = nullptr;
    int maLangue = 0;
    UniChaine maRegle;
    TexteAttribue monGuide;
    PtrResultat monResultat;
    TexteAttribue monContexte;
    int monNoArticle = 0;
    UniChaine monFichier;
    UniChaine maVedette;
};
