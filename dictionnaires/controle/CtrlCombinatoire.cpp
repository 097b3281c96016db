/*
 * Serves the outline of a word's combinations and fills the panel beside it for the chosen entry.
 * Setting a word clones it and counts its combinations; Rafraichis later fetches the results and
 * derives the scale that DonneForceCombi divides by. For the right side, AffichePanneauDroite
 * drives two other pages, one for sentences and one for definitions, and takes over their XML and
 * title. The entry number and the filter fields travel through CreeEtat and RetablisEtat.
 */
#include "dictionnaires/controle/CtrlCombinatoire.h"

#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/controle/IPanneauDefinitions.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kOuvrageCombinatoire = 5;
} // namespace

CtrlCombinatoire::CtrlCombinatoire(IFenOuvrages* fenetre, CtrlDictionnaires* definitions,
                                   CtrlDictionnaires* phrases)
    : CtrlDictionnaires(fenetre, definitions), monPanneauDefinitions(definitions),
      monPanneauPhrases(phrases) {}

CtrlCombinatoire::~CtrlCombinatoire() {
    monMotResolu.reset();
    // The results are deleted with the mutex held, so that code holding it is done before they go.
    sdd::DVerrou verrou(monMutex);
    mesResultats.reset();
}

// Gives null both for a null page and for one that does not implement the interface, so callers
// test the result.
IPanneauDefinitions* CtrlCombinatoire::Panneau(CtrlDictionnaires* ctrl) const {
    return dynamic_cast<IPanneauDefinitions*>(ctrl);
}

// Lets the row methods pass a reference even before a word is set. The empty word lasts as long as
// the process; the other reference ends when the page's word is replaced.
const CtrlCombinatoire::R& CtrlCombinatoire::DonneMotOuVide() const {
    static const R kVide;
    return monMotResultat ? *monMotResultat : kVide;
}

UniChaine CtrlCombinatoire::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageCombinatoire, nombre, monOptionNom, maLangue);
}

UniChaine CtrlCombinatoire::DonneTitre(const UniChaine& mot, int forme) {
    return DonneTitreOuvrageAnalyseur(kOuvrageCombinatoire, mot, forme);
}

// ---------------------------------------------------------------------------------------------------
// The word and its results

void CtrlCombinatoire::MetsMotResultat(const R* motResultat, const UniChaine&) {
    monNbResultats = 0;
    monOptionNom = false;
    MarqueARafraichir();
    if (!motResultat) {
        if (monMotResultat)
            monMotResultat->Vide();
        return;
    }
    monMotResultat = motResultat->Clone();
    monNoCombi = 0;
    monNbResultats = -1;
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    LanceRecherche();
}

void CtrlCombinatoire::LanceRecherche() {
    if (!monMotResultat)
        return;
    int secondaire = 0;
    monNbResultats = monAnalex->DonneNbCombis(*monMotResultat, secondaire);
    // DonneNomOuvrage passes this flag on, so the work's name can change with each search.
    monOptionNom = secondaire > 0;
    monNoCombi = 0;
}

bool CtrlCombinatoire::Rafraichis() {
    const R* mot = DonneMotResultat();
    // Without a word the mark stays set, so a later call that has one still does the refresh.
    if (!EstARafraichir() || !mot)
        return false;
    EffaceMarqueARafraichir();
    mesResultats.reset();
    mesResultats = monAnalex->DonneResultatsCombis(*mot);
    monEchelle = 0;
    if (mesResultats) {
        monEchelle = mesResultats->DonneForceMax();
        // The scale is the logarithm of the maximum strength plus one; 0 means no scale, and
        // DonneForceCombi tests for it before dividing.
        if (monEchelle != 0)
            monEchelle = std::log(monEchelle + 1);
    }
    TermineRafraichissement();
    return true;
}

void CtrlCombinatoire::ReinitialiseFiltre() {
    monDegre = 0;
    maValeur = 0;
    maChaineRecherche = UniChaine();
}

bool CtrlCombinatoire::EstCtrlDefinitions(const CtrlDictionnaires* autre) {
    // The null test matters: without it, a null argument would match a panel that was not
    // supplied.
    return autre && (autre == monPanneauDefinitions || autre == monPanneauPhrases);
}

void CtrlCombinatoire::MetsLangue(eLangue langue) {
    // The base constructor receives only the definitions page, so the sentences page is given the
    // language here.
    if (monPanneauPhrases)
        monPanneauPhrases->MetsLangue(langue);
    CtrlDictionnaires::MetsLangue(langue);
}

// ---------------------------------------------------------------------------------------------------
// States

EtatAbstrait* CtrlCombinatoire::CreeEtat() {
    auto* etat = new EtatCombinatoire();
    etat->MetsNoCombi(monNoCombi);
    etat->MetsChaineRecherche(maChaineRecherche);
    etat->MetsDegreRecherche(static_cast<std::int32_t>(monDegre));
    etat->MetsValeurRecherche(static_cast<std::int32_t>(maValeur));
    return TermineEtat(etat);
}

void CtrlCombinatoire::RetablisEtat(const EtatAbstrait* etat) {
    if (const auto* combi = dynamic_cast<const EtatCombinatoire*>(etat)) {
        monNoCombi = combi->DonneNoCombi();
        maChaineRecherche = combi->DonneChaineRecherche();
        monDegre = static_cast<unsigned>(combi->DonneDegreRecherche());
        maValeur = static_cast<unsigned>(combi->DonneValeurRecherche());
    } else {
        // Another page's state: the filter goes, the entry stays.
        ReinitialiseFiltre();
    }
    // The base comes last, so anything it sets off finds the entry and filter already restored.
    CtrlDictionnaires::RetablisEtat(etat);
}

// Reads "text|degree|value": "eau|2|1" gives the text "eau", degree 2 and value 1. Degree precedes
// value here, the reverse of the lexical-field page. Any other number of pieces leaves the state
// as it was, and a number that does not read counts as 0.
void CtrlCombinatoire::DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {
    auto* combi = dynamic_cast<EtatCombinatoire*>(etat);
    if (!combi)
        return;
    const std::vector<UniChaine> morceaux = texte.Jetonise(u'|', true, false);
    if (morceaux.size() != 3)
        return;
    combi->MetsChaineRecherche(morceaux[0]);
    combi->MetsDegreRecherche(std::atoi(morceaux[1].EnUTF8().c_str()));
    combi->MetsValeurRecherche(std::atoi(morceaux[2].EnUTF8().c_str()));
}

// ---------------------------------------------------------------------------------------------------
// Rows of the outline

UniChaineFormatee CtrlCombinatoire::DonneTitreCombi(const ResultatsCombis::Groupe& groupe) const {
    return UniChaineFormatee(groupe.titre, UniChaineFormatee::kCouleurDefaut, UniChaineFormatee::kStyleGras);
}

UniChaine CtrlCombinatoire::DonneTitreGroupeCombi(const ResultatsCombis::SousGroupe& sousGroupe) const {
    return sousGroupe.categorie;
}

void CtrlCombinatoire::DonneForceCombi(const Entree& entree, UniChaine& texte, float& force) const {
    texte = entree.DonneTexte(DonneMotOuVide());
    // Logarithms keep weak entries visible beside strong ones: with a maximum of 99, a strength of
    // 9 gives ln 10 / ln 100, or 0.5, where a plain ratio would give 0.09.
    force = monEchelle == 0 ? 0.f : std::log(entree.DonneForce() + 1) / monEchelle;
}

void CtrlCombinatoire::DonneChaineSelection(const Entree* entree, UniChaine& texte) {
    texte = entree ? entree->DonneTexte(DonneMotOuVide()) : DonneMotCourant();
    InterfaceAnalex::UniformiseCasse(DonneMotOuVide().DonneMot(), texte);
}

void CtrlCombinatoire::DonneExemplesCombi(const Entree& entree, UniChaine& texte, UniChaine& titre) {
    const std::unique_ptr<ExemplesCombi> exemples = monAnalex->DonneExemplesCombi(DonneMotOuVide(), entree);
    // A companion the source gives no sentence for has no examples object.
    texte = exemples ? exemples->DonneTexte() : UniChaine();
    titre = _Tr("Exemples de la cooccurrence");
}

UniChaine CtrlCombinatoire::DonneTexteCombi(const Entree* entree) const {
    return entree ? entree->DonneTexteSimple() : UniChaine();
}

// The pointer returned belongs either to the entry or to monMotResolu, so it must not be kept past
// the next call, which may free the latter. The phrase flag is cleared even when nothing resolves.
const CtrlCombinatoire::R* CtrlCombinatoire::ResousMotCombi(const Entree* entree, bool& phrase) {
    phrase = false;
    if (!entree || !entree->DonneMotResultat())
        return nullptr;
    const R* propre = entree->DonneMotResultat();
    std::unique_ptr<R> resolu = monAnalex->ResousMotCombi(propre->DonneMot(), 0, phrase);
    monMotResolu.reset();
    if (!resolu)
        return nullptr;
    // An equal word is returned as the entry's own object, which later calls here do not free.
    if (*resolu == *propre)
        return propre;
    monMotResolu = std::move(resolu);
    return monMotResolu.get();
}

const CtrlCombinatoire::R* CtrlCombinatoire::DonneMotResultatCombi(const Entree* entree) {
    bool phrase = false;
    const R* mot = ResousMotCombi(entree, phrase);
    // A combination that resolves to the page's own word gives null, as there is no other word to
    // go to.
    if (mot && monMotResultat && *mot == *monMotResultat)
        return nullptr;
    return mot;
}

// Leaves xml and titre untouched when it returns false, so attempts can be chained on the same
// outputs.
bool CtrlCombinatoire::PrendsPhrases(UniChaine& xml, UniChaine& titre) {
    IPanneauDefinitions* phrases = Panneau(monPanneauPhrases);
    if (!phrases || phrases->DonneNbArticles() <= 0)
        return false;
    xml = monPanneauPhrases->DonneXML();
    titre = monPanneauPhrases->DonneTitre(UniChaine(), 1);
    return true;
}

// Tries sources in turn and stops at the first with articles: sentences for the page's word with
// the entry's text highlighted, then sentences for the entry's resolved word, then, for a phrase,
// the same without highlighting. Definitions come last, for a word that is not a phrase or when
// there is no sentences panel. If the entry does not resolve after the first attempt, the outputs
// stay as the caller passed them.
void CtrlCombinatoire::AffichePanneauDroite(const Entree* entree, UniChaine& xml, UniChaine& titre) {
    UniChaine texte;
    if (entree)
        texte = entree->DonneTexte(DonneMotOuVide());
    IPanneauDefinitions* phrases = Panneau(monPanneauPhrases);
    if (phrases) {
        monPanneauPhrases->MetsMotResultat(monMotResultat.get(), UniChaine());
        monPanneauPhrases->MetsMotsASurligner(texte, 0, true);
        monPanneauPhrases->Rafraichis();
        if (PrendsPhrases(xml, titre))
            return;
    }
    bool phrase = false;
    const R* mot = ResousMotCombi(entree, phrase);
    if (!mot)
        return;
    const UniChaine motTexte = mot->DonneMot();
    if (phrases) {
        phrases->MetsMotEnContexte(mot, motTexte, mot);
        monPanneauPhrases->MetsMotsASurligner(texte, 0, true);
        monPanneauPhrases->Rafraichis();
        if (PrendsPhrases(xml, titre))
            return;
        if (phrase) {
            phrases->MetsMotEnContexte(mot, motTexte, mot);
            monPanneauPhrases->MetsMotsASurligner(UniChaine(), 0, true);
            monPanneauPhrases->Rafraichis();
            // The result is ignored: a phrase ends here even without articles, and does not fall
            // through to the definitions.
            PrendsPhrases(xml, titre);
            return;
        }
    }
    if (IPanneauDefinitions* definitions = Panneau(monPanneauDefinitions)) {
        definitions->MetsMotEnContexte(mot, motTexte, mot);
        monPanneauDefinitions->Rafraichis();
        xml = monPanneauDefinitions->DonneXML();
        titre = monPanneauDefinitions->DonneTitre(UniChaine(), 1);
    }
}

int CtrlCombinatoire::CompareCombis(CtrlCombinatoire& ctrl, const Entree& a, const Entree& b, int colonne,
                                    int ordre) {
    if (colonne == kColonneForce) {
        int c = a.CompareOrdre(b);
        if (ordre == kOrdreDescendant)
            c = -c;
        // Equal strengths fall through to the text, which stays ascending even when the strength
        // order is descending; only the first column reverses the text.
        if (c != 0)
            return c;
    }
    const R& mot = ctrl.DonneMotOuVide();
    // Both texts are prepared against the same page word before CompareTexte, so that the
    // comparison is on like terms.
    a.PrepareTexte(mot);
    b.PrepareTexte(mot);
    int c = a.CompareTexte(b);
    if (colonne == kColonnePremiere && ordre == kOrdreDescendant)
        c = -c;
    return c;
}

bool CtrlCombinatoire::CorrespondAuFiltreDeLaPage(const Entree& entree) const {
    // The filter is matched against the simple text, not the text DonneForceCombi builds with the
    // page's word.
    return CorrespondAuFiltre(entree.DonneTexteSimple(), entree.DonneValeur(), entree.DonneDegre(),
                              DonneFiltre());
}
