/*
 * Assembles the personal-dictionaries window in Qt and connects it to its controller.
 * FenDicoPersoImpl is the face the rest of the program calls; it builds the FenDicoPersoCocoa,
 * which makes the widgets, then a controller over their abstract views. User actions go from the
 * widgets to the controller, and its requests for dialogs, columns or filters come back through
 * FenDicoPersoImpl. The raw controller pointer is held by both classes and tested before use,
 * because it is cleared before the window is destroyed. FenetreDicoPerso turns focus, activation
 * and close events into calls on the same objects.
 */
#include "dicoperso/qt/FenDicoPersoCocoa.h"

#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/qt/ImportationDicoPersoVC.h"
#include "dicoperso/qt/ListeDicoPersoVC.h"
#include "dicoperso/qt/ListeMotVC.h"
#include "dicoperso/qt/PanneauEditionVC.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/CtrlDicoPerso.h"
#include "vitrane/BoutonFiltre.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One replacement for the target dialog is shared by the whole process. While it is empty,
// DemandeDicoCible asks the user; when MetsChoixDicoCible has set it, that function answers
// instead.
ChoixDicoCible& ChoixCourant() {
    static ChoixDicoCible choix;
    return choix;
}

// The dialog of the targets: the message over a combo box of the dictionaries, "Ajouter" and "Annuler".
std::optional<std::size_t> DemandeDicoCible(QWidget* parent, const UniChaine& message,
                                            const std::vector<std::pair<UniChaine, unsigned char>>& cibles) {
    QDialog dialogue(parent);
    dialogue.setObjectName(QStringLiteral("dialogueAjoutMots"));
    // Window-modal on the active window; without one, on the whole application, so that the words
    // are never dropped unseen.
    dialogue.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    auto* disposition = new QVBoxLayout(&dialogue);
    disposition->addWidget(new QLabel(VersQString(message), &dialogue));
    auto* choix = new QComboBox(&dialogue);
    choix->setObjectName(QStringLiteral("choixDico"));
    // Entries are added in the order of `cibles`, which is what makes the combo box index returned
    // below a valid index into that vector.
    for (const auto& [nom, numero] : cibles)
        choix->addItem(VersQString(nom), static_cast<int>(numero));
    choix->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    disposition->addWidget(choix);
    auto* boutons = new QDialogButtonBox(&dialogue);
    boutons->addButton(VersQString(_Tr("Ajouter")), QDialogButtonBox::AcceptRole)->setDefault(true);
    boutons->addButton(VersQString(_Tr("Annuler")), QDialogButtonBox::RejectRole);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &dialogue, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
    disposition->addWidget(boutons);
    // exec() blocks until the user answers. Cancelling, closing the dialog or having no entry
    // selected all give nullopt, which the caller takes as "add nothing".
    if (dialogue.exec() != QDialog::Accepted || choix->currentIndex() < 0)
        return std::nullopt;
    return static_cast<std::size_t>(choix->currentIndex());
}

// The import dialog's view of the folders: only what EstFichierImportable accepts.
class FiltreImportation : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // The row belongs to the source model, so its path is asked there and not from the proxy.
    // Folders pass as well, since EstFichierImportable accepts them; without that the user could
    // not browse down to a file.
    bool filterAcceptsRow(int rangee, const QModelIndex& parent) const override {
        auto* fichiers = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!fichiers)
            return true;
        const QModelIndex index = fichiers->index(rangee, 0, parent);
        return EstFichierImportable(DepuisQStringChemin(fichiers->filePath(index)));
    }
};

// The dialog deletes itself on closing, so callers must not keep the pointer. Qt's own dialog is
// required for the proxy model of the import: a native one would ignore it.
QFileDialog* CreeDialogueFichier(QWidget* parent, QFileDialog::AcceptMode mode) {
    auto* dialogue = new QFileDialog(parent);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setAcceptMode(mode);
    dialogue->setOption(QFileDialog::DontUseNativeDialog);
    dialogue->setWindowModality(Qt::WindowModal);
    return dialogue;
}

} // namespace

void MetsChoixDicoCible(ChoixDicoCible choix) { ChoixCourant() = std::move(choix); }

bool EstFichierImportable(const UniChemin& chemin) {
    const QString natif = QString::fromStdString(chemin.Natif());
    const QFileInfo info(natif);
    if (info.isDir())
        return true;
    // The type name is compared exactly, without following inheritance: text/csv derives from
    // text/plain but still goes on to the engine's test below.
    const QString type = QMimeDatabase().mimeTypeForFile(info).name();
    if (type == QLatin1String("text/plain") || type == QLatin1String("application/xml"))
        return true;
    return CtrlDicoPerso::SembleEtreDicoPersoPreQ8(chemin);
}

// ---------------------------------------------------------------------------------------------------
// FenetreDicoPerso

FenetreDicoPerso::FenetreDicoPerso() {
    setObjectName(QStringLiteral("DicoPerso"));
    setWindowTitle(VersQString(_Tr("Dictionnaires personnels")));
}

FenetreDicoPerso::~FenetreDicoPerso() = default;

bool FenetreDicoPerso::eventFilter(QObject* objet, QEvent* evenement) {
    // A click anywhere else in the window ends the spelling entry before the click is handled.
    if (evenement->type() == QEvent::MouseButtonPress && monChampGraphie && monChampGraphie->hasFocus()) {
        // Focus is taken away only for a target in this window that is neither the field nor one
        // of its children. A click in another window, such as a dialog, leaves the entry alone.
        // The event is not consumed here; it goes on to the base class.
        auto* cible = qobject_cast<QWidget*>(objet);
        if (cible && cible->window() == this && cible != monChampGraphie && !monChampGraphie->isAncestorOf(cible))
            monChampGraphie->clearFocus();
    }
    return QuilFenModule::eventFilter(objet, evenement);
}

void FenetreDicoPerso::closeEvent(QCloseEvent* evenement) {
    // The window object can refuse the closing, and then nothing else may happen. The controller
    // is told that the window is closing only after that test, so a refused close leaves it
    // untouched.
    FenDicoPersoImpl* fenAbs = monControleur ? monControleur->fenAbs() : nullptr;
    if (fenAbs && !fenAbs->PeutFermerFenetre()) {
        evenement->ignore();
        return;
    }
    if (monControleur && monControleur->ctrlFen())
        monControleur->ctrlFen()->FenetreVaFermer();
    evenement->accept();
}

void FenetreDicoPerso::changeEvent(QEvent* evenement) {
    QuilFenModule::changeEvent(evenement);
    // Qt sends ActivationChange both when the window gains and when it loses activation, and
    // isActiveWindow tells which. Events that come before the controller is attached stop here.
    if (evenement->type() != QEvent::ActivationChange || !monControleur || !monControleur->fenAbs())
        return;
    if (isActiveWindow()) {
        monControleur->fenAbs()->FenetreDevientCle();
    } else {
        // The entry in progress ends before the word is validated.
        if (monChampGraphie && monChampGraphie->hasFocus())
            monChampGraphie->clearFocus();
        monControleur->fenAbs()->FenetreQuittePrincipale();
    }
}

// ---------------------------------------------------------------------------------------------------
// FenDicoPersoCocoa

FenDicoPersoCocoa::FenDicoPersoCocoa(FenDicoPersoImpl& fenAbs)
    : QuilZoomWindowController(new FenetreDicoPerso), monFenAbs(&fenAbs) {
    // The cast relies on the initialiser above, which hands a FenetreDicoPerso to the base class.
    maFenetre = static_cast<FenetreDicoPerso*>(DonneFenetre());
    maFenetre->MetsControleur(this);
    ConstruisBarreOutils({QString::fromLatin1(kIdCorrecteur), QString::fromLatin1(kIdOuvrages),
                          QString::fromLatin1(kIdEspaceFlexible), QString::fromLatin1(kIdTaille)});

    monSplitView = new QSplitter(Qt::Horizontal, maFenetre);
    monSplitView->setObjectName(QStringLiteral("splitView"));
    monSplitView->setChildrenCollapsible(false);
    maListeDico = new ListeDicoPersoVC(*this, monSplitView);
    maListeMot = new ListeMotVC(*this, monSplitView);
    monPanneauEdition = new PanneauEditionVC(monSplitView);
    monSplitView->addWidget(maListeDico);
    monSplitView->addWidget(maListeMot);
    monSplitView->addWidget(monPanneauEdition);
    // The three panes' minimum widths; only the list of dictionaries folds away.
    maListeDico->setMinimumWidth(200);
    maListeMot->setMinimumWidth(180);
    monPanneauEdition->setMinimumWidth(382);
    // Settings by index apply to widgets already in the splitter, so they must follow the
    // addWidget calls. They refine the general refusal to collapse made above.
    monSplitView->setCollapsible(0, true);
    monSplitView->setCollapsible(1, false);
    monSplitView->setCollapsible(2, false);
    // Extra width leaves the list of dictionaries as it is and is shared one to two between the
    // words and the editing panel.
    monSplitView->setStretchFactor(0, 0);
    monSplitView->setStretchFactor(1, 1);
    monSplitView->setStretchFactor(2, 2);
    // handle(1) is the one to the left of pane 1, between the dictionaries and the words. The test
    // runs on each move, because dragging can fold the column without going through
    // afficherColonneDicos.
    connect(monSplitView, &QSplitter::splitterMoved, this, [this] {
        // The handle of a folded list is hidden.
        monSplitView->handle(1)->setVisible(!colonneDicosRepliee());
    });
    maFenetre->setCentralWidget(monSplitView);
    // The window needs this field to end a spelling entry on an outside click or when it loses
    // activation.
    maFenetre->MetsChampGraphie(monPanneauEdition->graphie());
    maFenetre->resize(980, 560);

    connect(this, &QuilZoomWindowController::changerTaille, this, &FenDicoPersoCocoa::appliqueTaille);
    ConstruisRaccourcis();
}

FenDicoPersoCocoa::~FenDicoPersoCocoa() = default;

void FenDicoPersoCocoa::ConstruisRaccourcis() {
    // Each command belongs to the window, and its keys work wherever the focus is inside it. The
    // connection has this object as context, so it ends with it.
    const auto ajoute = [this](const char* nom, QList<QKeySequence> touches, auto action) {
        auto* commande = new QAction(maFenetre);
        commande->setObjectName(QLatin1String(nom));
        commande->setShortcuts(touches);
        commande->setShortcutContext(Qt::WindowShortcut);
        connect(commande, &QAction::triggered, this, action);
        maFenetre->addAction(commande);
    };
    // An editable line edit that has the focus claims these two keys for its text, so they reach
    // supprime() only from elsewhere in the window.
    ajoute("actionSupprimer", {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)},
           [this] { supprime(); });
    ajoute("actionActualiser", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_D)},
           [this] { actualiseApresRaccourci(); });
    // The shortcut does not mirror the action's state; it asks for it at each key press, so a
    // disabled creation command does nothing.
    ajoute("actionCreerDico", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, [this] {
        if (monFenAbs->EstActionActive(kActionCreerDico))
            maListeDico->creerDico();
    });
    ajoute("actionAjoutDico", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O)}, [this] { maListeDico->ajoutDico(); });
    ajoute("actionCreerMot", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)}, [this] {
        if (monFenAbs->EstActionActive(kActionAjouterMot))
            maListeMot->creerMot();
    });
}

// Created at the first import and kept: later imports reuse the same sheet.
ImportationDicoPersoVC* FenDicoPersoCocoa::importationDicoPersoVC() {
    if (!monImportation)
        monImportation = ImportationDicoPersoVC::importationDicoPerso(maFenetre);
    return monImportation;
}

void FenDicoPersoCocoa::windowDidLoad() {
    std::optional<double> facteur;
    if (IDefautsUtilisateur* defauts = DonneServices().defauts) {
        // A whole factor may have been stored as an integer, so 1 is read as 1.0. A missing value
        // or one of another type leaves `facteur` empty, and the base class is then given no
        // factor.
        const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kCleFacteurEchelleDicoPerso));
        if (valeur.EstReel())
            facteur = valeur.DonneReel();
        else if (valeur.EstEntier())
            facteur = static_cast<double>(valeur.DonneEntier());
    }
    PrendsFacteurEchelle(facteur);
    appliqueTaille();
}

// Runs at loading and after each size change. It passes the multiplier to the list of words and
// stores the factor, so the factor in use is the one found at the next opening.
void FenDicoPersoCocoa::appliqueTaille() {
    monTextSizeMultiplier = DonneMultiplicateurTaille();
    maListeMot->setTextSizeMultiplier(monTextSizeMultiplier);
    if (IDefautsUtilisateur* defauts = DonneServices().defauts)
        defauts->MetsObjet(UniChaine(kCleFacteurEchelleDicoPerso), sdd::Valeur(DonneFacteurEchelle()));
}

void FenDicoPersoCocoa::retablisFenetre() {
    bool afficher = false;
    if (IDefautsUtilisateur* defauts = DonneServices().defauts) {
        // A missing or non-boolean value counts as false; either the stored choice or the
        // controller is enough to show the column. The preference itself is not written here, only
        // in toggleListeDicos.
        const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kCleAfficherColonneDicos));
        afficher = valeur.EstBooleen() && valeur.DonneBooleen();
    }
    // The controller is asked in every case: it records a first use.
    const bool voulue = monCtrlFen && monCtrlFen->DoitAfficherListeDicos();
    afficherColonneDicos(afficher || voulue);
}

bool FenDicoPersoCocoa::colonneDicosRepliee() const {
    // The column can be folded in two ways: hidden by afficherColonneDicos, or dragged to zero
    // width while still marked visible. isHidden() reports an explicit hiding only, so the answer
    // is also right before the window is first shown.
    return maListeDico->isHidden() || monSplitView->sizes().value(0) == 0;
}

void FenDicoPersoCocoa::afficherColonneDicos(bool afficher) {
    maListeDico->setVisible(afficher);
    monSplitView->handle(1)->setVisible(afficher);
    // A column that was dragged to nothing keeps its zero size when made visible again. With sizes
    // {0, 300, 680}, the first becomes 200, and the splitter fits the total to the width it has.
    if (afficher && monSplitView->sizes().value(0) < maListeDico->minimumWidth()) {
        QList<int> tailles = monSplitView->sizes();
        tailles[0] = maListeDico->minimumWidth();
        monSplitView->setSizes(tailles);
    }
}

void FenDicoPersoCocoa::toggleListeDicos() {
    // Read before anything changes, because the old folded state is also the new visibility: it is
    // stored, applied, and used for the tooltip. The controller is told last, when the column is
    // already in its new state.
    const bool repliee = colonneDicosRepliee();
    if (IDefautsUtilisateur* defauts = DonneServices().defauts)
        defauts->MetsObjet(UniChaine(kCleAfficherColonneDicos), sdd::Valeur(repliee));
    afficherColonneDicos(repliee);
    if (monCtrlFen) {
        maListeMot->boutonBarresLaterales()->setToolTip(
            VersQString(CtrlFenetreDicoPerso::DonneInfobulleAction(kActionListeDicos, repliee)));
        monCtrlFen->DispatcheActionDicoPerso(kActionListeDicos);
    }
}

void FenDicoPersoCocoa::afficheDialogueAjoutDico() {
    QFileDialog* dialogue = CreeDialogueFichier(maFenetre, QFileDialog::AcceptOpen);
    dialogue->setFileMode(QFileDialog::ExistingFile);
    // open() returns at once and the file is chosen later. By then the controller may have been
    // detached, so the slot tests both this object and its controller before using them.
    QPointer<FenDicoPersoCocoa> moi(this);
    connect(dialogue, &QFileDialog::fileSelected, this, [moi](const QString& fichier) {
        if (moi && moi->monCtrlFen)
            moi->monCtrlFen->AjouteDicoExistant(DepuisQStringChemin(fichier));
    });
    dialogue->open();
}

void FenDicoPersoCocoa::afficheFenetreExportation() {
    QFileDialog* dialogue = CreeDialogueFichier(maFenetre, QFileDialog::AcceptSave);
    dialogue->setNameFilters({VersQString(_Tr("Texte")) + QStringLiteral(" (*.txt)"),
                              QStringLiteral("XML (*.xml)")});
    // A name typed without an extension gets this one: "mots" is saved as "mots.txt".
    dialogue->setDefaultSuffix(QStringLiteral("txt"));
    QPointer<FenDicoPersoCocoa> moi(this);
    connect(dialogue, &QFileDialog::fileSelected, this, [moi](const QString& fichier) {
        if (moi && moi->monCtrlFen)
            moi->monCtrlFen->ExporteDico(DepuisQStringChemin(fichier));
    });
    dialogue->open();
}

void FenDicoPersoCocoa::afficheFenetreImportation() {
    QFileDialog* dialogue = CreeDialogueFichier(maFenetre, QFileDialog::AcceptOpen);
    dialogue->setFileMode(QFileDialog::ExistingFile);
    // The filter is a child of the dialog and is destroyed with it.
    dialogue->setProxyModel(new FiltreImportation(dialogue));
    QPointer<FenDicoPersoCocoa> moi(this);
    connect(dialogue, &QFileDialog::fileSelected, this, [moi](const QString& fichier) {
        if (!moi || !moi->monCtrlFen)
            return;
        // The sheet receives the file name before the import begins, so it already has it if the
        // result is shown during that call.
        moi->importationDicoPersoVC()->setNomFichier(fichier);
        moi->monCtrlFen->ImporteDansDico(DepuisQStringChemin(fichier));
    });
    dialogue->open();
}

void FenDicoPersoCocoa::afficheFenetreResultatImportation(const ResultatImportationDicoPerso& resultat) {
    // The window and the result must be set before the sheet is shown, since the same sheet may
    // still hold those of an earlier import.
    ImportationDicoPersoVC* feuille = importationDicoPersoVC();
    feuille->setFenetreDicoPerso(maFenetre);
    feuille->setResultat(resultat);
    feuille->afficher(false);
}

void FenDicoPersoCocoa::afficheDialogueAjoutMotAvecContexte(const ContexteAjoutMots& contexte, long nombreMots) {
    // The process-wide window's controller: it knows the dictionaries that may receive words.
    auto* global = dynamic_cast<FenDicoPersoImpl*>(FenDicoPersoAbs::DonneGlobalExistante());
    // The cast gives null when no process-wide window exists or when it is of another kind; this
    // window's own controller then serves.
    CtrlFenetreDicoPerso* ctrl = global ? global->DonneCtrlFen() : monCtrlFen;
    if (!ctrl)
        return;
    // Without any writable dictionary the one target is the default one, made as the words arrive.
    const std::vector<std::pair<UniChaine, unsigned char>> valides = ctrl->DonneDicosCibles();
    if (valides.empty())
        return;
    // A single target needs no question. With several, the user or the installed function chooses,
    // and the count of words picks the singular or plural message.
    if (valides.size() == 1) {
        ajouteMotsAvecContexte(contexte, valides.front().second);
        return;
    }
    const UniChaine message = _TrP("Ajouter le mot dans :", "Ajouter les mots dans :", nombreMots);
    const ChoixDicoCible& choix = ChoixCourant();
    QWidget* parent = QApplication::activeWindow();
    const std::optional<std::size_t> index =
        choix ? choix(parent, message, valides) : DemandeDicoCible(parent, message, valides);
    // The index may come from the installed function, so its range is checked as well; an empty
    // one means that the user cancelled.
    if (index && *index < valides.size())
        ajouteMotsAvecContexte(contexte, valides[*index].second);
}

void FenDicoPersoCocoa::ajouteMotsAvecContexte(const ContexteAjoutMots& contexte, unsigned char noDico) {
    // A single word takes precedence over a list; a context with neither adds nothing.
    if (contexte.mot)
        monFenAbs->AjouteMot(*contexte.mot, noDico);
    else if (contexte.mots)
        monFenAbs->AjouteMots(contexte.mots->listeMots, noDico);
}

void FenDicoPersoCocoa::appliqueFiltreSurMots(int filtre) {
    // The controller gets the filter before the list is told of it; the list is told even when no
    // controller is attached.
    if (monCtrlFen)
        monCtrlFen->MetsFiltreLangue(filtre);
    maListeMot->appliqueFiltre(filtre);
}

void FenDicoPersoCocoa::supprime() {
    if (!monCtrlFen)
        return;
    // The state of the command is recomputed first, because it may date from an earlier selection
    // or focus; the test that follows would otherwise use the old answer.
    monCtrlFen->ActualiseActionSupprimer();
    if (monFenAbs->EstActionActive(kActionSupprimer))
        monCtrlFen->DispatcheActionDicoPerso(kActionSupprimer);
}

void FenDicoPersoCocoa::actualiseApresRaccourci() {
    if (monCtrlFen)
        monCtrlFen->ActualiseApresRaccourci(true);
}

void FenDicoPersoCocoa::AfficheDansGestionnaire(const UniChemin& chemin) {
    const QString natif = QString::fromStdString(chemin.Natif());
    const QUrl url = QUrl::fromLocalFile(natif);
    QDBusMessage appel = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    appel.setArguments({QStringList{url.toString()}, QString()});
    // The call blocks the interface while it waits, for at most 3000 ms.
    const QDBusMessage reponse = QDBusConnection::sessionBus().call(appel, QDBus::Block, 3000);
    // Only a real reply ends the method. An error, an absent service or a timeout all lead to the
    // fallback.
    if (reponse.type() == QDBusMessage::ReplyMessage)
        return;
    // No file manager on the bus: its folder opens.
    LanceUnURL(DepuisQString(QUrl::fromLocalFile(QFileInfo(natif).absolutePath()).toString()));
}

// ---------------------------------------------------------------------------------------------------
// FenDicoPersoImpl

FenDicoPersoImpl::FenDicoPersoImpl() : FenDicoPersoImpl(*CtrlDicoPerso::Global()) {}

// The order matters: the widgets come first, because the controller is built over their views; the
// controller is attached before the lists are filled; the stored size and column are restored at
// the end, when retablisFenetre can ask the controller.
FenDicoPersoImpl::FenDicoPersoImpl(CtrlDicoPerso& moteur) {
    monCocoa = new FenDicoPersoCocoa(*this);
    maFenetre.reset(monCocoa->fenetre());
    MetsFenetre(maFenetre.get());
    auto ctrl = std::make_unique<CtrlFenetreDicoPerso>(moteur,
                                                       monCocoa->panneauEdition()->donnePanneauEditionAbs(),
                                                       monCocoa->listeMot()->vueAbs(),
                                                       monCocoa->listeDico()->vueAbs(), this);
    // MetsCtrl takes over the ownership, so the plain pointer used by the forwarding methods is
    // taken before the move.
    monCtrlFen = ctrl.get();
    MetsCtrl(std::move(ctrl));
    // The language filter is set before ConstruisListeDicos, so the first filling of the lists
    // already takes place under it.
    monCtrlFen->MetsFiltreLangue(3);
    monCocoa->setCtrlFen(monCtrlFen);
    monCocoa->listeDico()->installeInfobulles();
    monCocoa->listeMot()->installeInfobulles();
    monCtrlFen->ConstruisListeDicos();
    monCocoa->windowDidLoad();
    monCocoa->retablisFenetre();
}

FenDicoPersoImpl::~FenDicoPersoImpl() {
    // The controller goes first, while the list of words still holds the rows it hands back.
    DetruisCtrl();
    // DetruisCtrl leaves this pointer and the Qt controller's copy dangling. Both are cleared
    // before the window is destroyed, so that events and selections sent during its destruction
    // stop at the null tests.
    monCtrlFen = nullptr;
    if (monCocoa)
        monCocoa->setCtrlFen(nullptr);
    maFenetre.reset();
}

void FenDicoPersoImpl::Affiche() {
    maFenetre->show();
    maFenetre->raise();
    maFenetre->activateWindow();
}

void FenDicoPersoImpl::Ferme() { maFenetre->close(); }

bool FenDicoPersoImpl::EstFenetrePrincipale() const { return maFenetre->isActiveWindow(); }

void FenDicoPersoImpl::AfficheDialogueAjoutMot(const UniChaine& mot) {
    ContexteAjoutMots contexte;
    // Only one of the two fields of the context is filled, here the single word; the count of 1
    // selects the singular message.
    contexte.mot = mot;
    monCocoa->afficheDialogueAjoutMotAvecContexte(contexte, 1);
}

void FenDicoPersoImpl::AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) {
    ContexteAjoutMots contexte;
    contexte.mots = WrapperListeMots{mots};
    monCocoa->afficheDialogueAjoutMotAvecContexte(contexte, static_cast<long>(mots.size()));
}

void FenDicoPersoImpl::AfficheColonneDicos(bool afficher) { monCocoa->afficherColonneDicos(afficher); }

bool FenDicoPersoImpl::ColonneDicosVisible(bool forcer) const {
    // With `forcer` the answer is true whatever the state of the column.
    return forcer || !monCocoa->colonneDicosRepliee();
}

void FenDicoPersoImpl::AfficheDialogueAjoutDico() { monCocoa->afficheDialogueAjoutDico(); }
void FenDicoPersoImpl::AfficheFenetreExportation() { monCocoa->afficheFenetreExportation(); }
void FenDicoPersoImpl::AfficheFenetreImportation() { monCocoa->afficheFenetreImportation(); }

void FenDicoPersoImpl::AfficheFenetreResultatImportation(const ResultatImportationDicoPerso& resultat) {
    monCocoa->afficheFenetreResultatImportation(resultat);
}

void FenDicoPersoImpl::AppliqueFiltreSurMots(int filtre) { monCocoa->appliqueFiltreSurMots(filtre); }

UniChaine FenDicoPersoImpl::DonneTexteSelectionne() const {
    // For a window, focusWidget() also gives the widget that would regain the focus, so this works
    // while another window is active. Focus in either list gives the current word's form, focus in
    // a line edit gives its selected text, and anything else an empty string.
    QWidget* focus = maFenetre->focusWidget();
    if (focus && (focus == monCocoa->listeMot()->tableView() || focus == monCocoa->listeDico()->outlineView()))
        return monCtrlFen ? monCtrlFen->DonneMotCourant()->Forme() : UniChaine();
    if (auto* champ = qobject_cast<QLineEdit*>(focus))
        return DepuisQString(champ->selectedText());
    return UniChaine();
}

bool FenDicoPersoImpl::EstVisible() const { return maFenetre->isVisible(); }

void FenDicoPersoImpl::AfficheDansFinder(const UniChemin& chemin) { FenDicoPersoCocoa::AfficheDansGestionnaire(chemin); }

VueListeDicosAbs* FenDicoPersoImpl::DonneVueListeDicos() { return monCocoa->listeDico()->vueAbs(); }

void FenDicoPersoImpl::MetsSelectionDicos(std::vector<int> identifiants, bool forcer) {
    // The lists report selections to the window interface, and this hands them to the controller;
    // without one they are dropped.
    if (monCtrlFen)
        monCtrlFen->MetsSelectionDicos(std::move(identifiants), forcer);
}

void FenDicoPersoImpl::MetsSelectionMots(const std::vector<const ItemMot*>& rangees) {
    if (monCtrlFen)
        monCtrlFen->MetsSelectionMots(rangees);
}

void FenDicoPersoImpl::RendsItems(const std::vector<const ItemMot*>& rangees) {
    if (monCtrlFen)
        monCtrlFen->RendsItems(rangees);
}

void FenDicoPersoImpl::MetsActionActive(int code, bool active) {
    // The base class is called first to handle the state for every action. Adding a word also has
    // buttons in the list of words, which must follow it.
    FenDicoPersoAbs::MetsActionActive(code, active);
    if (code == kActionAjouterMot && monCocoa)
        monCocoa->listeMot()->activerBoutons(active);
}

void EnregistreFenetreDicoPerso() {
    // Only the creation function is registered; no window is built by this call.
    FenDicoPersoAbs::MetsFonctionCreation([]() -> FenDicoPersoAbs* { return new FenDicoPersoImpl; });
}
