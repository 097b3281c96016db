#pragma once

// CtrlCorrecteurImpl: the controller of one corrected document. It owns the engine and the sentence
// records (through its flow of analysed sentences), its window, the favourite prisms and the selection
// state; it reaches the document only through DocumentAppli/DocumentCorrige and the window only
// through IFenCorrecteur.
//
// Life: created without window and without document; the window is attached (MetsFenetre), then a
// document is opened (OuvreDocument), possibly another one later (Reinitialise, DetacheDocument,
// OuvreDocument). Ferme closes it and deletes it. Appli's corrector (created by its module factory)
// is one; the window-less correction owns one on its own.
//
// Threads: the engine's threads reach only the flow's PhraseAnalysee; everything here is for the
// main thread.

#include "application/modules/CacheDocuments.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/IdentificateurDocument.h"
#include "application/GestionnaireSignetsFichier.h"
#include "correcteur/controle/CtrlDetectionsIgnorees.h"
#include "fondation/IDefautsUtilisateur.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/ListeDetectionsCorrecteur.h"
#include "correcteur/controle/RegroupementPhrasesIncremental.h"
#include "correcteur/controle/ResultatPrisme.h"
#include "correcteur/controle/Statistiques.h"
#include "correcteur/fenetre/AttributsSouligne.h"
#include "fondrel/Abonnement.h"
#include "fondrel/Alertes.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/MotsMoteur.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Affichage;
class InterfaceAnalex_MotResultat;
namespace rdico {
class MotPourAjoutDuCorrecteur;
}
class OccVariante;
class DocumentCorrige;
class FenAlerte;
class Phrase;
class PhraseCorrecteur;
struct ContexteChargement;
struct SigneJumele;
class InfoDetect;
class Souligne;
class Tooltip;
class GestionnaireMarqueurs;
class Marqueur;
class JeuDeVariantes;
class FenAnaDet;
class ElementLDD;
class InterfaceReglage;
struct PlagesPhrases;
class FluxPhrasesAnalysees;
class IFenCorrecteur;
class PreferencesQuillaneMultiProjets;
class Prisme;
class ReceveurPeutFermerFenetre;
class Separateur;
struct CiblesFermeture;

// The warning put when a corrector closes with typography detections not seen.
struct QuestionFermeture {
    DAlerteInfo info;
    // The key of the "do not warn again" box.
    UniChaine cle;
    // "Fermer le correcteur" (or "Quitter"), then "Revoir la typographie".
    UniChaine bouton1;
    UniChaine bouton2;
    FenAlerte* parent = nullptr;
};

class CtrlCorrecteurImpl : public CtrlCorrecteur, private Abonnay {
public:
    // Puts the question. Returns the button pressed (ReceveurPeutFermerFenetre's codes), or
    // kReponseDifferee when the answer will come later to `receveur` (which may outlive the
    // corrector). Any other value closes at once, as when the user asked not to be warned again.
    using PoseurQuestion =
        std::function<unsigned(const QuestionFermeture& question, const ReceveurPeutFermerFenetre& receveur)>;
    static constexpr unsigned kReponseDifferee = 0xFFFFFFFFu;

    // Creates the engine (std::runtime_error when it cannot be made). `reglages`: the settings object
    // that keeps the favourites and sends the settings notices (Appli's Prefs), which must outlive the
    // controller (the favourites are written when it goes); null: none.
    explicit CtrlCorrecteurImpl(eLangue langue = kLangueIndefinie,
                                PreferencesQuillaneMultiProjets* reglages = nullptr);
    // Frees what it owns, once: the window, the records, then the engine.
    ~CtrlCorrecteurImpl() override;

    // ---- Window
    // Appli's window (owned from now on; null forgets the current one without deleting it), driven
    // through its IFenCorrecteur side.
    void MetsFenetre(FenCorrecteur* fenetre) override;
    // A window without module side (the window-less correction, tests); owned.
    void MetsFenetre(std::unique_ptr<IFenCorrecteur> fenetre);
    FenCorrecteur* DonneFenetre() const override { return maFenModule.get(); }
    IFenCorrecteur* DonneIFenetre() const { return maFenetre; }
    void AfficheFenetre() override;
    bool FenetreEstVisible() const override;
    bool FenetreEstPrincipale() const override;
    // Whether the window may close now; false when the warning about unseen typography waits for an
    // answer or the user chose to review it.
    bool PeutFermerFenetre(bool quittant);
    // How the warning is put (tests, window-less); by default through Fondrel's alert delegate.
    void MetsPoseurQuestion(PoseurQuestion poseur) { monPoseurQuestion = std::move(poseur); }
    void MetsAJourTitre();
    void AjusteChoixReglages();
    // An underline for a sentence record: the window's, or a plain record without window. The caller
    // owns it.
    Souligne* CreeSouligne(InfoDetect* conteneur, int premier, int dernier);

    // ---- Document
    // False when the corrector got no text (or the document cannot be read): the alert is shown, the
    // host comes to the front and the document is let go; the corrector stays open and usable, and
    // the caller stops there.
    bool OuvreDocument(DocumentAppli* document) override;
    void DetacheDocument(bool ameneTexteurAuPremierPlan, DocumentAppli* garde) override;
    void TraiteFermetureDocument() override;
    void RelisDocumentOriginal() override;
    // The corrector's one way to write into the document: a correction over [debut, fin) of zone
    // `indexZone`. False when there is no document or no such zone, or the host refused (see
    // DocumentCorrige::EcrisDansZone for where the refusal's alert goes).
    bool EcrisDansZone(int indexZone, int debut, int fin, const UniChaine& remplacement, bool plusieurs,
                       int* code = nullptr, std::vector<DAlerteInfo>* alertes = nullptr);
    DocumentAppli* DonneDocument() const override { return monDocument; }
    bool EstDocumentTeX() const;
    // A document is attached: corrections can be written.
    bool ADocumentCorrige() const { return monDocumentCorrige != nullptr; }

    // ---- Loading the text
    // Load flags (ContexteChargement::k…): 1 the engine's sentences taken again (the document is not
    // read), 2 no sentence stays shown, 4 every sentence shown again, 8 a reload that keeps a range
    // selection. Hands the text to the engine, matches its sentences against the records, lays the
    // view again and restores the selection; the display then shows what the engine analyses.
    void ChargeTextes(unsigned drapeaux);
    void RattacheEtCompare(const std::vector<Phrase*>& phrases, ContexteChargement& contexte);
    // The remembered ranges follow the text from the old sentences to the new ones.
    void RealigneIgnores(const std::vector<Affichage*>& anciennes);
    void ReetalePhrases(ContexteChargement& contexte);
    void RetablisSelection(unsigned drapeaux, ContexteChargement& contexte);
    // The host's text changed: the zones follow it, then the text is loaded again; a document left
    // without zones resets the corrector.
    void ResynchroniseZones();

    // ---- Life
    // Reinitialise's mode when the corrector is about to take another document (Appli re-uses it): the
    // current document's state is saved first, then forgotten.
    static constexpr int kReinitialisationAutreDocument = 1;
    void Reinitialise(int mode) override;
    void Ferme(bool parUtilisateur) override;

    // ---- Engine
    void ActiveMoteur() override;
    void RelanceAnalyse() override;
    bool AnalyseEnCours() const override;
    void TraitePhrasesAnalysees() override;
    int DonneNombrePhrases() const override;
    FluxPhrasesAnalysees& DonneFlux() { return *monFlux; }
    // The list of detections: its root and its thirteen sections.
    ListeDetectionsCorrecteur& DonneListeDetections() { return maListeDetections; }
    // The end of the analysis writes the statistics to `sortie`, then runs `fin`.
    void MetsTestPerformance(const UniChemin& sortie, double departMs, std::function<void()> fin);
    // Run at the end of every analysis, after the application's own step.
    void MetsActionFinAnalyse(std::function<void()> action) { monActionFinAnalyse = std::move(action); }

    // ---- Window events and settings
    void FenetreDevientPrincipale() override;
    void ApplicationDevientInactive() override;
    // Bits of the settings-change mask (the settings framework computes it; the application hands it on).
    static constexpr unsigned kImpactReanalyse = 0x1;   // the texts are analysed again
    static constexpr unsigned kImpactLangues = 0x2;     // the analysis languages changed
    static constexpr unsigned kImpactAffichage = 0x4;   // only the correctors' display changes
    static constexpr unsigned kImpactDicosPerso = 0x100; // the personal dictionaries consulted changed
    static constexpr unsigned kImpactPrismes = 0x400;   // the style prisms: long sentence, repetitions
    static constexpr unsigned kImpactResumes = 0x800;   // the category summaries of the detections
    static constexpr unsigned kImpactLangueEtTypographie = 0x1000; // one mode for language and typography
    void TraiteChangementReglages(unsigned masque) override;
    void TraiteChangementDicosPerso(const ChangementDicosPerso& changement) override;
    void AppliqueReglagesAffichage(bool bulle, bool surlignes, bool soulignes) override;
    void ExecuteCommande(std::uint64_t commande, bool depuisMenu, int inutilise, bool avance) override;
    void LanceDictionnaires(int codeOuvrage) override;
    void LanceGuides(int codeOuvrage) override;
    // Sends the corrected mail through the document's mail client, then closes; a failed send leaves
    // the corrector open and the document unfinished, with an alert.
    void EnvoieCourriel() override;
    // While a send runs, the mail client's closing request may close this corrector.
    bool EstEnvoiCourrielEnCours() const override { return !monGardeFermetureCourriel; }

    // ---- Favourite prisms
    void ChargeFavoris();
    void SauvegardeFavoris();
    // Identifiers in order, kept even when no prism has them.
    const std::vector<UniChaine>& DonneIdFavoris() const { return mesIdFavoris; }
    // The prisms of those identifiers that exist, in order.
    const std::vector<const Prisme*>& DonneFavoris() const { return mesFavoris; }
    // The prism identifier of a favourite stored in the old integer form; empty when unknown.
    static UniChaine DonneIdPrismeAncien(int identifiant);
    // Inserts at `index` (the end when out of range); false when the prism or its identifier is
    // there already. The index operations act on the identifiers, unknown ones included.
    bool AjouteFavori(const Prisme* prisme, int index);
    // Moves the favourite at `de` before position `vers` (which may be the count).
    bool DeplaceFavori(int de, int vers);
    bool SupprimeFavori(const Prisme* prisme);
    // Its position among the identifiers; -1 when absent.
    int DonneIndexFavori(const Prisme* prisme) const;

    // ---- Languages: mask 2 French, 4 English, 6 both
    void MetsLanguesACorriger(std::uint32_t masque);

    // ---- Correction modes
    // 1 language, 2 typography, 4 style, 3 language and typography.
    int DonneModeCorr() const;
    bool EstEnModeStyle() const;
    // The list shows something else than the detections of a correction mode, or the style.
    bool EstEnModeListe() const;
    const Prisme* DonnePrismeCorrection() const { return monPrismeCorrection; }
    // The prism whose results the list shows; null when it shows the detections.
    const Prisme* DonnePrismeAffiche() const { return monPrismeAfficheActif ? monPrismeAffiche : nullptr; }
    // The style panel: 0 repetitions, 1 phrasing, 2 vocabulary.
    void ChangePanneauStyle(int panneau);
    int DonnePanneauStyle() const { return monPanneauStyle; }
    static int DonneSectionPanneauStyle(int panneau);
    static int DonnePanneauSectionStyle(int section);

    // ---- Margin and languages
    // The three groupings of sentences and the marker manager (made with the controller).
    void InitMarge();
    static RegroupementPhrasesIncremental::Decoupeur DonneFoncteurDecoupageDialogue();
    static RegroupementPhrasesIncremental::Decoupeur DonneFoncteurDecoupageLangue();
    // The language figures of the text, read from the engine as sentences are shown; the marking of the
    // other language's passages is decided on the first of them.
    void AjusteLangues();
    void AjusteBoutonsLangue();
    // A share in percent as the window shows it: (0, 1] reads 1, [99, 100) reads 99.
    static int ArrondisPart(double part);
    // The shares as the window shows them (rounded), by eLangue.
    const std::array<double, 3>& DonnePartsLangues() const { return mesPartsLangues; }
    eLangue DonneLanguePrincipale() const { return maLanguePrincipale; }
    std::uint32_t DonneMasqueLanguesPresentes() const { return mesLanguesPresentes; }
    // The language group of a row of the list, made when missing; null for no language.
    ElementLDDParent* DonneRegroupementLangue(ElementLDDParent* parent, eLangue langue);
    void VideRegroupementsLangue(bool recree);
    // Files new variant occurrences under their sets' rows.
    void AjouteJeuxDeVariantes(const std::vector<OccVariante*>& occurrences);
    // The row of a set of variants, once one of its variants occurred; null before.
    DetectionJeuDeVariantes* DonneJeuDeVariantes(const JeuDeVariantes* jeu) const {
        const auto it = mesJeuxDeVariantes.find(jeu);
        return it == mesJeuxDeVariantes.end() ? nullptr : it->second.get();
    }
    // Shows the sections of the correction mode; the action returned is to be run at once.
    std::function<void()> ChangeDeModeCorr(bool rafraichis);
    // A click on a margin marker over [debut, fin): its sentences are selected in turn.
    void CliqueSurMarqueur(int debut, int fin);
    // The markers to draw between two view positions (valid and shown by the settings).
    std::vector<Marqueur*> DonneMarqueursEntre(int debut, int fin) const;
    // The margin never selects a group of labels.
    bool EstGroupeMarqueursSelectionne(const Marqueur*) const { return false; }
    GestionnaireMarqueurs* DonneGestionnaireMarqueurs() const { return monGestionnaireMarqueurs.get(); }
    RegroupementPhrasesIncremental* DonneRegroupementAutreLangue() const { return monRegroupementAutreLangue.get(); }
    RegroupementPhrasesIncremental* DonneRegroupementDialogues() const { return monRegroupementDialogues.get(); }
    // A sentence shown for the first time joins the groupings; one that goes leaves them.
    void AjoutePhraseMarge(Affichage* phrase);
    void RetirePhraseMarge(Affichage* phrase);
    void VideMarge();
    std::array<RegroupementPhrasesIncremental*, 3> DonneRegroupements() const;
    // ---- Prisms
    // Shows `prisme` (its parent when it stands for it) and makes the correction mode follow: a
    // correction-mode prism becomes the correction prism; a prism of detections turns the mode to
    // language, unless language and typography are corrected together and that is the mode. The
    // underlines, highlights and list follow; `selectionnePremier` selects the first result,
    // `rafraichisTout` refreshes the list and the statistics, else only the status text.
    void ChangePrismeCourant(const Prisme* prisme, bool selectionnePremier, bool rafraichisTout);
    // Chosen in the prisms' outline or a statistics panel: no selection, no full refresh.
    void AffichePrisme(const Prisme* prisme);
    // A click on a prism's line (Command is not used; Option or Shift selects the first result).
    void CliqueSurPrisme(const Prisme* prisme, bool commande, bool option, bool majuscule);
    // From a contextual menu: the outline selects the prism's line, the list centres its selection.
    void ChoisisPrismeMenu(const Prisme* prisme);
    // The pending edit is taken and the prism shown is shown again, fully refreshed.
    void RafraichisPrismeCourant(bool selectionnePremier);
    bool EstEnModeLing() const;
    bool EstEnModeTypo() const;
    // The prism shown lists words: the free search or the recurrent words.
    bool EstPrismeDeMots() const;
    // The prism looks at a language that the text has and that is corrected.
    bool EstPrismeActif(const Prisme* prisme) const;
    bool PeutChoisirPrisme(const Prisme* prisme) const { return prisme && prisme != monPrismeAffiche; }
    // The setting that corrects language and typography in one mode (on when the settings lack it).
    static bool CorrigeLangueEtTypographieEnsemble();
    // What the list shows: the results of the prism shown, else in style mode the style panel's
    // section, else the detections.
    ElementLDDParent* DonneRacineListeDetections();
    // The text scrolls to the first range of the list.
    void SelectionnePremierePlage();
    // Results of the prism shown, from the sentences' prism pass (nothing without a root of results).
    // A passage of the text (not for the word prisms): its text up to the first line break.
    void AjouteResultatPrisme(int debut, int fin, const Prisme* prisme, const SourceResultatPrisme* source,
                              int valeur, eLangue langue);
    // A match of the word prisms, with its contexts.
    void AjouteResultatMots(int debut, int fin, const Prisme* prisme, eLangue langue);
    // Files a result row (owned from now on) under the root, its language group, or the row of the
    // results that the source groups with it.
    void RangeResultatPrisme(std::unique_ptr<ElementLDD> rangee, const Prisme* prisme,
                             const SourceResultatPrisme* source, int valeur, eLangue langue);
    // The free search: the text cleaned of extra blanks; the search takes its forms and shows them.
    void MetsChaineRecherche(const UniChaine& texte);
    const UniChaine& DonneChaineRecherche() const { return maChaineRecherche; }
    void EffectueRecherche();
    // The free search respects case or not: the choice is kept in the settings and the prism shown again.
    void MetsRespecterCasse(bool respecter);
    const std::vector<UniChaine>& DonneFormesRecherche() const { return mesFormesRecherche; }
    // The statistics' choices: etymology (an origin, 0 for none, and languages) and recurrent words;
    // each shows its prism with the first result selected.
    void SelectionneEtymologies(std::uint8_t origine, const std::vector<std::uint16_t>& langues);
    bool EstEtymologieSelectionnee(std::uint16_t langue) const { return mesEtymologies.count(langue) != 0; }
    // Whether a word of that origin and language is a result of the etymology prism.
    bool EtymologieRetenue(std::uint8_t origine, std::uint16_t langue) const;
    void SelectionneMotsRecurrents(const std::vector<sMotPourPrismeMots>& mots);
    bool EstMotRecurrentSelectionne(const sMotPourPrismeMots& mot) const {
        return mesMotsRecurrents.count(mot) != 0;
    }
    // The languages of the text, as its figures give them: mask of the languages present, share of
    // each language in percent (by eLangue), and whether a paragraph mixes them.
    void MetsRepartitionLangues(std::uint32_t presentes, const std::array<double, 3>& parts, bool melange);
    // The language of the details panels, when the installed languages accept it.
    void MetsLangueDetails(eLangue langue);
    eLangue DonneLangueDetails() const { return maLangueDetails; }
    double DonnePartLangue(eLangue langue) const;
    // "62 % français", or "texte français" for a text in that language alone.
    UniChaine DonneChainePartLangue(eLangue langue) const;
    bool EstMultilingue() const;
    // "Style › Phrases longues : 3 occurrences"; empty without a prism shown.
    UniChaine DonneTitrePrisme() const;
    // The range of the list holding [debut, fin] of a sentence; false when none.
    bool DonnePlageListe(const Affichage* phrase, int debut, int fin, int& debutListe, int& finListe) const;

    // ---- Detection rows
    // The remembered state of a group of identical cases (0 when none).
    tEtatSouligne DonneEtatIdentite(const CleNoeudDM& cle) const;
    // Keeps 1 and 2; any other state is stored as 0.
    void MetsEtatIdentite(const CleNoeudDM& cle, int etat);
    // The document state needs saving.
    bool EstEtatModifie() const { return monEtatModifie; }
    // The group of identical cases of a key, made for `pour` (and attached where it goes) when
    // missing. Groups live as long as the controller.
    DetectionMultiple* DonneGroupeCasIdentiques(const CleNoeudDM& cle, Detection* pour);
    // The row under which a new detection goes.
    ElementLDDParent* DonneParentDetection(const Prisme* filtre, int section, eLangue langue);
    // The row a detection or a group of detections is attached to.
    ElementLDDParent* DonneElementSection(ElementLDD* element);
    // The style sub-section of a filter; null until a detection made it.
    ElementLDDTitreDeSection* DonneSousSection(const Prisme* filtre) const;
    // The setting that hides ignored detections: that of Appli's settings, else the process's.
    static bool MasqueDetectionsIgnorees();
    void MetsFacteurTailleTexte(double facteur);
    double DonneFacteurTailleTexte() const { return monFacteurTailleTexte; }
    // The corrector closes: the groups and the sub-sections are freed once, then the list.
    void VideListeDetections();

    // ---- Resets
    void ReinitialiseSelection();
    void VideStatistiques(bool avecGuillemets);
    // The quotation spans and their count go (a new laying of the view finds them again); the rest of
    // the text's record stays.
    void OublieGuillemets();

    // ---- Selection (main thread)
    // The current sentence: its place among the shown sentences, and its record (null without one).
    int DonneIndiceCourante() const { return monIndiceCourante; }
    Affichage* DonnePhraseCourante() const;
    // The selection in the corrector view, and whether it was made as a range.
    void DonneSelection(int& debut, int& fin) const {
        debut = monDebutSelection;
        fin = monFinSelection;
    }
    bool EstSelectionParPlage() const { return monSelectionParPlage; }
    // A sentence was shown (`nouvelle`: for the first time): the selection follows it.
    void PhraseMontree(Affichage* phrase, bool nouvelle);
    // Spelling proposals came late to these shown sentences (their records took them): the list's rows,
    // an open bubble over one of them and the commands show them, the selection and the scroll kept
    // (the list shows the selection's row again only when that row gave way to another).
    // `rangeeAvant`: the selection's row before they came (DonneRangeeSelection).
    void SuggestionsArrivees(const std::vector<Affichage*>& phrases, const ElementLDD* rangeeAvant);
    // The list's row of the selection: the style row over its range, else that of the selected token's
    // underline; null when none.
    ElementLDD* DonneRangeeSelection() const;
    // Moves the current sentence by `n` shown sentences; a step off either end leaves none current and
    // ends the walk. The sentence reached, or null.
    Affichage* AvanceCourante(int n);
    // Makes a token of the current sentence (its group; its span with `groupe`) the selection, in the
    // view and, `dansDocument`, in the host; `bulle`: with the bubble of its corrections.
    void SelectionneJeton(int jeton, bool bulle, bool dansDocument, bool centre, bool optionFenetre, bool groupe,
                          bool defile);
    // Makes [debut, fin) of the view the selection: a token's detection when it is exactly one (and no
    // rows are given), else a range (`parPlage`) or the token at its start. `rangees`: the list's rows
    // the selection comes from.
    void SelectionneTexte(int debut, int fin, bool centre, bool defile, bool majFenetre, bool parPlage,
                          bool indicateur, const std::vector<ElementLDD*>* rangees = nullptr);
    // Selects a token of any shown sentence, which becomes current; false when it is not shown.
    bool SelectionneJetonDe(Affichage* phrase, int jeton, bool centre, bool groupe, bool bulle);
    void DeselectionneTout();
    // A token, or rows of the list, are selected.
    bool ASelection() const;
    bool EstJetonSelectionne() const { return monJetonSelectionne; }
    // The controller is changing the window itself: the window's echo is not the user's doing.
    bool EstMajParControleur() const { return monGardeFenetre; }
    bool EstSelectionGroupe() const { return monSelectionGroupe; }

    // The view's selection set by the controller (never taken for the user's), and remembered.
    void SelectionneDansFenetre(int debut, int fin, bool defile, bool centre, bool avecPlage, int plageDebut,
                                int plageFin, bool indicateur);
    // The host's selection over a zone's range; nothing without document.
    void SelectionneDansZone(int indexZone, int debut, int fin);

    // ---- Bubble contents
    // Fills the bubble (`drapeaux`: Tooltip::kCorrections, kExplication, kNatureFonction) for its own
    // target (`reutilise`), a row, a prism's highlight at `position`, or the selected token, then shows
    // it (`montre`) or hides it when it got nothing.
    Tooltip* PrepareTooltip(unsigned short drapeaux, bool reutilise, ElementLDD* rangee, bool montre,
                            const Prisme* prisme, int position);
    void CacheTooltip();
    // The record hides its underlines: the bubble forgets it (for `jeton`, or any token with -1).
    void OublieCibleTooltip(const Affichage* phrase, int jeton);
    // The previous (`pas` <= 0) or next reading of the bubble's token, round the ends.
    bool ChangeAnalyseBulle(int pas);
    // The current token reads with alternative `alternative`; false when nothing changes.
    bool MetsAlternative(int alternative, bool rafraichisBulle);
    // The bubble's guide articles, as its explanation gave them.
    const std::vector<std::uint64_t>& DonneArticlesBulle() const { return mesArticlesBulle; }

    // ---- Detailed analysis
    // Shows the detailed-analysis window (made once), filled from the current sentence.
    void AfficheAnalyseDetaillee();
    bool AnalyseDetailleeAffichee() const { return monAnalyseDetailleeAffichee; }
    FenAnaDet* DonneFenAnaDet() const { return maFenAnaDet.get(); }
    void RafraichisAnalyseDetaillee(bool impression);
    void SelectionneAnalyseDetaillee();
    void FermeAnalyseDetaillee();

    // ---- Highlights
    // The highlights of the shown sentences `premiere` to `derniere` (every one without `premiere`)
    // taken again for the prism shown.
    void AfficheSurlignes(const Affichage* premiere = nullptr, const Affichage* derniere = nullptr);
    // Clears the highlights of those sentences and notes them for repainting (everything without range).
    void MarqueSurlignes(const Affichage* premiere, const Affichage* derniere);
    // `rgb`: three bytes, or null for the prism's colour; `remplace`: the range's highlight goes first.
    void Surligne(int debut, int fin, bool remplace, const Prisme* prisme, const std::uint8_t* rgb, bool option);
    // The sentence indexes whose highlights wait to be painted again.
    std::vector<std::pair<int, int>> DonnePlagesSurlignees() const;
    // The default highlight colour.
    static constexpr std::uint8_t kCouleurSurlignage[3] = {253, 221, 167};

    // ---- Refreshes
    void RafraichisListeEtStats();
    // The underlines of the shown sentences from `depuis` drawn again (`marque`: their rows too).
    void RafraichisSoulignes(int depuis, bool marque);
    // The paired signs of each zone, as the last load found them.
    const std::vector<std::vector<SigneJumele>>& DonneSignesJumeles() const { return mesSignesJumeles; }

    // ---- Navigation
    // Sentence offsets are counted from the current sentence; list positions are those of the shown
    // sentences from 1 (0 before the first, their count + 1 after the last).
    // The next / previous detection, or in list mode the next / previous range of the list. `etendu`:
    // the strict step, which stops on ignored and corrected detections too. False when none.
    bool DetectionSuivante(bool etendu);
    bool DetectionPrecedente(bool etendu);
    // The searches alone: the sentence offset, the token and its span flag found. Without selection
    // the next one is the text's first, and there is no previous one.
    bool ExisteDetectionSuivante(bool strict, int& decalage, int& jeton, bool& groupe);
    bool ExisteDetectionPrecedente(bool strict, int& decalage, int& jeton, bool& groupe);
    // The same in list mode: the range found.
    bool ExistePlageSuivante(int& decalage, int& debut, int& fin);
    bool ExistePlagePrecedente(int& decalage, int& debut, int& fin);
    // Token by token, and paragraph by paragraph (a paragraph ends with a sentence that ends one).
    void JetonSuivant();
    void JetonPrecedent();
    void ParagrapheSuivant();
    void ParagraphePrecedent();
    // Moves the current sentence by `decalage` and selects [debut, fin) there, with its bubble.
    void SelectionnePlage(int decalage, int debut, int fin, bool indicateur, ElementLDD* rangee);
    // The sentence and token the commands act on; a range selection makes its sentence current. Null
    // without selection.
    Affichage* DonneSelectionCourante(int& jeton);
    // The window's selection changed: a change the controller made is not the user's. The user's
    // selection stops at the end of the text (DonneFinTexteVue).
    void SelectionAChange();
    // The end of the text in the view: before the paragraph marks that close its last sentence, which
    // the view shows and the document does not hold (what is typed past them would go to the
    // sentence's end, away from where it shows).
    int DonneFinTexteVue() const;
    // The list follows the selection: its row shown (`rangees`: the rows the selection came from,
    // which the list shows already) and its identical cases highlighted.
    void SynchroniseListe(const std::vector<ElementLDD*>* rangees);
    void SurligneCasIdentiques();
    // Selects a row of the list, first expanding the truncated parents that hide it.
    void MontreDansListe(ElementLDD* rangee, bool ouvreFermeParent);
    // The truncation row's parent shows all its rows, or its first ones again.
    void BasculeTroncage(ElementLDD* rangeeTroncage);
    void AjusteEtDefile();
    // The highlights of the sentences noted for repainting are painted again.
    void RepeintPlagesEnAttente();
    // Walks over the shown sentences from list position `depuis`, counting the offset: the next or
    // previous detection (its token and span flag), the next or previous range of the list.
    bool ChercheSuivantTexte(int depuis, int& decalage, int& jeton, bool& groupe, bool strict);
    bool CherchePrecedentTexte(int depuis, int& decalage, int& jeton, bool& groupe, bool strict);
    bool ChercheSuivantListe(int depuis, int& decalage, int& debut, int& fin);
    bool CherchePrecedentListe(int depuis, int& decalage, int& debut, int& fin);
    bool PremierePlageListe(int& decalage, int& debut, int& fin);
    bool DernierePlageListe(int& decalage, int& debut, int& fin);
    // Moves the current sentence by `decalage` and selects the token (its span with `groupe`), with
    // its bubble, in the document too.
    void SelectionneDetectionTrouvee(int decalage, int jeton, bool groupe);
    void VaPremiereDetection();
    void VaDebutTexte();
    void VaFinTexte();
    // Shown sentences: by index (sdd::exceptions::LanceIndexHorsBorne past the end); holding a view
    // offset as it was before the pending edit; holding a position of a document zone; the last of
    // the current sentence's zone. Null when none.
    Affichage* DonnePhraseIndice(int indice) const;
    Affichage* DonnePhraseAvantEdition(int position, int& indice) const;
    Affichage* DonnePhraseDocument(int zone, int position, int& indice) const;
    Affichage* DonneDernierePhraseZone() const;
    // The sentence holding a view offset becomes current; true when it changed.
    bool MetsCouranteA(int position);
    // Selects, as a range, the whole sentence holding a view offset.
    void SelectionnePhraseA(int position);
    // A sentence's text changed length by `decalage`: the following sentences move. `edition`: an
    // edit typed in the view, whose sentences keep their start before the edit.
    void DecalePhrases(int decalage, const Affichage* phrase, bool edition);
    // The window driven by the controller: its echo of these changes is not the user's doing.
    void AjouteTexteFenetre(const UniChaine& texte, int couleur, int position);
    void RemplaceTexteFenetre(int debut, int fin, const UniChaine& texte);
    void ColoreTexteFenetre(int debut, int longueur, int couleur);
    void AfficheSouligneFenetre(Souligne& souligne, int debut, int fin);
    void AfficheSeparateurFenetre(Separateur* separateur, int position);
    void EffaceAttributsTemporaires(int debut, int longueur);
    void DeselectionneDetectionDansListe(ElementLDD* rangee);

    // ---- Correction bubble (made by the window, owned by the controller; null without window)
    Tooltip* DonneBulle() const { return maBulle.get(); }
    // The keyboard focus moved in the window: the commands follow.
    void FocusAChange();
    // The visible bubble shows this underline / this prism's highlight at `position` (the end of the
    // bubble's range excluded).
    bool TooltipMontreSouligne(const Souligne* souligne) const;
    bool TooltipMontreFiltre(const Prisme* prisme, int position) const;
    // The mouse rests on a prism's highlight: its bubble, unless it shows already.
    void SourisSurFiltre(const Prisme* prisme, int position);
    // The bubble's lines for a token of a sentence: a prism's (when given), else the underline's.
    // False when it got none.
    bool RemplisTooltip(Affichage* phrase, int jeton, const Souligne* souligne, const Prisme* prisme);
    // Every change of the bubble ends here: it draws itself again and the window shows it (`montre`,
    // scrolling there) or hides it.
    void MasqueTooltip(bool montre);
    // The visible bubble's count of identical cases, after the list and the statistics changed.
    void RafraichisNbCasTooltip();
    // A selection the user makes (a click, the mouse) rather than the controller.
    bool EstActionUtilisateur() const { return monActionUtilisateur; }

    // ---- Queries
    // Typography detections of the shown sentences (0 once the typography has been viewed).
    int DonneNombreTypographieNonVue() const;
    void MetsTypographieVue(bool vue) { monTypographieVue = vue; }
    std::uint32_t DonneLanguesACorriger() const { return mesLanguesACorriger; }
    bool EstDocumentVivant() const { return monDocumentVivant; }
    int DonneJetonCourant() const { return monJetonCourant; }

    // ---- Quotation spans: the passages between a pair of quotation marks, in view positions, found
    // sentence by sentence from the engine's paired signs as the sentences are shown.
    struct Borne {
        int debut = 0;
        int fin = 0;
        friend bool operator==(const Borne&, const Borne&) = default;
    };
    // Ordered by start, then end; each span once.
    const std::vector<Borne>& DonneGuillemets() const { return mesGuillemets; }
    // The spans of a sentence just shown (`option`: also those that open in it, shown again), each
    // counted in the statistics; with `surligne`, highlighted when the quotations prism is shown.
    void AjouteGuillemets(Affichage* phrase, bool surligne, bool option);
    // The spans of a displayable sentence not known yet: the pairs that close in it (with `option`,
    // also those that open in it), both ends quotation marks of displayable shown sentences. They
    // join the list and `nouvelles`.
    void ChercheGuillemetsPhrase(std::vector<Borne>& nouvelles, const Affichage* phrase, bool option);
    // The span just before / after (debut, fin); on success (debut, fin) become its bounds and
    // `decalage` the place of its start's sentence from the current one.
    bool GuillemetsPrecedents(int& decalage, int& debut, int& fin) const;
    bool GuillemetsSuivants(int& decalage, int& debut, int& fin) const;
    // The first span in list order that overlaps [a, b).
    bool GuillemetsDansPlage(int a, int b, int& debut, int& fin) const;
    // The shown sentence holding a view position: the first before them, the last past them; null
    // (and index 0) without shown sentences.
    Affichage* DonnePhraseA(int position, int* indice = nullptr) const;
    // A quotation span highlighted with the quotations prism and the default colour; its row among the
    // quotations prism's results.
    void SurligneGuillemets(const Borne& plage);
    // A correction changed the length of the sentence at `jeton` by `decalage`: the paired signs of
    // its zone after the token, and the span bounds after its start, move.
    void DecaleSignes(const Affichage* phrase, int jeton, int decalage);

    // ---- Commands (the 64-bit bits of CommandesCorrecteur.h)
    // Works out both masks (available commands, commands a menu shows even when unavailable) and the
    // guide articles of the detection under the selection, hands the first mask to the window, and
    // saves the document state when it is due. Nothing while the display is being rebuilt.
    void AjusteCommandes();
    std::uint64_t DonneMasqueCommandes() const { return mesMasquesCommandes[0]; }
    std::uint64_t DonneMasqueCommandesMontrees() const { return mesMasquesCommandes[1]; }
    // The commands menu `type` (0 to 7) shows; `actives`: those of them available now.
    std::uint64_t DonneCommandesMenu(int type, std::uint64_t& actives) const;
    // Applies a verb (8, 32, 64, 128, 256, 0x4000000) to the selection: the selected rows, the
    // detections of a selected range, or the selected token's underline. `identiques`: the identical
    // cases too; `depuisTexte`: the selected token's underline even when rows are selected.
    void TraiteCommandeDetections(bool avance, bool identiques, std::uint64_t verbe, bool depuisTexte);
    // Correct when possible, else restore; ignore when possible, else reactivate.
    void BasculeCorriger(bool avance, bool depuisTexte);
    void BasculeIgnorer(bool avance);
    // The rows selected in the list, when the list has the focus or in the style mode; true when any.
    bool DonneElementsSelectionnes(std::vector<ElementLDD*>& rangees) const;
    // "Tout corriger" / "Tout rétablir" of the typography sections.
    void ToutCorrigerTypographie();
    void ToutRetablirTypographie();
    // Whether the typography sections hold correctable (or, `corrigeables` false, corrected) cases.
    bool TypographieATraiter(bool corrigeables);
    void BasculeInhibitionDialogues();
    void SauvegardeEtatSiEchu();
    // The guide articles of the detection under the selection, as the last AjusteCommandes found them.
    const std::vector<std::uint64_t>& DonneArticlesDetection() const { return mesArticlesDetection; }
    // Nature and function of the selected token (the token at the start of the selection when none is
    // selected) in the bubble; nothing without a token.
    void AfficheNatureFonction();

    // ---- Multi-case treatments and undo operations
    // Starts a treatment of `cas` (kinds of CorrDetectionsMultiples); its first slice runs at once.
    void TraiteDetections(const std::vector<CorrectionLDD>& cas, bool avance, std::uint64_t verbe, int genre);
    // Applies one group: an undo operation registered with the window on success.
    bool ExecuteOperation(const std::vector<CorrectionLDD>& groupe, std::uint64_t verbe, int genre, bool& recharge,
                          int& code, std::vector<DAlerteInfo>& echecs, std::set<Affichage*>& touchees);
    // Every sentence takes the rules no longer reported again.
    void RafraichisApresProfil();
    // Refreshes after a treatment, and after an undo or a redo of the window.
    void ApresTraitement(bool avanceVoulue, bool reselectionne, bool avance);
    void ApresUndoRedo();
    bool EstTraitementEnCours() const { return monTraitementEnCours; }
    void MetsTraitementEnCours(bool enCours);
    bool EstArretDemande() const { return monArretDemande; }
    void MetsArretDemande(bool demande) { monArretDemande = demande; }
    // The window's display, disabled while operations run so that the view is repainted once.
    bool EstAffichageFenetrePermis() const { return monRafraichissementPermis; }
    void PermetsAffichageFenetre(bool permis) { monRafraichissementPermis = permis; }
    // The sentences that undo operations refer to; emptied with the window's undo stack.
    const std::set<Affichage*>& DonnePhrasesUndo() const { return mesPhrasesUndo; }
    void AjoutePhraseUndo(Affichage* phrase) { mesPhrasesUndo.insert(phrase); }
    // The window's undo stack and the sentences it refers to, emptied together.
    void VideUndo();
    // A sentence record goes: an undo operation must not outlive the record it would change, so the
    // stack goes when it refers to that record.
    void OubliePhraseUndo(const Affichage* phrase);

    // ---- Keys and clicks in the text (the window decodes the events). True when consumed.
    bool TraiteToucheRetour(bool option);
    bool TraiteFlecheHaut(bool commande, bool option, bool depuisAnalyse, bool focusListe);
    bool TraiteFlecheBas(bool commande, bool option, bool depuisAnalyse, bool focusListe);
    bool TraiteFlecheGauche(bool commande, bool option, bool depuisAnalyse, bool focusListe);
    bool TraiteFlecheDroite(bool commande, bool option, bool depuisAnalyse, bool focusListe);
    bool TraiteTouchePlus(bool commande, bool option, bool majuscule);
    bool TraiteToucheMoins(bool commande);
    bool TraiteToucheTab(bool commande, bool option, bool majuscule);
    bool TraiteToucheZero(bool commande, bool option, bool majuscule);
    // Escape: stops a treatment, else the analysis.
    bool Annule();
    // `contextuel`: the window asks for a contextual menu there; `aTraiterPlusTard`, when given, is set
    // when the click fell on the selected token and did nothing.
    bool CliqueDansTexte(int position, int clics, bool option, bool commande, bool majuscule, bool contextuel,
                         bool* aTraiterPlusTard = nullptr);
    // The caret at the start of the selected token, the focus in the text: the user corrects by hand.
    void ModifieMotALaMain();
    // The bubble back to its corrections.
    void ReduitTooltip();
    // The user stops the correction at the last shown sentence.
    void ArreteAnalyse();

private:
    void EstPrevenu(int code, void* donnees) override;
    // The correction mode and the prisms' outline follow the setting that corrects language and
    // typography together.
    void SuisLangueEtTypographieEnsemble();
    // The shown sentences' style entries follow the settings (kImpactPrismes, kImpactResumes); `compte`:
    // the statistics, highlights and list too (else a reload that follows does it).
    void SuisReglagesStyle(unsigned masque, bool compte);
    // A sentence refreshed as a whole: the statistics guards opened for it meanwhile count nothing (its
    // counts are added again once it is done).
    class PhraseEnRafraichissement {
    public:
        PhraseEnRafraichissement(CtrlCorrecteurImpl& controleur, const Affichage* phrase)
            : monControleur(controleur), maPhrase(phrase),
              monEntree(controleur.mesPhrasesEnMiseAJour.insert(phrase).second) {}
        ~PhraseEnRafraichissement() {
            if (monEntree)
                monControleur.mesPhrasesEnMiseAJour.erase(maPhrase);
        }
        PhraseEnRafraichissement(const PhraseEnRafraichissement&) = delete;
        PhraseEnRafraichissement& operator=(const PhraseEnRafraichissement&) = delete;

    private:
        CtrlCorrecteurImpl& monControleur;
        const Affichage* maPhrase;
        bool monEntree;
    };
    PreferencesQuillaneMultiProjets* DonneReglages() const;
    // Whether Appli lists this corrector among its own.
    bool EstCorrecteurDeLAppli() const;
    void FinAnalyse();
    void Echec(DocumentAppli* document);
    void OublieFenetre();
    // The window's bubble, asked for once.
    void CreeBulle();
    // The prisms of the favourite identifiers that exist, in order.
    void ReconstruisFavoris();

    // ---- Command mask: steps
    // The commands a case offers, added to both masks: a row of the list (`rangee`) or an underline of
    // the text (`souligne`); the other is null.
    void AjouteCommandesCas(ElementLDD* rangee, Souligne* souligne, std::uint64_t& commandes,
                            std::uint64_t& montrees);
    // The underlines of the selected text range, from the token at its start; none while a prism is
    // shown.
    void DonneEntreesPlage(std::vector<Souligne*>& soulignes);
    // Corrections can be written into the document now.
    bool EstDocumentLie() const { return monDocumentCorrige != nullptr && monDocumentVivant; }
    // The typography sections' leaves with a correction chosen: active (`corrigeables`) or corrected;
    // with `premiere`, the first one only.
    void CollecteTypographie(bool corrigeables, bool premiere, std::vector<ElementLDD*>& feuilles);
    // "Tout corriger" / "Tout rétablir": the leaves collected, as one treatment.
    void TraiteTypographie(bool corrige);
    // The bubble shows the explanation of the case under the selection.
    void AfficheExplication();
    // Seconds (DonneTempsAbsolu) of the last periodic save of the document state; 0 before the first
    // adjustment of the commands.
    double monTempsSauvegardeEtat = 0;
    // A verb on a token's underline also takes the listed rows of the sentence's interval detections
    // (expressions, the long sentence) that start at the token, when the token has style detections and
    // the mode shows them.
    static void AjouteElementIntervalle(const InfoDetect* conteneur, int mode, std::vector<ElementLDD*>& elements);

    // The prism pass of a shown sentence: its results highlighted, their rows made, the rows of the
    // list that the prism retains ticked.
    void ApplisPrisme(Affichage* phrase);
    // ---- Treatments: steps
    // The treatment and its operations drive the display and the statistics of the controller.
    friend class CorrDetectionsMultiples;
    friend class OperationUndoCorrecteur;
    // The window's display disabled for a while, then restored to what it was.
    class AffichageSuspendu {
    public:
        explicit AffichageSuspendu(CtrlCorrecteurImpl* controleur)
            : monControleur(controleur), monAncien(controleur && controleur->monRafraichissementPermis) {
            if (monControleur)
                monControleur->monRafraichissementPermis = false;
        }
        ~AffichageSuspendu() {
            if (monControleur)
                monControleur->monRafraichissementPermis = monAncien;
        }
        AffichageSuspendu(const AffichageSuspendu&) = delete;
        AffichageSuspendu& operator=(const AffichageSuspendu&) = delete;

    private:
        CtrlCorrecteurImpl* monControleur;
        bool monAncien;
    };
    // The current sentence by its index (the walk is on the list again).
    void MetsCourante(int indice);
    // The first navigable detection of a newly shown sentence becomes the selection, unless something
    // is selected.
    void SelectionAutomatique(Affichage* phrase);
    // Navigation: the current sentence's list position, and the style panel's section in the style mode.
    int DonnePositionCourante() const;
    ElementLDDParent* DonneRacineStyle() const;
    bool DetectionVoisine(bool suivante, bool etendu);
    bool ExistePlageVoisine(bool suivante, int& decalage, int& debut, int& fin);
    // Visits the shown sentences from list position `depuis`, forwards (`avant`) or backwards, each
    // step counted in `decalage`, until `cherche` answers true.
    bool ParcoursPhrases(int depuis, bool avant, int& decalage,
                         const std::function<bool(const Affichage&)>& cherche) const;
    // The quotations prism, whose ranges are the controller's spans rather than the sentences' results.
    static bool EstPrismeGuillemets(const Prisme* prisme);
    // ---- Keys and clicks: steps
    // The text selection lies wholly before or wholly after [debut, fin); a caret at `fin` touches it.
    bool SelectionHorsDe(int debut, int fin) const;
    // The arrows' step through the readings of the bubble's token (+1 or -1), when a bubble that is not
    // a span's shows; false otherwise.
    bool ChangeAnalyseBulleVisible(int pas);
    // The arrows: down (`bas`) or up; right (`droite`) or left.
    bool TraiteFlecheVerticale(bool bas, bool commande, bool depuisAnalyse, bool focusListe);
    bool TraiteFlecheHorizontale(bool droite, bool commande, bool option, bool depuisAnalyse, bool focusListe);

public:
    // The bubble's article link that "+" opens next (the cursor wraps round the links).
    int DonneCurseurArticlesBulle() const { return mesCurseursArticles[0]; }

private:
    // ---- Style highlights: steps
    // The sentence records highlight their interval detections with the selection of the list.
    friend class Affichage;
    friend class EntreeDetectionIntervale;
    // The list is being emptied and filled again: its rows leave without being deselected.
    bool EstEnReinitialisationListe() const { return false; }

    // Step kept in place for the selected marker group.
    void DeselectionneGroupeMarqueurs() {}
    // ---- Prisms: steps kept in place
    // The rows of the results of the prism shown, not yet filed: a passage of the text found by
    // `prisme`, a match of the word prisms with its contexts, and the row that gathers the results
    // filed under one key.
    std::unique_ptr<ElementLDD> CreeRangeePrisme(const UniChaineFormatee& texte, int debut, int fin,
                                                 const Prisme* prisme);
    std::unique_ptr<ElementLDD> CreeRangeeContexte(const ExtraitsMots& extraits, int debut, int fin);
    std::unique_ptr<ElementLDDParent> CreeRangeeMultiple();
    // The narrowest result of the prism shown in the sentence holding [debut, fin); false when none.
    static bool ResultatContenant(const Affichage* phrase, int debut, int fin, int& d, int& f);
    // The sentence's occurrences of the free search, found again.
    void ChercheOccurrences(Affichage* phrase);
    // The root of the results of the prism shown is made again (`recree`) for a prism with results of
    // its own; the rows filed under the old one go.
    void RenouvelleRacinePrisme(bool recree);
    // The prisms' settings read from the settings object.
    void ChargeReglagesPrismes();

    // Before the flow: the records' rows leave the list when the records go, so the list goes last.
    ListeDetectionsCorrecteur maListeDetections;
    std::unique_ptr<FluxPhrasesAnalysees> monFlux;
    PreferencesQuillaneMultiProjets* mesReglages = nullptr;

    // Window: one of the two owners is set; maFenetre is its IFenCorrecteur side, or null.
    std::unique_ptr<FenCorrecteur> maFenModule;
    std::unique_ptr<IFenCorrecteur> maFenetreSeule;
    IFenCorrecteur* maFenetre = nullptr;
    // The window's bubble; it goes after the window, which forgets it without deleting it.
    std::unique_ptr<Tooltip> maBulle;
    std::vector<std::uint64_t> mesArticlesBulle;
    std::unique_ptr<FenAnaDet> maFenAnaDet;
    bool monAnalyseDetailleeAffichee = false;
    // Closed intervals of shown-sentence indexes whose highlights wait to be painted again.
    std::unique_ptr<PlagesPhrases> mesPlagesSurlignees;

    DocumentAppli* monDocument = nullptr;
    DocumentCorrige* monDocumentCorrige = nullptr;
    bool monSignaleFermetureDocument = false;
    bool monDocumentVivant = false;
    bool monRelireDocument = false;
    bool monPrincipaleDepuisOuverture = false;
    bool monEtatModifie = false;
    std::uint32_t monTempsOuverture = 0;
    std::uint32_t mesLanguesACorriger = 6;

    // Selection.
    bool monJetonSelectionne = false;
    bool monSelectionGroupe = false;
    int monIndiceCourante = 0;
    // The walk of the current sentence stepped off the list: -1 before the first, 1 after the last.
    int monHorsListe = 0;
    int monJetonCourant = -1;
    int mesCurseursArticles[2] = {0, 0};
    std::uint64_t mesMasquesCommandes[2] = {0, 0};
    std::vector<std::uint64_t> mesArticlesDetection;
    // Treatments: one runs; the user asked it to stop.
    bool monTraitementEnCours = false;
    bool monArretDemande = false;
    std::set<Affichage*> mesPhrasesUndo;
    bool monAnalyseDetailleeVide = true;
    unsigned short mesDrapeauxBulle = 0;
    int monDebutSelection = 0;
    int monFinSelection = 0;
    bool monGardeFenetre = false;
    bool monActionUtilisateur = false;
    bool monSelectionParPlage = false;
    bool monEditionEnAttente = false;
    // The view is being laid again (selection changes are not the user's).
    bool monReetalement = false;
    bool monRafraichissementPermis = true;
    // The identical cases of the selection are being highlighted.
    bool monSurlignageEnCours = false;
    std::vector<std::vector<SigneJumele>> mesSignesJumeles;
    // The memory of a re-read's lists (the engine's sentences, the zones' records), kept for the next one.
    std::vector<Phrase*> mesPhrasesChargees;
    std::vector<std::vector<PhraseCorrecteur*>> mesListesZones;
    // Per zone, the greatest closing among the paired signs up to each one (in opening order), so that
    // a sentence's spans are looked for from the first pair that may reach it; rebuilt when needed.
    mutable std::vector<std::vector<std::int32_t>> mesFermeturesMax;
    mutable bool mesFermeturesMaxAJour = false;

    // Statistics: the quotation spans survive a reset without quotations.
    std::vector<Borne> mesGuillemets;

    std::vector<UniChaine> mesIdFavoris;
    std::vector<const Prisme*> mesFavoris;

    // Rows of the list owned here: the groups of identical cases, the style sub-sections.
    // Margin: the groupings of dialogues, of the other language and of a third language, and the
    // markers they feed; languages of the text.
    std::unique_ptr<RegroupementPhrasesIncremental> monRegroupementDialogues;
    std::unique_ptr<RegroupementPhrasesIncremental> monRegroupementAutreLangue;
    std::unique_ptr<RegroupementPhrasesIncremental> monRegroupementTroisiemeLangue;
    std::unique_ptr<GestionnaireMarqueurs> monGestionnaireMarqueurs;
    bool monMarquageLanguesRegle = false;
    eLangue maLanguePrincipale = kLangueIndefinie;
    bool monStyleVu = false;
    // Language groups of the list: by (parent row, language); those of the detections and those of a
    // prism's results (which go with the prism's root).
    std::map<std::pair<ElementLDDParent*, eLangue>, ElementLDDParent*> mesRegroupementsLangue;
    std::vector<std::unique_ptr<ElementLDDParent>> mesGroupesLangue;
    std::vector<std::unique_ptr<ElementLDDParent>> mesGroupesLanguePrisme;
    std::map<const JeuDeVariantes*, std::unique_ptr<DetectionJeuDeVariantes>> mesJeuxDeVariantes;
    std::map<CleNoeudDM, std::unique_ptr<DetectionMultiple>> mesGroupes;
    std::map<CleNoeudDM, tEtatSouligne> mesEtatsIdentite;
    std::map<const Prisme*, std::unique_ptr<ElementLDDTitreDeSection>> mesSousSections;
    const Prisme* monPrismeCorrection = nullptr;
    // The prism shown in the list, when one is (monPrismeAfficheActif).
    const Prisme* monPrismeAffiche = nullptr;
    bool monPrismeAfficheActif = false;
    // Results of the prism shown: their root, the rows filed (owned, in the order made) and the rows
    // that gather identical results.
    std::unique_ptr<ElementLDDParent> maRacinePrisme;
    std::vector<std::unique_ptr<ElementLDD>> mesRangeesPrisme;
    std::map<CleDetectionPrisme, ElementLDDParent*> mesResultatsGroupes;
    UniChaine maChaineRecherche;
    std::vector<UniChaine> mesFormesRecherche;
    std::uint8_t monOrigineEtymologie = 0;
    std::set<std::uint16_t> mesEtymologies;
    std::set<sMotPourPrismeMots> mesMotsRecurrents;
    eLangue maLangueDetails = kLangueIndefinie;
    std::array<double, 3> mesPartsLangues{};
    std::uint32_t mesLanguesPresentes = 0;
    bool monTexteMelange = false;
    int monPanneauStyle = 0;
    double monFacteurTailleTexte = 1.0;
    bool monLanguesChangees = false;
    bool monGardeFermetureCourriel = true;

    bool monTypographieVue = false;
    bool monQuitterRepondu = false;
    // What a late answer to the closing warning acts on; reset when the corrector goes.
    std::shared_ptr<CiblesFermeture> mesCiblesFermeture;
    PoseurQuestion monPoseurQuestion;
    std::function<void()> monActionFinAnalyse;

    // ==== Typed edits and links to the other modules (starts with its own access specifier)
public:
    // ---- Edits typed in the corrector view. The view asks before each change it would make
    // (PeutChangerTexte; false: it refuses with a beep, and also disables Cut), then reports it
    // (TexteAChange). Consecutive changes make one pending edit over the view's text as it was before
    // them, written into the document when a sentence is completed, when the view's edit timer fires,
    // or before a command that needs the document current (ValideEdition).
    bool PeutChangerTexte(int debut, int fin, const UniChaine& texte);
    void TexteAChange(int debut, int fin, const UniChaine& texte);
    void ValideEdition();
    bool EstEditionEnAttente() const { return monEditionEnAttente; }
    const UniChaine& DonneTexteEdition() const { return monTexteEdition; }
    // The pending range, in view offsets as they were before the edit.
    int DonneDebutEdition() const { return monDebutEdition; }
    int DonneFinEdition() const { return monFinEdition; }
    // Time of the last change, in hundredths of a second.
    int DonneDerniereFrappe() const { return maDerniereFrappe; }
    // Whether the text around a change may stand in the view: at most 3 blanks and 2 line breaks in
    // a row, no ordinary space right after a line break.
    static bool ExtraitAcceptable(const UniChaine& texte);
    // Whether the sentence's ending in the view (its trailing blanks and separator) still matches
    // the text of its zone up to the next sentence.
    bool FinDePhraseIntacte(const Affichage* phrase) const;

    // ---- Links to the other modules (dictionaries, guides, personal dictionaries, settings)
    // What the links reach: the application's module windows. `module`: the calling module (4 the
    // corrector, -1 a word link of the bubble); `origine`: where a guide article is opened from.
    class LiensModules {
    public:
        virtual ~LiensModules() = default;
        virtual void OuvreDictionnaires(int ouvrage, const UniChaine& mot, DocumentAppli* document,
                                        const InterfaceAnalex_MotResultat* motResultat, int module,
                                        eLangue langue);
        virtual void OuvreGuides(std::uint64_t article, int origine, const UniChaine& texte);
        virtual void OuvreGuidesPourVedette(int guide, const UniChaine& texte, eLangue langue, int origine);
        virtual void AfficheMotDicoPerso(const UniChaine& identificateur);
        virtual void OuvreDicoPerso(const UniChaine& texte);
        virtual void AfficheAjoutMotDicoPerso(const UniChaine& texte);
        virtual void AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots);
        virtual void AfficheReglages(int famille, eLangue langue);
        // `noeud`: the key of the settings node.
        virtual void AfficheReglagesPourNoeud(const std::string& noeud, eLangue langue);
    };
    // Tests put their recorder; by default the application's.
    void MetsLiensModules(std::unique_ptr<LiensModules> liens) { mesLiens = std::move(liens); }
    // The word the commands act on: the bubble's, the selected token's, or the word of the view's
    // selection (the word around the caret, within 100 characters, which then gets selected; `large`:
    // the selection as it stands). The word object is made from the token's analysis (null without).
    void DonneMotSelection(UniChaine& texte, std::unique_ptr<InterfaceAnalex_MotResultat>& mot, bool large,
                           eLangue& langue);
    void LanceDicoPerso();
    void AjouteAuDicoPerso();
    void AfficheReglagesCorrecteur();
    // The guide articles of the bubble (when visible with its explanation and not asked from the
    // bubble) or of the detection: (title, article, checked).
    struct EntreeMenuArticle {
        UniChaine titre;
        std::uint64_t article = 0;
        bool coche = false;
    };
    void RemplisMenuArticles(std::vector<EntreeMenuArticle>& entrees, bool pasDeLaBulle) const;
    void OuvreArticleGramDiag(std::uint64_t article);
    void OuvreLienTooltip(std::uint64_t article);
    void TraiteLienTooltip();
    void TraiteLienMot(const UniChaine& lien);
    bool TraiteLienDetails(const UniChaine& lien);

private:
    // Folds the change [debut, fin) -> texte into the pending edit held in the given variables (the
    // controller's, or copies for a trial); indexes of the touched sentences among the shown ones (-1
    // before the first, their count after the last). `marque`: touched sentences get the edited flag
    // and the view is refreshed; `convertis`: line feeds become the host's paragraph end.
    void EtendEdition(int debut, int fin, UniChaine texte, UniChaine& texteEdition, int& debutEdition,
                      int& finEdition, int& premiere, int& derniere, bool marque, bool convertis);
    void EffaceAttributsEdition();
    // The word the commands act on, and where it comes from (the sentence and token, null and -1 when
    // it comes from the bubble or from nowhere).
    struct MotSelection {
        UniChaine texte;
        const Affichage* phrase = nullptr;
        int jeton = -1;
        eLangue langue = kLangueIndefinie;
    };
    MotSelection ChercheMotSelection(bool large);
    // The word object for the dictionaries of a token of a sentence (null without analysis).
    static std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultat(const Affichage* phrase, int jeton,
                                                                       const UniChaine& texte);
    LiensModules& DonneLiens();
    // The document made ready for the dictionaries; false (after the alert) when it failed.
    bool PrepareDocumentDictionnaires();

    UniChaine monTexteEdition;
    int monDebutEdition = 0;
    int monFinEdition = 0;
    int maPremiereEditee = -1;
    int maDerniereEditee = -1;
    int maDerniereFrappe = 0;
    std::unique_ptr<LiensModules> mesLiens;
    // ==== end of typed edits and links

    // ==== Document state, document cache and remembered ranges of ignored detections
    // (each block below starts with its own access specifier)
public:
    // ---- Remembered ranges of the detections ignored one by one
    // Both mark the document state changed.
    void MemoriseDetectionIgnoree(Detection* detection);
    void OublieDetectionIgnoree(Detection* detection);
    bool EstDetectionIgnoreeMemorisee(Detection* detection) const;
    // A row of the list: a detection remembered by its range (any other row: false).
    bool EstDetectionIgnoreeMemorisee(const ElementLDD* rangee) const;
    CtrlDetectionsIgnorees& DonneCtrlDetectionsIgnorees() { return *monCtrlIgnorees; }
    // The sentences read from the state file that the next realignment has not yet met.
    const ListePhrasesEtPos& DonnePhrasesRelues() const { return mesPhrasesRelues; }
    // The sentences of the text and their positions, laid end to end with their separators.
    ListePhrasesEtPos DonnePhrasesCourantes() const;

    // ---- Document state file
    static constexpr std::int32_t kVersionFichierEtat = 2;
    // The name of the document's state file; null when it has none.
    std::unique_ptr<IdentificateurDocument> DonneIdentificateurDocument();
    // The document's file in the cache (CacheDocuments::kEcriture / kLecture); null without an
    // identifier, or for reading when there is no file.
    std::unique_ptr<CacheDocuments::Document> OuvreEtatDocument(int mode);
    // Writes the state (and with `elaguer`, trims the cache and the file bookmarks); reads it back.
    // Neither does anything with the shared setting that keeps document states off; every error is
    // dropped (a failed save leaves the former file whole; a failed read keeps what it read before).
    void SauvegardeEtatDocument(bool elaguer);
    void ChargeEtatDocument();
    // The per-document state emptied: identities, groups of identical cases, variant sets, remembered
    // ranges and languages to correct (the records must be gone).
    void OublieEtatDocument();
    // The languages the installation corrects (2 French, 4 English); tests may set it (0: the
    // engine's).
    std::uint32_t DonneMasqueLanguesInstallees() const;
    void MetsMasqueLanguesInstallees(std::uint32_t masque) { monMasqueLanguesInstallees = masque; }
    // The document cache's folder (tests; empty: the shared settings').
    void MetsDossierCache(const UniChemin& dossier) { monDossierCache = dossier; }

private:
    bool ExistentPlagesMemorisees() const {
        return monCtrlIgnorees->ADesDonnees() || !mesPhrasesRelues.empty();
    }
    void DecalePlagesIgnorees(int debut, int fin, int longueur);
    // The sentences that leave the corrector (their text from view offset `debut` on) go aside with
    // their remembered ranges.
    void ArchivePlagesRetirees(const std::vector<Affichage*>& phrases, int debut);
    // The old sentences snapshot before a new laying, mapped to the new ones after it.
    void RealignePlagesApresReetalement();
    UniChemin DonneDossierCache() const;
    GestionnaireSignetsFichier* DonneSignets();

    void EcrisIdentitesIgnorees(sdd::FluxSortie& flux);
    void LisIdentitesIgnorees(sdd::TamponMemoire& entree);
    void EcrisPlagesMemorisees(sdd::FluxSortie& flux);
    void LisPlagesMemorisees(sdd::TamponMemoire& entree);
    void EcrisJeuxDeVariantesIgnores(sdd::FluxSortie& flux);
    void LisJeuxDeVariantesIgnores(sdd::TamponMemoire& entree);
    void EcrisLanguesACorriger(sdd::FluxSortie& flux);
    void LisLanguesACorriger(sdd::TamponMemoire& entree);

    std::unique_ptr<CtrlDetectionsIgnorees> monCtrlIgnorees = std::make_unique<CtrlDetectionsIgnorees>();
    ListePhrasesEtPos mesPhrasesRelues;
    // Taken before the sentences are laid again; null when no realignment waits.
    std::unique_ptr<ListePhrasesEtPos> mesPhrasesAvantReetalement;
    bool mesPhrasesAvantDepuisFichier = false;
    std::unique_ptr<CacheDocuments> monCache;
    std::unique_ptr<GestionnaireSignetsFichier> mesSignets;
    std::unique_ptr<IDefautsUtilisateur> mesDefautsSignets;
    std::uint32_t monMasqueLanguesInstallees = 0;
    UniChemin monDossierCache;
    // ==== end of document state

    // ==== Word data and statistics of the text
public:
    // ---- The statistics record of the text: the sum of its shown sentences' shares
    const sStats& DonneStatistiques() const { return monStats; }
    sStats& DonneStatistiques() { return monStats; }
    // The text's record takes after − before (a change of one sentence); `rafraichis`: the list of
    // detections and the statistics are refreshed.
    // `generation`: the origins dictionary's (DicoDiacroPub::DonneGeneration) before `avant` was counted.
    void AjouteDifferenceStatistiques(const sStats& avant, const sStats& apres, bool rafraichis,
                                      std::uint64_t generation);
    // A sentence's share joins the text's record: with its counters when it is appended to the view,
    // without them when it is counted again in place.
    void AjouteStatistiquesPhrase(Affichage* phrase, bool avecCompteurs = true);
    // A shown sentence leaving the view, or laid again, takes its whole share out of the text's record,
    // as it reads now; nothing for a record that is not shown.
    void RetireStatistiquesPhrase(Affichage* phrase);

    // ---- Counts of the prisms
    // The style prism: the ticked rows of the three style sections; null: 0; any other prism: its cases.
    int DonneNombreCasPrisme(const Prisme* prisme) const;
    // Active detections of the four correction modes; 0 for any other prism.
    int DonneNombreDetectionsPrisme(const Prisme* prisme) const;
    void DonneNombresDetectionsStyle(int& vocabulaire, int& tournures, int& repetitions) const;
    // The style sections' counts read as percentages, or back as numbers.
    void BasculePourcentage();
    bool EstEnPourcentage(const Prisme* prisme) const;
    // A count of a prism as a share (one decimal) of the prism's denominator (DonneDenominateurPrisme).
    UniChaine DonnePourcentagePrisme(const Prisme* prisme, int nombre) const;
    UniChaine DonneValeurPrisme(const Prisme* prisme) const;
    // What a prism's percentage is a share of, as the prism says (Prisme::DonneDenominateurPourcentage):
    // the sentences of the text for the long sentences, the cases of its parent for any other prism; 0
    // without parent.
    double DonneDenominateurPrisme(const Prisme* prisme) const;

    // ---- Providers of the statistics panels (the panel owns what it receives)
    void DonneStatsPerformances(StatsPerformances& sortie) const;
    static UniChaine DonneDefinitionNiveau(int niveau) { return statistiques::DonneDefinitionNiveau(niveau); }
    // The level's name is looked up in the dictionaries (nothing for a level out of 1 … 5).
    void CliqueSurNiveauStats(int niveau);
    void DonneStatsContenu(sStatsContenu& sortie) const;
    static UniChaine DonneChaineMontant(const UniChaine& montant, const UniChaine& devise) {
        return statistiques::DonneChaineMontant(montant, devise);
    }
    // The grammatical categories (the children of the categories prism that apply to the language of
    // the details): `toutes` counts every one in the total, else only those offered in the menus.
    void DonneStatsCategories(bool toutes, StatsCategories& sortie) const;
    // The category `index` among those that apply (negative: all of them) becomes the prism shown.
    void SelectionneCategorie(int index);
    // The verb forms of the text (the children of the tenses prism), every one counted in the total.
    void DonneStatsTemps(StatsCategories& sortie) const;
    // The verb form `index` (-1: all of them) becomes the prism shown.
    void SelectionneTemps(int index);
    // The error classes (when `prisme` shows them) or the alert classes (when it shows those) that apply
    // to the language of the details, one row each, appended to `sortie`; nothing for another prism.
    void DonneRepartitionPrincipale(std::vector<sStatsInfoErreur>& sortie, const Prisme* prisme) const;
    // The sub-classes of the class that holds `prisme` (a prism under one of the two groupings, not the
    // grouping itself), one row each, appended to `sortie`.
    void DonneRepartitionSecondaire(std::vector<sStatsInfoErreur>& sortie, const Prisme* prisme) const;
    // The `index`-th child of `parent` that applies to `langue` (counting from 0); past them, the last
    // child walked; null for a parent without children.
    static const Prisme* DonneEnfantApplicable(const Prisme* parent, int index, eLangue langue);
    // The words of the words prism met in the text, with their dictionary results (from the
    // controller's cache, asked of the engine once); words without result are left out.
    void DonneMotsRecurrents(std::vector<MotRecurrent>& sortie);
    // The origins of the words in the language of the details; `groupe` 0: every group.
    void DonneStatsEtymologie(StatsEtymologie& sortie, std::uint8_t groupe);
    static void DonneChainesAutresCategories(UniChaine& plus, UniChaine& moins);
    static UniChaine DonneChaineTotal(int valeur);
    // The categories prism of the statistics.
    static const Prisme* DonnePrismeCategories();

    // ---- Statistics guard of a sentence: its share counted before a change (construction) and again
    // after it (Ferme, or the destructor), the difference going to the text's record. A guard opened
    // while another one holds the same sentence does nothing, so that nested guards count a change
    // once; so does a guard on a sentence not shown (it has no share). Abandonne drops the count when
    // the change failed or when every sentence is counted again anyway.
    class MiseAJourStatistiques {
    public:
        MiseAJourStatistiques(CtrlCorrecteurImpl* controleur, Affichage* phrase, int drapeau = 0)
            : MiseAJourStatistiques(controleur, phrase, drapeau, false) {}
        ~MiseAJourStatistiques();
        MiseAJourStatistiques(const MiseAJourStatistiques&) = delete;
        MiseAJourStatistiques& operator=(const MiseAJourStatistiques&) = delete;
        void Abandonne();
        void Ferme();
        bool EstActive() const { return monActive; }

    protected:
        MiseAJourStatistiques(CtrlCorrecteurImpl* controleur, Affichage* phrase, int drapeau, bool detectionsSeules);

    private:
        void Compte(sStats& stats) const;
        CtrlCorrecteurImpl* monControleur;
        Affichage* maPhrase;
        int monDrapeau;
        bool mesDetectionsSeules;
        bool monActive = false;
        std::uint64_t maGenerationOrigines = 0; // before monAvant was counted
        sStats monAvant;
    };
    // The same over the sentence's detection counts only.
    class MiseAJourStatistiquesDetections : public MiseAJourStatistiques {
    public:
        MiseAJourStatistiquesDetections(CtrlCorrecteurImpl* controleur, Affichage* phrase, int drapeau = 0)
            : MiseAJourStatistiques(controleur, phrase, drapeau, true) {}
    };

private:
    // The current prism is shown again: the detection part of the text's record is counted again from
    // every shown sentence (the quotation spans keep their count, they are the controller's).
    void RecompteGuillemets();
    // The words' origins of the record counted again from the shown sentences when some sentence was
    // counted with another answer of the origins dictionary than the record's (see NoteSourceOrigines).
    void RecompteOriginesSiPerimees();
    // After a count begun at `generation` of the origins dictionary: notes whether it was counted with
    // another answer than the record's.
    void NoteSourceOrigines(std::uint64_t generation);
    // The rows of a distribution: the children of `classe` that apply to the language of the details.
    void AjouteRangeesRepartition(std::vector<sStatsInfoErreur>& sortie, const Prisme* classe, bool erreurs) const;
    // The rows of the categories or (`tempsVerbes`) of the verb forms: one per child of `parent`.
    void RemplisStatsCategories(const Prisme* parent, bool toutes, bool tempsVerbes, StatsCategories& sortie) const;
    // One more case of a prism and of each of its ancestors.
    void CompteCasPrisme(const Prisme* prisme) { monStats.CompteCasPrisme(prisme); }
    long DonneNombreMotRecurrent(const sMotPourPrismeMots& mot) const { return sStats::Lis(monStats.motsParMot, mot); }
    // The origins of a language of the text that the statistics' choice retains.
    long DonneNombreEtymologiesRetenues(eLangue langue) const;
    // The name of an origin language, kept once asked.
    UniChaine DonneNomLangueOrigine(std::uint16_t code);

    sStats monStats;
    // The origins dictionary's generation the record's origins were counted with, and whether a
    // sentence was counted with another since (its share could not be taken back as it was added).
    static constexpr std::uint64_t kAucuneGeneration = ~std::uint64_t{0}; // nothing counted since the reset
    std::uint64_t maGenerationOrigines = kAucuneGeneration;
    bool mesOriginesPerimees = false;
    // The sentences that a statistics guard holds.
    std::set<const Affichage*> mesPhrasesEnMiseAJour;
    bool monEnPourcentage = false;
    CacheResultatsMots mesResultatsMots;
    sdd::TableHache<std::uint16_t, UniChaine> mesNomsLanguesOrigine{sStats::kCapacite, sStats::kChargeMax};
    // ==== end of statistics

    // ==== Repetition groups
public:
    // The words repeated too close over the text: made with the controller, gone first.
    class AlgorithmeRepetitionIncremental* DonneRepetitions() const { return mesRepetitions.get(); }
    // A sentence leaves the groups before its reading changes or it goes (`marque`: the sentences
    // touched are shown again by the display pass), and joins them when first shown or once its reading
    // changed (`rafraichisPhrase` false: its caller shows it again itself; the others touched are).
    void RetirePhraseRepetitions(Affichage* phrase, bool marque = false);
    void AjoutePhraseRepetitions(Affichage* phrase, bool rafraichisPhrase = true);
    // Every sentence goes: the groups are forgotten with them.
    void VideRepetitions();
    // The groups made again over the shown sentences (the repetition settings changed).
    void ReconstruisRepetitions();
    // The highlights over a sentence go, and its range is no longer waiting for them.
    void RetireSurlignesPhrase(const Affichage* phrase);

private:
    std::unique_ptr<class AlgorithmeRepetitionIncremental> mesRepetitions;
    // ==== end of repetition groups

    // ==== Underline attributes of the window
public:
    // What the window draws for an underline: its underline code or its break code (one of them, both
    // left absent for nothing to draw) and its colour, by its style, kind, state and list mode; the
    // underlines of a sentence not displayable are half-transparent. `couleur` starts at index 0,
    // flags 0; the codes start absent. Reads only the record, its container and the settings.
    void DonneAttributsSouligne(const Souligne& souligne, CodeSouligne& codeSouligne, CodeSouligne& codeRupture,
                                CouleurSouligne& couleur) const;
    // The same rule without a controller (it needs none).
    static void DonneAttributsSouligneRegle(const Souligne& souligne, bool corrigesEnBleu, CodeSouligne& codeSouligne,
                                            CodeSouligne& codeRupture, CouleurSouligne& couleur);
    // The setting "couleurSoulignes": corrected errors underlined in blue rather than green.
    static bool SoulignesCorrigesEnBleu();
private:
    // ==== end of underline attributes

    // ==== Events of the list of detections and of the bubble
public:
    // ---- What the user does in the list of detections (the window reports it)
    // The rows selected in the list changed. One row: its range or its token becomes the selection,
    // with the bubble of its underline; none (with the focus in the list): nothing is selected any
    // more; several: no token is.
    void SelectionListeDetectionsAChange(const std::vector<ElementLDD*>& rangees);
    // A row was double-clicked: corrected, or restored, when it can be; otherwise `ouvreMenu` comes
    // back true when the menu of its verbs (DonneCommandesMenu, type 2) has any, for the list to open
    // it. Nothing while a treatment runs.
    void DoubleCliqueDetection(bool& ouvreMenu);
    // A proposal chosen in a row's pop-up: the row's token is selected and reads with that proposal,
    // which is applied at once (without moving to the next detection) unless `nePasAppliquer`.
    void CocheDetection(ElementLDD* rangee, int proposition, bool nePasAppliquer);
    // The filter typed over the list; the list is filtered and shown again only when it changed.
    void MetsFiltreListe(const UniChaine& texte);
    const UniChaine& DonneFiltreListe() const { return maListeDetections.DonneFiltreListe(); }
    // The hint shown under the list, by type (0 to 9); empty for any other type.
    static UniChaine DonneConseil(int type);

    // ---- Entries of the detection groups in the menus: the prism an entry shows (null: the entry is
    // disabled), its title, and its flag (the prism is the one shown, or a disabled placeholder).
    struct EntreeMenuGroupe {
        const Prisme* prisme = nullptr;
        UniChaine titre;
        bool drapeau = false;
    };
    // The list's contextual menu: the same-class and same-subclass entries of the single selected
    // row's detection; nothing for no row, several rows or a row without detection.
    void RemplisMenuContextuelDetection(std::vector<EntreeMenuGroupe>& entrees);
    // The Corrector menu's submenu of groups, for the single selected row's detection, else for the
    // selected token's; two disabled entries when there is none or it has no group.
    void AjusteMenuGroupes(std::vector<EntreeMenuGroupe>& entrees);

    // ---- What the user does in the bubble and over the text's underlines
    // A click on the bubble's count of identical cases: the list shows the row of its underline,
    // showing the detections again when the prism shown hides that row.
    void CliqueSurNbCas(const Tooltip& bulle);
    // The mouse rests on an underline: its bubble, unless it shows already or the underline has no
    // style.
    void SourisSurSouligne(Souligne* souligne);
    // A click (`clics` 1) or a double click (2) in the bubble, on the proposal `proposition` or
    // elsewhere (`surProposition` false; `proposition` is then the line clicked). A span's or a
    // highlight's bubble toggles its explanation. Otherwise the line's reading becomes current; a
    // double click on a proposal then corrects (outside list mode, for a strong underline); a click
    // elsewhere toggles the explanation, or with Option or Shift the nature and function.
    void CliqueDansTooltip(const Tooltip& bulle, bool surProposition, int proposition, int clics, bool option,
                           bool majuscule);
    // Another reading of a token was chosen: the highlights are drawn again and the detailed analysis,
    // when shown, follows.
    void ApresChoixAnalyse();

private:
    // Selects a row's token as the list's selection does: its span when the row stands for a span
    // underline, with the bubble of the row's underline. False when its sentence is not shown.
    bool SelectionneJetonRangee(ElementLDD* rangee);
    // ==== end of list and bubble events

    // ==== Window, application and settings events, status texts
public:
    // ---- The window and the application (with FenetreDevientPrincipale, ApplicationDevientInactive,
    // TraiteFermetureDocument and RelisDocumentOriginal above). When the window becomes the main window
    // again, the document is read again unless the application holds the correctors back (corrections
    // ended or suspended, a corrector closing) or a treatment runs; the first time only counts. Every
    // change of main window or of application writes the pending edit first.
    void FenetreQuittePrincipale();
    // The text view's width changed (nothing to do: the view lays its text out itself).
    void LargeurAChange() {}
    // Set while a corrector closed by the user takes its window away, so that the window that becomes
    // main meanwhile does not read its document again.
    static bool EstFermetureEnCours() { return saFermetureEnCours; }

    // ---- Settings. The window's preset menu and alerts quick setting; both go through the
    // application's settings, whose notices then reach every corrector.
    void ChoisisJeuDeReglages(unsigned jeu);
    void MetsReglageRapideAlertes(bool actif);
    // Every shown sentence after a change of settings: `reglages` the detections are read again,
    // `filtres` the readings too, `autre` only their styles (any of them: the statistics are counted
    // again); the list, the highlights, the bubble and the commands follow.
    void RafraichisApresReglages(bool reglages, bool filtres, bool autre);
    // The underlines of every shown sentence take the list mode, then are shown or hidden.
    void RafraichisPhrases();

    // ---- Status texts. The status bar: the prism's title when one is shown, else the counts of the
    // text ("12 / 40 phrases   … mots   … caractères   … détections"), the analysed sentences and the
    // active detections first while they differ from the totals. `affichage`: the window's display
    // while it is composed (when it was allowed).
    void AfficheStatsLocales(bool affichage = true);
    UniChaine DonneTexteStatsLocales() const;
    // Repaints the window, once however deeply the repaints nest, and only while it may be refreshed.
    void RafraichisAffichageUneFois();

    // ---- Relays to the window for the other modules.
    void DonneDetectionsSelectionnees(std::vector<ElementLDD*>& rangees) const;
    void SelectionneLignePrisme(const Prisme* prisme);
    void RafraichisListeDetections();

private:
    // The document's selection follows the view's: the selected token's, else the text selection's.
    void SelectionneDansDocument();
    void SelectionneTexteDansDocument();
    // The list is filtered again by the setting that hides ignored detections.
    void RefiltreListe();
    static inline bool saFermetureEnCours = false;
    bool monGardeResynchro = false;
    bool monRafraichissementEnCours = false;
    // ==== end of window and settings events

    // ==== Detailed analysis
public:
    // A click on line `ligne` of the window's tree (negative: outside the lines): the word of the
    // current sentence whose lines hold it becomes the selection.
    void CliqueLigneAnalyseDetaillee(int ligne);
    // The selected word reads with its analysis `numero` (from 0); nothing when that is the one shown,
    // out of range, or nothing is shown.
    void ChoisisAnalyse(int numero);
    // Prints the tree as shown; `tous`: one tree for each analysis of the selected word (the
    // sentence's first without one), then the word reads again as before.
    void ImprimeTousLesArbres(bool tous);

private:
    // The sentence's line of words and language detections, for the window (empty without sentences).
    void AfficheStatsAnalyse(bool impression);
    // The lines a word takes in the tree of its sentence (1 without analysis).
    static int DonneNombreLignesJeton(const Affichage& phrase, int jeton);
    // ==== end of detailed analysis

    // ==== Text view of the window
    // ==== end of text view

    // ==== Contextual bar and margin markers
    // ---- Contextual bar
public:
    // Neither language, typography nor style is the correction prism, and the prism shown, when
    // there is one, lists detections: the bar then offers both quick-settings buttons.
    bool EstEnModeAutre() const;
    // The alerts quick setting (true: the alerts are shown), from the shared linguistic preferences
    // of `reglages` (a corrector's settings) when they are the application's kind, else of the
    // application's, else the program's own.
    static bool DonneReglageRapideAlertes(PreferencesQuillaneMultiProjets* reglages);
    // The same for this corrector's settings.
    bool DonneReglageRapideAlertes() const;
    // ==== end of contextual bar and margin markers

    // ==== Correction bubble window
    // ==== end of correction bubble window

    // ==== The window's facade, commands and undo
    // ==== end of the window's facade, commands and undo

    // ==== Prism tree and favourites of the window
    // ==== end of prism tree and favourites of the window

    // ==== Window construction, edits and keys
    // ==== end of window construction, edits and keys

    // ==== Analyses at book length
    // ==== end of analyses at book length

    // ==== Prism settings and panel questions
public:
    // A quick setting of a prism changed in its panel: the item takes the value, the prisms' settings
    // are stored and the current prism is shown again, so that the detections follow at once.
    void AppliqueChoixReglage(InterfaceReglage* reglage, int valeur);
    // ==== end of Prism settings and panel questions
};
