// The styled-text message a text host sends to the connector ({"InfosStyle":[…],"Nom":…,"Texte":…}),
// read as the agent reads it: the message, then its runs carried over to the host's UTF-16 units.

#include "Mutateur.h"

#include "connecteur-cocoa/ImplAgentTexteur.h"
#include "connecteur-cocoa/UtilInterfaceAgentTexteur.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

namespace {

template <class T> void VerifieStylesDansLeTexte(const sdd::ChaineTemplateAvecAttributs<T>& texte) {
    for (const auto& attribut : texte.DonneAttributs()) {
        EXPECT_GE(attribut.debut, 0);
        EXPECT_GT(attribut.longueur, 0);
        EXPECT_LE(attribut.debut + attribut.longueur, texte.Longueur());
    }
}

bool LisMessageStyle(std::string_view octets) {
    // The message reaches the agent as a string of the bus: invalid UTF-8 is already replaced.
    const UniChaine message = UniChaine::DepuisUTF8(octets);
    UniChaine nom(u"inchangé");
    sdd::ChaineNAvecAttributs lu;
    try {
        lu = UtilInterfaceAgentTexteur::LisMessageChaineAvecAttributs(message, nom);
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        EXPECT_EQ(nom, UniChaine(u"inchangé")) << "un message refusé a changé le nom";
        return false;
    }
    VerifieStylesDansLeTexte(lu);
    VerifieStylesDansLeTexte(ConvertisEnUTF16(lu));

    // What was read, written again, reads back the same.
    UniChaine autreNom;
    const sdd::ChaineNAvecAttributs relu = UtilInterfaceAgentTexteur::LisMessageChaineAvecAttributs(
        UtilInterfaceAgentTexteur::CreeMessageChaineAvecAttributs(lu), autreNom);
    EXPECT_EQ(relu.DonneTexte().Octets(), lu.DonneTexte().Octets());
    EXPECT_TRUE(relu.DonneAttributs() == lu.DonneAttributs());
    return true;
}

} // namespace

TEST(Fuzz, TexteStyle) {
    fuzz::Parcours("texte-style", 100000, LisMessageStyle);
}
