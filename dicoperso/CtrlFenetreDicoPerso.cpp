/*
 * Runs the personal dictionary window, between the engine and the views: dictionary list, word
 * list, edit panel and window. ConstruisListeDicos fills the sections with entries, choosing a
 * dictionary loads its words, and choosing one word makes it current in the panel. Before a user's
 * choice replaces a selection, the receiver memorises the state and the current word is validated,
 * which may stop the change. The flag monMiseAJourVues marks updates started by the controller,
 * for which that validation is skipped. Open and absent dictionaries are written back to the
 * preferences as one setting string.
 */
#include "dicoperso/CtrlFenetreDicoPerso.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/modules/ChangementDicosPersoLexivor.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "fondrel/Fichier.h"
#include "fondrel/Traduction.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/PrefsLingPub.h"

#include <algorithm>

CtrlFenetreDicoPerso::CtrlFenetreDicoPerso(CtrlDicoPerso& moteur, PanneauEditionAbs* panneau,
                                           VueListeMotsAbs* listeMots, VueListeDicosAbs* listeDicos,
                                           FenDicoPersoAbs* fenetre)
    : monMoteur(&moteur), maFenetre(fenetre), monPanneau(panneau), maListeDicos(listeDicos), maListeMots(listeMots) {
    // The default word stands for "no word being edited", so monMotCourant is set from the start.
    monMotParDefaut = std::make_shared<MotModifiableParDefaut>(moteur);
    monMotCourant = monMotParDefaut;
    if (monPanneau)
        monPanneau->MetsCtrl(this);
    monReceveurRetire = std::make_unique<ReceveurRetireMotCourant>(*this);
    monReceveurSupprimeMots = std::make_unique<ReceveurSupprimeMotsSelectionnay>(*this);
    monReceveurSupprimeDicos = std::make_unique<ReceveurSupprimeDicosSelectionnay>(*this);
    monReceveurDuplique = std::make_unique<ReceveurDupliqueMotsSelectionnay>(*this);
    monReceveurRetire->MemoriseEtat();
    maRangeeAucunMot = new ItemMot;
    monEntreeAucunDico = new ItemDicoPerso(moteur);

    // Engine failures here are silent: the list then shows "Aucun dictionnaire".
    PrefsLingPub* prefs = PrefsLingPub::Commun();
    // On first use the default dictionary is tried with false as the last argument. The call with
    // true is made when that fails and the preferences allow dictionaries to be added. The setting
    // is saved here just in the first case.
    if (!prefs->EstPremiereUtilisationDicoPersoFaite()) {
        unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
        UniChaine message;
        if (monMoteur->OuvreDicoPersoDefaut(numero, message, false))
            SauvegardeReglageDicoPerso();
        else if (prefs->EstAjoutDicosPersoPermis())
            monMoteur->OuvreDicoPersoDefaut(numero, message, true);
    }
    // Registered last, so the engine does not call this controller while the default dictionary is
    // being opened and the sections are still empty.
    monMoteur->MetsDelegue(this);
}

CtrlFenetreDicoPerso::~CtrlFenetreDicoPerso() {
    // The engine is detached before anything is freed, because its callbacks read the entries and
    // selections destroyed below.
    monMoteur->MetsDelegue(nullptr);
    // The panel outlives the controller (the window goes after it): the focus leaving its spelling field
    // as the window closes must not reach a controller that is gone.
    if (monPanneau && monPanneau->DonneCtrl() == this)
        monPanneau->MetsCtrl(nullptr);
    // The sections go first: they may still hold monEntreeAucunDico, which VideSections recognises
    // by its address and leaves for the delete below.
    VideSections();
    delete maRangeeAucunMot;
    delete monEntreeAucunDico;
}

// Frees the entries the sections own. monEntreeAucunDico is put back into a section at each
// rebuild that finds no dictionary, so it must survive this call.
void CtrlFenetreDicoPerso::VideSections() {
    for (auto& [cle, section] : mesSections)
        for (ItemDicoPerso* entree : section)
            if (entree != monEntreeAucunDico)
                delete entree;
    mesSections.clear();
}

// ---- Lists and selections

void CtrlFenetreDicoPerso::ConstruisListeDicos() {
    if (Appli* appli = Appli::DonneAppli())
        appli->DemandeRechargeDicoPersoAgent(UniChaine());
    VideSections();
    Section& glossaires = mesSections[kSectionGlossaires];
    Section& dicos = mesSections[kSectionDicos];
    for (unsigned char numero : monMoteur->ListeDicosPersosOuverts()) {
        // The entry is not in its section yet when NoDicoEstEnLectureSeule runs, so for an
        // ordinary dictionary the answer comes from whether its file can be written, not from an
        // entry's flag.
        if (monMoteur->AInfoAttributDicoPerso(numero, CtrlDicoPerso::kAttributGlossaire))
            glossaires.push_back(new ItemDicoPersoGlossaire(*monMoteur, numero));
        else
            dicos.push_back(new ItemDicoPerso(*monMoteur, numero, NoDicoEstEnLectureSeule(numero)));
    }
    for (const CtrlDicoPerso::DicoPrefUtilisateur& absent : monMoteur->DonneListeDicoAbsents()) {
        if (absent.nonListe)
            continue;
        // An absent dictionary counts as already listed if its identifier matches, or if an
        // entry's identifier leads to the same path. Rows added by earlier turns of this loop are
        // compared too.
        const auto represente = [&](const Section& section) {
            return std::any_of(section.begin(), section.end(), [&](const ItemDicoPerso* e) {
                return e->monIdentifiant == absent.identifiant ||
                       monMoteur->CheminPourUUID(e->monIdentifiant) == absent.chemin;
            });
        };
        if (represente(glossaires) || represente(dicos))
            continue;
        if (absent.glossaire)
            glossaires.push_back(new ItemDicoPersoGlossaire(*monMoteur, absent));
        else
            dicos.push_back(new ItemDicoPerso(*monMoteur, absent));
    }
    // The placeholder depends on ordinary dictionaries alone: with two glossaries and no
    // dictionary, it is still added to this section.
    if (dicos.empty())
        dicos.push_back(monEntreeAucunDico);

    if (maListeMots)
        maListeMots->Trie(1, true);
    SelectionnePremierDico();
    SauvegardeReglageDicoPerso();
    // If a first dictionary was just selected, the selection is found unchanged and the actions
    // alone are refreshed. If the selection is empty, the method runs in full and puts the "no
    // word" row in the list.
    MetsSelectionDicos(maSelectionDicos, false);
    ActualisePanneauEdition();
    if (maFenetre) {
        const bool permis = PrefsLingPub::Commun()->EstAjoutDicosPersoPermis();
        maFenetre->MetsActionActive(kActionCreerDico, permis);
        maFenetre->MetsActionActive(kActionAjouterDico, permis);
    }
}

// Selects the first real entry, going through the sections from the last key to the first. With no
// real entry it returns the invalid identifier and leaves the selection as it was.
int CtrlFenetreDicoPerso::SelectionnePremierDico() {
    if (maListeDicos)
        maListeDicos->Redessine(0, nullptr);
    std::vector<ItemDicoPerso*> ordre;
    for (auto it = mesSections.rbegin(); it != mesSections.rend(); ++it) {
        const Section& section = it->second;
        // A section holding just the placeholder is passed over, so that a real entry in the other
        // section can be chosen.
        if (section.size() == 1 && section.front() == monEntreeAucunDico)
            continue;
        for (ItemDicoPerso* entree : section) {
            if (entree != monEntreeAucunDico)
                entree->Actualise(-1);
            ordre.push_back(entree);
        }
    }
    if (ordre.empty())
        return kValeurIdentificateurDicoPersoInvalide;
    const int identifiant = ordre.front()->monIdentificateur;
    MetsSelectionDicos({identifiant}, false);
    if (maListeDicos) {
        // The selection is already set above. With the flag raised, a notification coming back
        // from the list would not validate the word a second time. The old value is restored, not
        // false, so that nested updates keep their state.
        const bool avant = monMiseAJourVues;
        monMiseAJourVues = true;
        maListeDicos->SelectionneDico(identifiant);
        monMiseAJourVues = avant;
    }
    return identifiant;
}

// Changes the selected dictionaries, then their words and actions. Both lists are sorted so that
// order does not count: {5, 2} equals {2, 5} and is no change. An empty selection is processed in
// full even when the old one was empty too.
void CtrlFenetreDicoPerso::MetsSelectionDicos(std::vector<int> identifiants, bool forcer) {
    std::sort(identifiants.begin(), identifiants.end());
    std::sort(maSelectionDicos.begin(), maSelectionDicos.end());
    if (!forcer && !identifiants.empty() && identifiants == maSelectionDicos) {
        ActualiseActions();
        return;
    }
    if (!monMiseAJourVues) {
        // The state must be memorised before the two selections are overwritten, or a refused word
        // would have no earlier selection to go back to.
        monReceveurRetire->MemoriseEtat();
        maSelectionDicos = identifiants;
        maSelectionMots.clear();
        if (!ValideMotCourant(false))
            return; // the question restores the selection or carries on
    }
    // Set again because validation may have altered the member while the local copy still holds
    // the request. During a view update this is the sole assignment.
    maSelectionDicos = std::move(identifiants);
    if (!maSelectionDicos.empty()) {
        // The list is sorted, so for {7, 3} it is entry 3 that loses its "changed" mark.
        // TrouveEntree returns the placeholder when nothing matches, so the pointer is not null.
        ItemDicoPerso* entree = TrouveEntree(maSelectionDicos.front(), true);
        if (entree->monChange) {
            entree->monChange = false;
            if (maListeDicos)
                maListeDicos->Redessine(3, entree);
        }
    }
    ActualiseListeMots(true);
    if (!monMiseAJourVues && maListeMots)
        maListeMots->Trie(1, true);
    ActualiseActions();
}

void CtrlFenetreDicoPerso::MetsSelectionMots(const std::vector<const ItemMot*>& rangeesRecues) {
    std::vector<const ItemMot*> rangees = rangeesRecues;
    if (!monMiseAJourVues) {
        monReceveurRetire->MemoriseEtat();
        // The rows are copied by value because validation may rebuild the list and free them,
        // which would leave the received pointers dangling.
        std::vector<ItemMot> choisies;
        for (const ItemMot* rangee : rangees)
            choisies.push_back(*rangee);
        maSelectionMots = rangees;
        if (!ValideMotCourant(false))
            return;
        // Dropping or saving the word may have rebuilt the list: the chosen rows are found again.
        if (maListeMots) {
            // A chosen row that is gone is simply dropped: if two were chosen and one has
            // disappeared, the code below treats the other as a single selection.
            rangees.clear();
            for (const ItemMot& choisie : choisies)
                for (const ItemMot* rangee : maListeMots->DonneItems())
                    if (*rangee == choisie && rangee->forme == choisie.forme) {
                        rangees.push_back(rangee);
                        break;
                    }
        }
    }
    if (monPanneau) {
        monPanneau->Desactive(false);
        monPanneau->CacheTousLesControles(false);
    }
    maSelectionMots = rangees;
    ActualiseActionDupliquer();
    ActualiseActionSupprimer();
    // Null for zero or several rows, which leads to the end of the method: default word restored,
    // panel disabled.
    const ItemMot* seule = maSelectionMots.size() == 1 ? maSelectionMots.front() : nullptr;
    if (seule && seule->forme.EstVide())
        return;
    if (seule && seule != maRangeeAucunMot) {
        // The dictionary number is the low byte of dico: 0x0103 gives 3. The identifier is
        // compared as well, since it is looked up within a given dictionary.
        const bool estCourant = !MotCourantEstParDefaut() && monMotCourant->DonneNoDico() == (seule->dico & 0xFF) &&
                                monMotCourant->DonneIdentificateur() == seule->identificateur;
        if (!estCourant) {
            if (auto mot = monMoteur->DonneMotModifiable(seule->dico & 0xFF, seule->identificateur))
                MetsMotCourant(*mot);
            if (monPanneau)
                monPanneau->OublieTraits();
        }
        // The panel is left alone in one case: the word was already current and the selection
        // comes from a view update.
        if (!estCourant || !monMiseAJourVues)
            ActualisePanneauEdition();
        if (monPanneau)
            monPanneau->ActiveTousLesComposants(true);
        return;
    }
    RetablisMotParDefaut();
    if (monPanneau) {
        monPanneau->Desactive(true);
        monPanneau->CacheTousLesControles(true);
        monPanneau->CacheLesAlertes();
    }
}

// Takes back rows and deletes them, so the caller must not use them afterwards. The shared "no
// word" row belongs to the controller and is kept.
void CtrlFenetreDicoPerso::RendsItems(const std::vector<const ItemMot*>& rangees) {
    for (const ItemMot* rangee : rangees) {
        if (rangee == maRangeeAucunMot)
            continue;
        // A replaced row: the selection follows it to the row now shown for the same word.
        const ItemMot* remplacante = nullptr;
        if (maListeMots)
            for (const ItemMot* montree : maListeMots->DonneItems())
                if (montree != rangee && *montree == *rangee) {
                    remplacante = montree;
                    break;
                }
        for (const ItemMot*& choisie : maSelectionMots)
            if (choisie == rangee)
                choisie = remplacante;
        // A null replacement means the word is no longer shown, so it leaves the selection. This
        // and the comparison above must come before the delete, as both need the old row.
        std::erase(maSelectionMots, nullptr);
        delete rangee;
    }
}

// Builds the rows of the one selected dictionary. No selection, several dictionaries, a glossary
// or an unavailable dictionary all give the single "no word" row.
void CtrlFenetreDicoPerso::ActualiseListeMots(bool forcer) {
    ItemDicoPerso* entree =
        maSelectionDicos.size() == 1 ? TrouveEntree(maSelectionDicos.front()) : monEntreeAucunDico;
    std::vector<const ItemMot*> rangees;
    if (entree != monEntreeAucunDico && !entree->EstGlossaire() && (entree->monPresent || entree->monNonEcrit))
        for (const MotDicoPerso& mot : monMoteur->DonneListeMotsDicoPerso(entree->monNumero))
            rangees.push_back(new ItemMot(mot, mot.Etat()));
    if (rangees.empty())
        rangees.push_back(maRangeeAucunMot);
    // With no list to take them, the new rows are freed at once.
    if (!maListeMots)
        return RendsItems(rangees);

    const std::vector<const ItemMot*>& montrees = maListeMots->DonneItems();
    const auto aucunMot = [&](const std::vector<const ItemMot*>& liste) {
        return liste.size() == 1 && liste.front()->forme == DonneTexteAucunMot();
    };
    // Without forcer, the count decides for ordinary lists: 12 shown and 13 built replaces them,
    // while 12 and 12 frees the new rows and keeps those shown, along with their selection. Words
    // changed in place reach the list through ListeMotsAChangay.
    if (forcer || aucunMot(rangees) || aucunMot(montrees) || rangees.size() != montrees.size())
        maListeMots->MetsItems(std::move(rangees));
    else
        RendsItems(rangees);
}

// ---- Lookups

ItemDicoPerso* CtrlFenetreDicoPerso::TrouveEntree(int identifiant, bool actualiser) {
    // Refreshing covers every real entry, not just the one sought. The result is never null: an
    // unknown identifier gives monEntreeAucunDico, which callers use without a test.
    if (actualiser)
        for (auto& [cle, section] : mesSections)
            for (ItemDicoPerso* entree : section)
                if (entree != monEntreeAucunDico)
                    entree->Actualise(-1);
    for (auto& [cle, section] : mesSections)
        for (ItemDicoPerso* entree : section)
            if (entree->monIdentificateur == identifiant)
                return entree;
    return monEntreeAucunDico;
}

ItemDicoPerso* CtrlFenetreDicoPerso::TrouveEntreePourNumero(unsigned char numero, bool actualiser) {
    // This call serves to refresh the entries; its result is ignored.
    if (actualiser)
        TrouveEntree(kValeurIdentificateurDicoPersoInvalide, true);
    for (auto& [cle, section] : mesSections)
        for (ItemDicoPerso* entree : section)
            if (entree != monEntreeAucunDico && entree->monNumero == numero)
                return entree;
    return monEntreeAucunDico;
}

bool CtrlFenetreDicoPerso::NoDicoEstEnLectureSeule(unsigned char numero) {
    if (numero == kValeurIdentificateurDicoPersoInvalide)
        return false;
    if (monMoteur->AInfoAttributDicoPerso(numero, CtrlDicoPerso::kAttributGlossaire))
        return true;
    // The entry's own flag can make a dictionary read-only even if its file can be written.
    // Without an entry, the file decides.
    const ItemDicoPerso* entree = TrouveEntreePourNumero(numero);
    if (entree != monEntreeAucunDico && entree->monLectureSeule)
        return true;
    return !RoutinesFichier::PeutEcrire(monMoteur->CheminPourDicoPerso(numero));
}

bool CtrlFenetreDicoPerso::DicoEstEnLectureSeule(int identifiant) {
    // Takes a list identifier, whereas NoDicoEstEnLectureSeule takes an engine number. The entry's
    // flag is tested first and spares the engine and file queries.
    const ItemDicoPerso* entree = TrouveEntree(identifiant);
    return entree->monLectureSeule || NoDicoEstEnLectureSeule(entree->monNumero);
}

// ---- Queries on the selection

bool CtrlFenetreDicoPerso::SelectionInaccessible() {
    return std::any_of(maSelectionDicos.begin(), maSelectionDicos.end(),
                       [&](int id) { return TrouveEntree(id)->EstInaccessible(); });
}

bool CtrlFenetreDicoPerso::SelectionToutChargee() {
    // An empty selection gives true here, while the any_of queries give false. A caller that needs
    // a real dictionary must also ask SelectionDicoReel.
    return std::all_of(maSelectionDicos.begin(), maSelectionDicos.end(),
                       [&](int id) { return TrouveEntree(id)->monCharge; });
}

bool CtrlFenetreDicoPerso::SelectionAvecActif() {
    return std::any_of(maSelectionDicos.begin(), maSelectionDicos.end(), [&](int id) {
        const ItemDicoPerso* e = TrouveEntree(id);
        return e->monCharge && monMoteur->AInfoAttributDicoPerso(e->monNumero, CtrlDicoPerso::kAttributActif);
    });
}

bool CtrlFenetreDicoPerso::SelectionAvecInactif() {
    // Not the opposite of SelectionAvecActif: one active and one inactive dictionary make both
    // true, and a single dictionary that is not loaded makes both false.
    return std::any_of(maSelectionDicos.begin(), maSelectionDicos.end(), [&](int id) {
        const ItemDicoPerso* e = TrouveEntree(id);
        return e->monCharge && !monMoteur->AInfoAttributDicoPerso(e->monNumero, CtrlDicoPerso::kAttributActif);
    });
}

bool CtrlFenetreDicoPerso::SelectionAvecGlossaire() {
    return std::any_of(maSelectionDicos.begin(), maSelectionDicos.end(),
                       [&](int id) { return TrouveEntree(id)->EstGlossaire(); });
}

bool CtrlFenetreDicoPerso::SelectionDicoReel() {
    return maSelectionDicos.size() > 1 ||
           (maSelectionDicos.size() == 1 && TrouveEntree(maSelectionDicos.front()) != monEntreeAucunDico);
}

bool CtrlFenetreDicoPerso::SelectionAvecLectureSeule() {
    return std::any_of(maSelectionDicos.begin(), maSelectionDicos.end(),
                       [&](int id) { return DicoEstEnLectureSeule(id); });
}

bool CtrlFenetreDicoPerso::EntreeInaccessibleQuelquePart() const {
    for (const auto& [cle, section] : mesSections)
        for (const ItemDicoPerso* entree : section)
            if (entree != monEntreeAucunDico && entree->EstInaccessible())
                return true;
    return false;
}

// ---- The setting string

UniChaine CtrlFenetreDicoPerso::DonneChaineReglage(const std::vector<CtrlDicoPerso::DicoPrefUtilisateur>& absents) const {
    std::u16string texte;
    for (unsigned char numero : monMoteur->ListeDicosPersosOuverts()) {
        // Stays null if the sections have no such entry, as when the constructor saves before they
        // are filled. The engine's EstPresent then decides, and the serialisation option is false.
        const ItemDicoPerso* entree = nullptr;
        for (const auto& [cle, section] : mesSections)
            for (const ItemDicoPerso* e : section)
                if (e != monEntreeAucunDico && e->monNumero == numero)
                    entree = e;
        // A dictionary created since start-up is named once its first word is written.
        if (entree ? entree->monNonEcrit : !monMoteur->EstPresent(numero))
            continue;
        texte += monMoteur->DonneChaineSerialisay(numero, entree && entree->monOptionSerialisation).u16();
    }
    for (const CtrlDicoPerso::DicoPrefUtilisateur& absent : absents)
        texte += CtrlDicoPerso::DonneChaineSerialisay(absent).u16();
    return UniChaine(texte);
}

void CtrlFenetreDicoPerso::EcrisReglageDicoPerso(const std::vector<CtrlDicoPerso::DicoPrefUtilisateur>& absents) {
    // A dictionary whose first word reached its file is written from now on.
    for (auto& [cle, section] : mesSections)
        for (ItemDicoPerso* entree : section)
            if (entree != monEntreeAucunDico && entree->monNonEcrit && entree->monCharge &&
                monMoteur->EstPresent(entree->monNumero))
                entree->monNonEcrit = false;
    // Built after the loop above, because DonneChaineReglage skips entries still marked
    // monNonEcrit: a dictionary just written would otherwise be missing from this save.
    const UniChaine reglage = DonneChaineReglage(absents);
    Appli* appli = Appli::DonneAppli();
    if (appli && appli->DonnePrefs())
        appli->DonnePrefs()->MetsDicoPerso(reglage);
    else
        PrefsLingPub::Commun()->MetsDicoPerso(reglage);
}

// The absent dictionaries are passed along so that a save does not drop them from the setting
// while they cannot be opened.
void CtrlFenetreDicoPerso::SauvegardeReglageDicoPerso() { EcrisReglageDicoPerso(monMoteur->DonneListeDicoAbsents()); }

void CtrlFenetreDicoPerso::ActualiseEntreeModifiee(ItemDicoPerso* entree) {
    if (!entree || entree == monEntreeAucunDico)
        return;
    // The title is sent to the engine only if it differs, so saving an unchanged entry does not
    // modify the dictionary.
    if (entree->monCharge &&
        monMoteur->AttributChainePourDicoPerso(entree->monNumero, CtrlDicoPerso::kChaineTitre) != entree->monAttribut2)
        monMoteur->MetsAttributChainePourDicoPerso(entree->monNumero, CtrlDicoPerso::kChaineTitre, entree->monAttribut2);
    SauvegardeReglageDicoPerso();
    // The count the list shows, when it shows this dictionary's words.
    long nombre = 0;
    if (maListeMots && !maListeMots->DonneItems().empty()) {
        const auto& rangees = maListeMots->DonneItems();
        const bool aucunMot = rangees.size() == 1 && rangees.front() == maRangeeAucunMot;
        // The first row tells whose words are shown. For dictionary 3 with 12 rows, a first row
        // from dictionary 3 gives 12, and one from dictionary 5 gives -1, as does the "no word"
        // row.
        nombre = aucunMot || (rangees.front()->dico & 0xFF) != entree->monNumero ? -1 : static_cast<long>(rangees.size());
    }
    entree->Actualise(nombre);
    if (maListeDicos)
        maListeDicos->Redessine(3, entree);
}

// ---- Views

UniChaine CtrlFenetreDicoPerso::DonneTitreSection(const ItemDicoPerso* entree) const {
    return entree ? entree->DonneTitreSection() : monEntreeAucunDico->DonneTitreSection();
}

// Asking has a side effect: it marks first use as done. The constructor reads the same preference
// to open the default dictionary, so it has to run before this.
bool CtrlFenetreDicoPerso::DoitAfficherListeDicos() {
    PrefsLingPub* prefs = PrefsLingPub::Commun();
    bool afficher = false;
    size_t nombre = 0;
    for (const auto& [cle, section] : mesSections) {
        // The placeholder is counted too: alone it gives 1, but with one glossary it gives 2,
        // enough to show the list on first use.
        nombre += section.size();
        for (const ItemDicoPerso* entree : section)
            if (entree != monEntreeAucunDico && entree->monCharge &&
                monMoteur->AInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributAfficherListe))
                afficher = true;
    }
    if (!afficher && !prefs->EstPremiereUtilisationDicoPersoFaite() && nombre > 1)
        afficher = true;
    // Set after the test above, which would otherwise never succeed.
    prefs->MetsPremiereUtilisationDicoPersoFaite(true);
    return afficher;
}

UniChaine CtrlFenetreDicoPerso::DonneTexteMessages(const std::vector<DAlerteInfo>& messages) {
    std::u16string texte;
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i > 0)
            texte += u"<br/><br/>";
        // The texts are escaped before the tags are added, so a "<" in a message is displayed and
        // not read as markup. Two messages get one separator between them, and no message gives an
        // empty string.
        texte += u"<b>" + lexivor::EchappeXML(messages[i].DonneMessage()).u16() + u"</b><br/>" +
                 lexivor::EchappeXML(messages[i].DonneExplication()).u16();
    }
    return UniChaine(texte);
}

// ---- Window events

void CtrlFenetreDicoPerso::SignaleChangementAuxCorrecteurs() {
    // The pending changes are taken from the engine only if there is an application to pass them
    // to.
    if (Appli* appli = Appli::DonneAppli())
        appli->SignaleChangementDicosPerso(ChangementDicosPersoLexivor(monMoteur->PrendsChangementsEnAttente()));
}

void CtrlFenetreDicoPerso::FenetreVaFermer() { SauvegardeReglageDicoPerso(); }

// A valid word lets the window close. A refused word blocks an ordinary close, but at quit it
// blocks only while its question is displayed.
bool CtrlFenetreDicoPerso::PeutFermerFenetre() {
    monReceveurRetire->MemoriseEtat();
    // Raised before validation so that a question asked there already knows the window is to
    // close. It is lowered if the word is valid and stays up if it is refused.
    monReceveurRetire->monFermerApres = true;
    const bool valide = ValideMotCourant(monQuitteEnCours);
    if (valide)
        monReceveurRetire->monFermerApres = false;
    if (!monQuitteEnCours)
        SignaleChangementAuxCorrecteurs();
    // A refused word at quit has been asked about: the quit waits for the answer.
    return valide || (monQuitteEnCours && !monReceveurRetire->monQuestionAffichee);
}

void CtrlFenetreDicoPerso::EnregistreSansQuestion() {
    // Still set on return: a later PeutFermerFenetre then validates in quit mode and does not
    // notify the correctors.
    monQuitteEnCours = true;
    monReceveurRetire->MemoriseEtat();
    ValideMotCourant(true);
    SauvegardeReglageDicoPerso();
}

void CtrlFenetreDicoPerso::FenetreQuittePrincipale() {
    monActualiserALActivation = true;
    monReceveurRetire->MemoriseEtat();
    // The word is validated before the changes are collected and editing ends, so that the last
    // edit is among those sent to the correctors.
    ValideMotCourant(true);
    SignaleChangementAuxCorrecteurs();
    monMoteur->FinEditionDicoPerso();
}

void CtrlFenetreDicoPerso::FenetreDevientCle() {
    if (!monActualiserALActivation)
        return;
    // Lowered at once, so the views are refreshed once for each time the window stopped being
    // main, not at each activation.
    monActualiserALActivation = false;
    const bool avant = monMiseAJourVues;
    monMiseAJourVues = true;
    if (maListeDicos)
        maListeDicos->Redessine(3, nullptr);
    ActualiseListeMots(false);
    ActualiseActions();
    ActualisePanneauEdition();
    monMiseAJourVues = avant;
}

void CtrlFenetreDicoPerso::OublieVues() {
    // The rows are handed back while maListeMots is still set, since RendsItems looks in that list
    // for replacements.
    if (maListeMots)
        maListeMots->RendsItemsAffiches();
    maListeMots = nullptr;
    maListeDicos = nullptr;
    // The panel is detached only if it still points here, so another controller attached since
    // then is not removed. Afterwards the null pointers make the other methods skip the views.
    if (monPanneau && monPanneau->DonneCtrl() == this)
        monPanneau->MetsCtrl(nullptr);
    monPanneau = nullptr;
    maFenetre = nullptr;
}

// ---- Engine delegate

void CtrlFenetreDicoPerso::ListeMotsAChangay(const std::vector<MotDicoPerso>& mots) {
    // The list shows words for a single selected dictionary, so with none or several there is no
    // row to replace.
    if (maSelectionDicos.size() != 1 || mots.empty() || !maListeMots)
        return;
    const ItemDicoPerso* entree = TrouveEntree(maSelectionDicos.front());
    std::vector<const ItemMot*> rangees;
    // The engine may report words from other dictionaries; those are filtered out by number. The
    // new rows are handed to the list, and RendsItems moves the selection when old ones come back.
    for (const MotDicoPerso& mot : mots)
        if (entree != monEntreeAucunDico && mot.NoDicoPerso() == entree->monNumero)
            rangees.push_back(new ItemMot(mot, mot.Etat()));
    if (!rangees.empty())
        maListeMots->RemplaceItems(rangees);
}

void CtrlFenetreDicoPerso::DicoAChangay(unsigned char numero) {
    // The agent is given the dictionary's identifier string, not the engine number received here.
    if (Appli* appli = Appli::DonneAppli())
        appli->DemandeRechargeDicoPersoAgent(
            monMoteur->AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant));
}
