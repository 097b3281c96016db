#pragma once

// The personal-dictionaries controller over the real engine in a temporary folder, inside a started
// application whose alert layer records the questions: one dictionary "alpha" holding "bagage" and
// "valise", the controller built and its list of dictionaries loaded.

#include "application/tests/FixtureAppli.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "lexivor/dicoperso/tests/DossierEssaiDicoPerso.h"
#include "DoublesFenetreDicoPerso.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace doubles_dico_perso {

class CtrlDicoPersoEtAppli : public FixtureAppli, public ::testing::Test {
protected:
    void SetUp() override {
        monDossierDicos = PrepareDossierEssaiDicoPerso(DICOPERSO_ESSAIS, "Appli.");
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(true);
        PrefsLingPub::Commun()->MetsAjoutDicosPersoPermis(true);
        CreeAppliDemarree();
        appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
        fabrique.correcteurs[0]->phrases = 3;
        monNumero = CreeDico("alpha", {"bagage", "valise"});
        Construis();
    }
    void TearDown() override {
        Detruis();
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(false);
    }

    unsigned char CreeDico(const std::string& nom, const std::vector<std::string>& formes, unsigned masque = 2) {
        unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
        UniChaine message;
        EXPECT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossierDicos / nom).string()),
                                                  UniChaine::DepuisUTF8(nom), numero, message))
            << message.EnUTF8();
        for (const std::string& forme : formes) {
            auto mot = moteur.NouveauMot(masque, UniChaine::DepuisUTF8(forme), numero);
            EXPECT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
        }
        return numero;
    }
    // A glossary in its own folder, read by the engine with the other dictionaries.
    void CreeGlossaire() {
        const auto dossier = monDossierDicos / "glossaires";
        std::filesystem::create_directories(dossier);
        std::ofstream(dossier / "chimie.gla") << "QUILLANE-GLOSSAIRE\t1\ntitre\tChimie\nlangue\tfr\n\nbenzène\nacétone\n";
        PrefsLingPub::Commun()->MetsDossiersGlossaires({UniChemin::DepuisNatif(dossier.string())});
    }
    // The engine reads the dictionaries again from their setting string, without the files of
    // `absents` (listed absent from then on), and the controller is built again.
    void RechargeSans(const std::vector<std::string>& absents) {
        const UniChaine reglage = moteur.DonneChaineReglage();
        for (const std::string& nom : absents)
            for (const char* extension : {".qlf", ".xml"})
                std::filesystem::remove(monDossierDicos / (nom + extension));
        PrefsLingPub::Commun()->MetsDicoPerso(reglage);
        moteur.OuvreDictionnairesPersonnels(reglage, true);
        Construis();
    }
    // The entry of that name, in any section; null when none.
    const ItemDicoPerso* Entree(const std::string& nom) const {
        for (const auto& [cle, section] : ctrl->DonneSections())
            for (const ItemDicoPerso* e : section)
                if (e->DonneNom().EnUTF8() == nom)
                    return e;
        return nullptr;
    }
    // The controller again, over what the engine now holds.
    void Construis() {
        Detruis();
        ctrl = std::make_unique<CtrlFenetreDicoPerso>(moteur, monPanneauUtilise ? monPanneauUtilise : &panneau, &mots,
                                                      &dicos, &fenetre);
        fenetre.ctrl = ctrl.get();
        ctrl->ConstruisListeDicos();
    }

    // As the window does: the rows shown go back before the controller goes.
    void Detruis() {
        if (ctrl)
            ctrl->OublieVues();
        ctrl.reset();
    }
    const ItemMot* Rangee(const std::string& forme) const {
        for (const ItemMot* r : mots.DonneItems())
            if (r->forme.EnUTF8() == forme)
                return r;
        return nullptr;
    }
    // The user picks a row and types a form the engine refuses (an empty one).
    void EditeMotInvalide(const std::string& forme) {
        mots.SignaleSelectionItem(Rangee(forme));
        ASSERT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), forme);
        CtrlDicoPerso::MotModifiableDicoPerso copie = *ctrl->DonneMotCourant();
        copie.maForme = UniChaine();
        ctrl->ModifieMotCourant(copie, false);
        ASSERT_TRUE(ctrl->DonneMotCourant()->EstModifie());
    }
    std::string FormeStockee(const std::string& forme) const { return CompteStockes(monNumero, forme) ? forme : ""; }
    int CompteStockes(unsigned char numero, const std::string& forme) const {
        int n = 0;
        for (const MotDicoPerso& m : moteur.DonneListeMotsDicoPerso(numero))
            n += m.Forme().EnUTF8() == forme;
        return n;
    }

    std::filesystem::path monDossierDicos;
    CtrlDicoPerso moteur{false};
    unsigned char monNumero = kValeurIdentificateurDicoPersoInvalide;
    FenetreEssai fenetre;
    PanneauEssai panneau;
    // The panel the controller is built over; the recording double when null.
    PanneauEditionAbs* monPanneauUtilise = nullptr;
    ListeDicosEssai dicos{fenetre};
    ListeMotsEssai mots{fenetre};
    std::unique_ptr<CtrlFenetreDicoPerso> ctrl;
};

} // namespace doubles_dico_perso
