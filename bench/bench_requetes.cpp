// The dictionaries' requests as the library keeps them: 10,000 distinct requests with criteria
// written to their text form and read back (the recent requests and favourites of a long use; aim:
// under 50 ms), and a ten-criterion search through the criteria's three text forms and back (a
// saved search state, a favourite, a page link; aim: under 1 ms).

#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "lexivor/CritereRechercheAvancee.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Times how long criteria take to go out to text and come back as objects. One benchmark builds a
// fixed set of requests, then on each turn writes every one, reads it back and counts the valid
// results. The other takes a single group of criteria through three write and read pairs, the last
// of which also carries request and display options. Both prepare their input before the timed
// loop, so the figures cover the conversions and not the building.
constexpr int kNombreRequetes = 10000;

// Varied headwords, modes, languages and work types: no two requests alike.
std::vector<RequeteDictionnaireImpl> Requetes() {
    // The fixed seed, used with plain remainders, draws the same requests on every run, so that
    // timings can be compared.
    std::mt19937 alea(130);
    const char* const syllabes[] = {"ma", "son", "ch", "at", "ré", "pon", "dre", "li", "vre", "é", "té", "qu"};
    const int modes[] = {0, 3, 6, 9, 10};
    std::vector<RequeteDictionnaireImpl> requetes;
    requetes.reserve(kNombreRequetes);
    for (int i = 0; i < kNombreRequetes; ++i) {
        std::string mot;
        for (int s = 2 + static_cast<int>(alea() % 3); s > 0; --s)
            mot += syllabes[alea() % std::size(syllabes)];
        // The index is appended after this sign, so two requests differ even when their syllables
        // and mode coincide: the text for i = 4 ends in "*4", the one for i = 7 in "?7".
        mot += i % 2 ? "?" : "*";
        auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
        groupe->Remplis(UniChaine::DepuisUTF8(mot + std::to_string(i)), modes[alea() % std::size(modes)]);
        // One request in three, 3,334 of the 10,000, carries a second criterion, with a value from
        // 3 to 12.
        if (i % 3 == 0) {
            auto nombre = groupe->AjouteCritere(UniChaine(u"NombreLettres"));
            auto parametres = nombre->Parametres();
            parametres[CritereSimpleRechercheAvancee::kParametreResultatAttendu] =
                ValeurRechercheAvancee(static_cast<int>(3 + alea() % 10));
            // The value was set in a local copy of the parameters; this call hands it back to the
            // criterion.
            nombre->MetsParametres(parametres);
        }
        RequeteDictionnaireImpl requete(groupe, i % 2 ? kFrancais : kAnglais);
        requete.MetsTypeDictionnaire(static_cast<int>(alea() % 20));
        requetes.push_back(std::move(requete));
    }
    return requetes;
}

void RequetesEcritesEtRelues(benchmark::State& etat) {
    const std::vector<RequeteDictionnaireImpl> requetes = Requetes();
    for (auto _ : etat) {
        // Each valid result adds 1, and passing the sum to DoNotOptimize keeps the compiler from
        // dropping the work.
        std::size_t valides = 0;
        for (const RequeteDictionnaireImpl& requete : requetes)
            valides += RequeteDictionnaireImpl::Deserialise(requete.Serialise()).EstValide();
        benchmark::DoNotOptimize(valides);
    }
    etat.SetItemsProcessed(etat.iterations() * kNombreRequetes);
}
BENCHMARK(RequetesEcritesEtRelues)->Unit(benchmark::kMillisecond);

// The remainder i % 5 picks both the identifier and the type of value, so each kind appears twice.
// The numeric ones get 2 + i, which is 3, 6, 8 and 11 for i = 1, 4, 6 and 9.
CritereRechercheAvancee::Pointeur DixCriteres() {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::kOu);
    const char16_t* const idents[] = {u"Mot", u"NombreLettres", u"Categorie", u"Synonyme", u"Frequence"};
    for (int i = 0; i < 10; ++i) {
        auto critere = groupe->AjouteCritere(UniChaine(idents[i % 5]));
        auto parametres = critere->Parametres();
        parametres[CritereSimpleRechercheAvancee::kParametreResultatAttendu] =
            i % 5 == 3 ? ValeurRechercheAvancee(UniChaine(u"maison"), UniChaine(u"MR2.1.3.12.nom.maison"))
            : i % 5 == 2 ? ValeurRechercheAvancee(UniChaine(u"nomFeminin"))
            : i % 5 == 0 ? ValeurRechercheAvancee(UniChaine(u"ch?t|é;x"))
                         : ValeurRechercheAvancee(2 + i);
        critere->MetsParametres(parametres);
    }
    return groupe;
}

void DixCriteresParLesTroisFormes(benchmark::State& etat) {
    const CritereRechercheAvancee::Pointeur criteres = DixCriteres();
    CritereRechercheAvancee::OptionsRequete requete;
    requete[UniChaine(u"BitsLanguesActives")] = 2;
    requete[UniChaine(u"MaxMotsATrouver")] = 500;
    CritereRechercheAvancee::OptionsAffichage affichage;
    affichage[UniChaine(u"tri")] = UniChaine(u"mot");
    for (auto _ : etat) {
        auto a = CritereRechercheAvancee::Deserialise(criteres->Serialise());
        auto b = CritereRechercheAvancee::DeserialiseDeChaine(criteres->SerialiseEnChaine());
        // Fresh option tables on each turn, so that reading never starts from the entries of the
        // turn before.
        CritereRechercheAvancee::OptionsRequete r;
        CritereRechercheAvancee::OptionsAffichage f;
        auto c = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(
            criteres->SerialiseEnChaineAvecOptions(requete, affichage), r, f);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(DixCriteresParLesTroisFormes)->Unit(benchmark::kMicrosecond);

} // namespace
