/*
 * Builds the conjugation page of one verb and answers the links clicked in it. A word enters
 * through MetsMotResultat, which throws away the old generator and XML and marks the page;
 * Rafraichis then asks the analyser for a generator with the current option table and takes the
 * page XML from it. The titles and the secondary XML read that same generator, so they give more
 * once a refresh has succeeded. Links change the option table, and one of them also flips the
 * phonetics flag, which is kept in the preferences and copied into the table.
 */
#include "dictionnaires/controle/CtrlConjugaison.h"

#include "application/Prefs.h"
#include "dictionnaires/controle/EtatConjugaison.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurConjugaisons.h"
#include "lexivor/XMLGenerateurDefinitions.h"

namespace {

// The number that the analyser's name and title calls expect. It is not the dictionary type
// kTypeConjugaison, and the two must not be swapped.
constexpr int kOuvrageConjugaison = 4;
constexpr const char16_t* kSectionReglage = u"bibliotheque";
constexpr const char16_t* kCleReglage = u"conjPhonetique";

// The word results that the analyser's count must not be asked for.
constexpr std::uint32_t kDrapeauSansCompte = InterfaceAnalex_MotResultat::kMotCorrige;

// root → "bibliotheque" → "conjPhonetique" bound to `champ`.
void ConstruisArbre(Adaptateur1& racine, bool* champ) {
    // The leaf gets the address of the flag, so the bool must live as long as the tree is in use.
    // Both callers keep the tree local.
    racine.AjouteEnfant(new Adaptateur1(UniChaine(kSectionReglage)))
        ->AjouteEnfant(new Adaptateur1(UniChaine(kCleReglage), champ));
}

} // namespace

CtrlConjugaison::CtrlConjugaison(IFenOuvrages* fenetre) : CtrlDictionnaires(fenetre) {
    // The setting is read first because InitialiseOptions copies the flag into the option table.
    LisReglage();
    InitialiseOptions();
}

CtrlConjugaison::~CtrlConjugaison() = default;

// ---------------------------------------------------------------------------------------------------
// The setting and the options

void CtrlConjugaison::LisReglage() {
    Prefs* prefs = DonneLiensAppli().DonnePrefs();
    // Without preferences the flag keeps the value it had, false for a new controller.
    if (!prefs)
        return;
    Adaptateur1 racine{UniChaine()};
    ConstruisArbre(racine, &monAffichePhonetique);
    prefs->DonneValeur(&racine);
}

void CtrlConjugaison::SauveReglage() {
    Prefs* prefs = DonneLiensAppli().DonnePrefs();
    if (!prefs)
        return;
    // The tree is bound to a local copy, so nothing done through its pointer while saving can
    // alter the member.
    bool copie = monAffichePhonetique;
    Adaptateur1 racine{UniChaine()};
    ConstruisArbre(racine, &copie);
    prefs->MetsValeur(&racine);
}

void CtrlConjugaison::InitialiseOptions() {
    mesOptions[lexivor::kOptionConjugaisonAfficherPhonetique] = monAffichePhonetique ? 1u : 0u;
    mesOptions[lexivor::kOptionConjugaisonVariantePhonetique] = 0;
}

void CtrlConjugaison::RetireOptionsVerbe() {
    for (const UniChaine* nom :
         {&lexivor::kOptionConjugaisonEstFormePronominale, &lexivor::kOptionConjugaisonAuxiliaireCourant,
          &lexivor::kOptionConjugaisonMasqueOptionAccordAvecAvoir,
          &lexivor::kOptionConjugaisonMasqueOptionAccordAvecEtre})
        mesOptions.Supprime(*nom);
}

// ---------------------------------------------------------------------------------------------------
// The word and the page

void CtrlConjugaison::MetsMotResultat(const R* motResultat, const UniChaine& texte) {
    // A null word empties the existing one instead of removing it, so that the next Rafraichis
    // gets past its null test and clears the page.
    if (motResultat)
        monMotResultat = motResultat->Clone();
    else if (monMotResultat)
        monMotResultat->Vide();
    MetsNbResultats(0);
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    monGenerateur.reset();
    monXML = UniChaine();
    RetireOptionsVerbe();
    // The count stays 0 unless the word may be asked about and is not classed as a non-verb. The
    // flag is tested first, which keeps corrected words away from the analyser; monMotResultat was
    // cloned above, so it can be dereferenced here.
    if (motResultat && (motResultat->DonneDrapeaux() & kDrapeauSansCompte) == 0 &&
        monAnalex->DonneCodeClasse(*monMotResultat) != InterfaceAnalex::kClasseNonVerbe)
        MetsNbResultats(monAnalex->DonneNbConjugaisons(*monMotResultat));
    MarqueARafraichir();
}

bool CtrlConjugaison::Rafraichis() {
    if (!EstARafraichir() || !monMotResultat)
        return false;
    monGenerateur.reset();
    monXML = UniChaine();
    // The mark goes before the generator is requested: when none comes back, the XML stays empty
    // and nothing is retried until something marks the page again.
    EffaceMarqueARafraichir();
    if (monMotResultat->EstVide())
        return false;
    monGenerateur = monAnalex->DonneGenerateurConjugaisons(*monMotResultat, &mesOptions);
    if (!monGenerateur)
        return false;
    // Form 1 is the short display and 2 the full one. The last argument is 0 for the page and 1 in
    // DonneXMLSecondaire.
    monXML = monGenerateur->DonneXML(monAffichageCourt ? 1 : 2, 0, 0);
    if (maFenetre)
        maFenetre->OuvrageDemandeReaffichage(this);
    return true;
}

void CtrlConjugaison::MetsSelection(const R*, const UniChaine& texte) {
    maSelection = DeveloppePronoms(texte);
}

UniChaine CtrlConjugaison::DonneXMLSecondaire() {
    if (!monGenerateur)
        return UniChaine();
    return monGenerateur->DonneXML(monAffichageCourt ? 1 : 2, 0, 1);
}

// ---------------------------------------------------------------------------------------------------
// Names and titles

UniChaine CtrlConjugaison::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageConjugaison, nombre, false, maLangue);
}

UniChaine CtrlConjugaison::DonneNomOuvrageComplet() {
    UniChaine nom = DonneNomOuvrage(-1);
    if (monGenerateur)
        nom += monGenerateur->DonneComplementNomOuvrage();
    return nom;
}

UniChaine CtrlConjugaison::DonneTitre(const UniChaine& mot, int forme) {
    UniChaine titre = DonneTitreOuvrageAnalyseur(kOuvrageConjugaison, mot, forme);
    if (forme == 2 && monGenerateur)
        titre += monGenerateur->DonneComplementTitre();
    return titre;
}

UniChaine CtrlConjugaison::DonneTitreResultat(int forme) {
    const R* mot = DonneMotResultat();
    if (!mot || mot->DonneVedette().EstVide())
        return UniChaine();
    const UniChaine separateur(u", ");
    if (forme == 0)
        return mot->DonneVedette() + separateur + mot->DonneTexteCategorie();
    // For the headword "laver", form 0 gives "laver, " and the category as plain text; the other
    // forms give "<b>se laver</b>, " and the category when the pronominal option is 1.
    const bool pronominale =
        lexivor::DonneOptionConjugaison(mesOptions, lexivor::kOptionConjugaisonEstFormePronominale) == 1;
    return UniChaine(u"<b>") + UniChaine(pronominale ? u"se " : u"") + mot->DonneVedette() + UniChaine(u"</b>") +
           separateur + mot->DonneTexteCategorie();
}

// ---------------------------------------------------------------------------------------------------
// States

EtatAbstrait* CtrlConjugaison::CreeEtat() {
    auto* etat = new EtatConjugaison();
    etat->MetsOptions(mesOptions);
    // The name is made from maLangue, so none is stored while the language is undefined.
    if (maLangue != kLangueIndefinie) {
        const UniChaine nom = DonneNomOuvrageComplet();
        if (!nom.EstVide())
            etat->MetsOuvrage(nom);
    }
    return TermineEtat(etat);
}

void CtrlConjugaison::RetablisEtat(const EtatAbstrait* etat) {
    // The restored options may show phonetics otherwise than the setting: the setting stays.
    if (const auto* conjugaison = dynamic_cast<const EtatConjugaison*>(etat)) {
        // The whole table is replaced, not merged: an option missing from the state is missing
        // here afterwards.
        mesOptions = conjugaison->DonneOptions();
        if (mesOptions.Possede(lexivor::kOptionConjugaisonVariantePhonetique))
            MarqueARafraichir();
    }
    CtrlDictionnaires::RetablisEtat(etat);
}

// ---------------------------------------------------------------------------------------------------
// Links

bool CtrlConjugaison::TraiteLien(const UniChaine& lien) {
    // A stale page (a failed Rafraichis, a new word) has no generator to read its links.
    if (monGenerateur)
        monGenerateur->LisLien(lien, mesOptions);
    // LisLien has already put the link's choices into mesOptions; the type now decides how the
    // page follows.
    switch (XMLGenerateurConjugaisons::DonneTypeLien(lien)) {
    case XMLGenerateurConjugaisons::kLienOptions:
        return true;
    case XMLGenerateurConjugaisons::kLienMarque:
        MarqueARafraichir();
        return true;
    case XMLGenerateurConjugaisons::kLienScript:
        // A second generator is made with the options just read, and the window runs its script.
        // The page's own generator and XML are left alone.
        if (monMotResultat && !monMotResultat->EstVide()) {
            const auto second = monAnalex->DonneGenerateurConjugaisons(*monMotResultat, &mesOptions);
            if (second && maFenetre)
                maFenetre->OuvrageExecuteJavaScript(this, second->DonneScript(XMLGenerateurConjugaisons::kLienScript, 0));
        }
        return true;
    case XMLGenerateurConjugaisons::kLienVerbe:
    case XMLGenerateurConjugaisons::kLienAffiche:
        // Rafraichis returns at once on an unmarked page, so the mark must come first.
        MarqueARafraichir();
        Rafraichis();
        return true;
    case XMLGenerateurConjugaisons::kLienPhonetique:
        // The flag is flipped before it is saved, and written to the table last, over anything
        // LisLien stored under that key.
        monAffichePhonetique = !monAffichePhonetique;
        SauveReglage();
        MarqueARafraichir();
        mesOptions[lexivor::kOptionConjugaisonAfficherPhonetique] = monAffichePhonetique ? 1u : 0u;
        return true;
    default:
        break;
    }
    // A link foreign to this page is read again as a definitions link, since both kinds can reach
    // this method.
    switch (XMLGenerateurDefinitions::DonneTypeLien(lien)) {
    case XMLGenerateurDefinitions::kLienRien:
        return false;
    case XMLGenerateurDefinitions::kLienMotPerso:
        DonneLiensAppli().AfficheMotDicoPerso(XMLGenerateurDefinitions::DonneIdentMotPerso(lien));
        return true;
    default:
        return CtrlDictionnaires::TraiteLien(lien);
    }
}

// ---------------------------------------------------------------------------------------------------
// Pronouns

UniChaine CtrlConjugaison::DeveloppePronoms(const UniChaine& texte) {
    UniChaine resultat = texte;
    const unsigned malgray = UniChaine::kMalgrayLigatures;
    // The short form is cut but its space kept: "ns lavons" becomes "nous" plus " lavons".
    if (resultat.CommencePar(UniChaine(u"ns "), malgray))
        resultat = UniChaine(u"nous") + resultat.SousChaine(2);
    else if (resultat.CommencePar(UniChaine(u"vs "), malgray))
        resultat = UniChaine(u"vous") + resultat.SousChaine(2);
    else if (resultat == UniChaine(u"ns"))
        resultat = UniChaine(u"nous");
    else if (resultat == UniChaine(u"vs"))
        resultat = UniChaine(u"vous");
    // Spaces are required on both sides, so "que ns lavons" is expanded while a word that merely
    // contains "ns" is not.
    resultat.Remplace(UniChaine(u" ns "), UniChaine(u" nous "));
    resultat.Remplace(UniChaine(u" vs "), UniChaine(u" vous "));
    return resultat;
}
