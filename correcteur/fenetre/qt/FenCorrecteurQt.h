#pragma once

// FenCorrecteurQt: the corrector window the application makes for a corrector controller. A small
// object that owns the window controller (FenCorrecteurCocoa) and turns each call of the controller's
// window interface into one call to that controller, to one of its views (the text view, the list of
// detections, the contextual bar) or into a window-side object (bubble, underline, separator,
// margin marker, detailed-analysis window). It is also the application's module window of the
// corrector.
//
// The application gives it to the controller (CtrlCorrecteur::MetsFenetre), which owns it. Its
// destructor hides the window without closing it: a close would ask the controller, which is the
// one deleting the window, to close.
//
// Quit: the composition registers the window with the application's quit (InscritQuitter); the
// window answers whether it may close, and gives the delayed answer through the given function.
//
// Main thread only, except CreeSouligne (see there).

#include "application/modules/FenCorrecteur.h"

#include <QColor>
#include <QPointer>

#include <functional>
#include <memory>

class CtrlCorrecteurImpl;
class FenCorrecteurCocoa;
class QObject;
class QTimer;
class TooltipCocoa;

class FenCorrecteurQt final : public FenCorrecteur {
public:
    // Makes and loads the window for `controleur` (not null); throws std::invalid_argument without a
    // controller.
    explicit FenCorrecteurQt(CtrlCorrecteurImpl* controleur);
    ~FenCorrecteurQt() override;

    FenCorrecteurCocoa* DonneControleurCocoa() const { return monControleurCocoa.get(); }

    // The colour of a colour code: 2 grey, 3 light grey, 4 blue, any other black.
    static QColor CouleurDeCode(int code);

    // ---- Quit: `inscription` is kept as long as the window (its end withdraws the registration);
    // `reponse` carries the delayed answer of a quit question.
    void InscritQuitter(std::shared_ptr<void> inscription, std::function<void(bool quitter)> reponse);
    bool EstOnVaQuitter() const { return monOnVaQuitter; }
    bool EstOnVaQuitterRecu() const { return monOnVaQuitterRecu; }

    // The last input event's type (mouse or not decides who opened the bubble); 0 before any.
    int DonneTypeEvenementCourant() const { return monTypeEvenementCourant; }
    void MetsTypeEvenementCourant(int type) { monTypeEvenementCourant = type; }
    // The range of the brief find indicator, while it shows; (0, 0) otherwise.
    std::pair<int, int> DonneIndicateur() const;

    // ---- IGestionnaireUndo
    void CommenceGroupeUndo(const UniChaine& libelle) override;
    void AjouteOperationUndo(OperationUndo* operation) override;
    void TermineGroupeUndo() override;
    void ApresChargementTexte() override {}
    bool PeutUndo() const override;
    bool PeutRedo() const override;
    void VideUndo() override;

    // ---- Quit
    void MetsOnVaQuitter(bool onVaQuitter) override;
    bool FenetreDoitFermer() override;
    void RepondsDemandeQuitter(bool quitter) override;

    // ---- Text
    void AjouteTexte(const UniChaine& texte, int couleur, int position) override;
    void EffaceTexte(int debut, int fin) override;
    void VideEditeur() override;
    void ColoreTexte(int debut, int longueur, int couleur) override;
    void RemplaceTexte(int debut, int fin, const UniChaine& texte) override;
    unsigned DonneLongueur() const override;
    UniChaine DonneTexte() const override;
    UniChaine DonneSousChaine(int debut, int fin) const override;
    UniChaine DonneTexteSelectionne() const override;
    void MetsFocusSurTexte() override;
    void MetsEditable(bool editable) override;

    // ---- Selection and scrolling
    void DonneSelection(int& debut, int& fin) const override;
    void SelectionneTexte(int debut, int fin, bool defiler, bool auMilieu, bool avecPlage, int plageDebut,
                          int plageFin, bool indicateur) override;
    void DeselectionneTexte() override;
    void DefileJusqua(int debut, int fin, bool auMilieu) override;
    void DefileJusquaSelection(bool auMilieu) override;

    // ---- Underlines, highlights, separators and margin markers
    // A plain window underline (hidden and retained): callable from the engine's threads, as it
    // touches no widget nor anything shared.
    Souligne* CreeSouligne(InfoDetect* conteneur, int premier, int dernier) override;
    void AfficheSouligne(Souligne& souligne, int debut, int fin) override;
    void AfficheSoulignePosition(Souligne& souligne, int position) override;
    void EffaceAttributsTemporaires(int debut, int fin) override;
    void InvalideVieuxSoulignes() override;
    void Surligne(int debut, int fin, bool secondaire, const Prisme* filtre, const std::uint8_t* rgb,
                  bool fondSeul) override;
    void RetireSurlignage(int debut, int fin) override;
    Separateur* CreeSeparateur() override;
    void AfficheSeparateur(Separateur* separateur, int position) override;
    void AjouteMarqueur(Marqueur* marqueur) override;
    void SelectionneMarqueurs(const std::vector<Marqueur*>& marqueurs) override;
    Empan DonneEmpanCaracteresSelonY(Empan hauteurs) const override;
    Empan DonneEmpanCaracteresVisibles() const override;
    Empan DonneEmpanVerticalImage(const SelectionEtiquetteMarqueur& etiquette) const override;
    Empan DonneEmpanVerticalLigne(int position) const override;

    // ---- Bubble and detailed analysis
    Tooltip* CreeTooltip() override;
    void AfficheTooltip(bool defiler) override;
    FenAnaDet* CreeFenAnaDet() override;

    // ---- List of detections (nothing while the window holds no list)
    void RafraichisListeDetections() override;
    void SelectionneDetectionDansListe(ElementLDD* element, bool ouvreFermeParent) override;
    void DeselectionneDetectionDansListe(ElementLDD* element) override;
    void DonneDetectionsSelectionnees(std::vector<ElementLDD*>& elements) const override;
    void CentreSelectionDansListe() override;
    void InitScrollListe(bool initialise) override;
    void NavigueDansListe(int sens) override;
    bool FocusEstDansListe() const override;
    void ChangeDeModeDetections(int mode) override;
    void CommenceDetectionsMultiples(CorrDetectionsMultiples* traitement) override;

    // ---- Prisms
    void SelectionneLignePrisme(const Prisme* prisme) override;
    void AffichePrismeRepartition(const Prisme* prisme) override;
    void AjusteListeDesPrismes() override;
    void RafraichirArborescencePrisme() override;
    void RafraichisStatsListePrisme() override;
    bool FocusEstDansPanneauPrisme() const override;

    // ---- Window
    void AfficheAuPremierPlan() override;
    void AfficheTitre(const UniChaine& texte) override;
    void AfficheStatsLocales(const UniChaine& texte) override;
    void ActiveImpression() override;
    void DesactiveImpression() override;
    bool EstVisible() const override;
    FenAlerte* DonneFenAlerte() override { return this; }
    void PrepareDestructionMalpropre() override;
    void MetsActifs(std::uint64_t masque) override;
    void SimuleClicSurBouton(std::uint64_t commande) override;
    void AjusteLargeurBarreEtat() override;
    void RafraichirAffichage() override;
    void RafraichisToi() override;

    // ---- Contextual bar
    void AfficheBarreQuilOups() override;
    void AjusteInfosTexteur() override;
    void AjusteChampsLangue() override;
    void AjusteBoutonsLangue(bool drapeau, int langue) override;
    void AjusteBoutonsReglRapide() override;
    void MetsChoixReglages(unsigned short choix) override;
    void MetsReglRapideAlertes() override;

    // ---- Module window
    QWidget* DonneFenetre() const override;
    void Affiche() override {}
    void Ferme() override {}
    void Rafraichis() override {}
    void OublieAgentTexteur() override {}
    void MetsAgentTexteur(DocumentAppli*) override {}
    bool EstFenetrePrincipale() const override;
    bool EstDisponible() const override { return true; }
    void AjustePolice() override;

private:
    // The window's text view refreshes its hover zones, unless a treatment of several detections runs.
    void RafraichisZones();

    CtrlCorrecteurImpl* monCtrl;
    std::unique_ptr<FenCorrecteurCocoa> monControleurCocoa;
    // The controller's bubble (not owned).
    TooltipCocoa* maBulle = nullptr;
    std::unique_ptr<QObject> monFiltreEvenements;
    int monTypeEvenementCourant = 0;
    std::unique_ptr<QTimer> monMinuterieIndicateur;
    std::pair<int, int> monIndicateur{0, 0};
    std::shared_ptr<void> monInscriptionQuitter;
    std::function<void(bool)> maReponseQuitter;
    bool monOnVaQuitter = false;
    bool monOnVaQuitterRecu = false;
};
