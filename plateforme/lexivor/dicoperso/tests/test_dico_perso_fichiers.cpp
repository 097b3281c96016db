// The personal dictionaries' engine on real files in a temporary XDG data folder.

#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/dicoperso/FormatDicoPerso.h"
#include "DossierEssaiDicoPerso.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened gives
// an empty string, not an error.
std::string Lis(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The stream is closed on return, so an engine created afterwards reads the complete file.
void Ecris(const fs::path& p, const std::string& octets) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << octets;
}

// Gives each test a folder of its own and helpers to create dictionaries and read their forms
// back. Many tests open the same files with a second CtrlDicoPerso, which shows what reached the
// disk and not what the first engine holds in memory.
class DicoPersoFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // For a parameterised test, both the suite name and the test name hold a slash
        // ("Cas/DicoPersoAbime"), so this folder is nested and its parents are created with it.
        monDossier = PrepareDossierEssaiDicoPerso(DICOPERSO_ESSAIS, std::string(info->test_suite_name()) + ".");
    }

    fs::path DossierDefaut() const {
        return fs::path(CtrlDicoPerso(false).DonneDossierEmplacementDicoPersoDefaut().Natif());
    }

    // A new dictionary at `nom` (in the test's folder) holding `formes`; gives its number.
    unsigned char CreeDico(CtrlDicoPerso& moteur, const std::string& nom, std::vector<std::string> formes) {
        // nom carries no extension: the words go to nom.qlf and the companion to nom.xml, names
        // the tests rely on. Failures here are EXPECTs, because ASSERT needs a function returning
        // void; a test goes on with whatever number came back.
        unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
        UniChaine message;
        EXPECT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / nom).string()),
                                                  UniChaine::DepuisUTF8(nom), numero, message))
            << message.EnUTF8();
        for (const std::string& f : formes) {
            auto mot = moteur.NouveauMot(2, UniChaine::DepuisUTF8(f), numero);
            EXPECT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
        }
        return numero;
    }

    static std::set<std::string> Formes(const CtrlDicoPerso& moteur, unsigned char numero) {
        // A set makes the comparisons independent of the list's order, but a form held twice would
        // show only once.
        std::set<std::string> formes;
        for (const MotDicoPerso& m : moteur.DonneListeMotsDicoPerso(numero))
            formes.insert(m.Forme().EnUTF8());
        return formes;
    }

    fs::path monDossier;
};

TEST_F(DicoPersoFichiers, LeDicoParDefautCreeGardeSesMotsDansUnNouveauMoteur) {
    UniChaine reglage;
    std::string identifiant;
    {
        // The inner block ends this engine before the next one opens. Only the settings string and
        // the identifier cross over, so everything else checked below has to come from the files.
        CtrlDicoPerso moteur(false);
        unsigned char numero = 0;
        UniChaine message;
        // Without leave to create (false), a missing default dictionary is refused; the next call,
        // with true, makes it.
        ASSERT_FALSE(moteur.OuvreDicoPersoDefaut(numero, message, false));
        ASSERT_TRUE(moteur.OuvreDicoPersoDefaut(numero, message, true)) << message.EnUTF8();
        EXPECT_FALSE(moteur.EstPresent(numero)); // written with its first word
        // The backslash in the third form and the line break in the definition must survive
        // writing and reading, so the file's escapes are exercised both ways.
        for (const char* forme : {"zorglub", "quillanesque", "barre\\oblique"}) {
            auto mot = moteur.NouveauMot(2, UniChaine::DepuisUTF8(forme), numero);
            mot->MetsFormesFlechies({{UniChaine::DepuisUTF8(std::string(forme) + "s"), UniChaine(u"pluriel")}});
            mot->MetsDefinition(kFrancais, UniChaine(u"Une définition\nsur deux lignes"));
            ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
            EXPECT_NE(mot->DonneIdentificateur(), 0u);
        }
        EXPECT_TRUE(moteur.EstPresent(numero));
        identifiant = moteur.AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant).EnUTF8();
        reglage = moteur.DonneChaineReglage();
    }
    CtrlDicoPerso relu(false);
    UniChaine message;
    ASSERT_TRUE(relu.OuvreDictionnairesPersonnels(reglage, true, &message)) << message.EnUTF8();
    ASSERT_EQ(relu.ListeDicosPersosOuverts().size(), 1u);
    const unsigned char numero = relu.ListeDicosPersosOuverts().front();
    EXPECT_EQ(relu.AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant).EnUTF8(), identifiant);
    EXPECT_EQ(Formes(relu, numero), (std::set<std::string>{"quillanesque", "barre\\oblique", "zorglub"}));
    for (const MotDicoPerso& m : relu.DonneListeMotsDicoPerso(numero)) {
        const auto mot = relu.DonneMotModifiable(numero, m.Identificateur());
        ASSERT_TRUE(mot);
        ASSERT_EQ(mot->DonneFormesFlechies().size(), 1u);
        EXPECT_EQ(mot->DonneFormesFlechies()[0].forme, m.Forme() + UniChaine(u"s"));
        EXPECT_EQ(mot->DonneDefinitions().at(kFrancais), UniChaine(u"Une définition\nsur deux lignes"));
        // The identifier string of a form names its word.
        const auto parIdent = relu.MotPourIdentMot(CtrlDicoPerso::DonneIdentifiantMot(
            UniChaine::DepuisUTF8(identifiant), m.Identificateur()));
        ASSERT_TRUE(parIdent);
        EXPECT_EQ(parIdent->Forme(), m.Forme());
    }
}

TEST_F(DicoPersoFichiers, LaChaineDeReglageRelitCheminsEtTitresAvecTousLesDelimiteurs) {
    // Packs the settings string's own marks (brackets, "dicoPerso:", digits, colons) with quotes,
    // a tab and a line break. The slash also splits the path: the folder becomes two nested ones,
    // and the file named "un" plus this text falls in a subfolder the test has not made, which the
    // engine must cope with.
    const std::string bizarre = "a[dicoPerso:12]b 3:x;\"'\\/|\t\n{}<>&#é✓";
    CtrlDicoPerso moteur(false);
    fs::create_directories(monDossier / bizarre);
    unsigned char premier = kValeurIdentificateurDicoPersoInvalide, second = premier;
    UniChaine message;
    ASSERT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / bizarre / ("un" + bizarre)).string()),
                                              UniChaine::DepuisUTF8(bizarre), premier, message));
    ASSERT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / "deux").string()),
                                              UniChaine::DepuisUTF8("Deux"), second, message));
    for (const unsigned char n : {premier, second}) {
        auto mot = moteur.NouveauMot(2, UniChaine(u"mot"), n);
        ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    }
    // No such file exists on disk. The entry is inactive and unlisted, so that a flag lost on the
    // way would show when the whole structure is compared.
    CtrlDicoPerso::DicoPrefUtilisateur absent;
    absent.chemin = UniChemin::DepuisNatif((monDossier / ("parti" + bizarre + ".qlf")).string());
    absent.identifiant = UniChaine::DepuisUTF8("ID]" + bizarre);
    absent.actif = false;
    absent.nonListe = true;
    absent.nomAffichable = UniChaine::DepuisUTF8(bizarre);
    // The settings string is a plain run of pieces, one for each dictionary, so another piece can
    // simply be appended.
    const UniChaine reglage = moteur.DonneChaineReglage() + CtrlDicoPerso::DonneChaineSerialisay(absent);

    const auto lus = CtrlDicoPerso::LisChaineReglage(reglage);
    ASSERT_EQ(lus.size(), 3u);
    EXPECT_EQ(lus[0].chemin, moteur.CheminPourDicoPerso(premier));
    EXPECT_EQ(lus[0].nomAffichable.EnUTF8(), bizarre);
    EXPECT_EQ(lus[2], absent);

    CtrlDicoPerso relu(false);
    // False because the third dictionary is missing, yet the two others are open: one absence must
    // not stop the rest.
    EXPECT_FALSE(relu.OuvreDictionnairesPersonnels(reglage, true, &message));
    EXPECT_EQ(relu.ListeDicosPersosOuverts().size(), 2u);
    ASSERT_EQ(relu.DonneListeDicoAbsents().size(), 1u);
    EXPECT_EQ(relu.DonneListeDicoAbsents()[0], absent);
    // Written again, the string is the same.
    EXPECT_EQ(relu.DonneChaineReglage(), reglage);

    // A damaged piece is skipped, the others kept: a broken length, then a broken body.
    const std::u16string p1 = moteur.DonneChaineSerialisay(premier).u16();
    const std::u16string p2 = moteur.DonneChaineSerialisay(second).u16();
    const std::u16string p3 = CtrlDicoPerso::DonneChaineSerialisay(absent).u16();
    std::u16string longueurCassee = p2;
    // "[dicoPerso:" fills positions 0 to 10, so 11 is the first digit of the length.
    longueurCassee.replace(11, 1, u"x");
    std::u16string corpsCasse = p2;
    // The character after the first "]" opens the body. One character replaces one, so the stated
    // length stays true and only the content is broken.
    corpsCasse.replace(corpsCasse.find(u"]") + 1, 1, u"x");
    for (const std::u16string& casse : {longueurCassee, corpsCasse}) {
        const auto restants = CtrlDicoPerso::LisChaineReglage(UniChaine(p1 + casse + p3));
        ASSERT_EQ(restants.size(), 2u);
        EXPECT_EQ(restants[0], lus[0]);
        EXPECT_EQ(restants[1], absent);
    }
    // A length of 999999 with 3 characters behind it must give an empty list, without reading past
    // the end.
    EXPECT_TRUE(CtrlDicoPerso::LisChaineReglage(UniChaine(u"[dicoPerso:999999]1:1")).empty());
}

TEST_F(DicoPersoFichiers, DesFichiersDeplacesLaissentLeDicoAbsentPuisIlRevientSousLeMemeIdentifiant) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = CreeDico(moteur, "voyageur", {"bagage"});
    const std::string identifiant = moteur.AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant).EnUTF8();
    const UniChaine reglage = moteur.DonneChaineReglage();
    fs::create_directories(monDossier / "ailleurs");
    // The two files move together, since a dictionary is the pair.
    fs::rename(monDossier / "voyageur.qlf", monDossier / "ailleurs" / "voyageur.qlf");
    fs::rename(monDossier / "voyageur.xml", monDossier / "ailleurs" / "voyageur.xml");

    // A fresh engine has only the old settings string to go by. It must open nothing, name the
    // missing file, and write the same string back, or the dictionary would be lost from the
    // settings at the next save.
    CtrlDicoPerso apres(false);
    UniChaine message;
    EXPECT_FALSE(apres.OuvreDictionnairesPersonnels(reglage, true, &message));
    EXPECT_NE(message.EnUTF8().find("voyageur.qlf"), std::string::npos);
    EXPECT_TRUE(apres.ListeDicosPersosOuverts().empty());
    ASSERT_EQ(apres.DonneListeDicoAbsents().size(), 1u);
    EXPECT_EQ(apres.DonneListeDicoAbsents()[0].identifiant.EnUTF8(), identifiant);
    EXPECT_EQ(apres.DonneChaineReglage(), reglage); // not forgotten

    fs::rename(monDossier / "ailleurs" / "voyageur.qlf", monDossier / "voyageur.qlf");
    fs::rename(monDossier / "ailleurs" / "voyageur.xml", monDossier / "voyageur.xml");
    // The engine that reported the absence reads its own string again. Success must also empty the
    // list of absent dictionaries, and the old identifier must lead to the reopened one.
    EXPECT_TRUE(apres.OuvreDictionnairesPersonnels(apres.DonneChaineReglage(), false, &message)) << message.EnUTF8();
    EXPECT_TRUE(apres.DonneListeDicoAbsents().empty());
    EXPECT_NE(apres.NoDicoPersoPourUUID(UniChaine::DepuisUTF8(identifiant)), kValeurIdentificateurDicoPersoInvalide);
}

TEST_F(DicoPersoFichiers, UneCopieSurUnNomPrisDonneLeNouveauChemin) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = CreeDico(moteur, "source", {"un", "deux"});
    CreeDico(moteur, "cible", {"trois"});
    // Passed in as the wanted path and changed to the one really used: "cible.qlf" is taken, so it
    // comes back as "cible 2.qlf", and the companion takes the same new name.
    UniChemin destination = UniChemin::DepuisNatif((monDossier / "cible.qlf").string());
    UniChaine message;
    ASSERT_TRUE(moteur.CopierDicoPerso(moteur.CheminPourDicoPerso(numero), destination, message)) << message.EnUTF8();
    EXPECT_EQ(destination.Natif(), (monDossier / "cible 2.qlf").string());
    EXPECT_TRUE(fs::exists(monDossier / "cible 2.xml"));
    unsigned char copie = 0;
    ASSERT_TRUE(moteur.AjouteDicoPersoExistant(destination, copie, message)) << message.EnUTF8();
    EXPECT_EQ(Formes(moteur, copie), (std::set<std::string>{"deux", "un"}));
    // The copy needs an identifier of its own: both dictionaries are open here, and a lookup by
    // identifier could not tell them apart otherwise.
    EXPECT_NE(moteur.AttributChainePourDicoPerso(copie, CtrlDicoPerso::kChaineIdentifiant),
              moteur.AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant));
    // "cible.qlf" itself is untouched.
    EXPECT_NE(Lis(monDossier / "cible.qlf").find("trois"), std::string::npos);
}

TEST_F(DicoPersoFichiers, SupprimerUnDicoLeFermeEtGardeSesFichiers) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = CreeDico(moteur, "garde", {"mot"});
    // Takes the dictionary out of the engine's list only; neither the words nor the companion may
    // leave the disk.
    EXPECT_TRUE(moteur.SupprimeDico(numero));
    EXPECT_TRUE(moteur.ListeDicosPersosOuverts().empty());
    EXPECT_TRUE(fs::exists(monDossier / "garde.qlf"));
    EXPECT_TRUE(fs::exists(monDossier / "garde.xml"));
}

TEST_F(DicoPersoFichiers, LesChampsInconnusSurviventALaReecriture) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = CreeDico(moteur, "futur", {"premier"});
    std::string mots = Lis(monDossier / "futur.qlf");
    // A later version's field, record of a word and record of none; the count at the end follows.
    mots.replace(mots.find("premier\n"), 8, "premier\tchampFutur\nZ\t1\tliéAuMot\nY\tsansMot\n");
    // The last line counts the records: the two added lines bring it from 1 to 3, while the extra
    // field on an existing line adds nothing. A wrong count would make the file a damaged one.
    mots.replace(mots.find("FIN\t1"), 5, "FIN\t3");
    Ecris(monDossier / "futur.qlf", mots);
    std::string xml = Lis(monDossier / "futur.xml");
    // 12 is the length of "</dicoPerso>", which the replacement puts back after the new element.
    xml.replace(xml.find("</dicoPerso>"), 12, "<avenir note=\"x\">garde</avenir></dicoPerso>");
    Ecris(monDossier / "futur.xml", xml);

    CtrlDicoPerso relu(false);
    unsigned char n = 0;
    UniChaine message;
    ASSERT_TRUE(relu.AjouteDicoPersoExistant(UniChemin::DepuisNatif((monDossier / "futur.qlf").string()), n, message))
        << message.EnUTF8();
    // Saving a word rewrites the .qlf and changing the title rewrites the .xml, so both files go
    // through the writer before they are checked.
    auto mot = relu.NouveauMot(2, UniChaine(u"second"), n);
    ASSERT_TRUE(relu.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    ASSERT_TRUE(relu.MetsAttributChainePourDicoPerso(n, CtrlDicoPerso::kChaineTitre, UniChaine(u"Nouveau titre")));
    const std::string apres = Lis(monDossier / "futur.qlf");
    EXPECT_NE(apres.find("premier\tchampFutur\n"), std::string::npos);
    EXPECT_NE(apres.find("Z\t1\tliéAuMot\n"), std::string::npos);
    EXPECT_NE(apres.find("Y\tsansMot\n"), std::string::npos);
    EXPECT_NE(apres.find("second"), std::string::npos);
    const std::string xmlApres = Lis(monDossier / "futur.xml");
    EXPECT_NE(xmlApres.find("<avenir note=\"x\">garde</avenir>"), std::string::npos);
    EXPECT_NE(xmlApres.find("Nouveau titre"), std::string::npos);
    (void)numero;
}

// ---- Damaged files

struct CasAbime {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* nom;
    // True damages the .xml, false the .qlf; the other file stays good.
    bool compagnon;
    // A plain function pointer, so the lambdas of the table cannot capture anything.
    std::string (*abime)(const std::string& octets);
};

// Each function gets the good bytes and returns the damaged ones. "SansDerniereLigne" cuts from
// the last "FIN", which removes the closing count, and "VersionFuture" replaces the first line
// alone and keeps the rest.
const CasAbime kCasAbimes[] = {
    {"Tronque", false, [](const std::string& o) { return o.substr(0, o.size() / 2); }},
    {"SansDerniereLigne", false, [](const std::string& o) { return o.substr(0, o.rfind("FIN")); }},
    {"Vide", false, [](const std::string&) { return std::string(); }},
    {"Charabia", false, [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\xff\xfe garbage", 20); }},
    {"VersionFuture", false, [](const std::string& o) { return "QUILLANE-DICOPERSO\t9" + o.substr(o.find('\n')); }},
    {"IdentifiantEnDouble", false,
     [](const std::string& o) {
         std::string r = o;
         // The added record repeats identifier 1, and the closing count goes from 1 to 2 to match.
         // The count being right, the repeated identifier is all that is left to refuse.
         r.replace(r.find("FIN\t1"), 5, "M\t1\t2\tnom\t0\t0\tautre\nFIN\t2");
         return r;
     }},
    {"CompagnonTronque", true, [](const std::string& o) { return o.substr(0, o.size() / 2); }},
    {"CompagnonCharabia", true, [](const std::string&) { return std::string("<dicoPerso format=\"1\"><identifiant>"); }},
    {"CompagnonSansIdentifiant", true,
     [](const std::string&) { return std::string("<dicoPerso format=\"1\"><titre>t</titre></dicoPerso>"); }},
};

class DicoPersoAbime : public DicoPersoFichiers, public ::testing::WithParamInterface<CasAbime> {};

TEST_P(DicoPersoAbime, NeSOuvrePasLeDitEtLaisseLesOctets) {
    {
        // This engine is gone before the file is damaged, so the refusal below comes from reading
        // the disk.
        CtrlDicoPerso moteur(false);
        CreeDico(moteur, "abime", {"mot"});
    }
    const fs::path cible = monDossier / (GetParam().compagnon ? "abime.xml" : "abime.qlf");
    const std::string octets = GetParam().abime(Lis(cible));
    Ecris(cible, octets);
    CtrlDicoPerso moteur(false);
    unsigned char n = 0;
    UniChaine message;
    EXPECT_FALSE(moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif((monDossier / "abime.qlf").string()), n, message));
    // The path opened is the .qlf in every case, but the message must name the file that is really
    // damaged, which may be the .xml.
    EXPECT_NE(message.EnUTF8().find(cible.filename().string()), std::string::npos) << message.EnUTF8();
    EXPECT_EQ(Lis(cible), octets);
    EXPECT_TRUE(moteur.ListeDicosPersosOuverts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cas, DicoPersoAbime, ::testing::ValuesIn(kCasAbimes),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(DicoPersoFichiers, LeDicoParDefautRecreeSurUnFichierAbimeLeMetDeCoteDAbord) {
    const fs::path dossier = DossierDefaut();
    fs::create_directories(dossier);
    const fs::path defaut = dossier / (CtrlDicoPerso::DonneNomDicoPersoDefaut().EnUTF8() + ".qlf");
    Ecris(defaut, "pas un dictionnaire");
    CtrlDicoPerso moteur(false);
    unsigned char n = 0;
    UniChaine message;
    // Without leave to create, the damaged file is refused and left as it is; only the call with
    // true may move it away.
    EXPECT_FALSE(moteur.OuvreDicoPersoDefaut(n, message, false));
    EXPECT_EQ(Lis(defaut), "pas un dictionnaire");
    ASSERT_TRUE(moteur.OuvreDicoPersoDefaut(n, message, true));
    // Set aside, named in the message, bytes intact.
    std::vector<fs::path> deCote;
    // The test does not know what follows ".endommage-", so it searches the folder, and expects
    // exactly one such file.
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.path().filename().string().find(".endommage-") != std::string::npos)
            deCote.push_back(e.path());
    ASSERT_EQ(deCote.size(), 1u);
    EXPECT_EQ(Lis(deCote[0]), "pas un dictionnaire");
    EXPECT_NE(message.EnUTF8().find(deCote[0].string()), std::string::npos) << message.EnUTF8();
    // Saving a word writes to the default path, which shows that the new dictionary took the place
    // of the damaged one.
    auto mot = moteur.NouveauMot(2, UniChaine(u"neuf"), n);
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    EXPECT_NE(Lis(defaut).find("neuf"), std::string::npos);
}

// Random bytes, and random changes of a good file: never a crash, never a write.
TEST_F(DicoPersoFichiers, DesOctetsAuHasardNeFontNiPlanterNiEcrire) {
    {
        CtrlDicoPerso moteur(false);
        CreeDico(moteur, "hasard", {"alpha", "bêta", "gamma"});
    }
    const std::string bonMots = Lis(monDossier / "hasard.qlf");
    const std::string bonXml = Lis(monDossier / "hasard.xml");
    // The seed is fixed, so with the same standard library a failing round comes back on every
    // run.
    std::mt19937 alea(20261217);
    // Made of pieces of both formats, so that changed bytes often still look like records, tags or
    // escapes; the last two bytes add broken UTF-8.
    const std::string alphabet = "MFDA\tFIN\n\\tnr0123456789<>/=\"dicoPerso format identifiant attributs é\xff\xc3";
    for (int essai = 0; essai < 600; ++essai) {
        // Odd rounds damage the companion, even ones the word file.
        const bool compagnon = essai % 2;
        std::string octets = compagnon ? bonXml : bonMots;
        std::uniform_int_distribution<int> choix(0, 3);
        const int genre = choix(alea);
        // The upper bound is the size itself, a valid place to cut or insert: a cut there leaves
        // the file whole and an insertion appends. The flips below take the position modulo the
        // size, as an index must stay under it.
        std::uniform_int_distribution<std::size_t> position(0, octets.size());
        if (genre == 0) { // noise
            octets.clear();
            // position keeps the bounds of the good file although octets is now empty, so the
            // noise is 0 to 299 bytes long.
            for (std::size_t i = 0, n = position(alea) % 300; i < n; ++i)
                octets += static_cast<char>(alea());
        } else if (genre == 1) { // flipped bytes
            for (int i = 0; i < 4 && !octets.empty(); ++i)
                octets[position(alea) % octets.size()] = alphabet[alea() % alphabet.size()];
        } else if (genre == 2) { // cut
            octets.resize(position(alea));
        } else { // inserted pieces
            octets.insert(position(alea), alphabet.substr(alea() % alphabet.size(), 5));
        }
        const fs::path cible = monDossier / (compagnon ? "hasard.xml" : "hasard.qlf");
        Ecris(cible, octets);
        CtrlDicoPerso moteur(false);
        unsigned char n = 0;
        UniChaine message;
        // Opening may succeed, since a cut at the very end changes nothing. A refusal must come
        // with a message, and in both cases the bytes must stay as written.
        const bool ouvert =
            moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif((monDossier / "hasard.qlf").string()), n, message);
        if (!ouvert)
            EXPECT_FALSE(message.EstVide());
        EXPECT_EQ(Lis(cible), octets);
        // The parsers alone, on the raw bytes.
        try {
            // ErreurFormatDicoPerso is the only exception accepted from the two parsers; any other
            // would escape and fail the test.
            lexivor::dicoperso::LisFichierMots(octets);
        } catch (const lexivor::dicoperso::ErreurFormatDicoPerso&) {
        }
        try {
            lexivor::dicoperso::LisFichierCompagnon(octets);
        } catch (const lexivor::dicoperso::ErreurFormatDicoPerso&) {
        }
        // Called outside any try block: whatever the text, the settings reader must return without
        // throwing.
        CtrlDicoPerso::LisChaineReglage(UniChaine::DepuisUTF8(octets));
        // Both files are restored, so a round never starts from the damage of the one before.
        Ecris(monDossier / "hasard.qlf", bonMots);
        Ecris(monDossier / "hasard.xml", bonXml);
    }
}

// ---- Two sessions

TEST_F(DicoPersoFichiers, UneSessionQuiEnregistreApresUneAutreGardeLesDeuxMots) {
    CtrlDicoPerso premiere(false);
    const unsigned char n1 = CreeDico(premiere, "partage", {"commun"});
    // Two engines in one process stand for two sessions. This one reads the file while it holds
    // only "commun", so its list is out of date when it saves "deseconde"; it must take in
    // "depremiere" first, or its write would erase that word.
    CtrlDicoPerso seconde(false);
    unsigned char n2 = 0;
    UniChaine message;
    ASSERT_TRUE(seconde.AjouteDicoPersoExistant(premiere.CheminPourDicoPerso(n1), n2, message));
    auto a = premiere.NouveauMot(2, UniChaine(u"depremiere"), n1);
    ASSERT_TRUE(premiere.EnregistreMotModifiable(*a, message));
    auto b = seconde.NouveauMot(2, UniChaine(u"deseconde"), n2);
    ASSERT_TRUE(seconde.EnregistreMotModifiable(*b, message)); // read before the first's save
    // Both engines started from the same words, so a number chosen from the out-of-date list alone
    // could be given twice.
    EXPECT_NE(a->DonneIdentificateur(), b->DonneIdentificateur());
    CtrlDicoPerso relu(false);
    unsigned char n3 = 0;
    ASSERT_TRUE(relu.AjouteDicoPersoExistant(premiere.CheminPourDicoPerso(n1), n3, message));
    EXPECT_EQ(Formes(relu, n3), (std::set<std::string>{"commun", "depremiere", "deseconde"}));
}

TEST_F(DicoPersoFichiers, DeuxProcessusQuiEnregistrentChacunUnMotLesGardentTous) {
    UniChemin chemin;
    {
        CtrlDicoPerso moteur(false);
        // Only the path outlives this block. Each child then opens its own engine after the fork
        // and inherits none from the parent; a flock descriptor shared through fork would not keep
        // the two apart.
        chemin = moteur.CheminPourDicoPerso(CreeDico(moteur, "processus", {"depart"}));
    }
    constexpr int kProcessus = 2, kMotsChacun = 25;
    std::vector<pid_t> fils;
    for (int p = 0; p < kProcessus; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit on each path, so it never runs the rest of the test or
        // the parent's exit handlers. Its status tells what failed: 2 for opening, 3 for saving.
        if (pid == 0) {
            CtrlDicoPerso moteur(false);
            unsigned char n = 0;
            UniChaine message;
            if (!moteur.AjouteDicoPersoExistant(chemin, n, message))
                ::_exit(2);
            for (int i = 0; i < kMotsChacun; ++i) {
                // The forms differ between children and rounds, from "p0m0" to "p1m24", so no word
                // can be merged with another and the final count is exact.
                auto mot = moteur.NouveauMot(2, UniChaine::DepuisUTF8("p" + std::to_string(p) + "m" + std::to_string(i)), n);
                if (!moteur.EnregistreMotModifiable(*mot, message))
                    ::_exit(3);
            }
            ::_exit(0);
        }
        fils.push_back(pid);
    }
    // Both children must have ended before the dictionary is read back, or the count could be
    // taken too early.
    for (const pid_t pid : fils) {
        int etat = 0;
        ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    }
    CtrlDicoPerso relu(false);
    unsigned char n = 0;
    UniChaine message;
    ASSERT_TRUE(relu.AjouteDicoPersoExistant(chemin, n, message)) << message.EnUTF8();
    // 1 + 2 * 25 = 51, the starting word and those of both children; a save that overwrote the
    // other's would leave fewer.
    EXPECT_EQ(relu.DonneTailleListeMotsDicoPerso(n), 1 + kProcessus * kMotsChacun);
}

// ---- Glossaries and older dictionaries

TEST_F(DicoPersoFichiers, LesGlossairesSontLusDepuisLeursDossiersEtRestentEnLectureSeule) {
    fs::create_directories(monDossier / "glossaires");
    // Holds two words: the empty line ends the header and "# note" is a comment, hence the 2
    // expected below.
    Ecris(monDossier / "glossaires" / "chimie.gla", "QUILLANE-GLOSSAIRE\t1\ntitre\tChimie\nlangue\tfr\n\nbenzène\n# note\nacétone\n");
    // Its first line is not the glossary heading, so the file must be passed over: one dictionary
    // is open below, not two.
    Ecris(monDossier / "glossaires" / "faux.gla", "autre chose\n");
    PrefsLingPub::Commun()->MetsDossiersGlossaires({UniChemin::DepuisNatif((monDossier / "glossaires").string())});
    CtrlDicoPerso moteur(false);
    moteur.OuvreDictionnairesPersonnels(UniChaine(), true);
    ASSERT_EQ(moteur.ListeDicosPersosOuverts().size(), 1u);
    const unsigned char n = moteur.ListeDicosPersosOuverts().front();
    EXPECT_TRUE(moteur.AInfoAttributDicoPerso(n, CtrlDicoPerso::kAttributGlossaire));
    EXPECT_EQ(moteur.DonneNomAffichableGlossaire(n), UniChaine(u"Chimie"));
    EXPECT_EQ(moteur.AttributNombrePourDicoPerso(n, 0), 2);
    EXPECT_TRUE(CtrlDicoPerso::EstFichierGlossaire(moteur.CheminPourDicoPerso(n)));
    // A word can still be prepared for a glossary; the refusal comes when it is saved.
    auto mot = moteur.NouveauMot(2, UniChaine(u"x"), n);
    UniChaine message;
    EXPECT_FALSE(moteur.EnregistreMotModifiable(*mot, message));
}

TEST_F(DicoPersoFichiers, LesAnciensDictionnairesSontReconnus) {
    // This file and texte.dic share an extension but get opposite answers, so the extension alone
    // cannot decide. The Hunspell list has no heading at all and must still be recognised.
    Ecris(monDossier / "standard.dic", "OOoUserDict1\nlang: fr\ntype: positive\n---\nzorglub\n");
    Ecris(monDossier / ".hunspell_fr_FR", "zorglub\nquillane\n");
    Ecris(monDossier / "texte.dic", "ceci est une phrase\n");
    Ecris(monDossier / "image.qlf", "\x89PNG");
    EXPECT_TRUE(CtrlDicoPerso::SembleEtreDicoPersoPreQ8(UniChemin::DepuisNatif((monDossier / "standard.dic").string())));
    EXPECT_TRUE(CtrlDicoPerso::SembleEtreDicoPersoPreQ8(UniChemin::DepuisNatif((monDossier / ".hunspell_fr_FR").string())));
    EXPECT_FALSE(CtrlDicoPerso::SembleEtreDicoPersoPreQ8(UniChemin::DepuisNatif((monDossier / "texte.dic").string())));
    EXPECT_FALSE(CtrlDicoPerso::SembleEtreDicoPersoPreQ8(UniChemin::DepuisNatif((monDossier / "image.qlf").string())));
}

TEST_F(DicoPersoFichiers, DupliquerUnMotDansSonPropreDicoEstRefuse) {
    CtrlDicoPerso moteur(false);
    const unsigned char a = CreeDico(moteur, "a", {"mot"});
    const unsigned char b = CreeDico(moteur, "b", {});
    const auto mot = moteur.DonneMotModifiable(a, moteur.DonneListeMotsDicoPerso(a).front().Identificateur());
    UniChaine message;
    // The same word is accepted by b just after, so it is the destination that causes the refusal,
    // not the word.
    EXPECT_FALSE(moteur.DupliqueMotModifiable(*mot, a, message));
    EXPECT_FALSE(message.EstVide());
    EXPECT_TRUE(moteur.DupliqueMotModifiable(*mot, b, message));
    EXPECT_EQ(Formes(moteur, b), (std::set<std::string>{"mot"}));
}

// Several words at once: each dictionary written once, a refused word reported and the others done.
TEST_F(DicoPersoFichiers, PlusieursMotsCopiesEtSupprimesEnUneFois) {
    CtrlDicoPerso moteur(false);
    const unsigned char a = CreeDico(moteur, "a", {"bagage", "valise"});
    const unsigned char b = CreeDico(moteur, "b", {"malle"});
    std::vector<CtrlDicoPerso::MotModifiableDicoPerso> mots;
    // a comes first, so mots[0] and mots[1] are its two words and mots[2] is "malle" from b; the
    // checks below depend on these places.
    for (const unsigned char numero : {a, b})
        for (const MotDicoPerso& m : moteur.DonneListeMotsDicoPerso(numero))
            mots.push_back(*moteur.DonneMotModifiable(numero, m.Identificateur()));
    std::vector<std::optional<CtrlDicoPerso::MotModifiableDicoPerso>> copies;
    UniChaine message;
    // Into b: b's own word is refused, a's two are copied.
    EXPECT_FALSE(moteur.DupliqueMotsModifiables(mots, b, copies, message));
    EXPECT_FALSE(message.EstVide());
    // One place for each word given, in the same order, with an empty one for the refused word.
    // The call returns false as soon as one word is refused, even though the two others were
    // copied.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_TRUE(copies[0] && copies[1]);
    EXPECT_FALSE(copies[2]);
    EXPECT_EQ(copies[0]->DonneNoDico(), b);
    EXPECT_NE(copies[0]->DonneIdentificateur(), copies[1]->DonneIdentificateur());
    EXPECT_EQ(Formes(moteur, b), (std::set<std::string>{"bagage", "malle", "valise"}));

    // Deleted together; a word never stored is reported and the others go.
    CtrlDicoPerso::MotModifiableDicoPerso jamais = mots[0];
    // The rest is a copy of mots[0], so the identifier 0 alone makes this word one that no
    // dictionary holds.
    jamais.monIdentificateur = 0;
    EXPECT_FALSE(moteur.SupprimeMotsModifiables({mots[0], mots[1], jamais}, message));
    EXPECT_EQ(message.EnUTF8(), "Ce mot n’est dans aucun dictionnaire.");
    // a is now empty while b still has the copies: a copy is a word of its own and does not go
    // with its source.
    EXPECT_TRUE(moteur.DonneListeMotsDicoPerso(a).empty());
    // copies[0] is the copy of the first word in a's list; the set below shows that it is
    // "bagage".
    EXPECT_TRUE(moteur.SupprimeMotsModifiables({*copies[0]}, message));
    EXPECT_EQ(Formes(moteur, b), (std::set<std::string>{"malle", "valise"}));
}

} // namespace
