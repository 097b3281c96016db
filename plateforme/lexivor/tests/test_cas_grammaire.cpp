// The grammar and style rules on the case tables of donnees/cas/*.tsv, with the system's French
// dictionary (skipped when it is not installed). One case a line:
//   F|C <tab> rule <tab> sentence [<tab> expected correction]
// F: the sentence holds that fault; it counts as found when a detection of the rule is reported
//    (proposing the expected correction when one is given).
// C: a correct sentence that looks like one; any grammar or style detection on it (or one of the
//    rule named) is a false alarm.
// Prints recall and false alarms by rule, and fails when a rule falls below the figures it has
// reached (kSeuils): a guard against regressions. Also: each family of grammar rules in the
// bubble's XML.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "fondrel/TamponMemoire.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <span>

namespace {

namespace fs = std::filesystem;

// LisCas fills this by position, so the order of the fields must match the braces there. The two
// names kept are the rule, under which TablesDeCas counts, and the origin, which it prints.
struct Cas {
    bool faute = false;
    std::string regle;
    std::string phrase;
    std::string correction; // empty: any
    std::string origine;    // file:line
    bool anglais = false;   // from a table of English text ("…-en.tsv")
};

// TablesDeCas holds the counts of a rule against these two figures; both bounds are inclusive.
struct Seuil {
    const char* regle;
    // The percentage is an integer division that rounds down: 199 cases found of 200 give 99, so a
    // minimum of 100 allows no miss at all.
    int rappelMin;       // percent of the F cases found, at least
    // Counted by sentence, however many detections fall on it, and charged to the rule named on
    // the C line, even when another rule raised the alarm.
    int faussesAlertes;  // C cases of the rule with a false alarm, at most
};

// The figures reached; a rule missing here is measured and printed, not checked.
constexpr Seuil kSeuils[] = {
    {"fr.gram.accord-groupe-nominal", 100, 0},
    {"fr.gram.accord-sujet-verbe", 100, 0},
    {"fr.gram.participe-etre", 100, 0},
    {"fr.gram.participe-avoir", 100, 0},
    {"fr.gram.infinitif", 100, 0},
    {"fr.gram.conjugaison-pronom", 100, 0},
    {"fr.gram.homophone-a", 100, 0},
    {"fr.gram.homophone-et", 100, 0},
    {"fr.gram.homophone-ou", 100, 0},
    {"fr.gram.homophone-ces", 100, 0},
    {"fr.gram.homophone-son", 100, 0},
    {"fr.gram.homophone-on", 100, 0},
    {"fr.gram.homophone-ce", 100, 0},
    {"fr.gram.homophone-leur", 100, 0},
    {"fr.gram.homophone-peu", 100, 0},
    {"fr.gram.homophone-quel", 100, 0},
    {"fr.gram.homophone-sa", 100, 0},
    {"fr.gram.homophone-mes", 100, 0},
    {"en.gram.accord-sujet-verbe", 100, 0},
    {"en.gram.forme-de-base", 90, 0},
    {"en.gram.there-is", 100, 0},
    {"en.gram.its", 100, 0},
    {"en.gram.your", 100, 0},
    {"en.gram.their", 100, 0},
    {"en.gram.than-then", 100, 0},
    {"en.gram.lose-loose", 100, 0},
    {"en.gram.affect-effect", 100, 0},
    {"en.gram.modal-of", 100, 0},
    {"en.gram.apostrophe-manquante", 100, 0},
    {"en.gram.double-comparatif", 100, 0},
    {"en.gram.article-pluriel", 100, 0},
    {"en.gram.nombre-nom", 100, 0},
};

// Splits on tabs and keeps empty fields, so that LisCas can tell a missing field from an empty
// one. "F", tab, "r", tab gives three fields, the last one empty; a line without a tab gives one.
std::vector<std::string> Champs(const std::string& ligne) {
    std::vector<std::string> champs;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t tab = ligne.find('\t', debut);
        champs.push_back(ligne.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
        // The way out of the loop: the piece just added ran to the end of the line.
        if (tab == std::string::npos)
            return champs;
        // After a tab that ends the line this equals the line's length, where substr still returns
        // an empty string instead of throwing.
        debut = tab + 1;
    }
}

// Every case of the folder's tables; a malformed line is a failure that names it.
std::vector<Cas> LisCas(const fs::path& dossier) {
    std::vector<Cas> cas;
    std::vector<fs::path> fichiers;
    // Subfolders are not entered, and a folder that does not exist throws here.
    for (const auto& f : fs::directory_iterator(dossier))
        if (f.path().extension() == ".tsv")
            fichiers.push_back(f.path());
    // The iterator gives files in no specified order; sorted, the sentences reach the engines and
    // the printed lists in the same order on each run.
    std::sort(fichiers.begin(), fichiers.end());
    for (const fs::path& f : fichiers) {
        const sdd::TamponMemoire contenu(UniChemin(UniChaine::DepuisUTF8(f.string())));
        std::string texte(contenu.Vue());
        // The number also advances on the comments and blank lines skipped below, so that the
        // origin points at the real line of the table.
        std::size_t numero = 0, debut = 0;
        while (debut < texte.size()) {
            std::size_t fin = texte.find('\n', debut);
            // A last line without a newline runs to the end of the text; the start then passes the
            // size and the loop ends.
            if (fin == std::string::npos)
                fin = texte.size();
            std::string ligne = texte.substr(debut, fin - debut);
            // Moved on before the tests below, since their "continue" would otherwise read the
            // same line forever.
            debut = fin + 1;
            ++numero;
            // With Windows line ends the carriage return would stick to the last field, and an
            // expected correction would then equal no proposal.
            if (!ligne.empty() && ligne.back() == '\r')
                ligne.pop_back();
            if (ligne.empty() || ligne[0] == '#')
                continue;
            const auto champs = Champs(ligne);
            const std::string origine = f.filename().string() + ":" + std::to_string(numero);
            // Three or four fields are accepted, with the rule and the sentence filled. The fourth
            // may be empty: a tab left after the sentence means the same as no correction, any
            // proposal will do.
            if (champs.size() < 3 || champs.size() > 4 || (champs[0] != "F" && champs[0] != "C") ||
                champs[1].empty() || champs[2].empty()) {
                // A failure that does not stop the test: the line is left out, the reading goes
                // on, and one run names all the malformed lines.
                ADD_FAILURE() << "ligne mal formée " << origine << " : " << ligne;
                continue;
            }
            // The language comes from the file name without its extension: "x-en.tsv" has the stem
            // "x-en" and is English, "x.tsv" is not.
            cas.push_back({champs[0] == "F", champs[1], champs[2], champs.size() == 4 ? champs[3] : "", origine,
                           f.stem().string().ends_with("-en")});
        }
    }
    return cas;
}

// Holds its own strings, so a result can still be read once the engine has gone on to another
// sentence.
struct Trouvee {
    std::string regle;
    std::string correction;
};

// Every detection of the sentences, in every alternative.
std::vector<Trouvee> Toutes(lexivor::essai::ClientCorrEssai& client, const std::vector<Phrase*>& phrases) {
    std::vector<Trouvee> toutes;
    for (Phrase* p : phrases) {
        // A sentence for which the client holds no analysis adds nothing: an F case then counts as
        // missed and a C case as silent.
        AnalysePhrase* a = client.DonneAnalyse(p);
        if (!a)
            continue;
        for (int t = 0; t < a->DonneNombreJetons(); ++t) {
            AnalysePhrase::ListeDetections liste;
            // A token that reports no alternatives is still asked for alternative 0.
            for (int alt = 0; alt < std::max(1, a->DonneNombreAlternatives(t)); ++alt) {
                AnalysePhrase::ListeDetections primaires, secondaires;
                a->DonneDetectionsAlternative(t, alt, primaires, secondaires);
                liste.insert(liste.end(), primaires.begin(), primaires.end());
                liste.insert(liste.end(), secondaires.begin(), secondaires.end());
            }
            // Two more kinds are asked for, outside the loop on alternatives. They share the list
            // filled above, so these calls have to add to it and not replace it.
            a->DonneDetectionsGenre(t, -1, 2, false, liste);
            a->DonneDetectionsGenre(t, -1, 4, false, liste);
            // Nothing removes duplicates: a detection present in two alternatives comes out twice.
            // TablesDeCas only asks whether one is there, but PropositionsEtSilencesJustes
            // compares the whole list.
            for (const DetectionMoteur* d : liste) {
                // A detection without a correction is kept with an empty text; it can satisfy an F
                // case that expects no precise correction.
                const CorrectionMoteur* c = d->DonneCorrection();
                toutes.push_back({d->DonneRegle(), c ? c->DonneTexte().EnUTF8() : std::string()});
            }
        }
    }
    return toutes;
}

// Goes by the name alone: "fr.gram.infinitif" belongs, "fr.nomb.demie-devant" does not. ".homo"
// has no closing dot and so takes in longer words that begin that way.
bool FamilleGrammaireStyle(const std::string& regle) {
    return regle.find(".gram.") != std::string::npos || regle.find(".style.") != std::string::npos ||
           regle.find(".homo") != std::string::npos;
}

class CasGrammaire : public essai::AvecDictionnairesSysteme {
protected:
    // Declared before the engine, which is given its address: members are destroyed in reverse
    // order, so the client outlives the engine.
    lexivor::essai::ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur = CtrlCorr::CreeInstance(&monClient);
};

} // namespace

TEST_F(CasGrammaire, TablesDeCas) {
    const std::vector<Cas> cas = LisCas(fs::path(LEXIVOR_DONNEES_ESSAI) / "cas");
    ASSERT_FALSE(cas.empty());
    // A case adds at most one to each count, so the faults found never exceed the faults, nor the
    // alarms the correct sentences.
    struct Compte {
        int fautes = 0, trouvees = 0, corrects = 0, alertes = 0;
    };
    // Sorted by rule, which gives the printed table its order.
    std::map<std::string, Compte> comptes;
    int fautes = 0, corrects = 0;
    // English tables go to an engine whose text is English.
    lexivor::essai::ClientCorrEssai clientAnglais;
    const std::unique_ptr<CtrlCorr> moteurAnglais = CtrlCorr::CreeInstance(&clientAnglais, kAnglais);
    for (const Cas& c : cas) {
        auto& client = c.anglais ? clientAnglais : monClient;
        const auto phrases =
            essai::Analyse(c.anglais ? *moteurAnglais : *monMoteur, client, UniChaine::DepuisUTF8(c.phrase));
        // Taken before the next sentence is analysed, from the client that belongs to the engine
        // used.
        const auto trouvees = Toutes(client, phrases);
        Compte& compte = comptes[c.regle];
        if (c.faute) {
            ++fautes;
            ++compte.fautes;
            // Rule and correction must agree on the same detection: the right rule with another
            // proposal counts as missed.
            const bool vue = std::any_of(trouvees.begin(), trouvees.end(), [&](const Trouvee& t) {
                return t.regle == c.regle && (c.correction.empty() || t.correction == c.correction);
            });
            compte.trouvees += vue;
            if (!vue) {
                // The rule's other proposals, added to the printed line: nothing after the
                // sentence means that the rule stayed silent, a text in brackets that it proposed
                // something else.
                std::string autres;
                for (const Trouvee& t : trouvees)
                    if (t.regle == c.regle)
                        autres += " (" + t.correction + ")";
                std::printf("  manquée   %-16s %s%s\n", c.origine.c_str(), c.phrase.c_str(), autres.c_str());
            }
        } else {
            ++corrects;
            ++compte.corrects;
            // Wider than the test of the F cases: a detection from another grammar or style rule
            // is an alarm too, and so is the named rule when its name is outside those families.
            std::string alertes;
            for (const Trouvee& t : trouvees)
                if (FamilleGrammaireStyle(t.regle) || t.regle == c.regle)
                    alertes += " " + t.regle + " → " + t.correction;
            if (!alertes.empty()) {
                ++compte.alertes;
                std::printf("  alerte    %-16s %s :%s\n", c.origine.c_str(), c.phrase.c_str(), alertes.c_str());
            }
        }
    }
    std::printf("%-36s %6s %8s %6s %8s\n", "règle", "F", "rappel", "C", "alertes");
    // A rule with C cases alone shows a recall of 0%, which here means not measured.
    for (const auto& [regle, c] : comptes)
        std::printf("%-36s %6d %7d%% %6d %8d\n", regle.c_str(), c.fautes,
                    c.fautes ? c.trouvees * 100 / c.fautes : 0, c.corrects, c.alertes);
    std::printf("%d phrases fautives, %d correctes\n", fautes, corrects);

    for (const Seuil& s : kSeuils) {
        const auto it = comptes.find(s.regle);
        // A rule with a threshold must keep at least one case, or its guard would vanish
        // unnoticed. This stops the test, while the two checks below let the other rules be
        // compared.
        ASSERT_NE(it, comptes.end()) << s.regle << " n'a plus de cas";
        const Compte& c = it->second;
        // Without F cases the recall is taken as 0 and fails against a minimum above it, so C
        // cases alone do not satisfy a threshold.
        EXPECT_GE(c.fautes ? c.trouvees * 100 / c.fautes : 0, s.rappelMin) << s.regle;
        EXPECT_LE(c.alertes, s.faussesAlertes) << s.regle;
    }
}

// Each family of rules as the bubble's XML shows it: rule, category, explanation, correction.
struct CasFamille {
    const char* phrase;
    const char* regle;
    // The text of the token that must carry the detection, exactly as written in the sentence.
    const char* jeton;
    // Replaces that token alone: in "This is more better." the token is "more" and the correction
    // "better".
    const char* correction;
    const char* explication; // a part of the explanation
};

// The client must be the one the engine was created with, since the analyses are read from it. A
// failed ASSERT leaves this function, so the cases after it are not tried; the trace names the
// sentence.
static void VerifieFamilles(CtrlCorr& moteur, lexivor::essai::ClientCorrEssai& client, std::span<const CasFamille> cas) {
    for (const CasFamille& c : cas) {
        SCOPED_TRACE(c.phrase);
        const auto phrases = essai::Analyse(moteur, client, UniChaine::DepuisUTF8(c.phrase));
        ASSERT_EQ(phrases.size(), 1u);
        AnalysePhrase* a = client.DonneAnalyse(phrases[0]);
        ASSERT_NE(a, nullptr);
        const DetectionMoteur* trouvee = nullptr;
        int jeton = -1;
        // Stops after the first token that carries the rule; if the rule is there twice on that
        // token, the last one is kept.
        for (int t = 0; t < a->DonneNombreJetons() && !trouvee; ++t) {
            AnalysePhrase::ListeDetections primaires, secondaires;
            // The secondary detections are received but not searched: a rule found only among them
            // fails here, though Toutes would count it.
            a->DonneDetectionsAlternative(t, -1, primaires, secondaires);
            for (const DetectionMoteur* d : primaires)
                if (d->DonneRegle() == c.regle) {
                    trouvee = d;
                    jeton = t;
                }
        }
        ASSERT_NE(trouvee, nullptr);
        EXPECT_EQ(a->DonneTexteJeton(jeton).EnUTF8(), c.jeton);
        EXPECT_EQ(trouvee->DonneCategorieMoteur(), kCategorieGrammaire);
        EXPECT_EQ(trouvee->DonneGenre(), 1);
        ASSERT_NE(trouvee->DonneFiltre(1), nullptr);
        EXPECT_EQ(trouvee->DonneFiltre(1)->DonneIdentifiant(), 102u);
        // The bubble is asked for this detection alone, so that what is found in the XML comes
        // from it and not from a neighbour.
        const std::string xml = a->DonneXMLBulle(jeton, {trouvee}, false, false, true).EnUTF8();
        // The closing quote is part of the text sought, so a longer rule name that begins the same
        // way does not match.
        EXPECT_NE(xml.find(std::string("regle=\"") + c.regle + "\""), std::string::npos) << xml;
        EXPECT_NE(xml.find("categorie=\"grammaire\""), std::string::npos) << xml;
        // Compared as raw text: for "You're" to be found, its apostrophe must stand in the XML
        // unescaped.
        EXPECT_NE(xml.find(std::string("<correction>") + c.correction + "</correction>"), std::string::npos) << xml;
        const auto debut = xml.find("<description>");
        ASSERT_NE(debut, std::string::npos) << xml;
        // Sought from the description on, because the word may also stand elsewhere: "apostrophe"
        // is part of the rule name "en.gram.apostrophe-manquante".
        EXPECT_NE(xml.find(c.explication, debut), std::string::npos) << xml;
        EXPECT_NE(a->DonneXMLAnalyse(jeton).EnUTF8().find(std::string("forme=\"") + c.jeton + "\""),
                  std::string::npos);
    }
}

TEST_F(CasGrammaire, ChaqueFamilleDansLAnalyseDetaillee) {
    const CasFamille cas[] = {
        {"Les voisin arrivent ce soir.", "fr.gram.accord-groupe-nominal", "voisin", "voisins", "est au pluriel"},
        {"Les voisins arrive ce soir.", "fr.gram.accord-sujet-verbe", "arrive", "arrivent", "s’accorde avec son sujet"},
        {"Elle est sortit tard.", "fr.gram.participe-etre", "sortit", "sortie", "le participe passé"},
        {"Nous avons chanter.", "fr.gram.participe-avoir", "chanter", "chanté", "participe passé"},
        {"Il doit allé chez le médecin.", "fr.gram.infinitif", "allé", "aller", "à l’infinitif"},
        {"Tu peut venir.", "fr.gram.conjugaison-pronom", "peut", "peux", "se conjugue"},
        {"Il va a la plage.", "fr.gram.homophone-a", "a", "à", "préposition"},
    };
    VerifieFamilles(*monMoteur, monClient, cas);
}

// The same for English text: one sentence of each family of English rules.
TEST_F(CasGrammaire, ChaqueFamilleAnglaiseDansLAnalyseDetaillee) {
    // The explanations are expected in French for English text too, such as "perdre" for "lose".
    const CasFamille cas[] = {
        {"She walk to work.", "en.gram.accord-sujet-verbe", "walk", "walks", "s’accorde en nombre"},
        {"He doesn't has a car.", "en.gram.forme-de-base", "has", "have", "forme de base"},
        {"There is many reasons to stay.", "en.gram.there-is", "is", "are", "un pluriel"},
        {"It's owner left.", "en.gram.its", "It's", "Its", "possessif"},
        {"Your welcome.", "en.gram.your", "Your", "You're", "you are"},
        {"There car is red.", "en.gram.their", "There", "Their", "possessif"},
        {"She is taller then her brother.", "en.gram.than-then", "then", "than", "comparatif"},
        {"I don't want to loose my keys.", "en.gram.lose-loose", "loose", "lose", "perdre"},
        {"The medicine had no affect on him.", "en.gram.affect-effect", "affect", "effect", "effet"},
        {"We should of left.", "en.gram.modal-of", "of", "have", "’ve"},
        {"I dont know.", "en.gram.apostrophe-manquante", "dont", "don't", "apostrophe"},
        {"Dont worry about it.", "en.gram.apostrophe-manquante", "Dont", "Don't", "apostrophe"},
        {"This is more better.", "en.gram.double-comparatif", "more", "better", "de trop"},
        {"I bought a books.", "en.gram.article-pluriel", "books", "book", "singulier"},
        {"I have two book.", "en.gram.nombre-nom", "book", "books", "pluriel"},
    };
    // An engine of its own, created for English; the fixture's is created without a language.
    lexivor::essai::ClientCorrEssai client;
    const std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, kAnglais);
    VerifieFamilles(*moteur, client, cas);
}

// Proposals that were wrong or alarms on correct text: the rule proposes that correction, or (none)
// stays silent.
TEST_F(CasGrammaire, PropositionsEtSilencesJustes) {
    struct CasProposition {
        const char* phrase;
        bool anglais;
        const char* regle;
        const char* correction; // null: the rule stays silent
    };
    // Some rows work in pairs. "une demi heure" must leave the noun group rule silent while
    // another rule proposes "demi-heure"; "two book" shows that the rule silent on "twelve noon"
    // still works.
    const CasProposition cas[] = {
        {"Tu as tord.", false, "fr.gram.participe-avoir", "tort"},
        {"Je crois que tu as tords.", false, "fr.gram.participe-avoir", "tort"},
        {"Tout petite, elle chantait.", false, "fr.gram.accord-groupe-nominal", nullptr},
        {"Il a attendu une demi heure.", false, "fr.gram.accord-groupe-nominal", nullptr},
        {"Il a attendu une demi heure.", false, "fr.nomb.demie-devant", "demi-heure"},
        {"We met at twelve noon.", true, "en.gram.nombre-nom", nullptr},
        {"The bell rang at twelve midnight.", true, "en.gram.nombre-nom", nullptr},
        {"I have two book.", true, "en.gram.nombre-nom", "books"},
    };
    lexivor::essai::ClientCorrEssai clientAnglais;
    const std::unique_ptr<CtrlCorr> moteurAnglais = CtrlCorr::CreeInstance(&clientAnglais, kAnglais);
    for (const CasProposition& c : cas) {
        // The rule is in the trace as well, since one sentence comes twice with different rules.
        SCOPED_TRACE(std::string(c.phrase) + " / " + c.regle);
        auto& client = c.anglais ? clientAnglais : monClient;
        const auto phrases =
            essai::Analyse(c.anglais ? *moteurAnglais : *monMoteur, client, UniChaine::DepuisUTF8(c.phrase));
        std::vector<std::string> corrections;
        for (const Trouvee& t : Toutes(client, phrases))
            if (t.regle == c.regle)
                corrections.push_back(t.correction);
        // The whole list is compared: the rule must give this correction exactly once, and a
        // second detection fails even with the same text. In the silent case, front() is evaluated
        // only when the check fails, that is when the list has an element.
        if (c.correction)
            EXPECT_EQ(corrections, std::vector<std::string>{c.correction});
        else
            EXPECT_TRUE(corrections.empty()) << corrections.front();
    }
}
