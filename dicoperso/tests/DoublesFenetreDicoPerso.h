/*
 * Calls coming from the controller end in public fields here: journals of short strings, counters,
 * or the last value given, which a test reads afterwards. The opposite path starts in a list,
 * whose report goes through the window's selection methods into the controller. Those methods use
 * the window's raw controller pointer directly, so it has to be set before a list reports
 * anything. The lists stay silent about selections made by the controller unless their report flag
 * is turned on.
 */
#pragma once

// The personal-dictionaries window and its two lists as recording doubles: the window forwards what
// the lists report to the controller, as the real one does.

#include "application/modules/FenDicoPersoAbs.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <memory>
#include <string>
#include <vector>

namespace doubles_dico_perso {

// The window: forwards what the lists report to the controller, as the real one does.
class FenetreEssai : public FenDicoPersoAbs, public IFenetreListesDicoPerso {
public:
    void Ferme() override { ++fermetures; }
    void Affiche() override { journal.push_back("affiche"); }
    bool EstFenetrePrincipale() const override { return false; }
    void AjustePolice() override {}
    void Rafraichis() override {}
    void AfficheDialogueAjoutMot(const UniChaine&) override {}
    void AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>&) override {}
    // Keeps the state as well as the journal entry, because ColonneDicosVisible answers from it.
    void AfficheColonneDicos(bool afficher) override {
        colonneDicos = afficher;
        journal.push_back(afficher ? "colonne affichee" : "colonne masquee");
    }
    // A true argument gives true even when the column was last hidden.
    bool ColonneDicosVisible(bool forcer) const override { return forcer || colonneDicos; }
    void AfficheDialogueAjoutDico() override { journal.push_back("ajout dico"); }
    void AfficheFenetreExportation() override { journal.push_back("exportation"); }
    void AfficheFenetreImportation() override { journal.push_back("importation"); }
    // Only the count of added words is kept: a result with 3 of them is recorded as "resultat
    // importation 3".
    void AfficheFenetreResultatImportation(const ResultatImportationDicoPerso& resultat) override {
        journal.push_back("resultat importation " + std::to_string(resultat.monNbDeMotsAjoutes));
    }
    void AppliqueFiltreSurMots(int) override {}
    UniChaine DonneTexteSelectionne() const override { return UniChaine(); }
    bool EstVisible() const override { return true; }
    void Quitte() override { journal.push_back("quitte"); }
    void AfficheDansFinder(const UniChemin& chemin) override { journal.push_back("finder " + chemin.Natif()); }
    // Null until a test sets the field.
    VueListeDicosAbs* DonneVueListeDicos() override { return listeDicos; }
    // The window owns the controller the test builds, as the real window does.
    void PrendsCtrl(std::unique_ptr<CtrlFenetreDicoPerso> c) {
        // The raw pointer is taken first, since the unique_ptr is null once moved from.
        ctrl = c.get();
        MetsCtrl(std::move(c));
    }
    // Clears the raw pointer along with the controller so that it doesn't dangle. No selection may
    // be forwarded afterwards until a controller is set again.
    void LibereCtrl() {
        DetruisCtrl();
        ctrl = nullptr;
    }

    void MetsSelectionDicos(std::vector<int> identifiants, bool forcer) override {
        ctrl->MetsSelectionDicos(std::move(identifiants), forcer);
    }
    void MetsSelectionMots(const std::vector<const ItemMot*>& rangees) override { ctrl->MetsSelectionMots(rangees); }
    void RendsItems(const std::vector<const ItemMot*>& rangees) override { ctrl->RendsItems(rangees); }
    // The qualified name matters: an unqualified call would come back to this override without
    // end.
    bool EstActionActive(int code) const override { return FenDicoPersoAbs::EstActionActive(code); }

    // Not owning. PrendsCtrl sets it, or a test that keeps the controller itself assigns it
    // directly.
    CtrlFenetreDicoPerso* ctrl = nullptr;
    VueListeDicosAbs* listeDicos = nullptr;
    bool colonneDicos = true;
    int fermetures = 0;
    std::vector<std::string> journal;
};

// The editing panel: records what the controller asks of it.
class PanneauEssai : public PanneauEditionAbs {
public:
    // Refresh requests go to the journal in call order, whereas the on/off states further down
    // keep only their last value.
    void Actualise() override { journal.push_back("actualise"); }
    void OublieTraits() override { journal.push_back("oublie traits"); }
    void ActualisePanneauxFlexions() override { journal.push_back("flexions"); }
    void ActualiseDefinition() override { journal.push_back("definition"); }
    void Desactive(bool d) override { desactive = d; }
    void CacheTousLesControles(bool c) override { caches = c; }
    void ActiveTousLesComposants(bool a) override { actifs = a; }
    // Each call replaces the previous messages, so showing an empty list leaves the same state as
    // hiding the alerts.
    void AfficheAlerte(const std::vector<DAlerteInfo>& m) override { messages = m; }
    void CacheLesAlertes() override { messages.clear(); }
    void CacheMessageModificationsNonValides() override { messages.clear(); }
    std::vector<std::string> journal;
    std::vector<DAlerteInfo> messages;
    bool desactive = false;
    bool caches = false;
    bool actifs = false;
};

class ListeDicosEssai : public VueListeDicosAbs {
public:
    using VueListeDicosAbs::VueListeDicosAbs;
    void EditeNomDico(unsigned char) override {}
    void Redessine(int sorte, const ItemDicoPerso*) override { dessins.push_back(sorte); }
    // The selection is recorded before the report, which can re-enter the controller. For the
    // invalid identifier, the field holds that identifier while the report carries an empty list,
    // meaning nothing selected.
    void SelectionneDico(int identifiant) override {
        selection = {identifiant};
        if (rapporte)
            SignaleSelectionDicos(identifiant == kValeurIdentificateurDicoPersoInvalide ? std::vector<int>{}
                                                                                       : std::vector<int>{identifiant});
    }
    // Records only: unlike the single selection, it sends no report even with the flag on.
    void SelectionneDicos(const std::vector<int>& identifiants) override { selection = identifiants; }
    bool EstEnFocus() const override { return focus; }
    std::vector<int> dessins;
    std::vector<int> selection;
    // Reports the selections the controller makes, as the real list does.
    bool rapporte = false;
    bool focus = false;
};

class ListeMotsEssai : public VueListeMotsAbs {
public:
    using VueListeMotsAbs::VueListeMotsAbs;
    // With 2 items, rows 0 and 1 give their identifier; row 2 returns false and leaves the output
    // untouched.
    bool SelectionneRangee(int rangee, int* identificateur) override {
        if (rangee >= static_cast<int>(mesItems.size()))
            return false;
        *identificateur = static_cast<int>(mesItems[rangee]->identificateur);
        return true;
    }
    // Records the identifiers as asked, then reports the matching rows if the flag is on.
    void SelectionneMots(const std::vector<int>& identificateurs) override {
        selectionMots = identificateurs;
        if (!rapporte)
            return;
        std::vector<const ItemMot*> rangees;
        // Rows follow the order of the request, and unknown identifiers are dropped: asking for 7,
        // 99, 5 over rows 5 and 7 reports 7 then 5. When none match, an empty selection is still
        // reported.
        for (int id : identificateurs)
            for (const ItemMot* r : mesItems)
                if (static_cast<int>(r->identificateur) == id) {
                    rangees.push_back(r);
                    break;
                }
        SignaleSelectionItems(rangees);
    }
    bool EstEnFocus() const override { return focus; }
    void Desactive(bool) override {}
    void Trie(int, bool) override {}
    // Only kind 0 is counted; other redraws leave no trace.
    void Redessine(int sorte, const ItemMot*) override {
        if (sorte == 0)
            ++reconstructions;
    }
    // Copies the spellings in the order of the items held, so a test can compare content and order
    // at once.
    std::vector<std::string> Formes() const {
        std::vector<std::string> formes;
        for (const ItemMot* r : mesItems)
            formes.push_back(r->forme.EnUTF8());
        return formes;
    }
    int reconstructions = 0;
    std::vector<int> selectionMots;
    bool rapporte = false;
    bool focus = false;
};

} // namespace doubles_dico_perso
