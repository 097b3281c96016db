#pragma once

// QuilSystemServices: the three services the program offers to other programs and to the command
// line: correct a text ("correcteur"), look it up in the dictionaries ("dictionnaires") or in the
// guides ("guides"). Each first tries to turn the call into the request that a connector would send
// for the calling program, so that the correction happens in that program's own text; only when that
// is not possible does it fall back to the text alone: a working document with the text for the
// corrector, or the dictionaries or guides opened on it.
//
// A call carries a text and, optionally, a property list (ChargeServices). Its fields come from
// whoever made the call and are checked before use (VerifieChargeServices): a process must run as the
// program's user, a text of the program's own must name a live document, and the text of another
// program needs that program's process.
//
// What the provider needs of the windows and of other programs goes through ICoteServices. Main thread
// only.

#include "application/requetes/IQuilDocument.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "fondrel/UniChaine.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>

class RegistreTexteursLocaux;

// The property list of a call; every field is optional.
struct ChargeServices {
    std::optional<std::int64_t> processusId; // the program whose text is meant
    std::optional<UniChaine> selection;      // the selected text (the word of the request)
    std::optional<std::uint32_t> ouvrage;    // four-character work code
    std::optional<std::uint32_t> version;    // four-character code passed on as the request's version
    std::optional<UniChaine> titre;          // title of the document
    std::optional<UniChaine> texteID;        // texteur name of the text
};

struct AppelServices {
    std::optional<UniChaine> texte; // the plain text of the call
    std::optional<ChargeServices> charge;
    // Where the call came from, named on the working document of its text (kProvenance…).
    int provenance = kProvenanceServices;

    // The word of the call (for its request or its fallback): the property list's selection when there
    // is one, else the text ("" when neither).
    UniChaine DonneTexteAppel() const;
};

// The uid that owns a process (−1 when no such process can be seen).
long long DonneUidProcessus(int pid);

// Whether the fields of a property list may be used; false with a reason (in the interface language)
// when not. A process that does not run passes (the request then names none); one of another user
// does not.
bool VerifieChargeServices(const ChargeServices& charge, uid_t uidLocal, RegistreTexteursLocaux& registre,
                           UniChaine& raison);

// The reply of another program's connector to a service request.
struct ReponseServices {
    ParametresRequete parametres; // 'Ouvr', 'Vers', 'titr', 'txtr', 'QuiA' as it gave them
    bool aTexteur = false;        // 'txtr' present
    bool aOuvrage = false;        // 'Ouvr' present
};

class ICoteServices {
public:
    virtual ~ICoteServices() = default;
    // Brings the program forward.
    virtual void ActiveApplication() = 0;
    // The process of the active window; 0 when unknown.
    virtual int DonneApplicationActive() = 0;
    // The work code given by an optional component present in the program; false when there is none.
    virtual bool DonneCodeOuvrageComposant(std::uint32_t&) { return false; }
    // The program's active window shows a document or a corrector.
    virtual bool FenetreActiveAccepteCommande() { return false; }
    // The commands of the active window; true when some window handled them.
    virtual bool EnvoieCommandeCorrecteur() { return false; }
    virtual bool EnvoieCommandeDictionnaire(int /*indexMenu*/) { return false; }
    // Whether another program answers service requests, and its connector's reply; false without one.
    virtual bool RepondAuxRequetes(int /*pid*/) { return false; }
    virtual bool DemandeRequeteServices(int /*pid*/, ReponseServices&) { return false; }
    // The agent application opens a work for a process; false when it could not be asked.
    virtual bool LanceOuvrageAgent(int /*pid*/, int /*ouvrage*/) { return false; }
};

class QuilSystemServices {
public:
    // Entries of the table of works of the three services.
    static constexpr int kEntreeServiceCorrecteur = 0;
    static constexpr int kEntreeServiceDictionnaires = 1;
    static constexpr int kEntreeServiceGuides = 12;

    // `cote` and `requetes` must outlive the provider; the registry is the process's unless given.
    QuilSystemServices(ICoteServices& cote, RequetesTexteursCocoa& requetes);
    QuilSystemServices(ICoteServices& cote, RequetesTexteursCocoa& requetes,
                       RegistreTexteursLocaux& registre);

    // The uid of the processes whose texts may be named: the program's own unless changed (tests).
    void MetsUidLocal(uid_t uid) { monUidLocal = uid; }

    // The three services. False, with the reason, when the property list is refused (nothing done).
    bool correcteur(const AppelServices& appel, UniChaine* raison = nullptr);
    bool dictionnaires(const AppelServices& appel, UniChaine* raison = nullptr);
    bool guides(const AppelServices& appel, UniChaine* raison = nullptr);
    // By the service's name; false with a reason for an unknown name.
    bool TraiteService(const UniChaine& nom, const AppelServices& appel, UniChaine* raison = nullptr);
    // Whether the call's property list may be used (VerifieChargeServices); false with the reason.
    // The services check it again when they run: a text may have gone in between.
    bool VerifieAppel(const AppelServices& appel, UniChaine* raison = nullptr);

    // Whether a correction call may be taken while `enAttente` others wait: each may open a corrector
    // window, and the program opens Appli::kMaxCorrecteurs at most. False with the reason (the program
    // is busy; the caller may try again once a corrector has closed).
    bool AccepteCorrection(std::size_t enAttente, UniChaine* raison = nullptr) const;

    // Makes the request for the calling program; true when a request was made or a command sent.
    // `panneau` in: the entry's panel; out: the panel a fallback uses.
    bool TraiteRequeteServices(int entree, const AppelServices& appel, int& panneau);

private:
    ICoteServices& monCote;
    RequetesTexteursCocoa& mesRequetes;
    RegistreTexteursLocaux& monRegistre;
    uid_t monUidLocal;
};
