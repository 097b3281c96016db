// Keys and clicks in the corrector's text, as the window decodes them.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

bool CtrlCorrecteurImpl::TraiteToucheRetour(bool) {
    return false;
}
bool CtrlCorrecteurImpl::TraiteFlecheHaut(bool, bool, bool, bool) {
    return false;
}
bool CtrlCorrecteurImpl::TraiteFlecheBas(bool, bool, bool, bool) {
    return false;
}
bool CtrlCorrecteurImpl::TraiteFlecheGauche(bool, bool, bool, bool) {
    return false;
}
bool CtrlCorrecteurImpl::TraiteFlecheDroite(bool, bool, bool, bool) {
    return false;
}
bool CtrlCorrecteurImpl::TraiteTouchePlus(bool, bool, bool) {
    return false;
}
bool CtrlCorrecteurImpl::TraiteToucheMoins(bool) {
    return false;
}
bool CtrlCorrecteurImpl::TraiteToucheTab(bool, bool, bool) {
    return true;
}
bool CtrlCorrecteurImpl::TraiteToucheZero(bool, bool, bool) {
    return false;
}
bool CtrlCorrecteurImpl::Annule() {
    return true;
}
bool CtrlCorrecteurImpl::CliqueDansTexte(int, int, bool, bool, bool, bool, bool* aTraiterPlusTard) {
    if (aTraiterPlusTard)
        *aTraiterPlusTard = false;
    return false;
}
void CtrlCorrecteurImpl::ModifieMotALaMain() {}
void CtrlCorrecteurImpl::ReduitTooltip() {}
void CtrlCorrecteurImpl::ArreteAnalyse() {}
