// The command mask of the corrector and the dispatch of the commands.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

void CtrlCorrecteurImpl::AjusteCommandes() {}

std::uint64_t CtrlCorrecteurImpl::DonneCommandesMenu(int, std::uint64_t& actives) const {
    actives = 0;
    return 0;
}

void CtrlCorrecteurImpl::ExecuteCommande(std::uint64_t, bool, int, bool) {}

void CtrlCorrecteurImpl::TraiteCommandeDetections(bool, bool, std::uint64_t, bool) {}

void CtrlCorrecteurImpl::BasculeCorriger(bool, bool) {}

void CtrlCorrecteurImpl::BasculeIgnorer(bool) {}

bool CtrlCorrecteurImpl::DonneElementsSelectionnes(std::vector<ElementLDD*>& rangees) const {
    rangees.clear();
    return false;
}

void CtrlCorrecteurImpl::ToutCorrigerTypographie() {}

void CtrlCorrecteurImpl::ToutRetablirTypographie() {}

bool CtrlCorrecteurImpl::TypographieATraiter(bool) {
    return false;
}

void CtrlCorrecteurImpl::BasculeInhibitionDialogues() {}

void CtrlCorrecteurImpl::SauvegardeEtatSiEchu() {}
