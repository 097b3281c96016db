/*
 * Drives the list that drops down under a text field, from an edit to the row chosen. An edit or a
 * press reaches controlTextDidChange, which asks the delegate for rows; metsPropositions stores
 * them, reloads the table, sets the selection and places the window. The model and the drawing
 * delegate hold no rows: they ask the presenter for each cell, so the model, the table and the
 * popup must name the same presenter. Keys, loss of focus and loss of activation arrive through
 * eventFilter, which moves the selection, makes a choice or hides the window.
 */
#include "recherche/FenProposition.h"

#include "recherche/PropositionTableView.h"
#include "recherche/QuilSearchField.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The table's rows and cells, asked of the presenter.
class ModelePropositions : public QAbstractTableModel {
public:
    // The columns are kept by reference: the vector is the popup's own member, so it must stay in
    // place while the view can ask for cells.
    ModelePropositions(PropositionTableView& table, const std::vector<AttributsColonne>& colonnes,
                       QObject* parent)
        : QAbstractTableModel(parent), maTable(table), mesColonnes(colonnes) {}

    // A borrowed pointer: the popup owns the presenter and must call this again when it changes.
    // With null the table has no rows and its cells are empty.
    void MetsAfficheur(AffichageProposition* afficheur) { monAfficheur = afficheur; }
    // A full reset rather than row insertions: the presenter can change its rows altogether
    // between two loads, and nothing here tracks the differences. Row heights are set again after
    // it, in rechargeTable.
    void Recharge() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !monAfficheur ? 0 : monAfficheur->numberOfRowsInTableView(maTable);
    }
    // At least one column, even when none is described: max(1, 0) gives 1, so the presenter's rows
    // still have a cell to show in.
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(std::max<std::size_t>(1, mesColonnes.size()));
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!monAfficheur || (role != Qt::DisplayRole && role != DelegueCellulesVues::kRoleValeurObjet))
            return QVariant();
        return monAfficheur->tableViewObjectValue(maTable, index.column(), index.row());
    }
    // The flags are built from scratch, without the base's. A row the table refuses to select
    // stays enabled, so it is drawn normally but cannot be picked.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        if (maTable.devraitSelectionnerRangee(index.row()))
            f |= Qt::ItemIsSelectable;
        return f;
    }

private:
    PropositionTableView& maTable;
    const std::vector<AttributsColonne>& mesColonnes;
    AffichageProposition* monAfficheur = nullptr;
};

// Draws each row with the cell the presenter names for it, else with its column's cell.
class DeleguePropositions : public QStyledItemDelegate {
public:
    // The cells come by reference and the presenter through a function, because both can be
    // replaced after this object is made; each paint then sees the current ones.
    DeleguePropositions(PropositionTableView& table, const std::vector<QAbstractItemDelegate*>& cellules,
                        std::function<AffichageProposition*()> afficheur, QObject* parent)
        : QStyledItemDelegate(parent), maTable(table), mesCellules(cellules), monAfficheur(std::move(afficheur)) {}

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QAbstractItemDelegate* cellule = Cellule(index);
        if (!cellule)
            return;
        // The field keeps the focus for the list: its selection is that of a focused list.
        QStyleOptionViewItem opt = option;
        // With no widget in the option, a styled delegate draws with the application's style and
        // cannot look up the state of a view that lacks the focus; the two flags set above it then
        // decide the look.
        if (opt.state & QStyle::State_Selected) {
            opt.state |= QStyle::State_Active | QStyle::State_HasFocus;
            opt.widget = nullptr;
        }
        cellule->paint(peintre, opt, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QAbstractItemDelegate* cellule = Cellule(index);
        return cellule ? cellule->sizeHint(option, index) : QSize();
    }
    // The row's own cell answers the tool tip.
    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // helpEvent is not a const method in Qt, while Cellule hands out const cells for the sake
        // of paint and sizeHint.
        auto* cellule = const_cast<QAbstractItemDelegate*>(Cellule(index));
        return cellule ? cellule->helpEvent(evenement, vue, option, index) : false;
    }

private:
    // The presenter's cell for the row wins over the column's. The result is null for a column
    // without a cell, for instance column 2 when there are two cells; the callers then draw
    // nothing, give an empty size or leave the tool tip unanswered.
    const QAbstractItemDelegate* Cellule(const QModelIndex& index) const {
        if (AffichageProposition* afficheur = monAfficheur())
            if (QAbstractItemDelegate* propre = afficheur->tableViewViewForTableColumnRow(maTable, index.column(), index.row()))
                return propre;
        const auto colonne = static_cast<std::size_t>(index.column());
        return colonne < mesCellules.size() ? mesCellules[colonne] : nullptr;
    }

    PropositionTableView& maTable;
    const std::vector<QAbstractItemDelegate*>& mesCellules;
    std::function<AffichageProposition*()> monAfficheur;
};

// The default cell of a column: its text centred vertically, in the column's font when it has one.
class CelluleTexteCentre : public QStyledItemDelegate {
public:
    CelluleTexteCentre(std::optional<QFont> police, QObject* parent)
        : QStyledItemDelegate(parent), maPolice(std::move(police)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base call, which fills the option from the model and would otherwise
        // overwrite the alignment and the font.
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (maPolice)
            option->font = *maPolice;
    }

private:
    std::optional<QFont> maPolice;
};

// Qt gives the main key and the keypad's key different codes; both count as Enter.
bool EstEntree(int touche) { return touche == Qt::Key_Return || touche == Qt::Key_Enter; }

} // namespace

// ---- FenBorderLessProposition

FenBorderLessProposition::FenBorderLessProposition(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Needed for the rounded corners: paintEvent fills only the rounded shape, and what lies
    // outside it must let the desktop show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(kOpacite);
}

// The window becomes the content's parent and so its owner. Changing a widget's parent hides it,
// hence the explicit show; the geometry is set here because no resize may follow.
void FenBorderLessProposition::MetsContenu(QWidget* contenu) {
    monContenu = contenu;
    contenu->setParent(this);
    contenu->setGeometry(rect());
    contenu->show();
}

void FenBorderLessProposition::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    QPainterPath chemin;
    chemin.addRoundedRect(QRectF(rect()), kRayonCoins, kRayonCoins);
    peintre.fillPath(chemin, palette().color(QPalette::Base));
}

void FenBorderLessProposition::resizeEvent(QResizeEvent* evenement) {
    // The table fills the window: its rows, and nothing else, give the popup its height.
    if (monContenu)
        monContenu->setGeometry(rect());
    // The content is a rectangle over the rounded background, so its corners are cut by a mask.
    // The mask is in the content's coordinates, which match the window's because the content
    // starts at its origin.
    QPainterPath chemin;
    chemin.addRoundedRect(QRectF(rect()), kRayonCoins, kRayonCoins);
    if (monContenu)
        monContenu->setMask(QRegion(chemin.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(evenement);
}

// ---- FenProposition

FenProposition::FenProposition(QLineEdit* champ, std::unique_ptr<AffichageProposition> afficheur, QObject* parent)
    : FenProposition(champ, afficheur->attributsColonnes(), afficheur->attributsTable(), parent) {
    // Runs once the other constructor has built the table and the model, which
    // setAfficheurProposition needs. The pointer is still whole when the attributes are read from
    // it above, and must not be null.
    setAfficheurProposition(std::move(afficheur));
}

FenProposition::FenProposition(QLineEdit* champ, std::vector<AttributsColonne> colonnes, AttributsTable table,
                               QObject* parent)
    : QObject(parent), mesAttributsColonnes(std::move(colonnes)), mesAttributsTable(table) {
    maFenetre = new FenBorderLessProposition(nullptr);
    // A provisional size, but its width counts: arrangeTableViewSelonAttributs computes the fixed
    // columns from it. A field 60 pixels wide gives 100, no field gives 200.
    maFenetre->resize(champ ? std::max(champ->width(), 100) : 200, 200);
    maTable = new PropositionTableView(maFenetre);
    maFenetre->MetsContenu(maTable);
    // Rows show over the window's rounded background.
    maTable->viewport()->setAutoFillBackground(false);
    QPalette palette = maTable->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    maTable->setPalette(palette);

    // The model must be set on the table before the columns are arranged, since the header has
    // sections only for the columns of a model.
    auto* modele = new ModelePropositions(*maTable, mesAttributsColonnes, this);
    monModele = modele;
    maTable->setModel(modele);
    maTable->setItemDelegate(new DeleguePropositions(*maTable, mesCellulesColonnes,
                                                     [this] { return monAfficheur.get(); }, this));
    connect(maTable, &PropositionTableView::action, this, [this] { choisirSelectionClic(); });
    arrangeTableViewSelonAttributs();
    if (mesAttributsTable.hauteurLigne)
        maTable->verticalHeader()->setDefaultSectionSize(static_cast<int>(*mesAttributsTable.hauteurLigne));
    SuisChamp(champ);
}

FenProposition::~FenProposition() {
    // The presenter goes while the table it may still reach exists.
    monAfficheur.reset();
    // The field and its window belong to others and may already be gone; their guarded pointers
    // are then null.
    if (mesChamp)
        mesChamp->removeEventFilter(this);
    if (maFenetreChamp)
        maFenetreChamp->removeEventFilter(this);
    // The table goes with its window. Once shown, the window is a child of the field's window and
    // may have been destroyed with it; the guarded pointer is then null and the delete does
    // nothing.
    delete maFenetre.data();
}

void FenProposition::SuisChamp(QLineEdit* champ) {
    // The previous field is released first, filter and signals both, or its edits would go on
    // feeding this popup.
    if (mesChamp) {
        mesChamp->removeEventFilter(this);
        disconnect(mesChamp, nullptr, this, nullptr);
    }
    if (maFenetreChamp)
        maFenetreChamp->removeEventFilter(this);
    mesChamp = champ;
    maFenetreChamp = nullptr;
    if (!champ)
        return;
    // The property marks a field that a popup has followed. The warning stops nothing: this popup
    // takes the field and puts its own name there.
    if (champ->property("fenProposition").isValid())
        qWarning("Attention! FenProposition vole le délégué de %s", qPrintable(champ->objectName()));
    champ->setProperty("fenProposition", QVariant::fromValue<QObject*>(this));
    champ->installEventFilter(this);
    // Only the user's edits: a text the program sets asks for nothing.
    connect(champ, &QLineEdit::textEdited, this, &FenProposition::controlTextDidChange);
    // The search fields also announce a press, which can change what the popup must show.
    if (auto* champRecherche = qobject_cast<DropTargetSearchField*>(champ))
        connect(champRecherche, &DropTargetSearchField::texteChangePourPopup, this,
                &FenProposition::controlTextDidChange);
    if (auto* champJeton = qobject_cast<QuilSearchField*>(champ))
        champJeton->setFenetrePopup(maFenetre);
}

void FenProposition::setMonChamp(QLineEdit* champ) { SuisChamp(champ); }

// The previous presenter is destroyed by the assignment, so the table and the model, which hold
// plain pointers, must be given the new one at once. The presenter gets the popup in return: it
// reads the rows from it to answer a choice.
void FenProposition::setAfficheurProposition(std::unique_ptr<AffichageProposition> afficheur) {
    monAfficheur = std::move(afficheur);
    if (monAfficheur)
        monAfficheur->setMaFen(this);
    maTable->MetsAfficheur(monAfficheur.get());
    static_cast<ModelePropositions*>(monModele)->MetsAfficheur(monAfficheur.get());
}

void FenProposition::arrangeTableViewSelonAttributs() {
    // The cells are this object's children, but they are deleted by hand so that a second
    // arrangement does not pile them up until the popup dies. The vector is emptied in place
    // because the drawing delegate refers to it.
    for (QAbstractItemDelegate* cellule : mesCellulesColonnes)
        delete cellule;
    mesCellulesColonnes.clear();
    const double largeur = maFenetre->width();
    QHeaderView* entete = maTable->horizontalHeader();
    for (std::size_t i = 0; i < mesAttributsColonnes.size(); ++i) {
        const AttributsColonne& a = mesAttributsColonnes[i];
        mesCellulesColonnes.push_back(a.classeColonne ? a.classeColonne(this)
                                                      : new CelluleTexteCentre(a.policeDeCaractere, this));
        // A cell made by the column's own factory gets the font as a property, for it to read; the
        // default cell received it in its constructor.
        if (a.policeDeCaractere && a.classeColonne)
            mesCellulesColonnes.back()->setProperty("font", *a.policeDeCaractere);
    }
    // The header must know the columns before their widths are set, so the reset comes between the
    // cells and the sections.
    static_cast<ModelePropositions*>(monModele)->Recharge();
    for (std::size_t i = 0; i < mesAttributsColonnes.size(); ++i) {
        const AttributsColonne& a = mesAttributsColonnes[i];
        const int colonne = static_cast<int>(i);
        // The lowest bit of the mask makes a column take the room left over; other columns get a
        // fixed share of the window's width. A share of 0.25 in a window 240 wide gives 60 pixels,
        // any fraction being dropped.
        if (a.masqueRedimensionnement & 1u) {
            entete->setSectionResizeMode(colonne, QHeaderView::Stretch);
        } else {
            entete->setSectionResizeMode(colonne, QHeaderView::Fixed);
            entete->resizeSection(colonne, static_cast<int>(a.grandeurColonne * largeur));
        }
    }
}

bool FenProposition::EstAffichee() const { return maFenetre && maFenetre->isVisible(); }

// The guard covers a window already destroyed along with the field's window.
void FenProposition::Cache() {
    if (maFenetre)
        maFenetre->hide();
}

// The field is edited while it keeps its window's focus, even when another program is in front.
bool FenProposition::EstEnEdition() const { return mesChamp && mesChamp->window()->focusWidget() == mesChamp; }

// ---- Feeding

void FenProposition::rafraichisPropositions() {
    if (!mesChamp)
        return;
    const UniChaine texte = DepuisQString(mesChamp->text());
    // An empty field never reaches the delegate, and without a delegate nobody can answer.
    if (texte.EstVide() || !monDelegue) {
        Cache();
        return;
    }
    std::vector<RangeeProposition> propositions;
    // The text as typed is set apart because the delegate may complete the field during the call:
    // "aban" can become "abandon". The rows are then stored with the field's text read afresh,
    // while maVedetteTapee keeps "aban" for the Backspace handling.
    const UniChaine tapee = texte;
    if (monDelegue->fenPropositionADesPropositionsPour(*this, texte, propositions)) {
        maVedetteTapee = tapee;
        metsPropositions(std::move(propositions), DepuisQString(mesChamp->text()));
        return;
    }
    // Second question, for a delegate that answers later by calling metsPropositions. Until then
    // the popup stays as it is, with its previous rows; it is hidden only if both answers are no.
    if (monDelegue->fenPropositionDemandeDesPropositionsPour(*this, texte)) {
        maVedetteTapee = tapee;
        return;
    }
    Cache();
}

// The presenter prepares its data before the reset, since the view asks it for the row count right
// after. Only rows with a height of their own are resized; the rest keep the header's default.
void FenProposition::rechargeTable() {
    if (monAfficheur)
        monAfficheur->nouvellesDonnees();
    static_cast<ModelePropositions*>(monModele)->Recharge();
    const int n = monModele->rowCount(QModelIndex());
    QHeaderView* vertical = maTable->verticalHeader();
    for (int r = 0; r < n; ++r) {
        const std::optional<double> h = monAfficheur ? monAfficheur->tableViewHeightOfRow(*maTable, r) : std::nullopt;
        if (h)
            vertical->resizeSection(r, static_cast<int>(std::lround(*h)));
    }
}

void FenProposition::metsPropositions(std::vector<RangeeProposition> rangees, const UniChaine& chaine) {
    // The previous records go with the rows that own them.
    mesRangees = std::move(rangees);
    // Must come before any reload: in the anagram mode it takes rows out of mesRangees, and the
    // presenter's row numbers have to match what remains.
    trierDonneesAvecChaine(chaine);
    maChaineRecherche = chaine;

    // An empty string hides the popup unless the presenter wants to be shown without proposals.
    // The rows are already replaced by then, so mesDonnees never keeps those of an earlier text.
    if (chaine.EstVide() && !(monAfficheur && monAfficheur->afficherSansPropositions())) {
        Cache();
        return;
    }
    if (!EstEnEdition()) {
        // Rows that come after the focus left are not shown; a forced choice picks among them, not
        // among the rows of the previous text.
        if (monForceSelection) {
            rechargeTable();
            if (monModele->rowCount(QModelIndex()) > 0) {
                maTable->SelectionneSeule(0);
                // The first row may be one that cannot be selected. With nothing selected,
                // moveSelectionDown searches from row 0 and stops at the first row that can be.
                if (maTable->DonnePremiereRangeeSelectionnee() == kAucuneRangee)
                    moveSelectionDown();
            }
            choisirSelectionForcee();
        }
        return;
    }
    const QPoint origine = mesChamp->mapToGlobal(QPoint(0, mesChamp->height()));
    // With a maximum height the total starts from zero; otherwise it starts from whatever the
    // window has beyond the table.
    double h = mesAttributsTable.hauteurMax ? 0 : maFenetre->height() - maTable->height();
    rechargeTable();

    if (monSelectionneElement) {
        // The presenter names the row to start on and can ask for none; without a presenter it is
        // the first row.
        const int index = monAfficheur ? monAfficheur->indexSelectionInitialAvecTableView(*maTable) : 0;
        if (index == kAucuneRangee)
            maTable->DeselectionneTout();
        else
            maTable->SelectionneSeule(index, true);
    } else {
        maTable->DeselectionneTout();
    }

    // The height is the sum of the rows. Two rows at a default of 20 and one of 31.5 make 71.5,
    // rounded to 72 for the window; with a maximum of 60 the window is 60 high and the table holds
    // more than it shows.
    const int n = monModele->rowCount(QModelIndex());
    for (int r = 0; r < n; ++r) {
        const std::optional<double> hr = monAfficheur ? monAfficheur->tableViewHeightOfRow(*maTable, r) : std::nullopt;
        h += hr ? *hr : maTable->verticalHeader()->defaultSectionSize();
    }
    if (mesAttributsTable.hauteurMax && h > *mesAttributsTable.hauteurMax)
        h = static_cast<int>(*mesAttributsTable.hauteurMax);

    QWidget* fenetreChamp = mesChamp->window();
    // The flags are passed again because changing the parent without them would turn the popup
    // into a plain child inside the field's window. The change also hides it, so the show below
    // must come after. The filter on that window is what reports its deactivation.
    if (maFenetre->parentWidget() != fenetreChamp) {
        // A child of the field's window, above it, that never takes the focus.
        maFenetre->setParent(fenetreChamp, maFenetre->windowFlags());
        if (maFenetreChamp)
            maFenetreChamp->removeEventFilter(this);
        maFenetreChamp = fenetreChamp;
        fenetreChamp->installEventFilter(this);
    }
    // The position is in screen coordinates, the popup being a window of its own even with a
    // parent.
    const int largeur = mesAttributsTable.largeur ? *mesAttributsTable.largeur : mesChamp->width();
    maFenetre->setGeometry(origine.x(), origine.y(), largeur, static_cast<int>(std::lround(h)));
    if (!maFenetre->isVisible())
        maFenetre->show();
    maTable->viewport()->update();
}

void FenProposition::trierDonneesAvecChaine(const UniChaine& chaine) {
    // The groups are emptied in every mode, so that leaving the anagram mode does not leave old
    // rows behind.
    mesAnagrammesPartielles.clear();
    mesAnagrammesLettresBlanches.clear();
    mesAnagrammesSubstitutions.clear();
    if (!monAfficheur || monAfficheur->modeRecherche() != 10)
        return;
    // No row carries a length or a sort form: the order received is kept within each group.
    std::vector<RangeeProposition> autres;
    // Rows are moved, not copied, then the remaining ones replace mesRangees. Kinds 0, 1, 2, 0
    // leave the first and the fourth row there, now numbered 0 and 1. A row without a form is
    // classified as an empty string.
    for (RangeeProposition& rangee : mesRangees) {
        switch (InterfaceAnalex::DonneTypeRechercheAnagrammes(rangee.forme.value_or(UniChaine()), chaine)) {
        case 4: mesAnagrammesSubstitutions.push_back(std::move(rangee)); break;
        case 1: mesAnagrammesPartielles.push_back(std::move(rangee)); break;
        case 2: mesAnagrammesLettresBlanches.push_back(std::move(rangee)); break;
        default: autres.push_back(std::move(rangee)); break;
        }
    }
    mesRangees = std::move(autres);
}

// ---- Choosing

std::optional<RangeeProposition> AffichageProposition::propositionAvecSelectionTableView(PropositionTableView& table,
                                                                                         const UniChaine&) {
    // The table's row number serves directly as an index into the popup's rows. A negative number
    // is refused before the cast, which would make it a huge index.
    const int rangee = table.DonnePremiereRangeeSelectionnee();
    if (!maFen || rangee < 0 || static_cast<std::size_t>(rangee) >= maFen->mesDonnees().size())
        return std::nullopt;
    return maFen->mesDonnees()[static_cast<std::size_t>(rangee)];
}

// Without a presenter each table row is taken for a proposal.
bool FenProposition::estPropositionAtIndex(int rangee) {
    return monAfficheur ? monAfficheur->estPropositionAtIndex(rangee) : true;
}

void FenProposition::choisirSelectionEnvoieChaine(bool envoieChaine) {
    UniChaine texte = mesChamp ? DepuisQString(mesChamp->text()) : UniChaine();
    InterfaceAnalex::NettoieVedette(texte);
    const int rangee = maTable->DonnePremiereRangeeSelectionnee();
    if (rangee != kAucuneRangee) {
        // Rows are out of date when the cleaned text of the field is not the string they were
        // found for. With rows for "aban" and "abando" in the field, the text is sent instead of
        // the selected row. Rows the presenter does not count as proposals skip this test and can
        // be chosen whatever the text.
        const bool perimees = estPropositionAtIndex(rangee) && !(maChaineRecherche == texte);
        if (!envoieChaine && !perimees) {
            std::optional<RangeeProposition> choix;
            if (monAfficheur)
                choix = monAfficheur->propositionAvecSelectionTableView(*maTable, texte);
            else if (static_cast<std::size_t>(rangee) < mesRangees.size())
                choix = mesRangees[static_cast<std::size_t>(rangee)];
            completeChampAvecProposition(choix);
            return;
        }
    }
    // Reached with no row selected, with out-of-date rows, or when the caller asks for the text.
    // Without a presenter nothing is sent.
    if (monAfficheur)
        monAfficheur->actionEnvoyerChaine(texte);
}

void FenProposition::completeChampAvecProposition(const std::optional<RangeeProposition>& rangee) {
    // An empty choice does not reach the delegate, but the popup still closes if the presenter
    // says so; without a presenter it closes by default.
    bool ferme = monAfficheur ? monAfficheur->fermeFenetreApresAction() : true;
    if (rangee && monDelegue)
        monDelegue->fenPropositionAChoisitProposition(*this, *rangee, ferme);
    if (ferme)
        Cache();
}

void FenProposition::choisirSelection(bool envoieChaine) {
    // The delegate deals with its recent entries before the choice is handed over, as it does when
    // editing ends.
    if (monDelegue)
        monDelegue->fenPropositionGereSauvegardesRecentes(*this);
    choisirSelectionEnvoieChaine(envoieChaine);
}

void FenProposition::choisirSelectionClic() {
    // A click on a row that cannot be selected must do nothing; without this test it would act on
    // whichever row was selected before.
    if (maTable->devraitSelectionnerRangee(maTable->clickedRow()))
        choisirSelectionEnvoieChaine(false);
}

void FenProposition::choisirSelectionForcee() {
    const int rangee = maTable->DonnePremiereRangeeSelectionnee();
    // No selected row means no choice, and the typed text is not sent either. With a row, the test
    // for out-of-date rows still applies and may send the text in its place.
    if (rangee != kAucuneRangee && maTable->devraitSelectionnerRangee(rangee))
        choisirSelectionEnvoieChaine(false);
}

// ---- Keyboard

void FenProposition::moveSelectionDown() {
    const int selection = maTable->DonnePremiereRangeeSelectionnee();
    const int n = monModele->rowCount(QModelIndex());
    // Rows that cannot be selected are skipped: from row 1, with row 2 refused, the selection goes
    // to 3. Past the last row it stays where it is, without wrapping round.
    for (int r = selection == kAucuneRangee ? 0 : selection + 1; r < n; ++r)
        if (maTable->devraitSelectionnerRangee(r)) {
            maTable->SelectionneSeule(r, true);
            return;
        }
}

void FenProposition::moveSelectionUp() {
    const int selection = maTable->DonnePremiereRangeeSelectionnee();
    if (selection == 0)
        return;
    // With nothing selected only row 0 is tried. If no row above can be selected, the selection
    // does not move.
    for (int r = selection == kAucuneRangee ? 0 : selection - 1; r >= 0; --r)
        if (maTable->devraitSelectionnerRangee(r)) {
            maTable->SelectionneSeule(r, true);
            return;
        }
}

bool FenProposition::performKeyEquivalent(QKeyEvent& evenement) {
    return monAfficheur && monAfficheur->traiteEvenementClavier(evenement);
}

// True keeps the key from the field, false lets the field handle it too. Called only from
// eventFilter for a key of the followed field, which is why mesChamp is used without a test.
bool FenProposition::doCommandBySelector(QKeyEvent& evenement) {
    const int touche = evenement.key();
    if (EstEntree(touche)) {
        // A token is sent by the field's own action, never by a row.
        if (mesChamp->property("affichageJeton").toBool())
            return true;
        if (EstAffichee()) {
            // The choice comes first, then false lets Enter go on to the field, which sends its
            // own action with the text the choice may have left there.
            choisirSelection(evenement.modifiers().testFlag(Qt::ShiftModifier));
            return false;
        }
        // With the popup hidden, the presenter decides whether Enter stops here.
        return monAfficheur && monAfficheur->actionToucheEntree();
    }
    if (!EstAffichee())
        return false;
    switch (touche) {
    case Qt::Key_Down:
        moveSelectionDown();
        return true;
    case Qt::Key_Up:
        moveSelectionUp();
        return true;
    case Qt::Key_Backspace:
        if (monCompleteForme) {
            // "aban" typed and "don" completed: the completion goes with the last typed letter.
            const bool selection = mesChamp->hasSelectedText();
            // For "abandon" with "don" selected, the start is 4 and the length 3. The four letters
            // before it equal the typed "aban", so the selection becomes 3 and 4, that is "ndon",
            // and the field's own Backspace then leaves "aba". The test for a start above 0 keeps
            // the new start from being negative.
            const int debut = selection ? mesChamp->selectionStart() : mesChamp->cursorPosition();
            const int longueur = selection ? static_cast<int>(mesChamp->selectedText().size()) : 0;
            if (debut > 0 && DepuisQString(mesChamp->text().left(debut)) == maVedetteTapee)
                mesChamp->setSelection(debut - 1, longueur + 1);
        }
        return false;
    default:
        return false;
    }
}

// ---- The field and its window

void FenProposition::controlTextDidChange() {
    // A request that serves once: the active language is reset before the delegate is asked, so
    // that this very search already uses it, and the flag is then lowered.
    if (monForceChangementLangue) {
        if (monAfficheur)
            monAfficheur->reinitialiseLangueActive();
        monForceChangementLangue = false;
    }
    rafraichisPropositions();
}

void FenProposition::controlTextDidEndEditing() {
    if (monDelegue)
        monDelegue->fenPropositionGereSauvegardesRecentes(*this);
    // A forced choice is made when the field was left empty or the list was still showing. It must
    // precede the hiding, because the test reads whether the popup is shown.
    if (monForceSelection && mesChamp && (mesChamp->text().isEmpty() || EstAffichee()))
        choisirSelectionForcee();
    Cache();
}

void FenProposition::transientPanelClose() {
    if (monForceSelection && monModele->rowCount(QModelIndex()) > 0) {
        // A selection already made is kept; only its absence brings in the first row.
        // choisirSelectionForcee checks afterwards that the row can be selected.
        if (maTable->DonnePremiereRangeeSelectionnee() == kAucuneRangee)
            maTable->SelectionneSeule(0);
        choisirSelectionForcee();
    }
    Cache();
}

bool FenProposition::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == mesChamp) {
        switch (evenement->type()) {
        case QEvent::KeyPress:
            // The result goes straight back to Qt: true stops the key before the field sees it.
            return doCommandBySelector(*static_cast<QKeyEvent*>(evenement));
        case QEvent::FocusOut:
            // Losing the activation is the panel's close, not the end of editing.
            if (static_cast<QFocusEvent*>(evenement)->reason() != Qt::ActiveWindowFocusReason &&
                static_cast<QFocusEvent*>(evenement)->reason() != Qt::PopupFocusReason)
                controlTextDidEndEditing();
            break;
        default:
            break;
        }
    } else if (objet == maFenetreChamp && EstAffichee()) {
        // The window's events count only while the popup shows, so a deactivation with the list
        // closed forces no choice.
        switch (evenement->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            transientPanelClose();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so focus and window events still reach the object they were
    // meant for.
    return QObject::eventFilter(objet, evenement);
}
