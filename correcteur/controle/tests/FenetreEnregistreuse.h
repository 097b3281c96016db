#pragma once

// A corrector window for the tests: it keeps its text as the controller builds it and notes every
// call with the thread it came from.

#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

class FenetreEnregistreuse : public IFenCorrecteur {
public:
    struct Appel {
        std::string nom;
        std::u16string texte;
        int debut = 0;
        int fin = 0;
        std::thread::id fil;
    };

    std::u16string monTexte;
    std::vector<Appel> mesAppels;

    std::vector<Appel> Appels(const std::string& nom) const {
        std::vector<Appel> trouves;
        for (const Appel& a : mesAppels)
            if (a.nom == nom)
                trouves.push_back(a);
        return trouves;
    }

    void CommenceGroupeUndo(const UniChaine&) override { Note("CommenceGroupeUndo"); }
    void AjouteOperationUndo(OperationUndo*) override { Note("AjouteOperationUndo"); }
    void TermineGroupeUndo() override { Note("TermineGroupeUndo"); }
    void ApresChargementTexte() override { Note("ApresChargementTexte"); }
    bool PeutUndo() const override { return false; }
    bool PeutRedo() const override { return false; }
    void VideUndo() override { Note("VideUndo"); }
    void MetsOnVaQuitter(bool) override { Note("MetsOnVaQuitter"); }
    bool FenetreDoitFermer() override { return true; }
    void RepondsDemandeQuitter(bool) override { Note("RepondsDemandeQuitter"); }
    void AjouteTexte(const UniChaine& texte, int, int position) override {
        ASSERT_LE(static_cast<std::size_t>(position), monTexte.size());
        monTexte.insert(static_cast<std::size_t>(position), texte.u16());
        Note("AjouteTexte", texte.u16(), position, position + static_cast<int>(texte.Longueur()));
    }
    void EffaceTexte(int debut, int fin) override {
        ASSERT_LE(debut, fin);
        ASSERT_LE(static_cast<std::size_t>(fin), monTexte.size());
        Note("EffaceTexte", monTexte.substr(debut, fin - debut), debut, fin);
        monTexte.erase(debut, fin - debut);
    }
    void VideEditeur() override {
        monTexte.clear();
        Note("VideEditeur");
    }
    void ColoreTexte(int debut, int longueur, int) override {
        Note("ColoreTexte", {}, debut, debut + longueur);
    }
    unsigned DonneLongueur() const override { return static_cast<unsigned>(monTexte.size()); }
    void AfficheSouligne(const Souligne& souligne, int debut, int fin) override {
        ASSERT_LE(static_cast<std::size_t>(fin), monTexte.size());
        Note("AfficheSouligne", monTexte.substr(debut, fin - debut), debut, fin);
        mesRegles.push_back(souligne.regle);
    }
    void MetsFocusSurTexte() override { Note("MetsFocusSurTexte"); }
    void AfficheTitre(const UniChaine& texte) override { Note("AfficheTitre", texte.u16()); }
    void AfficheStatsLocales(const UniChaine&) override {}
    void ActiveImpression() override { Note("ActiveImpression"); }
    void DesactiveImpression() override { Note("DesactiveImpression"); }
    void RafraichisListeDetections() override {}
    bool EstVisible() const override { return true; }

    std::vector<std::string> mesRegles;

private:
    void Note(std::string nom, std::u16string texte = {}, int debut = 0, int fin = 0) {
        mesAppels.push_back({std::move(nom), std::move(texte), debut, fin, std::this_thread::get_id()});
    }
};
