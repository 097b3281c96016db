/*
 * Replaces the storage side of Prefs with a log in memory: a save appends its key to a list, a
 * synchronisation reports success without doing anything, and the other overridden queries return
 * constants.
 */
#pragma once

// The application's settings for the corrector's tests: fixed answers for what the tests do not look
// at, and the keys saved, in order.

#include "application/Prefs.h"

#include <optional>
#include <string>
#include <vector>

class PrefsEssai : public Prefs {
public:
    using Prefs::Prefs;
    // Keys are stored as UTF-8 text in call order and repeats are not merged, so a key saved twice
    // appears twice and a test can check both order and count.
    void Sauvegarde(const UniChaine& cle) override { sauvegardes.push_back(cle.EnUTF8()); }
    bool Synchronise(bool) override { return true; }
    UniChaine DonneNomPolice(int) const override { return {}; }
    int DonneTaillePolice(int) const override { return 12; }
    std::optional<DescriptionPolice> DonnePolice(int) const override { return std::nullopt; }
    bool DonneWikipediaFiltrerContenuAdulte() const override { return false; }
    int DonneDictionnairesFiltrerContenuAdulte() const override { return 0; }
    bool DonneAccesRechercheWeb() const override { return true; }
    bool DonneWikipediaAccesPermis() const override { return true; }
    std::vector<UniChaine> DonneComplementsUtilisateur() const override { return {}; }
    int DonneMoteurRecherche() const override { return 0; }
    int DonneMoteurCartes() const override { return 0; }
    bool DonneMoteurGDT() const override { return true; }
    bool DonneMoteurTermium() const override { return true; }

    std::vector<std::string> sauvegardes;
};
