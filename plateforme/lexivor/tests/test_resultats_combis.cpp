// The co-occurrence results as the page reads them: entries and their sub-entries numbered from 1 in
// the results' order (what a navigation state keeps), and the strongest strength across all.

#include "lexivor/ResultatsCombis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

EntreeCombi Entree(const char* texte, float force) {
    return EntreeCombi(UniChaine::DepuisUTF8(texte), force, 0, 0, std::nullopt, {});
}

TEST(ResultatsCombisNumeros, EntreesEtSousEntreesNumeroteesDansLOrdre) {
    EntreeCombi selle = Entree("selle", 3.f);
    selle.AjouteSousEntree(Entree("selle anglaise", 1.f));
    selle.AjouteSousEntree(Entree("selle western", 7.f));
    ResultatsCombis::Groupe animal{UniChaine(u"animal"),
                                   {{UniChaine(u"Noms"), {Entree("cavalier", 5.f), selle}},
                                    {UniChaine(u"Verbes"), {Entree("monter", 2.f)}}}};
    ResultatsCombis::Groupe gymnastique{UniChaine(u"gymnastique"), {{UniChaine(u"Noms"), {Entree("arçons", 1.f)}}}};
    const ResultatsCombis resultats(kFrancais, UniChaine(u"cheval"), UniChaine(), {animal, gymnastique});

    std::vector<std::pair<std::string, std::int32_t>> numeros;
    for (const auto& g : resultats.DonneGroupes())
        for (const auto& s : g.sousGroupes)
            for (const EntreeCombi& e : s.entrees) {
                numeros.emplace_back(e.DonneTexteSimple().EnUTF8(), e.DonneNumero());
                for (const EntreeCombi& sous : e.DonneSousEntrees())
                    numeros.emplace_back(sous.DonneTexteSimple().EnUTF8(), sous.DonneNumero());
            }
    const std::vector<std::pair<std::string, std::int32_t>> attendus = {
        {"cavalier", 1}, {"selle", 2}, {"selle anglaise", 3}, {"selle western", 4}, {"monter", 5}, {"arçons", 6}};
    EXPECT_EQ(numeros, attendus);
    // Sub-entries are not counted as entries of their own.
    EXPECT_EQ(resultats.DonneNombre(), 4u);
    // The strongest of all, sub-entries included.
    EXPECT_FLOAT_EQ(resultats.DonneForceMax(), 7.f);
}

} // namespace
