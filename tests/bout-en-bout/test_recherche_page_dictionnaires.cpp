// The page's search in the real program, on the virtual screen: in the dictionaries window showing a
// word, the Édition > Rechercher item (by its keys, Ctrl+F) opens the page's search bar above the page
// with the keyboard in its field; Escape closes it and the page has its room back (pictures).

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace bout_en_bout;

// How many pixels differ between two pictures of the screen inside the window.
int DifferencesDans(const QImage& a, const QImage& b, const QRect& cadre) {
    return PixelsDifferents(a.copy(cadre), b.copy(cadre));
}

class RecherchePageEcran : public UtilisateurAEcran {};

TEST_F(RecherchePageEcran, EditionRechercherOuvreLaBarreSurLaPage) {
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maison")}, QByteArray(),
                      &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires, 2 * kDelaiMs)) << programme->Journal();
    const QRect cadre = ecran->DonneCadreFenetre(QStringLiteral("Quillane - Dictionnaires"));
    ASSERT_FALSE(cadre.isEmpty());
    // The word's page drawn (its headword in the definitions' colour) and still.
    const QColor couleurVedette(0x8b, 0x1e, 0x3f);
    const QImage page = AttendsEcranStable(
        *ecran, [&](const QImage& vue) { return CompteCouleur(vue.copy(cadre), couleurVedette, 6) > 20; }, 60);
    ASSERT_GT(CompteCouleur(page.copy(cadre), couleurVedette, 6), 20) << "la page du mot ne s’est pas montrée\n"
                                                                       << programme->Journal();
    EXPECT_TRUE(page.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/recherche-page-avant.png")));

    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^Quillane - Dictionnaires$")));
    QThread::msleep(300);
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+f")));
    const QImage barre = AttendsEcranStable(
        *ecran, [&](const QImage& vue) { return DifferencesDans(page, vue, cadre) > 2000; }, 20);
    EXPECT_GT(DifferencesDans(page, barre, cadre), 2000) << "la barre de recherche ne s’est pas montrée\n"
                                                                   << programme->Journal();
    // The keyboard is in the bar's field: what is typed shows there, not in the headword field.
    ASSERT_TRUE(ecran->Tape(QStringLiteral("maison")));
    const QImage tapee = AttendsEcranStable(
        *ecran, [&](const QImage& vue) { return DifferencesDans(barre, vue, cadre) > 50; }, 20);
    EXPECT_TRUE(tapee.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/recherche-page-barre.png")));
    EXPECT_GT(DifferencesDans(barre, tapee, cadre), 50) << "le texte tapé ne s’est pas affiché";
    EXPECT_EQ(ecran->DonneTitresFenetres().filter(QStringLiteral("Rechercher")).size(), 0)
        << "la fenêtre de recherche de texte s’est ouverte à la place de la barre";

    // Escape closes the bar: the page is drawn as before it opened.
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Escape")));
    const QImage fermee = AttendsEcranStable(
        *ecran, [&](const QImage& vue) { return DifferencesDans(page, vue, cadre) < 1000; }, 20);
    EXPECT_TRUE(fermee.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/recherche-page-apres.png")));
    EXPECT_LT(DifferencesDans(page, fermee, cadre), 1000) << "la page n’a pas retrouvé sa place";
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
