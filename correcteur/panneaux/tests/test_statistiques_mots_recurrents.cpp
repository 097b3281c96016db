// The recurrent-words statistics panel over a real controller: the rows owning their word keys across
// refreshes, a refresh keeping the corrector's selected words without sending them back, the labels
// and bars selecting rows (a label turned off empties the selection, an empty label selects nothing),
// the category filter, and the histogram's reveal. A picture written into the build folder.

#include "ControleurEssai.h"
#include "FenetrePanneauEssai.h"

#include "correcteur/panneaux/MotsRecurrents.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "correcteur/panneaux/StatistiquesContenuView.h"
#include "correcteur/panneaux/StatistiquesPerformancesView.h"
#include "correcteur/panneaux/StatistiquesMotsRecurrentsView.h"
#include "fondation/qt/QuilTableView.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCHistogramme.h"

#include <QComboBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr const char16_t* kTexteStatistiquesMotsRecurrents = u"Le chat mange. Le chat dort au jardin. Le jardin dort.";

class StatistiquesMotsRecurrents : public Controleur {
protected:
    void Ouvre() { ASSERT_NE(OuvreScript("langue | fr\n", kTexteStatistiquesMotsRecurrents), nullptr); }
    std::unique_ptr<StatistiquesMotsRecurrentsView> CreePanneau() {
        auto panneau = std::make_unique<StatistiquesMotsRecurrentsView>();
        panneau->setCtrlCorrecteur(monControleur.get());
        panneau->setFiltre(Prisme::FiltreMots());
        panneau->resize(360, 520);
        panneau->show();
        panneau->rafraichirAffichage();
        return panneau;
    }
    // The tag of the row of a lemma; 0 when none.
    static int Tag(const StatistiquesMotsRecurrentsView& p, const char* lemme) {
        for (const RangeeMotRecurrent& r : p.frequences())
            if (r.infoMot && r.infoMot->DonneLemme() == UniChaine(lemme))
                return r.tag;
        return 0;
    }
    bool EstChoisi(const char* lemme) const {
        for (const RangeeMotRecurrent& r : monPanneau->frequences())
            if (r.infoMot && r.infoMot->DonneLemme() == UniChaine(lemme))
                return monControleur->EstMotRecurrentSelectionne(r.infoMot);
        return false;
    }
    std::unique_ptr<StatistiquesMotsRecurrentsView> monPanneau;
};

TEST(MotsRecurrents, LeFiltreDesCategories) {
    struct Cas {
        int tag;
        std::vector<int> retenues; // of the classes 0 … 5
    };
    const Cas cas[] = {
        {1, {1, 2, 3, 4, 5}},   {2, {2}}, {3, {1}}, {4, {4}}, {5, {3}}, {6, {5}}, {0, {0, 1, 2, 3, 4, 5}},
        {9, {0, 1, 2, 3, 4, 5}}};
    for (const Cas& c : cas) {
        std::vector<int> retenues;
        for (int classe = 0; classe <= 5; ++classe)
            if (mots_recurrents::RetenuParFiltre(c.tag, classe))
                retenues.push_back(classe);
        EXPECT_EQ(retenues, c.retenues) << c.tag;
    }
}

// A refresh keeps the words the corrector has selected, without sending them back to it; the rows'
// keys are their own, good after the controller's list is gone.
TEST_F(StatistiquesMotsRecurrents, UnRafraichissementGardeLesMotsChoisisSansLesRenvoyer) {
    Ouvre();
    monPanneau = CreePanneau();
    const int chat = Tag(*monPanneau, "chat");
    ASSERT_NE(chat, 0);
    monPanneau->setTagSelectionne(chat);
    EXPECT_TRUE(EstChoisi("chat"));
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreMots());

    // Another prism shown; a refresh must not bring the words prism back.
    monControleur->AffichePrisme(Prisme::FiltreCorrLing());
    const Prisme* montre = monControleur->DonnePrismeAffiche();
    ASSERT_NE(montre, Prisme::FiltreMots());
    monPanneau->rafraichirAffichage();
    monPanneau->rafraichirAffichage();
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), montre);
    const int chatApres = Tag(*monPanneau, "chat");
    ASSERT_NE(chatApres, 0);
    EXPECT_EQ(monPanneau->tagsSelectionnes(), std::vector<int>{chatApres});
    EXPECT_TRUE(EstChoisi("chat"));
    const auto& rangee = monPanneau->frequences()[static_cast<std::size_t>(chatApres - 1)];
    EXPECT_EQ(rangee.frequence, 2);
    EXPECT_EQ(rangee.mot.EstVide(), false);
}

// The labels follow the ten most frequent rows; a label turned on selects its row, turned off empties
// the selection (and the corrector's); a bar beside an empty label selects nothing.
TEST_F(StatistiquesMotsRecurrents, LesEtiquettesEtLesBarresChoisissentLesRangees) {
    Ouvre();
    monPanneau = CreePanneau();
    DCHistogramme* h = monPanneau->histogramme();
    const int n = h->nombreBandes();
    ASSERT_GE(n, 2);
    ASSERT_LT(n, StatistiquesMotsRecurrentsView::kNombreEtiquettes);
    // The first bar is the most frequent word.
    EXPECT_EQ(h->totalBande(0), h->totalMaximal());
    for (int j = 0; j < StatistiquesMotsRecurrentsView::kNombreEtiquettes; ++j) {
        QPushButton* e = monPanneau->etiquettes()[j];
        EXPECT_EQ(e->isEnabled(), j < n) << j;
        EXPECT_EQ(e->property("tag").toInt() != 0, j < n) << j;
    }
    QPushButton* premiere = monPanneau->etiquettes()[0];
    const int tag = premiere->property("tag").toInt();
    QTest::mouseClick(premiere, Qt::LeftButton);
    EXPECT_TRUE(premiere->isChecked());
    EXPECT_EQ(monPanneau->tagsSelectionnes(), std::vector<int>{tag});
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreMots());
    const RangeeMotRecurrent& choisie = monPanneau->frequences()[static_cast<std::size_t>(tag - 1)];
    EXPECT_TRUE(monControleur->EstMotRecurrentSelectionne(choisie.infoMot));

    QTest::mouseClick(premiere, Qt::LeftButton);
    EXPECT_FALSE(premiere->isChecked());
    EXPECT_TRUE(monPanneau->tagsSelectionnes().empty());
    EXPECT_FALSE(monControleur->EstMotRecurrentSelectionne(choisie.infoMot));

    // The second bar selects the second label's row and turns that label on.
    QTest::mouseClick(h, Qt::LeftButton, {}, h->rectBande(1).center().toPoint());
    EXPECT_EQ(monPanneau->tagsSelectionnes(),
              std::vector<int>{monPanneau->etiquettes()[1]->property("tag").toInt()});
    EXPECT_TRUE(monPanneau->etiquettes()[1]->isChecked());
    // A band without a word: nothing selected.
    h->setClickedBar(StatistiquesMotsRecurrentsView::kNombreEtiquettes - 1);
    monPanneau->selectionHistogrammeAChange();
    EXPECT_TRUE(monPanneau->tagsSelectionnes().empty());
    QTest::qWait(20);
    monPanneau->grab().save(ImageEssai("statistiques_mots_recurrents.png"));
}

// Filter tag 1 keeps every word whose class is not 0; each filter redraws the histogram from the rows
// it keeps.
TEST_F(StatistiquesMotsRecurrents, LeFiltreDesMotsPorteursDeSens) {
    Ouvre();
    monPanneau = CreePanneau();
    QComboBox* filtre = monPanneau->filtreCategories();
    for (int tag = 0; tag <= 6; ++tag) {
        SCOPED_TRACE(tag);
        const int index = filtre->findData(tag);
        ASSERT_GE(index, 0);
        filtre->setCurrentIndex(index);
        monPanneau->changerFiltre();
        int attendues = 0;
        for (const RangeeMotRecurrent& r : monPanneau->frequences())
            if (mots_recurrents::RetenuParFiltre(tag, r.categGrossiere))
                ++attendues;
        EXPECT_EQ(monPanneau->tableau()->model()->rowCount(), attendues);
        EXPECT_EQ(monPanneau->histogramme()->nombreBandes(), std::min(attendues, 10));
    }
    filtre->setCurrentIndex(filtre->findData(1));
    monPanneau->changerFiltre();
    for (int r = 0; r < monPanneau->tableau()->model()->rowCount(); ++r)
        EXPECT_NE(monPanneau->tableau()->model()->index(r, 0).data(Qt::UserRole + 2).toInt(), 0);
}

// Each reveal or hide starts from the current height and moves the boundary by the histogram's
// height + 8.
TEST_F(StatistiquesMotsRecurrents, LeTriangleMasqueEtDevoileLHistogramme) {
    Ouvre();
    monPanneau = CreePanneau();
    QWidget* haut = monPanneau->conteneurHistogramme();
    QTest::qWait(10);
    const int depart = haut->height();
    const int pas = monPanneau->histogramme()->height() + 8;
    const int tableau = monPanneau->conteneurTableau()->height();
    QTest::mouseClick(monPanneau->triangle(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return monPanneau->animation() && monPanneau->animation()->state() == QAbstractAnimation::Stopped;
        },
        3000));
    QTest::qWait(20);
    EXPECT_EQ(haut->height(), depart - pas);
    EXPECT_EQ(monPanneau->conteneurTableau()->height(), tableau + pas);
    QTest::mouseClick(monPanneau->triangle(), Qt::LeftButton);
    QTest::qWait(5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return monPanneau->animation()->state() == QAbstractAnimation::Stopped; }, 3000));
    QTest::qWait(20);
    EXPECT_EQ(haut->height(), depart);
    EXPECT_EQ(monPanneau->conteneurTableau()->height(), tableau);
}

} // namespace

namespace {

// The statistics panels without a page are known to the registry by their class names.
TEST(EnregistrementStatistiques, LesPanneauxSontConnusParLeurNomDeClasse) {
    EnregistrePanneaux();
    auto contenu = PanneauxDetails::CreePanneau("StatistiquesContenuView");
    auto performances = PanneauxDetails::CreePanneau("StatistiquesPerformancesView");
    auto mots = PanneauxDetails::CreePanneau("StatistiquesMotsRecurrentsView");
    EXPECT_NE(dynamic_cast<StatistiquesContenuView*>(contenu.get()), nullptr);
    EXPECT_NE(dynamic_cast<StatistiquesPerformancesView*>(performances.get()), nullptr);
    EXPECT_NE(dynamic_cast<StatistiquesMotsRecurrentsView*>(mots.get()), nullptr);
}

} // namespace
