/*
 * Saves a window's normal geometry as text in the user defaults and applies it again when the next
 * window of that name gets its memory. Construction places the window through PlacementFenetre,
 * then joins a list shared by the attached memories and starts to filter the window's events. From
 * then on moves, resizes and hiding write the frame. The shared list serves only to find a visible
 * window of the same name to cascade from.
 */
#include "fondation/qt/MemoireCadreFenetre.h"

#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/PlacementFenetre.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace {

// The memories attached, oldest first: the windows a new one cascades from.
std::vector<MemoireCadreFenetre*>& Memoires() {
    static std::vector<MemoireCadreFenetre*> memoires;
    return memoires;
}

} // namespace

MemoireCadreFenetre::MemoireCadreFenetre(QWidget* fenetre, const UniChaine& nom, IDefautsUtilisateur* defauts,
                                         QSize tailleDefaut)
    : QObject(fenetre), maFenetre(fenetre), monNom(nom), mesDefauts(defauts) {
    // The order matters: the window is placed first, then cascaded with the size it just got, and
    // only then listed and watched. Cascade therefore cannot meet this memory in the list, and the
    // moves made here are not saved by the filter.
    monCadreRestaure = Restaure(tailleDefaut);
    Cascade();
    Memoires().push_back(this);
    maFenetre->installEventFilter(this);
}

MemoireCadreFenetre::~MemoireCadreFenetre() {
    // The list holds plain pointers, so an entry left behind would dangle in the next Cascade.
    std::erase(Memoires(), this);
}

UniChaine MemoireCadreFenetre::DonneCle(const UniChaine& nom) {
    return UniChaine("cadreFenetre") + nom;
}

// "10 20 800 600" gives a frame 800 wide and 600 high at (10, 20); "10 20 800" and "10 20 0 600"
// give nothing. Repeated spaces are skipped.
std::optional<QRect> MemoireCadreFenetre::LisCadre(const UniChaine& valeur) {
    const QStringList champs = VersQString(valeur).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (champs.size() != 4)
        return std::nullopt;
    int nombres[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        nombres[i] = champs[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Only the size must be positive: x and y may be negative on a desktop with a screen left of
    // or above the primary one.
    if (nombres[2] <= 0 || nombres[3] <= 0)
        return std::nullopt;
    return QRect(nombres[0], nombres[1], nombres[2], nombres[3]);
}

IDefautsUtilisateur* MemoireCadreFenetre::DonneDefauts() const {
    return mesDefauts ? mesDefauts : QuilZoomWindowController::DonneServices().defauts;
}

void MemoireCadreFenetre::Enregistre() const {
    Enregistre(*maFenetre, monNom, mesDefauts);
}

void MemoireCadreFenetre::Enregistre(const QWidget& fenetre, const UniChaine& nom, IDefautsUtilisateur* defauts) {
    if (!defauts)
        defauts = QuilZoomWindowController::DonneServices().defauts;
    if (!defauts)
        return;
    const QRect cadre = PlacementFenetre::DonneCadreNormal(fenetre);
    if (cadre.width() <= 0 || cadre.height() <= 0)
        return;
    // The order and the spaces are what LisCadre reads back, so the two must change together.
    defauts->MetsObjet(DonneCle(nom), sdd::Valeur(DepuisQString(QStringLiteral("%1 %2 %3 %4")
                                                                       .arg(cadre.x())
                                                                       .arg(cadre.y())
                                                                       .arg(cadre.width())
                                                                       .arg(cadre.height()))));
}

bool MemoireCadreFenetre::Restaure(const QSize& tailleDefaut) {
    std::optional<QRect> cadre;
    // Without defaults, or with a value that is not a readable text, cadre stays empty and Place
    // falls back to the default size.
    if (IDefautsUtilisateur* defauts = DonneDefauts()) {
        const sdd::Valeur valeur = defauts->DonneObjet(DonneCle(monNom));
        if (valeur.EstChaine())
            cadre = LisCadre(valeur.DonneChaine());
    }
    // The default size, or more where the window's contents ask for more.
    const QSize voulue = maFenetre->sizeHint();
    // expandedTo keeps the larger of each dimension: a hint of 400x300, a minimum hint of 500x200
    // and a default of 450x350 give 500x350. A widget without a valid hint starts from its present
    // size.
    QSize taille = voulue.isValid() ? voulue.expandedTo(maFenetre->minimumSizeHint()) : maFenetre->size();
    if (tailleDefaut.isValid())
        taille = taille.expandedTo(tailleDefaut);
    return PlacementFenetre::Place(*maFenetre, cadre, taille);
}

void MemoireCadreFenetre::Cascade() {
    // Walked from the end, so the most recently attached visible window of that name is the one
    // followed.
    for (auto it = Memoires().rbegin(); it != Memoires().rend(); ++it) {
        const MemoireCadreFenetre* autre = *it;
        if (autre->monNom != monNom || !autre->maFenetre->isVisible())
            continue;
        PlacementFenetre::PlaceEnCascade(*maFenetre, autre->maFenetre->geometry());
        return;
    }
}

bool MemoireCadreFenetre::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == maFenetre)
        switch (evenement->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
            // Moves made while the window is hidden are not written, so placing it before it shows
            // does not replace the stored frame. Hide is let through by its type because the
            // window no longer counts as visible then.
            if (maFenetre->isVisible() || evenement->type() == QEvent::Hide)
                Enregistre();
            break;
        default:
            break;
        }
    return QObject::eventFilter(objet, evenement);
}
