// The corrector window's list of detections and its details panels' registry.

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/PanneauxDetails.h"

#include <QVBoxLayout>

void FenCorrecteurCocoa::construisPanneauxEtListe() {
    // The registry knows the panel classes registered by then (the program registers them first).
    if (!mesPanneauxDetailsPropres)
        mesPanneauxDetailsPropres = std::make_unique<PanneauxDetails>(this);
    if (!mesPanneauxDetails)
        mesPanneauxDetails = mesPanneauxDetailsPropres.get();
    mesPanneauxDetails->setTextSizeMultiplier(monPanneauxSecSizeMultiplier);

    if (monDetectionsView)
        return;
    auto* liste = new DetectionsView(monPanneauListe);
    auto* disposition = new QVBoxLayout(monPanneauListe);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(liste);
    monDetectionsView = liste;
    // The window first (the list reads its user defaults), then the controller, which rebuilds.
    liste->setFenCorrecteur(this);
    liste->setTextSizeMultiplier(monPanneauxSecSizeMultiplier);
    liste->setCtrlCorrecteur(monControleur);
}
