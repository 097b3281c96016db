// The commands' verbs carried through to the text: a command of the window or of a menu collects its
// cases, the treatment applies them, and the window's undo stack takes them back.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/MotsPersonnels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CommandesVerbes : public Controleur {
protected:
    // The scripted document, its corrections written into its text; the window's undo reaches the
    // controller as the real window's does.
    CtrlCorrecteurImpl& Ouvre(const char* script, const std::u16string& texte) {
        Scripte(script);
        CtrlCorrecteurImpl& c = Cree();
        maFenetre->monApresUndoRedo = [&c] { c.ApresUndoRedo(); };
        OuvreDocumentEssai(texte, true);
        return c;
    }
};

} // namespace

// "Tout corriger" then "Tout rétablir" of the typography, with the real engine: the second command's bit
// lies above 32 bits and still reaches its treatment; each is one entry of the undo stack, and undoing the
// restore corrects again.
TEST_F(ControleurMoteurReel, ToutCorrigerPuisToutRetablirLaTypographie) {
    const std::u16string original = u"Il dit: oui. Elle dit: non. Nous partirons demain.";
    DocumentCorrigeEssai document(original);
    document.zoneEnMemoire = true;
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& c = *monControleur;
    maFenetre->monApresUndoRedo = [&c] { c.ApresUndoRedo(); };
    c.AjusteCommandes();
    ASSERT_TRUE(c.DonneMasqueCommandes() & CmdToutCorrigerTypo);
    EXPECT_FALSE(c.DonneMasqueCommandes() & CmdToutRetablirTypo);

    c.ExecuteCommande(CmdToutCorrigerTypo, false, 0, false);
    const std::u16string corrige = document.monTexte;
    EXPECT_EQ(corrige.find(u"dit:"), std::u16string::npos) << "les deux deux-points ont leur espace";
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Tout corriger");
    ASSERT_TRUE(c.DonneMasqueCommandes() & CmdToutRetablirTypo);
    EXPECT_FALSE(c.DonneMasqueCommandes() & CmdToutCorrigerTypo);

    c.ExecuteCommande(CmdToutRetablirTypo, false, 0, false);
    EXPECT_EQ(document.monTexte, original);
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Tout rétablir");
    EXPECT_EQ(maFenetre->mesUndo.size(), 2u);
    ASSERT_TRUE(maFenetre->Annule());
    EXPECT_EQ(document.monTexte, corrige);
}

// "Réactiver" from the row menu on a case whose rule is no longer reported reports the rule again, as
// one undo entry labelled "Réactiver"; undoing it stops reporting the rule once more.
TEST_F(CommandesVerbes, ReactiverUneRegleQuiNEstPlusSignalee) {
    const std::string regle = "fr.alerte.verbes";
    const MotsSilenciesOublies oublies;
    Profil::Commun()->AjouteMotIgnore(MotIgnore(UniChaine("ronronne"), UniChaine("Alerte"), UniChaine(), UniChaine(), {regle}));
    CtrlCorrecteurImpl& c = Ouvre(("langue | fr\nphrase | Le chat ronronne.\n"
                                   "detection | 2 | 1 | langue | " + regle + " | -\n").c_str(),
                                  u"Le chat ronronne.");
    Affichage* r = c.DonneFlux().DonneAffichee(0);
    ASSERT_NE(r, nullptr);
    Detection* rangee = nullptr;
    for (Detection* d : r->DonneConteneur(2)->DonneDetections())
        if (d->DonneEtat() == 3)
            rangee = d;
    ASSERT_NE(rangee, nullptr) << "la règle n'est plus signalée";
    maFenetre->mesRangeesSelectionnees = {rangee};
    maFenetre->monFocusListe = true;
    c.AjusteCommandes();
    ASSERT_TRUE(c.DonneMasqueCommandes() & CmdReactiver);

    c.ExecuteCommande(CmdReactiver, true, 0, false);
    EXPECT_FALSE(Profil::Commun()->NeSignalePlus(u"ronronne", regle));
    EXPECT_EQ(Profil::Commun()->DonneNombreMotsIgnores(), 0u) << "l’enregistrement est parti";
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Réactiver « ronronne »");
    ASSERT_TRUE(maFenetre->Annule());
    EXPECT_TRUE(Profil::Commun()->NeSignalePlus(u"ronronne", regle));
    ASSERT_TRUE(maFenetre->Refais());
    EXPECT_FALSE(Profil::Commun()->NeSignalePlus(u"ronronne", regle));
}

// With the real engine, a misspelled word that has proposals is a case to correct: "Corriger" from the
// text writes the first proposal into the document, and undoing it brings the word back. A word the
// dictionaries have nothing close to stays unknown: it can be ignored, not corrected.
TEST_F(ControleurMoteurReel, UnMotMalOrthographieSeCorrigeDepuisLeTexte) {
    const std::u16string original = u"Le chatt dort sur le lit. Le mot qzxwvk est inconnu.";
    DocumentCorrigeEssai document(original);
    document.zoneEnMemoire = true;
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& c = *monControleur;
    maFenetre->monApresUndoRedo = [&c] { c.ApresUndoRedo(); };
    Affichage* r = c.DonneFlux().DonneAffichee(0);
    ASSERT_NE(r, nullptr);
    // The proposals come from the spelling cache a little after the analysis; on a loaded machine
    // they may come after the sentence was shown, and reach it when it is refreshed.
    ASSERT_TRUE(Attends([&] {
        r->RafraichisDetections();
        c.SelectionneJetonDe(r, 1, false, false, false);
        c.AjusteCommandes();
        return (c.DonneMasqueCommandes() & CmdCorriger) != 0;
    }));
    c.ExecuteCommande(CmdCorriger, false, 0, false);
    EXPECT_EQ(document.monTexte.substr(0, 12), u"Le chat dort");
    ASSERT_TRUE(maFenetre->Annule());
    EXPECT_EQ(document.monTexte, original);

    Affichage* inconnu = c.DonneFlux().DonneAffichee(1);
    ASSERT_NE(inconnu, nullptr);
    const int jeton = JetonDuMot(inconnu, "qzxwvk");
    ASSERT_GE(jeton, 0);
    ASSERT_TRUE(c.SelectionneJetonDe(inconnu, jeton, false, false, false));
    c.AjusteCommandes();
    EXPECT_TRUE(c.DonneMasqueCommandes() & CmdIgnorer);
    EXPECT_FALSE(c.DonneMasqueCommandes() & CmdCorriger);
}

// "Ne plus signaler" on a word keeps one record in the shared profile (the word, the alert's title
// and detail, its bubble, the rules of its detections), and only that word stops being reported: the
// same alert on another word stays. "Réactiver" on the silenced case takes the record away.
TEST_F(CommandesVerbes, NePlusSignalerTaitCeMotSeulementEtReactiverLeRend) {
    const MotsSilenciesOublies oublies;
    const std::string regle = "fr.alerte.verbes";
    const std::string detection = "detection | 2 | 1 | langue | " + regle + " | - | Verbe rare | Un verbe rare.\n";
    CtrlCorrecteurImpl& c = Ouvre(("langue | fr\nphrase | Le chat ronronne.\n" + detection +
                                   "phrase | Le chien ronfle.\n" + detection)
                                      .c_str(),
                                  u"Le chat ronronne. Le chien ronfle.");
    Affichage* premiere = c.DonneFlux().DonneAffichee(0);
    Affichage* seconde = c.DonneFlux().DonneAffichee(1);
    ASSERT_TRUE(premiere && seconde);
    const auto rangee = [](Affichage* r) { return r->DonneConteneur(2)->DonneDetections().front(); };
    const auto choisis = [&](Affichage* r) {
        maFenetre->mesRangeesSelectionnees = {rangee(r)};
        maFenetre->monFocusListe = true;
        c.AjusteCommandes();
    };
    choisis(premiere);
    ASSERT_TRUE(c.DonneMasqueCommandes() & CmdNePlusSignaler);
    c.ExecuteCommande(CmdNePlusSignaler, true, 0, false);

    const std::vector<MotIgnore> mots = Profil::Commun()->DonneCopieMotsIgnores();
    ASSERT_EQ(mots.size(), 1u);
    EXPECT_EQ(mots[0].DonneMot(), UniChaine("ronronne"));
    EXPECT_EQ(mots[0].DonneTexteAlerte(), UniChaine("Verbe rare"));
    EXPECT_EQ(mots[0].DonneTexteDetail(), UniChaine("(verbe rare)"));
    EXPECT_FALSE(mots[0].DonneXMLAlerte().EstVide());
    EXPECT_EQ(mots[0].DonneRegles(), std::set<std::string>{regle});
    EXPECT_EQ(rangee(premiere)->DonneEtat(), 3);
    EXPECT_EQ(rangee(seconde)->DonneEtat(), 0) << "l’autre mot reste signalé";

    choisis(premiere);
    ASSERT_TRUE(c.DonneMasqueCommandes() & CmdReactiver);
    c.ExecuteCommande(CmdReactiver, true, 0, false);
    EXPECT_EQ(Profil::Commun()->DonneNombreMotsIgnores(), 0u);
    EXPECT_EQ(rangee(premiere)->DonneEtat(), 0);
}
