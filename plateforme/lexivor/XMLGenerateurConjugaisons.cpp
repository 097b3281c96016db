#include "lexivor/XMLGenerateurConjugaisons.h"

#include <array>
#include <optional>

namespace {

struct NomLienConj {
    std::u16string_view nom;
    int type;
};

constexpr std::array<NomLienConj, 6> kNomsConj{{
    {u"conj-options", XMLGenerateurConjugaisons::kLienOptions},
    {u"conj-marque", XMLGenerateurConjugaisons::kLienMarque},
    {u"conj-script", XMLGenerateurConjugaisons::kLienScript},
    {u"conj-verbe", XMLGenerateurConjugaisons::kLienVerbe},
    {u"conj-affiche", XMLGenerateurConjugaisons::kLienAffiche},
    {u"conj-phonetique", XMLGenerateurConjugaisons::kLienPhonetique},
}};

int TypeDeConj(const lexivor::liens::LienLu& lu) {
    if (!lu.champs.empty())
        return XMLGenerateurConjugaisons::kLienAucun;
    for (const NomLienConj& n : kNomsConj)
        if (lu.nom.Vue() == n.nom)
            return n.type;
    return XMLGenerateurConjugaisons::kLienAucun;
}

} // namespace

int XMLGenerateurConjugaisons::DonneTypeLien(const UniChaine& lien) {
    const std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    return lu ? TypeDeConj(*lu) : kLienAucun;
}

lexivor::liens::Paires XMLGenerateurConjugaisons::DonneClesValeurs(const UniChaine& lien) {
    std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || TypeDeConj(*lu) == kLienAucun)
        return {};
    return std::move(lu->paires);
}

UniChaine XMLGenerateurConjugaisons::DonneLien(int type, const lexivor::liens::Paires& options) {
    for (const NomLienConj& n : kNomsConj)
        if (n.type == type)
            return lexivor::liens::Construis(UniChaine(n.nom), {}, options);
    return UniChaine();
}
