// The favourite guide articles, kept in the settings group "favoris" beside the dictionaries' and the
// corrector's: "reglesFavorites2" (article texts, in order of addition); the older "reglesFavorites"
// (numbers of French articles) is read only while the first is empty, and then migrated.

#include "guides/CtrlGuidesImpl.h"

#include "application/Prefs.h"
#include "fondation/IListeObserver.h"
#include "fondrel/Adaptateur.h"

#include <algorithm>

namespace {

// The tree {"favoris": {cle: champ}} through which the settings read and write one entry.
template <class Champ> std::unique_ptr<Adaptateur1> ArbreFavoris(const char* cle, Champ* champ) {
    auto racine = std::make_unique<Adaptateur1>(UniChaine());
    Adaptateur1* favoris = racine->AjouteEnfant(new Adaptateur1(UniChaine("favoris")));
    favoris->AjouteEnfant(new Adaptateur1(UniChaine(cle), champ));
    return racine;
}

} // namespace

void CtrlGuidesImpl::ChargeFavoris() {
    mesFavoris.clear();
    if (monPrefs) {
        // Kept when its language still has that article.
        auto garde = [this](IdArticle article) {
            const RechercheGuidesPropositions* recherche = DonneRecherche(static_cast<int>(article.DonneLangue()));
            if (recherche && recherche->PossedeArticleAvecNoArticleQuillane(static_cast<int>(article.DonneNumero())))
                mesFavoris.push_back(article);
        };
        std::vector<UniChaine> textes;
        monPrefs->DonneValeur(ArbreFavoris("reglesFavorites2", &textes).get());
        if (!textes.empty()) {
            for (const UniChaine& texte : textes)
                garde(IdArticle::Deserialise(texte));
        } else {
            std::vector<std::uint32_t> anciens;
            monPrefs->DonneValeur(ArbreFavoris("reglesFavorites", &anciens).get());
            if (!anciens.empty()) {
                for (std::uint32_t numero : anciens)
                    garde(IdArticle(static_cast<std::uint32_t>(kFrancais), numero));
                SauvegardeFavoris();
            }
        }
    }
    PrevientListe();
}

void CtrlGuidesImpl::SauvegardeFavoris() {
    if (!monPrefs)
        return;
    std::vector<UniChaine> textes;
    textes.reserve(mesFavoris.size());
    for (IdArticle article : mesFavoris)
        textes.push_back(article.Serialise());
    monPrefs->MetsValeur(ArbreFavoris("reglesFavorites2", &textes).get());
}

void CtrlGuidesImpl::PrevientListe() {
    if (monObservateurListe)
        monObservateurListe->ListeAChange();
}

bool CtrlGuidesImpl::EstFavori(IdArticle article) const {
    return std::find(mesFavoris.begin(), mesFavoris.end(), article) != mesFavoris.end();
}

void CtrlGuidesImpl::AjouteAuxFavoris(IdArticle article) {
    if (EstFavori(article))
        return;
    mesFavoris.push_back(article);
    SauvegardeFavoris();
    PrevientListe();
}

void CtrlGuidesImpl::RetireDesFavoris(IdArticle article) {
    const auto i = std::find(mesFavoris.begin(), mesFavoris.end(), article);
    if (i == mesFavoris.end())
        return;
    mesFavoris.erase(i);
    SauvegardeFavoris();
    PrevientListe();
}

void CtrlGuidesImpl::BasculeFavori(IdArticle article) {
    if (const auto i = std::find(mesFavoris.begin(), mesFavoris.end(), article); i != mesFavoris.end())
        mesFavoris.erase(i);
    else
        mesFavoris.push_back(article);
    SauvegardeFavoris();
    PrevientListe();
}
