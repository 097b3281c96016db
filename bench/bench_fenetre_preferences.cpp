// The preferences window: opened (a fresh copy of the settings, the list, and the panel built) on the
// largest panel of the settings tree, and OK without any change, offscreen.

#include "ApplicationHorsEcran.h"

#include "application/ReglagesQuillane.h"
#include "fondrel/Reglage.h"
#include "preferences/FenPreferences.h"
#include "preferences/ListePanneauPreferenceViewController.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

int NombreNoeuds(const Reglage& noeud) {
    int n = 1;
    for (int i = 0; i < noeud.DonneNbEnfants(); ++i)
        n += NombreNoeuds(*noeud.DonneEnfant(i));
    return n;
}

// The panel with the most nodes, by its position in the fully expanded list.
int PositionPlusGrandPanneau(const ListePanneauPreferenceViewController& liste) {
    int position = 0, meilleure = 1, taille = 0;
    for (const auto& section : liste.donnees()) {
        ++position;
        for (Reglage* panneau : section.panneaux) {
            if (const int n = NombreNoeuds(*panneau); n > taille) {
                taille = n;
                meilleure = position;
            }
            ++position;
        }
    }
    return meilleure;
}

void OuvertureSurLePlusGrandPanneau(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    FenPreferences fenetre;
    fenetre.raz();
    const int position = PositionPlusGrandPanneau(*fenetre.listePanneauPreferenceVC());
    for (auto _ : etat) {
        fenetre.raz();
        fenetre.listePanneauPreferenceVC()->afficherPanneau(position);
        fenetre.show();
        benchmark::DoNotOptimize(fenetre.sizeHint());
    }
    etat.SetLabel(fenetre.panneau()->DonneTitre().EnUTF8());
}
BENCHMARK(OuvertureSurLePlusGrandPanneau)->Unit(benchmark::kMillisecond);

void OKSansChangement(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    FenPreferences fenetre;
    fenetre.raz();
    for (auto _ : etat) {
        fenetre.show();
        fenetre.boutonOK();
    }
}
BENCHMARK(OKSansChangement)->Unit(benchmark::kMillisecond);

} // namespace
