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
    struct Retablis {
        std::string regle;
        ~Retablis() { lexivor::ReglesNonSignalees::Commun().Retire({regle}); }
    } retablis{regle};
    lexivor::ReglesNonSignalees::Commun().Ajoute({regle});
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
    EXPECT_FALSE(lexivor::ReglesNonSignalees::Commun().Contient(regle));
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Réactiver « ronronne »");
    ASSERT_TRUE(maFenetre->Annule());
    EXPECT_TRUE(lexivor::ReglesNonSignalees::Commun().Contient(regle));
    ASSERT_TRUE(maFenetre->Refais());
    EXPECT_FALSE(lexivor::ReglesNonSignalees::Commun().Contient(regle));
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
