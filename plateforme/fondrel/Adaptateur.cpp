/*
 * Moves settings between a sdd::Valeur tree and the program's fields through a tree of adapters. A
 * leaf holds one field pointer in a variant, and std::visit picks the conversion from the
 * pointer's type. Sections recurse: reading looks up each child's key in a dictionary, writing
 * gathers the children's values into a new one. The fields belong to the program, so they must
 * outlive the conversions made through them.
 */
#include "fondrel/Adaptateur.h"

#include "fondrel/Valeur.h"

#include <limits>
#include <type_traits>

namespace {

// Merges several lambdas into one overload set, so that std::visit chooses among them by the type
// of pointer held.
template <class... F> struct Visiteur : F... { using F::operator()...; };
template <class... F> Visiteur(F...) -> Visiteur<F...>;

// The integer of a value (integers and booleans), when it fits in T.
template <class T> bool LisEntier(const sdd::Valeur& valeur, T& resultat) {
    // On failure `resultat` is left untouched, which lets callers pass a bound field directly.
    std::int64_t n;
    if (valeur.EstEntier())
        n = valeur.DonneEntier();
    else if (valeur.EstBooleen())
        n = valeur.DonneBooleen() ? 1 : 0;
    else
        return false;
    // Handled apart because the maximum of a 64-bit unsigned type becomes −1 once cast to
    // std::int64_t, which would spoil the range test below. No value is refused here: −1 gives
    // 2^64 − 1.
    if constexpr (std::is_same_v<T, std::uint64_t>) {
        resultat = static_cast<std::uint64_t>(n); // Valeur keeps the values above 2^63 wrapped
    } else {
        // The bounds of the three other types fit in std::int64_t: for a std::uint32_t field,
        // 4294967295 passes while 4294967296 and −1 are refused.
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            n > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return false;
        resultat = static_cast<T>(n);
    }
    return true;
}

} // namespace

Adaptateur1::Adaptateur1(const UniChaine& cle, eType type, int taille, Champ champ)
    : maCle(cle), monType(type), maTaille(taille), monChamp(champ) {}

Adaptateur1::Adaptateur1(const UniChaine& cle) : Adaptateur1(cle, kSection, 0, std::monostate()) {}
Adaptateur1::Adaptateur1(const UniChaine& cle, bool* champ) : Adaptateur1(cle, kBooleen, 0, champ) {}
Adaptateur1::Adaptateur1(const UniChaine& cle, std::int32_t* champ) : Adaptateur1(cle, kEntier, 4, champ) {}
Adaptateur1::Adaptateur1(const UniChaine& cle, std::uint32_t* champ) : Adaptateur1(cle, kEntier, 4, champ) {}
Adaptateur1::Adaptateur1(const UniChaine& cle, std::int64_t* champ) : Adaptateur1(cle, kEntier, 8, champ) {}
Adaptateur1::Adaptateur1(const UniChaine& cle, std::uint64_t* champ) : Adaptateur1(cle, kEntier, 8, champ) {}
Adaptateur1::Adaptateur1(const UniChaine& cle, UniChaine* champ) : Adaptateur1(cle, kChaine, 0, champ) {}

Adaptateur1::Adaptateur1(const UniChaine& cle, std::vector<UniChaine>* champ, Adaptateur1* element)
    : Adaptateur1(cle, kListe, 0, champ) {
    // The cast selects the text constructor, since a bare nullptr would be ambiguous between the
    // pointer overloads.
    AjouteEnfant(element ? element : new Adaptateur1(UniChaine(), static_cast<UniChaine*>(nullptr)));
}

Adaptateur1::Adaptateur1(const UniChaine& cle, std::vector<std::int32_t>* champ)
    : Adaptateur1(cle, kVecteurEntiers, 0, champ) {}
Adaptateur1::Adaptateur1(const UniChaine& cle, std::vector<std::uint32_t>* champ)
    : Adaptateur1(cle, kVecteurEntiers, 0, champ) {}

Adaptateur1::~Adaptateur1() = default;

Adaptateur1* Adaptateur1::AjouteEnfant(Adaptateur1* enfant) {
    // A null pointer becomes an empty unique_ptr, which the other overload turns away.
    return AjouteEnfant(std::unique_ptr<Adaptateur1>(enfant));
}

Adaptateur1* Adaptateur1::AjouteEnfant(std::unique_ptr<Adaptateur1> enfant) {
    if (!enfant)
        return nullptr;
    mesEnfants.push_back(std::move(enfant));
    // This address stays valid when more children are added: a growing vector moves the
    // unique_ptrs, not the adapters.
    return mesEnfants.back().get();
}

Adaptateur1* Adaptateur1::DonneEnfant(int index) const {
    if (index < 0 || index >= DonneNombreEnfants())
        return nullptr;
    return mesEnfants[static_cast<std::size_t>(index)].get();
}

// True for a section, which holds monostate, and for a leaf built on a null pointer, such as the
// default element of a list.
bool Adaptateur1::ChampAbsent() const {
    return std::visit(
        []<class P>(P p) {
            if constexpr (std::is_same_v<P, std::monostate>)
                return true;
            else
                return p == nullptr;
        },
        monChamp);
}

bool Adaptateur1::NatifVersInterne(const sdd::Valeur& valeur) {
    if (monType == kSection) {
        if (!valeur.EstDictionnaire())
            return false;
        bool lu = false;
        // `|=` does not short-circuit, so the remaining children are still read after one has
        // succeeded. A child without key gets the whole dictionary, which lets a section without
        // key group settings stored at this level.
        for (const auto& enfant : mesEnfants) {
            if (enfant->DonneCle().EstVide())
                lu |= enfant->NatifVersInterne(valeur);
            else if (const sdd::Valeur* entree = valeur.Cherche(enfant->DonneCle()))
                lu |= enfant->NatifVersInterne(*entree);
        }
        return lu;
    }
    if (ChampAbsent())
        return false;

    auto booleen = [&](bool* champ) {
        if (valeur.EstBooleen())
            *champ = valeur.DonneBooleen();
        else if (valeur.EstEntier())
            *champ = valeur.DonneEntier() != 0;
        else
            return false;
        return true;
    };
    auto chaine = [&](UniChaine* champ) {
        if (!valeur.EstChaine())
            return false;
        *champ = valeur.DonneChaine();
        return true;
    };
    auto chaines = [&](std::vector<UniChaine>* champ) {
        if (!valeur.EstTableau())
            return false;
        // Cleared only once the value is known to be an array; an array without texts therefore
        // empties the field and still counts as read. ["a", 3, "b"] gives {"a", "b"}.
        champ->clear();
        for (const sdd::Valeur& element : valeur.DonneTableau())
            if (element.EstChaine())
                champ->push_back(element.DonneChaine());
        return true;
    };
    auto entiers = [&]<class T>(std::vector<T>* champ) {
        if (!valeur.EstTableau())
            return false;
        champ->clear();
        for (const sdd::Valeur& element : valeur.DonneTableau()) {
            T n;
            // EstEntier comes first because LisEntier would also take a boolean, as 0 or 1.
            if (element.EstEntier() && LisEntier(element, n))
                champ->push_back(n);
        }
        return true;
    };
    // This template takes just the integer pointers: the plain lambdas win for bool* and
    // UniChaine*, and `entiers` is the more specialised match for vectors of integers.
    auto entier = [&]<class T>(T* champ) { return LisEntier(valeur, *champ); };
    auto rien = [](std::monostate) { return false; };
    return std::visit(Visiteur{booleen, chaine, chaines, entiers, entier, rien}, monChamp);
}

sdd::Valeur Adaptateur1::InterneVersNatif() const {
    if (monType == kSection) {
        sdd::Valeur dictionnaire = sdd::Valeur::NouveauDictionnaire();
        for (const auto& enfant : mesEnfants) {
            sdd::Valeur valeur = enfant->InterneVersNatif();
            // A leaf without a field yields null and so leaves no entry in the dictionary.
            if (valeur.EstNul())
                continue;
            // The entries of a child without key are merged at this level, and a later child
            // replaces an earlier entry of the same key. A value that is not a dictionary has no
            // key to go under and is dropped.
            if (!enfant->DonneCle().EstVide())
                dictionnaire[enfant->DonneCle()] = std::move(valeur);
            else if (valeur.EstDictionnaire())
                for (auto& [cle, entree] : valeur.DonneDictionnaire())
                    dictionnaire[cle] = std::move(entree);
        }
        return dictionnaire;
    }
    if (ChampAbsent())
        return sdd::Valeur();

    auto scalaire = []<class T>(const T* champ) { return sdd::Valeur(*champ); };
    // More specialised than `scalaire` for vector pointers, so lists and vectors come here and
    // become arrays.
    auto tableau = []<class T>(const std::vector<T>* champ) {
        return sdd::Valeur(sdd::Valeur::Tableau(champ->begin(), champ->end()));
    };
    auto rien = [](std::monostate) { return sdd::Valeur(); };
    return std::visit(Visiteur{scalaire, tableau, rien}, monChamp);
}
