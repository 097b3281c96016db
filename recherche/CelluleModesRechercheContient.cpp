/*
 * Builds three buttons on a coloured frame and keeps their look in step with one current mode. The
 * map from mode to button is the shared state: the constructor fills it and tags each button with
 * its mode, a click reads that tag back, and MetsModeRecherche looks up the old and the new mode
 * to move the highlight. A mode set from code stops there, while a click goes on to emit the
 * signal.
 */
#include "recherche/CelluleModesRechercheContient.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QFrame>
#include <QHBoxLayout>

namespace {

// The same labels as the search modes' menu.
constexpr const char* kContexteModes = "Critère Recherche Avancee";

} // namespace

CelluleModesRechercheContient::CelluleModesRechercheContient(QWidget* parent)
    : CelluleTableVue(parent), maCouleurFond(new QFrame(this)) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(maCouleurFond);
    maCouleurFond->setAutoFillBackground(true);
    QPalette palette = maCouleurFond->palette();
    palette.setColor(QPalette::Window, DonneCouleurFond());
    maCouleurFond->setPalette(palette);

    auto* boutons = new QHBoxLayout(maCouleurFond);
    boutons->setContentsMargins(8, 1, 8, 1);
    boutons->setSpacing(4);
    monModeMotCommence = new BoutonFiltre(VersQString(_Tr("Commence par", kContexteModes)), maCouleurFond);
    monModeMotContient = new BoutonFiltre(VersQString(_Tr("Contient")), maCouleurFond);
    monModeMotTermine = new BoutonFiltre(VersQString(_Tr("Se termine par", kContexteModes)), maCouleurFond);
    mapBoutons = {{kModeCommence, monModeMotCommence}, {kModeContient, monModeMotContient}, {kModeTermine, monModeMotTermine}};
    boutons->addStretch(1);
    // The map iterates in key order, so the layout receives modes 3, 6 and 9 in that order however
    // the initialiser lists them.
    for (auto& [mode, bouton] : mapBoutons) {
        bouton->MetsTag(mode);
        MetsAspect(bouton, false);
        boutons->addWidget(bouton);
        BoutonFiltre* b = bouton;
        // The button follows the mode, not the click: a click on the current mode leaves it on.
        connect(b, &QToolButton::clicked, this, [this, b] { changementModeRecherche(b); });
    }
    boutons->addStretch(1);
}

void CelluleModesRechercheContient::MetsAspect(BoutonFiltre* bouton, bool actif) {
    QFont police = bouton->font();
    police.setBold(actif);
    bouton->setFont(police);
    QPalette palette = bouton->palette();
    const QColor couleur = actif ? DonneCouleurModeActif() : QColor(Qt::black);
    palette.setColor(QPalette::ButtonText, couleur);
    palette.setColor(QPalette::WindowText, couleur);
    bouton->setPalette(palette);
    bouton->setChecked(actif);
}

// The old button goes off before the new one goes on, so setting 6 again still ends with its
// button lit. Going from 6 to 4 clears it and lights nothing, as 4 is not in the map.
void CelluleModesRechercheContient::MetsModeRecherche(int mode) {
    const auto ancien = mapBoutons.find(monModeRecherche);
    if (ancien != mapBoutons.end() && ancien->second)
        MetsAspect(ancien->second, false);
    monModeRecherche = mode;
    const auto nouveau = mapBoutons.find(mode);
    if (nouveau != mapBoutons.end() && nouveau->second)
        MetsAspect(nouveau->second, true);
}

void CelluleModesRechercheContient::changementModeRecherche(BoutonFiltre* bouton) {
    if (!bouton)
        return;
    // The mode is stored before the signal goes out, so a receiver that calls DonneModeRecherche
    // gets the new value.
    MetsModeRecherche(bouton->DonneTag());
    emit modeRechercheDidChange(this);
}
