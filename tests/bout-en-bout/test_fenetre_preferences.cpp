// The preferences window as a user opens it: "Quillane > Réglages…" from a document's window brings it
// up over the program (its pictures are left in the build folder); Annuler after an edit closes it and
// the settings file stays as it was; a grammar check unticked and OK reaches the open corrector and the
// next run.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// Alt gives the keyboard to the menu bar on its first menu (Quillane), Down opens it on "À propos",
// two more Down reach "Réglages…".
const QStringList kOuvreReglages{QStringLiteral("alt"), QStringLiteral("Down"), QStringLiteral("Down"),
                                 QStringLiteral("Down"), QStringLiteral("Return")};
// Where the window, centred on the screen, puts what the user clicks.
constexpr int kCaseMultiCorrX = 381, kCaseMultiCorrY = 496;
constexpr int kGrammaireX = 166, kGrammaireY = 242;
constexpr int kMenuQuillaneX = 34, kBarreMenusY = 8;
constexpr int kOKX = 768, kAnnulerX = 854, kBoutonsY = 566;
const QRegularExpression kTitreReglages(QStringLiteral("^Réglages$"));

class PreferencesEcran : public UtilisateurAEcran {};

TEST_F(PreferencesEcran, LeMenuOuvreLaFenetreEtAnnulerNeChangeRien) {
    utilisateur->EcrisReglages(R"({"preferences": {"fenetres": {"demarrage": 6, "multiCorr": true}}})");
    const std::string reglagesAvant = utilisateur->LisReglages();
    const auto document = utilisateur->EcrisFichier("alpha.txt", "Premier document.\n");
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(document.string())}, QByteArray(),
                      &*ecran);
    EcranVirtuel& ecran = *this->ecran;
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme->Journal();
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));

    ASSERT_TRUE(ecran.Touches(kOuvreReglages));
    ASSERT_TRUE(ecran.AttendsFenetre(kTitreReglages))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    QThread::msleep(800);
    EXPECT_TRUE(ecran.Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences.png")));

    // "Permettre plus d’une fenêtre du correcteur" unticked, then Annuler.
    ASSERT_TRUE(ecran.Clique(kCaseMultiCorrX, kCaseMultiCorrY)) << "xdotool";
    QThread::msleep(300);
    ASSERT_TRUE(ecran.Clique(kGrammaireX, kGrammaireY)) << "xdotool";
    QThread::msleep(800);
    EXPECT_TRUE(
        ecran.Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-grammaire.png")));
    ASSERT_TRUE(ecran.Clique(kAnnulerX, kBoutonsY)) << "xdotool";
    for (int attente = 0; attente < 40 && ecran.DonneTitresFenetres().filter(kTitreReglages).size() > 0;
         ++attente)
        QThread::msleep(250);
    EXPECT_TRUE(ecran.DonneTitresFenetres().filter(kTitreReglages).isEmpty()) << "la fenêtre s’est fermée";
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    EXPECT_EQ(utilisateur->LisReglages(), reglagesAvant);
    TermineNormalement(*programme);
}

// The corrector of CorrecteurAEcran sits at the screen's top left; its first line, right of the
// sentence marker, shows "Les enfant joue." with its agreement fault underlined.
const QRect kPhraseFrancaise(326, 96, 90, 18);
// "Vérifier les accords" on the French page of the "Grammaire" panel, and inside its box, where the
// tick is drawn dark (the box's frame changes under the pointer, the inside does not).
const QRect kDansCaseAccords(377, 201, 9, 9);
constexpr int kCaseAccordsX = 470, kCaseAccordsY = 205;

int PixelsSombres(const QImage& vue, const QRect& zone) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            n += qGray(vue.pixel(x, y)) < 90;
    return n;
}
bool CaseCochee(const QImage& vue) {
    return PixelsSombres(vue, kDansCaseAccords) > 4;
}

int RougesDans(const QImage& vue, const QRect& zone) {
    return CompteCouleur(vue.copy(zone), QColor(0xDE, 0, 0), 40);
}

// Opens the preferences from the corrector's menu bar ("Quillane", at its left end, clicked) and shows
// the "Grammaire" panel; its picture.
QImage OuvreGrammaire(const EcranVirtuel& ecran) {
    EXPECT_TRUE(ecran.Clique(kMenuQuillaneX, kBarreMenusY)) << "xdotool";
    QThread::msleep(500);
    EXPECT_TRUE(ecran.Touches(kOuvreReglages.mid(1)));
    EXPECT_TRUE(ecran.AttendsFenetre(kTitreReglages))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(800);
    EXPECT_TRUE(ecran.Clique(kGrammaireX, kGrammaireY)) << "xdotool";
    QThread::msleep(800);
    return ecran.Capture();
}

class PreferencesCorrecteurEcran : public CorrecteurAEcran {};

// "Vérifier les accords" unticked in the French page and OK: the open corrector stops underlining
// "Les enfant joue.", the settings file holds the choice, and the next run still has it off.
TEST_F(PreferencesCorrecteurEcran, DecocherLesAccordsEtOKLesEnleveEtPersiste) {
    EXPECT_TRUE(premiereVue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-avant.png")));
    ASSERT_GT(RougesDans(premiereVue, kPhraseFrancaise), 0) << "la faute d’accord est soulignée";
    const QImage grammaire = OuvreGrammaire(*ecran);
    ASSERT_TRUE(CaseCochee(grammaire)) << "les accords sont vérifiés";
    ASSERT_TRUE(ecran->Clique(kCaseAccordsX, kCaseAccordsY)) << "xdotool";
    QThread::msleep(300);
    EXPECT_FALSE(CaseCochee(ecran->Capture())) << "la case s’est décochée";
    ASSERT_TRUE(ecran->Clique(kOKX, kBoutonsY)) << "xdotool";
    const QImage apres =
        AttendsEcranStable(*ecran, [&](const QImage& vue) { return RougesDans(vue, kPhraseFrancaise) == 0; });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-accords.png")));
    EXPECT_EQ(RougesDans(apres, kPhraseFrancaise), 0) << "la faute d’accord n’est plus soulignée";
    // The French page's setting, the English one untouched.
    const std::string reglages = utilisateur->LisReglages();
    const auto grammaireDe = [&](const char* cle) {
        return LisJson(*utilisateur)
            .value(QLatin1String(cle))
            .toObject()
            .value(QStringLiteral("grammaire"))
            .toObject();
    };
    ASSERT_TRUE(grammaireDe("reglages").contains(QStringLiteral("accords"))) << reglages;
    EXPECT_FALSE(grammaireDe("reglages").value(QStringLiteral("accords")).toBool()) << reglages;
    EXPECT_TRUE(grammaireDe("reglagesEN").value(QStringLiteral("accords")).toBool(true)) << reglages;
    Termine();

    // The next run reads the choice back.
    programme.emplace(
        *utilisateur,
        QStringList{QStringLiteral("-correcteur"), QStringLiteral("Les enfant joue. I has a cat.")},
        QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    const QImage relance = AttendsMarquesRouges(*ecran);
    EXPECT_EQ(RougesDans(relance, kPhraseFrancaise), 0) << "toujours pas soulignée";
    const QImage rouverte = OuvreGrammaire(*ecran);
    EXPECT_TRUE(rouverte.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-relance.png")));
    EXPECT_FALSE(CaseCochee(rouverte)) << "la case est restée décochée\n" << reglages;
    ASSERT_TRUE(ecran->Clique(kAnnulerX, kBoutonsY)) << "xdotool";
    QThread::msleep(500);
    Termine();
}

} // namespace
