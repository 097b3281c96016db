// The corrector's window and application events (reading the document again when the window comes
// back, the host closing the document), the notices of the settings, and the status text.

#include "ControleurEssai.h"
#include "ReglagesEssai.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondrel/Reglage.h"
#include "MasqueIgnorees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Exercises how a corrector reacts to events coming from outside it. A scripted engine analyses a
// small French text, then a test raises a window, application, host or settings event and reads
// the traces it left: the document's journal, the calls recorded by the window, the alerts
// received by the delegate. These traces accumulate, so a test empties the ones it reads just
// before the event. The first activation of a window reads nothing, so tests about later
// activations spend one beforehand.
constexpr const char* kScriptEvenementsFenetre = "langue | fr\n"
                                "phrase | Le chat dorrt.\n"
                                "detection | 2 | 1 | orthographe | fr.ortho.mot-inconnu | dort\n"
                                "phrase | Il pleut beaucop.\n"
                                "detection | 2 | 1 | orthographe | fr.ortho.mot-inconnu | beaucoup\n";
// The script's two sentences joined by one space. The selection test writes out positions in this
// text, so changing a letter here means changing the script and those positions too.
constexpr const char16_t* kTexteEvenementsFenetre = u"Le chat dorrt. Il pleut beaucop.";

// A test may call Ouvre several times, once per case; the loops that do so spend the first
// activation again after each call.
class EvenementsFenetre : public Controleur {
protected:
    // The two sentences shown whole, the controller subscribed to the test's settings.
    void Ouvre(const char* script = kScriptEvenementsFenetre, const std::u16string& texte = kTexteEvenementsFenetre) {
        Scripte(script);
        Cree(&monReglages);
        // The fixture owns the document and lends the controller a bare pointer. When Ouvre is
        // called again, this assignment destroys the previous document.
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        // ASSERT_ macros need a function returning void, and a failure leaves Ouvre only: the
        // calling test still runs on.
        ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        // Waiting for the end of the analysis gives every test the same settled starting point.
        ASSERT_TRUE(Attends([&] { return Termine(); }));
    }
    // True when the journal holds an entry beginning with "resynchronise". The answer covers
    // everything since the journal was last emptied, not just the latest event.
    bool Relu() const {
        const auto& j = monDocument->journal;
        return std::any_of(j.begin(), j.end(), [](const std::string& e) { return e.starts_with("resynchronise"); });
    }
    // The text changed in the host since the last reading.
    void ModifieHote() {
        // Emptied here so that the next Relu speaks only of what follows the change.
        monDocument->journal.clear();
        monDocument->modifie = true;
    }
    // Counts by exact message, accent included; alerts with another message are left out.
    int AlertesDocumentFerme() const {
        return static_cast<int>(std::count_if(monDelegue.alertes.begin(), monDelegue.alertes.end(),
                                              [](const DAlerteInfo& a) {
                                                  return a.DonneMessage() == UniChaine(u"Document original fermé");
                                              }));
    }

    // Given to Cree by address. Tests call PreviensAbonnes on it to send the controller a notice.
    ReglagesEssai monReglages;
};

} // namespace

TEST_F(EvenementsFenetre, LaPremiereActivationNeRelitPasLeDocument) {
    Ouvre();
    ModifieHote();
    monControleur->FenetreDevientPrincipale();
    EXPECT_FALSE(Relu());
    // The change made above is still pending and no reading is in the journal, so a reading found
    // now comes from this second activation.
    monControleur->FenetreDevientPrincipale();
    EXPECT_TRUE(Relu());
}

TEST_F(EvenementsFenetre, UneActivationUlterieureRelitSelonLHoteEtLApplication) {
    struct Cas {
        const char* nom;
        bool local;
        bool inactive; // the application left the foreground before the window came back
        bool traitement;
        bool relu;
    };
    // The four cases amount to one rule: the text is read when no treatment runs and either the
    // host is local or the application has been inactive. The last case meets both of the latter
    // conditions and is still refused because of the treatment.
    const Cas cas[] = {
        {"hôte local", true, false, false, true},
        {"hôte externe", false, false, false, false},
        {"hôte externe, application revenue", false, true, false, true},
        {"traitement en cours", true, true, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre();
        monDocument->local = c.local;
        // Spends the first activation, which would read nothing whatever the case.
        monControleur->FenetreDevientPrincipale();
        if (c.inactive)
            monControleur->ApplicationDevientInactive();
        monControleur->MetsTraitementEnCours(c.traitement);
        ModifieHote();
        monControleur->FenetreDevientPrincipale();
        EXPECT_EQ(Relu(), c.relu);
        // Lifted before the wait, so that no case leaves the treatment flag set for the next one.
        monControleur->MetsTraitementEnCours(false);
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        // Coming back once is enough: an external host is not read again on the next activation.
        if (c.inactive && c.relu) {
            // The text changes again, so a missing reading is due to the host and not to an
            // unchanged text.
            ModifieHote();
            monControleur->FenetreDevientPrincipale();
            EXPECT_FALSE(Relu());
        }
    }
}

TEST_F(EvenementsFenetre, UnDocumentFermeParSonHoteEstSignaleUneFoisEtLeTexteDevientFige) {
    // The application forgets the document (its host told it), or the corrector finds the host gone.
    for (const bool parLApplication : {true, false}) {
        SCOPED_TRACE(parLApplication);
        Ouvre();
        // Without this, the second turn of the loop would also count the alert of the first.
        monDelegue.alertes.clear();
        monControleur->FenetreDevientPrincipale();
        maFenetre->mesAppels.clear();
        // Both routes must end in the same state, so the checks below do not depend on the one
        // taken.
        if (parLApplication)
            monControleur->TraiteFermetureDocument();
        else
            monDocument->hoteParti = true;
        monControleur->FenetreDevientPrincipale();
        // The second activation shows that the alert is not repeated.
        monControleur->FenetreDevientPrincipale();

        EXPECT_EQ(AlertesDocumentFerme(), 1);
        EXPECT_EQ(monControleur->DonneDocument(), nullptr);
        EXPECT_FALSE(monControleur->EstDocumentVivant());
        const auto noms = Noms();
        EXPECT_NE(std::find(noms.begin(), noms.end(), "MetsEditable(non)"), noms.end());
        // The window must not be made editable again after being frozen, even by the later
        // activation.
        EXPECT_EQ(std::find(noms.begin(), noms.end(), "MetsEditable(oui)"), noms.end());
        // One alert in all, whatever its message; this also protects the index 0 used below.
        ASSERT_EQ(monDelegue.alertes.size(), 1u);
        EXPECT_EQ(monDelegue.alertes[0].DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreurFatale);
        EXPECT_TRUE(monDelegue.alertes[0].DonneExplication().EstVide());
    }
}

TEST_F(EvenementsFenetre, LeDocumentReluMontreLaSelectionDuCorrecteur) {
    // "Le chat dorrt. Il pleut beaucop.": "dorrt" is [8, 13), "beaucop" [24, 31).
    struct Cas {
        const char* nom;
        bool jeton;
        int debut;
        int fin;
        std::string attendue;
    };
    // Token 2 of sentence 0 is "dorrt", hence 8-13. The range 4-28 starts inside "chat" and ends
    // inside "beaucop", crossing the sentence boundary. The cursor is an empty range, 20-20.
    const Cas cas[] = {
        {"le jeton sélectionné", true, 8, 13, "selectionne 0 8-13"},
        {"une plage sur deux phrases", false, 4, 28, "selectionne 0 4-28"},
        {"le curseur", false, 20, 20, "selectionne 0 20-20"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre();
        monControleur->FenetreDevientPrincipale();
        if (c.jeton)
            ASSERT_TRUE(monControleur->SelectionneJetonDe(monControleur->DonneFlux().DonneAffichee(0), 2, false,
                                                          false, false));
        else {
            monControleur->DeselectionneTout();
            monControleur->SelectionneDansFenetre(c.debut, c.fin, false, false, false, 0, 0, false);
        }
        // The selection steps above may have written to the journal; only the activation's entries
        // must remain.
        monDocument->journal.clear();
        monControleur->FenetreDevientPrincipale();
        ASSERT_FALSE(monDocument->journal.empty());
        // Only the last entry is compared: the selection must be the final thing sent to the
        // document, after any reading.
        EXPECT_EQ(monDocument->journal.back(), c.attendue);
    }
}

TEST_F(EvenementsFenetre, LaFenetreQuiDevientPrincipaleQuandLUtilisateurFermeUnCorrecteurNeRelitPas) {
    for (const bool parUtilisateur : {true, false}) {
        SCOPED_TRACE(parUtilisateur);
        Ouvre();
        monControleur->FenetreDevientPrincipale();
        // A second corrector, alone on its document, closes; this window becomes main meanwhile.
        auto autre = std::make_unique<CtrlCorrecteurImpl>();
        auto fenetre = std::make_unique<FenetreEnregistreuse>();
        // Runs while the second corrector is closing, which places this window's activation in the
        // middle of Ferme.
        fenetre->monAvantDestruction = [this] {
            ModifieHote();
            monControleur->FenetreDevientPrincipale();
        };
        autre->MetsFenetre(std::move(fenetre));
        DocumentCorrigeEssai document(u"Une autre lettre.");
        ASSERT_TRUE(autre->OuvreDocument(&document));
        // The unique_ptr gives up the controller before the call, so it will not delete it at the
        // end of the turn. The document is a local declared outside that ownership and outlives
        // the call.
        autre.release()->Ferme(parUtilisateur);
        EXPECT_EQ(Relu(), !parUtilisateur);
        // The closing state is shared by the whole class, so it must be down again or it would
        // affect the other correctors.
        EXPECT_FALSE(CtrlCorrecteurImpl::EstFermetureEnCours());
        ASSERT_TRUE(Attends([&] { return Termine(); }));
    }
}

TEST_F(EvenementsFenetre, ChaqueAvisDesReglagesAppelleSaPropreReaction) {
    // Formerly the preset notice reloaded the settings' change here, and the two others were lost.
    Ouvre();
    struct Cas {
        int avis;
        int jeuxDeReglages;
        int reglagesRapides;
        bool listeRafraichie;
    };
    // The last row sends a value one past the final notice tested here and expects no reaction at
    // all.
    const Cas cas[] = {
        {kAvisReglagesChanges, 1, 0, false},
        {kAvisReglageRapideAlertes, 0, 1, true},
        {kAvisMasquerDetectionsIgnorees, 0, 0, true},
        {kAvisMasquerDetectionsIgnorees + 1, 0, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.avis);
        // One opening serves all the cases, so the counters start again from zero for each notice.
        maFenetre->mesAppels.clear();
        maFenetre->mesReglagesRapides = 0;
        maFenetre->mesRafraichissementsListe = 0;
        monDocument->journal.clear();
        monReglages.PreviensAbonnes(c.avis);
        const auto noms = Noms();
        EXPECT_EQ(std::count(noms.begin(), noms.end(), "MetsChoixReglages"), c.jeuxDeReglages);
        EXPECT_EQ(maFenetre->mesReglagesRapides, c.reglagesRapides);
        // Only whether the list was refreshed matters, not how many times, unlike the two exact
        // counts above.
        EXPECT_EQ(maFenetre->mesRafraichissementsListe > 0, c.listeRafraichie);
        // None of them reads the document or analyses again.
        EXPECT_FALSE(Relu());
        EXPECT_FALSE(monControleur->AnalyseEnCours());
    }
}

TEST_F(EvenementsFenetre, LeReglageRapideDesAlertesRafraichitChaquePhraseEtRecompte) {
    Ouvre();
    // A copy, so zeroing the controller's own count below leaves the reference value intact.
    const sStats avant = monControleur->DonneStatistiques();
    ASSERT_GT(avant.nbMots, 0);
    // Spoils the count on purpose: finding the old value again proves a recount, where an
    // untouched count would prove nothing.
    monControleur->DonneStatistiques().nbMots = 0;
    maFenetre->mesAppels.clear();
    maFenetre->mesEffacementsAttributs.clear();

    monReglages.PreviensAbonnes(kAvisReglageRapideAlertes);

    EXPECT_EQ(monControleur->DonneStatistiques().nbMots, avant.nbMots);
    EXPECT_EQ(monControleur->DonneStatistiques().nbCarAvecEspaces, avant.nbCarAvecEspaces);
    const int longueur = static_cast<int>(maFenetre->monTexte.size());
    const auto& effaces = maFenetre->mesEffacementsAttributs;
    // Looks for one erasure starting at 0 with the whole text's length, among possibly narrower
    // ones.
    EXPECT_NE(std::find(effaces.begin(), effaces.end(), std::make_pair(0, longueur)), effaces.end());
    // Both sentences draw their underline again.
    std::vector<std::u16string> soulignes;
    for (const auto& a : maFenetre->Appels("AfficheSouligne"))
        soulignes.push_back(a.texte);
    EXPECT_NE(std::find(soulignes.begin(), soulignes.end(), u"dorrt"), soulignes.end());
    EXPECT_NE(std::find(soulignes.begin(), soulignes.end(), u"beaucop"), soulignes.end());
}

TEST_F(EvenementsFenetre, MasquerLesIgnoreesRefiltreLaListeSansAnalyserDeNouveau) {
    // Starts with ignored detections shown, so the detection stays in its parent once its state
    // changes.
    MasqueIgnorees montrees(false);
    Ouvre();
    Affichage* phrase = monControleur->DonneFlux().DonneAffichee(0);
    auto* detection = dynamic_cast<Detection*>(Rangee(phrase, 2));
    ASSERT_NE(detection, nullptr);
    // Kept now because the parent is questioned again after the filter has dropped the detection
    // from it.
    ElementLDDParent* parent = detection->DonneParent();
    detection->MetsEtat(2, true, false);
    ASSERT_TRUE(parent->Contient(detection));

    MasqueIgnorees masquees(true);
    // The list does not learn of the setting by itself.
    EXPECT_TRUE(parent->Contient(detection));
    maFenetre->mesRafraichissementsListe = 0;
    monReglages.PreviensAbonnes(kAvisMasquerDetectionsIgnorees);

    EXPECT_FALSE(parent->Contient(detection));
    EXPECT_GT(maFenetre->mesRafraichissementsListe, 0);
    // The same records, their rows kept.
    EXPECT_EQ(monControleur->DonneFlux().DonneAffichee(0), phrase);
    // The detection still points to its parent although the parent no longer contains it.
    EXPECT_EQ(detection->DonneParent(), parent);
    EXPECT_FALSE(Relu());
}

TEST_F(EvenementsFenetre, LaBarreDEtatCompteLesPhrasesAnalyseesSurLeTotal) {
    std::u16string texte;
    for (int i = 0; i < 40; ++i)
        texte += u"Le chat dort. ";
    MoteurEssai* moteur = nullptr;
    // In this mode the engine delivers results only when LivreSuivantes is called, which lets the
    // test stop at a chosen count. The script holds no detection, hence the zero at the end.
    Scripte("langue | fr\n", MoteurEssai::kPasAPas, &moteur);
    Cree(&monReglages);
    monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
    ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
    ASSERT_EQ(monControleur->DonneNombrePhrases(), 40);
    ASSERT_EQ(moteur->LivreSuivantes(12), 12);
    // Delivery and display are separate steps, so the test waits for the 12 sentences to reach the
    // flow before reading the status text.
    ASSERT_TRUE(Attends([&] { return monControleur->DonneFlux().DonneCompteAffichage() == 12; }));

    ASSERT_FALSE(maFenetre->mesStatsLocales.empty());
    const std::u16string partiel = maFenetre->mesStatsLocales.back();
    // While sentences are missing the text gives "done / total"; after 12 + 28 = 40 it gives the
    // total alone. The three spaces separate the fields and are part of what is compared.
    EXPECT_TRUE(partiel.starts_with(u"12 / 40 phrases   ")) << UniChaine(partiel).EnUTF8();
    EXPECT_NE(partiel.find(u" mots   "), std::u16string::npos);
    EXPECT_NE(partiel.find(u" caractères   "), std::u16string::npos);

    ASSERT_EQ(moteur->LivreSuivantes(28), 28);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    const std::u16string complet = maFenetre->mesStatsLocales.back();
    EXPECT_TRUE(complet.starts_with(u"40 phrases   ")) << UniChaine(complet).EnUTF8();
    EXPECT_TRUE(complet.ends_with(u"   0 détection")) << UniChaine(complet).EnUTF8();
}

TEST_F(EvenementsFenetre, UnRafraichissementImbriqueNeRepeintQuUneFois) {
    Ouvre();
    maFenetre->mesRafraichissementsAffichage = 0;
    // The window calls the controller back from inside its own refresh. If nested calls were not
    // absorbed, they would repaint again and again.
    maFenetre->monEchoRafraichissement = [this] { monControleur->RafraichisListeEtStats(); };
    monControleur->RafraichisListeEtStats();
    EXPECT_EQ(maFenetre->mesRafraichissementsAffichage, 1);

    // Nothing while the display is suspended.
    monControleur->PermetsAffichageFenetre(false);
    monControleur->RafraichisListeEtStats();
    // Still the 1 counted before the suspension, the counter not having been reset.
    EXPECT_EQ(maFenetre->mesRafraichissementsAffichage, 1);
    monControleur->PermetsAffichageFenetre(true);
    // Removes the callback so that a later refresh no longer calls back into the controller.
    maFenetre->monEchoRafraichissement = nullptr;
}
