// The links every page knows: their kinds, their readers and their builders (PAGES.md).

#include "lexivor/LiensPages.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <array>
#include <optional>

namespace {

using lexivor::liens::LienLu;

// Turns link texts into checked kinds and fields, and builds link texts back from them. Reading
// goes through lexivor::liens::Lis, then TypeDeOuvrage, which grants a kind only when the fields
// fit; LisDeTypeOuvrage passes the link on only for the kinds a reader names, which is why readers
// index champs and dereference numbers without testing again. Building goes from the name table
// through ConstruisOuvrage. Wikipedia links take neither path: they are recognised by prefix on
// the raw text. Bubble links get a second check, by content kind, in DonneInfoLienPhylactere.
constexpr std::u16string_view kPrefixeWikipediaOuvrage = u"wikipedia:";

struct NomLienOuvrage {
    std::u16string_view nom;
    int type;
};

// Serves both directions: name to kind in TypeDeOuvrage, kind to name in NomDuTypeOuvrage.
// kLienWikipedia has no row because its links are matched by prefix. Keep the size equal to the
// number of rows: a larger one would silently add an entry with an empty name and kind 0.
constexpr std::array<NomLienOuvrage, 13> kNomsOuvrage{{
    {u"homographe", XMLGenerateurOuvrage::kLienHomographe},
    {u"vedette", XMLGenerateurOuvrage::kLienVedette},
    {u"guide", XMLGenerateurOuvrage::kLienArticleGuides},
    {u"motcliquay", XMLGenerateurOuvrage::kLienMotCliquay},
    {u"phylactere", XMLGenerateurOuvrage::kLienPhylactere},
    {u"menuselection", XMLGenerateurOuvrage::kLienMenuSelection},
    {u"resultats", XMLGenerateurOuvrage::kLienResultats},
    {u"alphabet", XMLGenerateurOuvrage::kLienAlphabetPhonetique},
    {u"voirdef", XMLGenerateurOuvrage::kLienVoirDefinitions},
    {u"dernieretat", XMLGenerateurOuvrage::kLienDernierEtat},
    {u"guidemarque", XMLGenerateurOuvrage::kLienArticleGuidesMarque},
    {u"ressource", XMLGenerateurOuvrage::kLienRessource},
    {u"rien", XMLGenerateurOuvrage::kLienInerte},
}};

// Linear search by kind; a kind without a row, such as kLienWikipedia, gives an empty view.
std::u16string_view NomDuTypeOuvrage(int type) {
    for (const NomLienOuvrage& n : kNomsOuvrage)
        if (n.type == type)
            return n.nom;
    return {};
}

// Refuses U+0000 to U+001F and U+007F. Empty text passes, so callers that need content test for it
// themselves.
bool SansControleOuvrage(const UniChaine& texte) {
    for (const char16_t c : texte.Vue())
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// A resource is a file of the dictionaries' folder named by the page: a plain name, never a path.
bool EstNomFichierSimpleOuvrage(const UniChaine& nom) {
    // The empty test must come first, since nom[0] reads the first character. Refusing a leading
    // dot also rules out "." and "..", while a name such as "a.b" passes.
    if (nom.EstVide() || nom[0] == u'.' || !SansControleOuvrage(nom))
        return false;
    for (const char16_t c : nom.Vue())
        if (c == u'/' || c == u'\\' || c == u':')
            return false;
    return true;
}

// Reads two fields from `premier` on, so callers check the number of fields first and rely on &&
// to stop before this call.
bool ArticleValideOuvrage(const LienLu& lu, std::size_t premier) {
    return lexivor::liens::LisNombre(lu.champs[premier]) && lexivor::liens::LisNombre(lu.champs[premier + 1]);
}

// The kind of a link read, its fields checked: a kind is only given to a link its readers can read.
int TypeDeOuvrage(const LienLu& lu) {
    // The kinds of this table carry positional fields only, so a link with name=value pairs is
    // none of them, whatever its name.
    if (!lu.paires.empty())
        return XMLGenerateurOuvrage::kLienAucun;
    int type = XMLGenerateurOuvrage::kLienAucun;
    for (const NomLienOuvrage& n : kNomsOuvrage)
        if (lu.nom.Vue() == n.nom)
            type = n.type;
    const std::size_t nb = lu.champs.size();
    bool valide = false;
    switch (type) {
    case XMLGenerateurOuvrage::kLienHomographe:
    case XMLGenerateurOuvrage::kLienVedette:
    case XMLGenerateurOuvrage::kLienVoirDefinitions:
    case XMLGenerateurOuvrage::kLienMotCliquay:
        // The count is tested before champs[0] is read; the same order protects the other cases
        // below.
        valide = nb == 1 && !lu.champs[0].EstVide();
        break;
    case XMLGenerateurOuvrage::kLienArticleGuides:
        // Only language and number are checked. The optional third field, the search text, may
        // hold anything.
        valide = (nb == 2 || nb == 3) && ArticleValideOuvrage(lu, 0);
        break;
    case XMLGenerateurOuvrage::kLienArticleGuidesMarque:
        valide = nb == 3 && ArticleValideOuvrage(lu, 0) && !lu.champs[2].EstVide();
        break;
    case XMLGenerateurOuvrage::kLienPhylactere:
        // Checks only the six fields common to all bubbles. A link can therefore be of kind 6 and
        // still give no information: with content kind 0 and just these six fields,
        // DonneInfoLienPhylactere finds no fragments and answers nullopt.
        valide = nb >= 6 && !lu.champs[5].EstVide() && lexivor::liens::LisNombre(lu.champs[4]);
        // `valide` is tested before the index, so the loop never touches champs when there are
        // fewer than six fields, and it stops at the first field that is no integer.
        for (std::size_t i = 0; valide && i < 4; ++i)
            valide = lexivor::liens::LisEntier(lu.champs[i]).has_value();
        break;
    case XMLGenerateurOuvrage::kLienRessource:
        valide = nb == 1 && EstNomFichierSimpleOuvrage(lu.champs[0]);
        break;
    case XMLGenerateurOuvrage::kLienMenuSelection:
    case XMLGenerateurOuvrage::kLienResultats:
    case XMLGenerateurOuvrage::kLienAlphabetPhonetique:
    case XMLGenerateurOuvrage::kLienDernierEtat:
    case XMLGenerateurOuvrage::kLienInerte:
        // A single extra field makes these links unknown.
        valide = nb == 0;
        break;
    default:
        break;
    }
    // An unknown name reaches this point with `valide` still false, so it ends as kLienAucun like
    // a known name with wrong fields.
    return valide ? type : XMLGenerateurOuvrage::kLienAucun;
}

// The link read when it is of one of the given kinds.
std::optional<LienLu> LisDeTypeOuvrage(const UniChaine& lien, std::initializer_list<int> types) {
    std::optional<LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu)
        return std::nullopt;
    const int type = TypeDeOuvrage(*lu);
    // The list must not contain kLienAucun: a link that failed its checks has that kind, and would
    // be handed to a reader with unchecked fields.
    for (const int t : types)
        if (t == type)
            return lu;
    return std::nullopt;
}

// Needs a link of kind 3 or 12: TypeDeOuvrage has then made sure that both numbers read, and the
// dereferences depend on it.
std::uint64_t ArticleOuvrage(const LienLu& lu) {
    const std::uint32_t langue = *lexivor::liens::LisNombre(lu.champs[0]);
    const std::uint32_t numero = *lexivor::liens::LisNombre(lu.champs[1]);
    // The number is widened before the shift, because shifting a 32-bit value by 32 is undefined.
    // Language 1 and number 5 give 0x0000000500000001.
    return (static_cast<std::uint64_t>(numero) << 32) | langue;
}

// The inverse of ArticleOuvrage: 0x0000000500000001 gives the fields "1" then "5", language first
// as the readers expect. Each half fits a long long without turning negative.
std::vector<UniChaine> ChampsArticleOuvrage(std::uint64_t article) {
    return {UniChaine::DepuisNombre(static_cast<long long>(article & 0xFFFFFFFFu)),
            UniChaine::DepuisNombre(static_cast<long long>(article >> 32))};
}

// Fields are passed on as given; the checks of TypeDeOuvrage apply only when a link is read, so
// callers must supply fields that their kind accepts.
UniChaine ConstruisOuvrage(int type, std::vector<UniChaine> champs) {
    return lexivor::liens::Construis(UniChaine(NomDuTypeOuvrage(type)), champs);
}

// Returns its own out parameter so that callers can test or return the result in one expression;
// `article` must outlive that reference. It is emptied first, so a refused link leaves no earlier
// text in it.
const UniChaine& ArticleWikipediaBrutOuvrage(const UniChaine& lien, UniChaine& article) {
    article.Vide();
    const std::u16string_view vue = lien.Vue();
    // The comparison is strict: "wikipedia:" alone (10 characters) is refused, "wikipedia:a" gives
    // "a". The upper bound is applied here because this path does not go through Lis.
    if (vue.size() > kPrefixeWikipediaOuvrage.size() &&
        vue.size() <= static_cast<std::size_t>(lexivor::liens::kLongueurMaxLien) &&
        vue.starts_with(kPrefixeWikipediaOuvrage)) {
        UniChaine reste(vue.substr(kPrefixeWikipediaOuvrage.size()));
        if (SansControleOuvrage(reste))
            article = std::move(reste);
    }
    return article;
}

} // namespace

const XMLGenerateurOuvrage::VarianteContenu& XMLGenerateurOuvrage::VariantePhylactere() {
    // Built on the first call and kept until the program ends, so the reference can be held; the
    // initialisation is thread-safe. The three variants below work the same way.
    static const VarianteContenu variante(UniChaine(u"phylactere"));
    return variante;
}

const XMLGenerateurOuvrage::VarianteContenu& XMLGenerateurOuvrage::VarianteDiaporama() {
    static const VarianteContenu variante(UniChaine(u"diaporama"));
    return variante;
}

const XMLGenerateurOuvrage::VarianteContenu& XMLGenerateurOuvrage::VarianteDevinerMot() {
    static const VarianteContenu variante(UniChaine(u"deviner-mot"));
    return variante;
}

const XMLGenerateurOuvrage::VarianteContenu& XMLGenerateurOuvrage::VarianteDevinerMotPatrimoine() {
    static const VarianteContenu variante(UniChaine(u"deviner-mot-patrimoine"));
    return variante;
}

int XMLGenerateurOuvrage::DonneTypeLien(const UniChaine& lien) {
    UniChaine article;
    // Must be tried apart from the table, which has no row for this kind. The article stays whole,
    // so an underscore in a title does not split it.
    if (!ArticleWikipediaBrutOuvrage(lien, article).EstVide())
        return kLienWikipedia;
    const std::optional<LienLu> lu = lexivor::liens::Lis(lien);
    return lu ? TypeDeOuvrage(*lu) : kLienAucun;
}

UniChaine XMLGenerateurOuvrage::DonneMotDansMotCliquay(const UniChaine& lien) {
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienMotCliquay});
    return lu ? lu->champs[0] : UniChaine();
}

UniChaine XMLGenerateurOuvrage::DonneFragmentEncodayHomographeOuVoirDef(const UniChaine& lien) {
    // Both kinds have the same single field, so one reader serves them.
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienHomographe, kLienVoirDefinitions});
    return lu ? lu->champs[0] : UniChaine();
}

UniChaine XMLGenerateurOuvrage::DonneFragmentEncodayVedette(const UniChaine& lien) {
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienVedette});
    return lu ? lu->champs[0] : UniChaine();
}

std::uint64_t XMLGenerateurOuvrage::DonneArticleGuides(const UniChaine& lien) {
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienArticleGuides});
    return lu ? ArticleOuvrage(*lu) : 0;
}

UniChaine XMLGenerateurOuvrage::DonneChaineRechercheGuide(const UniChaine& lien) {
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienArticleGuides});
    // A valid guide link has two or three fields, so the size is tested before the third is read.
    return lu && lu->champs.size() == 3 ? lu->champs[2] : UniChaine();
}

std::uint64_t XMLGenerateurOuvrage::DonneArticleGuidesAvecMarque(const UniChaine& lien, UniChaine* marque) {
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienArticleGuidesMarque});
    // Written on failure too, so the caller never keeps a mark from an earlier link.
    if (marque)
        *marque = lu ? lu->champs[2] : UniChaine();
    return lu ? ArticleOuvrage(*lu) : 0;
}

UniChaine XMLGenerateurOuvrage::DonneArticleWikipedia(const UniChaine& lien) {
    UniChaine article;
    return ArticleWikipediaBrutOuvrage(lien, article);
}

UniChaine XMLGenerateurOuvrage::DonneNomRessource(const UniChaine& lien) {
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienRessource});
    return lu ? lu->champs[0] : UniChaine();
}

UniChaine XMLGenerateurOuvrage::DonneLienHomographe(const UniChaine& fragment) {
    return ConstruisOuvrage(kLienHomographe, {fragment});
}

UniChaine XMLGenerateurOuvrage::DonneLienVoirDefinitions(const UniChaine& fragment) {
    return ConstruisOuvrage(kLienVoirDefinitions, {fragment});
}

UniChaine XMLGenerateurOuvrage::DonneLienVedette(const UniChaine& fragment) {
    return ConstruisOuvrage(kLienVedette, {fragment});
}

UniChaine XMLGenerateurOuvrage::DonneLienMotCliquay(const UniChaine& mot) {
    return ConstruisOuvrage(kLienMotCliquay, {mot});
}

UniChaine XMLGenerateurOuvrage::DonneLienArticleGuides(std::uint64_t article, const UniChaine& recherche) {
    std::vector<UniChaine> champs = ChampsArticleOuvrage(article);
    // An empty search is left out, which gives the two-field form; DonneChaineRechercheGuide
    // answers empty text for it.
    if (!recherche.EstVide())
        champs.push_back(recherche);
    return ConstruisOuvrage(kLienArticleGuides, std::move(champs));
}

UniChaine XMLGenerateurOuvrage::DonneLienArticleGuidesAvecMarque(std::uint64_t article,
                                                                 const UniChaine& marque) {
    std::vector<UniChaine> champs = ChampsArticleOuvrage(article);
    // Added even when empty, but TypeDeOuvrage refuses kind 12 without a mark: callers must give
    // one for the link to be readable.
    champs.push_back(marque);
    return ConstruisOuvrage(kLienArticleGuidesMarque, std::move(champs));
}

UniChaine XMLGenerateurOuvrage::DonneLienWikipedia(const UniChaine& article) {
    return UniChaine(kPrefixeWikipediaOuvrage) + article;
}

UniChaine XMLGenerateurOuvrage::DonneLienRessource(const UniChaine& nomFichier) {
    return ConstruisOuvrage(kLienRessource, {nomFichier});
}

UniChaine XMLGenerateurOuvrage::DonneLienSimple(int type) {
    // These are the kinds that TypeDeOuvrage accepts with no field at all; a new kind of this sort
    // belongs in both switches and in the name table.
    switch (type) {
    case kLienMenuSelection:
    case kLienResultats:
    case kLienAlphabetPhonetique:
    case kLienDernierEtat:
    case kLienInerte:
        return ConstruisOuvrage(type, {});
    default:
        return UniChaine();
    }
}

// ---------------------------------------------------------------------------------------------------
// Bubble links

namespace {

// "1,2,3" → {1, 2, 3}; empty text → none; nullopt when a piece is no number.
std::optional<std::vector<std::int32_t>> LisNumerosPhylactere(const UniChaine& champ) {
    std::vector<std::int32_t> numeros;
    // Settled before splitting, so an empty or absent list is a valid empty result, distinct from
    // the nullopt of a bad piece such as "x" in "1,x".
    if (champ.EstVide())
        return numeros;
    for (const UniChaine& morceau : champ.Jetonise(u',', true, false)) {
        const auto n = lexivor::liens::LisEntier(morceau);
        if (!n)
            return std::nullopt;
        numeros.push_back(*n);
    }
    return numeros;
}

// The inverse of LisNumerosPhylactere: {4, 7} gives "4,7", and an empty list gives empty text.
UniChaine EcrisNumerosPhylactere(const std::vector<std::int32_t>& numeros) {
    UniChaine texte;
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        if (i)
            texte += u',';
        texte += UniChaine::DepuisNombre(numeros[i]);
    }
    return texte;
}

} // namespace

std::optional<XMLGenerateurOuvrage::InfoLienPhylactere> XMLGenerateurOuvrage::DonneInfoLienPhylactere(const UniChaine& lien) {
    const std::optional<LienLu> lu = LisDeTypeOuvrage(lien, {kLienPhylactere});
    if (!lu)
        return std::nullopt;
    const std::vector<UniChaine>& c = lu->champs;
    InfoLienPhylactere info;
    // Kind 6 guarantees six fields whose first five read as numbers, so these dereferences need no
    // test of their own.
    info.x = *lexivor::liens::LisEntier(c[0]);
    info.y = *lexivor::liens::LisEntier(c[1]);
    info.largeur = *lexivor::liens::LisEntier(c[2]);
    info.hauteur = *lexivor::liens::LisEntier(c[3]);
    // Clearing the top bit keeps the converted value from being negative.
    info.genreContenu = static_cast<int>(*lexivor::liens::LisNombre(c[4]) & 0x7FFFFFFF);
    info.identificateur = c[5];
    const std::size_t nb = c.size();
    switch (info.genreContenu) {
    case 0: {
        // Six common fields, the required fragments, then up to two lists: seven to nine in all.
        if (nb < 7 || nb > 9 || c[6].EstVide())
            return std::nullopt;
        info.fragments = c[6];
        // A list that is not there is read as empty text, hence as an empty list.
        const auto mots = LisNumerosPhylactere(nb > 7 ? c[7] : UniChaine());
        const auto defs = LisNumerosPhylactere(nb > 8 ? c[8] : UniChaine());
        if (!mots || !defs)
            return std::nullopt;
        info.noMots = *mots;
        info.noDefs = *defs;
        break;
    }
    case 1: {
        // All three numbers are required, so the count is exactly six plus three.
        if (nb != 9)
            return std::nullopt;
        const auto index = lexivor::liens::LisEntier(c[6]);
        const auto position = lexivor::liens::LisEntier(c[7]);
        const auto section = lexivor::liens::LisEntier(c[8]);
        if (!index || !position || !section)
            return std::nullopt;
        info.indexLoc = *index;
        info.posVarSyn = *position;
        info.typSection = *section;
        break;
    }
    case 2: {
        // A wrong count is folded into the unreadable-number case, and c[6] is read only when it
        // exists.
        const auto numero = nb == 7 ? lexivor::liens::LisEntier(c[6]) : std::nullopt;
        if (!numero)
            return std::nullopt;
        info.numero = *numero;
        break;
    }
    default:
        // Other content kinds accept no field beyond the common six.
        if (nb != 6)
            return std::nullopt;
        break;
    }
    return info;
}

UniChaine XMLGenerateurOuvrage::DonneLienPhylactere(const InfoLienPhylactere& info) {
    // The order must match the indexes c[0] to c[5] in DonneInfoLienPhylactere.
    std::vector<UniChaine> champs{UniChaine::DepuisNombre(info.x), UniChaine::DepuisNombre(info.y),
                                  UniChaine::DepuisNombre(info.largeur), UniChaine::DepuisNombre(info.hauteur),
                                  UniChaine::DepuisNombre(info.genreContenu), info.identificateur};
    switch (info.genreContenu) {
    case 0:
        champs.push_back(info.fragments);
        // Lists are told apart by position only, so the word list is written, even empty, whenever
        // definitions follow. With no words and definition 3, the fields after the fragments are
        // "" and "3"; with neither list, the link ends at the fragments.
        if (!info.noMots.empty() || !info.noDefs.empty())
            champs.push_back(EcrisNumerosPhylactere(info.noMots));
        if (!info.noDefs.empty())
            champs.push_back(EcrisNumerosPhylactere(info.noDefs));
        break;
    case 1:
        champs.push_back(UniChaine::DepuisNombre(info.indexLoc));
        champs.push_back(UniChaine::DepuisNombre(info.posVarSyn));
        champs.push_back(UniChaine::DepuisNombre(info.typSection));
        break;
    case 2:
        champs.push_back(UniChaine::DepuisNombre(info.numero));
        break;
    default:
        break;
    }
    return ConstruisOuvrage(kLienPhylactere, std::move(champs));
}
