// French forms that need no grammar: the elision of "le", "de", "que", "si"… before a vowel, and
// the hyphens of numbers written in words.

#include "fondrel/Traduction.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"

#include <algorithm>

namespace lexivor::detail {

namespace {

bool Parmi(std::u16string_view mot, std::initializer_list<std::u16string_view> liste) {
    return std::find(liste.begin(), liste.end(), mot) != liste.end();
}

bool EstVoyelle(char16_t c) {
    return std::u16string_view(u"aàâäeéèêëiîïoôöuùûüœæ").find(c) != std::u16string_view::npos;
}

// Words whose h is aspirated ("le héros", "la hache"): the dictionary does not tell them apart, so
// they are listed, by their beginning when the whole family is aspirated.
constexpr std::u16string_view kDebutsHAspire[] = {
    u"hach",    u"haie",     u"haill",    u"hain",    u"haïr",   u"haïss",   u"halage",  u"hâle",
    u"halet",   u"halte",    u"hamac",    u"hamburg", u"hameau", u"hamster", u"hanche",  u"handball",
    u"handica", u"hangar",   u"hanneton", u"hant",    u"happ",   u"harangu", u"haras",   u"harass",
    u"harcel",  u"harcèl",   u"hardi",    u"harem",   u"hareng", u"hargn",   u"haricot", u"harnach",
    u"harnais", u"harpe",    u"harpon",   u"hasard",  u"hâte",   u"hâti",    u"hauss",   u"haut",
    u"havre",   u"henni",    u"hérisson", u"hernie",  u"héron",  u"hêtre",   u"heurt",   u"hibou",
    u"hideu",   u"hiérarch", u"hippie",   u"hiss",    u"hobby",  u"hockey",  u"hold-up", u"hollandais",
    u"homard",  u"hongr",    u"honte",    u"hoquet",  u"horde",  u"hors",    u"hotte",   u"houblon",
    u"houl",    u"housse",   u"hublot",   u"huche",   u"huit",   u"hululer", u"hurl",    u"hutte",
};
// The same, for words whose family is not aspirated as a whole.
constexpr std::u16string_view kMotsHAspire[] = {
    u"héros", u"hais", u"hait",  u"haïs",  u"haït", u"hic",    u"houx", u"huer",  u"hue",   u"huent",
    u"hué",   u"huée", u"huées", u"humer", u"hume", u"hument", u"hall", u"halls", u"halle", u"halles",
};

bool EstHAspire(std::u16string_view mot) {
    return std::any_of(std::begin(kDebutsHAspire), std::end(kDebutsHAspire),
                       [&](std::u16string_view d) { return mot.starts_with(d); }) ||
           std::find(std::begin(kMotsHAspire), std::end(kMotsHAspire), mot) != std::end(kMotsHAspire);
}

// The word starts with a vowel sound that calls for the elision ("arbre", "histoire", not "héros",
// "yaourt", "onze" or "oui").
bool AppelleElision(std::u16string_view mot) {
    if (mot.empty())
        return false;
    if (Parmi(mot,
              {u"onze", u"onzième", u"onzièmes", u"oui", u"ouistiti", u"ouistitis", u"uhlan", u"uhlans"}))
        return false;
    // "le ou les", "plus de ou moins de": the article or preposition stands for two words.
    if (mot == u"ou")
        return false;
    // A single letter is a name ("de i colonnes", "le x"), said letter by letter.
    if (mot.size() == 1 && !Parmi(mot, {u"a", u"à", u"y"}))
        return false;
    if (mot[0] == u'h')
        return mot.size() > 1 && !EstHAspire(mot);
    return EstVoyelle(mot[0]);
}

// Whether `mot` (lower case) is elided before `suivant` (lower case).
bool SElide(std::u16string_view mot, std::u16string_view suivant) {
    if (mot == u"si")
        return Parmi(suivant, {u"il", u"ils"});
    if (mot == u"ce")
        return Parmi(suivant, {u"est", u"était", u"étaient", u"eut", u"eût"});
    if (mot == u"lorsque" || mot == u"puisque")
        return Parmi(suivant, {u"il", u"ils", u"elle", u"elles", u"on", u"un", u"une", u"en", u"ainsi"});
    if (mot == u"jusque")
        return Parmi(suivant, {u"à", u"au", u"aux", u"alors", u"ici", u"où", u"en"});
    if (Parmi(mot, {u"le", u"la"}))
        // "le un", "la une": the number and the front page keep their article whole.
        return AppelleElision(suivant) && !Parmi(suivant, {u"un", u"une"});
    if (Parmi(mot, {u"je", u"me", u"te", u"se", u"ne"}) && suivant == u"y")
        return true;
    if (Parmi(mot, {u"de", u"que", u"je", u"me", u"te", u"se", u"ne"}))
        return AppelleElision(suivant);
    return false;
}

// ---- Numbers written in words

constexpr std::u16string_view kDizaines[] = {u"vingt",    u"trente",   u"quarante", u"cinquante", u"soixante",
                                             u"septante", u"huitante", u"octante",  u"nonante"};
constexpr std::u16string_view kUnites[] = {u"deux", u"trois", u"quatre", u"cinq",
                                           u"six",  u"sept",  u"huit",   u"neuf"};
constexpr std::u16string_view kDix[] = {u"dix",      u"onze",   u"douze", u"treize",
                                        u"quatorze", u"quinze", u"seize"};

template <std::size_t N> bool Dans(const std::u16string_view (&liste)[N], std::u16string_view mot) {
    return std::find(std::begin(liste), std::end(liste), mot) != std::end(liste);
}

std::u16string_view DernierePartie(std::u16string_view mot) {
    const std::size_t tiret = mot.rfind(u'-');
    return tiret == std::u16string_view::npos ? mot : mot.substr(tiret + 1);
}

std::u16string_view PremierePartie(std::u16string_view mot) {
    return mot.substr(0, std::min(mot.find(u'-'), mot.size()));
}

// Two number words a blank apart that both spellings join with a hyphen: tens and units below one
// hundred ("trente-deux", "soixante-dix", "quatre-vingts", "dix-sept"). `quatreAvant`: "vingt"
// follows "quatre" ("quatre vingt dix").
bool DemandeTrait(std::u16string_view avant, std::u16string_view apres, bool quatreAvant) {
    if (Dans(kDizaines, avant) && Dans(kUnites, apres))
        return true;
    if ((avant == u"soixante" || (avant == u"vingt" && quatreAvant)) && Dans(kDix, apres))
        return true;
    if (avant == u"quatre" && (apres == u"vingt" || apres == u"vingts"))
        return true;
    return avant == u"dix" && Parmi(apres, {u"sept", u"huit", u"neuf"});
}

bool FrancaisActif(const ContexteRegles& c, int i) {
    return c.EstMot(i) && c.Info(i).langue == kFrancais && c.Info(i).actif;
}

} // namespace

void AppliqueElision(ContexteRegles& c) {
    for (int i = 0; i + 1 < c.NombreJetons(); ++i) {
        if (!FrancaisActif(c, i) || !c.EstMot(i + 1) || c.Info(i + 1).langue != kFrancais ||
            (c.J(i).drapeaux & kJetonElision) || c.Avant(i + 1).empty())
            continue;
        // Acronyms, codes and words the dictionary does not know: unsure.
        if ((c.J(i + 1).drapeaux & (kJetonMajuscules | kJetonChiffres | kJetonElision)) ||
            !c.Info(i + 1).connu)
            continue;
        const std::u16string& mot = c.Cle(i);
        const std::u16string& suivant = c.Cle(i + 1);
        if (!SElide(mot, suivant))
            continue;
        const std::u16string_view ecrit = c.Texte(i);
        const char16_t apostrophe = c.Options().Apostrophe(kFrancais) == 1 ? u'\u2019' : u'\'';
        const UniChaine elide = UniChaine(std::u16string(ecrit.substr(0, ecrit.size() - 1)) + apostrophe);
        DonneesDetection d = NouvelleDetection(1, kCategorieGrammaire, i);
        d.etendDroite = true;
        d.jointure = true;
        d.aCorrection = true;
        d.texteCorrige = elide;
        d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
        d.titre = _Tr("Élision", kContexte);
        d.description = sdd::Remplis(
            _Tr("«\u00A0{1}\u00A0» s’élide devant «\u00A0{2}\u00A0»\u00A0: on écrit «\u00A0{3}\u00A0».",
                kContexte),
            {UniChaine(ecrit), UniChaine(c.Texte(i + 1)), elide + UniChaine(c.Texte(i + 1))});
        c.Signale(std::move(d), regles::kElision);
    }
}

void AppliqueNombresEnLettres(ContexteRegles& c) {
    if (!c.Options().traitsUnion)
        return;
    for (int i = 1; i < c.NombreJetons(); ++i) {
        if (!FrancaisActif(c, i) || !FrancaisActif(c, i - 1))
            continue;
        const std::u16string_view blancs = c.Avant(i);
        if (blancs.empty() || std::any_of(blancs.begin(), blancs.end(), [](char16_t x) { return x != u' '; }))
            continue;
        const std::u16string& precedent = c.Cle(i - 1);
        const std::u16string& mot = c.Cle(i);
        const std::u16string_view avant = DernierePartie(precedent);
        const bool quatreAvant =
            avant.size() < precedent.size()
                ? std::u16string_view(precedent)
                      .substr(0, precedent.size() - avant.size())
                      .ends_with(u"quatre-")
                : (i >= 2 && c.EstMot(i - 2) && c.Cle(i - 2) == u"quatre" && !c.Avant(i - 1).empty());
        if (!DemandeTrait(avant, PremierePartie(mot), quatreAvant))
            continue;
        const UniChaine nombre = UniChaine(c.Texte(i - 1)) + UniChaine(u"-") + UniChaine(c.Texte(i));
        DonneesDetection d = DetectionTypographie(i, UniChaine(u"-") + UniChaine(c.Texte(i)));
        d.etendGauche = true;
        d.jointure = true;
        d.titre = _Tr("Trait d’union dans un nombre", kContexte);
        d.description = sdd::Remplis(
            _Tr("Les nombres composés inférieurs à cent prennent un trait d’union\u00A0: «\u00A0{1}\u00A0».",
                kContexte),
            {nombre});
        d.cleReglage = clesLing::kTraitsUnion;
        c.Signale(std::move(d), regles::kNombresTraitsUnion);
    }
}

} // namespace lexivor::detail
