/*
 * Exercises the queue between the connectors' events and the services that answer them, without
 * any bus. RecoisRequete stores a request in maRequete, and a turn of the main loop serves what is
 * waiting, in order of arrival. ServicesRequetesEssai records what it is asked and lets a test
 * choose the situation: an open document, a refusing host, a failing activation. The tests
 * therefore set that situation first, send requests, run a turn and then read the records.
 */
#include "ServicesRequetesEssai.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "fondrel/Fils.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class RequetesTexteurs : public ::testing::Test {
protected:
    // The default loop is shared between tests, so leftover tasks are removed before the first
    // request is queued.
    void SetUp() override { sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente(); }
    void TourDeBoucle() { sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements(); }

    // The pid is set to a nonzero value so that the request does not fall back on the active
    // application.
    ParametresRequete AvecMot(const char* mot) {
        ParametresRequete p;
        p.mot = UniChaine(mot);
        p.pid = 77;
        return p;
    }

    // The order of these members matters: the two objects below are built on this one, and are
    // destroyed before it.
    RequeteTexteur maRequete;
    ServicesRequetesEssai mesServices{maRequete};
    RequetesTexteursCocoa mesRequetes{mesServices, &maRequete};
};

// One event with its expected target. The two codes may be null, which stands for a request that
// does not carry them.
struct CasEvenement {
    const char* evenement;
    const char* codeModule;
    const char* codeOuvrage;
    int module;
    int panneau;
};

// For most rows the event alone fixes module and panel. "Modu" depends on its codes, and with an
// unknown module code or none at all it yields 0 and 0, yet the request is still served.
const CasEvenement kCasEvenements[] = {
    {"Corr", nullptr, nullptr, 1, 0},  {"Dico", nullptr, nullptr, 2, 17}, {"Syno", nullptr, nullptr, 2, 2},
    {"Conj", nullptr, nullptr, 2, 13}, {"Gram", nullptr, nullptr, 3, 3},  {"Modu", "OPrf", "TIMC", 7, 2},
    {"Modu", "ZZZZ", "TIMC", 0, 0},    {"Modu", nullptr, nullptr, 0, 0},
};

uint32_t Code(const char* texte) {
    if (!texte)
        return 0;
    // Four characters are read without looking for the end, so a text that is not null must have
    // at least four. The added zero closes the copy.
    char c[5] = {texte[0], texte[1], texte[2], texte[3], 0};
    return CodeQuatre(c);
}

TEST_F(RequetesTexteurs, ChaqueEvenementAtteintLeRepartiteurAvecSonModuleEtSonPanneau) {
    DocumentEssai document("doc-1");
    // The current identifier matches the open document, so each event is served with that document
    // and none ends in the alert for a missing one.
    mesServices.identificateurCourant = UniChaine("doc-1");
    mesServices.documentOuvert = &document;
    for (const CasEvenement& cas : kCasEvenements) {
        SCOPED_TRACE(std::string(cas.evenement) + " " + (cas.codeModule ? cas.codeModule : "-"));
        mesServices.servies.clear();
        ParametresRequete p = AvecMot("chat");
        p.codeModule = Code(cas.codeModule);
        p.codeOuvrage = Code(cas.codeOuvrage);
        ASSERT_TRUE(mesRequetes.RecoisRequete(Code(cas.evenement), p));
        EXPECT_TRUE(mesServices.servies.empty()) << "served only on the next turn of the loop";
        TourDeBoucle();
        ASSERT_EQ(mesServices.servies.size(), 1u);
        EXPECT_EQ(mesServices.servies[0].module, cas.module);
        EXPECT_EQ(mesServices.servies[0].panneau, cas.panneau);
        EXPECT_EQ(mesServices.servies[0].langue, 0);
        EXPECT_EQ(mesServices.servies[0].document, &document);
        // Once the request is served, the shared module and panel go back to 0, so the next one
        // does not inherit them.
        EXPECT_EQ(maRequete.monModule, 0);
        EXPECT_EQ(maRequete.monPanneau, 0);
    }
}

// The second request arrives before the first is served. Each must keep its own word and panel,
// which fails if the shared request is overwritten on reception instead of queued.
TEST_F(RequetesTexteurs, DeuxRequetesDUnMemeTourSontToutesDeuxServiesDansLOrdre) {
    ASSERT_TRUE(mesRequetes.RecoisRequete(kEvenementDictionnaires, AvecMot("chat")));
    ASSERT_TRUE(mesRequetes.RecoisRequete(kEvenementSynonymes, AvecMot("chien")));
    TourDeBoucle();
    ASSERT_EQ(mesServices.servies.size(), 2u);
    EXPECT_EQ(mesServices.servies[0].mot, "chat");
    EXPECT_EQ(mesServices.servies[0].panneau, 17);
    EXPECT_EQ(mesServices.servies[1].mot, "chien");
    EXPECT_EQ(mesServices.servies[1].panneau, 2);
    EXPECT_FALSE(maRequete.AEnAttente());
}

TEST_F(RequetesTexteurs, LaDescriptionDeLAppelantPortLesParametres) {
    ParametresRequete p;
    p.titre = UniChaine("Lettre");
    p.texteur = UniChaine("Scribe");
    p.appelant = UniChaine("connecteur");
    p.version = 912;
    p.pid = 4321;
    mesRequetes.RecoisRequete(kEvenementCorrecteur, p);
    TourDeBoucle();
    ASSERT_EQ(mesServices.infosVues.size(), 1u);
    const InfosInterfaceTexteur& infos = mesServices.infosVues[0];
    EXPECT_EQ(infos.titre.EnUTF8(), "Lettre");
    EXPECT_EQ(infos.nomTexteur.EnUTF8(), "Scribe");
    EXPECT_EQ(infos.appelant.EnUTF8(), "connecteur");
    // The version arrives as the number 912 and is passed on as text. The module is not among the
    // parameters: it comes from the event.
    EXPECT_EQ(infos.version.EnUTF8(), "912");
    EXPECT_EQ(infos.module, 1);
    EXPECT_EQ(infos.pid, 4321);
}

TEST_F(RequetesTexteurs, SansPidLaRequeteVautPourLApplicationActive) {
    mesServices.pidActif = 0; // the program itself is active
    ParametresRequete p;
    mesRequetes.RecoisRequete(kEvenementCorrecteur, p);
    // The active application changes between the two receptions, before anything is served. The
    // results 0 and 555 show that the pid is settled when a request is received; settled at
    // service time, both would be 555.
    mesServices.pidActif = 555;
    mesRequetes.RecoisRequete(kEvenementDictionnaires, p);
    TourDeBoucle();
    ASSERT_EQ(mesServices.infosVues.size(), 2u);
    EXPECT_EQ(mesServices.infosVues[0].pid, 0);
    EXPECT_EQ(mesServices.infosVues[1].pid, 555);
}

TEST_F(RequetesTexteurs, UnDocumentNeufEstDemandeAvecLUsageDuModule) {
    DocumentEssai cree("neuf");
    mesServices.documentACreer = &cree;
    mesRequetes.RecoisRequete(kEvenementGrammaire, ParametresRequete());
    TourDeBoucle();
    ASSERT_EQ(mesServices.usages.size(), 1u);
    // The grammar event leads to module 3, and the new document is asked for with usage 2. The two
    // calls at the end check the same mapping for modules 1 and 7, which give 0 and 3.
    EXPECT_EQ(mesServices.usages[0], 2);
    ASSERT_EQ(mesServices.servies.size(), 1u);
    EXPECT_EQ(mesServices.servies[0].document, &cree);
    // The created document is also kept in the shared request, not just handed to the service.
    EXPECT_EQ(maRequete.monDocument, &cree);
    EXPECT_EQ(DonneUsagePourModule(1), 0);
    EXPECT_EQ(DonneUsagePourModule(7), 3);
}

// No document is open and none can be created. A correction has nothing to work on then, so it
// ends with one alert, and the module is still reset.
TEST_F(RequetesTexteurs, UneCorrectionSansConnecteurAlerteEtNEstPasServie) {
    mesRequetes.RecoisRequete(kEvenementCorrecteur, ParametresRequete());
    TourDeBoucle();
    EXPECT_EQ(mesServices.alertes, 1);
    EXPECT_TRUE(mesServices.servies.empty());
    EXPECT_EQ(maRequete.monModule, 0);
}

// The same situation as for the correction above, but a dictionary needs only the word: it is
// served with a null document and without alert.
TEST_F(RequetesTexteurs, UnDictionnaireSansConnecteurSOuvreSansDocument) {
    mesRequetes.RecoisRequete(kEvenementDictionnaires, AvecMot("chat"));
    TourDeBoucle();
    EXPECT_EQ(mesServices.alertes, 0);
    ASSERT_EQ(mesServices.servies.size(), 1u);
    EXPECT_EQ(mesServices.servies[0].document, nullptr);
    EXPECT_EQ(mesServices.servies[0].mot, "chat");
}

TEST_F(RequetesTexteurs, UnHoteQuiRefuseLaisseLaRequeteSansDocument) {
    // A refusal by the host is not the same as having no connector: the correction is served with
    // a null document, and no alert is shown.
    mesServices.hoteRefuse = true;
    mesRequetes.RecoisRequete(kEvenementCorrecteur, ParametresRequete());
    TourDeBoucle();
    EXPECT_EQ(mesServices.alertes, 0);
    ASSERT_EQ(mesServices.servies.size(), 1u);
    EXPECT_EQ(mesServices.servies[0].document, nullptr);
}

TEST_F(RequetesTexteurs, UneActivationQuiEchoueAbandonneLaRequeteEtRemetLeModuleAZero) {
    // A failed activation drops the request concerned but does not stop the queue. The module and
    // panel must be reset on this path too, although nothing was served.
    mesServices.activationEchoue = true;
    mesRequetes.RecoisRequete(kEvenementDictionnaires, AvecMot("chat"));
    mesRequetes.RecoisRequete(kEvenementDictionnaires, AvecMot("chien"));
    TourDeBoucle();
    EXPECT_EQ(mesServices.activations, 2) << "the second request is still tried";
    EXPECT_TRUE(mesServices.servies.empty());
    EXPECT_EQ(maRequete.monModule, 0);
    EXPECT_EQ(maRequete.monPanneau, 0);
}

TEST_F(RequetesTexteurs, FermetureDeCourriel) {
    ParametresRequete vide;
    // A close event without identifier is accepted but closes nothing; only the second one leaves
    // a trace. Neither goes through the service that opens modules.
    mesRequetes.RecoisRequete(kEvenementFermeCourriel, vide);
    ParametresRequete p;
    p.identificateurCourriel = UniChaine("courriel-9");
    mesRequetes.RecoisRequete(kEvenementFermeCourriel, p);
    TourDeBoucle();
    EXPECT_EQ(mesServices.courrielsFermes, std::vector<std::string>{"courriel-9"});
    EXPECT_EQ(maRequete.monIdentificateurCourriel.EnUTF8(), "courriel-9");
    EXPECT_TRUE(mesServices.servies.empty());
}

TEST_F(RequetesTexteurs, RequeteDeTraitementVaAuDocumentDeLaDerniereRequeteSIlEstOuvert) {
    ParametresRequete macro;
    macro.texteDirect = UniChaine("macro");
    mesRequetes.RecoisRequete(kEvenementRequeteTraitement, macro);
    TourDeBoucle();
    EXPECT_TRUE(mesServices.requetesTraitement.empty()) << "no request served yet: no document";

    DocumentEssai document("doc-2");
    mesServices.identificateurCourant = UniChaine("doc-2");
    mesServices.documentOuvert = &document;
    // Both requests run in the same turn, and their order matters: the correction makes doc-2 the
    // document of the last request, and the processing request then goes to it.
    mesRequetes.RecoisRequete(kEvenementCorrecteur, ParametresRequete());
    mesRequetes.RecoisRequete(kEvenementRequeteTraitement, macro);
    TourDeBoucle();
    ASSERT_EQ(mesServices.requetesTraitement.size(), 1u);
    EXPECT_EQ(mesServices.requetesTraitement[0].first, &document);
    EXPECT_EQ(mesServices.requetesTraitement[0].second, "macro");

    // The document is looked up again when the request is served. Having been the last one is not
    // enough once it is closed, so the count stays at 1.
    mesServices.documentOuvert = nullptr; // the document was closed since
    mesRequetes.RecoisRequete(kEvenementRequeteTraitement, macro);
    TourDeBoucle();
    EXPECT_EQ(mesServices.requetesTraitement.size(), 1u);
}

TEST_F(RequetesTexteurs, UnEvenementInconnuNEstPasEnregistre) {
    // The refusal is immediate, through the return value, and leaves nothing in the queue.
    EXPECT_FALSE(mesRequetes.RecoisRequete(CodeQuatre("Xyzw"), ParametresRequete()));
    EXPECT_FALSE(maRequete.AEnAttente());
}

TEST_F(RequetesTexteurs, LaDestructionAvantLeTourAnnuleLeService) {
    // A second object on the same services and request, so that it can be destroyed in the middle
    // of the test.
    auto requetes = std::make_unique<RequetesTexteursCocoa>(mesServices, &maRequete);
    requetes->RecoisRequete(kEvenementDictionnaires, AvecMot("chat"));
    // The turn planned by this object comes after its destruction. It must then do nothing,
    // otherwise it would use an object that no longer exists.
    requetes.reset();
    TourDeBoucle();
    EXPECT_TRUE(mesServices.servies.empty());
}

TEST_F(RequetesTexteurs, UneRequeteLocaleGardeSonModuleEtSonPanneau) {
    // A local request is put straight into the shared queue without an event, so no turn is run:
    // the queue is served directly. Module 3 and panel 5 are taken as given rather than derived
    // from an event code.
    maRequete.MetsRequeteLocale(UniChaine("Doc"), UniChaine("Quillane"), 3, 5, UniChaine("9"),
                                UniChaine("moi"), 0);
    mesRequetes.SersEnAttente();
    ASSERT_EQ(mesServices.servies.size(), 1u);
    EXPECT_EQ(mesServices.servies[0].module, 3);
    EXPECT_EQ(mesServices.servies[0].panneau, 5);
}

TEST_F(RequetesTexteurs, UneFilePleineRefuseLesRequetesSuivantesEtServiraLesAutresDansLOrdre) {
    std::vector<std::string> attendus;
    for (std::size_t i = 0; i < kMaxRequetesEnAttente; ++i) {
        // Distinct words, m0, m1 and so on, let the final comparison show a lost, doubled or
        // misplaced request.
        attendus.push_back("m" + std::to_string(i));
        ASSERT_TRUE(mesRequetes.RecoisRequete(kEvenementDictionnaires, AvecMot(attendus.back().c_str())));
    }
    EXPECT_TRUE(mesRequetes.EstPleine());
    // The limit applies to any kind of event, including those that open no module, and the local
    // request below draws on the same queue.
    for (uint32_t evenement : {kEvenementDictionnaires, kEvenementFermeCourriel, kEvenementRequeteTraitement})
        EXPECT_FALSE(mesRequetes.RecoisRequete(evenement, AvecMot("de trop")));
    EXPECT_FALSE(maRequete.MetsRequeteLocale(UniChaine("Doc"), UniChaine("Quillane"), 3, 5, UniChaine("9"),
                                             UniChaine("moi"), 0));
    // The refused requests did not push out or replace any that were waiting.
    EXPECT_EQ(maRequete.DonneNombreEnAttente(), kMaxRequetesEnAttente);
    TourDeBoucle();
    std::vector<std::string> servis;
    for (const RequeteServie& servie : mesServices.servies)
        servis.push_back(servie.mot);
    EXPECT_EQ(servis, attendus);
    // The turn freed the places, so requests are accepted again.
    EXPECT_TRUE(mesRequetes.RecoisRequete(kEvenementDictionnaires, AvecMot("ensuite")));
}

TEST_F(RequetesTexteurs, LesRequetesVenuesPendantUneAlerteAttendentQuElleSeFerme) {
    // While the alert of the first request is shown, its nested loop receives a second request and runs
    // the main loop's tasks: the second must wait for the first one to end, then be served.
    int profondeur = 0;
    // Depth counts the alerts shown at the same time. It rises on entry and falls on exit, so a
    // maximum of 1 means that no alert opened inside another.
    int profondeurMax = 0;
    std::size_t serviesPendantLAlerte = 0;
    mesServices.pendantAlerte = [&] {
        profondeurMax = std::max(profondeurMax, ++profondeur);
        // Only the first alert feeds the queue. Without this condition the second one would add
        // requests again, and the sequence would not end.
        if (mesServices.alertes == 1) {
            ASSERT_TRUE(mesRequetes.RecoisRequete(kEvenementCorrecteur, AvecMot("deuxième")));
            ASSERT_TRUE(mesRequetes.RecoisRequete(kEvenementDictionnaires, AvecMot("troisième")));
            TourDeBoucle();
            // Counts what was handled during the nested turn: services plus alerts, less the first
            // alert itself. With nothing served and one alert, that is 0 + 1 - 1 = 0.
            serviesPendantLAlerte = mesServices.servies.size() + mesServices.alertes - 1;
        }
        --profondeur;
    };
    mesRequetes.RecoisRequete(kEvenementCorrecteur, AvecMot("première"));
    TourDeBoucle();
    EXPECT_EQ(serviesPendantLAlerte, 0u);
    EXPECT_EQ(profondeurMax, 1);
    EXPECT_EQ(mesServices.alertes, 2) << "both corrections without connector alerted, one after the other";
    // Of the three requests, the two corrections end in alerts and the dictionary is served, so
    // one service remains, and the queue is empty at the end of the outer turn.
    ASSERT_EQ(mesServices.servies.size(), 1u);
    EXPECT_EQ(mesServices.servies[0].mot, "troisième");
    EXPECT_FALSE(maRequete.AEnAttente());
}

} // namespace
