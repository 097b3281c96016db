// The Help menu of the real program, run from its build tree, chosen from the keyboard in a document's
// window: the user guide the build wrote goes to the desktop's opener (xdg-open, found first in PATH
// as a script that notes the URL it is given); the read-me and the shortcuts page show in the
// documentation window.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace bout_en_bout;
namespace fs = std::filesystem;

TEST(AideDuProgramme, LeGuideDeLUtilisateurSOuvreParLeBureau) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    const fs::path outils = utilisateur.Dossier() / "outils";
    const fs::path journal = utilisateur.Dossier() / "xdg-open.journal";
    fs::create_directories(outils);
    std::ofstream(outils / "xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << journal.string() << "'\n";
    ::chmod((outils / "xdg-open").c_str(), 0755);
    // The program takes the test's PATH with the rest of its environment.
    const QByteArray ancienPath = qgetenv("PATH");
    qputenv("PATH", QByteArray(outils.c_str()) + ":" + ancienPath);
    const auto document = utilisateur.EcrisFichier("alpha.txt", "Premier document.\n");
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(document.string())}, QByteArray(), &ecran);
    qputenv("PATH", ancienPath);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));

    // Alt gives the keyboard to the menu bar, Left wraps round to its last menu (Aide), Down opens it
    // on its first item (the guide), Return chooses it.
    ASSERT_TRUE(ecran.Touches(
        {QStringLiteral("alt"), QStringLiteral("Left"), QStringLiteral("Down"), QStringLiteral("Return")}));
    const fs::path guide = fs::path(QUILLANE_PROGRAMME).parent_path().parent_path() / "share" / "quillane" /
                           "Documents" / "Documentation-fr" / "Posologie.pdf";
    const std::string attendu = QUrl::fromLocalFile(QString::fromStdString(guide.string()))
                                    .toString(QUrl::FullyEncoded)
                                    .toStdString() +
                                "\n";
    for (int attente = 0; attente < 40 && LisFichierTexte(journal) != attendu; ++attente)
        QThread::msleep(250);
    EXPECT_EQ(LisFichierTexte(journal), attendu) << programme.Journal();
    EXPECT_TRUE(fs::exists(guide));

    // The second and third items, from the document's window again.
    const QStringList ouvreAide{QStringLiteral("alt"), QStringLiteral("Left"), QStringLiteral("Down")};
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));
    ASSERT_TRUE(ecran.Touches(ouvreAide + QStringList{QStringLiteral("Down"), QStringLiteral("Return")}));
    EXPECT_TRUE(ecran.AttendsFenetre(QRegularExpression(QStringLiteral("^Quillane — Lisez-moi$"))))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));
    ASSERT_TRUE(ecran.Touches(
        ouvreAide + QStringList{QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    EXPECT_TRUE(ecran.AttendsFenetre(QRegularExpression(QStringLiteral("^Quillane — Raccourcis clavier$"))))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(500);
    ecran.Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/aide-raccourcis-programme.png"));
    // Only the guide went to the desktop.
    EXPECT_EQ(LisFichierTexte(journal), attendu);
    TermineNormalement(programme);
}

} // namespace
