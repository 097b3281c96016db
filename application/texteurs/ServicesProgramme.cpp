/*
 * Answers plug-in requests by passing each to the part of the program that holds the answer: the
 * document registry, the translations, the alert display, or the two functions installed through
 * MetsServicesAgent. Those two start empty and are tested before each call, so requests that come
 * before installation get fixed answers.
 */
#include "application/texteurs/ServicesProgramme.h"

#include "application/texteurs/RegistreTexteursLocaux.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Traduction.h"

#include <utility>

ServicesProgramme& ServicesProgramme::Global() {
    // Never destroyed: a plug-in may still ask while static objects are torn down.
    static auto* services = new ServicesProgramme;
    return *services;
}

// Both functions are replaced at every call; an empty one puts its service back to the default.
void ServicesProgramme::MetsServicesAgent(LectureExclusion exclusion, EnvoiCourriel envoi) {
    maLectureExclusion = std::move(exclusion);
    monEnvoiCourriel = std::move(envoi);
}

InterfaceRegistreTexteursLocaux* ServicesProgramme::DonneRegistreTexteursLocaux() {
    return &RegistreTexteursLocaux::Global();
}

eLangue ServicesProgramme::DonneLangueInterface() {
    return Traductions::DonneLanguePourApplicationCourante();
}

void ServicesProgramme::AfficheAlerte(int type, const UniChaine& titre, const UniChaine& message) {
    // Kinds outside the known ones are shown as plain information rather than dropped.
    const auto sorte = type >= DAlerteInfo::kTypeDialogueInformation && type <= DAlerteInfo::kTypeDialogueNote
                           ? static_cast<DAlerteInfo::eTypeDialogue>(type)
                           : DAlerteInfo::kTypeDialogueInformation;
    DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(sorte, titre, message));
}

bool ServicesProgramme::ExclureTexteReprisCourriel() {
    return maLectureExclusion ? maLectureExclusion() : true;
}

bool ServicesProgramme::EnvoieCourrielParWebSocket(const UniChaine& identificateur,
                                                   const UniChaine& texteur) {
    // Testing first matters, as calling an empty std::function throws. False means nothing is
    // installed or the function itself answered false.
    return monEnvoiCourriel && monEnvoiCourriel(identificateur, texteur);
}
