#pragma once

// A navigation history's store kept in memory: what the settings would hold, for the tests and the
// fuzz drivers that save and read back a history.

#include "fondation/IStockageHistorique.h"

#include <cstdint>
#include <vector>

class StockageHistoriqueEssai : public IStockageHistorique {
public:
    std::uint32_t taille = 50;
    std::vector<UniChaine> textes;
    std::vector<std::int32_t> fleches;

    std::uint32_t DonneTailleListeHistorique() const override { return taille; }
    std::vector<UniChaine> DonneEtatsHistorique() const override { return textes; }
    void MetsEtatsHistorique(const std::vector<UniChaine>& t) override { textes = t; }
    std::vector<std::int32_t> DonneFleches() const override { return fleches; }
    void MetsFleches(const std::vector<std::int32_t>& codes) override { fleches = codes; }
};
