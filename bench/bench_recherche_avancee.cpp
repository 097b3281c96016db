// The advanced search over the whole French word list of hunspell-fr (every form of fr.dic, from the
// index in the cache folder): a two-criterion search, "begins with re" and "8 letters" (aim: under
// 150 ms); a result page of its results (aim: under 20 ms); and a burst of twenty paging links
// through the page controller, which must lay out one page only (counter "pages").

#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlRecherche.h"
#include "fondrel/FileOperations.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/IndexFormes.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

std::shared_ptr<const lexivor::IndexFormes> IndexFrancais() {
    static const std::shared_ptr<const lexivor::IndexFormes> index = lexivor::IndexFormes::Pour(
        UniChemin::DepuisNatif("/usr/share/hunspell/fr.aff"), UniChemin::DepuisNatif("/usr/share/hunspell/fr.dic"),
        kFrancais);
    return index;
}

// The list is there; the measure is skipped otherwise.
bool Pret(benchmark::State& etat) {
    if (IndexFrancais())
        return true;
    etat.SkipWithError("hunspell-fr absent");
    return false;
}

// An executor over the French list.
std::shared_ptr<CtrlRechercheAvancee> Executeur() {
    return std::make_shared<CtrlRechercheAvancee>([](eLangue) { return IndexFrancais(); });
}

CritereRechercheAvancee::Pointeur DeuxCriteres() {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(UniChaine(u"re"), 1);
    auto nombre = groupe->AjouteCritere(lexivor::kCritereNombreLettres);
    auto p = nombre->Parametres();
    p[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = ValeurRechercheAvancee(8);
    nombre->MetsParametres(p);
    return groupe;
}

CritereRechercheAvancee::OptionsRequete Options() {
    CritereRechercheAvancee::OptionsRequete options;
    options[rdico::MalgrayAccent] = 1;
    options[rdico::BitsLanguesActives] = 1u << kFrancais;
    return options;
}

void BM_RechercheDeuxCriteres(benchmark::State& etat) {
    if (!Pret(etat))
        return;
    const auto executeur = Executeur();
    const auto criteres = DeuxCriteres();
    long trouves = 0;
    for (auto _ : etat)
        trouves = executeur->ExecuteRequete(criteres, Options(), {}, nullptr).NbTotalResultat();
    etat.counters["formes"] = static_cast<double>(IndexFrancais()->DonneNombreFormes());
    etat.counters["resultats"] = static_cast<double>(trouves);
}
BENCHMARK(BM_RechercheDeuxCriteres)->Unit(benchmark::kMillisecond);

// Every form scanned: a criterion that no list query narrows.
void BM_RechercheSansListe(benchmark::State& etat) {
    if (!Pret(etat))
        return;
    const auto executeur = Executeur();
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(UniChaine(u"*tion?"), 0);
    long trouves = 0;
    for (auto _ : etat)
        trouves = executeur->ExecuteRequete(groupe, Options(), {}, nullptr).NbTotalResultat();
    etat.counters["resultats"] = static_cast<double>(trouves);
}
BENCHMARK(BM_RechercheSansListe)->Unit(benchmark::kMillisecond);

void BM_PageResultats(benchmark::State& etat) {
    if (!Pret(etat))
        return;
    const auto executeur = Executeur();
    ResultatsRechercheAvancee resultats = executeur->ExecuteRequete(DeuxCriteres(), Options(), {}, nullptr);
    std::size_t taille = 0;
    long page = 0;
    for (auto _ : etat) {
        page = page % 5 + 1;
        // A page sorted by length, in turn the first five.
        taille = resultats
                     .DonneJavaScript(ResultatsRechercheAvancee::kLienTri,
                                      {{UniChaine(u"tri"), ResultatsRechercheAvancee::kTriLongueur},
                                       {UniChaine(u"ordre"), ResultatsRechercheAvancee::kOrdreDecroissant}})
                     .Longueur();
        CritereRechercheAvancee::OptionsAffichage affichage;
        affichage[kOptionAffichageRAPageCourante] = UniChaine::DepuisNombre(page);
        affichage[kOptionAffichageRATriAppliquay] = ResultatsRechercheAvancee::kTriLongueur;
        resultats.MetsOptions(affichage, Options());
        taille += resultats.DonneXML().Longueur();
    }
    etat.counters["caracteres"] = static_cast<double>(taille);
}
BENCHMARK(BM_PageResultats)->Unit(benchmark::kMillisecond);

void BM_RafaleVingtLiensDePage(benchmark::State& etat) {
    if (!Pret(etat))
        return;
    essai_ouvrages::FenetreNotee fenetre;
    CtrlRecherche page(&fenetre, Executeur());
    page.MetsLangue(kFrancais);
    page.MetsRequete(DeuxCriteres());
    page.Rafraichis();
    page.AttendsCalculs();
    sdd::FileOperations::Principale().AttendsFin();
    double pages = 0;
    for (auto _ : etat) {
        fenetre.appels.clear();
        for (int i = 1; i <= 20; ++i)
            page.TraiteLien(ResultatsRechercheAvancee::DonneLien(
                ResultatsRechercheAvancee::kLienPage, {{UniChaine(u"page"), UniChaine::DepuisNombre(i)}}));
        page.AttendsCalculs();
        sdd::FileOperations::Principale().AttendsFin();
        pages = static_cast<double>(std::count_if(fenetre.appels.begin(), fenetre.appels.end(), [](const std::string& a) {
            return a.starts_with("ExecuteJavaScript:16:afficherPage(");
        }));
    }
    etat.counters["pages"] = pages;
    etat.counters["resultats"] = page.DonneNbResultats();
}
BENCHMARK(BM_RafaleVingtLiensDePage)->Unit(benchmark::kMillisecond);

} // namespace
