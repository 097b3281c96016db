// The word-origin panel over a controller (scripted engine) whose record holds origins: a slice chosen
// sends its birth and lists only its languages while the slices keep counting every word; no slice lists
// them all again; languages chosen in the table reach the controller, and a refresh restores the
// controller's languages without sending anything back. A picture of the panel goes to the build folder.

#include "ControleurEssai.h"

#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/StatistiquesEtymologieView.h"
#include "fondation/qt/QuilTableView.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCTarte.h"
#include "ImagesEssai.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

class StatistiquesEtymologie : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        ASSERT_NE(OuvreScript("langue | fr\n", u"Le chat dort dans le jardin."), nullptr);
        const eLangue langue = monControleur->DonneLangueDetails();
        ASSERT_GE(langue, 0);
        ASSERT_LT(langue, 3);
        // Origins of the sample: latin and bas latin (ancient, 1), ancien français (Romance, 2),
        // francique (Germanic, 3), arabe and gaulois (other, 4).
        auto& table = monControleur->DonneStatistiques().originesParLangue[static_cast<std::size_t>(langue)];
        const struct {
            std::uint16_t code;
            std::uint8_t groupe;
            std::uint32_t nombre;
        } origines[] = {{1, 1, 3}, {3, 1, 2}, {10, 2, 2}, {20, 3, 4}, {30, 4, 1}, {31, 4, 2}};
        for (const auto& o : origines)
            table[sStats::CleOrigine(langue, o.code, o.groupe)] = o.nombre;
        monPanneau = std::make_unique<StatistiquesEtymologieView>();
        monPanneau->setCtrlCorrecteur(monControleur.get());
        monPanneau->setFiltre(Prisme::FiltreEtymologie());
        monPanneau->resize(320, 460);
        monPanneau->show();
        monPanneau->rafraichirAffichage();
    }
    void TearDown() override {
        monPanneau.reset();
        Controleur::TearDown();
    }
    // The language numbers of the table, as shown (most frequent first).
    std::vector<int> Langues() const {
        std::vector<int> langues;
        const QSortFilterProxyModel* lignes = monPanneau->lignes();
        for (int r = 0; r < lignes->rowCount(); ++r)
            langues.push_back(lignes->index(r, 0).data(StatistiquesEtymologieView::kRoleNoLangue).toInt());
        return langues;
    }
    std::vector<double> Valeurs() const {
        std::vector<double> v;
        for (int i = 0; i < monPanneau->tarte()->nombrePointes(); ++i)
            v.push_back(monPanneau->tarte()->pretePointe(i)->valeur());
        return v;
    }
    void SelectionneDansTableau(int code) {
        const QSortFilterProxyModel* lignes = monPanneau->lignes();
        for (int r = 0; r < lignes->rowCount(); ++r)
            if (lignes->index(r, 0).data(StatistiquesEtymologieView::kRoleNoLangue).toInt() == code)
                monPanneau->tableau()->selectionModel()->select(
                    lignes->index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    std::unique_ptr<StatistiquesEtymologieView> monPanneau;
};

TEST_F(StatistiquesEtymologie, UnePointeEnvoieSaNaissanceEtNeChangePasLesValeurs) {
    EXPECT_EQ(monPanneau->filtreSelectionnay(), -1);
    EXPECT_EQ(Langues(), (std::vector<int>{20, 1, 3, 10, 31, 30}));
    // Slices: births 1, 4 and 2.
    const std::vector<double> valeurs{5, 3, 2};
    EXPECT_EQ(Valeurs(), valeurs);

    // Slice 1 (as a click would): birth 4.
    monPanneau->tarte()->setSelectedIndex(1);
    EXPECT_EQ(monPanneau->filtreSelectionnay(), 1);
    EXPECT_EQ(monPanneau->filtreNaissanceMot(), 4);
    EXPECT_EQ(Langues(), (std::vector<int>{31, 30}));
    EXPECT_EQ(Valeurs(), valeurs);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreEtymologie());
    // The controller keeps the words born of that group (no language chosen: all of them).
    EXPECT_TRUE(monControleur->EtymologieRetenue(4, 30));
    EXPECT_FALSE(monControleur->EtymologieRetenue(1, 1));

    // No slice: every language again, every birth (nothing chosen: nothing retained).
    monPanneau->tarte()->setSelectedIndex(-1);
    EXPECT_EQ(monPanneau->filtreNaissanceMot(), 0);
    EXPECT_EQ(Langues(), (std::vector<int>{20, 1, 3, 10, 31, 30}));
    EXPECT_EQ(Valeurs(), valeurs);
    EXPECT_FALSE(monControleur->EtymologieRetenue(4, 30));

    // A slice index past the three: every birth.
    monPanneau->setFiltreSelectionnay(5);
    EXPECT_EQ(monPanneau->filtreNaissanceMot(), 0);
    EXPECT_EQ(Langues().size(), 6u);
}

TEST_F(StatistiquesEtymologie, LesLanguesChoisiesVontAuControleurEtReviennentSansEtreRenvoyees) {
    SelectionneDansTableau(1);
    EXPECT_TRUE(monControleur->EstEtymologieSelectionnee(1));
    EXPECT_FALSE(monControleur->EstEtymologieSelectionnee(20));
    // The controller's choice changes elsewhere; the refresh shows it and sends nothing back (the rows
    // rewritten on the way would otherwise have emptied it).
    monControleur->SelectionneEtymologies(0, {3, 30});
    monPanneau->rafraichirAffichage();
    std::set<int> choisies;
    for (const QModelIndex& i : monPanneau->tableau()->selectionModel()->selectedRows())
        choisies.insert(i.data(StatistiquesEtymologieView::kRoleNoLangue).toInt());
    EXPECT_EQ(choisies, (std::set<int>{3, 30}));
    EXPECT_TRUE(monControleur->EstEtymologieSelectionnee(3));
    EXPECT_TRUE(monControleur->EstEtymologieSelectionnee(30));
    EXPECT_FALSE(monControleur->EstEtymologieSelectionnee(1));
    // The details language changes: the languages are sent again.
    monControleur->SelectionneEtymologies(0, {});
    monPanneau->langueAChange();
    EXPECT_TRUE(monControleur->EstEtymologieSelectionnee(3));
}

TEST_F(StatistiquesEtymologie, LePourcentageChangeLesEtiquettesEtToucheLeBordDeLaTarte) {
    QPushButton* bouton = monPanneau->boutonPourcentage();
    EXPECT_EQ(bouton->text(), QStringLiteral("%"));
    EXPECT_EQ(bouton->geometry().right() + 1, monPanneau->tarte()->width());
    bouton->click();
    EXPECT_TRUE(monPanneau->afficherPourcentages());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(monPanneau->tarte()->pretePointe(i)->etiquette(),
                  DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtPourcentage);
    EXPECT_EQ(Valeurs(), (std::vector<double>{5, 3, 2}));
    monPanneau->resize(400, 460);
    EXPECT_EQ(bouton->geometry().right() + 1, monPanneau->tarte()->width());

    monPanneau->tarte()->setSelectedIndex(0);
    SelectionneDansTableau(3);
    const QString chemin = QDir(DossierImages()).filePath(QStringLiteral("statistiques-etymologie.png"));
    ASSERT_TRUE(monPanneau->grab().save(chemin));
}

} // namespace
