// Treatments of detections and their undo operations: a verb applied group by group, each group an
// entry of the window's undo stack that undoes and redoes itself; failures reported once; long
// treatments cut in slices by the clock.

#include "ControleurEssai.h"
#include "FenetreEnregistreuse.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/OperationUndoCorrecteur.h"
#include "fondrel/AlerteDeleguay.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/MotsPersonnels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kScriptChat = "langue | fr\nphrase | Le chat dorrt.\n"
                                    "detection | 2 | 1 | grammaire | fr.gram.essai | dort\n";

// A document whose writes are refused in turn with the codes of `codes` (0 lets a write through),
// each refusal with the alert "Zone refusée", and whose readings are counted. With `secondeZone`, the
// document has a second zone of that text.
class DocumentSuivi : public DocumentCorrigeEssai {
public:
    using DocumentCorrigeEssai::DocumentCorrigeEssai;
    bool EcrisDansZone(int zone, int debut, int fin, const UniChaine& texte, bool plusieurs, int* code,
                       std::vector<DAlerteInfo>* alertes) override {
        ++ecritures;
        const int refus = codes.empty() ? 0 : codes.front();
        if (!codes.empty())
            codes.pop_front();
        if (refus == 0 && zone == 1 && !secondeZone.empty()) {
            secondeZone.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), texte.u16());
            return true;
        }
        if (refus == 0)
            return DocumentCorrigeEssai::EcrisDansZone(zone, debut, fin, texte, plusieurs, code, alertes);
        const DAlerteInfo alerte(DAlerteInfo::kTypeDialogueErreur, UniChaine("Zone refusée"));
        if (code && alertes) {
            *code = refus;
            alertes->push_back(alerte);
        } else {
            DAlerteDeleguay::DAlerteParDeleguay(alerte);
        }
        return false;
    }
    void DonneInfosZones(ZonesPourMoteur& sortie) const override {
        ++lectures;
        DocumentCorrigeEssai::DonneInfosZones(sortie);
        if (!secondeZone.empty())
            sortie.zones.push_back(
                TexteDeZone{UniChaine(secondeZone), 0, static_cast<std::int32_t>(secondeZone.size()), false});
    }
    int DonneNombreZones() const override {
        return DocumentCorrigeEssai::DonneNombreZones() + (secondeZone.empty() ? 0 : 1);
    }
    std::deque<int> codes;
    std::u16string secondeZone;
    int ecritures = 0;
    mutable int lectures = 0;
};

// A row that takes any verb, at the text position it is given.
class RangeeEssai : public ElementLDD {
public:
    explicit RangeeEssai(int ordre, bool accepte = true) : monOrdre(ordre), monAccepte(accepte) {}
    int DonneSorteCellule() const override { return 1; }
    bool PeutAppliquer(std::uint64_t) const override { return monAccepte; }
    int DonneOrdreTri() const override { return monOrdre; }

private:
    int monOrdre;
    bool monAccepte;
};

// The recording window where each operation it is given takes one tick of the test's clock, and which
// notes the labels of the groups opened.
class FenetreHorloge : public FenetreEnregistreuse {
public:
    explicit FenetreHorloge(std::uint32_t& temps) : monTemps(temps) {}
    void AjouteOperationUndo(OperationUndo* operation) override {
        ++monTemps;
        FenetreEnregistreuse::AjouteOperationUndo(operation);
    }
    void CommenceGroupeUndo(const UniChaine& libelle) override {
        mesLibelles.push_back(libelle.u16());
        FenetreEnregistreuse::CommenceGroupeUndo(libelle);
    }
    std::vector<std::u16string> mesLibelles;

private:
    std::uint32_t& monTemps;
};

class Traitement : public Controleur {
protected:
    void TearDown() override {
        CorrDetectionsMultiples::MetsHorloge({});
        Controleur::TearDown();
    }
    // The first sentence of `texte` shown with the scripted analyses; corrections reach monTexte.
    Affichage* Ouvre(const char* script, const std::u16string& texte,
                     std::unique_ptr<DocumentCorrigeEssai> document = nullptr) {
        Scripte(script);
        CtrlCorrecteurImpl& controleur = Cree();
        monDocument = document ? std::move(document) : std::make_unique<DocumentCorrigeEssai>(texte);
        monDocument->zoneEnMemoire = true;
        EXPECT_TRUE(controleur.OuvreDocument(monDocument.get()));
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        return controleur.DonneFlux().DonneNombreAffichees() > 0 ? controleur.DonneFlux().DonneAffichee(0) : nullptr;
    }
    // The cases of the token's rows that accept the verb.
    static std::vector<CorrectionLDD> CasDe(Affichage* phrase, int jeton, std::uint64_t verbe) {
        std::vector<CorrectionLDD> cas;
        const InfoDetect* c = phrase ? phrase->DonneConteneur(jeton) : nullptr;
        if (c)
            for (Detection* d : c->DonneDetections())
                if (d->PeutAppliquer(verbe))
                    cas.push_back({d, 0});
        return cas;
    }
    // A controller without document whose window is a FenetreHorloge on `temps`.
    FenetreHorloge& CreeAvecHorloge(std::uint32_t& temps) {
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        auto fenetre = std::make_unique<FenetreHorloge>(temps);
        FenetreHorloge& f = *fenetre;
        maFenetre = fenetre.get();
        monControleur->MetsFenetre(std::move(fenetre));
        return f;
    }
    OperationUndoCorrecteur* Operation(const FenetreEnregistreuse::GroupeUndo& groupe) const {
        return groupe.operations.empty() ? nullptr
                                         : dynamic_cast<OperationUndoCorrecteur*>(groupe.operations.back().get());
    }
};

} // namespace

// Undo restores the text, the view and the row; redo corrects again; the entry keeps one label.
TEST_F(Traitement, CorrigerSAnnuleEtSeRefait) {
    Affichage* r = Ouvre(kScriptChat, u"Le chat dorrt. Il pleut.");
    ASSERT_NE(r, nullptr);
    const std::vector<CorrectionLDD> cas = CasDe(r, 2, CmdCorriger);
    ASSERT_EQ(cas.size(), 1u);
    ElementLDD* rangee = cas.front().rangee;
    const std::u16string vue = maFenetre->monTexte;

    monControleur->TraiteDetections(cas, false, CmdCorriger, CorrDetectionsMultiples::kCasUnique);
    EXPECT_FALSE(monControleur->EstTraitementEnCours());
    EXPECT_EQ(monDocument->monTexte, u"Le chat dort. Il pleut.");
    ASSERT_EQ(maFenetre->mesUndo.size(), 1u);
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Corriger « dorrt »");
    ASSERT_NE(Operation(maFenetre->mesUndo.back()), nullptr);
    EXPECT_EQ(Operation(maFenetre->mesUndo.back())->DonneVerbe(), CmdRetablir);
    EXPECT_EQ(rangee->DonneEtat(), 1);
    EXPECT_EQ(monControleur->DonnePhrasesUndo().count(r), 1u);

    ASSERT_TRUE(maFenetre->Annule());
    EXPECT_EQ(monDocument->monTexte, u"Le chat dorrt. Il pleut.");
    EXPECT_EQ(maFenetre->monTexte, vue);
    EXPECT_EQ(rangee->DonneEtat(), 0);
    ASSERT_EQ(maFenetre->mesRedo.size(), 1u);
    EXPECT_EQ(Operation(maFenetre->mesRedo.back())->DonneVerbe(), CmdCorriger);

    ASSERT_TRUE(maFenetre->Refais());
    EXPECT_EQ(monDocument->monTexte, u"Le chat dort. Il pleut.");
    EXPECT_EQ(rangee->DonneEtat(), 1);
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Corriger « dorrt »");
    EXPECT_EQ(Operation(maFenetre->mesUndo.back())->DonneVerbe(), CmdRetablir);
}

// The label of a single case names the verb and the word, cut to 29 characters and "…" past 30; an
// operation of a group, or of a verb without a word, has none.
TEST_F(Traitement, LeLibelleNommeLeVerbeEtLeMot) {
    const std::string long40(40, 'x'), long30(30, 'y');
    const std::string script = "langue | fr\nphrase | Un " + long40 + " et " + long30 + ".\n" +
                               "detection | 1 | 1 | grammaire | fr.gram.a | x\n" +
                               "detection | 3 | 1 | grammaire | fr.gram.b | y\n";
    Affichage* r = Ouvre(script.c_str(), UniChaine(("Un " + long40 + " et " + long30 + ".").c_str()).u16());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->DonneConteneur(1), nullptr);
    ASSERT_NE(r->DonneConteneur(3), nullptr);
    ASSERT_FALSE(r->DonneConteneur(1)->DonneDetections().empty());
    ASSERT_FALSE(r->DonneConteneur(3)->DonneDetections().empty());
    const std::u16string x29 = UniChaine(std::string(29, 'x').c_str()).u16() + u"…";
    const std::u16string y30 = UniChaine(long30.c_str()).u16();
    struct Cas {
        std::uint64_t verbe;
        int genre;
        int jeton;
        std::u16string libelle;
    };
    const Cas cas[] = {
        {CmdCorriger, CorrDetectionsMultiples::kCasUnique, 1, u"Corriger « " + x29 + u" »"},
        {CmdRetablir, CorrDetectionsMultiples::kCasUnique, 3, u"Rétablir « " + y30 + u" »"},
        {CmdIgnorer, CorrDetectionsMultiples::kCasUnique, 3, u"Ignorer « " + y30 + u" »"},
        {CmdNePlusSignaler, CorrDetectionsMultiples::kCasUnique, 3, u"Ne plus signaler « " + y30 + u" »"},
        {CmdReactiver, CorrDetectionsMultiples::kCasUnique, 3, u"Réactiver « " + y30 + u" »"},
        {CmdSignalerDeNouveau, CorrDetectionsMultiples::kCasUnique, 3, u"Réactiver « " + y30 + u" »"},
        {CmdModifierMot, CorrDetectionsMultiples::kCasUnique, 3, u""},
        {CmdCorriger, CorrDetectionsMultiples::kPlusieursCas, 3, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.verbe);
        const OperationUndoCorrecteur operation(
            monControleur.get(), {{r->DonneConteneur(c.jeton)->DonneDetections().front(), 0}}, c.verbe, c.genre);
        EXPECT_EQ(operation.DonneLibelle().u16(), c.libelle);
        EXPECT_EQ(operation.EstGroupee(), c.genre != CorrDetectionsMultiples::kCasUnique);
    }
}

// Reporting a rule again is undone by no longer reporting it.
TEST_F(Traitement, ReactiverUneRegleSAnnuleEnNeLaSignalantPlus) {
    const MotsSilenciesOublies oublies;
    Profil* profil = Profil::Commun();
    profil->AjouteMotIgnore(MotIgnore(UniChaine("vite"), UniChaine("Alerte"), UniChaine(), UniChaine(), {"fr.alerte.essai"}));
    Affichage* r = Ouvre("langue | fr\nphrase | Le chat dort vite.\n"
                         "detection | 3 | 1 | langue | fr.alerte.essai | - | Alerte | Mot rare\n",
                         u"Le chat dort vite.");
    ASSERT_NE(r, nullptr);
    const std::vector<CorrectionLDD> cas = CasDe(r, 3, CmdSignalerDeNouveau);
    ASSERT_EQ(cas.size(), 1u);

    monControleur->TraiteDetections(cas, false, CmdSignalerDeNouveau, CorrDetectionsMultiples::kCasUnique);
    EXPECT_FALSE(profil->NeSignalePlus(u"vite", "fr.alerte.essai"));
    ASSERT_EQ(maFenetre->mesUndo.size(), 1u);
    EXPECT_EQ(maFenetre->LibelleUndo(), u"Réactiver « vite »");
    EXPECT_EQ(Operation(maFenetre->mesUndo.back())->DonneVerbe(), CmdNePlusSignaler);

    ASSERT_TRUE(maFenetre->Annule());
    EXPECT_TRUE(profil->NeSignalePlus(u"vite", "fr.alerte.essai"));
    ASSERT_TRUE(maFenetre->Refais());
    EXPECT_FALSE(profil->NeSignalePlus(u"vite", "fr.alerte.essai"));
}

// Making the written forms uniform leaves nothing to undo and reads the document again.
TEST_F(Traitement, UniformiserNeLaissePasDAnnulationEtRelitLeDocument) {
    auto document = std::make_unique<DocumentSuivi>(u"La clef est là. Une clé aussi.");
    const DocumentSuivi* suivi = document.get();
    Affichage* r = Ouvre("langue | fr\n", u"La clef est là. Une clé aussi.", std::move(document));
    ASSERT_NE(r, nullptr);
    DetectionJeuDeVariantes* jeu =
        monControleur->DonneJeuDeVariantes(JeuDeVariantes::TrouveParIdentifiant("fr.cle"));
    ASSERT_NE(jeu, nullptr);
    jeu->Uniformise(JeuDeVariantes::TrouvePourMot(kFrancais, UniChaine(u"clé")));
    ASSERT_EQ(r->DonneOccurrences().size(), 1u);
    OccVariante* occurrence = *r->DonneOccurrences().begin();
    const int lectures = suivi->lectures;

    monControleur->TraiteDetections({{occurrence, 0}}, false, CmdUniformiser,
                                    CorrDetectionsMultiples::kJeuxDeVariantes);
    EXPECT_EQ(monDocument->monTexte, u"La clé est là. Une clé aussi.");
    EXPECT_TRUE(maFenetre->mesUndo.empty());
    EXPECT_FALSE(monControleur->EstTraitementEnCours());
    EXPECT_EQ(suivi->lectures, lectures + 1);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(monControleur->DonneFlux().DonneAffichee(0)->DonneTexte().u16(), u"La clé est là. ");
}

// The cases are grouped by text position, the rows that refuse the verb left out; a long treatment
// yields after 90 ticks, then every 15; a stop request ends it before the next group, and another
// treatment can start once it is gone.
TEST_F(Traitement, UnLongTraitementSeDecoupeEnTranchesEtSArreteALaDemande) {
    std::uint32_t temps = 0;
    CorrDetectionsMultiples::MetsHorloge([&temps] { return temps; });
    CreeAvecHorloge(temps);
    CtrlCorrecteurImpl& controleur = *monControleur;

    // Positions 7, 5, 5 and a refusing row: two groups, in text order.
    std::vector<std::unique_ptr<RangeeEssai>> petites;
    for (const auto& [ordre, accepte] : {std::pair{7, true}, {5, true}, {5, true}, {6, false}})
        petites.push_back(std::make_unique<RangeeEssai>(ordre, accepte));
    std::vector<CorrectionLDD> cas;
    for (const auto& p : petites)
        cas.push_back({p.get(), 0});
    controleur.TraiteDetections(cas, false, CmdModifierMot, CorrDetectionsMultiples::kPlusieursCas);
    ASSERT_EQ(maFenetre->mesUndo.size(), 1u);
    ASSERT_EQ(maFenetre->mesUndo.back().operations.size(), 2u);
    EXPECT_EQ(temps, 2u);

    maFenetre->monGardeTraitements = true;
    std::vector<std::unique_ptr<RangeeEssai>> rangees;
    cas.clear();
    for (int i = 0; i < 1000; ++i) {
        rangees.push_back(std::make_unique<RangeeEssai>(1000 - i));
        cas.push_back({rangees.back().get(), 0});
    }
    temps = 0;
    controleur.TraiteDetections(cas, false, CmdModifierMot, CorrDetectionsMultiples::kPlusieursCas);
    CorrDetectionsMultiples* traitement = maFenetre->monTraitement.get();
    ASSERT_NE(traitement, nullptr);
    EXPECT_EQ(traitement->DonneNombreGroupes(), 1000);
    EXPECT_EQ(traitement->DonneNombreFaits(), 91);
    EXPECT_EQ(traitement->DonneProgression(), 9);
    EXPECT_TRUE(controleur.EstTraitementEnCours());
    EXPECT_TRUE(controleur.DonneFlux().EstTraitementMultiple());
    EXPECT_TRUE(controleur.EstAffichageFenetrePermis());
    for (const int faits : {107, 123}) {
        EXPECT_TRUE(traitement->TraiteTranche());
        EXPECT_EQ(traitement->DonneNombreFaits(), faits);
        EXPECT_EQ(traitement->DonneProgression(), faits * 100 / 1000);
    }

    controleur.MetsArretDemande(true);
    EXPECT_FALSE(traitement->TraiteTranche());
    EXPECT_EQ(traitement->DonneNombreFaits(), 123);
    maFenetre->monTraitement.reset();
    EXPECT_FALSE(controleur.EstTraitementEnCours());
    EXPECT_FALSE(controleur.EstArretDemande());
    EXPECT_FALSE(controleur.DonneFlux().EstTraitementMultiple());
    // The groups applied stay undoable.
    ASSERT_EQ(maFenetre->mesUndo.size(), 2u);
    EXPECT_EQ(maFenetre->mesUndo.back().operations.size(), 123u);

    cas.resize(3);
    controleur.TraiteDetections(cas, false, CmdModifierMot, CorrDetectionsMultiples::kPlusieursCas);
    EXPECT_EQ(maFenetre->monTraitement, nullptr);
    ASSERT_EQ(maFenetre->mesUndo.size(), 3u);
    EXPECT_EQ(maFenetre->mesUndo.back().operations.size(), 3u);
    EXPECT_FALSE(controleur.EstTraitementEnCours());
}

// A treatment of several cases is one undo group, labelled by its kind and verb; a single case, and the
// written forms made uniform, open none.
TEST_F(Traitement, UnTraitementOuvreUnGroupeNommeParSonGenreEtSonVerbe) {
    struct Cas {
        int genre;
        std::uint64_t verbe;
        const char16_t* libelle; // null: no group
    };
    const Cas cas[] = {
        {CorrDetectionsMultiples::kPlusieursCas, CmdCorriger, u"Corriger plusieurs cas"},
        {CorrDetectionsMultiples::kCasIdentiques, CmdReactiver, u"Réactiver les cas identiques"},
        {CorrDetectionsMultiples::kFamilleTypographie, CmdRetablir, u"Tout rétablir"},
        {CorrDetectionsMultiples::kJeuxDeVariantes, CmdIgnorer, u"Ignorer les graphies incohérentes"},
        {CorrDetectionsMultiples::kFamilleTypographie, CmdIgnorer, u""},
        {CorrDetectionsMultiples::kJeuxDeVariantes, CmdUniformiser, nullptr},
        {CorrDetectionsMultiples::kCasUnique, CmdIgnorer, nullptr},
    };
    std::uint32_t temps = 0;
    RangeeEssai rangee(1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.genre * 1000 + static_cast<int>(c.verbe % 1000));
        FenetreHorloge& fenetre = CreeAvecHorloge(temps);
        monControleur->TraiteDetections({{&rangee, 0}}, false, c.verbe, c.genre);
        if (c.libelle) {
            ASSERT_EQ(fenetre.mesLibelles.size(), 1u);
            EXPECT_EQ(fenetre.mesLibelles.front(), c.libelle);
        } else {
            EXPECT_TRUE(fenetre.mesLibelles.empty());
        }
        EXPECT_EQ(fenetre.monNiveauGroupe, 0);
    }
}

// Refusals of the document: code 2 goes on, code 3 leaves the rest of the zone for the next zone, any
// other code stops; one failure shows its own alert, several one alert for all. A refused group leaves
// no undo entry.
TEST_F(Traitement, LesRefusSontSignalesUneFois) {
    struct Cas {
        const char* nom;
        std::deque<int> codes; // of the writes in text order: two in the first zone, one in the second
        int ecritures;
        std::size_t operations;
        const char* alerte; // null: none
    };
    const Cas cas[] = {
        {"deux refus qui laissent continuer", {2, 2}, 3, 1, "Quillane n’a pas pu corriger certaines détections."},
        {"un refus puis des corrections", {2}, 3, 2, "Zone refusée"},
        {"une zone que le document ne suit plus", {Affichage::kCodeDecalage}, 2, 1, "Zone refusée"},
        {"un refus qui arrête", {1}, 1, 0, "Zone refusée"},
        {"aucun refus", {}, 3, 3, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        monDelegue.alertes.clear();
        auto document = std::make_unique<DocumentSuivi>(u"Le chatt dorrt.");
        DocumentSuivi* suivi = document.get();
        suivi->secondeZone = u"Un chienn.";
        suivi->codes = c.codes;
        Affichage* r = Ouvre("langue | fr\nphrase | Le chatt dorrt.\n"
                             "detection | 1 | 1 | grammaire | fr.gram.a | chat\n"
                             "detection | 2 | 1 | grammaire | fr.gram.b | dort\n"
                             "phrase | Un chienn.\n"
                             "detection | 1 | 1 | grammaire | fr.gram.c | chien\n",
                             u"Le chatt dorrt.", std::move(document));
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), 2);
        Affichage* autre = monControleur->DonneFlux().DonneAffichee(1);
        std::vector<CorrectionLDD> lot;
        for (const auto& [phrase, jeton] : {std::pair{autre, 1}, {r, 2}, {r, 1}}) {
            const std::vector<CorrectionLDD> rangees = CasDe(phrase, jeton, CmdCorriger);
            ASSERT_EQ(rangees.size(), 1u);
            lot.push_back(rangees.front());
        }

        monControleur->TraiteDetections(lot, false, CmdCorriger, CorrDetectionsMultiples::kPlusieursCas);
        EXPECT_EQ(suivi->ecritures, c.ecritures);
        const std::size_t operations = maFenetre->mesUndo.empty() ? 0 : maFenetre->mesUndo.back().operations.size();
        EXPECT_EQ(operations, c.operations);
        if (c.operations > 0) {
            EXPECT_EQ(maFenetre->LibelleUndo(), u"Corriger plusieurs cas");
        }
        if (!c.alerte) {
            EXPECT_TRUE(monDelegue.alertes.empty());
            EXPECT_EQ(monDocument->monTexte, u"Le chat dort.");
            EXPECT_EQ(suivi->secondeZone, u"Un chien.");
            continue;
        }
        ASSERT_EQ(monDelegue.alertes.size(), 1u);
        EXPECT_EQ(monDelegue.alertes.front().DonneMessage().EnUTF8(), c.alerte);
        if (c.codes.size() == 2) {
            EXPECT_EQ(monDelegue.alertes.front().DonneTypeDialogue(), DAlerteInfo::kTypeDialogueAvertissement);
            EXPECT_EQ(monDelegue.alertes.front().DonneExplication().EnUTF8(),
                      "Veuillez effectuer les corrections manuellement.");
        }
    }
}

// A treatment asked to advance moves the list's selection down when the list has the focus, else goes
// to the next detection of the text.
TEST_F(Traitement, ApresUnTraitementLaSelectionAvance) {
    for (const bool focusListe : {true, false}) {
        SCOPED_TRACE(focusListe ? "focus dans la liste" : "focus dans le texte");
        Affichage* r = Ouvre("langue | fr\nphrase | Le chatt dorrt.\n"
                             "detection | 1 | 1 | grammaire | fr.gram.a | chat\n"
                             "detection | 2 | 1 | grammaire | fr.gram.b | dort\n",
                             u"Le chatt dorrt.");
        ASSERT_NE(r, nullptr);
        maFenetre->monFocusListe = focusListe;
        maFenetre->mesAppels.clear();
        monControleur->TraiteDetections(CasDe(r, 1, CmdCorriger), true, CmdCorriger,
                                        CorrDetectionsMultiples::kCasUnique);
        EXPECT_EQ(monDocument->monTexte, u"Le chat dorrt.");
        const auto navigations = maFenetre->Appels("NavigueDansListe");
        if (focusListe) {
            ASSERT_EQ(navigations.size(), 1u);
            EXPECT_EQ(navigations.front().debut, 1);
        } else {
            EXPECT_TRUE(navigations.empty());
            EXPECT_TRUE(monControleur->EstJetonSelectionne());
            EXPECT_EQ(monControleur->DonneJetonCourant(), 2);
        }
    }
}

// A refused operation keeps its verb, so that the stack entry still describes the text; its refusal
// goes to the caller when asked for, else to the user.
TEST_F(Traitement, UneOperationRefuseeGardeSonVerbe) {
    auto document = std::make_unique<DocumentSuivi>(u"Le chat dorrt.");
    DocumentSuivi* refusant = document.get();
    refusant->codes = {2, 2, 0};
    Affichage* r = Ouvre(kScriptChat, u"Le chat dorrt.", std::move(document));
    ASSERT_NE(r, nullptr);
    const std::vector<CorrectionLDD> cas = CasDe(r, 2, CmdCorriger);
    ASSERT_EQ(cas.size(), 1u);
    OperationUndoCorrecteur operation(monControleur.get(), cas, CmdCorriger, CorrDetectionsMultiples::kCasUnique);

    int code = 0;
    std::vector<DAlerteInfo> echecs;
    std::set<Affichage*> touchees;
    EXPECT_FALSE(operation.AppliqueEtInverse(&code, &echecs, &touchees));
    EXPECT_EQ(operation.DonneVerbe(), CmdCorriger);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(echecs.size(), 1u);
    EXPECT_TRUE(touchees.empty());
    EXPECT_TRUE(monDelegue.alertes.empty());

    EXPECT_FALSE(operation.Execute());
    EXPECT_EQ(operation.DonneVerbe(), CmdCorriger);
    EXPECT_EQ(monDelegue.alertes.size(), 1u);

    EXPECT_TRUE(operation.Execute());
    EXPECT_EQ(operation.DonneVerbe(), CmdRetablir);
    EXPECT_EQ(monDocument->monTexte, u"Le chat dort.");
}

// The window without screen frees the operations it is given.
TEST(FenSansAffichageUndo, LesOperationsDonneesSontLiberees) {
    struct OperationComptee : OperationUndo {
        explicit OperationComptee(int& n) : detruites(n) {}
        ~OperationComptee() override { ++detruites; }
        bool Execute() override { return true; }
        bool EstGroupee() const override { return false; }
        UniChaine DonneLibelle() const override { return {}; }
        int& detruites;
    };
    int detruites = 0;
    FenCorrecteurSansAffichage fenetre;
    fenetre.AjouteOperationUndo(new OperationComptee(detruites));
    fenetre.AjouteOperationUndo(new OperationComptee(detruites));
    EXPECT_EQ(detruites, 2);
}
