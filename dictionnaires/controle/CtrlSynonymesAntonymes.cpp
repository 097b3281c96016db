/*
 * Builds the synonyms or antonyms page for a word and follows the links the user clicks in it.
 * MetsMotResultat clears what belonged to the former word, then LanceRecherche obtains a generator
 * that later calls use for the count, the XML and the highlighting. TraiteLien turns a link into a
 * picked text and, where it can, a picked reading; MetsAJourDefinitions shows that pair in the
 * side panel and DonneMotRemplacement starts from the text to propose replacements. The generator
 * may be null, so its users test it first.
 */
#include "dictionnaires/controle/CtrlSynonymesAntonymes.h"

#include "dictionnaires/controle/EtatSynonymesAntonymes.h"
#include "dictionnaires/controle/IPanneauDefinitions.h"
#include "fondation/IFenOuvrages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <algorithm>

namespace {
constexpr int kOuvrageSynonymes = 2;
constexpr int kOuvrageAntonymes = 3;
} // namespace

CtrlSynonymesAntonymes::CtrlSynonymesAntonymes(IFenOuvrages* fenetre, bool synonymes,
                                               CtrlDictionnaires* definitions)
    : CtrlDictionnaires(fenetre, definitions), monEstSynonymes(synonymes) {}

// Defaulted here rather than in the header, where XMLGenerateurSynonymes is only declared:
// unique_ptr needs the complete type to delete the generator.
CtrlSynonymesAntonymes::~CtrlSynonymesAntonymes() = default;

// monOptionNom is set by CalculeNbResultats, so the name can differ before and after a search.
UniChaine CtrlSynonymesAntonymes::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(monEstSynonymes ? kOuvrageSynonymes : kOuvrageAntonymes, nombre,
                                            monOptionNom, maLangue);
}

UniChaine CtrlSynonymesAntonymes::DonneTitre(const UniChaine& mot, int forme) {
    return DonneTitreOuvrageAnalyseur(monEstSynonymes ? kOuvrageSynonymes : kOuvrageAntonymes, mot, forme);
}

// dynamic_cast of a null pointer gives null, so a page without a side panel takes the same path as
// one whose panel is of another kind.
IPanneauDefinitions* CtrlSynonymesAntonymes::DonnePanneauDefinitions() const {
    return dynamic_cast<IPanneauDefinitions*>(monCtrlDefinitions);
}

// ---------------------------------------------------------------------------------------------------
// The word and its page

void CtrlSynonymesAntonymes::MetsMotResultat(const R* motResultat, const UniChaine&) {
    PrendsMotResultat(motResultat);
    // The old generator and selection must go before LanceRecherche, which leaves monGenerateur
    // alone when there is no word: the former word's list would otherwise stay on the page. The
    // count of -1 lasts only until LanceRecherche ends with CalculeNbResultats.
    monNbResultats = -1;
    monGenerateur.reset();
    maSelection = UniChaine();
    monMotSelection.reset();
    LanceRecherche();
}

void CtrlSynonymesAntonymes::LanceRecherche() {
    if (monMotResultat) {
        bool remplacable = false;
        // Must come before the generator is requested, because remplacable goes through this call
        // and is then handed on. DonneMotRemplacement later asks the generator for EstRemplacable.
        monAnalex->PrepareSynonymes(*monMotResultat, remplacable);
        monGenerateur =
            monAnalex->DonneGenerateurSynonymes(*monMotResultat, true,
                                                monEstSynonymes ? XMLGenerateurSynonymes::kPlaceSynonymes
                                                                : XMLGenerateurSynonymes::kPlaceAntonymes,
                                                remplacable);
    }
    CalculeNbResultats();
}

// Without a generator the count is 0 and the name option false, so nothing remains from an earlier
// search.
int CtrlSynonymesAntonymes::CalculeNbResultats() {
    monOptionNom = monGenerateur && monGenerateur->DonneOptionNom();
    monNbResultats = monGenerateur ? monGenerateur->DonneNbResultats() : 0;
    return monNbResultats;
}

bool CtrlSynonymesAntonymes::Rafraichis() {
    if (!EstARafraichir())
        return false;
    if (monGenerateur) {
        // Options and marked text are set before DonneXML because the XML is built under the
        // generator's current settings.
        monGenerateur->MetsOptionsAffichage(0, true);
        monGenerateur->MetsTexteMarque(monTexteMarque);
        monXML = monGenerateur->DonneXML(2);
    } else {
        monXML = UniChaine();
    }
    TermineRafraichissement();
    return true;
}

bool CtrlSynonymes::Rafraichis() {
    // When no refresh is due the count stays as it is, and the base method returns false without
    // building anything.
    if (EstARafraichir())
        CalculeNbResultats();
    return CtrlSynonymesAntonymes::Rafraichis();
}

UniChaine CtrlSynonymesAntonymes::DonneXMLSecondaire() {
    return monGenerateur ? monGenerateur->DonneXML(2) : UniChaine();
}

void CtrlSynonymesAntonymes::MetsMotsASurligner(const UniChaine& texte, unsigned options, bool actif) {
    if (!monGenerateur)
        return;
    // Bits 0x1, 0x2 and 0x8 are added to whatever the caller asks: options 0x4 become 0xF, and 0
    // becomes 0xB. The text goes to the generator only; monTexteMarque keeps its value, which the
    // next effective Rafraichis passes again.
    monGenerateur->MetsOptionsAffichage(options | 0x1 | 0x2 | 0x8, actif);
    monGenerateur->MetsTexteMarque(texte);
}

// ---------------------------------------------------------------------------------------------------
// The picked word

void CtrlSynonymesAntonymes::RetireParentheses() {
    // Only the signs go, their content stays: "grand(e)" becomes "grande".
    std::u16string texte(maSelection.Vue());
    std::erase_if(texte, [](char16_t c) { return c == u'(' || c == u')'; });
    maSelection = UniChaine(std::move(texte));
}

// Returns true once a link has been taken as a pick, and also for an empty link, which just shows
// the current selection again. A group link returns false with the selection and the last link
// untouched; an unknown type goes to the base class and returns false whatever the base answers.
bool CtrlSynonymesAntonymes::TraiteLien(const UniChaine& lien) {
    using G = XMLGenerateurSynonymes;
    if (!lien.EstVide()) {
        switch (G::DonneTypeLien(lien)) {
        case G::kLienGroupe:
            return false;
        case G::kLienMot:
        case G::kLienMotPhylactere: {
            monDernierLien = lien;
            const UniChaine identificateur = G::DonneTypeLien(lien) == G::kLienMot
                                                 ? G::DonneIdentificateurDansLien(lien)
                                                 : G::DonneIdentificateurDansLienPhylactere(lien);
            // The reading is decoded first, since the picked text is then taken from it.
            monMotSelection = monAnalex->DecodeFragment(identificateur);
            maSelection = DonneMotDeResultat(monMotSelection.get());
            break;
        }
        case G::kLienTexte:
            monDernierLien = lien;
            G::DonneChDansLien(lien, maSelection);
            monMotSelection.reset();
            RetireParentheses();
            // The thesaurus's words come as texts: the reading the analyser finds for the text, in the
            // context of the page's word, is the picked word, so that the side panel shows the word
            // clicked rather than the page's own.
            if (monMotResultat && !maSelection.EstVide())
                monMotSelection = monAnalex->DonneMotResultatEnContexte(maSelection, *monMotResultat);
            break;
        case G::kLienVedette:
            // Without a word of its own the page has nothing to pick.
            if (!monMotResultat)
                return false;
            // The page keeps its own word, so the selection holds a clone that can be reset
            // separately.
            monMotSelection = monMotResultat->Clone();
            maSelection = monMotResultat->DonneMot();
            break;
        case G::kLienTextePhylactere:
        case G::kLienTextePhylactereBis:
            monDernierLien = lien;
            G::DonneChDansLienPhylactere(lien, maSelection);
            // With the reading dropped, MetsAJourDefinitions falls back to the page's word, while
            // maSelection still holds the clicked text for DonneMotRemplacement.
            monMotSelection.reset();
            break;
        default:
            CtrlDictionnaires::TraiteLien(lien);
            return false;
        }
    }
    if (DonnePanneauDefinitions()) {
        monCtrlDefinitions->MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu());
        MetsAJourDefinitions();
    }
    return true;
}

void CtrlSynonymesAntonymes::MetsAJourDefinitions() {
    IPanneauDefinitions* panneau = DonnePanneauDefinitions();
    if (!panneau)
        return;
    // Both a text and a reading are needed to show a word in context; with either one lacking, the
    // panel gets the page's word.
    if (maSelection.EstVide() || !monMotSelection)
        monCtrlDefinitions->MetsMotResultat(DonneMotResultat(), UniChaine());
    else
        panneau->MetsMotEnContexte(DonneMotResultat(), maSelection, monMotSelection.get());
    monCtrlDefinitions->Rafraichis();
}

void CtrlSynonymesAntonymes::DonneMotRemplacement(int* numero, std::vector<UniChaine>* mots) {
    const R* courant = DonneMotResultat();
    if (!courant)
        return;
    std::vector<UniChaine> locaux;
    std::vector<UniChaine>& liste = mots ? *mots : locaux;
    int index = numero ? *numero : 0;
    // The reading that suits the page's word is preferred; the text is analysed alone only when
    // the context gives none.
    std::unique_ptr<R> choisi = monAnalex->DonneMotResultatEnContexte(maSelection, *courant);
    if (!choisi)
        choisi = monAnalex->DonneMotResultatSeul(maSelection, 6);
    const auto dejaOffert = [&] { return std::find(liste.begin(), liste.end(), maSelection) != liste.end(); };
    // The reading serves only if it has a non-zero entry number and is spelled exactly like the
    // selection; otherwise the forms offered could belong to another word.
    if (choisi && !choisi->EstVide() && choisi->DonneNumeroEntree() != 0 &&
        choisi->DonneMot().Egal(maSelection)) {
        monAnalex->DonneMotsRemplacement(*choisi, *courant, index, liste);
    } else if (monGenerateur && monGenerateur->EstRemplacable() && (maSelection.EstVide() || dejaOffert())) {
        monAnalex->DonneMotsRemplacement(*courant, *courant, index, liste);
    } else {
        // The picked text becomes the sole proposal: a list of "a", "b" with index 1 and selection
        // "c" leaves as "c" with index 0.
        liste.clear();
        liste.push_back(maSelection);
        index = 0;
    }
    if (numero)
        *numero = index;
}

// ---------------------------------------------------------------------------------------------------
// States

EtatAbstrait* CtrlSynonymes::CreeEtat() {
    auto* etat = new EtatSynonymes();
    // The word recorded is the one the side panel shows, not monMotSelection; without a panel or a
    // word in it, these two fields keep their initial values.
    if (monCtrlDefinitions)
        if (const R* mot = monCtrlDefinitions->DonneMotResultat()) {
            etat->MetsChaine(EtatSynonymesAntonymes::kChaineMotSelection, mot->DonneMot());
            etat->MetsNoMotSelection(mot->DonneNumeroEntree());
        }
    etat->MetsChaine(EtatSynonymesAntonymes::kChaineTexteMarque, monTexteMarque);
    etat->MetsChaine(EtatSynonymesAntonymes::kChaineDernierLien, monDernierLien);
    return TermineEtat(etat);
}

EtatAbstrait* CtrlAntonymes::CreeEtat() {
    auto* etat = new EtatAntonymes();
    etat->MetsChaine(EtatSynonymesAntonymes::kChaineTexteMarque, monTexteMarque);
    etat->MetsChaine(EtatSynonymesAntonymes::kChaineDernierLien, monDernierLien);
    return TermineEtat(etat);
}

void CtrlSynonymes::RetablisEtat(const EtatAbstrait* etat) {
    // A state of another class skips these two texts but still goes through the base. The page is
    // then marked so that the next Rafraichis applies the restored marked text.
    if (const auto* synonymes = dynamic_cast<const EtatSynonymes*>(etat)) {
        monTexteMarque = synonymes->DonneChaine(EtatSynonymesAntonymes::kChaineTexteMarque);
        monDernierLien = synonymes->DonneChaine(EtatSynonymesAntonymes::kChaineDernierLien);
    }
    CtrlDictionnaires::RetablisEtat(etat);
    MarqueARafraichir();
}
