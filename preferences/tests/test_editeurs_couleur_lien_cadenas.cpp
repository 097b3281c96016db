// The colour, font, link and action editors of a generated panel, the administrator lock of locked
// panels (with a test authorisation and a test writer) and the "Valeurs conseillées" bar, over the
// application's tree and fixture trees. The "Apparence" panel and a locked panel in both states are
// rendered offscreen into the build folder.

#include "ContextePreferencesEssai.h"
#include "application/PrefsMacCocoa.h"
#include "application/ReglageAction.h"
#include "application/ReglagesQuillane.h"
#include "application/TexteCouleurPolice.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Reglage.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/AutorisationAdmin.h"
#include "preferences/ContexteSelecteurPolice.h"
#include "preferences/ControlesReglages.h"
#include "preferences/VuePreferenceViewController.h"
#include "vitrane/DCConteneurAutoLayout.h"
#include "vitrane/ImagesNommees.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

// Named: the unity build shares its anonymous namespace with the other tests.
namespace essai_couleur_lien {

// The answers of the administrator's check, and the questions asked.
class AutorisationEssai : public IAutorisationAdmin {
public:
    // Logs the question before answering, so a refused check leaves a trace too. The reply depends
    // only on the flag: a silent check returns sansInteraction, an interactive one
    // avecInteraction.
    eReponse Verifie(bool interactionPermise) override {
        questions.push_back(interactionPermise);
        return interactionPermise ? avecInteraction : sansInteraction;
    }
    // Both answers start as refusals, so a test sets only the one it wants changed and the other
    // path stays closed.
    eReponse sansInteraction = eReponse::kRefusee;
    eReponse avecInteraction = eReponse::kRefusee;
    // Kept in the order asked: {false, true} means a silent check followed by one that may prompt
    // the user.
    std::vector<bool> questions;
};

// Returns a copy, which stays valid when the setting's blob is replaced later. A setting with no
// blob and one with an empty blob both give an empty string, so this helper cannot tell them
// apart.
std::string TexteBlob(const Reglage& reglage) {
    const sdd::TamponMemoire* tampon = reglage.DonneValeurBlob();
    return tampon ? std::string(tampon->Vue()) : std::string();
}

// Only joins the name to the folder fixed at build time; it creates nothing, so the folder must
// exist before an image is saved there.
QString Dossier(const char* nom) {
    return QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS)).filePath(QString::fromUtf8(nom));
}

// Base fixture: one settings tree, one controller and one generated view per test. The controller
// is given the addresses of the context, delegate and authorisation, which are therefore declared
// before it and outlive it.
class EditeursCouleurLien : public ::testing::Test {
protected:
    // The linguistic settings are attached here because derived fixtures look up keys and the
    // typography panel through them; an overriding SetUp must still call this one.
    void SetUp() override { arbre.AttacheReglagesLinguistiques(new ReglagesLinguistiques, true); }
    void TearDown() override { Libere(); }

    // Destroys the view first, then the controller whose settings it shows. Calling it twice is
    // harmless, since resetting an empty pointer does nothing. Derived fixtures call it before
    // their panel or store disappears.
    void Libere() {
        vue.reset();
        vc.reset();
    }
    // Drops any earlier view, then sets the panel, delegate and authorisation before view() is
    // called, so they are in place when the controls are built. Values and attributes a test wants
    // to see at the start must be set before this call. The fixture takes ownership of the
    // returned widget.
    VuePreferenceViewController& Genere(Reglage* panneau) {
        Libere();
        contexte.setPanneau(panneau);
        vc = std::make_unique<VuePreferenceViewController>(contexte);
        vc->setDelegate(&delegue);
        vc->setAutorisationAdmin(&autorisation);
        vc->setPrefs(nullptr);
        vue.reset(vc->view());
        return *vc;
    }
    Reglage* Apparence() { return arbre.DonneReglage(0, 2); }
    // Depth-first search below racine, which must not be null and is not itself tested. With the
    // default rang of 0 it returns the first node of that type, looking into a child's descendants
    // before moving to the next sibling, or null when there is none.
    Reglage* NoeudDeType(Reglage* racine, int type, int rang = 0) {
        for (int i = 0; i < racine->DonneNbEnfants(); ++i) {
            Reglage* enfant = racine->DonneEnfant(i);
            if (enfant->DonneType() == type && rang-- == 0)
                return enfant;
            if (Reglage* trouve = NoeudDeType(enfant, type, rang))
                return trouve;
        }
        return nullptr;
    }
    // The view's controls recorded for the node, of that class.
    template <typename T> std::vector<T*> Controles(const Reglage* reglage) {
        std::vector<T*> sortie;
        // One node can have several recorded views: a colour has its well and its default button,
        // a font its display, two buttons and a selector context. Callers therefore pick a result
        // by label or by identity, not by its place in the vector.
        for (const auto& [v, r] : vc->reglagesSelonVues())
            if (r == reglage)
                if (auto* t = qobject_cast<T*>(v))
                    sortie.push_back(t);
        return sortie;
    }

    ReglagesQuillane arbre;
    ContextePreferencesEssai contexte;
    DeleguePreferencesEssai delegue;
    AutorisationEssai autorisation;
    std::unique_ptr<VuePreferenceViewController> vc;
    // Declared last, so it is destroyed first even if Libere was not called.
    std::unique_ptr<QWidget> vue;
};

// "Couleur par défaut" stores and shows the setting's default; a colour chosen in the dialog is
// stored at once as "#RRGGBB"; each tells the delegate once.
TEST_F(EditeursCouleurLien, CouleurChoisieEtCouleurParDefaut) {
    Reglage* couleur = NoeudDeType(Apparence(), eTypeReglageCouleur);
    ASSERT_NE(couleur, nullptr);
    // Stored before the view is generated, so the well has to read it while being built: "#102030"
    // must come out as red 0x10, green 0x20, blue 0x30.
    couleur->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets("#102030"));
    Genere(Apparence());
    auto* puits = qobject_cast<PuitsCouleur*>(vc->vueSelonReglage(couleur));
    ASSERT_NE(puits, nullptr);
    EXPECT_EQ(puits->couleur(), QColor(0x10, 0x20, 0x30));

    puits->click();
    auto* dialogue = vue->findChild<QColorDialog*>();
    ASSERT_NE(dialogue, nullptr) << "le dialogue est un enfant de la fenêtre des réglages";
    // Setting the current colour and accepting the dialog must together count as one change, hence
    // the delegate's total of 1 below.
    dialogue->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
    dialogue->accept();
    EXPECT_EQ(TexteBlob(*couleur), "#ABCDEF");
    EXPECT_EQ(puits->couleur(), QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(delegue.changements, 1);

    QPushButton* defaut = nullptr;
    // The well is itself a QPushButton recorded for the same node, so it comes back in this list
    // and has to be excluded; what remains is the default button.
    for (QPushButton* b : Controles<QPushButton>(couleur))
        if (b != puits)
            defaut = b;
    ASSERT_NE(defaut, nullptr);
    EXPECT_EQ(defaut->text(), QStringLiteral("Couleur par défaut"));
    defaut->click();
    // The expected colour is asked of PrefsMacCocoa rather than written out, so the test follows a
    // change of default. The stored text and the well are both compared with it.
    const CouleurRVB attendue = PrefsMacCocoa::DonneCouleurParDefaut(*couleur);
    EXPECT_EQ(TexteBlob(*couleur), EcrisTexteCouleur(attendue));
    EXPECT_EQ(puits->couleur(), QColor(attendue.rouge, attendue.vert, attendue.bleu));
    EXPECT_EQ(delegue.changements, 2);
}

// "Couleur par défaut" re-evaluates the panel's "Valeurs conseillées" button; "Défaut" of a font
// does not. (The panel is given the bar here; with nothing to restore, a re-evaluation disables it.)
TEST_F(EditeursCouleurLien, DefautDeCouleurReevalueLeBoutonDefautDePoliceNon) {
    contexte.mesReglages = &arbre;
    // The attribute must be added before Genere, because the bar is made with the view. The tree
    // belongs to this test alone, so the added flag does not reach the others.
    Apparence()->AjouteDrapeaux(Reglage::kAttributValeursConseillees);
    Reglage* couleur = NoeudDeType(Apparence(), eTypeReglageCouleur);
    Reglage* police = NoeudDeType(Apparence(), eTypeReglagePolice);
    Genere(Apparence());
    QAbstractButton* bouton = VuePreferenceViewController::boutonValeursConseilleesDe(*vc->vueSelonReglage(Apparence()));
    ASSERT_NE(bouton, nullptr);
    EXPECT_FALSE(bouton->isEnabled());
    // Finds a button by its visible label among those recorded for the node. It returns null when
    // no label matches, and the calls below count on both labels being present.
    const auto Bouton = [&](Reglage* reglage, const QString& titre) {
        for (QPushButton* b : Controles<QPushButton>(reglage))
            if (b->text() == titre)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    // Enabling the button by hand turns it into a marker: since there is nothing to restore, any
    // re-evaluation would disable it again. The font comes first because the colour's
    // re-evaluation clears the marker.
    bouton->setEnabled(true);
    Bouton(police, QStringLiteral("Défaut"))->click();
    EXPECT_TRUE(bouton->isEnabled()) << "pas de réévaluation";
    Bouton(couleur, QStringLiteral("Couleur par défaut"))->click();
    EXPECT_FALSE(bouton->isEnabled()) << "réévalué";
}

// Bytes that are no colour or no font leave the well and the display empty; "Choisir" then opens
// nothing; nothing crashes.
TEST_F(EditeursCouleurLien, OctetsEtrangersLaissentLesControlesVides) {
    Reglage* couleur = NoeudDeType(Apparence(), eTypeReglageCouleur);
    Reglage* police = NoeudDeType(Apparence(), eTypeReglagePolice);
    ASSERT_TRUE(couleur && police);
    const std::string etrangers("\x04\x0bstreamtyped\x81\xe8\x03\x84\x01@\x84\x84\x84\x07NSColor\0", 33);
    couleur->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets(etrangers));
    police->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets(etrangers));
    Genere(Apparence());
    auto* puits = qobject_cast<PuitsCouleur*>(vc->vueSelonReglage(couleur));
    auto* afficheur = qobject_cast<QLineEdit*>(vc->vueSelonReglage(police));
    ASSERT_TRUE(puits && afficheur);
    // The well's colour is an optional: unreadable bytes give no value at all, which is distinct
    // from black.
    EXPECT_FALSE(puits->couleur().has_value());
    EXPECT_TRUE(afficheur->text().isEmpty());
    for (QPushButton* b : Controles<QPushButton>(police))
        if (b->text() == QStringLiteral("Choisir"))
            b->click();
    EXPECT_EQ(vc->dialoguePolice(), nullptr);
    // Displaying the panel and pressing "Choisir" must not rewrite a value that could not be read;
    // the stored bytes stay exactly as they were.
    EXPECT_EQ(TexteBlob(*police), etrangers);
}

// A 12.5-point font chosen in the dialog shows its family, " - " and 12, and is stored at once;
// "Défaut" stores the setting's default font.
TEST_F(EditeursCouleurLien, PoliceChoisieEtPoliceParDefaut) {
    Reglage* police = NoeudDeType(Apparence(), eTypeReglagePolice);
    ASSERT_NE(police, nullptr);
    // The stored form is the family, a comma and the size in points; the half point tested below
    // uses the same form.
    police->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets("Serif,14"));
    Genere(Apparence());
    auto* afficheur = qobject_cast<QLineEdit*>(vc->vueSelonReglage(police));
    ASSERT_NE(afficheur, nullptr);
    QPushButton* choisir = nullptr;
    QPushButton* defaut = nullptr;
    // The conditional yields one of the two pointers as the target of the assignment: the button
    // labelled "Choisir" goes to choisir, any other to defaut.
    for (QPushButton* b : Controles<QPushButton>(police))
        (b->text() == QStringLiteral("Choisir") ? choisir : defaut) = b;
    ASSERT_TRUE(choisir && defaut);
    EXPECT_EQ(Controles<ContexteSelecteurPolice>(police).size(), 1u);

    choisir->click();
    // The dialog is not modal, so click() returns while it is still open and the test can go on
    // driving it through the controller's pointer.
    auto* dialogue = qobject_cast<QFontDialog*>(vc->dialoguePolice());
    ASSERT_NE(dialogue, nullptr);
    EXPECT_FALSE(dialogue->isModal());
    // The dialog's size list holds whole sizes: the half point comes as the dialog's signal.
    QFont voulue = dialogue->currentFont();
    voulue.setPointSizeF(12.5);
    // No accept() follows: the change of current font alone must update the display and the stored
    // value.
    Q_EMIT dialogue->currentFontChanged(voulue);
    const QString famille = voulue.family();
    // The display drops the fraction while the stored text keeps it: 12.5 is shown as 12 but saved
    // as ",12.5". The family is read back from the font, so the test does not depend on which
    // fonts are installed.
    EXPECT_EQ(afficheur->text(), famille + QStringLiteral(" - 12"));
    EXPECT_EQ(TexteBlob(*police), famille.toStdString() + ",12.5");
    // Only a lower bound, as the dialog may send further signals of its own. The count is then
    // read again, so that "Défaut" can be held to exactly one more change.
    EXPECT_GE(delegue.changements, 1);

    const int avant = delegue.changements;
    defaut->click();
    const DescriptionPolice attendue = PrefsMacCocoa::DonnePoliceParDefaut(*police);
    EXPECT_EQ(LisTextePolice(TexteBlob(*police))->famille, attendue.famille);
    EXPECT_EQ(delegue.changements, avant + 1);
}

// Uses a small panel built by hand in place of the application's, so each test shows only the
// nodes it adds. Those nodes are created with the panel as their parent and the tests never delete
// them.
class ActionsEtLiens : public EditeursCouleurLien {
protected:
    void SetUp() override {
        EditeursCouleurLien::SetUp();
        panneau = std::make_unique<Reglage>(eTypeReglagePanneauSansDefilement, UniChaine(u"Panneau"));
    }
    // The view must go first: members of this class are destroyed before those of the base, so the
    // panel would otherwise vanish under a live view. The observer is shared beyond the fixture
    // and may capture a test's local variables by reference, so it is cleared as well.
    void TearDown() override {
        Libere();
        MetsObservateurActionsReglages({});
    }
    // The argument order differs from the constructor's: the action's name comes first here, then
    // the text, which an image button uses as its image name, then the description, where
    // "affichePanneau" finds its target key. The returned pointer is for lookups only.
    ReglageAction* Action(int type, const char16_t* nom, const char16_t* texte = u"",
                          const char16_t* description = u"", unsigned attributs = 0) {
        return new ReglageAction(static_cast<eTypeReglage>(type), UniChaine(u"Agir"), panneau.get(),
                                 UniChaine(description), UniChaine(nom), 0, UniChaine(texte), attributs);
    }
    std::unique_ptr<Reglage> panneau;
};

// An image button N shows the named image N and, pressed, N + "Alt".
TEST_F(ActionsEtLiens, BoutonImageEtSonImageAlternative) {
    QPixmap rouge(16, 16);
    rouge.fill(Qt::red);
    QPixmap bleu(16, 16);
    bleu.fill(Qt::blue);
    // Both images are registered before the view is generated, so the names can be resolved
    // whenever the button asks for them.
    EnregistreImageNommee(QStringLiteral("essaiBouton"), rouge);
    EnregistreImageNommee(QStringLiteral("essaiBoutonAlt"), bleu);
    ReglageAction* action = Action(eTypeReglageBoutonActionImage, u"rien", u"essaiBouton");
    Genere(panneau.get());
    auto* bouton = qobject_cast<QPushButton*>(vc->vueSelonReglage(action));
    ASSERT_NE(bouton, nullptr);
    // Reads the icon afresh at each call. The images are one flat colour, so the pixel at the
    // centre of the 16 by 16 icon is enough to tell them apart.
    const auto Couleur = [&] { return bouton->icon().pixmap(16, 16).toImage().pixelColor(8, 8); };
    EXPECT_EQ(Couleur(), QColor(Qt::red));
    // Press and release are sent separately because a complete click would end with the normal
    // image back in place and the pressed state unseen.
    QTest::mousePress(bouton, Qt::LeftButton);
    EXPECT_EQ(Couleur(), QColor(Qt::blue));
    QTest::mouseRelease(bouton, Qt::LeftButton);
    EXPECT_EQ(Couleur(), QColor(Qt::red));
}

// With attribute 128 an action button sits against the trailing edge of its container.
TEST_F(ActionsEtLiens, Attribut128ContreLeBordDeFin) {
    ReglageAction* fin = Action(eTypeReglageBoutonAction, u"rien", u"", u"", Reglage::kAttributBoutonAligneFin);
    ReglageAction* debut = Action(eTypeReglageBoutonAction, u"rien");
    Genere(panneau.get());
    vue->resize(500, 200);
    vue->show();
    // Positions mean nothing until the layout has run, so the view is sized, shown and its pending
    // events handled before anything is measured.
    QCoreApplication::processEvents();
    QWidget* boutonFin = vc->vueSelonReglage(fin);
    QWidget* boutonDebut = vc->vueSelonReglage(debut);
    ASSERT_TRUE(boutonFin && boutonDebut);
    auto* local = qobject_cast<DCConteneurAutoLayout*>(vc->vueSelonReglage(panneau.get()));
    ASSERT_NE(local, nullptr);
    const int bordFin = local->width() - local->padding().right();
    // The point (width, 0) is the button's right edge; mapping it into the panel's container makes
    // both buttons comparable even if they sit in different intermediate widgets.
    const int droiteFin = boutonFin->mapTo(local, QPoint(boutonFin->width(), 0)).x();
    const int droiteDebut = boutonDebut->mapTo(local, QPoint(boutonDebut->width(), 0)).x();
    EXPECT_GT(droiteFin, droiteDebut + 100);
    EXPECT_EQ(droiteFin, bordFin);
    // The button has to be moved to the edge, not stretched to it: a button filling the row would
    // also end at bordFin but would be wider than its size hint.
    EXPECT_EQ(boutonFin->width(), boutonFin->sizeHint().width());
}

// "supprimerNavigation" publishes its action and changes no setting; "affichePanneau" opens the
// settings at the node the linguistic settings give; another name does nothing.
TEST_F(ActionsEtLiens, ActionsPublieesOuPanneauOuvert) {
    ReglageAction* navigation = Action(eTypeReglageBoutonAction, u"supprimerNavigation");
    ReglageAction* affiche = Action(eTypeReglageBoutonAction, u"affichePanneau", u"", u"reglages.typographie.guillemets");
    // Same action as the previous button, but its key matches no setting, so the click must open
    // nothing.
    ReglageAction* sansCible = Action(eTypeReglageBoutonAction, u"affichePanneau", u"", u"cle.inconnue");
    ReglageAction* autre = Action(eTypeReglageBoutonAction, u"autre");
    std::vector<UniChaine> publiees;
    std::vector<QWidget*> fenetres;
    MetsObservateurActionsReglages([&](const UniChaine& action, QWidget* fenetre) {
        publiees.push_back(action);
        fenetres.push_back(fenetre);
    });
    Genere(panneau.get());
    std::vector<std::pair<Reglage*, int>> ouverts;
    // Replaces the opening of the settings by a record of the node and language requested, so the
    // test can check the target without a second window.
    vc->setAfficheurReglages([&](Reglage* noeud, int langue) { ouverts.emplace_back(noeud, langue); });

    static_cast<QPushButton*>(vc->vueSelonReglage(navigation))->click();
    ASSERT_EQ(publiees.size(), 1u);
    EXPECT_EQ(publiees[0], UniChaine(u"supprimerNavigation"));
    EXPECT_EQ(fenetres[0], vue.get()) << "la question se pose au-dessus de la fenêtre des réglages";
    static_cast<QPushButton*>(vc->vueSelonReglage(affiche))->click();
    static_cast<QPushButton*>(vc->vueSelonReglage(sansCible))->click();
    static_cast<QPushButton*>(vc->vueSelonReglage(autre))->click();
    // Three clicks, one opening: the unknown key and the unknown action name add nothing. The list
    // of published actions likewise stays at the single entry from the navigation button.
    ASSERT_EQ(ouverts.size(), 1u);
    EXPECT_EQ(ouverts[0].first, ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(clesLing::kGuillemets));
    EXPECT_EQ(ouverts[0].second, 0);
    EXPECT_EQ(publiees.size(), 1u);
    EXPECT_EQ(delegue.changements, 0);
}

// A link's tooltip is the translated sentence with the address underlined.
TEST_F(ActionsEtLiens, InfobulleDUnLien) {
    auto* lien = new Reglage(eTypeReglageHyperlien, UniChaine(u"Aide en ligne"), panneau.get(),
                             UniChaine(u"https://exemple.org/aide"));
    Genere(panneau.get());
    auto* bouton = qobject_cast<BoutonTexteRolloverCocoa*>(vc->vueSelonReglage(lien));
    ASSERT_NE(bouton, nullptr);
    const std::vector<TexteAttribue> bulles = DonneToolTipsAttribues(*bouton);
    ASSERT_EQ(bulles.size(), 1u);
    const UniChaine texte = bulles[0].DonneTexte();
    const std::string utf8 = texte.EnUTF8();
    const std::size_t debut = utf8.find("https://exemple.org/aide");
    ASSERT_NE(debut, std::string::npos) << utf8;
    EXPECT_EQ(utf8.find("<a>"), std::string::npos);
    // Computed in UniChaine's own units because the offset found in the UTF-8 text counts bytes
    // and would drift after an accented letter. It assumes the address ends the sentence: in a
    // text of 60 units with an address of 24, the address starts at 36.
    const long position = texte.Longueur() - UniChaine(u"https://exemple.org/aide").Longueur();
    // An attribute that was never set counts as not underlined. Position 0 lies in the sentence
    // before the address and shows that the underline does not cover the whole text.
    EXPECT_TRUE(bulles[0].DonneAttributsA(position).souligne.value_or(false));
    EXPECT_FALSE(bulles[0].DonneAttributsA(0).souligne.value_or(false));
}

// ---- Recommended values

class ValeursConseillees : public EditeursCouleurLien {
protected:
    ReglagesLinguistiques& Ling() { return *arbre.DonneReglagesLinguistiques(); }
    Reglage* Typographie() { return Ling().DonneSousRacine(ReglagesLinguistiques::kListeTypographie); }
    // Null when the typography panel is not in the current view or has no bar, so it is only
    // useful after Genere has shown that panel.
    QAbstractButton* Bouton() {
        QWidget* local = vc->vueSelonReglage(Typographie());
        return local ? VuePreferenceViewController::boutonValeursConseilleesDe(*local) : nullptr;
    }
    QAbstractButton* BoutonLangue(eLangue langue) {
        // The node's type and value select the language, but other views may be recorded for the
        // same node. Only the view that has a container in conteneurSelonBoutonLangue is the
        // button that switches pages.
        for (const auto& [v, r] : vc->reglagesSelonVues())
            if (r && r->DonneType() == eTypeReglageSousPanneauLangue && r->DonneValeurEntier() == langue &&
                vc->conteneurSelonBoutonLangue(v))
                return qobject_cast<QAbstractButton*>(v);
        return nullptr;
    }
};

// The button resets the shown panel for the shown language, brings its controls back in line and
// tells the delegate; every edit and every language switch re-evaluates it.
TEST_F(ValeursConseillees, RetablitLaLangueMontreeEtSeReevalue) {
    contexte.mesReglages = &arbre;
    Reglage* typo = Typographie();
    ASSERT_TRUE(typo && typo->PossedeAttributs(Reglage::kAttributValeursConseillees));
    Reglage* guillemets = Ling().ChercheReglage(clesLing::kGuillemets);
    Reglage* guillemetsEN = Ling().ChercheReglage(clesLing::kGuillemetsEN);
    // Both settings are moved off their recommended values before the view exists. The first
    // enables the button at once; the English one must survive the reset and enables it again on
    // the English page at the end.
    guillemets->MetsValeurEntier(2);
    guillemetsEN->MetsValeurEntier(1);
    Genere(typo);
    QAbstractButton* bouton = Bouton();
    ASSERT_NE(bouton, nullptr);
    EXPECT_TRUE(bouton->isEnabled());

    bouton->click();
    EXPECT_NE(guillemets->DonneValeurEntier(), 2);
    EXPECT_EQ(guillemetsEN->DonneValeurEntier(), 1) << "l’autre langue reste";
    auto* menu = qobject_cast<QComboBox*>(vc->vueSelonReglage(guillemets));
    ASSERT_NE(menu, nullptr);
    // Compared through the item's data, since a menu entry's index need not equal the value it
    // stands for.
    EXPECT_EQ(menu->currentData().toInt(), guillemets->DonneValeurEntier());
    EXPECT_GE(delegue.changements, 1);
    EXPECT_FALSE(bouton->isEnabled());

    // An edit re-evaluates it.
    menu->setCurrentIndex(menu->findData(2));
    // The index was changed from code, so the controller's handler is called directly to play the
    // part of a user's choice.
    vc->popUpButtonSelectionDidChange(menu);
    EXPECT_TRUE(bouton->isEnabled());
    bouton->click();
    EXPECT_FALSE(bouton->isEnabled());

    // The English page still has something to restore.
    QAbstractButton* anglais = BoutonLangue(kAnglais);
    ASSERT_NE(anglais, nullptr);
    // The button was just disabled for the first language. Showing the English page must judge it
    // again for that language, where the quotation mark setting still holds 1.
    anglais->click();
    EXPECT_TRUE(bouton->isEnabled());
}

// A panel without attribute 4 has no button, and re-evaluations change nothing.
TEST_F(ValeursConseillees, PanneauSansBarre) {
    contexte.mesReglages = &arbre;
    auto panneau = std::make_unique<Reglage>(eTypeReglagePanneau, UniChaine(u"Panneau"));
    auto* caseACocher = new ReglageDeTypeBooleen(eTypeReglageCaseACocher, UniChaine(u"Case"), panneau.get(),
                                                 UniChaine(), {}, false);
    Genere(panneau.get());
    EXPECT_EQ(vue->findChild<QAbstractButton*>(QStringLiteral("boutonValeursConseillees")), nullptr);
    auto* bouton = qobject_cast<QAbstractButton*>(vc->vueSelonReglage(caseACocher));
    ASSERT_NE(bouton, nullptr);
    // The edit takes the usual path, re-evaluation included, on a panel with no button to update;
    // the box must still change its setting.
    bouton->click();
    EXPECT_TRUE(caseACocher->DonneValeurBooleen());
    // The panel is local to this test and is destroyed before TearDown runs, so the view that
    // shows it has to be released here.
    Libere();
}

// ---- Administrator lock

class Cadenas : public EditeursCouleurLien {
protected:
    void SetUp() override {
        EditeursCouleurLien::SetUp();
        dossier = std::filesystem::path(QUILLANE_DOSSIER_IMAGES_TESTS) / "cadenas-essai";
        // Clears what an interrupted run may have left, so each test starts from an empty store.
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
        OptionsPrefsMacCocoa options;
        // The preferences folder and the locked settings file both point into the test's own
        // folder, which keeps the user's real settings out of reach.
        options.dossierPreferences = UniChemin::DepuisNatif(dossier.string());
        options.cheminReglagesVerrouilles = UniChemin::DepuisNatif((dossier / "secure.json").string());
        options.nomUtilisateur = "essai";
        options.reglages = &arbre;
        options.prefsLing = &prefsLing;
        options.brancheStockageLinguistique = false;
        prefs = std::make_unique<PrefsMacCocoa>(options);
        contexte.mesReglages = &arbre;
        panneau = std::make_unique<Reglage>(eTypeReglagePanneau, UniChaine(u"Contrôle d’accès"), nullptr,
                                            UniChaine(), std::string_view(), 0, Reglage::kAttributVerrouillay);
        new ReglageDeTypeBooleen(eTypeReglageCaseACocher, UniChaine(u"Accès à Wikipédia"), panneau.get(),
                                 UniChaine(), {}, true);
    }
    // The view goes before the store and the panel it uses, and the folder is deleted last, once
    // the store working in it is gone.
    void TearDown() override {
        Libere();
        prefs.reset();
        std::filesystem::remove_all(dossier);
    }
    // Hides the base version, hence the qualified call. That call leaves the controller without a
    // store, so the store and the recording writer are set afterwards and before any click on the
    // lock. The writer returns true to report success. The result is null when the view has no
    // lock.
    VueCadenas* Genere() {
        EditeursCouleurLien::Genere(panneau.get());
        vc->setPrefs(prefs.get());
        vc->setEcrivainReglagesVerrouillays([this](const sdd::Valeur& d) {
            ecrits.push_back(d);
            return true;
        });
        return vue->findChild<VueCadenas*>();
    }
    QWidget* Local() { return vc->vueSelonReglage(panneau.get()); }

    std::filesystem::path dossier;
    PrefsLingPub prefsLing;
    std::unique_ptr<PrefsMacCocoa> prefs;
    std::unique_ptr<Reglage> panneau;
    std::vector<sdd::Valeur> ecrits;
};

// Refused: the panel stays disabled under the lock and says so; nothing is written.
TEST_F(Cadenas, RefuseLePanneauResteDesactive) {
    VueCadenas* cadenas = Genere();
    ASSERT_NE(cadenas, nullptr);
    EXPECT_FALSE(Local()->isEnabled());
    cadenas->bouton()->click();
    // The silent check comes first and, being refused, leaves the panel locked; only the click on
    // the lock asks with interaction allowed.
    EXPECT_EQ(autorisation.questions, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Local()->isEnabled());
    EXPECT_FALSE(cadenas->message().isEmpty());
    EXPECT_FALSE(prefs->AdministrateurADeverrouille());
    EXPECT_TRUE(ecrits.empty());
}

// Granted: the panel is enabled and the store's flag is set; locking again hands the filter-1
// dictionary to the writer and disables the panel.
TEST_F(Cadenas, AccordePuisReverrouille) {
    // Only the interactive answer changes. The silent check is still refused, so the panel starts
    // locked and the click is what opens it.
    autorisation.avecInteraction = IAutorisationAdmin::eReponse::kAccordee;
    VueCadenas* cadenas = Genere();
    ASSERT_NE(cadenas, nullptr);
    cadenas->bouton()->click();
    EXPECT_TRUE(Local()->isEnabled());
    EXPECT_TRUE(prefs->AdministrateurADeverrouille());
    EXPECT_TRUE(vc->reglageWikipediaAutorise());

    cadenas->bouton()->click();
    // A count of exactly one also shows that unlocking wrote nothing; only the second click, which
    // locks again, reaches the writer.
    ASSERT_EQ(ecrits.size(), 1u);
    sdd::Valeur attendu = sdd::Valeur::NouveauDictionnaire();
    arbre.Serialise(attendu, eFiltreReglagesVerrouillays);
    EXPECT_EQ(ecrits[0], attendu);
    EXPECT_FALSE(Local()->isEnabled());
    EXPECT_FALSE(prefs->AdministrateurADeverrouille());
}

// Already held: the panel is enabled from the start, without asking the user.
TEST_F(Cadenas, DejaDetenuOuvertDesLeDepart) {
    // The interactive answer stays a refusal, so the panel can only be open here because of the
    // silent check.
    autorisation.sansInteraction = IAutorisationAdmin::eReponse::kDejaDetenue;
    VueCadenas* cadenas = Genere();
    ASSERT_NE(cadenas, nullptr);
    EXPECT_TRUE(cadenas->estDeverrouille());
    EXPECT_TRUE(Local()->isEnabled());
    EXPECT_EQ(autorisation.questions, (std::vector<bool>{false}));
}

// The program's check asks polkit for the writer's action, with an argument vector.
TEST(AutorisationPolkit, CommandeDeVerification) {
    const std::vector<std::string> sans = AutorisationAdminPolkit::DonneCommande(false);
    // Guards the indexed reads below. Entries 2 and 4 are the values that follow their option
    // names: the action to check and the process it is checked for, here the test itself.
    ASSERT_GE(sans.size(), 5u);
    EXPECT_EQ(sans[0], "pkcheck");
    EXPECT_EQ(sans[2], "com.tolvane.quillane.reglages-verrouilles");
    EXPECT_EQ(sans[4], std::to_string(::getpid()));
    const std::vector<std::string> avec = AutorisationAdminPolkit::DonneCommande(true);
    EXPECT_EQ(avec.back(), "--allow-user-interaction");
}

// ---- Renderings

int PixelsSombres(const QImage& image) {
    // Counts pixels whose grey level is below 100 on the 0 to 255 scale: black text counts, a
    // white background does not. Each comparison adds 0 or 1.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// Shows the view and handles its events before the capture, so the layout is settled. A failed
// save marks the test as failed but still returns the image, so the caller's own checks run.
QImage Rendu(QWidget& vue, QSize taille, const char* nom) {
    vue.resize(taille);
    vue.show();
    QCoreApplication::processEvents();
    QImage image = vue.grab().toImage();
    EXPECT_TRUE(image.save(Dossier(nom)));
    return image;
}

TEST_F(EditeursCouleurLien, RenduDuPanneauApparence) {
    Genere(Apparence());
    ASSERT_NE(vue, nullptr);
    EXPECT_FALSE(vue->findChildren<PuitsCouleur*>().empty());
    EXPECT_FALSE(vue->findChildren<ContexteSelecteurPolice*>().empty());
    // 560 by 520 is 291,200 pixels, so 400 dark ones is a low bar: it catches a blank panel
    // without tying the test to a particular font or style.
    EXPECT_GT(PixelsSombres(Rendu(*vue, QSize(560, 520), "panneau-apparence.png")), 400);
}

TEST_F(Cadenas, RenduVerrouilleEtDeverrouille) {
    VueCadenas* cadenas = Genere();
    ASSERT_NE(cadenas, nullptr);
    const QImage ferme = Rendu(*vue, QSize(480, 300), "panneau-verrouille.png");
    // Changed after the first capture and without generating the view again: the controller holds
    // a pointer to this object, so the click gets the new answer. Both captures use the same size,
    // so a difference in dimensions cannot make them unequal.
    autorisation.avecInteraction = IAutorisationAdmin::eReponse::kAccordee;
    cadenas->bouton()->click();
    const QImage ouvert = Rendu(*vue, QSize(480, 300), "panneau-deverrouille.png");
    EXPECT_NE(ferme, ouvert);
}

} // namespace essai_couleur_lien
