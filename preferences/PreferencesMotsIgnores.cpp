/*
 * Lists the silenced words with the chosen one's alert below, and turns a click on the button into
 * an edit that waits for saving. The rows live in the pane's vector alone: the model and the row
 * painter read it by row number. Code that changes it then resets the model, rebuilds the alert
 * page and refreshes the button, in that order; a new selection runs the last two steps.
 * monChangement marks an unsaved removal and holds back the reload done when the view enters a
 * window.
 */
#include "preferences/PreferencesMotsIgnores.h"

#include "fondation/BullesDAide.h"
#include "fondation/qt/AttrStringPourTexteBalisee.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/RoutinesGenerales.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "preferences/DetecteurMiseEnFenetre.h"
#include "preferences/FenPreferences.h"
#include "preferences/LignesChoisies.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QListView>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kContexteInfobulle = "Page de l'infobulle du correcteur";
constexpr std::uint32_t kBulleReactiver = 53;

QString TexteLigne(const LigneMotTu& ligne) {
    return VersQString(ligne.item->DonneNom().DonneTexte());
}

// A row drawn as its item's text: the word in bold, then its detail.
class DelegueMotTu : public QStyledItemDelegate {
public:
    DelegueMotTu(const PreferencesMotsIgnores& panneau, QObject* parent)
        : QStyledItemDelegate(parent), monPanneau(panneau) {}

    // Draws in two passes: the style paints the background and selection from an option whose text
    // was emptied, then a QTextDocument lays the formatted name over them. With the text left in,
    // the plain version would show underneath.
    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const LigneMotTu* ligne = Ligne(index);
        if (!ligne) {
            QStyledItemDelegate::paint(peintre, option, index);
            return;
        }
        QStyleOptionViewItem fond(option);
        initStyleOption(&fond, index);
        fond.text.clear();
        const QWidget* vue = option.widget;
        (vue ? vue->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &fond, peintre, vue);
        QTextDocument document;
        document.setDocumentMargin(0);
        RemplisQTextDocument(document, ligne->item->DonneNom());
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette = option.palette;
        const bool choisie = option.state & QStyle::State_Selected;
        // The document knows nothing of the selection and draws uncoloured text in the palette's
        // Text colour, so that colour is swapped for a selected row.
        contexte.palette.setColor(QPalette::Text, option.palette.color(choisie ? QPalette::HighlightedText : QPalette::Text));
        peintre->save();
        const QRect cadre = option.rect.adjusted(3, 0, -3, 0);
        // Centres the text vertically: a row 24 high and a document 16 high give an offset of 4.
        // The clip that follows is in these shifted coordinates, hence its origin at 0, 0.
        peintre->translate(cadre.left(), cadre.top() + (cadre.height() - document.size().height()) / 2);
        peintre->setClipRect(QRect(0, 0, cadre.width(), cadre.height()));
        document.documentLayout()->draw(peintre, contexte);
        peintre->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        const LigneMotTu* ligne = Ligne(index);
        if (!ligne)
            return base;
        QTextDocument document;
        document.setDocumentMargin(0);
        RemplisQTextDocument(document, ligne->item->DonneNom());
        // A document 17.2 high gives 18 + 2 = 20, which wins over a base height of 18 but not over
        // one of 24.
        return {base.width(), std::max(base.height(), static_cast<int>(std::ceil(document.size().height())) + 2)};
    }

private:
    // Null for an index outside the current list or a row without an item; both callers then fall
    // back on the base delegate. The pointer leads into the vector, so it holds only until the
    // list changes.
    const LigneMotTu* Ligne(const QModelIndex& index) const {
        const auto& lignes = monPanneau.listeMotsTus();
        if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(lignes.size()))
            return nullptr;
        const LigneMotTu& ligne = lignes[static_cast<std::size_t>(index.row())];
        return ligne.item ? &ligne : nullptr;
    }

    const PreferencesMotsIgnores& monPanneau;
};

} // namespace

// ---- VueAvecNotifications

VueAvecNotifications::VueAvecNotifications(QWidget* parent)
    : QWidget(parent), monDetecteur(DetecteurMiseEnFenetre::Surveille(*this, {})) {}

std::function<void()> VueAvecNotifications::callbackDidMoveToWindow() const {
    return monDetecteur->DonneRappel();
}

void VueAvecNotifications::setCallbackDidMoveToWindow(std::function<void()> rappel) {
    monDetecteur->MetsRappel(std::move(rappel));
}

// ---- VisionneuseAlerteMotTu

VisionneuseAlerteMotTu::VisionneuseAlerteMotTu(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    // Tab goes on to the next control (the reactivation button) instead of through the page.
    setTabChangesFocus(true);
}

// The final slash makes relative names resolve inside the folder, and keeps the prefix test of
// EstPermise from taking /a/infobulle2 for /a/infobulle. A folder that does not exist has no
// canonical path: monDossier stays empty and every address is refused.
void VisionneuseAlerteMotTu::MetsDossierDeBase(const QString& dossier) {
    const QString canonique = QFileInfo(dossier).canonicalFilePath();
    monDossier = canonique.isEmpty() ? QString() : canonique + QLatin1Char('/');
    document()->setBaseUrl(QUrl::fromLocalFile(monDossier));
}

bool VisionneuseAlerteMotTu::EstPermise(const QUrl& adresse) const {
    if (monDossier.isEmpty())
        return false;
    const QUrl complete = document()->baseUrl().resolved(adresse);
    if (!complete.isLocalFile())
        return false;
    // Links and .. are resolved before the comparison, so ../x.png seen from /a/infobulle/ becomes
    // /a/x.png and is refused. A file that does not exist gives an empty path and is refused too.
    const QString chemin = QFileInfo(complete.toLocalFile()).canonicalFilePath();
    return !chemin.isEmpty() && chemin.startsWith(monDossier);
}

QVariant VisionneuseAlerteMotTu::loadResource(int type, const QUrl& adresse) {
    if (!EstPermise(adresse))
        return {};
    return QTextBrowser::loadResource(type, adresse);
}

// ---- The model of the list

int ModeleMotsTus::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(monPanneau.listeMotsTus().size());
}

QVariant ModeleMotsTus::data(const QModelIndex& index, int role) const {
    const auto& lignes = monPanneau.listeMotsTus();
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(lignes.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return TexteLigne(lignes[static_cast<std::size_t>(index.row())]);
    return {};
}

// ---- The pane

PreferencesMotsIgnores::PreferencesMotsIgnores() : monModele(new ModeleMotsTus(*this, this)) {
    rafraichisDonnees();
}

PreferencesMotsIgnores::~PreferencesMotsIgnores() {
    // The panel owns the view; one still shown goes with its panel, not with the pane, and no longer
    // calls it.
    if (maVue && !maVue->parent())
        delete maVue;
    else if (maVue)
        maVue->setCallbackDidMoveToWindow({});
}

std::unique_ptr<PanneauPreferencesMaison> PreferencesMotsIgnores::preferencesMotsIgnores() {
    return std::make_unique<PreferencesMotsIgnores>();
}

// Leaves monChangement as it is: nettoieReglage clears it beforehand, and vueDeplacee calls this
// only when it is false. Without a profile the list ends up empty.
void PreferencesMotsIgnores::rafraichisDonnees() {
    std::vector<const MotIgnore*> mots;
    if (Profil* profil = Profil::Commun())
        profil->DonneMotsIgnores(mots);
    std::vector<LigneMotTu> lignes;
    lignes.reserve(mots.size());
    for (const MotIgnore* mot : mots) {
        if (!mot)
            continue;
        LigneMotTu ligne;
        ligne.mot = std::make_unique<MotIgnore>(*mot);
        // The item is built over the row's own copy, whose heap address does not change when the
        // row is moved, so the moves below leave it valid.
        ligne.item = MotTuFenPref::motTuFenPref(ligne.mot.get());
        lignes.push_back(std::move(ligne));
    }
    // Pairs of text and original position are sorted instead of the rows, so each text is built
    // once. The texts zoo, abri, mot give abri 1, mot 2, zoo 0, and the rows are then taken in the
    // order 1, 2, 0. Equal texts keep the profile's order.
    std::vector<std::pair<QString, std::size_t>> cles;
    cles.reserve(lignes.size());
    for (std::size_t i = 0; i < lignes.size(); ++i)
        cles.emplace_back(TexteLigne(lignes[i]), i);
    std::stable_sort(cles.begin(), cles.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    std::vector<LigneMotTu> triees;
    triees.reserve(lignes.size());
    for (const auto& cle : cles)
        triees.push_back(std::move(lignes[cle.second]));
    mesLignes = std::move(triees);
    // The model reads mesLignes, so the new rows must be in place first. The reset clears the
    // selection without a selectionChanged signal, hence the two direct calls after it.
    monModele->recharge();
    afficheAlerteMotTu();
    rafraichisBouton();
}

std::vector<int> PreferencesMotsIgnores::lignesChoisies() const {
    return LignesChoisies(maTable);
}

void PreferencesMotsIgnores::selectionne(const std::vector<int>& lignes) {
    SelectionneLignes(maTable, lignes);
}

UniChaine PreferencesMotsIgnores::DonneXMLAlerte(const LigneMotTu& ligne) {
    // A row without a word, or whose word kept its XML, gives the item's alert; a bubble is put
    // together only when the kept XML is empty.
    if (!ligne.mot || !ligne.mot->DonneXMLAlerte().EstVide())
        return ligne.item ? ligne.item->DonneAlerte() : UniChaine();
    // Only the title was kept: made into a bubble, the user's text staying text.
    return UniChaine(u"<bulle><detection><titre>") + lexivor::EchappeXML(ligne.mot->DonneTexteAlerte()) +
           UniChaine(u"</titre><description>") + lexivor::EchappeXML(ligne.mot->DonneMot()) +
           UniChaine(u"</description></detection></bulle>");
}

QString PreferencesMotsIgnores::DonneHTMLAlerte(const UniChaine& xml) {
    UniChaine transforme;
    // An empty alert skips the style sheet but still gets the frame, so the viewer is cleared
    // instead of keeping the previous page.
    if (!xml.EstVide()) {
        const std::vector<RoutinesGenerales::ParametreXSL> etiquettes = {
            {"titreCorrections", _Tr("Corrections proposées :", kContexteInfobulle)},
            {"titreLemme", _Tr("Forme de base :", kContexteInfobulle)},
            {"titreNature", _Tr("Nature :", kContexteInfobulle)},
            {"titreSigne", _Tr("Signe de ponctuation", kContexteInfobulle)},
        };
        transforme = RoutinesGenerales::AppliqueTransformationXSL_Fichier(
            xml, XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle(), etiquettes);
    }
    // A single arg call: a %1 inside the alert's text stays as it is, whereas a second chained
    // call would replace it.
    return QStringLiteral("<html><head></head><body style=\"margin:0px; font-size:11px; "
                          "font-family:sans-serif;\">%1</body></html>")
        .arg(VersQString(transforme));
}

void PreferencesMotsIgnores::afficheAlerteMotTu() {
    const std::vector<int> lignes = lignesChoisies();
    UniChaine xml;
    if (lignes.size() == 1 && lignes[0] >= 0 && lignes[0] < static_cast<int>(mesLignes.size()))
        xml = DonneXMLAlerte(mesLignes[static_cast<std::size_t>(lignes[0])]);
    monHTML = DonneHTMLAlerte(xml);
    if (monVisionneur)
        monVisionneur->setHtml(monHTML);
}

void PreferencesMotsIgnores::cliqueReactiverMotsTus() {
    const std::vector<int> lignes = lignesChoisies();
    if (lignes.empty())
        return;
    // Goes from the last row to the first, which relies on ascending row numbers. With 1 and 3
    // chosen in A B C D, erasing 3 takes D and 1 still names B; the other way round, 3 would be
    // past the end and D would stay.
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it)
        if (*it >= 0 && *it < static_cast<int>(mesLignes.size()))
            mesLignes.erase(mesLignes.begin() + *it);
    monChangement = true;
    monModele->recharge();
    afficheAlerteMotTu();
    rafraichisBouton();
}

bool PreferencesMotsIgnores::sauvegarderPreferences() {
    // With nothing pending the profile is not rewritten, so words silenced since the last load
    // stay in it.
    if (!monChangement)
        return true;
    std::vector<const MotIgnore*> mots;
    mots.reserve(mesLignes.size());
    for (const LigneMotTu& ligne : mesLignes)
        mots.push_back(ligne.mot.get());
    if (Profil* profil = Profil::Commun())
        profil->MetsMotsIgnores(mots);
    // Applique in ValideEtAppliqueReglages.cpp has to ask motsTusOntChangay before saving, since
    // the answer turns false here.
    monChangement = false;
    return true;
}

void PreferencesMotsIgnores::nettoieReglage() {
    monChangement = false;
    rafraichisDonnees();
}

void PreferencesMotsIgnores::vueDeplacee() {
    // Shown again with nothing pending: the words the corrector silenced meanwhile appear. A pending
    // reactivation stays until OK or Annuler, across moves between panels.
    if (!monChangement && maVue && DetecteurMiseEnFenetre::EstDansUneFenetre(*maVue))
        rafraichisDonnees();
}

void PreferencesMotsIgnores::rafraichisBouton() {
    if (monBouton)
        monBouton->setEnabled(!lignesChoisies().empty());
}

// Built at the first call and returned again afterwards. If its panel has deleted it, the QPointer
// is null and a new view is built over the same rows.
QWidget* PreferencesMotsIgnores::view() {
    if (maVue)
        return maVue;
    maVue = new VueAvecNotifications;
    maVue->setObjectName(QStringLiteral("PreferencesMotsIgnores"));
    auto* colonne = new QVBoxLayout(maVue);
    colonne->setContentsMargins(0, 0, 0, 0);

    maTable = new QListView(maVue);
    maTable->setObjectName(QStringLiteral("tableMotsIgnores"));
    maTable->setModel(monModele);
    maTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    maTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    maTable->setMinimumHeight(140);
    // setItemDelegate takes no ownership: the table frees the delegate as its parent.
    maTable->setItemDelegate(new DelegueMotTu(*this, maTable));
    maTable->setUniformItemSizes(true);
    // Must follow setModel, which creates the selection model connected here. With this as
    // context, the connection ends with the pane even if the view outlives it.
    connect(maTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        afficheAlerteMotTu();
        rafraichisBouton();
    });
    colonne->addWidget(maTable, 1);

    monVisionneur = new VisionneuseAlerteMotTu(maVue);
    monVisionneur->setObjectName(QStringLiteral("webViewAlertes"));
    monVisionneur->MetsDossierDeBase(VersQString(XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle()));
    monVisionneur->setFixedHeight(90);
    colonne->addWidget(monVisionneur);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    monBouton = new QPushButton(_TrQ("Réactiver"), maVue);
    monBouton->setObjectName(QStringLiteral("boutonReactiver"));
    UniChaine bulle;
    DonneBulleDAide(bulle, kBulleReactiver);
    ajouteToolTipAttribuay(*monBouton, AttrStringPourTexteBalisee(bulle, FenPreferences::generateurTexteBalise(), 0));
    connect(monBouton, &QPushButton::clicked, this, [this] { cliqueReactiverMotsTus(); });
    bas->addWidget(monBouton);
    colonne->addLayout(bas);

    afficheAlerteMotTu();
    rafraichisBouton();
    // Installed last, so that no move triggers a reload while the widgets are being made. It
    // captures this, which is why the destructor empties it.
    maVue->setCallbackDidMoveToWindow([this] { vueDeplacee(); });
    return maVue;
}

void EnregistrePanneauMotsIgnores() {
    // Applique looks the pane up under this same name to learn whether silenced words changed, so
    // both places must agree.
    RegistrePanneauxMaison::Enregistre("MotsIgnores",
                                       [](Reglage&) { return PreferencesMotsIgnores::preferencesMotsIgnores(); });
}
