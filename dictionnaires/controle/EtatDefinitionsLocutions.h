#pragma once

// EtatDefinitionsLocutions: the navigation state of the definitions and phrases page: beside the HTML
// page's part, the definitions and words to highlight (the words as encoded fragments, saved; the
// definitions are not), whether to go to the faulty phrases, and the hide-phrase-definitions option.

#include "fondation/DefinitionASurligner.h"
#include "fondation/EtatOuvrageHTML.h"

#include <set>
#include <vector>

class EtatDefinitionsLocutions : public EtatOuvrageHTML {
public:
    EtatDefinitionsLocutions() = default;
    EtatDefinitionsLocutions(const EtatDefinitionsLocutions&) = default;
    ~EtatDefinitionsLocutions() override;

    // "EtatDefinitionsLocutions.AllerAuxLocutionsFautives", "EtatDefinitionsLocutions.CacherDefDesLocutions",
    // one "EtatDefinitionsLocutions.FragmentsMotsASurligner.Mot" per word, then the HTML page's keys.
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    // The two flags (false when missing or not booleans), every child of the words' node whatever its
    // name, then the HTML page's part.
    void Charge(const boost::property_tree::ptree& arbre) override;

    std::set<DefinitionASurligner>& DonneDefinitionsASurligner() { return mesDefinitionsASurligner; }
    const std::set<DefinitionASurligner>& DonneDefinitionsASurligner() const { return mesDefinitionsASurligner; }
    std::vector<UniChaine>& DonneMotsASurligner() { return mesMotsASurligner; }
    const std::vector<UniChaine>& DonneMotsASurligner() const { return mesMotsASurligner; }
    bool DonneAllerAuxLocutionsFautives() const { return monAllerAuxLocutionsFautives; }
    void MetsAllerAuxLocutionsFautives(bool aller) { monAllerAuxLocutionsFautives = aller; }
    bool DonneCacherDefDesLocutions() const { return monCacherDefDesLocutions; }
    void MetsCacherDefDesLocutions(bool cacher) { monCacherDefDesLocutions = cacher; }

private:
    std::set<DefinitionASurligner> mesDefinitionsASurligner;
    std::vector<UniChaine> mesMotsASurligner;
    bool monAllerAuxLocutionsFautives = false;
    bool monCacherDefDesLocutions = false;
};
