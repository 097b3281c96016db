/*
 * Parses a folder's index.json into a set of screens, illustrations, label anchors, sub-images,
 * sounds, thumbnails and words, then answers lookups on it by number or headword. PreteInstance
 * picks the folder and keeps the loaded set in a global state under a mutex; Charge reads the
 * file, ChargeTexte parses it and Lecteur checks and stores it in one pass. Screens own their
 * illustrations and sub-images, while other maps hold plain pointers into them, so a set is filled
 * once and not altered afterwards. Pictures and sounds are read from disk only when asked for,
 * through LisFichier, whose cache has its own mutex.
 */
#include "lexivor/DonneesVisuelFormatQuillane.h"

#include "fondrel/DossiersXdg.h"
#include "fondrel/Fichier.h"
#include "fondrel/Valeur.h"
#include "lexivor/Lexivor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <set>
#include <string>

namespace visuel {

namespace {

// 16u << 20 is 16,777,216 bytes. The limit is handed to the read of index.json in Charge, before
// any parsing.
constexpr std::size_t kTailleMaxIndex = 16u << 20;
// Pictures and sounds of a plate are small; a bigger file is not ours.
constexpr std::size_t kTailleMaxFichier = 32u << 20;
// The upper bound of every number in the index is that of a signed 32-bit integer, so the same
// value fits the unsigned numbers of entries and screens and the signed identifiers of words
// without changing in a cast.
constexpr std::int64_t kNumeroMax = std::numeric_limits<std::int32_t>::max();

using sdd::Valeur;
using Erreur = sdd::exceptions::ErreurDeserialisation;

// Since this does not return, the readers below use a value straight after its check with no else
// branch: Champ, for instance, dereferences its pointer on the line after the null test.
[[noreturn]] void Refuse(const std::string& ou, const std::string& raison) {
    throw Erreur(UniChaine::DepuisUTF8(ou + " : " + raison));
}

// A relative path of the set: letters, digits, "-", "_" and "." in components joined by "/", none of
// them "." or "..": the index never names a file outside its folder.
bool EstCheminSur(const UniChaine& chemin) {
    // The length limit counts UTF-8 bytes, not characters. A character outside ASCII is refused
    // anyway, as its bytes fall in none of the ranges tested below.
    const std::string texte = chemin.EnUTF8();
    if (texte.empty() || texte.size() > 200)
        return false;
    std::size_t debut = 0;
    // The comparison is <= so that a trailing slash is seen. For "a/", debut goes from 0 to 2,
    // which equals the size, and the last component is empty and refused. For "a/b" it goes 0, 2,
    // 4 and the loop ends. A leading slash gives an empty first component, which shuts out
    // absolute paths.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('/', debut);
        if (fin == std::string::npos)
            fin = texte.size();
        const std::string composant = texte.substr(debut, fin - debut);
        if (composant.empty() || composant == "." || composant == "..")
            return false;
        for (char c : composant)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.'))
                return false;
        debut = fin + 1;
    }
    return true;
}

// State of PreteInstance, shared by all threads; each field is read and written with `acces` held.
// `version` and `donneesUtilisateur` together are the key of the last search, and `instance` is
// its result.
struct Etat {
    std::mutex acces;
    std::uint64_t version = std::numeric_limits<std::uint64_t>::max();
    std::string donneesUtilisateur;
    // Points into an element of `lues`, or is null when the last search found no usable set.
    const DonneesVisuelFormatQuillane* instance = nullptr;
    // Instances read before a change of folders stay alive: callers may still hold them.
    std::vector<std::unique_ptr<DonneesVisuelFormatQuillane>> lues;
    // The last refusal of the current search. It is emptied when a new search starts but not when
    // a later folder succeeds, so it can be filled while an instance is being served.
    UniChaine raison;
};

// A static local is built at the first call, and the language makes that construction happen once
// even with several threads, so the mutex exists before anyone locks it.
Etat& EtatGlobal() {
    static Etat etat;
    return etat;
}

} // namespace

// A numbered name that labels, screens and sub-images refer to. The texts are shared pointers so
// that lookups hand them out without copying the string; `definition` and `chemin` stay null when
// the index lacks them, and `son` is 0 when the entry has no sound.
struct DonneesVisuelFormatQuillane::Entree {
    std::uint32_t numero = 0;
    std::shared_ptr<const UniChaine> nom, definition, chemin;
    std::uint32_t son = 0;
};

// Where a label attaches to an illustration. The genre decides which fields count: points and
// links use points[0] alone, brackets use all four points and genreCrochet (1 or 2),
// whole-illustration labels use only the position. `courbe` is filled for points only.
struct DonneesVisuelFormatQuillane::Ancre {
    enum eGenre { kPoint, kLien, kCrochet, kIllustration } genre = kPoint;
    std::uint32_t etiquette = 0;
    Coordonnee points[4];
    int genreCrochet = 0;
    PositionEtiquette position;
    Liste<Liste<Coordonnee>> courbe;
};

// The frame is in units of kUnitesCadre, with left < right and top < bottom guaranteed by the
// reader. mesAncres keeps the addresses of the elements of `ancres`, so this vector must not grow
// or be reordered once they are registered.
struct DonneesVisuelFormatQuillane::Illustration {
    std::uint32_t numero = 0;
    double gauche = 0, haut = 0, droite = 0, bas = 0;
    std::vector<Ancre> ancres; // points, links, brackets, whole-illustration labels, in that order
};

// A part of a screen's picture. `etiquette` is 0 when it has no label of its own, `etiquettes`
// lists the labels it groups, and `rect` (left, top, right, bottom, from 0 to 1) has a meaning
// only when aRect is true.
struct DonneesVisuelFormatQuillane::SousImageLue {
    std::uint32_t numero = 0, etiquette = 0;
    std::vector<std::uint32_t> etiquettes;
    bool aRect = false;
    double rect[4] = {0, 0, 0, 0};
};

// Owner of its illustrations and sub-images. Each sits in its own unique_ptr so that its address,
// kept in the maps that look up by number, does not change when these vectors grow or the screen
// is moved into its map.
struct DonneesVisuelFormatQuillane::Ecran {
    IdEcran id;
    std::uint32_t etiquette = 0;
    UniChaine image;
    std::vector<std::unique_ptr<Illustration>> illustrations;
    std::vector<std::unique_ptr<SousImageLue>> sousImages;
};

// `ecran` holds the number of the entry that names the screen, not the screen's two-part
// identifier; LisVignettes checks that it is really that screen's label.
struct DonneesVisuelFormatQuillane::Vignette {
    std::uint32_t type = 0, ecran = 0;
    UniChaine fichier;
};

// Reads the index into a set, checking as it goes; every fault names its place ("ecrans[1].cadre").
class DonneesVisuelFormatQuillane::Lecteur {
public:
    explicit Lecteur(DonneesVisuelFormatQuillane& d) : mesDonnees(d) {}

    // The order of the sections matters, as each may only refer to what is already read: entries
    // name sounds, screens name entries, thumbnails name screens and words name thumbnails.
    // Reading them in another order would refuse valid references as unknown.
    void Lis(const Valeur& racine) {
        Dictionnaire(racine, "index");
        const Valeur& format = Champ(racine, "format", "index");
        if (!format.EstChaine() || format.DonneChaine().EnUTF8() != "quillane-illustrations")
            Refuse("index.format", "« quillane-illustrations » attendu");
        // The whole range is accepted first so that version 0 or 2 is reported as an unknown
        // version rather than as a number out of bounds.
        if (Entier(Champ(racine, "version", "index"), "index.version", 0, kNumeroMax) != 1)
            Refuse("index.version", "version inconnue (1 attendue)");
        LisSons(Champ(racine, "sons", "index"));
        LisEntrees(Champ(racine, "entrees", "index"));
        LisEcrans(Champ(racine, "ecrans", "index"));
        LisVignettes(Champ(racine, "illustrations", "index"));
        LisMots(Champ(racine, "mots", "index"));
    }

private:
    static const Valeur& Dictionnaire(const Valeur& v, const std::string& ou) {
        if (!v.EstDictionnaire())
            Refuse(ou, "objet attendu");
        return v;
    }
    static const Valeur::Tableau& Tableau(const Valeur& v, const std::string& ou) {
        if (!v.EstTableau())
            Refuse(ou, "tableau attendu");
        return v.DonneTableau();
    }
    // Checks that the value is an object before searching it, so a wrong type and a missing field
    // give two different messages. The place is built from the parent's, as in "ecrans[1].cadre".
    static const Valeur& Champ(const Valeur& objet, const char* cle, const std::string& ou) {
        Dictionnaire(objet, ou);
        const Valeur* v = objet.Cherche(UniChaine::DepuisUTF8(cle));
        if (!v)
            Refuse(ou + "." + cle, "champ manquant");
        return *v;
    }
    // Null when the field is absent. It does not check that the value is an object: callers first
    // read a mandatory field of the same object with Champ, which does.
    static const Valeur* ChampFacultatif(const Valeur& objet, const char* cle) {
        return objet.Cherche(UniChaine::DepuisUTF8(cle));
    }
    static std::int64_t Entier(const Valeur& v, const std::string& ou, std::int64_t min, std::int64_t max) {
        if (!v.EstEntier())
            Refuse(ou, "entier attendu");
        const std::int64_t n = v.DonneEntier();
        if (n < min || n > max)
            Refuse(ou, "hors de [" + std::to_string(min) + ", " + std::to_string(max) + "]");
        return n;
    }
    // Numbers start at 1, which leaves 0 free to mean "none" or "unknown" in the answers of the
    // lookups.
    static std::uint32_t Numero(const Valeur& v, const std::string& ou) {
        return static_cast<std::uint32_t>(Entier(v, ou, 1, kNumeroMax));
    }
    // Integers are accepted too, so 1 serves as well as 1.0. The isfinite test is needed besides
    // the bounds, because a NaN compares false with both of them and would pass.
    static double Reel(const Valeur& v, const std::string& ou, double min, double max) {
        if (!v.EstEntier() && !v.EstReel())
            Refuse(ou, "nombre attendu");
        const double x = v.DonneReel();
        if (!std::isfinite(x) || x < min || x > max)
            Refuse(ou, "hors de [" + std::to_string(min) + ", " + std::to_string(max) + "]");
        return x;
    }
    // An empty text is a fault, so an optional text is either null or has content, and callers
    // need not test for both.
    static UniChaine Texte(const Valeur& v, const std::string& ou) {
        if (!v.EstChaine() || v.DonneChaine().EstVide())
            Refuse(ou, "texte non vide attendu");
        return v.DonneChaine();
    }
    // The path's form is checked at loading, but the file itself is not opened: one that is
    // missing shows up only as a null buffer from LisFichier.
    static UniChaine Fichier(const Valeur& v, const std::string& ou) {
        UniChaine chemin = Texte(v, ou);
        if (!EstCheminSur(chemin))
            Refuse(ou, "chemin refusé (relatif, sans « .. », lettres, chiffres, - _ . et /)");
        return chemin;
    }
    static std::string Place(const std::string& ou, std::size_t i) { return ou + "[" + std::to_string(i) + "]"; }
    std::uint32_t EntreeExistante(const Valeur& v, const std::string& ou) const {
        const std::uint32_t n = Numero(v, ou);
        if (!mesDonnees.mesEntrees.count(n))
            Refuse(ou, "entrée " + std::to_string(n) + " inconnue");
        return n;
    }
    // The entry joins the screen; an entry of two screens is a fault.
    void RattacheEntree(std::uint32_t entree, const IdEcran& ecran, const std::string& ou) {
        // emplace leaves an existing pair alone and returns it. An entry met twice on screen (3,
        // 0), as an anchor and in a sub-image's list, finds the same key and passes; met again on
        // (3, 1), it is refused. The key is recorded before the screen itself enters mesEcrans.
        const auto cle = std::make_pair(ecran.monNoEcran, ecran.monNoSousEcran);
        const auto [it, nouvelle] = mesDonnees.mesEcransDesEntrees.emplace(entree, cle);
        if (!nouvelle && it->second != cle)
            Refuse(ou, "l'entrée " + std::to_string(entree) + " appartient déjà à un autre écran");
    }

    void LisSons(const Valeur& sons) {
        const auto& liste = Tableau(sons, "sons");
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const std::string ou = Place("sons", i);
            const std::uint32_t n = Numero(Champ(liste[i], "numero", ou), ou + ".numero");
            // emplace reports false for a number already present, and the load stops there instead
            // of keeping either of the two files.
            if (!mesDonnees.mesSons.emplace(n, Fichier(Champ(liste[i], "fichier", ou), ou + ".fichier")).second)
                Refuse(ou + ".numero", "son " + std::to_string(n) + " en double");
        }
    }

    void LisEntrees(const Valeur& entrees) {
        const auto& liste = Tableau(entrees, "entrees");
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const std::string ou = Place("entrees", i);
            auto entree = std::make_unique<Entree>();
            entree->numero = Numero(Champ(liste[i], "numero", ou), ou + ".numero");
            entree->nom = std::make_shared<const UniChaine>(Texte(Champ(liste[i], "nom", ou), ou + ".nom"));
            if (const Valeur* v = ChampFacultatif(liste[i], "definition"))
                entree->definition = std::make_shared<const UniChaine>(Texte(*v, ou + ".definition"));
            if (const Valeur* v = ChampFacultatif(liste[i], "chemin"))
                entree->chemin = std::make_shared<const UniChaine>(Texte(*v, ou + ".chemin"));
            if (const Valeur* v = ChampFacultatif(liste[i], "son")) {
                // The sound must already be in mesSons, so LisSons has to run first; afterwards a
                // nonzero `son` leads to a known sound.
                entree->son = Numero(*v, ou + ".son");
                if (!mesDonnees.mesSons.count(entree->son))
                    Refuse(ou + ".son", "son " + std::to_string(entree->son) + " inconnu");
            }
            // The number is copied out first because the entry is moved into the map by the next
            // line, while the message for a duplicate still needs it.
            const std::uint32_t n = entree->numero;
            if (!mesDonnees.mesEntrees.emplace(n, std::move(entree)).second)
                Refuse(ou + ".numero", "entrée " + std::to_string(n) + " en double");
        }
    }

    // One pair of bounds serves both coordinates: -1 to 2 for anchors, 0 to 1 for the strokes of a
    // curve.
    Coordonnee Point(const Valeur& v, const std::string& ou, double min, double max) {
        const auto& xy = Tableau(v, ou);
        if (xy.size() != 2)
            Refuse(ou, "[x, y] attendu");
        return Coordonnee(Reel(xy[0], ou + "[0]", min, max), Reel(xy[1], ou + "[1]", min, max));
    }

    // The bounds run from -1 to 2, so a label may lie outside the square from 0 to 1. The label's
    // number is copied into the result so that a position can be used alone, away from its anchor.
    PositionEtiquette Position(const Valeur& v, const std::string& ou, std::uint32_t etiquette) {
        const auto& place = Tableau(v, ou);
        if (place.size() != 3)
            Refuse(ou, "[x, y, direction] attendu");
        PositionEtiquette p;
        p.x = Reel(place[0], ou + "[0]", -1, 2);
        p.y = Reel(place[1], ou + "[1]", -1, 2);
        p.maDirection = static_cast<int>(Entier(place[2], ou + "[2]", 1, 3));
        p.monEtiquette = etiquette;
        return p;
    }

    // Reads one list of anchors of one genre and appends it to the illustration. The list is
    // optional: without the key, the illustration simply has none of that genre.
    void LisAncres(const Valeur& illus, const char* cle, Ancre::eGenre genre, Illustration& illustration,
                   const IdEcran& ecran, const std::string& ouIllus) {
        const Valeur* v = ChampFacultatif(illus, cle);
        if (!v)
            return;
        const std::string base = ouIllus + "." + cle;
        const auto& liste = Tableau(*v, base);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const std::string ou = Place(base, i);
            Ancre ancre;
            ancre.genre = genre;
            ancre.etiquette = EntreeExistante(Champ(liste[i], "etiquette", ou), ou + ".etiquette");
            ancre.position = Position(Champ(liste[i], "place", ou), ou + ".place", ancre.etiquette);
            if (genre == Ancre::kPoint || genre == Ancre::kLien)
                ancre.points[0] = Point(Champ(liste[i], "ancre", ou), ou + ".ancre", -1, 2);
            if (genre == Ancre::kCrochet) {
                ancre.genreCrochet = static_cast<int>(Entier(Champ(liste[i], "genre", ou), ou + ".genre", 1, 2));
                const auto& quatre = Tableau(Champ(liste[i], "ancre", ou), ou + ".ancre");
                if (quatre.size() != 4)
                    Refuse(ou + ".ancre", "quatre points attendus");
                // The order of the four points is kept as in the index, since VersCrochet gives
                // them to a, b, c and d by rank.
                for (std::size_t k = 0; k < 4; ++k)
                    ancre.points[k] = Point(quatre[k], Place(ou + ".ancre", k), -1, 2);
            }
            // Only points are searched for a curve; a "courbe" field on another genre is ignored
            // without an error.
            const Valeur* courbe = genre == Ancre::kPoint ? ChampFacultatif(liste[i], "courbe") : nullptr;
            if (courbe) {
                    const auto& traits = Tableau(*courbe, ou + ".courbe");
                    for (std::size_t t = 0; t < traits.size(); ++t) {
                        const std::string ouTrait = Place(ou + ".courbe", t);
                        const auto& points = Tableau(traits[t], ouTrait);
                        // A stroke needs two points to draw a segment. An empty list of strokes is
                        // accepted, though, and then ACrochetSpecial answers false, as if the
                        // field were absent.
                        if (points.size() < 2)
                            Refuse(ouTrait, "deux points au moins");
                        Liste<Coordonnee> trait;
                        for (std::size_t k = 0; k < points.size(); ++k)
                            trait.AjouteFin(Point(points[k], Place(ouTrait, k), 0, 1));
                        ancre.courbe.AjouteFin(std::move(trait));
                    }
                }
            RattacheEntree(ancre.etiquette, ecran, ou + ".etiquette");
            // This may reallocate the vector, which is why no anchor's address is taken here:
            // LisEcrans does so once all four genres are read.
            illustration.ancres.push_back(std::move(ancre));
        }
    }

    void LisEcrans(const Valeur& ecrans) {
        const auto& liste = Tableau(ecrans, "ecrans");
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const std::string ou = Place("ecrans", i);
            const Valeur& e = liste[i];
            auto ecran = std::make_unique<Ecran>();
            const auto& id = Tableau(Champ(e, "ecran", ou), ou + ".ecran");
            if (id.size() != 2)
                Refuse(ou + ".ecran", "[première, seconde] attendu");
            // The first part starts at 1 but the second may be 0. A first part of 0 can therefore
            // stand for "no screen" in the lookups, while a second part of 0 cannot.
            ecran->id = IdEcran(Numero(id[0], ou + ".ecran[0]"),
                                static_cast<std::uint32_t>(Entier(id[1], ou + ".ecran[1]", 0, kNumeroMax)));
            ecran->etiquette = EntreeExistante(Champ(e, "etiquette", ou), ou + ".etiquette");
            RattacheEntree(ecran->etiquette, ecran->id, ou + ".etiquette");
            ecran->image = Fichier(Champ(e, "image", ou), ou + ".image");
            const auto& illustrations = Tableau(Champ(e, "illustrations", ou), ou + ".illustrations");
            if (illustrations.empty())
                Refuse(ou + ".illustrations", "une illustration au moins");
            for (std::size_t j = 0; j < illustrations.size(); ++j) {
                const std::string ouIllus = Place(ou + ".illustrations", j);
                auto illus = std::make_unique<Illustration>();
                illus->numero = Numero(Champ(illustrations[j], "numero", ouIllus), ouIllus + ".numero");
                const auto& cadre = Tableau(Champ(illustrations[j], "cadre", ouIllus), ouIllus + ".cadre");
                if (cadre.size() != 4)
                    Refuse(ouIllus + ".cadre", "[gauche, haut, droite, bas] attendu");
                // Pointers to the four fields in the order of the index let one loop read them,
                // and a fault names the exact element, such as "cadre[2]" for the right edge.
                double* bords[4] = {&illus->gauche, &illus->haut, &illus->droite, &illus->bas};
                for (std::size_t k = 0; k < 4; ++k)
                    *bords[k] = Reel(cadre[k], Place(ouIllus + ".cadre", k), 0, kUnitesCadre);
                // Equal edges are refused as well as swapped ones: a frame with left 10 and right
                // 10 has no width, and 10 < 10 is false.
                if (!(illus->gauche < illus->droite) || !(illus->haut < illus->bas))
                    Refuse(ouIllus + ".cadre", "cadre vide ou retourné");
                // These four calls fill `ancres` for good. They must all come before the loop that
                // stores the anchors' addresses, or a later push_back could leave mesAncres
                // pointing to freed memory.
                LisAncres(illustrations[j], "points", Ancre::kPoint, *illus, ecran->id, ouIllus);
                LisAncres(illustrations[j], "liens", Ancre::kLien, *illus, ecran->id, ouIllus);
                LisAncres(illustrations[j], "crochets", Ancre::kCrochet, *illus, ecran->id, ouIllus);
                LisAncres(illustrations[j], "etiquettes", Ancre::kIllustration, *illus, ecran->id, ouIllus);
                // The map gets the plain address while the unique_ptr still holds the
                // illustration. Moving that pointer into the screen below does not move the
                // object, so the address stays good.
                if (!mesDonnees.mesIllustrations.emplace(illus->numero, illus.get()).second)
                    Refuse(ouIllus + ".numero", "illustration " + std::to_string(illus->numero) + " en double");
                // mesAncres covers the whole set, so a label has one anchor at most, across all
                // genres, illustrations and screens. Label 12 given both as a point and as a link
                // is refused; this is what lets DonnePositionEtiquette work from the label alone.
                // The loop variable must be a reference, as its address is kept.
                for (const Ancre& ancre : illus->ancres)
                    if (!mesDonnees.mesAncres.emplace(ancre.etiquette, &ancre).second)
                        Refuse(ouIllus, "l'étiquette " + std::to_string(ancre.etiquette) + " a deux ancres");
                ecran->illustrations.push_back(std::move(illus));
            }
            const auto& sousImages = Tableau(Champ(e, "sousImages", ou), ou + ".sousImages");
            for (std::size_t j = 0; j < sousImages.size(); ++j) {
                const std::string ouSous = Place(ou + ".sousImages", j);
                const Valeur& s = sousImages[j];
                auto sous = std::make_unique<SousImageLue>();
                sous->numero = Numero(Champ(s, "numero", ouSous), ouSous + ".numero");
                const Valeur& propre = Champ(s, "etiquette", ouSous);
                // The field is mandatory but may be 0, for a sub-image without a label of its own.
                // Zero has to be sorted out here because EntreeExistante accepts numbers from 1
                // only.
                if (Entier(propre, ouSous + ".etiquette", 0, kNumeroMax) != 0) {
                    sous->etiquette = EntreeExistante(propre, ouSous + ".etiquette");
                    RattacheEntree(sous->etiquette, ecran->id, ouSous + ".etiquette");
                }
                const auto& etiquettes = Tableau(Champ(s, "etiquettes", ouSous), ouSous + ".etiquettes");
                for (std::size_t k = 0; k < etiquettes.size(); ++k) {
                    const std::string ouEtiquette = Place(ouSous + ".etiquettes", k);
                    // Each grouped label must be a known entry and belongs from then on to this
                    // screen. It need not have an anchor.
                    const std::uint32_t n = EntreeExistante(etiquettes[k], ouEtiquette);
                    RattacheEntree(n, ecran->id, ouEtiquette);
                    sous->etiquettes.push_back(n);
                }
                if (const Valeur* rect = ChampFacultatif(s, "rect")) {
                    const auto& bords = Tableau(*rect, ouSous + ".rect");
                    if (bords.size() != 4)
                        Refuse(ouSous + ".rect", "[gauche, haut, droite, bas] attendu");
                    for (std::size_t k = 0; k < 4; ++k)
                        sous->rect[k] = Reel(bords[k], Place(ouSous + ".rect", k), 0, 1);
                    if (!(sous->rect[0] < sous->rect[2]) || !(sous->rect[1] < sous->rect[3]))
                        Refuse(ouSous + ".rect", "rectangle vide ou retourné");
                    // Set only after the four edges have passed their checks, so aRect being true
                    // means that the rectangle has a width and a height.
                    sous->aRect = true;
                }
                if (!mesDonnees.mesSousImages.emplace(sous->numero, sous.get()).second)
                    Refuse(ouSous + ".numero", "sous-image " + std::to_string(sous->numero) + " en double");
                // Sub-images without a label are left out, as 0 is not a key here. When two share
                // a label, emplace keeps the first one read, and DonneRectSelection answers for
                // that one.
                if (sous->etiquette)
                    mesDonnees.mesSousImagesParEtiquette.emplace(sous->etiquette, sous.get());
                ecran->sousImages.push_back(std::move(sous));
            }
            // The key is taken before the screen is moved into the map. Two screens with the same
            // identifier get past RattacheEntree, which sees equal keys, so it is this insertion
            // that detects the duplicate.
            const auto cle = std::make_pair(ecran->id.monNoEcran, ecran->id.monNoSousEcran);
            if (!mesDonnees.mesEcrans.emplace(cle, std::move(ecran)).second)
                Refuse(ou + ".ecran", "écran en double");
        }
    }

    void LisVignettes(const Valeur& vignettes) {
        const auto& liste = Tableau(vignettes, "illustrations");
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const std::string ou = Place("illustrations", i);
            auto vignette = std::make_unique<Vignette>();
            vignette->type = Numero(Champ(liste[i], "type", ou), ou + ".type");
            vignette->ecran = EntreeExistante(Champ(liste[i], "ecran", ou), ou + ".ecran");
            const Ecran* ecran = mesDonnees.TrouveEcranDeEntree(vignette->ecran);
            // Being on a screen is not enough: the entry must be its title. If entry 12 is a label
            // of screen (3, 0) whose own label is 10, the screen is found, but 10 differs from 12
            // and the thumbnail is refused.
            if (!ecran || ecran->etiquette != vignette->ecran)
                Refuse(ou + ".ecran", "l'entrée " + std::to_string(vignette->ecran) + " ne nomme aucun écran");
            vignette->fichier = Fichier(Champ(liste[i], "vignette", ou), ou + ".vignette");
            const std::uint32_t type = vignette->type;
            if (!mesDonnees.mesVignettes.emplace(type, std::move(vignette)).second)
                Refuse(ou + ".type", "type " + std::to_string(type) + " en double");
        }
    }

    void LisMots(const Valeur& mots) {
        const auto& liste = Tableau(mots, "mots");
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const std::string ou = Place("mots", i);
            const UniChaine vedette = Texte(Champ(liste[i], "vedette", ou), ou + ".vedette");
            // The cast cannot overflow, as Numero stops at the largest signed 32-bit value.
            // Identifiers are thus positive, and -1 remains free for "not found" in
            // DonneIdentifiantMot.
            const auto identifiant = static_cast<std::int32_t>(Numero(Champ(liste[i], "identifiant", ou), ou + ".identifiant"));
            const auto& types = Tableau(Champ(liste[i], "illustrations", ou), ou + ".illustrations");
            std::vector<std::uint32_t> illustrations;
            for (std::size_t k = 0; k < types.size(); ++k) {
                const std::uint32_t t = Numero(types[k], Place(ou + ".illustrations", k));
                // Each type must have a thumbnail, so what DonneIllustrationsMot returns can be
                // passed to DonneVignette and DonneEcranIllustration as known types. An empty list
                // is accepted.
                if (!mesDonnees.mesVignettes.count(t))
                    Refuse(Place(ou + ".illustrations", k), "type " + std::to_string(t) + " inconnu");
                illustrations.push_back(t);
            }
            // Headwords and identifiers must both be unique, so each identifier stands for one
            // headword.
            if (!mesDonnees.mesMots.emplace(vedette, identifiant).second)
                Refuse(ou + ".vedette", "vedette en double");
            if (!mesDonnees.mesIllustrationsMots.emplace(identifiant, std::move(illustrations)).second)
                Refuse(ou + ".identifiant", "identifiant " + std::to_string(identifiant) + " en double");
        }
    }

    DonneesVisuelFormatQuillane& mesDonnees;
};

// ---------------------------------------------------------------- loading

DonneesVisuelFormatQuillane::DonneesVisuelFormatQuillane() = default;
// Defined here, after the nested types, because destroying a unique_ptr needs the complete type it
// owns.
DonneesVisuelFormatQuillane::~DonneesVisuelFormatQuillane() = default;

// All or nothing: if the parsing or a check throws, the unique_ptr destroys the half-filled set
// and the caller gets only the exception. The folder is kept because the paths in the index are
// relative to it.
std::unique_ptr<DonneesVisuelFormatQuillane> DonneesVisuelFormatQuillane::ChargeTexte(std::string_view index,
                                                                                      const UniChemin& dossier) {
    const Valeur racine = Valeur::DepuisJSON(index);
    std::unique_ptr<DonneesVisuelFormatQuillane> donnees(new DonneesVisuelFormatQuillane());
    donnees->monDossier = dossier;
    Lecteur(*donnees).Lis(racine);
    return donnees;
}

// Reads index.json whole, within the size limit, then hands its text to ChargeTexte. An index that
// cannot be opened throws; it is not treated as an empty set.
std::unique_ptr<DonneesVisuelFormatQuillane> DonneesVisuelFormatQuillane::Charge(const UniChemin& dossier) {
    UniChemin chemin = dossier;
    chemin.AjouteComposantChemin(UniChaine(u"index.json"));
    const int descripteur = ::open(chemin.Natif().c_str(), O_RDONLY | O_CLOEXEC);
    if (descripteur < 0)
        throw sdd::exceptions::ErreurFichier(UniChaine(u"Index illisible"), chemin.DonneChaine(), errno);
    sdd::TamponMemoire texte;
    // The descriptor remains ours whatever the read does, so it is closed on both paths. The
    // exception goes on to PreteInstance, which turns it into a reason for refusal.
    try {
        texte = sdd::TamponMemoire::DepuisDescripteur(descripteur, chemin, kTailleMaxIndex);
    } catch (...) {
        ::close(descripteur);
        throw;
    }
    ::close(descripteur);
    // The view points into `texte`, which lives until this call returns.
    return ChargeTexte(texte.Vue(), dossier);
}

// Returns the current set, or null, searching the folders again only when their version or the
// user's folder has changed. The lock is held while loading, so threads that ask at the same time
// wait and share one result. The pointer is borrowed: the caller must not delete it.
const DonneesVisuelFormatQuillane* DonneesVisuelFormatQuillane::PreteInstance() {
    Etat& etat = EtatGlobal();
    std::lock_guard verrou(etat.acces);
    UniChemin utilisateur = sdd::DonneDossierQuillane(sdd::eDossierXdg::kDonnees);
    utilisateur.AjouteComposantChemin(UniChaine(u"illustrations"));
    const std::uint64_t version = lexivor::DonneVersionDossiersDonnees();
    if (version == etat.version && utilisateur.Natif() == etat.donneesUtilisateur)
        return etat.instance;
    // The key is stored before the search, so a failure is remembered too: later calls return null
    // at once, without reading the disk, until the version or the folder changes.
    etat.version = version;
    etat.donneesUtilisateur = utilisateur.Natif();
    etat.instance = nullptr;
    etat.raison = UniChaine();
    // The user's folder comes first, then the data folders in the order given. The first set that
    // loads wins; sets are not merged.
    std::vector<UniChemin> candidats{utilisateur};
    // The loop takes a copy of each folder because adding the component changes the path in place.
    for (UniChemin dossier : lexivor::DonneDossiersDonnees())
        candidats.push_back(dossier.AjouteComposantChemin(UniChaine(u"illustrations")));
    for (const UniChemin& dossier : candidats) {
        UniChemin index = dossier;
        index.AjouteComposantChemin(UniChaine(u"index.json"));
        // A folder without an index is passed over in silence. If no folder has one, the result is
        // null and the reason stays empty, which tells "nothing installed" from "refused".
        if (!RoutinesFichier::FichierExiste(index))
            continue;
        // A damaged set is skipped with its reason: the next folder's may serve.
        const auto refuse = [&](const UniChaine& raison) {
            etat.raison = UniChaine::DepuisUTF8(index.Natif() + " : ") + raison;
            std::cerr << "Lexivor : données d'illustrations refusées, " << etat.raison.EnUTF8() << '\n';
        };
        try {
            // The set joins `lues` only once fully loaded. Since the vector holds unique_ptrs, the
            // address taken next is still good when the vector grows at a later search.
            etat.lues.push_back(Charge(dossier));
            etat.instance = etat.lues.back().get();
            return etat.instance;
        } catch (const sdd::exceptions::Exception& e) {
            refuse(e.MessageComplet());
        } catch (const std::exception& e) {
            refuse(UniChaine::DepuisUTF8(e.what()));
        }
    }
    return nullptr;
}

// Returns a copy made under the lock, since another thread may start a search that rewrites the
// reason.
UniChaine DonneesVisuelFormatQuillane::DonneRaisonDernierEchec() {
    Etat& etat = EtatGlobal();
    std::lock_guard verrou(etat.acces);
    return etat.raison;
}

// Gives the content of a file of the set, read once and then kept by relative path. Null means an
// empty path, a file that cannot be opened or a failed read. Failures are not cached, so the next
// call tries the disk again.
std::shared_ptr<sdd::TamponMemoire> DonneesVisuelFormatQuillane::LisFichier(const UniChaine& relatif) const {
    if (relatif.EstVide())
        return nullptr;
    // Covers the search, the disk read and the insertion, so two threads asking for the same file
    // do not read it twice. It also guards the copy made at the end, which is taken from the
    // cached buffer.
    std::lock_guard verrou(monAccesFichiers);
    auto it = mesFichiers.find(relatif);
    if (it == mesFichiers.end()) {
        UniChemin chemin = monDossier;
        // The path passed EstCheminSur at loading, so each component is a plain name and none
        // climbs out of the folder.
        for (const UniChaine& composant : relatif.Jetonise(u'/'))
            chemin.AjouteComposantChemin(composant);
        const int descripteur = ::open(chemin.Natif().c_str(), O_RDONLY | O_CLOEXEC);
        if (descripteur < 0)
            return nullptr;
        std::shared_ptr<sdd::TamponMemoire> lu;
        // A read that throws one of the library's exceptions leaves `lu` null, and the code goes
        // on to close the descriptor before returning null.
        try {
            lu = std::make_shared<sdd::TamponMemoire>(
                sdd::TamponMemoire::DepuisDescripteur(descripteur, chemin, kTailleMaxFichier));
        } catch (const sdd::exceptions::Exception&) {
        }
        ::close(descripteur);
        if (!lu)
            return nullptr;
        it = mesFichiers.emplace(relatif, std::move(lu)).first;
    }
    // A buffer of its own for each caller: a reader moves its position.
    return std::make_shared<sdd::TamponMemoire>(*it->second);
}

// ---------------------------------------------------------------- lookups

const DonneesVisuelFormatQuillane::Entree* DonneesVisuelFormatQuillane::TrouveEntree(std::uint32_t numero) const {
    const auto it = mesEntrees.find(numero);
    return it == mesEntrees.end() ? nullptr : it->second.get();
}

const DonneesVisuelFormatQuillane::Ecran* DonneesVisuelFormatQuillane::TrouveEcran(const IdEcran& ecran) const {
    const auto it = mesEcrans.find({ecran.monNoEcran, ecran.monNoSousEcran});
    return it == mesEcrans.end() ? nullptr : it->second.get();
}

// Goes in two steps, from the entry to its screen's identifier, then to the screen. Null when the
// entry is on no screen.
const DonneesVisuelFormatQuillane::Ecran* DonneesVisuelFormatQuillane::TrouveEcranDeEntree(std::uint32_t entree) const {
    const auto it = mesEcransDesEntrees.find(entree);
    return it == mesEcransDesEntrees.end() ? nullptr : TrouveEcran(IdEcran(it->second.first, it->second.second));
}

std::shared_ptr<const UniChaine> DonneesVisuelFormatQuillane::DonneTitreEcran(std::uint32_t entree) const {
    const Entree* e = TrouveEntree(entree);
    return e ? e->nom : nullptr;
}

// The result is the entry that names the screen, not part of its identifier. Pass it to
// DonnePremierePartieIdEcran and DonneSecondePartieIdEcran to get that; 0 means an unknown type.
std::uint32_t DonneesVisuelFormatQuillane::DonneEcranIllustration(std::uint32_t typeIllustration) const {
    const auto it = mesVignettes.find(typeIllustration);
    return it == mesVignettes.end() ? 0 : it->second->ecran;
}

std::uint32_t DonneesVisuelFormatQuillane::DonnePremierePartieIdEcran(std::uint32_t entree) const {
    const auto it = mesEcransDesEntrees.find(entree);
    return it == mesEcransDesEntrees.end() ? 0 : it->second.first;
}

// Here 0 is ambiguous: it is a valid second part as well as the answer for an entry without a
// screen. Test the first part, which is 0 only in the latter case.
std::uint32_t DonneesVisuelFormatQuillane::DonneSecondePartieIdEcran(std::uint32_t entree) const {
    const auto it = mesEcransDesEntrees.find(entree);
    return it == mesEcransDesEntrees.end() ? 0 : it->second.second;
}

// An unknown word and a word without illustrations both give an empty list.
std::vector<std::uint32_t> DonneesVisuelFormatQuillane::DonneIllustrationsMot(std::int32_t identifiantMot) const {
    const auto it = mesIllustrationsMots.find(identifiantMot);
    return it == mesIllustrationsMots.end() ? std::vector<std::uint32_t>() : it->second;
}

// Copies the number and grouped labels of each sub-image, in the order of the index. The label and
// rectangle of a sub-image are asked for apart, with DonneEtiquetteSousImage and
// DonneRectSelection.
Liste<SousImage> DonneesVisuelFormatQuillane::DonneSousImages(const IdEcran& ecran) const {
    Liste<SousImage> sousImages;
    if (const Ecran* e = TrouveEcran(ecran))
        for (const auto& s : e->sousImages) {
            SousImage sousImage;
            sousImage.monNumero = s->numero;
            sousImage.mesEtiquettes = Liste<std::uint32_t>(s->etiquettes);
            sousImages.AjouteFin(std::move(sousImage));
        }
    return sousImages;
}

std::uint32_t DonneesVisuelFormatQuillane::DonneEtiquetteEcran(const IdEcran& ecran) const {
    const Ecran* e = TrouveEcran(ecran);
    return e ? e->etiquette : 0;
}

std::shared_ptr<sdd::TamponMemoire> DonneesVisuelFormatQuillane::DonneImageEcran(const IdEcran& ecran) const {
    const Ecran* e = TrouveEcran(ecran);
    return e ? LisFichier(e->image) : nullptr;
}

// 0 covers an unknown entry and one without a sound. The result can go straight to DonneSon, which
// finds no sound numbered 0 and returns null.
std::uint32_t DonneesVisuelFormatQuillane::DonneSonEtiquette(std::uint32_t etiquette) const {
    const Entree* e = TrouveEntree(etiquette);
    return e ? e->son : 0;
}

std::shared_ptr<sdd::TamponMemoire> DonneesVisuelFormatQuillane::DonneSon(std::uint32_t son) const {
    const auto it = mesSons.find(son);
    return it == mesSons.end() ? nullptr : LisFichier(it->second);
}

std::shared_ptr<const UniChaine> DonneesVisuelFormatQuillane::DonneCheminThematique(std::uint32_t entree) const {
    const Entree* e = TrouveEntree(entree);
    return e ? e->chemin : nullptr;
}

std::shared_ptr<const UniChaine> DonneesVisuelFormatQuillane::DonneDefinitionEtiquette(std::uint32_t entree) const {
    const Entree* e = TrouveEntree(entree);
    return e ? e->definition : nullptr;
}

// There is one picture per type, so any variant other than 0 gives null, even for a known type.
std::shared_ptr<sdd::TamponMemoire> DonneesVisuelFormatQuillane::DonneVignette(std::uint32_t typeIllustration,
                                                                              int variante) const {
    const auto it = mesVignettes.find(typeIllustration);
    return it == mesVignettes.end() || variante != 0 ? nullptr : LisFichier(it->second->fichier);
}

std::uint32_t DonneesVisuelFormatQuillane::DonneEtiquetteSousImage(std::uint32_t sousImage) const {
    const auto it = mesSousImages.find(sousImage);
    return it == mesSousImages.end() ? 0 : it->second->etiquette;
}

// Searched by the sub-image's own label, not by its number. The edges run from 0 to 1, and the
// four outputs are left untouched when the answer is false.
bool DonneesVisuelFormatQuillane::DonneRectSelection(std::uint32_t etiquette, double& gauche, double& haut,
                                                     double& droite, double& bas) const {
    const auto it = mesSousImagesParEtiquette.find(etiquette);
    if (it == mesSousImagesParEtiquette.end() || !it->second->aRect)
        return false;
    gauche = it->second->rect[0];
    haut = it->second->rect[1];
    droite = it->second->rect[2];
    bas = it->second->rect[3];
    return true;
}

// The headword is tried as given, then in lower case, so "Chat" at the start of a sentence finds
// "chat". The first attempt must come first, or a headword stored with a capital would be missed.
std::int32_t DonneesVisuelFormatQuillane::DonneIdentifiantMot(const UniChaine& vedette) const {
    auto it = mesMots.find(vedette);
    if (it == mesMots.end())
        it = mesMots.find(vedette.Minuscules());
    return it == mesMots.end() ? -1 : it->second;
}

// ---------------------------------------------------------------- anchors

namespace {

CoordonneeEtiquette VersCoordonnee(const Coordonnee& c, std::uint32_t etiquette) {
    CoordonneeEtiquette ce;
    ce.maCoordonnee = c;
    ce.monEtiquette = etiquette;
    return ce;
}

LienEtiquette VersLien(const Coordonnee& c, std::uint32_t etiquette) {
    LienEtiquette lien;
    lien.x = c.x;
    lien.y = c.y;
    lien.monEtiquette = etiquette;
    return lien;
}

} // namespace

// Calls f with the illustration's number and the anchor, for each anchor of the genre on the
// screen; an unknown screen gives no call. Illustrations are walked one after the other, so the
// anchors of one come consecutively, which Groupe relies on.
template <class F> void DonneesVisuelFormatQuillane::PourChaqueAncre(const IdEcran& ecran, int genre, F&& f) const {
    if (const Ecran* e = TrouveEcran(ecran))
        for (const auto& illustration : e->illustrations)
            for (const Ancre& ancre : illustration->ancres)
                if (ancre.genre == genre)
                    f(illustration->numero, ancre);
}

namespace {
// The group of the illustration, appended when it is not the last one.
template <class T> std::vector<T>& Groupe(Groupes<T>& groupes, std::uint32_t illustration) {
    // Looking at the last group is enough because the calls come illustration by illustration: 5,
    // 5, 7 gives a group of two and a group of one, whereas 5, 7, 5 would give three groups. An
    // illustration without an anchor of the genre gets no group.
    if (groupes.empty() || groupes.back().first != illustration)
        groupes.emplace_back(illustration, std::vector<T>());
    // The reference holds only until the next group is appended, so callers add their item at once
    // and do not keep it.
    return groupes.back().second;
}
} // namespace

// Pairs each point with the place of its label, grouped by illustration. The curve that some
// points carry is not included: ask ACrochetSpecial, then DonneCrochetSpecial.
Groupes<std::pair<CoordonneeEtiquette, PositionEtiquette>>
DonneesVisuelFormatQuillane::DonnePointsAvecPositions(const IdEcran& ecran) const {
    Groupes<std::pair<CoordonneeEtiquette, PositionEtiquette>> groupes;
    PourChaqueAncre(ecran, Ancre::kPoint, [&](std::uint32_t illustration, const Ancre& ancre) {
        Groupe(groupes, illustration).emplace_back(VersCoordonnee(ancre.points[0], ancre.etiquette), ancre.position);
    });
    return groupes;
}

Groupes<FiletLienEtiquette> DonneesVisuelFormatQuillane::DonneLiensAvecPositions(const IdEcran& ecran) const {
    Groupes<FiletLienEtiquette> groupes;
    PourChaqueAncre(ecran, Ancre::kLien, [&](std::uint32_t illustration, const Ancre& ancre) {
        Groupe(groupes, illustration).push_back(FiletLienEtiquette{VersLien(ancre.points[0], ancre.etiquette), ancre.position});
    });
    return groupes;
}

namespace {
// The parameter is a reference to an array of exactly four points, so the compiler rejects an
// array of another size.
CrochetEtiquette VersCrochet(const Coordonnee (&points)[4], int genre, std::uint32_t etiquette) {
    CrochetEtiquette crochet;
    crochet.a = points[0];
    crochet.b = points[1];
    crochet.c = points[2];
    crochet.d = points[3];
    crochet.monGenre = genre;
    crochet.monEtiquette = etiquette;
    return crochet;
}
} // namespace

Groupes<std::pair<CrochetEtiquette, PositionEtiquette>>
DonneesVisuelFormatQuillane::DonneCrochetsAvecPositions(const IdEcran& ecran) const {
    Groupes<std::pair<CrochetEtiquette, PositionEtiquette>> groupes;
    PourChaqueAncre(ecran, Ancre::kCrochet, [&](std::uint32_t illustration, const Ancre& ancre) {
        Groupe(groupes, illustration)
            .emplace_back(VersCrochet(ancre.points, ancre.genreCrochet, ancre.etiquette), ancre.position);
    });
    return groupes;
}

// A flat list rather than groups, as these labels have no anchor point of their own; each item
// carries the number of its illustration instead.
std::vector<FiletIllustration> DonneesVisuelFormatQuillane::DonneEtiquettesIllustrations(const IdEcran& ecran) const {
    std::vector<FiletIllustration> filets;
    PourChaqueAncre(ecran, Ancre::kIllustration, [&](std::uint32_t illustration, const Ancre& ancre) { filets.push_back(FiletIllustration{ancre.position, illustration}); });
    return filets;
}

// Same walk as DonnePointsAvecPositions without the label places, so both give the same points in
// the same order.
Groupes<CoordonneeEtiquette> DonneesVisuelFormatQuillane::DonnePoints(const IdEcran& ecran) const {
    Groupes<CoordonneeEtiquette> groupes;
    PourChaqueAncre(ecran, Ancre::kPoint, [&](std::uint32_t illustration, const Ancre& ancre) {
        Groupe(groupes, illustration).push_back(VersCoordonnee(ancre.points[0], ancre.etiquette));
    });
    return groupes;
}

Groupes<LienEtiquette> DonneesVisuelFormatQuillane::DonneLiens(const IdEcran& ecran) const {
    Groupes<LienEtiquette> groupes;
    PourChaqueAncre(ecran, Ancre::kLien, [&](std::uint32_t illustration, const Ancre& ancre) { Groupe(groupes, illustration).push_back(VersLien(ancre.points[0], ancre.etiquette)); });
    return groupes;
}

Groupes<CrochetEtiquette> DonneesVisuelFormatQuillane::DonneCrochets(const IdEcran& ecran) const {
    Groupes<CrochetEtiquette> groupes;
    PourChaqueAncre(ecran, Ancre::kCrochet, [&](std::uint32_t illustration, const Ancre& ancre) {
        Groupe(groupes, illustration).push_back(VersCrochet(ancre.points, ancre.genreCrochet, ancre.etiquette));
    });
    return groupes;
}

// An unknown label gives a default-built position and no error, so a caller that must tell the
// difference has to know beforehand that the label has an anchor.
PositionEtiquette DonneesVisuelFormatQuillane::DonnePositionEtiquette(std::uint32_t etiquette) const {
    const auto it = mesAncres.find(etiquette);
    return it == mesAncres.end() ? PositionEtiquette() : it->second->position;
}

// The frame comes back in units of kUnitesCadre, not in pixels; ConvertisCadreIllustration places
// it on a picture. The outputs are left untouched for an unknown illustration.
bool DonneesVisuelFormatQuillane::DonneCadreIllustration(std::uint32_t illustration, double& gauche, double& haut,
                                                         double& droite, double& bas) const {
    const auto it = mesIllustrations.find(illustration);
    if (it == mesIllustrations.end())
        return false;
    gauche = it->second->gauche;
    haut = it->second->haut;
    droite = it->second->droite;
    bas = it->second->bas;
    return true;
}

// Can be true only for the label of a point, the one genre whose curve is read.
bool DonneesVisuelFormatQuillane::ACrochetSpecial(std::uint32_t etiquette) const {
    const auto it = mesAncres.find(etiquette);
    return it != mesAncres.end() && !it->second->courbe.EstVide();
}

Liste<Liste<Coordonnee>> DonneesVisuelFormatQuillane::DonneCrochetSpecial(std::uint32_t etiquette) const {
    const auto it = mesAncres.find(etiquette);
    return it == mesAncres.end() ? Liste<Liste<Coordonnee>>() : it->second->courbe;
}

// Scales the frame to the picture's rectangle, then shifts it by the picture's origin. With left
// at a quarter of kUnitesCadre, right at three quarters, and a picture at x = 100 with a width of
// 400, x is 100 + 0.25 * 400 = 200 and the width is 0.5 * 400 = 200.
RectangleVisuel DonneesVisuelFormatQuillane::ConvertisCadreIllustration(double gauche, double haut, double droite,
                                                                        double bas, const RectangleVisuel& image) {
    RectangleVisuel cadre;
    cadre.x = image.x + gauche / kUnitesCadre * image.largeur;
    cadre.y = image.y + haut / kUnitesCadre * image.hauteur;
    cadre.largeur = (droite - gauche) / kUnitesCadre * image.largeur;
    cadre.hauteur = (bas - haut) / kUnitesCadre * image.hauteur;
    return cadre;
}

// ---------------------------------------------------------------- walking the set

std::vector<std::uint32_t> DonneesVisuelFormatQuillane::DonneEntrees() const {
    std::vector<std::uint32_t> numeros;
    for (const auto& [n, e] : mesEntrees)
        numeros.push_back(n);
    return numeros;
}

std::vector<IdEcran> DonneesVisuelFormatQuillane::DonneEcrans() const {
    std::vector<IdEcran> ecrans;
    // The identifier is taken from the screen rather than rebuilt from the key; both hold the same
    // two parts.
    for (const auto& [cle, e] : mesEcrans)
        ecrans.push_back(e->id);
    return ecrans;
}

// These are the types that have a thumbnail, hence the values that DonneVignette and
// DonneEcranIllustration know.
std::vector<std::uint32_t> DonneesVisuelFormatQuillane::DonneTypesIllustrations() const {
    std::vector<std::uint32_t> types;
    for (const auto& [t, v] : mesVignettes)
        types.push_back(t);
    return types;
}

std::vector<std::uint32_t> DonneesVisuelFormatQuillane::DonneSons() const {
    std::vector<std::uint32_t> sons;
    for (const auto& [n, f] : mesSons)
        sons.push_back(n);
    return sons;
}

std::vector<std::pair<UniChaine, std::int32_t>> DonneesVisuelFormatQuillane::DonneMots() const {
    // The braces pick the vector's iterator-range constructor, which copies each headword and
    // identifier, so the result does not depend on the set's lifetime.
    return {mesMots.begin(), mesMots.end()};
}

} // namespace visuel
