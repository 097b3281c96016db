#pragma once

// Where a navigation history keeps what must outlive the run: the visited states as texts (oldest
// first), the back-and-forward list as codes into them, and the capacity of the visited list. The
// settings implement it for the dictionaries and the guides; tests use a plain record.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

class IStockageHistorique {
public:
    virtual ~IStockageHistorique() = default;

    // The most visited states remembered ("tailleListeHistorique").
    virtual std::uint32_t DonneTailleListeHistorique() const = 0;

    virtual std::vector<UniChaine> DonneEtatsHistorique() const = 0;
    virtual void MetsEtatsHistorique(const std::vector<UniChaine>& textes) = 0;

    virtual std::vector<std::int32_t> DonneFleches() const = 0;
    virtual void MetsFleches(const std::vector<std::int32_t>& codes) = 0;
};
