/*
 * Holds the behaviour that dictionary pages share: the current word, its titles and homographs,
 * saved states and the handling of clicked links. A new word enters through PrendsMotResultat,
 * which flags the page for refresh; TermineRafraichissement clears the flag and asks the window to
 * redisplay. Titles, replacement words and homographs are then read from the stored word, the
 * selection, the language and the analyser. TraiteLien either searches again in this page or hands
 * the target to the links object, which is created on first use. The window pointer may be null
 * and is tested before each use.
 */
#include "dictionnaires/controle/CtrlDictionnaires.h"

#include "application/Prefs.h"
#include "dictionnaires/controle/EtatWikipedia.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/InterfaceAnalex.h"

#include <cstdlib>

// ---------------------------------------------------------------------------------------------------
// A word of a list of results

CtrlDictionnaires::MotResultat::MotResultat(R* motResultat, bool mot) : monMotResultat(motResultat) {
    // Without a result the members keep the values they were declared with.
    if (!motResultat)
        return;
    // The headword is preferred; the word itself is taken when the caller asks for it or when the
    // entry has no headword.
    if (mot || motResultat->DonneVedette().EstVide())
        monTexte = motResultat->DonneMot();
    else
        monTexte = motResultat->DonneVedette();
    maCategorie = motResultat->DonneTexteCategorie();
    maCleTriCategorie = motResultat->DonneCleCategorie();
    monNumero = static_cast<std::uint32_t>(motResultat->DonneNumeroEntree());
    monMasqueFormat = motResultat->DonneDrapeaux();
}

// The object owns the result given to its constructor, so the caller must pass a heap object that
// nothing else deletes.
CtrlDictionnaires::MotResultat::~MotResultat() {
    delete monMotResultat;
}

// ---------------------------------------------------------------------------------------------------
// Construction

CtrlDictionnaires::CtrlDictionnaires(IFenOuvrages* fenetre) : CtrlDictionnaires(fenetre, nullptr) {}

CtrlDictionnaires::CtrlDictionnaires(IFenOuvrages* fenetre, CtrlDictionnaires* definitions)
    : maFenetre(fenetre), monCtrlDefinitions(definitions) {
    // Each controller starts with its own analyser, so the methods below use monAnalex without
    // testing it.
    monAnalex = InterfaceAnalex::CreeInstance();
    monIcone = ImageCommune::Nommee(kImageParDefaut);
}

CtrlDictionnaires::~CtrlDictionnaires() = default;

// Replaces the analyser made by the constructor. Null is ignored, which keeps monAnalex usable.
void CtrlDictionnaires::MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur) {
    if (analyseur)
        monAnalex = std::move(analyseur);
}

LiensAppliDictionnaires& CtrlDictionnaires::DonneLiensAppli() {
    if (!mesLiens)
        mesLiens = std::make_unique<LiensAppliDictionnaires>();
    return *mesLiens;
}

// ---------------------------------------------------------------------------------------------------
// The word of the page

CtrlDictionnaires::R* CtrlDictionnaires::DonneMotResultat() const {
    // An empty result counts as no word here, whereas DonneMotCourant and DonneVedetteAffichee
    // test only the pointer.
    if (!monMotResultat || monMotResultat->EstVide())
        return nullptr;
    return monMotResultat.get();
}

UniChaine CtrlDictionnaires::DonneMotDeResultat(const R* motResultat) {
    return motResultat ? motResultat->DonneMot() : UniChaine();
}

UniChaine CtrlDictionnaires::DonneMotCourant() {
    return DonneMotDeResultat(monMotResultat.get());
}

UniChaine CtrlDictionnaires::DonneVedetteAffichee() {
    if (!monMotResultat)
        return UniChaine();
    return monAnalex->DonneVedetteAffichee(*monMotResultat, true, true, false);
}

UniChaine CtrlDictionnaires::DonneSelectionOuMot() {
    // The cleaned text is written back to maSelection, so later readers see it too. If nothing
    // remains, the current word stands in for the selection.
    maSelection = maSelection.NettoieBlancs();
    if (maSelection.EstVide())
        return DonneMotCourant();
    return maSelection;
}

const UniChaine& CtrlDictionnaires::DonneXML() {
    return kUniChaineNulle;
}

// With headword "chat" and category text "nom", form 0 gives "chat, nom" and any other form gives
// "<b>chat</b>, nom". No word, or no headword, gives an empty string.
UniChaine CtrlDictionnaires::DonneTitreResultat(int forme) {
    const R* mot = DonneMotResultat();
    if (!mot || mot->DonneVedette().EstVide())
        return UniChaine();
    const UniChaine separateur(u", ");
    if (forme != 0)
        return UniChaine(u"<b>") + mot->DonneVedette() + UniChaine(u"</b>") + separateur + mot->DonneTexteCategorie();
    return mot->DonneVedette() + separateur + mot->DonneTexteCategorie();
}

UniChaine CtrlDictionnaires::DonneXMLHomographes() {
    UniChaine xml;
    const R* courant = DonneMotResultat();
    if (!courant)
        return xml;
    // The analyser takes languages as a bit mask: a language of value 1 gives mask 2, one of value
    // 3 gives mask 8.
    const unsigned masque = 1u << static_cast<unsigned>(maLangue);
    const std::vector<R> homographes = monAnalex->DonneHomographes(*courant, masque);
    // The loop leaves out the current word, so a list of two that contains it yields one element.
    // Below two, the result is an empty string rather than an empty homographs element.
    if (homographes.size() < 2)
        return xml;
    // Every value goes through the pages' escaping: a personal word may hold any character.
    xml += UniChaine(u"<homographes>");
    for (const R& homographe : homographes) {
        if (homographe == *courant)
            continue;
        const UniChaine& cle = homographe.DonneCleCategorie();
        // The short label falls back to the full category text when the entry has no category key.
        const UniChaine courte = cle.EstVide() ? homographe.DonneTexteCategorie() : cle;
        const UniChaine affichee = monAnalex->DonneVedetteAffichee(homographe, false, false, false);
        const bool perso = (homographe.DonneDrapeaux() & R::kMotPersonnel) != 0;
        xml += UniChaine::Format(UniChaine(u"<homographe categ_courte=\"%s\" categ_longue=\"%s\" "
                                           u"id=\"quildico:homographe_%s\" perso=\"%s\"/>\n"),
                                 lexivor::EchappeXML(courte), lexivor::EchappeXML(affichee),
                                 lexivor::EchappeXML(homographe.DonneIdentifiant()),
                                 UniChaine(perso ? u"vrai" : u"faux"));
    }
    xml += UniChaine(u"</homographes>");
    return xml;
}

void CtrlDictionnaires::DonneMotRemplacement(int* numero, std::vector<UniChaine>* mots) {
    DonneMotRemplacementPour(DonneMotSelectionnay(), numero, mots);
}

// Both pointers are optional: a null number starts the index at -1, and a null list sends the
// words to a local one that is dropped. A selected result is matched against the current word;
// with no selection at all, the current word is passed in both roles.
void CtrlDictionnaires::DonneMotRemplacementPour(const R* selection, int* numero, std::vector<UniChaine>* mots) {
    int index = numero ? *numero : -1;
    std::vector<UniChaine> locaux;
    std::vector<UniChaine>& liste = mots ? *mots : locaux;
    const R* courant = DonneMotResultat();
    if (selection && courant) {
        monAnalex->DonneMotsRemplacement(*selection, *courant, index, liste);
    } else if (courant && maSelection.EstVide()) {
        monAnalex->DonneMotsRemplacement(*courant, *courant, index, liste);
    } else {
        // Reached when there is no current word, or when text is selected without a result for it.
        // The text is appended, so index 0 designates it only if the caller's list came in empty.
        index = 0;
        liste.push_back(DonneSelectionOuMot());
    }
    if (numero)
        *numero = index;
}

// ---------------------------------------------------------------------------------------------------
// Page settings

void CtrlDictionnaires::MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante) {
    // Setting the same variant again must not trigger a refresh.
    if (variante == maVarianteContenu)
        return;
    maVarianteContenu = variante;
    MarqueARafraichir();
}

void CtrlDictionnaires::MetsLangue(eLangue langue) {
    maLangue = langue;
    // The linked definitions controller has to follow the language of this page. Unlike the
    // content variant, the change does not flag this page for refresh here.
    if (monCtrlDefinitions)
        monCtrlDefinitions->MetsLangue(langue);
}

UniChaine CtrlDictionnaires::DonneResumeOuNom(CtrlDictionnaires* page) {
    if (!page)
        return UniChaine();
    const UniChaine& resume = page->DonneResume();
    // An empty summary is still returned when the page has results; the italic work name appears
    // only when there is neither a summary nor a result.
    if (!resume.EstVide() || page->ADesResultats())
        return resume;
    return UniChaine(u"<i>") + page->DonneNomOuvrage(0) + UniChaine(u"</i>");
}

// ---------------------------------------------------------------------------------------------------
// The steps every page shares

void CtrlDictionnaires::PrendsMotResultat(const R* motResultat) {
    // With a word the count goes to -1 until something sets it; without one it is 0 at once.
    monNbResultats = motResultat ? -1 : 0;
    monARafraichir = true;
    // The window is called before the word is replaced, so during this call monMotResultat still
    // holds the previous one.
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    // The page keeps a clone, not the caller's pointer. The clone is made before the old word is
    // released, so this line also accepts the page's own current word.
    monMotResultat = motResultat ? motResultat->Clone() : nullptr;
}

void CtrlDictionnaires::TermineRafraichissement() {
    // Cleared before the window is told, so that a redisplay started from the call finds the page
    // up to date.
    monARafraichir = false;
    if (maFenetre)
        maFenetre->OuvrageDemandeReaffichage(this);
}

EtatAbstrait* CtrlDictionnaires::TermineEtat(EtatAbstrait* etat) {
    // The window may add its part to the state; the same pointer comes back, null included, so the
    // call can end a return statement.
    if (etat && maFenetre)
        maFenetre->OuvrageProduitEtat(this, etat);
    return etat;
}

UniChaine CtrlDictionnaires::DonneTitreOuvrageAnalyseur(int ouvrage, const UniChaine& mot, int forme) {
    int nombre = -1;
    UniChaine motTitre = mot;
    // An explicit word is titled with count -1. An empty one means the page's own word and count,
    // and if that has no title either, the work name is returned with the count.
    if (mot.EstVide()) {
        nombre = DonneNbResultats();
        motTitre = DonneTitreResultat(forme);
    }
    if (motTitre.EstVide())
        return DonneNomOuvrage(nombre);
    return InterfaceAnalex::DonneTitreOuvrage(ouvrage, nombre, motTitre, maLangue);
}

// ---------------------------------------------------------------------------------------------------
// States

void CtrlDictionnaires::RetablisEtat(const EtatAbstrait* etat) {
    if (maFenetre)
        maFenetre->OuvrageRetablitEtat(this, etat);
}

// Rebuilds a state from text fields by position: 1 entry number, 2 current string, 4 word, 5 work,
// 6 options; fields 0 and 3 are not read. A shorter list is accepted and leaves the remaining
// values as CreeEtat set them.
EtatAbstrait* CtrlDictionnaires::CreeEtatDepuisListe(const std::vector<UniChaine>& champs) {
    EtatAbstrait* etat = CreeEtat();
    if (!etat)
        return nullptr;
    etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(DonneTypeDictionnaire()));
    const std::size_t n = champs.size();
    // Text that does not start with a number reads as 0, which skips the entry lookup below.
    if (n > 1)
        etat->MetsNoMot(std::atoi(champs[1].EnUTF8().c_str()));
    if (n > 2)
        etat->MetsChaineCourante(champs[2]);
    // An empty word takes the current string, so field 2 must be stored first. With four fields or
    // fewer this fallback does not run.
    if (n > 4)
        etat->MetsMot(champs[4].EstVide() ? etat->DonneChaineCourante() : champs[4]);
    if (etat->DonneNoMot() > 0)
        etat->MetsMotResultat(monAnalex->DonneMotResultatEntree(etat->DonneNoMot()));
    if (n > 5)
        etat->MetsOuvrage(champs[5]);
    // Options come last, so an override receives a state whose other fields are already filled.
    if (n > 6)
        DeserialiseOptionsEtat(etat, champs[6]);
    return etat;
}

// ---------------------------------------------------------------------------------------------------
// Links

void CtrlDictionnaires::AfficheMotDansOuvrage(int type, const UniChaine& mot, const R* motResultat) {
    DonneLiensAppli().OuvreDictionnaires(type, mot, motResultat, OptionRecherche());
}

bool CtrlDictionnaires::RechercheChaineEtRafraichis(const UniChaine& texte) {
    RechercheChaine(texte);
    return Rafraichis();
}

// Returns true when the link was dealt with here, even if the search it started found nothing.
// False covers unknown kinds, targets that cannot be read and the phonetics switch.
bool CtrlDictionnaires::TraiteLien(const UniChaine& lien) {
    switch (XMLGenerateurOuvrage::DonneTypeLien(lien)) {
    case XMLGenerateurOuvrage::kLienAucun:
        // A link of no special kind is itself the text to search.
        RechercheChaineEtRafraichis(lien);
        return true;
    case XMLGenerateurOuvrage::kLienMotCliquay:
        RechercheChaineEtRafraichis(XMLGenerateurOuvrage::DonneMotDansMotCliquay(lien));
        return true;
    case XMLGenerateurOuvrage::kLienHomographe:
    case XMLGenerateurOuvrage::kLienVoirDefinitions: {
        // A fragment that does not decode is a link of no kind this page knows.
        const auto mot = monAnalex->DecodeFragment(XMLGenerateurOuvrage::DonneFragmentEncodayHomographeOuVoirDef(lien));
        if (!mot)
            return false;
        // Both kinds carry an encoded entry and differ only in the work opened: the definitions
        // type for one, type 0 for the other.
        const bool definitions = XMLGenerateurOuvrage::DonneTypeLien(lien) == XMLGenerateurOuvrage::kLienVoirDefinitions;
        AfficheMotDansOuvrage(definitions ? kTypeDefinitions : 0, mot->DonneMot(), mot.get());
        return true;
    }
    case XMLGenerateurOuvrage::kLienVedette: {
        const auto mot = monAnalex->DecodeFragment(XMLGenerateurOuvrage::DonneFragmentEncodayVedette(lien));
        if (!mot)
            return false;
        // Calls the links object directly because AfficheMotDansOuvrage passes default options,
        // and this link needs one flag set.
        OptionRecherche options;
        options.drapeaux[2] = true;
        DonneLiensAppli().OuvreDictionnaires(0, mot->DonneMot(), mot.get(), options);
        return true;
    }
    case XMLGenerateurOuvrage::kLienArticleGuides: {
        const std::uint64_t article = XMLGenerateurOuvrage::DonneArticleGuides(lien);
        // Zero stands for a link without a readable article number.
        if (article == 0)
            return false;
        DonneLiensAppli().OuvreGuides(article, XMLGenerateurOuvrage::DonneChaineRechercheGuide(lien));
        return true;
    }
    case XMLGenerateurOuvrage::kLienArticleGuidesMarque: {
        const std::uint64_t article = XMLGenerateurOuvrage::DonneArticleGuidesAvecMarque(lien);
        if (article == 0)
            return false;
        DonneLiensAppli().OuvreGuides(article, UniChaine());
        return true;
    }
    case XMLGenerateurOuvrage::kLienWikipedia: {
        const UniChaine article = XMLGenerateurOuvrage::DonneArticleWikipedia(lien);
        if (article.EstVide())
            return false;
        // The article is looked up in the word's own language; the page language serves when there
        // is no word or its language is undefined.
        const R* mot = monMotResultat.get();
        eLangue langue = mot ? mot->DonneLangue() : kLangueIndefinie;
        if (langue == kLangueIndefinie)
            langue = maLangue;
        auto* etat = new EtatWikipedia(DonneURLArticleWikipedia(article, langue));
        etat->MetsTypeDictionnaire(kTypeWikipedia);
        DonneLiensAppli().AfficheEtatDictionnaires(etat, false);
        // Gives up this function's hold on the state, so it must come after the state has been
        // shown.
        etat->Relache();
        return true;
    }
    case XMLGenerateurOuvrage::kLienAlphabetPhonetique:
        // The page shows its phonetics again; the view must not follow the link.
        BasculeAlphabetPhonetique();
        return false;
    // Reported as handled although nothing is done.
    case XMLGenerateurOuvrage::kLienInerte:
        return true;
    default:
        return false;
    }
}

void CtrlDictionnaires::BasculeAlphabetPhonetique() {
    // Without preferences neither the setting nor the stored copy changes. The new value must be
    // in the member before saving, since the save reads it from there.
    if (Prefs* prefs = DonneLiensAppli().DonnePrefs()) {
        monAlphabetPhonetique = prefs->BasculeOptionDeuxEtats();
        EnregistreAlphabetPhonetique();
    }
}

void CtrlDictionnaires::EnregistreAlphabetPhonetique() {
    Prefs* prefs = DonneLiensAppli().DonnePrefs();
    if (!prefs)
        return;
    // Builds the path reglages, phonetique, alphabet, each level added to the one before. The leaf
    // receives the address of the member, not a copy made here.
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine(u"reglages")))
        ->AjouteEnfant(new Adaptateur1(UniChaine(u"phonetique")))
        ->AjouteEnfant(new Adaptateur1(UniChaine(u"alphabet"), &monAlphabetPhonetique));
    prefs->MetsValeur(&racine);
}
