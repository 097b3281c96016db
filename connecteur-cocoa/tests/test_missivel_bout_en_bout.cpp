// A mail client's connector, end to end: a host program publishes its text under its registered name
// and asks the program for a correction on the session bus; the request goes through the program's
// request service and its connector plug-ins to the built Missivel, whose agent reads the host's
// zones, writes a correction into the host and finds the host gone once it is killed.

#include "envoibus/tests/ApplicationEssai.h"
#include "ProcessusHoteEssai.h"

#include "application/CodesModules.h"
#include "application/dbus/ServiceRequetesDBus.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "connecteur-cocoa/bus/ProxyQuilProtoTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Fils.h"
#include "processus/UtilitairesProcessus.h"
#include "ChainesEssai.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using G = GestionnaireExtensionsTexteurs;

// The program's side of the requests, as the program serves them, without its windows: the document
// of a request comes from the connector plug-ins and is kept, with the module asked for.
class ServicesBoutEnBout final : public IServicesRequetes {
public:
    int DonnePidApplicationActive() override { return 0; }
    void ActiveApplication() override {}
    UniChaine DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur& infos) override {
        return G::DonneIdentificateurDocumentCourant(&infos);
    }
    DocumentAppli* TrouveDocument(const UniChaine& identificateur) override {
        for (const auto& document : documents)
            if (document->DonneIdentificateur() == identificateur)
                return document.get();
        return nullptr;
    }
    DocumentAppli* CreeDocument(const InfosInterfaceTexteur& infos, const UniChaine& identificateur,
                                int usage, bool& aucunTexteur) override {
        std::unique_ptr<AgentTexteur> agent(AgentTexteur::Cree(&infos, identificateur));
        aucunTexteur = agent == nullptr;
        if (agent && !agent->AccepteRequete(infos.version, infos.appelant, usage))
            agent.reset();
        return agent.release();
    }
    void SignalePasDeTexteur() override { ++sansTexteur; }
    void TraiteRequete(DocumentAppli* document, int module, int, int) override {
        modules.push_back(module);
        if (document && !PossedeDocument(document))
            documents.emplace_back(static_cast<AgentTexteur*>(document));
    }
    void FermeCorrecteurDuCourriel(const UniChaine&) override {}
    bool PossedeDocument(const DocumentAppli* document) override {
        for (const auto& possede : documents)
            if (possede.get() == document)
                return true;
        return false;
    }
    void EnvoieRequeteTraitement(DocumentAppli*, const UniChaine&) override {}

    std::vector<std::unique_ptr<AgentTexteur>> documents;
    std::vector<int> modules;
    int sansTexteur = 0;
};

// The program's alert delegate, recording what it is asked to show.
class DeleguayEssai final : public DAlerteDeleguay {
public:
    int AfficheAlerte(const DAlerteInfo& info) override {
        alertes.push_back(info);
        return kReponseParDefaut;
    }
    std::vector<DAlerteInfo> alertes;
};

class MissivelBoutEnBout : public EssaiSurLeBus {
protected:
    void SetUp() override {
        EssaiSurLeBus::SetUp();
        if (IsSkipped())
            return;
        G::MetsDossiersExtensions({UniChemin::DepuisNatif(QUILLANE_DOSSIER_EXTENSIONS_BUILD)});
        sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente();
        ASSERT_TRUE(monService.Enregistre()) << "com.tolvane.Quillane est déjà pris";
    }
    void TearDown() override {
        DAlerteDeleguay::MetsDAlerteDeleguay(monDeleguayPrecedent);
        G::MetsDossiersExtensions({});
    }

    // Turns the loops until a request was served, at most 10 seconds.
    bool AttendsRequete() {
        QElapsedTimer chrono;
        chrono.start();
        while (mesServices.modules.empty() && chrono.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
        }
        return !mesServices.modules.empty();
    }

    RequeteTexteur maRequete;
    ServicesBoutEnBout mesServices;
    RequetesTexteursCocoa mesRequetes{mesServices, &maRequete};
    ServiceRequetesDBus monService{mesRequetes};
    ProcessusHoteEssai hote;
    DeleguayEssai monDeleguay;
    DAlerteDeleguay* monDeleguayPrecedent = DAlerteDeleguay::MetsDAlerteDeleguay(&monDeleguay);
};

TEST_F(MissivelBoutEnBout, UneCorrectionDemandeeParLHoteEstEcriteDansSonTexte) {
    // The name is the host's to choose: every character of it reaches the agent as it is.
    const char* const nom = "Mail-%pid%-Objet : « été » / \"guillemets\" ; $(rm -rf ~) & 😀 – fin du nom";
    ASSERT_TRUE(
        hote.Demarre(nom, {QStringLiteral("--zone"), QStringLiteral("1:5:11:s:Il a manger une pomme."),
                           QStringLiteral("--zone"), QStringLiteral("2:0:0:j:Réunion de lundi"),
                           QStringLiteral("--demande"), QStringLiteral("Corr"), QStringLiteral("--titre"),
                           QStringLiteral("Réunion de lundi")}));
    ASSERT_TRUE(AttendsRequete());
    EXPECT_EQ(mesServices.sansTexteur, 0);
    ASSERT_EQ(mesServices.documents.size(), 1u);
    AgentTexteur* document = mesServices.documents.front().get();

    EXPECT_EQ(DonneTexteIDDansIdentificateur(document->DonneIdentificateur()), hote.Nom());
    EXPECT_EQ(document->DonneNomDocument(), U("Réunion de lundi"));
    EXPECT_TRUE(document->EstCourriel());
    EXPECT_EQ(document->DonneIdentificateurCourriel(), hote.Nom());
    EXPECT_FALSE(document->TexteurEstMort());

    // The corrector reads the zones and writes a correction into the host.
    document->AttacheCorrecteur(nullptr);
    document->ChargeZones();
    ASSERT_EQ(document->DonneZones().size(), 2u);
    const std::shared_ptr<InterfaceZoneDeTexte> corps = document->DonneZones()[0]->zone;
    EXPECT_FALSE(corps->EstSujet());
    EXPECT_TRUE(document->DonneZones()[1]->zone->EstSujet());
    ASSERT_TRUE(corps->PeutCorriger(5, 11, U("manger"), false));
    corps->RemplaceTexte(5, 11, U("mangé"), false);

    std::unique_ptr<ProxyQuilProtoTexteur> lecteur = ProxyQuilProtoTexteur::Cree(hote.Nom());
    ASSERT_TRUE(lecteur);
    ASSERT_TRUE(lecteur->SelectionnePlage(0, 0, 1));
    EXPECT_EQ(lecteur->DonnePlage(0, 21), U("Il a mangé une pomme."));

    // The host dies: the agent says so, and writes nothing more.
    hote.Tue();
    EXPECT_TRUE(document->TexteurEstMort());
    EXPECT_FALSE(document->VerifieTexteur(kTypeModuleCorrecteur));
}

TEST_F(MissivelBoutEnBout, DesModificationsEnAttenteRefusentLaCorrectionParUneAlerteDuProgramme) {
    ASSERT_TRUE(hote.Demarre("Mail-%pid%-Message avec des modifications en attente d'acceptation, fin",
                             {QStringLiteral("--zone"), QStringLiteral("1:0:0:sm:Il a manger une pomme."),
                              QStringLiteral("--demande"), QStringLiteral("Corr")}));
    ASSERT_TRUE(AttendsRequete());
    EXPECT_TRUE(mesServices.documents.empty()) << "the host refused";
    EXPECT_EQ(mesServices.sansTexteur, 0);
    // Shown by the program's own delegate: the plug-in's copy of the alerts has none.
    ASSERT_EQ(monDeleguay.alertes.size(), 1u);
    EXPECT_EQ(monDeleguay.alertes[0].DonneTypeDialogue(), DAlerteInfo::kTypeDialogueAvertissement);
    EXPECT_EQ(
        monDeleguay.alertes[0].DonneMessage(),
        U("Le Correcteur ne peut corriger un texte comportant des modifications en attente d'acceptation."));
    EXPECT_EQ(monDeleguay.alertes[0].DonneExplication(),
              U("Veuillez accepter ou rejeter les modifications avant de relancer le Correcteur."));
    EXPECT_TRUE(monDeleguay.alertes[0].DonneTroisiemeTexte().EstVide());
}

} // namespace
