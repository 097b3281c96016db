// From the corrector to the dictionaries, the guides, the personal dictionaries and the settings: the
// word and the article each link opens.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "application/modules/CtrlGuides.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace {

// What the corrector asked of the application's modules, one line each.
class LiensEnregistres : public CtrlCorrecteurImpl::LiensModules {
public:
    // The journal is held by reference: the controller owns this object through a unique_ptr, yet
    // what it records lands in the fixture's own vector, where the test can read and clear it.
    explicit LiensEnregistres(std::vector<std::string>& journal) : monJournal(journal) {}
    // The «objet» part appears when the caller passes an analysed word, and is left out for a null
    // pointer. An expected line therefore tells a lookup by analysis result from one by bare text.
    // The document pointer is not recorded.
    void OuvreDictionnaires(int ouvrage, const UniChaine& mot, DocumentAppli*,
                            const InterfaceAnalex_MotResultat* motResultat, int module, eLangue langue) override {
        monJournal.push_back("dictionnaires " + std::to_string(ouvrage) + " «" + mot.EnUTF8() + "» " +
                             (motResultat ? "objet «" + motResultat->DonneMot().EnUTF8() + "» " : "") + "module " +
                             std::to_string(module) + " langue " + std::to_string(langue));
    }
    // The packed article id is split into language/number, so DonneIdArticle(2, 57) reads "guides
    // 2/57". The language comes from the low part: a bare 11 gives "guides 11/0", which is why the
    // scripts below with a plain article number expect a zero after the slash.
    void OuvreGuides(std::uint64_t article, int origine, const UniChaine&) override {
        monJournal.push_back("guides " + std::to_string(DonneLangueArticle(article)) + "/" +
                             std::to_string(DonneNumeroArticle(article)) + " origine " + std::to_string(origine));
    }
    void OuvreGuidesPourVedette(int, const UniChaine& texte, eLangue, int) override {
        monJournal.push_back("vedette «" + texte.EnUTF8() + "»");
    }
    void AfficheMotDicoPerso(const UniChaine& id) override { monJournal.push_back("mot perso " + id.EnUTF8()); }
    void OuvreDicoPerso(const UniChaine& texte) override { monJournal.push_back("dico perso «" + texte.EnUTF8() + "»"); }
    void AfficheAjoutMotDicoPerso(const UniChaine& texte) override {
        monJournal.push_back("ajout «" + texte.EnUTF8() + "»");
    }
    // Gives a single line for the whole batch, the count first and then the words in the order
    // received, as in "ajout de 2 : Zorg Plop". Its start "ajout de" keeps it distinct from the
    // one-word form, which starts "ajout «".
    void AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) override {
        std::string ligne = "ajout de " + std::to_string(mots.size()) + " :";
        for (const auto& m : mots)
            ligne += " " + m.DonneMot().EnUTF8();
        monJournal.push_back(ligne);
    }
    void AfficheReglages(int famille, eLangue) override { monJournal.push_back("reglages " + std::to_string(famille)); }
    void AfficheReglagesPourNoeud(const std::string& noeud, eLangue) override {
        monJournal.push_back("reglages " + noeud);
    }

private:
    std::vector<std::string>& monJournal;
};

class Liens : public Controleur {
protected:
    // Installs the recorder once the script is open, so that a test's lines come from what it does
    // after this call.
    Affichage* Ouvre(const std::string& script, const std::u16string& texte) {
        Affichage* r = OuvreScript(script, texte);
        monControleur->MetsLiensModules(std::make_unique<LiensEnregistres>(mesLiens));
        return r;
    }
    // Index of the first occurrence, in UTF-16 units, as the window's selection counts them. A
    // word that is not in the text gives npos, which the cast turns into -1.
    int Position(const std::u16string& mot) const { return static_cast<int>(maFenetre->monTexte.find(mot)); }
    // The articles menu of one agreement detection whose article is `article` (the script's text),
    // that detection selected; empty when it could not be selected.
    std::vector<CtrlCorrecteurImpl::EntreeMenuArticle> EntreesMenuArticles(const std::string& article) {
        std::vector<CtrlCorrecteurImpl::EntreeMenuArticle> entrees;
        Affichage* r = Ouvre("langue | fr\n"
                             "phrase | Les chat dort.\n"
                             "detection | 1 | 1 | grammaire | fr.gram.a | chats | Accord\n"
                             "article | " + article + "\n",
                             u"Les chat dort.");
        // Token 1 is "chat", where the script puts its detection. The selection comes first, then
        // the command update, then the menu, the same order as a test follows before it launches
        // the guides. A failed selection skips both calls and leaves the list empty.
        if (r && monControleur->SelectionneJetonDe(r, 1, false, false, false)) {
            monControleur->AjusteCommandes();
            monControleur->RemplisMenuArticles(entrees, true);
        }
        return entrees;
    }

    std::vector<std::string> mesLiens;
};

TEST_F(Liens, LeCurseurEntreDeuxMotsOuvreLesDictionnairesSurLeMotQuIlTouche) {
    Ouvre("langue | fr\n", u"Un chat dort sur le toit.");
    // "chat" starts at 3, so the caret goes to 7, between the word and the space, with an empty
    // selection.
    const int fin = Position(u"chat") + 4;
    maFenetre->SelectionneTexte(fin, fin, false, false, false, 0, 0, false);
    monControleur->ExecuteCommande(CmdDictionnaires, false, 0, false);
    // The word is both the looked-up text and the analysed object, and language 1 is the script's
    // French.
    EXPECT_EQ(mesLiens, std::vector<std::string>{"dictionnaires 0 «chat» objet «chat» module 4 langue 1"});
    int debut = 0, finSelection = 0;
    maFenetre->DonneSelection(debut, finSelection);
    // The command also moves the selection: from the empty one at 7 to 3..7, the whole word.
    EXPECT_EQ(debut, fin - 4);
    EXPECT_EQ(finSelection, fin);
}

TEST_F(Liens, LesGuidesOuvrentTourATourLesArticlesDeLaDetection) {
    // Three detections share token 1, each with its own article, so that selecting one token
    // gathers three articles.
    Affichage* r = Ouvre("langue | fr\n"
                         "phrase | Les chat dort.\n"
                         "detection | 1 | 1 | grammaire | fr.gram.a | chats | Accord\n"
                         "article | 11\n"
                         "detection | 1 | 1 | grammaire | fr.gram.b | chats | Accord\n"
                         "article | 12\n"
                         "detection | 1 | 1 | grammaire | fr.gram.c | chats | Accord\n"
                         "article | 13\n",
                         u"Les chat dort.");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, 1, false, false, false));
    monControleur->AjusteCommandes();
    ASSERT_EQ(monControleur->DonneArticlesDetection().size(), 3u);
    // One launch more than there are articles: the fourth shows that the tour returns to 11 after
    // 13.
    for (int i = 0; i < 4; ++i)
        monControleur->LanceGuides(0);
    EXPECT_EQ(mesLiens, (std::vector<std::string>{"guides 11/0 origine 4", "guides 12/0 origine 4",
                                                  "guides 13/0 origine 4", "guides 11/0 origine 4"}));
}

TEST_F(Liens, LesLiensDeLaBulle) {
    Ouvre("langue | fr\n", u"Un chat dort.");
    // Two numbers joined by an underscore are a language and an article number, here article 57 of
    // language 2.
    monControleur->TraiteLienMot(UniChaine(u"2_57"));
    // What follows the lien_mot_ prefix is the word. It reaches the dictionaries as the analysed
    // object while the text argument stays empty, hence «» before objet «chat» in the expected
    // line.
    monControleur->TraiteLienMot(UniChaine(u"lien_mot_chat"));
    // Neither a word link nor two numbers: nothing.
    monControleur->TraiteLienMot(UniChaine(u"2_57_3"));
    monControleur->TraiteLienMot(UniChaine(u"deux_57"));
    // Four links were handled and two lines are expected, so this count is what proves that the
    // malformed ones opened nothing.
    ASSERT_EQ(mesLiens.size(), 2u);
    EXPECT_EQ(mesLiens[0], "guides 2/57 origine 4");
    EXPECT_TRUE(mesLiens[1].starts_with("dictionnaires 17 «» objet «chat» module -1 langue 0")) << mesLiens[1];
}

TEST_F(Liens, UnLienDesDetailsQuiNeMenePasAuxGuidesNEstPasPris) {
    Ouvre("langue | fr\n", u"Un chat dort.");
    // False tells the caller that the link was not taken; the empty journal shows that nothing was
    // opened on the way.
    EXPECT_FALSE(monControleur->TraiteLienDetails(UniChaine(u"dico_chat")));
    EXPECT_TRUE(mesLiens.empty());
}

TEST_F(Liens, UnLienDesDetailsVersUnArticleDesGuidesOuvreCetArticle) {
    Ouvre("langue | fr\n", u"Un chat dort.");
    EXPECT_TRUE(monControleur->TraiteLienDetails(XMLGenerateurOuvrage::DonneLienArticleGuides(DonneIdArticle(2, 57))));
    // The same link as the panel hands it over, with a search text.
    EXPECT_TRUE(monControleur->TraiteLienDetails(
        UniChaine(u"quildico:") + XMLGenerateurOuvrage::DonneLienArticleGuides(DonneIdArticle(1, 8), UniChaine(u"accord"))));
    // Both forms give the same kind of line: neither the quildico: prefix nor the search text
    // shows in it. The origin is 1 for the details panel, against 4 for the bubble and the guides
    // command.
    EXPECT_EQ(mesLiens, (std::vector<std::string>{"guides 2/57 origine 1", "guides 1/8 origine 1"}));
}

TEST_F(Liens, AjouterAuDicoPersoLesMotsQueLesRangeesProposent) {
    // Tokens count words from 0: Zorg 0, et 1, Blip 2, ou 3, Plop 4. A dicoperso line applies to
    // the detection above it, so Zorg and Plop propose their word and Blip does not.
    Affichage* r = Ouvre("langue | fr\n"
                         "phrase | Zorg et Blip ou Plop.\n"
                         "detection | 0 | 1 | orthographe | fr.ortho.a | - | Mot inconnu\n"
                         "dicoperso\n"
                         "detection | 2 | 1 | orthographe | fr.ortho.b | - | Mot inconnu\n"
                         "detection | 4 | 1 | orthographe | fr.ortho.c | - | Mot inconnu\n"
                         "dicoperso\n",
                         u"Zorg et Blip ou Plop.");
    ASSERT_NE(r, nullptr);
    std::vector<ElementLDD*> rangees;
    for (const int jeton : {0, 2, 4}) {
        rangees.push_back(Rangee(r, jeton));
        ASSERT_NE(rangees.back(), nullptr) << jeton;
    }
    // The focus in the list, together with the selected rows, makes the command work from the rows
    // instead of the text's selection.
    maFenetre->monFocusListe = true;
    maFenetre->mesRangeesSelectionnees = rangees;
    monControleur->ExecuteCommande(CmdAjouterMot, false, 0, false);
    EXPECT_EQ(mesLiens, std::vector<std::string>{"ajout de 2 : Zorg Plop"});

    // None of the rows proposes its word: the word at the selection, alone.
    mesLiens.clear();
    // rangees[1] is Blip's row, the one without a proposal.
    maFenetre->mesRangeesSelectionnees = {rangees[1]};
    monControleur->AjouteAuDicoPerso();
    ASSERT_EQ(mesLiens.size(), 1u);
    // The prefix is enough to show that the one-word request was used, not the batch; which word
    // it carries is left open.
    EXPECT_TRUE(mesLiens[0].starts_with("ajout «")) << mesLiens[0];
}

TEST_F(Liens, LesArticlesDuMenuSaufLesLiensVersLesDictionnaires) {
    const auto entrees = EntreesMenuArticles("11");
    ASSERT_EQ(entrees.size(), 1u);
    EXPECT_EQ(entrees[0].article, 11u);
    // Article 11 has no title to show here, so nothing stands between the two spaces inside the
    // quotation marks.
    EXPECT_EQ(entrees[0].titre.EnUTF8(), "Article «  »");
    EXPECT_FALSE(entrees[0].coche);
    monControleur->OuvreArticleGramDiag(entrees[0].article);
    EXPECT_EQ(mesLiens, std::vector<std::string>{"guides 11/0 origine 4"});
}

// The menu names a guide article by its title in the guides the program ships.
TEST_F(Liens, LeMenuDesArticlesDonneLeTitreReelDeLArticle) {
    const ArborescenceGuide* arbre = ArborescenceGuide::DonneArborescence(kFrancais);
    if (!arbre)
        GTEST_SKIP() << "pas de guides français parmi les dossiers de données";
    const NoeudGuide* article = arbre->DonneArticles().front();
    // A real id with its language, serialised into the script and read back from it, so the line
    // expected below starts with 1, for French, and carries the article's number after the slash.
    const IdArticle id(kFrancais, static_cast<std::uint32_t>(article->DonneNoArticle()));
    const auto entrees = EntreesMenuArticles(id.Serialise().EnUTF8());
    ASSERT_EQ(entrees.size(), 1u);
    EXPECT_EQ(entrees[0].titre.EnUTF8(), "Article « " + article->DonneTitre().EnUTF8() + " »");
    monControleur->LanceGuides(0);
    EXPECT_EQ(mesLiens, std::vector<std::string>{"guides 1/" + std::to_string(article->DonneNoArticle()) + " origine 4"});
}

// With the focus in the prisms' panel, the guides open the shown prism's article, as the guides'
// table names it (a small guides folder of the test's own).
TEST_F(Liens, LesGuidesOuvrentLArticleDuPrismeAffiche) {
    namespace fs = std::filesystem;
    const fs::path donnees = fs::current_path() / "guides-prisme-essai";
    const fs::path guides = donnees / "lexivor" / "guides" / "fr";
    // Clears what an interrupted run may have left, so the folder holds just the files written
    // below.
    fs::remove_all(donnees);
    fs::create_directories(guides);
    // The stream is a temporary, closed at the end of the statement, so each file is complete on
    // disk before the data folders are set.
    const auto ecris = [&](const char* nom, const std::string& texte) { std::ofstream(guides / nom) << texte; };
    ecris("guides.xml", "<guides langue=\"fr\"><guide no=\"10\" code=\"1\" titre=\"Orthographe\">"
                        "<article no=\"11\" fichier=\"etymologie.html\" titre=\"L’origine des mots\"/></guide></guides>");
    ecris("etymologie.html", "<!DOCTYPE html><html><body><h1>L’origine des mots</h1></body></html>");
    // The row's key is built from the prism's own identifier and its value, 11, is the article
    // declared in guides.xml above. The two must agree for the prism to find its title and its
    // link.
    ecris("regles-articles.tsv", "prismes/" + std::to_string(Prisme::FiltreEtymologie()->DonneIdentifiant()) + "\t11\n");
    lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(donnees.string())});

    Ouvre("langue | fr\n", u"Un chat dort.");
    monControleur->SelectionneEtymologies(0, {1});
    ASSERT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreEtymologie());
    EXPECT_EQ(Prisme::FiltreEtymologie()->DonneLienGuide().texte.EnUTF8(), "L’origine des mots");
    maFenetre->monFocusPrismes = true;
    monControleur->LanceGuides(0);
    // Puts back an empty list of data folders before the folder is deleted, so the setting does
    // not keep pointing at a removed path.
    lexivor::MetsDossiersDonnees({});
    fs::remove_all(donnees);
    EXPECT_EQ(mesLiens, std::vector<std::string>{"guides 1/11 origine 4"});
}

// A guide code opens that guide's entry in the language's real guides.
TEST(ArticlesGuides, UnGuideDansUneLangue) {
    const ArborescenceGuide* arbre = ArborescenceGuide::DonneArborescence(kAnglais);
    ASSERT_TRUE(arbre && arbre->DonneNoeudTypographie());
    // Guide code 7 in language 2, English: the checks below match it with the typography node. The
    // expected number is read from the tree, so renumbering the shipped guides does not break the
    // test.
    const std::uint64_t article = CtrlGuides::DonneIdArticlePourGuide(7, 2);
    EXPECT_EQ(DonneLangueArticle(article), 2u);
    EXPECT_EQ(DonneNumeroArticle(article), static_cast<std::uint32_t>(arbre->DonneNoeudTypographie()->DonneNoArticle()));
}

} // namespace

// With the etymology prism on one language of origin and the focus in the prisms' panel, the
// dictionaries look up that language's name; the focus elsewhere, they take the word as usual.
TEST_F(Liens, UneLangueDOrigineChoisieOuvreLesDictionnairesSurSonNom) {
    Ouvre("langue | fr\n", u"Un chat dort.");
    monControleur->SelectionneEtymologies(0, {1});
    ASSERT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreEtymologie());
    maFenetre->monFocusPrismes = true;
    monControleur->LanceDictionnaires(0);
    ASSERT_EQ(mesLiens.size(), 1u);
    // No objet part: the language's name is passed as plain text, without an analysed word, and
    // with language 0 rather than the text's 1.
    EXPECT_EQ(mesLiens[0], "dictionnaires 0 «latin» module 4 langue 0");

    // The focus stays in the prisms' panel, so the different result comes from the number of
    // languages alone: with two there is no single name to look up, and work 9 opens instead of 0.
    monControleur->SelectionneEtymologies(0, {1, 2});
    monControleur->LanceDictionnaires(0);
    // The journal was not cleared, so the second launch is the second line.
    ASSERT_EQ(mesLiens.size(), 2u);
    EXPECT_TRUE(mesLiens[1].starts_with("dictionnaires 9 ")) << "deux langues : l’étymologie du mot";
}
