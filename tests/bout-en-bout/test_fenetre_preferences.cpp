// The preferences window as a user opens it: "Quillane > Réglages…" from a document's window brings it
// up over the program (its pictures are left in the build folder); Annuler after an edit closes it and
// the settings file stays as it was; a grammar check unticked and OK reaches the open corrector and the
// next run; the agent's menu-bar icon unticked reaches a running agent; an action's question shows over
// the window; a highlight colour typed as "#RRGGBB" is saved so and shown again at the next run, and a
// secondary highlight colour changed redraws the open corrector's highlights.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace bout_en_bout;

// Alt gives the keyboard to the menu bar on its first menu (Quillane), Down opens it on "À propos",
// two more Down reach "Réglages…".
const QStringList kOuvreReglages{QStringLiteral("alt"), QStringLiteral("Down"), QStringLiteral("Down"),
                                 QStringLiteral("Down"), QStringLiteral("Return")};
// Where the window, centred on the screen, puts what the user clicks.
constexpr int kCaseMultiCorrX = 381, kCaseMultiCorrY = 496;
constexpr int kGrammaireX = 166, kGrammaireY = 242;
constexpr int kMenuQuillaneX = 34, kBarreMenusY = 8;
constexpr int kOKX = 768, kAnnulerX = 854, kBoutonsY = 566;
const QRegularExpression kTitreReglages(QStringLiteral("^Réglages$"));

class PreferencesEcran : public UtilisateurAEcran {
protected:
    // The program started on the document "alpha.txt", its window shown.
    void DemarreSurAlpha() {
        const auto document = utilisateur->EcrisFichier("alpha.txt", "Premier document.\n");
        programme.emplace(*utilisateur, QStringList{QString::fromStdString(document.string())}, QByteArray(),
                          &*ecran);
        ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    }
};

TEST_F(PreferencesEcran, LeMenuOuvreLaFenetreEtAnnulerNeChangeRien) {
    utilisateur->EcrisReglages(R"({"preferences": {"fenetres": {"demarrage": 6, "multiCorr": true}}})");
    const std::string reglagesAvant = utilisateur->LisReglages();
    const auto document = utilisateur->EcrisFichier("alpha.txt", "Premier document.\n");
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(document.string())}, QByteArray(),
                      &*ecran);
    EcranVirtuel& ecran = *this->ecran;
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme->Journal();
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));

    ASSERT_TRUE(ecran.Touches(kOuvreReglages));
    ASSERT_TRUE(ecran.AttendsFenetre(kTitreReglages))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    QThread::msleep(800);
    EXPECT_TRUE(ecran.Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences.png")));

    // "Permettre plus d’une fenêtre du correcteur" unticked, then Annuler.
    ASSERT_TRUE(ecran.Clique(kCaseMultiCorrX, kCaseMultiCorrY)) << "xdotool";
    QThread::msleep(300);
    ASSERT_TRUE(ecran.Clique(kGrammaireX, kGrammaireY)) << "xdotool";
    QThread::msleep(800);
    EXPECT_TRUE(
        ecran.Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-grammaire.png")));
    ASSERT_TRUE(ecran.Clique(kAnnulerX, kBoutonsY)) << "xdotool";
    for (int attente = 0; attente < 40 && ecran.DonneTitresFenetres().filter(kTitreReglages).size() > 0;
         ++attente)
        QThread::msleep(250);
    EXPECT_TRUE(ecran.DonneTitresFenetres().filter(kTitreReglages).isEmpty()) << "la fenêtre s’est fermée";
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    EXPECT_EQ(utilisateur->LisReglages(), reglagesAvant);
    TermineNormalement(*programme);
}

// The corrector of CorrecteurAEcran sits at the screen's top left; its first line, right of the
// sentence marker, shows "Les enfant joue." with its agreement fault underlined.
const QRect kPhraseFrancaise(326, 96, 90, 18);
// "Vérifier les accords" on the French page of the "Grammaire" panel, and inside its box, where the
// tick is drawn dark (the box's frame changes under the pointer, the inside does not).
const QRect kDansCaseAccords(377, 201, 9, 9);
constexpr int kCaseAccordsX = 470, kCaseAccordsY = 205;

int PixelsSombres(const QImage& vue, const QRect& zone) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            n += qGray(vue.pixel(x, y)) < 90;
    return n;
}
bool CaseCochee(const QImage& vue) {
    return PixelsSombres(vue, kDansCaseAccords) > 4;
}

int RougesDans(const QImage& vue, const QRect& zone) {
    return CompteCouleur(vue.copy(zone), QColor(0xDE, 0, 0), 40);
}

// Opens the preferences from the corrector's menu bar ("Quillane", at its left end, clicked) and shows
// the "Grammaire" panel; its picture.
QImage OuvreGrammaire(const EcranVirtuel& ecran) {
    EXPECT_TRUE(ecran.Clique(kMenuQuillaneX, kBarreMenusY)) << "xdotool";
    QThread::msleep(500);
    EXPECT_TRUE(ecran.Touches(kOuvreReglages.mid(1)));
    EXPECT_TRUE(ecran.AttendsFenetre(kTitreReglages))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(800);
    EXPECT_TRUE(ecran.Clique(kGrammaireX, kGrammaireY)) << "xdotool";
    QThread::msleep(800);
    return ecran.Capture();
}

class PreferencesCorrecteurEcran : public CorrecteurAEcran {};

// "Vérifier les accords" unticked in the French page and OK: the open corrector stops underlining
// "Les enfant joue.", the settings file holds the choice, and the next run still has it off.
TEST_F(PreferencesCorrecteurEcran, DecocherLesAccordsEtOKLesEnleveEtPersiste) {
    EXPECT_TRUE(premiereVue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-avant.png")));
    ASSERT_GT(RougesDans(premiereVue, kPhraseFrancaise), 0) << "la faute d’accord est soulignée";
    const QImage grammaire = OuvreGrammaire(*ecran);
    ASSERT_TRUE(CaseCochee(grammaire)) << "les accords sont vérifiés";
    ASSERT_TRUE(ecran->Clique(kCaseAccordsX, kCaseAccordsY)) << "xdotool";
    QThread::msleep(300);
    EXPECT_FALSE(CaseCochee(ecran->Capture())) << "la case s’est décochée";
    ASSERT_TRUE(ecran->Clique(kOKX, kBoutonsY)) << "xdotool";
    const QImage apres =
        AttendsEcranStable(*ecran, [&](const QImage& vue) { return RougesDans(vue, kPhraseFrancaise) == 0; });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-accords.png")));
    EXPECT_EQ(RougesDans(apres, kPhraseFrancaise), 0) << "la faute d’accord n’est plus soulignée";
    // The French page's setting, the English one untouched.
    const std::string reglages = utilisateur->LisReglages();
    const auto grammaireDe = [&](const char* cle) {
        return LisJson(*utilisateur)
            .value(QLatin1String(cle))
            .toObject()
            .value(QStringLiteral("grammaire"))
            .toObject();
    };
    ASSERT_TRUE(grammaireDe("reglages").contains(QStringLiteral("accords"))) << reglages;
    EXPECT_FALSE(grammaireDe("reglages").value(QStringLiteral("accords")).toBool()) << reglages;
    EXPECT_TRUE(grammaireDe("reglagesEN").value(QStringLiteral("accords")).toBool(true)) << reglages;
    Termine();

    // The next run reads the choice back.
    programme.emplace(
        *utilisateur,
        QStringList{QStringLiteral("-correcteur"), QStringLiteral("Les enfant joue. I has a cat.")},
        QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    const QImage relance = AttendsMarquesRouges(*ecran);
    EXPECT_EQ(RougesDans(relance, kPhraseFrancaise), 0) << "toujours pas soulignée";
    const QImage rouverte = OuvreGrammaire(*ecran);
    EXPECT_TRUE(rouverte.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-relance.png")));
    EXPECT_FALSE(CaseCochee(rouverte)) << "la case est restée décochée\n" << reglages;
    ASSERT_TRUE(ecran->Clique(kAnnulerX, kBoutonsY)) << "xdotool";
    QThread::msleep(500);
    Termine();
}


// ---- What the settings window does outside itself

// The login agent's name on the user's private bus, held by the test: it records the calls it gets.
class AgentEssai : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        QStringList parties{message.member()};
        for (const QVariant& argument : message.arguments())
            if (argument.metaType().id() == QMetaType::QString)
                parties << argument.toString();
        recus << parties.join(QLatin1Char(':'));
        return true;
    }
    QString introspect(const QString&) const override { return QString(); }
    QStringList recus;
};

// The test's loop turns while it waits, so that the calls reach the agent.
bool AttendsAppels(const AgentEssai& agent, int nombre, int delaiMs) {
    QDeadlineTimer limite(delaiMs);
    while (agent.recus.size() < nombre && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return agent.recus.size() >= nombre;
}

// Opens the settings from the document window "alpha" through the menu bar.
void OuvreReglagesDepuisAlpha(const EcranVirtuel& ecran) {
    ASSERT_TRUE(ecran.DonneLeClavierA(QStringLiteral("^alpha")));
    ASSERT_TRUE(ecran.Touches(kOuvreReglages));
    ASSERT_TRUE(ecran.AttendsFenetre(kTitreReglages)) << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(800);
}

// Waits until the settings window has gone.
bool AttendsFermetureReglages(const EcranVirtuel& ecran) {
    for (int attente = 0; attente < 40 && !ecran.DonneTitresFenetres().filter(kTitreReglages).isEmpty(); ++attente)
        QThread::msleep(250);
    return ecran.DonneTitresFenetres().filter(kTitreReglages).isEmpty();
}

// "Afficher un menu Quillane…" in the "Général" panel, ticked while the agent shows its icon.
constexpr int kCaseFioleX = 381, kCaseFioleY = 369;

// Unticking the agent's menu-bar icon and OK: the agent's domain says "SansMenu", and the running agent
// gets one reopen event so that it reads it.
TEST_F(PreferencesEcran, LIconeDeLAgentEteinteLuiEnvoieUneReouverture) {
    AgentEssai agent;
    QDBusConnection bus = utilisateur->Bus();
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/com/tolvane/PaletteQuillane"), &agent));
    ASSERT_TRUE(bus.registerService(QStringLiteral("com.tolvane.PaletteQuillane")));
    DemarreSurAlpha();
    OuvreReglagesDepuisAlpha(*ecran);
    ASSERT_TRUE(ecran->Clique(kCaseFioleX, kCaseFioleY)) << "xdotool";
    QThread::msleep(300);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-fiole.png")));
    ASSERT_TRUE(ecran->Clique(kOKX, kBoutonsY)) << "xdotool";
    EXPECT_TRUE(AttendsFermetureReglages(*ecran));
    EXPECT_TRUE(AttendsAppels(agent, 1, kDelaiMs)) << programme->Journal();
    // Nothing more comes.
    AttendsAppels(agent, 2, 1500);
    EXPECT_EQ(agent.recus, QStringList{QStringLiteral("requete:aevt:rapp")});
    const std::string domaineAgent =
        LisFichierTexte(utilisateur->FichierReglages().parent_path() / "com.tolvane.AgentQuillane.json");
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(domaineAgent))
                    .object()
                    .value(QStringLiteral("SansMenu"))
                    .toBool())
        << domaineAgent;
    TermineNormalement(*programme);
    bus.unregisterService(QStringLiteral("com.tolvane.PaletteQuillane"));
    bus.unregisterObject(QStringLiteral("/com/tolvane/PaletteQuillane"));
}

// Where the "Général" panel, scrolled to its end, shows "Supprimer les données de navigation".
constexpr int kPanneauX = 343, kPanneauY = 300;
constexpr int kSupprimerNavigationX = 518, kSupprimerNavigationY = 507;

// "Supprimer les données de navigation" asks its question over the settings window; Annuler there
// clears nothing and leaves the settings window open.
TEST_F(PreferencesEcran, LaQuestionDeNavigationSAfficheSurLesReglages) {
    DemarreSurAlpha();
    const std::string reglagesAvant = utilisateur->LisReglages();
    OuvreReglagesDepuisAlpha(*ecran);
    ASSERT_TRUE(ecran->Defile(kPanneauX, kPanneauY, 30)) << "xdotool";
    QThread::msleep(500);
    const QImage historique = ecran->Capture();
    EXPECT_TRUE(historique.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-historique.png")));
    const QStringList avant = ecran->DonneTitresFenetres();
    ASSERT_TRUE(ecran->Clique(kSupprimerNavigationX, kSupprimerNavigationY)) << "xdotool";
    QThread::msleep(1000);
    const QImage question = ecran->Capture();
    EXPECT_TRUE(question.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-question-navigation.png")));
    const QStringList pendant = ecran->DonneTitresFenetres();
    ASSERT_EQ(pendant.size(), avant.size() + 1) << pendant.join(QStringLiteral(", ")).toStdString();
    // The question is drawn over the settings window: what changed on the screen lies inside it.
    const QRect cadreReglages = ecran->DonneCadreFenetre(kTitreReglages.pattern());
    QRect change;
    int changes = 0;
    for (int y = 0; y < question.height(); ++y)
        for (int x = 0; x < question.width(); ++x)
            if (question.pixel(x, y) != historique.pixel(x, y)) {
                change |= QRect(x, y, 1, 1);
                ++changes;
            }
    EXPECT_GT(changes, 5000);
    EXPECT_TRUE(cadreReglages.contains(change))
        << change.x() << "," << change.y() << " " << change.width() << "x" << change.height();
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Escape")));
    QThread::msleep(800);
    EXPECT_EQ(ecran->DonneTitresFenetres(), avant);
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    ASSERT_TRUE(ecran->Clique(kAnnulerX, kBoutonsY)) << "xdotool";
    EXPECT_TRUE(AttendsFermetureReglages(*ecran));
    EXPECT_EQ(utilisateur->LisReglages(), reglagesAvant);
    TermineNormalement(*programme);
}

// "Apparence" in the list, and its first colour well ("Couleur des surlignés").
constexpr int kApparenceX = 165, kApparenceY = 144;
constexpr int kPuitsSurlignesX = 626, kPuitsSurlignesY = 175;
const QRect kPuits(602, 168, 48, 14);
// The colour dialog, and its "HTML" field.
const QRegularExpression kTitreCouleurs(QStringLiteral("^Sélectionner une couleur$"));
constexpr int kChampHtmlX = 648, kChampHtmlY = 448;
const QColor kVerte(0x12, 0xAB, 0x34);

// Shows the "Apparence" panel of the settings window; its picture.
QImage OuvreApparence(const EcranVirtuel& ecran) {
    EXPECT_TRUE(ecran.Clique(kApparenceX, kApparenceY)) << "xdotool";
    QThread::msleep(800);
    return ecran.Capture();
}

// A highlight colour chosen as "#RRGGBB" in the colour dialog, then OK: the settings file holds it in
// that form, and the next run shows it in the well.
TEST_F(PreferencesEcran, UneCouleurDeSurlignesChoisieEtOKPersiste) {
    DemarreSurAlpha();
    OuvreReglagesDepuisAlpha(*ecran);
    const QImage apparence = OuvreApparence(*ecran);
    EXPECT_TRUE(apparence.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-apparence.png")));
    ASSERT_TRUE(ecran->Clique(kPuitsSurlignesX, kPuitsSurlignesY)) << "xdotool";
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreCouleurs)) << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(500);
    // The colour typed as "#RRGGBB" in the dialog's HTML field, and Return for its OK.
    ASSERT_TRUE(ecran->Clique(kChampHtmlX, kChampHtmlY)) << "xdotool";
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("#12AB34")));
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-couleurs.png")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return")));
    const QImage choisie =
        AttendsEcran(*ecran, [](const QImage& vue) { return CompteCouleur(vue.copy(kPuits), kVerte, 6) > 20; });
    EXPECT_GT(CompteCouleur(choisie.copy(kPuits), kVerte, 6), 20) << "le puits montre la couleur choisie";
    ASSERT_TRUE(ecran->Clique(kOKX, kBoutonsY)) << "xdotool";
    EXPECT_TRUE(AttendsFermetureReglages(*ecran));
    const QJsonObject interface = LisJson(*utilisateur)
                                      .value(QStringLiteral("preferences"))
                                      .toObject()
                                      .value(QStringLiteral("interfaceGenerale"))
                                      .toObject();
    EXPECT_EQ(interface.value(QStringLiteral("couleurSurlignes")).toString(), QStringLiteral("#12AB34"))
        << utilisateur->LisReglages();
    TermineNormalement(*programme);

    // The next run shows it in the well.
    DemarreSurAlpha();
    OuvreReglagesDepuisAlpha(*ecran);
    const QImage relue = OuvreApparence(*ecran);
    EXPECT_TRUE(relue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-couleur-relue.png")));
    EXPECT_GT(CompteCouleur(relue.copy(kPuits), kVerte, 6), 20) << "toujours choisie";
    ASSERT_TRUE(ecran->Clique(kAnnulerX, kBoutonsY)) << "xdotool";
    EXPECT_TRUE(AttendsFermetureReglages(*ecran));
    TermineNormalement(*programme);
}

// "Langue de l’interface" in the "Général" panel, and the relaunch question's "Plus tard".
constexpr int kMenuLangueX = 640, kMenuLangueY = 273;
constexpr int kPlusTardX = 502, kPlusTardY = 337;

// English chosen as the interface language and OK, answered "Plus tard": the settings file holds the
// choice, and the next start speaks English (its settings window is "Settings").
TEST_F(PreferencesEcran, LaLangueDeLInterfaceChoisieSertAuLancementSuivant) {
    DemarreSurAlpha();
    OuvreReglagesDepuisAlpha(*ecran);
    ASSERT_TRUE(ecran->Clique(kMenuLangueX, kMenuLangueY)) << "xdotool";
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Touches(QStringList{QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QThread::msleep(300);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-langue.png")));
    ASSERT_TRUE(ecran->Clique(kOKX, kBoutonsY)) << "xdotool";
    QThread::msleep(1000);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-relance.png")));
    ASSERT_TRUE(ecran->Clique(kPlusTardX, kPlusTardY)) << "xdotool";
    EXPECT_TRUE(AttendsFermetureReglages(*ecran));
    const QJsonObject reglages = LisJson(*utilisateur);
    EXPECT_EQ(reglages.value(QStringLiteral("lexivor")).toObject().value(QStringLiteral("langueInterface")).toInt(), 3)
        << utilisateur->LisReglages();
    TermineNormalement(*programme);

    DemarreSurAlpha();
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^alpha")));
    ASSERT_TRUE(ecran->Touches(kOuvreReglages));
    EXPECT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("^Settings$"))))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(500);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-anglais.png")));
    TermineNormalement(*programme);
}

// The corrector's "›" (next detection) button, the text's two lines of identical cases, and the
// secondary highlights' well of the "Apparence" panel with its default colour.
constexpr int kSuivanteX = 225, kSuivanteY = 38;
const QRect kTexteCorrecteur(322, 92, 330, 40);
constexpr int kPuitsSecondairesX = 626, kPuitsSecondairesY = 209;
const QColor kOrangeSecondaire(0xFF, 0xC8, 0x5A);

// The first of two identical faults chosen: the other is highlighted in the secondary colour. That colour
// changed in the settings and OK: the open corrector draws the highlight again in the new colour.
TEST_F(PreferencesEcran, UneCouleurDeSurlignesChangeeRedessineLeCorrecteurOuvert) {
    programme.emplace(*utilisateur,
                      QStringList{QStringLiteral("-correcteur"), QStringLiteral("Les enfant joue. Les enfant joue.")},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    AttendsMarquesRouges(*ecran);
    ASSERT_TRUE(ecran->Clique(kSuivanteX, kSuivanteY)) << "xdotool";
    const QImage choisie = AttendsEcranStable(*ecran, [](const QImage& vue) {
        return CompteCouleur(vue.copy(kTexteCorrecteur), kOrangeSecondaire, 12) > 40;
    });
    EXPECT_TRUE(choisie.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-surlignes-avant.png")));
    ASSERT_GT(CompteCouleur(choisie.copy(kTexteCorrecteur), kOrangeSecondaire, 12), 40)
        << "le cas identique est surligné" << programme->Journal();

    ASSERT_TRUE(ecran->Clique(kMenuQuillaneX, kBarreMenusY)) << "xdotool";
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Touches(kOuvreReglages.mid(1)));
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreReglages)) << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(800);
    OuvreApparence(*ecran);
    ASSERT_TRUE(ecran->Clique(kPuitsSecondairesX, kPuitsSecondairesY)) << "xdotool";
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreCouleurs)) << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Clique(kChampHtmlX, kChampHtmlY)) << "xdotool";
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("#12AB34")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return")));
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Clique(kOKX, kBoutonsY)) << "xdotool";
    EXPECT_TRUE(AttendsFermetureReglages(*ecran));

    const QImage apres = AttendsEcranStable(*ecran, [](const QImage& vue) {
        return CompteCouleur(vue.copy(kTexteCorrecteur), kVerte, 12) > 40;
    });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-preferences-surlignes-apres.png")));
    EXPECT_GT(CompteCouleur(apres.copy(kTexteCorrecteur), kVerte, 12), 40) << "surligné dans la nouvelle couleur";
    EXPECT_EQ(CompteCouleur(apres.copy(kTexteCorrecteur), kOrangeSecondaire, 12), 0) << "plus rien de l’ancienne";
    EXPECT_EQ(LisJson(*utilisateur)
                  .value(QStringLiteral("preferences"))
                  .toObject()
                  .value(QStringLiteral("interfaceGenerale"))
                  .toObject()
                  .value(QStringLiteral("couleurSurlignesSecondaires"))
                  .toString(),
              QStringLiteral("#12AB34"))
        << utilisateur->LisReglages();
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
