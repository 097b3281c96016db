#pragma once

// The personal-dictionaries window and its two lists as recording doubles: the window forwards what
// the lists report to the controller, as the real one does.

#include "application/modules/FenDicoPersoAbs.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <string>
#include <vector>

namespace doubles_dico_perso {

// The window: forwards what the lists report to the controller, as the real one does.
class FenetreEssai : public FenDicoPersoAbs, public IFenetreListesDicoPerso {
public:
    void Affiche() override {}
    void Ferme() override { ++fermetures; }
    bool EstFenetrePrincipale() const override { return false; }
    void AjustePolice() override {}
    void Rafraichis() override {}
    void AfficheDicoNomme(const UniChaine&) override {}
    void AfficheMotPourIdent(const UniChaine&) override {}
    void AfficheDialogueAjoutMot(const UniChaine&) override {}
    void AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>&) override {}

    void MetsSelectionDicos(std::vector<int> identifiants, bool forcer) override {
        ctrl->MetsSelectionDicos(std::move(identifiants), forcer);
    }
    void MetsSelectionMots(const std::vector<const ItemMot*>& rangees) override { ctrl->MetsSelectionMots(rangees); }
    void RendsItems(const std::vector<const ItemMot*>& rangees) override { ctrl->RendsItems(rangees); }
    bool EstActionActive(int code) const override { return FenDicoPersoAbs::EstActionActive(code); }

    CtrlFenetreDicoPerso* ctrl = nullptr;
    int fermetures = 0;
};

class ListeDicosEssai : public VueListeDicosAbs {
public:
    using VueListeDicosAbs::VueListeDicosAbs;
    void EditeNomDico(unsigned char) override {}
    void Redessine(int sorte, const ItemDicoPerso*) override { dessins.push_back(sorte); }
    void SelectionneDico(int identifiant) override { selection = {identifiant}; }
    void SelectionneDicos(const std::vector<int>& identifiants) override { selection = identifiants; }
    std::vector<int> dessins;
    std::vector<int> selection;
};

class ListeMotsEssai : public VueListeMotsAbs {
public:
    using VueListeMotsAbs::VueListeMotsAbs;
    bool SelectionneRangee(int rangee, int* identificateur) override {
        if (rangee >= static_cast<int>(mesItems.size()))
            return false;
        *identificateur = static_cast<int>(mesItems[rangee]->identificateur);
        return true;
    }
    void SelectionneMots(const std::vector<int>&) override {}
    void Desactive(bool) override {}
    void Trie(int, bool) override {}
    void Redessine(int sorte, const ItemMot*) override {
        if (sorte == 0)
            ++reconstructions;
    }
    std::vector<std::string> Formes() const {
        std::vector<std::string> formes;
        for (const ItemMot* r : mesItems)
            formes.push_back(r->forme.EnUTF8());
        return formes;
    }
    int reconstructions = 0;
};

} // namespace doubles_dico_perso
