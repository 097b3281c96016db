#include "fondation/MoteurTriDOV.h"

#include "fondation/EtatDOutlineView.h"
#include "fondation/LigneDOV.h"

#include <algorithm>
#include <string_view>

namespace {

// A value made comparable once per row, so that a sort of many rows normalises each text once and
// the merges read small records side by side rather than scattered rows.
struct ClefTri {
    enum eRang : std::uint8_t { kAucune = 0, kNombre = 1, kTexte = 2, kAutre = 3 };
    eRang rang = kAucune;
    bool estEntier = false;
    std::int64_t entier = 0;
    double reel = 0;
    std::u16string_view primaire; // the text under the descriptor's comparison (its form or key)
};

struct ComparaisonTexte {
    unsigned primaire = UniChaine::kMalgrayAucun;
    // The program's locale comparison (UniChaine::CompareLocale), read from each text's key.
    bool locale = false;
    bool localeSansCasse = false;
};

// The comparison selectors of sort descriptors. "localized…" ones are the locale comparison, case
// ignored but for "localizedCompare:"; unknown selectors compare as "compare:".
ComparaisonTexte DonneComparaisonTexte(const UniChaine& selecteur) {
    if (selecteur == UniChaine(u"caseInsensitiveCompare:"))
        return {UniChaine::kMalgrayCasse};
    if (selecteur == UniChaine(u"localizedCompare:"))
        return {UniChaine::kMalgrayAucun, true, false};
    if (selecteur == UniChaine(u"localizedCaseInsensitiveCompare:") ||
        selecteur == UniChaine(u"localizedStandardCompare:"))
        return {UniChaine::kMalgrayAucun, true, true};
    return {};
}

// The texts compared during a sort, copied side by side so that the merges read them in few
// cache lines rather than in every row.
class ReserveTextes {
public:
    // `prevue`: the units expected in all, so that most sorts fill one block.
    explicit ReserveTextes(std::size_t prevue) : maTailleBloc(std::clamp(prevue, kTailleMin, kTailleMax)) {}

    std::u16string_view Garde(std::u16string_view texte) {
        if (texte.empty())
            return {};
        if (texte.size() > maCapacite - monRempli) {
            maCapacite = std::max(maTailleBloc, texte.size());
            mesBlocs.push_back(std::make_unique_for_overwrite<char16_t[]>(maCapacite));
            monRempli = 0;
        }
        char16_t* debut = mesBlocs.back().get() + monRempli;
        std::copy(texte.begin(), texte.end(), debut);
        monRempli += texte.size();
        return std::u16string_view(debut, texte.size());
    }

private:
    static constexpr std::size_t kTailleMin = 256;
    static constexpr std::size_t kTailleMax = 1 << 16;
    std::vector<std::unique_ptr<char16_t[]>> mesBlocs;
    std::size_t maTailleBloc;
    std::size_t maCapacite = 0; // of the last block
    std::size_t monRempli = 0;  // of the last block
};

std::u16string_view DonneFormeTexte(const UniChaine& texte, const ComparaisonTexte& comparaison,
                                    ReserveTextes& reserve) {
    if (comparaison.locale)
        return reserve.Garde(texte.DonneClefLocale(comparaison.localeSansCasse));
    return comparaison.primaire == UniChaine::kMalgrayAucun
               ? reserve.Garde(texte.Vue())
               : reserve.Garde(texte.Normalise(comparaison.primaire).Vue());
}

ClefTri DonneClefTri(const ValeurDOV* valeur, const ComparaisonTexte& comparaison, ReserveTextes& reserve) {
    ClefTri clef;
    if (!valeur)
        return clef;
    if (const UniChaine* texte = DonneTexteValeurDOV(valeur)) {
        clef.rang = ClefTri::kTexte;
        clef.primaire = DonneFormeTexte(*texte, comparaison, reserve);
    } else if (const auto* entier = std::get_if<std::int64_t>(valeur)) {
        clef.rang = ClefTri::kNombre;
        clef.estEntier = true;
        clef.entier = *entier;
        clef.reel = static_cast<double>(*entier);
    } else if (const auto* booleen = std::get_if<bool>(valeur)) {
        clef.rang = ClefTri::kNombre;
        clef.estEntier = true;
        clef.entier = *booleen ? 1 : 0;
        clef.reel = static_cast<double>(clef.entier);
    } else if (const auto* reel = std::get_if<double>(valeur)) {
        clef.rang = ClefTri::kNombre;
        clef.reel = *reel;
    } else if (!std::holds_alternative<std::monostate>(*valeur) &&
               !std::holds_alternative<ValeurNonChargee>(*valeur)) {
        clef.rang = ClefTri::kAutre;
    }
    return clef;
}

template <class T> int Signe(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// No value first, then numbers, then texts; other values are all equal.
int CompareClefs(const ClefTri& a, const ClefTri& b) {
    if (a.rang != b.rang)
        return a.rang < b.rang ? -1 : 1;
    switch (a.rang) {
    case ClefTri::kNombre:
        return a.estEntier && b.estEntier ? Signe(a.entier, b.entier) : Signe(a.reel, b.reel);
    case ClefTri::kTexte: {
        const int primaire = a.primaire.compare(b.primaire);
        return primaire < 0 ? -1 : (primaire > 0 ? 1 : 0);
    }
    default:
        return 0;
    }
}

struct ElementTri {
    ClefTri premiere; // key of the first descriptor, kept with the row's position
    std::uint32_t position;
};

// Every key of the one kind (integers only, when `entiers`).
bool TousDuRang(const std::vector<ElementTri>& elements, ClefTri::eRang rang, bool entiers) {
    return std::all_of(elements.begin(), elements.end(), [&](const ElementTri& element) {
        return element.premiere.rang == rang && (!entiers || element.premiere.estEntier);
    });
}

// The common sorts (one key, all integers or all plain texts) compare small pairs: several times
// faster than the general records.
template <class Extrait>
std::vector<std::uint32_t> TriePaires(const std::vector<ElementTri>& elements, bool ascendant,
                                      Extrait extrait) {
    using Valeur = decltype(extrait(elements.front().premiere));
    std::vector<std::pair<Valeur, std::uint32_t>> paires;
    paires.reserve(elements.size());
    for (const ElementTri& element : elements)
        paires.emplace_back(extrait(element.premiere), element.position);
    if (ascendant)
        std::stable_sort(paires.begin(), paires.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(paires.begin(), paires.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
    std::vector<std::uint32_t> ordre;
    ordre.reserve(paires.size());
    for (const auto& paire : paires)
        ordre.push_back(paire.second);
    return ordre;
}

// The first units of a text packed so that integers compare as the texts do (a missing unit is 0,
// before any other): most comparisons of a sort end there, without reading the texts themselves.
std::uint64_t DonnePrefixe(std::u16string_view texte, std::size_t debut) {
    std::uint64_t prefixe = 0;
    for (std::size_t i = debut; i < debut + 4; ++i)
        prefixe = (prefixe << 16) | (i < texte.size() ? texte[i] : 0u);
    return prefixe;
}

// One key, all texts: the merges compare prefixes, then the forms (or the collation keys).
std::vector<std::uint32_t> TriePairesTextes(const std::vector<ElementTri>& elements, bool ascendant) {
    struct Texte {
        std::uint64_t prefixe[2];
        std::u16string_view primaire;
        std::uint32_t position;
    };
    std::vector<Texte> textes;
    textes.reserve(elements.size());
    for (const ElementTri& element : elements) {
        const std::u16string_view primaire = element.premiere.primaire;
        textes.push_back({{DonnePrefixe(primaire, 0), DonnePrefixe(primaire, 4)},
                          primaire,
                          element.position});
    }
    auto plusPetit = [](const Texte& a, const Texte& b) {
        if (a.prefixe[0] != b.prefixe[0])
            return a.prefixe[0] < b.prefixe[0];
        if (a.prefixe[1] != b.prefixe[1])
            return a.prefixe[1] < b.prefixe[1];
        return a.primaire < b.primaire;
    };
    if (ascendant)
        std::stable_sort(textes.begin(), textes.end(), plusPetit);
    else
        std::stable_sort(textes.begin(), textes.end(),
                         [&](const Texte& a, const Texte& b) { return plusPetit(b, a); });
    std::vector<std::uint32_t> ordre;
    ordre.reserve(textes.size());
    for (const Texte& texte : textes)
        ordre.push_back(texte.position);
    return ordre;
}

} // namespace

struct MoteurTriDOV::Donnees {
    Donnees(const std::vector<DescripteurTri>& lesDescripteurs, std::size_t nombre)
        : descripteurs(lesDescripteurs), reserve(nombre * 16) {}

    const std::vector<DescripteurTri>& descripteurs;
    std::vector<ClefDOV> clefs;
    std::vector<ComparaisonTexte> comparaisons;
    // About two short words a row: each text's form, or its collation key.
    ReserveTextes reserve;
    std::vector<ElementTri> elements;
    // Keys of the following descriptors, consulted on ties only.
    std::vector<std::vector<ClefTri>> suivantes;
};

MoteurTriDOV::MoteurTriDOV(const std::vector<DescripteurTri>& descripteurs, std::size_t nombre)
    : mesDonnees(std::make_unique<Donnees>(descripteurs, nombre)) {
    for (const DescripteurTri& descripteur : descripteurs) {
        mesDonnees->clefs.emplace_back(descripteur.DonneClef());
        mesDonnees->comparaisons.push_back(DonneComparaisonTexte(descripteur.DonneSelecteur()));
    }
    mesDonnees->elements.reserve(nombre);
    mesDonnees->suivantes.resize(descripteurs.size() - 1);
    for (std::vector<ClefTri>& clefs : mesDonnees->suivantes)
        clefs.reserve(nombre);
}

MoteurTriDOV::~MoteurTriDOV() = default;

const ClefDOV& MoteurTriDOV::DonneClefPrincipale() const {
    return mesDonnees->clefs.front();
}

void MoteurTriDOV::Ajoute(LigneDOV& ligne) {
    Donnees& d = *mesDonnees;
    const auto position = static_cast<std::uint32_t>(d.elements.size());
    d.elements.push_back({DonneClefTri(ligne.objectForKey(d.clefs[0]), d.comparaisons[0], d.reserve), position});
    for (std::size_t i = 1; i < d.clefs.size(); ++i)
        d.suivantes[i - 1].push_back(DonneClefTri(ligne.objectForKey(d.clefs[i]), d.comparaisons[i], d.reserve));
}

std::vector<std::uint32_t> MoteurTriDOV::DonneOrdre() {
    Donnees& d = *mesDonnees;
    const bool ascendant = d.descripteurs[0].EstAscendant();
    const bool seul = d.descripteurs.size() == 1;
    if (seul && TousDuRang(d.elements, ClefTri::kNombre, true))
        return TriePaires(d.elements, ascendant, [](const ClefTri& clef) { return clef.entier; });
    if (seul && TousDuRang(d.elements, ClefTri::kTexte, false))
        return TriePairesTextes(d.elements, ascendant);
    std::stable_sort(d.elements.begin(), d.elements.end(), [&](const ElementTri& a, const ElementTri& b) {
        int comparaison = CompareClefs(a.premiere, b.premiere);
        if (comparaison != 0)
            return ascendant ? comparaison < 0 : comparaison > 0;
        for (std::size_t i = 1; i < d.descripteurs.size(); ++i) {
            comparaison = CompareClefs(d.suivantes[i - 1][a.position], d.suivantes[i - 1][b.position]);
            if (comparaison != 0)
                return d.descripteurs[i].EstAscendant() ? comparaison < 0 : comparaison > 0;
        }
        return false;
    });
    std::vector<std::uint32_t> ordre;
    ordre.reserve(d.elements.size());
    for (const ElementTri& element : d.elements)
        ordre.push_back(element.position);
    return ordre;
}
