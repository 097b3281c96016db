// The document's state: the remembered ranges that follow the text, the state file written when the
// corrector closes and read back when the same document opens again, and the reader's refusals.

#include "ControleurEssai.h"

#include "application/modules/CacheDocuments.h"
#include "correcteur/controle/CtrlDetectionsIgnorees.h"
#include "correcteur/controle/EntiersBruts.h"
#include "fondrel/ChaineN.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TableErreursChargement.h"
#include "lexivor/Prisme.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/InfoDetect.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every test of this program keeps its document cache in the build tree, wherever it is run from.
class CacheDansLeBuild : public ::testing::Environment {
public:
    // Runs once before the first test. The variable is set with overwrite (the last argument is
    // 1), so a value inherited from the user's session gives way and the user's own cache stays
    // out of the tests.
    void SetUp() override {
        const fs::path dossier = fs::path(DOSSIER_CACHE_ESSAIS);
        fs::create_directories(dossier);
        setenv("XDG_CACHE_HOME", dossier.c_str(), 1);
    }
};
// Registration happens while statics are initialised, because googletest must know its
// environments before RUN_ALL_TESTS. The framework takes ownership of the object and deletes it,
// so nothing here may free it.
[[maybe_unused]] ::testing::Environment* const kCacheDansLeBuild =
    ::testing::AddGlobalTestEnvironment(new CacheDansLeBuild);

// Lays the sentences end to end as a document would hold them, counting in UTF-16 units with
// `separateur` units between two sentences. "Une phrase." has 11 units, so the next sentence
// starts at 12; "Le chat dort." has 13, so the third starts at 26.
ListePhrasesEtPos Phrases(const std::vector<std::u16string>& textes, int separateur = 1) {
    ListePhrasesEtPos phrases;
    std::int32_t position = 0;
    for (const std::u16string& t : textes) {
        phrases.push_back(PhraseEtPos{UniChaine(t), position});
        position += static_cast<std::int32_t>(t.size()) + separateur;
    }
    return phrases;
}

// A range is half open, [debut, fin), in document positions. The default section is 1, and the
// last member stays null because these tests compare ranges by position and section.
DetectionIgnoree Plage(int debut, int fin, int section = 1) {
    return DetectionIgnoree{debut, fin, section, nullptr};
}

// ---- Following the text

TEST(PlagesMemorisees, DecalageApresUnRemplacement) {
    CtrlDetectionsIgnorees plages;
    plages.AjouteDetection(Plage(0, 3));   // before
    plages.AjouteDetection(Plage(12, 20)); // the replacement starts inside it, at its start
    plages.AjouteDetection(Plage(13, 14)); // inside the replaced text
    plages.AjouteDetection(Plage(30, 35)); // after
    // Starts at 12 and 13 stay where they are, since they do not lie after the replaced text,
    // while the ends 20 and 14 move by the growth of 4. The range at 30 lies wholly after and
    // moves at both ends; the one ending at 3 does not move.
    plages.DecaleApresRemplacement(12, 15, 4);
    const std::set<DetectionIgnoree> attendu{Plage(0, 3), Plage(12, 24), Plage(13, 18), Plage(34, 39)};
    EXPECT_EQ(plages.DonnePlages(), attendu);
}

// Ranges are carried from the old sentences to the new ones by matching the text, so both lists
// must hold true positions. Lengthening the first sentence from 11 to 18 units, or inserting
// "Voici." with its separator, shifts what follows by 7: [29, 34) becomes [36, 41).
TEST(PlagesMemorisees, RealignementApresEdition) {
    const auto avant = Phrases({u"Une phrase.", u"Le chat dort.", u"Il pleut fort."});
    struct Cas {
        const char* nom;
        std::vector<std::u16string> apres;
        DetectionIgnoree plage;
        bool garde;
        DetectionIgnoree attendue;
    };
    // "Il pleut fort." starts at 26; "pleut" is [29, 34).
    const Cas cas[] = {
        {"phrase precedente allongee",
         {u"Une longue phrase.", u"Le chat dort.", u"Il pleut fort."},
         Plage(29, 34),
         true,
         Plage(36, 41)},
        {"phrase inseree",
         {u"Une phrase.", u"Voici.", u"Le chat dort.", u"Il pleut fort."},
         Plage(29, 34),
         true,
         Plage(36, 41)},
        {"texte de la plage modifie",
         {u"Une phrase.", u"Le chat dort.", u"Il plut fort."},
         Plage(29, 34),
         false,
         Plage(0, 0)},
        {"texte inchange",
         {u"Une phrase.", u"Le chat dort.", u"Il pleut fort."},
         Plage(29, 34),
         true,
         Plage(29, 34)},
    };
    for (const Cas& c : cas) {
        // A new object for each case, so that a range kept by one case cannot appear in the next.
        CtrlDetectionsIgnorees plages;
        plages.AjouteDetection(c.plage);
        plages.Realigne(avant, Phrases(c.apres), false);
        // When the range is to go, `attendue` is a mere filler and is not compared.
        if (c.garde) {
            EXPECT_EQ(plages.DonnePlages(), std::set<DetectionIgnoree>{c.attendue}) << c.nom;
        } else {
            EXPECT_TRUE(plages.DonnePlages().empty()) << c.nom;
        }
    }
}

TEST(PlagesMemorisees, LEcheanceDepasseeLaisseLesPhrasesSansCaracteres) {
    // A clock that jumps past the deadline at once: sentences alone are aligned, the changed one is
    // not looked into, and its range goes.
    double t = 0;
    // The clock is passed in, and each call moves it 10 further, so the time allowed for the
    // alignment is used up without a real wait.
    CtrlDetectionsIgnorees plages([&t] { return t += 10.0; });
    // This range covers "Une", which the edit leaves as it was. It still goes, because its
    // sentence differs by one letter and there is no time left to compare inside it.
    plages.AjouteDetection(Plage(0, 3));
    plages.AjouteDetection(Plage(14, 18));
    plages.Realigne(Phrases({u"Une phrase.", u"Le chat dort."}), Phrases({u"Une phrasE.", u"Le chat dort."}),
                    false);
    // The second sentence matches whole. Both versions of the first have 11 units, so the range
    // keeps its positions.
    EXPECT_EQ(plages.DonnePlages(), std::set<DetectionIgnoree>{Plage(14, 18)});
}

// A long saved text met by a 3-sentence selection that matches none of it: it goes whole to the
// archive block and is written back at the next save.
TEST(PlagesMemorisees, UnLongTexteEnregistreVaALArchive) {
    // Twenty sentences of 16 units, different by one letter from A to T, so they start 17 apart.
    // The range at 2 lies in the first and the one at 40 in the third, which starts at 34.
    std::vector<std::u16string> textes;
    for (int i = 0; i < 20; ++i)
        textes.push_back(u"Phrase numéro " + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u".");
    CtrlDetectionsIgnorees source;
    source.AjouteDetection(Plage(2, 6));
    source.AjouteDetection(Plage(40, 45, 0));
    sdd::FluxSortie flux;
    source.Ecris(flux, Phrases(textes));

    CtrlDetectionsIgnorees relu;
    ListePhrasesEtPos relues;
    sdd::TamponMemoire entree = flux.DonneTampon();
    relu.Lis(entree, relues);
    // The reader must use up exactly what the writer produced. In a state file other fields follow
    // the ranges in the same stream, and a wrong length here would shift them.
    EXPECT_TRUE(entree.EstALaFin());
    EXPECT_EQ(relues, Phrases(textes));
    const auto selection = Phrases({u"Autre chose.", u"Rien de pareil.", u"Fin."});
    // With true as the last argument, text that finds no match is set aside together with its
    // ranges instead of being dropped.
    relu.Realigne(relues, selection, true);
    EXPECT_FALSE(relu.ADesPlagesCourantes());
    // The archived sentences keep their old positions, which the archived ranges refer to;
    // changing one without the other would make the ranges point at other words.
    EXPECT_EQ(relu.DonneArchive().phrases, Phrases(textes));
    EXPECT_EQ(relu.DonneArchive().detections.size(), 2u);

    sdd::FluxSortie ensuite;
    relu.Ecris(ensuite, selection);
    CtrlDetectionsIgnorees relu2;
    ListePhrasesEtPos relues2;
    sdd::TamponMemoire entree2 = ensuite.DonneTampon();
    relu2.Lis(entree2, relues2);
    // Twenty archived sentences and the three of the selection. The ranges still read 2 and 40
    // because the archived text is written ahead of the current one; placed after it, they would
    // have moved by the selection's length.
    EXPECT_EQ(relues2.size(), 23u);
    const std::set<DetectionIgnoree> attendu{Plage(2, 6), Plage(40, 45, 0)};
    EXPECT_EQ(relu2.DonnePlages(), attendu);
}

// The old sentences start at 0, 7 and 21. The middle one is matched and moves to 0, so "chat" goes
// from [10, 14) to [3, 7). What comes before the matched part goes to the archive, what comes
// after to a block, and both keep their old positions.
TEST(PlagesMemorisees, LaPartieAlignéeGardeSesPlagesEtLeResteVaDeCote) {
    const auto ancien = Phrases({u"Avant.", u"Le chat dort.", u"Apres."});
    CtrlDetectionsIgnorees plages;
    plages.AjouteDetection(Plage(0, 5));   // in "Avant."
    plages.AjouteDetection(Plage(10, 14)); // "chat"
    plages.AjouteDetection(Plage(21, 26)); // in "Apres."
    plages.Realigne(ancien, Phrases({u"Le chat dort."}), true);
    EXPECT_EQ(plages.DonnePlages(), std::set<DetectionIgnoree>{Plage(3, 7)});
    EXPECT_EQ(plages.DonneArchive().phrases, ListePhrasesEtPos{ancien[0]});
    EXPECT_EQ(plages.DonneArchive().detections, std::set<DetectionIgnoree>{Plage(0, 5)});
    ASSERT_EQ(plages.DonneBlocs().size(), 1u);
    EXPECT_EQ(plages.DonneBlocs().front().detections, std::set<DetectionIgnoree>{Plage(21, 26)});

    // Setting the current text aside by hand turns its remaining range into a second block, beside
    // the one made by the realignment. The sentences are passed in because the ranges mean nothing
    // without the text they refer to.
    plages.MetsDeCote({PhraseEtPos{UniChaine(u"Le chat dort."), 0}});
    EXPECT_FALSE(plages.ADesPlagesCourantes());
    EXPECT_EQ(plages.DonneBlocs().size(), 2u);
}

// A section is stored as its number plus one, except that 13 is stored as 0 and not as 14. A
// reader that merely subtracted one would give back -1 for it.
TEST(PlagesMemorisees, SectionEnregistreeZeroRelueCommeTreize) {
    CtrlDetectionsIgnorees source;
    source.AjouteDetection(Plage(0, 2, 13)); // stored as 0
    source.AjouteDetection(Plage(3, 4, 12)); // stored as 13
    sdd::FluxSortie flux;
    source.Ecris(flux, Phrases({u"Un mot."}));
    CtrlDetectionsIgnorees relu;
    ListePhrasesEtPos relues;
    sdd::TamponMemoire entree = flux.DonneTampon();
    relu.Lis(entree, relues);
    const std::set<DetectionIgnoree> attendu{Plage(0, 2, 13), Plage(3, 4, 12)};
    EXPECT_EQ(relu.DonnePlages(), attendu);
}

// An archive of one sentence at 5 and one range: the range must lie in the text. One that starts before
// the sentence is refused like one that ends after it; read, it would be written back before the start
// of the text, and that file refused whole at the next opening.
TEST(PlagesMemorisees, UnePlageAvantLaPremierePhraseEstRefusee) {
    // Builds an archive field by field, in the order the reader expects: version, compressed text,
    // sentences, sections with their filters, then the ranges. The writer could not produce the
    // refused case itself, so the bytes are laid down by hand.
    auto archive = [](std::int32_t debut, std::int32_t fin) {
        sdd::FluxSortie flux;
        EcrisEntier<std::int32_t>(flux, CtrlDetectionsIgnorees::kVersionArchive);
        sdd::TamponMemoire::CompresseChaineN(
            flux, sdd::ChaineN::DepuisUniChaine(UniChaine("Le chat dort."), UniChaine::kUTF8));
        for (std::uint64_t v : {1, 5, 13}) // one sentence, at 5, of 13 characters
            EcrisVarElias(flux, v);
        // The stored section is 2 for section 1, by the same plus one as above.
        for (std::int32_t v : {1, 2, 1}) // one section (1), one filter
            EcrisEntier<std::int32_t>(flux, v);
        EcrisUniChaine(flux, UniChaine());
        // The number of ranges, in 64 bits unlike the counts before it. It must agree with the
        // single pair of ends that follows.
        EcrisEntier<std::int64_t>(flux, 1);
        EcrisEntier<std::int32_t>(flux, debut);
        EcrisEntier<std::int32_t>(flux, fin);
        return flux.DonneOctets();
    };
    CtrlDetectionsIgnorees avant;
    ListePhrasesEtPos relues;
    // The sentence covers [5, 18). A range from 2 starts 3 before it and would be written back as
    // starting at -3.
    sdd::TamponMemoire entree = sdd::TamponMemoire::DepuisOctets(archive(2, 7));
    EXPECT_THROW(avant.Lis(entree, relues), sdd::exceptions::ErreurDeserialisation);
    // A refusal leaves no range behind, so a caller that catches the error can go on with an empty
    // object.
    EXPECT_TRUE(avant.DonnePlages().empty());

    // From the sentence's start on, the range is read, and written back from the text's start.
    CtrlDetectionsIgnorees dedans;
    // The list is emptied so that the second reading owes nothing to the refused one.
    relues.clear();
    entree = sdd::TamponMemoire::DepuisOctets(archive(5, 8));
    dedans.Lis(entree, relues);
    EXPECT_EQ(dedans.DonnePlages(), (std::set<DetectionIgnoree>{Plage(5, 8)}));
    sdd::FluxSortie ecrite;
    dedans.Ecris(ecrite, relues);
    CtrlDetectionsIgnorees relu;
    ListePhrasesEtPos relues2;
    sdd::TamponMemoire entree2 = ecrite.DonneTampon();
    relu.Lis(entree2, relues2);
    // Writing brings the first sentence from 5 back to 0, and the range moves with it, from [5, 8)
    // to [0, 3).
    EXPECT_EQ(relu.DonnePlages(), (std::set<DetectionIgnoree>{Plage(0, 3)}));
}

// Random and truncated archives: an error or a reading, never a crash or a huge allocation.
TEST(PlagesMemorisees, ArchivesAleatoiresEtTronquees) {
    CtrlDetectionsIgnorees source;
    source.AjouteDetection(Plage(1, 4));
    source.AjouteDetection(Plage(8, 12, 3));
    sdd::FluxSortie flux;
    source.Ecris(flux, Phrases({u"Le chat dort.", u"Il pleut."}));
    const std::string bon = flux.DonneOctets();
    // The seed is fixed, so a failing case comes back identical at the next run.
    std::mt19937 alea(42);
    std::vector<std::string> cas;
    // Cuts the good archive at each length from 0 to one byte short of whole, so that the end of
    // data falls inside each field in turn.
    for (std::size_t n = 0; n < bon.size(); ++n)
        cas.push_back(bon.substr(0, n));
    // Each turn adds two cases: the good archive with up to three bytes changed, which mostly
    // keeps its structure, and a run of 4 to 63 random bytes.
    for (int i = 0; i < 400; ++i) {
        std::string abime = bon;
        for (int k = 0; k < 3; ++k)
            abime[alea() % abime.size()] = static_cast<char>(alea());
        cas.push_back(abime);
        std::string hasard(4 + alea() % 60, '\0');
        for (char& o : hasard)
            o = static_cast<char>(alea());
        // The version's place is given the 32-bit value 3 because four random bytes would almost
        // never form so small a number. The length 4 is passed explicitly; without it the literal
        // would end at its first zero.
        hasard.replace(0, 4, std::string("\x03\x00\x00\x00", 4));
        cas.push_back(hasard);
    }
    for (const std::string& c : cas) {
        CtrlDetectionsIgnorees relu;
        ListePhrasesEtPos relues;
        sdd::TamponMemoire entree = sdd::TamponMemoire::DepuisOctets(c);
        // Two kinds of error are accepted, the integer -1 and the library's own exceptions.
        // Others, such as std::bad_alloc from an absurd size, leave the loop and fail the test.
        try {
            relu.Lis(entree, relues);
        } catch (int code) {
            EXPECT_EQ(code, -1);
        } catch (const sdd::exceptions::Exception&) {
        }
        // Holds after a failed reading as well: whatever ranges remain must not be empty or
        // reversed.
        for (const DetectionIgnoree& d : relu.DonnePlages())
            EXPECT_LT(d.debut, d.fin);
        // What was read is then put to use, since damaged data may pass the reader and do its harm
        // only when the alignment follows its positions.
        relu.Realigne(relues, Phrases({u"Le chat dort."}), true);
    }
}

// ---- The state file through the controller

template <class T> void Ecris(sdd::FluxSortie& flux, T valeur) {
    // Copies the value's bytes in the machine's own order. Calls name the type explicitly, because
    // the width of the field in the file depends on it and a bare literal would choose it
    // silently.
    flux.Ecris(&valeur, sizeof valeur);
}

// Plays a document's life through the real controller: Ouvre reads its state, Ferme writes it,
// Detruis ends without writing. The cache folder carries the test's name without its suite, so two
// tests of the same name in derived fixtures would share it.
class EtatDocument : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        monDossierCache = fs::path(DOSSIER_CACHE_ESSAIS) /
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an earlier run left, since tests count the files and expect the folder to
        // be absent when nothing was written.
        fs::remove_all(monDossierCache);
        PrefsLingPub::Commun()->MetsConserveEtatsDocuments(true);
    }
    void TearDown() override {
        // The preference object is shared by the whole process. One test turns it off, and left so
        // it would keep later ones from saving.
        PrefsLingPub::Commun()->MetsConserveEtatsDocuments(true);
        Controleur::TearDown();
    }
    // A controller over the document named `nom`, its cache in the test's folder.
    CtrlCorrecteurImpl& Ouvre(DocumentCorrigeEssai& document, std::uint32_t installees = 6) {
        // The scripted engine is used unless a derived fixture has loaded the real one. In the
        // language masks, 2 is French and 4 is English, so the default 6 stands for both.
        if (!monMoteurReel)
            Scripte("langue | fr\n");
        CtrlCorrecteurImpl& controleur = Cree();
        // The folder and the mask must be set before the document is opened, because opening is
        // what reads the state and judges its languages.
        controleur.MetsDossierCache(UniChemin::DepuisNatif(monDossierCache.string()));
        controleur.MetsMasqueLanguesInstallees(installees);
        EXPECT_TRUE(controleur.OuvreDocument(&document));
        // Waits for the correction to finish, so that tests do not look at a half-read document.
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        return controleur;
    }
    // Closing writes the state. The pointer is released first because the controller deletes
    // itself, and the smart pointer would delete it a second time. References obtained from Ouvre
    // are dead afterwards.
    void Ferme() {
        TravailleurAfficheur::MetsAction({});
        monControleur.release()->Ferme(true); // deletes itself
    }
    // Without closing: nothing is saved.
    void Detruis() {
        TravailleurAfficheur::MetsAction({});
        monControleur.reset();
    }
    // The document's state written once, with English alone to correct: its file (empty when not
    // the only one).
    fs::path EcritEtatAnglaisSeul(DocumentCorrigeEssai& document) {
        Ouvre(document).MetsLanguesACorriger(4);
        Ferme();
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // reported here and the empty path tells the caller to stop.
        EXPECT_EQ(Fichiers().size(), 1u);
        return Fichiers().size() == 1 ? Fichiers().front() : fs::path();
    }
    std::vector<fs::path> Fichiers() const {
        std::vector<fs::path> fichiers;
        // The existence test is needed because a directory iterator throws on a missing folder,
        // and a missing folder is an expected result here. The order of the paths is unspecified.
        if (fs::exists(monDossierCache))
            for (const auto& e : fs::directory_iterator(monDossierCache))
                fichiers.push_back(e.path());
        return fichiers;
    }
    // Two calls with the same arguments describe the same identity, so a test can store a decision
    // under one key and look it up later with a fresh one.
    static CleNoeudDM Cle(int section, int langue) {
        CleNoeudDM cle;
        cle.categorie = section;
        cle.identite.maLangue = langue;
        cle.identite.mesBitsVoulus = IdentiteDetection::kVeutTexteJeton;
        cle.identite.monTexteJeton = IdentiteDetection::CopieTexte("chat");
        return cle;
    }
    fs::path monDossierCache;
    bool monMoteurReel = false;
};

// The same with the real engine and the system's French dictionary, so that identities in French are
// accepted when they are read back (skipped without the dictionary).
class EtatDocumentReel : public EtatDocument {
protected:
    // Skipping returns before the base SetUp has run, yet googletest still calls TearDown, which
    // must therefore cope with a fixture that was never prepared.
    void SetUp() override {
        if (!fs::exists("/usr/share/hunspell/fr_FR.aff"))
            GTEST_SKIP() << "dictionnaire français du système absent";
        EtatDocument::SetUp();
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        ASSERT_EQ(lexivor::InitLib(kMasqueFrancais, true, erreurs), 0);
        // Set after the initialisation has succeeded, so that TearDown does not finalise a library
        // that was not loaded. The second flag makes Ouvre leave the scripted engine out.
        monCharge = monMoteurReel = true;
    }
    void TearDown() override {
        // The fixture is torn down before the library, in the reverse of the order in which they
        // were set up.
        EtatDocument::TearDown();
        if (monCharge)
            lexivor::FinaliseLib();
    }
    bool monCharge = false;
};

TEST_F(EtatDocument, LesDecisionsSontRetrouveesALaReouverture) {
    DocumentCorrigeEssai document(u"Le chat dort. Il pleut.", u"lettre");
    CtrlCorrecteurImpl& premier = Ouvre(document);
    // State 2 is an ignored case and state 1 a corrected one. Of the two, ignoring alone is a
    // decision worth finding again.
    premier.MetsEtatIdentite(Cle(1, kFrancais), 2);
    premier.MetsEtatIdentite(Cle(2, kFrancais), 1); // corrected: never written
    EXPECT_TRUE(premier.DonneCtrlDetectionsIgnorees().AjouteDetection(Plage(3, 7)));
    premier.MetsLanguesACorriger(4);
    Ferme();
    ASSERT_EQ(Fichiers().size(), 1u);

    CtrlCorrecteurImpl& second = Ouvre(document);
    const bool francais = PrefsLingPub::Commun()->EstLangueDisponible(kFrancais);
    // An identity is accepted on reading if its language is available, so the expected value
    // depends on the machine. The range and the language mask below do not.
    EXPECT_EQ(second.DonneEtatIdentite(Cle(1, kFrancais)), francais ? 2 : 0);
    EXPECT_EQ(second.DonneEtatIdentite(Cle(2, kFrancais)), 0);
    EXPECT_EQ(second.DonneLanguesACorriger(), 4u);
    EXPECT_TRUE(second.DonneCtrlDetectionsIgnorees().ContientDetection(Plage(3, 7)));
    EXPECT_TRUE(second.DonnePhrasesRelues().empty());
}

// Two separate reasons for writing nothing: first a document without an identifier, which has no
// file to go to, then one with an identifier while the preference is off. Both have a change that
// would otherwise be saved.
TEST_F(EtatDocument, SansIdentificateurNiReglageRienNEstEcrit) {
    {
        DocumentCorrigeEssai anonyme(u"Le chat dort.");
        CtrlCorrecteurImpl& c = Ouvre(anonyme);
        c.DonneCtrlDetectionsIgnorees().AjouteDetection(Plage(0, 2));
        Ferme();
    }
    // Opening for reading made nothing either.
    EXPECT_FALSE(fs::exists(monDossierCache));
    PrefsLingPub::Commun()->MetsConserveEtatsDocuments(false);
    DocumentCorrigeEssai document(u"Le chat dort.", u"lettre");
    CtrlCorrecteurImpl& c = Ouvre(document);
    c.MetsLanguesACorriger(4);
    Ferme();
    EXPECT_TRUE(Fichiers().empty());
}

TEST_F(EtatDocument, UnEnregistrementQuiEchoueLaisseLAncienFichier) {
    DocumentCorrigeEssai document(u"Le chat dort.", u"lettre");
    const fs::path fichier = EcritEtatAnglaisSeul(document);
    ASSERT_FALSE(fichier.empty());
    const auto taille = fs::file_size(fichier);
    CtrlCorrecteurImpl& second = Ouvre(document);
    // The added range makes the new state longer than the file in place, which the size limit
    // below relies on.
    second.DonneCtrlDetectionsIgnorees().AjouteDetection(Plage(0, 2));
    {
        // No file of this process may grow past the former one's size (root included): the new,
        // longer state cannot be written whole.
        const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit ancienne{};
        ::getrlimit(RLIMIT_FSIZE, &ancienne);
        rlimit limite = ancienne;
        // The soft limit alone is lowered, so the former value can be set again without
        // privileges. The margin of 8 bytes is less than the range takes with its sentence and
        // counts.
        limite.rlim_cur = static_cast<rlim_t>(taille + 8);
        ::setrlimit(RLIMIT_FSIZE, &limite);
        second.SauvegardeEtatDocument(false);
        ::setrlimit(RLIMIT_FSIZE, &ancienne);
        // The limit and the signal are put back before the checks, since they hold for the whole
        // process and would affect the output and the tests that follow.
        std::signal(SIGXFSZ, ancienSignal);
    }
    EXPECT_EQ(fs::file_size(fichier), taille);
    CtrlCorrecteurImpl& troisieme = Ouvre(document);
    // The size alone would not prove that the content survived. The old mask is read again and the
    // range that could not be saved is absent.
    EXPECT_EQ(troisieme.DonneLanguesACorriger(), 4u);
    EXPECT_FALSE(troisieme.DonneCtrlDetectionsIgnorees().ADesDonnees());
    Detruis();
}

// A state file far too large to be one (here a sparse file of 4 GB) is not read: the document opens
// at once without it, the file is set aside beside the states, and the next save writes a new state.
TEST_F(EtatDocument, UnEtatTropGrandEstMisDeCoteEtLeDocumentSOuvreSansLui) {
    DocumentCorrigeEssai document(u"Le chat dort.", u"lettre");
    const fs::path fichier = EcritEtatAnglaisSeul(document);
    ASSERT_FALSE(fichier.empty());
    {
        const int fd = ::open(fichier.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // Extending with ftruncate allocates no data blocks, so the test costs no real disk space.
        // The size is exactly 2 to the power 32, which a 32-bit variable would hold as 0.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(4ull << 30)), 0);
        ::close(fd);
    }
    CtrlCorrecteurImpl& second = Ouvre(document);
    EXPECT_EQ(second.DonneLanguesACorriger(), 6u); // the state was not read
    EXPECT_FALSE(fs::exists(fichier));
    const fs::path misDeCote = fichier.string() + ".endommage-";
    std::vector<fs::path> aCote;
    // Finding the prefix at position 0 means "starts with". What follows the dash is not fixed, so
    // the name cannot be compared whole.
    for (const fs::path& f : Fichiers())
        if (f.string().rfind(misDeCote.string(), 0) == 0)
            aCote.push_back(f);
    ASSERT_EQ(aCote.size(), 1u);
    // The file set aside keeps its full size: it was moved as it stood, neither cut nor rewritten.
    EXPECT_EQ(fs::file_size(aCote.front()), 4ull << 30);
    second.MetsLanguesACorriger(2);
    Ferme();
    ASSERT_TRUE(fs::exists(fichier));
    EXPECT_LT(fs::file_size(fichier), 4096u);
    CtrlCorrecteurImpl& troisieme = Ouvre(document);
    EXPECT_EQ(troisieme.DonneLanguesACorriger(), 2u);
    Detruis();
    // Removed by hand so that the build tree does not keep a file that looks like 4 GB to tools
    // unaware of sparse files.
    fs::remove(aCote.front());
}

// An identity ignored with its identical cases comes back; one corrected does not.
TEST_F(EtatDocumentReel, LesIdentitesIgnoreesSontRetrouvees) {
    DocumentCorrigeEssai document(u"Le chat dort.", u"lettre");
    CtrlCorrecteurImpl& premier = Ouvre(document);
    premier.MetsEtatIdentite(Cle(1, kFrancais), 2);
    premier.MetsEtatIdentite(Cle(2, kFrancais), 1);
    Ferme();
    CtrlCorrecteurImpl& second = Ouvre(document);
    EXPECT_EQ(second.DonneEtatIdentite(Cle(1, kFrancais)), 2);
    EXPECT_EQ(second.DonneEtatIdentite(Cle(2, kFrancais)), 0);
}

// All languages are stored as 0, the file's last field.
TEST_F(EtatDocument, ToutesLesLanguesSontEnregistreesCommeZero) {
    DocumentCorrigeEssai document(u"Le chat dort.", u"lettre");
    Ouvre(document);
    Ferme();
    ASSERT_EQ(Fichiers().size(), 1u);
    std::ifstream entree(Fichiers().front(), std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(entree), {}};
    // Checked first because the subtraction below would wrap round on a shorter file.
    ASSERT_GE(octets.size(), 8u);
    // The last eight bytes are the 32-bit values 1 and 0, the pair that precedes the end of a
    // version 2 file. The explicit length keeps the zeros in the expected string.
    EXPECT_EQ(octets.substr(octets.size() - 8), std::string("\x01\0\0\0\0\0\0\0", 8));
}

// Files written by hand, read by a new controller of the document.
TEST_F(EtatDocumentReel, LeLecteurEtSesRefus) {
    struct Cas {
        const char* nom;
        std::int32_t version;
        std::int32_t codeSection; // section + 1
        std::int32_t etatStocke;  // state + 1
        std::int32_t masque;
        std::uint32_t installees;
        bool identiteLue;
        std::uint32_t languesAttendues;
    };
    // A mask of 4 is kept where English is installed; the other masks, and a missing one, end as
    // 6. A refused identity does not stop the reading: the last three rows lose it and still get
    // the 4 stored after it. Unlike the ranges, identities do not take a stored section 0 for 13.
    const Cas cas[] = {
        {"version 2 complete", 2, 2, 3, 4, 6, true, 4},
        {"version 1 sans section 4", 1, 2, 3, 4, 6, true, 6},
        {"version 3 ignoree", 3, 2, 3, 4, 6, false, 6},
        {"masque 0 pour toutes", 2, 2, 3, 0, 6, true, 6},
        {"masque 1", 2, 2, 3, 1, 6, true, 6},
        {"masque 8", 2, 2, 3, 8, 6, true, 6},
        {"masque 7", 2, 2, 3, 7, 6, true, 6},
        {"anglais sur une installation francaise", 2, 2, 3, 4, 2, true, 6},
        {"etat stocke autre que 3", 2, 2, 2, 4, 6, false, 4},
        {"section stockee 0", 2, 0, 3, 4, 6, false, 4},
        {"section stockee 14", 2, 14, 3, 4, 6, false, 4},
    };
    for (const Cas& c : cas) {
        // Each row starts from an empty folder, so a file left or set aside by the row before
        // cannot be read.
        fs::remove_all(monDossierCache);
        fs::create_directories(monDossierCache);
        sdd::FluxSortie flux;
        Ecris<std::int32_t>(flux, c.version);
        Ecris<std::int32_t>(flux, 3);
        // From here to the count of one, the layout is that of the ranges: one section, its code,
        // one filter, its empty text, then the number of entries.
        Ecris<std::int32_t>(flux, 1);
        Ecris<std::int32_t>(flux, c.codeSection);
        Ecris<std::int32_t>(flux, 1);
        EcrisUniChaine(flux, UniChaine());
        Ecris<std::int64_t>(flux, 1);
        // The identity is first serialised into a stream of its own, then written as a buffer
        // inside the file.
        sdd::FluxSortie bloc;
        Cle(1, kFrancais).identite.Serialise(bloc, nullptr);
        EcrisTamponMemoire(flux, bloc.DonneTampon());
        Ecris<std::int32_t>(flux, c.etatStocke);
        Ecris<std::int32_t>(flux, 2); // ranges: nothing
        flux.EcrisOctet(0);
        Ecris<std::int32_t>(flux, 2); // variant sets: none
        Ecris<std::int64_t>(flux, 0);
        // A version 1 file ends before this pair, and the reader must then fall back on 6 and not
        // fail for lack of data.
        if (c.version >= 2) {
            Ecris<std::int32_t>(flux, 1);
            Ecris<std::int32_t>(flux, c.masque);
        }
        // The file must bear the name under which the controller looks for the identifier
        // "lettre". The stream is a temporary, closed at the end of the statement, so the bytes
        // are on file before the document opens.
        std::ofstream(monDossierCache / "bGV0dHJl", std::ios::binary) << flux.DonneOctets();

        DocumentCorrigeEssai document(u"Le chat dort.", u"lettre");
        CtrlCorrecteurImpl& controleur = Ouvre(document, c.installees);
        const int attendu = c.identiteLue ? 2 : 0;
        // The key uses the section the code would stand for: code 2 asks for section 1, code 0 for
        // -1 and code 14 for 13.
        EXPECT_EQ(controleur.DonneEtatIdentite(Cle(c.codeSection - 1, kFrancais)), attendu) << c.nom;
        EXPECT_EQ(controleur.DonneLanguesACorriger(), c.languesAttendues) << c.nom;
        Detruis();
    }
}

// Random and truncated state files: the reader stops, the corrector opens.
TEST_F(EtatDocument, FichiersAleatoiresEtTronques) {
    DocumentCorrigeEssai document(u"Le chat dort. Il pleut.", u"lettre");
    CtrlCorrecteurImpl& premier = Ouvre(document);
    premier.MetsEtatIdentite(Cle(1, kFrancais), 2);
    premier.DonneCtrlDetectionsIgnorees().AjouteDetection(Plage(3, 7));
    premier.MetsLanguesACorriger(4);
    Ferme();
    ASSERT_EQ(Fichiers().size(), 1u);
    const fs::path fichier = Fichiers().front();
    std::string bon;
    {
        std::ifstream entree(fichier, std::ios::binary);
        bon.assign(std::istreambuf_iterator<char>(entree), {});
    }
    std::mt19937 alea(7);
    std::vector<std::string> cas;
    // The step grows with the size, which gives at most 40 cuts. Each case opens a whole
    // controller and waits for it, so cutting at each byte as for the archives would take too
    // long.
    for (std::size_t n = 0; n < bon.size(); n += 1 + bon.size() / 40)
        cas.push_back(bon.substr(0, n));
    for (int i = 0; i < 30; ++i) {
        std::string abime = bon;
        for (int k = 0; k < 2; ++k)
            abime[alea() % abime.size()] = static_cast<char>(alea());
        cas.push_back(abime);
    }
    for (const std::string& c : cas) {
        // Rewrites the file for each case, or creates it again if the previous opening moved it
        // away.
        std::ofstream(fichier, std::ios::binary | std::ios::trunc) << c;
        DocumentCorrigeEssai relu(u"Le chat dort. Il pleut.", u"lettre");
        CtrlCorrecteurImpl& controleur = Ouvre(relu);
        // Whatever the file holds, the document's own text must have been read and split into
        // sentences.
        EXPECT_GT(controleur.DonneNombrePhrases(), 0);
        // Destroyed without closing, so no state is saved over the case under test.
        Detruis();
    }
}

// ---- Rows at remembered ranges

const char* const kScriptDeuxCas = "langue | fr\n"
                                   "phrase | Le chat dorrt ici.\n"
                                   "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nidentite | 5\n"
                                   "phrase | Il mangje bien.\n"
                                   "detection | 1 | 1 | orthographe | fr.ortho.essai | mange\nidentite | 5\n"
                                   "phrase | Il mangje bien fort.\n"
                                   "detection | 1 | 1 | orthographe | fr.ortho.essai | mange\nidentite | 5\n"
                                   "phrase | Il mangje bien très fort.\n"
                                   "detection | 1 | 1 | orthographe | fr.ortho.essai | mange\nidentite | 5\n";

// The language row of a sentence's token (null when none).
Detection* RangeeDe(CtrlCorrecteurImpl& controleur, const std::u16string& phrase, int jeton) {
    for (int i = 0; i < controleur.DonneFlux().DonneNombreAffichees(); ++i) {
        Affichage* r = controleur.DonneFlux().DonneAffichee(i);
        // Compares the beginning of the displayed text, so "Il mangje" finds the sentence in each
        // of its longer versions. The first match decides.
        if (r->DonneTexte().u16().rfind(phrase, 0) != 0)
            continue;
        // Tokens are counted from 0: "mangje" is token 1 of "Il mangje bien." and "dorrt" token 2
        // of "Le chat dorrt ici."
        const InfoDetect* c = r->DonneConteneur(jeton);
        if (!c)
            return nullptr;
        for (Detection* d : c->DonneDetections())
            if (d->DonneCategorie() <= 5) // a language section
                return d;
    }
    return nullptr;
}

// Tests here look at displayed rows, so they wait for the display to catch up with the sentences
// and not merely for the correction to end.
class RangeesMemorisees : public EtatDocument {
protected:
    CtrlCorrecteurImpl& OuvreScript(DocumentCorrigeEssai& document) {
        // The script is loaded before the controller is created. Ouvre is not used because it
        // would load its own single line, which has no detections.
        Scripte(kScriptDeuxCas);
        CtrlCorrecteurImpl& controleur = Cree();
        controleur.MetsDossierCache(UniChemin::DepuisNatif(monDossierCache.string()));
        controleur.MetsMasqueLanguesInstallees(6);
        EXPECT_TRUE(controleur.OuvreDocument(&document));
        EXPECT_TRUE(Attends([&] { return ToutAffiche(); }));
        return controleur;
    }
    // Has one displayed row per sentence as its condition; before that, RangeeDe could miss a
    // sentence that is still to come.
    bool ToutAffiche() const {
        return Termine() &&
               monControleur->DonneFlux().DonneNombreAffichees() == monControleur->DonneNombrePhrases();
    }
    // The text and the flag are changed before the controller is told to read again. The fatal
    // assertion leaves this function alone, so the calling test goes on and must check what it
    // finds.
    void Relis(DocumentCorrigeEssai& document, const std::u16string& texte) {
        document.monTexte = texte;
        document.modifie = true;
        monControleur->RelisDocumentOriginal();
        ASSERT_TRUE(Attends([&] { return ToutAffiche(); }));
    }
};

TEST_F(RangeesMemorisees, UneRangeeIgnoreeRevientIgnoreeApresLaReconstructionDeSaPhrase) {
    DocumentCorrigeEssai document(u"Le chat dorrt ici. Il mangje bien.");
    CtrlCorrecteurImpl& c = OuvreScript(document);
    Detection* cas = RangeeDe(c, u"Il mangje", 1);
    ASSERT_NE(cas, nullptr);
    // With false as the last argument the case is ignored alone, and the decision is kept as a
    // range: here [22, 28), the word "mangje" in a sentence that starts at 19.
    cas->MetsEtat(2, true, false);
    EXPECT_TRUE(c.EstEtatModifie());
    ASSERT_EQ(c.DonneCtrlDetectionsIgnorees().DonnePlages().size(), 1u);

    // A sentence inserted before: the range moves with the text and the row comes back ignored.
    Relis(document, u"Bonjour. Le chat dorrt ici. Il mangje bien.");
    // Rows are looked up again after each new reading, since the earlier pointers may belong to
    // rows that were rebuilt. "Bonjour. " adds 9 units, so the range is now [31, 37).
    Detection* apres = RangeeDe(c, u"Il mangje", 1);
    ASSERT_NE(apres, nullptr);
    EXPECT_EQ(apres->DonneEtat(), 2);
    // The other case stays open: the range acts where it lies and not on the neighbouring
    // sentence.
    EXPECT_EQ(RangeeDe(c, u"Le chat", 2)->DonneEtat(), 0);

    // The sentence itself edited after the range: its record and rows are made anew, and the row at
    // the range comes back ignored.
    Relis(document, u"Bonjour. Le chat dorrt ici. Il mangje bien fort.");
    Detection* refaite = RangeeDe(c, u"Il mangje", 1);
    ASSERT_NE(refaite, nullptr);
    EXPECT_EQ(refaite->DonneEtat(), 2);

    // Unless the group of its identical cases has a state of its own.
    ASSERT_NE(refaite->DonneGroupe(), nullptr);
    // State 1 on the group goes before the remembered range when the row is made again, so the row
    // must not return as ignored.
    refaite->DonneGroupe()->MetsEtatGroupe(1);
    Relis(document, u"Bonjour. Le chat dorrt ici. Il mangje bien très fort.");
    Detection* groupee = RangeeDe(c, u"Il mangje", 1);
    ASSERT_NE(groupee, nullptr);
    EXPECT_NE(groupee->DonneEtat(), 2);
    // The group is put back to 0 so that the last step depends on the range alone.
    groupee->DonneGroupe()->MetsEtatGroupe(0);

    // The text of the range edited in the host: the range goes at the realignment.
    Relis(document, u"Bonjour. Le chat dorrt ici. Il mangjje bien très fort.");
    EXPECT_FALSE(c.DonneCtrlDetectionsIgnorees().ADesPlagesCourantes());
}

// Carries the three kinds of decision through one file: a range, an identity shared by identical
// cases, and a variant set, together with the language mask. Each takes its own way back on
// reading.
TEST_F(RangeesMemorisees, LesDecisionsDUnDocumentSurviventAuCorrecteur) {
    const std::u16string texte = u"Le chat dorrt ici. Il mangje bien. La clé et la clef.";
    DocumentCorrigeEssai document(texte, u"lettre");
    {
        CtrlCorrecteurImpl& c = OuvreScript(document);
        // One case ignored by its range, the other with its identical cases.
        RangeeDe(c, u"Il mangje", 1)->MetsEtat(2, true, false);
        Detection* groupe = RangeeDe(c, u"Le chat", 2);
        ASSERT_NE(groupe->DonneGroupe(), nullptr);
        // With true as the last argument the decision goes to the identical cases and is stored as
        // an identity, not as a range.
        groupe->MetsEtat(2, true, true);
        DetectionJeuDeVariantes* jeu = c.DonneJeuDeVariantes(JeuDeVariantes::TrouveParIdentifiant("fr.cle"));
        ASSERT_NE(jeu, nullptr);
        jeu->MetsEtat(2, true, false);
        c.MetsLanguesACorriger(4);
        Ferme();
    }
    ASSERT_EQ(Fichiers().size(), 1u);

    DocumentCorrigeEssai memeDocument(texte, u"lettre");
    CtrlCorrecteurImpl& c = OuvreScript(memeDocument);
    EXPECT_EQ(c.DonneLanguesACorriger(), 4u);
    EXPECT_EQ(RangeeDe(c, u"Il mangje", 1)->DonneEtat(), 2);
    // The identity needs French to be available when it is read. The range checked just above does
    // not, so it has no condition.
    if (PrefsLingPub::Commun()->EstLangueDisponible(kFrancais)) {
        EXPECT_EQ(RangeeDe(c, u"Le chat", 2)->DonneEtat(), 2);
    }
    const DetectionJeuDeVariantes* jeu =
        c.DonneJeuDeVariantes(JeuDeVariantes::TrouveParIdentifiant("fr.cle"));
    ASSERT_NE(jeu, nullptr);
    EXPECT_EQ(const_cast<DetectionJeuDeVariantes*>(jeu)->DonneEtat(), 2);
}

} // namespace

namespace {

// The corrector re-used for another document, as the application does it: the first document's
// decisions go to its own file, and the second starts without any of them.
TEST_F(RangeesMemorisees, UnCorrecteurReprisGardeLesDecisionsDuPremierDocumentChezLui) {
    const std::u16string texte = u"Le chat dorrt ici. Il mangje bien. La clé et la clef.";
    DocumentCorrigeEssai premier(texte, u"premier");
    CtrlCorrecteurImpl& c = OuvreScript(premier);
    RangeeDe(c, u"Il mangje", 1)->MetsEtat(2, true, false);
    RangeeDe(c, u"Le chat", 2)->MetsEtat(2, true, true);
    DetectionJeuDeVariantes* jeu = c.DonneJeuDeVariantes(JeuDeVariantes::TrouveParIdentifiant("fr.cle"));
    ASSERT_NE(jeu, nullptr);
    jeu->MetsEtat(2, true, false);
    c.MetsLanguesACorriger(4);

    // The second document has the same text on purpose: a decision that leaked from the first
    // would find the same words at the same positions.
    DocumentCorrigeEssai second(texte, u"second");
    // The order matters: the controller is reset for another document, detached from the first
    // with the second announced, then opened on it. The first document's state is on file by the
    // end of this, without the controller being closed.
    c.Reinitialise(CtrlCorrecteurImpl::kReinitialisationAutreDocument);
    c.DetacheDocument(false, &second);
    ASSERT_TRUE(c.OuvreDocument(&second));
    ASSERT_TRUE(Attends([&] { return ToutAffiche(); }));
    ASSERT_EQ(Fichiers().size(), 1u) << "le premier document est enregistré";
    // The mask is back at 6, so the 4 chosen for the first document has not followed the
    // controller.
    EXPECT_EQ(c.DonneLanguesACorriger(), 6u);
    EXPECT_EQ(RangeeDe(c, u"Il mangje", 1)->DonneEtat(), 0);
    EXPECT_EQ(RangeeDe(c, u"Le chat", 2)->DonneEtat(), 0);
    const DetectionJeuDeVariantes* jeuSecond = c.DonneJeuDeVariantes(JeuDeVariantes::TrouveParIdentifiant("fr.cle"));
    // Having no variant set and having one that is not ignored both show that nothing was carried
    // over, so either is accepted.
    EXPECT_TRUE(!jeuSecond || const_cast<DetectionJeuDeVariantes*>(jeuSecond)->DonneEtat() != 2);
    Ferme();
    // Closing writes the second document's state to its own file, beside the first one's.
    ASSERT_EQ(Fichiers().size(), 2u);

    // Each document, opened again, finds its own decisions.
    DocumentCorrigeEssai secondRelu(texte, u"second");
    CtrlCorrecteurImpl& b = OuvreScript(secondRelu);
    EXPECT_EQ(b.DonneLanguesACorriger(), 6u);
    EXPECT_EQ(RangeeDe(b, u"Il mangje", 1)->DonneEtat(), 0);
    EXPECT_EQ(RangeeDe(b, u"Le chat", 2)->DonneEtat(), 0);
    // Closed before the first document is opened again, so the check that follows comes after the
    // second has once more been saved and shows that it left the first one's file alone.
    Ferme();
    DocumentCorrigeEssai premierRelu(texte, u"premier");
    CtrlCorrecteurImpl& a = OuvreScript(premierRelu);
    EXPECT_EQ(a.DonneLanguesACorriger(), 4u);
    EXPECT_EQ(RangeeDe(a, u"Il mangje", 1)->DonneEtat(), 2);
    if (PrefsLingPub::Commun()->EstLangueDisponible(kFrancais)) {
        EXPECT_EQ(RangeeDe(a, u"Le chat", 2)->DonneEtat(), 2);
    }
    const DetectionJeuDeVariantes* jeuPremier = a.DonneJeuDeVariantes(JeuDeVariantes::TrouveParIdentifiant("fr.cle"));
    ASSERT_NE(jeuPremier, nullptr);
    EXPECT_EQ(const_cast<DetectionJeuDeVariantes*>(jeuPremier)->DonneEtat(), 2);
}

} // namespace
