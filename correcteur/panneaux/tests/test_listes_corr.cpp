/*
 * Drives the correction lists with simulated mouse and key events and checks selection, menus,
 * geometry, painted pixels and what reaches the model. The fixture's Construis must run first in a
 * test: it fills the model, sets the delegate and the cells, then shows the view. Events go to the
 * view, which questions the delegate or writes to the model; these doubles record the calls, and
 * the assertions read the records. Further tests use cells without that fixture, in a small table
 * or alone, and the last ones construct the views on memory filled beforehand.
 */
#include "correcteur/panneaux/AssistantListeCorr.h"
#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/CelluleNbCas.h"
#include "correcteur/panneaux/CellulesDetections.h"
#include "correcteur/panneaux/DetectionRowView.h"
#include "correcteur/panneaux/OutlineViewCorr.h"
#include "correcteur/panneaux/TableViewCorr.h"
#include "correcteur/panneaux/VueCelluleNbCas.h"

#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondation/qt/tests/OutilsEssaiVues.h"
#include "fondrel/qt/ConversionsQt.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <new>
#include <memory>

namespace {

// Flags that DelegueEssai reads to answer the view, so a row's behaviour is set by marking its
// item. An unset flag reads as an invalid QVariant, whose toBool() is false: by default a row is
// no title, counts as a level and can be selected.
constexpr int kRoleEstTitre = Qt::UserRole + 0x300;
constexpr int kRolePasUnNiveau = Qt::UserRole + 0x301;
constexpr int kRoleRefuse = Qt::UserRole + 0x302;

// Scroll bars drawn over the content, as with overlay scrollers.
class StyleAscenseurSuperpose : public QProxyStyle {
public:
    // Answers 1 for the transient scroll bar hint alone and leaves the other hints to the base
    // style, so a test can compare margins without changing anything else in the look.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override {
        if (hint == QStyle::SH_ScrollBar_Transient)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, retour);
    }
};

// Makes a text of 11 points times the multiplier (16.5 at 1.5), truncated at its end. The colour
// attribute stays unset unless the text is dimmed.
TexteAttribue Texte(const char16_t* texte, double multiplicateur = 1.0, bool attenue = false) {
    AttributsTexte a;
    PoliceTexte police;
    police.taille = 11 * multiplicateur;
    a.police = police;
    StyleParagraphe p;
    p.coupure = StyleParagraphe::kTronqueFin;
    a.paragraphe = p;
    if (attenue)
        a.couleur = CouleurRVBA{128, 128, 128, 255};
    return TexteAttribue(UniChaine(texte), a);
}

// A test model of the list's rows, each named by its cell and given its value.
class ModeleDetections : public QStandardItemModel {
public:
    // Starts with two columns and no rows; the tree hangs from column 0 and column 1 holds the
    // second cell of a two-cell row.
    ModeleDetections() : QStandardItemModel(0, 2) {}

    // Catches the choice written by a pop-up cell and records it instead of storing it. Returning
    // true reports success to the writer, but the item keeps its value and no change signal is
    // sent. Filling the rows does not pass here, since QStandardItem::setData writes to the item
    // directly.
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override {
        if (role == Qt::EditRole && index.data(kRoleIdentifiantCellule).toString() == "CelluleCorrectionPopUp") {
            choix.push_back({index, valeur.toInt()});
            return true;
        }
        return QStandardItemModel::setData(index, valeur, role);
    }

    struct Choix {
        // Persistent, so the record still designates the same row if rows are inserted or moved
        // before the test reads it.
        QPersistentModelIndex index;
        int numero;
    };
    std::vector<Choix> choix;
};

// Returns an item that belongs to nobody until appendRow hands it to the model or to a parent
// item. It is made non-editable so that the item's flags let no Qt editor open over the drawn
// cell.
QStandardItem* Cellule(const char* identifiant, const QVariant& valeur) {
    auto* item = new QStandardItem;
    item->setData(QString::fromLatin1(identifiant), kRoleIdentifiantCellule);
    item->setData(valeur, DelegueCellulesVues::kRoleValeurObjet);
    item->setEditable(false);
    return item;
}

// Builds the value of a correction cell. The tooltip repeats the whole text, which may be
// truncated on screen, and the multiplier is passed both in the text's font size and as a value of
// its own.
QVariantMap Correction(const char16_t* texte, int nbCas, double m, bool attenue = false, double margeGauche = 0) {
    return QVariantMap{{kCleAttributedStringValue, QVariant::fromValue(Texte(texte, m, attenue))},
                       {kCleToolTip, QString::fromStdU16String(texte)},
                       {kCleMargeGauche, margeGauche},
                       {kCleNbCas, nbCas},
                       {kCleTextSizeMultiplier, m}};
}

// Shortcuts to the rows the tests handle. The pointers own nothing: the items belong to the model
// and last as long as it keeps them.
struct Lignes {
    QStandardItem* titre = nullptr;
    QStandardItem* correction = nullptr; // with two identical cases under it
    QStandardItem* popUp = nullptr;      // column 1 of a two-cell row
    QStandardItem* corrigee = nullptr;
    QStandardItem* troncage = nullptr;
    QStandardItem* langue = nullptr;
    QStandardItem* dansLangue = nullptr;
    QStandardItem* cardinalitay = nullptr;
};

// Two sections: the first with every kind of detection row, the second with a language group.
Lignes RemplisModele(ModeleDetections& modele, double m) {
    Lignes l;
    l.titre = Cellule("CelluleTitre",
                      QVariantMap{{kCleAttributedStringValue, QVariant::fromValue(Texte(u"Orthographe", m))},
                                  {kCleToolTip, QVariant::fromValue(Texte(u"Les mots inconnus", m))}});
    l.titre->setData(true, kRoleEstTitre);
    // Rows are added with an item for column 1 even when it is empty, so both columns exist at
    // each level of the tree.
    modele.appendRow({l.titre, new QStandardItem});

    // The count of 3 is data given to the badge; it is not computed from the row's children, of
    // which there are two.
    l.correction = Cellule("CelluleCorrection", Correction(u"pomme de terres → pommes de terre", 3, m));
    l.correction->setData(true, kRoleUneColonne);
    l.correction->setData(QColor(255, 240, 200), kRoleCouleurPrisme);
    for (int i = 0; i < 2; ++i) {
        // The identical cases differ from their parent by a count of 1 and a left margin of 12.
        auto* cas = Cellule("CelluleCorrection", Correction(u"pomme de terres", 1, m, false, 12));
        cas->setData(true, kRoleUneColonne);
        l.correction->appendRow({cas, new QStandardItem});
    }
    l.titre->appendRow({l.correction, new QStandardItem});

    auto* texte = Cellule("CelluleTexte", QVariant::fromValue(Texte(u"Il a mangé des pomes.", m)));
    l.popUp = Cellule("CelluleCorrectionPopUp",
                      QVariantMap{{kCleMenu, QVariantList{QVariant::fromValue(Texte(u"pommes", m)),
                                                         QVariant::fromValue(Texte(u"paumes", m)),
                                                         QVariant::fromValue(Texte(u"poumes", m))}},
                                  {kCleChoixCourant, 0}});
    // The one row with a real second cell: the sentence in column 0, the pop-up in column 1. It is
    // not marked kRoleUneColonne, unlike the correction rows.
    l.titre->appendRow({texte, l.popUp});

    l.corrigee = Cellule("CelluleCorrection", Correction(u"trés → très", 1, m, true));
    l.corrigee->setData(true, kRoleUneColonne);
    l.corrigee->setData(QVariant::fromValue(DetectionRowView::DonneMarqueEtat(true, false, m)), kRoleEtatDetection);
    l.titre->appendRow({l.corrigee, new QStandardItem});

    auto* ignoree = Cellule("CelluleCorrection", Correction(u"quelque fois → quelquefois", 1, m, true));
    ignoree->setData(true, kRoleUneColonne);
    // The opposite flags of the row above give the other mark. No test needs to address this row
    // by name, so it has no pointer in Lignes.
    ignoree->setData(QVariant::fromValue(DetectionRowView::DonneMarqueEtat(false, true, m)), kRoleEtatDetection);
    l.titre->appendRow({ignoree, new QStandardItem});

    l.cardinalitay = Cellule(
        "CelluleCardinalitay",
        QVariantMap{{kCleAttributedStringValue, QVariant::fromValue(Texte(u"Répétitions de « maison »", m))},
                    {kCleCardinalitay, QVariant::fromValue(Texte(u"12 mots", m))},
                    {kCleToolTipCardinalitay, QStringLiteral("12 mots entre deux occurrences")}});
    l.cardinalitay->setData(true, kRoleUneColonne);
    l.titre->appendRow({l.cardinalitay, new QStandardItem});

    l.troncage = Cellule("CelluleTroncage", QVariant::fromValue(Texte(u"Afficher les 12 autres résultats", m, true)));
    l.titre->appendRow({l.troncage, new QStandardItem});

    auto* titre2 = Cellule("CelluleTitre",
                           QVariantMap{{kCleAttributedStringValue, QVariant::fromValue(Texte(u"Langues", m))},
                                       {kCleToolTip, QStringLiteral("Passages en d’autres langues")}});
    titre2->setData(true, kRoleEstTitre);
    modele.appendRow({titre2, new QStandardItem});
    l.langue = Cellule("CelluleLangue", QVariant::fromValue(Texte(u"Anglais", m)));
    // The group stays in the tree, so its child is at depth 2, but this flag makes the delegate
    // report level 1 for that child.
    l.langue->setData(true, kRolePasUnNiveau);
    titre2->appendRow({l.langue, new QStandardItem});
    l.dansLangue = Cellule("CelluleCorrection", Correction(u"the the → the", 2, m));
    l.dansLangue->setData(true, kRoleUneColonne);
    l.langue->appendRow({l.dansLangue, new QStandardItem});
    return l;
}

// The delegate of the list of detections, as far as the tests need it.
class DelegueEssai : public OutlineViewCorrDelegate {
public:
    // Gives an explicit yes or no for each row, never an empty optional. A correction with
    // children therefore shows no triangle, and its badge is what opens and closes it.
    std::optional<bool> outlineViewDessineTriangle(OutlineViewCorr&, const QModelIndex& rangee) override {
        return rangee.data(kRoleEstTitre).toBool();
    }
    // Counts the ancestors that are real levels. For the row inside the language group, the group
    // is skipped and the title counted, which gives 1, the same as a correction placed directly
    // under its title; a title has no parent and gives 0.
    int outlineViewLevelForItem(OutlineViewCorr& outline, const QModelIndex& item) override {
        int niveau = 0;
        for (QModelIndex p = item.parent(); p.isValid(); p = p.parent())
            if (!p.data(kRolePasUnNiveau).toBool())
                ++niveau;
        return niveau;
    }
    // Records the row asked for, then returns a menu the delegate owns; tests compare its address
    // with menuVide's to know which of the two questions the view asked.
    QMenu* outlineViewMenuForItem(OutlineViewCorr&, const QModelIndex& item) override {
        menusRangee.push_back(item);
        return &menuRangee;
    }
    QMenu* outlineViewMenuPourAucuneRangee(OutlineViewCorr&) override {
        ++menusVides;
        return &menuVide;
    }
    void outlineViewMoveDown(OutlineViewCorr& outline) override {
        // The selection has not moved yet when the delegate is told.
        selectionAuBas.push_back(outline.currentIndex());
    }
    void outlineViewMoveUp(OutlineViewCorr&) override { ++hauts; }
    bool outlineViewShouldSelectItem(OutlineViewCorr&, const QModelIndex& item) override {
        return !item.data(kRoleRefuse).toBool();
    }
    // Titles count 18 points and other rows the view's own row height, scaled and rounded to a
    // whole number: a title at 1.5 gives 27.
    double outlineViewHeightOfRowByItem(OutlineViewCorr& outline, const QModelIndex& item) override {
        return std::round(multiplicateur * (item.data(kRoleEstTitre).toBool() ? 18 : outline.rowHeight()));
    }

    // Must equal the multiplier used to fill the model, or the rows would not fit their texts;
    // Construis sets both from the same argument.
    double multiplicateur = 1.0;
    QMenu menuRangee;
    QMenu menuVide;
    std::vector<QPersistentModelIndex> menusRangee;
    int menusVides = 0;
    std::vector<QPersistentModelIndex> selectionAuBas;
    int hauts = 0;
};

// A parent that records the keys it is handed.
class ParentEssai : public QWidget {
public:
    std::vector<int> touches;

protected:
    // Takes the key in event() and not in keyPressEvent(), because QWidget::event() first tries
    // Tab as a change of focus and may never pass it on. Returning true ends the key's climb
    // through the parents.
    bool event(QEvent* evenement) override {
        if (evenement->type() == QEvent::KeyPress) {
            touches.push_back(static_cast<QKeyEvent*>(evenement)->key());
            return true;
        }
        return QWidget::event(evenement);
    }
};

// Construis is called from each test rather than from SetUp because the text size is an argument:
// the image tests pass their parameter, the others keep 1.0.
class ListeDetectionsTest : public ::testing::Test {
protected:
    void Construis(double m = 1.0) {
        monParent = std::make_unique<ParentEssai>();
        auto* disposition = new QVBoxLayout(monParent.get());
        // Without margins the outline fills its parent, so the 370 points of width given below
        // match the two columns, 260 + 110.
        disposition->setContentsMargins(0, 0, 0, 0);
        monOutline = new OutlineViewCorr(monParent.get());
        disposition->addWidget(monOutline);
        monLignes = RemplisModele(monModele, m);
        monDelegue.multiplicateur = m;
        // The delegate and the cells are in place before the model arrives, so that the view can
        // already question them when it first lays out its rows.
        monOutline->MetsDelegate(&monDelegue);
        monOutline->InstalleCellulesDetections();
        monOutline->setModel(&monModele);
        monOutline->awakeFromNib();
        monOutline->header()->hide();
        // A stretched last section would take the remaining width and ignore the 110 points set
        // for column 1.
        monOutline->header()->setStretchLastSection(false);
        // Sections exist only once the header has a model with columns, so the widths must be set
        // after setModel.
        monOutline->header()->resizeSection(0, 260);
        monOutline->header()->resizeSection(1, 110);
        monOutline->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        monOutline->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Opens the rows present at this moment; it has to come after the model is filled and set,
        // as a new model starts with its rows closed.
        monOutline->expandAll();
        // Leaves empty space under the rows, which some tests click or sample. At 1.0 the open
        // tree has 2 titles of 19 pixels and 10 other rows of 17, 208 in all, under a height of
        // 280.
        monParent->resize(370, static_cast<int>(280 * m));
        monParent->show();
        // A failed ASSERT returns from Construis alone, which is why the function returns void;
        // the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(monParent.get()));
    }

    QModelIndex Index(QStandardItem* item) const { return item->index(); }

    // The center of a row's cell badge, in the viewport.
    QPoint CentreBadge(QStandardItem* item) {
        const QModelIndex index = Index(item);
        QStyleOptionViewItem option;
        // The cell is laid out for the rectangle passed here, so the badge found is the one of the
        // row as currently shown. After a change of the row or of the scroll position the centre
        // has to be asked for again.
        option.rect = monOutline->visualRect(index);
        option.widget = monOutline;
        auto* cellule = dynamic_cast<CelluleCorrection*>(monOutline->DonneDelegueCellules()->DonneCellule(index, option));
        // EXPECT is used because ASSERT needs a function returning void, and this one returns a
        // point.
        EXPECT_NE(cellule, nullptr);
        // The badge's geometry is relative to the cell; adding the row's corner turns it into
        // viewport coordinates, where the mouse events are sent.
        return option.rect.topLeft() + cellule->vueNbCas()->geometry().center();
    }

    // The declaration order matters: members are destroyed in reverse, so monParent takes the view
    // with it while the delegate and the model that the view points to still exist.
    ModeleDetections monModele;
    DelegueEssai monDelegue;
    std::unique_ptr<ParentEssai> monParent;
    OutlineViewCorr* monOutline = nullptr;
    Lignes monLignes;
};

// ---- Keys

TEST_F(ListeDetectionsTest, TabVaAuParentSeulement) {
    Construis();
    monOutline->setFocus();
    monOutline->setCurrentIndex(Index(monLignes.correction));
    // Gives Tab somewhere to go: without a second widget accepting the focus, the focus would stay
    // on the list even if Tab were treated as ordinary navigation.
    auto* autre = new QWidget(monParent.get());
    autre->setFocusPolicy(Qt::StrongFocus);
    autre->show();
    QTest::keyClick(monOutline, Qt::Key_Tab);
    EXPECT_EQ(monParent->touches, std::vector<int>{Qt::Key_Tab});
    // It goes no further: the selection and the focus stay.
    EXPECT_EQ(monOutline->currentIndex(), Index(monLignes.correction));
    EXPECT_TRUE(monOutline->hasFocus() || QApplication::focusWidget() == monOutline);
    // Other keys are the list's own.
    QTest::keyClick(monOutline, Qt::Key_A);
    QTest::keyClick(monOutline, Qt::Key_Down);
    // Still the single Tab: had the list ignored the letter or the arrow, the event would have
    // climbed to the parent and been recorded there.
    EXPECT_EQ(monParent->touches.size(), 1u);
}

TEST_F(ListeDetectionsTest, FlecheBasPrevientLeDelegueEtDeplaceLaSelection) {
    Construis();
    monOutline->setFocus();
    monOutline->setCurrentIndex(Index(monLignes.titre));
    // The title is open, so the next displayed row is its first child, the correction.
    QTest::keyClick(monOutline, Qt::Key_Down);
    ASSERT_EQ(monDelegue.selectionAuBas.size(), 1u);
    // Compares with the row current before the key. A delegate told after the move would have
    // recorded the correction instead.
    EXPECT_EQ(monDelegue.selectionAuBas[0], QPersistentModelIndex(Index(monLignes.titre)));
    EXPECT_EQ(monOutline->currentIndex(), Index(monLignes.correction));
    QTest::keyClick(monOutline, Qt::Key_Up);
    EXPECT_EQ(monDelegue.hauts, 1);
    EXPECT_EQ(monOutline->currentIndex(), Index(monLignes.titre));
}

// ---- Context menu

TEST_F(ListeDetectionsTest, ClicDroitSelectionneLaRangeeSeuleSaufRefus) {
    Construis();
    monOutline->selectionModel()->select(Index(monLignes.correction),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QPoint surCorrigee = monOutline->visualRect(Index(monLignes.corrigee)).center();
    // Calls menuForEvent directly, which gives the menu and its effect on the selection without
    // displaying anything that would wait for a choice.
    EXPECT_EQ(monOutline->menuForEvent(surCorrigee), &monDelegue.menuRangee);
    const QModelIndexList choisies = monOutline->selectionModel()->selectedRows(0);
    // The correction selected beforehand must be gone: a right click on an unselected row replaces
    // the selection and does not extend it.
    ASSERT_EQ(choisies.size(), 1);
    EXPECT_EQ(choisies[0], Index(monLignes.corrigee));

    // A row the delegate refuses leaves the selection as it was; the menu is still the row's.
    monLignes.troncage->setData(true, kRoleRefuse);
    EXPECT_EQ(monOutline->menuForEvent(monOutline->visualRect(Index(monLignes.troncage)).center()),
              &monDelegue.menuRangee);
    EXPECT_EQ(monOutline->selectionModel()->selectedRows(0), choisies);
    // The refused row was still announced to the delegate; the refusal concerns the selection and
    // not the question about the menu.
    ASSERT_EQ(monDelegue.menusRangee.size(), 2u);
    EXPECT_EQ(monDelegue.menusRangee[1], QPersistentModelIndex(Index(monLignes.troncage)));

    // Below the last row: the menu for no row.
    EXPECT_EQ(monOutline->menuForEvent(QPoint(10, monOutline->viewport()->height() - 2)), &monDelegue.menuVide);
    EXPECT_EQ(monDelegue.menusVides, 1);
}

class SourceCopie : public OutlineViewCorrDataSource {
public:
    // Keeps the rows in the order received, which is what the test checks, and returns true to say
    // that the data was written.
    bool outlineViewWriteItemsToPasteboard(OutlineViewCorr&, const std::vector<QModelIndex>& items,
                                           QMimeData& donnees) override {
        ecrits.assign(items.begin(), items.end());
        donnees.setText(QStringLiteral("copie"));
        return true;
    }
    std::vector<QPersistentModelIndex> ecrits;
};

TEST_F(ListeDetectionsTest, CopieLesRangeesDansLOrdreAffiche) {
    Construis();
    SourceCopie source;
    monOutline->MetsDataSource(&source);
    // Selected bottom first: the copy still goes top to bottom.
    for (QStandardItem* item : {monLignes.dansLangue, monLignes.troncage, monLignes.correction})
        monOutline->selectionModel()->select(Index(item), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    monOutline->setFocus();
    QTest::keySequence(monOutline, QKeySequence::Copy);
    // The expected order is that of the screen across levels: the first child of the first title,
    // its last child, then the row nested in the second title's language group.
    const std::vector<QPersistentModelIndex> attendus = {QPersistentModelIndex(Index(monLignes.correction)),
                                                         QPersistentModelIndex(Index(monLignes.troncage)),
                                                         QPersistentModelIndex(Index(monLignes.dansLangue))};
    EXPECT_EQ(source.ecrits, attendus);
    // Dragging offers a copy and no move, so a drop elsewhere cannot ask for the rows to be
    // removed from the list.
    EXPECT_EQ(monOutline->draggingSourceOperationMask(), Qt::CopyAction);
}

// ---- Geometry in the outline

TEST_F(ListeDetectionsTest, GeometrieDesRangees) {
    Construis();
    // Titles show the triangle; detections take its room; the language group is no level.
    const QRect titre = monOutline->visualRect(Index(monLignes.titre));
    // One step of indentation, 16, is already there at the first level, and a row that shows its
    // triangle keeps this inherited start.
    EXPECT_EQ(titre.x(), 16);
    const QRect correction = monOutline->visualRect(Index(monLignes.correction));
    // At depth 1 the inherited start is 32; a row without triangle begins 6 points earlier, at 26.
    EXPECT_EQ(correction.x(), 16 + 16 - 6);
    // QRect::right() is x + width − 1, hence 259 for a column of 260: the indentation moves the
    // left edge and leaves the right one in place.
    EXPECT_EQ(correction.right(), 259);
    const QRect dansLangue = monOutline->visualRect(Index(monLignes.dansLangue));
    // The tree would start this depth 2 row at 48. The group that is no level gives back 16 and
    // the absent triangle 6, which leaves 26.
    EXPECT_EQ(dansLangue.x(), 2 * 16 - 6 + 0 * 16 + 16 - 16); // level 1 like the correction above
    EXPECT_EQ(dansLangue.x(), correction.x());
    EXPECT_TRUE(monOutline->frameOfOutlineCellAtRow(Index(monLignes.correction)).isEmpty());
    // The triangle's frame begins 3 points left of the column, so a part of it lies outside the
    // viewport; its centre is still inside and can be clicked.
    EXPECT_EQ(monOutline->frameOfOutlineCellAtRow(Index(monLignes.titre)).x(), -3);

    monOutline->setReduitIndentation(true);
    const QRect reduite = monOutline->visualRect(Index(monLignes.dansLangue));
    // Reduced indentation counts levels and not depth: level 1 × 16 gives 16, with no 6 points
    // taken off.
    EXPECT_EQ(reduite.x(), 16);
    EXPECT_EQ(reduite.right(), 259);
}

TEST_F(ListeDetectionsTest, ClicSurLeTriangleOuvreEtFerme) {
    Construis();
    const QModelIndex titre = Index(monLignes.titre);
    ASSERT_TRUE(monOutline->isExpanded(titre));
    // One position serves both clicks, because the title is the first row and does not move when
    // its children disappear.
    const QPoint triangle = monOutline->frameOfOutlineCellAtRow(titre).center().toPoint();
    QTest::mouseClick(monOutline->viewport(), Qt::LeftButton, {}, triangle);
    EXPECT_FALSE(monOutline->isExpanded(titre));
    QTest::mouseClick(monOutline->viewport(), Qt::LeftButton, {}, triangle);
    EXPECT_TRUE(monOutline->isExpanded(titre));
}

// ---- The badge of a correction row

TEST_F(ListeDetectionsTest, ClicSurLeBadgeFermeEtRouvreLaRangee) {
    Construis();
    const QModelIndex rangee = Index(monLignes.correction);
    ASSERT_TRUE(monOutline->isExpanded(rangee));
    const QPoint badge = CentreBadge(monLignes.correction);
    QTest::mouseClick(monOutline->viewport(), Qt::LeftButton, {}, badge);
    EXPECT_FALSE(monOutline->isExpanded(rangee));
    // The click on the badge does not select the row.
    EXPECT_FALSE(monOutline->selectionModel()->isSelected(rangee));
    // The centre is computed again for the closed row, so the second click does not depend on the
    // badge being at the same place in both states.
    QTest::mouseClick(monOutline->viewport(), Qt::LeftButton, {}, CentreBadge(monLignes.correction));
    EXPECT_TRUE(monOutline->isExpanded(rangee));

    // A press outside the pill starts nothing: the row is selected as by any click.
    const QRect cadre = monOutline->visualRect(rangee);
    // 40 points from the row's left edge is over the text, away from the badge, which sits against
    // the right margin.
    QTest::mouseClick(monOutline->viewport(), Qt::LeftButton, {}, QPoint(cadre.x() + 40, cadre.center().y()));
    EXPECT_TRUE(monOutline->isExpanded(rangee));
    EXPECT_TRUE(monOutline->selectionModel()->isSelected(rangee));
}

TEST_F(ListeDetectionsTest, BadgeSuitLeGlisserA20Points) {
    Construis();
    const QModelIndex rangee = Index(monLignes.correction);
    const QPoint badge = CentreBadge(monLignes.correction);
    QTest::mousePress(monOutline->viewport(), Qt::LeftButton, {}, badge);
    EXPECT_TRUE(monOutline->DonneEtatBadge().enfonce);
    // Built by hand to carry the left button as held, since a move without it would not be a drag.
    // The 40 points downwards are twice the 20 of the test's name, well beyond the tolerance.
    QMouseEvent loin(QEvent::MouseMove, QPointF(badge + QPoint(0, 40)),
                     QPointF(monOutline->viewport()->mapToGlobal(badge + QPoint(0, 40))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(monOutline->viewport(), &loin);
    // Far from the badge it no longer looks pressed, though the button is still down.
    EXPECT_FALSE(monOutline->DonneEtatBadge().enfonce);
    QTest::mouseRelease(monOutline->viewport(), Qt::LeftButton, {}, badge + QPoint(0, 40));
    // Released too far: no click.
    EXPECT_TRUE(monOutline->isExpanded(rangee));
    // Releasing ends the tracking even when it gives no click, so the next press starts from a
    // clean state.
    EXPECT_FALSE(monOutline->DonneEtatBadge().suivi);
}

// ---- Pop-up of corrections

TEST_F(ListeDetectionsTest, ChoixDUneCorrectionVaAuModele) {
    Construis();
    const QModelIndex index = Index(monLignes.popUp);
    QStyleOptionViewItem option;
    option.rect = monOutline->visualRect(index);
    auto* cellule =
        dynamic_cast<CelluleCorrectionPopUp*>(monOutline->DonneDelegueCellules()->DonneCellule(index, option));
    ASSERT_NE(cellule, nullptr);
    EXPECT_EQ(cellule->DonneChoix(), (QStringList{"pommes", "paumes", "poumes"}));
    EXPECT_EQ(cellule->popUpButton()->toolTip(), QStringLiteral("pommes"));
    // Tells the cell which view it stands in and where its corner is in the viewport, before
    // changeChoix has to pass the choice on to that view's model.
    cellule->MetsHote(monOutline, option.rect.topLeft());
    cellule->popUpButton()->setCurrentIndex(2);
    // Called explicitly after the combo box has changed. The single record checked next shows that
    // setCurrentIndex alone wrote nothing to the model.
    cellule->changeChoix();
    ASSERT_EQ(monModele.choix.size(), 1u);
    EXPECT_EQ(monModele.choix[0].numero, 2);
    // The row the model finds its detection through is the one whose value the cell shows.
    EXPECT_EQ(monModele.choix[0].index.data(DelegueCellulesVues::kRoleValeurObjet), cellule->DonneValeurObjet());
}

TEST_F(ListeDetectionsTest, ClicSurLePopUpDessineOuvreSonMenu) {
    Construis();
    QStringList montres;
    // Replaces the opening of the menu by a function that notes the choices and answers 2 as a
    // user would, so the test does not wait on a real menu. The result must be the number of the
    // choice, and it is what the model receives.
    monOutline->MetsOuvertureMenu([&](const QStringList& choix, int courant, const QPoint&) {
        montres = choix;
        EXPECT_EQ(courant, 0);
        return 2;
    });
    const QRect cadre = monOutline->visualRect(Index(monLignes.popUp));
    QTest::mouseClick(monOutline->viewport(), Qt::LeftButton, {}, cadre.center());
    EXPECT_EQ(montres, (QStringList{"pommes", "paumes", "poumes"}));
    ASSERT_EQ(monModele.choix.size(), 1u);
    EXPECT_EQ(monModele.choix[0].numero, 2);
    EXPECT_EQ(monModele.choix[0].index, QPersistentModelIndex(Index(monLignes.popUp)));
}

// ---- Right margins and the scroll bar's style

TEST_F(ListeDetectionsTest, MargesDroitesSelonLesAscenseurs) {
    Construis();
    const QModelIndex index = Index(monLignes.correction);
    struct Cas {
        bool superpose;
        int marge;
    };
    for (const Cas c : {Cas{false, 3}, Cas{true, 8}}) {
        // QWidget::setStyle does not take ownership, so the style is held here for the length of
        // one turn and the view must be detached from it before the turn ends.
        std::unique_ptr<QStyle> style;
        if (c.superpose) {
            style = std::make_unique<StyleAscenseurSuperpose>();
            monOutline->setStyle(style.get());
        }
        QStyleOptionViewItem option;
        option.rect = monOutline->visualRect(index);
        auto* cellule = dynamic_cast<CelluleCorrection*>(monOutline->DonneDelegueCellules()->DonneCellule(index, option));
        ASSERT_NE(cellule, nullptr);
        EXPECT_EQ(cellule->margeDroiteNbCas(), c.marge);
        EXPECT_EQ(cellule->labelPleineLargeur(), c.marge);
        // The 1 makes up for QRect::right(), which designates the last pixel inside; the
        // difference is then the real empty space, 3 beside an ordinary scroll bar and 8 under an
        // overlaid one.
        EXPECT_EQ(cellule->width() - (cellule->vueNbCas()->geometry().right() + 1), c.marge);

        QStyleOptionViewItem optionCard;
        optionCard.rect = monOutline->visualRect(Index(monLignes.cardinalitay));
        auto* card = dynamic_cast<CelluleCardinalitay*>(
            monOutline->DonneDelegueCellules()->DonneCellule(Index(monLignes.cardinalitay), optionCard));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->width() - (card->labelCardinalitay()->geometry().right() + 1), c.marge);
        // Returns the view to the default style while the test's own still exists; the unique_ptr
        // deletes it just after.
        if (style)
            monOutline->setStyle(nullptr);
    }
}

// ---- Painting

QColor Pixel(const QImage& image, QPoint p) {
    // Coordinates are pixels of the image; they match the view's points when the device pixel
    // ratio is 1.
    return image.pixelColor(p);
}

TEST_F(ListeDetectionsTest, SelectionBleueDansUneFenetreInactive) {
    Construis();
    // Another window takes the activity.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QTest::qWait(20);
    QApplication::processEvents();
    // Requires only that the list be inactive, and not that the other window be active, so the
    // test also runs where the platform gives activity to no window.
    ASSERT_FALSE(monOutline->isActiveWindow());
    const QModelIndex rangee = Index(monLignes.troncage);
    monOutline->selectionModel()->select(rangee, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QImage image = monOutline->viewport()->grab().toImage();
    const QRect cadre = monOutline->visualRect(rangee);
    // Samples 2 pixels from the right edge, clear of the text. The selection must keep its blue
    // here although the window is inactive.
    EXPECT_EQ(Pixel(image, QPoint(monOutline->viewport()->width() - 2, cadre.center().y())), QColor(164, 205, 255));
    // Background of the list in an inactive window, below the rows.
    EXPECT_EQ(Pixel(image, QPoint(5, monOutline->viewport()->height() - 2)), QColor(246, 246, 246));
    // A single-column row with a prism colour; one without takes the list's own.
    const QRect correction = monOutline->visualRect(Index(monLignes.correction));
    EXPECT_EQ(Pixel(image, QPoint(monOutline->viewport()->width() - 2, correction.y() + 1)), QColor(255, 240, 200));
    const QRect corrigee = monOutline->visualRect(Index(monLignes.corrigee));
    // This row spans a single column too but has no colour of its own, so it shows the 246 grey of
    // the inactive list.
    EXPECT_EQ(Pixel(image, QPoint(monOutline->viewport()->width() - 2, corrigee.y() + 1)), QColor(246, 246, 246));
    EcrisImageEssai(image, QStringLiteral("liste_detections_inactive.png"));
}

TEST_F(ListeDetectionsTest, FondSelonLActiviteDeLaFenetre) {
    Construis();
    monParent->activateWindow();
    // Without real activation the two states cannot be told apart, so the test is skipped rather
    // than failed. Once it has worked, the later activations are required.
    if (!QTest::qWaitForWindowActive(monParent.get()))
        GTEST_SKIP() << "la plateforme n’active pas les fenêtres";
    EXPECT_EQ(monOutline->palette().color(QPalette::Base), QColor(243, 243, 243));
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    EXPECT_EQ(monOutline->palette().color(QPalette::Base), QColor(246, 246, 246));
    // Going back checks that the colour follows the change both ways and is not simply set once
    // when the window loses activity.
    monParent->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(monParent.get()));
    EXPECT_EQ(monOutline->palette().color(QPalette::Base), QColor(243, 243, 243));
}

// Adds the text size as a parameter to the same fixture, so that the whole list is built and drawn
// once per size.
class ListeDetectionsImagesTest : public ListeDetectionsTest, public ::testing::WithParamInterface<double> {};

TEST_P(ListeDetectionsImagesTest, ImagesDeChaqueCellule) {
    const double m = GetParam();
    Construis(m);
    // Selected rows: a correction and the two-cell row.
    monOutline->selectionModel()->select(Index(monLignes.correction),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The pop-up is in column 1; selecting from column 0 with the Rows flag covers the whole row.
    monOutline->selectionModel()->select(Index(monLignes.popUp).siblingAtColumn(0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QImage image = monOutline->viewport()->grab().toImage();
    // Rows are as high as the text size asks.
    EXPECT_EQ(monOutline->visualRect(Index(monLignes.correction)).height(), std::lround(16 * m) + 1);
    // The view's row is one pixel taller than the delegate's answer: 18 × 1.5 = 27 gives 28, and
    // an ordinary row of 24 gives 25.
    EXPECT_EQ(monOutline->visualRect(Index(monLignes.titre)).height(), std::lround(18 * m) + 1);
    // Anything other than 1.0 is named 1_5, so a third size added to the list of parameters needs
    // a name of its own here, or it overwrites that image.
    const QString nom = QStringLiteral("liste_detections_%1.png").arg(m == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_5"));
    EXPECT_TRUE(EcrisImageEssai(image, nom));
    // Something is drawn in every row (no empty cell kind).
    for (QStandardItem* item : {monLignes.titre, monLignes.correction, monLignes.popUp, monLignes.corrigee,
                                monLignes.troncage, monLignes.langue, monLignes.dansLangue, monLignes.cardinalitay}) {
        const QRect cadre = monOutline->visualRect(Index(item));
        const QImage rangee = image.copy(cadre);
        std::set<QRgb> couleurs;
        for (int y = 0; y < rangee.height(); ++y)
            for (int x = 0; x < rangee.width(); ++x)
                couleurs.insert(rangee.pixel(x, y));
        // A row with only its background, or a background and a selection, has very few colours;
        // the smoothed edges of text bring many more, so passing 3 shows that content was drawn.
        EXPECT_GT(couleurs.size(), 3u) << item->data(kRoleIdentifiantCellule).toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(TaillesTexte, ListeDetectionsImagesTest, ::testing::Values(1.0, 1.5));

// ---- Cells on their own

TEST(CellulesDetections, TitreAvecBulleAttribueePuisSimple) {
    // One cell receives three values in turn, so each step also checks that nothing of the
    // previous tooltip remains.
    CelluleTitre titre;
    titre.MetsValeurObjet(QVariantMap{{kCleAttributedStringValue, QVariant::fromValue(Texte(u"Style"))},
                                      {kCleToolTip, QVariant::fromValue(Texte(u"Bulle en gras"))}});
    EXPECT_EQ(DonneToolTipsAttribues(*titre.DonneChampTexte()).size(), 1u);
    // The attributed tooltip also reaches the cell itself as rich text, beside the entry kept on
    // its text field.
    EXPECT_TRUE(Qt::mightBeRichText(titre.toolTip()));
    EXPECT_TRUE(titre.toolTip().contains(QStringLiteral("Bulle en gras")));

    titre.MetsValeurObjet(QVariantMap{{kCleAttributedStringValue, QVariant::fromValue(Texte(u"Style"))},
                                      {kCleToolTip, QStringLiteral("Bulle simple")}});
    // A plain string must remove the attributed entry and not just add a simple tooltip, or the
    // field would hold both.
    EXPECT_TRUE(DonneToolTipsAttribues(*titre.DonneChampTexte()).empty());
    EXPECT_EQ(titre.DonneChampTexte()->toolTip(), QStringLiteral("Bulle simple"));
    EXPECT_EQ(titre.toolTip(), QStringLiteral("Bulle simple"));

    // A row without value clears them too.
    titre.MetsValeurObjet(QVariant());
    EXPECT_TRUE(titre.toolTip().isEmpty());
}

TEST(CellulesDetections, TexteEtSaBulle) {
    CelluleTexte cellule;
    // The value is the attributed text alone and not a map as for titles, so there is no separate
    // tooltip key: the cell shows its own text as the tooltip.
    cellule.MetsValeurObjet(QVariant::fromValue(Texte(u"Une phrase")));
    EXPECT_EQ(cellule.DonneChampTexte()->DonneTexte(), UniChaine(u"Une phrase"));
    EXPECT_EQ(cellule.toolTip(), QStringLiteral("Une phrase"));
    // Selected rows keep the text's colours.
    cellule.MetsStyleFond(kStyleFondFonce);
    EXPECT_EQ(cellule.DonneStyleFond(), kStyleFondClair);
}

TEST(CellulesDetections, GenresParIdentifiant) {
    struct Cas {
        const char* identifiant;
        eGenreCellule genre;
    };
    // Two identifiers share a kind: a language is drawn as a plain text. An unknown identifier
    // gives kGenreCelluleAucune instead of a default cell.
    const Cas cas[] = {{"CelluleTexte", kGenreCelluleTexte},       {"CelluleLangue", kGenreCelluleTexte},
                       {"CelluleCorrection", kGenreCelluleCorrection}, {"CelluleTroncage", kGenreCelluleTroncage},
                       {"CelluleTitre", kGenreCelluleTitre},       {"CelluleCorrectionPopUp", kGenreCelluleCorrectionPopUp},
                       {"CelluleCardinalitay", kGenreCelluleCardinalitay}, {"Inconnue", kGenreCelluleAucune}};
    for (const Cas& c : cas)
        EXPECT_EQ(DonneGenreCellule(QString::fromLatin1(c.identifiant)), c.genre) << c.identifiant;
}

TEST(CellulesDetections, TroncageHorsDeVueSansMain) {
    QTreeView hote;
    hote.resize(200, 100);
    CelluleTroncage cellule;
    cellule.MetsValeurObjet(QVariant::fromValue(Texte(u"Afficher les autres résultats")));
    cellule.resize(200, 16);
    // The cell is not shown, so its layout has not run by itself; it is forced here to give the
    // children their geometry before the cursor rectangle is read.
    cellule.layout()->activate();
    cellule.MetsHote(&hote, QPoint(0, 10));
    // The cell covers 10 to 26 in the viewport's height and is visible, so it has a zone for the
    // hand cursor; once moved 40 points below the bottom it has none.
    EXPECT_FALSE(cellule.DonneRectCurseur().isEmpty());
    // Scrolled out of sight, below the viewport.
    cellule.MetsHote(&hote, QPoint(0, hote.viewport()->height() + 40));
    EXPECT_TRUE(cellule.DonneRectCurseur().isEmpty());
}

TEST(DetectionRowView, MarquesDEtat) {
    const TexteAttribue corrige = DetectionRowView::DonneMarqueEtat(true, false, 1.5);
    EXPECT_EQ(corrige.DonneTexte(), UniChaine(u"\u2713"));
    EXPECT_EQ(*corrige.DonneAttributsA(0).couleur, (CouleurRVBA{12, 126, 12, 255}));
    // The mark has a base of 12 points, so 1.5 gives 18; it is slightly larger than the 11 points
    // of the rows' text.
    EXPECT_DOUBLE_EQ(corrige.DonneAttributsA(0).police->taille, 18);
    const TexteAttribue ignore = DetectionRowView::DonneMarqueEtat(false, true, 1.0);
    EXPECT_EQ(ignore.DonneTexte(), UniChaine(u"\u2717"));
    EXPECT_EQ(*ignore.DonneAttributsA(0).couleur, (CouleurRVBA{145, 145, 145, 255}));
    EXPECT_TRUE(DetectionRowView::DonneMarqueEtat(false, false, 1.0).EstVide());
}

// ---- CelluleCorr in the table

class CompteurClics : public QObject {
    Q_OBJECT
public slots:
    // Reached through the target given to MetsCible, with no connect in the test, so its name and
    // its argument must stay as they are.
    void cliqueSurNbCas(QObject* emetteur) { ++clics; }

public:
    int clics = 0;
};

TEST(CelluleCorr, SousLeMinimumNiBadgeNiClic) {
    // The last argument is the smallest count that shows a badge, 2 here, and the first two leave
    // 3 points at the sides. With a count of 1 the badge object exists, but it is neither drawn
    // nor clickable.
    CelluleCorr cellule(3, 3, 2);
    const QRectF cadre(0, 0, 200, 17);
    cellule.metsNbCas(1);
    ASSERT_NE(cellule.ovale(), nullptr);
    // This rectangle depends on geometry alone and is not empty under the minimum, whereas
    // donneRectTracking and clicEstDansOvale take the count into account. The difference is what
    // the next assertions rest on.
    const QRectF ovale = cellule.donneRectOvale(cellule.donneRectMoinsMarges(cadre));
    EXPECT_FALSE(ovale.isEmpty());
    EXPECT_FALSE(cellule.clicEstDansOvale(ovale.center(), cadre));
    EXPECT_TRUE(cellule.donneRectTracking(cadre).isEmpty());
    // The hit test looks at the badge's rectangle only, whatever the count.
    EXPECT_EQ(cellule.hitTestForEvent(ovale.center(), cadre), CelluleCorr::kHitContenu | CelluleCorr::kHitTrackable);
    EXPECT_EQ(cellule.hitTestForEvent(QPointF(10, 8), cadre), unsigned(CelluleCorr::kHitContenu));

    // Nothing drawn for the badge: the image is the same as without a count.
    QImage sans = ImageVide(200, 17), avec = ImageVide(200, 17);
    {
        // The block ends the painter before the image is read for the comparison.
        QPainter p(&avec);
        cellule.drawInteriorWithFrame(p, cadre, nullptr, QStringLiteral("texte"), false);
    }
    // Same margins and minimum but no count at all: its drawing is the reference for a cell
    // without badge.
    CelluleCorr nue(3, 3, 2);
    {
        QPainter p(&sans);
        nue.drawInteriorWithFrame(p, cadre, nullptr, QStringLiteral("texte"), false);
    }
    EXPECT_TRUE(MemesPixels(avec, sans));

    cellule.metsNbCas(5);
    // From the minimum upwards the badge takes clicks. One hit out of two points is enough: the
    // earlier centre moved right by the difference between the rectangle's width and the badge's,
    // or the centre of the tracking rectangle.
    EXPECT_TRUE(cellule.clicEstDansOvale(ovale.center() + QPointF(ovale.width() - cellule.ovale()->cellSize().width(), 0), cadre) ||
                cellule.clicEstDansOvale(cellule.donneRectTracking(cadre).center(), cadre));
    // Geometry: against the right margin, centred down the row.
    const QRectF suivi = cellule.donneRectTracking(cadre);
    // The frame's 200 less the right margin of 3.
    EXPECT_DOUBLE_EQ(suivi.right(), 197);
    // The vertical centring is rounded down to a whole point to keep the badge sharp: one 12 high
    // would start at 2 and not at 2.5.
    EXPECT_DOUBLE_EQ(suivi.y(), std::floor((17 - suivi.height()) * 0.5));
}

TEST(CelluleCorr, CopieSansBadge) {
    CelluleCorr cellule(3, 3, 1);
    cellule.metsNbCas(4);
    const std::unique_ptr<CelluleCorr> copie = cellule.copie();
    // A copy starts without a badge and creates its own when it gets a count. If both shared one,
    // a count set on the copy would change the original.
    EXPECT_EQ(copie->ovale(), nullptr);
    copie->metsNbCas(2);
    ASSERT_NE(copie->ovale(), nullptr);
    EXPECT_NE(copie->ovale(), cellule.ovale());
}

TEST(TableViewCorr, ClicSurLeBadgeEtRedessinDeLaCellule) {
    QStandardItemModel modele(3, 1);
    for (int i = 0; i < 3; ++i) {
        modele.setData(modele.index(i, 0), QStringLiteral("détection %1").arg(i));
        // Only the middle row has 0 cases, under the minimum of 1 given to the cell below; its
        // neighbours have 7.
        modele.setData(modele.index(i, 0), i == 1 ? 0u : 7u, kRoleNbCasCorr);
    }
    TableViewCorr table;
    table.setModel(&modele);
    table.awakeFromNib();
    CompteurClics cible;
    // The table is the cell's parent and deletes it, since setItemDelegateForColumn does not take
    // ownership.
    auto* cellule = new CelluleCorr(3, 3, 1, &table);
    cellule->MetsCible(&cible);
    table.setItemDelegateForColumn(0, cellule);
    table.horizontalHeader()->resizeSection(0, 200);
    table.resize(260, 120);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_EQ(table.rowHeight(0), 17);

    const QModelIndex index = modele.index(0, 0);
    const QRect cadre = table.visualRect(index);
    // One cell serves the whole column, so it must be loaded with this row's count before it is
    // asked for a rectangle; otherwise the answer would be for whichever row it held last.
    cellule->PrepareRangee(index);
    const QPoint centre = cellule->donneRectTracking(cadre).center().toPoint();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(cible.clics, 1);
    EXPECT_EQ(table.DonneCelluleTracking(), cellule);
    // The table still remembers the cell and the index of the last tracked click after the
    // release, which lets a receiver find out which row was clicked.
    EXPECT_EQ(table.DonneIndexTracking(), QPersistentModelIndex(index));

    // A row under the minimum has no badge to click: the click selects.
    const QRect cadre1 = table.visualRect(modele.index(1, 0));
    // 6 points from the right edge is where a badge would be, behind its margin of 3.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(cadre1.right() - 6, cadre1.center().y()));
    EXPECT_EQ(cible.clics, 1);
    EXPECT_TRUE(table.selectionModel()->isRowSelected(1, QModelIndex()));
}

TEST(CelluleCorrPopup, MenuSeulementPresDuBordDroit) {
    QStandardItemModel modele(1, 1);
    // The choices are read from Qt::UserRole, while the result goes to Qt::EditRole, so choosing
    // does not overwrite the list of choices.
    modele.setData(modele.index(0, 0), QStringList{"un", "deux", "trois"}, Qt::UserRole);
    QTableView table;
    table.setModel(&modele);
    CelluleCorrPopup popup;
    int ouvertures = 0;
    popup.MetsOuvertureMenu([&](const QStringList& choix, int, const QPoint&) {
        ++ouvertures;
        return 2;
    });
    const QRectF cadre(0, 0, 100, 17);
    // The menu opens over the last 12 points only: in a frame 100 wide, 87.9 is just outside and
    // 88 is the first position inside.
    EXPECT_FALSE(popup.trackMouse(QPointF(87.9, 8), cadre, table, modele.index(0, 0)));
    EXPECT_EQ(ouvertures, 0);
    EXPECT_TRUE(popup.trackMouse(QPointF(88, 8), cadre, table, modele.index(0, 0)));
    EXPECT_EQ(ouvertures, 1);
    // The model receives the position of the choice, 2, and not its text.
    EXPECT_EQ(modele.index(0, 0).data(Qt::EditRole).toInt(), 2);
}

} // namespace

#include "test_listes_corr.moc"

namespace {

// Making a list view makes its assistant, whose birth sends the view a child event before the
// assistant is known. The view is built on memory filled with a pattern, as a fresh allocation may
// hold: the event must not read the assistant's pointer from it.
template <typename Vue> void ConstruisVueSurMemoireSale() {
    // Storage with the view's size and alignment, so that its bytes can be chosen before the
    // constructor runs.
    alignas(Vue) unsigned char memoire[sizeof(Vue)];
    // Any non-zero pattern serves: a member read before its initialisation then looks like a valid
    // pointer and gets past a null check, while zeroed memory would hide the mistake.
    std::memset(memoire, 0xbe, sizeof memoire);
    // Built without a parent, because a parent would later delete an object that does not come
    // from the heap.
    auto* vue = new (memoire) Vue(nullptr);
    EXPECT_NE(vue->assistant(), nullptr);
    // Placement new has no matching delete here: the destructor is called by hand and the array is
    // released on leaving the function.
    vue->~Vue();
}

TEST(VuesListesCorr, LaNaissanceDeLAssistantNeLitPasSonPointeur) {
    ConstruisVueSurMemoireSale<OutlineViewCorr>();
    ConstruisVueSurMemoireSale<TableViewCorr>();
}

} // namespace
