/*
 * Answers dictionary queries from maps that a test fills beforehand. The Mets… methods replace
 * what was stored under the same key; a query logs itself through Note, then looks its answer up.
 * Readings are keyed by language and word, and serve analysis, lookup, search and the entry query
 * that comes with a word. Fragments and links are logged here and left to the base class. The log
 * is mutable and has no lock, so an instance is meant for one thread at a time; CreeCopie gives
 * other work its own.
 */
#include "AnalexEssai.h"

#include "lexivor/XMLGenerateurDefinitions.h"

namespace lexivor::essai {

void AnalexEssai::MetsLectures(eLangue langue, const UniChaine& mot, std::vector<R> lectures) {
    mesLectures[{langue, mot}] = std::move(lectures);
}

// A number scripted twice keeps the later result; unlike operator[], insert_or_assign asks no
// default constructor of R.
void AnalexEssai::MetsEntree(std::int32_t numero, R resultat) {
    mesEntrees.insert_or_assign(numero, std::move(resultat));
}

void AnalexEssai::MetsHomographes(const UniChaine& mot, std::vector<R> homographes) {
    mesHomographes[mot] = std::move(homographes);
}

void AnalexEssai::MetsFormes(const UniChaine& mot, std::vector<UniChaine> formes) {
    mesFormes[mot] = std::move(formes);
}

void AnalexEssai::Note(const char* operation, const UniChaine& texte) const {
    mesAppels.push_back(std::string(operation) + ":" + texte.EnUTF8());
}

std::vector<AnalexEssai::R> AnalexEssai::Analyse(eLangue langue, const UniChaine& mot) const {
    Note("Analyse", mot);
    // No reading at all, unlike the single kMotInconnu reading that an unscripted word gets below.
    if (mot.EstVide() || langue == kLangueIndefinie)
        return {};
    const auto it = mesLectures.find({langue, mot});
    if (it != mesLectures.end())
        return it->second;
    return {R(langue, mot, UniChaine(), UniChaine(), 0, R::kMotInconnu)};
}

std::unique_ptr<AnalexEssai::R> AnalexEssai::DonneMotResultat(const UniChaine& texte, UniChaine* texteTrouve,
                                                              eLangue langue) const {
    Note("DonneMotResultat", texte);
    UniChaine propre = texte;
    // Readings are looked up by the cleaned text, so a script must use that spelling; the log
    // keeps the text as asked.
    NettoieVedette(propre);
    // Written before the empty test, so the caller has the cleaned text even when the result is
    // null.
    if (texteTrouve)
        *texteTrouve = propre;
    if (propre.EstVide())
        return nullptr;
    // With kLangueIndefinie both languages are tried, French first: a word scripted in both
    // answers in French. An empty list counts as not found.
    for (const eLangue l : {kFrancais, kAnglais}) {
        if (langue != kLangueIndefinie && l != langue)
            continue;
        const auto it = mesLectures.find({l, propre});
        if (it != mesLectures.end() && !it->second.empty())
            return it->second.front().Clone();
    }
    return std::make_unique<R>(langue == kLangueIndefinie ? kFrancais : langue, propre, UniChaine(), UniChaine(), 0,
                               R::kMotInconnu);
}

std::unique_ptr<AnalexEssai::R> AnalexEssai::DecodeFragment(const UniChaine& fragment) const {
    Note("DecodeFragment", fragment);
    return InterfaceAnalex::DecodeFragment(fragment);
}

std::unique_ptr<AnalexEssai::R> AnalexEssai::DonneMotResultatEntree(std::int32_t numero, const UniChaine& mot) const {
    Note("DonneMotResultatEntree", UniChaine::DepuisUTF8(std::to_string(numero)) + UniChaine(u"/") + mot);
    // With a word, the number is sought among that word's readings, in either language; mesEntrees
    // is not consulted, even if it holds the number.
    if (!mot.EstVide()) {
        for (const auto& [cle, lectures] : mesLectures)
            if (cle.second == mot)
                for (const R& r : lectures)
                    if (r.DonneNumeroEntree() == numero)
                        return r.Clone();
        return nullptr;
    }
    const auto it = mesEntrees.find(numero);
    return it == mesEntrees.end() ? nullptr : it->second.Clone();
}

std::unique_ptr<AnalexEssai::R> AnalexEssai::DonneMotResultatLien(const UniChaine& lien) const {
    Note("DonneMotResultatLien", lien);
    return InterfaceAnalex::DonneMotResultatLien(lien);
}

bool AnalexEssai::AccepteMotResultat(const R* resultat) const {
    Note("AccepteMotResultat", resultat ? resultat->DonneMot() : UniChaine());
    // The null test must come first, since the later ones read the result. Entry number 0 means no
    // entry and is refused.
    return resultat && !resultat->PossedeDrapeaux(R::kMotInconnu) && resultat->DonneNumeroEntree() != 0 &&
           mesRefusees.count(resultat->DonneNumeroEntree()) == 0;
}

void AnalexEssai::RechercheMot(const UniChaine& texte, std::vector<R>& resultats, int& premier, int& second,
                               unsigned masqueLangues) const {
    Note("RechercheMot", texte);
    resultats.clear();
    UniChaine propre = texte;
    NettoieVedette(propre);
    for (const eLangue l : {kFrancais, kAnglais}) {
        // A language's bit is its enum value: the language of value 1 is tested with mask 2.
        if (!(masqueLangues & (1u << static_cast<unsigned>(l))))
            continue;
        const auto it = mesLectures.find({l, propre});
        if (it != mesLectures.end())
            resultats.insert(resultats.end(), it->second.begin(), it->second.end());
    }
    // Without results both indexes are -1. Otherwise premier is 0 and second is the first verb, or
    // 0 if there is none: noun, noun, verb gives 0 and 2.
    premier = resultats.empty() ? -1 : 0;
    second = premier;
    for (std::size_t i = 0; i < resultats.size(); ++i)
        if (resultats[i].EstVerbe()) {
            second = static_cast<int>(i);
            break;
        }
}

std::vector<AnalexEssai::R> AnalexEssai::DonneHomographes(const R& resultat, unsigned) const {
    Note("DonneHomographes", resultat.DonneMot());
    const auto it = mesHomographes.find(resultat.DonneMot());
    return it == mesHomographes.end() ? std::vector<R>{} : it->second;
}

std::vector<UniChaine> AnalexEssai::DonneFormes(const UniChaine& mot, eLangue, bool) const {
    Note("DonneFormes", mot);
    const auto it = mesFormes.find(mot);
    // An unscripted word is its own single form; a word scripted with an empty list has no form.
    return it == mesFormes.end() ? std::vector<UniChaine>{mot} : it->second;
}

void AnalexEssai::MetsTextesDefinitions(const UniChaine& mot, std::vector<lexivor::TextesOuvrage> textes) {
    mesTextes[mot] = std::move(textes);
}

std::unique_ptr<XMLGenerateurDefinitions> AnalexEssai::CreeGenerateurDefinitions(const R& resultat, bool complet,
                                                                                  int avecLocutions,
                                                                                  std::uint8_t octet,
                                                                                  std::uint32_t entier) const {
    Note("CreeGenerateurDefinitions", resultat.DonneMot());
    if (resultat.EstVide())
        return nullptr;
    const UniChaine& cle = resultat.DonneLemme().EstVide() ? resultat.DonneMot() : resultat.DonneLemme();
    const auto it = mesTextes.find(cle);
    std::vector<lexivor::TextesOuvrage> textes = it == mesTextes.end() ? std::vector<lexivor::TextesOuvrage>() : it->second;
    // Works on the copy made above, so the scripted locutions are still there for a later call
    // that wants them.
    if (!avecLocutions)
        for (lexivor::TextesOuvrage& t : textes)
            t.locutions.clear();
    return XMLGenerateurDefinitions::CreeDepuisTextes(resultat, std::move(textes), complet, octet, entier);
}

std::unique_ptr<InterfaceAnalex> AnalexEssai::CreeCopie() const {
    auto copie = std::make_unique<AnalexEssai>(*this);
    // The copy constructor brought the log along too. Calls made on the copy are noted there, not
    // in the original.
    copie->mesAppels.clear();
    return copie;
}

} // namespace lexivor::essai
