// The note strip of the dictionaries window in the real program: `-dictionnaires ami` shows, under the
// Littré's page, the strip with the remark the Littré makes on the word, at the bottom of the window
// and at most a fifth of its height; « maisonnette », which has no remark, shows no strip.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace bout_en_bout;

// The strip's background (Note.css), and the entry's headword of the page above it (Definitions.css).
const QColor kFondNote(0xf6, 0xf5, 0xef);
const QColor kVedettePageNote(0x8b, 0x1e, 0x3f);

bool ProcheFondNote(QColor c, QColor voulue, int tolerance) {
    return std::abs(c.red() - voulue.red()) <= tolerance && std::abs(c.green() - voulue.green()) <= tolerance &&
           std::abs(c.blue() - voulue.blue()) <= tolerance;
}

// The rows of the window where most of the width is the strip's background.
std::pair<int, int> BandeNoteFenetre(const QImage& fenetre) {
    int haut = -1, bas = -1;
    for (int y = 0; y < fenetre.height(); ++y) {
        int n = 0;
        for (int x = 0; x < fenetre.width(); ++x)
            n += ProcheFondNote(fenetre.pixelColor(x, y), kFondNote, 1);
        if (n > fenetre.width() / 2) {
            if (haut < 0)
                haut = y;
            bas = y;
        }
    }
    return {haut, bas};
}

class NoteDictionnairesEcran : public UtilisateurAEcran {
protected:
    // Starts the program on the word and returns the window once its page shows its headword.
    QImage MontreMot(const char* mot, const char* capture, const std::function<bool(const QImage&)>& attendu) {
        programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QString::fromUtf8(mot)},
                          QByteArray(), &*ecran);
        const QRegularExpression titre(QStringLiteral("^Quillane - Dictionnaires$"));
        EXPECT_TRUE(ecran->AttendsFenetre(titre, 2 * kDelaiMs)) << programme->Journal();
        monCadre = ecran->DonneCadreFenetre(QStringLiteral("Quillane - Dictionnaires"));
        const QImage image = AttendsEcranStable(
            *ecran,
            [&](const QImage& ecranEntier) {
                const QImage fenetre = ecranEntier.copy(monCadre);
                return CompteCouleur(fenetre, kVedettePageNote, 6) > 20 && attendu(fenetre);
            },
            60);
        EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/") + QString::fromUtf8(capture)));
        return image.copy(monCadre);
    }
    QRect monCadre;
};

TEST_F(NoteDictionnairesEcran, AmiMontreLaRemarqueDuLittreSousLaPage) {
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    const QImage fenetre = MontreMot("ami", "note-ami.png", [](const QImage& f) {
        const auto [haut, bas] = BandeNoteFenetre(f);
        return haut >= 0 && bas - haut > 20;
    });
    const auto [haut, bas] = BandeNoteFenetre(fenetre);
    ASSERT_GE(haut, 0) << "the strip is shown" << programme->Journal();
    EXPECT_GT(bas - haut, 20) << "the strip holds the remark";
    EXPECT_LE(bas - haut, fenetre.height() / 5 + 2) << "at most a fifth of the window";
    EXPECT_GT(bas, fenetre.height() * 3 / 4) << "at the bottom of the window";
    // Its text is drawn on it (dark pixels inside the strip).
    int texte = 0;
    for (int y = haut; y <= bas; ++y)
        for (int x = 0; x < fenetre.width(); ++x)
            texte += fenetre.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(texte, 100) << "the remark's text is in the strip";
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

TEST_F(NoteDictionnairesEcran, UnMotSansRemarqueNaPasDeBande) {
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    const QImage fenetre = MontreMot("maisonnette", "note-maisonnette.png", [](const QImage&) { return true; });
    EXPECT_LT(BandeNoteFenetre(fenetre).first, 0) << "no strip without a note";
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
