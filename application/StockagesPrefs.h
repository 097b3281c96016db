#pragma once

// The settings object seen through the small interfaces of the classes that keep data in it:
// the navigation histories (IStockageHistorique) and the user defaults (IDefautsUtilisateur).
// Both write into the settings in memory; the owner saves the section and synchronises the store
// when it is done (Prefs::Sauvegarde, Prefs::Synchronise).

#include "fondation/IDefautsUtilisateur.h"
#include "fondation/IStockageHistorique.h"

class Prefs;

class StockageHistoriquePrefs : public IStockageHistorique {
public:
    enum eSection : int {
        kBibliotheque = 0, // the dictionaries
        kGuides = 1,
    };

    StockageHistoriquePrefs(Prefs& prefs, eSection section) : monPrefs(&prefs), maSection(section) {}

    // The library's "tailleListeHistorique" serves both histories; 0 (never set) reads as 50.
    std::uint32_t DonneTailleListeHistorique() const override;
    std::vector<UniChaine> DonneEtatsHistorique() const override;
    // Through Prefs::MetsEtatsHistoriqueBibliotheque (which stamps the time of last use) or its
    // guides counterpart.
    void MetsEtatsHistorique(const std::vector<UniChaine>& textes) override;
    std::vector<std::int32_t> DonneFleches() const override;
    void MetsFleches(const std::vector<std::int32_t>& codes) override;

private:
    Prefs* monPrefs;
    eSection maSection;
};

class DefautsUtilisateurPrefs : public IDefautsUtilisateur {
public:
    explicit DefautsUtilisateurPrefs(Prefs& prefs) : monPrefs(&prefs) {}

    sdd::Valeur DonneObjet(const UniChaine& cle) const override;
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override;

private:
    Prefs* monPrefs;
};
