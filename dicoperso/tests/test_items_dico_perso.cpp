// The entries and rows of the personal-dictionaries window over the real engine, in a temporary
// data folder.

#include "dicoperso/ItemsDicoPerso.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/dicoperso/tests/DossierEssaiDicoPerso.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

UniChaine U(const std::string& s) { return UniChaine::DepuisUTF8(s); }

// Gives each test a prepared folder but no engine: the tests build their own, so that one of them
// can end a first engine and start a second on the same files.
class ItemsDicoPerso : public ::testing::Test {
protected:
    void SetUp() override {
        monDossier = PrepareDossierEssaiDicoPerso(DICOPERSO_ESSAIS, "Items.");
    }

    // Makes a dictionary through the engine and returns the number it was given. The path carries
    // no extension; the engine writes a `.qlf` and an `.xml` beside each other. With no forms the
    // dictionary stays unwritten, which `UnDicoNeufNEstPasEncoreEcrit` relies on.
    unsigned char CreeDico(CtrlDicoPerso& moteur, const std::string& nom, std::vector<std::string> formes) {
        unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
        UniChaine message;
        EXPECT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / nom).string()), U(nom), numero,
                                                  message))
            << message.EnUTF8();
        for (const std::string& f : formes) {
            // Mask 2 is French: `RangeesDeMots` reads these words back as language 1, labelled
            // "fr".
            auto mot = moteur.NouveauMot(2, U(f), numero);
            EXPECT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
        }
        return numero;
    }

    fs::path monDossier;
};

// Mask 2 alone gives language 1 and mask 4 alone gives 2. Every other non-zero mask tried gives 3,
// the multilingual value, even 6, which joins those two. Mask 0 gives 0, no language.
TEST(LanguesDicoPerso, MasqueVersLangueDeLaRangee) {
    const std::pair<unsigned, int> cas[] = {{0, 0}, {1, 3}, {2, 1}, {3, 3}, {4, 2}, {6, 3}, {7, 3}, {255, 3}};
    for (const auto& [masque, langue] : cas)
        EXPECT_EQ(LanguePourMasque(masque), langue) << masque;
}

// States 1 to 3 share one icon; 0 and 4 check both sides of that range, where the name is empty.
TEST(LanguesDicoPerso, NomsDIconesDesEtatsDeMot) {
    EXPECT_TRUE(DonneNomIconeAlerte(0).EstVide());
    for (unsigned char etat : {1, 2, 3})
        EXPECT_EQ(DonneNomIconeAlerte(etat).EnUTF8(), "DicoPersoAlerte14");
    EXPECT_TRUE(DonneNomIconeAlerte(4).EstVide());
}

// The four kinds of entry and the placeholder: icon names and tooltips by state.
TEST_F(ItemsDicoPerso, IconesEtInfobullesSelonLEtat) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = CreeDico(moteur, "Mon lexique", {"zorglub"});
    ItemDicoPerso charge(moteur, numero, false);
    EXPECT_EQ(charge.monIdentificateur, numero);
    EXPECT_EQ(charge.DonneNom().EnUTF8(), "Mon lexique");
    EXPECT_EQ(charge.monNombreMots, 1);
    EXPECT_TRUE(charge.monCharge && charge.monPresent && charge.monAvecMots);
    // `CreeDico` has already saved a word, so the dictionary counts as written.
    EXPECT_FALSE(charge.monNonEcrit);
    EXPECT_EQ(DonneNomIconeDico(charge).EnUTF8(), "bleu14");
    EXPECT_TRUE(charge.DonneInfobulle().EstVide());
    EXPECT_EQ(charge.DonneTitreSection().EnUTF8(), "Mes dictionnaires");

    struct Cas {
        bool actif, lectureSeule, present;
        const char* icone;
        const char* infobulle;
    };
    // The icon name is built up from the state: read-only gives "lock" and inactive gives
    // "inactif", the two together "lockInactif", neither "bleu"; a missing file adds "X" before
    // the size. The tooltip does not add up the same way: a missing file hides the other states,
    // so inactive, read-only and missing gives "lockInactifX14" but only "Ce dictionnaire est
    // introuvable".
    const Cas cas[] = {
        {true, false, true, "bleu14", ""},
        {true, true, true, "lock14", "Ce dictionnaire est en lecture seule"},
        {false, true, true, "lockInactif14", "Ce dictionnaire est inactif et en lecture seule"},
        {false, false, true, "inactif14", "Ce dictionnaire est inactif"},
        {true, false, false, "bleuX14", "Ce dictionnaire est introuvable"},
        {false, true, false, "lockInactifX14", "Ce dictionnaire est introuvable"},
        {false, false, false, "inactifX14", "Ce dictionnaire est introuvable"},
    };
    for (const auto& c : cas) {
        CtrlDicoPerso::DicoPrefUtilisateur pref;
        pref.chemin = UniChemin::DepuisNatif((monDossier / "parti.qlf").string());
        pref.identifiant = U("parti");
        pref.actif = c.actif;
        pref.lectureSeule = c.lectureSeule;
        ItemDicoPerso entree(moteur, pref);
        // All rows name the same path, where no file was made, so presence is set by hand.
        // `Actualise` is not called, as it would look at the file again.
        entree.monPresent = c.present;
        EXPECT_EQ(DonneNomIconeDico(entree).EnUTF8(), c.icone) << c.icone;
        EXPECT_EQ(entree.DonneInfobulle().EnUTF8(), c.infobulle) << c.icone;
    }

    // A glossary: locked whether writable or not, no tooltip, its own section; absent, it keeps
    // its presence through a refresh.
    CtrlDicoPerso::DicoPrefUtilisateur glossaire;
    glossaire.chemin = UniChemin::DepuisNatif((monDossier / "termes.gla").string());
    glossaire.identifiant = U("termes");
    glossaire.glossaire = true;
    // The displayable name is the one shown, not the "termes" of the file or identifier.
    glossaire.nomAffichable = U("Termes du métier");
    ItemDicoPersoGlossaire absent(moteur, glossaire);
    absent.Actualise();
    EXPECT_EQ(absent.DonneNom().EnUTF8(), "Termes du métier");
    EXPECT_TRUE(absent.monLectureSeule);
    EXPECT_FALSE(absent.EstModifiable());
    EXPECT_FALSE(absent.monAvecMots);
    // Set active so that the name is "lockX14"; an inactive read-only entry would take the
    // "lockInactif" form.
    absent.monActif = true;
    EXPECT_EQ(DonneNomIconeDico(absent).EnUTF8(), "lockX14");
    EXPECT_TRUE(absent.DonneInfobulle().EstVide());
    EXPECT_EQ(absent.DonneTitreSection().EnUTF8(), "Glossaires");

    // The placeholder stands for an empty list, so it is not inaccessible even though no
    // dictionary is behind it.
    const ItemDicoPerso remplacant(moteur);
    EXPECT_TRUE(remplacant.EstRemplacant());
    EXPECT_EQ(remplacant.DonneNom().EnUTF8(), "Aucun dictionnaire");
    EXPECT_FALSE(remplacant.EstInaccessible());
    EXPECT_FALSE(remplacant.monAvecMots);
}

// Absent entries take 10000, 10001… in the order they are built over the process's life, and an
// entry whose file comes back becomes a loaded one under the same key.
TEST_F(ItemsDicoPerso, UnDicoAbsentQuiRevientGardeSonIdentifiant) {
    // Declared outside the block because they must outlive the first engine, which ends before the
    // files are moved.
    std::string identifiant;
    UniChaine reglage;
    {
        CtrlDicoPerso moteur(false);
        const unsigned char numero = CreeDico(moteur, "voyageur", {"bagage", "valise"});
        identifiant = moteur.AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant).EnUTF8();
        // Taken while the dictionary is open: this string is how the second engine learns that the
        // dictionary exists.
        reglage = moteur.DonneChaineReglage();
    }
    fs::create_directories(monDossier / "ailleurs");
    for (const char* f : {"voyageur.qlf", "voyageur.xml"})
        fs::rename(monDossier / f, monDossier / "ailleurs" / f);
    // Must come before `OuvreDictionnairesPersonnels`, which reads the shared preferences.
    PrefsLingPub::Commun()->MetsDicoPerso(reglage);

    CtrlDicoPerso moteur(false);
    moteur.OuvreDictionnairesPersonnels(true);
    const auto absents = moteur.DonneListeDicoAbsents();
    ASSERT_EQ(absents.size(), 1u);
    // Two entries from one record still get two keys. Other tests in the same process may already
    // have used some, so only the lower bound and the step of one are checked, not 10000 itself.
    ItemDicoPerso premier(moteur, absents[0]);
    ItemDicoPerso second(moteur, absents[0]);
    EXPECT_GE(premier.monIdentificateur, 10000);
    EXPECT_EQ(second.monIdentificateur, premier.monIdentificateur + 1);
    // Absent entries share this reserved number, so only `monIdentificateur` tells them apart.
    EXPECT_EQ(premier.monNumero, kValeurIdentificateurDicoPersoAbsent);
    EXPECT_EQ(premier.DonneNom().EnUTF8(), "voyageur");

    // Refreshing while the file is still away must leave the entry absent and not mark it as
    // changed.
    premier.Actualise();
    EXPECT_TRUE(premier.EstInaccessible());
    EXPECT_FALSE(premier.monChange);
    EXPECT_EQ(premier.DonneInfobulle().EnUTF8(), "Ce dictionnaire est introuvable");

    // Both files return to the path the entry recorded, which is where the refresh looks.
    for (const char* f : {"voyageur.qlf", "voyageur.xml"})
        fs::rename(monDossier / "ailleurs" / f, monDossier / f);
    const int cle = premier.monIdentificateur;
    // The refresh loads the dictionary, so `monNumero` becomes a real engine number while the key
    // stays at 10000 or above. From here the two differ, unlike in an entry built from a loaded
    // dictionary, where the key is the number: code holding a key must not pass it to the engine
    // as a number.
    premier.Actualise();
    EXPECT_TRUE(premier.monCharge);
    EXPECT_TRUE(premier.monPresent);
    EXPECT_TRUE(premier.monChange);
    EXPECT_EQ(premier.monIdentificateur, cle);
    EXPECT_NE(premier.monNumero, kValeurIdentificateurDicoPersoAbsent);
    EXPECT_EQ(premier.monNombreMots, 2);
    EXPECT_EQ(premier.monIdentifiant.EnUTF8(), identifiant);
    EXPECT_EQ(DonneNomIconeDico(premier).EnUTF8(), "bleu14");
}

// A dictionary created in this session is not yet written until its first word.
TEST_F(ItemsDicoPerso, UnDicoNeufNEstPasEncoreEcrit) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = CreeDico(moteur, "neuf", {});
    ItemDicoPerso neuf(moteur, numero, false);
    EXPECT_TRUE(neuf.monNonEcrit);
    // Unwritten is not missing: the entry counts as present and accessible.
    EXPECT_TRUE(neuf.EstPresent());
    EXPECT_FALSE(neuf.EstInaccessible());
    UniChaine message;
    auto mot = moteur.NouveauMot(2, U("premier"), numero);
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    // A new entry is built here because `neuf` took its state before the word was saved and has
    // not been refreshed.
    EXPECT_FALSE(ItemDicoPerso(moteur, numero, false).monNonEcrit);
}

TEST_F(ItemsDicoPerso, RangeesDeMots) {
    CtrlDicoPerso moteur(false);
    const unsigned char numero = CreeDico(moteur, "dico", {"zorglub"});
    const auto mots = moteur.DonneListeMotsDicoPerso(numero);
    ASSERT_EQ(mots.size(), 1u);
    // The state is the caller's argument, while the form, dictionary and language come from the
    // word.
    const ItemMot rangee(mots[0], 2);
    EXPECT_EQ(rangee.forme.EnUTF8(), "zorglub");
    EXPECT_EQ(rangee.etat, 2);
    EXPECT_EQ(rangee.dico, numero);
    EXPECT_EQ(rangee.langue, 1);

    // A row built without a word is the placeholder of an empty list: identifier 0 and no usable
    // language, hence no label.
    const ItemMot aucun;
    EXPECT_EQ(aucun.forme.EnUTF8(), "Aucun mot");
    EXPECT_EQ(aucun.identificateur, 0u);
    EXPECT_FALSE(aucun.langueUtilisable);
    EXPECT_TRUE(aucun.langueNonUtilisable);
    EXPECT_TRUE(DonneLibelleLangue(aucun).EstVide());

    // Mask 7: multilingual.
    MotDicoPerso sept = mots[0];
    // Changes only this copy; the stored word keeps mask 2.
    sept.monMasqueLangue = 7;
    const ItemMot multilingue(sept, 0);
    EXPECT_EQ(multilingue.langue, 3);
    EXPECT_TRUE(multilingue.langueUtilisable);
    EXPECT_EQ(DonneLibelleLangue(multilingue).EnUTF8(), "ml");
    EXPECT_EQ(DonneLibelleLangue(rangee).EnUTF8(), "fr");

    // The same word: same identifier and dictionary, whatever its form.
    ItemMot copie = rangee;
    copie.forme = U("autre");
    EXPECT_EQ(copie, rangee);
    // The number is only compared, so no dictionary needs to have it.
    copie.dico = numero + 1;
    EXPECT_FALSE(copie == rangee);

    // A row of an edited word.
    auto modifiable = moteur.DonneMotModifiable(numero, mots[0].Identificateur());
    const ItemMot edite(moteur, *modifiable, 0);
    EXPECT_EQ(edite, rangee);
    EXPECT_EQ(edite.forme.EnUTF8(), "zorglub");
}

TEST_F(ItemsDicoPerso, LeMotParDefautTientLaPlaceDuMotCourant) {
    CtrlDicoPerso moteur(false);
    const MotModifiableParDefaut defaut(moteur);
    EXPECT_TRUE(defaut.EstParDefaut());
    EXPECT_EQ(defaut.DonneNoDico(), kValeurIdentificateurDicoPersoInvalide);
    EXPECT_FALSE(defaut.EstNouveau());
    EXPECT_TRUE(defaut.Forme().EstVide());
    EXPECT_FALSE(defaut.DonneCategorie().EstVide());
}

} // namespace
