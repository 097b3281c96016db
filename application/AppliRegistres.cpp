// Appli: the registries of tool windows, correctors and documents, and the broadcasts over them.

#include "application/Appli.h"

#include "application/DocumentAppli.h"
#include "application/FenModule.h"
#include "application/HoteAppli.h"
#include "application/modules/ChangementDicosPerso.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/modules/FenBibliotheque.h"

#include <algorithm>

namespace {

// The broadcasts below loop over such a copy because the calls they make can remove entries from
// the member list, which would invalidate its iterators.
template <class T> std::vector<T> Copie(const sdd::ListeT<T>& liste) {
    return std::vector<T>(liste.begin(), liste.end());
}

bool EstTypeAffichaySansDemande(int type) {
    // These windows show themselves when they have something to show.
    return type == kTypeModuleCorrecteur || type == kTypeModuleDictionnaires || type == kTypeModuleDicoPerso;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Tool windows

void Appli::AjouteFenModule(FenModule* fenetre) {
    // The host hears of the window before it is shown, and registration comes last. Adding a
    // window twice announces it again, and shows it again unless its type shows itself, but leaves
    // a single entry in mesFenModules.
    if (!fenetre)
        return;
    if (mesServices.hote)
        mesServices.hote->SignaleFenModule(fenetre);
    if (!EstTypeAffichaySansDemande(fenetre->DonneTypeModule()))
        fenetre->Affiche();
    if (!EstEnregistree(fenetre))
        mesFenModules.push_back(fenetre);
}

// Unlike OublieFenModule, this makes the window let go of its document before it leaves the list.
// A corrector window is exempt from that release.
void Appli::RetireFenModule(FenModule* fenetre) {
    if (!fenetre)
        return;
    if (fenetre->DonneTypeModule() != kTypeModuleCorrecteur)
        fenetre->LibereAgentTexteur();
    mesFenModules.remove(fenetre);
}

// Drops the pointer without calling anything on the window.
void Appli::OublieFenModule(FenModule* fenetre) {
    mesFenModules.remove(fenetre);
}

// Compares addresses without dereferencing, so a pointer taken from an earlier copy can be checked
// after its window may have gone.
bool Appli::EstEnregistree(const FenModule* fenetre) const {
    return std::find(mesFenModules.begin(), mesFenModules.end(), fenetre) != mesFenModules.end();
}

bool Appli::FenModuleEstOuverte(int typeModule) const {
    return DonneFenModuleOuverte(typeModule) != nullptr;
}

// Open here means registered, visible or not. With several windows of one type, the earliest
// registered wins.
FenModule* Appli::DonneFenModuleOuverte(int typeModule) const {
    for (FenModule* fenetre : DonneFenModules()) {
        if (fenetre->DonneTypeModule() == typeModule)
            return fenetre;
    }
    return nullptr;
}

std::vector<FenModule*> Appli::DonneFenModules() const {
    return std::vector<FenModule*>(mesFenModules.begin(), mesFenModules.end());
}

// The spared window escapes this loop only: the correctors are closed afterwards in any case.
void Appli::FermeTout(FenModule* epargnee) {
    for (FenModule* fenetre : DonneFenModules()) {
        // Closing one window may destroy another (a corrector takes its window along).
        if (fenetre != epargnee && EstEnregistree(fenetre))
            fenetre->Ferme();
    }
    FermeCorrecteurs();
}

// Closing a corrector can take others out of the list, so membership is tested again before each
// call. The list is then emptied of what remains, and the current pointer is cleared with it so
// that it cannot name an unlisted corrector.
void Appli::FermeCorrecteurs() {
    for (CtrlCorrecteur* correcteur : Copie(mesCorrecteurs)) {
        if (std::find(mesCorrecteurs.begin(), mesCorrecteurs.end(), correcteur) != mesCorrecteurs.end())
            correcteur->Ferme(false);
    }
    mesCorrecteurs.Vide();
    monCorrecteurCourant = nullptr;
}

// Corrector windows stay open whatever type is passed. OuvreCorrecteur passes 0, the value
// TraiteRequete treats as no module.
void Appli::FermeAutresFenModules(int typeEpargne) {
    for (FenModule* fenetre : DonneFenModules()) {
        const int type = fenetre->DonneTypeModule();
        if (type != typeEpargne && type != kTypeModuleCorrecteur && EstEnregistree(fenetre))
            fenetre->Ferme();
    }
}

// ---------------------------------------------------------------------------------------------------
// Correctors

void Appli::RetireCorrecteur(CtrlCorrecteur* correcteur) {
    // Only unregisters: deletion stays with the caller, as in the failure path of CreeCorrecteur.
    mesCorrecteurs.RetireTous(correcteur);
    if (monCorrecteurCourant == correcteur)
        monCorrecteurCourant = nullptr;
}

// Correctors are appended, so this is the newest one; OuvreCorrecteur reuses it when it may not
// create another.
CtrlCorrecteur* Appli::DonneDernierCorrecteur() const {
    return mesCorrecteurs.EstVide() ? nullptr : mesCorrecteurs.Dernier();
}

CtrlCorrecteur* Appli::DonneCorrecteurPrincipal() const {
    for (CtrlCorrecteur* correcteur : mesCorrecteurs) {
        if (correcteur && correcteur->FenetreEstPrincipale())
            return correcteur;
    }
    return nullptr;
}

bool Appli::UnCorrecteurEstVisible() const {
    return std::any_of(mesCorrecteurs.begin(), mesCorrecteurs.end(),
                       [](CtrlCorrecteur* c) { return c && c->FenetreEstVisible(); });
}

// Elects the corrector that gets the engine among those visible with an analysis in progress. A
// main window wins outright, then the present current corrector if it still qualifies, then the
// last in the list. With A, B and C eligible, none main and B current, B stays; if B is hidden, C
// takes over.
void Appli::ChoisisCorrecteurCourant() {
    CtrlCorrecteur* gagnant = nullptr;
    bool courantParmi = false;
    CtrlCorrecteur* dernier = nullptr;
    for (CtrlCorrecteur* correcteur : Copie(mesCorrecteurs)) {
        if (!correcteur || !correcteur->FenetreEstVisible() || !correcteur->AnalyseEnCours())
            continue;
        if (correcteur->FenetreEstPrincipale()) {
            gagnant = correcteur;
            break;
        }
        if (correcteur == monCorrecteurCourant)
            courantParmi = true;
        dernier = correcteur;
    }
    if (!gagnant)
        gagnant = courantParmi ? monCorrecteurCourant : dernier;
    // The outgoing corrector is told to restart its analysis before the engine goes to another.
    // This also happens when nobody qualifies, and the current pointer then becomes null.
    if (monCorrecteurCourant && monCorrecteurCourant != gagnant)
        monCorrecteurCourant->RelanceAnalyse();
    monCorrecteurCourant = gagnant;
    if (gagnant)
        gagnant->ActiveMoteur();
}

void Appli::RafraichisCorrecteurCourant() {
    if (monCorrecteurCourant)
        monCorrecteurCourant->TraitePhrasesAnalysees();
}

// Correctors are told before documents, and the flag is raised only once both passes have ended.
void Appli::TermineCorrectionsTexteurs() {
    for (CtrlCorrecteur* correcteur : Copie(mesCorrecteurs))
        correcteur->ApplicationDevientInactive();
    for (DocumentAppli* document : Copie(mesDocuments))
        document->FinCorrection();
    mesCorrectionsTerminees = true;
}

// ---------------------------------------------------------------------------------------------------
// Documents

DocumentAppli* Appli::TrouveAgentTexteur(const UniChaine& identificateur) const {
    // An empty identifier never matches, so documents without one cannot be found this way.
    for (DocumentAppli* document : mesDocuments) {
        const UniChaine& sien = document->DonneIdentificateur();
        if (!sien.EstVide() && sien == identificateur)
            return document;
    }
    return nullptr;
}

// Looks the address up without touching the document, which lets callers test a pointer that may
// already have been destroyed. Null gives false.
bool Appli::PossedeDocument(const DocumentAppli* document) const {
    return document && std::find(mesDocuments.begin(), mesDocuments.end(), document) != mesDocuments.end();
}

// Unlisted first, so that PossedeDocument already answers false while the destructor runs.
void Appli::RetireEtDetruis(DocumentAppli* document) {
    mesDocuments.RetireTous(document);
    delete document;
}

// DonneModules is a bit mask with one bit per module type; zero means that no module holds the
// document any more.
void Appli::LibereSiInutilise(DocumentAppli* document) {
    if (PossedeDocument(document) && document->DonneModules() == 0)
        RetireEtDetruis(document);
}

// Gives up one module's hold. If the corrector and the dictionaries both hold the document,
// releasing one leaves it alive; releasing the second ends it, after either activating its text
// editor or ending the correction.
void Appli::LibereAgentTexteur(int typeModule, DocumentAppli* document, bool ameneTexteurAuPremierPlan) {
    // A document already let go is not touched again.
    if (!PossedeDocument(document))
        return;
    document->RetireModule(typeModule);
    if (document->DonneModules() != 0)
        return;
    if (ameneTexteurAuPremierPlan)
        document->ActiveTexteur();
    else
        document->FinCorrection();
    RetireEtDetruis(document);
}

// Same release as LibereAgentTexteur, but the document is neither activated nor told that
// correction ends. The window's own pointer is not changed here: OuvreDictionnaires sets the new
// document right after.
void Appli::DetacheDocumentDictionnaires(FenBibliotheque* fenetre) {
    DocumentAppli* document = fenetre ? fenetre->DonneAgentTexteur() : nullptr;
    if (!PossedeDocument(document))
        return;
    document->RetireModule(fenetre->DonneTypeModule());
    if (document->DonneModules() == 0)
        RetireEtDetruis(document);
}

// The corrector is told first, while the document still exists, then the windows pointing at it
// forget it, and only then is it destroyed.
void Appli::OublieAgentTexteur(DocumentAppli* document) {
    if (!PossedeDocument(document))
        return;
    if ((document->DonneModules() & (1u << kTypeModuleCorrecteur)) != 0) {
        if (CtrlCorrecteur* correcteur = document->DonneCorrecteur())
            correcteur->TraiteFermetureDocument();
    }
    for (FenModule* fenetre : DonneFenModules()) {
        if (fenetre->DonneAgentTexteur() == document)
            fenetre->OublieAgentTexteur();
    }
    RetireEtDetruis(document);
}

void Appli::FermeCorrecteurDuCourriel(const UniChaine& identificateurCourriel) {
    if (identificateurCourriel.EstVide())
        return;
    // Only the first mail document with this identifier is handled. Its corrector is left open
    // while the mail is being sent.
    for (DocumentAppli* document : Copie(mesDocuments)) {
        if (!document->EstCourriel() || document->DonneIdentificateurCourriel() != identificateurCourriel)
            continue;
        CtrlCorrecteur* correcteur = document->DonneCorrecteur();
        if (!correcteur || !correcteur->EstEnvoiCourrielEnCours())
            document->FermeCorrecteur();
        return;
    }
}

// The main corrector has priority, and its answer is returned even if null; the tool windows are
// consulted only when there is no such corrector.
DocumentAppli* Appli::DonneDocumentActif() const {
    if (CtrlCorrecteur* principal = DonneCorrecteurPrincipal())
        return principal->DonneDocument();
    for (FenModule* fenetre : mesFenModules) {
        if (fenetre->EstFenetrePrincipale())
            return fenetre->DonneAgentTexteur();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Broadcasts

void Appli::AppliqueReglagesAuxCorrecteurs(unsigned masque) {
    // Hidden correctors and those without sentences are skipped. The current corrector is elected
    // again even if none was told.
    for (CtrlCorrecteur* correcteur : Copie(mesCorrecteurs)) {
        if (correcteur->FenetreEstVisible() && correcteur->DonneNombrePhrases() > 0)
            correcteur->TraiteChangementReglages(masque);
    }
    ChoisisCorrecteurCourant();
}

void Appli::SignaleChangementDicosPerso(const ChangementDicosPerso& changement) {
    for (CtrlCorrecteur* correcteur : Copie(mesCorrecteurs)) {
        if (correcteur->FenetreEstVisible() && correcteur->DonneNombrePhrases() > 0)
            correcteur->TraiteChangementDicosPerso(changement);
    }
    // Windows are refreshed before the election, and only if the change asks for it.
    if (changement.DoitRafraichirFenetres())
        RafraichisFenetres();
    ChoisisCorrecteurCourant();
}

void Appli::DemandeRechargeDicoPersoAgent(const UniChaine& identifiant) {
    if (mesServices.hote)
        mesServices.hote->DemandeRechargeDicoPersoAgent(identifiant);
}

// Without a host nothing is sent and -600 is returned.
int Appli::EnvoieReouvertureAgent(bool parProcessus) {
    return mesServices.hote ? mesServices.hote->EnvoieReouvertureAgent(parProcessus) : -600;
}

void Appli::RafraichisFenetres() {
    for (FenModule* fenetre : DonneFenModules())
        fenetre->Rafraichis();
}

void Appli::AjustePolices(bool bulle, bool surlignes, bool soulignes) {
    // The three flags concern the correctors alone. With all of them false the correctors are
    // skipped, but the windows, settings excepted, still adjust their font.
    if (bulle || surlignes || soulignes) {
        for (CtrlCorrecteur* correcteur : Copie(mesCorrecteurs))
            correcteur->AppliqueReglagesAffichage(bulle, surlignes, soulignes);
    }
    for (FenModule* fenetre : DonneFenModules()) {
        if (fenetre->DonneTypeModule() != kTypeModuleReglages)
            fenetre->AjustePolice();
    }
}
