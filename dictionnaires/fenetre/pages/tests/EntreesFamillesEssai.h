#pragma once

// Lists of a word family made up for the tests (and the bench) of the families page: each word is an
// entry of the controller's kind, with its category, its category key, its entry number and flags.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/pages/ModeleFamilles.h"
#include "lexivor/InterfaceAnalex.h"

#include <memory>
#include <string>
#include <vector>

namespace essai_familles {

struct MotEssai {
    std::string mot;
    std::string categorie;
    std::string cle;
    std::int32_t numero = 0;
    std::uint32_t drapeaux = 0;
};

// The entries of the lists, owned here; `Listes()` gives them as the controller does.
class ListesEssai {
public:
    explicit ListesEssai(const std::vector<std::vector<MotEssai>>& listes) {
        for (const auto& liste : listes) {
            ModeleFamilles::Entrees entrees;
            for (const MotEssai& m : liste) {
                auto resultat = std::make_unique<InterfaceAnalex_MotResultat>(
                    kFrancais, UniChaine::DepuisUTF8(m.mot), UniChaine::DepuisUTF8(m.mot),
                    UniChaine::DepuisUTF8(m.categorie), m.numero, m.drapeaux);
                resultat->MetsCleCategorie(UniChaine::DepuisUTF8(m.cle));
                mesEntrees.push_back(std::make_unique<CtrlDictionnaires::MotResultat>(resultat.release(), true));
                entrees.push_back(mesEntrees.back().get());
            }
            mesListes.push_back(std::move(entrees));
        }
    }
    const std::vector<ModeleFamilles::Entrees>& Listes() const { return mesListes; }

private:
    std::vector<std::unique_ptr<CtrlDictionnaires::MotResultat>> mesEntrees;
    std::vector<ModeleFamilles::Entrees> mesListes;
};

// Three families of « école »: the lists 1, 2 and 3; entry numbers 1 to 8.
inline std::vector<std::vector<MotEssai>> TroisListes() {
    return {
        {{"école", "nom féminin", "nom", 1}, {"écolier", "nom masculin", "nom", 2}, {"Écolâtre", "nom masculin", "nom", 3, 0x100}},
        {{"scolaire", "adjectif", "adj", 4}, {"scolarité", "nom féminin", "nom", 5}},
        {{"scolariser", "verbe", "verbe", 6}, {"déscolarisé", "adjectif", "adj", 7}, {"École normale", "locution", "loc", 8}},
    };
}

// The rows as text: each word, "—" for a separator.
inline std::vector<std::string> Rangees(const ModeleFamilles& modele) {
    std::vector<std::string> rangees;
    for (int i = 0; i < modele.DonneNbLignes(); ++i) {
        const LigneFamille* ligne = modele.LignePourIndex(i);
        rangees.push_back(ligne->EstSeparatrice() ? "—" : ligne->DonneMot().EnUTF8());
    }
    return rangees;
}

} // namespace essai_familles
