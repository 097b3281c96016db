/*
 * Reports the result of a dictionary import in a window-modal dialog with three stacked panels.
 * The error counts of the result choose between the success and failure panels; the failure panel
 * leads to the details, where the log can be filtered and saved to a file. The free functions
 * shorten the file name, word the message and build the filtered log. The panels read the stored
 * result and the shortened name when they are shown, so both must be set before afficher is
 * called.
 */
#include "dicoperso/qt/ImportationDicoPersoVC.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// Counted in code points; a name of up to 30 is left whole.
constexpr int kLongueurMaxNom = 30;

QLabel* CreeMessage(QWidget* parent, const char* nom) {
    auto* message = new QLabel(parent);
    message->setObjectName(QLatin1String(nom));
    message->setWordWrap(true);
    message->setMinimumWidth(420);
    return message;
}

} // namespace

// Drops the folders, then shortens a long name in the middle so that its beginning, its end and
// its extension stay readable.
UniChaine RaccourcisNomFichier(const UniChaine& chemin) {
    QString nom = VersQString(chemin);
    nom = nom.mid(nom.lastIndexOf(QLatin1Char('/')) + 1);
    // Whole characters: a surrogate pair counts once and is never cut.
    const QList<uint> caracteres = nom.toUcs4();
    if (caracteres.size() <= kLongueurMaxNom)
        return DepuisQString(nom);
    const qsizetype point = caracteres.lastIndexOf(uint('.'));
    // A dot in first position does not start an extension, so ".abc" counts as having none (-1). A
    // final dot gives an empty extension, length 0.
    const qsizetype longueurExtension = point > 0 ? caracteres.size() - point - 1 : -1;
    // The list is not zero-terminated, so its size is passed along with the code points.
    const auto texte = [](const QList<uint>& partie) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(partie.constData()), partie.size());
    };
    // Without an extension, or with one over 26, only the beginning is kept: 29 characters and the
    // ellipsis. The bound also keeps h at 2 or more below.
    if (longueurExtension < 0 || longueurExtension > 26)
        return DepuisQString(texte(caracteres.mid(0, 29)) + QStringLiteral("…"));
    // For "txt", h is floor(27 * 0.5) = 13: the base keeps its first 13 and last 13 characters
    // around the ellipsis. The two parts cannot overlap, since a name over 30 has a base of at
    // least 30 minus the extension.
    const qsizetype h = static_cast<qsizetype>(std::floor((kLongueurMaxNom - longueurExtension) * 0.5));
    const QList<uint> base = caracteres.mid(0, point);
    const QList<uint> extension = caracteres.mid(point + 1);
    const qsizetype debutFin = std::max<qsizetype>(0, base.size() - h);
    return DepuisQString(texte(base.mid(0, h)) + QStringLiteral("…") + texte(base.mid(debutFin)) + QLatin1Char('.') +
                         texte(extension));
}

// Zero, one and several words each have a whole sentence, with or without errors, so a translation
// never has to assemble pieces. The file name is {1} in the first two cases but {2} in the plural,
// where {1} is the number; the argument lists must follow.
UniChaine DonneChaineAjoutMots(int a, bool echec, const UniChaine& nom) {
    const UniChaine nombre = UniChaine::DepuisUTF8(std::to_string(a));
    if (!echec) {
        if (a == 0)
            return sdd::Remplis(_Tr("Quillane n’a pas ajouté de mots à partir du fichier « {1} »."), {nom});
        if (a == 1)
            return sdd::Remplis(_Tr("Quillane a ajouté un mot à partir du fichier « {1} »."), {nom});
        return sdd::Remplis(_Tr("Quillane a ajouté {1} mots à partir du fichier « {2} »."), {nombre, nom});
    }
    if (a == 0)
        return sdd::Remplis(_Tr("Quillane n’a pas ajouté de mots à partir du fichier « {1} », car certaines "
                                "erreurs se sont produites lors de son importation."),
                            {nom});
    if (a == 1)
        return sdd::Remplis(_Tr("Quillane a ajouté un mot à partir du fichier « {1} », mais certaines erreurs "
                                "se sont produites lors de son importation."),
                            {nom});
    return sdd::Remplis(_Tr("Quillane a ajouté {1} mots à partir du fichier « {2} », mais certaines erreurs "
                            "se sont produites lors de son importation."),
                        {nombre, nom});
}

// Index 0 keeps all eight kinds of error, 1 the recoverable ones, another value the rest. With
// index 2, a recoverable kind gives true != false and is skipped. The indexes are the positions of
// the entries in the filter box, so the two must change together.
UniChaine LogAvecIndexFiltre(const ResultatImportationDicoPerso& resultat, int index) {
    UniChaine texte;
    for (int sorte = 0; sorte < 8; ++sorte) {
        if (index != 0 && ResultatImportationDicoPerso::EstUneErrRecuperable(sorte) != (index == 1))
            continue;
        texte += resultat.DonneLignesErr(sorte);
    }
    return texte;
}

ImportationDicoPersoVC* ImportationDicoPersoVC::importationDicoPerso(QWidget* parent) {
    return new ImportationDicoPersoVC(parent);
}

ImportationDicoPersoVC::ImportationDicoPersoVC(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportationDicoPerso"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(VersQString(_Tr("Importation")));
    mesContenus = new QStackedWidget(this);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(mesContenus);

    // The dialog is the context of the connection, which therefore ends with it. The buttons named
    // "boutonFermer" exist once per panel, so a search by name has to start from the panel.
    const auto bouton = [this](QWidget* parent, const UniChaine& titre, const char* nom, auto action) {
        auto* b = new QPushButton(VersQString(titre), parent);
        b->setObjectName(QLatin1String(nom));
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };

    monPanneauSucces = new QWidget(mesContenus);
    monPanneauSucces->setObjectName(QStringLiteral("panneauSucces"));
    monMessageSucces = CreeMessage(monPanneauSucces, "messageSucces");
    {
        auto* d = new QVBoxLayout(monPanneauSucces);
        d->addWidget(monMessageSucces);
        auto* rangee = new QHBoxLayout;
        rangee->addStretch(1);
        QPushButton* ok = bouton(monPanneauSucces, _Tr("OK"), "boutonFermer", [this] { fermer(); });
        ok->setDefault(true);
        rangee->addWidget(ok);
        d->addLayout(rangee);
    }

    monPanneauEchec = new QWidget(mesContenus);
    monPanneauEchec->setObjectName(QStringLiteral("panneauEchec"));
    monMessageEchec = CreeMessage(monPanneauEchec, "messageEchec");
    {
        auto* d = new QVBoxLayout(monPanneauEchec);
        d->addWidget(monMessageEchec);
        auto* rangee = new QHBoxLayout;
        rangee->addWidget(bouton(monPanneauEchec, _Tr("Détails…"), "boutonDetails", [this] { afficherMessageDetails(); }));
        rangee->addStretch(1);
        QPushButton* ok = bouton(monPanneauEchec, _Tr("OK"), "boutonFermer", [this] { fermer(); });
        ok->setDefault(true);
        rangee->addWidget(ok);
        d->addLayout(rangee);
    }

    monPanneauDetails = new QWidget(mesContenus);
    monPanneauDetails->setObjectName(QStringLiteral("panneauDetails"));
    monMessageDetails = CreeMessage(monPanneauDetails, "messageDetails");
    monFiltreDetails = new QComboBox(monPanneauDetails);
    monFiltreDetails->setObjectName(QStringLiteral("filtreDetails"));
    // activated is sent for a choice by the user, not for a change made by code, so filling the
    // box does not run changeFiltre.
    connect(monFiltreDetails, &QComboBox::activated, this, &ImportationDicoPersoVC::changeFiltre);
    mesDetails = new QPlainTextEdit(monPanneauDetails);
    mesDetails->setObjectName(QStringLiteral("details"));
    mesDetails->setReadOnly(true);
    mesDetails->setMinimumSize(520, 220);
    {
        auto* d = new QVBoxLayout(monPanneauDetails);
        d->addWidget(monMessageDetails);
        d->addWidget(monFiltreDetails);
        d->addWidget(mesDetails, 1);
        auto* rangee = new QHBoxLayout;
        rangee->addWidget(bouton(monPanneauDetails, _Tr("Enregistrer…"), "boutonEnregistrer",
                                 [this] { enregistrerDetails(); }));
        rangee->addStretch(1);
        QPushButton* ok = bouton(monPanneauDetails, _Tr("OK"), "boutonFermer", [this] { fermer(); });
        ok->setDefault(true);
        rangee->addWidget(ok);
        d->addLayout(rangee);
    }
    mesContenus->addWidget(monPanneauSucces);
    mesContenus->addWidget(monPanneauEchec);
    mesContenus->addWidget(monPanneauDetails);
}

// Keeps only the shortened name; messages already displayed do not change.
void ImportationDicoPersoVC::setNomFichier(const QString& chemin) {
    monNomFichier = RaccourcisNomFichier(DepuisQString(chemin));
}

// A single error line, even a recovered one, leads to the failure panel. The argument is ignored.
void ImportationDicoPersoVC::afficher(bool) {
    const int r = monResultat.DonneNbTotalDeLignesErrRecuperay();
    const int n = monResultat.DonneNbTotalDeLignesErrNonRecuperay();
    if (r + n <= 0)
        afficherMessageSucces();
    else
        afficherMessageEchec();
}

void ImportationDicoPersoVC::afficherMessageSucces() {
    // Recovered lines count as added words: 5 added and 2 recovered are announced as 7. The other
    // two panels use the same sum.
    const int a = monResultat.monNbDeMotsAjoutes + monResultat.DonneNbTotalDeLignesErrRecuperay();
    monMessageSucces->setText(VersQString(DonneChaineAjoutMots(a, false, monNomFichier)));
    afficherPanneau(monPanneauSucces);
}

void ImportationDicoPersoVC::afficherMessageEchec() {
    const int a = monResultat.monNbDeMotsAjoutes + monResultat.DonneNbTotalDeLignesErrRecuperay();
    monMessageEchec->setText(VersQString(DonneChaineAjoutMots(a, true, monNomFichier)) + QLatin1Char(' ') +
                             VersQString(_Tr("Cliquez sur le bouton « Détails… » pour plus d’information.")));
    afficherPanneau(monPanneauEchec);
}

// Reached from the button of the failure panel. The message is the same, without the invitation to
// click.
void ImportationDicoPersoVC::afficherMessageDetails() {
    const int a = monResultat.monNbDeMotsAjoutes + monResultat.DonneNbTotalDeLignesErrRecuperay();
    monMessageDetails->setText(VersQString(DonneChaineAjoutMots(a, true, monNomFichier)));
    const int recuperees = monResultat.DonneNbTotalDeLignesErrRecuperay();
    const int rejetees = monResultat.DonneNbTotalDeLignesErrNonRecuperay();
    const auto libelle = [](const UniChaine& titre, int nombre) {
        return VersQString(sdd::Remplis(UniChaine("{1} ({2})"), {titre, UniChaine::DepuisUTF8(std::to_string(nombre))}));
    };
    // The box is emptied first, otherwise a second visit would add the entries again. Their order
    // is the one LogAvecIndexFiltre expects.
    monFiltreDetails->clear();
    monFiltreDetails->addItem(libelle(_Tr("Afficher tous les messages"), recuperees + rejetees));
    monFiltreDetails->addItem(libelle(_Tr("Mots modifiés lors de l’importation"), recuperees));
    monFiltreDetails->addItem(libelle(_Tr("Lignes non reconnues"), monResultat.DonneNbTotalDeLignesInconnues()));
    monFiltreDetails->setCurrentIndex(0);
    // The full log is set by hand, because setCurrentIndex does not send activated.
    mesDetails->setPlainText(VersQString(LogAvecIndexFiltre(monResultat, 0)));
    afficherPanneau(monPanneauDetails);
}

void ImportationDicoPersoVC::changeFiltre(int index) {
    mesDetails->setPlainText(VersQString(LogAvecIndexFiltre(monResultat, index)));
}

// Callers set their texts first, so that adjustSize measures the new message. open() returns at
// once and is skipped when the dialog is already up, as when going from the failure panel to the
// details.
void ImportationDicoPersoVC::afficherPanneau(QWidget* panneau) {
    mesContenus->setCurrentWidget(panneau);
    adjustSize();
    if (!isVisible())
        open();
    if (QWidget* suivant = panneau->nextInFocusChain())
        suivant->setFocus(Qt::OtherFocusReason);
}

// The file dialog is not awaited: it deletes itself on closing, and fileSelected is sent only when
// a file is accepted, so cancelling writes nothing.
void ImportationDicoPersoVC::enregistrerDetails() {
    auto* dialogue = new QFileDialog(this);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setAcceptMode(QFileDialog::AcceptSave);
    dialogue->setOption(QFileDialog::DontUseNativeDialog);
    dialogue->setWindowModality(Qt::WindowModal);
    connect(dialogue, &QFileDialog::fileSelected, this, &ImportationDicoPersoVC::enregistreDetailsDans);
    dialogue->open();
}

void ImportationDicoPersoVC::enregistreDetailsDans(const QString& fichier) {
    // Saves what is displayed, hence only the lines of the current filter, in UTF-8. The array
    // must outlive the view passed to the write.
    const QByteArray octets = mesDetails->toPlainText().toUtf8();
    try {
        sdd::EcritFichierAtomique(DepuisQStringChemin(fichier), std::string_view(octets.constData(), octets.size()));
    } catch (const std::exception& erreur) {
        // The sheet stays: the user may choose another place.
        auto* alerte = new QMessageBox(QMessageBox::Warning, VersQString(_Tr("Enregistrement impossible")),
                                       QString::fromUtf8(erreur.what()), QMessageBox::Ok, this);
        alerte->setObjectName(QStringLiteral("alerteEnregistrement"));
        alerte->setAttribute(Qt::WA_DeleteOnClose);
        alerte->setWindowModality(Qt::WindowModal);
        alerte->open();
    }
}

// Hides the dialog without deleting it; a later afficher opens it again.
void ImportationDicoPersoVC::fermer() { accept(); }
