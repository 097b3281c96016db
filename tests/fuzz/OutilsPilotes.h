#pragma once

// What several drivers share: writing their seeds, and the application's settings tree that the
// settings drivers feed.

#include "application/ReglagesQuillane.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace fuzz {

// Writes graines/<pilote>/<nom>: for the tests that make a driver's seeds with the production writer.
inline void EcrisGraine(std::string_view pilote, std::string_view nom, std::string_view contenu) {
    std::ofstream(std::string(QUILLANE_DOSSIER_GRAINES) + "/" + std::string(pilote) + "/" + std::string(nom),
                  std::ios::binary)
        << contenu;
}

// A copy of the application's settings tree joined with its linguistic settings (the model is made
// once: each input works on its own copy).
inline std::unique_ptr<ReglagesQuillane> CopieArbreReglages() {
    static const std::unique_ptr<ReglagesQuillane> modele = [] {
        auto arbre = std::make_unique<ReglagesQuillane>();
        arbre->AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
        return arbre;
    }();
    return ReglagesQuillane::Duplique(*modele);
}

// What the tree writes (JSON, or XML) reads back into a fresh copy as the same settings, written the same.
inline void VerifieRelectureReglages(const ReglagesQuillane& arbre, bool enXML) {
    const std::string ecrit = enXML ? arbre.SerialiseEnXML() : arbre.SerialiseEnJSON();
    const std::unique_ptr<ReglagesQuillane> relu = CopieArbreReglages();
    if (enXML)
        relu->DeserialiseDeXML(ecrit);
    else
        relu->DeserialiseDeJSON(ecrit);
    EXPECT_TRUE(relu->Egal(arbre));
    EXPECT_EQ(enXML ? relu->SerialiseEnXML() : relu->SerialiseEnJSON(), ecrit);
}

}  // namespace fuzz
