/*
 * Holds the excluded applications in a vector and mirrors them, row for row, in a table model
 * rebuilt after each change, so a table row is also an index into the vector. The sheet is built
 * on demand; its two segments lead to an open panel or to the removal of the selected rows, and a
 * chosen desktop entry is parsed and appended. While the panel is up, its proxy asks the same
 * vector which entries to show. Edits stay in memory until the list is saved, and a new reading
 * replaces them.
 */
#include "preferences/ListeApplicationsExclues.h"

#include "application/StockPreferences.h"
#include "fondrel/Alertes.h"
#include "fondrel/EntreeDesktop.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/ValideEtAppliqueReglages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// An icon of the theme by name, or a file when the entry gives a path.
QIcon IconeDeNom(const UniChaine& nom) {
    if (nom.EstVide())
        return QIcon();
    const QString texte = VersQString(nom);
    // Only an absolute path counts as a file: "/a/b.png" is loaded if it exists and gives a null
    // icon otherwise, while "b" is looked up in the theme.
    if (QFileInfo(texte).isAbsolute())
        return QFileInfo::exists(texte) ? QIcon(texte) : QIcon();
    return QIcon::fromTheme(texte);
}

QString TexteOuVide(const std::optional<UniChaine>& texte) {
    return texte ? VersQString(*texte) : QString();
}

} // namespace

ListeApplicationsExclues::ListeApplicationsExclues(QObject* parent) : QObject(parent) {
    // The model belongs to this object and not to the sheet, so it outlives a sheet that is
    // deleted and built again. It must exist before the list is read, because the reading ends by
    // filling it.
    monModele = new QStandardItemModel(0, 3, this);
    monModele->setHorizontalHeaderLabels({_TrQ("Application"), _TrQ("Version"), _TrQ("Version courte")});
    lireApplicationsExclues();
}

ListeApplicationsExclues::~ListeApplicationsExclues() {
    // The panel's filter asks this list: it goes first.
    delete monPanneau;
    // Both members are QPointers: a sheet already destroyed along with its parent window reads as
    // null here, and the delete does nothing.
    delete monFeuillet;
}

void ListeApplicationsExclues::lireApplicationsExclues() {
    const StockPreferences agent(kDomaineAgentQuillane);
    mesApplications = LisApplicationsExclues(agent);
    rechargeTable();
}

bool ListeApplicationsExclues::sauvegarderApplicationExclues() {
    StockPreferences agent(kDomaineAgentQuillane);
    return EcrisApplicationsExclues(agent, mesApplications);
}

QIcon ListeApplicationsExclues::icone(int ligne) const {
    if (ligne < 0 || ligne >= static_cast<int>(mesApplications.size()))
        return QIcon();
    return IconeDeNom(mesApplications[ligne].nomIcone);
}

void ListeApplicationsExclues::rechargeTable() {
    // The rows alone are removed; clear() would take the column headers away too.
    monModele->removeRows(0, monModele->rowCount());
    for (int i = 0; i < static_cast<int>(mesApplications.size()); ++i) {
        const ApplicationExclue& application = mesApplications[i];
        // An application without a name is shown by its identifier. The cells must follow the
        // column order set in the constructor.
        auto* nom = new QStandardItem(icone(i), TexteOuVide(application.nom ? application.nom : application.identifiant));
        auto* version = new QStandardItem(TexteOuVide(application.version));
        auto* courte = new QStandardItem(TexteOuVide(application.versionCourte));
        for (QStandardItem* cellule : {nom, version, courte})
            cellule->setEditable(false);
        monModele->appendRow({nom, version, courte});
    }
}

void ListeApplicationsExclues::construisFeuillet(QWidget* parent) {
    monFeuillet = new QDialog(parent, Qt::Sheet);
    monFeuillet->setObjectName(QStringLiteral("feuilletApplications64Bits"));
    monFeuillet->setWindowTitle(_TrQ("Applications exclues"));
    monFeuillet->setWindowModality(Qt::WindowModal);
    auto* colonne = new QVBoxLayout(monFeuillet);
    maVue = new QTableView(monFeuillet);
    maVue->setObjectName(QStringLiteral("maVueExceptions"));
    maVue->setModel(monModele);
    maVue->setSelectionBehavior(QAbstractItemView::SelectRows);
    maVue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    maVue->verticalHeader()->hide();
    maVue->horizontalHeader()->setStretchLastSection(true);
    // The width is set after the model, since a header that has no columns yet ignores it.
    maVue->setColumnWidth(0, 220);
    colonne->addWidget(maVue, 1);

    auto* rangee = new QHBoxLayout;
    // The two segments of the add/remove control.
    auto* ajouter = new QToolButton(monFeuillet);
    ajouter->setObjectName(QStringLiteral("segmentAjouter"));
    ajouter->setText(QStringLiteral("+"));
    auto* enlever = new QToolButton(monFeuillet);
    enlever->setObjectName(QStringLiteral("segmentEnlever"));
    enlever->setText(QStringLiteral("−"));
    connect(ajouter, &QToolButton::clicked, this, [this] { ajouterApplicationExclue(0); });
    connect(enlever, &QToolButton::clicked, this, [this] { ajouterApplicationExclue(1); });
    rangee->addWidget(ajouter);
    rangee->addWidget(enlever);
    rangee->addStretch(1);
    auto* fermer = new QPushButton(_TrQ("OK"), monFeuillet);
    fermer->setObjectName(QStringLiteral("boutonFermerFeuillet"));
    fermer->setDefault(true);
    connect(fermer, &QPushButton::clicked, this, [this] { fermerFeuilletApplicationsExclues(); });
    rangee->addWidget(fermer);
    colonne->addLayout(rangee);
    monFeuillet->resize(480, 300);
}

void ListeApplicationsExclues::afficherFeuilletApplicationsExclues(QWidget* emetteur) {
    QWidget* fenetre = emetteur ? emetteur->window() : nullptr;
    // The same sheet serves again as long as the same window asks for it. Another window gets a
    // new one, and deleting the old sheet also destroys its table and any panel opened over it.
    if (!monFeuillet || monFeuillet->parentWidget() != fenetre) {
        delete monFeuillet;
        construisFeuillet(fenetre);
    }
    monFeuillet->open();
}

void ListeApplicationsExclues::fermerFeuilletApplicationsExclues() {
    // The panel goes before the sheet it stands on. Rejecting it adds nothing, because only
    // fileSelected, sent on acceptance, leads to an addition.
    if (monPanneau)
        monPanneau->reject();
    if (monFeuillet)
        monFeuillet->accept();
}

void ListeApplicationsExclues::ajouterApplicationExclue(int segment) {
    if (segment == 1) {
        supprimerApplicationExclue();
        return;
    }
    // Each request gets a new panel, so its filter starts from the list as it now stands. The
    // previous panel takes its proxy with it.
    delete monPanneau;
    monPanneau = new QFileDialog(monFeuillet ? monFeuillet.data() : nullptr);
    monPanneau->setObjectName(QStringLiteral("panneauApplications"));
    // Our own panel: the platform's would ignore the filter.
    monPanneau->setOption(QFileDialog::DontUseNativeDialog, true);
    monPanneau->setFileMode(QFileDialog::ExistingFile);
    monPanneau->setAcceptMode(QFileDialog::AcceptOpen);
    monPanneau->setNameFilter(_TrQ("Applications") + QStringLiteral(" (*.desktop)"));
    monPanneau->setLabelText(QFileDialog::Accept, _TrQ("Exclure"));
    monPanneau->setWindowModality(Qt::WindowModal);
    QList<QUrl> dossiers;
    // Folders that do not exist are left out of the sidebar. The panel opens in the first one
    // kept, or in its default folder when none is.
    for (const UniChemin& dossier : DonneDossiersApplications()) {
        const QString chemin = VersQString(dossier);
        if (QFileInfo(chemin).isDir())
            dossiers << QUrl::fromLocalFile(chemin);
    }
    monPanneau->setSidebarUrls(dossiers);
    if (!dossiers.isEmpty())
        monPanneau->setDirectory(dossiers.front().toLocalFile());
    monPanneau->setProxyModel(new FiltreApplicationsExclues(*this, monPanneau));
    QPointer<ListeApplicationsExclues> moi(this);
    connect(monPanneau, &QFileDialog::fileSelected, this, [moi](const QString& chemin) {
        if (moi)
            moi->ajouteApplicationDepuisEntree(chemin);
    });
    monPanneau->open();
}

void ListeApplicationsExclues::supprimerApplicationExclue() {
    if (!maVue || !maVue->selectionModel())
        return;
    std::set<int> lignes;
    for (const QModelIndex& index : maVue->selectionModel()->selectedRows())
        lignes.insert(index.row());
    if (lignes.empty())
        return;
    // From the highest row down, so that the rows still to be erased keep their index: with 1 and
    // 3 selected, erasing 1 first would move the other to 2. The row numbers were copied into the
    // set beforehand because the rebuild below invalidates the view's indexes.
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it)
        if (*it < static_cast<int>(mesApplications.size()))
            mesApplications.erase(mesApplications.begin() + *it);
    rechargeTable();
}

bool ListeApplicationsExclues::ajouteApplicationDepuisEntree(const QString& chemin) {
    try {
        // The entry is parsed before push_back runs, so an exception leaves the list unchanged and
        // the table needs no rebuild.
        mesApplications.push_back(DonneApplicationDepuisEntree(DepuisQStringChemin(chemin)));
    } catch (const sdd::exceptions::Exception& e) {
        MontreAlerteSurFenetre(monFeuillet, DAlerteInfo(DAlerteInfo::kTypeDialogueErreur, e.DonneMessage(),
                                                        e.DonneExplication()));
        return false;
    }
    rechargeTable();
    return true;
}

bool ListeApplicationsExclues::panelShouldShowFilename(const QString& chemin) const {
    const QFileInfo fichier(chemin);
    // Folders have to pass: a proxy drops everything below a row it rejects, so hiding a folder
    // would also hide the entries inside it.
    if (fichier.isDir())
        return true;
    ApplicationExclue application;
    try {
        application = DonneApplicationDepuisEntree(DepuisQStringChemin(chemin));
    } catch (const sdd::exceptions::Exception&) {
        // Shown: choosing it tells the user what is wrong with it.
        return true;
    }
    // With an empty list none_of is true, and every entry is shown.
    return std::none_of(mesApplications.begin(), mesApplications.end(),
                        [&](const ApplicationExclue& listee) { return listee.MemeVersionQue(application); });
}

bool FiltreApplicationsExclues::filterAcceptsRow(int ligne, const QModelIndex& parent) const {
    // QFileDialog gives the proxy its QFileSystemModel as source; over any other model nothing is
    // filtered.
    const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!fichiers)
        return true;
    // The row and parent received here are already those of the source model, so they need no
    // mapping.
    const QModelIndex index = fichiers->index(ligne, 0, parent);
    return maListe.panelShouldShowFilename(fichiers->filePath(index));
}
