/*
 * Carries a lookup from the typed text or a chosen word to the page that shows it.
 * LanceNouvelleRecherche and SelectionneHomographe build a state and hand it to RetablisEtat,
 * which sets the language and the page, finds the word, shows it, renews the current request and
 * tells the observers. The word shown, its headword, its homographs and the results kept by
 * language are shared by these steps, so their order matters. The rest looks after the observers,
 * the language setting, calls passed on to the current page and the drawing of a random word.
 */
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"

#include "application/IdentiteProduit.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/controle/ReglagesBibliotheque.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/ICtrlBibliothequeObserver.h"
#include "fondrel/Traduction.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/CtrlCorrSimple.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"

#include <algorithm>

namespace {

using D = CtrlDictionnaires;
using R = InterfaceAnalex_MotResultat;

// A word result corrected from what was typed, or unknown: the window says the word shown differs.
constexpr std::uint32_t kDrapeauxCorrige = R::kMotInconnu | R::kMotCorrige;

// The window's buttons draw these: alone in the field they are no word to look up.
bool EstSymboleRefuse(const UniChaine& texte) {
    // Only a symbol alone is refused: the same character inside a longer text passes.
    if (texte.Longueur() != 1)
        return false;
    switch (texte[0]) {
    case u'\u25B6': // black right-pointing triangle
    case u'\u25BC': // black down-pointing triangle
    case u'\u25C6': // black diamond
    case u'\u25CF': // black circle
        return true;
    default:
        return false;
    }
}

// The controller works with two languages, so anything other than French gives French.
eLangue AutreLangue(eLangue langue) {
    return langue == kFrancais ? kAnglais : kFrancais;
}

std::unique_ptr<R> Copie(const R* motResultat) {
    return motResultat ? motResultat->Clone() : nullptr;
}

// A new state (one reference, the caller's).
EtatAbstrait* CreeEtat(const UniChaine& chaine, int type, const R* motResultat, const OptionRecherche& options) {
    auto* etat = new EtatAbstrait();
    etat->MetsChaineCourante(chaine);
    etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(type));
    // The state gets its own clone, so the caller's word result may go away once the state is
    // made.
    etat->MetsMotResultat(Copie(motResultat));
    etat->MetsOptionRecherche(options);
    return etat;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Life

CtrlBibliothequeImpl::CtrlBibliothequeImpl(IFenOuvrages* fenetre, IOuvrageActuelListener* listener,
                                           std::unique_ptr<LiensAppliDictionnaires> liens)
    : mesLiens(liens ? std::move(liens) : std::make_unique<LiensAppliDictionnaires>()),
      mesOuvrages(fenetre, listener, this),
      maFileRechercheALaFrappe(std::make_unique<sdd::FileOperations>(kNomFileRechercheALaFrappe)) {
    // Stays null if the page of that type is of another class, which RechercheChaine allows for.
    monCtrlRecherche = dynamic_cast<CtrlRecherche*>(mesOuvrages.DonneCtrlDictionnaires(D::kTypeRecherche));
    // The analysers must exist before the settings are loaded: ChargeFavoris passes this one to
    // each favourite it reads.
    monAnalyseur = InterfaceAnalex::CreeInstance();
    monAnalyseurPropositions = InterfaceAnalex::CreeInstance();
    ChargeRequeteCourante();
    ChargeDernierEtat();
    ChargeRequetesRecentes();
    reglages_bibliotheque::Lis(mesLiens->DonnePrefs(), reglages_bibliotheque::kCleModeRecherche, &monModeRecherche);
    ChargeLangue();
    ChargeFavoris();
    // The window-less controller only clears the navigation data: it shows nothing.
    if (fenetre)
        ChargeNavigation();
}

CtrlBibliothequeImpl::~CtrlBibliothequeImpl() {
    // The worker may still run: its completion must find no controller.
    AnnuleRechercheALaFrappe();
    maVie.reset();
    // Observers still registered belong to the controller and are deleted with it. One that must
    // outlive it has to be taken out with RetireObservateur first.
    for (ICtrlBibliothequeObserver* observateur : mesObservateurs)
        delete observateur;
    mesObservateurs.clear();
    VideResultats();
    // The controller holds one reference on the last state and gives it back here.
    if (monDernierEtat)
        monDernierEtat->Relache();
    monDernierEtat = nullptr;
    VideResultatsParLangue();
}

// Null is ignored, so the current analyser stays in place; the lookups use it without testing it.
void CtrlBibliothequeImpl::MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur) {
    if (analyseur)
        monAnalyseur = std::move(analyseur);
}

// ---------------------------------------------------------------------------------------------------
// Observers

void CtrlBibliothequeImpl::AjouteObservateur(ICtrlBibliothequeObserver* observateur) {
    // A second registration of the same observer is refused: it would be told twice, and the
    // destructor would delete it twice.
    if (!observateur ||
        std::find(mesObservateurs.begin(), mesObservateurs.end(), observateur) != mesObservateurs.end())
        return;
    mesObservateurs.push_back(observateur);
    // A newcomer gets the current request at once, without waiting for the next change.
    observateur->RequeteAChange(maRequeteCourante);
}

// The observer is only taken out of the list, not deleted: from here on it belongs to the caller
// again.
void CtrlBibliothequeImpl::RetireObservateur(ICtrlBibliothequeObserver* observateur) {
    auto trouve = std::find(mesObservateurs.begin(), mesObservateurs.end(), observateur);
    if (trouve != mesObservateurs.end())
        mesObservateurs.erase(trouve);
}

void CtrlBibliothequeImpl::SignaleMotCourantAChange() {
    // The loop walks the list itself, so an observer must not take itself out while it is being
    // told.
    for (ICtrlBibliothequeObserver* observateur : mesObservateurs)
        observateur->MotCourantAChange();
}

void CtrlBibliothequeImpl::SignaleRequeteAChange() {
    for (ICtrlBibliothequeObserver* observateur : mesObservateurs)
        observateur->RequeteAChange(maRequeteCourante);
}

// ---------------------------------------------------------------------------------------------------
// Lookups

bool CtrlBibliothequeImpl::AccepteMotResultat(const R* motResultat) const {
    // The analyser is not asked about a null result, so callers may pass a state's word result
    // without testing it.
    return motResultat && monAnalyseur->AccepteMotResultat(motResultat);
}

// The way in for a lookup asked for by the user. The text is cleaned in place and, if it was
// empty, receives the headword found. On refusal the alert is filled, false is returned and the
// page shown does not change.
bool CtrlBibliothequeImpl::LanceNouvelleRecherche(UniChaine& texte, const R* motResultat, int type,
                                                  DAlerteInfo& alerte, OptionRecherche options) {
    const R* resultat = motResultat;
    // A word result that names an entry, an unknown word or a search is shown as it is.
    const bool reutilisable =
        !resultat || (!(AccepteMotResultat(resultat) && resultat->DonneNumeroEntree() != 0) &&
                      !resultat->PossedeDrapeaux(R::kMotInconnu) && resultat->DonneGenre() != R::kGenreRecherche);
    if (!texte.EstVide() && !options.drapeaux[4] && reutilisable) {
        InterfaceAnalex::NettoieVedette(texte);
        // The kept results are indexed by language. The one for the language of the word shown
        // tells which text they were found for.
        auto entree = monMotResultat ? mesResultatsParLangue.find(monMotResultat->DonneLangue())
                                     : mesResultatsParLangue.end();
        // Another text was typed, so what was kept for the former headword no longer applies.
        if (entree != mesResultatsParLangue.end() && texte != entree->second->DonneTexteRecherche()) {
            VideResultatsParLangue();
        } else if (monMotResultat && !mesResultatsParLangue.empty()) {
            // The same headword again: the entry kept for the other language.
            auto autre = mesResultatsParLangue.find(AutreLangue(monMotResultat->DonneLangue()));
            // Asking for the same headword again switches language: with a French word shown, the
            // kept English entry is taken. If there is none, the result is null and the text
            // itself is searched.
            resultat = autre != mesResultatsParLangue.end() ? autre->second.get() : nullptr;
        }
    }
    // A word result the analyser accepts is enough by itself, so the text matters only without
    // one.
    if ((texte.EstVide() || EstSymboleRefuse(texte)) && !AccepteMotResultat(resultat)) {
        alerte = DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement,
                             texte.EstVide() ? _Tr("Aucun mot à rechercher")
                                             : _Tr("Ce symbole ne peut pas être recherché"),
                             _Tr("Tapez un mot ou une expression dans le champ de recherche, ou choisissez "
                                 "une proposition de la liste."));
        return false;
    }
    if (resultat && resultat->DonneLangue() != kLangueIndefinie) {
        const int langue = resultat->DonneLangue();
        options.langue = resultat->DonneLangue();
        std::unique_ptr<R>& place = mesResultatsParLangue[langue];
        // The result may already be the kept entry, found just above; cloning it onto itself would
        // be wasted work.
        if (place.get() != resultat)
            place = resultat->Clone();
        resultat = place.get();
    }
    int typeEtat = type;
    // Type 0 leaves the choice of work open. A page of kind 0 keeps its place; on another kind the
    // type stays 0 and RetablisEtat picks the page once the word is known.
    if (type == 0 && mesOuvrages.DonneCtrlCourant() && mesOuvrages.DonneCtrlCourant()->DonneGenrePage() == 0)
        typeEtat = mesOuvrages.DonneTypeDictionnaireCourant();
    // Set last, so that flag 4 overrides both the type asked for and the current page.
    if (options.drapeaux[4])
        typeEtat = D::kTypeMotInconnu;
    EtatAbstrait* etat = CreeEtat(texte, typeEtat, resultat, options);
    RetablisEtat(etat);
    // RetablisEtat does not take over the caller's reference, so it is given back here.
    etat->Relache();
    if (texte.EstVide())
        texte = maVedette;
    return true;
}

// A plainer way in than LanceNouvelleRecherche: the text is not cleaned, the results by language
// are not consulted and no alert is made. With neither a text nor a result nothing is shown, yet
// the answer is true; false is kept for a refused symbol.
bool CtrlBibliothequeImpl::ConsulteMot(const UniChaine& texte, const R* motResultat, int type,
                                       const OptionRecherche& options) {
    if (!AccepteMotResultat(motResultat) && EstSymboleRefuse(texte))
        return false;
    if (motResultat || !texte.EstVide()) {
        EtatAbstrait* etat = CreeEtat(texte, type, motResultat, options);
        RetablisEtat(etat);
        etat->Relache();
    }
    return true;
}

// The order matters: language, then page, then lookup, then the current request, then the page's
// own state. The observers come last and so see all of it settled. A null state does nothing.
void CtrlBibliothequeImpl::RetablisEtat(EtatAbstrait* etat) {
    if (!etat)
        return;
    // One lookup, one history entry: the history is told only once the state is shown.
    const int ancienType = mesOuvrages.DonneTypeDictionnaireCourant();
    CtrlEtats& historique = mesOuvrages.DonneHistorique();
    const bool enregistrement = historique.EstEnregistrementActif();
    historique.MetsEnregistrementActif(false);

    MetsLangue(etat->DonneOptionRecherche().langue);
    const int typeEtat = static_cast<int>(etat->DonneTypeDictionnaire());
    // With no type in the state, the current page serves during the lookup, since RechercheChaine
    // chooses its result by the page.
    int typeApplique = typeEtat != 0 ? typeEtat : mesOuvrages.DonneTypeDictionnaireCourant();
    if (typeApplique != 0)
        mesOuvrages.MetsOuvrageCourant(typeApplique);

    const bool accepte = AccepteMotResultat(etat->DonneMotResultat());
    if (accepte || !etat->DonneChaineCourante().EstVide()) {
        // RechercheChaine sets a flag in the options it receives, so it gets a copy and the state
        // keeps its own.
        OptionRecherche options = etat->DonneOptionRecherche();
        // An accepted word result goes before the string, which may have several homographs and so
        // could lead to another word.
        std::unique_ptr<R> trouve = accepte ? RechercheMotResultat(*etat->DonneMotResultat(), options)
                                            : RechercheChaine(etat->DonneChaineCourante(), options);
        // Nothing is shown when the lookup gives null, either because no word was found or because
        // jokers have already opened the advanced-search page.
        if (trouve)
            AfficheMotResultat(std::move(trouve), etat->DonneOptionRecherche());
    }

    // The current request.
    const auto* recherche = dynamic_cast<const EtatRecherche*>(etat);
    if (typeEtat == D::kTypeRecherche && recherche) {
        const CritereRechercheAvancee::Pointeur& criteres = recherche->DonneRequete();
        // The criteria are copied, so a later change to the state's criteria does not alter the
        // recorded request.
        MetsRequete(RequeteDictionnaireImpl(criteres ? criteres->Copie() : nullptr, etat->DonneOptionRecherche().langue));
    } else if (EtatAbstrait* copie = mesOuvrages.DeserialiseEtat(CtrlOuvrages::SerialiseEtat(etat))) {
        copie->MetsMotResultat(Copie(monMotResultat.get()));
        copie->MetsChaineCourante(maVedette);
        MetsRequete(RequetePourEtat(*copie));
        copie->Relache();
    } else {
        MetsRequete(RequetePourEtat(*etat));
    }

    const int typeCourant = mesOuvrages.DonneTypeDictionnaireCourant();
    // The lookup may have moved to another page, as jokers do. The state is handed on only if the
    // page asked for is still the current one, or if it is one of the three kinds named here.
    if (typeEtat != 0 && (typeCourant == typeApplique || typeApplique == D::kTypeWikipedia ||
                          typeApplique == D::kTypeMotInconnu || typeApplique == D::kTypeRecherche))
        mesOuvrages.RetablisEtat(etat);
    // No work was asked for: the page is chosen now that the word is known.
    if (typeEtat == 0)
        mesOuvrages.MetsOuvrageCourant(mesOuvrages.DonneTypeAAfficher());
    // The former value comes back, not simply true: RechargeEtatCourant calls with recording off
    // and needs it to stay off.
    historique.MetsEnregistrementActif(enregistrement);

    // If the page has changed, the one left behind must not go on with its search.
    if (ancienType != mesOuvrages.DonneTypeDictionnaireCourant())
        if (CtrlDictionnaires* ancien = mesOuvrages.DonneCtrlDictionnaires(ancienType))
            ancien->InterromptRecherche();
    SignaleMotCourantAChange();
    // DonneEtatCourant hands over a reference, given back once the state has been memorised.
    if (EtatAbstrait* montre = DonneEtatCourant()) {
        MemoriseDernierEtat(montre);
        montre->Relache();
    }
}

std::unique_ptr<R> CtrlBibliothequeImpl::RechercheChaine(const UniChaine& texte, OptionRecherche& options) {
    // Flag 3 turns this off, and a text with jokers is then looked up like any other.
    if (!options.drapeaux[3] && InterfaceAnalex::VedetteContientJokers(texte)) {
        // Jokers search the word lists: the advanced-search page, with the criterion of this text.
        monMotResultat.reset();
        maVedette = texte;
        mesOuvrages.MetsOuvrageCourant(D::kTypeRecherche);
        OptionRecherche sansOption;
        sansOption.langue = kLangueIndefinie;
        mesOuvrages.MetsMotResultat(nullptr, maVedette, sansOption);
        maNote.Analyse(nullptr);
        auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
        groupe->Remplis(maVedette, 0);
        if (monCtrlRecherche)
            monCtrlRecherche->MetsRequete(groupe);
        // Null tells RetablisEtat there is no word to show; the headword and the page have been
        // set above.
        return nullptr;
    }
    // A final exclamation mark sets flag 1, but only after at least one other character: "va!"
    // sets it, "!" alone does not.
    options.drapeaux[1] = texte.Longueur() >= 2 && texte[texte.Longueur() - 1] == u'!';
    const unsigned masque = MasqueLangues(options.langue);

    std::vector<R> resultats;
    int premier = -1;
    int second = -1;
    monAnalyseur->RechercheMot(texte, resultats, premier, second, masque);
    monAnalyseur->AffineRecherche(resultats, premier, second, options.langue, options.drapeaux[1], masque);

    // The search gives two positions, and the conjugation page uses the second where the other
    // pages use the first.
    const int index = mesOuvrages.DonneTypeDictionnaireCourant() == D::kTypeConjugaison ? second : premier;
    std::unique_ptr<R> trouve;
    // With three results, index 1 gives the second of them and index -1 the first. An index such
    // as 5 or -2 gives none.
    if (index >= 0 && index < static_cast<int>(resultats.size()))
        trouve = resultats[static_cast<std::size_t>(index)].Clone();
    else if (index == -1 && !resultats.empty())
        trouve = resultats.front().Clone();

    monMotCorrige = false;
    if (trouve) {
        // The word counts as corrected if the result at a valid position differs from the text, or
        // if its flags say so. A first result taken for index -1 is judged by its flags alone.
        monMotCorrige = (index >= 0 && index < static_cast<int>(resultats.size()) &&
                         trouve->DonneMot().Compare(texte) != 0) ||
                        (trouve->DonneDrapeaux() & kDrapeauxCorrige) != 0;
    }
    // Done even when nothing was found: a null word empties the list of homographs.
    RemplisResultats(trouve.get());
    return trouve;
}

// A result that needs no search is used as it is, its homographs and correction mark renewed. One
// that still needs it is looked up by its word, and without a word there is nothing to find.
std::unique_ptr<R> CtrlBibliothequeImpl::RechercheMotResultat(const R& motResultat, const OptionRecherche& options) {
    if (!motResultat.DoitEtreRecherche()) {
        RemplisResultats(&motResultat);
        monMotCorrige = (motResultat.DonneDrapeaux() & kDrapeauxCorrige) != 0;
        return motResultat.Clone();
    }
    if (motResultat.DonneMot().EstVide())
        return nullptr;
    // The options received are const and RechercheChaine writes to its own, hence the copy.
    OptionRecherche copie = options;
    return RechercheChaine(motResultat.DonneMot(), copie);
}

void CtrlBibliothequeImpl::AfficheMotResultat(std::unique_ptr<R> motResultat, const OptionRecherche& options) {
    monMotResultat = std::move(motResultat);
    const R* mot = monMotResultat.get();
    maVedette = mot ? mot->DonneMot() : UniChaine();
    // A corrected word may come with a leading star, which is not part of the headword: "*mot" is
    // shown as "mot".
    if (mot && mot->PossedeDrapeaux(R::kMotCorrige) && !maVedette.EstVide() && maVedette[0] == u'*')
        maVedette = maVedette.SousChaine(1);
    mesOuvrages.RevientOuvrageOrdinaire();
    mesOuvrages.MetsMotResultat(mot, maVedette, options);
    maNote.Analyse(mot);
    // The language follows the word found, and the options only when the word has none. MetsLangue
    // ignores a language that is not available, so either may be passed.
    MetsLangue(mot && mot->DonneLangue() != kLangueIndefinie ? mot->DonneLangue() : options.langue);
}

// The text is cleaned in place even when the answer is no. Only a text equal to the headword
// shown, with memeVedette set, makes a search needless.
bool CtrlBibliothequeImpl::DoitRechercher(UniChaine& texte, int& premier, int& second, bool memeVedette) {
    premier = 0;
    second = 0;
    InterfaceAnalex::NettoieVedette(texte);
    return !(memeVedette && texte == maVedette);
}

// ---------------------------------------------------------------------------------------------------
// Homographs

CtrlBibliotheque::MotResultat* CtrlBibliothequeImpl::CreeMotResultat(R* motResultat, bool avecResume, int langue) const {
    auto* enregistrement = new CtrlBibliotheque::MotResultat(motResultat);
    // Without a word the record is still returned, with its word result null, so whoever reads
    // such records must test it as SelectionneHomographe does.
    if (!motResultat)
        return enregistrement;
    enregistrement->mesDrapeaux = CtrlBibliotheque::MotResultat::DrapeauxAffichage(motResultat->DonneDrapeaux());
    enregistrement->monMot = motResultat->DonneMot();
    enregistrement->maCategorie = monAnalyseur->DonneTexteCategorie(*motResultat, true, true, true);
    enregistrement->maVedetteAffichee = monAnalyseur->DonneVedetteAffichee(*motResultat, true, true, true);
    enregistrement->monTexteVedette = motResultat->DonneVedette();
    enregistrement->maMarque = motResultat->DonneMarque();
    enregistrement->maCleCategorie = motResultat->DonneCleCategorie();
    enregistrement->maValeur = motResultat->DonneValeur();
    enregistrement->monComplement = motResultat->DonneComplement();
    if (avecResume)
        CompleteResume(*enregistrement, langue);
    return enregistrement;
}

// Deletes the records as well as emptying the list, so no pointer to one of them may be used after
// this.
void CtrlBibliothequeImpl::VideResultats() {
    for (CtrlBibliotheque::MotResultat* enregistrement : mesResultats)
        delete enregistrement;
    mesResultats.clear();
}

void CtrlBibliothequeImpl::RemplisResultats(const R* motResultat) {
    VideResultats();
    if (!motResultat)
        return;
    // Both languages are asked for, whatever the current one is; the moves to the next and
    // previous homograph then keep to the current language.
    constexpr unsigned kDeuxLangues = (1u << kFrancais) | (1u << kAnglais);
    // The clone is released into the record, and the record belongs to the list until
    // VideResultats deletes it.
    for (const R& homographe : monAnalyseur->DonneHomographes(*motResultat, kDeuxLangues))
        mesResultats.push_back(CreeMotResultat(homographe.Clone().release(), false, homographe.DonneLangue()));
}

void CtrlBibliothequeImpl::SelectionneHomographe(unsigned index) {
    if (index >= mesResultats.size() || !mesResultats[index]->monMotResultat)
        return;
    // This refers to a record that RetablisEtat will delete when it fills the list again. The
    // state built below has its own clone, and the reference must not be used after that call.
    const R& choisi = *mesResultats[index]->monMotResultat;
    monIndexResultat = static_cast<int>(index);
    // The word is already shown: only the index moves, with no new lookup and no history entry.
    if (monMotResultat && *monMotResultat == choisi)
        return;
    // Kept for its language, so that LanceNouvelleRecherche can come back to this homograph and
    // not to another one.
    mesResultatsParLangue[choisi.DonneLangue()] = choisi.Clone();
    CtrlDictionnaires* courant = mesOuvrages.DonneCtrlCourant();
    // On a page of navigation kind 1 the word goes to the ordinary work saved earlier, not to that
    // page.
    const int type = courant && courant->DonneGenreNavigation() == 1 ? mesOuvrages.DonneTypeOrdinaireSauve()
                                                                     : mesOuvrages.DonneTypeDictionnaireCourant();
    OptionRecherche options;
    options.langue = choisi.DonneLangue();
    EtatAbstrait* etat = CreeEtat(choisi.DonneMot(), type, &choisi, options);
    RetablisEtat(etat);
    etat->Relache();
}

void CtrlBibliothequeImpl::SelectionneHomographeSuivant() {
    // The search starts after the current homograph, at 0 when the index is -1, and stops at the
    // end without going round. Homographs in the other language are skipped.
    for (std::size_t i = static_cast<std::size_t>(std::max(monIndexResultat + 1, 0)); i < mesResultats.size(); ++i) {
        const R* mot = mesResultats[i]->monMotResultat;
        if (mot && mot->DonneLangue() == maLangue) {
            SelectionneHomographe(static_cast<unsigned>(i));
            return;
        }
    }
}

void CtrlBibliothequeImpl::SelectionneHomographePrecedent() {
    // The index may come from an earlier, longer list: with index 6 and three results the search
    // starts at 2. From index 0 there is nothing before, and the loop does not run.
    for (int i = std::min(monIndexResultat - 1, static_cast<int>(mesResultats.size()) - 1); i >= 0; --i) {
        const R* mot = mesResultats[static_cast<std::size_t>(i)]->monMotResultat;
        if (mot && mot->DonneLangue() == maLangue) {
            SelectionneHomographe(static_cast<unsigned>(i));
            return;
        }
    }
}

// Chooses the proposition nearest to the text, which is put in lower case in place first. The
// language decides, unless only the first proposition matches the text exactly. The pointer
// returned is one of the caller's, or null for an empty list.
CtrlBibliotheque::MotResultat*
CtrlBibliothequeImpl::TrouveMotResultat(UniChaine& texte, const std::vector<CtrlBibliotheque::MotResultat*>& propositions,
                                        int langue) {
    if (propositions.empty())
        return nullptr;
    texte = texte.Minuscules();
    auto langueDe = [](const CtrlBibliotheque::MotResultat* p) {
        // A proposition without a word result counts as language 0.
        return p->monMotResultat ? static_cast<int>(p->monMotResultat->DonneLangue()) : 0;
    };
    CtrlBibliotheque::MotResultat* premier = propositions.front();
    const bool premierEgal = premier->monMot == texte;
    if (langueDe(premier) == langue && premierEgal)
        return premier;
    auto trouve = std::find_if(propositions.begin(), propositions.end(),
                               [&](const CtrlBibliotheque::MotResultat* p) { return langueDe(p) == langue; });
    if (trouve == propositions.end())
        return premier;
    // Searching "chat" in French with an English "chat" first and "chats" as the first French
    // proposition gives the English one. If the first French proposition is "chat" too, it wins.
    return premierEgal && (*trouve)->monMot != texte ? premier : *trouve;
}

// ---------------------------------------------------------------------------------------------------
// Headword field and language

void CtrlBibliothequeImpl::MetsVedette(const UniChaine& texte) {
    // The results kept by language belong to the previous headword, so they go as soon as another
    // is typed.
    maVedetteSaisie = texte;
    VideResultatsParLangue();
}

void CtrlBibliothequeImpl::VideResultatsParLangue() {
    mesResultatsParLangue.clear();
}

bool CtrlBibliothequeImpl::EstLangueActive(int langue) {
    return (langue == kFrancais || langue == kAnglais) &&
           PrefsLingPub::Commun()->EstLangueDisponible(static_cast<eLangue>(langue));
}

// Gives one bit for an available language. An undefined or unavailable one widens to both
// languages as far as they are available, and the mask is 0 only when neither is.
unsigned CtrlBibliothequeImpl::MasqueLangues(eLangue langue) {
    if (langue != kLangueIndefinie && EstLangueActive(langue))
        return 1u << static_cast<unsigned>(langue);
    unsigned masque = 0;
    for (const eLangue l : {kFrancais, kAnglais})
        if (EstLangueActive(l))
            masque |= 1u << static_cast<unsigned>(l);
    return masque;
}

void CtrlBibliothequeImpl::MetsLangue(int langue) {
    // Callers may pass 0 or an unavailable language freely. The same language again is ignored
    // too, so the setting is written only on a real change.
    if (langue == 0 || langue == maLangue || !EstLangueActive(langue))
        return;
    maLangue = langue;
    mesOuvrages.MetsLangue(static_cast<eLangue>(langue));
    SauvegardeLangue();
}

// Takes the saved language if it is available, then the application's, then French or English in
// that order. If none is available the language stays 0.
void CtrlBibliothequeImpl::ChargeLangue() {
    std::int32_t langue = 0;
    reglages_bibliotheque::Lis(mesLiens->DonnePrefs(), reglages_bibliotheque::kCleLangue, &langue);
    if (!EstLangueActive(langue)) {
        langue = Traductions::DonneLanguePourApplicationCourante();
        if (!EstLangueActive(langue)) {
            langue = 0;
            for (const int l : {kFrancais, kAnglais})
                if (EstLangueActive(l)) {
                    langue = l;
                    break;
                }
        }
    }
    // Set directly: MetsLangue would ignore 0 and would write the setting it has just been given.
    maLangue = langue;
    mesOuvrages.MetsLangue(static_cast<eLangue>(langue));
}

void CtrlBibliothequeImpl::SauvegardeLangue() {
    reglages_bibliotheque::Ecris(mesLiens->DonnePrefs(), reglages_bibliotheque::kCleLangue, static_cast<std::int32_t>(maLangue));
}

void CtrlBibliothequeImpl::MetsModeRecherche(int mode) {
    monModeRecherche = mode;
    reglages_bibliotheque::Ecris(mesLiens->DonnePrefs(), reglages_bibliotheque::kCleModeRecherche, monModeRecherche);
}

// ---------------------------------------------------------------------------------------------------
// Forwarded to the current page

void CtrlBibliothequeImpl::MetsSelection(const UniChaine& texte) {
    // There may be no current page; the call is then ignored, and the methods below answer with an
    // empty text, null, 0 or false.
    if (CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant())
        page->MetsSelection(nullptr, texte);
}

UniChaine CtrlBibliothequeImpl::DonneSelectionOuMot() {
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant();
    return page ? page->DonneSelectionOuMot() : UniChaine();
}

R* CtrlBibliothequeImpl::DonneMotSelectionnay() {
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant();
    return page ? page->DonneMotSelectionnay() : nullptr;
}

int CtrlBibliothequeImpl::DonneNbResultats() {
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant();
    return page ? page->DonneNbResultats() : 0;
}

bool CtrlBibliothequeImpl::ImpressionEstPossible() {
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant();
    if (!page)
        return false;
    if (page->DonneTypeDictionnaire() == D::kTypeMotInconnu) {
        // An unknown word has nothing worth printing; a search of several words or variables has.
        auto* inconnu = dynamic_cast<CtrlMotInconnu*>(page);
        const R* mot = inconnu ? inconnu->DonneMotResultat() : nullptr;
        if (!mot || !(mot->DonneGenre() == R::kGenreRecherche || mot->PossedeDrapeaux(R::kMotPlusieursMots)))
            return false;
    }
    return page->DonneNbResultats() > 0;
}

int CtrlBibliothequeImpl::DonneTypeOuvrage(unsigned position) {
    return mesOuvrages.DonneTypeListe(position);
}

// ---------------------------------------------------------------------------------------------------
// Other operations

void CtrlBibliothequeImpl::ConsulteSelectionDans(int type) {
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant();
    const UniChaine selection = page ? page->DonneSelection() : UniChaine();
    // Text selected on the page goes before the word shown, and is passed without a word result
    // since it may be any text.
    if (!selection.EstVide())
        mesLiens->OuvreDictionnaires(type, selection, nullptr, OptionRecherche());
    else if (monMotResultat)
        mesLiens->OuvreDictionnaires(type, monMotResultat->DonneMot(), monMotResultat.get(), OptionRecherche());
    // Neither a selection nor a word shown: nothing to open.
}

void CtrlBibliothequeImpl::UniformiseCasseMots(std::vector<UniChaine>& mots) const {
    // Each word is changed in place, with its case brought into line with the text of the outside
    // request.
    for (UniChaine& mot : mots)
        InterfaceAnalex::UniformiseCasse(monTexteRequeteExterne, mot);
}

UniChaine CtrlBibliothequeImpl::DonneTitreFenetre() const {
    return UniChaine::Format(UniChaine(u"%s - %s"), DonneNomProduit(), _Tr("Dictionnaires"));
}

// A negative kind draws nothing and one above 7 is treated as 0, so the default case below serves
// kind 7 alone.
std::unique_ptr<R> CtrlBibliothequeImpl::TireMotHasard(int genre) {
    if (genre < 0)
        return nullptr;
    if (genre > 7)
        genre = 0;
    const unsigned masque = 1u << static_cast<unsigned>(maLangue);
    // Thirteen works weighed alike; the analyser picks their works itself.
    static const std::vector<InterfaceAnalex::EntreeTirage> kTableEgale(13, {1.f / 13.f, -1, -1});
    // A draw may come back empty, so it is repeated up to kNbTirages times. The caller must still
    // expect null when every attempt fails.
    for (int essai = 0; essai < kNbTirages; ++essai) {
        std::unique_ptr<R> mot;
        switch (genre) {
        case 0:
            mot = monAnalyseur->TireMotPondere(kTableEgale, masque);
            break;
        case 1:
            mot = monAnalyseur->TireMotOuvrages(0, 1, masque);
            break;
        case 2:
            mot = monAnalyseur->TireMotOuvrages(4, 5, masque);
            break;
        case 3:
            mot = monAnalyseur->TireMotOuvrages(2, 3, masque);
            break;
        case 4:
            mot = monAnalyseur->TireMotOuvrages(8, -1, masque);
            break;
        case 5:
            // This draw takes no language mask, so unlike the others it is not held to the current
            // language.
            mot = monAnalyseur->TireMotLibre();
            break;
        case 6:
            mot = monAnalyseur->TireMotOuvrages(9, -1, masque);
            break;
        default:
            mot = monAnalyseur->TireMotMasque(masque);
            break;
        }
        if (mot)
            return mot;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------

std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultatPourLangue(const UniChaine& phrase, const int& debut,
                                                                       const int& longueur, eLangue langue) {
    // The light corrector cuts the sentence as the engine does, so a range with blanks or signs around
    // a word, or a caret inside it, gives that word; the caller's range is left as it was.
    int d = debut;
    int l = longueur;
    const std::unique_ptr<CtrlCorrSimple> correcteur = CtrlCorrSimple::CreeInstance(langue);
    // Null when there is no corrector for the language, so the caller must test the result.
    return correcteur ? correcteur->CreeMotResultat(phrase, d, l) : nullptr;
}
