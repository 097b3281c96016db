#pragma once

// The picture data of the illustrated dictionary: screens (a picture with numbered labels), their
// illustrations and anchors, sub-images, thumbnails, spoken names and the word index. The format is
// donnees/illustrations/LISEZMOI: one versioned JSON index beside SVG pictures and Ogg sounds.
//
// PreteInstance() reads the first valid set among the user's ($XDG_DATA_HOME/tolvane/Quillane/
// illustrations) and the engine's data folders (lexivor::DonneDossiersDonnees, each one's
// "illustrations"), once per change of those folders; null when none holds a valid index. Every number,
// reference and range of the index is checked as it is read: a malformed index is refused whole, with
// its reason (DonneRaisonDernierEchec, and the standard error stream). Pictures and sounds are read on
// first request into shared buffers; a missing one gives null for that item alone.
//
// Unknown numbers give the empty answer of each operation (0, null, an empty list); nothing here
// raises but the bounds-checked lists (IndexHorsBorne). Every operation may be called from any thread.

#include "fondrel/Exceptions.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sdd {
class Valeur;
}

namespace visuel {

// A list whose element access guards its bounds: LanceIndexHorsBorne outside them.
template <class T> class Liste {
public:
    Liste() = default;
    Liste(std::initializer_list<T> elements) : mesElements(elements) {}
    explicit Liste(std::vector<T> elements) : mesElements(std::move(elements)) {}

    unsigned long Taille() const { return static_cast<unsigned long>(mesElements.size()); }
    bool EstVide() const { return mesElements.empty(); }
    const T& operator[](unsigned long i) const { return mesElements[Verifie(i)]; }
    T& operator[](unsigned long i) { return mesElements[Verifie(i)]; }
    void AjouteFin(T element) { mesElements.push_back(std::move(element)); }
    bool Possede(const T& element) const {
        for (const T& e : mesElements)
            if (e == element)
                return true;
        return false;
    }
    auto begin() const { return mesElements.begin(); }
    auto end() const { return mesElements.end(); }
    const std::vector<T>& Vecteur() const { return mesElements; }
    friend bool operator==(const Liste&, const Liste&) = default;

private:
    std::size_t Verifie(unsigned long i) const {
        if (i >= mesElements.size())
            sdd::exceptions::LanceIndexHorsBorne(static_cast<long>(i), 0, static_cast<long>(mesElements.size()) - 1);
        return i;
    }
    std::vector<T> mesElements;
};

// A screen: its first part from 1 (0 = none), its second part from 0.
class IdEcran {
public:
    IdEcran() = default;
    IdEcran(std::uint32_t premiere, std::uint32_t seconde) : monNoEcran(premiere), monNoSousEcran(seconde) {}
    virtual ~IdEcran() = default;
    IdEcran(const IdEcran&) = default;
    IdEcran& operator=(const IdEcran&) = default;
    bool operator==(const IdEcran& autre) const {
        return monNoEcran == autre.monNoEcran && monNoSousEcran == autre.monNoSousEcran;
    }

    std::uint32_t monNoEcran = 0;
    std::uint32_t monNoSousEcran = 0;
};

// A part of a screen that a thumbnail's menu offers: its number and the labels drawn on it.
class SousImage {
public:
    std::uint32_t monNumero = 0;
    Liste<std::uint32_t> mesEtiquettes;
};

// A point in fractions of a frame.
class Coordonnee {
public:
    Coordonnee() = default;
    Coordonnee(double x_, double y_) : x(x_), y(y_) {}
    virtual ~Coordonnee() = default;
    Coordonnee(const Coordonnee&) = default;
    Coordonnee& operator=(const Coordonnee&) = default;
    bool operator==(const Coordonnee& autre) const { return x == autre.x && y == autre.y; }

    double x = 0, y = 0;
};

class CoordonneeEtiquette {
public:
    Coordonnee maCoordonnee;
    std::uint32_t monEtiquette = 0;
    int monReserve = 0;
};

// Where a label's text goes: the place, and the direction (1 right of it, 2 centred, 3 left of it).
struct PositionEtiquette {
    double x = 0, y = 0;
    std::uint32_t monEtiquette = 0;
    int maDirection = 0;
};

struct LienEtiquette {
    double x = 0, y = 0;
    std::uint32_t monEtiquette = 0;
    std::uint32_t monSecond = 0;
};

struct FiletLienEtiquette {
    LienEtiquette monLien;
    PositionEtiquette maPosition;
};

// The label of a whole illustration.
struct FiletIllustration {
    PositionEtiquette maPosition;
    std::uint32_t monIllustration = 0;
};

// Arm end A, corners B and C (the back), arm end D; kind 1 a bracket, 2 two arms joined by a bar.
struct CrochetEtiquette {
    Coordonnee a, b, c, d;
    int monGenre = 0;
    std::uint32_t monEtiquette = 0;
};

// A rectangle of the view (origin top left, y downwards).
struct RectangleVisuel {
    double x = 0, y = 0, largeur = 0, hauteur = 0;
    bool operator==(const RectangleVisuel&) const = default;
};

// Records grouped by illustration, in the screen's order: (illustration number, records).
template <class T> using Groupes = std::vector<std::pair<std::uint32_t, std::vector<T>>>;

class DonneesVisuelFormatQuillane {
public:
    // Units of the frames: ten-thousandths of the picture's width and height.
    static constexpr double kUnitesCadre = 10000.0;

    // The shared instance, or null when no picture data can be read.
    static const DonneesVisuelFormatQuillane* PreteInstance();
    // Why the last reading refused a folder (empty when none was refused).
    static UniChaine DonneRaisonDernierEchec();
    // Reads the set of a folder; ErreurDeserialisation with the reason when its index is malformed,
    // ErreurFichier when it cannot be read.
    static std::unique_ptr<DonneesVisuelFormatQuillane> Charge(const UniChemin& dossier);
    // The same over the index's text (pictures and sounds looked for in `dossier`).
    static std::unique_ptr<DonneesVisuelFormatQuillane> ChargeTexte(std::string_view index, const UniChemin& dossier);

    virtual ~DonneesVisuelFormatQuillane();
    DonneesVisuelFormatQuillane(const DonneesVisuelFormatQuillane&) = delete;
    DonneesVisuelFormatQuillane& operator=(const DonneesVisuelFormatQuillane&) = delete;

    // ---- Entries, screens, thumbnails, words
    // The entry's name (a screen's, a label's); null for no such entry.
    virtual std::shared_ptr<const UniChaine> DonneTitreEcran(std::uint32_t entree) const;
    // The entry naming the screen a thumbnail type opens; 0 for no such type.
    virtual std::uint32_t DonneEcranIllustration(std::uint32_t typeIllustration) const;
    // The two parts of the screen an entry belongs to (the one it names or labels); 0 for none.
    virtual std::uint32_t DonnePremierePartieIdEcran(std::uint32_t entree) const;
    virtual std::uint32_t DonneSecondePartieIdEcran(std::uint32_t entree) const;
    // The thumbnail types of a word identifier, in order; empty for none.
    virtual std::vector<std::uint32_t> DonneIllustrationsMot(std::int32_t identifiantMot) const;
    virtual Liste<SousImage> DonneSousImages(const IdEcran& ecran) const;
    // The entry naming the screen; 0 for no such screen.
    virtual std::uint32_t DonneEtiquetteEcran(const IdEcran& ecran) const;
    virtual std::shared_ptr<sdd::TamponMemoire> DonneImageEcran(const IdEcran& ecran) const;
    virtual std::uint32_t DonneSonEtiquette(std::uint32_t etiquette) const;
    virtual std::shared_ptr<sdd::TamponMemoire> DonneSon(std::uint32_t son) const;
    virtual std::shared_ptr<const UniChaine> DonneCheminThematique(std::uint32_t entree) const;
    virtual std::shared_ptr<const UniChaine> DonneDefinitionEtiquette(std::uint32_t entree) const;
    // Variant 0 is the only one.
    virtual std::shared_ptr<sdd::TamponMemoire> DonneVignette(std::uint32_t typeIllustration, int variante) const;
    // A sub-image's own label; 0 for none.
    virtual std::uint32_t DonneEtiquetteSousImage(std::uint32_t sousImage) const;
    // The rectangle, in fractions of the thumbnail, of the sub-image the label names; false when none.
    virtual bool DonneRectSelection(std::uint32_t etiquette, double& gauche, double& haut, double& droite,
                                    double& bas) const;
    // The word's identifier in the word index; -1 when it has none.
    virtual std::int32_t DonneIdentifiantMot(const UniChaine& vedette) const;

    // ---- Anchors of a screen, grouped by illustration
    virtual Groupes<std::pair<CoordonneeEtiquette, PositionEtiquette>> DonnePointsAvecPositions(const IdEcran& ecran) const;
    virtual Groupes<FiletLienEtiquette> DonneLiensAvecPositions(const IdEcran& ecran) const;
    virtual Groupes<std::pair<CrochetEtiquette, PositionEtiquette>> DonneCrochetsAvecPositions(const IdEcran& ecran) const;
    virtual std::vector<FiletIllustration> DonneEtiquettesIllustrations(const IdEcran& ecran) const;
    virtual Groupes<CoordonneeEtiquette> DonnePoints(const IdEcran& ecran) const;
    virtual Groupes<LienEtiquette> DonneLiens(const IdEcran& ecran) const;
    virtual Groupes<CrochetEtiquette> DonneCrochets(const IdEcran& ecran) const;
    // The place of a label's text; label 0 and direction 0 when it has none.
    virtual PositionEtiquette DonnePositionEtiquette(std::uint32_t etiquette) const;
    // The illustration's frame in the data's units (kUnitesCadre); false for no such illustration.
    virtual bool DonneCadreIllustration(std::uint32_t illustration, double& gauche, double& haut, double& droite,
                                        double& bas) const;
    virtual bool ACrochetSpecial(std::uint32_t etiquette) const;
    // Polylines in fractions of the picture.
    virtual Liste<Liste<Coordonnee>> DonneCrochetSpecial(std::uint32_t etiquette) const;

    // A frame in the data's units turned into view coordinates for the picture drawn in `image`.
    static RectangleVisuel ConvertisCadreIllustration(double gauche, double haut, double droite, double bas,
                                                      const RectangleVisuel& image);

    // The folder the set was read from (its icon "IconeVisuel.png" sits there).
    const UniChemin& DonneDossier() const { return monDossier; }
    // Every number of the index, for the tools that walk the whole set.
    std::vector<std::uint32_t> DonneEntrees() const;
    std::vector<IdEcran> DonneEcrans() const;
    std::vector<std::uint32_t> DonneTypesIllustrations() const;
    std::vector<std::uint32_t> DonneSons() const;
    std::vector<std::pair<UniChaine, std::int32_t>> DonneMots() const;

private:
    struct Entree;
    struct Ancre;
    struct Illustration;
    struct SousImageLue;
    struct Ecran;
    struct Vignette;
    class Lecteur;

    DonneesVisuelFormatQuillane();
    const Entree* TrouveEntree(std::uint32_t numero) const;
    const Ecran* TrouveEcran(const IdEcran& ecran) const;
    const Ecran* TrouveEcranDeEntree(std::uint32_t entree) const;
    // f(illustration number, anchor) for the screen's anchors of one kind, in order.
    template <class F> void PourChaqueAncre(const IdEcran& ecran, int genre, F&& f) const;
    // A file of the set, read once and kept; null when it cannot be read.
    std::shared_ptr<sdd::TamponMemoire> LisFichier(const UniChaine& relatif) const;

    UniChemin monDossier;
    std::map<std::uint32_t, std::unique_ptr<Entree>> mesEntrees;
    std::map<std::uint32_t, UniChaine> mesSons;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::unique_ptr<Ecran>> mesEcrans;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> mesEcransDesEntrees;
    std::map<std::uint32_t, const Illustration*> mesIllustrations;
    std::map<std::uint32_t, const Ancre*> mesAncres;
    std::map<std::uint32_t, const SousImageLue*> mesSousImages;
    std::map<std::uint32_t, const SousImageLue*> mesSousImagesParEtiquette;
    std::map<std::uint32_t, std::unique_ptr<Vignette>> mesVignettes;
    std::map<UniChaine, std::int32_t> mesMots;
    std::map<std::int32_t, std::vector<std::uint32_t>> mesIllustrationsMots;

    mutable std::mutex monAccesFichiers;
    mutable std::map<UniChaine, std::shared_ptr<sdd::TamponMemoire>> mesFichiers;
};

} // namespace visuel
