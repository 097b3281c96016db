// Multi-case treatments: the cases of a verb, their undo operations, the refresh that follows.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

void CtrlCorrecteurImpl::TraiteDetections(const std::vector<CorrectionLDD>&, bool, std::uint64_t, int) {}

bool CtrlCorrecteurImpl::ExecuteOperation(const std::vector<CorrectionLDD>&, std::uint64_t, int, bool&, int&,
                                          std::vector<DAlerteInfo>&, std::set<Affichage*>&) {
    return false;
}

void CtrlCorrecteurImpl::RafraichisApresProfil() {}

void CtrlCorrecteurImpl::ApresTraitement(bool, bool, bool) {}

void CtrlCorrecteurImpl::ApresUndoRedo() {
    ApresTraitement(true, false, false);
}

void CtrlCorrecteurImpl::MetsTraitementEnCours(bool enCours) {
    monTraitementEnCours = enCours;
}
