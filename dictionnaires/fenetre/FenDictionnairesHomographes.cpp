// The dictionaries window's homographs bar and the place of its page: the bar's buttons rebuilt at
// every word change, the works-list and results layouts, the room left to the note, the focus, and
// the window following the language a word was found in.

#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "dictionnaires/fenetre/PlacementPage.h"
#include "dictionnaires/fenetre/ReglagesFenetre.h"

#include "application/ReglagesQuillane.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/fenetre/FenNote.h"
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "recherche/AffichagePropositionDetaillee.h"
#include "vitrane/DBarreRecherche.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCBoutonYosemite.h"
#include "vitrane/noyau/IndicateurMotDicoPerso.h"

#include <QApplication>
#include <QEvent>
#include <QStackedWidget>
#include <QTextDocument>
#include <QWidget>

#include <functional>

namespace {

// In points: placeVuesConteneur gives the buttons 24 of them and keeps the last for the line.
constexpr int kHauteurScopeBar = 25;
// The blue of the other language's button and of the bar's chevron; the bar's light grey.
const QColor kBleuAutreLangue(31, 102, 177);
const QColor kFondBarreHomographes(247, 247, 247);

// A container of the page: its children are placed by the window, again at each resize.
class ConteneurPage : public QWidget {
public:
    ConteneurPage(QWidget* parent, std::function<void()> place) : QWidget(parent), maPlace(std::move(place)) {
        // The gap between the page and the note shows the window's background.
        setAutoFillBackground(true);
    }

protected:
    // The callback moves the container's children but never resizes the container, so it does not
    // come back here.
    void resizeEvent(QResizeEvent*) override { maPlace(); }

private:
    std::function<void()> maPlace;
};

// The note's view told the window of each change of its size or visibility, as a frame-change
// observer would.
class SuiviCadreNote : public QObject {
public:
    SuiviCadreNote(QObject* parent, std::function<void()> change) : QObject(parent), monChange(std::move(change)) {}

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        switch (evenement->type()) {
        case QEvent::Resize:
        // These two events follow an explicit show or hide even while an ancestor is hidden, which
        // is the same state that HauteurVueNote reads with isHidden.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            monChange();
            break;
        default:
            break;
        }
        // The event is only watched: the base class lets it go on to the view.
        return QObject::eventFilter(objet, evenement);
    }

private:
    std::function<void()> monChange;
};

// The note's height: its view's, 0 while hidden.
double HauteurVueNote(FenNote* note) {
    QWidget* vue = note ? note->view() : nullptr;
    // isHidden rather than isVisible: a note not on screen merely because its window is not shown
    // yet still counts, and keeps its room.
    return vue && !vue->isHidden() ? vue->height() : 0;
}

// A frame with y upwards from the bottom of a container `hauteur` high, in the widgets' coordinates.
QRect VersQt(const CadrePage& cadre, double hauteur) {
    // The frame's top edge gives the widget's y: in a container 600 high, a top at 575 becomes y =
    // 25.
    return QRect(qRound(cadre.x), qRound(hauteur - cadre.haut()), qRound(cadre.largeur), qRound(cadre.hauteur));
}

// The title names the language opposite to the window's: 1 offers English, 2 French, any other
// value gives an empty title. The count picks singular or plural, then replaces {1}, so 3 in
// language 1 reads "Aussi 3 résultats en anglais…" when untranslated.
UniChaine TitreAutreLangue(int langueFenetre, long nombre) {
    UniChaine titre;
    if (langueFenetre == 1)
        titre = _TrP("Aussi {1} résultat en anglais…", "Aussi {1} résultats en anglais…", nombre);
    else if (langueFenetre == 2)
        titre = _TrP("Aussi {1} résultat en français…", "Aussi {1} résultats en français…", nombre);
    else
        return {};
    return DepuisQString(VersQString(titre).replace(QStringLiteral("{1}"), QString::number(nombre)));
}

} // namespace

void FenDictionnairesCocoaQt::creeConteneursPages(QWidget* parent) {
    monTabContenuOuResultats = new QStackedWidget(parent);
    monTabContenuOuResultats->setObjectName(QStringLiteral("tabContenuOuResultats"));
    monConteneurPileOuvragesContenu = new ConteneurPage(monTabContenuOuResultats, [this] { placeVuesConteneur(); });
    monConteneurPileOuvragesContenu->setObjectName(QStringLiteral("conteneurPileOuvragesContenu"));
    monConteneurPileOuvragesListeResultats =
        new ConteneurPage(monTabContenuOuResultats, [this] { placeVuesConteneur(); });
    monConteneurPileOuvragesListeResultats->setObjectName(QStringLiteral("conteneurPileOuvragesListeResultats"));
    // The order of these two calls fixes the indices that afficherBarreHomographes selects: 0 for
    // the content, 1 for the results.
    monTabContenuOuResultats->addWidget(monConteneurPileOuvragesContenu);
    monTabContenuOuResultats->addWidget(monConteneurPileOuvragesListeResultats);

    maScopeBar = new QWidget(monConteneurPileOuvragesContenu);
    maScopeBar->setObjectName(QStringLiteral("scopeBar"));
    maScopeBar->setAutoFillBackground(true);
    QPalette palette = maScopeBar->palette();
    palette.setColor(QPalette::Window, kFondBarreHomographes);
    maScopeBar->setPalette(palette);
    // Hidden just above the container's top edge until placeVuesConteneur gives it its width and
    // place.
    maScopeBar->setGeometry(0, -kHauteurScopeBar, 0, kHauteurScopeBar);
    maScopeBar->hide();
    maBarreHomographes = new DCToolbarTronqueeAvecMenu(maScopeBar);
    maBarreHomographes->setObjectName(QStringLiteral("barreHomographes"));
    maBarreHomographes->setCouleurChevron(kBleuAutreLangue);
    maBarreHomographes->setCouleurFond(kFondBarreHomographes);
    // As delegate, the window supplies the buttons for the bar's menu, through
    // toolbarTronqueeAvecMenuBoutonsTronques.
    maBarreHomographes->setDelegue(this);

    // Placeholders of the page and of the note until they are placed.
    maPileOuvrages = new QWidget(monConteneurPileOuvragesContenu);
    maPileOuvrages->setObjectName(QStringLiteral("pileOuvrages"));
    maVueNote = new QWidget(monConteneurPileOuvragesContenu);
    maVueNote->setObjectName(QStringLiteral("vueNote"));
    maVueNote->hide();
}

void FenDictionnairesCocoaQt::placeVuesConteneur() {
    // The page's parent tells which container is in use. A resize that comes before the page sits
    // in one of the two containers places nothing.
    QWidget* conteneur = maPileOuvrages ? maPileOuvrages->parentWidget() : nullptr;
    if (!conteneur || (conteneur != monConteneurPileOuvragesContenu && conteneur != monConteneurPileOuvragesListeResultats))
        return;
    const double largeur = conteneur->width();
    const double hauteur = conteneur->height();
    CadrePage page{0, 0, largeur, hauteur};
    if (conteneur == monConteneurPileOuvragesContenu) {
        // Frames are computed with y upwards and converted by VersQt only when applied. The
        // results container skips this step, having no bar, and its page starts from the whole
        // area.
        const PlacementBarreEtPage placement = PlaceBarreEtPage(
            largeur, hauteur, CadrePage{0, 0, largeur, kHauteurScopeBar}, page, maBarreHomographesAffichee);
        maScopeBar->setGeometry(VersQt(placement.barre, hauteur));
        // The bar fills the scope bar but for a one-point line at its bottom.
        maBarreHomographes->setGeometry(0, 0, maScopeBar->width(), kHauteurScopeBar - 1);
        page = placement.page;
    }
    // The note takes its height from the bottom of what the bar left; a hidden or absent note
    // counts for 0.
    const double hauteurNote = HauteurVueNote(monNoteDelegue);
    const PlacementPourNote pourNote = PlacePagePourNote(page, hauteurNote);
    maPileOuvrages->setGeometry(VersQt(pourNote.page, hauteur));
    // Qt hides a widget whose parent changes, so setVisible must come after this.
    if (maVueNote->parentWidget() != conteneur)
        maVueNote->setParent(conteneur);
    // Full width at the bottom: a note 120 high in a container 600 high lands at y = 480.
    maVueNote->setGeometry(VersQt(CadrePage{0, 0, largeur, hauteurNote}, hauteur));
    maVueNote->setVisible(hauteurNote > 0);
}

void FenDictionnairesCocoaQt::tailleNoteDidChange() { placeVuesConteneur(); }

void FenDictionnairesCocoaQt::observeNote() {
    if (QWidget* vue = monNoteDelegue ? monNoteDelegue->view() : nullptr) {
        // A note replaced, or a window gone, no longer hears from this view.
        QPointer<FenDictionnairesCocoaQt> moi(this);
        // The filter is a child of the view and dies with it, so the view's pointer is still good
        // whenever the lambda compares it.
        vue->installEventFilter(new SuiviCadreNote(vue, [moi, vue] {
            if (moi && moi->monNoteDelegue && moi->monNoteDelegue->view() == vue)
                moi->tailleNoteDidChange();
        }));
    }
    // Outside the test on purpose: with no note left, the page takes back the room.
    tailleNoteDidChange();
}

void FenDictionnairesCocoaQt::motCourantDidChange() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (ctrl->EstMotCorrige() && ReglageBooleenFenetre(*ctrl, ReglagesQuillane::kCleAlerteSonore))
        QApplication::beep();
    // The language must follow the word before the bar is rebuilt, since only the entries in the
    // window's language get a button. Without a word the language stays as it is.
    if (const InterfaceAnalex_MotResultat* mot = ctrl->DonneMotResultat())
        ajusteBoutonsLangue(static_cast<int>(mot->DonneLangue()));
    rafraichisToi();
    ajusteBarreHomographes();
    ajusteEtatFavoris();
    ajusteFleches();
    // Raised by selectionneHomographe and good for one change: choosing another homograph leaves
    // the search bars open with their text, while any other word change empties and hides them.
    if (monOnAChoisiHomographe) {
        monOnAChoisiHomographe = false;
        return;
    }
    for (auto& [type, barre] : mesBarresRecherche)
        if (barre) {
            barre->videRequete();
            barre->cacheToi(false);
        }
}

void FenDictionnairesCocoaQt::ajusteBarreHomographes() {
    const QList<QWidget*> boutons = boutonsHomographesAvecCategLongue(true);
    const bool avecBoutons = !boutons.isEmpty();
    maBarreHomographes->setBoutons(boutons);
    maBarreHomographes->quil_layout();
    // The advanced search's page shows no bar, whatever the word's entries.
    CtrlDictionnaires* page = monCtrlBibliotheque()->DonneOuvrages().DonneCtrlCourant();
    // The first argument shows the bar, the second chooses the layout. No current page counts as
    // available and so gets the works-list layout.
    afficherBarreHomographes(avecBoutons && !dynamic_cast<CtrlRecherche*>(page), !page || page->EstDisponible());
}

DCBoutonYosemite* FenDictionnairesCocoaQt::boutonAvecMotResultat(const CtrlBibliotheque::MotResultat* entree,
                                                                 bool categLongue) {
    AttributsTexte attributs;
    attributs.police = PoliceTexte{UniChaine(u"Helvetica Neue"), 12};
    attributs.couleur = CouleurRVBA::Noir();
    // The engine's display form may be the bare word: the category then names the entry.
    const bool formeParlante = categLongue && !entree->maVedetteAffichee.EstVide() &&
                               entree->maVedetteAffichee != entree->monTexteVedette;
    // With "livre" as headword and "nom" as category the title reads "livre, nom"; an empty
    // category leaves "livre" alone.
    const QString categorie = VersQString(formeParlante ? entree->maVedetteAffichee : entree->maCategorie);
    const QString nom = VersQString(entree->monTexteVedette);
    TexteAttribue titre(DepuisQString(categorie.isEmpty() ? nom : QStringLiteral("%1, %2").arg(nom, categorie)),
                        attributs);
    if (entree->monMotResultat && entree->monMotResultat->PossedeDrapeaux(InterfaceAnalex_MotResultat::kMotPersonnel))
        titre = AvecIndicateurMotDicoPerso(titre);
    QTextDocument document;
    RemplisQTextDocument(document, titre);
    // Made without a parent: it belongs to the caller, which hands it on or deletes it.
    auto* bouton = new DCBoutonYosemite;
    bouton->MetsTitreAttribue(document);
    bouton->MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
    QPointer<DCBoutonYosemite> suivi(bouton);
    connect(bouton, &QAbstractButton::clicked, this, [this, suivi] {
        if (suivi)
            selectionneHomographe(suivi);
    });
    return bouton;
}

// Builds new buttons at each call, for the bar with long categories and for its menu with short
// ones. It also moves the controller's homograph index to the entry equal to the current word, so
// a call is not a mere query.
QList<QWidget*> FenDictionnairesCocoaQt::boutonsHomographesAvecCategLongue(bool categLongue) {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    const std::vector<CtrlBibliotheque::MotResultat*>& liste = ctrl->DonneResultats();
    const InterfaceAnalex_MotResultat* courant = ctrl->DonneMotResultat();
    QList<QWidget*> boutons;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const CtrlBibliotheque::MotResultat* entree = liste[i];
        if (!entree || !entree->monMotResultat || static_cast<int>(entree->monMotResultat->DonneLangue()) != DonneLangue())
            continue;
        DCBoutonYosemite* bouton = boutonAvecMotResultat(entree, categLongue);
        // The tag is the index in the full list, not among the buttons, because
        // SelectionneHomographe gets it back. In a French window, a list of French, English,
        // French gives the tags 0 and 2.
        bouton->MetsTag(static_cast<int>(i));
        // The entry is matched by value, not by address.
        if (courant && *entree->monMotResultat == *courant) {
            bouton->setChecked(true);
            ctrl->MetsIndexHomographe(static_cast<int>(i));
        }
        boutons.append(bouton);
    }
    // Counted before the single button is removed below, or that entry would pass for one of the
    // other language. With one entry here and two elsewhere this gives 2, and only the
    // other-language button remains.
    const long autres = static_cast<long>(liste.size()) - boutons.size();
    // A single homograph is the word itself: no button.
    if (boutons.size() == 1)
        delete boutons.takeFirst();
    if (autres > 0) {
        auto* autreLangue = new DCBoutonTexteYosemite(VersQString(TitreAutreLangue(DonneLangue(), autres)));
        autreLangue->setObjectName(QStringLiteral("boutonAutreLangue"));
        autreLangue->MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
        autreLangue->MetsCouleurTitre(kBleuAutreLangue);
        QFont police = autreLangue->font();
        police.setPointSizeF(12);
        autreLangue->setFont(police);
        QPointer<DCBoutonTexteYosemite> suivi(autreLangue);
        connect(autreLangue, &QAbstractButton::clicked, this, [this, suivi] {
            if (suivi)
                toggleLangue(suivi.data());
        });
        boutons.append(autreLangue);
    }
    return boutons;
}

QList<QWidget*> FenDictionnairesCocoaQt::toolbarTronqueeAvecMenuBoutonsTronques(DCToolbarTronqueeAvecMenu*) {
    return boutonsHomographesAvecCategLongue(false);
}

void FenDictionnairesCocoaQt::afficherBarreHomographes(bool afficher, bool listeOuvrages) {
    // Indices in the order creeConteneursPages added the containers.
    monTabContenuOuResultats->setCurrentIndex(listeOuvrages ? 0 : 1);
    QWidget* conteneur = listeOuvrages ? monConteneurPileOuvragesContenu : monConteneurPileOuvragesListeResultats;
    if (maPileOuvrages && maPileOuvrages->parentWidget() != conteneur) {
        maPileOuvrages->setParent(conteneur);
        // Changing the parent hid the page; it has to be shown again explicitly.
        maPileOuvrages->show();
    }
    // placeVuesConteneur reads this flag, so it is set before the placement below.
    maBarreHomographesAffichee = afficher;
    // The scope bar lives in the content container, so the results layout never shows it.
    maScopeBar->setVisible(afficher && listeOuvrages);
    placeVuesConteneur();
    metsFocusSurOuvrage();
}

void FenDictionnairesCocoaQt::metsFocusSurOuvrage() {
    IOuvrageView* page = maPileOuvragesVC ? maPileOuvragesVC->selectedViewController() : nullptr;
    // No page selected, or a page without a view, leaves the focus where it is.
    if (QWidget* vue = page ? page->DonneVue() : nullptr)
        vue->setFocus(Qt::OtherFocusReason);
}

void FenDictionnairesCocoaQt::ajusteBoutonsLangue(int langue) {
    // Nothing to do for language 0, for the language already set, or in a window that does not
    // show several languages.
    if (!monAffichageMultilingue || langue == 0 || langue == DonneLangue())
        return;
    setLangue(langue);
    if (maBasculeLangue)
        maBasculeLangue->ajusteEtatBoutonsPourLangue(langue);
    // The language switch and the proposition's display, where they exist, follow the window's new
    // language.
    if (AffichagePropositionDetaillee* presentation = affichageProposition())
        presentation->setLangueResultats(langue);
}

void FenDictionnairesCocoaQt::selectionneHomographe(QObject* emetteur) {
    auto* bouton = qobject_cast<DCBoutonTexteYosemite*>(emetteur);
    if (!bouton)
        return;
    // clicked comes after Qt has flipped the check, so an unchecked button here is the one that
    // was already chosen. It is checked again and no lookup is made.
    if (!bouton->isChecked()) {
        // The homograph shown stays chosen.
        bouton->setChecked(true);
        return;
    }
    // Raised before the controller is called, so that motCourantDidChange finds it when the word
    // changes.
    monOnAChoisiHomographe = true;
    monCtrlBibliotheque()->SelectionneHomographe(static_cast<unsigned>(bouton->DonneTag()));
}
