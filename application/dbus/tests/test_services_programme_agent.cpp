// The mail setting that the connector plug-ins read through the program's services: quoted text is
// excluded unless the user's settings say otherwise.

#include "application/dbus/ServicesProgrammeAgent.h"
#include "application/texteurs/ServicesProgramme.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ServicesProgrammeAgent, LExclusionDuTexteReprisVautVraiSaufReglageContraire) {
    struct Cas {
        const char* json;
        bool exclure;
    };
    // In the first four rows the path to the key breaks off, and the default of true holds. In the
    // others the key is there: 256 comes out false because its low byte is 0, the text "12" counts
    // as non-zero, and an array gives true even around a 0.
    const Cas cas[] = {
        {R"({})", true},
        {R"({"reglages":{}})", true},
        {R"({"reglages":{"balises":{}}})", true},
        {R"({"reglages":7})", true},
        {R"({"reglages":{"balises":{"exclureTexteReprisCourriel":false}}})", false},
        {R"({"reglages":{"balises":{"exclureTexteReprisCourriel":true}}})", true},
        {R"({"reglages":{"balises":{"exclureTexteReprisCourriel":0}}})", false},
        {R"({"reglages":{"balises":{"exclureTexteReprisCourriel":256}}})", false}, // read as a byte
        {R"({"reglages":{"balises":{"exclureTexteReprisCourriel":"0"}}})", false},
        {R"({"reglages":{"balises":{"exclureTexteReprisCourriel":"12"}}})", true},
        {R"({"reglages":{"balises":{"exclureTexteReprisCourriel":[0]}}})", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(LisExclusionTexteReprisCourriel(sdd::Valeur::DepuisJSON(c.json)), c.exclure) << c.json;
}

TEST(ServicesProgrammeAgent, SansAgentBrancheLesServicesGardentLeursReponsesNeutres) {
    ServicesProgramme& services = ServicesProgramme::Global();
    // The services object is global to the process, so whatever an earlier test plugged in is
    // removed before the neutral answers are checked.
    services.MetsServicesAgent(nullptr, nullptr);
    EXPECT_TRUE(services.ExclureTexteReprisCourriel());
    EXPECT_FALSE(services.EnvoieCourrielParWebSocket(UniChaine("Mail-1-x"), UniChaine("QuillaneMail")));
    UniChaine vu;
    // Both functions answer the opposite of the neutral values, which shows that the services
    // really ask them.
    services.MetsServicesAgent([] { return false; },
                               [&](const UniChaine& identificateur, const UniChaine&) {
                                   vu = identificateur;
                                   return true;
                               });
    EXPECT_FALSE(services.ExclureTexteReprisCourriel());
    EXPECT_TRUE(services.EnvoieCourrielParWebSocket(UniChaine("Mail-1-x"), UniChaine("QuillaneMail")));
    EXPECT_EQ(vu, UniChaine("Mail-1-x"));
    // The second function refers to the local vu, so it must be unplugged before the scope ends.
    // The checks above are EXPECT, not ASSERT, and a failed one still reaches this line.
    services.MetsServicesAgent(nullptr, nullptr);
}

} // namespace
