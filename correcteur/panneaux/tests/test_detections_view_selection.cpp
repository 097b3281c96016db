// The list of detections in the user's work, over a real controller with the scripted engine: which
// selections reach the controller and which do not, a row hidden by a truncated group shown when the
// controller asks for it, the arrows past a truncated group, the copy of rows as RTF and plain text,
// the pop-ups' choices, double clicks, clicks on titles and truncation rows, and the context menus.

#include "ControleurEssai.h"
#include "FenetreCocoaEssai.h"
#include "application/documents/FormatRTF.h"
#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/CellulesDetections.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/ModeleDetections.h"
#include "correcteur/panneaux/ObjetDetection.h"
#include "correcteur/panneaux/TableViewCorr.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The recording window, with the list's part handed to a real list, as the corrector window does:
// the controller's rebuilds and selections reach the list, and the list says what is selected.
class FenetreAvecListe : public FenetreEnregistreuse {
public:
    void RafraichisListeDetections() override {
        FenetreEnregistreuse::RafraichisListeDetections();
        if (liste)
            liste->rafraichisListeDetections();
    }
    void SelectionneDetectionDansListe(ElementLDD* element, bool ouvreFermeParent) override {
        FenetreEnregistreuse::SelectionneDetectionDansListe(element, ouvreFermeParent);
        if (liste)
            liste->selectionneDetectionDansListe(element, ouvreFermeParent);
    }
    void DonneDetectionsSelectionnees(std::vector<ElementLDD*>& elements) const override {
        if (liste)
            liste->donneDetectionsSelectionnees(elements);
    }

    DetectionsView* liste = nullptr;
};

// The grammar section first, of three rows: "dorrt" with two readings (a pop-up), "mange" and "finit";
// then the spelling section: "chienn", without correction, twice (identical cases).
const char* const kScriptDetectionsViewSelection = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | grammaire | fr.gram.x | dort | Accord | Accord du verbe\n"
                            "alternative | 2 | dors\n"
                            "phrase | Les chats mange.\n"
                            "detection | 2 | 1 | grammaire | fr.gram.y | mangent\n"
                            "phrase | Ils finit tard.\n"
                            "detection | 1 | 1 | grammaire | fr.gram.z | finissent\n"
                            "phrase | Un chienn court.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.y | -\n"
                            "phrase | Le chienn dort.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.y | -\n";
const std::u16string kTexteDetectionsViewSelection =
    u"Le chat dorrt. Les chats mange. Ils finit tard. Un chienn court. Le chienn dort.";

class ListeSelection : public Controleur {
protected:
    void TearDown() override {
        if (maFenetreListe)
            maFenetreListe->liste = nullptr;
        maListe.reset();
        Controleur::TearDown();
    }

    // The controller over the text, with the list shown in its window.
    DetectionsView& Ouvre(const char* script = kScriptDetectionsViewSelection, const std::u16string& texte = kTexteDetectionsViewSelection) {
        Scripte(script);
        auto fenetre = std::make_unique<FenetreAvecListe>();
        maFenetreListe = fenetre.get();
        CreeAvec(std::move(fenetre));
        OuvreDocumentEssai(texte, true);

        maListe = std::make_unique<DetectionsView>();
        fenetreCocoa.mesDefauts = &defauts;
        fenetreCocoa.monControleur = monControleur.get();
        maListe->setFenCorrecteur(&fenetreCocoa);
        maListe->setCtrlCorrecteur(monControleur.get());
        maListe->resize(420, 400);
        maListe->show();
        QApplication::processEvents();
        maFenetreListe->liste = maListe.get();
        return *maListe;
    }

    // The sentence and token of a word.
    std::pair<int, int> Position(const char* mot) {
        for (int i = 0; i < monControleur->DonneFlux().DonneNombreAffichees(); ++i)
            if (const int jeton = JetonDuMot(monControleur->DonneFlux().DonneAffichee(i), mot); jeton >= 0)
                return {i, jeton};
        return {-1, -1};
    }
    std::pair<int, int> PositionCourante() const {
        return {monControleur->DonneIndiceCourante(), monControleur->DonneJetonCourant()};
    }
    std::vector<ElementLDD*> Selection() {
        std::vector<ElementLDD*> elements;
        maListe->donneDetectionsSelectionnees(elements);
        return elements;
    }
    // Where the user clicks the row of an element (its first column).
    QPoint Centre(const ElementLDD* element, int colonne = 0) {
        return maListe->outline()->visualRect(maListe->IndexDe(element).siblingAtColumn(colonne)).center();
    }
    void Clique(const ElementLDD* element, Qt::KeyboardModifiers touches = {}) {
        QTest::mouseClick(maListe->outline()->viewport(), Qt::LeftButton, touches, Centre(element));
    }
    // The rows the outline shows, one text each, depth first with two blanks a level.
    std::vector<std::string> Rangees(const QModelIndex& parent = QModelIndex(),
                                     const std::string& marge = "") {
        std::vector<std::string> textes;
        ModeleDetections& modele = *maListe->modele();
        for (int i = 0; i < modele.rowCount(parent); ++i) {
            const QModelIndex index = modele.index(i, 0, parent);
            textes.push_back(marge + index.data().toString().toStdString());
            if (maListe->outline()->isExpanded(index))
                for (const std::string& t : Rangees(index, marge + "  "))
                    textes.push_back(t);
        }
        return textes;
    }

    // The first row, depth first, whose text is `texte` (collapsed rows included), and its element.
    QModelIndex Trouve(const char* texte, const QModelIndex& parent = QModelIndex()) {
        ModeleDetections& modele = *maListe->modele();
        for (int i = 0; i < modele.rowCount(parent); ++i) {
            const QModelIndex index = modele.index(i, 0, parent);
            if (index.data().toString() == QString::fromUtf8(texte))
                return index;
            if (const QModelIndex trouve = Trouve(texte, index); trouve.isValid())
                return trouve;
        }
        return QModelIndex();
    }
    ElementLDD* Element(const char* texte) { return maListe->modele()->ElementDe(Trouve(texte)); }
    static ElementLDDParent* Section(ElementLDD* element) {
        ElementLDDParent* parent = element ? element->DonneParentVisible() : nullptr;
        while (parent && !parent->EstTitreDeSection())
            parent = parent->DonneParentVisible();
        return parent;
    }
    // The section shows its first `limite` rows, then a row for the others.
    void Tronque(ElementLDDParent& section, int limite) {
        section.MetsLimiteTroncage(limite);
        section.MetsModeTroncage(ElementLDDParent::kTroncageReduit);
        maListe->rafraichisListeDetections();
    }
    bool Corrige() const { return monDocument->monTexte != kTexteDetectionsViewSelection; }

    FenetreCocoaEssai fenetreCocoa;
    DefautsEnMemoire defauts;
    FenetreAvecListe* maFenetreListe = nullptr;
    std::unique_ptr<DetectionsView> maListe;
};

// The list hands the controller only what the user selects: a selection the list makes itself (a
// programmatic one, a rebuild, the controller's own request) stays with the list, and the controller's
// request to select another row while it handles the user's choice is ignored.
TEST_F(ListeSelection, SeuleLaSelectionDeLUtilisateurVaAuControleurEtSonEchoEstIgnore) {
    DetectionsView& liste = Ouvre();
    ElementLDD* dorrt = Element("dorrt");
    ElementLDD* mange = Element("mange");
    ElementLDD* finit = Element("finit");
    ASSERT_TRUE(dorrt && mange && finit);
    const auto avant = PositionCourante();

    liste.outline()->selectionModel()->select(liste.IndexDe(mange), QItemSelectionModel::ClearAndSelect |
                                                                        QItemSelectionModel::Rows);
    liste.rafraichisListeDetections();
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{mange});
    liste.selectionneDetectionDansListe(finit, false);
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{finit});
    EXPECT_EQ(PositionCourante(), avant);

    Clique(mange);
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{mange});
    EXPECT_EQ(PositionCourante(), Position("mange"));

    // While the controller selects the word in the text, the text asks the list for another row.
    int echos = 0;
    maFenetre->monEchoSelection = [&] {
        ++echos;
        liste.selectionneDetectionDansListe(dorrt, false);
    };
    Clique(finit);
    EXPECT_GE(echos, 1);
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{finit});
    EXPECT_EQ(PositionCourante(), Position("finit"));
    // Once the controller is done, its requests are followed again, and not handed back.
    maFenetre->monEchoSelection = nullptr;
    liste.selectionneDetectionDansListe(dorrt, false);
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{dorrt});
    EXPECT_EQ(PositionCourante(), Position("finit"));
    liste.selectionneDetectionDansListe(nullptr, false);
    EXPECT_TRUE(Selection().empty());
}

// A word chosen in the text whose row a truncated group hides: the group shows all its rows, and the
// row is selected.
TEST_F(ListeSelection, UneRangeeCacheeParUnGroupeTronqueLOuvrePuisEstSelectionnee) {
    DetectionsView& liste = Ouvre();
    ElementLDD* finit = Element("finit");
    ElementLDDParent* erreurs = Section(finit);
    ASSERT_NE(erreurs, nullptr);
    Tronque(*erreurs, 1);
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"Erreurs (3)", "  dorrt", "  et 2 autres…",
                                                   "Mots inconnus (1)", "  chienn"}));
    EXPECT_FALSE(liste.IndexDe(finit).isValid());

    liste.selectionneDetectionDansListe(finit, false);
    EXPECT_EQ(erreurs->DonneModeTroncage(), ElementLDDParent::kTroncageDeplie);
    EXPECT_EQ(Rangees()[3], "  finit");
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{finit});
}

// With the flag of a click on a bubble's case count, a case shows or hides the identical cases: the
// open multiple detection folds and its row is selected; asked again, it opens and the case is.
TEST_F(ListeSelection, LeDrapeauDuNombreDeCasOuvreEtFermeLaDetectionMultiple) {
    DetectionsView& liste = Ouvre();
    const QModelIndex multiple = Trouve("chienn");
    ASSERT_TRUE(multiple.isValid());
    ElementLDD* elementMultiple = liste.modele()->ElementDe(multiple);
    ElementLDD* cas = liste.modele()->ElementDe(liste.modele()->index(1, 0, multiple));
    ASSERT_NE(cas, nullptr);
    struct Etape {
        bool ouverte;
        ElementLDD* selectionnee;
    };
    for (const Etape& e : {Etape{true, cas}, Etape{false, elementMultiple}, Etape{true, cas}}) {
        liste.selectionneDetectionDansListe(cas, true);
        EXPECT_EQ(liste.outline()->isExpanded(liste.IndexDe(elementMultiple)), e.ouverte);
        EXPECT_EQ(Selection(), std::vector<ElementLDD*>{e.selectionnee});
    }
    // Without the flag a hidden case selects the first row that shows it; a section title selects none.
    liste.outline()->collapse(liste.IndexDe(elementMultiple));
    liste.selectionneDetectionDansListe(cas, false);
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{elementMultiple});
    liste.selectionneDetectionDansListe(Section(elementMultiple), false);
    EXPECT_TRUE(Selection().empty());
}

// Down or up past the row "et 2 autres…" of a truncated group opens the group before the selection
// moves; the move of the window's command does not open it and goes on to the next row the user may
// select.
TEST_F(ListeSelection, LesFlechesPassantUnGroupeTronqueLOuvrentMaisPasLaNavigationDeLaFenetre) {
    DetectionsView& liste = Ouvre();
    ElementLDD* dorrt = Element("dorrt");
    ElementLDD* mange = Element("mange");
    ElementLDD* finit = Element("finit");
    ElementLDD* chienn = Element("chienn");
    ElementLDDParent* erreurs = Section(dorrt);
    struct Cas {
        const char* nom;
        ElementLDD* depart;
        std::function<void()> deplace;
        int mode;
        ElementLDD* arrivee;
    };
    const Cas cas[] = {
        {"navigation vers le bas", dorrt, [&] { liste.navigueDansListe(1); },
         ElementLDDParent::kTroncageReduit, chienn},
        {"navigation vers le haut", chienn, [&] { liste.navigueDansListe(-1); },
         ElementLDDParent::kTroncageReduit, dorrt},
        {"flèche vers le bas", dorrt, [&] { QTest::keyClick(liste.outline(), Qt::Key_Down); },
         ElementLDDParent::kTroncageDeplie, mange},
        {"flèche vers le haut", chienn, [&] { QTest::keyClick(liste.outline(), Qt::Key_Up); },
         ElementLDDParent::kTroncageDeplie, finit},
    };
    for (const Cas& c : cas) {
        Tronque(*erreurs, 1);
        liste.selectionneDetectionDansListe(c.depart, false);
        c.deplace();
        EXPECT_EQ(erreurs->DonneModeTroncage(), c.mode) << c.nom;
        EXPECT_EQ(Selection(), std::vector<ElementLDD*>{c.arrivee}) << c.nom;
    }
    // The window's move is the user's: the controller follows it.
    Tronque(*erreurs, 1);
    liste.selectionneDetectionDansListe(nullptr, false);
    liste.selectionneDetectionDansListe(dorrt, false);
    EXPECT_NE(PositionCourante(), Position("mange"));
    erreurs->MetsModeTroncage(ElementLDDParent::kTroncageDeplie);
    liste.rafraichisListeDetections();
    liste.navigueDansListe(1);
    EXPECT_EQ(PositionCourante(), Position("mange"));
}

// Copying rows gives each row's text, a tab and its correction (every proposal of a pop-up, joined by
// "/"), a newline after each row when there are several; the same text as RTF.
TEST_F(ListeSelection, LaCopieDonneLeTexteEtLeMemeTexteEnRTF) {
    DetectionsView& liste = Ouvre();
    struct Cas {
        std::vector<const char*> rangees;
        std::u16string texte;
    };
    const Cas cas[] = {
        {{"dorrt", "mange"}, u"dorrt\tdort/dors\nmange\tmangent\n"},
        {{"dorrt"}, u"dorrt\tdort/dors"},
    };
    for (const Cas& c : cas) {
        QItemSelection selection;
        for (const char* rangee : c.rangees)
            selection.select(Trouve(rangee), Trouve(rangee).siblingAtColumn(1));
        liste.outline()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        QApplication::clipboard()->clear();
        liste.outline()->copy();
        const QMimeData* donnees = QApplication::clipboard()->mimeData();
        ASSERT_NE(donnees, nullptr);
        EXPECT_EQ(donnees->text().toStdU16String(), c.texte);
        ASSERT_TRUE(donnees->hasFormat(QStringLiteral("text/rtf")));
        const QByteArray rtf = donnees->data(QStringLiteral("text/rtf"));
        EXPECT_EQ(FormatRTF::Lis(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())))
                      .DonneTexte(),
                  c.texte);
    }
    // Nothing to copy: nothing written.
    QMimeData vide;
    EXPECT_FALSE(liste.outlineViewWriteItemsToPasteboard(*liste.outline(), {}, vide));
    EXPECT_TRUE(vide.formats().isEmpty());
}

// The second proposal chosen in a row's pop-up becomes its current choice and is applied at once.
TEST_F(ListeSelection, LeChoixDUnePropositionDansLePopUpLAppliqueAussitot) {
    DetectionsView& liste = Ouvre();
    ElementLDD* dorrt = Element("dorrt");
    QStringList offerts;
    liste.outline()->MetsOuvertureMenu([&](const QStringList& choix, int, const QPoint&) {
        offerts = choix;
        return 1;
    });
    QTest::mouseClick(liste.outline()->viewport(), Qt::LeftButton, {}, Centre(dorrt, 1));
    EXPECT_EQ(offerts, (QStringList{QStringLiteral("dort"), QStringLiteral("dors")}));
    // The row shows the word corrected, and the proposal chosen.
    const QModelIndex rangee = liste.IndexDe(dorrt);
    EXPECT_EQ(rangee.data().toString(), QStringLiteral("dors"));
    const QVariantMap valeur = rangee.siblingAtColumn(1).data(DelegueCellulesVues::kRoleValeurObjet).toMap();
    EXPECT_EQ(valeur.value(QStringLiteral("choixCourant")).toInt(), 1);
    EXPECT_EQ(monDocument->monTexte,
              u"Le chat dors. Les chats mange. Ils finit tard. Un chienn court. Le chienn dort.");
}

// A double click corrects the row, except in the case-count badge of a multiple detection and on a
// title; on a row that cannot be corrected it opens the window's menu of kind 2.
TEST_F(ListeSelection, UnDoubleClicCorrigeSaufDansLaPastilleEtSurUnTitre) {
    DetectionsView& liste = Ouvre();
    OutlineViewCorr& outline = *liste.outline();
    ElementLDD* mange = Element("mange");
    ElementLDDParent* erreurs = Section(mange);
    // The badge of the multiple detection, where the outline draws it.
    const auto pastille = [&] {
        const QModelIndex multiple = Trouve("chienn");
        QStyleOptionViewItem option;
        option.rect = outline.visualRect(multiple);
        option.widget = &outline;
        auto* cellule =
            dynamic_cast<CelluleCorrection*>(outline.DonneDelegueCellules()->DonneCellule(multiple, option));
        EXPECT_NE(cellule, nullptr);
        const VueCelluleNbCas& badge = *cellule->vueNbCas();
        EXPECT_TRUE(badge.clicEstDansOvale(QPointF(badge.rect().center())));
        return option.rect.topLeft() + badge.geometry().center();
    };
    struct Cas {
        const char* nom;
        std::function<QPoint()> point;
        bool corrige;
        std::vector<int> menus;
    };
    const Cas cas[] = {
        {"pastille", pastille, false, {}},
        {"titre", [&] { return outline.visualRect(liste.IndexDe(erreurs)).center(); }, false, {}},
        // A row that can only be ignored: the window's menu of its verbs instead.
        {"sans correction", [&] { return Centre(Element("chienn")); }, false, {2}},
        {"texte", [&] { return Centre(mange); }, true, {}},
    };
    for (const Cas& c : cas) {
        fenetreCocoa.menus.clear();
        const QPoint point = c.point();
        QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(outline.viewport(), Qt::LeftButton, {}, point);
        EXPECT_EQ(Corrige(), c.corrige) << c.nom;
        EXPECT_EQ(fenetreCocoa.menus, c.menus) << c.nom;
        // Each click on a title opens or folds it: twice, it is as it was.
        EXPECT_TRUE(outline.isExpanded(liste.IndexDe(erreurs))) << c.nom;
    }
    EXPECT_EQ(monDocument->monTexte,
              u"Le chat dorrt. Les chats mangent. Ils finit tard. Un chienn court. Le chienn dort.");
}

// A click on "et 2 autres…" shows the group's other rows; a click on a section title folds or opens
// it, with its rows too when Alt is held; the context menus are the window's, kind 1 on a row and 3
// below the rows.
TEST_F(ListeSelection, ClicsSurLesRangeesDeTroncageEtLesTitresEtMenusContextuels) {
    DetectionsView& liste = Ouvre();
    OutlineViewCorr& outline = *liste.outline();
    ElementLDDParent* erreurs = Section(Element("dorrt"));
    Tronque(*erreurs, 1);
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {},
                      outline.visualRect(Trouve("et 2 autres…")).center());
    EXPECT_EQ(erreurs->DonneModeTroncage(), ElementLDDParent::kTroncageDeplie);
    EXPECT_TRUE(Selection().empty());

    const QModelIndex multiple = Trouve("chienn");
    outline.expand(multiple);
    const QModelIndex inconnus = Trouve("Mots inconnus (1)");
    struct Cas {
        Qt::KeyboardModifiers touches;
        bool section;
        bool multiple;
    };
    for (const Cas& c : {Cas{{}, false, true}, Cas{{}, true, true}, Cas{Qt::AltModifier, false, false},
                         Cas{Qt::AltModifier, true, true}}) {
        QTest::mouseClick(outline.viewport(), Qt::LeftButton, c.touches,
                          outline.visualRect(inconnus).center());
        EXPECT_EQ(outline.isExpanded(inconnus), c.section);
        EXPECT_EQ(outline.isExpanded(multiple), c.multiple);
    }

    for (const auto& [point, type] : {std::pair{outline.visualRect(Trouve("mange")).center(), 1},
                                      std::pair{QPoint(20, outline.viewport()->height() - 5), 3}}) {
        fenetreCocoa.menus.clear();
        QContextMenuEvent evenement(QContextMenuEvent::Mouse, point, outline.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(outline.viewport(), &evenement);
        EXPECT_EQ(fenetreCocoa.menus, std::vector<int>{type});
    }
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{Element("mange")});
}

// The table of the free search: the user's choice of a row goes to the controller, the list's own does
// not, and the controller's request selects the row of its element.
TEST_F(ListeSelection, LaTableDuContexteTransmetEtRecoitLaSelection) {
    DetectionsView& liste = Ouvre();
    monControleur->MetsChaineRecherche(UniChaine(u"chienn"));
    monControleur->EffectueRecherche();
    QApplication::processEvents();
    ASSERT_EQ(liste.modeListeDetections(), DetectionsView::kModeContexte);
    QTableView& table = *liste.tableDetectionsAvecContexte();
    ASSERT_EQ(table.model()->rowCount(), 2);
    ElementLDDParent* racine = monControleur->DonneRacineListeDetections();

    const std::size_t avant = maFenetre->mesSelections.size();
    liste.selectionneDetectionDansListe(racine->DonneEnfant(1), false);
    EXPECT_EQ(table.selectionModel()->selectedRows(0).value(0).row(), 1);
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{racine->DonneEnfant(1)});
    EXPECT_EQ(maFenetre->mesSelections.size(), avant);

    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(table.model()->index(0, 1)).center());
    EXPECT_EQ(Selection(), std::vector<ElementLDD*>{racine->DonneEnfant(0)});
    ASSERT_GT(maFenetre->mesSelections.size(), avant);
    int debut = 0, fin = 0;
    ASSERT_TRUE(racine->DonneEnfant(0)->DonneEtendueStyle(debut, fin));
    EXPECT_EQ(maFenetre->mesSelections.back(), std::make_pair(debut, fin));
}

} // namespace
