/*
 * Keeps one of three search-mode buttons selected and reports the user's choice. A click goes
 * through changementModeRecherche, which reads the mode from the button's tag, lets
 * MetsModeRecherche update the state, then calls the delegate. Setting the mode from code takes
 * the same path without the call.
 */
#include "fondation/qt/CelluleModesRecherche.h"

#include "lexivor/CritereRechercheAvancee.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QHBoxLayout>

namespace {

using Operateur = CritereRechercheAvancee::eOperateurCritereMot;

int NormaliseMode(int mode) {
    return mode == Operateur::kCorrespond || mode == Operateur::kAnagrammes ? mode : Operateur::kContient;
}

} // namespace

CelluleModesRecherche::CelluleModesRecherche(QWidget* parent)
    : CelluleTableVue(parent), maDisposition(new QHBoxLayout(this)) {
    maDisposition->setContentsMargins(0, 0, 0, 0);
    maDisposition->setSpacing(2);
    monModeCorrespond = new BoutonFiltre(VersQString(_Tr("Mot")), this);
    monModeContient = new BoutonFiltre(VersQString(_Tr("Contient")), this);
    monModeAnagrammes = new BoutonFiltre(VersQString(_Tr("Anagrammes")), this);
    mesBoutons = {{Operateur::kCorrespond, monModeCorrespond},
                  {Operateur::kContient, monModeContient},
                  {Operateur::kAnagrammes, monModeAnagrammes}};
    // The map iterates by ascending mode, so the operator values, not the order of creation, place
    // the buttons. Its entries are QPointers; the lambda captures a plain copy of the button's
    // address.
    for (auto& [mode, bouton] : mesBoutons) {
        bouton->MetsTag(mode);
        maDisposition->addWidget(bouton);
        BoutonFiltre* b = bouton;
        connect(b, &QToolButton::clicked, this, [this, b] { changementModeRecherche(b); });
    }
    maDisposition->addStretch(1);
}

void CelluleModesRecherche::MetsModeRecherche(int mode) {
    mode = NormaliseMode(mode);
    const auto ancien = mesBoutons.find(NormaliseMode(monModeRecherche));
    // The old button is released before the new one is checked, so choosing the current mode again
    // leaves its button checked.
    if (ancien != mesBoutons.end() && ancien->second)
        ancien->second->setChecked(false);
    monModeRecherche = mode;
    const auto nouveau = mesBoutons.find(mode);
    if (nouveau != mesBoutons.end() && nouveau->second)
        nouveau->second->setChecked(true);
}

void CelluleModesRecherche::changementModeRecherche(BoutonFiltre* bouton) {
    MetsModeRecherche(bouton ? bouton->DonneTag() : Operateur::kContient);
    // Called after the mode is stored, so the delegate can read the new one. The cell does not own
    // the delegate, which must outlive it or be reset.
    if (monDelegate)
        monDelegate->modeRechercheDidChange(*this);
}

void CelluleModesRecherche::MetsMargeGauche(int marge) {
    QMargins m = maDisposition->contentsMargins();
    m.setLeft(marge);
    maDisposition->setContentsMargins(m);
}

int CelluleModesRecherche::DonneMargeGauche() const {
    return maDisposition->contentsMargins().left();
}
