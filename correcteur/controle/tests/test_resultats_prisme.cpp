// The results of the prism shown in a sentence: the free search's occurrences (case, whole words),
// results listed once per filter, the walk from result to result (also past 32,767 characters), the
// same-class menus of a row, and the list mode's moves and clicks over the results.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/Prisme.h"

#include "correcteur/controle/DetectionPrisme.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using PlageTexte = std::pair<int, int>;

// The free search's settings, for the length of a scope.
class ReglagesRecherche {
public:
    ReglagesRecherche(bool casse, bool motEntier)
        : monCasse(Prisme::ReglageRespecterCasse()), monMotEntier(Prisme::ReglageMotEntier()) {
        Prisme::MetsReglageRespecterCasse(casse);
        Prisme::MetsReglageMotEntier(motEntier);
    }
    ~ReglagesRecherche() {
        Prisme::MetsReglageRespecterCasse(monCasse);
        Prisme::MetsReglageMotEntier(monMotEntier);
    }
    ReglagesRecherche(const ReglagesRecherche&) = delete;
    ReglagesRecherche& operator=(const ReglagesRecherche&) = delete;

private:
    bool monCasse;
    bool monMotEntier;
};

class ResultatsPrisme : public Controleur {
protected:
    Affichage* Phrase(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    // Searches `chaine` in the whole text: the free search is shown.
    void Recherche(const char16_t* chaine) {
        monControleur->MetsChaineRecherche(UniChaine(chaine));
        monControleur->EffectueRecherche();
        ASSERT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreRechercheLibre());
    }
    // Every result of a sentence, walked forwards from its start, then backwards from its end.
    static std::vector<PlageTexte> Avant(const Affichage& r) {
        std::vector<PlageTexte> plages;
        int d = r.DonneDebut() - 1, f = d;
        while (r.ResultatSuivant(d, f))
            plages.emplace_back(d, f);
        return plages;
    }
    static std::vector<PlageTexte> Arriere(const Affichage& r) {
        std::vector<PlageTexte> plages;
        int d = r.DonneDebut() + r.DonneLongueur(true), f = d;
        while (r.ResultatPrecedent(d, f))
            plages.emplace_back(d, f);
        return plages;
    }
    std::vector<PlageTexte> Selections() const { return maFenetre->mesSelections; }
};

} // namespace

// Case and whole words decide what the search finds; a whole word is not found inside a longer one.
TEST_F(ResultatsPrisme, LesOccurrencesSuiventLaCasseEtLesMotsEntiers) {
    Affichage* r = OuvreScript("langue | fr\n", u"La lame, la salade et LA.");
    ASSERT_NE(r, nullptr);
    struct Cas {
        const char* nom;
        const char16_t* chaine;
        bool casse, motEntier;
        std::set<PlageTexte> attendues;
    };
    const Cas cas[] = {
        {"mot entier", u"la", false, true, {{0, 2}, {9, 11}, {22, 24}}},
        {"mot entier et casse", u"la", true, true, {{9, 11}}},
        {"dans les mots", u"la", false, false, {{0, 2}, {3, 5}, {9, 11}, {14, 16}, {22, 24}}},
        {"casse dans les mots", u"LA", true, false, {{22, 24}}},
        {"chaîne vide", u"", false, false, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const ReglagesRecherche reglages(k.casse, k.motEntier);
        std::set<Affichage::PlageResultat> trouvees;
        r->ChercheOccurrences(UniChaine(k.chaine), trouvees);
        std::set<PlageTexte> plages;
        for (const auto& p : trouvees)
            plages.emplace(p.debut, p.fin);
        EXPECT_EQ(plages, k.attendues);
    }
}

// "la" searched as a whole word in "la lame" is found once, and highlighted once.
TEST_F(ResultatsPrisme, LaEnMotEntierDansLaLame) {
    const ReglagesRecherche reglages(false, true);
    ASSERT_NE(OuvreScript("langue | fr\n", u"la lame"), nullptr);
    Recherche(u"la");
    EXPECT_EQ(Phrase(0)->DonneOccurrencesRecherche().size(), 1u);
    EXPECT_EQ(Avant(*Phrase(0)), (std::vector<PlageTexte>{{0, 2}}));
    std::vector<std::u16string> surlignes;
    for (const auto& s : maFenetre->mesSurlignages)
        surlignes.push_back(s.texte);
    EXPECT_EQ(surlignes, std::vector<std::u16string>{u"la"});
}

// A range is listed once per filter: twice by the same filter gives one result; by two filters, two
// when the filters are collected, one when they are not.
TEST_F(ResultatsPrisme, UnePlageEstListeeUneFoisParFiltre) {
    Affichage* r = OuvreScript("langue | fr\n", u"Le chat dort.");
    ASSERT_NE(r, nullptr);
    const int o = r->DonneDebut();
    const Prisme* mots = Prisme::FiltreMots();
    const Prisme* libre = Prisme::FiltreRechercheLibre();
    struct Cas {
        const char* nom;
        bool avecFiltres;
        std::vector<const Prisme*> filtres;
        std::size_t plages;
    };
    const Cas cas[] = {
        {"même filtre deux fois", true, {libre, libre}, 1},
        {"deux filtres collectés", true, {libre, mots}, 2},
        {"deux filtres non collectés", false, {libre, mots}, 1},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Affichage::ListeResultats plages;
        Affichage::ListeFiltres filtres;
        for (const Prisme* f : k.filtres)
            r->AjouteResultat(1, o + 3, o + 7, &plages, k.avecFiltres ? &filtres : nullptr, f, 0, nullptr, 0, -1,
                              false);
        EXPECT_EQ(plages.size(), k.plages);
        EXPECT_EQ(filtres.size(), k.avecFiltres ? k.plages : 0u);
    }
    // Outside the sentence, or empty: nothing.
    Affichage::ListeResultats plages;
    r->AjouteResultat(1, o + 5, o + 5, &plages, nullptr, libre, 0, nullptr, 0, -1, false);
    r->AjouteResultat(1, o + 10, o + 40, &plages, nullptr, libre, 0, nullptr, 0, -1, false);
    EXPECT_TRUE(plages.empty());
}

// The walk visits the results in order both ways; from the last one there is no next, from the first
// no previous. The narrowest result holds a range.
TEST_F(ResultatsPrisme, LeParcoursDesResultats) {
    const ReglagesRecherche reglages(false, false);
    ASSERT_NE(OuvreScript("langue | fr\n", u"la lame est là, la."), nullptr);
    Recherche(u"la");
    const Affichage& r = *Phrase(0);
    const std::vector<PlageTexte> attendues{{0, 2}, {3, 5}, {16, 18}};
    EXPECT_EQ(Avant(r), attendues);
    EXPECT_EQ(Arriere(r), (std::vector<PlageTexte>{{16, 18}, {3, 5}, {0, 2}}));
    int d = 16, f = 18;
    EXPECT_FALSE(r.ResultatSuivant(d, f));
    d = 0, f = 2;
    EXPECT_FALSE(r.ResultatPrecedent(d, f));
    int dr = 0, fr = 0;
    EXPECT_TRUE(r.ResultatContenant(4, 5, dr, fr));
    EXPECT_EQ(PlageTexte(dr, fr), PlageTexte(3, 5));
    EXPECT_FALSE(r.ResultatContenant(6, 8, dr, fr));
}

// In a text of 40,000 characters (the engine cuts it into sentences of at most 4,000) the results keep
// their offsets past 32,767: found, highlighted, and reached from the first result across the sentences.
TEST_F(ResultatsPrisme, UnTexteDeQuaranteMilleCaracteres) {
    const ReglagesRecherche reglages(false, true);
    std::u16string texte = u"la";
    while (texte.size() < 40000)
        texte += u" mot";
    texte += u" la fin";
    ASSERT_NE(OuvreScript("langue | fr\n", texte), nullptr);
    CtrlCorrecteurImpl& c = *monControleur;
    Recherche(u"la");
    const int loin = static_cast<int>(texte.size()) - 6;
    std::vector<PlageTexte> trouvees;
    for (int i = 0; i < c.DonneFlux().DonneNombreAffichees(); ++i)
        for (const PlageTexte& p : Avant(*Phrase(i)))
            trouvees.push_back(p);
    EXPECT_EQ(trouvees, (std::vector<PlageTexte>{{0, 2}, {loin, loin + 2}}));
    bool surligne = false;
    for (const auto& s : maFenetre->mesSurlignages)
        surligne = surligne || (s.debut == loin && s.fin == loin + 2);
    EXPECT_TRUE(surligne);
    c.SelectionneTexte(0, 2, false, false, true, true, false);
    int decalage = 0, debut = 0, fin = 0;
    ASSERT_TRUE(c.ExistePlageSuivante(decalage, debut, fin));
    EXPECT_EQ(PlageTexte(debut, fin), PlageTexte(loin, loin + 2));
    EXPECT_GT(decalage, 0);
    EXPECT_FALSE(Phrase(c.DonneFlux().DonneNombreAffichees() - 1)->ResultatSuivant(debut, fin));
}

// A row that sums up a reading (category 3) has no class, even with the detections of a row that has one.
TEST_F(ResultatsPrisme, UneRangeeDeCategorieTroisNEstPasClassee) {
    Affichage* r = OuvreScript("langue | fr\n"
                               "phrase | Les chat dort.\n"
                               "detection | 1 | 1 | grammaire | fr.gram.x | chats\n",
                               u"Les chat dort.");
    ASSERT_NE(r, nullptr);
    InfoDetect* conteneur = r->DonneConteneur(1);
    ASSERT_NE(conteneur, nullptr);
    std::vector<Detection*> rangees;
    conteneur->CollecteDetectionsAttachees(rangees);
    Detection* classee = nullptr;
    for (Detection* d : rangees)
        if (d->DonneCategorie() == 0)
            classee = d;
    ASSERT_NE(classee, nullptr);
    Affichage::CarteClasses carte;
    r->ClasseRangee(classee, carte);
    const Affichage::CarteClasses attendue{
        {Prisme::DonneRacinePrismes(), {{Prisme::FiltreCorrection(), {Prisme::TrouvePrisme(102)}}}}};
    EXPECT_EQ(carte, attendue);

    // A summary row on the same token, which sees the same detections.
    Detection resume(3, conteneur, nullptr);
    Affichage::CarteClasses vide;
    r->ClasseRangee(&resume, vide);
    EXPECT_TRUE(vide.empty());
    std::vector<Affichage::EntreeMenuClasse> entrees;
    r->RemplisMenuMemeClasse(&resume, entrees);
    EXPECT_TRUE(entrees.empty());
}

// The labels of the same-class menus: errors for the correction's classes, alerts for the others; the
// corrector's menu gives only the first class with its first filter.
TEST_F(ResultatsPrisme, LesLibellesDesMenusDeMemeClasse) {
    const Prisme* racine = Prisme::DonneRacinePrismes();
    const Prisme* orthographe = Prisme::TrouvePrisme(101);
    const Prisme* grammaire = Prisme::TrouvePrisme(102);
    const Prisme* pleonasmes = Prisme::TrouvePrisme(202);
    ASSERT_TRUE(racine && orthographe && grammaire && pleonasmes);
    struct Cas {
        const char* nom;
        Affichage::CarteClasses carte;
        bool afficherDetections;
        std::vector<std::u16string> libelles;
    };
    const Cas cas[] = {
        {"erreurs",
         {{racine, {{Prisme::FiltreCorrection(), {orthographe, grammaire}}}}},
         false,
         {u"N’afficher que les erreurs de même classe (Correction)",
          u"N’afficher que les erreurs de même sous-classe (Orthographe)",
          u"N’afficher que les erreurs de même sous-classe (Grammaire)"}},
        {"alertes",
         {{racine, {{Prisme::FiltreRevision(), {pleonasmes}}}}},
         false,
         {u"N’afficher que les alertes de même classe (Révision)",
          u"N’afficher que les alertes de même sous-classe (Pléonasmes)"}},
        {"menu du correcteur, erreurs",
         {{racine, {{Prisme::FiltreCorrection(), {orthographe, grammaire}}}}},
         true,
         {u"Erreurs de même classe (Correction)", u"Erreurs de même sous-classe (Orthographe)"}},
        {"menu du correcteur, alertes",
         {{racine, {{Prisme::FiltreRevision(), {pleonasmes}}}}},
         true,
         {u"Alertes de même classe (Révision)", u"Alertes de même sous-classe (Pléonasmes)"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        std::vector<Affichage::EntreeMenuClasse> entrees;
        Affichage::RemplisEntreesClasses(k.carte, k.afficherDetections, orthographe, entrees);
        std::vector<std::u16string> libelles;
        for (const auto& e : entrees)
            libelles.push_back(e.libelle.u16());
        EXPECT_EQ(libelles, k.libelles);
        for (const auto& e : entrees)
            EXPECT_EQ(e.courant, e.filtre == orthographe);
    }
}

// In list mode the next and previous ranges are the results of the list, across sentences, and a click
// on a result selects it whole.
TEST_F(ResultatsPrisme, EnModeListeLesPlagesSontLesResultats) {
    const ReglagesRecherche reglages(false, true);
    ASSERT_NE(OuvreScript("langue | fr\n"
                          "phrase | Le chat dorrt la.\n"
                          "detection | 2 | 1 | orthographe | fr.ortho.x | dort\n",
                          u"Le chat dorrt la. Il la voit bien."),
              nullptr);
    CtrlCorrecteurImpl& c = *monControleur;
    Recherche(u"la");
    ASSERT_TRUE(c.EstEnModeListe());
    const int deuxieme = Phrase(1)->DonneDebut() + 3;
    // From the detection selected before the search, the list's results one after the other.
    maFenetre->mesSelections.clear();
    EXPECT_TRUE(c.DetectionSuivante(false));
    EXPECT_TRUE(c.DetectionSuivante(false));
    EXPECT_FALSE(c.DetectionSuivante(false));
    EXPECT_TRUE(c.DetectionPrecedente(false));
    EXPECT_EQ(Selections(), (std::vector<PlageTexte>{{14, 16}, {deuxieme, deuxieme + 2}, {14, 16}}));

    maFenetre->mesSelections.clear();
    EXPECT_TRUE(c.CliqueDansTexte(deuxieme + 1, 1, false, false, false, false));
    ASSERT_FALSE(Selections().empty());
    EXPECT_EQ(Selections().back(), PlageTexte(deuxieme, deuxieme + 2));
}

// A correction prism shown keeps its own rows ticked and their underlines retained, and unticks the
// others; its results are the tokens of its rows.
TEST_F(ResultatsPrisme, UnPrismeDeCorrectionRetientSesRangees) {
    Affichage* r = OuvreScript("langue | fr\n"
                               "phrase | Les chat dorrt.\n"
                               "detection | 1 | 1 | grammaire | fr.gram.x | chats\n"
                               "detection | 2 | 1 | orthographe | fr.ortho.x | dort\n",
                               u"Les chat dorrt.");
    ASSERT_NE(r, nullptr);
    monControleur->ChangePrismeCourant(Prisme::TrouvePrisme(101), false, true);
    ASSERT_EQ(monControleur->DonnePrismeAffiche(), Prisme::TrouvePrisme(101));
    struct Cas {
        int jeton;
        bool retenu;
    };
    for (const Cas k : {Cas{1, false}, Cas{2, true}}) {
        SCOPED_TRACE(k.jeton);
        InfoDetect* conteneur = r->DonneConteneur(k.jeton);
        ASSERT_NE(conteneur, nullptr);
        std::vector<Detection*> rangees;
        conteneur->CollecteDetectionsAttachees(rangees);
        ASSERT_FALSE(rangees.empty());
        for (Detection* d : rangees)
            EXPECT_EQ(d->EstCoche(), k.retenu);
        const Souligne* souligne = conteneur->DonneSouligne(monControleur->DonneModeCorr());
        ASSERT_NE(souligne, nullptr);
        EXPECT_EQ((souligne->drapeaux & Souligne::kRetenu) != 0, k.retenu);
    }
    EXPECT_EQ(Avant(*r), (std::vector<PlageTexte>{{9, 14}}));
}

// An expression retained by the prism shown is listed by its extracts, and the extracts the engine marks
// are highlighted again, darker, inside its highlight.
TEST_F(Controleur, UneExpressionEstListeeParSesExtraitsEtLesSurligne) {
    Affichage* r = OuvreScript("langue | fr\nphrase | Il ne vient pas demain.\n"
                               "expression | 1 | 4 | 403 | fr.inspection.tournure\n"
                               "extrait | 1 | 2 | 16\n"
                               "extrait | 3 | 4 | 16\n",
                               u"Il ne vient pas demain.");
    ASSERT_NE(r, nullptr);
    const Prisme* prisme = Prisme::TrouvePrisme(403);
    ASSERT_NE(prisme, nullptr);
    maFenetre->mesSurlignages.clear();
    maFenetre->mesTeintesSurlignages.clear();
    monControleur->AffichePrisme(prisme);

    std::vector<ElementLDD*> feuilles;
    monControleur->DonneRacineListeDetections()->CollecteFeuilles(feuilles);
    const auto avecExtraits = std::count_if(feuilles.begin(), feuilles.end(), [](ElementLDD* e) {
        return dynamic_cast<DetectionPrismeAvecExtraits*>(e) != nullptr;
    });
    EXPECT_EQ(avecExtraits, 1);
    std::vector<std::u16string> extraits;
    std::array<int, 3> teinte{};
    for (std::size_t i = 0; i < maFenetre->mesSurlignages.size(); ++i) {
        if (maFenetre->mesTeintesSurlignages[i].option)
            extraits.push_back(maFenetre->mesSurlignages[i].texte);
        else if (maFenetre->mesSurlignages[i].texte == u"ne vient pas")
            teinte = maFenetre->mesTeintesSurlignages[i].rgb;
    }
    EXPECT_EQ(extraits, (std::vector<std::u16string>{u"ne", u"pas"}));
    const auto& sombre = maFenetre->mesTeintesSurlignages.back().rgb;
    EXPECT_NE(sombre, teinte) << "les extraits sont plus sombres";
    // The row takes the prism's own colour, and so do the extracts, darkened.
    const std::uint32_t couleur = prisme->DonneCouleur();
    ASSERT_TRUE(prisme->ACouleur());
    for (ElementLDD* e : feuilles) {
        if (dynamic_cast<DetectionPrismeAvecExtraits*>(e)) {
            EXPECT_EQ(e->DonneCouleur(), couleur);
        }
    }
    std::uint8_t attendue[3] = {static_cast<std::uint8_t>(couleur & 0xff), static_cast<std::uint8_t>(couleur >> 8),
                                static_cast<std::uint8_t>(couleur >> 16)};
    Affichage::AssombritCouleur(attendue);
    EXPECT_EQ(sombre, (std::array<int, 3>{attendue[0], attendue[1], attendue[2]}));
}
