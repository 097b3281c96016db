/*
 * Turns what a page pushes (rectangle texts, mouse points, selected text, measures) into checked
 * values and decides from them what the view has to do. Rectangles read by LisRectanglesSelection
 * are held in a SurvolSelection, which compares them with the last mouse position and answers with
 * an action; the caller runs the timer and shows or hides the button. The context, menu and
 * popover functions keep no state: each works from its arguments alone. Input that is refused
 * comes back as an empty rectangle, an empty optional or a default zoom, so callers test the
 * result instead of catching errors.
 */
#include "dictionnaires/fenetre/pages/SelectionPage.h"

#include "fondation/qt/ChainesAbregees.h"
#include "fondrel/Traduction.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <utility>

namespace {

// The bound is inclusive and holds for both signs: -1e7 passes, 1.1e7 does not.
bool EstCoordonnee(double v) { return std::isfinite(v) && std::fabs(v) <= kCoordonneeMaxPage; }

// Words of menu titles and lookups: single blanks, cut after five spaces.
UniChaine Abrege(const UniChaine& texte) { return stringEnTronquantApresXEspaces(stringAvecEspacesSimples(texte), 5); }

} // namespace

RectanglePage LisRectanglePage(const std::string& texte) {
    // Compiled once, at the first call. The character class only narrows the text: it lets "1-2"
    // through as a number, and the strtod check below refuses it.
    static const std::regex motif(
        R"(^\s*\{\s*\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*,\s*\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*\}\s*$)");
    std::smatch trouve;
    // The length is tested first, so the regex engine, whose work can grow steeply with its input,
    // does not run on a long text.
    if (texte.size() > 200 || !std::regex_match(texte, trouve, motif))
        return {};
    double v[4];
    for (int i = 0; i < 4; ++i) {
        // Kept in a named variable because fin points into its buffer and is compared with its end
        // after the conversion.
        const std::string nombre = trouve[i + 1].str();
        char* fin = nullptr;
        v[i] = std::strtod(nombre.c_str(), &fin);
        // The whole piece must have been consumed: for "1-2" strtod stops after the 1 and the
        // rectangle is refused. A number such as 1e999 overflows to infinity, which EstCoordonnee
        // refuses.
        if (fin != nombre.c_str() + nombre.size() || !EstCoordonnee(v[i]))
            return {};
    }
    // Only the sizes must not be negative; x and y may be. A size of 0 passes here and gives a
    // rectangle that EstVide reports as empty.
    if (v[2] < 0 || v[3] < 0)
        return {};
    return RectanglePage{v[0], v[1], v[2], v[3]};
}

std::vector<RectanglePage> LisRectanglesSelection(const std::string& texte) {
    std::vector<RectanglePage> rectangles;
    if (texte.empty())
        return rectangles;
    std::size_t debut = 0;
    // A bad piece still takes its place in the list, so "A;;B" gives three rectangles, the middle
    // one empty. With a final ";" debut equals the text's size, which substr accepts, and a last
    // empty rectangle is added.
    while (rectangles.size() < kNbMaxRectangles) {
        const std::size_t fin = texte.find(';', debut);
        rectangles.push_back(LisRectanglePage(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut)));
        if (fin == std::string::npos)
            break;
        debut = fin + 1;
    }
    return rectangles;
}

// ---- SurvolSelection

SurvolSelection::eAction SurvolSelection::MetsSouris(double x, double y) {
    // The point is stored before the test, so Teste can be called again on its own when the
    // rectangles change under a mouse that does not move.
    monX = x;
    monY = y;
    return Teste();
}

// Answers only when the mouse crosses the border. Moves that stay inside give kRien, so the delay
// runs from the entry and is not restarted by each move.
SurvolSelection::eAction SurvolSelection::Teste() {
    const bool dedans = std::isfinite(monX) && std::isfinite(monY) &&
                        std::any_of(mesRectangles.begin(), mesRectangles.end(),
                                    [this](const RectanglePage& r) { return r.Contient(monX, monY); });
    if (dedans) {
        if (maSourisDedans)
            return eAction::kRien;
        maSourisDedans = true;
        maMinuterie = true;
        return eAction::kLanceMinuterie;
    }
    if (!maSourisDedans)
        return eAction::kRien;
    maSourisDedans = false;
    // With the flag down, a timer that fires after the mouse has left shows nothing.
    maMinuterie = false;
    return eAction::kCacheBouton;
}

bool SurvolSelection::MinuterieEcoulee() {
    // The flag is read and cleared in one step, so one entry shows the button once at most. It
    // does not identify a timer: the caller must stop the old one on kCacheBouton, or its firing
    // would count for a later entry.
    const bool enAttente = std::exchange(maMinuterie, false);
    return enAttente && maSourisDedans;
}

// Adds to the list without running the hover test; the rectangle counts from the next Teste or
// MetsSouris until MetsRectangles replaces the list.
void SurvolSelection::AjouteRectangleBouton(const RectanglePage& bouton) {
    if (!bouton.EstVide())
        mesRectangles.push_back(bouton);
}

// ---- Context

std::optional<ContexteSelection> FaisContexteSelection(const UniChaine& texteBrut, const UniChaine& phrase,
                                                       double offset) {
    const UniChaine vedette = Abrege(texteBrut);
    // The offset arrives as a double and must be a whole number from 0 to the phrase's length,
    // both included: in a phrase of 10, 10 passes while 11 and 2.5 do not. This also rules out NaN
    // before the cast to int.
    if (vedette.EstVide() || !std::isfinite(offset) || offset < 0 || offset > static_cast<double>(phrase.Longueur()) ||
        offset != std::floor(offset))
        return std::nullopt;
    ContexteSelection contexte;
    contexte.vedette = vedette;
    contexte.phrase = phrase;
    contexte.offset = static_cast<int>(offset);
    // This is the length of the shortened headword, not of the raw selection, while the phrase is
    // kept whole so that the offset still fits it.
    contexte.longueur = static_cast<int>(vedette.Longueur());
    return contexte;
}

UniChaine LienRecherchePourContexte(const ContexteSelection& contexte) {
    return XMLGenerateurOuvrage::DonneLienMotCliquay(contexte.vedette);
}

// ---- Menus

std::vector<ElementMenuPage> ElementsMenuRecherche(const std::vector<OuvrageOffert>& ouvrages) {
    std::vector<ElementMenuPage> elements;
    for (const OuvrageOffert& ouvrage : ouvrages) {
        // Unusable works are skipped before titles are compared, so they do not hide a later
        // usable work of the same title.
        if (!ouvrage.existe || ouvrage.auxiliaire || !ouvrage.disponible)
            continue;
        // Titles are compared, not types: of two works with the same title, the first one's type
        // is the one looked up.
        if (std::any_of(elements.begin(), elements.end(),
                        [&](const ElementMenuPage& e) { return e.titre == ouvrage.titre; }))
            continue;
        ElementMenuPage element;
        element.genre = ElementMenuPage::eGenre::kRecherche;
        element.typeDictionnaire = ouvrage.type;
        element.titre = ouvrage.titre;
        elements.push_back(std::move(element));
    }
    return elements;
}

std::optional<ElementMenuPage> ElementMenuRemplacement(bool permis, const std::vector<UniChaine>& mots) {
    if (!permis || mots.empty())
        return std::nullopt;
    ElementMenuPage element;
    element.objet = Abrege(mots.front());
    if (mots.size() == 1) {
        element.genre = ElementMenuPage::eGenre::kRemplace;
        // The title ends with a blank because motGras is shown right after it.
        element.titre = _Tr("Remplacer dans le texte par ");
        element.motGras = element.objet;
        return element;
    }
    element.genre = ElementMenuPage::eGenre::kSousMenu;
    element.titre = _Tr("Remplacer dans le texte");
    // Each word becomes its own replace item, with the shortened word as both title and
    // replacement; motGras stays empty here.
    for (const UniChaine& mot : mots) {
        ElementMenuPage sous;
        sous.genre = ElementMenuPage::eGenre::kRemplace;
        sous.titre = Abrege(mot);
        sous.objet = sous.titre;
        element.sousElements.push_back(std::move(sous));
    }
    return element;
}

// ---- Popover sizes

namespace TaillesPhylactere {

double Zoom(std::optional<double> multiplicateurPage) {
    if (!multiplicateurPage || !std::isfinite(*multiplicateurPage) || *multiplicateurPage <= 0 ||
        *multiplicateurPage > 100)
        return 1;
    return *multiplicateurPage;
}

TailleVue Initiale(int genre, double zoom) {
    double l = 340, h = 115;
    switch (genre) {
    case 1: l = 216, h = 75; break;
    case 2: l = 245, h = 115; break;
    case 3: l = 245, h = 245; break;
    case 6:
    case 7: l = 280, h = 70; break;
    case 8: l = 280, h = 35; break;
    case 9: l = 120, h = 25; break;
    case 10: l = 245, h = 20; break;
    default: break;
    }
    return {l * zoom, h * zoom};
}

std::optional<Mesure> LisMesure(double hauteur, double largeur) {
    // LisTailleAnnoncee takes the width first, while this function and Mesure put the height
    // first: keep the swap.
    const std::optional<TailleVue> taille = LisTailleAnnoncee(largeur, hauteur);
    if (!taille)
        return std::nullopt;
    return Mesure{taille->hauteur, taille->largeur};
}

// Example: kind 3, zoom 1, a document 500 high and 300 wide, a container of 245, a scroller of 15.
// The width becomes 300 and the height 320, so ideale is 300 by 320 and annoncee 315 by 320.
Resultat ApresMesure(int genre, double zoom, const Mesure& mesure, double largeurCourante, double largeurAscenseur) {
    const double H = mesure.hauteurDocument, W = mesure.largeurCorps, m = zoom;
    double largeur = largeurCourante;
    // These kinds widen to their content once it passes their starting width in Initiale (245 or
    // 120, zoomed); the others keep the container's width.
    if ((genre == 3 || genre == 10) && W > 245 * m)
        largeur = W;
    else if (genre == 9 && W > 120 * m)
        largeur = W;
    double hauteur = std::min(H, 320 * m);
    // These kinds may be lower than 115: a document 30 high stays at 30 for kind 8 but is raised
    // to 115 for kind 7.
    const bool sansMinimum = genre == 1 || genre == 2 || genre == 8 || genre == 9 || genre == 10;
    if (!sansMinimum)
        hauteur = std::max(hauteur, 115 * m);
    Resultat resultat;
    resultat.ideale = {largeur, hauteur};
    resultat.annoncee = resultat.ideale;
    // The document does not fit: its scroller takes room when scrollers do not overlay the content.
    if (hauteur < H && largeurAscenseur > 0)
        resultat.annoncee.largeur += largeurAscenseur;
    return resultat;
}

} // namespace TaillesPhylactere
