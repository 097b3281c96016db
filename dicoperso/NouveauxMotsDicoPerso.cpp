// New words in the personal-dictionaries window: the empty word of action 9, and the words other
// modules send (the corrector's add command, a word chosen elsewhere), with the dictionary they go to.

#include "application/Appli.h"
#include "application/MessagesApplication.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "fondrel/Traduction.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"
#include "lexivor/PrefsLingPub.h"

using Mot = CtrlDicoPerso::MotModifiableDicoPerso;

// Makes an empty word and leaves it unsaved: AjouteMotsCrees receives a single word with
// enregistrer false, so EnregistreMotModifiable is not called for it.
void CtrlFenetreDicoPerso::CreeNouveauMot() {
    ReceveurRetireMotCourant& receveur = *monReceveurRetire;
    // The result is kept and tested only after the flag is raised, so a creation held up by a
    // question already has monCreationMot set and memorised.
    const bool valide = ValideMotCourant(false);
    // The empty word about to be made must survive the validations its creation causes.
    if (!receveur.monEnReponse) {
        receveur.monCreationMot = true;
        receveur.MemoriseEtat();
    }
    // Leaving here skips the reset at the end of the method, so monCreationMot stays true while
    // the answer is awaited.
    if (!valide)
        return; // the question resumes the creation on 0x4000
    // With several dictionaries selected, the first one receives the word. With none selected,
    // DonneDicoCible may go as far as creating one.
    unsigned char cible = maSelectionDicos.empty() ? DonneDicoCible(true) : PremiereEntreeSelectionnee()->monNumero;
    if (PrepareAjoutMots(cible, false, 0)) {
        monFormeEnAttente = true;
        monFormeEditee = false;
        // The filter is a language number while NouveauMot takes a bit mask: filter 1 gives 1u <<
        // 1, that is 2. The multilingual filter is no single language, so the default language
        // replaces it.
        const unsigned masque = monFiltreLangue == kLangueMultilingue ? DonneLangueParDefaut() : 1u << monFiltreLangue;
        if (const auto mot = monMoteur->NouveauMot(masque, UniChaine(), cible)) {
            MetsMotCourant(*mot);
            AjouteMotsCrees({mot}, false);
            ActualisePanneauEdition();
            // The components stay disabled until a spelling is typed;
            // PanneauEditionAbs::GraphieModifiee enables them again.
            if (monPanneau)
                monPanneau->ActiveTousLesComposants(false);
        }
    }
    if (!receveur.monEnReponse) {
        receveur.monCreationMot = false;
        receveur.MemoriseEtat();
    }
}

// Lists the writable dictionaries by name and number. The list is never empty: without a candidate
// it holds the default name paired with the invalid number, so DonneDicoCible can read front()
// unconditionally and recognise that case by the number.
std::vector<std::pair<UniChaine, unsigned char>> CtrlFenetreDicoPerso::DonneDicosCibles() {
    std::vector<std::pair<UniChaine, unsigned char>> cibles;
    for (const ItemDicoPerso* entree : mesSections[kSectionDicos])
        if (entree != monEntreeAucunDico && !entree->EstGlossaire() && !entree->EstInaccessible() &&
            !DicoEstEnLectureSeule(entree->monIdentificateur))
            cibles.emplace_back(entree->DonneNom(), entree->monNumero);
    if (cibles.empty())
        cibles.emplace_back(CtrlDicoPerso::DonneNomDicoPersoDefaut(), kValeurIdentificateurDicoPersoInvalide);
    return cibles;
}

// Tries the only selected dictionary, then the first target, and creates one only if creer is true
// and the preferences permit it. The invalid number means that no dictionary was found or made.
unsigned char CtrlFenetreDicoPerso::DonneDicoCible(bool creer) {
    if (maSelectionDicos.size() == 1) {
        const ItemDicoPerso* entree = PremiereEntreeSelectionnee();
        // Only a loaded, writable dictionary; anything else goes on to the targets.
        if (entree != monEntreeAucunDico && entree->monCharge && !entree->EstGlossaire() && !entree->EstInaccessible() &&
            entree->monNumero != kValeurIdentificateurDicoPersoAbsent && !DicoEstEnLectureSeule(entree->monIdentificateur))
            return entree->monNumero;
    }
    const unsigned char premier = DonneDicosCibles().front().second;
    if (premier != kValeurIdentificateurDicoPersoInvalide || !creer)
        return premier;
    if (!PrefsLingPub::Commun()->EstAjoutDicosPersoPermis())
        return kValeurIdentificateurDicoPersoInvalide;
    DispatcheActionDicoPerso(kActionCreerDico);
    // The creation action returns no number here, so it is read back from the selection. An empty
    // selection after the action counts as no dictionary.
    return maSelectionDicos.empty() ? kValeurIdentificateurDicoPersoInvalide : PremiereEntreeSelectionnee()->monNumero;
}

// numero is both input and output: an invalid number is replaced by the dictionary found, and
// callers must use the updated value. Mode 1 only shows a word and returns true in every case,
// while the other path returns false when nothing can be added.
bool CtrlFenetreDicoPerso::PrepareAjoutMots(unsigned char& numero, bool rienAAjouter, int mode) {
    if (maFenetre)
        maFenetre->Affiche();
    SignaleMotsChangesDeStatut(false);
    const auto selectionne = [&](unsigned char n) {
        if (maListeDicos)
            EnMiseAJourVues([&] { maListeDicos->SelectionneDico(TrouveEntreePourNumero(n)->monIdentificateur); });
    };
    // This branch comes before the rienAAjouter test, so showing an unknown word raises no
    // "nothing added" alert. It also passes false to DonneDicoCible, because displaying must not
    // create a dictionary.
    if (mode == 1) {
        if (numero == kValeurIdentificateurDicoPersoInvalide)
            numero = DonneDicoCible(false);
        else
            selectionne(numero);
        return true;
    }
    if (rienAAjouter) {
        AfficheAlerte(DAlerteInfo::kTypeDialogueQuestion, _Tr("Aucun mot n’a été ajouté."));
        return false;
    }
    if (numero == kValeurIdentificateurDicoPersoInvalide)
        numero = DonneDicoCible(true);
    if (numero == kValeurIdentificateurDicoPersoInvalide)
        return false;
    selectionne(numero);
    // An empty dictionary may show a placeholder row, which has to go before a real word arrives.
    // The row is looked for by pointer, so it is removed only if the list holds it, and the loop
    // stops at once because the removal may change the items being walked.
    if (monMoteur->DonneTailleListeMotsDicoPerso(numero) == 0 && maListeMots)
        for (const ItemMot* rangee : maListeMots->DonneItems())
            if (rangee == maRangeeAucunMot) {
                maListeMots->RetireItems({maRangeeAucunMot});
                break;
            }
    return true;
}

// Several words are saved whatever enregistrer says; a single word is saved only on request. Each
// word is judged alone, so one refusal does not stop the rest.
void CtrlFenetreDicoPerso::AjouteMotsCrees(const std::vector<std::shared_ptr<Mot>>& mots, bool enregistrer) {
    std::vector<const ItemMot*> rangees;
    long refuses = 0;
    UniChaine premiereRaison;
    for (const auto& mot : mots) {
        UniChaine message;
        // A word the engine did not save gets no row.
        if ((mots.size() > 1 || enregistrer) && !monMoteur->EnregistreMotModifiable(*mot, message)) {
            // The test reads the count before incrementing it, so only the first refusal stores
            // its reason. Three refusals give one alert, with the number 3 and the first message.
            if (refuses++ == 0)
                premiereRaison = message;
            continue;
        }
        rangees.push_back(new ItemMot(*monMoteur, *mot, monMoteur->DonneEtatMot(*mot)));
    }
    // The rows were allocated above and must be handed on: to the list if there is one, otherwise
    // to RendsItems.
    if (!rangees.empty()) {
        if (maListeMots)
            maListeMots->AjouteItems(rangees, true);
        else
            RendsItems(rangees);
    }
    if (refuses > 0)
        AfficheAlerte(DAlerteInfo::kTypeDialogueQuestion,
                      sdd::Remplis(_TrP("{1} mot n’a pas pu être ajouté.", "{1} mots n’ont pas pu être ajoutés.", refuses),
                                   {UniChaine::DepuisUTF8(std::to_string(refuses))}),
                      premiereRaison);
    // Only a lone accepted word becomes the current one; a batch leaves the word being edited
    // alone.
    if (mots.size() == 1 && refuses == 0) {
        std::shared_ptr<Mot> mot = mots.front();
        // After saving, the engine's own version replaces the word in hand. If it cannot be read
        // back, the word already held is used.
        if (enregistrer)
            if (auto relu = monMoteur->DonneMotModifiable(mot->DonneNoDico(), mot->DonneIdentificateur()))
                mot = std::move(relu);
        MetsMotCourant(*mot);
        if (enregistrer)
            ValideMotCourant(false);
        ActualisePanneauEdition();
    }
    // The first word is enough to find the entry to refresh, since the callers create all the
    // words of a batch with the same dictionary number.
    if (!mots.empty())
        ActualiseEntreeModifiee(TrouveEntreePourNumero(mots.front()->DonneNoDico()));
}

// Clears the changed-status mark of each loaded, writable dictionary as it is read, so the same
// change is not announced twice. Several marks lead to one alert, and silencieux clears them
// without showing it.
void CtrlFenetreDicoPerso::SignaleMotsChangesDeStatut(bool silencieux) {
    bool signale = false;
    for (const ItemDicoPerso* entree : mesSections[kSectionDicos]) {
        if (entree == monEntreeAucunDico || !entree->monCharge || entree->monLectureSeule)
            continue;
        if (monMoteur->AInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributStatutsChanges)) {
            monMoteur->MetsInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributStatutsChanges, false);
            signale = true;
        }
    }
    if (signale && !silencieux)
        if (Appli* appli = Appli::DonneAppli())
            appli->MontreAlerte(maFenetre, CreeAlerteErreur(DAlerteInfo::kTypeDialogueQuestion, 24, 25));
}

// ---- Words sent by other modules

void CtrlFenetreDicoPerso::AfficheMotPourIdent(const UniChaine& identifiant) {
    const auto mot = monMoteur->MotPourIdentMot(identifiant);
    unsigned char numero = mot ? mot->DonneNoDico() : kValeurIdentificateurDicoPersoInvalide;
    // In mode 1 the preparation returns true even without a word, so the test on mot is what stops
    // an unknown identifier, after the window has been shown.
    if (!PrepareAjoutMots(numero, !mot, 1) || !mot)
        return;
    // The word may have no row in the list; it still becomes the current word below.
    if (const ItemMot* rangee = TrouveRangee(mot->DonneNoDico(), mot->DonneIdentificateur()))
        maListeMots->SelectionneItem(rangee);
    MetsMotCourant(*mot);
    if (monPanneau)
        monPanneau->Actualise();
}

// Selects the first row whose form equals the text once blanks are cleaned on both sides.
// Selecting a row is all it does with a match: it does not set the current word itself.
void CtrlFenetreDicoPerso::AfficheMotParForme(const UniChaine& texte) {
    const UniChaine forme = texte.NettoieBlancs();
    unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
    PrepareAjoutMots(numero, forme.EstVide(), 1);
    if (maListeMots)
        for (const ItemMot* rangee : maListeMots->DonneItems())
            if (rangee != maRangeeAucunMot && rangee->forme.NettoieBlancs() == forme) {
                maListeMots->SelectionneItem(rangee);
                break;
            }
    if (!EntreeInaccessibleQuelquePart())
        return;
    const DAlerteInfo info(
        DAlerteInfo::kTypeDialogueErreur,
        _Tr("Problème lors du chargement d’un ou plusieurs de vos dictionnaires",
            "Message pour le dialogue quand il y a un problème de chargement d'un dictionnaire personnel"),
        sdd::Remplis(_Tr("Pour retrouver le dossier dans lequel se trouvait le dictionnaire sélectionné manquant, vous "
                         "pouvez utiliser l’action « {1} » du menu contextuel.",
                         "Chaine d'explication pour le dialogue quand il y a un problème de chargement d'un dictionnaire "
                         "personnel"),
                     {DonneTitreAction(kActionAfficherDossier, true)}));
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheAlerteRappel(info, UniChaine("NePlusAfficherDialogueAideDicoPersoNonChargay"));
}

// An empty form is stopped by PrepareAjoutMots, with its alert. Otherwise numero may have been
// replaced there, and the word is created in that dictionary with the default language.
void CtrlFenetreDicoPerso::AjouteMot(unsigned char numero, const UniChaine& forme) {
    if (!PrepareAjoutMots(numero, forme.EstVide(), 0))
        return;
    if (auto mot = monMoteur->NouveauMot(DonneLangueParDefaut(), forme, numero))
        AjouteMotsCrees({mot}, true);
}

void CtrlFenetreDicoPerso::AjouteMots(unsigned char numero, const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) {
    if (!PrepareAjoutMots(numero, mots.empty(), 0))
        return;
    const auto crees = monMoteur->NouveauxMots(mots, numero);
    // A request with words in it can still yield none from the engine; the user then gets the same
    // alert as for an empty request.
    if (!crees.empty() || mots.empty())
        AjouteMotsCrees(crees, true);
    else
        AfficheAlerte(DAlerteInfo::kTypeDialogueQuestion, _Tr("Aucun mot n’a été ajouté."));
}
