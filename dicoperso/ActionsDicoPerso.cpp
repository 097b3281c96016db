// The actions of the personal-dictionaries window: their enabled states, titles and effects, and the
// questions asked before deleting, removing and duplicating.

#include "application/Appli.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/Traduction.h"
#include "lexivor/PrefsLingPub.h"

#include <algorithm>
#include <optional>

namespace {

// This context is handed to _Tr so the translator can tell these titles from the same French words
// used elsewhere. Changing its text detaches the strings from translations filed under it, just as
// changing a title would.
constexpr const char* kContexteActions = "Gestion des dictionnaires personnels";
// The file-manager titles keep the context of their origin, so their translations stay found.
constexpr const char* kContexteFinder = "Gestion des dictionnaires personnels. Pour Mac.";
constexpr const char* kContexteSuppression = "Dialogue à la suppression d'un dictionnaire personnel";

} // namespace

// ---- Titles

UniChaine CtrlFenetreDicoPerso::DonneTitreAction(int code, bool court) {
    // Binds the window's context so that the cases below need only their text. A case that calls
    // _Tr directly does so on purpose: the short "Renommer" is looked up without a context, and
    // the file-manager titles under their own.
    const auto t = [](const char* texte) { return _Tr(texte, kContexteActions); };
    switch (code) {
    case kActionImporter: return court ? t("Importer…") : t("Importer dans le dictionnaire…");
    case kActionExporter: return court ? t("Exporter…") : t("Exporter le dictionnaire…");
    case kActionFermer: return t("Fermer");
    case kActionQuitter: return t("Quitter Quillane");
    case kActionCreerDico: return t("Créer un dictionnaire");
    case kActionAjouterDico: return t("Ajouter un dictionnaire existant…");
    case kActionRenommer: return court ? _Tr("Renommer") : t("Renommer le dictionnaire");
    case kActionActiver: return court ? t("Activer") : t("Activer le dictionnaire");
    case kActionDesactiver: return court ? t("Désactiver") : t("Désactiver le dictionnaire");
    case kActionAjouterMot: return t("Ajouter un mot");
    case kActionDupliquer: return t("Dupliquer");
    case kActionSupprimer: return t("Supprimer");
    case kActionAccepterFlexion: return t("Accepter la flexion");
    case kActionAfficherDossier:
        return court ? _Tr("Afficher dans le gestionnaire de fichiers", kContexteFinder)
                     : _Tr("Afficher le dictionnaire dans le gestionnaire de fichiers", kContexteFinder);
    case kActionReconstruire: return court ? t("Reconstruire") : t("Reconstruire le dictionnaire");
    // A code with no title gives an empty string, kActionListeDicos among them: its wording
    // depends on whether the list is shown, and DonneInfobulleAction picks it.
    default: return UniChaine();
    }
}

// The texts here are looked up without a context, unlike the titles, so a sentence moved between
// the two methods needs its translation moved too. listeAffichee matters to the list toggle alone;
// codes such as kActionSupprimer, kActionAfficherDossier and kActionReglages fall to the empty
// tooltip.
UniChaine CtrlFenetreDicoPerso::DonneInfobulleAction(int code, bool listeAffichee) {
    switch (code) {
    case kActionImporter: return _Tr("Importer dans le dictionnaire sélectionné");
    case kActionExporter: return _Tr("Exporter le dictionnaire sélectionné");
    case kActionFermer: return _Tr("Fermer la fenêtre");
    case kActionQuitter: return _Tr("Quitter Quillane");
    case kActionCreerDico: return _Tr("Créer un dictionnaire");
    case kActionAjouterDico: return _Tr("Ajouter un dictionnaire existant…");
    case kActionRenommer: return _Tr("Renommer le dictionnaire sélectionné");
    case kActionActiver: return _Tr("Activer le dictionnaire sélectionné");
    case kActionDesactiver: return _Tr("Désactiver le dictionnaire sélectionné");
    case kActionAjouterMot: return _Tr("Ajouter un mot au dictionnaire sélectionné");
    case kActionDupliquer: return _Tr("Dupliquer les mots");
    case kActionAccepterFlexion: return _Tr("Accepter la flexion");
    case kActionReconstruire: return _Tr("Reconstruire les index du dictionnaire sélectionné");
    case kActionListeDicos:
        return listeAffichee ? _Tr("Masquer la liste des dictionnaires") : _Tr("Afficher la liste des dictionnaires");
    default: return UniChaine(u"");
    }
}

// ---- Enabled states

ItemDicoPerso* CtrlFenetreDicoPerso::PremiereEntreeSelectionnee() {
    // An empty selection gives the placeholder entry, so a caller can dereference the result
    // without a null test. A caller that needs a real dictionary must still compare it with
    // monEntreeAucunDico.
    return maSelectionDicos.empty() ? monEntreeAucunDico : TrouveEntree(maSelectionDicos.front());
}

// The list can show a placeholder row when it has no word, and that row can be selected. A
// selection of just that row counts as no selection; with two or more rows the answer is true,
// which is why loops over maSelectionMots still skip maRangeeAucunMot.
bool CtrlFenetreDicoPerso::SelectionMotsReelle() const {
    return !maSelectionMots.empty() && !(maSelectionMots.size() == 1 && maSelectionMots.front() == maRangeeAucunMot);
}

// Recomputes the states from the current selection and the column's visibility, then leaves
// Dupliquer, Exporter and Supprimer to their own methods, which can also be run alone when just
// the word or the focus has changed. Without a window there is nothing to enable, so it returns at
// once.
void CtrlFenetreDicoPerso::ActualiseActions() {
    if (!maFenetre)
        return;
    const int premier = maSelectionDicos.empty() ? kValeurIdentificateurDicoPersoInvalide : maSelectionDicos.front();
    const bool inaccessible = SelectionInaccessible();
    const bool lectureSeule = DicoEstEnLectureSeule(premier);
    // The entry is dereferenced with no test, so TrouveEntree has to return an entry even for the
    // invalid identifier that stands in for an empty selection.
    const unsigned char numero = TrouveEntree(premier)->monNumero;
    // True for exactly one selected dictionary that the engine has a usable number for. One loaded
    // dictionary gives true; two selected give false, and so does a single entry numbered
    // kValeurIdentificateurDicoPersoAbsent, since the engine could not be asked to change it.
    const bool seul = maSelectionDicos.size() == 1 && numero != kValeurIdentificateurDicoPersoInvalide &&
                      numero != kValeurIdentificateurDicoPersoAbsent;
    // Adding a word, renaming, importing and rebuilding all write to the dictionary, hence the
    // shared condition: a single one, accessible and not read-only.
    const bool modifiable = seul && !inaccessible && !lectureSeule;
    const bool affichee = maFenetre->ColonneDicosVisible(false);
    maFenetre->MetsActionActive(kActionAjouterMot, modifiable);
    // Renaming happens in place in the list, through EditeNomDico, so it also needs the column to
    // be on screen.
    maFenetre->MetsActionActive(kActionRenommer, affichee && modifiable);
    maFenetre->MetsActionActive(kActionActiver, !inaccessible && SelectionToutChargee() && SelectionAvecInactif());
    maFenetre->MetsActionActive(kActionDesactiver,
                                affichee && !inaccessible && SelectionToutChargee() && SelectionAvecActif());
    maFenetre->MetsActionActive(kActionImporter, modifiable);
    maFenetre->MetsActionActive(kActionAfficherDossier, maSelectionDicos.size() == 1);
    maFenetre->MetsActionActive(kActionReconstruire, modifiable);
    ActualiseActionDupliquer();
    ActualiseActionExporter();
    ActualiseActionSupprimer();
}

// Needs a real word selection and a first selected dictionary that is not read-only. A single word
// must also pass the engine's validity test, because it is the one being edited and may be half
// typed: one invalid word gives false, while two selected rows skip that test.
void CtrlFenetreDicoPerso::ActualiseActionDupliquer() {
    if (!maFenetre)
        return;
    const bool actif = SelectionMotsReelle() && !maSelectionDicos.empty() &&
                       !DicoEstEnLectureSeule(maSelectionDicos.front()) &&
                       (maSelectionMots.size() > 1 || monMoteur->EstMotModifiableValide(*monMotCourant));
    maFenetre->MetsActionActive(kActionDupliquer, actif);
}

void CtrlFenetreDicoPerso::ActualiseActionExporter() {
    if (!maFenetre)
        return;
    bool actif = false;
    // The checks run before TrouveEntree so that the entry examined is a single, accessible
    // dictionary. Otherwise actif keeps its initial false.
    if (maSelectionDicos.size() == 1 && maSelectionDicos.front() != kValeurIdentificateurDicoPersoInvalide &&
        !SelectionInaccessible()) {
        const ItemDicoPerso* entree = TrouveEntree(maSelectionDicos.front());
        // A new word not yet saved is no word to export.
        actif = !entree->EstGlossaire() &&
                (entree->monNombreMots > 1 || (entree->monNombreMots == 1 && !monMotCourant->EstNouveau()));
    }
    maFenetre->MetsActionActive(kActionExporter, actif);
}

// The same command deletes dictionaries or words depending on which list has the focus, so the
// state has to be recomputed when the focus moves. With the focus in neither list it is disabled.
void CtrlFenetreDicoPerso::ActualiseActionSupprimer() {
    if (!maFenetre)
        return;
    bool actif = false;
    // Several dictionaries can go together, but a glossary anywhere in the selection blocks the
    // command. A single selected entry must not be the placeholder shown when there is no
    // dictionary.
    if (maListeDicos && maListeDicos->EstEnFocus())
        actif = !SelectionAvecGlossaire() &&
                (maSelectionDicos.size() > 1 ||
                 (maSelectionDicos.size() == 1 && TrouveEntree(maSelectionDicos.front()) != monEntreeAucunDico));
    else if (maListeMots && maListeMots->EstEnFocus())
        actif = !SelectionAvecLectureSeule() && SelectionMotsReelle();
    maFenetre->MetsActionActive(kActionSupprimer, actif);
}

// ---- Dispatch

void CtrlFenetreDicoPerso::MontreColonneDicosSiMasquee(int argument) {
    // argument is passed on to the visibility query, where nonzero means true. The column is only
    // ever shown here, never hidden, so calling this while it is visible changes nothing.
    if (maFenetre && !maFenetre->ColonneDicosVisible(argument != 0))
        maFenetre->AfficheColonneDicos(true);
}

// Carries out a command without looking at its enabled state, except for deletion, which
// DemandeSuppression checks itself. Each case therefore guards against a missing window, list or
// selection, and an unknown code does nothing.
void CtrlFenetreDicoPerso::DispatcheActionDicoPerso(int code, int argument) {
    switch (code) {
    case kActionImporter:
        if (maFenetre)
            maFenetre->AfficheFenetreImportation();
        break;
    case kActionExporter:
        if (maFenetre)
            maFenetre->AfficheFenetreExportation();
        break;
    case kActionFermer:
        if (maFenetre)
            maFenetre->Ferme();
        break;
    case kActionQuitter:
        if (maFenetre)
            maFenetre->Quitte();
        break;
    case kActionCreerDico:
        // While the views are being updated from code, the dictionary is created without touching
        // the column.
        if (!monMiseAJourVues)
            MontreColonneDicosSiMasquee(argument);
        CreeDico();
        break;
    case kActionAjouterDico:
        MontreColonneDicosSiMasquee(argument);
        if (maFenetre)
            maFenetre->AfficheDialogueAjoutDico();
        break;
    case kActionRenommer:
        if (!maSelectionDicos.empty() && maListeDicos)
            maListeDicos->EditeNomDico(static_cast<unsigned char>(maSelectionDicos.front()));
        break;
    case kActionActiver:
    case kActionDesactiver:
        MetsActivationSelection(code == kActionActiver);
        break;
    case kActionAjouterMot:
        CreeNouveauMot();
        break;
    case kActionDupliquer:
        // Both paths end in the same receiver: without a question it is given the OK answer
        // directly, otherwise the alert answers it later. The target dictionary waits in the
        // receiver's monCible meanwhile, since the answer carries only a button.
        if (monReceveurDuplique->monSansQuestion) {
            monReceveurDuplique->RecoisReponse(kBoutonOK);
        } else {
            BoutonsAlerte boutons;
            boutons.jeu = kBoutonOK | kBoutonAnnuler;
            boutons.parDefaut = kBoutonOK;
            boutons.annulation = kBoutonAnnuler;
            DemandeQuestion(DAlerteInfo(DAlerteInfo::kTypeDialogueQuestion, _Tr("Présence de mots identiques"),
                                        _Tr("Des mots identiques peuvent ralentir le correcteur d’Quillane. Assurez-vous "
                                            "de ne pas dédoubler des mots inutilement.")),
                            boutons, monReceveurDuplique.get());
        }
        break;
    case kActionSupprimer:
        DemandeSuppression();
        break;
    case kActionAccepterFlexion:
        // The change is made on a copy and handed to MetsMotCourant, so the current word is
        // replaced through the usual setter rather than altered behind the panel's back. The
        // default word, which stands for no word being edited, is left alone.
        if (!MotCourantEstParDefaut()) {
            CtrlDicoPerso::MotModifiableDicoPerso copie = *monMotCourant;
            copie.AccepterLaMorpho();
            MetsMotCourant(copie);
            if (monPanneau)
                monPanneau->CacheLesAlertes();
        }
        break;
    case kActionAfficherDossier:
        if (!maSelectionDicos.empty())
            AfficheDicoDansFinder(monMoteur->CheminPourUUID(PremiereEntreeSelectionnee()->monIdentifiant));
        break;
    case kActionReconstruire:
        if (!maSelectionDicos.empty()) {
            ItemDicoPerso* entree = PremiereEntreeSelectionnee();
            UniChaine message;
            monMoteur->ReconstruireDico(entree->monNumero, message);
            if (maListeDicos)
                maListeDicos->Redessine(3, entree);
        }
        break;
    case kActionListeDicos:
        // By the time this command arrives the column has its new visibility, which is read here
        // and not changed. The states come first because Renommer and Désactiver depend on it.
        ActualiseActions();
        if (maFenetre && maFenetre->ColonneDicosVisible(false)) {
            // The list is on screen now: no dictionary needs to force it open any more.
            for (auto& [cle, section] : mesSections)
                for (ItemDicoPerso* entree : section)
                    if (entree != monEntreeAucunDico && entree->monCharge)
                        monMoteur->MetsInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributAfficherListe,
                                                             false);
            SauvegardeReglageDicoPerso();
        } else if (maSelectionDicos.empty()) {
            // With the list hidden the user can no longer pick a dictionary, so when none is
            // selected the target one is selected for them. The invalid number means there is none
            // to select. EnMiseAJourVues marks the selection as coming from code.
            const unsigned char numero = DonneDicoCible(true);
            if (maListeDicos && numero != kValeurIdentificateurDicoPersoInvalide)
                EnMiseAJourVues([&] { maListeDicos->SelectionneDico(TrouveEntreePourNumero(numero)->monIdentificateur); });
        }
        break;
    case kActionReglages:
        if (Appli* appli = Appli::DonneAppli())
            appli->AfficheReglagesPourNoeud(nullptr, 0);
        break;
    default:
        break;
    }
}

// ---- Alerts

void CtrlFenetreDicoPerso::AfficheAlerte(DAlerteInfo::eTypeDialogue type, const UniChaine& message,
                                         const UniChaine& explication) {
    // Without an application object there is nowhere to show the alert and the message is dropped,
    // so no caller may rely on the user having seen it.
    if (Appli* appli = Appli::DonneAppli())
        appli->MontreAlerte(maFenetre, DAlerteInfo(type, message, explication));
}

// Asks through the application, and the answer arrives at the receiver's RecoisReponse. Without an
// application the receiver is answered at once with the cancel button of the set, so a question
// nobody can see never deletes or duplicates anything. Each caller must therefore fill in
// boutons.annulation.
void CtrlFenetreDicoPerso::DemandeQuestion(const DAlerteInfo& info, const BoutonsAlerte& boutons,
                                           ReceveurReponseAlerte* receveur) {
    if (Appli* appli = Appli::DonneAppli())
        appli->DemandeQuestion(maFenetre, info, boutons, receveur);
    else if (receveur)
        receveur->RecoisReponse(boutons.annulation);
}

// ---- Deleting

void CtrlFenetreDicoPerso::DemandeSuppression() {
    // The state depends on which list has the focus, which may have changed since the last
    // refresh. It is recomputed before being read back as the gate for the whole method.
    ActualiseActionSupprimer();
    if (!maFenetre || !maFenetre->EstActionActive(kActionSupprimer))
        return;
    // Reached with the focus outside the dictionaries, this branch asks about words. The rows are
    // not captured here: SupprimeMotsSelectionnes reads maSelectionMots when the answer comes.
    if (!maListeDicos || !maListeDicos->EstEnFocus()) {
        if (!maListeMots || !maListeMots->EstEnFocus())
            return;
        BoutonsAlerte boutons;
        boutons.jeu = kReponseSupprimerMots | kReponseAnnulerSuppressionMots;
        boutons.parDefaut = kReponseSupprimerMots;
        boutons.annulation = kReponseAnnulerSuppressionMots;
        DemandeQuestion(DAlerteInfo(DAlerteInfo::kTypeDialogueInformation,
                                    _TrP("Voulez-vous réellement supprimer de façon permanente le mot sélectionné?",
                                         "Voulez-vous réellement supprimer de façon permanente les mots sélectionnés?",
                                         static_cast<long>(maSelectionMots.size()))),
                        boutons, monReceveurSupprimeMots.get());
        return;
    }
    // Edits in progress must validate before a dictionary is taken away; a refusal stops here,
    // before any question.
    if (!ValideMotCourant(false))
        return;
    // The edited word may belong to a dictionary about to go, so the panel returns to the default
    // word and the word list loses its selection first. This precedes the question, so it holds
    // even if the user then cancels.
    EnMiseAJourVues([&] {
        RetablisMotParDefaut();
        if (maListeMots)
            maListeMots->SelectionneItem(nullptr);
    });
    // Translated apart from the sentence it follows and joined to it after a blank line. It is
    // used just for the remove-only question, whose buttons do not spell out the choice.
    const UniChaine continuer = UniChaine(u"\n\n" + _Tr("Désirez-vous continuer?").u16());
    BoutonsAlerte boutons;
    boutons.parDefaut = kReponseRetirerDicos;
    boutons.annulation = kBoutonAnnuler;
    DAlerteInfo info;
    // Inaccessible or read-only dictionaries are only ever taken out of the list: no "Supprimer".
    if (SelectionInaccessible() || SelectionAvecLectureSeule()) {
        // When a selection has both an inaccessible and a read-only dictionary, the inaccessible
        // one decides the wording. One such dictionary is enough to keep the files of the whole
        // selection.
        const char* texte =
            SelectionInaccessible()
                ? "Puisque votre sélection contient un dictionnaire inaccessible, les dictionnaires seront retirés de la "
                  "liste, mais les fichiers associés ne seront pas supprimés."
                : "Puisque votre sélection contient un dictionnaire en lecture seule, les dictionnaires seront retirés de "
                  "la liste, mais les fichiers associés ne seront pas supprimés.";
        info = DAlerteInfo(DAlerteInfo::kTypeDialogueQuestion,
                           UniChaine(_Tr(texte, kContexteSuppression).u16() + continuer.u16()));
        // The receiver treats any answer but kBoutonAnnuler as consent and destroys files just for
        // kReponseSupprimerDicos, so this button takes the dictionaries out of the list and leaves
        // their files.
        boutons.jeu = kBoutonReponseSansModifications | kBoutonAnnuler;
        // The default is a button this question shows.
        boutons.parDefaut = kBoutonReponseSansModifications;
    } else {
        info = DAlerteInfo(DAlerteInfo::kTypeDialogueInformation,
                           _TrP("Désirez-vous supprimer le fichier associé à votre sélection ou simplement le retirer de la "
                                "liste?",
                                "Désirez-vous supprimer les fichiers associés à votre sélection ou simplement les retirer de "
                                "la liste?",
                                static_cast<long>(maSelectionDicos.size()), kContexteSuppression));
        boutons.jeu = kReponseRetirerDicos | kReponseSupprimerDicos | kBoutonAnnuler;
        boutons.titres = {{kReponseRetirerDicos, _Tr("Retirer", kContexteSuppression)},
                          {kReponseSupprimerDicos, _Tr("Supprimer", kContexteSuppression)}};
    }
    DemandeQuestion(info, boutons, monReceveurSupprimeDicos.get());
}

// Removes the rows from the view first, then asks the engine to delete the words, and reloads the
// list if it refuses. It works from maSelectionMots, which DeposeMotsSurDico narrows beforehand to
// the words that were really copied.
void CtrlFenetreDicoPerso::SupprimeMotsSelectionnes() {
    if (maSelectionMots.empty())
        return;
    std::vector<std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso>> mots;
    std::vector<const ItemMot*> rangees;
    unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
    for (const ItemMot* rangee : maSelectionMots) {
        if (rangee == maRangeeAucunMot)
            continue;
        const unsigned char dico = static_cast<unsigned char>(rangee->dico & 0xFF);
        std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> mot;
        // The word open in the panel is taken as the object already being edited; the others are
        // fetched from the engine by dictionary number and identifier.
        if (!MotCourantEstParDefaut() && monMotCourant->DonneNoDico() == dico &&
            monMotCourant->DonneIdentificateur() == rangee->identificateur)
            mot = monMotCourant;
        else
            mot = monMoteur->DonneMotModifiable(dico, rangee->identificateur);
        // A row whose word the engine no longer returns still leaves the list; it is just not part
        // of the deletion request.
        if (mot)
            mots.push_back(std::move(mot));
        rangees.push_back(rangee);
        numero = dico;
    }
    // Cleared before the rows are handed over, so that the selection holds no pointer to a row
    // that has been given up. Without a list view, RendsItems takes them back instead.
    maSelectionMots.clear();
    if (maListeMots)
        maListeMots->RetireItems(rangees);
    else
        RendsItems(rangees);
    // One write of the dictionary for all of them.
    std::vector<CtrlDicoPerso::MotModifiableDicoPerso> aSupprimer;
    for (const auto& mot : mots)
        aSupprimer.push_back(*mot);
    UniChaine refus;
    if (!monMoteur->SupprimeMotsModifiables(aSupprimer, refus)) {
        // The words the engine kept come back in the list.
        AfficheAlerte(DAlerteInfo::kTypeDialogueErreur, refus);
        ActualiseListeMots(true);
    } else if (numero != kValeurIdentificateurDicoPersoInvalide && maListeMots &&
               monMoteur->DonneTailleListeMotsDicoPerso(numero) == 0) {
        // An emptied dictionary shows the placeholder row. Deleting three words out of three
        // leaves an engine count of 0 and adds it; deleting two leaves 1 and does not.
        maListeMots->AjouteItems({maRangeeAucunMot}, true);
    }
    ActualiseEntreeModifiee(TrouveEntreePourNumero(numero));
    // The panel may still hold one of the deleted words, so it goes back to the default word
    // before ActualisePanneauEdition redraws it.
    EnMiseAJourVues([&] {
        RetablisMotParDefaut();
        if (maListeMots)
            maListeMots->SelectionneItem(nullptr);
    });
    ActualisePanneauEdition();
}

void CtrlFenetreDicoPerso::RetireDicosSelectionnes(bool detruireFichiers) {
    // The settings also remember dictionaries that could not be found. This list is taken up
    // front, loses the absent ones removed below, and is written back at the end, so that the
    // absent dictionaries not selected stay remembered.
    std::vector<CtrlDicoPerso::DicoPrefUtilisateur> absents = monMoteur->DonneListeDicoAbsents();
    std::vector<UniChaine> identifiants;
    Section& dicos = mesSections[kSectionDicos];
    // Walks a copy, so the loop does not depend on maSelectionDicos while the list is redrawn and
    // entries are deleted.
    const std::vector<int> selection = maSelectionDicos;
    for (int identifiant : selection) {
        ItemDicoPerso* entree = TrouveEntree(identifiant);
        if (entree == monEntreeAucunDico || entree->EstGlossaire())
            continue;
        // The path and the identifier are copied now: the engine is about to drop the dictionary
        // and the entry is deleted below, yet the file removal and the agent's reload still need
        // them.
        const UniChemin chemin = monMoteur->CheminPourUUID(entree->monIdentifiant);
        identifiants.push_back(entree->monIdentifiant);
        if (entree->monNumero == kValeurIdentificateurDicoPersoAbsent)
            std::erase_if(absents, [&](const auto& a) { return a.identifiant == entree->monIdentifiant; });
        else
            monMoteur->SupprimeDico(entree->monNumero);
        // The view receives the pointer, so it must be told before the entry leaves its section
        // and is deleted. Nothing may use entree after that.
        if (maListeDicos)
            maListeDicos->Redessine(2, entree);
        std::erase(dicos, entree);
        delete entree;
        // The section must not stay empty: once the last dictionary goes, the placeholder entry
        // takes its place.
        if (dicos.empty()) {
            dicos.push_back(monEntreeAucunDico);
            if (maListeDicos)
                maListeDicos->Redessine(1, monEntreeAucunDico);
        }
        if (detruireFichiers && !chemin.EstVide()) {
            // The dictionary is out of the list whatever happens to its files.
            try {
                // The companion file goes with the dictionary. The exception is caught inside the
                // loop, so a file that cannot be destroyed raises its own alert and the remaining
                // dictionaries are still processed.
                RoutinesFichier::DetruisFichier(chemin);
                RoutinesFichier::DetruisFichier(DonneCompagnon(chemin));
            } catch (const sdd::exceptions::Exception& e) {
                AfficheAlerte(DAlerteInfo::kTypeDialogueErreur, e.DonneMessage(), e.DonneExplication());
            }
        }
    }
    // The selected identifiers now name deleted entries, so the selection is emptied here and then
    // in the view.
    MetsSelectionDicos({}, false);
    if (maListeDicos)
        EnMiseAJourVues([&] { maListeDicos->SelectionneDico(kValeurIdentificateurDicoPersoInvalide); });
    EcrisReglageDicoPerso(absents);
    // Comes after the settings are written, so that the agent reloads against the new list; one
    // request goes out per dictionary removed.
    if (Appli* appli = Appli::DonneAppli())
        for (const UniChaine& identifiant : identifiants)
            appli->DemandeRechargeDicoPersoAgent(identifiant);
}

// ---- Duplicating

std::vector<std::pair<unsigned char, unsigned>> CtrlFenetreDicoPerso::DupliqueMotsSelectionnes(unsigned char cible) {
    // Validation may replace the rows: the words are noted by key first.
    std::vector<std::pair<unsigned char, unsigned>> cles;
    // The dictionary number and identifier still name a word after its row has been replaced,
    // which a row pointer would not.
    for (const ItemMot* rangee : maSelectionMots)
        if (rangee != maRangeeAucunMot)
            cles.emplace_back(static_cast<unsigned char>(rangee->dico & 0xFF), rangee->identificateur);
    std::vector<CtrlDicoPerso::MotModifiableDicoPerso> originaux;
    std::vector<std::pair<unsigned char, unsigned>> clesOriginaux;
    for (const auto& [dico, identificateur] : cles) {
        // A word that fails validation, or that the engine does not return, is skipped. originaux
        // and clesOriginaux grow together, so index i names the same word in both.
        if (!ValideMotCourant(true))
            continue;
        if (const auto mot = monMoteur->DonneMotModifiable(dico, identificateur)) {
            originaux.push_back(*mot);
            clesOriginaux.emplace_back(dico, identificateur);
        }
    }
    // One write of the target for all the copies.
    std::vector<std::optional<CtrlDicoPerso::MotModifiableDicoPerso>> copiesFaites;
    UniChaine refus;
    const bool toutCopie = monMoteur->DupliqueMotsModifiables(originaux, cible, copiesFaites, refus);
    std::vector<const ItemMot*> copies;
    std::vector<std::pair<unsigned char, unsigned>> copiees;
    unsigned char dernier = kValeurIdentificateurDicoPersoInvalide;
    // copiesFaites follows the order of originaux, with an empty slot for a word that was not
    // copied. If the second of three words fails, slots 0 and 2 are filled and the keys 0 and 2 of
    // clesOriginaux are returned.
    for (std::size_t i = 0; i < copiesFaites.size(); ++i) {
        if (!copiesFaites[i])
            continue;
        const CtrlDicoPerso::MotModifiableDicoPerso& copie = *copiesFaites[i];
        copiees.push_back(clesOriginaux[i]);
        // With no explicit target the copies belong in the list on display, so rows are made for
        // them. For a drop on another dictionary no row is made, and just that dictionary's entry
        // is refreshed below.
        if (cible == kValeurIdentificateurDicoPersoInvalide)
            copies.push_back(new ItemMot(*monMoteur, copie, copie.DonneEtat()));
        dernier = copie.DonneNoDico();
    }
    // With no target given, the dictionary is read from the last copy made. If nothing was copied
    // it stays invalid, and the comparison below leaves the placeholder entry untouched.
    const unsigned char dicoCible = cible == kValeurIdentificateurDicoPersoInvalide ? dernier : cible;
    ItemDicoPerso* entreeCible = TrouveEntreePourNumero(dicoCible);
    if (entreeCible != monEntreeAucunDico)
        entreeCible->monNonEcrit = false;
    // The receiver is put back to its resting state, so the next Dupliquer command does not reuse
    // this drop's target. cible was passed by value and is not affected.
    monReceveurDuplique->monCible = kValeurIdentificateurDicoPersoInvalide;
    monReceveurDuplique->monSansQuestion = false;
    // The list takes over the new rows; without one they are given back through RendsItems so that
    // they do not leak.
    if (!copies.empty()) {
        if (maListeMots)
            maListeMots->AjouteItems(copies, true);
        else
            RendsItems(copies);
    }
    if (dernier != kValeurIdentificateurDicoPersoInvalide)
        ActualiseEntreeModifiee(TrouveEntreePourNumero(dernier));
    if (!toutCopie)
        AfficheAlerte(DAlerteInfo::kTypeDialogueErreur, refus);
    // Returns the keys of the originals, not of the copies: a move uses them to find the rows to
    // delete.
    return copiees;
}

// Copying goes through the Dupliquer command and its question, while moving duplicates and then
// deletes. A drop on a read-only, absent or placeholder entry is ignored, since the engine could
// not write there.
void CtrlFenetreDicoPerso::DeposeMotsSurDico(bool copier, const ItemDicoPerso* entree) {
    if (!entree || entree->monLectureSeule || entree->monNumero == kValeurIdentificateurDicoPersoInvalide ||
        entree->monNumero == kValeurIdentificateurDicoPersoAbsent)
        return;
    if (copier) {
        monReceveurDuplique->monCible = entree->monNumero;
        monReceveurDuplique->monSansQuestion = false;
        DispatcheActionDicoPerso(kActionDupliquer);
        return;
    }
    // A move asks nothing, and takes away only the words that reached the other dictionary.
    const auto copiees = DupliqueMotsSelectionnes(entree->monNumero);
    // Rows are looked up again by key, because validation during the duplication may have replaced
    // them; a key with no row is left out. The selection is then narrowed to these rows, so a word
    // whose copy failed stays where it was.
    std::vector<const ItemMot*> rangees;
    for (const auto& [dico, identificateur] : copiees)
        if (const ItemMot* rangee = TrouveRangee(dico, identificateur))
            rangees.push_back(rangee);
    maSelectionMots = std::move(rangees);
    if (!maSelectionMots.empty())
        SupprimeMotsSelectionnes();
}

// ---- Activation, the files

void CtrlFenetreDicoPerso::MetsActivationSelection(bool actif) {
    for (int identifiant : maSelectionDicos) {
        ItemDicoPerso* entree = TrouveEntree(identifiant);
        // Entries that are not loaded have no attribute to set in the engine, so they are passed
        // over and the rest of the selection still changes.
        if (entree == monEntreeAucunDico || !entree->monCharge)
            continue;
        monMoteur->MetsInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributActif, actif);
        entree->Actualise(-1);
        if (maListeDicos)
            maListeDicos->Redessine(3, entree);
    }
    // Selects the same dictionaries again after the redraws, marked as an update from code. Saving
    // and refreshing the actions follow once for the whole selection, since Activer and Désactiver
    // depend on the states just changed.
    if (maListeDicos)
        EnMiseAJourVues([&] { maListeDicos->SelectionneDicos(maSelectionDicos); });
    SauvegardeReglageDicoPerso();
    ActualiseActions();
}

void CtrlFenetreDicoPerso::AfficheDicoDansFinder(const UniChemin& chemin) {
    if (!maFenetre)
        return;
    // An existing file is shown directly. Otherwise the user is told which path was not found, and
    // the parent folder is opened if it still exists, which helps to look for a file that was
    // moved or renamed.
    if (!chemin.EstVide() && RoutinesFichier::FichierExiste(chemin)) {
        maFenetre->AfficheDansFinder(chemin);
        return;
    }
    AfficheAlerte(DAlerteInfo::kTypeDialogueErreur, _Tr("Fichier introuvable"),
                  sdd::Remplis(_Tr("Le dictionnaire suivant est introuvable: « {1} »."), {chemin.DonneChaine()}));
    const UniChemin dossier = chemin.DonneParent();
    if (!dossier.EstVide() && RoutinesFichier::DossierExiste(dossier))
        maFenetre->AfficheDansFinder(dossier);
}

// ---- The questions' answers

void ReceveurSupprimeMotsSelectionnay::RecoisReponse(unsigned reponse) {
    if (reponse == kReponseSupprimerMots)
        monCtrl->SupprimeMotsSelectionnes();
}

void ReceveurSupprimeDicosSelectionnay::RecoisReponse(unsigned reponse) {
    // Two different buttons can mean consent, depending on which question was asked, so everything
    // but cancel removes the dictionaries; kReponseSupprimerDicos alone also destroys the files.
    if (reponse != kBoutonAnnuler)
        monCtrl->RetireDicosSelectionnes(reponse == kReponseSupprimerDicos);
}

void ReceveurDupliqueMotsSelectionnay::RecoisReponse(unsigned reponse) {
    if (reponse == kBoutonOK) {
        // monCible goes by value, and DupliqueMotsSelectionnes resets the receiver itself, which
        // is why this branch returns before the reset below.
        monCtrl->DupliqueMotsSelectionnes(monCible);
        return;
    }
    // A cancelled drop leaves no target behind for the next command.
    monCible = kValeurIdentificateurDicoPersoInvalide;
    monSansQuestion = false;
}
