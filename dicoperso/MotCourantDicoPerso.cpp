// The word the personal-dictionaries window edits: selection, the panel's edits, validation and
// the invalid-modifications question, the messages and language queries of the panel.

#include "application/Appli.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "fondrel/Traduction.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"

#include <algorithm>

// ---- The current word

void CtrlFenetreDicoPerso::MetsMotCourant(const CtrlDicoPerso::MotModifiableDicoPerso& mot) {
    // The controller works on its own copy, and each call installs a new object, so a pointer kept
    // from before still sees the old word. The copy has the base type: passing the placeholder
    // here would lose its EstParDefaut override.
    auto copie = std::make_shared<CtrlDicoPerso::MotModifiableDicoPerso>(mot);
    const auto categs = monMoteur->DonneListeCategPourLangue(copie->DonneLanguePrincipale());
    // A category that does not exist in the word's main language, as after a language change, is
    // replaced by the first of that language. With no category list the word keeps its own.
    if (!categs.empty() && std::none_of(categs.begin(), categs.end(), [&](const auto& c) {
            return c.code == copie->DonneCategorie();
        }))
        copie->MetsCategorie(categs.front().code);
    monMotCourant = std::move(copie);
}

void CtrlFenetreDicoPerso::ActualisePanneauEdition() {
    if (!monPanneau)
        return;
    const ItemMot* seule = maSelectionMots.size() == 1 ? maSelectionMots.front() : nullptr;
    const bool dicoSeul = maSelectionDicos.size() == 1 && TrouveEntree(maSelectionDicos.front()) != monEntreeAucunDico;
    const bool lectureSeule = dicoSeul && DicoEstEnLectureSeule(maSelectionDicos.front());
    const bool utilisable = seule && seule != maRangeeAucunMot && seule->langueUtilisable && dicoSeul;
    // The refresh comes before the disabling, so that the disabled state has the last word. A word
    // of a read-only dictionary stays visible but disabled; the controls are hidden only when
    // there is no single usable word to show.
    monPanneau->Actualise();
    if (utilisable && !lectureSeule)
        return;
    monPanneau->Desactive(true);
    monPanneau->CacheTousLesControles(!utilisable);
}

namespace {

using Mot = CtrlDicoPerso::MotModifiableDicoPerso;

// The word has nothing to show yet: no form for a category without inflections, no inflected
// form for one with them.
bool EstMotVide(const Mot& mot) {
    if (mot.PanneauFlexions() == rdico::StructuresDicosPerso::DonnePartage().sansPanneau)
        return mot.Forme().EstVide();
    return mot.DonneFormesFlechies().empty();
}

} // namespace

const ItemMot* CtrlFenetreDicoPerso::TrouveRangee(unsigned char numero, unsigned identificateur) const {
    if (!maListeMots)
        return nullptr;
    for (const ItemMot* rangee : maListeMots->DonneItems())
        if (rangee != maRangeeAucunMot && (rangee->dico & 0xFF) == numero && rangee->identificateur == identificateur)
            return rangee;
    return nullptr;
}

// Takes an edit from the panel. When language, identifier and category are unchanged, it finishes
// the form and inflections and refreshes the affected parts of the panel; otherwise it installs
// the word and resets the whole panel. Both paths then rebuild the word's row and prepare the
// alert that ValideMotCourant may ask about. Nothing is saved here.
void CtrlFenetreDicoPerso::ModifieMotCourant(const Mot& mot, bool flexionsChangees) {
    // Leaves before PreparePourActualisation, so the panel is not left waiting for its
    // TermineActualisation.
    if (maSelectionMots.size() != 1)
        return;
    if (monPanneau)
        monPanneau->PreparePourActualisation();
    // Copied by value because TermineSaisieForme and MetsMotCourant replace the current word while
    // it is still needed for comparison.
    const Mot ancien = *monMotCourant;
    Mot nouveau = mot;
    // The same identifier means an edit of the same word. With another identifier the incoming
    // word keeps its own modified state.
    if (nouveau.DonneIdentificateur() == ancien.DonneIdentificateur())
        nouveau.MetsModifie(true);

    if (nouveau.DonneMasqueLangue() == ancien.DonneMasqueLangue() &&
        nouveau.DonneIdentificateur() == ancien.DonneIdentificateur() &&
        nouveau.DonneCategorie() == ancien.DonneCategorie()) {
        std::vector<rdico::InfoFormeFlechieDicoPerso> changees;
        int typeForme = 0;
        const bool change = CtrlDicoPerso::CompareFlexions(ancien, nouveau, changees, typeForme);
        // Read before TermineSaisieForme can clear it: the definition refresh at the end of this
        // branch still depends on the earlier value.
        const bool enAttente = monFormeEnAttente;
        bool actualiserDefinition = false;
        int majFlexions = 1;
        if (monFormeEditee) {
            nouveau.MetsFormeEtInfere(nouveau.Forme());
            if (enAttente) {
                // The form came back unchanged, so typing is over. TermineSaisieForme works on the
                // old current word here; what lasts is its flags, since the new word, already
                // inferred above, is installed further down.
                if (ancien.Forme() == nouveau.Forme())
                    TermineSaisieForme();
                // The first form gives every language of the word its generic definition.
                const UniChaine definition = monMoteur->DonneDefGeneriqueAvecChaine(nouveau.Forme());
                unsigned masque = nouveau.DonneMasqueLangue();
                // With no active language the default is 0 as well, and then no definition is set.
                if (masque == 0)
                    masque = DonneLangueParDefaut();
                if (masque == kMasqueLangues) {
                    nouveau.MetsDefinition(kFrancais, definition);
                    nouveau.MetsDefinition(kAnglais, definition);
                } else if (masque != 0) {
                    // Finds the lowest set bit, whose position is the language number: mask 4 has
                    // bits 0 and 1 clear, so position ends at 2, English. The loop ends because
                    // the mask is not 0.
                    int position = 0;
                    while (((masque >> position) & 1u) == 0)
                        ++position;
                    nouveau.MetsDefinition(static_cast<eLangue>(position), definition);
                }
            } else if (ancien.Forme() != nouveau.Forme()) {
                // The inflected form standing for the word's own form follows it.
                std::vector<rdico::InfoFormeFlechieDicoPerso> formes = nouveau.DonneFormesFlechies();
                // Type 0 means no inflected form stands for the word's own. Otherwise that form is
                // renamed, or added if the list has others but lacks it; an empty list stays
                // empty.
                if (typeForme != 0) {
                    const auto meme = std::find_if(formes.begin(), formes.end(), [&](const auto& f) {
                        return lexivor::dicoperso::TypeFlexion(f.info.EnUTF8()) == typeForme;
                    });
                    if (meme != formes.end())
                        meme->forme = nouveau.Forme();
                    else if (!formes.empty())
                        formes.push_back({nouveau.Forme(), UniChaine::DepuisUTF8(lexivor::dicoperso::CodeFlexion(typeForme))});
                }
                // Kept aside and set again after the inflected forms are replaced, so the typed
                // form stands whatever that replacement does. The false argument differs from the
                // true that TermineSaisieForme passes once typing is over.
                const UniChaine forme = nouveau.Forme();
                nouveau.MetsFormesFlechies(std::move(formes));
                nouveau.MetsForme(forme, false);
            }
        } else if (flexionsChangees || change) {
            // Runs while the old word is still current, so its work on the word is replaced by
            // MetsMotCourant below; the point is to close the form entry and its flags.
            TermineSaisieForme();
        } else if (ancien.PanneauFlexions() != nouveau.PanneauFlexions()) {
            majFlexions = 2;
        }
        const bool vide = EstMotVide(nouveau);
        MetsMotCourant(nouveau);
        if (vide) {
            monFormeEditee = false;
            if (monPanneau) {
                monPanneau->Actualise();
                monPanneau->ActiveTousLesComposants(false);
            }
            // Skipped while an answer is being applied, because RecoisReponse itself calls this
            // method to restore a word. Otherwise an emptied word ends a pending creation and
            // becomes the state that a cancelled question returns to.
            if (!monReceveurRetire->monEnReponse) {
                monReceveurRetire->monCreationMot = false;
                monReceveurRetire->MemoriseEtat();
            }
        } else if (monPanneau) {
            for (int i = 0; i < majFlexions; ++i)
                monPanneau->ActualisePanneauxFlexions();
            monPanneau->ActualiseGraphie();
            if (enAttente || actualiserDefinition)
                monPanneau->ActualiseDefinition();
        }
    } else {
        // Unlike the branch above, the word is installed first, so that TermineSaisieForme
        // finishes the form of the new word and not of the old one.
        MetsMotCourant(nouveau);
        if (monFormeEditee)
            TermineSaisieForme();
        ActualisePanneauEdition();
    }

    if (monPanneau)
        monPanneau->TermineActualisation();
    // Asked only now, on the word as finally installed: MetsMotCourant may have changed its
    // category.
    const unsigned char etat = monMoteur->DonneEtatMot(*monMotCourant);
    if (monPanneau)
        monPanneau->ActualiseIconeAlerte(etat);
    const ItemMot* rangee = new ItemMot(*monMoteur, *monMotCourant, etat);
    // The selection moves to the new row before the list replaces the old one, so it does not keep
    // pointing at a replaced row. Without a list the row is handed to RendsItems.
    maSelectionMots = {rangee};
    if (maListeMots)
        EnMiseAJourVues([&] {
            maListeMots->RemplaceItems({rangee});
            maListeMots->SelectionneItem(rangee);
        });
    else
        RendsItems({rangee});

    const std::vector<DAlerteInfo> messages = DonneMessagesMotCourant(true);
    if (!messages.empty()) {
        // The first message is the one about the word itself when there is one, since
        // DonneMessagesMotCourant puts it in front. It is stored with a closing question for
        // ValideMotCourant, while the panel shows the messages without that question.
        const DAlerteInfo& premier = messages.front();
        monAlerteEnAttente = DAlerteInfo(
            premier.DonneTypeDialogue(), premier.DonneMessage(),
            UniChaine(premier.DonneExplication().u16() + u"\n" + _Tr("Désirez-vous continuer?").u16()),
            premier.DonneTroisiemeTexte());
        if (monPanneau)
            monPanneau->AfficheAlerte(messages);
    } else {
        // Otherwise the alert of an earlier, since corrected edit would still be there for
        // ValideMotCourant to ask.
        monAlerteEnAttente = DAlerteInfo();
        if (monPanneau)
            monPanneau->CacheMessageModificationsNonValides();
    }
}

void CtrlFenetreDicoPerso::CommenceSaisieForme() {
    // Set even for the placeholder word. While it is on, ModifieMotCourant infers from the form,
    // and a new word becomes subject to the validity messages.
    monFormeEditee = true;
    monOptionValidationForme = false;
    if (monFormeEnAttente || MotCourantEstParDefaut())
        return;
    // An empty word: its first form will infer the rest.
    monFormeEnAttente = monMotCourant->Forme().EstVide() && monMotCourant->DonneFormesFlechies().empty();
}

// Closes the form entry: the form is set again with validation on, and a first form still pending
// triggers the inference. The flags change even when the current word is the placeholder, which is
// otherwise left alone.
void CtrlFenetreDicoPerso::TermineSaisieForme() {
    monFormeEditee = false;
    monOptionValidationForme = true;
    if (MotCourantEstParDefaut())
        return;
    Mot copie = *monMotCourant;
    const UniChaine avant = copie.Forme();
    copie.MetsForme(avant, monOptionValidationForme);
    // Setting a form may alter it, so it is compared with what was typed; the panel is redrawn
    // only if it differs or an inference was made.
    bool actualiser = copie.Forme() != avant;
    if (monFormeEnAttente) {
        // Cleared so that the inference runs once per empty word.
        monFormeEnAttente = false;
        copie.MetsFormeEtInfere(copie.Forme());
        actualiser = true;
    }
    MetsMotCourant(copie);
    if (actualiser && monPanneau) {
        monPanneau->ActualiseGraphie();
        monPanneau->ActualisePanneauxFlexions();
    }
}

// Returns true when the caller may leave the word and false when it must stay. A modified word is
// saved; if the engine refuses it, the outcome depends: a question is asked (false), a new word is
// dropped without one (true), an existing word is kept (false).
bool CtrlFenetreDicoPerso::ValideMotCourant(bool silencieux) {
    ReceveurRetireMotCourant& receveur = *monReceveurRetire;
    // Applying an answer changes the selection and can lead back here; answering true at once
    // avoids saving or asking again in the middle of it.
    if (receveur.monEnReponse)
        return true;
    if (monPanneau)
        monPanneau->OublieTraits();
    if (MotCourantEstParDefaut())
        return true;
    if (monMotCourant->EstModifie() && !receveur.monQuestionAffichee) {
        UniChaine message;
        if (monMoteur->EnregistreMotModifiable(*monMotCourant, message)) {
            // The dictionary has received a word, so it no longer waits for its first one, and the
            // setting is saved with that.
            TrouveEntreePourNumero(monMotCourant->DonneNoDico())->monNonEcrit = false;
            SauvegardeReglageDicoPerso();
            // The word is read back so that the panel and the row work from what the engine
            // stored, not from the edited copy.
            if (auto relu = monMoteur->DonneMotModifiable(monMotCourant->DonneNoDico(),
                                                          monMotCourant->DonneIdentificateur()))
                MetsMotCourant(*relu);
            if (maListeMots)
                maListeMots->RemplaceItems(
                    {new ItemMot(*monMoteur, *monMotCourant, monMoteur->DonneEtatMot(*monMotCourant))});
            return true;
        }
        // At quit too: a refused word is not dropped without the user's word.
        const bool demander = !silencieux || receveur.monFermerApres;
        // Asked only if ModifieMotCourant left an alert and no creation is under way; during a
        // creation a refused new word is dropped below instead.
        if (demander && monAlerteEnAttente.DonneTypeDialogue() != DAlerteInfo::kTypeDialogueAucun &&
            !receveur.monCreationMot) {
            // Set before the question opens, so that a validation arriving meanwhile does not open
            // a second one. RecoisReponse clears it.
            receveur.monQuestionAffichee = true;
            BoutonsAlerte boutons;
            boutons.jeu = kBoutonReponseSansModifications | kBoutonAnnuler;
            boutons.parDefaut = kBoutonAnnuler;
            // Escape goes back to the word: the user's edits are never thrown away by it.
            boutons.annulation = kBoutonAnnuler;
            if (Appli* appli = Appli::DonneAppli())
                appli->DemandeQuestion(maFenetre, monAlerteEnAttente, boutons, &receveur);
            // The caller stops here whatever the user will choose; RecoisReponse carries on from
            // the answer.
            return false;
        }
        if (monMotCourant->EstNouveau()) {
            // Handled as if the user had chosen to go on without the changes, which removes the
            // word and its row.
            receveur.RecoisReponse(kBoutonReponseSansModifications);
            return true;
        }
        return false;
    }
    if (!monMotCourant->EstNouveau()) {
        ItemDicoPerso* entree = TrouveEntreePourNumero(monMotCourant->DonneNoDico());
        // Nothing to save for the word, but the engine may have found the dictionary's file since
        // the last check; the entry then stops counting as unwritten.
        if (entree->monNonEcrit && !receveur.monQuestionAffichee && monMoteur->EstPresent(entree->monNumero)) {
            entree->monNonEcrit = false;
            SauvegardeReglageDicoPerso();
        }
    } else if (!receveur.monCreationMot) {
        // A new word left without any modification is removed, unless a creation is in progress.
        receveur.RecoisReponse(kBoutonReponseSansModifications);
    }
    return true;
}

// Undoes an edit in the row and the engine: a new word is deleted, an existing one gets a row
// rebuilt from its stored version. The current word is not touched; RecoisReponse puts the
// placeholder back itself where needed.
void CtrlFenetreDicoPerso::AnnuleMotCourant(const std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso>& mot) {
    if (!mot || mot == monMotParDefaut || mot->EstParDefaut())
        return;
    if (mot->EstNouveau()) {
        // A new word is not stored yet: its row is found by its key.
        if (const ItemMot* rangee = TrouveRangee(mot->DonneNoDico(), mot->DonneIdentificateur())) {
            // Emptied before the row is removed, since the selection holds a pointer to it. The
            // list exists here: TrouveRangee finds nothing without one.
            maSelectionMots.clear();
            maListeMots->RetireItems({rangee});
        }
        UniChaine message;
        monMoteur->SupprimeMotModifiable(*mot, message);
    } else if (auto relu = monMoteur->DonneMotModifiable(mot->DonneNoDico(), mot->DonneIdentificateur())) {
        if (maListeMots)
            maListeMots->RemplaceItems({new ItemMot(*monMoteur, *relu, monMoteur->DonneEtatMot(*relu))});
    }
    ActualiseEntreeModifiee(TrouveEntreePourNumero(mot->DonneNoDico(), true));
}

// Dictionary messages are appended, then the word's own is inserted in front, so callers can take
// the first as the main one. A word in state 1 in a read-only dictionary gives the state message,
// then the read-only one.
std::vector<DAlerteInfo> CtrlFenetreDicoPerso::DonneMessagesMotCourant(bool memeMot) {
    std::vector<DAlerteInfo> messages;
    if (maSelectionDicos.size() == 1) {
        const ItemDicoPerso* entree = TrouveEntree(maSelectionDicos.front());
        if (DicoEstEnLectureSeule(maSelectionDicos.front()))
            messages.emplace_back(DAlerteInfo::kTypeDialogueQuestion,
                                  _Tr("Ce dictionnaire personnel est en lecture seule."), _Tr("Ce mot n’est pas éditable."));
        // Left out while the same word is being edited: ModifieMotCourant passes true, so each
        // edit does not repeat the warning.
        if (!memeMot && entree->monCharge &&
            !monMoteur->AInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributActif))
            messages.emplace_back(DAlerteInfo::kTypeDialogueQuestion, _Tr("Ce dictionnaire personnel est désactivé."),
                                  _Tr("Ce mot est ignoré par les dictionnaires et le correcteur."));
    }
    if (maSelectionMots.size() == 1 && !MotCourantEstParDefaut() &&
        (!monMotCourant->EstNouveau() || monFormeEditee)) {
        if (!monMotCourant->EstModifie()) {
            const unsigned char etat = DonneEtatStocke(*monMotCourant);
            if (etat >= 1 && etat <= 3)
                messages.insert(messages.begin(),
                                DAlerteInfo(etat == 3 ? DAlerteInfo::kTypeDialogueInformation
                                                      : DAlerteInfo::kTypeDialogueQuestion,
                                            DonneMessageEtatMot(*monMotCourant), DonneExplicationEtatMot(*monMotCourant)));
        } else {
            // An unsaved edit is judged by the validity test, since the stored state does not
            // describe it. Only the first reason is shown.
            std::vector<UniChaine> raisons;
            if (!monMoteur->EstMotModifiableValide(*monMotCourant, &raisons))
                messages.insert(messages.begin(),
                                DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement,
                                            _Tr("Les modifications sont invalides et ne seront pas enregistrées."),
                                            raisons.empty() ? UniChaine() : raisons.front()));
        }
    }
    return messages;
}

namespace {
constexpr const char* kContexteUneForme =
    "l'argument est la forme d'un mot; espaces insécables entre les guillemets";
constexpr const char* kContexteDeuxFormes =
    "les arguments sont des formes de mots; espaces insécables entre les guillemets";
} // namespace

unsigned char CtrlFenetreDicoPerso::DonneEtatStocke(const Mot& mot) const {
    MotDicoPerso stocke;
    // The stored state speaks for the stored word alone, so a modified, new or unknown word gives
    // 0, which the messages treat as nothing to say.
    if (mot.EstModifie() || mot.EstNouveau() || !monMoteur->DonneMot(mot.DonneNoDico(), mot.DonneIdentificateur(), stocke))
        return 0;
    return stocke.Etat();
}

UniChaine CtrlFenetreDicoPerso::DonneMessageEtatMot(const Mot& mot) const {
    const unsigned char etat = DonneEtatStocke(mot);
    if (etat == 3)
        return sdd::Remplis(_Tr("Les formes fléchies de «\u00a0{1}\u00a0» ont été modifiées automatiquement.",
                                kContexteUneForme),
                            {mot.Forme()});
    if (etat != 1 && etat != 2)
        return UniChaine();
    UniChaine ambigue;
    bool luiMeme = false;
    // The short message serves when the clash is the word itself or no clashing form is found;
    // otherwise the inflected form is named. In state 2, "cheval" with "chevaux" as the clashing
    // form gives « La forme fléchie « chevaux » du mot « cheval » est déjà dans ce dictionnaire ».
    if (!monMoteur->TrouveFormeAmbigue(mot, &ambigue, &luiMeme) || luiMeme || ambigue.EstVide())
        return sdd::Remplis(etat == 1 ? _Tr("«\u00a0{1}\u00a0» est déjà connu d’Quillane.", kContexteUneForme)
                                      : _Tr("«\u00a0{1}\u00a0» est déjà dans ce dictionnaire.", kContexteUneForme),
                            {mot.Forme()});
    return sdd::Remplis(
        etat == 1 ? _Tr("La forme fléchie «\u00a0{1}\u00a0» du mot «\u00a0{2}\u00a0» est déjà connue d’Quillane.",
                        kContexteDeuxFormes)
                  : _Tr("La forme fléchie «\u00a0{1}\u00a0» du mot «\u00a0{2}\u00a0» est déjà dans ce dictionnaire.",
                        kContexteDeuxFormes),
        {ambigue, mot.Forme()});
}

UniChaine CtrlFenetreDicoPerso::DonneExplicationEtatMot(const Mot& mot) const {
    const unsigned char etat = DonneEtatStocke(mot);
    // State 3 has a message but no explanation: it reports an automatic change, not a duplicate.
    if (etat != 1 && etat != 2)
        return UniChaine();
    return _Tr("Des mots identiques peuvent ralentir le correcteur d’Quillane. Assurez-vous de ne pas dédoubler des "
               "mots inutilement.");
}

// ---- Language queries

unsigned CtrlFenetreDicoPerso::DonneLangueDefinition() const {
    // The result is a mask, not a language number, so the filter's language is shifted below:
    // English, 2, becomes 4. Masks 0, 1 and 6 do not settle on one language and go on to the
    // filter.
    const unsigned masque = monMotCourant->DonneMasqueLangue();
    if (masque == kMasqueFrancais || masque == kMasqueAnglais)
        return masque;
    // The word keeps no language of its own for its definition: the filter's, else the default.
    if (monFiltreLangue == kFrancais || monFiltreLangue == kAnglais)
        return 1u << monFiltreLangue;
    return DonneLangueParDefaut();
}

UniChaine CtrlFenetreDicoPerso::DonneNomCateg(eLangue langue, int categorie) {
    // An unknown category gives an empty name rather than an error.
    const auto* info = rdico::StructuresDicosPerso::DonnePartage().InfoCategPourNo(langue, categorie);
    return info ? info->titre : UniChaine();
}

UniChaine CtrlFenetreDicoPerso::DonneNomLangue(unsigned masque) {
    const auto* info = rdico::StructuresDicosPerso::DonnePartage().InfoLanguePourNo(masque);
    return info ? info->nom : UniChaine();
}

UniChaine CtrlFenetreDicoPerso::DonneIndicationNouveauMot() { return _Tr("Entrer un nouveau mot"); }

// ---- The invalid-modifications question

void ReceveurRetireMotCourant::MemoriseEtat() {
    // While an answer is applied, selection and word pass through intermediate states; recording
    // them would overwrite the very state being restored.
    if (monEnReponse)
        return;
    mesRangees.clear();
    for (const ItemMot* rangee : monCtrl->DonneSelectionMots())
        mesRangees.push_back(*rangee);
    maSelectionDicos = monCtrl->DonneSelectionDicos();
    const auto& courant = monCtrl->DonneMotCourant();
    // The placeholder is shared rather than copied: a copy would have the base type and lose its
    // EstParDefaut override, and RecoisReponse would take it for a real word.
    monMot = monCtrl->MotCourantEstParDefaut() ? courant
                                               : std::make_shared<CtrlDicoPerso::MotModifiableDicoPerso>(*courant);
}

// Applies the user's choice. Going on without the changes cancels the remembered word, then closes
// the window, starts a new word or returns to the former row. Any other answer brings back the
// remembered dictionary, row and edits. ValideMotCourant also calls it directly to drop a new word
// without a question.
void ReceveurRetireMotCourant::RecoisReponse(unsigned reponse) {
    monEnReponse = true;
    VueListeMotsAbs* mots = monCtrl->DonneListeMots();
    if (reponse == kBoutonReponseSansModifications) {
        monCtrl->AnnuleMotCourant(monMot);
        // A copy, so the setter does not read from the selection it is replacing.
        const std::vector<int> selection = monCtrl->DonneSelectionDicos();
        monCtrl->MetsSelectionDicos(selection, true);
        monCtrl->EnMiseAJourVues([&] {
            monCtrl->RetablisMotParDefaut();
            const ItemMot* premiere = nullptr;
            // The former row is sought again only if the window stays open and no creation
            // follows. If it is gone, as for a dropped new word, the selection is set to nothing.
            if (mots && !monFermerApres && !monCreationMot && !mesRangees.empty())
                for (const ItemMot* r : mots->DonneItems())
                    if (*r == mesRangees.front())
                        premiere = r;
            if (mots)
                mots->SelectionneItem(premiere);
        });
        // Closing wins over a pending creation.
        if (monFermerApres) {
            if (monCtrl->DonneFenetre())
                monCtrl->DonneFenetre()->Ferme();
        } else if (monCreationMot) {
            monCtrl->CreeNouveauMot();
        }
        monCtrl->MetsSelectionMots(std::vector<const ItemMot*>(monCtrl->DonneSelectionMots()));
    } else {
        const auto mot = monMot;
        // A new word started since the state was remembered is removed before going back.
        if (monCtrl->DonneMotCourant()->EstNouveau() && !monCtrl->MotCourantEstParDefaut())
            monCtrl->AnnuleMotCourant(monCtrl->DonneMotCourant());
        // The dictionary comes first, the row is then sought among the words listed, and the edits
        // come last: ModifieMotCourant does nothing unless exactly one word is selected.
        if (!maSelectionDicos.empty() && monCtrl->DonneListeDicos())
            monCtrl->EnMiseAJourVues([&] { monCtrl->DonneListeDicos()->SelectionneDico(maSelectionDicos.front()); });
        if (!mesRangees.empty() && mots)
            for (const ItemMot* r : mots->DonneItems())
                if (*r == mesRangees.front()) {
                    monCtrl->EnMiseAJourVues([&] { mots->SelectionneItem(r); });
                    // Stops at once, so the loop does not go on through a list that the selection
                    // may have changed.
                    break;
                }
        if (mot && !mot->EstParDefaut())
            monCtrl->ModifieMotCourant(*mot, false);
    }
    // Must be cleared before MemoriseEtat, which returns at once while it is set.
    monEnReponse = false;
    MemoriseEtat();
    // Kept aside because the flags are reset before the callback, which thus finds the receiver
    // ready for another question. The callback gets true only if the changes were given up.
    const bool fermeture = monFermerApres;
    monCreationMot = monFermerApres = monQuestionAffichee = false;
    // Whoever waited for the window to close (the quit) learns how the question ended.
    if (fermeture && monCtrl->DonneSuiteFermeture())
        monCtrl->DonneSuiteFermeture()(reponse == kBoutonReponseSansModifications);
}
