// The corrector's wrapper of a document zone: the range to correct, corrections written through the
// host's zone, and the range followed across a re-reading of the host's text.

#include "application/texteurs/ZoneAgentTexteur.h"

#include "MoteurEssai.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/AlignementZones.h"
#include "application/texteurs/ExceptionTraiteDetection.h"
#include "application/texteurs/tests/AgentEssai.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/Alertes.h"
#include "lexivor/PhraseMoteur.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using lexivor::essai::MoteurEssai;
using lexivor::essai::ScriptAnalyses;

namespace {

// A host zone whose answers the test sets and which records what it is asked.
class ZoneHote final : public InterfaceZoneDeTexte {
public:
    // The default selection 0, 0 is a caret at the start, which CalculeEtendue reads as the whole
    // text.
    explicit ZoneHote(UniChaine texte, int debut = 0, int fin = 0)
        : texte(std::move(texte)), debutSelection(debut), finSelection(fin) {}

    UniChaine texte;
    int debutSelection, finSelection;
    bool sujet = false;
    // When false, Remplace is expected to give up with the code kDecalage before it writes.
    bool peutCorriger = true;
    // When false, the widened context is given up for a smaller one; the correction itself still
    // goes on.
    bool estModifiable = true;
    // DonneEtendueContexte throws this one when set: 1 module error, 2 null pointer.
    int erreurContexte = 0;
    // Only EstModifiable, PeutCorriger, RemplaceTexte and Selectionne write here, in call order,
    // so an empty journal means that none of these four was called.
    std::vector<std::string> journal;

    bool EstModifiable(std::int32_t d, std::int32_t f, std::int32_t dc, std::int32_t fc) override {
        // The first range is the one to replace, the second the context around it.
        journal.push_back("EstModifiable " + Plage(d, f) + " " + Plage(dc, fc));
        return estModifiable;
    }
    // The call is recorded but `texte` is left as it was: a corrected text seen in a test
    // therefore comes from the wrapper's own copy, not from the host.
    void RemplaceTexte(std::int32_t d, std::int32_t f, const UniChaine& t, bool plusieurs) override {
        journal.push_back("RemplaceTexte " + Plage(d, f) + " " + t.EnUTF8() + (plusieurs ? " +" : ""));
    }
    std::int32_t DonneDebutSelection() override { return debutSelection; }
    std::int32_t DonneFinSelection() override { return finSelection; }
    UniChaine DonneIdentificateur() override { return UniChaine("zone"); }
    // Hosts hand their text as UTF-8.
    sdd::ChaineNAvecAttributs DonneTexte() override {
        // Gives the wrapper something to convert: the bytes here are UTF-8, while positions in the
        // tests count UTF-16 units.
        return sdd::ChaineNAvecAttributs(sdd::ChaineN::DepuisUniChaine(texte, UniChaine::kUTF8));
    }
    std::int32_t DonneChaine() override { return static_cast<std::int32_t>(texte.Longueur()); }
    bool PeutCorriger(std::int32_t d, std::int32_t f, const UniChaine& attendu, bool plusieurs) override {
        journal.push_back("PeutCorriger " + Plage(d, f) + " " + attendu.EnUTF8() + (plusieurs ? " +" : ""));
        return peutCorriger;
    }
    // Leaves both output bounds as the caller set them, so when nothing is thrown the context is
    // the one the wrapper computed.
    void DonneEtendueContexte(std::int32_t, std::int32_t, std::int32_t&, std::int32_t&, bool) override {
        if (erreurContexte == 1)
            throw sdd::exceptions::ExceptionModuleQuillane(UniChaine("hôte muet"));
        if (erreurContexte == 2)
            throw sdd::exceptions::PointeurInvalide("contexte");
    }
    void Selectionne(std::int32_t d, std::int32_t f) override {
        journal.push_back("Selectionne " + Plage(d, f));
    }
    bool EstSujet() override { return sujet; }

private:
    static std::string Plage(int d, int f) { return std::to_string(d) + "-" + std::to_string(f); }
};

// An agent that answers with fixed values, apart from the two permissions and the zones that a
// test sets. It keeps what it is told in `preparations` and `textesAjustes`.
class AgentHote final : public InterfaceAgentTexteur, public essai::IndicateursEssai {
public:
    // InterfaceTexteur is not a direct base, so it is a virtual one, which the most derived class
    // has to initialise itself.
    AgentHote() : InterfaceTexteur(UniChaine("agent")) {}

    bool permetModification = true;
    bool accepteInsertion = false;
    std::vector<std::string> preparations; // PrepareRemplacement
    int textesAjustes = 0;
    Zones zones; // DonneZones

    // Counts the call and leaves the text alone, so the wrapper's copy must equal the host's text.
    void AjusteTexteLu(sdd::ChaineNAvecAttributs&) override { ++textesAjustes; }
    void PrepareRemplacement(const UniChaine& t) override { preparations.push_back(t.EnUTF8()); }
    bool ConnexionEstRompue() override { return false; }
    UniChaine DonneCheminDocument() override { return UniChaine(); }
    void DonneIcone(ImageCommune&) override {}
    UniChaine DonneCleDocument() override { return UniChaine(); }
    // Appends to the caller's list and does not replace it.
    void DonneZones(Zones& sortie) override { sortie.insert(sortie.end(), zones.begin(), zones.end()); }
    void ResynchroniseZones(Zones&, const Zones&) override {}
    UniChaine DonneNomApplication() override { return UniChaine("Hôte"); }
    UniChaine DonneFinDeParagraphe() override { return UniChaine("\n"); }
    UniChaine DonneNomDocument() override { return UniChaine("doc"); }
    bool EstTexteurLocal() override { return false; }
    void PrepareRequete(int) override {}
    bool AccepteRequete(const UniChaine&, const UniChaine&, int) override { return true; }
    bool DonneOptionAnalyse2() override { return false; }
    bool ConnexionEstValide() override { return true; }
    bool PermetModification() override { return permetModification; }
    bool AccepteInsertion() override { return accepteInsertion; }
    void ActualiseZones(int) override {}
    void RecoisRequeteTexteur(const UniChaine&) override {}
    void AmeneTexteurAuPremierPlan() override {}
    void RompsLienCorrecteur() override {}
    void TermineSession() override {}
    void FinCorrection() override {}
    void SynchroFinie() override {}
    void NotifieFinTraitement() override {}
    bool TexteModifieDepuisSynchro() override { return false; }
    void DeplaceSelection(std::int32_t, std::int32_t) override {}
    UniChaine DonneTexte(std::int32_t*, std::int32_t*) override { return UniChaine(); }
    bool PeutRemplacerDansTexteur(const UniChaine&) override { return true; }
    void RemplaceSelection(const UniChaine&) override {}
};

// A document over an agent: the document owns the agent, the test keeps a view of it.
struct Document {
    explicit Document(bool accepteInsertion = false, bool permetModification = true) {
        auto a = std::make_unique<AgentHote>();
        a->accepteInsertion = accepteInsertion;
        a->permetModification = permetModification;
        // The view has to be taken before release() empties the unique_ptr. It is valid only as
        // long as `document` lives.
        agent = a.get();
        document = std::make_unique<AgentTexteur>(UniChaine("doc"), a.release());
    }
    AgentHote* agent;
    std::unique_ptr<AgentTexteur> document;
};

// Length in UTF-16 units, the unit of the zone's positions: "été" gives 3 and an emoji 2, whatever
// their size in bytes.
int L(const char* utf8) {
    return static_cast<int>(U(utf8).Longueur());
}

// Position (UTF-16) of `motif` in `texte`.
int Pos(const char* texte, const char* motif) {
    return static_cast<int>(U(texte).Cherche(U(motif)));
}

} // namespace

// ---- The range to correct

TEST(ZoneAgentTexteur, CopieLeTexteAjusteParLAgentEnUTF16) {
    Document d;
    auto hote = std::make_shared<ZoneHote>(U("Été 😀 à Noël."));
    hote->sujet = true;
    ZoneAgentTexteur zone(d.document.get(), hote);
    // Building the wrapper is enough to read the host's text and pass it once through the agent.
    EXPECT_EQ(d.agent->textesAjustes, 1);
    EXPECT_EQ(zone.DonneTexte(), hote->texte);
    EXPECT_EQ(zone.DonneTexte().Longueur(), 14); // the emoji is two units, each accent one
    // The state stays undefined until CalculeEtendue or PrendsTexteEntier has set a range.
    EXPECT_EQ(zone.DonneEtat(), ZoneAgentTexteur::kEtatIndefini);
    const TexteDeZone pourMoteur = zone.DonneTexteDeZone();
    EXPECT_TRUE(pourMoteur.sujet);
    EXPECT_EQ(pourMoteur.texte, hote->texte);
}

TEST(ZoneAgentTexteur, EtendueSelonLaSelectionDeLHote) {
    // Sixty sentences, to put a caret far from both ends: the range must then start at sentence
    // 50, not at the beginning of the text.
    const std::string longue = [] {
        std::string s;
        for (int i = 0; i < 60; ++i)
            s += "Voici la phrase numéro " + std::to_string(i) + " du texte. ";
        return s;
    }();
    const int debutPhrase50 = Pos(longue.c_str(), "Voici la phrase numéro 50 ");
    struct Cas {
        const char* nom;
        std::string texte;
        int debutSelection, finSelection;
        bool modeRequete;
        int etat, debut, fin; // fin -1: the text's length
    };
    const char* deux = "Première phrase. Deuxième phrase.";
    // Request mode ignores the selection. A caret with only blanks on one side of it means the
    // whole text; elsewhere the range goes from the start of its sentence to the end. A selection
    // is clamped to the text, and becomes the whole text when it covers it all. The reversed
    // selection 20-5 counts as a caret at 20: the second sentence starts at 17, whereas 5 would
    // fall in the first.
    const Cas cas[] = {
        {"requête", deux, 3, 5, true, ZoneAgentTexteur::kEtatTexteEntier, 0, -1},
        {"curseur au début", deux, 0, 0, false, ZoneAgentTexteur::kEtatTexteEntier, 0, -1},
        {"curseur suivi de blancs", "Une phrase.  \n ", 12, 12, false, ZoneAgentTexteur::kEtatTexteEntier, 0,
         -1},
        {"curseur après des blancs", "   Une phrase.", 2, 2, false, ZoneAgentTexteur::kEtatTexteEntier, 0,
         -1},
        {"curseur dans la 2e phrase", deux, Pos(deux, "xième"), Pos(deux, "xième"), false,
         ZoneAgentTexteur::kEtatSelectionVide, Pos(deux, "Deuxième"), -1},
        {"curseur loin dans un long texte", longue, debutPhrase50 + 10, debutPhrase50 + 10, false,
         ZoneAgentTexteur::kEtatSelectionVide, debutPhrase50, -1},
        {"sélection", deux, 3, 8, false, ZoneAgentTexteur::kEtatSelection, 3, 8},
        {"sélection débordante", deux, 4, 999, false, ZoneAgentTexteur::kEtatSelection, 4, -1},
        {"sélection de tout le texte", deux, -3, 999, false, ZoneAgentTexteur::kEtatTexteEntier, 0, -1},
        {"sélection à l'envers", deux, 20, 5, false, ZoneAgentTexteur::kEtatSelectionVide,
         Pos(deux, "Deuxième"), -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Document d;
        // Request mode belongs to the document and has to be on before CalculeEtendue, which
        // consults it.
        if (c.modeRequete)
            d.document->MetsModeRequete(true, 0);
        ZoneAgentTexteur zone(d.document.get(), std::make_shared<ZoneHote>(U(c.texte.c_str()),
                                                                           c.debutSelection, c.finSelection));
        zone.CalculeEtendue();
        EXPECT_EQ(zone.DonneEtat(), c.etat);
        EXPECT_EQ(zone.DonneDebut(), c.debut);
        EXPECT_EQ(zone.DonneFin(), c.fin < 0 ? L(c.texte.c_str()) : c.fin);
    }
}

// A position below the end becomes the new end; one at or past it changes nothing. The state tells
// the cases apart: a cut whole text is marked as modified, while a selection stays a selection.
TEST(ZoneAgentTexteur, MarqueModifieeACoupeLaFinEtChangeLEtat) {
    const char* texte = "Une phrase. Une autre phrase.";
    struct Cas {
        int debutSelection, finSelection; // 0, 0: whole text
        int position;
        int etat, fin;
    };
    // In the fourth case the caret at 14 lies in the second sentence, which starts at 12. Its
    // range ran to the end of the text, and the cut at 20 turns it into an ordinary selection.
    const Cas cas[] = {
        {0, 0, 5, ZoneAgentTexteur::kEtatTexteEntierModifie, 5},
        {0, 0, 99, ZoneAgentTexteur::kEtatTexteEntier, L(texte)}, // not below the end
        {0, 0, L(texte), ZoneAgentTexteur::kEtatTexteEntier, L(texte)},
        {14, 14, 20, ZoneAgentTexteur::kEtatSelection, 20}, // a caret becomes a range
        {2, 9, 5, ZoneAgentTexteur::kEtatSelection, 5},
        {2, 9, 9, ZoneAgentTexteur::kEtatSelection, 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.position);
        // A wrapper without a document is enough here, since computing and cutting a range does
        // not need the agent.
        ZoneAgentTexteur zone(nullptr,
                              std::make_shared<ZoneHote>(U(texte), c.debutSelection, c.finSelection));
        zone.CalculeEtendue();
        zone.MarqueModifieeA(c.position);
        EXPECT_EQ(zone.DonneEtat(), c.etat);
        EXPECT_EQ(zone.DonneFin(), c.fin);
    }
    // A cut whole text stays cut, and cuts again lower.
    ZoneAgentTexteur zone(nullptr, std::make_shared<ZoneHote>(U(texte)));
    zone.PrendsTexteEntier();
    zone.MarqueModifieeA(10);
    zone.MarqueModifieeA(4);
    EXPECT_EQ(zone.DonneEtat(), ZoneAgentTexteur::kEtatTexteEntierModifie);
    EXPECT_EQ(zone.DonneFin(), 4);
}

// ---- Corrections

TEST(ZoneAgentTexteur, UneCorrectionPasseParLHoteEtSuitLeTexteAccentue) {
    Document d;
    const char* texte = "Café 😀 bonn, l'été dure.";
    auto hote = std::make_shared<ZoneHote>(U(texte));
    ZoneAgentTexteur zone(d.document.get(), hote);
    zone.PrendsTexteEntier();
    const int debut = Pos(texte, "bonn");
    // "Café " takes five units, the emoji two and the blank one, which gives 8. Counted in UTF-8
    // bytes, the same word would start at 11.
    ASSERT_EQ(debut, 8); // UTF-16 units, not bytes

    UniChaine remplacement = U("bon");
    // After the range and the replacement come two flags: the first says the correction is one of
    // several and is passed to the host, the second asks for a check only. The range 8-12 has four
    // characters, so the context takes in the comma to reach five.
    zone.Remplace(debut, debut + 4, remplacement, false, false);

    // The host checked a context wider than the word, then took the correction.
    EXPECT_EQ(hote->journal, (std::vector<std::string>{"EstModifiable 8-12 8-13", "PeutCorriger 8-13 bonn,",
                                                       "RemplaceTexte 8-12 bon"}));
    // The agent is given the text of the context, then the replacement.
    EXPECT_EQ(d.agent->preparations, (std::vector<std::string>{"bonn,", "bon"}));
    EXPECT_EQ(zone.DonneTexte(), U("Café 😀 bon, l'été dure."));
    // The end of the range follows the change in length: "bonn" to "bon" takes one unit off.
    EXPECT_EQ(zone.DonneFin(), L(texte) - 1);

    // A later position is taken in the corrected copy.
    UniChaine ete = U("hiver");
    // The word starts at 16 in the original text and at 15 once "bon" is in place. Callers that
    // apply corrections one after the other must use positions in the current copy.
    const int posEte = Pos("Café 😀 bon, l'été dure.", "été");
    zone.Remplace(posEte, posEte + 3, ete, true, false);
    EXPECT_EQ(zone.DonneTexte(), U("Café 😀 bon, l'hiver dure."));
    EXPECT_EQ(hote->journal.back(), "RemplaceTexte 15-18 hiver +");
}

// The flag for several corrections only selects the singular or plural wording; the code is the
// same in both cases.
TEST(ZoneAgentTexteur, LHoteQuiRefuseLeveLExceptionAvecSonMessage) {
    struct Cas {
        bool plusieurs;
        const char* message;
        const char* explication;
    };
    const Cas cas[] = {
        {false, "Quillane ne peut effectuer la correction, car un décalage de caractères en résulterait.",
         "Veuillez effectuer la correction manuellement."},
        {true, "Quillane ne peut poursuivre les corrections, car un décalage de caractères en résulterait.",
         "Veuillez effectuer les corrections manuellement."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.plusieurs);
        Document d;
        auto hote = std::make_shared<ZoneHote>(U("Le chat dorrt."));
        hote->peutCorriger = false;
        ZoneAgentTexteur zone(d.document.get(), hote);
        zone.PrendsTexteEntier();
        UniChaine remplacement = U("dort");
        try {
            zone.Remplace(8, 13, remplacement, c.plusieurs, false);
            ADD_FAILURE() << "accepted";
        } catch (const ExceptionTraiteDetection& e) {
            EXPECT_EQ(e.DonneCode(), ExceptionTraiteDetection::kDecalage);
            EXPECT_EQ(e.DonneMessage(), U(c.message));
            EXPECT_EQ(e.DonneExplication(), U(c.explication));
        }
        // The agent saw the context, the host's text and the copy were left alone.
        EXPECT_EQ(d.agent->preparations, std::vector<std::string>{"dorrt"});
        // The single entry is PeutCorriger. "dorrt" already has five characters, so there is no
        // widened context to ask EstModifiable about.
        EXPECT_EQ(hote->journal.size(), 1u);
        EXPECT_EQ(zone.DonneTexte(), U("Le chat dorrt."));
    }
}

// Ranges outside the text and protected characters are caught by the wrapper itself, before the
// agent or the host hears of the correction.
TEST(ZoneAgentTexteur, LesCorrectionsDangereusesNAtteignentPasLHote) {
    struct Cas {
        const char* nom;
        const char* texte;
        int debut, fin;
        bool permetModification;
        int code;
    };
    // "Un mot." has 7 units, so an end of 12 goes past it. The bytes EF BF BC are U+FFFC, the
    // character that stands for an embedded object. In the last case the range 1-4 contains the
    // line break at 2, which is protected only because the agent does not permit modification.
    const Cas cas[] = {
        {"dépassement", "Un mot.", 3, 12, true, ExceptionTraiteDetection::kDecalage},
        {"début négatif", "Un mot.", -2, 2, true, ExceptionTraiteDetection::kDecalage},
        {"plage à l'envers", "Un mot.", 5, 3, true, ExceptionTraiteDetection::kDecalage},
        {"pièce jointe", "Un \xEF\xBF\xBC mot.", 2, 6, true, ExceptionTraiteDetection::kElementProtege},
        {"marque d'objet", "Un \x07 mot.", 2, 6, true, ExceptionTraiteDetection::kElementProtege},
        {"saut de ligne interdit", "Un\nmot.", 1, 4, false, ExceptionTraiteDetection::kElementProtege},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Document d(false, c.permetModification);
        auto hote = std::make_shared<ZoneHote>(U(c.texte));
        ZoneAgentTexteur zone(d.document.get(), hote);
        UniChaine remplacement = U("x");
        try {
            zone.Remplace(c.debut, c.fin, remplacement, false, false);
            ADD_FAILURE() << "accepted";
        } catch (const ExceptionTraiteDetection& e) {
            EXPECT_EQ(e.DonneCode(), c.code);
            // The code kDecalage is shared with a refusal by the host, but the message differs: it
            // speaks of a "dépassement" here and of a "décalage" there.
            EXPECT_EQ(e.DonneMessage(),
                      c.code == ExceptionTraiteDetection::kDecalage
                          ? U("Quillane ne peut effectuer la correction, car un dépassement en résulterait.")
                          : U("Quillane ne peut effectuer la correction, car il risquerait de remplacer un "
                              "élément important de votre texte."));
        }
        EXPECT_TRUE(hote->journal.empty());
        EXPECT_TRUE(d.agent->preparations.empty());
    }
    // The same line break is fine in a host that lets its text be modified.
    Document d;
    auto hote = std::make_shared<ZoneHote>(U("Un\nmot."));
    ZoneAgentTexteur zone(d.document.get(), hote);
    UniChaine remplacement = U(" ");
    // The range needs no prior CalculeEtendue or PrendsTexteEntier: Remplace works on the copy
    // made at construction.
    zone.Remplace(2, 3, remplacement, false, false);
    EXPECT_EQ(zone.DonneTexte(), U("Un mot."));
}

// For a host that does not take insertions, an empty range is widened to a neighbouring character,
// which is written back with the inserted text. The result must be the same as a true insertion.
TEST(ZoneAgentTexteur, UneInsertionPureEstElargieAUnCaractereVoisin) {
    struct Cas {
        const char* nom;
        const char* texte;
        int position;
        const char* insertion;
        bool accepteInsertion;
        const char* remplacement; // what the host is asked: "debut-fin texte"
        const char* resultat;
    };
    // The character after the position is preferred: inserting "," at 2 in "un mot" replaces the
    // blank 2-3 by ", ". At the end of the text, or before a mark that must not be replaced, the
    // character before is used, so "s" becomes "ts" over 2-3. An emoji is taken whole, both units,
    // because half of it would not be a valid character. The last case keeps the empty range 2-2.
    const Cas cas[] = {
        {"au début", "mot", 0, "le ", false, "RemplaceTexte 0-1 le m", "le mot"},
        {"au milieu", "un mot", 2, ",", false, "RemplaceTexte 2-3 , ", "un, mot"},
        {"à la fin", "Un mot", 6, ".", false, "RemplaceTexte 5-6 t.", "Un mot."},
        {"avant une marque", "mot\x07", 3, "s", false, "RemplaceTexte 2-3 ts", "mots\x07"},
        {"avant un emoji", "a😀", 1, "b", false, "RemplaceTexte 1-3 b😀", "ab😀"},
        {"après un emoji", "😀", 2, "!", false, "RemplaceTexte 0-2 😀!", "😀!"},
        {"hôte qui prend les insertions", "un mot", 2, ",", true, "RemplaceTexte 2-2 ,", "un, mot"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Document d(c.accepteInsertion);
        auto hote = std::make_shared<ZoneHote>(U(c.texte));
        ZoneAgentTexteur zone(d.document.get(), hote);
        zone.PrendsTexteEntier();
        UniChaine insertion = U(c.insertion);
        zone.Remplace(c.position, c.position, insertion, false, false);
        // Must stop the test here, since back() on an empty journal is undefined.
        ASSERT_FALSE(hote->journal.empty());
        EXPECT_EQ(hote->journal.back(), c.remplacement);
        EXPECT_EQ(zone.DonneTexte(), U(c.resultat));
        EXPECT_EQ(zone.DonneFin(), L(c.resultat));
    }
}

TEST(ZoneAgentTexteur, UnePlageNeCommenceJamaisEntreCREtLF) {
    Document d;
    auto hote = std::make_shared<ZoneHote>(U("Un.\r\nDeux mots."));
    ZoneAgentTexteur zone(d.document.get(), hote);
    UniChaine remplacement = U("Trois");
    // The carriage return is at 3 and the line feed at 4, so a range starting at 4 would split the
    // pair. The start moves to 5, the end stays at 9, and the line break survives in the result.
    zone.Remplace(4, 9, remplacement, false, false);
    EXPECT_EQ(hote->journal.back(), "RemplaceTexte 5-9 Trois");
    EXPECT_EQ(zone.DonneTexte(), U("Un.\r\nTrois mots."));
}

TEST(ZoneAgentTexteur, LaVerificationSeuleNeToucheNiLHoteNiLaCopie) {
    Document d;
    auto hote = std::make_shared<ZoneHote>(U("Le chat dorrt."));
    ZoneAgentTexteur zone(d.document.get(), hote);
    zone.PrendsTexteEntier();
    UniChaine remplacement = U("dort");
    // The last argument asks for a check only: the host is still asked whether it can correct, but
    // nothing is written and the end of the range does not move.
    zone.Remplace(8, 13, remplacement, false, true);
    EXPECT_EQ(hote->journal, std::vector<std::string>{"PeutCorriger 8-13 dorrt"});
    EXPECT_EQ(zone.DonneTexte(), U("Le chat dorrt."));
    EXPECT_EQ(zone.DonneFin(), 14);
}

TEST(ZoneAgentTexteur, LeContexteSArreteAuxMarquesEtSeReduitQuandLHoteLeRefuse) {
    {
        // Five characters around a one-character range, taken after it first.
        Document d;
        auto hote = std::make_shared<ZoneHote>(U("abcdefghijkl"));
        ZoneAgentTexteur zone(d.document.get(), hote);
        UniChaine r = U("X");
        // The range "g" grows to 6-11, "ghijk", without needing any character before it.
        zone.Remplace(6, 7, r, false, true);
        EXPECT_EQ(hote->journal,
                  (std::vector<std::string>{"EstModifiable 6-7 6-11", "PeutCorriger 6-11 ghijk"}));
    }
    {
        // A mark after the range sends the context backwards; the host refuses it: two characters.
        Document d;
        // The mark sits at index 7, right after "g"; the hexadecimal escape ends there because "i"
        // is not a hexadecimal digit. Five characters taken backwards give 2-7, "cdefg", and after
        // the refusal the context is 5-7, "fg", for which EstModifiable is not asked again.
        auto hote = std::make_shared<ZoneHote>(U("abcdefg\x07ijkl"));
        hote->estModifiable = false;
        ZoneAgentTexteur zone(d.document.get(), hote);
        UniChaine r = U("X");
        zone.Remplace(6, 7, r, false, true);
        EXPECT_EQ(hote->journal, (std::vector<std::string>{"EstModifiable 6-7 2-7", "PeutCorriger 5-7 fg"}));
    }
    {
        // The host's module error is written out and the computed context is kept.
        Document d;
        auto hote = std::make_shared<ZoneHote>(U("abcdefghijkl"));
        hote->erreurContexte = 1;
        ZoneAgentTexteur zone(d.document.get(), hote);
        UniChaine r = U("X");
        // The capture has to begin before the call, as the error is written during Remplace.
        // Reading it back also ends the capture.
        testing::internal::CaptureStderr();
        // The range covers the whole text, so the context cannot grow and stays 0-12 even though
        // the host's answer failed.
        zone.Remplace(0, 12, r, false, true);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("hôte muet"), std::string::npos);
        EXPECT_EQ(hote->journal.back(), "PeutCorriger 0-12 abcdefghijkl");
        // A null pointer is a fault that goes on.
        hote->erreurContexte = 2;
        EXPECT_THROW(zone.Remplace(0, 12, r, false, true), sdd::exceptions::PointeurInvalide);
    }
}

TEST(ZoneAgentTexteur, EcrireDansUneZoneDuDocument) {
    Document d;
    auto hote = std::make_shared<ZoneHote>(U("Le chat dorrt."));
    // The agent's list must be filled before ChargeZones, which builds the document's zones from
    // it.
    d.agent->zones = {hote};
    d.document->ChargeZones();
    ASSERT_EQ(d.document->DonneZones().size(), 1u);
    // A view of a zone the document owns, kept to read the copy after each write.
    const ZoneAgentTexteur* zone = d.document->DonneZones()[0];

    // The second argument is the zone's index. The document has one zone, so 1 does not exist and
    // gives false, with no exception.
    EXPECT_FALSE(EcrisDansZoneDocument(d.document.get(), 1, 8, 13, U("dort"), false));
    EXPECT_TRUE(EcrisDansZoneDocument(d.document.get(), 0, 8, 13, U("dort"), false));
    EXPECT_EQ(zone->DonneTexte(), U("Le chat dort."));

    hote->peutCorriger = false;
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    // The exception of a refused correction does not reach the caller: it becomes false, with its
    // code and a warning stored through the two optional pointers. The range 3-7 is "chat", and
    // `true` selects the plural wording checked below.
    EXPECT_FALSE(EcrisDansZoneDocument(d.document.get(), 0, 3, 7, U("chien"), true, &code, &alertes));
    EXPECT_EQ(code, ExceptionTraiteDetection::kDecalage);
    ASSERT_EQ(alertes.size(), 1u);
    EXPECT_EQ(alertes[0].DonneTypeDialogue(), DAlerteInfo::kTypeDialogueAvertissement);
    EXPECT_EQ(alertes[0].DonneExplication(), U("Veuillez effectuer les corrections manuellement."));
}

// ---- Following the zone across a re-reading

namespace {

// A clock that runs out at once.
HorlogeTicks HorlogeEpuisee() {
    // Each reading is 1000 later than the one before, so a smaller time budget is already spent at
    // the second reading. The lambda is mutable because it keeps its own count.
    return [t = 0.0]() mutable { return t += 1000; };
}


// Five different sentences, starting at 0, 18, 40, 64 and 85, so that each can be recognised on
// its own in the new text.
const char* const kAncien = "Le ciel est bleu. Les oiseaux chantent. Le chat dort au soleil. "
                            "Le chien aboie fort. La nuit tombe.";

// Plays a re-reading in two steps: Prepare builds the old zone and its range, then Relis cuts the
// old text into sentences and lets a new zone find the same range again. A test may alter the old
// zone between the two. The sentences belong to the fixture, which has to release them.
class Resynchronisation : public ::testing::Test {
protected:
    // The old zone over `ancien` with a host selection, its range computed, and its engine sentences.
    void Prepare(const char* ancien, int debutSelection, int finSelection) {
        monAncienne = std::make_unique<ZoneAgentTexteur>(
            nullptr, std::make_shared<ZoneHote>(U(ancien), debutSelection, finSelection));
        // Resynchronise starts from the old zone's state and range, so these must be computed
        // before Relis.
        monAncienne->CalculeEtendue();
    }
    void CoupeAnciennes() { monMoteur.DecoupeZones({monAncienne->DonneTexteDeZone()}, mesPhrases); }
    // The new zone never gets a CalculeEtendue: its state and range come only from Resynchronise.
    // The reference returned is valid until the next call, which replaces the zone.
    ZoneAgentTexteur& Relis(const char* nouveau, const LimitesResynchro& limites = {}) {
        CoupeAnciennes();
        maNouvelle = std::make_unique<ZoneAgentTexteur>(nullptr, std::make_shared<ZoneHote>(U(nouveau)));
        // A vector of Phrase* does not convert to a vector of const Phrase*, hence the copy of the
        // pointers; ownership stays with mesPhrases.
        std::vector<const Phrase*> anciennes(mesPhrases.begin(), mesPhrases.end());
        maNouvelle->Resynchronise(*monAncienne, anciennes, &monMoteur, limites);
        return *maNouvelle;
    }
    // Clearing the list after the release lets TearDown call this again without releasing a
    // sentence twice.
    void LibereAnciennes() {
        for (Phrase* p : mesPhrases)
            p->Libere();
        mesPhrases.clear();
    }
    // Runs even when an ASSERT leaves the test early, and before the members, engine included, are
    // destroyed.
    void TearDown() override { LibereAnciennes(); }

    MoteurEssai monMoteur{nullptr, std::make_shared<const ScriptAnalyses>(ScriptAnalyses::Lis(""))};
    std::unique_ptr<ZoneAgentTexteur> monAncienne, maNouvelle;
    std::vector<Phrase*> mesPhrases;
};

} // namespace

TEST_F(Resynchronisation, UneSelectionGardeSesPhrasesMalgreLesInsertions) {
    // Gives 40-84, exactly the third and fourth sentences. The -1 leaves out the blank before "La
    // nuit".
    const int debut = Pos(kAncien, "Le chat"), fin = Pos(kAncien, "La nuit") - 1;
    struct Cas {
        const char* nom;
        const char* nouveau;
        const char* premiere; // the start of the first sentence of the range in the new text
    };
    // The range must follow its sentences, not its offsets. In the first case 24 units are added
    // in front, so the start goes from 40 to 64. A sentence inserted between the two belongs to
    // the range, one added after them does not. When the first sentence itself has changed, the
    // range still starts at its new form.
    const Cas cas[] = {
        {"avant",
         "Une phrase ajoutée ici. Le ciel est bleu. Les oiseaux chantent. Le chat dort au soleil. "
         "Le chien aboie fort. La nuit tombe.",
         "Le chat"},
        {"avant, texte changé",
         "Le ciel est gris. Le chat dort au soleil. Le chien aboie fort. La nuit tombe.", "Le chat"},
        {"entre ses phrases",
         "Le ciel est bleu. Les oiseaux chantent. Le chat dort au soleil. Il ronronne. "
         "Le chien aboie fort. La nuit tombe.",
         "Le chat"},
        {"dans sa première phrase",
         "Le ciel est bleu. Les oiseaux chantent. Le gros chat dort au soleil. "
         "Le chien aboie fort. La nuit tombe.",
         "Le gros chat"},
        // The two sentences found in the wrong order still bound the range.
        {"ses phrases inversées",
         "Le ciel est bleu. Les oiseaux chantent. Le chien aboie fort. Le chat dort au soleil. La nuit "
         "tombe.",
         "Le chien"},
        {"après",
         "Le ciel est bleu. Les oiseaux chantent. Le chat dort au soleil. Le chien aboie fort. "
         "Une autre phrase. La nuit tombe.",
         "Le chat"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Prepare(kAncien, debut, fin);
        ASSERT_EQ(monAncienne->DonneEtat(), ZoneAgentTexteur::kEtatSelection);
        ZoneAgentTexteur& zone = Relis(c.nouveau);
        EXPECT_EQ(zone.DonneEtat(), ZoneAgentTexteur::kEtatSelection);
        EXPECT_EQ(zone.DonneDebut(), Pos(c.nouveau, c.premiere));
        // Up to the next sentence: the last one's trailing blank comes with it.
        const int suivante = Pos(c.nouveau, strstr(c.nouveau, "Une autre") ? "Une autre" : "La nuit");
        EXPECT_EQ(zone.DonneFin(), suivante);
        // Each pass cuts the old text again, so the sentences of this one are released first.
        LibereAnciennes();
    }
}

TEST_F(Resynchronisation, UnCurseurRepartDeSaPhraseJusquALaFin) {
    const char* nouveau = "Tout au début. Le ciel est bleu. Les oiseaux chantent. Le chat dort au soleil. "
                          "Le chien aboie fort. La nuit tombe. Et encore une.";
    // The caret is at 43, inside the third sentence, which starts at 40.
    Prepare(kAncien, Pos(kAncien, "chat"), Pos(kAncien, "chat"));
    ASSERT_EQ(monAncienne->DonneEtat(), ZoneAgentTexteur::kEtatSelectionVide);
    ZoneAgentTexteur& zone = Relis(nouveau);
    EXPECT_EQ(zone.DonneEtat(), ZoneAgentTexteur::kEtatSelectionVide);
    EXPECT_EQ(zone.DonneDebut(), Pos(nouveau, "Le chat"));
    // A caret's range is open to the end, so the sentence added at the end is included.
    EXPECT_EQ(zone.DonneFin(), L(nouveau));
}

TEST_F(Resynchronisation, UnTexteEntierCoupeGardeSaCoupure) {
    const char* nouveau = "Tout au début. Le ciel est bleu. Les oiseaux chantent. Le chat dort au soleil. "
                          "Le chien aboie fort. La nuit tombe.";
    Prepare(kAncien, 0, 0);
    // Cuts the whole text at 64, the start of "Le chien". The 15 units added in front move that
    // cut to 79 in the new text, while the start stays at 0, so the new first sentence is part of
    // the range.
    monAncienne->MarqueModifieeA(Pos(kAncien, "Le chien"));
    ZoneAgentTexteur& zone = Relis(nouveau);
    EXPECT_EQ(zone.DonneEtat(), ZoneAgentTexteur::kEtatTexteEntierModifie);
    EXPECT_EQ(zone.DonneDebut(), 0);
    EXPECT_EQ(zone.DonneFin(), Pos(nouveau, "Le chien"));
}

// An uncut whole text has no boundary to look for: the new range is simply the whole new text,
// whatever its content or length.
TEST_F(Resynchronisation, UnTexteEntierResteEntierSansDecoupage) {
    Prepare(kAncien, 0, 0);
    ZoneAgentTexteur& zone = Relis("Un autre texte. Plus long que le premier, vraiment beaucoup plus long.");
    EXPECT_EQ(zone.DonneEtat(), ZoneAgentTexteur::kEtatTexteEntier);
    EXPECT_EQ(zone.DonneDebut(), 0);
    EXPECT_EQ(zone.DonneFin(), zone.DonneTexte().Longueur());
    // Only the old sentences were cut.
    const std::vector<std::string> journal = monMoteur.DonneJournal();
    // The one call is made by CoupeAnciennes in the fixture. Resynchronise must add none, which
    // spares cutting the new text for nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "DecoupeZones"), 1);
}

TEST_F(Resynchronisation, LaRechercheEnArriereEstBorneeDansLeTemps) {
    // No sentence of the old text occurs in the new one, so every attempt to find the caret's
    // sentence fails and the search has to go on backwards.
    std::string ancien, nouveau;
    for (int i = 0; i < 40; ++i) {
        ancien += "Phrase ancienne numéro " + std::to_string(i) + ". ";
        nouveau += "Autre contenu au rang " + std::to_string(i) + ". ";
    }
    const int curseur = Pos(ancien.c_str(), "numéro 30");
    {
        // Nothing of the old text is left: the search goes back to the start of the text.
        Prepare(ancien.c_str(), curseur, curseur);
        ZoneAgentTexteur& zone = Relis(nouveau.c_str());
        EXPECT_EQ(zone.DonneEtat(), ZoneAgentTexteur::kEtatSelectionVide);
        EXPECT_EQ(zone.DonneDebut(), 0);
        LibereAnciennes();
    }
    // Out of time, it stays at the first sentence of the first window.
    Prepare(ancien.c_str(), curseur, curseur);
    LimitesResynchro limites;
    // Only the clock changes; the other limits keep their defaults, as in the block above.
    limites.horloge = HorlogeEpuisee();
    ZoneAgentTexteur& zone = Relis(nouveau.c_str(), limites);
    // The start must be neither 0, which would mean the search had gone all the way back, nor at
    // or past the old caret.
    EXPECT_GT(zone.DonneDebut(), 0);
    EXPECT_LT(zone.DonneDebut(), curseur);
    // Thirteen is the length of "Autre contenu": even when time runs out, the range begins at the
    // start of a sentence and not in the middle of one.
    EXPECT_EQ(zone.DonneTexte().SousChaine(zone.DonneDebut(), 13), U("Autre contenu"));
    EXPECT_EQ(zone.DonneFin(), L(nouveau.c_str()));
}
