/*
 * Shows the word processors found as checkable rows and asks the executor over D-Bus to act on
 * each checked one. A background thread gathers the applications and posts them to
 * AfficheResultats, which fills mesLignes; CompteCochees copies the check marks into the
 * application objects, where integrer reads them. Replies reach ActionTerminee by row rank, so the
 * rows must keep their places while calls are pending. mesActionsEnCours holds off a second round
 * and tells when the last reply is in.
 */
#include "brindel/vue/IAVueIntegrateurQt.h"

#include "brindel/IARechercheApplications.h"
#include "brindel/executeur/IAExecuteurAction.h"
#include "fondrel/Traduction.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char* texte) {
    return QString::fromStdString(_Tr(texte).EnUTF8());
}

QString Texte(const UniChaine& texte) {
    return QString::fromStdString(texte.EnUTF8());
}

// unopkg answers within its own time-out, three runs an action at most.
constexpr int kDelaiActionMs = 8 * 60 * 1000;

} // namespace

IAVueIntegrateurQt::IAVueIntegrateurQt(IAEnvironnementIntegration environnement, QDBusConnection connexion,
                                       QWidget* parent)
    : QWidget(parent), monEnvironnement(std::move(environnement)), maConnexion(std::move(connexion)) {
    auto* disposition = new QVBoxLayout(this);
    auto* tete = new QHBoxLayout;
    monIcone = new QLabel(this);
    monIcone->setPixmap(QIcon::fromTheme(QStringLiteral("com.tolvane.Quillane")).pixmap(32, 32));
    tete->addWidget(monIcone);
    auto* titre = new QLabel(Tr("Quillane peut corriger vos textes dans ces traitements de texte ; "
                                "cochez ceux qui doivent recevoir son connecteur."),
                             this);
    titre->setWordWrap(true);
    tete->addWidget(titre, 1);
    disposition->addLayout(tete);

    maListe = new QTreeWidget(this);
    maListe->setColumnCount(3);
    maListe->setHeaderLabels({Tr("Traitement de texte"), Tr("Version"), Tr("État")});
    maListe->setRootIsDecorated(false);
    maListe->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    disposition->addWidget(maListe, 1);

    monMessage = new QLabel(this);
    monMessage->setWordWrap(true);
    monMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    disposition->addWidget(monMessage);

    monBoutonInstaller = new QPushButton(Tr("Installer"), this);
    monBoutonInstaller->setEnabled(false);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(monBoutonInstaller);
    disposition->addLayout(bas);

    // itemChanged fires for a changed text as well as for a check mark, so writing a state in
    // column 2 also runs CompteCochees unless the list's signals are blocked.
    connect(maListe, &QTreeWidget::itemChanged, this, [this] { CompteCochees(); });
    connect(monBoutonInstaller, &QPushButton::clicked, this, [this] { integrer(nullptr); });
}

// A result posted but not yet delivered is dropped by Qt with the view, so AfficheResultats cannot
// run on a destroyed one.
IAVueIntegrateurQt::~IAVueIntegrateurQt() {
    // The search thread posts to this view: it ends before the view does.
    if (maRecherche)
        maRecherche->wait();
}

// The pointer is kept as it is, so the delegate must outlive the view or be replaced by null
// first. The button is worked out again because the delegate has a say in it.
void IAVueIntegrateurQt::setDeleguay(IAVueIntegrateurDeleguay* deleguay) {
    monDeleguay = deleguay;
    MetsBoutonVisible();
}

void IAVueIntegrateurQt::setIconeCachee(bool cachee) {
    monIcone->setVisible(!cachee);
}

void IAVueIntegrateurQt::interfaceInstallation(QObject*) {
    monDansInstallateur = true;
    MetsBoutonVisible();
}

void IAVueIntegrateurQt::MetsBoutonVisible() {
    monBoutonInstaller->setVisible(!monDansInstallateur && (!monDeleguay || monDeleguay->aUnBoutonInstaller()));
}

void IAVueIntegrateurQt::lanceRechercheComplete(QObject*) {
    monMessage->setText(Tr("Recherche des traitements de texte…"));
    maListe->setEnabled(false);
    // Reading each connector's state starts unopkg: off the main thread, so that the window lives.
    if (maRecherche)
        return;
    QThread* fil = QThread::create([this, environnement = monEnvironnement] {
        IARechercheApplications recherche;
        std::vector<std::shared_ptr<IAApplication>> applications;
        for (const IAElement<IAResultatRecherche>& element :
             recherche.trouveApplicationsPourIntegrations(IAListeIntegrations::liste(environnement))) {
            const IAResultatRecherche& resultat = element.front();
            for (const std::shared_ptr<IAApplication>& application : resultat.listeApplications()) {
                // The state must be read before the hand-over, since AfficheResultats derives the
                // text and the check mark from it.
                resultat.integration().rechercheIntegrationExistantePourApp(*application);
                applications.push_back(application);
            }
        }
        QMetaObject::invokeMethod(this, [this, applications] { AfficheResultats(applications); },
                                  Qt::QueuedConnection);
    });
    // Deleting the thread object clears the QPointer maRecherche, which is what lets a later call
    // start another search.
    connect(fil, &QThread::finished, fil, &QObject::deleteLater);
    maRecherche = fil;
    fil->start();
}

QString IAVueIntegrateurQt::TexteEtat(const IAApplication& application) {
    if (!application.estIntegray())
        return Tr("Non installé");
    return application.integrationEstAJour() ? Tr("Installé") : Tr("Installé (version ancienne)");
}

void IAVueIntegrateurQt::AfficheResultats(std::vector<std::shared_ptr<IAApplication>> applications) {
    // Without the blocker, each check mark set below would run CompteCochees on a half-filled
    // list; the single call at the end counts everything once.
    const QSignalBlocker bloque(maListe);
    maListe->clear();
    mesLignes.clear();
    for (const std::shared_ptr<IAApplication>& application : applications) {
        auto* item = new QTreeWidgetItem(maListe);
        item->setText(0, Texte(application->nom()));
        item->setText(1, Texte(application->version()));
        item->setText(2, TexteEtat(*application));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // What lacks a connector, or has an old one, is offered.
        item->setCheckState(0, application->integrationEstAJour() ? Qt::Unchecked : Qt::Checked);
        mesLignes.push_back({application, item});
    }
    maListe->setEnabled(true);
    monMessage->setText(applications.empty() ? Tr("Aucun traitement de texte pris en charge n’est installé.")
                                             : QString());
    // monNombreCochees still holds the former list's count here, so the change signal goes out
    // only if the new list differs in having a checked row or none.
    CompteCochees();
    emit rechercheTerminee();
    if (applications.empty() && monDeleguay)
        monDeleguay->aucuneIntegrationDisponible();
}

// Signals the crossing between none and some, not each change of the count: from 2 checked to 1
// nothing is emitted, from 1 to 0 the signal carries false.
void IAVueIntegrateurQt::CompteCochees() {
    const bool avant = aAuMoinsUneApplicationCochee();
    monNombreCochees = 0;
    for (const Ligne& ligne : mesLignes) {
        const bool coche = ligne.item->checkState(0) == Qt::Checked;
        ligne.application->metsUtilisateurVeutIntegrer(coche);
        monNombreCochees += coche ? 1 : 0;
    }
    monBoutonInstaller->setEnabled(monNombreCochees > 0 && mesActionsEnCours == 0);
    if (avant != aAuMoinsUneApplicationCochee())
        emit aAuMoinsUneApplicationCocheeChange(aAuMoinsUneApplicationCochee());
}

void IAVueIntegrateurQt::cocher(bool coche) {
    {
        const QSignalBlocker bloque(maListe);
        for (const Ligne& ligne : mesLignes)
            ligne.item->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
    }
    CompteCochees();
}

void IAVueIntegrateurQt::integrer(QObject*) {
    if (mesActionsEnCours > 0)
        return;
    monMessage->clear();
    for (int rang = 0; rang < static_cast<int>(mesLignes.size()); ++rang) {
        const Ligne& ligne = mesLignes[static_cast<std::size_t>(rang)];
        if (!ligne.application->utilisateurVeutIntegrer())
            continue;
        QDBusMessage appel = QDBusMessage::createMethodCall(
            QLatin1String(IAExecuteurActionNomEnregistrement), QLatin1String(kCheminExecuteurAction),
            QLatin1String(kInterfaceExecuteurAction), QStringLiteral("Execute"));
        appel << Texte(ligne.application->identificateur()) << true;
        // The reply is delivered through the event loop, so ActionTerminee cannot run inside this
        // loop and mesActionsEnCours is complete before the first decrement. The watcher is a
        // child of the view and goes with it.
        auto* attente = new QDBusPendingCallWatcher(maConnexion.asyncCall(appel, kDelaiActionMs), this);
        connect(attente, &QDBusPendingCallWatcher::finished, this,
                [this, rang](QDBusPendingCallWatcher* fini) { ActionTerminee(fini, rang); });
        ligne.item->setText(2, Tr("Installation…"));
        ++mesActionsEnCours;
    }
    maListe->setEnabled(mesActionsEnCours == 0);
    // For a single checked row, the setText above ran CompteCochees while mesActionsEnCours was
    // still 0 and left the button enabled, so it is turned off here.
    monBoutonInstaller->setEnabled(false);
    // Nothing was checked: no reply will come to close the round, so the end is told now.
    if (mesActionsEnCours == 0) {
        emit termine();
        if (monDeleguay)
            monDeleguay->termine();
    }
}

void IAVueIntegrateurQt::ActionTerminee(QDBusPendingCallWatcher* appel, int rang) {
    appel->deleteLater();
    const QDBusPendingReply<> reponse = *appel;
    Ligne& ligne = mesLignes[static_cast<std::size_t>(rang)];
    if (reponse.isError()) {
        const QString texte = reponse.error().message();
        ligne.item->setText(2, Tr("Échec"));
        ligne.item->setToolTip(2, texte);
        // The message line keeps only the latest failure of the round; the tooltip set above keeps
        // the error of each row.
        monMessage->setText(QStringLiteral("%1 : %2").arg(Texte(ligne.application->nom()), texte));
    } else {
        ligne.application->metsEtatIntegration(true, true);
        ligne.item->setText(2, TexteEtat(*ligne.application));
    }
    // With three calls sent the count goes 3, 2, 1, 0, and only the last reply, in whatever order
    // they arrive, goes past this point.
    if (--mesActionsEnCours > 0)
        return;
    maListe->setEnabled(true);
    // Counted again now that no action is pending, or the button would stay disabled.
    CompteCochees();
    emit termine();
    if (monDeleguay)
        monDeleguay->termine();
}

QString IAVueIntegrateurQt::message() const {
    return monMessage->text();
}

// at() throws std::out_of_range for a rank outside the list; a negative one becomes a huge index
// and throws too.
QString IAVueIntegrateurQt::etatAffiche(int rang) const {
    return mesLignes.at(static_cast<std::size_t>(rang)).item->text(2);
}

int IAVueIntegrateurQt::nombreApplications() const {
    return static_cast<int>(mesLignes.size());
}
