// The rows of a prism's results: a group of results shows as its only row, a match with its contexts
// is filtered on its three texts, a span shows its extracts, and the results the controller files
// land under the root of the prism shown.

#include "ControleurEssai.h"
#include "SourceExtraitsEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DetectionPrisme.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/ResultatPrisme.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string Texte(ElementLDD* rangee, int forme = 0) {
    return rangee ? rangee->DonneTexte(forme).DonneTexte().EnUTF8() : std::string("(aucune)");
}

// A prism pass that gathers every result of value 1 (and those only).
class SourceRegroupante : public SourceResultatPrisme {
public:
    const void* DonneRegroupement(int valeur) const override { return valeur == 1 ? this : nullptr; }
};

class RangeesPrisme : public Controleur {
protected:
    // A range of the view text: the n-th occurrence of `passage`.
    std::pair<int, int> Plage(const std::u16string& passage, int n = 0) const {
        std::size_t p = maFenetre->monTexte.find(passage);
        while (n-- > 0)
            p = maFenetre->monTexte.find(passage, p + 1);
        return {static_cast<int>(p), static_cast<int>(p + passage.size())};
    }
    // The texts of the rows the root of the list shows.
    std::vector<std::string> Rangees() const {
        std::vector<std::string> textes;
        ElementLDDParent* racine = monControleur->DonneRacineListeDetections();
        for (int i = 0; racine && i < racine->DonneNombreEnfantsVisibles(); ++i)
            textes.push_back(Texte(racine->DonneEnfant(i)));
        return textes;
    }
};

} // namespace

// One visible result shows as a plain row: no rows under the group, no badge, and what is done to the
// row is done to the group. With two, each row stands for itself.
TEST(DetectionPrismeMultiple, UnSeulResultatSeMontreCommeUneRangeeSimple) {
    DetectionPrismeMultiple groupe;
    DetectionPrisme premier(UniChaineFormatee(UniChaine(u"chat")), 3, 7, nullptr, nullptr);
    DetectionPrisme second(UniChaineFormatee(UniChaine(u"chat")), 20, 24, nullptr, nullptr);

    EXPECT_EQ(Texte(&groupe), "");
    groupe.AjouteEnfant(&second);
    EXPECT_EQ(groupe.DonneNombreEnfantsVisibles(), 0);
    EXPECT_EQ(groupe.DonneNombreCas(), 0);
    EXPECT_EQ(second.DonneElementATraiter(), &groupe);
    EXPECT_EQ(Texte(&groupe), "chat");

    groupe.AjouteEnfant(&premier);
    EXPECT_EQ(groupe.DonneNombreEnfantsVisibles(), 2);
    EXPECT_EQ(groupe.DonneNombreCas(), 2);
    EXPECT_EQ(premier.DonneElementATraiter(), &premier);
    EXPECT_EQ(second.DonneElementATraiter(), &second);
    // The group takes the place of its first result.
    int debut = 0, fin = 0;
    ASSERT_TRUE(groupe.DonneEtendueStyle(debut, fin));
    EXPECT_EQ(std::make_pair(debut, fin), std::make_pair(3, 7));
    EXPECT_EQ(groupe.DonneOrdreTri(), 3);
}

// A match is kept by the list's filter when its text before, the match or its text after holds it.
TEST_F(RangeesPrisme, UneOccurrenceEstFiltreeSurSesTroisTextes) {
    CtrlCorrecteurImpl& controleur = Cree();
    DetectionPrismeAvecContexte rangee(UniChaine(u"dort"), UniChaine(u"Le chat "), UniChaine(u" bien."), 8, 12,
                                       &controleur);
    ASSERT_EQ(rangee.DonneSorteCellule(), 3);
    EXPECT_EQ(Texte(&rangee, 0), "Le chat ");
    EXPECT_EQ(Texte(&rangee, 1), "dort");
    EXPECT_EQ(Texte(&rangee, 2), " bien.");
    EXPECT_EQ(Texte(&rangee, 3), "");
    struct Cas {
        std::u16string filtre;
        bool garde;
    };
    const Cas cas[] = {{u"", true}, {u"CHAT", true}, {u"dor", true}, {u"bien", true}, {u"chien", false}};
    for (const Cas& c : cas) {
        controleur.DonneListeDetections().MetsFiltreListe(UniChaine(c.filtre.c_str()));
        EXPECT_EQ(rangee.CorrespondAuFiltre(), c.garde) << UniChaine(c.filtre.c_str()).EnUTF8();
    }
}

// A span shows its extracts joined by ellipses, "…" alone when it has none and its source ends with
// one; its place in the list and its underline are those of its tokens in the whole text.
TEST_F(RangeesPrisme, UnIntervalleMontreSesExtraitsASaPlaceDansLeTexte) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Le chat dort. Il ne mange jamais."), nullptr);
    ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), 2);
    Affichage* phrase = monControleur->DonneFlux().DonneAffichee(1);
    ASSERT_EQ(phrase->DonneNombreJetons(), 5); // Il ne mange jamais .
    struct Cas {
        const char* nom;
        std::optional<std::vector<ExtraitPhrase>> extraits;
        bool points;
        std::string texte;
    };
    const Cas cas[] = {
        {"sans extrait, avec points", std::vector<ExtraitPhrase>{}, true, "…"},
        {"sans extrait ni points", std::vector<ExtraitPhrase>{}, false, ""},
        {"sans liste, avec points", std::nullopt, true, "…"},
        {"deux extraits", std::vector<ExtraitPhrase>{{3, 4, 1, false, 0}, {1, 2, 1, false, 0}}, true,
         "ne… jamais…"},
    };
    const auto [debut, fin] = Plage(u"ne mange jamais");
    for (const Cas& c : cas) {
        const SourceExtraits source(c.extraits, c.points);
        DetectionPrismeAvecExtraits rangee(phrase, 1, 3, nullptr, monControleur.get(), source);
        EXPECT_EQ(Texte(&rangee, 0), c.texte) << c.nom;
        EXPECT_EQ(Texte(&rangee, 2), c.texte) << c.nom;
        EXPECT_EQ(rangee.DonneOrdreTri(), debut) << c.nom;
        int d = 0, f = 0;
        EXPECT_TRUE(rangee.DonneEtendueStyle(d, f)) << c.nom;
        EXPECT_EQ(std::make_pair(d, f), std::make_pair(debut, fin)) << c.nom;
    }
}

// Shown, the quotations prism lists its passages under its own root.
TEST_F(RangeesPrisme, LesPassagesEntreGuillemetsSontLesRangeesDuPrisme) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Il a dit « oui » puis « non » hier."), nullptr);
    monControleur->AffichePrisme(Prisme::FiltreEntreGuillemets());
    ASSERT_NE(monControleur->DonneRacineListeDetections(), monControleur->DonneListeDetections().DonneRacine());
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"« oui »", "« non »"}));
    ElementLDDParent* racine = monControleur->DonneRacineListeDetections();
    ElementLDD* second = racine->DonneEnfant(1);
    int debut = 0, fin = 0;
    ASSERT_TRUE(second->DonneEtendueStyle(debut, fin));
    EXPECT_EQ(std::make_pair(debut, fin), Plage(u"« non »"));
    EXPECT_EQ(second->DonneElementATraiter(), second);

    // Shown again, the prism lists them once more, not twice.
    monControleur->AffichePrisme(Prisme::FiltreCorrLing());
    monControleur->AffichePrisme(Prisme::FiltreEntreGuillemets());
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"« oui »", "« non »"}));
}

// The results a prism pass gathers under one key share a row; a key with one result shows that result,
// treated through its group.
TEST_F(RangeesPrisme, LesResultatsDUneMemeCleSeRegroupent) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Le chat dort. Le chat mange. Le chien court."), nullptr);
    monControleur->AffichePrisme(Prisme::FiltreEntreGuillemets());
    ASSERT_TRUE(Rangees().empty());
    const SourceRegroupante source;
    const Prisme* prisme = Prisme::FiltreEntreGuillemets();
    for (const auto& [passage, n, valeur] : {std::tuple{u"chat", 0, 1}, std::tuple{u"chat", 1, 1},
                                             std::tuple{u"chien", 0, 1}, std::tuple{u"dort", 0, 0}}) {
        const auto [debut, fin] = Plage(passage, n);
        monControleur->AjouteResultatPrisme(debut, fin, prisme, &source, valeur, kLangueIndefinie);
    }
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"chat", "dort", "chien"}));
    ElementLDDParent* racine = monControleur->DonneRacineListeDetections();
    auto* chats = dynamic_cast<DetectionPrismeMultiple*>(racine->DonneEnfant(0));
    ASSERT_NE(chats, nullptr);
    EXPECT_EQ(chats->DonneNombreCas(), 2);
    EXPECT_EQ(chats->DonneEnfant(1)->DonneElementATraiter(), chats->DonneEnfant(1));

    auto* chiens = dynamic_cast<DetectionPrismeMultiple*>(racine->DonneEnfant(2));
    ASSERT_NE(chiens, nullptr);
    EXPECT_EQ(chiens->DonneNombreEnfantsVisibles(), 0);
    ASSERT_EQ(chiens->DonneNombreEnfants(), 1);
    ElementLDD* chien = *chiens->DonneEnsembleEnfants().begin();
    EXPECT_EQ(chien->DonneElementATraiter(), chiens);

    // Emptying the list frees every row once.
    monControleur->VideListeDetections();
    EXPECT_EQ(monControleur->DonneRacineListeDetections(), nullptr);
}

// The word prisms list each match with the text on each side.
TEST_F(RangeesPrisme, UnResultatDeMotsMontreSesContextes) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Le chat dort bien."), nullptr);
    monControleur->AffichePrisme(Prisme::FiltreRechercheLibre());
    ASSERT_TRUE(monControleur->EstPrismeDeMots());
    const auto [debut, fin] = Plage(u"dort");
    monControleur->AjouteResultatMots(debut, fin, Prisme::FiltreRechercheLibre(), kFrancais);
    ElementLDDParent* racine = monControleur->DonneRacineListeDetections();
    ASSERT_EQ(racine->DonneNombreEnfantsVisibles(), 1);
    ElementLDD* rangee = racine->DonneEnfant(0);
    EXPECT_EQ(rangee->DonneSorteCellule(), 3);
    EXPECT_EQ(Texte(rangee, 1), "dort");
    EXPECT_EQ(Texte(rangee, 0), "Le chat ");
    EXPECT_EQ(Texte(rangee, 2).substr(0, 6), " bien.");
    EXPECT_EQ(rangee->DonneOrdreTri(), debut);
}

// A prism that sorts its results by language files each under its language's group; shown again after
// another prism, it files them under groups of its new root, never under those of the old one.
TEST_F(RangeesPrisme, LesGroupesDeLanguesSuiventLaRacineDuPrisme) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Le chat dort. Le chien court."), nullptr);
    const Prisme* inconnus = Prisme::TrouvePrisme(401);
    ASSERT_NE(inconnus, nullptr);
    ASSERT_TRUE(inconnus->SepareParLangue());
    for (int fois = 0; fois < 3; ++fois) {
        monControleur->AffichePrisme(inconnus);
        for (const char16_t* mot : {u"chat", u"chien"}) {
            const auto [debut, fin] = Plage(mot);
            monControleur->AjouteResultatPrisme(debut, fin, inconnus, nullptr, 0, kFrancais);
        }
        ElementLDDParent* racine = monControleur->DonneRacineListeDetections();
        ASSERT_EQ(racine->DonneNombreEnfants(), 1) << fois; // the French group
        ElementLDD* groupe = *racine->DonneEnsembleEnfants().begin();
        EXPECT_EQ(groupe->DonneParent(), racine) << fois;
        EXPECT_EQ(groupe->DonneNombreEnfants(), 2) << fois;
        // A lone language group lends its rows to the root.
        EXPECT_EQ(Rangees(), (std::vector<std::string>{"chat", "chien"})) << fois;
        monControleur->AffichePrisme(Prisme::FiltreEntreGuillemets());
    }
}
