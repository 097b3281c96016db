/*
 * Answers word-list and anagram searches from the index of forms of a loaded language's
 * dictionary. Both searches get that index from DonneIndexListes, which works out the dictionary's
 * file pair from the loaded module, and both give an empty result when there is none.
 * ChercheAnagrammes runs one query per kind of anagram against a single deadline.
 */
#include "lexivor/ListesMots.h"

#include "lexivor/InterfaceAnalex.h"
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
    // The affix file is expected beside the dictionary under the same base name, so the last four
    // characters are swapped for ".aff".
    const UniChemin aff = UniChemin::DepuisNatif(natif.substr(0, natif.size() - 4) + ".aff");
    try {
        return IndexFormes::Pour(aff, dic, langue, {}, abandon);
    } catch (const std::bad_alloc&) {
        // Running out of memory is passed on; other failures mean only that there is no index.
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
    // Set once the index exists, which tells a search without results from a language without
    // index.
    liste.disponible = true;
    const IndexFormes::ReponseListe reponse = index->Liste(requete, texte, limites);
    liste.complete = reponse.complete;
    liste.mots.reserve(reponse.formes.size());
    for (const IndexFormes::FormeListee& f : reponse.formes)
        liste.mots.push_back({UniChaine(f.forme), f.lemmeWordNet});
    return liste;
}

std::vector<PropositionAnagramme> ChercheAnagrammes(eLangue langue, std::u16string_view texte,
                                                    const IndexFormes::LimitesListe& limites) {
    using eListe = IndexFormes::eListe;
    std::vector<PropositionAnagramme> propositions;
    const auto index = DonneIndexListes(langue);
    if (!index)
        return propositions;
    const UniChaine tape{std::u16string(texte)};
    const auto fin = std::chrono::steady_clock::now() + limites.duree;
    for (eListe requete : {eListe::kAnagramme, eListe::kAnagrammePartielle, eListe::kAnagrammeLettresAjoutees,
                           eListe::kAnagrammeSubstitutions, eListe::kAnagrammeAjoutsRetraits}) {
        IndexFormes::LimitesListe reste = limites;
        // With 100 ms allowed and 70 ms spent, the next kind gets 30 ms. Once nothing is left, the
        // remaining kinds are skipped and the proposals found so far are returned. A duration of
        // zero sets no deadline here.
        if (limites.duree.count() > 0) {
            reste.duree = std::chrono::duration_cast<std::chrono::microseconds>(fin - std::chrono::steady_clock::now());
            if (reste.duree.count() <= 0)
                break;
        }
        for (const IndexFormes::FormeListee& f : index->Liste(requete, texte, reste).formes) {
            PropositionAnagramme p;
            p.mot = {UniChaine(f.forme), f.lemmeWordNet};
            p.titre = InterfaceAnalex::ColorieChainePropositionAnagramme(tape, p.mot.forme, &p.type);
            propositions.push_back(std::move(p));
        }
    }
    return propositions;
}

} // namespace lexivor
