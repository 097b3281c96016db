/*
 * Records the states of the pages shown in two lists, one walked by Navigue and one kept between
 * runs, and shares states between them by reference count. MemoriseEtatCourant runs first in
 * Navigue, DonneListeTitres and Sauvegarde, so that the page shown is recorded before the lists
 * are used. It marks the new entry current, and AjouteEtat later replaces a last entry so marked
 * instead of adding after it. While recording is off, a state set aside by MetsEnregistrementActif
 * stands for the page. Charge rebuilds both lists, renumbering the saved codes before
 * RetablisFleches applies them.
 */
#include "fondation/CtrlEtats.h"

#include "fondation/EtatAbstrait.h"
#include "fondation/IStockageHistorique.h"
#include "fondation/SerialisationEtat.h"
#include "fondation/SourceEtats.h"
#include "fondation/VerrouMutex.h"
#include "fondrel/Exceptions.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Position of that very state, searched from the newest entry; the size when it is not there.
std::size_t PositionDe(const std::deque<EtatAbstrait*>& liste, const EtatAbstrait* etat) {
    for (std::size_t i = liste.size(); i-- > 0;) {
        if (liste[i] == etat)
            return i;
    }
    return liste.size();
}

void RelacheTous(std::deque<EtatAbstrait*>& liste) {
    for (EtatAbstrait* etat : liste)
        etat->Relache();
    liste.clear();
}

UniChaine CategorieDe(const EtatAbstrait& etat) {
    const InterfaceAnalex_MotResultat* resultat = etat.DonneMotResultat();
    return resultat ? resultat->DonneTexteCategorie() : UniChaine();
}

std::int32_t NumeroEntreeDe(const EtatAbstrait& etat) {
    const InterfaceAnalex_MotResultat* resultat = etat.DonneMotResultat();
    return resultat ? resultat->DonneNumeroEntree() : 0;
}

} // namespace

CtrlEtats::CtrlEtats(SourceEtats* proprietaire, IStockageHistorique* stockage)
    : monProprietaire(proprietaire), monStockage(stockage) {}

CtrlEtats::~CtrlEtats() {
    RelacheTous(mesEtats);
    RelacheTous(mesEtatsVisites);
    OublieEtatSauvegarde();
}

std::uint32_t CtrlEtats::DonneTailleListeHistorique() const {
    return monStockage ? monStockage->DonneTailleListeHistorique() : kTailleListeHistoriqueParDefaut;
}

// AjouteEtat consumes the kept state's reference when it receives that state, and sets the flag;
// releasing here too would take away a reference the lists still count on.
void CtrlEtats::OublieEtatSauvegarde() {
    if (monEtatSauvegarde && !monEtatSauvegardeAjoute)
        monEtatSauvegarde->Relache();
    monEtatSauvegarde = nullptr;
    monEtatSauvegardeAjoute = false;
}

void CtrlEtats::AjouteEtatCourant() {
    if (monProprietaire && monEnregistrementActif)
        AjouteEtat(monProprietaire->DonneEtatCourant());
}

void CtrlEtats::AjouteEtat(EtatAbstrait* etat) {
    if (!etat)
        return;
    const std::uint32_t taille = DonneTailleListeHistorique();
    VerrouMutex verrou(&monMutex);
    etat->Retiens(); // the back-and-forward list's reference

    // The forward entries go.
    while (mesEtats.size() > static_cast<std::size_t>(monIndexCourant) + 1) {
        // With five entries and index 2, entries 3 and 4 are released and the new state will
        // follow entry 2.
        mesEtats.back()->Relache();
        mesEtats.pop_back();
    }
    // The entry of the page shown is replaced by the new state.
    if (!mesEtats.empty() && mesEtats.back()->EstCourant()) {
        EtatAbstrait* ancien = mesEtats.back();
        mesEtats.pop_back();
        // Each list has its own reference: this call gives up the visited one, the Relache below
        // the navigation one.
        RetireDesEtatsVisites(ancien, true);
        // Safe even when it is `etat`: the reference taken above keeps it alive.
        ancien->Relache();
    }
    // An equivalent visited state moves to the end: the newest one only.
    for (std::size_t i = mesEtatsVisites.size(); i-- > 0;) {
        if (mesEtatsVisites[i]->EstEquivalent(*etat)) {
            // Only the visited list gives it up; an entry of mesEtats for the same state keeps its
            // own reference.
            mesEtatsVisites[i]->Relache();
            mesEtatsVisites.erase(mesEtatsVisites.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (etat == monEtatSauvegarde)
        monEtatSauvegardeAjoute = true;

    mesEtats.push_back(etat);
    etat->Retiens();
    mesEtatsVisites.push_back(etat);
    etat->Relache(); // the caller's

    while (mesEtats.size() > kTailleMaxNavigation) {
        mesEtats.front()->Relache();
        mesEtats.pop_front();
    }
    // A capacity of 0 drops even the new state here, which lives on through the reference of
    // mesEtats.
    while (mesEtatsVisites.size() > taille) {
        mesEtatsVisites.front()->Relache();
        mesEtatsVisites.pop_front();
    }
    monIndexCourant = static_cast<std::uint32_t>(mesEtats.size() - 1);
}

void CtrlEtats::MemoriseEtatCourant() {
    if (!monProprietaire)
        return;
    // With recording off, the page is represented by a copy of the kept state, so marking it
    // current does not touch the original. If recording was switched off after a navigation, no
    // state was kept and nothing is recorded.
    EtatAbstrait* etat = nullptr;
    if (monEnregistrementActif)
        etat = monProprietaire->DonneEtatCourant();
    else if (monEtatSauvegarde)
        etat = new EtatAbstrait(*monEtatSauvegarde);
    if (!etat)
        return;

    if (!mesEtats.empty() && monIndexCourant < mesEtats.size()) {
        const EtatAbstrait* entree = mesEtats[monIndexCourant];
        // Nothing new since the last addition.
        if (!entree->EstCourant() && etat->EstEquivalent(*entree)) {
            etat->Relache();
            return;
        }
    }
    etat->MetsCourant(true);
    // The empty test comes first because size() - 1 would wrap on an empty list. At the end of the
    // list, AjouteEtat replaces the last entry if it is marked current and otherwise appends.
    if (mesEtats.empty() || monIndexCourant >= mesEtats.size() - 1) {
        AjouteEtat(etat);
        monIndexCourant = static_cast<std::uint32_t>(mesEtats.size() - 1);
        return;
    }
    // In the middle of the list: the entry is replaced in place, the forward entries stay.
    VerrouMutex verrou(&monMutex);
    EtatAbstrait* ancien = mesEtats[monIndexCourant];
    mesEtats[monIndexCourant] = etat;
    etat->Retiens();
    RetireDesEtatsVisites(ancien, true);
    mesEtatsVisites.push_back(etat); // with the reference the owner gave
    if (ancien != etat)
        ancien->Relache();
}

EtatAbstrait* CtrlEtats::Navigue(int position, bool relatif) {
    // Recorded before the target is computed, because recording can move the index. With entries 0
    // to 2, index 2 and a new page not yet recorded, the page becomes entry 3 and a step of −1
    // lands on 2.
    MemoriseEtatCourant();
    // Unsigned on purpose: a step back from entry 0 falls far outside the list.
    const std::uint32_t cible = static_cast<std::uint32_t>(position) + (relatif ? monIndexCourant : 0u);
    if (cible >= mesEtats.size())
        return nullptr;
    if (monIndexCourant < mesEtats.size())
        mesEtats[monIndexCourant]->MetsCourant(false);
    monIndexCourant = cible;
    mesEtats[cible]->MetsCourant(true);
    monANavigue = true;
    return mesEtats[cible];
}

bool CtrlEtats::PeutReculer() const {
    // With a single unmarked entry the index is 0, yet a step back works when the page shown
    // differs from it: Navigue records the page as entry 1, then returns to 0.
    return monIndexCourant > 0 || (!mesEtats.empty() && !mesEtats.front()->EstCourant());
}

bool CtrlEtats::PeutAvancer() const {
    return monIndexCourant + 1 < mesEtats.size();
}

std::vector<UniChaine> CtrlEtats::DonneListeTitres(int& index) {
    index = -1;
    MemoriseEtatCourant();
    std::vector<UniChaine> titres;
    titres.reserve(mesEtats.size());
    for (std::size_t i = 0; i < mesEtats.size(); ++i) {
        titres.push_back(mesEtats[i]->DonneNomEtat());
        // Found by the mark, not by monIndexCourant: when MemoriseEtatCourant stored nothing
        // because the page is equivalent to an unmarked entry, `index` can stay −1.
        if (mesEtats[i]->EstCourant())
            index = static_cast<int>(i);
    }
    return titres;
}

bool CtrlEtats::MetsEnregistrementActif(bool actif) {
    if (!monProprietaire || monEnregistrementActif == actif)
        return false;
    bool ajoute = false;
    if (actif) {
        EtatAbstrait* etat = monProprietaire->DonneEtatCourant();
        if (etat && monEtatSauvegarde && monEtatSauvegarde->EstDifferent(*etat)) {
            // AjouteEtat recognises the kept state and sets monEtatSauvegardeAjoute, so it must
            // run before OublieEtatSauvegarde, which then forgets the pointer without releasing
            // it.
            AjouteEtat(monEtatSauvegarde); // the lists take over its reference
            ajoute = true;
        }
        OublieEtatSauvegarde();
        if (etat)
            etat->Relache();
    } else {
        OublieEtatSauvegarde();
        if (monANavigue)
            monANavigue = false; // after a navigation the arrows already hold the page
        else
            monEtatSauvegarde = monProprietaire->DonneEtatCourant();
    }
    monEnregistrementActif = actif;
    return ajoute;
}

EtatAbstrait* CtrlEtats::ChercheEtatOuvrage(int typeDictionnaire) {
    if (mesEtats.empty() || !monProprietaire)
        return nullptr;
    UniChaine chaine, categorie;
    std::int32_t numeroEntree = 0;
    if (monEnregistrementActif) {
        EtatAbstrait* reference = monProprietaire->DonneEtatCourant();
        if (!reference)
            return nullptr;
        chaine = reference->DonneChaineCourante();
        categorie = CategorieDe(*reference);
        numeroEntree = NumeroEntreeDe(*reference);
        reference->Relache();
    } else {
        if (!monEtatSauvegarde)
            return nullptr;
        chaine = monEtatSauvegarde->DonneChaineCourante();
        categorie = CategorieDe(*monEtatSauvegarde);
        numeroEntree = NumeroEntreeDe(*monEtatSauvegarde);
    }
    const std::size_t depart = std::min<std::size_t>(monIndexCourant, mesEtats.size() - 1);
    for (std::size_t i = depart + 1; i-- > 0;) {
        EtatAbstrait* entree = mesEtats[i];
        // Only the unbroken run of entries with the same text counts: for chat, chien, chien with
        // index 2, entries 2 and 1 are examined and entry 0 ends the search.
        if (entree->DonneChaineCourante() != chaine)
            return nullptr;
        // An entry without a word result is accepted on its text alone.
        if (entree->DonneMotResultat() &&
            (CategorieDe(*entree) != categorie || NumeroEntreeDe(*entree) != numeroEntree))
            return nullptr;
        if (!entree->EstCourant() &&
            entree->DonneTypeDictionnaire() == static_cast<std::uint32_t>(typeDictionnaire))
            return entree;
    }
    return nullptr;
}

bool CtrlEtats::RetireDesEtatsVisites(EtatAbstrait* etat, bool sansPrevenir) {
    // The owner hears of it while the state is still in the list and still referenced.
    if (!sansPrevenir && monProprietaire && !mesEtatsVisites.empty() && mesEtatsVisites.back() == etat)
        monProprietaire->EtatVisiteRetire(etat);
    const std::size_t position = PositionDe(mesEtatsVisites, etat);
    if (position == mesEtatsVisites.size())
        return false;
    mesEtatsVisites.erase(mesEtatsVisites.begin() + static_cast<std::ptrdiff_t>(position));
    etat->Relache();
    return true;
}

std::vector<std::int32_t> CtrlEtats::DonneIndexFleches() const {
    std::vector<std::int32_t> codes;
    codes.reserve(mesEtats.size());
    for (std::size_t i = 0; i < mesEtats.size(); ++i) {
        // From the oldest, unlike the search in RetireDesEtatsVisites.
        const auto it = std::find(mesEtatsVisites.begin(), mesEtatsVisites.end(), mesEtats[i]);
        const auto p = static_cast<std::int32_t>(it - mesEtatsVisites.begin());
        // For visited states A, B, C and arrows B, C, A with index 1, the codes are 1, 2 and
        // kCodeZeroNegatif.
        if (i > monIndexCourant)
            codes.push_back(p == 0 ? kCodeZeroNegatif : -p);
        else
            codes.push_back(p);
    }
    return codes;
}

void CtrlEtats::RetablisFleches(const std::vector<std::int32_t>& codes) {
    VerrouMutex verrou(&monMutex);
    monIndexCourant = UINT32_MAX; // the first non-negative code brings it to 0
    // Codes 0, 1, −2 leave index 1 with one forward entry. The index counts from the first code,
    // so mesEtats must be empty on entry, as Charge ensures with Vide.
    for (std::int32_t code : codes) {
        const std::uint32_t p = code == kCodeZeroNegatif ? 0u : static_cast<std::uint32_t>(std::abs(code));
        // This also drops the code DonneIndexFleches writes for an entry absent from the visited
        // list, which is the list's size.
        if (p >= mesEtatsVisites.size())
            continue;
        EtatAbstrait* etat = mesEtatsVisites[p];
        etat->Retiens();
        mesEtats.push_back(etat);
        if (code >= 0)
            ++monIndexCourant;
    }
    // Without a usable non-negative code the index is still UINT32_MAX, so it falls back to 0 and
    // no entry is marked.
    if (monIndexCourant < mesEtats.size())
        mesEtats[monIndexCourant]->MetsCourant(true);
    else
        monIndexCourant = 0;
}

void CtrlEtats::AjouteAuxEtatsVisites(EtatAbstrait* etat) {
    if (!etat)
        return;
    VerrouMutex verrou(&monMutex);
    mesEtatsVisites.push_back(etat);
}

void CtrlEtats::Sauvegarde(IStockageHistorique& stockage) {
    // Called before the lock below, because it may take the same non-recursive mutex.
    MemoriseEtatCourant();
    std::vector<UniChaine> textes;
    {
        VerrouMutex verrou(&monMutex);
        textes.reserve(mesEtatsVisites.size());
        for (const EtatAbstrait* etat : mesEtatsVisites)
            textes.push_back(SerialiseEtat(*etat));
    }
    stockage.MetsEtatsHistorique(textes);
    // The codes are positions in the texts just written, so the visited list must not change
    // between the two calls.
    stockage.MetsFleches(DonneIndexFleches());
}

void CtrlEtats::Charge(const IStockageHistorique& stockage,
                       const std::function<EtatAbstrait*(int)>& createur) {
    Vide();
    const std::vector<UniChaine> textes = stockage.DonneEtatsHistorique();
    // Saved position → position in the visited list, −1 for a text that could not be read.
    std::vector<std::int64_t> nouvellePosition(textes.size(), -1);
    std::int64_t suivante = 0;
    std::unique_ptr<InterfaceAnalex> analex;
    for (std::size_t i = 0; i < textes.size(); ++i) {
        if (textes[i].EstVide())
            continue;
        EtatAbstrait* etat = nullptr;
        try {
            etat = DeserialiseEtat(textes[i], createur);
        } catch (const sdd::exceptions::ErreurDeserialisation&) {
            continue; // a damaged entry costs only itself
        }
        if (!etat->DonneMotResultat() && !etat->DonneFragmentEncoday().EstVide()) {
            try {
                if (!analex)
                    analex = InterfaceAnalex::CreeInstance();
                etat->MetsMotResultat(analex->DecodeFragment(etat->DonneFragmentEncoday()));
            } catch (const sdd::exceptions::ErreurDeserialisation&) {
                // The state stays usable without its word result.
            }
        }
        AjouteAuxEtatsVisites(etat);
        nouvellePosition[i] = suivante++;
    }
    std::vector<std::int32_t> codes;
    for (std::int32_t code : stockage.DonneFleches()) {
        // If the second of four texts is unreadable, positions 0 to 3 become 0, −1, 1, 2: code −3
        // becomes −2 and code 1 is dropped. If only the first is unreadable, code −1 becomes
        // kCodeZeroNegatif.
        const std::int64_t p = code == kCodeZeroNegatif ? 0 : std::abs(static_cast<std::int64_t>(code));
        if (p >= static_cast<std::int64_t>(nouvellePosition.size()) || nouvellePosition[p] < 0)
            continue;
        const auto q = static_cast<std::int32_t>(nouvellePosition[p]);
        codes.push_back(code >= 0 ? q : (q == 0 ? kCodeZeroNegatif : -q));
    }
    RetablisFleches(codes);
}

void CtrlEtats::Vide() {
    VerrouMutex verrou(&monMutex);
    RelacheTous(mesEtats);
    RelacheTous(mesEtatsVisites);
    monIndexCourant = 0;
}
