// Spelling proposals in the real program, for a user whose proposals index is not built yet (a new
// user's cache: the first proposals come seconds after the text is shown): the bubble of a misspelt word
// shows them once they come, and in a long text the row of a later misspelling, scrolled into view in
// the list, gets its own; each is then applied and read back from the file the program saves as it ends.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A namespace of its own: the folder's tests are compiled together.
namespace propositions_correcteur {

using namespace bout_en_bout;

// Proposals are written in green (the bubble's forms, the letters a row's correction inserts); nothing
// else of the corrector is.
bool EstVert(QColor c) {
    return c.green() >= 80 && c.green() - c.red() >= 50 && c.green() - c.blue() >= 50;
}

int CompteVert(const QImage& image, const QRect& zone) {
    int n = 0;
    const QRect dedans = zone.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            if (EstVert(image.pixelColor(x, y)))
                ++n;
    return n;
}

// The bubble's messages column, the only light yellow of the screen; empty when no bubble shows.
QRect DonneBulle(const QImage& image) {
    QRect bulle;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() >= 235 && c.green() >= 225 && c.blue() <= 215 && c.red() - c.blue() >= 30) {
                bulle |= QRect(x, y, 1, 1);
                ++n;
            }
        }
    return n >= 400 ? bulle : QRect();
}

// The bubble's corrections column, at the left of its messages.
QRect ColonneCorrections(const QRect& bulle) {
    return QRect(bulle.left() - 250, bulle.top(), 250, bulle.height());
}

// The corrector's toolbar button that applies the selected detection's correction (the window sits at the
// screen's top left), and whether it is enabled: its label black rather than grey.
constexpr int kCorrigerX = 35;
constexpr int kCorrigerY = 38;
bool CorrigerActif(const QImage& image) {
    int noirs = 0;
    const QRect bouton = QRect(8, 30, 55, 16).intersected(image.rect());
    for (int y = bouton.top(); y <= bouton.bottom(); ++y)
        for (int x = bouton.left(); x <= bouton.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
                ++noirs;
        }
    return noirs >= 20;
}

// The user opens the document, asks for its correction and waits for the findings: the corrector's
// first look, with its underlines.
struct Session {
    explicit Session(const std::string& texte) : utilisateur(NomTest()), ecran(utilisateur, 1024, 768) {
        if (!ecran.EstDisponible())
            return;
        utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
        fichier = utilisateur.EcrisFichier("texte.txt", texte);
        programme.emplace(utilisateur, QStringList{QString::fromStdString(fichier.string())}, QByteArray(), &ecran);
    }
    UtilisateurEssai utilisateur;
    EcranVirtuel ecran;
    std::filesystem::path fichier;
    std::optional<ProgrammeEssai> programme;
};

// Building the index of forms takes seconds on a loaded machine: the looks wait up to a minute.
constexpr int kEssaisPropositions = 120;

TEST(PropositionsCorrecteur, LaBulleDUnMotMalEcritMontreSesPropositionsQuandEllesViennent) {
    Session s("Nous faisons une recherhe sur les oiseaux.\n");
    if (!s.ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    ASSERT_TRUE(s.ecran.AttendsUneFenetre()) << s.programme->Journal();
    ASSERT_TRUE(ADesMarquesRouges(CorrigeLeDocument(s.ecran))) << s.programme->Journal();

    // The corrector opens on the misspelt word with its bubble; its proposals come into it.
    const QImage vue = AttendsEcran(
        s.ecran,
        [](const QImage& i) {
            const QRect bulle = DonneBulle(i);
            return !bulle.isEmpty() && CompteVert(i, ColonneCorrections(bulle)) >= 10;
        },
        kEssaisPropositions);
    EXPECT_TRUE(vue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/bulle-propositions.png")));
    const QRect bulle = DonneBulle(vue);
    ASSERT_FALSE(bulle.isEmpty()) << "pas de bulle" << s.programme->Journal();
    ASSERT_GE(CompteVert(vue, ColonneCorrections(bulle)), 10) << "la bulle ne montre aucune proposition";

    // The first proposal is the one meant: Return applies it.
    ASSERT_TRUE(s.ecran.Touches(QStringLiteral("Return")));
    AttendsEcran(s.ecran, [&](const QImage& i) { return PixelsDifferents(vue, i) > 200; });
    TermineNormalement(*s.programme);
    EXPECT_EQ(LisFichierTexte(s.fichier), "Nous faisons une recherche sur les oiseaux.\n") << s.programme->Journal();
}

// Many misspellings, each of its own (their proposals are made one after the other), the last one far
// below the list's first screen. Each has proposals: once they came, every row stands in the same
// section of the list, in the text's order.
std::string TexteLong() {
    const std::vector<std::string> mots = {"maison",  "jardin",   "voiture",  "cuisine",  "montagne", "histoire",
                                           "musique", "chemin",   "village",  "campagne", "fromage",  "boulanger",
                                           "tableau", "escalier", "pantalon", "chaussure", "bouteille", "couverture"};
    std::string texte;
    for (const std::string& mot : mots)
        for (std::size_t i = 1; i + 1 < mot.size(); ++i) {
            // A letter forgotten inside the word: one proposal at least for each.
            std::string faute = mot;
            faute.erase(i, 1);
            texte += "Le mot " + faute + " est mal écrit.\n";
        }
    return texte + "Ils parlent une autre langaue.\n";
}

TEST(PropositionsCorrecteur, UneRangeeAmeneeEnVueRecoitSaPropositionSansEdition) {
    const std::string texte = TexteLong();
    Session s(texte);
    if (!s.ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    ASSERT_TRUE(s.ecran.AttendsUneFenetre()) << s.programme->Journal();
    ASSERT_TRUE(ADesMarquesRouges(CorrigeLeDocument(s.ecran))) << s.programme->Journal();
    // The whole text is shown: the screen stays still.
    AttendsEcranStable(s.ecran, ADesMarquesRouges);

    // The user scrolls the list (it fills the right of the corrector window) down to its last row, the last
    // misspelling, far below its first screen, and picks that row.
    const QRect cadre = s.ecran.DonneCadreFenetre(QStringLiteral("Correcteur"));
    ASSERT_FALSE(cadre.isEmpty()) << s.ecran.DonneTitresFenetres().join(QLatin1Char('|')).toStdString();
    const int xMots = cadre.right() - 195;
    ASSERT_TRUE(s.ecran.Defile(xMots, cadre.top() + 300, 60));
    // The list stands still (proposals come all together once their index is ready): its last row is at
    // the bottom.
    const QImage defilee = AttendsEcranStable(s.ecran, [](const QImage&) { return true; });
    EXPECT_TRUE(defilee.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/liste-defilee.png")));
    ASSERT_TRUE(s.ecran.Clique(xMots, cadre.bottom() - 30));
    // Its proposal comes without any edit: the toolbar's button can apply it.
    const QImage vue = AttendsEcran(s.ecran, CorrigerActif, kEssaisPropositions);
    EXPECT_TRUE(vue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/liste-propositions.png")));
    ASSERT_TRUE(CorrigerActif(vue)) << "la rangée amenée en vue n’a pas de proposition" << s.programme->Journal();
    // On a loaded machine the list may have stood still while the index was still being built: the rows
    // then move into their sections as the proposals come, and the scroll and the click may have stopped
    // short of the last one. Once every row has settled, the bottom one is the last misspelling again.
    AttendsEcranStable(s.ecran, CorrigerActif);
    ASSERT_TRUE(s.ecran.Defile(xMots, cadre.top() + 300, 60));
    AttendsEcranStable(s.ecran, [](const QImage&) { return true; });
    ASSERT_TRUE(s.ecran.Clique(xMots, cadre.bottom() - 30));
    const QImage choisie = AttendsEcranStable(s.ecran, CorrigerActif);
    ASSERT_TRUE(CorrigerActif(choisie));

    // The selected row's correction is the one meant: the toolbar applies it. The program is asked to end
    // only once the screen shows the correction made (the picture compared is the last one before the
    // click: the scrolls above already moved the screen far from the first).
    ASSERT_TRUE(s.ecran.Clique(kCorrigerX, kCorrigerY));
    AttendsEcran(s.ecran, [&](const QImage& i) { return PixelsDifferents(choisie, i) > 200; }, kEssaisPropositions);
    AttendsEcranStable(s.ecran, [](const QImage&) { return true; });
    TermineNormalement(*s.programme);
    const std::string lu = LisFichierTexte(s.fichier);
    EXPECT_NE(lu.find("Ils parlent une autre langue.\n"), std::string::npos) << lu.substr(lu.size() > 200 ? lu.size() - 200 : 0);
}

} // namespace propositions_correcteur
