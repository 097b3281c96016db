// Typing in the corrector's text in the real program, with the keyboard of the X server at a normal
// pace: a burst of typing, a pause past the corrector's commit of it, one more key. What the user
// typed must be in the text exactly where it was typed: read back, character for character, from the
// copy of the working document the program keeps as it ends, and from the document's own file.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include "application/documents/CopiesRecuperation.h"
#include "application/documents/FichierDocument.h"

#include <QProcess>
#include <QRect>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace bout_en_bout;

// The pause between two keys of a user typing at a normal pace, and the user's pause after a burst
// (past the corrector's commit of it, 1.7 s after the last key).
constexpr int kPauseFrappeMs = 120;
constexpr int kPauseUtilisateurMs = 3000;

// xdotool on the test's screen; false when it failed.
bool Xdotool(const EcranVirtuel& ecran, const QStringList& arguments, QByteArray* sortie = nullptr) {
    QProcess xdotool;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("DISPLAY"), ecran.DonneAffichage());
    xdotool.setProcessEnvironment(environnement);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    const bool fait = xdotool.waitForFinished(kDelaiMs) && xdotool.exitStatus() == QProcess::NormalExit &&
                      xdotool.exitCode() == 0;
    if (sortie)
        *sortie = xdotool.readAllStandardOutput();
    return fait;
}

bool TapeAuRythme(const EcranVirtuel& ecran, const QString& texte) {
    return Xdotool(ecran, {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(kPauseFrappeMs), texte});
}

// Where the corrector window is on the screen (empty when it is not shown).
QRect CadreCorrecteur(const EcranVirtuel& ecran) {
    QByteArray sortie;
    if (!Xdotool(ecran,
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("Correcteur"), QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")},
                 &sortie))
        return QRect();
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    for (const QByteArray& ligne : sortie.split('\n')) {
        const QList<QByteArray> cle = ligne.split('=');
        if (cle.size() != 2)
            continue;
        const int valeur = cle[1].toInt();
        if (cle[0] == "X")
            x = valeur;
        else if (cle[0] == "Y")
            y = valeur;
        else if (cle[0] == "WIDTH")
            largeur = valeur;
        else if (cle[0] == "HEIGHT")
            hauteur = valeur;
    }
    return QRect(x, y, largeur, hauteur);
}

// The texts of the recovery copies the program left (the unsaved documents as it ended).
std::vector<std::string> TextesRecuperes(const UtilisateurEssai& utilisateur) {
    const std::filesystem::path dossier = utilisateur.Dossier() / "etat" / "tolvane" / "Quillane" / "Recuperation";
    std::vector<std::string> textes;
    for (const CopieRecuperation& copie : CopiesRecuperation(UniChemin::DepuisNatif(dossier.string())).LisToutes())
        textes.push_back(QString::fromStdU16String(FichierDocument::DonneTexteBrut(copie.texte)).toStdString());
    return textes;
}

class SaisieCorrecteur : public UtilisateurAEcran {};

// The corrector of a text given on the command line: a click below its one line puts the caret at its
// end; " Il mange." starts a new sentence, which the corrector commits at once, the rest of the burst
// after the pause.
TEST_F(SaisieCorrecteur, LaFrappeDansLeCorrecteurResteOuElleAEteTapee) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-correcteur"), QStringLiteral("Le chat dort.")},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("Correcteur")))) << programme->Journal();
    AttendsEcranStable(*ecran, [](const QImage& vue) { return !vue.isNull(); });
    const QRect cadre = CadreCorrecteur(*ecran);
    ASSERT_FALSE(cadre.isEmpty());
    // The middle of the window is the text's, under its only line.
    ASSERT_TRUE(ecran->Clique(cadre.center().x(), cadre.center().y())) << "xdotool";
    QThread::msleep(1000);
    ASSERT_TRUE(TapeAuRythme(*ecran, QStringLiteral(" Il mange."))) << "xdotool";
    QThread::msleep(kPauseUtilisateurMs);
    ASSERT_TRUE(TapeAuRythme(*ecran, QStringLiteral("X"))) << "xdotool";
    QThread::msleep(kPauseUtilisateurMs);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/saisie-correcteur.png")));

    // Ended by a signal, the program keeps the working document, changed, as a recovery copy.
    TermineNormalement(*programme);
    EXPECT_EQ(TextesRecuperes(*utilisateur), std::vector<std::string>{"Le chat dort. Il mange.X"})
        << programme->Journal();
}

// The sample text opened as a document and its corrector opened from the document window: the typing
// at the end of the text (Ctrl+End) reaches the document's file, written as the program ends, and
// nothing else of the file changes.
TEST_F(SaisieCorrecteur, LaFrappeDansLeCorrecteurArriveTelleQuelleDansLeFichier) {
    const std::string original = LisFichierTexte(std::filesystem::path(QUILLANE_DOSSIER_DONNEES) / "exemples" /
                                                 "exemple-fr.txt");
    ASSERT_FALSE(original.empty());
    ASSERT_EQ(original.back(), '\n');
    const auto fichier = utilisateur->EcrisFichier("exemple-fr.txt", original);
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(fichier.string())}, QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    // The document window's first button opens its corrector, once the document's text is in (a click
    // that came before is made again).
    const QRegularExpression titreCorrecteur(QStringLiteral("Correcteur"));
    bool ouvert = false;
    for (int essai = 0; essai < 3 && !ouvert; ++essai) {
        ASSERT_TRUE(ecran->Clique(20, 38)) << "xdotool";
        ouvert = ecran->AttendsFenetre(titreCorrecteur, 10000);
    }
    ASSERT_TRUE(ouvert) << programme->Journal();
    AttendsEcranStable(*ecran, [](const QImage& vue) { return !vue.isNull(); });
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("Correcteur"))) << "xdotool";

    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+End"))) << "xdotool";
    QThread::msleep(1000);
    ASSERT_TRUE(TapeAuRythme(*ecran, QStringLiteral(" Il mange."))) << "xdotool";
    QThread::msleep(kPauseUtilisateurMs);
    ASSERT_TRUE(TapeAuRythme(*ecran, QStringLiteral("X"))) << "xdotool";
    QThread::msleep(kPauseUtilisateurMs);

    TermineNormalement(*programme);
    EXPECT_EQ(LisFichierTexte(fichier), original.substr(0, original.size() - 1) + " Il mange.X\n")
        << programme->Journal();
}

} // namespace
