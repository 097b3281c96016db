// The free search as a user drives it in the real corrector: the text "Les chevaux galopent." opened
// from the command line, the "Recherche libre" prism chosen in the tree, « Mot entier » and « Inclure
// les flexions » ticked, "cheval" typed and Return: the corrector lists the occurrence of "chevaux", a
// form of the word, highlights it in the text and counts it in the panel and the status line; with the
// inflections unticked the search runs again and finds nothing.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

// A namespace of its own: the folder's tests are compiled together.
namespace recherche_libre {

using namespace bout_en_bout;

// The corrector's tree at the window's top left: the "Inspection" group's arrow, then its "Recherche
// libre" row once the group is open.
constexpr int kFlecheInspectionX = 7, kInspectionY = 308;
constexpr int kRechercheLibreX = 100, kRechercheLibreY = 448;
// The panel of the free search once chosen: its field and its options.
constexpr int kChampX = 150, kChampY = 110;
constexpr int kMotEntierX = 16, kMotEntierY = 136;
constexpr int kFlexionsX = 34, kFlexionsY = 156;
// The first row of the list of results, right of the text: an occurrence shown with its sentence.
const QRect kPremiereRangee(666, 92, 230, 18);
// The text's first line, where "chevaux" stands; the free search's highlight colour.
const QRect kPremiereLigne(322, 94, 330, 18);
const QColor kSurlignageRechercheLibre(0xFD, 0xDD, 0xA7);
// The panel's line of results under the options, and the status line's count.
const QRect kLigneResultats(8, 188, 140, 18);
const QRect kLigneEtat(560, 622, 330, 16);

bool ARangeeDeResultat(const QImage& vue) {
    return !vue.isNull() && CompteCouleur(vue.copy(kPremiereRangee), QColor(0, 0, 0), 90) > 40;
}

bool EstSurligne(const QImage& vue) {
    return !vue.isNull() && CompteCouleur(vue.copy(kPremiereLigne), kSurlignageRechercheLibre, 12) > 60;
}

QImage ApresChangement(const EcranVirtuel& ecran, const QImage& avant, int pixels = 20) {
    AttendsEcran(ecran, [&](const QImage& vue) { return PixelsDifferents(avant, vue) > pixels; });
    QThread::msleep(800);
    return ecran.Capture();
}

void Sauve(const QImage& image, const char* nom) {
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/") + QLatin1String(nom)));
}

TEST_F(UtilisateurAEcran, LaRechercheLibreAvecLesFlexionsMarqueChevauxPourCheval) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-correcteur"), QStringLiteral("Les chevaux galopent.")},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    const QImage debut = AttendsEcranStable(*ecran, [](const QImage& vue) { return !vue.isNull(); }, 30);
    Sauve(debut, "recherche-libre-1.png");

    ASSERT_TRUE(ecran->Clique(kFlecheInspectionX, kInspectionY)) << "xdotool";
    const QImage ouvert = ApresChangement(*ecran, debut);
    Sauve(ouvert, "recherche-libre-2.png");
    ASSERT_TRUE(ecran->Clique(kRechercheLibreX, kRechercheLibreY)) << "xdotool";
    const QImage panneau = ApresChangement(*ecran, ouvert, 2000);
    Sauve(panneau, "recherche-libre-3.png");

    // « Mot entier », which lets « Inclure les flexions » be ticked, then the inflections.
    ASSERT_TRUE(ecran->Clique(kMotEntierX, kMotEntierY)) << "xdotool";
    const QImage motEntier = ApresChangement(*ecran, panneau);
    ASSERT_TRUE(ecran->Clique(kFlexionsX, kFlexionsY)) << "xdotool";
    const QImage options = ApresChangement(*ecran, motEntier);
    Sauve(options, "recherche-libre-4.png");

    ASSERT_TRUE(ecran->Clique(kChampX, kChampY)) << "xdotool";
    QThread::msleep(300);
    ASSERT_TRUE(ecran->Tape(QStringLiteral("cheval"))) << "xdotool";
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return"))) << "xdotool";
    const QImage trouve = AttendsEcranStable(*ecran, [](const QImage& vue) { return ARangeeDeResultat(vue); });
    Sauve(trouve, "recherche-libre-5.png");
    // The list of results holds the occurrence of "chevaux", in its sentence, and the text shows it
    // highlighted.
    EXPECT_TRUE(ARangeeDeResultat(trouve)) << "« chevaux » est trouvé pour « cheval »" << programme->Journal();
    EXPECT_TRUE(EstSurligne(trouve)) << "« chevaux » est surligné dans le texte";

    // Without the inflections the search runs again and "cheval" alone is not in the text.
    ASSERT_TRUE(ecran->Clique(kFlexionsX, kFlexionsY)) << "xdotool";
    const QImage sansFlexions =
        AttendsEcranStable(*ecran, [](const QImage& vue) { return !ARangeeDeResultat(vue); });
    Sauve(sansFlexions, "recherche-libre-6.png");
    EXPECT_FALSE(ARangeeDeResultat(sansFlexions)) << "sans les flexions, rien";
    EXPECT_FALSE(EstSurligne(sansFlexions)) << "sans les flexions, rien de surligné";
    // The panel says « 1 résultat » and the status line « 1 occurrence » after the first search, « Aucun
    // résultat » and « 0 occurrence » after the second: the lines differ.
    EXPECT_GT(PixelsDifferents(trouve.copy(kLigneResultats), sansFlexions.copy(kLigneResultats)), 20)
        << "le panneau compte l'occurrence trouvée";
    EXPECT_GT(PixelsDifferents(trouve.copy(kLigneEtat), sansFlexions.copy(kLigneEtat)), 20)
        << "la ligne d'état compte l'occurrence trouvée";
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace recherche_libre
