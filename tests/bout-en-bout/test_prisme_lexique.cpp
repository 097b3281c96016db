// The Lexique prism as a user reaches it in the real corrector: the text "Paul chante. Le chat dort.
// Il lit un livre." opened from the command line, the "Lexique" prism chosen in the tree under
// "Inspection": its panel starts on the nouns, and the list shows the text's two nouns; "Verbes" chosen
// in the panel, the list shows its three verbs. Then the text size grows (the toolbar's magnifier) and
// the panel's cells grow with it.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

// A namespace of its own: the folder's tests are compiled together.
namespace prisme_lexique {

using namespace bout_en_bout;

// The corrector's tree at the window's top left: the "Inspection" group's arrow, then its "Lexique"
// row once the group is open (its tenth prism, 20 points a row).
constexpr int kFlecheInspectionX = 7, kInspectionY = 308;
constexpr int kLexiqueX = 100, kLexiqueY = 508;
// The panel's list once the prism is chosen: the radio button of "Verbes", its second choice.
constexpr int kVerbesX = 17, kVerbesY = 124;
// The toolbar's magnifier that makes the text larger.
constexpr int kAgrandirX = 815, kAgrandirY = 38;
// The list of the prism's results, right of the text, and the panel's column of choices.
const QRect kListe(666, 92, 230, 200);
const QRect kPanneau(28, 95, 100, 130); // the names of the choices, from "Noms" to "Tous"

QImage ApresChangement(const EcranVirtuel& ecran, const QImage& avant, int pixels = 20) {
    AttendsEcran(ecran, [&](const QImage& vue) { return PixelsDifferents(avant, vue) > pixels; });
    QThread::msleep(800);
    return ecran.Capture();
}

void Sauve(const QImage& image, const char* nom) {
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/") + QLatin1String(nom)));
}

bool Sombre(const QImage& vue, int x, int y) {
    const QColor c = vue.pixelColor(x, y);
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

// The rows of text in a zone: the bands of lines that hold dark pixels.
int CompteLignesDeTexte(const QImage& vue, const QRect& zone) {
    int bandes = 0;
    bool dedans = false;
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        bool sombre = false;
        for (int x = zone.left(); x <= zone.right() && !sombre; ++x)
            sombre = Sombre(vue, x, y);
        if (sombre && !dedans)
            ++bandes;
        dedans = sombre;
    }
    return bandes;
}

// The height the text of a zone spans: from its first line that holds dark pixels to its last.
int HauteurTexte(const QImage& vue, const QRect& zone) {
    int premiere = -1, derniere = -1;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (Sombre(vue, x, y)) {
                premiere = premiere < 0 ? y : premiere;
                derniere = y;
                break;
            }
    return premiere < 0 ? 0 : derniere - premiere;
}

TEST_F(UtilisateurAEcran, LePrismeLexiqueMontreLesVerbesEtSuitLaTailleDuTexte) {
    programme.emplace(*utilisateur,
                      QStringList{QStringLiteral("-correcteur"),
                                  QStringLiteral("Paul chante. Le chat dort. Il lit un livre.")},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    const QImage debut = AttendsEcranStable(*ecran, [](const QImage& vue) { return !vue.isNull(); }, 30);
    Sauve(debut, "prisme-lexique-1.png");

    ASSERT_TRUE(ecran->Clique(kFlecheInspectionX, kInspectionY)) << "xdotool";
    const QImage ouvert = ApresChangement(*ecran, debut);
    Sauve(ouvert, "prisme-lexique-2.png");
    ASSERT_TRUE(ecran->Clique(kLexiqueX, kLexiqueY)) << "xdotool";
    const QImage noms =
        AttendsEcranStable(*ecran, [](const QImage& vue) { return CompteLignesDeTexte(vue, kListe) > 0; });
    Sauve(noms, "prisme-lexique-3.png");
    // The panel starts on its first choice: "chat" and "livre".
    EXPECT_EQ(CompteLignesDeTexte(noms, kListe), 2) << programme->Journal();

    ASSERT_TRUE(ecran->Clique(kVerbesX, kVerbesY)) << "xdotool";
    const QImage verbes =
        AttendsEcranStable(*ecran, [](const QImage& vue) { return CompteLignesDeTexte(vue, kListe) == 3; });
    Sauve(verbes, "prisme-lexique-4.png");
    // "chante", "dort" and "lit", and nothing else.
    EXPECT_EQ(CompteLignesDeTexte(verbes, kListe), 3) << programme->Journal();

    // A larger text: the panel's cells take more room.
    ASSERT_TRUE(ecran->Clique(kAgrandirX, kAgrandirY)) << "xdotool";
    const QImage grand = ApresChangement(*ecran, verbes, 200);
    Sauve(grand, "prisme-lexique-5.png");
    EXPECT_GT(HauteurTexte(grand, kPanneau), HauteurTexte(verbes, kPanneau)) << "le texte du panneau grandit";
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace prisme_lexique
