/*
 * Builds and runs the window that lists the detailed analyses of a word, and prints them. The
 * controller hands in tagged lines, which InterpreteLigne turns into attributed text for the
 * table; the window hands back row clicks, arrow keys and changes of analysis. The rank shown in
 * monNoAnalyse is also the current position, which the step methods read back. Printing goes in
 * two stages: printArbreCourant piles tables in mesAnalysesImprimees, then printConclusion prints
 * the pile and empties it.
 */
#include "correcteur/fenetre/qt/FenAnaDetCocoa.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/impression/UtilitairesImpression.h"
#include "application/modules/CtrlGuides.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "fondation/BullesDAide.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/FontesNommees.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

using PlageSemantique = InterpreteurChaineSemantique::Plage;

// The small size of the interface font, which the whole line takes.
double DonneTaillePetite() {
    // Two below the interface size but never under 8: 13 gives 11, and 9 gives 8.
    return std::max(8.0, DonneTailleInterface() - 2);
}

QString Bulle(std::uint32_t numero) {
    UniChaine texte;
    DonneBulleDAide(texte, numero);
    return VersQString(texte);
}

QToolButton* CreeBouton(QWidget* parent, const QString& texte, const QIcon& icone, std::uint32_t bulle) {
    auto* bouton = new QToolButton(parent);
    bouton->setText(texte);
    // A theme may lack the icon, and the button then shows its text. With an icon the text is set
    // all the same but not drawn.
    if (!icone.isNull()) {
        bouton->setIcon(icone);
        bouton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    bouton->setAutoRaise(true);
    bouton->setToolTip(Bulle(bulle));
    return bouton;
}

} // namespace

const InterpreteurChaineSemantique& FenAnaDetCocoa::DonneInterpreteur() {
    // Built on the first call and shared afterwards, so the text size read from the interface
    // settings is the one in force at that moment.
    static const InterpreteurChaineSemantique interpreteur = [] {
        InterpreteurChaineSemantique table;
        AttributsTexte ligne;
        StyleParagraphe paragraphe;
        paragraphe.alignement = StyleParagraphe::kAlignementGauche;
        // A row that is too long is cut at its end instead of wrapping; ElargisPourLesLignes
        // widens the window to avoid that cut.
        paragraphe.coupure = StyleParagraphe::kTronqueFin;
        ligne.paragraphe = paragraphe;
        PoliceTexte police;
        police.taille = DonneTaillePetite();
        ligne.police = police;
        table.MetsFonction(UniChaine(), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(ligne));
        // Every system draws the narrow no-break space: the tag is that one character.
        table.MetsFonction(UniChaine("nnbsp/"), [](TexteAttribue& chaine, PlageSemantique& ouverture, PlageSemantique&) -> std::int32_t {
            chaine.Remplace(ouverture.position, ouverture.longueur, UniChaine(u"\u202F"));
            return 1;
        });
        table.MetsFonction(UniChaine("i"), InterpreteurChaineSemantique::CreeFonctionItalique());
        table.MetsFonction(UniChaine("b"),
                           InterpreteurChaineSemantique::CreeFonctionConvertirFonte([](const PoliceTexte* p) {
                               // Starts from the font already in place and changes only the
                               // weight, so that the small size and an enclosing italic survive.
                               // With no font yet, a default one is made bold.
                               PoliceTexte gras = p ? *p : PoliceTexte();
                               gras.graisse = PoliceTexte::kGraisseGrasse;
                               return gras;
                           }));
        table.MetsFonction(UniChaine("br /"), InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
                                                  UniChaine("\n"), UniChaine()));
        AttributsTexte rouge;
        rouge.couleur = CouleurRVBA{255, 0, 0, 255};
        table.MetsFonction(UniChaine("changement"), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(rouge));
        return table;
    }();
    return interpreteur;
}

TexteAttribue FenAnaDetCocoa::InterpreteLigne(const UniChaine& ligne) {
    return DonneInterpreteur().InterpreteSansErreur(ligne);
}

FenAnaDetCocoa::FenAnaDetCocoa() {
    ConstruisFenetre();
}

// The table's delegate and the event filter are taken away first, so that nothing calls back into
// this object while the window is being torn down. Deleting the window then deletes its child
// widgets with it.
FenAnaDetCocoa::~FenAnaDetCocoa() {
    if (monTableView)
        monTableView->MetsDelegate(nullptr);
    if (maFenetre)
        maFenetre->removeEventFilter(this);
    maVueImpression.reset();
    maFenetre.reset();
}

// Makes the controls before the calls at the end that set their first state, since
// setEtatDeLImpression and AfficheNoEtNbAnalyses use the buttons, labels and actions without
// testing them. The window has no Qt parent and belongs to maFenetre; its widgets, menus and
// actions are its children.
void FenAnaDetCocoa::ConstruisFenetre() {
    maFenetre = std::make_unique<QWidget>(nullptr, Qt::Window);
    maFenetre->setObjectName(QStringLiteral("AnalyseDet"));
    maFenetre->setWindowTitle(VersQString(_Tr("Analyse détaillée")));
    maFenetre->resize(460, 380);

    auto* haut = new QHBoxLayout;
    monBoutonPrecedent =
        CreeBouton(maFenetre.get(), QStringLiteral("\u25C0"), QIcon::fromTheme(QStringLiteral("go-previous")), 46);
    monNoAnalyse = new QLabel(QStringLiteral("0"), maFenetre.get());
    monNoAnalyse->setToolTip(Bulle(49));
    // A field of its own, so that the rank does not read as part of the count beside it.
    monNoAnalyse->setFrameShape(QFrame::StyledPanel);
    monNoAnalyse->setAlignment(Qt::AlignCenter);
    monNoAnalyse->setMinimumWidth(28);
    monNbAnalyses = new QLabel(maFenetre.get());
    monNbAnalyses->setToolTip(Bulle(47));
    monBoutonSuivant =
        CreeBouton(maFenetre.get(), QStringLiteral("\u25B6"), QIcon::fromTheme(QStringLiteral("go-next")), 45);
    haut->addWidget(monBoutonPrecedent);
    haut->addWidget(monNoAnalyse);
    haut->addWidget(monNbAnalyses);
    haut->addWidget(monBoutonSuivant);
    haut->addStretch(1);

    monTableView = new QuilTableView(maFenetre.get());
    mesLignesAffichees = new LignesAnaDet(monTableView);
    monTableView->setModel(mesLignesAffichees);
    monTableView->setItemDelegate(new DelegueLignesAnaDet(monTableView));
    monTableView->horizontalHeader()->hide();
    monTableView->horizontalHeader()->setStretchLastSection(true);
    monTableView->verticalHeader()->hide();
    monTableView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    monTableView->setShowGrid(false);
    monTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    monTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    monTableView->MetsDelegate(this);
    // An invalid index becomes -1, which cliqueLigne ignores.
    QObject::connect(monTableView, &QAbstractItemView::clicked, this,
                     [this](const QModelIndex& index) { cliqueLigne(index.isValid() ? index.row() : -1); });

    bottomBar = new CouleurFondView(maFenetre.get(), CouleurFondView::kStyleBarreDuBas);
    auto* bas = new QHBoxLayout(bottomBar);
    bas->setContentsMargins(8, 3, 4, 3);
    monTexteStatsLocales = new QLabel(bottomBar);
    monTexteStatsLocales->setToolTip(Bulle(48));
    monBoutonImprimer = CreeBouton(bottomBar, VersQString(_Tr("Imprimer")),
                                   QIcon::fromTheme(QStringLiteral("document-print")), 0);
    bas->addWidget(monTexteStatsLocales, 1);
    bas->addWidget(monBoutonImprimer);

    auto* colonne = new QVBoxLayout(maFenetre.get());
    colonne->setContentsMargins(0, 4, 0, 0);
    colonne->setSpacing(4);
    colonne->addLayout(haut);
    colonne->addWidget(monTableView, 1);
    colonne->addWidget(bottomBar);

    QObject::connect(monBoutonPrecedent, &QToolButton::clicked, this, [this] { analysePrecedente(); });
    QObject::connect(monBoutonSuivant, &QToolButton::clicked, this, [this] { analyseSuivante(); });
    QObject::connect(monBoutonImprimer, &QToolButton::clicked, this, [this] { printFenetre(); });

    // The window's commands, also offered by the table's menu.
    monActionImprimer = new QAction(VersQString(_Tr("Imprimer…")), maFenetre.get());
    monActionImprimer->setShortcut(QKeySequence::Print);
    monActionMiseEnPage = new QAction(VersQString(_Tr("Mise en page…")), maFenetre.get());
    monActionDictionnaires = new QAction(VersQString(_Tr("Dictionnaires")), maFenetre.get());
    monActionGuides = new QAction(VersQString(_Tr("Guides")), maFenetre.get());
    QObject::connect(monActionImprimer, &QAction::triggered, this, [this] { printFenetre(); });
    QObject::connect(monActionMiseEnPage, &QAction::triggered, this, [this] { runPageLayout(); });
    // Each work of the word gets its entry.
    monMenuDictionnaires = new QMenu(maFenetre.get());
    monMenuGuides = new QMenu(maFenetre.get());
    monActionDictionnaires->setMenu(monMenuDictionnaires);
    monActionGuides->setMenu(monMenuGuides);
    // The entries depend on the language of the text, which may have changed since the menu was
    // last open, so they are worked out again each time.
    for (QMenu* sousMenu : {monMenuDictionnaires, monMenuGuides})
        QObject::connect(sousMenu, &QMenu::aboutToShow, this, [this] { valideMenusOuvrages(); });
    auto* menu = new QMenu(maFenetre.get());
    QObject::connect(menu, &QMenu::aboutToShow, this, [this] { valideMenusOuvrages(); });
    for (QAction* action : {monActionDictionnaires, monActionGuides}) {
        maFenetre->addAction(action);
        menu->addAction(action);
    }
    menu->addSeparator();
    // The same action objects serve the window and the menu. Being added to the window is what
    // lets the print shortcut work while the menu is closed.
    for (QAction* action : {monActionMiseEnPage, monActionImprimer}) {
        maFenetre->addAction(action);
        menu->addAction(action);
    }
    monTableView->MetsMenu(menu);
    // A first filling, so that the submenus have their entries before any of them is opened.
    valideMenusOuvrages();

    // Printing stays off until setEtatDeLImpression is called with true; the zero count on the
    // next line turns both arrow buttons off.
    setEtatDeLImpression(false);
    AfficheNoEtNbAnalyses(0, 0);
    maFenetre->installEventFilter(this);
    // The table has to be watched as well, because it receives the arrow keys first when it has
    // the focus.
    monTableView->installEventFilter(this);
    maMemoireCadre = new MemoireCadreFenetre(maFenetre.get(), UniChaine(kNomCadre), nullptr, QSize(460, 380));
}

CtrlCorrecteurImpl* FenAnaDetCocoa::Controleur() const {
    // The controller is kept under its base type, while several commands need the full one. The
    // result is null when none is set or it is of another kind, so callers test it.
    return dynamic_cast<CtrlCorrecteurImpl*>(monCtrlCorr);
}

QAbstractButton* FenAnaDetCocoa::DonneBoutonImprimer() const {
    return monBoutonImprimer;
}

QAbstractButton* FenAnaDetCocoa::DonneBoutonSuivant() const {
    return monBoutonSuivant;
}

QAbstractButton* FenAnaDetCocoa::DonneBoutonPrecedent() const {
    return monBoutonPrecedent;
}

// ---- FenAnaDet

void FenAnaDetCocoa::MetsCtrlCorr(CtrlCorrecteur* controleur) {
    monCtrlCorr = controleur;
}

void FenAnaDetCocoa::Affiche() {
    // show() alone would leave a window that is already open behind the others.
    maFenetre->show();
    maFenetre->raise();
    maFenetre->activateWindow();
}

void FenAnaDetCocoa::Cache() {
    maFenetre->hide();
}

bool FenAnaDetCocoa::EstVisible() const {
    return maFenetre->isVisible();
}

void FenAnaDetCocoa::AfficheResultats(const std::vector<UniChaine>& lignes, bool impression) {
    // mesLignes is replaced in both cases, because printArbreCourant builds its table from it.
    // During printing it can therefore differ from the rows on screen.
    mesLignes.clear();
    mesLignes.reserve(lignes.size());
    for (const UniChaine& ligne : lignes)
        mesLignes.push_back(InterpreteLigne(ligne));
    // A tree being printed does not replace the rows shown.
    if (!impression) {
        mesLignesAffichees->MetsLignes(mesLignes);
        ElargisPourLesLignes();
    }
}

// The rows carry whole sentences of explanation; a window narrower than its widest row cuts them at
// the right. It grows (never shrinks, never past the screen's available width) when new rows arrive.
void FenAnaDetCocoa::ElargisPourLesLignes() {
    // Applies any pending layout now, so that the widths measured below are current.
    maFenetre->layout()->activate();
    QStyleOptionViewItem option;
    option.initFrom(monTableView);
    option.font = monTableView->font();
    // The widest row decides. With a row of 600, a scroll bar of 16 and room for 440, 176 are
    // missing, and a window 460 wide grows to 636.
    int voulue = 0;
    for (int r = 0; r < mesLignesAffichees->rowCount(); ++r)
        voulue = std::max(voulue, monTableView->itemDelegate()->sizeHint(option, mesLignesAffichees->index(r, 0)).width());
    // The viewport of a hidden window has not followed its layout yet: measure from the table's own size,
    // keeping room for a vertical scroll bar.
    const int manque = voulue + monTableView->verticalScrollBar()->sizeHint().width() -
                       monTableView->maximumViewportSize().width();
    if (manque <= 0)
        return;
    int largeur = maFenetre->width() + manque;
    // The window's frame takes part of the screen's width, so it is subtracted from what the
    // content may use. On 1000 available with a frame of 2, the content stops at 998.
    if (const QScreen* ecran = maFenetre->screen())
        largeur = std::min(largeur, ecran->availableGeometry().width() - (maFenetre->frameGeometry().width() - maFenetre->width()));
    // The screen limit can fall below the present width; this test keeps the window from shrinking
    // then.
    if (largeur > maFenetre->width())
        maFenetre->resize(largeur, maFenetre->height());
}

void FenAnaDetCocoa::AfficheStats(const UniChaine& texte, bool impression) {
    if (!impression)
        monTexteStatsLocales->setText(VersQString(texte));
}

// The rank counts from 1. For 1 of 3 only the next button is enabled, for 3 of 3 only the previous
// one, and with fewer than two analyses neither.
void FenAnaDetCocoa::AfficheNoEtNbAnalyses(int numero, int total) {
    monNbAnalyses->setText(VersQString(sdd::Remplis(_TrP("{1} analyse", "{1} analyses", total),
                                                    {UniChaine::DonneNombreFormatay(total)})));
    // Written as plain digits, unlike the total, because the step methods and printConclusion turn
    // this text back into a number.
    monNoAnalyse->setText(QString::number(numero));
    monNbDAnalyses = total;
    monBoutonPrecedent->setEnabled(total >= 2 && numero != 1);
    monBoutonSuivant->setEnabled(total >= 2 && numero != total);
}

void FenAnaDetCocoa::SelectionneRangees(int premiere, int nombre) {
    const int rangees = mesLignesAffichees->rowCount();
    // The range is cut at the last row: from row 5, 10 rows out of 8 select rows 5 to 7. A
    // negative start or an empty range leaves the selection empty, which clears the earlier one.
    const int fin = std::min(premiere + nombre, rangees);
    QItemSelection selection;
    if (premiere >= 0 && premiere < fin)
        selection.select(mesLignesAffichees->index(premiere, 0), mesLignesAffichees->index(fin - 1, 0));
    monTableView->selectionModel()->select(selection,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Tested apart from the selection, so a valid first row is brought into view even when no rows
    // are asked for.
    if (premiere >= 0 && premiere < rangees)
        monTableView->scrollTo(mesLignesAffichees->index(premiere, 0));
}

void FenAnaDetCocoa::EnleveSelection() {
    monTableView->clearSelection();
}

// ---- Actions

void FenAnaDetCocoa::setEtatDeLImpression(bool active) {
    // The flag is kept besides the disabled controls because printFenetre and runPageLayout test
    // it themselves, however they are called.
    monImpressionActive = active;
    monBoutonImprimer->setEnabled(active);
    monActionImprimer->setEnabled(active);
    monActionMiseEnPage->setEnabled(active);
}

void FenAnaDetCocoa::cliqueLigne(int rangee) {
    if (CtrlCorrecteurImpl* controleur = Controleur(); controleur && rangee >= 0)
        controleur->CliqueLigneAnalyseDetaillee(rangee);
}

void FenAnaDetCocoa::analyseSuivante() {
    // The arrow keys call this method directly, so the button's state also serves as the limit at
    // the last analysis.
    if (!monBoutonSuivant->isEnabled())
        return;
    const int rang = monNoAnalyse->text().toInt();
    if (rang == 1)
        monBoutonPrecedent->setEnabled(true);
    monNoAnalyse->setText(QString::number(rang + 1));
    // The label counts from 1 and the controller from 0, so the old rank is the new index: going
    // from 2 to 3 asks for index 2. The label is already up to date when the controller is called.
    if (CtrlCorrecteurImpl* controleur = Controleur())
        controleur->ChoisisAnalyse(rang);
    if (rang + 1 == monNbDAnalyses)
        monBoutonSuivant->setEnabled(false);
}

void FenAnaDetCocoa::analysePrecedente() {
    if (!monBoutonPrecedent->isEnabled())
        return;
    const int rang = monNoAnalyse->text().toInt();
    if (rang == monNbDAnalyses)
        monBoutonSuivant->setEnabled(true);
    monNoAnalyse->setText(QString::number(rang - 1));
    if (CtrlCorrecteurImpl* controleur = Controleur())
        controleur->ChoisisAnalyse(rang - 2);
    if (rang - 1 == 1)
        monBoutonPrecedent->setEnabled(false);
}

void FenAnaDetCocoa::valideMenusOuvrages() {
    const QuilZoomWindowController::Services& services = QuilZoomWindowController::DonneServices();
    // The works of the word's language: the interface's codes, 1 French, 2 English.
    const CtrlCorrecteurImpl* controleur = Controleur();
    // Without a controller, or for a language other than English, the French works are listed.
    const int langue = controleur && controleur->DonneLanguePrincipale() == kAnglais ? 2 : 1;
    const Appli* appli = Appli::DonneAppli();
    // Fills each submenu first and enables its entries afterwards, so that the state also applies
    // to entries just added. The callback sends the chosen panel's code to the matching command.
    for (const bool guides : {false, true}) {
        QMenu* sousMenu = guides ? monMenuGuides : monMenuDictionnaires;
        if (services.remplisMenu)
            services.remplisMenu(guides, langue, sousMenu, [this, guides](int panneau) {
                if (guides)
                    doCmdGuides(panneau);
                else
                    doCmdDictionnaire(panneau);
            });
        // A window this build lacks: its works stay listed, unusable.
        const bool utilisable = appli && appli->ContientModule(guides ? kTypeModuleGuides : kTypeModuleDictionnaires);
        for (QAction* element : sousMenu->actions())
            element->setEnabled(utilisable);
    }
}

void FenAnaDetCocoa::doCmdDictionnaire(int code) {
    if (monCtrlCorr)
        monCtrlCorr->LanceDictionnaires(code);
}

void FenAnaDetCocoa::doCmdGuides(int code) {
    // A code other than 0 opens that guide's article through the application and needs no
    // controller. Code 0 runs the general guides command, which goes through the controller.
    if (code != 0) {
        if (Appli* appli = Appli::DonneAppli())
            appli->OuvreGuides(CtrlGuides::DonneIdArticlePourGuide(code, 0), UniChaine());
        return;
    }
    if (monCtrlCorr)
        monCtrlCorr->ExecuteCommande(CmdGuides, false, 0, false);
}

void FenAnaDetCocoa::runPageLayout() {
    if (monImpressionActive)
        UtilitairesImpression::runPageLayout(maFenetre.get());
}

// ---- Printing

void FenAnaDetCocoa::printFenetre() {
    if (!monImpressionActive)
        return;
    // Drops any table left in the pile, so that this printing starts from nothing.
    mesAnalysesImprimees.clear();
    // With a single analysis there is nothing to choose, so it prints at once; otherwise
    // printChoix carries on from the sheet.
    if (monNbDAnalyses < 2) {
        printArbreCourant();
        printConclusion();
        return;
    }
    AfficheOptionImpression();
}

void FenAnaDetCocoa::AfficheOptionImpression() {
    auto* panneau = new QDialog(maFenetre.get());
    panneau->setAttribute(Qt::WA_DeleteOnClose);
    panneau->setWindowModality(Qt::WindowModal);
    panneau->setWindowTitle(VersQString(_Tr("Imprimer")));
    auto* colonne = new QVBoxLayout(panneau);
    colonne->addWidget(new QLabel(VersQString(_Tr("Que voulez-vous imprimer ?")), panneau));
    // The ids 0 and 1 given to the two choices are what printChoix reads back.
    monOptionImpression = new QButtonGroup(panneau);
    auto* affichee = new QRadioButton(VersQString(_Tr("L’analyse affichée")), panneau);
    auto* toutes = new QRadioButton(VersQString(_Tr("Toutes les analyses du mot")), panneau);
    monOptionImpression->addButton(affichee, 0);
    monOptionImpression->addButton(toutes, 1);
    affichee->setChecked(true);
    colonne->addWidget(affichee);
    colonne->addWidget(toutes);
    auto* boutons = new QHBoxLayout;
    auto* annuler = new QPushButton(VersQString(_Tr("Annuler")), panneau);
    auto* imprimer = new QPushButton(VersQString(_Tr("Imprimer")), panneau);
    imprimer->setDefault(true);
    boutons->addStretch(1);
    boutons->addWidget(annuler);
    boutons->addWidget(imprimer);
    colonne->addLayout(boutons);
    QObject::connect(annuler, &QPushButton::clicked, this, [this] { printChoix(0); });
    QObject::connect(imprimer, &QPushButton::clicked, this, [this] { printChoix(1); });
    // Escape or the close box cancels.
    QObject::connect(panneau, &QDialog::rejected, this, [this] {
        if (monPanneauOptionImpression)
            printChoix(0);
    });
    // Set before the sheet opens, since the handler above takes a null pointer to mean that the
    // choice has already been dealt with. open() does not wait, so the answer comes later through
    // printChoix.
    monPanneauOptionImpression = panneau;
    panneau->open();
}

void FenAnaDetCocoa::printChoix(int tag) {
    // Read before the sheet closes, because the sheet deletes itself on closing and the button
    // group goes with it.
    const bool tous = monOptionImpression && monOptionImpression->checkedId() == 1;
    if (QDialog* panneau = monPanneauOptionImpression) {
        // Cleared before close(), which makes the dialog emit rejected; the handler would
        // otherwise call printChoix(0) in the middle of this call.
        monPanneauOptionImpression = nullptr;
        monOptionImpression = nullptr;
        panneau->close();
    }
    if (tag == 0)
        return;
    // The choice runs once the sheet is gone.
    QMetaObject::invokeMethod(this, [this, tous] { printChoiceAppliquer(tous); }, Qt::QueuedConnection);
}

void FenAnaDetCocoa::printChoiceAppliquer(bool tous) {
    if (tous) {
        printTousLesArbres();
        return;
    }
    printArbreCourant();
    printConclusion();
}

void FenAnaDetCocoa::printTousLesArbres() {
    // The trees piled by the time the controller returns are the ones printConclusion prints.
    // Without a suitable controller, the current tree is printed alone.
    if (CtrlCorrecteurImpl* controleur = Controleur())
        controleur->ImprimeTousLesArbres(true);
    else
        printArbreCourant();
    printConclusion();
}

void FenAnaDetCocoa::printArbreCourant() {
    // The table's width on screen sets the width of the printed one, with a lower bound so that a
    // very narrow window does not squeeze the rows.
    const int largeur = std::max(monTableView->viewport()->width(), AnaDetView::kLargeurMin - AnaDetView::kMargeTable);
    // Only adds to the pile; nothing is printed before printConclusion.
    mesAnalysesImprimees.push_back(CreeTableImpressionAnaDet(mesLignes, largeur));
}

void FenAnaDetCocoa::printConclusion() {
    auto vue = std::make_unique<AnaDetView>();
    vue->Empile(std::move(mesAnalysesImprimees), monNoAnalyse->text().toInt());
    // A vector that has been moved from has no guaranteed content, so it is emptied explicitly for
    // the next printing.
    mesAnalysesImprimees.clear();
    // The member keeps the view alive after this method returns, until the next printing or the
    // destructor replaces or frees it.
    maVueImpression = std::move(vue);
    maVueImpression->print(maFenetre.get(), {}, maFenetre->windowTitle());
}

// ---- Keys and closing

bool FenAnaDetCocoa::quilTableViewRecoitLEvenementKeyDown(QuilTableView&, QKeyEvent& evenement) {
    CtrlCorrecteurImpl* controleur = Controleur();
    if (!controleur)
        return false;
    // Qt reports the Command key as Control on a Mac.
    const bool commande = evenement.modifiers() & Qt::ControlModifier;
    const bool option = evenement.modifiers() & Qt::AltModifier;
    // Any key but Down is taken as Up, so this method counts on being handed those two only.
    if (evenement.key() == Qt::Key_Down)
        controleur->TraiteFlecheBas(commande, option, true, false);
    else
        controleur->TraiteFlecheHaut(commande, option, true, false);
    return false;
}

bool FenAnaDetCocoa::eventFilter(QObject* objet, QEvent* evenement) {
    // The close is refused and the event goes no further, so Qt does not close the window itself.
    // The controller is told and handles the closing; without one the window is just hidden.
    if (objet == maFenetre.get() && evenement->type() == QEvent::Close) {
        if (CtrlCorrecteurImpl* controleur = Controleur())
            controleur->FermeAnalyseDetaillee();
        else
            Cache();
        evenement->ignore();
        return true;
    }
    // Left and Right act as the buttons, in the table as anywhere in the window; the table, which has
    // one column, has nothing else to do with them.
    if ((objet == maFenetre.get() || objet == monTableView) && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Left || touche == Qt::Key_Right) {
            touche == Qt::Key_Left ? analysePrecedente() : analyseSuivante();
            // In the table the key is swallowed, even when no further analysis exists, so it does
            // not travel up to the window and move by two. Coming from the window itself, it goes
            // on its normal way.
            return objet == monTableView;
        }
    }
    return QObject::eventFilter(objet, evenement);
}
