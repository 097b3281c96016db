/*
 * Builds the corrector's context bar and keeps its labels, buttons and menus in step with the
 * controller. State flows one way: setters and the ajuste methods read the controller or store a
 * value, have ContenuBarreContextuelle decide what to show, and apply the answer to the widgets.
 * Commands flow back to the controller through the slots, some of them delayed until the current
 * event is over. The check marks of the two settings menus are the source of their buttons' faces,
 * so validateMenuItem has to run before menuDidClose. Without a controller the bar shows defaults
 * and its correction commands do nothing.
 */
#include "correcteur/fenetre/qt/BarreContextuelle.h"

#include "application/Appli.h"
#include "application/texteurs/AgentTexteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCBoutonTexteYosemite.h"
#include "vitrane/ImageCommuneQt.h"
#include "vitrane/ImagesNommees.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

using Contenu = ContenuBarreContextuelle;

// Dynamic property that holds an item's eAction. The item's data() is kept for its tag or language
// mask.
constexpr const char* kProprieteAction = "actionBarre";
constexpr int kTailleIcone = 16;

// The rich text a label shows for an attributed text.
QString VersHtml(const TexteAttribue& texte) {
    // The document serves only as a converter from attributed text to the HTML that a QLabel
    // accepts.
    QTextDocument document;
    RemplisQTextDocument(document, texte);
    return document.toHtml();
}

// A null item gives 0, the same as an item whose data was never set.
int TagDe(const QAction* element) {
    return element ? element->data().toInt() : 0;
}

// An item without the property, such as the hidden face of the language menu, reads as the value
// 0.
BarreContextuelle::eAction ActionDe(const QAction* element) {
    return element ? static_cast<BarreContextuelle::eAction>(element->property(kProprieteAction).toInt())
                   : BarreContextuelle::kActionAucune;
}

QToolButton* BoutonMenu(QWidget* parent, const char* nom) {
    auto* bouton = new QToolButton(parent);
    bouton->setObjectName(QLatin1String(nom));
    // With InstantPopup a press opens the menu at once, and the button sends no click of its own.
    bouton->setPopupMode(QToolButton::InstantPopup);
    bouton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bouton->setAutoRaise(true);
    return bouton;
}

} // namespace

const QString& BarreContextuelle::TexteAlertesMasquees() {
    // Made once, in the interface language of the first bar.
    static const QString texte = _TrQ("Alertes masquées");
    return texte;
}

BarreContextuelle::BarreContextuelle(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("barreContextuelle"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(8, 3, 8, 3);
    disposition->setSpacing(12);

    // Left: the document line or the mail-check bar, one at a time.
    monConteneurGauche = new QWidget(this);
    monConteneurGauche->setObjectName(QStringLiteral("conteneurGauche"));
    auto* gauche = new QHBoxLayout(monConteneurGauche);
    gauche->setContentsMargins(0, 0, 0, 0);
    gauche->setSpacing(0);

    maBarreInfosTexteur = new QWidget(monConteneurGauche);
    maBarreInfosTexteur->setObjectName(QStringLiteral("barreInfosTexteur"));
    auto* infos = new QHBoxLayout(maBarreInfosTexteur);
    infos->setContentsMargins(0, 0, 0, 0);
    infos->setSpacing(5);
    monIconeTexteur = new QLabel(maBarreInfosTexteur);
    monIconeTexteur->setObjectName(QStringLiteral("iconeTexteur"));
    monIconeTexteur->setFixedSize(kTailleIcone, kTailleIcone);
    // Stays hidden until afficheInfosTexteur receives a usable icon.
    monIconeTexteur->hide();
    monChampNomTexteur = new QLabel(maBarreInfosTexteur);
    monChampNomTexteur->setObjectName(QStringLiteral("champNomTexteur"));
    // The text comes from VersHtml, so the format is fixed rather than left to QLabel's detection.
    monChampNomTexteur->setTextFormat(Qt::RichText);
    infos->addWidget(monIconeTexteur);
    infos->addWidget(monChampNomTexteur);

    maBarreQuilOups = new QWidget(monConteneurGauche);
    maBarreQuilOups->setObjectName(QStringLiteral("barreQuilOups"));
    auto* quilOups = new QHBoxLayout(maBarreQuilOups);
    quilOups->setContentsMargins(0, 0, 0, 0);
    quilOups->setSpacing(6);
    monLogoQuilOups = new QLabel(maBarreQuilOups);
    monLogoQuilOups->setObjectName(QStringLiteral("logoQuilOups"));
    auto* envoyer = new DCBoutonTexteYosemite(_TrQ("Envoyer le courriel"), maBarreQuilOups);
    envoyer->setObjectName(QStringLiteral("boutonEnvoyerCourriel"));
    envoyer->setToolTip(_TrQ("Envoyer le courriel corrigé et fermer le correcteur"));
    auto* retour = new DCBoutonTexteYosemite(_TrQ("Revenir au courriel"), maBarreQuilOups);
    retour->setObjectName(QStringLiteral("boutonRetourAuTexteur"));
    retour->setToolTip(_TrQ("Fermer le correcteur sans envoyer le courriel"));
    // `this` as context ends the connection with the bar. The slots return at once and do their
    // work from a timer.
    connect(envoyer, &QAbstractButton::clicked, this, [this] { envoyerCourriel(); });
    connect(retour, &QAbstractButton::clicked, this, [this] { retourAuTexteur(); });
    quilOups->addWidget(monLogoQuilOups);
    quilOups->addWidget(envoyer);
    quilOups->addWidget(retour);

    gauche->addWidget(maBarreInfosTexteur);
    gauche->addWidget(maBarreQuilOups);
    disposition->addWidget(monConteneurGauche);
    disposition->addStretch(1);

    // Centre: the statistics field, then the group of buttons.
    monChampStats = new QLabel(this);
    monChampStats->setObjectName(QStringLiteral("champStats"));
    monChampStats->setTextFormat(Qt::RichText);
    disposition->addWidget(monChampStats);
    // CreeCentre also sets mesOngletsCentre and the buttons inside it, so it has to run before the
    // hide() below and before any ajuste method.
    disposition->addWidget(CreeCentre());
    disposition->addStretch(1);

    // Loading: the centre hidden until there is something to show, the left part the document line.
    mesOngletsCentre->hide();
    afficherBarreQuilOups(false);
}

BarreContextuelle::~BarreContextuelle() = default;

// Creates the centre group and wires its menus. Widgets and menus get a Qt parent, so the bar's
// destruction frees them without explicit deletes.
QWidget* BarreContextuelle::CreeCentre() {
    mesOngletsCentre = new QWidget(this);
    mesOngletsCentre->setObjectName(QStringLiteral("ongletsCentre"));
    auto* centre = new QHBoxLayout(mesOngletsCentre);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(4);

    // The language button: a pull-down whose first item stands for its face.
    monBoutonMenuLangue = BoutonMenu(mesOngletsCentre, "boutonMenuLangue");
    monBoutonMenuLangue->setText(_TrQ("Langues"));
    monBoutonMenuLangue->setToolTip(_TrQ("Choisir les langues à corriger"));
    monMenuLangue = new QMenu(monBoutonMenuLangue);
    // The invisible face has to be added before the choices: menuNeedsUpdate relies on it being at
    // index 0 and the three languages at 1 to 3.
    QAction* face = monMenuLangue->addAction(QString());
    face->setVisible(false);
    AjouteChoixLangues(monMenuLangue);
    monBoutonMenuLangue->setMenu(monMenuLangue);
    // The check marks are read from the controller each time the menu opens, so a change of
    // languages made elsewhere needs no notice to this menu.
    connect(monMenuLangue, &QMenu::aboutToShow, this, [this] { menuNeedsUpdate(monMenuLangue); });

    monBoutonUsage = BoutonMenu(mesOngletsCentre, "boutonUsage");
    monMenuUsage = new QMenu(monBoutonUsage);
    RemplisMenuUsage();
    monBoutonUsage->setMenu(monMenuUsage);

    monBoutonTypographie = BoutonMenu(mesOngletsCentre, "boutonTypographie");
    monMenuTypographie = new QMenu(monBoutonTypographie);
    RemplisMenuTypographie();
    monBoutonTypographie->setMenu(monMenuTypographie);

    // Validated as they are about to show, their button's face renewed as they close.
    for (QMenu* menu : {monMenuUsage, monMenuTypographie}) {
        // `menu` is captured by value because the loop variable is gone by the time the signals
        // arrive.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* element : menu->actions())
                if (!element->isSeparator())
                    validateMenuItem(element);
        });
        connect(menu, &QMenu::aboutToHide, this, [this, menu] { menuDidClose(menu); });
        // One handler serves the items of both menus and tells them apart by tag. The language
        // items have a connection each instead.
        connect(menu, &QMenu::triggered, this, [this](QAction* element) { cmdMenuReglages(element); });
    }

    monBoutonToutCorriger = new DCBoutonTexteYosemite(_TrQ("Tout corriger"), mesOngletsCentre);
    monBoutonToutCorriger->setObjectName(QStringLiteral("boutonToutCorriger"));
    monBoutonToutCorriger->MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
    monBoutonToutCorriger->setToolTip(_TrQ("Corriger toutes les détections de typographie"));
    monBoutonToutRetablir = new DCBoutonTexteYosemite(_TrQ("Tout rétablir"), mesOngletsCentre);
    monBoutonToutRetablir->setObjectName(QStringLiteral("boutonToutRetablir"));
    monBoutonToutRetablir->MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
    monBoutonToutRetablir->setToolTip(_TrQ("Annuler toutes les corrections de typographie"));
    connect(monBoutonToutCorriger, &QAbstractButton::clicked, this, [this] { toutCorrigerTypo(); });
    connect(monBoutonToutRetablir, &QAbstractButton::clicked, this, [this] { toutDecorrigerTypo(); });
    // Both stay hidden until ajusteBoutonsReglRapide finds that they apply to the current mode and
    // commands.
    monBoutonToutCorriger->hide();
    monBoutonToutRetablir->hide();

    centre->addWidget(monBoutonMenuLangue);
    centre->addWidget(monBoutonUsage);
    centre->addWidget(monBoutonTypographie);
    centre->addWidget(monBoutonToutCorriger);
    centre->addWidget(monBoutonToutRetablir);
    return mesOngletsCentre;
}

// Adds a checkable settings item. The tag decides what the item does in ExecuteCmdMenuReglages,
// and the action property lets cmdMenuReglages and validateMenuItem recognise it. An empty `bulle`
// leaves Qt's default tip, which is made from the title.
QAction* BarreContextuelle::AjouteElementReglage(QMenu* menu, const QString& titre, int tag,
                                                 const QString& bulle) {
    QAction* element = menu->addAction(titre);
    element->setData(tag);
    element->setCheckable(true);
    element->setProperty(kProprieteAction, kActionCmdMenuReglages);
    if (!bulle.isEmpty())
        element->setToolTip(bulle);
    return element;
}

// Tags 2, 3 and 4 go unchanged to ChoisisJeuDeReglages when their item is chosen, so renumbering
// them would select another set. The two named tags are handled apart.
void BarreContextuelle::RemplisMenuUsage() {
    AjouteElementReglage(monMenuUsage, _TrQ("Usage courant"), 2,
                         _TrQ("Accepter les tournures familières de la langue de tous les jours"));
    AjouteElementReglage(monMenuUsage, _TrQ("Usage soigné"), 3, _TrQ("Signaler les tournures familières"));
    AjouteElementReglage(monMenuUsage, _TrQ("Tout signaler"), 4, _TrQ("Signaler tout ce qui peut être discuté"));
    monMenuUsage->addSeparator();
    AjouteElementReglage(monMenuUsage, _TrQ("Réglages personnalisés…"), Contenu::kTagReglagesUsage,
                         _TrQ("Ouvrir les réglages de l’usage"));
    monMenuUsage->addSeparator();
    AjouteElementReglage(monMenuUsage, _TrQ("Masquer les alertes"), Contenu::kTagAlertes,
                         _TrQ("Montrer ou cacher les alertes de l’usage dans le texte"));
}

// Tags 5 and 6 follow those of the usage menu, and the two menus must not share a number:
// ExecuteCmdMenuReglages receives the tag alone, without its menu.
void BarreContextuelle::RemplisMenuTypographie() {
    AjouteElementReglage(monMenuTypographie, _TrQ("Typographie de base"), 5,
                         _TrQ("Signaler les fautes de typographie les plus courantes"));
    AjouteElementReglage(monMenuTypographie, _TrQ("Typographie soignée"), 6,
                         _TrQ("Signaler toutes les fautes de typographie"));
    monMenuTypographie->addSeparator();
    AjouteElementReglage(monMenuTypographie, _TrQ("Réglages personnalisés…"), Contenu::kTagReglagesTypographie,
                         _TrQ("Ouvrir les réglages de la typographie"));
}

// Adds one item per mask, in the order that OrdreChoixLangues gives for the interface language.
// IndexChoixLangues is asked with the same language when an item is to be checked, so the two
// orders have to agree. A mask that is neither both languages nor French is taken as English.
void BarreContextuelle::AjouteChoixLangues(QMenu* menu) {
    for (const std::uint32_t masque :
         Contenu::OrdreChoixLangues(Traductions::DonneLanguePourApplicationCourante())) {
        QAction* element = nullptr;
        if (masque == Contenu::kLanguesToutes) {
            element = menu->addAction(_TrQ("Corriger le français et l’anglais"));
            element->setProperty(kProprieteAction, kActionCorrigerToutesLesLangues);
            connect(element, &QAction::triggered, this, [this] { corrigerToutesLesLangues(); });
        } else if (masque == Contenu::kLanguesFrancais) {
            element = menu->addAction(_TrQ("Corriger le français seulement"));
            element->setProperty(kProprieteAction, kActionCorrigerFrancais);
            connect(element, &QAction::triggered, this, [this] { corrigerFrancais(); });
        } else {
            element = menu->addAction(_TrQ("Corriger l’anglais seulement"));
            element->setProperty(kProprieteAction, kActionCorrigerAnglais);
            connect(element, &QAction::triggered, this, [this] { corrigerAnglais(); });
        }
        element->setCheckable(true);
        // The mask goes into the item's data, where the settings items keep their tag.
        element->setData(static_cast<uint>(masque));
    }
}

// ---- Accessors

void BarreContextuelle::setFenCorrecteur(FenCorrecteurCocoa* fenetre) {
    maFenCorrecteur = fenetre;
}

// The filter name is part of the statistics text, so that field is composed again at once.
void BarreContextuelle::setNomFiltreCourant(const QString& nom) {
    monNomFiltreCourant = nom;
    ajusteChampsStatistiques();
}

// The mask decides which quick buttons show, and validateMenuItem reads it too when it validates
// the two typography commands.
void BarreContextuelle::setCommandesActives(std::uint64_t commandes) {
    mesCommandesActives = commandes;
    ajusteBoutonsReglRapide();
}

// Returns the item whose title or state the button currently shows, as recorded by MetsFace. It is
// null for another button, and also when no item was found for the face.
QAction* BarreContextuelle::DonneElementSelectionne(const QToolButton* bouton) const {
    if (bouton == monBoutonUsage)
        return monSelectionUsage;
    if (bouton == monBoutonTypographie)
        return monSelectionTypographie;
    return nullptr;
}

// ---- Document line and left part

void BarreContextuelle::ajusteInfosTexteur() {
    UniChaine nom;
    ImageCommune icone;
    // Only a document held by another program has a program to name.
    if (auto* agent = monCtrlCorr ? dynamic_cast<AgentTexteur*>(monCtrlCorr->DonneDocument()) : nullptr) {
        nom = agent->DonneNomApplication();
        agent->DonneIconeTexteur(icone);
    }
    afficheInfosTexteur(nom, icone);
}

// Shows the document line with the program's name set in its own font. The attributed text is kept
// in monTexteNomTexteur, while the label gets its HTML form.
void BarreContextuelle::afficheInfosTexteur(const UniChaine& nomApplication, const ImageCommune& icone) {
    const UniChaine ligne = sdd::Remplis(_Tr("Document\u00a0{1}"), {nomApplication});
    TexteAttribue texte(ligne);
    // The name's place is searched for in the filled line because a translation may put {1}
    // anywhere. With the text as written here, "Document" and the no-break space take 9
    // characters, so a name "Abc" is styled from 9 over 3 characters. An empty name leaves nothing
    // to style.
    const long position = nomApplication.EstVide() ? -1 : ligne.Cherche(nomApplication);
    if (position >= 0) {
        AttributsTexte police;
        police.police = PoliceTexte{UniChaine("HelveticaNeue"), 15};
        texte.AjouteAttributs(position, nomApplication.Longueur(), police);
    }
    monTexteNomTexteur = texte;
    monChampNomTexteur->setText(VersHtml(texte));
    // Without an icon the line stands against the bar's edge.
    const QIcon image = DonneIcone(icone);
    if (image.isNull()) {
        monIconeTexteur->clear();
        monIconeTexteur->hide();
    } else {
        monIconeTexteur->setPixmap(image.pixmap(kTailleIcone, kTailleIcone));
        monIconeTexteur->show();
    }
}

// Swaps the two left parts. The logo is set when the mail-check bar is shown, from the interface
// language at that moment: one image for French, the other for any other language.
void BarreContextuelle::afficherBarreQuilOups(bool afficher) {
    if (afficher) {
        monLogoQuilOups->setPixmap(
            DonneImageNommee(Traductions::DonneLanguePourApplicationCourante() == kFrancais
                                 ? QStringLiteral("Logo_quiloups")
                                 : QStringLiteral("Logo_quiloops")));
    }
    // The two calls take opposite values, so one part shows at a time and the layout closes up
    // around it.
    maBarreInfosTexteur->setVisible(!afficher);
    maBarreQuilOups->setVisible(afficher);
}

// ---- Statistics field

void BarreContextuelle::ajusteChampsLangue() {
    if (monCtrlCorr) {
        mesStatistiques[0] = monCtrlCorr->DonneChainePartLangue(kFrancais);
        mesStatistiques[1] = monCtrlCorr->DonneChainePartLangue(kAnglais);
    }
    ajusteChampsStatistiques();
}

// Composes the statistics and applies the whole result: the text, whether the centre group shows,
// and whether the language button shows inside it. Hiding the group hides the settings buttons
// too, whatever ajusteBoutonsReglRapide decided for them.
void BarreContextuelle::ajusteChampsStatistiques() {
    const UniChaine nomFiltre = DepuisQString(monNomFiltreCourant);
    ChampStatistiquesBarre champ;
    if (monCtrlCorr) {
        champ = Contenu::ComposeChampStatistiques(nomFiltre, monCtrlCorr->DonnePartLangue(kFrancais),
                                                  monCtrlCorr->DonnePartLangue(kAnglais), mesStatistiques[0],
                                                  mesStatistiques[1], monCtrlCorr->EstMultilingue(),
                                                  monCtrlCorr->DonneLanguesACorriger());
    } else {
        // Without a controller the stored texts are ignored and both shares count as 0.
        champ = Contenu::ComposeChampStatistiques(nomFiltre, 0, 0, {}, {}, false, Contenu::kLanguesToutes);
    }
    mesOngletsCentre->setVisible(champ.montreBoutonsCentre);
    monBoutonMenuLangue->setVisible(champ.montreMenuLangue);
    monTexteStatistiques = champ.texte;
    monChampStats->setText(champ.texte.EstVide() ? QString() : VersHtml(champ.texte));
    // Parts may have appeared or vanished, so the parent layout is told that the size hint is out
    // of date.
    updateGeometry();
}

// ---- Quick-settings buttons

void BarreContextuelle::ajusteBoutonsReglRapide() {
    BoutonsReglRapideBarre boutons;
    if (monCtrlCorr)
        boutons = Contenu::DonneBoutonsReglRapide(monCtrlCorr->EstEnModeLing(), monCtrlCorr->EstEnModeTypo(),
                                                  monCtrlCorr->EstEnModeAutre(), monCtrlCorr->DonneModeCorr(),
                                                  mesCommandesActives);
    monBoutonUsage->setVisible(boutons.usage);
    monBoutonTypographie->setVisible(boutons.typographie);
    monBoutonToutCorriger->setVisible(boutons.toutCorriger);
    monBoutonToutRetablir->setVisible(boutons.toutRetablir);
    maPrioriteFinTypographie = boutons.prioriteFinTypographie;
}

// A new choice changes the check marks, and through them the faces, so both menus are validated
// again.
void BarreContextuelle::setChoixReglages(std::uint16_t choix) {
    mesChoixReglages = choix;
    validerMenusReglages();
}

// Reads the setting back from the controller, or the default obtained with a null one. This
// replaces the value that cmdMenuReglages may have flipped ahead of the controller.
void BarreContextuelle::setReglRapideAlertes() {
    monReglRapideAlertes = monCtrlCorr ? monCtrlCorr->DonneReglageRapideAlertes()
                                       : CtrlCorrecteurImpl::DonneReglageRapideAlertes(nullptr);
    validerMenusReglages();
}

// Validates the items of both menus first, then renews the faces as if the menus had just closed.
// The order matters: menuDidClose picks a face from the check marks, which would otherwise still
// be the former ones.
void BarreContextuelle::validerMenusReglages() {
    for (QMenu* menu : {monMenuUsage, monMenuTypographie})
        for (QAction* element : menu->actions())
            if (!element->isSeparator())
                validateMenuItem(element);
    menuDidClose(monMenuUsage);
    menuDidClose(monMenuTypographie);
}

// Brings an item's title, check mark and enabled state in line with the settings, and returns
// whether it is enabled. An item with no recognised action ends up disabled.
bool BarreContextuelle::validateMenuItem(QAction* element) {
    bool actif = false;
    switch (ActionDe(element)) {
    case kActionCmdMenuReglages: {
        // Read from the controller, not from monReglRapideAlertes, which can be ahead of it
        // between a click and the delayed command.
        const bool alertes = monCtrlCorr ? monCtrlCorr->DonneReglageRapideAlertes()
                                         : CtrlCorrecteurImpl::DonneReglageRapideAlertes(nullptr);
        const EtatElementReglage etat =
            Contenu::ValideElementReglage(TagDe(element), mesChoixReglages, alertes);
        // The title is optional: an item for which none is given keeps the text it has.
        if (etat.titre)
            element->setText(VersQString(*etat.titre));
        element->setChecked(etat.coche);
        actif = etat.actif;
        break;
    }
    // The window hands the bar the controller's mask of active commands.
    case kActionToutCorrigerTypo:
        actif = (mesCommandesActives & Contenu::kCommandeToutCorrigerTypo) != 0;
        break;
    case kActionToutDecorrigerTypo:
        actif = (mesCommandesActives & Contenu::kCommandeToutDecorrigerTypo) != 0;
        break;
    case kActionCorrigerToutesLesLangues:
    case kActionCorrigerFrancais:
    case kActionCorrigerAnglais:
        actif = true;
        break;
    case kActionAucune:
        break;
    }
    element->setEnabled(actif);
    return actif;
}

// Records the item a button stands for and shows its title. A button other than monBoutonUsage is
// treated as the typography one, so it must be one of those two.
void BarreContextuelle::MetsFace(QToolButton* bouton, QAction* selection, const QString& titre) {
    (bouton == monBoutonUsage ? monSelectionUsage : monSelectionTypographie) = selection;
    bouton->setText(titre);
    bouton->adjustSize();
}

// Renews the face of a settings button from its menu's check marks, then its tip. It is called
// when a menu hides, and also directly when the settings change with no menu open. A menu other
// than these two is ignored.
void BarreContextuelle::menuDidClose(QMenu* menu) {
    QToolButton* bouton = nullptr;
    if (menu == monMenuUsage)
        bouton = monBoutonUsage;
    else if (menu == monMenuTypographie)
        bouton = monBoutonTypographie;
    else
        return;
    bool faceChoisie = false;
    // Hidden alerts take precedence over the checked item: the usage button then says so and
    // stands for the alerts item, whichever set is in force.
    if (bouton == monBoutonUsage && !monReglRapideAlertes) {
        QAction* alertes = nullptr;
        for (QAction* element : menu->actions())
            if (!element->isSeparator() && TagDe(element) == Contenu::kTagAlertes)
                alertes = element;
        MetsFace(bouton, alertes, TexteAlertesMasquees());
        faceChoisie = true;
    }
    if (!faceChoisie) {
        // The two lists skip separators together, so an index in one is valid in the other but not
        // in menu->actions(). In the usage menu, index 3 is the custom settings item, which is at
        // 4 in the menu itself.
        std::vector<std::pair<int, bool>> elements;
        std::vector<QAction*> actions;
        for (QAction* element : menu->actions()) {
            if (element->isSeparator())
                continue;
            elements.emplace_back(TagDe(element), element->isChecked());
            actions.push_back(element);
        }
        // A negative index means that no item suits the face, and the button is left without text
        // or selection.
        const int index = Contenu::IndexFace(elements);
        if (index < 0)
            MetsFace(bouton, nullptr, QString());
        else
            MetsFace(bouton, actions[static_cast<std::size_t>(index)],
                     VersQString(Contenu::TitreFace(
                         DepuisQString(actions[static_cast<std::size_t>(index)]->text()))));
    }
    // The button explains the item it stands for.
    QAction* selection = DonneElementSelectionne(bouton);
    bouton->setToolTip(selection ? selection->toolTip() : QString());
    ajusteBoutonsReglRapide();
}

// ---- Language menu

QMenu* BarreContextuelle::creeMenuLangue(QWidget* parent) {
    auto* menu = new QMenu(parent);
    AjouteChoixLangues(menu);
    const std::uint32_t choix = monCtrlCorr ? monCtrlCorr->DonneLanguesACorriger() : Contenu::kLanguesToutes;
    const int coche = Contenu::IndexChoixLangues(Traductions::DonneLanguePourApplicationCourante(), choix);
    const QList<QAction*> elements = menu->actions();
    for (int i = 0; i < elements.size(); ++i)
        elements[i]->setChecked(i == coche);
    return menu;
}

// Opens the menu under the bottom left corner of the widget that asked for it, or at the mouse
// when there is none.
void BarreContextuelle::afficherMenuLangue(QWidget* emetteur) {
    QMenu* menu = creeMenuLangue(this);
    // popup() returns at once, so the menu deletes itself on closing. Otherwise one more menu
    // would stay attached to the bar after each call.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint point = emetteur ? emetteur->mapToGlobal(QPoint(0, emetteur->height())) : QCursor::pos();
    menu->popup(point);
}

void BarreContextuelle::menuNeedsUpdate(QMenu* menu) {
    if (menu != monMenuLangue)
        return;
    const std::uint32_t choix = monCtrlCorr ? monCtrlCorr->DonneLanguesACorriger() : Contenu::kLanguesToutes;
    // The face item comes first.
    const int coche =
        Contenu::IndexChoixLangues(Traductions::DonneLanguePourApplicationCourante(), choix) + 1;
    const QList<QAction*> elements = menu->actions();
    // Starts at 1 to leave the face alone. If the current choice has index 0 among the languages,
    // `coche` is 1 and elements[1] gets the mark.
    for (int i = 1; i < elements.size() && i <= 3; ++i)
        elements[i]->setChecked(i == coche);
}

// ---- Commands

void BarreContextuelle::corrigerToutesLesLangues() {
    if (monCtrlCorr)
        monCtrlCorr->MetsLanguesACorriger(Contenu::kLanguesToutes);
}

void BarreContextuelle::corrigerFrancais() {
    if (monCtrlCorr)
        monCtrlCorr->MetsLanguesACorriger(Contenu::kLanguesFrancais);
}

void BarreContextuelle::corrigerAnglais() {
    if (monCtrlCorr)
        monCtrlCorr->MetsLanguesACorriger(Contenu::kLanguesAnglais);
}

// Handles a choice in either settings menu in two stages: the item and the face are put right now,
// the command itself runs from a timer. The tag is copied into the timer's lambda, so the item is
// not needed by then.
void BarreContextuelle::cmdMenuReglages(QAction* element) {
    if (!element || ActionDe(element) != kActionCmdMenuReglages)
        return;
    // Choosing an item toggled its check mark; the settings, not the click, decide it.
    validateMenuItem(element);
    const int tag = TagDe(element);
    if (tag == Contenu::kTagAlertes) {
        // Flipped ahead of the controller so that the face changes at once: from true to false,
        // menuDidClose shows the hidden-alerts title.
        monReglRapideAlertes = !monReglRapideAlertes;
        // An action made by QMenu::addAction has that menu as its parent, which is how the menu to
        // renew is found.
        if (auto* menu = qobject_cast<QMenu*>(element->parent()))
            menuDidClose(menu);
    }
    // Once the menu has gone and the event that chose the item is over.
    QTimer::singleShot(0, this, [this, tag] { ExecuteCmdMenuReglages(tag); });
}

// Runs the command for a tag, after cmdMenuReglages has returned. A tag that is neither a settings
// page nor the alerts is passed on as the number of a settings set.
void BarreContextuelle::ExecuteCmdMenuReglages(int tag) {
    // Handled before the controller is tested, because opening the settings needs only the
    // application object.
    if (tag == Contenu::kTagReglagesUsage || tag == Contenu::kTagReglagesTypographie) {
        if (Appli* appli = Appli::DonneAppli())
            appli->AfficheReglages(tag == Contenu::kTagReglagesUsage ? 3 : 4, 0);
        return;
    }
    if (!monCtrlCorr)
        return;
    // The flag flipped by cmdMenuReglages is sent as a value, not as a request to toggle, so the
    // controller ends in the state the face already shows.
    if (tag == Contenu::kTagAlertes)
        monCtrlCorr->MetsReglageRapideAlertes(monReglRapideAlertes);
    else
        monCtrlCorr->ChoisisJeuDeReglages(static_cast<std::uint16_t>(tag));
}

// Both close the corrector, which deletes its window and this bar with it: they run once the click
// that asked for them is over, never under the button being deleted.
void BarreContextuelle::envoyerCourriel() {
    // The controller is tested inside the lambda, when the timer fires, since it may have changed
    // after the click. With `this` as context, nothing runs if the bar is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (monCtrlCorr)
            monCtrlCorr->EnvoieCourriel();
    });
}

void BarreContextuelle::retourAuTexteur() {
    QTimer::singleShot(0, this, [this] {
        if (monCtrlCorr)
            monCtrlCorr->Ferme(true);
    });
}

// The constant serves both as the command to execute and as the bit that validateMenuItem tests in
// mesCommandesActives, so one value has to suit both uses.
void BarreContextuelle::toutCorrigerTypo() {
    if (monCtrlCorr)
        monCtrlCorr->ExecuteCommande(Contenu::kCommandeToutCorrigerTypo, false, 0, false);
}

// Counterpart of toutCorrigerTypo, with the same call and its own command bit. Neither refreshes
// the bar: the buttons follow when setCommandesActives brings a new mask.
void BarreContextuelle::toutDecorrigerTypo() {
    if (monCtrlCorr)
        monCtrlCorr->ExecuteCommande(Contenu::kCommandeToutDecorrigerTypo, false, 0, false);
}
