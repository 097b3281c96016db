#include "application/qt/MenuEdition.h"

#include "application/qt/FenRecherche.h"

#include <QPointer>
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUndoStack>

namespace {

// Where the Edit commands go: the focused widget, else the active window.
// The last widget that had the focus outside a menu: while a menu is up, or just closing, the focus
// may sit in it (and the active window be the menu itself), yet the command is meant for the window
// under it, where the focus goes back.
QPointer<QWidget>& FocusHorsMenu() {
    static QPointer<QWidget> focus;
    return focus;
}

bool DansMenu(const QWidget* w) {
    return w && w->window()->windowType() == Qt::Popup;
}

QWidget* FocusEdition() {
    if (QWidget* focus = QApplication::focusWidget(); focus && !DansMenu(focus))
        return focus;
    if (QWidget* avant = FocusHorsMenu(); avant && avant->isVisible())
        return avant;
    QWidget* fenetre = QApplication::activeWindow();
    return DansMenu(fenetre) ? nullptr : fenetre;
}

// The first object, from the focused widget up through its parents, with that slot (no arguments).
QObject* CibleEdition(const char* slot) {
    const QByteArray signature = QByteArray(slot) + "()";
    for (QObject* objet = FocusEdition(); objet; objet = objet->parent())
        if (objet->metaObject()->indexOfSlot(signature.constData()) >= 0)
            return objet;
    return nullptr;
}

// What a text view or a field of the focus allows; each kind keeps its own undo.
struct EtatTexteEdition {
    bool editable = false;
    bool selection = false;
    bool annulable = false;
    bool retablissable = false;
};

EtatTexteEdition DonneEtatTexte(QObject* objet) {
    EtatTexteEdition etat;
    if (auto* riche = qobject_cast<QTextEdit*>(objet)) {
        etat.editable = !riche->isReadOnly();
        etat.selection = riche->textCursor().hasSelection();
        const bool pile = etat.editable && riche->isUndoRedoEnabled();
        etat.annulable = pile && riche->document()->isUndoAvailable();
        etat.retablissable = pile && riche->document()->isRedoAvailable();
    } else if (auto* brut = qobject_cast<QPlainTextEdit*>(objet)) {
        etat.editable = !brut->isReadOnly();
        etat.selection = brut->textCursor().hasSelection();
        const bool pile = etat.editable && brut->isUndoRedoEnabled();
        etat.annulable = pile && brut->document()->isUndoAvailable();
        etat.retablissable = pile && brut->document()->isRedoAvailable();
    } else if (auto* champ = qobject_cast<QLineEdit*>(objet)) {
        etat.editable = !champ->isReadOnly();
        etat.selection = champ->hasSelectedText();
        etat.annulable = etat.editable && champ->isUndoAvailable();
        etat.retablissable = etat.editable && champ->isRedoAvailable();
    } else {
        // Any other view with the slot decides for itself.
        etat.editable = etat.selection = objet != nullptr;
    }
    return etat;
}

// The window's controller when it keeps one stack for its views.
QuilZoomWindowController* ControleurAvecPile() {
    QuilZoomWindowController* controleur = QuilZoomWindowController::DonnePourFenetre(FocusEdition());
    return controleur && controleur->DonnePileUndo() ? controleur : nullptr;
}

// "Annuler" alone, or followed by what it takes back.
QString TitreAvecLibelle(const char* verbe, const QString& libelle) {
    const QString titre = _TrQ(verbe, "Menu Édition");
    return libelle.isEmpty() ? titre : titre + QLatin1Char(' ') + libelle;
}

QAction* CreeActionEdition(QMenu* menu, const char* nom, const char* titre, const QList<QKeySequence>& touches) {
    auto* action = new QAction(_TrQ(titre), menu);
    action->setObjectName(QString::fromLatin1(nom));
    action->setProperty(MenuEdition::kPropriete, true);
    action->setShortcuts(touches);
    return action;
}

QList<QKeySequence> TouchesOuDefaut(QKeySequence::StandardKey touche, QKeySequence defaut) {
    const QList<QKeySequence> touches = QKeySequence::keyBindings(touche);
    return touches.isEmpty() ? QList<QKeySequence>{defaut} : touches;
}

} // namespace

MenuEdition::MenuEdition(QMenu* menu, QAction* copier, QObject* parent) : QObject(parent) {
    monAnnuler = CreeActionEdition(menu, "annuler", "Annuler", QKeySequence::keyBindings(QKeySequence::Undo));
    monRetablir = CreeActionEdition(menu, "retablir", "Rétablir", QKeySequence::keyBindings(QKeySequence::Redo));
    monCouper = CreeActionEdition(menu, "couper", "Couper", QKeySequence::keyBindings(QKeySequence::Cut));
    monColler = CreeActionEdition(menu, "coller", "Coller", QKeySequence::keyBindings(QKeySequence::Paste));
    monToutSelectionner = CreeActionEdition(menu, "toutSelectionner", "Tout sélectionner",
                                            QKeySequence::keyBindings(QKeySequence::SelectAll));
    monRechercher = CreeActionEdition(menu, "rechercher", "Rechercher…",
                                      TouchesOuDefaut(QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F)));
    monSuivant = CreeActionEdition(menu, "rechercherSuivant", "Rechercher le suivant",
                                   TouchesOuDefaut(QKeySequence::FindNext, QKeySequence(Qt::Key_F3)));
    monPrecedent = CreeActionEdition(menu, "rechercherPrecedent", "Rechercher le précédent",
                                     TouchesOuDefaut(QKeySequence::FindPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3)));

    QAction* premier = menu->actions().value(0);
    menu->insertActions(premier, {monAnnuler, monRetablir});
    menu->insertSeparator(premier);
    menu->insertAction(copier ? copier : premier, monCouper);
    QAction* apresCopier = copier ? menu->actions().value(menu->actions().indexOf(copier) + 1) : premier;
    menu->insertActions(apresCopier, {monColler, monToutSelectionner});
    menu->insertSeparator(apresCopier);
    auto* rechercher = new QMenu(_TrQ("Rechercher", "Menu Édition"), menu);
    rechercher->setObjectName(QStringLiteral("menuRechercher"));
    rechercher->addActions({monRechercher, monSuivant, monPrecedent});
    menu->insertMenu(apresCopier, rechercher);
    if (apresCopier)
        menu->insertSeparator(apresCopier);

    connect(monAnnuler, &QAction::triggered, this, &MenuEdition::Annule);
    connect(monRetablir, &QAction::triggered, this, &MenuEdition::Retablis);
    connect(monCouper, &QAction::triggered, this, &MenuEdition::Coupe);
    connect(monColler, &QAction::triggered, this, &MenuEdition::Colle);
    connect(monToutSelectionner, &QAction::triggered, this, &MenuEdition::SelectionneTout);
    connect(monRechercher, &QAction::triggered, this, &MenuEdition::Recherche);
    connect(monSuivant, &QAction::triggered, this, [this] { RechercheEncore(false); });
    connect(monPrecedent, &QAction::triggered, this, [this] { RechercheEncore(true); });
    connect(rechercher, &QMenu::aboutToShow, this, [this] { Valide(monPermis); });
    // The keys act where the focus is: the items follow it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
        if (maintenant && !DansMenu(maintenant))
            FocusHorsMenu() = maintenant;
        // A focus cleared may be a widget being destroyed, whose window cannot be walked yet: the items
        // follow once the event loop is back.
        if (maintenant)
            Valide(monPermis);
        else
            QMetaObject::invokeMethod(this, [this] { Valide(monPermis); }, Qt::QueuedConnection);
    });
    Valide();
}

MenuEdition::~MenuEdition() = default;

QUndoStack* MenuEdition::DonnePileFocus() {
    QuilZoomWindowController* controleur = ControleurAvecPile();
    return controleur ? controleur->DonnePileUndo() : nullptr;
}

FenRecherche* MenuEdition::DonneFenRecherche() const { return maRecherche; }

QWidget* MenuEdition::DonneTexteFocus() {
    QWidget* focus = FocusEdition();
    for (QWidget* vue = focus; vue; vue = vue->parentWidget()) {
        if (qobject_cast<QTextEdit*>(vue) || qobject_cast<QPlainTextEdit*>(vue))
            return vue;
        if (vue->isWindow())
            break;
    }
    if (!focus)
        return nullptr;
    // Elsewhere in the window (its list, its toolbar): the window's main text, the largest one shown.
    QWidget* texte = nullptr;
    int aire = 0;
    for (QWidget* vue : focus->window()->findChildren<QWidget*>()) {
        if (!(qobject_cast<QTextEdit*>(vue) || qobject_cast<QPlainTextEdit*>(vue)) || !vue->isVisible() ||
            vue->window() != focus->window())
            continue;
        const int a = vue->width() * vue->height();
        if (a > aire) {
            aire = a;
            texte = vue;
        }
    }
    return texte;
}

void MenuEdition::SuisPile(QUndoStack* pile) {
    if (maPileSuivie == pile)
        return;
    if (maPileSuivie)
        disconnect(maPileSuivie, nullptr, this, nullptr);
    maPileSuivie = pile;
    if (pile)
        connect(pile, &QUndoStack::indexChanged, this, [this] { Valide(monPermis); });
}

void MenuEdition::Valide(bool permis) {
    monPermis = permis;
    QUndoStack* pile = permis ? DonnePileFocus() : nullptr;
    SuisPile(pile);
    QString annuler, retablir;
    bool annulable = false, retablissable = false;
    if (pile) {
        annulable = pile->canUndo();
        retablissable = pile->canRedo();
        annuler = pile->undoText();
        retablir = pile->redoText();
    } else if (permis) {
        const EtatTexteEdition etat = DonneEtatTexte(CibleEdition("undo"));
        annulable = etat.annulable;
        retablissable = etat.retablissable;
    }
    monAnnuler->setText(TitreAvecLibelle("Annuler", annuler));
    monAnnuler->setEnabled(annulable);
    monRetablir->setText(TitreAvecLibelle("Rétablir", retablir));
    monRetablir->setEnabled(retablissable);

    QObject* coupe = permis ? CibleEdition("cut") : nullptr;
    const EtatTexteEdition etatCoupe = DonneEtatTexte(coupe);
    monCouper->setEnabled(coupe && etatCoupe.editable && etatCoupe.selection);
    // The clipboard is not asked here: on X11 that is a round trip to its owner at every focus change.
    QObject* colle = permis ? CibleEdition("paste") : nullptr;
    monColler->setEnabled(colle && DonneEtatTexte(colle).editable);
    monToutSelectionner->setEnabled(permis && CibleEdition("selectAll"));

    const bool dansRecherche = maRecherche && QApplication::activeWindow() == maRecherche;
    // A window with a search of its own answers the Find keys through its own item.
    static const QByteArray kPanneau = QMetaObject::normalizedSignature("actionPanneauRecherche(QAction*)");
    const QuilZoomWindowController* controleur = QuilZoomWindowController::DonnePourFenetre(FocusEdition());
    const bool panneauPropre = controleur && controleur->metaObject()->indexOfMethod(kPanneau.constData()) >= 0;
    monRechercher->setEnabled(permis && !panneauPropre && (dansRecherche || DonneTexteFocus()));
    const bool relance = permis && maRecherche && maRecherche->DonneTexte() &&
                         !maRecherche->DonneChamp()->text().isEmpty();
    monSuivant->setEnabled(relance);
    monPrecedent->setEnabled(relance);
}

void MenuEdition::Annule() {
    if (QuilZoomWindowController* controleur = ControleurAvecPile())
        controleur->Annule();
    else if (QObject* cible = CibleEdition("undo"); cible && DonneEtatTexte(cible).annulable)
        QMetaObject::invokeMethod(cible, "undo");
    Valide(monPermis);
}

void MenuEdition::Retablis() {
    if (QuilZoomWindowController* controleur = ControleurAvecPile())
        controleur->Retablis();
    else if (QObject* cible = CibleEdition("redo"); cible && DonneEtatTexte(cible).retablissable)
        QMetaObject::invokeMethod(cible, "redo");
    Valide(monPermis);
}

void MenuEdition::Coupe() {
    if (QObject* cible = CibleEdition("cut"))
        QMetaObject::invokeMethod(cible, "cut");
    Valide(monPermis);
}

void MenuEdition::Colle() {
    if (QObject* cible = CibleEdition("paste"))
        QMetaObject::invokeMethod(cible, "paste");
    Valide(monPermis);
}

void MenuEdition::SelectionneTout() {
    if (QObject* cible = CibleEdition("selectAll"))
        QMetaObject::invokeMethod(cible, "selectAll");
    Valide(monPermis);
}

void MenuEdition::Recherche() {
    if (maRecherche && QApplication::activeWindow() == maRecherche) {
        maRecherche->DonneChamp()->setFocus(Qt::ShortcutFocusReason);
        maRecherche->DonneChamp()->selectAll();
        return;
    }
    QWidget* texte = DonneTexteFocus();
    if (!texte)
        return;
    // The window stays with the window of its text.
    if (maRecherche && maRecherche->parentWidget() != texte->window())
        maRecherche->deleteLater();
    if (!maRecherche || maRecherche->parentWidget() != texte->window())
        maRecherche = new FenRecherche(texte);
    maRecherche->MetsTexte(texte);
    // A selection on one line is what the user looks for, as elsewhere on the desktop.
    QString selection;
    if (auto* riche = qobject_cast<QTextEdit*>(texte))
        selection = riche->textCursor().selectedText();
    else if (auto* brut = qobject_cast<QPlainTextEdit*>(texte))
        selection = brut->textCursor().selectedText();
    if (!selection.isEmpty() && !selection.contains(QChar::ParagraphSeparator))
        maRecherche->DonneChamp()->setText(selection);
    maRecherche->show();
    maRecherche->raise();
    maRecherche->activateWindow();
    maRecherche->DonneChamp()->setFocus(Qt::ShortcutFocusReason);
    maRecherche->DonneChamp()->selectAll();
    Valide(monPermis);
}

bool MenuEdition::RechercheEncore(bool arriere) {
    if (!maRecherche)
        return false;
    // From a text of the same window, that text (the user may have clicked another one).
    if (QApplication::activeWindow() != maRecherche)
        if (QWidget* texte = DonneTexteFocus(); texte && texte->window() == maRecherche->parentWidget())
            maRecherche->MetsTexte(texte);
    return maRecherche->Cherche(arriere);
}
