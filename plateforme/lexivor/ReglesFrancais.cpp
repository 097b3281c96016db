// French typography: the spaces before ; : ! ? and inside « », and the quotation marks the
// settings ask for.

#include "fondrel/Traduction.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"

namespace lexivor::detail {

namespace {

// The correction for « » writes this one in every case; the narrow one below is written only when
// a spacing setting holds it.
constexpr char16_t kInsecable = u'\u00A0';
constexpr char16_t kFine = u'\u202F';

// Both no-break widths count alike where the convention is not strict, and inside « » even where
// it is.
bool EstInsecable(char16_t c) {
    return c == kInsecable || c == kFine;
}

// The four signs share one rule, but the colon takes its expected blank, its setting key and its
// rule from a separate set.
bool EstPonctuationHaute(char16_t c) {
    return c == u';' || c == u':' || c == u'!' || c == u'?';
}

UniChaine Signe(char16_t c) {
    return UniChaine(std::u16string(1, c));
}

// The blank the text has, as the complement of "précédé" or "suivi": elided once here, so that
// no message reads "de une".
UniChaine DeBlanc(char16_t c) {
    // The default case covers the blanks not named here, such as a line break, so a message can be
    // built for whatever character the text has.
    switch (c) {
    case kInsecable:
        return _Tr("d’une espace insécable", kContexte);
    case kFine:
        return _Tr("d’une espace fine insécable", kContexte);
    case u'\t':
        return _Tr("d’une tabulation", kContexte);
    case u' ':
        return _Tr("d’une espace ordinaire", kContexte);
    default:
        return _Tr("d’un autre blanc", kContexte);
    }
}

// The blank the settings ask for, as a subject.
UniChaine BlancAttendu(char16_t c) {
    // Call it only when a blank is wanted: a setting of 0 would read here as a no-break space.
    return c == kFine ? _Tr("une espace fine insécable", kContexte) : _Tr("une espace insécable", kContexte);
}

// The caller must ensure i > 0, since the token before is read without a check. The early returns
// drop the cases that are not sentence punctuation, then those already right, so what reaches the
// detection is a real difference from the settings.
void EspaceAvantPonctuation(ContexteRegles& c, int i) {
    const OptionsAnalyse& o = c.Options();
    const char16_t signe = c.TexteComplet()[c.J(i).debut];
    // "?!", "!!": only the first sign takes the space.
    if (c.J(i - 1).type == kJetonPonctuation && c.J(i - 1).Longueur() == 1 &&
        EstPonctuationHaute(c.TexteComplet()[c.J(i - 1).debut]) && c.Avant(i).empty())
        return;
    // "10:30", "a:b", ":-)": not a sign of the sentence.
    if (c.Apres(i).empty() && i + 1 < c.NombreJetons() &&
        (c.J(i + 1).type == kJetonMot || c.J(i + 1).type == kJetonNombre ||
         c.J(i + 1).type == kJetonSymbole || c.EstSigne(i + 1, u'-') || c.EstSigne(i + 1, u'/')))
        return;
    // A protected token silences the rule only when the sign touches it; with a blank between them
    // the check goes on. A symbol silences it either way.
    if (c.J(i - 1).type == kJetonSymbole || (c.J(i - 1).type == kJetonProtege && c.Avant(i).empty()))
        return;
    // 0 means that no blank is wanted before the sign; any other value is the exact character to
    // write.
    const char16_t attendue = signe == u':' ? o.espaceAvantDeuxPoints : o.espaceAvantPonctuationDouble;
    const std::u16string_view avant = c.Avant(i);
    // With U+202F expected, "Oui !" typed with an ordinary space fails this test; the next one
    // accepts it unless the convention is strict.
    if (attendue == 0 ? avant.empty() : (avant.size() == 1 && avant[0] == attendue))
        return;
    // Outside the strict convention any one space is right: the one the keyboard types, a no-break one.
    if (attendue != 0 && !o.espacesInsecablesStricts && avant.size() == 1 &&
        (avant[0] == u' ' || EstInsecable(avant[0])))
        return;
    // When no blank is wanted, a run of several still goes on and is reported here; the message
    // then names its first character.
    if (attendue != 0 && avant.size() > 1)
        return; // several blanks: left to the doubled spaces
    // The replacement holds the sign as well as its blank: U+202F and "!" for a missing narrow
    // space, ":" alone when the blank has to go.
    DonneesDetection d = DetectionEspacement(i, attendue == 0 ? Signe(signe) : Signe(attendue) + Signe(signe),
                                             true, false, DetectionMoteur::kIdentiteRemplacement);
    // Set only when the correction removes the blank and the sign ends up against the word before
    // it.
    d.jointure = attendue == 0;
    if (signe == u':') {
        d.titre = _Tr("Espace avant le deux-points", kContexte);
        d.cleReglage = clesLing::kEspaceAvantDeuxPoints;
    } else {
        d.titre = sdd::Remplis(_Tr("Espace avant «\u00A0{1}\u00A0»", kContexte), {Signe(signe)});
        d.cleReglage = clesLing::kEspaceAvantPonctuationDouble;
    }
    // What the text has, then what the settings ask for.
    if (attendue == 0)
        d.description = sdd::Remplis(
            _Tr("Le signe «\u00A0{1}\u00A0» est précédé {2}\u00A0; aucune espace n’est attendue.", kContexte),
            {Signe(signe), DeBlanc(avant[0])});
    else if (avant.empty())
        d.description = sdd::Remplis(
            _Tr("Le signe «\u00A0{1}\u00A0» n’est précédé d’aucune espace\u00A0; {2} est attendue.", kContexte),
            {Signe(signe), BlancAttendu(attendue)});
    else
        d.description =
            sdd::Remplis(_Tr("Le signe «\u00A0{1}\u00A0» est précédé {2}\u00A0; {3} est attendue.", kContexte),
                         {Signe(signe), DeBlanc(avant[0]), BlancAttendu(attendue)});
    c.Signale(std::move(d), signe == u':' ? regles::kEspaceDeuxPoints : regles::kEspacePonctuationDouble);
}

// Only the inner side is looked at: the blank after « or the one before ».
void EspaceGuillemet(ContexteRegles& c, int i, bool ouvrant) {
    const std::u16string_view blancs = ouvrant ? c.Apres(i) : c.Avant(i);
    // A narrow no-break space passes even in strict mode, though the correction writes the wide
    // one.
    if (blancs.size() == 1 &&
        (EstInsecable(blancs[0]) || (blancs[0] == u' ' && !c.Options().espacesInsecablesStricts)))
        return;
    if (blancs.size() > 1)
        return;
    // A « that ends the text or a » that starts it has no neighbour to be spaced from.
    if (ouvrant ? i + 1 >= c.NombreJetons() : i == 0)
        return;
    DonneesDetection d = DetectionEspacement(
        i, ouvrant ? Signe(u'\u00AB') + Signe(kInsecable) : Signe(kInsecable) + Signe(u'\u00BB'), !ouvrant,
        ouvrant, DetectionMoteur::kIdentiteSigne);
    d.titre = _Tr("Espace dans les guillemets", kContexte);
    // Past the returns above there is at most one blank, so its first character describes it
    // whole.
    if (blancs.empty())
        d.description =
            ouvrant ? _Tr("Le guillemet ouvrant «\u00A0«\u00A0» n’est suivi d’aucune espace\u00A0; une espace "
                          "insécable est attendue.",
                          kContexte)
                    : _Tr("Le guillemet fermant «\u00A0»\u00A0» n’est précédé d’aucune espace\u00A0; une espace "
                          "insécable est attendue.",
                          kContexte);
    else
        d.description = sdd::Remplis(
            ouvrant ? _Tr("Le guillemet ouvrant «\u00A0«\u00A0» est suivi {1}\u00A0; une espace insécable est "
                          "attendue.",
                          kContexte)
                    : _Tr("Le guillemet fermant «\u00A0»\u00A0» est précédé {1}\u00A0; une espace insécable est "
                          "attendue.",
                          kContexte),
            {DeBlanc(blancs[0])});
    d.cleReglage = clesLing::kEspacesPonctuation;
    c.Signale(std::move(d), regles::kEspaceGuillemets);
}

void GuillemetsFrancais(ContexteRegles& c, int i) {
    const char16_t signe = c.TexteComplet()[c.J(i).debut];
    // Curly quotes tell their own direction; a straight one depends on its context, and counts as
    // closing when it is not found to be opening.
    const bool ouvrant = signe == u'\u201C' || (signe == u'"' && c.EstGuillemetDroitOuvrant(i));
    // A closing quote at the very start has nothing on its left: the replacement is then » alone,
    // with no space before it.
    const bool etendGauche = !ouvrant && i > 0;
    DonneesDetection d =
        DetectionConvention(i,
                            ouvrant ? Signe(u'\u00AB') + Signe(kInsecable)
                                    : (etendGauche ? Signe(kInsecable) : UniChaine()) + Signe(u'\u00BB'),
                            DetectionMoteur::kIdentiteSigne);
    // The detection extends toward the quoted text, the side where the replacement puts its
    // no-break space.
    d.etendDroite = ouvrant;
    d.etendGauche = etendGauche;
    d.titre = _Tr("Guillemets français", kContexte);
    d.description = _Tr("En français, les guillemets «\u00A0»\u00A0» sont attendus.", kContexte);
    d.cleReglage = clesLing::kGuillemets;
    c.Signale(std::move(d), regles::kGuillemetsFR);
}

} // namespace

void AppliqueReglesFrancais(ContexteRegles& c) {
    const OptionsAnalyse& o = c.Options();
    for (int i = 0; i < c.NombreJetons(); ++i) {
        // The length test lets one character stand for the whole token below; a punctuation token
        // of several characters is passed over.
        if (c.Info(i).langue != kFrancais || c.J(i).type != kJetonPonctuation || c.J(i).Longueur() != 1)
            continue;
        const char16_t signe = c.TexteComplet()[c.J(i).debut];
        if (EstPonctuationHaute(signe) && i > 0 && o.espacesPonctuation)
            EspaceAvantPonctuation(c, i);
        else if ((signe == u'\u00AB' || signe == u'\u00BB') && o.espacesPonctuation)
            EspaceGuillemet(c, i, signe == u'\u00AB');
        else if ((signe == u'"' || signe == u'\u201C' || signe == u'\u201D') && o.guillemets == 1)
            GuillemetsFrancais(c, i);
    }
}

} // namespace lexivor::detail
