// The dictionaries module and its window on the system's engine: the lookups a word starts (at once,
// or once its proposals come), the proposals the headword field shows, the frame (split view limits,
// close button, typing routed to the headword field, text size) and pictures of the window.

#include "ModuleDictionnairesEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "dictionnaires/fenetre/FenNote.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/FileOperations.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "recherche/AffichagePropositionDetaillee.h"
#include "recherche/FenProposition.h"

#include <QApplication>
#include <QSplitter>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using essai_fenetre::Module;
using R = InterfaceAnalex_MotResultat;

// ---- Lookups of the module

// One step of a lookup story: a word asked for (with or without its word result), or proposals
// arriving (from the popup or not); then whether a lookup waits and the headword shown.
struct Etape {
    enum Genre { kMotAvecResultat, kMotSeul, kReponse, kReponsePopup } genre;
    const char* mot;
    bool enAttente;
    const char* vedette;
};

struct CasRecherches {
    const char* nom;
    std::vector<Etape> etapes;
};

void PrintTo(const CasRecherches& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class RecherchesModule : public Module, public ::testing::WithParamInterface<CasRecherches> {};

TEST_P(RecherchesModule, SuitLesEtapes) {
    FenBibliothequeImpl& module = Cree();
    const std::string depart = Vedette();
    for (const Etape& e : GetParam().etapes) {
        const UniChaine mot = UniChaine::DepuisUTF8(e.mot);
        switch (e.genre) {
        case Etape::kMotAvecResultat: {
            const auto resultat = Mot(e.mot);
            module.RechercheMot(mot, resultat.get(), 0, Francais());
            break;
        }
        case Etape::kMotSeul:
            module.RechercheMot(mot, nullptr, 2, Francais());
            break;
        case Etape::kReponse:
            module.ChangePropositionsTerminay(mot, Liste({e.mot}), Options(false));
            break;
        case Etape::kReponsePopup:
            module.ChangePropositionsTerminay(mot, Liste({e.mot}), Options(true));
            break;
        }
        EXPECT_EQ(module.RechercheEnAttente(), e.enAttente) << e.mot;
        EXPECT_EQ(Vedette(), e.vedette ? std::string(e.vedette) : depart) << e.mot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Etapes, RecherchesModule,
    ::testing::Values(
        CasRecherches{"motAvecResultatAussitot", {{Etape::kMotAvecResultat, "maison", false, "maison"}}},
        CasRecherches{"motSeulAttendSaReponse",
                      {{Etape::kMotSeul, "chien", true, nullptr}, {Etape::kReponse, "chien", false, "chien"}}},
        CasRecherches{"lePopupNeTerminePasLAttente",
                      {{Etape::kMotSeul, "chien", true, nullptr},
                       {Etape::kReponsePopup, "chat", true, nullptr},
                       {Etape::kReponse, "chien", false, "chien"}}},
        CasRecherches{"uneReponseSansAttenteLanceSaPremiereEntree", {{Etape::kReponse, "table", false, "table"}}}),
    [](const ::testing::TestParamInfo<CasRecherches>& info) { return std::string(info.param.nom); });

// The kept work type goes with the pending lookup; an answer without one pending takes type 0.
TEST_F(Module, LAttenteGardeLeTypeDOuvrage) {
    FenBibliothequeImpl& module = Cree();
    module.RechercheMot(UniChaine(u"chien"), nullptr, 13, Francais());
    EXPECT_EQ(module.DonneParametresRecherche().ouvrage, 13);
    EXPECT_EQ(module.DonneParametresRecherche().mot, UniChaine(u"chien"));
    EXPECT_EQ(module.DonneParametresRecherche().motResultat, nullptr);
}

// The real road: the library's worker computes the proposals, the answer completes the lookup and
// the headword field shows the word.
TEST_F(Module, UnMotSeulEstRechercheQuandSesPropositionsArrivent) {
    FenBibliothequeImpl& module = Cree();
    module.RechercheMot(UniChaine(u"chien"), nullptr, 0, Francais());
    Ctrl().DonneFileRechercheALaFrappe().AttendsFin();
    sdd::FileOperations::Principale().AttendsFin();
    EXPECT_FALSE(module.RechercheEnAttente());
    EXPECT_EQ(Vedette(), "chien");
    EXPECT_EQ(Fen().vedette()->text(), QStringLiteral("chien"));
}

// ---- Proposals of the headword field

TEST_F(Module, DesPropositionsDevenuesPerimeesSontIgnorees) {
    Cree();
    Fen().vedette()->setText(QStringLiteral("chie"));
    // One more letter typed before the answer.
    Fen().vedette()->setText(QStringLiteral("chien"));
    Fen().changePropositionsTerminay(Liste({"chie"}), UniChaine(u"chie"), Options(true));
    EXPECT_TRUE(Fen().maFenProposition()->mesDonnees().empty());
    Fen().changePropositionsTerminay(Liste({"chien"}), UniChaine(u"chien"), Options(true));
    ASSERT_EQ(Fen().maFenProposition()->mesDonnees().size(), 1u);
    EXPECT_TRUE(Fen().maFenProposition()->mesDonnees()[0].proposition);
}

TEST_F(Module, LeSeulBitAnglaisBasculeLAfficheur) {
    Cree();
    Fen().vedette()->setText(QStringLiteral("house"));
    ASSERT_EQ(Fen().affichageProposition()->langueResultats(), 1);
    InterfaceAnalex::OptionProposition options = Options(true);
    options.MetsValeur(rdico::BitsLanguesActives, 4);
    Fen().changePropositionsTerminay(Liste({"house"}), UniChaine(u"house"), options);
    EXPECT_EQ(Fen().affichageProposition()->langueResultats(), 2);
    EXPECT_TRUE(Fen().maFenProposition()->onForceChangementLangue());
}

// A row without its proposal looks its form up alone.
TEST_F(Module, UneRangeeSansPropositionRechercheSaForme) {
    Cree();
    RangeeProposition rangee;
    rangee.forme = UniChaine(u"jardin");
    bool ferme = true;
    Fen().fenPropositionAChoisitProposition(*Fen().maFenProposition(), rangee, ferme);
    EXPECT_EQ(Vedette(), "jardin");
}

// A word looked up from a page: as a headword, as a word result, or from the context it was
// double-clicked in; an element without a word does nothing.
TEST_F(Module, UnMotDUnePageEstRechercheSelonCeQuIlPorte) {
    Cree();
    ElementRecherche texte;
    texte.objet = UniChaine(u"jardin");
    Fen().motCliquePourDef(texte);
    EXPECT_EQ(Vedette(), "jardin");
    ElementRecherche mot;
    mot.tag = 17;
    mot.objet = std::shared_ptr<const R>(Mot("chien"));
    Fen().motCliquePourDef(mot);
    EXPECT_EQ(Vedette(), "chien");
    ElementRecherche contexte;
    contexte.objet = ContexteSelection{UniChaine(u"maisons"), UniChaine(u"Les maisons blanches"), 4, 7};
    Fen().motCliquePourDef(contexte);
    EXPECT_EQ(Vedette(), "maisons");
    Fen().motCliquePourDef(ElementRecherche{});
    mot.objet = std::shared_ptr<const R>();
    Fen().motCliquePourDef(mot);
    EXPECT_EQ(Vedette(), "maisons");
}

TEST_F(Module, UneRechercheRefuseeRemetLeTexte) {
    Cree();
    // Blanks alone are refused while the window is hidden: the field gets them back, the window stays
    // hidden.
    ASSERT_FALSE(Fen().fenetre()->isVisible());
    Fen().vedette()->clear();
    Fen().lanceNouvelleRecherche(UniChaine(u"   "), nullptr, 0, Francais());
    EXPECT_EQ(Fen().vedette()->text(), QStringLiteral("   "));
    EXPECT_FALSE(Fen().fenetre()->isVisible());
}

// A request of criteria shows as a token with its long form; a word as plain text.
TEST_F(Module, UneRequeteSpecialeSAfficheEnJeton) {
    Cree();
    Ctrl().MetsRequeteCritere(Ctrl().CreeCritereRecherche(UniChaine(u"Mot"), UniChaine(u"ch?t")));
    EXPECT_TRUE(Fen().vedette()->affichageJeton());
    EXPECT_FALSE(Fen().vedette()->formeLongue().isEmpty());
    Ctrl().MetsRequeteChaine(UniChaine(u"chat"));
    EXPECT_FALSE(Fen().vedette()->affichageJeton());
    EXPECT_EQ(Fen().vedette()->text(), QStringLiteral("chat"));
}

// ---- The frame

TEST_F(Module, LeSplitViewGardeSesLimites) {
    Cree();
    QMainWindow* fenetre = Fen().fenetre();
    fenetre->show();
    for (const int largeur : {800, 1200, 2000}) {
        fenetre->resize(largeur, 600);
        QApplication::processEvents();
        QWidget* liste = Fen().splitView()->widget(0);
        Fen().splitView()->setSizes({5000, 10});
        QApplication::processEvents();
        EXPECT_LE(liste->width(), std::min(FenDictionnairesCocoaQt::kLargeurMaxListe, Fen().splitView()->width() / 2))
            << largeur;
        EXPECT_GE(liste->width(), FenDictionnairesCocoaQt::kLargeurMinListe) << largeur;
        EXPECT_GE(Fen().splitView()->widget(1)->width(), FenDictionnairesCocoaQt::kLargeurMinPages) << largeur;
    }
}

TEST_F(Module, LeBoutonFermerCacheLaFenetreQuiResteAuModule) {
    FenBibliothequeImpl& module = Cree();
    module.Affiche();
    QApplication::processEvents();
    ASSERT_TRUE(Fen().fenetre()->isVisible());
    Fen().fenetre()->close();
    EXPECT_FALSE(Fen().fenetre()->isVisible());
    // The next request shows it again.
    module.Affiche();
    EXPECT_TRUE(Fen().fenetre()->isVisible());
}

TEST_F(Module, EnPleinEcranLeBoutonFermerQuittePuisCache) {
    Cree();
    Fen().fenetre()->showFullScreen();
    QApplication::processEvents();
    ASSERT_TRUE(Fen().fenetre()->isFullScreen());
    Fen().fenetre()->close();
    QApplication::processEvents();
    // Left full screen, then hidden once that is done.
    EXPECT_FALSE(Fen().fermerEnQuittantPleinEcran());
    EXPECT_FALSE(Fen().fenetre()->isVisible());
}

TEST_F(Module, FermeNeFaitRienEnPleinEcran) {
    FenBibliothequeImpl& module = Cree();
    Fen().fenetre()->showFullScreen();
    QApplication::processEvents();
    module.Ferme();
    EXPECT_TRUE(Fen().fenetre()->isVisible());
}

TEST_F(Module, UneToucheTapeeSurLesPagesVaUneFoisDansLaVedette) {
    Cree();
    Fen().fenetre()->show();
    Fen().vedette()->clear();
    QWidget* pages = Fen().pileOuvrages();
    pages->setFocusPolicy(Qt::StrongFocus);
    pages->setFocus();
    QApplication::processEvents();
    QTest::keyClick(pages, Qt::Key_M);
    EXPECT_EQ(Fen().vedette()->text(), QStringLiteral("m"));
    EXPECT_TRUE(Fen().vedette()->hasFocus());
}

TEST_F(Module, ChangerTailleSansChangementNEcritRien) {
    Cree();
    mesDefauts.ecritures.clear();
    emit Fen().changerTaille();
    EXPECT_TRUE(mesDefauts.ecritures.empty());
    Fen().CmdZoom(1);
    ASSERT_EQ(mesDefauts.ecritures.size(), 1u);
    EXPECT_EQ(mesDefauts.ecritures[0], FenDictionnairesCocoaQt::kCleReglages);
}

// The note under the pages (its behaviour is the note's own): placed in the note area, it gets the
// library's note at every refresh of a lookup, and the text size when it changes.
class NoteNotee : public FenNote {
public:
    QWidget* view() override { return &maVue; }
    void rafraichisToi(const CtrlNote* note) override { notes.push_back(note); }
    void afficheDocument(const UniChaine&) override {}
    void setTextSizeMultiplier(double multiplicateur) override { tailles.push_back(multiplicateur); }
    void verticalSizeToFit() override {}
    QWidget maVue;
    std::vector<const CtrlNote*> notes;
    std::vector<double> tailles;
};

TEST_F(Module, LaNoteRecoitLaNoteDeLaBibliothequeEtLaTailleDuTexte) {
    FenBibliothequeImpl& module = Cree();
    NoteNotee note;
    Fen().metsNoteDelegue(&note);
    EXPECT_EQ(note.view()->parentWidget(), Fen().vueNote());
    ASSERT_EQ(note.tailles.size(), 1u);
    const auto maison = Mot("maison");
    module.RechercheMot(UniChaine(u"maison"), maison.get(), 0, Francais());
    QApplication::processEvents();
    ASSERT_FALSE(note.notes.empty());
    EXPECT_EQ(note.notes.back(), &Ctrl().DonneNote());
    Fen().CmdZoom(1);
    ASSERT_EQ(note.tailles.size(), 2u);
    EXPECT_GT(note.tailles.back(), note.tailles.front());
    Fen().metsNoteDelegue(nullptr);
}

TEST_F(Module, LaFenetreEstGardeeEtRestauree) {
    Cree();
    EXPECT_EQ(Fen().fenetre()->objectName(), QStringLiteral("Dictionnaires"));
    EXPECT_TRUE(Fen().fenetre()->property("quillaneRestaurable").toBool());
    EXPECT_EQ(Fen().DonneBarreOutils()->objectName(), QStringLiteral("Dictionnaires.BarreOutils9"));
    QStringList identifiants;
    for (QAction* action : Fen().DonneBarreOutils()->actions())
        if (!action->objectName().isEmpty())
            identifiants << action->objectName();
    EXPECT_TRUE(identifiants.contains(QStringLiteral("Vedette"))) << identifiants.join(',').toStdString();
    EXPECT_TRUE(identifiants.contains(QStringLiteral("TailleTexte"))) << identifiants.join(',').toStdString();
}

// ---- Pictures

class ImagesFenetre : public Module, public ::testing::WithParamInterface<bool> {};

TEST_P(ImagesFenetre, AvecOuSansBarreDeLangues) {
    Cree(GetParam());
    EXPECT_EQ(Fen().barreSelectionLangue() != nullptr, GetParam());
    Fen().fenetre()->resize(900, 600);
    Fen().fenetre()->show();
    QApplication::processEvents();
    const QString nom = GetParam() ? QStringLiteral("avec-langues") : QStringLiteral("sans-langues");
    EXPECT_TRUE(Fen().fenetre()->grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/fenetre-dictionnaires-" + nom +
                                             ".png"));
}

INSTANTIATE_TEST_SUITE_P(Barres, ImagesFenetre, ::testing::Bool());

} // namespace
