// French homophones: a/à, et/est, ou/où, ces/ses/c'est/s'est, son/sont, on/ont, ce/se,
// leur/leurs, peu/peut, quel/qu'elle, sa/ça, mes/mais. Each check reads the word's neighbours and
// speaks only where the word written cannot stand (a subject pronoun before a preposition, a
// determiner before a verb …).

#include "ReglesGrammaireFrancais.h"

#include "fondrel/Traduction.h"

namespace lexivor::detail {

namespace {

bool EstPronomPersonnelSujet(std::u16string_view m) {
    for (std::u16string_view p : {u"je", u"j'", u"tu", u"il", u"elle", u"on", u"nous", u"vous", u"ils", u"elles"})
        if (m == p)
            return true;
    return false;
}

bool EstDeterminantCourant(std::u16string_view m) {
    for (std::u16string_view d : {u"le", u"la", u"l'", u"les", u"un", u"une", u"des", u"du", u"mon", u"ma", u"mes",
                                  u"ton", u"ta", u"tes", u"son", u"sa", u"ses", u"notre", u"votre", u"nos", u"vos",
                                  u"leur", u"leurs", u"ce", u"cet", u"cette", u"ces"})
        if (m == d)
            return true;
    return false;
}

bool EstNomOuAdjectifH(const Lecture& l) {
    return l.nature == eNature::kNom || l.nature == eNature::kAdjectif;
}

bool EstNombreEnLettres(std::u16string_view m) {
    for (std::u16string_view d : {u"un", u"une", u"deux", u"trois", u"quatre", u"cinq", u"six", u"sept", u"huit",
                                  u"neuf", u"dix", u"vingt", u"cent", u"mille"})
        if (m == d)
            return true;
    return false;
}

} // namespace

UniChaine GrammaireFrancais::Apostrophe(std::u16string_view forme) const {
    // The kind the settings ask for; without a choice, the kind the sentence uses.
    std::u16string texte(forme);
    const int reglage = c.Options().Apostrophe(kFrancais);
    const std::u16string_view phrase = c.TexteComplet().Vue();
    const bool typographique =
        reglage == 1 || (reglage != 2 && (phrase.find(u'\'') == std::u16string_view::npos ||
                                          phrase.find(u'\u2019') != std::u16string_view::npos));
    if (typographique)
        for (char16_t& x : texte)
            if (x == u'\'')
                x = u'\u2019';
    return UniChaine(std::move(texte));
}

void GrammaireFrancais::Homophone(int i, std::u16string_view correction, const Regle& regle,
                                  UniChaine explication) {
    const UniChaine propose = Casse(i, Apostrophe(correction));
    Note(i, Signale(i, propose, regle,
                    sdd::Remplis(_Tr("Confusion «\u00A0{1}\u00A0» / «\u00A0{2}\u00A0»", kContexte),
                                 {U(c.Texte(i)), propose}),
                    std::move(explication)));
}

void GrammaireFrancais::Homophones() {
    const int n = c.NombreJetons();
    const auto mot = [&](int k) { return k >= 0 && k < n && EstFr(k); };
    const auto conjugueSeul = [&](int k) {
        if (!mot(k))
            return false;
        const MotEtiquete& m = e.Mot(k);
        if (m.lectures.empty())
            return false;
        for (const Lecture& l : m.lectures)
            if (!l.EstVerbe() || !(l.tiroirs & kFormesConjuguees) || (l.tiroirs & ~kFormesConjuguees))
                return false;
        return true;
    };
    const auto nomSeul = [&](int k, std::uint8_t nombres, std::uint8_t genres) {
        if (!mot(k) || e.Mot(k).majuscule || !e.Mot(k).Seulement(eNature::kNom))
            return false;
        for (const Lecture& l : e.Mot(k).lectures)
            if (!(l.nombres & nombres) || (l.nombres & ~nombres) || (genres && !(l.genres & genres)))
                return false;
        return true;
    };
    // A noun that may not be a verb form (adjective readings aside), of that number only.
    const auto nomDeNombre = [&](int k, std::uint8_t nombre) {
        if (!mot(k) || e.Mot(k).majuscule || !e.Mot(k).Peut(eNature::kNom))
            return false;
        for (const Lecture& l : e.Mot(k).lectures)
            if ((l.EstVerbe() && (l.tiroirs & (kFormesConjuguees | kParticipePasse | kInfinitif)) &&
                 nombre == kPluriel) ||
                (l.EstVerbe() && (l.tiroirs & kParticipePasse)) ||
                (EstNomOuAdjectifH(l) && (l.nombres & ~nombre)) || l.nature == eNature::kDeterminant ||
                l.nature == eNature::kPronom || l.nature == eNature::kPreposition)
                return false;
        return true;
    };
    const auto nomSingulier = [&](int k) { return nomDeNombre(k, kSingulier); };
    const auto nomPluriel = [&](int k) { return nomDeNombre(k, kPluriel); };
    const auto lemmeVerbe = [&](int k, std::initializer_list<std::uint32_t> liste) {
        for (std::uint32_t l : liste)
            if (EstLemme(k, l, kFormesConjuguees))
                return true;
        return false;
    };
    const auto choisi = [&](int k) { return mot(k) ? e.Mot(k).Nature() : eNature::kAucune; };

    for (int i = 0; i < n; ++i) {
        if (!mot(i) || DejaSignale(i))
            continue;
        const std::u16string_view m = B(i);
        const std::u16string_view avant = i > 0 && c.EstMot(i - 1) ? B(i - 1) : std::u16string_view();
        const std::u16string_view apres = i + 1 < n && c.EstMot(i + 1) ? B(i + 1) : std::u16string_view();

        if (m == u"a" && !e.Mot(i).majuscule) {
            const std::u16string_view apres2 = i + 2 < n && c.EstMot(i + 2) ? B(i + 2) : std::u16string_view();
            const bool locution =
                Parmi(apres, {u"travers", u"côté", u"propos", u"nouveau", u"bientôt"}) ||
                (apres == u"cause" && Parmi(apres2, {u"de", u"d'", u"du", u"des"})) ||
                (apres == u"partir" && Parmi(apres2, {u"de", u"d'", u"du", u"des"})) ||
                (apres == u"peu" && apres2 == u"près") ||
                (Parmi(apres, {u"moins", u"condition"}) && Parmi(apres2, {u"que", u"qu'"})) ||
                (apres == u"la" && apres2 == u"fois") || Parmi(avant, {u"grâce", u"face", u"quant", u"jusqu'"}) ||
                (avant == u"peu" && apres == u"peu") || (avant == u"pas" && apres == u"pas");
            bool faute = locution;
            if (!faute && i > 0 && !EstSujetPronom(i - 1) && !Parmi(avant, {u"qui", u"y", u"en", u"l'", u"n'"})) {
                const bool infinitif = mot(i + 1) && e.Mot(i + 1).Seulement(eNature::kVerbe) &&
                                       !e.Mot(i + 1).PeutVerbe(kFormesConjuguees | kParticipePasse);
                const eNature precedente = choisi(i - 1);
                // "une machine a laver", "il pense a partir", "il va a la plage".
                if (infinitif && (precedente == eNature::kNom || precedente == eNature::kVerbe) &&
                    !lemmeVerbe(i - 1, {lemmes.etre, lemmes.avoir}))
                    faute = true;
                static const std::uint32_t kVerbes[] = {
                    IdentiteLemmeFrancais(u"aller"),      IdentiteLemmeFrancais(u"penser"),
                    IdentiteLemmeFrancais(u"arriver"),    IdentiteLemmeFrancais(u"habiter"),
                    IdentiteLemmeFrancais(u"ressembler"), IdentiteLemmeFrancais(u"répondre"),
                    IdentiteLemmeFrancais(u"téléphoner"), IdentiteLemmeFrancais(u"appartenir"),
                    IdentiteLemmeFrancais(u"obéir"),      IdentiteLemmeFrancais(u"participer"),
                    IdentiteLemmeFrancais(u"réfléchir"),  IdentiteLemmeFrancais(u"parler"),
                    IdentiteLemmeFrancais(u"jouer"),      IdentiteLemmeFrancais(u"rentrer"),
                    IdentiteLemmeFrancais(u"retourner"),  IdentiteLemmeFrancais(u"venir"),
                    IdentiteLemmeFrancais(u"commencer"),  IdentiteLemmeFrancais(u"continuer"),
                    IdentiteLemmeFrancais(u"réussir"),    IdentiteLemmeFrancais(u"apprendre")};
                bool verbeA = false;
                for (std::uint32_t l : kVerbes)
                    verbeA = verbeA || EstLemme(i - 1, l, kFormesConjuguees | kParticipePasse | kInfinitif);
                const bool lieu = (EstDeterminantCourant(apres) && apres != u"des" && apres != u"du") ||
                                  (mot(i + 1) && e.Mot(i + 1).majuscule);
                if (verbeA && (lieu || infinitif))
                    faute = true;
            }
            if (faute)
                Homophone(i, u"à", regles::kHomophoneA,
                          _Tr("«\u00A0à\u00A0» est une préposition (aller à la plage)\u00A0; «\u00A0a\u00A0» "
                              "est le verbe avoir (il a).",
                              kContexte));
            continue;
        }
        if (m == u"à") {
            // "il à faim", "il y à", "qui à mangé".
            const bool sujet = (i > 0 && EstSujetPronom(i - 1) && Parmi(avant, {u"il", u"elle", u"on"})) ||
                               (avant == u"y" && i > 1 && Parmi(B(i - 2), {u"il", u"n'"})) ||
                               (avant == u"qui" && mot(i + 1) && e.Mot(i + 1).PeutVerbe(kParticipePasse) &&
                                !e.Mot(i + 1).PeutVerbe(kInfinitif));
            if (sujet)
                Homophone(i, e.Mot(i).majuscule ? u"A" : u"a", regles::kHomophoneA,
                          _Tr("«\u00A0a\u00A0» est le verbe avoir (il a)\u00A0; «\u00A0à\u00A0» est une préposition.",
                              kContexte));
            continue;
        }
        if (m == u"et") {
            // The pronoun must start its clause: "aux valeurs on et off".
            const bool debutProposition =
                i < 2 || !c.EstMot(i - 2) ||
                Parmi(B(i - 2), {u"et", u"mais", u"que", u"qu'", u"quand", u"si", u"car", u"donc", u"puis", u"comme",
                                 u"lorsque", u"lorsqu'", u"parce", u"alors", u"où"});
            const bool sujet =
                (i > 0 && EstSujetPronom(i - 1) && Parmi(avant, {u"il", u"elle", u"on"}) && debutProposition) ||
                avant == u"c'" || (avant == u"qui" && debutProposition);
            if (sujet && mot(i + 1) && !EstPronomPersonnelSujet(apres) &&
                !Parmi(apres, {u"moi", u"toi", u"lui", u"eux", u"qui", u"que", u"l'"}) &&
                (e.Mot(i + 1).PeutVerbe(kParticipePasse) || e.Mot(i + 1).Peut(eNature::kAdjectif) ||
                 e.Mot(i + 1).Peut(eNature::kAdverbe) || e.Mot(i + 1).Peut(eNature::kPreposition) ||
                 EstDeterminantCourant(apres)))
                Homophone(i, u"est", regles::kHomophoneEt,
                          _Tr("«\u00A0est\u00A0» est le verbe être (il est)\u00A0; «\u00A0et\u00A0» relie deux mots "
                          "ou deux propositions.",
                              kContexte));
            continue;
        }
        if (m == u"est" && i > 0 && (choisi(i - 1) == eNature::kVerbe || choisi(i - 1) == eNature::kNom) &&
            !lemmeVerbe(i - 1, {lemmes.etre, lemmes.avoir}) &&
            Parmi(apres, {u"je", u"j'", u"tu", u"ils", u"elles", u"puis"})) {
            Homophone(i, u"et", regles::kHomophoneEt,
                      _Tr("«\u00A0et\u00A0» relie deux mots ou deux propositions\u00A0; «\u00A0est\u00A0» est le "
                      "verbe être.",
                              kContexte));
            continue;
        }
        if (m == u"ou") {
            const bool relatif =
                Parmi(avant, {u"d'", u"par", u"jusqu'"}) || (avant == u"cas" && i > 1 && B(i - 2) == u"au") ||
                (Parmi(avant, {u"jour", u"moment", u"endroit", u"instant", u"époque", u"année", u"lieu", u"pays",
                               u"ville", u"heure", u"là", u"soir", u"matin", u"période"}) &&
                 (Parmi(apres, {u"je", u"j'", u"tu", u"il", u"elle", u"on", u"nous", u"vous", u"ils", u"elles"}) ||
                  (apres == u"l'" && i + 2 < n && B(i + 2) == u"on")));
            // The first word of the sentence, before "est", "va" …: a question.
            int premier = 0;
            while (premier < i && !c.EstMot(premier))
                ++premier;
            const bool question = premier == i && e.Mot(i).majuscule;
            const bool interrogatif =
                question && (Parmi(apres, {u"est", u"sont", u"va", u"vas", u"vont", u"allez", u"était", u"étaient"}) ||
                             apres.starts_with(u"est-") || apres.starts_with(u"vas-") ||
                             apres.starts_with(u"allez-"));
            if (relatif || interrogatif)
                Homophone(i, u"où", regles::kHomophoneOu,
                          _Tr("«\u00A0où\u00A0» marque le lieu ou le temps (là où il va)\u00A0; «\u00A0ou\u00A0» "
                          "marque le choix (ou bien).",
                              kContexte));
            continue;
        }
        if (m == u"où") {
            const auto nombre = [&](int k) {
                return k >= 0 && k < n && (c.J(k).type == kJetonNombre || EstNombreEnLettres(B(k)));
            };
            const bool choix = (avant == u"plus" && apres == u"moins") || (avant == u"oui" && apres == u"non") ||
                               (nombre(i - 1) && nombre(i + 1) && !Parmi(avant, {u"un", u"une"}));
            if (choix)
                Homophone(i, u"ou", regles::kHomophoneOu,
                          _Tr("«\u00A0ou\u00A0» marque le choix (oui ou non)\u00A0; «\u00A0où\u00A0» marque le lieu "
                          "ou le temps.",
                              kContexte));
            continue;
        }
        if ((m == u"ces" || m == u"ses") && mot(i + 1) &&
            Parmi(apres, {u"un", u"une", u"le", u"la", u"l'", u"du", u"mon", u"ma", u"ton", u"ta", u"son", u"sa",
                          u"notre", u"votre", u"pas", u"vrai", u"moi", u"toi", u"lui", u"eux", u"ça", u"cela",
                          u"ici", u"à", u"dans", u"pour", u"comme", u"parce", u"trop", u"très", u"bien", u"elle",
                          u"normal", u"dommage", u"fini"})) {
            Homophone(i, u"c'est", regles::kHomophoneCes,
                      _Tr("«\u00A0c’est\u00A0» (cela est) présente ce qui suit\u00A0; «\u00A0ces\u00A0» et "
                      "«\u00A0ses\u00A0» sont des déterminants pluriels.",
                              kContexte));
            continue;
        }
        if (m == u"c'" && Parmi(apres, {u"est", u"était"}) && i > 0 && EstSujetPronom(i - 1) &&
            Parmi(avant, {u"il", u"elle", u"on"})) {
            Homophone(i, u"s'", regles::kHomophoneCes,
                      _Tr("«\u00A0s’est\u00A0» est le pronom «\u00A0se\u00A0» et le verbe être (il s’est "
                      "trompé)\u00A0; «\u00A0c’est\u00A0» signifie «\u00A0cela est\u00A0».",
                              kContexte));
            continue;
        }
        if (m == u"s'" && apres == u"est" && (i == 0 || (!c.EstMot(i - 1) && !c.EstSigne(i - 1, u'-'))) &&
            i + 2 < n && c.EstMot(i + 2) &&
            (EstDeterminantCourant(B(i + 2)) || Parmi(B(i + 2), {u"pas", u"vrai", u"bien", u"ici", u"moi", u"toi",
                                                                 u"lui", u"ça", u"trop", u"très"}))) {
            Homophone(i, u"c'", regles::kHomophoneCes,
                      _Tr("«\u00A0c’est\u00A0» signifie «\u00A0cela est\u00A0»\u00A0; «\u00A0s’est\u00A0» "
                      "accompagne un verbe pronominal (elle s’est levée).",
                              kContexte));
            continue;
        }
        if (m == u"son") {
            GroupeSujet sujet;
            bool reflechi = false;
            // After "ils", "elles", "son" cannot stand; after a noun, only before a noun.
            if (Sujet(i, sujet, reflechi) && sujet.personne == kTroisiemePluriel && !reflechi && mot(i + 1) &&
                (sujet.pronom || !e.Mot(i + 1).Peut(eNature::kNom)) &&
                (e.Mot(i + 1).PeutVerbe(kParticipePasse) || e.Mot(i + 1).Peut(eNature::kAdjectif) ||
                 e.Mot(i + 1).Peut(eNature::kAdverbe) || e.Mot(i + 1).Peut(eNature::kPreposition) ||
                 EstDeterminantCourant(apres)))
                Homophone(i, u"sont", regles::kHomophoneSon,
                          _Tr("«\u00A0sont\u00A0» est le verbe être (ils sont)\u00A0; «\u00A0son\u00A0» est un "
                          "déterminant (son livre).",
                              kContexte));
            continue;
        }
        if (m == u"sont" && i > 0 && nomSingulier(i + 1) &&
            (choisi(i - 1) == eNature::kPreposition || (mot(i - 1) && e.Mot(i - 1).PeutVerbe(kParticipePasse) &&
                                                          !lemmeVerbe(i - 1, {lemmes.etre})))) {
            Homophone(i, u"son", regles::kHomophoneSon,
                      _Tr("«\u00A0son\u00A0» est un déterminant (son livre)\u00A0; «\u00A0sont\u00A0» est le verbe "
                      "être (ils sont).",
                              kContexte));
            continue;
        }
        if (m == u"ont" && (i == 0 || !EstSujetPronom(i - 1)) && !Parmi(avant, {u"y", u"en", u"les", u"l'", u"qui", u"leur", u"lui", u"nous", u"vous"}) &&
            (Parmi(apres, {u"ne", u"n'", u"se", u"s'"}) ||
             (conjugueSeul(i + 1) && e.Mot(i + 1).PeutVerbe(kFormesConjuguees) &&
              std::any_of(e.Mot(i + 1).lectures.begin(), e.Mot(i + 1).lectures.end(),
                          [](const Lecture& l) { return l.personnes & kTroisiemeSingulier; })))) {
            // After a plural noun "ont" has its subject: "Les enfants ont dit".
            GroupeSujet sujet;
            bool reflechi = false;
            if (!(i > 0 && Sujet(i, sujet, reflechi)) && choisi(i - 1) != eNature::kNom)
                Homophone(i, u"on", regles::kHomophoneOn,
                          _Tr("«\u00A0on\u00A0» est un pronom sujet (on va)\u00A0; «\u00A0ont\u00A0» est le verbe "
                          "avoir (ils ont).",
                              kContexte));
            continue;
        }
        if (m == u"on" && i > 0) {
            GroupeSujet sujet;
            bool reflechi = false;
            if (Sujet(i, sujet, reflechi) && sujet.personne == kTroisiemePluriel && !reflechi)
                Homophone(i, u"ont", regles::kHomophoneOn,
                          _Tr("«\u00A0ont\u00A0» est le verbe avoir (ils ont)\u00A0; «\u00A0on\u00A0» est un pronom "
                          "sujet.",
                              kContexte));
            continue;
        }
        if (m == u"ce" && mot(i + 1)) {
            const bool apresSujet = i > 0 && EstSujetPronom(i - 1) &&
                                    Parmi(avant, {u"il", u"elle", u"on", u"ils", u"elles"}) &&
                                    e.Mot(i + 1).PeutVerbe(kFormesConjuguees);
            const bool verbe = conjugueSeul(i + 1) &&
                               !lemmeVerbe(i + 1, {lemmes.etre, lemmes.pouvoir, lemmes.devoir,
                                                   IdentiteLemmeFrancais(u"sembler")}) &&
                               i > 0 && c.EstMot(i - 1);
            if (apresSujet || verbe)
                Homophone(i, u"se", regles::kHomophoneCe,
                          _Tr("«\u00A0se\u00A0» est le pronom d’un verbe pronominal (il se lave)\u00A0; «\u00A0ce\u00A0» "
                          "est un démonstratif (ce livre, ce que).",
                              kContexte));
            continue;
        }
        if (m == u"se" && mot(i + 1) &&
            (Parmi(apres, {u"que", u"qu'", u"qui", u"dont"}) || nomSeul(i + 1, kSingulier, kMasculin))) {
            Homophone(i, u"ce", regles::kHomophoneCe,
                      _Tr("«\u00A0ce\u00A0» est un démonstratif (ce livre, ce que)\u00A0; «\u00A0se\u00A0» est le "
                      "pronom d’un verbe pronominal.",
                              kContexte));
            continue;
        }
        if (m == u"leur" && nomSeul(i + 1, kPluriel, 0) && !(i > 0 && (PersonneSujet(i - 1) || EstClitique(i - 1)))) {
            Homophone(i, u"leurs", regles::kHomophoneLeur,
                      _Tr("Déterminant devant un nom au pluriel, «\u00A0leur\u00A0» prend un «\u00A0s\u00A0» "
                      "(leurs enfants).",
                              kContexte));
            continue;
        }
        if (m == u"leurs" && mot(i + 1) &&
            (conjugueSeul(i + 1) || (i > 0 && (PersonneSujet(i - 1) || Parmi(avant, {u"ne", u"n'"}))))) {
            Homophone(i, u"leur", regles::kHomophoneLeur,
                      _Tr("Pronom devant un verbe, «\u00A0leur\u00A0» ne prend jamais de «\u00A0s\u00A0» (je leur "
                      "parle).",
                              kContexte));
            continue;
        }
        if (m == u"peu" && i > 0 &&
            ((EstSujetPronom(i - 1) && Parmi(avant, {u"il", u"elle", u"on"})) ||
             Parmi(avant, {u"ça", u"cela", u"ne"}))) {
            Homophone(i, u"peut", regles::kHomophonePeu,
                      _Tr("«\u00A0peut\u00A0» est le verbe pouvoir (il peut)\u00A0; «\u00A0peu\u00A0» marque une "
                      "petite quantité.",
                              kContexte));
            continue;
        }
        if (m == u"peut" && i > 0 && Parmi(avant, {u"un", u"très", u"trop", u"assez", u"à", u"quelque"})) {
            Homophone(i, u"peu", regles::kHomophonePeu,
                      _Tr("«\u00A0peu\u00A0» marque une petite quantité (un peu)\u00A0; «\u00A0peut\u00A0» est le "
                      "verbe pouvoir.",
                              kContexte));
            continue;
        }
        if (Parmi(m, {u"quel", u"quelle", u"quels", u"quelles"}) && i > 0 && c.EstMot(i - 1) &&
            (choisi(i - 1) == eNature::kVerbe ||
             Parmi(avant, {u"parce", u"pour", u"afin", u"bien", u"alors", u"tandis", u"pendant", u"dès", u"sans",
                           u"avant", u"après"})) &&
            conjugueSeul(i + 1) &&
            !lemmeVerbe(i + 1, {lemmes.etre, lemmes.avoir, lemmes.pouvoir, lemmes.devoir, lemmes.vouloir,
                                IdentiteLemmeFrancais(u"sembler"), IdentiteLemmeFrancais(u"paraître")})) {
            Homophone(i, m.ends_with(u's') ? u"qu'elles" : u"qu'elle", regles::kHomophoneQuel,
                      _Tr("«\u00A0qu’elle\u00A0» (que elle) introduit une proposition\u00A0; «\u00A0quel\u00A0» "
                      "accompagne un nom (quelle heure).",
                              kContexte));
            continue;
        }
        if (m == u"sa" && (i + 1 >= n || !c.EstMot(i + 1) || Parmi(apres, {u"va", u"ne", u"n'", u"me", u"m'", u"te", u"t'", u"y"}) ||
                           conjugueSeul(i + 1))) {
            const bool fin = i + 1 >= n || (!c.EstMot(i + 1) && c.J(i + 1).type == kJetonPonctuation);
            if (!fin || (i > 0 && (choisi(i - 1) == eNature::kVerbe || avant == u"comme")))
                Homophone(i, u"ça", regles::kHomophoneSa,
                          _Tr("«\u00A0ça\u00A0» est un pronom (cela)\u00A0; «\u00A0sa\u00A0» est un déterminant "
                          "(sa maison).",
                              kContexte));
            continue;
        }
        if (m == u"ça" && nomSeul(i + 1, kSingulier, kFeminin)) {
            Homophone(i, u"sa", regles::kHomophoneSa,
                      _Tr("«\u00A0sa\u00A0» est un déterminant (sa maison)\u00A0; «\u00A0ça\u00A0» est un pronom "
                      "(cela).",
                              kContexte));
            continue;
        }
        if (m == u"mes" && mot(i + 1) &&
            (EstPronomPersonnelSujet(apres) ||
             Parmi(apres, {u"ce", u"c'", u"ça", u"cela", u"non", u"oui", u"pas", u"aussi", u"alors", u"plutôt",
                           u"pourquoi", u"quand", u"si"}))) {
            Homophone(i, u"mais", regles::kHomophoneMes,
                      _Tr("«\u00A0mais\u00A0» marque une opposition\u00A0; «\u00A0mes\u00A0» est un déterminant "
                      "(mes amis).",
                              kContexte));
            continue;
        }
        if (m == u"mais" && i > 0 && nomPluriel(i + 1) &&
            (choisi(i - 1) == eNature::kPreposition || choisi(i - 1) == eNature::kVerbe)) {
            Homophone(i, u"mes", regles::kHomophoneMes,
                      _Tr("«\u00A0mes\u00A0» est un déterminant (mes amis)\u00A0; «\u00A0mais\u00A0» marque une "
                      "opposition.",
                              kContexte));
            continue;
        }
    }
}

} // namespace lexivor::detail
