#pragma once

// One screen of the illustrated dictionary: the picture, and over it the numbered labels of what it
// shows, in three modes (0 the picture alone, 1 red points whose labels the mouse reveals, 2 every
// label). A click selects a label; the selected label opens a bubble with its name, its definition
// and a speaker button that plays its pronunciation. The geometry is GeometrieVisuel's; this view
// only paints it and tests clicks against the hit regions of its last drawing.

#include "GeometrieVisuel.h"
#include "LecteurOgg.h"

#include "fondrel/UniChaine.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"

#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CelluleSelectionMot;
class QMenu;
class QPainter;
class QSvgRenderer;

class EcranVisuel;

// The page that holds the screen; both messages are optional, their defaults do nothing.
class IEcranVisuelDelegue {
public:
    virtual ~IEcranVisuelDelegue() = default;
    // After every change of selection.
    virtual void ecranVisuelDidChangeSelection(EcranVisuel* /*ecran*/) {}
    // A label's name just clicked, or a word clicked in the bubble.
    virtual void ecranVisuelDidChangeSelection(const UniChaine& /*texte*/) {}
    // Back to the thumbnails.
    virtual void afficherVueVignettes(EcranVisuel* /*ecran*/) {}
};

// The speaker button keeps the time of the click that pressed it: clicks queued while a sound played
// carry earlier times than the end of that sound.
class BoutonHautParleur : public QToolButton {
public:
    explicit BoutonHautParleur(QWidget* parent);
    unsigned long DonneHorodatage() const { return monHorodatage; }

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    unsigned long monHorodatage = 0;
};

class EcranVisuel : public QWidget {
    Q_OBJECT
public:
    struct ZoneSensible {
        std::uint32_t idEtiquette = 0;
        visuel::RectangleVisuel rect;
    };

    // Over the shared picture data (null: nothing is ever shown).
    explicit EcranVisuel(const visuel::DonneesVisuelFormatQuillane* donnees, QWidget* parent = nullptr);
    ~EcranVisuel() override;

    void setMenu(QMenu* menu);
    void setCopyrightEstAffichay(bool affiche);
    bool copyrightEstAffichay() const { return monCopyrightEstAffichay; }
    void setModeAffichage(int mode);
    int modeAffichage() const { return monModeAffichage; }
    void afficherEcranPourRequete(std::uint32_t etiquette, std::uint32_t selection);
    void afficherEcran(const visuel::IdEcran& ecran, std::uint32_t selection);
    std::uint32_t ecranAffichay() const { return monIdEtiquette; }
    UniChaine cheminThematiquePourEtiquette(int etiquette) const;
    visuel::RectangleVisuel donneImageRect() const;

    void setEtiquetteSelectionnee(std::uint32_t etiquette);
    std::uint32_t etiquetteSelectionnee() const { return monEtiquetteSelectionnee; }
    void setDelegate(IEcranVisuelDelegue* delegue) { monDelegate = delegue; }
    IEcranVisuelDelegue* delegate() const { return monDelegate; }

    // A click on the speaker button at the event time given (ms); earlier than the end of the last
    // pronunciation, it is ignored.
    void prononcerEtiquette(unsigned long horodatage);
    void jouerOgg(LecteurOggWrapper& lecteur, unsigned long horodatage);

    // What makes the players (LecteurOgg::Cree) and reads the wall clock in ms: tests observe them.
    void MetsFabriqueLecteur(std::function<LecteurOgg*(std::shared_ptr<sdd::TamponMemoire>)> fabrique);
    void MetsHorloge(std::function<double()> horloge);

    const std::vector<ZoneSensible>& DonneZonesSensibles() const { return mesToolTips; }
    const visuel::RectangleVisuel& DonneBulleSelection() const { return maBulleSelection; }
    std::uint32_t DonneSourisSurPoint() const { return maSourisSurPoint; }
    CelluleSelectionMot* DonneChampNom() const { return monNomEtiquette; }
    CelluleSelectionMot* DonneChampDefinition() const { return maDefinition; }
    BoutonHautParleur* DonneBoutonHautParleur() const { return monBoutonHautParleur; }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;

private:
    void setSelection(std::uint32_t etiquette);
    void Clic(visuel::PointVisuel point, int nombreClics);
    void MetsImage(const sdd::TamponMemoire& image);
    // The pointing hand over the hit regions, less the bubble.
    void ChoisisCurseur(visuel::PointVisuel point);

    // Drawing (y downwards, in points).
    void drawFiletsInRect(QPainter& p, const visuel::RectangleVisuel& image);
    void drawPointsInRect(QPainter& p, const visuel::RectangleVisuel& image);
    void drawFilet(QPainter& p, std::uint32_t etiquette, visuel::PointVisuel de, visuel::PointVisuel a, int direction);
    void drawFiletPoint(QPainter& p, const visuel::CoordonneeEtiquette& point, const visuel::PositionEtiquette& place,
                        const visuel::RectangleVisuel& cadre);
    void drawFiletLienEtiquette(QPainter& p, const visuel::FiletLienEtiquette& lien, const visuel::RectangleVisuel& cadre);
    void drawFiletCrochet(QPainter& p, const visuel::CrochetEtiquette& crochet, const visuel::PositionEtiquette& place,
                          const visuel::RectangleVisuel& cadre);
    void drawFiletIllustration(QPainter& p, const visuel::FiletIllustration& filet);
    void drawPoint(QPainter& p, std::uint32_t etiquette, double x, double y, const visuel::RectangleVisuel& cadre);
    visuel::GeometrieCrochet drawCrochet(QPainter& p, const visuel::CrochetEtiquette& crochet,
                                         const visuel::RectangleVisuel& cadre);
    void drawCrochetSpecial(QPainter& p, std::uint32_t etiquette);
    void drawCopyright(QPainter& p, const QRect& sale);
    visuel::RectangleVisuel Cadre(std::uint32_t illustration) const;
    // The colour of an element of a label: full for no selection, half for another's, black for its own.
    QColor Couleur(std::uint32_t etiquette, QColor normale) const;

    const visuel::DonneesVisuelFormatQuillane* mesDonnees;
    std::vector<ZoneSensible> mesToolTips;
    CelluleSelectionMot* monNomEtiquette;
    CelluleSelectionMot* maDefinition;
    BoutonHautParleur* monBoutonHautParleur;
    bool monCopyrightEstAffichay = false;
    int monModeAffichage = 2;
    visuel::PointVisuel monDernierClic{-1, -1};
    visuel::IdEcran monIdEcran;
    std::uint32_t monIdEtiquette = 0;
    std::unique_ptr<QSvgRenderer> monImage;
    visuel::RectangleVisuel maBulleSelection;
    std::uint32_t maSourisSurPoint = 0;
    IEcranVisuelDelegue* monDelegate = nullptr;
    std::uint32_t monEtiquetteSelectionnee = 0;
    int monSonSelection = 0; // the speaker button's tag
    double maDernierePrononciation = 0;
    std::function<LecteurOgg*(std::shared_ptr<sdd::TamponMemoire>)> maFabriqueLecteur;
    std::function<double()> monHorloge;
};
