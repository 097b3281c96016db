// A double click on a word of a definitions page, in the real program on the virtual screen: the
// word's own page replaces the page of the word looked up first.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QDeadlineTimer>
#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

// Named: the test files of this folder are compiled together.
namespace essai_double_clic {

using namespace bout_en_bout;


class DoubleClicDefinitions : public UtilisateurAEcran {};

TEST_F(DoubleClicDefinitions, UnMotDoubleCliqueMontreSaPage) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maisonnette")},
                      QByteArray(), &*ecran);
    // The first start of the web engine for a new user is slow on a loaded machine.
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires, 2 * kDelaiMs)) << programme->Journal();
    // The window is found by its title as soon as it is mapped: its frame may come a moment later.
    QRect cadre = ecran->DonneCadreFenetre(kTitreDictionnaires.pattern());
    for (QDeadlineTimer limite(kDelaiMs); cadre.isEmpty() && !limite.hasExpired();
         cadre = ecran->DonneCadreFenetre(kTitreDictionnaires.pattern()))
        QThread::msleep(200);
    ASSERT_FALSE(cadre.isEmpty());
    // The pages sit right of the list of works, under the toolbar.
    const QRect zonePage(cadre.left() + 200, cadre.top() + 90, std::max(1, cadre.width() - 210),
                         std::max(1, cadre.height() - 100));
    // The page of "maisonnette": text shows, and the screen settles.
    const QImage avant = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return CompteCouleur(image.copy(zonePage), QColor(0x1a, 0x1a, 0x1a), 60) > 200;
    }, 60);
    // The definitions page's own view shows the text of the page (the word to click is in it).
    ASSERT_GT(CompteCouleur(avant.copy(zonePage), QColor(0x1a, 0x1a, 0x1a), 60), 200) << programme->Journal();
    EXPECT_TRUE(avant.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/double-clic-definitions-avant.png")));
    // A word of the page: the first dark pixel's row of text, a little into it.
    QPoint mot;
    const QImage page = avant.copy(zonePage);
    for (int y = 40; y < page.height() && mot.isNull(); y += 2)
        for (int x = 20; x < page.width() - 40 && mot.isNull(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                mot = zonePage.topLeft() + QPoint(x + 8, y);
        }
    ASSERT_FALSE(mot.isNull());
    ASSERT_TRUE(ecran->DoubleClique(mot.x(), mot.y()));
    const QImage apres = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(zonePage), avant.copy(zonePage)) > 2000;
    }, 60);
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/double-clic-definitions-apres.png")));
    EXPECT_GT(PixelsDifferents(apres.copy(zonePage), avant.copy(zonePage)), 2000);
    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace essai_double_clic
