// The synonyms and conjugation pages in the real program: the dictionaries opened on a word the
// thesaurus knows, the synonyms row of the list of works clicked shows the synonyms page, a click on a
// synonym shows its definitions beside the list, and the conjugation row of a verb shows its tables.

#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;


class PagesSynonymesConjugaison : public UtilisateurAEcran {
protected:
    void Ouvre(const QString& mot) {
        programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), mot}, QByteArray(), &*ecran);
        ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires))
            << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
        // The word's first page shown.
        premiere = AttendsEcranStable(*ecran, [](const QImage& image) { return Encre(image) > 800; }, 40);
    }
    // The dark pixels of the page area (the window sits at the screen's top left).
    static int Encre(const QImage& image) { return bout_en_bout::Encre(image, kZonePage); }
    static constexpr QRect kZonePage{190, 85, 700, 510};
    bool Sauve(const QImage& image, const char* nom) {
        return image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/%1.png").arg(QLatin1String(nom)));
    }

    // Clicks there and waits for the zone to change by more than `seuil` pixels from `avant`; the
    // screen then, saved under `nom`.
    QImage CliqueEtAttends(QPoint point, QRect zone, const QImage& avant, int seuil, const char* nom) {
        EXPECT_TRUE(ecran->Clique(point.x(), point.y()));
        const QImage apres = AttendsEcranStable(*ecran, [&](const QImage& image) {
            return PixelsDifferents(image.copy(zone), avant.copy(zone)) > seuil;
        }, 40);
        EXPECT_GT(PixelsDifferents(apres.copy(zone), avant.copy(zone)), seuil);
        EXPECT_TRUE(Sauve(apres, nom));
        return apres;
    }
    void TermineSansAlerte() {
        EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
        TermineNormalement(*programme);
    }

    QImage premiere;
};

// The rows of the list of works (always in the same order) and a synonym of « maison » in its page.
constexpr QPoint kRangeeSynonymes{85, 185};
constexpr QPoint kRangeeConjugaison{85, 405};
constexpr QRect kZonePanneau{548, 85, 340, 510};

TEST_F(PagesSynonymesConjugaison, LesSynonymesPuisUnSynonymeClique) {
    Ouvre(QStringLiteral("maison"));
    const QImage synonymes = CliqueEtAttends(kRangeeSynonymes, kZonePage, premiere, 500, "pages-synonymes-maison");
    // The second word of the first line (« cabane » in the French thesaurus): the panel shows it.
    CliqueEtAttends(QPoint(327, 208), kZonePanneau, synonymes, 300, "pages-synonyme-clique");
    TermineSansAlerte();
}

TEST_F(PagesSynonymesConjugaison, LaConjugaisonDUnVerbe) {
    Ouvre(QStringLiteral("chanter"));
    CliqueEtAttends(kRangeeConjugaison, kZonePage, premiere, 500, "pages-conjugaison-chanter");
    TermineSansAlerte();
}

} // namespace
