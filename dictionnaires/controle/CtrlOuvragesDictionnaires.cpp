/*
 * Builds the full list of works with its three side panels, and adds to the base stack the notions
 * of ordinary and additional pages. A page's genre decides whether it is listed and whether the
 * ordinary work being left is remembered, so that RevientOuvrageOrdinaire can return to it. A new
 * word first clears the summaries and the temporary works, then goes to the pages through the
 * base; MetsAJourResumes fills the summaries afterwards. The mutex guards the list of additional
 * works, not the pages themselves.
 */
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"

#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ResumesDicos.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace {

using D = CtrlDictionnaires;

// Summary kind -> dictionary type; the reverse holds the same pairs.
constexpr std::array<std::pair<int, int>, 10> kResumesTypes = {{
    {ResumesDicos::kResumeSynonymes, D::kTypeSynonymes},
    {ResumesDicos::kResumeAntonymes, D::kTypeAntonymes},
    {ResumesDicos::kResumeCombinatoire, D::kTypeCombinatoire},
    {ResumesDicos::kResumeFamille, D::kTypeFamille},
    {ResumesDicos::kResumeCitations, D::kTypeCitations},
    {ResumesDicos::kResumeHistorique, D::kTypeHistorique},
    {ResumesDicos::kResumeConjugaison, D::kTypeConjugaison},
    {ResumesDicos::kResumeChampLexical, D::kTypeChampLexical},
    {ResumesDicos::kResumeIllustrations, D::kTypeIllustrations},
    {ResumesDicos::kResumeDefinitions, D::kTypeDefinitions},
}};

// The list of works, in order.
constexpr std::array<int, 13> kOrdreOuvrages = {
    D::kTypeDefinitions, D::kTypeSynonymes,     D::kTypeAntonymes,     D::kTypeCombinatoire, D::kTypeChampLexical,
    D::kTypeConjugaison, D::kTypeFamille,       D::kTypeCitations,     D::kTypeHistorique,   D::kTypeIllustrations,
    D::kTypeRecherche,   D::kTypeWikipedia,     D::kTypeMotInconnu,
};

CtrlDefinitionsLocutions* CreeSecondaire(IFenOuvrages* ouvrages, int type) {
    auto* page = new CtrlDefinitionsLocutions(ouvrages, type, nullptr);
    page->MetsSecondaire(true);
    return page;
}

} // namespace

CtrlOuvragesDictionnaires::CtrlOuvragesDictionnaires(IFenOuvrages* fenetre, IOuvrageActuelListener* listener,
                                                     SourceEtats* proprietaireHistorique)
    : CtrlOuvrages(fenetre, listener, proprietaireHistorique),
      monAnalexResumes(InterfaceAnalex::CreeInstance()),
      mesDefinitions1(CreeSecondaire(this, CtrlDefinitionsLocutions::kTypeDefinitionsSeules)),
      mesDefinitions4(nullptr),
      mesDefinitions17(CreeSecondaire(this, D::kTypeDefinitions)),
      monMutex(std::make_unique<sdd::DMutex>(sdd::DMutex::kNonRecursif)) {
    // The three panels must exist before the loop, because the pages receive their pointers on
    // creation. They stay out of the list of works, so looking up the definitions finds the main
    // page and not the panel of the same type.
    mesDefinitions4 = CreeSecondaire(this, CtrlDefinitionsLocutions::kTypeLocutionsSeules);
    const PanneauxDefinitions panneaux{mesDefinitions1, mesDefinitions4, mesDefinitions17};
    for (int type : kOrdreOuvrages) {
        // A work whose page cannot be made (no creator, no data) is left out of the list.
        if (CtrlDictionnaires* page = CreePage(type, panneaux))
            AjoutePage(page);
    }
    // Set directly and not through MetsOuvrageCourant, so the listener is not called during
    // construction.
    monCtrlCourant = DonneCtrlDictionnaires(D::kTypeDefinitions);
}

CtrlOuvragesDictionnaires::~CtrlOuvragesDictionnaires() {
    // The pages hold raw pointers to their side panels: they go first.
    for (CtrlDictionnaires* page : mesPages)
        delete page;
    // The base destructor runs next and deletes whatever the list still holds, so it has to be
    // empty by then.
    mesPages.clear();
    monCtrlCourant = nullptr;
    delete mesDefinitions1;
    mesDefinitions1 = nullptr;
    delete mesDefinitions17;
    mesDefinitions17 = nullptr;
    delete mesDefinitions4;
    mesDefinitions4 = nullptr;
    // These entries point to pages already deleted above; clearing drops the pointers without
    // touching the pages.
    mesOuvragesSupplementaires.clear();
}

CtrlDefinitionsLocutions* CtrlOuvragesDictionnaires::DonneDefinitionsSecondaires(int type) const {
    switch (type) {
    case CtrlDefinitionsLocutions::kTypeDefinitionsSeules:
        return mesDefinitions1;
    case CtrlDefinitionsLocutions::kTypeLocutionsSeules:
        return mesDefinitions4;
    case D::kTypeDefinitions:
        return mesDefinitions17;
    default:
        return nullptr;
    }
}

void CtrlOuvragesDictionnaires::MetsAnalyseurResumes(std::unique_ptr<InterfaceAnalex> analyseur) {
    // This is the analyser MetsAJourResumes asks; replacing it leaves the base's monAnalex as it
    // was.
    if (analyseur)
        monAnalexResumes = std::move(analyseur);
}

int CtrlOuvragesDictionnaires::TypePourResume(int typeResume) {
    for (const auto& [resume, type] : kResumesTypes)
        if (resume == typeResume)
            return type;
    // 0 stands for a kind without a page type, and MetsAJourResumes skips it.
    return 0;
}

int CtrlOuvragesDictionnaires::ResumePourType(int type) {
    for (const auto& [resume, t] : kResumesTypes)
        if (t == type)
            return resume;
    return 0;
}

void CtrlOuvragesDictionnaires::MetsOuvrageCourant(int type) {
    // Kept before the base call, which overwrites monCtrlCourant; the rules below compare the page
    // left with the page reached.
    CtrlDictionnaires* precedent = monCtrlCourant;
    CtrlOuvrages::MetsOuvrageCourant(type);
    CtrlDictionnaires* courant = monCtrlCourant;
    if (!precedent || !courant)
        return;
    // Opening a page of genre 2 is what puts it in the displayed list. The search keeps a page
    // opened twice from being entered twice.
    if (courant->DonneGenrePage() == 2) {
        std::lock_guard verrou(*monMutex);
        if (std::find(mesOuvragesSupplementaires.begin(), mesOuvragesSupplementaires.end(), courant) ==
            mesOuvragesSupplementaires.end())
            mesOuvragesSupplementaires.push_back(courant);
    }
    // Going from an ordinary page of type 17 to a page of genre 1 saves 17, and moving on to one
    // of genre 2 keeps it. Returning to an ordinary page clears it when coming from genre 0 or 1,
    // but not from genre 2.
    if (courant->DonneGenrePage() != 0) {
        if (precedent->DonneGenrePage() == 0)
            monTypeOrdinaireSauve = precedent->DonneTypeDictionnaire();
    } else if (precedent->DonneGenrePage() != 2) {
        monTypeOrdinaireSauve = 0;
    }
    courant->MetsLangue(maLangue);
}

void CtrlOuvragesDictionnaires::MetsMotResultat(const R* motResultat, const UniChaine& texte,
                                                const OptionRecherche& options) {
    // The summaries belong to the previous word and would otherwise stay until MetsAJourResumes
    // replaces them.
    for (CtrlDictionnaires* page : mesPages)
        page->MetsResume(UniChaine());
    RetireOuvragesTemporaires();
    if (motResultat && (motResultat->DonneDrapeaux() & (R::kMotInconnu | R::kMotPlusieursMots)) != 0) {
        // The unknown-word page is made current before the base hands out the word: for a
        // several-words result the base clears nearly every page that is not current.
        MetsOuvrageCourant(D::kTypeMotInconnu);
        // The type is checked again because the change may have fallen back to the definitions
        // when the list has no unknown-word page.
        if (options.drapeaux[0] && DonneTypeDictionnaireCourant() == D::kTypeMotInconnu)
            if (auto* inconnu = dynamic_cast<CtrlMotInconnu*>(monCtrlCourant))
                inconnu->MetsPremiereOptionEnAttente(true);
    }
    CtrlOuvrages::MetsMotResultat(motResultat, texte, OptionRecherche());
}

UniChaine CtrlOuvragesDictionnaires::DonneTitreOuvrage(int type, const UniChaine& mot) {
    // Type 0 means the ordinary work: the one saved on leaving it if there is one, otherwise the
    // current page.
    if (type == 0)
        type = monTypeOrdinaireSauve != 0 ? monTypeOrdinaireSauve : DonneTypeDictionnaireCourant();
    return CtrlOuvrages::DonneTitreOuvrage(type, mot);
}

void CtrlOuvragesDictionnaires::RevientOuvrageOrdinaire() {
    if (monTypeOrdinaireSauve == 0)
        return;
    // Only a current page of navigation genre 1 is left this way; for another, the saved type is
    // kept for later.
    if (monCtrlCourant && monCtrlCourant->DonneGenreNavigation() != 1)
        return;
    if (CtrlDictionnaires* page = DonneCtrlDictionnaires(monTypeOrdinaireSauve))
        monCtrlCourant = page;
    monTypeOrdinaireSauve = 0;
    // The listener gets 0 here, not the type of the page returned to.
    if (monListener)
        monListener->OuvrageActuelAChangay(0);
}

void CtrlOuvragesDictionnaires::RetireOuvragesTemporaires() {
    std::lock_guard verrou(*monMutex);
    // Walking backwards keeps the indexes still to visit valid after an erase: 3 entries are
    // visited as 2, 1, 0, and an empty list ends at the first test. The pages stay alive in the
    // list of works.
    for (auto i = mesOuvragesSupplementaires.size(); i-- > 0;)
        if (mesOuvragesSupplementaires[i]->DonneGenreNavigation() == 1)
            mesOuvragesSupplementaires.erase(mesOuvragesSupplementaires.begin() + static_cast<std::ptrdiff_t>(i));
}

bool CtrlOuvragesDictionnaires::EstDansListe(CtrlDictionnaires* page) {
    if (!page)
        return false;
    // Genre 0 needs only to be available; genre 2 must also have been opened and not withdrawn
    // since; other genres are never listed.
    switch (page->DonneGenrePage()) {
    case 0:
        return page->EstDisponible();
    case 2: {
        bool present;
        {
            // The inner block releases the mutex before EstDisponible is called, so the page's
            // code does not run under this non-recursive lock.
            std::lock_guard verrou(*monMutex);
            present = std::find(mesOuvragesSupplementaires.begin(), mesOuvragesSupplementaires.end(), page) !=
                      mesOuvragesSupplementaires.end();
        }
        return present && page->EstDisponible();
    }
    default:
        return false;
    }
}

std::vector<int> CtrlOuvragesDictionnaires::DonneTypesListe() {
    std::vector<int> types;
    for (CtrlDictionnaires* page : mesPages)
        if (EstDansListe(page))
            types.push_back(page->DonneTypeDictionnaire());
    return types;
}

int CtrlOuvragesDictionnaires::DonneTypeListe(unsigned index) {
    // The list is rebuilt at each call, so an index is good only while availability and the
    // additional works do not change. Past the end, the answer is 0.
    const std::vector<int> types = DonneTypesListe();
    return index < types.size() ? types[index] : 0;
}

void CtrlOuvragesDictionnaires::MetsLangue(eLangue langue) {
    maLangue = langue;
    for (CtrlDictionnaires* page : mesPages)
        page->MetsLangue(langue);
}

void CtrlOuvragesDictionnaires::MetsAJourResumes(const R* motResultat) {
    // A null word stands for the word of the current page; if that is null too, the existing
    // summaries are left alone.
    if (!motResultat && monCtrlCourant)
        motResultat = monCtrlCourant->DonneMotResultat();
    if (!motResultat)
        return;
    ResumesDicos::Liste resumes;
    monAnalexResumes->DonneResumes(*motResultat, resumes);
    for (const ResumesDicos::Resume& resume : resumes) {
        const int type = TypePourResume(resume.TypeDictionnaire);
        CtrlDictionnaires* page = type != 0 ? DonneCtrlDictionnaires(type) : nullptr;
        if (!page)
            continue;
        const unsigned masque = page->DonneMasqueResume();
        // Every bit of the page's mask must be set: a mask of 6 accepts an Info of 7 but refuses
        // 5, since 5 & 6 is 4. A mask of 0 accepts any summary.
        if ((resume.Info & masque) == masque)
            page->MetsResume(resume.ChaineResume);
    }
}
