#pragma once

// The controller's test fixture with the scripted engine: a document of one zone whose text the test
// sets, an alert delegate that records, and a controller with a recording window.

#include "FenetreEnregistreuse.h"
#include "MoteurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DocumentUneZone.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Fils.h"
#include "lexivor/Lexivor.h"
#include "lexivor/Profil.h"
#include "lexivor/TableErreursChargement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using lexivor::essai::MoteurEssai;
using lexivor::essai::ScriptAnalyses;

// A document of one zone whose text the test sets; notes what the corrector asks of it.
class DocumentCorrigeEssai : public DocumentUneZone {
public:
    explicit DocumentCorrigeEssai(std::u16string texte, std::u16string nom = {})
        : DocumentUneZone(UniChaine(), UniChaine(nom)), monTexte(std::move(texte)) {}

    CtrlCorrecteur* DonneCorrecteur() const override { return nullptr; }
    bool EstCourriel() const override { return courriel; }
    bool EstModeRequete() const override { return modeRequete; }
    void AttacheCorrecteur(CtrlCorrecteur*) override { journal.push_back("attache"); }
    void DonneInfosZones(ZonesPourMoteur& sortie) const override {
        if (lectureImpossible)
            throw std::runtime_error("lecture impossible");
        if (!monTexte.empty())
            sortie.zones.push_back(
                TexteDeZone{UniChaine(monTexte), 0, static_cast<std::int32_t>(monTexte.size()), false});
    }
    // The test changes monTexte and says so with `modifie`.
    bool TexteModifieDepuisSynchro() override { return modifie; }
    void ResynchroniseZones(const std::vector<std::vector<PhraseCorrecteur*>>& listes, CtrlCorr*) override {
        journal.push_back("resynchronise " + std::to_string(listes.size()));
    }
    int DonneNombreZones() const override { return monTexte.empty() ? 0 : 1; }
    void SynchroFinie() override {
        modifie = false;
        journal.push_back("synchro finie");
    }
    void DetacheDuCorrecteur() override { journal.push_back("detache"); }
    bool VerifieTexteur(int) override { return !hoteParti; }
    bool SelectionneDansZone(int zone, int debut, int fin) override {
        journal.push_back("selectionne " + std::to_string(zone) + " " + std::to_string(debut) + "-" +
                          std::to_string(fin));
        return zone == 0;
    }
    bool EstTexteurLocal() override { return local; }
    void AmeneTexteurAuPremierPlan() override { journal.push_back("premier plan"); }
    eEnvoiCourriel EnvoieCourriel() override {
        journal.push_back("envoie courriel");
        return envoi;
    }
    bool EcrisDansZone(int zone, int debut, int fin, const UniChaine& texte, bool, int*,
                       std::vector<DAlerteInfo>*) override {
        journal.push_back("ecris " + std::to_string(zone) + " " + std::to_string(debut) + "-" +
                          std::to_string(fin) + " " + texte.EnUTF8());
        if (zone != 0)
            return false;
        if (zoneEnMemoire) {
            if (debut < 0 || fin < debut || fin > static_cast<int>(monTexte.size()))
                return false;
            monTexte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), texte.u16());
        }
        return true;
    }

    std::u16string monTexte;
    bool modeRequete = false;
    bool courriel = false;
    bool modifie = false;
    bool lectureImpossible = false;
    // The host went away; the host tells nobody of its edits (the program's own document).
    bool hoteParti = false;
    bool local = true;
    // The corrections written go into monTexte, as a host would take them.
    bool zoneEnMemoire = false;
    eEnvoiCourriel envoi = kSansCourriel;
    std::vector<std::string> journal;
};

class DelegueEnregistreur : public DAlerteDeleguay {
public:
    int AfficheAlerte(const DAlerteInfo& info) override {
        alertes.push_back(info);
        return kReponseParDefaut;
    }
    unsigned AfficheAlerteRappel(const DAlerteInfo& info, const UniChaine& cle) override {
        alertes.push_back(info);
        cles.push_back(cle.EnUTF8());
        return reponseRappel;
    }
    std::vector<DAlerteInfo> alertes;
    std::vector<std::string> cles;
    unsigned reponseRappel = kReponseParDefaut;
};

// The words a test silences in the process-wide profile go when it ends.
struct MotsSilenciesOublies {
    MotsSilenciesOublies() { Profil::Commun()->VideMotsIgnores(); }
    ~MotsSilenciesOublies() { Profil::Commun()->VideMotsIgnores(); }
};

class Controleur : public ::testing::Test {
protected:
    void SetUp() override {
        TravailleurAfficheur::Cree();
        monDeleguePrecedent = DAlerteDeleguay::MetsDAlerteDeleguay(&monDelegue);
    }
    void TearDown() override {
        TravailleurAfficheur::MetsAction({});
        monControleur.reset();
        TravailleurAfficheur::Detruis();
        DAlerteDeleguay::MetsDAlerteDeleguay(monDeleguePrecedent);
        maFabrique.Retablis();
    }

    // A controller with a recording window, woken by the main-thread messenger.
    CtrlCorrecteurImpl& Cree(PreferencesQuillaneMultiProjets* reglages = nullptr) {
        return CreeAvec(std::make_unique<FenetreEnregistreuse>(), reglages);
    }
    // The same with a recording window of the test's own.
    CtrlCorrecteurImpl& CreeAvec(std::unique_ptr<FenetreEnregistreuse> fenetre,
                                 PreferencesQuillaneMultiProjets* reglages = nullptr) {
        monControleur = std::make_unique<CtrlCorrecteurImpl>(kLangueIndefinie, reglages);
        maFenetre = fenetre.get();
        maFenetre->monCompteurDestructions = &mesDestructionsFenetre;
        monControleur->MetsFenetre(std::move(fenetre));
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        return *monControleur;
    }
    void Scripte(const char* script, MoteurEssai::eMode mode = MoteurEssai::kAutomatique,
                 MoteurEssai** dernier = nullptr) {
        maFabrique.Scripte(script, mode, dernier);
    }
    // The row of a token's detection that the list shows; null when none is listed.
    static ElementLDD* Rangee(Affichage* r, int jeton) {
        const InfoDetect* c = r->DonneConteneur(jeton);
        if (!c)
            return nullptr;
        for (Detection* d : c->DonneDetections())
            if (d->DonneParent())
                return d;
        return nullptr;
    }
    // The first token of a sentence whose text is `mot`; -1 when none.
    static int JetonDuMot(const Affichage* r, const char* mot) {
        for (int t = 0; r && t < r->DonneNombreJetons(); ++t)
            if (r->DonneTexteJeton(t) == UniChaine(mot))
                return t;
        return -1;
    }
    // A controller showing the one-zone document `texte` with the scripted analyses; its first shown
    // sentence (null when none). The document stays in monDocument.
    Affichage* OuvreScript(const std::string& script, const std::u16string& texte) {
        Scripte(script.c_str());
        CtrlCorrecteurImpl& controleur = Cree();
        OuvreDocumentEssai(texte);
        return controleur.DonneFlux().DonneNombreAffichees() > 0 ? controleur.DonneFlux().DonneAffichee(0) : nullptr;
    }
    // The one-zone document `texte` opened in the controller made last and shown whole; with
    // `enMemoire`, the corrections are written into its own text. The document stays in monDocument.
    void OuvreDocumentEssai(const std::u16string& texte, bool enMemoire = false) {
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        monDocument->zoneEnMemoire = enMemoire;
        EXPECT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        EXPECT_TRUE(Attends([&] { return Termine(); }));
    }
    // The first proposals wait for the suggestion index, built once per dictionary into the tests' cache
    // folder: seconds here, minutes under the thread sanitizer.
#ifdef QUILLANE_AVEC_SANITISEURS
    static constexpr std::chrono::seconds kAttenteMax{300};
#else
    static constexpr std::chrono::seconds kAttenteMax{30};
#endif
    static bool Attends(const std::function<bool()>& predicat) {
        return sdd::DonneBouclePrincipaleParDefaut().TraiteEvenementsJusqua(predicat, kAttenteMax);
    }
    bool Termine() const {
        return monControleur->DonneNombrePhrases() > 0 && !monControleur->AnalyseEnCours();
    }
    std::vector<std::string> Noms() const {
        std::vector<std::string> noms;
        for (const auto& a : maFenetre->mesAppels)
            noms.push_back(a.nom);
        return noms;
    }

    std::unique_ptr<DocumentCorrigeEssai> monDocument;
    std::unique_ptr<CtrlCorrecteurImpl> monControleur;
    FenetreEnregistreuse* maFenetre = nullptr; // owned by the controller
    int mesDestructionsFenetre = 0;
    DelegueEnregistreur monDelegue;
    DAlerteDeleguay* monDeleguePrecedent = nullptr;
    lexivor::essai::FabriqueEssai maFabrique;
};

// The controller with the real engine and the system's French dictionary (skipped without it).
class ControleurMoteurReel : public Controleur {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/hunspell/fr_FR.aff"))
            GTEST_SKIP() << "dictionnaire français du système absent";
        Controleur::SetUp();
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        ASSERT_EQ(lexivor::InitLib(MasqueLangues(), true, erreurs), 0);
        monCharge = true;
    }
    void TearDown() override {
        Controleur::TearDown();
        if (monCharge)
            lexivor::FinaliseLib();
    }
    // The languages the engine loads.
    virtual int MasqueLangues() const { return kMasqueLangues; }
    // A new controller opens the document; true once its analysis is shown whole.
    bool OuvreEtAttends(DocumentAppli& document) {
        Cree();
        return monControleur->OuvreDocument(&document) && Attends([&] { return Termine(); });
    }
    bool monCharge = false;
};

