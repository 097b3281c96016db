// The dictionaries window in the real program: every road to it (command line, bus method, desktop
// action, start-up setting) shows it without an alert, and a window open at quit comes back at the next
// start.

#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace bout_en_bout;


void AttendsDictionnairesSansAlerte(const EcranVirtuel& ecran, ProgrammeEssai& programme) {
    ASSERT_TRUE(ecran.AttendsFenetre(kTitreDictionnaires))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme.Journal();
    // Long enough for an alert of a failed opening to be written.
    QThread::msleep(500);
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("(alerte)"))) << programme.Journal();
    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
}

class FenetreDictionnairesEcran : public UtilisateurAEcran {};

// ---- The roads to the window

struct CasOuverture {
    const char* nom;
    QStringList arguments;
    // What asks for the window once the program runs (nothing: the command line did).
    std::function<void(const UtilisateurEssai&)> demande;
};

class OuvertureDictionnaires : public FenetreDictionnairesEcran, public ::testing::WithParamInterface<CasOuverture> {};

TEST_P(OuvertureDictionnaires, LaFenetreSeMontreSansAlerte) {
    programme.emplace(*utilisateur, GetParam().arguments, QByteArray(), &*ecran);
    if (GetParam().demande) {
        ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
        GetParam().demande(*utilisateur);
    }
    AttendsDictionnairesSansAlerte(*ecran, *programme);
    EXPECT_TRUE(ecran->Capture().save(
        QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-dictionnaires-%1.png").arg(QLatin1String(GetParam().nom))));
    TermineNormalement(*programme);
}

INSTANTIATE_TEST_SUITE_P(
    Chemins, OuvertureDictionnaires,
    ::testing::Values(
        CasOuverture{"ligneDeCommande", {QStringLiteral("-dictionnaires"), QStringLiteral("maison")}, {}},
        CasOuverture{"methodeDuBus", {},
                     [](const UtilisateurEssai& u) {
                         const QDBusMessage reponse =
                             Appelle(u, "com.tolvane.Quillane.Services", "dictionnaires",
                                     {QStringLiteral("enfant"), QVariantMap()}, "/com/tolvane/Quillane/Services");
                         ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
                     }},
        CasOuverture{"actionDuBureau", {},
                     [](const UtilisateurEssai& u) {
                         const QDBusMessage reponse =
                             Appelle(u, "org.freedesktop.Application", "ActivateAction",
                                     {QStringLiteral("dictionnaires"), QVariantList(), QVariantMap()});
                         ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
                     }}),
    NomsDesCas());

// The default settings open the dictionaries at start.
TEST_F(FenetreDictionnairesEcran, LesReglagesParDefautOuvrentLesDictionnairesSansAlerte) {
    utilisateur->EcrisReglages("{}");
    programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
    AttendsDictionnairesSansAlerte(*ecran, *programme);
    TermineNormalement(*programme);
}

// The corrector's dictionaries button (its toolbar, near the right end, the main part of the button
// without its menu arrow) opens the dictionaries on the corrector's word.
class DictionnairesDuCorrecteur : public CorrecteurAEcran {};

TEST_F(DictionnairesDuCorrecteur, LeBoutonDuCorrecteurOuvreLesDictionnaires) {
    ASSERT_TRUE(ecran->Clique(963, 38));
    AttendsDictionnairesSansAlerte(*ecran, *programme);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-dictionnaires-correcteur.png")));
    Termine();
}

// ---- Typing

// The window sits at the screen's top left (no window manager); its headword field is in the toolbar.
const QRect kZoneVedette(105, 28, 235, 22);

// Typing on the window, wherever the focus is, goes into the headword field.
TEST_F(FenetreDictionnairesEcran, UnMotTapeArriveDansLaVedette) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maison")},
                      QByteArray(), &*ecran);
    AttendsDictionnairesSansAlerte(*ecran, *programme);
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^Quillane - Dictionnaires$")));
    QThread::msleep(500);
    const QImage avant = ecran->Capture().copy(kZoneVedette);
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("jardin")));
    const QImage apres = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZoneVedette), avant) > 50;
    });
    EXPECT_GT(PixelsDifferents(apres.copy(kZoneVedette), avant), 50);
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-dictionnaires-vedette-tapee.png")));
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

// ---- Restoration

TEST_F(FenetreDictionnairesEcran, OuverteAuDepartElleRevientAuLancementSuivant) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maison")},
                      QByteArray(), &*ecran);
    AttendsDictionnairesSansAlerte(*ecran, *programme);
    DemandeQuitter(*utilisateur);
    ASSERT_TRUE(programme->AttendsFin()) << programme->Journal();
    EXPECT_TRUE(programme->AFiniNormalement()) << programme->Journal();
    EXPECT_NE(utilisateur->LisReglages().find("\"Dictionnaires\""), std::string::npos) << utilisateur->LisReglages();
    programme.reset();

    programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
    AttendsDictionnairesSansAlerte(*ecran, *programme);
    TermineNormalement(*programme);
}

} // namespace
