/*
 * Runs an advanced search and turns its results into page text and scripts for the window. New
 * criteria only mark the page; the next Rafraichis starts LanceCalcul, which has the executor
 * replace mesResultats. Links that change the layout go through DemandePage instead, which works
 * on a copy of the results already found. Both compute away from the main thread and come back to
 * it to touch the window, the result count and the observer. States carry the criteria and the two
 * option tables, and RetablisEtat compares them with the page's own to decide whether the page
 * must be searched again.
 */
#include "dictionnaires/controle/CtrlRecherche.h"

#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"

namespace {

using RRA = ResultatsRechercheAvancee;
using Paires = lexivor::liens::Paires;

// Request-option links spell their states with these two words. The preview link is different:
// TraiteLien compares its value with "true".
const UniChaine kVrai{u"vrai"};
const UniChaine kFaux{u"faux"};

// The display table holds texts, so its numbers and flags pass through here. RetablisEtat also
// builds a key this way from kOptionAffichageConservee.
UniChaine Texte(long n) {
    return UniChaine::DepuisNombre(n);
}

// The request options a link may change.
bool EstOptionRequeteModifiable(const UniChaine& cle) {
    return cle == rdico::MalgrayAccent || cle == rdico::SlmtFormeCanonique ||
           cle == rdico::NbDeCaracteresAAjouterOptionnel || cle == rdico::NbDeCaracteresAEnleverOptionnel ||
           cle == rdico::AccepteNonAlpha;
}

// 1 or 2 from a link; 0 for anything else.
eLangue LangueDeLien(const UniChaine& texte) {
    if (texte == UniChaine(u"1"))
        return kFrancais;
    if (texte == UniChaine(u"2"))
        return kAnglais;
    return kLangueIndefinie;
}

// The request takes its languages as a mask, one bit per language value: 2 gives 1 << 2, that is
// 4. Values outside 1 to 31, the undefined language among them, fall back to the bit of French,
// which also keeps the shift within the width of the type.
std::uint64_t BitLangue(eLangue langue) {
    return langue > 0 && langue < 32 ? (std::uint64_t{1} << langue) : (std::uint64_t{1} << kFrancais);
}

} // namespace

CtrlRecherche::CtrlRecherche(IFenOuvrages* fenetre) : CtrlRecherche(fenetre, std::make_shared<CtrlRechercheAvancee>()) {}

// The criteria start as the default request for an empty text, so they are not null until
// MetsRequete or a state sets them so. The life token holds the address of this controller, not
// ownership of it: resetting the token is how the destructor cuts off the blocks.
CtrlRecherche::CtrlRecherche(IFenOuvrages* fenetre, std::shared_ptr<CtrlRechercheAvancee> executeur)
    : CtrlDictionnaires(fenetre), monExecuteur(std::move(executeur)),
      mesCriteres(CtrlRechercheAvancee::RequeteDeDefaut(UniChaine())),
      monJetonVie(std::make_shared<CtrlRecherche*>(this)) {
    CompleteOptions();
    maFileCalcul = std::make_unique<sdd::FileOperations>(kNomFileCalcul);
    maFilePage = std::make_unique<sdd::FileOperations>(kNomFilePage);
}

// The order matters: cut the token, ask the running work to stop, drop what is queued, wait, and
// only then delete what the blocks use. A block that had already locked the token still reads the
// members, so none of them may go before the waits.
CtrlRecherche::~CtrlRecherche() {
    // From here on, what reaches the main queue finds no controller.
    monJetonVie.reset();
    monExecuteur->InterrompreBrusquement();
    {
        // The calculation and page blocks reach mesResultats from other threads, so even the stop
        // request is made under the mutex. The lock is released before the waits below, since a
        // block being waited for may need it to finish.
        const sdd::DVerrou verrou(monMutex);
        mesResultats.InterrompreBrusquement();
    }
    maFileCalcul->AnnuleTout();
    maFilePage->AnnuleTout();
    // The page requests of the shared queue first: they may still queue a page block.
    mesRequetesPage.AttendreLaFinDesOperations();
    AttendsCalculs();
    // The observer and the queues go once the waits are over. A page request queues its layout on
    // maFilePage, so that queue must outlive the requests.
    monObservateur.reset();
    maFileCalcul.reset();
    maFilePage.reset();
}

// Works by passing an empty block through each serial queue: when it has run, everything queued
// before it has run too. The page requests are waited for first because they add blocks to
// maFilePage; the other way round, a late layout could land behind the empty block.
void CtrlRecherche::AttendsCalculs() {
    mesRequetesPage.AttendreLaFinDesOperations();
    sdd::GroupeOperations groupe;
    groupe.LanceBlocOperation(*maFileCalcul, [] {});
    groupe.LanceBlocOperation(*maFilePage, [] {});
    groupe.AttendreLaFinDesOperations();
}

UniChaine CtrlRecherche::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(10, nombre, false, maLangue);
}

// Keeps a clone rather than the caller's pointer. A null word empties the word already held
// instead of dropping it, and does nothing when there was none.
void CtrlRecherche::MetsMotResultat(const R* motResultat, const UniChaine&) {
    if (motResultat)
        monMotResultat = motResultat->Clone();
    else if (monMotResultat)
        monMotResultat->Vide();
}

ResultatsRechercheAvancee CtrlRecherche::DonneResultats() {
    const sdd::DVerrou verrou(monMutex);
    return mesResultats;
}

std::size_t CtrlRecherche::DonneNbJetonsEnAttente() {
    const sdd::DVerrou verrou(monMutex);
    return mesJetonsAffichage.size();
}

// ---------------------------------------------------------------------------------------------------
// Options and criteria

void CtrlRecherche::CompleteOptions() {
    // Defaults go in as a set only when the table is empty. A table that came from a state keeps
    // its own values, and just the two keys tested further down are added if they are missing.
    // Running this again changes nothing, which lets the constructor, each new search from
    // Rafraichis and RetablisEtat all call it.
    if (mesOptionsRequete.EstVide()) {
        mesOptionsRequete[rdico::MalgrayAccent] = 1;
        mesOptionsRequete[rdico::SlmtFormeCanonique] = 0;
        mesOptionsRequete[rdico::NbDeCaracteresAAjouterOptionnel] = 1;
        mesOptionsRequete[rdico::NbDeCaracteresAEnleverOptionnel] = 1;
        mesOptionsRequete[rdico::AccepteNonAlpha] = 1;
    }
    if (mesOptionsAffichage.EstVide())
        mesOptionsAffichage[kOptionAffichageRAMasquerApercu] = Texte(monMasquerApercu ? 1 : 0);
    if (!mesOptionsRequete.Possede(rdico::SlmtFormeCanonique))
        mesOptionsRequete[rdico::SlmtFormeCanonique] = 0;
    if (!mesOptionsRequete.Possede(rdico::MalgrayAccent))
        mesOptionsRequete[rdico::MalgrayAccent] = 1;
    // English words carry no accent to tell apart.
    if (maLangue == kAnglais)
        mesOptionsRequete[rdico::MalgrayAccent] = 1;
}

// Takes a copy, so later changes to the caller's criteria do not reach the page; null is accepted
// and leaves the page without criteria. The header title and page number belonged to the former
// results and are removed. No search starts here: the mark makes the next Rafraichis do it.
void CtrlRecherche::MetsRequete(const CritereRechercheAvancee::Pointeur& criteres) {
    mesCriteres = criteres ? criteres->Copie() : nullptr;
    if (monObservateur)
        monObservateur->CriteresAChange(this);
    mesOptionsAffichage.Supprime(kOptionAffichageRATitreEntete);
    mesOptionsAffichage.Supprime(kOptionAffichageRAPageCourante);
    MarqueARafraichir();
}

// Takes ownership and deletes the former observer, so never pass the one already set; null simply
// detaches it. A new observer is told of the count and the criteria at once, because it missed the
// earlier notices.
void CtrlRecherche::MetsObservateur(CtrlRechercheObserver* observateur) {
    monObservateur.reset(observateur);
    if (monObservateur) {
        monObservateur->CardinalitayAChange(this);
        monObservateur->CriteresAChange(this);
    }
}

// The criteria are handed over as a copy, which leaves the page's own untouched by the
// preparation. Runs of blanks are then consolidated; CreeEtat uses the result as the word of the
// state.
UniChaine CtrlRecherche::DonneFormeAbregee() const {
    return CtrlRechercheAvancee::PreteFormeAbregee(mesCriteres ? mesCriteres->Copie() : nullptr, true, false)
        .ConsolideBlancs();
}

// ---------------------------------------------------------------------------------------------------
// Searching

bool CtrlRecherche::Rafraichis() {
    const sdd::DVerrou verrou(monMutex);
    // Stored before the test on the mark, so that the pages asked later by links are laid out at
    // the current text size even when no search is needed.
    mesOptionsAffichage[kOptionAffichageRATailleTexte] = Texte(DonnePourcentageTaille());
    if (!monARafraichir) {
        maFenetre->OuvrageExecuteJavaScript(this, UniChaine(u"mode_recherche()"));
        return false;
    }
    // A search still running is told to stop before the next one is queued. If its stop was
    // already asked, nothing is queued now and the page stays marked, so a later call will start
    // the search.
    if (monExecuteur->EstEnExecutionDeRequete()) {
        if (monExecuteur->DoitInterrompreBrusquement())
            return true;
        monExecuteur->InterrompreBrusquement();
    }
    CompleteOptions();
    // The first refresh shows an empty result page straight away, then goes on to the search. The
    // flag is cleared so that later refreshes keep the previous results on view until the new ones
    // arrive; MetsPageVide(true) asks for the empty page again.
    if (monPageVide) {
        mesResultats = CtrlRechercheAvancee::DonneResultatsVides(mesCriteres, mesOptionsAffichage);
        monXML = mesResultats.DonneXML();
        MetsNbResultats(static_cast<std::int32_t>(mesResultats.NbTotalResultat()));
        if (monObservateur)
            monObservateur->CardinalitayAChange(this);
        maFenetre->OuvrageDemandeReaffichage(this);
        EffaceMarqueARafraichir();
        monPageVide = false;
    }
    LanceCalcul();
    return true;
}

void CtrlRecherche::LanceCalcul() {
    const UniChaine voile(u"ajouterOverlay?delai_initial=0&delai_chargement=2000");
    // This empty result object serves only to turn the overlay link into its script; the results
    // held by the page are not touched.
    ResultatsRechercheAvancee page;
    maFenetre->OuvrageExecuteJavaScript(this, page.DonneJavaScript(RRA::DonneTypeLien(voile), RRA::DonneClesValeurs(voile)));
    if (monObservateur)
        monObservateur->NouvelleRechercheEnCours(this);

    // The block works on copies: the page goes on changing the criteria and the tables meanwhile.
    const CritereRechercheAvancee::Pointeur criteres = mesCriteres ? mesCriteres->Copie() : nullptr;
    // Keeps the very criteria handed to the executor, apart from mesCriteres, which may change
    // while the search runs.
    mesCriteresExecutes = criteres;
    OptionsRequete requete = mesOptionsRequete;
    // The language mask goes into the copy alone. Left in mesOptionsRequete, it would be saved by
    // CreeEtat and would count in the table comparison of RetablisEtat.
    requete[rdico::BitsLanguesActives] = BitLangue(maLangue);
    const OptionsAffichage affichage = mesOptionsAffichage;
    const std::shared_ptr<CtrlRechercheAvancee> executeur = monExecuteur;
    const std::weak_ptr<CtrlRecherche*> vie = monJetonVie;
    InterfaceAnalex* analyseur = monAnalex.get();
    maFileCalcul->LanceBlocOperation([vie, executeur, criteres, requete, affichage, analyseur] {
        ResultatsRechercheAvancee resultats = executeur->ExecuteRequete(criteres, requete, affichage, analyseur);
        // Results that are not valid are dropped here, so the page keeps the results and text it
        // had.
        if (!resultats.EstValide())
            return;
        // Alive while this block runs: the destructor waits for this queue.
        const std::shared_ptr<CtrlRecherche*> vivant = vie.lock();
        if (!vivant)
            return;
        CtrlRecherche* ctrl = *vivant;
        // The text and the count are read before the results are moved into the controller, as the
        // local object must not be read afterwards. They travel by value to the main queue, which
        // therefore needs no lock to show them.
        UniChaine xml = resultats.DonneXML();
        const long nombre = resultats.NbTotalResultat();
        {
            // Stored before the main queue is asked to display: once the new page is on view, a
            // paging or sorting link finds the matching results.
            const sdd::DVerrou verrou(ctrl->monMutex);
            ctrl->mesResultats = std::move(resultats);
        }
        sdd::FileOperations::Principale().LanceBlocOperation([vie, executeur, xml, nombre] {
            const std::shared_ptr<CtrlRecherche*> encore = vie.lock();
            if (!encore)
                return;
            // A newer search replaced this one; a user's stop shows what was found.
            if (executeur->DoitInterrompreBrusquement() && !executeur->DoitInterrompreBrusquementParLUtilisateur())
                return;
            CtrlRecherche* c = *encore;
            c->monXML = xml;
            c->MetsNbResultats(static_cast<std::int32_t>(nombre));
            if (c->monObservateur)
                c->monObservateur->CardinalitayAChange(c);
            c->EffaceMarqueARafraichir();
            c->maFenetre->OuvrageDemandeReaffichage(c);
        });
    });
}

// The request runs on the shared queue because it has to wait for the layouts under way, and that
// wait must not block the main thread. The options are copied at the time of the link, so callers
// must change the tables before calling.
void CtrlRecherche::DemandePage(int type, const Paires& paires) {
    const OptionsAffichage affichage = mesOptionsAffichage;
    const OptionsRequete requete = mesOptionsRequete;
    const std::weak_ptr<CtrlRecherche*> vie = monJetonVie;
    mesRequetesPage.LanceBlocOperation(sdd::FileOperations::GlobaleDeDefaut(), [vie, type, paires, affichage, requete] {
        const std::shared_ptr<CtrlRecherche*> vivant = vie.lock();
        if (!vivant)
            return;
        // Alive while this block runs: the destructor waits for the page requests.
        CtrlRecherche* ctrl = *vivant;
        const int jeton = ++ctrl->monCompteurJetons;
        {
            const sdd::DVerrou verrou(ctrl->monMutex);
            // Asks the results in hand to stop their work, unless they are idle or already
            // stopping, so that this newer request does not wait for a page nobody will see.
            if (ctrl->mesResultats.EstEnExecutionDeRequete() && !ctrl->mesResultats.DoitInterrompreBrusquement())
                ctrl->mesResultats.InterrompreBrusquement();
            ctrl->mesJetonsAffichage.push_back(jeton);
        }
        // Every page block queued before this one has then finished.
        sdd::GroupeOperations attente;
        attente.LanceBlocOperation(*ctrl->maFilePage, [] {});
        attente.AttendreLaFinDesOperations();
        bool dernier;
        {
            const sdd::DVerrou verrou(ctrl->monMutex);
            auto& jetons = ctrl->mesJetonsAffichage;
            // No newer request arrived: tokens only grow (whichever request wakes first).
            dernier = jeton == ctrl->monCompteurJetons.load();
            std::erase(jetons, jeton);
        }
        if (!dernier)
            return;
        ctrl->maFilePage->LanceBlocOperation([vie, type, paires, affichage, requete] {
            const std::shared_ptr<CtrlRecherche*> encore = vie.lock();
            if (!encore)
                return;
            CtrlRecherche* c = *encore;
            ResultatsRechercheAvancee copie;
            {
                // The lock covers the copy alone. The layout can be long and runs on the copy,
                // leaving the mutex free for newer requests and for DonneResultats.
                const sdd::DVerrou verrou(c->monMutex);
                copie = c->mesResultats;
            }
            // The copy still has the options its search was run with; those of the link replace
            // them before the script is made, otherwise the new sort or page number would have no
            // effect.
            copie.MetsOptions(affichage, requete);
            const UniChaine script = copie.DonneJavaScript(type, paires);
            if (script.EstVide())
                return; // stopped by a newer page
            const long nombre = copie.NbTotalResultat();
            sdd::FileOperations::Principale().LanceBlocOperation([vie, script, nombre] {
                const std::shared_ptr<CtrlRecherche*> affiche = vie.lock();
                if (!affiche)
                    return;
                CtrlRecherche* p = *affiche;
                p->maFenetre->OuvrageExecuteJavaScript(p, script);
                p->MetsNbResultats(static_cast<std::int32_t>(nombre));
                if (p->monObservateur)
                    p->monObservateur->CardinalitayAChange(p);
            });
        });
    });
}

// Uses the executor's separate stop for the user: the block that LanceCalcul sends to the main
// queue tests it and shows what was found so far, where an ordinary stop discards it. The display
// table records the interruption for the pages laid out afterwards.
void CtrlRecherche::InterromptRechercheParUtilisateur() {
    monExecuteur->InterrompreBrusquementParLUtilisateur();
    mesOptionsAffichage[kOptionAffichageRechercheInterrompue] = UniChaine();
}

// ---------------------------------------------------------------------------------------------------
// Links

bool CtrlRecherche::TraiteLien(const UniChaine& lien) {
    if (lien.EstVide())
        return true;
    const int type = RRA::DonneTypeLien(lien);
    const Paires paires = RRA::DonneClesValeurs(lien);
    const auto a = [&](std::size_t n) { return paires.size() >= n; };
    switch (type) {
    case RRA::kLienOptionAffichage:
        if (a(1)) {
            mesOptionsAffichage[paires[0].first] = paires[0].second;
            // A changed display option may move the results between pages, so the view returns to
            // the first one. The sort link leaves the page number alone.
            mesOptionsAffichage[kOptionAffichageRAPageCourante] = UniChaine(u"1");
            DemandePage(type, paires);
        }
        return true;
    case RRA::kLienPage:
        if (a(1)) {
            mesOptionsAffichage[kOptionAffichageRAPageCourante] = paires[0].second;
            DemandePage(type, paires);
        }
        return true;
    case RRA::kLienMot:
        AfficheMot(lien);
        return true;
    case RRA::kLienTri:
        if (a(2)) {
            mesOptionsAffichage[kOptionAffichageRATriAppliquay] = paires[0].second;
            mesOptionsAffichage[kOptionAffichageRAOrdreTri] = paires[1].second;
            DemandePage(type, paires);
        }
        return true;
    case RRA::kLienApercu:
        if (a(1)) {
            // Only remembers the choice, for the field and for later layouts; no page is asked
            // for.
            monMasquerApercu = paires[0].second == UniChaine(u"true");
            if (monMasquerApercu)
                mesOptionsAffichage[kOptionAffichageRAMasquerApercu] = UniChaine(u"1");
            else
                mesOptionsAffichage.Supprime(kOptionAffichageRAMasquerApercu);
        }
        return true;
    case RRA::kLienOptionRequete:
        ChangeOptionRequete(paires);
        return true;
    case RRA::kLienGroupe:
    case RRA::kLienDeplie:
    case RRA::kLienColonnes:
        DemandePage(type, paires);
        return true;
    case RRA::kLienAjoutDicoPerso:
        if (paires.size() == 1)
            DonneLiensAppli().AfficheAjoutMotDicoPerso(paires[0].second);
        return false;
    case RRA::kLienRafraichis:
        if (a(1) && paires[0].second != UniChaine(u"rechercheAvancee")) {
            MarqueARafraichir();
            maFenetre->OuvrageDemandeReaffichage(this);
        }
        return true;
    case RRA::kLienRelance:
        LanceCalcul();
        return true;
    case RRA::kLienLangue:
        // Only the two languages of the dictionaries: a link is outside input.
        if (a(1))
            if (const eLangue langue = LangueDeLien(paires[0].second); langue != kLangueIndefinie)
                RelanceAvecLangue(langue);
        return true;
    case RRA::kLienAlphabet:
        BasculeAlphabetPhonetique();
        return true;
    default:
        return CtrlDictionnaires::TraiteLien(lien);
    }
}

// Returns false, changing nothing, for a key outside the list of modifiable options. Two of the
// options alter only how the results in hand are laid out, so they ask for a page; the others
// change what is searched and start a new calculation.
bool CtrlRecherche::ChangeOptionRequete(const Paires& paires) {
    if (paires.empty() || !EstOptionRequeteModifiable(paires[0].first))
        return false;
    const UniChaine& cle = paires[0].first;
    UniChaine valeur = paires[0].second;
    // Their links carry the state the option had.
    if (cle == rdico::SlmtFormeCanonique || cle == rdico::MalgrayAccent)
        valeur = valeur == kVrai ? kFaux : kVrai;
    // Example: a MalgrayAccent link carrying "vrai" is inverted to "faux" and stores 0, while an
    // AccepteNonAlpha link carrying "vrai" is taken as it stands and stores 1.
    mesOptionsRequete[cle] = valeur == kVrai ? 1 : 0;
    mesOptionsAffichage[kOptionAffichageRAPageCourante] = UniChaine(u"1");
    if (cle == rdico::SlmtFormeCanonique || cle == rdico::AccepteNonAlpha)
        DemandePage(RRA::kLienOptionRequete, paires);
    else
        LanceCalcul();
    return true;
}

void CtrlRecherche::AfficheMot(const UniChaine& lien) {
    // The encoded word is the second piece between underscores; a link with fewer than two pieces
    // is ignored. Decoding may throw on a malformed piece, and this is treated like a word that
    // was not found: nothing is shown.
    const std::vector<UniChaine> pieces = lien.Jetonise(u'_', false, false);
    if (pieces.size() < 2)
        return;
    std::unique_ptr<R> mot;
    try {
        mot = monAnalex->DecodeFragment(pieces[1]);
    } catch (const std::exception&) {
        mot.reset();
    }
    if (!mot)
        return;
    auto* etat = new EtatDefinitionsLocutions();
    etat->MetsTypeDictionnaire(kTypeDefinitions);
    // The state takes over the word here, so mot must not be used after this line.
    etat->MetsMotResultat(std::move(mot));
    DonneLiensAppli().AfficheEtatDictionnaires(etat, false);
    etat->Relache();
}

// ---------------------------------------------------------------------------------------------------
// States

EtatAbstrait* CtrlRecherche::CreeEtat() {
    auto* etat = new EtatRecherche();
    etat->MetsRequete(mesCriteres);
    etat->DonneOptionsAffichage() = mesOptionsAffichage;
    etat->DonneOptionsRequete() = mesOptionsRequete;
    etat->MetsChaineCourante(CtrlRechercheAvancee::PreteFormeAbregee(etat->DonneRequete(), true, true));
    etat->MetsMot(DonneFormeAbregee());
    return TermineEtat(etat);
}

// Three outcomes. An identical state keeps the page shown and computes its results again behind
// it; a similar one marks the page but keeps the user's sort and request options; a different one
// replaces everything and marks the page. A state of another kind is ignored altogether, without a
// word to the window.
void CtrlRecherche::RetablisEtat(const EtatAbstrait* etat) {
    const auto* recherche = dynamic_cast<const EtatRecherche*>(etat);
    if (!recherche)
        return;
    const CritereRechercheAvancee::Pointeur requete = recherche->DonneRequete() ? recherche->DonneRequete()->Copie() : nullptr;
    // Compared before any field is overwritten, since the page's own values are lost further down.
    // An empty page text rules out identity: there would be nothing on view to keep.
    const bool identique = CriteresEgaux(mesCriteres, requete) &&
                           TablesEgales(mesOptionsAffichage, recherche->DonneOptionsAffichage()) &&
                           TablesEgales(mesOptionsRequete, recherche->DonneOptionsRequete()) && !monXML.EstVide();
    const bool similaire = mesCriteres && requete && mesCriteres->EstSimilaire(*requete);
    const UniChaine cleConservee = Texte(kOptionAffichageConservee);
    const UniChaine* v;
    const UniChaine tri = (v = mesOptionsAffichage.Trouve(kOptionAffichageRATriAppliquay)) ? *v : UniChaine();
    const UniChaine ordre = (v = mesOptionsAffichage.Trouve(kOptionAffichageRAOrdreTri)) ? *v : UniChaine();
    const UniChaine conservee = (v = mesOptionsAffichage.Trouve(cleConservee)) ? *v : UniChaine();

    mesCriteres = requete;
    if (monObservateur)
        monObservateur->CriteresAChange(this);
    mesOptionsAffichage = recherche->DonneOptionsAffichage();
    // Example: the user has sorted the results, then restores a state whose criteria are similar
    // but not equal. The display table comes from the state, then the sort, its order and the kept
    // option are put back over it, and the request options stay those of the page.
    const bool seulementSimilaire = similaire && !identique;
    if (!seulementSimilaire)
        mesOptionsRequete = recherche->DonneOptionsRequete();
    CompleteOptions();
    if (seulementSimilaire) {
        // The sort and the user's display choice survive a refined search.
        mesOptionsAffichage[kOptionAffichageRATriAppliquay] = tri;
        mesOptionsAffichage[kOptionAffichageRAOrdreTri] = ordre;
        mesOptionsAffichage[cleConservee] = conservee;
    }
    if (identique) {
        EffaceMarqueARafraichir();
        // Fresh results for the pages asked later; the page shown stays.
        const CritereRechercheAvancee::Pointeur criteres = mesCriteres ? mesCriteres->Copie() : nullptr;
        OptionsRequete options = mesOptionsRequete;
        // A state made by RelanceAvecLangue already carries its language mask, which is respected;
        // otherwise the mask comes from the page's language.
        if (!options.Possede(rdico::BitsLanguesActives))
            options[rdico::BitsLanguesActives] = BitLangue(maLangue);
        const OptionsAffichage affichage = mesOptionsAffichage;
        const std::shared_ptr<CtrlRechercheAvancee> executeur = monExecuteur;
        const std::weak_ptr<CtrlRecherche*> vie = monJetonVie;
        InterfaceAnalex* analyseur = monAnalex.get();
        maFileCalcul->LanceBlocOperation([vie, executeur, criteres, options, affichage, analyseur] {
            ResultatsRechercheAvancee resultats = executeur->ExecuteRequete(criteres, options, affichage, analyseur);
            const std::shared_ptr<CtrlRecherche*> vivant = vie.lock();
            if (!vivant)
                return;
            CtrlRecherche* ctrl = *vivant;
            const sdd::DVerrou verrou(ctrl->monMutex);
            ctrl->mesResultats = std::move(resultats);
        });
        if (monObservateur)
            monObservateur->CardinalitayAChange(this);
    } else {
        MarqueARafraichir();
    }
    // Told last, when the criteria, the tables and the refresh mark already reflect the restored
    // state.
    maFenetre->OuvrageRetablitEtat(this, etat);
}

// Expects three parts separated by "|": the criteria, the display options, the request options.
// Any other number of parts leaves the state untouched. Criteria that cannot be read are skipped,
// yet the two tables are still filled in.
void CtrlRecherche::DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {
    auto* recherche = dynamic_cast<EtatRecherche*>(etat);
    if (!recherche)
        return;
    const std::vector<UniChaine> parties = texte.Jetonise(u'|', true);
    if (parties.size() != 3)
        return;
    if (CritereRechercheAvancee::Pointeur requete = CritereRechercheAvancee::DeserialiseDeChaine(parties[0]))
        recherche->MetsRequete(requete);
    const std::vector<UniChaine> affichage = parties[1].Jetonise(u';', true);
    // Keys and values alternate: "a;1;b;2" gives four pieces and sets two options. With an odd
    // number of pieces the pairing would be in doubt, so the whole table is skipped.
    if (affichage.size() % 2 == 0)
        for (std::size_t i = 0; i + 1 < affichage.size(); i += 2)
            recherche->DonneOptionsAffichage()[affichage[i]] = affichage[i + 1];
    const std::vector<UniChaine> requete = parties[2].Jetonise(u';', true);
    if (requete.size() % 2 == 0)
        for (std::size_t i = 0; i + 1 < requete.size(); i += 2)
            recherche->DonneOptionsRequete()[requete[i]] =
                static_cast<std::uint64_t>(std::max(0L, std::atol(requete[i + 1].EnUTF8().c_str())));
}

// Switches the page first, then sends the search through the application as a state instead of
// calling LanceCalcul. The language is written both into the request mask and into the state's
// search options. CreeEtat builds an EtatRecherche, which the static cast relies on.
void CtrlRecherche::RelanceAvecLangue(eLangue langue) {
    MetsLangue(langue);
    EtatAbstrait* etat = CreeEtat();
    auto* recherche = static_cast<EtatRecherche*>(etat);
    OptionsRequete options = recherche->DonneOptionsRequete();
    options[rdico::BitsLanguesActives] = BitLangue(langue);
    recherche->DonneOptionsRequete() = options;
    recherche->DonneOptionRecherche().langue = langue;
    DonneLiensAppli().AfficheEtatDictionnaires(etat, false);
    etat->Relache();
}

// ---------------------------------------------------------------------------------------------------
// Header texts

UniChaine CtrlRecherche::DonneEtiquetteResultats(CtrlDictionnaires* page, bool enCours) {
    if (enCours)
        return _Tr("résultats", "Étiquette du nombre de résultats (Recherche avancée)");
    const int n = page ? page->DonneNbResultats() : 0;
    if (n == 0)
        return _Tr("Aucun résultat", "Étiquette du nombre de résultats (Recherche avancée)");
    UniChaine texte = _TrP("{1} résultat", "{1} résultats", n,
                           "{1} : nombre de résultats. Étiquette du nombre de résultats (Recherche avancée)");
    texte.Remplace(UniChaine(u"{1}"), UniChaine::DonneNombreFormatay(static_cast<long long>(n), kLangueIndefinie));
    return texte;
}

// The language is named only when two are available, and the page's own takes precedence over the
// parameter. If that language has no name, the whole label is empty, not just its first part.
UniChaine CtrlRecherche::DonneEtiquetteObtenus(CtrlDictionnaires* page, bool enCours, eLangue langue) {
    UniChaine texte;
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    if (prefs && prefs->SontDeuxLanguesDisponibles()) {
        const UniChaine nom = NomLangue::ChaineLongue(page ? page->DonneLangue() : langue);
        if (nom.EstVide())
            return UniChaine();
        texte = _Tr("{1}", "Nom de la langue dans l’étiquette du nombre de résultats (Recherche avancée). La chaine "
                           "complète est « x résultats [anglais/français] obtenus avec [le/un des/tous les] critères "
                           "suivants ».");
        texte.Remplace(UniChaine(u"{1}"), nom);
        texte += UniChaine(u" ");
    }
    // The running search counts as 2 to force the plural, in agreement with the "résultats" that
    // DonneEtiquetteResultats gives at that moment.
    const long n = enCours ? 2 : (page ? page->DonneNbResultats() : 0);
    return texte + _TrP("obtenu avec", "obtenus avec", n,
                        "Suite de l'étiquette du nombre de résultats (Recherche avancée). La chaine complète est « x "
                        "résultats [anglais/français] obtenus avec [le/un des/tous les] critères suivants ».");
}

// Ends the sentence begun by the two labels above. Zero criteria, or a negative count, give an
// empty text.
UniChaine CtrlRecherche::DonneEtiquetteCriteres(int nombre) {
    if (nombre >= 2)
        return _Tr("critères suivants :", "Suite de l'étiquette du nombre de résultats (Recherche avancée). La chaine "
                                          "complète est « x résultats obtenus avec [un des/tous les] critères suivants ».");
    if (nombre == 1)
        return _Tr("le critère suivant :", "Suite de l'étiquette du nombre de résultats (Recherche avancée). La chaine "
                                           "complète est « x résultats obtenus avec le critère suivant ».");
    return UniChaine();
}

// Line breaks become spaces so that the criteria fit on one header line. The quotation marks come
// from a translated model, which lets another language use its own.
UniChaine CtrlRecherche::DonneEtiquetteFormeAbregee() const {
    UniChaine forme = CtrlRechercheAvancee::PreteFormeAbregee(mesCriteres ? mesCriteres->Copie() : nullptr, false, false);
    forme.Remplace(UniChaine(u"\n"), UniChaine(u" "));
    UniChaine texte = _Tr("«\u00a0{1}\u00a0»");
    texte.Remplace(UniChaine(u"{1}"), forme);
    return texte;
}
