/*
 * Connects the program's plain code to the window side of its documents and to the corrector.
 * Creation calls go to the installed factory. A request goes through the shared RequeteTexteur:
 * LanceRequeteDocument fills it, has the server serve it, then stores the resulting agent in the
 * document. Later calls start from that stored link, which is checked against Appli before use
 * because the document does not own the agent.
 */
#include "application/requetes/PontDocuments.h"

#include "application/Appli.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/modules/FenCorrecteur.h"
#include "application/requetes/HoteTexteDocument.h"
#include "application/requetes/IQuilDocument.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/texteurs/AgentTexteur.h"
#include "fondrel/Traduction.h"
#include "processus/UtilitairesProcessus.h"

#include <unistd.h>

namespace {

// Both pointers are borrowed and stay null until their setters are called. Without a factory the
// creation functions return null; without a server a request is filled in but not served.
IFabriqueDocuments* gFabrique = nullptr;
RequetesTexteursCocoa* gServeur = nullptr;

// The document's link to the corrector while Appli still holds that document; a link to a document
// Appli let go is forgotten.
AgentTexteur* DonneAgentVivant(IQuilDocument* document) {
    if (!document)
        return nullptr;
    AgentTexteur* agent = document->DonneAgentTexteur();
    if (!agent)
        return nullptr;
    Appli* appli = Appli::DonneAppli();
    // The stored pointer may outlive its agent, so it is only handed to Appli for comparison here.
    // Nothing may be read through it before this test passes.
    if (!appli || !appli->PossedeDocument(agent)) {
        document->MetsAgentTexteur(nullptr);
        return nullptr;
    }
    return agent;
}

// The document of the request last served, when Appli holds it and it is the agent of this document
// (the request may have been about another text).
AgentTexteur* DonneAgentRequete(IQuilDocument* document) {
    DocumentAppli* courant = RequeteTexteur::Donne().monDocument;
    Appli* appli = Appli::DonneAppli();
    // This test comes before the dynamic_cast for the same reason: the cast reads the object,
    // which must still exist.
    if (!courant || !appli || !appli->PossedeDocument(courant))
        return nullptr;
    auto* agent = dynamic_cast<AgentTexteur*>(courant);
    UniChaine nomConnexion;
    // The agent belongs to this document when the text part of its identifier equals the host's
    // connection name. A document with no host, or whose host has no name yet, matches no agent.
    if (!agent || !DonneIdentificateurConnexionDocument(document, nomConnexion) ||
        DonneTexteIDDansIdentificateur(agent->DonneIdentificateur()) != nomConnexion)
        return nullptr;
    return agent;
}

} // namespace

UniChaine DonneLigneProvenance(int provenance) {
    switch (provenance) {
    case kProvenancePressePapier:
        return _Tr("Texte provenant du Presse-papier");
    case kProvenanceServices:
        return _Tr("Texte provenant du menu Services");
    case kProvenanceCourrielleur:
        return _Tr("Texte provenant d’Entourage");
    case kProvenanceLigneDeCommande:
        return _Tr("Texte provenant de la ligne de commande");
    default:
        return UniChaine();
    }
}

void MetsFabriqueDocuments(IFabriqueDocuments* fabrique) {
    gFabrique = fabrique;
}

void MetsServeurRequetesDocuments(RequetesTexteursCocoa* serveur) {
    gServeur = serveur;
}

IQuilDocument* CreeDocumentSansTitre() {
    return gFabrique ? gFabrique->CreeDocumentSansTitre() : nullptr;
}

IQuilDocument* OuvreDocumentPourURL(const UniChaine& url, bool* ouvert) {
    // Cleared before the factory is looked at, so the caller reads false, not an unset value, when
    // there is no factory.
    if (ouvert)
        *ouvert = false;
    return gFabrique ? gFabrique->OuvreDocumentPourURL(url, ouvert) : nullptr;
}

IQuilDocument* CreeDocumentDepuisPressePapier(const UniChaine& nomPressePapier) {
    return gFabrique ? gFabrique->CreeDocumentDepuisPressePapier(nomPressePapier) : nullptr;
}

IDocDeTravail* CreeDocDeTravailDepuisPressePapier(int provenance, const UniChaine& nomPressePapier) {
    return gFabrique ? gFabrique->CreeDocDeTravailDepuisPressePapier(provenance, nomPressePapier) : nullptr;
}

IDocDeTravail* CreeDocDeTravailAvecTexte(int provenance, const UniChaine& texte) {
    return gFabrique ? gFabrique->CreeDocDeTravailAvecTexte(provenance, texte) : nullptr;
}

IDocDeTravail* CreeDocDeTravailExterne(int provenance, void* documentExterne) {
    return gFabrique ? gFabrique->CreeDocDeTravailExterne(provenance, documentExterne) : nullptr;
}

void ImprimeDocument(IQuilDocument* document) {
    if (document)
        document->Imprime();
}

// On failure the caller's string is left as it was, so a caller that ignores the result must pass
// in an empty one, as LanceRequeteDocument does.
bool DonneIdentificateurConnexionDocument(IQuilDocument* document, UniChaine& identificateur) {
    HoteTexteDocument* hote = document ? document->DonneHote() : nullptr;
    if (!hote || hote->DonneNomConnexion().EstVide())
        return false;
    identificateur = hote->DonneNomConnexion();
    return true;
}

void LanceRequeteDocument(IQuilDocument* document, int typeModule, int panneau) {
    if (!document)
        return;
    UniChaine nomConnexion;
    DonneIdentificateurConnexionDocument(document, nomConnexion); // empty without a window
    RequeteTexteur& requete = RequeteTexteur::Donne();
    requete.MetsRequeteLocale(document->DonneNomAffiche(), nomConnexion, typeModule, panneau,
                              UniChaine::DepuisNombre(400), UniChaine("MenuContextuelSysteme"),
                              static_cast<int>(::getpid()));
    // The request object is shared, so it may still hold the agent of an earlier request. Without
    // this reset, DonneAgentRequete could take that old agent for the result of the new request.
    requete.monDocument = nullptr;
    if (!gServeur)
        return;
    // Served at once, after whatever else waits.
    gServeur->SersEnAttente();
    // When serving produced no agent for this document, the link it had before is kept and not
    // replaced by null.
    if (AgentTexteur* agent = DonneAgentRequete(document))
        document->MetsAgentTexteur(agent);
}

// Tries the stored link first, then the agent of the last request, which it stores for the next
// call. That second attempt matters when the link has not been stored yet or has just been dropped
// as dead. A missing agent, corrector or window gives null, which callers must expect.
QWidget* DonneFenetreCorrecteurDocument(IQuilDocument* document) {
    if (!document)
        return nullptr;
    AgentTexteur* agent = DonneAgentVivant(document);
    if (!agent) {
        agent = DonneAgentRequete(document);
        if (!agent)
            return nullptr;
        document->MetsAgentTexteur(agent);
    }
    CtrlCorrecteur* correcteur = agent->DonneCorrecteur();
    FenCorrecteur* fenetre = correcteur ? correcteur->DonneFenetre() : nullptr;
    return fenetre ? fenetre->DonneFenetre() : nullptr;
}

// Asks only the stored, still living agent to refresh its corrector. The last request is not
// searched, so closing a document does not give it a new link.
void PrevientFermetureDocument(IQuilDocument* document) {
    if (AgentTexteur* agent = DonneAgentVivant(document))
        agent->RafraichisCorrecteur();
}
