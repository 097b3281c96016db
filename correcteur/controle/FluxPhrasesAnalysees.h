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
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/CtrlCorr.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class IFenCorrecteur;

class FluxPhrasesAnalysees : public ClientCorr, private HoteAffichage {
public:
    // Makes the engine; std::runtime_error when it cannot be made.
    explicit FluxPhrasesAnalysees(eLangue langue = kLangueIndefinie);
    // Stops the engine's threads first, then frees the records.
    ~FluxPhrasesAnalysees() override;
    FluxPhrasesAnalysees(const FluxPhrasesAnalysees&) = delete;
    FluxPhrasesAnalysees& operator=(const FluxPhrasesAnalysees&) = delete;

    // The window (not owned; null: nothing is shown, the records still advance).
    void MetsFenetre(IFenCorrecteur* fenetre) { maFenetre = fenetre; }
    CtrlCorr& DonneMoteur() { return *monMoteur; }

    // ---- Engine client (engine threads)
    bool AccepteAnalyse(Phrase* phrase) override;
    void AvisMoteur(int avis, Phrase* phrase) override;
    void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) override;

    // ---- Main thread
    // Hands the zones to the engine: the records of unchanged sentences stay (and stay shown), the
    // others are made anew; records of sentences that are gone leave the window. The display starts
    // again from the first sentence.
    void ChargeTexte(const std::vector<TexteDeZone>& zones);
    // One slice of display (about 83 ms at most, at least one sentence); re-posts itself.
    void TraitePhrasesAnalysees();
    // The engine works, or analysed sentences wait for the display.
    bool AnalyseEnCours() const;
    // Interrupts the engine; an analysis under way (engine or display) returns to the first sentence,
    // a finished one stays finished.
    void RelanceAnalyse();
    // Back to an empty corrector: records, window text and engine sentences.
    void Reinitialise();
    // Ends the display: engine told, printing available, the end hook, the performance statistics.
    void FinAnalyse(bool drapeau);

    // A multi-case treatment runs: no sentence is shown; the treatment resumes the display.
    void MetsTraitementMultiple(bool enCours) { monTraitementMultiple.store(enCours); }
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

    // ---- Queries (main thread)
    int DonneNombrePhrases() const { return static_cast<int>(mesPhrases.size()); }
    Affichage* DonnePhrase(int i) const { return mesPhrases[static_cast<std::size_t>(i)].get(); }
    int DonneNombreAffichees() const { return static_cast<int>(mesAffichees.size()); }
    Affichage* DonneAffichee(int i) const { return mesAffichees[static_cast<std::size_t>(i)]; }
    // Number of sentences the display has passed.
    int DonneCompteAffichage() const { return monCompteAffichage; }
    // The view position of a shown record, -1 when it is not shown.
    int DonnePositionVue(const Affichage* affichage) const;

    // The statistics text of the performance test.
    static std::string TexteStatistiques(int phrases, double secondes, double megaoctets);

private:
    void OubliePhrase(Affichage* affichage) override;
    void AffichePhrase(Affichage* r, bool nouvelleAnalyse, bool rechargement, bool drapeauRechargement);
    void AjoutePhrase(Affichage* r);
    void RafraichisPhrase(Affichage* r);
    void AfficheSoulignes(Affichage* r, int position);
    // The view text of a record: its text, then a line feed when it ends a paragraph.
    static UniChaine TexteVue(const Affichage* r);
    static int LongueurVue(const Affichage* r);
    void RembobineAffichage();
    // Recomputes the records' indexes and the length of the view.
    void RenumeroteEtMesure();
    void EcrisStatistiques();

    std::unique_ptr<CtrlCorr> monMoteur;
    std::vector<std::unique_ptr<Affichage>> mesPhrases; // engine order
    std::vector<Affichage*> mesAffichees;               // shown, in text order (by index)
    int maLongueurVue = 0;                              // of the shown records' view texts
    std::set<Affichage*> mesAfficheesUneFois;
    std::set<Affichage*> mesEnRafraichissement;
    std::size_t maPositionAffichage = 0; // next record to show; size(): past the end
    int monCompteAffichage = 0;
    IFenCorrecteur* maFenetre = nullptr;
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
