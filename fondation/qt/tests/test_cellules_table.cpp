/*
 * Checks how table cells and a text field look, both by reading their properties after a paint and
 * by comparing pixels with an image built separately. The fixture template paints row 0 through a
 * delegate and keeps the image and the state, from which the expected image is then built, so
 * painting has to come first. One table of row states drives the loops and says which background
 * style each state should give. The check mark and padding cells are painted directly and held
 * against what a plain QStyledItemDelegate draws. The last tests show all the cells in one real
 * table, then cover truncation and colour in the field alone.
 */
#include "fondation/qt/CellulesTable.h"
#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/QuilTableView.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "vitrane/FontesNommees.h"

#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Both flags matter: a selected row without State_Active is expected in the light style, and a row
// without State_Enabled is expected to be drawn as disabled.
constexpr QStyle::State kNormalTable = QStyle::State_Enabled | QStyle::State_Active;

// The states a row is drawn in, with the background style each gives.
struct Etat {
    // Printed when a check fails, to tell which state of the loop was being drawn.
    const char* nom;
    QStyle::State drapeaux;
    eStyleFond style;
};
// Only a selected row that is both enabled and active expects the dark style. The last entry is
// the only one without State_Enabled, so it alone makes the loops ask for a disabled cell.
const Etat kEtats[] = {
    {"normal", kNormalTable, kStyleFondClair},
    {"survol", kNormalTable | QStyle::State_MouseOver, kStyleFondClair},
    {"enfonce", kNormalTable | QStyle::State_Sunken, kStyleFondClair},
    {"selection", kNormalTable | QStyle::State_Selected, kStyleFondFonce},
    {"selection fenetre inactive", QStyle::State_Enabled | QStyle::State_Selected, kStyleFondClair},
    {"inactif", QStyle::State_Active, kStyleFondClair},
};

// Palette and font come from the application, so a painted row and its expected image start from
// the same settings. The default rectangle fills the fixture's 200 by 22 image exactly.
QStyleOptionViewItem Option(QStyle::State etat, const QRect& cadre = QRect(0, 0, 200, 22)) {
    QStyleOptionViewItem option;
    option.rect = cadre;
    option.state = etat;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    return option;
}

// Serves the negative checks: an image that matched in both styles would not prove that the style
// had any effect.
eStyleFond AutreStyle(eStyleFond style) {
    return style == kStyleFondFonce ? kStyleFondClair : kStyleFondFonce;
}

// Cellule must be default constructible and derive from CelluleTableVue, since the delegate's
// factory creates it and hands it over as one.
template <class Cellule> class CelluleTest : public ::testing::Test {
protected:
    // The factory ignores the kind it is given, so each cell of this delegate is a Cellule. One
    // row is appended at once because Dessine needs index (0, 0) to be valid; the model owns the
    // item.
    CelluleTest() : monDelegue([](int) { return new Cellule; }) { monModele.appendRow(new QStandardItem); }

    // Paints the row with the value into monImage and returns the cell as it was drawn.
    Cellule& Dessine(const QVariant& valeur, QStyle::State etat) {
        monModele.setData(monModele.index(0, 0), valeur, DelegueCellulesVues::kRoleValeurObjet);
        // Kept so that ImageAttendue builds its image from the same state as this paint.
        monEtat = etat;
        monImage = ImageVide(200, 22);
        QPainter peintre(&monImage);
        monDelegue.paint(&peintre, Option(etat), monModele.index(0, 0));
        // The cast holds because the factory above creates nothing but Cellule. The cell is asked
        // for with the same index and state as the paint.
        return static_cast<Cellule&>(*monDelegue.DonneCellule(monModele.index(0, 0), Option(etat)));
    }

    // The last row drawn as it must look with its cell in this style and state.
    QImage ImageAttendue(eStyleFond style, bool actif) {
        // Uses the state of the last Dessine, so that call must come first. Style and enabled
        // state are passed separately, which lets a test ask for an image that must differ from
        // the one drawn.
        CelluleTableVue* cellule = monDelegue.DonneCellule(monModele.index(0, 0), Option(monEtat));
        return ImageRangeeAttendue(*cellule, Option(monEtat), style, actif, monImage.size());
    }

    QStandardItemModel monModele;
    DelegueCellulesVues monDelegue;
    QStyle::State monEtat;
    QImage monImage;
};

// ---- Plain text cells

using CelluleTexteSimpleTest = CelluleTest<CelluleTexteSimple>;

TEST_F(CelluleTexteSimpleTest, EtatsDeLaRangee) {
    for (const Etat& e : kEtats) {
        CelluleTexteSimple& cellule = Dessine(QStringLiteral("Texte"), e.drapeaux);
        EXPECT_EQ(cellule.DonneChampTexte()->DonneTexte(), UniChaine("Texte"));
        // Without colours of its own: black, white on the selected row of the focused list.
        EXPECT_EQ(cellule.DonneChampTexte()->DonneCouleurTexte(),
                  e.style == kStyleFondFonce ? QColor(Qt::white) : QColor(Qt::black))
            << e.nom;
        // Drawn as the row's background under the cell in the state's style; the other style shows.
        const bool actif = e.drapeaux & QStyle::State_Enabled;
        EXPECT_TRUE(MemesPixels(monImage, ImageAttendue(e.style, actif))) << e.nom;
        EXPECT_FALSE(MemesPixels(monImage, ImageAttendue(AutreStyle(e.style), actif))) << e.nom;
    }
}

TEST_F(CelluleTexteSimpleTest, CouleursDonnees) {
    struct Cas {
        QColor texte, surlignee;
        QString liaison;
        QColor attendueClair, attendueFonce;
    };
    // An invalid QColor stands for a colour not given. In the third case the binding turns the
    // normal row blue while the selected row stays white: the binding supplies the normal colour
    // only. In the second, the highlighted colour changes the selected row and leaves the normal
    // one black.
    const Cas cas[] = {
        {QColor(Qt::red), QColor(), QString(), QColor(Qt::red), QColor(Qt::white)},
        {QColor(), QColor(Qt::yellow), QString(), QColor(Qt::black), QColor(Qt::yellow)},
        {QColor(), QColor(), QStringLiteral("objectValue.couleur"), QColor(Qt::blue), QColor(Qt::white)},
        // The colour set wins over the binding.
        {QColor(Qt::green), QColor(), QStringLiteral("objectValue.couleur"), QColor(Qt::green),
         QColor(Qt::white)},
    };
    // The key is the last part of the binding path used in the cases, so the path resolves to
    // blue.
    QVariantMap valeur{{QStringLiteral("couleur"), QColor(Qt::blue)}};
    for (const Cas& c : cas) {
        // All three setters run in every case, even with values that are not given, so no colour
        // carries over from the previous case. The lambda holds c by reference, which is fine as
        // long as it paints within the same turn of the loop.
        monDelegue.MetsConfiguration([&](CelluleTableVue& cellule, const QModelIndex&) {
            auto& simple = static_cast<CelluleTexteSimple&>(cellule);
            simple.MetsTextColor(c.texte);
            simple.MetsHighlightedTextColor(c.surlignee);
            simple.MetsLiaisonCouleurTexte(c.liaison);
        });
        EXPECT_EQ(Dessine(valeur, kNormalTable).DonneChampTexte()->DonneCouleurTexte(), c.attendueClair);
        EXPECT_EQ(Dessine(valeur, kNormalTable | QStyle::State_Selected).DonneChampTexte()->DonneCouleurTexte(),
                  c.attendueFonce);
    }
}

TEST_F(CelluleTexteSimpleTest, TailleDuTexteSuitLeFacteur) {
    // Kept as a number, so the second paint cannot change it. A base of 10 points must become 15.
    const double base = Dessine(QStringLiteral("a"), kNormalTable).DonneChampTexte()->font().pointSizeF();
    monDelegue.MetsMultiplicateurTaille(1.5);
    EXPECT_DOUBLE_EQ(Dessine(QStringLiteral("a"), kNormalTable).DonneChampTexte()->font().pointSizeF(),
                     base * 1.5);
}

// ---- Attributed text cells

using CelluleTexteAttribuayTest = CelluleTest<CelluleTexteAttribuay>;

// The first run covers characters 0 to 5, the space included, and the second 6 to 9. The tests
// therefore read index 0 for red and index 7 for blue. Only the blue run has a selection colour
// and a background, so the two runs show the cases with and without them.
TexteAttribue TexteEnCouleurs() {
    AttributsTexte rouge;
    rouge.couleur = CouleurRVBA::DepuisRVB(0xCC0000);
    AttributsTexte bleu;
    bleu.couleur = CouleurRVBA::DepuisRVB(0x0000CC);
    bleu.couleurSelection = CouleurRVBA::DepuisRVB(0xFFFF00);
    bleu.couleurFond = CouleurRVBA::DepuisRVB(0xEEEEEE);
    TexteAttribue texte(UniChaine("rouge "), rouge);
    texte.AjouteFin(UniChaine("bleu"), bleu);
    return texte;
}

TEST_F(CelluleTexteAttribuayTest, FormeSurligneeSurLaRangeeSelectionnee) {
    const TexteAttribue texte = TexteEnCouleurs();
    CelluleTexteAttribuay& clair = Dessine(QVariant::fromValue(texte), kNormalTable);
    // Copied before the second paint, so these checks concern the normal row only.
    const TexteAttribue affiche = clair.DonneChampTexte()->DonneTexteAttribue();
    EXPECT_EQ(affiche.DonneAttributsA(0).couleur, CouleurRVBA::DepuisRVB(0xCC0000));
    // Stops the test here if there is no paragraph, since the next line dereferences it. The
    // source text has none: the cell itself must add the truncation.
    ASSERT_TRUE(affiche.DonneAttributsA(0).paragraphe);
    EXPECT_EQ(affiche.DonneAttributsA(0).paragraphe->coupure, StyleParagraphe::kTronqueFin);

    CelluleTexteAttribuay& fonce = Dessine(QVariant::fromValue(texte), kNormalTable | QStyle::State_Selected);
    const TexteAttribue surligne = fonce.DonneChampTexte()->DonneTexteAttribue();
    // The red run has no selection colour and falls back to white, while the blue run takes its
    // own yellow and loses its background.
    EXPECT_EQ(surligne.DonneAttributsA(0).couleur, CouleurRVBA::Blanc());
    EXPECT_EQ(surligne.DonneAttributsA(7).couleur, CouleurRVBA::DepuisRVB(0xFFFF00));
    EXPECT_FALSE(surligne.DonneAttributsA(7).couleurFond);
}

TEST_F(CelluleTexteAttribuayTest, NouveauTexteApresSelection) {
    CelluleTexteAttribuay cellule;
    cellule.MetsTexte(TexteEnCouleurs());
    // The cell turns dark before the second text arrives, to check that a text given to an already
    // dark cell is highlighted too, without another style change.
    cellule.MetsStyleFond(kStyleFondFonce);
    EXPECT_EQ(cellule.DonneChampTexte()->DonneTexte(), UniChaine("rouge bleu"));
    AttributsTexte vert;
    vert.couleur = CouleurRVBA::DepuisRVB(0x00AA00);
    cellule.MetsTexte(TexteAttribue(UniChaine("nouveau"), vert));
    const TexteAttribue affiche = cellule.DonneChampTexte()->DonneTexteAttribue();
    EXPECT_EQ(affiche.DonneTexte(), UniChaine("nouveau"));
    EXPECT_EQ(affiche.DonneAttributsA(0).couleur, CouleurRVBA::Blanc());
    // The highlighted form must follow the new text and not keep the one made from "rouge bleu".
    EXPECT_EQ(cellule.DonneHighlightedTexte().DonneTexte(), UniChaine("nouveau"));
}

TEST(CelluleChangementDeLangue, RaccourciGrisOuBlanc) {
    CelluleChangementDeLangue cellule;
    cellule.DonneChampRaccourcis()->MetsTexte(UniChaine("⌘⇧F"));
    cellule.MetsTexte(TexteAttribue(UniChaine("Français")));
    // Reads the attributes afresh at each call, because the style changes between the checks.
    const auto couleur = [&] {
        return cellule.DonneChampRaccourcis()->DonneTexteAttribue().DonneAttributsA(0).couleur;
    };
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(couleur(), (CouleurRVBA{102, 102, 102, 255}));
    cellule.MetsStyleFond(kStyleFondFonce);
    EXPECT_EQ(couleur(), CouleurRVBA::Blanc());
    EXPECT_EQ(cellule.DonneChampRaccourcis()->DonneTexte(), UniChaine("⌘⇧F"));
    // Going back to the light style must bring the grey back, so white cannot simply replace it
    // for good.
    cellule.MetsStyleFond(kStyleFondClair);
    EXPECT_EQ(couleur(), (CouleurRVBA{102, 102, 102, 255}));
}

using AttributedStringCellViewTest = CelluleTest<AttributedStringCellView>;

TEST_F(AttributedStringCellViewTest, BlancSelectionneCouleursDeLaValeurSinon) {
    const TexteAttribue texte = TexteEnCouleurs();
    AttributedStringCellView& fonce = Dessine(QVariant::fromValue(texte), kNormalTable | QStyle::State_Selected);
    EXPECT_EQ(fonce.DonneChampTexte()->DonneTexteAttribue().DonneAttributsA(0).couleur, CouleurRVBA::Blanc());
    // Index 7 has a yellow selection colour of its own, yet this cell paints the whole selected
    // text white, unlike CelluleTexteAttribuay.
    EXPECT_EQ(fonce.DonneChampTexte()->DonneTexteAttribue().DonneAttributsA(7).couleur, CouleurRVBA::Blanc());
    AttributedStringCellView& clair = Dessine(QVariant::fromValue(texte), kNormalTable);
    // On a normal row the value is shown unchanged, with no truncation paragraph added.
    EXPECT_EQ(clair.DonneChampTexte()->DonneTexteAttribue(), texte);
}

// A plain string takes the field's colour, greyed while the row is disabled: both the style and the
// state the cell was drawn in show.
TEST_F(AttributedStringCellViewTest, EtatsDeLaRangee) {
    for (const Etat& e : kEtats) {
        Dessine(QStringLiteral("Texte"), e.drapeaux);
        const bool actif = e.drapeaux & QStyle::State_Enabled;
        EXPECT_TRUE(MemesPixels(monImage, ImageAttendue(e.style, actif))) << e.nom;
        EXPECT_FALSE(MemesPixels(monImage, ImageAttendue(AutreStyle(e.style), actif))) << e.nom;
        // The opposite enabled state is tried on light rows only, which leaves out the single dark
        // entry of kEtats.
        if (e.style == kStyleFondClair) {
            EXPECT_FALSE(MemesPixels(monImage, ImageAttendue(e.style, !actif))) << e.nom;
        }
    }
}

// ---- Check mark and padding

class CelluleCochableTest : public ::testing::Test {
protected:
    // Starts at x = 10 and ends at 210 in an image 220 wide. An offset counted from the image
    // instead of the cell would show, and so would drawing in the 10 pixel margins.
    static constexpr QRect kCadre{10, 0, 200, 22};

    CelluleCochableTest() {
        auto* item = new QStandardItem(QStringLiteral("Option"));
        item->setCheckable(true);
        monModele.appendRow(item);
        // The same text on a row that has no check state: what a plain cell draws.
        monModele.appendRow(new QStandardItem(QStringLiteral("Option")));
    }

    // Sets the check state on row 0 and paints that row. Attendue takes the state as an argument
    // instead of reading the model, so the two images are built independently.
    QImage Dessine(Qt::CheckState coche, QStyle::State etat) {
        monModele.setData(monModele.index(0, 0), coche, Qt::CheckStateRole);
        QImage image = ImageVide(220, 22);
        QPainter peintre(&image);
        maCellule.paint(&peintre, Option(etat, kCadre), monModele.index(0, 0));
        return image;
    }

    // The row as it must look: its background, the text 14 points to the right as a plain cell draws
    // it (white on the dark style, in the normal text colour on any other row, even a selected one),
    // and when checked a 13-point check mark centred in the first 15 points, white or black.
    QImage Attendue(bool coche, QStyle::State etat, eStyleFond style) {
        QImage image = ImageVide(220, 22);
        QPainter peintre(&image);
        // The background of the whole row holding the text (a selection covers the text's place).
        QStyleOptionViewItem option = Option(etat, kCadre);
        // The style is told about the text because the selection it draws may depend on the place
        // the text takes.
        option.text = QStringLiteral("Option");
        option.features |= QStyleOptionViewItem::HasDisplay;
        QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &peintre, nullptr);
        // Only the left edge moves: x goes from 10 to 24 and the width from 200 to 186, so the
        // right edge stays at 210.
        QStyleOptionViewItem texte = Option(etat, kCadre.adjusted(14, 0, 0, 0));
        // A selected row draws its text with the HighlightedText role, so that is the one to
        // replace. Unselected rows use the Text role and are not affected by this.
        texte.palette.setColor(QPalette::HighlightedText, style == kStyleFondFonce
                                                              ? QColor(Qt::white)
                                                              : option.palette.color(QPalette::Text));
        // Row 1 has the same text and no check state, so the plain delegate leaves no room for a
        // check box.
        QStyledItemDelegate().paint(&peintre, texte, monModele.index(1, 0));
        if (coche) {
            const QString marque(QChar(0x2713));
            const QFont police = FonteAvecNom(UniChaine("Helvetica"), 13);
            const QRectF mesure = QFontMetricsF(police).boundingRect(QRectF(0, 0, 15, 17), 0, marque);
            peintre.setFont(police);
            peintre.setPen(style == kStyleFondFonce ? QColor(Qt::white) : QColor(Qt::black));
            // Half of the free width is rounded to put the mark on a whole pixel. A mark 11 wide
            // leaves 4, so it starts 2 pixels in, at x = 12.
            peintre.drawText(QRectF(kCadre.x() + std::round((15 - mesure.width()) * 0.5), kCadre.y(),
                                    mesure.width(), mesure.height()),
                             marque);
        }
        return image;
    }

    QStandardItemModel monModele;
    CelluleCochable maCellule;
};

TEST_F(CelluleCochableTest, MarqueEtDecalage) {
    for (const Etat& e : kEtats) {
        for (bool coche : {false, true}) {
            const QImage image = Dessine(coche ? Qt::Checked : Qt::Unchecked, e.drapeaux);
            // The text keeps its place whether the mark is drawn or not, with no check box of the
            // platform; the mark and the text take the colours of the state's style.
            EXPECT_TRUE(MemesPixels(image, Attendue(coche, e.drapeaux, e.style))) << e.nom << " " << coche;
            // The opposite check state must give another image, which proves that the mark is
            // really visible in this state.
            EXPECT_FALSE(MemesPixels(image, Attendue(!coche, e.drapeaux, e.style))) << e.nom << " " << coche;
            // On an unselected row without a mark the style changes nothing in the expected image,
            // so the two styles would match there. On a selected row the text colour always tells
            // them apart.
            if (e.drapeaux & QStyle::State_Selected) {
                EXPECT_FALSE(MemesPixels(image, Attendue(coche, e.drapeaux, AutreStyle(e.style)))) << e.nom;
            }
        }
    }
}

TEST(CelluleTexteAvecPadding, RectangleInterieur) {
    CelluleTexteAvecPadding cellule;
    struct Cas {
        double haut, droite, bas, gauche;
        QRectF attendu;
    };
    // The paddings run top, right, bottom, left. In the second case x is 10 + 5 = 15, y is 20 + 2
    // = 22, the width 100 - 3 - 5 = 92 and the height 30 - 2 - 4 = 24. In the third the width
    // would be -20 and the height -10, so both become 0, while the corner still moves by the full
    // left and top padding.
    const Cas cas[] = {
        {0, 0, 0, 0, QRectF(10, 20, 100, 30)},
        {2, 3, 4, 5, QRectF(15, 22, 92, 24)},
        // Larger than the cell: empty, never negative.
        {20, 60, 20, 60, QRectF(70, 40, 0, 0)},
    };
    for (const Cas& c : cas) {
        cellule.MetsPadding(c.haut, c.droite, c.bas, c.gauche);
        EXPECT_EQ(cellule.DonneRectInterieur(QRectF(10, 20, 100, 30)), c.attendu);
    }

    // The text is drawn as a plain cell draws it in the inner rectangle: a text pinned to its top
    // left corner and one pinned to its bottom right corner show each edge.
    QStandardItemModel modele;
    for (Qt::Alignment alignement : {Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom}) {
        auto* item = new QStandardItem(QStringLiteral("x"));
        item->setData(int(alignement), Qt::TextAlignmentRole);
        modele.appendRow(item);
    }
    // With a 100 by 30 cell at the origin, this padding gives the rectangle (5, 2, 92, 24) used
    // for the expected image.
    cellule.MetsPadding(2, 3, 4, 5);
    for (int rangee = 0; rangee < modele.rowCount(); ++rangee) {
        // Wider than the cell by 20 pixels, so text running past the right edge would show.
        QImage image = ImageVide(120, 30);
        QImage attendue = ImageVide(120, 30);
        {
            // The inner block ends both painters before the images are compared.
            QPainter peintre(&image);
            cellule.paint(&peintre, Option(kNormalTable, QRect(0, 0, 100, 30)), modele.index(rangee, 0));
            QPainter peintreAttendue(&attendue);
            QStyledItemDelegate().paint(&peintreAttendue, Option(kNormalTable, QRect(5, 2, 92, 24)),
                                        modele.index(rangee, 0));
        }
        EXPECT_TRUE(MemesPixels(image, attendue)) << rangee;
    }
}

TEST(CelluleSeparateur, TraitHorizontal) {
    CelluleSeparateur cellule;
    // Stops the test if there is no line, since the next check dereferences it.
    ASSERT_TRUE(cellule.DonneTrait());
    EXPECT_EQ(cellule.DonneTrait()->frameShape(), QFrame::HLine);
}

// One table showing each cell, the third row selected in the focused list.
TEST(CellulesTable, ImageDeRevue) {
    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* table = new QuilTableView(&fenetre);
    disposition->addWidget(table);
    QStandardItemModel modele(5, 2);
    const TexteAttribue texte = TexteEnCouleurs();
    // One value per row, in the order of the kinds the factory creates below. The separator in the
    // last row has nothing to show and gets an invalid value.
    const QVariant valeurs[] = {QStringLiteral("Texte simple"), QVariant::fromValue(texte),
                                QVariant::fromValue(texte), QStringLiteral("Changement de langue"),
                                QVariant()};
    for (int r = 0; r < 5; ++r) {
        modele.setData(modele.index(r, 0), valeurs[r], DelegueCellulesVues::kRoleValeurObjet);
        modele.setData(modele.index(r, 1), QStringLiteral("Option %1").arg(r));
        // Rows 1 and 3 are checked and the others are not, so both looks appear in the picture.
        modele.setData(modele.index(r, 1), r % 2 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // The kind received is the row number, as set by MetsGenre below, so the cases follow the
    // order of valeurs and row 4 falls to the separator.
    DelegueCellulesVues delegue([](int genre) -> CelluleTableVue* {
        switch (genre) {
        case 0:
            return new CelluleTexteSimple;
        case 1:
            return new CelluleTexteAttribuay;
        case 2:
            return new AttributedStringCellView;
        case 3: {
            auto* c = new CelluleChangementDeLangue;
            c->DonneChampRaccourcis()->MetsTexte(UniChaine("Ctrl+Maj+L"));
            return c;
        }
        default:
            return new CelluleSeparateur;
        }
    });
    delegue.MetsGenre([](const QModelIndex& index) { return index.row(); });
    // The view does not take ownership of its delegates or its model, so they are locals that live
    // until the end of the test.
    CelluleCochable cochable;
    table->setItemDelegateForColumn(0, &delegue);
    table->setItemDelegateForColumn(1, &cochable);
    table->setModel(&modele);
    table->setColumnWidth(0, 220);
    table->setColumnWidth(1, 140);
    fenetre.resize(420, 200);
    // The window has to be active and the table focused before the picture is taken, otherwise the
    // selected row would not get its dark style.
    ASSERT_TRUE(MontreEtActive(fenetre));
    table->setFocus();
    table->selectRow(2);
    // Checks that the picture could be written; no pixels are compared here.
    EXPECT_TRUE(EcrisImageEssai(fenetre, QStringLiteral("cellules_table.png")));
}

} // namespace

namespace {

// ---- The title field

TEST(ChampTexte, TronqueLaFinAvecDesPointsDeSuspension) {
    ChampTexte champ;
    AttributsTexte tronque;
    // Truncation is asked for by the paragraph of the text, not by a setting of the field.
    tronque.paragraphe = StyleParagraphe();
    tronque.paragraphe->coupure = StyleParagraphe::kTronqueFin;
    const TexteAttribue texte(UniChaine("Un titre bien trop long pour sa colonne"), tronque);
    champ.MetsTexteAttribue(texte);
    const double largeur = champ.sizeHint().width();
    // One extra unit of width absorbs rounding, so a text that just fits is not cut.
    EXPECT_EQ(champ.DonneTexteAffiche(largeur + 1), texte);

    const TexteAttribue coupe = champ.DonneTexteAffiche(largeur / 2);
    EXPECT_TRUE(coupe.DonneTexte().TerminePar(UniChaine(u"…")));
    // Without its last character, the ellipsis, the cut text must be a beginning of the original:
    // "Un titre…" leaves "Un titre".
    EXPECT_TRUE(texte.DonneTexte().CommencePar(coupe.DonneTexte().SousChaine(0, coupe.Longueur() - 1)));
    ChampTexte mesure;
    mesure.MetsTexteAttribue(coupe);
    // A second field measures the cut text, with one unit allowed for rounding.
    EXPECT_LE(mesure.sizeHint().width(), largeur / 2 + 1);

    // Without truncation the text stays whole, clipped by the field.
    champ.MetsTexte(texte.DonneTexte());
    // A plain string carries no truncating paragraph, so even a width of 10 returns it whole.
    EXPECT_EQ(champ.DonneTexteAffiche(10).DonneTexte(), texte.DonneTexte());
}

TEST(ChampTexte, LaCouleurDuChampCouvreLeTexte) {
    ChampTexte champ;
    AttributsTexte rouge;
    rouge.couleur = CouleurRVBA::DepuisRVB(0xFF0000);
    champ.MetsTexteAttribue(TexteAttribue(UniChaine("titre"), rouge));
    champ.MetsCouleurTexte(Qt::white);
    // Setting the field's colour removes the colour held by the text itself, so the red cannot win
    // over the white.
    EXPECT_FALSE(champ.DonneTexteAttribue().DonneAttributsA(0).couleur);
    EXPECT_EQ(champ.DonneCouleurTexte(), QColor(Qt::white));
    // An invalid colour takes back the white set above, and the field then follows its palette,
    // here in the disabled group.
    champ.MetsCouleurTexte(QColor());
    champ.setEnabled(false);
    EXPECT_EQ(champ.DonneCouleurTexte(), champ.palette().color(QPalette::Disabled, QPalette::WindowText));
}

} // namespace
