// The plain parts of the shell: command line, text statistics, start-up update question, installed
// documents and help entries, the agent at start-up, the voice of the reading aloud.

#include "application/qt/AideAppli.h"
#include "fondrel/EmplacementsProgramme.h"
#include "application/qt/InstallationAgent.h"
#include "application/qt/LectureSelection.h"
#include "application/qt/LigneDeCommande.h"
#include "application/qt/MiseAJour.h"

#include "NomsCasEssai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Tests start-up decisions that need no window, by calling functions that receive their inputs as
// arguments. Most groups are tables: a struct holds the inputs and expected outcome of a case, a
// TestWithParam class carries it, and one TEST_P body checks each row listed in
// INSTANTIATE_TEST_SUITE_P. For the agent, callbacks record what would be done in a journal, so
// nothing is launched and no setting of the user changes. Rules that need no table are checked by
// plain TESTs beside them.
struct CasLigne {
    const char* nom;
    std::vector<std::string> arguments;
    bool reconnue;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// struct. Without it a failure would print the parameter as raw bytes instead of the case's name.
void PrintTo(const CasLigne& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class LigneDeCommandeTest : public ::testing::TestWithParam<CasLigne> {};

TEST_P(LigneDeCommandeTest, SeulLaFormeExacteLanceLeTest) {
    const CasLigne& cas = GetParam();
    const auto demande = DonneTestPerformance(cas.arguments);
    // This is an ASSERT because the optional is dereferenced below: a wrongly refused command line
    // must end the test before that.
    ASSERT_EQ(demande.has_value(), cas.reconnue);
    if (cas.reconnue) {
        // The positions are fixed: the options stand at 1 and 3, their values at 2 and 4. The row
        // "exacte" therefore gives a.txt as the first member and b.txt as the second.
        EXPECT_EQ(*demande, (DemandeTestPerformance{cas.arguments[2], cas.arguments[4]}));
    }
}

// The form is matched by place and by exact spelling. Anything after the fifth argument is
// accepted, but swapped options, another letter case or a single word in front, which shifts the
// rest by one, make it unrecognised.
INSTANTIATE_TEST_SUITE_P(
    Cas, LigneDeCommandeTest,
    ::testing::Values(
        CasLigne{"exacte", {"Quillane", "-TestDePerformance", "a.txt", "-FichierSortie", "b.txt"}, true},
        CasLigne{"argumentEnPlus",
                 {"Quillane", "-TestDePerformance", "a.txt", "-FichierSortie", "b.txt", "-QuitteApresAction"},
                 true},
        CasLigne{"tropPeu", {"Quillane", "-TestDePerformance", "a.txt", "-FichierSortie"}, false},
        CasLigne{"aucun", {"Quillane"}, false},
        CasLigne{"optionsInversees",
                 {"Quillane", "-FichierSortie", "b.txt", "-TestDePerformance", "a.txt"},
                 false},
        CasLigne{
            "decalees", {"Quillane", "x", "-TestDePerformance", "a.txt", "-FichierSortie", "b.txt"}, false},
        CasLigne{"casseDifferente",
                 {"Quillane", "-testdeperformance", "a.txt", "-FichierSortie", "b.txt"},
                 false}),
    NomsDesCas());

TEST(LigneDeCommande, QuitteApresActionNImporteOuApresLeProgramme) {
    EXPECT_TRUE(DoitQuitterApresAction({"Quillane", "x", "-QuitteApresAction"}));
    // The first element is the program's own name and is not searched, so the option standing
    // alone there does not count. The next line shows that the whole word must match, not just its
    // beginning.
    EXPECT_FALSE(DoitQuitterApresAction({"-QuitteApresAction"}));
    EXPECT_FALSE(DoitQuitterApresAction({"Quillane", "-QuitteApresActions"}));
}

TEST(MiseAJour, VerificationForceeAuDemarrage) {
    const VersionModule v{9, 1, 2};
    struct Cas {
        int langue;
        VersionModule francais, anglais;
        bool attendu;
    };
    // Each row gives the language, the French version and the English version, compared with
    // 9.1.2. Language 0 forces the check even when the versions agree. Otherwise a difference
    // forces it, whether the module is newer (9.1.3) or older (8.1.2), and one differing module is
    // enough.
    const Cas cas[] = {
        {3, v, v, false},        {0, v, v, true},         {3, {9, 1, 3}, v, true},
        {1, v, {8, 1, 2}, true}, {2, v, {9, 2, 2}, true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DoitForcerVerificationAuDemarrage(c.langue, v, c.francais, c.anglais), c.attendu)
            << c.langue;
    MiseAJourAbsente absente;
    EXPECT_FALSE(absente.OffreVerification());
    EXPECT_FALSE(absente.EstMiseAJourEnCours());
}

} // namespace

// ---- Installed documents and help entries

namespace {

// Holds only the paths that change with the language; the legal notice is the same for each row
// and is checked in the test body.
struct CasChemins {
    int langue;
    // The expected names begin with a space, which is part of the file name: the comparison is
    // exact, so trimming it here or in the code would break the match.
    const char* lisezMoi;
    const char* guide;
    const char* raccourcis;
};

void PrintTo(const CasChemins& cas, std::ostream* flux) {
    *flux << "langue " << cas.langue;
}

class CheminsParLangue : public ::testing::TestWithParam<CasChemins> {};

TEST_P(CheminsParLangue, DocumentsDansLaLangueDeLInterface) {
    const CasChemins& cas = GetParam();
    const CheminsAppli chemins = DonneCheminsAppli(UniChemin("/opt/quillane"), cas.langue);
    EXPECT_EQ(chemins.lisezMoi.Natif(), cas.lisezMoi);
    EXPECT_EQ(chemins.guideUtilisateur.Natif(), cas.guide);
    EXPECT_EQ(chemins.raccourcis.Natif(), cas.raccourcis);
    EXPECT_EQ(chemins.mentionsLegales.Natif(), "/opt/quillane/Documents/Legal.html");
    // DonneCheminsAppli leaves this member empty, and the caller has to fill it in before the
    // matching help entry can do anything.
    EXPECT_TRUE(chemins.installateurConnecteurs.EstVide()) << "a program, not a document of the product";
}

INSTANTIATE_TEST_SUITE_P(
    Langues, CheminsParLangue,
    ::testing::Values(CasChemins{1, "/opt/quillane/Documents/ Lisez-moi.html",
                                 "/opt/quillane/Documents/Documentation-fr/Posologie.pdf",
                                 "/opt/quillane/Documents/Documentation-fr/Raccourcis.html"},
                      CasChemins{2, "/opt/quillane/Documents/ Read Me.html",
                                 "/opt/quillane/Documents/Documentation-en/User guide.pdf",
                                 "/opt/quillane/Documents/Documentation-en/Shortcuts.html"},
                      // Any other interface language reads the English documents.
                      CasChemins{0, "/opt/quillane/Documents/ Read Me.html",
                                 "/opt/quillane/Documents/Documentation-en/User guide.pdf",
                                 "/opt/quillane/Documents/Documentation-en/Shortcuts.html"}),
    [](const auto& info) { return "langue" + std::to_string(info.param.langue); });

TEST(AideAppli, LAssistantDesConnecteursEstUnProgrammeDeLInstallation) {
    const auto& disposition = sdd::DonneDispositionInstallation();
    // The argument is the folder of the running program. In the installed layout the assistant is
    // looked for in the auxiliary folder under the same prefix, /usr/ here; from any other folder,
    // such as a build tree, it is expected right beside the program.
    EXPECT_EQ(DonneAssistantConnecteursProgramme("/usr/" + disposition.programmes).Natif(),
              "/usr/" + disposition.auxiliaires + "/Raccordel");
    EXPECT_EQ(DonneAssistantConnecteursProgramme("/arbre/application").Natif(), "/arbre/application/Raccordel");
    CheminsAppli chemins = DonneCheminsAppli(UniChemin("/p"), 1);
    // The same entry gives two results according to the path: empty, it does nothing; filled in,
    // it launches that program. An absent assistant thus never leads to a launch with an empty
    // path.
    EXPECT_EQ(DonneActionAide(kAideRaccordel, chemins).genre, GenreAide::kRien) << "none known";
    chemins.installateurConnecteurs = UniChemin("/usr/libexec/quillane/Raccordel");
    const ActionAide action = DonneActionAide(kAideRaccordel, chemins);
    EXPECT_EQ(action.genre, GenreAide::kLanceProgramme);
    EXPECT_EQ(action.chemin.Natif(), "/usr/libexec/quillane/Raccordel");
}

TEST(AideAppli, EntreesInconnuesEtPagesDeService) {
    const CheminsAppli chemins = DonneCheminsAppli(UniChemin("/p"), 1);
    EXPECT_EQ(DonneActionAide(42, chemins).genre, GenreAide::kRien);
    // These entries open a service page and depend on no installed document, so the chemins passed
    // here have no influence on the kind of action.
    for (int tag : {kAideUtilisationLogiciels, kAideContact, kAideSoutien})
        EXPECT_EQ(DonneActionAide(tag, chemins).genre, GenreAide::kPageService) << tag;
}

// ---- The agent at start-up

struct CasAgent {
    const char* nom;
    int pidAgent;                  // 0: no agent runs
    // Compared with executableAgent to tell this copy's agent from another's; it matters only when
    // pidAgent is not 0.
    const char* executableEnCours; // of the running agent; "" unknown
    const char* executableAgent;   // this copy's; "" none shipped
    ResultatAgent resultat;
    // The calls expected, in order, with the path each one received. Empty means the step must
    // leave both the autostart entry and the processes alone.
    std::vector<std::string> journal;
    // Has a default value so that only the row about the build tree needs to give it.
    bool construction = false; // run from the build tree, not asked
};

void PrintTo(const CasAgent& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class InstallationAgentTest : public ::testing::TestWithParam<CasAgent> {};

TEST_P(InstallationAgentTest, SeulLAgentDeCetteCopieReste) {
    const CasAgent& cas = GetParam();
    std::vector<std::string> journal;
    ActionsAgent actions;
    actions.donnePidAgent = [&] { return cas.pidAgent; };
    actions.donneExecutable = [&](int pid) {
        // The executable must be asked for the very process that donnePidAgent reported, not for
        // some other one.
        EXPECT_EQ(pid, cas.pidAgent);
        return std::string(cas.executableEnCours);
    };
    actions.executableAgent = cas.executableAgent;
    actions.retenuParLaConstruction = cas.construction;
    actions.desactiveDemarrageAgent = [&] { journal.push_back("desactive"); };
    actions.activeDemarrageAgent = [&](const std::string& agent) { journal.push_back("active " + agent); };
    actions.lanceAgent = [&](const std::string& agent) { journal.push_back("lance " + agent); };
    EXPECT_EQ(InstalleEtLanceAgentQuillane(actions), cas.resultat);
    EXPECT_EQ(journal, cas.journal);
}

// The rows fix the priority of the checks. A run held back by the build tree does nothing,
// whatever is running. Another copy's agent is replaced only if this copy ships one: its autostart
// is disabled first, then ours is enabled and launched. With none to put in its place, the running
// agent stays and the result is kDejaEnExecution.
INSTANTIATE_TEST_SUITE_P(
    Cas, InstallationAgentTest,
    ::testing::Values(
        CasAgent{"aucunAgent",
                 0,
                 "",
                 "/opt/q/AgentQuillane",
                 ResultatAgent::kInstalle,
                 {"active /opt/q/AgentQuillane", "lance /opt/q/AgentQuillane"}},
        CasAgent{"leNotreTourne",
                 77,
                 "/opt/q/AgentQuillane",
                 "/opt/q/AgentQuillane",
                 ResultatAgent::kDejaEnExecution,
                 {}},
        CasAgent{"celuiDUneAutreCopie",
                 77,
                 "/usr/local/q/AgentQuillane",
                 "/opt/q/AgentQuillane",
                 ResultatAgent::kInstalle,
                 {"desactive", "active /opt/q/AgentQuillane", "lance /opt/q/AgentQuillane"}},
        // Its executable cannot be read (another user's /proc): it is taken as ours.
        CasAgent{"executableInconnu", 77, "", "/opt/q/AgentQuillane", ResultatAgent::kDejaEnExecution, {}},
        CasAgent{"copieSansAgent", 0, "", "", ResultatAgent::kSansAgent, {}},
        CasAgent{"copieSansAgentMaisUnAgentTourne",
                 77,
                 "/usr/local/q/AgentQuillane",
                 "",
                 ResultatAgent::kDejaEnExecution,
                 {}},
        // Even another copy's agent is left alone by a run from the build tree.
        CasAgent{"depuisLaConstruction",
                 77,
                 "/usr/local/q/AgentQuillane",
                 "/opt/q/AgentQuillane",
                 ResultatAgent::kConstruction,
                 {},
                 true}),
    NomsDesCas());

TEST(InstallationAgent, UneActionQuiEchoueNEmpechePasLesSuivantes) {
    std::vector<std::string> journal;
    ActionsAgent actions;
    actions.executableAgent = "/opt/q/AgentQuillane";
    // Writing the autostart entry can fail, on a full disk for instance. The step must absorb the
    // exception and still launch the agent, so the result stays kInstalle and the journal holds
    // "lance".
    actions.activeDemarrageAgent = [&](const std::string&) { throw std::runtime_error("disque plein"); };
    actions.lanceAgent = [&](const std::string&) { journal.push_back("lance"); };
    EXPECT_EQ(InstalleEtLanceAgentQuillane(actions), ResultatAgent::kInstalle);
    EXPECT_EQ(journal, (std::vector<std::string>{"lance"}));
}

// ---- Voice of the reading aloud

struct CasVoix {
    const char* nom;
    const char* defaut;
    std::vector<std::string> disponibles;
    // Index in disponibles of the locale to switch to, or -1 to leave the voice as it is. That
    // covers a default that is already French, a list without French and an empty list.
    int choix;
};

void PrintTo(const CasVoix& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class VoixFrancaise : public ::testing::TestWithParam<CasVoix> {};

TEST_P(VoixFrancaise, LaPremiereLocaleFrancaiseSaufSiLaVoixParDefautLEst) {
    const CasVoix& cas = GetParam();
    EXPECT_EQ(ChoisisLocaleFrancaise(cas.defaut, cas.disponibles), cas.choix);
}

// A French default wins over the list: fr_CA is kept although fr_FR is offered. Otherwise the
// first match counts, not the best known: among en_US, fr_CA and fr_FR the answer is 1. A bare
// "fr" without a country also matches.
INSTANTIATE_TEST_SUITE_P(Cas, VoixFrancaise,
                         ::testing::Values(CasVoix{"defautFrancais", "fr_CA", {"en_US", "fr_FR"}, -1},
                                           CasVoix{
                                               "premiereFrancaise", "en_US", {"en_US", "fr_CA", "fr_FR"}, 1},
                                           CasVoix{"aucuneFrancaise", "en_US", {"en_US", "de_DE"}, -1},
                                           CasVoix{"aucuneLocale", "", {}, -1},
                                           // "fy" (Frisian) does not begin with "fr".
                                           CasVoix{"presqueFrancaise", "en_US", {"fy_NL", "fr"}, 1}),
                         NomsDesCas());

} // namespace

namespace {

struct CasArguments {
    const char* nom;
    std::vector<std::string> arguments;
    bool erreur;
    // Checked only when no error is expected; after an error the list of files has no guaranteed
    // content.
    std::vector<std::string> fichiers;
};

void PrintTo(const CasArguments& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class AnalyseArgumentsTest : public ::testing::TestWithParam<CasArguments> {};

TEST_P(AnalyseArgumentsTest, OptionsConnuesFichiersEtErreurs) {
    const CasArguments& cas = GetParam();
    const ArgumentsProgramme lus = AnalyseArguments(cas.arguments);
    // The parser reports a bad command line through the text in erreur, empty on success, and does
    // not throw. The message is streamed so that an unexpected refusal explains itself.
    EXPECT_EQ(!lus.erreur.empty(), cas.erreur) << lus.erreur;
    if (!cas.erreur) {
        EXPECT_EQ(lus.fichiers, cas.fichiers);
    }
}

// A word counts as a file only if no option has claimed it: the service's text, the "-" after
// -guides, the number after -AttendsFinProcessus and the values of Qt's own options are all
// consumed. After "--" even a word with a leading dash is a file. The performance test moved from
// its fixed place is an error, not a pair of files.
INSTANTIATE_TEST_SUITE_P(
    Cas, AnalyseArgumentsTest,
    ::testing::Values(
        CasArguments{"rien", {"Quillane"}, false, {}},
        CasArguments{"fichiers", {"Quillane", "a.txt", "b.rtf"}, false, {"a.txt", "b.rtf"}},
        CasArguments{"optionInconnue", {"Quillane", "--bavard"}, true, {}},
        CasArguments{"optionSansValeur", {"Quillane", "-FichierSortie"}, true, {}},
        CasArguments{"testPerformance", {"Quillane", "-TestDePerformance", "a", "-FichierSortie", "b"}, false, {}},
        CasArguments{"testPerformanceDeplace", {"Quillane", "x", "-TestDePerformance", "a", "-FichierSortie", "b"},
                     true, {}},
        CasArguments{"serviceEtSonTexte", {"Quillane", "-correcteur", "Les enfant joue."}, false, {}},
        CasArguments{"serviceSurEntreeStandard", {"Quillane", "-guides", "-", "-titre", "T"}, false, {}},
        CasArguments{"optionsDeQt", {"Quillane", "-platform", "offscreen", "-style", "Fusion", "c.txt"}, false,
                     {"c.txt"}},
        CasArguments{"finDesOptions", {"Quillane", "--", "-fichier-bizarre.txt"}, false, {"-fichier-bizarre.txt"}},
        CasArguments{"relance", {"Quillane", "-AttendsFinProcessus", "123"}, false, {}}),
    NomsDesCas());

// A name travels as the system's bytes between the launches: its URL carries every byte, UTF-8 or
// not, and comes back to the same name; only local files are taken.
TEST(CheminFichier, LaURLDUnNomGardeSesOctets) {
    // The name with %2F checks that the percent sign is itself escaped: it has to travel as %252F,
    // otherwise decoding would turn it into a slash and point to /tmp/a/b. The last name holds
    // bytes that are not valid UTF-8 and a control character.
    const std::string noms[] = {"/tmp/lettre.txt", "/tmp/r\xE9sum\xE9.txt", "/tmp/été 100% #1?.txt",
                                "/tmp/a%2Fb", "/tmp/\xFF\xFE/\x01"};
    for (const std::string& nom : noms) {
        const std::string url = DonneURLFichier(nom);
        EXPECT_TRUE(url.starts_with("file:///")) << url;
        // find_first_of looks for any one of these characters. A bare # or ? would start a
        // fragment or a query and cut the name short; spaces and high bytes must be escaped as
        // well.
        EXPECT_EQ(url.find_first_of(" #?\xE9\xFF"), std::string::npos) << url;
        EXPECT_EQ(DonneCheminFichier(url), nom) << url;
    }
    // An empty host and localhost both mean this machine, and the single-slash form is accepted
    // too. A query and a fragment are dropped, while another host gives nullopt because the file
    // is not local.
    EXPECT_EQ(DonneCheminFichier("file://localhost/tmp/a%20b"), "/tmp/a b");
    EXPECT_EQ(DonneCheminFichier("file:/tmp/x"), "/tmp/x");
    EXPECT_EQ(DonneCheminFichier("file:///tmp/x?y#z"), "/tmp/x");
    EXPECT_EQ(DonneCheminFichier("file://autre/tmp/x"), std::nullopt);
    EXPECT_EQ(DonneCheminFichier(""), std::nullopt);
    // Text that is not a URL is taken as a path, byte for byte. An absolute one comes back
    // unchanged and a relative one is completed with the current folder, so the result no longer
    // depends on where the receiving process runs.
    EXPECT_EQ(DonneCheminFichier("/tmp/r\xE9sum\xE9.txt"), "/tmp/r\xE9sum\xE9.txt");
    EXPECT_EQ(DonneCheminFichier("r\xE9sum\xE9.txt"), (std::filesystem::current_path() / "r\xE9sum\xE9.txt").string());
}

TEST(AnalyseArguments, AideEtVersion) {
    EXPECT_TRUE(AnalyseArguments({"Quillane", "--help"}).aide);
    EXPECT_TRUE(AnalyseArguments({"Quillane", "-h"}).aide);
    EXPECT_TRUE(AnalyseArguments({"Quillane", "--version"}).version);
    EXPECT_NE(DonneTexteAide("Quillane").find("-TestDePerformance"), std::string::npos);
}

} // namespace

namespace {

struct CasPersonnalisation {
    const char* nom;
    std::vector<std::string> arguments;
    // Whether there is a screen to show a window on; requete tells whether a request is already
    // waiting to be served.
    bool ecran;
    bool requete;
    bool proposee;
};

void PrintTo(const CasPersonnalisation& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class PersonnalisationAuDemarrage : public ::testing::TestWithParam<CasPersonnalisation> {};

// Only a start with a screen and nothing else to do may wait on the personalisation window.
TEST_P(PersonnalisationAuDemarrage, SeulUnDemarrageOrdinaireLaPropose) {
    const CasPersonnalisation& cas = GetParam();
    EXPECT_EQ(PeutProposerPersonnalisation(cas.arguments, cas.ecran, cas.requete), cas.proposee);
}

// Each row after the first changes one thing from the ordinary start, and each change alone is
// enough to refuse: no screen, a waiting request, or any of the argument lists shown, even a
// single file to open. The names also become test names, which GoogleTest wants unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Demarrages, PersonnalisationAuDemarrage,
    ::testing::Values(
        CasPersonnalisation{"ordinaire", {"Quillane"}, true, false, true},
        CasPersonnalisation{"sansEcran", {"Quillane"}, false, false, false},
        CasPersonnalisation{"requeteEnAttente", {"Quillane"}, true, true, false},
        CasPersonnalisation{"service", {"Quillane", "-correcteur", "Un texte."}, true, false, false},
        CasPersonnalisation{"testDePerformance",
                            {"Quillane", "-TestDePerformance", "a.txt", "-FichierSortie", "b.xml"},
                            true,
                            false,
                            false},
        CasPersonnalisation{"fichier", {"Quillane", "lettre.txt"}, true, false, false}),
    [](const ::testing::TestParamInfo<CasPersonnalisation>& info) { return std::string(info.param.nom); });

} // namespace
