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

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace lexivor {

class CacheMots;
class PhraseZone;

class AnalyseMoteur final : public AnalysePhrase {
public:
    struct Alternative {
        std::vector<const DetectionMoteur*> primaires;
        std::vector<const DetectionMoteur*> secondaires;
    };
    struct DonneesJeton {
        eLangue langue = kLangueIndefinie;
        bool actif = false;
        bool grise = false;
        std::vector<Alternative> alternatives = std::vector<Alternative>(1);
        int courante = 0;
        int choisie = -1;
        int analyseCourante = 0;
        int nombreAnalyses = 0;
        std::vector<const DetectionMoteur*> typographie;
        std::vector<const DetectionMoteur*> style;
        std::vector<const DetectionMoteur*> autresLangue; // kind 1, outside spelling: in every alternative
        const InfoMot* info = nullptr;
        const MotAnalyse* mot = nullptr;
        std::vector<const Prisme*> filtres;
        // A misspelt word whose proposals are awaited.
        DetectionRegle* orthographe = nullptr;
        bool suggestionsPretes = true;
    };

    // Holds `phrase` for its life.
    AnalyseMoteur(const PhraseZone& phrase, eLangue langue, int nombreJetons);
    ~AnalyseMoteur() override;

    // ---- Building (the analyser and the rules).
    DonneesJeton& Jeton_(int jeton) { return mesJetons[static_cast<std::size_t>(jeton)]; }
    const DonneesJeton& Jeton_(int jeton) const { return mesJetons[static_cast<std::size_t>(jeton)]; }
    // Places a detection on its token, by kind; returns it.
    DetectionRegle* AjouteDetection(DonneesDetection donnees);
    // A misspelt word: its detection (without proposal until they come) and where to find them.
    void AjouteFauteOrthographe(DonneesDetection donnees, std::shared_ptr<CacheMots> cache, UniChaine mot);
    // Several readings or proposals: one alternative per detection (kind 1), each also holding the
    // token's other language detections.
    void AjouteAlternatives(int jeton, std::vector<DonneesDetection> parAlternative);
    void AjouteExpression(std::unique_ptr<ExpressionRegle> expression);
    // Tokens [debut, fin) read together (a phrase, a date): a span over their groups.
    void AjouteGroupeJetons(int debut, int fin);
    const InfoMot* AjouteInfoMot(InfoMot info);
    const MotAnalyse* AjouteMot(MotAnalyse mot);
    void MetsPassages(std::vector<std::pair<int, int>> passages) { mesPassages = std::move(passages); }
    void MetsDialogue(bool dialogue) { monDialogue = dialogue; }
    void MetsExemptee(bool exemptee) { monExemptee = exemptee; }
    void MetsMotsParLangue(const double mots[3]);
    // Takes the proposals that are ready (waiting at most `delaiMs` in all).
    void PrendsSuggestions(int delaiMs);

    // Words of each language (index eLangue) and the languages met.
    const double* DonneMotsParLangue() const { return mesMotsParLangue; }
    std::uint32_t DonneMasqueLangues() const;
    const std::vector<std::unique_ptr<DetectionRegle>>& DonneToutesDetections() const {
        return mesDetections;
    }

    // ---- AnalysePhrase
    void Reinitialise() override;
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
    const MotAnalyse* DonneMot(int jeton, int alternative, int i, int& debut, int& fin) const override;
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
    int DonneNombreJetons() const override { return static_cast<int>(mesJetons.size()); }
    const Phrase* DonnePhrase() const override;

private:
    // The token's language detections outside spelling, into one of its readings.
    static void AjouteAutresLangue(Alternative& a, const DonneesJeton& j);
    bool EstJetonValide(int jeton) const { return jeton >= 0 && jeton < static_cast<int>(mesJetons.size()); }
    const Alternative* DonneAlternative(int jeton, int alternative) const;
    UniChaine TexteDe(int debut, int fin) const;
    // The <detection> elements of the bubble and of the detailed analysis.
    void AjouteDetectionsXML(std::u16string& xml, int jeton, const ListeDetections& detections) const;
    // Range of a detection's text: the token widened as the detection says.
    void DonneEtendue(int jeton, bool etendGauche, bool etendDroite, int& debut, int& fin) const;
    void ConstruisAlternativesOrthographe(DonneesJeton& donnees, const std::vector<UniChaine>& suggestions);

    const PhraseZone& maPhrase;
    eLangue maLangue;
    bool monDialogue = false;
    bool monExemptee = false;
    std::vector<DonneesJeton> mesJetons;
    struct EnAttente {
        int jeton;
        std::shared_ptr<CacheMots> cache;
        UniChaine mot;
    };
    std::vector<EnAttente> mesSuggestionsEnAttente;
    std::vector<std::unique_ptr<DetectionRegle>> mesDetections; // never removed: clients keep pointers
    std::deque<InfoMot> mesInfos;                               // a deque: the addresses stay
    std::deque<MotAnalyse> mesMots;
    std::vector<std::unique_ptr<ExpressionRegle>> mesExpressions;
    // Groups of tokens that one detection covers (first, last), and spans of tokens read together
    // [begin, end).
    std::vector<std::pair<int, int>> mesGroupes;
    std::vector<std::pair<int, int>> mesSpans;
    // The variant detections asked of tokens, by token (main thread).
    mutable std::map<int, std::unique_ptr<DetectionRegle>> mesSupplementaires;
    std::vector<std::pair<int, int>> mesPassages;
    double mesMotsParLangue[3] = {0, 0, 0};
};

} // namespace lexivor
