// The corrector controller: a document opened with the real engine is shown sentence by sentence, a
// changed document refreshes only what changed, a failed opening leaves a usable controller, the
// controller frees what it owns once, the closing warning, the title and the favourites.

#include "ArbreEssai.h"
#include "ControleurEssai.h"
#include "FenetreEnregistreuse.h"
#include "MoteurEssai.h"
#include "ReglagesEssai.h"
#include "application/CodesModules.h"
#include "application/DocumentCorrige.h"
#include "application/modules/ChangementDicosPerso.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/RegistreTexteursLocaux.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"
#include "application/IdentiteProduit.h"
#include "application/ReglagesQuillane.h"
#include "application/modules/FenCorrecteur.h"
#include "application/tests/FixtureAppli.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "lexivor/PhraseMoteur.h"
#include "correcteur/controle/IdentiteDetection.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/ReceveurPeutFermerFenetre.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Fils.h"
#include "fondrel/Valeur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using lexivor::essai::MoteurEssai;
using lexivor::essai::ScriptAnalyses;

namespace {


// ---- With the real engine and the system's French dictionary.

// Three paragraphs, seven sentences, one misspelt word in the second paragraph.
const std::u16string kLettre =
    u"Chère Madame, nous avons bien reçu votre lettre. Elle nous a fait grand plaisir.\n"
    u"Le colis partira demain matin par la poste. Vous le recevrez avant la fin de la semainne. "
    u"Nous vous prions de vérifier son contenu.\n"
    u"Avec nos salutations les plus cordiales. À bientôt.";

// Follows the window double's call log as well as its final text: a sentence shown twice, or drawn
// and then corrected, could end in the right text while the log still betrays it. The engine works
// in the background, so nothing is read before Attends has seen the analysis end.
TEST_F(ControleurMoteurReel, UnDocumentOuvertMontreChaquePhraseUneFoisDansLOrdreAvecSesDetections) {
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(kLettre, u"Lettre.txt");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_TRUE(Attends([&] { return Termine(); }));

    const FluxPhrasesAnalysees& flux = controleur.DonneFlux();
    ASSERT_EQ(flux.DonneNombrePhrases(), 7);
    EXPECT_EQ(maFenetre->monTexte, EnVue(kLettre + u"\n"));
    const auto ajouts = maFenetre->Appels("AjouteTexte");
    ASSERT_EQ(ajouts.size(), 7u) << "chaque phrase une seule fois";
    int fin = 0;
    // The additions must join end to end: each starts where the one before it ended, the first at
    // 0. A sentence shown out of turn leaves a gap or an overlap, and the message names its index.
    for (std::size_t i = 0; i < ajouts.size(); ++i) {
        const std::u16string phrase = flux.DonnePhrase(static_cast<int>(i))->DonneTexte().u16();
        EXPECT_EQ(ajouts[i].debut, fin) << "phrase " << i << " hors d'ordre";
        // Only the beginning is compared, because the view ends with a line end that the
        // document's text does not have; an addition may therefore be longer than its sentence.
        EXPECT_EQ(ajouts[i].texte.substr(0, phrase.size()), phrase) << i;
        fin = ajouts[i].fin;
    }
    // The underlines are counted twice, once in the sentence records and once in the calls the
    // window received. An underline drawn again, or one left out, makes the two totals differ even
    // when the view looks right.
    std::size_t detections = 0;
    for (int i = 0; i < flux.DonneNombrePhrases(); ++i)
        detections += flux.DonnePhrase(i)->DonneSoulignes().size();
    const auto soulignes = maFenetre->Appels("AfficheSouligne");
    EXPECT_EQ(soulignes.size(), detections);
    EXPECT_TRUE(std::any_of(soulignes.begin(), soulignes.end(), [](const auto& a) {
        return a.texte == u"semainne";
    })) << "la faute n'est pas soulignée";
    // Opened for correction: editable, titled with the name, in front; printing once analysed.
    const auto noms = Noms();
    for (const char* attendu : {"MetsEditable(oui)", "AfficheAuPremierPlan", "AjusteInfosTexteur"})
        EXPECT_NE(std::find(noms.begin(), noms.end(), attendu), noms.end()) << attendu;
    EXPECT_EQ(maFenetre->Appels("ActiveImpression").size(), 1u);
    EXPECT_EQ(maFenetre->Appels("AfficheTitre").back().texte,
              DonneNomProduit().u16() + u" - Correcteur - « Lettre.txt »");
    // The window double notes the thread of each call. The analysis must come back to the main
    // thread before it touches the window; one call made from elsewhere fails here with its name.
    for (const auto& a : maFenetre->mesAppels)
        EXPECT_EQ(a.fil, sdd::DonneFilPrincipal()) << a.nom;
}

// A re-read has three steps in these tests: change monTexte, set modifie, then call
// RelisDocumentOriginal and wait. Sentences are matched with the ones already shown, and only the
// middle of the letter, index 2, may lose its record.
TEST_F(ControleurMoteurReel, UnDocumentModifieEtReluNeRafraichitQueLesPhrasesChangees) {
    DocumentCorrigeEssai document(kLettre);
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    std::vector<const Affichage*> avant;
    for (int i = 0; i < controleur.DonneNombrePhrases(); ++i)
        avant.push_back(controleur.DonneFlux().DonnePhrase(i));
    // Forgets the calls made by the opening, so that the counts below are those of the refresh
    // alone.
    maFenetre->mesAppels.clear();

    // Both texts include the space after the full stop, which belongs to the sentence and leaves
    // the view with it. The new text has 43 characters instead of 44, so the four sentences after
    // it also have to move back by one.
    const std::u16string ancienne = u"Le colis partira demain matin par la poste. ";
    const std::u16string nouvelle = u"Le colis partira demain soir par la poste. ";
    document.monTexte.replace(document.monTexte.find(ancienne), ancienne.size(), nouvelle);
    document.modifie = true;
    controleur.RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));

    EXPECT_EQ(maFenetre->monTexte, EnVue(document.monTexte + u"\n"));
    const auto ajouts = maFenetre->Appels("AjouteTexte");
    ASSERT_EQ(ajouts.size(), 1u);
    EXPECT_EQ(ajouts[0].texte, nouvelle);
    const auto effaces = maFenetre->Appels("EffaceTexte");
    ASSERT_EQ(effaces.size(), 1u);
    EXPECT_EQ(effaces[0].texte, ancienne);
    ASSERT_EQ(controleur.DonneNombrePhrases(), 7);
    for (int i = 0; i < 7; ++i) {
        // Records are compared by address: the same pointer means that the sentence kept its
        // record and its analysis. The old pointer of sentence 2 is skipped and not followed,
        // since its record may be gone.
        if (i != 2) {
            EXPECT_EQ(controleur.DonneFlux().DonnePhrase(i), avant[static_cast<std::size_t>(i)]) << i;
        }
    }
    // Only the new sentence is drawn again.
    for (const auto& s : maFenetre->Appels("AfficheSouligne"))
        EXPECT_GE(s.debut, ajouts[0].debut);
}

// The records of the controller, in order.
std::vector<const Affichage*> Enregistrements(CtrlCorrecteurImpl& controleur) {
    // The pointers serve as identities to compare before and after an operation. The controller
    // owns the records, so one whose sentence was removed or analysed again must not be
    // dereferenced through an old list.
    std::vector<const Affichage*> liste;
    for (int i = 0; i < controleur.DonneNombrePhrases(); ++i)
        liste.push_back(controleur.DonneFlux().DonnePhrase(i));
    return liste;
}

// A selection the user makes in the view: the sentence holding its start becomes current.
void SelectionneCommeUtilisateur(CtrlCorrecteurImpl& controleur, int debut, int fin) {
    // AvanceCourante takes a step, not an index: with sentence 1 current and the position in
    // sentence 3, it receives 2. The sentence is made current before the text is selected, so that
    // the current index and the selection agree, as the tests that read both expect.
    int indice = 0;
    controleur.DonnePhraseA(debut, &indice);
    controleur.AvanceCourante(indice - controleur.DonneIndiceCourante());
    controleur.SelectionneTexte(debut, fin, false, false, true, true, false);
}

// A document marked as modified whose text is the same: the re-read must find this out by
// comparing, and then leave the records, the view, the selection and the current sentence as they
// are.
TEST_F(ControleurMoteurReel, UnDocumentReluSansChangementGardeToutEtLaSelection) {
    DocumentCorrigeEssai document(kLettre);
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    const auto avant = Enregistrements(controleur);
    const std::u16string vue = maFenetre->monTexte;
    // The misspelt word has 8 characters, hence the end at debut + 8. It stands in the fourth
    // sentence, index 3, which is checked before the re-read so that the same index afterwards
    // proves something.
    const int debut = static_cast<int>(vue.find(u"semainne"));
    SelectionneCommeUtilisateur(controleur, debut, debut + 8);
    ASSERT_EQ(controleur.DonneIndiceCourante(), 3);
    maFenetre->mesAppels.clear();

    document.modifie = true;
    controleur.RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(Enregistrements(controleur), avant);
    EXPECT_EQ(maFenetre->monTexte, vue);
    EXPECT_TRUE(maFenetre->Appels("AjouteTexte").empty());
    EXPECT_TRUE(maFenetre->Appels("EffaceTexte").empty());
    int d = 0, f = 0;
    controleur.DonneSelection(d, f);
    EXPECT_EQ(std::make_pair(d, f), std::make_pair(debut, debut + 8));
    EXPECT_EQ(controleur.DonneIndiceCourante(), 3);
    // The document is told that the synchronisation is over even when there was nothing to
    // refresh.
    EXPECT_NE(std::find(document.journal.begin(), document.journal.end(), "synchro finie"), document.journal.end());
}

// Removing one sentence must cost one deletion in the view and nothing else: the neighbours keep
// their records, and those after it only change index and position.
TEST_F(ControleurMoteurReel, UnePhraseSupprimeeQuitteLaVueEtSonEnregistrementDisparait) {
    DocumentCorrigeEssai document(kLettre);
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    auto avant = Enregistrements(controleur);
    // Counted before the re-read, while this sentence is still number 4; after the removal the
    // same record answers at index 3 and must have kept as many underlines.
    const std::size_t detectionsSuivante = avant[4]->DonneSoulignes().size();
    maFenetre->mesAppels.clear();

    const std::u16string supprimee = u"Vous le recevrez avant la fin de la semainne. ";
    document.monTexte.erase(document.monTexte.find(supprimee), supprimee.size());
    document.modifie = true;
    controleur.RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));

    EXPECT_EQ(maFenetre->monTexte, EnVue(document.monTexte + u"\n"));
    const auto effaces = maFenetre->Appels("EffaceTexte");
    ASSERT_EQ(effaces.size(), 1u);
    EXPECT_EQ(effaces[0].texte, supprimee);
    EXPECT_TRUE(maFenetre->Appels("AjouteTexte").empty());
    // The expected list is the old one without its fourth entry, so 0, 1, 2, 4, 5, 6. The removed
    // pointer is dropped here and not used again.
    avant.erase(avant.begin() + 3);
    EXPECT_EQ(Enregistrements(controleur), avant);
    EXPECT_EQ(controleur.DonneFlux().DonnePhrase(3)->DonneSoulignes().size(), detectionsSuivante);
}

// What becomes of the user's place when the current sentence itself was edited. The sentence and
// the token are both followed: either the engine recognises the sentence elsewhere, or the
// controller falls back on the one now at the old index.
TEST_F(ControleurMoteurReel, UnePhraseCouranteChangeeCedeALaPlusProcheQueLeMoteurReconnait) {
    struct Cas {
        const char* nom;
        std::u16string remplacement; // of the current sentence (index 3)
        int courante;                // expected afterwards
        int jeton;                   // selected token afterwards
    };
    const std::u16string courante = u"Vous le recevrez avant la fin de la semainne. ";
    const Cas cas[] = {
        // A sentence is inserted before it and it is edited: recognised one place further, the same word
        // selected.
        {"reconnue plus loin", u"Un mot encore. Vous le recevrez avant la fin de cette semainne. ", 4, 2},
        // Beyond recognition: the sentence at its old place, its first detection (it has none: its first
        // word) selected.
        {"méconnaissable", u"Le ciel est bleu. ", 3, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentCorrigeEssai document(kLettre);
        ASSERT_TRUE(OuvreEtAttends(document));
        CtrlCorrecteurImpl& controleur = *monControleur;
        const int debut = static_cast<int>(maFenetre->monTexte.find(u"recevrez"));
        SelectionneCommeUtilisateur(controleur, debut, debut);
        ASSERT_EQ(controleur.DonneIndiceCourante(), 3);
        // Token 2 is "recevrez": "Vous" is 0 and "le" is 1. In the first case the inserted
        // sentence pushes the edited one from index 3 to 4, and the token must still be 2; in the
        // second case nothing matches and the selection goes to token 0.
        controleur.SelectionneJeton(2, false, false, false, true, false, false);

        document.monTexte.replace(document.monTexte.find(courante), courante.size(), c.remplacement);
        document.modifie = true;
        controleur.RelisDocumentOriginal();
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        EXPECT_EQ(maFenetre->monTexte, EnVue(document.monTexte + u"\n"));
        EXPECT_EQ(controleur.DonneIndiceCourante(), c.courante);
        EXPECT_EQ(controleur.DonneJetonCourant(), c.jeton);
        // The controller was given the address of a document that lives for one turn of the loop,
        // so it is destroyed while that document still exists. The next case starts with a new
        // controller.
        monControleur.reset();
    }
}

// A text that became empty leaves no zone to correct. The controller must then drop its sentences
// and empty the view instead of keeping the old text on screen.
TEST_F(ControleurMoteurReel, DesZonesDisparuesRemettentLeCorrecteurAZero) {
    DocumentCorrigeEssai document(kLettre);
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    document.monTexte.clear();
    document.modifie = true;
    controleur.RelisDocumentOriginal();
    // There is no wait before these checks: the reset has to be complete when
    // RelisDocumentOriginal returns.
    EXPECT_EQ(controleur.DonneNombrePhrases(), 0);
    EXPECT_TRUE(maFenetre->monTexte.empty());
    EXPECT_EQ(controleur.DonneFlux().DonneNombreAffichees(), 0);
}

// The argument is a bit mask, and the two bits differ in cost. 0x4 shows the sentences again from
// what is already held, with the same records; 0x2 goes back to the document and replaces every
// record by a new one.
TEST_F(ControleurMoteurReel, ReglagesMasqueQuatreReprendLesPhrasesMasqueDeuxRelitEtRefaitTout) {
    DocumentCorrigeEssai document(kLettre);
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    const auto avant = Enregistrements(controleur);
    const std::u16string vue = maFenetre->monTexte;

    // Mask 4: the engine's sentences again, the document not read (it could not be), every sentence
    // shown again with the analysis it has.
    document.lectureImpossible = true;
    maFenetre->mesAppels.clear();
    controleur.TraiteChangementReglages(0x4);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    // This is the proof that mask 4 did not read the document: with lectureImpossible set, a
    // reading attempt raises an alert, as the test on failed re-reading shows.
    EXPECT_TRUE(monDelegue.alertes.empty());
    EXPECT_EQ(Enregistrements(controleur), avant);
    EXPECT_EQ(maFenetre->monTexte, vue);
    // All seven sentences are added again although their records are the same, so redrawing and
    // analysing are separate matters here.
    EXPECT_EQ(maFenetre->Appels("AjouteTexte").size(), 7u);
    for (const Affichage* r : avant)
        EXPECT_TRUE(r->EstAnalysee());

    // Mask 2: the document read again, every analysis redone on new records.
    document.lectureImpossible = false;
    maFenetre->mesAppels.clear();
    controleur.TraiteChangementReglages(0x2);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    const auto apres = Enregistrements(controleur);
    ASSERT_EQ(apres.size(), 7u);
    for (std::size_t i = 0; i < apres.size(); ++i) {
        // None of the new records may be found at an old address. The old pointers are compared
        // only, since the records they named have been replaced.
        EXPECT_TRUE(std::find(avant.begin(), avant.end(), apres[i]) == avant.end()) << i;
        EXPECT_TRUE(apres[i]->EstAnalysee()) << i;
    }
    EXPECT_EQ(maFenetre->monTexte, vue);
}

// A failed reading must be harmless: one alert for the user, while the sentences and the view
// remain those of the last good reading. The failure must not stick either, which the second
// change of settings checks.
TEST_F(ControleurMoteurReel, UneRelectureRateeApresDesReglagesAlerteEtGardeLesEnregistrements) {
    DocumentCorrigeEssai document(kLettre);
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    const auto avant = Enregistrements(controleur);
    const std::u16string vue = maFenetre->monTexte;

    document.lectureImpossible = true;
    controleur.TraiteChangementReglages(0x2);
    // The alert is expected as soon as the call returns, before the wait, because the document is
    // read within TraiteChangementReglages itself.
    ASSERT_EQ(monDelegue.alertes.size(), 1u);
    EXPECT_EQ(monDelegue.alertes[0].DonneMessage().EnUTF8(),
              "Le texte n’a pas pu être relu après le changement des réglages.");
    EXPECT_EQ(Enregistrements(controleur), avant);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(maFenetre->monTexte, vue);

    // The next reading works again and redoes the analyses.
    document.lectureImpossible = false;
    controleur.TraiteChangementReglages(0x2);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    // A different first record shows that the reading took place this time and that the analyses
    // were redone, as mask 2 asks.
    EXPECT_NE(Enregistrements(controleur)[0], avant[0]);
}

// A change of the personal dictionaries that bears on the sentences holding one word.
class ChangementMot : public ChangementDicosPerso {
public:
    explicit ChangementMot(std::u16string mot) : monMot(std::move(mot)) {}
    // These three answers steer the controller: no general refresh, not all words, but some words.
    // It is then left to ask ConcernePhrase about the sentences one by one, which is the path
    // under test.
    bool DoitRafraichirFenetres() const override { return false; }
    bool ConcerneTousLesMots() const override { return false; }
    bool ConcerneDesMots() const override { return true; }
    // A plain, case-sensitive search in the sentence's text; the set of strings is ignored. It
    // would also find the word inside a longer one, which is enough for the words used here.
    bool ConcernePhrase(const std::set<std::string>&, const UniChaine& texte) const override {
        return texte.u16().find(monMot) != std::u16string::npos;
    }

private:
    std::u16string monMot;
};

// Two changes in a row. The first concerns a word that the letter does not contain and must leave
// records and view untouched; the second concerns the misspelt word, which only sentence 3 holds.
TEST_F(ControleurMoteurReel, UnChangementDeDictionnaireNeRefaitQueLesPhrasesTouchees) {
    DocumentCorrigeEssai document(kLettre);
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    const auto avant = Enregistrements(controleur);

    maFenetre->mesAppels.clear();
    controleur.TraiteChangementDicosPerso(ChangementMot(u"zzzinconnu"));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(Enregistrements(controleur), avant);
    EXPECT_TRUE(maFenetre->Appels("AjouteTexte").empty());
    EXPECT_TRUE(maFenetre->Appels("EffaceTexte").empty());

    controleur.TraiteChangementDicosPerso(ChangementMot(u"semainne"));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    const auto apres = Enregistrements(controleur);
    ASSERT_EQ(apres.size(), avant.size());
    // Reads both ways at once: the record must be the same for every index except 3, and must be
    // different for 3.
    for (std::size_t i = 0; i < apres.size(); ++i)
        EXPECT_EQ(apres[i] == avant[i], i != 3) << i;
    const auto ajouts = maFenetre->Appels("AjouteTexte");
    // The calls were not cleared between the two changes. The first one added nothing, as checked
    // above, so this single addition comes from the second.
    ASSERT_EQ(ajouts.size(), 1u);
    EXPECT_EQ(ajouts[0].texte, u"Vous le recevrez avant la fin de la semainne. ");
}

// ---- A document of the program itself, reached through the connector plug-in.

// One zone (number 1) with a selection; the test edits its text as the user would.
class HoteSelection final : public QuilProtoTexteur {
public:
    // The parameters bear the names of the fields. In the initialiser list the name outside the
    // parentheses is the field and the one inside is the parameter, so the moved string ends in
    // the field.
    HoteSelection(std::u16string texte, int debut, int fin) : texte(std::move(texte)), debut(debut), fin(fin) {}
    // Builds the zone afresh from the present text at each call, so an edit made by the test is
    // seen at the next reading. The selection offsets, however, are those given at construction.
    std::vector<Zone> ChercheLesZonesACorriger() override {
        Zone zone;
        zone.texte = UniChaine(texte);
        zone.debutSelection = debut;
        zone.finSelection = fin;
        zone.numero = 1;
        zone.aUneSelection = true;
        return {zone};
    }
    bool SelectionnePlage(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    // The range is half open: d is the first character replaced and f the one after the last, so d
    // equal to f inserts. The bounds are checked while still signed, because a negative value
    // turned into size_t would become huge.
    bool RemplacePlageTexte(std::int32_t d, std::int32_t f, const UniChaine& t) override {
        if (d < 0 || d > f || f > static_cast<int>(texte.size()))
            return false;
        texte.replace(static_cast<std::size_t>(d), static_cast<std::size_t>(f - d), t.u16());
        return true;
    }
    // Lets a correction through only if the range still holds the expected text: asked about
    // "pomme" where the user has since typed "poire", it answers false. The bounds come first in
    // the condition, since substr throws when the start lies past the end.
    bool PeutCorrigerPlage(std::int32_t d, std::int32_t f, const UniChaine& attendu) override {
        return d >= 0 && d <= f && f <= static_cast<int>(texte.size()) &&
               texte.substr(static_cast<std::size_t>(d), static_cast<std::size_t>(f - d)) == attendu.u16();
    }
    // The further messages an agent sends to a host with zones.
    bool RepondA(MessageTexteur message) override {
        // Two messages are accepted by name, and beyond these the ones whose description marks
        // them as required; the others get no.
        return message == MessageTexteur::ChercheLesZonesACorriger || message == MessageTexteur::SelectionnePlage ||
               DonneDescription(message).requis;
    }
    bool RendSelectionVisible() override { return true; }
    bool AmeneFenetreDevant() override { return true; }
    std::optional<Selection> DonneSelection() override { return Selection{debut, fin}; }
    // An impossible range gives nullopt, whereas an empty but valid one gives an empty string; the
    // caller can tell the two apart.
    std::optional<UniChaine> DonnePlage(std::int32_t d, std::int32_t f) override {
        if (d < 0 || d > f || f > static_cast<int>(texte.size()))
            return std::nullopt;
        return UniChaine(texte.substr(static_cast<std::size_t>(d), static_cast<std::size_t>(f - d)));
    }

    std::u16string texte;
    // Neither RemplacePlageTexte nor a direct edit of texte moves these two offsets. After an edit
    // before or inside the selection they point at other characters, and the agent has to find the
    // selected sentences again by itself.
    int debut;
    int fin;
};

TEST_F(ControleurMoteurReel, UnDocumentDuProgrammeRecoitLesCorrectionsEtSaSelectionSuitLesSesPhrases) {
    using G = GestionnaireExtensionsTexteurs;
    // The folders are static state shared by the whole test program. The Retablis object below
    // empties them again in its destructor, which also runs when an ASSERT leaves the test early.
    G::MetsDossiersExtensions({UniChemin::DepuisNatif(DOSSIER_MISSIVEL)});
    struct Retablis {
        ~Retablis() { G::MetsDossiersExtensions({}); }
    } retablis;
    // Both selected sentences end with a space, so that the selection stops exactly where the next
    // sentence starts. It goes from 26, after the first sentence, to 76, its 50 characters later.
    const std::u16string selection = u"Le chat dort sur le tapis. Il a manger une pomme. ";
    const std::u16string texte = u"Il pleut depuis ce matin. " + selection + u"Nous partirons demain.";
    const int debutSelection = static_cast<int>(texte.find(selection));
    HoteSelection hote(texte, debutSelection, debutSelection + static_cast<int>(selection.size()));
    // The host becomes reachable under the name this registration gives, which is passed on in
    // infos with the number of the current process: the agent is created as for an outside
    // program, yet talks to the object above.
    EnregistrementTexteurLocal enregistrement(&hote);
    const InfosInterfaceTexteur infos(UniChaine("Note"), enregistrement.DonneNomTexteur(), kTypeModuleCorrecteur, 0,
                                      UniChaine("9"), UniChaine("ModuleTexte"), static_cast<int>(::getpid()));
    const UniChaine identificateur = G::DonneIdentificateurDocumentCourant(&infos);
    std::unique_ptr<AgentTexteur> document(AgentTexteur::Cree(&infos, identificateur));
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->AccepteRequete(UniChaine("9"), UniChaine("ModuleTexte"), 0));

    CtrlCorrecteurImpl& controleur = Cree();
    ASSERT_TRUE(controleur.OuvreDocument(document.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    // The host's text has four sentences. Only the two inside the selection may be shown, so index
    // 0 is "Le chat dort sur le tapis."
    ASSERT_EQ(controleur.DonneNombrePhrases(), 2) << "seules les phrases de la sélection";

    // A correction goes into the host; one over a text the user changed meanwhile is refused, with its
    // alert handed to the caller.
    const auto position = [&](const char16_t* mot) { return static_cast<int>(hote.texte.find(mot)); };
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    // The offsets are counted in the host's whole text, not in the selection, and the 6 is the
    // length of "manger". The position is looked up at the moment of the call, so it follows the
    // edits made before.
    EXPECT_TRUE(controleur.EcrisDansZone(0, position(u"manger"), position(u"manger") + 6, UniChaine(u"mangé"),
                                         false, &code, &alertes));
    EXPECT_NE(hote.texte.find(u"Il a mangé une pomme."), std::u16string::npos);
    EXPECT_TRUE(alertes.empty());
    const int pomme = position(u"pomme");
    // "poire" is as long as "pomme", so the range stays valid and the total length is the same.
    // The refusal that follows can only come from the comparison of the text itself.
    hote.texte.replace(static_cast<std::size_t>(pomme), 5, u"poire");
    EXPECT_FALSE(controleur.EcrisDansZone(0, pomme, pomme + 5, UniChaine(u"pommes"), false, &code, &alertes));
    EXPECT_EQ(alertes.size(), 1u);
    EXPECT_NE(hote.texte.find(u"une poire."), std::u16string::npos);
    // The alert of the refusal went into the caller's list; had it also been sent to the delegate,
    // the user would be told twice.
    EXPECT_TRUE(monDelegue.alertes.empty());

    // Text is added before the selection (whose offsets the host leaves as they were): the re-read
    // zone still covers exactly its first and last sentences.
    hote.texte = u"Bonjour à tous. " + hote.texte;
    // Kept to show that the sentence is recognised after the re-read although everything before it
    // moved.
    const Affichage* premiere = controleur.DonneFlux().DonnePhrase(0);
    controleur.RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    ASSERT_EQ(document->DonneZones().size(), 1u);
    const ZoneAgentTexteur& zone = *document->DonneZones()[0];
    // The sixteen characters put in front move the selected sentences from 26 to 42, but the host
    // still announces 26, which now falls inside "Il pleut depuis ce matin." The zone must
    // therefore be set by the sentences recognised and not by the host's offsets.
    EXPECT_EQ(zone.DonneTexte().u16().substr(static_cast<std::size_t>(zone.DonneDebut()),
                                             static_cast<std::size_t>(zone.DonneFin() - zone.DonneDebut())),
              u"Le chat dort sur le tapis. Il a mangé une poire. ");
    ASSERT_EQ(controleur.DonneNombrePhrases(), 2);
    EXPECT_EQ(controleur.DonneFlux().DonnePhrase(0), premiere);
    EXPECT_EQ(controleur.DonneFlux().DonnePhrase(1)->DonneTexte().u16(), u"Il a mangé une poire. ");
    // The controller belongs to the fixture and would outlive the agent, the registration and the
    // host, which are locals of the test. It goes first.
    monControleur.reset();
}

// An error of the program's own document corrected by the user's command, as the corrector window sends
// it: the host's text changes; undo puts it back and redo corrects it again.
TEST_F(ControleurMoteurReel, UneFauteCorrigeeParLaCommandeVaAuDocumentEtLAnnulationLaRetablit) {
    using G = GestionnaireExtensionsTexteurs;
    G::MetsDossiersExtensions({UniChemin::DepuisNatif(DOSSIER_MISSIVEL)});
    struct Retablis {
        ~Retablis() { G::MetsDossiersExtensions({}); }
    } retablis;
    const std::u16string texte = u"Le chat dort sur le tapis. Il a manger une pomme. Nous partirons demain.";
    // The selection covers the whole text, so all three sentences are shown and the faulty one has
    // index 1.
    HoteSelection hote(texte, 0, static_cast<int>(texte.size()));
    EnregistrementTexteurLocal enregistrement(&hote);
    const InfosInterfaceTexteur infos(UniChaine("Note"), enregistrement.DonneNomTexteur(), kTypeModuleCorrecteur, 0,
                                      UniChaine("9"), UniChaine("ModuleTexte"), static_cast<int>(::getpid()));
    std::unique_ptr<AgentTexteur> document(AgentTexteur::Cree(&infos, G::DonneIdentificateurDocumentCourant(&infos)));
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->AccepteRequete(UniChaine("9"), UniChaine("ModuleTexte"), 0));

    CtrlCorrecteurImpl& controleur = Cree();
    // Undo and redo start in the window, which then has to give control back to the controller.
    // The test connects the two here, before the document is opened.
    maFenetre->monApresUndoRedo = [&controleur] { controleur.ApresUndoRedo(); };
    ASSERT_TRUE(controleur.OuvreDocument(document.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    Affichage* phrase = controleur.DonneFlux().DonneAffichee(1);
    ASSERT_NE(phrase, nullptr);
    // Offset 5 in "Il a manger une pomme." is the first letter of "manger", after the five
    // characters of "Il a " with its space. Asking by position avoids relying on how the engine
    // numbers its tokens.
    const int jeton = phrase->DonnePhrase()->DonneJetonA(5);
    ASSERT_TRUE(controleur.SelectionneJetonDe(phrase, jeton, false, false, false));
    // The command must be offered for the selected token before it is sent; otherwise a correction
    // that does nothing would only show later, in the host's text.
    ASSERT_TRUE(controleur.DonneMasqueCommandes() & CmdCorriger);

    // The window's correct button.
    controleur.ExecuteCommande(CmdCorriger, false, 0, false);
    EXPECT_NE(hote.texte.find(u"Il a mangé une pomme."), std::u16string::npos);
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Corriger « manger »");
    ASSERT_TRUE(maFenetre->Annule());
    // The whole text is compared, not only the word, so an undo that put "manger" back in the
    // wrong place or left a character behind would fail.
    EXPECT_EQ(hote.texte, texte);
    // The view and the host must hold the sentence at the same offset. The text has no line end
    // before it, so the two count alike.
    EXPECT_EQ(maFenetre->monTexte.find(u"Il a manger une pomme."), texte.find(u"Il a manger une pomme."));
    ASSERT_TRUE(maFenetre->Refais());
    EXPECT_NE(hote.texte.find(u"Il a mangé une pomme."), std::u16string::npos);
    EXPECT_TRUE(monDelegue.alertes.empty());
    monControleur.reset();
}

// ---- With the scripted engine.

TEST_F(Controleur, UnControleurFermeAvecDesRangeesDansChaqueSectionLesLibereUneFois) {
    // The rows are owned by this object and not by the list. Declared first and still alive after
    // the controller is destroyed, they can be questioned at the end without touching freed
    // memory.
    Rangees rangees; // the sentence records' rows outlive the list
    std::vector<ElementLDD*> feuilles;
    ListeDetectionsCorrecteur& liste = Cree().DonneListeDetections();
    for (int code = 0; code < ListeDetectionsCorrecteur::kNombreSections; ++code) {
        // The section comes from the list and is also hung under its root, so it can be reached by
        // two paths at destruction. Freeing it through both would be a double free.
        ElementLDDTitreDeSection* section = liste.DonneSection(code);
        liste.DonneRacine()->AjouteEnfant(section);
        auto& f = rangees.Cree<FeuilleEssai>("f", code);
        section->AjouteEnfant(&f);
        feuilles.push_back(&f);
    }
    monControleur.reset();
    // The sections are gone while the rows remain: each row must have been detached, or it would
    // keep a pointer to a destroyed parent.
    for (ElementLDD* f : feuilles)
        EXPECT_EQ(f->DonneParent(), nullptr);
}

TEST_F(Controleur, UneOuvertureRateeLaisseUnControleurUtilisable) {
    Scripte("langue | fr\n");
    struct Cas {
        const char* nom;
        // A function instead of a document, so that each case builds its own when its turn comes.
        std::function<std::unique_ptr<DocumentAppli>()> document;
    };
    const Cas cas[] = {
        {"texte vide", [] { return std::make_unique<DocumentCorrigeEssai>(u""); }},
        {"blancs seuls", [] { return std::make_unique<DocumentCorrigeEssai>(u"  \n "); }},
    };
    // One controller serves both refusals and the good document after them; what a failed opening
    // leaves behind would show in the next one.
    CtrlCorrecteurImpl& controleur = Cree();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        monDelegue.alertes.clear();
        auto document = c.document();
        EXPECT_FALSE(controleur.OuvreDocument(document.get()));
        ASSERT_EQ(monDelegue.alertes.size(), 1u);
        EXPECT_EQ(monDelegue.alertes[0].DonneMessage().EnUTF8(), "Le correcteur n’a pas reçu de texte.");
        EXPECT_EQ(controleur.DonneDocument(), nullptr);
        EXPECT_FALSE(controleur.EstDocumentVivant());
        // The table hands out the base type, so the cast gives back access to the journal. A
        // refused document is still brought to the front, once.
        auto* essai = dynamic_cast<DocumentCorrigeEssai*>(document.get());
        EXPECT_EQ(std::count(essai->journal.begin(), essai->journal.end(), "premier plan"), 1);
    }
    // The same controller opens the next document and shows it whole.
    DocumentCorrigeEssai bon(u"Un chat dort. Il pleut.");
    ASSERT_TRUE(controleur.OuvreDocument(&bon));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    // The final return is added by the view: the document itself ends with the full stop.
    EXPECT_EQ(maFenetre->monTexte, u"Un chat dort. Il pleut.\r");
    EXPECT_EQ(controleur.DonneDocument(), &bon);
}

TEST_F(Controleur, LesCorrectionsPassentParLaZoneDuDocument) {
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& controleur = Cree();
    // No document yet: nothing to write into.
    EXPECT_FALSE(controleur.EcrisDansZone(0, 0, 2, UniChaine(u"Le"), false));
    // The zone number, the range and the text travel unchanged to the document: the journal entry
    // "ecris 0 0-2 Le" replaces "Un", characters 0 and 1. Without a document, or for a zone the
    // document does not have, the answer is false and the caller must not take the text as
    // written.
    DocumentCorrigeEssai document(u"Un chat dort.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_TRUE(controleur.EcrisDansZone(0, 0, 2, UniChaine(u"Le"), false));
    EXPECT_FALSE(controleur.EcrisDansZone(3, 0, 2, UniChaine(u"Le"), false)); // the document has no zone 3
    EXPECT_EQ(std::count(document.journal.begin(), document.journal.end(), "ecris 0 0-2 Le"), 1);
}

// Being a document of the application is not enough: one without the side that serves correction
// is refused like an empty one, with an alert, and is not kept by the controller.
TEST_F(Controleur, UnDocumentSansCoteCorrigeEstRefuse) {
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& controleur = Cree();
    doubles::Journal journal;
    doubles::DocumentEssai document(journal, "doc"); // a module's document, not a corrected one
    EXPECT_FALSE(controleur.OuvreDocument(&document));
    EXPECT_EQ(monDelegue.alertes.size(), 1u);
    EXPECT_EQ(controleur.DonneDocument(), nullptr);
}

// The application rewinds every corrector it does not make current.
TEST_F(Controleur, RelancerUneAnalyseEnCoursRevientALaPremierePhrase) {
    // In step-by-step mode the engine hands out an analysis only when LivreSuivantes asks for it.
    // The test can thus stop with one sentence shown out of three, a state it could not hold with
    // an engine running freely.
    MoteurEssai* moteur = nullptr;
    Scripte("langue | fr\n", MoteurEssai::kPasAPas, &moteur);
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(u"Un. Deux. Trois.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_EQ(moteur->LivreSuivantes(1), 1);
    ASSERT_TRUE(Attends([&] { return controleur.DonneFlux().DonneCompteAffichage() == 1; }));
    controleur.RelanceAnalyse();
    // The display count returns to 0 at once, while the analysis itself goes on: rewinding does
    // not cancel the sentences still expected.
    EXPECT_EQ(controleur.DonneFlux().DonneCompteAffichage(), 0);
    EXPECT_TRUE(controleur.AnalyseEnCours());
}

TEST_F(Controleur, RelancerUneAnalyseFinieNeLaRecommencePas) {
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(u"Un. Deux. Trois.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    controleur.RelanceAnalyse();
    EXPECT_FALSE(controleur.AnalyseEnCours());
    EXPECT_EQ(controleur.DonneFlux().DonneCompteAffichage(), 3);
    // Lets the event loop run what RelanceAnalyse might have queued. Without this, a sentence due
    // to be shown a second time would not have been counted yet.
    sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
    EXPECT_EQ(maFenetre->Appels("AjouteTexte").size(), 3u) << "rien n'est montré deux fois";
}

// Destruction at the worst moment: one sentence is shown and two are still with the engine. Each
// window carries its own counter, so a window freed twice or forgotten can be told from the other
// one.
TEST_F(Controleur, LaDestructionLibereLaFenetreEtLesPhrasesUneSeuleFois) {
    MoteurEssai* moteur = nullptr;
    Scripte("langue | fr\n", MoteurEssai::kPasAPas, &moteur);
    Cree();
    DocumentCorrigeEssai document(u"Un. Deux. Trois.");
    ASSERT_TRUE(monControleur->OuvreDocument(&document));
    ASSERT_EQ(moteur->LivreSuivantes(1), 1);
    ASSERT_TRUE(Attends([&] { return monControleur->DonneFlux().DonneNombreAffichees() == 1; }));

    // A new window replaces the first, which goes at once.
    int destructionsSeconde = 0;
    auto seconde = std::make_unique<FenetreEnregistreuse>();
    seconde->monCompteurDestructions = &destructionsSeconde;
    // The controller takes ownership of the new window and destroys the old one within the call,
    // hence the count of 1 just after.
    monControleur->MetsFenetre(std::move(seconde));
    EXPECT_EQ(mesDestructionsFenetre, 1);

    // The action of the display worker is static and outlives the controller. It is emptied first,
    // so that no display work can come back to an object being destroyed.
    TravailleurAfficheur::MetsAction({});
    monControleur.reset(); // engine stopped, then records and window (a double free would abort)
    EXPECT_EQ(mesDestructionsFenetre, 1);
    EXPECT_EQ(destructionsSeconde, 1);
}

// Appli's window: a module window that is also the controller's window.
class FenCorrecteurDouble : public FenCorrecteur, public FenetreEnregistreuse {
public:
    explicit FenCorrecteurDouble(CtrlCorrecteur* controleur) : FenCorrecteur(controleur) {}
    // As the real window: it leaves the application's windows when it goes.
    ~FenCorrecteurDouble() override {
        // The application is looked up and not assumed: some tests use this window without one.
        // Where there is one, leaving its list here keeps it from holding a pointer to a destroyed
        // window.
        if (Appli* appli = Appli::DonneAppli())
            appli->RetireFenModule(this);
    }
    QWidget* DonneFenetre() const override { return nullptr; }
    void Affiche() override {}
    void Ferme() override {}
    // Driven by the public flag below, so that a test decides whether the controller believes its
    // window to be the main one.
    bool EstFenetrePrincipale() const override { return principale; }
    void AjustePolice() override {}
    void Rafraichis() override {}
    bool principale = false;
};

TEST_F(Controleur, LaFenetreDeLAppliEstMeneeEtPossedee) {
    Scripte("langue | fr\n");
    // Runs the two possible ends of a window given by raw pointer: destroyed by the controller
    // that owns it, or forgotten by the controller and deleted by the application. In both, the
    // counter must stop at 1.
    for (const bool oubliee : {false, true}) {
        SCOPED_TRACE(oubliee ? "oubliée par l'application" : "gardée");
        int destructions = 0;
        auto controleur = std::make_unique<CtrlCorrecteurImpl>();
        auto* fenetre = new FenCorrecteurDouble(controleur.get());
        fenetre->monCompteurDestructions = &destructions;
        fenetre->principale = true;
        controleur->MetsFenetre(fenetre);
        EXPECT_EQ(controleur->DonneFenetre(), fenetre);
        EXPECT_TRUE(controleur->FenetreEstPrincipale());
        DocumentCorrigeEssai document(u"Un chat dort.");
        ASSERT_TRUE(controleur->OuvreDocument(&document));
        EXPECT_FALSE(fenetre->Appels("AfficheTitre").empty());
        if (oubliee) {
            // Appli deletes a window it could not register, after the controller forgot it.
            controleur->MetsFenetre(static_cast<FenCorrecteur*>(nullptr));
            EXPECT_EQ(controleur->DonneFenetre(), nullptr);
            // The test plays the application here. The controller has no window any more, so its
            // own destruction below must not delete this one again.
            delete static_cast<FenCorrecteur*>(fenetre);
        }
        controleur.reset();
        EXPECT_EQ(destructions, 1);
    }
}

// ---- Through the application object: it creates the controller and its window, opens documents.

class FabriqueCorrecteurReel : public doubles::FabriqueEssai {
public:
    using doubles::FabriqueEssai::FabriqueEssai;
    // Hands the application a real controller in place of the usual double, so that these tests
    // cover the true path from a request to the window. The object is returned bare and the
    // application closes it.
    CtrlCorrecteur* CreeCorrecteur() override { return new CtrlCorrecteurImpl(); }
    FenCorrecteur* CreeFenetreCorrecteur(CtrlCorrecteur* controleur) override {
        return new FenCorrecteurDouble(controleur);
    }
};

class ControleurDansLAppli : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        Scripte("langue | fr\n");
        // The order counts: the script and the settings are in place before the application
        // exists, the services are filled before it is built, and the engine is initialised before
        // the start is declared over. The services point into the fixture, which must therefore
        // outlive the application.
        monAppli.prefsLing.MetsReglagesPrets(true);
        Appli::Services services;
        services.fabrique = &maFabrique;
        services.moteur = &monAppli.moteur;
        services.afficheur = &monAppli.afficheur;
        services.hote = &monAppli.hote;
        monAppli.appli = std::make_unique<Appli>(services);
        monAppli.appli->InitialiseMoteur();
        monAppli.appli->TermineDemarrage();
    }
    void TearDown() override {
        // The correctors still open close as at the end of the program, then the application goes.
        monAppli.appli->FermeTout(nullptr);
        // The application is destroyed while the services it points to still exist, and the base
        // fixture is taken down last.
        monAppli.appli.reset();
        Controleur::TearDown();
    }
    DocumentCorrigeEssai* NouveauDocument(std::u16string texte, const char16_t* nom) {
        // Given to TraiteRequete as a bare pointer and not deleted by the tests: the application
        // answers for it from then on, even when the corrector refuses it.
        return new DocumentCorrigeEssai(std::move(texte), nom);
    }
    FenCorrecteurDouble* Fenetre(CtrlCorrecteur* controleur) {
        return dynamic_cast<FenCorrecteurDouble*>(controleur->DonneFenetre());
    }

    FixtureAppli monAppli;
    // Declared after monAppli because it is built from three of its members, and members are
    // constructed in the order of their declaration.
    FabriqueCorrecteurReel maFabrique{monAppli.journal, &monAppli.prefsLing, &monAppli.arbre};
};

TEST_F(ControleurDansLAppli, UneOuvertureRateeLaisseLeCorrecteurALAppliPuisIlCorrigeLeSuivant) {
    Appli& appli = *monAppli.appli;
    // With this setting off, the second request has to go to the corrector that already exists,
    // which the comparison of the two pointers checks further on.
    monAppli.MetsReglage(ReglagesQuillane::kCleMultiCorr, false);
    appli.TraiteRequete(NouveauDocument(u"", u"vide"), kTypeModuleCorrecteur, 0, 0);
    ASSERT_EQ(appli.DonneCorrecteurs().Taille(), 1u);
    CtrlCorrecteur* correcteur = appli.DonneCorrecteurs().Dernier();
    // The corrector survives the refusal without a document, while the application has let go of
    // the document itself: its list is empty.
    EXPECT_EQ(correcteur->DonneDocument(), nullptr);
    EXPECT_EQ(appli.DonneDocuments().Taille(), 0u) << "le document refusé est rendu";
    ASSERT_EQ(monAppli.afficheur.alertes.size(), 1u);
    EXPECT_EQ(monAppli.afficheur.alertes[0].Titre(), "Le correcteur n’a pas reçu de texte.");

    // The same corrector takes the next document and shows it, woken through the application.
    appli.TraiteRequete(NouveauDocument(u"Un chat dort. Il pleut.", u"lettre"), kTypeModuleCorrecteur, 0, 0);
    ASSERT_EQ(appli.DonneCorrecteurs().Taille(), 1u);
    EXPECT_EQ(appli.DonneCorrecteurs().Dernier(), correcteur);
    // Sentences are asked for as well as the end of the analysis, so that a corrector that is idle
    // because it has nothing to analyse does not end the wait.
    ASSERT_TRUE(
        Attends([&] { return correcteur->DonneNombrePhrases() > 0 && !correcteur->AnalyseEnCours(); }));
    FenCorrecteurDouble* fenetre = Fenetre(correcteur);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->monTexte, u"Un chat dort. Il pleut.\r");
}

TEST_F(ControleurDansLAppli, FermerRetireLeCorrecteurDeLAppliEtRendLeDocument) {
    Appli& appli = *monAppli.appli;
    appli.TraiteRequete(NouveauDocument(u"Un chat dort.", u"lettre"), kTypeModuleCorrecteur, 0, 0);
    ASSERT_EQ(appli.DonneCorrecteurs().Taille(), 1u);
    CtrlCorrecteur* correcteur = appli.DonneCorrecteurs().Dernier();
    ASSERT_TRUE(Attends([&] { return !correcteur->AnalyseEnCours(); }));
    ASSERT_EQ(appli.DonneDocuments().Taille(), 1u);
    // The corrector pointer is not used after this call, which destroys the object. The remaining
    // checks go through the application's lists: corrector, document and window must all have left
    // them.
    correcteur->Ferme(true);
    EXPECT_EQ(appli.DonneCorrecteurs().Taille(), 0u);
    EXPECT_EQ(appli.DonneCorrecteurCourant(), nullptr);
    EXPECT_EQ(appli.DonneDocuments().Taille(), 0u);
    EXPECT_TRUE(appli.DonneFenModules().empty());
}

TEST_F(Controleur, FermerDetacheLeDocumentEtDetruitLeControleur) {
    Scripte("langue | fr\n");
    Cree();
    DocumentCorrigeEssai document(u"Un chat dort.");
    ASSERT_TRUE(monControleur->OuvreDocument(&document));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    TravailleurAfficheur::MetsAction({});
    // The unique_ptr gives up its ownership before the call; otherwise it would delete a second
    // time the object that Ferme has already destroyed.
    monControleur.release()->Ferme(true); // deletes itself
    EXPECT_EQ(mesDestructionsFenetre, 1);
    EXPECT_EQ(std::count(document.journal.begin(), document.journal.end(), "detache"), 1);
}

TEST_F(Controleur, LeTitreNommeLeProduitLeCorrecteurEtLeDocument) {
    Scripte("langue | fr\n");
    struct Cas {
        std::u16string nom;
        bool courriel;
        std::u16string attendu; // after the product name ("" stands for it)
    };
    const UniChaine produit = DonneNomProduit();
    const Cas cas[] = {
        {u"", false, produit.u16() + u" - Correcteur"},
        {u"Rapport.odt", false, produit.u16() + u" - Correcteur - « Rapport.odt »"},
        {u"Re: réunion", true, u"Quil-Oups! - Correcteur - « Re: réunion »"},
    };
    CtrlCorrecteurImpl& controleur = Cree();
    // One controller goes through all the names, so a title left over from the previous document
    // would be seen. The title is read right after the opening, without waiting for the analysis,
    // since it depends only on the document.
    for (const Cas& c : cas) {
        DocumentCorrigeEssai document(u"Un chat dort.", c.nom);
        document.courriel = c.courriel;
        ASSERT_TRUE(controleur.OuvreDocument(&document));
        EXPECT_EQ(maFenetre->Appels("AfficheTitre").back().texte, c.attendu);
        // Without its document the controller goes back to the short title, even after an email,
        // whose title begins differently. Reinitialise then prepares it for the next opening.
        controleur.DetacheDocument(false, nullptr);
        EXPECT_EQ(maFenetre->Appels("AfficheTitre").back().texte, produit.u16() + u" - Correcteur");
        controleur.Reinitialise(1);
    }
}

// ---- Closing with typography not seen: the warning needs the application (none: close at once).

class FermetureTypographie : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        monAppli.CreeAppli();
        DAlerteDeleguay::MetsDAlerteDeleguay(&monDelegue); // Appli installed itself
        // Three typography detections in the first sentence, one in the second.
        Scripte("langue | fr\n"
                "phrase | Oui : non ; si !\n"
                "detection | 1 | 2 | typographie | fr.typo.espace | -\n"
                "detection | 3 | 2 | typographie | fr.typo.espace | -\n"
                "detection | 5 | 2 | typographie | fr.typo.espace | -\n"
                "phrase | Bien !\n"
                "detection | 1 | 2 | typographie | fr.typo.espace | -\n");
    }
    void TearDown() override {
        // The controller, then the application (which puts back the delegate it found), then the rest.
        TravailleurAfficheur::MetsAction({});
        monControleur.reset();
        monAppli.appli.reset();
        Controleur::TearDown();
    }
    // Opens `texte` and answers the warning with `reponse`; returns whether the window may close.
    bool FermeAvec(const std::u16string& texte, unsigned reponse, bool modeRequete = false) {
        // The controller is made before monDocument is replaced, so that the document of an
        // earlier call still exists while the controller that used it goes away.
        CtrlCorrecteurImpl& controleur = Cree();
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        monDocument->modeRequete = modeRequete;
        EXPECT_TRUE(controleur.OuvreDocument(monDocument.get()));
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        // As in the language-only mode, which leaves the typography unseen.
        controleur.MetsTypographieVue(false);
        // Stands in for the dialogue: notes the question, keeps the receiver for tests that answer
        // later, and returns the chosen button at once. With kReponseDifferee the returned value
        // says that no answer has been given yet.
        controleur.MetsPoseurQuestion(
            [this, reponse](const QuestionFermeture& q, const ReceveurPeutFermerFenetre& receveur) {
                mesQuestions.push_back(q);
                monReceveur.emplace(receveur);
                return reponse;
            });
        return controleur.PeutFermerFenetre(false);
    }

    FixtureAppli monAppli;
    std::vector<QuestionFermeture> mesQuestions;
    // Empty until a question is asked. The receiver is kept beyond the call, and even beyond the
    // controller, to try late answers.
    std::optional<ReceveurPeutFermerFenetre> monReceveur;
};

TEST_F(FermetureTypographie, LeMessageCompteLesDetectionsNonVues) {
    struct Cas {
        std::u16string texte;
        const char* message;
    };
    // The end of the message is common to both rows; only the beginning changes with the number.
    // Three detections in the first text and one in the second cover the plural and the singular.
    const std::string suite = " Souhaitez-vous tout de même fermer le correcteur?";
    const Cas cas[] = {
        {u"Oui : non ; si !", "3 détections de typographie n’ont pas été vues."},
        {u"Bien !", "1 détection de typographie n’a pas été vue."},
    };
    for (const Cas& c : cas) {
        mesQuestions.clear();
        EXPECT_TRUE(FermeAvec(c.texte, ReceveurPeutFermerFenetre::kBoutonFermer));
        ASSERT_EQ(mesQuestions.size(), 1u);
        const QuestionFermeture& q = mesQuestions[0];
        EXPECT_EQ(q.info.DonneMessage().EnUTF8(), c.message + suite);
        EXPECT_EQ(q.info.DonneExplication().EnUTF8(),
                  "Les détections de typographie sont accessibles au volet Typographie de la correction.");
        EXPECT_EQ(q.cle.EnUTF8(), "nePlusAviserTypographie");
        EXPECT_EQ(q.bouton1.EnUTF8(), "Fermer le correcteur");
        EXPECT_EQ(q.bouton2.EnUTF8(), "Revoir la typographie");
    }
}

TEST_F(FermetureTypographie, SansTypographieAVoirLaFenetreFermeSansQuestion) {
    struct Cas {
        const char* nom;
        std::u16string texte;
        bool modeRequete;
        bool vue;
    };
    // Each row has a single reason not to ask. The first sentence is not in the script and has no
    // detection; the two others have one, and it is the request mode or the flag that silences the
    // question.
    const Cas cas[] = {
        {"aucune détection", u"Un chat dort.", false, false},
        {"mode requête", u"Bien !", true, false},
        {"typographie vue", u"Bien !", false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        mesQuestions.clear();
        Cree().MetsTypographieVue(c.vue);
        monDocument = std::make_unique<DocumentCorrigeEssai>(c.texte);
        monDocument->modeRequete = c.modeRequete;
        ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        monControleur->MetsPoseurQuestion(
            [this](const QuestionFermeture& q, const ReceveurPeutFermerFenetre&) {
                mesQuestions.push_back(q);
                return ReceveurPeutFermerFenetre::kBoutonFermer;
            });
        EXPECT_TRUE(monControleur->PeutFermerFenetre(false));
        // The poser would have accepted the closing, so a true answer alone proves little: the
        // empty list shows that nobody was asked.
        EXPECT_TRUE(mesQuestions.empty());
    }
}

TEST_F(FermetureTypographie, SansPoseurLaQuestionPasseParLeDelegueDAlertes) {
    struct Cas {
        unsigned reponse;
        bool ferme;
    };
    // Without a poser the alert delegate gives the answer. The default answer counts as the first
    // button, so it closes; only the second button keeps the window open.
    const Cas cas[] = {
        {DAlerteDeleguay::kReponseParDefaut, true}, // the first button
        {ReceveurPeutFermerFenetre::kBoutonFermer, true},
        {ReceveurPeutFermerFenetre::kBoutonRevoir, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reponse);
        monDelegue.alertes.clear();
        monDelegue.cles.clear();
        monDelegue.reponseRappel = c.reponse;
        Cree();
        DocumentCorrigeEssai document(u"Bien !");
        ASSERT_TRUE(monControleur->OuvreDocument(&document));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        monControleur->MetsTypographieVue(false);
        EXPECT_EQ(monControleur->PeutFermerFenetre(true), c.ferme);
        // The key lets the alert be silenced for good, so it must reach the delegate exactly as
        // written, and once only.
        ASSERT_EQ(monDelegue.cles, std::vector<std::string>{"nePlusAviserTypographie"});
        EXPECT_EQ(monDelegue.alertes[0].DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
        // A prism is put on the window only when the user stays: closing must not change the
        // display first.
        EXPECT_EQ(maFenetre->mesPrismes.size(), c.ferme ? 0u : 1u);
        monControleur.reset();
    }
}

// Choosing to look again must do two things besides refusing to close: put the typography filter
// on the view, and answer the pending request to quit, which would otherwise stay open.
TEST_F(FermetureTypographie, RevoirLaTypographieGardeLeCorrecteurOuvert) {
    EXPECT_FALSE(FermeAvec(u"Bien !", ReceveurPeutFermerFenetre::kBoutonRevoir));
    ASSERT_EQ(maFenetre->mesPrismes.size(), 1u);
    EXPECT_EQ(maFenetre->mesPrismes[0], Prisme::FiltreCorrTypo());
    EXPECT_EQ(maFenetre->Appels("RepondsDemandeQuitter").size(), 1u);
}

TEST_F(FermetureTypographie, UneReponseApresLaFermetureNeFaitRien) {
    // A deferred answer gives false for now: the window stays until the receiver is called.
    EXPECT_FALSE(FermeAvec(u"Bien !", CtrlCorrecteurImpl::kReponseDifferee));
    ASSERT_TRUE(monReceveur.has_value());
    TravailleurAfficheur::MetsAction({});
    monControleur.release()->Ferme(false);
    EXPECT_EQ(mesDestructionsFenetre, 1);
    // The window and the controller are gone: a late answer must not reach them.
    monReceveur->RecoisReponse(ReceveurPeutFermerFenetre::kBoutonFermer);
    // Both buttons are tried, because they take different paths: one closes the controller, the
    // other changes the window's prism. Neither may follow a pointer to what is gone, and the
    // count must remain at 1.
    monReceveur->RecoisReponse(ReceveurPeutFermerFenetre::kBoutonRevoir);
    EXPECT_EQ(mesDestructionsFenetre, 1);
}

TEST_F(FermetureTypographie, UneReponseDiffereeFermerFermeLeCorrecteur) {
    EXPECT_FALSE(FermeAvec(u"Bien !", CtrlCorrecteurImpl::kReponseDifferee));
    ASSERT_TRUE(monReceveur.has_value());
    TravailleurAfficheur::MetsAction({});
    (void)monControleur.release(); // the answer closes it, and closing deletes it
    // The late answer does the whole closing: the window is destroyed and the document detached,
    // once each, without a new call to PeutFermerFenetre.
    monReceveur->RecoisReponse(ReceveurPeutFermerFenetre::kBoutonFermer);
    EXPECT_EQ(mesDestructionsFenetre, 1);
    EXPECT_EQ(std::count(monDocument->journal.begin(), monDocument->journal.end(), "detache"), 1);
}

// ---- Favourite prisms.

std::vector<std::string> EnUTF8(const std::vector<UniChaine>& chaines) {
    std::vector<std::string> textes;
    for (const UniChaine& c : chaines)
        textes.push_back(c.EnUTF8());
    return textes;
}

TEST_F(Controleur, LesFavorisAnciensSontConvertisEtReecrits) {
    Scripte("langue | fr\n");
    ReglagesEssai reglages;
    sdd::Valeur anciens = sdd::Valeur::NouveauTableau();
    // Old favourites are numbers. 61 and 119 have a known name and are converted in this order;
    // 999 has none and disappears, so two of the three remain.
    for (int id : {61, 999, 119})
        anciens.Ajoute(id);
    reglages.stock[UniChaine("reglesFavorites")] = sdd::Valeur::NouveauDictionnaire();
    reglages.stock[UniChaine("reglesFavorites")][UniChaine("prismeFavoris")] = anciens;

    // The settings are filled before the controller is created, since it loads the favourites and
    // writes them back in the new form while being created.
    Cree(&reglages);
    const std::vector<std::string> attendus = {"Révision_Pragmatique", "Inspection_Recherche libre"};
    EXPECT_EQ(EnUTF8(monControleur->DonneIdFavoris()), attendus);
    // Written back in the current form, names without prism included.
    const sdd::Valeur& ecrits = reglages.stock[UniChaine("favoris")][UniChaine("filtresFavoris2")];
    ASSERT_TRUE(ecrits.EstTableau());
    ASSERT_EQ(ecrits.DonneTableau().size(), 2u);

    // The current form wins over the old one, and its prisms are found by their identifiers.
    sdd::Valeur actuels = sdd::Valeur::NouveauTableau();
    actuels.Ajoute(Prisme::FiltreCorrTypo()->DonneClef());
    actuels.Ajoute(UniChaine("Inconnu_Prisme"));
    reglages.stock[UniChaine("favoris")][UniChaine("filtresFavoris2")] = actuels;
    monControleur->ChargeFavoris();
    // The two lists differ on purpose: DonneIdFavoris keeps the unknown identifier and counts 2,
    // while DonneFavoris gives only the prism that exists.
    EXPECT_EQ(monControleur->DonneIdFavoris().size(), 2u);
    EXPECT_EQ(monControleur->DonneFavoris(), std::vector<const Prisme*>{Prisme::FiltreCorrTypo()});
    monControleur.reset(); // writes the favourites again: before the settings go
    // The final writing must keep the unknown identifier too; writing only the prisms found would
    // leave 1 entry and lose the user's choice.
    EXPECT_EQ(reglages.stock[UniChaine("favoris")][UniChaine("filtresFavoris2")].DonneTableau().size(), 2u);
}

TEST_F(Controleur, LesFavorisSeDeplacentSAjoutentEtGardentLesIdentifiantsInconnus) {
    Scripte("langue | fr\n");
    const Prisme* a = Prisme::TrouvePrisme(101u);
    const Prisme* b = Prisme::TrouvePrisme(102u);
    const Prisme* c = Prisme::TrouvePrisme(103u);
    // A null pointer stands for an identifier without prism, which lets the expected lists below
    // be written with the prisms themselves.
    const auto ids = [](std::initializer_list<const Prisme*> prismes) {
        std::vector<std::string> textes;
        for (const Prisme* p : prismes)
            textes.push_back(p ? p->DonneClef().EnUTF8() : "Inconnu_Prisme");
        return textes;
    };
    struct Cas {
        int de;
        int vers;
        std::vector<std::string> attendus;
    };
    // The target is a position in the list before the move. From a, b, c, moving 0 to 2 puts a in
    // front of c and gives b, a, c; moving 1 to 3, one past the last, puts b at the end.
    const Cas cas[] = {{0, 2, ids({b, a, c})}, {2, 0, ids({c, a, b})}, {1, 3, ids({a, c, b})}};
    ReglagesEssai reglages;
    Cree(&reglages);
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.de) + " vers " + std::to_string(k.vers));
        // Empties the list left by the previous turn. The answer is not checked, since on the
        // first turn there is nothing to remove.
        for (const Prisme* p : {a, b, c})
            monControleur->SupprimeFavori(p);
        for (const Prisme* p : {a, b, c})
            ASSERT_TRUE(monControleur->AjouteFavori(p, -1)); // appended
        EXPECT_TRUE(monControleur->DeplaceFavori(k.de, k.vers));
        EXPECT_EQ(EnUTF8(monControleur->DonneIdFavoris()), k.attendus);
        EXPECT_EQ(reglages.stock[UniChaine("favoris")][UniChaine("filtresFavoris2")].DonneTableau().size(), 3u);
    }
    EXPECT_FALSE(monControleur->AjouteFavori(a, 0)); // already there
    EXPECT_FALSE(monControleur->SupprimeFavori(Prisme::FiltreStyleVerbesTernes()));

    // An identifier without prism stays in its place; the positions count it.
    sdd::Valeur actuels = sdd::Valeur::NouveauTableau();
    // The cast gives the list a single element type: a bare nullptr beside two prism pointers
    // would prevent the type from being deduced.
    for (const Prisme* p : {a, static_cast<const Prisme*>(nullptr), c})
        actuels.Ajoute(UniChaine::DepuisUTF8(ids({p}).front()));
    reglages.stock[UniChaine("favoris")][UniChaine("filtresFavoris2")] = actuels;
    monControleur->ChargeFavoris();
    EXPECT_EQ(monControleur->DonneIndexFavori(c), 2);
    // Position 1 is counted with the unknown identifier in the list a, unknown, c: the result is
    // a, b, unknown, c. Counted among the known prisms only, later positions would drift by one.
    EXPECT_TRUE(monControleur->AjouteFavori(b, 1));
    EXPECT_EQ(EnUTF8(monControleur->DonneIdFavoris()), ids({a, b, nullptr, c}));
    EXPECT_EQ(monControleur->DonneFavoris(), (std::vector<const Prisme*>{a, b, c}));
    // Moves c from 3 to 0; the unknown identifier shifts to the end like an ordinary entry and is
    // still written, hence the four entries checked below.
    EXPECT_TRUE(monControleur->DeplaceFavori(3, 0));
    EXPECT_EQ(EnUTF8(monControleur->DonneIdFavoris()), ids({c, a, b, nullptr}));
    EXPECT_EQ(monControleur->DonneFavoris(), (std::vector<const Prisme*>{c, a, b}));
    const sdd::Valeur& ecrits = reglages.stock[UniChaine("favoris")][UniChaine("filtresFavoris2")];
    ASSERT_EQ(ecrits.DonneTableau().size(), 4u);
    EXPECT_TRUE(monControleur->SupprimeFavori(a));
    EXPECT_EQ(EnUTF8(monControleur->DonneIdFavoris()), ids({c, b, nullptr}));
    monControleur.reset(); // before the settings go
}

TEST(ControleurFavoris, TableDesIdentifiantsAnciens) {
    struct Cas {
        int ancien;
        const char* id;
    };
    // Three numbers with a name, accents and spaces included, then three without: zero, a negative
    // one and one beyond the known ones. These must give an empty string and not read outside the
    // table.
    const Cas cas[] = {{61, "Révision_Pragmatique"},
                       {119, "Inspection_Recherche libre"},
                       {259, "Statistiques_Étymologie"},
                       {0, ""},
                       {-1, ""},
                       {1000, ""}};
    for (const Cas& c : cas)
        EXPECT_EQ(CtrlCorrecteurImpl::DonneIdPrismeAncien(c.ancien).EnUTF8(), c.id) << c.ancien;
}

} // namespace
