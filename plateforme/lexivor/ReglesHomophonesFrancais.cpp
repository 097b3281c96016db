// French homophones: a/à, et/est, ou/où, ces/ses/c'est/s'est, son/sont, on/ont, ce/se,
// leur/leurs, peu/peut, quel/qu'elle, sa/ça, mes/mais. Each check reads the word's neighbours and
// speaks only where the word written cannot stand (a subject pronoun before a preposition, a
// determiner before a verb …).

#include "ReglesGrammaireFrancais.h"

#include "fondrel/Traduction.h"

namespace lexivor::detail {

using namespace std::string_view_literals;

namespace {

// The words each check starts from: any other word is passed over with one bit test.
const MotsFR kDeclencheurs{u"a"sv,   u"à"sv,    u"et"sv,   u"est"sv,    u"ou"sv,    u"où"sv,
                           u"ces"sv, u"ses"sv,  u"c'"sv,   u"s'"sv,     u"son"sv,   u"sont"sv,
                           u"ont"sv, u"on"sv,   u"ce"sv,   u"se"sv,     u"leur"sv,  u"leurs"sv,
                           u"peu"sv, u"peut"sv, u"quel"sv, u"quelle"sv, u"quels"sv, u"quelles"sv,
                           u"sa"sv,  u"ça"sv,   u"mes"sv,  u"mais"sv};

// Membership goes by spelling alone. "le", "la", "l'", "leur" and "ce" can also be pronouns, so
// callers use this list as a hint about what follows, not as proof of a determiner. Elided forms
// keep their straight apostrophe here.
const MotsFR kDeterminantsCourants{
    u"le"sv,    u"la"sv,  u"l'"sv,  u"les"sv,  u"un"sv,    u"une"sv, u"des"sv, u"du"sv,    u"mon"sv,
    u"ma"sv,    u"mes"sv, u"ton"sv, u"ta"sv,   u"tes"sv,   u"son"sv, u"sa"sv,  u"ses"sv,   u"notre"sv,
    u"votre"sv, u"nos"sv, u"vos"sv, u"leur"sv, u"leurs"sv, u"ce"sv,  u"cet"sv, u"cette"sv, u"ces"sv};

bool EstDeterminantCourant(std::u16string_view m) {
    return kDeterminantsCourants.ContientMot(m);
}

// nomDeNombre checks grammatical number on these two natures only; verb readings are judged there
// by their tenses instead.
bool EstNomOuAdjectifH(const Lecture& l) {
    return l.nature == eNature::kNom || l.nature == eNature::kAdjectif;
}

// Lets "deux où trois" be read like "2 où 3". "un" and "une" are also articles, so the "où" check
// refuses them on its left side while still accepting them on its right.
const MotsFR kNombresEnLettres{u"un"sv,   u"une"sv,   u"deux"sv, u"trois"sv, u"quatre"sv,
                               u"cinq"sv, u"six"sv,   u"sept"sv, u"huit"sv,  u"neuf"sv,
                               u"dix"sv,  u"vingt"sv, u"cent"sv, u"mille"sv};

bool EstNombreEnLettres(std::u16string_view m) {
    return kNombresEnLettres.ContientMot(m);
}

} // namespace

// The corrections in this file are written with the straight apostrophe, and this turns them into
// the kind to show. With setting 2, "c'est" stays as it is; with setting 1 it becomes "c’est".
UniChaine GrammaireFrancais::Apostrophe(std::u16string_view forme) const {
    // The kind the settings ask for; without a choice, the kind the sentence uses.
    std::u16string texte(forme);
    // 1 forces the typographic apostrophe and 2 keeps the straight one. Any other value leaves the
    // choice to the sentence.
    const int reglage = c.Options().Apostrophe(kFrancais);
    const std::u16string_view phrase = c.TexteComplet().Vue();
    // Without a forced setting, a sentence holding no straight apostrophe gets the typographic
    // one, and so does a sentence that mixes both kinds. The straight one is kept only when it is
    // the sole kind present: "l'ami et ses pas" proposes "c'est", while "ses pas" alone proposes
    // "c’est".
    const bool typographique =
        reglage == 1 || (reglage != 2 && (phrase.find(u'\'') == std::u16string_view::npos ||
                                          phrase.find(u'\u2019') != std::u16string_view::npos));
    if (typographique)
        for (char16_t& x : texte)
            if (x == u'\'')
                x = u'\u2019';
    return UniChaine(std::move(texte));
}

// Common exit of the checks below. They pass the bare lower-case correction and the explanation;
// the apostrophe, the capital and the title are settled here, so a new check need not handle them.
void GrammaireFrancais::Homophone(int i, std::u16string_view correction, const Regle& regle,
                                  UniChaine explication) {
    // The same string serves as the correction and as the second word of the title, so what the
    // user reads is exactly what would be inserted.
    const UniChaine propose = Casse(i, Apostrophe(correction));
    Note(i, Signale(i, propose, regle,
                    sdd::Remplis(_Tr("Confusion «\u00A0{1}\u00A0» / «\u00A0{2}\u00A0»", kContexte),
                                 {U(c.Texte(i)), propose}),
                    std::move(explication)));
}

// One pass from left to right. Each trigger word is compared with the few tokens around it, and a
// branch that reports ends with `continue`, so a word gets at most one report from this pass. The
// lambdas accept positions outside the sentence and answer false or kAucune, which is why the
// checks can ask about i - 1 and i + 1 without testing the bounds first.
void GrammaireFrancais::Homophones() {
    const int n = c.NombreJetons();
    const auto mot = [&](int k) { return k >= 0 && k < n && EstFr(k); };
    // True when the word can be nothing but a finite verb. One noun, adjective, participle or
    // infinitive reading is enough to refuse it, so ambiguous words stay silent.
    const auto conjugueSeul = [&](int k) {
        if (!mot(k))
            return false;
        const MotEtiquete& m = e.Mot(k);
        // Without this test a word with no reading would pass the loop below untouched and count
        // as a conjugated verb.
        if (m.lectures.empty())
            return false;
        // The two masks do different work: the first demands a finite tense, the second refuses a
        // reading that also carries a non-finite one.
        for (const Lecture& l : m.lectures)
            if (!l.EstVerbe() || !(l.tiroirs & kFormesConjuguees) || (l.tiroirs & ~kFormesConjuguees))
                return false;
        return true;
    };
    // Stricter than nomDeNombre: no nature other than noun is tolerated. `genres` at 0 means that
    // gender does not matter. Capitalised words are refused.
    const auto nomSeul = [&](int k, std::uint8_t nombres, std::uint8_t genres) {
        if (!mot(k) || e.Mot(k).majuscule || !e.Mot(k).Seulement(eNature::kNom))
            return false;
        // The number must match exactly, but the gender need only overlap. With kPluriel, a noun
        // whose form is the same in singular and plural has both bits set and is refused; with
        // kMasculin, a noun of both genders is accepted.
        for (const Lecture& l : e.Mot(k).lectures)
            if (!(l.nombres & nombres) || (l.nombres & ~nombres) || (genres && !(l.genres & genres)))
                return false;
        return true;
    };
    // A noun that may not be a verb form (adjective readings aside), of that number only.
    const auto nomDeNombre = [&](int k, std::uint8_t nombre) {
        // Being possibly a noun is enough here, whereas nomSeul wants nothing but nouns. The loop
        // then removes the readings that would make the word doubtful.
        if (!mot(k) || e.Mot(k).majuscule || !Peut(k, eNature::kNom))
            return false;
        // A participle reading refuses the word for both numbers, but a finite or infinitive one
        // does so only when a plural is wanted. A singular noun that is also a finite verb form
        // therefore still passes. Determiner, pronoun and preposition readings refuse it in both
        // cases.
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
    // Compares finite forms only: with lemmes.etre, "est" or "sont" match, but the infinitive
    // "être" does not.
    const auto lemmeVerbe = [&](int k, std::initializer_list<std::uint32_t> liste) {
        for (std::uint32_t l : liste)
            if (EstLemme(k, l, kFormesConjuguees))
                return true;
        return false;
    };
    // The one nature the tagged word answers with, as opposed to Peut, which asks whether a
    // reading is possible at all. kAucune for a foreign or missing word makes the comparisons with
    // a noun, verb or preposition fail.
    const auto choisi = [&](int k) { return mot(k) ? e.Mot(k).Nature() : eNature::kAucune; };

    for (int i = 0; i < n; ++i) {
        // A word that already carries a report is left alone, so that two corrections do not
        // compete for the same token.
        if (!mot(i) || DejaSignale(i))
            continue;
        // The test uses the word's number, before its text is read. A new check must have its
        // starting word in kDeclencheurs as well, or its branch below is never reached.
        if (!kDeclencheurs.Contient(N(i)))
            continue;
        const std::u16string_view m = B(i);
        // Both neighbours are left empty at the edge of the sentence and beside punctuation, so
        // the word lists below do not match across a comma or a full stop.
        const std::u16string_view avant = i > 0 && c.EstMot(i - 1) ? B(i - 1) : std::u16string_view();
        const std::u16string_view apres = i + 1 < n && c.EstMot(i + 1) ? B(i + 1) : std::u16string_view();

        // A capital "A" is not examined: it passes this branch and matches none of the following
        // ones.
        if (m == u"a"sv && !e.Mot(i).majuscule) {
            const std::u16string_view apres2 = i + 2 < n && c.EstMot(i + 2) ? B(i + 2) : std::u16string_view();
            // Set phrases settle the matter on their own, even after a subject pronoun. Words that
            // also follow the verb avoir need a second word to confirm them: "a cause" alone is
            // not enough, "a cause de" is.
            const bool locution =
                Parmi(apres, {u"travers"sv, u"côté"sv, u"propos"sv, u"nouveau"sv, u"bientôt"sv}) ||
                (apres == u"cause"sv && Parmi(apres2, {u"de"sv, u"d'"sv, u"du"sv, u"des"sv})) ||
                (apres == u"partir"sv && Parmi(apres2, {u"de"sv, u"d'"sv, u"du"sv, u"des"sv})) ||
                (apres == u"peu"sv && apres2 == u"près"sv) ||
                (Parmi(apres, {u"moins"sv, u"condition"sv}) && Parmi(apres2, {u"que"sv, u"qu'"sv})) ||
                (apres == u"la"sv && apres2 == u"fois"sv) ||
                Parmi(avant, {u"grâce"sv, u"face"sv, u"quant"sv, u"jusqu'"sv}) ||
                (avant == u"peu"sv && apres == u"peu"sv) || (avant == u"pas"sv && apres == u"pas"sv);
            bool faute = locution;
            // Outside the set phrases, a preceding word that can lead to the verb avoir ends the
            // search: "il a", "qui a", "il y a", "il en a", "il l'a", "il n'a".
            if (!faute && i > 0 && !EstSujetPronom(i - 1) &&
                !Parmi(avant, {u"qui"sv, u"y"sv, u"en"sv, u"l'"sv, u"n'"sv})) {
                // The next word must be a verb in all its readings and have neither a finite nor a
                // participle form. "laver" qualifies; "mangé" does not, since "a mangé" is a
                // normal past tense.
                const bool infinitif = mot(i + 1) && e.Mot(i + 1).Seulement(eNature::kVerbe) &&
                                       !PeutVerbe(i + 1, kFormesConjuguees | kParticipePasse);
                // The infinitive alone proves the error after a noun or a verb. In "une machine a
                // laver", "machine" is a noun and "laver" an infinitive, so "à" is proposed.
                // Finite forms of être and avoir are left out.
                const eNature precedente = choisi(i - 1);
                // "une machine a laver", "il pense a partir", "il va a la plage".
                if (infinitif && (precedente == eNature::kNom || precedente == eNature::kVerbe) &&
                    !lemmeVerbe(i - 1, {lemmes.etre, lemmes.avoir}))
                    faute = true;
                // Verbs commonly built with "à". The identities are computed once, the first time
                // this point is reached; the language guarantees that this initialisation is done
                // by a single thread.
                static const std::uint32_t kVerbes[] = {
                    IdentiteLemmeFrancais(u"aller"sv),      IdentiteLemmeFrancais(u"penser"sv),
                    IdentiteLemmeFrancais(u"arriver"sv),    IdentiteLemmeFrancais(u"habiter"sv),
                    IdentiteLemmeFrancais(u"ressembler"sv), IdentiteLemmeFrancais(u"répondre"sv),
                    IdentiteLemmeFrancais(u"téléphoner"sv), IdentiteLemmeFrancais(u"appartenir"sv),
                    IdentiteLemmeFrancais(u"obéir"sv),      IdentiteLemmeFrancais(u"participer"sv),
                    IdentiteLemmeFrancais(u"réfléchir"sv),  IdentiteLemmeFrancais(u"parler"sv),
                    IdentiteLemmeFrancais(u"jouer"sv),      IdentiteLemmeFrancais(u"rentrer"sv),
                    IdentiteLemmeFrancais(u"retourner"sv),  IdentiteLemmeFrancais(u"venir"sv),
                    IdentiteLemmeFrancais(u"commencer"sv),  IdentiteLemmeFrancais(u"continuer"sv),
                    IdentiteLemmeFrancais(u"réussir"sv),    IdentiteLemmeFrancais(u"apprendre"sv)};
                // Participles and infinitives count as well as finite forms, so "allé a la plage"
                // and "aller a la plage" are caught like "va a la plage".
                bool verbeA = false;
                for (std::uint32_t l : kVerbes)
                    verbeA = verbeA || EstLemme(i - 1, l, kFormesConjuguees | kParticipePasse | kInfinitif);
                // "a du" and "a des" also read as avoir with its object ("a du travail"), so these
                // two determiners do not count. A capitalised word does, as in "il habite a
                // Paris".
                const bool lieu = (EstDeterminantCourant(apres) && apres != u"des"sv && apres != u"du"sv) ||
                                  (mot(i + 1) && e.Mot(i + 1).majuscule);
                if (verbeA && (lieu || infinitif))
                    faute = true;
            }
            if (faute)
                Homophone(i, u"à"sv, regles::kHomophoneA,
                          _Tr("«\u00A0à\u00A0» est une préposition (aller à la plage)\u00A0; «\u00A0a\u00A0» "
                              "est le verbe avoir (il a).",
                              kContexte));
            continue;
        }
        // "qui" needs more proof than the other two patterns, because a phrase may follow it: "qui
        // à midi" is correct. The next word must be a possible participle and not an infinitive,
        // as in "qui à mangé".
        if (m == u"à"sv) {
            // "il à faim", "il y à", "qui à mangé".
            const bool sujet =
                (i > 0 && EstSujetPronom(i - 1) && Parmi(avant, {u"il"sv, u"elle"sv, u"on"sv})) ||
                (avant == u"y"sv && i > 1 && Parmi(B(i - 2), {u"il"sv, u"n'"sv})) ||
                (avant == u"qui"sv && mot(i + 1) && PeutVerbe(i + 1, kParticipePasse) &&
                 !PeutVerbe(i + 1, kInfinitif));
            if (sujet)
                Homophone(i, e.Mot(i).majuscule ? u"A"sv : u"a"sv, regles::kHomophoneA,
                          _Tr("«\u00A0a\u00A0» est le verbe avoir (il a)\u00A0; «\u00A0à\u00A0» est une "
                              "préposition.",
                              kContexte));
            continue;
        }
        if (m == u"et"sv) {
            // The pronoun must start its clause: "aux valeurs on et off".
            const bool debutProposition =
                i < 2 || !c.EstMot(i - 2) ||
                Parmi(B(i - 2),
                      {u"et"sv, u"mais"sv, u"que"sv, u"qu'"sv, u"quand"sv, u"si"sv, u"car"sv, u"donc"sv,
                       u"puis"sv, u"comme"sv, u"lorsque"sv, u"lorsqu'"sv, u"parce"sv, u"alors"sv, u"où"sv});
            // "c'" needs no clause start, since it cannot be joined to another word by "et".
            const bool sujet = (i > 0 && EstSujetPronom(i - 1) &&
                                Parmi(avant, {u"il"sv, u"elle"sv, u"on"sv}) && debutProposition) ||
                               avant == u"c'"sv || (avant == u"qui"sv && debutProposition);
            // A pronoun after "et" means a real coordination ("il et elle", "elle et moi") and
            // blocks the report. Otherwise the next word must be able to follow être: "il et
            // parti" passes through the participle reading of "parti".
            if (sujet && mot(i + 1) && PersonneSujet(i + 1) == 0 &&
                !Parmi(apres, {u"moi"sv, u"toi"sv, u"lui"sv, u"eux"sv, u"qui"sv, u"que"sv, u"l'"sv}) &&
                (PeutVerbe(i + 1, kParticipePasse) || Peut(i + 1, eNature::kAdjectif) ||
                 Peut(i + 1, eNature::kAdverbe) || Peut(i + 1, eNature::kPreposition) ||
                 EstDeterminantCourant(apres)))
                Homophone(i, u"est"sv, regles::kHomophoneEt,
                          _Tr("«\u00A0est\u00A0» est le verbe être (il est)\u00A0; «\u00A0et\u00A0» relie "
                              "deux mots "
                              "ou deux propositions.",
                              kContexte));
            continue;
        }
        // These pronouns cannot be the subject of "est", so a new clause must begin: "il mange est
        // je bois" gives "et". "il", "elle" and "on" are missing from the list because "est il"
        // may be an inversion written without its hyphen.
        if (m == u"est"sv && i > 0 && (choisi(i - 1) == eNature::kVerbe || choisi(i - 1) == eNature::kNom) &&
            !lemmeVerbe(i - 1, {lemmes.etre, lemmes.avoir}) &&
            Parmi(apres, {u"je"sv, u"j'"sv, u"tu"sv, u"ils"sv, u"elles"sv, u"puis"sv})) {
            Homophone(
                i, u"et"sv, regles::kHomophoneEt,
                _Tr("«\u00A0et\u00A0» relie deux mots ou deux propositions\u00A0; «\u00A0est\u00A0» est le "
                    "verbe être.",
                    kContexte));
            continue;
        }
        if (m == u"ou"sv) {
            // Nouns of time and place are not enough by themselves, as "le jour ou la nuit" is a
            // true choice. They need a subject pronoun after: "le jour ou il vient", or "le pays
            // ou l'on vit" through the word at i + 2. "cas" counts only after "au".
            const bool relatif = Parmi(avant, {u"d'"sv, u"par"sv, u"jusqu'"sv}) ||
                                 (avant == u"cas"sv && i > 1 && B(i - 2) == u"au"sv) ||
                                 (Parmi(avant, {u"jour"sv, u"moment"sv, u"endroit"sv, u"instant"sv,
                                                u"époque"sv, u"année"sv, u"lieu"sv, u"pays"sv, u"ville"sv,
                                                u"heure"sv, u"là"sv, u"soir"sv, u"matin"sv, u"période"sv}) &&
                                  (Parmi(apres, {u"je"sv, u"j'"sv, u"tu"sv, u"il"sv, u"elle"sv, u"on"sv,
                                                 u"nous"sv, u"vous"sv, u"ils"sv, u"elles"sv}) ||
                                   (apres == u"l'"sv && i + 2 < n && B(i + 2) == u"on"sv)));
            // The first word of the sentence, before "est", "va" …: a question.
            int premier = 0;
            // Skips an opening quotation mark or dash, so that the first word is found behind it.
            // The loop stops at i at the latest.
            while (premier < i && !c.EstMot(premier))
                ++premier;
            const bool question = premier == i && e.Mot(i).majuscule;
            // The hyphenated inversions are tested by their beginning because they can form one
            // word: "Ou est-il", "Ou vas-tu", "Ou allez-vous".
            const bool interrogatif =
                question && (Parmi(apres, {u"est"sv, u"sont"sv, u"va"sv, u"vas"sv, u"vont"sv, u"allez"sv,
                                           u"était"sv, u"étaient"sv}) ||
                             apres.starts_with(u"est-"sv) || apres.starts_with(u"vas-"sv) ||
                             apres.starts_with(u"allez-"sv));
            if (relatif || interrogatif)
                Homophone(
                    i, u"où"sv, regles::kHomophoneOu,
                    _Tr("«\u00A0où\u00A0» marque le lieu ou le temps (là où il va)\u00A0; «\u00A0ou\u00A0» "
                        "marque le choix (ou bien).",
                        kContexte));
            continue;
        }
        if (m == u"où"sv) {
            // The bounds are tested here because the token's type is read directly, and the
            // callers pass i - 1 and i + 1 as they are.
            const auto nombre = [&](int k) {
                return k >= 0 && k < n && (c.J(k).type == kJetonNombre || EstNombreEnLettres(B(k)));
            };
            // "deux où trois" has a number on both sides and gives "ou". "un où deux" is left
            // alone, since "un" may be something other than a number.
            const bool choix = (avant == u"plus"sv && apres == u"moins"sv) ||
                               (avant == u"oui"sv && apres == u"non"sv) ||
                               (nombre(i - 1) && nombre(i + 1) && !Parmi(avant, {u"un"sv, u"une"sv}));
            if (choix)
                Homophone(i, u"ou"sv, regles::kHomophoneOu,
                          _Tr("«\u00A0ou\u00A0» marque le choix (oui ou non)\u00A0; «\u00A0où\u00A0» marque "
                              "le lieu "
                              "ou le temps.",
                              kContexte));
            continue;
        }
        // The words listed do not normally follow a plural determiner: singular determiners,
        // pronouns, prepositions, adverbs, singular adjectives. The single token is replaced by
        // the whole "c'est", so "ces vrai" becomes "c'est vrai".
        if ((m == u"ces"sv || m == u"ses"sv) && mot(i + 1) &&
            Parmi(apres,
                  {u"un"sv,   u"une"sv,  u"le"sv,   u"la"sv,   u"l'"sv,     u"du"sv,      u"mon"sv,
                   u"ma"sv,   u"ton"sv,  u"ta"sv,   u"son"sv,  u"sa"sv,     u"notre"sv,   u"votre"sv,
                   u"pas"sv,  u"vrai"sv, u"moi"sv,  u"toi"sv,  u"lui"sv,    u"eux"sv,     u"ça"sv,
                   u"cela"sv, u"ici"sv,  u"à"sv,    u"dans"sv, u"pour"sv,   u"comme"sv,   u"parce"sv,
                   u"trop"sv, u"très"sv, u"bien"sv, u"elle"sv, u"normal"sv, u"dommage"sv, u"fini"sv})) {
            Homophone(i, u"c'est"sv, regles::kHomophoneCes,
                      _Tr("«\u00A0c’est\u00A0» (cela est) présente ce qui suit\u00A0; «\u00A0ces\u00A0» et "
                          "«\u00A0ses\u00A0» sont des déterminants pluriels.",
                          kContexte));
            continue;
        }
        // Only the elided pronoun is replaced and the verb stays: "il c'est trompé" becomes "il
        // s'est trompé".
        if (m == u"c'"sv && Parmi(apres, {u"est"sv, u"était"sv}) && i > 0 && EstSujetPronom(i - 1) &&
            Parmi(avant, {u"il"sv, u"elle"sv, u"on"sv})) {
            Homophone(i, u"s'"sv, regles::kHomophoneCes,
                      _Tr("«\u00A0s’est\u00A0» est le pronom «\u00A0se\u00A0» et le verbe être (il s’est "
                          "trompé)\u00A0; «\u00A0c’est\u00A0» signifie «\u00A0cela est\u00A0».",
                          kContexte));
            continue;
        }
        // Requires the start of a clause, with no word or hyphen before, so a subject cannot be
        // standing there. The word after "est" must also come from a closed set: "s'est pas vrai"
        // is reported, "s'est levée" is not.
        if (m == u"s'"sv && apres == u"est"sv && (i == 0 || (!c.EstMot(i - 1) && !c.EstSigne(i - 1, u'-'))) &&
            i + 2 < n && c.EstMot(i + 2) &&
            (EstDeterminantCourant(B(i + 2)) ||
             Parmi(B(i + 2), {u"pas"sv, u"vrai"sv, u"bien"sv, u"ici"sv, u"moi"sv, u"toi"sv, u"lui"sv, u"ça"sv,
                              u"trop"sv, u"très"sv}))) {
            Homophone(i, u"c'"sv, regles::kHomophoneCes,
                      _Tr("«\u00A0c’est\u00A0» signifie «\u00A0cela est\u00A0»\u00A0; «\u00A0s’est\u00A0» "
                          "accompagne un verbe pronominal (elle s’est levée).",
                          kContexte));
            continue;
        }
        if (m == u"son"sv) {
            GroupeSujet sujet;
            // Sujet fills both variables. A reflexive pronoun between subject and verb blocks the
            // report, as "sont" would not fit after it.
            bool reflechi = false;
            // After "ils", "elles", "son" cannot stand; after a noun, only before a noun.
            if (Sujet(i, sujet, reflechi) && sujet.personne == kTroisiemePluriel && !reflechi && mot(i + 1) &&
                (sujet.pronom || !Peut(i + 1, eNature::kNom)) &&
                (PeutVerbe(i + 1, kParticipePasse) || Peut(i + 1, eNature::kAdjectif) ||
                 Peut(i + 1, eNature::kAdverbe) || Peut(i + 1, eNature::kPreposition) ||
                 EstDeterminantCourant(apres)))
                Homophone(
                    i, u"sont"sv, regles::kHomophoneSon,
                    _Tr("«\u00A0sont\u00A0» est le verbe être (ils sont)\u00A0; «\u00A0son\u00A0» est un "
                        "déterminant (son livre).",
                        kContexte));
            continue;
        }
        // Both sides must agree. In "avec sont frère", a preposition comes before and a singular
        // noun after, so "son" is proposed. A possible participle before also serves, as in "il a
        // perdu sont sac".
        if (m == u"sont"sv && i > 0 && nomSingulier(i + 1) &&
            (choisi(i - 1) == eNature::kPreposition ||
             (mot(i - 1) && PeutVerbe(i - 1, kParticipePasse) && !lemmeVerbe(i - 1, {lemmes.etre})))) {
            Homophone(
                i, u"son"sv, regles::kHomophoneSon,
                _Tr("«\u00A0son\u00A0» est un déterminant (son livre)\u00A0; «\u00A0sont\u00A0» est le verbe "
                    "être (ils sont).",
                    kContexte));
            continue;
        }
        // The excluded words can stand between a subject and "ont" ("ils y ont", "ils les ont") or
        // be the subject themselves ("qui ont"). What follows must then suit "on": a negation, a
        // reflexive pronoun, or a purely finite verb with a third person singular reading, as in
        // "ont va".
        if (m == u"ont"sv && (i == 0 || !EstSujetPronom(i - 1)) &&
            !Parmi(avant, {u"y"sv, u"en"sv, u"les"sv, u"l'"sv, u"qui"sv, u"leur"sv, u"lui"sv, u"nous"sv,
                           u"vous"sv}) &&
            (Parmi(apres, {u"ne"sv, u"n'"sv, u"se"sv, u"s'"sv}) ||
             (conjugueSeul(i + 1) && PeutVerbe(i + 1, kFormesConjuguees) &&
              std::any_of(e.Mot(i + 1).lectures.begin(), e.Mot(i + 1).lectures.end(),
                          [](const Lecture& l) { return l.personnes & kTroisiemeSingulier; })))) {
            // After a plural noun "ont" has its subject: "Les enfants ont dit".
            GroupeSujet sujet;
            bool reflechi = false;
            // At the start of the sentence there is no subject to look for, and choisi(-1) answers
            // kAucune, so the report goes through.
            if (!(i > 0 && Sujet(i, sujet, reflechi)) && choisi(i - 1) != eNature::kNom)
                Homophone(
                    i, u"on"sv, regles::kHomophoneOn,
                    _Tr("«\u00A0on\u00A0» est un pronom sujet (on va)\u00A0; «\u00A0ont\u00A0» est le verbe "
                        "avoir (ils ont).",
                        kContexte));
            continue;
        }
        // The next word is not consulted: a third person plural subject before is proof enough, as
        // "les enfants on mangé" shows.
        if (m == u"on"sv && i > 0) {
            GroupeSujet sujet;
            bool reflechi = false;
            if (Sujet(i, sujet, reflechi) && sujet.personne == kTroisiemePluriel && !reflechi)
                Homophone(i, u"ont"sv, regles::kHomophoneOn,
                          _Tr("«\u00A0ont\u00A0» est le verbe avoir (ils ont)\u00A0; «\u00A0on\u00A0» est un "
                              "pronom "
                              "sujet.",
                              kContexte));
            continue;
        }
        if (m == u"ce"sv && mot(i + 1)) {
            // After a subject pronoun a possible finite form is enough, and the exceptions of the
            // second test do not apply: "il ce lave" and "il ce peut" are both reported.
            const bool apresSujet = i > 0 && EstSujetPronom(i - 1) &&
                                    Parmi(avant, {u"il"sv, u"elle"sv, u"on"sv, u"ils"sv, u"elles"sv}) &&
                                    PeutVerbe(i + 1, kFormesConjuguees);
            // Without a subject pronoun the next word must be purely finite. The verbs left out
            // accept "ce" as their subject: "ce sont", "ce doit être", "ce semble". A word must
            // also come before, so a sentence starting with "ce" is not reported here.
            const bool verbe = conjugueSeul(i + 1) &&
                               !lemmeVerbe(i + 1, {lemmes.etre, lemmes.pouvoir, lemmes.devoir,
                                                   IdentiteLemmeFrancais(u"sembler"sv)}) &&
                               i > 0 && c.EstMot(i - 1);
            if (apresSujet || verbe)
                Homophone(i, u"se"sv, regles::kHomophoneCe,
                          _Tr("«\u00A0se\u00A0» est le pronom d’un verbe pronominal (il se lave)\u00A0; "
                              "«\u00A0ce\u00A0» "
                              "est un démonstratif (ce livre, ce que).",
                              kContexte));
            continue;
        }
        // nomSeul matters here because "se" normally precedes a verb: a noun that is also a verb
        // form proves nothing and is passed over, while "se chien" gives "ce chien".
        if (m == u"se"sv && mot(i + 1) &&
            (Parmi(apres, {u"que"sv, u"qu'"sv, u"qui"sv, u"dont"sv}) ||
             nomSeul(i + 1, kSingulier, kMasculin))) {
            Homophone(
                i, u"ce"sv, regles::kHomophoneCe,
                _Tr("«\u00A0ce\u00A0» est un démonstratif (ce livre, ce que)\u00A0; «\u00A0se\u00A0» est le "
                    "pronom d’un verbe pronominal.",
                    kContexte));
            continue;
        }
        // After a subject pronoun or a clitic, "leur" is itself a pronoun and takes no "s".
        // Elsewhere, a noun that can only be plural decides: "leur enfants" gives "leurs enfants",
        // whatever the gender.
        if (m == u"leur"sv && nomSeul(i + 1, kPluriel, 0) &&
            !(i > 0 && (PersonneSujet(i - 1) || EstClitique(i - 1)))) {
            Homophone(i, u"leurs"sv, regles::kHomophoneLeur,
                      _Tr("Déterminant devant un nom au pluriel, «\u00A0leur\u00A0» prend un «\u00A0s\u00A0» "
                          "(leurs enfants).",
                          kContexte));
            continue;
        }
        // One side is enough: a purely finite verb after, or a subject pronoun or negation before.
        // "il leurs parle" satisfies both.
        if (m == u"leurs"sv && mot(i + 1) &&
            (conjugueSeul(i + 1) || (i > 0 && (PersonneSujet(i - 1) || Parmi(avant, {u"ne"sv, u"n'"sv}))))) {
            Homophone(
                i, u"leur"sv, regles::kHomophoneLeur,
                _Tr("Pronom devant un verbe, «\u00A0leur\u00A0» ne prend jamais de «\u00A0s\u00A0» (je leur "
                    "parle).",
                    kContexte));
            continue;
        }
        // These words call for a verb next: "il peu venir", "ça peu aller", "il ne peu pas".
        if (m == u"peu"sv && i > 0 &&
            ((EstSujetPronom(i - 1) && Parmi(avant, {u"il"sv, u"elle"sv, u"on"sv})) ||
             Parmi(avant, {u"ça"sv, u"cela"sv, u"ne"sv}))) {
            Homophone(
                i, u"peut"sv, regles::kHomophonePeu,
                _Tr("«\u00A0peut\u00A0» est le verbe pouvoir (il peut)\u00A0; «\u00A0peu\u00A0» marque une "
                    "petite quantité.",
                    kContexte));
            continue;
        }
        // None of these words can come directly before the verb "peut": "un peut", "à peut près".
        if (m == u"peut"sv && i > 0 &&
            Parmi(avant, {u"un"sv, u"très"sv, u"trop"sv, u"assez"sv, u"à"sv, u"quelque"sv})) {
            Homophone(
                i, u"peu"sv, regles::kHomophonePeu,
                _Tr("«\u00A0peu\u00A0» marque une petite quantité (un peu)\u00A0; «\u00A0peut\u00A0» est le "
                    "verbe pouvoir.",
                    kContexte));
            continue;
        }
        // Needs a verb or the first half of a conjunction before, and a purely finite verb after.
        // The verbs left out can follow a true "quel": "je sais quel est son nom", "dis-moi quelle
        // a été sa réponse".
        if (Parmi(m, {u"quel"sv, u"quelle"sv, u"quels"sv, u"quelles"sv}) && i > 0 && c.EstMot(i - 1) &&
            (choisi(i - 1) == eNature::kVerbe ||
             Parmi(avant, {u"parce"sv, u"pour"sv, u"afin"sv, u"bien"sv, u"alors"sv, u"tandis"sv, u"pendant"sv,
                           u"dès"sv, u"sans"sv, u"avant"sv, u"après"sv})) &&
            conjugueSeul(i + 1) &&
            !lemmeVerbe(i + 1, {lemmes.etre, lemmes.avoir, lemmes.pouvoir, lemmes.devoir, lemmes.vouloir,
                                IdentiteLemmeFrancais(u"sembler"sv), IdentiteLemmeFrancais(u"paraître"sv)})) {
            // The number comes from the final "s": "je crois quelle viendra" gives "qu'elle", and
            // "quels" or "quelles" gives "qu'elles".
            Homophone(
                i, m.ends_with(u's') ? u"qu'elles"sv : u"qu'elle"sv, regles::kHomophoneQuel,
                _Tr("«\u00A0qu’elle\u00A0» (que elle) introduit une proposition\u00A0; «\u00A0quel\u00A0» "
                    "accompagne un nom (quelle heure).",
                    kContexte));
            continue;
        }
        if (m == u"sa"sv &&
            (i + 1 >= n || !c.EstMot(i + 1) ||
             Parmi(apres, {u"va"sv, u"ne"sv, u"n'"sv, u"me"sv, u"m'"sv, u"te"sv, u"t'"sv, u"y"sv}) ||
             conjugueSeul(i + 1))) {
            // At the end of a sentence or before punctuation the next word gives no proof, so the
            // one before must: a verb or "comme", as in "comme sa.". In "sa va" the next word has
            // already decided.
            const bool fin = i + 1 >= n || (!c.EstMot(i + 1) && c.J(i + 1).type == kJetonPonctuation);
            if (!fin || (i > 0 && (choisi(i - 1) == eNature::kVerbe || avant == u"comme"sv)))
                Homophone(
                    i, u"ça"sv, regles::kHomophoneSa,
                    _Tr("«\u00A0ça\u00A0» est un pronom (cela)\u00A0; «\u00A0sa\u00A0» est un déterminant "
                        "(sa maison).",
                        kContexte));
            continue;
        }
        // The mirror of the previous check: a noun that can only be singular and may be feminine
        // needs a determiner, so "ça maison" gives "sa maison".
        if (m == u"ça"sv && nomSeul(i + 1, kSingulier, kFeminin)) {
            Homophone(
                i, u"sa"sv, regles::kHomophoneSa,
                _Tr("«\u00A0sa\u00A0» est un déterminant (sa maison)\u00A0; «\u00A0ça\u00A0» est un pronom "
                    "(cela).",
                    kContexte));
            continue;
        }
        // A subject pronoun or one of these words begins or continues a clause rather than naming
        // a thing possessed: "mes il dort", "mes pourquoi".
        if (m == u"mes"sv && mot(i + 1) &&
            (PersonneSujet(i + 1) != 0 ||
             Parmi(apres, {u"ce"sv, u"c'"sv, u"ça"sv, u"cela"sv, u"non"sv, u"oui"sv, u"pas"sv, u"aussi"sv,
                           u"alors"sv, u"plutôt"sv, u"pourquoi"sv, u"quand"sv, u"si"sv}))) {
            Homophone(
                i, u"mais"sv, regles::kHomophoneMes,
                _Tr("«\u00A0mais\u00A0» marque une opposition\u00A0; «\u00A0mes\u00A0» est un déterminant "
                    "(mes amis).",
                    kContexte));
            continue;
        }
        // Needs proof on both sides, since "mais" may well precede a plural noun. "avec mais amis"
        // is reported: a preposition cannot be followed by "mais", and "amis" is a plural noun.
        // nomPluriel refuses nouns that may also be verb forms.
        if (m == u"mais"sv && i > 0 && nomPluriel(i + 1) &&
            (choisi(i - 1) == eNature::kPreposition || choisi(i - 1) == eNature::kVerbe)) {
            Homophone(
                i, u"mes"sv, regles::kHomophoneMes,
                _Tr("«\u00A0mes\u00A0» est un déterminant (mes amis)\u00A0; «\u00A0mais\u00A0» marque une "
                    "opposition.",
                    kContexte));
            continue;
        }
    }
}

} // namespace lexivor::detail
