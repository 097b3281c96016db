// The word-families page in the real program: the dictionaries opened on « maison », the word-families
// row of the list of works clicked shows the families' lists in the page's table, another word chosen
// shows its definitions beside the table, and a filter typed in the page's field narrows the lists.
// Pictures of each step go to the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// The page area (the window sits at the screen's top left), the families' row of the list of works,
// the words' table of the page and its filter field, under the table. « maison » has no homograph:
// no bar above the page, whose top is the window's content's.
constexpr QRect kZonePageFamilles{190, 85, 700, 510};
constexpr QPoint kRangeeFamilles{85, 460};
constexpr QRect kZoneTableFamilles{190, 90, 380, 465};
constexpr QPoint kChampFiltreFamilles{300, 580};
// The second word of the table, and the side panel of its definitions.
constexpr QPoint kDeuxiemeMotFamilles{230, 125};
constexpr QRect kZonePanneauFamilles{620, 85, 260, 510};
// The count of the words that pass the filter, right of the field.
constexpr QRect kZoneCompteFamilles{540, 574, 72, 20};

// The dark grey pixels of a zone: the words written there, outside a selected row.
int EncreFamilles(const QImage& image, const QRect& zone) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += qGray(c.rgb()) < 160 && c.saturation() < 60;
        }
    return n;
}

// The pixels of a selected row's colour in a zone.
int Selectionnes(const QImage& image, const QRect& zone) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.saturation() > 90 && c.value() > 60;
        }
    return n;
}

void CaptureFamilles(const QImage& image, const char* nom) {
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/page-familles-%1.png").arg(QLatin1String(nom))));
}

class PageFamillesEcran : public UtilisateurAEcran {};

TEST_F(PageFamillesEcran, LesFamillesDeMaisonPuisUnFiltreTape) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maison")}, QByteArray(),
                      &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    // The word's first page shown.
    AttendsEcranStable(*ecran, [](const QImage& image) { return EncreFamilles(image, kZonePageFamilles) > 800; }, 40);

    // The families' row, clicked until it is the chosen one (a loaded machine may take a click while
    // the list is still being laid out).
    bool choisie = false;
    for (int essai = 0; essai < 20 && !choisie; ++essai) {
        ASSERT_TRUE(ecran->Clique(kRangeeFamilles.x(), kRangeeFamilles.y()));
        choisie = AttendsEcran(*ecran, [](const QImage& image) {
            return image.pixelColor(150, kRangeeFamilles.y()).saturation() > 90;
        }, 6).pixelColor(150, kRangeeFamilles.y()).saturation() > 90;
    }
    ASSERT_TRUE(choisie) << programme->Journal();
    // The page shows the families' table, its first word selected (a loaded machine makes the page
    // late: it is awaited for a minute).
    const QImage familles = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return Selectionnes(image, kZoneTableFamilles) > 2000;
    }, 120);
    CaptureFamilles(familles, "maison");
    ASSERT_GT(Selectionnes(familles, kZoneTableFamilles), 2000) << programme->Journal();
    EXPECT_EQ(EncreFamilles(familles, kZoneCompteFamilles), 0) << "no count without a filter";

    // Another word chosen: the side panel shows its definitions.
    ASSERT_TRUE(ecran->Clique(kDeuxiemeMotFamilles.x(), kDeuxiemeMotFamilles.y()));
    const QImage autreMot = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZonePanneauFamilles), familles.copy(kZonePanneauFamilles)) > 500;
    }, 60);
    CaptureFamilles(autreMot, "autre-mot");
    const int encreAvant = EncreFamilles(autreMot, kZoneTableFamilles);
    ASSERT_GT(encreAvant, 100) << "the words not chosen";
    EXPECT_GT(PixelsDifferents(autreMot.copy(kZonePanneauFamilles), familles.copy(kZonePanneauFamilles)), 500)
        << programme->Journal();

    // A filter typed in the page's field: fewer words in the table.
    ASSERT_TRUE(ecran->Clique(kChampFiltreFamilles.x(), kChampFiltreFamilles.y()));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("maisonn")));
    const QImage filtree = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return EncreFamilles(image, kZoneTableFamilles) < encreAvant * 3 / 4;
    }, 40);
    CaptureFamilles(filtree, "filtre");
    const int encreApres = EncreFamilles(filtree, kZoneTableFamilles);
    EXPECT_LT(encreApres, encreAvant * 3 / 4) << programme->Journal();
    EXPECT_GT(encreApres, 20) << "the words that keep the text stay";
    EXPECT_GT(Selectionnes(filtree, kZoneTableFamilles), 2000) << "the chosen word passes the filter and stays chosen";
    EXPECT_GT(EncreFamilles(filtree, kZoneCompteFamilles), 20) << "the count of the words kept";

    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
