// The controller's side of the correction bubble: what the window asks when the mouse meets an
// underline or a highlight, and the step every change of the bubble ends with.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"

// Keeps the bubble in step with the mouse and the selection. The two query methods tell whether
// the visible bubble already shows a given underline or highlight, so that SourisSurFiltre
// prepares another only when needed. The remaining methods fill the bubble, redraw it or refresh
// its count of cases. The bubble and the window may both be missing, so each use tests the pointer
// first.
void CtrlCorrecteurImpl::FocusAChange() {
    AjusteCommandes();
}

bool CtrlCorrecteurImpl::TooltipMontreSouligne(const Souligne* souligne) const {
    return maBulle && maBulle->EstVisible() && souligne && souligne == maBulle->DonneSouligne();
}

// The end of the range is excluded: a highlight from 10 to 15 answers for positions 10 to 14.
bool CtrlCorrecteurImpl::TooltipMontreFiltre(const Prisme* prisme, int position) const {
    return maBulle && maBulle->EstVisible() && prisme && prisme == maBulle->DonneFiltre() &&
           position >= maBulle->DonneDebut() && position < maBulle->DonneFin();
}

void CtrlCorrecteurImpl::SourisSurFiltre(const Prisme* prisme, int position) {
    const DrapeauPendant utilisateur(monActionUtilisateur, true);
    if (!TooltipMontreFiltre(prisme, position))
        PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, prisme, position);
}

bool CtrlCorrecteurImpl::RemplisTooltip(Affichage* phrase, int jeton, const Souligne* souligne,
                                        const Prisme* prisme) {
    std::vector<ItemBulle> items;
    // A prism takes precedence over an underline when both are given. The items are handed to the
    // bubble even when there are none, and the answer tells the caller so.
    if (phrase && prisme)
        items = phrase->RemplisBullePrisme(prisme, jeton);
    else if (phrase && souligne)
        items = phrase->RemplisBulle(souligne, jeton);
    if (maBulle)
        maBulle->MetsItems(items);
    return !items.empty();
}

void CtrlCorrecteurImpl::MasqueTooltip(bool montre) {
    if (!maFenetre)
        return;
    if (maBulle)
        maBulle->RafraichisAffichage();
    maFenetre->AfficheTooltip(montre);
    if (monRafraichissementPermis)
        maFenetre->RafraichisToi();
}

void CtrlCorrecteurImpl::RafraichisNbCasTooltip() {
    if (!maBulle || !maBulle->EstVisible() || !(maBulle->DonneContenu() & Tooltip::kCorrections))
        return;
    // When the bubble's sentence is not an Affichage the count is left as it is, but the window is
    // still asked to show the bubble.
    if (auto* phrase = dynamic_cast<Affichage*>(maBulle->DonnePhrase()))
        phrase->AjusteNbCasBulle(*maBulle, maBulle->DonneJeton());
    if (maFenetre)
        maFenetre->AfficheTooltip(false);
}
