// Printing as a user does it: a document three screens long, opened in the program, printed with the
// print sheet's own choice (the PDF file in the user's folder), comes out whole, named after the
// document.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include "fondation/qt/impression/tests/OutilsPdf.h"

#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace bout_en_bout;

// The first PDF file under the folder, or an empty path.
std::filesystem::path TrouvePdf(const std::filesystem::path& dossier) {
    std::error_code erreur;
    for (auto it = std::filesystem::recursive_directory_iterator(dossier, erreur);
         !erreur && it != std::filesystem::recursive_directory_iterator(); it.increment(erreur))
        if (it->path().extension() == ".pdf")
            return it->path();
    return {};
}

TEST(Impression, UnLongDocumentSImprimeJusquASaDerniereLigne) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    std::string texte;
    for (int i = 1; i <= 150; ++i)
        texte += "Ligne " + std::to_string(i) + " du long document.\n";
    texte += "Dernière ligne du long document.\n";
    const auto chemin = utilisateur.EcrisFichier("long.txt", texte);
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(chemin.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();

    // File > Print by its keys, then the sheet's print button by Return.
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^long")));
    ASSERT_TRUE(ecran.Touches(QStringLiteral("ctrl+p")));
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^Print$|^Imprimer$"))) << programme.Journal();
    ASSERT_TRUE(ecran.Touches(QStringLiteral("Return")));

    const std::filesystem::path maison = utilisateur.Dossier() / "maison";
    QString imprime;
    for (int essai = 0; essai < 60 && !imprime.contains(QStringLiteral("Dernière ligne")); ++essai) {
        QThread::msleep(500);
        if (const auto pdf = TrouvePdf(maison); !pdf.empty())
            imprime = DonneTextePdf(QString::fromStdString(pdf.string()));
    }
    ASSERT_FALSE(TrouvePdf(maison).empty()) << "aucun PDF écrit\n" << programme.Journal();
    EXPECT_GE(DonneNombrePagesPdf(QString::fromStdString(TrouvePdf(maison).string())), 3);
    EXPECT_TRUE(imprime.contains(QStringLiteral("Ligne 1 du long document."))) << imprime.left(300).toStdString();
    EXPECT_TRUE(imprime.contains(QStringLiteral("Dernière ligne du long document.")))
        << imprime.right(300).toStdString();
    // Each page is headed by the document's name, as its window's title shows it.
    EXPECT_TRUE(imprime.contains(QStringLiteral("long.txt")));
    EXPECT_FALSE(imprime.contains(QStringLiteral("[*]"))) << imprime.left(300).toStdString();

    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
    TermineNormalement(programme);
}

} // namespace
