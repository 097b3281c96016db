#pragma once

// CtrlFenetreDicoPerso: the logic of the personal-dictionaries window, between the engine
// (CtrlDicoPerso) and the window's abstract views. It owns the entries of the list of dictionaries
// (in two sections: glossaries, then "Mes dictionnaires"), the word rows it hands to the list of
// words, and the selections. Plain C++; main thread only.

#include "dicoperso/ItemsDicoPerso.h"
#include "dicoperso/VuesListesDicoPerso.h"
#include "fondrel/Alertes.h"

#include <map>
#include <memory>
#include <vector>

class FenDicoPersoAbs;

class CtrlFenetreDicoPerso : public CtrlDicoPersoDelegue {
public:
    using Section = std::vector<ItemDicoPerso*>;
    static constexpr int kSectionGlossaires = CtrlDicoPerso::kAttributGlossaire;
    static constexpr int kSectionDicos = 3;

    // Opens the default dictionary on the first use of personal dictionaries (created when the
    // preferences allow adding dictionaries) and becomes the engine's delegate.
    CtrlFenetreDicoPerso(CtrlDicoPerso& moteur, VueListeMotsAbs* listeMots, VueListeDicosAbs* listeDicos,
                         FenDicoPersoAbs* fenetre);
    ~CtrlFenetreDicoPerso() override;
    CtrlFenetreDicoPerso(const CtrlFenetreDicoPerso&) = delete;
    CtrlFenetreDicoPerso& operator=(const CtrlFenetreDicoPerso&) = delete;

    // ---- Lists and selections
    // Once the window is loaded: the sections from the engine, the first usable entry selected.
    void ConstruisListeDicos();
    void MetsSelectionDicos(std::vector<int> identifiants, bool forcer);
    void MetsSelectionMots(const std::vector<const ItemMot*>& rangees);
    // Rows the list of words gave back: discarded, except the "Aucun mot" row.
    void RendsItems(const std::vector<const ItemMot*>& rangees);
    // The first entry of "Mes dictionnaires", else of the glossaries; the invalid identifier if none.
    int SelectionnePremierDico();
    void ActualiseListeMots(bool forcer);

    const std::map<int, Section>& DonneSections() const { return mesSections; }
    const std::vector<int>& DonneSelectionDicos() const { return maSelectionDicos; }
    const std::vector<const ItemMot*>& DonneSelectionMots() const { return maSelectionMots; }
    const ItemMot* DonneRangeeAucunMot() const { return maRangeeAucunMot; }
    const ItemDicoPerso* DonneEntreeAucunDico() const { return monEntreeAucunDico; }

    // ---- Lookups (the placeholder entry when nothing matches); with `actualiser`, every entry
    // follows its files first.
    ItemDicoPerso* TrouveEntree(int identifiant, bool actualiser = false);
    ItemDicoPerso* TrouveEntreePourNumero(unsigned char numero, bool actualiser = false);
    bool NoDicoEstEnLectureSeule(unsigned char numero);
    bool DicoEstEnLectureSeule(int identifiant);

    // ---- Queries on the selection of dictionaries
    bool SelectionInaccessible();
    bool SelectionToutChargee();
    bool SelectionAvecActif();
    bool SelectionAvecInactif();
    bool SelectionAvecGlossaire();
    bool SelectionDicoReel();
    bool SelectionAvecLectureSeule();
    bool EntreeInaccessibleQuelquePart() const;

    // ---- The setting string
    // The loaded dictionaries already written, then the absent records given.
    UniChaine DonneChaineReglage(const std::vector<CtrlDicoPerso::DicoPrefUtilisateur>& absents) const;
    void EcrisReglageDicoPerso(const std::vector<CtrlDicoPerso::DicoPrefUtilisateur>& absents);
    void SauvegardeReglageDicoPerso();

    // ---- Views
    UniChaine DonneTitreSection(const ItemDicoPerso* entree) const;
    // Whether restoring the window shows the list of dictionaries; records the first use.
    bool DoitAfficherListeDicos();
    bool GroupesAttributsSepares() const { return true; }
    // The panel's rich text of the word's messages: each message in bold over its explanation. The
    // engine's texts quote the user's forms, so they are escaped to show as typed.
    static UniChaine DonneTexteMessages(const std::vector<DAlerteInfo>& messages);

    // ---- Window events
    void FenetreVaFermer();
    void FenetreQuittePrincipale();
    void FenetreDevientCle();

    // ---- Engine delegate
    void ListeMotsAChangay(const std::vector<MotDicoPerso>& mots) override;
    void DicoAChangay(unsigned char numero) override;

    int DonneFiltreLangue() const { return monFiltreLangue; }
    void MetsFiltreLangue(int filtre) { monFiltreLangue = filtre; }

private:
    void ActualiseActions();
    void VideSections();
    // The corrected texts follow what the engine changed.
    void SignaleChangementAuxCorrecteurs();

    CtrlDicoPerso* monMoteur;
    FenDicoPersoAbs* maFenetre;
    VueListeDicosAbs* maListeDicos;
    std::vector<int> maSelectionDicos;
    VueListeMotsAbs* maListeMots;
    int monFiltreLangue = 3;
    std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> monMotParDefaut;
    std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> monMotCourant;
    std::map<int, Section> mesSections;
    ItemDicoPerso* monEntreeAucunDico = nullptr;
    ItemMot* maRangeeAucunMot = nullptr;
    std::vector<const ItemMot*> maSelectionMots;
    bool monMiseAJourVues = false;
    bool monActualiserALActivation = false;
};
