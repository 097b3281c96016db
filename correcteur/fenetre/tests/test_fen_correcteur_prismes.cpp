// The prism side of the corrector window over the real controller (scripted engine): the outline
// built from the prisms (language and typography merged or not), a selection by click or by key, the
// second click that confirms, the favourites by drag and drop and by the Delete key (and the records
// of another program refused), the details panel with its neighbours and its buttons, the window's
// commands, the opened rows kept, and pictures of the outline and of a details panel written into the
// build folder.

#include "ControleurEssai.h"
#include "ReglageTemporaire.h"
#include "ReglagesEssai.h"

#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "correcteur/fenetre/qt/ModelePrismes.h"
#include "correcteur/fenetre/qt/PanneauDetailsView.h"
#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "fondation/qt/CellulesSourceList.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCPanneauxGlissants.h"
#include "ImagesEssai.h"
#include "PrismesEssai.h"

#include <QMainWindow>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A details panel that notes what the window asks of it.
class PanneauEssai : public PanneauDetails {
public:
    explicit PanneauEssai(const Prisme* prisme) : monPrisme(prisme) {
        auto* disposition = new QVBoxLayout(this);
        auto* texte =
            new QLabel(QString::fromStdString("Détails de « " + prisme->DonneNom().EnUTF8() + " »"), this);
        texte->setWordWrap(true);
        disposition->addWidget(texte);
        disposition->addStretch(1);
        setAutoFillBackground(true);
    }
    void setFenCorrecteur(IFenCorrecteurCocoa* fenetre) override { maFenetre = fenetre; }
    void rafraichirAffichage() override { ++rafraichissements; }
    void panneauEstAffichay() override { ++affichages; }
    bool panneauAvertitLuiMemeCtrlCorrecteurDuPrismeSelectionneALAffichage() const override {
        return avertit;
    }
    void langueAChange() override { ++langues; }
    void affichePrismeRepartition(const Prisme* filtre) override { repartition = filtre; }

    const Prisme* monPrisme;
    IFenCorrecteurCocoa* maFenetre = nullptr;
    int rafraichissements = 0;
    int affichages = 0;
    int langues = 0;
    bool avertit = false;
    const Prisme* repartition = nullptr;
};

// A factory with panels for a few prisms only.
class PanneauxEssai : public PanneauxDetails {
public:
    explicit PanneauxEssai(std::initializer_list<std::uint32_t> ids) {
        for (std::uint32_t id : ids)
            mesPanneaux[P(id)] = nullptr;
    }
    bool existePanneauDetailsAvecFiltre(const Prisme* filtre) const override {
        return filtre && mesPanneaux.count(filtre) != 0;
    }
    PanneauDetails* pretePanneauDetailsAvecFiltre(const Prisme* filtre) override {
        const auto it = mesPanneaux.find(filtre);
        if (it == mesPanneaux.end())
            return nullptr;
        if (!it->second)
            it->second = std::make_unique<PanneauEssai>(filtre);
        return it->second.get();
    }
    void langueAChange() override { ++langues; }
    PanneauEssai* Panneau(std::uint32_t id) {
        return static_cast<PanneauEssai*>(pretePanneauDetailsAvecFiltre(P(id)));
    }

    std::map<const Prisme*, std::unique_ptr<PanneauEssai>> mesPanneaux;
    int langues = 0;
};

// The window, with what it hands to the controller noted.
class FenetrePrismes : public FenCorrecteurCocoa {
public:
    using FenCorrecteurCocoa::FenCorrecteurCocoa;
    struct Envoi {
        const Prisme* prisme;
        bool parClic;
        bool commande, option, majuscule;
    };
    std::vector<Envoi> envois;

protected:
    void transmetsPrismeAuControleur(const Prisme* prisme, bool parClic, bool commande, bool option,
                                     bool majuscule) override {
        envois.push_back({prisme, parClic, commande, option, majuscule});
        FenCorrecteurCocoa::transmetsPrismeAuControleur(prisme, parClic, commande, option, majuscule);
    }
};

const char* const kScriptFenCorrecteurPrismes = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | orthographe | fr.ortho.x | dort\n";
const char16_t* const kTexteFenCorrecteurPrismes = u"Le chat dorrt. Il mange bien.";

class CotePrismes : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        monServicesAvant = QuilZoomWindowController::DonneServices();
        QuilZoomWindowController::Services services = monServicesAvant;
        services.defauts = &defauts;
        QuilZoomWindowController::InstalleServices(services);
    }
    void TearDown() override {
        FermeFenetre();
        QuilZoomWindowController::InstalleServices(monServicesAvant);
        Controleur::TearDown();
    }

    // The controller over the French text, its favourites kept in `reglages`.
    CtrlCorrecteurImpl& OuvreControleur() {
        Scripte(kScriptFenCorrecteurPrismes);
        CtrlCorrecteurImpl& controleur = Cree(&reglages);
        OuvreDocumentEssai(kTexteFenCorrecteurPrismes);
        controleur.MetsRepartitionLangues(kMasqueFrancais, {0.0, 100.0, 0.0}, false);
        return controleur;
    }
    // The window, its prism side laid out by its construction, made again with the test's panels,
    // shown.
    FenetrePrismes& OuvreFenetre() {
        fenetre = std::make_unique<FenetrePrismes>(monControleur.get());
        fenetre->MetsPanneauxDetails(&panneaux);
        fenetre->initialiseCotePrismes();
        fenetre->fenetre()->resize(900, 640);
        fenetre->fenetre()->show();
        Glisse();
        return *fenetre;
    }
    void FermeFenetre() {
        cote.reset();
        fenetre.reset();
    }
    void Glisse() {
        if (fenetre && fenetre->conteneurPanneauxGlissants())
            fenetre->conteneurPanneauxGlissants()->termineAnimation();
        if (fenetre && fenetre->panneauDetailsView())
            fenetre->panneauDetailsView()->conteneurPanneau()->termineAnimation();
    }
    ArborescenceDesPrismes& Arbre() { return *fenetre->arbrePrisme(); }
    ItemPrisme* Item(const Prisme* prisme) {
        return ItemPrisme::rootItemForObject(fenetre->arbrePrisme(), monControleur.get())
            ->trouveFiltre(prisme);
    }
    QPoint Centre(const ItemPrisme* item) { return Arbre().visualRect(Arbre().indexForItem(item)).center(); }
    void Clique(const ItemPrisme* item, Qt::KeyboardModifiers touches = {}) {
        QTest::mouseClick(Arbre().viewport(), Qt::LeftButton, touches, Centre(item));
    }
    // The favourites as the outline shows them, and as the controller keeps them.
    std::vector<const Prisme*> FavorisAffiches() {
        std::vector<const Prisme*> filtres;
        ItemPrismeFavoris* groupe = fenetre->pretePrismeFavoris();
        for (long i = 0; groupe && i < groupe->numberOfChildren(); ++i)
            filtres.push_back(groupe->childAtIndex(i)->filtre());
        return filtres;
    }
    std::unique_ptr<QMimeData> Glisser(const ItemPrisme& item) {
        return std::unique_ptr<QMimeData>(fenetre->outlineViewWriteItems({const_cast<ItemPrisme*>(&item)}));
    }
    static std::unique_ptr<QMimeData> Donnees(const QByteArray& octets) {
        auto donnees = std::make_unique<QMimeData>();
        donnees->setData(QString::fromLatin1(FenCorrecteurCocoa::kTypePrismeGlisse), octets);
        return donnees;
    }

    ReglagesEssai reglages;
    DefautsEnMemoire defauts;
    PanneauxEssai panneaux{301, 303, 401, 402};
    std::unique_ptr<FenetrePrismes> fenetre;
    std::unique_ptr<QWidget> cote;
    QuilZoomWindowController::Services monServicesAvant;
};

} // namespace

// With the setting that merges language and typography the correction group shows the merged prism
// and neither of the two others; without it, the reverse. A rebuild follows the setting.
TEST_F(CotePrismes, LaCorrectionSuitLeReglageDeFusion) {
    ReglageTemporaire ensemble(clesLing::kLangueEtTypographieEnsemble, 1);
    ASSERT_TRUE(ensemble.Existe());
    OuvreControleur();
    OuvreFenetre();
    for (const int fusion : {1, 0, 1}) {
        SCOPED_TRACE(fusion);
        ensemble.Mets(fusion);
        fenetre->rafraichirArborescencePrisme();
        EXPECT_EQ(Item(Prisme::FiltreCorrLangueEtTypographie()) != nullptr, fusion == 1);
        EXPECT_EQ(Item(Prisme::FiltreCorrLing()) != nullptr, fusion == 0);
        EXPECT_EQ(Item(Prisme::FiltreCorrTypo()) != nullptr, fusion == 0);
        EXPECT_NE(Item(P(101)), nullptr);
        // Two levels only: the style has no rows of its own under it.
        ASSERT_NE(Item(Prisme::FiltreCorrStyle()), nullptr);
        EXPECT_EQ(Item(Prisme::FiltreCorrStyle())->numberOfChildren(), 0);
    }
    // The rows: groups unselectable and drawn as groups; heights by the side panels' factor.
    const QModelIndex correction = Arbre().indexForItem(Item(Prisme::FiltreCorrection()));
    EXPECT_FALSE(fenetre->modelePrismes()->flags(correction).testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(Arbre().isExpanded(correction)); // always open
    const QModelIndex ortho = Arbre().indexForItem(Item(P(101)));
    EXPECT_TRUE(fenetre->modelePrismes()->flags(ortho).testFlag(Qt::ItemIsSelectable));
    EXPECT_EQ(ortho.data(Qt::SizeHintRole).toSize().height(), 20);
    const QVariantMap groupe = correction.data(DelegueCellulesVues::kRoleValeurObjet).toMap();
    EXPECT_FALSE(groupe.contains(kCSLEstActive));
    const QVariantMap ligne = ortho.data(DelegueCellulesVues::kRoleValeurObjet).toMap();
    EXPECT_EQ(ligne.value(kCSLTitre).toString(), QStringLiteral("Orthographe"));
    EXPECT_TRUE(ligne.value(kCSLEstActive).toBool());
    EXPECT_FALSE(ligne.value(kCSLTooltip).toString().isEmpty());
    // Badges: the count of the prism in its colour; none for the statistics.
    const QVariantMap badge = fenetre->infosNbCasPourItem(*Item(P(101)));
    EXPECT_EQ(badge.value(kNbCas).toInt(), monControleur->DonneNombreDetectionsPrisme(P(101)));
    EXPECT_EQ(badge.value(kCouleurPuce).value<QColor>(), FenCorrecteurCocoa::couleurPucePrisme(P(101)));
    EXPECT_EQ(fenetre->infosNbCasPourItem(*Item(P(301))).value(kNbCas).toInt(), 0);
    EXPECT_EQ(FenCorrecteurCocoa::couleurPucePrisme(Prisme::FiltreCorrTypo()).rgb(), qRgb(0xE6, 0xB8, 0x3C));
    EXPECT_EQ(FenCorrecteurCocoa::couleurPucePrisme(Prisme::FiltreCorrLing()).rgb(), qRgb(0xD5, 0x6C, 0x65));
}

// A click tells the controller of a click, with the keys held; a key only shows the prism.
TEST_F(CotePrismes, UnClicOuUneTouche) {
    OuvreControleur();
    OuvreFenetre();
    fenetre->envois.clear();
    Clique(Item(P(201)), Qt::AltModifier);
    ASSERT_EQ(fenetre->envois.size(), 1u);
    EXPECT_EQ(fenetre->envois[0].prisme, P(201));
    EXPECT_TRUE(fenetre->envois[0].parClic);
    EXPECT_TRUE(fenetre->envois[0].option);
    EXPECT_FALSE(fenetre->envois[0].commande);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), P(201));

    Arbre().setFocus();
    QTest::keyClick(&Arbre(), Qt::Key_Down);
    ASSERT_EQ(fenetre->envois.size(), 2u);
    EXPECT_EQ(fenetre->envois[1].prisme, Prisme::FiltreCorrStyle());
    EXPECT_FALSE(fenetre->envois[1].parClic);
    // A selection made by the program shows the prism too, never as a click.
    fenetre->selectionneLignePrisme(P(202));
    ASSERT_EQ(fenetre->envois.size(), 3u);
    EXPECT_FALSE(fenetre->envois[2].parClic);
    EXPECT_EQ(Arbre().itemSelectionne(), Item(P(202)));
    // A null prism: no row.
    fenetre->selectionneLignePrisme(nullptr);
    EXPECT_EQ(Arbre().itemSelectionne(), nullptr);
    EXPECT_EQ(fenetre->envois.size(), 3u);
}

// The selected row clicked again: a release within 0.2 s confirms it and changes nothing else; a
// slower one is an ordinary click. A first-level row opens and closes wherever it is clicked.
TEST_F(CotePrismes, LeSecondClicConfirme) {
    OuvreControleur();
    OuvreFenetre();
    ItemPrisme* pleonasmes = Item(P(202));
    Clique(pleonasmes);
    ASSERT_EQ(Arbre().itemSelectionne(), pleonasmes);
    const std::size_t envois = fenetre->envois.size();
    QSignalSpy confirmations(&Arbre(), &ArborescenceDesPrismes::selectionConfirmee);

    QTest::mousePress(Arbre().viewport(), Qt::LeftButton, {}, Centre(pleonasmes));
    EXPECT_TRUE(Arbre().minuterieConfirmation()->isActive());
    QTest::mouseRelease(Arbre().viewport(), Qt::LeftButton, {}, Centre(pleonasmes));
    EXPECT_EQ(confirmations.count(), 1);
    EXPECT_EQ(Arbre().itemSelectionne(), pleonasmes);
    EXPECT_EQ(fenetre->envois.size(), envois);

    QTest::mousePress(Arbre().viewport(), Qt::LeftButton, {}, Centre(pleonasmes));
    Arbre().finAttenteConfirmation(); // 0.2 s passed: the press goes on as an ordinary one
    QTest::mouseRelease(Arbre().viewport(), Qt::LeftButton, {}, Centre(pleonasmes));
    EXPECT_EQ(confirmations.count(), 1);
    EXPECT_EQ(Arbre().itemSelectionne(), pleonasmes);

    // First-level rows: the inspection opens and closes; the correction stays open.
    ItemPrisme* inspection = Item(Prisme::FiltreInspection());
    ASSERT_FALSE(Arbre().estDeplie(inspection));
    Clique(inspection);
    EXPECT_TRUE(Arbre().estDeplie(inspection));
    Clique(inspection);
    EXPECT_FALSE(Arbre().estDeplie(inspection));
    Clique(Item(Prisme::FiltreCorrection()));
    EXPECT_TRUE(Arbre().estDeplie(Item(Prisme::FiltreCorrection())));
}

// Favourites by drag and drop: appended on the group, inserted between two, only shown when there
// already; moved; a prism that may not be a favourite refused everywhere.
TEST_F(CotePrismes, LesFavorisParGlisserDeposer) {
    OuvreControleur();
    OuvreFenetre();
    ItemPrismeFavoris* groupe = fenetre->pretePrismeFavoris();
    ASSERT_NE(groupe, nullptr);
    ASSERT_EQ(groupe->numberOfChildren(), 0);
    auto langue = ItemPrisme::Cree(Prisme::FiltreCorrLing(), nullptr, monControleur.get());
    const auto verifie = [&](std::vector<const Prisme*> attendus) {
        EXPECT_EQ(FavorisAffiches(), attendus);
        EXPECT_EQ(monControleur->DonneFavoris(), attendus);
        EXPECT_EQ(fenetre->modelePrismes()->rowCount(Arbre().indexForItem(groupe)),
                  static_cast<int>(attendus.size()));
    };

    auto donnees = Glisser(*langue);
    ASSERT_NE(donnees, nullptr);
    EXPECT_EQ(fenetre->dernierPrismeDraggay(), nullptr);
    EXPECT_EQ(fenetre->outlineViewValidateDrop(donnees.get(), groupe, -1), Qt::CopyAction);
    EXPECT_TRUE(fenetre->outlineViewAcceptDrop(donnees.get(), groupe, -1));
    verifie({Prisme::FiltreCorrLing()});
    EXPECT_TRUE(Arbre().estDeplie(groupe));
    EXPECT_EQ(Arbre().itemSelectionne(), groupe->childAtIndex(0));
    ASSERT_TRUE(fenetre->ajouterFavori(P(101), -1));
    ASSERT_TRUE(fenetre->ajouterFavori(P(202), -1));

    // Between the first two.
    auto grammaire = Glisser(*Item(P(102)));
    EXPECT_EQ(fenetre->outlineViewValidateDrop(grammaire.get(), groupe, 1), Qt::CopyAction);
    EXPECT_TRUE(fenetre->outlineViewAcceptDrop(grammaire.get(), groupe, 1));
    verifie({Prisme::FiltreCorrLing(), P(102), P(101), P(202)});

    // Again: the existing favourite is shown, nothing else changes.
    EXPECT_EQ(fenetre->outlineViewValidateDrop(donnees.get(), groupe, -1), Qt::IgnoreAction);
    EXPECT_EQ(fenetre->cibleDropRedirigee(), groupe->childAtIndex(0));
    EXPECT_TRUE(fenetre->outlineViewAcceptDrop(donnees.get(), groupe, -1));
    EXPECT_EQ(fenetre->cibleDropRedirigee(), groupe->childAtIndex(0));
    verifie({Prisme::FiltreCorrLing(), P(102), P(101), P(202)});

    // Moves: 0 to 2 lands at 1, 2 to 0 at 0.
    const struct {
        long de;
        int vers;
        std::vector<const Prisme*> attendus;
    } deplacements[] = {{0, 2, {P(102), Prisme::FiltreCorrLing(), P(101), P(202)}},
                        {2, 0, {P(101), P(102), Prisme::FiltreCorrLing(), P(202)}}};
    for (const auto& d : deplacements) {
        SCOPED_TRACE(std::to_string(d.de) + " vers " + std::to_string(d.vers));
        auto favori = Glisser(*groupe->childAtIndex(d.de));
        EXPECT_EQ(fenetre->dernierPrismeDraggay(), groupe->childAtIndex(d.de));
        EXPECT_EQ(fenetre->outlineViewValidateDrop(favori.get(), groupe, d.vers), Qt::MoveAction);
        EXPECT_TRUE(fenetre->outlineViewAcceptDrop(favori.get(), groupe, d.vers));
        verifie(d.attendus);
        // On the group's row itself: refused.
        EXPECT_EQ(fenetre->outlineViewValidateDrop(favori.get(), groupe, -1), Qt::IgnoreAction);
    }

    // A first-level prism may not be a favourite: refused on the group, between favourites, on a
    // favourite and elsewhere in the tree.
    auto groupeCorrection =
        Donnees(FenCorrecteurCocoa::ecrisEnregistrementPrisme(*Item(Prisme::FiltreCorrection())));
    for (const auto& [cible, index] : std::vector<std::pair<ItemPrisme*, int>>{
             {groupe, -1}, {groupe, 1}, {groupe->childAtIndex(0), -1}, {nullptr, 0}, {Item(P(201)), -1}}) {
        EXPECT_EQ(fenetre->outlineViewValidateDrop(groupeCorrection.get(), cible, index), Qt::IgnoreAction);
    }
    // And a prism dropped anywhere but the favourites is refused.
    EXPECT_EQ(fenetre->outlineViewValidateDrop(grammaire.get(), Item(Prisme::FiltreRevision()), 0),
              Qt::IgnoreAction);
    // What cannot be dragged: a group row, several rows, a row with children.
    EXPECT_EQ(fenetre->outlineViewWriteItems({Item(Prisme::FiltreCorrection())}), nullptr);
    EXPECT_EQ(fenetre->outlineViewWriteItems({groupe}), nullptr);
    EXPECT_EQ(fenetre->outlineViewWriteItems({Item(P(101)), Item(P(102))}), nullptr);
}

// The drag record read back is checked whole: another program may offer the same type. A record
// that does not parse or names no prism is refused, and nothing reaches the controller.
TEST_F(CotePrismes, UnEnregistrementDeGlisserInvalideEstRefuse) {
    OuvreControleur();
    OuvreFenetre();
    ItemPrismeFavoris* groupe = fenetre->pretePrismeFavoris();
    ASSERT_TRUE(fenetre->ajouterFavori(P(101), -1));
    const std::vector<const Prisme*> avant = monControleur->DonneFavoris();
    const QByteArray cas[] = {
        "",
        "pas du json",
        "[1, 2]",
        "{}",
        R"({"idUnique": 5, "prismeFavori": false, "peutEtreFavori": true})",
        R"({"idUnique": "Inconnu_Prisme", "prismeFavori": false, "peutEtreFavori": true})",
        R"({"idUnique": "", "prismeFavori": false, "peutEtreFavori": true})",
        R"({"idUnique": "Correction_Grammaire", "peutEtreFavori": true})",
        R"({"idUnique": "Correction_Grammaire", "prismeFavori": "non", "peutEtreFavori": true})",
        R"({"idUnique": "Correction_Orthographe", "prismeFavori": true, "peutEtreFavori": "oui"})",
        // It says it may be a favourite; the prism, a group, may not.
        R"({"idUnique": "Correction", "prismeFavori": false, "peutEtreFavori": true})",
        QByteArray(R"({"idUnique": ")") + QByteArray(5000, 'x') +
            R"(", "prismeFavori": false, "peutEtreFavori": true})",
    };
    for (const QByteArray& octets : cas) {
        SCOPED_TRACE(octets.left(80).toStdString());
        auto donnees = Donnees(octets);
        for (const int index : {-1, 0, 1}) {
            EXPECT_EQ(fenetre->outlineViewValidateDrop(donnees.get(), groupe, index), Qt::IgnoreAction);
        }
        // Only the group's record reads (and is refused for what it names).
        EXPECT_EQ(FenCorrecteurCocoa::lisEnregistrementPrisme(octets).has_value(),
                  octets.contains("Correction\""));
        EXPECT_FALSE(fenetre->outlineViewAcceptDrop(donnees.get(), groupe, 0));
        EXPECT_FALSE(fenetre->outlineViewAcceptDrop(donnees.get(), groupe, -1));
    }
    EXPECT_EQ(monControleur->DonneFavoris(), avant);
    EXPECT_EQ(FavorisAffiches(), avant);
    // Data of another type is no record either.
    QMimeData texte;
    texte.setText(QStringLiteral("Correction_Grammaire"));
    EXPECT_EQ(fenetre->outlineViewValidateDrop(&texte, groupe, -1), Qt::IgnoreAction);
    EXPECT_FALSE(fenetre->outlineViewAcceptDrop(&texte, groupe, -1));
    // The window's own record reads back.
    const auto lu = FenCorrecteurCocoa::lisEnregistrementPrisme(
        FenCorrecteurCocoa::ecrisEnregistrementPrisme(*groupe->childAtIndex(0)));
    ASSERT_TRUE(lu.has_value());
    EXPECT_EQ(lu->filtre, P(101));
    EXPECT_TRUE(lu->prismeFavori);
    EXPECT_TRUE(lu->peutEtreFavori);
}

// Delete removes the selected favourite (never the group), which keeps its order to find its
// neighbours; a favourite dragged out of the window goes; the order is the controller's after a
// restart.
TEST_F(CotePrismes, SupprimerUnFavoriEtRedemarrer) {
    OuvreControleur();
    OuvreFenetre();
    ItemPrismeFavoris* groupe = fenetre->pretePrismeFavoris();
    for (std::uint32_t id : {101u, 102u, 202u, 401u})
        ASSERT_TRUE(fenetre->ajouterFavori(P(id), -1));

    Arbre().selectionneSeul(*groupe->childAtIndex(1));
    std::shared_ptr<ItemPrisme> retire = groupe->partageEnfant(1);
    Arbre().setFocus();
    QTest::keyClick(&Arbre(), Qt::Key_Delete);
    EXPECT_EQ(FavorisAffiches(), (std::vector<const Prisme*>{P(101), P(202), P(401)}));
    EXPECT_EQ(monControleur->DonneFavoris(), FavorisAffiches());
    auto* favori = static_cast<ItemPrismeFavoris*>(retire.get());
    EXPECT_EQ(favori->ordreAvantSuppression(), 1);
    EXPECT_EQ(favori->prismePrecedent(), groupe->childAtIndex(0));
    EXPECT_EQ(favori->prismeSuivant(), groupe->childAtIndex(1));

    // The group itself: nothing.
    Arbre().selectionModel()->select(Arbre().indexForItem(groupe), QItemSelectionModel::ClearAndSelect);
    fenetre->supprimerPrismeSelectionnay();
    EXPECT_EQ(FavorisAffiches().size(), 3u);

    // Dragged out of the window, where nothing takes it: it goes. Ended elsewhere: it stays.
    auto donnees = Glisser(*groupe->childAtIndex(2));
    Arbre().signaleDragTermine(Qt::IgnoreAction, false);
    EXPECT_EQ(FavorisAffiches().size(), 3u);
    Arbre().signaleDragTermine(Qt::IgnoreAction, true);
    EXPECT_EQ(FavorisAffiches(), (std::vector<const Prisme*>{P(101), P(202)}));
    EXPECT_EQ(monControleur->DonneFavoris(), FavorisAffiches());
    // A prism of the tree dragged out changes nothing.
    auto autre = Glisser(*Item(P(203)));
    Arbre().signaleDragTermine(Qt::IgnoreAction, true);
    EXPECT_EQ(FavorisAffiches().size(), 2u);

    // A restart: a new controller over the same settings, a new window.
    ASSERT_TRUE(fenetre->deplacerFavori(1, 0));
    FermeFenetre();
    monControleur.reset();
    OuvreControleur();
    OuvreFenetre();
    EXPECT_EQ(FavorisAffiches(), (std::vector<const Prisme*>{P(202), P(101)}));
    EXPECT_EQ(monControleur->DonneFavoris(), FavorisAffiches());
}

// The details panel: shown for a prism that has one, its neighbours with a panel that are visible in
// the tree, buttons that work only while the window is active, no language toggle without both
// languages; a picture of it.
TEST_F(CotePrismes, LePanneauDeDetails) {
    OuvreControleur();
    OuvreFenetre();
    PanneauDetailsView& details = *fenetre->panneauDetailsView();
    fenetre->fenetre()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre->fenetre()));

    fenetre->selectionneLignePrisme(P(301));
    Glisse();
    ASSERT_TRUE(fenetre->panneauDetailsAffiche());
    EXPECT_EQ(fenetre->conteneurPanneauxGlissants()->panneauAffiche()->contenu(), &details);
    EXPECT_EQ(details.prisme(), Item(P(301)));
    EXPECT_EQ(details.panneau(), panneaux.Panneau(301));
    EXPECT_EQ(details.titrePanneau()->text(), QStringLiteral("Catégories grammaticales"));
    EXPECT_EQ(panneaux.Panneau(301)->maFenetre, fenetre.get());
    EXPECT_GE(panneaux.Panneau(301)->affichages, 1);
    // The first prism with a panel: no previous one; the next skips the prism without panel.
    EXPECT_EQ(details.prismePanneauDetailsPrecedent(), nullptr);
    EXPECT_FALSE(details.boutonPrecedent()->isEnabled());
    EXPECT_EQ(details.prismePanneauDetailsSuivant(), Item(P(303)));
    EXPECT_TRUE(details.boutonSuivant()->isEnabled());
    EXPECT_TRUE(details.boutonRetour()->isEnabled());

    details.boutonSuivant()->click();
    Glisse();
    EXPECT_EQ(details.prisme(), Item(P(303)));
    EXPECT_EQ(details.panneau(), panneaux.Panneau(303));
    EXPECT_EQ(details.modeDeChangementDePanneau(), PanneauDetailsView::kSansAnimation);
    // The inspection is closed: its prisms are skipped; opened, they are next.
    EXPECT_EQ(details.prismePanneauDetailsSuivant(), nullptr);
    Arbre().expandItem(*Item(Prisme::FiltreInspection()));
    details.ajustePrecedentSuivant();
    EXPECT_EQ(details.prismePanneauDetailsSuivant(), Item(P(401)));
    EXPECT_EQ(details.prismePanneauDetailsPrecedent(), Item(P(301)));

    // A picture of the panel, in the build folder.
    const QImage image = fenetre->conteneurPanneauxGlissants()->parentWidget()->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir(DossierImages()).filePath(QStringLiteral("panneau_details_prisme.png"))));

    // Another window active: the buttons do nothing.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    EXPECT_FALSE(details.boutonPrecedent()->isEnabled());
    EXPECT_FALSE(details.boutonSuivant()->isEnabled());
    EXPECT_FALSE(details.boutonRetour()->isEnabled());

    // Without both languages offered the toggle stays hidden and the details language is kept.
    const eLangue langue = monControleur->DonneLangueDetails();
    details.ajusteBoutonsLangue(true, kAnglais);
    EXPECT_FALSE(details.boutonLangueEstAffiche());
    EXPECT_FALSE(details.conteneurBoutonsLangue()->isVisible());
    EXPECT_EQ(details.distanceVertABoutonsLangue(), PanneauDetailsView::kDistanceBoutonsLangueCaches);
    EXPECT_EQ(monControleur->DonneLangueDetails(), langue);
    // The toggle records the choice and tells the panels.
    details.basculeLangue()->bouton(DCBasculeLangue::kAnglais)->click();
    EXPECT_EQ(details.langueChoisie(), kAnglais);
    EXPECT_EQ(panneaux.langues, 1);

    // Back: the tree again.
    fenetre->cacherPanneauDetails();
    Glisse();
    EXPECT_FALSE(fenetre->panneauDetailsAffiche());
    EXPECT_EQ(fenetre->conteneurPanneauxGlissants()->panneauAffiche(), fenetre->panneauArborescence());
}

// The window's commands of the prism side.
TEST_F(CotePrismes, LesCommandesDuCotePrismes) {
    OuvreControleur();
    OuvreFenetre();
    // A style prism: the style's panel, and the style's row.
    fenetre->cmdPrisme(212);
    EXPECT_EQ(monControleur->DonnePanneauStyle(), 2);
    EXPECT_EQ(Arbre().itemSelectionne(), Item(Prisme::FiltreCorrStyle()));
    fenetre->cmdPrisme(211);
    EXPECT_EQ(monControleur->DonnePanneauStyle(), 1);
    // The style's change read the languages again from the scripted engine, which has no figures.
    monControleur->MetsRepartitionLangues(kMasqueFrancais, {0.0, 100.0, 0.0}, false);
    // Any other prism: its row; one with a panel shows it.
    fenetre->cmdPrisme(401);
    Glisse();
    EXPECT_EQ(Arbre().itemSelectionne(), Item(P(401)));
    EXPECT_TRUE(fenetre->panneauDetailsAffiche());
    fenetre->cmdPrisme(999999); // no such prism
    EXPECT_EQ(Arbre().itemSelectionne(), Item(P(401)));

    // The favourite toggle on the prism whose panel is shown.
    fenetre->toggleElementActuelFavori();
    EXPECT_EQ(FavorisAffiches(), std::vector<const Prisme*>{P(401)});
    fenetre->toggleElementActuelFavori();
    EXPECT_TRUE(FavorisAffiches().empty());

    // The favourite's row went with the selection: the prism is chosen again.
    fenetre->cmdPrisme(401);
    fenetre->cacherPanneauDetails();
    Glisse();
    EXPECT_FALSE(fenetre->panneauDetailsAffiche());
    fenetre->afficherPanneauDetails();
    Glisse();
    EXPECT_TRUE(fenetre->panneauDetailsAffiche());
    fenetre->montreLesFavoris();
    Glisse();
    EXPECT_FALSE(fenetre->panneauDetailsAffiche());
    EXPECT_TRUE(Arbre().estDeplie(fenetre->pretePrismeFavoris()));

    // The distribution of a prism: the groupings' row, its panel told.
    PanneauxEssai avecRegroupements{308};
    fenetre->MetsPanneauxDetails(&avecRegroupements);
    fenetre->panneauDetailsView()->setPanneauxDetails(&avecRegroupements);
    fenetre->affichePrismeRepartition(P(101));
    Glisse();
    EXPECT_EQ(Arbre().itemSelectionne(), Item(Prisme::FiltreRegroupements()));
    EXPECT_EQ(avecRegroupements.Panneau(308)->repartition, P(101));
    fenetre->MetsPanneauxDetails(&panneaux);
    fenetre->panneauDetailsView()->setPanneauxDetails(&panneaux);
}

// A removed favourite shown in the details panel goes back to its place with the toggle; the
// favourites' group itself never becomes a favourite.
TEST_F(CotePrismes, LeBasculementDUnFavoriRetire) {
    OuvreControleur();
    OuvreFenetre();
    ItemPrismeFavoris* groupe = fenetre->pretePrismeFavoris();
    for (std::uint32_t id : {301u, 303u, 202u})
        ASSERT_TRUE(fenetre->ajouterFavori(P(id), -1));
    // The details of the favourite 303, then it is removed.
    Arbre().selectionneSeul(*groupe->childAtIndex(1));
    Glisse();
    ASSERT_TRUE(fenetre->panneauDetailsAffiche());
    ASSERT_EQ(fenetre->panneauDetailsView()->prisme(), groupe->childAtIndex(1));
    ASSERT_TRUE(fenetre->supprimerFavori(P(303), 1));
    EXPECT_EQ(FavorisAffiches(), (std::vector<const Prisme*>{P(301), P(202)}));
    fenetre->toggleElementActuelFavori();
    EXPECT_EQ(FavorisAffiches(), (std::vector<const Prisme*>{P(301), P(303), P(202)}));
    EXPECT_EQ(monControleur->DonneFavoris(), FavorisAffiches());
    // The panel now shows the new row of that favourite.
    EXPECT_EQ(fenetre->panneauDetailsView()->prisme(), groupe->childAtIndex(1));

    // The group clicked: the toggle adds nothing.
    Clique(groupe);
    fenetre->toggleElementActuelFavori();
    EXPECT_EQ(FavorisAffiches().size(), 3u);
    EXPECT_EQ(monControleur->DonneIndexFavori(Prisme::FiltreFavoris()), -1);
}

// The opened rows are kept in the user defaults by the prisms' identifiers and found again by the
// next window; a rebuild keeps the first-level rows as they were. A picture of the outline.
TEST_F(CotePrismes, LesLignesOuvertesSontGardees) {
    OuvreControleur();
    OuvreFenetre();
    // No saved state: the revision opens.
    EXPECT_TRUE(Arbre().estDeplie(Item(Prisme::FiltreRevision())));
    EXPECT_FALSE(Arbre().estDeplie(Item(Prisme::FiltreStatistiques())));
    Arbre().collapseItem(*Item(Prisme::FiltreRevision()));
    Arbre().expandItem(*Item(Prisme::FiltreInspection()));
    const sdd::Valeur ouverts = defauts.DonneObjet(UniChaine(FenCorrecteurCocoa::kCleItemsOuverts));
    ASSERT_TRUE(ouverts.EstTableau());

    fenetre->rafraichirArborescencePrisme();
    EXPECT_FALSE(Arbre().estDeplie(Item(Prisme::FiltreRevision())));
    EXPECT_TRUE(Arbre().estDeplie(Item(Prisme::FiltreInspection())));
    EXPECT_TRUE(Arbre().estDeplie(Item(Prisme::FiltreCorrection())));

    FermeFenetre();
    OuvreFenetre();
    EXPECT_FALSE(Arbre().estDeplie(Item(Prisme::FiltreRevision())));
    EXPECT_TRUE(Arbre().estDeplie(Item(Prisme::FiltreInspection())));

    // The outline with favourites and counts, in the build folder.
    for (std::uint32_t id : {101u, 202u, 401u})
        ASSERT_TRUE(fenetre->ajouterFavori(P(id), -1));
    fenetre->selectionneLignePrisme(P(101));
    fenetre->rafraichisStatsListePrisme();
    const QImage image = fenetre->conteneurPanneauxGlissants()->parentWidget()->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir(DossierImages()).filePath(QStringLiteral("arborescence_prismes.png"))));
    fenetre->fenetre()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre->fenetre()));
    Arbre().setFocus();
    EXPECT_TRUE(fenetre->focusEstDansPanneauPrisme());
    Arbre().clearFocus();
    EXPECT_FALSE(fenetre->focusEstDansPanneauPrisme());
}
