/*
 * Checks the cells of a source list: group header, prism and personal dictionary. Row values are
 * maps keyed by the kCSL constants. The header and prism tests hand them straight to a cell and
 * read back its fields. The dictionary tests mostly put them in a one-row model and let the
 * delegate configure, draw and edit the cell, since the row's state decides the colours. The last
 * test builds a whole list with all three kinds and saves it as a picture.
 */
#include "fondation/qt/CellulesSourceList.h"
#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/IVueCelluleNbCas.h"
#include "fondation/qt/QuilTableView.h"
#include "fondation/qt/TexteAttribueQt.h"

#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Each drawing state is built from these flags. Only State_Selected separates the two.
constexpr QStyle::State kNormal = QStyle::State_Enabled | QStyle::State_Active;
constexpr QStyle::State kSelectionnee = kNormal | QStyle::State_Selected;

// A badge that only keeps what it is given.
class BadgeEssai : public QWidget, public IVueCelluleNbCas {
public:
    // The badge is itself the widget that the cell places.
    QWidget* DonneVue() override { return this; }
    void MetsControlSize(eTailleControle t) override { taille = t; }
    void MetsRetroactionMouseOver(bool r) override { retroaction = r; }
    void MetsTextSizeMultiplier(double f) override { facteur = f; }
    void MetsNbCas(std::optional<std::int64_t> n) override { nb = n; }
    std::optional<std::int64_t> DonneNbCas() const override { return nb; }
    void MetsCouleur(const QColor& c) override { couleur = c; }

    // The size and the feedback start at values the cell must change, so the test can see that it
    // really set them.
    eTailleControle taille = kTailleControleMini;
    bool retroaction = true;
    double facteur = 1;
    std::optional<std::int64_t> nb;
    QColor couleur;
};

// Replaces the question about the interface's languages by a flag that the test sets.
class PrismeEssai : public CelluleItemSourceListPrismes {
public:
    explicit PrismeEssai(IVueCelluleNbCas* badge) : CelluleItemSourceListPrismes(badge) {}
    bool multilingue = false;

protected:
    bool EstInterfaceMultilingue() const override { return multilingue; }
};

QPixmap Icone(QColor couleur) {
    QPixmap image(16, 16);
    image.fill(couleur);
    return image;
}

// The keys common to all rows. Those for the active state, the detail icon and the count are added
// only by the tests that need them, so their absence is tested too.
QVariantMap Rangee(const QString& titre) {
    return {{kCSLTitre, titre},
            {kCSLIcone, Icone(Qt::darkCyan)},
            {kCSLTooltip, titre + QStringLiteral(" (bulle)")}};
}

// The colour the title's text carries itself, read at its first character. Nothing means that the
// text has none of its own and the field's colour applies.
std::optional<CouleurRVBA> CouleurTitre(CelluleTableVue& cellule) {
    return cellule.DonneChampTexte()->DonneTexteAttribue().DonneAttributsA(0).couleur;
}

TEST(CelluleGroupeSourceList, TitreEnTeteEtBulle) {
    CelluleGroupeSourceList cellule;
    // The same cell serves twice, so the second pass shows that a new factor reaches the font: 11
    // x 1.5 gives 16.5.
    for (double facteur : {1.0, 1.5}) {
        cellule.MetsTextSizeMultiplier(facteur);
        cellule.MetsValeurObjet(Rangee(QStringLiteral("PRISMES")));
        const AttributsTexte& a = cellule.DonneChampTitre()->DonneTexteAttribue().DonneAttributsA(0);
        ASSERT_TRUE(a.police);
        EXPECT_DOUBLE_EQ(a.police->taille, 11 * facteur);
        EXPECT_EQ(a.police->graisse, PoliceTexte::kGraisseMoyenne);
        EXPECT_EQ(cellule.DonneChampTitre()->DonneTexte(), UniChaine("PRISMES"));
        EXPECT_EQ(cellule.toolTip(), QStringLiteral("PRISMES (bulle)"));
    }
    // No value: the title stays.
    cellule.MetsValeurObjet(QVariant());
    EXPECT_EQ(cellule.DonneChampTitre()->DonneTexte(), UniChaine("PRISMES"));
}

class PrismeTest : public ::testing::Test {
protected:
    // The badge comes first because the cell takes it when built. The cell becomes its parent and
    // deletes it, so the fixture must not.
    PrismeTest() : monBadge(new BadgeEssai), maCellule(monBadge) {}
    BadgeEssai* monBadge;
    PrismeEssai maCellule;
};

// The first checks run before any value is set: the cell prepares the badge as soon as it is
// built.
TEST_F(PrismeTest, BadgeEnPetitSansSurvol) {
    EXPECT_EQ(monBadge->taille, kTailleControlePetite);
    EXPECT_FALSE(monBadge->retroaction);
    EXPECT_EQ(monBadge->parentWidget(), &maCellule);
    maCellule.MetsTextSizeMultiplier(1.25);
    EXPECT_DOUBLE_EQ(monBadge->facteur, 1.25);
}

TEST_F(PrismeTest, CouleurDuTitreSelonLEtatDuPrisme) {
    // Taken from the cell's own palette, so that the test holds whatever the platform's colours
    // are.
    const CouleurRVBA actif = DepuisQColor(maCellule.palette().color(QPalette::Active, QPalette::WindowText));
    const CouleurRVBA grise =
        DepuisQColor(maCellule.palette().color(QPalette::Disabled, QPalette::WindowText));
    struct Cas {
        std::optional<bool> estActive;
        bool multilingue;
        std::optional<CouleurRVBA> attendue;
    };
    // A prism that is on has the active colour in either kind of interface. One that is off is
    // greyed only in a multilingual interface, and otherwise its title has no colour of its own.
    // The order counts: the grey row comes just before the last one, which shows that the reused
    // cell does not keep the earlier colour.
    const Cas cas[] = {
        {std::nullopt, true, std::nullopt}, {true, false, actif}, {true, true, actif}, {false, true, grise},
        {false, false, std::nullopt},
    };
    for (const Cas& c : cas) {
        // Set before the value, since the title is coloured when the value is given.
        maCellule.multilingue = c.multilingue;
        QVariantMap rangee = Rangee(QStringLiteral("Orthographe"));
        // With no state, the key is left out of the map altogether, which is not the same as
        // false.
        if (c.estActive)
            rangee[kCSLEstActive] = *c.estActive;
        maCellule.MetsValeurObjet(rangee);
        EXPECT_EQ(CouleurTitre(maCellule), c.attendue);
    }
    const AttributsTexte& a = maCellule.DonneChampTitre()->DonneTexteAttribue().DonneAttributsA(0);
    EXPECT_DOUBLE_EQ(a.police->taille, 11);
    EXPECT_EQ(a.paragraphe->coupure, StyleParagraphe::kTronqueFin);
    EXPECT_EQ(maCellule.toolTip(), QStringLiteral("Orthographe (bulle)"));
}

TEST_F(PrismeTest, IconeDeDetails) {
    QVariantMap rangee = Rangee(QStringLiteral("Style"));
    // The key is present but holds a null pointer: this counts as no detail icon, while the main
    // icon is still shown.
    rangee[kCSLIconeDetail] = QVariant::fromValue(nullptr);
    maCellule.MetsValeurObjet(rangee);
    EXPECT_TRUE(maCellule.DonneIconeDetails()->isHidden());
    EXPECT_FALSE(maCellule.DonneVueImage()->pixmap().isNull());
    rangee[kCSLIconeDetail] = Icone(Qt::red);
    maCellule.MetsValeurObjet(rangee);
    EXPECT_FALSE(maCellule.DonneIconeDetails()->isHidden());
}

// Only a count above zero lowers the title's priority, to 749. Zero, a negative count and no count
// at all leave it at 801. The colour reaches the badge in every case.
TEST_F(PrismeTest, LargeurDuTitreSelonLeNombreDeCas) {
    struct Cas {
        // A QVariant, so that a missing count can be written in the table as well.
        QVariant nb;
        int priorite;
    };
    for (const Cas& c : {Cas{0, 801}, Cas{3, 749}, Cas{-2, 801}, Cas{QVariant(), 801}}) {
        maCellule.MetsInfosNbCas({{kNbCas, c.nb}, {kCouleurPuce, QColor(Qt::red)}});
        EXPECT_EQ(maCellule.DonnePrioriteLabelPleineLargeur(), c.priorite) << c.nb.toString().toStdString();
        EXPECT_EQ(monBadge->couleur, QColor(Qt::red));
    }
    EXPECT_EQ(maCellule.DonneInfosNbCas().value(kCouleurPuce).value<QColor>(), QColor(Qt::red));
}

TEST_F(PrismeTest, LesClicsVontALaCellule) {
    maCellule.resize(200, 20);
    maCellule.MetsValeurObjet(Rangee(QStringLiteral("Style")));
    maCellule.MetsInfosNbCas({{kNbCas, 4}});
    // childAt passes over children that are transparent to the mouse. Getting nothing at any of
    // the points tried along the middle of the row means that title, icon and badge let clicks
    // through to the cell.
    for (int x = 1; x < 200; x += 10)
        EXPECT_EQ(maCellule.childAt(x, 10), nullptr) << x;
}

// ---- Personal dictionaries

class DicoPersoTest : public ::testing::Test {
protected:
    // The delegate makes its cells through this function. It returns only dictionary cells, which
    // is what makes the static_casts in this fixture valid.
    DicoPersoTest() : monDelegue([](int) { return new CelluleItemSourceListDicoPerso; }) {
        monModele.appendRow(new QStandardItem);
        // Captures the fixture and not a copy of the flag, so a test can change monEditable and
        // have the next configuration follow it. Titles confirmed by an edit are gathered in
        // mesTitres.
        monDelegue.MetsConfiguration([this](CelluleTableVue& cellule, const QModelIndex&) {
            auto& dico = static_cast<CelluleItemSourceListDicoPerso&>(cellule);
            dico.MetsEditable(monEditable);
            dico.MetsBlockEditComplete([this](const UniChaine& titre) { mesTitres.push_back(titre); });
        });
    }

    // Paints the row with the value into monImage and returns the cell as it was drawn.
    CelluleItemSourceListDicoPerso& Dessine(const QVariantMap& valeur, QStyle::State etat) {
        // The value goes through the model, under the role the delegate reads, as it would in a
        // real view.
        monModele.setData(monModele.index(0, 0), valeur, DelegueCellulesVues::kRoleValeurObjet);
        monImage = ImageVide(200, 22);
        QPainter peintre(&monImage);
        // Started afresh, so that no flag from an earlier drawing remains. It is kept in the
        // fixture because ImageAttendue needs the same option.
        monOption = QStyleOptionViewItem();
        monOption.rect = QRect(0, 0, 200, 22);
        monOption.state = etat;
        monDelegue.paint(&peintre, monOption, monModele.index(0, 0));
        return static_cast<CelluleItemSourceListDicoPerso&>(
            *monDelegue.DonneCellule(monModele.index(0, 0), monOption));
    }

    // The last row drawn as it must look with its cell in this style.
    QImage ImageAttendue(eStyleFond style) {
        // Call it only after Dessine: it reuses the option and the image size which that call left
        // behind.
        CelluleTableVue* cellule = monDelegue.DonneCellule(monModele.index(0, 0), monOption);
        return ImageRangeeAttendue(*cellule, monOption, style, monOption.state & QStyle::State_Enabled,
                                   monImage.size());
    }

    QStandardItemModel monModele;
    DelegueCellulesVues monDelegue;
    bool monEditable = true;
    std::vector<UniChaine> mesTitres;
    QStyleOptionViewItem monOption;
    QImage monImage;
};

TEST_F(DicoPersoTest, CouleursSelonLaRangee) {
    QVariantMap rangee = Rangee(QStringLiteral("Médecine"));
    rangee[kCSLCardinalitay] = QStringLiteral("1 234");
    // Normal, hovered, selected, and last active but not enabled.
    for (QStyle::State etat :
         {kNormal, kNormal | QStyle::State_MouseOver, kSelectionnee, QStyle::State(QStyle::State_Active)}) {
        CelluleItemSourceListDicoPerso& cellule = Dessine(rangee, etat);
        // Selection alone asks for the dark style. Hovering or disabling the row leaves it light.
        const bool fonce = etat & QStyle::State_Selected;
        const QColor attendue =
            fonce ? QColor(Qt::white) : cellule.palette().color(QPalette::Active, QPalette::WindowText);
        EXPECT_EQ(cellule.DonneChampTitre()->DonneCouleurTexte(), attendue);
        EXPECT_FALSE(CouleurTitre(cellule)); // the field's colour covers the whole title
        EXPECT_EQ(cellule.DonneChampCardinalitay()->DonneCouleurTexte(), attendue);
        EXPECT_EQ(cellule.DonneChampCardinalitay()->DonneTexte(), UniChaine("1 234"));
        // Drawn in the style of the row: the other style would show.
        EXPECT_TRUE(MemesPixels(monImage, ImageAttendue(fonce ? kStyleFondFonce : kStyleFondClair)));
        EXPECT_FALSE(MemesPixels(monImage, ImageAttendue(fonce ? kStyleFondClair : kStyleFondFonce)));
    }
}

TEST_F(DicoPersoTest, SansCardinaliteLeCompteEstVide) {
    CelluleItemSourceListDicoPerso cellule;
    cellule.MetsValeurObjet(Rangee(QStringLiteral("Droit")));
    EXPECT_TRUE(cellule.DonneChampCardinalitay()->DonneTexte().EstVide());
    // Here no delegate has drawn the cell, and the title carries an explicit black. In the rows
    // drawn above it carries no colour.
    EXPECT_EQ(CouleurTitre(cellule), CouleurRVBA::Noir());
}

TEST_F(DicoPersoTest, EditionDuTitre) {
    QWidget parent;
    QStyleOptionViewItem option;
    // The row starts at 40 and not at 0, so that the check on the geometry shows the editor was
    // moved to its row.
    option.rect = QRect(0, 40, 200, 22);
    monModele.setData(monModele.index(0, 0), Rangee(QStringLiteral("Droit")),
                      DelegueCellulesVues::kRoleValeurObjet);

    monEditable = false;
    // The flag reaches the cell only through the configuration, so a null editor also shows that
    // the cell is configured before it is asked.
    EXPECT_EQ(monDelegue.createEditor(&parent, option, monModele.index(0, 0)), nullptr);

    monEditable = true;
    QWidget* editeur = monDelegue.createEditor(&parent, option, monModele.index(0, 0));
    auto* champ = qobject_cast<TextFieldEditionTableView*>(editeur);
    // Fatal, because everything below uses the field.
    ASSERT_TRUE(champ);
    EXPECT_EQ(champ->text(), QStringLiteral("Droit"));
    monDelegue.updateEditorGeometry(editeur, option, monModele.index(0, 0));
    EXPECT_GE(champ->geometry().top(), 40);

    // While the editor has the focus its row is drawn with dark text.
    ASSERT_TRUE(MontreEtActive(parent));
    CelluleTableVue* cellule = champ->DonneCellView();
    ASSERT_TRUE(cellule);
    // The focus is dropped and the dark style forced by hand, so that setFocus is a real change
    // and the light style can only come from it.
    champ->clearFocus();
    cellule->MetsStyleFond(kStyleFondFonce);
    champ->setFocus();
    EXPECT_EQ(cellule->DonneStyleFond(), kStyleFondClair);
    // A selected row is normally dark, so this redraw shows that the edit in progress outweighs
    // the selection.
    EXPECT_EQ(Dessine(Rangee(QStringLiteral("Droit")), kSelectionnee).DonneStyleFond(), kStyleFondClair);

    champ->setText(QStringLiteral("Droit civil"));
    // Hands the typed text to the cell's block. Exactly one title must arrive, so a second call
    // for the same edit would fail here.
    monDelegue.setModelData(editeur, &monModele, monModele.index(0, 0));
    EXPECT_EQ(mesTitres, std::vector<UniChaine>{UniChaine("Droit civil")});
    auto& dico = static_cast<CelluleItemSourceListDicoPerso&>(*cellule);
    EXPECT_EQ(CouleurTitre(dico), CouleurRVBA::Noir());
    monDelegue.destroyEditor(editeur, monModele.index(0, 0));
    // Once the editor is gone, the same selected row is dark again. The field must not be used
    // after destroyEditor.
    EXPECT_EQ(Dessine(Rangee(QStringLiteral("Droit")), kSelectionnee).DonneStyleFond(), kStyleFondFonce);
}

// A source list with a header, prisms and personal dictionaries, one row selected.
TEST(CellulesSourceList, ImageDeRevue) {
    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* liste = new QuilTableView(&fenetre);
    liste->horizontalHeader()->hide();
    liste->verticalHeader()->hide();
    liste->setShowGrid(false);
    liste->horizontalHeader()->setStretchLastSection(true);
    disposition->addWidget(liste);
    QStandardItemModel modele;
    const QVariantMap rangees[] = {
        Rangee(QStringLiteral("PRISMES")),
        Rangee(QStringLiteral("Orthographe et grammaire")),
        QVariantMap{{kCSLTitre, QStringLiteral("Style")},
                    {kCSLIcone, Icone(Qt::darkGreen)},
                    {kCSLIconeDetail, Icone(Qt::red)},
                    {kCSLEstActive, false}},
        Rangee(QStringLiteral("DICTIONNAIRES PERSONNELS")),
        QVariantMap{{kCSLTitre, QStringLiteral("Médecine")},
                    {kCSLIcone, Icone(Qt::darkYellow)},
                    {kCSLCardinalitay, QStringLiteral("1 234")}},
    };
    for (const QVariantMap& r : rangees) {
        auto* item = new QStandardItem;
        item->setData(r, DelegueCellulesVues::kRoleValeurObjet);
        modele.appendRow(item);
    }
    // One maker for the three kinds, chosen by the number that the function below gives. Each
    // prism receives a badge of its own.
    DelegueCellulesVues delegue([](int genre) -> CelluleTableVue* {
        if (genre == 0)
            return new CelluleGroupeSourceList;
        if (genre == 1)
            return new PrismeEssai(new BadgeEssai);
        return new CelluleItemSourceListDicoPerso;
    });
    delegue.MetsGenre([](const QModelIndex& index) {
        // Rows 0 and 3 are headers (0), rows 1 and 2 prisms (1), and row 4 the dictionary (2).
        // These positions follow the order of the array above, so a row added there must be
        // reflected here.
        return index.row() == 0 || index.row() == 3 ? 0 : index.row() < 3 ? 1 : 2;
    });
    // The view does not take ownership of the delegate, nor of the model below.
    liste->setItemDelegate(&delegue);
    liste->setModel(&modele);
    fenetre.resize(260, 180);
    ASSERT_TRUE(MontreEtActive(fenetre));
    liste->setFocus();
    // Row 4, the dictionary, so the picture shows its white text on the selection.
    liste->selectRow(4);
    // Only the saving is checked. The look itself is left to the eye.
    EXPECT_TRUE(EcrisImageEssai(fenetre, QStringLiteral("cellules_source_list.png")));
}

} // namespace
