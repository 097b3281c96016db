// Word keys, groups of repeated words, their unions and the incremental grouping over the text.

#include "ControleurEssai.h"
#include "ReglageTemporaire.h"
#include "correcteur/controle/AlgorithmeRepetitionIncremental.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/EntreeDetectionIntervale.h"
#include "correcteur/controle/GroupeRepetition.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::array<std::uint8_t, 4> kAncre = {0, 1, 0, 0};
constexpr std::array<std::uint8_t, 4> kParagraphe = {0, 1, 0, 1};

// The tokens of a sentence whose text is `mot`.
std::vector<int> Jetons(const Affichage& r, const std::string& mot) {
    std::vector<int> jetons;
    for (int t = 0; t < r.DonneNombreJetons(); ++t)
        if (r.DonneTexteJeton(t).EnUTF8() == mot)
            jetons.push_back(t);
    return jetons;
}

// The entries of the repetitions in a sentence: their first tokens.
std::vector<unsigned> EntreesRepetition(const Affichage& r) {
    std::vector<unsigned> jetons;
    for (const EntreeDetectionIntervale* e : r.DonneIntervalles())
        if (e->DonneCategorie() == 12)
            jetons.push_back(e->DonneRangee()->DonneDebutIntervalle());
    return jetons;
}

// A sentence's words as a test writes them, key after key, made into word data at once.
struct Mots {
    std::vector<std::pair<CleMot, OccurrenceMot>> paires;
    operator DonneesMots() && { return DonneesMots::Construis(std::move(paires)); }
};

// Every occurrence of `mot` in the sentence under `cle`, with `drapeaux`.
void AjouteMot(Mots& mots, Affichage* r, const std::string& mot, const CleMot& cle,
               std::array<std::uint8_t, 4> drapeaux = kAncre) {
    for (int t : Jetons(*r, mot))
        mots.paires.emplace_back(cle, OccurrenceMot(r, t, drapeaux, 0));
}

// Three sentences in which "chat" occurs twice, then twice far apart, then twice: the middle one
// links the two others at the shortest reach (12 words), which they do not reach on their own.
const std::u16string kTexteRepetitions = u"Le chat dort et le chat rit. Un chat a vu le gros chien noir et puis un autre chat ici. "
                              u"Le chat boit et le chat court.";

class Repetitions : public Controleur {
protected:
    // The text shown by the scripted engine; its sentences in order.
    std::vector<Affichage*> Ouvre(const std::u16string& texte = kTexteRepetitions) {
        OuvreScript("langue | fr\n", texte);
        std::vector<Affichage*> phrases;
        for (int i = 0; i < monControleur->DonneFlux().DonneNombreAffichees(); ++i)
            phrases.push_back(monControleur->DonneFlux().DonneAffichee(i));
        // Each test says which words the sentences have.
        for (Affichage* r : phrases)
            MetsMots(r, {});
        return phrases;
    }
    AlgorithmeRepetitionIncremental& Algorithme() { return *monControleur->DonneRepetitions(); }
    // The sentence takes new word data, leaving the groups and joining them again as the program does.
    void MetsMots(Affichage* r, DonneesMots donnees) {
        Algorithme().RetirePhrase(r, false);
        r->MetsDonneesMots(std::move(donnees));
        Algorithme().AjoutePhrase(r);
    }
    // "chat" under `cle` in every sentence.
    void MetsChat(const std::vector<Affichage*>& phrases, const CleMot& cle) {
        for (Affichage* r : phrases) {
            Mots d;
            AjouteMot(d, r, "chat", cle);
            MetsMots(r, std::move(d));
        }
    }
    // The groups of a key as (sentence index, token) lists.
    std::vector<std::vector<std::pair<int, int>>> Groupes(const CleMot& cle) {
        std::vector<std::vector<std::pair<int, int>>> groupes;
        const auto it = Algorithme().DonneGroupes().find(cle);
        if (it == Algorithme().DonneGroupes().end())
            return groupes;
        for (const GroupeRepetition& g : it->second) {
            groupes.emplace_back();
            for (const ReferenceJeton& r : g.DonneJetons())
                groupes.back().emplace_back(r.DonnePhrase()->DonneIndice(), r.DonneJeton());
        }
        return groupes;
    }
};

const CleMot kChat(7, 2);

} // namespace

TEST(CleMot, LIdentiteSeCompareSansSigne) {
    EXPECT_TRUE(CleMot(1, 0) < CleMot(4294967295u, 0));
    EXPECT_FALSE(CleMot(4294967295u, 0) < CleMot(1, 0));
    EXPECT_TRUE(CleMot(1, -1) < CleMot(1, 0));
    EXPECT_NE(CleMot(1, 2), CleMot(1, 3));
}

// An occurrence gives back what it was made with, wherever it lies among others.
TEST(CleMot, UneOccurrenceRendCeQuElleARecu) {
    struct Cas {
        std::uintptr_t phrase;
        int jeton;
        std::array<std::uint8_t, 4> drapeaux;
        std::int32_t valeur;
    };
    // Sentences are only compared, never reached: any address will do.
    const Cas cas[] = {
        {0, 0, {0, 0, 0, 0}, 0},
        {~std::uintptr_t{0} - 7, std::numeric_limits<int>::max(), {255, 1, 0, 7},
         std::numeric_limits<std::int32_t>::min()},
        {0x7f12'3456'78a0, -1, {1, 2, 3, 4}, std::numeric_limits<std::int32_t>::max()},
    };
    std::vector<OccurrenceMot> occurrences;
    for (const Cas& c : cas)
        occurrences.emplace_back(reinterpret_cast<Affichage*>(c.phrase), c.jeton, c.drapeaux, c.valeur);
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        const OccurrenceMot& o = occurrences[i];
        EXPECT_EQ(o.DonnePhrase(), reinterpret_cast<Affichage*>(cas[i].phrase)) << i;
        EXPECT_EQ(o.DonneReference(), ReferenceJeton(reinterpret_cast<Affichage*>(cas[i].phrase), cas[i].jeton)) << i;
        EXPECT_EQ(o.DonneJeton(), cas[i].jeton) << i;
        EXPECT_EQ(o.DonneDrapeaux(), cas[i].drapeaux) << i;
        EXPECT_EQ(o.DonneValeur(), cas[i].valeur) << i;
    }
}

TEST_F(Repetitions, DeDeuxGroupesAuxMemesBoutsLePlusPetitVientDAbord) {
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    GroupeRepetition petit(kChat), grand(kChat);
    for (int t : {1, 5}) {
        petit.Ajoute(ReferenceJeton(p[0], t));
        grand.Ajoute(ReferenceJeton(p[0], t));
    }
    grand.Ajoute(ReferenceJeton(p[0], 3));
    EXPECT_TRUE(petit < grand);
    EXPECT_FALSE(grand < petit);
    // The key comes first, and an empty group is neither before nor after one of its key.
    EXPECT_TRUE(grand < GroupeRepetition(CleMot(8, 0)));
    EXPECT_FALSE(GroupeRepetition(kChat) < petit);
    EXPECT_FALSE(petit < GroupeRepetition(kChat));

    EXPECT_TRUE(petit.Couvre(ReferenceJeton(p[0], 3)));
    EXPECT_FALSE(petit.Contient(ReferenceJeton(p[0], 3)));
    EXPECT_TRUE(GroupesSeCroisent(petit.DonneJetons(), grand.DonneJetons()));
    GroupeRepetition ailleurs(kChat);
    ailleurs.Ajoute(ReferenceJeton(p[1], 1));
    EXPECT_FALSE(GroupesSeCroisent(petit.DonneJetons(), ailleurs.DonneJetons()));
    EXPECT_EQ(GroupeRepetition::Union(petit, ailleurs).DonneTaille(), 3u);
}

// The union marks its tokens in their sentences, the first one as the first of the group; without
// its only group it is empty and every token is unmarked.
TEST_F(Repetitions, SansSonSeulGroupeLUnionDemarqueTousSesJetons) {
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    GroupeRepetition g(kChat);
    g.Ajoute(ReferenceJeton(p[0], 5));
    g.Ajoute(ReferenceJeton(p[2], 1));
    GroupeRepetition::Jetons libres = {ReferenceJeton(p[0], 5)};
    UnionGroupeRepetition::Phrases touchees;
    UnionGroupeRepetition u(g, libres, &touchees);
    EXPECT_TRUE(libres.empty());
    EXPECT_EQ(touchees, (UnionGroupeRepetition::Phrases{p[0], p[2]}));
    EXPECT_EQ(EntreesRepetition(*p[0]), std::vector<unsigned>{5});
    EXPECT_EQ(EntreesRepetition(*p[2]), std::vector<unsigned>{1});
    EXPECT_EQ(u.DonneRangee()->DonneNombreEnfants(), 2);
    EXPECT_TRUE((*p[0]->DonneIntervalles().begin())->EstPremiereRepetition());
    EXPECT_TRUE(u.Contient(ReferenceJeton(p[2], 1)));

    // The same tokens again: marked once each, the first one still alone as the first.
    u.Ajoute(g, libres, &touchees);
    EXPECT_EQ(u.DonneJetons().size(), 2u);
    EXPECT_EQ(u.DonneRangee()->DonneNombreEnfants(), 2);
    EXPECT_FALSE((*p[2]->DonneIntervalles().begin())->EstPremiereRepetition());

    u.RetireGroupe(g, libres, &touchees);
    EXPECT_TRUE(u.EstVide());
    EXPECT_TRUE(EntreesRepetition(*p[0]).empty());
    EXPECT_TRUE(EntreesRepetition(*p[2]).empty());
    EXPECT_EQ(u.DonneRangee()->DonneNombreEnfants(), 0);
}

// Closeness of two occurrences of a word, counted in words within the reach.
TEST_F(Repetitions, ProximiteDeDeuxOccurrences) {
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    const int motsPremiere = p[0]->DonneNombreMots();
    ASSERT_EQ(motsPremiere, 7);
    const OccurrenceMot debut(p[0], 1, kAncre, 0), fin(p[0], 5, kAncre, 0);
    const OccurrenceMot suite(p[1], 1, kAncre, 0), suiteParagraphe(p[1], 1, kParagraphe, 0);
    const OccurrenceMot loin(p[2], 1, kAncre, 0);
    struct Cas {
        const char* nom;
        const OccurrenceMot& p;
        const OccurrenceMot& q;
        int distance;
        unsigned drapeauxMilieu;  // set on the middle sentence
        unsigned drapeauxPremiere; // set on the first sentence
        bool proche;
    };
    const Cas cas[] = {
        {"une phrase dans la distance, si loin soient-ils", debut, fin, motsPremiere, 0, 0, true},
        {"une phrase plus longue que la distance", debut, fin, 2, 0, 0, false},
        {"trois mots entre eux", debut, fin, 3, 0, 0, true},
        {"d'une phrase à la suivante", fin, suite, 12, 0, 0, true},
        {"par-dessus la phrase du milieu", fin, loin, 30, 0, 0, true},
        {"la phrase du milieu finit sa zone", fin, loin, 30, Affichage::kMarqueMoteur, 0, false},
        {"trop loin par-dessus le milieu", fin, loin, 12, 0, 0, false},
        {"une fin de paragraphe sans le quatrième drapeau", fin, suite, 12, 0, Affichage::kFinParagraphe, true},
        {"une fin de paragraphe avec le quatrième drapeau", fin, suiteParagraphe, 12, 0, Affichage::kFinParagraphe,
         false},
    };
    for (const Cas& c : cas) {
        p[1]->MetsDrapeaux(c.drapeauxMilieu, true);
        p[0]->MetsDrapeaux(c.drapeauxPremiere, true);
        EXPECT_EQ(AlgorithmeRepetitionIncremental::EstProche(c.p, c.q, c.distance), c.proche) << c.nom;
        p[1]->MetsDrapeaux(c.drapeauxMilieu, false);
        p[0]->MetsDrapeaux(c.drapeauxPremiere, false);
    }
}

// The groups over the text as sentences join and leave them.
TEST_F(Repetitions, LesGroupesSuiventLesPhrases) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1); // 12 words
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    MetsChat(p, kChat);
    using G = std::vector<std::vector<std::pair<int, int>>>;
    const G tout = {{{0, 1}, {0, 5}, {1, 1}, {1, 12}, {2, 1}, {2, 5}}};
    ASSERT_EQ(Jetons(*p[1], "chat"), (std::vector<int>{1, 12}));
    EXPECT_EQ(Groupes(kChat), tout);
    // The groups hold the sentence's words; it reads them still.
    ASSERT_EQ(p[1]->DonneDonneesMots().count(kChat), 1u);
    EXPECT_EQ(p[1]->DonneDonneesMots().at(kChat).size(), 2u);
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);
    const auto u = Algorithme().DonneUnions().front();
    EXPECT_NE(u->DonneRangee()->DonneParent(), nullptr); // in the repetitions section
    EXPECT_EQ(u->DonneRangee()->DonneNombreEnfants(), 6);
    EXPECT_EQ(EntreesRepetition(*p[1]), (std::vector<unsigned>{1, 12}));

    // Added twice: nothing changes; removed from grouping that never had it: nothing either.
    Algorithme().AjoutePhrase(p[1]);
    EXPECT_EQ(Groupes(kChat), tout);
    AlgorithmeRepetitionIncremental autre(nullptr);
    autre.RetirePhrase(p[1], false);
    EXPECT_TRUE(autre.DonneGroupes().empty());
    EXPECT_EQ(EntreesRepetition(*p[1]), (std::vector<unsigned>{1, 12}));

    // Without the middle sentence the two others are too far apart: two groups, two rows.
    Algorithme().RetirePhrase(p[1], false);
    EXPECT_EQ(Groupes(kChat), (G{{{0, 1}, {0, 5}}, {{2, 1}, {2, 5}}}));
    ASSERT_EQ(p[1]->DonneDonneesMots().count(kChat), 1u) << "given back as it leaves the groups";
    EXPECT_EQ(p[1]->DonneDonneesMots().at(kChat).size(), 2u);
    EXPECT_EQ(Algorithme().DonneUnions().size(), 2u);
    EXPECT_TRUE(EntreesRepetition(*p[1]).empty());
    EXPECT_EQ(EntreesRepetition(*p[0]), (std::vector<unsigned>{1, 5}));

    // Back again, it links them once more: the groups on either side take its occurrences and meet
    // in one union over the six tokens.
    Algorithme().AjoutePhrase(p[1]);
    EXPECT_EQ(Groupes(kChat), (G{{{0, 1}, {0, 5}, {1, 1}, {1, 12}}, {{1, 12}, {2, 1}, {2, 5}}}));
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);
    EXPECT_EQ(Algorithme().DonneUnions().front()->DonneJetons().size(), 6u);
    EXPECT_EQ(Algorithme().DonneUnions().front()->DonneRangee()->DonneNombreEnfants(), 6);
}

// A chain that runs through the whole text grows and shrinks where it changes: the sentence that
// joins it is the only one touched, and the union (and its row) stays the same object throughout.
TEST_F(Repetitions, UneLongueChaineChangeSurPlace) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    const std::vector<Affichage*> p = Ouvre(u"Le chat dort. Le chat boit. Le chat court. Le chat rit. Le chat joue.");
    ASSERT_EQ(p.size(), 5u);
    MetsChat({p.begin(), p.end() - 1}, kChat);
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);
    const auto u = Algorithme().DonneUnions().front();
    EXPECT_EQ(u->DonneJetons().size(), 4u);

    Algorithme().RetirePhrase(p[4], false);
    Mots d;
    AjouteMot(d, p[4], "chat", kChat);
    p[4]->MetsDonneesMots(std::move(d));
    AlgorithmeRepetitionIncremental::Phrases touchees;
    Algorithme().AjoutePhrase(p[4], &touchees);
    EXPECT_EQ(touchees, AlgorithmeRepetitionIncremental::Phrases{p[4]});
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);
    EXPECT_EQ(Algorithme().DonneUnions().front(), u);
    EXPECT_EQ(u->DonneRangee()->DonneNombreEnfants(), 5);

    // The middle sentence read again leaves and comes back: still one group over the five tokens.
    const DonneesMots milieu = p[2]->DonneDonneesMots();
    MetsMots(p[2], milieu);
    using G = std::vector<std::vector<std::pair<int, int>>>;
    EXPECT_EQ(Groupes(kChat), (G{{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}}));
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);
    EXPECT_EQ(Algorithme().DonneUnions().front(), u);
    EXPECT_EQ(EntreesRepetition(*p[0]), (std::vector<unsigned>{1}));
    EXPECT_EQ(EntreesRepetition(*p[2]), (std::vector<unsigned>{1}));
}

// A sentence that a re-read of the document replaces leaves the groups with its record.
TEST_F(Repetitions, UnePhraseRemplaceeQuitteLesGroupes) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    MetsChat(p, kChat);
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);

    monDocument->monTexte = u"Le chat dort et le chat rit. Un chien a vu le gros rat noir et puis une autre bête ici. "
                            u"Le chat boit et le chat court.";
    monDocument->modifie = true;
    monControleur->RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), 3);
    ASSERT_EQ(monControleur->DonneFlux().DonneAffichee(0), p[0]);
    ASSERT_EQ(monControleur->DonneFlux().DonneAffichee(2), p[2]);
    // The middle record went with its sentence (its address may serve again): the kept records are
    // still in the groups, and the groups hold their tokens only.
    EXPECT_TRUE(Algorithme().ContientPhrase(p[0]));
    EXPECT_TRUE(Algorithme().ContientPhrase(p[2]));
    EXPECT_EQ(Algorithme().DonneUnions().size(), 2u);
    for (const auto& [cle, groupes] : Algorithme().DonneGroupes())
        for (const GroupeRepetition& g : groupes)
            for (const ReferenceJeton& r : g.DonneJetons())
                EXPECT_TRUE(r.DonnePhrase() == p[0] || r.DonnePhrase() == p[2]);
    EXPECT_EQ(EntreesRepetition(*p[0]), (std::vector<unsigned>{1, 5}));
}

// A key whose value asks more occurrences than the text has gives no group, no row and no entry.
TEST_F(Repetitions, TropPeuDOccurrencesPourLaCle) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    Mots d;
    AjouteMot(d, p[0], "chat", CleMot(7, 3));
    MetsMots(p[0], std::move(d));
    EXPECT_TRUE(Algorithme().DonneGroupes().empty());
    EXPECT_TRUE(Algorithme().DonneUnions().empty());
    EXPECT_TRUE(EntreesRepetition(*p[0]).empty());
    EXPECT_EQ(Algorithme().DonneOccurrences().at(CleMot(7, 3)).size(), 2u);
}

// Two words on the same tokens (a form and its lemma): two groups, one union, one row.
TEST_F(Repetitions, DeuxMotsSurLesMemesJetonsFontUneUnion) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    Mots d;
    AjouteMot(d, p[0], "chat", kChat);
    AjouteMot(d, p[0], "chat", CleMot(9, 2));
    MetsMots(p[0], std::move(d));
    EXPECT_EQ(Groupes(kChat).size(), 1u);
    EXPECT_EQ(Groupes(CleMot(9, 2)).size(), 1u);
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);
    const auto u = Algorithme().DonneUnions().front();
    EXPECT_EQ(u->DonneGroupes().size(), 2u);
    EXPECT_EQ(u->DonneRangee()->DonneNombreEnfants(), 2);
    EXPECT_EQ(EntreesRepetition(*p[0]), (std::vector<unsigned>{1, 5}));

    // The sentence goes: the union and its row with it.
    Algorithme().RetirePhrase(p[0], false);
    EXPECT_TRUE(Algorithme().DonneUnions().empty());
    EXPECT_TRUE(EntreesRepetition(*p[0]).empty());
}

// A sentence that ends its zone between two occurrences keeps them apart, even within reach; with
// the fourth word flag a paragraph break does too.
TEST_F(Repetitions, LesBarrieresSeparentLesGroupes) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 5); // the whole text
    const std::u16string texte = u"Le chat dort. Il pleut. Le chat boit.";
    struct Cas {
        const char* nom;
        unsigned drapeauxMilieu;
        std::array<std::uint8_t, 4> drapeauxMot;
        std::size_t groupes;
    };
    const Cas cas[] = {
        {"sans barrière", 0, kAncre, 1},
        {"la phrase du milieu finit sa zone", Affichage::kMarqueMoteur, kAncre, 0},
        {"un paragraphe commence, le mot ne le franchit pas", Affichage::kDebutParagraphe, kParagraphe, 0},
        {"un paragraphe commence, le mot le franchit", Affichage::kDebutParagraphe, kAncre, 1},
    };
    const std::vector<Affichage*> p = Ouvre(texte);
    ASSERT_EQ(p.size(), 3u);
    for (const Cas& c : cas) {
        for (Affichage* r : p)
            Algorithme().RetirePhrase(r, false);
        p[1]->MetsDrapeaux(c.drapeauxMilieu, true);
        for (Affichage* r : {p[0], p[2]}) {
            Mots d;
            AjouteMot(d, r, "chat", kChat, c.drapeauxMot);
            MetsMots(r, std::move(d));
        }
        EXPECT_EQ(Groupes(kChat).size(), c.groupes) << c.nom;
        EXPECT_EQ(Algorithme().DonneUnions().size(), c.groupes) << c.nom;
        p[1]->MetsDrapeaux(c.drapeauxMilieu, false);
    }
}

// A sentence given new words while it is in the groups leaves them with the words it joined with,
// and joins again with its new ones, also after the groups forgot everything at once.
TEST_F(Repetitions, UnePhraseQuitteLesGroupesAvecLesMotsDeSonEntree) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    MetsChat(p, kChat);
    const CleMot kAutre(8, 2);
    Mots d;
    AjouteMot(d, p[1], "chat", kAutre);
    p[1]->MetsDonneesMots(std::move(d));
    EXPECT_TRUE(Algorithme().ContientPhrase(p[1]));
    EXPECT_EQ(p[1]->DonneDonneesMots().count(kAutre), 1u);
    EXPECT_EQ(Algorithme().DonneOccurrences().count(kAutre), 0u);

    Algorithme().RetirePhrase(p[1], false);
    using G = std::vector<std::vector<std::pair<int, int>>>;
    EXPECT_EQ(Groupes(kChat), (G{{{0, 1}, {0, 5}}, {{2, 1}, {2, 5}}}));
    EXPECT_EQ(Algorithme().DonneOccurrences().at(kChat).size(), 4u);
    EXPECT_TRUE(EntreesRepetition(*p[1]).empty());
    EXPECT_EQ(p[1]->DonneDonneesMots().count(kAutre), 1u) << "its new words stay its own";
    EXPECT_EQ(p[1]->DonneDonneesMots().count(kChat), 0u);

    Algorithme().AjoutePhrase(p[1]);
    EXPECT_EQ(Algorithme().DonneOccurrences().at(kAutre).size(), 2u);
    EXPECT_EQ(Algorithme().DonneOccurrences().at(kChat).size(), 4u);

    monControleur->VideRepetitions();
    EXPECT_FALSE(Algorithme().ContientPhrase(p[1]));
    Algorithme().AjoutePhrase(p[1]);
    EXPECT_TRUE(Algorithme().ContientPhrase(p[1]));
    EXPECT_FALSE(Algorithme().ContientPhrase(p[0]));
    EXPECT_EQ(Algorithme().DonneOccurrences().at(kAutre).size(), 2u);
    EXPECT_EQ(Algorithme().DonneOccurrences().count(kChat), 0u);
}

// The controller forgets the groups with its sentences and rebuilds them from the shown ones.
TEST_F(Repetitions, LeControleurReconstruitEtOublie) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    MetsChat(p, kChat);
    ASSERT_EQ(Algorithme().DonneUnions().size(), 1u);
    monControleur->ReconstruisRepetitions();
    for (Affichage* r : p)
        EXPECT_TRUE(Algorithme().ContientPhrase(r));
    monControleur->VideRepetitions();
    EXPECT_TRUE(Algorithme().DonneGroupes().empty());
    EXPECT_FALSE(Algorithme().ContientPhrase(p[0]));
}

// A sentence's words read by key whatever the order they were given in: keys in order, each with its
// occurrences in the order given.
TEST_F(Repetitions, LesMotsDUnePhraseSeLisentParCle) {
    const std::vector<Affichage*> p = Ouvre();
    ASSERT_EQ(p.size(), 3u);
    Affichage* r = p[1];
    const std::array<std::uint8_t, 4> drapeaux = {1, 0, 2, 255};
    // (identity, value, token), as an analysis would give them.
    const std::vector<std::array<int, 3>> donnes = {{9, 2, 1},  {7, 2, 1}, {9, 2, 4},
                                                    {7, -1, 6}, {9, 2, 3}, {7, 2, 12}};
    using Lu = std::vector<std::pair<std::pair<std::uint32_t, std::int32_t>, std::vector<int>>>;
    const Lu attendu = {{{7, -1}, {6}}, {{7, 2}, {1, 12}}, {{9, 2}, {1, 4, 3}}};
    const auto lis = [&](const DonneesMots& d) {
        Lu lu;
        for (const auto& [cle, occurrences] : d) {
            lu.push_back({{cle.DonneIdentite(), cle.DonneValeur()}, {}});
            for (const OccurrenceMot& o : occurrences) {
                EXPECT_EQ(o.DonneReference().DonnePhrase(), r);
                EXPECT_EQ(o.DonneDrapeaux(), drapeaux);
                EXPECT_EQ(o.DonneValeur(), 100 + o.DonneJeton());
                lu.back().second.push_back(o.DonneJeton());
            }
        }
        return lu;
    };
    std::vector<std::pair<CleMot, OccurrenceMot>> toutes;
    for (const auto& [identite, valeur, jeton] : donnes)
        toutes.emplace_back(CleMot(identite, valeur), OccurrenceMot(r, jeton, drapeaux, 100 + jeton));
    const DonneesMots construites = DonneesMots::Construis(toutes);
    EXPECT_EQ(lis(construites), attendu);
    EXPECT_EQ(construites.size(), 3u);
    EXPECT_EQ(construites.DonnePhrase(), r);
    ASSERT_EQ(construites.count(CleMot(9, 2)), 1u);
    EXPECT_EQ(construites.at(CleMot(9, 2)).back().DonneJeton(), 3);
    EXPECT_EQ(construites.find(CleMot(9, -1)), construites.end());
    EXPECT_EQ(construites.count(CleMot(8, 2)), 0u);
    EXPECT_THROW(construites.at(CleMot(10, 2)), std::out_of_range);

    // Copies and moves keep every key; the moved-from and cleared data are empty.
    DonneesMots copie = construites;
    EXPECT_EQ(lis(copie), attendu);
    DonneesMots deplacee = std::move(copie);
    EXPECT_EQ(lis(deplacee), attendu);
    EXPECT_TRUE(copie.empty());
    deplacee.clear();
    EXPECT_TRUE(deplacee.empty());
    EXPECT_EQ(deplacee.begin(), deplacee.end());
    EXPECT_TRUE(DonneesMots::Construis({}).empty());
}

// Sentences join in any order: at the end, at the start, in the middle of a key's many occurrences.
// The occurrences of the text stay in token order, each token once (a token carrying a key twice
// counts once); a key with a single occurrence makes no group; the groups are those the joins make
// one after the other (a chain may stay cut where a sentence joined between its two halves).
TEST_F(Repetitions, LesPhrasesArriventDansNImporteQuelOrdre) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    const std::vector<Affichage*> p =
        Ouvre(u"Le chat dort et le chat rit. Un chat a vu le gros chien noir et puis un "
              u"autre chat ici. Le chat boit et le chat court. Il pleut beaucoup trop "
              u"fort sur la ville entière et sur tous les champs alentour. Le chat joue. "
              u"Le chat mange et le chat dort.");
    ASSERT_EQ(p.size(), 6u);
    const CleMot kChien(9, 2);
    const auto donnees = [&](Affichage* r) {
        Mots d;
        AjouteMot(d, r, "chat", kChat);
        AjouteMot(d, r, "chien", kChien);
        if (r == p[4])
            AjouteMot(d, r, "chat", kChat); // the same token twice under one key
        return d;
    };
    using G = std::vector<std::vector<std::pair<int, int>>>;
    const std::vector<std::pair<int, int>> occurrences = {{0, 1}, {0, 5}, {1, 1}, {1, 12}, {2, 1},
                                                          {2, 5}, {4, 1}, {5, 1}, {5, 5}};
    struct Cas {
        std::vector<int> ordre;
        G groupes;
    };
    const Cas cas[] = {
        {{0, 1, 2, 3, 4, 5}, {{{0, 1}, {0, 5}, {1, 1}, {1, 12}, {2, 1}, {2, 5}}, {{4, 1}, {5, 1}, {5, 5}}}},
        {{5, 4, 3, 2, 1, 0},
         {{{0, 1}, {0, 5}}, {{0, 5}, {1, 1}, {1, 12}}, {{1, 12}, {2, 1}, {2, 5}}, {{5, 1}, {5, 5}}}},
        {{0, 2, 4, 5, 1, 3},
         {{{0, 1}, {0, 5}, {1, 1}, {1, 12}}, {{1, 12}, {2, 1}, {2, 5}}, {{4, 1}, {5, 1}, {5, 5}}}},
        {{3, 5, 0, 4, 2, 1},
         {{{0, 1}, {0, 5}, {1, 1}, {1, 12}}, {{1, 12}, {2, 1}, {2, 5}}, {{5, 1}, {5, 5}}}},
        {{1, 0, 5, 4, 2, 3}, {{{0, 1}, {0, 5}}, {{0, 5}, {1, 1}, {1, 12}, {2, 1}, {2, 5}}, {{5, 1}, {5, 5}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.ordre));
        for (Affichage* r : p)
            Algorithme().RetirePhrase(r, false);
        ASSERT_TRUE(Algorithme().DonneOccurrences().empty());
        for (int i : c.ordre)
            MetsMots(p[static_cast<std::size_t>(i)], donnees(p[static_cast<std::size_t>(i)]));
        EXPECT_EQ(Groupes(kChat), c.groupes);
        EXPECT_TRUE(Groupes(kChien).empty());
        ASSERT_EQ(Algorithme().DonneOccurrences().count(kChat), 1u);
        std::vector<std::pair<int, int>> lues;
        for (const OccurrenceMot& o : Algorithme().DonneOccurrences().at(kChat))
            lues.emplace_back(o.DonneReference().DonnePhrase()->DonneIndice(),
                              o.DonneReference().DonneJeton());
        EXPECT_EQ(lues, occurrences);
        EXPECT_EQ(Algorithme().DonneOccurrences().at(kChien).size(), 1u);

        // The sentence that holds the single occurrence leaves: its key with it.
        Algorithme().RetirePhrase(p[1], false);
        EXPECT_EQ(Algorithme().DonneOccurrences().at(kChat).size(), occurrences.size() - 2);
        EXPECT_EQ(Algorithme().DonneOccurrences().count(kChien), 0u);
    }
}

// With the real engine, a word repeated close by makes one row in the repetitions section of the
// list, over its two occurrences. (The words are given by hand here: the engine's word data of the
// sentence is built elsewhere.)
class RepetitionsMoteurReel : public ControleurMoteurReel {};

TEST_F(RepetitionsMoteurReel, UnMotRepeteDePresDonneUneRangee) {
    const ReglageTemporaire distance(clesLing::kDistanceRepetitions, 1);
    DocumentCorrigeEssai document(u"Le jardinier parle au jardinier voisin.");
    ASSERT_TRUE(OuvreEtAttends(document));
    ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), 1);
    Affichage* r = monControleur->DonneFlux().DonneAffichee(0);
    AlgorithmeRepetitionIncremental& algorithme = *monControleur->DonneRepetitions();
    // The display gave the sentence to the groups when it first showed it.
    EXPECT_TRUE(algorithme.ContientPhrase(r));
    ASSERT_EQ(Jetons(*r, "jardinier").size(), 2u);

    // The engine's own word data: "jardinier" is the only word repeated (a long noun needs two
    // occurrences, a short one three).
    ASSERT_EQ(algorithme.DonneUnions().size(), 1u);
    EXPECT_EQ(algorithme.DonneUnions().front()->DonneJetons().size(), 2u);
    ElementLDDParent* rangee = algorithme.DonneUnions().front()->DonneRangee();
    EXPECT_EQ(rangee->DonneNombreEnfants(), 2);
    const ElementLDDParent* section = monControleur->DonneListeDetections().DonneSection(12);
    ASSERT_NE(section, nullptr);
    bool sousSection = false;
    for (const ElementLDDParent* p = rangee->DonneParent(); p; p = p->DonneParent())
        sousSection = sousSection || p == section;
    EXPECT_TRUE(sousSection);
    EXPECT_EQ(EntreesRepetition(*r).size(), 2u);
}
