// The contextual bar above the corrector's text, driven by a real controller through a window that
// forwards to it: the statistics field of a French text with some English, the language limited, the
// alerts masked, a quick-settings choice reaching the settings, the typography buttons, the document
// line and the mail-check bar; pictures of the bar written into the build folder.

#include "ControleurEssai.h"
#include "PrefsEssai.h"

#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/fenetre/qt/BarreContextuelle.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "vitrane/DCBoutonTexteYosemite.h"
#include "vitrane/ImagesNommees.h"
#include "ImagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The window side the controller drives, forwarded to the bar as the corrector window does.
class FenetreAvecBarre : public FenetreEnregistreuse {
public:
    void AjusteChampsLangue() override {
        FenetreEnregistreuse::AjusteChampsLangue();
        if (barre)
            barre->ajusteChampsLangue();
    }
    void AjusteBoutonsReglRapide() override {
        if (barre)
            barre->ajusteBoutonsReglRapide();
    }
    void MetsChoixReglages(unsigned short choix) override {
        FenetreEnregistreuse::MetsChoixReglages(choix);
        if (barre)
            barre->setChoixReglages(choix);
    }
    void MetsReglRapideAlertes() override {
        FenetreEnregistreuse::MetsReglRapideAlertes();
        if (barre)
            barre->setReglRapideAlertes();
    }
    void MetsActifs(std::uint64_t masque) override {
        FenetreEnregistreuse::MetsActifs(masque);
        if (barre)
            barre->setCommandesActives(masque);
    }
    BarreContextuelle* barre = nullptr;
};

constexpr const char* kScriptBarreContextuelle = "langue | fr\n"
                                "phrase | Il dort.\n"
                                "phrase | He runs.\n";
constexpr const char16_t* kTexteBarreContextuelle = u"Il dort. He runs.";

class Barre : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        ReglagesLinguistiques::MetsReglagesInitialises(true);
        monArbre.AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
        monPrefs = std::make_unique<PrefsEssai>(&monPrefsLing, &monArbre);
        monPrefsLing.MetsReglageRapideAlertes(true);
    }
    void TearDown() override {
        if (maFenetreAvecBarre)
            maFenetreAvecBarre->barre = nullptr;
        monBarre.reset();
        Controleur::TearDown();
        monPrefs.reset();
        ReglagesLinguistiques::MetsReglagesInitialises(false);
    }

    // The controller over the text, its window forwarding to a bar; the analysis shown whole.
    CtrlCorrecteurImpl& Ouvre(const char* script = kScriptBarreContextuelle, const std::u16string& texte = kTexteBarreContextuelle) {
        Scripte(script);
        monControleur = std::make_unique<CtrlCorrecteurImpl>(kLangueIndefinie, monPrefs.get());
        auto fenetre = std::make_unique<FenetreAvecBarre>();
        maFenetre = fenetre.get();
        monBarre = std::make_unique<BarreContextuelle>();
        monBarre->setCtrlCorrecteur(monControleur.get());
        monBarre->setReglRapideAlertes();
        fenetre->barre = monBarre.get();
        maFenetreAvecBarre = fenetre.get();
        monControleur->MetsFenetre(std::move(fenetre));
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        OuvreDocumentEssai(texte);
        monBarre->resize(900, monBarre->sizeHint().height());
        monBarre->show();
        return *monControleur;
    }
    static QAction* Element(QMenu* menu, int tag) {
        for (QAction* element : menu->actions())
            if (!element->isSeparator() && element->data().toInt() == tag)
                return element;
        return nullptr;
    }
    static QAction* ElementTitre(QMenu* menu, const char* titre) {
        for (QAction* element : menu->actions())
            if (element->text() == QString::fromUtf8(titre))
                return element;
        return nullptr;
    }
    // Runs the engine's main-thread tasks and the toolkit's events (the bar's deferred commands) until
    // `predicat` holds.
    static bool AttendsTout(const std::function<bool()>& predicat) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!predicat()) {
            if (std::chrono::steady_clock::now() > fin)
                return false;
            QApplication::processEvents();
            sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::u16string Statistiques() const { return monBarre->DonneTexteStatistiques().DonneTexte().u16(); }
    // Whether the share text `part` of the statistics field is struck through.
    bool EstBarre(const std::u16string& part) const {
        const TexteAttribue& texte = monBarre->DonneTexteStatistiques();
        const long position = texte.DonneTexte().Cherche(UniChaine(part));
        EXPECT_GE(position, 0) << UniChaine(part).EnUTF8();
        return texte.DonneAttributsA(position).barre.value_or(false);
    }
    void Enregistre(const char* nom) {
        QApplication::processEvents();
        const QString chemin = DossierImages() + QLatin1Char('/') + QLatin1String(nom);
        EXPECT_TRUE(monBarre->grab().save(chemin)) << chemin.toStdString();
    }

    ReglagesQuillane monArbre;
    PrefsLingPub monPrefsLing;
    std::unique_ptr<PrefsEssai> monPrefs;
    std::unique_ptr<BarreContextuelle> monBarre;
    FenetreAvecBarre* maFenetreAvecBarre = nullptr; // owned by the controller
};

} // namespace

// The prism name, a bullet, the larger share first; after "Corriger le français seulement" the
// English share is struck through and the language menu checks that choice.
TEST_F(Barre, PartsDesLanguesPuisLeFrancaisSeulement) {
    CtrlCorrecteurImpl& c = Ouvre();
    // The text's figures as the engine gives them: 80 % French, 20 % English.
    c.MetsRepartitionLangues(6, {0, 80, 20}, false);
    monBarre->ajusteChampsLangue();
    ASSERT_TRUE(c.EstMultilingue());
    monBarre->setNomFiltreCourant(QStringLiteral("Langue"));
    const std::u16string francais = u"80\u00a0%\u00a0fran\u00e7ais";
    const std::u16string anglais = u"20\u00a0%\u00a0anglais";
    EXPECT_EQ(Statistiques(), u"Langue\u00a0\u2022\u00a0" + francais + u", " + anglais);
    EXPECT_FALSE(EstBarre(francais));
    EXPECT_FALSE(EstBarre(anglais));
    EXPECT_FALSE(monBarre->ongletsCentre()->isHidden());
    EXPECT_FALSE(monBarre->boutonMenuLangue()->isHidden());
    EXPECT_FALSE(monBarre->champStats()->text().contains(QLatin1String("line-through")));

    QAction* francaisSeulement =
        ElementTitre(monBarre->boutonMenuLangue()->menu(), "Corriger le français seulement");
    ASSERT_NE(francaisSeulement, nullptr);
    francaisSeulement->trigger();
    EXPECT_EQ(c.DonneLanguesACorriger(), 2u);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(Statistiques(), u"Langue\u00a0\u2022\u00a0" + francais + u", " + anglais);
    EXPECT_FALSE(EstBarre(francais));
    EXPECT_TRUE(EstBarre(anglais));
    EXPECT_TRUE(monBarre->champStats()->text().contains(QLatin1String("line-through")));
    QPixmap icone(16, 16);
    icone.fill(QColor(60, 120, 200));
    EnregistreImageNommee(QStringLiteral("IconeTexteurEssai"), icone);
    monBarre->afficheInfosTexteur(UniChaine("TextEdit"), ImageCommune::Nommee("IconeTexteurEssai"));
    Enregistre("barre_contextuelle.png");

    // The language button's menu checks the choice as it opens (its first item is its face).
    QMenu* menu = monBarre->boutonMenuLangue()->menu();
    emit menu->aboutToShow();
    const QList<QAction*> elements = menu->actions();
    ASSERT_EQ(elements.size(), 4);
    EXPECT_FALSE(elements[1]->isChecked());
    EXPECT_TRUE(elements[2]->isChecked());
    EXPECT_EQ(elements[2]->text(), QStringLiteral("Corriger le français seulement"));
    EXPECT_FALSE(elements[3]->isChecked());
    // The pop-up menu of the same choices, built afresh.
    std::unique_ptr<QMenu> contextuel(monBarre->creeMenuLangue(nullptr));
    ASSERT_EQ(contextuel->actions().size(), 3);
    EXPECT_TRUE(contextuel->actions()[1]->isChecked());
}

// A window that owns its bar, as the corrector window does: closing the corrector takes both away.
class FenetreProprietaireDeLaBarre : public FenetreEnregistreuse {
public:
    FenetreProprietaireDeLaBarre() : barre(std::make_unique<BarreContextuelle>()) {}
    std::unique_ptr<BarreContextuelle> barre;
};

// Sending the mail closes the corrector, its window and the bar with it: that happens once the click
// on the bar's button is over, never under it.
TEST_F(Barre, EnvoyerLeCourrielFermeLeCorrecteurApresLeClic) {
    Scripte(kScriptBarreContextuelle);
    auto* controleur = new CtrlCorrecteurImpl(kLangueIndefinie, monPrefs.get());
    auto fenetre = std::make_unique<FenetreProprietaireDeLaBarre>();
    QPointer<BarreContextuelle> barre = fenetre->barre.get();
    barre->setCtrlCorrecteur(controleur);
    controleur->MetsFenetre(std::move(fenetre));
    TravailleurAfficheur::MetsAction([controleur, &barre] {
        if (barre)
            controleur->TraitePhrasesAnalysees();
    });
    monDocument = std::make_unique<DocumentCorrigeEssai>(kTexteBarreContextuelle);
    monDocument->courriel = true;
    monDocument->envoi = DocumentCorrige::kCourrielEnvoye;
    ASSERT_TRUE(controleur->OuvreDocument(monDocument.get()));
    ASSERT_TRUE(AttendsTout([&] { return controleur->DonneNombrePhrases() > 0 && !controleur->AnalyseEnCours(); }));
    barre->afficherBarreQuilOups(true);
    auto* envoyer = barre->findChild<DCBoutonTexteYosemite*>(QStringLiteral("boutonEnvoyerCourriel"));
    ASSERT_NE(envoyer, nullptr);
    envoyer->click();
    ASSERT_FALSE(barre.isNull());
    const auto& journal = monDocument->journal;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "envoie courriel"), 0);
    // The controller deletes itself as it closes, its window and the bar with it.
    ASSERT_TRUE(AttendsTout([&] { return barre.isNull(); }));
    TravailleurAfficheur::MetsAction({});
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "envoie courriel"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "detache"), 1);
}

// A text wholly in one language, no prism name: the field is empty, the centre hidden.
TEST_F(Barre, UneSeuleLangueSansPrisme) {
    Ouvre("langue | fr\nphrase | Il dort.\n", u"Il dort.");
    monBarre->ajusteChampsLangue();
    EXPECT_TRUE(Statistiques().empty());
    EXPECT_TRUE(monBarre->ongletsCentre()->isHidden());
    EXPECT_TRUE(monBarre->boutonMenuLangue()->isHidden());
}

// With the alerts hidden the usage button reads "Alertes masquées" and the usage presets and their
// settings item are disabled; the typography items are not. Showing them again goes to the settings.
TEST_F(Barre, AlertesMasquees) {
    monPrefsLing.MetsReglageRapideAlertes(false);
    Ouvre();
    EXPECT_FALSE(monBarre->reglRapideAlertes());
    EXPECT_EQ(monBarre->boutonUsage()->text(), QStringLiteral("Alertes masquées"));
    EXPECT_EQ(monBarre->DonneElementSelectionne(monBarre->boutonUsage()),
              Element(monBarre->menuUsage(), 101));

    emit monBarre->menuUsage()->aboutToShow();
    emit monBarre->menuTypographie()->aboutToShow();
    for (const int tag : {2, 3, 4, 99})
        EXPECT_FALSE(Element(monBarre->menuUsage(), tag)->isEnabled()) << tag;
    EXPECT_TRUE(Element(monBarre->menuUsage(), 101)->isEnabled());
    EXPECT_EQ(Element(monBarre->menuUsage(), 101)->text(), QStringLiteral("Afficher les alertes"));
    for (const int tag : {5, 6, 100})
        EXPECT_TRUE(Element(monBarre->menuTypographie(), tag)->isEnabled()) << tag;
    monBarre->setNomFiltreCourant(QStringLiteral("Langue"));
    Enregistre("barre_contextuelle_alertes_masquees.png");

    // The alerts item: the face changes at once, the setting on the next turn of the event loop.
    Element(monBarre->menuUsage(), 101)->trigger();
    EXPECT_TRUE(monBarre->reglRapideAlertes());
    EXPECT_NE(monBarre->boutonUsage()->text(), QStringLiteral("Alertes masquées"));
    EXPECT_FALSE(monPrefsLing.DonneReglageRapideAlertes());
    ASSERT_TRUE(AttendsTout([&] { return monPrefsLing.DonneReglageRapideAlertes(); }));
    emit monBarre->menuUsage()->aboutToShow();
    EXPECT_TRUE(Element(monBarre->menuUsage(), 3)->isEnabled());
    EXPECT_EQ(Element(monBarre->menuUsage(), 101)->text(), QStringLiteral("Masquer les alertes"));
}

// A preset chosen in a quick-settings menu is applied by the settings, after the menu's turn.
TEST_F(Barre, UnChoixDeReglagesRapidesArriveAuxReglages) {
    Ouvre();
    monPrefs->sauvegardes.clear();
    QAction* soigne = Element(monBarre->menuUsage(), 3);
    ASSERT_NE(soigne, nullptr);
    soigne->trigger();
    EXPECT_TRUE(monPrefs->sauvegardes.empty());
    ASSERT_TRUE(AttendsTout([&] { return !monPrefs->sauvegardes.empty(); }));
    EXPECT_EQ(monPrefs->sauvegardes, (std::vector<std::string>{"reglages", "reglagesEN"}));
    EXPECT_TRUE(monArbre.DonneJeuDeReglages() & (1u << 3));

    // The controller tells the bar which presets match; the checked one stands on the button.
    monBarre->setChoixReglages(monArbre.DonneJeuDeReglages());
    EXPECT_EQ(monBarre->boutonUsage()->text(), QStringLiteral("Usage soigné"));
    EXPECT_EQ(monBarre->boutonUsage()->toolTip(), soigne->toolTip());
}

// A checked item whose title ends with "…" stands on its button without it; no checked item, no face.
TEST_F(Barre, FaceSansPointsDeSuspension) {
    Ouvre();
    monBarre->setChoixReglages(0);
    EXPECT_EQ(monBarre->boutonUsage()->text(), QStringLiteral("Réglages personnalisés"));
    EXPECT_EQ(monBarre->boutonTypographie()->text(), QStringLiteral("Réglages personnalisés"));
    monBarre->setChoixReglages(1u << 5);
    EXPECT_EQ(monBarre->boutonTypographie()->text(), QStringLiteral("Typographie de base"));
}

// The typography buttons show in typography mode only, each while the controller allows its command;
// the other mode shows both quick-settings buttons.
TEST_F(Barre, BoutonsDeTypographieSelonLeModeEtLesCommandes) {
    CtrlCorrecteurImpl& c = Ouvre();
    const std::uint64_t corriger = ContenuBarreContextuelle::kCommandeToutCorrigerTypo;
    const std::uint64_t retablir = ContenuBarreContextuelle::kCommandeToutDecorrigerTypo;
    struct Cas {
        const char* nom;
        const Prisme* prisme;
        std::uint64_t commandes;
        bool usage, typographie, toutCorriger, toutRetablir;
    };
    const Cas cas[] = {
        {"typographie, corriger permis", Prisme::FiltreCorrTypo(), corriger, false, true, true, false},
        {"typographie, les deux", Prisme::FiltreCorrTypo(), corriger | retablir, false, true, true, true},
        {"langue", Prisme::FiltreCorrLing(), corriger | retablir, true, false, false, false},
        {"langue et typographie", Prisme::FiltreCorrLangueEtTypographie(), corriger | retablir, true, true,
         false, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        c.ChangePrismeCourant(k.prisme, false, false);
        monBarre->setCommandesActives(k.commandes);
        EXPECT_EQ(!monBarre->boutonUsage()->isHidden(), k.usage);
        EXPECT_EQ(!monBarre->boutonTypographie()->isHidden(), k.typographie);
        EXPECT_EQ(!monBarre->boutonToutCorriger()->isHidden(), k.toutCorriger);
        EXPECT_EQ(!monBarre->boutonToutRetablir()->isHidden(), k.toutRetablir);
    }
    EXPECT_EQ(monBarre->DonnePrioriteFinTypographie(), 748);
}

// The document line: the program's name in its own font; without an icon the line stands alone.
TEST(BarreContextuelle, LigneDuDocument) {
    BarreContextuelle barre;
    barre.afficheInfosTexteur(UniChaine("TextEdit"), ImageCommune());
    const TexteAttribue& ligne = barre.DonneTexteNomTexteur();
    EXPECT_EQ(ligne.DonneTexte(), UniChaine(u"Document\u00a0TextEdit"));
    const auto& police = ligne.DonneAttributsA(9).police;
    ASSERT_TRUE(police.has_value());
    EXPECT_EQ(police->famille, UniChaine("HelveticaNeue"));
    EXPECT_EQ(police->taille, 15);
    EXPECT_FALSE(ligne.DonneAttributsA(0).police.has_value());
    EXPECT_TRUE(barre.iconeTexteur()->isHidden());

    QPixmap icone(16, 16);
    icone.fill(Qt::blue);
    EnregistreImageNommee(QStringLiteral("IconeTexteurEssai"), icone);
    barre.afficheInfosTexteur(UniChaine("TextEdit"), ImageCommune::Nommee("IconeTexteurEssai"));
    EXPECT_FALSE(barre.iconeTexteur()->isHidden());
}

// The mail-check bar takes the document line's place, with the logo of the interface language.
TEST(BarreContextuelle, BarreDeVerificationDuCourriel) {
    BarreContextuelle barre;
    EXPECT_FALSE(barre.barreInfosTexteur()->isHidden());
    EXPECT_TRUE(barre.barreQuilOups()->isHidden());
    barre.afficherBarreQuilOups(true);
    EXPECT_TRUE(barre.barreInfosTexteur()->isHidden());
    EXPECT_FALSE(barre.barreQuilOups()->isHidden());
    const QPixmap logo = barre.logoQuilOups()->pixmap();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.toImage(), DonneImageNommee(QStringLiteral("Logo_quiloups")).toImage());
    EXPECT_FALSE(DonneImageNommee(QStringLiteral("Logo_quiloops")).isNull());
    barre.resize(700, barre.sizeHint().height());
    barre.show();
    QApplication::processEvents();
    EXPECT_TRUE(barre.grab().save(DossierImages() + QStringLiteral("/barre_contextuelle_courriel.png")));
    barre.afficherBarreQuilOups(false);
    EXPECT_FALSE(barre.barreInfosTexteur()->isHidden());
    EXPECT_TRUE(barre.barreQuilOups()->isHidden());
}

// With the interface in English the one-language choices list English first.
TEST(BarreContextuelle, InterfaceAnglaiseAnglaisDAbord) {
    _InitLocale(kAnglais);
    BarreContextuelle barre;
    _InitLocale(kFrancais);
    const QList<QAction*> elements = barre.boutonMenuLangue()->menu()->actions();
    ASSERT_EQ(elements.size(), 4);
    EXPECT_EQ(elements[2]->data().toUInt(), 4u);
    EXPECT_EQ(elements[3]->data().toUInt(), 2u);
}

// Without a controller the commands do nothing: the bar keeps its state and its menus' marks, and no
// window opens.
TEST(BarreContextuelle, SansControleurRienNeSeFait) {
    BarreContextuelle barre;
    const auto etat = [&] {
        std::vector<bool> coches;
        for (QMenu* menu : {barre.menuUsage(), barre.menuTypographie()})
            for (const QAction* element : menu->actions())
                coches.push_back(element->isChecked());
        return std::make_tuple(barre.commandesActives(), barre.choixReglages(), barre.reglRapideAlertes(), coches);
    };
    const auto fenetresVisibles = [] {
        int n = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    const auto avant = etat();
    const int fenetres = fenetresVisibles();
    barre.corrigerFrancais();
    barre.toutCorrigerTypo();
    barre.envoyerCourriel();
    barre.retourAuTexteur();
    QApplication::processEvents();
    barre.cmdMenuReglages(barre.menuUsage()->actions().first());
    QApplication::processEvents();
    EXPECT_EQ(etat(), avant);
    EXPECT_EQ(fenetresVisibles(), fenetres);
}

// The corrector window holds the bar above its text, gives it its controller and hands it the mask of
// active commands.
TEST(BarreContextuelle, TenueParLaFenetreAuDessusDuTexte) {
    FenCorrecteurCocoa fenetre(nullptr);
    BarreContextuelle* barre = fenetre.barreContextuelle();
    ASSERT_NE(barre, nullptr);
    EXPECT_EQ(barre->fenCorrecteur(), &fenetre);
    EXPECT_EQ(barre->ctrlCorrecteur(), nullptr);
    fenetre.fenetre()->resize(800, 500);
    fenetre.fenetre()->show();
    QApplication::processEvents();
    const QPoint haut = barre->mapTo(fenetre.fenetre(), QPoint(0, 0));
    const QPoint texte = fenetre.textView()->mapTo(fenetre.fenetre(), QPoint(0, 0));
    EXPECT_LE(haut.y() + barre->height(), texte.y());
    fenetre.setActifs(ContenuBarreContextuelle::kCommandeToutCorrigerTypo);
    EXPECT_EQ(barre->commandesActives(), ContenuBarreContextuelle::kCommandeToutCorrigerTypo);
    fenetre.fenetre()->hide();
}
