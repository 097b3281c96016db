// The personal-dictionaries window in the real program: the Works menu opens it, and a window open at
// quit comes back at the next start.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// Alt gives the keyboard to the menu bar on Quillane; two Right reach "Ouvrages", Down opens it and Up
// goes round to its last item, "Dictionnaire personnel".
const QStringList kOuvreDicoPerso{QStringLiteral("alt"),  QStringLiteral("Right"), QStringLiteral("Right"),
                                  QStringLiteral("Down"), QStringLiteral("Up"),    QStringLiteral("Return")};
const QRegularExpression kTitreDicoPerso(QStringLiteral("^Dictionnaires personnels$"));

class FenetreDicoPersoEcran : public UtilisateurAEcran {
protected:
    // The program on a document, the personal-dictionaries window opened from the menu.
    void OuvreParLeMenu() {
        const auto document = utilisateur->EcrisFichier("alpha.txt", "Premier document.\n");
        programme.emplace(*utilisateur, QStringList{QString::fromStdString(document.string())}, QByteArray(),
                          &*ecran);
        ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
        ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^alpha")));
        ASSERT_TRUE(ecran->Touches(kOuvreDicoPerso));
        ASSERT_TRUE(ecran->AttendsFenetre(kTitreDicoPerso))
            << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    }
};

} // namespace

TEST_F(FenetreDicoPersoEcran, LeMenuOuvreLaFenetre) {
    OuvreParLeMenu();
    QThread::msleep(800);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-dico-perso-menu.png")));
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

TEST_F(FenetreDicoPersoEcran, OuverteAuDepartElleRevientAuLancementSuivant) {
    OuvreParLeMenu();
    DemandeQuitter(*utilisateur);
    ASSERT_TRUE(programme->AttendsFin()) << programme->Journal();
    EXPECT_TRUE(programme->AFiniNormalement()) << programme->Journal();
    // The window is among the open windows the settings keep.
    EXPECT_NE(utilisateur->LisReglages().find("\"DicoPerso\""), std::string::npos) << utilisateur->LisReglages();
    programme.reset();

    programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
    EXPECT_TRUE(ecran->AttendsFenetre(kTitreDicoPerso))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    TermineNormalement(*programme);
}
