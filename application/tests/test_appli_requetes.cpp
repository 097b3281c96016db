// The request dispatcher: which window each request reuses, creates or closes, the documents it keeps
// or lets go, and the opening roads of the dictionaries, guides and settings.

#include "FixtureAppli.h"
#include "NomsCasEssai.h"

#include <ostream>
#include <string>

namespace {

using doubles::FenBibliothequeEssai;

// Before each case: one corrector works for document A and the dictionaries window is open. Then a
// request for document B (text "chat") reaches the dispatcher.
struct CasRequete {
    const char* nom;
    // Request type, also the module number used for windows: in these rows 1 is the corrector, 2
    // the dictionaries, 3 the guides, 5 the personal dictionary and 7 the settings.
    int type;
    // This flag and the next are written to the preferences after the opening scene is built, so
    // they affect the tested request and not the preparation.
    bool multiCorr;
    bool fermeSurCorrecteur;
    // Expected
    std::size_t correcteurs;       // correctors afterwards
    // Names follow the order of creation, so the number alone tells reuse from creation:
    // "correcteur1" is the one already working for document A.
    const char* correcteurOuvrant; // "correcteur1" reused, "correcteur2" created, null: none
    bool dictionnairesFermes;
    const char* fenetreCreee; // null: none
    // Document A goes when its corrector is reused for B, and stays when a second corrector is
    // created. B stays when the corrector or the dictionaries take it; the guides, the personal
    // dictionary and the settings leave it unused, so it is released.
    bool documentAGarde;
    bool documentBGarde;
};

// Corrector rows cover the four combinations of the two settings; the tool rows come in pairs,
// both settings off then both on, with equal expectations. Traced example: type 1 without several
// correctors reuses "correcteur1", drops A and keeps B; with several, "correcteur2" appears and
// both documents stay.
const CasRequete kCasRequetes[] = {
    // The corrector: reused unless several are allowed; the other windows close when asked.
    {"correcteur_reutilise", 1, false, false, 1, "correcteur1", false, nullptr, false, true},
    {"correcteur_cree", 1, true, false, 2, "correcteur2", false, nullptr, true, true},
    {"correcteur_reutilise_ferme_les_autres", 1, false, true, 1, "correcteur1", true, nullptr, false, true},
    {"correcteur_cree_ferme_les_autres", 1, true, true, 2, "correcteur2", true, nullptr, true, true},
    // The tool windows do not depend on the two settings.
    {"dictionnaires_reutilises", 2, false, false, 1, nullptr, false, nullptr, true, true},
    {"dictionnaires_reutilises_reglages_actifs", 2, true, true, 1, nullptr, false, nullptr, true, true},
    {"guides_crees", 3, false, false, 1, nullptr, false, "guides", true, false},
    {"guides_crees_reglages_actifs", 3, true, true, 1, nullptr, false, "guides", true, false},
    {"dicoperso_cree", 5, false, false, 1, nullptr, false, "dicoperso", true, false},
    {"dicoperso_cree_reglages_actifs", 5, true, true, 1, nullptr, false, "dicoperso", true, false},
    {"reglages_sans_fenetre", 7, false, false, 1, nullptr, false, nullptr, true, false},
    {"reglages_sans_fenetre_reglages_actifs", 7, true, true, 1, nullptr, false, nullptr, true, false},
};

// Cases print as their name (gtest would dump their bytes).
void PrintTo(const CasRequete& cas, std::ostream* flux) {
    *flux << cas.nom;
}

// A null expectation matches nothing, so a row that expects no corrector or window requires the
// journal entry to be absent. The comparison is on the text, as the right side is a std::string.
bool Est(const char* attendu, const std::string& valeur) {
    return attendu && valeur == attendu;
}

// Same pairing as for the engine start cases: application fixture plus the gtest base that
// supplies the row.
class Repartition : public FixtureAppli, public ::testing::TestWithParam<CasRequete> {};

// Builds the same opening scene for each row, clears the journal, sends the request for document
// B, then checks windows, documents and alerts against the row.
TEST_P(Repartition, FenetreReutiliseeCreeeOuFermee) {
    const CasRequete& cas = GetParam();
    CreeAppliDemarree();
    // Both settings are off while the scene is built, so that its result does not depend on the
    // defaults. The two fatal checks below make sure of the scene before the row is applied.
    MetsReglage(ReglagesQuillane::kCleMultiCorr, false);
    MetsReglage(ReglagesQuillane::kCleFermeSurCorrecteur, false);
    appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
    appli->TraiteRequete(nullptr, 2, 0, 0);
    ASSERT_TRUE(appli->FenModuleEstOuverte(2));
    ASSERT_EQ(appli->DonneCorrecteurs().Taille(), 1u);

    MetsReglage(ReglagesQuillane::kCleMultiCorr, cas.multiCorr);
    MetsReglage(ReglagesQuillane::kCleFermeSurCorrecteur, cas.fermeSurCorrecteur);
    // The preparation has already logged the creation of the dictionaries and of the first
    // corrector; without this, the checks on "cree" entries would find those.
    journal.clear();
    doubles::DocumentEssai* documentB = NouveauDocument("docB");
    documentB->texte = UniChaine("chat");
    appli->TraiteRequete(documentB, cas.type, 0, 0);

    EXPECT_EQ(appli->DonneCorrecteurs().Taille(), cas.correcteurs);
    // A reinitialised first corrector is the sign of reuse, a created second one the sign of a new
    // window. Both are checked in each row, so a request that did the two would fail.
    EXPECT_EQ(Contient("correcteur1:reinitialise 1"), Est(cas.correcteurOuvrant, "correcteur1"));
    EXPECT_EQ(Contient("correcteur2:cree"), Est(cas.correcteurOuvrant, "correcteur2"));
    if (cas.correcteurOuvrant) {
        EXPECT_TRUE(Contient(std::string(cas.correcteurOuvrant) + ":ouvre docB"));
        ASSERT_NE(appli->DonneCorrecteurCourant(), nullptr);
        // The cast relies on the correctors being made by the test factory, whose type carries the
        // name.
        EXPECT_EQ(static_cast<doubles::CorrecteurEssai*>(appli->DonneCorrecteurCourant())->nom,
                  cas.correcteurOuvrant);
    }
    EXPECT_EQ(Contient("dictionnaires:ferme"), cas.dictionnairesFermes);
    EXPECT_EQ(appli->FenModuleEstOuverte(2), !cas.dictionnairesFermes);
    EXPECT_FALSE(Contient("dictionnaires:cree"));
    for (const char* fenetre : {"guides", "dicoperso"})
        EXPECT_EQ(Contient(std::string(fenetre) + ":cree"), Est(cas.fenetreCreee, fenetre)) << fenetre;
    EXPECT_EQ(Contient("docA:detruit"), !cas.documentAGarde);
    EXPECT_EQ(Contient("docB:detruit"), !cas.documentBGarde);
    // Catches a document left in the list by mistake as well as one lost: 0 + 1 for a reused
    // corrector, 1 + 1 for reused dictionaries, 1 + 0 for guides.
    EXPECT_EQ(appli->DonneDocuments().Taille(),
              (cas.documentAGarde ? 1u : 0u) + (cas.documentBGarde ? 1u : 0u));
    EXPECT_TRUE(afficheur.alertes.empty());
}

INSTANTIATE_TEST_SUITE_P(Appli, Repartition, ::testing::ValuesIn(kCasRequetes), NomsDesCas());

TEST_F(AppliEssai, UnCorrecteurReutiliseLaisseSonDocumentPrecedent) {
    CreeAppliDemarree();
    MetsReglage(ReglagesQuillane::kCleMultiCorr, false);
    MetsReglage(ReglagesQuillane::kCleFermeSurCorrecteur, false);
    // Panel 1 here and panel 0 for the next document: the "relance" entry follows the first
    // opening and is missing after the second.
    appli->TraiteRequete(NouveauDocument("docA"), 1, 1, 0);
    appli->TraiteRequete(NouveauDocument("docB"), 1, 0, 0);
    // The first document's correction ends before it goes, then the corrector opens the second.
    EXPECT_EQ(journal,
              (doubles::Journal{"correcteur1:cree", "correcteur1:ouvre docA", "correcteur1:active",
                                "correcteur1:relance", "correcteur1:reinitialise 1", "docA:fin correction",
                                "docA:detruit", "correcteur1:ouvre docB", "correcteur1:active"}));
}

// A burst of correction requests for new documents, several correctors allowed: beyond the bound the
// last corrector is reused, as when one window only is allowed; a place freed by a closed corrector
// goes to the next request.
TEST_F(AppliEssai, UneRafaleDeRequetesNOuvrePasPlusDeCorrecteursQueLaBorne) {
    CreeAppliDemarree();
    MetsReglage(ReglagesQuillane::kCleMultiCorr, true);
    MetsReglage(ReglagesQuillane::kCleFermeSurCorrecteur, false);
    // Must stay above the corrector bound, or the reuse of the last corrector would not be
    // reached.
    constexpr int kRequetes = 40;
    const int borne = static_cast<int>(Appli::kMaxCorrecteurs);
    for (int i = 0; i < kRequetes; ++i)
        appli->TraiteRequete(NouveauDocument("doc" + std::to_string(i)), 1, 0, 0);
    EXPECT_EQ(appli->DonneCorrecteurs().Taille(), Appli::kMaxCorrecteurs);
    // Counts creations, not open windows, so a corrector made beyond the bound and closed at once
    // would show here although the list size is right.
    EXPECT_EQ(fabrique.nombreCorrecteurs, borne);
    EXPECT_FALSE(appli->ResteUnePlaceDeCorrecteur());
    // Numbering starts at 1, so the corrector whose number equals the bound is the last one
    // created. It receives each document beyond the bound, ending with "doc39".
    const std::string dernier = "correcteur" + std::to_string(borne);
    EXPECT_TRUE(Contient(dernier + ":reinitialise 1"));
    EXPECT_TRUE(Contient(dernier + ":ouvre doc" + std::to_string(kRequetes - 1)));
    EXPECT_TRUE(afficheur.alertes.empty());

    // Closing the first corrector frees one place. The argument of the check below counts places
    // already promised: one free place less one promise leaves none.
    fabrique.correcteurs.at(0)->Ferme(false);
    EXPECT_TRUE(appli->ResteUnePlaceDeCorrecteur());
    EXPECT_FALSE(appli->ResteUnePlaceDeCorrecteur(1)) << "a place promised to a waiting request";
    journal.clear();
    appli->TraiteRequete(NouveauDocument("docN"), 1, 0, 0);
    // Numbers are not given again after a close, so the newcomer is the bound plus one while the
    // list is back at the bound.
    EXPECT_EQ(fabrique.nombreCorrecteurs, borne + 1);
    EXPECT_TRUE(Contient("correcteur" + std::to_string(borne + 1) + ":ouvre docN"));
    EXPECT_EQ(appli->DonneCorrecteurs().Taille(), Appli::kMaxCorrecteurs);
}

TEST_F(AppliEssai, LeModeRequeteSuitLePanneau) {
    CreeAppliDemarree();
    for (int panneau : {1, 0}) {
        auto* document = NouveauDocument("doc" + std::to_string(panneau));
        // The mode must be written for both values: panel 1 turns it on for "doc1", panel 0 leaves
        // it off for "doc0".
        appli->TraiteRequete(document, 1, panneau, 0);
        EXPECT_EQ(document->modeRequete, panneau == 1);
    }
}

TEST_F(AppliEssai, UnDocumentQuiADejaSonCorrecteurEstRelu) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    appli->TraiteRequete(document, 1, 0, 0);
    auto* correcteur = fabrique.correcteurs.at(0);

    // The same document is sent again to its own corrector, first as a secondary window, which is
    // just shown, then as the principal one, which reads the text again. In both passes the window
    // is made active first and no corrector is created.
    for (bool principale : {false, true}) {
        correcteur->principale = principale;
        journal.clear();
        appli->TraiteRequete(document, 1, 0, 0);
        EXPECT_EQ(fabrique.nombreCorrecteurs, 1);
        EXPECT_EQ(journal, (doubles::Journal{"correcteur1:active",
                                             principale ? "correcteur1:relis" : "correcteur1:affiche"}));
    }
    EXPECT_EQ(appli->DonneDocuments().Taille(), 1u);
}

// ---- Documents that no module took are released (they used to stay in the list for good).

TEST_F(AppliEssai, UneRequeteIgnoreeLibereSonDocument) {
    CreeAppli(); // not started yet
    // Sent before the start-up is finished, so the request is ignored; its document must still be
    // destroyed. The other two cover type 0, which opens nothing, and a correction request with no
    // document.
    appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
    appli->TermineDemarrage();
    appli->TraiteRequete(NouveauDocument("docB"), 0, 0, 0);
    appli->TraiteRequete(nullptr, 1, 0, 0);
    EXPECT_TRUE(Contient("docA:detruit"));
    EXPECT_TRUE(Contient("docB:detruit"));
    EXPECT_EQ(appli->DonneDocuments().Taille(), 0u);
    EXPECT_EQ(fabrique.nombreCorrecteurs, 0);
}

TEST_F(AppliEssai, UnCorrecteurQuiNeSOuvrePasLibereLeDocument) {
    const struct {
        const char* nom;
        // Lambdas without captures convert to this plain function pointer, so each row can carry
        // its own failure.
        void (*prepare)(FixtureAppli&);
        bool message5; // "Impossible d'ouvrir le correcteur."
        // Tells how far the opening went: 0 when the engine or the controller failed before a
        // corrector existed, 1 when the corrector was made and its window or the document then
        // failed.
        int correcteursCrees;
    } cas[] = {
        {"moteur en panne", [](FixtureAppli& f) { f.moteur.leveException = true; }, true, 0},
        {"controleur impossible", [](FixtureAppli& f) { f.fabrique.echecCorrecteur = true; }, true, 0},
        {"fenetre impossible", [](FixtureAppli& f) { f.fabrique.echecFenetreCorrecteur = true; }, true, 1},
        {"document refuse", [](FixtureAppli& f) { f.fabrique.refuseDocument = true; }, false, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FixtureAppli f;
        // Runs before the application is created, so the failure is in place from the start. A
        // fresh fixture per row keeps one failure, and an engine start that cannot be repeated,
        // out of the next row.
        c.prepare(f);
        f.CreeAppli();
        f.appli->TermineDemarrage();
        f.appli->TraiteRequete(f.NouveauDocument("docA"), 1, 0, 0);

        EXPECT_TRUE(f.Contient("docA:detruit"));
        EXPECT_EQ(f.appli->DonneDocuments().Taille(), 0u);
        EXPECT_EQ(f.fabrique.nombreCorrecteurs, c.correcteursCrees);
        // A refused document is released without this alert, unlike the three failures that leave
        // no usable corrector.
        ASSERT_EQ(f.afficheur.alertes.size(), c.message5 ? 1u : 0u);
        if (c.message5) {
            EXPECT_EQ(f.afficheur.alertes[0].Titre(), "Impossible d\u2019ouvrir le correcteur.");
        }
    }
}

// Calls the creation directly. The corrector object exists when its window fails, so a null return
// is not enough: it must also be destroyed and absent from both the corrector list and the module
// windows.
TEST_F(AppliEssai, UnCorrecteurSansFenetreNeResteNiEnregistreNiVivant) {
    fabrique.echecFenetreCorrecteur = true;
    CreeAppliDemarree();
    EXPECT_EQ(appli->CreeCorrecteur(), nullptr);
    EXPECT_TRUE(Contient("correcteur1:detruit"));
    EXPECT_EQ(appli->DonneCorrecteurs().Taille(), 0u);
    EXPECT_TRUE(appli->DonneFenModules().empty());
}

TEST_F(AppliEssai, UnDocumentRefuseParUnCorrecteurReutiliseEstLibereAussi) {
    CreeAppliDemarree();
    MetsReglage(ReglagesQuillane::kCleMultiCorr, false);
    appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
    // Set on the live corrector, not on the factory, because the refusal must come from a
    // corrector that is being reused. By then document A has been given up, so both documents go
    // while the corrector itself stays open.
    fabrique.correcteurs.at(0)->refuseDocument = true;
    appli->TraiteRequete(NouveauDocument("docB"), 1, 0, 0);
    EXPECT_TRUE(Contient("docA:detruit"));
    EXPECT_TRUE(Contient("docB:detruit"));
    EXPECT_EQ(appli->DonneDocuments().Taille(), 0u);
    EXPECT_EQ(appli->DonneCorrecteurs().Taille(), 1u);
}

TEST_F(AppliEssai, UnDocumentUtiliseAilleursResteMalgreUnEchec) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    document->texte = UniChaine("chat");
    appli->TraiteRequete(document, 2, 0, 0); // kept by the dictionaries
    // Set after the dictionaries have taken the document, so that just the corrector fails. The
    // release after a failure must spare a document another module still uses.
    fabrique.echecCorrecteur = true;
    appli->TraiteRequete(document, 1, 0, 0);
    EXPECT_FALSE(Contient("docA:detruit"));
    EXPECT_TRUE(appli->PossedeDocument(document));
}

TEST_F(AppliEssai, UnHoteQuiRefuseDeSePreparerFaitEchouerLaCommande) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    // The host refuses before a window exists: the command alert is shown, the dictionaries stay
    // closed and the document, taken by no module, is destroyed.
    document->refusePreparation = true;
    appli->TraiteRequete(document, 2, 0, 0);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].Titre(), "La commande a échoué.");
    EXPECT_EQ(afficheur.alertes[0].info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreurFatale);
    EXPECT_FALSE(appli->FenModuleEstOuverte(2));
    EXPECT_TRUE(Contient("docA:detruit"));
}

// ---- Dictionaries

TEST_F(AppliEssai, DictionnairesSansTexteNiHistoriqueCherchentLeNomDuProduit) {
    CreeAppliDemarree();
    // No document, work 0, and 2 as the language, which reaches the search options as English.
    // With no text and no history to show, the product name becomes the search word and the
    // headword.
    appli->TraiteRequete(nullptr, 2, 0, 2);
    ASSERT_NE(fabrique.dictionnaires, nullptr);
    ASSERT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
    const FenBibliothequeEssai::Recherche& recherche = fabrique.dictionnaires->recherches[0];
    EXPECT_EQ(recherche.mot, "Quillane");
    EXPECT_FALSE(recherche.avecResultat);
    EXPECT_TRUE(recherche.options.drapeaux[2]);
    EXPECT_TRUE(recherche.options.drapeaux[3]);
    EXPECT_EQ(recherche.options.langue, kAnglais);
    EXPECT_EQ(fabrique.dictionnaires->controleur.DonneMotVedette(), UniChaine("Quillane"));
    // Shown once it searched.
    EXPECT_EQ(journal.back(), "dictionnaires:affiche");
}

TEST_F(AppliEssai, DictionnairesAvecOuvrageSansTexteMontrentUnEtatSansRecherche) {
    CreeAppliDemarree();
    // Naming a work, here 3, changes the outcome of an empty request: the window restores a state
    // of that type and clears its results instead of searching for the product name.
    appli->TraiteRequete(nullptr, 2, 3, 0);
    ASSERT_NE(fabrique.dictionnaires, nullptr);
    EXPECT_TRUE(fabrique.dictionnaires->recherches.empty());
    ASSERT_EQ(fabrique.dictionnaires->etatsRetablis.size(), 1u);
    EXPECT_EQ(fabrique.dictionnaires->etatsRetablis[0].type, 3u);
    EXPECT_TRUE(Contient("dictionnaires:vide resultats"));
    EXPECT_EQ(journal.back(), "dictionnaires:affiche");
}

TEST_F(AppliEssai, DictionnairesReprennentLEtatDeLHistorique) {
    CreeAppliDemarree();
    // Leaves one restored state behind, so the three calls below are read at indexes 1 to 3 and
    // the expected total is 4.
    appli->TraiteRequete(nullptr, 2, 3, 0); // opens the window
    FenBibliothequeEssai* fenetre = fabrique.dictionnaires;
    EtatAbstrait historique;
    // Values chosen to be told apart afterwards: the copy turns work 15 into 0 and position 12
    // into 0, but keeps "maison".
    historique.MetsTypeDictionnaire(15);
    historique.MetsChaineCourante(UniChaine("maison"));
    historique.MetsNoMot(12);
    // The controller gets a bare pointer to a local object, so the state must outlive its use by
    // the window.
    fenetre->controleur.historique = &historique;

    OptionRecherche options;
    options.langue = kAnglais;
    // The first argument selects the road: -1 restores the history state itself, 0 a copy with the
    // language asked for, and a work number a new state for that work which still takes its text
    // from the history.
    appli->OuvreDictionnaires(-1, UniChaine(), nullptr, nullptr, &options, false, 0); // the state itself
    appli->OuvreDictionnaires(0, UniChaine(), nullptr, nullptr, &options, true, 0);   // an adjusted copy
    appli->OuvreDictionnaires(5, UniChaine(), nullptr, nullptr, &options, true, 0);   // a new state, work 5

    ASSERT_EQ(fenetre->etatsRetablis.size(), 4u);
    const auto& lui = fenetre->etatsRetablis[1];
    EXPECT_TRUE(lui.estHistorique);
    const auto& copie = fenetre->etatsRetablis[2];
    EXPECT_FALSE(copie.estHistorique);
    EXPECT_EQ(copie.type, 0u); // work 15 is shown as the default page
    EXPECT_EQ(copie.chaine, "maison");
    EXPECT_EQ(copie.langue, kAnglais);
    EXPECT_EQ(copie.noMot, 0);
    const auto& nouveau = fenetre->etatsRetablis[3];
    EXPECT_EQ(nouveau.type, 5u);
    EXPECT_EQ(nouveau.chaine, "maison");
    EXPECT_EQ(nouveau.langue, kAnglais);
    EXPECT_TRUE(fenetre->recherches.empty());
    // References taken while the state was being shown must have been given back. The object is a
    // local, so one still held would point to dead storage after the test.
    EXPECT_EQ(historique.DonneCompteReferences(), 1u);
}

TEST_F(AppliEssai, LesDictionnairesChangentDeDocument) {
    CreeAppliDemarree();
    auto* documentA = NouveauDocument("docA");
    documentA->texte = UniChaine("chat");
    documentA->langueMotResultat = kFrancais;
    appli->TraiteRequete(documentA, 2, 0, 0);
    ASSERT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
    EXPECT_TRUE(fabrique.dictionnaires->recherches[0].avecResultat);
    EXPECT_EQ(fabrique.dictionnaires->DonneAgentTexteur(), documentA);
    // The module type is the bit position: type 2 gives the value 4. These bits tell which modules
    // use the document.
    EXPECT_EQ(documentA->modules, 1u << 2);

    auto* documentB = NouveauDocument("docB");
    documentB->texte = UniChaine("chien");
    // The window is reused and its document replaced. The dictionaries were the sole user of
    // document A, so losing them destroys it, and the list ends with B alone.
    appli->TraiteRequete(documentB, 2, 0, 0);
    EXPECT_TRUE(Contient("docA:detruit"));
    EXPECT_FALSE(Contient("docA:fin correction")); // detached without host call
    EXPECT_EQ(fabrique.dictionnaires->DonneAgentTexteur(), documentB);
    EXPECT_EQ(appli->DonneDocuments().Taille(), 1u);
}

// ---- Guides

TEST_F(AppliEssai, GuidesSurUneVedetteSansLanguePrennentCelleDuTexte) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    document->texte = UniChaine("color");
    document->langueMotResultat = kAnglais;
    // The request gives language 0, so the guides take the language found for the text; the final
    // 2 in the journal entry is that English value. The document is also prepared for module 3
    // before use.
    appli->TraiteRequete(document, 3, 0, 0);
    EXPECT_TRUE(Contient("guides:vedette color 2"));
    EXPECT_TRUE(Contient("docA:prepare 3"));
}

TEST_F(AppliEssai, GuidesSansTexteOuvrentLArticleDuGuide) {
    CreeAppliDemarree();
    // Article 4 in language 2 becomes "2/104": the language comes first and the request's number
    // is added to 100.
    appli->TraiteRequete(nullptr, 3, 4, 2);
    EXPECT_TRUE(Contient("guides:article 2/104"));
    EXPECT_EQ(journal.back(), "guides:affiche");
}

TEST_F(AppliEssai, GuidesSansArticleReprennentLaDerniereConsultation) {
    // With neither article nor word, the choice comes from the stored guide record. The last
    // article 7 gives "1/7"; a stored 0 means there is none and gives "1/100", the default page; a
    // last visit made by search reopens its word even though an article 7 is stored.
    const struct {
        const char* nom;
        const char* mot;
        bool estSurRecherche;
        int numeroDernier; // last article of the guides language (French)
        const char* attendu;
    } cas[] = {
        {"dernier article", "", false, 7, "guides:article 1/7"},
        {"article par defaut", "", false, 0, "guides:article 1/100"},
        {"derniere vedette", "accord", true, 7, "guides:vedette accord 0"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FixtureAppli f;
        f.CreeAppliDemarree();
        Prefs::EnregistrementGuides& guides = f.appli->DonnePrefs()->DonneGuides();
        guides.mot = UniChaine(c.mot);
        guides.estSurRecherche = c.estSurRecherche;
        guides.langueDernierArticle = kFrancais;
        // Stored in the French slot to match the language of the last article set just above; the
        // first value, 1, is the language part of the article identifier.
        guides.articles[Prefs::kGuideFrancais] = {1, c.numeroDernier};
        f.appli->OuvreGuides(0, UniChaine());
        EXPECT_TRUE(f.Contient(c.attendu));
        EXPECT_TRUE(f.Contient("guides:affiche"));
    }
}

TEST_F(AppliEssai, DesGuidesInutilisablesSontMontresAvecUnAvertissement) {
    CreeAppliDemarree();
    // Creates the window ahead of the call, because the double must exist before it can be
    // declared unavailable. Clearing the journal then removes the traces of that creation.
    appli->DonneFenModule(3);
    fabrique.guides->disponible = false;
    journal.clear();
    appli->OuvreGuides(DonneIdArticle(1, 5), UniChaine());
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].Titre(), "Les guides ne peuvent être utilisés.");
    EXPECT_EQ(afficheur.alertes[0].info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueAvertissement);
    // The exact comparison shows that the window appears but no article is opened in it, although
    // a valid one was asked for.
    EXPECT_EQ(journal, (doubles::Journal{"guides:affiche"}));
}

// ---- Settings and start-up window

TEST_F(AppliEssai, ReglagesParFamille) {
    Reglage noeudLinguistique(eTypeReglageGroupe, UniChaine("Correction"), nullptr, UniChaine());
    // Family 4 takes its node from the engine and not from the settings tree, so the double is
    // given one to hand over.
    moteur.noeuds[4] = &noeudLinguistique;
    CreeAppliDemarree();
    // Families 0 and 6 lead to the same node, 2 to another branch, and 4 to the engine's node.
    // Family 1 has no node, yet the settings are still requested from the shell, with null.
    const struct {
        int famille;
        Reglage* noeud;
    } cas[] = {
        {0, arbre.DonneReglage(0, 1)},
        {6, arbre.DonneReglage(0, 1)},
        {2, arbre.DonneReglage(3, 0)},
        {4, &noeudLinguistique},
        {1, nullptr},
    };
    for (const auto& c : cas)
        appli->TraiteRequete(nullptr, 7, c.famille, 2);
    // Fatal check, because the loop below indexes the shell's records by row and relies on one
    // record per request, in the same order.
    ASSERT_EQ(hote.noeudsReglages.size(), std::size(cas));
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        EXPECT_EQ(hote.noeudsReglages[i], cas[i].noeud) << "famille " << cas[i].famille;
        // The requests carry 2 as their last argument, but the shell receives language 0.
        EXPECT_EQ(hote.languesReglages[i], 0);
    }
    // Preferences are synchronised just when the shell reports a change: five openings without one
    // leave the count at 0, and one with it brings the count to 1.
    EXPECT_EQ(fabrique.prefsCreees->synchronisations, 0); // nothing changed
    hote.reglagesChanges = true;
    appli->AfficheReglages(0, 0);
    EXPECT_EQ(fabrique.prefsCreees->synchronisations, 1);
}

TEST_F(AppliEssai, FenetreDeDemarrage) {
    const struct {
        int reglage;
        const char* attendu; // null: nothing opens
    } cas[] = {
        {1, "dictionnaires:affiche"},
        {4, "guides:affiche"},
        {5, "hote:nouveau document"},
        {6, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reglage);
        FixtureAppli f;
        f.CreeAppliDemarree();
        f.MetsReglageEntier(ReglagesQuillane::kCleDemarrage, c.reglage);
        // The return value must agree with what happened: true when a window or a new document
        // opened, false for setting 6, where the journal has to stay empty.
        EXPECT_EQ(f.appli->OuvreFenetreDemarrage(), c.attendu != nullptr);
        if (c.attendu) {
            EXPECT_TRUE(f.Contient(c.attendu));
        } else {
            EXPECT_TRUE(f.journal.empty());
        }
    }
}

// A build without the dictionaries or the guides opens an empty document in their place, without the
// alert of a window that cannot open.
TEST(FenetreDeDemarrage, UnModuleAbsentLaisseLaPlaceAUnDocumentVide) {
    // Start-up settings 0 and 1 both lead to the dictionaries, so both need the fallback when that
    // module is absent; 4 does the same for the guides.
    const struct {
        int reglage;
        int absent;
    } cas[] = {{0, kTypeModuleDictionnaires}, {1, kTypeModuleDictionnaires}, {4, kTypeModuleGuides}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reglage);
        FixtureAppli f;
        // Set before the application is created, so it sees the module as absent from the
        // beginning.
        f.fabrique.modulesAbsents = {c.absent};
        f.CreeAppliDemarree();
        f.MetsReglageEntier(ReglagesQuillane::kCleDemarrage, c.reglage);
        EXPECT_TRUE(f.appli->OuvreFenetreDemarrage());
        // An exact match: no trace of an attempt to create the absent window may precede the new
        // document.
        EXPECT_EQ(f.journal, (doubles::Journal{"hote:nouveau document"}));
        EXPECT_EQ(f.afficheur.alertes.size(), 0u);
    }
}

TEST_F(AppliEssai, DicoPersoSelectionneLeDictionnaireNomme) {
    CreeAppliDemarree();
    // The dictionary name waits in the shell and not in the request, which has no document. It
    // must be set before the request, and the journal shows the window created first and the
    // selection made after.
    hote.motEnAttente = UniChaine("Perso");
    appli->TraiteRequete(nullptr, 5, 0, 0);
    EXPECT_EQ(journal, (doubles::Journal{"dicoperso:cree", "dicoperso:dico Perso"}));
}

} // namespace
