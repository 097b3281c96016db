#include "lexivor/XMLGenerateurMultiMots.h"

#include <array>
#include <optional>

namespace {

using GMM = XMLGenerateurMultiMots;

struct NomLienMM {
    std::u16string_view nom;
    GMM::eTypeLienMM type;
};

constexpr std::array<NomLienMM, 12> kNomsMM{{
    {u"mm-ajoutdicoperso", GMM::kLienAjoutDicoPerso},
    {u"mm-definitions", GMM::kLienDefinitions},
    {u"mm-combi", GMM::kLienCombinatoire},
    {u"mm-synonymes", GMM::kLienSynonymes},
    {u"mm-antonymes", GMM::kLienAntonymes},
    {u"mm-definition", GMM::kLienDefinition},
    {u"mm-locution", GMM::kLienLocution},
    {u"mm-locutionmarquee", GMM::kLienLocutionMarquee},
    {u"mm-script", GMM::kLienScript},
    {u"mm-parametres", GMM::kLienParametres},
    {u"mm-inerte", GMM::kLienInerte},
    {u"mm-langue", GMM::kLienLangue},
}};

GMM::eTypeLienMM TypeDeMM(const lexivor::liens::LienLu& lu) {
    for (const NomLienMM& n : kNomsMM)
        if (lu.nom.Vue() == n.nom)
            return n.type;
    return GMM::kLienAucun;
}

} // namespace

XMLGenerateurMultiMots::eTypeLienMM XMLGenerateurMultiMots::DonneTypeLien(const UniChaine& lien,
                                                                          std::vector<UniChaine>& champs) {
    champs.clear();
    std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    const eTypeLienMM type = lu ? TypeDeMM(*lu) : kLienAucun;
    if (type != kLienAucun)
        champs = std::move(lu->champs);
    return type;
}

lexivor::liens::Paires XMLGenerateurMultiMots::DonneClesValeurs(const UniChaine& lien) {
    std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || TypeDeMM(*lu) == kLienAucun)
        return {};
    return std::move(lu->paires);
}

UniChaine XMLGenerateurMultiMots::DonneLien(eTypeLienMM type, const std::vector<UniChaine>& champs,
                                            const lexivor::liens::Paires& paires) {
    for (const NomLienMM& n : kNomsMM)
        if (n.type == type)
            return lexivor::liens::Construis(UniChaine(n.nom), champs, paires);
    return UniChaine();
}
