// The real program, started as a user starts it: its command line, one copy per user, its services on
// the bus, what it keeps when it ends, and settings that used to crash it.

#include "NomsCasEssai.h"
#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace {

using namespace bout_en_bout;

// ---- Command line

TEST(LigneDeCommande, AideSurLaSortieStandard) {
    UtilisateurEssai utilisateur(NomTest());
    ProgrammeEssai programme(utilisateur, {QStringLiteral("--help")});
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 0);
    EXPECT_TRUE(programme.Sortie().contains(QStringLiteral("-TestDePerformance"))) << programme.Journal();
    EXPECT_TRUE(programme.Sortie().contains(QStringLiteral("--version")));
    EXPECT_FALSE(utilisateur.NomQuillanePris());
}

TEST(LigneDeCommande, OptionInconnueSortAvecDeux) {
    UtilisateurEssai utilisateur(NomTest());
    ProgrammeEssai programme(utilisateur, {QStringLiteral("--inconnue")});
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 2);
    EXPECT_TRUE(programme.Erreurs().contains(QStringLiteral("--inconnue"))) << programme.Journal();
    EXPECT_TRUE(programme.Erreurs().contains(QStringLiteral("--help")));
}

struct CasEntree {
    const char* nom;
    // Builds the input and output paths in the user's folder.
    std::function<std::pair<std::string, std::string>(const UtilisateurEssai&)> prepare;
};

void PrintTo(const CasEntree& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class TestDePerformanceRefuse : public ::testing::TestWithParam<CasEntree> {};

TEST_P(TestDePerformanceRefuse, SortEnErreurAvecUnMessage) {
    UtilisateurEssai utilisateur(NomTest());
    const auto [entree, sortie] = GetParam().prepare(utilisateur);
    ProgrammeEssai programme(utilisateur, {QStringLiteral("-TestDePerformance"), QString::fromStdString(entree),
                                           QStringLiteral("-FichierSortie"), QString::fromStdString(sortie)});
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 1) << programme.Journal();
    EXPECT_TRUE(programme.Erreurs().contains(QStringLiteral("Quillane :"))) << programme.Journal();
    EXPECT_FALSE(programme.Sortie().contains(QStringLiteral("<stats>")));
}

std::string Texte(const UtilisateurEssai& u) {
    return u.EcrisFichier("texte.txt", "Les enfants jouent dans le jardin.\n").string();
}

INSTANTIATE_TEST_SUITE_P(
    Entrees, TestDePerformanceRefuse,
    ::testing::Values(
        CasEntree{"absente",
                  [](const UtilisateurEssai& u) {
                      return std::pair((u.Dossier() / "absente.txt").string(), (u.Dossier() / "s.xml").string());
                  }},
        CasEntree{"dossier",
                  [](const UtilisateurEssai& u) {
                      return std::pair((u.Dossier() / "maison").string(), (u.Dossier() / "s.xml").string());
                  }},
        CasEntree{"vide",
                  [](const UtilisateurEssai& u) {
                      return std::pair(u.EcrisFichier("vide.txt", "").string(), (u.Dossier() / "s.xml").string());
                  }},
        CasEntree{"blancs",
                  [](const UtilisateurEssai& u) {
                      return std::pair(u.EcrisFichier("blancs.txt", " \n\t\n").string(),
                                       (u.Dossier() / "s.xml").string());
                  }},
        CasEntree{"binaire",
                  [](const UtilisateurEssai& u) {
                      return std::pair(u.EcrisFichier("image.bin", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))
                                           .string(),
                                       (u.Dossier() / "s.xml").string());
                  }},
        CasEntree{"sortieDansDossierAbsent",
                  [](const UtilisateurEssai& u) {
                      return std::pair(Texte(u), (u.Dossier() / "absent" / "s.xml").string());
                  }},
        CasEntree{"sortieEstUnDossier",
                  [](const UtilisateurEssai& u) { return std::pair(Texte(u), (u.Dossier() / "cache").string()); }}),
    NomsDesCas());

// ---- One copy per user

TEST(Lancement, UnSecondLancementConfieSaDemandeALaCopieQuiTourne) {
    UtilisateurEssai utilisateur(NomTest());
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    ProgrammeEssai premier(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << premier.Journal();

    ProgrammeEssai second(utilisateur, {});
    ASSERT_TRUE(second.AttendsFin()) << second.Journal();
    EXPECT_EQ(second.CodeSortie(), 0) << second.Journal();

    const auto texte = utilisateur.EcrisFichier("lettre.txt", "Bonjour.\n");
    ProgrammeEssai troisieme(utilisateur, {QString::fromStdString(texte.string())});
    ASSERT_TRUE(troisieme.AttendsFin()) << troisieme.Journal();
    EXPECT_EQ(troisieme.CodeSortie(), 0) << troisieme.Journal();

    EXPECT_TRUE(premier.EstEnCours()) << premier.Journal();
    DemandeQuitter(utilisateur);
    ASSERT_TRUE(premier.AttendsFin()) << premier.Journal();
    EXPECT_EQ(premier.CodeSortie(), 0) << premier.Journal();
}

// ---- Services on the bus

TEST(Services, LaReponseArriveAlorsQueLAlerteQuElleACauseeEstOuverte) {
    UtilisateurEssai utilisateur(NomTest());
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    // Without its web module the program cannot show the guides (nor the dictionaries).
    ProgrammeEssai programme(utilisateur, ProgrammeSansModule{"quillane-pages-web.so"}, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();

    const QDBusMessage reponse = Appelle(utilisateur, "com.tolvane.Quillane.Services", "guides",
                                         {QStringLiteral("accord"), QVariantMap()},
                                         "/com/tolvane/Quillane/Services");
    ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
    // The alert says so (on the error stream, nobody being there to answer it) …
    ASSERT_TRUE(programme.AttendsErreur(QRegularExpression(QStringLiteral("\\(alerte\\)"))))
        << programme.Journal();
    // … while the bus is still answered; the dictionaries, which need the same module, say so too.
    const QDBusMessage autre = Appelle(utilisateur, "com.tolvane.Quillane.Services", "dictionnaires",
                                       {QStringLiteral("enfant"), QVariantMap()}, "/com/tolvane/Quillane/Services");
    EXPECT_EQ(autre.type(), QDBusMessage::ReplyMessage) << autre.errorMessage().toStdString();
    EXPECT_TRUE(programme.AttendsErreur(QRegularExpression(QStringLiteral("\\(alerte\\)[\\s\\S]*\\(alerte\\)"))))
        << programme.Journal();
    EXPECT_TRUE(programme.EstEnCours());

    TermineNormalement(programme);
}

// ---- What the program keeps when it ends

// The languages found at start differ from the remembered ones: the record changes in memory after
// it was read; the histories must survive as they were.
constexpr const char* kReglagesAvecHistoriques =
    R"({"bibliotheque": {"langueActives": 0, "histEtats": ["etat-a", "etat-b"]},
        "guides": {"histEtats": ["etat-g"]}, )";

void VerifieEnregistrements(const UtilisateurEssai& utilisateur) {
    const QJsonObject reglages = LisJson(utilisateur);
    const QJsonObject bibliotheque = reglages.value(QStringLiteral("bibliotheque")).toObject();
    EXPECT_EQ(bibliotheque.value(QStringLiteral("langueActives")).toInt(), 6) << utilisateur.LisReglages();
    EXPECT_EQ(bibliotheque.value(QStringLiteral("histEtats")).toArray(),
              QJsonArray({QStringLiteral("etat-a"), QStringLiteral("etat-b")}));
    EXPECT_EQ(reglages.value(QStringLiteral("guides")).toObject().value(QStringLiteral("histEtats")).toArray(),
              QJsonArray({QStringLiteral("etat-g")}));
}

TEST(Fin, QuitterEcritLesLanguesEtLesHistoriques) {
    UtilisateurEssai utilisateur(NomTest());
    utilisateur.EcrisReglages(std::string(kReglagesAvecHistoriques) + kSansFenetreAuDemarrage + "}");
    ProgrammeEssai programme(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();
    DemandeQuitter(utilisateur);
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 0) << programme.Journal();
    VerifieEnregistrements(utilisateur);
}

TEST(Fin, SigtermEcritLesLanguesEtLesHistoriques) {
    UtilisateurEssai utilisateur(NomTest());
    utilisateur.EcrisReglages(std::string(kReglagesAvecHistoriques) + kSansFenetreAuDemarrage + "}");
    ProgrammeEssai programme(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();
    TermineNormalement(programme);
    VerifieEnregistrements(utilisateur);
}

// ---- Settings that used to crash every launch

TEST(Reglages, UneLangueDisparueNeFaitPlusTomberLeProgramme) {
    UtilisateurEssai utilisateur(NomTest());
    // English remembered as active while only French is asked of the engine, with a guides history.
    utilisateur.EcrisReglages(std::string(R"({"bibliotheque": {"langueActives": 6},
        "guides": {"histEtats": ["etat-g"], "histFleches": [0]},
        "com.tolvane.lexivor.langues": "fr", )") + kSansFenetreAuDemarrage + "}");
    ProgrammeEssai programme(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();
    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
    TermineNormalement(programme);
    // The navigation of the lost language is cleared, the guides' too with no guides window, silently.
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("(alerte)"))) << programme.Journal();
    const QJsonObject guides = LisJson(utilisateur).value(QStringLiteral("guides")).toObject();
    EXPECT_EQ(guides.value(QStringLiteral("histEtats")).toArray(), QJsonArray()) << utilisateur.LisReglages();
    EXPECT_EQ(guides.value(QStringLiteral("histFleches")).toArray(), QJsonArray()) << utilisateur.LisReglages();
    // The record now says what the engine serves: French only.
    const QJsonObject bibliotheque = LisJson(utilisateur).value(QStringLiteral("bibliotheque")).toObject();
    EXPECT_EQ(bibliotheque.value(QStringLiteral("langueActives")).toInt(), 2) << utilisateur.LisReglages();

    // And the next launch starts without a word.
    ProgrammeEssai suivant(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << suivant.Journal();
    DemandeQuitter(utilisateur);
    ASSERT_TRUE(suivant.AttendsFin()) << suivant.Journal();
    EXPECT_EQ(suivant.CodeSortie(), 0) << suivant.Journal();
    EXPECT_FALSE(suivant.Erreurs().contains(QStringLiteral("(alerte)"))) << suivant.Journal();
}

} // namespace

namespace {

// ---- On a screen

// The real program on an X server, as a user sees it: a document window with the application's menu
// bar. The picture is left in the build folder.
TEST(Ecran, LaFenetreDUnDocumentPorteLaBarreDeMenus) {
    UtilisateurEssai utilisateur(NomTest());
    bout_en_bout::EcranVirtuel ecran(utilisateur, 900, 600);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    const auto texte = utilisateur.EcrisFichier("lettre.txt", "Chère Camille,\n\nVoici la lettre promise.\n");
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(texte.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    const QImage image = ecran.Capture();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString((utilisateur.Dossier() / "fenetre-document.png").string())));
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-document.png")));
    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
    DemandeQuitter(utilisateur);
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 0) << programme.Journal();
}

} // namespace

namespace {

// A text to correct given on the command line: the corrector window opens on it with the engine's
// findings in red (the margin's marker, the underlines), the first one selected under its bubble.
// The picture is left in the build folder.
TEST_F(CorrecteurAEcran, LeCorrecteurSOuvreSurLeTexteDeLaLigneDeCommande) {
    const QImage& image = premiereVue;
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString((utilisateur->Dossier() / "correcteur.png").string())));
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/correcteur.png")));
    EXPECT_TRUE(ADesMarquesRouges(image)) << "des marques rouges";
    Termine();
}

} // namespace

namespace {

// A document opened from a file, then corrected as a user does it: a click on the document window's
// correct button opens the corrector window on the document's text with the engine's findings in red.
// The picture is left in the build folder.
TEST(Ecran, UnDocumentOuvertPuisCorrige) {
    UtilisateurEssai utilisateur(NomTest());
    bout_en_bout::EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    const auto texte = utilisateur.EcrisFichier("devoir.txt", "Les enfant joue dans le jardin.\n");
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(texte.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    const QImage image = CorrigeLeDocument(ecran);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/document-corrige.png")));
    EXPECT_TRUE(ADesMarquesRouges(image)) << "des marques rouges" << programme.Journal();
    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
    TermineNormalement(programme);
}

} // namespace

namespace {

// The details panel of a prism, as a user opens it: a click on the prism's row in the corrector
// window's prism tree slides its panel in. The program goes on; the picture is left in the build
// folder.
TEST_F(CorrecteurAEcran, UnPrismeDeLArbreOuvreSonPanneau) {
    const QImage& avant = premiereVue;
    // The tree's "Style" row, under "Révision", at the window's top left.
    ASSERT_TRUE(ecran->Clique(68, 208)) << "xdotool";
    const QImage apres = AttendsEcran(*ecran, [&](const QImage& vue) { return PixelsDifferents(avant, vue) > 5000; });
    ASSERT_FALSE(apres.isNull());
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/panneau-prisme.png")));
    EXPECT_GT(PixelsDifferents(avant, apres), 5000) << "le panneau est venu";
    Termine();
}

} // namespace

namespace {

// In style mode the list of detections shows its three section tabs; a click on "Tournures" selects
// that panel, and both separators turn blue, as they border the selected tab. The program goes on; the
// picture is left in the build folder.
TEST_F(CorrecteurAEcran, UnOngletDeLaBarreDeStyleChoisitSonPanneau) {
    const QImage& debut = premiereVue;
    // The "Style" row of the prism tree, then the tab bar at the top of the list, right of the text.
    ASSERT_TRUE(ecran->Clique(68, 208)) << "xdotool";
    // The list stands right of the text, past the prism side as wide as its rows' names.
    const QRect barre(735, 90, 284, 30);
    const QColor bleu(57, 126, 185);
    const auto bleus = [&](const QImage& vue) { return CompteCouleur(vue.copy(barre), bleu, 12); };
    const QImage avant =
        AttendsEcran(*ecran, [&](const QImage& vue) { return PixelsDifferents(debut, vue) > 5000 && bleus(vue) > 0; });
    const int bleusAvant = bleus(avant);
    ASSERT_GT(bleusAvant, 0) << "la barre de style est venue";
    ASSERT_TRUE(ecran->Clique(877, 102)) << "xdotool";
    const QImage apres = AttendsEcran(*ecran, [&](const QImage& vue) { return bleus(vue) > bleusAvant; });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/barre-style.png")));
    EXPECT_GT(bleus(apres), bleusAvant) << "les deux séparateurs sont bleus";
    Termine();
}

} // namespace

namespace {

// The statistics panels that show web pages come from a module that the program loads the first time
// one of them is shown. A user opens "Catégories grammaticales" under "Statistiques" in the prism tree:
// its web page comes with its pie (the nouns' green), and the program says nothing of a module it
// could not load. The picture is left in the build folder.
TEST_F(CorrecteurAEcran, UnPanneauDePagesWebVientDeSonModule) {
    const QColor vertDesNoms(93, 150, 73);
    const auto vert = [&](const QImage& vue) { return CompteCouleur(vue, vertDesNoms, 12); };
    ASSERT_LT(vert(premiereVue), 100);
    // "Statistiques" unfolded by its arrow (the window shows the whole tree), then its first row once
    // the rows have come under it (a blinking caret changes a few pixels, the rows thousands).
    const QImage replie = ecran->Capture();
    ASSERT_TRUE(ecran->Clique(7, 288)) << "xdotool";
    const QImage deplie = AttendsEcran(*ecran, [&](const QImage& vue) { return PixelsDifferents(replie, vue) > 1000; });
    ASSERT_GT(PixelsDifferents(replie, deplie), 1000) << "l’arbre s’est déplié";
    ASSERT_TRUE(ecran->Clique(90, 308)) << "xdotool";
    // The module and its web engine load on this first panel: slow under a sanitizer (at most 30 s).
    const QImage apres = AttendsEcran(*ecran, [&](const QImage& vue) { return vert(vue) > 2000; }, 60);
    ASSERT_FALSE(apres.isNull());
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/panneau-web.png")));
    EXPECT_GT(vert(apres), 2000) << "la tarte de la page";
    const std::string journal = programme->Journal();
    EXPECT_EQ(journal.find("Module"), std::string::npos) << journal;
    Termine();
}

} // namespace
