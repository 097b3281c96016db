/*
 * Builds the word-editing panel and keeps it in step with the window's controller: spelling,
 * attributes, inflections, definition and the alert box above them. User actions go from the
 * widgets to monImpl. In the other direction PanneauEditionImpl redraws the widgets, so each
 * redraw must avoid passing for user input. The attribute area is rebuilt piece by piece into maps
 * keyed by trait or panel index, and later clicks use these maps to open sections, enable
 * dependants and switch radio siblings off. Emptying comes first, then the construction calls with
 * a parent before its children, then the final fitting. Geometry comes from this class acting as
 * delegate of several DCLayoutView objects.
 */
#include "dicoperso/qt/PanneauEditionVC.h"

#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/ItemsDicoPerso.h"
#include "dicoperso/qt/DispositionPanneauEdition.h"
#include "dicoperso/qt/PanneauFlexionVC.h"
#include "dicoperso/qt/TablesBalisesDicoPerso.h"
#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/TaillesControle.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kHauteurGraphie = 58;
constexpr int kHauteurDefinition = 111;
constexpr int kHauteurAutres = 34;
// Spacing of the main attribute column: 2 while it holds buttons alone, 12 once a titled group has
// been put in it. VidePanneauAttributs goes back to 2.
constexpr int kEspaceColonne = 2;
constexpr int kEspaceColonneAvecGroupes = 12;
// The masks of the languages offered for a definition: every one but French-and-English.
constexpr unsigned kMasqueBilingue = 6;


QFont PolicePetite() {
    QFont police;
    police.setPointSizeF(kTaillePoliceSystemePetite);
    return police;
}

// The format is forced to rich text. Left to Qt's automatic detection, a text without tags could
// be taken as plain, and its HTML entities would then show as typed.
void MetsEtiquetteRiche(QLabel& label, const UniChaine& texte) {
    label.setTextFormat(Qt::RichText);
    label.setText(HtmlPourEtiquette(InterpreteBalises(DonneTableBalisesPanneauEdition(), texte)));
}

} // namespace

// ---- Attribute buttons

BoutonAttribut::BoutonAttribut(const AttributPanneau& attribut, bool radio, QWidget* parent)
    : QWidget(parent), monTrait(attribut.trait) {
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(4);
    if (radio) {
        auto* bouton = new QRadioButton(this);
        // Each radio button is alone in its own BoutonAttribut, so Qt's exclusivity between
        // siblings could not span the group. changeAttribut does that work through
        // mapGroupesRadio. With exclusivity off, a click on a checked radio button also unchecks
        // it, which leaves its group with nothing chosen.
        bouton->setAutoExclusive(false);
        monIndicateur = bouton;
    } else {
        monIndicateur = new QCheckBox(this);
    }
    // Without a focus policy, clicking an attribute leaves the keyboard focus where it was. The
    // spelling field therefore does not lose focus, and its editing does not end because of the
    // click.
    monIndicateur->setFocusPolicy(Qt::NoFocus);
    monEtiquette = new QLabel(this);
    MetsEtiquetteRiche(*monEtiquette, attribut.etiquette);
    ligne->addWidget(monIndicateur);
    ligne->addWidget(monEtiquette);
    ligne->addStretch();
    if (!attribut.explication.EstVide())
        ajouteToolTipAttribuay(*this, InterpreteBalises(DonneTableBalisesPanneauEdition(), attribut.explication));
    // clicked comes from a user's click or from click(), not from setChecked. That is why setCoche
    // can be called while building or redrawing without running changeAttribut.
    connect(monIndicateur, &QAbstractButton::clicked, this, &BoutonAttribut::clique);
}

bool BoutonAttribut::estCoche() const { return monIndicateur->isChecked(); }
void BoutonAttribut::setCoche(bool coche) { monIndicateur->setChecked(coche); }

void BoutonAttribut::mousePressEvent(QMouseEvent* e) {
    // The label is part of the button: a click anywhere on the row toggles it, as the indicator does.
    if (e->button() == Qt::LeftButton && isEnabled()) {
        // click() changes the state and emits clicked, so a press on the label follows the same
        // path as one on the indicator. Calling setChecked here would change the mark without
        // telling the panel.
        monIndicateur->click();
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void BoutonAttribut::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange)
        monEtiquette->setEnabled(isEnabled());
    QWidget::changeEvent(e);
}

// ---- The panel

PanneauEditionVC::PanneauEditionVC(QWidget* parent) : QWidget(parent), monImpl(std::make_unique<PanneauEditionImpl>(*this)) {
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    monRacine = new DCLayoutView(this);
    pile->addWidget(monRacine);
    // As delegate, the panel is asked for sizes and placement in tailleLayout,
    // tailleMinimaleLayout and effectueLayout. The destructor has to undo this for each view that
    // received it.
    monRacine->setDelegue(this);

    // Alert box: icon, message, and the button that accepts the inflections, placed by the root's rules.
    monPanneauAlerte = new QFrame(monRacine);
    monPanneauAlerte->setObjectName(QStringLiteral("panneauAlerte"));
    monPanneauAlerte->setStyleSheet(QStringLiteral("#panneauAlerte { background: #fff4d6; border: 1px solid #c1c1c1; }"));
    monAlerteIcone = new QLabel(monPanneauAlerte);
    monAlerteIcone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    monAlerteIcone->setAlignment(Qt::AlignTop);
    monAlerteMessage = new QLabel(monPanneauAlerte);
    monAlerteMessage->setWordWrap(true);
    monAlerteMessage->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    monAlerteBouton = new QPushButton(VersQString(CtrlFenetreDicoPerso::DonneTitreAccepterFlexion()), monPanneauAlerte);
    monPanneauAlerte->hide();
    monRacine->ajouteSousVue(monPanneauAlerte);
    connect(monAlerteBouton, &QPushButton::clicked, this, [this] { accepterMorpho(); });

    monPanneauEdition = new QScrollArea(monRacine);
    // The document takes the width of the visible area, and scrolling begins when its minimum size
    // no longer fits.
    monPanneauEdition->setWidgetResizable(true);
    monPanneauEdition->setFrameShape(QFrame::NoFrame);
    monRacine->ajouteSousVue(monPanneauEdition);
    // Created without a parent: setWidget, further down, hands it to the scroll area, which then
    // owns it.
    monDocument = new PanneauEditionDocumentView;
    auto* document = new QVBoxLayout(monDocument);
    document->setContentsMargins(0, 0, 0, 0);
    document->setSpacing(0);

    // Spelling row.
    monConteneurGraphie = new QWidget(monDocument);
    monConteneurGraphie->setFixedHeight(kHauteurGraphie);
    auto* ligneGraphie = new QHBoxLayout(monConteneurGraphie);
    ligneGraphie->setContentsMargins(20, 0, 20, 0);
    monGraphie = new QLineEdit(monConteneurGraphie);
    monGraphie->setPlaceholderText(VersQString(CtrlFenetreDicoPerso::DonneIndicationNouveauMot()));
    monBoutonLangue = new QComboBox(monConteneurGraphie);
    monBoutonLangue->setToolTip(VersQString(_Tr("Langue dans laquelle le correcteur et les dictionnaires doivent reconnaitre le mot")));
    monCategorie = new QComboBox(monConteneurGraphie);
    monCategorie->setToolTip(VersQString(_Tr("Catégorie")));
    ligneGraphie->addWidget(monGraphie, 1);
    ligneGraphie->addWidget(monBoutonLangue);
    ligneGraphie->addWidget(monCategorie);
    document->addWidget(monConteneurGraphie);

    // Attributes: the main column, then the sub-sections side by side.
    monConteneurAttributs = new DCLayoutView(monDocument);
    monConteneurAttributs->setDelegue(this);
    // The main column lives as long as the panel. Sub-sections are added beside it later, titled
    // groups inside it, and it also receives any sub-attribute whose parent has no panel.
    monConteneurAttributsPrincipaux = DCLayoutView::vueAvecLayoutLineaire(1, true, kEspaceColonne, monConteneurAttributs);
    monConteneurAttributs->ajouteSousVue(monConteneurAttributsPrincipaux);
    document->addWidget(monConteneurAttributs);

    // Inflection panels, created on demand.
    monConteneurFlexion = new QWidget(monDocument);
    monPileFlexions = new QVBoxLayout(monConteneurFlexion);
    monPileFlexions->setContentsMargins(20, 0, 20, 0);
    document->addWidget(monConteneurFlexion);

    // Definition.
    monConteneurDefinition = new QWidget(monDocument);
    monConteneurDefinition->setFixedHeight(kHauteurDefinition);
    auto* definition = new QVBoxLayout(monConteneurDefinition);
    definition->setContentsMargins(20, 4, 20, 4);
    auto* titreDefinition = new QHBoxLayout;
    monTitreDefinition = new QLabel(VersQString(_Tr("Définition")), monConteneurDefinition);
    monBoutonLangueDefinition = new QComboBox(monConteneurDefinition);
    titreDefinition->addWidget(monTitreDefinition);
    titreDefinition->addStretch();
    titreDefinition->addWidget(monBoutonLangueDefinition);
    definition->addLayout(titreDefinition);
    monDefinition = new QPlainTextEdit(monConteneurDefinition);
    definition->addWidget(monDefinition, 1);
    document->addWidget(monConteneurDefinition);

    // Bottom row.
    monConteneurAutres = new QWidget(monDocument);
    monConteneurAutres->setFixedHeight(kHauteurAutres);
    auto* autres = new QHBoxLayout(monConteneurAutres);
    autres->setContentsMargins(20, 0, 20, 0);
    monAnalyse = new QCheckBox(VersQString(_Tr("Utiliser ce mot pour la correction")), monConteneurAutres);
    ajouteToolTipAttribuay(
        *monAnalyse,
        InterpreteBalises(DonneTableBalisesPanneauEdition(),
                          _Tr("Si cette case est cochée, les dictionnaires et le correcteur reconnaissent ce mot.<br/><br/>Si "
                              "cette case est décochée, les dictionnaires affichent ce mot, mais le correcteur ne l’utilise "
                              "pas pour son analyse. Cette option est recommandée lors de l’ajout d’un mot qu’Quillane "
                              "connait déjà, afin d’éviter le dédoublement des analyses.")));
    monAlerte = new QLabel(monConteneurAutres);
    autres->addWidget(monAnalyse);
    autres->addStretch();
    autres->addWidget(monAlerte);
    document->addWidget(monConteneurAutres);
    document->addStretch();
    // Done once the document has its layout and its rows: Qt asks that the layout be in place
    // before the widget is given to the scroll area.
    monPanneauEdition->setWidget(monDocument);

    // User actions.
    connect(monGraphie, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The property marks a typing session. The first edit sends CommenceSaisieGraphie, and the
        // following ones send GraphieModifiee alone until editing finishes. Typing "ab" thus gives
        // one start and two changes.
        if (!monGraphie->property("enSaisie").toBool()) {
            monGraphie->setProperty("enSaisie", true);
            monImpl->CommenceSaisieGraphie();
        }
        monImpl->GraphieModifiee(DepuisQString(t));
    });
    // Return also ends editing when nothing was typed, so TermineSaisieGraphie can arrive without
    // a CommenceSaisieGraphie before it.
    connect(monGraphie, &QLineEdit::editingFinished, this, [this] {
        monGraphie->setProperty("enSaisie", false);
        monImpl->TermineSaisieGraphie();
    });
    // activated is emitted for a user's choice and not for setCurrentIndex, so the Actualise
    // methods can move the three lists without sending a change back. The value passed on is the
    // item's data, a category number or a language mask, not its position.
    connect(monCategorie, &QComboBox::activated, this,
            [this](int i) { monImpl->ChangementCategorie(monCategorie->itemData(i).toUInt()); });
    connect(monBoutonLangue, &QComboBox::activated, this,
            [this](int i) { monImpl->ChangementLangue(monBoutonLangue->itemData(i).toUInt()); });
    connect(monBoutonLangueDefinition, &QComboBox::activated, this,
            [this](int i) { monImpl->ChangementLangueDefinition(monBoutonLangueDefinition->itemData(i).toUInt()); });
    connect(monAnalyse, &QCheckBox::clicked, this, [this](bool coche) { monImpl->ChangementAnalyse(coche); });
    // Unlike the signals used above, textChanged also fires when the program replaces the text.
    // The enActualisation property, raised by ActualiseDefinition around its setPlainText, keeps a
    // redraw from being reported as an edit by the user.
    connect(monDefinition, &QPlainTextEdit::textChanged, this, [this] {
        if (!monDefinition->property("enActualisation").toBool())
            monImpl->DefinitionModifiee(DepuisQString(monDefinition->toPlainText()));
    });
    ajusteEtatActifTous();
}

PanneauEditionVC::~PanneauEditionVC() {
    // The focus leaves the spelling field while the widgets are deleted, after this panel's own parts are
    // gone: its end of editing must no longer reach them.
    for (QObject* enfant : findChildren<QObject*>())
        enfant->disconnect(this);
    // The views outlive this part of the panel while they are deleted: no layout reaches it any more.
    monRacine->setDelegue(nullptr);
    // The views to detach are those that were given this panel as delegate: the root, the
    // attribute area and the inside of each titled group. A new call to setDelegue(this) needs its
    // counterpart here.
    monConteneurAttributs->setDelegue(nullptr);
    for (auto& [indice, paire] : mapPanneaux)
        paire.second->setDelegue(nullptr);
}

// ---- Layout

QSize PanneauEditionVC::tailleLayout(const DCLayoutView& vue) const {
    // Hidden sections take no room. isHidden reads the widget's own flag, so the result is right
    // even before the window is on screen. effectueLayout filters in the same way, and the two
    // must stay alike or the reserved size would no longer match the frames.
    if (&vue == monConteneurAttributs) {
        std::vector<QSize> tailles;
        for (QWidget* sousVue : monConteneurAttributs->DonneSousVues())
            if (!sousVue->isHidden())
                tailles.push_back(sousVue->sizeHint());
        return disposition_panneau_edition::DisposeSections(tailles).taille;
    }
    // The root wants the height of the scroll area plus that of the alert box. The box counts with
    // the height it got from its last layout, and for nothing when hidden.
    if (&vue == monRacine) {
        const int boite = monPanneauAlerte->isHidden() ? 0 : monPanneauAlerte->height();
        return monPanneauEdition->sizeHint() + QSize(0, boite);
    }
    return {};
}

QSize PanneauEditionVC::tailleMinimaleLayout(const DCLayoutView& vue) const {
    // The root shrinks: the editing area scrolls.
    return &vue == monRacine ? QSize(0, 0) : tailleLayout(vue);
}

void PanneauEditionVC::effectueLayout(DCLayoutView& vue, const QRect& cadre) {
    using namespace disposition_panneau_edition;
    // The two vectors grow together so that frame i belongs to visible section i. DisposeSections
    // works from an origin of its own, and the translation moves the result into the frame
    // received: with a frame starting at (5, 10), a section at (100, 0) goes to (105, 10).
    if (&vue == monConteneurAttributs) {
        std::vector<QWidget*> visibles;
        std::vector<QSize> tailles;
        for (QWidget* sousVue : monConteneurAttributs->DonneSousVues())
            if (!sousVue->isHidden()) {
                visibles.push_back(sousVue);
                tailles.push_back(sousVue->sizeHint());
            }
        const RangeeSections rangee = DisposeSections(tailles);
        for (std::size_t i = 0; i < visibles.size(); ++i)
            visibles[i]->setGeometry(rangee.cadres[i].translated(cadre.topLeft()));
        return;
    }
    // The inside of a titled group also has this panel as delegate, but there is nothing to place
    // by hand in it; didLayout deals with it.
    if (&vue != monRacine)
        return;
    if (monPanneauAlerte->isHidden()) {
        monPanneauEdition->setGeometry(cadre);
        return;
    }
    // The button's height counts even when it is hidden.
    const QSize bouton = monAlerteBouton->sizeHint();
    // The button's own flag is what matters here. It says whether afficheAlerte wanted the button,
    // whatever the visibility of its parents.
    const bool avecBouton = !monAlerteBouton->isHidden();
    const int largeur = DonneLargeurMessage(cadre.width() + 2, avecBouton, bouton.width());
    // The message wraps, so its height depends on its width: the width must be settled first, then
    // the height, then the whole arrangement. monAlerteVide lets the calculation tell an empty
    // message apart.
    const int hauteurMessage = DonneHauteurMessage(monAlerteVide,
                                                   monAlerteMessage->heightForWidth(largeur), cadre.height());
    const DispositionAlerte d = DisposeAlerte(cadre.size(), hauteurMessage, bouton, avecBouton);
    // The box and the scroll area are children of the root and need the frame's offset. The icon,
    // message and button are children of the box, so their rectangles are used as they are;
    // translating them would count the offset twice.
    monPanneauAlerte->setGeometry(d.boite.translated(cadre.topLeft()));
    monAlerteIcone->setGeometry(d.icone);
    monAlerteMessage->setGeometry(d.message);
    monAlerteBouton->setGeometry(d.bouton);
    monPanneauEdition->setGeometry(d.defilement.translated(cadre.topLeft()));
}

void PanneauEditionVC::didLayout(DCLayoutView& vue) {
    // The container inside a titled group's box: the box is never narrower than the group's title.
    for (const auto& [indice, paire] : mapPanneaux)
        if (paire.second == &vue) {
            // A titled group is a stack of two views, its title and then its box, and this view
            // lies in the box. With a title 140 wide over contents that need 114, margins
            // included, the box gets a minimum width of 140. The size and identity checks leave a
            // stack of another shape alone.
            QWidget* boite = vue.parentWidget();
            const std::vector<QWidget*> elements = paire.first->DonneSousVues();
            if (boite && elements.size() == 2 && elements[1] == boite)
                boite->setMinimumWidth(elements[0]->sizeHint().width());
        }
}

// The lists need the controller, which the constructor does not require, so they are filled at the
// first redraw that finds one. The flag makes this happen once: a second pass would add every
// language again. Callers run it before they look for a mask in the lists.
void PanneauEditionVC::ConstruisLangues() {
    if (monLanguesConstruites || !ctrlFen())
        return;
    monLanguesConstruites = true;
    monNbLanguesUtilisables = 0;
    for (const auto& langue : ctrlFen()->DonneListeLangues()) {
        monBoutonLangue->addItem(VersQString(CtrlFenetreDicoPerso::DonneNomLangue(langue.masque)), langue.masque);
        if (LangueEstActive(LanguePourMasque(langue.masque)))
            ++monNbLanguesUtilisables;
        // A definition is written for one language at a time, so the mask covering both is offered
        // for the word but not for its definition.
        if (langue.masque != kMasqueBilingue)
            monBoutonLangueDefinition->addItem(VersQString(CtrlFenetreDicoPerso::DonneNomLangue(langue.masque)), langue.masque);
    }
    // With fewer than three usable languages there is nothing to choose.
    monBoutonLangue->setVisible(monNbLanguesUtilisables >= 3);
    monBoutonLangueDefinition->setEnabled(monNbLanguesUtilisables > 2);
}

// ---- Enabled state

void PanneauEditionVC::ajusteEtatActif(QWidget* controle) {
    // Three conditions are combined: the global switch, the control's own entry, and the switch of
    // the panels, from which spelling and category are exempt. A control without an entry counts
    // as enabled. With the global switch on and the panels off, the spelling can still be typed
    // while the language list is grey; with the global switch off, everything handled here is
    // disabled.
    const auto it = activationsIndividuelles.find(controle);
    const bool individuel = it == activationsIndividuelles.end() || it->second;
    const bool toujours = controle == monGraphie || controle == monCategorie;
    controle->setEnabled(monActivationGlobale && individuel && (toujours || monActivationPanneaux));
}

// The definition is made read-only instead of disabled, so its text can still be scrolled and
// selected. It therefore has its own method and must not go through ajusteEtatActif, which would
// disable it.
void PanneauEditionVC::ajusteEtatActifDefinition() {
    const auto it = activationsIndividuelles.find(monDefinition);
    const bool actif = monActivationGlobale && monActivationPanneaux &&
                       (it == activationsIndividuelles.end() || it->second);
    monDefinition->setReadOnly(!actif);
    QPalette palette = monDefinition->palette();
    palette.setColor(QPalette::Text, actif ? QColor(Qt::black) : palette.color(QPalette::Disabled, QPalette::Text));
    monDefinition->setPalette(palette);
}

// To be called after either shared switch changes, since the controls do not watch them. The
// language list of the definition is not included: ConstruisLangues sets its state.
void PanneauEditionVC::ajusteEtatActifTous() {
    for (QWidget* controle : {static_cast<QWidget*>(monGraphie), static_cast<QWidget*>(monCategorie),
                              static_cast<QWidget*>(monBoutonLangue), static_cast<QWidget*>(monAnalyse)})
        ajusteEtatActif(controle);
    for (const auto& [trait, bouton] : mapAttributs)
        ajusteEtatActif(bouton);
    ajusteEtatActifDefinition();
}

// ---- Attributes

BoutonAttribut* PanneauEditionVC::boutonAvecTrait(int trait) const {
    const auto it = mapAttributs.find(trait);
    return it == mapAttributs.end() ? nullptr : it->second;
}

QWidget* PanneauEditionVC::panneauConteneurAvecTrait(int indice) const {
    const auto it = mapPanneaux.find(indice);
    return it == mapPanneaux.end() ? nullptr : it->second.first;
}

DCLayoutView* PanneauEditionVC::conteneurPour(bool sous, int parent) const {
    if (!sous)
        return monConteneurAttributsPrincipaux;
    const auto it = mapPanneaux.find(parent);
    // A sub-attribute without a panel of its parent stays in the main column.
    return it == mapPanneaux.end() ? monConteneurAttributsPrincipaux : it->second.second;
}

BoutonAttribut* PanneauEditionVC::creeBouton(const AttributPanneau& a, bool coche, bool sous, int parent, bool radio) {
    DCLayoutView* conteneur = conteneurPour(sous, parent);
    auto* bouton = new BoutonAttribut(a, radio, conteneur);
    bouton->setCoche(coche);
    connect(bouton, &BoutonAttribut::clique, this, [this, bouton] { changeAttribut(bouton); });
    // A sub-section is created hidden and opens here, when it receives a button and its parent
    // button is already checked. The parent button must therefore be built before its
    // sub-attributes; otherwise the section would stay closed although the parent is checked.
    if (sous)
        if (BoutonAttribut* parentBouton = boutonAvecTrait(parent); parentBouton && parentBouton->estCoche())
            if (QWidget* panneau = panneauConteneurAvecTrait(parent))
                panneau->show();
    conteneur->ajouteSousVue(bouton);
    // Registered under its trait so that later children and changeAttribut can find it. A trait
    // built twice would leave the map pointing to the second button.
    mapAttributs[a.trait] = bouton;
    ajusteEtatActif(bouton);
    return bouton;
}

DCLayoutView* PanneauEditionVC::creePanneauAvecTitre(const UniChaine& titre, int indice, bool cache) {
    // One panel per index: a second request returns the existing one, and its title and cache
    // arguments have no effect.
    if (const auto it = mapPanneaux.find(indice); it != mapPanneaux.end())
        return it->second.first;
    // The stack has no parent yet. The caller must place it in the attribute area or in the main
    // column, which is what separates a sub-section from a group.
    DCLayoutView* panneau = DCLayoutView::vueAvecLayoutLineaire(1, true, 4);
    auto* etiquette = new QLabel(VersQString(titre), panneau);
    QFont gras = PolicePetite();
    gras.setBold(true);
    etiquette->setFont(gras);
    auto* boite = new QFrame(panneau);
    boite->setObjectName(QStringLiteral("boiteAttributs"));
    // The box's line: white 193/255, rounded by 5.
    boite->setStyleSheet(QStringLiteral("#boiteAttributs { border: 1px solid rgb(193, 193, 193); border-radius: 5px; }"));
    auto* marges = new QVBoxLayout(boite);
    marges->setContentsMargins(12, 12, 12, 12);
    DCLayoutView* interieur = DCLayoutView::vueAvecLayoutLineaire(1, true, kEspaceColonne, boite);
    interieur->setDelegue(this);
    marges->addWidget(interieur);
    panneau->ajouteSousVue(etiquette);
    panneau->ajouteSousVue(boite);
    // Only hidden here: shown while it has no parent yet, it would become a window of its own; placed
    // in its container, it shows with it.
    if (cache)
        panneau->hide();
    // The first view is the whole stack, shown, hidden or deleted as one; the second is the inside
    // of its box, where buttons go. Mixing them up would put buttons outside the border.
    mapPanneaux[indice] = {panneau, interieur};
    return panneau;
}

// Runs after the button's state has changed. A trait with a panel opens or closes it; one without
// a panel enables or disables its dependants, which keep their check marks. Radio siblings are
// then switched off, and the logic is told last.
void PanneauEditionVC::changeAttribut(BoutonAttribut* bouton) {
    const bool on = bouton->estCoche();
    const int trait = bouton->trait();
    if (QWidget* panneau = panneauConteneurAvecTrait(trait)) {
        panneau->setVisible(on);
    } else if (const auto it = mapTraits.find(trait); it != mapTraits.end()) {
        for (const int dependant : it->second)
            if (BoutonAttribut* b = boutonAvecTrait(dependant)) {
                activationsIndividuelles[b] = on;
                ajusteEtatActif(b);
            }
    }
    if (on)
        if (const auto groupe = mapParentRadio.find(trait); groupe != mapParentRadio.end()) {
            // The others of the group go off through their own action, so that their sections close
            // and the logic hears of it.
            const std::vector<BoutonAttribut*> freres = mapGroupesRadio[groupe->second];
            for (BoutonAttribut* autre : freres)
                if (autre != bouton && autre->estCoche()) {
                    // setCoche emits no click, hence the explicit call. It goes one level deep,
                    // because a button going off skips the group step. If 10 is checked and the
                    // user picks 11, the logic hears (10, off) and then (11, on), so it is not
                    // told of two choices at once.
                    autre->setCoche(false);
                    changeAttribut(autre);
                }
        }
    monImpl->ChangeAttribut(trait, on);
    ajusteHauteurAttributs();
}

void PanneauEditionVC::ajusteHauteurAttributs() {
    // Buttons went into stacks already placed: every stack is fitted again, the deepest first, then
    // the area's rules read the sections' sizes.
    DCLayoutView::ajusteTailleEnProfondeur(*monConteneurAttributs);
    monConteneurAttributs->layoutSiNecessaire();
}

void PanneauEditionVC::accepterMorpho() {
    if (ctrlFen())
        ctrlFen()->DispatcheActionDicoPerso(kActionAccepterFlexion);
}

PanneauFlexionVC* PanneauEditionVC::panneauFlexion(int sorte) const {
    const auto it = mapPanneauFlexion.find(sorte);
    return it == mapPanneauFlexion.end() ? nullptr : it->second;
}

// ---- Alerts

void PanneauEditionVC::afficheAlerte(const std::vector<DAlerteInfo>& messages) {
    const UniChaine texte = CtrlFenetreDicoPerso::DonneTexteMessages(messages);
    // Kept for effectueLayout, which runs later and needs to know that the message is empty.
    monAlerteVide = texte.EstVide();
    MetsEtiquetteRiche(*monAlerteMessage, texte);
    // The first message alone decides whether the accept button appears. Testing for an empty list
    // first protects front(). The button's visibility is set before the layout is requested,
    // because the message width depends on it.
    const bool accepter = !messages.empty() && messages.front().DonneTypeDialogue() == 1;
    monAlerteBouton->setVisible(accepter);
    monPanneauAlerte->show();
    monRacine->layoutSiNecessaire();
}

void PanneauEditionVC::cacheAlerte() {
    monPanneauAlerte->hide();
    monRacine->layoutSiNecessaire();
}

// ---- The logic's drawing side

void PanneauEditionImpl::PreparePourActualisation() {
    // The field stays silent until TermineActualisation, so the two calls must come in pairs:
    // without the second, typing would no longer reach the logic.
    monVC->monGraphie->blockSignals(true);
    for (const auto& [sorte, p] : monVC->mapPanneauFlexion)
        p->vueAbs()->PreparePourActualisation();
}

void PanneauEditionImpl::TermineActualisation() {
    // The inflection panels finish first, and the spelling field is heard again last.
    for (const auto& [sorte, p] : monVC->mapPanneauFlexion)
        p->vueAbs()->TermineActualisation();
    monVC->monGraphie->blockSignals(false);
}

void PanneauEditionImpl::ActualiseGraphie() {
    if (DonneCtrl()) {
        const QString texte = VersQString(DonneCtrl()->DonneMotCourant()->Forme());
        // Typing goes on: the text is replaced in place, the cursor kept.
        if (monVC->monGraphie->text() != texte) {
            // The blocker puts back the state it found. Inside a Prepare/Termine pair the field
            // therefore stays blocked after this call, where a plain blockSignals(false) would
            // have reopened it too early.
            const QSignalBlocker bloque(monVC->monGraphie);
            monVC->monGraphie->setText(texte);
        }
    }
}

void PanneauEditionImpl::ActualiseDefinition() {
    CtrlFenetreDicoPerso* ctrl = DonneCtrl();
    if (!ctrl)
        return;
    // The language list must be filled before findData searches it. A mask that is absent gives
    // -1, which leaves the list with no selection.
    monVC->ConstruisLangues();
    const unsigned masque = DonneMasqueLangueDefinition();
    monVC->monBoutonLangueDefinition->setVisible(ctrl->MotCourantEstBilingue());
    if (ctrl->MotCourantEstBilingue())
        monVC->monBoutonLangueDefinition->setCurrentIndex(monVC->monBoutonLangueDefinition->findData(masque));
    const auto& definitions = ctrl->DonneMotCourant()->DonneDefinitions();
    // A word without a definition in this language shows an empty field, not the text of the
    // previous word.
    const auto it = definitions.find(static_cast<eLangue>(LanguePourMasque(masque)));
    monVC->monDefinition->setProperty("enActualisation", true);
    monVC->monDefinition->setPlainText(it == definitions.end() ? QString() : VersQString(it->second));
    monVC->monDefinition->setProperty("enActualisation", false);
    monVC->ajusteEtatActifDefinition();
}

void PanneauEditionImpl::ActualiseLangue() {
    monVC->ConstruisLangues();
    // For a default word, the list keeps its current choice.
    if (DonneCtrl() && !DonneCtrl()->MotCourantEstParDefaut())
        monVC->monBoutonLangue->setCurrentIndex(
            monVC->monBoutonLangue->findData(DonneCtrl()->DonneMotCourant()->DonneMasqueLangue()));
}

void PanneauEditionImpl::RemplisLesCategs(unsigned masque) {
    QComboBox* categorie = monVC->monCategorie;
    categorie->clear();
    // English has its own list; any other result of LanguePourMasque uses the French one. Each
    // item carries its category number, which both the user's choice and ActualiseCateg rely on.
    const eLangue langue = LanguePourMasque(masque) == kAnglais ? kAnglais : kFrancais;
    for (const auto& c : DonneCtrl()->DonneListeCategs(langue))
        categorie->addItem(VersQString(CtrlFenetreDicoPerso::DonneNomCateg(langue, c.numero)), c.numero);
}

void PanneauEditionImpl::ActualiseCateg() {
    // The list must already hold the categories of the word's language. A number it does not
    // contain gives index -1 and no selection.
    monVC->monCategorie->setCurrentIndex(monVC->monCategorie->findData(DonneCtrl()->DonneMotCourant()->DonneNoCategorie()));
}

void PanneauEditionImpl::ActualiseCocheAnalyse(bool coche) { monVC->monAnalyse->setChecked(coche); }

void PanneauEditionImpl::Desactive(bool desactive) {
    monVC->monActivationGlobale = !desactive;
    monVC->ajusteEtatActifTous();
}

void PanneauEditionImpl::CacheTousLesControles(bool cache) { monVC->monRacine->setVisible(!cache); }

// Sets the panels' switch, while Desactive sets the global one; they are independent, and a
// control needs both unless it is exempt. When the panels go off, the focus moves to the spelling
// field, one of the controls this switch leaves alone.
void PanneauEditionImpl::ActiveTousLesComposants(bool actif) {
    monVC->monActivationPanneaux = actif;
    monVC->ajusteEtatActifTous();
    if (!monVC->mapPanneauFlexion.empty())
        ActualisePanneauxFlexions();
    if (!actif)
        monVC->monGraphie->setFocus();
}

void PanneauEditionImpl::AfficheAlerte(const std::vector<DAlerteInfo>& messages) { monVC->afficheAlerte(messages); }
void PanneauEditionImpl::CacheLesAlertes() { monVC->cacheAlerte(); }
void PanneauEditionImpl::CacheMessageModificationsNonValides() { monVC->cacheAlerte(); }

void PanneauEditionImpl::ActualiseIconeAlerte(unsigned char etat) {
    // States 1 to 3 show the warning sign with its message; 0, 4 and above clear both.
    if (etat >= 1 && etat <= 3)
        monVC->monAlerte->setPixmap(monVC->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(14, 14));
    else
        monVC->monAlerte->clear();
    monVC->monAlerte->setToolTip(etat >= 1 && etat <= 3 && DonneCtrl()
                                     ? VersQString(DonneCtrl()->DonneMessageEtatMot(*DonneCtrl()->DonneMotCourant()))
                                     : QString());
}

void PanneauEditionImpl::VidePanneauAttributs() {
    PanneauEditionVC& vc = *monVC;
    // Only the main column stays, emptied.
    for (auto& [indice, paire] : vc.mapPanneaux) {
        // Deleting the stack also deletes its title, its box and the buttons inside, while
        // mapPanneaux still lists it. Detaching the delegate first keeps a late layout from
        // bringing didLayout back into that map.
        paire.second->setDelegue(nullptr);
        delete paire.first;
    }
    // Some of these buttons were just deleted with their group, so the pointers serve as keys here
    // and must not be followed. The entries have to go: a new button created at the same address
    // would inherit the old one's state.
    for (auto& [trait, bouton] : vc.mapAttributs)
        vc.activationsIndividuelles.erase(bouton);
    vc.monConteneurAttributsPrincipaux->VideSousVues();
    vc.monConteneurAttributsPrincipaux->layoutLineaire()->MetsEspacement(kEspaceColonne);
    vc.mapAttributs.clear();
    vc.mapPanneaux.clear();
    vc.mapTraits.clear();
    vc.mapParentRadio.clear();
    vc.mapGroupesRadio.clear();
}

void PanneauEditionImpl::ConstruisBoutonRadio(const AttributPanneau& a, bool coche, bool sous, int parent) {
    BoutonAttribut* bouton = monVC->creeBouton(a, coche, sous, parent, true);
    // Buttons built with the same parent number form one exclusive group, wherever they are
    // placed. Traits 5 and 6 under parent 3 give 5 to 3 and 6 to 3 in one map, and both buttons
    // under 3 in the other.
    monVC->mapParentRadio[a.trait] = parent;
    monVC->mapGroupesRadio[parent].push_back(bouton);
}

void PanneauEditionImpl::ConstruisCaseACocher(const AttributPanneau& a, bool coche, bool sous, int parent) {
    monVC->creeBouton(a, coche, sous, parent, false);
}

void PanneauEditionImpl::ConstruisCaseACocherIndentee(const AttributPanneau& a, bool coche, int parent) {
    // Under a titled group the box holds it; under a button it is indented below that button.
    const bool dansGroupe = monVC->mapPanneaux.count(parent) != 0;
    BoutonAttribut* bouton = monVC->creeBouton(a, coche, dansGroupe, parent, false);
    if (BoutonAttribut* parentBouton = monVC->boutonAvecTrait(parent)) {
        // The box starts enabled only if its parent is checked, and changeAttribut then keeps it
        // so. If the parent number has no button, no entry is made and the box stays enabled.
        monVC->activationsIndividuelles[bouton] = parentBouton->estCoche();
        monVC->ajusteEtatActif(bouton);
    }
    if (!dansGroupe)
        bouton->setContentsMargins(20, 0, 0, 0);
    // Recorded by trait, not by pointer; changeAttribut uses this list when the parent has no
    // panel of its own.
    monVC->mapTraits[parent].push_back(a.trait);
}

void PanneauEditionImpl::ConstruisSousSection(const UniChaine& titre, int indice) {
    // Placed beside the main column and hidden at first; creeBouton or changeAttribut shows it
    // when the parent is checked.
    monVC->monConteneurAttributs->ajouteSousVue(monVC->creePanneauAvecTitre(titre, indice, true));
}

void PanneauEditionImpl::ConstruisGroupeSeparateur(const UniChaine& titre, int indice) {
    monVC->monConteneurAttributsPrincipaux->ajouteSousVue(monVC->creePanneauAvecTitre(titre, indice, false));
    // The wider spacing applies to the whole column, including buttons already in it, and lasts
    // until the area is emptied.
    monVC->monConteneurAttributsPrincipaux->layoutLineaire()->MetsEspacement(kEspaceColonneAvecGroupes);
}

// To be called once all the attributes are built, since the construction methods do not fit the
// stacks again themselves.
void PanneauEditionImpl::FinalisePanneauAttributs() { monVC->ajusteHauteurAttributs(); }

std::vector<int> PanneauEditionImpl::DonneSortesPanneauFlexions(const Mot& mot) {
    std::vector<int> sortes;
    for (const auto& [sorte, p] : monVC->mapPanneauFlexion)
        sortes.push_back(sorte);
    const int sorte = mot.PanneauFlexions();
    if (monVC->mapPanneauFlexion.count(sorte))
        return sortes;
    // A panel is created the first time a word needs its kind, then kept for later words; the
    // inflection container owns it as its parent. An empty one is recorded too, but stays hidden
    // and outside the stack.
    auto* panneau = new PanneauFlexionVC(*monVC, sorte, DonneCtrl(), monVC->monConteneurFlexion);
    monVC->mapPanneauFlexion[sorte] = panneau;
    if (panneau->estVide()) {
        panneau->hide();
    } else {
        monVC->monPileFlexions->addWidget(panneau);
        sortes.push_back(sorte);
    }
    return sortes;
}

PanneauFlexionAbs* PanneauEditionImpl::DonnePanneauFlexion(int sorte) {
    // Gives null for a kind whose panel has not been created by DonneSortesPanneauFlexions.
    PanneauFlexionVC* panneau = monVC->panneauFlexion(sorte);
    return panneau ? panneau->vueAbs() : nullptr;
}
