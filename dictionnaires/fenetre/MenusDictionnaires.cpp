#include "dictionnaires/fenetre/MenusDictionnaires.h"

#include "dictionnaires/controle/MotFavori.h"
#include "fondation/qt/ChainesAbregees.h"
#include "fondrel/Traduction.h"

namespace {

using Favoris = std::vector<std::shared_ptr<IFavori>>;
using Entree = EntreeMenuFavoris;

constexpr int kTypeMotInconnu = 15;
constexpr int kTypeRechercheAvancee = 16;
constexpr int kLangueFrancaise = 1;

const MotFavori* CommeMotFavori(const std::shared_ptr<IFavori>& favori) {
    return dynamic_cast<const MotFavori*>(favori.get());
}

// A section: its header, then its favourites from the last to the first, indented.
void AjouteSection(std::vector<Entree>& entrees, const Favoris& favoris, Entree::eGenre genre, const UniChaine& titre) {
    if (favoris.empty())
        return;
    entrees.push_back({Entree::eGenre::kSeparateur, {}, -1, 0});
    entrees.push_back({Entree::eGenre::kEntete, titre, -1, 0});
    for (std::size_t i = favoris.size(); i-- > 0;)
        entrees.push_back({genre, CommeMotFavori(favoris[i])->DonneTitreMenu(), static_cast<int>(i), 1});
}

} // namespace

Favoris DonneFavorisPourLangue(const Favoris& favoris, int langue) {
    Favoris resultat;
    for (auto i = favoris.rbegin(); i != favoris.rend(); ++i)
        if (const MotFavori* mot = CommeMotFavori(*i); mot && mot->DonneLangue() == langue)
            resultat.push_back(*i);
    return resultat;
}

bool EstFavoriResultat(const IFavori& favori) {
    const auto* mot = dynamic_cast<const MotFavori*>(&favori);
    if (!mot)
        return false;
    const int type = mot->DonneRequete().DonneTypeDictionnaire();
    return type == kTypeMotInconnu || type == kTypeRechercheAvancee;
}

std::vector<EntreeMenuFavoris> ConstruisMenuFavoris(const Favoris& favoris, int langue, bool multilingue,
                                                    bool pageEstFavorite, Favoris& mots, Favoris& resultats) {
    std::vector<Entree> entrees;
    if (pageEstFavorite)
        entrees.push_back({Entree::eGenre::kRetirer, _Tr("Retirer des favoris"), -1, 0});
    else
        entrees.push_back({Entree::eGenre::kAjouter, _Tr("Ajouter aux favoris"), -1, 0});
    entrees.push_back({Entree::eGenre::kModifier, _Tr("Modifier les favoris…"), -1, 0});

    const Favoris delaLangue = DonneFavorisPourLangue(favoris, langue);
    if (!delaLangue.empty()) {
        mots.clear();
        resultats.clear();
        // The language's list runs backwards: walked from its end, both end up in the library's order.
        for (auto i = delaLangue.rbegin(); i != delaLangue.rend(); ++i)
            (EstFavoriResultat(**i) ? resultats : mots).push_back(*i);
        const bool francais = langue == kLangueFrancaise;
        AjouteSection(entrees, mots, Entree::eGenre::kMot,
                      !multilingue ? _Tr("Mots") : francais ? _Tr("Mots français") : _Tr("Mots anglais"));
        AjouteSection(entrees, resultats, Entree::eGenre::kResultat,
                      !multilingue ? _Tr("Résultats") : francais ? _Tr("Résultats français") : _Tr("Résultats anglais"));
    }

    if (multilingue) {
        const long autres = static_cast<long>(favoris.size()) - static_cast<long>(delaLangue.size());
        if (autres > 0) {
            const UniChaine titre = DonneTitreFavorisAutreLangue(langue, autres);
            entrees.push_back({Entree::eGenre::kSeparateur, {}, -1, 0});
            entrees.push_back({Entree::eGenre::kAutreLangue, titre, -1, 0});
        }
    }
    return entrees;
}

MotsRemplacement ConsolideMotsRemplacement(const std::vector<UniChaine>& mots, long index, const UniChaine& vedette) {
    MotsRemplacement resultat;
    resultat.index = index;
    for (const UniChaine& mot : mots) {
        UniChaine consolide = mot.ConsolideBlancs();
        if (!consolide.EstVide())
            resultat.mots.push_back(std::move(consolide));
    }
    // An empty headword would be a word that empties the document's selection: none then.
    if (resultat.mots.empty() && !vedette.ConsolideBlancs().EstVide()) {
        resultat.mots.push_back(vedette);
        resultat.index = 0;
    }
    return resultat;
}

UniChaine DonneMotRemplacement(const MotsRemplacement& mots) {
    if (mots.mots.empty())
        return {};
    const long index = mots.index < 0 ? 0 : mots.index;
    if (index >= static_cast<long>(mots.mots.size()))
        return {};
    return mots.mots[static_cast<std::size_t>(index)];
}

UniChaine AbregeMotRemplacement(const UniChaine& mot) {
    return stringEnTronquantApresXEspaces(stringAvecEspacesSimples(mot), 5);
}

UniChaine BulleRemplacement(bool permis, const UniChaine& mot) {
    if (!permis)
        return _Tr("Remplacer dans le texte");
    // No-break spaces inside the guillemets.
    UniChaine bulle = _Tr("Remplacer dans le texte par « {1} »");
    bulle.Remplace(UniChaine(u"{1}"), AbregeMotRemplacement(mot));
    return bulle;
}

UniChaine JoinsPlagesSelectionnees(const std::vector<UniChaine>& plages) {
    UniChaine texte;
    for (std::size_t i = 0; i < plages.size(); ++i) {
        if (i > 0)
            texte += UniChaine(u" ");
        texte += plages[i];
    }
    return texte;
}
