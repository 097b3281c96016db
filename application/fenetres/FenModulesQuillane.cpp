/*
 * Builds the modules window from the controller's list and answers its buttons. The constructor
 * has CreeLigne turn each module of ctrl into a row, and a row's buttons keep just the row index,
 * with which EnSavoirPlus and Telecharger look the module up again in ctrl. MetsAJour chooses a
 * module and goes through Telecharger, so pages leave by one route, the launcher held in
 * LanceurModules. Rows and the update button are worked out during construction, so they show the
 * state that etat had then.
 */
#include "application/fenetres/FenModulesQuillane.h"

#include "application/fenetres/BalisageFenetres.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The launcher is a function-local static, so it exists before the first call or replacement
// reaches it. The returned reference is what lets MetsLanceurURL assign over the default.
LanceurURL& LanceurModules() {
    static LanceurURL lanceur = [](const UniChaine& url) { return LanceUnURL(url); };
    return lanceur;
}

// Gives the colour as "#rrggbb" for use in style sheets. That form has no alpha, so a translucent
// placeholder colour comes back opaque; an invalid one becomes mid grey.
QString CouleurSecondaire(const QWidget& vue) {
    QColor c = vue.palette().color(QPalette::PlaceholderText);
    if (!c.isValid())
        c = QColor::fromRgbF(0.5, 0.5, 0.5, 1.0);
    return c.name();
}

QLabel* Libelle(const QString& texte, const QString& nom, QWidget* parent) {
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(nom);
    return libelle;
}

} // namespace

void FenModulesQuillane::MetsLanceurURL(LanceurURL lanceur) {
    LanceurModules() = std::move(lanceur);
}

QPixmap FenModulesQuillane::DonneImageModule(const DescriptionModuleQuillane& module) {
    QPixmap image(QStringLiteral(":/quillane/modules/") + VersQString(module.image));
    // The aspect ratio is kept, so a picture that is not square fills just one side: 128x64
    // becomes 64x32.
    if (!image.isNull())
        return image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // No picture shipped: a badge with the module's initials.
    static const char* kInitiales[] = {"FR", "EN", "ILL"};
    static const QColor kCouleurs[] = {QColor(0, 85, 164), QColor(200, 16, 46), QColor(0, 140, 90)};
    // The type indexes both three-entry tables, so a value outside 0 to 2 falls back to the last
    // badge instead of reading past their end.
    const int t = module.type >= 0 && module.type <= 2 ? module.type : 2;
    QPixmap badge(64, 64);
    // A new pixmap has undefined content; without this fill the corners outside the rounded
    // rectangle would show it.
    badge.fill(Qt::transparent);
    QPainter peintre(&badge);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(kCouleurs[t]);
    peintre.setPen(Qt::NoPen);
    peintre.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QFont police = peintre.font();
    police.setBold(true);
    // Three letters need a smaller size than two to fit the same 60-pixel badge.
    police.setPointSizeF(t == 2 ? 14 : 18);
    peintre.setFont(police);
    peintre.setPen(Qt::white);
    peintre.drawText(badge.rect(), Qt::AlignCenter, QString::fromLatin1(kInitiales[t]));
    return badge;
}

FenModulesQuillane::FenModulesQuillane(const EtatModulesLexivor& etat, QWidget* parent)
    : QWidget(parent, Qt::Window), ctrl(etat) {
    setObjectName(QStringLiteral("FenModulesQuillane"));
    setWindowTitle(VersQString(_Tr("Modules", kContexteFenetreModules)));

    auto* disposition = new QVBoxLayout(this);
    titre = new QLabel(this);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setTextFormat(Qt::RichText);
    titre->setText(
        InterpreteEnHtml(DonneBalisageModules(), _Tr("Modules pour <b>Quillane 9</b>", kContexteFenetreModules)));
    disposition->addWidget(titre);

    auto* liste = new QWidget(this);
    liste->setObjectName(QStringLiteral("liste"));
    auto* lignes = new QVBoxLayout(liste);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(0);
    // The last argument marks the final row, which hides its separator: with three modules it is
    // true for i = 2. An empty list gives no rows, just the stretch.
    for (int i = 0; i < ctrl.DonneNombreModules(); ++i)
        lignes->addWidget(CreeLigne(ctrl.DonneModule(i), i, i + 1 == ctrl.DonneNombreModules()));
    lignes->addStretch(1);
    auto* defilement = new QScrollArea(this);
    // Makes the list follow the width of the pane, so the word-wrapped descriptions reflow when
    // the window is resized.
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::StyledPanel);
    defilement->setWidget(liste);
    disposition->addWidget(defilement, 1);

    // Update needed: the update button answers Return.
    necessiteMiseAJour = ctrl.NecessiteMiseAJour();
    conteneurBoutons = new QWidget(this);
    auto* boutons = new QHBoxLayout(conteneurBoutons);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutonMiseAJour = new QPushButton(VersQString(_Tr("Mettre à jour…", kContexteFenetreModules)), conteneurBoutons);
    boutonMiseAJour->setObjectName(QStringLiteral("boutonMiseAJour"));
    boutonMiseAJour->setEnabled(necessiteMiseAJour);
    boutonMiseAJour->setAutoDefault(false);
    boutonMiseAJour->setDefault(necessiteMiseAJour);
    auto* fermer = new QPushButton(VersQString(_Tr("Fermer", kContexteFenetreModules)), conteneurBoutons);
    fermer->setObjectName(QStringLiteral("boutonFermer"));
    fermer->setAutoDefault(false);
    boutons->addStretch(1);
    boutons->addWidget(boutonMiseAJour);
    boutons->addWidget(fermer);
    // Measured once both buttons are in the layout; done earlier, the hint would leave them out.
    // The fixed width keeps the pair together at the right edge.
    conteneurBoutons->setFixedWidth(conteneurBoutons->sizeHint().width());
    disposition->addWidget(conteneurBoutons, 0, Qt::AlignRight);
    connect(boutonMiseAJour, &QPushButton::clicked, this, [this] { MetsAJour(); });
    connect(fermer, &QPushButton::clicked, this, [this] { Fermer(); });

    resize(640, 520);
}

// The row is made without a parent; the constructor's layout adopts it when it is added. The row
// number ends the object names ("nom0", "nom1"), which keeps them distinct between rows. Picture,
// texts and buttons stand side by side, with the separator below them.
QWidget* FenModulesQuillane::CreeLigne(const DescriptionModuleQuillane& module, int ligne, bool derniere) {
    const QString suffixe = QString::number(ligne);
    auto* rangee = new QWidget;
    rangee->setObjectName(QStringLiteral("ligne") + suffixe);
    auto* verticale = new QVBoxLayout(rangee);
    // No bottom margin here: the 8 pixels under the content come from the top margin of the
    // separator's layout.
    verticale->setContentsMargins(8, 8, 8, 0);
    auto* horizontale = new QHBoxLayout;
    verticale->addLayout(horizontale);

    auto* image = Libelle(QString(), QStringLiteral("image") + suffixe, rangee);
    image->setPixmap(DonneImageModule(module));
    image->setAlignment(Qt::AlignTop);
    horizontale->addWidget(image, 0, Qt::AlignTop);

    auto* textes = new QVBoxLayout;
    auto* nom =
        Libelle(InterpreteEnHtml(DonneBalisageModules(), UniChaine("<b>") + module.nom + UniChaine("</b>")),
                QStringLiteral("nom") + suffixe, rangee);
    nom->setTextFormat(Qt::RichText);
    textes->addWidget(nom);
    auto* description = Libelle(InterpreteEnHtml(DonneBalisageModules(), module.description),
                                QStringLiteral("description") + suffixe, rangee);
    description->setTextFormat(Qt::RichText);
    description->setWordWrap(true);
    textes->addWidget(description);

    // Red version when incompatible or damaged, red "installed" when damaged.
    const QString secondaire = CouleurSecondaire(*this);
    auto* etat = new QHBoxLayout;
    auto* version = Libelle(VersQString(_Tr("Version", kContexteFenetreModules)) + QLatin1Char(' ') +
                                VersQString(DonneTexteVersionModule(module)),
                            QStringLiteral("version") + suffixe, rangee);
    // An absent module keeps the secondary colour even when compatible is false, since the warning
    // concerns an installed copy.
    const bool alerte = module.installay && (!module.compatible || module.endommagay);
    version->setStyleSheet(QStringLiteral("color:%1;").arg(alerte ? QStringLiteral("red") : secondaire));
    etat->addWidget(version);
    auto* installay = Libelle(
        VersQString(module.endommagay ? _Tr("Installé (endommagé)", kContexteFenetreModules) : _Tr("Installé", kContexteFenetreModules)),
        QStringLiteral("installay") + suffixe, rangee);
    installay->setStyleSheet(
        QStringLiteral("color:%1;").arg(module.endommagay ? QStringLiteral("red") : secondaire));
    // The label is created in either case and merely hidden when the module is absent. It already
    // has rangee as parent, so making it visible here does not open it as a window of its own.
    installay->setVisible(module.installay);
    etat->addWidget(installay);
    auto* incompatible = Libelle(VersQString(_Tr("Version incompatible", kContexteFenetreModules)),
                                 QStringLiteral("incompatible") + suffixe, rangee);
    incompatible->setStyleSheet(QStringLiteral("color:red;"));
    incompatible->setVisible(module.installay && !module.compatible);
    etat->addWidget(incompatible);
    etat->addStretch(1);
    textes->addLayout(etat);
    horizontale->addLayout(textes, 1);

    auto* actions = new QVBoxLayout;
    auto* enSavoirPlus = new QPushButton(VersQString(_Tr("En savoir plus…", kContexteFenetreModules)), rangee);
    enSavoirPlus->setObjectName(QStringLiteral("enSavoirPlus") + suffixe);
    enSavoirPlus->setAutoDefault(false);
    auto* telecharger = new QPushButton(VersQString(_Tr("Télécharger", kContexteFenetreModules)), rangee);
    telecharger->setObjectName(QStringLiteral("telecharger") + suffixe);
    telecharger->setAutoDefault(false);
    // Offered for each state other than kModuleInstalle, so not just for absent modules if
    // DonneEtat reports another state.
    telecharger->setVisible(module.DonneEtat() != kModuleInstalle);
    actions->addWidget(enSavoirPlus);
    actions->addWidget(telecharger);
    actions->addStretch(1);
    horizontale->addLayout(actions);
    // The lambda copies the index, not the module reference, and EnSavoirPlus checks it against
    // the list again at click time.
    connect(enSavoirPlus, &QPushButton::clicked, this, [this, ligne] { EnSavoirPlus(ligne); });
    connect(telecharger, &QPushButton::clicked, this, [this, ligne] { Telecharger(ligne); });

    // A line under each row but the last, starting under the text column.
    auto* separateur = new QFrame(rangee);
    separateur->setObjectName(QStringLiteral("separateur") + suffixe);
    separateur->setFrameShape(QFrame::HLine);
    separateur->setFrameShadow(QFrame::Sunken);
    separateur->setVisible(!derniere);
    auto* trait = new QHBoxLayout;
    // Counted from inside the row's own 8-pixel margin: 72 clears the 64-pixel picture with 8 to
    // spare.
    trait->setContentsMargins(72, 8, 0, 0);
    trait->addWidget(separateur);
    verticale->addLayout(trait);
    return rangee;
}

// An index outside the list, an empty address or an emptied launcher makes the click do nothing.
void FenModulesQuillane::EnSavoirPlus(int ligne) {
    if (ligne < 0 || ligne >= ctrl.DonneNombreModules())
        return;
    const UniChaine& adresse = ctrl.DonneModule(ligne).adresseEnSavoirPlus;
    if (!adresse.EstVide() && LanceurModules())
        LanceurModules()(adresse);
}

void FenModulesQuillane::Telecharger(int ligne) {
    if (ligne < 0 || ligne >= ctrl.DonneNombreModules())
        return;
    const UniChaine& adresse = ctrl.DonneModule(ligne).adresseTelechargement;
    if (!adresse.EstVide() && LanceurModules())
        LanceurModules()(adresse);
}

// Takes the first match in list order and stops, so one click opens at most one page. With French
// compatible and English installed but incompatible, the English page opens. Illustrations are
// passed over whatever their state. The list is not refreshed, so a second click picks the same
// module.
void FenModulesQuillane::MetsAJour() {
    for (int i = 0; i < ctrl.DonneNombreModules(); ++i) {
        const DescriptionModuleQuillane& module = ctrl.DonneModule(i);
        if (module.type != DescriptionModuleQuillane::kIllustrations && module.installay &&
            !module.compatible) {
            Telecharger(i);
            return;
        }
    }
}
