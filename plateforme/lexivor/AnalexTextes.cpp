// The analyser's static services: headword cleaning, jokers, anagram kinds and colouring, the
// names and titles of the works, category keys kept outside, case alignment.

#include "lexivor/InterfaceAnalex.h"

#include "fondrel/InfoUniCaractere.h"
#include "fondrel/Traduction.h"

#include <array>
#include <map>

namespace {

// Counting, colouring and the choice of "d’" share these flags, so that they agree on which
// letters are equal.
constexpr unsigned kMalgrayLettresAnalex =
    UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents | UniChaine::kMalgrayLigatures;

// The letters of a text compared without case, accents or ligatures, counted.
std::map<char16_t, int> CompteLettres(const UniChaine& texte) {
    std::map<char16_t, int> lettres;
    const UniChaine normal = texte.Normalise(kMalgrayLettresAnalex);
    // Blanks, hyphens and other signs are left out, so "Été" counts as two e and one t, with or
    // without a final "!".
    for (char16_t c : normal.Vue())
        if (EstLettre(c))
            ++lettres[c];
    return lettres;
}

constexpr const char* kContexteTitreOuvrage = "Titre d'une page des dictionnaires : nom de l'ouvrage, puis le mot";

// A work's name and the word it shows, joined in the interface's language: in French "de", or "d’"
// before a vowel or a mute h (markup of the word skipped).
UniChaine NomAvecMot(const UniChaine& nom, const UniChaine& mot) {
    std::u16string_view v = mot.Vue();
    // Skips the tags at the head of the word, one after the other: "<i>école</i>" is judged on its
    // "é". A "<" that is never closed ends the skipping.
    while (!v.empty() && v.front() == u'<') {
        const std::size_t fin = v.find(u'>');
        if (fin == std::u16string_view::npos)
            break;
        v.remove_prefix(fin + 1);
    }
    bool elision = false;
    if (!v.empty()) {
        // The letter is normalised first, so "é" is found as "e" and the title reads "Synonymes
        // d’école".
        const UniChaine premiere = UniChaine(std::u16string(1, v.front())).Normalise(kMalgrayLettresAnalex);
        elision = !premiere.EstVide() && std::u16string_view(u"aeiouyh").find(premiere.Vue().front()) != std::u16string_view::npos;
    }
    return sdd::Remplis(elision ? _Tr("{1} d’{2}", kContexteTitreOuvrage) : _Tr("{1} de {2}", kContexteTitreOuvrage),
                        {nom, mot});
}

// The singular serves for a count of exactly 1 and the plural for the others, 0 included. A name
// that does not vary is given twice. The table below is indexed by work number, so its order must
// not change.
struct NomOuvrageAnalex {
    const char* singulier;
    const char* pluriel;
};

// By work number: 0 definitions … 12 encyclopaedia.
constexpr std::array<NomOuvrageAnalex, 13> kNomsOuvrages = {{
    {"Définition", "Définitions"},
    {"Locution", "Locutions"},
    {"Synonyme", "Synonymes"},
    {"Antonyme", "Antonymes"},
    {"Conjugaison", "Conjugaison"},
    {"Cooccurrence", "Cooccurrences"},
    {"Champ lexical", "Champ lexical"},
    {"Famille", "Famille"},
    {"Historique", "Historique"},
    {"Citation", "Citations"},
    {"Mot inconnu", "Mot inconnu"},
    {"Illustrations", "Illustrations"},
    {"Encyclopédie Wikipédia", "Encyclopédie Wikipédia"},
}};

constexpr const char* kContexteOuvrages = "Nom d'un ouvrage des dictionnaires";
constexpr const char* kContexteTitres = "Titre d'une page des dictionnaires";

// The illustrated dictionary's title for a count, "{1}" standing for the word: "de" even before a
// vowel, so that the word starts at a fixed character that the header emphasises from.
UniChaine ModeleTitreIllustrations(int nombre) {
    // The "{1}" is left unfilled: DonneTitreOuvrage puts the word there, and
    // DonneDebutMotTitreIllustrations looks for its position. Negative counts read as none.
    if (nombre <= 0)
        return _Tr("Aucune illustration pour {1}", kContexteTitres);
    return _Tr(nombre == 1 ? "Illustration de {1}" : "Illustrations de {1}", kContexteTitres);
}

} // namespace

// Cleans the headword in place: runs of blanks become one space, those at both ends go, and
// apostrophes are made uniform. "  pomme   de terre " becomes "pomme de terre".
void InterfaceAnalex::NettoieVedette(UniChaine& vedette) {
    std::u16string propre;
    bool blanc = false;
    const UniChaine normale = vedette.NormaliseApostrophe();
    for (char16_t c : normale.Vue()) {
        if (EstBlanc(c)) {
            // A blank is only remembered, and written when another character follows. Leading
            // blanks are not remembered since nothing precedes them, and trailing ones are never
            // written.
            blanc = !propre.empty();
            continue;
        }
        if (blanc)
            propre += u' ';
        blanc = false;
        propre += c;
    }
    // "chat !" is the exact search of "chat": the final "!" joins its word.
    if (propre.size() >= 3 && propre.ends_with(u" !"))
        propre.erase(propre.size() - 2, 1);
    vedette = UniChaine(std::move(propre));
}

bool InterfaceAnalex::VedetteContientJokers(const UniChaine& texte) {
    return texte.Vue().find_first_of(u"*?&#") != std::u16string_view::npos;
}

// Classes a proposal by the letters it shares with the text. For the text "chien": "niche" gives 0
// (same letters), "nice" 1 (all its letters are in the text), "chienne" 2 (all the text's letters
// and more), "rien" 3 (some shared, different lengths), "poire" 4 (some shared, same length) and
// "mot" 5 (none shared). Repeated letters count as many times as they occur.
int InterfaceAnalex::DonneTypeRechercheAnagrammes(const UniChaine& proposition, const UniChaine& texte) {
    const auto p = CompteLettres(proposition);
    const auto t = CompteLettres(texte);
    int communes = 0, nP = 0, nT = 0;
    bool pDansT = true, tDansP = true;
    for (const auto& [c, n] : p) {
        nP += n;
        const auto it = t.find(c);
        const int m = it == t.end() ? 0 : it->second;
        communes += std::min(n, m);
        pDansT &= n <= m;
    }
    for (const auto& [c, n] : t) {
        nT += n;
        const auto it = p.find(c);
        tDansP &= it != p.end() && n <= it->second;
    }
    // This test comes first because a proposal without letters would otherwise pass as contained
    // in the text.
    if (communes == 0)
        return 5;
    if (pDansT && tDansP)
        return 0;
    if (pDansT)
        return 1;
    if (tDansP)
        return 2;
    return nP == nT ? 4 : 3;
}

// Wraps the proposal's letters that the text does not supply in a no-b element. For the text
// "chat", "chatte" gives "chat<no-b>te</no-b>". The type is written only when a pointer is given;
// note that DonneTypeRechercheAnagrammes takes the proposal first, unlike this method.
UniChaine InterfaceAnalex::ColorieChainePropositionAnagramme(const UniChaine& texte, const UniChaine& proposition,
                                                            int* typeAnagramme) {
    if (typeAnagramme)
        *typeAnagramme = DonneTypeRechercheAnagrammes(proposition, texte);
    auto disponibles = CompteLettres(texte);
    std::u16string sortie;
    bool ouvert = false;
    for (char16_t c : proposition.Vue()) {
        const UniChaine normale = UniChaine(std::u16string(1, c)).Normalise(kMalgrayLettresAnalex);
        bool tapee = true; // blanks, hyphens and apostrophes are not letters to find
        if (!normale.EstVide() && EstLettre(normale.Vue().front())) {
            // Each typed letter is used up once, from left to right, so a second "t" counts as
            // missing when the text has only one.
            auto it = disponibles.find(normale.Vue().front());
            tapee = it != disponibles.end() && it->second > 0;
            if (tapee)
                --it->second;
        }
        // Tags are written only when the state changes, so neighbouring missing letters share one
        // element. A hyphen or a blank counts as typed and closes an open one.
        if (!tapee && !ouvert)
            sortie += u"<no-b>", ouvert = true;
        else if (tapee && ouvert)
            sortie += u"</no-b>", ouvert = false;
        // The result is markup, so the proposal's own signs are escaped; the tags above are added
        // to the output directly and stay as they are.
        switch (c) {
        case u'<': sortie += u"&lt;"; break;
        case u'>': sortie += u"&gt;"; break;
        case u'&': sortie += u"&amp;"; break;
        default: sortie += c;
        }
    }
    if (ouvert)
        sortie += u"</no-b>";
    return UniChaine(std::move(sortie));
}

UniChaine InterfaceAnalex::DonneNomOuvrage(int ouvrage, int nombre, bool option, eLangue) {
    // A number outside the table gives an empty name, for which DonneTitreOuvrage returns the word
    // alone.
    if (ouvrage < 0 || ouvrage >= static_cast<int>(kNomsOuvrages.size()))
        return {};
    // The definitions page that also lists phrases names both.
    if (ouvrage == 0 && option)
        return _Tr("Définitions et locutions", kContexteOuvrages);
    if (ouvrage == kOuvrageIllustrations && nombre < 0)
        return _Tr("Imagier Quillane", kContexteOuvrages);
    const NomOuvrageAnalex& nom = kNomsOuvrages[static_cast<std::size_t>(ouvrage)];
    return _Tr(nombre == 1 ? nom.singulier : nom.pluriel, kContexteOuvrages);
}

// Without a word, the title is just the work's name. Otherwise some works have their own pattern,
// and the rest join name and word with "de" or "d’": work 2 with a count of 3 and "chat" gives
// "Synonymes de chat".
UniChaine InterfaceAnalex::DonneTitreOuvrage(int ouvrage, int nombre, const UniChaine& mot, eLangue langue) {
    if (mot.EstVide())
        return DonneNomOuvrage(ouvrage, nombre, false, langue);
    const char* contexte = "Titre d'une page des dictionnaires";
    switch (ouvrage) {
    case 1:
        return sdd::Remplis(_Tr("Locutions avec {1}", contexte), {mot});
    case kOuvrageIllustrations:
        return sdd::Remplis(ModeleTitreIllustrations(nombre), {mot});
    case 9:
        return sdd::Remplis(_Tr(nombre == 1 ? "Citation avec {1}" : "Citations avec {1}", contexte), {mot});
    case 10:
        return sdd::Remplis(_Tr("Mot inconnu : {1}", contexte), {mot});
    case 12:
        return sdd::Remplis(_Tr("Encyclopédie Wikipédia : {1}", contexte), {mot});
    case 7:
        return DonneTitreFamille(nombre, mot, langue);
    default:
        break;
    }
    const UniChaine nom = DonneNomOuvrage(ouvrage, nombre, false, langue);
    if (nom.EstVide())
        return mot;
    return NomAvecMot(nom, mot);
}

// Gives the offset of the word in the title made by DonneTitreOuvrage for the same count, in
// UTF-16 units. For "Illustrations de {1}" it is 17, and for a count of 1 it is 16. It is measured
// on the translated pattern, and is 0 if that has no "{1}".
int InterfaceAnalex::DonneDebutMotTitreIllustrations(int nombre) {
    const std::size_t debut = ModeleTitreIllustrations(nombre).Vue().find(u"{1}");
    return debut == std::u16string_view::npos ? 0 : static_cast<int>(debut);
}

// The plural starts above 1, so a count of 0 keeps "Famille", whereas DonneNomOuvrage takes the
// plural for 0.
UniChaine InterfaceAnalex::DonneTitreFamille(int nombre, const UniChaine& mot, eLangue) {
    const UniChaine nom = _Tr(nombre > 1 ? "Familles" : "Famille", kContexteOuvrages);
    return mot.EstVide() ? nom : NomAvecMot(nom, mot);
}

// The kind picks the message: 1 tells the number of suggestions, 2 that they are unavailable, and
// other values name the language only. The count matters for kind 1 alone, the language for the
// last case alone.
UniChaine InterfaceAnalex::DonneTitreMotInconnu(int nombre, int genre, eLangue langue) {
    switch (genre) {
    case 1:
        if (nombre <= 0)
            return _Tr("Mot inconnu : aucune suggestion");
        return sdd::Remplis(_TrP("Mot inconnu : {1} suggestion", "Mot inconnu : {1} suggestions", nombre),
                            {UniChaine::DonneNombreFormatay(static_cast<long long>(nombre))});
    case 2:
        return _Tr("Mot inconnu : suggestions indisponibles");
    default:
        if (langue == kFrancais)
            return _Tr("Mot inconnu en français");
        if (langue == kAnglais)
            return _Tr("Mot inconnu en anglais");
        return _Tr("Mot inconnu");
    }
}

// The language argument is unnamed and has no effect on the heading; the same goes for the next
// method.
UniChaine InterfaceAnalex::DonneChaineForce(eLangue) {
    return _Tr("Force", "Titre de colonne des cooccurrences");
}

UniChaine InterfaceAnalex::DonneChaineAbregeeCategorie(eLangue) {
    return _Tr("Catég.", "Titre de colonne : catégorie grammaticale abrégée");
}

// Reduces a category text to a short key, or returns it unchanged with option 0.
UniChaine InterfaceAnalex::DonneCategPourEntreposageExterne(const UniChaine& categorie, eLangue, int option) {
    if (option == 0)
        return categorie;
    // The first words of the category text, as Analyse writes them in French for both languages.
    static const std::pair<std::u16string_view, std::u16string_view> kCles[] = {
        {u"nom propre", u"npr"}, {u"prénom", u"npr"},       {u"patronyme", u"npr"},
        {u"nom", u"nom"},        {u"locution nominale", u"nom"}, {u"titre", u"nom"},
        {u"verbe", u"verbe"},    {u"locution verbale", u"verbe"},
        {u"adjectif", u"adj"},   {u"locution adjectivale", u"adj"},
        {u"adverbe", u"adv"},    {u"locution adverbiale", u"adv"},
        {u"interjection", u"interj"}, {u"locution interjective", u"interj"},
        {u"préposition", u"gram"}, {u"déterminant", u"gram"}, {u"pronom", u"gram"},
        {u"conjonction", u"gram"}, {u"mot grammatical", u"gram"}, {u"locution", u"gram"},
    };
    const std::u16string_view texte = categorie.Vue();
    // The first match wins, so longer beginnings must stand before shorter ones: "nom propre"
    // before "nom", "locution nominale" before "locution". The beginning must end at a space, a
    // comma or the end of the text, so "nom, pluriel" gives "nom" but "nominal" does not.
    for (const auto& [debut, cle] : kCles)
        if (texte.starts_with(debut) &&
            (texte.size() == debut.size() || texte[debut.size()] == u' ' || texte[debut.size()] == u','))
            return UniChaine(std::u16string(cle));
    // A text that is already a key is kept, so converting twice changes nothing. Whatever is not
    // recognised gives an empty key.
    for (const std::u16string_view cle : {u"npr", u"nom", u"verbe", u"adj", u"adv", u"interj", u"gram", u"autre"})
        if (texte == cle)
            return categorie;
    return {};
}

// Gives the text the model's capitals and never lowers a letter. The model "CHAT" turns "félin"
// into "FÉLIN", "Chat" turns it into "Félin", and "chat" leaves it alone.
void InterfaceAnalex::UniformiseCasse(const UniChaine& modele, UniChaine& texte) {
    const std::u16string_view m = modele.Vue();
    int lettres = 0, majuscules = 0;
    bool premiereMajuscule = false;
    for (char16_t c : m) {
        const UniChaine une(std::u16string(1, c));
        const bool minuscule = une.Minuscules() == une;
        const bool majuscule = une.Majuscules() == une;
        // Digits, hyphens and apostrophes are the same in both cases, so they neither count as
        // letters nor hide the first real one.
        if (minuscule == majuscule)
            continue; // not a cased letter
        if (lettres == 0)
            premiereMajuscule = majuscule;
        ++lettres;
        majuscules += majuscule ? 1 : 0;
    }
    // Two letters at least are needed: a single capital such as "A" may only be an initial, so it
    // capitalises the first letter and not the whole text.
    if (lettres >= 2 && majuscules == lettres) {
        texte = texte.Majuscules();
    } else if (premiereMajuscule && !texte.EstVide()) {
        const UniChaine tete = texte.SousChaine(0, 1).Majuscules();
        texte = tete + texte.SousChaine(1);
    }
}
