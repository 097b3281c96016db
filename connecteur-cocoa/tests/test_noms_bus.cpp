// The bus names of text hosts: the escape of registered names and its way back, and the method names
// of the messages.

#include "connecteur-cocoa/bus/NomsBusTexteur.h"
#include "connecteur-cocoa/bus/ProxyQuilProtoTexteur.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// What the bus accepts as a well-known name: elements of [A-Za-z0-9_-] not starting with a digit,
// separated by dots, at least two, 255 characters at most.
bool EstNomBusValide(const std::string& nom) {
    if (nom.empty() || nom.size() > 255 || nom.front() == '.' || nom.back() == '.')
        return false;
    std::size_t elements = 1;
    bool debutElement = true;
    for (const char c : nom) {
        if (c == '.') {
            if (debutElement)
                return false;
            ++elements;
            debutElement = true;
            continue;
        }
        const bool chiffre = c >= '0' && c <= '9';
        const bool autorise =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || chiffre || c == '_' || c == '-';
        if (!autorise || (debutElement && chiffre))
            return false;
        debutElement = false;
    }
    return elements >= 2;
}

TEST(NomsBusTexteur, UnNomEnregistreFaitLAllerRetourParUnNomDeBusValide) {
    const std::size_t prefixe = kPrefixeNomBusTexteur.size();
    const std::u16string limite(255 - prefixe, u'a');
    const UniChaine noms[] = {
        UniChaine("Mail-4242-Message 1"),
        UniChaine::DepuisUTF8("Microsoft Outlook-77-Re: été à Zürich; \"tarifs\"=ok"),
        UniChaine("a_b"),    // the escape mark itself
        UniChaine("_5f"),    // something that looks escaped
        UniChaine("1abc"),   // a leading digit
        UniChaine("abc1"),   // a digit elsewhere stays
        UniChaine("a.b..c"), // the separator of elements
        UniChaine("-"),
        UniChaine::DepuisUTF8("Mail-1-\xF0\x9F\x98\x80"), // an emoji (a surrogate pair)
        UniChaine(std::u16string_view(limite)),           // exactly at the bus's limit
    };
    std::set<std::string> dejaVus;
    for (const UniChaine& nom : noms) {
        SCOPED_TRACE(nom.EnUTF8());
        const std::optional<std::string> nomBus = NomBusDepuisNomEnregistre(nom);
        ASSERT_TRUE(nomBus);
        EXPECT_TRUE(EstNomBusValide(*nomBus)) << *nomBus;
        EXPECT_TRUE(dejaVus.insert(*nomBus).second) << "two names, one bus name";
        const std::optional<UniChaine> retour = NomEnregistreDepuisNomBus(*nomBus);
        ASSERT_TRUE(retour);
        EXPECT_EQ(*retour, nom);
    }
    EXPECT_EQ(*NomBusDepuisNomEnregistre(UniChaine("a_b.1")),
              std::string(kPrefixeNomBusTexteur) + "a_5fb_2e1");
}

TEST(NomsBusTexteur, CertainsNomsNeVontJamaisSurLeBus) {
    const std::size_t prefixe = kPrefixeNomBusTexteur.size();
    const char16_t seul[] = {u'a', 0xD83D, 0};
    const UniChaine noms[] = {
        UniChaine(),
        UniChaine("!!local!!-0123abcd"),                // a document of the program
        UniChaine(std::u16string(256 - prefixe, u'a')), // one character too long
        UniChaine(std::u16string(90, u'.')),            // short, but three times longer escaped
        UniChaine(seul),                                // a lone surrogate
    };
    for (const UniChaine& nom : noms) {
        SCOPED_TRACE(nom.EnUTF8());
        EXPECT_FALSE(NomBusDepuisNomEnregistre(nom));
        EXPECT_EQ(ProxyQuilProtoTexteur::Cree(nom), nullptr);
    }
}

TEST(NomsBusTexteur, UnNomDeBusQuiNEstPasUnEchappementNeDesigneRien) {
    const std::string p(kPrefixeNomBusTexteur);
    const std::string noms[] = {
        "",
        "org.autre.Nom",
        p,                         // nothing after the prefix
        p + "a_5",                 // escape cut short
        p + "a_zz",                // not hexadecimal
        p + "a_5F",                // upper case: not the one spelling
        p + "_61",                 // an escaped letter
        p + "a_ff",                // a byte that is not UTF-8
        p + "a.b",                 // a second element
        p + "_21_21local_21_21-1", // a local name spelt for the bus
    };
    for (const std::string& nom : noms) {
        SCOPED_TRACE(nom);
        EXPECT_FALSE(NomEnregistreDepuisNomBus(nom));
    }
}

TEST(NomsBusTexteur, LesMethodesSontLesPartiesDuSelecteurJointesParUnSouligne) {
    EXPECT_EQ(NomMethodeBus(MessageTexteur::SelectionnePlage), "selectTextRangeFrom_to_leID");
    EXPECT_EQ(NomMethodeBus(MessageTexteur::DonneLongueurTexte), "textLength");
    EXPECT_EQ(NomMethodeBus(MessageTexteur::MetsExclureTexteRepris), "setExclureTexteRepris");
    EXPECT_EQ(NomMethodeBus(MessageTexteur::DonneContexte),
              "contextIntoZoneForWordFrom_to_into_locationOfWord");
    std::set<std::string> noms;
    for (const DescriptionMessageTexteur& description : kMessagesTexteur) {
        const std::string nom = NomMethodeBus(description.message);
        EXPECT_TRUE(noms.insert(nom).second) << nom;
        EXPECT_EQ(MessageDepuisNomMethodeBus(nom), description.message) << nom;
    }
    EXPECT_FALSE(MessageDepuisNomMethodeBus("selectTextRangeFrom:to:leID:"));
}

} // namespace
