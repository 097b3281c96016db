// French forms that need no grammar: the elision of "le", "de", "que", "si"… before a vowel, and
// the hyphens of numbers written in words.

#include "fondrel/Traduction.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"

#include <algorithm>

namespace lexivor::detail {

using namespace std::string_view_literals;

namespace {

bool EstVoyelleFrancaise(char16_t c) {
    return std::u16string_view(u"aàâäeéèêëiîïoôöuùûüœæ"sv).find(c) != std::u16string_view::npos;
}

// Words whose h is aspirated ("le héros", "la hache"): the dictionary does not tell them apart, so
// they are listed, by their beginning when the whole family is aspirated.
constexpr std::u16string_view kDebutsHAspire[] = {
    u"hach"sv,     u"haie"sv,     u"haill"sv,   u"hain"sv,    u"haïr"sv,     u"haïss"sv,   u"halage"sv,
    u"hâle"sv,     u"halet"sv,    u"halte"sv,   u"hamac"sv,   u"hamburg"sv,  u"hameau"sv,  u"hamster"sv,
    u"hanche"sv,   u"handball"sv, u"handica"sv, u"hangar"sv,  u"hanneton"sv, u"hant"sv,    u"happ"sv,
    u"harangu"sv,  u"haras"sv,    u"harass"sv,  u"harcel"sv,  u"harcèl"sv,   u"hardi"sv,   u"harem"sv,
    u"hareng"sv,   u"hargn"sv,    u"haricot"sv, u"harnach"sv, u"harnais"sv,  u"harpe"sv,   u"harpon"sv,
    u"hasard"sv,   u"hâte"sv,     u"hâti"sv,    u"hauss"sv,   u"haut"sv,     u"havre"sv,   u"henni"sv,
    u"hérisson"sv, u"hernie"sv,   u"héron"sv,   u"hêtre"sv,   u"heurt"sv,    u"hibou"sv,   u"hideu"sv,
    u"hiérarch"sv, u"hippie"sv,   u"hiss"sv,    u"hobby"sv,   u"hockey"sv,   u"hold-up"sv, u"hollandais"sv,
    u"homard"sv,   u"hongr"sv,    u"honte"sv,   u"hoquet"sv,  u"horde"sv,    u"hors"sv,    u"hotte"sv,
    u"houblon"sv,  u"houl"sv,     u"housse"sv,  u"hublot"sv,  u"huche"sv,    u"huit"sv,    u"hululer"sv,
    u"hurl"sv,     u"hutte"sv,
};
// The same, for words whose family is not aspirated as a whole.
constexpr std::u16string_view kMotsHAspire[] = {
    u"héros"sv, u"hais"sv,   u"hait"sv,  u"haïs"sv,  u"haït"sv,  u"hic"sv,    u"houx"sv,
    u"huer"sv,  u"hue"sv,    u"huent"sv, u"hué"sv,   u"huée"sv,  u"huées"sv,  u"humer"sv,
    u"hume"sv,  u"hument"sv, u"hall"sv,  u"halls"sv, u"halle"sv, u"halles"sv,
};

} // namespace

bool EstHAspire(std::u16string_view mot) {
    return std::any_of(std::begin(kDebutsHAspire), std::end(kDebutsHAspire),
                       [&](std::u16string_view d) { return mot.starts_with(d); }) ||
           std::find(std::begin(kMotsHAspire), std::end(kMotsHAspire), mot) != std::end(kMotsHAspire);
}

namespace {

// The word starts with a vowel sound that calls for the elision ("arbre", "histoire", not "héros",
// "yaourt", "onze" or "oui").
bool AppelleElision(std::u16string_view mot) {
    if (mot.empty())
        return false;
    if (Parmi(mot, {u"onze"sv, u"onzième"sv, u"onzièmes"sv, u"oui"sv, u"ouistiti"sv, u"ouistitis"sv,
                    u"uhlan"sv, u"uhlans"sv}))
        return false;
    // "le ou les", "plus de ou moins de": the article or preposition stands for two words.
    if (mot == u"ou"sv)
        return false;
    // A single letter is a name ("de i colonnes", "le x"), said letter by letter.
    if (mot.size() == 1 && !Parmi(mot, {u"a"sv, u"à"sv, u"y"sv}))
        return false;
    if (mot[0] == u'h')
        return mot.size() > 1 && !EstHAspire(mot);
    return EstVoyelleFrancaise(mot[0]);
}

// Whether `mot` (lower case) is elided before `suivant` (lower case).
bool SElide(std::u16string_view mot, std::u16string_view suivant) {
    if (mot == u"si"sv)
        return Parmi(suivant, {u"il"sv, u"ils"sv});
    if (mot == u"ce"sv)
        return Parmi(suivant, {u"est"sv, u"était"sv, u"étaient"sv, u"eut"sv, u"eût"sv});
    if (mot == u"lorsque"sv || mot == u"puisque"sv)
        return Parmi(suivant, {u"il"sv, u"ils"sv, u"elle"sv, u"elles"sv, u"on"sv, u"un"sv, u"une"sv, u"en"sv,
                               u"ainsi"sv});
    if (mot == u"jusque"sv)
        return Parmi(suivant, {u"à"sv, u"au"sv, u"aux"sv, u"alors"sv, u"ici"sv, u"où"sv, u"en"sv});
    if (Parmi(mot, {u"le"sv, u"la"sv}))
        // "le un", "la une": the number and the front page keep their article whole.
        return AppelleElision(suivant) && !Parmi(suivant, {u"un"sv, u"une"sv});
    if (Parmi(mot, {u"je"sv, u"me"sv, u"te"sv, u"se"sv, u"ne"sv}) && suivant == u"y"sv)
        return true;
    if (Parmi(mot, {u"de"sv, u"que"sv, u"je"sv, u"me"sv, u"te"sv, u"se"sv, u"ne"sv}))
        return AppelleElision(suivant);
    return false;
}

// ---- Numbers written in words

constexpr std::u16string_view kDizaines[] = {u"vingt"sv,     u"trente"sv,   u"quarante"sv,
                                             u"cinquante"sv, u"soixante"sv, u"septante"sv,
                                             u"huitante"sv,  u"octante"sv,  u"nonante"sv};
constexpr std::u16string_view kUnites[] = {u"deux"sv, u"trois"sv, u"quatre"sv, u"cinq"sv,
                                           u"six"sv,  u"sept"sv,  u"huit"sv,   u"neuf"sv};
constexpr std::u16string_view kDix[] = {u"dix"sv,      u"onze"sv,   u"douze"sv, u"treize"sv,
                                        u"quatorze"sv, u"quinze"sv, u"seize"sv};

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
    if ((avant == u"soixante"sv || (avant == u"vingt"sv && quatreAvant)) && Dans(kDix, apres))
        return true;
    if (avant == u"quatre"sv && (apres == u"vingt"sv || apres == u"vingts"sv))
        return true;
    return avant == u"dix"sv && Parmi(apres, {u"sept"sv, u"huit"sv, u"neuf"sv});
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
        const std::u16string_view mot = c.Cle(i);
        // Every word that may be elided has seven letters at most and ends in "e", but "si" and
        // "la": most words are passed over before SElide compares them.
        if (mot.size() > 7 || (mot.back() != u'e' && mot != u"si"sv && mot != u"la"sv))
            continue;
        const std::u16string_view suivant = c.Cle(i + 1);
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
        const std::u16string_view precedent = c.Cle(i - 1);
        // Each word that takes a hyphen after it ends in "gt", "te", "re" or "ix": most words are
        // passed over before their last part is looked for.
        if (precedent.size() < 3)
            continue;
        const std::u16string_view fin = precedent.substr(precedent.size() - 2);
        if (fin != u"gt"sv && fin != u"te"sv && fin != u"re"sv && fin != u"ix"sv)
            continue;
        const std::u16string_view mot = c.Cle(i);
        const std::u16string_view avant = DernierePartie(precedent);
        // Only a ten ("vingt" … "nonante"), "quatre" or "dix" takes a hyphen after it.
        if (!Dans(kDizaines, avant) && avant != u"quatre"sv && avant != u"dix"sv)
            continue;
        const bool quatreAvant =
            avant.size() < precedent.size()
                ? std::u16string_view(precedent)
                      .substr(0, precedent.size() - avant.size())
                      .ends_with(u"quatre-"sv)
                : (i >= 2 && c.EstMot(i - 2) && c.Cle(i - 2) == u"quatre"sv && !c.Avant(i - 1).empty());
        if (!DemandeTrait(avant, PremierePartie(mot), quatreAvant))
            continue;
        const UniChaine nombre = UniChaine(c.Texte(i - 1)) + UniChaine(u"-"sv) + UniChaine(c.Texte(i));
        DonneesDetection d = DetectionTypographie(i, UniChaine(u"-"sv) + UniChaine(c.Texte(i)));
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
