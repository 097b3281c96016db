/*
 * Reads and builds the links of the definitions page from one table that gives each link name its
 * kind and its number of fields. On reading, TypeDeDef accepts a link only when its name, field
 * count and contents fit together, and the accessors take fields out only of a link of the kind
 * they expect. Building searches the same table by kind. Nothing is kept between calls, so each
 * accessor parses the link again.
 */
#include "lexivor/XMLGenerateurDefinitions.h"

#include "lexivor/LiensPages.h"

#include <array>
#include <optional>

namespace {

using lexivor::liens::LienLu;
using GDef = XMLGenerateurDefinitions;

struct NomLienDef {
    std::u16string_view nom;
    int type;
    int champs; // fields the link carries
};

// The field count binds both directions: TypeDeDef refuses any other count, and DonneLienSimple
// serves only the rows with 0. A new row also needs the array size raised.
constexpr std::array<NomLienDef, 17> kNomsDef{{
    {u"def-rien", GDef::kLienRien, 0},
    {u"def-masquedefsloc", GDef::kLienMasqueDefsLocutions, 0},
    {u"def-perso", GDef::kLienMotPerso, 1},
    {u"def-mot", GDef::kLienMot, 1},
    {u"def-vedette", GDef::kLienVedette, 1},
    {u"def-illus", GDef::kLienIllustration, 1},
    {u"def-inerte", GDef::kLienInerte, 0},
    {u"def-conjugaison", GDef::kLienConjugaison, 0},
    {u"def-conjpronominale", GDef::kLienConjugaisonPronominale, 0},
    {u"def-champlexical", GDef::kLienChampLexical, 0},
    {u"def-historique", GDef::kLienHistorique, 0},
    {u"def-synonymes", GDef::kLienSynonymes, 0},
    {u"def-locfautives", GDef::kLienLocutionsFautives, 0},
    {u"def-carte", GDef::kLienCarte, 3},
    {u"def-recherche", GDef::kLienRechercheAvancee, 1},
    {u"def-proches", GDef::kLienMotsProches, 1},
    {u"def-chargeloc", GDef::kLienChargeLocutions, 0},
}};

// A picture number: a non-negative int, -1 otherwise.
int NumeroIllustrationDef(const UniChaine& champ) {
    // The number is read as unsigned 32-bit, so the bound is tested before the cast: 2147483647
    // passes, 2147483648 gives -1.
    const std::optional<std::uint32_t> n = lexivor::liens::LisNombre(champ);
    return n && *n <= 0x7FFFFFFFu ? static_cast<int>(*n) : -1;
}

int TypeDeDef(const LienLu& lu) {
    // These links carry positional fields only; a single key and value pair rules the link out.
    if (!lu.paires.empty())
        return GDef::kLienAucun;
    for (const NomLienDef& n : kNomsDef) {
        if (lu.nom.Vue() != n.nom)
            continue;
        // The name has matched, so a wrong count ends the search: "def-mot" with two fields has no
        // kind. This exact count is also what makes indexing `champs` valid, below and in the
        // accessors.
        if (static_cast<int>(lu.champs.size()) != n.champs)
            return GDef::kLienAucun;
        // A carried field is never empty, and a picture is a number.
        for (const UniChaine& champ : lu.champs)
            if (champ.EstVide() && n.type != GDef::kLienCarte)
                return GDef::kLienAucun;
        if (n.type == GDef::kLienIllustration && NumeroIllustrationDef(lu.champs[0]) < 0)
            return GDef::kLienAucun;
        // Of the three fields only the middle one, the word, must be filled; the first and third
        // may be empty.
        if (n.type == GDef::kLienCarte && lu.champs[1].EstVide())
            return GDef::kLienAucun;
        return n.type;
    }
    return GDef::kLienAucun;
}

std::optional<LienLu> LisDeTypeDef(const UniChaine& lien, int type) {
    std::optional<LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || TypeDeDef(*lu) != type)
        return std::nullopt;
    return lu;
}

// `type` must be a kind with at least one field in the table, or champs[0] would not exist. For
// the kinds used here an empty result means that the link did not match, because TypeDeDef refuses
// their empty fields.
UniChaine PremierChampDef(const UniChaine& lien, int type) {
    const std::optional<LienLu> lu = LisDeTypeDef(lien, type);
    return lu ? lu->champs[0] : UniChaine();
}

// The fields are not compared with the table, so the caller must pass the number and contents that
// TypeDeDef accepts.
UniChaine ConstruisDef(int type, const std::vector<UniChaine>& champs) {
    for (const NomLienDef& n : kNomsDef)
        if (n.type == type)
            return lexivor::liens::Construis(UniChaine(n.nom), champs);
    return UniChaine();
}

} // namespace

int XMLGenerateurDefinitions::DonneTypeLien(const UniChaine& lien) {
    const std::optional<LienLu> lu = lexivor::liens::Lis(lien);
    return lu ? TypeDeDef(*lu) : kLienAucun;
}

UniChaine XMLGenerateurDefinitions::DonneIdentMotPerso(const UniChaine& lien) {
    return PremierChampDef(lien, kLienMotPerso);
}

UniChaine XMLGenerateurDefinitions::DonneFragmentDansLien(const UniChaine& lien) {
    return PremierChampDef(lien, kLienMot);
}

UniChaine XMLGenerateurDefinitions::DonneVedetteDansLien(const UniChaine& lien) {
    return PremierChampDef(lien, kLienVedette);
}

int XMLGenerateurDefinitions::DonneNoIllus(const UniChaine& lien) {
    const std::optional<LienLu> lu = LisDeTypeDef(lien, kLienIllustration);
    return lu ? NumeroIllustrationDef(lu->champs[0]) : -1;
}

bool XMLGenerateurDefinitions::DonneComposantCarteXDuMotY(const UniChaine& lien, UniChaine& x, UniChaine& mot,
                                                          UniChaine& chaine) {
    const std::optional<LienLu> lu = LisDeTypeDef(lien, kLienCarte);
    // The outputs are emptied on failure, so nothing from an earlier call remains. Since `x` and
    // `chaine` may be empty on success too, only the return value tells the cases apart.
    x = lu ? lu->champs[0] : UniChaine();
    mot = lu ? lu->champs[1] : UniChaine();
    chaine = lu ? lu->champs[2] : UniChaine();
    return lu.has_value();
}

UniChaine XMLGenerateurDefinitions::DonneChaineRechercheAvanceeRapide(const UniChaine& lien) {
    return PremierChampDef(lien, kLienRechercheAvancee);
}

UniChaine XMLGenerateurDefinitions::DonneChaineMotsProches(const UniChaine& lien) {
    return PremierChampDef(lien, kLienMotsProches);
}

UniChaine XMLGenerateurDefinitions::NomAncreLocutionsFautives() {
    return UniChaine(u"_locutions-fautives");
}

UniChaine XMLGenerateurDefinitions::NomAncrePremierSurlignement() {
    return UniChaine(u"_premier-surlignement");
}

UniChaine XMLGenerateurDefinitions::DonneLienSimple(int type) {
    for (const NomLienDef& n : kNomsDef)
        if (n.type == type && n.champs == 0)
            return lexivor::liens::Construis(UniChaine(n.nom));
    return UniChaine();
}

UniChaine XMLGenerateurDefinitions::DonneLienMotPerso(const UniChaine& identificateur) {
    return ConstruisDef(kLienMotPerso, {identificateur});
}

UniChaine XMLGenerateurDefinitions::DonneLienMot(const UniChaine& fragment) {
    return ConstruisDef(kLienMot, {fragment});
}

UniChaine XMLGenerateurDefinitions::DonneLienVedette(const UniChaine& mot) {
    return ConstruisDef(kLienVedette, {mot});
}

UniChaine XMLGenerateurDefinitions::DonneLienIllustration(int numero) {
    // `numero` must be zero or more for DonneNoIllus to give it back.
    return ConstruisDef(kLienIllustration, {UniChaine::DepuisNombre(numero)});
}

UniChaine XMLGenerateurDefinitions::DonneLienCarte(const UniChaine& x, const UniChaine& mot,
                                                   const UniChaine& chaine) {
    // DonneComposantCarteXDuMotY reads these by position, so the order must stay x, mot, chaine.
    return ConstruisDef(kLienCarte, {x, mot, chaine});
}

UniChaine XMLGenerateurDefinitions::DonneLienRechercheAvancee(const UniChaine& recherche) {
    return ConstruisDef(kLienRechercheAvancee, {recherche});
}

UniChaine XMLGenerateurDefinitions::DonneLienMotsProches(const UniChaine& texte) {
    return ConstruisDef(kLienMotsProches, {texte});
}
