// Passages that span sentences, built sentence by sentence: token references that step across
// sentences, and the passages made and undone as sentences come and go, as their callbacks see them.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/RegroupementPhrasesIncremental.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class Regroupements : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        ASSERT_NE(OuvreScript("langue | fr\n", u"Il dit bonjour. Elle rit fort. Il part vite. Elle reste seule."),
                  nullptr);
        ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), 4);
    }
    Affichage* P(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    static ReferenceJeton Debut(Affichage* r) { return ReferenceJeton::DebutPhrase(r); }
    static ReferenceJeton Fin(Affichage* r) { return ReferenceJeton::FinPhrase(r); }
    // "2.0" for token 0 of sentence 2, "nul" for the null reference.
    static std::string Nom(const ReferenceJeton& r) {
        return r.EstNulle() ? "nul" : std::to_string(r.DonnePhrase()->DonneIndice()) + "." + std::to_string(r.DonneJeton());
    }
    static std::string Nom(const PlageJetons& p) { return Nom(p.first) + "-" + Nom(p.second); }

    // A grouping whose sentences give the ranges `plages` names (the whole sentence by default), each
    // kept when `retenue` says so; the callbacks write "+range" and "-range".
    std::unique_ptr<RegroupementPhrasesIncremental> Regroupement() {
        auto g = std::make_unique<RegroupementPhrasesIncremental>(
            monControleur.get(), [this](const PlageJetons& p) { return retenues[Nom(p)]; },
            [this](Affichage* r) {
                if (auto it = plages.find(r); it != plages.end())
                    return it->second;
                return std::vector<PlageJetons>{{Debut(r), Fin(r)}};
            });
        g->MetsRappels([this](const PlageJetons& p) { journal.push_back("+" + Nom(p)); },
                       [this](const PlageJetons& p) { journal.push_back("-" + Nom(p)); });
        return g;
    }
    void Retiens(Affichage* r, bool retenue = true) { retenues[Nom({Debut(r), Fin(r)})] = retenue; }
    std::vector<std::string> Groupes(const RegroupementPhrasesIncremental& g) const {
        std::vector<std::string> noms;
        for (const PlageJetons& p : g.DonneGroupes())
            noms.push_back(Nom(p));
        return noms;
    }

    std::map<std::string, bool> retenues;
    std::map<Affichage*, std::vector<PlageJetons>> plages;
    std::vector<std::string> journal;
};

using Liste = std::vector<std::string>;

} // namespace

// References order by sentence before token and step across sentences; past either end they are null.
TEST_F(Regroupements, LesReferencesPassentDUnePhraseALAutre) {
    const ReferenceJeton fin0 = Fin(P(0));
    ReferenceJeton suivante = fin0;
    ++suivante;
    EXPECT_EQ(suivante, Debut(P(1)));
    EXPECT_TRUE(fin0 < Debut(P(1)));
    EXPECT_FALSE(Debut(P(1)) < fin0);
    EXPECT_TRUE(Debut(P(1)) <= Debut(P(1)));
    --suivante;
    EXPECT_EQ(suivante, fin0);

    ReferenceJeton apres = Fin(P(3));
    ++apres;
    EXPECT_TRUE(apres.EstNulle());
    ReferenceJeton avant = Debut(P(0));
    --avant;
    EXPECT_TRUE(avant.EstNulle());
    EXPECT_EQ(Debut(P(0)).DonneTexte().u16(), u"Il");
}

// A passage over three sentences shown in order grows: one live passage at any time.
TEST_F(Regroupements, UnDialogueSurTroisPhrasesResteUnSeulGroupe) {
    auto g = Regroupement();
    for (int i = 0; i < 3; ++i)
        Retiens(P(i));
    int vivants = 0;
    for (int i = 0; i < 3; ++i) {
        journal.clear();
        g->AjoutePhrase(P(i));
        for (const std::string& e : journal)
            vivants += e[0] == '+' ? 1 : -1;
        EXPECT_EQ(vivants, 1);
    }
    EXPECT_EQ(journal, (Liste{"-" + Nom({Debut(P(0)), Fin(P(1))}), "+" + Nom({Debut(P(0)), Fin(P(2))})}));
    EXPECT_EQ(Groupes(*g), (Liste{Nom({Debut(P(0)), Fin(P(2))})}));
}

// What each sentence does to the passages around it, as callback sequences.
TEST_F(Regroupements, CeQuUnePhraseFaitAuxGroupesVoisins) {
    // Joining: the one range of sentence 1 touches passages on both sides.
    {
        auto g = Regroupement();
        for (int i = 0; i < 3; ++i)
            Retiens(P(i));
        g->AjoutePhrase(P(0));
        g->AjoutePhrase(P(2));
        journal.clear();
        g->AjoutePhrase(P(1));
        EXPECT_EQ(journal, (Liste{"-" + Nom({Debut(P(0)), Fin(P(0))}), "-" + Nom({Debut(P(2)), Fin(P(2))}),
                                 "+" + Nom({Debut(P(0)), Fin(P(2))})}));
        EXPECT_EQ(Groupes(*g).size(), 1u);
        retenues.clear();
    }
    // A sentence without ranges between two passages changes nothing.
    {
        auto g = Regroupement();
        Retiens(P(0));
        Retiens(P(2));
        g->AjoutePhrase(P(0));
        g->AjoutePhrase(P(2));
        plages[P(1)] = {};
        journal.clear();
        g->AjoutePhrase(P(1));
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(Groupes(*g).size(), 2u);
        plages.clear();
        retenues.clear();
    }
    // A passage that runs across a sentence whose edge ranges do not belong is cut in two.
    {
        auto g = Regroupement();
        const PlageJetons large{Debut(P(0)), Fin(P(2))};
        plages[P(0)] = {large};
        retenues[Nom(large)] = true;
        g->AjoutePhrase(P(0));
        const ReferenceJeton a = Debut(P(1)), b = Fin(P(1));
        ReferenceJeton milieu = a;
        ++milieu;
        plages[P(1)] = {{a, a}, {milieu, milieu}, {b, b}};
        journal.clear();
        g->AjoutePhrase(P(1));
        EXPECT_EQ(journal, (Liste{"-" + Nom(large), "+" + Nom({Debut(P(0)), Fin(P(0))}),
                                 "+" + Nom({Debut(P(2)), Fin(P(2))})}));
        EXPECT_EQ(Groupes(*g), (Liste{Nom({Debut(P(0)), Fin(P(0))}), Nom({Debut(P(2)), Fin(P(2))})}));
    }
}

// A sentence going away: the only sentence of a passage undoes it; a middle sentence of a passage that
// reaches beyond it on both sides changes nothing.
TEST_F(Regroupements, UnePhraseQuiSEnVa) {
    {
        auto g = Regroupement();
        Retiens(P(3));
        g->AjoutePhrase(P(3));
        journal.clear();
        g->RetirePhrase(P(3));
        EXPECT_EQ(journal, (Liste{"-" + Nom({Debut(P(3)), Fin(P(3))})}));
        EXPECT_TRUE(g->DonneGroupes().empty());
        retenues.clear();
    }
    {
        auto g = Regroupement();
        for (int i = 0; i < 3; ++i) {
            Retiens(P(i));
            g->AjoutePhrase(P(i));
        }
        journal.clear();
        g->RetirePhrase(P(1));
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(Groupes(*g), (Liste{Nom({Debut(P(0)), Fin(P(2))})}));
        journal.clear();
        g->Vide();
        EXPECT_EQ(journal, (Liste{"-" + Nom({Debut(P(0)), Fin(P(2))})}));
        EXPECT_TRUE(g->DonneGroupes().empty());
    }
}
