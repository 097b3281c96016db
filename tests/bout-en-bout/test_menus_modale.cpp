// The application's menus under a modal window. Every window carries the same menus; a sheet modal to
// one window (the print dialog of a document, an alert of a window) blocks that window only, so the
// menus and keys of another window must refuse to act while it is up, and act again once it is gone.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace bout_en_bout;

// Waits until the file holds `texte` (at most `delaiMs`); whether it does.
bool AttendsContenu(const std::filesystem::path& chemin, const std::string& texte, int delaiMs) {
    for (int attendu = 0; attendu <= delaiMs; attendu += 250) {
        if (LisFichierTexte(chemin).find(texte) != std::string::npos)
            return true;
        QThread::msleep(250);
    }
    return false;
}

TEST(MenusSousUneFenetreModale, LEnregistrementDUnAutreDocumentEstRefuse) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    const auto alpha = utilisateur.EcrisFichier("alpha.txt", "Premier document.\n");
    const auto beta = utilisateur.EcrisFichier("beta.txt", "Second document.\n");
    ProgrammeEssai programme(utilisateur,
                             {QString::fromStdString(alpha.string()), QString::fromStdString(beta.string())},
                             QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();

    // The second document is changed, then the first one's print sheet is opened.
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^beta")));
    ASSERT_TRUE(ecran.Tape(QStringLiteral("zz")));
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));
    ASSERT_TRUE(ecran.Touches(QStringLiteral("ctrl+p")));
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^Print$|^Imprimer$"))) << "la feuille d’impression";

    // Under it, the second document's window saves nothing: its menus are the application's.
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^beta")));
    ASSERT_TRUE(ecran.Touches(QStringLiteral("ctrl+s")));
    EXPECT_FALSE(AttendsContenu(beta, "zz", 2000)) << "enregistré sous la feuille d’impression";

    // The sheet gone, the same keys save.
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^Print$|^Imprimer$")));
    ASSERT_TRUE(ecran.Touches(QStringLiteral("Escape")));
    QThread::msleep(1000);
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^beta")));
    ASSERT_TRUE(ecran.Touches(QStringLiteral("ctrl+s")));
    EXPECT_TRUE(AttendsContenu(beta, "zz", kDelaiMs)) << programme.Journal();

    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
    TermineNormalement(programme);
}

} // namespace
