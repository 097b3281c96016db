#pragma once

// FenCorrecteurCocoa: the corrector window's controller. For now it holds what draws the detections:
// the text's layout manager (whose delegate it is), the rule that turns an underline record into
// drawing attributes and colours, the margin markers' images and the highlight of the markers selected
// in the margin. The text view, the ruler and the panels join it as the window is built.
//
// Main thread only.

#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/fenetre/AttributsSouligne.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"

#include <QColor>
#include <QObject>
#include <QPixmap>

#include <memory>
#include <vector>

class CtrlCorrecteurImpl;
class InfoDetect;
class QTextDocument;
class Souligne;
class SouligneCocoa;

class FenCorrecteurCocoa : public QObject, public QuilLayoutManagerDelegue {
    Q_OBJECT
public:
    // The colour of the highlight of the markers selected in the margin.
    static QColor CouleurMarqueursSelectionnes();

    explicit FenCorrecteurCocoa(CtrlCorrecteurImpl* controleur = nullptr, QObject* parent = nullptr);
    ~FenCorrecteurCocoa() override;

    CtrlCorrecteurImpl* controleur() const { return monControleur; }
    QuilLayoutManager* layoutManager() const { return monLayoutManager.get(); }
    // The text the marks are laid over (the text view's document); null: none.
    void MetsDocument(QTextDocument* document);

    // ---- Underlines
    // A window underline (group 0, flags hidden and retained), owned by the caller.
    static SouligneCocoa* CreeSouligne(InfoDetect* conteneur, int premier, int dernier);
    // The drawing attributes of an underline: its handle, the toolkit's underline style, and its
    // style word and colour, or its break word and colour.
    static AttributsTemporaires donneAttributsSouligne(const Souligne& souligne);
    // The colour of an index of the marks' table with its alpha flags; invalid for an unknown index.
    static QColor NSColorAvecCouleurSouligne(const CouleurSouligne& couleur);
    // Lays an underline's attributes over [debut, fin) when its style shows it (clearing its hidden
    // flag); nothing for an empty range or one past the text.
    void AfficheSouligne(Souligne& souligne, int debut, int fin);
    // Every temporary attribute over [debut, fin) goes.
    void EffaceAttributsTemporaires(int debut, int fin);

    // ---- Margin markers
    // The image of a marker kind; null for another kind.
    static QPixmap imageAvecTypeMarqueur(eTypeMarqueur type);
    // The highlights of the previously selected markers go, then each marker of `marqueurs` is
    // highlighted from the start of its first token to the end of its last.
    void selectionneMarqueurs(const std::vector<Marqueur*>& marqueurs);
    const std::vector<Marqueur*>& DonneMarqueursSelectionnes() const { return mesMarqueursSelectionnes; }

    // ---- Delegate of the layout manager
    void layoutManagerInvalidateDisplayForCharacterRange(QuilLayoutManager* gestionnaire, int debut,
                                                         int longueur) override;

signals:
    // The drawing of a character range must be redone (the margin follows it).
    void affichageInvalide(int debut, int longueur);

private:
    CtrlCorrecteurImpl* monControleur;
    std::unique_ptr<QuilLayoutManager> monLayoutManager;
    // Not owned: the markers belong to the controller's marker manager.
    std::vector<Marqueur*> mesMarqueursSelectionnes;
};
