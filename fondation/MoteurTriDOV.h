#pragma once

// MoteurTriDOV: the stable sort of one list of sibling outline rows under sort descriptors. The
// rows are read once, in list order, each value turned at once into a small comparable record
// (texts normalised once and copied side by side), so that the merges read records rather than
// scattered rows; the answer is the new order of the positions.
//
// Descriptors count in priority order. Rows without a value come first, then numbers, then texts
// (attributed texts by their text); other values are all equal. Selectors: "compare:" (and any
// unknown one) by code unit, "caseInsensitiveCompare:" case ignored, "localizedCompare:" the
// program's locale comparison (UniChaine::CompareLocale), "localizedCaseInsensitiveCompare:" and
// "localizedStandardCompare:" the same with case ignored. The locale comparison reads each text's
// collation key, made once per row.

#include "fondation/ClefDOV.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DescripteurTri;
class LigneDOV;

class MoteurTriDOV {
public:
    // `descripteurs` is not empty and outlives the engine; `nombre`: the rows to come.
    MoteurTriDOV(const std::vector<DescripteurTri>& descripteurs, std::size_t nombre);
    ~MoteurTriDOV();
    MoteurTriDOV(const MoteurTriDOV&) = delete;
    MoteurTriDOV& operator=(const MoteurTriDOV&) = delete;

    // The key of the first descriptor: the one every comparison reads.
    const ClefDOV& DonneClefPrincipale() const;
    // Reads the row's values (loading them when needed), the descriptors' keys in order; the row
    // takes the next position.
    void Ajoute(LigneDOV& ligne);
    // The positions of the rows added, in sorted order.
    std::vector<std::uint32_t> DonneOrdre();

private:
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};
