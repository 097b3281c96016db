// A long document read again after one edit, with the real engine: only the sentences whose text
// changed are analysed again, every other record is kept with its display, and the view is that of a
// fresh reading of the new text. The document lends its text to the engine instead of copying it.

#include "ControleurEssai.h"
#include "FenetreEnregistreuse.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondation/TravailleurAfficheur.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A host document of one zone whose whole text the test changes, saying so with `modifie`.
class DocumentLong final : public DocumentUneZone {
public:
    explicit DocumentLong(std::u16string texte)
        : DocumentUneZone(UniChaine(texte)), monTexte(std::move(texte)) {}
    void MetsTexte(std::u16string texte) {
        monTexte = std::move(texte);
        maZone = UniChaine(monTexte);
        modifie = true;
    }
    bool TexteModifieDepuisSynchro() override { return modifie; }
    void SynchroFinie() override { modifie = false; }

    std::u16string monTexte;
    bool modifie = false;
};

constexpr int kPhrases = 1200;

// Sentence i of the document with what follows it: a misspelt word every ninth, a quotation every
// seventh, the end of a paragraph every fifth.
std::u16string PhraseDuLivre(int i) {
    const std::u16string n = UniChaine::DepuisUTF8(std::to_string(i)).u16();
    const std::u16string fin = i % 5 == 4 ? u"\n" : u" ";
    if (i % 9 == 4)
        return u"Le voyageur numéro " + n + u" traverse la plainne avec son chien." + fin;
    if (i % 7 == 3)
        return u"« Bonjour », dit le voyageur numéro " + n + u" à la passante." + fin;
    return u"Le voyageur numéro " + n + u" traverse la plaine avec son chien fidèle." + fin;
}

// The document's sentences, each with what follows it.
std::vector<std::u16string> Livre() {
    std::vector<std::u16string> phrases;
    for (int i = 0; i < kPhrases; ++i)
        phrases.push_back(PhraseDuLivre(i));
    return phrases;
}

std::u16string Texte(const std::vector<std::u16string>& phrases) {
    std::u16string texte;
    for (const std::u16string& p : phrases)
        texte += p;
    return texte;
}

std::vector<const Affichage*> Enregistrements(const FluxPhrasesAnalysees& flux) {
    std::vector<const Affichage*> liste;
    for (int i = 0; i < flux.DonneNombrePhrases(); ++i)
        liste.push_back(flux.DonnePhrase(i));
    return liste;
}

TEST_F(ControleurMoteurReel, DansUnLongDocumentSeulesLesPhrasesChangeesSontAnalyseesDeNouveau) {
    std::vector<std::u16string> phrases = Livre();
    struct Cas {
        const char* nom;
        int indice;   // of the sentence changed, removed, or before which one is inserted
        int retirees; // sentences removed at `indice`
        std::vector<std::u16string> mises; // sentences put in their place
    };
    const Cas cas[] = {
        {"modifiée au milieu", 600, 1, {u"La voyageuse longe la rivière avec son chat curieux. "}},
        {"faute corrigée", 598, 1, {u"Le voyageur numéro 598 traverse la plaine avec son chien. "}},
        {"supprimée", 700, 1, {}},
        {"insérée", 800, 0, {u"Une phrase toute neuve arrive ici. "}},
        {"deux remplacées par trois", 900, 2, {u"Un. ", u"Deux. ", u"Trois. "}},
        {"première", 0, 1, {u"Au début était la plaine. "}},
        {"dernière", kPhrases - 1, 1, {u"Et la plaine se tut enfin.\n"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentLong document(Texte(phrases));
        ASSERT_TRUE(OuvreEtAttends(document));
        CtrlCorrecteurImpl& controleur = *monControleur;
        FluxPhrasesAnalysees& flux = controleur.DonneFlux();
        auto* moteur = dynamic_cast<lexivor::MoteurCorrection*>(&flux.DonneMoteur());
        ASSERT_NE(moteur, nullptr);
        const std::vector<const Affichage*> avant = Enregistrements(flux);
        ASSERT_EQ(avant.size(), static_cast<std::size_t>(kPhrases));
        const std::uint64_t analyses = moteur->DonneNombreAnalyses();

        std::vector<std::u16string> nouvelles = phrases;
        nouvelles.erase(nouvelles.begin() + c.indice, nouvelles.begin() + c.indice + c.retirees);
        nouvelles.insert(nouvelles.begin() + c.indice, c.mises.begin(), c.mises.end());
        document.MetsTexte(Texte(nouvelles));
        controleur.RelisDocumentOriginal();
        ASSERT_TRUE(Attends([&] { return Termine(); }));

        const std::vector<const Affichage*> apres = Enregistrements(flux);
        ASSERT_EQ(apres.size(), nouvelles.size());
        // Only the new sentences were analysed; every other sentence kept its record, shown.
        const int nouveaux = static_cast<int>(c.mises.size());
        const int decalage = nouveaux - c.retirees;
        for (int i = 0; i < static_cast<int>(apres.size()); ++i) {
            const Affichage* r = apres[static_cast<std::size_t>(i)];
            EXPECT_TRUE(r->EstAffichee()) << i;
            if (i >= c.indice && i < c.indice + nouveaux)
                EXPECT_EQ(std::find(avant.begin(), avant.end(), r), avant.end()) << "phrase nouvelle " << i;
            else
                EXPECT_EQ(r, avant[static_cast<std::size_t>(i < c.indice ? i : i - decalage)])
                    << "enregistrement " << i << " refait";
        }
        EXPECT_EQ(moteur->DonneNombreAnalyses() - analyses, static_cast<std::uint64_t>(nouveaux));

        // The view is the one a fresh reading of the new text shows.
        const std::u16string vue = maFenetre->monTexte;
        DocumentLong frais(document.monTexte);
        ASSERT_TRUE(Cree().OuvreDocument(&frais));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        EXPECT_EQ(vue, maFenetre->monTexte);
        monControleur.reset();
    }
}

// Edit after edit, the re-read takes the records the engine kept on both sides of the edit as they stand,
// unless something could have changed them since the last re-read: a record typed over in the view, the
// paragraph spacing. After each edit the view is the one a fresh reading of the text shows.
TEST_F(ControleurMoteurReel, EditionApresEditionLaVueEstCelleDUneLectureNeuve) {
    std::vector<std::u16string> phrases = Livre();
    DocumentLong document(Texte(phrases));
    ASSERT_TRUE(OuvreEtAttends(document));
    // The edited controller and, for each comparison, a fresh one: the display goes on for both.
    std::unique_ptr<CtrlCorrecteurImpl> edite = std::move(monControleur);
    FenetreEnregistreuse* fenetreEditee = maFenetre;
    const auto afficheLesDeux = [&] {
        TravailleurAfficheur::MetsAction([&] {
            edite->TraitePhrasesAnalysees();
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
    };
    afficheLesDeux();
    PrefsLingPub& prefs = *PrefsLingPub::Commun();
    struct Remise {
        PrefsLingPub& prefs;
        ~Remise() {
            prefs.MetsEspacementParagraphes(false);
            TravailleurAfficheur::MetsAction([] {});
        }
    } remise{prefs};

    enum eEntre { kRien, kTapeeDansLaVue, kEspacement };
    struct Cas {
        const char* nom;
        int indice; // of the sentence written otherwise
        eEntre entre; // what happens before the edit
    };
    const Cas cas[] = {
        {"au milieu", 600, kRien},
        {"la suivante", 601, kRien},
        {"la première", 0, kRien},
        {"la dernière", kPhrases - 1, kRien},
        {"après une phrase tapée dans la vue", 900, kTapeeDansLaVue},
        {"après un changement d'espacement", 300, kEspacement},
        {"de nouveau au milieu", 650, kRien},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Affichage* tapee = nullptr;
        if (c.entre == kTapeeDansLaVue) {
            tapee = edite->DonneFlux().DonneAffichee(10);
            tapee->MarqueEditee();
        } else if (c.entre == kEspacement) {
            prefs.MetsEspacementParagraphes(true);
        }
        const std::u16string n = UniChaine::DepuisUTF8(std::to_string(c.indice)).u16();
        phrases[static_cast<std::size_t>(c.indice)] = u"La voyageuse numéro " + n + u" longe la rivière." +
                                                      (c.indice % 5 == 4 ? u"\n" : u" ");
        document.MetsTexte(Texte(phrases));
        edite->RelisDocumentOriginal();
        // Laid again at once, before the display goes on: every record but the changed one stays shown.
        {
            const FluxPhrasesAnalysees& flux = edite->DonneFlux();
            int montrees = 0;
            for (int i = 0; i < flux.DonneNombrePhrases(); ++i)
                montrees += flux.DonnePhrase(i)->EstAffichee() ? 1 : 0;
            EXPECT_GE(montrees, kPhrases - 1);
        }
        ASSERT_TRUE(Attends([&] { return edite->DonneNombrePhrases() > 0 && !edite->AnalyseEnCours(); }));
        if (tapee) {
            EXPECT_FALSE(tapee->DonneDrapeaux() & Affichage::kEditeeDansVue);
        }

        DocumentLong frais(document.monTexte);
        ASSERT_TRUE(Cree().OuvreDocument(&frais));
        afficheLesDeux();
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        EXPECT_EQ(fenetreEditee->monTexte, maFenetre->monTexte);
        const FluxPhrasesAnalysees& flux = edite->DonneFlux();
        const FluxPhrasesAnalysees& neuf = monControleur->DonneFlux();
        ASSERT_EQ(flux.DonneNombreAffichees(), neuf.DonneNombreAffichees());
        for (int i = 0; i < flux.DonneNombreAffichees(); ++i) {
            const Affichage* r = flux.DonneAffichee(i);
            const Affichage* f = neuf.DonneAffichee(i);
            ASSERT_EQ(r->DonneDebut(), f->DonneDebut()) << i;
            ASSERT_EQ(r->DonneLongueur(true), f->DonneLongueur(true)) << i;
            ASSERT_EQ(r->DonneDrapeaux() & ~Affichage::kAnalyseeUneFois, f->DonneDrapeaux() & ~Affichage::kAnalyseeUneFois)
                << i;
        }
        monControleur.reset();
    }
}

// The selection (the first detection once the text is read), then those met going from detection to
// detection.
std::vector<std::pair<int, int>> Parcours(CtrlCorrecteurImpl& controleur) {
    std::vector<std::pair<int, int>> selections(1);
    controleur.DonneSelection(selections[0].first, selections[0].second);
    while (selections.size() <= static_cast<std::size_t>(kPhrases) && controleur.DetectionSuivante(false)) {
        int debut = 0, fin = 0;
        controleur.DonneSelection(debut, fin);
        selections.emplace_back(debut, fin);
    }
    return selections;
}

// After the re-read, going from detection to detection meets what it meets after a fresh reading of the
// new text, the changed sentence's detections included: the records kept are searched with the new ones.
// A misspelt word every fiftieth sentence: most of the book has nothing to show.
TEST_F(ControleurMoteurReel, ApresUneRelectureLesDetectionsSeSuiventCommeApresUneLectureNeuve) {
    const auto phrase = [](int i, bool faute) {
        const std::u16string n = UniChaine::DepuisUTF8(std::to_string(i)).u16();
        return u"Le voyageur numéro " + n + (faute ? u" traverse la plainne" : u" traverse la plaine") +
               u" avec son chien fidèle." + (i % 5 == 4 ? u"\n" : u" ");
    };
    std::vector<std::u16string> phrases;
    int fautes = 0;
    for (int i = 0; i < kPhrases; ++i) {
        phrases.push_back(phrase(i, i % 50 == 7));
        fautes += i % 50 == 7;
    }
    struct Cas {
        const char* nom;
        int indice;
        bool faute; // of the sentence put at `indice`
    };
    const Cas cas[] = {
        {"faute ajoutée", 600, true},
        {"faute corrigée", 607, false},
        {"faute ajoutée dans la dernière", kPhrases - 1, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentLong document(Texte(phrases));
        ASSERT_TRUE(OuvreEtAttends(document));
        CtrlCorrecteurImpl& controleur = *monControleur;
        std::vector<std::u16string> nouvelles = phrases;
        nouvelles[static_cast<std::size_t>(c.indice)] = phrase(c.indice, c.faute);
        document.MetsTexte(Texte(nouvelles));
        controleur.RelisDocumentOriginal();
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        const std::vector<std::pair<int, int>> relues = Parcours(controleur);

        DocumentLong frais(document.monTexte);
        ASSERT_TRUE(OuvreEtAttends(frais));
        const std::vector<std::pair<int, int>> neuves = Parcours(*monControleur);
        // Each misspelt word is met, in text order.
        EXPECT_GE(neuves.size(), static_cast<std::size_t>(fautes + (c.faute ? 1 : -1)));
        EXPECT_TRUE(std::is_sorted(neuves.begin(), neuves.end()));
        EXPECT_EQ(relues, neuves);
        monControleur.reset();
    }
}

// Undo operations survive a laying that leaves the view's text as it was, and go with any change of it,
// also one that leaves its length as it was, wherever it falls in the book (only the part of the view the
// laying may write is compared).
TEST_F(ControleurMoteurReel, LesAnnulationsSurviventAUneVueInchangeeEtPartentAvecUnChangement) {
    std::vector<std::u16string> phrases = Livre();
    struct Cas {
        const char* nom;
        int indice;              // of the sentence changed (-1: the same text laid again)
        std::u16string ancien;   // in it, replaced by
        std::u16string nouveau;
        bool annulationsGardees;
    };
    const Cas cas[] = {
        {"vue relue à l'identique", -1, u"", u"", true},
        {"même longueur au milieu", 600, u"plaine", u"plaime", false},
        {"même longueur, la première", 0, u"plaine", u"plaime", false},
        {"même longueur, la dernière", kPhrases - 1, u"plaine", u"plaime", false},
        {"longueur changée", 600, u"plaine", u"plaines", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentLong document(Texte(phrases));
        ASSERT_TRUE(OuvreEtAttends(document));
        maFenetre->mesUndo.push_back({u"Corriger", {}});
        if (c.indice < 0) {
            monControleur->ChargeTextes(ContexteChargement::kToutAChange);
        } else {
            std::vector<std::u16string> nouvelles = phrases;
            std::u16string& phrase = nouvelles[static_cast<std::size_t>(c.indice)];
            const std::size_t position = phrase.find(c.ancien);
            ASSERT_NE(position, std::u16string::npos);
            phrase.replace(position, c.ancien.size(), c.nouveau);
            document.MetsTexte(Texte(nouvelles));
            monControleur->RelisDocumentOriginal();
        }
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        EXPECT_EQ(maFenetre->PeutUndo(), c.annulationsGardees);
        monControleur.reset();
    }
}

} // namespace
