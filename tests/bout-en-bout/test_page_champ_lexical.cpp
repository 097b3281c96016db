// The lexical-field page in the real program: the dictionaries opened on « maison », the lexical-field
// row of the list of works chosen and the word looked up in it shows the outline of the word's field
// and its cloud; a click on a word of the cloud shows that word's field, with the history buttons over
// the cloud.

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
constexpr QRect kZoneNuage{732, 458, 166, 140};

TEST_F(PageChampLexical, LeChampPuisUnMotDuNuage) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maison")}, QByteArray(),
                      &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    const QImage premiere = AttendsEcranStable(*ecran, [](const QImage& image) { return Encre(image) > 800; }, 40);

    // The lexical field: rows in the outline, words in the cloud. The row is clicked until it is the
    // selected one (its whole width coloured): a loaded machine may take the first click late.
    bool choisie = false;
    for (int essai = 0; essai < 10 && !choisie; ++essai) {
        ASSERT_TRUE(ecran->Clique(kRangeeChampLexical.x(), kRangeeChampLexical.y()));
        const QImage apres = AttendsEcran(*ecran, [](const QImage& image) {
            return image.pixelColor(150, kRangeeChampLexical.y()).saturation() > 90;
        }, 6);
        choisie = apres.pixelColor(150, kRangeeChampLexical.y()).saturation() > 90;
    }
    ASSERT_TRUE(choisie) << programme->Journal();
    // The word typed into the headword field and looked up in that work, as a user does.
    ASSERT_TRUE(ecran->Clique(220, 38));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("maison")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return")));
    const QImage champ = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZoneListe), premiere.copy(kZoneListe)) > 500 &&
               Encre(image.copy(kZoneNuage)) > 150;
    }, 60);
    EXPECT_TRUE(Sauve(champ, "page-champ-lexical-maison"));
    ASSERT_GT(PixelsDifferents(champ.copy(kZoneListe), premiere.copy(kZoneListe)), 500) << programme->Journal();
    EXPECT_GT(Encre(champ.copy(kZoneListe)), 500) << "le plan du champ";
    EXPECT_GT(Encre(champ.copy(kZoneNuage)), 150) << "le nuage";

    // The strongest words sit in the middle of the cloud: a click there moves to a word's field (the
    // outline changes), and the history buttons appear over the cloud. The words are small: a click
    // between two of them is tried again a little aside.
    QImage suivant = champ;
    for (const QPoint decalage : {QPoint(0, 0), QPoint(0, 6), QPoint(-8, -6), QPoint(10, 3)}) {
        const QPoint point = kZoneNuage.center() + decalage;
        ASSERT_TRUE(ecran->Clique(point.x(), point.y()));
        suivant = AttendsEcranStable(*ecran, [&](const QImage& image) {
            return PixelsDifferents(image.copy(kZoneListe), champ.copy(kZoneListe)) > 300;
        }, 10);
        if (PixelsDifferents(suivant.copy(kZoneListe), champ.copy(kZoneListe)) > 300)
            break;
    }
    EXPECT_TRUE(Sauve(suivant, "page-champ-lexical-mot-du-nuage"));
    EXPECT_GT(PixelsDifferents(suivant.copy(kZoneListe), champ.copy(kZoneListe)), 300) << programme->Journal();
    // The history buttons over the cloud: « maison », then the word reached.
    constexpr QRect kZoneBoutons{732, 458, 166, 18};
    EXPECT_GT(PixelsDifferents(suivant.copy(kZoneBoutons), champ.copy(kZoneBoutons)), 50);
    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
