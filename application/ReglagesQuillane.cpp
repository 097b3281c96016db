/*
 * Builds the application's settings tree and joins the linguistic settings to it, so that callers
 * save, load, compare and display the two as one. Construis creates the nodes list by list and
 * hangs lists 1 to 4 under the panels of list 0; DonneRacineReglages later puts list 0 under one
 * merged root. The linguistic tree is held by pointer, owned or borrowed, and is hooked to the
 * merged root as soon as both exist, whichever comes first. Storage and comparison run the base
 * class first, then the linguistic tree; the forwarding methods do nothing or return a neutral
 * value while none is attached.
 */
#include "application/ReglagesQuillane.h"

#include "application/ReglageAction.h"
#include "application/TexteCouleurPolice.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "lexivor/ReglagesLinguistiques.h"

namespace {

// Default text of the colours and fonts of a fresh installation.
const char* const kCouleurSurlignesDefaut = "#FFFF9C";            // calibrated (1, 1, 0.6118)
// C8 is 200 and 200 / 255 = 0.7843; 5A is 90 and 90 / 255 = 0.3529.
const char* const kCouleurSurlignesSecondairesDefaut = "#FFC85A"; // (1, 0.7843, 0.3529)
const char* const kPoliceCorrecteurDefaut = "Helvetica,0";
const char* const kPoliceLectureDefaut = "Iowan Old Style,13";

// The node holds the bytes of the value's text form, for example the 7 bytes of "#FFFF9C";
// Serialise turns them back into text when saving.
ReglageDeTypeBlob* CreeBlob(Reglages& arbre, eTypeReglage type, const UniChaine& libelle, Reglage* parent,
                            const UniChaine& description, const char* cle, const char* valeur) {
    auto* noeud = arbre.Cree<ReglageDeTypeBlob>(type, libelle, parent, description, cle);
    noeud->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets(valeur));
    return noeud;
}

// An entry has an empty key because it is not a setting of its own: its number is the value its
// parent menu takes when the entry is chosen.
ReglageDeTypeEntier* CreeChoix(Reglages& arbre, const UniChaine& libelle, Reglage* menu, int valeur) {
    return arbre.Cree<ReglageDeTypeEntier>(eTypeReglageChoixMenu, libelle, menu, UniChaine(),
                                           std::string_view(), valeur);
}

// The two kinds made by CreeBlob, whose bytes Serialise has to rewrite.
bool EstCouleurOuPolice(const Reglage& reglage) {
    return reglage.DonneType() == eTypeReglageCouleur || reglage.DonneType() == eTypeReglagePolice;
}

} // namespace

ReglagesQuillane* ReglagesQuillane::DonneReglagesQuillane() {
    // Allocated on the first call and not deleted here, so the tree can still be used by code that
    // runs while the program exits.
    static ReglagesQuillane* const arbre = new ReglagesQuillane();
    return arbre;
}

ReglagesQuillane::ReglagesQuillane() {
    Construis();
}

// Copies the base's lists and nothing else. The merged root and the linguistic settings are left
// out, so that two trees never delete the same linguistic tree; Duplique adds a clone of it.
ReglagesQuillane::ReglagesQuillane(const ReglagesQuillane& autre) : Reglages(autre) {}

ReglagesQuillane::~ReglagesQuillane() {
    // The merged root only refers to nodes owned elsewhere: it goes first.
    maRacineReglages.reset();
    // A borrowed linguistic tree is left to its owner.
    if (monPossedeReglagesLinguistiques)
        delete mesReglagesLinguistiques;
}

// The order of creation matters. DonneRacineReglages finds the panels again by their index in list
// 0 (general 1, apparence 2, menuContextuel 4, complements 5), and MetsSousRacine takes the lists
// by number, so a panel or list inserted in the middle shifts those indexes. The panel
// controleAcces, at index 3, gets no list here: it is handed to the linguistic settings as a hook.
void ReglagesQuillane::Construis() {
    // List 0: the root and the panels.
    CommenceListe();
    Reglage* racine = Cree<Reglage>(eTypeReglageRacine, _Tr("Interface"));
    Reglage* general = Cree<Reglage>(eTypeReglagePanneau, _Tr("Général"), racine);
    Reglage* apparence = Cree<Reglage>(eTypeReglagePanneau, _Tr("Apparence"), racine);
    Reglage* controleAcces = Cree<Reglage>(eTypeReglagePanneau, _Tr("Contrôle d’accès"), racine);
    Reglage* menuContextuel = Cree<Reglage>(eTypeReglagePanneau, _Tr("Menu contextuel"), racine);
    Reglage* complements = Cree<Reglage>(eTypeReglagePanneau, _Tr("Compléments"), racine);

    // List 1: Général.
    CommenceListe();
    // The groups are created without a parent; MetsSousRacine, at the end of this method, places
    // those of each list under its panel.
    Reglage* ouverture = Cree<Reglage>(eTypeReglageGroupe, _Tr("Ouverture"));
    auto* demarrage = Cree<ReglageDeTypeEntier>(
        eTypeReglageMenu, _Tr("Au démarrage, ouvrir :"), ouverture,
        _Tr("Détermine quelle fenêtre ouvrir lorsqu’Quillane est lancé à vide (c’est-à-dire sans commande "
            "de recherche ou de correction précise à accomplir)."),
        kCleDemarrage);
    // The numbers are not consecutive and the menu's value is one of them, so renumbering an entry
    // would change the meaning of a choice already saved.
    CreeChoix(*this, _Tr("dictionnaires"), demarrage, 1);
    CreeChoix(*this, _Tr("guides"), demarrage, 4);
    CreeChoix(*this, _Tr("nouveau document"), demarrage, 5);
    CreeChoix(*this, _Tr("rien"), demarrage, 6);
    Reglage* menuQuillane = Cree<Reglage>(eTypeReglageGroupe, _Tr("Menu Quillane"));
    // This box gets its default, false, in the call itself, unlike those set at the end of the
    // method.
    Cree<ReglageDeTypeBooleen>(
        eTypeReglageCaseACocher, _Tr("Afficher un menu Quillane à droite dans la barre de menus"),
        menuQuillane,
        _Tr("Affiche un bouton dont l’icône est une fiole et permettant d’ouvrir un menu Quillane dans la "
            "barre de menu du système."),
        kCleAfficherFiole, false, kImpactFiole);
    Reglage* correcteur = Cree<Reglage>(eTypeReglageGroupe, _Tr("Correcteur"));
    auto* fermeSurCorrecteur = Cree<ReglageDeTypeBooleen>(
        eTypeReglageCaseACocher, _Tr("Fermer les autres fenêtres au lancement du correcteur"), correcteur,
        _Tr("Si cette case est cochée, Quillane fermera toutes ses fenêtres avant de lancer une correction. "
            "Cela peut aider à minimiser le nombre de fenêtres ouvertes."),
        kCleFermeSurCorrecteur);
    auto* multiCorr = Cree<ReglageDeTypeBooleen>(
        eTypeReglageCaseACocher, _Tr("Permettre plus d’une fenêtre du correcteur"), correcteur,
        _Tr("Si cette case est cochée, Quillane ouvrira une nouvelle fenêtre de correcteur chaque fois que "
            "vous demanderez une nouvelle correction. Cela peut être utile pour corriger plusieurs textes en "
            "parallèle (par exemple un long rapport et un courriel)."),
        kCleMultiCorr);
    auto* delaiTooltip = Cree<ReglageDeTypeEntier>(
        eTypeReglageMenu, _Tr("Afficher les infobulles :"), correcteur,
        _Tr("Détermine le délai d’affichage des infobulles d’explication dans le correcteur. Permet "
            "également de n’afficher les infobulles que sur sélection."),
        kCleDelaiTooltip);
    CreeChoix(*this, _Tr("sans délai"), delaiTooltip, 1);
    CreeChoix(*this, _Tr("avec délai court"), delaiTooltip, 2);
    CreeChoix(*this, _Tr("avec délai long"), delaiTooltip, 3);
    CreeChoix(*this, _Tr("sur sélection"), delaiTooltip, 4);
    Reglage* dictionnaires = Cree<Reglage>(eTypeReglageGroupe, _Tr("Dictionnaires"));
    auto* alerteSonore = Cree<ReglageDeTypeBooleen>(
        eTypeReglageCaseACocher, _Tr("Alerte sonore sur les mots inconnus"), dictionnaires,
        _Tr("Si cette case est cochée, Quillane émet un son pour vous prévenir si le mot que vous lui avez "
            "demandé de chercher dans les dictionnaires est inconnu ou erroné."),
        kCleAlerteSonore);
    auto* fermeSurRemplace = Cree<ReglageDeTypeBooleen>(
        eTypeReglageCaseACocher, _Tr("Fermer la fenêtre des dictionnaires après un remplacement"),
        dictionnaires,
        _Tr("Si cette case est cochée, Quillane fermera la fenêtre des dictionnaires avant d’effectuer un "
            "remplacement dans le texte. Cela vous ramènera normalement à votre texte, où vous pourrez "
            "continuer votre rédaction."),
        kCleFermeSurRemplace);
    Reglage* historique = Cree<Reglage>(eTypeReglageGroupe, _Tr("Historique"));
    // The button has no key and no value. Its name is what reaches the observer through
    // PublieActionReglages, so the two sides must spell it alike.
    Cree<ReglageAction>(eTypeReglageBoutonAction, _Tr("Supprimer les données de navigation"), historique,
                        UniChaine(), UniChaine("supprimerNavigation"));

    // List 2: Apparence.
    CommenceListe();
    Reglage* marques = Cree<Reglage>(eTypeReglageGroupe, _Tr("Marques dans le correcteur"));
    CreeBlob(*this, eTypeReglageCouleur, _Tr("Couleur des surlignés :"), marques,
             _Tr("Détermine la couleur des surlignés dans les filtres du correcteur."), kCleCouleurSurlignes,
             kCouleurSurlignesDefaut);
    CreeBlob(*this, eTypeReglageCouleur, _Tr("Surlignés secondaires :"), marques,
             _Tr("Détermine la couleur des surlignés secondaires dans les filtres du correcteur "
                 "(ex.\u00A0: filtre de répétitions)."),
             kCleCouleurSurlignesSecondaires, kCouleurSurlignesSecondairesDefaut);
    auto* noirBlanc = Cree<ReglageDeTypeBooleen>(
        eTypeReglageCaseACocher, _Tr("Imprimer les surlignés en noir et blanc"), marques,
        _Tr("Permet d’imprimer (sur papier) les surlignés des filtres du correcteur en noir et blanc, au cas "
            "où la couleur ne paraitrait pas."),
        kCleImprimeNoirBlanc);
    auto* soulignes = Cree<ReglageDeTypeEntier>(
        eTypeReglageMenu, _Tr("Soulignés d’erreur corrigée :"), marques,
        _Tr("Détermine la couleur employée pour souligner les erreurs corrigées."), kCleCouleurSoulignes);
    CreeChoix(*this, _Tr("vert"), soulignes, 0);
    CreeChoix(*this, _Tr("bleu"), soulignes, 1);
    Reglage* polices = Cree<Reglage>(eTypeReglageGroupe, _Tr("Police et taille du texte"));
    CreeBlob(*this, eTypeReglagePolice, _Tr("Correcteur :"), polices,
             _Tr("Détermine la police et la taille des caractères utilisés pour afficher le texte corrigé et "
                 "les infobulles d’explication du correcteur."),
             kClePoliceCorrecteur, kPoliceCorrecteurDefaut);
    CreeBlob(
        *this, eTypeReglagePolice, _Tr("Dictionnaires :"), polices,
        _Tr("Détermine la police et la taille des caractères utilisés pour afficher le contenu principal "
            "des dictionnaires à texte continu\u00A0: définitions, synonymes, antonymes, citations, "
            "historique."),
        kClePoliceDictionnaires, kPoliceLectureDefaut);
    CreeBlob(*this, eTypeReglagePolice, _Tr("Guides :"), polices,
             _Tr("Détermine la police et la taille des caractères utilisés pour afficher le contenu des "
                 "guides."),
             kClePoliceGuides, kPoliceLectureDefaut);

    // List 3: Menu contextuel (a pane of its own, named by an identifier that is never translated).
    CommenceListe();
    Cree<Reglage>(eTypeReglagePanneauMaison, UniChaine("MenuContextuel"));

    // List 4: Compléments.
    CommenceListe();
    Cree<Reglage>(eTypeReglageGroupe, _Tr("Compléments de recherche"));

    // List 5: in no panel; toggled from the corrector.
    CommenceListe();
    // This node has no label and no parent, and list 5 is not passed to MetsSousRacine, so it
    // stays out of the merged root; it still has a key like the other stored settings.
    auto* masquer = Cree<ReglageDeTypeBooleen>(eTypeReglageCaseACocher, UniChaine(), nullptr, UniChaine(),
                                               kCleMasquerDetectionsIgnorees);

    // A menu's default has to be the number of one of its entries: here 1 is "dictionnaires", 2 is
    // "avec délai court" and 0 is "vert".
    demarrage->MetsValeurEntier(1);
    fermeSurCorrecteur->MetsValeurBooleen(true);
    multiCorr->MetsValeurBooleen(true);
    delaiTooltip->MetsValeurEntier(2);
    alerteSonore->MetsValeurBooleen(true);
    fermeSurRemplace->MetsValeurBooleen(true);
    noirBlanc->MetsValeurBooleen(false);
    soulignes->MetsValeurEntier(0);
    masquer->MetsValeurBooleen(false);

    // The lock flag goes on these two panels before any content is hung, so list 4 arrives under a
    // panel that already carries it.
    controleAcces->AjouteDrapeaux(Reglage::kAttributVerrouillay);
    complements->AjouteDrapeaux(Reglage::kAttributVerrouillay);

    // Each panel's content under its panel now, so that copies keep the locks.
    MetsSousRacine(1, general);
    MetsSousRacine(2, apparence);
    MetsSousRacine(3, menuContextuel);
    MetsSousRacine(4, complements);
}

// The linguistic settings are cloned and the copy owns its clone, so either tree can be deleted
// without harming the other. The copy has no merged root yet: attaching just records the pointer,
// and the hooks are set when DonneRacineReglages is first called on it.
std::unique_ptr<ReglagesQuillane> ReglagesQuillane::Duplique(const ReglagesQuillane& arbre) {
    std::unique_ptr<ReglagesQuillane> copie(new ReglagesQuillane(arbre));
    if (arbre.mesReglagesLinguistiques)
        copie->AttacheReglagesLinguistiques(arbre.mesReglagesLinguistiques->Clone().release(), true);
    return copie;
}

void ReglagesQuillane::AttacheReglagesLinguistiques() {
    // Borrowed: the active linguistic settings are not deleted with this tree, so they must
    // outlive its use of them.
    AttacheReglagesLinguistiques(ReglagesLinguistiques::ReglagesActifs(), false);
}

void ReglagesQuillane::AttacheReglagesLinguistiques(ReglagesLinguistiques* reglages, bool possede) {
    // Attaching the tree already held must not delete it. Ownership can be gained here but not
    // lost: a borrowed tree given again with possede true becomes ours, while an owned one given
    // again with false stays ours.
    if (reglages == mesReglagesLinguistiques) {
        monPossedeReglagesLinguistiques = monPossedeReglagesLinguistiques || possede;
        return;
    }
    // The previous tree is deleted when it was owned, then replaced. Passing null detaches it, and
    // null is never marked as owned.
    if (monPossedeReglagesLinguistiques)
        delete mesReglagesLinguistiques;
    mesReglagesLinguistiques = reglages;
    monPossedeReglagesLinguistiques = possede && reglages;
    // Before the merged root exists there is nothing to hook to; DonneRacineReglages makes the
    // same call once it has built the root.
    if (maRacineReglages)
        AttacheAuxPointsDAccroche();
}

// Tells the linguistic tree which nodes of this one its own settings attach to. The merged root
// must exist by then, and both callers see to that: one tests for it, the other has just created
// it.
void ReglagesQuillane::AttacheAuxPointsDAccroche() {
    if (!mesReglagesLinguistiques)
        return;
    mesReglagesLinguistiques->MetsRacineInterface(maRacineReglages.get());
    mesReglagesLinguistiques->MetsGroupeOuverture(DonneReglage(kPositionGroupeOuverture));
    mesReglagesLinguistiques->MetsPanneauControleAcces(DonneReglage(kPositionPanneauControleAcces));
    mesReglagesLinguistiques->MetsGroupeComplements(DonneReglage(kPositionGroupeComplements));
    // The same group serves both complement hooks.
    mesReglagesLinguistiques->MetsGroupeComplementsBis(DonneReglage(kPositionGroupeComplements));
}

// Built on the first call and then kept, so later calls return the same pointer, valid until this
// tree is destroyed. The root must be stored before the hooks are set, as
// AttacheAuxPointsDAccroche reads it from the member.
Reglage* ReglagesQuillane::DonneRacineReglages() {
    if (maRacineReglages)
        return maRacineReglages.get();
    maRacineReglages = std::make_unique<Reglage>(eTypeReglageAucun, UniChaine());
    MetsSousRacine(0, maRacineReglages.get());
    // Lists 1 to 4 are under their panels since construction; done again for a tree whose panels
    // lost them (nothing happens otherwise).
    MetsSousRacine(1, Reglages::DonneReglage(0, 1));
    MetsSousRacine(2, Reglages::DonneReglage(0, 2));
    MetsSousRacine(3, Reglages::DonneReglage(0, 4));
    MetsSousRacine(4, Reglages::DonneReglage(0, 5));
    AttacheAuxPointsDAccroche();
    return maRacineReglages.get();
}

// ---- Storage and comparison

void ReglagesQuillane::Serialise(sdd::Valeur& dictionnaire, eFiltreSerialisation filtre) const {
    // The base has to write first, since the loop below changes the values it finds in the
    // dictionary.
    Reglages::Serialise(dictionnaire, filtre);
    // Colours and fonts are text: rewrite the bytes the base wrote.
    for (int l = 0; l < DonneNombreListes(); ++l)
        for (int i = 0; i < DonneNombreReglages(l); ++i) {
            const Reglage* reglage = Reglages::DonneReglage(l, i);
            // A node without a key has no place in the dictionary to look up.
            if (!EstCouleurOuPolice(*reglage) || reglage->DonneCle().empty())
                continue;
            // The lookup may find nothing, for example when the filter kept the setting out; the
            // value is then left absent rather than created.
            sdd::Valeur* valeur = dictionnaire.Chemin(reglage->DonneCle());
            if (valeur && valeur->EstOctets()) {
                // This refers to bytes inside the value about to be replaced. The new text is
                // fully built before the assignment, so they are still there while being read.
                const auto& octets = valeur->DonneOctets();
                *valeur = sdd::Valeur(UniChaine::DepuisUTF8(
                    std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size())));
            }
        }
    // The linguistic settings write into the same dictionary with the same filter, after the
    // rewrite, so the loop does not touch what they add.
    if (mesReglagesLinguistiques)
        mesReglagesLinguistiques->Serialise(dictionnaire, filtre);
}

void ReglagesQuillane::Deserialise(const sdd::Valeur& dictionnaire) {
    // Both trees are given the whole dictionary, the same one that Serialise fills for both.
    Reglages::Deserialise(dictionnaire);
    if (mesReglagesLinguistiques)
        mesReglagesLinguistiques->Deserialise(dictionnaire);
}

// Another kind of tree is never equal. When the base nodes match, the linguistic settings decide:
// two trees without any are equal, and a tree with them differs from one without.
bool ReglagesQuillane::Egal(const Reglages& autre) const {
    const auto* arbre = dynamic_cast<const ReglagesQuillane*>(&autre);
    if (!arbre || !Reglages::Egal(autre))
        return false;
    const ReglagesLinguistiques* a = mesReglagesLinguistiques;
    const ReglagesLinguistiques* b = arbre->mesReglagesLinguistiques;
    if (!a || !b)
        return !a && !b;
    return a->Egal(*b);
}

// Returns a bit mask in which the changes of both trees are combined. Compared with another kind
// of tree, it is the base's mask plus kImpactAutreArbre. The linguistic settings add their bits
// when both sides have some.
int ReglagesQuillane::CalculeChgmtReglages(const Reglages& autre) const {
    int masque = Reglages::CalculeChgmtReglages(autre);
    const auto* arbre = dynamic_cast<const ReglagesQuillane*>(&autre);
    if (!arbre)
        return masque | static_cast<int>(kImpactAutreArbre);
    if (mesReglagesLinguistiques && arbre->mesReglagesLinguistiques)
        masque |= mesReglagesLinguistiques->CalculeChgmtReglages(*arbre->mesReglagesLinguistiques);
    return masque;
}

// ---- Forwarded

void ReglagesQuillane::ValidePanneau(Reglage* panneau) const {
    // Validation, preset choices and advised values all belong to the linguistic settings; this
    // method and those that follow just pass the request on, with the nodes as received.
    if (mesReglagesLinguistiques)
        mesReglagesLinguistiques->ValidePanneau(panneau);
}

void ReglagesQuillane::AppliqueJeuDeReglages(std::uint16_t jeu, int option) {
    if (mesReglagesLinguistiques)
        mesReglagesLinguistiques->AppliqueJeuDeReglages(jeu, option);
}

std::uint16_t ReglagesQuillane::DonneJeuDeReglages() const {
    // 0 when no linguistic settings are attached.
    return mesReglagesLinguistiques ? mesReglagesLinguistiques->DonneJeuDeReglages() : 0;
}

void ReglagesQuillane::MetsValeursConseillees(Reglage* noeud, Reglage* langue) {
    if (mesReglagesLinguistiques)
        mesReglagesLinguistiques->MetsValeursConseillees(noeud, langue);
}

bool ReglagesQuillane::EstValeurConseillee(Reglage* noeud, Reglage* langue) const {
    // Without linguistic settings no value counts as advised, so the answer is false.
    return mesReglagesLinguistiques && mesReglagesLinguistiques->EstValeurConseillee(noeud, langue);
}

bool ReglagesQuillane::PeutRetablirValeursConseillees(Reglage* noeud, Reglage* langue) const {
    return mesReglagesLinguistiques && mesReglagesLinguistiques->PeutRetablirValeursConseillees(noeud, langue);
}

bool ReglagesQuillane::ComplementsDeRechercheOntChange(const ReglagesQuillane& autre) const {
    // There is nothing to compare unless both trees have linguistic settings, so a missing one on
    // either side counts as no change, even though Egal then tells the trees apart.
    if (!mesReglagesLinguistiques || !autre.mesReglagesLinguistiques)
        return false;
    return ReglagesLinguistiques::ComplementsDeRechercheOntChange(*mesReglagesLinguistiques,
                                                                  *autre.mesReglagesLinguistiques);
}
