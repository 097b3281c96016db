// The controller's moves over the corrected text: detection to detection (plain and strict), token by
// token, paragraph by paragraph, the ends of the text; the list following the selection (truncated
// groups expanded, identical cases highlighted); the user's selection told from the controller's own;
// the sentences' starts after a correction or an edit.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Three paragraphs of two sentences; detections in sentences 0, 2 and 4.
const char* const kScriptNavigation = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | orthographe | fr.ortho.x | dort\nidentite | 5\n"
                            "phrase | Un chienn court.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.x | chien\nidentite | 5\n"
                            "phrase | Il pleut forrt.\n"
                            "detection | 2 | 1 | orthographe | fr.ortho.x | fort\nidentite | 5\n";
const char16_t* const kTexteNavigation =
    u"Le chat dorrt. Il mange bien.\nUn chienn court. Elle lit.\nIl pleut forrt. Fin du texte.";

using Position = std::pair<int, int>; // current sentence, selected token

class Navigation : public Controleur {
protected:
    CtrlCorrecteurImpl& Ouvre(const char* script = kScriptNavigation, const char16_t* texte = kTexteNavigation) {
        EXPECT_NE(OuvreScript(script, texte), nullptr);
        return *monControleur;
    }
    Affichage* Phrase(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    int Derniere(int i) const { return Phrase(i)->DonneNombreJetons() - 1; }
    Position Selection() const {
        return {monControleur->DonneIndiceCourante(), monControleur->DonneJetonCourant()};
    }
    void Selectionne(Position p) {
        ASSERT_TRUE(monControleur->SelectionneJetonDe(Phrase(p.first), p.second, false, false, false));
    }
    // The range of a token in the view.
    std::pair<int, int> Etendue(Position p) const {
        int debut = 0, fin = 0;
        Phrase(p.first)->DonneEtendueJeton(p.second, false, debut, fin);
        return {debut, fin};
    }
};

} // namespace

// Plain navigation passes over ignored and corrected detections, the strict step stops on them; at the
// last detection nothing moves; without selection the next one is the text's first and there is no
// previous one.
TEST_F(Navigation, DetectionSuivanteEtPrecedente) {
    struct Cas {
        const char* nom;
        int etatMilieu;     // the state of the underline in sentence 2
        bool deselectionne; // nothing selected, sentence 3 current
        Position depart;
        bool suivante;
        bool strict;
        bool trouvee;
        Position arrivee;
    };
    const Cas cas[] = {
        {"à la dernière, rien", 0, false, {4, 2}, true, false, false, {4, 2}},
        {"active, atteinte", 0, false, {0, 2}, true, false, true, {2, 1}},
        {"ignorée, passée", 2, false, {0, 2}, true, false, true, {4, 2}},
        {"corrigée, passée", 1, false, {0, 2}, true, false, true, {4, 2}},
        {"ignorée, arrêt strict", 2, false, {0, 2}, true, true, true, {2, 1}},
        {"corrigée, arrêt strict", 1, false, {0, 2}, true, true, true, {2, 1}},
        {"précédente ignorée, arrêt strict", 2, false, {4, 2}, false, true, true, {2, 1}},
        {"précédente ignorée, passée", 2, false, {4, 2}, false, false, true, {0, 2}},
        {"à la première, rien avant", 0, false, {0, 2}, false, false, false, {0, 2}},
        {"sans sélection, la première", 0, true, {3, 0}, true, false, true, {0, 2}},
        {"sans sélection, aucune avant", 0, true, {3, 0}, false, false, false, {3, -1}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre();
        ASSERT_EQ(c.DonneFlux().DonneNombreAffichees(), 6);
        Phrase(2)->DonneConteneur(1)->DonneSouligne(1)->MetsEtat(k.etatMilieu);
        Selectionne(k.depart);
        if (k.deselectionne)
            c.DeselectionneTout();

        int decalage = 0, jeton = -1;
        bool groupe = false;
        const bool existe = k.suivante ? c.ExisteDetectionSuivante(k.strict, decalage, jeton, groupe)
                                       : c.ExisteDetectionPrecedente(k.strict, decalage, jeton, groupe);
        EXPECT_EQ(existe, k.trouvee);
        if (existe) {
            EXPECT_EQ(Position(c.DonneIndiceCourante() + decalage, jeton), k.arrivee);
        }
        EXPECT_EQ(k.suivante ? c.DetectionSuivante(k.strict) : c.DetectionPrecedente(k.strict), k.trouvee);
        EXPECT_EQ(Selection(), k.arrivee);
        if (k.trouvee) {
            EXPECT_EQ(maFenetre->mesSelections.back(), Etendue(k.arrivee));
        }
        monControleur.reset();
    }
}

// Token steps: within a sentence, across the end of one, and nothing past either end of the text.
TEST_F(Navigation, JetonSuivantEtPrecedent) {
    CtrlCorrecteurImpl& c = Ouvre();
    struct Cas {
        const char* nom;
        Position depart;
        bool suivant;
        Position arrivee;
    };
    const Cas cas[] = {
        {"dans la phrase", {0, 0}, true, {0, 1}},
        {"fin d'une phrase, jeton 0 de la suivante", {0, Derniere(0)}, true, {1, 0}},
        {"fin du texte, rien", {5, Derniere(5)}, true, {5, Derniere(5)}},
        {"début d'une phrase, dernier jeton de la précédente", {1, 0}, false, {0, Derniere(0)}},
        {"début du texte, rien", {0, 0}, false, {0, 0}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Selectionne(k.depart);
        if (k.suivant)
            c.JetonSuivant();
        else
            c.JetonPrecedent();
        EXPECT_EQ(Selection(), k.arrivee);
        EXPECT_EQ(maFenetre->mesSelections.back(), Etendue(k.arrivee));
    }
}

// Command-Up from inside a paragraph's first sentence goes to its first token, then to the previous
// paragraph's first sentence; Command-Down goes to the next paragraph, and from the last to the end.
TEST_F(Navigation, ParagraphePrecedentPuisSuivant) {
    CtrlCorrecteurImpl& c = Ouvre();
    ASSERT_TRUE(Phrase(1)->EstFinDeParagraphe());
    ASSERT_FALSE(Phrase(2)->EstFinDeParagraphe());
    Selectionne({2, 1});
    c.ParagraphePrecedent();
    EXPECT_EQ(Selection(), Position(2, 0));
    c.ParagraphePrecedent();
    EXPECT_EQ(Selection(), Position(0, 0));
    c.ParagraphePrecedent();
    EXPECT_EQ(Selection(), Position(0, 0)) << "au début du texte";

    Selectionne({3, 1});
    c.ParagraphePrecedent();
    EXPECT_EQ(Selection(), Position(2, 0)) << "depuis la seconde phrase du paragraphe";

    c.ParagrapheSuivant();
    EXPECT_EQ(Selection(), Position(4, 0));
    c.ParagrapheSuivant();
    EXPECT_EQ(Selection(), Position(5, Derniere(5)));
}

// Without text, the moves to the ends and the commands that start there do nothing.
TEST_F(Navigation, SansTexteRienNeBouge) {
    CtrlCorrecteurImpl& c = Cree();
    const std::pair<const char*, std::function<void()>> commandes[] = {
        {"VaFinTexte", [&] { c.VaFinTexte(); }},
        {"VaDebutTexte", [&] { c.VaDebutTexte(); }},
        {"VaPremiereDetection", [&] { c.VaPremiereDetection(); }},
        {"JetonSuivant", [&] { c.JetonSuivant(); }},
        {"ParagrapheSuivant", [&] { c.ParagrapheSuivant(); }},
        {"DetectionSuivante", [&] { EXPECT_FALSE(c.DetectionSuivante(false)); }},
    };
    for (const auto& [nom, commande] : commandes) {
        SCOPED_TRACE(nom);
        commande();
        EXPECT_FALSE(c.EstJetonSelectionne());
        EXPECT_EQ(c.DonnePhraseCourante(), nullptr);
        EXPECT_TRUE(maFenetre->mesSelections.empty());
    }
    EXPECT_THROW(c.DonnePhraseIndice(0), sdd::exceptions::IndexHorsBorne);
}

// The first detection of the text from anywhere, and the ends of the text.
TEST_F(Navigation, PremiereDetectionEtBoutsDuTexte) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.VaFinTexte();
    EXPECT_EQ(Selection(), Position(5, Derniere(5)));
    c.VaPremiereDetection();
    EXPECT_EQ(Selection(), Position(0, 2));
    c.VaDebutTexte();
    EXPECT_EQ(Selection(), Position(0, 0));
    EXPECT_EQ(c.DonnePhraseIndice(5), Phrase(5));
    EXPECT_THROW(c.DonnePhraseIndice(6), sdd::exceptions::IndexHorsBorne);
}

// A selection the controller makes comes back from the view as its echo and is not taken for the
// user's; one the user makes becomes a range selection in its sentence.
TEST_F(Navigation, LaSelectionDuControleurNEstPasCelleDeLUtilisateur) {
    CtrlCorrecteurImpl& c = Ouvre();
    int echos = 0;
    maFenetre->monEchoSelection = [&] {
        ++echos;
        c.SelectionAChange();
    };
    Selectionne({2, 1});
    EXPECT_GT(echos, 0);
    EXPECT_TRUE(c.EstJetonSelectionne());
    EXPECT_FALSE(c.EstSelectionParPlage());
    EXPECT_EQ(Selection(), Position(2, 1));
    c.SelectionAChange();
    EXPECT_TRUE(c.EstJetonSelectionne()) << "la même sélection";

    // The user selects in the view: the view says so once it has selected.
    const int debut = Phrase(4)->DonneDebut();
    maFenetre->FenCorrecteurSansAffichage::SelectionneTexte(debut, debut + 5, false, false, false, 0, 0,
                                                            false);
    c.SelectionAChange();
    EXPECT_TRUE(c.EstSelectionParPlage());
    EXPECT_FALSE(c.EstJetonSelectionne());
    EXPECT_EQ(c.DonneIndiceCourante(), 4);
    int d = 0, f = 0;
    c.DonneSelection(d, f);
    EXPECT_EQ(std::make_pair(d, f), std::make_pair(debut, debut + 5));
}

// A detection whose row a reduced group hides ("et 2 autres…") expands the group before its row is
// selected; one within the limit leaves the group reduced.
TEST_F(Navigation, UneDetectionCacheeDeplieSonGroupe) {
    std::string script = "langue | fr\n";
    std::u16string texte;
    const char* const mots[] = {"aaa", "bbb", "ccc", "ddd", "eee", "fff", "ggg"};
    for (const char* mot : mots) {
        script += std::string("phrase | Un ") + mot + ".\ndetection | 1 | 1 | orthographe | fr.ortho.x | " +
                  mot + "x\nidentite | 5\n";
        texte += u"Un " + UniChaine(mot).u16() + u". ";
    }
    struct Cas {
        const char* nom;
        int phrase;
        int mode;
    };
    for (const Cas& k : {Cas{"dans la limite", 1, ElementLDDParent::kTroncageReduit},
                         Cas{"au-delà de la limite", 6, ElementLDDParent::kTroncageDeplie}}) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre(script.c_str(), texte.c_str());
        ASSERT_EQ(c.DonneFlux().DonneNombreAffichees(), 7);
        Detection* d = Phrase(k.phrase)->DonneConteneur(1)->DonneDetections().front();
        ElementLDD* element = d->DonneElementATraiter();
        ElementLDDParent* parent = element->DonneParentVisible();
        ASSERT_NE(parent, nullptr);
        // A single language's group lends its rows to its section, which the list truncates.
        if (parent->EstRegroupementLangue() && parent->DonneParentVisible() &&
            parent->DonneParentVisible()->EnfantsTousTransparents(parent))
            parent = parent->DonneParentVisible();
        ASSERT_EQ(parent->DonneNombreEnfantsVisibles(), 7);
        // As the list truncates its long sections.
        parent->MetsLimiteTroncage(5);
        parent->MetsModeTroncage(ElementLDDParent::kTroncageReduit);
        ASSERT_EQ(parent->DonneNombreRangees(), 6);
        maFenetre->mesRangeesListe.clear();

        Selectionne({k.phrase, 1});
        EXPECT_EQ(parent->DonneModeTroncage(), k.mode);
        ASSERT_FALSE(maFenetre->mesRangeesListe.empty());
        EXPECT_EQ(maFenetre->mesRangeesListe.back(), element);
        EXPECT_EQ(parent->DonneEnfant(element->DonneIndex()), element) << "la rangée est montrée";
        monControleur.reset();
    }
}

// The identical cases of the selected detection are highlighted (style 2) in their sentences, which
// wait for repaint; a detection with a single case highlights nothing, and the earlier highlights go.
TEST_F(Navigation, LesCasIdentiquesSontSurlignes) {
    const char* script = "langue | fr\n"
                         "phrase | Le chat dorrt.\n"
                         "detection | 2 | 1 | orthographe | fr.ortho.x | dort\nidentite | 5\n"
                         "phrase | Un chien dorrt.\n"
                         "detection | 2 | 1 | orthographe | fr.ortho.x | dort\nidentite | 5\n"
                         "phrase | Le loup dorrt.\n"
                         "detection | 2 | 1 | orthographe | fr.ortho.x | dort\nidentite | 5\n"
                         "phrase | Un chienn court.\n"
                         "detection | 1 | 1 | orthographe | fr.ortho.x | chien\nidentite | 5\n";
    CtrlCorrecteurImpl& c =
        Ouvre(script, u"Le chat dorrt. Un chien dorrt. Il pleut. Le loup dorrt. Un chienn court.");
    ASSERT_EQ(c.DonneFlux().DonneNombreAffichees(), 5);
    struct Cas {
        const char* nom;
        Position selection;
        std::vector<int> surlignees;
        // The sentence intervals waiting for repaint (touching ones join).
        std::vector<std::pair<int, int>> plages;
    };
    const Cas cas[] = {
        {"trois cas", {0, 2}, {1, 3}, {{1, 1}, {3, 3}}},
        {"depuis un autre cas", {3, 2}, {0, 1}, {{0, 1}}},
        {"un seul cas", {4, 1}, {}, {}},
    };
    std::vector<std::pair<int, int>> attente;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        maFenetre->mesRetraitsSurlignage.clear();
        c.DeselectionneTout();
        // The sentences highlighted before are cleared.
        for (const auto& [premiere, derniere] : attente) {
            const std::pair<int, int> retrait(Phrase(premiere)->DonneDebut(),
                                              Phrase(derniere)->DonneDebut() +
                                                  Phrase(derniere)->DonneLongueur(true));
            EXPECT_NE(std::find(maFenetre->mesRetraitsSurlignage.begin(),
                                maFenetre->mesRetraitsSurlignage.end(), retrait),
                      maFenetre->mesRetraitsSurlignage.end());
        }
        maFenetre->mesSurlignages.clear();
        Selectionne(k.selection);
        std::vector<std::pair<int, int>> attendus;
        for (int i : k.surlignees)
            attendus.push_back(Etendue({i, 2}));
        std::vector<std::pair<int, int>> surlignes;
        for (const auto& a : maFenetre->mesSurlignages) {
            surlignes.emplace_back(a.debut, a.fin);
            EXPECT_EQ(a.couleur, 2);
            EXPECT_EQ(a.texte, u"dorrt");
        }
        EXPECT_EQ(surlignes, attendus);
        EXPECT_EQ(c.DonnePlagesSurlignees(), k.plages);
        attente = k.plages;
    }
}

// A correction that changes a sentence's length moves every following sentence, start before the edit
// included; an edit typed in the view moves only their start.
TEST_F(Navigation, LesPhrasesSuivantesSeDecalent) {
    struct Cas {
        const char* nom;
        bool edition;
    };
    for (const Cas& k : {Cas{"correction", false}, Cas{"édition", true}}) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre();
        const int n = c.DonneFlux().DonneNombreAffichees();
        std::vector<int> debuts;
        for (int i = 0; i < n; ++i)
            debuts.push_back(Phrase(i)->DonneDebut());
        int decalage = 0;
        if (k.edition) {
            decalage = 3;
            c.DecalePhrases(decalage, Phrase(1), true);
        } else {
            decalage = -1;
            ASSERT_TRUE(Phrase(1)->RemplaceJetons(0, 0, UniChaine(u"I")));
        }
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const int attendu = debuts[i] + (i > 1 ? decalage : 0);
            EXPECT_EQ(Phrase(i)->DonneDebut(), attendu);
            EXPECT_EQ(Phrase(i)->DonneDebutAvantEdition(), k.edition ? debuts[i] : attendu);
            if (!k.edition) {
                EXPECT_EQ(
                    maFenetre->monTexte.substr(Phrase(i)->DonneDebut(), Phrase(i)->DonneTexte().Longueur()),
                    Phrase(i)->DonneTexte().u16());
            }
        }
        EXPECT_EQ(c.DonneFlux().DonneLongueurVue(),
                  debuts[n - 1] + Phrase(n - 1)->DonneLongueur(true) + decalage);
        monControleur.reset();
    }
}
