// The detailed proposals of the dictionaries, under a real search field and popup, over the real library
// controller (its side of the application recorded) and the engine with one or both languages: the rows
// of each search mode as one table of cases, what choosing each kind of row does, Ctrl+Shift+L, the mode
// cells, heights and cells by kind. The pictures of modes 0, 6 and 10 go to the build folder.

#include "recherche/AffichagePropositionDetaillee.h"
#include "recherche/CelluleModesRechercheContient.h"
#include "recherche/CellulesTitreEtResumay.h"
#include "recherche/ElementMenuJokers.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "recherche/PropositionTableView.h"
#include "recherche/QuilSearchField.h"
#include "recherche/ValeursCellules.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Lexivor.h"

#include "NomsCasEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

using Detaillee = AffichagePropositionDetaillee;

// The engine with the languages of a mask (2 French, 6 both), loaded once per process for that mask.
bool ChargeLangues(int masque) {
    // -1 matches no mask, so the first call always loads. Later calls with the same mask cost
    // nothing, which matters because each test of the popup asks for its languages.
    static int theMasque = -1;
    if (theMasque != masque) {
        // The engine must be closed before it is loaded with other languages; the check covers the
        // first call, when nothing is open yet.
        if (lexivor::EstInitialisee())
            lexivor::FinaliseLib();
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        lexivor::InitLib(masque, false, erreurs);
        // Kept even if the load found nothing, so a machine without the dictionaries does not try
        // again for each test. The answer below comes from the engine, not from this value.
        theMasque = masque;
    }
    // Mask 6 needs both languages: with French alone present it gives false and the test is
    // skipped, while mask 2 would go on.
    return lexivor::LangueDisponible(kFrancais) && (masque != 6 || lexivor::LangueDisponible(kAnglais));
}

// The engine goes before the program's statics do.
class FinMoteur : public testing::Environment {
public:
    void TearDown() override {
        // Nothing to do if no test loaded the engine or if the last load failed.
        if (lexivor::EstInitialisee())
            lexivor::FinaliseLib();
    }
};
// googletest takes ownership of the environment, so it must not be deleted here. Registering it in
// a static's initialiser puts it in place before the tests start, and its TearDown runs after the
// last of them.
testing::Environment* const gFinMoteur = testing::AddGlobalTestEnvironment(new FinMoteur);

// What the library asked of the application.
class LiensEnregistres : public LiensAppliDictionnaires {
public:
    // One line of text per call in the order received, so a test compares the whole list and also
    // catches a call too many.
    std::vector<std::string> appels;
    CritereRechercheAvancee::Pointeur criteres;
    int langueCriteres = -1;

    void OuvreDictionnaires(int ouvrage, const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                            const OptionRecherche& options) override {
        // "objet" appears only when a word result came with the call. Opening "chat" without one
        // and with default options is written "dictionnaires 0 «chat» options 0".
        appels.push_back("dictionnaires " + std::to_string(ouvrage) + " «" + mot.EnUTF8() + "» " +
                         (motResultat ? "objet " : "") + "options " + std::to_string(options.Emballe()));
    }
    void AfficheEtatDictionnaires(EtatAbstrait* etat, bool) override {
        appels.push_back("etat " + std::to_string(etat->DonneTypeDictionnaire()));
        // Only a search state has criteria and a language; for another kind of state the type
        // alone is recorded and the two fields keep their former values.
        if (auto* recherche = dynamic_cast<EtatRecherche*>(etat)) {
            criteres = recherche->DonneRequete();
            langueCriteres = recherche->DonneOptionRecherche().langue;
        }
    }
    // The controller has to work without preferences here, so no stored setting can change the
    // results.
    Prefs* DonnePrefs() override { return nullptr; }
};

// The dictionaries window's part: the same proposals for any text, as detailed rows. A request in a
// language refills the popup at once.
class DelegueDicos : public FenPropositionDelegate {
public:
    // The words to propose, in order. A final "*" is a mark for Rangees and does not reach the
    // row.
    std::vector<std::string> mots;
    // Text and language of each request, as in "chat 2".
    std::vector<std::string> demandesLangue;
    std::vector<std::string> choix;

    std::vector<RangeeProposition> Rangees() const {
        std::vector<RangeeProposition> rangees;
        // Copied rather than taken by reference, because the star is removed from the word below.
        for (std::string mot : mots) {
            InterfaceAnalex_MotResultat* resultat = nullptr;
            // "mot*": a word with close words.
            if (mot.ends_with('*')) {
                mot.pop_back();
                // Without a star the result stays null, so the row for close words depends on this
                // flag alone.
                resultat = new InterfaceAnalex_MotResultat();
                resultat->AjouteDrapeaux(InterfaceAnalex_MotResultat::kMotsProches);
            }
            auto enregistrement = std::make_unique<CtrlBibliotheque::MotResultat>(resultat);
            enregistrement->monMot = UniChaine::DepuisUTF8(mot);
            enregistrement->maCategorie = UniChaine(u"nom masculin");
            enregistrement->monResume = UniChaine::DepuisUTF8("Résumé de " + mot);
            // The record is moved into the row, so the rows cannot be kept and given twice:
            // Rangees builds new ones at each call.
            rangees.push_back(PropositionObjC::infosAvecPropositionPourAffichageDetaille(std::move(enregistrement)));
        }
        return rangees;
    }
    bool fenPropositionADesPropositionsPour(FenProposition&, const UniChaine&,
                                            std::vector<RangeeProposition>& propositions) override {
        // The same words come back whatever the text, so the groups and titles seen in the rows
        // are the presenter's own work.
        propositions = Rangees();
        return true;
    }
    void fenPropositionDemandeDesPropositionsPourAvecLangue(FenProposition& fen, const UniChaine& texte,
                                                            int langue) override {
        demandesLangue.push_back(texte.EnUTF8() + " " + std::to_string(langue));
        // Refills within the call, so a test can read the new rows as soon as the key or click
        // returns.
        fen.metsPropositions(Rangees(), texte);
    }
    // The closing flag is left as the popup passed it; nothing here asks for it to close.
    void fenPropositionAChoisitProposition(FenProposition&, const RangeeProposition& rangee, bool&) override {
        choix.push_back(rangee.forme.value_or(UniChaine()).EnUTF8());
    }
};

// A row as the table of cases writes it: its kind, then what tells it apart.
std::string Decris(const RangeePropositionDetaillee& r) {
    // Turns a row into a short string that can be compared and read in a failure: "0 chat" is a
    // proposal, "1 Mot contient fr /4" a title with the mode it searches, "4 C #2" an action on
    // recent search 2. Kinds without a case, such as the mode cells 6 and 7, give their number
    // alone.
    switch (r.typeCellule) {
    case Detaillee::kTypeProposition:
        return "0 " + r.forme.value_or(UniChaine()).EnUTF8();
    case Detaillee::kTypeEntete:
        return "1 " + r.chaineAttribuay->DonneTexte().EnUTF8() + " /" + std::to_string(r.modeRecherche);
    case Detaillee::kTypeSeparateur: {
        // A blank is a separator whose colour is fully transparent; one without a colour counts as
        // a line.
        const bool blanc = r.couleur && r.couleur->alpha == 0;
        // The height is written only when the row sets it, so "trait" and "trait 1" are different
        // rows: the first takes the default separator height.
        return std::string(blanc ? "blanc" : "trait") + (r.hauteur ? " " + std::to_string(static_cast<int>(*r.hauteur)) : "");
    }
    case Detaillee::kTypeGroupe:
        return "3 " + r.chaine.EnUTF8();
    case Detaillee::kTypeAction:
        return "4 " + r.chaineAttribuay->DonneTexte().EnUTF8() + (r.index ? " #" + std::to_string(*r.index) : "");
    case Detaillee::kTypeChangementLangue:
        return "5 " + r.chaineAttribuay->DonneTexte().EnUTF8();
    default:
        return std::to_string(r.typeCellule);
    }
}

// Holds the parts of a dictionaries' window around the popup. The raw pointers are borrowed:
// `mesLiens` belongs to the library controller, `monAfficheur` to the popup and `monChamp` to the
// window.
class DetailleeTest : public testing::Test {
protected:
    void TearDown() override {
        // Users go before what they use: the popup with its presenter, then the window with the
        // field, then the library the presenter was given. After a skipped test all three are null
        // and the resets do nothing.
        maFen.reset();
        maFenetre.reset();
        maBibliotheque.reset();
    }

    // The popup under a dictionaries' field, with the languages of the mask; false when they are missing.
    [[nodiscard]] bool Cree(int masque, int mode) {
        // Reported to the caller because GTEST_SKIP returns from the function it is written in;
        // here it would leave Cree and let the test body continue without a popup.
        if (!ChargeLangues(masque))
            return false;
        // The expected row texts are in French, so the language of the interface is fixed instead
        // of being taken from the system.
        _InitLocale(kFrancais);
        auto liens = std::make_unique<LiensEnregistres>();
        mesLiens = liens.get();
        maBibliotheque = std::make_unique<CtrlBibliothequeImpl>(nullptr, nullptr, std::move(liens));
        // Set before the presenter is created, so that it starts in the mode of the test.
        maBibliotheque->MetsModeRecherche(mode);
        maFenetre = std::make_unique<QWidget>();
        maFenetre->resize(420, 140);
        monChamp = new QuilSearchField(maFenetre.get());
        monChamp->setGeometry(20, 20, 300, 24);
        maFenetre->show();
        maFenetre->activateWindow();
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns bool.
        EXPECT_TRUE(QTest::qWaitForWindowActive(maFenetre.get()));
        monChamp->setFocus();
        auto afficheur = Detaillee::presentationPropositionAvecCtrlBibliotheque(maBibliotheque.get());
        monAfficheur = afficheur.get();
        maFen = std::make_unique<FenProposition>(monChamp, std::move(afficheur));
        // Before the first refresh, since the proposals come from the delegate.
        maFen->setMonDeleguay(&monDelegue);
        return true;
    }
    // The window's way: a typed text asks for proposals; an empty field lists the recent searches.
    void Remplis(const char* texte) {
        // Sets the text from code, then the call below makes the popup refresh. With an empty text
        // the delegate is not asked: an empty list is given and the presenter alone decides what
        // to show.
        monChamp->setStringValue(QString::fromUtf8(texte));
        if (*texte)
            maFen->rafraichisPropositions();
        else
            maFen->metsPropositions({}, UniChaine());
    }
    std::vector<std::string> Rangees() const {
        std::vector<std::string> rangees;
        for (const RangeePropositionDetaillee& r : monAfficheur->mesDonnees())
            rangees.push_back(Decris(r));
        return rangees;
    }
    // Gives the first row with this description. A missing row is reported as a failure that does
    // not stop the test, so calling it and ignoring the result is also a way to check that a row
    // is there.
    int Index(const std::string& description) const {
        const std::vector<std::string> rangees = Rangees();
        for (std::size_t i = 0; i < rangees.size(); ++i)
            if (rangees[i] == description)
                return static_cast<int>(i);
        ADD_FAILURE() << "pas de rangée " << description;
        return kAucuneRangee;
    }
    // Selects the row and presses Enter in the field.
    void Choisis(const std::string& description) {
        // The index is looked up in the current rows, so a choice made after a refill still finds
        // its row.
        maFen->DonneTable()->SelectionneSeule(Index(description));
        // Enter goes to the field, which keeps the focus, and not to the table.
        QTest::keyClick(monChamp, Qt::Key_Return);
    }
    void AjouteRecente(const char* texte) {
        // Added at the end of the list, so the first one a test adds is the oldest, with index 0.
        maBibliotheque->AjouteRequeteRecente(
            RequeteDictionnaireImpl(UniChaine::DepuisUTF8(texte), RequeteDictionnaireImpl::kTypeRecherche));
    }
    void Photographie(const std::string& nom) {
        ASSERT_TRUE(maFen->window()->grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/" +
                                                 QString::fromStdString(nom) + ".png"));
    }
    // -1 stands for a row to which the presenter gives no height; no expected height is negative,
    // so the comparison fails.
    double Hauteur(int rangee) { return monAfficheur->tableViewHeightOfRow(*maFen->DonneTable(), rangee).value_or(-1); }
    QAbstractItemDelegate* Cellule(int rangee) {
        return monAfficheur->tableViewViewForTableColumnRow(*maFen->DonneTable(), 0, rangee);
    }

    DelegueDicos monDelegue;
    LiensEnregistres* mesLiens = nullptr;
    std::unique_ptr<CtrlBibliothequeImpl> maBibliotheque;
    std::unique_ptr<QWidget> maFenetre;
    QuilSearchField* monChamp = nullptr;
    Detaillee* monAfficheur = nullptr;
    std::unique_ptr<FenProposition> maFen;
};

// ---- The rows of each search mode

struct CasRangees {
    const char* nom;
    // The same masks as ChargeLangues: 2 for French, 6 for both.
    int masque;        // languages active
    int mode;
    int langue;        // results language
    const char* texte;
    // When true the request is an anagram search of "chien", whatever `texte` holds.
    bool jeton;
    // A final "*" gives the word close words, as in the delegate.
    std::vector<std::string> mots;
    std::vector<std::string> recentes; // oldest first; "?" is a request that does not read
    bool afficherRecentes;
    // The rows from top to bottom in the notation of Decris, separators and mode cells included.
    std::vector<std::string> attendu;
    const char* image; // picture of the popup, or null
};

// In mode 10 the words are grouped by comparing letters with "chien": "niche" and "chine" use the
// same five, "chie" one fewer, "chiens" one more. With a token the mode cells, the other groups,
// the link to the full results and the language row go. Recent searches are listed newest first
// but keep their index in the stored list, so A, B, C show as #2, #1, #0, and leaving out an
// unreadable one does not renumber the others. Mode 6 has titles that carry mode 4.
const std::vector<CasRangees> kCasRangees = {
    {"mode 0, deux propositions, une langue", 2, 0, 1, "chat", false, {"chat", "chateau"}, {}, false,
     {"6", "trait 1", "blanc 7", "3 Suggestions", "0 chat", "0 chateau", "blanc 6"}, "proposition-detaillee-mode-0"},
    {"deux langues, résultats anglais", 6, 0, 2, "cat", false, {"cat", "catch"}, {}, false,
     {"6", "trait 1", "blanc 7", "3 Suggestions\u00A0(anglais)", "0 cat", "0 catch", "trait",
      "5 Afficher les résultats français", "blanc 6"}, nullptr},
    {"mots proches du premier", 2, 0, 1, "chat", false, {"chat*"}, {}, false,
     {"6", "trait 1", "blanc 7", "3 Suggestions", "0 chat", "trait", "4 Mots proches de chat", "blanc 6"}, nullptr},
    {"champ vide sans recherche récente", 2, 0, 1, "", false, {}, {}, true,
     {"blanc 7", "3 Aucune recherche récente", "blanc 6"}, nullptr},
    {"mode 6 sans proposition", 2, 6, 1, "fr", false, {}, {}, false,
     {"6", "trait 1", "7", "blanc 7", "1 Mot contient fr /4", "blanc 6"}, nullptr},
    {"mode 6 avec propositions", 2, 6, 1, "fr", false, {"africain", "fraise"}, {}, false,
     {"6", "trait 1", "7", "blanc 7", "1 Mot contient fr /4", "trait", "3 Contient", "0 africain", "0 fraise",
      "trait", "1 Tous les résultats /4", "blanc 6"}, "proposition-detaillee-mode-6"},
    {"mode 10 et ses groupes", 6, 10, 1, "chien", false, {"niche", "chine", "chie", "chiens"}, {}, false,
     {"6", "trait 1", "blanc 7", "1 Anagrammes de chien /10", "trait", "3 Complètes", "0 niche", "0 chine", "trait",
      "3 Partielles", "0 chie", "trait", "3 Avec lettres ajoutées", "0 chiens", "trait", "1 Tous les résultats /10",
      "trait", "5 Afficher les résultats anglais", "blanc 6"}, "proposition-detaillee-mode-10"},
    {"mode 10 avec un jeton", 6, 10, 1, "chien", true, {"niche", "chine", "chie", "chiens"}, {}, false,
     {"blanc 7", "1 Anagrammes de chien /10", "trait", "3 Complètes", "0 niche", "0 chine", "blanc 6"}, nullptr},
    {"mode 10 avec un jeton qui tient un joker", 6, 10, 1, "ch?en", true, {}, {}, false, {"blanc 6"}, nullptr},
    {"trois recherches récentes", 2, 0, 1, "", false, {}, {"A", "B", "C"}, true,
     {"blanc 7", "3 Recherches récentes", "4 C #2", "4 B #1", "4 A #0", "trait", "4 Effacer les recherches récentes",
      "blanc 6"}, nullptr},
    {"une recherche récente illisible est laissée", 2, 0, 1, "", false, {}, {"A", "?", "C"}, true,
     {"blanc 7", "3 Recherches récentes", "4 C #2", "4 A #0", "trait", "4 Effacer les recherches récentes",
      "blanc 6"}, nullptr},
};

// Keeps the fixture without a SetUp: the window is built in the test body, where a missing
// language can still skip the test.
class RangeesDetaillees : public DetailleeTest, public testing::WithParamInterface<CasRangees> {};

TEST_P(RangeesDetaillees, SuiventLeModeLeJetonEtLesRecherchesRecentes) {
    const CasRangees& cas = GetParam();
    if (!Cree(cas.masque, cas.mode))
        GTEST_SKIP() << "dictionnaires du système absents";
    // Language, recent searches and token are put in place before Remplis, because that call
    // builds the rows compared below.
    monAfficheur->setLangueResultats(cas.langue);
    monAfficheur->setAfficherRecherchesRecentes(cas.afficherRecentes);
    for (const std::string& recente : cas.recentes) {
        if (recente == "?") {
            // A navigation state that does not read: valid as a request, but without a title.
            RequeteDictionnaireImpl illisible;
            // Such a request is accepted into the list, so it takes an index; the presenter is
            // expected to pass over it when it lists them.
            illisible.MetsTexteEtat(UniChaine(u"<pas un état"), false);
            maBibliotheque->AjouteRequeteRecente(illisible);
        } else {
            AjouteRecente(recente.c_str());
        }
    }
    if (cas.jeton) {
        // The current request is an anagram search of the word, shown as a token.
        auto criteres = std::make_shared<CritereGroupeRechercheAvancee>();
        // The word is "chien" even in the case whose field holds "ch?en", so the joker there comes
        // from the field's text alone. That case expects a single blank row.
        criteres->Remplis(UniChaine(u"chien"), 10);
        maBibliotheque->MetsRequeteCritere(criteres);
        monChamp->setAffichageJeton(true);
    }
    monDelegue.mots = cas.mots;
    Remplis(cas.texte);

    // Compared before the popup's state: this check does not stop the test, so a wrong list is
    // printed even if the popup is also hidden.
    EXPECT_EQ(Rangees(), cas.attendu);
    // Holds for each case, even the one with a lone blank row.
    ASSERT_TRUE(maFen->EstAffichee());
    EXPECT_EQ(maFen->window()->width(), Detaillee::kLargeur);
    if (cas.image)
        Photographie(cas.image);
}

INSTANTIATE_TEST_SUITE_P(Cas, RangeesDetaillees, testing::ValuesIn(kCasRangees), NomsDesCas());

// ---- Choosing

TEST_F(DetailleeTest, SansRangeeSelectionnableLeChoixNeDonneRien) {
    if (!Cree(2, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    monAfficheur->setAfficherRecherchesRecentes(true);
    Remplis("");
    // The three rows are the blank above, the title saying there is no recent search, and the
    // blank below.
    ASSERT_EQ(monAfficheur->mesDonnees().size(), 3u);
    PropositionTableView& table = *maFen->DonneTable();
    // None of these rows can be selected, so the presenter offers no starting row and the table
    // must not fall back on row 0.
    EXPECT_EQ(monAfficheur->indexSelectionInitialAvecTableView(table), kAucuneRangee);
    EXPECT_EQ(maFen->DonneTable()->DonnePremiereRangeeSelectionnee(), kAucuneRangee);
    EXPECT_FALSE(monAfficheur->propositionAvecSelectionTableView(table, UniChaine()));
    // Even a row selected by code gives nothing.
    table.SelectionneSeule(1);
    EXPECT_FALSE(monAfficheur->propositionAvecSelectionTableView(table, UniChaine()));
}

TEST_F(DetailleeTest, UnePropositionEstRenduePourLeDelegue) {
    if (!Cree(2, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    monDelegue.mots = {"chat", "chateau"};
    // Rows 0 to 3 are the mode cells, a line, a blank and the group title, so the first proposal
    // is row 4.
    Remplis("chat");
    // The first selectable row is the first proposal.
    EXPECT_EQ(maFen->DonneTable()->DonnePremiereRangeeSelectionnee(), Index("0 chat"));
    Choisis("0 chateau");
    EXPECT_EQ(monDelegue.choix, std::vector<std::string>{"chateau"});
    // A proposal is handed to the delegate and is not an action of the presenter, so the presenter
    // does not ask to close.
    EXPECT_FALSE(monAfficheur->onFermeApresAction());
}

TEST_F(DetailleeTest, CtrlMajLPasseAuxResultatsAnglaisSansFermer) {
    if (!Cree(6, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    // Set explicitly, so that the switch has a known start: French to English with the shortcut,
    // then back with the row.
    monAfficheur->setLangueResultats(1);
    monDelegue.mots = {"chat"};
    Remplis("chat");
    ASSERT_TRUE(maFen->EstAffichee());

    // Ctrl+L without Shift must be left to others: the call returns false and the language stays.
    QKeyEvent seul(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier, QStringLiteral("l"));
    EXPECT_FALSE(maFen->performKeyEquivalent(seul));
    EXPECT_EQ(monAfficheur->langueResultats(), 1);

    QKeyEvent avecMaj(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("L"));
    EXPECT_TRUE(maFen->performKeyEquivalent(avecMaj));
    EXPECT_EQ(monAfficheur->langueResultats(), 2);
    // The request carries the field's text with the new language, and it is sent once.
    EXPECT_EQ(monDelegue.demandesLangue, std::vector<std::string>{"chat 2"});
    EXPECT_TRUE(maFen->EstAffichee());
    Index("3 Suggestions\u00A0(anglais)");

    // The language row does the same and the popup stays open.
    Choisis("5 Afficher les résultats français");
    EXPECT_EQ(monAfficheur->langueResultats(), 1);
    EXPECT_EQ(monDelegue.demandesLangue.back(), "chat 1");
    EXPECT_TRUE(maFen->EstAffichee());
    // This flag is what separates a change of language from the other actions: the row is chosen
    // with Enter like them, but the user must see the new results in the same popup.
    EXPECT_FALSE(monAfficheur->onFermeApresAction());
    // Neither way of switching counts as choosing a word.
    EXPECT_TRUE(monDelegue.choix.empty());
}

TEST_F(DetailleeTest, EffacerLesRecherchesRecentesLesEffaceEtFerme) {
    if (!Cree(2, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    AjouteRecente("A");
    AjouteRecente("B");
    monAfficheur->setAfficherRecherchesRecentes(true);
    Remplis("");
    ASSERT_TRUE(maFen->EstAffichee());
    Choisis("4 Effacer les recherches récentes");
    // The library's own list is emptied, not just the rows shown.
    EXPECT_TRUE(maBibliotheque->DonneRequetesRecentes().empty());
    EXPECT_FALSE(maFen->EstAffichee());
    // The presenter does not rebuild its rows itself.
    Index("4 A #0");
}

TEST_F(DetailleeTest, UneRangeeSansCibleNeFaitRien) {
    if (!Cree(2, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    AjouteRecente("A");
    monAfficheur->setAfficherRecherchesRecentes(true);
    Remplis("");
    const int rangee = Index("4 A #0");
    // A copy, because the presenter's rows are replaced as a whole. Only the action is removed:
    // the row keeps its text and index and can still be selected.
    std::vector<RangeePropositionDetaillee> rangees = monAfficheur->mesDonnees();
    rangees[static_cast<std::size_t>(rangee)].action = nullptr;
    monAfficheur->setMesDonnees(std::move(rangees));
    maFen->DonneTable()->SelectionneSeule(rangee);
    // False because there is nothing to run and the row is not a proposal either.
    EXPECT_FALSE(monAfficheur->propositionAvecSelectionTableView(*maFen->DonneTable(), UniChaine()));
    EXPECT_FALSE(monAfficheur->onFermeApresAction());
    // The recent search is still there and was not run or added a second time.
    EXPECT_EQ(maBibliotheque->DonneRequetesRecentes().size(), 1u);
}

TEST_F(DetailleeTest, UneRechercheRecenteEstRelancee) {
    if (!Cree(2, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    AjouteRecente("A");
    AjouteRecente("B");
    AjouteRecente("C");
    monAfficheur->setAfficherRecherchesRecentes(true);
    Remplis("");
    // The row's index is what leads back to the request: #1 is B in the stored order A, B, C.
    Choisis("4 B #1");
    // Run again, it becomes the newest.
    std::vector<std::string> recentes;
    for (const RequeteDictionnaireImpl& r : maBibliotheque->DonneRequetesRecentes())
        recentes.push_back(r.DonneTitre().EnUTF8());
    // The list runs from oldest to newest. B has moved to the end and is not there twice.
    EXPECT_EQ(recentes, (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_FALSE(maFen->EstAffichee());
}

TEST_F(DetailleeTest, TousLesResultatsDuModeSixLanceUneRechercheAvanceeDeModeQuatre) {
    if (!Cree(2, 6))
        GTEST_SKIP() << "dictionnaires du système absents";
    monDelegue.mots = {"africain", "fraise"};
    Remplis("fr");
    Choisis("1 Tous les résultats /4");
    // One state is shown and no dictionary is opened directly. The pointer check that follows is
    // fatal because the criteria are dereferenced just after.
    ASSERT_EQ(mesLiens->appels, std::vector<std::string>{"etat 16"});
    ASSERT_TRUE(mesLiens->criteres);
    CritereGroupeRechercheAvancee contient;
    contient.Remplis(UniChaine(u"fr"), 4);
    // The same text in another mode serves as a control: without it, an equality that ignored the
    // mode would pass the test.
    CritereGroupeRechercheAvancee commence;
    commence.Remplis(UniChaine(u"fr"), 1);
    EXPECT_TRUE(*mesLiens->criteres == contient);
    EXPECT_FALSE(*mesLiens->criteres == commence);
    // The language travels in the search options and not in the criteria, so it is checked on its
    // own.
    EXPECT_EQ(mesLiens->langueCriteres, kFrancais);
    EXPECT_TRUE(monDelegue.choix.empty());
}

TEST_F(DetailleeTest, LesMotsProchesPassentParLaFenetreDesDictionnaires) {
    if (!Cree(2, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    std::vector<std::string> recherches;
    // Takes the place of the window's search function and records the text, the work number and
    // the packed options.
    monAfficheur->MetsLanceNouvelleRecherche([&](const UniChaine& texte, int ouvrage, const OptionRecherche& options) {
        recherches.push_back(texte.EnUTF8() + " " + std::to_string(ouvrage) + " " + std::to_string(options.Emballe()));
    });
    monDelegue.mots = {"chat*"};
    Remplis("chat");
    Choisis("4 Mots proches de chat");
    // Flag 4, the unknown-word page of the close words, in French.
    OptionRecherche attendues;
    // The expected options are packed by the same function as the real ones, so the test states
    // which flag and language are set without depending on how they are packed.
    attendues.drapeaux[4] = true;
    attendues.langue = kFrancais;
    EXPECT_EQ(recherches, std::vector<std::string>{"chat 0 " + std::to_string(attendues.Emballe())});
    // Unlike a change of language, this action leads to another page, so the popup goes.
    EXPECT_FALSE(maFen->EstAffichee());
}

TEST_F(DetailleeTest, MajEntreeEnvoieLeTexteAuxDictionnaires) {
    if (!Cree(2, 0))
        GTEST_SKIP() << "dictionnaires du système absents";
    monDelegue.mots = {"chat"};
    Remplis("chat");
    // "chat" is selected at this point, yet Shift+Enter must ignore the selection: the text goes
    // to the dictionaries with no word result and default options, and the delegate hears of no
    // choice.
    QTest::keyClick(monChamp, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(mesLiens->appels, std::vector<std::string>{"dictionnaires 0 «chat» options 0"});
    EXPECT_TRUE(monDelegue.choix.empty());
}

// ---- Cells and heights

TEST_F(DetailleeTest, UneAnagrammeDeCinqLettresMontreCinq) {
    if (!Cree(2, 10))
        GTEST_SKIP() << "dictionnaires du système absents";
    monDelegue.mots = {"niche"};
    Remplis("chien");
    // "niche" uses the five letters of "chien", so it falls among the complete anagrams and its
    // detail is the count 5.
    const int rangee = Index("0 niche");
    EXPECT_EQ(Cellule(rangee)->objectName(), QStringLiteral("CelluleModeAnagrammes"));
    const QVariantMap valeur = maFen->DonneTable()->model()->index(rangee, 0).data().toMap();
    EXPECT_EQ(DonneTexte(valeur, kCleDetail).DonneTexte(), UniChaine(u"5"));
    // The letters that were not typed are grey; here every one was.
    EXPECT_EQ(DonneTexte(valeur, kCleTitre).DonneTexte().EnUTF8().rfind("niche", 0), 0u);
    // The compact height; outside the compact modes a proposal takes 34, as the test of the mode
    // cells shows.
    EXPECT_EQ(Hauteur(rangee), 18);
}

TEST_F(DetailleeTest, HauteursDesSeparateursEtDesRangeesDeMode) {
    if (!Cree(2, 6))
        GTEST_SKIP() << "dictionnaires du système absents";
    monDelegue.mots = {"fraise"};
    Remplis("fr");
    // Index finds the first plain "trait", a separator that sets no height. The constant applies
    // there, while "trait 1" keeps its own height of 1.
    EXPECT_EQ(Hauteur(Index("trait")), Detaillee::kHauteurSeparateurDefaut);
    EXPECT_EQ(Hauteur(Index("trait 1")), 1);
    EXPECT_EQ(Hauteur(Index("blanc 7")), 7);
    EXPECT_EQ(Hauteur(Index("blanc 6")), 6);
    EXPECT_EQ(Hauteur(Index("6")), 29);
    EXPECT_EQ(Hauteur(Index("7")), 19);
    EXPECT_EQ(Hauteur(Index("3 Contient")), 18);
    // The popup is the sum of its rows.
    double somme = 0;
    for (int r = 0; r < static_cast<int>(monAfficheur->mesDonnees().size()); ++r)
        somme += Hauteur(r);
    // Holds because this list is short; the total is converted once at the end, so fractions of a
    // point would not be lost row by row.
    EXPECT_EQ(maFen->window()->height(), static_cast<int>(somme));
}

TEST_F(DetailleeTest, LesCellulesDeModeChangentLeModeLesHauteursEtLesCellules) {
    if (!Cree(2, 6))
        GTEST_SKIP() << "dictionnaires du système absents";
    monDelegue.mots = {"fraise"};
    Remplis("fr");
    PropositionTableView& table = *maFen->DonneTable();
    // The cell is looked up again at each use: a change of mode rebuilds the rows, and a pointer
    // kept from before could be to a cell that is gone.
    auto modes = [&] { return qobject_cast<CelluleModesRecherche*>(table.indexWidget(table.model()->index(Index("6"), 0))); };
    ASSERT_TRUE(modes());
    EXPECT_EQ(modes()->DonneModeRecherche(), 6);

    // From mode 6 to mode 0. This one click must reach the library, the presenter's row format and
    // the field's placeholder, and the checks below take them in turn.
    modes()->DonneModeCorrespond()->click();
    EXPECT_EQ(maBibliotheque->DonneModeRecherche(), 0);
    EXPECT_FALSE(monAfficheur->celluleCompacte());
    const int proposition = Index("0 fraise");
    // 34 instead of 18: outside the compact modes the cell also has room for the summary.
    EXPECT_EQ(Hauteur(proposition), 34);
    EXPECT_EQ(Cellule(proposition)->objectName(), QStringLiteral("CelluleTitreEtResumay"));
    EXPECT_EQ(monChamp->placeholderText(), VersQString(DonneNomModeRecherche(0)));
    EXPECT_EQ(modes()->DonneModeRecherche(), 0);

    // Back to the fragment modes, then "begins with" in the second cell.
    modes()->DonneModeContient()->click();
    // Row "7" exists only in the fragment modes, so finding it also shows that the previous click
    // brought them back. It is looked up after that click for the same reason as the first cell.
    auto contient = qobject_cast<CelluleModesRechercheContient*>(table.indexWidget(table.model()->index(Index("7"), 0)));
    ASSERT_TRUE(contient);
    contient->DonneModeMotCommence()->click();
    EXPECT_EQ(maBibliotheque->DonneModeRecherche(), 3);
    EXPECT_TRUE(monAfficheur->celluleCompacte());
    EXPECT_EQ(Hauteur(Index("0 fraise")), 18);
    EXPECT_EQ(Cellule(Index("0 fraise"))->objectName(), QStringLiteral("CelluleModeContient"));
    EXPECT_EQ(monChamp->placeholderText(), VersQString(DonneNomModeRecherche(3)));
    // The chosen mode is 3 but the row searches in mode 1, just as mode 6 leads to mode 4. The
    // library's mode and the mode of the search it starts must not be mixed up.
    Index("1 Mot commence par fr /1");
    // Changing the mode twice refills the popup in place and does not close it.
    EXPECT_TRUE(maFen->EstAffichee());
}

TEST(ElementMenuJokers, UneCopieGardeSonTexteEtSonMode) {
    // The element is a plain value: the copy is equal at first, and changing its text must leave
    // the original with "?" and mode 4.
    const ElementMenuJokers element = ElementMenuJokers::elementMenuJokersAvecChaine(UniChaine(u"?"), 4);
    ElementMenuJokers copie = element;
    EXPECT_EQ(copie, element);
    copie.chaine = UniChaine(u"*");
    EXPECT_EQ(element.chaine, UniChaine(u"?"));
    EXPECT_EQ(element.modeRecherche, 4);
}

} // namespace
