// The settings pane of the style tabs, as a user opens it: in style mode, a tab of the list of
// detections, then the handle under the tabs, open the pane of that tab's settings, generated from
// the settings tree: its group's title shows under the tabs. The program goes on; the picture is left
// in the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// Where the corrector window of CorrecteurAEcran puts what the user clicks: the "Style" row of the
// prism tree, the "Tournures" tab of the list, the pane's handle under the tabs.
constexpr int kStyleX = 68, kStyleY = 208;
constexpr int kTournuresX = 877, kOngletsY = 102;
constexpr int kPoigneeX = 877, kPoigneeY = 128;
// The list's column under the tabs, where the pane opens.
const QRect kSousLesOnglets(735, 120, 284, 80);

int PixelsSombres(const QImage& image, const QRect& zone) {
    int n = 0;
    const QRect dedans = zone.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            n += qGray(image.pixel(x, y)) < 110;
    return n;
}

class ReglagesStyleEcran : public CorrecteurAEcran {};

TEST_F(ReglagesStyleEcran, UnOngletDeStyleOuvreLesReglagesDeSonGroupe) {
    const QImage& debut = premiereVue;
    const QRect barre(735, 90, 284, 30);
    const QColor bleu(57, 126, 185);
    const auto bleus = [&](const QImage& vue) { return CompteCouleur(vue.copy(barre), bleu, 12); };
    ASSERT_TRUE(ecran->Clique(kStyleX, kStyleY)) << "xdotool";
    const QImage modeStyle = AttendsEcran(
        *ecran, [&](const QImage& vue) { return PixelsDifferents(debut, vue) > 5000 && bleus(vue) > 0; });
    ASSERT_GT(bleus(modeStyle), 0) << "la barre de style est venue";
    ASSERT_TRUE(ecran->Clique(kTournuresX, kOngletsY)) << "xdotool";
    // The pane that opened by itself the first time has slid closed again.
    QThread::msleep(1500);
    const QImage ferme = AttendsEcranStable(*ecran, [](const QImage&) { return true; });
    EXPECT_TRUE(ferme.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-style-ferme.png")));

    ASSERT_TRUE(ecran->Clique(kPoigneeX, kPoigneeY)) << "xdotool";
    const QImage ouvert = AttendsEcranStable(*ecran, [&](const QImage& vue) {
        return PixelsDifferents(ferme.copy(kSousLesOnglets), vue.copy(kSousLesOnglets)) > 300;
    });
    EXPECT_TRUE(ouvert.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-style.png")));
    // The group's title under the tabs, where the closed pane showed the list.
    EXPECT_GT(PixelsDifferents(ferme.copy(kSousLesOnglets), ouvert.copy(kSousLesOnglets)), 300)
        << "le volet des réglages s’est ouvert";
    EXPECT_GT(PixelsSombres(ouvert, kSousLesOnglets), 30) << "le titre du groupe";
    Termine();
}

// A sentence of 42 words, well beyond the 30 words of a long sentence, after the two sentences of
// CorrecteurAEcran (a fault that shows the analysis is in; both languages lay the window out alike).
const QString kTexteLong = QStringLiteral(
    "Les enfant joue. I has a cat. Le matin de bonne heure, quand la brume couvre encore les champs et que les oiseaux "
    "commencent à chanter dans les haies, le vieux meunier ouvre la porte de son moulin pour regarder la "
    "rivière qui coule doucement vers la mer lointaine.");
// The check box "Signaler les phrases longues" of the "Tournures" pane (clicked on its title, so that
// the pointer leaves the box itself in sight), and the long sentence's text.
constexpr int kCaseX = 860, kCaseY = 155;
const QRect kCase(752, 145, 22, 22);
const QRect kTexte(322, 92, 405, 120);

// The "Style" row, the "Tournures" tab, and the pane under the tabs opened by its handle; the screen
// with the pane open.
QImage OuvreReglagesTournures(const EcranVirtuel& ecran, const QImage& debut) {
    const QRect barre(735, 90, 284, 30);
    const QColor bleu(57, 126, 185);
    const auto bleus = [&](const QImage& vue) { return CompteCouleur(vue.copy(barre), bleu, 12); };
    EXPECT_TRUE(ecran.Clique(kStyleX, kStyleY)) << "xdotool";
    // Once the window has taken its style layout, not while the prism panel still slides in.
    AttendsEcranStable(ecran,
                       [&](const QImage& vue) { return PixelsDifferents(debut, vue) > 5000 && bleus(vue) > 0; });
    EXPECT_TRUE(ecran.Clique(kTournuresX, kOngletsY)) << "xdotool";
    // The pane that opens by itself the first time slides closed again.
    QThread::msleep(1500);
    const QImage ferme = AttendsEcranStable(ecran, [](const QImage&) { return true; });
    EXPECT_TRUE(ecran.Clique(kPoigneeX, kPoigneeY)) << "xdotool";
    return AttendsEcranStable(ecran, [&](const QImage& vue) {
        return PixelsDifferents(ferme.copy(kSousLesOnglets), vue.copy(kSousLesOnglets)) > 300;
    });
}

// The box of the long sentences unticked in the style pane: the long sentence's detection leaves the
// open corrector at once, the settings file holds the choice, and after a restart the box is still
// unticked and the detection absent.
TEST(ReglagesStyleCase, DecocherLesPhrasesLonguesLesEnleveEtPersiste) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    QImage coche, decoche, texteAvecPhrase, texteSansPhrase;
    {
        ProgrammeEssai programme(utilisateur, {QStringLiteral("-correcteur"), kTexteLong}, QByteArray(), &ecran);
        ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
        const QImage debut = AttendsMarquesRouges(ecran);
        const QImage ouvert = OuvreReglagesTournures(ecran, debut);
        EXPECT_TRUE(ouvert.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/phrases-longues-cochees.png")));
        coche = ouvert.copy(kCase);
        texteAvecPhrase = ouvert.copy(kTexte);

        ASSERT_TRUE(ecran.Clique(kCaseX, kCaseY)) << "xdotool";
        const QImage apres = AttendsEcranStable(ecran, [&](const QImage& vue) {
            return PixelsDifferents(texteAvecPhrase, vue.copy(kTexte)) > 200;
        });
        EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/phrases-longues-decochees.png")));
        decoche = apres.copy(kCase);
        texteSansPhrase = apres.copy(kTexte);
        EXPECT_GT(PixelsDifferents(coche, decoche), 10) << "la case s’est décochée";
        EXPECT_GT(PixelsDifferents(texteAvecPhrase, texteSansPhrase), 200) << "la phrase longue n’est plus signalée";

        const QJsonObject style = LisJson(utilisateur)
                                      .value(QStringLiteral("reglages"))
                                      .toObject()
                                      .value(QStringLiteral("style"))
                                      .toObject();
        ASSERT_TRUE(style.contains(QStringLiteral("phrasesLongues"))) << utilisateur.LisReglages();
        EXPECT_FALSE(style.value(QStringLiteral("phrasesLongues")).toVariant().toBool()) << utilisateur.LisReglages();
        ASSERT_TRUE(programme.EstEnCours()) << programme.Journal();
        TermineNormalement(programme);
    }
    // The next run reads the choice back.
    ProgrammeEssai programme(utilisateur, {QStringLiteral("-correcteur"), kTexteLong}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    const QImage debut = AttendsMarquesRouges(ecran);
    const QImage ouvert = OuvreReglagesTournures(ecran, debut);
    EXPECT_TRUE(ouvert.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/phrases-longues-relance.png")));
    EXPECT_LT(PixelsDifferents(decoche, ouvert.copy(kCase)), PixelsDifferents(coche, ouvert.copy(kCase)))
        << "la case est restée décochée";
    EXPECT_LT(PixelsDifferents(texteSansPhrase, ouvert.copy(kTexte)),
              PixelsDifferents(texteAvecPhrase, ouvert.copy(kTexte)))
        << "la phrase longue n’est toujours pas signalée";
    ASSERT_TRUE(programme.EstEnCours()) << programme.Journal();
    TermineNormalement(programme);
}

} // namespace
