// The rules of lists and forms with the system's dictionaries: the style lists under their
// prisms and settings, French elision, numbers written in words, the space after a full stop.
// Skipped when hunspell-fr and hunspell-en-us are not installed.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"

#include <gtest/gtest.h>

#include <algorithm>

using essai::ReglageTemporaire;

namespace {

// A case: `texte` gets a detection of `regle` on `jeton` proposing `correction`; no `jeton`: the
// rule stays silent on it.
struct CasListe {
    const char* texte;
    const char* regle;
    const char* jeton = nullptr;
    // Read after `jeton` has been found set, so a case that expects silence can leave out both
    // fields.
    const char* correction = nullptr;
};

// Turns the tested lists on for the length of one test and holds the engine, its client and the
// sentences of the last text. A test that needs another value puts a ReglageTemporaire of its own
// on top of the ones set here.
class ReglesListes : public essai::AvecDictionnairesSysteme {
protected:
    void SetUp() override {
        essai::AvecDictionnairesSysteme::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked about here; otherwise the settings would be changed for a test that is not
        // going to run.
        if (IsSkipped() || HasFatalFailure())
            return;
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kPleonasmes, 1));
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kAnglicismes, 1));
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kRepetitions, 1));
        // At 2, "bouquin" is reported and "Ça" is not; RegistreSelonLeNiveauVise also goes to 1,
        // where the familiar words fall silent, and to 3, where "Ça" is reported.
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kRegistre, 2));
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kTraitsUnion, 1));
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kEspacesPonctuation, 1));
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kEspacesDoublesEN, 1));
        // Under this value the Elision cases expect the straight apostrophe, "l'"; the end of that
        // test sets 1 and expects U+2019 instead.
        mesReglages.push_back(std::make_unique<ReglageTemporaire>(clesLing::kApostrophe, 3));
    }
    void TearDown() override {
        // Destroys the settings' guards while the base fixture is still up. Left to the member's
        // own destructor, they would go after the base TearDown.
        mesReglages.clear();
        essai::AvecDictionnairesSysteme::TearDown();
    }

    // Leaves the analysed sentences in `mesPhrases` as well as returning the detections, so
    // AnalyseDetaillee can ignore the result and go on to read the analysis through the client.
    std::vector<essai::DetectionVue> Detections(const char* texte) {
        monMoteur->InvalideAnalyses(); // the settings may have changed
        mesPhrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(texte));
        return essai::Detections(monClient, mesPhrases);
    }

    // Looks at the first detection that bears the case's rule. Detections of other rules do not
    // fail a case, whether it expects a fault or silence.
    void Verifie(const std::vector<CasListe>& cas) {
        for (const CasListe& c : cas) {
            SCOPED_TRACE(c.texte);
            const auto detections = Detections(c.texte);
            const auto trouve =
                std::find_if(detections.begin(), detections.end(),
                             [&](const essai::DetectionVue& d) { return d.regle == c.regle; });
            if (!c.jeton) {
                // The message may dereference `trouve` because gtest evaluates what follows <<
                // when the expectation fails, and it fails just when `trouve` is not the end
                // iterator.
                EXPECT_EQ(trouve, detections.end()) << trouve->texteJeton << " → " << trouve->correction;
                continue;
            }
            // Gathers all that was detected, so that a failure shows what came in place of the
            // expected rule.
            std::string vues;
            for (const auto& d : detections)
                vues += d.regle + " [" + d.texteJeton + " → " + d.correction + "] ";
            // Must be an ASSERT: the two comparisons below dereference `trouve`. It returns from
            // Verifie, so the later cases of the list are not tried, but the calling test goes on.
            ASSERT_NE(trouve, detections.end()) << c.regle << " absente parmi : " << vues;
            EXPECT_EQ(trouve->texteJeton, c.jeton);
            EXPECT_EQ(trouve->correction, c.correction);
        }
    }

    // Every case of `cas` with a fault goes silent under the setting `cle` set to `valeur`.
    void VerifieSilence(const std::vector<CasListe>& cas, const char* cle, int valeur) {
        // Lives to the end of the method and so covers each Verifie call below.
        ReglageTemporaire reglage(cle, valeur);
        ASSERT_TRUE(reglage.Existe());
        // Cases without a token were silent already and are passed over. A faulty one is rebuilt
        // from its text and rule alone, which leaves `jeton` null: the "bouquin" case becomes {"Il
        // lit un bouquin.", "fr.style.registre"}, and Verifie then expects silence.
        for (const CasListe& c : cas)
            if (c.jeton)
                Verifie({{c.texte, c.regle}});
    }

    std::vector<std::unique_ptr<ReglageTemporaire>> mesReglages;
    // Has to be declared before `monMoteur`, whose initialiser takes its address. Members are
    // destroyed in reverse order, so the engine goes before its client.
    lexivor::essai::ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur = CtrlCorr::CreeInstance(&monClient);
    std::vector<Phrase*> mesPhrases;
};

} // namespace

TEST(ListesStyle, ToutesLesEntreesSeLisent) {
    // Each message becomes a failure of its own that does not stop the loop, so one run shows all
    // the entries at fault.
    const auto erreurs = lexivor::detail::ErreursListesStyle();
    for (const std::string& e : erreurs)
        ADD_FAILURE() << e;
}

TEST_F(ReglesListes, Pleonasmes) {
    // `jeton` is the first word of the turn, while the correction stands for the whole turn:
    // "montons en haut" becomes "montons", which is why the two strings can be equal. In the
    // silent cases "en haut" and "en bas" have a complement, as in "en haut de la tour", or are
    // absent.
    const std::vector<CasListe> cas = {
        {"Nous montons en haut avant la nuit.", "fr.style.pleonasme", "montons", "montons"},
        {"Il faut prévoir à l'avance les achats.", "fr.style.pleonasme", "prévoir", "prévoir"},
        {"Au jour d’aujourd’hui, rien ne change.", "fr.style.pleonasme", "Au", "Aujourd’hui"},
        {"Une petite maisonnette borde le lac.", "fr.style.pleonasme", "petite", "maisonnette"},
        {"Il monte en haut de la tour.", "fr.style.pleonasme"},
        {"Elle descend en bas de la page.", "fr.style.pleonasme"},
        {"Nous montons au grenier.", "fr.style.pleonasme"},
    };
    Verifie(cas);
    VerifieSilence(cas, clesLing::kPleonasmes, 0);
}

TEST_F(ReglesListes, AnglicismesFlechis) {
    // The correction takes the form of the word found: plural "challenges" gives plural "défis",
    // and "impactent" gives "touchent". The last case uses the proposed verb itself, which must
    // not be reported.
    const std::vector<CasListe> cas = {
        {"Ces mesures impactent les ventes.", "fr.style.anglicisme", "impactent", "touchent"},
        {"Les challenges sont nombreux.", "fr.style.anglicisme", "challenges", "défis"},
        {"Elle est en charge de ce projet.", "fr.style.anglicisme", "est", "est responsable de"},
        {"Le vent touche les voiles.", "fr.style.anglicisme"},
    };
    Verifie(cas);
    VerifieSilence(cas, clesLing::kAnglicismes, 0);
}

TEST_F(ReglesListes, RegistreSelonLeNiveauVise) {
    const std::vector<CasListe> familiers = {
        {"Il lit un bouquin.", "fr.style.registre", "bouquin", "livre"},
        {"Sa bagnole est neuve.", "fr.style.registre", "bagnole", "voiture"},
        {"Malgré que le temps soit gris, il sort.", "fr.style.registre", "Malgré", "Bien que"},
    };
    Verifie(familiers);
    // "ça" is current French: reported only when a formal text is aimed at.
    Verifie({{"Ça ne change rien.", "fr.style.registre"}});
    VerifieSilence(familiers, clesLing::kRegistre, 1);
    // Declared after VerifieSilence, so level 3 applies to the check that follows and not to the
    // ones above.
    ReglageTemporaire soutenu(clesLing::kRegistre, 3);
    Verifie({{"Ça ne change rien.", "fr.style.registre", "Ça", "Cela"}});
}

TEST_F(ReglesListes, ConnecteursRedoubles) {
    // The two connectors must stand side by side: the last case has the same "mais" and
    // "cependant" as the first, with words between them.
    const std::vector<CasListe> cas = {
        {"Il pleut, mais cependant nous sortons.", "fr.style.connecteur-redouble", "mais", "mais"},
        {"Nous mangeons, puis ensuite nous partons.", "fr.style.connecteur-redouble", "puis", "puis"},
        {"Il pleut, mais nous sortons cependant.", "fr.style.connecteur-redouble"},
    };
    Verifie(cas);
    VerifieSilence(cas, clesLing::kRepetitions, 0);
    // The adjacent repeated word stays the grammar rule's alone.
    const auto regles = essai::Regles(Detections("Il pleut et et il vente."));
    EXPECT_EQ(std::count(regles.begin(), regles.end(), "fr.gram.mot-repete"), 1);
    EXPECT_EQ(std::count(regles.begin(), regles.end(), "fr.style.connecteur-redouble"), 0);
}

TEST_F(ReglesListes, Elision) {
    // The silent cases mirror the faulty ones: "histoire" takes the elision but "héros", "hache"
    // and "haricot" do not, and "si" elides before "il" but not before "elle". "onze" and the noun
    // "une" start with a vowel and still keep the full article.
    Verifie({
        {"Il plante le arbre.", "fr.gram.elision", "le", "l'"},
        {"Je vois la école.", "fr.gram.elision", "la", "l'"},
        {"Il est heureux de avoir fini.", "fr.gram.elision", "de", "d'"},
        {"Je sais que il viendra.", "fr.gram.elision", "que", "qu'"},
        {"Dis-moi si il pleut.", "fr.gram.elision", "si", "s'"},
        {"Je aime le thé.", "fr.gram.elision", "Je", "J'"},
        {"Il relit le histoire.", "fr.gram.elision", "le", "l'"},
        {"Il admire le héros.", "fr.gram.elision"},
        {"Il prend la hache.", "fr.gram.elision"},
        {"Il mange le haricot.", "fr.gram.elision"},
        {"Dis-moi si elle vient.", "fr.gram.elision"},
        {"Il choisit le onze.", "fr.gram.elision"},
        {"Elle lit la une du journal.", "fr.gram.elision"},
    });
    // The apostrophe the settings ask for.
    ReglageTemporaire typographique(clesLing::kApostrophe, 1);
    Verifie({{"Il plante le arbre.", "fr.gram.elision", "le", "l\u2019"}});
}

TEST_F(ReglesListes, NombresEnLettres) {
    // The detection sits on the second number word and its correction begins with the hyphen:
    // "trente deux" gives "-deux" on "deux". Numbers joined by "et" pass with or without hyphens,
    // and "cent deux" passes with its space.
    const std::vector<CasListe> cas = {
        {"Il a trente deux ans.", "fr.typo.nombres-traits-union", "deux", "-deux"},
        {"Elle a quatre vingts ans.", "fr.typo.nombres-traits-union", "vingts", "-vingts"},
        {"Il compte soixante dix moutons.", "fr.typo.nombres-traits-union", "dix", "-dix"},
        {"Il a dix sept ans.", "fr.typo.nombres-traits-union", "sept", "-sept"},
        {"Il a trente-deux ans.", "fr.typo.nombres-traits-union"},
        {"Il a vingt et un ans.", "fr.typo.nombres-traits-union"},
        {"Il a vingt-et-un ans.", "fr.typo.nombres-traits-union"},
        {"Il a cent deux ans.", "fr.typo.nombres-traits-union"},
    };
    Verifie(cas);
    VerifieSilence(cas, clesLing::kTraitsUnion, 0);
}

TEST_F(ReglesListes, EspaceApresLePoint) {
    // The token is the full stop itself, and the correction adds the space to it. In the file
    // name, the site name and after "etc.", a lower-case letter also follows the stop directly,
    // yet these must stay silent.
    Verifie({
        {"Il est minuit.elle dort.", "fr.typo.espace-apres-point", ".", ". "},
        {"It is done.we leave now.", "en.typo.espace-apres-point", ".", ". "},
        {"Ouvrez le fichier index.html avant.", "fr.typo.espace-apres-point"},
        {"Voir le site exemple.com demain.", "fr.typo.espace-apres-point"},
        {"Voir les notes, etc.puis les relire.", "fr.typo.espace-apres-point"},
        {"Il est minuit. Elle dort.", "fr.typo.espace-apres-point"},
    });
    ReglageTemporaire sansEspaces(clesLing::kEspacesPonctuation, 0);
    ReglageTemporaire sansEspacesEN(clesLing::kEspacesDoublesEN, 0);
    Verifie({{"Il est minuit.elle dort.", "fr.typo.espace-apres-point"},
             {"It is done.we leave now.", "en.typo.espace-apres-point"}});
}

// Each family shows in the detailed analysis of its token, with its explanation, and a turn of
// several words is one detection over its whole range.
TEST_F(ReglesListes, AnalyseDetaillee) {
    struct Montre {
        const char* texte;
        // Index from 0 in the sentence, punctuation included: in "Il pleut, mais cependant" the
        // comma is token 2 and "mais" token 3.
        int jeton;
        const char* regle;
        const char* explication;
    };
    const Montre cas[] = {
        {"Nous montons en haut avant la nuit.", 1, "fr.style.pleonasme",
         "Monter, c’est déjà aller vers le haut."},
        {"Ces mesures impactent les ventes.", 2, "fr.style.anglicisme", "Emprunt critiqué à l’anglais"},
        {"Il lit un bouquin.", 3, "fr.style.registre", "Mot familier pour"},
        {"Il pleut, mais cependant nous sortons.", 3, "fr.style.connecteur-redouble", "marquent tous deux"},
        {"Il plante le arbre.", 2, "fr.gram.elision", "s’élide devant"},
        {"Il a trente deux ans.", 3, "fr.typo.nombres-traits-union", "prennent un trait d’union"},
        {"Il est minuit.elle dort.", 3, "fr.typo.espace-apres-point", "Une espace sépare le point"},
    };
    for (const Montre& m : cas) {
        SCOPED_TRACE(m.texte);
        Detections(m.texte);
        // The token indexes above count from the start of a single sentence, so "Il est
        // minuit.elle dort." must not be cut at its full stop.
        ASSERT_EQ(mesPhrases.size(), 1u);
        const AnalysePhrase* a = monClient.DonneAnalyse(mesPhrases[0]);
        ASSERT_NE(a, nullptr);
        const std::string xml = a->DonneXMLAnalyse(m.jeton).EnUTF8();
        // The name is sought with both its quotes, so a longer rule name that begins or ends the
        // same way does not match.
        EXPECT_NE(xml.find(std::string("regle=\"") + m.regle + "\""), std::string::npos) << xml;
        EXPECT_NE(xml.find(m.explication), std::string::npos) << xml;
    }
    Detections("Nous montons en haut avant la nuit.");
    AnalysePhrase* a = monClient.DonneAnalyse(mesPhrases[0]);
    AnalysePhrase::ListeDetections style;
    a->DonneDetectionsGenre(1, -1, 4, false, style);
    ASSERT_EQ(style.size(), 1u);
    // The end is exclusive: "montons en haut" is tokens 1 to 3, and 4 is "avant". The group
    // checked below gives its last token inclusively, hence 3 there.
    EXPECT_EQ(style[0]->DonneJetonFin(), 4);
    EXPECT_EQ(style[0]->DonneCleReglage(), clesLing::kPleonasmes);
    EXPECT_EQ(style[0]->DonneFiltre(), Prisme::TrouvePrisme(202));
    EXPECT_EQ(style[0]->DonneIdRangee(), 200);
    // The turn's tokens make one group, held by its first one.
    for (int jeton : {1, 2, 3}) {
        // Starts from -1, which neither expectation accepts, so a call that leaves the two
        // variables untouched fails.
        int premier = -1, dernier = -1;
        a->DonneGroupeJeton(jeton, premier, dernier);
        EXPECT_EQ(premier, 1) << jeton;
        EXPECT_EQ(dernier, 3) << jeton;
    }
}
