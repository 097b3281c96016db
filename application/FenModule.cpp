#include "application/FenModule.h"

#include "application/Appli.h"

FenModule::~FenModule() {
    if (Appli* appli = Appli::DonneAppli())
        appli->OublieFenModule(this);
}

void FenModule::LibereAgentTexteur() {
    if (Appli* appli = Appli::DonneAppli())
        appli->LibereAgentTexteur(DonneTypeModule(), monAgentTexteur, false);
    OublieAgentTexteur();
}
