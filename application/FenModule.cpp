/*
 * Ties a tool window's end, and its use of a document, to the application object; the calls to
 * Appli are skipped when none exists.
 */
#include "application/FenModule.h"

#include "application/Appli.h"
#include "application/DocumentCorrige.h"

FenModule::~FenModule() {
    if (Appli* appli = Appli::DonneAppli())
        appli->OublieFenModule(this);
}

void FenModule::LibereAgentTexteur() {
    if (Appli* appli = Appli::DonneAppli())
        appli->LibereAgentTexteur(DonneTypeModule(), monAgentTexteur, false);
    OublieAgentTexteur();
}

void FenModule::VerifieAgentTexteur() {
    // The cast is also null when the window has no document, so nothing is checked then.
    auto* corrige = dynamic_cast<DocumentCorrige*>(monAgentTexteur);
    if (!corrige || corrige->VerifieTexteur(DonneTypeModule()))
        return;
    if (Appli* appli = Appli::DonneAppli())
        appli->OublieAgentTexteur(monAgentTexteur);
    OublieAgentTexteur();
}
