// A run that nobody watches: the performance run, headless or on a display. The start finds a language
// remembered as active that the engine no longer serves and clears its navigation, the dictionaries'
// and the guides', with no window and nothing to ask: the run goes on to its statistics.

#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>

namespace {

using namespace bout_en_bout;

// English remembered as active while only French is asked of the engine.
constexpr const char* kLangueDisparue = R"({"bibliotheque": {"langueActives": 6}, "com.tolvane.lexivor.langues": "fr"})";

struct CasSansUtilisateur {
    const char* nom;
    bool surUnEcran;
};

void PrintTo(const CasSansUtilisateur& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class SansUtilisateur : public ::testing::TestWithParam<CasSansUtilisateur> {};

TEST_P(SansUtilisateur, LeTestDePerformanceEcritSesAlertesEtVaJusquAuBout) {
    UtilisateurEssai utilisateur(NomTest());
    std::optional<EcranVirtuel> ecran;
    if (GetParam().surUnEcran) {
        ecran.emplace(utilisateur);
        if (!ecran->EstDisponible())
            GTEST_SKIP() << "Xvfb n’est pas installé";
    }
    utilisateur.EcrisReglages(kLangueDisparue);
    const std::filesystem::path sortie = utilisateur.Dossier() / "out.xml";
    ProgrammeEssai programme(utilisateur,
                             {QStringLiteral("-TestDePerformance"),
                              QStringLiteral(QUILLANE_DOSSIER_DONNEES "/exemples/exemple-fr.txt"),
                              QStringLiteral("-FichierSortie"), QString::fromStdString(sortie.string())},
                             QByteArray(), ecran ? &*ecran : nullptr);
    ASSERT_TRUE(programme.AttendsFin()) << "le programme attend une réponse\n" << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 0) << programme.Journal();
    EXPECT_FALSE(programme.Erreurs().contains(
        QStringLiteral("Quillane (alerte) : Les données de navigation n’ont pas pu être effacées.")))
        << programme.Journal();
    EXPECT_TRUE(programme.Sortie().contains(QStringLiteral("<stats>"))) << programme.Journal();
    EXPECT_TRUE(std::filesystem::exists(sortie));
}

INSTANTIATE_TEST_SUITE_P(Plateformes, SansUtilisateur,
                         ::testing::Values(CasSansUtilisateur{"horsEcran", false},
                                           CasSansUtilisateur{"surUnEcran", true}),
                         NomsDesCas());

} // namespace
