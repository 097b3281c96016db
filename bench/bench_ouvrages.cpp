// The stack of works of the dictionaries over its thirteen pages: going through every work and back
// (aim: under 1 ms), and 1,000 distinct navigation states written and read back, as XML and in the
// older "|" form (aim: under 50 ms each). On the system's works: the synonyms page of « faire »
// searched and built (aim: under 5 ms), and the 200 co-occurrences of « cheval » built, sorted by
// strength and filtered (aim: under 5 ms).

#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlCombinatoire.h"
#include "dictionnaires/controle/CtrlSynonymesAntonymes.h"
#include "fondation/BullesDAide.h"
#include "fondation/EtatAbstrait.h"
#include "lexivor/CoOccurrences.h"
#include "lexivor/Lexivor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using essai_ouvrages::OuvragesEssai;

constexpr int kNombreEtats = 1000;

void ParcourtLesTreizePages(benchmark::State& etat) {
    OuvragesEssai ouvrages(nullptr, nullptr, nullptr);
    ouvrages.AjouteTreizePages();
    std::vector<int> types;
    for (CtrlDictionnaires* page : ouvrages.DonnePages())
        types.push_back(page->DonneTypeDictionnaire());
    for (auto _ : etat) {
        for (const int type : types)
            ouvrages.MetsOuvrageCourant(type);
        for (auto it = types.rbegin(); it != types.rend(); ++it)
            ouvrages.MetsOuvrageCourant(*it);
        benchmark::DoNotOptimize(ouvrages.DonneCtrlCourant());
    }
}
BENCHMARK(ParcourtLesTreizePages)->Unit(benchmark::kMicrosecond);

// Distinct states over every page: words, entries, works and options all differ.
std::vector<EtatAbstrait*> Etats(OuvragesEssai& ouvrages) {
    std::vector<EtatAbstrait*> etats;
    const auto& pages = ouvrages.DonnePages();
    for (int i = 0; i < kNombreEtats; ++i) {
        CtrlDictionnaires* page = pages[static_cast<std::size_t>(i) % pages.size()];
        EtatAbstrait* e = page->CreeEtat();
        e->MetsTypeDictionnaire(static_cast<std::uint32_t>(page->DonneTypeDictionnaire()));
        e->MetsNoMot(i * 7 + 1);
        e->MetsChaineCourante(UniChaine::DepuisUTF8("entrée " + std::to_string(i * 31)));
        e->MetsMot(UniChaine::DepuisUTF8("mot" + std::to_string(i)));
        e->MetsOuvrage(UniChaine::DepuisUTF8("ouvrage " + std::to_string(i % 13)));
        e->MetsDefilement(i * 3);
        e->MetsOptionRecherche(OptionRecherche(i % 2 ? kFrancais : kAnglais));
        etats.push_back(e);
    }
    return etats;
}

void EtatsEnXML(benchmark::State& etat) {
    OuvragesEssai ouvrages(nullptr, nullptr, nullptr);
    ouvrages.AjouteTreizePages();
    const std::vector<EtatAbstrait*> etats = Etats(ouvrages);
    for (auto _ : etat) {
        for (const EtatAbstrait* e : etats) {
            EtatAbstrait* relu = ouvrages.DeserialiseEtat(CtrlOuvrages::SerialiseEtat(e));
            benchmark::DoNotOptimize(relu);
            relu->Relache();
        }
    }
    for (EtatAbstrait* e : etats)
        e->Relache();
}
BENCHMARK(EtatsEnXML)->Unit(benchmark::kMillisecond);

void EtatsFormeAncienne(benchmark::State& etat) {
    OuvragesEssai ouvrages(nullptr, nullptr, nullptr);
    ouvrages.AjouteTreizePages();
    std::vector<UniChaine> textes;
    const auto& pages = ouvrages.DonnePages();
    for (int i = 0; i < kNombreEtats; ++i) {
        const int type = pages[static_cast<std::size_t>(i) % pages.size()]->DonneTypeDictionnaire();
        textes.push_back(UniChaine::DepuisUTF8("u" + std::to_string(DonneIndexPourTypeDictionnaire(type)) + "|" +
                                               std::to_string(i) + "|entrée " + std::to_string(i * 31) + "||mot" +
                                               std::to_string(i) + "|ouvrage " + std::to_string(i % 13) + "|"));
    }
    for (auto _ : etat) {
        for (const UniChaine& texte : textes) {
            EtatAbstrait* relu = ouvrages.DeserialiseEtat(texte);
            benchmark::DoNotOptimize(relu);
            relu->Relache();
        }
    }
}
BENCHMARK(EtatsFormeAncienne)->Unit(benchmark::kMillisecond);

// Both languages loaded once for the benches of the system's works; false when they are missing.
bool MoteurCharge() {
    static const bool charge = [] {
        TableErreursChargement erreurs;
        return lexivor::InitLib(kMasqueFrancais | kMasqueAnglais, true, erreurs) == 0;
    }();
    return charge;
}

// A new word on the synonyms page: its search (the thesaurus, the Littré's note) and its page XML.
void PageSynonymesFaire(benchmark::State& etat) {
    if (!MoteurCharge()) {
        etat.SkipWithError("dictionnaires absents");
        return;
    }
    CtrlSynonymes page(nullptr, nullptr);
    page.MetsLangue(kFrancais);
    const auto faire = page.DonneAnalyseur().DonneMotResultat(UniChaine(u"faire"));
    for (auto _ : etat) {
        page.MetsMotResultat(faire.get(), UniChaine(u"faire"));
        page.Rafraichis();
        benchmark::DoNotOptimize(page.DonneXML());
    }
    etat.counters["synonymes"] = page.DonneNbResultats();
}
BENCHMARK(PageSynonymesFaire)->Unit(benchmark::kMillisecond);

// The results of « cheval » built, each subgroup sorted by descending strength as the outline does,
// and every entry put through the filter.
void CoOccurrencesCheval(benchmark::State& etat) {
    if (!MoteurCharge() || !lexivor::ServiceCoOccurrences::Commun().Attends(kFrancais)) {
        etat.SkipWithError("dictionnaires ou Littré absents");
        return;
    }
    CtrlCombinatoire page(nullptr, nullptr, nullptr);
    const auto cheval = page.DonneAnalyseur().DonneMotResultat(UniChaine(u"cheval"));
    page.MetsMotResultat(cheval.get(), UniChaine(u"cheval"));
    page.MetsChaineRecherche(UniChaine(u"on"));
    std::size_t entrees = 0, retenues = 0;
    for (auto _ : etat) {
        page.MarqueARafraichir();
        page.Rafraichis();
        entrees = retenues = 0;
        for (const auto& groupe : page.DonneResultats()->DonneGroupes())
            for (const auto& sousGroupe : groupe.sousGroupes) {
                std::vector<const ResultatsCombis::Entree*> lignes;
                for (const auto& e : sousGroupe.entrees)
                    lignes.push_back(&e);
                std::sort(lignes.begin(), lignes.end(), [&](const auto* a, const auto* b) {
                    return CtrlCombinatoire::CompareCombis(page, *a, *b, CtrlCombinatoire::kColonneForce,
                                                           CtrlCombinatoire::kOrdreDescendant) < 0;
                });
                for (const auto* e : lignes)
                    retenues += page.CorrespondAuFiltreDeLaPage(*e) ? 1 : 0;
                entrees += lignes.size();
            }
        benchmark::DoNotOptimize(retenues);
    }
    etat.counters["entrees"] = static_cast<double>(entrees);
    etat.counters["retenues"] = static_cast<double>(retenues);
}
BENCHMARK(CoOccurrencesCheval)->Unit(benchmark::kMillisecond);

} // namespace
