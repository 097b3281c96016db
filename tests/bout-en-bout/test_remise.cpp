// What reaches the running program from outside, as the desktop and scripts hand it over: files given
// by a second launch (while no window is shown, and under names that are not UTF-8) and service calls
// whose caller does not wait for the reply.

#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace bout_en_bout;

// Settings that open the dictionaries at start: this build cannot show them, and says so in an alert
// that waits for the user.
constexpr const char* kDictionnairesAuDemarrage = R"({"preferences": {"fenetres": {"demarrage": 1}}})";

// ---- Files handed over

// The program runs and shows no window (its one document was closed); a second launch hands it a
// file. The file opens at once and alone: the start-up window does not come first to hold it back.
TEST_F(UtilisateurAEcran, UnFichierConfieSansFenetreOuverteSOuvreAussitotEtSeul) {
    utilisateur->EcrisReglages(kDictionnairesAuDemarrage);
    const auto premier = utilisateur->EcrisFichier("premier.txt", "Bonjour.\n");
    const auto confie = utilisateur->EcrisFichier("confie.txt", "Au revoir.\n");
    // A file on the command line claims the launch: no start-up window.
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(premier.string())}, QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("premier\\.txt")))) << programme->Journal();
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("premier\\.txt")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+w")));
    for (int essai = 0; essai < 50 && !ecran->DonneTitresFenetres().isEmpty(); ++essai)
        QThread::msleep(200);
    ASSERT_EQ(ecran->DonneTitresFenetres(), QStringList()) << programme->Journal();

    ProgrammeEssai second(*utilisateur, {QString::fromStdString(confie.string())});
    ASSERT_TRUE(second.AttendsFin()) << second.Journal();
    EXPECT_EQ(second.CodeSortie(), 0) << second.Journal();

    EXPECT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("confie\\.txt")), 15000))
        << ecran->DonneTitresFenetres().join(QLatin1Char('|')).toStdString() << programme->Journal();
    EXPECT_EQ(ecran->DonneTitresFenetres().filter(QRegularExpression(QStringLiteral("confie\\.txt"))).size(),
              ecran->DonneTitresFenetres().size())
        << "une autre fenêtre est venue : " << ecran->DonneTitresFenetres().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

// A name in Latin-1, as an old disk names it, given on the command line of the first launch or handed
// by a second one: the document opens (its window bears the name, unknown bytes shown as such).
struct CasNomNonUTF8 {
    const char* nom;
    bool parUneRemise;
};

void PrintTo(const CasNomNonUTF8& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class NomNonUTF8 : public UtilisateurAEcran, public ::testing::WithParamInterface<CasNomNonUTF8> {};

TEST_P(NomNonUTF8, LeDocumentSOuvre) {
    const std::string fichier = utilisateur->EcrisFichier("lettre-\xE9t\xE9.txt", "Chère Camille,\n").string();
    std::optional<ProgrammeEssai> second;
    if (GetParam().parUneRemise) {
        programme.emplace(*utilisateur, QStringList(), QByteArray(), &*ecran);
        ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
        second.emplace(*utilisateur, ArgumentsOctets({fichier}));
        ASSERT_TRUE(second->AttendsFin()) << second->Journal();
        EXPECT_EQ(second->CodeSortie(), 0) << second->Journal();
    } else {
        programme.emplace(*utilisateur, ArgumentsOctets({fichier}), &*ecran);
    }
    EXPECT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("lettre-.t.\\.txt")), 20000))
        << ecran->DonneTitresFenetres().join(QLatin1Char('|')).toStdString() << programme->Journal();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

INSTANTIATE_TEST_SUITE_P(Chemins, NomNonUTF8,
                         ::testing::Values(CasNomNonUTF8{"ligneDeCommande", false},
                                           CasNomNonUTF8{"remiseALaCopieQuiTourne", true}),
                         NomsDesCas());

// ---- Calls that expect no reply

struct CasSansReponse {
    const char* nom;
    QStringList appel; // object, interface, method, signature and arguments, as busctl takes them
};

void PrintTo(const CasSansReponse& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class AppelSansReponse : public ::testing::TestWithParam<CasSansReponse> {};

// `busctl --expect-reply=no`: the caller sends and leaves at once. The call is served all the same
// (the program runs without its web module, so the guides it asks for cannot be shown: the alert that
// says so goes to the error stream, nobody being there to answer it).
TEST_P(AppelSansReponse, EstServiQuandMeme) {
    UtilisateurEssai utilisateur(NomTest());
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    ProgrammeEssai programme(utilisateur, ProgrammeSansModule{"quillane-pages-web.so"}, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();

    QProcess busctl;
    busctl.start(QStringLiteral("busctl"), QStringList{QStringLiteral("--address=") + utilisateur.DonneAdresseBus(),
                                                       QStringLiteral("call"), QStringLiteral("--expect-reply=no"),
                                                       QStringLiteral("com.tolvane.Quillane")} +
                                               GetParam().appel);
    if (!busctl.waitForStarted(kDelaiMs))
        GTEST_SKIP() << "busctl n’est pas installé";
    ASSERT_TRUE(busctl.waitForFinished(kDelaiMs));
    ASSERT_EQ(busctl.exitCode(), 0) << busctl.readAllStandardError().toStdString();

    EXPECT_TRUE(programme.AttendsErreur(QRegularExpression(QStringLiteral("\\(alerte\\)")), 15000))
        << "l’appel n’a pas été servi\n" << programme.Journal();
    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
    TermineNormalement(programme);
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, AppelSansReponse,
    ::testing::Values(
        CasSansReponse{"services",
                       {QStringLiteral("/com/tolvane/Quillane/Services"), QStringLiteral("com.tolvane.Quillane.Services"),
                        QStringLiteral("guides"), QStringLiteral("sa{sv}"), QStringLiteral("accord"),
                        QStringLiteral("0")}},
        CasSansReponse{"requetes",
                       {QStringLiteral("/com/tolvane/Quillane"), QStringLiteral("com.tolvane.Quillane.Requetes"),
                        QStringLiteral("Requete"), QStringLiteral("ssa{sv}"), QStringLiteral("QulQ"),
                        QStringLiteral("Gram"), QStringLiteral("1"), QStringLiteral("mot "), QStringLiteral("s"),
                        QStringLiteral("accord")}}),
    NomsDesCas());

} // namespace
