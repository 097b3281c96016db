// The program's alert layer without a user: nobody answers, so nothing waits; each alert goes to the
// standard error stream with the answer the alert gives by default.

#include "FixtureCtrlApp.h"

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/qt/AfficheurAlertesQt.h"
#include "vitrane/SansUtilisateur.h"

#include <QApplication>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using essai::DossierTemporaire;

// Records the answer of a question.
class ReceveurNote : public ReceveurReponseAlerte {
public:
    void RecoisReponse(unsigned reponse) override { recue = reponse; }
    unsigned recue = 0;
};

class AfficheurSansUtilisateur : public ::testing::Test {
protected:
    void SetUp() override {
        essai::AssureApplicationQt();
        // Should a box wait for an answer after all, it is dismissed: the test then fails rather than
        // hangs.
        monGarde = new QTimer(qApp);
        QObject::connect(monGarde, &QTimer::timeout, [] {
            if (QWidget* boite = QApplication::activeModalWidget())
                boite->close();
        });
        monGarde->start(2000);
    }
    void TearDown() override { delete monGarde; }

    QTimer* monGarde = nullptr;
};

TEST_F(AfficheurSansUtilisateur, ChaqueAlerteRendSaReponseParDefautSansAttendre) {
    AfficheurAlertesQt afficheur;
    // The tests run offscreen: a platform that shows nothing has no user, even unsaid.
    EXPECT_TRUE(EstSansUtilisateur());
    const DAlerteInfo info(DAlerteInfo::kTypeDialogueQuestion, UniChaine("Effacer les données ?"),
                           UniChaine("Cette opération est définitive."));
    BoutonsAlerte question;
    question.jeu = kBoutonTitre1 | kBoutonAnnuler;
    question.parDefaut = kBoutonTitre1;
    question.annulation = kBoutonAnnuler;
    question.titres = {{kBoutonTitre1, UniChaine("Effacer")}};
    EXPECT_EQ(afficheur.Affiche(nullptr, info, question), kBoutonTitre1);
    ReceveurNote receveur;
    afficheur.Demande(nullptr, info, question, &receveur);
    EXPECT_EQ(receveur.recue, kBoutonTitre1);
    // With a "ne plus afficher" box: its first button, and nothing remembered.
    EXPECT_EQ(afficheur.AfficheRappel(nullptr, info, 1, UniChaine(), true, kBoutonTitre2, kBoutonAnnuler),
              kBoutonTitre2);
}

// A question over a window leaves the program running: the box is modal to that window only, and
// the answer reaches the receiver when given, Escape giving the cancel flag.
TEST_F(AfficheurSansUtilisateur, UneQuestionSurUneFenetreNeBloquePasEtRepondPlusTard) {
    QWidget fenetre;
    fenetre.show();
    const DAlerteInfo info(DAlerteInfo::kTypeDialogueAvertissement, UniChaine("Les modifications sont invalides"),
                           UniChaine("Désirez-vous continuer?"));
    BoutonsAlerte question;
    question.jeu = 0x4000 | kBoutonAnnuler;
    question.parDefaut = kBoutonAnnuler;
    question.annulation = kBoutonAnnuler;
    const struct {
        bool echap;
        unsigned reponse;
    } cas[] = {{true, kBoutonAnnuler}, {false, 0x4000}};
    for (const auto& c : cas) {
        ReceveurNote receveur;
        QPointer<QMessageBox> boite = AfficheurAlertesQt::OuvreQuestion(&fenetre, info, question, &receveur);
        ASSERT_TRUE(boite);
        EXPECT_TRUE(boite->isVisible());
        EXPECT_EQ(boite->windowModality(), Qt::WindowModal);
        EXPECT_EQ(boite->parentWidget(), &fenetre);
        EXPECT_EQ(receveur.recue, 0u); // nothing answered yet, and the call has returned
        if (c.echap) {
            QTest::keyClick(boite, Qt::Key_Escape);
        } else {
            for (QAbstractButton* bouton : boite->buttons())
                if (bouton != boite->escapeButton())
                    bouton->click();
        }
        EXPECT_EQ(receveur.recue, c.reponse);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boite.isNull());
    }
}

// The documents' questions, without a user: the default of each box, and no file chosen.
TEST_F(AfficheurSansUtilisateur, LesQuestionsDesDocumentsNAttendentPersonne) {
    DossierTemporaire dossier;
    QuestionsDocumentsQt questions;
    QuilDocumentController documents(&questions, UniChemin::DepuisNatif((dossier.Chemin() / "recuperation").string()));
    QuilDocument* document = documents.NouveauDocument(false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(questions.DemandeEnregistrement(*document, true),
              IQuestionsDocuments::ReponseEnregistrement::Enregistrer);
    EXPECT_TRUE(questions.DemandeEnregistrementEnUTF8(*document, EncodageTexte::MacRoman));
    EXPECT_TRUE(questions.DemandeConversion(*document, QuestionConversion{UniChaine("Titre"), UniChaine()}));
    TypeDocument type = TypeDocument::Texte;
    EXPECT_TRUE(questions.DemandeCheminEnregistrement(*document, {TypeDocument::Texte}, type).isEmpty());
    EXPECT_TRUE(questions.DemandeCheminsOuverture().isEmpty());
    questions.SignaleErreur(document, QStringLiteral("Erreur"), QStringLiteral("Explication"));
    document->FermeSansDemander();
}

} // namespace
