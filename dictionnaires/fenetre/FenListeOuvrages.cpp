/*
 * Shows the visible works as a one-column table and turns a selected row into the library's
 * current work. The model keeps no rows of its own: it replaces and reads the list of types held
 * by FenListeOuvrages, and asks the works' controller for each title, summary, icon and count. A
 * selection made by the user or by the next and previous commands goes on to the library, while
 * one made during a refresh is silenced by a shared flag. Drops on a row start a request or a
 * lookup in that row's work. The remaining methods pass a controller's demands to the view of its
 * type in the stack, which should be given before the library so that the views receive their
 * definitions controllers.
 */
#include "dictionnaires/fenetre/FenListeOuvrages.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/CentreNotifications.h"
#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/qt/AttrStringPourBalises.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/QuilTableView.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "recherche/CellulesListeDicosEtGuides.h"
#include "recherche/TypeGlisseMot.h"
#include "recherche/ValeursCellules.h"
#include "vitrane/ImageCommuneQt.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>

namespace {

// The type whose row has its own cell and also carries a source.
constexpr int kTypeCitations = 8;
constexpr double kHauteurRangee = 56;

// The row titles' markup: the whole title light at 15 points, cut at its end; exponents; small text.
const InterpreteurChaineSemantique& DonneBalisageTitres() {
    // Built at the first call and then shared, so the functions are not made again for each title
    // drawn.
    static const InterpreteurChaineSemantique balisage = [] {
        InterpreteurChaineSemantique b;
        AttributsTexte tout;
        PoliceTexte legere;
        legere.famille = UniChaine(u"Helvetica Neue");
        legere.taille = 15;
        legere.graisse = 300;
        tout.police = legere;
        StyleParagraphe paragraphe;
        paragraphe.coupure = StyleParagraphe::kTronqueFin;
        tout.paragraphe = paragraphe;
        b.MetsFonction(UniChaine(), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(tout));
        AttributsTexte sup;
        sup.decalageLigneBase = 5;
        b.MetsFonction(UniChaine(u"sup"), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(sup));
        AttributsTexte petit;
        PoliceTexte systeme;
        systeme.taille = 8;
        petit.police = systeme;
        b.MetsFonction(UniChaine(u"small"), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(petit));
        return b;
    }();
    return balisage;
}

} // namespace

// The table's model: one column, one row per visible work, each row's value the map its cell reads.
class ModeleListeOuvrages : public QAbstractTableModel {
public:
    // The list is also the model's QObject parent and therefore deletes it.
    explicit ModeleListeOuvrages(FenListeOuvrages& liste) : QAbstractTableModel(&liste), maListe(liste) {}

    // The types must change between the two reset calls, or the table could use indexes of the old
    // list on the new one. The reset also drops the table's selection, which the callers put back
    // themselves.
    void Recharge(std::vector<int> types) {
        beginResetModel();
        maListe.mesOuvragesVisibles = std::move(types);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A valid parent is a row, and rows have no children in a flat table.
        return parent.isValid() ? 0 : static_cast<int>(maListe.mesOuvragesVisibles.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
            return QString::fromLatin1(FenListeOuvrages::kIdentifiantColonne);
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // All that a cell draws comes as one map under the delegate's role. Other roles get
        // nothing, so an ordinary delegate would draw an empty row.
        if (!index.isValid() || role != DelegueCellulesVues::kRoleValeurObjet)
            return {};
        return ValeurRangee(maListe.DonneTypeRangee(index.row()));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Dropping goes on a row, never between rows.
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    }
    QStringList mimeTypes() const override {
        return {QString::fromLatin1(type_glisse_mot::kTypeMotGlisse), QStringLiteral("text/plain")};
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    bool canDropMimeData(const QMimeData* donnees, Qt::DropAction, int, int, const QModelIndex& parent) const override {
        // The parent is the row under the pointer, and is invalid between rows. The content is not
        // read here, so a row may accept the pointer and still refuse the drop once accepteDepot
        // has read the data.
        return donnees && parent.isValid() && maListe.DonneTypeRangee(parent.row()) != 0;
    }
    bool dropMimeData(const QMimeData* donnees, Qt::DropAction action, int rangee, int colonne,
                      const QModelIndex& parent) override {
        // The target is the parent's row; the row and column arguments only describe a place
        // between items and are not used to choose the work.
        if (!canDropMimeData(donnees, action, rangee, colonne, parent))
            return false;
        return maListe.accepteDepot(parent.row(), *donnees);
    }

private:
    QVariantMap ValeurRangee(int type) const {
        QVariantMap valeur;
        CtrlOuvragesDictionnaires* ouvrages = maListe.monCtrlOuvrages;
        if (!ouvrages || type == 0)
            return valeur;
        valeur.insert(QString::fromLatin1(kCleTitre),
                      QVariant::fromValue(DonneBalisageTitres().InterpreteSansErreur(ouvrages->DonneNomOuvrageBalisay(type))));
        const UniChaine resume = CtrlDictionnaires::DonneResumeOuNom(ouvrages->DonneCtrlDictionnaires(type));
        std::optional<TexteAttribue> source;
        // Reading the tags can set a source apart from the summary. Only the citations row passes
        // it on, as an empty text when there was none.
        TexteAttribue resumay = AttrStringPourBalises(resume, UniChaine(u"HelveticaNeue"), &source, 11);
        AttributsTexte lignes;
        StyleParagraphe paragraphe;
        paragraphe.hauteurLigneMax = 14;
        paragraphe.interligne = 0;
        lignes.paragraphe = paragraphe;
        // Applied once the text is complete, so that the line height covers its whole length.
        resumay.AjouteAttributs(0, resumay.Longueur(), lignes);
        valeur.insert(QString::fromLatin1(kCleResumay), QVariant::fromValue(resumay));
        if (type == kTypeCitations)
            valeur.insert(QString::fromLatin1(kCleSource), QVariant::fromValue(source.value_or(TexteAttribue())));
        valeur.insert(QString::fromLatin1(kCleIcone), QVariant::fromValue(DonneIcone(ouvrages->DonneImagePourType(type))));
        const int nombre = ouvrages->DonneNbResultats(type);
        // Not yet counted (−1) and none (0) alike show no count.
        valeur.insert(QString::fromLatin1(kCleCardinalitay), nombre >= 1 ? QString::number(nombre) : QString());
        return valeur;
    }

    FenListeOuvrages& maListe;
};

FenListeOuvrages::FenListeOuvrages(QWidget* parent)
    : listeOuvragesView(new QuilTableView(parent)), monModele(new ModeleListeOuvrages(*this)),
      maCellule(new CelluleListeDicosEtGuides(this)), maCelluleCitations(new CelluleCitationsListeDicos(this)) {
    QuilTableView* table = listeOuvragesView;
    table->setObjectName(QStringLiteral("listeOuvragesView"));
    table->setModel(monModele);
    // The ordinary cell serves the whole table; rechargeTable puts the citations cell over it for
    // single rows.
    table->setItemDelegate(maCellule);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(static_cast<int>(kHauteurRangee));
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time: a shift- or control-click keeps the single selection.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setAcceptDrops(true);
    table->setDragDropMode(QAbstractItemView::DropOnly);
    // In this mode the table aims at the row under the pointer instead of the gap between two
    // rows, as the model's drops need.
    table->setDragDropOverwriteMode(true);
    table->setDropIndicatorShown(true);
    table->setDefaultDropAction(Qt::CopyAction);
    // The table gets its selection model from setModel, so the connection has to come after it;
    // setting another model later would leave this connection on the old selection model.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!notificationDesactivee)
            tableViewSelectionDidChange();
    });
    scrollerStyleAChangay();
    CentreNotifications::DonneCentreParDefaut().AjouteObservateur(this, kNotificationOpDicosRecherche, nullptr,
                                                                  [this](const Notification&) { notifDicoPret(); });
}

// The observer's handler captures this, so it must be withdrawn before the object goes.
FenListeOuvrages::~FenListeOuvrages() { CentreNotifications::DonneCentreParDefaut().RetireObservateur(this); }

void FenListeOuvrages::prendsPileOuvrages(FenPileOuvrages* pile) {
    maPile = pile;
    if (maPile)
        maPile->prendsListeOuvrages(listeOuvragesView);
}

// Null is accepted: the controller of the works is then null too, and the final refresh empties
// the table.
void FenListeOuvrages::prendsCtrlBibliotheque(CtrlBibliothequeImpl* bibliotheque) {
    monCtrlBibliotheque = bibliotheque;
    monCtrlOuvrages = bibliotheque ? &bibliotheque->DonneOuvrages() : nullptr;
    if (monCtrlOuvrages && maPile)
        for (CtrlDictionnaires* page : monCtrlOuvrages->DonnePages())
            if (page && !page->EstSecondaire())
                if (IOuvrageView* vue = maPile->afficheurPourTypeDico(page->DonneTypeDictionnaire()))
                    vue->prendsCtrlDefSecondaire(page->DonneCtrlDefinitions());
    rafraichisToi();
}

// Zero stands for no work. Callers can pass any row, −1 included, and test the result alone.
int FenListeOuvrages::DonneTypeRangee(int rangee) const {
    return rangee >= 0 && rangee < static_cast<int>(mesOuvragesVisibles.size()) ? mesOuvragesVisibles[rangee] : 0;
}

void FenListeOuvrages::rechargeTable() {
    monModele->Recharge(monCtrlOuvrages ? monCtrlOuvrages->DonneTypesListe() : std::vector<int>());
    if (!listeOuvragesView)
        return;
    // A delegate set for a row belongs to the row's number, not to its content. If the citations
    // move from row 2 to row 3, row 2 would keep their cell unless it were cleared first.
    for (int rangee : mesRangeesCitations)
        listeOuvragesView->setItemDelegateForRow(rangee, nullptr);
    mesRangeesCitations.clear();
    for (int rangee = 0; rangee < static_cast<int>(mesOuvragesVisibles.size()); ++rangee)
        if (mesOuvragesVisibles[rangee] == kTypeCitations) {
            listeOuvragesView->setItemDelegateForRow(rangee, maCelluleCitations);
            mesRangeesCitations.push_back(rangee);
        }
}

// Selects without opening the work again; a negative row clears the selection. The flag goes back
// to its former value rather than to false, so a call made while it is already raised doesn't end
// the outer silence.
void FenListeOuvrages::selectionneRangeeSansNotification(int rangee) {
    const bool avant = notificationDesactivee;
    notificationDesactivee = true;
    if (listeOuvragesView) {
        if (rangee >= 0)
            choisisEtMontreRangee(rangee);
        else
            listeOuvragesView->clearSelection();
    }
    notificationDesactivee = avant;
}

// This does not silence anything itself: unless the caller has raised the flag, the selection
// opens the work.
void FenListeOuvrages::choisisEtMontreRangee(int rangee) {
    const QModelIndex index = monModele->index(rangee, 0);
    listeOuvragesView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    listeOuvragesView->scrollTo(index);
}

// The order matters: the summaries are brought up to date before the rows that read them are
// loaded, and the row is selected last because the reload drops the selection.
void FenListeOuvrages::rafraichisToi() {
    if (monCtrlOuvrages)
        monCtrlOuvrages->MetsAJourResumes(nullptr);
    rechargeTable();
    if (!monCtrlOuvrages)
        return;
    rafraichisOuvrage(monCtrlOuvrages->DonneCtrlCourant());
    const int courant = monCtrlOuvrages->DonneTypeDictionnaireCourant();
    // Stays −1 when the current work isn't in the list, and the selection is then cleared.
    int rangee = -1;
    for (int i = 0; i < static_cast<int>(mesOuvragesVisibles.size()); ++i)
        if (mesOuvragesVisibles[i] == courant) {
            rangee = i;
            break;
        }
    selectionneRangeeSansNotification(rangee);
}

void FenListeOuvrages::rafraichisOuvrage(CtrlDictionnaires* ctrl) {
    if (!ctrl || !maPile)
        return;
    IOuvrageView* page = maPile->afficheurPourTypeDico(ctrl->DonneTypeDictionnaire());
    if (!page)
        return;
    // The view is brought forward and given its controller before that controller refreshes, so
    // the refresh finds the right view in place.
    maPile->selectViewController(page);
    page->prendsOuvrage(ctrl);
    ctrl->Rafraichis();
}

void FenListeOuvrages::tableViewSelectionDidChange() {
    if (!listeOuvragesView)
        return;
    const QModelIndexList choisies = listeOuvragesView->selectionModel()->selectedRows();
    // With nothing selected no work is chosen, yet the window is still told to refresh. A row
    // without a work leaves before that.
    if (choisies.size() == 1) {
        const int type = DonneTypeRangee(choisies.front().row());
        if (type == 0)
            return;
        if (monCtrlBibliotheque)
            monCtrlBibliotheque->ChoisisOuvrage(type);
    }
    // Announced after the library has changed work, so that whoever answers reads the new one. The
    // focus comes back to the table last, after the listeners have run.
    emit rafraichirFenetre();
    CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoRafraichirFenetreNotification, this);
    listeOuvragesView->setFocus(Qt::OtherFocusReason);
}

// Tag 0 goes to the next work and any other tag to the previous one, going round at both ends.
// Without a selection, next starts at the first row and previous at the last.
void FenListeOuvrages::cmdChangeOuvrage(int tag) {
    const int nombre = static_cast<int>(mesOuvragesVisibles.size());
    if (nombre == 0 || !listeOuvragesView)
        return;
    const QModelIndexList choisies = listeOuvragesView->selectionModel()->selectedRows();
    const int choisie = choisies.isEmpty() ? -1 : choisies.front().row();
    const bool suivant = tag == 0;
    int rangee;
    if (choisie < 0)
        rangee = suivant ? 0 : nombre - 1;
    else
        rangee = (choisie + (suivant ? 1 : nombre - 1)) % nombre;
    // The flag is not raised here: the selection's own signal is what opens the work.
    choisisEtMontreRangee(rangee);
}

bool FenListeOuvrages::accepteDepot(int rangee, const QMimeData& donnees) {
    const int type = DonneTypeRangee(rangee);
    if (type == 0 || !monCtrlBibliotheque)
        return false;
    // A request comes only under the private type, as text: whatever another program put there is
    // read as text too, and what does not read as a request is refused.
    if (type_glisse_mot::PorteMotGlisse(donnees)) {
        const std::optional<QString> forme = type_glisse_mot::LisMotGlisse(donnees);
        // Data that bears the private type but can't be read is refused, and is not tried again as
        // plain text.
        if (!forme)
            return false;
        RequeteDictionnaireImpl requete = RequeteDictionnaireImpl::Deserialise(DepuisQString(*forme));
        if (!requete.DonneErreurLecture().EstVide() || !requete.EstValide())
            return false;
        // The row dropped on decides the work, whatever type the request carried; it must be set
        // before the request is launched.
        requete.MetsTypeDictionnaire(type);
        requete.Lance(monCtrlBibliotheque);
        return true;
    }
    if (!donnees.hasText())
        return false;
    const UniChaine texte = DepuisQString(donnees.text());
    if (texte.EstVide())
        return false;
    // Plain text is no request, so it is opened as it stands in the row's work.
    monCtrlBibliotheque->DonneLiens().OuvreDictionnaires(type, texte, nullptr, OptionRecherche());
    return true;
}

void FenListeOuvrages::scrollerStyleAChangay() {
    if (!listeOuvragesView)
        return;
    // Transient scroll bars float over the rows; the others take their own room.
    const bool flottantes = listeOuvragesView->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, listeOuvragesView);
    const double marge = flottantes ? 0 : 2;
    // Both cells take the same margins, so the counts and summaries of the citations row stay in
    // line with the others.
    for (CelluleListeDicosEtGuides* cellule : {maCellule, maCelluleCitations}) {
        cellule->MetsMargeDroiteCardinalitay(marge);
        cellule->MetsMargeDroiteResumay(marge);
    }
    // The margins live in the cells, and the table doesn't know they changed, so it has to be
    // asked to redraw.
    listeOuvragesView->viewport()->update();
}

void FenListeOuvrages::notifDicoPret() {
    if (!listeOuvragesView)
        return;
    const QModelIndexList choisies = listeOuvragesView->selectionModel()->selectedRows();
    const int choisie = choisies.isEmpty() ? -1 : choisies.front().row();
    // The reload drops the selection and the lines below put it back. Silence covers both steps,
    // otherwise the restored row would open its work again each time this notification comes.
    const bool avant = notificationDesactivee;
    notificationDesactivee = true;
    rechargeTable();
    // The row is found again by its number. If the list has become too short for it, nothing is
    // selected.
    if (choisie >= 0 && choisie < static_cast<int>(mesOuvragesVisibles.size()))
        listeOuvragesView->selectionModel()->select(monModele->index(choisie, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    notificationDesactivee = avant;
}

// Null without a stack, or when the stack has no view for the type; the callers test for it and
// then do nothing.
IOuvrageView* FenListeOuvrages::pagePourType(int type) { return maPile ? maPile->afficheurPourTypeDico(type) : nullptr; }

void FenListeOuvrages::ouvrageInitialiseOptions(CtrlDictionnaires* ctrl) {
    if (IOuvrageView* page = ctrl ? pagePourType(ctrl->DonneTypeDictionnaire()) : nullptr)
        page->ajusteOptionsDansControleur(ctrl);
}

void FenListeOuvrages::ouvrageDemandeReaffichage(CtrlDictionnaires* ctrl) {
    if (!ctrl)
        return;
    int type = ctrl->DonneTypeDictionnaire();
    // A secondary controller has no place of its own here: it is shown in the view of the current
    // work. Only the choice of view changes, and the view still receives the secondary controller.
    if (ctrl->EstSecondaire() && monCtrlOuvrages)
        type = monCtrlOuvrages->DonneTypeDictionnaireCourant();
    if (IOuvrageView* page = pagePourType(type))
        page->afficheToi(ctrl);
}

void FenListeOuvrages::ouvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) {
    if (IOuvrageView* page = ctrl ? pagePourType(ctrl->DonneTypeDictionnaire()) : nullptr)
        page->retablisEtat(etat, ctrl);
}

// The counterpart of ouvrageRetablitEtat: the view writes into the state what it will later read
// back from it. The state is only lent, and is not released here.
void FenListeOuvrages::ouvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) {
    if (IOuvrageView* page = ctrl ? pagePourType(ctrl->DonneTypeDictionnaire()) : nullptr)
        page->remplisEtat(etat, ctrl);
}

// The script runs in the view the stack shows now, whichever controller asked for it.
void FenListeOuvrages::ouvrageExecuteJavaScript(CtrlDictionnaires*, const UniChaine& script) {
    if (IOuvrageView* page = maPile ? maPile->selectedViewController() : nullptr)
        page->executeJavaScript(script);
}
