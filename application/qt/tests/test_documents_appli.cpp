// The application's own documents inside the shell: File menu, quit review, new document requests,
// and what comes back at the next start.

#include "FixtureCtrlApp.h"

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "plateforme/vitrane/DTextView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <deque>

namespace {

using essai::FixtureCtrlApp;
using Reponse = IQuestionsDocuments::ReponseEnregistrement;

class QuestionsEssai : public IQuestionsDocuments {
public:
    Reponse DemandeEnregistrement(QuilDocument&, bool) override {
        ++demandes;
        if (reponses.empty())
            return Reponse::Annuler;
        const Reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    bool DemandeEnregistrementEnUTF8(QuilDocument&, EncodageTexte) override { return false; }
    bool DemandeConversion(QuilDocument&, const QuestionConversion&) override { return false; }
    QString DemandeCheminEnregistrement(QuilDocument&, const std::vector<TypeDocument>&, TypeDocument&) override {
        return QString();
    }
    QStringList DemandeCheminsOuverture() override { return {}; }
    void SignaleErreur(QuilDocument*, const QString&, const QString&) override {}

    std::deque<Reponse> reponses;
    int demandes = 0;
};

class DocumentsAppli : public FixtureCtrlApp {
protected:
    DocumentsAppli()
        : monControleur(&questions, UniChemin::DepuisNatif((Dossier() / "recuperation").string())) {
        documents = &monControleur;
    }

    QuilDocument* NouveauModifie(const QString& texte) {
        QuilDocument* document = monControleur.NouveauDocument(false);
        document->DonneTextView()->insertPlainText(texte); // typed: the document is modified
        return document;
    }

    QuestionsEssai questions;
    QuilDocumentController monControleur;
};

TEST_F(DocumentsAppli, LeMenuFichierPorteLesCommandesDesDocuments) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    QMenu* fichier = ctrl.DonneBarreMenus()->findChild<QMenu*>(QStringLiteral("menuFichier"));
    ASSERT_NE(fichier, nullptr);
    using C = QuilDocumentController::Commande;
    for (C commande : {C::Nouveau, C::Ouvrir, C::Fermer, C::Enregistrer, C::EnregistrerSous, C::Dupliquer,
                       C::Revenir})
        EXPECT_TRUE(fichier->actions().contains(monControleur.DonneAction(commande)));
    EXPECT_NE(ctrl.DonneBarreMenus()->findChild<QAction*>(QStringLiteral("toutFermer")), nullptr);
}

TEST_F(DocumentsAppli, QuitterRevoitLesDeuxDocumentsNonEnregistres) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    NouveauModifie(QStringLiteral("Premier texte."));
    NouveauModifie(QStringLiteral("Second texte."));

    // Cancelling the second question keeps the application and both texts.
    questions.reponses = {Reponse::NePasEnregistrer, Reponse::Annuler};
    ctrl.Quitte();
    EXPECT_FALSE(ctrl.EstEnFin());
    EXPECT_EQ(questions.demandes, 2);

    questions.demandes = 0;
    questions.reponses = {Reponse::NePasEnregistrer, Reponse::NePasEnregistrer};
    ctrl.Quitte();
    EXPECT_TRUE(ctrl.EstEnFin());
    EXPECT_LE(questions.demandes, 2);
}

TEST_F(DocumentsAppli, UneDemandeDeDocumentSansTitreEnOuvreUn) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    const std::size_t avant = monControleur.DonneDocuments().size();
    ctrl.CreeDocumentSansTitre();
    EXPECT_EQ(monControleur.DonneDocuments().size(), avant + 1);
}

} // namespace
