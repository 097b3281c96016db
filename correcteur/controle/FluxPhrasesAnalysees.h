#pragma once

// FluxPhrasesAnalysees: the corrector's side of the engine. It owns the engine (CtrlCorr) and one
// Affichage per engine sentence, receives the analyses on the engine's threads and shows them on
// the main thread, in text order and in time slices, through the window (IFenCorrecteur).
//
// Threads: the engine's threads enter only through PhraseAnalysee; they touch the sentence's record
// under its mutex, read the treatment flag (atomic) and wake the main thread with
// TravailleurAfficheur::Lance. Everything else is for the main thread, whose TravailleurAfficheur
// action must end up in TraitePhrasesAnalysees (Appli::RafraichisCorrecteurCourant).

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/ContexteChargement.h"
#include "fondrel/Langue.h"
#include "fondrel/Fils.h"
#include "fondrel/UniChaine.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/CtrlCorr.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

class CtrlCorrecteurImpl;
class IFenCorrecteur;

class FluxPhrasesAnalysees : public ClientCorr, private HoteAffichage {
public:
    // Makes the engine; std::runtime_error when it cannot be made.
    explicit FluxPhrasesAnalysees(eLangue langue = kLangueIndefinie);
    // Stops the engine's threads first, then frees the records.
    ~FluxPhrasesAnalysees() override;
    // Stops the engine's threads now, the records kept: for a process that leaves them to the system at
    // its end. Nothing may ask for the engine afterwards.
    void ArreteMoteur() { monMoteur.reset(); }
    FluxPhrasesAnalysees(const FluxPhrasesAnalysees&) = delete;
    FluxPhrasesAnalysees& operator=(const FluxPhrasesAnalysees&) = delete;

    // The window (not owned; null: nothing is shown, the records still advance).
    void MetsFenetre(IFenCorrecteur* fenetre) { maFenetre = fenetre; }
    // The controller the records belong to (null: none, as in tests of the flow alone).
    void MetsProprietaire(CtrlCorrecteurImpl* proprietaire) { monProprietaire = proprietaire; }
    CtrlCorr& DonneMoteur() { return *monMoteur; }

    // ---- Engine client (engine threads)
    bool AccepteAnalyse(Phrase* phrase) override;
    void AvisMoteur(int avis, Phrase* phrase) override;
    void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) override;
    // Spelling proposals that came late reach the shown records on the main thread
    // (PrendsSuggestionsArrivees), many arrivals gathered into one pass.

    // ---- Main thread
    // Hands the zones to the engine and lays the view again as the controller's load does with no flag
    // and no selection: the records of unchanged sentences stay (and stay shown), the others are made
    // anew; the text of sentences that are gone leaves the window. The display starts again from the
    // first sentence.
    void ChargeTexte(const std::vector<TexteDeZone>& zones);
    // Matches the engine's sentences, in order, against the records: a sentence that kept its record
    // keeps it, the others get a new one; the context tells what changed, which records are dropped,
    // which runs of the old view go, the sentence to make current and how many to keep shown.
    // `courante`: the current sentence among the shown ones. When something changed, the new list
    // replaces the records' list (the dropped records wait in the context).
    void RattacheEtCompare(const std::vector<Phrase*>& phrases, ContexteChargement& contexte, int courante);
    // The memory of the loads' lists (ContexteChargement), kept from one re-read to the next.
    TamponsChargement& DonneTampons() { return mesTampons; }
    // Lays the view again after RattacheEtCompare: erases what left, deletes the dropped records and
    // rebuilds the shown list; records re-used with their display unchanged are only placed, the
    // others are shown again. `contexte.longueurTexteFenetre` must hold the window's text length.
    void ReetalePhrases(ContexteChargement& contexte);
    // The length of the view's text once ReetalePhrases has laid `contexte`, without laying it.
    int DonneLongueurVueApresReetalement(const ContexteChargement& contexte) const;
    // The part [debut, fin) of the view, as it is before laying `contexte`, that the laying may write:
    // after the head that stays, up to the kept tail that ends the view as it ended it (`queue`, its
    // first record), or to the end of the view's text (`longueurTexteFenetre`) when there is none.
    struct PlageReetalee {
        int debut = 0;
        int fin = 0;
        const Affichage* queue = nullptr;
    };
    PlageReetalee DonnePlageReetalee(const ContexteChargement& contexte) const;
    // After the laying: the kept tail still starts where it started, so the view's text from there on
    // is the one it was.
    static bool QueueRestee(const PlageReetalee& plage) {
        return !plage.queue || (plage.queue->EstAffichee() && plage.queue->DonneDebut() == plage.fin);
    }
    // Back to the first sentence for the display, which the main loop is woken for. `reprise`: after a
    // new laying, the display resumes at the first record it has not passed as it stands, rather than
    // walking a book's unchanged records again.
    void RelanceAffichage(bool reprise = false);
    // The record whose view text holds a position (its separator included), or null.
    Affichage* DonneAfficheeA(int position) const;
    // The last shown record starting at or before a view position (its start before the pending edit
    // with `avantEdition`); -1 before the first.
    int DonneIndiceAfficheeA(int position, bool avantEdition) const;
    // The record's place among the shown ones; -1 when it is not shown.
    int DonneIndiceAffichee(const Affichage* affichage) const;
    // One slice of display (about 83 ms at most, at least one sentence); re-posts itself.
    void TraitePhrasesAnalysees();
    // The shown records still awaiting proposals take those that came since; the controller then
    // shows them in the rows, the bubble and the underlines. Run by the engine's notice of their
    // arrival; deferred while a treatment or a pending edit holds the display.
    void PrendsSuggestionsArrivees();
    // Some shown record still awaits its spelling proposals.
    bool AttendSuggestions() const { return !mesSansSuggestions.empty(); }
    // The engine works, or analysed sentences wait for the display.
    bool AnalyseEnCours() const;
    // Interrupts the engine; an analysis under way (engine or display) returns to the first sentence,
    // a finished one stays finished.
    void RelanceAnalyse();
    // The analysis stops at `derniere`, a shown record (null: the first record), once the engine was
    // interrupted: the records after it leave the list and go to the caller, which deletes them.
    std::vector<std::unique_ptr<Affichage>> RetirePhrasesApres(const Affichage* derniere);
    // Then the engine forgets the sentences after that record's, and the display stands past the end.
    void TronqueApres(const Affichage* derniere);
    // Back to an empty corrector: records, window text and engine sentences.
    void Reinitialise();
    // Ends the display: engine told, printing available, the end hook, the performance statistics.
    void FinAnalyse(bool drapeau);

    // A multi-case treatment runs: no sentence is shown; the treatment resumes the display.
    void MetsTraitementMultiple(bool enCours) { monTraitementMultiple.store(enCours); }
    bool EstTraitementMultiple() const { return monTraitementMultiple.load(); }
    // An edit waits in the corrector view: the display waits too.
    void MetsEditionEnAttente(bool enAttente) { monEditionEnAttente = enAttente; }
    // Also run on the engine's thread after each hand-over, for a caller that runs the display itself
    // instead of the main loop. Set before any text is loaded.
    void MetsReveil(std::function<void()> reveil) { monReveil = std::move(reveil); }
    // Run at the end of every analysis (Appli::ChoisisCorrecteurCourant).
    void MetsActionFin(std::function<void()> action) { monActionFin = std::move(action); }
    // Performance test: at the end of the analysis the statistics are written to `sortie`, then
    // `quitte` runs. `departMs`: start of the application, DonneTempsAbsolu(1000).
    void MetsTestPerformance(const UniChemin& sortie, double departMs, std::function<void()> quitte);

    // The text of a shown record changed length by `decalage`: every shown record after it moves,
    // and places its paragraph-break mark again. `edition`: an edit typed in the view, which leaves
    // the starts before the edit and places the record's own mark before the next one first.
    void DecalePhrases(const Affichage* affichage, int decalage, bool edition);

    // ---- Queries (main thread)
    int DonneNombrePhrases() const { return static_cast<int>(mesPhrases.size()); }
    Affichage* DonnePhrase(int i) const { return mesPhrases[static_cast<std::size_t>(i)].get(); }
    int DonneNombreAffichees() const { return static_cast<int>(mesAffichees.size()); }
    Affichage* DonneAffichee(int i) const { return mesAffichees[static_cast<std::size_t>(i)]; }
    // Number of sentences the display has passed.
    int DonneCompteAffichage() const { return monCompteAffichage; }
    // The view position of a shown record, -1 when it is not shown.
    static int DonnePositionVue(const Affichage* affichage);
    // Length of the view's text: the shown records with their separators.
    int DonneLongueurVue() const { return maLongueurVue; }
    // The places among the shown records, from `debut` on and in text order, of those whose analysis
    // brought detections (the display notes them as it shows them): a search for the next detection
    // visits these rather than a book's records.
    std::vector<int> DonneAfficheesAvecDetections(int debut) const;
    std::size_t DonneNombreAvecDetections() const { return mesAvecDetections.size(); }

    // The statistics text of the performance test.
    static std::string TexteStatistiques(int phrases, double secondes, double megaoctets);

private:
    void OubliePhrase(Affichage* affichage) override;
    IFenCorrecteur* DonneFenetreVue() const override { return maFenetre; }
    void DecalePhrasesApres(const Affichage* affichage, int decalage) override;
    void DecaleDocumentApres(const Affichage* affichage, int decalage) override;
    Affichage* DonneAfficheeVoisine(const Affichage* affichage, int sens) const override;
    void NotePhraseEditee(const Affichage*) override { ++mesEditeesDansVue; }
    void AffichePhrase(Affichage* r, bool nouvelleAnalyse, bool rechargement, bool drapeauRechargement);
    void AjoutePhrase(Affichage* r);
    void RafraichisPhrase(Affichage* r);
    // Record `indice` takes part in laying the view, the records before it making `position` units.
    static bool Participe(const ContexteChargement& c, int indice, int position);
    // How many records at the head of the view the laying of `c` leaves as they are: kept at their
    // place and shown.
    std::size_t DonneTeteInchangee(const ContexteChargement& c) const;
    // The kept tail of `c` ends the view as it ended it, and its length is read off the view (every old
    // record is shown and every record takes part); `tete` is DonneTeteInchangee.
    bool EstQueueLue(const ContexteChargement& c, std::size_t tete) const;
    // Where the last shown record's view text ends (0 when none).
    int FinDesAffichees() const;
    // The walks over a book's records after an edit read each record's place and length: the records lie
    // all over the heap, and are asked for a few ahead.
    static constexpr std::size_t kAvanceLecture = 12;
    void Prelis(std::size_t i) const;
    // Starts a record where the last shown one ends (0 for the first).
    void PlacePhrase(Affichage* r) const;
    void RembobineAffichage();
    void EcrisStatistiques();

    // Before the engine: its notices of proposals may come as soon as it exists, and stop when it goes.
    std::atomic<bool> mesSuggestionsSignalees{false};
    sdd::DMessagerSurFilCourant monMessagerSuggestions;
    std::unique_ptr<CtrlCorr> monMoteur;
    std::vector<std::unique_ptr<Affichage>> mesPhrases; // engine order
    // Shown, in text order: always the first records of mesPhrases, the display going in order.
    std::vector<Affichage*> mesAffichees;
    int maLongueurVue = 0; // of the shown records' view texts
    std::set<Affichage*> mesEnRafraichissement;
    // Shown records a misspelt word of which still awaits its proposals (none is walked for them
    // otherwise), and an arrival the display could not take when it came.
    std::unordered_set<Affichage*> mesSansSuggestions;
    bool mesSuggestionsEnRetard = false;
    // Records shown once displayable with detection containers (an analysis's containers stay until the
    // record goes).
    std::unordered_set<const Affichage*> mesAvecDetections;
    std::size_t maPositionAffichage = 0; // next record to show; size(): past the end
    // The display passed the records [0, mesPasseesSures) and none of them changed since: shown, with
    // their analysis taken.
    std::size_t mesPasseesSures = 0;
    // The same for a run at the end, [maQueueSure, end): records the display had passed before a re-read
    // that kept them as they stood and laid them again (kSansQueueSure: none).
    static constexpr std::size_t kSansQueueSure = static_cast<std::size_t>(-1);
    std::size_t maQueueSure = kSansQueueSure;
    // The engine's load the records were last matched with (0: none known), the paragraph spacing their
    // separators were checked with, and the records typed over in the view since: with the first two
    // the same and none typed over, the records the engine kept at both ends of a re-read are taken
    // as they stand, a book's records not visited.
    TamponsChargement mesTampons;
    std::vector<int> mesAnciensIndices; // RattacheEtCompare's, its memory kept
    std::uint64_t monChargementRattache = 0;
    int monEspacementRattache = -1;
    int mesEditeesDansVue = 0;
    int monCompteAffichage = 0;
    // New analyses shown since the heaps last gave their free pages back (FinAnalyse).
    static constexpr int kAnalysesAvantRendu = 2000;
    int mesAnalysesDepuisRendu = 0;
    IFenCorrecteur* maFenetre = nullptr;
    CtrlCorrecteurImpl* monProprietaire = nullptr;
    std::atomic<bool> monTraitementMultiple{false};
    bool monEditionEnAttente = false;
    bool monFocusMis = false;
    bool monDestruction = false;
    std::function<void()> monActionFin;
    std::function<void()> monReveil; // read by the engine's threads
    bool monTestPerformance = false;
    UniChemin maSortiePerformance;
    double monDepartMs = 0;
    std::function<void()> monQuitte;
};
