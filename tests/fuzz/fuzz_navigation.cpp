// The XML form of values (the property trees of the settings and of the pages' saved details): the
// value reader, and the application's settings tree taking the values of such a text.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Valeur.h"
#include "fondrel/ValeurXML.h"

#include <gtest/gtest.h>


namespace {

bool LisValeurXML(std::string_view octets) {
    sdd::Valeur valeur;
    try {
        valeur = sdd::DepuisXML(octets);
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        return false;
    }
    // Keys read from XML are XML names: the value writes itself back and reads back equal.
    const std::string ecrit = sdd::EnXML(valeur);
    EXPECT_EQ(sdd::DepuisXML(ecrit), valeur) << ecrit;

    // The settings tree takes what it knows of it; what it writes reads back the same.
    const std::unique_ptr<ReglagesQuillane> arbre = fuzz::CopieArbreReglages();
    arbre->DeserialiseDeXML(octets);
    fuzz::VerifieRelectureReglages(*arbre, true);
    return true;
}

}  // namespace

TEST(Fuzz, Navigation) {
    fuzz::Parcours("navigation", 20000, LisValeurXML);
}

// Writes the seeds that the writers make: run with --gtest_also_run_disabled_tests when they change.
// The hand-written ones (comments, CDATA, entities, nodes without type) stay as they are.
TEST(FuzzGraines, DISABLED_Navigation) {
    const sdd::Valeur valeurs = sdd::Valeur::DepuisJSON(
        R"({"entiers":[0,-9223372036854775808,42],"reels":[0.5,-1.25e-3,1e308],"oui":true,"non":false,)"
        R"("rien":null,"texte":"été <&> \"𝄞\"","vide":"","octets":{"$octets":"AAEC/w=="},)"
        R"("imbrique":{"liste":[[1],{"a":"b"}],"dico":{}}})");
    fuzz::EcrisGraine("navigation", "valeurs.xml", sdd::EnXML(valeurs));
    const std::unique_ptr<ReglagesQuillane> arbre = fuzz::CopieArbreReglages();
    arbre->PrendsValeurAleatoire(11);
    fuzz::EcrisGraine("navigation", "reglages-verrouilles.xml", arbre->SerialiseEnXML(eFiltreReglagesVerrouillays));
}
