#pragma once

// DocumentAppli: what Appli and its modules need of a document that lives in another application or
// in one of the application's own documents. The document over a connector agent (AgentTexteur)
// implements it; requests carry it to Appli, which keeps it in its list and deletes it when no module
// uses it any more (deleting it ends the session with the host and releases the agent).
//
// Module mask: bit (1 << type) is set while the module of that type uses the document (1 corrector,
// 2 dictionaries, 3 guides, 5 personal dictionaries). Main thread only.

#include "fondrel/UniChaine.h"

#include <memory>

class CtrlCorrecteur;
class InterfaceAnalex_MotResultat;

class DocumentAppli {
public:
    DocumentAppli() = default;
    DocumentAppli(const DocumentAppli&) = delete;
    DocumentAppli& operator=(const DocumentAppli&) = delete;
    virtual ~DocumentAppli() = default;

    // The identifier given by the connector; Appli finds the document by it (empty: never found).
    virtual const UniChaine& DonneIdentificateur() const = 0;

    // ---- Modules using the document
    virtual unsigned DonneModules() const = 0;
    virtual void AjouteModule(int typeModule) = 0;
    // Clearing the corrector's bit forgets the corrector.
    virtual void RetireModule(int typeModule) = 0;
    // The corrector attached to the document, or null (the corrector attaches itself when it opens
    // the document).
    virtual CtrlCorrecteur* DonneCorrecteur() const = 0;
    // Closes the attached corrector as the user would, when its window is visible.
    virtual void FermeCorrecteur() = 0;

    // ---- Requests
    // Request mode: the corrector takes the whole text instead of the selection.
    virtual void MetsModeRequete(bool mode, int rang) = 0;
    // Lets the host prepare its text for a module; throws when the host refuses.
    virtual void PrepareRequete(int typeModule) = 0;
    // The text a dictionaries, guides or personal-dictionaries request looks up, and the engine's
    // analysis of it when it is a word inside a longer text (null otherwise).
    virtual UniChaine DonneTextePourRequete(int typeModule,
                                            std::unique_ptr<InterfaceAnalex_MotResultat>& motResultat,
                                            int langue) = 0;

    // ---- Host
    // Brings the host application forward (ending the pending corrections first when it is another
    // application).
    virtual void ActiveTexteur() = 0;
    // Ends the document's correction (a mail is registered with the agent application).
    virtual void FinCorrection() = 0;
    virtual bool EstCourriel() const = 0;
    // The identifier of the mail, empty when the document is no mail.
    virtual UniChaine DonneIdentificateurCourriel() = 0;
};
