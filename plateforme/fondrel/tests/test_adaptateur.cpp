/*
 * Tests Adaptateur1, a tree of keyed nodes bound to plain C++ fields: InterneVersNatif gathers the
 * fields into a Valeur, and NatifVersInterne writes a Valeur back into them. Arbre builds the same
 * tree over whichever Champs a test gives it, so one record can be written out and read into
 * another. The tests go from the shape of the tree to a round trip through JSON, then to input
 * that is missing, out of range or of the wrong type.
 */
#include "fondrel/Adaptateur.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

#include <limits>

using sdd::Valeur;

namespace {

// The fields of a navigation record, bound the way the settings object binds its own.
struct Champs {
    UniChaine mot;
    bool estSurRecherche = false;
    std::uint32_t langue = 0;
    std::int32_t numero = 0;
    std::int64_t derniereUtilisation = 0;
    std::uint64_t grand = 0;
    std::vector<UniChaine> etats;
    std::vector<std::int32_t> fleches;
    std::vector<std::uint32_t> favoris;
};

// Root without key → section "guides" → leaves; plus a keyless section whose leaves sit beside them.
std::unique_ptr<Adaptateur1> Arbre(Champs& c) {
    // The leaves work on the fields of c through the addresses given here, so c must outlive the
    // tree. AjouteEnfant returns the child, which lets a section be filled after it is attached.
    auto racine = std::make_unique<Adaptateur1>(UniChaine());
    Adaptateur1* guides = racine->AjouteEnfant(new Adaptateur1("guides"));
    guides->AjouteEnfant(new Adaptateur1("mot", &c.mot));
    guides->AjouteEnfant(new Adaptateur1("estSurRecherche", &c.estSurRecherche));
    guides->AjouteEnfant(new Adaptateur1("langueDernierArticle", &c.langue));
    guides->AjouteEnfant(new Adaptateur1("histEtats", &c.etats));
    guides->AjouteEnfant(new Adaptateur1("histFleches", &c.fleches));
    Adaptateur1* aPlat = guides->AjouteEnfant(new Adaptateur1(UniChaine()));
    aPlat->AjouteEnfant(new Adaptateur1("numeroDeLArticleFR", &c.numero));
    Adaptateur1* bibliotheque = racine->AjouteEnfant(new Adaptateur1("bibliotheque"));
    bibliotheque->AjouteEnfant(new Adaptateur1("derniereUtilisation", &c.derniereUtilisation));
    bibliotheque->AjouteEnfant(new Adaptateur1("grand", &c.grand));
    bibliotheque->AjouteEnfant(new Adaptateur1("favoris", &c.favoris));
    return racine;
}

} // namespace

TEST(Adaptateur1, GenresEtTailles) {
    Champs c;
    auto racine = Arbre(c);
    Adaptateur1* guides = racine->DonneEnfant(0);
    EXPECT_EQ(racine->DonneType(), Adaptateur1::kSection);
    EXPECT_EQ(guides->DonneEnfant(0)->DonneType(), Adaptateur1::kChaine);
    EXPECT_EQ(guides->DonneEnfant(1)->DonneType(), Adaptateur1::kBooleen);
    EXPECT_EQ(guides->DonneEnfant(2)->DonneType(), Adaptateur1::kEntier);
    // The size is that of the bound field in bytes: 4 for the 32-bit langue, 8 for the 64-bit
    // derniereUtilisation.
    EXPECT_EQ(guides->DonneEnfant(2)->DonneTaille(), 4);
    EXPECT_EQ(racine->DonneEnfant(1)->DonneEnfant(0)->DonneTaille(), 8);
    Adaptateur1* etats = guides->DonneEnfant(3);
    EXPECT_EQ(etats->DonneType(), Adaptateur1::kListe);
    // The one child describes the type of the elements; it is there although the bound vector is
    // still empty.
    ASSERT_EQ(etats->DonneNombreEnfants(), 1);
    EXPECT_EQ(etats->DonneEnfant(0)->DonneType(), Adaptateur1::kChaine);
    EXPECT_TRUE(etats->DonneEnfant(0)->DonneCle().EstVide());
    // The element describes; it has no field of its own.
    EXPECT_FALSE(etats->DonneEnfant(0)->NatifVersInterne(Valeur("x")));
    EXPECT_TRUE(etats->DonneEnfant(0)->InterneVersNatif().EstNul());
    EXPECT_EQ(guides->DonneEnfant(4)->DonneType(), Adaptateur1::kVecteurEntiers);
    // guides has six children, so index 9 is past the end and gives null.
    EXPECT_EQ(guides->DonneEnfant(9), nullptr);
}

TEST(Adaptateur1, AllerRetourDeChaqueGenre) {
    Champs source;
    source.mot = UniChaine::DepuisUTF8("éléphant");
    source.estSurRecherche = true;
    // Above 2147483647, the largest signed 32-bit value, so a passage through a signed 32-bit
    // integer would show.
    source.langue = 4000000000u;
    source.numero = -7;
    source.derniereUtilisation = 1700000000123;
    // Beyond the signed 64-bit range, and too precise for a double: it must keep every digit
    // through JSON.
    source.grand = std::numeric_limits<std::uint64_t>::max() - 1;
    // The empty text in the middle must survive as an element, hence the size of 3 checked below.
    source.etats = {"<etat a=\"1\"/>", "", "deux"};
    source.fleches = {3, -1, 0};
    source.favoris = {4000000000u, 1};

    Valeur natif = Arbre(source)->InterneVersNatif();
    EXPECT_EQ(*natif.Chemin("guides.mot"), Valeur(UniChaine::DepuisUTF8("éléphant")));
    EXPECT_EQ(*natif.Chemin("guides.numeroDeLArticleFR"), Valeur(-7)); // keyless section: beside the others
    EXPECT_EQ(*natif.Chemin("guides.langueDernierArticle"), Valeur(4000000000));
    EXPECT_EQ(natif.Chemin("guides.histEtats")->Taille(), 3u);

    // Through JSON, as the store does.
    Valeur relu = Valeur::DepuisJSON(natif.EnJSON());
    // The defaults of this new record differ from the source in every field, so each equality
    // below shows that the field was really written.
    Champs cible;
    ASSERT_TRUE(Arbre(cible)->NatifVersInterne(relu));
    EXPECT_EQ(cible.mot, source.mot);
    EXPECT_EQ(cible.estSurRecherche, source.estSurRecherche);
    EXPECT_EQ(cible.langue, source.langue);
    EXPECT_EQ(cible.numero, source.numero);
    EXPECT_EQ(cible.derniereUtilisation, source.derniereUtilisation);
    EXPECT_EQ(cible.grand, source.grand);
    EXPECT_EQ(cible.etats, source.etats);
    EXPECT_EQ(cible.fleches, source.fleches);
    EXPECT_EQ(cible.favoris, source.favoris);
}

TEST(Adaptateur1, UneSectionAvecCleLitSaPropreValeur) {
    // The store hands a section with a key the value under that key.
    Champs c;
    Adaptateur1 guides("guides");
    guides.AjouteEnfant(new Adaptateur1("mot", &c.mot));
    // The value has no "guides" level: looking up a section's key is the work of whoever holds the
    // section, and InterneVersNatif likewise leaves that key out.
    EXPECT_TRUE(guides.NatifVersInterne(Valeur::DepuisJSON(R"({"mot": "chat"})")));
    EXPECT_EQ(c.mot, UniChaine("chat"));
    EXPECT_EQ(guides.InterneVersNatif(), Valeur::DepuisJSON(R"({"mot": "chat"})"));
}

TEST(Adaptateur1, ValeursManquantesOuDUnAutreTypeIgnorees) {
    Champs c;
    c.mot = "avant";
    c.langue = 2;
    c.numero = 9;
    c.etats = {"x"};
    c.fleches = {1};
    auto racine = Arbre(c);

    // The result is false when no field was taken: here for a value that is no dictionary, for an
    // empty one, and for one whose entries are all unusable.
    EXPECT_FALSE(racine->NatifVersInterne(Valeur(3)));
    EXPECT_FALSE(racine->NatifVersInterne(Valeur::NouveauDictionnaire()));
    EXPECT_FALSE(racine->NatifVersInterne(Valeur::DepuisJSON(R"({"guides": {
        "mot": 5, "estSurRecherche": "oui", "langueDernierArticle": -1,
        "numeroDeLArticleFR": 4294967296, "histEtats": "x", "histFleches": {}}})")));
    EXPECT_EQ(c.mot, UniChaine("avant"));
    EXPECT_FALSE(c.estSurRecherche);
    EXPECT_EQ(c.langue, 2u);
    // 4294967296 is 2^32: cut to 32 bits it would have become 0, but it is refused and the 9
    // stays.
    EXPECT_EQ(c.numero, 9);
    EXPECT_EQ(c.etats, std::vector<UniChaine>{"x"});
    EXPECT_EQ(c.fleches, std::vector<std::int32_t>{1});

    // Arrays keep their elements of the right type; booleans and integers stand for each other.
    EXPECT_TRUE(racine->NatifVersInterne(Valeur::DepuisJSON(R"({"guides": {
        "estSurRecherche": 1, "histEtats": ["a", 2, "b"], "histFleches": [1, "2", 3, 5000000000]}})")));
    EXPECT_TRUE(c.estSurRecherche);
    // The list is replaced, not extended: the old "x" is gone, and the integer 2 is dropped
    // without spoiling its neighbours.
    EXPECT_EQ(c.etats, (std::vector<UniChaine>{"a", "b"}));
    // "2" is a text and 5000000000 does not fit in 32 bits, so 1 and 3 are left.
    EXPECT_EQ(c.fleches, (std::vector<std::int32_t>{1, 3}));
}
