// The dictionaries window's headword field, history, replacement, favourites and menus, driven
// through the window controller over the system's engine: the arrows and their menus, the menu bar's
// items, swipes, the words a page offers for the calling document (a recording agent's), the
// favourites button and menu, the contextual menus, and a picture of the favourites menu.

#include "ModuleDictionnairesEssai.h"

#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/tests/AgentEssai.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/controle/MotFavori.h"
#include "fondation/CentreNotifications.h"
#include "fondation/CtrlEtats.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondation/qt/QuilToolbarItem.h"
#include "fondrel/FileOperations.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using essai_fenetre::Module;
using R = InterfaceAnalex_MotResultat;

class Commandes : public Module {
protected:
    // A word looked up with its word result, as the proposals would give it.
    void Consulte(const char* mot) {
        const auto resultat = Mot(mot);
        monModule->RechercheMot(UniChaine::DepuisUTF8(mot), resultat.get(), 0, Francais());
        // The state left enters the history on the next turn.
        QApplication::processEvents();
    }
    // An item of the menu bar, as the application makes it.
    static std::unique_ptr<QAction> Element(const char* nom, int tag) {
        auto element = std::make_unique<QAction>();
        element->setObjectName(QString::fromLatin1(nom));
        element->setData(tag);
        return element;
    }
    static QStringList Textes(QMenu* menu) {
        QStringList textes;
        for (QAction* a : menu->actions())
            textes << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return textes;
    }
};

// ---- History

// The back command at the first entry: enabled only while that entry is not the current one (the
// page shown not stored yet); the forward one while an entry follows.
TEST_F(Commandes, LeRetourALaPremiereEntreeSelonQuElleEstCourante) {
    Cree();
    const auto arriere = Element("cmdFlecheGauche:", 101);
    const auto avant = Element("cmdFlecheDroite:", 102);
    const CtrlEtats& historique = Ctrl().DonneOuvrages().DonneHistorique();
    const auto verifie = [&](const char* etape, bool recul, bool avance) {
        EXPECT_EQ(Fen().validateMenuItem(arriere.get()), recul) << etape;
        EXPECT_EQ(Fen().validateMenuItem(avant.get()), avance) << etape;
        EXPECT_EQ(Fen().boutonsNavigation()->isEnabled(0), recul) << etape;
        EXPECT_EQ(Fen().boutonsNavigation()->isEnabled(1), avance) << etape;
    };
    verifie("vide", false, false);
    Consulte("maison");
    verifie("une page", false, false);
    Consulte("jardin");
    verifie("deux pages", true, false);
    // The wrong tag for the action is refused.
    EXPECT_FALSE(Fen().validateMenuItem(Element("cmdFlecheGauche:", 102).get()));

    Fen().cmdFlecheGauche(arriere.get());
    EXPECT_EQ(Vedette(), "maison");
    ASSERT_EQ(historique.DonneIndexCourant(), 0u);
    verifie("revenu a la premiere", false, true);
    // The page shown is not the stored first entry any more: back to it is possible.
    historique.DonneListeNavigation().front()->MetsCourant(false);
    Fen().ajusteFleches();
    verifie("premiere non courante", true, true);
    historique.DonneListeNavigation().front()->MetsCourant(true);

    Fen().cmdFlecheDroite(avant.get());
    EXPECT_EQ(Vedette(), "jardin");
    verifie("retour a la fin", true, false);
}

// The third entry of "Arriere" goes three steps back, of "Avant" three forward; at the ends the menus
// are empty.
TEST_F(Commandes, LesMenusDeLHistoriqueVontDePlusieursPas) {
    Cree();
    for (const char* mot : {"maison", "jardin", "arbre", "chien", "table"})
        Consulte(mot);
    QMenu* arriere = Fen().menuHistorique(0);
    QMenu* avant = Fen().menuHistorique(1);
    Fen().menuNeedsUpdate(arriere);
    ASSERT_EQ(arriere->actions().size(), 4);
    Fen().menuNeedsUpdate(avant);
    EXPECT_TRUE(avant->actions().isEmpty());

    arriere->actions()[2]->trigger();
    EXPECT_EQ(Vedette(), "jardin");
    Fen().menuNeedsUpdate(avant);
    ASSERT_EQ(avant->actions().size(), 3);
    avant->actions()[2]->trigger();
    EXPECT_EQ(Vedette(), "table");

    Fen().menuNeedsUpdate(arriere);
    arriere->actions().back()->trigger();
    EXPECT_EQ(Vedette(), "maison");
    Fen().menuNeedsUpdate(arriere);
    EXPECT_TRUE(arriere->actions().isEmpty());
    // Another menu is left alone.
    QMenu autre;
    autre.addAction(QStringLiteral("x"));
    Fen().menuNeedsUpdate(&autre);
    EXPECT_EQ(autre.actions().size(), 1);
}

// A horizontal swipe goes back or forward when the command may be used; nothing at the ends.
TEST_F(Commandes, UnBalayageSuitLHistoriqueEtSaValidation) {
    Cree();
    Consulte("maison");
    Consulte("jardin");
    EXPECT_FALSE(Fen().swipeWithEvent(eDirectionBalayage::kAvant));
    EXPECT_TRUE(Fen().swipeWithEvent(eDirectionBalayage::kArriere));
    EXPECT_EQ(Vedette(), "maison");
    EXPECT_FALSE(Fen().swipeWithEvent(eDirectionBalayage::kArriere));
    EXPECT_FALSE(Fen().swipeWithEvent(eDirectionBalayage::kAucune));
    EXPECT_TRUE(Fen().swipeWithEvent(eDirectionBalayage::kAvant));
    EXPECT_EQ(Vedette(), "jardin");
}

// ---- Headword field

// Validating a word adds the request shown before to the recent ones, then looks the word up once
// its proposals come; an empty field does nothing.
TEST_F(Commandes, ValiderUnMotGardeLaRequeteAffichee) {
    Cree();
    Consulte("maison");
    const std::size_t avant = Ctrl().DonneRequetesRecentes().size();
    Fen().vedette()->clear();
    Fen().vedetteChangee();
    EXPECT_EQ(Ctrl().DonneRequetesRecentes().size(), avant);
    Fen().vedette()->setText(QStringLiteral("jardin"));
    Fen().vedetteChangee();
    ASSERT_FALSE(Ctrl().DonneRequetesRecentes().empty());
    EXPECT_EQ(Ctrl().DonneRequetesRecentes().back().DonneChaine().EnUTF8(), "maison");
    Ctrl().DonneFileRechercheALaFrappe().AttendsFin();
    sdd::FileOperations::Principale().AttendsFin();
    EXPECT_EQ(Vedette(), "jardin");
}

// Pasting from the menu looks the pasted text up and keeps that request among the recent ones.
TEST_F(Commandes, CollerDepuisLeMenuGardeLaRequeteCollee) {
    Cree();
    const auto coller = Element("collerDansVedette:", 103);
    QApplication::clipboard()->clear();
    EXPECT_FALSE(Fen().validateMenuItem(coller.get()));
    QApplication::clipboard()->setText(QStringLiteral("arbre"));
    EXPECT_TRUE(Fen().validateMenuItem(coller.get()));
    Fen().collerDansVedette(coller.get());
    EXPECT_EQ(Vedette(), "arbre");
    ASSERT_FALSE(Ctrl().DonneRequetesRecentes().empty());
    EXPECT_EQ(Ctrl().DonneRequetesRecentes().back().DonneChaine().EnUTF8(), "arbre");
}

// A dropped or pasted text runs only when it reads as a request.
TEST_F(Commandes, UnTexteQuiNEstPasUneRequeteNeLanceRien) {
    Cree();
    Consulte("maison");
    for (const char* texte : {"jardin", "", "a|b", "x|y|z|w|v|u|t|s|r|q", "||RA1|G,1|0|0"})
        Fen().vedetteRecoitMotResultat(QString::fromUtf8(texte));
    EXPECT_EQ(Vedette(), "maison");
    Fen().vedetteRecoitMotResultat(VersQString(RequeteDictionnaireImpl(UniChaine(u"arbre"), 0).Serialise()));
    EXPECT_EQ(Vedette(), "arbre");
}

// Clearing the field on the advanced search goes back to the last ordinary page first; elsewhere it
// only empties the field.
TEST_F(Commandes, EffacerLaVedetteQuitteLaRechercheAvancee) {
    Cree();
    Fen().fenetre()->show();
    Consulte("maison");
    Fen().effacerVedette();
    EXPECT_TRUE(Fen().vedette()->text().isEmpty());
    EXPECT_TRUE(std::none_of(mesAppels.begin(), mesAppels.end(),
                             [](const std::string& a) { return a.rfind("AfficheEtatDictionnaires", 0) == 0; }));

    auto* recherche = new EtatRecherche;
    recherche->MetsRequete(Ctrl().CreeCritereRecherche(UniChaine(u"Mot"), UniChaine(u"ch?t")));
    Ctrl().RetablisEtat(recherche);
    recherche->Relache();
    ASSERT_EQ(Ctrl().DonneOuvrages().DonneTypeDictionnaireCourant(), 16);
    Fen().effacerVedette();
    ASSERT_FALSE(mesAppels.empty());
    EXPECT_EQ(mesAppels.back().rfind("AfficheEtatDictionnaires:17:", 0), 0u) << mesAppels.back();
    EXPECT_TRUE(Fen().vedette()->text().isEmpty());
}

// ---- Replacement

class Remplacement : public Commandes {
protected:
    void SetUp() override {
        Commandes::SetUp();
        if (IsSkipped())
            return;
        Cree();
        auto agent = std::make_unique<essai::AgentEssai>();
        monAgent = agent.get();
        monDocument = std::make_unique<AgentTexteur>(UniChaine(u"doc"), agent.release());
    }
    void TearDown() override {
        monModule.reset();
        monDocument.reset();
        Commandes::TearDown();
    }
    // The page of a work posts its words, as the page views do.
    void PostePage(int type) {
        CtrlDictionnaires* page = Ctrl().DonneOuvrages().DonneCtrlDictionnaires(type);
        CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoMotsRemplacementNotification, nullptr,
                                                                      {{kCleCtrlDico, page}});
    }
    essai::AgentEssai* monAgent = nullptr;
    std::unique_ptr<AgentTexteur> monDocument;
};

// The synonyms' words reach the button; its tooltip names the one it would write, without a document
// it only says what it does.
TEST_F(Remplacement, LesMotsDeLaPageEtLaBulleDuBouton) {
    Consulte("maison");
    PostePage(2);
    const std::vector<UniChaine> mots = Fen().chainesRemplacement();
    ASSERT_FALSE(mots.empty());
    EXPECT_EQ(Fen().bulleBoutonRemplacement(), QStringLiteral("Remplacer dans le texte"));
    EXPECT_FALSE(Fen().permetRemplacementDansTexteur());
    monModule->MetsAgentTexteur(monDocument.get());
    const long index = std::max(0L, Fen().indexChaineRemplacement());
    EXPECT_EQ(Fen().bulleBoutonRemplacement(),
              QStringLiteral("Remplacer dans le texte par «\u00A0%1\u00A0»")
                  .arg(VersQString(AbregeMotRemplacement(mots[static_cast<std::size_t>(index)]))));
    EXPECT_TRUE(Fen().permetRemplacementDansTexteur());
    // Asked when the tooltip shows, over the button's main part.
    Fen().fenetre()->show();
    QToolButton* principal = Fen().boutonRemplacement()->bouton(0);
    QHelpEvent aide(QEvent::ToolTip, QPoint(2, 2), principal->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(principal, &aide);
    EXPECT_EQ(QToolTip::text(), Fen().bulleBoutonRemplacement());
}

// A page without words offers the headword, at index 0.
TEST_F(Remplacement, SansMotLaVedette) {
    Consulte("maison");
    CentreNotifications::DonneCentreParDefaut().PosteNotification(
        kQuilDicoMotsRemplacementNotification, nullptr,
        {{kCleCtrlDico, static_cast<CtrlDictionnaires*>(Ctrl().DonneOuvrages().DonneCtrlDictionnaires(13))}});
    ASSERT_EQ(Fen().chainesRemplacement().size(), 1u);
    EXPECT_EQ(Fen().chainesRemplacement()[0], Ctrl().DonneVedette());
    EXPECT_EQ(Fen().indexChaineRemplacement(), 0);
    // Without a page pointer the words stay.
    CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoMotsRemplacementNotification, nullptr, {});
    EXPECT_EQ(Fen().chainesRemplacement().size(), 1u);
}

// The menu part of the button opens the menu and writes nothing; the main part writes the word,
// then the window goes (the setting's default).
TEST_F(Remplacement, LeBoutonEcritLeMotSaPartieMenuRien) {
    Consulte("maison");
    monModule->MetsAgentTexteur(monDocument.get());
    PostePage(2);
    Fen().fenetre()->show();
    DCBoutonSegmente* bouton = Fen().boutonRemplacement();
    ASSERT_TRUE(bouton->isEnabled());
    bouton->performClick(1);
    EXPECT_TRUE(monAgent->remplacements.empty());
    EXPECT_TRUE(Fen().menuRemplacement()->isVisible());
    EXPECT_EQ(Fen().menuRemplacement()->actions().size(), static_cast<qsizetype>(Fen().chainesRemplacement().size()));
    Fen().menuRemplacement()->close();

    bouton->performClick(0);
    const long index = std::max(0L, Fen().indexChaineRemplacement());
    EXPECT_EQ(monAgent->remplacements,
              (std::vector<std::string>{Fen().chainesRemplacement()[static_cast<std::size_t>(index)].EnUTF8()}));
    EXPECT_FALSE(Fen().fenetre()->isVisible());
}

// A command that carries no word writes nothing: the document's selection would be emptied.
TEST_F(Remplacement, UneCommandeSansMotNeFaitRien) {
    Consulte("maison");
    monModule->MetsAgentTexteur(monDocument.get());
    PostePage(2);
    QAction sansObjet;
    Fen().remplaceDansTexteur(&sansObjet);
    Fen().remplaceDansTexteur(UniChaine());
    Fen().remplaceDansTexteur(UniChaine(u" \t "));
    Fen().remplaceDansTexteur(static_cast<QObject*>(nullptr));
    EXPECT_TRUE(monAgent->remplacements.empty());
    // An entry of the button's menu writes its whole word.
    Fen().menuWillOpen(Fen().menuRemplacement());
    ASSERT_FALSE(Fen().menuRemplacement()->actions().isEmpty());
    Fen().menuRemplacement()->actions().front()->trigger();
    EXPECT_EQ(monAgent->remplacements, (std::vector<std::string>{Fen().chainesRemplacement().front().EnUTF8()}));
}

// On the advanced search the replace item waits for a selection in the pages.
TEST_F(Remplacement, SurLaRechercheAvanceeIlFautUneSelection) {
    Consulte("maison");
    monModule->MetsAgentTexteur(monDocument.get());
    PostePage(2);
    auto* element = qobject_cast<QuilToolbarItem*>(Fen().DonneElement(QStringLiteral("Remplacement")));
    ASSERT_TRUE(element);
    EXPECT_TRUE(Fen().validateToolbarItem(*element));
    auto* recherche = new EtatRecherche;
    recherche->MetsRequete(Ctrl().CreeCritereRecherche(UniChaine(u"Mot"), UniChaine(u"ch?t")));
    Ctrl().RetablisEtat(recherche);
    recherche->Relache();
    EXPECT_FALSE(Fen().validateToolbarItem(*element));

    Fen().fenetre()->show();
    auto* texte = new QPlainTextEdit(QStringLiteral("une belle maison"), Fen().pileOuvrages());
    texte->show();
    texte->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Fen().validateToolbarItem(*element));
    texte->selectAll();
    EXPECT_EQ(Fen().donneSelectionReelle(), UniChaine(u"une belle maison"));
    EXPECT_TRUE(Fen().validateToolbarItem(*element));
}

// ---- Favourites

// The button's main part adds the page shown, then removes it; its state follows the list.
TEST_F(Commandes, LeBoutonFavorisAjoutePuisRetire) {
    Cree();
    Consulte("maison");
    ASSERT_TRUE(Ctrl().PeutAjouterAuxFavoris());
    DCBoutonSegmente* bouton = Fen().boutonFavoris();
    bouton->performClick(0);
    EXPECT_EQ(Ctrl().DonneFavoris().size(), 1u);
    EXPECT_TRUE(bouton->bouton(0)->isChecked());
    bouton->performClick(0);
    EXPECT_TRUE(Ctrl().DonneFavoris().empty());
    EXPECT_FALSE(bouton->bouton(0)->isChecked());
}

// The menu part opens the window's language; the other-language entry switches; a word favourite
// chosen switches the library to its language; one removed meanwhile is ignored.
TEST_F(Commandes, LeMenuDesFavorisEtSesEntrees) {
    Cree(true);
    Consulte("maison");
    auto favori = [&](const char* mot, int langue) {
        auto f = std::make_shared<MotFavori>(RequeteDictionnaireImpl(UniChaine::DepuisUTF8(mot), 0),
                                             UniChaine(u"Définitions"), langue);
        Ctrl().AjouteFavori(f);
        return f;
    };
    favori("jardin", 1);
    favori("house", 2);
    favori("tree", 2);
    Fen().fenetre()->show();
    Fen().boutonFavoris()->performClick(1);
    EXPECT_EQ(Fen().langueMenuFavoris(), 1);
    QMenu* menu = Fen().menuFavoris();
    ASSERT_TRUE(menu->isVisible());
    ElementMenuRiche* autre = Fen().menuFavorisChgmtLangue();
    ASSERT_TRUE(autre);
    EXPECT_EQ(autre->text(), QStringLiteral("Aussi 2 favoris anglais…"));
    EXPECT_EQ(autre->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    EXPECT_TRUE(Textes(menu).contains(QStringLiteral("Mots français")));

    // Highlighted: white; another entry highlighted: blue again.
    menu->setActiveAction(autre);
    EXPECT_EQ(autre->DonneTitre().DonneRuns().front().attributs.couleur, CouleurRVBA::Blanc());
    menu->setActiveAction(menu->actions().front());
    EXPECT_EQ(autre->DonneTitre().DonneRuns().front().attributs.couleur, (CouleurRVBA{22, 128, 250, 255}));
    EXPECT_TRUE(menu->grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/menu-favoris-dictionnaires.png"));

    menu->close();
    autre->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Fen().langueMenuFavoris(), 2);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(Textes(menu).contains(QStringLiteral("Mots anglais")));
    menu->close();

    // The first English word is shown (in its language when the engine has it).
    ASSERT_EQ(Fen().motsFavorisMenu().size(), 2u);
    Fen().consulterMotFavori(0);
    EXPECT_EQ(Vedette(), "house");
    // Removed meanwhile: nothing.
    Ctrl().RetireObjetFavori(Fen().motsFavorisMenu()[1]);
    const std::string vedette = Vedette();
    Fen().consulterMotFavori(1);
    EXPECT_EQ(Vedette(), vedette);
}

// ---- Contextual menus and titles

TEST_F(Commandes, MenuContextuelAvecEtSansSelection) {
    Cree();
    QWidget vue;
    std::unique_ptr<QMenu> sans(Fen().menuContextuelWebView(&vue, UniChaine()));
    EXPECT_EQ(Textes(sans.get()), QStringList{QStringLiteral("Copier")});
    std::unique_ptr<QMenu> avec(Fen().menuContextuelWebView(&vue, UniChaine(u"belle maison")));
    const QList<QAction*> elements = avec->actions();
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[0]->data().toInt(), 17);
    EXPECT_EQ(elements[0]->text(), VersQString(TexteSansBalises(Fen().titrePourTypeDictionnaire(17, UniChaine(u"belle maison")))));
    EXPECT_TRUE(Fen().titrePourTypeDictionnaire(17, UniChaine(u"belle maison")).EnUTF8().find("<b>") != std::string::npos);
    EXPECT_TRUE(elements[1]->isSeparator());
    EXPECT_EQ(elements[2]->objectName(), QStringLiteral("copy:"));
    elements[0]->trigger();
    EXPECT_EQ(Vedette(), "belle maison");
}

TEST_F(Commandes, CopierLeLienDonneTexteEtAdresse) {
    Cree();
    QAction lien;
    lien.setData(QUrl(QStringLiteral("https://fr.wikipedia.org/wiki/Maison")));
    Fen().copyLink(&lien);
    const QMimeData* donnees = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(donnees);
    EXPECT_EQ(donnees->text(), QStringLiteral("https://fr.wikipedia.org/wiki/Maison"));
    EXPECT_EQ(donnees->urls(), QList<QUrl>{QUrl(QStringLiteral("https://fr.wikipedia.org/wiki/Maison"))});
    // Another sender copies nothing.
    QApplication::clipboard()->setText(QStringLiteral("avant"));
    QAction texte;
    texte.setData(QStringLiteral("https://ailleurs.example"));
    Fen().copyLink(&texte);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("avant"));
}

// A double click is looked up once, whatever reports it twice; a triple click not at all.
TEST_F(Commandes, UnDoubleClicRechercheUneFois) {
    FenBibliothequeImpl& module = Cree();
    Fen().webViewMouseDidMove(900001, 3, true, UniChaine(u"jardin"));
    EXPECT_FALSE(module.RechercheEnAttente());
    Fen().webViewMouseDidMove(900002, 2, false, UniChaine(u"jardin"));
    EXPECT_FALSE(module.RechercheEnAttente());
    Fen().webViewMouseDidMove(900003, 2, true, UniChaine(u"jardin"));
    EXPECT_TRUE(module.RechercheEnAttente());
    EXPECT_EQ(module.DonneParametresRecherche().ouvrage, 17);
    Ctrl().DonneFileRechercheALaFrappe().AttendsFin();
    sdd::FileOperations::Principale().AttendsFin();
    ASSERT_FALSE(module.RechercheEnAttente());
    Fen().webViewMouseDidMove(900003, 2, true, UniChaine(u"jardin"));
    EXPECT_FALSE(module.RechercheEnAttente());
}

} // namespace
