#pragma once

// IFenCorrecteur: what the corrector's controller asks of its window, and what the application asks
// of a corrector window when it quits. Main thread only. At quit the application marks every
// corrector window as about to quit and asks whether it may close; a window that refuses answers
// later through RepondsDemandeQuitter.
//
// Positions are UTF-16 units of the window's text; a range (debut, fin) is [debut, fin). Objects that
// the Cree… operations return belong to the caller.

#include "correcteur/fenetre/IGestionnaireUndo.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <utility>
#include <vector>

class CorrDetectionsMultiples;
class ElementLDD;
class FenAlerte;
class FenAnaDet;
class InfoDetect;
class Marqueur;
class Prisme;
class Separateur;
class Souligne;
class Tooltip;
struct SelectionEtiquetteMarqueur;

class IFenCorrecteur : public IGestionnaireUndo {
public:
    using Empan = std::pair<int, int>;

    ~IFenCorrecteur() override = default;

    // ---- Quit
    // The application is quitting: the next close question is part of the quit.
    virtual void MetsOnVaQuitter(bool onVaQuitter) = 0;
    // May the window close now? False delays the quit until RepondsDemandeQuitter.
    virtual bool FenetreDoitFermer() = 0;
    // The delayed answer to the quit question: true lets the application quit. Nothing when no quit
    // waits for it.
    virtual void RepondsDemandeQuitter(bool quitter) = 0;

    // ---- Text
    // Colour codes: 2 grey, 3 light grey, 4 blue, any other black.
    virtual void AjouteTexte(const UniChaine& texte, int couleur, int position) = 0;
    // Removes [debut, fin); fin -1: up to the end.
    virtual void EffaceTexte(int debut, int fin) = 0;
    virtual void VideEditeur() = 0;
    // Colours `longueur` characters from debut.
    virtual void ColoreTexte(int debut, int longueur, int couleur) = 0;
    // Replaces the range without taking it for a user edit; the new text keeps the colour found at
    // debut.
    virtual void RemplaceTexte(int debut, int fin, const UniChaine& texte) = 0;
    virtual unsigned DonneLongueur() const = 0;
    virtual UniChaine DonneTexte() const = 0;
    virtual UniChaine DonneSousChaine(int debut, int fin) const = 0;
    virtual UniChaine DonneTexteSelectionne() const = 0;
    virtual void MetsFocusSurTexte() = 0;
    // Makes the text editable by the user (with undo) or not.
    virtual void MetsEditable(bool editable) = 0;

    // ---- Selection and scrolling
    virtual void DonneSelection(int& debut, int& fin) const = 0;
    // Selects (debut, fin); with defiler, scrolls to (plageDebut, plageFin) when avecPlage, else to
    // the selection; with indicateur, flashes the selection.
    virtual void SelectionneTexte(int debut, int fin, bool defiler, bool auMilieu, bool avecPlage,
                                  int plageDebut, int plageFin, bool indicateur) = 0;
    // An empty selection at 0.
    virtual void DeselectionneTexte() = 0;
    virtual void DefileJusqua(int debut, int fin, bool auMilieu) = 0;
    virtual void DefileJusquaSelection(bool auMilieu) = 0;

    // ---- Underlines, highlights, separators and margin markers
    virtual Souligne* CreeSouligne(InfoDetect* conteneur, int premier, int dernier) = 0;
    // Draws an underline over [debut, fin) (nothing for an empty range or one past the text) and
    // clears its hidden flag once drawn; the record stays the controller's.
    virtual void AfficheSouligne(Souligne& souligne, int debut, int fin) = 0;
    // The underline over the one character at `position`.
    virtual void AfficheSoulignePosition(Souligne& souligne, int position) = 0;
    // Removes underlines and highlights over the range (nothing for an empty range or one past the
    // text).
    virtual void EffaceAttributsTemporaires(int debut, int fin) = 0;
    // Forgets the underlines drawn before the text was laid out again.
    virtual void InvalideVieuxSoulignes() = 0;
    // A background highlight: `rgb` (three bytes) when given, else the prism's own colour, else the
    // settings' colour (the secondary one when asked); fondSeul puts the colour alone.
    virtual void Surligne(int debut, int fin, bool secondaire, const Prisme* filtre, const std::uint8_t* rgb,
                          bool fondSeul) = 0;
    // debut -1: the whole text.
    virtual void RetireSurlignage(int debut, int fin) = 0;
    virtual Separateur* CreeSeparateur() = 0;
    virtual void AfficheSeparateur(Separateur* separateur, int position) = 0;
    virtual void AjouteMarqueur(Marqueur* marqueur) = 0;
    virtual void SelectionneMarqueurs(const std::vector<Marqueur*>& marqueurs) = 0;
    // Geometry asked by the margin: the characters shown between two heights, the visible
    // characters, the height of a marker label's image (on the line of the label's first character)
    // and of the line holding a character.
    virtual Empan DonneEmpanCaracteresSelonY(Empan hauteurs) const = 0;
    virtual Empan DonneEmpanCaracteresVisibles() const = 0;
    virtual Empan DonneEmpanVerticalImage(const SelectionEtiquetteMarqueur& etiquette) const = 0;
    virtual Empan DonneEmpanVerticalLigne(int position) const = 0;

    // ---- Bubble and detailed analysis
    virtual Tooltip* CreeTooltip() = 0;
    // Shows the bubble at its target (scrolling there when defiler) or hides it.
    virtual void AfficheTooltip(bool defiler) = 0;
    virtual FenAnaDet* CreeFenAnaDet() = 0;

    // ---- List of detections
    virtual void RafraichisListeDetections() = 0;
    virtual void SelectionneDetectionDansListe(ElementLDD* element, bool ouvreFermeParent) = 0;
    virtual void DeselectionneDetectionDansListe(ElementLDD* element) = 0;
    virtual void DonneDetectionsSelectionnees(std::vector<ElementLDD*>& elements) const = 0;
    virtual void CentreSelectionDansListe() = 0;
    virtual void InitScrollListe(bool initialise) = 0;
    // −1 up, anything else down.
    virtual void NavigueDansListe(int sens) = 0;
    virtual bool FocusEstDansListe() const = 0;
    virtual void ChangeDeModeDetections(int mode) = 0;
    // The window runs the treatment in slices.
    virtual void CommenceDetectionsMultiples(CorrDetectionsMultiples* traitement) = 0;

    // ---- Prisms
    virtual void SelectionneLignePrisme(const Prisme* prisme) = 0;
    virtual void AffichePrismeRepartition(const Prisme* prisme) = 0;
    virtual void AjusteListeDesPrismes() = 0;
    virtual void RafraichirArborescencePrisme() = 0;
    virtual void RafraichisStatsListePrisme() = 0;
    virtual bool FocusEstDansPanneauPrisme() const = 0;

    // ---- Window
    // Activates the application and brings the window to the front as key window.
    virtual void AfficheAuPremierPlan() = 0;
    virtual void AfficheTitre(const UniChaine& texte) = 0;
    virtual void AfficheStatsLocales(const UniChaine& texte) = 0;
    virtual void ActiveImpression() = 0;
    virtual void DesactiveImpression() = 0;
    virtual bool EstVisible() const = 0;
    // The parent of the corrector's alerts (null: alerts without parent).
    virtual FenAlerte* DonneFenAlerte() = 0;
    // The window is about to be deleted while it may still be shown: it lets go of its views' data
    // and hides itself.
    virtual void PrepareDestructionMalpropre() = 0;
    // The enabled commands (mask of command bits).
    virtual void MetsActifs(std::uint64_t masque) = 0;
    // Presses the button that carries the command.
    virtual void SimuleClicSurBouton(std::uint64_t commande) = 0;
    virtual void AjusteLargeurBarreEtat() = 0;
    virtual void RafraichirAffichage() = 0;
    virtual void RafraichisToi() = 0;

    // ---- Contextual bar and details panel
    // The mail-check bar.
    virtual void AfficheBarreQuilOups() = 0;
    // The host application's name and icon.
    virtual void AjusteInfosTexteur() = 0;
    virtual void AjusteChampsLangue() = 0;
    virtual void AjusteBoutonsLangue(bool drapeau, int langue) = 0;
    virtual void AjusteBoutonsReglRapide() = 0;
    // The settings preset that the linguistic settings match.
    virtual void MetsChoixReglages(unsigned short choix) = 0;
    virtual void MetsReglRapideAlertes() = 0;
};
