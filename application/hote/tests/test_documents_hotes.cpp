// The program's documents as text hosts (HoteQuilDocument, QuilDocDeTravail) over the real document
// controller: their names in the registry, the road of their commands to the corrector, and the
// working document's origin, clipboard and copy-and-close.

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/hote/CoteServicesQt.h"
#include "application/hote/DocumentsHotes.h"
#include "application/hote/QuilDocDeTravail.h"
#include "application/requetes/QuilSystemServices.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/tests/FixtureAppli.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/RegistreTexteursLocaux.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Fils.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DTextView.h"
#include "ChainesEssai.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>

namespace {

// Refuses or leaves unanswered what the controller would ask the user, so that no dialog blocks a
// test. In particular, a modified document is closed without being saved when the controller asks
// about it.
class QuestionsDocumentsMuettes final : public IQuestionsDocuments {
public:
    ReponseEnregistrement DemandeEnregistrement(QuilDocument&, bool) override {
        return ReponseEnregistrement::NePasEnregistrer;
    }
    bool DemandeEnregistrementEnUTF8(QuilDocument&, EncodageTexte) override { return false; }
    bool DemandeConversion(QuilDocument&, const QuestionConversion&) override { return false; }
    // The empty path stands for a cancelled dialog; the type passed by reference is left as the
    // caller set it.
    QString DemandeCheminEnregistrement(QuilDocument&, const std::vector<TypeDocument>&,
                                        TypeDocument&) override {
        return QString();
    }
    QStringList DemandeCheminsOuverture() override { return {}; }
    void SignaleErreur(QuilDocument*, const QString&, const QString&) override {}
};

// Preferences held in a map keyed by the UTF-16 text of the key. The map is public so that a test
// can seed a preference before the code under test reads it, and look afterwards at what was
// written.
class DefautsMemoire final : public IDefautsUtilisateur {
public:
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        // Looks up with find because the method is const and a read must not create an entry. An
        // unknown key gives a default-constructed value, not an error.
        const auto it = valeurs.find(cle.u16());
        return it == valeurs.end() ? sdd::Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override { valeurs[cle.u16()] = valeur; }
    std::map<std::u16string, sdd::Valeur> valeurs;
};

// Plays the user in front of a working document: each question is counted, then answered with the
// value the test has set. The counters show whether a question was asked at all, which the answer
// alone would not tell.
class QuestionsTravailEssai final : public IQuestionsDocDeTravail {
public:
    bool DemandeFermetureSansReport(QWidget*) override {
        ++demandesFermeture;
        return fermer;
    }
    bool MontreAvisCopie(QWidget*) override {
        ++avis;
        return cocheNePlusMontrer;
    }
    int demandesFermeture = 0;
    int avis = 0;
    // False by default, so a test that sets nothing behaves like a user who refuses to close and
    // leaves the notice unticked.
    bool fermer = false;
    bool cocheNePlusMontrer = false;
};

// Builds a started application with a real document controller and plugs the fixture's own objects
// into the program-wide hooks: the request server, the working document's questions and the
// extension folders. TearDown has to unplug them, since the hooks would otherwise point at members
// of a destroyed fixture.
class DocumentsHotes : public AppliEssai {
protected:
    void SetUp() override {
        ASSERT_TRUE(monDossier.isValid());
        GestionnaireExtensionsTexteurs::MetsDossiersExtensions({UniChemin::DepuisNatif(DOSSIER_MISSIVEL)});
        // The main loop's queue and the current request are shared by the whole process. They are
        // emptied before the application starts, so that a call left by an earlier test does not
        // run in this one.
        sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente();
        RequeteTexteur::Donne().OublieEnAttente();
        RequeteTexteur::Donne().monDocument = nullptr;
        CreeAppliDemarree();
        // The recovery folder lies inside the temporary directory, so each test starts without
        // recovered documents and leaves none behind. The controller receives plain pointers to
        // the questions and the defaults, which the fixture keeps owning.
        monControleur = std::make_unique<QuilDocumentController>(
            &mesQuestions, DepuisQStringChemin(monDossier.filePath("recuperation")), &mesDefauts);
        monControleur->MetsDelaiAutoEnregistrement(0);
        AttacheHotesDocuments(*monControleur);
        maFabrique = std::make_unique<FabriqueDocumentsQt>(*monControleur);
        MetsServeurRequetesDocuments(&mesRequetes);
        QuilDocDeTravail::MetsQuestions(&mesQuestionsTravail);
    }
    // Undoes SetUp from the outside in: first the global pointers to members of the fixture, then
    // the factory built on the controller, then what the application still has open, and the
    // controller last.
    void TearDown() override {
        QuilDocDeTravail::MetsQuestions(nullptr);
        MetsServeurRequetesDocuments(nullptr);
        maFabrique.reset();
        // The application may be missing: a failed assertion at the top of SetUp returns before it
        // is created, and GoogleTest still calls TearDown.
        if (appli)
            appli->FermeTout(nullptr);
        monControleur.reset();
        GestionnaireExtensionsTexteurs::MetsDossiersExtensions({});
    }

    // The corrector's zone of the document of the last request, after it attached.
    static std::shared_ptr<InterfaceZoneDeTexte> ZoneCorrecteur(IQuilDocument* document) {
        AgentTexteur* agent = document->DonneAgentTexteur();
        if (!agent)
            return nullptr;
        // Plays the corrector's part by hand: it attaches to the agent, here without a window, and
        // then asks for the zones. The agent's list is read after that loading.
        agent->AttacheCorrecteur(nullptr);
        agent->ChargeZones();
        // A document of the program is expected to offer a single zone. Any other number gives
        // null, so the callers' ASSERT_NE fails instead of a test going on with an arbitrary zone.
        return agent->DonneZones().size() == 1 ? agent->DonneZones()[0]->zone : nullptr;
    }

    QTemporaryDir monDossier;
    QuestionsDocumentsMuettes mesQuestions;
    QuestionsTravailEssai mesQuestionsTravail;
    DefautsMemoire mesDefauts;
    // Declared after the questions and the defaults whose addresses it receives. Members are
    // destroyed in reverse order, so both outlive it.
    std::unique_ptr<QuilDocumentController> monControleur;
    std::unique_ptr<FabriqueDocumentsQt> maFabrique;
    // Must stay above mesRequetes, whose initializer dereferences this pointer; members are
    // initialized in the order of their declaration.
    std::unique_ptr<IServicesRequetes> mesServices = CreeServicesRequetesAppli();
    RequetesTexteursCocoa mesRequetes{*mesServices};
};

TEST_F(DocumentsHotes, LaCommandeDuDocumentLeCorrigeParLaRouteDesConnecteurs) {
    QuilDocument* document = monControleur->NouveauDocument(false);
    document->DonneTextView()->setPlainText(QStringLiteral("Il a manger une pomme."));
    IQuilDocument* cote = DonneIQuilDocument(document);
    ASSERT_NE(cote, nullptr);
    EXPECT_EQ(document->DonneConnID().size(), kLongueurNomConnexion);
    // The name leads back to the very host object of the document, not to a copy or an equivalent:
    // the pointers are compared.
    EXPECT_EQ(RegistreTexteursLocaux::Global().TrouveTexteurLocal(DepuisQString(document->DonneConnID())),
              cote->DonneHote());

    // Starts from the command of the document itself rather than from a direct request, so the
    // whole road is covered: command, request server, agent, opened corrector.
    document->doCmdCorrecteur();
    const std::shared_ptr<InterfaceZoneDeTexte> zone = ZoneCorrecteur(cote);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(Contient("correcteur1:ouvre " + cote->DonneAgentTexteur()->DonneIdentificateur().EnUTF8()));
    EXPECT_EQ(cote->DonneAgentTexteur()->DonneNomDocument(), DepuisQString(document->DonneTitre()));
    // Positions count characters and the end is excluded: in "Il a manger une pomme." the range 5
    // to 11 is "manger". The replacement has five characters instead of six, so the rest of the
    // sentence moves back by one.
    zone->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_EQ(document->DonneTextView()->toPlainText(), QStringLiteral("Il a mangé une pomme."));
}

TEST_F(DocumentsHotes, UnDocumentFermeNEstPlusJoignableParSonAncienNom) {
    QuilDocument* document = monControleur->NouveauDocument(false);
    document->DonneTextView()->setPlainText(QStringLiteral("Texte."));
    // The name is kept before closing because the document loses it: afterwards DonneConnID is
    // empty and could no longer be used to question the registry.
    const UniChaine nom = DepuisQString(document->DonneConnID());
    ASSERT_NE(RegistreTexteursLocaux::Global().TrouveTexteurLocal(nom), nullptr);
    document->FermeSansDemander();
    EXPECT_EQ(RegistreTexteursLocaux::Global().TrouveTexteurLocal(nom), nullptr);
    EXPECT_TRUE(document->DonneConnID().isEmpty());
}

// The line above a working document's text names where the text came from: the command line's text
// is not said to come from a menu.
TEST_F(DocumentsHotes, LeDocumentDeTravailNommeLaProvenanceDeSonTexte) {
    const struct {
        int provenance;
        const char* ligne;
    } cas[] = {{kProvenanceServices, "Texte provenant du menu Services"},
               {kProvenanceLigneDeCommande, "Texte provenant de la ligne de commande"}};
    CoteServicesQt cote(monControleur.get());
    QuilSystemServices services(cote, mesRequetes);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        AppelServices appel;
        appel.texte = U("Le chat dort.");
        appel.provenance = c.provenance;
        // The document of the previous round is still open, so the count is compared with the one
        // taken just before the call. The new document is then the last of the list.
        const std::size_t avant = monControleur->DonneDocuments().size();
        ASSERT_TRUE(services.correcteur(appel));
        ASSERT_EQ(monControleur->DonneDocuments().size(), avant + 1);
        auto* travail = qobject_cast<QuilDocDeTravail*>(monControleur->DonneDocuments().back());
        ASSERT_NE(travail, nullptr);
        EXPECT_EQ(travail->provenance(), c.provenance);
        EXPECT_EQ(travail->DonneLigneProvenanceAffichee(), QString::fromUtf8(c.ligne));
    }
}

TEST_F(DocumentsHotes, LeServiceCorrecteurOuvreUnDocumentDeTravailSurLeTexte) {
    CoteServicesQt cote(monControleur.get());
    QuilSystemServices services(cote, mesRequetes);
    AppelServices appel;
    appel.texte = U("Il a manger.");
    ASSERT_TRUE(services.correcteur(appel));
    ASSERT_EQ(monControleur->DonneDocuments().size(), 1u);
    auto* travail = qobject_cast<QuilDocDeTravail*>(monControleur->DonneDocuments()[0]);
    ASSERT_NE(travail, nullptr);
    EXPECT_EQ(travail->provenance(), kProvenanceServices);
    EXPECT_EQ(travail->DonneLigneProvenanceAffichee(), QStringLiteral("Texte provenant du menu Services"));
    // Compares the beginning of the title, which leaves room for whatever may follow it.
    EXPECT_TRUE(travail->DonneFenetre()->windowTitle().startsWith(QStringLiteral("Document de travail")));
    EXPECT_EQ(travail->DonneTexte(), U("Il a manger."));
    const std::shared_ptr<InterfaceZoneDeTexte> zone = ZoneCorrecteur(travail);
    ASSERT_NE(zone, nullptr) << "sent to the corrector";
    zone->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_EQ(travail->DonneTexte(), U("Il a mangé."));
}

TEST_F(DocumentsHotes, LeDocumentDeTravailPrendLeMeilleurFormatDuPressePapier) {
    // What a clipboard holds and what must come of it: the result of prendsPasteboard, the text of
    // the document afterwards, and whether its first character is bold.
    struct Cas {
        const char* nom;
        std::function<void(QMimeData&)> remplis;
        bool pris;
        QString texte;
        bool gras;
    };
    const Cas cas[] = {
        {"HTML et texte",
         [](QMimeData& d) {
             // The plain text differs from the rich one on purpose. If the document took the
             // poorer format, it would read "Brut" instead of "Gras seul".
             d.setHtml(QStringLiteral("<b>Gras</b> seul"));
             d.setText(QStringLiteral("Brut"));
         },
         true, QStringLiteral("Gras seul"), true},
        {"RTF et texte",
         [](QMimeData& d) {
             // The blank after \b ends the control word and is not text, while the one after the
             // brace is. The reader must therefore give "Gras seul" with a single blank.
             d.setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi {\\b Gras} seul}"));
             d.setText(QStringLiteral("Brut"));
         },
         true, QStringLiteral("Gras seul"), true},
        {"texte", [](QMimeData& d) { d.setText(QStringLiteral("Brut")); }, true, QStringLiteral("Brut"),
         false},
        {"RTF illisible",
         [](QMimeData& d) { d.setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 {{{ ouvert")); }, false,
         QStringLiteral("avant"), false},
        {"rien", [](QMimeData&) {}, false, QStringLiteral("avant"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QuilDocDeTravail* travail = QuilDocDeTravail::Cree(*monControleur, kProvenancePressePapier, false);
        // Gives the document a known content first. When nothing usable is on the clipboard the
        // call returns false and "avant" must still be there: a refusal does not empty the
        // document.
        travail->MetsTexte(U("avant"));
        QMimeData donnees;
        c.remplis(donnees);
        EXPECT_EQ(travail->prendsPasteboard(donnees), c.pris);
        EXPECT_EQ(travail->DonneDocumentTexte()->toPlainText(), c.texte);
        QTextCursor curseur(travail->DonneDocumentTexte());
        // A cursor's charFormat describes the character before it, so position 1 gives the format
        // of the first letter.
        curseur.setPosition(1);
        EXPECT_EQ(curseur.charFormat().fontWeight() >= QFont::Bold, c.gras);
        travail->FermeSansDemander();
    }
}

TEST_F(DocumentsHotes, CopierEtFermerMetLeTexteAuPressePapierEtNeMontreLAvisQueTantQuOnLeVeut) {
    // The dictionary of alerts already holds a setting that has nothing to do with this notice.
    // Finding its 7 again further down shows that ticking the box adds a key and does not replace
    // the dictionary.
    mesDefauts.valeurs[u"prefsAlertes"] = sdd::Valeur::NouveauDictionnaire();
    mesDefauts.valeurs[u"prefsAlertes"][UniChaine("autre")] = sdd::Valeur(7);

    // An empty document sent to the corrector: an RTF type without data, the corrector closed, the
    // notice shown and ticked.
    QuilDocDeTravail* vide = QuilDocDeTravail::Cree(*monControleur, kProvenancePressePapier, false);
    LanceRequeteDocument(vide, kTypeModuleCorrecteur, 0);
    ASSERT_NE(vide->DonneAgentTexteur(), nullptr);
    doubles::CorrecteurEssai* ouvert = fabrique.correcteurs.back();
    vide->DonneAgentTexteur()->AttacheCorrecteur(ouvert); // as the corrector does when it opens it
    // The name is copied before the button is pressed, so that the later search in the log does
    // not have to go through a corrector that has been closed.
    const std::string correcteur = ouvert->nom;
    mesQuestionsTravail.cocheNePlusMontrer = true;
    vide->clicSurBoutonFermer();
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    EXPECT_TRUE(donnees->hasFormat(QStringLiteral("text/rtf")));
    // The type is announced although it carries no bytes, hence the two checks: hasFormat alone
    // would not tell an empty copy from a full one.
    EXPECT_TRUE(donnees->data(QStringLiteral("text/rtf")).isEmpty());
    EXPECT_TRUE(Contient(correcteur + ":ferme"));
    EXPECT_EQ(mesQuestionsTravail.avis, 1);
    EXPECT_TRUE(monControleur->DonneDocuments().empty()) << "closed";
    const sdd::Valeur& alertes = mesDefauts.valeurs[u"prefsAlertes"];
    ASSERT_TRUE(alertes.EstDictionnaire());
    EXPECT_EQ(alertes.Cherche(UniChaine("autre"))->DonneEntier(), 7);
    EXPECT_TRUE(alertes.Cherche(UniChaine("nePlusAlerterCopierFermer"))->DonneBooleen());

    // Next time: closed at once; the clipboard carries HTML, RTF and plain text.
    QuilDocDeTravail* plein = QuilDocDeTravail::Cree(*monControleur, kProvenanceServices, false);
    QMimeData html;
    html.setHtml(QStringLiteral("<p>Un <b>mot</b></p>"));
    ASSERT_TRUE(plein->prendsPasteboard(html));
    plein->clicSurBoutonFermer();
    // Still 1 from the first closing: the choice saved in the preferences kept the notice from
    // being shown again.
    EXPECT_EQ(mesQuestionsTravail.avis, 1);
    // Asked again because the second copy replaced the content of the clipboard; the pointer
    // obtained earlier belonged to the previous content.
    donnees = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(donnees->hasHtml());
    EXPECT_EQ(donnees->text(), QStringLiteral("Un mot"));
    EXPECT_TRUE(donnees->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    EXPECT_TRUE(monControleur->DonneDocuments().empty());
}

TEST_F(DocumentsHotes, FermerUnDocumentDeTravailModifieDemandeConfirmation) {
    QuilDocDeTravail* travail = QuilDocDeTravail::Cree(*monControleur, kProvenanceServices, false);
    travail->MetsTexte(U("Texte."));
    // Marks the document as modified by hand, which puts it in the state where closing has to be
    // confirmed.
    travail->DonneDocumentTexte()->setModified(true);
    QCloseEvent fermeture;
    // sendEvent calls the handlers before it returns, so the question has been asked and its
    // answer applied when the next line looks, without running an event loop.
    QCoreApplication::sendEvent(travail->DonneFenetre(), &fermeture);
    EXPECT_EQ(mesQuestionsTravail.demandesFermeture, 1);
    EXPECT_EQ(monControleur->DonneDocuments().size(), 1u) << "« Annuler » keeps it";
    // The same gesture with the other answer: the first refusal left the document open and able to
    // be closed later.
    mesQuestionsTravail.fermer = true;
    QCoreApplication::sendEvent(travail->DonneFenetre(), &fermeture);
    EXPECT_TRUE(monControleur->DonneDocuments().empty());
}

TEST_F(DocumentsHotes, UnDocumentExterneActiveSonBoutonALaPremiereSaisie) {
    // The fixture's address serves as a recognizable mark for the external document; the test
    // checks that it comes back unchanged from docExterne.
    IDocDeTravail* cote = CreeDocDeTravailExterne(kProvenanceCourrielleur, this);
    auto* travail = dynamic_cast<QuilDocDeTravail*>(cote);
    ASSERT_NE(travail, nullptr);
    EXPECT_EQ(travail->docExterne(), this);
    EXPECT_EQ(travail->DonneLigneProvenanceAffichee(), QStringLiteral("Texte provenant d’Entourage"));
    EXPECT_FALSE(travail->EstActifBoutonFermer());
    // Inserts through a cursor on the text document, without keyboard or focus. One character is
    // enough to pass the button from inactive to active.
    QTextCursor(travail->DonneDocumentTexte()).insertText(QStringLiteral("a"));
    EXPECT_TRUE(travail->EstActifBoutonFermer());
}

} // namespace
