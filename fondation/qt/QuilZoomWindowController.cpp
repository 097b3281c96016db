/*
 * Builds a window's toolbar, keeps its text-size factor and turns clicks, shortcuts and trackpad
 * gestures into signals that the window acts on. The constructor makes the toolbar and the
 * commands, then the window adds the shared items by identifier, each with a freshly built view.
 * Buttons, menu entries and keys carry integer tags, so a toolbar click and its menu twin end in
 * the same handler. A zoom changes the factor first and then emits changerTaille, so a listener
 * reads the new size. Application-wide services sit in one static object shared by all
 * controllers, and should be installed before any toolbar is filled, since some menus are copied
 * at that moment.
 */
#include "fondation/qt/QuilZoomWindowController.h"

#include "fondation/qt/MakeToolbarItem.h"

#include "fondation/BullesDAide.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>

namespace {

// Help balloons of the shared items.
constexpr uint32_t kBulleImprimer = 0;
constexpr uint32_t kBulleDictionnaires = 3;
constexpr uint32_t kBulleGuides = 4;
constexpr uint32_t kBullePlusGrand = 5;
constexpr uint32_t kBullePlusPetit = 6;
constexpr uint32_t kBulleCorrecteur = 12;

constexpr const char* kProprieteTag = "tag";

QString Bulle(uint32_t id) {
    UniChaine texte;
    DonneBulleDAide(texte, id);
    return VersQString(texte);
}

// ---- Toolbar images: the desktop's icon theme first; a drawing of ours where the theme has none.

using Dessin = void (*)(QPainter& peintre, qreal cote);

// Gives the theme's icon when there is one, otherwise paints the drawing at four sizes for QIcon
// to choose from. The ink is the palette's text colour at the time of the call and is baked into
// the pixmaps, so a later palette change does not reach an icon already made.
QIcon IconeBarreOutils(const char* nomTheme, Dessin dessin) {
    const QString nom = QString::fromLatin1(nomTheme);
    if (QIcon::hasThemeIcon(nom))
        return QIcon::fromTheme(nom);
    const QColor encre = QApplication::palette().color(QPalette::WindowText);
    QIcon icone;
    for (int cote : {16, 24, 32, 48}) {
        QPixmap image(cote, cote);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        // The stroke is a twelfth of the side with a floor of 1.5: side 16 would give 1.33 and
        // gets 1.5, side 24 gives 2, side 48 gives 4. The floor keeps the smallest image legible.
        peintre.setPen(QPen(encre, std::max(1.5, cote / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        peintre.setBrush(Qt::NoBrush);
        dessin(peintre, cote);
        icone.addPixmap(image);
    }
    return icone;
}

// Like the other drawings, it places its points as fractions of the side, so one function serves
// every size. At side 48 the stroke starts at (8.64, 26.4), dips to (20.16, 37.44) and ends at
// (40.32, 10.56).
void DessineCoche(QPainter& p, qreal c) {
    QPainterPath coche;
    coche.moveTo(0.18 * c, 0.55 * c);
    coche.lineTo(0.42 * c, 0.78 * c);
    coche.lineTo(0.84 * c, 0.22 * c);
    p.drawPath(coche);
}

// The spine line uses the same top and bottom (0.12 and 0.88) as the cover rectangle, so both must
// change together.
void DessineLivre(QPainter& p, qreal c) {
    p.drawRoundedRect(QRectF(0.2 * c, 0.12 * c, 0.62 * c, 0.76 * c), 0.06 * c, 0.06 * c);
    p.drawLine(QPointF(0.34 * c, 0.12 * c), QPointF(0.34 * c, 0.88 * c));
    p.drawLine(QPointF(0.46 * c, 0.34 * c), QPointF(0.7 * c, 0.34 * c));
    p.drawLine(QPointF(0.46 * c, 0.5 * c), QPointF(0.7 * c, 0.5 * c));
}

// The two curves share the point (0.63, 0.4) and finish at (0.5, 0.6), above the dot.
void DessineGuide(QPainter& p, qreal c) {
    p.drawEllipse(QRectF(0.12 * c, 0.12 * c, 0.76 * c, 0.76 * c));
    QPainterPath question;
    question.moveTo(0.38 * c, 0.4 * c);
    question.cubicTo(0.38 * c, 0.22 * c, 0.64 * c, 0.22 * c, 0.63 * c, 0.4 * c);
    question.cubicTo(0.62 * c, 0.5 * c, 0.5 * c, 0.5 * c, 0.5 * c, 0.6 * c);
    p.drawPath(question);
    // A single point shows as a round dot because IconeBarreOutils sets a pen with a round cap and
    // a width of at least 1.5.
    p.drawPoint(QPointF(0.5 * c, 0.72 * c));
}

// The handle starts at 0.62 on the diagonal, just outside the lens, whose rim crosses it at 0.42 +
// 0.27 × 0.707 ≈ 0.61. The horizontal bar is common to both signs; the vertical one turns minus
// into plus.
void DessineLoupe(QPainter& p, qreal c, bool plus) {
    p.drawEllipse(QPointF(0.42 * c, 0.42 * c), 0.27 * c, 0.27 * c);
    p.drawLine(QPointF(0.62 * c, 0.62 * c), QPointF(0.86 * c, 0.86 * c));
    p.drawLine(QPointF(0.3 * c, 0.42 * c), QPointF(0.54 * c, 0.42 * c));
    if (plus)
        p.drawLine(QPointF(0.42 * c, 0.3 * c), QPointF(0.42 * c, 0.54 * c));
}

QIcon IconeCorrecteur() {
    return IconeBarreOutils("tools-check-spelling", DessineCoche);
}
QIcon IconeDictionnaire() {
    return IconeBarreOutils("accessories-dictionary", DessineLivre);
}
QIcon IconeGuide() {
    return IconeBarreOutils("help-contents", DessineGuide);
}
// Dessin is a plain function pointer, which a capturing lambda cannot convert to; hence two
// lambdas with the sign written in, and not one that captures plus.
QIcon IconeZoom(bool plus) {
    return plus ? IconeBarreOutils("zoom-in", [](QPainter& p, qreal c) { DessineLoupe(p, c, true); })
                : IconeBarreOutils("zoom-out", [](QPainter& p, qreal c) { DessineLoupe(p, c, false); });
}

// The tag of a switch segment or of a command; none for an object that carries none.
std::optional<int> DonneTag(const QObject* objet) {
    if (!objet)
        return std::nullopt;
    // An action's data comes first; an action without data falls through to the dynamic property,
    // which is where the tool buttons keep their tag. A tag of 0 is still a valid value and
    // differs from having none.
    if (const auto* action = qobject_cast<const QAction*>(objet); action && action->data().isValid())
        return action->data().toInt();
    const QVariant tag = objet->property(kProprieteTag);
    if (tag.isValid())
        return tag.toInt();
    return std::nullopt;
}

// A key matches a shortcut as typed, or without the Shift that some layouts need for + and =.
bool Correspond(const QKeySequence& raccourci, const QKeyEvent& evenement) {
    // Sequences of several strokes, and empty ones, cannot be matched against one key event.
    if (raccourci.count() != 1)
        return false;
    const QKeyCombination touche = evenement.keyCombination();
    // The keypad flag is dropped along with Shift, so Ctrl and the keypad's + match Ctrl++.
    // Likewise Ctrl+Shift++ first fails the exact comparison, then matches once Shift is removed.
    // A shortcut that itself contains Shift can match only through the exact form.
    const QKeyCombination sansMaj(touche.keyboardModifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier,
                                  touche.key());
    return raccourci[0] == touche || raccourci[0] == sansMaj;
}

} // namespace

// ---- Services of the application

namespace {
// A function-local static is built at first use, so reading the services before any installation
// gives empty functions and a null defaults pointer; callers test for these.
QuilZoomWindowController::Services& ServicesInstalles() {
    static QuilZoomWindowController::Services services;
    return services;
}
} // namespace

// Replaces the whole set, not single members. References obtained from DonneServices stay valid
// and see the new content.
void QuilZoomWindowController::InstalleServices(Services services) {
    ServicesInstalles() = std::move(services);
}

const QuilZoomWindowController::Services& QuilZoomWindowController::DonneServices() {
    return ServicesInstalles();
}

// ---- Construction

QuilZoomWindowController::QuilZoomWindowController(QMainWindow* fenetre)
    : QObject(fenetre), maFenetre(fenetre) {
    maBarreOutils = maFenetre->addToolBar(_TrQ("Barre d’outils"));
    // QMainWindow identifies toolbars by object name when it saves and restores its state.
    maBarreOutils->setObjectName(QStringLiteral("barreOutils"));
    maBarreOutils->setMovable(false);
    // With the custom policy a right click raises the signal connected below, in place of the
    // toolbar menu that QMainWindow would offer.
    maBarreOutils->setContextMenuPolicy(Qt::CustomContextMenu);
    // Pinch gestures are delivered to the window, not to this object; eventFilter picks them up
    // from there.
    maFenetre->installEventFilter(this);

    // The rows must stay in the order of the Commande enumeration: DonneCommande uses the
    // enumerator as an index into mesCommandes, and validateMenuItem turns a position back into an
    // enumerator. Ctrl+= is added to the platform's zoom-in keys for layouts where + needs Shift.
    const struct {
        Commande commande;
        const char* titre;
        int tag;
        QList<QKeySequence> touches;
    } commandes[] = {
        {Commande::ZoomPlus, "Agrandir", EchelleZoom::kPlusGrand,
         QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {Commande::ZoomMoins, "Réduire", EchelleZoom::kPlusPetit,
         QKeySequence::keyBindings(QKeySequence::ZoomOut)},
        {Commande::ZoomNormal, "Taille normale", 0, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {Commande::IconesSeules, "Icônes seulement", kModeIconesSeules, {}},
        {Commande::IconesEtTexte, "Icônes et texte", kModeIconesEtTexte, {}},
        {Commande::Imprimer, "Imprimer…", 0, QKeySequence::keyBindings(QKeySequence::Print)},
    };
    for (const auto& c : commandes) {
        auto* action = new QAction(_TrQ(c.titre), this);
        // Set on every command, even those with tag 0: the display-mode handlers below dereference
        // DonneTag without testing it.
        action->setData(c.tag);
        action->setShortcuts(c.touches);
        mesCommandes.push_back(action);
        switch (c.commande) {
        case Commande::ZoomPlus:
        case Commande::ZoomMoins:
        case Commande::ZoomNormal:
            connect(action, &QAction::triggered, this, [this, action] { CmdZoom(DonneTag(action)); });
            break;
        case Commande::IconesSeules:
        case Commande::IconesEtTexte:
            // The check mark is derived from the toolbar's style in validateMenuItem, not kept as
            // a state of its own.
            action->setCheckable(true);
            connect(action, &QAction::triggered, this,
                    [this, action] { personnaliserBarreOutils(*DonneTag(action)); });
            break;
        case Commande::Imprimer:
            action->setToolTip(Bulle(kBulleImprimer));
            // The virtual call is made when the command is triggered, so a subclass's own printing
            // is used.
            connect(action, &QAction::triggered, this, [this] { printFenetre(); });
            break;
        }
    }

    // Labels live in the item views, not in the buttons, so the toolbar cannot show or hide them
    // itself when its style changes.
    connect(maBarreOutils, &QToolBar::toolButtonStyleChanged, this, [this] { AppliqueModeAffichage(); });
    connect(maBarreOutils, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu menu;
        for (Commande c : {Commande::IconesSeules, Commande::IconesEtTexte}) {
            // Validated just before the menu opens, so that the check marks match the current
            // style. The actions belong to the controller and outlive this temporary menu.
            validateMenuItem(DonneCommande(c));
            menu.addAction(DonneCommande(c));
        }
        menu.exec(maBarreOutils->mapToGlobal(position));
    });
    // Views have no validation of their own: the items are checked whenever the focus moves.
    connect(qApp, &QApplication::focusChanged, this, [this] { ValideElements(); });
    // Needs mesCommandes to be complete, since it fetches the zoom commands by index. Nobody can
    // be connected to changerTaille yet, so those commands start disabled and open up at a later
    // validation.
    AjusteBoutonsZoom();
}

QuilZoomWindowController::~QuilZoomWindowController() = default;

// The search stops at direct children because the constructor parents the controller to its
// window; a controller belonging to a main window nested deeper is thus not mistaken for this one.
// A widget in a separate dialog resolves to that dialog, not to the window behind it.
QuilZoomWindowController* QuilZoomWindowController::DonnePourFenetre(const QWidget* widget) {
    if (!widget)
        return nullptr;
    return widget->window()->findChild<QuilZoomWindowController*>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- Toolbar

QToolButton* QuilZoomWindowController::CreeBouton(const QIcon& icone, const QString& bulle) {
    auto* bouton = new QToolButton;
    bouton->setIcon(icone);
    bouton->setToolTip(bulle);
    bouton->setAutoRaise(true);
    bouton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bouton;
}

QWidget* QuilZoomWindowController::CreeVue(const QList<QToolButton*>& boutons, const QString& libelle) {
    QList<QWidget*> controles;
    for (QToolButton* bouton : boutons) {
        // The size is copied here because the buttons sit inside a view and are not the toolbar's
        // own.
        bouton->setIconSize(maBarreOutils->iconSize());
        controles.push_back(bouton);
    }
    return CreeVueAvecLibelle(controles, libelle);
}

QuilToolbarItem* QuilZoomWindowController::CreeElement(const QString& identifiant, const QString& libelle,
                                                       QWidget* vue) {
    auto* element = new QuilToolbarItem(identifiant, maBarreOutils);
    element->setText(libelle);
    element->setIconText(libelle);
    element->MetsVue(vue);
    return element;
}

// Gives a menu in every case, empty when the service or its source menu is absent. The entries are
// new actions, so choosing one emits this controller's signals and does not trigger the
// application's action. Text, icon and enabled state are a snapshot taken now.
QMenu* QuilZoomWindowController::CreeCopieMenuOuvrages(bool guides, QWidget* parent) {
    auto* copie = new QMenu(parent);
    const Services& services = DonneServices();
    QMenu* source = services.menuOuvrages ? services.menuOuvrages(guides) : nullptr;
    if (!source)
        return copie;
    for (QAction* element : source->actions()) {
        if (element->isSeparator()) {
            copie->addSeparator();
            continue;
        }
        QAction* double_ = copie->addAction(element->icon(), element->text());
        // Object name and data are carried over so that panneauElement can recognise the copy as
        // it would the original.
        double_->setObjectName(element->objectName());
        double_->setData(element->data());
        double_->setEnabled(element->isEnabled());
        connect(double_, &QAction::triggered, this, [this, double_, guides] {
            // The services are looked up again at the click, not captured from the time of the
            // copy. Without panneauElement the entry's data is taken as the panel number.
            const Services& s = DonneServices();
            const int panneau = s.panneauElement ? s.panneauElement(*double_) : double_->data().toInt();
            if (guides)
                emit guidesDemandes(panneau);
            else
                emit dictionnairesDemandes(panneau);
        });
    }
    return copie;
}

void QuilZoomWindowController::RemplisMenuBouton(bool guides) {
    QMenu* menu = DonneMenuBouton(guides);
    const Services& services = DonneServices();
    // When the service is absent, the entries copied at creation stay in the menu. maLangue is
    // read at each opening, so a call to MetsLangue shows the next time the menu is opened.
    if (!menu || !services.remplisMenu)
        return;
    services.remplisMenu(guides, maLangue, menu, [this, guides](int panneau) {
        if (guides)
            emit guidesDemandes(panneau);
        else
            emit dictionnairesDemandes(panneau);
    });
}

// Separators and spaces return early, as they have neither label nor zoom buttons to adjust. The
// other items are built in their branch and share the steps at the end. The identifier becomes the
// object name by which DonneElement finds the item.
QAction* QuilZoomWindowController::AjouteElementPartage(const QString& identifiant) {
    if (identifiant == QLatin1String(kIdSeparateur)) {
        QAction* separateur = maBarreOutils->addSeparator();
        separateur->setObjectName(identifiant);
        return separateur;
    }
    if (identifiant == QLatin1String(kIdEspace) || identifiant == QLatin1String(kIdEspaceFlexible)) {
        auto* espace = new QWidget;
        // A fixed space is one icon wide; the flexible one takes the room left over and pushes the
        // items after it to the far end.
        if (identifiant == QLatin1String(kIdEspace))
            espace->setFixedWidth(maBarreOutils->iconSize().width());
        else
            espace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        QAction* element = maBarreOutils->addWidget(espace);
        element->setObjectName(identifiant);
        return element;
    }

    QWidgetAction* element = nullptr;
    if (identifiant == QLatin1String(kIdCorrecteur)) {
        // A plain item: the window enables it (a document only when it has a text).
        QToolButton* bouton = CreeBouton(IconeCorrecteur(), Bulle(kBulleCorrecteur));
        connect(bouton, &QToolButton::clicked, this, &QuilZoomWindowController::correcteurDemande);
        // Not being a QuilToolbarItem, it is passed over by the cast in ValideElements, so
        // validation does not override the state the window gave it.
        element = new QWidgetAction(maBarreOutils);
        element->setObjectName(identifiant);
        element->setText(_TrQ("Correcteur"));
        element->setDefaultWidget(CreeVue({bouton}, element->text()));
        element->setIcon(bouton->icon());
        element->setToolTip(bouton->toolTip());
    } else if (identifiant == QLatin1String(kIdDictionnaires) || identifiant == QLatin1String(kIdGuides)) {
        const bool guides = identifiant == QLatin1String(kIdGuides);
        QToolButton* bouton = CreeBouton(guides ? IconeGuide() : IconeDictionnaire(),
                                         Bulle(guides ? kBulleGuides : kBulleDictionnaires));
        // The button's face emits clicked, which asks for panel 0, while its arrow opens the menu.
        bouton->setPopupMode(QToolButton::MenuButtonPopup);
        // Parented to the button, so the menu goes away with it.
        QMenu* menu = CreeCopieMenuOuvrages(guides, bouton);
        menu->setObjectName(identifiant + QStringLiteral(".menu"));
        // Refilled each time it opens, for the window's language.
        connect(menu, &QMenu::aboutToShow, this, [this, guides] { RemplisMenuBouton(guides); });
        bouton->setMenu(menu);
        (guides ? monMenuGuides : monMenuDictionnaires) = menu;
        connect(bouton, &QToolButton::clicked, this, [this, guides] {
            if (guides)
                emit guidesDemandes(0);
            else
                emit dictionnairesDemandes(0);
        });
        element = CreeElement(identifiant, _TrQ(guides ? "Guides" : "Dictionnaires"),
                              CreeVue({bouton}, _TrQ(guides ? "Guides" : "Dictionnaires")));
        element->setIcon(bouton->icon());
        element->setToolTip(bouton->toolTip());
    } else if (identifiant == QLatin1String(kIdOuvrages)) {
        QToolButton* dictionnaires = CreeBouton(IconeDictionnaire(), Bulle(kBulleDictionnaires));
        QToolButton* guides = CreeBouton(IconeGuide(), Bulle(kBulleGuides));
        // Fresh copies of the application's menus, shown when a segment is held down.
        int tag = 1;
        // The running tag gives 1 to the dictionaries and 2 to the guides, the values CmdDicoGuid
        // expects, and names the segments "DicoGuid.1" and "DicoGuid.2". Reordering this list
        // would swap the commands.
        for (QToolButton* segment : {dictionnaires, guides}) {
            segment->setObjectName(identifiant + QLatin1Char('.') + QString::number(tag));
            segment->setProperty(kProprieteTag, tag);
            // A short click emits clicked and runs the command; holding the button opens the menu.
            // Unlike the menus of the single buttons, these copies are not refilled on opening.
            segment->setPopupMode(QToolButton::DelayedPopup);
            segment->setMenu(CreeCopieMenuOuvrages(tag == 2, segment));
            connect(segment, &QToolButton::clicked, this,
                    [this, segment] { CmdDicoGuid(DonneTag(segment)); });
            ++tag;
        }
        element = CreeElement(identifiant, _TrQ("Ouvrages"), CreeVue({dictionnaires, guides}, _TrQ("Ouvrages")));
    } else if (identifiant == QLatin1String(kIdTaille)) {
        QToolButton* plusPetit = CreeBouton(IconeZoom(false), Bulle(kBullePlusPetit));
        QToolButton* plusGrand = CreeBouton(IconeZoom(true), Bulle(kBullePlusGrand));
        for (QToolButton* segment : {plusPetit, plusGrand}) {
            // The same tags as the menu's zoom commands: CmdZoom handles both, and
            // AjusteBoutonsZoom uses them to tell the segments apart.
            const int tag = segment == plusPetit ? EchelleZoom::kPlusPetit : EchelleZoom::kPlusGrand;
            segment->setObjectName(identifiant + QLatin1Char('.') + QString::number(tag));
            segment->setProperty(kProprieteTag, tag);
            connect(segment, &QToolButton::clicked, this, [this, segment] { CmdZoom(DonneTag(segment)); });
        }
        element = CreeElement(identifiant, _TrQ("Taille"), CreeVue({plusPetit, plusGrand}, _TrQ("Taille")));
        element->setToolTip(QString());
    } else {
        return nullptr;
    }
    // Must come before the two calls below, which go through the toolbar's actions and would not
    // find the new item otherwise.
    maBarreOutils->addAction(element);
    AppliqueModeAffichage();
    AjusteBoutonsZoom();
    return element;
}

void QuilZoomWindowController::ConstruisBarreOutils(const QStringList& identifiants) {
    for (const QString& identifiant : identifiants)
        AjouteElementPartage(identifiant);
    // Validated once, after the last item, so that the states are right before the focus first
    // moves.
    ValideElements();
}

// Compares object names, so an item the window added itself is found too, provided it was given
// one.
QAction* QuilZoomWindowController::DonneElement(const QString& identifiant) const {
    QAction* trouve = nullptr;
    for (QAction* element : maBarreOutils->actions())
        if (element->objectName() == identifiant)
            trouve = element;
    return trouve;
}

void QuilZoomWindowController::ValideElements() {
    for (QAction* element : maBarreOutils->actions())
        if (auto* vue = qobject_cast<QuilToolbarItem*>(element))
            vue->Valide();
    for (QAction* commande : mesCommandes)
        validateMenuItem(commande);
    // The two segments of the size switch are widgets inside one item, not actions, so the loops
    // above do not reach them individually.
    AjusteBoutonsZoom();
}

// ---- Display mode and printing

void QuilZoomWindowController::personnaliserBarreOutils(int tag) {
    maBarreOutils->setToolButtonStyle(tag == kModeIconesSeules ? Qt::ToolButtonIconOnly
                                                               : Qt::ToolButtonTextUnderIcon);
    // The style signal is not emitted when the style stays the same; this direct call brings the
    // labels in line in that case too.
    AppliqueModeAffichage();
}

bool QuilZoomWindowController::EstModeIconesSeules() const {
    return maBarreOutils->toolButtonStyle() == Qt::ToolButtonIconOnly;
}

// Labels show for the text-under-icon style and no other: with text beside the icon they are
// hidden, although EstModeIconesSeules is then false. Separators and spaces have no label and are
// left alone.
void QuilZoomWindowController::AppliqueModeAffichage() {
    const bool libelles = maBarreOutils->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
    for (QAction* element : maBarreOutils->actions()) {
        auto* vue = qobject_cast<QWidgetAction*>(element);
        QWidget* contenu = vue ? vue->defaultWidget() : nullptr;
        if (!contenu)
            continue;
        if (auto* etiquette = contenu->findChild<QLabel*>(QString::fromLatin1(kNomLibelleElement)))
            etiquette->setVisible(libelles);
    }
}

void QuilZoomWindowController::printFenetre() {
    if (monImpression)
        monImpression();
}

// Without a shared stack this does nothing. A subclass takes part by overriding DonnePileUndo, or
// this method if it has work to do around the step.
void QuilZoomWindowController::Annule() {
    if (QUndoStack* pile = DonnePileUndo())
        pile->undo();
}

void QuilZoomWindowController::Retablis() {
    if (QUndoStack* pile = DonnePileUndo())
        pile->redo();
}

// ---- Text size

float QuilZoomWindowController::DonneMultiplicateurTaille() {
    return monEchelle.DonneMultiplicateur();
}

void QuilZoomWindowController::PrendsFacteurEchelle(std::optional<double> facteur) {
    // A missing factor becomes 0, that is a multiplier of e^0 = 1. As no signal follows, the
    // caller has to apply the size itself.
    monEchelle.MetsFacteur(static_cast<float>(facteur.value_or(0)));
    AjusteBoutonsZoom();
}

// Brings both the toolbar segments and the zoom commands in line with the bounds of monEchelle. An
// item named kIdTaille must be a QWidgetAction, because the result of the cast is used directly.
void QuilZoomWindowController::AjusteBoutonsZoom() {
    if (QAction* taille = DonneElement(QString::fromLatin1(kIdTaille)))
        if (QWidget* vue = qobject_cast<QWidgetAction*>(taille)->defaultWidget())
            for (auto* segment : vue->findChildren<QToolButton*>()) {
                // An empty tag equals neither constant, so an untagged button in the view keeps
                // its state.
                const std::optional<int> tag = DonneTag(segment);
                if (tag == EchelleZoom::kPlusPetit)
                    segment->setEnabled(monEchelle.EstPlusPetitPermis());
                else if (tag == EchelleZoom::kPlusGrand)
                    segment->setEnabled(monEchelle.EstPlusGrandPermis());
            }
    for (Commande c : {Commande::ZoomPlus, Commande::ZoomMoins, Commande::ZoomNormal})
        validateMenuItem(DonneCommande(c));
}

void QuilZoomWindowController::CmdZoom(std::optional<int> tag) {
    // A missing tag becomes 0, the tag of the normal-size command. The factor and the buttons are
    // updated before the signal, so that a slot finds both current.
    monEchelle.AppliqueCommande(tag.value_or(0));
    AjusteBoutonsZoom();
    emit changerTaille();
}

void QuilZoomWindowController::CmdDicoGuid(std::optional<int> tag) {
    if (tag == 1)
        emit dictionnairesDemandes(0);
    else if (tag == 2)
        emit guidesDemandes(0);
}

// The signal goes out for each pinch step, even one that leaves the factor at a bound.
void QuilZoomWindowController::Pince(double grossissement) {
    monEchelle.Pince(grossissement);
    emit changerTaille();
}

void QuilZoomWindowController::ZoomIntelligent() {
    // Factor 0 is the normal size, the same result as the reset command.
    monEchelle.MetsFacteur(0);
    emit changerTaille();
}

// Returning false leaves other gestures, such as rotation, to the window's normal handling.
bool QuilZoomWindowController::TraiteGeste(const QNativeGestureEvent& geste) {
    if (geste.gestureType() == Qt::ZoomNativeGesture) {
        Pince(geste.value());
        return true;
    }
    if (geste.gestureType() == Qt::SmartZoomNativeGesture) {
        ZoomIntelligent();
        return true;
    }
    return false;
}

void QuilZoomWindowController::EnregistreFacteurEchelle(const UniChaine& cleFenetre) const {
    IDefautsUtilisateur* defauts = DonneServices().defauts;
    if (!defauts)
        return;
    // Read, change, write back: other entries under the window's key survive. A missing value or
    // one of another type is replaced by a new dictionary. What is stored is the logarithmic
    // factor, not the multiplier.
    sdd::Valeur dictionnaire = defauts->DonneObjet(cleFenetre);
    if (!dictionnaire.EstDictionnaire())
        dictionnaire = sdd::Valeur::NouveauDictionnaire();
    dictionnaire[UniChaine(kCleFacteurEchelle)] = sdd::Valeur(monEchelle.DonneFacteur());
    defauts->MetsObjet(cleFenetre, dictionnaire);
}

// The factor is set in every case: without defaults, dictionary or numeric entry it goes back to 0
// and does not keep its former value.
void QuilZoomWindowController::RestaureFacteurEchelle(const UniChaine& cleFenetre) {
    IDefautsUtilisateur* defauts = DonneServices().defauts;
    std::optional<double> facteur;
    if (defauts) {
        const sdd::Valeur dictionnaire = defauts->DonneObjet(cleFenetre);
        const sdd::Valeur* valeur =
            dictionnaire.EstDictionnaire() ? dictionnaire.Cherche(UniChaine(kCleFacteurEchelle)) : nullptr;
        // Both number types are accepted, so a whole value held as the integer 1 is read as 1.0.
        // The number is copied out here because valeur points into the local dictionary.
        if (valeur && valeur->EstReel())
            facteur = valeur->DonneReel();
        else if (valeur && valeur->EstEntier())
            facteur = static_cast<double>(valeur->DonneEntier());
    }
    PrendsFacteurEchelle(facteur);
}

// ---- Commands

QAction* QuilZoomWindowController::DonneCommande(Commande commande) const {
    return mesCommandes[static_cast<std::size_t>(commande)];
}

// Finds the command by its position in mesCommandes, then updates the action and returns the same
// verdict, so a caller can use either. An action that is not in the list, or null, is left
// untouched and reported usable.
bool QuilZoomWindowController::validateMenuItem(QAction* element) {
    const auto position = std::find(mesCommandes.begin(), mesCommandes.end(), element);
    if (!element || position == mesCommandes.end())
        return true;
    const auto commande = static_cast<Commande>(position - mesCommandes.begin());
    const int tag = DonneTag(element).value_or(0);
    bool permise = true;
    switch (commande) {
    case Commande::IconesSeules:
    case Commande::IconesEtTexte: {
        const Qt::ToolButtonStyle style = maBarreOutils->toolButtonStyle();
        // With a style other than these two, neither entry is checked. Both remain enabled, as
        // permise keeps its initial value.
        element->setChecked((tag == kModeIconesSeules && style == Qt::ToolButtonIconOnly) ||
                            (tag == kModeIconesEtTexte && style == Qt::ToolButtonTextUnderIcon));
        break;
    }
    case Commande::ZoomPlus:
    case Commande::ZoomMoins:
    case Commande::ZoomNormal:
        // Nothing to do at a bound (or at the normal size for the reset), nor with nobody to resize.
        permise = monEchelle.EstCommandePermise(tag) &&
                  isSignalConnected(QMetaMethod::fromSignal(&QuilZoomWindowController::changerTaille));
        break;
    case Commande::Imprimer:
        // Virtual, so a subclass that prints its own way also decides when printing is available.
        permise = EstImpressionPossible();
        break;
    }
    element->setEnabled(permise);
    return permise;
}

bool QuilZoomWindowController::validateToolbarItem(const QuilToolbarItem&) {
    return true;
}

// The first command with a matching shortcut decides: if it is not permitted the key is reported
// as unhandled and the remaining commands are not tried.
bool QuilZoomWindowController::performKeyEquivalent(const QKeyEvent& evenement) {
    for (QAction* commande : mesCommandes) {
        for (const QKeySequence& raccourci : commande->shortcuts()) {
            if (!Correspond(raccourci, evenement))
                continue;
            // Validation comes first because trigger does nothing on a disabled action, and the
            // enabled state may date from the last focus change.
            if (!validateMenuItem(commande))
                return false;
            commande->trigger();
            return true;
        }
    }
    return false;
}

bool QuilZoomWindowController::eventFilter(QObject* objet, QEvent* evenement) {
    // The type is tested before the cast, so TraiteGeste receives nothing but native gesture
    // events. Returning true stops a handled gesture from reaching the window as well.
    if (objet == maFenetre && evenement->type() == QEvent::NativeGesture &&
        TraiteGeste(*static_cast<QNativeGestureEvent*>(evenement)))
        return true;
    return QObject::eventFilter(objet, evenement);
}
