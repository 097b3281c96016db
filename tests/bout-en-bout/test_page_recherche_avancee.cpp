// The advanced-search page in the real program: in the dictionaries window, « re*ion » typed into the
// headword field and Return show the advanced-search page, its criterion row over the words found;
// `-dictionnaires chevaus` shows the unknown-word page, whose first suggestion, clicked, opens the
// definitions of the word it offers.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

// A namespace of its own: the folder's tests are compiled together.
namespace page_recherche_avancee {

using namespace bout_en_bout;

// The window sits at the screen's top left (no window manager): the page area right of the list of
// works; the links of the pages' sheets (Base.css); the headword of a definitions entry.
const QRect kZonePage(190, 85, 700, 510);
const QColor kCouleurLien(0x1e, 0x58, 0xa8);
const QColor kCouleurVedette(0x8b, 0x1e, 0x3f);

int PixelsLiens(const QImage& ecran) { return ecran.isNull() ? 0 : CompteCouleur(ecran.copy(kZonePage), kCouleurLien, 40); }

// The first word of link text in the page area, from the top left: its middle; none without a link.
std::optional<QPoint> PremierLien(const QImage& ecran) {
    const QImage page = ecran.copy(kZonePage);
    auto estLien = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return std::abs(c.red() - kCouleurLien.red()) <= 40 && std::abs(c.green() - kCouleurLien.green()) <= 40 &&
               std::abs(c.blue() - kCouleurLien.blue()) <= 40;
    };
    for (int y = 0; y < page.height(); ++y) {
        int premier = -1;
        for (int x = 0; x < page.width() && premier < 0; ++x)
            if (estLien(x, y))
                premier = x;
        if (premier < 0)
            continue;
        // The word ends where a gap wider than a letter's begins.
        int dernier = premier;
        for (int x = premier + 1; x < page.width() && x - dernier <= 8; ++x)
            if (estLien(x, y))
                dernier = x;
        if (dernier - premier >= 10)
            return QPoint(kZonePage.x() + (premier + dernier) / 2, kZonePage.y() + y + 2);
    }
    return std::nullopt;
}

class PageRechercheAvanceeEcran : public UtilisateurAEcran {
protected:
    void Ouvre(const QStringList& arguments) {
        programme.emplace(*utilisateur, arguments, QByteArray(), &*ecran);
        ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires))
            << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    }
    bool Sauve(const QImage& image, const char* nom) {
        return image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/%1.png").arg(QLatin1String(nom)));
    }
    void TermineSansAlerte() {
        EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
        EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
        TermineNormalement(*programme);
    }
};

TEST_F(PageRechercheAvanceeEcran, UnMotAJokersTapeMontreLesCriteresEtLesResultats) {
    Ouvre({QStringLiteral("-dictionnaires")});
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^Quillane - Dictionnaires$")));
    QThread::msleep(500);
    const QImage avant = ecran->Capture();
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("re*ion")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return")));
    // The words found are links of the results page.
    const QImage resultats = AttendsEcranStable(*ecran, [](const QImage& image) { return PixelsLiens(image) > 800; }, 120);
    EXPECT_TRUE(Sauve(resultats, "page-recherche-avancee-re-ion"));
    EXPECT_GT(PixelsLiens(resultats), 800) << "the words found are listed" << programme->Journal();
    EXPECT_LT(PixelsLiens(avant), 100) << "none before the search";
    // Above them, the header and the criterion row: the page area changed over its whole top.
    EXPECT_GT(PixelsDifferents(resultats.copy(QRect(kZonePage.x(), kZonePage.y(), kZonePage.width(), 60)),
                               avant.copy(QRect(kZonePage.x(), kZonePage.y(), kZonePage.width(), 60))),
              500);
    TermineSansAlerte();
}

TEST_F(PageRechercheAvanceeEcran, UnMotInconnuOffreSaCorrection) {
    Ouvre({QStringLiteral("-dictionnaires"), QStringLiteral("chevaus")});
    const QImage page = AttendsEcranStable(*ecran, [](const QImage& image) { return PixelsLiens(image) > 150; }, 120);
    EXPECT_TRUE(Sauve(page, "page-mot-inconnu-chevaus"));
    ASSERT_GT(PixelsLiens(page), 150) << "the suggestions are links" << programme->Journal();
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent: the suggestion's definitions are not shown";
    // The first suggestion (« chevaux ») opens the definitions of its word.
    const std::optional<QPoint> lien = PremierLien(page);
    ASSERT_TRUE(lien.has_value());
    ASSERT_TRUE(ecran->Clique(lien->x(), lien->y()));
    const QImage definitions = AttendsEcranStable(
        *ecran, [](const QImage& image) { return CompteCouleur(image.copy(kZonePage), kCouleurVedette, 6) > 20; }, 60);
    EXPECT_TRUE(Sauve(definitions, "page-mot-inconnu-chevaus-suggestion"));
    EXPECT_GT(CompteCouleur(definitions.copy(kZonePage), kCouleurVedette, 6), 20)
        << "the suggestion leads to the definitions of « cheval »" << programme->Journal();
    TermineSansAlerte();
}

} // namespace page_recherche_avancee
