#pragma once

// PhraseZone: the engine's sentence (Phrase), cut from the text of a document zone. Also used by
// test engines, which need real sentences with real tokens.
//
// The engine's bookkeeping of a sentence (SuiviMoteur) lives here too; only the engine that holds
// the sentence reads or writes it, under its own mutex.

#include "fondrel/VerrouPartage.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/Jetons.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Segmenteur.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace lexivor {

class PhraseZone final : public Phrase {
public:
    // A new sentence for segment `segment` of a zone's text, with one reference for the caller.
    static PhraseZone* Cree(const UniChaine& texteZone, int indexZone, const SegmentPhrase& segment,
                            bool derniereDeZone, const OptionsJetons& options = {});
    // A fresh object with the same text, place and tokens (an invalidated sentence's successor).
    static PhraseZone* Copie(const PhraseZone& autre);

    // ---- Phrase
    void MetsValeursJetons(int premier, int dernier, const std::vector<std::int32_t>& valeurs) override;
    void RemplaceTexte(int debut, int fin, const sdd::ChaineN& texte, int premierJeton,
                       int dernierJeton) override;
    void DecaleDocument(int decalage) override;
    bool ContientNonModifiable(int debutDocument, int finDocument) const override;
    int DonneDebutJeton(int jeton) const override;
    int DonneDebutDocumentJeton(int jeton) const override;
    int DonneDecalageDocument() const override;
    int DonneFinDocumentJeton(int jeton, bool inclusif = false) const override;
    sdd::ChaineN DonneTexteJetons(int premier, int dernier, int avecBlancs = 0,
                                  int document = 0) const override;
    void* DonneDonneesClient() const override;
    int JointVoisin(int premier, int dernier, int option = 0, int versSuivant = 0) const override;
    sdd::ChaineN DonneTexte() const override;
    sdd::ChaineN DonneTexteDocument(int forme = 1) const override;
    bool EstSuivieDUnSaut() const override;
    bool EstDerniereDeZone() const override;
    int DonneFinJeton(int jeton, bool inclusif = false) const override;
    void Invalide() override;
    int DonneIndexZone() const override;
    void Libere() const override;
    void MetsDonneesClient(void* donnees) override;
    int AttacheAnalyse(const AnalysePhrase* analyse, bool drapeau = false) override;
    int DonneNombreFinsParagraphe() const override;
    int DonneJetonA(int decalage) const override;
    int DonnePositionDocument(int decalage) const override;
    void Retiens() const override;
    const UniChaine& DonneUniTexte() const override;
    long DonneLongueur() const override;
    int DonneNombreJetons() const override;
    int DonneDebutDocument() const override;
    int DonneFinDocument(bool inclusif = false) const override;
    int DonneJetonAPosition(int positionDocument) const override;
    bool ComparePhrase(const Phrase& autre, bool souple) const override;
    bool EstContinuationDe(const Phrase& ancienne) const override;
    bool ConcerneLangues(std::uint32_t masque) const override;
    bool EstEditionInterdite(int debutDocument, int finDocument) const override;
    std::vector<std::int32_t> DonneValeursJetons() const override;

    // ---- The engine's side.

    const UniChaine& DonneTexteDocumentUni() const { return monTexteDocument; }
    const std::vector<Jeton>& DonneJetons() const { return mesJetons; }
    const Jeton& DonneJetonN(int jeton) const { return mesJetons[static_cast<std::size_t>(jeton)]; }
    bool EstInvalidee() const { return monInvalidee.load(); }
    // Its text was replaced (RemplaceTexte) since it was cut.
    bool EstTexteEdite() const { return monTexteEdite.load(std::memory_order_relaxed); }
    // Counts, for every sentence of the process, the changes made outside a load (invalidated, text
    // replaced, moved): a load that finds it unchanged since the one before knows every kept sentence
    // as that load left it, without visiting them.
    static std::uint64_t DonneNombreRetouches() { return theRetouches.load(std::memory_order_acquire); }
    bool EstSujet() const { return monSujet; }
    // No sentence opens with it: a list item, the rest of a wrapped line (SegmentPhrase::sansMajuscule).
    bool EstSansMajuscule() const { return monSansMajuscule; }
    // Main thread; the analysis threads read the flag with the text (DonneInstantane).
    void MetsSujet(bool sujet) {
        if (monSujet != sujet) {
            std::lock_guard verrou(Verrou());
            monSujet = sujet;
        }
    }
    // A kept sentence after a new load: its new place.
    void MetsPlace(int indexZone, const SegmentPhrase& segment, bool derniereDeZone);
    void MetsMasqueLangues(std::uint32_t masque) { monMasqueLangues.store(masque); }
    std::uint32_t DonneMasqueLangues() const { return monMasqueLangues.load(); }
    int DonneNombreReferences() const { return monCompte.load(); }

    // Text and tokens together, for a thread other than the main one.
    struct Instantane {
        UniChaine texte;
        std::vector<Jeton> jetons;
        int indexZone = 0;
        bool sujet = false;
        bool derniereDeZone = false;
        bool sansMajuscule = false;
    };
    Instantane DonneInstantane() const;
    // The text's length, for a thread other than the main one (a correction may replace the text meanwhile).
    long DonneLongueurInstantanee() const;

    // The engine's bookkeeping (under the engine's mutex).
    struct SuiviMoteur {
        enum eEtat : int { kAAnalyser = 0, kEnFile, kEnAnalyse, kAnalysee, kLivree };
        eEtat etat = kAAnalyser;
        bool actuelle = false;
        std::uint32_t mots[3] = {0, 0, 0}; // words by language, once reported
        std::uint64_t generation = 0;
        std::uint64_t signature = 0; // of the detections reported (a settings change compares them)
        std::unique_ptr<AnalysePhrase> enAttente; // analysed before the client could take it
    };
    SuiviMoteur monSuivi;

private:
    PhraseZone() = default;
    ~PhraseZone() override;

    void PrendsTexte(UniChaine texteDocument);
    int Carte(int decalage) const; // offset -> offset in the document text
    int DecalageDe(int positionRelative) const;
    bool EstNonModifiable(int debutRelatif, int finRelatif) const;

    static inline std::atomic<std::uint64_t> theRetouches{0};
    static void NoteRetouche() { theRetouches.fetch_add(1, std::memory_order_acq_rel); }

    // The flags and the place together, first: a re-read of a book checks them for every sentence.
    mutable std::atomic<int> monCompte{1};
    std::atomic<bool> monInvalidee{false};
    std::atomic<bool> monTexteEdite{false};
    std::atomic<void*> mesDonneesClient{nullptr};
    std::atomic<std::uint32_t> monMasqueLangues{0};
    int monIndexZone = 0;
    // Moved on the main thread by the corrections before the sentence; read by the engine's threads.
    std::atomic<int> monDebutDocument{0};
    std::atomic<int> monFinSauts{0}; // document end of the breaks after it
    int mesFinsParagraphe = 0;
    bool monSaut = false;
    bool maDerniereDeZone = false;
    bool monSujet = false;
    bool monSansMajuscule = false;
    OptionsJetons mesOptionsJetons;

    // Text and tokens against the analysis threads: one of the sentences' shared locks.
    std::mutex& Verrou() const { return sdd::VerrouPartage<PhraseZone>(this); }

    UniChaine monTexteDocument;
    // The composed form and, for each of its offsets, the offset in the document text (one more for
    // the end); absent when the document text was composed already, as nearly every sentence is.
    struct Composee {
        UniChaine texte;
        std::vector<std::int32_t> carte;
    };
    std::unique_ptr<Composee> maComposee;
    bool EstRecomposee() const { return maComposee && !maComposee->carte.empty(); }
    const UniChaine& TexteNFC() const { return EstRecomposee() ? maComposee->texte : monTexteDocument; }
    std::vector<Jeton> mesJetons;
    std::unique_ptr<std::vector<std::int32_t>> mesValeursJetons; // the client's values, when it gave some
};

} // namespace lexivor
