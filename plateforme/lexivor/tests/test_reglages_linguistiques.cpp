/*
 * Tests the settings tree of the linguistic corrector and the whole life of its values: reading
 * and writing, cloning, comparing, presets, recommended values, validation and attachment to the
 * application's nodes. The shared fixture gives each of its tests a fresh set, which is changed by
 * key and then compared with a clone, a second set or a dictionary read back. Comparison yields
 * both an equality and a bit mask of impacts, and the two are checked separately. A few tests
 * touch state that outlives them, namely the active set, the shared preferences and the
 * environment variables, so they put back what they changed before they end.
 */
#include "fondrel/Exceptions.h"
#include "fondrel/Valeur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace clesLing;
using sdd::Valeur;
using RL = ReglagesLinguistiques;

namespace {

class ReglagesLinguistiquesTest : public testing::Test {
protected:
    // Looks in the fixture's own set only. For a clone or a second set, call DonneSousRacine on
    // that set, because a set does not act on another set's nodes.
    Reglage* Panneau(int liste) const { return r.DonneSousRacine(liste); }
    // The language sub-panel of a panel (French first, then English).
    Reglage* SousPanneau(int liste, eLangue langue) const {
        // Sub-panels are found by the language stored as their integer value, not by position, so
        // the tree test can check the order of the children independently.
        Reglage* panneau = Panneau(liste);
        for (int i = 0; i < panneau->DonneNombreEnfants(); ++i)
            if (panneau->DonneEnfant(i)->DonneValeurEntier() == langue)
                return panneau->DonneEnfant(i);
        return nullptr;
    }
    // An ASSERT here ends only this helper, not the calling test, which goes on with the setting
    // unchanged. The key is printed so that such a failure can be traced to its row.
    void Mets(RL& reglages, const char* cle, const Valeur& valeur) {
        Reglage* reglage = reglages.ChercheReglage(cle);
        ASSERT_NE(reglage, nullptr) << cle;
        ASSERT_TRUE(reglage->MetsValeurNative(valeur)) << cle;
    }
    // Gives an empty string when the action throws nothing. A caught exception yields at least the
    // separator, so even one without any text stays distinct from success. Exceptions of other
    // types pass through and fail the test.
    std::string MessageDe(const std::function<void()>& action) {
        try {
            action();
        } catch (const sdd::exceptions::ExceptionModuleQuillane& e) {
            return e.DonneMessage().EnUTF8() + " | " + e.DonneExplication().EnUTF8();
        }
        return {};
    }

    RL r;
};

// Collects the keys of one level only; nested dictionaries need a call of their own. The set makes
// comparisons independent of the order in which keys were written.
std::set<std::string> Cles(const Valeur& dictionnaire) {
    std::set<std::string> cles;
    for (const auto& [cle, valeur] : dictionnaire.DonneDictionnaire())
        cles.insert(cle.EnUTF8());
    return cles;
}

TEST_F(ReglagesLinguistiquesTest, LArbreOffreSesPanneauxEtSesSousPanneauxDeLangue) {
    Reglage* section = r.DonneReglage(RL::kListeSection, 0);
    ASSERT_EQ(section->DonneType(), eTypeReglageRacine);
    // The number of children is compared with the last panel's list number, so adding a panel or
    // renumbering the lists must keep the two in step.
    ASSERT_EQ(section->DonneNombreEnfants(), RL::kListeCourriels);

    for (int liste = RL::kListeLangues; liste <= RL::kListeCourriels; ++liste) {
        Reglage* panneau = Panneau(liste);
        ASSERT_NE(panneau, nullptr) << liste;
        EXPECT_EQ(panneau->DonneType(), eTypeReglagePanneau);
        EXPECT_EQ(panneau->DonneParent(), section);
        const bool avecLangues = liste <= RL::kListeStyle;
        // Both flags rely on the order of the list constants. The languages panel has language
        // sub-panels but no recommended values, hence the two different lower bounds.
        const bool avecBarre = liste >= RL::kListeOrthographe && liste <= RL::kListeStyle;
        EXPECT_EQ(panneau->PossedeAttributs(Reglage::kAttributValeursConseillees), avecBarre) << liste;
        if (avecLangues) {
            // Orthographe ends with the silenced words' pane, shared by both languages.
            const bool avecMotsIgnores = liste == RL::kListeOrthographe;
            ASSERT_EQ(panneau->DonneNombreEnfants(), avecMotsIgnores ? 3 : 2);
            EXPECT_EQ(panneau->DonneEnfant(0)->DonneType(), eTypeReglageSousPanneauLangue);
            EXPECT_EQ(SousPanneau(liste, kFrancais), panneau->DonneEnfant(0));
            EXPECT_EQ(SousPanneau(liste, kAnglais), panneau->DonneEnfant(1));
            if (avecMotsIgnores) {
                EXPECT_EQ(panneau->DonneEnfant(2)->DonneType(), eTypeReglagePanneauMaison);
                EXPECT_EQ(panneau->DonneEnfant(2)->DonneTitre(), UniChaine(clesLing::kPanneauMotsIgnores));
            }
        }
    }

    // Every stored setting has a label, a known prefix, and its own impact (the opening settings
    // change nothing the engine holds).
    for (int l = 0; l < r.DonneNombreListes(); ++l)
        for (int i = 0; i < r.DonneNombreReglages(l); ++i) {
            const Reglage* reglage = r.DonneReglage(l, i);
            const std::string& cle = reglage->DonneCle();
            // Nodes without a key are structure, such as panels, and have no stored value to
            // check.
            if (cle.empty())
                continue;
            EXPECT_FALSE(reglage->DonneLibelle().EstVide()) << cle;
            // The dot is part of each prefix, so "reglages." does not let a "reglagesEN." key
            // through by accident. The adult content keys are matched by their ending because they
            // sit at the top level of the dictionary.
            const bool connue = cle.starts_with("reglages.") || cle.starts_with("reglagesEN.") ||
                                cle.starts_with("dicoPerso.") || cle.starts_with("quilOups.") ||
                                cle.starts_with("complementsRecherche.") ||
                                cle.ends_with("FiltrerContenuAdulte") ||
                                // kept where the shared preferences keep the interface language
                                cle == clesLing::kLangueInterface;
            EXPECT_TRUE(connue) << cle;
            // Comparing two booleans checks both directions: an opening setting with an impact
            // fails, and so does any other stored setting without one.
            EXPECT_EQ(reglage->DonneImpact() == 0, l == RL::kListeOuverture) << cle;
            // Lists of strings have no recommended value even inside the panels that offer them.
            EXPECT_EQ(r.ADesValeursConseillees(cle), l >= RL::kListeOrthographe && l <= RL::kListeStyle &&
                                                         reglage->DonneType() != eTypeReglageListeDeChaines)
                << cle;
        }
}

TEST_F(ReglagesLinguistiquesTest, SerialiseEtDeserialiseSousLesQuatreCles) {
    Mets(r, kGuillemets, 2);
    Mets(r, kVarianteAnglais, int{RL::kAnglaisBritannique});
    Mets(r, clesLing::kLongueurMaxPhrase, 42);
    Mets(r, kDicoPersoActifs, Valeur(Valeur::Tableau{"Médecine", "Noms de famille"}));
    Mets(r, kDetectionPiecesJointes, false);
    Mets(r, kMoteurRecherche, 2);

    Valeur dictionnaire;
    r.Serialise(dictionnaire, eFiltreReglagesUtilisateur);
    // Each changed value above falls under one of these four top-level keys, except the search
    // engine, which is stored elsewhere.
    for (const char* cle : {"reglages", "reglagesEN", "dicoPerso", "quilOups"})
        EXPECT_TRUE(Cles(dictionnaire).contains(cle)) << cle;
    EXPECT_EQ(*dictionnaire.Chemin("reglages.typographie.guillemets"), Valeur(2));
    EXPECT_EQ(*dictionnaire.Chemin("reglagesEN.langues.variante"), Valeur(2));
    // The mail agent reads texts.
    EXPECT_EQ(*dictionnaire.Chemin(kDetectionPiecesJointes), Valeur("0"));
    // This setting was not changed, so its presence shows that the user filter also writes values
    // still at their default.
    EXPECT_EQ(*dictionnaire.Chemin(kCorrectionAutomatique), Valeur("1"));

    RL relus;
    // The sets must differ before reading; otherwise the equality checked afterwards would prove
    // nothing.
    EXPECT_FALSE(relus.Egal(r));
    relus.Deserialise(dictionnaire);
    EXPECT_TRUE(relus.Egal(r));
    EXPECT_EQ(relus.CalculeChgmtReglages(r), 0);
    EXPECT_EQ(relus.DonneValeurChaines(kDicoPersoActifs).size(), 2u);

    // The text forms of Reglages go through the same reading.
    RL parJSON;
    parJSON.DeserialiseDeJSON(r.SerialiseEnJSON());
    EXPECT_TRUE(parJSON.Egal(r));
}

// The word-data settings are stored under their keys and still read under their former names; a key
// of today wins over its former name.
// The interface language is the shared preferences' choice: a set starts from it, and only the active set
// hands them what it reads; an edited copy leaves them alone until its values reach the active set.
TEST_F(ReglagesLinguistiquesTest, SeulEnsembleActifDonneSaLangueDInterfaceAuxPreferencesPartagees) {
    PrefsLingPub* partagees = PrefsLingPub::Commun();
    // The shared preferences and the active set live as long as the process, so both are first
    // brought to the system language. In the dictionaries below, 1 is that choice and 3 is
    // English.
    partagees->MetsLangueInterface(PrefsLingPub::kLangueInterfaceSysteme);
    RL::ReglagesActifs()->Deserialise(Valeur::DepuisJSON(R"({"lexivor": {"langueInterface": 1}})"));
    EXPECT_EQ(RL().DonneLangueInterface(), PrefsLingPub::kLangueInterfaceSysteme);
    const Valeur anglais = Valeur::DepuisJSON(R"({"lexivor": {"langueInterface": 3}})");
    // The clone of the active set is not itself the active set: reading English into it changes
    // its own language and leaves the shared one on the system's.
    auto copie = RL::ReglagesActifs()->Clone();
    copie->Deserialise(anglais);
    EXPECT_EQ(copie->DonneLangueInterface(), PrefsLingPub::kLangueInterfaceAnglais);
    EXPECT_EQ(partagees->DonneLangueInterface(), PrefsLingPub::kLangueInterfaceSysteme);
    RL::ReglagesActifs()->Deserialise(anglais);
    EXPECT_EQ(partagees->DonneLangueInterface(), PrefsLingPub::kLangueInterfaceAnglais);
    // A choice that is not offered is refused.
    RL::ReglagesActifs()->Deserialise(Valeur::DepuisJSON(R"({"lexivor": {"langueInterface": 9}})"));
    EXPECT_EQ(partagees->DonneLangueInterface(), PrefsLingPub::kLangueInterfaceAnglais);
    // Puts the active set and the shared preferences back to the system language, since sets
    // created by later tests start from it.
    RL::ReglagesActifs()->Deserialise(Valeur::DepuisJSON(R"({"lexivor": {"langueInterface": 1}})"));
    EXPECT_EQ(partagees->DonneLangueInterface(), PrefsLingPub::kLangueInterfaceSysteme);
}

TEST_F(ReglagesLinguistiquesTest, LesReglagesDesMotsSeLisentAussiSousLeursAnciensNoms) {
    // The defaults matter below: each former name that is read must give a value other than its
    // default, or the reading would not show.
    EXPECT_FALSE(r.DonneValeurBooleen(kMotsFormeComplete));
    for (const char* cle : {kMotsSansExclusionsOptionnelles, kMotsVerbes, kMotsAdjectifs, kMotsAdverbes})
        EXPECT_TRUE(r.DonneValeurBooleen(cle)) << cle;
    RL anciens;
    // Adverbs appear under both names: the former says false, today's says true, and true is
    // expected. Adjectives appear under neither and keep their default of true.
    anciens.Deserialise(Valeur::DepuisJSON(R"({"reglages": {"style": {"repetitionsFormeComplete": true,
        "repetitionsVerbes": false, "repetitionsAdverbes": false, "motsAdverbes": true}}})"));
    EXPECT_TRUE(anciens.DonneValeurBooleen(kMotsFormeComplete));
    EXPECT_FALSE(anciens.DonneValeurBooleen(kMotsVerbes));
    EXPECT_TRUE(anciens.DonneValeurBooleen(kMotsAdverbes));
    EXPECT_TRUE(anciens.DonneValeurBooleen(kMotsAdjectifs));
    // Written back under today's keys.
    Valeur dictionnaire;
    anciens.Serialise(dictionnaire, eFiltreReglagesUtilisateur);
    ASSERT_NE(dictionnaire.Chemin(kMotsFormeComplete), nullptr);
    EXPECT_EQ(*dictionnaire.Chemin(kMotsFormeComplete), Valeur(true));
    // Former names are accepted for reading only; writing them too would leave two values for one
    // setting.
    EXPECT_EQ(dictionnaire.Chemin("reglages.style.repetitionsFormeComplete"), nullptr);
}

TEST_F(ReglagesLinguistiquesTest, LeMasqueDeChangementEstLOuDesImpacts) {
    struct Changement {
        const char* cle;
        Valeur valeur;
        unsigned impact;
    };
    // Each value must differ from the default of a new set, otherwise the change would raise no
    // impact. A setting with a new kind of impact deserves a row here.
    const std::vector<Changement> changements = {
        {kGuillemets, 2, RL::kImpactReanalyse},
        {kAnalyseAnglais, false, RL::kImpactLangues},
        {kDicoPersoProposerAjout, false, RL::kImpactAffichageCorrecteurs},
        {kWikipediaFiltrerContenuAdulte, true, RL::kImpactFenetres},
        {kCorrectionAutomatique, "0", RL::kImpactAgent},
        {kMoteurCartes, 1, RL::kImpactComplementsRecherche},
        {kDicoPersoActifs, Valeur(Valeur::Tableau{"Chimie"}), RL::kImpactDicosPerso},
        {kLongueurMaxPhraseEN, 40, RL::kImpactPrismes},
        {kAnalyseAuLancement, false, 0},
    };
    // Takes every pair once, a row with itself included: nine rows give 45 pairs. Quotation marks
    // with English analysis, for instance, must give kImpactReanalyse | kImpactLangues, while a
    // row paired with itself gives its single impact.
    for (std::size_t i = 0; i < changements.size(); ++i)
        for (std::size_t j = i; j < changements.size(); ++j) {
            auto copie = r.Clone();
            EXPECT_TRUE(copie->Egal(r));
            Mets(*copie, changements[i].cle, changements[i].valeur);
            Mets(*copie, changements[j].cle, changements[j].valeur);
            const int attendu = static_cast<int>(changements[i].impact | changements[j].impact);
            EXPECT_EQ(copie->CalculeChgmtReglages(r), attendu)
                << changements[i].cle << " " << changements[j].cle;
            // The mask does not depend on which of the two sets is the older one.
            EXPECT_EQ(r.CalculeChgmtReglages(*copie), attendu);
            // Holds even for the last row paired with itself, whose mask is 0. A zero mask
            // therefore means that nothing needs refreshing, not that the sets are equal.
            EXPECT_FALSE(copie->Egal(r));
        }
}

TEST_F(ReglagesLinguistiquesTest, UnCloneEstIndependantEtNonRattache) {
    Reglage racine(eTypeReglageRacine, "");
    // The original is attached before it is cloned, so that the missing parent of the clone's
    // section is a real result and not just the initial state.
    r.MetsRacineInterface(&racine);
    auto copie = r.Clone();
    EXPECT_EQ(copie->DonneReglage(RL::kListeSection, 0)->DonneParent(), nullptr);
    EXPECT_EQ(copie->DonneSousRacine(RL::kListeStyle)->DonneLibelle(),
              Panneau(RL::kListeStyle)->DonneLibelle());

    // The register starts at 2 in both sets; 3 in the clone must not show in the original.
    Mets(*copie, kRegistre, 3);
    EXPECT_EQ(r.DonneValeurEntier(kRegistre), 2);
    EXPECT_EQ(copie->DonneValeurEntier(kRegistre), 3);
    // The clone answers for its own nodes only.
    copie->MetsValeursConseillees(Panneau(RL::kListeStyle));
    // The panel passed was the original's, so the clone ignored it and keeps 3. Given its own
    // panel just below, it goes back to 2.
    EXPECT_EQ(copie->DonneValeurEntier(kRegistre), 3);
    copie->MetsValeursConseillees(copie->DonneSousRacine(RL::kListeStyle));
    EXPECT_EQ(copie->DonneValeurEntier(kRegistre), 2);

    // Not equal to a set of another class.
    Reglages vide;
    EXPECT_FALSE(r.Egal(vide));
}

TEST_F(ReglagesLinguistiquesTest, LesJeuxDeReglagesSAppliquentEtSeReconnaissent) {
    // The result is a mask with one bit for each matching preset, not a preset number; a new set
    // matches the recommended values alone.
    EXPECT_EQ(r.DonneJeuDeReglages(), 1u << RL::kJeuValeursConseillees);

    for (std::uint16_t jeu = RL::kJeuValeursConseillees; jeu <= RL::kJeuTypographieSoignee; ++jeu) {
        RL essai;
        // Leaving all presets first makes sure that the match found afterwards comes from applying
        // this one.
        Mets(essai, kApostrophe, 2); // matches no preset
        ASSERT_EQ(essai.DonneJeuDeReglages(), RL::kJeuPersonnalise);
        EXPECT_TRUE(essai.AppliqueJeuDeReglages(jeu));
        EXPECT_TRUE(essai.DonneJeuDeReglages() & (1u << jeu)) << jeu;
    }

    // The typography presets keep the rest: recommended values and careful typography together.
    RL soignee;
    soignee.AppliqueJeuDeReglages(RL::kJeuTypographieSoignee);
    // Strict equality, unlike the bit test in the loop: careful typography must no longer be
    // recognised as the recommended values.
    EXPECT_EQ(soignee.DonneJeuDeReglages(), 1u << RL::kJeuTypographieSoignee);
    EXPECT_EQ(soignee.DonneValeurEntier(kApostrophe), 1);
    EXPECT_EQ(soignee.DonneEspaceAvantPonctuationDouble(), RL::kEspaceFineInsecable);
    soignee.AppliqueJeuDeReglages(RL::kJeuValeursConseillees);
    EXPECT_EQ(soignee.DonneJeuDeReglages(), 1u << RL::kJeuValeursConseillees);

    // Limited to English, then an unknown preset.
    RL anglais;
    // The language mask confines the preset: the English apostrophe becomes 1 while the French one
    // stays at its recommended 3.
    anglais.AppliqueJeuDeReglages(RL::kJeuTypographieSoignee, kMasqueAnglais);
    EXPECT_EQ(anglais.DonneValeurEntier(kApostropheEN), 1);
    EXPECT_EQ(anglais.DonneValeurEntier(kApostrophe), 3);
    auto avant = anglais.Clone();
    // An unknown number is refused with false, and the clone taken just before shows that nothing
    // was changed on the way.
    EXPECT_FALSE(anglais.AppliqueJeuDeReglages(9));
    EXPECT_TRUE(anglais.Egal(*avant));
}

TEST_F(ReglagesLinguistiquesTest, ValeursConseilleesParPanneauEtParLangue) {
    EXPECT_TRUE(r.EstValeurConseillee());
    Mets(r, kGuillemets, 2);
    Mets(r, kGuillemetsEN, 1);
    Mets(r, kAnalyseFrancais, false); // no recommended value: never reset

    EXPECT_FALSE(r.EstValeurConseillee());
    EXPECT_TRUE(r.PeutRetablirValeursConseillees());
    // Quotation marks are at 2 instead of 1 in French and at 1 instead of 3 in English, so the
    // typography panel differs while the style panel does not.
    EXPECT_FALSE(r.EstValeurConseillee(Panneau(RL::kListeTypographie)));
    EXPECT_TRUE(r.EstValeurConseillee(Panneau(RL::kListeStyle)));
    EXPECT_FALSE(r.PeutRetablirValeursConseillees(Panneau(RL::kListeStyle)));
    // French analysis is off in this panel, yet the answer is true: settings without a recommended
    // value do not count as a difference.
    EXPECT_TRUE(r.EstValeurConseillee(Panneau(RL::kListeLangues))); // none there

    Reglage* typo = Panneau(RL::kListeTypographie);
    // With a language sub-panel the reset touches that language alone: English returns to 3 and
    // French keeps 2. Without one, as further down, the panel's two languages are reset.
    r.MetsValeursConseillees(typo, SousPanneau(RL::kListeTypographie, kAnglais));
    EXPECT_EQ(r.DonneValeurEntier(kGuillemetsEN), 3);
    EXPECT_EQ(r.DonneValeurEntier(kGuillemets), 2);
    EXPECT_TRUE(r.EstValeurConseillee(typo, SousPanneau(RL::kListeTypographie, kAnglais)));
    EXPECT_FALSE(r.EstValeurConseillee(typo, SousPanneau(RL::kListeTypographie, kFrancais)));

    r.MetsValeursConseillees(typo);
    EXPECT_TRUE(r.EstValeurConseillee(typo));
    r.MetsValeursConseillees();
    EXPECT_TRUE(r.EstValeurConseillee());
    // Even the reset of the whole set leaves French analysis off, as it has no recommended value
    // to return to.
    EXPECT_FALSE(r.DonneValeurBooleen(kAnalyseFrancais));
}

TEST_F(ReglagesLinguistiquesTest, ValidePanneauSignaleLesValeursIncoherentes) {
    struct Cas {
        const char* nom;
        std::function<void(RL&)> prepare;
        int liste;           // panel validated; -1 = the whole set
        const char* attendu; // part of the message; null = valid
    };
    // The bounds are tested on both sides: 4 and 201 are refused, 5 and 200 accepted. Mets stores
    // the wrong numbers without complaint, so it is ValidePanneau that has to catch them. A panel
    // answers only for its own settings, and a maximum length is not checked while long sentences
    // are switched off.
    const std::vector<Cas> cas = {
        {"défaut", [](RL&) {}, -1, nullptr},
        {"aucune langue",
         [this](RL& x) {
             Mets(x, kAnalyseFrancais, false);
             Mets(x, kAnalyseAnglais, false);
         },
         RL::kListeLangues, "au moins une langue"},
        {"aucune langue, autre panneau",
         [this](RL& x) {
             Mets(x, kAnalyseFrancais, false);
             Mets(x, kAnalyseAnglais, false);
         },
         RL::kListeStyle, nullptr},
        {"une langue suffit", [this](RL& x) { Mets(x, kAnalyseFrancais, false); }, RL::kListeLangues,
         nullptr},
        {"phrase trop courte", [this](RL& x) { Mets(x, clesLing::kLongueurMaxPhrase, 4); }, RL::kListeStyle,
         "entre 5 et 200 mots"},
        {"bornes admises",
         [this](RL& x) {
             Mets(x, clesLing::kLongueurMaxPhrase, 5);
             Mets(x, kLongueurMaxPhraseEN, 200);
         },
         RL::kListeStyle, nullptr},
        {"anglais trop long", [this](RL& x) { Mets(x, kLongueurMaxPhraseEN, 201); }, -1, "anglais"},
        {"réglage désactivé",
         [this](RL& x) {
             Mets(x, clesLing::kLongueurMaxPhrase, 1);
             Mets(x, kPhrasesLongues, false);
         },
         RL::kListeStyle, nullptr},
    };
    for (const Cas& c : cas) {
        RL x;
        c.prepare(x);
        // A null panel asks for the validation of the whole set.
        Reglage* panneau = c.liste < 0 ? nullptr : x.DonneSousRacine(c.liste);
        const std::string message = MessageDe([&] { x.ValidePanneau(panneau); });
        if (!c.attendu)
            EXPECT_EQ(message, "") << c.nom;
        else
            EXPECT_NE(message.find(c.attendu), std::string::npos) << c.nom << " : " << message;
    }
}

TEST_F(ReglagesLinguistiquesTest, LesPointsDAttacheNeRattachentQuUneFois) {
    // Stand-ins for the application's nodes.
    Reglage racine(eTypeReglageRacine, "");
    Reglage ouverture(eTypeReglageGroupe, "Ouverture");
    Reglage controle(eTypeReglagePanneau, "Contrôle d’accès");
    Reglage complements(eTypeReglageGroupe, "Compléments de recherche");

    // The second round hands in the same nodes again and must add no child. The null group must be
    // accepted and leave the earlier attachment in place.
    for (int fois = 0; fois < 2; ++fois) {
        r.MetsRacineInterface(&racine);
        r.MetsGroupeOuverture(&ouverture);
        r.MetsPanneauControleAcces(&controle);
        r.MetsGroupeComplements(&complements);
        r.MetsGroupeComplementsBis(&complements);
        r.MetsGroupeOuverture(nullptr);
    }
    ASSERT_EQ(racine.DonneNombreEnfants(), 1);
    EXPECT_EQ(racine.DonneEnfant(0), r.DonneReglage(RL::kListeSection, 0));
    // The two opening settings and the interface language.
    EXPECT_EQ(ouverture.DonneNombreEnfants(), 3);
    EXPECT_EQ(controle.DonneNombreEnfants(), 2);
    // Two attachment calls receive this same node, yet it ends with two children after four calls
    // in all.
    ASSERT_EQ(complements.DonneNombreEnfants(), 2);
    EXPECT_EQ(complements.DonneEnfant(0)->DonneCle(), kAccesRechercheWeb);
    EXPECT_EQ(complements.DonneEnfant(1)->DonneType(), eTypeReglagePanneauMaison);
    EXPECT_EQ(complements.DonneEnfant(1)->DonneLibelle(), UniChaine("ComplementsUtilisateur"));

    // Operations on the application's nodes reach the attached settings.
    Mets(r, kTraitsUnion, false);
    // The root belongs to the application, not to the set; the request goes down through the
    // attached section to the settings below it.
    EXPECT_FALSE(r.EstValeurConseillee(&racine));
    r.MetsValeursConseillees(&racine);
    EXPECT_TRUE(r.EstValeurConseillee());
    Mets(r, kLongueurMaxPhraseEN, 300);
    EXPECT_NE(MessageDe([&] { r.ValidePanneau(&racine); }), "");
    // The sentence length of 300 is still wrong, but it is not under this group, so validating the
    // group alone passes.
    EXPECT_EQ(MessageDe([&] { r.ValidePanneau(&ouverture); }), "");
}

// Uses no fixture, because the test itself must decide which tree is destroyed first.
TEST(ReglagesLinguistiquesAttache, LesDeuxArbresSeDetruisentDansLOrdreQuOnVeut) {
    auto racine = std::make_unique<Reglage>(eTypeReglageRacine, "");
    {
        RL reglages;
        reglages.MetsRacineInterface(racine.get());
        EXPECT_EQ(racine->DonneNombreEnfants(), 1);
    }
    // The set went first and had to withdraw its section from the root, which would otherwise keep
    // a pointer to a destroyed node.
    EXPECT_EQ(racine->DonneNombreEnfants(), 0);

    RL reglages;
    reglages.MetsRacineInterface(racine.get());
    racine.reset();
    // Here the root went first; the section's parent must be cleared, or the set would later reach
    // into freed memory.
    EXPECT_EQ(reglages.DonneReglage(RL::kListeSection, 0)->DonneParent(), nullptr);
}

TEST_F(ReglagesLinguistiquesTest, LeFiltreUnNEcritQueLesReglagesVerrouilles) {
    Valeur verrouilles;
    r.Serialise(verrouilles, eFiltreReglagesVerrouillays);
    EXPECT_EQ(Cles(verrouilles),
              (std::set<std::string>{"complementsRecherche", "dictionnairesFiltrerContenuAdulte",
                                     "wikipediaFiltrerContenuAdulte"}));
    EXPECT_EQ(
        Cles(*verrouilles.Chemin("complementsRecherche")),
        (std::set<std::string>{"accesRechercheWeb", "complementsUtilisateur", "moteurCartes", "moteurGDT",
                               "moteurRecherche", "moteurTermium", "wikipediaAccesPermis"}));
    EXPECT_EQ(*verrouilles.Chemin(kMoteurGDT), Valeur(true));

    // A locked dictionary read back sets only those.
    Mets(r, kMoteurTermium, false);
    Mets(r, kGuillemets, 2);
    verrouilles = Valeur();
    r.Serialise(verrouilles, eFiltreReglagesVerrouillays);
    RL relus;
    relus.Deserialise(verrouilles);
    EXPECT_FALSE(relus.DonneValeurBooleen(kMoteurTermium));
    EXPECT_EQ(relus.DonneValeurEntier(kGuillemets), 1);
}

TEST_F(ReglagesLinguistiquesTest, DesDictionnairesEtrangersOuMalFormesLaissentLesValeurs) {
    // Each text must leave a new set untouched. They cover wrong types, choices not offered (9),
    // numbers out of range (1000, 0), a fraction, both languages switched off together, a list
    // with one wrong element, a dotted path used as a plain key, a number too large for a 32-bit
    // integer, and roots that are not dictionaries.
    const char* const textes[] = {
        R"({"reglages": 3})",
        R"({"reglages": {"typographie": {"guillemets": "oui"}}})",
        R"({"reglages": {"typographie": {"guillemets": 9}}})",
        R"({"reglages": {"style": {"longueurMaxPhrase": 1000}}})",
        R"({"reglages": {"style": {"distanceRepetitions": 0}}})",
        R"({"reglages": {"style": {"registre": 4.5}}})",
        R"({"reglages": {"langues": {"francais": false}}, "reglagesEN": {"langues": {"anglais": false}}})",
        R"({"quilOups": {"correctionAutomatique": "peut-être"}})",
        R"({"dicoPerso": {"actifs": ["Médecine", 3]}})",
        R"({"reglages.typographie.guillemets": 2, "inconnu": {"a": 1}})",
        R"({"complementsRecherche": {"moteurRecherche": 99999999999}})",
        R"([1, 2, 3])",
        R"("reglages")",
    };
    for (const char* texte : textes) {
        RL x;
        x.Deserialise(Valeur::DepuisJSON(texte));
        EXPECT_TRUE(x.Egal(r)) << texte;
    }

    // A well-formed partial dictionary changes only what it holds.
    RL x;
    x.Deserialise(Valeur::DepuisJSON(R"({"quilOups": {"detectionPiecesJointes": "0"},
                                         "reglages": {"langues": {"francais": false}}})"));
    EXPECT_FALSE(x.DonneValeurBooleen(kDetectionPiecesJointes));
    // Switching French off alone is accepted, unlike the text above that switches off both
    // languages.
    EXPECT_EQ(x.DonneLanguesAnalyse(), kMasqueAnglais);
    EXPECT_EQ(x.CalculeChgmtReglages(r), static_cast<int>(RL::kImpactAgent | RL::kImpactLangues));
}

TEST_F(ReglagesLinguistiquesTest, ComplementsDeRechercheOntChange) {
    auto copie = r.Clone();
    EXPECT_FALSE(RL::ComplementsDeRechercheOntChange(r, *copie));
    // A change outside the search complements must not be reported, even though the sets are no
    // longer equal.
    Mets(*copie, kGuillemets, 2);
    EXPECT_FALSE(RL::ComplementsDeRechercheOntChange(r, *copie));
    Mets(*copie, kComplementsUtilisateur, Valeur(Valeur::Tableau{"Larousse|https://www.larousse.fr/{1}"}));
    EXPECT_TRUE(RL::ComplementsDeRechercheOntChange(r, *copie));
    EXPECT_TRUE(RL::ComplementsDeRechercheOntChange(*copie, r));
}

TEST_F(ReglagesLinguistiquesTest, LectureParCleEtDependances) {
    EXPECT_EQ(r.DonneLanguesAnalyse(), kMasqueLangues);
    EXPECT_EQ(r.DonneEspaceAvantDeuxPoints(), RL::kEspaceInsecable);
    EXPECT_TRUE(r.EstActif(kAccords));
    // The two failures differ in type: an unknown key throws the module's exception, while reading
    // a list as a boolean throws an int. Callers that catch only the first will not see the
    // second.
    EXPECT_THROW(r.DonneValeurBooleen("reglages.inexistant"), sdd::exceptions::ExceptionModuleQuillane);
    EXPECT_THROW(r.DonneValeurBooleen(kDicoPersoActifs), int);

    // British spelling options leave with the British variant.
    Mets(r, kVarianteAnglais, int{RL::kAnglaisBritannique});
    Mets(r, kOrthographeOxford, true);
    // The dependency between settings is applied by ReglageAChange, called here after each change
    // of variant. The Oxford option survives while the variant is British and is switched off once
    // it becomes Canadian.
    r.ReglageAChange(r.ChercheReglage(kVarianteAnglais));
    EXPECT_TRUE(r.DonneValeurBooleen(kOrthographeOxford));
    Mets(r, kVarianteAnglais, int{RL::kAnglaisCanadien});
    r.ReglageAChange(r.ChercheReglage(kVarianteAnglais));
    EXPECT_FALSE(r.DonneValeurBooleen(kOrthographeOxford));
}

TEST(ReglagesLinguistiquesActifs, UnSeulJeuActifEtSonEtatDInitialisation) {
    EXPECT_EQ(RL::ReglagesActifs(), RL::ReglagesActifs());

    // This flag is shared by the whole process, so its value is kept and put back at the end.
    const bool pretsAvant = PrefsLingPub::Commun()->SontReglagesPrets();
    PrefsLingPub::Commun()->MetsReglagesPrets(false);
    EXPECT_FALSE(RL::ReglagesInitialises());
    RL::MetsReglagesInitialises(true);
    EXPECT_TRUE(RL::ReglagesInitialises());
    RL::MetsReglagesInitialises(false);
    PrefsLingPub::Commun()->MetsReglagesPrets(true); // what InitLib does once a language loaded
    // Either flag is enough: the set's own was just cleared, and the shared preferences' flag
    // alone makes the answer true.
    EXPECT_TRUE(RL::ReglagesInitialises());
    PrefsLingPub::Commun()->MetsReglagesPrets(pretsAvant);
}

} // namespace

// The English variety of a new set follows the user's locale.
TEST(VarianteAnglaisParDefaut, LaLocaleChoisitLaVariete) {
    struct Cas {
        const char* locale;
        RL::eVarianteAnglais variete;
    };
    // Encoding and modifier after the locale name are ignored, as en_GB@euro shows. The region
    // counts only with English: en_CA gives Canadian, fr_CA no preference. An English region
    // without a variety of its own, such as en_AU, gives no preference either.
    for (const Cas& c : {Cas{"en_GB.UTF-8", RL::kAnglaisBritannique}, Cas{"en_GB", RL::kAnglaisBritannique},
                         Cas{"en_GB@euro", RL::kAnglaisBritannique}, Cas{"en_CA.UTF-8", RL::kAnglaisCanadien},
                         Cas{"en_US.UTF-8", RL::kAnglaisAmericain}, Cas{"en_AU.UTF-8", RL::kAnglaisIndifferent},
                         Cas{"fr_FR.UTF-8", RL::kAnglaisIndifferent}, Cas{"fr_CA.UTF-8", RL::kAnglaisIndifferent},
                         Cas{"C.UTF-8", RL::kAnglaisIndifferent}, Cas{"", RL::kAnglaisIndifferent}})
        EXPECT_EQ(RL::VarianteAnglaisPourLocale(c.locale), c.variete) << c.locale;

    // A new set takes it from the environment: LC_ALL first, then LC_MESSAGES, then LANG.
    struct Environnement {
        std::string nom, avant;
        // Tells a variable that was unset from one that was set but empty, so that each is
        // restored as it was.
        bool existait;
    };
    std::vector<Environnement> sauves;
    for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valeur = std::getenv(nom);
        sauves.push_back({nom, valeur ? valeur : "", valeur != nullptr});
    }
    // LC_ALL would win over the two variables set next and hide their effect.
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "en_CA.UTF-8", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    // LC_MESSAGES says Canada and LANG says Britain, so Canadian proves the order; once
    // LC_MESSAGES is removed, LANG decides.
    EXPECT_EQ(RL().DonneValeurEntier(kVarianteAnglais), RL::kAnglaisCanadien);
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(RL().DonneValeurEntier(kVarianteAnglais), RL::kAnglaisBritannique);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(RL().DonneValeurEntier(kVarianteAnglais), RL::kAnglaisIndifferent);
    // The checks above are EXPECT and not ASSERT so that this loop still runs after a failure;
    // otherwise later tests would inherit the altered environment.
    for (const Environnement& e : sauves)
        if (e.existait)
            setenv(e.nom.c_str(), e.avant.c_str(), 1);
        else
            unsetenv(e.nom.c_str());
}
