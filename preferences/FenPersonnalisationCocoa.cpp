/*
 * Runs a modal Qt questionnaire in which an answer is written straight into the setting behind its
 * question. FenetrePersonnalisationImpl owns the dialog and forwards elements to it: one without a
 * setting becomes the heading, one with a setting becomes a numbered view holding radio buttons or
 * a menu. When the user picks an option, the view stores its value, marks itself answered and
 * calls the dialog, which works out again whether saving is allowed. The elements have to be in
 * place before the dialog is focused, sized and executed. The tables at the top interpret the
 * tagged strings and are kept in function statics.
 */
#include "preferences/FenPersonnalisationCocoa.h"

#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/TaillesControle.h"
#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Reglage.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/FenetrePersonnalisationImpl.h"
#include "vitrane/FontesNommees.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kTailleTitre = 20;
constexpr double kTailleQuestion = 14;
constexpr double kTailleInfobulle = 12;
constexpr int kDiametrePuce = 20;
const char* const kFamilleTitre = "HelveticaNeue";

InterpreteurChaineSemantique::FonctionBalise ToutLeTexte(const PoliceTexte& police) {
    AttributsTexte tout;
    tout.police = police;
    return InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(tout);
}

PoliceTexte PoliceSysteme(double taille) {
    PoliceTexte police;
    police.taille = taille;
    return police;
}

// The heading's family at 20 points; "b" its medium face, as the header face stands for bold.
const InterpreteurChaineSemantique& TableTitre() {
    static const InterpreteurChaineSemantique table = [] {
        InterpreteurChaineSemantique t;
        PoliceTexte police;
        // The family is read back from the QFont that FonteAvecNom returns, so the table holds the
        // name that font reports rather than the requested constant.
        police.famille = DepuisQString(FonteAvecNom(UniChaine(kFamilleTitre), 0, kTailleTitre).family());
        police.taille = kTailleTitre;
        t.MetsFonction(UniChaine(), ToutLeTexte(police));
        // The conversion changes the weight alone, so the size and family of the current font
        // survive; the base font stands in when there is no current one. `police` is captured by
        // copy because the function stays in the static table after this initialiser has returned.
        t.MetsFonction(UniChaine(u"b"), InterpreteurChaineSemantique::CreeFonctionConvertirFonte(
                                            [police](const PoliceTexte* actuelle) {
                                                PoliceTexte moyenne = actuelle ? *actuelle : police;
                                                moyenne.graisse = PoliceTexte::kGraisseMoyenne;
                                                return moyenne;
                                            }));
        return t;
    }();
    return table;
}

const InterpreteurChaineSemantique& TableQuestion() {
    static const InterpreteurChaineSemantique table = [] {
        InterpreteurChaineSemantique t;
        t.MetsFonction(UniChaine(), ToutLeTexte(PoliceSysteme(kTailleQuestion)));
        t.MetsFonction(UniChaine(u"b"), InterpreteurChaineSemantique::CreeFonctionGras());
        return t;
    }();
    return table;
}

// Returned by value because the size differs by caller: each keeps its own table in a static.
InterpreteurChaineSemantique TableItalique(double taille) {
    InterpreteurChaineSemantique t;
    t.MetsFonction(UniChaine(), ToutLeTexte(PoliceSysteme(taille)));
    t.MetsFonction(UniChaine(u"i"), InterpreteurChaineSemantique::CreeFonctionItalique());
    return t;
}

} // namespace

TexteAttribue FenPersonnalisationCocoa::TexteTitre(const UniChaine& texte) {
    return TableTitre().InterpreteSansErreur(texte);
}

TexteAttribue FenPersonnalisationCocoa::TexteQuestion(const UniChaine& texte) {
    return TableQuestion().InterpreteSansErreur(texte);
}

TexteAttribue FenPersonnalisationCocoa::TexteInfobulle(const UniChaine& texte) {
    static const InterpreteurChaineSemantique table = TableItalique(kTailleInfobulle);
    return table.InterpreteSansErreur(texte);
}

TexteAttribue FenPersonnalisationCocoa::TexteMenu(const UniChaine& texte) {
    // The system size is read on the first call only; a later change of it does not reach this
    // table.
    static const InterpreteurChaineSemantique table = TableItalique(DonneTaillePoliceSysteme(kTailleControlePetite));
    return table.InterpreteSansErreur(texte);
}

// ---- PuceANumero

PuceANumero::PuceANumero(QWidget* parent) : QWidget(parent), monChampNumero(new QLabel(this)) {
    // The size is fixed before the label takes rect() below, so the label covers the full 20 by 20
    // square and needs no layout to follow a resize.
    setFixedSize(kDiametrePuce, kDiametrePuce);
    monChampNumero->setObjectName(QStringLiteral("champNumero"));
    monChampNumero->setFont(FonteAvecNom(UniChaine(kFamilleTitre), 1, 12));
    QPalette palette = monChampNumero->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    monChampNumero->setPalette(palette);
    monChampNumero->setAlignment(Qt::AlignCenter);
    monChampNumero->setGeometry(rect());
}

void PuceANumero::setNumero(int numero) {
    monNumero = numero;
    monChampNumero->setText(QString::number(numero));
    monChampNumero->update();
}

// Without a pen the disc has no outline and fills the rectangle to its edge. The label is a child
// widget, so Qt paints the number over the disc.
void PuceANumero::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(Couleur());
    peintre.drawEllipse(QRectF(rect()));
}

// ---- ElementPersonnalisationView

ElementPersonnalisationView::ElementPersonnalisationView(QWidget* parent)
    : QWidget(parent), maPuce(new PuceANumero), monChampQuestion(new ChampTexte), monConteneurReglage(new QWidget),
      monChampExplication(new QLabel) {
    monChampQuestion->setObjectName(QStringLiteral("champQuestion"));
    monConteneurReglage->setObjectName(QStringLiteral("conteneurReglage"));
    monChampExplication->setObjectName(QStringLiteral("champExplication"));
    monChampExplication->setWordWrap(true);
    // The layout is installed on this view, so adding the parentless widgets makes the view their
    // parent and owner. Question, control and explanation share column 1, which takes the spare
    // width, and so line up to the right of the bullet.
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 6, 0, 6);
    grille->setHorizontalSpacing(10);
    grille->addWidget(maPuce, 0, 0, Qt::AlignTop);
    grille->addWidget(monChampQuestion, 0, 1);
    grille->addWidget(monConteneurReglage, 1, 1);
    grille->addWidget(monChampExplication, 2, 1);
    grille->setColumnStretch(1, 1);
    auto* disposition = new QHBoxLayout(monConteneurReglage);
    disposition->setContentsMargins(0, 0, 0, 0);
}

QList<QAbstractButton*> ElementPersonnalisationView::boutonsRadio() const {
    return monGroupeRadio ? monGroupeRadio->buttons() : QList<QAbstractButton*>();
}

// Meant for one call per view, since a second would add another control beside the first. The
// setting is held as a bare pointer that later answers write through, so it must live as long as
// the view can be used. A setting of a kind other than the two tested gets no control, and
// monEstRempli then stays false.
void ElementPersonnalisationView::construisVueAvecElement(const ElementDePersonnalisation& element) {
    monChampQuestion->MetsTexteAttribue(FenPersonnalisationCocoa::TexteQuestion(element.texte));
    // One line each: the window widens to show every question whole.
    monChampQuestion->setMinimumWidth(monChampQuestion->sizeHint().width());
    monChampExplication->setText(VersQString(element.explication));
    monChampExplication->setVisible(!element.explication.EstVide());
    monReglage = element.reglage;
    if (!monReglage)
        return;
    if (monReglage->DonneType() == eTypeReglageMenu)
        construirePopUpButton(*monReglage, element.infobulle);
    else if (monReglage->DonneType() == eTypeReglageGroupeRadio)
        construireBoutonRadio(*monReglage, element.infobulle);
}

void ElementPersonnalisationView::construireBoutonRadio(const Reglage& reglage, const UniChaine& infobulle) {
    auto* boutons = new QWidget;
    boutons->setObjectName(QStringLiteral("boutonsRadio"));
    auto* rangee = new QHBoxLayout(boutons);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(40);
    // A QButtonGroup is not a widget and no layout adopts it, so the view is given as its parent.
    // It is exclusive by default, and no button is checked at the start: the user has to choose.
    monGroupeRadio = new QButtonGroup(this);
    for (int i = 0; i < reglage.DonneNombreEnfants(); ++i) {
        const Reglage* option = reglage.DonneEnfant(i);
        auto* bouton = new QRadioButton(VersQString(option->DonneTitre()));
        // The option's value serves as the button's id, so idClicked hands boutonRadioDidChange
        // the value itself: clicking the option worth 3 calls it with 3. Qt takes an id of -1 as a
        // request to pick one itself, so -1 would not come back as an option's value.
        monGroupeRadio->addButton(bouton, option->DonneValeurEntier());
        rangee->addWidget(bouton);
    }
    rangee->addStretch(1);
    if (!infobulle.EstVide())
        ajouteToolTipAttribuay(*boutons, FenPersonnalisationCocoa::TexteInfobulle(infobulle));
    connect(monGroupeRadio, &QButtonGroup::idClicked, this, &ElementPersonnalisationView::boutonRadioDidChange);
    monConteneurReglage->layout()->addWidget(boutons);
}

void ElementPersonnalisationView::construirePopUpButton(const Reglage& reglage, const UniChaine& infobulle) {
    monMenu = new QComboBox;
    monMenu->setObjectName(QStringLiteral("bouton"));
    monMenu->setFont(DonnePetitePoliceSysteme());
    // The placeholder takes index 0, so option i sits at index i + 1. Its data is not read:
    // popUpButtonSelectionDidChange treats index 0 as no answer.
    monMenu->addItem(QStringLiteral("—"), 0);
    for (int i = 0; i < reglage.DonneNombreEnfants(); ++i) {
        const Reglage* option = reglage.DonneEnfant(i);
        // A combo box item shows plain text, so the tags are interpreted and then only the bare
        // text is kept.
        monMenu->addItem(VersQString(FenPersonnalisationCocoa::TexteMenu(option->DonneTitre()).DonneTexte()),
                         option->DonneValeurEntier());
    }
    monMenu->setCurrentIndex(0);
    if (!infobulle.EstVide())
        ajouteToolTipAttribuay(*monMenu, FenPersonnalisationCocoa::TexteInfobulle(infobulle));
    // activated fires on the user's choice and not on setCurrentIndex, so building the menu marks
    // nothing as answered.
    connect(monMenu, &QComboBox::activated, this, &ElementPersonnalisationView::popUpButtonSelectionDidChange);
    auto* disposition = static_cast<QHBoxLayout*>(monConteneurReglage->layout());
    disposition->addWidget(monMenu);
    disposition->addStretch(1);
}

void ElementPersonnalisationView::boutonRadioDidChange(int valeur) {
    if (monReglage)
        monReglage->MetsValeurEntier(valeur);
    monEstRempli = true;
    if (maFenetre)
        maFenetre->ajusteBoutonEnregistrer();
}

void ElementPersonnalisationView::popUpButtonSelectionDidChange(int index) {
    // Going back to the placeholder makes the question unanswered again; the setting keeps the
    // value last written to it.
    if (index <= 0) {
        monEstRempli = false;
    } else {
        if (monReglage)
            monReglage->MetsValeurEntier(monMenu->itemData(index).toInt());
        monEstRempli = true;
    }
    if (maFenetre)
        maFenetre->ajusteBoutonEnregistrer();
}

// ---- FenPersonnalisationCocoa

FenPersonnalisationCocoa::FenPersonnalisationCocoa(CtrlPersonnalisation& controleur, QWidget* parent)
    : QDialog(parent), monChampTitre(new ChampTexte), monChampExplication(new QLabel),
      monConteneurElementsPerso(new QVBoxLayout), monChampPiedDePage(new QLabel),
      monBoutonEnregistrer(new QPushButton) {
    setObjectName(QStringLiteral("FenPersonnalisation"));
    setModal(true);
    monChampTitre->setObjectName(QStringLiteral("champTitre"));
    monChampExplication->setObjectName(QStringLiteral("champExplication"));
    monChampExplication->setWordWrap(true);
    monChampPiedDePage->setObjectName(QStringLiteral("champPiedDePage"));
    monChampPiedDePage->setWordWrap(true);
    monBoutonEnregistrer->setObjectName(QStringLiteral("boutonEnregistrer"));
    monBoutonEnregistrer->setDefault(true);
    monConteneurElementsPerso->setContentsMargins(0, 0, 0, 0);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(20, 20, 20, 20);
    disposition->addWidget(monChampTitre);
    disposition->addWidget(monChampExplication);
    disposition->addSpacing(10);
    disposition->addLayout(monConteneurElementsPerso);
    disposition->addSpacing(10);
    disposition->addWidget(monChampPiedDePage);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(monBoutonEnregistrer);
    disposition->addLayout(bas);

    // The footer takes room only when the other language follows.
    monChampPiedDePage->setText(VersQString(controleur.DonneNote()));
    monChampPiedDePage->setVisible(!controleur.DonneNote().EstVide());
    // Starts disabled; ajusteBoutonEnregistrer decides from then on, and has to be called even
    // when no question is added.
    monBoutonEnregistrer->setEnabled(false);
    connect(monBoutonEnregistrer, &QPushButton::clicked, this, &FenPersonnalisationCocoa::enregistrer);
    setMinimumWidth(520);
}

void FenPersonnalisationCocoa::ajouteElementDePersonnalisation(const ElementDePersonnalisation& element) {
    // An element without a setting is the heading: it takes no number, and a later one replaces
    // its title and explanation.
    if (!element.reglage) {
        monChampTitre->MetsTexteAttribue(TexteTitre(element.texte));
        monChampTitre->setMinimumWidth(monChampTitre->sizeHint().width());
        monChampExplication->setText(VersQString(element.explication));
        return;
    }
    auto* vue = new ElementPersonnalisationView;
    vue->setFenetre(this);
    vue->puce()->setNumero(++monNumeroQuestion);
    vue->construisVueAvecElement(element);
    monConteneurElementsPerso->addWidget(vue);
    mesElements.append(vue);
    // Called once the view is in mesElements: the new question is unanswered, so the button is
    // disabled even if the earlier ones were all answered.
    ajusteBoutonEnregistrer();
}

void FenPersonnalisationCocoa::ajusteBoutonEnregistrer() {
    // all_of is true on an empty list, so a dialog with no question gets its button enabled.
    monBoutonEnregistrer->setEnabled(std::all_of(mesElements.begin(), mesElements.end(),
                                                 [](const ElementPersonnalisationView* vue) { return vue->estRempli(); }));
}

void FenPersonnalisationCocoa::metsFocusPremiereQuestion() {
    if (mesElements.isEmpty())
        return;
    ElementPersonnalisationView* premiere = mesElements.front();
    if (QComboBox* menu = premiere->menu())
        menu->setFocus(Qt::OtherFocusReason);
    else if (!premiere->boutonsRadio().isEmpty())
        premiere->boutonsRadio().front()->setFocus(Qt::OtherFocusReason);
}

void FenPersonnalisationCocoa::setTitreBouton(const UniChaine& titre) {
    monBoutonEnregistrer->setText(VersQString(titre));
}

void FenPersonnalisationCocoa::enregistrer() {
    // Accepting ends exec and sets the result that EstEnregistree reads; reject is overridden to
    // do nothing and cannot do either.
    if (monBoutonEnregistrer->isEnabled())
        QDialog::accept();
}

// ---- FenetrePersonnalisationImpl

FenetrePersonnalisationImpl::FenetrePersonnalisationImpl(CtrlPersonnalisation& controleur)
    : FenetrePersonnalisationAbs(controleur), maFenetre(std::make_unique<FenPersonnalisationCocoa>(controleur)) {
    // Without a question the window can be left at once.
    maFenetre->ajusteBoutonEnregistrer();
}

// Defined here, where FenPersonnalisationCocoa is a complete type: the header only declares it,
// and unique_ptr needs the full type to delete it.
FenetrePersonnalisationImpl::~FenetrePersonnalisationImpl() = default;

void FenetrePersonnalisationImpl::Affiche() {
    // The base class runs first because the focus and the size depend on the questions already in
    // the dialog.
    FenetrePersonnalisationAbs::Affiche();
    maFenetre->metsFocusPremiereQuestion();
    maFenetre->adjustSize();
    maFenetre->exec();
    // exec has returned with the dialog hidden, and closing a hidden QDialog neither calls reject
    // nor alters its result, so EstEnregistree can still be asked afterwards.
    maFenetre->close();
}

void FenetrePersonnalisationImpl::AjouteElement(const ElementDePersonnalisation& element) {
    maFenetre->ajouteElementDePersonnalisation(element);
}

void FenetrePersonnalisationImpl::MetsTitre(const UniChaine& titre) {
    maFenetre->setWindowTitle(VersQString(titre));
}

void FenetrePersonnalisationImpl::MetsTitreBouton(const UniChaine& titre) {
    maFenetre->setTitreBouton(titre);
}

bool FenetrePersonnalisationImpl::EstEnregistree() const {
    return maFenetre->result() == QDialog::Accepted;
}
