// Start of the linguistic engine with the system's dictionaries (hunspell-fr, hunspell-en-us,
// mythes): InitLib then FinaliseLib of both languages, and the memory held once they are loaded;
// the word lists and WordNet (wordnet-base) opened, built and queried; the dictionary texts opened and
// read, and the tables derived from them built.

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/Lexivor.h"
#include "DicoPersoMesure.h"
#include "TexteManuels.h"
#include "TexteVoyageurs.h"
#include "fondrel/InfoUniCaractere.h"
#include "lexivor/CacheMots.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/CoOccurrences.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/ListesMots.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Phonetique.h"
#include "lexivor/PhrasesMoteur.h"
#include "lexivor/TablesDerivees.h"
#include "lexivor/TextesOuvrages.h"
#include "lexivor/Verbiste.h"
#include "lexivor/WordNet.h"
#include "lexivor/XMLGenerateurConjugaisons.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include "MemoireProcessus.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using bench::MemoireResidente;

void BM_InitLibFinaliseLib(benchmark::State& etat) {
    const double avant = MemoireResidente();
    double apres = 0;
    for (auto _ : etat) {
        TableErreursChargement erreurs;
        if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
            etat.SkipWithError("modules absents ou endommagés");
            break;
        }
        etat.PauseTiming();
        apres = MemoireResidente();
        etat.ResumeTiming();
        lexivor::FinaliseLib();
    }
    etat.counters["Mo_charges"] = apres - avant;
}
BENCHMARK(BM_InitLibFinaliseLib)->Unit(benchmark::kMillisecond)->Iterations(10);

// The illustrated dictionary's index read and checked whole, as the first illustrated page reads it
// (aim: under 20 ms and 2 MB resident); its pictures and sounds are read later, one by one.
void BM_OuvertureIndexIllustrations(benchmark::State& etat) {
    UniChemin dossier;
    for (UniChemin candidat : lexivor::DonneDossiersDonneesParDefaut()) {
        candidat.AjouteComposantChemin(UniChaine(u"illustrations"));
        if (std::filesystem::exists(candidat.Natif() + "/index.json")) {
            dossier = candidat;
            break;
        }
    }
    if (dossier.EstVide()) {
        etat.SkipWithError("pas de données d'illustrations");
        return;
    }
    double memoire = 0;
    for (auto _ : etat) {
        const double avant = MemoireResidente();
        auto donnees = visuel::DonneesVisuelFormatQuillane::Charge(dossier);
        etat.PauseTiming();
        memoire = std::max(memoire, MemoireResidente() - avant);
        etat.ResumeTiming();
        benchmark::DoNotOptimize(donnees.get());
    }
    etat.counters["Mo"] = memoire;
}
BENCHMARK(BM_OuvertureIndexIllustrations)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AnalyseMot(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        etat.SkipWithError("modules absents ou endommagés");
        return;
    }
    const auto analyseur = InterfaceAnalex::CreeInstance();
    const UniChaine mots[] = {UniChaine("maisons"), UniChaine("chantaient"),
                              UniChaine::DepuisUTF8("l’avion"), UniChaine("maisonn")};
    for (auto _ : etat)
        for (const UniChaine& mot : mots)
            benchmark::DoNotOptimize(analyseur->Analyse(kFrancais, mot));
    etat.SetItemsProcessed(etat.iterations() * 4);
    lexivor::FinaliseLib();
}
BENCHMARK(BM_AnalyseMot)->Unit(benchmark::kMicrosecond);

// A word result from a typed string, as the dictionaries ask for every lookup: cleaning, both
// languages when French does not know it, the lemma and the entry. Thousands of distinct words of a
// real text (and their misspellings), so that no cache of one word hides the cost.
void BM_MotResultatDepuisChaine(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        etat.SkipWithError("modules absents ou endommagés");
        return;
    }
    std::vector<UniChaine> mots;
    {
        std::set<std::u16string> vus;
        std::u16string mot;
        for (const char16_t c : bench::TexteVoyageurs() + u" ") {
            if (EstLettre(c) || c == u'-' || c == u'\'') {
                mot += c;
                continue;
            }
            if (mot.size() > 1 && vus.insert(mot).second) {
                mots.emplace_back(mot);
                mots.emplace_back(mot + u"e" + mot.substr(mot.size() - 1)); // a misspelt neighbour
            }
            mot.clear();
            if (mots.size() >= 4000)
                break;
        }
    }
    const auto analyseur = InterfaceAnalex::CreeInstance();
    double microsecondes = 0;
    for (auto _ : etat) {
        const auto debut = std::chrono::steady_clock::now();
        for (const UniChaine& mot : mots)
            benchmark::DoNotOptimize(analyseur->DonneMotResultat(mot));
        microsecondes +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
    }
    etat.SetItemsProcessed(etat.iterations() * static_cast<std::int64_t>(mots.size()));
    etat.counters["us_par_mot"] = microsecondes / static_cast<double>(etat.iterations() * mots.size());
    etat.counters["mots"] = static_cast<double>(mots.size());
    lexivor::FinaliseLib();
}
BENCHMARK(BM_MotResultatDepuisChaine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Cutting a 100,000-word text into sentences, with its paired signs: what every re-read of the whole
// text costs the engine before it matches the sentences.
void BM_DecoupeEnSegments(benchmark::State& etat) {
    const UniChaine texte(bench::TexteVoyageurs());
    const std::vector<TexteDeZone> zones{{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}};
    for (auto _ : etat) {
        std::vector<std::vector<SigneJumele>> signes;
        benchmark::DoNotOptimize(lexivor::DecoupeEnSegments(zones, etat.range(0) ? &signes : nullptr));
    }
}
BENCHMARK(BM_DecoupeEnSegments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A client that takes nothing: the engine deletes each analysis.
class ClientMuet : public ClientCorr {
public:
    bool AccepteAnalyse(Phrase*) override { return true; }
    void AvisMoteur(int, Phrase*) override {}
    void PhraseAnalysee(Phrase*, AnalysePhrase*, bool& acceptee) override { acceptee = false; }
};

// The engine's re-read of a 100,000-word text in which one sentence changed (alternately the first and
// the second version): cutting, matching and handing back the sentences.
void BM_RelectureUnePhraseChangee(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueFrancais, true, erreurs) != 0) {
        etat.SkipWithError("français absent");
        return;
    }
    const UniChaine versions[2] = {UniChaine(bench::TexteVoyageurs()),
                                   UniChaine(bench::TexteVoyageurs(bench::kPhrasesVoyageurs / 2))};
    ClientMuet client;
    auto moteur = CtrlCorr::CreeInstance(&client, kFrancais);
    int i = 0;
    for (auto _ : etat) {
        std::vector<Phrase*> phrases;
        const UniChaine& t = versions[i++ % 2];
        moteur->ChargeZones({{t, 0, static_cast<std::int32_t>(t.Longueur()), false}}, phrases);
        benchmark::DoNotOptimize(phrases.data());
    }
    moteur.reset();
    lexivor::FinaliseLib();
}
BENCHMARK(BM_RelectureUnePhraseChangee)->Unit(benchmark::kMillisecond);

// Spelling proposals for every distinct unknown word of 150,000 words of manual pages (names of
// programs, options, foreign words, typos), each made on the calling thread as the background
// threads make them (CacheMots::Propose), the index of forms already in the cache folder. Reports
// the median and the 99th percentile per word; targets: under 50 µs and under 1 ms.
// Argument: 0 French, 1 English.
void BM_PropositionsMotsInconnus(benchmark::State& etat) {
    const bool anglais = etat.range(0) == 1;
    const eLangue langue = anglais ? kAnglais : kFrancais;
    const std::string texte = bench::TexteDesManuels(anglais, 150000);
    TableErreursChargement erreurs;
    if (texte.empty() || lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        etat.SkipWithError("pages de manuel ou modules de langue absents");
        return;
    }
    const auto cache = lexivor::CacheMots::Pour(langue);
    const auto c0 = std::chrono::steady_clock::now();
    const bool index = cache && cache->DonneIndexFormes();
    const double preparation = std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
    // The distinct words the dictionary refuses, cut as a plain spell-checker cuts them.
    const UniChaine u = UniChaine::DepuisUTF8(texte);
    const std::u16string_view v = u.Vue();
    std::set<std::u16string> inconnus;
    for (std::size_t i = 0; i < v.size();) {
        while (i < v.size() && EstSeparateur(v[i]))
            ++i;
        const std::size_t debut = i;
        while (i < v.size() && !EstSeparateur(v[i]))
            ++i;
        if (i > debut && !cache->Cherche(v.substr(debut, i - debut))->correct)
            inconnus.emplace(v.substr(debut, i - debut));
    }
    std::vector<double> durees;
    std::size_t avecPropositions = 0;
    for (auto _ : etat) {
        durees.clear();
        avecPropositions = 0;
        for (const std::u16string& mot : inconnus) {
            const auto t0 = std::chrono::steady_clock::now();
            const auto propositions = cache->Propose(mot);
            durees.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            avecPropositions += !propositions.empty();
        }
    }
    std::sort(durees.begin(), durees.end());
    const auto rang = [&](double q) { return durees.empty() ? 0.0 : durees[static_cast<std::size_t>(q * (durees.size() - 1))]; };
    etat.counters["mots_inconnus"] = static_cast<double>(inconnus.size());
    etat.counters["avec_propositions"] = static_cast<double>(avecPropositions);
    etat.counters["mediane_us"] = rang(0.5);
    etat.counters["p90_us"] = rang(0.9);
    etat.counters["p99_us"] = rang(0.99);
    etat.counters["max_us"] = durees.empty() ? 0.0 : durees.back();
    etat.counters["index"] = index ? 1 : 0;
    etat.counters["index_s"] = preparation;
    lexivor::FinaliseLib();
}
BENCHMARK(BM_PropositionsMotsInconnus)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The dictionary texts (stardict-xmlittre, dict-gcide) and WordNet (wordnet-base): opening the three
// sources as the program does once their indexes' entries are in the cache folder (the first opening
// puts them there, before the measure), and the memory they hold once open. Targets: under 100 ms
// and 30 MB.
void BM_OuvertureTextesOuvrages(benchmark::State& etat) {
    using lexivor::OuvrageTextes;
    const UniChemin dossierWordNet = UniChemin::DepuisNatif("/usr/share/wordnet");
    {
        const OuvrageTextes littre(OuvrageTextes::Sorte::Littre, "/usr/share/stardict/dic");
        const OuvrageTextes gcide(OuvrageTextes::Sorte::Gcide, "/usr/share/dictd");
        if (!littre.EstActif() || !gcide.EstActif()) {
            etat.SkipWithError("stardict-xmlittre ou dict-gcide absent");
            return;
        }
    }
    double memoire = 0;
    for (auto _ : etat) {
        const double avant = MemoireResidente();
        const OuvrageTextes littre(OuvrageTextes::Sorte::Littre, "/usr/share/stardict/dic");
        const OuvrageTextes gcide(OuvrageTextes::Sorte::Gcide, "/usr/share/dictd");
        std::unique_ptr<lexivor::WordNet> wordnet;
        try {
            wordnet = lexivor::WordNet::Ouvre(dossierWordNet);
        } catch (const std::exception&) {
            etat.SkipWithError("wordnet-base absent");
            break;
        }
        etat.PauseTiming();
        memoire = std::max(memoire, MemoireResidente() - avant);
        etat.ResumeTiming();
    }
    etat.counters["Mo_residents"] = memoire;
}
BENCHMARK(BM_OuvertureTextesOuvrages)->Unit(benchmark::kMillisecond)->Iterations(10);

// One article found and parsed: a short one, the longest (« faire »), an English one.
void BM_ArticleTexteOuvrage(benchmark::State& etat, lexivor::OuvrageTextes::Sorte sorte, const char* mot) {
    const lexivor::OuvrageTextes ouvrage(sorte, sorte == lexivor::OuvrageTextes::Sorte::Littre
                                                    ? "/usr/share/stardict/dic"
                                                    : "/usr/share/dictd");
    if (!ouvrage.EstActif()) {
        etat.SkipWithError("ouvrage absent");
        return;
    }
    std::size_t sens = 0;
    for (auto _ : etat) {
        if (sorte == lexivor::OuvrageTextes::Sorte::Littre) {
            const auto articles = ouvrage.ArticlesLittre(mot);
            sens = articles.empty() ? 0 : articles[0].sens.size();
        } else {
            const auto articles = ouvrage.ArticlesGcide(mot);
            sens = articles.empty() ? 0 : articles[0].sens.size();
        }
        benchmark::DoNotOptimize(sens);
    }
    etat.counters["sens"] = static_cast<double>(sens);
}
BENCHMARK_CAPTURE(BM_ArticleTexteOuvrage, maisonnette, lexivor::OuvrageTextes::Sorte::Littre, "maisonnette")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArticleTexteOuvrage, ecureuil, lexivor::OuvrageTextes::Sorte::Littre, "ecureuil")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArticleTexteOuvrage, faire, lexivor::OuvrageTextes::Sorte::Littre, "faire")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArticleTexteOuvrage, house, lexivor::OuvrageTextes::Sorte::Gcide, "house")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArticleTexteOuvrage, go, lexivor::OuvrageTextes::Sorte::Gcide, "go")
    ->Unit(benchmark::kMicrosecond);
// ---- Word lists and WordNet.

namespace {

// What opening WordNet's files and the word indexes of both languages (already built in the cache
// folder) adds to the loaded modules: time and resident memory. Targets: under 150 ms and 40 MB.
void BM_OuvertureWordNetEtListes(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0 || lexivor::WordNet::TrouveDossier().EstVide()) {
        etat.SkipWithError("modules de langue ou wordnet-base absents");
        return;
    }
    // Built once beforehand (BM_ConstructionIndexListes measures that).
    lexivor::DonneIndexListes(kFrancais);
    lexivor::DonneIndexListes(kAnglais);
    double ms = 0, mo = 0;
    for (auto _ : etat) {
        lexivor::IndexFormes::Oublie();
        const double avant = MemoireResidente();
        const auto t0 = std::chrono::steady_clock::now();
        const auto wordnet = lexivor::WordNet::Ouvre(lexivor::WordNet::TrouveDossier());
        const auto fr = lexivor::DonneIndexListes(kFrancais);
        const auto en = lexivor::DonneIndexListes(kAnglais);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        mo = MemoireResidente() - avant;
        if (!wordnet || !fr || !en) {
            etat.SkipWithError("index absent");
            break;
        }
    }
    etat.counters["ouverture_ms"] = ms;
    etat.counters["Mo_ajoutes"] = mo;
    lexivor::FinaliseLib();
}
BENCHMARK(BM_OuvertureWordNetEtListes)->Unit(benchmark::kMillisecond)->Iterations(5);

// Building the derived tables once (antonyms, families, origins: every article of the Littré and
// GCIDE, WordNet's pointers, the French lemmas) into a fresh folder, on this one thread. Target:
// under two minutes.
void BM_ConstructionTablesDerivees(benchmark::State& etat) {
    lexivor::MetsDossiersDonnees({});
    const lexivor::TablesDerivees::Sources sources = lexivor::TablesDerivees::DonneSourcesCommunes();
    if (sources.littre.empty() || sources.gcide.empty() || sources.wordnet.EstVide()) {
        etat.SkipWithError("stardict-xmlittre, dict-gcide ou wordnet-base absent");
        return;
    }
    std::string modele = "/tmp/bench-tables-XXXXXX";
    if (!::mkdtemp(modele.data())) {
        etat.SkipWithError("dossier temporaire");
        return;
    }
    std::size_t antonymes = 0, familles = 0, origines = 0;
    for (auto _ : etat) {
        const auto tables = lexivor::TablesDerivees::Obtiens(sources, UniChemin::DepuisNatif(modele));
        for (const eLangue langue : {kFrancais, kAnglais}) {
            antonymes += tables->NombrePairesAntonymes(langue);
            familles += tables->NombreLiensFamilles(langue);
            origines += tables->NombreOrigines(langue);
        }
    }
    std::filesystem::remove_all(modele);
    etat.counters["paires_antonymes"] = static_cast<double>(antonymes);
    etat.counters["liens_familles"] = static_cast<double>(familles);
    etat.counters["origines"] = static_cast<double>(origines);
}
BENCHMARK(BM_ConstructionTablesDerivees)->Iterations(1)->Unit(benchmark::kSecond);

// Building the word index of a language once, from the dictionary's files (and WordNet's, for
// English) into a fresh cache folder. Target: under 30 s. Argument: 0 French, 1 English.
void BM_ConstructionIndexListes(benchmark::State& etat) {
    const eLangue langue = etat.range(0) == 1 ? kAnglais : kFrancais;
    TableErreursChargement erreurs;
    if (lexivor::InitLib(1 << langue, false, erreurs) != 0) {
        etat.SkipWithError("module de langue absent");
        return;
    }
    const std::string natif = lexivor::DonneModule(langue)->DonneCheminDictionnaire().Natif();
    const UniChemin dic = UniChemin::DepuisNatif(natif);
    const UniChemin aff = UniChemin::DepuisNatif(natif.substr(0, natif.size() - 4) + ".aff");
    std::string modele = "/tmp/bench-listes-XXXXXX";
    if (!::mkdtemp(modele.data())) {
        etat.SkipWithError("dossier temporaire");
        return;
    }
    std::size_t formes = 0, lemmes = 0, octets = 0;
    for (auto _ : etat) {
        lexivor::IndexFormes::Oublie();
        const auto index = lexivor::IndexFormes::Pour(aff, dic, langue, UniChemin::DepuisNatif(modele));
        if (!index) {
            etat.SkipWithError("construction impossible");
            break;
        }
        formes = index->DonneNombreFormes();
        lemmes = index->DonneNombreLemmes();
        etat.PauseTiming();
        octets = static_cast<std::size_t>(
            std::filesystem::file_size(lexivor::IndexFormes::DonneFichier(UniChemin::DepuisNatif(modele), dic).Natif()));
        std::filesystem::remove_all(modele + "/Formes");
        etat.ResumeTiming();
    }
    std::filesystem::remove_all(modele);
    lexivor::IndexFormes::Oublie();
    etat.counters["formes"] = static_cast<double>(formes);
    etat.counters["lemmes_wordnet"] = static_cast<double>(lemmes);
    etat.counters["Mo_fichier"] = static_cast<double>(octets) / (1024.0 * 1024.0);
    lexivor::FinaliseLib();
}
BENCHMARK(BM_ConstructionIndexListes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// One query on the French list, over a thousand varied forms of the index itself (every 97th form
// containing an "e"): the form exactly, its first four letters, its letters as an anagram key; and,
// for the record, contains and ends with (its last three letters). Targets: exact, prefix and
// anagram under 2 ms each. Argument: the query (IndexFormes::eListe); the near anagrams (partial,
// letters added, added and removed, substitutions) as the proposal lists ask them, ten at most.
void BM_RequeteListeFrancaise(benchmark::State& etat) {
    using eListe = lexivor::IndexFormes::eListe;
    const auto requete = static_cast<eListe>(etat.range(0));
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueFrancais, false, erreurs) != 0) {
        etat.SkipWithError("français absent");
        return;
    }
    const auto index = lexivor::DonneIndexListes(kFrancais);
    if (!index) {
        etat.SkipWithError("index absent");
        return;
    }
    lexivor::IndexFormes::LimitesListe tout;
    tout.maximum = 1000000;
    tout.duree = std::chrono::microseconds(0);
    std::vector<std::u16string> textes;
    const auto formes = index->Liste(eListe::kContient, u"e", tout).formes;
    for (std::size_t i = 0; i < formes.size() && textes.size() < 1000; i += 97) {
        const std::u16string f(formes[i].forme);
        textes.push_back(requete == eListe::kCommencePar ? f.substr(0, 4)
                         : requete == eListe::kFinitPar  ? f.substr(f.size() > 3 ? f.size() - 3 : 0)
                         : requete == eListe::kContient  ? f.substr(f.size() / 3, 3)
                                                         : f);
    }
    std::size_t trouvees = 0;
    std::vector<double> durees;
    lexivor::IndexFormes::LimitesListe limites;
    if (requete > eListe::kAnagramme)
        limites.maximum = 10;
    for (auto _ : etat) {
        for (const std::u16string& t : textes) {
            const auto t0 = std::chrono::steady_clock::now();
            trouvees += index->Liste(requete, t, limites).formes.size();
            durees.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(durees.begin(), durees.end());
    etat.counters["mediane_us"] = durees.empty() ? 0 : durees[durees.size() / 2];
    etat.counters["p99_us"] = durees.empty() ? 0 : durees[durees.size() * 99 / 100];
    etat.counters["max_us"] = durees.empty() ? 0 : durees.back();
    etat.counters["formes_par_requete"] =
        static_cast<double>(trouvees) / static_cast<double>(std::max<std::size_t>(1, durees.size()));
    lexivor::FinaliseLib();
}
BENCHMARK(BM_RequeteListeFrancaise)->DenseRange(0, 8)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Conjugation page

// verbiste's two files (package verbiste) read and checked whole: under 150 ms and 10 MB resident.
void BM_OuvertureVerbiste(benchmark::State& etat) {
    const UniChemin dossier = lexivor::DonneesVerbiste::TrouveDossier();
    if (dossier.EstVide()) {
        etat.SkipWithError("verbiste absent");
        return;
    }
    double memoire = 0;
    for (auto _ : etat) {
        const double avant = MemoireResidente();
        const auto verbiste = lexivor::DonneesVerbiste::Ouvre(dossier);
        etat.PauseTiming();
        memoire = std::max(memoire, MemoireResidente() - avant);
        benchmark::DoNotOptimize(verbiste->DonneNombreVerbes());
        etat.ResumeTiming();
    }
    etat.counters["Mo_residents"] = memoire;
}
BENCHMARK(BM_OuvertureVerbiste)->Unit(benchmark::kMillisecond)->Iterations(10);

// One conjugation page: the generator of a word result and its full XML, on varied verbs (French
// regular, irregular and pronominal-only, English regular and irregular): under 2 ms.
void BM_PageConjugaison(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, false, erreurs) != 0 || !lexivor::DonneesVerbiste::Commun()) {
        etat.SkipWithError("modules ou verbiste absents");
        return;
    }
    const auto analex = InterfaceAnalex::CreeInstance();
    std::vector<std::unique_ptr<InterfaceAnalex::MotResultat>> mots;
    for (const char* mot : {"aimer", "aller", "prendre", "souvenir", "finir", "asseoir", "jeter", "haïr"})
        mots.push_back(analex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kFrancais));
    for (const char* mot : {"go", "stop", "try", "see", "walk"})
        mots.push_back(analex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kAnglais));
    std::size_t octets = 0, i = 0;
    for (auto _ : etat) {
        const auto& mot = mots[i++ % mots.size()];
        if (!mot)
            continue;
        const auto generateur = analex->DonneGenerateurConjugaisons(*mot, nullptr);
        if (generateur)
            octets += static_cast<std::size_t>(generateur->DonneXML(2, 0, 0).Longueur());
    }
    etat.counters["unites_par_page"] =
        static_cast<double>(octets) / static_cast<double>(std::max<std::int64_t>(1, etat.iterations()));
    lexivor::FinaliseLib();
}
BENCHMARK(BM_PageConjugaison)->Unit(benchmark::kMillisecond);

// One espeak-ng call transcribing a whole French table (package espeak-ng); the figure is reported,
// the target is under 100 ms.
void BM_PhonetiqueUneTable(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, false, erreurs) != 0 || !lexivor::DonneesVerbiste::Commun()) {
        etat.SkipWithError("modules ou verbiste absents");
        return;
    }
    const auto analex = InterfaceAnalex::CreeInstance();
    const auto aimer = analex->DonneMotResultat(UniChaine(u"aimer"), nullptr, kFrancais);
    auto generateur = aimer ? analex->DonneGenerateurConjugaisons(*aimer, nullptr) : nullptr;
    if (!generateur) {
        etat.SkipWithError("aimer sans conjugaison");
        return;
    }
    lexivor::Conjugaison conjugaison = generateur->DonneConjugaison();
    std::vector<UniChaine> textes;
    for (const lexivor::LigneConjugaison* l : conjugaison.DonneLignes())
        textes.push_back(l->DonneTexte());
    for (auto _ : etat) {
        const auto t = lexivor::TranscritTextes(textes, kFrancais, lexivor::kAlphabetPhonetiqueAPI);
        if (!t.EstReussie()) {
            etat.SkipWithError(t.raison.EnUTF8().c_str());
            break;
        }
    }
    etat.counters["formes"] = static_cast<double>(textes.size());
    lexivor::FinaliseLib();
}
BENCHMARK(BM_PhonetiqueUneTable)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// ---- Co-occurrences derived from the dictionaries' texts.

namespace {

// Building a language's co-occurrence table once, from the data folders' sources into a fresh cache
// folder, on this one thread. Target: under two minutes. Argument: 0 French, 1 English.
void BM_ConstructionCoOccurrences(benchmark::State& etat) {
    const eLangue langue = etat.range(0) == 1 ? kAnglais : kFrancais;
    TableErreursChargement erreurs;
    if (lexivor::InitLib(1 << langue, false, erreurs) != 0) {
        etat.SkipWithError("module de langue absent");
        return;
    }
    std::string modele = "/tmp/bench-cooccurrences-XXXXXX";
    if (!::mkdtemp(modele.data())) {
        etat.SkipWithError("dossier temporaire");
        return;
    }
    const auto sources = lexivor::SourcesCoOccurrences::DesDossiersDonnees();
    const std::string fichier = lexivor::TableCoOccurrences::DonneFichier(modele, langue);
    lexivor::BilanConstruction bilan;
    for (auto _ : etat) {
        std::string erreur;
        if (!lexivor::TableCoOccurrences::Construis(langue, sources, fichier, 1, erreur, {}, &bilan)) {
            etat.SkipWithError(erreur.c_str());
            break;
        }
    }
    std::error_code ec;
    etat.counters["Mo_fichier"] = static_cast<double>(std::filesystem::file_size(fichier, ec)) / (1024.0 * 1024.0);
    std::filesystem::remove_all(modele, ec);
    etat.counters["phrases"] = static_cast<double>(bilan.phrases);
    etat.counters["mots"] = static_cast<double>(bilan.mots);
    etat.counters["vedettes"] = static_cast<double>(bilan.vedettes);
    etat.counters["cooccurrences"] = static_cast<double>(bilan.cooccurrences);
    lexivor::FinaliseLib();
}
BENCHMARK(BM_ConstructionCoOccurrences)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// One look-up of a word's co-occurrences with their examples, in the table already built in the
// user's cache folder (built first when missing). Target: under 1 ms.
void BM_RechercheCoOccurrences(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, false, erreurs) != 0) {
        etat.SkipWithError("modules de langue absents");
        return;
    }
    auto& service = lexivor::ServiceCoOccurrences::Commun();
    if (!service.Attends(kFrancais) || !service.Attends(kAnglais)) {
        etat.SkipWithError("sources absentes");
        return;
    }
    const std::pair<eLangue, const char*> mots[] = {{kFrancais, "cheval"}, {kFrancais, "maison"},
                                                    {kAnglais, "horse"},   {kAnglais, "house"}};
    std::size_t trouvees = 0;
    for (auto _ : etat)
        for (const auto& [langue, mot] : mots)
            trouvees += service.Donne(langue, mot).Nombre();
    etat.SetItemsProcessed(etat.iterations() * 4);
    etat.counters["par_mot"] = static_cast<double>(trouvees) / static_cast<double>(etat.iterations() * 4);
    lexivor::FinaliseLib();
}
BENCHMARK(BM_RechercheCoOccurrences)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The user's personal dictionary of 20,000 words: opened (read, checked, its words handed to the
// analyses) — target under 200 ms; one word saved into it (both files written, synced and renamed,
// the analyses' words filled again) — target under 50 ms.
std::filesystem::path DossierDicoPerso() {
    return std::filesystem::temp_directory_path() / "quillane-bench-dico-perso";
}

void BM_OuvertureDicoPerso(benchmark::State& etat) {
    const std::filesystem::path chemin = DossierDicoPerso() / "ouverture.qlf";
    bench::EcrisDicoPerso(chemin);
    for (auto _ : etat) {
        CtrlDicoPerso moteur(true);
        unsigned char numero = 0;
        UniChaine message;
        if (!moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif(chemin.string()), numero, message)) {
            etat.SkipWithError(message.EnUTF8().c_str());
            break;
        }
        benchmark::DoNotOptimize(numero);
        etat.PauseTiming(); // the engine's end is not the opening's
        moteur.SupprimeDico(numero);
        etat.ResumeTiming();
    }
}
BENCHMARK(BM_OuvertureDicoPerso)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EnregistrementMotDicoPerso(benchmark::State& etat) {
    const std::filesystem::path chemin = DossierDicoPerso() / "enregistrement.qlf";
    std::filesystem::remove(std::filesystem::path(chemin).replace_extension(".xml"));
    bench::EcrisDicoPerso(chemin);
    CtrlDicoPerso moteur(true);
    unsigned char numero = 0;
    UniChaine message;
    if (!moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif(chemin.string()), numero, message)) {
        etat.SkipWithError(message.EnUTF8().c_str());
        return;
    }
    int n = 0;
    for (auto _ : etat) {
        auto mot = moteur.NouveauMot(2, UniChaine::DepuisUTF8("quillanerie" + std::to_string(++n)), numero);
        if (!moteur.EnregistreMotModifiable(*mot, message)) {
            etat.SkipWithError(message.EnUTF8().c_str());
            break;
        }
    }
}
BENCHMARK(BM_EnregistrementMotDicoPerso)->Unit(benchmark::kMillisecond)->Iterations(20);

// What a new word's form says of itself (category, traits, inflected forms), on varied French forms
// known and unknown to the dictionary — target under 1 ms a word.
void BM_InferenceMotFrancais(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, false, erreurs) != 0) {
        etat.SkipWithError("modules absents ou endommagés");
        return;
    }
    static constexpr const char* kFormes[] = {"cheval", "chanteur", "glouval", "frimeau", "zorgeur", "plictif",
                                              "zapouiller", "travail", "actif", "maisonnette", "trucmuchement",
                                              "Grenouillac", "haricot", "hallebarde", "hôtel"};
    for (auto _ : etat)
        for (const char* forme : kFormes)
            benchmark::DoNotOptimize(lexivor::dicoperso::Infere(forme, kFrancais));
    etat.SetItemsProcessed(etat.iterations() * std::size(kFormes));
    lexivor::FinaliseLib();
}
BENCHMARK(BM_InferenceMotFrancais)->Unit(benchmark::kMicrosecond);

// A plain list of 100,000 distinct words imported into an empty dictionary, each word's language and
// forms inferred, the dictionary written once — target under 2 s.
void BM_Importation100000Lignes(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, false, erreurs) != 0) {
        etat.SkipWithError("modules absents ou endommagés");
        return;
    }
    const std::filesystem::path dossier = DossierDicoPerso() / "importation";
    std::filesystem::create_directories(dossier);
    const std::filesystem::path liste = dossier / "liste.txt";
    {
        std::mt19937 alea(119);
        static constexpr const char* kSyllabes[] = {"ba", "qui", "lo", "tre", "zor", "glu", "ven", "mi",
                                                    "dra", "sol", "ka", "pen", "tho", "rix", "vel", "nu"};
        static constexpr const char* kFins[] = {"al", "eau", "eur", "if", "er", "ique", "", "y", "ch"};
        std::ofstream f(liste, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 100000; ++i) {
            std::string mot;
            for (int s = 0, n = 2 + static_cast<int>(alea() % 3); s < n; ++s)
                mot += kSyllabes[alea() % 16];
            f << mot << kFins[alea() % 9] << i << "\n";
        }
    }
    int n = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        CtrlDicoPerso moteur(false);
        const std::filesystem::path cible = dossier / ("cible" + std::to_string(++n) + ".qlf");
        std::filesystem::remove(cible);
        std::filesystem::remove(std::filesystem::path(cible).replace_extension(".xml"));
        unsigned char numero = 0;
        UniChaine message;
        if (!moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif(cible.string()), UniChaine("cible"), numero, message)) {
            etat.SkipWithError(message.EnUTF8().c_str());
            break;
        }
        etat.ResumeTiming();
        const auto r = moteur.FaisImportationFichier(UniChemin::DepuisNatif(liste.string()), numero);
        etat.counters["mots"] = r.monNbDeMotsAjoutes;
    }
    lexivor::FinaliseLib();
}
BENCHMARK(BM_Importation100000Lignes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
