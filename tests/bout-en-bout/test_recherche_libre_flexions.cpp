// The free search as a user drives it in the real corrector: the text "Les chevaux galopent." opened
// from the command line, the "Recherche libre" prism chosen in the tree, « Mot entier » and « Inclure
// les flexions » ticked, "cheval" typed and Return: the corrector lists the occurrence of "chevaux", a
// form of the word; with the inflections unticked the search runs again and finds nothing.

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

bool ARangeeDeResultat(const QImage& vue) {
    return !vue.isNull() && CompteCouleur(vue.copy(kPremiereRangee), QColor(0, 0, 0), 90) > 40;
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
    // The list of results holds the occurrence of "chevaux", in its sentence.
    EXPECT_TRUE(ARangeeDeResultat(trouve)) << "« chevaux » est trouvé pour « cheval »" << programme->Journal();

    // Without the inflections the search runs again and "cheval" alone is not in the text.
    ASSERT_TRUE(ecran->Clique(kFlexionsX, kFlexionsY)) << "xdotool";
    const QImage sansFlexions =
        AttendsEcranStable(*ecran, [](const QImage& vue) { return !ARangeeDeResultat(vue); });
    Sauve(sansFlexions, "recherche-libre-6.png");
    EXPECT_FALSE(ARangeeDeResultat(sansFlexions)) << "sans les flexions, rien";
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace recherche_libre
