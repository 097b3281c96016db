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

#include "application/modules/CtrlCorrecteur.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/ListeDetectionsCorrecteur.h"
#include "fondrel/Abonnement.h"
#include "fondrel/Alertes.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Affichage;
class OccVariante;
class DocumentCorrige;
class FenAlerte;
class Phrase;
struct ContexteChargement;
struct SigneJumele;
class InfoDetect;
class Souligne;
class FluxPhrasesAnalysees;
class IFenCorrecteur;
class PreferencesQuillaneMultiProjets;
class Prisme;
class ReceveurPeutFermerFenetre;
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
    // Appli's window (owned from now on; null forgets the current one without deleting it). The
    // window is driven through its IFenCorrecteur side; a window without one shows nothing.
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
    // Steps kept in place for the repetition groups, which a new reading of a sentence changes.
    void RetirePhraseRepetitions(const Affichage* /*phrase*/) {}
    void AjoutePhraseRepetitions(const Affichage* /*phrase*/) {}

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

    // ---- Window events and settings (the window's issue fills them in)
    void FenetreDevientPrincipale() override;
    void ApplicationDevientInactive() override;
    void TraiteChangementReglages(unsigned masque) override;
    void TraiteChangementDicosPerso(const ChangementDicosPerso& changement) override;
    void AppliqueReglagesAffichage(bool bulle, bool surlignes, bool soulignes) override;
    void ExecuteCommande(unsigned commande, int a, int b, int c) override;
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

    // ---- Detection rows
    // Files new variant occurrences under their sets' rows (a step kept in place: the list's variant
    // sets come with the correction groupings).
    void AjouteJeuxDeVariantes(const std::vector<OccVariante*>& /*occurrences*/) {}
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

    // ---- Steps kept in place for the remembered ranges of ignored detections.
    void MemorisePlageIgnoree(Affichage* /*phrase*/, int /*debut*/, int /*fin*/) {}
    void OubliePlageIgnoree(Affichage* /*phrase*/, int /*debut*/, int /*fin*/) {}
    bool EstPlageIgnoree(const Affichage* /*phrase*/, int /*debut*/, int /*fin*/) const { return false; }

    // ---- Resets
    void ReinitialiseSelection();
    void VideStatistiques(bool avecGuillemets);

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
    // Selects a token of the current sentence.
    void SelectionneJeton(int jeton);
    // Selects a range of the view as a range (no token current).
    void SelectionneTexte(int debut, int fin);
    void DeselectionneTout();
    // The paired signs of each zone, as the last load found them.
    const std::vector<std::vector<SigneJumele>>& DonneSignesJumeles() const { return mesSignesJumeles; }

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
    // The shown sentence holding a position of a document zone; null when none does.
    Affichage* DonnePhraseAPositionDocument(int zone, int position) const;
    // A correction changed the length of the sentence at `jeton` by `decalage`: the paired signs of
    // its zone after the token, and the span bounds after its start, move.
    void DecaleSignes(const Affichage* phrase, int jeton, int decalage);

private:
    void EstPrevenu(int code, void* donnees) override;
    PreferencesQuillaneMultiProjets* DonneReglages() const;
    // Whether Appli lists this corrector among its own.
    bool EstCorrecteurDeLAppli() const;
    void FinAnalyse();
    void Echec(DocumentAppli* document);
    void OublieFenetre();
    // The prisms of the favourite identifiers that exist, in order.
    void ReconstruisFavoris();

    // Steps kept in place for the parts of the corrector that come later.
    void AjouteStatistiquesPhrase(Affichage*) {}
    // The statistics count one more case of a prism and of each of its ancestors.
    void CompteCasPrisme(const Prisme* /*prisme*/) {}
    // A quotation span is highlighted with the quotations prism and the default colour.
    void SurligneGuillemets(const Borne& /*plage*/) {}
    // A range gets its row in the list of a prism's results.
    void AjouteResultatPrisme(const Borne& /*plage*/, const Prisme* /*prisme*/) {}
    void AfficheSurlignes() {}
    void ValideEdition() {}
    bool ExistentPlagesMemorisees() const { return false; }
    void ChargeEtatDocument() {}
    void SauvegardeEtatDocument(bool /*elaguer*/) {}
    void ChangeDeModeCorr(bool /*forcer*/ = false) {}
    ElementLDDParent* DonneRegroupementLangue(ElementLDDParent* /*rangee*/, eLangue /*langue*/) { return nullptr; }
    void AjusteCommandes() {}
    void FermeAnalyseDetaillee() {}

    // Before the flow: the records' rows leave the list when the records go, so the list goes last.
    ListeDetectionsCorrecteur maListeDetections;
    std::unique_ptr<FluxPhrasesAnalysees> monFlux;
    PreferencesQuillaneMultiProjets* mesReglages = nullptr;

    // Window: one of the two owners is set; maFenetre is its IFenCorrecteur side, or null.
    std::unique_ptr<FenCorrecteur> maFenModule;
    std::unique_ptr<IFenCorrecteur> maFenetreSeule;
    IFenCorrecteur* maFenetre = nullptr;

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
    int monJetonCourant = -1;
    int mesCurseursArticles[2] = {0, 0};
    std::uint64_t mesMasquesCommandes[2] = {0, 0};
    bool monAnalyseDetailleeVide = true;
    unsigned short mesDrapeauxBulle = 0;
    int monDebutSelection = 0;
    int monFinSelection = 0;
    bool monGardeFenetre = false;
    bool monSelectionParPlage = false;
    bool monEditionEnAttente = false;
    // The view is being laid again (selection changes are not the user's).
    bool monReetalement = false;
    bool monRafraichissementPermis = true;
    std::vector<std::vector<SigneJumele>> mesSignesJumeles;

    // Statistics: the quotation spans survive a reset without quotations.
    std::vector<Borne> mesGuillemets;

    std::vector<UniChaine> mesIdFavoris;
    std::vector<const Prisme*> mesFavoris;

    // Rows of the list owned here: the groups of identical cases, the style sub-sections.
    std::map<CleNoeudDM, std::unique_ptr<DetectionMultiple>> mesGroupes;
    std::map<CleNoeudDM, tEtatSouligne> mesEtatsIdentite;
    std::map<const Prisme*, std::unique_ptr<ElementLDDTitreDeSection>> mesSousSections;
    const Prisme* monPrismeCorrection = nullptr;
    // The prism shown in the list, when one is (monPrismeAfficheActif).
    const Prisme* monPrismeAffiche = nullptr;
    bool monPrismeAfficheActif = false;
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
};
