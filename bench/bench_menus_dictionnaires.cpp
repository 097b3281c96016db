// The dictionaries window's menus rebuilt as they open, offscreen on the system's engine (target
// under 5 ms each): the favourites menu with 100 favourites (words of the French dictionary, one
// in five a search, three in ten English), opened in turn on French and English; the history menus
// with 100 titles each, shrinking and growing between openings; and the back and forward menus of
// the real history filled to its bound.

#include "ApplicationHorsEcran.h"
#include "MenusFenetresMesure.h"
#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/MotFavori.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "lexivor/CoOccurrences.h"
#include "lexivor/InterfaceAnalex.h"

#include <QApplication>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Words of the system's French dictionary, spread over it (flags dropped); none without it.
std::vector<UniChaine> MotsDuDictionnaire(std::size_t nombre) {
    std::ifstream fichier("/usr/share/hunspell/fr.dic");
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(fichier, ligne);)
        if (!ligne.empty() && !std::isdigit(static_cast<unsigned char>(ligne[0])))
            lignes.push_back(ligne.substr(0, ligne.find('/')));
    std::vector<UniChaine> mots;
    for (std::size_t i = 0; i < nombre && !lignes.empty(); ++i)
        mots.push_back(UniChaine::DepuisUTF8(lignes[(i * 7919) % lignes.size()]));
    return mots;
}

struct Montage {
    Montage() {
        ChargeMoteurSysteme("moteur", {});
        EnregistreEtatsDictionnaires();
        module = std::make_unique<FenBibliothequeImpl>(std::make_unique<essai_ouvrages::LiensNotes>(appels));
        module->Affiche();
        QApplication::processEvents();
    }
    ~Montage() {
        module.reset();
        lexivor::ServiceCoOccurrences::Commun().Oublie();
    }
    FenDictionnairesCocoaQt& Fen() { return *module->DonneFenDictionnaires(); }
    CtrlBibliothequeImpl& Ctrl() { return *module->DonneCtrlBibliothequeImpl(); }

    bool monApplication = (bench::ApplicationHorsEcran<QApplication>(), true);
    std::vector<std::string> appels;
    std::unique_ptr<FenBibliothequeImpl> module;
};

// The words, or the benchmark skipped when the dictionary is not there.
bool MotsOuSaute(benchmark::State& etat, std::vector<UniChaine>& mots) {
    mots = MotsDuDictionnaire(100);
    if (mots.size() < 100)
        etat.SkipWithError("dictionnaire français du système absent");
    return mots.size() == 100;
}

Montage& Commun() {
    static Montage montage;
    return montage;
}

void BM_MenuFavoris100(benchmark::State& etat) {
    Montage& m = Commun();
    std::vector<UniChaine> mots;
    if (!MotsOuSaute(etat, mots))
        return;
    for (const auto& favori : std::vector<std::shared_ptr<IFavori>>(m.Ctrl().DonneFavoris()))
        m.Ctrl().RetireObjetFavori(favori);
    for (std::size_t i = 0; i < mots.size(); ++i) {
        RequeteDictionnaireImpl requete(mots[i], RequeteDictionnaireImpl::kTypeRecherche);
        requete.MetsTypeDictionnaire(i % 5 == 0 ? 16 : 17);
        m.Ctrl().AjouteFavori(std::make_shared<MotFavori>(requete, UniChaine(u"Définitions"), i % 10 < 3 ? 2 : 1));
    }
    bench::MesureMenuFavoris(etat, m.Fen());
}
BENCHMARK(BM_MenuFavoris100)->Unit(benchmark::kMillisecond);

void BM_MenusHistorique100(benchmark::State& etat) {
    Montage& m = Commun();
    std::vector<UniChaine> mots;
    if (!MotsOuSaute(etat, mots))
        return;
    bench::MesureMenusHistorique(etat, m.Fen(), mots);
}
BENCHMARK(BM_MenusHistorique100)->Unit(benchmark::kMillisecond);

void BM_MenusHistoriqueReel(benchmark::State& etat) {
    Montage& m = Commun();
    const std::vector<UniChaine> mots = MotsDuDictionnaire(40);
    for (const UniChaine& mot : mots) {
        const auto resultat = InterfaceAnalex::CreeInstance()->DonneMotResultat(mot, nullptr, kFrancais);
        m.module->RechercheMot(mot, resultat.get(), 0, OptionRecherche(kFrancais));
        QApplication::processEvents();
    }
    // Halfway back, so that both menus have entries.
    m.Ctrl().Navigue(-10);
    bench::MesureMenusHistoriqueReels(etat, m.Fen());
}
BENCHMARK(BM_MenusHistoriqueReel)->Unit(benchmark::kMillisecond);

} // namespace
