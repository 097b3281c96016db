// The corrector's reactions to the life of its window and of the application (main window, the
// application leaving the foreground, the document's host going away), to the notices of the settings,
// and the status text of the window.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "application/Prefs.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Traduction.h"
#include "lexivor/PhraseMoteur.h"

#include <algorithm>

namespace {

// "{1} phrase" / "{1} phrases" and the like, the number written for the interface language.
UniChaine Compte(const char* singulier, const char* pluriel, long nombre, const char* contexte) {
    return sdd::Remplis(_TrP(singulier, pluriel, nombre, contexte),
                        {UniChaine::DonneNombreFormatay(static_cast<long long>(nombre))});
}

// "12 / " before a count that is not reached yet.
UniChaine Partiel(long partie, long total) {
    return partie == total ? UniChaine()
                           : UniChaine::DonneNombreFormatay(static_cast<long long>(partie)) + UniChaine(" / ");
}

// The application's settings: the controller's own when they are those, else Appli's.
Prefs* PrefsDeLApplication(PreferencesQuillaneMultiProjets* reglages) {
    if (auto* prefs = dynamic_cast<Prefs*>(reglages))
        return prefs;
    const Appli* appli = Appli::DonneAppli();
    return appli ? appli->DonnePrefs() : nullptr;
}

constexpr const char* kContexteEtat = "Texte de la barre d'état du correcteur";

} // namespace

// ---------------------------------------------------------------------------------------------------
// The window and the application

void CtrlCorrecteurImpl::FenetreDevientPrincipale() {
    ValideEdition();
    if (!monPrincipaleDepuisOuverture) {
        monPrincipaleDepuisOuverture = true;
        return;
    }
    if (const Appli* appli = Appli::DonneAppli();
        appli && appli->SontCorrectionsTerminees())
        return;
    if (saFermetureEnCours || EstTraitementEnCours())
        return;
    RelisDocumentOriginal();
}

void CtrlCorrecteurImpl::FenetreQuittePrincipale() {
    ValideEdition();
}

void CtrlCorrecteurImpl::ApplicationDevientInactive() {
    ValideEdition();
    // The host may change the text while the program is in the background.
    monRelireDocument = true;
}

void CtrlCorrecteurImpl::TraiteFermetureDocument() {
    // The document is going away under the corrector: forget it without letting it go again.
    monDocument = nullptr;
    monDocumentCorrige = nullptr;
    monDocumentVivant = false;
    if (maFenetre)
        maFenetre->MetsEditable(false);
    MetsAJourTitre();
}

void CtrlCorrecteurImpl::RelisDocumentOriginal() {
    if (EstTraitementEnCours())
        return;
    if (monDocumentCorrige) {
        if (monDocumentCorrige->VerifieTexteur(kTypeModuleCorrecteur)) {
            monDocumentVivant = true;
            if (maFenetre)
                maFenetre->MetsEditable(true);
            // A host that tells nothing of its edits is read each time; another one only once the
            // program went to the background. The zones follow the host's edits; the records of the
            // sentences that did not change stay, with their display.
            if ((monRelireDocument || monDocumentCorrige->EstTexteurLocal()) && !monGardeResynchro) {
                const DrapeauPendant garde(monGardeResynchro, true);
                ResynchroniseZones();
            }
            monRelireDocument = false;
        } else {
            // The host is gone: the application forgets the document, which tells this corrector.
            Appli* appli = Appli::DonneAppli();
            if (appli && appli->PossedeDocument(monDocument))
                appli->OublieAgentTexteur(monDocument);
            if (monDocument)
                TraiteFermetureDocument();
        }
    }
    if (monSignaleFermetureDocument && !monDocument) {
        monSignaleFermetureDocument = false;
        DAlerteDeleguay::DAlerteParDeleguay(
            DAlerteInfo(DAlerteInfo::kTypeDialogueErreurFatale, _Tr("Document original fermé"), UniChaine()));
    }
    AjusteCommandes();
    if (EstDocumentLie())
        SelectionneDansDocument();
    if (Appli* appli = Appli::DonneAppli())
        appli->ChoisisCorrecteurCourant();
}

void CtrlCorrecteurImpl::SelectionneDansDocument() {
    Affichage* courante = DonnePhraseCourante();
    if (monJetonSelectionne && courante)
        courante->SelectionneDansDocument(monJetonCourant);
    else if (!monJetonSelectionne)
        SelectionneTexteDansDocument();
}

void CtrlCorrecteurImpl::SelectionneTexteDansDocument() {
    if (!monDocumentCorrige || monFlux->DonneNombreAffichees() == 0)
        return;
    try {
        const int debut = monDebutSelection;
        const int fin = monFinSelection;
        int indice = 0;
        const Affichage* premiere = DonnePhraseA(debut, &indice);
        const Affichage* derniere = DonnePhraseA(fin > debut ? fin - 1 : fin);
        if (!premiere || !derniere)
            return;
        const int zone = premiere->DonnePhrase()->DonneIndexZone();
        const int debutDocument = premiere->DonnePositionDocument(debut);
        int finDocument = 0;
        if (derniere->DonnePhrase()->DonneIndexZone() == zone) {
            finDocument = derniere->DonnePositionDocument(fin);
        } else {
            // The selection runs into the next zone: it stops where the start's zone ends.
            const Affichage* derniereZone = premiere;
            for (int i = indice + 1; i < monFlux->DonneNombreAffichees(); ++i) {
                const Affichage* r = monFlux->DonneAffichee(i);
                if (r->DonnePhrase()->DonneIndexZone() != zone)
                    break;
                derniereZone = r;
            }
            finDocument = derniereZone->DonneFinDocument();
        }
        SelectionneDansZone(zone, debutDocument, std::max(finDocument, debutDocument));
    } catch (...) {
        // A selection the document cannot show is left where it is.
    }
}

// ---------------------------------------------------------------------------------------------------
// Settings

void CtrlCorrecteurImpl::EstPrevenu(int code, void*) {
    switch (code) {
    case kAvisReglagesChanges:
        // The change itself comes through the application (AppliqueReglagesAuxCorrecteurs), with its
        // mask; here the window only shows which preset the settings now match.
        AjusteChoixReglages();
        break;
    case kAvisReglageRapideAlertes:
        RafraichisApresReglages(true, false, false);
        break;
    case kAvisMasquerDetectionsIgnorees:
        RefiltreListe();
        if (maFenetre)
            maFenetre->RafraichisListeDetections();
        break;
    default:
        break;
    }
}

void CtrlCorrecteurImpl::RefiltreListe() {
    // The sections out of the list in the current mode are filtered too, for when they come back.
    ElementLDDParent* affichee = DonneRacineListeDetections();
    if (affichee)
        affichee->RafraichisApresReglages();
    ElementLDDParent* racine = maListeDetections.DonneRacine();
    if (racine && racine != affichee)
        racine->RafraichisApresReglages();
    for (int code = 0; code < ListeDetectionsCorrecteur::kNombreSections; ++code) {
        ElementLDDTitreDeSection* section = maListeDetections.DonneSection(code);
        if (section && section->DonneParent() == nullptr)
            section->RafraichisApresReglages();
    }
}

void CtrlCorrecteurImpl::ChoisisJeuDeReglages(unsigned jeu) {
    if (Prefs* prefs = PrefsDeLApplication(DonneReglages()))
        prefs->AppliqueJeuDeReglages(jeu);
}

void CtrlCorrecteurImpl::MetsReglageRapideAlertes(bool actif) {
    Prefs* prefs = PrefsDeLApplication(DonneReglages());
    // The settings save the choice and tell their subscribers; this corrector refreshes itself
    // when it is not one of them.
    if (prefs)
        prefs->MetsReglageRapideAlertes(actif);
    if (!prefs || !prefs->EstAbonne(this))
        RafraichisApresReglages(true, false, false);
}

void CtrlCorrecteurImpl::RafraichisApresReglages(bool reglages, bool filtres, bool autre) {
    ValideEdition();
    if (maFenetre)
        maFenetre->MetsReglRapideAlertes();

    Affichage* courante = DonnePhraseCourante();
    const int jeton = monJetonSelectionne && courante ? monJetonCourant : -1;
    int analyseAvant = 0, nombre = 0;
    if (jeton >= 0)
        courante->DonneNombreAnalyses(jeton, analyseAvant, nombre);

    const bool recompte = reglages || filtres || autre;
    if (recompte)
        VideStatistiques(false);
    const int affichees = monFlux->DonneNombreAffichees();
    if (affichees > 0 && maFenetre) {
        const Affichage* derniere = monFlux->DonneAffichee(affichees - 1);
        EffaceAttributsTemporaires(0, derniere->DonneDebut() + derniere->DonneLongueur(true));
    }
    for (int i = 0; i < affichees; ++i) {
        Affichage* r = monFlux->DonneAffichee(i);
        r->RafraichisApresReglages(reglages, filtres, autre);
        if (recompte)
            AjouteStatistiquesPhrase(r, true);
    }

    RafraichisListeEtStats();
    AfficheSurlignes();
    if (monAnalyseDetailleeAffichee)
        RafraichisAnalyseDetaillee(false);

    if (jeton >= 0) {
        int analyseApres = 0;
        courante->DonneNombreAnalyses(jeton, analyseApres, nombre);
        if (analyseApres != analyseAvant) {
            SelectionneJeton(jeton, true, false, false, false, monSelectionGroupe, false);
            return;
        }
    }
    if (maBulle && maBulle->EstVisible())
        PrepareTooltip(maBulle->DonneContenu(), true, nullptr, true, nullptr, 0);
    AjusteCommandes();
}

void CtrlCorrecteurImpl::RafraichisPhrases() {
    const int affichees = monFlux->DonneNombreAffichees();
    for (int i = 0; i < affichees; ++i)
        monFlux->DonneAffichee(i)->AjusteModeSoulignes();
    for (int i = 0; i < affichees; ++i)
        monFlux->DonneAffichee(i)->AfficheSoulignes();
}

// ---------------------------------------------------------------------------------------------------
// Status texts

UniChaine CtrlCorrecteurImpl::DonneTexteStatsLocales() const {
    if (DonnePrismeAffiche())
        return DonneTitrePrisme();
    const int phrases = monFlux->DonneNombrePhrases();
    if (phrases <= 0)
        return UniChaine();
    const int analysees = monFlux->DonneCompteAffichage();
    const int detections = std::max(DonneNombreDetectionsPrisme(monPrismeCorrection), 0);
    const int cas = std::max(DonneNombreCasPrisme(monPrismeCorrection), 0);
    const UniChaine blancs("   ");
    return Partiel(analysees, phrases) + Compte("{1} phrase", "{1} phrases", phrases, kContexteEtat) + blancs +
           Compte("{1} mot", "{1} mots", monStats.nbMots, nullptr) + blancs +
           Compte("{1} caractère", "{1} caractères", monStats.nbCarAvecEspaces, kContexteEtat) + blancs +
           Partiel(detections, cas) + Compte("{1} détection", "{1} détections", cas, kContexteEtat);
}

void CtrlCorrecteurImpl::AfficheStatsLocales(bool affichage) {
    const DrapeauPendant garde(monRafraichissementPermis, monRafraichissementPermis && affichage);
    const UniChaine texte = DonneTexteStatsLocales();
    if (maFenetre)
        maFenetre->AfficheStatsLocales(texte);
}

void CtrlCorrecteurImpl::RafraichisAffichageUneFois() {
    // A repaint that leads to another one (the window asking for its texts again) paints once.
    if (!maFenetre || !monRafraichissementPermis || monRafraichissementEnCours)
        return;
    const DrapeauPendant garde(monRafraichissementEnCours, true);
    maFenetre->RafraichirAffichage();
}

// ---------------------------------------------------------------------------------------------------
// Relays to the window

void CtrlCorrecteurImpl::DonneDetectionsSelectionnees(std::vector<ElementLDD*>& rangees) const {
    rangees.clear();
    if (maFenetre)
        maFenetre->DonneDetectionsSelectionnees(rangees);
}

void CtrlCorrecteurImpl::SelectionneLignePrisme(const Prisme* prisme) {
    if (!maFenetre)
        return;
    maFenetre->SelectionneLignePrisme(prisme);
    maFenetre->CentreSelectionDansListe();
}

void CtrlCorrecteurImpl::RafraichisListeDetections() {
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
}
