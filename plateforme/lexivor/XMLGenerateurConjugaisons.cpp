/*
 * Turns one verb's tables into the page XML, its title complements and its phonetics script, and
 * reads and builds the links that change the page's options. Cree picks the French or English
 * conjugator, then the constructor settles the phonetic state once: whether it is wanted, in which
 * alphabet, and why it failed if it did. DonneXML and DonneScript only read that state, so new
 * options take effect through a new generator. A clicked link comes back through LisLien, which
 * writes to the caller's option table and not to this object.
 */
#include "lexivor/XMLGenerateurConjugaisons.h"

#include "fondrel/Traduction.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Phonetique.h"
#include "lexivor/Verbiste.h"

#include <array>
#include <atomic>
#include <optional>

namespace {

struct NomLienConj {
    std::u16string_view nom;
    int type;
};

// Searched by name in TypeDeConj and by kind in DonneLien, so one row is enough for a link to be
// both read and built.
constexpr std::array<NomLienConj, 6> kNomsConj{{
    {u"conj-options", XMLGenerateurConjugaisons::kLienOptions},
    {u"conj-marque", XMLGenerateurConjugaisons::kLienMarque},
    {u"conj-script", XMLGenerateurConjugaisons::kLienScript},
    {u"conj-verbe", XMLGenerateurConjugaisons::kLienVerbe},
    {u"conj-affiche", XMLGenerateurConjugaisons::kLienAffiche},
    {u"conj-phonetique", XMLGenerateurConjugaisons::kLienPhonetique},
}};

// These links carry key and value pairs only: a positional field rules the link out even when its
// name matches. The keys are not checked here; LisLien skips the unknown ones.
int TypeDeConj(const lexivor::liens::LienLu& lu) {
    if (!lu.champs.empty())
        return XMLGenerateurConjugaisons::kLienAucun;
    for (const NomLienConj& n : kNomsConj)
        if (lu.nom.Vue() == n.nom)
            return n.type;
    return XMLGenerateurConjugaisons::kLienAucun;
}

} // namespace

int XMLGenerateurConjugaisons::DonneTypeLien(const UniChaine& lien) {
    const std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    return lu ? TypeDeConj(*lu) : kLienAucun;
}

lexivor::liens::Paires XMLGenerateurConjugaisons::DonneClesValeurs(const UniChaine& lien) {
    std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || TypeDeConj(*lu) == kLienAucun)
        return {};
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(lu->paires);
}

UniChaine XMLGenerateurConjugaisons::DonneLien(int type, const lexivor::liens::Paires& options) {
    for (const NomLienConj& n : kNomsConj)
        if (n.type == type)
            return lexivor::liens::Construis(UniChaine(n.nom), {}, options);
    // Reached for a kind outside the table, kLienAucun included.
    return UniChaine();
}

// ---------------------------------------------------------------------------------------------------
// The page

namespace {

constexpr const char* kContexte = "Page de conjugaison";

// For text that is already XML, such as the page header. Text from the tables or from translations
// goes through AjouteEchappe.
void Ajoute(std::u16string& xml, const UniChaine& texte) {
    xml += texte.Vue();
}

void AjouteEchappe(std::u16string& xml, const UniChaine& texte) {
    xml += lexivor::EchappeXML(texte).Vue();
}

// Only the value is escaped, so `nom` must already be a valid XML name.
void AjouteAttribut(std::u16string& xml, std::u16string_view nom, const UniChaine& valeur) {
    xml += u' ';
    xml += nom;
    xml += u"=\"";
    AjouteEchappe(xml, valeur);
    xml += u'"';
}

void AjouteLien(std::u16string& xml, int type, const lexivor::liens::Paires& paires, const UniChaine& texte) {
    xml += u"<lien";
    // The link becomes a URL first and is escaped as an attribute value last; the other way round,
    // XML entities would be encoded into the URL.
    AjouteAttribut(xml, u"href", lexivor::liens::DonneURL(XMLGenerateurConjugaisons::DonneLien(type, paires)));
    xml += u'>';
    AjouteEchappe(xml, texte);
    xml += u"</lien>";
}

lexivor::liens::Paires Paire(const UniChaine& cle, unsigned valeur) {
    return {{cle, UniChaine::DepuisNombre(valeur)}};
}

// The short display's pronouns: "ns", "vs".
UniChaine Abrege(const UniChaine& pronom) {
    std::u16string p(pronom.Vue());
    for (const auto& [long_, court] : {std::pair<std::u16string_view, std::u16string_view>{u"nous", u"ns"},
                                       {u"vous", u"vs"}}) {
        if (p == long_)
            return UniChaine(std::u16string(court));
        const std::u16string fin = u" " + std::u16string(long_);
        // The space at the head of `fin` limits the match to a whole last word. For "nous nous", 9
        // characters, the first 9 - 4 = 5 are kept ("nous ") and "ns" is added, giving "nous ns";
        // a pronoun such as "je" comes back unchanged.
        if (p.size() > fin.size() && p.compare(p.size() - fin.size(), fin.size(), fin) == 0)
            return UniChaine(p.substr(0, p.size() - long_.size()) + std::u16string(court));
    }
    return pronom;
}

UniChaine Oui(bool b) {
    return UniChaine(b ? u"oui" : u"non");
}

} // namespace

UniChaine XMLGenerateurConjugaisons::DonneNomFeuilleStyle() {
    return UniChaine(u"Conjugaisons.xsl");
}

namespace {
// Atomic so that generators made and destroyed on different threads keep the count right. Copying
// is deleted, so the single constructor and the destructor account for every change.
std::atomic<int> gNombreEnVie{0};
} // namespace

XMLGenerateurConjugaisons::~XMLGenerateurConjugaisons() {
    --gNombreEnVie;
}

int XMLGenerateurConjugaisons::DonneNombreEnVie() {
    return gNombreEnVie.load();
}

XMLGenerateurConjugaisons::XMLGenerateurConjugaisons(eLangue langue, lexivor::Conjugaison conjugaison,
                                                     const lexivor::OptionsConjugaison& options)
    : maLangue(langue), maConjugaison(std::move(conjugaison)) {
    ++gNombreEnVie;
    monAffichePhonetique = lexivor::DonneOptionConjugaison(options, lexivor::kOptionConjugaisonAfficherPhonetique) != 0;
    // Only the value 1 selects the ASCII alphabet; any other value gives API.
    monAlphabet = lexivor::DonneOptionConjugaison(options, lexivor::kOptionConjugaisonVariantePhonetique) == 1
                      ? lexivor::kAlphabetPhonetiqueAscii
                      : lexivor::kAlphabetPhonetiqueAPI;
    if (!monAffichePhonetique)
        return;
    // Every form of the tables in one call.
    const std::vector<lexivor::LigneConjugaison*> lignes = maConjugaison.DonneLignes();
    std::vector<UniChaine> textes;
    textes.reserve(lignes.size());
    for (const lexivor::LigneConjugaison* l : lignes)
        textes.push_back(l->DonneTexte());
    lexivor::TranscriptionsPhonetiques t = lexivor::TranscritTextes(textes, langue, monAlphabet);
    if (!t.EstReussie()) {
        // The tables stay usable without phonetics. The reason is kept because DonneXML shows it
        // as a notice, DonneScript passes it to the page, and both take a non-empty reason to mean
        // that there are no transcriptions.
        maRaisonSansPhonetique = t.raison;
        return;
    }
    // Transcription i belongs to line i because `textes` was filled in the order of `lignes`; this
    // relies on a successful call giving one transcription per text. The pointers lead to the
    // lines of maConjugaison, where the page and the script later read the result.
    for (std::size_t i = 0; i < lignes.size(); ++i)
        lignes[i]->phonetique = std::move(t.transcriptions[i]);
}

std::unique_ptr<XMLGenerateurConjugaisons> XMLGenerateurConjugaisons::Cree(const InterfaceAnalex_MotResultat& resultat,
                                                                           const lexivor::OptionsConjugaison* options) {
    // Stands in for a null `options`. It is declared before `o`, which may refer to it until the
    // end of the function.
    const lexivor::OptionsConjugaison aucune;
    const lexivor::OptionsConjugaison& o = options ? *options : aucune;
    if (resultat.EstVide() || !resultat.EstVerbe())
        return nullptr;
    const std::string lemme = resultat.DonneVedette().Minuscules().EnUTF8();
    std::optional<lexivor::Conjugaison> conj;
    if (resultat.DonneLangue() == kFrancais) {
        const auto verbiste = lexivor::DonneesVerbiste::Commun();
        if (!verbiste)
            return nullptr; // French conjugation is off: the error was told once
        // A missing language module does not stop the conjugation, which then runs without the
        // morphological index; missing verbiste data does.
        const auto module = lexivor::DonneModule(kFrancais);
        conj = lexivor::ConjugueFrancais(*verbiste, module ? &module->DonneIndexMorphologique() : nullptr, lemme, o,
                                         false);
    } else if (resultat.DonneLangue() == kAnglais) {
        // The options do not reach the English conjugator. For an English verb they matter only in
        // the constructor, for the phonetics.
        conj = lexivor::ConjugueAnglais(lemme, false);
    }
    // A verb in neither language also ends here, since `conj` was never filled.
    if (!conj)
        return nullptr;
    // std::make_unique could not call the private constructor.
    return std::unique_ptr<XMLGenerateurConjugaisons>(
        new XMLGenerateurConjugaisons(resultat.DonneLangue(), std::move(*conj), o));
}

UniChaine XMLGenerateurConjugaisons::DonneXML(int forme, int variante, int partie) const {
    (void)variante;
    // Any value other than 1 counts as the full form and is written as 2.
    const bool abrege = forme == 1;
    const lexivor::Conjugaison& c = maConjugaison;
    std::u16string xml;
    xml.reserve(16384);
    // Opens the `ouvrage` element that the same test closes at the end; the two conditions must
    // stay identical.
    if (partie == 0) {
        Ajoute(xml, lexivor::DonneEnteteXML(DonneNomFeuilleStyle()));
        xml += u"<ouvrage type=\"13\" langue=\"";
        xml += maLangue == kAnglais ? u"2" : u"1";
        xml += u"\" taille=\"100\">\n<titre>";
        AjouteEchappe(xml, c.infinitif);
        xml += u"</titre>\n";
    }
    xml += u"<conjugaisons";
    AjouteAttribut(xml, u"verbe", c.infinitif);
    AjouteAttribut(xml, u"modele", c.modele);
    AjouteAttribut(xml, u"forme", UniChaine::DepuisNombre(abrege ? 1 : 2));
    if (maLangue == kFrancais) {
        AjouteAttribut(xml, u"auxiliaire", UniChaine(c.auxiliaire == 2 ? u"être" : u"avoir"));
        AjouteAttribut(xml, u"pronominal", Oui(c.pronominal));
    } else {
        AjouteAttribut(xml, u"irregulier", Oui(c.irregulier));
    }
    // Tells whether transcriptions are really present: phonetics asked for but failed gives "non".
    AjouteAttribut(xml, u"phonetique", Oui(monAffichePhonetique && maRaisonSansPhonetique.EstVide()));
    AjouteAttribut(xml, u"alphabet", UniChaine::DepuisNombre(monAlphabet));
    xml += u">\n<options>";
    using namespace lexivor;
    if (maLangue == kFrancais) {
        // The pair carries the state to switch to: 0 when the pronominal form is shown, 1
        // otherwise. A verb that is only pronominal has no other form to offer.
        if (c.pronominalPossible && !c.pronominalSeul)
            AjouteLien(xml, kLienVerbe, Paire(kOptionConjugaisonEstFormePronominale, c.pronominal ? 0 : 1),
                       c.pronominal ? _Tr("Forme non pronominale", kContexte) : _Tr("Forme pronominale", kContexte));
        // Offers the auxiliary not shown, so a page with être (2) links to 1. Pronominal forms are
        // left out because French conjugates them with être alone.
        if (c.avoir && c.etre && !c.pronominal)
            AjouteLien(xml, kLienVerbe, Paire(kOptionConjugaisonAuxiliaireCourant, c.auxiliaire == 2 ? 1 : 2),
                       c.auxiliaire == 2 ? _Tr("Avec l'auxiliaire avoir", kContexte)
                                         : _Tr("Avec l'auxiliaire être", kContexte));
        if (c.auxiliaire == 2)
            AjouteLien(xml, kLienAffiche, Paire(kOptionConjugaisonMasqueOptionAccordAvecEtre, 1),
                       _Tr("Accord au féminin", kContexte));
        else
            AjouteLien(xml, kLienAffiche, Paire(kOptionConjugaisonMasqueOptionAccordAvecAvoir, 3),
                       _Tr("Accord avec un complément placé avant", kContexte));
    }
    // Carries no pair, so LisLien accepts this link but writes nothing: whoever handles the click
    // has to flip the display option.
    AjouteLien(xml, kLienPhonetique, {},
               monAffichePhonetique ? _Tr("Masquer la phonétique", kContexte)
                                    : _Tr("Afficher la phonétique", kContexte));
    // Offered only when there are transcriptions to change. The constructor of the next generator
    // reads the value: 1 gives the ASCII alphabet, 0 the API one.
    if (monAffichePhonetique && maRaisonSansPhonetique.EstVide())
        AjouteLien(xml, kLienScript, Paire(kOptionConjugaisonVariantePhonetique, monAlphabet == 1 ? 1 : 0),
                   _Tr("Changer d'alphabet phonétique", kContexte));
    xml += u"</options>\n";
    if (!maRaisonSansPhonetique.EstVide()) {
        xml += u"<avis>";
        AjouteEchappe(xml, maRaisonSansPhonetique);
        xml += u"</avis>\n";
    }
    for (const ModeConjugaison& m : c.modes) {
        xml += u"<mode";
        AjouteAttribut(xml, u"nom", m.nom);
        xml += u">\n";
        for (const TempsConjugaison& t : m.temps) {
            // A tense without forms writes no element, though its mode is still written.
            if (t.lignes.empty())
                continue;
            xml += u"<temps";
            AjouteAttribut(xml, u"nom", t.nom);
            xml += u'>';
            for (const LigneConjugaison& l : t.lignes) {
                xml += u"<forme";
                // An absent pronoun or transcription leaves its attribute out instead of writing
                // an empty one.
                if (!l.pronom.EstVide())
                    AjouteAttribut(xml, u"pronom", abrege ? Abrege(l.pronom) : l.pronom);
                if (!l.phonetique.EstVide())
                    AjouteAttribut(xml, u"phonetique", l.phonetique);
                xml += u'>';
                AjouteEchappe(xml, l.forme);
                xml += u"</forme>";
            }
            xml += u"</temps>\n";
        }
        xml += u"</mode>\n";
    }
    xml += u"</conjugaisons>\n";
    if (partie == 0)
        xml += u"</ouvrage>\n";
    return UniChaine(std::move(xml));
}

UniChaine XMLGenerateurConjugaisons::DonneComplementTitre() const {
    const lexivor::Conjugaison& c = maConjugaison;
    if (maLangue == kAnglais)
        return c.irregulier ? _Tr(", verbe irrégulier", kContexte) : _Tr(", verbe régulier", kContexte);
    UniChaine complement;
    if (c.pronominal)
        complement = _Tr(", forme pronominale", kContexte);
    // Tested before the single auxiliary, because `auxiliaire` names just the one in use. A
    // pronominal verb with être and no second auxiliary gives ", forme pronominale, auxiliaire
    // être".
    if (c.deuxAuxiliaires)
        return complement + _Tr(", auxiliaires avoir et être", kContexte);
    return complement + (c.auxiliaire == 2 ? _Tr(", auxiliaire être", kContexte) : _Tr(", auxiliaire avoir", kContexte));
}

UniChaine XMLGenerateurConjugaisons::DonneComplementNomOuvrage() const {
    return maLangue == kAnglais ? _Tr(" (anglais)", kContexte) : _Tr(" (français)", kContexte);
}

bool XMLGenerateurConjugaisons::LisLien(const UniChaine& lien, lexivor::OptionsConjugaison& options) const {
    if (DonneTypeLien(lien) == kLienAucun)
        return false;
    const std::vector<UniChaine>& connues = lexivor::DonneNomsOptionsConjugaison();
    // Only known names get into the table, and options the link does not mention keep their
    // values. If a key is repeated, the last readable value wins.
    for (const auto& [cle, valeur] : DonneClesValeurs(lien)) {
        if (std::find(connues.begin(), connues.end(), cle) == connues.end())
            continue;
        if (const auto nombre = lexivor::liens::LisNombre(valeur))
            options[cle] = *nombre;
    }
    // True even when no pair was usable: the result speaks of the link's kind, not of a change in
    // the options.
    return true;
}

UniChaine XMLGenerateurConjugaisons::DonneScript(int type, int argument) const {
    (void)argument;
    if (type != kLienScript)
        return {};
    std::u16string script = u"quillaneConjugaison.metsPhonetique([";
    bool premiere = true;
    // Follows the same order of modes, tenses and lines as DonneXML, so entry n of the array
    // belongs to form n of the page. A line without a transcription still gives an entry, since
    // skipping it would shift all those after it. With phonetics hidden or failed, the array is
    // empty.
    if (maRaisonSansPhonetique.EstVide() && monAffichePhonetique)
        for (const lexivor::ModeConjugaison& m : maConjugaison.modes)
            for (const lexivor::TempsConjugaison& t : m.temps)
                for (const lexivor::LigneConjugaison& l : t.lignes) {
                    if (!premiere)
                        script += u", ";
                    premiere = false;
                    script += lexivor::EnLitteralScript(l.phonetique).Vue();
                }
    script += u"], ";
    script += lexivor::EnLitteralScript(maRaisonSansPhonetique).Vue();
    script += u");";
    return UniChaine(std::move(script));
}
