// The co-occurrences page in the real program: the dictionaries opened on « cheval », the
// co-occurrences row of the list of works shows the outline of its co-occurrences (the tables derived
// on this machine), and a filter typed in the page's filter field narrows it.
//
// The table is derived from the Littré on first use, in the background, into the user's cache: a
// first run of the program leaves it there, as a user's first days would; the test uses the second.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QRect>
#include <QThread>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// The list of works (always in the same order), the page's outline and its filter field.
constexpr QPoint kRangeeCooccurrences{85, 295};
constexpr QRect kZonePage{190, 85, 700, 510};
constexpr QRect kZoneOutline{190, 110, 400, 440};
constexpr QPoint kChampFiltre{300, 583};

class PageCooccurrencesProgramme : public UtilisateurAEcran {
protected:
    bool Sauve(const QImage& image, const char* nom) {
        return image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/%1.png").arg(QLatin1String(nom)));
    }
};

TEST_F(PageCooccurrencesProgramme, LOutlinePuisUnFiltre) {
    {
        programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("cheval")},
                          QByteArray(), &*ecran);
        ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires)) << programme->Journal();
        const std::filesystem::path table = utilisateur->Dossier() / "cache/tolvane/Quillane/CoOccurrences/fr.cooc";
        for (int i = 0; i < 600 && !std::filesystem::exists(table); ++i)
            QThread::msleep(500);
        ASSERT_TRUE(std::filesystem::exists(table)) << programme->Journal();
        TermineNormalement(*programme);
        programme.reset();
    }
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("cheval")}, QByteArray(),
                      &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    const QImage premiere = AttendsEcranStable(*ecran, [](const QImage& image) { return Encre(image, kZonePage) > 800; }, 40);

    // The co-occurrences: an outline of many rows.
    ASSERT_TRUE(ecran->Clique(kRangeeCooccurrences.x(), kRangeeCooccurrences.y()));
    const QImage outline = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZonePage), premiere.copy(kZonePage)) > 500 && Encre(image, kZoneOutline) > 1500;
    }, 40);
    EXPECT_TRUE(Sauve(outline, "page-cooccurrences-cheval"));
    const int encreOutline = Encre(outline, kZoneOutline);
    EXPECT_GT(encreOutline, 1500) << programme->Journal();

    // A filter no companion holds but a few: the outline narrows.
    ASSERT_TRUE(ecran->Clique(kChampFiltre.x(), kChampFiltre.y()));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("sel")));
    const QImage filtre = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return Encre(image, kZoneOutline) < encreOutline * 2 / 3;
    }, 40);
    EXPECT_TRUE(Sauve(filtre, "page-cooccurrences-cheval-filtre"));
    EXPECT_LT(Encre(filtre, kZoneOutline), encreOutline * 2 / 3) << programme->Journal();
    EXPECT_GT(Encre(filtre, kZoneOutline), 0);

    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
