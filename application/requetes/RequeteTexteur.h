#pragma once

// Requests of connectors, of the services provider and of the program's own documents.
//
// A request names a module by an event id ('Corr', 'Dico', … of class 'QulQ') and carries optional
// parameters under four-character keys. Requests are recorded at once and served on a later turn of
// the main loop; every request recorded in one turn is kept in a queue and served in its order (none
// overwrites another). RequeteTexteur also holds the values of the request being served or last
// served, which the document bridge reads right after serving.
//
// Main thread only.

#include "application/CodesModules.h"
#include "fondrel/UniChaine.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class DocumentAppli;

// Class and event ids of the requests.
inline constexpr uint32_t kClasseRequetesQuillane = CodeQuatre("QulQ");
inline constexpr uint32_t kEvenementCorrecteur = CodeQuatre("Corr");
inline constexpr uint32_t kEvenementDictionnaires = CodeQuatre("Dico");
inline constexpr uint32_t kEvenementSynonymes = CodeQuatre("Syno");
inline constexpr uint32_t kEvenementConjugaison = CodeQuatre("Conj");
inline constexpr uint32_t kEvenementGrammaire = CodeQuatre("Gram");
inline constexpr uint32_t kEvenementModule = CodeQuatre("Modu");
inline constexpr uint32_t kEvenementFermeCourriel = CodeQuatre("FeMC");
inline constexpr uint32_t kEvenementRequeteTraitement = CodeQuatre("RePW");

// How many requests may wait at once. Serving can stop on an alert that only the user closes, while
// callers go on sending: the queue must not grow without end. 64 is far more than a person's actions,
// or a connector acting for them, make while one alert is shown, and a backlog of 64 is served in a
// moment once the alert is gone; beyond it a request is refused at once and its caller told that the
// program is busy.
inline constexpr std::size_t kMaxRequetesEnAttente = 64;

// Whether the id is one of the eight above.
bool EstEvenementRequeteConnu(uint32_t evenement);

// The module and panel that an event id asks for; 'Modu' translates its module and work codes
// (an unknown module code leaves 0, 0). 'FeMC', 'RePW' and unknown ids give 0, 0.
void DonneModulePourEvenement(uint32_t evenement, uint32_t codeModule, uint32_t codeOuvrage, int& module,
                              int& panneau);

// One recorded request, as it waits in the queue.
struct RequeteRecue {
    uint32_t evenement = 0;
    int module = 0;
    int panneau = 0;
    int pid = 0;
    UniChaine titre;
    UniChaine texteur;
    UniChaine version;
    UniChaine appelant;
    UniChaine mot;
    UniChaine identificateurCourriel; // 'FeMC'
    UniChaine requeteTraitement;      // 'RePW'
};

class RequeteTexteur {
public:
    // The process-wide instance, created on first use and never deleted.
    static RequeteTexteur& Donne();

    RequeteTexteur() = default;
    RequeteTexteur(const RequeteTexteur&) = delete;
    RequeteTexteur& operator=(const RequeteTexteur&) = delete;

    // ---- Recording (queued). Each answers false, recording nothing, when the queue is full.
    // An external request: module and panel from the id (and, for 'Modu', the codes); the version is
    // kept as its decimal text.
    bool MetsRequeteExterne(uint32_t evenement, uint32_t codeModule, uint32_t codeOuvrage,
                            const UniChaine& titre, const UniChaine& mot, int32_t version,
                            const UniChaine& appelant, int pid, const UniChaine& texteur);
    // A request of one of the program's own documents (module and panel given).
    bool MetsRequeteLocale(const UniChaine& titre, const UniChaine& texteur, int module, int panneau,
                           const UniChaine& version, const UniChaine& appelant, int pid);
    bool MetsRequeteCourrielleur(const UniChaine& identificateurCourriel);
    bool MetsRequeteTraitement(const UniChaine& requete);
    bool Ajoute(RequeteRecue requete);

    bool AEnAttente() const { return !mesEnAttente.empty(); }
    bool EstPleine() const { return mesEnAttente.size() >= kMaxRequetesEnAttente; }
    std::size_t DonneNombreEnAttente() const { return mesEnAttente.size(); }
    // Takes the oldest waiting request out and makes its values the current ones (module, panel,
    // strings; the mail identifier and the processing request only for their own ids). False when
    // none waits.
    bool PrendSuivante(uint32_t& evenement);
    void OublieEnAttente() { mesEnAttente.clear(); }

    // ---- Current values
    UniChaine monIdentificateurCourriel;
    DocumentAppli* monDocument = nullptr; // not owned
    int monModule = 0;
    int monPanneau = 0;
    int monPid = 0;
    UniChaine monTitre;
    UniChaine monTexteur;
    UniChaine maVersion;
    UniChaine monAppelant;
    UniChaine monMot;
    UniChaine maRequeteTraitement;

private:
    std::deque<RequeteRecue> mesEnAttente;
};
