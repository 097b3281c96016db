// The two lists of the personal-dictionaries window over the real controller and engine, offscreen:
// the sections and order of the dictionaries, the selection kept across a rebuild, the placeholder, the
// drop rules of words and files, the menus, the right click; the words sorted, filtered by language,
// grey when their language cannot be used, dragged as the private type, found by typing.

#include "FixtureFenetreDicoPerso.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace doubles_dico_perso {
namespace {

// ---- List of dictionaries

std::vector<std::string> Noms(const SectionListeDicos& section) {
    // The names are returned in the order of the section, so comparing the vectors checks the
    // sorting as well as the content.
    std::vector<std::string> noms;
    for (const ElementListeDicos& e : section.enfants)
        noms.push_back(e.chaine.toStdString());
    return noms;
}

TEST_F(FenetreDicoPersoVue, MesDictionnairesEnTeteEtNomsTriesSansCasse) {
    // These dictionaries join "alpha", which the fixture provides. They are created out of order
    // and with mixed case, so the sorting has something to do.
    CreeDico("zeta", {"taxi"}, 1);
    CreeDico("Beta", {"ovni"}, 1);
    CreeGlossaire();
    RechargeSans({});
    Detruis();
    Ouvre();
    const std::vector<SectionListeDicos>& sections = listeDico->modele()->DonneSections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].chaine, QStringLiteral("Mes dictionnaires"));
    // A plain byte comparison would put "Beta" first, since capitals come before small letters.
    // The expected order ignores case.
    EXPECT_EQ(Noms(sections[0]), (std::vector<std::string>{"alpha", "Beta", "zeta"}));
    // The glossary goes to a section of its own, after the user's dictionaries, and does not mix
    // with their names.
    EXPECT_EQ(Noms(sections[1]), (std::vector<std::string>{"Chimie"}));
}

TEST_F(FenetreDicoPersoVue, LaReconstructionGardeLePremierSelectionne) {
    CreeDico("beta", {});
    CreeDico("gamma", {});
    Ouvre();
    // The identifiers are given with gamma first, against the order of the rows, to tell apart
    // "first requested" and "first displayed".
    listeDico->selectionneElements({Identifiant("gamma"), Identifiant("beta")});
    ASSERT_EQ(listeDico->outlineView()->selectionModel()->selectedRows().size(), 2);
    // A rebuild reduces a multiple selection to one row. The one kept is "beta", the higher row in
    // the list, although "gamma" was requested first.
    listeDico->redessinesToi(0, nullptr);
    const QModelIndexList selection = listeDico->outlineView()->selectionModel()->selectedRows();
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection[0].data().toString(), QStringLiteral("beta"));
}

TEST_F(FenetreDicoPersoVue, AucunDictionnaireNiNombreNiIconeNiSelection) {
    Ouvre();
    const ElementListeDicos element = listeDico->creeItemDico(*ctrlFen->DonneEntreeAucunDico());
    EXPECT_EQ(element.chaine, QStringLiteral("Aucun dictionnaire"));
    // -1 marks an entry that has no count to show, whereas "alpha" below carries a real number, 2.
    EXPECT_EQ(element.cardinalitay, -1);
    EXPECT_TRUE(element.icone.isEmpty());
    EXPECT_FALSE(element.selectionnable);
    EXPECT_FALSE(element.modifiable);
    const ElementListeDicos alpha = listeDico->creeItemDico(*ctrlFen->TrouveEntree(Identifiant("alpha")));
    EXPECT_EQ(alpha.cardinalitay, 2);
    EXPECT_FALSE(alpha.icone.isEmpty());
    EXPECT_TRUE(alpha.selectionnable);
}

TEST_F(FenetreDicoPersoVue, ReglesDuDepotDeMots) {
    CreeDico("beta", {});
    CreeDico("gamma", {});
    Ouvre();
    const int alpha = Identifiant("alpha"), beta = Identifiant("beta"), gamma = Identifiant("gamma");
    // A read-only source turns a move into a copy, since its words cannot be removed. A read-only
    // target refuses everything, even with Ctrl: {alpha} to beta with Ctrl held gives Aucune once
    // beta is read-only. More than one source, an invalid target or the source itself as target
    // also give Aucune.
    const struct {
        const char* cas;
        std::vector<int> selection;
        int cible;
        bool ctrl;
        std::vector<int> lectureSeule;
        OperationDepot attendue;
    } cas[] = {
        {"sur son propre dictionnaire", {alpha}, alpha, false, {}, OperationDepot::Aucune},
        {"vers un autre", {alpha}, beta, false, {}, OperationDepot::Deplacement},
        {"Ctrl copie", {alpha}, beta, true, {}, OperationDepot::Copie},
        {"source en lecture seule: copie", {alpha}, beta, false, {alpha}, OperationDepot::Copie},
        {"cible en lecture seule", {alpha}, beta, true, {beta}, OperationDepot::Aucune},
        {"deux sources", {alpha, gamma}, beta, false, {}, OperationDepot::Aucune},
        {"cible invalide", {alpha}, kValeurIdentificateurDicoPersoInvalide, false, {}, OperationDepot::Aucune},
    };
    for (const auto& c : cas) {
        // The sources of the drop are read from the controller's selection, not passed to the
        // rule. The loop below then writes the flag of all three entries on each turn; otherwise
        // alpha, read-only in the fourth case, would still be so in the next ones.
        ctrlFen->MetsSelectionDicos(c.selection, true);
        // Read-only as the controller decided it when it listed the entry.
        for (int id : {alpha, beta, gamma})
            ctrlFen->TrouveEntree(id)->monLectureSeule =
                std::find(c.lectureSeule.begin(), c.lectureSeule.end(), id) != c.lectureSeule.end();
        EXPECT_EQ(DonneOperationDepotMots(*ctrlFen, c.cible, c.ctrl), c.attendue) << c.cas;
    }
}

TEST_F(FenetreDicoPersoVue, FichiersDeposesRefusesSaufDictionnaires) {
    const std::filesystem::path dossier = std::filesystem::path(DICOPERSO_ESSAIS) / "deposes";
    std::filesystem::create_directories(dossier / "dossier");
    const auto ecris = [&](const char* nom, const std::string& contenu) {
        std::ofstream(dossier / nom, std::ios::binary) << contenu;
        return UniChemin::DepuisNatif((dossier / nom).string());
    };
    const UniChemin texte = ecris("notes.txt", "une phrase ordinaire\n");
    const UniChemin ancien = ecris("standard.dic", "OOoUserDict1\nlang: fr\ntype: positive\n---\nzorglub\n");
    // This file is never written. It is accepted all the same, so a .qlf file is recognised by its
    // name without being opened.
    const UniChemin qlf = UniChemin::DepuisNatif((dossier / "absent.qlf").string());
    const UniChemin repertoire = UniChemin::DepuisNatif((dossier / "dossier").string());
    // The list is judged as a whole: one unsuitable file, as in {qlf, texte}, refuses the lot, and
    // an empty list is refused as well.
    const struct {
        std::vector<UniChemin> fichiers;
        bool acceptes;
    } cas[] = {
        {{repertoire}, false}, {{texte}, false}, {{ancien}, true}, {{qlf}, true}, {{qlf, texte}, false}, {{}, false},
    };
    // The failure message tests for an empty list first, because front() on an empty vector is
    // undefined.
    for (const auto& c : cas)
        EXPECT_EQ(SontFichiersDicosAcceptables(c.fichiers), c.acceptes)
            << (c.fichiers.empty() ? std::string("rien") : c.fichiers.front().Natif());
}

// Several dictionary files dropped together: each is added, each after its own copy-or-keep question.
TEST_F(FenetreDicoPersoVue, PlusieursFichiersDeposesChacunSaQuestion) {
    const std::filesystem::path ailleurs = std::filesystem::path(DICOPERSO_ESSAIS) / "ailleurs";
    std::filesystem::remove_all(ailleurs);
    std::filesystem::create_directories(ailleurs);
    QList<QUrl> urls;
    // Each dictionary is a pair of files with the same base name: the .qlf holds the word, the
    // .xml the identifier and the title. The identifiers differ, so the two are distinct
    // dictionaries. Only the .qlf files are put in the drop.
    for (const char* nom : {"premier", "second"}) {
        std::ofstream(ailleurs / (std::string(nom) + ".qlf"), std::ios::binary)
            << "QUILLANE-DICOPERSO\t1\nM\t1\t2\tnom\t0\t0\tzorglub\nFIN\t1\n";
        std::ofstream(ailleurs / (std::string(nom) + ".xml"), std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dicoPerso format=\"1\"><identifiant>ESSAI-" << nom
            << "</identifiant><titre>" << nom << "</titre><attributs actif=\"1\" afficherListe=\"0\" "
            << "statutsChanges=\"0\"/></dicoPerso>\n";
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString((ailleurs / (std::string(nom) + ".qlf")).string())));
    }
    Ouvre();
    Montre();
    // The questions are counted from here, so those asked while the window opened do not
    // interfere.
    const std::size_t avant = afficheur.questions.size();
    // The drag events keep only a pointer to this object, so it has to outlive all three of them.
    QMimeData donnees;
    donnees.setUrls(urls);
    QWidget* zone = listeDico->outlineView()->viewport();
    // The events go to the viewport, which receives the drops of an item view, in the order of a
    // real drag: enter, move, then drop.
    QDragEnterEvent entree(QPoint(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(zone, &entree);
    QDragMoveEvent passage(QPoint(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(zone, &passage);
    EXPECT_TRUE(passage.isAccepted());
    QDropEvent depot(QPointF(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(zone, &depot);
    EXPECT_TRUE(depot.isAccepted());

    // The drop has already returned while its first question is still unanswered. The second file
    // waits for that answer, so the count rises by one and not by two.
    ASSERT_EQ(afficheur.questions.size(), avant + 1) << "une question à la fois";
    ASSERT_NE(afficheur.dernierReceveur, nullptr);
    afficheur.dernierReceveur->RecoisReponse(kReponseAjouterOriginal);
    ASSERT_EQ(afficheur.questions.size(), avant + 2) << "la question du second fichier vient ensuite";
    // The receiver is read again after the second question instead of being kept from the first,
    // as it may be another object.
    afficheur.dernierReceveur->RecoisReponse(kReponseAjouterOriginal);
    // The last answer brings no further question: two files, two questions.
    EXPECT_EQ(afficheur.questions.size(), avant + 2);
    std::vector<std::string> noms = Noms(listeDico->modele()->DonneSections()[0]);
    EXPECT_NE(std::find(noms.begin(), noms.end(), "premier"), noms.end());
    EXPECT_NE(std::find(noms.begin(), noms.end(), "second"), noms.end());
}

// "Renommer": the name is edited in place, and the end of the edit renames the dictionary's files.
TEST_F(FenetreDicoPersoVue, RenommerEnPlaceRenommeLeDictionnaire) {
    Ouvre();
    Montre();
    const int alpha = Identifiant("alpha");
    listeDico->selectionneElements({alpha});
    // The selection works with int identifiers while this call takes an unsigned char, hence the
    // cast.
    listeDico->editerNomDicoPerso(static_cast<unsigned char>(alpha));
    QApplication::processEvents();
    // An item view makes its editors children of its viewport, so the field is looked for there
    // and not in the view itself. The events were processed first in case the editor opens late.
    auto* champ = listeDico->outlineView()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(champ->text(), QStringLiteral("alpha"));
    champ->setText(QStringLiteral("omega"));
    QTest::keyClick(champ, Qt::Key_Return);
    // Two rounds, so that work queued during the first one is also done before the list and the
    // files are looked at.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Noms(listeDico->modele()->DonneSections()[0]), std::vector<std::string>{"omega"});
    // Checking both names shows that the file was renamed: a copy would have left "alpha.qlf"
    // behind.
    EXPECT_TRUE(std::filesystem::exists(monDossierDicos / "omega.qlf"));
    EXPECT_FALSE(std::filesystem::exists(monDossierDicos / "alpha.qlf"));
}

TEST_F(FenetreDicoPersoVue, ReconstruireSeulementAvecAlt) {
    Ouvre();
    listeDico->selectionneElements({Identifiant("alpha")});
    // The title comes from the same function as the controller's other action titles, so the test
    // follows a change of wording.
    const QString reconstruire = VersQString(CtrlFenetreDicoPerso::DonneTitreAction(kActionReconstruire, true));
    // The rule is the same for both kinds of menu. With 0 as last argument the command is missing;
    // with 2 it is there.
    for (bool popUp : {false, true}) {
        QMenu menu;
        listeDico->construisMenu(&menu, popUp, 0);
        for (QAction* action : menu.actions())
            EXPECT_NE(action->text(), reconstruire);
        // The same menu object is filled a second time. The command is sought from the end of the
        // menu, after a separator, and the minimum size asserted below makes the index size() - 2
        // valid.
        listeDico->construisMenu(&menu, popUp, 2);
        const QList<QAction*> actions = menu.actions();
        ASSERT_GE(actions.size(), 2);
        EXPECT_EQ(actions.constLast()->text(), reconstruire);
        EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    }
}

TEST_F(FenetreDicoPersoVue, UnClicDroitNeSelectionneQuUneRangeeNonSelectionnee) {
    CreeDico("beta", {});
    CreeDico("gamma", {});
    Ouvre();
    Montre();
    QTreeView* vue = listeDico->outlineView();
    // The event is sent straight to the viewport with the centre of the row, in local and in
    // screen coordinates. The menu it opens is hidden at once so that it is not in the way of the
    // next click.
    const auto clicDroit = [&](const char* nom) {
        const QRect cadre = vue->visualRect(listeDico->modele()->IndexPour(Identifiant(nom)));
        QContextMenuEvent evenement(QContextMenuEvent::Mouse, cadre.center(), vue->viewport()->mapToGlobal(cadre.center()));
        QCoreApplication::sendEvent(vue->viewport(), &evenement);
        listeDico->menuContextuel()->hide();
    };
    const auto selection = [&] {
        std::vector<std::string> noms;
        for (const QModelIndex& i : vue->selectionModel()->selectedRows())
            noms.push_back(i.data().toString().toStdString());
        // selectedRows() promises no particular order, so the names are sorted before they are
        // compared.
        std::sort(noms.begin(), noms.end());
        return noms;
    };
    listeDico->selectionneElements({Identifiant("alpha"), Identifiant("beta")});
    // "beta" is already selected, so the menu applies to the whole selection, which stays at two
    // rows. The click on "gamma", outside it, replaces the selection.
    clicDroit("beta");
    EXPECT_EQ(selection(), (std::vector<std::string>{"alpha", "beta"}));
    clicDroit("gamma");
    EXPECT_EQ(selection(), (std::vector<std::string>{"gamma"}));
    // The controller has to follow the view; otherwise the menu's commands would act on the
    // dictionaries selected before.
    EXPECT_EQ(ctrlFen->DonneSelectionDicos(), std::vector<int>{Identifiant("gamma")});
}

// ---- List of words

TEST_F(FenetreDicoPersoVue, UneReconstructionTrieParMot) {
    CreeDico("gamma", {"valise", "Bagage", "passeport"}, 1);
    Ouvre();
    listeDico->selectionneElements({Identifiant("gamma")});
    // Sorting by another column, in descending order, makes sure the order found after the rebuild
    // was restored by it and not simply left over.
    listeMot->tableView()->sortByColumn(ModeleListeMots::kColonneLangue, Qt::DescendingOrder);
    listeMot->redessinesToi(0, nullptr);
    EXPECT_EQ(MotsAffiches(), (std::vector<std::string>{"Bagage", "passeport", "valise"}));
}

TEST_F(FenetreDicoPersoVue, LeFiltreFrancaisGardeFrMlVideEtLaDerniereSelection) {
    Ouvre();
    const auto element = [](const char* mot, const char* langue, bool selectionnay) {
        ElementListeMots e;
        e.graphie = QString::fromUtf8(mot);
        e.langue = QString::fromUtf8(langue);
        e.selectionnable = true;
        e.selectionnay = selectionnay;
        // The counter is static, so each element gets its own identifier, 101, 102 and so on, and
        // the model never sees a duplicate.
        static unsigned identificateur = 100;
        e.identificateur = ++identificateur;
        return e;
    };
    // The model is filled directly, without the engine, which allows any mix of languages. Only
    // "mouse" carries the mark of the last selection.
    listeMot->modele()->Remplace({element("chaise", "fr", false), element("chair", "en", false),
                                  element("taxi", "ml", false), element("ovni", "", false),
                                  element("mouse", "en", true)});
    // Filter 1 hides "chair" but keeps "mouse", which is English too, because it was selected
    // last. Words marked "ml" or without a language pass under both language filters.
    listeMot->arrayController()->MetsFiltre(1);
    EXPECT_EQ(MotsAffiches(), (std::vector<std::string>{"chaise", "mouse", "ovni", "taxi"}));
    listeMot->arrayController()->MetsFiltre(2);
    EXPECT_EQ(MotsAffiches(), (std::vector<std::string>{"chair", "mouse", "ovni", "taxi"}));
    // Filters 3 and 0 hide nothing here: all five words are back.
    listeMot->arrayController()->MetsFiltre(3);
    EXPECT_EQ(MotsAffiches().size(), 5u);
    listeMot->arrayController()->MetsFiltre(0);
    EXPECT_EQ(MotsAffiches().size(), 5u);
}

TEST_F(FenetreDicoPersoVue, UnMotAnglaisAjouteSousLeFiltreFrancaisResteCache) {
    CreeDico("gamma", {"taxi"}, 1);
    Ouvre();
    listeDico->selectionneElements({Identifiant("gamma")});
    // The filter is set through the window, so that both the list and the controller take it; the
    // next line checks the controller's side.
    fen->AppliqueFiltreSurMots(1);
    EXPECT_EQ(ctrlFen->DonneFiltreLangue(), 1);
    // The item is built by hand and marked usable, so only the filter can be the reason it is
    // hidden. Its identifier, 4242, serves to find it again.
    ItemMot anglais;
    anglais.forme = UniChaine(u"mouse");
    anglais.langue = kAnglais;
    anglais.identificateur = 4242;
    anglais.langueUtilisable = true;
    anglais.langueNonUtilisable = false;
    // Unlike the calls with 0 and a null pointer, which rebuild the list, this one adds a single
    // item to the rows already there.
    listeMot->redessinesToi(1, &anglais);
    // The model and the displayed rows are distinct: the word is at row 1 of the model, after
    // "taxi", while the filter keeps it out of the view.
    EXPECT_EQ(listeMot->modele()->RangeePour(4242), 1) << "dans le contenu";
    EXPECT_EQ(MotsAffiches(), std::vector<std::string>{"taxi"}) << "mais caché";
}

TEST_F(FenetreDicoPersoVue, LesMotsDUneLangueInutilisableSontGrisEtJamaisSelectionnes) {
    // The test program loads no language: French words cannot be used, multilingual ones can.
    CreeDico("gamma", {"taxi"}, 1);
    // The dictionary just created is the last of the open ones. The second word is added through
    // the engine because it needs another language than "taxi", and this is done before the window
    // opens so that the list finds it.
    const unsigned char gamma = moteur.ListeDicosPersosOuverts().back();
    auto mot = moteur.NouveauMot(2, UniChaine(u"chaise"), gamma);
    UniChaine message;
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    Ouvre();
    Montre();
    listeDico->selectionneElements({Identifiant("gamma")});
    // The exact order is asserted because the rest of the test relies on it: "chaise" is row 0 and
    // "taxi" row 1.
    ASSERT_EQ(MotsAffiches(), (std::vector<std::string>{"chaise", "taxi"}));
    QTableView* table = listeMot->tableView();
    const QModelIndex chaise = table->model()->index(0, ModeleListeMots::kColonneMot);
    EXPECT_EQ(chaise.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    // A usable word gives no colour at all, which leaves the view to its default one.
    EXPECT_FALSE(table->model()->index(1, ModeleListeMots::kColonneMot).data(Qt::ForegroundRole).isValid());

    int identificateur = -1;
    // Each way of selecting is tried in turn: by row, by identifier, by right click and by left
    // click. All must leave the selection empty.
    EXPECT_FALSE(listeMot->selectionneRangee(0, &identificateur));
    EXPECT_TRUE(MotsSelectionnes().empty());
    listeMot->selectionneElement({static_cast<int>(chaise.data(ModeleListeMots::kRoleIdentificateur).toUInt())});
    EXPECT_TRUE(MotsSelectionnes().empty());
    // Both clicks aim at the centre of the grey cell, so an empty selection cannot come from a
    // click beside the row.
    const QRect cadre = table->visualRect(chaise);
    QContextMenuEvent clic(QContextMenuEvent::Mouse, cadre.center(), table->viewport()->mapToGlobal(cadre.center()));
    QCoreApplication::sendEvent(table->viewport(), &clic);
    listeMot->menuContextuel()->hide();
    EXPECT_TRUE(MotsSelectionnes().empty());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cadre.center());
    EXPECT_TRUE(MotsSelectionnes().empty());
}

TEST_F(FenetreDicoPersoVue, GlisserDesMotsNEcritQueLeTypePrive) {
    CreeDico("gamma", {"taxi", "ovni"}, 1);
    Ouvre();
    listeDico->selectionneElements({Identifiant("gamma")});
    ModeleListeMots* modele = listeMot->modele();
    // mimeData() hands over a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<QMimeData> donnees(modele->mimeData({modele->index(0, 1), modele->index(1, 1)}));
    ASSERT_NE(donnees, nullptr);
    // The private type is the only format, so a text field or another program finds nothing to
    // paste if the words are dropped there.
    EXPECT_EQ(donnees->formats(), QStringList{QString::fromLatin1(kTypeListeDeMots)});
    // The data is empty as well: the type only announces that words are being dragged. Which
    // dictionary they come from is read from the controller's selection, as in the drop rules
    // above.
    EXPECT_TRUE(donnees->data(QString::fromLatin1(kTypeListeDeMots)).isEmpty());
    EXPECT_EQ(modele->supportedDragActions(), Qt::CopyAction | Qt::MoveAction);
}

TEST_F(FenetreDicoPersoVue, TaperSelectionneParLeMot) {
    CreeDico("gamma", {"taxi", "ovni", "valise"}, 1);
    Ouvre();
    Montre();
    listeDico->selectionneElements({Identifiant("gamma")});
    QTableView* table = listeMot->tableView();
    // The current cell is in the language column: typing still looks at the words.
    table->selectionModel()->setCurrentIndex(table->model()->index(0, ModeleListeMots::kColonneLangue),
                                             QItemSelectionModel::NoUpdate);
    // "va" matches only "valise", the last of the three rows once sorted, so the search has to go
    // past "ovni" and "taxi" to reach it.
    table->keyboardSearch(QStringLiteral("va"));
    EXPECT_EQ(MotsSelectionnes(), std::vector<std::string>{"valise"});
    // The search goes through the ordinary selection, so the controller's current word changes
    // too.
    EXPECT_EQ(ctrlFen->DonneMotCourant()->Forme().EnUTF8(), "valise");
}

TEST_F(FenetreDicoPersoVue, SansLesDeuxLanguesPasDeBoutonsDeFiltre) {
    // The test program loads no language.
    Ouvre();
    // Without both languages the buttons are not created at all, so their accessors return null
    // and callers have to test for it. The table is then placed directly in the list widget.
    EXPECT_EQ(listeMot->conteneurBoutonsFiltre(), nullptr);
    EXPECT_EQ(listeMot->boutonFrancais(), nullptr);
    EXPECT_EQ(listeMot->tableView()->parentWidget(), listeMot);
}

} // namespace
} // namespace doubles_dico_perso
