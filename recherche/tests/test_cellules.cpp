// The cells drawn offscreen: truncation with "…", backgrounds and superscripts, the selected form, the
// count, in-place editing, the works list's selection and separator, and a picture of each family,
// selected and not, in the build folder.

#include "recherche/CellulesListeDicosEtGuides.h"
#include "recherche/CellulesTitreEtResumay.h"
#include "recherche/DessinChaines.h"
#include "recherche/QuilTitreEtResumayCell.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks text shaping and cell painting by rendering into plain images and reading the pixels
// back. The string tests call dessin_chaines directly and compare its cuts, widths and pixels with
// known values or with a QTextLayout built on the spot. The delegate tests go through ListeEssai:
// Remplis loads rows into a model shown by a list, then a delegate paints a row with a hand-made
// option, or its layout and editor methods are called. The ink helpers turn an image into row
// numbers, so line positions can be compared without whole pictures. Remplis has to come before
// monModele.index, since the rows exist only after it.
constexpr CouleurRVBA kJaune{255, 230, 0, 255};

// Builds a string with one run, whose font has an empty family name and the given size. Tests that
// need several runs add or replace attributes on the result.
TexteAttribue Texte(const char16_t* texte, double taille = 13) {
    AttributsTexte a;
    a.police = PoliceTexte{UniChaine(), taille};
    return TexteAttribue(UniChaine(texte), a);
}

QImage ImageBlanche(int l, int h) {
    QImage image(l, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The topmost row holding ink (not white) between two columns; -1 when none.
int HautEncre(const QImage& image, int x1, int x2) {
    // Clamping both ends lets callers pass columns outside the image, and x2 itself is excluded.
    // The grey limit of 160 ignores the faint edge pixels of antialiased glyphs, so a row counts
    // only once it holds fairly dark ink.
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, x1); x < std::min(image.width(), x2); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return y;
    return -1;
}

// The first row of each band of ink rows, top to bottom, between two columns.
std::vector<int> DebutsLignesEncre(const QImage& image, int x1, int x2) {
    std::vector<int> debuts;
    bool dansLigne = false;
    // A row is recorded only when ink follows a blank row or the top of the image. With ink on
    // rows 5 to 12 and 16 to 20, the result is 5 and 16. Lines whose ink touches merge into one
    // band, and so does an accent with its letter only if no blank row parts them.
    for (int y = 0; y < image.height(); ++y) {
        bool encre = false;
        for (int x = std::max(0, x1); x < std::min(image.width(), x2) && !encre; ++x)
            encre = qGray(image.pixel(x, y)) < 160;
        if (encre && !dansLigne)
            debuts.push_back(y);
        dansLigne = encre;
    }
    return debuts;
}

// The text is taken by value, so the caller's string keeps no maximum and can serve as the other
// half of a comparison.
TexteAttribue AvecHauteurLigneMax(TexteAttribue texte, double hauteur) {
    StyleParagraphe style;
    style.hauteurLigneMax = hauteur;
    AttributsTexte paragraphe;
    paragraphe.paragraphe = style;
    texte.AjouteAttributs(0, texte.Longueur(), paragraphe);
    return texte;
}

TEST(DessinChaines, TroncatureFinitParLEllipseDansLesAttributsDuDernierCaractere) {
    TexteAttribue texte = Texte(u"un résumé beaucoup trop long pour sa cellule étroite");
    AttributsTexte gras;
    gras.police = PoliceTexte{UniChaine(), 13, PoliceTexte::kGraisseGrasse};
    // Only the last character is bold. The token copies its attributes from there, so finding bold
    // on the final character of the cut string shows that the token's own attributes survived the
    // cut.
    texte.MetsAttributs(texte.Longueur() - 1, 1, gras);
    const TexteAttribue jeton(u"\u2026", texte.DonneAttributsA(texte.Longueur() - 1));
    const std::optional<TexteAttribue> coupe = dessin_chaines::TronqueChaine(texte, jeton, 120);
    ASSERT_TRUE(coupe);
    EXPECT_EQ(coupe->DonneTexte().Donnees()[coupe->Longueur() - 1], u'\u2026');
    EXPECT_EQ(coupe->DonneAttributsA(coupe->Longueur() - 1), gras);
    EXPECT_LE(dessin_chaines::DonneLargeur(*coupe), 120);
    // Too narrow even for the token: no line; wide enough: unchanged.
    EXPECT_FALSE(dessin_chaines::TronqueChaine(texte, jeton, 1));
    EXPECT_EQ(*dessin_chaines::TronqueChaine(texte, jeton, 5000), texte);
}

TEST(DessinChaines, LaCoupureDesLignesTombeEntreDeuxMots) {
    const TexteAttribue texte = Texte(u"alpha beta gamma delta epsilon");
    // This width ends inside "gamma", which forces the cut back to the space before it: 5 letters,
    // a space, 4 letters and a space make 11.
    const double largeur = dessin_chaines::DonneLargeur(Texte(u"alpha beta gam"));
    // The line ends after "beta " (the space stays on the line), then the rest starts at "gamma".
    EXPECT_EQ(dessin_chaines::SuggereCoupure(texte, 0, largeur), 11);
    // The result is a length counted from the start passed in, not a position in the text. From
    // 11, "gamma delta " gives 12, so the next line would start at 23.
    EXPECT_EQ(dessin_chaines::SuggereCoupure(texte, 11, largeur), 12);
    // A word wider than the line is cut inside it rather than giving nothing.
    EXPECT_GE(dessin_chaines::SuggereCoupure(Texte(u"anticonstitutionnellement"), 0, 30), 1);
}

// Lines are cut from a start of the text only as long as the cut needs: the cuts stay those of the
// whole text laid out, whatever the widths and wherever a long word falls.
TEST(DessinChaines, LesCoupuresDUnDebutSontCellesDuTexteEntier) {
    // The samples mix very wide letters, ordinary prose and no-break spaces, where a line may not
    // be cut although it looks like a gap between words.
    std::vector<std::u16string> textes = {
        u"WWWW WWWWWWW WW WWWWWWWWWWWWWWWWWWWWWWWWWWWW W WWW",
        u"Définition : action de faire ce que le mot dit, résultat de cette action, et la suite.",
        u"un mot\u00A0insécable puis\u00A0d’autres\u00A0encore très\u00A0longs à\u00A0la\u00A0suite"};
    // Narrow words, then a long one wherever a first guess of the line's length may end.
    for (int n = 4; n < 40; n += 3) {
        // Each "il " is 3 characters and n runs from 4 to 37, so the long word starts anywhere
        // from character 12 to character 111, in steps of 9.
        std::u16string t;
        for (int i = 0; i < n; ++i)
            t += u"il ";
        textes.push_back(t + u"anticonstitutionnellement mmmmmmmmmmmmmm fin");
    }
    for (const std::u16string& t : textes) {
        const TexteAttribue texte = Texte(t.c_str(), 11);
        for (double largeur = 23; largeur < 420; largeur += 13) {
            // The reference: the whole text laid out, a fresh paragraph from each line's start.
            long debut = 0;
            while (debut < texte.Longueur()) {
                const TexteAttribue reste = texte.SousTexte(debut, texte.Longueur() - debut);
                QTextLayout layout(VersQString(reste.DonneTexte()));
                // One format covers the whole remainder, which is right only because Texte gives
                // these strings a single run. A sample with mixed attributes would need one format
                // per run.
                layout.setFormats({{0, static_cast<int>(reste.Longueur()),
                                    VersQTextCharFormat(reste.DonneAttributsA(0))}});
                QTextOption option;
                // Breaks between words where possible and inside a word when it is wider than the
                // line, the same rule that SuggereCoupure is held to.
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(option);
                layout.beginLayout();
                QTextLine ligne = layout.createLine();
                ligne.setLineWidth(largeur);
                layout.endLayout();
                // At least one character is taken even if the layout fits none, otherwise debut
                // would not advance and the loop would never end.
                const long attendu = std::max(1, ligne.textLength());
                ASSERT_EQ(dessin_chaines::SuggereCoupure(texte, debut, largeur), attendu)
                    << VersQString(texte.DonneTexte()).toStdString() << " width " << largeur << " from " << debut;
                debut += attendu;
            }
        }
    }
}

// Shaped strings are kept for repaints: a new application font measures them again.
TEST(DessinChaines, UneAutrePoliceDeLApplicationMesureDeNouveau) {
    const QFont avant = QGuiApplication::font();
    // The string carries no font of its own, so its width depends on the application font and must
    // follow when that changes.
    const TexteAttribue texte(UniChaine(u"une police qui change sous la liste"));
    const double largeur = dessin_chaines::DonneLargeur(texte);
    QFont grande = avant;
    grande.setPointSizeF(avant.pointSizeF() * 2);
    QGuiApplication::setFont(grande);
    const double largeurGrande = dessin_chaines::DonneLargeur(texte);
    // The application font is shared by the whole process, so it is put back before the checks.
    // The last check then measures again and expects the first width exactly, which a width kept
    // from the larger font would fail.
    QGuiApplication::setFont(avant);
    // The font is twice as large, but the limit is 1.5 times the width, since glyph widths need
    // not scale exactly with the size.
    EXPECT_GT(largeurGrande, largeur * 1.5);
    EXPECT_DOUBLE_EQ(dessin_chaines::DonneLargeur(texte), largeur);
}

// Lines whose runs differ in font or colour are shaped run by run: they must measure and draw exactly
// what one layout with a format per run (and the runs as its items) measures and draws. One of them:
// the plain "Ta" against the kerned "Ta" of a run of its own is what would show a shift.
TEST(DessinChaines, UneLigneDeRunsDifferentsCommeUneSeuleMiseEnPage) {
    AttributsTexte petit, gras, bleu;
    petit.police = PoliceTexte{UniChaine(), 9};
    gras.police = PoliceTexte{UniChaine(), 13, PoliceTexte::kGraisseGrasse};
    bleu.couleur = CouleurRVBA{40, 137, 250, 255};
    struct Cas {
        const char* nom;
        std::vector<std::pair<const char16_t*, AttributsTexte>> runs;
    };
    const std::vector<Cas> cas = {
        {"titre et nombre", {{u"Tavelure", {}}, {u", 1234", petit}}},
        {"trois polices", {{u"AVANT ", gras}, {u"Ta", {}}, {u"Wolf", petit}}},
        {"couleurs", {{u"Voile ", {}}, {u"Tout", bleu}, {u" VA", {}}}},
    };
    for (const Cas& c : cas) {
        TexteAttribue texte;
        for (const auto& [morceau, attributs] : c.runs)
            texte.AjouteFin(UniChaine(morceau), attributs);
        // Guards the case itself: if neighbouring runs were merged into one, the comparison below
        // would no longer test drawing across a run boundary.
        ASSERT_GT(texte.DonneRuns().size(), 1u) << c.nom;
        QTextLayout reference(VersQString(texte.DonneTexte()));
        QList<QTextLayout::FormatRange> formats;
        for (const TexteAttribue::Run& run : texte.DonneRuns())
            formats.append({static_cast<int>(run.debut), static_cast<int>(run.longueur), VersQTextCharFormat(run.attributs)});
        reference.setFormats(formats);
        reference.beginLayout();
        QTextLine ligne = reference.createLine();
        // So wide that the line cannot wrap, which makes the natural width that of the whole
        // string.
        ligne.setLineWidth(1e7);
        reference.endLayout();
        EXPECT_DOUBLE_EQ(dessin_chaines::DonneLargeur(texte), ligne.naturalTextWidth()) << c.nom;

        double ascendante = 0;
        DonneHauteurLigne(texte, &ascendante);
        QImage attendue = ImageBlanche(300, 40);
        QPainter peintreReference(&attendue);
        peintreReference.setPen(Qt::black);
        // QTextLayout is placed by its top, so the point is shifted to bring both baselines to the
        // same height. Adding the layout's own ascent gives 10 + ascendante, the baseline expected
        // of DessineChaine in a rectangle starting at 10.
        reference.draw(&peintreReference, QPointF(10, 10 + ascendante - ligne.ascent()));
        peintreReference.end();
        QImage obtenue = ImageBlanche(300, 40);
        QPainter peintre(&obtenue);
        dessin_chaines::DessineChaine(peintre, texte, QRectF(10, 10, 280, 25), false, Qt::black);
        peintre.end();
        // The images are compared pixel for pixel, so even a shift of a fraction of a pixel
        // between runs would show in the antialiasing.
        EXPECT_TRUE(obtenue == attendue) << c.nom;
    }
}

TEST(DessinChaines, UneChaineTropLongueNeDebordeJamais) {
    QImage image = ImageBlanche(200, 30);
    QPainter peintre(&image);
    EXPECT_TRUE(dessin_chaines::DessineChaine(peintre, Texte(u"wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"),
                                              QRectF(10, 5, 100, 20), true, Qt::black));
    peintre.end();
    EXPECT_GE(HautEncre(image, 10, 110), 0);
    // The rectangle ends at column 110. The search starts at 112, leaving two columns for the soft
    // edge of the last glyph.
    EXPECT_EQ(HautEncre(image, 112, 200), -1);
}

TEST(DessinChaines, FondSousSesCaracteresEtExposantSureleve) {
    TexteAttribue texte = Texte(u"abc");
    AttributsTexte fond;
    fond.police = PoliceTexte{UniChaine(), 13};
    fond.couleurFond = kJaune;
    texte.AjouteFin(UniChaine(u"DEF"), fond);
    AttributsTexte exposant;
    exposant.police = PoliceTexte{UniChaine(), 9};
    exposant.decalageLigneBase = 5;
    texte.AjouteFin(UniChaine(u"2"), exposant);
    // The edges of the background come from measuring prefixes: the first 3 characters end where
    // "DEF" starts, and the first 6 where it ends. Both are shifted by the rectangle's left edge,
    // 10.
    const double debutFond = 10 + dessin_chaines::DonneLargeur(texte.SousTexte(0, 3));
    const double finFond = 10 + dessin_chaines::DonneLargeur(texte.SousTexte(0, 6));

    QImage image = ImageBlanche(200, 40);
    QPainter peintre(&image);
    dessin_chaines::DessineChaine(peintre, texte, QRectF(10, 10, 180, 20), false, Qt::black);
    peintre.end();
    image.save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/chaine-fond-exposant.png");

    const QColor jaune = VersQColor(kJaune);
    // Yellow just inside the highlighted characters, never outside them.
    int jaunes = 0;
    // Row 11 is just below the top of the rectangle, where the background is expected. The bounds
    // allow one pixel beyond the rounded edges, since a character boundary can fall inside a
    // pixel.
    for (int x = 0; x < image.width(); ++x) {
        const bool estJaune = image.pixelColor(x, 11) == jaune;
        if (estJaune) {
            ++jaunes;
            EXPECT_GE(x, std::floor(debutFond) - 1) << x;
            EXPECT_LE(x, std::ceil(finFond) + 1) << x;
        }
    }
    // Without a minimum count, a background that was not painted at all would pass the loop above.
    // The limit of 80 percent leaves room for blended edge pixels and for ink crossing the row.
    EXPECT_GT(jaunes, (finFond - debutFond) * 0.8);
    // The superscript is raised: its ink starts above the ink of a plain "2" at its size.
    TexteAttribue plat = texte;
    // The copy differs from the drawn string only by the missing baseline shift, so any difference
    // in height comes from that shift alone.
    plat.RetireAttributs(0, plat.Longueur(), AttributsTexte::kDecalageLigneBase);
    QImage imagePlate = ImageBlanche(200, 40);
    QPainter peintre2(&imagePlate);
    dessin_chaines::DessineChaine(peintre2, plat, QRectF(10, 10, 180, 20), false, Qt::black);
    peintre2.end();
    const int x2 = static_cast<int>(std::ceil(finFond)) + 1;
    // Rows are numbered downwards, so the raised digit has the smaller one. The difference must
    // equal the shift of 5 set above; the search starts past the yellow so that only the "2" is
    // seen.
    EXPECT_EQ(HautEncre(imagePlate, x2, 200) - HautEncre(image, x2, 200), 5);
}

// ---- The delegates over a real list

QVariantMap Rangee(const TexteAttribue& titre, const TexteAttribue& resumay, const TexteAttribue& source = {},
                   const TexteAttribue& cardinalitay = {}) {
    QVariantMap v;
    v[kCleTitre] = QVariant::fromValue(titre);
    // An empty string leaves its key out of the map, so the delegates meet an absent value rather
    // than an empty one. The title is set in every case, even when empty.
    if (!resumay.EstVide())
        v[kCleResumay] = QVariant::fromValue(resumay);
    if (!source.EstVide())
        v[kCleSource] = QVariant::fromValue(source);
    if (!cardinalitay.EstVide())
        v[kCleCardinalitay] = QVariant::fromValue(cardinalitay);
    return v;
}

class ListeEssai : public ::testing::Test {
protected:
    // Can be called several times in a test: clearing the model deletes the earlier items, and the
    // new delegate replaces the one before. The view does not take ownership of the delegate, so
    // the caller must keep it alive while the list may paint.
    void Remplis(QAbstractItemDelegate* delegue, const std::vector<QVariantMap>& rangees, int hauteur) {
        maVue.setItemDelegate(delegue);
        monModele.clear();
        for (const QVariantMap& r : rangees) {
            auto* item = new QStandardItem;
            item->setData(r, DelegueCellulesVues::kRoleValeurObjet);
            item->setSizeHint(QSize(360, hauteur));
            monModele.appendRow(item);
        }
        maVue.setModel(&monModele);
        maVue.resize(380, hauteur * static_cast<int>(rangees.size()) + 8);
        // The selected form needs the list's window active and the list focused.
        maVue.show();
        maVue.activateWindow();
        QApplication::setActiveWindow(&maVue);
        maVue.setFocus();
        // Lets the pending show, activation and focus events run before anything is painted or
        // grabbed.
        QApplication::processEvents();
    }
    void Photographie(const char* nom) {
        ASSERT_TRUE(maVue.grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/" + nom + ".png"));
    }
    // Fills in only what these tests rely on: rectangle, palette and state. No widget is set, so a
    // test that needs the delegate to see a particular list has to add it.
    QStyleOptionViewItem Option(const QRect& rect, bool selectionnee) {
        QStyleOptionViewItem option;
        option.rect = rect;
        option.palette = maVue.palette();
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        if (selectionnee)
            option.state |= QStyle::State_Selected;
        return option;
    }

    // Declared before the view so that it is destroyed after it: the view never outlives the model
    // it shows.
    QStandardItemModel monModele;
    QListView maVue;
};

std::vector<QVariantMap> RangeesExemple() {
    TexteAttribue titre = Texte(u"maison");
    AttributsTexte fond;
    fond.couleurFond = kJaune;
    fond.couleurSelection = CouleurRVBA{255, 200, 0, 255};
    // Only "mai" is highlighted, so the first row shows both highlighted and plain letters in one
    // title, and a second colour once selected.
    titre.AjouteAttributs(0, 3, fond);
    return {Rangee(titre, Texte(u"Bâtiment servant d'habitation, logis où l'on vit avec les siens, demeure familiale "
                                u"et lieu de toute une vie.", 11),
                   Texte(u"Hugo", 11), Texte(u"12", 11)),
            Rangee(Texte(u"maisonnette"), Texte(u"Petite maison.", 11), Texte(u"Littré", 11), Texte(u"3", 11))};
}

TEST_F(ListeEssai, ChaqueFamilleSelectionneeOuNon) {
    struct Famille {
        const char* nom;
        std::unique_ptr<QAbstractItemDelegate> delegue;
        int hauteur;
    };
    // Built apart because the number of summary lines is set through the concrete type, while the
    // list below holds only pointers to the base delegate.
    auto base = std::make_unique<QuilTitreEtResumayCell>();
    base->MetsNombreLignesResume(2);
    std::vector<Famille> familles;
    familles.push_back({"cellule-titre-resume", std::move(base), 56});
    familles.push_back({"cellule-titre-resume-semi-compacte", std::make_unique<QuilTitreEtResumaySemiCompactCell>(), 38});
    familles.push_back({"cellule-titre-resume-compacte", std::make_unique<QuilTitreEtResumayCompactCell>(), 22});
    familles.push_back({"cellule-titre", std::make_unique<QuilTitreCell>(), 22});
    familles.push_back({"cellule-titre-resume-outline", std::make_unique<QuilTitreEtResumayOutlineCell>(), 40});
    familles.push_back({"vue-titre-resume-semi-compacte", std::make_unique<CelluleTitreEtResumaySemiCompact>(), 38});
    familles.push_back({"vue-titre-resume-cardinalite", std::make_unique<CelluleTitreResumayEtCardinalitay>(), 38});
    familles.push_back({"vue-titre-resume-guide", std::make_unique<CelluleTitreResumayEtGuide>(), 38});
    familles.push_back({"vue-titre-compacte", std::make_unique<CelluleTitreCompact>(), 22});
    familles.push_back({"liste-ouvrages", std::make_unique<CelluleListeDicosEtGuides>(), 56});
    familles.push_back({"liste-ouvrages-citations", std::make_unique<CelluleCitationsListeDicos>(), 56});
    std::vector<QVariantMap> rangees = RangeesExemple();
    // The same rows serve all the families, so the first one also gets the number, guide and
    // detail values that the plain row builder does not fill.
    rangees[0][CelluleTitreResumayEtCardinalitay::kCleNombre] = 1234;
    rangees[0][kCleGuide] = QVariant::fromValue(Texte(u"Guide de grammaire", 11));
    rangees[0][kCleDetail] = QVariant::fromValue(Texte(u"nom féminin", 11));
    for (Famille& f : familles) {
        Remplis(f.delegue.get(), rangees, f.hauteur);
        maVue.setFocus();
        // The selection is cleared first so that the first picture shows the normal form. The
        // second is taken after selecting row 0 only, which keeps an unselected row beside it for
        // comparison.
        maVue.selectionModel()->clearSelection();
        Photographie(f.nom);
        maVue.selectionModel()->select(monModele.index(0, 0), QItemSelectionModel::Select);
        Photographie((std::string(f.nom) + "-selectionnee").c_str());
    }
}

TEST_F(ListeEssai, RangeeSelectionneeEnBlancSaufLesCouleursDeSelection) {
    TexteAttribue titre = Texte(u"rouge");
    AttributsTexte rouge;
    // The ordinary colour is black on purpose: a black pixel in the selected row would mean that
    // it was used instead of the selection colour. The first two letters should be red and the
    // other three white.
    rouge.couleur = CouleurRVBA{0, 0, 0, 255};
    rouge.couleurSelection = CouleurRVBA{255, 0, 0, 255};
    titre.AjouteAttributs(0, 2, rouge);
    QuilTitreCell cellule;
    Remplis(&cellule, {Rangee(titre, {})}, 22);
    QImage image(380, 22, QImage::Format_ARGB32_Premultiplied);
    // This dark blue meets none of the three colour tests below, so each flag can be raised only
    // by what the cell paints.
    image.fill(QColor(20, 20, 120));
    QPainter peintre(&image);
    cellule.paint(&peintre, Option(QRect(0, 0, 380, 22), true), monModele.index(0, 0));
    peintre.end();
    bool rougeVu = false, noirVu = false, blancVu = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            rougeVu |= c.red() > 200 && c.green() < 60 && c.blue() < 60;
            noirVu |= c.red() < 10 && c.green() < 10 && c.blue() < 10;
            blancVu |= c.red() > 240 && c.green() > 240 && c.blue() > 240;
        }
    EXPECT_TRUE(rougeVu);
    EXPECT_TRUE(blancVu);
    EXPECT_FALSE(noirVu);
}

TEST_F(ListeEssai, IndicateurDeProgressionAuBoutDuTitre) {
    QuilTitreEtResumayCell cellule;
    QuilTitreEtResumayCell::Valeurs v;
    v.titre = Texte(u"cherche");
    v.cardinalitay = Texte(u"123456");
    v.indicateur = true;
    // Both a count and an indicator are given, and the indicator wins: the count's rectangle
    // becomes a 15 by 15 square. Its right edge is 12 from the right of the cell, at 368, and it
    // is centred on the title's height.
    const DispositionTitreEtResumay d = cellule.Dispose(v, QRectF(0, 0, 380, 40), 380);
    EXPECT_EQ(d.cardinalitay.size(), QSizeF(15, 15));
    EXPECT_EQ(d.cardinalitay.right(), 380 - 12);
    EXPECT_NEAR(d.cardinalitay.center().y(), d.titre.center().y(), 1);
}

TEST_F(ListeEssai, CardinaliteSansGroupementBlancheSurLaSelectionPuisRendue) {
    EXPECT_EQ(CelluleTitreResumayEtCardinalitay::DonneTexteCardinalitay(1234), "1234");
    CelluleTitreResumayEtCardinalitay cellule;
    cellule.MetsCouleurTexte(QColor(0, 120, 0));
    QVariantMap v = Rangee(Texte(u"t"), {});
    v[CelluleTitreResumayEtCardinalitay::kCleNombre] = 1234;
    Remplis(&cellule, {v}, 38);
    // Paints the cell once and counts green and white pixels in the top right corner, columns 250
    // to 379 and rows 0 to 19. The title "t" lies far to the left, so it does not add to the white
    // count.
    auto couleursCompte = [&](bool selectionnee) {
        QImage image(380, 38, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(20, 20, 120));
        QPainter peintre(&image);
        cellule.paint(&peintre, Option(QRect(0, 0, 380, 38), selectionnee), monModele.index(0, 0));
        peintre.end();
        int vert = 0, blanc = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 250; x < 380; ++x) {
                const QColor c = image.pixelColor(x, y);
                vert += c.green() > 90 && c.red() < 40 && c.blue() < 60;
                blanc += c.red() > 230 && c.green() > 230 && c.blue() > 230;
            }
        return std::make_pair(vert, blanc);
    };
    EXPECT_GT(couleursCompte(false).first, 0);
    const auto selection = couleursCompte(true);
    EXPECT_EQ(selection.first, 0);
    EXPECT_GT(selection.second, 0);
    // The same cell object is painted a third time, unselected. Green must come back, which fails
    // if painting the selected form left white behind in the cell's state.
    EXPECT_GT(couleursCompte(false).first, 0);
    EXPECT_EQ(cellule.DonneCouleurTexte(), QColor(0, 120, 0));
}

TEST_F(ListeEssai, EditionEnPlaceDuTitre) {
    QuilTitreEtResumayCell cellule;
    AttributsTexte gras;
    gras.police = PoliceTexte{UniChaine(), 17, PoliceTexte::kGraisseGrasse};
    // The first title is empty and has no attributes; the second is bold at size 17. Together they
    // cover the editor with nothing to copy and with a font to copy.
    Remplis(&cellule, {Rangee(TexteAttribue(), {}), Rangee(TexteAttribue(UniChaine(u"titre"), gras), {})}, 40);
    const QStyleOptionViewItem option = Option(QRect(0, 0, 380, 40), false);
    std::unique_ptr<QWidget> editeur(cellule.createEditor(&maVue, option, monModele.index(0, 0)));
    auto* champ = qobject_cast<QLineEdit*>(editeur.get());
    ASSERT_TRUE(champ);
    const QFont avant = champ->font();
    cellule.setEditorData(champ, monModele.index(0, 0));
    EXPECT_TRUE(champ->text().isEmpty());
    // An empty title has no character to take a font from, so the field keeps the one it was
    // created with.
    EXPECT_EQ(champ->font(), avant);
    cellule.setEditorData(champ, monModele.index(1, 0));
    EXPECT_EQ(champ->text(), "titre");
    EXPECT_TRUE(champ->font().bold());
    // On the title rectangle grown by 2 and 1.
    cellule.updateEditorGeometry(champ, option, monModele.index(1, 0));
    const DispositionTitreEtResumay d =
        cellule.Dispose(QuilTitreEtResumayCell::LisValeurs(monModele.index(1, 0)), option.rect, option.rect.width());
    // The frame is computed in floating point and the widget needs whole pixels, so it is rounded
    // outwards to the smallest integer rectangle containing it.
    EXPECT_EQ(champ->geometry(), disposition_cellules::DonneCadreEdition(d.titre).toAlignedRect());
}

TEST_F(ListeEssai, ResumeIllisiblePeintEnTexteSimple) {
    QVariantMap v;
    // The value is a plain QString, not an attributed string. Its unclosed tags and bare ampersand
    // must come back character for character.
    v[kCleResumay] = QString("a <b & <i");
    EXPECT_EQ(VersQString(DonneTexte(v, kCleResumay).DonneTexte()), "a <b & <i");
}

TEST_F(ListeEssai, SelectionEtSeparateurDeLaListeDesOuvrages) {
    CelluleListeDicosEtGuides cellule;
    Remplis(&cellule, {Rangee(Texte(u"Définitions"), Texte(u"maison : nom féminin", 11))}, 56);
    auto peins = [&](bool selectionnee, bool focus) {
        QImage image = ImageBlanche(380, 56);
        QPainter peintre(&image);
        QStyleOptionViewItem option = Option(QRect(0, 0, 380, 56), selectionnee);
        // The widget is created outside the condition so that it is still alive when paint reads
        // option.widget.
        QWidget autre;
        if (!focus)
            option.widget = &autre; // a list without the focus
        cellule.paint(&peintre, option, monModele.index(0, 0));
        peintre.end();
        return image;
    };
    const QImage focus = peins(true, true);
    EXPECT_EQ(focus.pixelColor(2, 2), QColor(47, 129, 252));
    EXPECT_EQ(peins(true, false).pixelColor(2, 2), QColor(206, 206, 206));
    const QImage normale = peins(false, true);
    // The cell is 56 high, so row 55 is its last. The separator starts at column 28: column 27 is
    // still white and the next one has the separator's colour.
    EXPECT_EQ(normale.pixelColor(27, 55), QColor(Qt::white));
    EXPECT_EQ(normale.pixel(28, 55), RowViewListeDicosEtGuides::DonneCouleurSeparateur().rgb());
    // The selection leaves the bottom point to the separator.
    EXPECT_EQ(focus.pixelColor(2, 55), QColor(Qt::white));
}

// The works list's summary is a text field: its lines are at most the paragraph's maximum line height
// apart. A cell drawing its own lines measures the fonts alone.
TEST_F(ListeEssai, LaHauteurDeLigneMaximaleRapprocheLesLignesDuResumeDeLaListe) {
    // Nothing below the baseline, so that the two lines' ink stays apart.
    const TexteAttribue libre = Texte(u"le mot latin a laissé des traces dans toute la famille romane et bien au-delà "
                                      u"de ses frontières anciennes au fil des siècles et des nations", 11);
    const TexteAttribue borne = AvecHauteurLigneMax(libre, 14);
    const double naturelle = DonneHauteurLigneAvecInterligne(libre);
    // Above 15, the natural height rounds to at least 15, so the maximum of 14 moves the second
    // line by one row or more and the check below cannot pass on a zero shift.
    ASSERT_GT(naturelle, 15);
    CelluleListeDicosEtGuides cellule;
    auto lignes = [&](const TexteAttribue& resumay) {
        Remplis(&cellule, {Rangee(TexteAttribue(), resumay)}, 56);
        QImage image = ImageBlanche(380, 56);
        QPainter peintre(&image);
        cellule.paint(&peintre, Option(QRect(0, 0, 380, 56), false), monModele.index(0, 0));
        peintre.end();
        return DebutsLignesEncre(image, 28, 380);
    };
    const std::vector<int> sansMax = lignes(libre);
    const std::vector<int> avecMax = lignes(borne);
    ASSERT_EQ(sansMax.size(), 2u);
    ASSERT_EQ(avecMax.size(), 2u);
    // The first line stays where it was; only the distance to the next one shrinks. If the natural
    // height were 17.3, it would round to 17 and the second line would rise by 3 rows.
    EXPECT_EQ(avecMax[0], sansMax[0]);
    EXPECT_EQ(sansMax[1] - avecMax[1], std::lround(naturelle) - 14);

    // Drawn as a quotation cell draws its own lines, the maximum changes nothing.
    auto lignesPropres = [&](const TexteAttribue& resumay) {
        QImage image = ImageBlanche(380, 56);
        QPainter peintre(&image);
        dessin_chaines::DessineResumay(peintre, resumay, TexteAttribue(), QRectF(10, 2, 340, 52), 2, 1, Qt::black);
        peintre.end();
        return DebutsLignesEncre(image, 0, 380);
    };
    EXPECT_EQ(lignesPropres(borne), lignesPropres(libre));
}

// The title field of the cell views is its line high, at most its paragraph's maximum: the summary under
// it comes up.
TEST_F(ListeEssai, LaHauteurDeLigneMaximaleDuTitreRemonteLeResume) {
    const TexteAttribue titre = Texte(u"Définitions");
    const TexteAttribue resumay = Texte(u"le mot latin a laissé des traces", 11);
    const double naturelle = dessin_chaines::MesureLigne(titre).hauteur;
    // The natural height must exceed the maximum of 18 used below, otherwise the limit would have
    // no effect and there would be nothing to measure.
    ASSERT_GT(naturelle, 18);
    CelluleTitreEtResumaySemiCompact cellule;
    auto lignes = [&](const TexteAttribue& t) {
        Remplis(&cellule, {Rangee(t, resumay)}, 38);
        QImage image = ImageBlanche(380, 38);
        QPainter peintre(&image);
        cellule.paint(&peintre, Option(QRect(0, 0, 380, 38), false), monModele.index(0, 0));
        peintre.end();
        return DebutsLignesEncre(image, 0, 380);
    };
    const std::vector<int> sansMax = lignes(titre);
    const std::vector<int> avecMax = lignes(AvecHauteurLigneMax(titre, 18));
    ASSERT_EQ(sansMax.size(), 2u);
    ASSERT_EQ(avecMax.size(), 2u);
    EXPECT_EQ(avecMax[0], sansMax[0]);
    // The heights are fractional while ink starts on whole rows, hence the tolerance of one row.
    EXPECT_NEAR(sansMax[1] - avecMax[1], naturelle - 18, 1);
}

TEST_F(ListeEssai, SurligneConstruitUneFoisParChaine) {
    CelluleTitreEtResumaySemiCompact cellule;
    std::vector<QVariantMap> rangees = RangeesExemple();
    Remplis(&cellule, rangees, 38);
    for (int fois = 0; fois < 5; ++fois) {
        QImage image = ImageBlanche(380, 38);
        QPainter peintre(&image);
        for (int r = 0; r < 2; ++r)
            cellule.paint(&peintre, Option(QRect(0, 0, 380, 38), true), monModele.index(r, 0));
    }
    // Five passes over two rows make ten paints, yet only four highlighted strings are built, two
    // for each row. A cell that rebuilt them at every paint would reach twenty.
    EXPECT_EQ(cellule.DonneNombreSurlignesConstruits(), 4u);
}

} // namespace
