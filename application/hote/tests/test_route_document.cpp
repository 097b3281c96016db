// A document of the program goes to the corrector by the road of a connector's document: its
// connection name → the document identifier → the agent of the connector plug-in (as built) → the
// zones; a replacement of the corrector is written back into the widget's text. Once the document is
// closed its name leads nowhere.

#include "DocumentsEssai.h"

#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/tests/FixtureAppli.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/RegistreTexteursLocaux.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/Fils.h"
#include "processus/UtilitairesProcessus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using essai::DocumentQtEssai;
using essai::U;

class RouteDocument : public AppliEssai {
protected:
    void SetUp() override {
        GestionnaireExtensionsTexteurs::MetsDossiersExtensions({UniChemin::DepuisNatif(DOSSIER_MISSIVEL)});
        sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente();
        RequeteTexteur::Donne().OublieEnAttente();
        RequeteTexteur::Donne().monDocument = nullptr;
        CreeAppliDemarree();
        MetsServeurRequetesDocuments(&mesRequetes);
    }
    void TearDown() override {
        MetsServeurRequetesDocuments(nullptr);
        GestionnaireExtensionsTexteurs::MetsDossiersExtensions({});
    }

    std::unique_ptr<IServicesRequetes> mesServices = CreeServicesRequetesAppli();
    RequetesTexteursCocoa mesRequetes{*mesServices};
};

TEST_F(RouteDocument, UnDocumentEstCorrigeParLaRouteDesConnecteursEtLaCorrectionEstEcriteDansSonTexte) {
    DocumentQtEssai document("Il a manger une pomme.", "Lettre");
    UniChaine nom;
    ASSERT_TRUE(DonneIdentificateurConnexionDocument(&document, nom));
    EXPECT_EQ(nom, document.Hote().DonneNomConnexion());

    LanceRequeteDocument(&document, kTypeModuleCorrecteur, 0);

    // The request came through the plug-in: the agent's document carries the identifier of a
    // document of the program, whose text is named by the connection name.
    AgentTexteur* agent = document.DonneAgentTexteur();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(appli->PossedeDocument(agent));
    EXPECT_EQ(DonneApplicationIDDansIdentificateur(agent->DonneIdentificateur()),
              U(kIdentifiantApplicationQuillane));
    EXPECT_EQ(DonneTexteIDDansIdentificateur(agent->DonneIdentificateur()), nom);
    EXPECT_EQ(agent->DonneNomDocument(), U("Lettre"));
    EXPECT_TRUE(Contient("correcteur1:ouvre " + agent->DonneIdentificateur().EnUTF8()));
    EXPECT_EQ(RequeteTexteur::Donne().monAppelant, U("MenuContextuelSysteme"));
    EXPECT_EQ(RequeteTexteur::Donne().maVersion, U("400"));

    // The corrector reads the zone and writes its correction back.
    agent->AttacheCorrecteur(nullptr);
    agent->ChargeZones();
    ASSERT_EQ(agent->DonneZones().size(), 1u);
    const std::shared_ptr<InterfaceZoneDeTexte> zone = agent->DonneZones()[0]->zone;
    EXPECT_EQ(zone->DonneChaine(), 22);
    EXPECT_TRUE(zone->PeutCorriger(5, 11, U("manger"), false));
    zone->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_EQ(document.Texte(), QStringLiteral("Il a mangé une pomme."));
    EXPECT_TRUE(document.Hote().TexteModifieDepuisSynchro());
    agent->SynchroFinie();
    EXPECT_FALSE(document.Hote().TexteModifieDepuisSynchro());

    // A second request about the same document finds the same agent.
    LanceRequeteDocument(&document, kTypeModuleCorrecteur, 0);
    EXPECT_EQ(document.DonneAgentTexteur(), agent);
}

TEST_F(RouteDocument, UnDocumentFermeNEstPlusJoignableParSonAncienNom) {
    auto document = std::make_unique<DocumentQtEssai>("Il a manger une pomme.", "Lettre");
    const UniChaine nom = document->Hote().DonneNomConnexion();
    LanceRequeteDocument(document.get(), kTypeModuleCorrecteur, 0);
    AgentTexteur* agent = document->DonneAgentTexteur();
    ASSERT_NE(agent, nullptr);
    agent->AttacheCorrecteur(nullptr);
    agent->ChargeZones();
    ASSERT_EQ(agent->DonneZones().size(), 1u);
    const std::shared_ptr<InterfaceZoneDeTexte> zone = agent->DonneZones()[0]->zone;

    PrevientFermetureDocument(document.get());
    document.reset();

    EXPECT_EQ(RegistreTexteursLocaux::Global().TrouveTexteurLocal(nom), nullptr);
    EXPECT_TRUE(agent->TexteurEstMort());
    zone->RemplaceTexte(0, 2, U("Elle"), false); // reaches nothing
    const InfosInterfaceTexteur infos(U("Lettre"), nom, kTypeModuleCorrecteur, 0, U("400"),
                                      U("MenuContextuelSysteme"), static_cast<int>(::getpid()));
    EXPECT_FALSE(GestionnaireExtensionsTexteurs::AppelAvecAgentQuillaneEstSupportay(&infos));
    const UniChaine identificateur =
        ComposeIdentificateurDocumentPourApplication(U(kIdentifiantApplicationQuillane), UniChaine(), nom);
    EXPECT_EQ(AgentTexteur::Cree(&infos, identificateur), nullptr);
}

TEST_F(RouteDocument, LAgentDuDocumentEstOublieQuandAppliLeLibere) {
    DocumentQtEssai document("Il a manger une pomme.", "Lettre");
    LanceRequeteDocument(&document, kTypeModuleCorrecteur, 0);
    AgentTexteur* agent = document.DonneAgentTexteur();
    ASSERT_NE(agent, nullptr);
    // The corrector closes: Appli deletes the document, whose agent tells the host.
    appli->FermeCorrecteurs();
    EXPECT_FALSE(appli->PossedeDocument(agent));
    EXPECT_EQ(document.DonneAgentTexteur(), nullptr);
    EXPECT_EQ(DonneFenetreCorrecteurDocument(&document), nullptr);
    PrevientFermetureDocument(&document); // nothing to tell
}

TEST_F(RouteDocument, SansServeurNiFenetreLaRequetePartSansNom) {
    DocumentQtEssai document("Texte.", "Lettre");
    document.RetireVue();
    document.Hote().Ferme();
    UniChaine nom = U("inchangé");
    EXPECT_FALSE(DonneIdentificateurConnexionDocument(&document, nom));
    EXPECT_EQ(nom, U("inchangé"));

    MetsServeurRequetesDocuments(nullptr);
    LanceRequeteDocument(&document, kTypeModuleDictionnaires, 17);
    EXPECT_EQ(document.DonneAgentTexteur(), nullptr);
    uint32_t evenement = 0;
    ASSERT_TRUE(RequeteTexteur::Donne().PrendSuivante(evenement));
    EXPECT_EQ(evenement, kEvenementModule);
    EXPECT_EQ(RequeteTexteur::Donne().monTexteur, UniChaine());
    EXPECT_EQ(RequeteTexteur::Donne().monModule, kTypeModuleDictionnaires);
    EXPECT_EQ(RequeteTexteur::Donne().monPanneau, 17);
    EXPECT_EQ(RequeteTexteur::Donne().monTitre, U("Lettre"));
}

} // namespace
