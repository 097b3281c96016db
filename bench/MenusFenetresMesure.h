#pragma once

// The menus of a module window (the dictionaries, the guides) rebuilt as they open: the favourites
// menu, opened in turn on French and English; the back and forward menus from titles, one opening
// with the whole list, the next with part of it, so that entries are removed, then made again; and
// from the window's own history.

#include "fondrel/UniChaine.h"

#include <QMenu>

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {

// `Fenetre` has menuFavoris(), setLangueMenuFavoris(langue) and menuWillOpen(menu).
template <class Fenetre> void MesureMenuFavoris(benchmark::State& etat, Fenetre& fenetre) {
    QMenu* menu = fenetre.menuFavoris();
    int langue = 1;
    for (auto _ : etat) {
        fenetre.setLangueMenuFavoris(langue);
        fenetre.menuWillOpen(menu);
        benchmark::DoNotOptimize(menu->actions().size());
        langue = 3 - langue;
    }
    etat.counters["entrees"] = static_cast<double>(menu->actions().size());
}

// `Fenetre` has menuHistorique(segment) and remplisMenuHistorique(menu, titres).
template <class Fenetre>
void MesureMenusHistorique(benchmark::State& etat, Fenetre& fenetre, const std::vector<UniChaine>& titres) {
    const std::vector<UniChaine> partie(titres.begin() + static_cast<long>(titres.size() * 2 / 5), titres.end());
    QMenu* arriere = fenetre.menuHistorique(0);
    QMenu* avant = fenetre.menuHistorique(1);
    bool entier = true;
    for (auto _ : etat) {
        fenetre.remplisMenuHistorique(arriere, entier ? titres : partie);
        fenetre.remplisMenuHistorique(avant, entier ? partie : titres);
        benchmark::DoNotOptimize(arriere->actions().size() + avant->actions().size());
        entier = !entier;
    }
}

// The same menus rebuilt from the window's own history as they open (menuNeedsUpdate).
template <class Fenetre> void MesureMenusHistoriqueReels(benchmark::State& etat, Fenetre& fenetre) {
    QMenu* arriere = fenetre.menuHistorique(0);
    QMenu* avant = fenetre.menuHistorique(1);
    for (auto _ : etat) {
        fenetre.menuNeedsUpdate(arriere);
        fenetre.menuNeedsUpdate(avant);
        benchmark::DoNotOptimize(arriere->actions().size() + avant->actions().size());
    }
    etat.counters["arriere"] = static_cast<double>(arriere->actions().size());
    etat.counters["avant"] = static_cast<double>(avant->actions().size());
}

} // namespace bench
