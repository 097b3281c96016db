/*
 * Runs two pages that show XML made by the analyser for the current word. Setting a word clones
 * it, counts its results and marks the page stale; the XML itself is built only when Rafraichis
 * finds that mark. The quotations page counts through LanceRecherche and drops its generator once
 * the XML is out, while the history page counts on the spot and keeps its generator, because the
 * bubbles asked for later come from it.
 */
#include "dictionnaires/controle/CtrlCitationsHistorique.h"

#include "dictionnaires/controle/EtatCitationsHistorique.h"
#include "fondation/IFenOuvrages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurCitations.h"
#include "lexivor/XMLGenerateurHistorique.h"

namespace {
// These are work numbers, and they cross the page types: quotations are work 9 on page type 8,
// history is work 8 on page type 9.
constexpr int kOuvrageCitations = 9;
constexpr int kOuvrageHistorique = 8;
} // namespace

// ---------------------------------------------------------------------------------------------------
// Quotations

CtrlCitations::CtrlCitations(IFenOuvrages* fenetre) : CtrlDictionnaires(fenetre, nullptr) {}

CtrlCitations::~CtrlCitations() = default;

UniChaine CtrlCitations::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageCitations, nombre, false, maLangue);
}

UniChaine CtrlCitations::DonneTitre(const UniChaine& mot, int forme) {
    return DonneTitreOuvrageAnalyseur(kOuvrageCitations, mot, forme);
}

void CtrlCitations::MetsMotResultat(const R* motResultat, const UniChaine&) {
    monNbResultats = 0;
    MarqueARafraichir();
    if (!motResultat) {
        // The object stays, empty: the page then reports no word.
        if (monMotResultat)
            monMotResultat->Vide();
        return;
    }
    monMotResultat = motResultat->Clone();
    // The count stays at -1 during the window's option call; LanceRecherche then puts the real
    // count, or 0 without a word.
    monNbResultats = -1;
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    LanceRecherche();
}

void CtrlCitations::LanceRecherche() {
    SignaleMotResultat(monMotResultat.get());
    const R* mot = DonneMotResultat();
    monNbResultats = mot ? monAnalex->DonneNbCitations(*mot) : 0;
}

bool CtrlCitations::Rafraichis() {
    if (!EstARafraichir())
        return false;
    // Emptied first, so that a word without quotations does not leave the previous word's XML on
    // the page.
    monContenu = UniChaine();
    if (const R* mot = DonneMotResultat())
        if (const auto citations = monAnalex->CreeCitations(*mot))
            monContenu = citations->DonneXML();
    TermineRafraichissement();
    return true;
}

EtatAbstrait* CtrlCitations::CreeEtat() {
    return TermineEtat(new EtatCitations());
}

// ---------------------------------------------------------------------------------------------------
// History

CtrlHistorique::CtrlHistorique(IFenOuvrages* fenetre) : CtrlDictionnaires(fenetre) {}

CtrlHistorique::~CtrlHistorique() = default;

UniChaine CtrlHistorique::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageHistorique, nombre, false, maLangue);
}

UniChaine CtrlHistorique::DonneTitre(const UniChaine& mot, int forme) {
    if (maVarianteContenu == XMLGenerateurOuvrage::VarianteDiaporama())
        return mot.EstVide() ? DonneTitreResultat(forme) : mot;
    return DonneTitreOuvrageAnalyseur(kOuvrageHistorique, mot, forme);
}

void CtrlHistorique::MetsMotResultat(const R* motResultat, const UniChaine&) {
    monNbResultats = 0;
    if (motResultat) {
        monMotResultat = motResultat->Clone();
        // This generator was made for the old word; until the next Rafraichis, DonneXMLPhylactere
        // gives an empty bubble.
        monGenerateur.reset();
        if (maFenetre)
            maFenetre->OuvrageInitialiseOptions(this);
        monNbResultats = monAnalex->DonneNbHistorique(*monMotResultat, 0, 0);
    } else if (monMotResultat) {
        monMotResultat->Vide();
    }
    // A null word marks the page too, so that the next Rafraichis replaces the old XML.
    MarqueARafraichir();
}

bool CtrlHistorique::Rafraichis() {
    if (!EstARafraichir())
        return false;
    monGenerateur.reset();
    if (const R* mot = DonneMotResultat())
        monGenerateur = monAnalex->CreeGenerateurHistorique(*mot, OptionsGenerateurPage(), 0);
    if (monGenerateur) {
        // Set before DonneXML is called, so that the XML is made in the page's variant.
        monGenerateur->MetsVarianteContenu(maVarianteContenu);
        monContenu = monGenerateur->DonneXML();
    } else {
        monContenu = UniChaine();
    }
    TermineRafraichissement();
    return true;
}

EtatAbstrait* CtrlHistorique::CreeEtat() {
    return TermineEtat(new EtatHistorique());
}

bool CtrlHistorique::TraiteLien(const UniChaine& lien) {
    switch (XMLGenerateurHistorique::DonneTypeLien(lien)) {
    case XMLGenerateurHistorique::kLienInerte:
        return true;
    case XMLGenerateurHistorique::kLienMot: {
        bool definitions = false;
        const std::unique_ptr<R> mot = monAnalex->DonneMotResultatLienHistorique(lien, definitions);
        if (!mot)
            return false;
        // Cleared first: opening the dictionaries may give this very page a new word to show.
        EffaceMarqueARafraichir();
        // With kTypeHistorique at 9, this asks for type 9, or 17 when the analyser has set
        // definitions.
        DonneLiensAppli().OuvreDictionnaires(kTypeHistorique + 8 * (definitions ? 1 : 0), mot->DonneMot(), mot.get(),
                                             OptionRecherche());
        return true;
    }
    default:
        return CtrlDictionnaires::TraiteLien(lien);
    }
}

// The reference is to a member that the next call overwrites, so a caller that needs two bubbles
// at once must copy the first.
const UniChaine& CtrlHistorique::DonneXMLPhylactere(const UniChaine& lien) {
    monPhylactere = monGenerateur ? monGenerateur->DonneXMLPhylactere(lien) : UniChaine();
    return monPhylactere;
}
