/*
 * Checks how the text of a navigation state is read back into an object, and how bad text is
 * refused. A refusal is an ErreurDeserialisation whose message gives the reason; a success returns
 * a state that the caller must give up with Relache. The class of the object read depends on the
 * creators registered in FabriqueEtats, which the tests share, so a test that registers a type
 * removes it before it ends.
 */
#include "fondation/EtatAbstrait.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/FabriqueEtats.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/Exceptions.h"

#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using sdd::exceptions::ErreurDeserialisation;

namespace {

// Optional for the reader: ClesManquantesPrennentLeurDefaut reads a text that starts directly at
// Version.
const std::string kEntete = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// The message of the refusal, or "" when the text was read.
std::string Refus(std::string_view texte) {
    // Only ErreurDeserialisation counts as a refusal. Any other exception goes through and fails
    // the test that called.
    try {
        EtatAbstrait* etat = DeserialiseEtatUTF8(texte);
        etat->Relache();
        return "";
    } catch (const ErreurDeserialisation& e) {
        return e.MessageComplet().EnUTF8();
    }
}

std::string Repete(const std::string& motif, int fois) {
    std::string s;
    for (int i = 0; i < fois; ++i)
        s += motif;
    return s;
}

// One bad text with the fragment its message has to contain; nom only labels a failure.
struct CasRefus {
    const char* nom;
    std::string texte;
    const char* raison; // part of the message
};

TEST(DeserialiseEtat, TextesRefusesAvecUneRaison) {
    // A readable text from which the truncated case is cut. Dropping 10 bytes leaves "</Eta" of
    // the 15-byte closing tag, so the cut falls inside the markup.
    const std::string bon = kEntete +
                            "<Version>1</Version><EtatAbstrait><ChaineCourante>chat</ChaineCourante>"
                            "</EtatAbstrait>";
    // Two rows depend on byte counts. The nul row gives its length, 20 + 15 + 3 = 38, because a
    // string built from the literal alone would stop at the nul. The isolated byte is at offset
    // 43, counted from 0: 20 for Version, 14 for the EtatAbstrait tag, 9 for the Ouvrage tag.
    const CasRefus cas[] = {
        {"vide", "", "vide"},
        {"pas du XML", "chat|12|u17", "XML mal formé"},
        {"tronqué", bon.substr(0, bon.size() - 10), "XML mal formé"},
        {"tronqué dans l’en-tête", kEntete.substr(0, 12), "XML mal formé"},
        {"balises croisées", "<Version>1<EtatAbstrait></Version></EtatAbstrait>",
         "XML mal formé (balise fermante </Version> inattendue)"},
        {"balise fermante orpheline", "<Version>1</Version></EtatAbstrait>", "XML mal formé"},
        {"caractère nul", std::string("<Version>1</Version><EtatAbstrait/>\0<x", 38), "caractère nul"},
        {"sans version", "<EtatAbstrait><NoMot>1</NoMot></EtatAbstrait>", "version absente"},
        {"version 2", "<Version>2</Version><EtatAbstrait/>", "version « 2 » inconnue"},
        {"version 0.5", "<Version>0.5</Version><EtatAbstrait/>", "inconnue"},
        {"version illisible", "<Version>un</Version><EtatAbstrait/>", "inconnue"},
        {"sans EtatAbstrait", "<Version>1</Version><Autre/>", "EtatAbstrait absent"},
        {"UTF-8 : octet isolé",
         "<Version>1</Version><EtatAbstrait><Ouvrage>\xE9t\xE9</Ouvrage></EtatAbstrait>",
         "UTF-8 non valide à l’octet 43"},
        {"UTF-8 : forme trop longue", "<Version>1</Version><EtatAbstrait>\xC0\xBC</EtatAbstrait>", "UTF-8"},
        {"UTF-8 : surrogate", "<Version>1</Version><EtatAbstrait>\xED\xA0\x80</EtatAbstrait>", "UTF-8"},
        {"UTF-8 : au-delà de U+10FFFF", "<Version>1</Version><EtatAbstrait>\xF4\x90\x80\x80</EtatAbstrait>",
         "UTF-8"},
        {"UTF-8 : séquence coupée à la fin", "<Version>1</Version><EtatAbstrait/>\xE2\x80", "UTF-8"},
        {"imbrication trop profonde", "<Version>1</Version><EtatAbstrait>" + Repete("<a>", 1000),
         "trop profondément"},
        // Closing tags that the reader skips, and a quote in a name that it does not take for one:
        // each level counts as the reader will build it.
        {"imbrication cachée par un type de document",
         "<Version>1</Version><EtatAbstrait>" + Repete("<a><!DOCTYPE x [<!E> </a> ]>", 300), "trop profondément"},
        {"imbrication cachée par une instruction",
         "<Version>1</Version><EtatAbstrait>" + Repete("<a><?x </a>?>", 300), "trop profondément"},
        {"imbrication cachée par une apostrophe dans un nom",
         "<Version>1</Version><EtatAbstrait><a'b>" + Repete("<c>", 300) + "'>", "trop profondément"},
        {"modulateur non booléen",
         "<Version>1</Version><EtatAbstrait><TypeDictionnaire>8</TypeDictionnaire></EtatAbstrait>"
         "<EtatOuvrageHTML><Modulateurs><Modulateur>oui</Modulateur></Modulateurs></EtatOuvrageHTML>",
         "valeur non convertible"},
    };
    // Needed by the last row: type 8 has to build an EtatOuvrageHTML for the modulator "oui" to be
    // read as a boolean and refused.
    FabriqueEtats::Enregistre(8, [] { return new EtatOuvrageHTML(); });
    for (const CasRefus& c : cas) {
        const std::string message = Refus(c.texte);
        // Refus returns an empty message for a text that was read, so an accepted row fails both
        // searches.
        EXPECT_NE(message.find("État de navigation illisible"), std::string::npos)
            << c.nom << ": " << message;
        EXPECT_NE(message.find(c.raison), std::string::npos) << c.nom << ": " << message;
    }
    FabriqueEtats::Retire(8);
}

// Cuts a valid text at every length from 0 to one byte short of the whole. Each prefix must give
// ErreurDeserialisation; another exception would leave the loop and fail the test.
TEST(DeserialiseEtat, ChaqueTroncatureEstRefuseeSansPlantage) {
    EtatOuvrageHTML etat;
    etat.MetsMot(UniChaine::DepuisUTF8("cœur"));
    // The accents, the curly apostrophe and the emoji take 2, 3 and 4 bytes in UTF-8, so some cuts
    // fall in the middle of a character.
    etat.MetsChaine(0, UniChaine::DepuisUTF8("l’été 😀"));
    const std::string texte = SerialiseEtatUTF8(etat);
    int lus = 0;
    for (std::size_t n = 0; n < texte.size(); ++n) {
        try {
            EtatAbstrait* lu = DeserialiseEtatUTF8(std::string_view(texte).substr(0, n));
            lu->Relache();
            ++lus;
        } catch (const ErreurDeserialisation&) {
        }
    }
    // Only a cut inside the trailing markup of the last element can still parse; none here does.
    EXPECT_EQ(lus, 0);
}

TEST(DeserialiseEtat, SurrogateIsoleDansUneUniChaine) {
    EtatAbstrait etat;
    UniChaine texte = SerialiseEtat(etat);
    // Half of a surrogate pair has no UTF-8 form. It is added to a text that is otherwise valid,
    // so it alone causes the refusal.
    texte += static_cast<char16_t>(0xD800);
    EXPECT_THROW(DeserialiseEtat(texte), ErreurDeserialisation);
}

TEST(DeserialiseEtat, ClesManquantesPrennentLeurDefaut) {
    // Older and partial states load: only "Version" and "EtatAbstrait" are required.
    EtatAbstrait* etat = DeserialiseEtatUTF8("<Version>1.0</Version><EtatAbstrait/>");
    // A missing type reads as 17, unlike a type out of range, which TypeHorsTableDonneLeType0
    // expects to give 0.
    EXPECT_EQ(etat->DonneTypeDictionnaire(), 17u);
    EXPECT_TRUE(etat->DonneMot().EstVide());
    etat->Relache();
}

// Reads one text twice, without and then with a creator for type 9. The registered creator decides
// the class, not the class that wrote the text: without one, a plain EtatAbstrait comes back and
// keeps the type number.
TEST(DeserialiseEtat, ClasseChoisieParLaFabrique) {
    EtatOuvrageHTML html;
    html.MetsTypeDictionnaire(9);
    const UniChaine texte = SerialiseEtat(html);

    EtatAbstrait* sansCreateur = DeserialiseEtat(texte);
    // typeid on the dereferenced pointer gives the exact dynamic class; a dynamic_cast to
    // EtatAbstrait would accept a derived one too.
    EXPECT_EQ(typeid(*sansCreateur), typeid(EtatAbstrait));
    EXPECT_EQ(sansCreateur->DonneTypeDictionnaire(), 9u);
    sansCreateur->Relache();

    FabriqueEtats::Enregistre(9, [] { return new EtatOuvrageHTML(); });
    EtatAbstrait* avecCreateur = DeserialiseEtat(texte);
    EXPECT_EQ(typeid(*avecCreateur), typeid(EtatOuvrageHTML));
    avecCreateur->Relache();
    // Puts the shared factory back as it was; the null result below confirms that no creator is
    // left for 9.
    FabriqueEtats::Retire(9);
    EXPECT_EQ(FabriqueEtats::CreeEtat(9), nullptr);
}

TEST(DeserialiseEtat, TypeHorsTableDonneLeType0) {
    EtatAbstrait etat;
    etat.MetsTypeDictionnaire(20);
    EtatAbstrait* lu = DeserialiseEtat(SerialiseEtat(etat));
    EXPECT_EQ(lu->DonneTypeDictionnaire(), 0u);
    lu->Relache();
}

} // namespace
