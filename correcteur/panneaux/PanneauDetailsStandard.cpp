/*
 * Builds a details panel as a tree of rows, one per prism, with boxes of radio buttons or check
 * boxes, counts, settings and notes. setFiltre creates the rows first, then finalises them from
 * the root down, because a box is placed under its parent's. A click goes from a matrix to its
 * row's choixPrisme, which marks prisms and shows or hides boxes; the outermost choice reports to
 * the controller and stores the choices. Choices live in the prisms, so rows can be destroyed and
 * rebuilt. Boxes and panes are direct children of the panel, stacked by ajustePosBoite.
 */
#include "correcteur/panneaux/PanneauDetailsStandard.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/modules/CtrlGuides.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "correcteur/panneaux/QuilPanneauReglages.h"
#include "fondation/BullesDAide.h"
#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceReglage.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCCheckboxColoray.h"
#include "vitrane/DCRectangleArrierePlan.h"
#include "vitrane/FontesNommees.h"
#include "fondation/qt/TexteAttribueQt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Width of the column of counts before scaling by the text size.
constexpr int kLargeurComptes = 45;
// Margin on each side of a box's content, so a box is 16 wider and 16 higher than what it holds.
constexpr int kMargeBoite = 8;

// A measure of the panel grown or shrunk with the side panels' text size.
int AEchelle(int mesure, double facteur) {
    // Rounds to the nearest whole number, halves away from zero: the 45 of the counts column
    // becomes 68 at factor 1.5 (67.5) and 37 at 0.82 (36.9).
    return static_cast<int>(std::lround(mesure * facteur));
}

// A frame of the box's content, built with y upwards, turned over once the content's height is known.
struct CadreMonte {
    QWidget* vue;
    // y is the lower edge, measured up from the bottom of the content, so y + hauteur is the upper
    // edge that the turning over starts from.
    double x, y, largeur, hauteur;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// MatricePrismes

MatricePrismes::MatricePrismes(eSorte sorte, bool videPermis, QWidget* parent)
    : QWidget(parent), maSorte(sorte), monVidePermis(videPermis) {
    // A text matrix holds labels and needs no button group. Of the other sorts only the radio
    // buttons exclude one another; check boxes share the group just for its row numbers.
    if (sorte != kTexte) {
        monGroupe = new QButtonGroup(this);
        monGroupe->setExclusive(sorte == kRadio);
        connect(monGroupe, &QButtonGroup::idClicked, this, [this](int rangee) {
            // Recorded before the signal goes out, because a check-box matrix answers
            // rangeeSelectionnee() from it while the row handles the click.
            maDerniereCliquee = rangee;
            emit cliquee(rangee);
            // The keys belong to that click only.
            mesModificateurs = Qt::NoModifier;
        });
    }
}

QWidget* MatricePrismes::ajouteCellule(const QString& titre, const QString& aide) {
    QWidget* cellule = nullptr;
    switch (maSorte) {
    case kRadio:
        cellule = new QRadioButton(titre, this);
        break;
    case kCase:
        cellule = new QCheckBox(titre, this);
        break;
    case kCaseColoree:
        cellule = new DCCheckboxColoray(titre, this);
        break;
    case kTexte: {
        auto* etiquette = new QLabel(titre, this);
        etiquette->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cellule = etiquette;
        break;
    }
    }
    // A matrix that has been given a font passes it on to its new cells; otherwise they take the
    // small control font.
    cellule->setFont(font().resolveMask() ? font() : DonnePoliceSysteme(kTailleControlePetite));
    if (!aide.isEmpty())
        cellule->setToolTip(aide);
    if (auto* bouton = qobject_cast<QAbstractButton*>(cellule)) {
        // The button's id in the group is its row number. It is read before the cell is added to
        // the list: the first button gets 0, the second 1.
        monGroupe->addButton(bouton, static_cast<int>(mesCellules.size()));
        // The filter sees the mouse events before the button does, which lets the matrix note the
        // modifier keys in time for the click.
        bouton->installEventFilter(this);
    }
    mesCellules.push_back(cellule);
    cellule->show();
    disposeCellules();
    return cellule;
}

QWidget* MatricePrismes::cellule(int rangee) const {
    // A row out of range, −1 included, gives a null pointer. The methods below pass it through
    // qobject_cast, which accepts null, so they ignore such a row or answer with an empty or false
    // value.
    return rangee >= 0 && rangee < nombreCellules() ? mesCellules[static_cast<std::size_t>(rangee)] : nullptr;
}

QString MatricePrismes::texteCellule(int rangee) const {
    QWidget* c = cellule(rangee);
    if (auto* etiquette = qobject_cast<QLabel*>(c))
        return etiquette->text();
    if (auto* bouton = qobject_cast<QAbstractButton*>(c))
        return bouton->text();
    return {};
}

void MatricePrismes::metsTexteCellule(int rangee, const QString& texte) {
    QWidget* c = cellule(rangee);
    if (auto* etiquette = qobject_cast<QLabel*>(c))
        etiquette->setText(texte);
    else if (auto* bouton = qobject_cast<QAbstractButton*>(c))
        bouton->setText(texte);
}

bool MatricePrismes::estCochee(int rangee) const {
    auto* bouton = qobject_cast<QAbstractButton*>(cellule(rangee));
    return bouton && bouton->isChecked();
}

// Radio buttons answer with the checked row, −1 when none is. Check boxes can have several rows
// on, so they answer with the last row clicked or set, whether it ended up ticked or not;
// estCochee() tells which.
int MatricePrismes::rangeeSelectionnee() const {
    if (maSorte == kRadio)
        return monGroupe ? monGroupe->checkedId() : -1;
    return maDerniereCliquee;
}

// Changes the button without emitting cliquee: the group reports clicks, not setChecked(), and the
// button's own signals are blocked. A caller that wants the choice applied has to call choixPrisme
// itself, as finaliseEnfants does.
void MatricePrismes::selectionneCellule(int rangee, bool etat) {
    if (auto* bouton = qobject_cast<QAbstractButton*>(cellule(rangee))) {
        const QSignalBlocker bloque(bouton);
        bouton->setChecked(etat);
        maDerniereCliquee = rangee;
    }
}

void MatricePrismes::deselectionneTout() {
    if (!monGroupe)
        return;
    // An exclusive group keeps one button on: it lets go of it only while not exclusive.
    const bool exclusif = monGroupe->exclusive();
    // Put back to its former value after the loop, so radio buttons exclude one another again from
    // the next click on.
    monGroupe->setExclusive(false);
    for (QAbstractButton* bouton : monGroupe->buttons()) {
        const QSignalBlocker bloque(bouton);
        bouton->setChecked(false);
    }
    monGroupe->setExclusive(exclusif);
}

void MatricePrismes::metsHauteurCellule(int hauteur) {
    maHauteurCellule = hauteur;
    disposeCellules();
}

// For labels, the width set by metsLargeurTexte, whatever their text, so a changing count does not
// move the layout. For buttons, the widest size hint among the cells, 0 when there are none.
int MatricePrismes::largeurNaturelle() const {
    int largeur = maSorte == kTexte ? maLargeurTexte : 0;
    if (maSorte != kTexte)
        for (QWidget* c : mesCellules)
            largeur = std::max(largeur, c->sizeHint().width());
    return largeur;
}

void MatricePrismes::metsPolice(const QFont& police) {
    setFont(police);
    for (QWidget* c : mesCellules)
        c->setFont(police);
}

// Clicks a cell from code as if those keys were held. click() runs the whole choice before it
// returns. The keys are cleared again afterwards because a disabled button emits nothing, and the
// group's handler would then not have cleared them.
void MatricePrismes::cliqueCellule(int rangee, Qt::KeyboardModifiers modificateurs) {
    if (auto* bouton = qobject_cast<QAbstractButton*>(cellule(rangee))) {
        mesModificateurs = modificateurs;
        bouton->click();
        mesModificateurs = Qt::NoModifier;
    }
}

bool MatricePrismes::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonPress || evenement->type() == QEvent::MouseButtonRelease) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        // A click is emitted while the button handles the release, after this filter has run, so
        // the choice sees the keys held at the release rather than those of the press.
        if (souris->button() == Qt::LeftButton)
            mesModificateurs = souris->modifiers();
    }
    // The event is not consumed; the button still receives it and does its normal work.
    return QWidget::eventFilter(objet, evenement);
}

void MatricePrismes::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    disposeCellules();
}

// Stacks the cells from the top over the full width, with no gap: at a cell height of 16, row 3
// starts at y = 48. The counts matrix uses the same height, which keeps a count level with its
// button.
void MatricePrismes::disposeCellules() {
    for (std::size_t i = 0; i < mesCellules.size(); ++i)
        mesCellules[i]->setGeometry(0, static_cast<int>(i) * maHauteurCellule, width(), maHauteurCellule);
}

// ---------------------------------------------------------------------------------------------------
// PanneauDetailsStandard

PanneauDetailsStandard::PanneauDetailsStandard(QWidget* parent) : PanneauDetails(parent) {}

PanneauDetailsStandard::~PanneauDetailsStandard() {
    // The rows take their boxes and panes with them before the panel's children go.
    monPrismeRacine.reset();
}

// Replaces the whole tree of rows. The rows must all exist before finalise(), since a box's height
// depends on its number of cells, and the figures come last because they are written into the
// finished cells. A null prism leaves the panel without rows.
void PanneauDetailsStandard::setFiltre(const Prisme* filtre) {
    PanneauDetails::setFiltre(filtre);
    // While this is false, selectionneFiltre returns at once, so the choices that finalise()
    // applies again are not reported to the controller as clicks by the user.
    monInitialisationFinie = false;
    monPrismeRacine.reset();
    if (filtre) {
        monPrismeRacine = std::make_unique<LignePrisme>(filtre, nullptr, this);
        creeLignesRec(filtre, monPrismeRacine.get());
        monPrismeRacine->finalise();
        monPrismeRacine->ajusteStatsPrisme();
    }
    monInitialisationFinie = true;
}

// Adds the rows below a prism, depth first, and stops at a prism that offers no choice among its
// children. The box has to be made before the first child is added, because ajouteLigne drops a
// row that has no matrix to go into.
void PanneauDetailsStandard::creeLignesRec(const Prisme* filtre, LignePrisme* ligne) {
    if (!filtre->OffreChoixEnfants())
        return;
    ligne->creeBoite();
    const eLangue langue = langueDetails();
    // Row numbers count the children kept, not the prism's own numbering: if child 1 of three does
    // not apply to the language, child 2 becomes row 1. Go from a row to its prism through the
    // child rows, never through DonneEnfant(row).
    for (long i = 0; i < filtre->DonneNombreEnfants(); ++i) {
        const Prisme* enfant = filtre->DonneEnfant(i);
        // Without a details language yet, every child has its row.
        if (!enfant || (langue != kLangueIndefinie && !enfant->EstApplicableA(langue)))
            continue;
        auto rangee = std::make_unique<LignePrisme>(enfant, ligne, this);
        // Taken before the move, which empties the unique_ptr; the row itself stays at the same
        // address in its parent's list.
        LignePrisme* lignEnfant = rangee.get();
        ligne->ajouteLigne(std::move(rangee));
        creeLignesRec(enfant, lignEnfant);
    }
}

QFont PanneauDetailsStandard::policeCellules(bool grasse) const {
    QFont police = DonnePoliceSysteme(kTailleControlePetite);
    // Starts from the system size at each call, so factors do not pile up: a 10-point font is 15
    // points at factor 1.5, however often the factor has changed before.
    police.setPointSizeF(police.pointSizeF() * textSizeMultiplier());
    police.setBold(grasse);
    return police;
}

void PanneauDetailsStandard::setTextSizeMultiplier(double facteur) {
    if (facteur == textSizeMultiplier())
        return;
    // Stored first, since policeCellules() and the scaled measures read the factor back from the
    // panel.
    PanneauDetails::setTextSizeMultiplier(facteur);
    // The rows keep their widgets and choices; their fonts and measures change, then the layout.
    if (monPrismeRacine)
        monPrismeRacine->appliqueTailleTexte();
    disposeTout();
}

void PanneauDetailsStandard::rafraichirAffichage() {
    if (monPrismeRacine)
        monPrismeRacine->ajusteStatsPrisme();
    PanneauDetails::rafraichirAffichage();
}

// Builds everything again, because the language decides which children have a row as well as their
// texts. The user's choices survive: they are kept in the prisms, where finaliseEnfants reads them
// back.
void PanneauDetailsStandard::langueAChange() {
    // The rows take their boxes and panes with them.
    monPrismeRacine.reset();
    monInitialisationFinie = false;
    setFiltre(filtre());
    // Only a panel placed in a parent announces itself again; this takes the focus and tells the
    // controller which prism is shown.
    if (parentWidget())
        panneauEstAffichay();
}

void PanneauDetailsStandard::panneauEstAffichay() {
    PanneauDetails::panneauEstAffichay();
    if (monPrismeRacine)
        monPrismeRacine->panneauEstAffichay();
}

void PanneauDetailsStandard::selectionneFiltre(const Prisme* filtre, Qt::KeyboardModifiers modificateurs) {
    if (!monInitialisationFinie || !filtre)
        return;
    // Qt's Control modifier stands for the Command key on macOS, hence the first argument.
    cliqueSurPrisme(filtre, modificateurs.testFlag(Qt::ControlModifier),
                    modificateurs.testFlag(Qt::AltModifier), modificateurs.testFlag(Qt::ShiftModifier));
}

// Walks the tree with an explicit stack and compares prisms by address. Returns null when the
// prism has no row, for instance because it does not apply to the details language.
LignePrisme* PanneauDetailsStandard::lignePour(const Prisme* filtre) const {
    std::vector<LignePrisme*> aVoir;
    if (monPrismeRacine)
        aVoir.push_back(monPrismeRacine.get());
    while (!aVoir.empty()) {
        LignePrisme* ligne = aVoir.back();
        aVoir.pop_back();
        if (ligne->filtre() == filtre)
            return ligne;
        for (const auto& enfant : ligne->enfants())
            aVoir.push_back(enfant.get());
    }
    return nullptr;
}

// Stacks one view of a row. A box goes under the parent row's box; the settings pane under the
// row's own box, or the parent's if it has none; the note under the settings, else as the settings
// would be. The reference must already be in place, so callers go from parent to child and from
// box to settings to note.
void PanneauDetailsStandard::ajustePosBoite(LignePrisme* ligne, QWidget* vue) {
    if (!ligne || !vue)
        return;
    LignePrisme* parent = ligne->parentLigne();
    QWidget* boiteParent = parent ? parent->boite() : nullptr;
    QWidget* boite = ligne->boite();
    QWidget* reglages = ligne->panneauReglages();
    QWidget* reference = nullptr;
    if (vue == ligne->panneauNotes())
        reference = reglages ? reglages : (boite ? boite : boiteParent);
    else if (vue == reglages)
        reference = boite ? boite : boiteParent;
    else
        reference = boiteParent;
    // Directly under its reference, or at the top of the panel (a root prism without a box has its
    // panes there).
    const int haut = reference ? reference->geometry().y() + reference->geometry().height() : 0;
    // As wide as the panel less 2 points on each side, or as wide as the view needs.
    const int largeur = std::max(width() - 4, 0);
    // A panel 300 wide gives views of 296, and 280 for a box's content once its two margins are
    // taken off. A settings or note pane is laid out for at least 120, even in a narrower panel.
    if (auto* panneau = qobject_cast<QuilPanneauReglages*>(vue))
        panneau->disposePourLargeur(std::max(largeur, 120));
    else if (vue == ligne->boite())
        ligne->disposeBoite(largeur - 2 * kMargeBoite);
    vue->move(2, haut);
    if (vue->parentWidget() != this)
        vue->setParent(this);
    // The panel must reach the lowest view still shown. isHidden() is used rather than visibility,
    // because children of a panel not yet on screen are not visible although nobody hid them.
    // QRect::bottom() is the last row inside: y 100 and height 50 give 149, hence the + 1.
    int bas = 0;
    for (QWidget* enfant : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!enfant->isHidden())
            bas = std::max(bas, enfant->geometry().bottom() + 1);
    setMinimumHeight(bas);
}

void PanneauDetailsStandard::disposeTout() {
    if (monPrismeRacine)
        monPrismeRacine->dispose();
}

// The widths of the boxes and panes follow the panel's, so a change of size lays out the whole
// tree again.
void PanneauDetailsStandard::resizeEvent(QResizeEvent* evenement) {
    PanneauDetails::resizeEvent(evenement);
    disposeTout();
}

void PanneauDetailsStandard::cliqueSurPrisme(const Prisme* filtre, bool commande, bool option,
                                             bool majuscule) {
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
        controleur->CliqueSurPrisme(filtre, commande, option, majuscule);
}

void PanneauDetailsStandard::affichePrisme(const Prisme* filtre) {
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
        controleur->AffichePrisme(filtre);
}

// Without a controller the count is 0, just as valeurPrisme is empty and the details language
// undefined, so rows can be built before a controller is set.
int PanneauDetailsStandard::nombreCasPrisme(const Prisme* filtre) const {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    return controleur ? controleur->DonneNombreCasPrisme(filtre) : 0;
}

QString PanneauDetailsStandard::valeurPrisme(const Prisme* filtre) const {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    return controleur ? VersQString(controleur->DonneValeurPrisme(filtre)) : QString();
}

eLangue PanneauDetailsStandard::langueDetails() const {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    return controleur ? controleur->DonneLangueDetails() : kLangueIndefinie;
}

// Hands the preferences Prisme's shared adapter, not anything of this panel. Does nothing without
// an application or its preferences.
void PanneauDetailsStandard::stockeReglagesPrismes() {
    if (Appli* appli = Appli::DonneAppli())
        if (Prefs* prefs = appli->DonnePrefs())
            prefs->MetsValeur(Prisme::AdaptateurReglPrisme());
}

void PanneauDetailsStandard::afficheReglagesPourNoeud(Reglage* noeud) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheReglagesPourNoeud(noeud, 0);
}

// ---------------------------------------------------------------------------------------------------
// LignePrisme: building

LignePrisme::LignePrisme(const Prisme* filtre, LignePrisme* parent, PanneauDetailsStandard* panneau)
    : monFiltre(filtre), monParent(parent), monPanneau(panneau),
      monChoixMultiple(filtre->EstChoixMultiple()) {
    // Reads the prism, the parent, the panel and monChoixMultiple, which the initialiser list has
    // set by now.
    initReglages();
}

// The box and the panes are also children of the panel for Qt. Deleting them here takes them off
// its list of children, so the panel does not delete them a second time. Deleting one that was
// never made does nothing.
LignePrisme::~LignePrisme() {
    mesEnfants.clear();
    delete maBoite;
    delete mesReglages;
    delete mesNotes;
}

// Makes up to two panes: one for the prism's quick settings, one for its note and guide link
// together. Neither is made when it would have nothing to show.
void LignePrisme::initReglages() {
    // The children of a list of check boxes are shown by their cells alone.
    if (monParent && monParent->choixMultiple())
        return;
    IFenCorrecteurCocoa* fenetre = monPanneau->fenCorrecteur();
    const std::vector<InterfaceReglage*> items = monFiltre->DonneReglagesRapides();
    if (!items.empty()) {
        QList<QVariantMap> descripteurs;
        for (InterfaceReglage* item : items)
            descripteurs.push_back(DonneDescripteurReglage(item));
        // The rectangle is provisional: ajustePosBoite gives the pane its width and place when the
        // row is finalised.
        mesReglages = new QuilPanneauReglages(QRect(0, 0, 120, 100), monPanneau);
        // The root of a check-box list leaves its settings pane untitled; other rows put the
        // prism's name there.
        if (!(monChoixMultiple && !monParent))
            mesReglages->setTitle(VersQString(monFiltre->DonneNom()));
        mesReglages->construirePanneau(descripteurs, fenetre);
        mesReglages->show();
    }
    QList<QVariantMap> notes;
    const UniChaine note = monFiltre->DonneNote();
    if (!note.EstVide()) {
        QVariantMap d;
        d[clesDescripteur::kInterface] = QStringLiteral("NSStaticText");
        d[clesDescripteur::kTexte] = QVariant::fromValue(AttrStringPourHTMLRapide(note, 4, 0));
        notes.push_back(d);
    }
    // The link follows the note in the same pane. Its tag is worked out from the article's
    // language and number, which is how the action learns which guide article to open.
    const Prisme::LienGuide lien = monFiltre->DonneLienGuide();
    if (lien.texte.Longueur() >= 1) {
        QVariantMap d;
        d[clesDescripteur::kInterface] = QStringLiteral("NSLink");
        d[clesDescripteur::kTexte] = QVariant::fromValue(TexteAttribue(lien.texte));
        d[clesDescripteur::kAction] = QStringLiteral("cmdGramDiag");
        d[clesDescripteur::kTag] =
            static_cast<quint32>(DonneTagGuide(DonneIdArticle(lien.langue, lien.article)));
        notes.push_back(d);
    }
    if (!notes.isEmpty()) {
        mesNotes = new QuilPanneauReglages(QRect(0, 0, 120, 100), monPanneau);
        mesNotes->setTitle(VersQString(_Tr("Note")));
        mesNotes->boite()->setFillColor(Qt::transparent);
        mesNotes->boite()->setBorderWidth(0);
        mesNotes->boite()->setTitle(QString());
        mesNotes->construirePanneau(notes, fenetre);
        mesNotes->show();
    }
}

// Radio buttons for a single choice, check boxes for several. The first child alone decides
// whether the whole matrix is of the coloured sort; a list without a first child gets plain check
// boxes.
MatricePrismes* LignePrisme::creeMatricePrismes(QWidget* parent) {
    MatricePrismes::eSorte sorte = MatricePrismes::kRadio;
    if (monChoixMultiple) {
        const Prisme* premier = monFiltre->DonneEnfant(0);
        sorte = premier && premier->ACouleur() ? MatricePrismes::kCaseColoree : MatricePrismes::kCase;
    }
    auto* matrice = new MatricePrismes(sorte, monFiltre->PermetAucunChoix(), parent);
    matrice->metsPolice(monPanneau->policeCellules());
    // The matrix passes itself along, because a row can have two of them, the list and the "Tous"
    // cell, and choixPrisme has to know which one was clicked.
    connect(matrice, &MatricePrismes::cliquee, this, [this, matrice] { choixPrisme(matrice); });
    return matrice;
}

MatricePrismes* LignePrisme::creeMatriceComptes(QWidget* parent, int hauteurCellule) {
    auto* matrice = new MatricePrismes(MatricePrismes::kTexte, false, parent);
    matrice->metsPolice(monPanneau->policeCellules());
    matrice->metsHauteurCellule(hauteurCellule);
    matrice->metsLargeurTexte(AEchelle(kLargeurComptes, monPanneau->textSizeMultiplier()));
    return matrice;
}

// Measures a throwaway radio button, whose text has both a tall letter and a descender. The result
// is never below 16 scaled: at factor 1.5 that is 24, or 26 if the button asks for 26.
int LignePrisme::hauteurCellules() const {
    // As high as a small radio button or check box needs, at the panel's text size.
    QRadioButton essai(QStringLiteral("Xg"));
    essai.setFont(monPanneau->policeCellules());
    return std::max(AEchelle(16, monPanneau->textSizeMultiplier()), essai.sizeHint().height());
}

// Changes fonts and measures down the tree without moving the boxes; the caller lays everything
// out afterwards. The matrices of a row receive the same cell height, or the counts would drift
// away from their buttons.
void LignePrisme::appliqueTailleTexte() {
    const double facteur = monPanneau->textSizeMultiplier();
    const int hauteur = maMatricePrismes ? hauteurCellules() : 0;
    if (maMatricePrismes) {
        maMatricePrismes->metsPolice(monPanneau->policeCellules());
        maMatricePrismes->metsHauteurCellule(hauteur);
    }
    for (MatricePrismes* comptes : {maMatriceComptes, maMatriceTotal})
        if (comptes) {
            // Only the total is bold, to match its "Tous" cell.
            comptes->metsPolice(monPanneau->policeCellules(comptes == maMatriceTotal));
            comptes->metsHauteurCellule(hauteur);
            comptes->metsLargeurTexte(AEchelle(kLargeurComptes, facteur));
        }
    if (maMatriceTous) {
        maMatriceTous->metsPolice(monPanneau->policeCellules(true));
        maMatriceTous->metsHauteurCellule(hauteur);
    }
    if (monTitre) {
        // Starts again from the interface font, not from the title's present one, so that
        // successive factors do not multiply.
        QFont police = DonneFontInterface();
        police.setPointSizeF(police.pointSizeF() * facteur);
        monTitre->setFont(police);
    }
    for (const auto& enfant : mesEnfants)
        enfant->appliqueTailleTexte();
}

// Makes the box with its empty matrix, to be filled by ajouteLigne. There is a counts column only
// if the first child shows figures, and a title only below the root.
void LignePrisme::creeBoite() {
    maBoite = new DCRectangleArrierePlan(monPanneau);
    maBoite->setFillColor(Qt::transparent);
    maBoite->setBorderWidth(0);
    maBoite->setTitle(QString());
    maBoite->setContentViewMargins(kMargeBoite, kMargeBoite);
    QWidget* contenu = maBoite->contenu();
    maMatricePrismes = creeMatricePrismes(contenu);
    maMatricePrismes->metsHauteurCellule(hauteurCellules());
    const Prisme* premier = monFiltre->DonneEnfant(0);
    if (premier && premier->AfficheChiffres())
        maMatriceComptes = creeMatriceComptes(contenu, maMatricePrismes->hauteurCellule());
    if (monParent) {
        monSeparateurTitre = QuilPanneauReglages::creeLigneSeparation(contenu);
        monTitre = new QLabel(VersQString(monFiltre->DonneNom()), contenu);
        QFont police = DonneFontInterface();
        police.setPointSizeF(police.pointSizeF() * monPanneau->textSizeMultiplier());
        monTitre->setFont(police);
        monTitre->setTextFormat(Qt::PlainText);
    }
    // −2: nothing chosen yet. −1 means "Tous" and 0 or more a child's row. A check-box list stays
    // at −2, since its ticks are held by the cells and the prisms.
    maRangeeSelectionnee = -2;
    maBoite->show();
}

// Adds a cell, a count if there is a column for it, and the child row together, so one index
// serves all three. A child that arrives before creeBoite is destroyed on return.
void LignePrisme::ajouteLigne(std::unique_ptr<LignePrisme> enfant) {
    if (!maMatricePrismes)
        return;
    const Prisme* prisme = enfant->filtre();
    QWidget* cellule = maMatricePrismes->ajouteCellule(VersQString(prisme->DonneNom()),
                                                       VersQString(prisme->DonneAide()));
    if (auto* coloree = qobject_cast<DCCheckboxColoray*>(cellule); coloree && prisme->ACouleur()) {
        // Low byte red, then green, then blue.
        const std::uint32_t c = prisme->DonneCouleur();
        // For example 0x00C08040 gives red 64, green 128 and blue 192.
        coloree->setCouleur(QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                   static_cast<int>((c >> 16) & 0xFF)));
    }
    if (maMatriceComptes)
        maMatriceComptes->ajouteCellule(QString());
    mesEnfants.push_back(std::move(enfant));
}

void LignePrisme::creeBoutonReglages() {
    monBoutonReglages = new QPushButton(VersQString(_Tr("Réglages…")), maBoite->contenu());
    // The fixed sizes of this button and of the "%" are repeated as plain numbers in disposeBoite;
    // change them in both places.
    QuilPanneauReglages::setControlSize(kTailleControlePetite, monBoutonReglages);
    monBoutonReglages->setFixedSize(80, 17);
    connect(monBoutonReglages, &QPushButton::clicked, this, [this] { reglages(); });
}

void LignePrisme::creeBoutonPourcentage() {
    monBoutonPourcentage = new QPushButton(QStringLiteral("%"), maBoite->contenu());
    QuilPanneauReglages::setControlSize(kTailleControlePetite, monBoutonPourcentage);
    monBoutonPourcentage->setFixedSize(30, 17);
    monBoutonPourcentage->setCheckable(true);
    connect(monBoutonPourcentage, &QPushButton::clicked, this, &LignePrisme::afficherPourcentageCardinalite);
    // The button has a help bubble for these two prisms only, number 40 for the first and 41 for
    // the second, with its "i" passages in italics.
    const bool semantique = monFiltre == Prisme::FiltreSemantique();
    if (semantique || monFiltre == Prisme::FiltreLexique()) {
        UniChaine aide;
        DonneBulleDAide(aide, semantique ? 40 : 41);
        InterpreteurChaineSemantique interpreteur;
        AttributsTexte petite;
        PoliceTexte police;
        police.taille = DonnePoliceSysteme(kTailleControlePetite).pointSizeF();
        petite.police = police;
        interpreteur[UniChaine()] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(petite);
        interpreteur[UniChaine(u"i")] = InterpreteurChaineSemantique::CreeFonctionItalique();
        ajouteToolTipAttribuay(*monBoutonPourcentage, interpreteur.InterpreteSansErreur(aide));
    }
}

// The box and the child rows come first, then the settings, then the note: each is placed under
// the one before it.
void LignePrisme::finalise() {
    if (maMatricePrismes)
        finaliseEnfants();
    if (mesReglages)
        monPanneau->ajustePosBoite(this, mesReglages);
    if (mesNotes)
        monPanneau->ajustePosBoite(this, mesNotes);
}

// Runs once the children have been added. Completes and places the box, finalises the children,
// then brings the buttons into line with the choices stored in the prisms.
void LignePrisme::finaliseEnfants() {
    // The buttons and the "Tous" line have to exist before the box is placed, because disposeBoite
    // measures and arranges what it finds.
    if (monFiltre->ABoutonReglages())
        creeBoutonReglages();
    if (monFiltre->ABoutonPourcentage())
        creeBoutonPourcentage();
    if (monFiltre->PermetAucunChoix()) {
        maMatriceTous = creeMatricePrismes(maBoite->contenu());
        maMatriceTous->metsPolice(monPanneau->policeCellules(true));
        maMatriceTous->metsHauteurCellule(maMatricePrismes->hauteurCellule());
        maMatriceTous->ajouteCellule(monFiltre->TousAuFeminin() ? VersQString(_Tr("Toutes"))
                                                                : VersQString(_Tr("Tous")));
        maMatriceTotal = creeMatriceComptes(maBoite->contenu(), maMatricePrismes->hauteurCellule());
        maMatriceTotal->metsPolice(monPanneau->policeCellules(true));
        // Left empty here; ajusteStatsPrisme writes the total.
        maMatriceTotal->ajouteCellule(QString());
        maLigneGrise = new QFrame(maBoite->contenu());
        maLigneGrise->setFrameShape(QFrame::NoFrame);
        maLigneGrise->setAutoFillBackground(true);
        QPalette palette = maLigneGrise->palette();
        palette.setColor(QPalette::Window, QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3));
        maLigneGrise->setPalette(palette);
    }
    // Before the children's finalise(), which places their own boxes and panes under this one.
    monPanneau->ajustePosBoite(this, maBoite);

    bool unChoisi = false;
    for (std::size_t i = 0; i < mesEnfants.size(); ++i) {
        LignePrisme* enfant = mesEnfants[i].get();
        enfant->finalise();
        // In a check-box list every chosen child is ticked; in a single choice the first chosen
        // one wins. Rows not chosen are hidden here, since their widgets were shown when made.
        if (enfant->filtre()->EstChoisi()) {
            if (monChoixMultiple)
                maMatricePrismes->selectionneCellule(static_cast<int>(i));
            else if (maRangeeSelectionnee < 0)
                maRangeeSelectionnee = static_cast<int>(i);
            unChoisi = true;
        } else {
            enfant->cache();
        }
    }
    // Ticking was enough: the prisms already hold these choices.
    if (monChoixMultiple)
        return;
    if (maRangeeSelectionnee >= 0) {
        // One child at a time: a second child that its prism still says chosen is let go, or its
        // box and panes would stand over the chosen one's.
        for (std::size_t i = 0; i < mesEnfants.size(); ++i)
            if (static_cast<int>(i) != maRangeeSelectionnee && mesEnfants[i]->filtre()->EstChoisi())
                mesEnfants[i]->deselectionne();
        maMatricePrismes->selectionneCellule(maRangeeSelectionnee);
        // selectionneCellule emits nothing, so the choice is applied by hand. The child is let go
        // and then chosen again, which shows its box and, in turn, those of its own chosen
        // children.
        choixPrisme(maMatricePrismes);
    } else if (maMatriceTous && monParent) {
        // Below the root, a list that allows no choice starts on "Tous" when no child is chosen.
        maRangeeSelectionnee = -1;
        maMatriceTous->selectionneCellule(0);
        choixPrisme(maMatriceTous);
    } else if (!unChoisi && !mesEnfants.empty()) {
        // Here nothing is chosen and "Tous" does not apply by default: the first child is taken.
        // That includes a root list that does have a "Tous" cell.
        maRangeeSelectionnee = 0;
        maMatricePrismes->selectionneCellule(0);
        choixPrisme(maMatricePrismes);
    }
}

// ---------------------------------------------------------------------------------------------------
// LignePrisme: layout

void LignePrisme::disposeBoite(int largeurContenu) {
    // Places the content from the bottom up, then turns it over. With three children, cells 16
    // high, counts and a "Tous" line but no buttons or title: "Tous" is at y 0, the grey line at
    // 22, the list from 29 to 77. On screen the list is then at 0, the line at 54 and "Tous" at
    // 61.
    const int hCellule = maMatricePrismes->hauteurCellule();
    const int hListe = hCellule * maMatricePrismes->nombreCellules();
    const int lComptes = maMatriceComptes ? maMatriceComptes->largeurNaturelle() : 0;
    const int lTotal = maMatriceTotal ? maMatriceTotal->largeurNaturelle() : 0;
    int lBoutons = 0;
    if (monBoutonReglages)
        lBoutons += 80;
    // Both buttons take 80 + 4 + 30 = 114: in a content 280 wide the "%" starts at 166 and the
    // settings button at 200.
    if (monBoutonPourcentage)
        lBoutons += (lBoutons ? 4 : 0) + 30;
    int naturelle = std::max({maMatricePrismes->largeurNaturelle() + lComptes,
                              maMatriceTous ? maMatriceTous->largeurNaturelle() + lTotal : 0, lBoutons});
    if (monTitre)
        naturelle = std::max(naturelle, 120);
    // Never narrower than the content needs; in a narrow panel the box is therefore wider than the
    // room offered.
    const double W = std::max(largeurContenu, naturelle);

    std::vector<CadreMonte> cadres;
    double y = 0;
    if (monBoutonReglages || monBoutonPourcentage) {
        // Both in the lower right corner, the "%" to the left of the settings button.
        if (monBoutonReglages)
            cadres.push_back({monBoutonReglages, W - 80, 0, 80, 17});
        if (monBoutonPourcentage)
            cadres.push_back({monBoutonPourcentage, W - lBoutons, 0, 30, 17});
        y = 17 + 8;
    }
    if (maMatriceTous) {
        cadres.push_back({maMatriceTous, 0, y, W - lTotal, static_cast<double>(hCellule)});
        // As y goes upwards here, − 2 puts the total 2 pixels lower on screen than its button; the
        // counts below get the same shift.
        cadres.push_back(
            {maMatriceTotal, W - lTotal, y - 2, static_cast<double>(lTotal), static_cast<double>(hCellule)});
        const double y1 = y + hCellule;
        cadres.push_back({maLigneGrise, 20, y1 + 6, std::max(W - 20, 0.0), 1});
        y = y1 + 13;
    }
    cadres.push_back({maMatricePrismes, 0, y, W - lComptes, static_cast<double>(hListe)});
    if (maMatriceComptes)
        cadres.push_back({maMatriceComptes, W - lComptes, y - 2, static_cast<double>(lComptes),
                          static_cast<double>(hListe)});
    y += hListe + 6;
    if (monTitre) {
        // Highest y, so the title ends up at the top of the box, with the separator between it and
        // the list.
        cadres.push_back({monSeparateurTitre, 0, y, W, 1});
        y += 1 + 6;
        const double hTitre = std::ceil(QFontMetricsF(monTitre->font()).height());
        cadres.push_back({monTitre, 0, y, W, hTitre});
    }
    // bas can go below 0: a total placed at y = −2 adds 2 to the height, which keeps its lower
    // edge inside the box.
    double bas = 0, haut = 0;
    for (const CadreMonte& c : cadres) {
        bas = std::min(bas, c.y);
        haut = std::max(haut, c.y + c.hauteur);
    }
    // The distance from the content's upper edge to the view's upper edge becomes its y in Qt:
    // with haut at 77, the list reaching up to 77 goes to 0 and its counts, reaching 75, to 2.
    for (const CadreMonte& c : cadres)
        c.vue->setGeometry(
            static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(haut - (c.y + c.hauteur))),
            static_cast<int>(std::lround(c.largeur)), static_cast<int>(std::lround(c.hauteur)));
    const int hContenu = static_cast<int>(std::ceil(haut - bas));
    maBoite->contenu()->setFixedSize(static_cast<int>(W), hContenu);
    maBoite->resize(static_cast<int>(W) + 2 * kMargeBoite, hContenu + 2 * kMargeBoite);
}

// Same order as finalise(), for the same reason. Hidden rows are laid out too, so they are in
// place when a choice shows them.
void LignePrisme::dispose() {
    if (maBoite) {
        monPanneau->ajustePosBoite(this, maBoite);
        for (const auto& enfant : mesEnfants)
            enfant->dispose();
    }
    if (mesReglages)
        monPanneau->ajustePosBoite(this, mesReglages);
    if (mesNotes)
        monPanneau->ajustePosBoite(this, mesNotes);
}

// ---------------------------------------------------------------------------------------------------
// LignePrisme: choosing

// Counts the choices being applied, the user's and those its rows apply again.
class ChoixEnCours {
public:
    explicit ChoixEnCours(PanneauDetailsStandard* panneau) : monPanneau(panneau) {
        ++monPanneau->monNiveauChoix;
    }
    // Runs on every way out of choixPrisme, its early return included, so the level comes back to
    // 0 after a choice.
    ~ChoixEnCours() { --monPanneau->monNiveauChoix; }
    // Level 1 means that no other choice is under way around this one.
    bool exterieur() const { return monPanneau->monNiveauChoix == 1; }

private:
    PanneauDetailsStandard* monPanneau;
};

// Follows the chosen rows down to the deepest one. A row with no child chosen, on "Tous", or with
// check boxes answers with its own prism.
const Prisme* LignePrisme::filtreSelectionne() const {
    if (maMatricePrismes && maRangeeSelectionnee >= 0 &&
        maRangeeSelectionnee < static_cast<int>(mesEnfants.size()))
        return mesEnfants[static_cast<std::size_t>(maRangeeSelectionnee)]->filtreSelectionne();
    return monFiltre;
}

// Applies what a matrix now shows: marks the prisms, shows and hides the child rows, and works out
// which prism to report. Called for a click, by finaliseEnfants for the stored choices, and by
// montre for a row that comes back.
void LignePrisme::choixPrisme(MatricePrismes* emetteur) {
    if (!emetteur)
        return;
    // Still set at this point: the matrix forgets the keys only after its signal has been handled.
    const Qt::KeyboardModifiers modificateurs = emetteur->modificateursClic();
    // A choice shows the chosen rows, which apply their own choices again: only the choice the user
    // made (the outermost) reports its deepest prism and stores the choices.
    const ChoixEnCours enCours(monPanneau);
    const Prisme* rapporte = nullptr;
    if (monChoixMultiple) {
        // Only the cell last clicked is looked at; the other ticks stay as they are. Its prism is
        // reported whether it was ticked or unticked.
        const int r = emetteur->rangeeSelectionnee();
        if (r < 0 || r >= static_cast<int>(mesEnfants.size()))
            return;
        LignePrisme* enfant = mesEnfants[static_cast<std::size_t>(r)].get();
        if (emetteur->estCochee(r))
            enfant->selectionne();
        else
            enfant->deselectionne();
        rapporte = enfant->filtre();
    } else {
        // The former child goes first, so its box is hidden before the new one appears in the same
        // place. If the same row is clicked again, it is let go and then chosen again.
        if (maRangeeSelectionnee >= 0 && maRangeeSelectionnee < static_cast<int>(mesEnfants.size()))
            mesEnfants[static_cast<std::size_t>(maRangeeSelectionnee)]->deselectionne();
        if (emetteur == maMatricePrismes) {
            maRangeeSelectionnee = maMatricePrismes->rangeeSelectionnee();
            // The list and "Tous" have separate button groups, which do not exclude each other, so
            // choosing in one has to clear the other by hand.
            if (maMatriceTous)
                maMatriceTous->deselectionneTout();
            if (maRangeeSelectionnee < 0) {
                if (maMatriceTous)
                    maMatriceTous->selectionneCellule(0);
                rapporte = monFiltre;
            } else {
                // Shows the child, which applies its own remembered choice, one level deeper in
                // the count.
                mesEnfants[static_cast<std::size_t>(maRangeeSelectionnee)]->selectionne();
                // So the prism reported is the deepest one: choosing a row whose own list has row
                // 2 chosen reports the prism found through that row 2.
                rapporte = filtreSelectionne();
            }
        } else {
            maRangeeSelectionnee = -1;
            maMatricePrismes->deselectionneTout();
            rapporte = monFiltre;
        }
        // The note belongs to the prism itself; once a child is chosen it gives way to the child's
        // box and panes, which use the same space.
        if (mesNotes)
            mesNotes->setVisible(maRangeeSelectionnee < 0);
    }
    // During setFiltre the report is dropped by selectionneFiltre, but the choices are stored all
    // the same.
    if (enCours.exterieur()) {
        monPanneau->selectionneFiltre(rapporte, modificateurs);
        monPanneau->stockeReglagesPrismes();
    }
}

void LignePrisme::selectionne() {
    monFiltre->MetsChoisi(true);
    montre();
}

// Clears this prism's mark only. The rows below are hidden but keep their marks and their chosen
// row, so choosing this one again brings back the same choice underneath.
void LignePrisme::deselectionne() {
    monFiltre->MetsChoisi(false);
    cache();
}

void LignePrisme::montre() {
    if (maBoite) {
        maBoite->show();
        // The chosen child shows in turn.
        if (maRangeeSelectionnee >= 0)
            choixPrisme(maMatricePrismes);
    }
    if (mesReglages)
        mesReglages->show();
    // Same rule as in choixPrisme; a row without a list shows its note whenever it is shown.
    if (mesNotes)
        mesNotes->setVisible(!(maMatricePrismes && maRangeeSelectionnee >= 0));
}

// Goes through the whole subtree because the boxes are side by side in the panel, not one inside
// the other: hiding this box would leave those of its descendants on screen.
void LignePrisme::cache() {
    if (maBoite) {
        maBoite->hide();
        for (const auto& enfant : mesEnfants)
            enfant->cache();
    }
    if (mesReglages)
        mesReglages->hide();
    if (mesNotes)
        mesNotes->hide();
}

// Tells the controller about the deepest chosen prism through affichePrisme, not as a click, so no
// modifier keys are involved and nothing is stored.
void LignePrisme::panneauEstAffichay() {
    if (maMatricePrismes && maRangeeSelectionnee >= 0 &&
        maRangeeSelectionnee < static_cast<int>(mesEnfants.size()))
        mesEnfants[static_cast<std::size_t>(maRangeeSelectionnee)]->panneauEstAffichay();
    else
        monPanneau->affichePrisme(monFiltre);
}

void LignePrisme::reglages() {
    // On the next turn of the event loop: the button's click ends before the preferences open.
    QTimer::singleShot(0, this, [this] {
        if (Reglage* noeud = monFiltre->DonneNoeudReglages())
            monPanneau->afficheReglagesPourNoeud(noeud);
    });
}

// Switches this row's list between counts and percentages and writes its figures again. Each row
// has its own switch, so the lists below keep theirs.
void LignePrisme::afficherPourcentageCardinalite() {
    monAffichePourcentage = !monAffichePourcentage;
    ajusteStatsPrisme();
}

// ---------------------------------------------------------------------------------------------------
// LignePrisme: figures

QString LignePrisme::determineValeur(const Prisme* filtre) const {
    // The controller supplies the percentage as finished text; a count is formatted here.
    if (monAffichePourcentage)
        return monPanneau->valeurPrisme(filtre);
    return VersQString(UniChaine::DonneNombreFormatay(monPanneau->nombreCasPrisme(filtre), kLangueIndefinie));
}

// Rewrites the figures of this row and those below it, hidden ones included, so they are right
// when shown. A row without a list has none to write.
void LignePrisme::ajusteStatsPrisme() {
    if (!maMatricePrismes)
        return;
    // The total stays a number of cases even while the children show percentages.
    if (maMatriceTotal)
        maMatriceTotal->metsTexteCellule(0, VersQString(UniChaine::DonneNombreFormatay(
                                                monPanneau->nombreCasPrisme(monFiltre), kLangueIndefinie)));
    for (std::size_t i = 0; i < mesEnfants.size(); ++i) {
        LignePrisme* enfant = mesEnfants[i].get();
        // Also passes over everything below a child that shows no figures.
        if (!enfant->filtre()->AfficheChiffres())
            continue;
        if (maMatriceComptes)
            maMatriceComptes->metsTexteCellule(static_cast<int>(i), determineValeur(enfant->filtre()));
        enfant->ajusteStatsPrisme();
    }
}
