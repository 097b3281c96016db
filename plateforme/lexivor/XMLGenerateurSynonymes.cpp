#include "lexivor/XMLGenerateurSynonymes.h"

#include "lexivor/LiensPages.h"

#include <array>
#include <optional>

namespace {

using lexivor::liens::LienLu;
using GSyn = XMLGenerateurSynonymes;

struct NomLienSyn {
    std::u16string_view nom;
    char type;
    bool champ; // carries one non-empty field, else none
};

constexpr std::array<NomLienSyn, 7> kNomsSyn{{
    {u"syn-groupe", GSyn::kLienGroupe, false},
    {u"syn-mot", GSyn::kLienMot, true},
    {u"syn-texte", GSyn::kLienTexte, true},
    {u"syn-vedette", GSyn::kLienVedette, false},
    {u"syn-phyltexte", GSyn::kLienTextePhylactere, true},
    {u"syn-phylcontraire", GSyn::kLienTextePhylactereBis, true},
    {u"syn-phylmot", GSyn::kLienMotPhylactere, true},
}};

char TypeDeSyn(const UniChaine& lien) {
    const std::optional<LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || !lu->paires.empty())
        return GSyn::kLienAucun;
    for (const NomLienSyn& n : kNomsSyn) {
        if (lu->nom.Vue() != n.nom)
            continue;
        const bool valide = n.champ ? lu->champs.size() == 1 && !lu->champs[0].EstVide() : lu->champs.empty();
        return valide ? n.type : GSyn::kLienAucun;
    }
    return GSyn::kLienAucun;
}

UniChaine ChampSyn(const UniChaine& lien, std::initializer_list<char> types) {
    const char type = TypeDeSyn(lien);
    for (const char t : types)
        if (t == type && type != GSyn::kLienAucun)
            return lexivor::liens::Lis(lien)->champs[0];
    return UniChaine();
}

} // namespace

char XMLGenerateurSynonymes::DonneTypeLien(const UniChaine& lien) {
    return TypeDeSyn(lien);
}

UniChaine XMLGenerateurSynonymes::DonneIdentificateurDansLien(const UniChaine& lien) {
    return ChampSyn(lien, {kLienMot});
}

UniChaine XMLGenerateurSynonymes::DonneIdentificateurDansLienPhylactere(const UniChaine& lien) {
    return ChampSyn(lien, {kLienMotPhylactere});
}

void XMLGenerateurSynonymes::DonneChDansLien(const UniChaine& lien, UniChaine& texte) {
    texte = ChampSyn(lien, {kLienTexte});
}

void XMLGenerateurSynonymes::DonneChDansLienPhylactere(const UniChaine& lien, UniChaine& texte) {
    texte = ChampSyn(lien, {kLienTextePhylactere, kLienTextePhylactereBis});
}

UniChaine XMLGenerateurSynonymes::DonneLien(char type, const UniChaine& champ) {
    for (const NomLienSyn& n : kNomsSyn)
        if (n.type == type && n.champ)
            return lexivor::liens::Construis(UniChaine(n.nom), {champ});
    return UniChaine();
}

UniChaine XMLGenerateurSynonymes::DonneLienSimple(char type) {
    for (const NomLienSyn& n : kNomsSyn)
        if (n.type == type && !n.champ)
            return lexivor::liens::Construis(UniChaine(n.nom));
    return UniChaine();
}
