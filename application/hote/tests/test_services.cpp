// The three services: the request made for the calling program, the fallbacks that open the right
// module on the text, and the property lists whose process or text may not be used.

#include "DocumentsEssai.h"

#include "application/dbus/ServiceRequetesDBus.h"
#include "application/hote/ServicesDBus.h"
#include "application/requetes/QuilSystemServices.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/tests/FixtureAppli.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/RegistreTexteursLocaux.h"
#include "fondrel/Fils.h"
#include "processus/UtilitairesProcessus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

namespace {

using essai::DocumentQtEssai;
using essai::U;

// Test double for the window side of the services. A test sets the public fields to describe a
// situation, and the overrides answer from them while activations and commands are recorded for
// later checks.
class CoteServicesEssai final : public ICoteServices {
public:
    void ActiveApplication() override { ++activations; }
    int DonneApplicationActive() override { return applicationActive; }
    // The code is written only when the component is present; the tests depend on the returned
    // presence, and the code given is the null work.
    bool DonneCodeOuvrageComposant(std::uint32_t& code) override {
        if (!composant)
            return false;
        code = kCodeOuvrageNul;
        return true;
    }
    bool FenetreActiveAccepteCommande() override { return fenetreDocument; }
    bool EnvoieCommandeCorrecteur() override {
        commandes.push_back("correcteur");
        return true;
    }
    bool EnvoieCommandeDictionnaire(int index) override {
        commandes.push_back("dictionnaire " + std::to_string(index));
        return true;
    }
    // Shares the optional reponse with DemandeRequeteServices, so both agree: an empty optional
    // means the program neither offers nor gives an answer, and filling it turns both on.
    bool RepondAuxRequetes(int) override { return reponse.has_value(); }
    bool DemandeRequeteServices(int, ReponseServices& sortie) override {
        if (!reponse)
            return false;
        sortie = *reponse;
        return true;
    }

    // Left at 0 by the tests that need no calling program. Others put the parent's pid here to
    // stand for another program, or this process's own pid to stand for Quillane itself.
    int applicationActive = 0;
    int activations = 0;
    bool composant = false;
    bool fenetreDocument = false;
    std::optional<ReponseServices> reponse;
    std::vector<std::string> commandes;
};

// Fixture that calls the services directly, without the bus. GoogleTest builds a new object for
// each test, but the main loop, the pending request and the extension folders are process-wide, so
// SetUp and TearDown have to reset them by hand.
class Services : public AppliEssai {
protected:
    void SetUp() override {
        GestionnaireExtensionsTexteurs::MetsDossiersExtensions({UniChemin::DepuisNatif(DOSSIER_MISSIVEL)});
        // Tasks and requests left by an earlier test would otherwise be served in this one, or
        // make the checks on AEnAttente fail.
        sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente();
        RequeteTexteur::Donne().OublieEnAttente();
        // One test proves that a document was served by finding this pointer set; a value kept
        // from an earlier test would satisfy it wrongly and could point to a destroyed document.
        RequeteTexteur::Donne().monDocument = nullptr;
        CreeAppliDemarree();
        // Hands out the address of a member of the fixture, so the registration must not outlive
        // the test.
        MetsServeurRequetesDocuments(&mesRequetes);
    }
    void TearDown() override {
        // Withdrawn first, because mesRequetes is destroyed with the fixture right after TearDown
        // and the global pointer would dangle.
        MetsServeurRequetesDocuments(nullptr);
        GestionnaireExtensionsTexteurs::MetsDossiersExtensions({});
        sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente();
        RequeteTexteur::Donne().OublieEnAttente();
    }

    static AppelServices Texte(const char* texte) {
        AppelServices appel;
        appel.texte = U(texte);
        return appel;
    }
    // Builds a call with a property list. A null texte leaves the call's text as it was
    // constructed, which lets a test show that the list is enough by itself.
    static AppelServices Charge(ChargeServices charge, const char* texte = nullptr) {
        AppelServices appel;
        if (texte)
            appel.texte = U(texte);
        appel.charge = std::move(charge);
        return appel;
    }
    // The request left waiting, taken out of the queue.
    static bool PrendRequete() {
        uint32_t evenement = 0;
        // The request is consumed even when its event is not the module one, so a false result
        // does not mean that the queue was left intact. After a true result the tests read the
        // request's fields from the shared RequeteTexteur.
        return RequeteTexteur::Donne().PrendSuivante(evenement) && evenement == kEvenementModule;
    }

    essai::FabriqueDocumentsEssai mesDocuments;
    CoteServicesEssai monCote;
    // The order of these members matters: mesRequetes is built on mesServicesRequetes, and
    // mesServices on monCote and mesRequetes. They are constructed downwards and destroyed
    // upwards, so nothing refers to a member that is already gone.
    std::unique_ptr<IServicesRequetes> mesServicesRequetes = CreeServicesRequetesAppli();
    RequetesTexteursCocoa mesRequetes{*mesServicesRequetes};
    QuilSystemServices mesServices{monCote, mesRequetes};
};

// With monCote at its defaults there is no active application, no answer and no component, so each
// service ends up opening its module itself.
TEST_F(Services, SansConnecteurChaqueServiceOuvreSonModuleSurLeTexte) {
    ASSERT_TRUE(mesServices.correcteur(Texte("Il a manger.")));
    ASSERT_EQ(mesDocuments.documents.size(), 1u);
    DocumentQtEssai& document = *mesDocuments.documents[0];
    EXPECT_EQ(document.provenance, kProvenanceServices);
    EXPECT_EQ(document.Texte(), QStringLiteral("Il a manger."));
    ASSERT_NE(document.DonneAgentTexteur(), nullptr) << "the working document went to the corrector";
    // The journal entry must carry the identifier of this document's own agent, which ties the
    // corrector to the working document and not just to the same text.
    EXPECT_TRUE(
        Contient("correcteur1:ouvre " + document.DonneAgentTexteur()->DonneIdentificateur().EnUTF8()));

    ASSERT_TRUE(mesServices.dictionnaires(Texte("chat")));
    ASSERT_NE(fabrique.dictionnaires, nullptr);
    ASSERT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
    EXPECT_EQ(fabrique.dictionnaires->recherches[0].mot, "chat");
    EXPECT_EQ(fabrique.dictionnaires->recherches[0].ouvrage, 17);

    ASSERT_TRUE(mesServices.guides(Texte("accord")));
    EXPECT_TRUE(Contient("guides:vedette accord 0"));

    // One activation for each of the three services.
    EXPECT_EQ(monCote.activations, 3);
    // Still the single document made for the corrector: dictionnaires and guides work on the text
    // without creating one.
    EXPECT_EQ(mesDocuments.documents.size(), 1u);
    // The fallbacks opened the modules directly, so no request may be left behind to open them a
    // second time.
    EXPECT_FALSE(RequeteTexteur::Donne().AEnAttente());
}

// A list that names a process is enough to build the request. monCote has no answer to give here,
// so every expected field comes from the list.
TEST_F(Services, UneProprieteAvecLeProcessusFaitLaRequeteSansRienDemanderAuLogiciel) {
    struct Cas {
        const char* service;
        int module;
    };
    const int pid = static_cast<int>(::getppid()); // another program of the same user
    for (const Cas c : {Cas{"correcteur", 1}, Cas{"dictionnaires", 2}, Cas{"guides", 3}}) {
        SCOPED_TRACE(c.service);
        ChargeServices charge;
        charge.processusId = pid;
        charge.selection = U("chat");
        charge.titre = U("Lettre");
        charge.version = CodeQuatre("v400");
        // The text "ignoré" goes along with the selection "chat"; finding "chat" in monMot below
        // proves that the selection wins over the text.
        ASSERT_TRUE(mesServices.TraiteService(U(c.service), Charge(charge, "ignoré")));
        ASSERT_TRUE(PrendRequete());
        const RequeteTexteur& requete = RequeteTexteur::Donne();
        EXPECT_EQ(requete.monModule, c.module);
        EXPECT_EQ(requete.monMot, U("chat"));
        EXPECT_EQ(requete.monTitre, U("Lettre"));
        EXPECT_EQ(requete.monPid, pid);
        // The version travels as the four-character code written out as a number in text, not as
        // the letters "v400".
        EXPECT_EQ(requete.maVersion, UniChaine::DepuisNombre(static_cast<int32_t>(CodeQuatre("v400"))));
    }
    // The work of the list chooses the panel.
    ChargeServices charge;
    charge.processusId = pid;
    charge.ouvrage = CodeQuatre("TSyn");
    ASSERT_TRUE(mesServices.dictionnaires(Charge(charge)));
    ASSERT_TRUE(PrendRequete());
    int module = 0;
    int panneau = 0;
    // The expected panel is looked up from the work's code instead of being written as a literal,
    // so the test keeps holding if the panels are reordered.
    DonneIndicesPourCodes(kCodeModuleDictionnaires, CodeQuatre("TSyn"), module, panneau);
    EXPECT_EQ(RequeteTexteur::Donne().monPanneau, panneau);
    // Leaving a request opens nothing by itself: no working document is made and the program is
    // not brought forward.
    EXPECT_TRUE(mesDocuments.documents.empty());
    EXPECT_EQ(monCote.activations, 0);
}

// The list gives a text identifier without a process. This is accepted because the identifier
// belongs to a document that is alive in this process.
TEST_F(Services, UnTexteDuProgrammeNommeParLaProprieteEstCorrigeSurPlace) {
    DocumentQtEssai document("Il a manger une pomme.", "Lettre");
    ChargeServices charge;
    charge.texteID = document.Hote().DonneNomConnexion();
    charge.selection = U("manger");
    ASSERT_TRUE(mesServices.correcteur(Charge(charge)));
    // The service only leaves the request in the queue. Serving it here by hand resolves the text
    // identifier to a document and opens the corrector on it.
    mesRequetes.SersEnAttente();
    DocumentAppli* servi = RequeteTexteur::Donne().monDocument;
    ASSERT_NE(servi, nullptr);
    // The served document's identifier embeds the text identifier; extracting it shows that the
    // right document was found, not merely some document.
    EXPECT_EQ(DonneTexteIDDansIdentificateur(servi->DonneIdentificateur()), *charge.texteID);
    EXPECT_TRUE(Contient("correcteur1:ouvre " + servi->DonneIdentificateur().EnUTF8()));
    EXPECT_TRUE(mesDocuments.documents.empty()) << "no working document";
}

// The active application is another process and it answers, so its parameters make the request and
// the fallback that opens the guides must not run.
TEST_F(Services, UnLogicielQuiRepondDonneSaRequete) {
    const int pid = static_cast<int>(::getppid());
    monCote.applicationActive = pid;
    ReponseServices reponse;
    reponse.aTexteur = true;
    // A name of 55 characters, "Mail-" and fifty letters, which has to reach the request whole:
    // the comparison with monTexteur below would catch any cut.
    reponse.parametres.texteur = U("Mail-") + UniChaine(std::u16string(50, u'y'));
    reponse.parametres.titre = U("Courriel");
    monCote.reponse = reponse;
    ASSERT_TRUE(mesServices.guides(Texte("accord")));
    ASSERT_TRUE(PrendRequete());
    EXPECT_EQ(RequeteTexteur::Donne().monModule, kTypeModuleGuides);
    EXPECT_EQ(RequeteTexteur::Donne().monTexteur, reponse.parametres.texteur);
    // The answer sets a text name and a title but no word, so the word comes from the text of the
    // call.
    EXPECT_EQ(RequeteTexteur::Donne().monMot, U("accord"));
    EXPECT_EQ(RequeteTexteur::Donne().monPid, pid);
    EXPECT_FALSE(Contient("guides:vedette accord 0"));
}

// The active application is this very process. The command to the active window needs both a
// document window and the optional component, and the test changes only the second between its two
// corrector calls.
TEST_F(Services, DansLeProgrammeLuiMemeSeulLeCorrecteurPasseParLaFenetreActive) {
    monCote.applicationActive = static_cast<int>(::getpid());
    monCote.fenetreDocument = true;
    // Without the optional component no command is sent: the fallbacks run.
    ASSERT_TRUE(mesServices.correcteur(Texte("Texte.")));
    EXPECT_TRUE(monCote.commandes.empty());
    EXPECT_EQ(mesDocuments.documents.size(), 1u);

    monCote.composant = true;
    ASSERT_TRUE(mesServices.correcteur(Texte("Texte.")));
    EXPECT_EQ(monCote.commandes, std::vector<std::string>{"correcteur"});
    // The count stays at 1, the document of the first call: the command replaced the fallback and
    // did not come in addition to it.
    EXPECT_EQ(mesDocuments.documents.size(), 1u);
    // Same situation, but the guides open on the text as usual and add no command to the one
    // already recorded.
    ASSERT_TRUE(mesServices.guides(Texte("accord")));
    EXPECT_TRUE(Contient("guides:vedette accord 0"));
    EXPECT_EQ(monCote.commandes.size(), 1u);
}

TEST_F(Services, UnePropriteteForgeeOuDUnAutreUtilisateurEstRefuseeEtRienNeSeFait) {
    DocumentQtEssai document("Texte.", "Lettre");
    // The connection name of a living document, used as the one local identifier that must be
    // accepted; it stays valid only while document exists.
    const UniChaine vrai = document.Hote().DonneNomConnexion();
    const int moi = static_cast<int>(::getpid());
    struct Cas {
        const char* nom;
        // Empty means that the property is absent from the list, which is judged differently from
        // a property present with a bad value such as -4.
        std::optional<std::int64_t> processusId;
        std::optional<UniChaine> texteID;
        bool autreUtilisateur;
        bool accepte;
    };
    // A local identifier has to match a living text. Another program's identifier, "Mail-1234", is
    // accepted only with a process beside it. A process that no longer exists passes, since no
    // other user owns it, while a negative number is refused. The order of the rows matters: two
    // of them are picked by index further down.
    const Cas cas[] = {
        {"texte vivant", std::nullopt, vrai, false, true},
        {"texteID forgé", std::nullopt, U("!!local!!-0123456789abcdef0123456789abcdef"), false, false},
        {"adresse", std::nullopt, U("!!local!!-0x7ffd5e8c1a20"), false, false},
        {"texte d'un autre logiciel sans processus", std::nullopt, U("Mail-1234"), false, false},
        {"texte d'un autre logiciel avec processus", static_cast<std::int64_t>(::getppid()), U("Mail-1234"),
         false, true},
        {"processus d'un autre utilisateur", moi, std::nullopt, true, false},
        {"processus disparu", 0x7ffffffe, std::nullopt, false, true},
        {"processus négatif", -4, std::nullopt, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ChargeServices charge;
        charge.processusId = c.processusId;
        charge.texteID = c.texteID;
        UniChaine raison;
        // Shifting the expected uid by one makes this process look like another user's, so the
        // case needs no second account on the machine.
        const uid_t uid = c.autreUtilisateur ? ::getuid() + 1 : ::getuid();
        EXPECT_EQ(VerifieChargeServices(charge, uid, RegistreTexteursLocaux::Global(), raison), c.accepte);
        // The reason and the verdict must agree: it is empty exactly when the list is accepted. It
        // is declared inside the loop so that one case's reason cannot pass for the next one's.
        EXPECT_EQ(raison.EstVide(), c.accepte);
    }

    // Refused: no request, no working document, no module.
    for (const Cas& c : {cas[1], cas[5]}) {
        // Rows 1 and 5 are the forged identifier and the other user's process. A row inserted
        // before them in the table would silently change what is tested here.
        SCOPED_TRACE(c.nom);
        ChargeServices charge;
        charge.processusId = c.processusId;
        charge.texteID = c.texteID;
        charge.selection = U("chat");
        // Set again for each case: the forged identifier is tried with the real uid, so its
        // refusal can come only from the text.
        mesServices.MetsUidLocal(c.autreUtilisateur ? ::getuid() + 1 : ::getuid());
        for (const char* service : {"correcteur", "dictionnaires", "guides"}) {
            UniChaine raison;
            // The call carries a usable text and selection on purpose: a refused list must not
            // fall back on them and open the module all the same.
            EXPECT_FALSE(mesServices.TraiteService(U(service), Charge(charge, "chat"), &raison));
            EXPECT_FALSE(raison.EstVide());
        }
    }
    EXPECT_FALSE(RequeteTexteur::Donne().AEnAttente());
    EXPECT_TRUE(mesDocuments.documents.empty());
    // The modules are created on demand, so null pointers show that they were not even built.
    EXPECT_EQ(fabrique.dictionnaires, nullptr);
    EXPECT_EQ(fabrique.guides, nullptr);
    EXPECT_EQ(monCote.activations, 0);
}

TEST(UidProcessus, LeProprietaireDUnProcessus) {
    // The result is wider than uid_t and signed, which leaves -1 free to mean that no owner was
    // found.
    EXPECT_EQ(DonneUidProcessus(static_cast<int>(::getpid())), static_cast<long long>(::getuid()));
    EXPECT_EQ(DonneUidProcessus(0), -1);
    EXPECT_EQ(DonneUidProcessus(-1), -1);
    // Far above the largest pid that Linux hands out (4194304), so no running process can have it.
    EXPECT_EQ(DonneUidProcessus(0x7ffffffe), -1);
}

// ---- The services on the session bus and on the command line

class ServicesSurLeBus : public Services {
protected:
    void SetUp() override {
        // Tested before anything is set up, so a machine without a session bus skips these tests
        // instead of failing them.
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "pas de bus de session";
        Services::SetUp();
        monService = std::make_unique<ServicesDBus>(mesServices);
        ASSERT_TRUE(monService->Enregistre());
        // The client gets its own named connection and therefore its own unique name on the bus,
        // so its calls cross the bus as another program's would instead of staying inside the
        // service's connection.
        monClient =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client-services"));
        ASSERT_TRUE(monClient.isConnected());
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp too, and in that case there is nothing
        // to undo.
        if (IsSkipped())
            return;
        // The bus object works on mesServices, so it goes before the rest of the fixture is taken
        // down.
        monService.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client-services"));
        Services::TearDown();
    }

    // Calls a service as another program would, waits for the reply while the loop runs, then lets the
    // main loop serve what was accepted.
    QDBusMessage Appelle(const QString& service, const QString& texte, const QVariantMap& proprietes) {
        // Addressed to the unique name of the connection that carries the service, so the call
        // works without the program's well-known name being registered.
        QDBusMessage message = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
                                                              QLatin1String(kCheminObjetServices),
                                                              QLatin1String(kInterfaceServices), service);
        message << texte << proprietes;
        // Caller and service share this thread: a plain blocking wait would keep the service from
        // running, so the call is asynchronous and an event loop turns until it finishes.
        QDBusPendingCallWatcher attente(monClient.asyncCall(message));
        QEventLoop boucle;
        QObject::connect(&attente, &QDBusPendingCallWatcher::finished, &boucle, &QEventLoop::quit);
        // Entered only while the reply is outstanding, since the loop's one way out is the
        // finished signal.
        if (!attente.isFinished())
            boucle.exec();
        TourDeBoucle();
        return attente.reply();
    }
    static void TourDeBoucle() { sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements(); }

    std::unique_ptr<ServicesDBus> monService;
    // QDBusConnection has no default constructor, so the member needs some name here; SetUp
    // assigns the real connection.
    QDBusConnection monClient{QStringLiteral("")};
};

TEST_F(ServicesSurLeBus, ChaqueMethodeOuvreSonModuleEtLesProprietesDouteusesSontRefusees) {
    QDBusMessage reponse = Appelle(QStringLiteral("dictionnaires"), QStringLiteral("chat"), {});
    ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
    ASSERT_NE(fabrique.dictionnaires, nullptr);
    EXPECT_EQ(fabrique.dictionnaires->recherches.at(0).mot, "chat");

    reponse = Appelle(QStringLiteral("guides"), QStringLiteral("accord"), {});
    ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
    EXPECT_TRUE(Contient("guides:vedette accord 0"));

    // A property list naming another program's process makes the request for it.
    reponse = Appelle(QStringLiteral("correcteur"), QString(),
                      {{QStringLiteral("processusId"), static_cast<qlonglong>(::getppid())},
                       {QStringLiteral("selection"), QStringLiteral("manger")}});
    ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
    ASSERT_TRUE(PrendRequete());
    EXPECT_EQ(RequeteTexteur::Donne().monModule, kTypeModuleCorrecteur);
    EXPECT_EQ(RequeteTexteur::Donne().monMot, U("manger"));

    reponse =
        Appelle(QStringLiteral("correcteur"), QStringLiteral("chat"),
                {{QStringLiteral("texteID"), QStringLiteral("!!local!!-0123456789abcdef0123456789abcdef")}});
    // The properties are of the right type but name no living text, hence a refusal of access and
    // not an error about the arguments.
    EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurAccesRefuse));

    // The process is given as a string where a number is expected. "12" is not converted: a wrong
    // type is reported as invalid arguments, apart from the access refusals.
    reponse = Appelle(QStringLiteral("correcteur"), QStringLiteral("chat"),
                      {{QStringLiteral("processusId"), QStringLiteral("12")}});
    EXPECT_EQ(reponse.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    // Of the three corrector calls, the first became a request and the other two were refused, so
    // none made a working document.
    EXPECT_TRUE(mesDocuments.documents.empty());

    // From here on the client counts as another user, and even a call with plain text and no
    // property is refused.
    monService->MetsUidLocal(::getuid() + 1);
    reponse = Appelle(QStringLiteral("dictionnaires"), QStringLiteral("chien"), {});
    EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurAccesRefuse));
    // The one search is still that of "chat"; "chien" did not get through.
    EXPECT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
}

TEST_F(ServicesSurLeBus, LaLigneDeCommandeTransmetALInstance) {
    ServiceLigneDeCommande service;
    QString erreur;
    // The work given by "-ouvrage" becomes a property of the call, so what arrives is a request in
    // the queue and not a dictionary opened directly on the text.
    ASSERT_TRUE(LisServiceLigneDeCommande({QStringLiteral("Quillane"), QStringLiteral("-dictionnaires"),
                                           QStringLiteral("maison"), QStringLiteral("-ouvrage"),
                                           QStringLiteral("TSyn")},
                                          service, erreur));
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    ASSERT_TRUE(
        EnvoieServiceAInstance(monClient, QDBusConnection::sessionBus().baseService(), service, erreur))
        << erreur.toStdString();
    TourDeBoucle();
    ASSERT_TRUE(PrendRequete());
    EXPECT_EQ(RequeteTexteur::Donne().monModule, kTypeModuleDictionnaires);
    EXPECT_EQ(RequeteTexteur::Donne().monMot, U("maison")) << "the text stands for the missing selection";

    // Reading the arguments succeeds, because it does not look for the text; the identifier is
    // refused only when the instance examines the call.
    ASSERT_TRUE(LisServiceLigneDeCommande({QStringLiteral("Quillane"), QStringLiteral("-correcteur"),
                                           QStringLiteral("x"), QStringLiteral("-texteID"),
                                           QStringLiteral("!!local!!-00")},
                                          service, erreur));
    EXPECT_FALSE(
        EnvoieServiceAInstance(monClient, QDBusConnection::sessionBus().baseService(), service, erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

// The text of "-correcteur" is said to come from the command line, whether the process served it itself
// or handed it to the running copy; another program's call keeps the origin of the services.
TEST_F(ServicesSurLeBus, LeTexteDeLaLigneDeCommandeEnPorteLaProvenance) {
    ServiceLigneDeCommande service;
    QString erreur;
    ASSERT_TRUE(LisServiceLigneDeCommande(
        {QStringLiteral("Quillane"), QStringLiteral("-correcteur"), QStringLiteral("Le chat dort.")}, service,
        erreur));
    ASSERT_TRUE(
        EnvoieServiceAInstance(monClient, QDBusConnection::sessionBus().baseService(), service, erreur))
        << erreur.toStdString();
    TourDeBoucle();
    ASSERT_EQ(mesDocuments.documents.size(), 1u);
    // This call and the plain one below both come from monClient, so the origin cannot be deduced
    // from the connection: it has to travel with the call.
    EXPECT_EQ(mesDocuments.documents[0]->provenance, kProvenanceLigneDeCommande);
    EXPECT_EQ(mesDocuments.documents[0]->Texte(), QStringLiteral("Le chat dort."));

    const QDBusMessage reponse = Appelle(QStringLiteral("correcteur"), QStringLiteral("Il a manger."), {});
    ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
    ASSERT_EQ(mesDocuments.documents.size(), 2u);
    EXPECT_EQ(mesDocuments.documents[1]->provenance, kProvenanceServices);

    // Writable arrays closed by a null pointer, in the shape of main's argv; the count passed
    // along leaves the null out.
    char nom[] = "Quillane";
    char option[] = "-correcteur";
    char texte[] = "La maison est grande.";
    char* arguments[] = {nom, option, texte, nullptr};
    int code = -1;
    // Condition for the part that follows: if a program owned the name, the call would go to it
    // and the service would not be kept for this process.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(QLatin1String(kNomBusQuillane)));
    // False tells the caller to go on starting the program; the service read from the arguments is
    // kept and served on the next call below.
    EXPECT_FALSE(TraiteServiceLigneDeCommande(3, arguments, &code));
    QString raison;
    EXPECT_TRUE(ServeServiceLigneDeCommandeEnAttente(mesServices, &raison)) << raison.toStdString();
    ASSERT_EQ(mesDocuments.documents.size(), 3u);
    EXPECT_EQ(mesDocuments.documents[2]->provenance, kProvenanceLigneDeCommande);
}

// Follows both outcomes of a service on the command line: kept until this process can serve it,
// then, once the name is owned on the bus, passed on with an exit code.
TEST_F(ServicesSurLeBus, LaLigneDeCommandeAttendLeProgrammeQuandAucuneInstanceNeTourne) {
    char nom[] = "Quillane";
    char option[] = "-guides";
    char texte[] = "accord";
    char* arguments[] = {nom, option, texte, nullptr};
    int code = -1;
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(QLatin1String(kNomBusQuillane)));
    EXPECT_FALSE(TraiteServiceLigneDeCommande(3, arguments, &code));
    // The exit code is written only when the process is to end, so it keeps its initial -1 here.
    EXPECT_EQ(code, -1);
    ASSERT_TRUE(ServiceLigneDeCommandeEstEnAttente());
    EXPECT_FALSE(Contient("guides:vedette accord 0"));
    QString raison;
    EXPECT_TRUE(ServeServiceLigneDeCommandeEnAttente(mesServices, &raison)) << raison.toStdString();
    EXPECT_TRUE(Contient("guides:vedette accord 0"));
    // Serving consumes the pending service; it cannot be rendered twice.
    EXPECT_FALSE(ServiceLigneDeCommandeEstEnAttente());

    // With the program on the bus, the call goes to it and the process is done.
    ASSERT_TRUE(QDBusConnection::sessionBus().registerService(QLatin1String(kNomBusQuillane)));
    char autre[] = "chien";
    char dictionnaires[] = "-dictionnaires";
    char* versInstance[] = {nom, dictionnaires, autre, nullptr};
    // The test's own session connection owns the name, so this process plays both the new copy and
    // the running instance. True means that the new copy has nothing left to do.
    EXPECT_TRUE(TraiteServiceLigneDeCommande(3, versInstance, &code));
    EXPECT_EQ(code, 0);
    TourDeBoucle();
    ASSERT_NE(fabrique.dictionnaires, nullptr);
    EXPECT_EQ(fabrique.dictionnaires->recherches.at(0).mot, "chien");
    char forge[] = "!!local!!-00";
    char cle[] = "-texteID";
    char* refuse[] = {nom, dictionnaires, autre, cle, forge, nullptr};
    // A refusal by the instance also ends the process: the result is still true, and the failure
    // shows only in the exit code 1.
    EXPECT_TRUE(TraiteServiceLigneDeCommande(5, refuse, &code));
    EXPECT_EQ(code, 1);
    // The name belongs to the shared session connection and would survive the test, breaking those
    // that first check that it is free.
    QDBusConnection::sessionBus().unregisterService(QLatin1String(kNomBusQuillane));
}

TEST(LigneDeCommandeServices, LesArguments) {
    struct Cas {
        QStringList arguments;
        // Says whether the line asks for a service, even badly. A faulty request has both service
        // and erreur true, which separates it from an ordinary start where both are false.
        bool service;
        bool erreur;
        const char* nom;
        const char* texte;
        QVariantMap proprietes;
    };
    const QString q = QStringLiteral("Quillane");
    // "-version" alone does not ask for a service, but beside "-dictionnaires" it becomes a
    // property, turned from "v400" into its code. The faulty rows cover a value that is not a
    // number, a negative process, a work longer than four letters, a missing value and two
    // services on one line.
    const Cas cas[] = {
        {{q}, false, false, "", "", {}},
        {{q, QStringLiteral("-TestDePerformance"), QStringLiteral("f.txt")}, false, false, "", "", {}},
        {{q, QStringLiteral("-version"), QStringLiteral("OCor")}, false, false, "", "", {}},
        {{q, QStringLiteral("-guides"), QStringLiteral("accord")}, true, false, "guides", "accord", {}},
        {{q, QStringLiteral("-correcteur")}, true, false, "correcteur", "", {}},
        {{q, QStringLiteral("-correcteur"), QStringLiteral("-processusId"), QStringLiteral("42")},
         true,
         false,
         "correcteur",
         "",
         {{QStringLiteral("processusId"), 42LL}}},
        {{q, QStringLiteral("-dictionnaires"), QStringLiteral("chat"), QStringLiteral("-selection"),
          QStringLiteral("chien"), QStringLiteral("-version"), QStringLiteral("v400")},
         true,
         false,
         "dictionnaires",
         "chat",
         {{QStringLiteral("selection"), QStringLiteral("chien")},
          {QStringLiteral("version"), QVariant::fromValue<uint>(CodeQuatre("v400"))}}},
        {{q, QStringLiteral("-correcteur"), QStringLiteral("-processusId"), QStringLiteral("douze")},
         true,
         true,
         "",
         "",
         {}},
        {{q, QStringLiteral("-correcteur"), QStringLiteral("-processusId"), QStringLiteral("-3")},
         true,
         true,
         "",
         "",
         {}},
        {{q, QStringLiteral("-guides"), QStringLiteral("-ouvrage"), QStringLiteral("TROPLONG")},
         true,
         true,
         "",
         "",
         {}},
        {{q, QStringLiteral("-guides"), QStringLiteral("-titre")}, true, true, "", "", {}},
        {{q, QStringLiteral("-guides"), QStringLiteral("-correcteur")}, true, true, "", "", {}},
        // The service option taken for the value of the one before it left a call without a service.
        {{q, QStringLiteral("-selection"), QStringLiteral("-correcteur")}, true, true, "", "", {}},
        {{q, QStringLiteral("-titre"), QStringLiteral("-guides"), QStringLiteral("texte")},
         true,
         true,
         "",
         "",
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ServiceLigneDeCommande service;
        QString erreur;
        EXPECT_EQ(LisServiceLigneDeCommande(c.arguments, service, erreur), c.service);
        EXPECT_EQ(!erreur.isEmpty(), c.erreur) << erreur.toStdString();
        // The name, text and properties are compared only for a well-formed request; after an
        // error their content is not specified by this test.
        if (!c.service || c.erreur)
            continue;
        EXPECT_EQ(service.nom, QLatin1String(c.nom));
        EXPECT_EQ(service.texte, QString::fromUtf8(c.texte));
        EXPECT_EQ(service.proprietes, c.proprietes);
    }
}

TEST(ChargeServicesDBus, LesTypesDesProprietes) {
    struct Cas {
        QVariantMap valeurs;
        bool valide;
    };
    // A work may come as four letters, so "TSy" is refused, as is -1. The unknown property with
    // 3.5 is ignored rather than rejected, while a known one of the wrong type, such as a byte
    // array for the text identifier, makes the whole list invalid.
    const Cas cas[] = {
        {{}, true},
        {{{QStringLiteral("processusId"), 12},
          {QStringLiteral("selection"), QStringLiteral("chat")},
          {QStringLiteral("ouvrage"), QStringLiteral("TSyn")},
          {QStringLiteral("version"), 400u},
          {QStringLiteral("inconnue"), 3.5}},
         true},
        {{{QStringLiteral("processusId"), QStringLiteral("12")}}, false},
        {{{QStringLiteral("selection"), 12}}, false},
        {{{QStringLiteral("texteID"), QByteArray("!!local!!-00")}}, false},
        {{{QStringLiteral("ouvrage"), QStringLiteral("TSy")}}, false},
        {{{QStringLiteral("ouvrage"), -1}}, false},
    };
    for (const Cas& c : cas) {
        ChargeServices charge;
        QString raison;
        EXPECT_EQ(LisChargeServices(c.valeurs, charge, raison), c.valide) << raison.toStdString();
        if (c.valide) {
            ChargeServices relue;
            // An accepted list is written back to a map and read again, so the writer and the
            // reader must agree on names and types; for "TSyn" the work has to come back as the
            // same code.
            ASSERT_TRUE(LisChargeServices(VersVariantMap(charge), relue, raison));
            EXPECT_EQ(relue.processusId, charge.processusId);
            EXPECT_EQ(relue.ouvrage, charge.ouvrage);
        }
    }
}

} // namespace
