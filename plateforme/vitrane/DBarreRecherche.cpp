/*
 * Runs a search bar whose searching is done by a client. Arrows, keys and menu commands are turned
 * into action numbers that executeAction carries out, by showing or hiding the bar or by asking
 * the client to search or to give its selection. initialisePourClient has to come first: without a
 * client, requests to search or highlight do nothing. The client answers through callbacks, which
 * fill the state label. Since an answer may come after the bar is destroyed, callbacks that touch
 * the bar share the flag `maVie`, cleared by the destructor, and test it before anything else.
 */
#include "vitrane/DBarreRecherche.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/DCBoutonTexteYosemite.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// The bar has no parent yet. Unless it is placed somewhere first, Affiche puts it into the
// client's container when it is first shown.
DBarreRecherche* DBarreRecherche::barreRecherche() {
    auto* barre = new DBarreRecherche;
    barre->hide();
    return barre;
}

DBarreRecherche::DBarreRecherche(QWidget* parent)
    : CouleurFondView(parent, kStyleBarreOptions), monChamp(new QLineEdit(this)),
      mesFleches(new DCBoutonSegmente(2, this)),
      maCaseCasse(new QCheckBox(_TrQ("Respecter la casse"), this)),
      maCaseSurlignage(new QCheckBox(_TrQ("Tout surligner"), this)), monEtat(new QLabel(this)),
      monBoutonTermine(new DCBoutonTexteYosemite(_TrQ("Terminé"), this)) {
    setObjectName(QStringLiteral("DBarreRecherche"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    monChamp->setPlaceholderText(_TrQ("Rechercher"));
    monChamp->setClearButtonEnabled(true);
    monChamp->setMinimumWidth(160);
    monChamp->installEventFilter(this);
    mesFleches->setLabel(QStringLiteral("◀"), 0);
    mesFleches->setLabel(QStringLiteral("▶"), 1);
    mesFleches->setToolTip(_TrQ("Occurrence précédente"), 0);
    mesFleches->setToolTip(_TrQ("Occurrence suivante"), 1);
    // The tags are action numbers, which lets the connection below pass the selected tag straight
    // to executeAction.
    mesFleches->setTag(kPrecedent, 0);
    mesFleches->setTag(kSuivant, 1);
    monBoutonTermine->MetsTaille(DCBoutonTexteYosemite::kTaillePetite);

    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(8, 4, 8, 4);
    rangee->setSpacing(8);
    rangee->addWidget(monChamp, 1);
    rangee->addWidget(mesFleches);
    rangee->addWidget(maCaseCasse);
    rangee->addWidget(maCaseSurlignage);
    rangee->addWidget(monEtat);
    rangee->addStretch(0);
    rangee->addWidget(monBoutonTermine);

    connect(mesFleches, &DCBoutonSegmente::action, this,
            [this](DCBoutonSegmente* fleches) { executeAction(static_cast<int>(fleches->selectedTag())); });
    // The state spoke of the former text, so it is cleared first; highlighting, when on, then
    // fills it with the new count.
    connect(monChamp, &QLineEdit::textChanged, this, [this] {
        MetsEtat(QString());
        if (surlignayEstActif())
            Surligne();
    });
    // Also called on unchecking: Surligne then sends an empty text, which takes the marks away.
    connect(maCaseSurlignage, &QCheckBox::toggled, this, [this](bool) { Surligne(); });
    connect(maCaseCasse, &QCheckBox::toggled, this, [this](bool) {
        if (surlignayEstActif())
            Surligne();
    });
    connect(monBoutonTermine, &QAbstractButton::clicked, this, [this] { cacheToi(); });
}

DBarreRecherche::~DBarreRecherche() {
    *maVie = false;
}

void DBarreRecherche::initialisePourClient(IClientBarreRecherche* client, QWidget* conteneur) {
    monClient = client;
    monConteneur = conteneur;
}

// The number comes from the data of a QAction, else from the sender's "tag" property. A null
// sender, a value that is not a number, or 0 all mean kAfficher.
void DBarreRecherche::actionBarreRecherche(QObject* emetteur) {
    QVariant tag;
    if (const auto* commande = qobject_cast<const QAction*>(emetteur))
        tag = commande->data();
    if (!tag.isValid() && emetteur)
        tag = emetteur->property("tag");
    bool ok = false;
    const int action = tag.toInt(&ok);
    executeAction(ok && action != 0 ? action : kAfficher);
}

void DBarreRecherche::executeAction(int action) {
    switch (action) {
    case kAfficher:
        Affiche();
        monChamp->setFocus(Qt::ShortcutFocusReason);
        monChamp->selectAll();
        break;
    case kSuivant:
    case kPrecedent:
        Affiche();
        Cherche(action == kPrecedent);
        break;
    case kUtiliserSelection:
        if (!monClient)
            break;
        // An empty selection keeps the current query. A new one goes through the field, whose
        // textChanged renews the state and the highlighting.
        monClient->DonneSelection([this, vie = maVie](const QString& selection) {
            if (*vie && !selection.isEmpty())
                metsRequete(selection);
        });
        break;
    case kCacher:
        cacheToi();
        break;
    default:
        break;
    }
}

void DBarreRecherche::Affiche() {
    // A bar already shown returns here, so visibiliteChangee is emitted only on a real change.
    if (!isHidden())
        return;
    // A bar nobody placed goes along the top of its container.
    if (!parentWidget() && monConteneur) {
        // setParent hides a widget, so show() must come after it.
        setParent(monConteneur);
        setGeometry(0, 0, monConteneur->width(), sizeHint().height());
    }
    show();
    raise();
    emit visibiliteChangee(true);
    if (surlignayEstActif())
        Surligne();
}

void DBarreRecherche::videRequete() {
    // Without the block, textChanged would start a highlight request of its own; the single
    // request below clears the marks even when the box is unchecked.
    monChamp->blockSignals(true);
    monChamp->clear();
    monChamp->blockSignals(false);
    MetsEtat(QString());
    if (monClient)
        monClient->SurligneTout(QString(), false, [](int) {});
}

void DBarreRecherche::cacheToi(bool) {
    // Read before hide(), as it decides both the focus and the signal. The marks are removed even
    // if the bar was hidden already.
    const bool etaitVisible = !isHidden();
    if (monClient)
        monClient->SurligneTout(QString(), false, [](int) {});
    hide();
    if (monConteneur && (etaitVisible || monChamp->hasFocus()))
        monConteneur->setFocus(Qt::OtherFocusReason);
    if (etaitVisible)
        emit visibiliteChangee(false);
}

// Passing true does not check the box: while it is unchecked, the marks are removed in either
// case.
void DBarreRecherche::activeSurlignage(bool actif) {
    if (!monClient)
        return;
    if (actif && surlignayEstActif())
        Surligne();
    else
        monClient->SurligneTout(QString(), false, [](int) {});
}

bool DBarreRecherche::surlignayEstActif() const {
    return maCaseSurlignage->isChecked();
}

QString DBarreRecherche::requete() const {
    return monChamp->text();
}

void DBarreRecherche::metsRequete(const QString& texte) {
    monChamp->setText(texte);
}

QString DBarreRecherche::etat() const {
    return monEtat->text();
}

void DBarreRecherche::MetsEtat(const QString& texte) {
    monEtat->setText(texte);
}

void DBarreRecherche::Cherche(bool enArriere) {
    const QString texte = requete();
    // An empty query is not sent, and the state stays as it was.
    if (!monClient || texte.isEmpty())
        return;
    IClientBarreRecherche::OptionsRecherche options;
    options.respecteCasse = maCaseCasse->isChecked();
    options.enArriere = enArriere;
    monClient->ChercheTexte(texte, options, [this, vie = maVie](bool trouve) {
        if (*vie)
            MetsEtat(trouve ? QString() : _TrQ("Introuvable"));
    });
}

void DBarreRecherche::Surligne() {
    if (!monClient)
        return;
    // An empty text asks the client to remove the marks. The callback keeps this text, not the
    // field's later one, and leaves the state alone when it is empty; otherwise 0 gives
    // "Introuvable" and 3 gives "3 occurrences".
    const QString texte = surlignayEstActif() ? requete() : QString();
    monClient->SurligneTout(texte, maCaseCasse->isChecked(), [this, vie = maVie, texte](int nombre) {
        if (!*vie || texte.isEmpty())
            return;
        MetsEtat(nombre == 0 ? _TrQ("Introuvable")
                             : VersQString(sdd::Remplis(_TrP("{1} occurrence", "{1} occurrences", nombre),
                                                        {UniChaine::DepuisNombre(nombre)})));
    });
}

// Watches the keys of the search field: Return or Enter goes to the next match, with Shift to the
// previous one, and Escape hides the bar. Returning true consumes the key, so neither the field
// nor a dialog's default button reacts to it.
bool DBarreRecherche::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == monChamp && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
            executeAction(touche->modifiers() & Qt::ShiftModifier ? kPrecedent : kSuivant);
            return true;
        }
        if (touche->key() == Qt::Key_Escape) {
            cacheToi();
            return true;
        }
    }
    return CouleurFondView::eventFilter(objet, evenement);
}
