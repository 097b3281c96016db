/*
 * Gives a window its shared toolbar items, zoom commands and zoom gestures around a single scale
 * object, monEchelle. Buttons, menu actions and gestures change that scale, then changerTaille
 * tells the window to read the new multiplier. Requests for the corrector, dictionaries and guides
 * leave as signals, so this code opens none of them itself. The factor is saved and restored
 * through the user defaults, under a key the window supplies.
 */
#include "application/qt/QuilZoomWindowController.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/qt/MenusOuvrages.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// Null when there is no application object; both callers test the result before using it.
Prefs* DonnePrefs() {
    Appli* appli = Appli::DonneAppli();
    return appli ? appli->DonnePrefs() : nullptr;
}

} // namespace

QuilZoomWindowController::QuilZoomWindowController(QMainWindow* fenetre)
    : QObject(fenetre), maFenetre(fenetre) {
    maBarreOutils = maFenetre->addToolBar(VersQString(_Tr("Barre d’outils")));
    maBarreOutils->setObjectName(QStringLiteral("barreOutils"));
    // Native gestures are delivered to the window, not to this object, so they are picked up
    // through eventFilter.
    maFenetre->installEventFilter(this);

    // These three actions belong to the controller and are not put in the toolbar. Their shortcuts
    // work once the action is added to a widget such as a menu, which is what DonneActionZoom is
    // for.
    monZoomPlus = new QAction(VersQString(_Tr("Agrandir")), this);
    monZoomPlus->setShortcut(QKeySequence::ZoomIn);
    connect(monZoomPlus, &QAction::triggered, this, [this] { CmdZoom(EchelleZoom::kPlusGrand); });
    monZoomMoins = new QAction(VersQString(_Tr("Réduire")), this);
    monZoomMoins->setShortcut(QKeySequence::ZoomOut);
    connect(monZoomMoins, &QAction::triggered, this, [this] { CmdZoom(EchelleZoom::kPlusPetit); });
    monZoomNormal = new QAction(VersQString(_Tr("Taille normale")), this);
    monZoomNormal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(monZoomNormal, &QAction::triggered, this, [this] { CmdZoom(0); });
    // The toolbar's size buttons do not exist yet; this call sets the three actions above.
    AjusteBoutonsZoom();
}

QuilZoomWindowController::~QuilZoomWindowController() = default;

// Makes a split button: its arrow opens the menu, whose entries emit a panel number, while its
// main part emits clicked, which the caller connects. The caller also has to place the button with
// addWidget.
QToolButton* QuilZoomWindowController::CreeBoutonMenu(const QString& titre, bool guides) {
    auto* bouton = new QToolButton(maBarreOutils);
    bouton->setText(titre);
    bouton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(bouton);
    // Refilled each time it opens, for the window's language.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, guides] {
        if (guides)
            RemplisMenuGuides(maLangue, menu, [this](int panneau) { emit guidesDemandes(panneau); });
        else
            RemplisMenuDictionnaires(maLangue, menu,
                                     [this](int panneau) { emit dictionnairesDemandes(panneau); });
    });
    // A button does not take ownership of its menu; the menu is freed because it was created as
    // the button's child.
    bouton->setMenu(menu);
    return bouton;
}

// Branches that make one item leave it in element, which takes the identifier as its object name
// at the end. The two branches that make a pair name both items themselves and return early.
bool QuilZoomWindowController::AjouteElementPartage(const QString& identifiant) {
    QAction* element = nullptr;
    if (identifiant == QLatin1String(kIdCorrecteur)) {
        element = maBarreOutils->addAction(VersQString(_Tr("Correcteur")));
        element->setToolTip(VersQString(_Tr("Lance le correcteur")));
        connect(element, &QAction::triggered, this, &QuilZoomWindowController::correcteurDemande);
    } else if (identifiant == QLatin1String(kIdDictionnaires) || identifiant == QLatin1String(kIdGuides)) {
        const bool guides = identifiant == QLatin1String(kIdGuides);
        QToolButton* bouton = CreeBoutonMenu(VersQString(_Tr(guides ? "Guides" : "Dictionnaires")), guides);
        bouton->setToolTip(VersQString(guides ? _Tr("Ouvre les guides")
                                              : _Tr("Ouvre les dictionnaires sur le mot sélectionné")));
        connect(bouton, &QToolButton::clicked, this, [this, guides] {
            if (guides)
                emit guidesDemandes(0);
            else
                emit dictionnairesDemandes(0);
        });
        // addWidget returns the action that stands for the button in the toolbar; that action, not
        // the button, receives the object name.
        element = maBarreOutils->addWidget(bouton);
    } else if (identifiant == QLatin1String(kIdOuvrages)) {
        QAction* dictionnaires = maBarreOutils->addAction(VersQString(_Tr("Dictionnaires")));
        dictionnaires->setToolTip(VersQString(_Tr("Ouvre les dictionnaires sur le mot sélectionné")));
        connect(dictionnaires, &QAction::triggered, this, [this] { CmdDicoGuid(1); });
        element = maBarreOutils->addAction(VersQString(_Tr("Guides")));
        element->setToolTip(VersQString(_Tr("Ouvre les guides")));
        connect(element, &QAction::triggered, this, [this] { CmdDicoGuid(2); });
        // The pair shares one identifier, so a suffix tells them apart: "DicoGuid.1" for the
        // dictionaries and "DicoGuid.2" for the guides, matching the tags passed to CmdDicoGuid.
        dictionnaires->setObjectName(QStringLiteral("%1.1").arg(identifiant));
        element->setObjectName(QStringLiteral("%1.2").arg(identifiant));
        return true;
    } else if (identifiant == QLatin1String(kIdTaille)) {
        monPlusPetit = maBarreOutils->addAction(QStringLiteral("A−"));
        monPlusPetit->setToolTip(VersQString(_Tr("Diminue la taille du texte")));
        monPlusPetit->setObjectName(QStringLiteral("TailleTexte.-1"));
        connect(monPlusPetit, &QAction::triggered, this, [this] { CmdZoom(EchelleZoom::kPlusPetit); });
        monPlusGrand = maBarreOutils->addAction(QStringLiteral("A+"));
        monPlusGrand->setToolTip(VersQString(_Tr("Augmente la taille du texte")));
        monPlusGrand->setObjectName(QStringLiteral("TailleTexte.1"));
        connect(monPlusGrand, &QAction::triggered, this, [this] { CmdZoom(EchelleZoom::kPlusGrand); });
        // New actions start enabled, and the factor may already stand at a bound, so their state
        // is set at once.
        AjusteBoutonsZoom();
        return true;
    } else {
        return false;
    }
    element->setObjectName(identifiant);
    return true;
}

float QuilZoomWindowController::DonneMultiplicateurTaille() {
    return monEchelle.DonneMultiplicateur();
}

// Since no signal is sent, a window that restores its factor must read the multiplier and apply it
// itself.
void QuilZoomWindowController::PrendsFacteurEchelle(std::optional<double> facteur) {
    monEchelle.MetsFacteur(static_cast<float>(facteur.value_or(0)));
    AjusteBoutonsZoom();
}

void QuilZoomWindowController::AjusteBoutonsZoom() {
    // These two stay null until the text-size item is added to the toolbar, whereas the three
    // actions below exist from the constructor on.
    if (monPlusPetit)
        monPlusPetit->setEnabled(monEchelle.EstPlusPetitPermis());
    if (monPlusGrand)
        monPlusGrand->setEnabled(monEchelle.EstPlusGrandPermis());
    monZoomMoins->setEnabled(monEchelle.EstCommandePermise(EchelleZoom::kPlusPetit));
    monZoomPlus->setEnabled(monEchelle.EstCommandePermise(EchelleZoom::kPlusGrand));
    monZoomNormal->setEnabled(monEchelle.EstCommandePermise(0));
}

void QuilZoomWindowController::CmdZoom(std::optional<int> tag) {
    // The scale changes before the signal goes out, because a directly connected window reads the
    // new multiplier from within it.
    monEchelle.AppliqueCommande(tag.value_or(0));
    AjusteBoutonsZoom();
    emit changerTaille();
}

void QuilZoomWindowController::CmdDicoGuid(std::optional<int> tag) {
    // An empty optional equals neither number, so a missing tag emits nothing.
    if (tag == 1)
        emit dictionnairesDemandes(0);
    else if (tag == 2)
        emit guidesDemandes(0);
}

void QuilZoomWindowController::Pince(double grossissement) {
    monEchelle.Pince(grossissement);
    emit changerTaille();
}

void QuilZoomWindowController::ZoomIntelligent() {
    // Factor 0 is the normal size, since e^0 = 1.
    monEchelle.MetsFacteur(0);
    emit changerTaille();
}

QAction* QuilZoomWindowController::DonneActionZoom(int tag) const {
    return tag == EchelleZoom::kPlusPetit   ? monZoomMoins
           : tag == EchelleZoom::kPlusGrand ? monZoomPlus
                                            : monZoomNormal;
}

void QuilZoomWindowController::EnregistreFacteurEchelle(const UniChaine& cleFenetre) const {
    Prefs* prefs = DonnePrefs();
    if (!prefs)
        return;
    // The stored dictionary is read first so that other entries under the window's key survive the
    // save; a value of another type is replaced by a new dictionary.
    sdd::Valeur dictionnaire = prefs->DonneValeurUtilisateur(cleFenetre);
    if (!dictionnaire.EstDictionnaire())
        dictionnaire = sdd::Valeur::NouveauDictionnaire();
    dictionnaire[UniChaine(kCleFacteurEchelle)] = sdd::Valeur(monEchelle.DonneFacteur());
    prefs->MetsValeurUtilisateur(cleFenetre, dictionnaire);
}

void QuilZoomWindowController::RestaureFacteurEchelle(const UniChaine& cleFenetre) {
    Prefs* prefs = DonnePrefs();
    std::optional<double> facteur;
    if (prefs) {
        const sdd::Valeur dictionnaire = prefs->DonneValeurUtilisateur(cleFenetre);
        // The pointer refers into dictionnaire, which must therefore stay alive while the value is
        // read.
        const sdd::Valeur* valeur =
            dictionnaire.EstDictionnaire() ? dictionnaire.Cherche(UniChaine(kCleFacteurEchelle)) : nullptr;
        // A factor stored as an integer is accepted as well as a real. A value of another type
        // leaves facteur empty, which counts as 0.
        if (valeur && valeur->EstReel())
            facteur = valeur->DonneReel();
        else if (valeur && valeur->EstEntier())
            facteur = static_cast<double>(valeur->DonneEntier());
    }
    // Reached without preferences or a stored value too, so restoring then resets the scale to 0
    // instead of keeping the current factor.
    PrendsFacteurEchelle(facteur);
}

bool QuilZoomWindowController::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == maFenetre && evenement->type() == QEvent::NativeGesture) {
        auto* geste = static_cast<QNativeGestureEvent*>(evenement);
        if (geste->gestureType() == Qt::ZoomNativeGesture) {
            // The value is the increment carried by this event, so one pinch calls Pince, and
            // announces a change, once per event received.
            Pince(geste->value());
            // Returning true stops the event here; other gestures and events go on through the
            // base class.
            return true;
        }
        if (geste->gestureType() == Qt::SmartZoomNativeGesture) {
            ZoomIntelligent();
            return true;
        }
    }
    return QObject::eventFilter(objet, evenement);
}
