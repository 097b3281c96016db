/*
 * Builds a page of two panes: a filtered outline of senses, categories and entries on the left,
 * and a web panel with the selected entry's examples or definitions on the right. afficheToi takes
 * a controller, sets the column titles and hands the results to prendsResultats, which rebuilds
 * the rows; a selection then fills the panel and is reported to the controller. The rows point
 * into the controller's results, so they must be replaced whenever those are. A restoration sets
 * monRetablissement, which holds back the default selection in favour of the saved one.
 */
#include "dictionnaires/fenetre/pages/CooccurrencesViewController.h"

#include "application/impression/UtilitairesImpression.h"
#include "dictionnaires/controle/CtrlCombinatoire.h"
#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/CombiDataSource.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OutlineSensCategories.h"
#include "fondation/StJetonCompteur.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/DLevelIndicatorCell.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const bool gEnregistreCooccurrences = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse(CooccurrencesViewController::kClasse,
                                                      CooccurrencesViewController::Cree);
    return true;
}();

// Width of the strength column.
constexpr int kLargeurForce = 90;

// The test given to chercheParFonction. `contexte` must be the address of a std::int32_t that
// lives as long as the search; title rows have no entry and do not match.
bool EstLaCombiNumero(LigneDOV& ligne, void* contexte) {
    const EntreeCombi* entree = DonneEntreeCombi(ligne);
    return entree && entree->DonneNumero() == *static_cast<const std::int32_t*>(contexte);
}

// Calls `fin` from the event loop, so not before the caller has returned. The timer is tied to
// `contexte`: if that object is destroyed first, the call is dropped. An empty `fin` is allowed.
void FinPlusTard(QObject* contexte, std::function<void(bool)> fin, bool succes) {
    QTimer::singleShot(0, contexte, [fin = std::move(fin), succes] {
        if (fin)
            fin(succes);
    });
}

} // namespace

CooccurrencesViewController::CooccurrencesViewController(QWidget* parent)
    : CooccurrencesViewController(new CombiDataSource(), new CombiDelegate(), parent) {}

CooccurrencesViewController::CooccurrencesViewController(CombiDataSource* source, CombiDelegate* delegate,
                                                         QWidget* parent)
    : PageOutlineFiltree(source, delegate, parent), monSplit(new QSplitter(Qt::Horizontal, parent)), maSource(source),
      maDelegate(delegate), monFondBouton(new CouleurFondView(nullptr, CouleurFondView::kStyleBarrePlate)),
      monSegmente(new DCBoutonSegmente(2)), maVuePanneau(new QuilWebView()) {
    (void)gEnregistreCooccurrences;
    // The page becomes the parent of both objects and so deletes them; they in turn hold a plain
    // pointer back to it.
    source->setParent(this);
    delegate->setParent(this);
    source->setMonTab(this);
    delegate->setMonTab(this);
    delegate->prendsFonteDefaut(PoliceTexte{});

    monSplit->setObjectName(QStringLiteral("monSplitView"));
    monSplit->setChildrenCollapsible(false);
    auto* gauche = new QWidget(monSplit);
    auto* colonneGauche = new QVBoxLayout(gauche);
    colonneGauche->setContentsMargins(0, 0, 0, 0);
    colonneGauche->setSpacing(0);
    colonneGauche->addWidget(maListeView(), 1);
    colonneGauche->addWidget(monFondOptions());
    colonneGauche->addWidget(monFondRecherche());

    auto* droite = new QWidget(monSplit);
    auto* colonneDroite = new QVBoxLayout(droite);
    colonneDroite->setContentsMargins(0, 0, 0, 0);
    colonneDroite->setSpacing(0);
    monFondBouton->setObjectName(QStringLiteral("monFondBouton"));
    auto* rangeeBouton = new QHBoxLayout(monFondBouton);
    rangeeBouton->setContentsMargins(6, 4, 6, 4);
    rangeeBouton->addStretch(1);
    rangeeBouton->addWidget(monSegmente);
    rangeeBouton->addStretch(1);
    monSegmente->setObjectName(QStringLiteral("monBoutonSegmente"));
    monSegmente->setTrackingMode(DCBoutonSegmente::eSuivi::kSelectionUnique);
    monSegmente->setLabel(VersQString(_Tr("Exemples")), kSegmentExemples);
    monSegmente->setLabel(VersQString(_Tr("Définitions")), kSegmentDefinitions);
    monSegmente->setSelectedSegment(kSegmentExemples);
    QObject::connect(monSegmente, &DCBoutonSegmente::action, this, [this] { cliqueBoutonSegmente(); });
    maVuePanneau->setObjectName(QStringLiteral("monWV"));
    colonneDroite->addWidget(monFondBouton);
    colonneDroite->addWidget(maVuePanneau, 1);
    monSplit->addWidget(gauche);
    monSplit->addWidget(droite);
    monSplit->setStretchFactor(0, 3);
    monSplit->setStretchFactor(1, 2);
    enregistreWebView(maVuePanneau, false);
    MetsVuePrincipale(monSplit);

    // The text column and the strength column, drawn as a bar from 0 to 1.
    source->MetsColonnes({{kClefPremiereDOV, QString(), DescripteurTri(kClefPremiereDOV.DonneNom(), true)},
                          {kClefForceDOV, QString(), DescripteurTri(kClefForceDOV.DonneNom(), false)}});
    auto* barre = new DLevelIndicatorCell(maListeView());
    barre->setMinValue(0);
    barre->setMaxValue(1);
    maListeView()->setItemDelegateForColumn(1, barre);
    // A stretched last section would override the fixed width of the strength column. With this
    // off, that column keeps its 90 pixels and the text column takes what remains.
    maListeView()->header()->setStretchLastSection(false);
    maListeView()->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    maListeView()->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    maListeView()->header()->resizeSection(1, kLargeurForce);
}

CooccurrencesViewController::~CooccurrencesViewController() = default;

std::unique_ptr<IVuePage> CooccurrencesViewController::Cree(QWidget* parent) {
    return std::make_unique<CooccurrencesViewController>(parent);
}

// ---- Hooks ---------------------------------------------------------------------------------------

std::optional<CtrlDictionnaires*> CooccurrencesViewController::monOuvrage() { return monCtrl; }

void CooccurrencesViewController::setCtrlFen(FenDictionnairesCocoa* fenetre) {
    PageOutlineFiltree::setCtrlFen(fenetre);
    // The window's own items close every context menu of the outline.
    maListeView()->setMenu(fenetre ? fenetre->menuCtxlTableView() : nullptr);
}

bool CooccurrencesViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    if (!ctrl)
        return true;
    if (ctrl == monCtrl)
        return false;
    // Null for a controller of another kind; afficheToi then stops before the titles and leaves
    // the rows alone.
    monCtrl = dynamic_cast<CtrlCombinatoire*>(ctrl);
    return true;
}

void CooccurrencesViewController::afficheToi(CtrlDictionnaires* ctrl) {
    if (!DonneVue())
        return;
    // A secondary controller only lends its document to the right panel: it does not become the
    // held one, and the outline with its selection stays. The segment is moved to the definitions
    // so that the button agrees with what is shown.
    if (ctrl && ctrl->EstSecondaire()) {
        monSegmente->setSelectedSegment(kSegmentDefinitions);
        afficheDocument(ctrl->DonneXML());
        return;
    }
    if (ctrl)
        prendsOuvrage(ctrl);
    if (!monCtrl)
        return;
    afficheTitre(monCtrl->DonneTitre(UniChaine(), 1));
    afficheTitre(InterfaceAnalex::DonneChaineForce(monCtrl->DonneLangue()), kClefForceDOV);
    // The default selection is left out while a state is being restored, since retablisEtat
    // applies the saved selection itself.
    prendsResultats(monCtrl->DonneResultats(), !monRetablissement);
}

void CooccurrencesViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires*) {
    // A state of another type is left unfilled.
    auto* combi = dynamic_cast<EtatCombinatoire*>(etat);
    if (!combi)
        return;
    combi->DonneEtatOutline() = maListeView()->donneEtat();
    combi->MetsEtatDevoileur(devoileurOuvert() ? 1 : 0);
    const EtatFiltre filtre = donneEtatFiltre();
    combi->MetsChaineRecherche(filtre.chaine);
    combi->MetsDegreRecherche(filtre.degre);
    combi->MetsValeurRecherche(filtre.valeur);
}

void CooccurrencesViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    const auto* combi = dynamic_cast<const EtatCombinatoire*>(etat);
    if (!DonneVue() || !combi || !ctrl)
        return;
    {
        // The refresh, the filter and the outline's state in one reload.
        const std::unique_ptr<StJetonCompteur> jeton = maListeView()->creeJetonReloadData();
        // An afficheToi reached from within Rafraichis reads this flag. It has to be lowered again
        // straight after, or later results would come up without a default selection.
        monRetablissement = true;
        ctrl->Rafraichis();
        monRetablissement = false;
        metsEtatFiltre({combi->DonneChaineRecherche(), combi->DonneDegreRecherche(), combi->DonneValeurRecherche()});
    }
    // Comes after the refresh and the filter, because the saved state applies to the rows they
    // leave in the outline.
    maListeView()->retablisEtat(combi->DonneEtatOutline());
    // The options bar is opened only if it holds an active criterion: a degree of 0 with a value
    // of 0 counts as none.
    afficheBarreOptions(combi->DonneDegreRecherche() != 0 || combi->DonneValeurRecherche() != 0);
    bool combiTrouvee = false;
    // Number 0 means that the state names no combination. For another number, the row just
    // restored is remembered before the selection is cleared, so that it can be put back when the
    // search fails.
    if (std::int32_t numero = combi->DonneNoCombi(); numero != 0) {
        LigneDOV* selection = maListeView()->donneItemSelectionne();
        maListeView()->clearSelection();
        combiTrouvee = maListeView()->chercheParFonction(&EstLaCombiNumero, &numero);
        // A number these results lack (a state of older results): restored as a state without one.
        if (!combiTrouvee)
            maListeView()->remetsSelection(selection);
    }
    // When the combination was found, the saved state of the revealer is not applied.
    if (!combiTrouvee)
        metsDevoileur(combi->DonneEtatDevoileur() != 0);
    prendsSelectionListe();
    // With no row selected there is no entry, so this call empties the panel, which could
    // otherwise keep the document of the earlier state.
    if (maListeView()->selectedRow() < 0)
        affichePanneauDroite(kSegmentExemples);
}

void CooccurrencesViewController::MetsFacteurTexte(double facteur) {
    // The panel's text follows the page's factor in a constant proportion, while the outline takes
    // the factor itself.
    maVuePanneau->setTextSizeMultiplier(facteur * kRapportZoomPanneau);
    maDelegate->outlineViewSetTextSizeMultiplier(*maListeView(), static_cast<float>(facteur));
}

bool CooccurrencesViewController::webViewLienCliquay(QuilWebView*, const std::optional<UniChaine>& lien) {
    // Links of the right panel go to the definitions' controller and not to monCtrl; an absent
    // link arrives there as an empty text.
    if (monCtrlDefinitions)
        monCtrlDefinitions->TraiteLien(lien ? *lien : UniChaine());
    return false;
}

void CooccurrencesViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    // Only the right panel gets the treatment below; other views keep that of the base class.
    if (&vue != maVuePanneau) {
        PageOutlineFiltree::ChargementTermine(vue, reussi);
        return;
    }
    if (!reussi)
        return;
    ConfigureArrierePlan(&vue);
    PageRechargee(vue);
    // The anchor exists only once the document is loaded, so the scroll to the first highlight is
    // asked for here and not where the XML is handed over.
    vue.ExecuteJavaScript(FonctionJSPourDefilerAAncre(VersQString(XMLGenerateurDefinitions::NomAncrePremierSurlignement())));
}

void CooccurrencesViewController::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                                          std::function<void(bool)> fin) {
    // The tests run from left to right: without a printer, a controller or results, nothing is
    // printed and `fin` is still told false, later, like a success.
    const bool succes = imprimante && monCtrl && monCtrl->DonneNbResultats() != 0 &&
                        UtilitairesImpression::ImprimeOutline(*imprimante, *maListeView(), titre);
    FinPlusTard(this, std::move(fin), succes);
}

void CooccurrencesViewController::print() {
    QWidget* fenetre = DonneVue() ? DonneVue()->window() : nullptr;
    if (monCtrl && monCtrl->DonneNbResultats() != 0)
        UtilitairesImpression::imprimeLeTableView(*maListeView(), fenetre);
    else
        UtilitairesImpression::imprimeFenetreSansContenu(fenetre, monTitre, true);
}

// ---- The outline ---------------------------------------------------------------------------------

void CooccurrencesViewController::prendsResultats(const ResultatsCombis* resultats, bool defaut) {
    // Without results the rows go too: they would point into results the controller may have freed.
    const std::size_t nombreSens = resultats && monCtrl ? resultats->DonneGroupes().size() : 0;
    LignesHautOutline haut(nombreSens);
    if (nombreSens > 0) {
        // One loader serves the rows of all the senses. It keeps the controller for the later
        // loading of texts and strengths, so the controller must outlive these rows.
        const std::shared_ptr<LazyLigneDOV> chargeur = CreeChargeurCombi(monCtrl);
        // This loop and the two inside it go by reference for a reason: each row keeps the address
        // of its entry, and a copy made by the loop would be gone at the next turn.
        for (const ResultatsCombis::Groupe& sens : resultats->DonneGroupes()) {
            LigneDOV::Enfants categories;
            for (const ResultatsCombis::SousGroupe& categorie : sens.sousGroupes) {
                // Decided once per category from the number of senses, of categories in this sense
                // and of entries in this category. The entries and the category row get the same
                // answer, so they cannot disagree.
                const bool tronque =
                    CategorieTronquableOutline(nombreSens, sens.sousGroupes.size(), categorie.entrees.size());
                LigneDOV::Enfants entrees;
                entrees.reserve(categorie.entrees.size());
                for (const EntreeCombi& entree : categorie.entrees)
                    entrees.push_back(CreeLigneCombi(entree, *monCtrl, tronque, chargeur));
                categories.push_back(LigneDOV::ligneDOVAvecDic(
                    {{kClefTitreSansCardinalitayDOV, TitreCategorieOutline(monCtrl->DonneTitreGroupeCombi(categorie))}},
                    std::move(entrees), tronque));
            }
            const UniChaineFormatee titre = monCtrl->DonneTitreCombi(sens);
            // A sense is titled only when there are several to tell apart: a single sense gets an
            // empty text even if it has a title, and so does an untitled one among three.
            haut.AjouteSens(nombreSens >= 2 && !titre.EstVide() ? TitreSensOutline(titre) : TexteAttribue(),
                            std::move(categories));
        }
    }
    // The window is not redrawn over the intermediate states.
    maListeView()->setUpdatesEnabled(false);
    remplaceRacine(haut.CreeRacine(), defaut);
    maListeView()->setUpdatesEnabled(true);
    // Runs after the new root is in place, since the selection is made among its rows.
    if (defaut)
        selectionDeDefaut();
}

void CooccurrencesViewController::selectionDeDefaut() {
    metsDevoileur(true);
    maListeView()->ouvreToutesLesLignes(true);
    maListeView()->selectionnePremiereFeuille();
    // No leaf could be selected, for instance in an empty tree. selectionAChange does nothing
    // without a selected row, so the panel is emptied from here.
    if (maListeView()->selectedRow() < 0)
        affichePanneauDroite(kSegmentExemples);
}

// Null both without a selection and on a title row; callers treat the two alike.
const EntreeCombi* CooccurrencesViewController::donneEntreeSelectionnee() const {
    const LigneDOV* ligne = maListeView()->donneItemSelectionne();
    return ligne ? DonneEntreeCombi(*ligne) : nullptr;
}

void CooccurrencesViewController::selectionAChange() {
    // Losing the selection leaves the panel and the controller's selection as they were; the
    // places that need an empty panel ask for it themselves.
    if (!maListeView()->donneItemSelectionne())
        return;
    // Each newly selected row brings the panel back to the examples, even if the definitions were
    // showing.
    affichePanneauDroite(kSegmentExemples);
    prendsSelectionListe();
}

void CooccurrencesViewController::prendsSelectionListe() {
    if (!monCtrl)
        return;
    UniChaine texte;
    // The entry may be null here. The text starts empty and is handed on in any case, so a former
    // selection does not linger in the controller.
    monCtrl->DonneChaineSelection(donneEntreeSelectionnee(), texte);
    monCtrl->MetsSelection(nullptr, texte);
    afficheMotRemplacement(monCtrl);
}

void CooccurrencesViewController::doubleCliqueLigne() {
    // A double click beside the rows has no clicked row.
    if (maListeView()->clickedRow() < 0 || !monCtrl)
        return;
    const LigneDOV* ligne = maListeView()->DonneItemClique();
    const InterfaceAnalex_MotResultat* mot = monCtrl->DonneMotResultatCombi(ligne ? DonneEntreeCombi(*ligne) : nullptr);
    if (!mot || !ctrlFen())
        return;
    ElementRecherche element;
    element.tag = (maListeView()->DonneModificateursClic() & Qt::AltModifier) ? CtrlDictionnaires::kTypeDefinitions : 0;
    // The element owns a clone, so the lookup does not depend on the controller keeping its
    // results, and the controller's own word is not deleted through the shared pointer.
    element.objet = std::shared_ptr<const InterfaceAnalex_MotResultat>(mot->Clone());
    ctrlFen()->motCliquePourDef(element);
}

QMenu* CooccurrencesViewController::menuPourItem(LigneDOV* item) {
    // The controller learns the selection before the menu is built, so that the menu's commands
    // act on the current text.
    prendsSelectionListe();
    const EntreeCombi* entree = item ? DonneEntreeCombi(*item) : nullptr;
    const InterfaceAnalex_MotResultat* mot = monCtrl ? monCtrl->DonneMotResultatCombi(entree) : nullptr;
    // A word can only have come from a controller, so testing `mot` also covers the use of monCtrl
    // for the text.
    return menuRechercheLigne(mot, mot ? monCtrl->DonneTexteCombi(entree) : UniChaine(), CtrlDictionnaires::kTypeCombinatoire);
}

// ---- The right panel and the titles --------------------------------------------------------------

void CooccurrencesViewController::affichePanneauDroite(int segment) {
    // -1 keeps the segment as it stands; another number moves the button first, because the choice
    // below reads the button and not the argument.
    if (segment != -1 && segment != monSegmente->selectedSegment())
        monSegmente->setSelectedSegment(segment);
    UniChaine xml;
    UniChaine titre;
    const EntreeCombi* entree = donneEntreeSelectionnee();
    if (entree && monCtrl) {
        if (monSegmente->selectedSegment() == kSegmentDefinitions) {
            monCtrl->AffichePanneauDroite(entree, xml, titre);
        } else {
            UniChaine exemples;
            monCtrl->DonneExemplesCombi(*entree, exemples, titre);
            xml = XMLExemples(exemples);
        }
    }
    // Reached without an entry too: the XML is then still empty and replaces the previous
    // document.
    afficheDocument(xml);
}

// The button already shows the user's choice when its action arrives, hence -1.
void CooccurrencesViewController::cliqueBoutonSegmente() { affichePanneauDroite(-1); }

void CooccurrencesViewController::afficheDocument(const UniChaine& xml) {
    afficheXMLDansWebView(maVuePanneau, xml);
    maVuePanneau->update();
}

UniChaine CooccurrencesViewController::XMLExemples(const UniChaine& exemples) {
    // Without examples the answer is empty rather than a shell with no content.
    if (exemples.EstVide())
        return UniChaine();
    // The examples are inserted unescaped between the tags, so they must already be well-formed
    // XML. The stylesheet named in the header turns the whole into the page.
    return UniChaine(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     u"<?xml-stylesheet type=\"text/xsl\" href=\"Exemples.xsl\"?>\n"
                     u"<ouvrage type=\"5\"><exemples>") +
           exemples + UniChaine(u"</exemples></ouvrage>");
}

void CooccurrencesViewController::afficheTitre(const UniChaine& titre) {
    // The spaces leave room for the revealer; markup would fold them.
    monTitre = TexteAttribue(UniChaine(u"   "));
    // The markup is converted for the title kept for printing, while the column header takes only
    // its plain text. With the two spaces added below, the header starts with five.
    monTitre += AttrStringPourHTMLRapide(titre, 2, 5);
    // The header's text starts nearer its edge than the revealer's width: two spaces more there.
    maSource->MetsTitreColonne(kClefPremiereDOV, QStringLiteral("  ") + VersQString(monTitre.DonneTexte()));
}

void CooccurrencesViewController::afficheTitre(const UniChaine& titre, ClefDOV colonne) {
    // Set as plain text, without the conversion or the leading spaces of the first column's title.
    maSource->MetsTitreColonne(colonne, VersQString(titre));
}

bool CooccurrencesViewController::ExecuteCommandePage(eCommandePage commande) {
    // Only printing is handled here; the other commands go to the base class, whose answer is
    // returned.
    if (commande == eCommandePage::kPrint) {
        print();
        return true;
    }
    return PageOutlineFiltree::ExecuteCommandePage(commande);
}
