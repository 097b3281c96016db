// The program as Debian users get it: installed into a staging folder with `cmake --install`, it holds
// every file a desktop program ships, runs from there alone, its desktop files pass Debian's own
// validators, the bus starts it on demand, and its package passes lintian.

#include "VersionQuillane.h"

#include "illustrations-wikipedia/IParserWikipedia.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDelaiMs = 120000;

struct Resultat {
    int code = -1;
    std::string sortie;
};

// Runs a command to its end (time-limited); its exit code and everything it printed.
Resultat Lance(const QString& programme, const QStringList& arguments,
               const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment(),
               int delaiMs = kDelaiMs) {
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.start(programme, arguments);
    Resultat resultat;
    if (!processus.waitForStarted(delaiMs)) {
        resultat.sortie = "impossible de lancer " + programme.toStdString();
        return resultat;
    }
    if (!processus.waitForFinished(delaiMs)) {
        processus.kill();
        processus.waitForFinished();
        resultat.sortie = "délai dépassé : ";
    }
    resultat.sortie += processus.readAll().toStdString();
    if (processus.exitStatus() == QProcess::NormalExit)
        resultat.code = processus.exitCode();
    return resultat;
}

bool OutilPresent(const char* nom) { return !QStandardPaths::findExecutable(QLatin1String(nom)).isEmpty(); }

std::string LisFichier(const fs::path& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << fichier.rdbuf();
    return texte.str();
}

// The staging folder lies outside the build and source folders, so that a run from it can have them
// hidden; made once for the suite.
class Installation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char modele[] = "/tmp/quillane-installation-XXXXXX";
        if (!::mkdtemp(modele))
            return;
        theRacine = modele;
        thePrefixe = theRacine / "usr";
        const Resultat r = Lance(QStringLiteral("cmake"),
                                 {QStringLiteral("--install"), QStringLiteral(QUILLANE_DOSSIER_CONSTRUCTION),
                                  QStringLiteral("--prefix"), QString::fromStdString(thePrefixe.string()),
                                  QStringLiteral("--strip")});
        theCodeInstallation = r.code;
        theJournalInstallation = r.sortie;
    }
    static void TearDownTestSuite() {
        std::error_code erreur;
        if (!theRacine.empty())
            fs::remove_all(theRacine, erreur);
    }
    void SetUp() override {
        ASSERT_EQ(theCodeInstallation, 0) << theJournalInstallation;
    }

    static fs::path P(const std::string& relatif) { return thePrefixe / relatif; }

    // A private user for the staged program: HOME and XDG folders in the staging folder, offscreen,
    // nothing of the build tree (the tests' own catalogue folder is dropped).
    static QProcessEnvironment EnvironnementUtilisateur(const std::string& nom) {
        const fs::path maison = theRacine / ("maison-" + nom);
        fs::create_directories(maison / "config" / "tolvane");
        // No window at start: the tests decide what the program shows.
        std::ofstream(maison / "config" / "tolvane" / "com.tolvane.Quillane.json")
            << R"({"preferences": {"fenetres": {"demarrage": 6}}})";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QUILLANE_DOSSIER_LOCALE"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), QString::fromStdString(maison.string()));
        for (const auto& [variable, dossier] : {std::pair{"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "donnees"},
                                                {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "etat"}})
            env.insert(QLatin1String(variable), QString::fromStdString((maison / dossier).string()));
        return env;
    }

    static inline fs::path theRacine;
    static inline fs::path thePrefixe;
    static inline int theCodeInstallation = -1;
    static inline std::string theJournalInstallation;
};

} // namespace

TEST_F(Installation, ChaqueFichierEstASaPlace) {
    const std::string extensions = QUILLANE_INSTALLATION_EXTENSIONS;
    const std::string auxiliaires = QUILLANE_INSTALLATION_AUXILIAIRES;
    const std::string donnees = QUILLANE_INSTALLATION_DONNEES;
    const std::string catalogues = QUILLANE_INSTALLATION_CATALOGUES;
    const std::string bin = QUILLANE_INSTALLATION_PROGRAMMES;
    for (const std::string& relatif : {
             bin + "/Quillane", bin + "/quillane", bin + "/Jonctel", bin + "/jonctel",
             auxiliaires + "/Executeur", auxiliaires + "/quillane-reglages-verrouilles", auxiliaires + "/Raccordel",
             fs::path(extensions).parent_path().string() + "/BrindelVueIntegrateur.so",
             donnees + "/connecteurs/Quillane.oxt",
             std::string("share/dbus-1/services/com.tolvane.Brindel.Executeur.service"),
             std::string("share/man/man1/jonctel.1.gz"), std::string("share/man/man1/Jonctel.1.gz"),
             extensions + "/Missivel.so", extensions + "/locale/en/LC_MESSAGES/missivel.mo",
             fs::path(extensions).parent_path().string() + "/PanneauRaccordel.so",
             catalogues + "/en/LC_MESSAGES/quillane.mo",
             donnees + "/images/EcranChoc.png", donnees + "/lexivor/infobulle/Infobulle.xsl",
             donnees + "/exemples/exemple-fr.txt", donnees + "/illustrations/index.json",
             donnees + "/illustrations/LISEZMOI", donnees + "/illustrations/IconeVisuel.png",
             std::string("share/applications/com.tolvane.Quillane.desktop"),
             std::string("share/dbus-1/services/com.tolvane.Quillane.service"),
             std::string("share/polkit-1/actions/com.tolvane.quillane.reglages-verrouilles.policy"),
             std::string("share/metainfo/com.tolvane.Quillane.metainfo.xml"),
             std::string("share/icons/hicolor/scalable/apps/com.tolvane.Quillane.svg"),
             std::string("share/icons/hicolor/48x48/apps/com.tolvane.Quillane.png"),
             std::string("share/icons/hicolor/512x512/apps/com.tolvane.Quillane.png"),
             std::string("share/man/man1/quillane.1.gz")}) {
        EXPECT_TRUE(fs::exists(P(relatif))) << relatif;
    }
#ifdef QUILLANE_AVEC_PANNEAUX_WEB
    // The program's own modules lie beside its plug-in folder, where it looks for them.
    EXPECT_TRUE(fs::exists(P(fs::path(extensions).parent_path().string() + "/modules/quillane-panneaux-web.so")));
#endif
#ifdef QUILLANE_AVEC_PAGES_WEB
    EXPECT_TRUE(fs::exists(P(fs::path(extensions).parent_path().string() + "/modules/quillane-pages-web.so")));
    // The pages' shared sheet, script and style, with the data.
    for (const char* fichier : {"Base.css", "Base.js", "dictionnaires/Base.xsl", "dictionnaires/Generique.xsl"})
        EXPECT_TRUE(fs::exists(P(std::string(QUILLANE_INSTALLATION_DONNEES) + "/affichage/" + fichier))) << fichier;
#endif
    EXPECT_EQ(fs::read_symlink(P(bin + "/quillane")), "Quillane");
    // The files that name the program name the installed one.
    const std::string exec = P(bin + "/quillane").string();
    EXPECT_NE(LisFichier(P("share/dbus-1/services/com.tolvane.Quillane.service")).find("Exec=" + exec + "\n"),
              std::string::npos);
    EXPECT_NE(LisFichier(P("share/dbus-1/services/com.tolvane.Brindel.Executeur.service"))
                  .find("Exec=" + P(auxiliaires + "/Executeur").string() + "\n"),
              std::string::npos);
    EXPECT_NE(LisFichier(P("share/applications/com.tolvane.Quillane.desktop")).find("Exec=" + exec + " %F\n"),
              std::string::npos);
    EXPECT_NE(LisFichier(P("share/polkit-1/actions/com.tolvane.quillane.reglages-verrouilles.policy"))
                  .find(">" + P(auxiliaires + "/quillane-reglages-verrouilles").string() + "<"),
              std::string::npos);
}

// The language guides of the sources are installed with the program's data, where the installed
// engine looks for them (lexivor/guides/<language> of its data folder).
// The encyclopaedia's page parser lies in the installed plug-in folder with its list of adult pages,
// and once loaded from there it reads that list.
TEST_F(Installation, LeParserDeWikipediaEstDansLeDossierDesGreffons) {
    const fs::path dossier = P(QUILLANE_INSTALLATION_EXTENSIONS);
    ASSERT_TRUE(fs::exists(dossier / kNomGreffonParser));
    ASSERT_TRUE(fs::exists(dossier / "lectorel-adulte.txt"));
    void* module = ::dlopen((dossier / kNomGreffonParser).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    auto fabrique = reinterpret_cast<FabriqueParserWikipedia>(::dlsym(module, kSymboleFabriqueParser));
    ASSERT_NE(fabrique, nullptr);
    auto instance = static_cast<InstanceParserWikipedia>(fabrique(&kUUIDTypeParserWikipedia));
    ASSERT_NE(instance, nullptr);
    void* interface = nullptr;
    EXPECT_EQ((*instance)->QueryInterface(instance, kUUIDInterfaceParserWikipedia, &interface), kResultatOK);
    (*instance)->Release(instance);
    ASSERT_NE(interface, nullptr);
    auto parser = static_cast<InstanceParserWikipedia>(interface);
    EXPECT_TRUE((*parser)->EstContenuAdulte(parser, "Pornographie", "<html></html>"));
    EXPECT_FALSE((*parser)->EstContenuAdulte(parser, "Maison", "<html></html>"));
    (*parser)->Release(parser);
    ::dlclose(module);
}

TEST_F(Installation, LesGuidesSontInstallesAvecLesDonnees) {
    const fs::path sources = fs::path(QUILLANE_DOSSIER_SOURCES) / "donnees" / "lexivor" / "guides";
    int langues = 0;
    for (const char* langue : {"fr", "en"}) {
        if (!fs::is_regular_file(sources / langue / "guides.xml"))
            continue;
        ++langues;
        const fs::path installe = P(std::string(QUILLANE_INSTALLATION_DONNEES) + "/lexivor/guides/" + langue);
        for (const char* fichier : {"guides.xml", "guides.css", "regles-articles.tsv"})
            EXPECT_EQ(LisFichier(installe / fichier), LisFichier(sources / langue / fichier)) << langue << "/" << fichier;
    }
    if (langues == 0)
        GTEST_SKIP() << "pas de guides dans les sources";
}

// The Help menu's documents lie in the program's folder beside its data, in both languages, as the
// installed program looks for them: the read-mes, the guides as PDF, and the shortcuts pages' frames
// with the marks where the program writes its list.
TEST_F(Installation, LesDocumentsDeLAideSontInstalles) {
    const fs::path documents = P(fs::path(QUILLANE_INSTALLATION_DONNEES).parent_path().string()) / "Documents";
    for (const char* page : {" Lisez-moi.html", " Read Me.html"})
        EXPECT_NE(LisFichier(documents / page).find("<title>Quillane"), std::string::npos) << page;
    for (const char* guide : {"Documentation-fr/Posologie.pdf", "Documentation-en/User guide.pdf"})
        EXPECT_EQ(LisFichier(documents / guide).rfind("%PDF-", 0), 0u) << guide;
    for (const char* page : {"Documentation-fr/Raccourcis.html", "Documentation-en/Shortcuts.html"}) {
        const std::string texte = LisFichier(documents / page);
        EXPECT_NE(texte.find("<!-- raccourcis -->"), std::string::npos) << page;
        EXPECT_NE(texte.find("<!-- /raccourcis -->"), std::string::npos) << page;
    }
}

// No binary of the installation names the build or source folder: it finds what it ships from its
// own place.
TEST_F(Installation, AucunBinaireNeNommeLaConstructionNiLesSources) {
    for (const auto& entree : fs::recursive_directory_iterator(thePrefixe)) {
        if (!entree.is_regular_file() || entree.is_symlink())
            continue;
        const std::string contenu = LisFichier(entree.path());
        if (contenu.rfind("\x7f" "ELF", 0) != 0)
            continue;
        SCOPED_TRACE(entree.path().string());
        EXPECT_EQ(contenu.find(QUILLANE_DOSSIER_CONSTRUCTION), std::string::npos);
#ifndef QUILLANE_AVEC_SANITISEURS
        // The address sanitizer keeps, for each global it guards, the file that defines it as the
        // compiler was given it (no prefix map reaches those): a sanitizer build is never packaged.
        EXPECT_EQ(contenu.find(QUILLANE_DOSSIER_SOURCES "/"), std::string::npos);
#endif
    }
}

// With the build and source folders hidden (a mount namespace of its own where the system allows
// one), the staged program answers --version and corrects the French sample, reading the system's
// dictionaries and its own installed data and catalogues.
TEST_F(Installation, LeProgrammeInstalleTourneSeul) {
    const QString programme = QString::fromStdString(P(std::string(QUILLANE_INSTALLATION_PROGRAMMES) + "/quillane").string());
    const QString exemple =
        QString::fromStdString(P(std::string(QUILLANE_INSTALLATION_DONNEES) + "/exemples/exemple-fr.txt").string());
    const QString sortie = QString::fromStdString((theRacine / "statistiques.xml").string());
    const QProcessEnvironment env = EnvironnementUtilisateur("seul");
    // Each command runs in a namespace where the build and source folders are empty, when the system
    // lets this process make one.
    QStringList masque;
    const bool isole = ::geteuid() == 0 && OutilPresent("unshare") &&
                       Lance(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}).code == 0;
    auto commande = [&](const QStringList& arguments) {
        if (!isole)
            return Lance(programme, arguments, env);
        QString script = QStringLiteral("mount -t tmpfs none '%1' && mount -t tmpfs none '%2' && exec \"$0\" \"$@\"")
                             .arg(QStringLiteral(QUILLANE_DOSSIER_CONSTRUCTION), QStringLiteral(QUILLANE_DOSSIER_SOURCES));
        return Lance(QStringLiteral("unshare"),
                     QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script, programme} + arguments,
                     env);
    };
    if (!isole)
        std::fprintf(stderr, "(les dossiers de construction et des sources restent visibles : pas d’espace de "
                             "noms de montage ici)\n");

    const Resultat version = commande({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0) << version.sortie;
    EXPECT_EQ(version.sortie, std::string("Quillane ") + QUILLANE_VERSION_TEXTE + "\n");

    const Resultat correction =
        commande({QStringLiteral("-TestDePerformance"), exemple, QStringLiteral("-FichierSortie"), sortie});
    ASSERT_EQ(correction.code, 0) << correction.sortie;
    EXPECT_NE(correction.sortie.find("<stats>"), std::string::npos) << correction.sortie;
    EXPECT_EQ(correction.sortie.find("<phrases>0</phrases>"), std::string::npos) << correction.sortie;
    // The run found its engine's data: no missing-module complaint.
    EXPECT_EQ(correction.sortie.find("manquant"), std::string::npos) << correction.sortie;
}

TEST_F(Installation, LesFichiersDeBureauPassentLesValidateursDeDebian) {
    if (!OutilPresent("desktop-file-validate") || !OutilPresent("appstreamcli") || !OutilPresent("xmllint"))
        GTEST_SKIP() << "validateurs absents (scripts/installe-dependances.sh les installe)";
    const Resultat bureau = Lance(QStringLiteral("desktop-file-validate"),
                                  {QString::fromStdString(P("share/applications/com.tolvane.Quillane.desktop").string())});
    EXPECT_EQ(bureau.code, 0) << bureau.sortie;
    EXPECT_EQ(bureau.sortie, "") << bureau.sortie;
    const Resultat metainfo =
        Lance(QStringLiteral("appstreamcli"),
              {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
               QString::fromStdString(P("share/metainfo/com.tolvane.Quillane.metainfo.xml").string())});
    EXPECT_EQ(metainfo.code, 0) << metainfo.sortie;
    const Resultat polkit =
        Lance(QStringLiteral("xmllint"),
              {QStringLiteral("--noout"),
               QString::fromStdString(P("share/polkit-1/actions/com.tolvane.quillane.reglages-verrouilles.policy").string())});
    EXPECT_EQ(polkit.code, 0) << polkit.sortie;
}

// A call to the program's name on a bus that knows the staged service file starts the staged program.
TEST_F(Installation, LeBusDemarreLeProgrammeALaDemande) {
    if (!OutilPresent("dbus-daemon"))
        GTEST_SKIP() << "dbus-daemon absent";
    const fs::path configuration = theRacine / "bus.conf";
    std::ofstream(configuration)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>\n"
           "  <type>session</type>\n  <listen>unix:tmpdir=/tmp</listen>\n"
        << "  <servicedir>" << P("share/dbus-1/services").string() << "</servicedir>\n"
        << "  <policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n</busconfig>\n";
    QProcess bus;
    // The bus hands its own environment to the programs it starts.
    bus.setProcessEnvironment(EnvironnementUtilisateur("bus"));
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--config-file=") + QString::fromStdString(configuration.string()),
               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(bus.waitForStarted(10000));
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QString adresse = QString::fromUtf8(bus.readLine()).trimmed();
    ASSERT_FALSE(adresse.isEmpty());
    {
        QDBusConnection connexion = QDBusConnection::connectToBus(adresse, QStringLiteral("installation"));
        ASSERT_TRUE(connexion.isConnected());
        const QString nom = QStringLiteral("com.tolvane.Quillane");
        EXPECT_FALSE(connexion.interface()->isServiceRegistered(nom).value());
        QDBusMessage ping = QDBusMessage::createMethodCall(nom, QStringLiteral("/com/tolvane/Quillane"),
                                                           QStringLiteral("org.freedesktop.DBus.Peer"),
                                                           QStringLiteral("Ping"));
        const QDBusMessage reponse = connexion.call(ping, QDBus::Block, 60000);
        EXPECT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
        const uint pid = connexion.interface()->servicePid(nom).value();
        ASSERT_NE(pid, 0u);
        std::error_code erreur;
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", erreur),
                  P(std::string(QUILLANE_INSTALLATION_PROGRAMMES) + "/Quillane"));
        // The desktop's quit action ends it.
        QDBusMessage quitte = QDBusMessage::createMethodCall(nom, QStringLiteral("/com/tolvane/Quillane"),
                                                             QStringLiteral("org.freedesktop.Application"),
                                                             QStringLiteral("ActivateAction"));
        quitte.setArguments({QStringLiteral("quit"), QVariantList(), QVariantMap()});
        connexion.call(quitte, QDBus::Block, 10000);
        QDeadlineTimer limite(30000);
        while (!limite.hasExpired() && connexion.interface()->isServiceRegistered(nom).value())
            QThread::msleep(100);
        EXPECT_FALSE(connexion.interface()->isServiceRegistered(nom).value());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("installation"));
    bus.terminate();
    bus.waitForFinished(5000);
}

// The Debian package of this build: lintian reports no error.
TEST_F(Installation, LePaquetDebianPasseLintian) {
    if (!OutilPresent("cpack") || !OutilPresent("dpkg-shlibdeps") || !OutilPresent("lintian"))
        GTEST_SKIP() << "cpack, dpkg-shlibdeps ou lintian absent";
    const fs::path dossier = fs::path(QUILLANE_DOSSIER_ESSAIS_PAQUET);
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const Resultat cpack = Lance(QStringLiteral("cpack"),
                                 {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                  QStringLiteral(QUILLANE_DOSSIER_CONSTRUCTION "/CPackConfig.cmake"),
                                  QStringLiteral("-B"), QString::fromStdString(dossier.string()),
                                  QStringLiteral("-D"),
                                  QStringLiteral("CPACK_OUTPUT_FILE_PREFIX=") + QString::fromStdString(dossier.string())},
                                 QProcessEnvironment::systemEnvironment(), 600000);
    ASSERT_EQ(cpack.code, 0) << cpack.sortie;
    fs::path paquet;
    for (const auto& entree : fs::directory_iterator(dossier))
        if (entree.path().extension() == ".deb")
            paquet = entree.path();
    ASSERT_FALSE(paquet.empty()) << cpack.sortie;
    const Resultat dependances = Lance(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"),
                                       QString::fromStdString(paquet.string()), QStringLiteral("Depends")});
    for (const char* attendu : {"libqt6core6", "hunspell-fr", "mythes-fr", "liblingua-en-tagger-perl", "libqt6svg6"})
        EXPECT_NE(dependances.sortie.find(attendu), std::string::npos) << attendu << " : " << dependances.sortie;
    const Resultat lintian = Lance(QStringLiteral("lintian"),
                                   {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), QString::fromStdString(paquet.string())},
                                   QProcessEnvironment::systemEnvironment(), 600000);
    // Exit code 2 is an error of lintian itself; errors of the package are lines "E: …".
    EXPECT_NE(lintian.code, 2) << lintian.sortie;
    std::istringstream lignes(lintian.sortie);
    std::string ligne, erreurs;
    while (std::getline(lignes, ligne))
        if (ligne.rfind("E: ", 0) == 0)
            erreurs += ligne + "\n";
    EXPECT_EQ(erreurs, "") << lintian.sortie;
    // Jonctel has its manual page, and the installer pane links what it needs.
    for (const char* etiquette : {"no-manual-page", "shared-library-lacks-prerequisites"})
        EXPECT_EQ(lintian.sortie.find(etiquette), std::string::npos) << etiquette << "\n" << lintian.sortie;
    std::ofstream(dossier / "lintian.txt") << lintian.sortie;
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
