/*
 * Checks the settings tree that a default-constructed ReglagesQuillane holds: its rows and their
 * parents, the dictionary it writes and reads back, and the masks that describe a change. Rows are
 * reached by list and index, given as numbers or as a kPosition constant. The tests share no
 * fixture, so each one builds its own tree, then attaches linguistic settings, changes a setting
 * or serialises, and compares. Linguistic settings may be attached before or after the root is
 * first requested, and both orders are covered. The last test turns to the action button, which
 * carries an action and no value.
 */
#include "application/ReglageAction.h"
#include "application/ReglagesQuillane.h"

#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

using sdd::Valeur;

namespace {

// Gives the label as a UTF-8 std::string, so that EXPECT_EQ compares it by content with the
// literals of the table and prints it readably when they differ.
std::string Texte(const Reglage& r) {
    return r.DonneLibelle().EnUTF8();
}

// The table is a sample of the tree. Gaps in the indexes, such as list 1 going from 5 to 7, are
// rows whose content is not checked, though the row counts still include them. Inserting a row
// therefore shifts every later index of its list, here and in the tests that use literal
// positions.
TEST(ReglagesQuillane, ArbreDUneInstallationNeuve) {
    ReglagesQuillane arbre;
    const struct {
        int liste, index;
        eTypeReglage type;
        const char* libelle;
        const char* cle;
        Valeur valeur; // null: no value
    } cas[] = {
        {0, 0, eTypeReglageRacine, "Interface", "", Valeur()},
        {0, 1, eTypeReglagePanneau, "Général", "", Valeur()},
        {0, 2, eTypeReglagePanneau, "Apparence", "", Valeur()},
        {0, 3, eTypeReglagePanneau, "Contrôle d’accès", "", Valeur()},
        {0, 4, eTypeReglagePanneau, "Menu contextuel", "", Valeur()},
        {0, 5, eTypeReglagePanneau, "Compléments", "", Valeur()},
        {1, 0, eTypeReglageGroupe, "Ouverture", "", Valeur()},
        {1, 1, eTypeReglageMenu, "Au démarrage, ouvrir :", "preferences.fenetres.demarrage", Valeur(1)},
        {1, 2, eTypeReglageChoixMenu, "dictionnaires", "", Valeur(1)},
        {1, 3, eTypeReglageChoixMenu, "guides", "", Valeur(4)},
        {1, 4, eTypeReglageChoixMenu, "nouveau document", "", Valeur(5)},
        {1, 5, eTypeReglageChoixMenu, "rien", "", Valeur(6)},
        {1, 7, eTypeReglageCaseACocher, "Afficher un menu Quillane à droite dans la barre de menus",
         "preferences.interfaceGenerale.afficherFioleQuillane", Valeur(false)},
        {1, 9, eTypeReglageCaseACocher, "Fermer les autres fenêtres au lancement du correcteur",
         "preferences.fenetres.fermeSurCorrecteur", Valeur(true)},
        {1, 10, eTypeReglageCaseACocher, "Permettre plus d’une fenêtre du correcteur",
         "preferences.fenetres.multiCorr", Valeur(true)},
        {1, 11, eTypeReglageMenu, "Afficher les infobulles :", "preferences.interfaceGenerale.delaiTooltip",
         Valeur(2)},
        {1, 15, eTypeReglageChoixMenu, "sur sélection", "", Valeur(4)},
        {1, 17, eTypeReglageCaseACocher, "Alerte sonore sur les mots inconnus",
         "preferences.interfaceGenerale.alerteSonoreSurMotInconnu", Valeur(true)},
        {1, 18, eTypeReglageCaseACocher, "Fermer la fenêtre des dictionnaires après un remplacement",
         "preferences.fenetres.fermeSurRemplace", Valeur(true)},
        {1, 20, eTypeReglageBoutonAction, "Supprimer les données de navigation", "", Valeur()},
        {2, 1, eTypeReglageCouleur, "Couleur des surlignés :",
         "preferences.interfaceGenerale.couleurSurlignes", Valeur::DepuisOctets("#FFFF9C")},
        {2, 2, eTypeReglageCouleur, "Surlignés secondaires :",
         "preferences.interfaceGenerale.couleurSurlignesSecondaires", Valeur::DepuisOctets("#FFC85A")},
        {2, 3, eTypeReglageCaseACocher, "Imprimer les surlignés en noir et blanc",
         "preferences.interfaceGenerale.imprimeSurlignesNoirBlanc", Valeur(false)},
        {2, 4, eTypeReglageMenu,
         "Soulignés d’erreur corrigée :", "preferences.interfaceGenerale.couleurSoulignes", Valeur(0)},
        {2, 6, eTypeReglageChoixMenu, "bleu", "", Valeur(1)},
        {2, 8, eTypeReglagePolice, "Correcteur :", "preferences.interfaceGenerale.policeCorrecteurQ9",
         Valeur::DepuisOctets("Helvetica,0")},
        {2, 9, eTypeReglagePolice,
         "Dictionnaires :", "preferences.interfaceGenerale.policeDictionnairesLingQ9",
         Valeur::DepuisOctets("Iowan Old Style,13")},
        {2, 10, eTypeReglagePolice, "Guides :", "preferences.interfaceGenerale.policeGuidesQ9",
         Valeur::DepuisOctets("Iowan Old Style,13")},
        {3, 0, eTypeReglagePanneauMaison, "MenuContextuel", "", Valeur()},
        {4, 0, eTypeReglageGroupe, "Compléments de recherche", "", Valeur()},
        {5, 0, eTypeReglageCaseACocher, "", "preferences.interfaceCorrecteur.masquerDetectionsIgnorees",
         Valeur(false)},
    };
    // Fatal, because the rows below go up to list 5 and need all six lists.
    ASSERT_EQ(arbre.DonneNombreListes(), 6);
    // 21 rows put the last one at index 20, the button that deletes navigation data; in list 2, 11
    // rows end at index 10, the font of the guides.
    EXPECT_EQ(arbre.DonneNombreReglages(1), 21);
    EXPECT_EQ(arbre.DonneNombreReglages(2), 11);
    for (const auto& c : cas) {
        // Adds the position to a failure message, for example "1.7". Without it, failures of
        // different rows would all point to the same lines of the loop.
        SCOPED_TRACE(std::to_string(c.liste) + "." + std::to_string(c.index));
        const Reglage* r = arbre.DonneReglage(c.liste, c.index);
        // Must be fatal: r is dereferenced just after. It also ends the test, so the rows that
        // follow a missing one are not examined.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->DonneType(), c.type);
        EXPECT_EQ(Texte(*r), c.libelle);
        EXPECT_EQ(r->DonneCle(), c.cle);
        // Rows with no value must give null, not 0 or false. A choice carries its own number, and
        // the numbers have gaps: the menu at 1.1 holds 1, which is the value of "dictionnaires" at
        // 1.2, while "guides" at 1.3 is 4. Colours and fonts are held as bytes in the tree.
        EXPECT_EQ(r->DonneValeurNative(), c.valeur);
        // The conditional applies to the whole && expression: 0x80 for row 1.7, 0 for the other
        // rows of the table. ComparaisonsEtMasques gets the same 0x80 back as a change mask.
        EXPECT_EQ(r->DonneImpact(), c.liste == 1 && c.index == 7 ? 0x80u : 0u);
    }
    // These locks are present straight after construction, with nothing attached or configured.
    EXPECT_TRUE(arbre.DonneReglage(0, 3)->EstVerrouilleParAdministrateur());
    EXPECT_TRUE(arbre.DonneReglage(0, 5)->EstVerrouilleParAdministrateur());
    EXPECT_FALSE(arbre.DonneReglage(0, 1)->EstVerrouilleParAdministrateur());
    // Settings under their group, groups under their panel, the hidden one nowhere.
    EXPECT_EQ(arbre.DonneReglage(1, 1)->DonneParent(), arbre.DonneReglage(1, 0));
    // A choice hangs from its menu, not from the group that holds the menu.
    EXPECT_EQ(arbre.DonneReglage(1, 3)->DonneParent(), arbre.DonneReglage(1, 1));
    // Parentage crosses lists: the heading of list 1 belongs to a panel of list 0. List and panel
    // numbers need not agree, since list 4 below hangs from panel 5.
    EXPECT_EQ(arbre.DonneReglage(1, 0)->DonneParent(), arbre.DonneReglage(0, 1));
    EXPECT_EQ(arbre.DonneReglage(4, 0)->DonneParent(), arbre.DonneReglage(0, 5));
    EXPECT_EQ(arbre.DonneReglage(5, 0)->DonneParent(), nullptr);
    // No-break spaces before the colons of two descriptions.
    EXPECT_NE(arbre.DonneReglage(2, 2)->DonneDescription().EnUTF8().find("ex.\u00A0:"), std::string::npos);
    // The search compares UTF-8 bytes, so an ordinary space before the colon would give npos.
    EXPECT_NE(arbre.DonneReglage(2, 9)->DonneDescription().EnUTF8().find("continu\u00A0:"),
              std::string::npos);
}

// The label must stay "MenuContextuel" even when the tree is built under the English locale.
TEST(ReglagesQuillane, LePanneauMaisonGardeSonIdentifiantDansToutesLesLangues) {
    _InitLocale(kAnglais);
    ReglagesQuillane arbre;
    // Put back before the check, because ArbreDUneInstallationNeuve expects French labels without
    // choosing a locale itself.
    _InitLocale(kFrancais);
    EXPECT_EQ(Texte(*arbre.DonneReglage(3, 0)), "MenuContextuel");
}

TEST(ReglagesQuillane, AvantLeMoteurSeulesLesClesDInterfaceSontEcrites) {
    ReglagesQuillane arbre;
    Valeur dictionnaire;
    arbre.Serialise(dictionnaire, eFiltreReglagesUtilisateur);
    ASSERT_TRUE(dictionnaire.EstDictionnaire());
    // Dotted keys become nested dictionaries, so preferences.fenetres and
    // preferences.interfaceGenerale share the single top-level entry "preferences".
    EXPECT_EQ(dictionnaire.Taille(), 1u);
    // Colours and fonts as text, never as bytes.
    EXPECT_EQ(*dictionnaire.Chemin("preferences.interfaceGenerale.couleurSurlignes"), Valeur("#FFFF9C"));
    EXPECT_EQ(*dictionnaire.Chemin("preferences.interfaceGenerale.policeGuidesQ9"),
              Valeur("Iowan Old Style,13"));
    EXPECT_EQ(arbre.DonneJeuDeReglages(), 0);
    // Null is accepted as an argument and simply gives false.
    EXPECT_FALSE(arbre.EstValeurConseillee(nullptr));

    // Read back: text and bytes both give the colour.
    ReglagesQuillane autre;
    Valeur lu = Valeur::DepuisJSON(R"j({"preferences": {"interfaceGenerale": {
        "couleurSurlignes": "rgb(1,2,3)", "couleurSurlignesSecondaires": {"$octets": "IzAxMDIwMw=="}}}})j");
    // The two colours arrive in different forms: one as text, the other as an object whose
    // "$octets" member holds Base64. Both must end as bytes, the form the tree uses.
    autre.Deserialise(lu);
    // The text is kept as written; "rgb(1,2,3)" is not turned into the "#010203" notation.
    EXPECT_EQ(autre.DonneReglage(ReglagesQuillane::kPositionCouleurSurlignes)->DonneValeurNative(),
              Valeur::DepuisOctets("rgb(1,2,3)"));
    EXPECT_EQ(autre.DonneReglage(ReglagesQuillane::kPositionCouleurSurlignesSecondaires)->DonneValeurNative(),
              Valeur::DepuisOctets("#010203"));
}

TEST(ReglagesQuillane, ComparaisonsEtMasques) {
    ReglagesQuillane a, b;
    EXPECT_TRUE(a.Egal(b));
    EXPECT_EQ(a.CalculeChgmtReglages(b), 0);
    // One changed setting yields exactly its own impact as the mask, with no other bit set.
    b.DonneReglage(ReglagesQuillane::kPositionAfficherFiole)->MetsValeurBooleen(true);
    EXPECT_FALSE(a.Egal(b));
    EXPECT_EQ(a.CalculeChgmtReglages(b), 0x80);

    Reglages simple;
    EXPECT_FALSE(a.Egal(simple));
    // Only bit 0x40 is tested, so a comparison with a plain Reglages may set other bits as well.
    EXPECT_TRUE(a.CalculeChgmtReglages(simple) & 0x40);

    ReglagesQuillane avecLinguistique;
    // The test does not delete the object passed with true; it is left to the tree.
    avecLinguistique.AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
    // Checked from both sides, since either operand may be the one lacking linguistic settings.
    EXPECT_FALSE(a.Egal(avecLinguistique));
    EXPECT_FALSE(avecLinguistique.Egal(a));
}

TEST(ReglagesQuillane, LaRacineEstConstruiteUneFois) {
    ReglagesQuillane arbre;
    arbre.AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
    Reglage* racine = arbre.DonneRacineReglages();
    ASSERT_NE(racine, nullptr);
    // Counted after the first request for the root. If a second request hung the sections again,
    // these two counts would grow.
    const int enfants = racine->DonneNombreEnfants();
    const int controleAcces =
        arbre.DonneReglage(ReglagesQuillane::kPositionPanneauControleAcces)->DonneNombreEnfants();
    EXPECT_GE(enfants, 2); // "Interface" and the linguistic section
    EXPECT_GT(controleAcces, 0);
    EXPECT_EQ(arbre.DonneRacineReglages(), racine);
    EXPECT_EQ(racine->DonneNombreEnfants(), enfants);
    EXPECT_EQ(arbre.DonneReglage(ReglagesQuillane::kPositionPanneauControleAcces)->DonneNombreEnfants(),
              controleAcces);
    EXPECT_EQ(arbre.DonneReglage(0, 0)->DonneParent(), racine);
}

// The reverse order of the test above: the root already exists, with "Interface" as its one child.
// Attaching must extend that same object, because callers may still hold the pointer to it.
TEST(ReglagesQuillane, LaLinguistiqueAttacheeApresLaRacineRejointLesPointsDAccroche) {
    ReglagesQuillane arbre;
    Reglage* racine = arbre.DonneRacineReglages();
    EXPECT_EQ(racine->DonneNombreEnfants(), 1);
    arbre.AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
    EXPECT_GT(racine->DonneNombreEnfants(), 1);
    EXPECT_GT(arbre.DonneReglage(ReglagesQuillane::kPositionPanneauControleAcces)->DonneNombreEnfants(), 0);
}

TEST(ReglagesQuillane, AvecLaLinguistique) {
    ReglagesQuillane arbre;
    auto* linguistique = new ReglagesLinguistiques();
    arbre.AttacheReglagesLinguistiques(linguistique, true);
    Valeur dictionnaire;
    arbre.Serialise(dictionnaire, eFiltreReglagesUtilisateur);
    EXPECT_NE(dictionnaire.Cherche(UniChaine("reglages")), nullptr);
    EXPECT_NE(dictionnaire.Cherche(UniChaine("preferences")), nullptr);

    std::unique_ptr<ReglagesQuillane> copie = ReglagesQuillane::Duplique(arbre);
    ASSERT_NE(copie->DonneReglagesLinguistiques(), nullptr);
    // The copy has linguistic settings of its own, equal in content, so changing them below leaves
    // the original as a reference.
    EXPECT_NE(copie->DonneReglagesLinguistiques(), linguistique);
    EXPECT_TRUE(copie->Egal(arbre));
    EXPECT_FALSE(copie->ComplementsDeRechercheOntChange(arbre));

    // The linguistic mask joins the interface one.
    Reglage* gdt = copie->DonneReglagesLinguistiques()->ChercheReglage(clesLing::kMoteurGDT);
    ASSERT_NE(gdt, nullptr);
    // Inverted rather than set to a fixed value, so that a change occurs whatever the default is.
    gdt->MetsValeurBooleen(!gdt->DonneValeurBooleen());
    EXPECT_TRUE(copie->ComplementsDeRechercheOntChange(arbre));
    // The interface settings still match, so the whole mask comes from the linguistic part. The
    // operands are swapped between the two calls, which also requires the mask to be the same in
    // both directions.
    EXPECT_EQ(copie->CalculeChgmtReglages(arbre),
              linguistique->CalculeChgmtReglages(*copie->DonneReglagesLinguistiques()));
    // Rules out the case where the two masks above agree because both are 0.
    EXPECT_NE(copie->CalculeChgmtReglages(arbre), 0);

    // Filter 1 writes only what an administrator locks, in the copy as in the original.
    Valeur verrouillay;
    copie->Serialise(verrouillay, eFiltreReglagesVerrouillays);
    // A section with nothing locked is left out altogether, not written as an empty dictionary.
    EXPECT_EQ(verrouillay.Cherche(UniChaine("preferences")), nullptr);
    EXPECT_EQ(verrouillay.Cherche(UniChaine("reglages")), nullptr);
    EXPECT_NE(verrouillay.Chemin("complementsRecherche.moteurGDT"), nullptr);
}

TEST(ReglageAction, UnBoutonSansValeur) {
    ReglagesQuillane arbre;
    auto* bouton = dynamic_cast<ReglageAction*>(arbre.DonneReglage(1, 20));
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->DonneNomAction(), UniChaine("supprimerNavigation"));
    EXPECT_EQ(bouton->DonneParent(), arbre.DonneReglage(1, 19));
    // The exception type is int, so a handler for std::exception would not catch it.
    EXPECT_THROW(bouton->DonneValeurBooleen(), int);
    EXPECT_THROW(bouton->MetsValeurEntier(1), int);
    EXPECT_THROW(bouton->DonneValeurBlob(), int);
    // Unlike the typed accessors above, this one does not throw. That lets the loop of the first
    // test call it on a button as on any other row.
    EXPECT_TRUE(bouton->DonneValeurNative().EstNul());

    ReglageAction action(eTypeReglageBoutonAction, UniChaine("Effacer"), nullptr, UniChaine("aide"),
                         UniChaine("effacer"), 7, UniChaine("texte"), Reglage::kAttributVerrouillay);
    std::unique_ptr<Reglage> clone = action.Clone();
    // Clone returns the base type, and the cast shows that the action part was not sliced away.
    // The pointer is borrowed from clone and must not outlive it.
    auto* copie = dynamic_cast<ReglageAction*>(clone.get());
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->DonneType(), eTypeReglageBoutonAction);
    EXPECT_EQ(copie->DonneNomAction(), UniChaine("effacer"));
    EXPECT_EQ(copie->DonneEntierAction(), 7);
    EXPECT_EQ(copie->DonneTexteAction(), UniChaine("texte"));
    EXPECT_EQ(copie->DonneDescription(), UniChaine("aide"));
    EXPECT_TRUE(copie->EstVerrouilleParAdministrateur());
    EXPECT_EQ(copie->DonneParent(), nullptr);
    EXPECT_EQ(copie->DonneImpact(), 0u);
}

} // namespace
