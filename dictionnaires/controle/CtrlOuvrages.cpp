/*
 * Keeps a set of dictionary pages on the same word and remembers which page is current.
 * MetsMotResultat hands a new word to the pages, and MetsOuvrageCourant switches between them.
 * ChangeOuvrage and RetablisEtat also go through MetsOuvrageCourant, so a subclass that overrides
 * it sees those changes too. The history calls back into DonneEtatCourant for a snapshot of the
 * current page, and the text functions turn such snapshots into strings and back. The pages list
 * owns its pages, while monCtrlCourant only points at one of them.
 */
#include "dictionnaires/controle/CtrlOuvrages.h"

#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/controle/CtrlCitationsHistorique.h"
#include "dictionnaires/controle/CtrlCombinatoire.h"
#include "dictionnaires/controle/CtrlConjugaison.h"
#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/CtrlFamille.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlSynonymesAntonymes.h"
#include "fondation/BullesDAide.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/SerialisationEtat.h"
#include "lexivor/InterfaceAnalex.h"

#include <cstdlib>
#include <map>
#include <mutex>

CtrlOuvrages::CtrlOuvrages(IFenOuvrages* fenetre, IOuvrageActuelListener* listener,
                           SourceEtats* proprietaireHistorique)
    : maFenetre(fenetre), monListener(listener), monHistorique(proprietaireHistorique) {
    monAnalex = InterfaceAnalex::CreeInstance();
}

CtrlOuvrages::~CtrlOuvrages() {
    // A subclass may already have deleted the pages in its own destructor; it must then leave the
    // list empty, or they would be deleted twice here.
    for (CtrlDictionnaires* page : mesPages)
        delete page;
    mesPages.clear();
    monCtrlCourant = nullptr;
}

void CtrlOuvrages::MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur) {
    // A null analyser is ignored, because DonneAnalyseur and ChargeEtatsVisites dereference
    // monAnalex without a test.
    if (analyseur)
        monAnalex = std::move(analyseur);
}

// ---------------------------------------------------------------------------------------------------
// Pages

namespace {
std::map<int, CtrlOuvrages::CreateurPage>& CreateursPages() {
    // A static inside the function is built on first use, so a creator can be registered during
    // static initialisation whatever the order of the source files.
    static std::map<int, CtrlOuvrages::CreateurPage> createurs;
    return createurs;
}
} // namespace

void CtrlOuvrages::EnregistreCreateurPage(int type, CreateurPage createur) {
    // An empty function is never stored, so CreePage can call whatever it finds without testing
    // it. Registering a type twice keeps the last creator.
    if (createur)
        CreateursPages()[type] = std::move(createur);
    else
        CreateursPages().erase(type);
}

CtrlDictionnaires* CtrlOuvrages::CreePage(int type) {
    return CreePage(type, PanneauxDefinitions());
}

CtrlDictionnaires* CtrlOuvrages::CreePage(int type, const PanneauxDefinitions& panneaux) {
    switch (type) {
    case CtrlDictionnaires::kTypeConjugaison:
        return new CtrlConjugaison(this);
    case CtrlDictionnaires::kTypeDefinitions:
        return new CtrlDefinitionsLocutions(this, type, nullptr);
    case CtrlDictionnaires::kTypeRecherche:
        return new CtrlRecherche(this);
    case CtrlDefinitionsLocutions::kTypeDefinitionsSeules:
    case CtrlDefinitionsLocutions::kTypeLocutionsSeules: {
        // The side panels' definitions and phrases.
        auto* page = new CtrlDefinitionsLocutions(this, type, nullptr);
        // A secondary page is passed over when MetsMotResultat hands out a word, so whoever holds
        // the panel has to fill it.
        page->MetsSecondaire(true);
        return page;
    }
    // Their side panels are the works' to give.
    case CtrlDictionnaires::kTypeSynonymes:
        return new CtrlSynonymes(this, panneaux.principales);
    case CtrlDictionnaires::kTypeAntonymes:
        return new CtrlAntonymes(this, panneaux.principales);
    case CtrlDictionnaires::kTypeCombinatoire:
        return new CtrlCombinatoire(this, panneaux.definitions, panneaux.locutions);
    case CtrlDictionnaires::kTypeChampLexical:
        return new CtrlChampLexical(this, panneaux.definitions);
    case CtrlDictionnaires::kTypeFamille:
        return new CtrlFamille(this, panneaux.definitions);
    case CtrlDictionnaires::kTypeCitations:
        return new CtrlCitations(this);
    case CtrlDictionnaires::kTypeHistorique:
        return new CtrlHistorique(this);
    case CtrlDictionnaires::kTypeMotInconnu:
        return new CtrlMotInconnu(this);
    default: {
        // Creators are consulted last: one registered for a type handled by a case above is never
        // called. A null from here, or from the creator itself, means there is no page to add.
        auto createur = CreateursPages().find(type);
        return createur != CreateursPages().end() ? createur->second(*this) : nullptr;
    }
    }
}

CtrlDictionnaires* CtrlOuvrages::DonneCtrlDictionnaires(int type) const {
    // The first page of the type wins, so a list with two pages of one type would hide the second.
    // The result stays owned by the list.
    for (CtrlDictionnaires* page : mesPages)
        if (page->DonneTypeDictionnaire() == type)
            return page;
    return nullptr;
}

ImageCommune CtrlOuvrages::DonneImagePourType(int type) const {
    CtrlDictionnaires* page = DonneCtrlDictionnaires(type);
    if (!page)
        page = DonneCtrlDictionnaires(CtrlDictionnaires::kTypeDefinitions);
    return page ? page->DonneImage() : ImageCommune();
}

UniChaine CtrlOuvrages::DonneNomOuvrage(int type) const {
    CtrlDictionnaires* page = DonneCtrlDictionnaires(type);
    return page ? page->DonneNomOuvrage(-1) : UniChaine();
}

UniChaine CtrlOuvrages::DonneNomOuvrageBalisay(int type) const {
    CtrlDictionnaires* page = DonneCtrlDictionnaires(type);
    return page ? page->DonneNomOuvrageBalisay(-1) : UniChaine();
}

int CtrlOuvrages::DonneNbResultats(int type) const {
    CtrlDictionnaires* page = DonneCtrlDictionnaires(type);
    return page ? page->DonneNbResultats() : 0;
}

int CtrlOuvrages::DonneTypeDictionnaireCourant() const {
    return monCtrlCourant ? monCtrlCourant->DonneTypeDictionnaire() : 0;
}

void CtrlOuvrages::MarqueTousARafraichir() {
    for (CtrlDictionnaires* page : mesPages)
        page->MarqueARafraichir();
}

int CtrlOuvrages::DonneTypeAAfficher() const {
    const int courant = DonneTypeDictionnaireCourant();
    CtrlDictionnaires* definitions = DonneCtrlDictionnaires(CtrlDictionnaires::kTypeDefinitions);
    // Without a current page this gives 0; without definitions, or with definitions that found
    // nothing, there is nothing better to move to and the current type stays.
    if (!monCtrlCourant || !definitions || definitions->DonneNbResultats() <= 0)
        return courant;
    // For example, with 3 results in the definitions and 0 in an ordinary current page, the answer
    // is the definitions; with 1 result in the current page it stays, unless that page is the
    // unknown word.
    if (courant == CtrlDictionnaires::kTypeMotInconnu || monCtrlCourant->DonneNbResultats() <= 0)
        return monCtrlCourant->EstPageOrdinaire() ? CtrlDictionnaires::kTypeDefinitions : courant;
    return courant;
}

void CtrlOuvrages::MetsOuvrageCourant(int type) {
    monSansEtat = false;
    const int precedent = DonneTypeDictionnaireCourant();
    int voulu = type == 0 ? CtrlDictionnaires::kTypeDefinitions : type;
    CtrlDictionnaires* page = DonneCtrlDictionnaires(voulu);
    // The auxiliary pages are shown whatever they say of their availability.
    const bool auxiliaire = page && (voulu == CtrlDictionnaires::kTypeMotInconnu ||
                                     voulu == CtrlDictionnaires::kTypeRecherche);
    // Two fallbacks lead to the definitions: no page of the type, which also changes the type
    // announced, and a page that is not available, which leaves the announced type as asked.
    if (!auxiliaire) {
        if (!page) {
            page = DonneCtrlDictionnaires(CtrlDictionnaires::kTypeDefinitions);
            voulu = CtrlDictionnaires::kTypeDefinitions;
        }
        if (page && !page->EstDisponible())
            page = DonneCtrlDictionnaires(CtrlDictionnaires::kTypeDefinitions);
    }
    // The comparison uses the announced type, not the page finally chosen: asking for an
    // unavailable work while the definitions are current still notifies. The call comes before
    // monCtrlCourant changes, so a listener that reads the current page here gets the previous
    // one.
    if (voulu != precedent && monListener)
        monListener->OuvrageActuelAChangay(voulu);
    if (!page)
        return;
    monCtrlCourant = page;
    page->MetsVarianteContenu(maVarianteContenu);
}

UniChaine CtrlOuvrages::DonneTitreOuvrage(int type, const UniChaine& mot) {
    CtrlDictionnaires* page = DonneCtrlDictionnaires(type);
    if (!page)
        return UniChaine();
    return page->DonneTitre(UniChaine(u"<b>") + mot + UniChaine(u"</b>"), 1);
}

void CtrlOuvrages::ChangeOuvrage(int type) {
    // The history is searched only once a page is current; a first choice of work goes straight to
    // the page.
    if (monCtrlCourant) {
        if (EtatAbstrait* etat = monHistorique.ChercheEtatOuvrage(type)) {
            RetablisEtat(etat);
            return;
        }
    }
    MetsOuvrageCourant(type);
}

void CtrlOuvrages::RetablisEtat(const EtatAbstrait* etat) {
    if (!etat || etat->DonneTypeDictionnaire() == 0)
        return;
    MetsOuvrageCourant(static_cast<int>(etat->DonneTypeDictionnaire()));
    // The current page is read after the change, since MetsOuvrageCourant may have settled on the
    // definitions instead of the page of the state's type.
    if (monCtrlCourant)
        monCtrlCourant->RetablisEtat(etat);
}

void CtrlOuvrages::MetsMotResultat(const R* motResultat, const UniChaine& texte, const OptionRecherche&) {
    monSansEtat = false;
    const int courant = DonneTypeDictionnaireCourant();
    // A null result counts as a single word here, so the null and its text go to every page that
    // is not secondary.
    const bool plusieursMots = motResultat && (motResultat->DonneDrapeaux() & R::kMotPlusieursMots) != 0;
    for (CtrlDictionnaires* page : mesPages) {
        if (page->EstSecondaire())
            continue;
        const int type = page->DonneTypeDictionnaire();
        // The current type was read before the loop, so a caller that wants another page to
        // receive a several-words result must make it current first.
        if (plusieursMots && type != courant && type != CtrlDictionnaires::kTypeWikipedia)
            page->MetsMotResultat(nullptr, UniChaine());
        else
            page->MetsMotResultat(motResultat, texte);
        // The current page keeps its filter from one word to the next; the others start again
        // without one. The selection is cleared on both.
        if (page != monCtrlCourant)
            page->ReinitialiseFiltre();
        page->MetsSelection(nullptr, UniChaine());
    }
}

// ---------------------------------------------------------------------------------------------------
// The history's owner

EtatAbstrait* CtrlOuvrages::DonneEtatCourant() {
    if (monSansEtat || !monCtrlCourant)
        return nullptr;
    EtatAbstrait* etat = monCtrlCourant->CreeEtat();
    // The type is stamped here because RetablisEtat relies on it to find the page again and
    // ignores a state whose type is 0.
    if (etat)
        etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(monCtrlCourant->DonneTypeDictionnaire()));
    return etat;
}

void CtrlOuvrages::EtatVisiteRetire(EtatAbstrait*) {
    // The page is still shown after its state is removed; without this flag DonneEtatCourant would
    // build the same state anew from it.
    monSansEtat = true;
}

// ---------------------------------------------------------------------------------------------------
// Relays

void CtrlOuvrages::OuvrageTermineCalculCardinalitay(CtrlDictionnaires* ctrl) {
    if (maFenetre)
        maFenetre->OuvrageTermineCalculCardinalitay(ctrl);
}

void CtrlOuvrages::OuvrageDebuteReaffichage(CtrlDictionnaires* ctrl) {
    if (maFenetre)
        maFenetre->OuvrageDebuteReaffichage(ctrl);
}

void CtrlOuvrages::OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) {
    if (maFenetre)
        maFenetre->OuvrageDemandeReaffichage(ctrl);
}

void CtrlOuvrages::OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) {
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(ctrl);
}

void CtrlOuvrages::OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) {
    if (maFenetre)
        maFenetre->OuvrageRetablitEtat(ctrl, etat);
}

void CtrlOuvrages::OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) {
    if (maFenetre)
        maFenetre->OuvrageProduitEtat(ctrl, etat);
}

void CtrlOuvrages::OuvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script) {
    if (maFenetre)
        maFenetre->OuvrageExecuteJavaScript(ctrl, script);
}

// ---------------------------------------------------------------------------------------------------
// Text forms

UniChaine CtrlOuvrages::SerialiseEtat(const EtatAbstrait* etat) {
    // The leading colons reach the free function; without them the name would resolve to this
    // member.
    return etat ? ::SerialiseEtat(*etat) : UniChaine();
}

EtatAbstrait* CtrlOuvrages::DeserialiseEtat(const UniChaine& texte) {
    if (texte.EstVide())
        return nullptr;
    // The first character picks the form: "<" tries the XML, anything else goes directly to the
    // older list. The index is valid because empty text has already returned.
    if (texte[0] != u'<')
        return DeserialiseEtatListe(texte);
    try {
        // The page of the type makes the state of its own class; a type without one, a plain state.
        return ::DeserialiseEtat(texte, [this](int type) -> EtatAbstrait* {
            CtrlDictionnaires* page = DonneCtrlDictionnaires(type);
            return page ? page->CreeEtat() : nullptr;
        });
    } catch (const std::exception&) {
        // Not XML after all: the older form may still read it.
    }
    return DeserialiseEtatListe(texte);
}

EtatAbstrait* CtrlOuvrages::DeserialiseEtatListe(const UniChaine& texte) {
    const std::vector<UniChaine> champs = texte.Jetonise(u'|', true, true);
    int type = 0;
    // For "u17|..." the digits after the "u" give position 17, which the table turns into the type
    // of the definitions. Digits that do not parse give position 0, and a first field without "u"
    // leaves the type at 0.
    if (!champs.empty() && !champs[0].EstVide() && champs[0][0] == u'u') {
        const int position = std::atoi(champs[0].SousChaine(1).EnUTF8().c_str());
        // A negative position wraps far past the table: type 0, like any position beyond it.
        type = DonneTypeDictionnairePourIndex(static_cast<std::uint64_t>(static_cast<std::int64_t>(position)));
    }
    // An unknown type is not refused: the definitions page reads the fields instead, and the text
    // fails only if there is no such page or it throws.
    CtrlDictionnaires* page = type != 0 ? DonneCtrlDictionnaires(type) : nullptr;
    if (!page)
        page = DonneCtrlDictionnaires(CtrlDictionnaires::kTypeDefinitions);
    if (!page)
        return nullptr;
    try {
        return page->CreeEtatDepuisListe(champs);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::vector<UniChaine> CtrlOuvrages::DonneEtatsVisites() {
    // The state shown is recorded first so that the saved list includes it; this is done before
    // the lock below is taken.
    monHistorique.MemoriseEtatCourant();
    std::vector<UniChaine> textes;
    // The lock is held through the whole loop, since the list and the states it points to are
    // being read.
    std::lock_guard verrou(monHistorique.DonneMutex());
    for (const EtatAbstrait* etat : monHistorique.DonneEtatsVisites())
        textes.push_back(SerialiseEtat(etat));
    return textes;
}

void CtrlOuvrages::ChargeEtatsVisites(const std::vector<UniChaine>& textes) {
    for (const UniChaine& texte : textes) {
        EtatAbstrait* etat = DeserialiseEtat(texte);
        if (!etat)
            continue;
        // A state read from text may carry only its encoded fragment. The word is decoded from it
        // before the state enters the history; a state that already has a word, or has no
        // fragment, is added as it is.
        if (!etat->DonneMotResultat() && !etat->DonneFragmentEncoday().EstVide())
            etat->MetsMotResultat(monAnalex->DecodeFragment(etat->DonneFragmentEncoday()));
        monHistorique.AjouteAuxEtatsVisites(etat);
    }
}
