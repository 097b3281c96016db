#pragma once

// The personal-dictionaries window as the program makes it (FenDicoPersoImpl, its controller, its two
// lists and its panel) over the real engine in a temporary folder, offscreen, inside a started
// application whose alert layer records the questions. The user defaults are a map of the test's.

#include "FixtureCtrlDicoPerso.h"
#include "dicoperso/qt/FenDicoPersoCocoa.h"
#include "dicoperso/qt/ListeDicoPersoVC.h"
#include "dicoperso/qt/ListeMotVC.h"
#include "dicoperso/qt/PanneauEditionVC.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Valeur.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <map>
#include <string>

namespace doubles_dico_perso {

class DefautsEssai : public IDefautsUtilisateur {
public:
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        const auto it = valeurs.find(cle.EnUTF8());
        return it == valeurs.end() ? sdd::Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override { valeurs[cle.EnUTF8()] = valeur; }
    std::map<std::string, sdd::Valeur> valeurs;
};

class FenetreDicoPersoVue : public CtrlDicoPersoEtAppli {
protected:
    void SetUp() override {
        CtrlDicoPersoEtAppli::SetUp();
        // The fixture's controller over doubles goes: the window's takes the engine.
        Detruis();
        QuilZoomWindowController::Services services;
        services.defauts = &defauts;
        QuilZoomWindowController::InstalleServices(services);
    }
    void TearDown() override {
        fen.reset();
        MetsChoixDicoCible({});
        QuilZoomWindowController::InstalleServices({});
        CtrlDicoPersoEtAppli::TearDown();
    }
    // The window over what the engine holds now.
    void Ouvre() {
        fen = std::make_unique<FenDicoPersoImpl>(moteur);
        cocoa = fen->DonneCocoa();
        ctrlFen = fen->DonneCtrlFen();
        listeDico = cocoa->listeDico();
        listeMot = cocoa->listeMot();
        cocoa->fenetre()->resize(1000, 560);
    }
    void Montre() {
        cocoa->fenetre()->show();
        QApplication::processEvents();
    }
    // The identifier of the list's entry of that name.
    int Identifiant(const std::string& nom) const {
        const ItemDicoPerso* entree = nullptr;
        for (const auto& [cle, section] : ctrlFen->DonneSections())
            for (const ItemDicoPerso* e : section)
                if (e->DonneNom().EnUTF8() == nom)
                    entree = e;
        EXPECT_NE(entree, nullptr) << nom;
        return entree ? entree->monIdentificateur : kValeurIdentificateurDicoPersoInvalide;
    }
    // The words the table shows, top to bottom.
    std::vector<std::string> MotsAffiches() const {
        std::vector<std::string> mots;
        const QAbstractItemModel* modele = listeMot->tableView()->model();
        for (int r = 0; r < modele->rowCount(); ++r)
            mots.push_back(modele->index(r, ModeleListeMots::kColonneMot).data().toString().toStdString());
        return mots;
    }
    std::vector<std::string> MotsSelectionnes() const {
        std::vector<std::string> mots;
        QModelIndexList rangees = listeMot->tableView()->selectionModel()->selectedRows(ModeleListeMots::kColonneMot);
        std::sort(rangees.begin(), rangees.end());
        for (const QModelIndex& index : rangees)
            mots.push_back(index.data().toString().toStdString());
        return mots;
    }
    void Photographie(QWidget* vue, const char* nom) {
        QApplication::processEvents();
        EXPECT_TRUE(vue->grab().toImage().save(QDir(QUILLANE_DOSSIER_IMAGES_TESTS).filePath(QString::fromUtf8(nom))));
    }

    DefautsEssai defauts;
    std::unique_ptr<FenDicoPersoImpl> fen;
    FenDicoPersoCocoa* cocoa = nullptr;
    CtrlFenetreDicoPerso* ctrlFen = nullptr;
    ListeDicoPersoVC* listeDico = nullptr;
    ListeMotVC* listeMot = nullptr;
};

} // namespace doubles_dico_perso
