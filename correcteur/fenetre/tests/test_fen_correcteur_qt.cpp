// The corrector window as the controller drives it: the window's operations over its text, marks and
// highlights, its commands, its undo stack, its printing, and its life beside the controller.

#include "ControleurEssai.h"

#include "application/ReglagesQuillane.h"
#include "application/impression/UtilitairesImpression.h"
#include "application/modules/CtrlGuides.h"
#include "application/tests/FixtureAppli.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/fenetre/OperationUndo.h"
#include "fondrel/qt/ConversionsQt.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "correcteur/fenetre/qt/PanneauDetailsView.h"
#include "lexivor/PrefsLingPub.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"
#include "lexivor/Prisme.h"
#include "ImagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

// An undo operation that counts its runs; it may refuse.
class OperationComptee : public OperationUndo {
public:
    // Keeps references to the test's own counters, so a count can still be read once the undo
    // stack has deleted the operation. The counters are locals of the test body: the stack must be
    // emptied before the body ends, or the destructor would write to counters that are gone.
    OperationComptee(int& executions, int& destructions, bool reussit = true)
        : mesExecutions(executions), mesDestructions(destructions), monReussit(reussit) {}
    ~OperationComptee() override { ++mesDestructions; }
    // The run is counted even when it is refused, so a test can tell an operation that was tried
    // and failed from one that was never reached.
    bool Execute() override {
        ++mesExecutions;
        return monReussit;
    }
    bool EstGroupee() const override { return false; }
    UniChaine DonneLibelle() const override { return UniChaine("Correction"); }

private:
    int& mesExecutions;
    int& mesDestructions;
    bool monReussit;
};

// A controller with the real window facade.
class Facade : public Controleur {
protected:
    // Builds the controller, then the window on it, then hands the window over with MetsFenetre;
    // from there the controller owns it and maFacade only borrows it. Called again, it replaces
    // both.
    CtrlCorrecteurImpl& CreeAvecFacade() {
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        maFacade = new FenCorrecteurQt(monControleur.get());
        monControleur->MetsFenetre(static_cast<FenCorrecteur*>(maFacade));
        // Stands in for the wake-up that brings analysed sentences back to the controller. The
        // action stays installed after a test has reset monControleur, hence the check of the
        // pointer at each call.
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        return *monControleur;
    }
    // Goes through maFacade, so neither this nor Attributs may be called once monControleur has
    // been reset.
    FenCorrecteurCocoa& Cocoa() { return *maFacade->DonneControleurCocoa(); }
    const AttributsTemporaires& Attributs(int position) {
        return Cocoa().layoutManager()->temporaryAttributesAtCharacterIndex(position);
    }

public:
    // The colour of the text at a position (the cases of a table call it).
    QColor CouleurTexte(int position) {
        // QTextCursor::charFormat() gives the format of the character before the cursor, so the
        // cursor is set one further: for position 10 it stands at 11 and reads character 10.
        QTextCursor curseur(Cocoa().textView()->document());
        curseur.setPosition(position + 1);
        return curseur.charFormat().foreground().color();
    }

protected:
    // Dangles as soon as monControleur is reset; tests that reset it read nothing through it
    // afterwards.
    FenCorrecteurQt* maFacade = nullptr; // owned by the controller
};

// ---- The window's operations, as a table of cases

TEST_F(Facade, CodesDeCouleur) {
    // Codes 2, 3 and 4 have a colour of their own; the others tried here, below them (0, 1) and
    // above them (9), fall back to black instead of failing.
    const struct {
        int code;
        QRgb rgb;
    } cas[] = {{2, qRgb(0x7d, 0x7d, 0x7d)}, {3, qRgb(0xbb, 0xbb, 0xbb)}, {4, qRgb(0, 0, 0xff)},
               {0, qRgb(0, 0, 0)},          {1, qRgb(0, 0, 0)},          {9, qRgb(0, 0, 0)}};
    for (const auto& c : cas)
        EXPECT_EQ(FenCorrecteurQt::CouleurDeCode(c.code).rgb(), c.rgb) << c.code;
}

// The text has 34 characters: "enfants" takes 4 to 10, "jouent" 12 to 17, and the final full stop
// is at 33. The positions in the cases rest on this count, so a change of the text means working
// them out again.
TEST_F(Facade, OperationsSurLeTexte) {
    CreeAvecFacade();
    const UniChaine texte("Les enfants jouent dans le jardin.");
    // A case acts on the window, then checks it. The check also receives the fixture because
    // CouleurTexte reads the view's document, which the window facade does not give.
    struct Cas {
        const char* nom;
        std::function<void(FenCorrecteurQt&)> agit;
        std::function<void(Facade&, FenCorrecteurQt&)> verifie;
    };
    const Cas cas[] = {
        {"EffaceTexte -1 efface jusqu'à la fin", [](FenCorrecteurQt& f) { f.EffaceTexte(10, -1); },
         [](Facade&, FenCorrecteurQt& f) { EXPECT_EQ(f.DonneTexte(), UniChaine("Les enfant")); }},
        {"ColoreTexte prend une longueur", [](FenCorrecteurQt& f) { f.ColoreTexte(10, 5, 4); },
         [](Facade& t, FenCorrecteurQt&) {
             // The arguments are start, length and colour code: 10, 5 and 4 turn characters 10 to
             // 14 blue. Both neighbours, 9 and 15, are checked too, since reading the 5 as an end
             // position or going one too far would show there.
             EXPECT_NE(t.CouleurTexte(9).rgb(), qRgb(0, 0, 0xff));
             for (int i = 10; i < 15; ++i)
                 EXPECT_EQ(t.CouleurTexte(i).rgb(), qRgb(0, 0, 0xff)) << i;
             EXPECT_NE(t.CouleurTexte(15).rgb(), qRgb(0, 0, 0xff));
         }},
        {"RemplaceTexte garde la couleur du début",
         [](FenCorrecteurQt& f) {
             // The grey covers characters 4 to 11, all of "enfants" and the space after it. The
             // six letters of "petits" then replace seven, so they fill 4 to 9, and the check
             // looks at the first and the last of them.
             f.ColoreTexte(4, 8, 2);
             f.RemplaceTexte(4, 11, UniChaine("petits"));
         },
         [](Facade& t, FenCorrecteurQt& f) {
             EXPECT_EQ(f.DonneTexte(), UniChaine("Les petits jouent dans le jardin."));
             EXPECT_EQ(t.CouleurTexte(4).rgb(), qRgb(0x7d, 0x7d, 0x7d));
             EXPECT_EQ(t.CouleurTexte(9).rgb(), qRgb(0x7d, 0x7d, 0x7d));
         }},
        {"RemplaceTexte au-delà du texte n'invente pas de couleur",
         [](FenCorrecteurQt& f) { f.RemplaceTexte(34, 34, UniChaine(" Fin")); },
         [](Facade&, FenCorrecteurQt& f) { EXPECT_EQ(f.DonneSousChaine(30, 38), UniChaine("din. Fin")); }},
        {"DonneSousChaine lit une plage du texte, fins de paragraphe et espaces insécables compris",
         [](FenCorrecteurQt& f) { f.AjouteTexte(UniChaine(u"\rDeux\u00A0!\rTrois."), 0, 34); },
         [](Facade&, FenCorrecteurQt& f) {
             // The text is read as UTF-16 to compare exact code units: a paragraph end must come
             // back as a carriage return and the no-break space as itself.
             // QTextDocument::toPlainText() would give a line feed and an ordinary space.
             const std::u16string tout = f.DonneTexte().u16();
             ASSERT_EQ(tout, u"Les enfants jouent dans le jardin.\rDeux\u00A0!\rTrois.");
             // With the added lines the text has 48 characters. The ranges cover the start, the
             // old end at 34, a paragraph end alone, an empty range, a negative start, an end past
             // the text and a reversed range.
             const std::pair<int, int> plages[] = {{0, 3}, {30, 38}, {34, 35}, {33, 41}, {40, 47},
                                                   {12, 12}, {-4, 3}, {41, 99}, {20, 10}};
             for (const auto& [debut, fin] : plages) {
                 // The expected result is worked out apart from the window: start held within the
                 // text, end held between that start and the text's end. So {-4, 3} gives "Les",
                 // {41, 99} stops at 48, and {20, 10} becomes 20 to 20, an empty string; without
                 // the second bound b - a would be negative and wrap in substr.
                 const int a = std::clamp(debut, 0, static_cast<int>(tout.size()));
                 const int b = std::clamp(fin, a, static_cast<int>(tout.size()));
                 EXPECT_EQ(f.DonneSousChaine(debut, fin).u16(), tout.substr(static_cast<std::size_t>(a),
                                                                             static_cast<std::size_t>(b - a)))
                     << debut << ", " << fin;
             }
         }},
        {"SelectionneTexte avec indicateur sans défiler",
         [](FenCorrecteurQt& f) { f.SelectionneTexte(4, 12, false, false, false, 0, 0, true); },
         [](Facade&, FenCorrecteurQt& f) {
             // The selection comes back through two references, and its end is exclusive: 4 to 12
             // is eight characters, the space after "enfants" included. The indicator must hold
             // the same pair.
             int debut = 0, fin = 0;
             f.DonneSelection(debut, fin);
             EXPECT_EQ(debut, 4);
             EXPECT_EQ(fin, 12);
             EXPECT_EQ(f.DonneIndicateur(), std::make_pair(4, 12));
             EXPECT_EQ(f.DonneTexteSelectionne(), UniChaine("enfants "));
         }},
    };
    // The cases share one window, so the editor is emptied and the text put back before each: the
    // text and colours left by one case must not decide the result of the next.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        maFacade->VideEditeur();
        maFacade->AjouteTexte(texte, 0, 0);
        c.agit(*maFacade);
        c.verifie(*this, *maFacade);
    }
}

TEST_F(Facade, UnSouligneSansStyleNAjouteRienEtResteCache) {
    CreeAvecFacade();
    maFacade->AjouteTexte(UniChaine("Les enfant joue."), 0, 0);
    // CreeSouligne returns a raw pointer that the caller owns, hence the unique_ptr;
    // AfficheSouligne takes it by reference and leaves the ownership here.
    std::unique_ptr<Souligne> souligne(maFacade->CreeSouligne(nullptr, 1, 1));
    ASSERT_NE(dynamic_cast<SouligneCocoa*>(souligne.get()), nullptr);
    EXPECT_EQ(souligne->drapeaux, 0x180);
    // Read before the underline is shown, because the zones are rebuilt later, from the event
    // loop; the wait below looks for a count above this one.
    const int reconstructions = Cocoa().textView()->DonneNombreReconstructions();
    maFacade->AfficheSouligne(*souligne, 4, 10);
    // Position 5 lies inside the range 4 to 10, so an attribute set by mistake would be seen here.
    // The kCache flag is what records that the underline was asked for but not drawn.
    EXPECT_TRUE(Attributs(5).EstVide());
    EXPECT_EQ(souligne->drapeaux & Souligne::kCache, Souligne::kCache);
    // The hover zones are still asked for.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Cocoa().textView()->DonneNombreReconstructions() > reconstructions; }));

    // Shown once it has a style: its hidden flag goes.
    souligne->genre = 1;
    // The kind and the style are both set before the underline is shown again: changing the object
    // alone draws nothing, the second AfficheSouligne puts the attributes on the text and drops
    // the flag.
    souligne->MetsStyle(3);
    maFacade->AfficheSouligne(*souligne, 4, 10);
    EXPECT_TRUE(Attributs(5).A(AttributsTemporaires::kStyleSoulignement));
    EXPECT_EQ(souligne->drapeaux & Souligne::kCache, 0);
    // A range past the text does nothing.
    maFacade->EffaceAttributsTemporaires(4, 100);
    // The text has 16 characters, and a range ending at 100 is ignored whole, not cut down to the
    // text; had it been cut, the underline at 5 would be gone. The exact range just below does
    // remove it.
    EXPECT_FALSE(Attributs(5).EstVide());
    maFacade->EffaceAttributsTemporaires(4, 10);
    EXPECT_TRUE(Attributs(5).EstVide());
}

TEST_F(Facade, CouleurDesSurlignes) {
    FixtureAppli appli;
    appli.CreeAppliDemarree();
    // The black and white setting stays on for the whole test; what changes from case to case is
    // the window's print state, so the cases without printing show that the setting alone greys
    // nothing.
    appli.MetsReglage(ReglagesQuillane::kCleImprimeNoirBlanc, true);
    CreeAvecFacade();
    maFacade->AjouteTexte(UniChaine("Un texte assez long pour trois surlignés."), 0, 0);
    // Takes the last filter in the list that exists and has a colour; which one does not matter,
    // since the expected colour is then read from the filter itself.
    const Prisme* colore = nullptr;
    for (const Prisme* p : {Prisme::FiltreStyleResRepetitions(), Prisme::FiltreStyleVerbesTernes(),
                            Prisme::FiltreEtymologie(), Prisme::FiltreCategories(), Prisme::FiltreTemps()})
        if (p && p->ACouleur())
            colore = p;
    ASSERT_NE(colore, nullptr);
    const std::uint8_t rgb[3] = {10, 20, 30};
    const std::uint32_t c = colore->DonneCouleur();
    // The filter packs its colour with red in the lowest byte: 0x1E140A would give red 10, green
    // 20 and blue 30. QColor takes red first, so the bytes are taken from the low end up.
    const QColor duFiltre(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);

    // The cases fix the order of choice: a given rgb wins over the filter and also holds in print;
    // without rgb the filter's colour is used; in print with neither, light grey.
    struct Cas {
        const char* nom;
        bool impression;
        bool secondaire;
        const Prisme* filtre;
        const std::uint8_t* rgb;
        QColor attendue;
        bool specifiee;
    };
    const Cas cas[] = {
        {"rgb avant le filtre", false, false, colore, rgb, QColor(10, 20, 30), true},
        {"le filtre", false, false, colore, nullptr, duFiltre, true},
        {"impression en noir et blanc, même secondaire", true, true, nullptr, nullptr, QColor(Qt::lightGray),
         true},
        {"impression: rgb reste", true, false, nullptr, rgb, QColor(10, 20, 30), true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // The print state has to be set before Surligne, because the colour is chosen when the
        // highlight is laid down, not when it is painted.
        Cocoa().setEtatImpression(k.impression);
        // A start of -1 removes every highlight, so the attributes read below can only come from
        // this case.
        maFacade->RetireSurlignage(-1, 0);
        maFacade->Surligne(3, 8, k.secondaire, k.filtre, k.rgb, false);
        const AttributsTemporaires& a = Attributs(4);
        EXPECT_EQ(a.fond.rgb(), k.attendue.rgb());
        EXPECT_EQ(a.couleurSurligneSpecifiee, k.specifiee);
        // The filter is kept with the highlight even when the rgb decided its colour.
        EXPECT_EQ(a.filtre, k.filtre);
        EXPECT_EQ(a.pos, (GeometrieMarques::Plage{3, 8}));
    }
    Cocoa().setEtatImpression(false);
    // The colour alone, then none left.
    maFacade->EffaceAttributsTemporaires(0, static_cast<int>(maFacade->DonneLongueur()));
    // The last argument asks for the background alone. The attributes were cleared just before, as
    // the mask is compared whole: anything left by the table's full highlights would show in it.
    maFacade->Surligne(3, 8, false, colore, rgb, true);
    EXPECT_EQ(Attributs(4).presents, unsigned(AttributsTemporaires::kFond));
    maFacade->RetireSurlignage(-1, 0);
    EXPECT_FALSE(Attributs(4).A(AttributsTemporaires::kFond));
    // The controller is destroyed by hand because appli is a local of this body and would
    // otherwise go first, leaving the controller and its window to be torn down without the
    // application.
    monControleur.reset();
}

// The longer side becomes 14 and the other follows in proportion: 28 by 7 is halved to 14 by 3.5.
// An empty image has no longer side to divide by and must stay 0 by 0.
TEST(FacadeMarqueurs, LImageAQuatorzePointsSurSonPlusGrandCote) {
    const struct {
        QSizeF image, attendue;
    } cas[] = {{{28, 7}, {14, 3.5}}, {{7, 28}, {3.5, 14}}, {{28, 28}, {14, 14}}, {{0, 0}, {0, 0}}};
    for (const auto& c : cas)
        EXPECT_EQ(FenCorrecteurCocoa::tailleImageMarqueur(c.image), c.attendue) << c.image.width();
}

// ---- Guide links carried by a tag

TEST(LienGuide, UnTagPorteLaLangueEnHautEtLeNumeroEnBas) {
    // The limits of the format are among the cases: 0x3FFFFFFF is the largest number that 30 bits
    // hold, and 3 the largest language that 2 bits hold.
    const struct { std::uint32_t langue, numero; } cas[] = {{1, 1234}, {2, 0x3FFFFFFF}, {0, 0}, {3, 77}};
    for (const auto& c : cas) {
        // Language 1 and number 1234 (0x4D2) give the tag 0x400004D2. Shifted right by 30 it gives
        // the language back, and the reverse function must rebuild the same article identifier.
        const std::uint64_t article = DonneIdArticle(c.langue, c.numero);
        const std::uint32_t tag = DonneTagGuide(article);
        EXPECT_EQ(tag >> 30, c.langue);
        EXPECT_EQ(DonneIdArticleDeTagGuide(tag), article) << c.numero;
    }
    // What does not fit gives no link.
    EXPECT_EQ(DonneTagGuide(DonneIdArticle(4, 1)), 0u);
    // Language 4 would need a third bit and 0x40000000 a thirty-first, so both give 0 instead of
    // spilling into the other field. In the formula below, 0x80000005 has 10 in its top two bits,
    // hence language 2, and 5 in the rest.
    EXPECT_EQ(DonneTagGuide(DonneIdArticle(1, 0x40000000)), 0u);
    // The formula of the tag: low 30 bits the article number, top 2 bits the language.
    EXPECT_EQ(DonneIdArticleDeTagGuide(0x80000005u), DonneIdArticle(2, 5));
}

// ---- Commands

// The controller's commands as the window sends them.
class CommandesFenetre : public Facade {
protected:
    // The script is given before the controller is created, the order kept by each scripted test
    // here, so that the answers are ready before any analysis can be asked for.
    void SetUp() override {
        Facade::SetUp();
        Scripte("langue | fr\n");
        CreeAvecFacade();
    }
};

TEST_F(CommandesFenetre, LesMenusEtLesBoutonsDonnentLeursCommandes) {
    // Nothing selected: the commands reach the controller and change nothing.
    Cocoa().cmdAjouter(CmdAjouterMot, true);
    // Nothing is checked after these calls: the point is that they return, with no selection, no
    // prism (nullopt) and no menu entry (nullptr).
    Cocoa().cmdMulti(std::nullopt);
    Cocoa().cmdNavDetections(0);
    Cocoa().cmdErreur();
    Cocoa().cmdNatureFonction();
    Cocoa().cmdMenuBouton(nullptr);
    QAction element;
    // A menu entry carries its command in the action's data, as a qulonglong, the type DonneTag
    // must be able to read back. The prism travels apart, in a dynamic property holding its
    // address as an integer, so an entry with a command only gives a null prism.
    element.setData(QVariant::fromValue<qulonglong>(CmdIgnorer));
    EXPECT_EQ(FenCorrecteurCocoa::DonneTag(&element), CmdIgnorer);
    EXPECT_EQ(FenCorrecteurCocoa::DonnePrismeRepresente(&element), nullptr);
    element.setProperty(FenCorrecteurCocoa::kProprietePrisme,
                        QVariant::fromValue(reinterpret_cast<quintptr>(Prisme::FiltreCorrTypo())));
    EXPECT_EQ(FenCorrecteurCocoa::DonnePrismeRepresente(&element), Prisme::FiltreCorrTypo());
    Cocoa().prismeRechercheLibre(QStringLiteral("chat"));
    EXPECT_EQ(Cocoa().DonneTexteRechercheLibre(), QStringLiteral("chat"));
}

// An ignore entry of the toolbar's menu or of the menu bar moves on to the next detection; the same
// entry of the text's contextual menu stays.
class IgnorerDepuisMenus : public Facade {};

TEST_F(IgnorerDepuisMenus, LeMenuContextuelNAvancePas) {
    // One faulty word in each sentence, so that there is a next detection to move to. The script
    // counts words from 0: word 2 of the first sentence is "dorrt", word 1 of the second is
    // "mangge".
    const std::u16string texte = u"Un chien dorrt. Il mangge.";
    const std::string script = "langue | fr\n"
                               "phrase | Un chien dorrt.\n"
                               "detection | 2 | 1 | orthographe | fr.ortho.essai | dort\n"
                               "phrase | Il mangge.\n"
                               "detection | 1 | 1 | orthographe | fr.ortho.essai | mange\n";
    struct Cas {
        const char* nom;
        // The three entries are member functions with one signature, so the same action is sent
        // down each path and only the path can explain a different result.
        void (FenCorrecteurCocoa::*commande)(const QAction*);
        bool avance;
    };
    const Cas cas[] = {
        {"menu du bouton", &FenCorrecteurCocoa::cmdMenuBouton, true},
        {"menu Correcteur", &FenCorrecteurCocoa::cmdMenuCorrecteur, true},
        {"menu contextuel", &FenCorrecteurCocoa::cmdMenuContextuel, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Ignoring changes the state of the detections, so each case starts over with a new
        // script, controller and document.
        Scripte(script.c_str());
        CtrlCorrecteurImpl& controleur = CreeAvecFacade();
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        ASSERT_TRUE(controleur.OuvreDocument(monDocument.get()));
        // The analysis runs on worker threads; before it is done there is no displayed sentence
        // and no detection to select.
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        // The first detection selected.
        ASSERT_TRUE(
            controleur.SelectionneJetonDe(controleur.DonneFlux().DonneAffichee(0), 2, false, false, false));
        int debut = 0, fin = 0;
        maFacade->DonneSelection(debut, fin);
        // Fixes the starting point: if the selection were not on "dorrt" here, the case that must
        // stay in place would prove nothing.
        ASSERT_EQ(maFacade->DonneSousChaine(debut, fin), UniChaine("dorrt"));
        QAction element;
        element.setData(QVariant::fromValue<qulonglong>(CmdIgnorer));
        (Cocoa().*c.commande)(&element);
        // Lets anything the command has queued run before the selection is read; otherwise a late
        // move to "mangge" could escape the case that expects none.
        QCoreApplication::processEvents();
        maFacade->DonneSelection(debut, fin);
        EXPECT_EQ(maFacade->DonneSousChaine(debut, fin), UniChaine(c.avance ? "mangge" : "dorrt"));
        // Destroyed before the next turn: make_unique builds the new controller before the
        // assignment deletes the old one, and two would then live side by side.
        monControleur.reset();
    }
}

// ---- Undo

class UndoFenetre : public Facade {
protected:
    void SetUp() override {
        Facade::SetUp();
        Scripte("langue | fr\n");
        CreeAvecFacade();
    }
};

TEST_F(UndoFenetre, UndoEtRedoExecutentLaMemeOperationToujoursRangee) {
    int executions = 0, destructions = 0;
    // The group gives the step its label: the stack shows "Corriger", not the "Correction" that
    // the operation itself returns.
    maFacade->CommenceGroupeUndo(UniChaine("Corriger"));
    maFacade->AjouteOperationUndo(new OperationComptee(executions, destructions));
    maFacade->TermineGroupeUndo();
    // QUndoStack::push() calls redo() on the command it receives. An operation is added when its
    // change has already been made, so this first call must not run it.
    EXPECT_EQ(executions, 0) << "rangée sans être exécutée";
    EXPECT_TRUE(maFacade->PeutUndo());
    EXPECT_EQ(Cocoa().pileUndo()->undoText(), QStringLiteral("Corriger"));

    // Undo and redo both go through Execute() on the same object: one run after the undo, two
    // after the redo. The operation is therefore expected to swap the text back and forth, not to
    // be rebuilt each time.
    Cocoa().undo();
    EXPECT_EQ(executions, 1);
    EXPECT_FALSE(maFacade->PeutUndo());
    EXPECT_TRUE(maFacade->PeutRedo());
    EXPECT_FALSE(Cocoa().undoRedoParCtrlCorr()) << "remis à zéro après l'annulation";
    Cocoa().redo();
    EXPECT_EQ(executions, 2);
    EXPECT_TRUE(maFacade->PeutUndo()) << "toujours rangée pour la prochaine annulation";
    EXPECT_EQ(destructions, 0);

    // The stack owns the operations given with new: emptying it deletes this one exactly once, and
    // the zero just above shows that undo and redo had not deleted it.
    maFacade->VideUndo();
    EXPECT_EQ(destructions, 1);
    EXPECT_FALSE(maFacade->PeutUndo());
    EXPECT_FALSE(maFacade->PeutRedo());
}

TEST_F(UndoFenetre, UneOperationRefuseeVideLaPile) {
    // Separate counters for the two operations: the refusing one is added last, so it is on top
    // and is the one undone first.
    int executions = 0, destructions = 0, autres = 0, autresDetruites = 0;
    maFacade->AjouteOperationUndo(new OperationComptee(autres, autresDetruites));
    maFacade->AjouteOperationUndo(new OperationComptee(executions, destructions, false));
    Cocoa().undo();
    EXPECT_EQ(executions, 1);
    EXPECT_FALSE(maFacade->PeutUndo()) << "la pile ne décrit plus le texte";
    EXPECT_FALSE(maFacade->PeutRedo());
    // A refusal empties the whole stack, so the earlier operation, which did nothing wrong, is
    // deleted as well, and without having been run.
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(autresDetruites, 1);
    EXPECT_EQ(autres, 0) << "la précédente n'est pas rejouée";

    // The same through the stack itself (its own undo action): emptied right after.
    maFacade->AjouteOperationUndo(new OperationComptee(executions, destructions, false));
    // This path does not go through the window's undo(), so the emptying comes later, from the
    // event loop, and has to be waited for. The total of 2 is the operation refused above plus
    // this one.
    Cocoa().pileUndo()->undo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maFacade->PeutUndo() && !maFacade->PeutRedo(); }));
    EXPECT_EQ(destructions, 2);
}

// Undo first writes a typed edit that waits into the document.
TEST_F(Facade, AnnulerValideDAbordLEditionEnAttente) {
    Scripte("langue | fr\nphrase | Le chat dort.\n");
    CtrlCorrecteurImpl& controleur = CreeAvecFacade();
    monDocument = std::make_unique<DocumentCorrigeEssai>(u"Le chat dort.");
    monDocument->zoneEnMemoire = true;
    ASSERT_TRUE(controleur.OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    // An edit is told in three steps: the controller is asked first, the view's text changes, then
    // TexteAChange reports the same range in the old text's positions. Here 3 to 7 is "chat".
    ASSERT_TRUE(controleur.PeutChangerTexte(3, 7, UniChaine("chien")));
    // The view changes as the user typed.
    QTextCursor curseur(Cocoa().textView()->document());
    curseur.setPosition(3);
    curseur.setPosition(7, QTextCursor::KeepAnchor);
    curseur.insertText(QStringLiteral("chien"));
    controleur.TexteAChange(3, 7, UniChaine("chien"));
    // Without this check the test could pass with nothing waiting; the edit has to be pending for
    // the undo to have something to write.
    ASSERT_TRUE(controleur.EstEditionEnAttente());
    Cocoa().undo();
    EXPECT_FALSE(controleur.EstEditionEnAttente());
}

// A word typed, then a detection corrected: Undo takes back the correction first, then the word; Redo
// brings them back in their order. Both live on the window's one stack.
TEST_F(Facade, UnMotTapePuisUneCorrectionSAnnulentALEnvers) {
    const std::u16string texte = u"Un chien dorrt. Il dort.";
    Scripte("langue | fr\n"
            "phrase | Un chien dorrt.\n"
            "detection | 2 | 1 | grammaire | fr.gram.essai | dort\n");
    CtrlCorrecteurImpl& controleur = CreeAvecFacade();
    monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
    monDocument->zoneEnMemoire = true;
    ASSERT_TRUE(controleur.OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    QuilCorrTextView& vue = *Cocoa().textView();
    // The view's text, without the paragraph end the view keeps after it.
    const auto texteVue = [&] {
        // Paragraph ends are dropped from the end only, so that the text compares with plain
        // literals while a break inside it would still show.
        std::string texteVu = maFacade->DonneSousChaine(0, static_cast<int>(maFacade->DonneLongueur())).EnUTF8();
        while (!texteVu.empty() && (texteVu.back() == '\n' || texteVu.back() == '\r'))
            texteVu.pop_back();
        return texteVu;
    };

    // The word, typed after "Il dort".
    vue.setFocus();
    // textCursor() returns a copy, so moving it does nothing until setTextCursor gives it back.
    // Position 23 is between "dort" and the final full stop, where the typed " bien" must go.
    QTextCursor curseur = vue.textCursor();
    curseur.setPosition(23);
    vue.setTextCursor(curseur);
    QTest::keyClicks(&vue, " bien");
    // The pause after the last keystroke hands the word to the controller.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controleur.EstEditionEnAttente(); }, 10000));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    ASSERT_EQ(texteVue(), std::string("Un chien dorrt. Il dort bien."));
    // How many steps the typing leaves depends on how the keystrokes are grouped, so the number is
    // read, not assumed, and the undo and redo loops below run that many times.
    const int pasTapes = Cocoa().pileUndo()->count();
    ASSERT_GE(pasTapes, 1);

    // The correction of "dorrt".
    ASSERT_TRUE(controleur.SelectionneJetonDe(controleur.DonneFlux().DonneAffichee(0), 2, false, false, false));
    // The mask of available commands is worked out from the current selection, so it is brought up
    // to date after the selection and before it is read.
    controleur.AjusteCommandes();
    ASSERT_TRUE(controleur.DonneMasqueCommandes() & CmdCorriger) << std::hex << controleur.DonneMasqueCommandes();
    Cocoa().cmdCorriger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return texteVue() == "Un chien dort. Il dort bien."; }, 10000)) << texteVue();
    // Whatever the typing took, the correction is a single step on the same stack; the order of
    // the undos below relies on it.
    ASSERT_EQ(Cocoa().pileUndo()->count(), pasTapes + 1);

    Cocoa().undo();
    EXPECT_EQ(texteVue(), std::string("Un chien dorrt. Il dort bien.")) << "la correction d'abord";
    for (int i = 0; i < pasTapes; ++i)
        Cocoa().undo();
    EXPECT_EQ(texteVue(), std::string("Un chien dorrt. Il dort.")) << "puis le mot tapé";
    for (int i = 0; i < pasTapes; ++i)
        Cocoa().redo();
    EXPECT_EQ(texteVue(), std::string("Un chien dorrt. Il dort bien."));
    Cocoa().redo();
    EXPECT_EQ(texteVue(), std::string("Un chien dort. Il dort bien."));
    // The view alone could be right while the document lagged behind, so the document's own text
    // is compared too, after the last redo.
    EXPECT_EQ(monDocument->monTexte, u"Un chien dort. Il dort bien.") << "le document suit";
}

// A sentence analysed again while the window draws it: the edits go to the engine's workers, the view
// is painted between them; every pass ends with the sentence's underline in place.
TEST_F(Facade, UnePhraseSAnalyseDeNouveauPendantQuElleSeDessine) {
    Scripte("langue | fr\n"
            "phrase | Les enfant joue.\n"
            "detection | 1 | 1 | grammaire | fr.gram.essai | enfants\n");
    CtrlCorrecteurImpl& controleur = CreeAvecFacade();
    monDocument = std::make_unique<DocumentCorrigeEssai>(u"Les enfant joue.");
    monDocument->zoneEnMemoire = true;
    ASSERT_TRUE(controleur.OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    QWidget* vue = Cocoa().textView()->viewport();
    vue->window()->resize(700, 400);
    vue->window()->show();
    // The number of passes must stay even: even passes add the "s", odd ones remove it, and the
    // text checked at the end is the original one.
    for (int passe = 0; passe < 20; ++passe) {
        // "joue" becomes "joues", then "joue" again: the sentence changes each time.
        const bool ajoute = passe % 2 == 0;
        const UniChaine texte(ajoute ? "s" : "");
        // Position 15 is just before the full stop. Adding replaces the empty range 15 to 15;
        // removing replaces 15 to 16, the "s", with an empty text, which insertText does by
        // deleting the selection.
        ASSERT_TRUE(controleur.PeutChangerTexte(15, ajoute ? 15 : 16, texte));
        QTextCursor curseur(Cocoa().textView()->document());
        curseur.setPosition(15);
        if (!ajoute)
            curseur.setPosition(16, QTextCursor::KeepAnchor);
        curseur.insertText(VersQString(texte));
        controleur.TexteAChange(15, ajoute ? 15 : 16, texte);
        // Sends the edit off at once instead of waiting for the pause that follows typing, so that
        // the analysis overlaps the drawing below.
        controleur.ValideEdition();
        // Drawn while the workers analyse it.
        for (int dessin = 0; dessin < 5; ++dessin) {
            // grab() paints the view at once, whatever state the analysis has reached;
            // processEvents then lets finished results in, so that the next painting may meet a
            // changed sentence.
            vue->grab();
            QCoreApplication::processEvents();
        }
    }
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    vue->grab();
    EXPECT_EQ(monDocument->monTexte, u"Les enfant joue.");
    // Checked after the last analysis has ended: position 5 is inside "enfant", whose detection
    // must still be underlined although the sentence was changed twenty times.
    EXPECT_TRUE(Attributs(5).presents & AttributsTemporaires::kStyleSoulignement) << "le souligné de « enfant » est revenu";
}

// ---- Printing

// The controller draws every highlight again as the print starts and as it ends; in between, those of
// the settings' colour are light grey and the screen is not drawn. Printed or cancelled, the window
// ends as it was.
TEST_F(Facade, ImprimerEnNoirEtBlancDonneDesSurlignesGrisPuisLesCouleursReviennent) {
    FixtureAppli appli;
    appli.CreeAppliDemarree();
    appli.MetsReglage(ReglagesQuillane::kCleImprimeNoirBlanc, true);
    Scripte("langue | fr\n"
            "phrase | Le chat dort sur le tapis.\n");
    CtrlCorrecteurImpl& controleur = CreeAvecFacade();
    monDocument = std::make_unique<DocumentCorrigeEssai>(u"Le chat dort sur le tapis.");
    ASSERT_TRUE(controleur.OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));

    const QString pdf = DossierImages() + QStringLiteral("/impression-correcteur.pdf");
    // A file left by an earlier run would satisfy the check that the PDF exists, so it is removed
    // first.
    QFile::remove(pdf);
    // Replaces the printer for the whole program by one that writes a PDF. The path is captured by
    // value because the function is kept beyond this call; the empty function given after the loop
    // takes the replacement away.
    UtilitairesImpression::MetsFabriqueImprimante([pdf] {
        auto imprimante = std::make_shared<QPrinter>();
        imprimante->setOutputFormat(QPrinter::PdfFormat);
        imprimante->setOutputFileName(pdf);
        return imprimante;
    });
    // Cancelled first, then accepted: the second turn also shows that a cancelled print leaves the
    // window able to print again.
    for (const bool accepte : {false, true}) {
        SCOPED_TRACE(accepte ? "imprimé" : "annulé");
        Cocoa().printFenetre();
        QPrintDialog* dialogue = nullptr;
        // The print dialog appears through the event loop, as a child of the window, so it is
        // looked for until it is found rather than expected as soon as printFenetre returns.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            dialogue = Cocoa().fenetre()->findChild<QPrintDialog*>();
            return dialogue != nullptr;
        }));
        if (accepte)
            dialogue->accept();
        else
            dialogue->reject();
        // Once the dialog is gone its pointer must no longer be used; the print state and the
        // window's updates are checked only then, as the end of the print restores them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Cocoa().fenetre()->findChild<QPrintDialog*>(); }));
        EXPECT_FALSE(Cocoa().etatImpression());
        EXPECT_TRUE(Cocoa().fenetre()->updatesEnabled());
    }
    EXPECT_TRUE(QFile::exists(pdf));
    UtilitairesImpression::MetsFabriqueImprimante({});

    // The run itself: the highlights drawn again in print take light grey, a given colour stays; the
    // print paints them under the text.
    Cocoa().debuteImpression();
    // debuteImpression and printOperationDidRun form a pair: the first sets the print state and
    // stops the window's updates, the second undoes both. Called by hand here, they leave the time
    // in between open to inspection.
    EXPECT_TRUE(Cocoa().etatImpression());
    EXPECT_FALSE(Cocoa().fenetre()->updatesEnabled()) << "l'écran ne montre pas le gris";
    const std::uint8_t jaune[3] = {0xFF, 0xFF, 0x00};
    // In "Le chat dort sur le tapis.", 3 to 7 is "chat", given no colour and so greyed, and 13 to
    // 16 is "sur", whose yellow is given and must stay.
    maFacade->Surligne(3, 7, false, nullptr, nullptr, false);
    maFacade->Surligne(13, 16, false, nullptr, jaune, false);
    EXPECT_EQ(Attributs(4).fond.rgb(), QColor(Qt::lightGray).rgb());
    EXPECT_EQ(Attributs(14).fond.rgb(), QColor(0xFF, 0xFF, 0).rgb());
    QImage page(400, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives in its own block: it must have finished with the image before the page
        // is saved and its pixels are read.
        QPainter peintre(&page);
        Cocoa().peinsSurlignesImpression(peintre, *Cocoa().textView()->document(), QRectF(0, 0, 400, 200));
    }
    EXPECT_TRUE(page.save(DossierImages() + QStringLiteral("/impression-surlignes.png")));
    // Pixels are compared whole, which works because an RGB32 image reads back as opaque, as does
    // QColor::rgb(). One exact light grey pixel is enough: it shows that the highlight reached the
    // page.
    int gris = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            gris += page.pixel(x, y) == QColor(Qt::lightGray).rgb();
    EXPECT_GT(gris, 0);
    Cocoa().printOperationDidRun(true);
    EXPECT_FALSE(Cocoa().etatImpression());
    EXPECT_TRUE(Cocoa().fenetre()->updatesEnabled());
    // Drawn again after the print: in its own colour.
    maFacade->Surligne(3, 7, false, nullptr, nullptr, false);
    EXPECT_NE(Attributs(4).fond.rgb(), QColor(Qt::lightGray).rgb());
    // As in the highlight colour test, the controller must go before the local application
    // fixture.
    monControleur.reset();
}

// ---- The window's filters

// The window watches the events of its own widgets, those added later included, and no other
// window's: the last input event it keeps is its own.
TEST_F(Facade, LaFenetreNeVoitQueSesPropresEvenements) {
    CreeAvecFacade();
    QWidget autre;
    // Created once the window is already set up, to show that widgets added later are watched too.
    // Its parent deletes it; the other widget has no parent and stays outside the window.
    QWidget* ajoute = new QWidget(Cocoa().coteCorrection());
    const struct {
        const char* nom;
        QWidget* cible;
        int attendu;
    } cas[] = {{"une autre fenêtre", &autre, 0},
               {"le texte", Cocoa().textView()->viewport(), QEvent::MouseButtonPress},
               {"un widget ajouté", ajoute, QEvent::MouseButtonPress}};
    for (const auto& c : cas) {
        // Put back to 0 before each case, so that a press kept from an earlier target cannot pass
        // for this one's.
        maFacade->MetsTypeEvenementCourant(0);
        QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        // sendEvent delivers at once and passes through event filters, those set on the
        // application included, so the unrelated widget is a real test of what the window lets in.
        QApplication::sendEvent(c.cible, &clic);
        EXPECT_EQ(maFacade->DonneTypeEvenementCourant(), c.attendu) << c.nom;
    }
}

// ---- The details panel's language toggle

// The real engine with both languages: a prism that separates its rows by language shows the toggle
// while the text holds both languages; a prism that does not hides it.
class FacadeMoteurReel : public ControleurMoteurReel {};

TEST_F(FacadeMoteurReel, LeBoutonDeLangueDesDetailsParaitPourUnPrismeSeparantLesLangues) {
    // The test needs real English analysis; on a machine without this dictionary it is skipped,
    // not failed.
    if (!std::filesystem::exists("/usr/share/hunspell/en_US.aff"))
        GTEST_SKIP() << "dictionnaire anglais du système absent";
    monControleur = std::make_unique<CtrlCorrecteurImpl>();
    // This fixture does not derive from Facade, so the same wiring is done by hand: controller,
    // window, handing over, then the action of the workers.
    auto* facade = new FenCorrecteurQt(monControleur.get());
    monControleur->MetsFenetre(static_cast<FenCorrecteur*>(facade));
    TravailleurAfficheur::MetsAction([this] {
        if (monControleur)
            monControleur->TraitePhrasesAnalysees();
    });
    monDocument = std::make_unique<DocumentCorrigeEssai>(u"Les enfants jouent dans le jardin. The children are playing in the garden with their friends.");
    ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    PanneauDetailsView* details = facade->DonneControleurCocoa()->panneauDetailsView();
    ASSERT_NE(details, nullptr);
    // A condition of the test, not its subject: with only one language available the toggle would
    // stay hidden whatever the prism.
    ASSERT_TRUE(PrefsLingPub::Commun()->SontDeuxLanguesDisponibles());
    EXPECT_FALSE(details->boutonLangueEstAffiche());

    monControleur->ChangePrismeCourant(Prisme::FiltreMots(), false, true);
    EXPECT_TRUE(details->boutonLangueEstAffiche());
    // isHidden() reads the widget's own hidden state, so the check holds even though the window is
    // never shown here; isVisible() would be false in both cases.
    EXPECT_FALSE(details->conteneurBoutonsLangue()->isHidden());
    EXPECT_EQ(details->distanceVertABoutonsLangue(), 0);

    // Goes from a prism that shows the toggle to one that does not, so this checks that it is
    // taken away, not merely that it was never put there.
    monControleur->ChangePrismeCourant(Prisme::FiltreCorrLing(), false, true);
    EXPECT_FALSE(details->boutonLangueEstAffiche());
    EXPECT_TRUE(details->conteneurBoutonsLangue()->isHidden());
}

// ---- Life beside the controller

TEST_F(Facade, DetruireLeControleurDUneFenetreAfficheeNeLeRappellePas) {
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& controleur = CreeAvecFacade();
    maFacade->AfficheAuPremierPlan();
    // The window must really be visible: a window never shown would have no hide or close to send,
    // and the count of 0 would mean nothing.
    ASSERT_TRUE(maFacade->EstVisible());
    // What a close of the window does: it asks its controller to close.
    int fermetures = 0;
    // Counts a close or a hide only while the window still knows a controller. Such events may
    // well arrive during destruction; the rule is that the link has been cut by then. Returning
    // false lets them go on their way.
    struct Fermeture : QObject {
        FenCorrecteurCocoa* cocoa;
        int* fermetures;
        bool eventFilter(QObject*, QEvent* e) override {
            if ((e->type() == QEvent::Close || e->type() == QEvent::Hide) && cocoa->controleur())
                ++*fermetures;
            return false;
        }
    } filtre;
    filtre.cocoa = &Cocoa();
    filtre.fermetures = &fermetures;
    Cocoa().fenetre()->installEventFilter(&filtre);
    (void)controleur;
    // Destroys the window along with its controller, so from here only the local counter is read.
    monControleur.reset();
    EXPECT_EQ(fermetures, 0);
}

TEST_F(Facade, LaQuestionDeQuitterRepondLorsqueQuelquUnAttend) {
    CreeAvecFacade();
    std::vector<bool> reponses;
    maFacade->InscritQuitter(nullptr, [&](bool q) { reponses.push_back(q); });
    // An answer counts only if a request was announced with MetsOnVaQuitter(true); without one,
    // the registered function is not called.
    maFacade->RepondsDemandeQuitter(true);
    EXPECT_TRUE(reponses.empty()) << "aucune demande en attente";
    maFacade->MetsOnVaQuitter(true);
    maFacade->RepondsDemandeQuitter(false);
    EXPECT_EQ(reponses, std::vector<bool>{false});
    // A refusal closes the request, which is why it must be announced again before the second
    // answer.
    EXPECT_FALSE(maFacade->EstOnVaQuitter());
    maFacade->MetsOnVaQuitter(true);
    maFacade->RepondsDemandeQuitter(true);
    EXPECT_EQ(reponses, (std::vector<bool>{false, true}));
    EXPECT_TRUE(maFacade->EstOnVaQuitterRecu());
}

// Underlines are made on the engine's threads while the window works on the main thread: the
// window's underline touches nothing shared (checked under ThreadSanitizer with the tsan preset).
TEST_F(Facade, LesSoulignesSeFontSurUnAutreFilSansToucherLaFenetre) {
    CreeAvecFacade();
    maFacade->AjouteTexte(UniChaine("Les enfant joue dans le jardin."), 0, 0);
    // Tells the main loop that the worker has finished; it is atomic because both threads use it
    // without a lock.
    std::atomic<bool> fini{false};
    std::vector<std::unique_ptr<Souligne>> faits;
    // Only this thread touches the vector until the join. Between here and the join the test must
    // not leave early, so no ASSERT stands there: destroying a thread that is still joinable ends
    // the program.
    std::thread moteur([&] {
        for (int i = 0; i < 2000; ++i)
            faits.emplace_back(maFacade->CreeSouligne(nullptr, i, i + 1));
        fini = true;
    });
    // The main thread makes its own underline, shows it and clears it while the worker creates
    // others, so the two sides meet only through the window.
    std::unique_ptr<Souligne> affiche(maFacade->CreeSouligne(nullptr, 0, 0));
    affiche->genre = 1;
    affiche->MetsStyle(3);
    while (!fini) {
        maFacade->AfficheSouligne(*affiche, 4, 10);
        maFacade->EffaceAttributsTemporaires(4, 10);
        QCoreApplication::processEvents();
    }
    // The join comes before the vector is read: it is what makes the worker's writes visible here.
    moteur.join();
    ASSERT_EQ(faits.size(), 2000u);
    // None of these was ever shown, so each must still have its starting flags; a difference would
    // mean that the drawing on the main thread had reached an underline that was not its own.
    for (const auto& s : faits)
        EXPECT_EQ(s->drapeaux, Souligne::kDrapeauxInitiaux);
}

} // namespace
