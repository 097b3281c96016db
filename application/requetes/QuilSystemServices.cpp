/*
 * Turns a service call into a request about the caller's own text or, failing that, opens the
 * call's text by itself. Each service first has the property list checked, then hands the call to
 * TraiteRequeteServices, which finds the calling process and tries the program's own window, the
 * agent application or the road of requests. A true answer ends the service there. On false the
 * service brings the program forward and opens its fallback; for the dictionaries and guides this
 * uses the panel that TraiteRequeteServices may have rewritten on its way.
 */
#include "application/requetes/QuilSystemServices.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/requetes/IQuilDocument.h"
#include "application/requetes/PontDocuments.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/RegistreTexteursLocaux.h"
#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"
#include "fondrel/Traduction.h"
#include "processus/UtilitairesProcessus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <string>

// A selection that is present wins even when it is empty: selection "" with texte "abc" gives "",
// not "abc".
UniChaine AppelServices::DonneTexteAppel() const {
    if (charge && charge->selection)
        return *charge->selection;
    return texte.value_or(UniChaine());
}

// The owner is read from the process's directory: pid 4321 is looked up as /proc/4321. The result
// is wider than uid_t and signed, so that −1 cannot be mistaken for a real uid.
long long DonneUidProcessus(int pid) {
    if (pid <= 0)
        return -1;
    struct stat etat {};
    const std::string chemin = "/proc/" + std::to_string(pid);
    if (::stat(chemin.c_str(), &etat) != 0)
        return -1;
    return static_cast<long long>(etat.st_uid);
}

// The process is checked before the text because the text check depends on the pid found here.
// `raison` is written only on refusal.
bool VerifieChargeServices(const ChargeServices& charge, uid_t uidLocal, RegistreTexteursLocaux& registre,
                           UniChaine& raison) {
    int pid = 0;
    if (charge.processusId) {
        // The range is tested before the value is narrowed to int; otherwise 4294967297 could pass
        // for process 1.
        if (*charge.processusId < 0 || *charge.processusId > std::numeric_limits<int>::max()) {
            raison = _Tr("« processusId » n’est pas un numéro de processus.");
            return false;
        }
        // A value of 0 passes the range test, gets −1 from DonneUidProcessus and so ends as pid 0,
        // like a process that is gone.
        pid = static_cast<int>(*charge.processusId);
        const long long uid = DonneUidProcessus(pid);
        if (uid < 0) {
            pid = 0; // gone: the request names no process
        } else if (uid != static_cast<long long>(uidLocal)) {
            raison = _Tr("Le processus « processusId » n’appartient pas à l’utilisateur de Quillane.");
            return false;
        }
    }
    // An empty name counts as no name. A local name must be found in the registry but needs no
    // process; another name needs a pid that survived the check above, so a name given with a
    // process that is gone is refused.
    if (charge.texteID && !charge.texteID->EstVide()) {
        if (EstNomTexteurLocal(*charge.texteID)) {
            if (!registre.TrouveTexteurLocal(*charge.texteID)) {
                raison = _Tr("« texteID » ne désigne aucun document ouvert de Quillane.");
                return false;
            }
        } else if (pid == 0) {
            // Only the program that holds a text can vouch for its name.
            raison = _Tr("« texteID » désigne le texte d’un autre logiciel sans en donner le processus.");
            return false;
        }
    }
    return true;
}

QuilSystemServices::QuilSystemServices(ICoteServices& cote, RequetesTexteursCocoa& requetes)
    : QuilSystemServices(cote, requetes, RegistreTexteursLocaux::Global()) {}

QuilSystemServices::QuilSystemServices(ICoteServices& cote, RequetesTexteursCocoa& requetes,
                                       RegistreTexteursLocaux& registre)
    : monCote(cote), mesRequetes(requetes), monRegistre(registre), monUidLocal(::getuid()) {}

// A call without a property list has nothing to check and passes. The reason is built in a local
// string because `raison` may be null.
bool QuilSystemServices::VerifieAppel(const AppelServices& appel, UniChaine* raison) {
    if (!appel.charge)
        return true;
    UniChaine pourquoi;
    if (VerifieChargeServices(*appel.charge, monUidLocal, monRegistre, pourquoi))
        return true;
    if (raison)
        *raison = pourquoi;
    return false;
}

// `entree` indexes kTableOuvrages directly, so it must be a valid entry. `panneau` may be changed
// even when the answer is false, and the caller's fallback then opens that panel.
bool QuilSystemServices::TraiteRequeteServices(int entree, const AppelServices& appel, int& panneau) {
    const std::uint32_t codeModule = kTableOuvrages[entree].monCodeModule;
    const ChargeServices* charge = appel.charge ? &*appel.charge : nullptr;

    // The calling program: the one the property list names (even when it is gone), else the active one.
    int pid = 0;
    // Decides where the parameters come from further down: the property list when there is one,
    // else the reply of the other program's connector.
    bool avecCharge = charge != nullptr;
    // A processusId of 0 counts as not given, and the active program is taken instead.
    if (charge && charge->processusId && *charge->processusId != 0) {
        pid = static_cast<int>(*charge->processusId);
    } else {
        pid = monCote.DonneApplicationActive();
    }
    const bool processusVit = pid > 0 && ProcessusExiste(pid);

    if (processusVit &&
        DonneIdentifiantApplicationPourPid(pid) == UniChaine(kIdentifiantApplicationQuillane)) {
        // The program itself: its active window handles the command.
        int typeModule = 0;
        // Without a code from the component, typeModule stays 0 and `panneau` keeps the value of
        // the entry.
        std::uint32_t codeOuvrage = 0;
        if (monCote.DonneCodeOuvrageComposant(codeOuvrage))
            DonneIndicesPourCodes(codeModule, codeOuvrage, typeModule, panneau);
        if (!monCote.FenetreActiveAccepteCommande())
            return false;
        // The window's answer becomes the result, so a command that no window handled leads to the
        // fallback. The guides have no window command and end at the false below.
        if (typeModule == kTypeModuleCorrecteur)
            return monCote.EnvoieCommandeCorrecteur();
        if (typeModule == kTypeModuleDictionnaires)
            return monCote.EnvoieCommandeDictionnaire(DonneIndexPourCodeOuvrage(panneau));
        return false;
    }

    ParametresRequete parametres;
    // With a property list the connector is not asked. Fields left out become 0 or an empty
    // string.
    if (avecCharge) {
        parametres.codeOuvrage = charge->ouvrage.value_or(0);
        parametres.version = static_cast<std::int32_t>(charge->version.value_or(0));
        parametres.titre = charge->titre.value_or(UniChaine());
        parametres.texteur = charge->texteID.value_or(UniChaine());
    } else {
        ReponseServices reponse;
        // The order matters: a process that is gone is never asked anything, and the reply is
        // requested only from a program that says it answers requests.
        if (!processusVit || !monCote.RepondAuxRequetes(pid) || !monCote.DemandeRequeteServices(pid, reponse))
            return false;
        if (!reponse.aTexteur) {
            // No connector of that program knows the text: perhaps the agent application serves it.
            int typeModule = 0;
            DonneIndicesPourCodes(codeModule,
                                  reponse.aOuvrage ? reponse.parametres.codeOuvrage : kCodeOuvrageNul,
                                  typeModule, panneau);
            // Carries only the module, the panel and the pid, which is what there is to ask the
            // agent about when no texteur is known.
            const InfosInterfaceTexteur infos(UniChaine(), UniChaine(), typeModule, panneau, UniChaine(),
                                              UniChaine(), pid);
            bool parAgent = false;
            // An exception while asking leaves parAgent false, so the call goes on to the fallback
            // instead of failing.
            try {
                parAgent = GestionnaireExtensionsTexteurs::AppelAvecAgentQuillaneEstSupportay(&infos);
            } catch (...) {
            }
            if (!parAgent)
                return false;
            // The same numbers as the kEntreeService… constants: 1 for the dictionaries, 12 for
            // the guides, 0 for the rest.
            const int ouvrage = typeModule == kTypeModuleDictionnaires ? 1
                                : typeModule == kTypeModuleGuides      ? 12
                                                                       : 0;
            monCote.LanceOuvrageAgent(pid, ouvrage);
            return true;
        }
        parametres = reponse.parametres;
    }

    // Set after the parameters are filled, so that the service's own module and the call's own
    // word replace whatever a connector's reply held for them.
    parametres.codeModule = codeModule;
    parametres.mot = appel.DonneTexteAppel();
    parametres.pid = processusVit ? pid : 0;
    // A text of the program's own lives in this process, whichever program asked.
    if (EstNomTexteurLocal(parametres.texteur))
        parametres.pid = static_cast<std::int32_t>(::getpid());
    // The three services all go out as 'Modu'; the module code tells them apart. A false answer
    // sends the service to its fallback.
    return mesRequetes.RecoisRequete(kEvenementModule, parametres);
}

// Without an Appli there is no count to check and the call is accepted. `enAttente` is passed on
// so that calls already waiting are counted against the free places.
bool QuilSystemServices::AccepteCorrection(std::size_t enAttente, UniChaine* raison) const {
    const Appli* appli = Appli::DonneAppli();
    if (!appli || appli->ResteUnePlaceDeCorrecteur(enAttente))
        return true;
    if (raison)
        *raison = _Tr("Quillane est occupé : trop de fenêtres du correcteur sont ouvertes ; fermez-en une, "
                      "puis réessayez.");
    return false;
}

// The bound on correctors is checked only once no request could be made, so a call served in the
// caller's own text is not refused here for lack of a place.
bool QuilSystemServices::correcteur(const AppelServices& appel, UniChaine* raison) {
    if (!VerifieAppel(appel, raison))
        return false;
    int panneau = 0;
    if (TraiteRequeteServices(kEntreeServiceCorrecteur, appel, panneau))
        return true;
    // The text alone gets a window of its own and a corrector: none beyond the bound (the last
    // corrector would let its text go for this one, and the windows of the texts would pile up).
    if (!AccepteCorrection(0, raison))
        return false;
    monCote.ActiveApplication();
    // The factory may be missing, in which case `document` is null.
    IDocDeTravail* document = CreeDocDeTravailAvecTexte(appel.provenance, appel.DonneTexteAppel());
    LanceRequeteDocument(document, kTypeModuleCorrecteur, 0);
    return true;
}

bool QuilSystemServices::dictionnaires(const AppelServices& appel, UniChaine* raison) {
    if (!VerifieAppel(appel, raison))
        return false;
    // Stays 17 when TraiteRequeteServices gives up before it translates any codes, for instance
    // when the calling program answers no requests.
    int panneau = 17;
    if (TraiteRequeteServices(kEntreeServiceDictionnaires, appel, panneau))
        return true;
    monCote.ActiveApplication();
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreDictionnaires(panneau, appel.DonneTexteAppel(), nullptr, nullptr, nullptr, false, 0);
    return true;
}

bool QuilSystemServices::guides(const AppelServices& appel, UniChaine* raison) {
    if (!VerifieAppel(appel, raison))
        return false;
    int panneau = 0;
    if (TraiteRequeteServices(kEntreeServiceGuides, appel, panneau))
        return true;
    monCote.ActiveApplication();
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreGuidesPourVedette(panneau, appel.DonneTexteAppel(), 0);
    return true;
}

// `raison` may be null here too; for an unknown service the message names it in place of {1}.
bool QuilSystemServices::TraiteService(const UniChaine& nom, const AppelServices& appel, UniChaine* raison) {
    if (nom == UniChaine("correcteur"))
        return correcteur(appel, raison);
    if (nom == UniChaine("dictionnaires"))
        return dictionnaires(appel, raison);
    if (nom == UniChaine("guides"))
        return guides(appel, raison);
    if (raison)
        *raison = sdd::Remplis(_Tr("service inconnu : {1}"), {nom});
    return false;
}
