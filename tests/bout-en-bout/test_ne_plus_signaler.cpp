// "Ne plus signaler" as a user drives it in the real program: a name the dictionaries do not know is
// silenced from the Corrector menu; the corrector stops flagging that name, now and after the program
// starts again for the same user, while another unknown name is still flagged. The silenced name is
// listed in the ignored-words pane of the settings; reactivated there with OK, the open corrector
// flags it again.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// Two unknown names, one in each line of the corrector's text: "Gloubi" in the first, "Boulga" in the
// second.
const QString kTexteDeuxNoms = QStringLiteral("Le chat de Gloubi dort. Le chien de Boulga dort aussi.");

// The corrector's text right of the prism side, on one line at the window's first size: where each
// name is (clear of the tree's selected row, in the same blue).
const QRect kPremiereLigne(380, 96, 45, 14);
const QRect kSecondeLigne(510, 96, 50, 14);

// The corrector selects the flagged word it shows the bubble of, in the selection's blue: on which
// line it is.
bool SelectionSur(const QImage& vue, const QRect& ligne) {
    return !vue.isNull() && CompteCouleur(vue.copy(ligne), QColor(0x30, 0x8C, 0xC6), 8) > 20;
}

// The records of the silenced words in the saved settings.
QJsonArray MotsSilencies(const UtilisateurEssai& utilisateur) {
    return LisJson(utilisateur)
        .value(QStringLiteral("lexivor"))
        .toObject()
        .value(QStringLiteral("motsIgnores"))
        .toArray();
}

class NePlusSignaler : public UtilisateurAEcran {
protected:
    // The corrector opened on the text by the command line, once it shows a flagged word selected.
    QImage Corrige() {
        programme.emplace(*utilisateur, QStringList{QStringLiteral("-correcteur"), kTexteDeuxNoms}, QByteArray(),
                          &*ecran);
        EXPECT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
        return AttendsEcranStable(
            *ecran,
            [](const QImage& vue) { return SelectionSur(vue, kPremiereLigne) || SelectionSur(vue, kSecondeLigne); },
            60);
    }
};

TEST_F(NePlusSignaler, UnNomTuNEstPlusSignaleMemeApresUnNouveauLancement) {
    const QImage debut = Corrige();
    ASSERT_TRUE(SelectionSur(debut, kPremiereLigne)) << "« Gloubi » est signalé" << programme->Journal();

    // The menu bar's Corrector menu, then its "Ne plus signaler" (the sixth item).
    ASSERT_TRUE(ecran->Clique(287, 8)) << "xdotool";
    QThread::msleep(1000);
    ASSERT_TRUE(ecran->Clique(328, 139)) << "xdotool";
    const QImage apres = AttendsEcran(*ecran, [](const QImage& vue) { return SelectionSur(vue, kSecondeLigne); });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/ne-plus-signaler.png")));
    EXPECT_FALSE(SelectionSur(apres, kPremiereLigne));
    EXPECT_TRUE(SelectionSur(apres, kSecondeLigne)) << "le correcteur passe à « Boulga »";

    // The silencing is in the user's settings at once: the word, its alert and the rule it silenced.
    QJsonArray mots;
    for (int essai = 0; essai < 20 && mots.isEmpty(); ++essai) {
        QThread::msleep(250);
        mots = MotsSilencies(*utilisateur);
    }
    ASSERT_EQ(mots.size(), 1) << utilisateur->LisReglages();
    const QJsonObject mot = mots.at(0).toObject();
    EXPECT_EQ(mot.value(QStringLiteral("mot")).toString(), QStringLiteral("Gloubi"));
    EXPECT_FALSE(mot.value(QStringLiteral("alerte")).toString().isEmpty());
    EXPECT_TRUE(mot.value(QStringLiteral("xml")).toString().contains(QStringLiteral("Gloubi")));
    EXPECT_EQ(mot.value(QStringLiteral("regles")).toArray(), QJsonArray{QStringLiteral("fr.ortho.mot-inconnu")});
    TermineNormalement(*programme);
    programme.reset();

    // Started again for the same user on the same text: the first flagged word is now "Boulga".
    const QImage relance = Corrige();
    EXPECT_TRUE(relance.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/ne-plus-signaler-relance.png")));
    EXPECT_FALSE(SelectionSur(relance, kPremiereLigne)) << "« Gloubi » n’est plus signalé";
    EXPECT_TRUE(SelectionSur(relance, kSecondeLigne)) << "« Boulga » l’est toujours" << programme->Journal();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

// The settings opened from the corrector's menu bar ("Quillane", then "Réglages…"), on the "Orthographe"
// panel, whose last part is the ignored-words pane: its only row (the button below it is reached with
// the keyboard: Tab through the alert, then Space), and OK.
constexpr int kMotsTusMenuX = 34, kMotsTusMenuY = 8;
constexpr int kMotsTusPanneauX = 166, kMotsTusPanneauY = 228;
constexpr int kLigneMotTuX = 420, kLigneMotTuY = 449;
constexpr int kMotsTusOKX = 768, kMotsTusOKY = 566;
const QRegularExpression kMotsTusTitreReglages(QStringLiteral("^Réglages$"));

TEST_F(NePlusSignaler, UnMotTuEstListeDansLesReglagesEtReactiveIlEstSignaleDeNouveau) {
    ASSERT_TRUE(SelectionSur(Corrige(), kPremiereLigne)) << programme->Journal();
    ASSERT_TRUE(ecran->Clique(287, 8)) << "xdotool";
    QThread::msleep(1000);
    ASSERT_TRUE(ecran->Clique(328, 139)) << "xdotool";
    AttendsEcran(*ecran, [](const QImage& vue) { return SelectionSur(vue, kSecondeLigne); });
    for (int essai = 0; essai < 20 && MotsSilencies(*utilisateur).isEmpty(); ++essai)
        QThread::msleep(250);
    ASSERT_EQ(MotsSilencies(*utilisateur).size(), 1) << utilisateur->LisReglages();
    TermineNormalement(*programme);
    programme.reset();

    // Started again: "Gloubi" is still silenced.
    const QImage relance = Corrige();
    ASSERT_FALSE(SelectionSur(relance, kPremiereLigne)) << "« Gloubi » n’est plus signalé";
    ASSERT_TRUE(SelectionSur(relance, kSecondeLigne)) << programme->Journal();

    ASSERT_TRUE(ecran->Clique(kMotsTusMenuX, kMotsTusMenuY)) << "xdotool";
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Touches(QStringList{QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                           QStringLiteral("Return")}));
    ASSERT_TRUE(ecran->AttendsFenetre(kMotsTusTitreReglages))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(800);
    ASSERT_TRUE(ecran->Clique(kMotsTusPanneauX, kMotsTusPanneauY)) << "xdotool";
    QThread::msleep(800);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/mots-ignores-reglages.png")));
    ASSERT_TRUE(ecran->Clique(kLigneMotTuX, kLigneMotTuY)) << "xdotool";
    QThread::msleep(500);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/mots-ignores-choisi.png")));
    ASSERT_TRUE(ecran->Touches(QStringList{QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
    QThread::msleep(500);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/mots-ignores-reactive.png")));
    ASSERT_TRUE(ecran->Clique(kMotsTusOKX, kMotsTusOKY)) << "xdotool";

    // OK: the profile no longer holds the word, and the open corrector flags it again.
    QJsonArray mots = MotsSilencies(*utilisateur);
    for (int essai = 0; essai < 20 && !mots.isEmpty(); ++essai) {
        QThread::msleep(250);
        mots = MotsSilencies(*utilisateur);
    }
    EXPECT_TRUE(mots.isEmpty()) << utilisateur->LisReglages();
    // "Gloubi" is marked again: its place in the text no longer looks as it did while it was silenced.
    const QRect gloubi(kPremiereLigne.adjusted(0, 0, 0, 6));
    const auto marque = [&](const QImage& vue) {
        return SelectionSur(vue, kPremiereLigne) || vue.copy(gloubi) != relance.copy(gloubi);
    };
    const QImage apres = AttendsEcranStable(*ecran, marque, 60);
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/mots-ignores-apres.png")));
    EXPECT_TRUE(marque(apres)) << "« Gloubi » est de nouveau signalé" << programme->Journal();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
