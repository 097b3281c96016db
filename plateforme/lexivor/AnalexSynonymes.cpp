// The analyser's services of the synonyms and antonyms pages: their generator, the reading of a word
// picked in them, and the words offered to replace the word of the text, inflected like it.

#include "lexivor/InterfaceAnalex.h"

#include "lexivor/EntreesLexique.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <algorithm>

using R = InterfaceAnalex_MotResultat;

namespace {

constexpr std::uint32_t kNombreSyn = R::kMotSingulier | R::kMotPluriel;
constexpr std::uint32_t kGenreSyn = R::kMotMasculin | R::kMotFeminin;

// The moods, tenses and persons of a category text: what follows its first comma.
std::u16string_view FormesDeCategorie(const UniChaine& categorie) {
    const std::u16string_view v = categorie.Vue();
    const std::size_t virgule = v.find(u',');
    // The comma stays in the result, so "verbe, infinitif" gives ", infinitif", and an empty
    // result means that the category has no comma.
    return virgule == std::u16string_view::npos ? std::u16string_view() : v.substr(virgule);
}

// How well a form's fields match the reference's: number first, then the verb's form, then gender.
int ScoreForme(std::uint32_t drapeauxForme, const UniChaine& categorieForme, const R& reference) {
    // The weights rank the criteria: the verb's form (8) outweighs number and gender together (4 +
    // 2), and number outweighs gender. A form with the right tense but the wrong number and gender
    // scores 8 - 4 - 2 = 2, while one with the wrong tense and the rest right scores -8 + 4 + 2 =
    // -2. Changing one weight alone can upset this order.
    int score = 0;
    const std::uint32_t nombre = reference.DonneDrapeaux() & kNombreSyn;
    // A number that either side lacks counts neither for nor against the form; gender below
    // follows the same rule. A reference flagged both singular and plural accepts either one.
    if (nombre && (drapeauxForme & kNombreSyn))
        score += (drapeauxForme & nombre) ? 4 : -4;
    const std::uint32_t genre = reference.DonneDrapeaux() & kGenreSyn;
    if (genre && (drapeauxForme & kGenreSyn))
        score += (drapeauxForme & genre) ? 2 : -2;
    if (reference.EstVerbe()) {
        const std::u16string_view formes = FormesDeCategorie(reference.DonneTexteCategorie());
        if (!formes.empty())
            score += FormesDeCategorie(categorieForme) == formes ? 8 : -8;
    }
    return score;
}

// The French form of the picked entry whose fields match the reference's; empty when none is better
// than the headword.
UniChaine FormeFrancaise(const R& choisi, const R& reference) {
    // The rank only has meaning among French entries, so an entry of another language stops here,
    // as does rank 0. The empty result makes DonneMotsRemplacement fall back on the headword.
    const auto module = lexivor::DonneModule(kFrancais);
    const std::uint32_t rang = lexivor::DonneRangEntree(choisi.DonneNumeroEntree());
    if (!module || rang == 0 || lexivor::DonneLangueEntree(choisi.DonneNumeroEntree()) != kFrancais)
        return {};
    int meilleur = 0;
    UniChaine forme;
    for (const auto& f : module->DonneIndexMorphologique().DonneFormes(rang)) {
        std::uint32_t drapeaux = 0;
        const UniChaine categorie = lexivor::DonneTexteCategorie(f.morphologie, drapeaux);
        const int score = ScoreForme(drapeaux, categorie, reference);
        // The first form is taken whatever its score, even a negative one; after that only a
        // strictly higher score replaces it. On a tie the earlier form of the index therefore
        // stays, and the result is empty only when the entry has no forms.
        if (forme.EstVide() || score > meilleur) {
            meilleur = score;
            forme = UniChaine::DepuisUTF8(f.forme);
        }
    }
    return forme;
}

// The English form of the picked lemma that the reference's word is of its own lemma.
UniChaine FormeAnglaise(const R& choisi, const R& reference) {
    // The reference's lemma and word are both lowered, so that a capital at the start of a
    // sentence does not hide the match with the verb parts below.
    const std::string lemmeRef = reference.DonneLemme().Minuscules().EnUTF8();
    const std::string mot = reference.DonneMot().Minuscules().EnUTF8();
    const std::string lemme =
        (choisi.DonneLemme().EstVide() ? choisi.DonneMot() : choisi.DonneLemme()).EnUTF8();
    // A word equal to its own lemma is not inflected, so the headword already suits it. A picked
    // lemma with a space in it is not inflected either.
    if (mot.empty() || mot == lemmeRef || lemme.find(' ') != std::string::npos)
        return {};
    const lexivor::LexiqueAnglais* lexique = lexivor::LexiqueAnglais::Commun();
    if (reference.DonneDrapeaux() & R::kMotVerbe) {
        const auto ref = lexivor::LexiqueAnglais::DonnePartiesVerbe(lemmeRef, lexique);
        const auto pris = lexivor::LexiqueAnglais::DonnePartiesVerbe(lemme, lexique);
        const auto dans = [&](const std::vector<std::string>& v) {
            return std::find(v.begin(), v.end(), mot) != v.end();
        };
        // The tests run in order and the first match wins. A word found among both the pasts and
        // the past participles is thus read as a past, and gives the picked verb's first past.
        if (mot == ref.troisieme)
            return UniChaine::DepuisUTF8(pris.troisieme);
        if (mot == ref.participePresent)
            return UniChaine::DepuisUTF8(pris.participePresent);
        // When the picked verb has no past, the word may still match as a participle below; the
        // emptiness tests also keep front() from being called on an empty list.
        if (dans(ref.passes) && !pris.passes.empty())
            return UniChaine::DepuisUTF8(pris.passes.front());
        if (dans(ref.participesPasses) && !pris.participesPasses.empty())
            return UniChaine::DepuisUTF8(pris.participesPasses.front());
        return {};
    }
    // Reached only when the word differs from its lemma, which is what makes a noun count as a
    // plural here. Without a lexicon, or without a plural in it, the result is empty and the
    // headword is used.
    if (reference.DonneDrapeaux() & R::kMotNom) {
        // The reference is a plural of its lemma: the picked noun's plural, the dictionary's own.
        if (lexique)
            if (const auto pluriel = lexique->Pluriel(lemme))
                return UniChaine::DepuisUTF8(*pluriel);
    }
    return {};
}

} // namespace

// Appends to the list without clearing it: the picked headword, then its form inflected like the
// reference when the two differ. The index designates the preferred word, so with three words
// already there, the headword goes to 3, the inflected form to 4, and the index is 4. When the
// pick has neither headword nor word, both the index and the list stay as they were.
void InterfaceAnalex::DonneMotsRemplacement(const MotResultat& choisi, const MotResultat& reference,
                                            int& index, std::vector<UniChaine>& mots) const {
    UniChaine vedette = choisi.DonneVedette().EstVide() ? choisi.DonneMot() : choisi.DonneVedette();
    if (vedette.EstVide())
        return;
    const UniChaine forme = reference.DonneLangue() == kAnglais ? FormeAnglaise(choisi, reference)
                                                                : FormeFrancaise(choisi, reference);
    UniChaine prefere = forme.EstVide() ? vedette : forme;
    if (!reference.DonneMot().EstVide()) {
        // Both words take the reference's case before they are compared, so that two that become
        // equal in capitals are offered once.
        UniformiseCasse(reference.DonneMot(), vedette);
        UniformiseCasse(reference.DonneMot(), prefere);
    }
    index = static_cast<int>(mots.size());
    mots.push_back(vedette);
    if (!(prefere == vedette)) {
        index = static_cast<int>(mots.size());
        mots.push_back(prefere);
    }
}

// A word can be replaced only when it has a dictionary entry, is known and is not flagged as
// several words.
void InterfaceAnalex::PrepareSynonymes(const MotResultat& resultat, bool& remplacable) const {
    remplacable = !resultat.EstVide() && resultat.DonneNumeroEntree() != 0 &&
                  !resultat.PossedeDrapeaux(R::kMotInconnu) &&
                  !resultat.PossedeDrapeaux(R::kMotPlusieursMots);
}

// Every place other than the antonyms' is treated as the synonyms'.
std::unique_ptr<XMLGenerateurSynonymes> InterfaceAnalex::DonneGenerateurSynonymes(const MotResultat& resultat,
                                                                                  bool complet, int place,
                                                                                  bool remplacable) const {
    return XMLGenerateurSynonymes::Cree(resultat, complet,
                                        place == XMLGenerateurSynonymes::kPlaceAntonymes
                                            ? XMLGenerateurSynonymes::kPlaceAntonymes
                                            : XMLGenerateurSynonymes::kPlaceSynonymes,
                                        remplacable);
}

// Reads the text in the context's language, preferring the reading whose category key is the
// context's. Returns null for an empty text, an undefined language or a text with no known
// reading.
std::unique_ptr<InterfaceAnalex_MotResultat>
InterfaceAnalex::DonneMotResultatEnContexte(const UniChaine& texte, const MotResultat& contexte) const {
    if (texte.EstVide() || contexte.DonneLangue() == kLangueIndefinie)
        return nullptr;
    std::vector<R> lectures = Analyse(contexte.DonneLangue(), texte);
    std::erase_if(lectures, [](const R& r) { return r.PossedeDrapeaux(R::kMotInconnu); });
    if (lectures.empty())
        return nullptr;
    // An empty key in the context matches nothing, so that a reading without a category is not
    // chosen for that reason; the first known reading then serves.
    auto meme = std::find_if(lectures.begin(), lectures.end(), [&](const R& r) {
        return !contexte.DonneCleCategorie().EstVide() &&
               r.DonneCleCategorie() == contexte.DonneCleCategorie();
    });
    // The result is a clone because the readings are local to this call.
    auto resultat = (meme == lectures.end() ? lectures.front() : *meme).Clone();
    resultat->MetsTexteRecherche(texte);
    return resultat;
}

// Gives the first known reading of a text that has no context, or null. French is tried first;
// English is tried only with option 6, and only when French knows no reading.
std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex::DonneMotResultatSeul(const UniChaine& texte,
                                                                                   int option) const {
    if (texte.EstVide())
        return nullptr;
    for (const eLangue langue : {kFrancais, kAnglais}) {
        if (langue == kAnglais && option != 6)
            break;
        for (R& lecture : Analyse(langue, texte))
            if (!lecture.PossedeDrapeaux(R::kMotInconnu)) {
                lecture.MetsTexteRecherche(texte);
                return lecture.Clone();
            }
    }
    return nullptr;
}
