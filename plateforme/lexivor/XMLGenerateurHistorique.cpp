#include "lexivor/XMLGenerateurHistorique.h"

#include "lexivor/LiensPages.h"

#include <optional>

namespace {

constexpr std::u16string_view kNomMotHist = u"hist-mot";
constexpr std::u16string_view kNomInerteHist = u"hist-inerte";

int TypeDeHist(const lexivor::liens::LienLu& lu) {
    if (!lu.paires.empty())
        return XMLGenerateurHistorique::kLienAucun;
    if (lu.nom.Vue() == kNomInerteHist && lu.champs.empty())
        return XMLGenerateurHistorique::kLienInerte;
    if (lu.nom.Vue() == kNomMotHist && lu.champs.size() == 2 && !lu.champs[1].EstVide() &&
        (lu.champs[0] == UniChaine(u"0") || lu.champs[0] == UniChaine(u"1")))
        return XMLGenerateurHistorique::kLienMot;
    return XMLGenerateurHistorique::kLienAucun;
}

} // namespace

int XMLGenerateurHistorique::DonneTypeLien(const UniChaine& lien) {
    const std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    return lu ? TypeDeHist(*lu) : kLienAucun;
}

UniChaine XMLGenerateurHistorique::DonneFragmentDansLien(const UniChaine& lien, bool* versDefinitions) {
    const std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    const bool mot = lu && TypeDeHist(*lu) == kLienMot;
    if (versDefinitions)
        *versDefinitions = mot && lu->champs[0] == UniChaine(u"1");
    return mot ? lu->champs[1] : UniChaine();
}

UniChaine XMLGenerateurHistorique::DonneLienMot(const UniChaine& fragment, bool versDefinitions) {
    return lexivor::liens::Construis(UniChaine(kNomMotHist),
                                     {UniChaine(versDefinitions ? u"1" : u"0"), fragment});
}

UniChaine XMLGenerateurHistorique::DonneLienInerte() {
    return lexivor::liens::Construis(UniChaine(kNomInerteHist));
}
