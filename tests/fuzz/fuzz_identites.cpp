// The identity blocks of detections, as the document's state file keeps those the user ignored: each
// record in its own block. The records read are then ordered together, as the table of ignored
// identities does with them.
//
// An input is a run of blocks (a VarElias length and its bytes), each holding one record.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "FrancaisEssai.h"

#include "correcteur/controle/IdentiteDetection.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"
#include "lexivor/MotsMoteur.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string EcrisIdentite(const IdentiteDetection& identite) {
    sdd::FluxSortie flux;
    identite.Serialise(flux, nullptr);
    return std::string(flux.DonneTampon().Vue());
}

bool LisIdentites(std::string_view octets) {
    sdd::TamponMemoire entree = sdd::TamponMemoire::DepuisOctets(octets);
    std::vector<IdentiteDetection> lues;
    bool refusee = false;
    try {
        while (!entree.EstALaFin()) {
            sdd::TamponMemoire bloc;
            LisTamponMemoire(entree, bloc);
            IdentiteDetection identite;
            try {
                identite.Deserialise(bloc, nullptr);
            } catch (int version) {
                EXPECT_EQ(version, IdentiteDetection::kErreurVersion);
                refusee = true;
                continue;
            }
            lues.push_back(std::move(identite));
        }
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        refusee = true;
    }
    std::set<IdentiteDetection> table;
    for (const IdentiteDetection& identite : lues) {
        // A record read writes itself back as the same record.
        const std::string ecrit = EcrisIdentite(identite);
        IdentiteDetection relue;
        sdd::TamponMemoire bloc = sdd::TamponMemoire::DepuisOctets(ecrit);
        relue.Deserialise(bloc, nullptr);
        EXPECT_EQ(EcrisIdentite(relue), ecrit);
        EXPECT_FALSE(identite < relue || relue < identite);
        table.insert(identite);
    }
    // The order is strict: no record before itself, never both ways.
    for (const IdentiteDetection& a : lues)
        for (const IdentiteDetection& b : lues)
            EXPECT_FALSE(a < b && b < a);
    return !refusee && !lues.empty();
}

// Reading a record asks whether its language is offered.
class FuzzIdentites : public AvecFrancaisCharge {};

}  // namespace

TEST_F(FuzzIdentites, Identites) {
    fuzz::Parcours("identites", 300000, LisIdentites);
}

// Writes the seeds with the records' own writer: run with --gtest_also_run_disabled_tests when the
// format changes.
TEST_F(FuzzIdentites, DISABLED_Graines) {
    auto ecris = [](const char* nom, const std::vector<IdentiteDetection>& identites) {
        sdd::FluxSortie flux;
        for (const IdentiteDetection& identite : identites) {
            sdd::FluxSortie bloc;
            identite.Serialise(bloc, nullptr);
            EcrisTamponMemoire(flux, bloc.DonneTampon());
        }
        fuzz::EcrisGraine("identites", nom, flux.DonneTampon().Vue());
    };
    auto identite = [](std::int32_t langue, std::uint32_t bits) {
        IdentiteDetection id;
        id.maLangue = langue;
        id.mesBitsVoulus = bits;
        return id;
    };

    IdentiteDetection complete = identite(kFrancais, 0x1F);
    complete.mesIdRangees.insert(7);
    complete.mesIdRangees.insert(-3);
    complete.mesIdRangees.insert(1200000);
    complete.monTexteJeton = IdentiteDetection::CopieTexte("cœur");
    complete.monTexteRemplacement = IdentiteDetection::CopieTexte("cœurs 𝄞");
    complete.maClasseParenthese = 3;
    complete.monMot = std::make_unique<MotPourPrismeMots>(kFrancais, UniChaine::DepuisUTF8("cœurs"),
                                                          UniChaine::DepuisUTF8("cœur"), kClasseNom, 0xA1B2C3D4u);
    complete.monTexteCommun = IdentiteDetection::CopieTexte("« commun »");
    ecris("complete.bin", {complete});

    IdentiteDetection texte = identite(kFrancais, IdentiteDetection::kVeutTexteJeton);
    texte.monTexteJeton = IdentiteDetection::CopieTexte("etre");
    IdentiteDetection sansIdentite = identite(kFrancais, 0);
    sansIdentite.monTexteCommun = IdentiteDetection::CopieTexte("x");
    IdentiteDetection rangees = identite(kFrancais, IdentiteDetection::kVeutIdRangees);
    rangees.mesIdRangees.insert(1);
    ecris("plusieurs.bin", {texte, sansIdentite, rangees, complete});

    // A language the program does not offer here, then one that no program knows.
    IdentiteDetection anglais = identite(kAnglais, IdentiteDetection::kVeutMot);
    anglais.monMot = std::make_unique<MotPourPrismeMots>(kAnglais, UniChaine("cats"), UniChaine("cat"),
                                                         kClasseNom, 17u);
    ecris("langues.bin", {anglais, identite(57, 0x1F), texte});
}
