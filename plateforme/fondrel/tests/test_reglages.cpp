/*
 * Checks a set of settings end to end: nodes kept in numbered lists and linked as a tree, their
 * typed values, and the ways to write, read, compare and copy them. SetUp builds the set that the
 * fixture's tests share; they reach its nodes by the fixture's pointers or by list and index, so
 * the order of creation matters. A round trip copies the set, scrambles the copy, reads a written
 * form back into it and compares with Egal. The last tests build nodes by hand to check who owns
 * them and when links are cut.
 */
#include "fondrel/Reglages.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

#include <boost/property_tree/ptree.hpp>

#include <functional>
#include <sstream>

using sdd::TamponMemoire;
using sdd::Valeur;

namespace {

// A small settings set with a node of every value kind, laid out as the application lays out its own:
// list 0 the root and panels, one list per panel content, attached with MetsSousRacine.
class ReglagesTest : public testing::Test {
protected:
    // List 0 holds the root and two panels, list 1 the ten nodes from groupe to taille, list 2 the
    // four of the search panel. The tests rely on these positions: (1, 6) is fiole, (1, 8) couleur
    // and (1, 9) taille, so a node added in the middle shifts them.
    void SetUp() override {
        Reglage* racine = r.Cree<Reglage>(eTypeReglageRacine, "Interface");
        general = r.Cree<Reglage>(eTypeReglagePanneau, "Général", racine);
        complements = r.Cree<Reglage>(eTypeReglagePanneau, "Compléments", racine);
        // Only this panel is locked; the settings hung under it by MetsSousRacine count as locked
        // through it.
        complements->AjouteDrapeaux(Reglage::kAttributVerrouillay);

        r.CommenceListe();
        groupe = r.Cree<Reglage>(eTypeReglageGroupe, "Ouverture");
        menu = r.Cree<ReglageDeTypeEntier>(eTypeReglageMenu, "Au démarrage, ouvrir :", groupe,
                                           "Quelle fenêtre", "preferences.fenetres.demarrage", 1);
        // The choices take positions 2 to 5 of the list and have an empty key, so they are not
        // written; their values are the ones the menu may take at random.
        for (int valeur : {1, 4, 5, 6})
            r.Cree<ReglageDeTypeEntier>(eTypeReglageChoixMenu, "choix", menu, UniChaine(), "", valeur);
        // The final 0x80 is the setting's impact: the bits that CalculeChgmtReglages reports when
        // its value differs.
        fiole =
            r.Cree<ReglageDeTypeBooleen>(eTypeReglageCaseACocher, "Menu Quillane", groupe, UniChaine(),
                                         "preferences.interfaceGenerale.afficherFioleQuillane", false, 0x80);
        signature = r.Cree<ReglageDeTypeChaine>(eTypeReglageChampTexte, "Signature", groupe, UniChaine(),
                                                "preferences.divers.signature", "Quillane", 10);
        couleur = r.Cree<ReglageDeTypeBlob>(eTypeReglageCouleur, "Couleur", groupe, UniChaine(),
                                            "preferences.interfaceGenerale.couleurSurlignes");
        couleur->MetsValeurBlob(TamponMemoire::DepuisOctets("#ffff9c"));
        taille = r.Cree<ReglageDeTypeEntier>(eTypeReglageEditeurNombre, "Taille", groupe, UniChaine(),
                                             "preferences.divers.taille", 12, 0x4);

        r.CommenceListe();
        Reglage* recherche = r.Cree<Reglage>(eTypeReglageGroupe, "Compléments de recherche");
        liste =
            r.Cree<ReglageDeTypeListeDeChaines>(eTypeReglageListeDeChaines, "Vos compléments", recherche,
                                                UniChaine(), "complementsRecherche.complementsUtilisateur");
        liste->AjouteChaine("Exemple|https://exemple.org/?q=%s");
        web = r.Cree<ReglageDeTypeBooleen>(eTypeReglageCaseACocher, "Recherche web", recherche, UniChaine(),
                                           "complementsRecherche.accesRechercheWeb", true);
        action = r.Cree<Reglage>(eTypeReglageBoutonAction, "Supprimer les données", recherche);

        // Hangs the top node of list 1 under its panel: groupe's parent becomes general. Locks
        // reach the content, and impacts reach the root, through this link.
        r.MetsSousRacine(1, general);
        r.MetsSousRacine(2, complements);
    }

    Reglages r;
    // These point to nodes that belong to r, so they are valid as long as it lives and must not be
    // deleted.
    Reglage* general = nullptr;
    Reglage* complements = nullptr;
    Reglage* groupe = nullptr;
    Reglage* menu = nullptr;
    Reglage* fiole = nullptr;
    Reglage* signature = nullptr;
    Reglage* couleur = nullptr;
    Reglage* taille = nullptr;
    Reglage* liste = nullptr;
    Reglage* web = nullptr;
    Reglage* action = nullptr;
};

} // namespace

TEST_F(ReglagesTest, SerialiseImbriqueParComposantsDeCle) {
    Valeur d;
    r.Serialise(d, eFiltreReglagesUtilisateur);
    // A dotted key becomes nested dictionaries: "preferences.divers.taille" ends as taille inside
    // divers inside preferences. Nodes without a key, such as groups, choices and the action
    // button, leave nothing in the output, and the blob is wrapped in a dictionary with an
    // "$octets" entry.
    Valeur attendu = Valeur::DepuisJSON(R"({
        "complementsRecherche": {
            "accesRechercheWeb": true,
            "complementsUtilisateur": ["Exemple|https://exemple.org/?q=%s"]},
        "preferences": {
            "divers": {"signature": "Quillane", "taille": 12},
            "fenetres": {"demarrage": 1},
            "interfaceGenerale": {"afficherFioleQuillane": false,
                                  "couleurSurlignes": {"$octets": "I2ZmZmY5Yw=="}}}
    })");
    EXPECT_EQ(d, attendu) << d.EnJSON();
}

TEST_F(ReglagesTest, DeserialiseRemetLesValeurs) {
    Valeur d;
    r.Serialise(d, eFiltreReglagesUtilisateur);

    Reglages copie(r);
    copie.PrendsValeurAleatoire(12345);
    copie.DonneReglage(1, 6)->MetsValeurBooleen(true); // sure to differ from the original
    // Gives the final comparison its meaning: if the copy were still equal, a Deserialise that did
    // nothing would pass.
    EXPECT_FALSE(copie.Egal(r));

    copie.Deserialise(d);
    EXPECT_TRUE(copie.Egal(r));
    EXPECT_EQ(copie.DonneReglage(1, 8)->DonneValeurBlob()->Vue(), "#ffff9c");
}

TEST_F(ReglagesTest, AllerRetourEnTexte) {
    r.PrendsValeurAleatoire(99);
    struct Forme {
        const char* nom;
        std::function<std::string(const Reglages&)> ecris;
        std::function<void(Reglages&, const std::string&)> lis;
    };
    const Forme formes[] = {
        {"JSON", [](const Reglages& a) { return a.SerialiseEnJSON(); },
         [](Reglages& a, const std::string& t) { a.DeserialiseDeJSON(t); }},
        {"XML", [](const Reglages& a) { return a.SerialiseEnXML(); },
         [](Reglages& a, const std::string& t) { a.DeserialiseDeXML(t); }},
    };
    for (const Forme& forme : formes) {
        Reglages copie(r);
        copie.PrendsValeurAleatoire(7);
        ASSERT_FALSE(copie.Egal(r)) << forme.nom;
        std::string texte = forme.ecris(r);
        forme.lis(copie, texte);
        EXPECT_TRUE(copie.Egal(r)) << forme.nom << "\n" << texte;
    }

    // Property tree.
    boost::property_tree::ptree arbre;
    // A property tree keeps its data as strings, so reading it back has to recover integers and
    // booleans from text.
    r.Serialise(arbre);
    Reglages copie(r);
    copie.PrendsValeurAleatoire(8);
    copie.Deserialise(arbre);
    EXPECT_TRUE(copie.Egal(r));
}

TEST_F(ReglagesTest, TexteMalFormeRefuse) {
    EXPECT_THROW(r.DeserialiseDeJSON("{\"preferences\": "), sdd::exceptions::ErreurDeserialisation);
    EXPECT_THROW(r.DeserialiseDeXML("<valeur type=\"dictionnaire\">"),
                 sdd::exceptions::ErreurDeserialisation);
}

TEST_F(ReglagesTest, MasqueDeChangement) {
    Reglages copie(r);
    EXPECT_EQ(copie.CalculeChgmtReglages(r), 0);

    copie.DonneReglage(1, 1)->MetsValeurEntier(6); // impact 0
    // The menu goes from 1 to 6, yet the mask is still 0 because it was built without an impact: a
    // zero mask does not prove that no value changed.
    EXPECT_EQ(copie.CalculeChgmtReglages(r), 0);
    copie.DonneReglage(1, 6)->MetsValeurBooleen(true); // 0x80
    EXPECT_EQ(copie.CalculeChgmtReglages(r), 0x80);
    copie.DonneReglage(1, 9)->MetsValeurEntier(14); // 0x4
    // The impacts of the differing settings are or-ed together: 0x80 for fiole and 0x4 for taille
    // give 0x84.
    EXPECT_EQ(copie.CalculeChgmtReglages(r), 0x84);
    EXPECT_EQ(r.CalculeChgmtReglages(copie), 0x84);

    // A key present on one side only counts, whichever side has it.
    Reglages plus(r);
    plus.CommenceListe();
    plus.Cree<ReglageDeTypeBooleen>(eTypeReglageCaseACocher, "cachée", nullptr, UniChaine(),
                                    "preferences.interfaceCorrecteur.masquerDetectionsIgnorees", false, 0x10);
    EXPECT_EQ(plus.CalculeChgmtReglages(r), 0x10);
    EXPECT_EQ(r.CalculeChgmtReglages(plus), 0x10);
    EXPECT_FALSE(plus.Egal(r));
}

TEST_F(ReglagesTest, FiltreVerrouillaysNEcritQueLesPanneauxVerrouilles) {
    Valeur d;
    r.Serialise(d, eFiltreReglagesVerrouillays);
    EXPECT_EQ(d, Valeur::DepuisJSON(R"({"complementsRecherche": {
        "accesRechercheWeb": true, "complementsUtilisateur": ["Exemple|https://exemple.org/?q=%s"]}})"));

    // The lock of a node itself counts too, and filter 0 then 1 into one dictionary gives everything once.
    fiole->AjouteDrapeaux(Reglage::kAttributVerrouillay);
    Valeur verrouilles;
    r.Serialise(verrouilles, eFiltreReglagesVerrouillays);
    EXPECT_NE(verrouilles.Chemin("preferences.interfaceGenerale.afficherFioleQuillane"), nullptr);
    EXPECT_EQ(verrouilles.Chemin("preferences.fenetres"), nullptr);

    Valeur tout;
    r.Serialise(tout, eFiltreReglagesUtilisateur);
    // Starts from the full output, so the locked settings are written over entries already there;
    // the result must be neither duplicated nor changed.
    Valeur deuxFois = tout;
    r.Serialise(deuxFois, eFiltreReglagesVerrouillays);
    EXPECT_EQ(deuxFois, tout);

    // A null value is turned into a dictionary, as at the top of this test, but an integer is
    // refused with an exception.
    Valeur pasUnDictionnaire(3);
    EXPECT_THROW(r.Serialise(pasUnDictionnaire, eFiltreReglagesUtilisateur),
                 sdd::exceptions::ErreurTypeValeur);
}

TEST_F(ReglagesTest, DeserialiseIgnoreLesValeursEtrangeres) {
    Reglages avant(r);
    const char* etrangers[] = {
        // every value of the wrong type
        R"({"preferences": {"fenetres": {"demarrage": "1"},
            "interfaceGenerale": {"afficherFioleQuillane": "oui", "couleurSurlignes": 12},
            "divers": {"signature": 3, "taille": 1e3}},
            "complementsRecherche": {"complementsUtilisateur": ["a", 2], "accesRechercheWeb": [true]}})",
        // out of range for an int
        R"({"preferences": {"divers": {"taille": 4294967296}}})",
        // a leaf where a dictionary was expected
        R"({"preferences": 5, "complementsRecherche": {"accesRechercheWeb": {"x": false}}})",
        R"([1, 2])",
        R"("texte")",
        R"({})",
    };
    // Each text is well-formed JSON, so it must neither throw nor change a value. Being close is
    // not enough: "1" is not taken for an integer, nor is 1e3, a list with one wrong element is
    // refused whole, and 4294967296, which is 2 to the power 32, must not be cut down to 0.
    for (const char* texte : etrangers) {
        EXPECT_NO_THROW(r.DeserialiseDeJSON(texte)) << texte;
        EXPECT_TRUE(r.Egal(avant)) << texte;
    }

    // Right values next to wrong ones are taken; booleans and integers stand for each other.
    r.DeserialiseDeJSON(R"({"preferences": {"fenetres": {"demarrage": true},
        "interfaceGenerale": {"afficherFioleQuillane": 1, "couleurSurlignes": "#000000"},
        "divers": {"taille": "x", "signature": "Tolvane"}}})");
    EXPECT_EQ(menu->DonneValeurEntier(), 1);
    EXPECT_TRUE(fiole->DonneValeurBooleen());
    // A plain string is also accepted for a blob, although the set itself writes one under
    // "$octets".
    EXPECT_EQ(couleur->DonneValeurBlob()->Vue(), "#000000");
    EXPECT_EQ(taille->DonneValeurEntier(), 12);
    EXPECT_EQ(signature->DonneValeurChaine(), UniChaine("Tolvane"));
}

TEST_F(ReglagesTest, OperationDeValeurSurUnAutreGenreLanceMoinsUn) {
    const TamponMemoire tampon = TamponMemoire::DepuisOctets("x");
    // Each call asks a node for a kind of value it does not hold, groups, panels and buttons
    // holding none. The name says which case failed.
    const std::pair<const char*, std::function<void()>> cas[] = {
        {"groupe booléen", [&] { groupe->DonneValeurBooleen(); }},
        {"groupe entier", [&] { groupe->MetsValeurEntier(1); }},
        {"action chaîne", [&] { action->DonneValeurChaine(); }},
        {"case chaîne", [&] { fiole->MetsValeurChaine("x"); }},
        {"menu booléen", [&] { menu->DonneValeurBooleen(); }},
        {"menu blob", [&] { menu->MetsValeurBlob(tampon); }},
        {"chaîne entier", [&] { signature->DonneValeurEntier(); }},
        {"liste chaîne", [&] { liste->DonneValeurChaine(); }},
        {"blob chaînes", [&] { couleur->DonneChaines(); }},
        {"case blob", [&] { fiole->DonneValeurBlob(); }},
        {"racine liste", [&] { general->AjouteChaine("x"); }},
    };
    for (const auto& [nom, appel] : cas) {
        try {
            appel();
            // Reached only if the call returned normally; without it a missing exception would go
            // unnoticed.
            ADD_FAILURE() << nom << " : rien lancé";
        } catch (int code) {
            EXPECT_EQ(code, -1) << nom;
        }
    }
    // A boolean also answers as an integer.
    fiole->MetsValeurEntier(5);
    EXPECT_EQ(fiole->DonneValeurEntier(), 1);
}

TEST_F(ReglagesTest, CopieGardeDispositionEtLiens) {
    Reglages copie(r);
    ASSERT_EQ(copie.DonneNombreListes(), 3);
    for (int l = 0; l < 3; ++l) {
        ASSERT_EQ(copie.DonneNombreReglages(l), r.DonneNombreReglages(l));
        for (int i = 0; i < r.DonneNombreReglages(l); ++i) {
            Reglage* a = r.DonneReglage(l, i);
            Reglage* b = copie.DonneReglage(l, i);
            EXPECT_NE(a, b);
            EXPECT_TRUE(a->Egal(*b));
            EXPECT_EQ(a->DonneNombreEnfants(), b->DonneNombreEnfants()) << l << '.' << i;
        }
    }
    Reglage* menuCopie = copie.DonneReglage(1, 1);
    // Links must lead inside the copy: the menu's four choices sit at positions 2 to 5, so child 3
    // is node 5 of the copy's own list.
    EXPECT_EQ(menuCopie->DonneEnfant(3), copie.DonneReglage(1, 5));
    EXPECT_EQ(menuCopie->DonneParent(), copie.DonneReglage(1, 0));
    EXPECT_EQ(copie.DonneReglage(1, 0)->DonneParent(), copie.DonneReglage(0, 1)); // sub-root kept
    EXPECT_EQ(copie.DonneSousRacine(2), copie.DonneReglage(0, 2));
    // 0x80 of fiole and 0x4 of taille, gathered from list 1 through the panel link.
    EXPECT_EQ(copie.DonneReglage(0, 0)->DonneImpactHierarchique(), 0x84u);

    // Independent values.
    copie.DonneReglage(1, 6)->MetsValeurBooleen(true);
    EXPECT_FALSE(fiole->DonneValeurBooleen());
    EXPECT_EQ(copie.ChercheReglage("preferences.interfaceGenerale.afficherFioleQuillane"),
              copie.DonneReglage(1, 6));
}

TEST_F(ReglagesTest, OperationsDeNoeud) {
    EXPECT_EQ(fiole->DonneDernierJetonCle(), "afficherFioleQuillane");
    EXPECT_EQ(groupe->DonneDernierJetonCle(), "");
    EXPECT_EQ(menu->DonneNombreEnfants(), 4);
    // Children are numbered 0 to 3 here; an index outside that range gives null instead of
    // failing.
    EXPECT_EQ(menu->DonneEnfant(4), nullptr);
    EXPECT_EQ(menu->DonneEnfant(-1), nullptr);
    // The index of the last sibling, not a count: four choices give 3, and a node without a parent
    // gives 0.
    EXPECT_EQ(menu->DonneEnfant(0)->DonneDernierIndexFrere(), 3);
    EXPECT_EQ(r.DonneReglage(0, 0)->DonneDernierIndexFrere(), 0);
    EXPECT_EQ(groupe->DonneImpactHierarchique(), 0x84u);
    EXPECT_EQ(taille->DonneImpact(), 0x4u);
    // The search follows links across lists: the menu is under groupe, itself attached to general.
    // A node is not its own descendant.
    EXPECT_TRUE(menu->DescendantDe(general));
    EXPECT_FALSE(menu->DescendantDe(menu));
    EXPECT_FALSE(general->DescendantDe(menu));

    EXPECT_TRUE(complements->EstVerrouillay());
    EXPECT_FALSE(general->EstVerrouillay());
    complements->AjouteDrapeaux(Reglage::kAttributValeursConseillees);
    // Every bit asked for must be set: the panel has 1 and 4, so asking for 1 and 8 fails on the
    // 8.
    EXPECT_TRUE(complements->PossedeAttributs(1 | 4));
    EXPECT_FALSE(complements->PossedeAttributs(1 | 8));

    menu->MetsTexteComplementaire("suite", false);
    EXPECT_EQ(menu->DonneTexteComplementaire(), UniChaine("suite"));
    EXPECT_FALSE(menu->ADrapeaux(Reglage::kAttributTexteComplementaire));
    menu->MetsTexteComplementaire("suite", true);
    EXPECT_TRUE(menu->ADrapeaux(Reglage::kAttributTexteComplementaire));

    // Clone: same node, without links.
    std::unique_ptr<Reglage> clone = menu->Clone();
    EXPECT_EQ(clone->DonneParent(), nullptr);
    EXPECT_EQ(clone->DonneNombreEnfants(), 0);
    EXPECT_TRUE(clone->Egal(*menu));
    EXPECT_EQ(clone->DonneDescription(), UniChaine("Quelle fenêtre"));
    EXPECT_EQ(clone->DonneTexteComplementaire(), UniChaine("suite"));
    clone->MetsValeurEntier(4);
    EXPECT_FALSE(clone->Egal(*menu));

    // A panel writes its own settings.
    Valeur d;
    complements->SerialiseHierarchique(d);
    EXPECT_EQ(d.Taille(), 1u);
    EXPECT_NE(d.Chemin("complementsRecherche.accesRechercheWeb"), nullptr);

    std::ostringstream trace, traceArbre;
    r.Trace(trace);
    general->TraceArbre(traceArbre);
    EXPECT_NE(trace.str().find("1.6 [7]"), std::string::npos) << trace.str();
    EXPECT_NE(traceArbre.str().find("    [13] choix = 6"), std::string::npos) << traceArbre.str();
}

TEST_F(ReglagesTest, ValeursAleatoiresValides) {
    for (std::uint64_t graine = 1; graine < 20; ++graine) {
        r.PrendsValeurAleatoire(graine);
        // A random menu value is drawn among the values of its choice nodes, not among all
        // integers.
        int v = menu->DonneValeurEntier();
        EXPECT_TRUE(v == 1 || v == 4 || v == 5 || v == 6) << v;
        EXPECT_EQ(couleur->DonneValeurBlob()->Taille(), 7u);
    }
    Reglages a(r), b(r);
    a.PrendsValeurAleatoire(3);
    b.PrendsValeurAleatoire(3);
    EXPECT_TRUE(a.Egal(b));
}

TEST_F(ReglagesTest, MetsSousRacineUneSeuleFois) {
    // A root outside the set, on the test's stack: it dies before r, which belongs to the fixture.
    Reglage racineFusion(eTypeReglageRacine, "");
    r.MetsSousRacine(0, &racineFusion);
    // The second call must not add a second link, hence the count of 1 below.
    r.MetsSousRacine(0, &racineFusion);
    EXPECT_EQ(racineFusion.DonneNombreEnfants(), 1);
    EXPECT_EQ(r.DonneReglage(0, 0)->DonneParent(), &racineFusion);
    EXPECT_EQ(racineFusion.DonneImpactHierarchique(), 0x84u);
    r.MetsSousRacine(7, &racineFusion); // no such list
    // The fixture's set is destroyed after this foreign root: the links must not outlive either.
}

TEST(Reglage, ProprieteDesEnfants) {
    // Built with a parent: owned by it.
    auto racine = std::make_unique<Reglage>(eTypeReglageRacine, "racine");
    auto* a = new ReglageDeTypeBooleen(eTypeReglageCaseACocher, "a", racine.get());
    auto* b = new Reglage(eTypeReglageGroupe, "b", racine.get());
    new ReglageDeTypeEntier(eTypeReglageChoixMenu, "c", b);
    EXPECT_EQ(racine->DonneNombreEnfants(), 2);

    // Detached: the caller gets it.
    std::unique_ptr<Reglage> retire = racine->RetireEnfant(a);
    EXPECT_EQ(retire.get(), a);
    EXPECT_EQ(a->DonneParent(), nullptr);
    EXPECT_EQ(racine->DonneNombreEnfants(), 1);

    // A reference link: deleting the parent leaves the child alone and parentless.
    {
        Reglage temporaire(eTypeReglageGroupe, "t");
        // Passing false makes a link without ownership; if temporaire owned a as well as retire,
        // it would be deleted twice.
        temporaire.AjouteEnfant(a, false);
        EXPECT_EQ(a->DonneParent(), &temporaire);
    }
    EXPECT_EQ(a->DonneParent(), nullptr);

    // Deleting a child removes it from its parent.
    racine->AjouteEnfant(retire.release(), true);
    EXPECT_EQ(racine->DonneNombreEnfants(), 2);
    // The node c was built under b and goes with it; racine is left with a alone.
    delete racine->RetireEnfant(b).release();
    EXPECT_EQ(racine->DonneNombreEnfants(), 1);

    // No cycles.
    auto* enfant = new Reglage(eTypeReglageGroupe, "e", racine.get());
    EXPECT_THROW(enfant->AjouteEnfant(racine.get()), sdd::exceptions::ExceptionModuleQuillane);
    EXPECT_THROW(enfant->AjouteEnfant(enfant), sdd::exceptions::ExceptionModuleQuillane);
}

TEST(Reglage, EnsemblePrendLesNoeudsDeSesParents) {
    // A node built with a parent and added to a set is owned by the set only (no double delete).
    auto r = std::make_unique<Reglages>();
    Reglage* groupe = r->Ajoute(new Reglage(eTypeReglageGroupe, "g"));
    Reglage* enfant =
        r->Ajoute(new ReglageDeTypeBooleen(eTypeReglageCaseACocher, "c", groupe, UniChaine(), "a.b"));
    groupe->AjouteEnfant(enfant, true); // asking for ownership changes nothing
    EXPECT_EQ(r->DonneNombreListes(), 1);
    EXPECT_EQ(r->DonneReglage(0, 1), enfant);
    EXPECT_EQ(groupe->DonneEnfant(0), enfant);
    r.reset();
}
