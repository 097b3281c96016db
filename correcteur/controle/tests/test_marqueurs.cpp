// The margin's labels: passages reported by the groupings become markers, and each painting of the
// margin lays the visible ones out as labels (backgrounds, images, tooltips) over a window whose lines
// have a fixed height; a click selects the sentence of its line.

#include "ControleurEssai.h"
#include "FenetreLignesEssai.h"
#include "ReglageTemporaire.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Liste = std::vector<std::string>;
constexpr int H = FenetreLignesEssai::kHauteurLigne;

// Sentence i, one line of 29 characters and its line break.
std::u16string TextePhrase(int i) {
    return u"The cat sat on the red mat " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u".";
}

const char* NomType(eTypeMarqueur type) {
    static const char* const kNoms[] = {"D", "FR", "EN", "AL"};
    return kNoms[type];
}

class MargeDessinee : public Controleur {
protected:
    // A controller showing `nombre` sentences, one per line of its window.
    void Ouvre(int nombre, const std::string& script = "langue | en\n") {
        Scripte(script.c_str());
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        auto fenetre = std::make_unique<FenetreLignesEssai>();
        maFenetreLignes = fenetre.get();
        maFenetre = fenetre.get();
        monControleur->MetsFenetre(std::move(fenetre));
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        std::u16string texte;
        for (int i = 0; i < nombre; ++i)
            texte += TextePhrase(i) + u"\n";
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), nombre);
        for (int i = 0; i < nombre; ++i)
            ASSERT_EQ(P(i)->DonneDebut(), i * FenetreLignesEssai::kCaracteresParLigne);
    }
    Affichage* P(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    GestionnaireMarqueurs& G() const { return *monControleur->DonneGestionnaireMarqueurs(); }
    PlageJetons Phrases(int premiere, int derniere) const {
        return {ReferenceJeton::DebutPhrase(P(premiere)), ReferenceJeton::FinPhrase(P(derniere))};
    }
    // A passage of the kind over the sentences (lines) `premiere` to `derniere`, as a grouping reports it.
    void Groupe(eTypeMarqueur type, int premiere, int derniere) {
        G().DonneCallbackNouveauGroupe(type)(Phrases(premiere, derniere));
    }

    // One painting, written out: "FR 20-80" for a background or a tooltip's label (kind, top, bottom),
    // "FR 23" for an image (kind, top of its span).
    struct Dessin {
        Liste fonds, images, infobulles;
    };
    Dessin Dessine() {
        Dessin d;
        G().DessineMarqueurs(
            [&](Marqueur* m, unsigned haut, unsigned bas, bool selection) {
                EXPECT_FALSE(selection);
                d.fonds.push_back(std::string(NomType(m->DonneType())) + " " + std::to_string(haut) + "-" +
                                  std::to_string(bas));
            },
            [&](Marqueur* m, std::pair<int, int> empan) {
                EXPECT_EQ(empan.second - empan.first, 14);
                d.images.push_back(std::string(NomType(m->DonneType())) + " " + std::to_string(empan.first));
            },
            [&](GestionnaireMarqueurs::Etiquettes::const_iterator e, const UniChaine* texte) {
                d.infobulles.push_back(std::string(NomType(e->second.marqueur->DonneType())) + " " +
                                       std::to_string(e->second.haut) + "-" + std::to_string(e->second.bas) +
                                       " " + texte->EnUTF8());
            });
        return d;
    }

    FenetreLignesEssai* maFenetreLignes = nullptr;
};

struct Passage {
    eTypeMarqueur type;
    int premiere, derniere;
};

} // namespace

// The layout of labels, from the passages over the lines of an English text of eight lines.
TEST_F(MargeDessinee, LesEtiquettesSuiventLesPassages) {
    struct Cas {
        const char* nom;
        std::vector<Passage> passages;
        bool langues;
        Liste fonds, images, infobulles;
        bool dialogues = true;
    };
    const std::vector<Cas> table = {
        {"un passage français sur trois lignes: une étiquette, une image, une infobulle",
         {{kMarqueurFrancais, 1, 3}},
         true,
         {"FR 20-80"},
         {"FR 23"},
         {"FR 20-80 Passage en français."}},
        {"un dialogue dans un passage français l'interrompt, et une nouvelle étiquette suit",
         {{kMarqueurFrancais, 1, 6}, {kMarqueurDialogue, 3, 4}},
         true,
         {"FR 20-100", "D 60-100", "FR 100-140"},
         {"FR 23", "D 63", "FR 103"},
         {"FR 20-100 Passage en français.", "FR 100-140 Passage en français."}},
        {"une autre langue et le français sur une ligne: une seule image, la française",
         {{kMarqueurAutreLangue, 2, 3}, {kMarqueurFrancais, 2, 4}},
         true,
         {"AL 40-80", "FR 40-100", "FR 80-100"},
         {"FR 43"},
         {"FR 40-100 Passage en français."}},
        {"un dialogue et le français sur une ligne: les deux images, le dialogue d'abord; après le "
         "dialogue, le français reprend avec sa propre étiquette",
         {{kMarqueurDialogue, 1, 2}, {kMarqueurFrancais, 1, 3}},
         true,
         {"FR 20-60", "D 20-60", "FR 60-80"},
         {"D 23", "FR 23", "FR 63"},
         {"FR 20-60 Passage en français.", "FR 60-80 Passage en français."}},
        {"sans les marqueurs de langue, seuls les dialogues restent",
         {{kMarqueurFrancais, 1, 6}, {kMarqueurDialogue, 3, 4}, {kMarqueurAutreLangue, 7, 7}},
         false,
         {"D 60-100"},
         {"D 63"},
         {}},
        {"sans les marqueurs de dialogue, le passage français court d'un trait",
         {{kMarqueurFrancais, 1, 6}, {kMarqueurDialogue, 3, 4}},
         true,
         {"FR 20-140"},
         {"FR 23"},
         {"FR 20-140 Passage en français."},
         false},
    };
    Ouvre(8);
    for (const Cas& c : table) {
        SCOPED_TRACE(c.nom);
        G().Vide();
        for (const Passage& p : c.passages)
            Groupe(p.type, p.premiere, p.derniere);
        ReglageTemporaire langues(clesLing::kMarqueursLangues, c.langues ? 1 : 0);
        ReglageTemporaire dialogues(clesLing::kMarqueursDialogues, c.dialogues ? 1 : 0);
        ASSERT_TRUE(langues.Existe() && dialogues.Existe());
        const Dessin d = Dessine();
        EXPECT_EQ(d.fonds, c.fonds);
        EXPECT_EQ(d.images, c.images);
        EXPECT_EQ(d.infobulles, c.infobulles);
    }
}

// Only the groups over the visible sentences enter a painting; a screen that runs to the end of the
// text (past its last sentence) shows the markers of its last lines.
TEST_F(MargeDessinee, SeulsLesPassagesVisiblesSontDessines) {
    Ouvre(8);
    Groupe(kMarqueurDialogue, 1, 2);
    Groupe(kMarqueurAnglais, 6, 7);
    const int longueur = static_cast<int>(maFenetreLignes->DonneLongueur());
    struct Cas {
        std::pair<int, int> visibles;
        Liste images;
    };
    for (const Cas& c : {Cas{{0, 60}, {"D 23"}}, Cas{{100, 150}, {}}, Cas{{150, longueur}, {"EN 123"}},
                         Cas{{0, longueur}, {"D 23", "EN 123"}}}) {
        SCOPED_TRACE(c.visibles.first);
        maFenetreLignes->mesVisibles = c.visibles;
        EXPECT_EQ(Dessine().images, c.images);
    }
}

// A click selects the sentence of the clicked line, whether a label is drawn there or not.
TEST_F(MargeDessinee, UnClicSelectionneLaPhraseDeSaLigne) {
    Ouvre(6);
    Groupe(kMarqueurFrancais, 1, 2);
    for (const auto& [y, phrase] : {std::pair{25, 1}, std::pair{5 * H + 3, 5}, std::pair{2 * H, 2}}) {
        SCOPED_TRACE(y);
        G().TraiteClic(y);
        EXPECT_EQ(monControleur->DonneIndiceCourante(), phrase);
        int debut = 0, fin = 0;
        monControleur->DonneSelection(debut, fin);
        EXPECT_EQ(debut, P(phrase)->DonneDebut());
    }
}

// The dialogue grouping reports its passage as the sentences are shown, and again as they go: the
// markers follow, each goes off the window's ruler with its passage, and the painting follows them.
TEST_F(MargeDessinee, LesMarqueursSuiventUnRegroupementReel) {
    std::string script = "langue | en\n";
    for (int i = 1; i <= 3; ++i) {
        std::u16string p = TextePhrase(i);
        script += "phrase | " + UniChaine(p).EnUTF8() + "\ndialogue\n";
    }
    Ouvre(5, script);
    const auto& regle = *maFenetreLignes->mesMarqueursRegle;
    ASSERT_EQ(G().DonneTousLesMarqueurs().size(), 1u);
    ASSERT_EQ(regle.size(), 1u);
    EXPECT_EQ(regle[0], G().DonneTousLesMarqueurs()[0]);
    EXPECT_EQ(Dessine().fonds, (Liste{"D 20-80"}));

    // The last sentence of the dialogue goes: its passage shrinks to the two others.
    monControleur->RetirePhraseMarge(P(3));
    ASSERT_EQ(regle.size(), 1u);
    EXPECT_EQ(regle[0], G().DonneTousLesMarqueurs().at(0));
    EXPECT_EQ(Dessine().fonds, (Liste{"D 20-60"}));

    monControleur->RetirePhraseMarge(P(2));
    monControleur->RetirePhraseMarge(P(1));
    EXPECT_TRUE(G().DonneTousLesMarqueurs().empty());
    EXPECT_TRUE(regle.empty());
    EXPECT_TRUE(Dessine().fonds.empty());
}

// A vanished group takes only the marker of its own kind; a reversed range never makes a marker.
TEST_F(MargeDessinee, UnGroupeDisparuNeRetireQueSonGenre) {
    Ouvre(4);
    Groupe(kMarqueurDialogue, 1, 2);
    Groupe(kMarqueurAnglais, 1, 2);
    G().DonneCallbackDetruireGroupe(kMarqueurAnglais)(Phrases(1, 2));
    ASSERT_EQ(G().DonneTousLesMarqueurs().size(), 1u);
    EXPECT_EQ(G().DonneTousLesMarqueurs()[0]->DonneType(), kMarqueurDialogue);
    G().DonneCallbackDetruireGroupe(kMarqueurAnglais)(Phrases(1, 2));
    EXPECT_EQ(G().DonneTousLesMarqueurs().size(), 1u);

    G().DonneCallbackNouveauGroupe(kMarqueurFrancais)(
        {ReferenceJeton::FinPhrase(P(3)), ReferenceJeton::DebutPhrase(P(0))});
    EXPECT_EQ(G().DonneTousLesMarqueurs().size(), 1u);
}

// Without a window, markers are made without a ruler marker, and nothing is painted.
TEST_F(MargeDessinee, SansFenetreLesMarqueursNOntPasDeMarqueDeRegle) {
    Ouvre(3);
    G().MetsFenetre(nullptr);
    Groupe(kMarqueurFrancais, 0, 1);
    ASSERT_EQ(G().DonneTousLesMarqueurs().size(), 1u);
    EXPECT_EQ(G().DonneTousLesMarqueurs()[0]->DonneObjetPlateforme(), nullptr);
    const Dessin d = Dessine();
    EXPECT_TRUE(d.fonds.empty());
    EXPECT_TRUE(d.images.empty());
}

// What each kind shows: colour (red in the low byte) and tooltip.
TEST(Marqueur, CouleurEtInfobulleDeChaqueGenre) {
    struct Cas {
        eTypeMarqueur type;
        std::uint32_t couleur;
        const char* infobulle;
    };
    for (const Cas& c : {Cas{kMarqueurDialogue, 0x68BD8Au, nullptr},
                         Cas{kMarqueurFrancais, 0xFF7F00u, "Passage en français."},
                         Cas{kMarqueurAnglais, 0xFF7F00u, "Passage en anglais."},
                         Cas{kMarqueurAutreLangue, 0xFF7F00u, "Passage dans une autre langue."},
                         Cas{static_cast<eTypeMarqueur>(4), 0u, nullptr}}) {
        SCOPED_TRACE(c.type);
        const Marqueur m(c.type);
        EXPECT_EQ(m.DonneCouleur(), c.couleur);
        EXPECT_TRUE(m.EstInvalide());
        if (c.infobulle)
            EXPECT_EQ(m.DonneInfobulle()->EnUTF8(), c.infobulle);
        else
            EXPECT_EQ(m.DonneInfobulle(), nullptr);
    }
}
