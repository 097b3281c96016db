/*
 * Reads and writes both pass through the adapter's conversions against one native dictionary,
 * which lives as long as the object.
 */
#pragma once

// A settings object for the controller's tests: its store is one dictionary in memory.

#include "application/Prefs.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/Valeur.h"

class ReglagesEssai : public PreferencesQuillaneMultiProjets {
public:
    ReglagesEssai() : PreferencesQuillaneMultiProjets(static_cast<PrefsLingPub*>(nullptr)) {}
    bool DonneValeur(Adaptateur1* adaptateur) override { return adaptateur->NatifVersInterne(stock); }
    void MetsValeur(Adaptateur1* adaptateur) override {
        const sdd::Valeur valeur = adaptateur->InterneVersNatif();
        // Merges key by key: a key already stored is overwritten, and keys absent from the
        // adapter's dictionary keep their earlier value.
        for (const auto& [cle, v] : valeur.DonneDictionnaire())
            stock[cle] = v;
    }
    bool Synchronise(bool) override { return true; }
    sdd::Valeur stock = sdd::Valeur::NouveauDictionnaire();
};
