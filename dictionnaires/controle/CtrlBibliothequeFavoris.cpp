// The favourites of the library controller: the list, its settings and what can become one.

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/MotFavori.h"
#include "dictionnaires/controle/ReglagesBibliotheque.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>
#include <iostream>

namespace {

namespace RB = reglages_bibliotheque;
using D = CtrlDictionnaires;
using R = InterfaceAnalex_MotResultat;

// dynamic_cast on an empty pointer gives null, so an empty favourite is refused here and the
// callers need no null test of their own.
bool EstMotFavori(const std::shared_ptr<IFavori>& favori) {
    return dynamic_cast<const MotFavori*>(favori.get()) != nullptr;
}

} // namespace

// Call this after the list has been changed. The list is written first, so an observer that reads
// the settings back when told finds the new favourites there.
void CtrlBibliothequeImpl::FavorisOntChange() {
    SauvegardeFavoris();
    if (monObservateurFavoris)
        monObservateurFavoris->ListeAChange();
}

// The work's type is stamped on a copy, so the current request is left as it is. Without a current
// page the favourite is still made, with an empty work name.
std::shared_ptr<IFavori> CtrlBibliothequeImpl::CreeFavoriCourant() {
    RequeteDictionnaireImpl requete(maRequeteCourante);
    requete.MetsTypeDictionnaire(mesOuvrages.DonneTypeDictionnaireCourant());
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant();
    return std::make_shared<MotFavori>(requete, page ? page->DonneNomOuvrage(-1) : UniChaine(), maLangue);
}

// The duplicate test compares pointers, not contents: the same object is refused a second time,
// while EstFavori and RetireFavori compare with EstEgal.
bool CtrlBibliothequeImpl::AjouteFavori(const std::shared_ptr<IFavori>& favori) {
    if (!EstMotFavori(favori) || std::find(mesFavoris.begin(), mesFavoris.end(), favori) != mesFavoris.end())
        return false;
    mesFavoris.push_back(favori);
    FavorisOntChange();
    return true;
}

// The kind is tested first, so EstEgal is not called through an empty pointer.
bool CtrlBibliothequeImpl::EstFavori(const std::shared_ptr<IFavori>& favori) {
    return EstMotFavori(favori) && std::any_of(mesFavoris.begin(), mesFavoris.end(), [&](const auto& entree) {
               return favori->EstEgal(entree);
           });
}

// Removes the first entry equal in content, so the caller may pass a freshly built favourite that
// was never in the list. False means nothing was changed, saved or signalled.
bool CtrlBibliothequeImpl::RetireFavori(const std::shared_ptr<IFavori>& favori) {
    if (!EstMotFavori(favori))
        return false;
    const auto trouve = std::find_if(mesFavoris.begin(), mesFavoris.end(),
                                     [&](const auto& entree) { return favori->EstEgal(entree); });
    if (trouve == mesFavoris.end())
        return false;
    mesFavoris.erase(trouve);
    FavorisOntChange();
    return true;
}

// Removes that very object, found by its pointer: an equal favourite held in another object does
// not match. An empty pointer is treated as not found.
bool CtrlBibliothequeImpl::RetireObjetFavori(const std::shared_ptr<IFavori>& favori) {
    const auto trouve = favori ? std::find(mesFavoris.begin(), mesFavoris.end(), favori) : mesFavoris.end();
    if (trouve == mesFavoris.end())
        return false;
    mesFavoris.erase(trouve);
    FavorisOntChange();
    return true;
}

// An equal entry is taken out, otherwise a clone goes in, so the list does not share the caller's
// object. Either way the list has changed, hence the single save and signal at the end.
void CtrlBibliothequeImpl::BasculeFavori(const std::shared_ptr<IFavori>& favori) {
    if (!EstMotFavori(favori))
        return;
    const auto trouve = std::find_if(mesFavoris.begin(), mesFavoris.end(),
                                     [&](const auto& entree) { return favori->EstEgal(entree); });
    if (trouve != mesFavoris.end())
        mesFavoris.erase(trouve);
    else
        mesFavoris.push_back(favori->Clone());
    FavorisOntChange();
}

void CtrlBibliothequeImpl::ChargeFavoris() {
    mesFavoris.clear();
    Prefs* prefs = mesLiens->DonnePrefs();
    std::vector<UniChaine> textes;
    RB::LisDans(prefs, RB::kSectionFavoris, RB::kCleMotsFavoris, &textes);
    const bool migration = textes.empty();
    if (migration)
        RB::LisDans(prefs, RB::kSectionFavoris, RB::kCleMotsFavorisAnciens, &textes);
    for (const UniChaine& texte : textes) {
        // A text that cannot be read is dropped and the others still load in their order. Since
        // SauvegardeFavoris writes from the list, the next save leaves the dropped text out.
        if (std::shared_ptr<IFavori> favori = MotFavori::Deserialise(texte, monAnalyseur.get()))
            mesFavoris.push_back(std::move(favori));
        else
            std::cerr << "Favori des dictionnaires illisible, ignoré : « " << texte << " »\n";
    }
    // The older key's favourites, or an empty list, go under the new key at once.
    if (migration)
        SauvegardeFavoris();
    // The observer is told directly: FavorisOntChange would also write back what has just been
    // read.
    if (monObservateurFavoris)
        monObservateurFavoris->ListeAChange();
}

// Writes the whole list each time, in its order, which is the order ChargeFavoris gives back. An
// entry of another kind has no text form here and is passed over.
void CtrlBibliothequeImpl::SauvegardeFavoris() {
    std::vector<UniChaine> textes;
    textes.reserve(mesFavoris.size());
    for (const std::shared_ptr<IFavori>& favori : mesFavoris) {
        if (const auto* mot = dynamic_cast<const MotFavori*>(favori.get()))
            textes.push_back(mot->Serialise());
    }
    RB::EcrisDans(mesLiens->DonnePrefs(), RB::kSectionFavoris, RB::kCleMotsFavoris, std::move(textes));
}

UniChaine CtrlBibliothequeImpl::DonneTitreColonne(int colonne) {
    switch (colonne) {
    case 0:
        return _Tr("Favori");
    case 1:
        return _Tr("Catégorie");
    case 2:
        return _Tr("Ouvrage");
    default:
        return UniChaine();
    }
}

// The member takes the new observer over and lets the previous one go. Null leaves nobody to tell,
// which the tests before ListeAChange allow for.
void CtrlBibliothequeImpl::MetsObservateur(IListeObserver* observateur) {
    monObservateurFavoris.reset(observateur);
}

void CtrlBibliothequeImpl::ConsulteFavori(CtrlBibliotheque* bibliotheque, const std::shared_ptr<IFavori>& favori) {
    const auto* mot = dynamic_cast<const MotFavori*>(favori.get());
    if (!mot || !bibliotheque)
        return;
    // A copy runs: the request keeps what it builds while it runs, the favourite stays as stored.
    RequeteDictionnaireImpl requete(mot->DonneRequete());
    requete.Lance(bibliotheque);
}

// The tests go from the page to the word and then to the request, and the first that holds answers
// yes. The order lets a page qualify without any word result, as with a search that has results.
bool CtrlBibliothequeImpl::PeutAjouterAuxFavoris() {
    const int type = mesOuvrages.DonneTypeDictionnaireCourant();
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlCourant();
    const R* mot = page ? page->DonneMotResultat() : nullptr;
    // An empty word result counts as none, so the tests below need only look at the pointer.
    if (mot && mot->EstVide())
        mot = nullptr;
    if (type == D::kTypeWikipedia)
        return true;
    if (type == D::kTypeRecherche && page && page->DonneNbResultats() > 0)
        return true;
    if (mot && mot->DonneGenre() == R::kGenreRecherche)
        return true;
    // On this page a plain unknown word does not qualify by this test; a search, or an entry made
    // of several words, does.
    if (type == D::kTypeMotInconnu) {
        if (const auto* inconnu = dynamic_cast<CtrlMotInconnu*>(page)) {
            const R* motInconnu = inconnu->DonneMotResultat();
            if (motInconnu && (motInconnu->DonneGenre() == R::kGenreRecherche ||
                               motInconnu->PossedeDrapeaux(R::kMotPlusieursMots)))
                return true;
        }
    }
    // Number 0 stands for a result without an entry, so it gives nothing to keep by this test.
    if (mot && mot->DonneNumeroEntree() != 0)
        return true;
    return maRequeteCourante.DonneType() == RequeteDictionnaireImpl::kTypeMotsProches;
}

// The name comes from the page of the favourite's own type, not from the page shown. A type
// without a page borrows the name of the definitions page, and without that one the name is empty.
UniChaine CtrlBibliothequeImpl::DonneNomOuvrageFavori(const MotFavori& favori) {
    CtrlDictionnaires* page = mesOuvrages.DonneCtrlDictionnaires(favori.DonneRequete().DonneTypeDictionnaire());
    if (!page)
        page = mesOuvrages.DonneCtrlDictionnaires(D::kTypeDefinitions);
    return page ? page->DonneNomOuvrage(-1) : UniChaine();
}
