/*
 * Dresses a list view and stands between it and its surroundings for window activity, double
 * clicks and Tab. The constructor starts watching the view's events, but the look, the
 * double-click connection and the first tint wait for awakeFromNib. From then on, window events
 * pass through eventFilter and renew the tint. keyDown is for the view to call, and
 * EvenementEnCours objects set and restore the one shared pointer to the user's event.
 */
#include "correcteur/panneaux/AssistantListeCorr.h"

#include "fondation/TaillesControle.h"
#include "fondation/qt/PontsFenetres.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTreeView>

AssistantListeCorr::AssistantListeCorr(QAbstractItemView* table) : QObject(table), maTable(table) {
    if (table)
        table->installEventFilter(this);
}

void AssistantListeCorr::awakeFromNib() {
    PoliceTexte police;
    police.taille = kTaillePoliceSystemePetite;
    StyleParagraphe paragraphe;
    paragraphe.coupure = StyleParagraphe::kTronqueFin;
    mesAttributsDefaut = AttributsTexte();
    mesAttributsDefaut.police = police;
    mesAttributsDefaut.paragraphe = paragraphe;
    // The text attributes are filled in before this test, so they are available even without a
    // view.
    if (!maTable)
        return;
    maTable->setAlternatingRowColors(false);
    maHauteurRangee = kHauteurRangee;
    monEspacement = QSizeF(0, 1);
    if (auto* table = qobject_cast<QTableView*>(maTable.data())) {
        table->setShowGrid(false);
        // A table's row pitch holds the spacing below the row.
        table->verticalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setDefaultSectionSize(static_cast<int>(maHauteurRangee + monEspacement.height()));
    }
    if (auto* arbre = qobject_cast<QTreeView*>(maTable.data()))
        arbre->setExpandsOnDoubleClick(false);
    // The unique connection keeps a second awakeFromNib from making one double click call the
    // target twice.
    connect(maTable, &QAbstractItemView::doubleClicked, this, &AssistantListeCorr::doubleClicDetection,
            Qt::UniqueConnection);
    windowKeyStateDidChange();
}

void AssistantListeCorr::doubleClicDetection() {
    // maCible turns null by itself when the target is destroyed, and a target without the slot is
    // passed over silently.
    if (maCible && RepondA(maCible, "doubleClicDetection(QObject*)"))
        QMetaObject::invokeMethod(maCible, "doubleClicDetection", Qt::DirectConnection,
                                  Q_ARG(QObject*, maTable.data()));
}

QColor AssistantListeCorr::DonneCouleurFond(bool fenetreActive) {
    const int gris = fenetreActive ? kGrisFenetreActive : kGrisFenetreInactive;
    return QColor::fromRgbF(gris / 255.0f, gris / 255.0f, gris / 255.0f, 1.0f);
}

void AssistantListeCorr::windowKeyStateDidChange() {
    if (!maTable)
        return;
    const QColor fond = DonneCouleurFond(maTable->isActiveWindow());
    QPalette palette = maTable->palette();
    // Nothing is set when both groups already have the tint, which spares a palette change and a
    // repaint at each Show or activation.
    if (palette.color(QPalette::Base) == fond && palette.color(QPalette::Inactive, QPalette::Base) == fond)
        return;
    // Both groups: the tint follows the window, not the palette's own notion of activity.
    palette.setColor(QPalette::Active, QPalette::Base, fond);
    palette.setColor(QPalette::Inactive, QPalette::Base, fond);
    maTable->setPalette(palette);
    maTable->viewport()->update();
}

// Other events leave monAssistant null, so a paint handled during a key press does not hide that
// key. The listed types all derive from QInputEvent, which makes the cast valid.
AssistantListeCorr::EvenementEnCours::EvenementEnCours(AssistantListeCorr& assistant, QEvent& evenement) {
    switch (evenement.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        monAssistant = &assistant;
        monPrecedent = assistant.monEvenementUtilisateur;
        assistant.monEvenementUtilisateur = static_cast<const QInputEvent*>(&evenement);
        break;
    default:
        break;
    }
}

AssistantListeCorr::EvenementEnCours::~EvenementEnCours() {
    // Restoring the previous event, not null, lets handlings nest; the objects must therefore end
    // in the reverse order of their creation.
    if (monAssistant)
        monAssistant->monEvenementUtilisateur = monPrecedent;
}

bool AssistantListeCorr::keyDown(QKeyEvent& evenement) {
    if (evenement.key() != Qt::Key_Tab || !maTable)
        return false;
    if (QWidget* parent = maTable->parentWidget()) {
        // The parent gets a copy, so its handling cannot change the original, which is accepted
        // below to keep Qt from passing it to the parent a second time.
        QKeyEvent copie(evenement.type(), evenement.key(), evenement.modifiers(), evenement.text(),
                        evenement.isAutoRepeat(), static_cast<quint16>(evenement.count()));
        QCoreApplication::sendEvent(parent, &copie);
    }
    evenement.accept();
    return true;
}

bool AssistantListeCorr::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == maTable) {
        switch (evenement->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ParentChange:
        case QEvent::Show:
            windowKeyStateDidChange();
            break;
        default:
            break;
        }
    }
    // The filter only observes: the base class answers false, so the view still handles the event.
    return QObject::eventFilter(objet, evenement);
}
