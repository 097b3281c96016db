#pragma once

// The dictionaries module and its window on the system's engine, for the window's tests: settings
// and user defaults of the test's own, the module made on demand, the library's controller and
// window at hand, and word results and proposals of the engine.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/Valeur.h"
#include "lexivor/InterfaceAnalex.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace essai_fenetre {

using essai_ouvrages::LiensNotes;
using essai_ouvrages::MoteurSysteme;
using essai_ouvrages::PrefsEssai;
using R = InterfaceAnalex_MotResultat;
using Propositions = ReceveurChangeProposition::Propositions;

// User defaults in memory, each write noted.
class DefautsNotes : public DefautsEnMemoire {
public:
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override {
        DefautsEnMemoire::MetsObjet(cle, valeur);
        ecritures.push_back(cle.EnUTF8());
    }
    std::vector<std::string> ecritures;
};

class Module : public MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        if (IsSkipped())
            return;
        EnregistreEtatsDictionnaires();
        QuilZoomWindowController::Services services;
        services.defauts = &mesDefauts;
        QuilZoomWindowController::InstalleServices(services);
    }
    void TearDown() override {
        monModule.reset();
        QuilZoomWindowController::InstalleServices({});
    }
    FenBibliothequeImpl& Cree(std::optional<bool> multilingue = false) {
        monModule = std::make_unique<FenBibliothequeImpl>(std::make_unique<LiensNotes>(mesAppels, mesPrefs.get()),
                                                          multilingue);
        return *monModule;
    }
    CtrlBibliothequeImpl& Ctrl() { return *monModule->DonneCtrlBibliothequeImpl(); }
    FenDictionnairesCocoaQt& Fen() { return *monModule->DonneFenDictionnaires(); }
    static std::unique_ptr<R> Mot(const char* mot) {
        return InterfaceAnalex::CreeInstance()->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kFrancais);
    }
    // The proposals of a word, as the library hands them: its own record.
    static Propositions Liste(std::initializer_list<const char*> mots) {
        Propositions liste;
        for (const char* mot : mots) {
            auto enregistrement = std::make_unique<CtrlBibliotheque::MotResultat>(Mot(mot).release());
            enregistrement->monMot = UniChaine::DepuisUTF8(mot);
            liste.push_back(std::move(enregistrement));
        }
        return liste;
    }
    static InterfaceAnalex::OptionProposition Options(bool affichage) {
        InterfaceAnalex::OptionProposition options;
        options.monAffichage = affichage;
        return options;
    }
    static OptionRecherche Francais() { return OptionRecherche(kFrancais); }
    std::string Vedette() { return Ctrl().DonneVedette().EnUTF8(); }

    std::vector<std::string> mesAppels;
    PrefsEssai<> mesPrefs;
    DefautsNotes mesDefauts;
    std::unique_ptr<FenBibliothequeImpl> monModule;
};

} // namespace essai_fenetre
