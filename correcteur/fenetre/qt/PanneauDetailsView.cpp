/*
 * Shows one details panel at a time below a title bar with its navigation buttons and a language
 * toggle. The arrows do not install a panel: they select the neighbouring item in the outline,
 * having set the slide direction that setPanneau reads if it is called meanwhile. Panels are only
 * borrowed, so each sliding wrapper must let go of its panel before it is deleted. Whether a
 * neighbour exists is stored by ajustePrecedentSuivant and combined with the window's activation
 * each time the buttons are adjusted.
 */
#include "correcteur/fenetre/qt/PanneauDetailsView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "vitrane/CouleursQt.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/ImagesNommees.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* CreeBouton(QWidget* parent, QStyle::StandardPixmap icone, const char* bulle) {
    auto* bouton = new QToolButton(parent);
    bouton->setIcon(parent->style()->standardIcon(icone));
    bouton->setAutoRaise(true);
    bouton->setToolTip(VersQString(_Tr(bulle, "Panneau de détails")));
    // A click on the button leaves the keyboard focus where it was.
    bouton->setFocusPolicy(Qt::NoFocus);
    return bouton;
}

} // namespace

// The title's buttons and label take maVueTitre as parent while the members are being initialised,
// so the class must declare it before them.
PanneauDetailsView::PanneauDetailsView(QWidget* parent)
    : QWidget(parent), monConteneurPanneau(new DCConteneurDePanneauxGlissants(this)),
      maVueTitre(new QWidget(this)),
      monBoutonPrecedent(CreeBouton(maVueTitre, QStyle::SP_ArrowUp, "Panneau précédent")),
      monBoutonSuivant(CreeBouton(maVueTitre, QStyle::SP_ArrowDown, "Panneau suivant")),
      monBoutonRetour(CreeBouton(maVueTitre, QStyle::SP_ArrowBack, "Retour à la liste des prismes")),
      monBoutonPrisme(new QToolButton(maVueTitre)), monTitrePanneau(new QLabel(maVueTitre)),
      monConteneurBoutonsLangue(new QWidget(this)), maLangueChoisie(langueInterface()) {
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);

    auto* titre = new QHBoxLayout(maVueTitre);
    titre->setContentsMargins(4, 2, 4, 2);
    titre->setSpacing(2);
    monBoutonPrisme->setAutoRaise(true);
    monBoutonPrisme->setIconSize(QSize(18, 18));
    monBoutonPrisme->setFocusPolicy(Qt::NoFocus);
    QFont police(QStringLiteral("HelveticaNeue"));
    police.setPointSizeF(18);
    monTitrePanneau->setFont(police);
    monTitrePanneau->setTextInteractionFlags(Qt::NoTextInteraction);
    // A long name at this size goes on two lines rather than being cut.
    monTitrePanneau->setWordWrap(true);
    titre->addWidget(monBoutonRetour);
    titre->addWidget(monBoutonPrisme);
    // The stretch gives the title all the spare width and keeps the two arrows at the right end.
    titre->addWidget(monTitrePanneau, 1);
    titre->addWidget(monBoutonPrecedent);
    titre->addWidget(monBoutonSuivant);
    disposition->addWidget(maVueTitre);

    // The toggle starts hidden; it is pinned over its box's whole width.
    auto* boite = new QHBoxLayout(monConteneurBoutonsLangue);
    boite->setContentsMargins(8, 0, 8, 1);
    maBasculeLangue = new DCBasculeLangue(langueInterface(), monConteneurBoutonsLangue);
    maBasculeLangue->metsAction([this](int langue) { toggleLangue(langue); });
    boite->addWidget(maBasculeLangue);
    monConteneurBoutonsLangue->setVisible(false);
    disposition->addWidget(monConteneurBoutonsLangue);
    // The container alone stretches, so it takes up the height that the language box leaves when
    // hidden.
    disposition->addWidget(monConteneurPanneau, 1);

    connect(monBoutonPrecedent, &QToolButton::clicked, this, [this] { afficherPanneauDetailsPrecedent(); });
    connect(monBoutonSuivant, &QToolButton::clicked, this, [this] { afficherPanneauDetailsSuivant(); });
    connect(monBoutonRetour, &QToolButton::clicked, this, [this] { emit retourDemande(); });
    ajusteBoutonsFenetreActive();
}

PanneauDetailsView::~PanneauDetailsView() {
    // The panels belong to their factory: the container must not delete them with itself.
    if (monConteneurPanneau)
        for (auto* glissant :
             monConteneurPanneau->findChildren<DCPanneauGlissant*>(Qt::FindDirectChildrenOnly))
            glissant->metsContenu(nullptr);
}

// Any setting other than English counts as French.
eLangue PanneauDetailsView::langueInterface() {
    return PrefsLingPub::Commun()->DonneLangueInterface() == PrefsLingPub::kLangueInterfaceAnglais
               ? kAnglais
               : kFrancais;
}

void PanneauDetailsView::setPanneau(PanneauDetails* panneau, const QString& titre,
                                    std::shared_ptr<ItemPrisme> prisme) {
    monPanneau = panneau;
    // Sharing the item keeps a favourite alive after its removal from the group, so the arrows can
    // still start from it.
    monPrisme = std::move(prisme);
    // Going to the next panel slides upwards and to the previous one downwards. Outside
    // afficheVoisin the mode is kSansAnimation, and the null animation goes with it.
    const DCAnimationDePanneauGlissant* animation =
        monModeDeChangementDePanneau == kVersLeSuivant
            ? DCAnimationDePanneauGlissantVersLeHaut::animationPanneau()
        : monModeDeChangementDePanneau == kVersLePrecedent
            ? DCAnimationDePanneauGlissantVersLeBas::animationPanneau()
            : nullptr;
    monTitrePanneau->setText(titre);
    const QPixmap image =
        monPrisme ? DonneImageNommee(QString::fromStdString(monPrisme->iconePrismeGrand(true))) : QPixmap();
    monBoutonPrisme->setIcon(QIcon(image));
    // Without an image the button is hidden, so that the title takes its place.
    monBoutonPrisme->setVisible(!image.isNull());

    // The panel shown before leaves its sliding panel once the new one is in.
    auto* glissant = new DCPanneauGlissant(monConteneurPanneau);
    // The wrapper takes the container's size before it receives the panel, so the panel does not
    // start from a default size.
    glissant->resize(monConteneurPanneau->size());
    // A null panel, or one that is not a widget, leaves the wrapper empty.
    if (auto* vue = dynamic_cast<QWidget*>(panneau))
        glissant->metsContenu(vue);
    // Must be read before the next call, which changes the displayed panel.
    DCPanneauGlissant* ancien = monConteneurPanneau->panneauAffiche();
    monConteneurPanneau->afficherPanneau(glissant, animation);
    if (ancien && ancien != glissant) {
        // The wrapper may be destroyed before the release runs; the guarded pointer then turns
        // null and nothing is done.
        QPointer<DCPanneauGlissant> garde(ancien);
        const auto libere = [garde] {
            if (garde && !garde->isVisible()) {
                // The panel is taken out first, otherwise deleting the wrapper would delete a
                // panel that belongs to the factory.
                garde->metsContenu(nullptr);
                garde->deleteLater();
            }
        };
        // During a slide the old panel is still on screen, so its release waits for the
        // container's signal. The wrapper is the connection's context object, which ends the
        // connection if the wrapper goes first.
        if (monConteneurPanneau->animationEnCours())
            connect(monConteneurPanneau, &DCConteneurDePanneauxGlissants::panneauAffichay, garde,
                    [libere](DCPanneauGlissant*) { libere(); });
        else
            libere();
    }
    rafraichirAffichage();
}

void PanneauDetailsView::rafraichirAffichage() {
    if (monPanneau)
        monPanneau->rafraichirAffichage();
    if (monConteneurPanneau)
        monConteneurPanneau->update();
}

// ---- Previous and next

ItemPrisme* PanneauDetailsView::voisinAvecPanneau(bool suivant) const {
    ItemPrisme* candidat = monPrisme.get();
    while (candidat) {
        // The step comes at the top of the loop, so the `continue` below moves on to another
        // candidate. The walk ends when the tree gives no further neighbour.
        candidat = suivant ? candidat->prismeSuivant() : candidat->prismePrecedent();
        if (!candidat)
            return nullptr;
        // Without a factory no candidate qualifies, and both arrows end up disabled.
        if (!mesPanneauxDetails || !mesPanneauxDetails->existePanneauDetailsAvecFiltre(candidat->filtre()))
            continue;
        // Visible in the tree: every ancestor below the top one is open.
        bool visible = true;
        // For a leaf under root, group and Style, this asks about Style, then the group, and stops
        // before the root. An item directly under the root has nothing to check and counts as
        // visible even without a tree.
        for (ItemPrisme* p = candidat->parent(); p && p->parent(); p = p->parent())
            if (!monArbrePrisme || !monArbrePrisme->estDeplie(p)) {
                visible = false;
                break;
            }
        if (visible)
            return candidat;
    }
    return nullptr;
}

ItemPrisme* PanneauDetailsView::prismePanneauDetailsPrecedent() const {
    return voisinAvecPanneau(false);
}

ItemPrisme* PanneauDetailsView::prismePanneauDetailsSuivant() const {
    return voisinAvecPanneau(true);
}

// Walks the tree once in each direction and keeps the two answers. They do not follow later
// changes by themselves: call this again when the shown prism, the open rows or the active items
// change.
void PanneauDetailsView::ajustePrecedentSuivant() {
    monPrecedentPossible = prismePanneauDetailsPrecedent() != nullptr;
    monSuivantPossible = prismePanneauDetailsSuivant() != nullptr;
    ajusteBoutonsFenetreActive();
}

void PanneauDetailsView::ajusteBoutonsFenetreActive() {
    // In an inactive window all three buttons are disabled, whatever the stored answers; these are
    // kept and apply again on activation.
    const bool active = window() && window()->isActiveWindow();
    monBoutonPrecedent->setEnabled(active && monPrecedentPossible);
    monBoutonSuivant->setEnabled(active && monSuivantPossible);
    monBoutonRetour->setEnabled(active);
}

void PanneauDetailsView::afficheVoisin(bool suivant) {
    // Set before the selection, because a setPanneau call made while the selection is handled
    // reads it to choose the slide.
    monModeDeChangementDePanneau = suivant ? kVersLeSuivant : kVersLePrecedent;
    if (ItemPrisme* voisin = voisinAvecPanneau(suivant)) {
        if (monArbrePrisme)
            monArbrePrisme->clearSelection();
        voisin->selectionne();
    }
    // Reset even when no neighbour was found, so that a panel chosen later by other means does not
    // slide.
    monModeDeChangementDePanneau = kSansAnimation;
}

void PanneauDetailsView::afficherPanneauDetailsPrecedent() {
    afficheVoisin(false);
}

void PanneauDetailsView::afficherPanneauDetailsSuivant() {
    afficheVoisin(true);
}

// ---- Languages

void PanneauDetailsView::ajusteBoutonsLangue(bool afficher, eLangue langue) {
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    if (prefs->SontDeuxLanguesDisponibles()) {
        // The box is touched only when its state really changes, while the language below is
        // updated at each call.
        if (afficher != monBoutonLangueEstAffiche) {
            monBoutonLangueEstAffiche = afficher;
            maDistanceVertABoutonsLangue = afficher ? 0 : kDistanceBoutonsLangueCaches;
            monConteneurBoutonsLangue->setVisible(afficher);
        }
        // Hiding the toggle also drops the user's choice and returns to the interface language.
        maLangueChoisie = afficher ? langue : langueInterface();
        maBasculeLangue->ajusteEtatBoutonsPourLangue(langue);
        rafraichirAffichage();
    } else if (monCtrlCorr) {
        // With a single language there is nothing to toggle: the controller gets French if it is
        // available, English otherwise.
        monCtrlCorr->MetsLangueDetails(prefs->EstLangueDisponible(kFrancais) ? kFrancais : kAnglais);
    }
}

void PanneauDetailsView::toggleLangue(int langue) {
    // The toggle hands over a plain integer, so other values are turned away before the conversion
    // to eLangue.
    if (langue != kFrancais && langue != kAnglais)
        return;
    maLangueChoisie = static_cast<eLangue>(langue);
    // The controller must be told first, since langueAChange reads the language back from it and
    // would otherwise put the toggle back on the old one.
    if (monCtrlCorr)
        monCtrlCorr->MetsLangueDetails(maLangueChoisie);
    langueAChange();
    if (mesPanneauxDetails)
        mesPanneauxDetails->langueAChange();
}

void PanneauDetailsView::langueAChange() {
    // The controller's language wins over the local choice. With English chosen here and French in
    // the controller, the toggle shows French; with no controller, or an undefined language there,
    // it shows English.
    const eLangue langue = monCtrlCorr && monCtrlCorr->DonneLangueDetails() != kLangueIndefinie
                               ? monCtrlCorr->DonneLangueDetails()
                               : maLangueChoisie;
    maBasculeLangue->ajusteEtatBoutonsPourLangue(langue);
    rafraichirAffichage();
}

void PanneauDetailsView::panneauEstAffichay() {
    if (monPanneau)
        monPanneau->panneauEstAffichay();
}

// ---- Drawing

void PanneauDetailsView::paintEvent(QPaintEvent* evenement) {
    QPainter peintre(this);
    // Only the area to be repainted is filled, which gives the view the list's background behind
    // its children.
    peintre.fillRect(evenement->rect(), couleurFondListe());
}

void PanneauDetailsView::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::ActivationChange)
        ajusteBoutonsFenetreActive();
}

bool PanneauDetailsView::event(QEvent* evenement) {
    // The base class handles the event first and its answer is returned unchanged, so activation
    // is only observed here, not consumed.
    const bool traite = QWidget::event(evenement);
    // The window's activation reaches the views inside it as these two.
    if (evenement->type() == QEvent::WindowActivate || evenement->type() == QEvent::WindowDeactivate)
        ajusteBoutonsFenetreActive();
    return traite;
}

void PanneauDetailsView::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // The view may have been hidden, or not yet placed in its window, when the activation changed,
    // so the buttons are brought up to date on showing.
    ajusteBoutonsFenetreActive();
}
