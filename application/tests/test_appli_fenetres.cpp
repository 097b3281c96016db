// Tool windows registering and unregistering, the documents they share, the choice of the current
// corrector, the broadcasts, and the clearing of saved data.

#include "FixtureAppli.h"

#include "application/modules/ChangementDicosPerso.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Fils.h"

#include <string>

namespace {

using doubles::CorrecteurEssai;
using doubles::FenBibliothequeEssai;
using doubles::FenGuidesEssai;

// ---- Registration

TEST_F(AppliEssai, UneFenetreSEnregistreEtSeMontreSelonSonType) {
    // The started application begins with a cleared journal, so the exact comparison below sees
    // only what the four requests caused.
    CreeAppliDemarree();
    appli->DonneFenModule(2);
    appli->DonneFenModule(3);
    appli->DonneFenModule(5);
    appli->DonneFenModule(7); // no window has that type
    // Only the guides show themselves at once; the others show once they have something to show.
    EXPECT_EQ(journal,
              (doubles::Journal{"dictionnaires:cree", "guides:cree", "guides:affiche", "dicoperso:cree"}));
    // Four requests but three notifications, since type 7 creates nothing. The count must still be
    // 3 after the repeated request for type 3, because finding a registered window is not a new
    // registration.
    EXPECT_EQ(hote.fenetresSignalees, 3);
    const std::vector<FenModule*> fenetres = appli->DonneFenModules();
    ASSERT_EQ(fenetres.size(), 3u);
    EXPECT_EQ(fenetres[0], fabrique.dictionnaires);
    EXPECT_EQ(fenetres[1], fabrique.guides);
    EXPECT_EQ(fenetres[2], fabrique.dicoPerso.get());
    // A second request finds the registered window.
    EXPECT_EQ(appli->DonneFenModule(3), fabrique.guides);
    EXPECT_EQ(hote.fenetresSignalees, 3);
    EXPECT_FALSE(appli->FenModuleEstOuverte(1));
}

TEST_F(AppliEssai, UneFenetreDetruiteSeDesenregistreEtLaisseSonDocument) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    document->texte = UniChaine("chat");
    appli->TraiteRequete(document, 2, 0, 0);
    ASSERT_EQ(appli->DonneDocuments().Taille(), 1u);

    // The window is deleted directly, without a call to Appli, so its own destruction has to
    // unregister it and release its document. The dangling pointer is not used again.
    delete fabrique.dictionnaires;
    EXPECT_FALSE(appli->FenModuleEstOuverte(2));
    EXPECT_TRUE(appli->DonneFenModules().empty());
    // Its document was used by nobody else: its correction ends and it goes.
    EXPECT_TRUE(Contient("docA:fin correction"));
    EXPECT_TRUE(Contient("docA:detruit"));
    EXPECT_EQ(appli->DonneDocuments().Taille(), 0u);
}

TEST_F(AppliEssai, UneFenetreSansDocumentSeLibereSansRien) {
    CreeAppliDemarree();
    auto* fenetre = static_cast<FenGuidesEssai*>(appli->DonneFenModule(3));
    // No request ever gave this window a document. Releasing must then be harmless, and so must
    // the destruction that follows.
    fenetre->LibereAgentTexteur();
    EXPECT_EQ(fenetre->DonneAgentTexteur(), nullptr);
    delete fenetre;
    EXPECT_TRUE(appli->DonneFenModules().empty());
}

TEST_F(AppliEssai, LeDicoPersoGlobalDetruitNeResteNiEnregistre) {
    CreeAppliDemarree();
    appli->DonneFenModule(5);
    // The factory holds this window in a smart pointer, unlike the dictionaries and the guides, so
    // it is destroyed through the factory and not with a plain delete.
    fabrique.DetruisFenetreDicoPerso();
    EXPECT_TRUE(appli->DonneFenModules().empty());
}

TEST_F(AppliEssai, UneFenetreImpossibleDonneSonMessage) {
    const struct {
        int type;
        const char* message;
    } cas[] = {
        {2, "Impossible d\u2019ouvrir les dictionnaires."},
        {3, "Impossible d\u2019ouvrir les guides."},
        {5, "Impossible d\u2019ouvrir le dictionnaire personnel."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        // Each case gets its own application and doubles, so exactly one alert proves that this
        // request raised it. The inner fixture also redirects the environment, and its destructor
        // puts back the outer fixture's values.
        FixtureAppli f;
        f.fabrique.echecFenetres = true;
        f.CreeAppliDemarree();
        EXPECT_EQ(f.appli->DonneFenModule(c.type), nullptr);
        ASSERT_EQ(f.afficheur.alertes.size(), 1u);
        EXPECT_EQ(f.afficheur.alertes[0].Titre(), c.message);
        EXPECT_EQ(f.afficheur.alertes[0].info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
        EXPECT_TRUE(f.appli->DonneFenModules().empty());
    }
}

TEST_F(AppliEssai, UnMoteurEnEchecNOuvreAucuneFenetre) {
    moteur.code = 100;
    // The startup is done by hand here: the settings are not marked ready and TermineDemarrage is
    // not called. The journal is not cleared either, so the check on the dictionaries covers
    // everything since construction.
    CreeAppli();
    appli->InitialiseMoteur();
    EXPECT_EQ(appli->DonneFenModule(2), nullptr);
    EXPECT_FALSE(Contient("dictionnaires:cree"));
}

TEST_F(AppliEssai, FermeToutEpargneUneFenetreEtFermeLesCorrecteurs) {
    CreeAppliDemarree();
    // Set before the requests so that the two documents get a corrector each, named correcteur1
    // and correcteur2 in the journal.
    MetsReglage(ReglagesQuillane::kCleMultiCorr, true);
    appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
    appli->TraiteRequete(NouveauDocument("docB"), 1, 0, 0);
    FenModule* dictionnaires = appli->DonneFenModule(2);
    appli->DonneFenModule(3);
    journal.clear();

    // The argument is the window to spare. The fixture's destructor calls FermeTout again with
    // null, which spares none.
    appli->FermeTout(dictionnaires);
    EXPECT_TRUE(Contient("guides:ferme"));
    EXPECT_FALSE(Contient("dictionnaires:ferme"));
    EXPECT_TRUE(Contient("correcteur1:ferme"));
    EXPECT_TRUE(Contient("correcteur2:ferme"));
    EXPECT_EQ(appli->DonneCorrecteurs().Taille(), 0u);
    EXPECT_EQ(appli->DonneCorrecteurCourant(), nullptr);
    EXPECT_EQ(appli->DonneFenModules(), (std::vector<FenModule*>{dictionnaires}));
    // The spared window has no document, so nothing keeps docA and docB once their correctors are
    // closed.
    EXPECT_EQ(appli->DonneDocuments().Taille(), 0u);
}

// ---- Documents

TEST_F(AppliEssai, UnDocumentPartageVitJusquauDernierModule) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    document->texte = UniChaine("chat");
    appli->TraiteRequete(document, 1, 0, 0);
    appli->TraiteRequete(document, 2, 0, 0);
    // The document records its users as a bit mask, one bit per module type: type 1 gives 2, type
    // 2 gives 4, hence 6 here.
    EXPECT_EQ(document->modules, (1u << 1) | (1u << 2));

    // The corrector still uses the document after this release, so it must stay alive and findable
    // by name.
    fabrique.dictionnaires->LibereAgentTexteur();
    EXPECT_FALSE(Contient("docA:detruit"));
    EXPECT_EQ(fabrique.dictionnaires->DonneAgentTexteur(), nullptr);
    EXPECT_EQ(appli->TrouveAgentTexteur(UniChaine("docA")), document);

    fabrique.correcteurs.at(0)->DetacheDocument(false, nullptr);
    // The order matters: the correction has to end while the document still exists, so its
    // destruction comes last.
    EXPECT_EQ(journal.end()[-2], "docA:fin correction");
    EXPECT_EQ(journal.back(), "docA:detruit");
    EXPECT_EQ(appli->TrouveAgentTexteur(UniChaine("docA")), nullptr);
}

TEST_F(AppliEssai, LeDernierModuleAmeneLHoteAuPremierPlanSurDemande) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    appli->TraiteRequete(document, 1, 0, 0);
    // With true as first argument, the last release activates the host instead of ending the
    // correction; the previous test passes false and sees the opposite. The document is destroyed
    // in both cases.
    fabrique.correcteurs.at(0)->DetacheDocument(true, nullptr);
    EXPECT_TRUE(Contient("docA:active texteur"));
    EXPECT_FALSE(Contient("docA:fin correction"));
    EXPECT_TRUE(Contient("docA:detruit"));
}

TEST_F(AppliEssai, UnHoteDisparuEstOublieDePartout) {
    CreeAppliDemarree();
    auto* document = NouveauDocument("docA");
    document->texte = UniChaine("chat");
    appli->TraiteRequete(document, 1, 0, 0);
    appli->TraiteRequete(document, 2, 0, 0);
    journal.clear();

    appli->OublieAgentTexteur(document);
    // The exact comparison also shows what must not happen: no end of correction and no activation
    // is asked of a host that has gone. The corrector is told first, while the document still
    // exists, and only then is the document destroyed.
    EXPECT_EQ(journal, (doubles::Journal{"correcteur1:document ferme", "docA:detruit"}));
    EXPECT_EQ(fabrique.dictionnaires->DonneAgentTexteur(), nullptr);
    EXPECT_EQ(appli->DonneDocuments().Taille(), 0u);
}

TEST_F(AppliEssai, LeCourrielEnvoyeGardeSonCorrecteur) {
    CreeAppliDemarree();
    auto* courriel = NouveauDocument("courriel");
    courriel->courriel = true;
    courriel->identificateurCourriel = UniChaine("msg-1");
    appli->TraiteRequete(courriel, 1, 0, 0);

    // Neither a default-constructed identifier nor that of another message may close the
    // corrector.
    appli->FermeCorrecteurDuCourriel(UniChaine());
    appli->FermeCorrecteurDuCourriel(UniChaine("msg-2"));
    // The identifier matches this time, but the corrector is marked as sending the mail, which
    // must keep it open. Clearing the flag and repeating the same call then closes it, so the flag
    // alone made the difference.
    fabrique.correcteurs.at(0)->envoiCourriel = true;
    appli->FermeCorrecteurDuCourriel(UniChaine("msg-1"));
    EXPECT_FALSE(Contient("courriel:ferme correcteur"));
    fabrique.correcteurs.at(0)->envoiCourriel = false;
    appli->FermeCorrecteurDuCourriel(UniChaine("msg-1"));
    // The journal has not been cleared since the requests, so the count of 1 covers all four
    // calls.
    EXPECT_EQ(doubles::Compte(journal, "courriel:ferme correcteur"), 1);
}

TEST_F(AppliEssai, LeDocumentActifEstCeluiDeLaFenetrePrincipale) {
    CreeAppliDemarree();
    MetsReglage(ReglagesQuillane::kCleMultiCorr, true);
    auto* documentA = NouveauDocument("docA");
    auto* documentB = NouveauDocument("docB");
    documentB->texte = UniChaine("chat");
    appli->TraiteRequete(documentA, 1, 0, 0);
    appli->TraiteRequete(documentB, 2, 0, 0);
    // Two documents are open, yet none is active as long as no window is the main one.
    EXPECT_EQ(appli->DonneDocumentActif(), nullptr);
    fabrique.dictionnaires->principale = true;
    EXPECT_EQ(appli->DonneDocumentActif(), documentB);
    // The dictionaries window is still marked as main too, so this also checks priority: the
    // corrector's document wins over the tool window's.
    fabrique.correcteurs.at(0)->principale = true;
    EXPECT_EQ(appli->DonneDocumentActif(), documentA);
}

// ---- Current corrector

TEST_F(AppliEssai, ChoixDuCorrecteurCourant) {
    // Three correctors; visible and analysing unless said otherwise.
    const struct {
        const char* nom;
        int courant; // index of the current one before, −1 for none
        bool principale[3];
        bool analyse[3];
        // Like courant, an index into the factory's list of correctors, which counts from 0 in
        // creation order.
        int attendu; // −1: none
    } cas[] = {
        {"la fenetre principale gagne", 2, {false, true, false}, {true, true, true}, 1},
        {"le courant reste parmi ceux qui analysent", 0, {false, false, false}, {true, true, true}, 0},
        {"sinon le dernier qui analyse", -1, {false, false, false}, {true, true, false}, 1},
        {"personne n'analyse", 0, {true, false, false}, {false, false, false}, -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FixtureAppli f;
        f.CreeAppliDemarree();
        f.MetsReglage(ReglagesQuillane::kCleMultiCorr, true);
        // One request per document creates three correctors. The flags of the case are applied
        // only later, so they do not influence this setup.
        for (int i = 0; i < 3; ++i)
            f.appli->TraiteRequete(f.NouveauDocument("doc" + std::to_string(i)), 1, 0, 0);
        // Sending a corrector's own document again makes that corrector current. Without it, the
        // starting point would depend on the last of the three requests.
        if (c.courant >= 0)
            f.appli->TraiteRequete(f.fabrique.correcteurs.at(c.courant)->document, 1, 0, 0);
        else
            f.appli->ChoisisCorrecteurCourant(); // nobody analyses yet: none becomes current
        for (int i = 0; i < 3; ++i) {
            f.fabrique.correcteurs[i]->principale = c.principale[i];
            f.fabrique.correcteurs[i]->analyse = c.analyse[i];
        }
        // Read before the choice, since the call below may replace it and the test must know which
        // corrector lost its place.
        CtrlCorrecteur* avant = f.appli->DonneCorrecteurCourant();
        f.journal.clear();

        // In the second case corrector 0 stays current although 2 also analyses. In the third
        // there is no current one, and of 0 and 1, which analyse, the later wins: 1. In the
        // fourth, corrector 0 is the main window but does not analyse, so the result is none:
        // analysing is required even of the main window.
        f.appli->ChoisisCorrecteurCourant();
        CtrlCorrecteur* attendu = c.attendu >= 0 ? f.fabrique.correcteurs[c.attendu] : nullptr;
        EXPECT_EQ(f.appli->DonneCorrecteurCourant(), attendu);
        // The corrector that loses its place must be relaunched. In the first case 2 is relaunched
        // and 1 activated; in the last, 0 is relaunched and nobody takes over.
        if (avant && avant != attendu) {
            EXPECT_TRUE(f.Contient(static_cast<CorrecteurEssai*>(avant)->nom + ":relance"));
        }
        // The activation is expected even when the choice does not change: in the second case the
        // journal was just cleared, and corrector 0 must still log it.
        if (attendu) {
            EXPECT_EQ(f.journal.back(), static_cast<CorrecteurEssai*>(attendu)->nom + ":active");
        }
    }
}

TEST_F(AppliEssai, LeMessagerRafraichitLeCorrecteurCourant) {
    CreeAppliDemarree();
    appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
    journal.clear();
    ASSERT_NE(TravailleurAfficheur::DonneInstance(), nullptr);
    TravailleurAfficheur::Lance();
    // No event loop runs by itself in the test, so pending events are handled here before the
    // journal is read.
    sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
    EXPECT_EQ(journal, (doubles::Journal{"correcteur1:phrases"}));
}

// ---- Broadcasts

class ChangementEssai : public ChangementDicosPerso {
public:
    // Only the answer about refreshing varies. The others stay false, so what the correctors
    // receive cannot depend on a matching word or phrase.
    explicit ChangementEssai(bool rafraichir) : monRafraichir(rafraichir) {}
    bool DoitRafraichirFenetres() const override { return monRafraichir; }
    bool ConcerneTousLesMots() const override { return false; }
    bool ConcerneDesMots() const override { return false; }
    bool ConcernePhrase(const std::set<std::string>&, const UniChaine&) const override { return false; }

private:
    bool monRafraichir;
};

TEST_F(AppliEssai, LesChangementsVontAuxCorrecteursVisiblesQuiOntDesPhrases) {
    CreeAppliDemarree();
    MetsReglage(ReglagesQuillane::kCleMultiCorr, true);
    for (const char* nom : {"docA", "docB", "docC"})
        appli->TraiteRequete(NouveauDocument(nom), 1, 0, 0);
    // The first corrector is visible and has phrases, the second has phrases but is hidden, and
    // the third keeps its initial state, without phrases set. Only the first meets both
    // conditions. The journal names count from 1, the vector from 0.
    fabrique.correcteurs[0]->phrases = 3;
    fabrique.correcteurs[1]->phrases = 3;
    fabrique.correcteurs[1]->visible = false;
    appli->DonneFenModule(3);
    journal.clear();

    appli->AppliqueReglagesAuxCorrecteurs(0x4);
    EXPECT_TRUE(Contient("correcteur1:reglages 4"));
    EXPECT_FALSE(Contient("correcteur2:reglages 4"));
    EXPECT_FALSE(Contient("correcteur3:reglages 4"));

    for (bool rafraichir : {false, true}) {
        journal.clear();
        // The correctors are told whatever the flag says; only the refresh of the guides follows
        // it. The change is a temporary that dies at the end of this statement, so a receiver must
        // not keep a reference to it.
        appli->SignaleChangementDicosPerso(ChangementEssai(rafraichir));
        EXPECT_EQ(doubles::Compte(journal, "correcteur1:dicos"), 1);
        EXPECT_FALSE(Contient("correcteur2:dicos"));
        EXPECT_EQ(Contient("guides:rafraichis"), rafraichir);
    }

    journal.clear();
    // With all three arguments false, the tool windows still get their font call while the
    // correctors are left alone.
    appli->AjustePolices(false, false, false);
    EXPECT_FALSE(Contient("correcteur1:affichage"));
    EXPECT_TRUE(Contient("guides:police"));
    appli->AjustePolices(false, true, false);
    // The second argument brings in the correctors, and this broadcast reaches the hidden one as
    // well, unlike the two above.
    EXPECT_EQ(doubles::Compte(journal, "correcteur2:affichage"), 1);
}

TEST_F(AppliEssai, LesPreferencesPassentLeursChangementsParLAppli) {
    CreeAppliDemarree();
    appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
    // The settings broadcast skips a corrector without phrases, so one is needed for the line
    // expected below.
    fabrique.correcteurs[0]->phrases = 1;
    appli->DonneFenModule(3);
    journal.clear();
    // 0x1: the correctors analyse again; 0x8: the tool windows refresh.
    fabrique.prefsCreees->MetsMasqueChangement(0x9);
    // The corrector receives the whole mask, 0x1 plus 0x8, and logs it as 9, although only one of
    // the two bits concerns it.
    fabrique.prefsCreees->PrevientChangementReglages();
    EXPECT_TRUE(Contient("correcteur1:reglages 9"));
    EXPECT_TRUE(Contient("guides:rafraichis"));
}

// ---- Saved data

TEST_F(AppliEssai, NettoyageAnnuleOuConfirme) {
    for (bool fenetresOuvertes : {false, true}) {
        SCOPED_TRACE(fenetresOuvertes);
        FixtureAppli f;
        f.CreeAppliDemarree();
        if (fenetresOuvertes) {
            f.appli->DonneFenModule(2);
            f.appli->DonneFenModule(3);
        }
        // Only the address of this window matters: it must reach the question unchanged.
        FenAlerte parent;
        ASSERT_TRUE(f.appli->DemandeNettoyage(&parent, UniChaine("supprimerNavigation")));
        ASSERT_EQ(f.afficheur.questions.size(), 1u);
        // A reference into the list of questions, valid only while no further question is added.
        const doubles::AlerteVue& question = f.afficheur.questions[0];
        EXPECT_EQ(question.parent, &parent);
        EXPECT_EQ(question.Titre(), "Effacer les données de navigation");
        EXPECT_EQ(
            question.Explication(),
            "Cette opération effacera tous les historiques de navigation dans les outils d\u2019Quillane.");
        EXPECT_EQ(question.info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueQuestion);
        // The buttons form a bit set: 0x10002 is 0x10000 plus 0x2, and the default must be one of
        // the bits in the set.
        EXPECT_EQ(question.boutons.jeu, 0x10002u);
        EXPECT_EQ(question.boutons.parDefaut, 0x10000u);
        ASSERT_EQ(question.boutons.titres.size(), 1u);
        EXPECT_EQ(question.boutons.titres[0].titre, UniChaine("Effacer"));

        f.journal.clear();
        // Cancelling must change nothing. The same receiver is then answered a second time, so it
        // has to outlive its first answer.
        f.afficheur.dernierReceveur->RecoisReponse(kBoutonAnnuler);
        EXPECT_TRUE(f.journal.empty());
        f.afficheur.dernierReceveur->RecoisReponse(kBoutonTitre1);
        // Open windows clear their own history. When they are closed, a temporary controller is
        // created for each tool just before its clearing. In both cases the dictionaries come
        // before the guides, and the comparison is exact.
        const doubles::Journal attendu =
            fenetresOuvertes
                ? doubles::Journal{"dictionnaires:efface navigation", "guides:efface navigation"}
                : doubles::Journal{"dictionnaires:controleur temporaire", "dictionnaires:efface navigation",
                                   "guides:controleur temporaire", "guides:efface navigation"};
        EXPECT_EQ(f.journal, attendu);
    }
}

TEST_F(AppliEssai, NettoyageDesEtatsDeCorrection) {
    CreeAppliDemarree();
    // An unknown request is refused by the return value alone, without a question to the user.
    EXPECT_FALSE(appli->DemandeNettoyage(nullptr, UniChaine("autreChose")));
    EXPECT_TRUE(afficheur.questions.empty());

    ASSERT_TRUE(appli->DemandeNettoyage(nullptr, UniChaine("supprimerDonneesDeCorrection")));
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_EQ(afficheur.questions[0].Titre(), "Supprimer les états de correction");
    afficheur.dernierReceveur->RecoisReponse(kBoutonTitre1);
    // The journal was empty before the question, so asking logs nothing and the confirmed answer
    // empties the cache once. Success raises no alert.
    EXPECT_EQ(journal, (doubles::Journal{"cache:vide"}));
    EXPECT_TRUE(afficheur.alertes.empty());
}

// Clearing the correction states used to fail silently: the user believed them gone.
TEST_F(AppliEssai, UnEchecDEffacementEstSignale) {
    fabrique.echecCache = true;
    CreeAppliDemarree();
    // Called directly, without the confirming question, so the only dialog involved is the failure
    // alert. The return value reports the failure as well.
    EXPECT_FALSE(appli->EffaceDonnees(Appli::kDonneesCorrection));
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].Titre(), "Les états de correction n\u2019ont pas pu être supprimés.");
    EXPECT_EQ(afficheur.alertes[0].Explication(), "Dossier illisible");
    EXPECT_EQ(afficheur.alertes[0].info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);

    // The same application succeeds once the factory's flag is off, so a failure leaves no lasting
    // state. The total stays at 1 because success adds no alert.
    fabrique.echecCache = false;
    EXPECT_TRUE(appli->EffaceDonnees(Appli::kDonneesCorrection));
    EXPECT_EQ(afficheur.alertes.size(), 1u);
}

// ---- Relaunch

// The question and its buttons; the settings module's receiver (preferences/tests) acts on the answer.
TEST_F(AppliEssai, LaRelanceApresUnChangementDeLangue) {
    CreeAppliDemarree();
    // The receiver does nothing with an answer; only its address is compared, to show that it is
    // handed on.
    struct ReceveurEssai : ReceveurReponseAlerte {
        void RecoisReponse(unsigned) override {}
    } receveur;
    appli->ProposeRelancePourLangue(nullptr, &receveur);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    const doubles::AlerteVue& question = afficheur.questions[0];
    EXPECT_EQ(question.Titre(),
              "La langue d\u2019affichage a été modifiée. Voulez-vous relancer Quillane maintenant?");
    // Three bits this time: 0x40000, 0x10000 and 0x2 add up to 0x50002, and the default is the
    // first.
    EXPECT_EQ(question.boutons.jeu, 0x50002u);
    EXPECT_EQ(question.boutons.parDefaut, 0x40000u);
    EXPECT_EQ(afficheur.dernierReceveur, &receveur);
    // Asking the question must have no effect of its own; anything further depends on the answer
    // given to the receiver.
    EXPECT_TRUE(journal.empty());
}

// What the personal-dictionaries window asks of the application: a question with its parent and
// receiver, and the agent's reload of a dictionary through the shell.
TEST_F(AppliEssai, LaFenetreDesDicosPersoPoseSesQuestionsEtFaitRechargerLAgent) {
    // This local reference hides the fixture's pointer of the same name, hence the dots instead of
    // arrows below.
    Appli& appli = CreeAppliDemarree();
    struct Receveur : ReceveurReponseAlerte {
        void RecoisReponse(unsigned r) override { reponses.push_back(r); }
        std::vector<unsigned> reponses;
    } receveur;
    BoutonsAlerte boutons;
    boutons.jeu = 0x4000 | kBoutonAnnuler;
    boutons.annulation = kBoutonAnnuler;
    // Taken straight from the factory, since the window serves only as the parent to be compared.
    FenDicoPersoAbs* fenetre = fabrique.DonneFenetreDicoPerso();
    appli.DemandeQuestion(fenetre, DAlerteInfo(DAlerteInfo::kTypeDialogueQuestion, UniChaine(u"Garder ?"), UniChaine()),
                          boutons, &receveur);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_EQ(afficheur.questions[0].parent, fenetre);
    // The whole set of buttons is compared: the application must pass the caller's choice on
    // without changing it.
    EXPECT_EQ(afficheur.questions[0].boutons, boutons);
    EXPECT_EQ(afficheur.dernierReceveur, &receveur);

    appli.DemandeRechargeDicoPersoAgent(UniChaine(u"dico-1"));
    // The prefix shows that the request went through the host double, with the identifier of the
    // dictionary intact.
    EXPECT_TRUE(Contient("hote:recharge dico perso dico-1"));
}

} // namespace
