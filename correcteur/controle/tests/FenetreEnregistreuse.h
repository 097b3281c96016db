#pragma once

// A corrector window for the tests: it keeps its text as the controller builds it and notes every
// call that shows something, with the thread it came from.

#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/FenAnaDet.h"
#include "correcteur/fenetre/OperationUndo.h"
#include "correcteur/fenetre/Tooltip.h"
#include "lexivor/DetectionMoteur.h"
#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

#include <string>
#include <thread>
#include <vector>

// A bubble for the tests: it keeps what the controller hands it and counts its deletions.
class BulleEnregistreuse : public Tooltip {
public:
    ~BulleEnregistreuse() override {
        if (monCompteurDestructions)
            ++*monCompteurDestructions;
    }
    void AjusteNbDetectionsMultiples(unsigned nombre) override { monNombreCas = static_cast<int>(nombre); }
    void SelectionneItem(int index) override { monItemSelectionne = index; }
    bool DonneSelection(UniChaine&) const override { return false; }
    bool EstVisible() const override { return monVisible; }
    void RafraichisAffichage() override { ++mesRafraichissements; }
    void MetsItems(const std::vector<DescriptionItemTT>& items) override { mesItems = items; }
    void ChargeHTML(const UniChaine&, const UniChaine&) override {}
    void AfficheXML(const UniChaine& xml) override { monXML = xml.u16(); }

    std::vector<ItemBulle> mesItems;
    std::u16string monXML;
    int monNombreCas = -1;
    int monItemSelectionne = -1;
    int mesRafraichissements = 0;
    bool monVisible = false;
    int* monCompteurDestructions = nullptr;
};

// A detailed-analysis window for the tests: it keeps what it was last told.
class FenAnaDetEnregistreuse : public FenAnaDet {
public:
    void MetsCtrlCorr(CtrlCorrecteur* controleur) override { monControleur = controleur; }
    void Affiche() override { monVisible = true; }
    void Cache() override { monVisible = false; }
    bool EstVisible() const override { return monVisible; }
    void AfficheResultats(const std::vector<UniChaine>& lignes, bool) override { mesLignes = lignes; }
    void AfficheStats(const UniChaine& texte, bool) override { monTexteStats = texte.u16(); }
    void AfficheNoEtNbAnalyses(int numero, int total) override { monNumero = {numero, total}; }
    void SelectionneRangees(int premiere, int nombre) override { maSelection = {premiere, nombre}; }
    void EnleveSelection() override { maSelection = {-1, 0}; }
    void DebuteImpression() override {}
    void TermineImpression() override {}
    void ImprimeArbreCourant() override {
        ++mesArbresImprimes;
        if (monEchoImpression)
            monEchoImpression();
    }

    CtrlCorrecteur* monControleur = nullptr;
    bool monVisible = false;
    std::vector<UniChaine> mesLignes;
    std::pair<int, int> monNumero{-1, -1};
    std::pair<int, int> maSelection{-1, 0};
    std::u16string monTexteStats;
    int mesArbresImprimes = 0;
    // Run at each tree printed (the test looks at the controller then).
    std::function<void()> monEchoImpression;
};

class FenetreEnregistreuse : public FenCorrecteurSansAffichage {
public:
    struct Appel {
        std::string nom;
        std::u16string texte;
        int debut = 0;
        int fin = 0;
        std::thread::id fil;
        int couleur = 0; // AjouteTexte, ColoreTexte
    };

    // Counts its deletions (the controller owns the window it is given).
    ~FenetreEnregistreuse() override {
        if (monCompteurDestructions)
            ++*monCompteurDestructions;
    }

    std::u16string monTexte;
    std::vector<Appel> mesAppels;
    std::vector<std::string> mesRegles;
    std::vector<const Prisme*> mesPrismes;
    int* monCompteurDestructions = nullptr;
    std::vector<std::pair<int, int>> mesSelections;
    std::vector<std::pair<int, int>> mesRetraitsSurlignage;
    bool monEchecSelection = false;
    std::vector<Appel> mesSurlignages;
    // The rows the controller selected in the list (null: none).
    std::vector<ElementLDD*> mesRangeesListe;
    std::function<void()> monEchoSelection;
    int mesBullesCreees = 0;
    // Counted here: the bubble may outlive the window (the controller deletes it after).
    inline static int mesBullesDetruites = 0;
    BulleEnregistreuse* maDerniereBulle = nullptr;

    std::vector<Appel> Appels(const std::string& nom) const {
        std::vector<Appel> trouves;
        for (const Appel& a : mesAppels)
            if (a.nom == nom)
                trouves.push_back(a);
        return trouves;
    }

    // ---- Undo: a stack of labelled groups, as the window's. An operation given outside a group is a
    // group of its own, labelled with its own label; undo runs a group's operations from the last,
    // redo from the first, then the window tells the controller (`monApresUndoRedo`).
    struct GroupeUndo {
        std::u16string libelle;
        std::vector<std::unique_ptr<OperationUndo>> operations;
    };
    std::vector<GroupeUndo> mesUndo;
    std::vector<GroupeUndo> mesRedo;
    int monNiveauGroupe = 0;
    std::function<void()> monApresUndoRedo;

    void CommenceGroupeUndo(const UniChaine& libelle) override {
        if (monNiveauGroupe++ == 0)
            mesUndo.push_back({libelle.u16(), {}});
    }
    void AjouteOperationUndo(OperationUndo* operation) override {
        std::unique_ptr<OperationUndo> garde(operation);
        if (monNiveauGroupe == 0)
            mesUndo.push_back({garde->DonneLibelle().u16(), {}});
        mesUndo.back().operations.push_back(std::move(garde));
        mesRedo.clear();
    }
    void TermineGroupeUndo() override {
        if (monNiveauGroupe > 0 && --monNiveauGroupe == 0 && mesUndo.back().operations.empty())
            mesUndo.pop_back();
    }
    bool PeutUndo() const override { return !mesUndo.empty(); }
    bool PeutRedo() const override { return !mesRedo.empty(); }
    void VideUndo() override {
        Note("VideUndo");
        mesUndo.clear();
        mesRedo.clear();
    }
    // The label of the Undo item: the group's, else its first operation's.
    std::u16string LibelleUndo() const {
        if (mesUndo.empty())
            return {};
        const GroupeUndo& g = mesUndo.back();
        return !g.libelle.empty() || g.operations.empty() ? g.libelle : g.operations.front()->DonneLibelle().u16();
    }
    // False when an operation refused (the group stays where it was).
    bool Annule() { return Rejoue(mesUndo, mesRedo, true); }
    bool Refais() { return Rejoue(mesRedo, mesUndo, false); }

    // ---- Commands: the mask the controller gave, the buttons it clicked.
    std::vector<std::uint64_t> mesMasques;
    std::vector<std::uint64_t> mesClics;
    void MetsActifs(std::uint64_t masque) override { mesMasques.push_back(masque); }
    void SimuleClicSurBouton(std::uint64_t commande) override {
        Note("SimuleClicSurBouton");
        mesClics.push_back(commande);
    }
    // ---- List: the rows the test selects, where the focus is, the list's own moves.
    std::vector<ElementLDD*> mesRangeesSelectionnees;
    bool monFocusListe = false;
    bool monFocusPrismes = false;
    void DonneDetectionsSelectionnees(std::vector<ElementLDD*>& elements) const override {
        elements = mesRangeesSelectionnees;
    }
    bool FocusEstDansListe() const override { return monFocusListe; }
    bool FocusEstDansPanneauPrisme() const override { return monFocusPrismes; }
    void NavigueDansListe(int sens) override { Note("NavigueDansListe", {}, sens, sens); }
    void CentreSelectionDansListe() override { Note("CentreSelectionDansListe"); }
    // ---- Treatments: kept for the test to run slice by slice when asked, else run whole at once.
    bool monGardeTraitements = false;
    std::unique_ptr<CorrDetectionsMultiples> monTraitement;
    void CommenceDetectionsMultiples(CorrDetectionsMultiples* traitement) override {
        Note("CommenceDetectionsMultiples");
        if (monGardeTraitements)
            monTraitement.reset(traitement);
        else
            FenCorrecteurSansAffichage::CommenceDetectionsMultiples(traitement);
    }
    void AjusteChampsLangue() override { Note("AjusteChampsLangue"); }
    void AjusteListeDesPrismes() override { Note("AjusteListeDesPrismes"); }
    void MetsOnVaQuitter(bool) override { Note("MetsOnVaQuitter"); }
    void RepondsDemandeQuitter(bool) override { Note("RepondsDemandeQuitter"); }
    void AjouteTexte(const UniChaine& texte, int couleur, int position) override {
        ASSERT_LE(static_cast<std::size_t>(position), monTexte.size());
        monTexte.insert(static_cast<std::size_t>(position), texte.u16());
        FenCorrecteurSansAffichage::AjouteTexte(texte, couleur, position);
        Note("AjouteTexte", texte.u16(), position, position + static_cast<int>(texte.Longueur()));
        mesAppels.back().couleur = couleur;
    }
    void EffaceTexte(int debut, int fin) override {
        ASSERT_LE(debut, fin);
        ASSERT_LE(static_cast<std::size_t>(fin), monTexte.size());
        Note("EffaceTexte", monTexte.substr(debut, fin - debut), debut, fin);
        monTexte.erase(debut, fin - debut);
        FenCorrecteurSansAffichage::EffaceTexte(debut, fin);
    }
    void RemplaceTexte(int debut, int fin, const UniChaine& texte) override {
        ASSERT_LE(static_cast<std::size_t>(fin), monTexte.size());
        monTexte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), texte.u16());
        FenCorrecteurSansAffichage::RemplaceTexte(debut, fin, texte);
        Note("RemplaceTexte", texte.u16(), debut, fin);
    }
    void VideEditeur() override {
        monTexte.clear();
        FenCorrecteurSansAffichage::VideEditeur();
        Note("VideEditeur");
    }
    void ColoreTexte(int debut, int longueur, int couleur) override {
        Note("ColoreTexte", {}, debut, debut + longueur);
        mesAppels.back().couleur = couleur;
    }
    void AfficheSouligne(Souligne& souligne, int debut, int fin) override {
        ASSERT_LE(static_cast<std::size_t>(fin), monTexte.size());
        Note("AfficheSouligne", monTexte.substr(debut, fin - debut), debut, fin);
        // The rule of the first detection the underline stands for.
        std::vector<const DetectionMoteur*> detections;
        if (souligne.monConteneur)
            souligne.monConteneur->CollecteDetectionsMoteur(souligne.genre, detections);
        mesRegles.push_back(detections.empty() ? std::string() : detections.front()->DonneRegle());
    }
    void MetsFocusSurTexte() override { Note("MetsFocusSurTexte"); }
    void MetsEditable(bool editable) override { Note(editable ? "MetsEditable(oui)" : "MetsEditable(non)"); }
    void AfficheAuPremierPlan() override { Note("AfficheAuPremierPlan"); }
    void AfficheTitre(const UniChaine& texte) override { Note("AfficheTitre", texte.u16()); }
    void ActiveImpression() override { Note("ActiveImpression"); }
    void DesactiveImpression() override { Note("DesactiveImpression"); }
    bool EstVisible() const override { return true; }
    void PrepareDestructionMalpropre() override {
        Note("PrepareDestructionMalpropre");
        // Another window may become the main one as this one goes.
        if (monAvantDestruction)
            monAvantDestruction();
    }
    std::function<void()> monAvantDestruction;
    void AfficheBarreQuilOups() override { Note("AfficheBarreQuilOups"); }
    void AjusteInfosTexteur() override { Note("AjusteInfosTexteur"); }
    void MetsChoixReglages(unsigned short) override { Note("MetsChoixReglages"); }
    // The window makes the bubble; the controller owns it.
    Tooltip* CreeTooltip() override {
        ++mesBullesCreees;
        auto* bulle = new BulleEnregistreuse;
        bulle->monCompteurDestructions = &mesBullesDetruites;
        maDerniereBulle = bulle;
        return bulle;
    }
    FenAnaDet* CreeFenAnaDet() override {
        return maFabriqueAnaDet ? maFabriqueAnaDet() : new FenAnaDetEnregistreuse;
    }
    // The detailed-analysis window the controller gets (empty: a recording one).
    std::function<FenAnaDet*()> maFabriqueAnaDet;
    // Selections and highlights the controller asked for, apart from the other calls.
    void SelectionneTexte(int debut, int fin, bool defiler, bool auMilieu, bool avecPlage, int plageDebut,
                          int plageFin, bool indicateur) override {
        if (monEchecSelection)
            throw std::runtime_error("sélection refusée");
        FenCorrecteurSansAffichage::SelectionneTexte(debut, fin, defiler, auMilieu, avecPlage, plageDebut, plageFin,
                                                     indicateur);
        mesSelections.emplace_back(debut, fin);
        // A real view tells its controller of every change of its selection, at once.
        if (monEchoSelection)
            monEchoSelection();
    }
    void RetireSurlignage(int debut, int fin) override { mesRetraitsSurlignage.emplace_back(debut, fin); }
    // Highlights, with their style in `couleur`: 2 secondary, 1 otherwise.
    void Surligne(int debut, int fin, bool secondaire, const Prisme* prisme, const std::uint8_t* rgb,
                  bool option) override {
        mesSurlignages.push_back({"Surligne", monTexte.substr(debut, fin - debut), debut, fin,
                                  std::this_thread::get_id(), secondaire ? 2 : 1});
        mesTeintesSurlignages.push_back(
            {prisme, rgb ? std::array<int, 3>{rgb[0], rgb[1], rgb[2]} : std::array<int, 3>{-1, -1, -1}, option});
    }
    // The prism, colour and option of each highlight, beside mesSurlignages.
    struct TeinteSurlignage {
        const Prisme* prisme = nullptr;
        std::array<int, 3> rgb{};
        bool option = false;
    };
    std::vector<TeinteSurlignage> mesTeintesSurlignages;
    void SelectionneDetectionDansListe(ElementLDD* element, bool) override { mesRangeesListe.push_back(element); }
    void AfficheTooltip(bool defiler) override { Note(defiler ? "AfficheTooltip(defiler)" : "AfficheTooltip"); }
    void SelectionneLignePrisme(const Prisme* prisme) override {
        Note("SelectionneLignePrisme");
        mesPrismes.push_back(prisme);
    }
    // ---- Status, repaints and settings, kept apart from the other calls.
    std::vector<std::u16string> mesStatsLocales;
    std::vector<std::pair<int, int>> mesEffacementsAttributs;
    int mesRafraichissementsListe = 0;
    int mesRafraichissementsAffichage = 0;
    int mesReglagesRapides = 0;
    std::function<void()> monEchoRafraichissement;
    void AfficheStatsLocales(const UniChaine& texte) override { mesStatsLocales.push_back(texte.u16()); }
    void EffaceAttributsTemporaires(int debut, int fin) override { mesEffacementsAttributs.emplace_back(debut, fin); }
    void RafraichisListeDetections() override { ++mesRafraichissementsListe; }
    void MetsReglRapideAlertes() override { ++mesReglagesRapides; }
    // A real window may ask for its contents again while it repaints.
    void RafraichirAffichage() override {
        ++mesRafraichissementsAffichage;
        if (monEchoRafraichissement)
            monEchoRafraichissement();
    }

private:
    bool Rejoue(std::vector<GroupeUndo>& depuis, std::vector<GroupeUndo>& vers, bool inverse) {
        if (depuis.empty())
            return false;
        GroupeUndo& g = depuis.back();
        bool ok = true;
        if (inverse) {
            for (auto it = g.operations.rbegin(); ok && it != g.operations.rend(); ++it)
                ok = (*it)->Execute();
        } else {
            for (auto it = g.operations.begin(); ok && it != g.operations.end(); ++it)
                ok = (*it)->Execute();
        }
        if (!ok)
            return false;
        vers.push_back(std::move(g));
        depuis.pop_back();
        if (monApresUndoRedo)
            monApresUndoRedo();
        return true;
    }
    void Note(std::string nom, std::u16string texte = {}, int debut = 0, int fin = 0) {
        mesAppels.push_back({std::move(nom), std::move(texte), debut, fin, std::this_thread::get_id()});
    }
};

// The corrector view ends each paragraph with a carriage return where the document has a line feed.
inline std::u16string EnVue(std::u16string texte) {
    std::replace(texte.begin(), texte.end(), u'\n', u'\r');
    return texte;
}
