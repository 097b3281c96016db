// Help → "Installer les connecteurs" in the real program, run from its build tree: the connectors'
// assistant starts (a program of its own, beside the program) and its window shows, on the connectors'
// pane; a picture of the screen is kept.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bout_en_bout;

TEST(AssistantConnecteurs, LAideDemarreLAssistantDontLaFenetreSAffiche) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    const auto document = utilisateur.EcrisFichier("alpha.txt", "Premier document.\n");
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(document.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));

    // The Help menu (the menu bar's last), then its seventh item.
    QStringList touches{QStringLiteral("alt"), QStringLiteral("Left"), QStringLiteral("Down")};
    for (int i = 0; i < 6; ++i)
        touches << QStringLiteral("Down");
    touches << QStringLiteral("Return");
    ASSERT_TRUE(ecran.Touches(touches));
    const QRegularExpression titre(QStringLiteral("^Installer les connecteurs$"));
    ASSERT_TRUE(ecran.AttendsFenetre(titre)) << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString()
                                             << programme.Journal();
    // The pane's search has run by then.
    QThread::msleep(1500);
    ecran.Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/assistant-connecteurs.png"));

    // Escape closes the assistant, which then ends.
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^Installer les connecteurs$")));
    ASSERT_TRUE(ecran.Touches(QStringLiteral("Escape")));
    for (int attente = 0; attente < 40 && ecran.DonneTitresFenetres().filter(titre).size() > 0; ++attente)
        QThread::msleep(250);
    EXPECT_TRUE(ecran.DonneTitresFenetres().filter(titre).isEmpty());
    TermineNormalement(programme);
}

} // namespace
