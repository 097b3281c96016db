// The first-use personalisation in the real program: a fresh user's first start on a screen shows its
// windows before anything else; answered from the keyboard and saved, the answers are in the settings
// file, and the next start shows none. A fresh user's performance run never waits on it.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include "lexivor/QuestionsPersonnalisation.h"

#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace bout_en_bout {
namespace {

const QRegularExpression kTitrePersonnalisation(QStringLiteral("^Personnalisation d’Quillane$"));

// The keys that answer a language's questions from the keyboard, from the first question's control
// (which has the focus): the first option of each (Space on a radio button, Down in a menu), Tab to the
// next question (a group of radio buttons with one checked is one stop), then Return on the save
// button, the default one.
QStringList TouchesPourRepondre(int langue) {
    QStringList touches;
    for (const personnalisation::QuestionPersonnalisation& q : personnalisation::DonneQuestionsPersonnalisation()) {
        if (q.langue != langue)
            continue;
        touches << (q.type == eTypeReglageGroupeRadio ? QStringLiteral("space") : QStringLiteral("Down"))
                << QStringLiteral("Tab");
    }
    touches << QStringLiteral("Return");
    return touches;
}

// The integer at a dotted key of the settings file; −1 when absent.
int EntierA(const QJsonObject& reglages, const QString& cle) {
    QJsonValue valeur = reglages;
    for (const QString& morceau : cle.split(QLatin1Char('.')))
        valeur = valeur.toObject().value(morceau);
    return valeur.isBool() ? (valeur.toBool() ? 1 : 0) : valeur.toInt(-1);
}

class PersonnalisationAEcran : public ::testing::Test {
protected:
    void SetUp() override {
        utilisateur.emplace(NomTest(), false);
        ecran.emplace(*utilisateur, 1024, 768);
        if (!ecran->EstDisponible())
            GTEST_SKIP() << "Xvfb n’est pas installé";
        utilisateur->EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    }

    // Answers the window of a language shown now, and waits until it has gone (the next language's
    // window, under the same title, is another window).
    void RepondsA(int langue, const QString& capture) {
        ASSERT_TRUE(ecran->AttendsFenetre(kTitrePersonnalisation)) << programme->Journal();
        // Only the personalisation shows: it comes before any other window.
        for (const QString& titre : ecran->DonneTitresFenetres())
            EXPECT_TRUE(titre.isEmpty() || titre == QStringLiteral("Personnalisation d’Quillane")) << titre.toStdString();
        const QString fenetre = IdFenetre();
        ASSERT_FALSE(fenetre.isEmpty());
        QThread::msleep(1000);
        if (!capture.isEmpty())
            ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/") + capture);
        ASSERT_TRUE(ecran->DonneLeClavierA(kTitrePersonnalisation.pattern()));
        QThread::msleep(500);
        ASSERT_TRUE(ecran->Touches(TouchesPourRepondre(langue)));
        for (int essai = 0; essai < 40 && IdFenetre() == fenetre; ++essai)
            QThread::msleep(250);
        if (IdFenetre() == fenetre)
            ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/personnalisation_restee_%1.png").arg(langue));
        EXPECT_NE(IdFenetre(), fenetre) << "la fenêtre de la langue " << langue << " est restée";
    }

    // The X window shown under the personalisation's title; empty when there is none.
    QString IdFenetre() const {
        QProcess xdotool;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("DISPLAY"), ecran->DonneAffichage());
        xdotool.setProcessEnvironment(environnement);
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), kTitrePersonnalisation.pattern()});
        if (!xdotool.waitForFinished(kDelaiMs))
            return QString();
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }

    std::optional<UtilisateurEssai> utilisateur;
    std::optional<EcranVirtuel> ecran;
    std::optional<ProgrammeEssai> programme;
};

TEST_F(PersonnalisationAEcran, LePremierDemarrageLaDemandeEtLeSecondNon) {
    programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
    // French interface: the French window first, then the English one.
    RepondsA(1, QStringLiteral("personnalisation_premier_demarrage.png"));
    RepondsA(2, QString());
    ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
    TermineNormalement(*programme);

    const QJsonObject reglages = LisJson(*utilisateur);
    EXPECT_EQ(EntierA(reglages, QStringLiteral("reglages.personnalisation.faite")), 1) << utilisateur->LisReglages();
    EXPECT_EQ(EntierA(reglages, QStringLiteral("reglagesEN.personnalisation.faite")), 1);
    // Each question's first option, and the settings of the corrector it names.
    for (const personnalisation::QuestionPersonnalisation& q : personnalisation::DonneQuestionsPersonnalisation()) {
        EXPECT_EQ(EntierA(reglages, QString::fromUtf8(q.cle)), q.reponses.front().valeur) << q.cle;
        for (const personnalisation::EffetReponse& effet : q.reponses.front().effets)
            EXPECT_EQ(EntierA(reglages, QString::fromUtf8(effet.cle)), effet.valeur) << effet.cle;
    }

    // Started again: no personalisation.
    programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
    ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
    QThread::msleep(2000);
    EXPECT_FALSE(ecran->DonneTitresFenetres().contains(QStringLiteral("Personnalisation d’Quillane")));
    TermineNormalement(*programme);
}

// A script's run, even on a screen and for a user who never answered, ends on its own.
TEST_F(PersonnalisationAEcran, LeTestDePerformanceNeLAttendPas) {
    const std::string entree = utilisateur->EcrisFichier("texte.txt", "Les enfants jouent dans le jardin.\n").string();
    const std::string sortie = (utilisateur->Dossier() / "maison" / "stats.xml").string();
    programme.emplace(*utilisateur,
                      QStringList{QStringLiteral("-TestDePerformance"), QString::fromStdString(entree),
                                  QStringLiteral("-FichierSortie"), QString::fromStdString(sortie)},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(programme->AttendsFin()) << programme->Journal();
    EXPECT_EQ(programme->CodeSortie(), 0) << programme->Journal();
    EXPECT_TRUE(LisFichierTexte(sortie).find("<stats>") != std::string::npos);
}

} // namespace
} // namespace bout_en_bout
