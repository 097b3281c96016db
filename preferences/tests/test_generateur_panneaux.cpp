// The panel generator over fixture trees: what each structural kind of node becomes, the language
// pages of panels with and without scrolling and the switch between them, group separators, rows in
// the columns of their group, blocks, spacers and house panes, and the weak hold of the controller's
// maps on the views, whichever of the view and the controller goes first. A fixture panel is rendered
// offscreen into the build folder.

#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "fondation/qt/FlippedClipView.h"
#include "fondation/qt/Separateurs.h"
#include "preferences/DesactivableTextField.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "preferences/VuePreferenceLayoutDelegate.h"
#include "preferences/VuePreferenceViewController.h"
#include "vitrane/BoutonFiltre.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A context held in memory: it stores the panel and the preferred language, and has no settings
// objects and no window to give. The tests read languePreferee() back from it to see what the
// generator wrote while building or after a click.
class ContexteGenerateurEssai : public ContexteInterfacePreferences {
public:
    Reglage* panneau() const override { return monPanneau; }
    void setPanneau(Reglage* panneau) override { monPanneau = panneau; }
    ReglagesQuillane* reglages() const override { return nullptr; }
    Reglages* racine() const override { return nullptr; }
    eLangue languePreferee() const override { return maLangue; }
    void setLanguePreferee(eLangue langue) override { maLangue = langue; }
    // Null is a legal answer and means that house panes are not kept: the generator must then make
    // a new pane at each construction. With gardePanneaux true, the panes stay in this map, which
    // outlives the controllers of a test.
    PanneauxMaison* panneauxMaison() override { return gardePanneaux ? &panneaux : nullptr; }
    bool validerChangements() override { return true; }
    QWidget* window() const override { return nullptr; }
    bool estContextuel() const override { return false; }

    bool gardePanneaux = false;
    PanneauxMaison panneaux;

private:
    Reglage* monPanneau = nullptr;
    // As long as no language is set, the generator takes the language of the panel's first page in
    // the tree and writes it here.
    eLangue maLangue = kLangueIndefinie;
};

// The generator, with the multilingual display the test chooses.
class GenerateurEssai : public VuePreferenceViewController {
public:
    using VuePreferenceViewController::VuePreferenceViewController;
    using VuePreferenceViewController::enregistre;
    // Has to be set before the first call to view(), because the language bar is decided while the
    // view is built. Genere does it in that order.
    bool multilingue = false;

protected:
    bool affichageMultilingue() const override { return multilingue; }
};

// Keeps the default layout and only counts language changes, so that a test can tell one
// notification from none or from two.
class DispositionEssai : public VuePreferenceDefaultLayoutDelegate {
public:
    void didChangeLangue() override { ++changementsLangue; }
    int changementsLangue = 0;
};

// A house pane: a label of a given width; counts what the generator asks of it.
struct CompteursPanneau {
    int crees = 0;
    int reglagesRecus = 0;
};
// Global because the panes are made by registered factories and owned by the controller or the
// context: a test holds no pane it could ask.
CompteursPanneau gCompteurs;

// The label is made on demand and held weakly. Once placed, it belongs to the widget tree, which
// may delete it while the pane itself is kept for another construction.
class PanneauMaisonEssai : public PanneauPreferencesMaison {
public:
    explicit PanneauMaisonEssai(int largeur, QString texte) : maLargeur(largeur), monTexte(std::move(texte)) {
        ++gCompteurs.crees;
    }
    // A view with a parent is left to that parent. One that was never placed has no other owner
    // and is deleted here. If the widget tree went first, the QPointer is already null and nothing
    // is deleted twice.
    ~PanneauMaisonEssai() override {
        if (maVue && !maVue->parentWidget())
            delete maVue.data();
    }
    bool sauvegarderPreferences() override { return true; }
    QWidget* view() override {
        // Also true when an earlier panel deleted the label: a kept pane then makes a new one, so
        // it can be placed in a second construction.
        if (!maVue) {
            auto* etiquette = new QLabel(monTexte);
            etiquette->setFixedWidth(maLargeur);
            // The tests find the pane's view in the generated tree by this name.
            etiquette->setObjectName(QStringLiteral("vuePanneauMaison"));
            maVue = etiquette;
        }
        return maVue;
    }
    // Called for a pane just made as well as for a kept one, so two constructions count 2 in both
    // cases.
    void setReglage(Reglage*) override { ++gCompteurs.reglagesRecus; }

private:
    int maLargeur;
    QString monTexte;
    QPointer<QWidget> maVue;
};

// The controllers made by Genere work on contexte and disposition, which are members of the
// fixture. A controller is local to its test and so goes before them.
class Generateur : public ::testing::Test {
protected:
    // The counters and the pane registry belong to the whole process, not to one test: the
    // counters are zeroed here, and the names registered here are withdrawn in TearDown.
    void SetUp() override {
        gCompteurs = {};
        // Each width is different, so a column width found in a test tells which pane fills it. A
        // house pane node refers to its factory by its title.
        for (const auto& [nom, largeur] : {std::pair{"EssaiLarge", 110}, std::pair{"EssaiEtroit", 80},
                                           std::pair{"ComplementsUtilisateur", 170}}) {
            const QString texte = QString::fromUtf8(nom);
            // The factory is called long after this loop has ended, so it holds its own copies of
            // the width and the text.
            RegistrePanneauxMaison::Enregistre(nom, [largeur, texte](Reglage&) {
                return std::make_unique<PanneauMaisonEssai>(largeur, texte);
            });
        }
    }
    void TearDown() override {
        for (const char* nom : {"EssaiLarge", "EssaiEtroit", "ComplementsUtilisateur"})
            RegistrePanneauxMaison::Retire(nom);
    }

    // Takes the kind as an int so that a test can also ask for kinds it has no enumerator for,
    // such as 27. The tests hold only the root in a unique_ptr; a node made with a parent is left
    // to that parent.
    static Reglage* Noeud(int type, const char16_t* titre, Reglage* parent, unsigned attributs = 0) {
        return new Reglage(static_cast<eTypeReglage>(type), UniChaine(titre), parent, UniChaine(), {}, 0, attributs);
    }
    // The integer is read according to the kind of node: the language of a page, the height of a
    // spacer, the position of a slider or the chosen value of a menu.
    static Reglage* Entier(int type, const char16_t* titre, Reglage* parent, int valeur) {
        return new ReglageDeTypeEntier(static_cast<eTypeReglage>(type), UniChaine(titre), parent, UniChaine(), {},
                                       valeur);
    }
    // A language page with one titled group. The group's title differs by language, so finding its
    // label, and whether it is visible, tells which page was built and which one is shown.
    static Reglage* Page(Reglage* panneau, eLangue langue) {
        Reglage* page =
            Entier(eTypeReglageSousPanneauLangue, langue == kFrancais ? u"FRANÇAIS" : u"ANGLAIS", panneau, langue);
        Noeud(eTypeReglageGroupe, langue == kFrancais ? u"Groupe français" : u"Groupe anglais", page);
        return page;
    }

    // Prepares a controller without building anything: the caller's first view() does that. The
    // multilingual flag lives in the derived class, so the base constructor could not have read
    // it. Anything else the construction depends on, such as the preferred language, must be in
    // the context before view() is called.
    std::unique_ptr<GenerateurEssai> Genere(Reglage* panneau, bool multilingue = false) {
        contexte.setPanneau(panneau);
        auto vc = std::make_unique<GenerateurEssai>(contexte);
        vc->multilingue = multilingue;
        vc->setLayoutDelegate(&disposition);
        return vc;
    }

    // The texts of the labels under a view, in the order of the tree.
    static QStringList Etiquettes(QWidget* vue) {
        // findChildren goes down the whole tree and also returns hidden widgets, so a title
        // missing from this list was never built, not merely hidden. The house panes are plain
        // QLabels and do not appear here.
        QStringList textes;
        for (auto* e : vue->findChildren<DesactivableTextField*>())
            textes << VersQString(e->DonneTexte());
        return textes;
    }

    ContexteGenerateurEssai contexte;
    DispositionEssai disposition;
};

// One tree holds the structural kinds side by side, so the checks can follow the nesting from the
// outer column down to a spacer, and see that the kinds without a view leave no gap or separator
// behind.
TEST_F(Generateur, ChaqueGenreStructurelDonneSaVueEtLesAutresRien) {
    std::unique_ptr<Reglage> racine(Noeud(eTypeReglageGroupe, u"Général", nullptr));
    Reglage* sansScroll = Noeud(eTypeReglagePanneauSansDefilement, u"Sans défilement", racine.get());
    Reglage* titre = Noeud(eTypeReglageGroupe, u"Titré", sansScroll);
    Reglage* rangee = Noeud(eTypeReglageRangee, u"", titre);
    Noeud(eTypeReglagePanneauMaison, u"EssaiLarge", rangee);
    Noeud(eTypeReglagePanneauMaison, u"EssaiEtroit", rangee);
    Reglage* sansTitre = Noeud(eTypeReglageGroupe, u"", sansScroll);
    Reglage* plat = Noeud(eTypeReglageBloc, u"", sansTitre, Reglage::kAttributBlocSansRetrait);
    Reglage* retrait = Noeud(eTypeReglageBloc, u"", sansTitre);
    // The node's value is the height of the spacer, here 12.
    Entier(eTypeReglageEspaceur, u"", retrait, 12);
    Reglage* avecScroll = Noeud(eTypeReglagePanneau, u"Défilant", racine.get());
    Page(avecScroll, kFrancais);
    Page(avecScroll, kAnglais);
    // Kinds that make nothing, whatever they hold.
    for (int type : {0, 1, 9, 27}) {
        // Placed among the groups of the panel without scrolling: if one of these kinds made a
        // view, that panel would have more than the four subviews counted below. The group inside
        // shows that the generator does not go down into such a node either.
        Reglage* rien = Noeud(type, u"Rien", sansScroll);
        Noeud(eTypeReglageGroupe, u"Caché", rien);
    }
    contexte.gardePanneaux = true;
    auto vc = Genere(racine.get());
    // The view is given no parent here, so it stays with the controller and goes with it at the
    // end of the test.
    QWidget* vue = vc->view();
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vc->view(), vue) << "construite une fois";
    auto* global = qobject_cast<DCConteneurAutoLayout*>(vue);
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->estColonne());

    // The outer group: its title, then its children's column.
    auto* general = qobject_cast<DCConteneurAutoLayout*>(vc->vueSelonReglage(racine.get()));
    ASSERT_NE(general, nullptr);
    const auto sousVuesGlobal = global->DonneSousVues();
    ASSERT_EQ(sousVuesGlobal.size(), 2u);
    EXPECT_EQ(VersQString(static_cast<DesactivableTextField*>(sousVuesGlobal[0])->DonneTexte()),
              QStringLiteral("Général"));
    EXPECT_EQ(sousVuesGlobal[1], general);

    // The panel without scrolling: a padded column of its own, without frame.
    auto* local = qobject_cast<DCConteneurAutoLayout*>(vc->vueSelonReglage(sansScroll));
    // A panel is found through its node: the controller's map gives the column that holds the
    // panel's content, whatever stands around it.
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->parentWidget(), general);
    EXPECT_EQ(local->padding(), QMargins(20, 20, 20, 20));
    EXPECT_EQ(local->espacement(), QSize(8, 8));
    // Its groups: no separator before the first, one before the second, untitled as it is.
    const auto sousVuesLocal = local->DonneSousVues();
    // Four subviews: the title "Titré", its group, the separator, and the untitled group. The
    // untitled group gets no label but still gets its separator.
    ASSERT_EQ(sousVuesLocal.size(), 4u);
    EXPECT_NE(qobject_cast<DesactivableTextField*>(sousVuesLocal[0]), nullptr);
    EXPECT_EQ(sousVuesLocal[1], vc->vueSelonReglage(titre));
    EXPECT_NE(qobject_cast<SeparateurHorizontal*>(sousVuesLocal[2]), nullptr);
    EXPECT_EQ(sousVuesLocal[3], vc->vueSelonReglage(sansTitre));

    // The row's views, in columns 0 and 1 of the row and of the group.
    auto* groupeTitre = qobject_cast<DCConteneurAutoLayout*>(vc->vueSelonReglage(titre));
    ASSERT_NE(groupeTitre, nullptr);
    ASSERT_EQ(groupeTitre->DonneSousVues().size(), 1u);
    auto* vueRangee = qobject_cast<DCConteneurAutoLayout*>(groupeTitre->DonneSousVues()[0]);
    ASSERT_NE(vueRangee, nullptr);
    EXPECT_FALSE(vueRangee->estColonne());
    ASSERT_EQ(vueRangee->DonneSousVues().size(), 2u);
    // The widths come from the panes' fixed widths, 110 and 80. With this single row, the columns
    // of the group are exactly those of the row; reading them on the group shows that the row
    // reports its columns to it.
    EXPECT_EQ(vueRangee->DonneLargeurColonne(0), 110);
    EXPECT_EQ(vueRangee->DonneLargeurColonne(1), 80);
    EXPECT_EQ(groupeTitre->DonneLargeurColonne(0), 110);
    EXPECT_EQ(groupeTitre->DonneLargeurColonne(1), 80);

    // Blocks: flush with attribute 512, indented without; a spacer of 12 is 12 points high.
    auto* groupeSansTitre = qobject_cast<DCConteneurAutoLayout*>(vc->vueSelonReglage(sansTitre));
    ASSERT_NE(groupeSansTitre, nullptr);
    // Rows and blocks are reached by their position among the subviews, since the controller's map
    // does not know them.
    const auto blocs = groupeSansTitre->DonneSousVues();
    ASSERT_EQ(blocs.size(), 2u);
    auto* vuePlat = qobject_cast<DCConteneurAutoLayout*>(blocs[0]);
    auto* vueRetrait = qobject_cast<DCConteneurAutoLayout*>(blocs[1]);
    ASSERT_TRUE(vuePlat && vueRetrait);
    EXPECT_EQ(vuePlat->padding().left(), 0);
    EXPECT_EQ(vueRetrait->padding().left(), VuePreferenceDefaultLayoutDelegate::kIndentation);
    EXPECT_EQ(vc->vueSelonReglage(plat), nullptr) << "un bloc n’est pas dans les tables";
    ASSERT_EQ(vueRetrait->DonneSousVues().size(), 1u);
    QWidget* espace = vueRetrait->DonneSousVues()[0];
    // Hint, minimum and maximum are all 12, so the layout can neither stretch nor squeeze the
    // spacer.
    EXPECT_EQ(espace->sizeHint().height(), 12);
    EXPECT_EQ(espace->minimumHeight(), 12);
    EXPECT_EQ(espace->maximumHeight(), 12);

    // The scrolling panel: a white frame holding the scroll view, whose document is the local column.
    auto* localScroll = qobject_cast<DCConteneurAutoLayout*>(vc->vueSelonReglage(avecScroll));
    ASSERT_NE(localScroll, nullptr);
    // Searched under the outer group, which holds both panels: finding one scroll view also shows
    // that the panel without scrolling has none.
    const auto scrolls = general->findChildren<FlippedClipView*>();
    ASSERT_EQ(scrolls.size(), 1);
    // For a scrolling panel the map gives the document inside the scroll view, not the outer
    // frame. Going up from there: column, scroll view, frame, outer group.
    EXPECT_EQ(scrolls[0]->widget(), localScroll);
    auto* cadre = qobject_cast<QFrame*>(scrolls[0]->parentWidget());
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->frameShape(), QFrame::Box);
    EXPECT_EQ(cadre->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(cadre->parentWidget(), general);

    // Nothing of the kinds that make nothing, nor of their subtrees.
    EXPECT_FALSE(Etiquettes(vue).contains(QStringLiteral("Caché")));
    EXPECT_FALSE(Etiquettes(vue).contains(QStringLiteral("Rien")));
    // The groups are "Général", "Titré", the untitled one and the one in each of the two pages.
    // Language pages, rows, blocks, the spacer and the house panes add no entry.
    EXPECT_EQ(vc->vuesSelonReglages().size(), 7u); // 5 groups, 2 panels
}

// Language pages: a table of trees, preferred languages and multilingual displays.
TEST_F(Generateur, PagesDeLanguesDUnPanneauDefilant) {
    // The display order of the pages depends on the language the tests run in, so it is read here
    // rather than assumed.
    const eLangue interface = Traductions::DonneLanguePourApplicationCourante();
    const struct Cas {
        const char* nom;
        std::vector<int> enfants; // 10 + language for a page, 5 for a group
        bool multilingue;
        eLangue preferee;
        // Whether the widgets named "barreLangues" and "separateurLangues" are expected. One page
        // has them only with the multilingual display; two pages have them with or without it.
        bool barre, separateur;
        int boutons;
        eLangue affichee; // the page shown; kLangueIndefinie: none
        // The preference is replaced only when it was undefined. With a single English page and
        // French preferred, English is shown but the preference stays French; with two pages,
        // English first, and no preference, it becomes English.
        eLangue prefereeApres;
    } cas[] = {
        {"premier enfant groupe", {5, 10 + kFrancais}, true, kFrancais, false, false, 0, kLangueIndefinie, kFrancais},
        {"une page sans multilingue", {10 + kAnglais}, false, kFrancais, false, false, 0, kAnglais, kFrancais},
        {"une page multilingue", {10 + kAnglais}, true, kFrancais, true, true, 0, kAnglais, kFrancais},
        {"deux pages, préférée 0", {10 + kAnglais, 10 + kFrancais}, false, kLangueIndefinie, true, true, 2, kAnglais,
         kAnglais},
        {"deux pages, préférée 1", {10 + kAnglais, 10 + kFrancais}, false, kFrancais, true, true, 2, kFrancais,
         kFrancais},
        {"deux pages, préférée 2", {10 + kFrancais, 10 + kAnglais}, true, kAnglais, true, true, 2, kAnglais, kAnglais},
    };
    for (const Cas& c : cas) {
        // In each turn the controller is declared after the tree and so goes before the nodes its
        // maps refer to.
        SCOPED_TRACE(c.nom);
        std::unique_ptr<Reglage> panneau(Noeud(eTypeReglagePanneau, u"Panneau", nullptr));
        std::map<eLangue, Reglage*> pages;
        for (int enfant : c.enfants) {
            if (enfant == 5) {
                Noeud(eTypeReglageGroupe, u"Groupe seul", panneau.get());
            } else {
                // Undoes the coding of the table: 10 + kAnglais gives kAnglais back. The page is
                // remembered by language so that it can be compared with langueCourante().
                const auto langue = static_cast<eLangue>(enfant - 10);
                pages[langue] = Page(panneau.get(), langue);
            }
        }
        contexte.setLanguePreferee(c.preferee);
        auto vc = Genere(panneau.get(), c.multilingue);
        QWidget* vue = vc->view();
        ASSERT_NE(vue, nullptr);
        vue->resize(400, 300);
        // isVisible() is true only once the ancestors are shown, and the positions compared
        // further down need a layout that has been carried out; hence the show and the event loop
        // turn.
        vue->show();
        QCoreApplication::processEvents();

        auto* barre = vue->findChild<QWidget*>(QStringLiteral("barreLangues"));
        auto* separateur = vue->findChild<QWidget*>(QStringLiteral("separateurLangues"));
        EXPECT_EQ(barre != nullptr, c.barre);
        EXPECT_EQ(separateur != nullptr, c.separateur);
        const auto boutons = vue->findChildren<BoutonFiltre*>();
        ASSERT_EQ(boutons.size(), c.boutons);
        EXPECT_EQ(contexte.languePreferee(), c.prefereeApres);
        // The current language is given as the page's node, and is null when the panel has no
        // language page to show, as when its first child is a group.
        EXPECT_EQ(vc->langueCourante(), c.affichee == kLangueIndefinie ? nullptr : pages[c.affichee]);

        // The page shown and those hidden.
        for (const auto& [langue, page] : pages) {
            const QString titre = langue == kFrancais ? QStringLiteral("Groupe français") : QStringLiteral("Groupe anglais");
            if (c.affichee == kLangueIndefinie) {
                EXPECT_FALSE(Etiquettes(vue).contains(titre)) << "une page après un groupe ne donne rien";
                continue;
            }
            DesactivableTextField* etiquette = nullptr;
            for (auto* e : vue->findChildren<DesactivableTextField*>())
                if (VersQString(e->DonneTexte()) == titre)
                    etiquette = e;
            ASSERT_NE(etiquette, nullptr) << titre.toStdString();
            // The label itself is not hidden on the other page, its container is; isVisible()
            // takes the ancestors into account and so sees it.
            EXPECT_EQ(etiquette->isVisible(), langue == c.affichee) << titre.toStdString();
        }
        if (c.boutons == 2) {
            // The interface language's button first; the preferred one on, its page's container shown.
            EXPECT_EQ(vc->reglageSelonVue(boutons[0])->DonneValeurEntier(), interface);
            for (BoutonFiltre* bouton : boutons) {
                Reglage* page = vc->reglageSelonVue(bouton);
                ASSERT_NE(page, nullptr);
                const bool affichee = page->DonneValeurEntier() == c.affichee;
                EXPECT_EQ(bouton->isChecked(), affichee);
                ASSERT_NE(vc->conteneurSelonBoutonLangue(bouton), nullptr);
                // Each button has its own container, and only the container of the checked button
                // is not hidden. Both pages are therefore built at once, and a switch only shows
                // and hides.
                EXPECT_EQ(vc->conteneurSelonBoutonLangue(bouton)->isHidden(), !affichee);
            }
        } else if (c.barre) {
            // One page, multilingual: its name as a plain label above the separator.
            auto* etiquette = vue->findChild<DesactivableTextField*>(QStringLiteral("etiquetteLangue"));
            ASSERT_NE(etiquette, nullptr);
            EXPECT_EQ(VersQString(etiquette->DonneTexte()), QStringLiteral("ANGLAIS"));
            EXPECT_EQ(etiquette->font().pointSizeF(), 12);
            // The bar must end above the bottom of the separator, which only means something after
            // the layout done above.
            EXPECT_LT(barre->geometry().bottom(), separateur->geometry().bottom());
        }
    }
}

// Both tree orders are tried with both kinds of panel, so that one of the two orders always
// requires the generator to place the second page of the tree first.
TEST_F(Generateur, LaPageDeLaLangueDeLInterfaceVientDAbord) {
    const eLangue interface = Traductions::DonneLanguePourApplicationCourante();
    const eLangue autre = interface == kFrancais ? kAnglais : kFrancais;
    for (const auto& ordre : {std::pair{interface, autre}, std::pair{autre, interface}}) {
        for (int type : {eTypeReglagePanneau, eTypeReglagePanneauSansDefilement}) {
            std::unique_ptr<Reglage> panneau(Noeud(type, u"Panneau", nullptr));
            Page(panneau.get(), ordre.first);
            Page(panneau.get(), ordre.second);
            // Reset in every turn, because the construction of the turn before wrote a language
            // into the shared context.
            contexte.setLanguePreferee(kLangueIndefinie);
            auto vc = Genere(panneau.get());
            QWidget* vue = vc->view();
            ASSERT_NE(vue, nullptr);
            // The title of the page in the interface language: child 0 when that language comes
            // first in the tree, child 1 otherwise.
            const QString attendu = VersQString(panneau->DonneEnfant(ordre.first == interface ? 0 : 1)->DonneTitre());
            if (type == eTypeReglagePanneau) {
                const auto boutons = vue->findChildren<BoutonFiltre*>();
                ASSERT_EQ(boutons.size(), 2);
                EXPECT_EQ(boutons[0]->text(), attendu);
            } else {
                // A panel without scrolling switches its pages with a segmented control where a
                // scrolling one has a button for each page.
                auto* segments = vue->findChild<DCBoutonSegmente*>();
                ASSERT_NE(segments, nullptr);
                EXPECT_EQ(segments->label(0), attendu);
                // The keys of this map are segment positions, not languages or positions in the
                // tree. Key 0 is thus the interface language even when its page is the second
                // child.
                EXPECT_EQ(vc->panneauxSelonLangue().at(0).reglage->DonneValeurEntier(), interface);
            }
            // Preferred 0 became the tree's first page's language, whatever the display order.
            EXPECT_EQ(contexte.languePreferee(), ordre.first);
        }
    }
}

// Both kinds of panel must end in the same state after a click: the other page shown, the current
// node and the preferred language changed, and the layout delegate told once.
TEST_F(Generateur, ChangerDeLangueMontreLAutrePage) {
    for (int type : {eTypeReglagePanneau, eTypeReglagePanneauSansDefilement}) {
        SCOPED_TRACE(type);
        std::unique_ptr<Reglage> panneau(Noeud(type, u"Panneau", nullptr));
        Reglage* fr = Page(panneau.get(), kFrancais);
        Reglage* en = Page(panneau.get(), kAnglais);
        contexte.setLanguePreferee(kFrancais);
        // The delegate is shared by both turns, so its count starts again here.
        disposition.changementsLangue = 0;
        auto vc = Genere(panneau.get());
        QWidget* vue = vc->view();
        ASSERT_NE(vue, nullptr);
        vue->resize(400, 300);
        vue->show();
        EXPECT_EQ(vc->langueCourante(), fr);

        QWidget* pageFr = nullptr;
        QWidget* pageEn = nullptr;
        if (type == eTypeReglagePanneau) {
            BoutonFiltre* boutonEn = nullptr;
            for (auto* bouton : vue->findChildren<BoutonFiltre*>()) {
                // With two pages, the button that does not stand for the English node stands for
                // the French one, which gives the container to compare with.
                if (vc->reglageSelonVue(bouton) == en)
                    boutonEn = bouton;
                else
                    pageFr = vc->conteneurSelonBoutonLangue(bouton);
            }
            ASSERT_NE(boutonEn, nullptr);
            pageEn = vc->conteneurSelonBoutonLangue(boutonEn);
            boutonEn->click();
            EXPECT_TRUE(boutonEn->isChecked());
            for (auto* bouton : vue->findChildren<BoutonFiltre*>())
                EXPECT_EQ(bouton->isChecked(), bouton == boutonEn);
        } else {
            auto* segments = vue->findChild<DCBoutonSegmente*>();
            ASSERT_NE(segments, nullptr);
            // The English segment is 0 or 1 depending on the interface language, so its position
            // is looked up through the page's node.
            int segmentEn = -1;
            for (const auto& [index, page] : vc->panneauxSelonLangue()) {
                if (page.reglage == en) {
                    pageEn = page.panneau;
                    segmentEn = index;
                } else {
                    pageFr = page.panneau;
                }
            }
            // English must not be selected yet, otherwise the click below would change nothing and
            // prove nothing.
            EXPECT_NE(segments->selectedSegment(), segmentEn);
            segments->performClick(segmentEn);
            EXPECT_EQ(segments->selectedSegment(), segmentEn);
        }
        // Both containers must have been found before they are read; a null one stops the test
        // here.
        ASSERT_TRUE(pageFr && pageEn);
        EXPECT_TRUE(pageFr->isHidden());
        EXPECT_FALSE(pageEn->isHidden());
        EXPECT_EQ(vc->langueCourante(), en);
        EXPECT_EQ(contexte.languePreferee(), kAnglais);
        // Exactly one: building the panel does not count as a change of language, and the click is
        // reported only once.
        EXPECT_EQ(disposition.changementsLangue, 1);
    }
}

// The same panel is built twice. When the context keeps the panes, the first construction stores
// one and the second finds it, so one is made; when it does not, each construction makes its own,
// so two are.
TEST_F(Generateur, PanneauxMaisonGardesOuNeufsEtNomInconnu) {
    std::unique_ptr<Reglage> panneau(Noeud(eTypeReglagePanneauSansDefilement, u"Panneau", nullptr));
    Noeud(eTypeReglagePanneauMaison, u"ComplementsUtilisateur", panneau.get());
    const struct {
        bool garde;
        int creesApresDeux;
    } cas[] = {{true, 1}, {false, 2}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.garde);
        gCompteurs = {};
        contexte.gardePanneaux = c.garde;
        // The turn that keeps its pane leaves it in the map, and the next turn expects the map to
        // be empty.
        contexte.panneaux.clear();
        for (int construction = 0; construction < 2; ++construction) {
            auto vc = Genere(panneau.get());
            // Declared after the controller, so the view is deleted first at the end of each pass,
            // together with the label of the pane placed in it. A kept pane must therefore give a
            // new label in the second pass.
            std::unique_ptr<QWidget> vue(vc->view());
            ASSERT_NE(vue, nullptr);
            // The pane's view in the panel, whether it was made now or kept.
            EXPECT_NE(vue->findChild<QLabel*>(QStringLiteral("vuePanneauMaison")), nullptr);
        }
        EXPECT_EQ(gCompteurs.crees, c.creesApresDeux);
        EXPECT_EQ(gCompteurs.reglagesRecus, 2) << "le nœud redonné à chaque construction";
        EXPECT_EQ(contexte.panneaux.size(), c.garde ? 1u : 0u);
    }

    // An unknown name shows nothing.
    std::unique_ptr<Reglage> inconnu(Noeud(eTypeReglagePanneauSansDefilement, u"Panneau", nullptr));
    // No factory is registered under this title. The node is skipped without a placeholder, and
    // the panel still gets its column, which stays empty.
    Noeud(eTypeReglagePanneauMaison, u"PanneauInconnu", inconnu.get());
    gCompteurs = {};
    auto vc = Genere(inconnu.get());
    std::unique_ptr<QWidget> vue(vc->view());
    auto* local = qobject_cast<DCConteneurAutoLayout*>(vc->vueSelonReglage(inconnu.get()));
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->DonneSousVues().empty());
    EXPECT_EQ(gCompteurs.crees, 0);
}

// The view goes first (the list deletes what it placed), or the controller does: the maps never give a
// deleted view, and the controls of a view that outlives its controller call nobody.
TEST_F(Generateur, LaVueOuLeControleurPartEnPremier) {
    std::unique_ptr<Reglage> panneau(Noeud(eTypeReglagePanneau, u"Panneau", nullptr));
    Page(panneau.get(), kFrancais);
    Page(panneau.get(), kAnglais);
    contexte.setLanguePreferee(kFrancais);
    {
        auto vc = Genere(panneau.get());
        // Stands for the widget that receives the panel: as the parent, it owns the view and
        // deletes it with itself.
        auto hote = std::make_unique<QWidget>();
        vc->view()->setParent(hote.get());
        EXPECT_FALSE(vc->reglagesSelonVues().empty());
        hote.reset();
        // After its view was deleted, the controller answers null and does not build a second one.
        // The maps are emptied as well, so that a lookup by node cannot return a dangling pointer.
        EXPECT_EQ(vc->view(), nullptr);
        EXPECT_TRUE(vc->reglagesSelonVues().empty());
        EXPECT_TRUE(vc->vuesSelonReglages().empty());
        EXPECT_EQ(vc->vueSelonReglage(panneau.get()), nullptr);
        // A refresh may still arrive at that point; with no control recorded it has nothing to
        // touch.
        vc->rafraichirEtatReglages(false, true);
    }
    {
        auto hote = std::make_unique<QWidget>();
        auto vc = Genere(panneau.get());
        vc->view()->setParent(hote.get());
        // The view now has a parent, so it outlives its controller, and its language buttons with
        // it.
        vc.reset();
        const auto boutons = hote->findChildren<BoutonFiltre*>();
        ASSERT_EQ(boutons.size(), 2);
        // The English button is among those clicked: if a connection were left, the preferred
        // language would become English.
        for (BoutonFiltre* bouton : boutons)
            bouton->click();
        EXPECT_EQ(contexte.languePreferee(), kFrancais) << "plus personne n’écoute les boutons";
    }
    {
        // A view nobody placed goes with its controller.
        auto vc = Genere(panneau.get());
        // Weak, so that the test can see the deletion: without a parent, the view belongs to the
        // controller.
        QPointer<QWidget> vue = vc->view();
        vc.reset();
        EXPECT_TRUE(vue.isNull());
    }
}

// A refresh brings every recorded control back to its node's value, and leaves the language buttons.
TEST_F(Generateur, RafraichirRemetLesControlesAuxValeursDesReglages) {
    std::unique_ptr<Reglage> panneau(Noeud(eTypeReglagePanneau, u"Panneau", nullptr));
    Reglage* fr = Page(panneau.get(), kFrancais);
    Reglage* en = Page(panneau.get(), kAnglais);
    auto* oui = new ReglageDeTypeBooleen(eTypeReglageCaseACocher, UniChaine(u"Oui"), fr);
    oui->MetsValeurBooleen(true);
    Reglage* distance = Entier(eTypeReglageCurseur, u"Distance", fr, 4);
    Reglage* choix = Entier(eTypeReglageMenu, u"Choix", fr, 3);
    // English shown: a refresh that took the pages for settings would turn French's button (1) on.
    contexte.setLanguePreferee(kAnglais);
    auto vc = Genere(panneau.get());
    std::unique_ptr<QWidget> vue(vc->view());
    ASSERT_NE(vue, nullptr);
    // The three controls are made by hand and recorded through enregistre, which the test class
    // makes public. Their parent is the panel's view, which deletes them.
    auto* caseOui = new QCheckBox(vue.get());
    auto* curseur = new QSlider(vue.get());
    // Setting this range brings the slider from 0 to 1, so the 4 read later can only come from the
    // refresh.
    curseur->setRange(1, 5);
    auto* menu = new QComboBox(vue.get());
    for (int i = 1; i <= 4; ++i)
        menu->addItem(QString::number(i), i);
    vc->enregistre(caseOui, oui);
    vc->enregistre(curseur, distance);
    vc->enregistre(menu, choix);
    const auto boutons = vue->findChildren<BoutonFiltre*>();
    ASSERT_EQ(boutons.size(), 2);

    // Before this call the controls still have their initial states: unchecked, 1, and the first
    // item. The refresh reads the nodes and never the reverse.
    vc->rafraichirEtatReglages(false, false);
    EXPECT_TRUE(caseOui->isChecked());
    EXPECT_EQ(curseur->value(), 4);
    // A menu is matched by the data of its items, not by their position: the value 3 selects the
    // third item, whose index is 2.
    EXPECT_EQ(menu->currentData().toInt(), 3);
    for (BoutonFiltre* bouton : boutons)
        EXPECT_EQ(bouton->isChecked(), vc->reglageSelonVue(bouton) == en);

    oui->MetsValeurBooleen(false);
    distance->MetsValeurEntier(2);
    choix->MetsValeurEntier(9); // no item stands for it: none selected
    vc->rafraichirEtatReglages(false, false);
    EXPECT_FALSE(caseOui->isChecked());
    EXPECT_EQ(curseur->value(), 2);
    EXPECT_EQ(menu->currentIndex(), -1);
    // The recorded order: the panel's own views first, then the controls as they were recorded.
    const auto entrees = vc->reglagesSelonVues();
    // Checked first because size() is unsigned: with fewer than three entries the subtraction
    // below would wrap round to a huge index.
    ASSERT_GE(entrees.size(), 3u);
    EXPECT_EQ(entrees[entrees.size() - 3].first, caseOui);
    EXPECT_EQ(entrees[entrees.size() - 1].first, menu);
}

// The search starts at the node itself, so a group asked for a group returns itself. It then
// climbs, here from group to page to panel, and returns null once the root is passed.
TEST_F(Generateur, AncetreEtBoiteSimple) {
    std::unique_ptr<Reglage> panneau(Noeud(eTypeReglagePanneau, u"Panneau", nullptr));
    Reglage* page = Page(panneau.get(), kFrancais);
    Reglage* groupe = page->DonneEnfant(0);
    EXPECT_EQ(VuePreferenceViewController::trouveAncetreDe(groupe, eTypeReglagePanneau), panneau.get());
    EXPECT_EQ(VuePreferenceViewController::trouveAncetreDe(groupe, eTypeReglageGroupe), groupe);
    EXPECT_EQ(VuePreferenceViewController::trouveAncetreDe(groupe, eTypeReglageRangee), nullptr);
    // plainBox returns a widget without a parent, which the caller owns.
    std::unique_ptr<QWidget> boite(VuePreferenceViewController::plainBox());
    auto* cadre = qobject_cast<QFrame*>(boite.get());
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(cadre->autoFillBackground());
}

// A panel with two languages, groups, rows and blocks, as the preferences window would show it.
TEST_F(Generateur, RenduDUnPanneauGenere) {
    std::unique_ptr<Reglage> panneau(Noeud(eTypeReglagePanneau, u"Panneau", nullptr));
    for (eLangue langue : {kFrancais, kAnglais}) {
        Reglage* page = Entier(eTypeReglageSousPanneauLangue, langue == kFrancais ? u"FRANÇAIS" : u"ANGLAIS",
                               panneau.get(), langue);
        Reglage* premier = Noeud(eTypeReglageGroupe, u"<b>Présentation</b> des textes", page);
        Reglage* rangee = Noeud(eTypeReglageRangee, u"", premier);
        Noeud(eTypeReglagePanneauMaison, u"EssaiLarge", rangee);
        Noeud(eTypeReglagePanneauMaison, u"EssaiEtroit", rangee);
        Entier(eTypeReglageEspaceur, u"", premier, 12);
        Reglage* second = Noeud(eTypeReglageGroupe, u"Compléments", page);
        Reglage* bloc = Noeud(eTypeReglageBloc, u"", second);
        Noeud(eTypeReglagePanneauMaison, u"ComplementsUtilisateur", bloc);
        // A last group without title or content, to have the separator of an untitled group in the
        // picture too.
        Noeud(eTypeReglageGroupe, u"", page);
    }
    contexte.setLanguePreferee(kFrancais);
    contexte.gardePanneaux = false;
    // Built with the multilingual display on; with two pages the bar would be there in any case.
    auto vc = Genere(panneau.get(), true);
    std::unique_ptr<QWidget> vue(vc->view());
    ASSERT_NE(vue, nullptr);
    vue->resize(460, 320);
    vue->show();
    // Lets the layout settle before the picture is taken.
    QCoreApplication::processEvents();
    const QImage image = vue->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Something drawn on the frame's white: the buttons, the titles, the panes.
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sombres += qGray(image.pixel(x, y)) < 100;
    // A low threshold on purpose: 460 by 320 is 147,200 pixels, and 200 with a grey level under
    // 100 are enough to show that the picture is not just the white background. Fonts may differ
    // without failing the test.
    EXPECT_GT(sombres, 200);
    const QString chemin =
        QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS)).filePath(QStringLiteral("panneau-genere.png"));
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
}

} // namespace

// A house pane after the language pages belongs to every language: one view, below the pages, shown
// whichever page is, in a scrolling panel and in a fixed one.
TEST_F(Generateur, UnPanneauMaisonApresLesPagesEstCommunAuxLangues) {
    for (const int type : {eTypeReglagePanneau, eTypeReglagePanneauSansDefilement}) {
        SCOPED_TRACE(type);
        // The counters go back to zero for the second kind of panel, otherwise its single pane
        // would be counted as 2.
        gCompteurs = {};
        std::unique_ptr<Reglage> panneau(Noeud(type, u"Orthographe", nullptr));
        Page(panneau.get(), kFrancais);
        Page(panneau.get(), kAnglais);
        // A child of the panel itself, not of a page: this is what makes it common to the
        // languages.
        Noeud(eTypeReglagePanneauMaison, u"EssaiLarge", panneau.get());
        contexte.setLanguePreferee(kFrancais);
        auto vc = Genere(panneau.get());
        std::unique_ptr<QWidget> vue(vc->view());
        vue->resize(500, 400);
        vue->show();
        QCoreApplication::processEvents();
        // One pane made and one view placed for two pages: the generator does not repeat it for
        // each language.
        EXPECT_EQ(gCompteurs.crees, 1);
        EXPECT_EQ(vue->findChildren<QLabel*>(QStringLiteral("vuePanneauMaison")).size(), 1);
        auto* pane = vue->findChild<QLabel*>(QStringLiteral("vuePanneauMaison"));
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->isVisible());
        // Two pages, not three: the pane is no language.
        EXPECT_EQ(vc->langueCourante(), panneau->DonneEnfant(0));
        if (type == eTypeReglagePanneau) {
            EXPECT_EQ(vue->findChildren<BoutonFiltre*>().size(), 2u);
        } else {
            auto* segments = vue->findChild<DCBoutonSegmente*>();
            ASSERT_NE(segments, nullptr);
            // The pane adds no segment, just as it adds no button in the scrolling panel.
            EXPECT_EQ(segments->segmentCount(), 2);
        }
    }
}
