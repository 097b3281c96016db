#include "dictionnaires/controle/EnregistrementEtats.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/EtatChampLexical.h"
#include "dictionnaires/controle/EtatCitationsHistorique.h"
#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/controle/EtatConjugaison.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatFamille.h"
#include "dictionnaires/controle/EtatMotInconnu.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/controle/EtatSynonymesAntonymes.h"
#include "dictionnaires/controle/EtatWikipedia.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/EtatOuvrageListe.h"
#include "fondation/FabriqueEtats.h"

void EnregistreEtatsDictionnaires() {
    using C = CtrlDictionnaires;
    // Each page puts its own class here as it is built. Until then a page whose state is an HTML page
    // state (or a list page state) gets that base, so that the view's part of a saved state (scroll,
    // selection, modulators) survives a reading.
    for (const int type : {C::kTypeSynonymes, C::kTypeAntonymes})
        FabriqueEtats::Enregistre(type, [] { return new EtatOuvrageHTML(); });
    FabriqueEtats::Enregistre(C::kTypeWikipedia, [] { return new EtatWikipedia(); });
    FabriqueEtats::Enregistre(C::kTypeMotInconnu, [] { return new EtatMotInconnu(); });
    FabriqueEtats::Enregistre(C::kTypeRecherche, [] { return new EtatRecherche(); });
    FabriqueEtats::Enregistre(C::kTypeConjugaison, [] { return new EtatConjugaison(); });
    FabriqueEtats::Enregistre(C::kTypeDefinitions, [] { return new EtatDefinitionsLocutions(); });
    FabriqueEtats::Enregistre(C::kTypeSynonymes, [] { return new EtatSynonymes(); });
    FabriqueEtats::Enregistre(C::kTypeAntonymes, [] { return new EtatAntonymes(); });
    FabriqueEtats::Enregistre(C::kTypeCombinatoire, [] { return new EtatCombinatoire(); });
    FabriqueEtats::Enregistre(C::kTypeChampLexical, [] { return new EtatChampLexical(); });
    FabriqueEtats::Enregistre(C::kTypeCitations, [] { return new EtatCitations(); });
    FabriqueEtats::Enregistre(C::kTypeHistorique, [] { return new EtatHistorique(); });
    FabriqueEtats::Enregistre(C::kTypeFamille, [] { return new EtatFamille(); });
}
