// What the contextual bar above the corrector's text shows, decided without widgets: the statistics
// field, which buttons show, the state of the quick-settings items, the face of a quick-settings
// button, the order of the language choices; and the controller's answers the bar asks for (the
// "other" correction mode, the alerts quick setting).

#include "ControleurEssai.h"
#include "PrefsEssai.h"
#include "application/Prefs.h"
#include "correcteur/controle/ContenuBarreContextuelle.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Contenu = ContenuBarreContextuelle;

const UniChaine kFrancais80(u"80\u00a0% fran\u00e7ais");
const UniChaine kAnglais20(u"20\u00a0% anglais");

// The runs of a text as (text, struck through, coloured) triples, for readable comparisons.
struct Morceau {
    std::u16string texte;
    bool barre = false;
    bool colore = false;
    friend bool operator==(const Morceau&, const Morceau&) = default;
    friend std::ostream& operator<<(std::ostream& flux, const Morceau& m) {
        return flux << '"' << UniChaine(m.texte).EnUTF8() << '"' << (m.barre ? " barré" : "")
                    << (m.colore ? " gris" : "");
    }
};

std::vector<Morceau> Morceaux(const TexteAttribue& texte) {
    std::vector<Morceau> morceaux;
    for (const TexteAttribue::Run& run : texte.DonneRuns())
        morceaux.push_back({texte.DonneTexte().u16().substr(static_cast<std::size_t>(run.debut),
                                                            static_cast<std::size_t>(run.longueur)),
                            run.attributs.barre.value_or(false), run.attributs.couleur.has_value()});
    return morceaux;
}

} // namespace

// A French text with 20 % English: prism name, bullet, the larger share first; a language that is
// not corrected is struck through; a text in one language shows its share only when partial.
TEST(ContenuBarreContextuelle, ChampStatistiques) {
    struct Cas {
        const char* nom;
        const char16_t* filtre;
        double fr, en;
        bool multilingue;
        std::uint32_t langues;
        std::vector<Morceau> attendu;
        bool menuLangue, centre;
    };
    const std::u16string fr = kFrancais80.u16(), en = kAnglais20.u16();
    const std::u16string puce = u"\u00a0\u2022\u00a0";
    const Cas cas[] = {
        {"deux langues corrigées",
         u"Langue",
         80,
         20,
         true,
         6,
         {{u"Langue", false, true}, {puce + fr + u", " + en, false, false}},
         true,
         true},
        {"français seulement",
         u"Langue",
         80,
         20,
         true,
         2,
         {{u"Langue", false, true}, {puce + fr + u", ", false, false}, {en, true, false}},
         true,
         true},
        {"anglais plus grand d'abord",
         u"",
         20,
         80,
         true,
         4,
         {{en + u", ", false, false}, {fr, true, false}},
         true,
         true},
        {"une langue entière, sans prisme", u"", 100, 0, false, 6, {}, false, false},
        {"une langue entière, avec prisme",
         u"Style",
         100,
         0,
         false,
         6,
         {{u"Style", false, true}},
         false,
         true},
        {"français partiel", u"", 60, 0, false, 6, {{fr, false, false}}, false, false},
        {"anglais partiel", u"", 0, 40, false, 6, {{en, false, false}}, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ChampStatistiquesBarre champ = Contenu::ComposeChampStatistiques(
            UniChaine(c.filtre), c.fr, c.en, kFrancais80, kAnglais20, c.multilingue, c.langues);
        EXPECT_EQ(Morceaux(champ.texte), c.attendu);
        EXPECT_EQ(champ.montreMenuLangue, c.menuLangue);
        EXPECT_EQ(champ.montreBoutonsCentre, c.centre);
    }
    // The prism name in dark grey.
    const ChampStatistiquesBarre champ =
        Contenu::ComposeChampStatistiques(UniChaine("Langue"), 80, 20, kFrancais80, kAnglais20, true, 6);
    EXPECT_EQ(champ.texte.DonneAttributsA(0).couleur, Contenu::CouleurNomFiltre());
}

// With the alerts hidden, the usage presets and the usage settings item are disabled; the typography
// items never are; the alerts item's title says what choosing it does.
TEST(ContenuBarreContextuelle, ValidationDesElementsDeReglages) {
    const std::uint16_t usageSoigne = 1u << 3;
    const std::uint16_t typoSoignee = 1u << 6;
    struct Cas {
        int tag;
        std::uint16_t choix;
        bool alertes;
        bool coche, actif;
    };
    const Cas cas[] = {
        {2, usageSoigne, true, false, true},
        {3, usageSoigne, true, true, true},
        {3, usageSoigne, false, true, false},
        {4, 0, false, false, false},
        {5, typoSoignee, false, false, true},
        {6, typoSoignee, false, true, true},
        {99, 0, true, true, true},
        {99, usageSoigne, true, false, true},
        {99, 0, false, true, false},
        {100, 0, false, true, true},
        {100, typoSoignee, true, false, true},
        {101, 0xFFFF, true, false, true},
        {102, 0xFFFF, true, false, true},
        {7, 0xFFFF, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " alertes " << c.alertes);
        const EtatElementReglage etat = Contenu::ValideElementReglage(c.tag, c.choix, c.alertes);
        EXPECT_EQ(etat.coche, c.coche);
        EXPECT_EQ(etat.actif, c.actif);
        EXPECT_EQ(etat.titre.has_value(), c.tag == 101);
    }
    EXPECT_EQ(*Contenu::ValideElementReglage(101, 0, true).titre, UniChaine("Masquer les alertes"));
    EXPECT_EQ(*Contenu::ValideElementReglage(101, 0, false).titre, UniChaine("Afficher les alertes"));
}

// The usage button shows outside typography mode, the typography button outside language mode,
// both in the other mode; the two typography buttons only in typography mode, when allowed.
TEST(ContenuBarreContextuelle, BoutonsDesReglagesRapides) {
    const std::uint64_t les2 = Contenu::kCommandeToutCorrigerTypo | Contenu::kCommandeToutDecorrigerTypo;
    struct Cas {
        const char* nom;
        bool ling, typo, autre;
        int mode;
        std::uint64_t commandes;
        BoutonsReglRapideBarre attendu;
    };
    const Cas cas[] = {
        {"langue", true, false, false, 1, les2, {true, false, false, false, 999}},
        {"typographie, les deux permis", false, true, false, 2, les2, {false, true, true, true, 999}},
        {"typographie, rétablir seulement",
         false,
         true,
         false,
         2,
         Contenu::kCommandeToutDecorrigerTypo,
         {false, true, false, true, 999}},
        {"autre", true, false, true, 3, les2, {true, true, false, false, 748}},
        {"style", false, false, false, 4, les2, {false, false, false, false, 999}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Contenu::DonneBoutonsReglRapide(c.ling, c.typo, c.autre, c.mode, c.commandes), c.attendu);
    }
}

TEST(ContenuBarreContextuelle, FaceDUnBoutonDeReglages) {
    EXPECT_EQ(Contenu::IndexFace({{2, false}, {3, true}, {99, true}}), 1);
    // The item 102 never stands on the button; no checked item gives no face.
    EXPECT_EQ(Contenu::IndexFace({{102, true}, {5, false}, {100, true}}), 2);
    EXPECT_EQ(Contenu::IndexFace({{102, true}, {5, false}}), -1);
    EXPECT_EQ(Contenu::IndexFace({}), -1);
    EXPECT_EQ(Contenu::TitreFace(UniChaine(u"Réglages personnalisés…")),
              UniChaine(u"Réglages personnalisés"));
    EXPECT_EQ(Contenu::TitreFace(UniChaine(u"A…b…")), UniChaine(u"Ab"));
    EXPECT_EQ(Contenu::TitreFace(UniChaine(u"Usage soigné")), UniChaine(u"Usage soigné"));
}

// Both languages first, then the interface language's own.
TEST(ContenuBarreContextuelle, OrdreDesChoixDeLangues) {
    EXPECT_EQ(Contenu::OrdreChoixLangues(kFrancais), (std::array<std::uint32_t, 3>{6, 2, 4}));
    EXPECT_EQ(Contenu::OrdreChoixLangues(kAnglais), (std::array<std::uint32_t, 3>{6, 4, 2}));
    EXPECT_EQ(Contenu::IndexChoixLangues(kFrancais, 4), 2);
    EXPECT_EQ(Contenu::IndexChoixLangues(kAnglais, 4), 1);
    EXPECT_EQ(Contenu::IndexChoixLangues(kAnglais, 6), 0);
    EXPECT_EQ(Contenu::IndexChoixLangues(kFrancais, 0), -1);
}

// The other mode: language and typography together (or any prism that is no mode), unless the prism
// shown lists something else than detections.
TEST_F(Controleur, EstEnModeAutre) {
    const char* const script = "langue | fr\nphrase | Le chat dort.\n";
    ASSERT_NE(OuvreScript(script, u"Le chat dort."), nullptr);
    CtrlCorrecteurImpl& c = *monControleur;
    struct Cas {
        const char* nom;
        const Prisme* correction;
        const Prisme* affiche;
        bool autre;
    };
    const Cas cas[] = {
        {"langue et typographie", Prisme::FiltreCorrLangueEtTypographie(), nullptr, true},
        {"langue et typographie, orthographe montrée", Prisme::FiltreCorrLangueEtTypographie(),
         Prisme::TrouvePrisme(101), true},
        {"langue et typographie, lisibilité montrée", Prisme::FiltreCorrLangueEtTypographie(),
         Prisme::TrouvePrisme(303), false},
        {"langue", Prisme::FiltreCorrLing(), nullptr, false},
        {"typographie", Prisme::FiltreCorrTypo(), nullptr, false},
        {"style", Prisme::FiltreCorrStyle(), nullptr, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        c.ChangePrismeCourant(k.correction, false, false);
        if (k.affiche)
            c.ChangePrismeCourant(k.affiche, false, false);
        ASSERT_EQ(c.DonnePrismeAffiche(), k.affiche);
        EXPECT_EQ(c.EstEnModeAutre(), k.autre);
    }
}

// The bar reads the alerts quick setting where the controller writes it.
TEST_F(Controleur, ReglageRapideAlertesLuOuIlEstEcrit) {
    PrefsLingPub prefsLing;
    PrefsEssai prefs(&prefsLing, nullptr);
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& c = Cree(&prefs);
    EXPECT_FALSE(c.DonneReglageRapideAlertes());
    c.MetsReglageRapideAlertes(true);
    EXPECT_TRUE(prefsLing.DonneReglageRapideAlertes());
    EXPECT_TRUE(c.DonneReglageRapideAlertes());
    c.MetsReglageRapideAlertes(false);
    EXPECT_FALSE(c.DonneReglageRapideAlertes());
    // The controller saves into its settings as it goes: before they do.
    monControleur.reset();
}
