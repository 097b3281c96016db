// Keys and clicks in the corrector's text: the keys that act through the window's buttons, the bubble
// the "+" and "-" keys open and close, the clicks that select a token, a sentence or a caret, and
// Escape, which stops a treatment or the analysis.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/IdentiteDetection.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Five sentences in three paragraphs. "dorrt" (sentence 0, token 2) has a correction, two readings and
// two guide articles; "chienn" (sentence 2, token 1) has no correction; "forrt" (sentence 4, token 2)
// has one, filed with the errors (whose rows, not an unknown word's, give a correctable underline its
// state).
const char* const kScriptTouches = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | orthographe | fr.ortho.x | dort | Mot inconnu | Faute de frappe\n"
                            "article | 11\n"
                            "detection | 2 | 1 | grammaire | fr.gram.x | dort | Accord | Accord du verbe\n"
                            "article | 12\n"
                            "alternative | 2 | dors\n"
                            "phrase | Un chienn court.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.y | -\n"
                            "phrase | Il pleut forrt.\n"
                            "detection | 2 | 1 | grammaire | fr.gram.z | fort\n";
const char16_t* const kTexteTouches = u"Le chat dorrt. Il mange bien.\nUn chienn court. Elle lit.\nIl pleut forrt.";

using Position = std::pair<int, int>; // shown sentence, token
constexpr Position kDorrt{0, 2};
constexpr Position kChienn{2, 1};
constexpr Position kForrt{4, 2};
constexpr Position kMange{1, 1};

// A window whose bubble is visible while it shows something, as the real window's.
class FenetreBulle : public FenetreEnregistreuse {
public:
    void AfficheTooltip(bool defiler) override {
        FenetreEnregistreuse::AfficheTooltip(defiler);
        if (maDerniereBulle)
            maDerniereBulle->monVisible = maDerniereBulle->DonneContenu() != 0;
    }
};

// A document that notes when its application is brought forward and when its zones are cut.
class DocumentTouches : public DocumentCorrigeEssai {
public:
    using DocumentCorrigeEssai::DocumentCorrigeEssai;
    void ActiveTexteur() override { journal.push_back("active"); }
    void TronqueZones(int zone, int position) override {
        journal.push_back("tronque " + std::to_string(zone) + " " + std::to_string(position));
    }
};

class Touches : public Controleur {
protected:
    CtrlCorrecteurImpl& Ouvre(MoteurEssai::eMode mode = MoteurEssai::kAutomatique, MoteurEssai** moteur = nullptr,
                              const char16_t* texte = kTexteTouches, const char* script = kScriptTouches) {
        Scripte(script, mode, moteur);
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        auto fenetre = std::make_unique<FenetreBulle>();
        maFenetre = fenetre.get();
        monControleur->MetsFenetre(std::move(fenetre));
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        monDocumentTouches = std::make_unique<DocumentTouches>(texte);
        EXPECT_TRUE(monControleur->OuvreDocument(monDocumentTouches.get()));
        if (mode == MoteurEssai::kAutomatique) {
            EXPECT_TRUE(Attends([&] { return Termine(); }));
        }
        return *monControleur;
    }
    Affichage* Phrase(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    Position Selection() const {
        return {monControleur->DonneIndiceCourante(),
                monControleur->EstJetonSelectionne() ? monControleur->DonneJetonCourant() : -1};
    }
    // Selects a token afresh (its commands worked out again), without its bubble.
    void Selectionne(Position p) {
        monControleur->DeselectionneTout();
        ASSERT_TRUE(monControleur->SelectionneJetonDe(Phrase(p.first), p.second, false, false, false));
        maFenetre->mesClics.clear();
    }
    std::pair<int, int> Etendue(Position p) const {
        int debut = 0, fin = 0;
        Phrase(p.first)->DonneEtendueJeton(p.second, false, debut, fin);
        return {debut, fin};
    }
    // A view offset inside a token.
    int Dans(Position p) const { return Etendue(p).first + 1; }
    const Souligne* SouligneDe(Position p) const {
        const InfoDetect* c = Phrase(p.first)->DonneConteneur(p.second);
        return c ? c->DonneSouligne(1) : nullptr;
    }
    // The rows of a token's language detections.
    Affichage::RangeesCorrection Rangees(Position p) {
        InfoDetect* c = Phrase(p.first)->DonneConteneur(p.second);
        EXPECT_NE(c, nullptr);
        if (!c)
            return {};
        bool presents[InfoDetect::kNombreCategories] = {};
        presents[0] = true;
        IdentiteDetection identites[InfoDetect::kNombreCategories];
        c->ReconstruisDetections(presents, identites);
        Affichage::RangeesCorrection rangees;
        for (Detection* d : c->DonneDetections())
            rangees.emplace_back(d, false);
        return rangees;
    }
    // Puts a detection in state 1 (corrected) or 2 (ignored) as the verbs do.
    void MetsEtat(Position p, int etat) {
        const auto rangees = Rangees(p);
        ASSERT_FALSE(rangees.empty());
        if (etat == 1)
            ASSERT_TRUE(Phrase(p.first)->Corrige(p.second, true, false, rangees, nullptr, nullptr));
        else if (etat == 2)
            Phrase(p.first)->ChangeEtatRangees(p.second, true, rangees);
        ASSERT_EQ(SouligneDe(p)->DonneEtat(), etat);
    }
    BulleEnregistreuse& Bulle() const { return *maFenetre->maDerniereBulle; }
    int NombreAppels(const std::string& nom) const { return static_cast<int>(maFenetre->Appels(nom).size()); }

    std::unique_ptr<DocumentTouches> monDocumentTouches;
};

} // namespace

// Return clicks the window's correct button, Option-Return its restore button; a case that only
// offers a correction by hand puts the caret at its token's start and the focus in the text.
TEST_F(Touches, RetourCliqueLeBoutonOuCorrigeALaMain) {
    struct Cas {
        const char* nom;
        Position jeton;
        int etat; // 0 active, 1 corrected
        bool option;
        std::uint64_t clic; // 0: none
        bool main;          // corrected by hand
    };
    const Cas cas[] = {
        {"corrigeable", kDorrt, 0, false, CmdCorriger, false},
        {"corrigée, Option", kDorrt, 1, true, CmdRetablir, false},
        {"rien à rétablir", kDorrt, 0, true, 0, false},
        {"corrigée, rien à corriger", kDorrt, 1, false, 0, false},
        {"sans correction", kChienn, 0, false, 0, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Ouvre();
        if (k.etat != 0)
            MetsEtat(k.jeton, k.etat);
        Selectionne(k.jeton);
        maFenetre->mesAppels.clear();
        EXPECT_TRUE(monControleur->TraiteToucheRetour(k.option)) << "un jeton est sélectionné";
        EXPECT_EQ(maFenetre->mesClics, k.clic ? std::vector<std::uint64_t>{k.clic} : std::vector<std::uint64_t>{});
        EXPECT_EQ(NombreAppels("MetsFocusSurTexte"), k.main ? 1 : 0);
        if (k.main) {
            const int debut = Etendue(k.jeton).first;
            EXPECT_EQ(maFenetre->mesSelections.back(), std::make_pair(debut, debut));
        }
        monControleur.reset();
    }
}

// With a caret in a text range and nothing to correct, Return is left to the window.
TEST_F(Touches, RetourSurUnePlageEstLaisseALaFenetre) {
    CtrlCorrecteurImpl& c = Ouvre();
    EXPECT_FALSE(c.CliqueDansTexte(Dans(kMange), 1, false, false, false, false));
    ASSERT_TRUE(c.EstSelectionParPlage());
    for (bool option : {false, true}) {
        EXPECT_FALSE(c.TraiteToucheRetour(option));
        EXPECT_TRUE(maFenetre->mesClics.empty());
    }
}

// Tab ignores, Option-Tab reactivates; with nothing to ignore Tab goes to the next detection, and
// Shift-Tab goes back only while a prism is shown. The key is always taken.
TEST_F(Touches, TabIgnoreReactiveOuNavigue) {
    struct Cas {
        const char* nom;
        Position depart;
        int etat; // of the start's detection: 0 active, 2 ignored
        bool option;
        bool majuscule;
        bool prisme;
        bool focusListe;
        std::uint64_t clic;
        Position arrivee;
    };
    const Cas cas[] = {
        {"ignorer", kDorrt, 0, false, false, false, false, CmdIgnorer, kDorrt},
        {"réactiver", kDorrt, 2, true, false, false, false, CmdReactiver, kDorrt},
        {"rien à réactiver", kDorrt, 0, true, false, false, false, 0, kDorrt},
        {"rien à ignorer : la suivante", kMange, 0, false, false, false, false, 0, kChienn},
        {"Maj sans prisme : la suivante", {3, 0}, 0, false, true, false, false, 0, kForrt},
        {"Maj avec un prisme : la précédente", {3, 0}, 0, false, true, true, false, 0, kChienn},
        {"focus dans la liste : rien", kMange, 0, false, false, false, true, 0, kMange},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre();
        if (k.prisme) {
            c.ChangePrismeCourant(Prisme::TrouvePrisme(101), false, false);
            ASSERT_NE(c.DonnePrismeAffiche(), nullptr);
        }
        if (k.etat != 0)
            MetsEtat(k.depart, k.etat);
        Selectionne(k.depart);
        maFenetre->monFocusListe = k.focusListe;
        EXPECT_TRUE(c.TraiteToucheTab(false, k.option, k.majuscule));
        EXPECT_EQ(maFenetre->mesClics, k.clic ? std::vector<std::uint64_t>{k.clic} : std::vector<std::uint64_t>{});
        EXPECT_EQ(Selection(), k.arrivee);
        monControleur.reset();
    }
}

// Command-Option-0 reactivates through the button; Command-0 is taken only when the rule of the case
// can stop being reported; 0 alone is the window's.
TEST_F(Touches, ZeroReactiveOuNeSignalePlus) {
    struct Cas {
        const char* nom;
        int etat;
        bool commande;
        bool option;
        bool prise;
        std::uint64_t clic;
    };
    const Cas cas[] = {
        {"Commande-Option sur une ignorée", 2, true, true, true, CmdReactiver},
        {"Commande-Option sur une active", 0, true, true, false, 0},
        {"Commande sur une corrigée", 1, true, false, false, 0},
        {"sans Commande", 0, false, false, false, 0},
        {"Option seule", 2, false, true, false, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre();
        if (k.etat != 0)
            MetsEtat(kDorrt, k.etat);
        Selectionne(kDorrt);
        EXPECT_EQ(c.TraiteToucheZero(k.commande, k.option, false), k.prise);
        EXPECT_EQ(maFenetre->mesClics, k.clic ? std::vector<std::uint64_t>{k.clic} : std::vector<std::uint64_t>{});
        EXPECT_EQ(Selection(), kDorrt);
        monControleur.reset();
    }
}

// Command-0 stops reporting the rule of the selected case (an alert), without its identical cases, and
// moves on to the next detection.
TEST_F(Touches, CommandeZeroNeSignalePlusEtAvance) {
    const char* script = "langue | fr\n"
                         "phrase | Le chat dorrt.\n"
                         "detection | 2 | 1 | langue | fr.alerte.touches | -\n"
                         "phrase | Il pleut forrt.\n"
                         "detection | 2 | 1 | grammaire | fr.gram.z | fort\n";
    const MotsSilenciesOublies oublies;
    CtrlCorrecteurImpl& c = Ouvre(MoteurEssai::kAutomatique, nullptr, u"Le chat dorrt. Il pleut forrt.", script);
    Selectionne({0, 2});
    ASSERT_TRUE(c.DonneMasqueCommandes() & CmdNePlusSignaler);
    EXPECT_FALSE(c.TraiteToucheZero(true, true, false)) << "rien à réactiver";
    EXPECT_TRUE(c.TraiteToucheZero(true, false, false));
    EXPECT_TRUE(Profil::Commun()->NeSignalePlus(u"dorrt", "fr.alerte.touches"));
    EXPECT_EQ(SouligneDe({0, 2})->DonneEtat(), 3) << "le cas n'est plus signalé";
    EXPECT_EQ(Selection(), std::make_pair(1, 2));
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Ne plus signaler « dorrt »");
}

// The arrows: with Command, paragraphs (up and down) and detections (left and right); from the detailed
// analysis, tokens; otherwise up and down (and left and right from the list) step through the readings
// of the token the bubble shows.
TEST_F(Touches, LesFleches) {
    struct Cas {
        const char* nom;
        char fleche; // h, b, g, d
        bool commande, option, depuisAnalyse, focusListe;
        Position depart;
        bool bulle; // the bubble of the start shows
        bool prise;
        Position arrivee;
        int alternative; // of the start's token afterwards
    };
    const Cas cas[] = {
        {"Commande-bas : paragraphe suivant", 'b', true, false, false, false, kDorrt, false, true, {2, 0}, 0},
        {"Commande-haut : début du paragraphe", 'h', true, false, false, false, kChienn, false, true, {2, 0}, 0},
        {"analyse, bas : jeton suivant", 'b', false, false, true, false, kDorrt, false, true, {0, 3}, 0},
        {"analyse, haut : jeton précédent", 'h', false, false, true, false, kDorrt, false, true, {0, 1}, 0},
        {"Commande-droite : détection suivante", 'd', true, false, false, false, kDorrt, false, true, kChienn, 0},
        {"Commande-gauche : détection précédente", 'g', true, false, false, false, kChienn, false, true, kDorrt, 0},
        {"droite seule", 'd', false, false, false, false, kDorrt, true, false, kDorrt, 0},
        {"bas : lecture suivante", 'b', false, false, false, false, kDorrt, true, true, kDorrt, 1},
        {"haut : lecture précédente, par la fin", 'h', false, false, false, false, kDorrt, true, true, kDorrt, 1},
        {"bas sans bulle", 'b', false, false, false, false, kDorrt, false, false, kDorrt, 0},
        {"bas depuis la liste", 'b', false, false, false, true, kDorrt, true, false, kDorrt, 0},
        {"droite depuis la liste : lecture suivante", 'd', false, false, false, true, kDorrt, true, true, kDorrt, 1},
        {"une seule lecture", 'b', false, false, false, false, kForrt, true, false, kForrt, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre();
        Selectionne(k.depart);
        if (k.bulle)
            c.PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, nullptr, 0);
        ASSERT_EQ(Bulle().EstVisible(), k.bulle);
        bool prise = false;
        switch (k.fleche) {
        case 'h':
            prise = c.TraiteFlecheHaut(k.commande, k.option, k.depuisAnalyse, k.focusListe);
            break;
        case 'b':
            prise = c.TraiteFlecheBas(k.commande, k.option, k.depuisAnalyse, k.focusListe);
            break;
        case 'g':
            prise = c.TraiteFlecheGauche(k.commande, k.option, k.depuisAnalyse, k.focusListe);
            break;
        default:
            prise = c.TraiteFlecheDroite(k.commande, k.option, k.depuisAnalyse, k.focusListe);
            break;
        }
        EXPECT_EQ(prise, k.prise);
        EXPECT_EQ(Selection(), k.arrivee);
        EXPECT_EQ(Phrase(k.depart.first)->DonneAlternativeCourante(k.depart.second), k.alternative);
        monControleur.reset();
    }
}

// "+" opens the bubble, then its explanation, then each of its guide articles in turn, round and
// round; "-" takes the explanation away, then hides the bubble.
TEST_F(Touches, PlusOuvreLaBulleEtSesArticlesMoinsLaReferme) {
    CtrlCorrecteurImpl& c = Ouvre();
    Selectionne(kDorrt);
    c.CacheTooltip();
    ASSERT_FALSE(Bulle().EstVisible());
    struct Etape {
        char touche;
        std::uint16_t contenu;
        int curseur; // of the bubble's articles
    };
    const Etape etapes[] = {
        {'+', Tooltip::kCorrections, 0},
        {'+', Tooltip::kCorrections | Tooltip::kExplication, 0},
        {'+', Tooltip::kCorrections | Tooltip::kExplication, 1},
        {'+', Tooltip::kCorrections | Tooltip::kExplication, 0},
        {'+', Tooltip::kCorrections | Tooltip::kExplication, 1},
        {'-', Tooltip::kCorrections, 1},
        {'-', 0, 1},
        {'-', 0, 1},
    };
    int i = 0;
    for (const Etape& e : etapes) {
        SCOPED_TRACE(i++);
        EXPECT_TRUE(e.touche == '+' ? c.TraiteTouchePlus(false, false, false) : c.TraiteToucheMoins(false));
        EXPECT_EQ(Bulle().DonneContenu(), e.contenu);
        EXPECT_EQ(Bulle().EstVisible(), e.contenu != 0);
        EXPECT_EQ(c.DonneCurseurArticlesBulle(), e.curseur);
        if (i == 2) {
            EXPECT_EQ(c.DonneArticlesBulle().size(), 2u);
        }
    }
    // With Command the keys are the window's.
    EXPECT_FALSE(c.TraiteTouchePlus(true, false, false));
    EXPECT_FALSE(c.TraiteToucheMoins(true));
}

// Option-"+" shows the token's nature and function (the token at the caret when none is selected);
// without a selection or a bubble, "+" and "-" are left to the window.
TEST_F(Touches, OptionPlusMontreLaNatureEtLaFonction) {
    CtrlCorrecteurImpl& c = Ouvre();
    EXPECT_FALSE(c.CliqueDansTexte(Dans(kMange), 1, false, false, false, false));
    ASSERT_FALSE(c.EstJetonSelectionne());
    EXPECT_FALSE(c.TraiteToucheMoins(false));
    EXPECT_FALSE(c.TraiteTouchePlus(false, false, false));

    EXPECT_TRUE(c.TraiteTouchePlus(false, true, false));
    EXPECT_EQ(Selection(), kMange);
    EXPECT_EQ(Bulle().DonneContenu(), Tooltip::kNatureFonction);
    EXPECT_TRUE(Bulle().EstVisible());
    // Shown already: nothing more to show.
    EXPECT_TRUE(c.TraiteTouchePlus(false, true, false)) << "un jeton est sélectionné";
    EXPECT_EQ(Bulle().DonneContenu(), Tooltip::kNatureFonction);

    // On a bubble of corrections, the explanation gives way to the nature and function.
    Selectionne(kDorrt);
    c.PrepareTooltip(Tooltip::kCorrections | Tooltip::kExplication, false, nullptr, true, nullptr, 0);
    EXPECT_TRUE(c.TraiteTouchePlus(false, true, false));
    EXPECT_EQ(Bulle().DonneContenu(), Tooltip::kCorrections | Tooltip::kNatureFonction);
}

// Clicks: a triple click selects the analysed part of a sentence (not past it), four clicks do nothing,
// a click on nothing leaves a caret in a text range, a click on a detection selects it with its bubble,
// and Shift-Command-double-click brings the document's application forward. Each click starts with
// "dorrt" selected, its bubble hidden.
TEST_F(Touches, LesClicsSelectionnent) {
    enum Apres { kPhrase, kCurseur, kJeton };
    struct Cas {
        const char* nom;
        Position sous; // under the pointer (token -1: just past the sentence's analysed part)
        int clics;
        bool commande, majuscule;
        bool prise;
        Apres apres;       // the text selected after: the sentence, a caret at the click, a token's range
        Position selection; // the token selected after (token -1: none, a range selection)
        bool active;
    };
    const Cas cas[] = {
        {"triple clic", kMange, 3, false, false, true, kPhrase, {1, -1}, false},
        {"triple clic après la partie analysée", {1, -1}, 3, false, false, false, kJeton, kDorrt, false},
        {"quatre clics", kMange, 4, false, false, false, kJeton, kDorrt, false},
        {"clic sur rien", kMange, 1, false, false, false, kCurseur, {1, -1}, false},
        {"clic sur une détection", kForrt, 1, false, false, true, kJeton, kForrt, false},
        {"Maj-Commande-double clic", kDorrt, 2, true, true, true, kJeton, kDorrt, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre();
        Selectionne(kDorrt);
        c.CacheTooltip();
        const Affichage* r = Phrase(k.sous.first);
        const int position = k.sous.second < 0 ? r->DonneDebut() + r->DonneFinAnalysee() : Dans(k.sous);
        EXPECT_EQ(c.CliqueDansTexte(position, k.clics, false, k.commande, k.majuscule, false), k.prise);
        EXPECT_EQ(c.EstSelectionParPlage(), k.selection.second < 0);
        // The token and the text selected, as the user sees them.
        EXPECT_EQ(Selection().second, k.selection.second);
        int debut = 0, fin = 0;
        c.DonneSelection(debut, fin);
        const std::pair<int, int> attendue =
            k.apres == kPhrase    ? std::make_pair(r->DonneDebut(), r->DonneDebut() + r->DonneFinAnalysee())
            : k.apres == kCurseur ? std::make_pair(position, position)
                                  : Etendue(k.selection);
        EXPECT_EQ(std::make_pair(debut, fin), attendue);
        // A detection clicked shows its bubble.
        EXPECT_EQ(Bulle().EstVisible(), k.selection == kForrt);
        const auto& journal = monDocumentTouches->journal;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "active"), k.active ? 1 : 0);
        EXPECT_FALSE(c.EstActionUtilisateur()) << "le drapeau ne dure que le temps du clic";
        monControleur.reset();
    }
}

// A click on the selected token whose bubble shows does nothing, which the window may take up (a drag);
// with its bubble hidden, the click shows it.
TEST_F(Touches, UnClicSurLeJetonSelectionne) {
    CtrlCorrecteurImpl& c = Ouvre();
    Selectionne(kDorrt);
    c.PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, nullptr, 0);
    ASSERT_TRUE(Bulle().EstVisible());
    bool plusTard = false;
    EXPECT_FALSE(c.CliqueDansTexte(Dans(kDorrt), 1, false, false, false, false, &plusTard));
    EXPECT_TRUE(plusTard);

    c.CacheTooltip();
    EXPECT_FALSE(c.CliqueDansTexte(Dans(kDorrt), 1, false, false, false, false, &plusTard));
    EXPECT_FALSE(plusTard);
    EXPECT_TRUE(Bulle().EstVisible());
    EXPECT_EQ(Selection(), kDorrt);
}

// Command-click corrects a detection at once; a double click on the selected detection corrects it;
// Option-double-click on it ignores it.
TEST_F(Touches, LesClicsQuiCorrigentOuIgnorent) {
    struct Cas {
        const char* nom;
        bool selectionnee; // the detection is selected before the click
        int clics;
        bool option, commande;
        int etat;
    };
    const Cas cas[] = {
        {"Commande-clic", false, 1, false, true, 1},
        {"double clic sur la sélection", true, 2, false, false, 1},
        {"Option-double clic sur la sélection", true, 2, true, false, 2},
        {"double clic ailleurs", false, 2, false, false, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CtrlCorrecteurImpl& c = Ouvre();
        Selectionne(k.selectionnee ? kForrt : kDorrt);
        EXPECT_EQ(c.CliqueDansTexte(Dans(kForrt), k.clics, k.option, k.commande, false, false), true);
        EXPECT_EQ(SouligneDe(kForrt)->DonneEtat(), k.etat);
        monControleur.reset();
    }
}

// Escape during a multi-case treatment asks it to stop and leaves the analysis running.
TEST_F(Touches, EchapPendantUnTraitementDemandeSonArret) {
    MoteurEssai* moteur = nullptr;
    CtrlCorrecteurImpl& c = Ouvre(MoteurEssai::kPasAPas, &moteur);
    ASSERT_EQ(moteur->LivreSuivantes(2), 2);
    ASSERT_TRUE(Attends([&] { return c.DonneFlux().DonneCompteAffichage() == 2; }));
    c.MetsTraitementEnCours(true);
    EXPECT_TRUE(c.Annule());
    EXPECT_TRUE(c.EstArretDemande());
    EXPECT_TRUE(c.AnalyseEnCours());
    EXPECT_EQ(c.DonneNombrePhrases(), 5);
    c.MetsTraitementEnCours(false);
}

// Escape otherwise stops the analysis at the last shown sentence: the others leave the corrector, the
// engine and the document's zones; an analysis already finished is left alone.
TEST_F(Touches, EchapArreteLAnalyseALaDernierePhraseMontree) {
    struct Cas {
        const char* nom;
        int livrees; // -1: the whole analysis finished
        int phrases;
        const char* tronque;
    };
    // "Il mange bien." ends at 29 of the document's one zone.
    const Cas cas[] = {
        {"deux montrées", 2, 2, "tronque 0 29"},
        {"aucune montrée", 0, 0, "tronque 0 0"},
        {"analyse finie", -1, 5, nullptr},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        MoteurEssai* moteur = nullptr;
        CtrlCorrecteurImpl& c = Ouvre(k.livrees < 0 ? MoteurEssai::kAutomatique : MoteurEssai::kPasAPas, &moteur);
        if (k.livrees > 0) {
            ASSERT_EQ(moteur->LivreSuivantes(k.livrees), k.livrees);
            ASSERT_TRUE(Attends([&] { return c.DonneFlux().DonneCompteAffichage() == k.livrees; }));
        }
        const std::u16string texte = maFenetre->monTexte;
        EXPECT_TRUE(c.Annule());
        EXPECT_FALSE(c.AnalyseEnCours());
        EXPECT_EQ(c.DonneNombrePhrases(), k.phrases);
        EXPECT_EQ(c.DonneFlux().DonneNombreAffichees(), k.phrases);
        EXPECT_EQ(maFenetre->monTexte, texte) << "ce qui est montré reste";
        const auto journalMoteur = moteur->DonneJournal();
        const auto& journal = monDocumentTouches->journal;
        if (k.tronque) {
            EXPECT_EQ(std::count(journalMoteur.begin(), journalMoteur.end(), "TronqueApres"), 1);
            EXPECT_EQ(std::count(journal.begin(), journal.end(), k.tronque), 1);
            EXPECT_EQ(NombreAppels("ActiveImpression"), 1) << "l'analyse est finie";
        } else {
            EXPECT_EQ(std::count(journalMoteur.begin(), journalMoteur.end(), "TronqueApres"), 0);
        }
        // Nothing comes back afterwards.
        sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
        EXPECT_EQ(c.DonneNombrePhrases(), k.phrases);
        monControleur.reset();
    }
}
