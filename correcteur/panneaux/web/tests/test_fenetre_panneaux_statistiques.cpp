// The program's corrector window over the real engine, its prisms chosen in the outline with the
// mouse as a user does: the statistics panels of the sentences and of the words show the figures of
// the text, the status bar counts what the panel counts, and the categories' highlights go when
// another prism is chosen, the typography underlines showing again.

#include "ControleurEssai.h"

#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/AttributsTemporaires.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "correcteur/fenetre/qt/PanneauDetailsView.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"
#include "correcteur/panneaux/PanneauDetailsStandard.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "correcteur/panneaux/web/StatistiquesCategoriesView.h"
#include "correcteur/panneaux/web/StatistiquesErreursView.h"
#include "correcteur/panneaux/web/StatistiquesTempsView.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCPanneauxGlissants.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Three sentences: 3, 12 and 4 words; the third lacks the blank that French typography wants before
// its semicolon.
const char16_t* const kTexte = u"Le chat dort. Les habitants du quartier préparent une grande fête pour célébrer "
                               u"le printemps. Il pleut; il vente.";

class FenetrePanneauxStatistiques : public ControleurMoteurReel {
protected:
    void SetUp() override {
        ControleurMoteurReel::SetUp();
        if (IsSkipped())
            return;
        // The panels' classes, as the program registers them before its first corrector.
        EnregistrePanneaux();
        PanneauxDetails::EnregistreClasse("StatistiquesCategoriesView",
                                          [] { return std::make_unique<StatistiquesCategoriesView>(); });
        PanneauxDetails::EnregistreClasse("StatistiquesTempsView",
                                          [] { return std::make_unique<StatistiquesTempsView>(); });
        PanneauxDetails::EnregistreClasse("StatistiquesErreursView",
                                          [] { return std::make_unique<StatistiquesErreursView>(); });
        mesServicesAvant = QuilZoomWindowController::DonneServices();
        QuilZoomWindowController::Services services = mesServicesAvant;
        services.defauts = &mesDefauts;
        QuilZoomWindowController::InstalleServices(services);
    }
    void TearDown() override {
        monControleur.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!IsSkipped())
            QuilZoomWindowController::InstalleServices(mesServicesAvant);
        ControleurMoteurReel::TearDown();
    }

    // The program's window over a controller that corrects `texte`, shown, its analysis done.
    void Ouvre(const std::u16string& texte) {
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        auto* facade = new FenCorrecteurQt(monControleur.get());
        monControleur->MetsFenetre(static_cast<FenCorrecteur*>(facade));
        maCocoa = facade->DonneControleurCocoa();
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        maCocoa->fenetre()->resize(1100, 720);
        maCocoa->fenetre()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(maCocoa->fenetre()));
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
    }

    // A click on the prism's row of the outline, its group opened first as a user would; then the
    // panel's slide and the corrector's timers are waited for.
    void Choisis(const Prisme* prisme) {
        ArborescenceDesPrismes& arbre = *maCocoa->arbrePrisme();
        auto racine = ItemPrisme::rootItemForObject(&arbre, monControleur.get());
        ItemPrisme* item = racine->trouveFiltre(prisme);
        ASSERT_NE(item, nullptr) << prisme->DonneNom().EnUTF8();
        const QModelIndex index = arbre.indexForItem(item);
        arbre.expand(index.parent());
        arbre.scrollTo(index);
        const QRect rectangle = arbre.visualRect(index);
        ASSERT_FALSE(rectangle.isEmpty()) << prisme->DonneNom().EnUTF8();
        QTest::mouseClick(arbre.viewport(), Qt::LeftButton, {}, rectangle.center());
        Glisse();
        QTest::qWait(600); // past the corrector's timers (the bubble's, the list's refresh)
        Glisse();
    }
    void Glisse() {
        if (maCocoa->conteneurPanneauxGlissants())
            maCocoa->conteneurPanneauxGlissants()->termineAnimation();
        if (PanneauDetailsView* details = maCocoa->panneauDetailsView())
            details->conteneurPanneau()->termineAnimation();
    }
    PanneauDetailsStandard* PanneauStandard() {
        PanneauDetailsView* details = maCocoa->panneauDetailsView();
        return details ? dynamic_cast<PanneauDetailsStandard*>(details->panneau()) : nullptr;
    }
    QString BarreEtat() const { return maCocoa->DonneStatsLocales(); }
    // The figures of the panel's list, by the names of its rows.
    static std::map<QString, QString> Figures(const LignePrisme& ligne) {
        std::map<QString, QString> figures;
        const MatricePrismes* noms = ligne.matricePrismes();
        const MatricePrismes* comptes = ligne.matriceComptes();
        for (int i = 0; noms && comptes && i < noms->nombreCellules(); ++i)
            figures[noms->texteCellule(i)] = comptes->texteCellule(i);
        return figures;
    }
    // The outline's row of the typography: its own, or the one it shares with the language.
    const Prisme* PrismeTypographie() {
        auto racine = ItemPrisme::rootItemForObject(maCocoa->arbrePrisme(), monControleur.get());
        return racine->trouveFiltre(Prisme::FiltreCorrTypo()) ? Prisme::FiltreCorrTypo()
                                                               : Prisme::FiltreCorrLangueEtTypographie();
    }
    const AttributsTemporaires& Attributs(int position) {
        return maCocoa->layoutManager()->temporaryAttributesAtCharacterIndex(position);
    }
    // Positions of the text that carry a background highlight.
    std::vector<int> Surlignes() {
        std::vector<int> positions;
        const int n = static_cast<int>(QString::fromStdU16String(kTexte).size());
        for (int i = 0; i < n; ++i)
            if (Attributs(i).A(AttributsTemporaires::kFond))
                positions.push_back(i);
        return positions;
    }

    DefautsEnMemoire mesDefauts;
    QuilZoomWindowController::Services mesServicesAvant;
    FenCorrecteurCocoa* maCocoa = nullptr;
};

} // namespace

TEST_F(FenetrePanneauxStatistiques, LesPanneauxDesPhrasesEtDesMotsMontrentLesChiffresDuTexte) {
    Ouvre(kTexte);
    const struct {
        std::uint32_t prisme;
        std::map<QString, QString> figures; // the rows that must show these figures
        QString total;
    } cas[] = {
        {302,
         {{"Moins de 10 mots", "2"}, {"De 10 à 19 mots", "1"}, {"De 20 à 29 mots", "0"}, {"30 mots ou plus", "0"}},
         "3"},
        {303, {{"Très faciles", "2"}, {"Faciles", "1"}, {"Assez difficiles", "0"}, {"Difficiles", "0"}}, "3"},
        // 19 words, 8 of them grammatical (le, les, du, une, pour, le, il, il).
        {305, {{"Mots grammaticaux", "8"}}, "19"},
    };
    for (const auto& c : cas) {
        const Prisme* prisme = Prisme::TrouvePrisme(c.prisme);
        SCOPED_TRACE(prisme->DonneNom().EnUTF8());
        Choisis(prisme);
        PanneauDetailsStandard* panneau = PanneauStandard();
        ASSERT_NE(panneau, nullptr);
        ASSERT_EQ(panneau->filtre(), prisme);
        LignePrisme* racine = panneau->prismeRacine();
        ASSERT_NE(racine, nullptr);
        ASSERT_NE(racine->matricePrismes(), nullptr) << "panneau vide";
        ASSERT_TRUE(racine->matricePrismes()->isVisible());
        ASSERT_EQ(racine->matricePrismes()->nombreCellules(), prisme->DonneNombreEnfants());
        const std::map<QString, QString> figures = Figures(*racine);
        for (const auto& [nom, figure] : c.figures)
            EXPECT_EQ(figures.count(nom) ? figures.at(nom) : QStringLiteral("absent"), figure) << nom.toStdString();
        int somme = 0;
        for (const auto& [nom, figure] : figures)
            somme += figure.toInt();
        EXPECT_EQ(QString::number(somme), c.total);
        ASSERT_NE(racine->matriceTotal(), nullptr);
        EXPECT_EQ(racine->matriceTotal()->texteCellule(0), c.total);

        // The panel shows its first class: the status bar counts what the panel shows beside it.
        const MatricePrismes* noms = racine->matricePrismes();
        for (int i = 0; i < noms->nombreCellules(); ++i) {
            SCOPED_TRACE(noms->texteCellule(i).toStdString());
            QTest::mouseClick(noms->cellule(i), Qt::LeftButton, {}, QPoint(6, noms->cellule(i)->height() / 2));
            QTest::qWait(100);
            const QString compte = racine->matriceComptes()->texteCellule(i);
            EXPECT_TRUE(BarreEtat().contains(noms->texteCellule(i))) << BarreEtat().toStdString();
            const QString attendu = compte.toInt() > 1 ? QStringLiteral(" : %1 occurrences").arg(compte)
                                                       : QStringLiteral(" : %1 occurrence").arg(compte);
            EXPECT_TRUE(BarreEtat().endsWith(attendu)) << BarreEtat().toStdString() << " / " << attendu.toStdString();
        }
    }
}

TEST_F(FenetrePanneauxStatistiques, LaBarreDEtatCompteLesCasDUnPrismeDInspection) {
    Ouvre(u"Le chatt dort. Le chienn aboie.");
    Choisis(Prisme::TrouvePrisme(401)); // Mots inconnus
    EXPECT_EQ(monControleur->DonneNombreCasPrisme(Prisme::TrouvePrisme(401)), 2);
    EXPECT_TRUE(BarreEtat().endsWith(QStringLiteral(" : 2 occurrences"))) << BarreEtat().toStdString();
}

TEST_F(FenetrePanneauxStatistiques, LesSurlignesDesCategoriesPartentAvecLeurPrisme) {
    Ouvre(kTexte);
    const int pointVirgule = static_cast<int>(QString::fromStdU16String(kTexte).indexOf(QLatin1Char(';')));
    const Prisme* typographie = PrismeTypographie();
    Choisis(typographie);
    ASSERT_TRUE(Attributs(pointVirgule).A(AttributsTemporaires::kStyleSoulignement)) << "pas de souligné";
    ASSERT_TRUE(Surlignes().empty());

    Choisis(Prisme::FiltreCategories());
    // The panel's page chooses the nouns: they are highlighted.
    ASSERT_TRUE(Attends([&] { return !Surlignes().empty(); }));
    const int chat = static_cast<int>(QString::fromStdU16String(kTexte).indexOf(QStringLiteral("chat")));
    EXPECT_TRUE(Attributs(chat).A(AttributsTemporaires::kFond));

    for (const Prisme* autre : {Prisme::TrouvePrisme(303), typographie}) {
        SCOPED_TRACE(autre->DonneNom().EnUTF8());
        Choisis(autre);
        QTest::qWait(1500); // the categories' page may still answer
        const Prisme* affiche = monControleur->DonnePrismeAffiche();
        EXPECT_FALSE(affiche && affiche->DescendDe(Prisme::FiltreCategories())) << affiche->DonneNom().EnUTF8();
        EXPECT_FALSE(Attributs(chat).A(AttributsTemporaires::kFond) &&
                     Attributs(chat).filtre == Prisme::FiltreCategorieNature(1));
    }
    // Back on typography: no highlight left, its underline drawn.
    EXPECT_TRUE(Surlignes().empty());
    EXPECT_TRUE(Attributs(pointVirgule).A(AttributsTemporaires::kStyleSoulignement));
}

TEST_F(FenetrePanneauxStatistiques, UnePageDesCategoriesChargeeApresUnAutreChoixNeLeDefaitPas) {
    Ouvre(kTexte);
    const int chat = static_cast<int>(QString::fromStdU16String(kTexte).indexOf(QStringLiteral("chat")));
    // The user goes on before the categories' page is loaded: its late choice of a row must not bring
    // the nouns back over the prism chosen since.
    ArborescenceDesPrismes& arbre = *maCocoa->arbrePrisme();
    auto racine = ItemPrisme::rootItemForObject(&arbre, monControleur.get());
    for (const Prisme* p : {Prisme::FiltreCategories(), Prisme::TrouvePrisme(303)}) {
        const QModelIndex index = arbre.indexForItem(racine->trouveFiltre(p));
        arbre.expand(index.parent());
        QTest::mouseClick(arbre.viewport(), Qt::LeftButton, {}, arbre.visualRect(index).center());
        Glisse();
    }
    QTest::qWait(4000); // the page loads meanwhile
    const Prisme* affiche = monControleur->DonnePrismeAffiche();
    ASSERT_NE(affiche, nullptr);
    EXPECT_TRUE(affiche->DescendDe(Prisme::TrouvePrisme(303))) << affiche->DonneNom().EnUTF8();
    EXPECT_FALSE(Attributs(chat).A(AttributsTemporaires::kFond) &&
                 Attributs(chat).filtre == Prisme::FiltreCategorieNature(1));
}

namespace {

// The texts of `racine` that their widget cuts: a widget narrower or lower than its text needs.
std::vector<std::string> TextesCoupes(QWidget* racine) {
    std::vector<std::string> coupes;
    for (QWidget* w : racine->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(racine) || w->width() <= 0)
            continue;
        QString texte;
        QSize besoin;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            texte = l->text();
            if (texte.isEmpty() || !l->pixmap().isNull())
                continue;
            besoin = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->minimumSizeHint();
            if (l->wordWrap() && besoin.height() < 0)
                besoin.setHeight(l->sizeHint().height());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            texte = b->text();
            if (texte.isEmpty())
                continue;
            // The style's least width for a push button is no need of its text.
            const QFontMetrics mesures(b->font());
            besoin = QSize(mesures.horizontalAdvance(texte) + (qobject_cast<QPushButton*>(b) ? 8 : 0),
                           mesures.height());
            if (!qobject_cast<QPushButton*>(b))
                besoin = b->sizeHint();
        } else {
            continue;
        }
        if (besoin.width() > w->width() || besoin.height() > w->height())
            coupes.push_back(texte.toStdString() + " (" + std::to_string(w->width()) + "x" +
                             std::to_string(w->height()) + " < " + std::to_string(besoin.width()) + "x" +
                             std::to_string(besoin.height()) + ")");
    }
    return coupes;
}

} // namespace

TEST_F(FenetrePanneauxStatistiques, LesNomsDesPrismesNeSontPasCoupes) {
    Ouvre(kTexte);
    ArborescenceDesPrismes& arbre = *maCocoa->arbrePrisme();
    arbre.expandAll();
    QCoreApplication::processEvents();
    std::vector<std::string> coupes;
    QStyleOptionViewItem option;
    option.initFrom(arbre.viewport());
    for (QModelIndex index = arbre.model()->index(0, 0); index.isValid(); index = arbre.indexBelow(index)) {
        const QRect cadre = arbre.visualRect(index);
        const QSize besoin = arbre.itemDelegate()->sizeHint(option, index);
        if (besoin.width() > cadre.width() || cadre.right() > arbre.viewport()->width())
            coupes.push_back(index.data().toString().toStdString() + " (" + std::to_string(cadre.width()) + " < " +
                             std::to_string(besoin.width()) + ")");
    }
    EXPECT_EQ(coupes, std::vector<std::string>{});
}

TEST_F(FenetrePanneauxStatistiques, LesTextesDesPanneauxNeSontPasCoupes) {
    Ouvre(kTexte);
    for (std::uint32_t id : {302u, 303u, 305u, 210u, 409u}) {
        const Prisme* prisme = Prisme::TrouvePrisme(id);
        SCOPED_TRACE(prisme->DonneNom().EnUTF8());
        Choisis(prisme);
        EXPECT_EQ(TextesCoupes(maCocoa->panneauDetailsView()), std::vector<std::string>{});
    }
}
