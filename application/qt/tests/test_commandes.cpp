// The application's commands: reading aloud, prism menus, help, preferences and the windows of other
// modules; the request server when the bus name cannot be had.

#include "FixtureCtrlApp.h"
#include "NomsCasEssai.h"

#include "application/Appli.h"
#include "application/FenModule.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/StockPreferences.h"
#include "application/qt/CApp.h"
#include "application/qt/LectureSelection.h"
#include "application/qt/MenusPrismes.h"
#include "application/qt/ServeurRequetesAppli.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Reglage.h"
#include "fondrel/Reglages.h"
#include "fondrel/Valeur.h"
#include "lexivor/Prisme.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

#include <optional>
#include <ostream>

namespace {

using essai::FixtureCtrlApp;

// ---- Reading aloud

struct CasLecture {
    // Handed to MetsLangues before startup. The case with 0 shows that an available speech engine
    // is not enough: without a language both reading commands stay disabled.
    int langue;
    bool disponible;
    // The state expected straight after startup. After the later validation the test looks at the
    // language alone, so a case that starts out refused, such as 3 with no engine, can still end
    // up enabled.
    bool permise;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct; otherwise a failing case is printed as raw bytes.
void PrintTo(const CasLecture& cas, std::ostream* flux) {
    *flux << "langue " << cas.langue << (cas.disponible ? ", disponible" : ", absente");
}

class LectureParDisponibilite : public FixtureCtrlApp, public ::testing::WithParamInterface<CasLecture> {};

TEST_P(LectureParDisponibilite, LaCommandeSuitLaDisponibiliteDeLaSynthese) {
    const CasLecture& cas = GetParam();
    MetsLangues(cas.langue);
    // Set before Demarre because the first checks read the actions as startup leaves them, with no
    // validation in between.
    syntheseDisponible = cas.disponible;
    CtrlApp& ctrl = Demarre();
    for (const char* nom : {"lireSelection", "arreterLecture"}) {
        QAction* action = ctrl.DonneAction(QString::fromLatin1(nom));
        ASSERT_NE(action, nullptr) << nom;
        EXPECT_EQ(action->isEnabled(), cas.permise) << nom;
    }
    // The engine appears later (installed while the program runs): the next validation sees it.
    syntheseDisponible = true;
    // Changing the flag does not touch the actions by itself; this call makes them look again. For
    // {3, absent} lireSelection goes from disabled to enabled, while for {0, available} it remains
    // disabled.
    ctrl.ValideActions();
    EXPECT_EQ(ctrl.DonneAction(QStringLiteral("lireSelection"))->isEnabled(), cas.langue != 0);
}

INSTANTIATE_TEST_SUITE_P(Cas, LectureParDisponibilite,
                         ::testing::Values(CasLecture{3, true, true}, CasLecture{3, false, false},
                                           CasLecture{0, true, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique. The three cases give langue3_disponible,
                             // langue3_absente and langue0_disponible; a new case repeating a
                             // language and availability pair would clash even with another
                             // expected result.
                             return "langue" + std::to_string(info.param.langue) +
                                    (info.param.disponible ? "_disponible" : "_absente");
                         });

TEST(LecteurSelection, RienALireOuPersonnePourLire) {
    essai::AssureApplicationQt();
    LecteurSelection lecteur;
    EXPECT_FALSE(lecteur.Lis(QStringLiteral("  \n ")));
    // The refusal of real text is checked only where no engine is present. On a machine that has
    // one, this call would start speaking during the tests. Blank text, above, must be refused in
    // both situations.
    if (!LecteurSelection::EstDisponible()) {
        EXPECT_FALSE(lecteur.Lis(QStringLiteral("Bonjour")));
    }
    // Stopping when nothing is being read has to be harmless, since neither earlier call is
    // expected to have started a reading.
    lecteur.Arrete();
    EXPECT_FALSE(lecteur.EstEnLecture());
}

// ---- Copy

TEST_F(FixtureCtrlApp, CopierPasseParLePremierObjetQuiCopie) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    QWidget fenetre;
    QLineEdit ligne(QStringLiteral("Bonjour le monde"), &fenetre);
    // Eight characters, "Bonjour" and its space, come before the selection, so start 8 and length
    // 2 pick out "le", the text then expected on the clipboard.
    ligne.setSelection(8, 2);
    EXPECT_EQ(CtrlApp::DonneCibleCopie(&ligne), &ligne);
    EXPECT_TRUE(ctrl.CopieSelection(&ligne));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("le"));

    // A sibling of the line edit, which still has its selection. The null target shows that the
    // search does not wander sideways to another child of the same window.
    QWidget sansCopie(&fenetre);
    EXPECT_EQ(CtrlApp::DonneCibleCopie(&sansCopie), nullptr);
    EXPECT_FALSE(ctrl.CopieSelection(&sansCopie));
    // Nothing has the focus here: the command waits for something to copy.
    ctrl.ValideActions();
    EXPECT_FALSE(ctrl.DonneAction(QStringLiteral("copier"))->isEnabled());
}

// ---- Menus under a modal window

// An alert modal to one window leaves the others usable, and they all carry the application's menus:
// while it is up no item may act, in no window; once it goes, the items come back by themselves.
TEST_F(FixtureCtrlApp, SousUneAlerteModaleALaFenetreAucunMenuNAgit) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    // Reads the actions afresh at each call and keeps the names in a fixed order, so the lists
    // taken before, during and after the alert can be compared directly. Each name must exist, as
    // the pointer is used without a check.
    const auto actives = [&ctrl] {
        QStringList noms;
        for (const char* nom : {"toutFermer", "aPropos", "modules", "reglages", "quitter", "aideGuide"})
            if (ctrl.DonneAction(QString::fromLatin1(nom))->isEnabled())
                noms << QString::fromLatin1(nom);
        return noms;
    };
    const QStringList avant = actives();
    // All six must be enabled to begin with; otherwise the empty lists expected under the alert
    // could come from items that were already disabled.
    ASSERT_EQ(avant.size(), 6) << avant.join(u' ').toStdString();

    QWidget fenetre;
    fenetre.show();
    auto* alerte = new QMessageBox(QMessageBox::Warning, QStringLiteral("Titre"), QStringLiteral("Alerte"),
                                   QMessageBox::Ok, &fenetre);
    alerte->setWindowModality(Qt::WindowModal);
    // Unlike exec(), open() returns at once, which lets the test examine the menus while the alert
    // is still up. Events are then processed so that anything queued by the opening takes effect
    // before the check.
    alerte->open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(actives().isEmpty()) << actives().join(u' ').toStdString();
    // A menu that opens meanwhile stays as it is.
    ctrl.ValideActions();
    EXPECT_TRUE(actives().isEmpty()) << actives().join(u' ').toStdString();

    // Closes the box without destroying it, as it was not set to delete itself on closing. No
    // ValideActions follows: the items have to come back through event processing alone.
    alerte->done(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(actives(), avant);
    delete alerte;
}

// ---- Prism menus

QMenu* MenuPrisme(CtrlApp& ctrl, int index) {
    // Looks the menu up by object name, so it exists only once the menu bar has been built, and
    // the result is null if no child bears that name. Callers pass 0 to 3, the order of the
    // expected lists in the test below.
    return ctrl.DonneBarreMenus()->findChild<QMenu*>(QString::fromLatin1(CtrlApp::kMenusPrismes[index]));
}

QStringList Titres(const QMenu* menu) {
    QStringList titres;
    for (const QAction* action : menu->actions())
        titres << action->text();
    return titres;
}

TEST_F(FixtureCtrlApp, LesMenusDePrismesOffrentLesFiltresDeChaqueRacine) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    const QStringList attendus[4] = {
        {"Orthographe", "Grammaire", "Typographie", "Ponctuation"},
        {"Répétitions", "Style", "Pléonasmes", "Anglicismes", "Registre familier"},
        {"Catégories grammaticales", "Longueur des phrases", "Lisibilité", "Langues", "Fréquence des mots"},
        // The free search needs its words: not in menus.
        {"Mots inconnus", "Mots rares", "Noms propres", "Nombres et unités", "Genres",
         "Rectifications orthographiques"},
    };
    for (int i = 0; i < 4; ++i) {
        QMenu* menu = MenuPrisme(ctrl, i);
        ASSERT_NE(menu, nullptr) << i;
        ctrl.MetsAJourMenuPrisme(menu);
        ctrl.MetsAJourMenuPrisme(menu); // opened twice: filled again, not doubled
        EXPECT_EQ(Titres(menu), attendus[i]) << i;
    }

    // The style filter opens its own filters; every item carries its prism.
    QMenu* revision = MenuPrisme(ctrl, 1);
    // Position 1 is "Style" in the second expected list above. Reordering that menu would make
    // these checks look at another filter.
    QAction* style = revision->actions().at(1);
    ASSERT_NE(style->menu(), nullptr);
    // The expected count comes from the prism tree itself, so adding a style filter does not break
    // this line; the check of the third entry below does depend on the order of the children.
    EXPECT_EQ(style->menu()->actions().size(), Prisme::FiltreCorrStyle()->DonneNombreEnfants());
    EXPECT_EQ(style->data().toUInt(), Prisme::FiltreCorrStyle()->DonneIdentifiant());
    const QAction* verbes = style->menu()->actions().at(2);
    EXPECT_EQ(verbes->data().toUInt(), Prisme::FiltreStyleVerbesTernes()->DonneIdentifiant());
    EXPECT_EQ(revision->findChildren<QMenu*>().size(), 1); // the earlier submenu is gone
}

TEST_F(FixtureCtrlApp, LesMenusDePrismesRestentVidesAvantLaFinDuDemarrage) {
    MetsLangues(3);
    CreeCtrl();
    // The two startup steps are run by hand so that the test can stand between them. After the
    // first the menu can already be found, but a request to fill it must leave it empty until the
    // second has run.
    ctrl->AvantDemarrage();
    QMenu* correction = MenuPrisme(*ctrl, 0);
    ctrl->MetsAJourMenuPrisme(correction);
    EXPECT_TRUE(correction->actions().isEmpty());
    // A menu that is not a prism menu is left alone.
    QMenu autre;
    autre.addAction(QStringLiteral("x"));
    ctrl->ApresDemarrage();
    ctrl->MetsAJourMenuPrisme(&autre);
    EXPECT_EQ(Titres(&autre), QStringList{"x"});
}

// Q_OBJECT and the slots section put cmdPrisme in the meta-object, where it can be found by name.
// As the class is defined in a .cpp file, the moc output has to be included at the end of that
// file.
class ReceveurPrisme : public QWidget {
    Q_OBJECT
public:
    // Keeps every identifier in order of arrival rather than just the last, so a command delivered
    // twice would show up as an extra element.
    std::vector<quint32> recus;
public Q_SLOTS:
    void cmdPrisme(quint32 identifiant) { recus.push_back(identifiant); }
};

TEST_F(FixtureCtrlApp, LaCommandeDePrismeRemonteJusquAuPremierReceveur) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    ReceveurPrisme fenetre;
    QWidget panneau(&fenetre);
    QWidget champ(&panneau);
    // Neither the field nor the panel has the slot, so identifier 101 has to climb two parents,
    // from champ through panneau to fenetre. A widget with no parent and no slot gives false
    // instead, as seul shows with 102.
    EXPECT_TRUE(ctrl.ChoisisPrisme(101, &champ));
    EXPECT_EQ(fenetre.recus, std::vector<quint32>{101});

    QWidget seul;
    EXPECT_FALSE(ctrl.ChoisisPrisme(102, &seul));

    // Through the menu: the item's command goes the same way (here to no one, without harm).
    QMenu* correction = MenuPrisme(ctrl, 0);
    // The menu is filled on request, so this must come before taking its first action; front() on
    // an empty list is undefined. The count of 1 checked afterwards is still the earlier 101.
    ctrl.MetsAJourMenuPrisme(correction);
    correction->actions().front()->trigger();
    EXPECT_EQ(fenetre.recus.size(), 1u);
}

TEST(MenusPrismes, TitreEnMinusculesSaufLaPremiereLettre) {
    // Capitals given in the prism's title are lowered, accented ones included, and the first
    // letter is kept or made a capital. An empty title must come back empty, without any attempt
    // to read a first letter.
    EXPECT_EQ(DonneTitreMenuPrisme(UniChaine::DepuisUTF8("ÉTAT DES LIEUX")),
              QStringLiteral("État des lieux"));
    EXPECT_EQ(DonneTitreMenuPrisme(UniChaine("mots rares")), QStringLiteral("Mots rares"));
    EXPECT_EQ(DonneTitreMenuPrisme(UniChaine()), QString());
}

// ---- Help

TEST_F(FixtureCtrlApp, ChaqueEntreeDeLAideOuvreSonDocumentOuSaPage) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    const CheminsAppli chemins = ctrl.DonneChemins();
    const auto url = [](const UniChemin& chemin) {
        return QUrl::fromLocalFile(QString::fromStdString(chemin.Natif()))
            .toString(QUrl::FullyEncoded)
            .toStdString();
    };
    // Each row fills at most one of the three results. The empty ones are checked too, so a
    // document that opened in the right place and also somewhere else would fail. The unknown tag
    // 999 fills none: it must do nothing.
    struct Cas {
        int tag;
        std::string url;           // opened with the desktop, or empty
        std::string documentation; // shown in the documentation window, or empty
        std::string programme = {}; // started with an argument vector of its own path, or empty
    };
    const Cas cas[] = {
        {kAideGuideUtilisateur, url(chemins.guideUtilisateur), ""},
        {kAideLisezMoi, "", "documentation " + chemins.lisezMoi.Natif()},
        // The customer-service pages go through their hook, which opens with the same opener.
        {kAideUtilisationLogiciels, "https://exemple.test/page703", ""},
        {kAideRaccourcis, "", "documentation " + chemins.raccourcis.Natif()},
        {kAideContact, "https://exemple.test/page710", ""},
        {kAideSoutien, "https://exemple.test/page711", ""},
        // The connectors' assistant is a program: started, not opened.
        {kAideRaccordel, "", "", chemins.installateurConnecteurs.Natif()},
        {kAideDossierDocuments, url(chemins.dossierDocuments), ""},
        {999, "", ""},
    };
    for (const Cas& un : cas) {
        // The three logs only grow, so they are emptied for each row; otherwise a row would also
        // be judged on what startup or the previous rows had added.
        urlsLancees.clear();
        programmesLances.clear();
        fenetres.journal.clear();
        ctrl.ExecuteAide(un.tag);
        EXPECT_EQ(urlsLancees, un.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{un.url})
            << un.tag;
        EXPECT_EQ(fenetres.journal, un.documentation.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{un.documentation})
            << un.tag;
        // The outer list holds the launches and the inner one the argument vector of a launch, so
        // the row with a program expects exactly one start, with its path as sole argument.
        EXPECT_EQ(programmesLances, un.programme.empty() ? std::vector<std::vector<std::string>>{}
                                                         : std::vector<std::vector<std::string>>{{un.programme}})
            << un.tag;
        // Blanks in the names (" Raccordel") are escaped, so the desktop opener accepts the URL.
        for (const std::string& lancee : urlsLancees)
            EXPECT_TRUE(sdd::EstURLAutorisee(UniChaine::DepuisUTF8(lancee))) << lancee;
    }
}

TEST_F(FixtureCtrlApp, LeMenuAideNOffrePasLaMiseAJourEtChaqueEntreeAgit) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    QMenu* aide = ctrl.DonneBarreMenus()->findChild<QMenu*>(QStringLiteral("menuAide"));
    ASSERT_NE(aide, nullptr);
    EXPECT_EQ(ctrl.DonneAction(QStringLiteral("miseAJour")), nullptr);
    // Separators count as actions too. Eight is also the number of known help tags tried in the
    // previous test.
    EXPECT_EQ(aide->actions().size(), 8);
    EXPECT_FALSE(aide->actions().back()->isSeparator());
    ctrl.DonneAction(QStringLiteral("aideContact"))->trigger();
    EXPECT_EQ(urlsLancees, std::vector<std::string>{"https://exemple.test/page710"});
}

// ---- Windows of other modules and preferences

TEST_F(FixtureCtrlApp, AProposEtModulesPassentParLesFenetresBranchees) {
    MetsLangues(0); // even without a language
    CtrlApp& ctrl = Demarre();
    ctrl.DonneAction(QStringLiteral("aPropos"))->trigger();
    ctrl.DonneAction(QStringLiteral("modules"))->trigger();
    // Reporting a missing engine module through CApp must lead to the same window as the menu
    // command, hence the second "modules" in the journal.
    CApp::DonneInstance()->AfficheModulesOuMiseAJour(Appli::kMoteurModuleManquant);
    EXPECT_EQ(fenetres.journal, (std::vector<std::string>{"a propos", "modules", "modules"}));
}

struct CasReglages {
    const char* nom;
    const char* action;
    // Serves twice: it adds the argument at startup, and it is the value expected from EstEnFin
    // once the preferences have been opened.
    bool quitteApresAction;
    const char* attendu;
};

void PrintTo(const CasReglages& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Reglages : public FixtureCtrlApp, public ::testing::WithParamInterface<CasReglages> {};

TEST_P(Reglages, LaCommandeOuvreLesPreferencesEtQuitteSiDemande) {
    const CasReglages& cas = GetParam();
    MetsLangues(3);
    std::vector<std::string> arguments = {"Quillane"};
    if (cas.quitteApresAction)
        arguments.push_back("-QuitteApresAction");
    CtrlApp& ctrl = Demarre(arguments);
    fenetres.journal.clear();
    ctrl.DonneAction(QString::fromLatin1(cas.action))->trigger();
    EXPECT_EQ(fenetres.journal, std::vector<std::string>{cas.attendu});
    EXPECT_EQ(ctrl.EstEnFin(), cas.quitteApresAction);
}

INSTANTIATE_TEST_SUITE_P(Cas, Reglages,
                         ::testing::Values(CasReglages{"reglages", "reglages", false, "preferences"},
                                           CasReglages{"quitteApres", "reglages", true, "preferences"},
                                           // No corrector yet: the general pane of the preferences.
                                           CasReglages{"correcteurSansFenetre", "reglagesCorrecteur", false,
                                                       "preferences noeud"}),
                         NomsDesCas());

struct CasFiole {
    const char* nom;
    // An absent setting and one written as false are separate cases, though both must show the
    // item. The setting is a negative: true, or the number 1, gives afficher false.
    std::optional<sdd::Valeur> sansMenu; // the agent's setting; absent: not written
    bool afficher;
};

void PrintTo(const CasFiole& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class FioleSelonLAgent : public FixtureCtrlApp, public ::testing::WithParamInterface<CasFiole> {};

TEST_P(FioleSelonLAgent, LesPreferencesSAlignentSurLAgent) {
    const CasFiole& cas = GetParam();
    {
        // The inner block ends the agent's store before the program starts, and Synchronise is
        // checked so that the setting is known to be written before the command reads it.
        StockPreferences agent(kDomaineAgentQuillane);
        // An unrelated key, so that the case without the setting still meets an agent domain that
        // has content rather than an empty one.
        agent.Mets(UniChaine("Autre"), sdd::Valeur(1));
        if (cas.sansMenu)
            agent.Mets(UniChaine("SansMenu"), *cas.sansMenu);
        ASSERT_TRUE(agent.Synchronise());
    }
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    Reglage* fiole =
        ctrl.DonneAppli()->DonnePrefs()->DonneReglages()->ChercheReglage(ReglagesQuillane::kCleAfficherFiole);
    ASSERT_NE(fiole, nullptr);
    // Starts from the opposite of the expected value, so the check cannot pass on a default. In
    // the case "vrai", the setting is put to true here and opening the preferences must bring it
    // back to false.
    fiole->MetsValeurBooleen(!cas.afficher);
    ctrl.DonneAction(QStringLiteral("reglages"))->trigger();
    EXPECT_EQ(fiole->DonneValeurBooleen(), cas.afficher);
}

INSTANTIATE_TEST_SUITE_P(Cas, FioleSelonLAgent,
                         ::testing::Values(CasFiole{"absent", std::nullopt, true},
                                           CasFiole{"vrai", sdd::Valeur(true), false},
                                           CasFiole{"faux", sdd::Valeur(false), true},
                                           CasFiole{"nombre", sdd::Valeur(1), false}),
                         NomsDesCas());

// The personal dictionaries are not part of this build: their command is disabled, with a corrector
// in front as without one, rather than offered for nothing.
// The program holds the personal-dictionaries module: its menu item may be used.
TEST_F(FixtureCtrlApp, AvecSonModuleLeDictionnairePersonnelEstActive) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    ASSERT_TRUE(fabrique.ContientModule(kTypeModuleDicoPerso));
    QAction* action = ctrl.DonneAction(QStringLiteral("dicoPerso"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
}

TEST_F(FixtureCtrlApp, SansFenetresBrancheesLesCommandesNeFontRien) {
    MetsLangues(3);
    // Filled by hand, without fenetres, to start the program with no windows attached. The opener
    // is still supplied, so the empty list of URLs shows that the read-me does not fall back on
    // the desktop when its window is lacking.
    ServicesCtrlApp services;
    services.moteur = &moteur;
    services.afficheur = &afficheur;
    services.fabrique = &fabrique;
    services.lanceURL = [this](const UniChaine& url) {
        urlsLancees.push_back(url.EnUTF8());
        return true;
    };
    ctrl = std::make_unique<CtrlApp>(services, std::vector<std::string>{"Quillane"});
    ctrl->AvantDemarrage();
    ctrl->ApresDemarrage();
    EXPECT_FALSE(ctrl->AfficheReglages(nullptr, 0));
    ctrl->DonneAction(QStringLiteral("aPropos"))->trigger();
    ctrl->ExecuteAide(kAideLisezMoi);
    EXPECT_TRUE(urlsLancees.empty());
    EXPECT_FALSE(ctrl->EstEnFin());
}

// ---- Request server

// Serves nothing: the test is about the bus name.
class ServicesRequetesNuls : public IServicesRequetes {
public:
    int DonnePidApplicationActive() override { return 0; }
    void ActiveApplication() override {}
    UniChaine DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur&) override { return {}; }
    DocumentAppli* TrouveDocument(const UniChaine&) override { return nullptr; }
    // With nothing to create, it sets the output flag as well as returning null, so the caller
    // gets a definite value in both.
    DocumentAppli* CreeDocument(const InfosInterfaceTexteur&, const UniChaine&, int, bool& aucun) override {
        aucun = true;
        return nullptr;
    }
    void SignalePasDeTexteur() override {}
    void TraiteRequete(DocumentAppli*, int, int, int) override {}
    void FermeCorrecteurDuCourriel(const UniChaine&) override {}
    bool PossedeDocument(const DocumentAppli*) override { return false; }
    void EnvoieRequeteTraitement(DocumentAppli*, const UniChaine&) override {}
};

TEST(ServeurRequetesAppli, SansBusLeProgrammeContinueSansRequetes) {
    essai::AssureApplicationQt();
    ServeurRequetesAppli serveur(std::make_unique<ServicesRequetesNuls>());
    ASSERT_NE(serveur.DonneRequetes(), nullptr);
    // No connection was ever opened under this name, so Qt gives a disconnected object and no bus
    // name can be registered. The failure has to come back as false, with the server still usable
    // for the calls that follow.
    EXPECT_FALSE(serveur.Demarre(QDBusConnection(QStringLiteral("quillane-aucune-connexion"))));
    EXPECT_FALSE(serveur.EstEnregistre());
    // Drops the request handler, after which the accessor gives null. The final Demarre uses the
    // default connection and must still fail, whether or not the machine running the tests has a
    // bus.
    serveur.Libere();
    EXPECT_EQ(serveur.DonneRequetes(), nullptr);
    EXPECT_FALSE(serveur.Demarre()); // released: nothing to start
}

} // namespace

#include "test_commandes.moc"
