#include "application/texteurs/ServicesProgramme.h"

#include "application/texteurs/RegistreTexteursLocaux.h"
#include "fondrel/Traduction.h"

ServicesProgramme& ServicesProgramme::Global() {
    // Never destroyed: a plug-in may still ask while static objects are torn down.
    static auto* services = new ServicesProgramme;
    return *services;
}

InterfaceRegistreTexteursLocaux* ServicesProgramme::DonneRegistreTexteursLocaux() {
    return &RegistreTexteursLocaux::Global();
}

eLangue ServicesProgramme::DonneLangueInterface() {
    return Traductions::DonneLanguePourApplicationCourante();
}
