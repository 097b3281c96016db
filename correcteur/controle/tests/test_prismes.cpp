// The prisms of the corrector: the correction mode that a chosen prism gives, the prism shown, its
// title, the free search and the statistics' choices, the shares of the languages, and the pieces of
// text that a word result shows.

#include "ControleurEssai.h"
#include "ReglagesEssai.h"
#include "correcteur/controle/ResultatPrisme.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kScriptPrismes = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | orthographe | fr.ortho.x | dort\n";
const char16_t* const kTextePrismes = u"Le chat dorrt. Il mange bien.";

// Language and typography corrected together or not, for the length of a scope.
class EnsembleTemporaire {
public:
    explicit EnsembleTemporaire(bool ensemble)
        : monReglage(ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(
              clesLing::kLangueEtTypographieEnsemble)) {
        if (monReglage) {
            monAvant = monReglage->DonneValeurEntier();
            monReglage->MetsValeurEntier(ensemble ? 1 : 0);
        }
    }
    ~EnsembleTemporaire() {
        if (monReglage)
            monReglage->MetsValeurEntier(monAvant);
    }
    EnsembleTemporaire(const EnsembleTemporaire&) = delete;
    EnsembleTemporaire& operator=(const EnsembleTemporaire&) = delete;
    bool Existe() const { return monReglage != nullptr; }

private:
    Reglage* monReglage;
    int monAvant = 0;
};

class Prismes : public Controleur {
protected:
    CtrlCorrecteurImpl& Ouvre() {
        EXPECT_NE(OuvreScript(kScriptPrismes, kTextePrismes), nullptr);
        return *monControleur;
    }
    static const Prisme* P(std::uint32_t id) { return Prisme::TrouvePrisme(id); }
};

} // namespace

// Language and typography go together by default: the corrector opens in that mode.
TEST_F(Prismes, LeCorrecteurSOuvreDansLeModeDesReglages) {
    Scripte("langue | fr\n");
    {
        EnsembleTemporaire separes(false);
        ASSERT_TRUE(separes.Existe());
        EXPECT_EQ(Cree().DonneModeCorr(), 1);
    }
    EXPECT_TRUE(CtrlCorrecteurImpl::CorrigeLangueEtTypographieEnsemble());
    EXPECT_EQ(Cree().DonnePrismeCorrection(), Prisme::FiltreCorrLangueEtTypographie());
    EXPECT_EQ(monControleur->DonneModeCorr(), 3);
}

// A prism of detections takes the mode to language, except language and typography together when the
// settings join them; a mode's prism is the mode and is not shown as a prism; other prisms keep it.
TEST_F(Prismes, LePrismeChoisiDonneLeModeDeCorrection) {
    struct Cas {
        const char* nom;
        const Prisme* depart;
        bool ensemble;
        const Prisme* choisi;
        int mode;
        bool affiche; // shown as a prism of its own
        bool liste;
    };
    const Prisme* orthographe = P(101);
    const Prisme* lisibilite = P(303);
    const Cas cas[] = {
        {"typographie puis orthographe", Prisme::FiltreCorrTypo(), true, orthographe, 1, true, false},
        {"ensemble gardé", Prisme::FiltreCorrLangueEtTypographie(), true, orthographe, 3, true, false},
        {"ensemble quitté", Prisme::FiltreCorrLangueEtTypographie(), false, orthographe, 1, true, false},
        {"style puis orthographe", Prisme::FiltreCorrStyle(), true, orthographe, 1, true, false},
        {"langue puis typographie", Prisme::FiltreCorrLing(), true, Prisme::FiltreCorrTypo(), 2, false,
         false},
        {"typographie puis lisibilité", Prisme::FiltreCorrTypo(), true, lisibilite, 2, true, true},
        {"langue et typographie", Prisme::FiltreCorrLing(), false, Prisme::FiltreCorrLangueEtTypographie(), 3,
         false, false},
    };
    CtrlCorrecteurImpl& c = Ouvre();
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        EnsembleTemporaire ensemble(k.ensemble);
        c.ChangePrismeCourant(k.depart, false, false);
        ASSERT_EQ(c.DonnePrismeCorrection(), k.depart);
        c.ChangePrismeCourant(k.choisi, false, true);
        EXPECT_EQ(c.DonneModeCorr(), k.mode);
        EXPECT_EQ(c.DonnePrismeAffiche(), k.affiche ? k.choisi : nullptr);
        EXPECT_EQ(c.EstEnModeListe(), k.liste);
        EXPECT_EQ(c.EstEnModeLing(), (k.mode & 1) != 0 && !k.liste);
        EXPECT_EQ(c.EstEnModeTypo(), k.mode == 2 && !k.liste);
    }
}

// The style prism is the style mode, which the list shows section by section.
TEST_F(Prismes, LePrismeDuStyleMetEnModeStyleEtListe) {
    CtrlCorrecteurImpl& c = Ouvre();
    EXPECT_FALSE(c.EstEnModeStyle());
    EXPECT_EQ(c.DonneRacineListeDetections(), c.DonneListeDetections().DonneRacine());
    c.ChangePrismeCourant(Prisme::FiltreCorrStyle(), true, true);
    EXPECT_EQ(c.DonneModeCorr(), 4);
    EXPECT_TRUE(c.EstEnModeStyle());
    EXPECT_TRUE(c.EstEnModeListe());
    EXPECT_FALSE(c.EstEnModeLing());
    EXPECT_EQ(c.DonnePrismeAffiche(), nullptr);
    EXPECT_EQ(c.DonneRacineListeDetections(), c.DonneListeDetections().DonneSection(12));
    c.ChangePanneauStyle(1);
    EXPECT_EQ(c.DonneRacineListeDetections(), c.DonneListeDetections().DonneSection(11));

    // A prism with results of its own lists them under a root of its own.
    c.ChangePrismeCourant(P(303), false, false);
    ElementLDDParent* racine = c.DonneRacineListeDetections();
    ASSERT_NE(racine, nullptr);
    EXPECT_NE(racine, c.DonneListeDetections().DonneRacine());
    EXPECT_EQ(racine->DonneNombreEnfants(), 0);
}

// A prism that stands for its parent shows the parent; clicked while the parent is active, it only
// shows the prism of the moment again.
TEST_F(Prismes, UnPrismeQuiRemplaceSonParentAfficheLeParent) {
    const Prisme* mots = Prisme::FiltreStyleResRepetitions();
    ASSERT_TRUE(mots->RemplaceParent());
    CtrlCorrecteurImpl& c = Ouvre();
    c.ChangePrismeCourant(mots, false, false);
    EXPECT_EQ(c.DonnePrismeAffiche(), mots->DonneParent());
    EXPECT_FALSE(c.PeutChoisirPrisme(mots->DonneParent()));
    EXPECT_TRUE(c.PeutChoisirPrisme(mots));
    EXPECT_FALSE(c.PeutChoisirPrisme(nullptr));

    struct Cas {
        std::uint32_t presentes;
        const Prisme* affiche;
    };
    const Prisme* lisibilite = P(303);
    // French present and corrected: the parent is active, the click only refreshes.
    for (const Cas& k : {Cas{2, lisibilite}, Cas{0, mots->DonneParent()}}) {
        SCOPED_TRACE(k.presentes);
        c.MetsRepartitionLangues(k.presentes, {0, 100, 0}, false);
        c.ChangePrismeCourant(lisibilite, false, false);
        c.CliqueSurPrisme(mots, false, false, false);
        EXPECT_EQ(c.DonnePrismeAffiche(), k.affiche);
        EXPECT_FALSE(c.EstActionUtilisateur());
    }
}

// The title: the prism's path below its menu, then its count (the statistics' counts of the text).
TEST_F(Prismes, LeTitreDonneLeCheminDuPrismeEtSonCompte) {
    CtrlCorrecteurImpl& c = Ouvre();
    EXPECT_TRUE(c.DonneTitrePrisme().EstVide());
    c.MetsRepartitionLangues(2, {0, 100, 0}, false);
    struct Cas {
        std::uint32_t id;
        std::u16string titre;
    };
    const Cas cas[] = {
        {211, u"Style › Phrases longues : 0 occurrence"},
        {101, u"Orthographe : 1 détection"}, // "dorrt"
        {200, u"Révision : 0 occurrence"},
        {210, u""}, // the style mode: no prism shown
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.id);
        c.ChangePrismeCourant(P(k.id), false, false);
        EXPECT_EQ(c.DonneTitrePrisme().u16(), k.titre);
    }

    // The recurrent word chosen follows the prism's name, with its occurrences in the text.
    c.SelectionneMotsRecurrents(
        {sMotPourPrismeMots(MotPourPrismeMots(kFrancais, UniChaine("chat"), UniChaine("chat"), 1, 7))});
    EXPECT_EQ(c.DonnePrismeAffiche(), Prisme::FiltreMots());
    EXPECT_TRUE(c.EstPrismeDeMots());
    EXPECT_EQ(c.DonneTitrePrisme().u16(), u"Mots › chat : 1 occurrence");
}

// The free search cleans its text of extra blanks, searches it and shows its prism.
TEST_F(Prismes, LaRechercheLibreNettoieSonTexteEtAfficheSonPrisme) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.MetsChaineRecherche(UniChaine(u"  le \t chat  "));
    EXPECT_EQ(c.DonneChaineRecherche().u16(), u"le chat");
    c.EffectueRecherche();
    ASSERT_EQ(c.DonneFormesRecherche().size(), 1u);
    EXPECT_EQ(c.DonneFormesRecherche()[0].u16(), u"le chat");
    EXPECT_EQ(c.DonnePrismeAffiche(), Prisme::FiltreRechercheLibre());
    EXPECT_TRUE(c.EstPrismeDeMots());
    EXPECT_TRUE(c.EstEnModeListe());

    c.MetsChaineRecherche(UniChaine(u"   "));
    c.EffectueRecherche();
    EXPECT_TRUE(c.DonneFormesRecherche().empty());
}

// The free search's case is kept in the settings and read again by the next corrector.
TEST_F(Prismes, LaCasseDeLaRechercheSeGardeDansLesReglages) {
    const bool avant = Prisme::ReglageRespecterCasse();
    ReglagesEssai reglages;
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& c = Cree(&reglages);
    c.MetsRespecterCasse(true);
    EXPECT_TRUE(Prisme::ReglageRespecterCasse());
    const sdd::Valeur& ecrit = reglages.stock[UniChaine("prismes")][UniChaine("respecterCasse")];
    ASSERT_TRUE(ecrit.EstBooleen());
    EXPECT_TRUE(ecrit.DonneBooleen());

    reglages.stock[UniChaine("prismes")][UniChaine("respecterCasse")] = false;
    Cree(&reglages);
    EXPECT_FALSE(Prisme::ReglageRespecterCasse());
    monControleur.reset(); // before the settings go
    Prisme::MetsReglageRespecterCasse(avant);
}

// The etymology retained: with an origin, that origin and the languages chosen (all without any);
// without an origin, the languages chosen only.
TEST_F(Prismes, LesEtymologiesRetenuesSuiventLeChoixDesStatistiques) {
    CtrlCorrecteurImpl& c = Ouvre();
    struct Cas {
        std::uint8_t origineChoisie;
        std::vector<std::uint16_t> langues;
        std::uint8_t origine;
        std::uint16_t langue;
        bool retenue;
    };
    const Cas cas[] = {
        {3, {}, 3, 40, true},        {3, {}, 2, 40, false}, {3, {40}, 3, 40, true},
        {3, {40}, 3, 41, false},     {0, {}, 3, 40, false}, {0, {40, 41}, 5, 41, true},
        {0, {40, 41}, 5, 42, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.origineChoisie) + " " + std::to_string(k.langue));
        c.SelectionneEtymologies(k.origineChoisie, k.langues);
        EXPECT_EQ(c.DonnePrismeAffiche(), Prisme::FiltreEtymologie());
        EXPECT_EQ(c.EtymologieRetenue(k.origine, k.langue), k.retenue);
    }
    EXPECT_TRUE(c.EstEtymologieSelectionnee(41));
    EXPECT_EQ(c.DonneTitrePrisme().u16(), u"Étymologie : 0 occurrence");
}

// A text in one language alone, with both languages corrected and no paragraph mixing them, reads
// "texte français"; otherwise the share, with no-break spaces.
TEST_F(Prismes, LaPartDUneLangueSeLitEnPourcentageOuEnTexte) {
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& c = Cree();
    struct Cas {
        std::uint32_t presentes;
        std::array<double, 3> parts;
        bool melange;
        eLangue langue;
        std::u16string texte;
        bool multilingue;
    };
    const Cas cas[] = {
        {2, {0, 100, 0}, false, kFrancais, u"texte français", false},
        {4, {0, 0, 100}, false, kAnglais, u"texte anglais", false},
        {6, {0, 62.4, 37.6}, false, kFrancais, u"62\u00a0%\u00a0français", true},
        {6, {0, 62.4, 37.6}, false, kAnglais, u"38\u00a0%\u00a0anglais", true},
        {2, {0, 100, 0}, true, kFrancais, u"100\u00a0%\u00a0français", true},
        {2, {0, 100, 0}, false, kLangueIndefinie, u"", false},
    };
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const Cas& k = cas[i];
        SCOPED_TRACE(i);
        c.MetsRepartitionLangues(k.presentes, k.parts, k.melange);
        EXPECT_EQ(c.DonneChainePartLangue(k.langue).u16(), k.texte);
        EXPECT_EQ(c.EstMultilingue(), k.multilingue);
        EXPECT_EQ(c.DonnePartLangue(k.langue), k.parts[static_cast<std::size_t>(k.langue)]);
    }
}

// A word result shows its match and up to 100 characters on each side, never across a line break.
TEST(ExtraitsMots, LesContextesSArretentAuxSautsDeLigneEtACentCaracteres) {
    const std::u16string a(150, u'a'), b(150, u'b');
    struct Cas {
        std::u16string texte;
        std::u16string occurrence; // found once in the text
        int longueur;              // of the range taken (the match may hold a line break)
        ExtraitsMots attendu;
    };
    const Cas cas[] = {
        {u"Premier.\rLe chat dort.\rFin.",
         u"chat",
         4,
         {UniChaine(u"chat"), UniChaine(u"Le "), UniChaine(u" dort.")}},
        {a + u"chat" + b,
         u"chat",
         4,
         {UniChaine(u"chat"), UniChaine(std::u16string(100, u'a')), UniChaine(std::u16string(100, u'b'))}},
        {u"chat\u2029noir", u"chat", 9, {UniChaine(u"chat"), UniChaine(), UniChaine()}},
        {u"Un\nchat", u"chat", 4, {UniChaine(u"chat"), UniChaine(), UniChaine()}},
    };
    for (const Cas& k : cas) {
        FenCorrecteurSansAffichage fenetre;
        fenetre.AjouteTexte(UniChaine(k.texte), 0, 0);
        const int debut = static_cast<int>(k.texte.find(k.occurrence));
        SCOPED_TRACE(debut);
        const ExtraitsMots e = DonneExtraitsMots(fenetre, debut, debut + k.longueur);
        EXPECT_EQ(e.occurrence, k.attendu.occurrence);
        EXPECT_EQ(e.avant, k.attendu.avant);
        EXPECT_EQ(e.apres, k.attendu.apres);
    }
}

// Grouping keys: same text, same grouping object, same language.
TEST(CleDetectionPrisme, OrdreEtEgalite) {
    int x = 0, y = 0;
    const CleDetectionPrisme a{UniChaine("chat"), &x, kFrancais};
    EXPECT_EQ(a, (CleDetectionPrisme{UniChaine("chat"), &x, kFrancais}));
    for (const CleDetectionPrisme& autre : {CleDetectionPrisme{UniChaine("chats"), &x, kFrancais},
                                            CleDetectionPrisme{UniChaine("chat"), &y, kFrancais},
                                            CleDetectionPrisme{UniChaine("chat"), &x, kAnglais}}) {
        EXPECT_NE(a, autre);
        EXPECT_TRUE((a < autre) != (autre < a));
    }
}
