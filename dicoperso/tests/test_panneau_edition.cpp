// The word-editing panel's logic over the real controller and engine (temporary folders): what it
// asks the view to build, what it remembers, and what each edit hands back to the controller.

#include "FixtureCtrlDicoPerso.h"
#include "dicoperso/PanneauEditionAbs.h"
#include "dicoperso/PanneauFlexionAbs.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"

#include <memory>
#include <stdexcept>

namespace doubles_dico_perso {
namespace {

using Groupe = rdico::PanneauFlexions::BoutonSelection;

// An inflection panel that records what the logic shows in it.
class FlexionEnregistreuse : public PanneauFlexionAbs {
public:
    using PanneauFlexionAbs::PanneauFlexionAbs;
    // The group is noted before the base runs, so a test can read which button was chosen. The
    // base call has to stay: `actives` is written only by ActiveFlexion below, never from here.
    void ActiveFlexions(const std::vector<unsigned char>& types, const Groupe& groupe, bool actif) override {
        groupeMarque = groupe.types;
        PanneauFlexionAbs::ActiveFlexions(types, groupe, actif);
    }
    // The last call for a type wins. A type that was never reported reads as false through
    // operator[], the same as a disabled one.
    void ActiveFlexion(unsigned char type, bool actif) override { actives[type] = actif; }
    void AfficheForme(const UniChaine& texte, unsigned char type) override {
        // The throw comes before the text is stored, so a failing display leaves `formes` as it
        // was. The message is what the exception test later looks for in the alert.
        if (lance)
            throw std::runtime_error("index invalide");
        formes[type] = texte.EnUTF8();
    }
    void MetsVisible(bool v) override { visible = v; }
    void PreparePourActualisation() override {}
    void TermineActualisation() override {}
    std::map<unsigned char, bool> actives;
    std::map<unsigned char, std::string> formes;
    // Empty in two situations: ActiveFlexions has not been called yet, or the last group passed
    // had no types, which is what an inactive choice of button looks like.
    std::vector<unsigned char> groupeMarque;
    bool visible = false;
    bool lance = false;
};

// The panel logic, its view hooks recorded as the view would receive them.
class PanneauEnregistreur : public PanneauEditionAbs {
public:
    void PreparePourActualisation() override {
        // Thrown before the journal entry, so a failed preparation leaves no "prepare" behind.
        if (lancePreparation)
            throw std::runtime_error("liste invalide");
        journal.push_back("prepare");
    }
    void RemplisLesCategs(unsigned masque) override { journal.push_back("categs " + std::to_string(masque)); }
    void ActualiseCocheAnalyse(bool c) override { analyse = c; }
    void Desactive(bool d) override { desactive = d; }
    void AfficheAlerte(const std::vector<DAlerteInfo>& m) override { alertes = m; }
    // Hiding empties the record, so `alertes` holds only what was shown since the last hide.
    void CacheLesAlertes() override { alertes.clear(); }
    // Emptied with the panel, so `boutons` describes a single build, in the order the logic asked
    // for the controls. The tests compare that order too.
    void VidePanneauAttributs() override { boutons.clear(); }
    void ConstruisBoutonRadio(const AttributPanneau& a, bool coche, bool sous, int parent) override {
        Ajoute("radio", a, coche, sous, parent);
    }
    void ConstruisCaseACocher(const AttributPanneau& a, bool coche, bool sous, int parent) override {
        Ajoute("case", a, coche, sous, parent);
    }
    // This hook has no `sous` parameter; an indented box is recorded as a sub-item in every case,
    // so its text always contains "sous".
    void ConstruisCaseACocherIndentee(const AttributPanneau& a, bool coche, int parent) override {
        Ajoute("indentee", a, coche, true, parent);
    }
    void ConstruisSousSection(const UniChaine& titre, int indice) override {
        boutons.push_back("section " + titre.EnUTF8() + " " + std::to_string(indice));
    }
    void ConstruisGroupeSeparateur(const UniChaine& titre, int indice) override {
        boutons.push_back("groupe " + titre.EnUTF8() + " " + std::to_string(indice));
    }
    // The kinds are listed before the word's own panel is created, so a panel made by this call is
    // missing from the result. On an empty map the first call returns nothing and leaves one
    // panel; the next call returns that kind. A panel is created once and then kept, which keeps
    // the pointers taken by the tests valid between refreshes.
    std::vector<int> DonneSortesPanneauFlexions(const Mot& mot) override {
        std::vector<int> sortes;
        for (const auto& [sorte, p] : flexions)
            sortes.push_back(sorte);
        if (!flexions.count(mot.PanneauFlexions()))
            flexions[mot.PanneauFlexions()] = std::make_unique<FlexionEnregistreuse>(this, mot.PanneauFlexions());
        return sortes;
    }
    // The map keeps ownership; the caller gets a plain pointer, null for a kind that has no panel
    // yet.
    PanneauFlexionAbs* DonnePanneauFlexion(int sorte) override {
        const auto it = flexions.find(sorte);
        return it == flexions.end() ? nullptr : it->second.get();
    }
    FlexionEnregistreuse* Flexion(int sorte) {
        // The count comes first because operator[] alone would insert a null entry for an unknown
        // kind. DonneSortesPanneauFlexions would then take that kind as present and never create
        // its panel.
        return flexions.count(sorte) ? flexions[sorte].get() : nullptr;
    }

    // One line of text per control: kind, trait, state, an optional "sous", then the parent. Trait
    // 2 checked as a sub-item of parent 0 gives "radio 2 on sous 0"; trait 10 unchecked at the
    // first level gives "radio 10 off 0".
    void Ajoute(const std::string& sorte, const AttributPanneau& a, bool coche, bool sous, int parent) {
        boutons.push_back(sorte + " " + std::to_string(a.trait) + (coche ? " on" : " off") + (sous ? " sous " : " ") +
                          std::to_string(parent));
    }
    std::vector<std::string> journal;
    std::vector<std::string> boutons;
    std::vector<DAlerteInfo> alertes;
    // Owns the inflection panels, each built with this object as its parent. Being an ordered map,
    // it lists the kinds in ascending order.
    std::map<int, std::unique_ptr<FlexionEnregistreuse>> flexions;
    bool analyse = false;
    bool desactive = false;
    bool lancePreparation = false;
};

class PanneauEdition : public CtrlDicoPersoEtAppli {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that this recording panel is already in place for
        // whatever the base prepares.
        monPanneauUtilise = &logique;
        CtrlDicoPersoEtAppli::SetUp();
    }
    // The user picks that word of "alpha".
    void Choisis(const std::string& forme) {
        mots.SignaleSelectionItem(Rangee(forme));
        // Every test below edits the current word, so the selection must really have reached the
        // controller first. ASSERT_EQ requires this helper to return void.
        ASSERT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), forme);
    }
    // The word takes its category as a text code, not as a number, so the tests write the number
    // and convert it here, for French.
    static UniChaine Code(int categorie) {
        return UniChaine::DepuisUTF8(lexivor::dicoperso::CodeCategorie(categorie, kFrancais));
    }
    static rdico::InfoFormeFlechieDicoPerso Forme(const char* texte, int type) {
        return {UniChaine::DepuisUTF8(texte), UniChaine::DepuisUTF8(lexivor::dicoperso::CodeFlexion(type))};
    }
    // The current word, replaced as the controller does after an edit.
    template <class F> void ChangeMot(F modification) {
        // The edit is made on a copy, then handed over whole; the word held by the controller is
        // not touched in place. The callback receives the copy by reference, which is why the
        // lambdas take `auto&`.
        CtrlDicoPerso::MotModifiableDicoPerso copie = *ctrl->DonneMotCourant();
        modification(copie);
        ctrl->MetsMotCourant(copie);
    }

    PanneauEnregistreur logique;
};

TEST_F(PanneauEdition, LeMotParDefautNeChangeAucunControle) {
    ctrl->RetablisMotParDefaut();
    // Cleared after the default word is restored, so anything recorded from here on comes from the
    // three calls under test.
    logique.journal.clear();
    logique.boutons.clear();
    logique.OublieTraits();
    // Null if no panel of this kind exists yet. The comparison below then requires it to stay
    // null, so creating a panel also counts as a change.
    const auto* panneauAvant = logique.Flexion(rdico::kPanneauAucun);
    const auto formesAvant = panneauAvant ? panneauAvant->formes : std::map<unsigned char, std::string>{};
    logique.Actualise();
    logique.ActualisePanneauxFlexions();
    // An edit on the default word must be dropped entirely: no refresh, and no trait remembered
    // for the next word either.
    logique.ChangeAttribut(1, true);
    EXPECT_TRUE(logique.journal.empty());
    EXPECT_TRUE(logique.boutons.empty());
    EXPECT_EQ(logique.Flexion(rdico::kPanneauAucun), panneauAvant);
    if (panneauAvant)
        EXPECT_EQ(panneauAvant->formes, formesAvant);
    EXPECT_TRUE(logique.DonneTraitsMemorises().empty());
}

TEST_F(PanneauEdition, UnNomFrancaisMontreSesGroupesTitresEtSonPanneauDeFlexions) {
    Choisis("valise");
    ChangeMot([&](auto& m) {
        m.MetsCategorie(Code(1));
        m.MetsAttribut(2, true);
        m.MetsFormesFlechies({Forme("valises", 4)});
    });
    // With the memory emptied, the "on" of trait 2 below can come only from the word itself.
    logique.OublieTraits();
    logique.Actualise();
    EXPECT_EQ(logique.journal.front(), "prepare");
    // Searched for anywhere in the journal: only "prepare" has a fixed place, ahead of all the
    // rest.
    EXPECT_NE(std::find(logique.journal.begin(), logique.journal.end(), "categs 2"), logique.journal.end());
    EXPECT_TRUE(logique.analyse);
    EXPECT_FALSE(logique.desactive);
    // Titled groups take the indices 0, -1, -2; their members name that index as parent.
    const std::vector<std::string> attendus = {"groupe Genre 0",    "radio 1 off sous 0",  "radio 2 on sous 0",
                                               "groupe Nombre -1",  "indentee 3 off sous -1",
                                               "groupe Élision -2", "indentee 4 off sous -2"};
    EXPECT_EQ(logique.boutons, attendus);
    FlexionEnregistreuse* panneau = logique.Flexion(rdico::kPanneauNomAdjectif);
    ASSERT_NE(panneau, nullptr);
    EXPECT_TRUE(panneau->visible);
    // The single form has type 4, so the button covering 3 and 4 is chosen. Field 2 is therefore
    // off, while 3 is on but blank, since the word has no form of that type.
    EXPECT_EQ(panneau->groupeMarque, (std::vector<unsigned char>{3, 4}));
    EXPECT_FALSE(panneau->actives[2]);
    EXPECT_TRUE(panneau->actives[3]);
    EXPECT_TRUE(panneau->actives[4]);
    EXPECT_EQ(panneau->formes[4], "valises");
    EXPECT_EQ(panneau->formes[3], "");
}

TEST_F(PanneauEdition, UnAttributCocheSurvitAuChangementDeCategorieEtEntreDansLeMot) {
    Choisis("bagage");
    ChangeMot([&](auto& m) { m.MetsCategorie(Code(1)); });
    logique.Actualise();
    // Goes to two places: the current word, checked on the next line, and the panel's memory,
    // which the rest of the test relies on.
    logique.ChangeAttribut(4, true);
    ASSERT_EQ(ctrl->DonneMotCourant()->DonneAttributs().count(4), 1u);
    // The adjective offers the same trait; the word loses it, the memory keeps it.
    ChangeMot([&](auto& m) {
        m.MetsCategorie(Code(3));
        // Taken off the word by hand, so that only the memory can still say that trait 4 is on.
        m.MetsAttribut(4, false);
    });
    // Building the controls is not read-only: it also writes a remembered trait back into the
    // current word, hence the check on the word after the check on the buttons.
    logique.ConstruisPanneauAttributs();
    EXPECT_NE(std::find(logique.boutons.begin(), logique.boutons.end(), "indentee 4 on sous -2"), logique.boutons.end());
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneAttributs().count(4), 1u);
    // Saving forgets it.
    logique.OublieTraits();
    ChangeMot([&](auto& m) { m.MetsAttribut(4, false); });
    // The same removal and the same build as before, but with an empty memory nothing puts the
    // trait back.
    logique.ConstruisPanneauAttributs();
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneAttributs().count(4), 0u);
}

TEST_F(PanneauEdition, LaCategorieHuitGardeSesPropresValeurs) {
    Choisis("bagage");
    // Leaves trait 1 remembered as on, the opposite of what the word will hold after the category
    // change.
    logique.ChangeAttribut(1, true);
    ChangeMot([&](auto& m) {
        m.MetsCategorie(Code(rdico::kCategorieTraitsPropres));
        m.MetsAttribut(1, false);
    });
    logique.ConstruisPanneauAttributs();
    ASSERT_EQ(ctrl->DonneMotCourant()->DonneNoCategorie(), rdico::kCategorieTraitsPropres);
    // In this category the word's own value wins over the memory: the button is off although the
    // trait was remembered as on.
    EXPECT_NE(std::find(logique.boutons.begin(), logique.boutons.end(), "radio 1 off sous 0"), logique.boutons.end())
        << ::testing::PrintToString(logique.boutons);
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneAttributs().count(1), 0u);
    // The memory follows the word here, so the old true has been overwritten. at() throws if the
    // entry is missing, so it must exist and be false, not just be absent.
    EXPECT_FALSE(logique.DonneTraitsMemorises().at(1));
}

// Sub-attributes under first-level radio buttons: a "Précisions" section at once for three, indented
// check boxes for two, a section on the first of two radio ones.
TEST_F(PanneauEdition, LesSousAttributsDesBoutonsRadioPrennentLaPlaceQueLeurNombreDemande) {
    Choisis("bagage");
    // Builds a first-level attribute with its sub-attributes. In the expected list a `typeSous` of
    // 2 gives check boxes and 1 gives radio buttons; the sub-attributes themselves have no
    // children.
    const auto attribut = [](int trait, int typeSous, std::vector<int> sous) {
        AttributPanneau a{trait, UniChaine::DepuisUTF8("a" + std::to_string(trait)), UniChaine(), typeSous, {}};
        for (int s : sous)
            a.sousAttributs.push_back({s, UniChaine::DepuisUTF8("s" + std::to_string(s)), UniChaine(), 0, {}});
        return a;
    };
    // The groups are passed in directly, without going through the word's category. With one
    // untitled group there is no "groupe" line, and first-level buttons have parent 0. Sub-items
    // name their button's trait as parent: 11 to 13 go under 10, 21 and 22 under 20, 31 and 32
    // under 30.
    logique.ConstruisPanneauAttributs(
        {1, {attribut(10, 2, {11, 12, 13}), attribut(20, 2, {21, 22}), attribut(30, 1, {31, 32})}});
    const std::vector<std::string> attendus = {
        "radio 10 off 0",      "section Précisions 10", "case 11 off sous 10",  "case 12 off sous 10",
        "case 13 off sous 10", "radio 20 off 0",        "indentee 21 off sous 20", "indentee 22 off sous 20",
        "radio 30 off 0",      "section Précisions 30", "radio 31 off sous 30", "radio 32 off sous 30"};
    EXPECT_EQ(logique.boutons, attendus);
}

// One choice to make: the types each button covers, the types of the word's forms, and the types
// of the button expected. An empty `attendu` means that no button describes the forms.
struct CasGroupe {
    std::vector<std::vector<unsigned char>> boutons;
    std::vector<int> typesFormes;
    std::vector<unsigned char> attendu;
};

class ChoixGroupe : public ::testing::TestWithParam<CasGroupe> {};

TEST_P(ChoixGroupe, LeBoutonQuiDecritLesFormesEstChoisi) {
    std::vector<Groupe> boutons;
    // The titles are left empty, so the choice can rest only on the types.
    for (const auto& types : GetParam().boutons)
        boutons.push_back({UniChaine(), types});
    std::vector<rdico::InfoFormeFlechieDicoPerso> formes;
    // Each form has the same text; only its inflection code differs from one to the next.
    for (int type : GetParam().typesFormes)
        formes.push_back({UniChaine::DepuisUTF8("x"), UniChaine::DepuisUTF8(lexivor::dicoperso::CodeFlexion(type))});
    EXPECT_EQ(PanneauEditionAbs::ChoisisGroupeFlexions(boutons, formes).types, GetParam().attendu);
}

// The first two cases differ only in button order. A lone type 2 takes {1, 2}, the narrowest
// button containing it, although {1, 2, 3, 4} comes first. Types 2 and 4 fit in neither pair, so
// the wide button is taken. With no forms the result is an empty group.
INSTANTIATE_TEST_SUITE_P(
    Flexions, ChoixGroupe,
    ::testing::Values(
        // The forms' own button, never the empty candidate, whatever the order.
        CasGroupe{{{1, 2}, {3, 4}, {1, 2, 3, 4}}, {1, 2}, {1, 2}},
        CasGroupe{{{1, 2, 3, 4}, {1, 2}, {3, 4}}, {1, 2}, {1, 2}},
        CasGroupe{{{1, 2, 3, 4}, {1, 2}, {3, 4}}, {2}, {1, 2}},
        CasGroupe{{{1, 2, 3, 4}, {1, 2}, {3, 4}}, {2, 4}, {1, 2, 3, 4}},
        CasGroupe{{{1, 2, 3, 4}, {1, 2}, {3, 4}}, {}, {}}));

TEST_F(PanneauEdition, UnGroupeVideActiveChaqueChampEtUnMotNouveauSansFormeLesVide) {
    Choisis("valise");
    ChangeMot([&](auto& m) {
        m.MetsCategorie(Code(1));
        m.MetsFormesFlechies({Forme("valises", 4)});
    });
    // This first refresh creates the panel and shows "valises" in it, so the second one has
    // something to clear.
    logique.ActualisePanneauxFlexions();
    FlexionEnregistreuse* panneau = logique.Flexion(rdico::kPanneauNomAdjectif);
    ASSERT_NE(panneau, nullptr);
    ChangeMot([&](auto& m) {
        // A zero identifier makes the word a new one, with nothing saved behind it.
        m.monIdentificateur = 0;
        m.MetsFormesFlechies({});
    });
    logique.ActualisePanneauxFlexions();
    EXPECT_TRUE(panneau->groupeMarque.empty());
    // Field 2 was left off by the {3, 4} group and field 4 held "valises", so both must have
    // changed for the loop to pass.
    for (unsigned char type : {2, 3, 4}) {
        EXPECT_TRUE(panneau->actives[type]) << int(type);
        EXPECT_EQ(panneau->formes[type], "") << int(type);
    }
}

TEST_F(PanneauEdition, UneCategorieSansPanneauCacheLesAutres) {
    Choisis("valise");
    ChangeMot([&](auto& m) { m.MetsCategorie(Code(1)); });
    // Creates and shows the noun panel; without it there would be nothing to hide after the
    // category change.
    logique.ActualisePanneauxFlexions();
    ChangeMot([&](auto& m) { m.MetsCategorie(Code(5)); });
    logique.ActualisePanneauxFlexions();
    EXPECT_FALSE(logique.Flexion(rdico::kPanneauNomAdjectif)->visible);
    // The recording view creates a panel even for the kind that means none, so this pointer can be
    // followed; that panel must stay hidden as well.
    EXPECT_FALSE(logique.Flexion(rdico::kPanneauAucun)->visible);
}

TEST_F(PanneauEdition, ChaqueModificationPasseAuControleurUneCopie) {
    Choisis("bagage");
    ChangeMot([&](auto& m) { m.MetsCategorie(Code(1)); });
    logique.Actualise();
    // Only the address is kept, for comparison. It must not be followed after the edit, since the
    // controller then holds another word.
    const auto* avant = ctrl->DonneMotCourant().get();
    logique.ChangeAttribut(3, true);
    EXPECT_NE(ctrl->DonneMotCourant().get(), avant);
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneAttributs().count(3), 1u);
    EXPECT_TRUE(ctrl->DonneMotCourant()->EstModifie());
    logique.ChangementAnalyse(false);
    // The flag is the reverse of the check box: unchecking analysis sets "do not use for analysis"
    // to true.
    EXPECT_TRUE(ctrl->DonneMotCourant()->DonneNePasUtiliserPourAnalyse());
    // The type comes from the first member of the field description, here 2; the form recorded in
    // the word must carry it.
    logique.FormeFlechieModifiee(UniChaine::DepuisUTF8("bagages"), {2, UniChaine(), UniChaine()});
    // Refers to the forms of the word current at this moment. The next edit installs another word,
    // so the list is fetched again further down.
    const auto& formes = ctrl->DonneMotCourant()->DonneFormesFlechies();
    EXPECT_TRUE(std::any_of(formes.begin(), formes.end(), [](const auto& f) {
        return f.forme.EnUTF8() == "bagages" && PanneauEditionAbs::TypeFlexion(f) == 2;
    }));
    logique.DefinitionModifiee(UniChaine::DepuisUTF8("Ce qu’on emporte."));
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneDefinitions().at(kFrancais).EnUTF8(), "Ce qu’on emporte.");
    // Choosing the button for types 1 and 2 must drop the forms outside it, so no form of type 3
    // or 4 may remain.
    logique.FlexionModifiee({UniChaine(), {1, 2}});
    for (const auto& f : ctrl->DonneMotCourant()->DonneFormesFlechies())
        EXPECT_LE(PanneauEditionAbs::TypeFlexion(f), 2);
}

// An engine failure inside a refresh or an edit ends at the panel: shown, the panel disabled.
TEST_F(PanneauEdition, UneExceptionDuMoteurEstMontreeEtDesactiveLePanneau) {
    Choisis("valise");
    ChangeMot([&](auto& m) {
        m.MetsCategorie(Code(1));
        m.MetsFormesFlechies({Forme("valises", 4)});
    });
    // A normal refresh first, so that the panel exists before it is told to throw. The word needs
    // a form to show as well, because the throw happens in AfficheForme.
    logique.ActualisePanneauxFlexions();
    logique.Flexion(rdico::kPanneauNomAdjectif)->lance = true;
    EXPECT_NO_THROW(logique.Actualise());
    ASSERT_EQ(logique.alertes.size(), 1u);
    EXPECT_EQ(logique.alertes.front().DonneMessage().EnUTF8(), "index invalide");
    EXPECT_TRUE(logique.desactive);

    // Reset by hand, so the alert and the disabled state checked below can come only from the
    // second failure.
    logique.alertes.clear();
    logique.desactive = false;
    logique.Flexion(rdico::kPanneauNomAdjectif)->lance = false;
    // The failure now happens in the first view hook of a refresh, and it is reached through an
    // edit: ChangeAttribut refreshes the panel, so it needs the same protection as Actualise.
    logique.lancePreparation = true;
    EXPECT_NO_THROW(logique.ChangeAttribut(2, true));
    ASSERT_EQ(logique.alertes.size(), 1u);
    EXPECT_EQ(logique.alertes.front().DonneMessage().EnUTF8(), "liste invalide");
    EXPECT_TRUE(logique.desactive);
}

} // namespace
} // namespace doubles_dico_perso
