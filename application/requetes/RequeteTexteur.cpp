/*
 * Keeps the waiting requests in order of arrival, and the values of the last one taken out. The
 * Mets… methods each fill a RequeteRecue and pass it to Ajoute, the one gate into the queue, where
 * the bound is applied. PrendSuivante later moves the oldest one into the public current values.
 * Module and panel are worked out when a request is recorded, so that serving needs no codes.
 */
#include "application/requetes/RequeteTexteur.h"

#include "application/CodesModules.h"

#include <utility>

namespace {

struct ModulePourEvenement {
    uint32_t evenement;
    int module;
    int panneau;
};

// The fixed requests; 'Modu' goes through the codes.
constexpr ModulePourEvenement kModulesFixes[] = {
    {kEvenementCorrecteur, kTypeModuleCorrecteur, 0},
    {kEvenementDictionnaires, kTypeModuleDictionnaires, 17},
    {kEvenementSynonymes, kTypeModuleDictionnaires, 2},
    {kEvenementConjugaison, kTypeModuleDictionnaires, 13},
    {kEvenementGrammaire, kTypeModuleGuides, 3},
};

} // namespace

// The table supplies the ids with a fixed module, so a row added there is known here too; the
// other three have no row and are named one by one.
bool EstEvenementRequeteConnu(uint32_t evenement) {
    for (const auto& entree : kModulesFixes)
        if (entree.evenement == evenement)
            return true;
    return evenement == kEvenementModule || evenement == kEvenementFermeCourriel ||
           evenement == kEvenementRequeteTraitement;
}

// Both results are cleared first, so an id without a row leaves 0, 0. 'Conj', for example, gives
// the dictionaries with panel 13.
void DonneModulePourEvenement(uint32_t evenement, uint32_t codeModule, uint32_t codeOuvrage, int& module,
                              int& panneau) {
    module = 0;
    panneau = 0;
    if (evenement == kEvenementModule) {
        DonneIndicesPourCodes(codeModule, codeOuvrage, module, panneau);
        return;
    }
    for (const auto& entree : kModulesFixes) {
        if (entree.evenement == evenement) {
            module = entree.module;
            panneau = entree.panneau;
            return;
        }
    }
}

// As the instance is never destroyed, code that runs while the program exits can still use it.
RequeteTexteur& RequeteTexteur::Donne() {
    static RequeteTexteur* instance = new RequeteTexteur;
    return *instance;
}

// The id is not checked: an unknown one is recorded all the same, with module and panel 0.
bool RequeteTexteur::MetsRequeteExterne(uint32_t evenement, uint32_t codeModule, uint32_t codeOuvrage,
                                        const UniChaine& titre, const UniChaine& mot, int32_t version,
                                        const UniChaine& appelant, int pid, const UniChaine& texteur) {
    RequeteRecue requete;
    requete.evenement = evenement;
    DonneModulePourEvenement(evenement, codeModule, codeOuvrage, requete.module, requete.panneau);
    requete.titre = titre;
    requete.mot = mot;
    requete.version = UniChaine::DepuisNombre(version);
    requete.appelant = appelant;
    requete.pid = pid;
    requete.texteur = texteur;
    return Ajoute(std::move(requete));
}

// No word is set, so serving this request empties monMot.
bool RequeteTexteur::MetsRequeteLocale(const UniChaine& titre, const UniChaine& texteur, int module,
                                       int panneau, const UniChaine& version, const UniChaine& appelant,
                                       int pid) {
    RequeteRecue requete;
    // A local request is served as a module request whatever its module.
    requete.evenement = kEvenementModule;
    requete.module = module;
    requete.panneau = panneau;
    requete.titre = titre;
    requete.texteur = texteur;
    requete.version = version;
    requete.appelant = appelant;
    requete.pid = pid;
    return Ajoute(std::move(requete));
}

bool RequeteTexteur::MetsRequeteCourrielleur(const UniChaine& identificateurCourriel) {
    RequeteRecue requete;
    requete.evenement = kEvenementFermeCourriel;
    requete.identificateurCourriel = identificateurCourriel;
    return Ajoute(std::move(requete));
}

bool RequeteTexteur::MetsRequeteTraitement(const UniChaine& texte) {
    RequeteRecue requete;
    requete.evenement = kEvenementRequeteTraitement;
    requete.requeteTraitement = texte;
    return Ajoute(std::move(requete));
}

// With 64 requests waiting, the 65th is dropped and the caller gets false; those already waiting
// are untouched.
bool RequeteTexteur::Ajoute(RequeteRecue requete) {
    if (EstPleine())
        return false;
    mesEnAttente.push_back(std::move(requete));
    return true;
}

bool RequeteTexteur::PrendSuivante(uint32_t& evenement) {
    if (mesEnAttente.empty())
        return false;
    // Moved out before pop_front, which destroys the element at the front.
    RequeteRecue requete = std::move(mesEnAttente.front());
    mesEnAttente.pop_front();
    evenement = requete.evenement;
    // This id and the next replace only their own string; the module, title, texteur and pid of
    // the last document request stay current.
    if (evenement == kEvenementFermeCourriel) {
        monIdentificateurCourriel = std::move(requete.identificateurCourriel);
        return true;
    }
    if (evenement == kEvenementRequeteTraitement) {
        maRequeteTraitement = std::move(requete.requeteTraitement);
        return true;
    }
    // The whole set is replaced, empty fields included, so nothing of an earlier request mixes
    // with this one. monDocument is not touched here.
    monModule = requete.module;
    monPanneau = requete.panneau;
    monPid = requete.pid;
    monTitre = std::move(requete.titre);
    monTexteur = std::move(requete.texteur);
    maVersion = std::move(requete.version);
    monAppelant = std::move(requete.appelant);
    monMot = std::move(requete.mot);
    return true;
}
