#pragma once

// Affichage: the corrector's record of one sentence of the engine. It holds the engine sentence
// (Retiens/Libere), the analysis the engine handed over and the underlines made from it.
//
// Threads: RecoisAnalyse runs on an engine thread; it fills the analysis and the underlines, then
// sets "analysed" and "pending" under the record's lock. Every other operation is for the main
// thread, which reads and clears "pending" under the same lock before it touches the rest.

#include "application/modules/PhraseCorrecteur.h"
#include "correcteur/controle/CleMot.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/Tooltip.h"
#include "fondrel/Fils.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "fondrel/VerrouPartage.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AnalysePhrase;
class ChangementDicosPerso;
class CtrlCorrecteur;
class CtrlCorrecteurImpl;
class Detection;
class IdentiteDetection;
class InfoDetect;
class InfoMot;
class MotIgnore;
class Phrase;
class Prisme;
class Separateur;
struct sStats;

class DetectionMoteur;
class ExpressionMoteur;
class ExtraitPhrase;
class ElementLDD;
class ElementLDDParent;
class EntreeDetectionIntervale;
class IFenCorrecteur;
class DAlerteInfo;

class Affichage;

// What a record tells the list that holds it when it goes away, and the view it is shown in.
class HoteAffichage {
public:
    virtual void OubliePhrase(Affichage* affichage) = 0;
    // The corrector view the list shows its records in; null: none.
    virtual IFenCorrecteur* DonneFenetreVue() const = 0;
    // The text of a shown record changed length by `decalage`: the records after it move.
    virtual void DecalePhrasesApres(const Affichage* affichage, int decalage) = 0;
    // A correction changed the document's length by `decalage` in the record's zone: the engine
    // sentences after it in that zone start that much further in the document.
    virtual void DecaleDocumentApres(const Affichage* affichage, int decalage) = 0;
    // The shown record next to a shown one (`sens` 1 after, -1 before); null past either end or for a
    // record that is not shown.
    virtual Affichage* DonneAfficheeVoisine(const Affichage* affichage, int sens) const = 0;
    // The record was typed over in the corrector view (once until its next matching).
    virtual void NotePhraseEditee(const Affichage*) {}

protected:
    ~HoteAffichage() = default;
};

// What a correction would change in a sentence: the new text of the changed part only, its place in
// the sentence (UTF-16 offsets) and in the document. `applique` false: nothing changes (the rest is 0).
// `direct`: the sentence there still matches the document, which may be changed there.
struct RemplacementPhrase {
    bool applique = false;
    bool direct = false;
    int premierJeton = 0;
    int dernierJeton = 0;
    UniChaine texte;
    int debutDocument = 0;
    int finDocument = 0;
    int debut = 0;
    int fin = 0;
};

class Affichage final : public PhraseCorrecteur {
    // What a re-read reads and writes of every record of a book, first and together (one cache line):
    // flags, text length, place, separator.
    std::atomic<unsigned> mesDrapeaux{0};
    // The sentence's text length, kept here: a re-read lays a book's records after an edit without
    // visiting their sentences. It changes only with a correction (AppliqueRemplacement).
    int maLongueurTexte = 0;
    // Main thread.
    int monIndice = -1;
    int monDebut = -1;
    int monDebutAvantEdition = -1;
    // The separator after the sentence in the view: that many paragraph marks.
    std::uint8_t monNombreRetours = 0;
    bool monAffichee = false;
    bool mesDonneesPretees = false; // mesDonneesMots are lent to the repetition groups leaving

public:
    using ListeMoteur = std::vector<const DetectionMoteur*>;
    // The rows a correction covers, each with whether its new state goes to its identical cases.
    using RangeesCorrection = std::vector<std::pair<Detection*, bool>>;
    // Refusal code of a correction that the document no longer matches (as the document zones say).
    static constexpr int kCodeDecalage = 3;

    // Flags.
    static constexpr unsigned kDebutParagraphe = 0x01;
    static constexpr unsigned kFinParagraphe = 0x02;
    static constexpr unsigned kMarqueMoteur = 0x04;  // the sentence ends its zone
    static constexpr unsigned kSautTriple = 0x08;    // the separator is three breaks
    static constexpr unsigned kEditeeDansVue = 0x10; // typed over in the corrector view
    static constexpr unsigned kAnalyseeUneFois = 0x20;
    static constexpr unsigned kMourante = 0x40;

    // Holds the sentence and attaches itself to it as the client data. `hote`: the sentence list that
    // shows the record (null: a record outside any list, which has no separator); `proprietaire`: the
    // controller the record's rows and clicks go to (may be null).
    Affichage(Phrase* phrase, HoteAffichage* hote, CtrlCorrecteur* proprietaire = nullptr);
    ~Affichage() override;
    Affichage(const Affichage&) = delete;
    Affichage& operator=(const Affichage&) = delete;

    // The record attached to an engine sentence, or null.
    static Affichage* DonneAffichage(const Phrase* phrase);

    const Phrase* DonnePhraseMoteur() const override { return maPhrase; }
    CtrlCorrecteur* DonneProprietaire() const { return monProprietaire; }

    // ---- Engine thread
    // Takes the analysis (owned from now on) and makes the containers and their underlines. A record
    // takes one analysis in its life; a later one is deleted unread.
    void RecoisAnalyse(AnalysePhrase* analyse);

    // ---- Main thread
    // Attaches an analysis and rebuilds what comes of it (containers and underlines first, the analysis
    // published last). Null: the record keeps its text and its analysis; only its token count is taken
    // again when it has counted nothing yet.
    void MetsAnalyse(AnalysePhrase* analyse, bool drapeau);
    // The display pass: alternatives read again, detections refilled, styles set. Main thread, once
    // "pending" was taken.
    void RafraichisDetections();
    // Spelling proposals that came in the background since the record was shown: the tokens they
    // belong to take them as further readings, their rows are marked changed and their underlines
    // drawn again, without waiting, without analysing again and leaving the other tokens as they are.
    // True when some came.
    bool PrendsSuggestionsArrivees();
    // A shown misspelt word of the record still awaits its proposals.
    bool AttendSuggestions() const;
    // The token is shown to the user (a row in view, a bubble): its missing proposals are asked first.
    void DemandeSuggestionsUrgentes(int jeton);
    // The engine is to analyse the sentence again; the next load hands out a new sentence (and the
    // controller a new record) in its place.
    void InvalideAnalyse();
    // Reads and clears "pending" under the mutex; true when it was set.
    bool PrendsAttente();
    bool EstAnalysee() const;
    bool EstEnAttente() const;
    // No token, not analysed yet, or an analysis waits to be shown.
    bool EstNonAffichable() const;
    bool EstAffichee() const { return monAffichee; }
    void MetsAffichee(bool affichee) { monAffichee = affichee; }
    // True the first time only (main thread): the margin and the repetition groups take a sentence
    // when it is first shown.
    bool NoteMontree() { return !std::exchange(monMontree, true); }
    unsigned DonneDrapeaux() const { return mesDrapeaux.load(); }
    // Sets or clears some flags, leaving the others: the engine thread sets "analysed once" meanwhile.
    void MetsDrapeaux(unsigned bits, bool mis) {
        if (mis)
            mesDrapeaux.fetch_or(bits);
        else
            mesDrapeaux.fetch_and(~bits);
    }
    bool EstFinDeParagraphe() const { return (DonneDrapeaux() & kFinParagraphe) != 0; }
    // Text typed in the corrector view touched the sentence; cleared by the next matching of the
    // sentences, which then shows it again.
    void MarqueEditee() {
        if (!(mesDrapeaux.fetch_or(kEditeeDansVue) & kEditeeDansVue) && monHote)
            monHote->NotePhraseEditee(this);
    }
    // Position in the owner's list of sentences (-1 until placed).
    int DonneIndice() const { return monIndice; }
    void MetsIndice(int indice) { monIndice = indice; }
    // Offset of the first character in the corrector view (-1 until placed), and the same offset as it
    // was before the edit pending in the view.
    int DonneDebut() const { return monDebut; }
    int DonneDebutAvantEdition() const { return monDebutAvantEdition; }
    void MetsDebut(int debut) { monDebut = monDebutAvantEdition = debut; }
    // The start alone: an edit waits in the view, and offsets before it still count.
    void MetsDebutVue(int debut) { monDebut = debut; }

    // ---- Text and positions
    Phrase* DonnePhrase() const { return maPhrase; }
    // Null until analysed.
    const AnalysePhrase* DonneAnalyse() const;
    int DonneNombreJetons() const;
    const UniChaine& DonneTexte() const;
    // The sentence's length, with the separator when asked.
    int DonneLongueur(bool avecSeparateur) const;
    // What follows the sentence in the view: nothing, "\r", "\r\r" or "\r\r\r" (`triple`: the last).
    UniChaine DonneSeparateur(bool derniere, bool& triple) const;
    // The separator held is still the one DonneSeparateur gives, read without making it: a re-read asks
    // it of a book's records. `espacement`: the paragraph spacing setting, -1 until read (read here
    // when needed, once for the whole list).
    bool EstSeparateurAJour(bool derniere, int& espacement) const;
    // The paragraph spacing setting: 1 when a blank line parts the paragraphs in the view, else 0.
    static int DonneEspacementParagraphes();
    // Takes the separator again, with the paragraph flags (`derniere`: the last sentence of the list).
    void AjusteSeparateur(bool derniere);
    UniChaine DonneTexteSeparateur() const { return UniChaine(std::u16string(monNombreRetours, u'\r')); }
    // Range of the sentence in its zone.
    int DonneDebutDocument() const;
    int DonneFinDocument() const;
    int DonneNombreMots() const { return monNombreMots; }
    int DonneNombreCaracteres() const { return monNombreCaracteres; }
    // Words of a text: a number (with the blanks, points and commas between its digits) or a letter
    // starts one, and the word characters after it belong to it.
    static int CompteMots(const UniChaine& texte);
    // Characters that are not spaces.
    static int CompteCaracteres(const UniChaine& texte);

    // ---- Detections (main thread; nothing until displayable)
    // The underlines the view shows in the current mode, in token order.
    std::vector<const Souligne*> DonneSoulignes() const;
    // The engine detections of the kinds (mask) held by the containers (current alternatives).
    int DonneNombreDetections(int genres = 7) const;
    std::vector<std::string> DonneRegles() const;
    // Whether a change of the personal dictionaries bears on this sentence (its rules and its text).
    bool EstConcerneeParChangement(const ChangementDicosPerso& changement) const;

    // ---- Containers of the tokens' detections (sorted by token, owned). Made with the analysis,
    // before "analysed" is set (or on the main thread afterwards); read on the main thread.
    // The container of a token, or null.
    InfoDetect* DonneConteneur(int jeton) const;
    // The container of a token, made when missing with `alternatives` readings.
    InfoDetect* CreeConteneur(int jeton, int alternatives);
    const std::vector<std::unique_ptr<InfoDetect>>& DonneConteneurs() const { return mesConteneurs; }
    // The character range of a token (of tokens `premier` to `dernier`), relative to the sentence or
    // absolute in the corrector view. False for a token out of the sentence.
    bool DonneEtendueJeton(int jeton, bool relatif, int& debut, int& fin) const;
    bool DonneEtendueJetons(int premier, int dernier, bool relatif, int& debut, int& fin) const;
    // The language the analysis gives a token (the sentence's language without analysis).
    eLangue DonneLangueJeton(int jeton) const;
    // Where an underline's mark stands in the corrector view: the start of its container's token (the
    // blank before it for a mark of style 2 after a blank).
    int DonnePositionMarque(const Souligne* souligne) const;
    // The tokens analysed together with a token (the token alone without analysis).
    void DonneGroupeJeton(int jeton, int& premier, int& dernier) const;
    // Token 0 always; else the analysis's answer once displayable.
    bool JetonEstActif(int jeton) const;
    // The correction mode the underlines are shown for: 1 language, 2 typography, 4 style, 3 others;
    // 1 without a controller.
    int DonneMode() const;
    // The mode of the display: 1 in list mode, else the correction mode.
    int DonneModeAffichage() const;
    int DonneAlternativeAffichee(int jeton, bool& choisie) const;

    // ---- Containers and underlines from a new analysis (engine thread, before it is published)
    void CreeConteneurs(const AnalysePhrase& analyse);
    // The underline of a kind over a group (the container of `premier` made when missing); kind 4
    // makes only the container. Through the controller's window, or a SouligneLib without controller.
    void CreeSouligne(int genre, int premier, int dernier, int alternatives, bool span);
    void CreeSoulignePosition(int premier, int dernier, int alternatives);

    // ---- Category summaries of a token's detections, for its rows (main thread, displayable, owner)
    static constexpr int kNombreCategories = 13;
    // The thirteen category identities of the token; the container rebuilds its rows from them.
    void ReconstruisResumes(int jeton);
    // Every container: the style list refilled, then its summaries.
    void ReconstruisTousLesResumes();
    // The identities of the categories of one kind (1, 2 or 4) of a token.
    void RemplisResumes(int genre, int jeton, bool presents[kNombreCategories],
                        IdentiteDetection identites[kNombreCategories]) const;
    // The common text of a category's detections: kept while they all give the same one.
    static void FusionneTexteCommun(IdentiteDetection& identite, const DetectionMoteur& detection, bool premiere);
    // The fields the wanted bits of an identity ask for.
    void CompleteResume(int genre, int jeton, IdentiteDetection& identite) const;
    // The bracket class of a token's first character (the opening sign of its pair); 0: none.
    static std::uint16_t DonneClasseParenthese(char16_t c);

    // ---- Variant occurrences (main thread, displayable)
    using EnsembleOccurrences = std::set<OccVariante*, OccVariante::Ordre>;
    // The sentence's occurrences of variant sets, new objects (the caller owns them).
    void CollecteVariantes(EnsembleOccurrences& sortie) const;
    // The record's occurrences collected again: those still there are kept, the new ones go to the
    // controller's variant rows, the others are deleted.
    void AjusteVariantes();
    const EnsembleOccurrences& DonneOccurrences() const;
    // The occurrence takes the variant `cible` (the text of its tokens through the engine). True when
    // nothing had to change; false when the document refused.
    bool AppliqueVariante(const OccVariante& occurrence, const Variante* cible);

    // ---- Text, token and position queries
    // The shown records after and before this one; null past the ends or when it is not shown.
    Affichage* DonnePhraseSuivante() const { return monHote ? monHote->DonneAfficheeVoisine(this, 1) : nullptr; }
    Affichage* DonnePhrasePrecedente() const { return monHote ? monHote->DonneAfficheeVoisine(this, -1) : nullptr; }
    // Trailing blanks of the sentence's text, and those followed by the separator.
    int CompteBlancsFinaux() const;
    int DonneLongueurFin() const { return CompteBlancsFinaux() + monNombreRetours; }
    UniChaine DonneFin() const;
    // The text ends where a new sentence may start.
    bool EstPhraseComplete() const;
    // End of the range of every token, relative to the sentence.
    int DonneFinAnalysee() const;
    // Step to the previous token (1 .. count without analysis; the analysis decides otherwise).
    bool JetonPrecedent(int& jeton) const;
    // The token at a view offset (the start before a pending edit counts).
    int DonneJetonPosition(int position) const;
    // The document position of a view offset; sdd::exceptions::LanceIndexHorsBorne outside the sentence.
    int DonnePositionDocument(int position) const;
    const InfoMot* DonneInfoMot(int jeton) const;
    // Its flags alone (InfoMot::k…), without making the word information; empty without word.
    std::optional<std::uint32_t> DonneDrapeauxInfoMot(int jeton) const;
    eLangue DonneLangue() const;
    bool EstDialogue() const;
    void DonnePassagesLangue(std::vector<std::pair<int, int>>& passages, int options) const;
    void DonneNombreAnalyses(int jeton, int& courante, int& nombre) const;
    bool ContientNonModifiable(int debutDocument, int finDocument) const;
    // The first variant occurrence on the token; null when none.
    OccVariante* TrouveOccurrenceVariante(int jeton) const;
    // Whether the list shows the sentence's variant sets in the controller's present mode.
    bool MontreVariantes() const;

    // ---- Token queries (0, null or false without container or when not displayable)
    int DonneAlternativeCourante(int jeton) const;
    bool ASouligneActif(int jeton) const { return DonneSouligneActif(jeton, false, false) != nullptr; }
    // The container's readings in modes 1 and 3 (or without owner), else 1.
    int DonneNombreAlternatives(int jeton) const;
    Souligne* DonneSouligneVisible(int jeton) const;
    bool ASouligneVisible(int jeton) const { return DonneSouligneVisible(jeton) != nullptr; }
    // The mode's underline is a strong one (styles with bit 0x04 or 0x08).
    bool ASouligneFort(int jeton) const;
    // The guide articles of the token's detections that the row selects (all without row).
    void DonneArticlesGuides(int jeton, const Detection* rangee, const Souligne* souligne,
                             std::vector<std::uint64_t>& articles) const;
    // The settings key of the first of those detections that has one; empty: none.
    std::string DonneNoeudReglage(int jeton, const Detection* rangee) const;
    // A detection of the current reading offers to add the token's word to a personal dictionary.
    bool ProposeDicoPerso(int jeton) const;
    bool ProposeDicoPersoBis(int jeton) const;
    UniChaine DonneTexteJeton(int jeton) const;
    // What "Ne plus signaler" keeps of the token: its word, the title of the alert silenced (the
    // first detection that may be silenced), a detail, the bubble's XML and the rules of every
    // detection of the token. An empty word when there is nothing to show.
    MotIgnore DonneMotIgnore(int jeton) const;
    // The analysis's replacement of the token for the kinds, over its container's detections.
    UniChaine DonneTexteRemplacement(int genres, int jeton) const;

    // ---- Refilling and styles (main thread, displayable)
    void ReinitialiseAlternatives();
    void RemplisDetections();
    void RemplisAlternatives(int jeton);
    void RemplisAlternative(int jeton, int alternative);
    void RemplisGenre(int jeton, int genre);
    void TransmetsValeursJetons(int jeton);
    void AjusteStylesSoulignes();
    void AjusteStyleSouligne(int genre, int jeton);
    // 0 none; 3 ambiguity; 4 nothing primary; 5 a primary error without correction; 6 a correction
    // that is not direct; 7 a chosen alternative; 8 a direct correction.
    int DonneStyleSouligne(int genre, int jeton) const;
    // Shows or hides every underline of the sentence in the view.
    void AfficheSoulignes();
    // ---- Colours of the text in the view: 1 default, 2 grey (a token not analysed, or shown grey),
    // 3 light grey (the sentence is not displayable yet).
    // `editeeAnalysee`: text typed over in the view counts as analysed while it waits.
    int DonneCouleurJeton(int jeton, bool editeeAnalysee) const;
    // Adds the sentence and its separator to the view at its start, one run per colour, then its
    // underlines.
    void AjouteTexteVue(bool editeeAnalysee);
    // Colours the sentence's text in the view again, one run per colour.
    void RecoloreTexte();
    // The next token from `jeton` (-1: the first) that the analysis walks; every token without analysis
    // (`forcer`: the analysis is asked even then).
    bool JetonSuivant(int& jeton, bool forcer = false) const;
    // The paragraph-break mark of a triple break, made once; `suivante`: the next record or null.
    void AjusteSeparateurVue(const Affichage* suivante);
    bool DonneEtendueSouligne(const Souligne* souligne, int& debut, int& fin) const;
    // The underline to act on for a token in the current mode (null: none).
    Souligne* DonneSouligneActif(int jeton, bool specifique, bool span) const;
    // Next / previous underline from a token (-1: from the start); `span`: on the token's span
    // underline. Not strict: only retained underlines whose detections are active.
    bool SouligneSuivant(int& jeton, bool& span, bool strict) const;
    bool SoulignePrecedent(int& jeton, bool& span, bool strict) const;

    // ---- Corrections
    // The part of the sentence a replacement of a token's group covers (offsets in the sentence): the
    // group's tokens [debut, fin), widened to the blanks before them ([a, …) from the end of the
    // previous token) and after them (… , b) to the start of the next) as the replacement asks.
    struct PlageRemplacement {
        int premier = 0, dernier = 0;
        int debutAvantBlancs = 0, debut = 0, fin = 0, finApresBlancs = 0;
        int a = 0, b = 0;
    };
    PlageRemplacement DonnePlageRemplacement(int jeton, bool etendGauche, bool etendDroite) const;
    // The replacement that correcting (or undoing, `corrige` false) the detections of a token makes.
    // `plageEntiere`: the whole token range is replaced, not only what differs.
    RemplacementPhrase ConstruisRemplacement(int jeton, int genres, const ListeMoteur& detections, bool corrige,
                                             bool plageEntiere = false) const;
    // The part of `ancien` that `nouveau` changes: `prefixe` and `suffixe` units kept at each end.
    // `ecartGauche`/`ecartDroite` (negative: no extension) are the blanks the range took in on each side;
    // with `plageEntiere` the whole range is replaced except in the cases where trimming must stay.
    static void RogneRemplacement(const std::u16string& ancien, const std::u16string& nouveau, bool plageEntiere,
                                  int ecartGauche, int ecartDroite, int& prefixe, int& suffixe);
    // Corrects (or undoes) the token's detections that the rows cover. False when refused: no
    // document, the zone refused, or the document no longer matches the sentence there (code 3).
    bool Corrige(int jeton, bool corrige, bool groupe, const RangeesCorrection& rangees, int* code,
                 std::vector<DAlerteInfo>* alertes);
    void ApresCorrection(int jeton, bool corrige, bool groupe, const RangeesCorrection& rangees, int genres,
                         const ListeMoteur& detections);
    bool RemplaceJetons(int premier, int dernier, const UniChaine& texte);
    // The view, the following records and the engine sentence take a replacement the document took.
    void AppliqueRemplacement(const RemplacementPhrase& remplacement);
    UniChaine DonneTexteJetons(int premier, int dernier) const;
    // The user's choice of a reading (an alternative, or an analysis of the detailed analysis) reaches
    // the engine; the detections and the underlines follow.
    void ChoisisAlternative(int jeton, int alternative);
    void ChoisisAnalyse(int jeton, int numero, bool sansAffichage);
    // After a change of settings: `relue` the detections are read again, `reinitialise` the readings
    // too, `restyle` only the styles; the underlines are shown again in every case.
    void RafraichisApresReglages(bool relue, bool reinitialise, bool restyle);
    // A detection ignored on its own is remembered by its range, so that it comes back ignored.
    void MemoriseIgnoreIndividuel(Detection* detection);
    void OublieIgnoreIndividuel(Detection* detection);
    bool EstIgnoreIndividuel(Detection* detection);
    // Remembered decisions of identical cases, taken again by a token's rows: ignored once more, or
    // corrected once more (several changes at once, alerts to the user).
    void IgnoreCas(const std::vector<Detection*>& cas);
    void CorrigeCas(const std::vector<Detection*>& cas);

    // ---- Rows and automatic actions (main thread, displayable)
    // The rows' states: ignored (2) or active again (0); the underlines follow.
    void ChangeEtatRangees(int jeton, bool ignore, const RangeesCorrection& rangees);
    // The words of the sentence by key (main thread once shown). The repetition groups read them where
    // they are: one copy for each of a book's sentences, and no table of them on the groups' side.
    const DonneesMots& DonneDonneesMots() const { return mesDonneesMots; }
    // A sentence in the repetition groups leaves them with the words it joined with: given new ones
    // meanwhile, it keeps those aside until then.
    void MetsDonneesMots(DonneesMots donnees);
    // The mark of the repetition groups that hold the sentence's words (0: none); a sentence joins them
    // with the words it has.
    std::uint32_t DonneMarqueRepetitions() const { return maMarqueRepetitions; }
    void EntreDansRepetitions(std::uint32_t marque);
    // Out of the groups: the words the sentence joined with. Its own words are lent until they are
    // given back (RendsDonneesMots), unless it got new ones meanwhile.
    DonneesMots QuitteRepetitions();
    void RendsDonneesMots(DonneesMots donnees);
    // The decisions remembered for identical cases are applied to the active tokens' rows
    // (`corrigeAussi`: the corrections too, once the document may be changed).
    void AppliqueActionsAutomatiques(bool corrigeAussi);
    // Every row of the active tokens wanted in the list, every underline retained.
    void CocheTout();
    void MarqueRangeesChangees();
    // The underlines take the controller's list mode.
    void AjusteModeSoulignes();
    // The span underline whose characters hold the view offset, when it applies in the mode; else null.
    Souligne* DonneSouligneGroupeA(int position) const;
    // The extra detection of a token (variant rows) added or removed; `etat`: the state its underline
    // then shows when the token's reading holds only that variant.
    void BasculeDetectionSupplementaire(int jeton, bool mise, int etat);
    void MetsEtatSouligneVariante(int jeton, int etat);

    // ---- Interval detections and style highlights
    // Style detections over a span of tokens (expressions, the long sentence, repeated words), one
    // entry each, in EntreeDetectionIntervale's order; owned. Category 10 vocabulary expressions,
    // 11 turns of phrase and the long sentence, 12 repetitions.
    struct OrdreIntervalles {
        bool operator()(const EntreeDetectionIntervale* a, const EntreeDetectionIntervale* b) const;
    };
    using EnsembleIntervalles = std::set<EntreeDetectionIntervale*, OrdreIntervalles>;
    const EnsembleIntervalles& DonneIntervalles() const;
    // Entries rebuilt from a new analysis, before it is published (engine thread).
    void CreeDetectionsIntervalles(const AnalysePhrase& analyse);
    // The long-sentence entry follows the word count and the limit of the linguistic settings.
    void AjustePhraseLongue() { AjustePhraseLongue(DonneAnalyse()); }
    // The rows of the entries the analysis still reports join the list; the others leave it.
    void RafraichisIntervalles();
    // The repetition of the token's group under the group row `groupe`; false when that span had one.
    bool AjouteRepetition(int jeton, ElementLDDParent* groupe, bool premierDuGroupe);
    void RetireRepetition(int jeton);
    // Style mode: mode 1 collects the ranges shown into `plages` (relative to the sentence), mode 2
    // highlights them.
    void SurligneStyle(int mode, std::vector<std::pair<int, int>>* plages) const;
    // `enAttente`: an entry to highlight once more after its equals (the selected one).
    void SurligneIntervalle(const EntreeDetectionIntervale& entree, const std::vector<ElementLDD*>& selection,
                            const EntreeDetectionIntervale** enAttente) const;
    void SurligneRangee(Detection* rangee) const;
    // Twice as saturated, 7 % darker: the extracts stand out inside their span.
    static void AssombritCouleur(std::uint8_t rgb[3]);
    // The colour of a prism's highlights: its own, else the default highlight colour.
    static std::array<std::uint8_t, 3> DonneCouleurPrisme(const Prisme* prisme);
    // The extracts the engine marks, highlighted again with `couleur` darkened, inside their span's highlight.
    void SurligneExtraits(const std::vector<ExtraitPhrase>& extraits, const Prisme* prisme,
                          const std::uint8_t couleur[3]) const;
    // The section of the style panel that shows a category: 2 vocabulary, 1 phrasing, 0 repetitions.
    static int DonneSectionIntervalle(int categorie) { return 12 - categorie; }

private:
    void AjustePhraseLongue(const AnalysePhrase* analyse);
    // Inserts the entry; when an equal one is there the new one is destroyed and the old one returned.
    EntreeDetectionIntervale* InsereIntervalle(std::unique_ptr<EntreeDetectionIntervale> entree, bool& nouvelle);
    void VideIntervalles();
    bool EstIntervalleSignale(const EntreeDetectionIntervale& entree) const;
    std::unique_ptr<EnsembleIntervalles> mesIntervalles; // most sentences have none

public:
    // ---- Selection
    // Selects in the view the token's group, or the tokens of its span underline (`span`); with `centre`
    // the scroll shows the whole sentence.
    void SelectionneJeton(int jeton, bool optionFenetre, bool centre, bool defile, bool span);
    // Selects the token's group in the host document, where it has a zone.
    void SelectionneDansDocument(int jeton);

    // ---- Prism results
    // A result's range, relative to the sentence's start. Both ends are full 32-bit offsets, so that
    // results stay right in sentences of any length.
    struct PlageResultat {
        int debut = 0;
        int fin = 0;
        friend auto operator<=>(const PlageResultat&, const PlageResultat&) = default;
    };
    using ListeResultats = std::vector<PlageResultat>;
    using ListeFiltres = std::vector<const Prisme*>;
    // The filters of the same-class menus: group, then class, then the filters met under that class.
    using CarteClasses = std::map<const Prisme*, std::map<const Prisme*, std::vector<const Prisme*>>>;
    // An entry of a same-class menu; `courant`: the filter is the prism shown.
    struct EntreeMenuClasse {
        const Prisme* filtre = nullptr;
        UniChaine libelle;
        bool courant = false;
    };
    // The free search's occurrences in the text, rebuilt from the controller's search (its forms when
    // the inflections are searched too); in order, without duplicates.
    void CalculeOccurrences();
    const ListeResultats& DonneOccurrencesRecherche() const;
    // Every occurrence of `s` in the text, with the prisms' case and whole-word settings.
    void ChercheOccurrences(const UniChaine& s, std::set<PlageResultat>& sortie) const;
    // The prism pass for the prism shown. Modes: 0 statistics, 1 collect the ranges into `plages`,
    // 2 highlight and make the result rows, 3 classify for the menus. `option`: the free search is
    // left out; `optionSurlignage`: highlights without rows.
    void ApplisPrisme(int mode, ListeResultats* plages, bool option, bool optionSurlignage) const;
    // The results of the prism shown (free search, tokens' filters, expressions); the token count
    // when the record is not displayable.
    int ChercheResultats(int mode, ListeResultats* plages, ListeFiltres* filtres, bool optionSurlignage) const;
    bool AppartientAuPrisme(const Prisme* prisme, int mode, const Prisme* filtre) const;
    // A token's group, a run of tokens, a range (absolute offsets) as a result of `filtre`.
    void AjouteResultatJeton(int mode, int jeton, ListeResultats* plages, ListeFiltres* filtres,
                             const Prisme* filtre, int option, const std::uint8_t* couleur) const;
    // `source`: the engine's expression the result comes from, whose extracts its row shows (null: none).
    void AjouteResultatJetons(int mode, int premier, int dernier, ListeResultats* plages, ListeFiltres* filtres,
                              const Prisme* filtre, int option, const std::uint8_t* couleur,
                              bool optionSurlignage, const ExpressionMoteur* source = nullptr) const;
    void AjouteResultat(int mode, int debut, int fin, ListeResultats* plages, ListeFiltres* filtres,
                        const Prisme* filtre, int option, const std::uint8_t* couleur, int valeur, int premier,
                        bool optionSurlignage, int dernier = -1, const ExpressionMoteur* source = nullptr) const;
    // The rows of the list the prism shown retains: ticked, their underlines retained (mode 2), their
    // tokens collected (mode 1).
    void ApplisPrismeAuxRangees(int mode, ListeResultats* plages) const;
    void ApplisPrismeARangee(int mode, const Prisme* prisme, Detection* rangee, ListeResultats* plages,
                             CarteClasses& carte, bool& retenue) const;
    // The previous / next result of the prism shown before / after [debut, fin) (absolute offsets,
    // replaced by the result's); false when none.
    bool ResultatPrecedent(int& debut, int& fin) const;
    bool ResultatSuivant(int& debut, int& fin) const;
    // The narrowest result holding [debut, fin) (absolute offsets).
    bool ResultatContenant(int debut, int fin, int& debutResultat, int& finResultat) const;
    // The classes of a row's detections; rows that summarise a reading (category 3) have none.
    void ClasseRangee(Detection* rangee, CarteClasses& carte) const;
    // The entries "N’afficher que les erreurs de même classe (…)" of the list's contextual menu, and
    // those of the corrector's menu (only the first class that has filters, with its first filter).
    void RemplisMenuMemeClasse(Detection* rangee, std::vector<EntreeMenuClasse>& entrees) const;
    void RemplisMenuAfficherDetections(Detection* rangee, std::vector<EntreeMenuClasse>& entrees) const;
    // The entries of a map of classes; `afficherDetections`: the corrector menu's labels and limit.
    static void RemplisEntreesClasses(const CarteClasses& carte, bool afficherDetections, const Prisme* courant,
                                      std::vector<EntreeMenuClasse>& entrees);

    // ---- Bubble and detail texts (main thread; no line when the record is not displayable or the
    // token has no container)
    // The bubble's lines for an underline of a token: one per reading for a language underline, one
    // for a typography underline, exactly one (the span's text) for a span underline.
    std::vector<ItemBulle> RemplisBulle(const Souligne* souligne, int jeton) const;
    // Fills line `ligne` from the detections of `genres` of reading `alternative` (those a row selects
    // when given): the descriptions of the current correction prism's detections first, the others
    // after; "(correct)" when none describes anything.
    void RemplisItemBulle(const InfoDetect& conteneur, std::vector<ItemBulle>& items, int ligne, int alternative,
                          int genres, const Detection* rangee) const;
    // Appends a detection's description to `texte` (" + " between two), with "?" after a secondary
    // detection that counts as a case.
    void AjouteDescription(const InfoDetect& conteneur, const DetectionMoteur& detection, UniChaine& texte,
                           int alternative, int position, bool& premiere, const Prisme* prisme) const;
    // The correction prism a detection goes with in the bubble of a row; null when none.
    const Prisme* DonneFiltreDetection(int genre, const InfoDetect& conteneur, const DetectionMoteur& detection,
                                       const Detection* rangee) const;
    // The one line of a prism's highlight: the descriptions of the token's detections of the prism,
    // while the style panel shows the expressions.
    std::vector<ItemBulle> RemplisBullePrisme(const Prisme* prisme, int jeton) const;
    // The lines of a row's detail panel, and in `contexte` the text they stand in.
    std::vector<ItemBulle> RemplisDetail(int jeton, const Detection* rangee, UniChaine& contexte) const;
    // The form a reading gives the token's group, over the container's detections of `genres` in it.
    UniChaine DonneTexteAlternative(int genres, int jeton, int alternative, bool choisie, bool option1,
                                    bool option2) const;
    // The sentence's text over the token's group, and over the tokens of its container's span underline.
    UniChaine DonneTexteGroupeJeton(int jeton) const;
    UniChaine DonneTexteGroupe(int jeton) const;
    // The engine's explanation of the token's detections (of the bubble's underline) in the bubble.
    bool AfficheXMLBulle(Tooltip& bulle, int jeton, int option) const;
    // The engine's analysis of the token's current reading in the bubble; false without analysis.
    bool AfficheXMLAnalyse(Tooltip& bulle, int jeton) const;
    // The identical cases of the token in the current mode, unless the bubble shows a span.
    void AjusteNbCasBulle(Tooltip& bulle, int jeton) const;
    // The detailed analysis's lines; one line saying it is not complete, and 0, before the analysis.
    int DonneLignesAnalyseDetaillee(std::vector<UniChaine>& lignes, int option) const;

private:
    void CalculeCompteurs();
    // Under Verrou(): "displayable" follows the analysis, pending and token fields.
    void NoteAffichable();
    // The result next to [debut, fin): after it (`suivant`) or before it.
    bool ResultatVoisin(bool suivant, int& debut, int& fin) const;
    // The same-class entries of a row (`afficherDetections`: the corrector menu's).
    void RemplisMenuClasses(Detection* rangee, bool afficherDetections, std::vector<EntreeMenuClasse>& entrees) const;
    CtrlCorrecteurImpl* DonneControleur() const;
    IFenCorrecteur* DonneFenetre() const;
    // A new reading of the sentence: the detections and styles follow (the underlines shown when asked).
    void ChangeLecture(const std::function<void(AnalysePhrase&)>& change, bool affiche);
    // The engine detections of a container that a row selects, or all those of the mode without row.
    ListeMoteur DetectionsDeRangee(const InfoDetect& conteneur, const Detection* rangee) const;
    // The user's linguistic settings replace a correction's whole range of tokens.
    static bool PlageEntiere();
    // A correction that the document no longer matches is refused as the document zones refuse one.
    static void SignaleDecalage(bool plusieurs, int* code, std::vector<DAlerteInfo>* alertes);
    // Steps of a token's group from its first token (analysis given: engine thread).
    void DonneGroupe(const AnalysePhrase* analyse, int jeton, int& premier, int& dernier) const;

    Phrase* maPhrase;
    HoteAffichage* monHote;
    CtrlCorrecteur* monProprietaire;
    // The analysis, pending and token fields against the engine's threads: one of the records' shared
    // locks, taken for short sections only.
    std::mutex& Verrou() const { return sdd::VerrouPartage<Affichage>(this); }

    // Written by the engine thread before "analysed" is set under the mutex; read after.
    std::unique_ptr<AnalysePhrase> monAnalyse;
    std::vector<std::unique_ptr<InfoDetect>> mesConteneurs;
    // What few sentences of a book have, made when first needed (main thread): the occurrences of
    // variant sets (owned), the free search's occurrences, the paragraph-break mark of a triple break.
    struct Rares {
        EnsembleOccurrences occurrences;
        ListeResultats occurrencesRecherche;
        std::unique_ptr<Separateur> marqueSeparateur;
        // The words the sentence joined the repetition groups with, when it got new ones since.
        std::optional<DonneesMots> donneesMotsRepetitions;
    };
    std::unique_ptr<Rares> mesRares;
    Rares& DonneRares();
    int monNombreJetons = 0;
    int monNombreMots = 0;
    int monNombreCaracteres = 0;
    // How many paragraph marks follow the sentence in the view (three: the last of a jump); the
    // spacing setting read into `espacement` when needed and still -1.
    int DonneNombreRetours(bool derniere, int& espacement) const;
    bool monAnalysee = false;  // under Verrou()
    bool monEnAttente = false; // under Verrou()
    // Analysed, not pending and with tokens: written under Verrou() with the three, read without it (the
    // walks over a book's records ask it of every record). Set after the containers are made.
    std::atomic<bool> monAffichable{false};
    bool monMontree = false; // NoteMontree
    DonneesMots mesDonneesMots;
    std::uint32_t maMarqueRepetitions = 0;

    // ==== Word data and statistics of the sentence (each block starts with its own access specifier)
public:
    // ---- Word data: the words of the shown readings keyed by (identity, value). The full form keys a
    // word by every identity of its readings (the occurrence's value: how many it has), the single
    // form by its own identity (the occurrence's value: that identity). Without analysis: none.
    // Rebuilt from the linguistic settings: at the hand-over (engine thread, before "pending"), after a
    // change of reading, and when a treatment or the repetition groups ask.
    void CalculeDonneesMots();
    // `sansExclusionsOptionnelles`: the words the engine may leave out are left out.
    DonneesMots DonneesMotsCompletes(bool sansExclusionsOptionnelles) const;
    DonneesMots DonneesMotsSimples(bool sansExclusionsOptionnelles) const;
    // The linguistic settings of the word data (clesLing::kMots…) are read with their defaults, so that a
    // set without them still works: the full form off, the optional exclusions and the verbs, adjectives
    // and adverbs on.

    // ---- The sentence's share of the statistics (main thread), added to `stats`
    // `avecCompteurs`: the paragraphs, words and characters too (a sentence appended to the view); without
    // them, a sentence counted again in place.
    void AjouteStatistiques(sStats& stats, bool avecCompteurs) const;
    // Words of the words prism and their origins (displayable only).
    void CompteMotsEtEtymologies(sStats& stats) const;
    // The containers' underlines and errors, and the classes of the rows (displayable only).
    void CompteDetectionsParFiltre(sStats& stats) const;
    // Every result of every filter, for the filter's prism and its ancestors; the free search only
    // with `avecRechercheLibre`.
    void CompteResultatsParFiltre(sStats& stats, bool avecRechercheLibre) const;
    // The analysis's rule identifiers of a token's detections (option: the engine's, 0 the current
    // reading only).
    void DonneReglesJeton(int jeton, std::set<std::string>& regles, int option) const;

private:
    // The form and the options the linguistic settings ask for.
    DonneesMots DonneesMotsSelonReglages(const AnalysePhrase* analyse) const;
    DonneesMots ConstruisDonneesMots(const AnalysePhrase* analyse, bool simple, bool sansExclusionsOptionnelles) const;
    // A container's underlines (the cases of the three correction prisms, whatever their state, and the
    // active ones) and its error.
    static void CompteConteneurStatistiques(const InfoDetect& conteneur, sStats& stats);
    // The record the prism pass of mode 0 counts the rows' classes into, while CompteDetectionsParFiltre runs.
    mutable sStats* monStatsEnCours = nullptr;
    // ==== end of statistics

    // ==== Repetition groups
public:
    // The display pass is to show the record again (its repetition entries changed while it was shown).
    void MarqueEnAttente();

private:
    // ==== end of repetition groups

    // ==== Typed edits
public:
    // A typed edit that the document cannot take is reported as a refused correction is, at once.
    static void SignaleEditionDecalee() { SignaleDecalage(false, nullptr, nullptr); }
private:

    // ==== Events of the list of detections and of the bubble
    // ==== end of list and bubble events

    // ==== Window, application and settings events
    // ==== end of window and settings events

    // ==== Detailed analysis
    // ==== end of detailed analysis
};
