#pragma once

// The word-editing panel of the personal-dictionaries window, without Qt: it refreshes its controls
// from the controller's current word and hands every edit back to the controller as a modified copy
// of that word (the panel never writes to a dictionary). Drawing is left to the view through the
// hooks below, which do nothing here; the Qt panel overrides them.

#include "fondrel/Alertes.h"
#include "lexivor/CtrlDicoPerso.h"

#include <map>
#include <vector>

class CtrlFenetreDicoPerso;
class PanneauFlexionAbs;

// The attribute tree the panel builds its buttons from: a group of a type (1 exclusive choices,
// 2 independent choices, 3 titled groups over radio buttons, any other none at the first level) and
// its attributes, each with its own group of sub-attributes.
struct AttributPanneau {
    int trait = 0;
    UniChaine etiquette;
    UniChaine explication;
    int typeSousGroupe = 0;
    std::vector<AttributPanneau> sousAttributs;
};
struct GroupeAttributsPanneau {
    int type = 0;
    std::vector<AttributPanneau> attributs;
};

class PanneauEditionAbs {
public:
    using Mot = CtrlDicoPerso::MotModifiableDicoPerso;
    using Groupe = rdico::PanneauFlexions::BoutonSelection;
    // The memory key of "not for the analysis", which the engine keeps outside its trait numbers.
    static constexpr int kTraitAnalyse = -1;

    virtual ~PanneauEditionAbs() = default;
    // The controller announces itself when it is built over the panel.
    void MetsCtrl(CtrlFenetreDicoPerso* ctrl) { monCtrl = ctrl; }
    CtrlFenetreDicoPerso* DonneCtrl() const { return monCtrl; }

    // ---- Called by the controller
    // Every control again from the current word; nothing with the placeholder word.
    virtual void Actualise();
    // The trait values remembered across categories are forgotten (the word was saved).
    virtual void OublieTraits() { mesTraits.clear(); }
    // The inflection panel of the current word shown and refilled.
    virtual void ActualisePanneauxFlexions();

    // ---- The user's edits, each applied to a copy handed to the controller
    void GraphieModifiee(const UniChaine& graphie);
    void ChangementCategorie(unsigned categorie);
    void ChangementLangue(unsigned masque);
    void ChangementLangueDefinition(unsigned masque);
    void ChangementAnalyse(bool coche);
    void ChangeAttribut(int trait, bool valeur);
    void FlexionModifiee(const Groupe& bouton);
    void FormeFlechieModifiee(const UniChaine& texte, const rdico::PanneauFlexions::Flexion& flexion);
    void DefinitionModifiee(const UniChaine& texte);
    // The spelling field's editing began or ended.
    void CommenceSaisieGraphie();
    void TermineSaisieGraphie();

    // ---- Pieces of the refresh, public for the views and the tests
    void ConstruisPanneauAttributs();
    void ConstruisPanneauAttributs(const GroupeAttributsPanneau& groupe);
    void AffichePanneauFlexion(int sorte);
    void RemplisFlexions();
    // The selection button that describes the forms' types; an empty one when none does.
    static Groupe ChoisisGroupeFlexions(const std::vector<Groupe>& boutons,
                                        const std::vector<rdico::InfoFormeFlechieDicoPerso>& formes);
    // The engine's flat attribute list as the panel's tree: each named group of the engine a titled
    // group, radio buttons for its exclusive choices, check boxes otherwise.
    static GroupeAttributsPanneau ArbreAttributs(const rdico::AttributsDicoPerso& attributs);
    static int TypeFlexion(const rdico::InfoFormeFlechieDicoPerso& forme);
    const std::map<int, bool>& DonneTraitsMemorises() const { return mesTraits; }
    // The language mask of the definition edited.
    unsigned DonneMasqueLangueDefinition() const;

    // ---- View hooks (nothing here)
    virtual void PreparePourActualisation() {}
    virtual void TermineActualisation() {}
    virtual void ActualiseGraphie() {}
    virtual void ActualiseDefinition() {}
    virtual void ActualiseLangue() {}
    virtual void RemplisLesCategs(unsigned) {}
    virtual void ActualiseCateg() {}
    virtual void ActualiseCocheAnalyse(bool) {}
    virtual void Desactive(bool) {}
    // Hidden, or shown disabled.
    virtual void CacheTousLesControles(bool) {}
    // Off: only the spelling and the category stay enabled.
    virtual void ActiveTousLesComposants(bool) {}
    virtual void AfficheAlerte(const std::vector<DAlerteInfo>&) {}
    virtual void CacheLesAlertes() {}
    virtual void CacheMessageModificationsNonValides() {}
    virtual void ActualiseIconeAlerte(unsigned char) {}
    virtual void VidePanneauAttributs() {}
    virtual void ConstruisBoutonRadio(const AttributPanneau&, bool, bool, int) {}
    virtual void ConstruisCaseACocher(const AttributPanneau&, bool, bool, int) {}
    virtual void ConstruisCaseACocherIndentee(const AttributPanneau&, bool, int) {}
    virtual void ConstruisSousSection(const UniChaine&, int) {}
    virtual void ConstruisGroupeSeparateur(const UniChaine&, int) {}
    virtual void FinalisePanneauAttributs() {}
    // The kinds of the inflection panels that exist; the view creates the word's one when missing.
    virtual std::vector<int> DonneSortesPanneauFlexions(const Mot&) { return {}; }
    virtual PanneauFlexionAbs* DonnePanneauFlexion(int) { return nullptr; }

protected:
    // An engine failure during an operation: shown as an alert, the panel disabled.
    void SignaleEchec(const std::exception& e);

private:
    bool SansMot() const;
    // The remembered value wins over the word's unless `propres` (the word's category keeps its own).
    bool AppliqueMemoire(Mot& copie, int trait, bool propres);
    // The bodies of the operations the controller calls, whose failures their callers catch.
    void ActualiseSansGarde();
    void ActualisePanneauxFlexionsSansGarde();
    template <class F> void Edite(F modification, bool flexionsChangees);

    CtrlFenetreDicoPerso* monCtrl = nullptr;
    std::map<int, bool> mesTraits;
    unsigned monMasqueDefinition = 0;
};
