// The definitions page in the real program: `-dictionnaires maisonnette` shows the Littré's page of
// the word through the definitions page view, its headword above and its details panel below (the
// colours of the definitions' sheets, which no other page uses).

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace bout_en_bout;

// The headword of an entry, and the background of the details panel (Definitions.css).
const QColor kCouleurVedette(0x8b, 0x1e, 0x3f);
const QColor kFondPrecisions(0xf5, 0xf1, 0xe6);

class PageDefinitionsEcran : public UtilisateurAEcran {};

TEST_F(PageDefinitionsEcran, MaisonnetteMontreSaPageDuLittre) {
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maisonnette")},
                      QByteArray(), &*ecran);
    const QRegularExpression titre(QStringLiteral("^Quillane - Dictionnaires$"));
    ASSERT_TRUE(ecran->AttendsFenetre(titre, 2 * kDelaiMs)) << programme->Journal();
    const QRect cadre = ecran->DonneCadreFenetre(QStringLiteral("Quillane - Dictionnaires"));
    const QImage image = AttendsEcranStable(
        *ecran,
        [&](const QImage& ecranEntier) {
            const QImage fenetre = ecranEntier.copy(cadre);
            return CompteCouleur(fenetre, kCouleurVedette, 6) > 20 && CompteCouleur(fenetre, kFondPrecisions, 4) > 5000;
        },
        60);
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/page-definitions-maisonnette.png")));
    const QImage fenetre = image.copy(cadre);
    EXPECT_GT(CompteCouleur(fenetre, kCouleurVedette, 6), 20) << "the entry's headword is drawn";
    EXPECT_GT(CompteCouleur(fenetre, kFondPrecisions, 4), 5000) << "the details panel is shown" << programme->Journal();
    // The headword sits above the details panel.
    auto proche = [](QColor c, QColor voulue, int tolerance) {
        return std::abs(c.red() - voulue.red()) <= tolerance && std::abs(c.green() - voulue.green()) <= tolerance &&
               std::abs(c.blue() - voulue.blue()) <= tolerance;
    };
    int basVedette = -1, hautPanneau = fenetre.height();
    for (int y = 0; y < fenetre.height(); ++y)
        for (int x = 0; x < fenetre.width(); ++x) {
            const QColor c = fenetre.pixelColor(x, y);
            if (proche(c, kCouleurVedette, 6))
                basVedette = std::max(basVedette, y);
            if (proche(c, kFondPrecisions, 0))
                hautPanneau = std::min(hautPanneau, y);
        }
    EXPECT_LT(basVedette, hautPanneau);
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
