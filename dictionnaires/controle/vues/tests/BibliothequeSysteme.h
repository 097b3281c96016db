#pragma once

// The library controller of the dictionaries over the system's engine, with settings of the test's own
// and the calls to the application noted: the base of the view tests that need a real controller. A
// test whose engine did not load is skipped.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "fondrel/Traduction.h"

#include <memory>
#include <string>
#include <vector>

namespace essai_vues {

class BibliothequeSysteme : public essai_ouvrages::MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        if (IsSkipped())
            return;
        EnregistreEtatsDictionnaires();
        _InitLocale(kFrancais);
        maBibliotheque = std::make_unique<CtrlBibliothequeImpl>(
            nullptr, nullptr, std::make_unique<essai_ouvrages::LiensNotes>(mesAppels, mesPrefs.get()));
    }
    void TearDown() override { _InitLocale(kFrancais); }

    essai_ouvrages::PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
    std::unique_ptr<CtrlBibliothequeImpl> maBibliotheque;
};

} // namespace essai_vues
