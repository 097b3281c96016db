// The contextual-menu pane over the real application object: its three lists read from the program's
// menu model, the moves between them (drag and drop and buttons) with their side rules, the preview, the
// save into the menu file and the agent's domain, and the window's opening and closing.

#include "preferences/FenPreferences.h"
#include "preferences/ListeApplicationsExclues.h"
#include "preferences/PreferencesMenuContextuel.h"

#include "application/InfoMenuQuillane.h"
#include "application/StockPreferences.h"
#include "application/tests/FixtureAppli.h"
#include "fondation/qt/ToolTipsAttribues.h"

#include <QListView>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <numeric>

namespace {

using Liste = ListesMenuContextuel;

// The names in list order, as UTF-8 strings, so that a failed comparison prints readable titles
// and a changed order counts as a difference.
std::vector<std::string> Noms(const std::vector<ItemMenuContextuel>& items) {
    std::vector<std::string> noms;
    for (const ItemMenuContextuel& item : items)
        noms.push_back(item.nom.EnUTF8());
    return noms;
}

// The titles of a menu's entries; a submenu's entry is followed by its own entries in brackets.
std::string Contenu(const QMenu& menu, bool depuisLeSeparateur = true) {
    std::string texte;
    // At the top level the entries before the first separator are the preview's sample items, so
    // they are skipped. The recursive call passes false, which makes a submenu's entries count
    // from its first one.
    bool apres = !depuisLeSeparateur;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            apres = true;
            continue;
        }
        if (!apres)
            continue;
        // The test is on the text gathered so far, not on the position, so skipped entries and
        // separators leave no stray comma: two entries A and B with a separator between them give
        // "A, B".
        if (!texte.empty())
            texte += ", ";
        texte += action->text().toStdString();
        if (action->menu())
            texte += " [" + Contenu(*action->menu(), false) + "]";
    }
    return texte;
}

// Drives the pane on its own, without the preferences window. Tests reach its lists, boxes,
// buttons and drop functions directly, and check the result in the lists, the menu file, the
// journal or the program's model.
class PanneauMenuContextuel : public AppliEssai {
protected:
    // The application has to be started before the pane is made, since the lists come from its
    // menu model. When this ends the lists are filled: the tests read them without loading them
    // first.
    void SetUp() override {
        CreeAppliDemarree();
        panneau = std::make_unique<PreferencesMenuContextuel>();
        vue.reset(panneau->view());
    }
    // The view goes before the pane that made it. The two are held by separate pointers, so this
    // order has to be kept by hand.
    void TearDown() override {
        vue.reset();
        panneau.reset();
    }
    // Adds rows to the list's selection without clearing what is already selected there or
    // elsewhere. When another list loses its selection after this call, the pane did it, and the
    // button test relies on that.
    void Choisis(Liste::eListe liste, std::initializer_list<int> lignes) {
        TableMenuContextuel* table = panneau->table(liste);
        for (int ligne : lignes)
            table->selectionModel()->select(table->model()->index(ligne, 0), QItemSelectionModel::Select);
    }
    // The row is the current one and shifts with each move, so look it up again just before
    // building a drag. The result -1 also serves as proof that an item has left a list.
    int Ligne(Liste::eListe liste, const char* nom) const {
        const auto& items = panneau->listes().Liste(liste);
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i].nom == UniChaine::DepuisUTF8(nom))
                return i;
        return -1;
    }
    std::string Fichier() const { return essai::LisFichier(InfoMenuQuillane::DonneCheminFichier().Natif()); }
    // The line of an entry in the menu file.
    std::string LigneFichier(const std::string& identifiant) const {
        const std::string texte = Fichier();
        std::size_t debut = 0;
        // Walks the text line by line. A last line without a newline is still read, and a trailing
        // carriage return is dropped so that the comparison at the end of the line works with
        // either line ending.
        while (debut < texte.size()) {
            std::size_t fin = texte.find('\n', debut);
            if (fin == std::string::npos)
                fin = texte.size();
            std::string ligne = texte.substr(debut, fin - debut);
            if (!ligne.empty() && ligne.back() == '\r')
                ligne.pop_back();
            // The identifier is looked for as the last field, with or without a closing slash. The
            // slash in front makes it a whole field: "D2" does not match a line ending in "/AD2".
            if (ligne.ends_with("/" + identifiant) || ligne.ends_with("/" + identifiant + "/"))
                return ligne;
            debut = fin + 1;
        }
        // An entry that is not found gives an empty string, so a check on the start of the line
        // fails instead of passing unnoticed.
        return std::string();
    }
    // Counts by prefix, so "hote:reouverture agent" and "hote:reouverture agent pid" both count.
    // One save logs both, hence 2 after one save and 4 after two.
    int Reouvertures() const {
        return static_cast<int>(std::count_if(journal.begin(), journal.end(), [](const std::string& e) {
            return e.starts_with("hote:reouverture agent");
        }));
    }

    std::unique_ptr<PreferencesMenuContextuel> panneau;
    std::unique_ptr<QWidget> vue;
};

// The works of one side in the order of the item table, as far as the model's catalogue has them
// (three exist only while French is active).
std::vector<std::string> OuvragesDansLOrdre(const InfoMenuQuillane& menu, bool dictionnaires) {
    std::vector<std::string> noms;
    // The item table gives the order and the catalogue only filters it. The general entries,
    // Dictionnaires and Guides, are left out because they belong to neither side's list.
    for (const ItemMenuContextuel& item : DonneItemsMenuContextuel()) {
        const bool auCatalogue = std::any_of(menu.catalogue.begin(), menu.catalogue.end(), [&](const auto& e) {
            return InfoMenuQuillane::DonneValeur(e.identifiant) == item.valeur;
        });
        if (!item.estGeneral && item.estDictionnaires == dictionnaires && auCatalogue)
            noms.push_back(item.nom.EnUTF8());
    }
    return noms;
}

TEST_F(PanneauMenuContextuel, LaConfigurationIntegreeMontreLesListesDansLOrdreDeLaTable) {
    const InfoMenuQuillane& menu = appli->DonnePrefs()->DonneMenuContextuel();
    EXPECT_EQ(Noms(panneau->listes().Liste(Liste::kPrincipal)), (std::vector<std::string>{"Dictionnaires", "Guides"}));
    const std::vector<std::string> dictionnaires = OuvragesDansLOrdre(menu, true);
    // A lower bound, because the number of works depends on the active language. It is an ASSERT
    // so that front() below is not called on an empty vector.
    ASSERT_GE(dictionnaires.size(), 8u);
    EXPECT_EQ(dictionnaires.front(), "Définitions");
    EXPECT_EQ(Noms(panneau->listes().Liste(Liste::kDictionnaires)), dictionnaires);
    const std::vector<std::string> guides = OuvragesDansLOrdre(menu, false);
    ASSERT_GE(guides.size(), 10u);
    EXPECT_EQ(Noms(panneau->listes().Liste(Liste::kGuides)), guides);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(panneau->caseOption(i)->isChecked()) << i;
    // The 64-bit key is absent: the section is shown.
    EXPECT_TRUE(panneau->caseOption(3)->isChecked());
    EXPECT_TRUE(panneau->sousMenuDictionnairesNestPasVide());
    // The lists show their items' names and icons.
    const QModelIndex premier = panneau->table(Liste::kDictionnaires)->model()->index(0, 0);
    EXPECT_EQ(premier.data().toString(), QStringLiteral("Définitions"));
    // A role that holds no pixmap converts to a null one, so this fails both for a missing icon
    // and for one of another type.
    EXPECT_FALSE(premier.data(Qt::DecorationRole).value<QPixmap>().isNull());
}

TEST_F(PanneauMenuContextuel, LesCasesEtLesListesPortentLeurTitreEtLeurAide) {
    // "<i>Dictionnaires</i>" is drawn in italics, without its tags.
    const TexteAttribue titre = PreferencesMenuContextuel::DonneTitreCase(1);
    EXPECT_EQ(titre.DonneTexte(), UniChaine("Sous-menu Dictionnaires"));
    EXPECT_EQ(panneau->caseOption(1)->accessibleName(), QStringLiteral("Sous-menu Dictionnaires"));
    EXPECT_FALSE(panneau->caseOption(1)->icon().isNull());
    const QString aide = DonneHtmlToolTipsAttribues(*panneau->caseOption(1));
    EXPECT_TRUE(aide.contains(QStringLiteral("Sous-menu Dictionnaires"))) << aide.toStdString();
    EXPECT_TRUE(DonneHtmlToolTipsAttribues(*panneau->table(Liste::kPrincipal))
                    .contains(QStringLiteral("premier niveau du menu contextuel")));
    EXPECT_TRUE(DonneHtmlToolTipsAttribues(*panneau->boutonApercu()).contains(QStringLiteral("apparence")));
}

// ---- Drag and drop

struct CasDepot {
    const char* nom;
    Liste::eListe source;
    // Names rather than rows: the loop turns them into rows of the source list once it has been
    // reloaded. Their order here is the order in which they are dragged.
    std::vector<const char*> glisses;
    Liste::eListe cible;
    // The gap to insert at, counted while the dragged items are still in the list. With
    // Définitions, Synonymes, Cooccurrences, dropping Définitions at 3 puts it after
    // Cooccurrences; once it is taken out, that gap is index 2.
    int ligne;
    bool accepte;
    std::vector<std::string> cibleApres; // empty: not checked
};

TEST_F(PanneauMenuContextuel, DeposerSuitLesReglesDesListes) {
    // A work may move within its own list or to the main one, but not to the other side's list.
    // Dictionnaires and Guides are refused by the work lists. Dropping the first two guides at row
    // 0 is accepted and leaves the order as it was.
    const std::vector<CasDepot> cas = {
        {"Synonymes sur les guides", Liste::kDictionnaires, {"Synonymes"}, Liste::kGuides, 0, false, {}},
        {"Synonymes au menu principal", Liste::kDictionnaires, {"Synonymes"}, Liste::kPrincipal, 2, true,
         {"Dictionnaires", "Guides", "Synonymes"}},
        {"Dictionnaires sur les dictionnaires", Liste::kPrincipal, {"Dictionnaires"}, Liste::kDictionnaires, 0,
         false, {}},
        {"Guides sur les guides", Liste::kPrincipal, {"Guides"}, Liste::kGuides, 0, false, {}},
        {"les deux premiers au-dessus du premier", Liste::kGuides, {"Orthographe", "Lexique"}, Liste::kGuides, 0,
         true, {"Orthographe", "Lexique", "Grammaire"}},
        {"un ouvrage remonté", Liste::kDictionnaires, {"Cooccurrences"}, Liste::kDictionnaires, 0, true,
         {"Cooccurrences", "Définitions", "Synonymes"}},
        {"un ouvrage descendu sous le suivant", Liste::kDictionnaires, {"Définitions"}, Liste::kDictionnaires, 3,
         true, {"Synonymes", "Cooccurrences", "Définitions"}},
    };
    for (const CasDepot& c : cas) {
        SCOPED_TRACE(c.nom);
        // Reloads the lists from the model so that no case sees the moves of the one before.
        // Synonymes leaves the dictionaries in the second case, and the later cases expect it back
        // there.
        panneau->lireStructureMenuContextuel();
        std::vector<int> lignes;
        for (const char* nom : c.glisses)
            lignes.push_back(Ligne(c.source, nom));
        // The caller owns the returned data, so each test holds it in a unique_ptr until the drop
        // is done.
        std::unique_ptr<QMimeData> donnees(panneau->donneesGlisser(c.source, lignes));
        ASSERT_TRUE(donnees->hasFormat(QStringLiteral("Tolvane_ItemMenuContextuel")));
        // This has to be a copy: a reference would follow the list and the comparison after a
        // refused drop would prove nothing.
        const auto avant = panneau->listes().Liste(c.cible);
        // valideDepot judges the data and the target, while accepteDepot also takes the source and
        // the row and makes the move. They agree here because the source is one of the pane's own
        // tables.
        EXPECT_EQ(panneau->valideDepot(c.cible, donnees.get()), c.accepte);
        EXPECT_EQ(panneau->accepteDepot(panneau->table(c.source), c.cible, donnees.get(), c.ligne), c.accepte);
        if (!c.accepte)
            EXPECT_EQ(Noms(panneau->listes().Liste(c.cible)), Noms(avant));
        // Only the head of the list is compared, so a case names just the entries it affects. With
        // at(), a list that is too short throws instead of being read past its end.
        for (std::size_t i = 0; i < c.cibleApres.size(); ++i)
            EXPECT_EQ(Noms(panneau->listes().Liste(c.cible)).at(i), c.cibleApres[i]);
        // Within a single list the item is still present after the move, so its absence is checked
        // only when it changed lists.
        if (c.accepte && c.source != c.cible)
            EXPECT_EQ(Ligne(c.source, c.glisses[0]), -1) << "l’élément a quitté sa liste";
    }
}

TEST_F(PanneauMenuContextuel, SynonymesAuMenuPrincipalEstEcritAuNiveauUn) {
    std::unique_ptr<QMimeData> donnees(
        panneau->donneesGlisser(Liste::kDictionnaires, {Ligne(Liste::kDictionnaires, "Synonymes")}));
    ASSERT_TRUE(panneau->accepteDepot(panneau->table(Liste::kDictionnaires), Liste::kPrincipal, donnees.get(), 2));
    EXPECT_TRUE(panneau->sauvegarderPreferences());
    // The first field is the level, here 1 for an entry placed directly in the main list.
    EXPECT_TRUE(LigneFichier("D2").starts_with("1/oui/Synonymes/Quillane - Synonymes/")) << Fichier();
    // A save without any move gives 0, 1, 12. The drop adds 4, the value of Synonymes, after them:
    // the model's list holds one value more than the two names the pane shows, so drop rows and
    // positions here do not match.
    EXPECT_EQ(appli->DonnePrefs()->DonneMenuContextuel().valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12, 4}));
}

// Data from another program (no source in this one) looks like a move but is refused at the drop; data
// that do not read are refused too.
TEST_F(PanneauMenuContextuel, LesDonneesDuDehorsSontRefuseesAuDepot) {
    QMimeData exterieur;
    // The payload is well formed, made by the program's own serialiser. The refusals below can
    // therefore come only from the source, not from the content.
    exterieur.setData(QStringLiteral("Tolvane_ItemMenuContextuel"),
                      QByteArray::fromStdString(SerialiseItemsMenuContextuel({*DonneItemMenuContextuel(4)})));
    EXPECT_TRUE(panneau->valideDepot(Liste::kPrincipal, &exterieur));
    // A drop whose drag started in another program has no source here.
    EXPECT_FALSE(panneau->accepteDepot(nullptr, Liste::kPrincipal, &exterieur, 0));
    // Nor does a list of another pane count as a source.
    QListView autre;
    EXPECT_FALSE(panneau->accepteDepot(&autre, Liste::kPrincipal, &exterieur, 0));
    // The user is told once the drop is over.
    EXPECT_TRUE(afficheur.alertes.empty());
    // The alerts are posted to the event loop, not shown from inside the drop. They appear only
    // once events are processed: none before this call, then one for each of the two refused
    // drops.
    QCoreApplication::processEvents();
    ASSERT_EQ(afficheur.alertes.size(), 2u);
    EXPECT_EQ(afficheur.alertes[0].info.DonneMessage(), UniChaine("Ces éléments ne peuvent pas être déposés ici."));
    EXPECT_EQ(Noms(panneau->listes().Liste(Liste::kPrincipal)), (std::vector<std::string>{"Dictionnaires", "Guides"}));
    EXPECT_EQ(Ligne(Liste::kDictionnaires, "Synonymes"), 1);

    // In turn: text that does not parse, an object instead of an array, an array without items, an
    // item lacking fields, and a name of the wrong type.
    for (const char* texte : {"pas du JSON", "{}", "[]", R"([{"nom":"Synonymes","image":"IconeDictionnaire16"}])",
                              R"([{"nom":4,"image":"x","estDictionnaires":true,"estGeneral":false,"valeur":4}])"}) {
        SCOPED_TRACE(texte);
        QMimeData abime;
        abime.setData(QStringLiteral("Tolvane_ItemMenuContextuel"), QByteArray(texte));
        afficheur.alertes.clear();
        // The source is a real table of the pane this time, so the refusal rests on the data
        // alone. The alerts were cleared just before, which makes one per payload the expected
        // count.
        EXPECT_FALSE(panneau->accepteDepot(panneau->table(Liste::kDictionnaires), Liste::kPrincipal, &abime, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(afficheur.alertes.size(), 1u);
    }
    EXPECT_EQ(panneau->listes().Liste(Liste::kPrincipal).size(), 2u);
}

// ---- Buttons and selections

TEST_F(PanneauMenuContextuel, LesBoutonsSuiventLaSelectionEtUneSeuleListeEstChoisie) {
    Choisis(Liste::kPrincipal, {0, 1});
    EXPECT_FALSE(panneau->boutonAjouterMCtxl()->isEnabled()) << "seulement des éléments généraux";
    EXPECT_FALSE(panneau->boutonEnleverMCtxl()->isEnabled());

    // Selecting in one list empties the selection of the others, so a button has a single list to
    // act on.
    Choisis(Liste::kDictionnaires, {Ligne(Liste::kDictionnaires, "Synonymes")});
    EXPECT_TRUE(panneau->table(Liste::kPrincipal)->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_TRUE(panneau->boutonEnleverMCtxl()->isEnabled());
    Choisis(Liste::kGuides, {0});
    EXPECT_TRUE(panneau->table(Liste::kDictionnaires)->selectionModel()->selectedIndexes().isEmpty());
    // Takes the selected guide, Orthographe, out of its submenu's list and puts it at the end of
    // the main one.
    panneau->boutonEnleverMCtxl()->click();
    EXPECT_EQ(Noms(panneau->listes().Liste(Liste::kPrincipal)),
              (std::vector<std::string>{"Dictionnaires", "Guides", "Orthographe"}));

    // A mixed selection: row 0 is Dictionnaires, which cannot move, and row 2 is Orthographe. One
    // movable item is enough to enable the button, and the click leaves the general entry in
    // place.
    Choisis(Liste::kPrincipal, {0, 2});
    EXPECT_TRUE(panneau->boutonAjouterMCtxl()->isEnabled());
    panneau->boutonAjouterMCtxl()->click();
    EXPECT_EQ(Noms(panneau->listes().Liste(Liste::kPrincipal)), (std::vector<std::string>{"Dictionnaires", "Guides"}));
    // The work goes back to the list of its own side, at the end and not at row 0 where it came
    // from.
    EXPECT_EQ(Noms(panneau->listes().Liste(Liste::kGuides)).back(), "Orthographe");
}

TEST_F(PanneauMenuContextuel, LesProprietesDesSousMenusAnnoncentLeursChangements) {
    int annonces = 0;
    QObject::connect(panneau.get(), &PreferencesMenuContextuel::sousMenuGuidesNestPasVideChanged, [&] { ++annonces; });
    // As many rows as the list has, filled with 0, 1, 2 and so on by iota: the whole list is
    // dragged at once so that it ends up empty.
    std::vector<int> tous(panneau->listes().Liste(Liste::kGuides).size());
    std::iota(tous.begin(), tous.end(), 0);
    std::unique_ptr<QMimeData> donnees(panneau->donneesGlisser(Liste::kGuides, tous));
    ASSERT_TRUE(panneau->accepteDepot(panneau->table(Liste::kGuides), Liste::kPrincipal, donnees.get(), 2));
    // At least one announcement, since the test does not fix how many signals a move of several
    // items sends.
    EXPECT_GE(annonces, 1);
    // Read by name through Qt's property system, not through the getter. An unknown name would
    // also read as false, so the true value expected on the next line matters as well.
    EXPECT_FALSE(panneau->property("sousMenuGuidesNestPasVide").toBool());
    EXPECT_TRUE(panneau->property("sousMenuDictionnairesNestPasVide").toBool());
}

// ---- Preview

TEST_F(PanneauMenuContextuel, LApercuMontreLaSectionCommeElleSeraConstruite) {
    // The same menu object is refilled after each change, so this reference stays good for the
    // whole test.
    QMenu& apercu = *panneau->menuCtxlApercu();
    // The sample items stay disabled before the separator.
    ASSERT_FALSE(apercu.actions().isEmpty());
    EXPECT_FALSE(apercu.actions().front()->isEnabled());
    EXPECT_EQ(Contenu(apercu), "Quillane - Correcteur, Quillane - Dictionnaires, Quillane - Guides");

    // Every work out of the Dictionnaires list, its box on: no Dictionnaires entry at all.
    std::vector<int> tous(panneau->listes().Liste(Liste::kDictionnaires).size());
    std::iota(tous.begin(), tous.end(), 0);
    std::unique_ptr<QMimeData> donnees(panneau->donneesGlisser(Liste::kDictionnaires, tous));
    ASSERT_TRUE(panneau->accepteDepot(panneau->table(Liste::kDictionnaires), Liste::kPrincipal, donnees.get(), 0));
    panneau->caseOption(1)->setChecked(true);
    EXPECT_EQ(Contenu(apercu).find("Quillane - Dictionnaires"), std::string::npos) << Contenu(apercu);
    EXPECT_NE(Contenu(apercu).find("Quillane - Définitions"), std::string::npos) << Contenu(apercu);
    // Box off: a plain entry.
    panneau->caseOption(1)->setChecked(false);
    // The comma after the title shows a plain entry followed by another one. A submenu would be
    // written with " [" there, which the next check rules out.
    EXPECT_NE(Contenu(apercu).find("Quillane - Dictionnaires, "), std::string::npos) << Contenu(apercu);
    EXPECT_EQ(Contenu(apercu).find("Quillane - Dictionnaires ["), std::string::npos) << Contenu(apercu);

    // Gathered: one "Quillane" entry with the corrector and the main entries, without the prefix.
    panneau->lireStructureMenuContextuel();
    // Box 2 turns Guides into a submenu and box 0 gathers the section. Box 1 is still off from
    // above, so Dictionnaires stays a plain entry between the two.
    panneau->caseOption(2)->setChecked(true);
    panneau->caseOption(0)->setChecked(true);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The remaining guides are left out because their number varies.
    EXPECT_EQ(Contenu(apercu).rfind("Quillane [Correcteur, Dictionnaires, Guides [Orthographe, Lexique", 0), 0u)
        << Contenu(apercu);
    EXPECT_EQ(apercu.actions().back()->text(), QStringLiteral("Quillane"));
}

// ---- Saving

TEST_F(PanneauMenuContextuel, SauverDeuxFoisEcritLeMemeFichierEtRouvreLAgentChaqueFois) {
    ASSERT_TRUE(panneau->sauvegarderPreferences());
    const std::string premier = Fichier();
    // Two journal entries for one save. The second save changes nothing in the file, yet reopens
    // the agent again.
    EXPECT_EQ(Reouvertures(), 2);
    EXPECT_TRUE(Contient("hote:reouverture agent"));
    EXPECT_TRUE(Contient("hote:reouverture agent pid"));
    ASSERT_TRUE(panneau->sauvegarderPreferences());
    EXPECT_EQ(Fichier(), premier);
    EXPECT_EQ(Reouvertures(), 4);
}

TEST_F(PanneauMenuContextuel, LaCle64BitsNEstEcriteQueQuandElleChange) {
    ASSERT_TRUE(panneau->sauvegarderPreferences());
    // The box is in its default state and the key was absent, so the save leaves it absent instead
    // of writing the default.
    EXPECT_FALSE(StockPreferences(kDomaineAgentQuillane).Contient(UniChaine("DesactiverMC64Bits")));
    // The box and the key are opposites: unticking the box stores true under DesactiverMC64Bits.
    panneau->caseOption(3)->setChecked(false);
    ASSERT_TRUE(panneau->sauvegarderPreferences());
    EXPECT_EQ(StockPreferences(kDomaineAgentQuillane).Donne(UniChaine("DesactiverMC64Bits")), sdd::Valeur(true));
    // Written by someone else since: the same value is not written over it.
    {
        // The block makes sure this store has been synchronised and destroyed before the pane
        // saves, so the pane meets the value as another program would leave it.
        StockPreferences agent(kDomaineAgentQuillane);
        // An integer 1 rather than a boolean: both read as true, but the types differ, so a
        // needless rewrite would show up in the check below.
        agent.Mets(UniChaine("DesactiverMC64Bits"), sdd::Valeur(std::int64_t(1)));
        ASSERT_TRUE(agent.Synchronise());
    }
    // True here goes with the key being set, as the reading at the end confirms. The stored 1
    // already means the same, so the save has nothing to write and the integer survives.
    panneau->setAfficherMenuContextuel64Bits(true);
    ASSERT_TRUE(panneau->sauvegarderPreferences());
    EXPECT_EQ(StockPreferences(kDomaineAgentQuillane).Donne(UniChaine("DesactiverMC64Bits")),
              sdd::Valeur(std::int64_t(1)));
    EXPECT_TRUE(panneau->lireBooleenAfficherMenuContextuelDansApplications64Bits());
}

// A menu file that cannot be written is told, and the rest of the save goes on; the previous file stays.
TEST_F(PanneauMenuContextuel, UnFichierQuiNePeutEtreEcritEstSignale) {
    // Puts a complete file in place first. Its content is what must remain after the failed save,
    // and its size sets the limit used below.
    ASSERT_TRUE(panneau->sauvegarderPreferences());
    const std::string ancien = Fichier();
    // Drops the entries of the first save, so that the reopenings counted at the end belong to the
    // failing one.
    journal.clear();
    panneau->caseOption(3)->setChecked(false);
    std::unique_ptr<QMimeData> donnees(
        panneau->donneesGlisser(Liste::kDictionnaires, {Ligne(Liste::kDictionnaires, "Synonymes")}));
    ASSERT_TRUE(panneau->accepteDepot(panneau->table(Liste::kDictionnaires), Liste::kPrincipal, donnees.get(), 2));

    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error that the program can handle.
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit avant{};
    ::getrlimit(RLIMIT_FSIZE, &avant);
    rlimit limite = avant;
    // Half the previous size, so the new menu file, of about the same length, cannot be written
    // whole. Only the soft limit is lowered: the hard one is kept, which lets the process raise it
    // again afterwards.
    limite.rlim_cur = static_cast<rlim_t>(ancien.size() / 2);
    ::setrlimit(RLIMIT_FSIZE, &limite);
    const bool ecrit = panneau->sauvegarderPreferences();
    ::setrlimit(RLIMIT_FSIZE, &avant);
    // The limit is lifted before the signal is restored, and both before the first check, so that
    // a failing expectation cannot leave the process restricted for the tests that follow.
    std::signal(SIGXFSZ, ancienSignal);

    EXPECT_FALSE(ecrit);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].info.DonneMessage(),
              UniChaine("La configuration du menu contextuel n’a pas pu être enregistrée."));
    // The old content is intact, neither cut short nor mixed with the new one.
    EXPECT_EQ(Fichier(), ancien);
    EXPECT_EQ(Reouvertures(), 2);
    EXPECT_EQ(StockPreferences(kDomaineAgentQuillane).Donne(UniChaine("DesactiverMC64Bits")), sdd::Valeur(true));
}

// ---- In the preferences window

class FenetreMenuContextuel : public AppliEssai {
protected:
    // The pane has to be registered before the window is made and its panel shown, since the
    // window gets the pane from the registry by the name "MenuContextuel".
    void SetUp() override {
        CreeAppliDemarree();
        EnregistrePanneauMenuContextuel();
        fenetre = std::make_unique<FenPreferences>();
    }
    void TearDown() override {
        // The window goes first, taking its pane with it, and the registration is withdrawn after.
        // The registry outlives the fixture, so the entry would otherwise remain for later tests.
        fenetre.reset();
        RegistrePanneauxMaison::Retire("MenuContextuel");
    }
    // Opens the window on the pane and returns the pane, which belongs to the window. The tests
    // call this again after OK or Annuler rather than keep using the earlier reference.
    PreferencesMenuContextuel& Ouvre() {
        fenetre->raz();
        // The "Menu contextuel" panel, parent of the pane's node.
        fenetre->afficherPanneau(DonneReglagesActifs()->DonneReglage(3, 0)->DonneParent());
        fenetre->show();
        auto& panneaux = *fenetre->panneauxMaison();
        EXPECT_TRUE(panneaux.count("MenuContextuel"));
        // A missing pane makes at() throw, and one of another type makes the cast throw, so the
        // test stops here instead of using a bad reference.
        return dynamic_cast<PreferencesMenuContextuel&>(*panneaux.at("MenuContextuel"));
    }
    std::unique_ptr<FenPreferences> fenetre;
};

// Edits abandoned with Annuler never come back at a later OK.
TEST_F(FenetreMenuContextuel, AnnulerOublieLesModificationsDuPanneau) {
    PreferencesMenuContextuel& panneau = Ouvre();
    ASSERT_NE(panneau.table(Liste::kDictionnaires), nullptr);
    EXPECT_TRUE(panneau.table(Liste::kDictionnaires)->isVisible());
    // Row 1 of the dictionaries is Synonymes, the same work that the other tests look up by name.
    std::unique_ptr<QMimeData> donnees(panneau.donneesGlisser(Liste::kDictionnaires, {1}));
    ASSERT_TRUE(panneau.accepteDepot(panneau.table(Liste::kDictionnaires), Liste::kPrincipal, donnees.get(), 2));
    panneau.caseOption(0)->setChecked(true);
    fenetre->boutonAnnuler();

    PreferencesMenuContextuel& rouvert = Ouvre();
    EXPECT_EQ(Noms(rouvert.listes().Liste(Liste::kPrincipal)), (std::vector<std::string>{"Dictionnaires", "Guides"}));
    EXPECT_FALSE(rouvert.caseOption(0)->isChecked());
    // This OK is the real check: had the abandoned edits been kept somewhere, it would write them.
    // The model must still hold 0, 1, 12, without the 4 of Synonymes, and the gathering must still
    // be off.
    fenetre->boutonOK();
    const InfoMenuQuillane& menu = appli->DonnePrefs()->DonneMenuContextuel();
    EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
    EXPECT_FALSE(menu.rassembler);
}

// The settings asked for the contextual menu (the agent's menu asks so) open on its panel.
TEST_F(FenetreMenuContextuel, LeNoeudDuPanneauMaisonOuvreSonPanneau) {
    fenetre->raz();
    Reglage* noeud = DonneReglagesActifs()->DonneReglage(3, 0);
    // Passes the node itself, where Ouvre passes its parent: the window has to find the panel from
    // the node. The window is not shown in this test, yet the pane must already exist.
    fenetre->afficherPanneau(noeud);
    // The window shows its copy of that panel.
    ASSERT_NE(fenetre->panneau(), nullptr);
    // The titles are compared because the window works on a copy, so the two panels are different
    // objects.
    EXPECT_EQ(fenetre->panneau()->DonneTitre(), noeud->DonneParent()->DonneTitre());
    EXPECT_TRUE(fenetre->panneauxMaison()->count("MenuContextuel"));
}

// OK keeps the edits for the next opening, read back from the program's model.
TEST_F(FenetreMenuContextuel, OKGardeLesModificationsALaReouverture) {
    PreferencesMenuContextuel& panneau = Ouvre();
    std::unique_ptr<QMimeData> donnees(panneau.donneesGlisser(Liste::kDictionnaires, {1}));
    ASSERT_TRUE(panneau.accepteDepot(panneau.table(Liste::kDictionnaires), Liste::kPrincipal, donnees.get(), 2));
    fenetre->boutonOK();
    // Checked in the model before reopening, so a failure tells whether the save or the reading
    // back went wrong.
    EXPECT_EQ(appli->DonnePrefs()->DonneMenuContextuel().valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12, 4}));
    PreferencesMenuContextuel& rouvert = Ouvre();
    EXPECT_EQ(Noms(rouvert.listes().Liste(Liste::kPrincipal)),
              (std::vector<std::string>{"Dictionnaires", "Guides", "Synonymes"}));
    // The picture of the pane in its window.
    EXPECT_TRUE(fenetre->grab().save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/panneau-menu-contextuel.png")));
    fenetre->boutonAnnuler();
}

} // namespace
