/*
 * Asks the personalisation questions for French and English, one window per language, starting
 * with the interface language. LancePersonnalisation drives the run and PersonnalisePour handles
 * one language; the window's Affiche then pulls the title, elements and button text back from the
 * controller. Those members must therefore be set before Affiche. A window left unsaved sets
 * monArret, which cuts the run short.
 */
#include "application/modules/CtrlPersonnalisation.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/FenetrePersonnalisationImpl.h"

namespace {

CtrlPersonnalisation* gGlobal = nullptr;

constexpr int kFrancaisPerso = 1;
constexpr int kAnglaisPerso = 2;

// A question the window can ask: its first child is a radio group or a menu.
bool AUnControle(const Reglage& question) {
    const Reglage* reglage = question.DonneEnfant(0);
    return reglage && (reglage->DonneType() == eTypeReglageGroupeRadio || reglage->DonneType() == eTypeReglageMenu);
}

} // namespace

void CtrlPersonnalisation::FenetrePersonnalisationAbs::Affiche() {
    MetsTitre(monControleur.DonneTitre());
    for (const ElementDePersonnalisation& element : monControleur.DonneElements())
        AjouteElement(element);
    MetsTitreBouton(monControleur.DonneTitreBouton());
}

CtrlPersonnalisation* CtrlPersonnalisation::Global() {
    if (!gGlobal)
        gGlobal = new CtrlPersonnalisation();
    return gGlobal;
}

// During a run the object is still in use further up the call stack, so it is only flagged here;
// LancePersonnalisation deletes it once the run has unwound.
void CtrlPersonnalisation::DetruisGlobal() {
    if (gGlobal && gGlobal->monEnCours) {
        gGlobal->monArret = true;
        return;
    }
    delete gGlobal;
    gGlobal = nullptr;
}

CtrlPersonnalisation::CtrlPersonnalisation(Services services) : mesServices(std::move(services)) {
    if (!mesServices.reglages)
        mesServices.reglages = [] { return ReglagesLinguistiques::ReglagesActifs(); };
    // French maps to French and every other interface language to English.
    if (!mesServices.langueInterface)
        mesServices.langueInterface = [] {
            return Traductions::DonneLanguePourApplicationCourante() == kFrancais ? kFrancaisPerso : kAnglaisPerso;
        };
    if (!mesServices.creeFenetre)
        mesServices.creeFenetre = [](CtrlPersonnalisation& ctrl) -> std::unique_ptr<FenetrePersonnalisationAbs> {
            return std::make_unique<FenetrePersonnalisationImpl>(ctrl);
        };
    // The settings are read when the function runs, not when it is made, so it acts on those
    // PrendsReglages fetched last. They serve only when there is no application or it has no
    // preferences.
    if (!mesServices.retablisValeursConseillees)
        mesServices.retablisValeursConseillees = [this] {
            const Appli* appli = Appli::DonneAppli();
            if (Prefs* prefs = appli ? appli->DonnePrefs() : nullptr)
                prefs->RetablisValeursConseillees();
            else if (mesReglages)
                mesReglages->MetsValeursConseillees();
        };
}

ReglagesLinguistiques* CtrlPersonnalisation::PrendsReglages() {
    mesReglages = mesServices.reglages();
    return mesReglages;
}

bool CtrlPersonnalisation::EstPersonnalisationRequise() {
    PrendsReglages();
    return PersonnalisationRequisePour(kFrancaisPerso) || PersonnalisationRequisePour(kAnglaisPerso);
}

bool CtrlPersonnalisation::PersonnalisationRequisePour(int langue) {
    if (langue != kFrancaisPerso && langue != kAnglaisPerso)
        return false;
    // Reuses the settings already fetched; callers that need the current ones call PrendsReglages
    // first.
    ReglagesLinguistiques* reglages = mesReglages ? mesReglages : PrendsReglages();
    return reglages && reglages->EstPersonnalisationRequisePour(langue);
}

bool CtrlPersonnalisation::PersonnalisationRequisePourLesDeux() {
    return PersonnalisationRequisePour(kFrancaisPerso) && PersonnalisationRequisePour(kAnglaisPerso);
}

void CtrlPersonnalisation::LancePersonnalisation() {
    // A second call while a window is open does nothing, which keeps maLangue and the titles those
    // of the running window.
    if (monEnCours)
        return;
    monEnCours = true;
    PrendsReglages();
    // Evaluated before any window opens: the note announces a second window only if both languages
    // were pending at the start.
    const bool lesDeux = PersonnalisationRequisePourLesDeux();
    const UniChaine titre = _Tr("Personnalisation d’Quillane");
    const bool francaisDAbord = mesServices.langueInterface() == kFrancaisPerso;
    const int premiere = francaisDAbord ? kFrancaisPerso : kAnglaisPerso;
    const int seconde = francaisDAbord ? kAnglaisPerso : kFrancaisPerso;
    // The note names the other language: with a French interface the first window is French and
    // announces English.
    maNote = !lesDeux                ? UniChaine()
             : francaisDAbord        ? _Tr("La personnalisation de vos réglages pour l’anglais va suivre.")
                                     : _Tr("La personnalisation de vos réglages pour le français va suivre.");
    // True means that the window was shown and saved. For the second language the call stands left
    // of the || so that it runs even when this one returned true.
    bool montree = PersonnalisePour(premiere, titre);
    // The second window has nothing to announce.
    maNote = UniChaine();
    // The second language is always asked.
    if (!monArret)
        montree = PersonnalisePour(seconde, titre) || montree;
    // Done once for the whole run, after at least one saved window and only if none was abandoned.
    if (montree && !monArret)
        mesServices.retablisValeursConseillees();
    monEnCours = false;
    // The pointer is cleared before deletion so that Global can build a new controller. No member
    // may be touched after this, and an instance other than the global one is left to its owner.
    if (monArret && gGlobal == this) {
        gGlobal = nullptr;
        delete this;
    }
}

bool CtrlPersonnalisation::PersonnalisePour(int langue, const UniChaine& titre) {
    maLangue = langue;
    monTitre = titre;
    if (!PersonnalisationRequisePour(langue))
        return false;
    monTitreBouton = _Tr("Enregistrer");
    {
        std::unique_ptr<FenetrePersonnalisationAbs> fenetre = mesServices.creeFenetre(*this);
        fenetre->Affiche();
        // The language is not marked as finished when the window was left unsaved, and no further
        // window follows.
        if (!fenetre->EstEnregistree()) {
            monArret = true;
            return false;
        }
    }
    // The requirement test above returned true, which it does only with settings at hand.
    mesReglages->TerminePersonnalisation(langue);
    return true;
}

// The heading comes first and is returned even without settings; the questions follow in the order
// the settings give them.
std::list<ElementDePersonnalisation> CtrlPersonnalisation::DonneElements() const {
    std::list<ElementDePersonnalisation> elements;
    const UniChaine langue = maLangue == kFrancaisPerso ? _Tr("le <b>français</b>") : _Tr("l’<b>anglais</b>");
    ElementDePersonnalisation titre;
    titre.texte = sdd::Remplis(
        _Tr("Configurez votre Quillane pour {1}", "L’argument est une langue (le francais/l’anglais)"), {langue});
    titre.explication = _Tr("Ces précisions aideront le correcteur d’Quillane à s’adapter à vous. Vous pourrez "
                            "modifier ces réglages par la suite.");
    titre.type = ElementDePersonnalisation::kTitre;
    elements.push_back(titre);
    if (!mesReglages)
        return elements;
    for (Reglage* question : mesReglages->DonneQuestionsPersonnalisation(maLangue)) {
        if (!question || !AUnControle(*question))
            continue;
        ElementDePersonnalisation element;
        element.texte = question->DonneTitre();
        // AUnControle has already checked that this first child exists and is a radio group or a
        // menu.
        element.reglage = question->DonneEnfant(0);
        element.infobulle = element.reglage->DonneDescription();
        // The second child is optional, and only its title is used, as the explanation.
        if (const Reglage* explication = question->DonneEnfant(1))
            element.explication = explication->DonneTitre();
        element.type = ElementDePersonnalisation::kQuestion;
        elements.push_back(element);
    }
    return elements;
}
