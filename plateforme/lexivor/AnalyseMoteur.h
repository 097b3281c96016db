#pragma once

// AnalyseMoteur: the engine's analysis of a sentence (AnalysePhrase), built by the analyser
// (Analyseur.h) on an analysis thread.
//
// Every token has one alternative, except a misspelt word with several proposals: one alternative
// per proposal, each holding the spelling detection that proposes it (and the other language
// detections of the token). Proposals are made in the background (CacheMots): an analysis made
// before they were ready takes them at Reinitialise, waiting for them a short while at most.

#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionRegle.h"
#include "lexivor/MotsMoteur.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace lexivor {

class CacheMots;
class PhraseZone;
struct EntreeMot;

// The document keeps one analysis per sentence for its whole life: the records are packed. Per
// token a record of 12 bytes (word data as small integers, the dictionary's entry by index into the
// sentence's entries; the word's form is the token's text, read from the sentence as
// DonneTexteJeton reads it); the detections of the sentence in one array sorted by token (most
// tokens have none); the word objects (InfoMot, MotAnalyse) are made when asked for and kept from
// then on, so that the pointers handed out stay valid.
class AnalyseMoteur final : public AnalysePhrase {
public:
    // What the analyser found of a token's word.
    struct DonneesMot {
        std::uint32_t drapeaux = 0; // InfoMot::k… (the nine of them)
        int classe = kClasseNonLexicale;
        // The dictionary's entry gives the lemma, the category, the identity, the readings (their
        // number and identities), the analex flags and the entry number. Without one, the lemma is
        // the lowered form (`lemmeMinuscules`) or none; the identity is then that of the lemma for a
        // lexical word (DonneIdentiteMot), 0 otherwise, and the readings that identity alone.
        std::shared_ptr<const EntreeMot> entree;
        bool lemmeMinuscules = false;
        // The word of the statistics (MotAnalyse), when the token makes one.
        bool mot = false;
        bool eligible = false;
        bool exclusionOptionnelle = false;
        int valeur = 0; // 0 to 15
        std::array<bool, 4> drapeauxMot{};
        bool variantes = false; // belongs to the variant sets that hold its form (JeuDeVariantes)
    };

    // Holds `phrase` for its life.
    AnalyseMoteur(const PhraseZone& phrase, eLangue langue, int nombreJetons);
    ~AnalyseMoteur() override;

    // ---- Building (the analyser and the rules).
    void MetsJeton(int jeton, eLangue langue, bool actif, bool grise);
    // The word data of a token (its form is the token's text).
    void MetsMot(int jeton, DonneesMot mot);
    // A prism (inspection filter) that retains the token.
    void AjouteFiltreJeton(int jeton, const Prisme* filtre);
    // Places a detection on its token, by kind; returns it.
    DetectionRegle* AjouteDetection(DonneesDetection donnees);
    // A misspelt word: its detection (without proposal until they come) and where to find them;
    // nothing is asked of the cache yet.
    void AjouteFauteOrthographe(DonneesDetection donnees, std::shared_ptr<CacheMots> cache, UniChaine mot);
    // Several readings or proposals: one alternative per detection (kind 1), each also holding the
    // token's other language detections.
    void AjouteAlternatives(int jeton, std::vector<DonneesDetection> parAlternative);
    void AjouteExpression(std::unique_ptr<ExpressionRegle> expression);
    // Tokens [debut, fin) read together (a phrase, a date): a span over their groups.
    void AjouteGroupeJetons(int debut, int fin);
    void MetsPassages(std::vector<std::pair<int, int>> passages);
    void MetsDialogue(bool dialogue) { monDialogue = dialogue; }
    void MetsExemptee(bool exemptee) { monExemptee = exemptee; }
    void MetsMotsParLangue(const std::uint32_t mots[3]);
    // Gives back the room the building left over (once the analysis is complete).
    void Ajuste();
    // Takes the proposals that are ready (waiting at most `delaiMs` in all; waiting asks for the
    // missing ones first).
    // True when some were taken.
    bool PrendsSuggestions(int delaiMs);
    // The misspelt words whose proposals the analysis still awaits, each with its word cache.
    // Proposals are made only when asked: the engine asks for these once a client keeps the
    // analysis, so that an analysis thrown away costs no proposal.
    struct MotSansSuggestions {
        std::shared_ptr<CacheMots> cache;
        UniChaine mot;
    };
    std::vector<MotSansSuggestions> DonneMotsSansSuggestions() const;

    // Words of each language (index eLangue) and the languages met.
    std::uint32_t DonneNombreMotsLangue(int langue) const { return mesMotsParLangue[langue]; }
    std::uint32_t DonneMasqueLangues() const;
    const std::vector<std::unique_ptr<DetectionRegle>>& DonneToutesDetections() const;

    // ---- AnalysePhrase
    void Reinitialise() override;
    bool PrendsSuggestionsArrivees() override;
    bool AttendSuggestions() const override;
    void DemandeSuggestionsUrgentes(int jeton) override;
    void ChoisisAnalyse(int jeton, int numero) override;
    void MetsAlternativeCourante(int jeton, int alternative) override;
    bool EstDialogue() const override { return monDialogue; }
    void DonneExpressions(std::vector<const ExpressionMoteur*>& expressions) const override;
    bool JetonPrecedent(int& jeton, bool forcer = false) const override;
    bool JetonSuivant(int& jeton, bool forcer = false) const override;
    const CorrectionMoteur* DonneCorrectionJeton(int jeton) const override { return nullptr; }
    void DonneGroupesJetons(std::vector<std::pair<int, int>>& groupes) const override;
    void DonnePassagesLangue(std::vector<std::pair<int, int>>& passages, int options = 0) const override;
    // A word of a set of variants: a detection that names its variant (made when first asked).
    const DetectionMoteur* DonneDetectionSupplementaire(int jeton) const override;
    UniChaine DonneXMLBulle(int jeton, const ListeDetections& detections, bool groupe, bool aucunChoix,
                            bool choixCourant, int option = 0) const override;
    void DonneFiltresJeton(int jeton, int alternative, bool drapeau,
                           std::vector<const Prisme*>& filtres) const override;
    UniChaine DonneTexteJeton(int jeton, int groupe = 0, int document = 0) const override;
    bool AppliqueVariante(int jeton, int alternative, int mot, const Variante* entree, const Variante* cible,
                          const UniChaine& texte, UniChaine& sortie, bool drapeau) const override;
    UniChaine DonneTexteRemplacement(int jeton, int genres, const ListeDetections& detections, bool restaurer,
                                     int option1, int option2, int option3, bool& etendGauche,
                                     bool& etendDroite) const override;
    UniChaine DonneTexteAlternative(int jeton, int genres, int alternative, const ListeDetections& detections,
                                    bool choisie, bool option1 = false, bool option2 = false) const override;
    const InfoMot* DonneInfoMot(int jeton, int alternative = -1, int option = 0,
                                int* jetonFin = nullptr) const override;
    std::optional<std::uint32_t> DonneDrapeauxInfoMot(int jeton) const override;
    const MotAnalyse* DonneMot(int jeton, int alternative, int i, int& debut, int& fin) const override;
    bool DonneMotPassager(int jeton, int alternative, int i, int& debut, int& fin, MotAnalyse& mot) const override;
    bool PeutAvoirVariantes(int jeton, int alternative) const override;
    std::int32_t DonneValeurRangee(int jeton, int position, int option, const InfoMot* info,
                                   const std::vector<const Prisme*>* filtres) const override;
    eLangue DonneLangue() const override { return maLangue; }
    eLangue DonneLangueJeton(int jeton) const override;
    void DonneRegles(int jeton, std::set<std::string>& regles, int option = 0) const override;
    UniChaine DonneTexteGroupe(int jeton, bool& partielle) const override;
    int DonneNombreAlternatives(int jeton) const override;
    int DonneNombreInfosMot(int jeton) const override;
    int DonneNombreMots(int jeton, int alternative) const override;
    int DonneAlternativeInitiale(int jeton) const override { return -1; }
    int DonneAlternativeCourante(int jeton) const override;
    int DonneAlternativeResume(int jeton) const override;
    void DonneValeursMot(int jeton, int alternative, int i, int& jetonMot, std::int32_t& x,
                         std::int32_t& y) const override;
    int DonneLignesAnalyseDetaillee(std::vector<UniChaine>& lignes, int option = 0) const override;
    UniChaine DonneXMLAnalyse(int jeton) const override;
    bool EstJetonAnalyse(int jeton, bool drapeau = false) const override;
    bool EstJetonActif(int jeton) const override;
    bool EstJetonGrise(int jeton) const override;
    void DonneDetectionsAlternative(int jeton, int alternative, ListeDetections& primaires,
                                    ListeDetections& secondaires) const override;
    void DonneDetectionsGenre(int jeton, int alternative, int genre, bool choisie,
                              ListeDetections& detections) const override;
    bool EstToujoursSignale(int jeton, const Prisme* filtre) const override;
    bool DonneDrapeauAlternative(int jeton, int alternative, int genres) const override { return false; }
    void AppliqueCorrection(int jeton, int genres, const ListeDetections& detections,
                            bool restaurer) override;
    bool APositionMarquee(int jeton) const override { return false; }
    bool ADetectionsGenre(int jeton, int& nombreAlternatives, int genre) const override;
    void MetsAlternativeChoisie(int jeton, int alternative) override;
    bool EstGroupeActif(int jeton) const override;
    void DonneGroupeJeton(int jeton, int& premier, int& dernier) const override;
    void DonneNombreAnalyses(int jeton, int& nombre, int& courante) const override;
    void DonneArticlesGuides(int jeton, const ListeDetections& detections, bool drapeau,
                             std::vector<std::uint64_t>& articles) const override;
    bool EstExempteePhraseLongue() const override { return monExemptee; }
    int DonneNombreRangeesJeton(int jeton) const override;
    int DonnePoidsJeton(int jeton) const override;
    int DonneNombreJetons() const override { return static_cast<int>(monNombreJetons); }
    const Phrase* DonnePhrase() const override;

private:
    static constexpr std::uint32_t kSansEntree = 0xFFFFFFFF;
    // Alternatives of a token at most (the proposals of a word are a handful).
    static constexpr int kMaxAlternatives = 127;
    struct Jeton {
        std::uint32_t entree = kSansEntree; // in mesEntrees
        std::uint32_t drapeaux : 9 = 0;     // InfoMot::k…
        std::uint32_t classe : 3 = 0;
        std::uint32_t langue : 2 = 0;
        std::uint32_t actif : 1 = 0;
        std::uint32_t grise : 1 = 0;
        std::uint32_t info : 1 = 0; // has word data (InfoMot)
        std::uint32_t mot : 1 = 0;  // makes a word of the statistics (MotAnalyse)
        std::uint32_t lemmeMinuscules : 1 = 0;
        std::uint32_t variantes : 1 = 0;
        std::uint32_t eligible : 1 = 0;
        std::uint32_t exclusion : 1 = 0;
        std::uint32_t valeur : 4 = 0;
        std::uint32_t drapeauxMot : 4 = 0;
        std::int8_t courante = 0;
        std::int8_t choisie = -1;
        std::uint16_t analyseCourante = 0;
    };
    static_assert(sizeof(Jeton) == 12);
    // Where a detection sits on its token: typography, style, a language detection of every
    // alternative, or the own detection of one alternative (in the alternatives' order).
    enum eRang : std::uint8_t { kRangTypographie, kRangStyle, kRangLangue, kRangAlternative };
    struct Placement {
        std::int32_t jeton;
        eRang rang;
        const DetectionRegle* detection;
    };
    struct EnAttente {
        int jeton;
        DetectionRegle* orthographe;
        std::shared_ptr<CacheMots> cache;
        UniChaine mot;
    };
    // What few sentences have.
    struct Rares {
        std::vector<EnAttente> suggestionsEnAttente;
        std::vector<std::unique_ptr<ExpressionRegle>> expressions;
        // Groups of tokens that one detection covers (first, last), and spans of tokens read
        // together [begin, end).
        std::vector<std::pair<int, int>> groupes;
        std::vector<std::pair<int, int>> spans;
        std::vector<std::pair<int, int>> passages; // when not the whole sentence in one language
    };
    // The word objects made on demand (never removed: clients keep pointers).
    struct ObjetsMots {
        std::map<int, InfoMot> infos;
        std::map<int, MotAnalyse> mots;
        // The variant detections asked of tokens.
        std::map<int, std::unique_ptr<DetectionRegle>> supplementaires;
    };

    bool EstJetonValide(int jeton) const { return jeton >= 0 && static_cast<std::uint32_t>(jeton) < monNombreJetons; }
    const Jeton& J(int jeton) const { return Jetons()[jeton]; }
    Jeton& J(int jeton) { return Jetons()[jeton]; }
    Rares& DonneRares();
    std::span<const Placement> PlacementsDe(int jeton) const;
    void Place(int jeton, eRang rang, const DetectionRegle* detection);
    // Puts one own detection per alternative in place of the token's alternatives.
    void RemplaceAlternatives(int jeton, const std::vector<const DetectionRegle*>& propres);
    int NombreAlternatives(int jeton) const;
    // The kind-1 detections of an alternative (−1 current): its own, then the token's others.
    void ListesAlternative(int jeton, int alternative, ListeDetections* primaires,
                           ListeDetections* secondaires) const;
    // The current alternative's kind-1 detections (primary, secondary), then typography and style.
    void DetectionsCourantes(int jeton, ListeDetections& detections) const;
    DetectionRegle* CreeDetection(DonneesDetection donnees);
    UniChaine LemmeMot(int jeton) const;
    // The category text and lemma of the token's current analysis (ChoisisAnalyse).
    void CategorieEtLemme(int jeton, UniChaine& categorie, UniChaine& lemme) const;
    std::uint32_t IdentiteMot(int jeton) const;
    const EntreeMot* Entree(const Jeton& j) const;
    void ConstruisInfoMot(int jeton, InfoMot& info) const;
    void ConstruisMot(int jeton, MotAnalyse& mot) const;
    // Whether word i of the token has a word object, and the tokens it covers.
    bool EstMot(int jeton, int i, int& debut, int& fin) const;
    ObjetsMots& DonneObjetsMots() const; // under the lock of ObjetsMots
    UniChaine TexteDe(int debut, int fin) const;
    // The <detection> elements of the bubble and of the detailed analysis.
    void AjouteDetectionsXML(std::u16string& xml, int jeton, const ListeDetections& detections) const;
    void ConstruisAlternativesOrthographe(const EnAttente& attente,
                                          const std::vector<UniChaine>& suggestions);

    // A prism filter of a token (a word's category and a verb's tense: one or two for most words of a
    // book), by the prism's identifier: half the size of a pointer pair.
    struct Filtre {
        std::int32_t jeton;
        std::uint32_t prisme;
    };
    using PtrEntree = std::shared_ptr<const EntreeMot>;
    // The tokens, the dictionary entries (each once) and the filters (by token) grow in vectors while
    // the analysis is built; Ajuste moves them into one block of the exact size, tokens first, then
    // entries, then filters. A book keeps an analysis per sentence: one block costs less than three
    // with their vectors.
    struct Chantier {
        std::vector<Jeton> jetons;
        std::vector<PtrEntree> entrees;
        std::vector<Filtre> filtres;
    };
    // The detections of the sentence and where each sits (most sentences have none).
    struct Signalements {
        std::vector<Placement> placements;                       // by token, each token's in order
        std::vector<std::unique_ptr<DetectionRegle>> detections; // never removed: clients keep pointers
    };

    Jeton* Jetons() const {
        return monChantier ? monChantier->jetons.data() : reinterpret_cast<Jeton*>(monBloc);
    }
    std::span<const PtrEntree> Entrees() const;
    std::span<const Filtre> Filtres() const;
    std::size_t DebutEntrees() const; // in the block
    // The vectors again (the building goes on after Ajuste: rare).
    Chantier& DonneChantier();
    void LibereBloc();
    Signalements& DonneSignalements();

    const PhraseZone& maPhrase;
    eLangue maLangue;
    bool monDialogue = false;
    bool monExemptee = false;
    bool monPassageUnique = false; // the whole sentence is one passage
    std::uint32_t monNombreJetons = 0;
    std::uint32_t monNombreEntrees = 0; // in the block
    std::uint32_t monNombreFiltres = 0; // in the block
    std::uint32_t mesMotsParLangue[3] = {0, 0, 0};
    std::unique_ptr<Chantier> monChantier;
    std::byte* monBloc = nullptr;
    std::unique_ptr<Signalements> mesSignalements;
    std::unique_ptr<Rares> mesRares;
    mutable std::unique_ptr<ObjetsMots> mesObjets;
};

} // namespace lexivor
