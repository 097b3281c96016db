// The correction bubble's window: its layout (items only, items and a page, the page's width and
// height against the screen), its links and clicks through the real corrector's controller, the
// passage it opens in the text view, and pictures of it written into the build folder.

#include "ControleurEssai.h"

#include "correcteur/fenetre/TooltipCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilMatrix.h"
#include "correcteur/fenetre/qt/QuilTooltip.h"
#include "correcteur/fenetre/qt/QuilTooltipVues.h"
#include "fondrel/qt/ConversionsQt.h"
#include "ImagesEssai.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QTextCursor>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The two kinds are fixed, so the tests vary only the texts, the number of cases and the current
// mark.
DescriptionItemTT Item(const char16_t* correction, const char16_t* message, int cas = 0,
                       bool courant = false) {
    DescriptionItemTT d;
    d.texte = UniChaine(correction);
    d.note = UniChaine(message);
    d.genreTexte = 3;
    d.genreNote = 0;
    d.nombreCas = cas;
    d.courant = courant;
    return d;
}

// A page of `n` paragraphs of the same sentence.
UniChaine Page(int paragraphes, const char* phrase) {
    // The phrase is inserted without escaping and must therefore hold no markup characters. It is
    // UTF-8, hence the conversion at the end.
    std::string html = "<html><body>";
    for (int i = 0; i < paragraphes; ++i)
        html += std::string("<p>") + phrase + "</p>";
    return UniChaine::DepuisUTF8(html + "</body></html>");
}

// The length matters: a single paragraph of it, laid out at the preferred width, must be wide and
// low enough for the page to be narrowed several times.
constexpr const char* kPhrase =
    "Le participe passé employé avec l’auxiliaire avoir s’accorde avec le complément "
    "direct placé avant le verbe.";

// A bubble on its own window controller, over a plain window, on a known screen frame.
class FenetreBulle : public ::testing::Test {
protected:
    // The screen frame and the scale factor are imposed, so the expected positions and sizes do
    // not depend on the machine's display.
    void SetUp() override {
        maFenetre.resize(600, 400);
        monControleur.MetsCadreVisibleEcran(QRect(0, 0, 1200, 900));
        monControleur.MetsFacteurEchelle(1.0);
        monControleur.panneau()->move(100, 50);
    }
    // The contents, items and page are handed over first, and the refresh then lays them out
    // together. An empty page is not loaded, so one loaded by an earlier call is not replaced
    // here; the contents mask decides whether it shows.
    void Montre(std::uint16_t contenu, const std::vector<DescriptionItemTT>& items,
                const UniChaine& html = {}) {
        maBulle.MetsContenu(contenu);
        maBulle.MetsItems(items);
        if (!html.EstVide())
            maBulle.ChargeHTML(html, UniChaine(u"/tmp"));
        maBulle.RafraichisAffichage();
        // The page is laid out at a later turn of the event loop. Without this call the tests
        // would measure the panel before its final size.
        QCoreApplication::processEvents();
    }
    QRect Geometrie(QWidget* w) const { return w->geometry(); }

    // The order of these members matters: the controller is built on the window and the bubble on
    // the controller. They are destroyed in reverse, so neither outlives what it points to.
    QWidget maFenetre;
    QuilTooltip monControleur{&maFenetre};
    TooltipCocoa maBulle{&monControleur};
};

TEST_F(FenetreBulle, ItemsSeulsMargesEtLargeur) {
    Montre(Tooltip::kCorrections, {Item(u"chats", u"Accord du nom", 3)});
    const QRect g = Geometrie(monControleur.matriceGraphie());
    const QRect m = Geometrie(monControleur.matriceMessage());
    EXPECT_TRUE(monControleur.editeur()->isHidden());
    const QSize taille = monControleur.panneau()->size();
    // g.w + m.w + 11 wide; 4 points left, top and right, 3 between the columns.
    EXPECT_EQ(taille.width(), g.width() + monControleur.matriceMessage()->width() + 11);
    EXPECT_EQ(g.topLeft(), QPoint(4, 4));
    EXPECT_EQ(m.x(), 4 + g.width() + 3);
    EXPECT_EQ(m.y(), 4);
    EXPECT_EQ(m.x() + m.width(), taille.width() - 4);
    // Only the top margin is added, with none below the columns: heights of 24 and 27 give a panel
    // of 31.
    EXPECT_EQ(taille.height(), std::max(g.height(), m.height()) + 4);
    // One row with three cases: the oval; the triangle closed without a page.
    EXPECT_TRUE(monControleur.matriceMessage()->ovaleVisible());
    EXPECT_EQ(monControleur.matriceMessage()->triangleDeRangee(0), QStringLiteral("▶"));
    // The background areas reach the edges: corrections on the left, messages on the right.
    EXPECT_EQ(monControleur.vue()->rectGraphie().left(), 0);
    EXPECT_EQ(monControleur.vue()->rectMessage().right(), taille.width());
}

TEST_F(FenetreBulle, TailleDeLaPage) {
    const double e = std::numbers::e;
    // The scale multiplies the page's text size, and the number of paragraphs sets its height.
    struct Cas {
        const char* quoi;
        std::vector<DescriptionItemTT> items;
        int paragraphes;
        double echelle;
        int basPanneau; // the panel's top, to bring it near the screen's bottom (-1: left at 50)
    };
    // Two hundred wide letters make the message column wider than the page's preferred width,
    // which forces the page to follow the columns.
    const std::u16string longMessage(200, u'm');
    const Cas cas[] = {
        {"page courte et large: rétrécie", {Item(u"a", u"b")}, 1, 1.0, -1},
        {"rétrécie, texte agrandi", {Item(u"a", u"b")}, 1, 1.5, -1},
        {"colonnes plus larges que la page", {Item(u"a", longMessage.c_str())}, 1, 1.0, -1},
        {"page plus haute que l'écran", {Item(u"a", u"b")}, 400, 1.0, -1},
        {"près du bas de l'écran", {Item(u"a", u"b")}, 8, 1.0, 850},
        {"tout en bas de l'écran", {Item(u"a", u"b")}, 8, 1.0, 895},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Each case has its own controller, so the widths tried, the text scale and the panel's
        // position start afresh.
        QuilTooltip controleur(&maFenetre);
        controleur.MetsCadreVisibleEcran(QRect(0, 0, 1200, 900));
        controleur.MetsFacteurEchelle(1.0);
        controleur.setTextSizeMultiplier(c.echelle);
        // The panel must be in place before the refresh, because the room left below it limits the
        // page's height.
        controleur.panneau()->move(100, c.basPanneau < 0 ? 50 : c.basPanneau);
        TooltipCocoa bulle(&controleur);
        bulle.MetsContenu(Tooltip::kCorrections | Tooltip::kExplication);
        bulle.MetsItems(c.items);
        bulle.ChargeHTML(Page(c.paragraphes, kPhrase), UniChaine(u"/tmp"));
        bulle.RafraichisAffichage();
        // The page is laid out at the next turn of the event loop, the panel still at its old size.
        const QRect panneauAvant = controleur.panneau()->geometry();
        QCoreApplication::processEvents();

        QuilTooltipBulle* editeur = controleur.editeur();
        ASSERT_FALSE(editeur->isHidden());
        const double b = controleur.clippedBorderWidth();
        // The 11 points are the margins and the gap between the columns, as for a bubble without a
        // page.
        const double colonnes =
            controleur.matriceGraphie()->width() + controleur.matriceMessage()->width() + 11;
        const double L = colonnes - 2 * b;
        // Widths grow with the logarithm of the text scale, more slowly than the text. At 1.5, k
        // is about 1.405: the preferred width becomes ceil(445 * 1.405) = 626 and the step 42
        // instead of 30.
        const double k = 1 + std::log(c.echelle);
        const std::vector<double>& essais = controleur.DonneLargeursEssayees();
        ASSERT_FALSE(essais.empty());
        // The first width tried is the preferred one, unless the columns need more.
        EXPECT_EQ(essais.front(), std::max(L, std::ceil(445 * k)));
        // The page never narrower than the columns less twice the border, centred by it.
        EXPECT_GE(editeur->width(), L);
        EXPECT_EQ(editeur->x(), b);
        // The panel takes the wider of the two: the columns with their margins, or the page with a
        // border on each side.
        EXPECT_EQ(controleur.panneau()->width(),
                  std::max<int>(static_cast<int>(colonnes), editeur->width() + 2 * b));

        // This keeps the two cases of a single paragraph with a short message, where the page is
        // free to shrink.
        if (c.paragraphes == 1 && c.items[0].note.Longueur() < 10) {
            // Steps of rint(30 k), while the page stays wider than e times its height.
            const double pas = std::rint(-30 * k);
            for (std::size_t i = 1; i < essais.size(); ++i)
                EXPECT_EQ(essais[i] - essais[i - 1], pas);
            // At least three widths were tried, so the loop above did compare steps.
            EXPECT_GT(essais.size(), 2u);
            // The half added to e leaves room for the page being measured in whole points after
            // the last step.
            EXPECT_LE(editeur->width() / editeur->hauteur_contenu(), e + 0.5);
            EXPECT_LT(editeur->width(), 445 * k);
        }
        if (c.items[0].note.Longueur() > 10) {
            // The columns are wider than the preferred width: the page takes their width.
            EXPECT_EQ(editeur->width(), static_cast<int>(L));
            // The columns' width is also the lower limit, so there is nothing to narrow and a
            // single width is tried.
            EXPECT_EQ(essais.size(), 1u);
        }
        if (c.paragraphes == 400) {
            // Four hundred paragraphs exceed the screen, so the height is capped at the 900 points
            // of its visible frame and the rest is reached with the scroll bar.
            EXPECT_EQ(controleur.DonneHauteurAvantDebord(), 900);
            EXPECT_TRUE(editeur->ascenseurMontre());
        } else {
            // This includes the two pages shortened near the bottom of the screen: that cut alone
            // does not bring up the scroll bar.
            EXPECT_FALSE(editeur->ascenseurMontre());
        }
        if (c.basPanneau >= 0) {
            // What would reach below the screen's visible bottom is given up, down to 20 points.
            const double avant = controleur.DonneHauteurAvantDebord();
            // The panel's geometry from before the layout is used because the panel has since
            // grown. What remains for the page is 900 less the old bottom edge: a panel 25 high at
            // 850 ends at 875 and leaves 25 points.
            const double debord = panneauAvant.y() + panneauAvant.height() + avant - 900;
            // If the page did not overflow, the checks below would not exercise the cut at all.
            ASSERT_GT(debord, 0);
            EXPECT_EQ(editeur->height(), std::max(20.0, std::floor(avant - debord)));
            EXPECT_LT(editeur->height(), avant);
            // At 895 at most 5 points remain under the panel's top, so the minimum of 20 has to
            // apply.
            if (c.basPanneau > 890) {
                EXPECT_EQ(editeur->height(), 20);
            }
        }
    }
}

TEST_F(FenetreBulle, TrianglesEtEchelleDuTexte) {
    Montre(Tooltip::kCorrections | Tooltip::kExplication, {Item(u"chats", u"Accord")},
           Page(1, "Explication."));
    // Items and a page: the single row's triangle is open.
    EXPECT_EQ(monControleur.matriceMessage()->triangleDeRangee(0), QStringLiteral("▼"));
    // No new page is given and the explanation is left out of the contents, which is enough to
    // close the triangle again.
    Montre(Tooltip::kCorrections, {Item(u"chats", u"Accord")});
    EXPECT_EQ(monControleur.matriceMessage()->triangleDeRangee(0), QStringLiteral("▶"));

    // The scale is changed while the bubble is already filled, and must reach both columns and the
    // page without another refresh.
    monControleur.setTextSizeMultiplier(1.5);
    EXPECT_DOUBLE_EQ(monControleur.matriceGraphie()->echelle(), 1.5);
    EXPECT_DOUBLE_EQ(monControleur.matriceMessage()->echelle(), 1.5);
    EXPECT_DOUBLE_EQ(monControleur.editeur()->textSizeMultiplier(), 1.5);
}

TEST_F(FenetreBulle, PoliceDesStyles) {
    struct Cas {
        int style;
        bool gras;
        QRgb couleur;
    };
    // Bold goes with styles 1, 3 and 4, red with 2 and 4, and green with 3 alone.
    const Cas cas[] = {{0, false, qRgb(0, 0, 0)},
                       {1, true, qRgb(0, 0, 0)},
                       {2, false, qRgb(0xED, 0, 0)},
                       {3, true, qRgb(0, 0x78, 0)},
                       {4, true, qRgb(0xED, 0, 0)}};
    for (const Cas& c : cas) {
        QFont police;
        QColor couleur;
        // The font and colour are filled in through the arguments; the returned value tells
        // whether the style is known.
        ASSERT_TRUE(monControleur.appliqueFonte(c.style, police, couleur));
        EXPECT_EQ(police.bold(), c.gras) << c.style;
        EXPECT_EQ(couleur.rgb(), c.couleur) << c.style;
    }
    // The unusual size of 33 would reveal any write to the font. An unknown style must return
    // false and leave it as it was.
    QFont police(QStringLiteral("Sans"), 33);
    QColor couleur(Qt::blue);
    EXPECT_FALSE(monControleur.appliqueFonte(7, police, couleur));
    EXPECT_EQ(police.pointSize(), 33);
}

TEST_F(FenetreBulle, ImagesDeLaBulle) {
    // Three rows, with the middle one current, put an ordinary row on each side of the current one
    // in the picture.
    Montre(Tooltip::kCorrections, {Item(u"chats", u"Accord du nom", 0), Item(u"chat", u"(correct)", 0, true),
                                   Item(u"chas", u"Autre forme")});
    // grab() renders the widget into a pixmap even when it is not on screen, so the panel need not
    // be shown.
    QImage items = monControleur.panneau()->grab().toImage();
    ASSERT_FALSE(items.isNull());
    EXPECT_TRUE(items.save(DossierImages() + QStringLiteral("/bulle-items.png")));
    // The messages area is painted yellow, the corrections area grey.
    const QRect m = monControleur.matriceMessage()->geometry();
    // The tests compare colour channels instead of exact colours: yellow has clearly more red than
    // blue, while grey has nearly as much of each.
    const QColor jaune = items.pixelColor(m.right() - 2, m.bottom());
    EXPECT_GT(jaune.red(), jaune.blue() + 40);
    // At x = 2 the pixel lies in the 4-point left margin, before the corrections column, so no
    // text can alter its colour.
    const QColor gris = items.pixelColor(2, items.height() / 2);
    EXPECT_NEAR(gris.red(), gris.blue(), 6);

    // A second bubble takes over the same controller and panel, replacing the three rows with one
    // row and a page.
    TooltipCocoa bulle(&monControleur);
    bulle.MetsContenu(Tooltip::kCorrections | Tooltip::kExplication);
    bulle.MetsItems({Item(u"chats", u"Accord du nom", 4)});
    // The page comes from an XML description this time, not from ready-made HTML. The text of its
    // description element must be found again in the page.
    bulle.AfficheXML(UniChaine(
        u"<bulle jeton=\"1\" langue=\"fr\"><detection regle=\"fr.gram.accord\" genre=\"1\" "
        u"categorie=\"grammaire\">"
        u"<titre>Accord du nom</titre><description>Après « les », le nom se met au pluriel.</description>"
        u"<correction>chats</correction></detection></bulle>"));
    bulle.RafraichisAffichage();
    QCoreApplication::processEvents();
    QImage avecPage = monControleur.panneau()->grab().toImage();
    EXPECT_TRUE(avecPage.save(DossierImages() + QStringLiteral("/bulle-items-explication.png")));
    // The page must more than make up for the loss of two rows, since the first picture had three.
    EXPECT_GT(avecPage.height(), items.height());
    EXPECT_TRUE(monControleur.editeur()->toPlainText().contains(QStringLiteral("le nom se met au pluriel")));
}

// A window controller whose addresses for the desktop are noted instead.
class QuilTooltipNotant : public QuilTooltip {
public:
    using QuilTooltip::QuilTooltip;
    std::vector<QString> lancees;

protected:
    // The override stops the address from reaching the desktop, so running the test opens no
    // browser, and keeps it as text for comparison.
    void lanceAdresse(const QUrl& adresse) override { lancees.push_back(adresse.toString()); }
};

TEST(QuilTooltip, AdressesDeLaPage) {
    // The process number in the name keeps two runs at the same time out of each other's folder.
    const QString dossier =
        QDir::temp().filePath(QStringLiteral("quillane-bulle-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dossier + QStringLiteral("/aide"));
    QFile autre(dossier + QStringLiteral("/aide/autre.html"));
    // The file has to exist on disk, because following the link loads its content into the page.
    ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
    autre.write("<p>Autre page</p>");
    autre.close();
    QWidget fenetre;
    QuilTooltipNotant controleur(&fenetre);
    TooltipCocoa bulle(&controleur);
    bulle.MetsContenu(Tooltip::kExplication);
    // The second argument is the page's folder. Relative addresses such as aide/autre.html are
    // resolved against it.
    bulle.ChargeHTML(UniChaine(u"<p>Page</p>"), DepuisQString(dossier));

    // A file of the bubble's folder opens in the page.
    EXPECT_TRUE(controleur.decidePolicyForNavigation(QUrl(QStringLiteral("aide/autre.html")),
                                                     QuilTooltip::kLienSuivi));
    EXPECT_TRUE(controleur.editeur()->toPlainText().contains(QStringLiteral("Autre page")));
    EXPECT_TRUE(controleur.lancees.empty());
    // Outside the folder, or on the web: the desktop.
    controleur.decidePolicyForNavigation(QUrl(QStringLiteral("../ailleurs.html")), QuilTooltip::kLienSuivi);
    controleur.decidePolicyForNavigation(QUrl(QStringLiteral("https://example.org/a")),
                                         QuilTooltip::kAutreNavigation);
    ASSERT_EQ(controleur.lancees.size(), 2u);
    EXPECT_FALSE(controleur.lancees[0].contains(QStringLiteral("/aide/")));
    EXPECT_EQ(controleur.lancees[1], QStringLiteral("https://example.org/a"));
    // A form sent: nothing at all.
    EXPECT_FALSE(controleur.decidePolicyForNavigation(QUrl(QStringLiteral("https://example.org/f")),
                                                      QuilTooltip::kFormulaireEnvoye));
    EXPECT_EQ(controleur.lancees.size(), 2u);
    QDir(dossier).removeRecursively();
}

// ---- Through the real corrector's controller

class FenetreAvecBulle : public FenetreEnregistreuse {
public:
    explicit FenetreAvecBulle(FenCorrecteurCocoa& fenetre) : maFenetreQt(fenetre) {}
    // The controller asks its window for the bubble. Passing the request to the Qt window gives it
    // a real one, while the other calls stay with the base class.
    Tooltip* CreeTooltip() override { return maFenetreQt.CreeTooltip(); }

private:
    FenCorrecteurCocoa& maFenetreQt;
};

// The journal belongs to the fixture and is held by reference, so it must outlive this object. The
// controller owns the object and is destroyed in TearDown, before the fixture's members.
class LiensEnregistres : public CtrlCorrecteurImpl::LiensModules {
public:
    explicit LiensEnregistres(std::vector<std::string>& journal) : monJournal(journal) {}
    void OuvreDictionnaires(int ouvrage, const UniChaine& mot, DocumentAppli*,
                            const InterfaceAnalex_MotResultat*, int module, eLangue) override {
        // One line per call holds the work, the word and the module, which lets a test compare the
        // whole call at once. The document, the analysis result and the language are left out.
        monJournal.push_back("dictionnaires " + std::to_string(ouvrage) + " «" + mot.EnUTF8() + "» module " +
                             std::to_string(module));
    }

private:
    std::vector<std::string>& monJournal;
};

class BulleDuCorrecteur : public Controleur {
protected:
    // Builds the whole chain, from the controller to its bubble, and returns once the document is
    // analysed. The bubble is null if the controller has none of this class, so callers must check
    // it.
    TooltipCocoa* Ouvre(const std::u16string& texte) {
        Scripte("langue | fr\n");
        monControleur = std::make_unique<CtrlCorrecteurImpl>(kLangueIndefinie, nullptr);
        maFenetreQt = std::make_unique<FenCorrecteurCocoa>(monControleur.get());
        // The window receives the same text as the document opened below, so character positions
        // agree between the two.
        maFenetreQt->addText(QString::fromStdU16String(texte), Qt::black, -1);
        maFenetreQt->rafraichisTexte(true);
        auto fenetre = std::make_unique<FenetreAvecBulle>(*maFenetreQt);
        // The plain pointer is taken before the window is moved into the controller, which then
        // owns it.
        maFenetre = fenetre.get();
        monControleur->MetsFenetre(std::move(fenetre));
        // The action may still be called after TearDown has released the controller, hence the
        // test before using it.
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        EXPECT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        // Nothing after this point runs before the analysis has finished, so its results cannot
        // change the bubble during a test.
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        monControleur->MetsLiensModules(std::make_unique<LiensEnregistres>(mesLiens));
        return dynamic_cast<TooltipCocoa*>(monControleur->DonneBulle());
    }
    void TearDown() override {
        // The controller owns the window that refers to maFenetreQt, so it must go first. Left to
        // the destructors, the order would be reversed, because the members of this class are
        // destroyed before those of its base.
        monControleur.reset();
        maFenetreQt.reset();
        Controleur::TearDown();
    }

    std::unique_ptr<FenCorrecteurCocoa> maFenetreQt;
    std::vector<std::string> mesLiens;
};

TEST_F(BulleDuCorrecteur, LiensDeLaPageEtDoubleClic) {
    TooltipCocoa* bulle = Ouvre(u"Un chat dort.");
    ASSERT_NE(bulle, nullptr);
    QuilTooltip& controleur = *maFenetreQt->quilTooltip();
    EXPECT_EQ(bulle->DonneControleur(), &controleur);
    bulle->MetsContenu(Tooltip::kNatureFonction);
    // Once the XML is read, the word is the literal text <b>&amp;. Put into the page without
    // escaping, it would turn into a bold tag and a lone ampersand.
    bulle->AfficheXML(
        UniChaine(u"<analyse jeton=\"1\" langue=\"fr\" alternative=\"0\">"
                  u"<mot forme=\"&lt;b&gt;&amp;amp;\" lemme=\"chat\" categorie=\"nom\" classe=\"1\"/>"
                  u"</analyse>"));
    bulle->RafraichisAffichage();
    bulle->Affiche(20, 30);
    QCoreApplication::processEvents();
    QuilTooltipBulle* editeur = controleur.editeur();
    // The document's word shows as written, never as markup.
    EXPECT_TRUE(editeur->toPlainText().contains(QStringLiteral("<b>&amp;")))
        << editeur->toPlainText().toStdString();

    // The lemma is a word link: a click on it reaches the controller's word links.
    const QStringList liens = editeur->positions_liens().split(QLatin1Char(';'));
    ASSERT_EQ(liens.size(), 1);
    const QStringList n = liens.front().split(QLatin1Char(','));
    // The click aims at the middle of the link: 40,12,30,14 gives the point (55, 19).
    const QPoint milieu(static_cast<int>(n[0].toDouble() + n[2].toDouble() / 2),
                        static_cast<int>(n[1].toDouble() + n[3].toDouble() / 2));
    // The click is sent to the viewport because that is the widget which receives the mouse in a
    // Qt scroll area.
    QTest::mouseClick(editeur->viewport(), Qt::LeftButton, Qt::NoModifier, milieu);
    ASSERT_EQ(mesLiens.size(), 1u);
    // The link passes an empty word and module -1, unlike the double click below, which passes the
    // selected word and module 4.
    EXPECT_TRUE(mesLiens[0].starts_with("dictionnaires 17 «» module -1")) << mesLiens[0];

    // "double_clique": the page's selection is looked up, and the page does not change.
    const QTextCursor curseur = editeur->document()->find(QStringLiteral("chat"));
    ASSERT_FALSE(curseur.isNull()) << editeur->toPlainText().toStdString();
    editeur->setTextCursor(curseur);
    EXPECT_EQ(editeur->selection(), QStringLiteral("chat"));
    // The page's HTML is kept to prove that the lookups leave the page as it is.
    const QString avant = editeur->toHtml();
    // False means that no navigation takes place, even though the lookup itself has been made.
    EXPECT_FALSE(controleur.decidePolicyForNavigation(QUrl(QStringLiteral("quilinfobulle:double_clique")),
                                                      QuilTooltip::kLienSuivi));
    ASSERT_EQ(mesLiens.size(), 2u);
    EXPECT_EQ(mesLiens[1], "dictionnaires 17 «chat» module 4");
    EXPECT_EQ(editeur->toHtml(), avant);

    // A double click in the page selects a word there and looks it up the same way.
    QTest::mouseDClick(editeur->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 10));
    ASSERT_EQ(mesLiens.size(), 3u);
    EXPECT_FALSE(editeur->selection().isEmpty());
    // The word is read back from the selection, because which word lies under the clicked point
    // depends on the font.
    EXPECT_EQ(mesLiens[2], "dictionnaires 17 «" + editeur->selection().toStdString() + "» module 4");
    EXPECT_EQ(editeur->toHtml(), avant);
    // A form sent or a reload: nothing.
    EXPECT_FALSE(controleur.decidePolicyForNavigation(QUrl(QStringLiteral("quilinfobulle:lien_mot_chien")),
                                                      QuilTooltip::kRechargement));
    EXPECT_EQ(mesLiens.size(), 3u);
}

TEST_F(BulleDuCorrecteur, PassageVersLaBulleEtSouris) {
    TooltipCocoa* bulle = Ouvre(u"Un chat dort.");
    ASSERT_NE(bulle, nullptr);
    QuilTooltip& controleur = *maFenetreQt->quilTooltip();
    maFenetreQt->fenetre()->resize(500, 300);
    // The window has to be shown, since the bubble's visibility is checked further on and a child
    // of a hidden window is not visible.
    maFenetreQt->fenetre()->show();
    // Positions 3 to 7, the end excluded, cover "chat" in "Un chat dort."
    bulle->MetsCible(3, 7, nullptr, nullptr, nullptr, 1, false);
    bulle->MetsContenu(Tooltip::kCorrections);
    bulle->MetsItems({Item(u"chats", u"Accord")});
    bulle->RafraichisAffichage();
    // Displaying the bubble also starts the tracking of its panel and creates the zone in the text
    // view. The checks that follow cover the panel, the tag and the zone together.
    bulle->Affiche(20, 40);
    EXPECT_TRUE(bulle->EstVisible());
    EXPECT_EQ(maFenetreQt->tooltip(), controleur.panneau());
    EXPECT_NE(controleur.monTagSuivi(), 0);
    EXPECT_NE(maFenetreQt->textView()->DonneZonePont(), nullptr);

    // Enter and leave events are made by hand, so the test does not depend on where the real
    // pointer is. sendEvent handles them before returning, which allows them to live on the stack.
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), controleur.panneau()->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(controleur.panneau(), &entree);
    EXPECT_TRUE(maFenetreQt->sourisDansTooltip());
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(controleur.panneau(), &sortie);
    EXPECT_FALSE(maFenetreQt->sourisDansTooltip());

    // Hiding must undo everything the display set up. A tag or zone left behind would keep
    // following a bubble that is no longer there.
    bulle->Cache();
    EXPECT_FALSE(bulle->EstVisible());
    EXPECT_EQ(controleur.monTagSuivi(), 0);
    EXPECT_EQ(maFenetreQt->textView()->DonneZonePont(), nullptr);
}

} // namespace
