// Texts of the rows of the list of detections: what a correction removes from the words and what it
// inserts, the extracts of a span and the word count of a sentence.

#include "ControleurEssai.h"
#include "SourceExtraitsEssai.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/Reglage.h"
#include "lexivor/DetectionMoteur.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One run of a formatted text.
struct MorceauRangee {
    // Text is kept as UTF-8 so the expected tables can use plain literals, accents and "…"
    // included.
    std::string texte;
    int couleur = 0;
    int style = 0;
    // Member-wise equality lets a whole table of runs be compared with one EXPECT_EQ, while the
    // stream operator makes a mismatch readable.
    friend bool operator==(const MorceauRangee&, const MorceauRangee&) = default;
    friend std::ostream& operator<<(std::ostream& flux, const MorceauRangee& m) {
        return flux << '"' << m.texte << "\" (" << m.couleur << ", " << m.style << ')';
    }
};
using MorceauxRangee = std::vector<MorceauRangee>;

// Flattens a formatted text into comparable runs without merging neighbours, so the tests also fix
// where runs are cut: "dort" in one run is not equal to "dor" followed by "t" in the same format.
MorceauxRangee Decoupe(const UniChaineFormatee& texte) {
    MorceauxRangee morceaux;
    for (const UniChaineFormatee::Run& run : texte.DonneRuns())
        morceaux.push_back(
            {texte.DonneTexte().SousChaine(run.debut, run.longueur).EnUTF8(), run.couleur, run.style});
    return morceaux;
}

// The corrected-error underlines are blue while it lives.
class SoulignesBleus {
public:
    // Saves the current value before writing 1, which makes the destructor able to put it back. If
    // the setting is not found, nothing is written and EstPret returns false.
    SoulignesBleus()
        : monReglage(ReglagesQuillane::DonneReglagesQuillane()->ChercheReglage(
              ReglagesQuillane::kCleCouleurSoulignes)),
          monAncien(monReglage ? monReglage->DonneValeurEntier() : 0) {
        if (monReglage)
            monReglage->MetsValeurEntier(1);
    }
    // Restoring here also covers a test that leaves early through a failed ASSERT, so the blue
    // choice does not reach the cases that run next.
    ~SoulignesBleus() {
        if (monReglage)
            monReglage->MetsValeurEntier(monAncien);
    }
    bool EstPret() const { return monReglage != nullptr; }

private:
    // Must stay declared before monAncien: members are initialised in declaration order, and
    // monAncien is read through this pointer.
    Reglage* monReglage;
    int monAncien;
};

class TextesDesRangees : public Controleur {
protected:
    Affichage* Ouvre(const std::string& script, const std::u16string& texte) { return OuvreScript(script, texte); }
    // The first row the container of the token keeps.
    static Detection* Rangee(const Affichage* phrase, int jeton) {
        // A token may have no container; callers get null for that as well as for a container in
        // which no detection is checked.
        const InfoDetect* c = phrase->DonneConteneur(jeton);
        if (!c)
            return nullptr;
        for (Detection* d : c->DonneDetections())
            if (d->EstCoche())
                return d;
        return nullptr;
    }
};

// One scripted detection and the two sides of its row. In these runs colour 3 marks removed text,
// 4 inserted text, 5 inserted text when the underlines are blue, and style 1 is bold.
struct CasCorrection {
    const char* nom;
    const char* detections; // the script's lines after the sentence
    std::u16string phrase;
    int jeton;
    // Index among the proposals: 0 is the one on the detection line, 1 the one added by the first
    // alternative line.
    int alternative; // made current first; -1: the engine's
    bool bleu;
    MorceauxRangee texte;
    // One entry per proposal, in script order, each compared with the sentence's words on its own.
    // The current proposal affects only the text column and choix.
    std::vector<MorceauxRangee> corrections;
    int choix;
};

class DifferencesRangee : public TextesDesRangees, public ::testing::WithParamInterface<CasCorrection> {};

// The difference is by letters inside a word: "dorrt" to "dors" keeps "dor", removes "rt" and
// inserts "s". A pure removal leaves the proposal plain, and a pure insertion leaves the text
// plain. When a word is replaced by another, as "monter" by "grimper", it is marked whole even
// though some letters match, and the unchanged " en haut" stays plain. With no replacement, the
// label stands in as the single proposal.
const CasCorrection kCasCorrections[] = {
    {"SuppressionSeule",
     "detection | 2 | 1 | grammaire | fr.gram.essai | dort\n",
     u"Le chat dorst.",
     2,
     -1,
     false,
     {{"dor", 0, 0}, {"s", 3, 0}, {"t", 0, 0}},
     {{{"dort", 0, 0}}},
     0},
    {"AjoutSeul",
     "detection | 1 | 1 | grammaire | fr.gram.essai | chats\n",
     u"Les chat dorment.",
     1,
     -1,
     false,
     {{"chat", 0, 0}},
     {{{"chat", 0, 0}, {"s", 4, 0}}},
     0},
    {"DeuxPropositionsLaSecondeCourante",
     "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nalternative | 2 | dors\n",
     u"Le chat dorrt.",
     2,
     1,
     false,
     {{"dor", 0, 0}, {"rt", 3, 0}},
     {{{"dort", 0, 0}}, {{"dor", 0, 0}, {"s", 4, 0}}},
     1},
    {"SansRemplacementLeLibelleEnGras",
     "detection | 2 | 1 | grammaire | fr.gram.essai | - | Mot douteux\n",
     u"Le chat dorrt.",
     2,
     -1,
     false,
     {{"dorrt", 0, 0}},
     {{{"Mot douteux", 0, 1}}},
     0},
    {"UnMotEntierChangeParMots",
     "detection | 2 | 1 | grammaire | fr.gram.essai | grimper en haut\netendue | 4\n",
     u"Il faut monter en haut.",
     2,
     -1,
     false,
     {{"monter", 3, 0}, {" en haut", 0, 0}},
     {{{"grimper", 4, 0}, {" en haut", 0, 0}}},
     0},
    {"SoulignesBleus",
     "detection | 1 | 1 | grammaire | fr.gram.essai | chats\n",
     u"Les chat dorment.",
     1,
     -1,
     true,
     {{"chat", 0, 0}},
     {{{"chat", 0, 0}, {"s", 5, 0}}},
     0},
};

} // namespace

// The text column shows what the current proposal removes; each proposal shows what it inserts.
TEST_P(DifferencesRangee, LaRangeeMontreCeQueLaCorrectionRetireEtAjoute) {
    const CasCorrection& cas = GetParam();
    // Optional so that only the blue case touches the setting; it lives to the end of the test,
    // past the building of the row's texts.
    std::optional<SoulignesBleus> bleus;
    if (cas.bleu) {
        bleus.emplace();
        ASSERT_TRUE(bleus->EstPret());
    }
    // The sentence in the script must be the one given to Ouvre, so both are made from cas.phrase.
    const std::string script =
        "langue | fr\nphrase | " + UniChaine(cas.phrase).EnUTF8() + "\n" + cas.detections;
    Affichage* phrase = Ouvre(script, cas.phrase);
    ASSERT_NE(phrase, nullptr);
    // The choice comes before the row's texts are built, because the text column marks what the
    // current proposal removes.
    if (cas.alternative >= 0) {
        phrase->ChoisisAlternative(cas.jeton, cas.alternative);
        ASSERT_EQ(phrase->DonneAlternativeCourante(cas.jeton), cas.alternative);
    }
    Detection* rangee = Rangee(phrase, cas.jeton);
    ASSERT_NE(rangee, nullptr);
    UniChaineFormatee texte;
    std::vector<UniChaineFormatee> corrections;
    // No case expects -1, so a match proves that the call set the index.
    int choix = -1;
    rangee->AjouteTexteDetail(texte, corrections, choix);
    EXPECT_EQ(Decoupe(texte), cas.texte);
    std::vector<MorceauxRangee> obtenues;
    for (const UniChaineFormatee& c : corrections)
        obtenues.push_back(Decoupe(c));
    EXPECT_EQ(obtenues, cas.corrections);
    EXPECT_EQ(choix, cas.choix);
}

INSTANTIATE_TEST_SUITE_P(Cas, DifferencesRangee, ::testing::ValuesIn(kCasCorrections),
                         [](const ::testing::TestParamInfo<CasCorrection>& info) { return info.param.nom; });

namespace {

struct CasExtraits {
    const char* nom;
    // Each extract starts with its first token and the one after its last: {1, 2, ...} shows only
    // "ne". No value at all means the whole interval is shown as plain text.
    std::optional<std::vector<ExtraitPhrase>> extraits;
    // Whether "…" closes the text after the last extract; the "… " between two separated extracts
    // appears either way.
    bool points;
    MorceauxRangee texte;
};

// The cases also fix that extracts come out in sentence order even when given as 3 then 1, that a
// repeated extract is shown once, and that touching extracts are joined by a plain space instead
// of "…".
class ExtraitsRangee : public TextesDesRangees, public ::testing::WithParamInterface<CasExtraits> {};

// Tokens: Il 0, ne 1, mange 2, jamais 3, de 4, pain 5, le 6, soir 7, "." 8.
const CasExtraits kCasExtraits[] = {
    {"DeuxExtraitsEloignesPuisPointsDeSuspension",
     std::vector<ExtraitPhrase>{{3, 4, 1, false, 0}, {1, 2, 1, false, 0}},
     true,
     {{"ne", 0, 2}, {"… ", 2, 0}, {"jamais", 0, 2}, {"…", 2, 0}}},
    {"SansPointsDeSuspensionFinaux",
     std::vector<ExtraitPhrase>{{1, 2, 1, false, 0}, {3, 4, 1, false, 0}},
     false,
     {{"ne", 0, 2}, {"… ", 2, 0}, {"jamais", 0, 2}}},
    {"ExtraitsContigusAvecContexte",
     std::vector<ExtraitPhrase>{
         {1, 2, 1, false, 0}, {2, 3, 2, false, 0}, {3, 4, 1, false, 0}, {1, 2, 1, false, 0}},
     true,
     {{"ne", 0, 2}, {" ", 0, 0}, {"mange", 2, 0}, {" ", 0, 0}, {"jamais", 0, 2}, {"…", 2, 0}}},
    {"SansExtraitsToutLIntervalle", std::nullopt, true, {{"ne mange jamais", 0, 0}}},
};

} // namespace

TEST_P(ExtraitsRangee, LIntervalleMontreSesExtraitsEntrePointsDeSuspension) {
    const CasExtraits& cas = GetParam();
    Affichage* phrase = Ouvre("langue | fr\n", u"Il ne mange jamais de pain le soir.");
    ASSERT_NE(phrase, nullptr);
    // The extracts and the interval are token indices, so a different splitting of the sentence
    // would make every expected text meaningless.
    ASSERT_EQ(phrase->DonneNombreJetons(), 9);
    // Declared before the row that receives its address, so it is destroyed after it.
    const SourceExtraits source(cas.extraits, cas.points);
    // Both bounds are included: 1 to 3 covers "ne mange jamais", unlike the extracts, whose end is
    // excluded.
    DetectionIntervale rangee(phrase, nullptr, 10, 1, 3, nullptr, &source);
    UniChaineFormatee texte;
    std::vector<UniChaineFormatee> corrections;
    // An arbitrary value that must come back unchanged, since a span has no proposal to select.
    int choix = 7;
    rangee.AjouteTexteDetail(texte, corrections, choix);
    EXPECT_EQ(Decoupe(texte), cas.texte);
    // A span has no correction column.
    EXPECT_TRUE(corrections.empty());
    EXPECT_EQ(choix, 7);
}

INSTANTIATE_TEST_SUITE_P(Cas, ExtraitsRangee, ::testing::ValuesIn(kCasExtraits),
                         [](const ::testing::TestParamInfo<CasExtraits>& info) { return info.param.nom; });

// The word count of a sentence of one word, as a number and in words.
TEST_F(TextesDesRangees, LaCardinaliteDUnePhraseDUnMot) {
    Affichage* phrase = Ouvre("langue | fr\n", u"Bonjour.");
    ASSERT_NE(phrase, nullptr);
    // Bounds 0 and 0 cover the single token "Bonjour" and leave out the full stop, hence a count
    // of 1 and the singular "mot".
    DetectionIntervaleAvecCardinalitay rangee(phrase, nullptr, 10, 0, 0, nullptr, nullptr);
    EXPECT_EQ(Decoupe(rangee.DonneTexte(0)), (MorceauxRangee{{"Bonjour", 0, 0}}));
    EXPECT_EQ(Decoupe(rangee.DonneTexte(1)), (MorceauxRangee{{"1", 1, 0}}));
    EXPECT_EQ(Decoupe(rangee.DonneTexte(2)), (MorceauxRangee{{"1 mot", 0, 0}}));
}

// Identical cases that share a text show it, in bold, above them.
TEST_F(TextesDesRangees, LesCasIdentiquesMontrentLeurTexteCommun) {
    // Tokens 2 and 4 are the same wrong word with the same correction, and each detection is
    // followed by its own commun line.
    Affichage* phrase = Ouvre("langue | fr\nphrase | Le chat dorrt et dorrt.\n"
                              "detection | 2 | 1 | grammaire | fr.gram.essai | dort\ncommun | dort\n"
                              "detection | 4 | 1 | grammaire | fr.gram.essai | dort\ncommun | dort\n",
                              u"Le chat dorrt et dorrt.");
    ASSERT_NE(phrase, nullptr);
    // Either row would lead to the group; the test enters by the first one and then checks that
    // the group has two visible children.
    Detection* rangee = Rangee(phrase, 2);
    ASSERT_NE(rangee, nullptr);
    DetectionMultiple* groupe = rangee->DonneGroupe();
    ASSERT_NE(groupe, nullptr);
    ASSERT_EQ(groupe->DonneNombreEnfantsVisibles(), 2);
    UniChaineFormatee texte;
    std::vector<UniChaineFormatee> corrections;
    int choix = 0;
    groupe->AjouteTexteDetail(texte, corrections, choix);
    EXPECT_EQ(Decoupe(texte), (MorceauxRangee{{"dort", 0, 1}}));
    EXPECT_TRUE(corrections.empty());
    // Column 0 must agree with the detailed text above, as the two are obtained through different
    // calls.
    EXPECT_EQ(Decoupe(groupe->DonneTexte(0)), (MorceauxRangee{{"dort", 0, 1}}));
}
