// The lexical-field page in the real program: the dictionaries opened on « maison », the lexical-field
// row of the list of works shows the outline of the word's field and its cloud; a click on a word of
// the cloud shows that word's field, with the history buttons over the cloud.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QRect>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

class PageChampLexical : public UtilisateurAEcran {
protected:
    static int Encre(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 160;
        return n;
    }
    bool Sauve(const QImage& image, const char* nom) {
        return image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/%1.png").arg(QLatin1String(nom)));
    }
};

// The lexical-field row of the list of works (the fifth), the page's outline, its cloud (the bottom of
// the right pane) and the cloud's words (its middle).
constexpr QPoint kRangeeChampLexical{85, 350};
constexpr QRect kZoneListe{190, 85, 330, 510};
constexpr QRect kZoneNuage{560, 380, 320, 215};

TEST_F(PageChampLexical, LeChampPuisUnMotDuNuage) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maison")}, QByteArray(),
                      &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    const QImage premiere = AttendsEcranStable(*ecran, [](const QImage& image) { return Encre(image) > 800; }, 40);

    // The lexical field: rows in the outline, words in the cloud.
    ASSERT_TRUE(ecran->Clique(kRangeeChampLexical.x(), kRangeeChampLexical.y()));
    const QImage champ = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZoneListe), premiere.copy(kZoneListe)) > 500 &&
               Encre(image.copy(kZoneNuage)) > 150;
    }, 40);
    EXPECT_TRUE(Sauve(champ, "page-champ-lexical-maison"));
    EXPECT_GT(Encre(champ.copy(kZoneListe)), 500) << "le plan du champ";
    EXPECT_GT(Encre(champ.copy(kZoneNuage)), 150) << "le nuage";

    // The strongest word sits in the middle of the cloud: a click there moves to its field, and the
    // history buttons appear over the cloud.
    const QPoint milieu = kZoneNuage.center();
    ASSERT_TRUE(ecran->Clique(milieu.x(), milieu.y()));
    const QImage suivant = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZoneListe), champ.copy(kZoneListe)) > 300;
    }, 40);
    EXPECT_TRUE(Sauve(suivant, "page-champ-lexical-mot-du-nuage"));
    EXPECT_GT(PixelsDifferents(suivant.copy(kZoneListe), champ.copy(kZoneListe)), 300);
    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
