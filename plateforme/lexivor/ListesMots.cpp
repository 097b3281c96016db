#include "lexivor/ListesMots.h"

#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"

namespace lexivor {

std::shared_ptr<const IndexFormes> DonneIndexListes(eLangue langue, const std::function<bool()>& abandon) {
    const auto module = DonneModule(langue);
    if (!module)
        return nullptr;
    const UniChemin& dic = module->DonneCheminDictionnaire();
    const std::string natif = dic.Natif();
    if (!natif.ends_with(".dic"))
        return nullptr;
    const UniChemin aff = UniChemin::DepuisNatif(natif.substr(0, natif.size() - 4) + ".aff");
    try {
        return IndexFormes::Pour(aff, dic, langue, {}, abandon);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return nullptr;
    }
}

ListeMots ChercheListeMots(eLangue langue, IndexFormes::eListe requete, std::u16string_view texte,
                           const IndexFormes::LimitesListe& limites) {
    ListeMots liste;
    const auto index = DonneIndexListes(langue);
    if (!index)
        return liste;
    liste.disponible = true;
    const IndexFormes::ReponseListe reponse = index->Liste(requete, texte, limites);
    liste.complete = reponse.complete;
    liste.mots.reserve(reponse.formes.size());
    for (const IndexFormes::FormeListee& f : reponse.formes)
        liste.mots.push_back({UniChaine(f.forme), f.lemmeWordNet});
    return liste;
}

} // namespace lexivor
