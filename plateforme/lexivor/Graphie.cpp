#include "lexivor/Graphie.h"

#include "fondrel/UniChaine.h"
#include "lexivor/GraphiesRectifiees.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/ModuleLangue.h"

#include <nuspell/dictionary.hxx>

#include <algorithm>
#include <array>
#include <functional>

namespace lexivor {

namespace {

// Spellings that tell the varieties apart, one way or the other ("colour"/"color",
// "centre"/"center", "organise"/"organize", "travelled"/"traveled", "catalogue"/"catalog" …).
// `suivie`: another difference often comes with it in the same word ("colourise", "manoeuvre").
struct Ecart {
    std::u16string_view a, b;
    bool suivie;
};
constexpr Ecart kEcarts[] = {
    {u"our", u"or", true},    {u"is", u"iz", false},     {u"ys", u"yz", false},
    {u"tred", u"tered", false}, {u"tring", u"tering", false}, {u"re", u"er", false},
    {u"ll", u"l", false},     {u"ence", u"ense", false}, {u"ogue", u"og", false},
    {u"grey", u"gray", false}, {u"mme", u"m", false},     {u"eque", u"eck", false},
    {u"dgement", u"dgment", false}, {u"yre", u"ire", false}, {u"ould", u"old", false},
    {u"ium", u"um", false},   {u"sc", u"sk", false},
};
// Written one way only: the British digraph goes, the American single letter does not grow one.
constexpr Ecart kDigrammes[] = {{u"ae", u"e", true}, {u"oe", u"e", true}};

// Every form of `mot` with one of `de` written `vers` (at each place it occurs).
template <class F> void Remplace(const std::u16string& mot, std::u16string_view de, std::u16string_view vers, F&& f) {
    for (std::size_t p = mot.find(de); p != std::u16string::npos; p = mot.find(de, p + 1))
        f(mot.substr(0, p) + std::u16string(vers) + mot.substr(p + de.size()));
}

// The forms `mot` takes through one difference; `suivies` keeps only those that often come with
// another.
template <class F> void Formes(const std::u16string& mot, bool suivies, F&& f) {
    for (const Ecart& e : kEcarts) {
        if (suivies && !e.suivie)
            continue;
        Remplace(mot, e.a, e.b, f);
        Remplace(mot, e.b, e.a, f);
    }
    for (const Ecart& e : kDigrammes)
        Remplace(mot, e.a, e.b, f);
}

bool EstMajusculeASCII(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

std::u16string Minuscules(std::u16string_view mot) {
    std::u16string bas(mot);
    for (char16_t& c : bas)
        if (EstMajusculeASCII(c))
            c = static_cast<char16_t>(c - u'A' + u'a');
    return bas;
}

// `forme` (lower case) written with the capitals of `modele`: all of them, or the first.
std::u16string AvecCasseDe(std::u16string forme, std::u16string_view modele) {
    if (modele.empty() || !EstMajusculeASCII(modele[0]))
        return forme;
    const bool tout = modele.size() > 1 && EstMajusculeASCII(modele[1]);
    for (std::size_t i = 0; i < forme.size() && (i == 0 || tout); ++i)
        if (forme[i] >= u'a' && forme[i] <= u'z')
            forme[i] = static_cast<char16_t>(forme[i] - u'a' + u'A');
    return forme;
}

} // namespace

Graphie::Graphie(const ModuleLangue& module) : monModule(&module) {}

Graphie::Graphie(const ModuleLangue& module, int variete, bool oxford, int rectifications,
                 bool majusculesAccentuees)
    : monModule(&module), monAnglais(module.DonneLangue() == kAnglais) {
    if (monAnglais && variete >= kAmericain && variete <= kIndifferent) {
        maVariete = variete;
        // The Oxford choice matters only where the British dictionary judges alone.
        monOxford = variete != kBritannique || oxford;
    }
    if (module.DonneLangue() == kFrancais) {
        if (rectifications >= kTraditionnelle && rectifications <= kLesDeux)
            maRectifications = rectifications;
        mesMajusculesAccentuees = majusculesAccentuees;
    }
}

const nuspell::Dictionary* Graphie::Dictionnaire(int variete) const {
    switch (variete) {
    case kBritannique:
        return monModule->DonneDictionnaireVariete("GB");
    case kCanadien:
        return monModule->DonneDictionnaireVariete("CA");
    default:
        return &monModule->DonneDictionnaire();
    }
}

bool Graphie::AccepteDans(const nuspell::Dictionary* dictionnaire, const std::string& mot) const {
    if (!dictionnaire)
        return false;
    try {
        return dictionnaire->spell(mot);
    } catch (...) {
        return false;
    }
}

bool Graphie::EstFormeOxfordRefusee(const std::string& mot) const {
    // "organize" when "organise" is British too; "prize" and "seize" (short stems) are not Oxford
    // forms of "prise" and "seise".
    const nuspell::Dictionary* britannique = Dictionnaire(kBritannique);
    for (std::size_t p = 3; p + 1 < mot.size(); ++p) {
        if ((mot[p] != 'i' && mot[p] != 'I') || (mot[p + 1] != 'z' && mot[p + 1] != 'Z'))
            continue;
        std::string forme = mot;
        forme[p + 1] = mot[p + 1] == 'Z' ? 'S' : 's';
        if (AccepteDans(britannique, forme))
            return true;
    }
    return false;
}

bool Graphie::EstGraphieExclue(const std::string& mot) const {
    const IndexMorphologique& index = monModule->DonneIndexMorphologique();
    std::vector<IndexMorphologique::AnalyseRacine> analyses = index.Analyse(mot);
    if (analyses.empty()) // "Connait" at the head of a sentence: its entries are in lower case
        analyses = index.Analyse(UniChaine::DepuisUTF8(mot).Minuscules().EnUTF8());
    if (analyses.empty()) {
        // "Connait-elle": a compound the dictionary accepts whole is judged by its parts.
        std::size_t debut = 0;
        for (std::size_t tiret = mot.find('-'); tiret != std::string::npos; tiret = mot.find('-', debut)) {
            if (tiret > debut && EstGraphieExclue(mot.substr(debut, tiret - debut)))
                return true;
            debut = tiret + 1;
        }
        return debut > 0 && debut < mot.size() && EstGraphieExclue(mot.substr(debut));
    }
    const GraphiesRectifiees& graphies = monModule->DonneGraphiesRectifiees();
    const auto exclue = maRectifications == kTraditionnelle ? GraphiesRectifiees::kRectifiee
                                                            : GraphiesRectifiees::kTraditionnelle;
    return std::all_of(analyses.begin(), analyses.end(), [&](const IndexMorphologique::AnalyseRacine& a) {
        return graphies.DonneGraphie(a.numeroEntree) == exclue;
    });
}

bool Graphie::AccepteFrancais(const std::string& mot) const {
    return AccepteDans(&monModule->DonneDictionnaire(), mot) && (maRectifications == kLesDeux || !EstGraphieExclue(mot));
}

bool Graphie::AccepteSansAccentsMajuscules(const std::string& mot) const {
    // The capitals that may have lost an accent, and the accented capitals each may stand for.
    struct Accents {
        char16_t sans;
        std::u16string_view avec;
    };
    static constexpr Accents kAccents[] = {{u'A', u"ÀÂ"}, {u'C', u"Ç"}, {u'E', u"ÉÈÊË"}, {u'I', u"ÎÏ"},
                                           {u'O', u"Ô"},  {u'U', u"ÙÛÜ"}};
    std::u16string forme(UniChaine::DepuisUTF8(mot).Vue());
    std::vector<std::pair<std::size_t, std::u16string_view>> places;
    for (std::size_t i = 0; i < forme.size(); ++i)
        for (const Accents& a : kAccents)
            if (forme[i] == a.sans)
                places.emplace_back(i, a.avec);
    // A few capitals only: "ELEVE" is three, and each tried form costs a look-up.
    if (places.empty() || places.size() > 4)
        return false;
    const std::function<bool(std::size_t)> essaie = [&](std::size_t k) {
        if (k == places.size())
            return AccepteFrancais(UniChaine(forme).EnUTF8());
        const auto [i, avec] = places[k];
        const char16_t sans = forme[i];
        if (essaie(k + 1))
            return true;
        for (char16_t accent : avec) {
            forme[i] = accent;
            const bool bon = essaie(k + 1);
            forme[i] = sans;
            if (bon)
                return true;
        }
        return false;
    };
    return essaie(0);
}

bool Graphie::Accepte(const std::string& mot) const {
    if (!monAnglais && (maRectifications != kLesDeux || !mesMajusculesAccentuees))
        return AccepteFrancais(mot) || (!mesMajusculesAccentuees && AccepteSansAccentsMajuscules(mot));
    switch (maVariete) {
    case kBritannique:
    case kCanadien:
        if (const nuspell::Dictionary* regional = Dictionnaire(maVariete))
            return AccepteDans(regional, mot) && (monOxford || !EstFormeOxfordRefusee(mot));
        break; // not installed: the main dictionary judges
    case kIndifferent: {
        if (AccepteDans(&monModule->DonneDictionnaire(), mot))
            return true;
        // A British spelling of an American word ("colour"), not any word the British list has: that
        // list's other words ("dans", "Elle") would pass French passages for English. The American
        // form first: the British dictionary is read only for a word that has one.
        const std::u16string vue(UniChaine::DepuisUTF8(mot).Vue());
        const std::u16string bas = Minuscules(vue);
        bool americain = false;
        const auto essaie = [&](const std::u16string& forme) {
            if (!americain && forme != bas)
                americain = AccepteDans(&monModule->DonneDictionnaire(), UniChaine(AvecCasseDe(forme, vue)).EnUTF8());
        };
        Formes(bas, false, essaie);
        if (!americain)
            Formes(bas, true, [&](const std::u16string& forme) { Formes(forme, false, essaie); });
        return americain && AccepteDans(Dictionnaire(kBritannique), mot);
    }
    default:
        break;
    }
    return AccepteDans(&monModule->DonneDictionnaire(), mot);
}

void Graphie::Suggere(const std::string& mot, std::vector<std::string>& propositions) const {
    const nuspell::Dictionary* dictionnaire = Dictionnaire(maVariete == kIndifferent ? kAmericain : maVariete);
    if (!dictionnaire)
        dictionnaire = &monModule->DonneDictionnaire();
    dictionnaire->suggest(mot, propositions);
}

int Graphie::VarieteDe(std::u16string_view mot, std::u16string& equivalent) const {
    equivalent.clear();
    // A compound is judged part by part: its parts are the words to look at.
    if (!monAnglais || maVariete == kIndifferent || mot.size() < 3 || mot.find(u'-') != std::u16string_view::npos)
        return 0;
    // The form this spelling writes, through one difference, else through two.
    const std::u16string bas = Minuscules(mot);
    const auto essaie = [&](const std::u16string& forme) {
        if (equivalent.empty() && forme != bas && Accepte(UniChaine(AvecCasseDe(forme, mot)).EnUTF8()))
            equivalent = AvecCasseDe(forme, mot);
    };
    Formes(bas, false, essaie);
    if (equivalent.empty())
        Formes(bas, true, [&](const std::u16string& forme) { Formes(forme, false, essaie); });
    if (equivalent.empty())
        return 0;
    // Then whose spelling the word is (its dictionary is loaded only now): in small letters, so that a
    // name another variety's dictionary holds ("Neill", "Novell") is no spelling of it.
    const std::string utf8 = UniChaine(bas).EnUTF8();
    std::array<int, 2> autres{};
    switch (maVariete) {
    case kBritannique:
        autres = {kAmericain, kCanadien};
        break;
    case kCanadien:
        autres = {kAmericain, kBritannique};
        break;
    default:
        autres = {kBritannique, kCanadien};
        break;
    }
    if (maVariete == kAmericain && AccepteDans(Dictionnaire(kCanadien), utf8))
        return kBritannique; // the Canadian dictionary loads in a tenth of the British one's time, and
                             // its spellings that are not American are the British ones
    for (int variete : autres)
        if (AccepteDans(Dictionnaire(variete), utf8))
            return variete;
    equivalent.clear();
    return 0;
}

} // namespace lexivor
