// The definitions and phrases page of one word: its XML, counts, titles, highlights and bubbles
// (XMLGenerateurDefinitions.h; the XML in PAGES.md). Every outside text goes through EchappeXML.

#include "lexivor/XMLGenerateurDefinitions.h"

#include "fondrel/Traduction.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/LiensPages.h"

#include <algorithm>

using lexivor::CitationOuvrage;
using lexivor::DefinitionOuvrage;
using lexivor::LocutionOuvrage;
using lexivor::TextesOuvrage;

namespace {

constexpr const char* kContexteDefinitions = "Page des définitions";

// Bits of the highlight options.
constexpr unsigned kSurligneMots = 1;
constexpr unsigned kSurligneDefinitions = 2;
// Governs the anchor alone: when this bit is clear, words and senses are still marked but no
// <ancre> is written.
constexpr unsigned kSurligneAncre = 8;

// The one definition of a word character, used both to cut the words asked for
// (MetsTexteASurligner) and to cut the page's text (TexteSurligne). The two must agree, or a
// requested word would never equal a word of the page. Units from 0xC0 up count, so "é" (0xE9)
// stays inside its word, while an ASCII apostrophe or hyphen ends one: "l'été" gives "l" and
// "été".
bool EstLettreOuChiffre(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0;
}

// Where the phrase's heading ends in a text that carries its definition after it (the Littré's
// "Faire le fou, faire des folies"): the first comma, colon or full stop; the whole text when none.
std::size_t FinIntitule(std::string_view texte) {
    // The position is a byte offset in UTF-8. The three marks are ASCII, so a cut there cannot
    // split an accented letter. In "Faire le fou, faire des folies" the comma is at 12, and
    // substr(0, 12) keeps "Faire le fou".
    const std::size_t fin = texte.find_first_of(",:.");
    return fin == std::string_view::npos ? texte.size() : fin;
}

} // namespace

// Writes the XML into one UTF-16 buffer.
struct XMLGenerateurDefinitions::Ecrivain {
    // Held by reference: the generator must outlive the writer, which holds because each writer is
    // a local of one of the generator's own const methods.
    const XMLGenerateurDefinitions& g;
    std::u16string xml;
    // Belongs to the writer, not the generator, so each XML built starts again without an anchor.
    bool ancreEcrite = false;

    // Appends without escaping. Use it for markup written here or for XML that is already built;
    // text from the works or from the word result goes through Texte or Attribut.
    void Brut(std::u16string_view texte) { xml += texte; }
    void Texte(const UniChaine& texte) { xml += lexivor::EchappeXML(texte).Vue(); }
    void Texte(const std::string& utf8) { Texte(UniChaine::DepuisUTF8(utf8)); }
    void Attribut(std::u16string_view nom, const std::string& utf8) {
        // An empty UTF-8 value leaves the attribute out altogether, so callers can pass optional
        // fields untested. The UniChaine overload below writes the attribute even when its value
        // is empty.
        if (utf8.empty())
            return;
        Attribut(nom, UniChaine::DepuisUTF8(utf8));
    }
    void Attribut(std::u16string_view nom, const UniChaine& valeur) {
        xml += u' ';
        xml += nom;
        xml += u"=\"";
        Texte(valeur);
        xml += u'"';
    }
    void Nombre(std::u16string_view nom, long long n) { Attribut(nom, UniChaine::DepuisNombre(n)); }

    // The page scrolls to the first highlight, a sense or a word, whichever comes first: the anchor
    // goes just before it, once.
    void AncrePremierSurlignement() {
        // Later calls do nothing, so callers need not know whether an earlier highlight has
        // already placed the anchor.
        if (ancreEcrite || !(g.mesOptionsSurlignage & kSurligneAncre))
            return;
        Brut(u"<ancre");
        Attribut(u"nom", XMLGenerateurDefinitions::NomAncrePremierSurlignement());
        Brut(u"/>");
        ancreEcrite = true;
    }

    // Text with the words to highlight in <surligne>: whole words, case ignored.
    void TexteSurligne(const std::string& utf8) {
        const UniChaine texte = UniChaine::DepuisUTF8(utf8);
        // A new generator has highlighting on but no words, so text takes this short way until
        // MetsTexteASurligner or MetsElementsSurlignage adds some.
        if (!g.monSurlignageActif || !(g.mesOptionsSurlignage & kSurligneMots) || g.mesMotsASurligner.empty()) {
            Texte(texte);
            return;
        }
        const UniChaine minuscules = texte.Minuscules();
        // Positions are found in the lower-case copy and then used to slice the original. If
        // lowering changed the length they would no longer line up, so the text is written whole,
        // without highlights.
        if (minuscules.Longueur() != texte.Longueur()) {
            Texte(texte);
            return;
        }
        const std::u16string_view v = minuscules.Vue();
        // End of what has already been written. Text between two highlights is not written as it
        // is scanned; it is flushed in one piece at the next match or at the end.
        std::size_t fait = 0;
        std::size_t i = 0;
        while (i < v.size()) {
            if (!EstLettreOuChiffre(v[i]) || (i > 0 && EstLettreOuChiffre(v[i - 1]))) {
                ++i;
                continue;
            }
            std::size_t fin = i;
            while (fin < v.size() && EstLettreOuChiffre(v[fin]))
                ++fin;
            const std::u16string_view mot = v.substr(i, fin - i);
            // Compares whole words only: "fou" does not match inside "foule". The words to
            // highlight are stored in lower case, which is what makes the comparison ignore case.
            const bool trouve = std::any_of(g.mesMotsASurligner.begin(), g.mesMotsASurligner.end(),
                                            [&](const UniChaine& m) { return m.Vue() == mot; });
            if (trouve) {
                // The pending text must go out before the anchor and the mark to keep the reading
                // order. With "Le fou rit" and the word "fou", i is 3 and fin is 6: "Le " is
                // written, then the anchor if still due, then the marked "fou", and fait becomes
                // 6. The slices come from the original, so its capitals are kept.
                Texte(texte.SousChaine(static_cast<long>(fait), static_cast<long>(i - fait)));
                AncrePremierSurlignement();
                Brut(u"<surligne>");
                Texte(texte.SousChaine(static_cast<long>(i), static_cast<long>(fin - i)));
                Brut(u"</surligne>");
                fait = fin;
            }
            i = fin;
        }
        // Writes the tail after the last highlight (" rit" in the example above), or the whole
        // text when nothing matched, since fait is then still 0.
        Texte(texte.SousChaine(static_cast<long>(fait)));
    }

    void Citations(const std::vector<CitationOuvrage>& citations) {
        // Quotations need both the full display chosen at creation and the kEntierSansCitations
        // bit clear. This holds for senses and phrases alike, as both come through here.
        if (!g.monComplet || (g.monEntier & kEntierSansCitations))
            return;
        for (const CitationOuvrage& c : citations) {
            Brut(u"<citation");
            Attribut(u"auteur", c.auteur);
            Attribut(u"oeuvre", c.oeuvre);
            Attribut(u"lieu", c.lieu);
            Brut(u">");
            TexteSurligne(c.texte);
            Brut(u"</citation>\n");
        }
    }

    void Source(const TextesOuvrage& t) {
        Brut(u"<source");
        Attribut(u"nom", t.source.nom);
        Attribut(u"date", t.source.date);
        Brut(u">");
        Texte(t.source.DonneLibelle());
        Brut(u"</source>\n");
    }

    // Two numbers are written. "no" is the page's running number, the one that
    // MetsDefinitionsASurligner and sense bubbles refer to; "numero" is taken from the sense's own
    // record.
    void Definition(const DefinitionOuvrage& d, int numero) {
        const bool surlignee = (g.mesOptionsSurlignage & kSurligneDefinitions) &&
                               std::find(g.mesDefinitionsASurligner.begin(), g.mesDefinitionsASurligner.end(),
                                         numero) != g.mesDefinitionsASurligner.end();
        Brut(u"<definition");
        Nombre(u"no", numero);
        Attribut(u"numero", d.numero);
        if (surlignee)
            Brut(u" surligne=\"oui\"");
        Brut(u">");
        // Comes before the sense's text so that a highlighted sense takes the anchor ahead of any
        // highlighted word inside it.
        if (surlignee)
            AncrePremierSurlignement();
        Brut(u"<texte>");
        TexteSurligne(d.texte);
        Brut(u"</texte>\n");
        Citations(d.citations);
        Brut(u"</definition>\n");
    }

    // One work's senses, WordNet's grouped by part of speech; `numero` counts across works.
    void Definitions(const TextesOuvrage& t, int& numero) {
        Brut(u"<entree");
        Attribut(u"vedette", t.vedette);
        Attribut(u"prononciation", t.prononciation);
        Attribut(u"categorie", t.categorie);
        Brut(u">\n");
        std::string groupe;
        bool ouvert = false;
        for (const DefinitionOuvrage& d : t.definitions) {
            // Groups follow runs of equal nature, not a sort: noun, noun, verb, noun gives three
            // groups. Senses without a nature never open one, so a work that has none gets a flat
            // list.
            if (!d.nature.empty() && (!ouvert || d.nature != groupe)) {
                if (ouvert)
                    Brut(u"</groupe>\n");
                Brut(u"<groupe");
                Attribut(u"nature", d.nature);
                Brut(u">\n");
                groupe = d.nature;
                ouvert = true;
            }
            // The counter is the caller's, so it runs on from work to work: after a first work of
            // 3 senses, the second begins at 4. DonneXMLPhylactere counts in the same order to
            // find a sense by its number, so both must change together.
            Definition(d, ++numero);
        }
        // The loop closes a group only when the next one opens, so the last is still open here.
        if (ouvert)
            Brut(u"</groupe>\n");
        Brut(u"</entree>\n");
    }

    void Locution(const LocutionOuvrage& l, int numero) {
        Brut(u"<locution");
        Nombre(u"no", numero);
        if (l.proverbe)
            Brut(u" proverbe=\"oui\"");
        // The empty selection is ruled out first, so that a page without a selection marks no
        // phrase. The search ignores case and accepts the selection anywhere in the phrase's text,
        // even within a word.
        const bool choisie = !g.maSelection.EstVide() &&
                             UniChaine::DepuisUTF8(l.texte).Cherche(g.maSelection, 0, UniChaine::kMalgrayCasse) >= 0;
        if (choisie)
            Brut(u" selection=\"oui\"");
        Brut(u"><texte>");
        const bool cacher = g.DonneOptionCacherDefsLocutions();
        // With definitions hidden, a phrase that has no separate definition may carry it in its
        // own text, so the text is cut at the end of the heading. When the definition is a
        // separate field, the text is written whole and only that field is dropped.
        if (cacher && l.definition.empty())
            TexteSurligne(l.texte.substr(0, FinIntitule(l.texte)));
        else
            TexteSurligne(l.texte);
        Brut(u"</texte>");
        // Hiding the definitions drops the phrase's quotations as well.
        if (!cacher) {
            if (!l.definition.empty()) {
                Brut(u"<definition>");
                TexteSurligne(l.definition);
                Brut(u"</definition>");
            }
            Citations(l.citations);
        }
        Brut(u"</locution>\n");
    }

    void Avis(const UniChaine& texte) {
        Brut(u"<avis>");
        Texte(texte);
        Brut(u"</avis>\n");
    }

    // The works this display shows: the first only in the short form.
    std::size_t NombreSources(int forme) const {
        return forme == 1 ? std::min<std::size_t>(1, g.mesTextes.size()) : g.mesTextes.size();
    }

    void ElementDefinitions(int forme) {
        Brut(u"<definitions");
        Nombre(u"nombre", g.DonneNbDefinitions(forme != 1));
        Nombre(u"forme", forme);
        if (g.mesIllustrations)
            Brut(u" illustrations=\"oui\"");
        Brut(u">\n");
        // Offered once, with the first fragment: an octet of 0x1 writes the link, while 0x3 (a
        // personal word, further fragment) does not.
        if ((g.monOctet & kOctetMotPersonnel) && !(g.monOctet & kOctetFragmentSuivant)) {
            Brut(u"<lien");
            Attribut(u"href", lexivor::liens::DonneURL(DonneLienMotPerso(g.monMot.DonneIdentifiant())));
            Brut(u">");
            Texte(_Tr("Voir dans les dictionnaires personnels", kContexteDefinitions));
            Brut(u"</lien>\n");
        }
        int numero = 0;
        const std::size_t n = NombreSources(forme);
        for (std::size_t i = 0; i < n; ++i) {
            const TextesOuvrage& t = g.mesTextes[i];
            if (t.definitions.empty())
                continue;
            // A further fragment continues a bubble that has already named its source, so the line
            // is not repeated.
            if (!(g.monOctet & kOctetFragmentSuivant))
                Source(t);
            Definitions(t, numero);
        }
        // The counter moves only in Definitions, so 0 here means that no sense was written, and
        // the notice takes their place.
        if (numero == 0)
            Avis(g.DonneAvisSansDefinitions());
        Brut(u"</definitions>\n");
    }

    void ElementLocutions(int forme) {
        Brut(u"<locutions");
        Nombre(u"nombre", g.DonneNbLocutions());
        if (g.DonneOptionCacherDefsLocutions())
            Brut(u" masquedefs=\"oui\"");
        Brut(u">\n");
        Brut(u"<lien");
        Attribut(u"href", lexivor::liens::DonneURL(DonneLienSimple(kLienMasqueDefsLocutions)));
        Brut(u">");
        // The label names what a click will do, so it is the opposite of the current state: with
        // definitions hidden, it offers to show them.
        Texte(g.DonneOptionCacherDefsLocutions() ? _Tr("Afficher les définitions", kContexteDefinitions)
                                                 : _Tr("Masquer les définitions", kContexteDefinitions));
        Brut(u"</lien>\n");
        int numero = 0;
        const std::size_t n = NombreSources(forme);
        for (std::size_t i = 0; i < n; ++i) {
            const TextesOuvrage& t = g.mesTextes[i];
            if (t.locutions.empty())
                continue;
            Source(t);
            // Numbers run across the works from 1. DonneXMLPhylactereLocution counts from 0 and
            // writes index + 1, so its index 4 over all sections is the phrase numbered 5 in the
            // full page.
            for (const LocutionOuvrage& l : t.locutions)
                Locution(l, ++numero);
        }
        Brut(u"</locutions>\n");
    }

    // Leaves <ouvrage> open. Each caller adds its elements and then writes the closing tag itself.
    void Entete(int forme) {
        Brut(lexivor::DonneEnteteXML(UniChaine(u"Definitions.xsl")).Vue());
        Brut(u"<ouvrage type=\"17\"");
        // 2 for English and 1 for every other language.
        Nombre(u"langue", g.monMot.DonneLangue() == kAnglais ? 2 : 1);
        Brut(u" taille=\"100\"");
        if (!g.maVariante.EstNormale())
            Attribut(u"variante", g.maVariante);
        Nombre(u"forme", forme);
        Brut(u">\n<titre>");
        Texte(g.DonneTitre());
        Brut(u"</titre>\n");
    }
};

// ---------------------------------------------------------------------------------------------------
// Making one

XMLGenerateurDefinitions::~XMLGenerateurDefinitions() = default;

// Looks up the texts by language, then hands them to CreeDepuisTextes. An empty word result is the
// only case that returns null; when the lookups find nothing, the generator is made with an empty
// list and the page shows its notice.
std::unique_ptr<XMLGenerateurDefinitions> XMLGenerateurDefinitions::Cree(const InterfaceAnalex_MotResultat& mot,
                                                                         bool complet, int avecLocutions,
                                                                         std::uint8_t octet, std::uint32_t entier) {
    if (mot.EstVide())
        return nullptr;
    // The works are asked for the lemma, and for the word as found only when the result has no
    // lemma.
    const UniChaine& lemme = mot.DonneLemme().EstVide() ? mot.DonneMot() : mot.DonneLemme();
    const std::string cle = lemme.EnUTF8();
    // The order of this list is the order on the page, and it also fixes the sense numbers, the
    // phrase indexes and the section numbers of bubbles.
    std::vector<TextesOuvrage> textes;
    if (mot.DonneLangue() == kAnglais) {
        // WordNet's senses first, by part of speech, then GCIDE's.
        // The page shows no antonyms or families: it does not wait for the derived tables.
        std::optional<TextesOuvrage> wordnet = lexivor::ServicesOuvrages::DonneTextesWordNet(cle, false);
        if (avecLocutions) {
            std::vector<LocutionOuvrage> locutions = lexivor::ServicesOuvrages::DonneLocutionsWordNet(cle);
            if (!locutions.empty()) {
                // WordNet may have phrases holding the word without having senses for it. An entry
                // with no senses is then made here, so that the phrases still have a source and a
                // headword to be shown under.
                if (!wordnet) {
                    wordnet.emplace();
                    wordnet->source = {"WordNet", "3.0, 2006"};
                    wordnet->vedette = cle;
                }
                wordnet->locutions = std::move(locutions);
            }
        }
        if (wordnet)
            textes.push_back(std::move(*wordnet));
        if (auto gcide = lexivor::ServicesOuvrages::DonneTextesGcide(cle))
            textes.push_back(std::move(*gcide));
    } else if (mot.DonneLangue() == kFrancais) {
        if (auto littre = lexivor::ServicesOuvrages::DonneTextesLittre(cle, false))
            textes.push_back(std::move(*littre));
    }
    // GCIDE's and the Littré's phrases arrive with their texts, unlike WordNet's, which are
    // fetched apart. They are therefore removed after the lookup, and DonneNbLocutions then gives
    // 0.
    if (!avecLocutions)
        for (TextesOuvrage& t : textes)
            t.locutions.clear();
    return CreeDepuisTextes(mot, std::move(textes), complet, octet, entier);
}

// Does no lookup and no check on the word: it always returns a generator, even for an empty list
// of texts.
std::unique_ptr<XMLGenerateurDefinitions>
XMLGenerateurDefinitions::CreeDepuisTextes(const InterfaceAnalex_MotResultat& mot, std::vector<TextesOuvrage> textes,
                                           bool complet, std::uint8_t octet, std::uint32_t entier) {
    // The constructor is private, which std::make_unique could not reach; hence the direct new,
    // owned at once by the pointer.
    std::unique_ptr<XMLGenerateurDefinitions> g(new XMLGenerateurDefinitions());
    g->monMot = mot;
    g->mesTextes = std::move(textes);
    g->monComplet = complet;
    g->monOctet = octet;
    g->monEntier = entier;
    // All three highlight options start on, but nothing is marked until words or sense numbers are
    // given.
    g->mesOptionsSurlignage = kSurligneMots | kSurligneDefinitions | kSurligneAncre;
    g->monSurlignageActif = true;
    return g;
}

// ---------------------------------------------------------------------------------------------------
// Options and highlights

void XMLGenerateurDefinitions::MetsOptionCacherDefsLocutions(bool cacher) {
    // Changes this one bit and leaves kEntierSansCitations as it was. The bit is read at each
    // build, so the change shows in the next XML asked for.
    if (cacher)
        monEntier |= kEntierCacherDefsLocutions;
    else
        monEntier &= ~kEntierCacherDefsLocutions;
}

void XMLGenerateurDefinitions::MetsReglagesSurlignage(unsigned options, bool actif) {
    mesOptionsSurlignage = options;
    monSurlignageActif = actif;
}

// Adds the text's words to those already there, so calls add up with each other and with
// MetsElementsSurlignage. "Le Fou, rit." adds "le", "fou" and "rit".
void XMLGenerateurDefinitions::MetsTexteASurligner(const UniChaine& texte) {
    // A copy, not a view: the lowered string is a temporary, and a view into it would dangle after
    // this statement.
    const std::u16string minuscules(texte.Minuscules().Vue());
    std::size_t i = 0;
    while (i < minuscules.size()) {
        while (i < minuscules.size() && !EstLettreOuChiffre(minuscules[i]))
            ++i;
        std::size_t fin = i;
        while (fin < minuscules.size() && EstLettreOuChiffre(minuscules[fin]))
            ++fin;
        // After the last word the scan can reach the end on punctuation alone; this keeps an empty
        // word out of the list.
        if (fin > i)
            mesMotsASurligner.emplace_back(std::u16string_view(minuscules).substr(i, fin - i));
        i = fin;
    }
}

// Each form is added whole, in lower case as TexteSurligne expects, without being cut into words.
void XMLGenerateurDefinitions::MetsElementsSurlignage(const std::vector<ElementSurlignage>& elements) {
    for (const ElementSurlignage& e : elements)
        for (const UniChaine& forme : e.formes)
            mesMotsASurligner.push_back(forme.Minuscules());
}

// Replaces the previous numbers, whereas the word setters add to theirs. The numbers are the
// page's running ones, from 1.
void XMLGenerateurDefinitions::MetsDefinitionsASurligner(const std::vector<std::int32_t>& numeros) {
    mesDefinitionsASurligner = numeros;
}

// ---------------------------------------------------------------------------------------------------
// Counts and titles

int XMLGenerateurDefinitions::DonneNbDefinitions(bool toutesSources) const {
    int n = 0;
    for (const TextesOuvrage& t : mesTextes) {
        n += static_cast<int>(t.definitions.size());
        // Works without senses are passed over, and counting stops after the first that has some:
        // for works of 0, 4 and 6 senses the result is 4, against 10 with toutesSources.
        if (!toutesSources && n > 0)
            break;
    }
    return n;
}

int XMLGenerateurDefinitions::DonneNbLocutions() const {
    int n = 0;
    for (const TextesOuvrage& t : mesTextes)
        n += static_cast<int>(t.locutions.size());
    return n;
}

int XMLGenerateurDefinitions::DonneNbEntreesDefinitions() const {
    return static_cast<int>(
        std::count_if(mesTextes.begin(), mesTextes.end(), [](const TextesOuvrage& t) { return !t.definitions.empty(); }));
}

int XMLGenerateurDefinitions::DonneNbEntreesLocutions() const {
    return static_cast<int>(
        std::count_if(mesTextes.begin(), mesTextes.end(), [](const TextesOuvrage& t) { return !t.locutions.empty(); }));
}

UniChaine XMLGenerateurDefinitions::DonneTitre() const {
    // The word as the dictionaries write it; the works' keys are in capitals (the Littré's).
    if (!monMot.DonneVedette().EstVide())
        return monMot.DonneVedette();
    if (!monMot.DonneMot().EstVide())
        return monMot.DonneMot();
    // Last resort, when the word result has neither headword nor word: the first headword found in
    // the texts. The title is empty if they have none either.
    for (const TextesOuvrage& t : mesTextes)
        if (!t.vedette.empty())
            return UniChaine::DepuisUTF8(t.vedette);
    return UniChaine();
}

// The works come first: the first category found in them wins. Failing that, the one set by
// MetsCategorieAnalyseur is used, and the word result's own only when that was left empty.
UniChaine XMLGenerateurDefinitions::DonneComplementTitre() const {
    for (const TextesOuvrage& t : mesTextes)
        if (!t.categorie.empty())
            return UniChaine::DepuisUTF8(t.categorie);
    return maCategorieAnalyseur.EstVide() ? monMot.DonneTexteCategorie() : maCategorieAnalyseur;
}

UniChaine XMLGenerateurDefinitions::DonneAvisSansDefinitions() const {
    const UniChaine mot = DonneTitre();
    if (monMot.DonneLangue() == kAnglais)
        return sdd::Remplis(_Tr("Ni WordNet ni GCIDE n'ont d'article pour « {1} ».", kContexteDefinitions), {mot});
    return sdd::Remplis(_Tr("Le Littré (1863–1877) n'a pas d'article pour « {1} ».", kContexteDefinitions), {mot});
}

// ---------------------------------------------------------------------------------------------------
// The XML

UniChaine XMLGenerateurDefinitions::DonneXMLDefinitions(int forme, int) const {
    // A fresh writer for each call: nothing is cached, so every build reflects the options,
    // selection and highlights set at that moment.
    Ecrivain e{*this, {}, false};
    e.Entete(forme);
    e.ElementDefinitions(forme);
    e.Brut(u"</ouvrage>\n");
    // The buffer is moved out, so the writer must not be used after this.
    return UniChaine(std::move(e.xml));
}

UniChaine XMLGenerateurDefinitions::DonneXMLLocutions(int forme, int) const {
    Ecrivain e{*this, {}, false};
    e.Entete(forme);
    e.ElementLocutions(forme);
    e.Brut(u"</ouvrage>\n");
    return UniChaine(std::move(e.xml));
}

UniChaine XMLGenerateurDefinitions::DonneXMLDefinitionsEtLocutions(int forme, int) const {
    Ecrivain e{*this, {}, false};
    e.Entete(forme);
    e.ElementDefinitions(forme);
    // The combined page leaves the phrases element out when there are none, while
    // DonneXMLLocutions writes it even when empty.
    if (DonneNbLocutions() > 0)
        e.ElementLocutions(forme);
    e.Brut(u"</ouvrage>\n");
    return UniChaine(std::move(e.xml));
}

UniChaine XMLGenerateurDefinitions::DonneXMLChargeLocutions() const {
    if (DonneNbLocutions() == 0)
        return UniChaine();
    Ecrivain e{*this, {}, false};
    // Form 2 takes the phrases of all the works. There is no header or <ouvrage>, because the
    // result goes into a page that is already loaded.
    e.ElementLocutions(2);
    return UniChaine(std::move(e.xml));
}

// Always writes the outer <precisions> element, even when no work has anything to put in it;
// DonneXMLPhylactere relies on that exact empty frame. Texts go out through Texte, so nothing is
// highlighted here.
UniChaine XMLGenerateurDefinitions::DonneXMLPrecisions() const {
    Ecrivain e{*this, {}, false};
    e.Brut(u"<precisions>\n");
    for (const TextesOuvrage& t : mesTextes) {
        // A work with none of these five is skipped with its source line. A headword or category
        // alone is not enough to show it.
        if (t.prononciation.empty() && t.formes.empty() && t.etymologie.empty() && t.notes.empty() &&
            t.synonymie.empty())
            continue;
        e.Source(t);
        e.Brut(u"<entree");
        e.Attribut(u"vedette", t.vedette);
        e.Attribut(u"prononciation", t.prononciation);
        e.Attribut(u"categorie", t.categorie);
        e.Brut(u">\n");
        for (const auto& [nom, forme] : t.formes) {
            e.Brut(u"<forme");
            e.Attribut(u"nom", nom);
            e.Brut(u">");
            e.Texte(forme);
            e.Brut(u"</forme>\n");
        }
        if (!t.etymologie.empty()) {
            e.Brut(u"<etymologie>");
            e.Texte(t.etymologie);
            e.Brut(u"</etymologie>\n");
        }
        if (!t.synonymie.empty()) {
            e.Brut(u"<synonymie>");
            e.Texte(t.synonymie);
            e.Brut(u"</synonymie>\n");
        }
        for (const std::string& note : t.notes) {
            e.Brut(u"<note>");
            e.Texte(note);
            e.Brut(u"</note>\n");
        }
        e.Brut(u"</entree>\n");
    }
    e.Brut(u"</precisions>\n");
    return UniChaine(std::move(e.xml));
}

// Cuts from the opening tag to the end of the closing one. The plural name matters: "<definitions"
// does not match the <definition> elements of single senses. An XML without the element gives an
// empty string.
UniChaine XMLGenerateurDefinitions::ConvertisXMLEnTexteInsere(const UniChaine& xml) {
    const long debut = xml.Cherche(UniChaine(u"<definitions"));
    const UniChaine fermeture(u"</definitions>");
    const long fin = xml.Cherche(fermeture);
    if (debut < 0 || fin < debut)
        return UniChaine();
    // fin is where the closing tag starts, so its length is added: with debut 200 and fin 500, the
    // 14 characters of the tag make a length of 500 + 14 - 200 = 314.
    return xml.SousChaine(debut, fin + fermeture.Longueur() - debut);
}

// ---------------------------------------------------------------------------------------------------
// Bubbles

UniChaine XMLGenerateurDefinitions::DonneXMLPhylactereLocution(int index, int positionVariante, int section) const {
    const LocutionOuvrage* trouvee = nullptr;
    const TextesOuvrage* source = nullptr;
    int rang = 0;
    for (std::size_t i = 0; i < mesTextes.size() && !trouvee; ++i) {
        // Works passed over here do not advance rang, so the index is relative to the section
        // asked for. With works of 3 and 2 phrases, index 4 in section -1 and index 1 in section 1
        // are the same phrase.
        if (section >= 0 && static_cast<std::size_t>(section) != i)
            continue;
        for (const LocutionOuvrage& l : mesTextes[i].locutions)
            if (rang++ == index) {
                trouvee = &l;
                source = &mesTextes[i];
                break;
            }
    }
    // An index or section out of range ends here with an empty string, and so does a negative
    // index, which rang never equals.
    if (!trouvee)
        return UniChaine();
    Ecrivain e{*this, {}, false};
    e.Brut(u"<phylactere genre=\"1\"");
    // The variant's position is only passed on in the XML; it plays no part in finding the phrase.
    e.Nombre(u"variante", positionVariante);
    e.Brut(u">\n");
    e.Source(*source);
    e.Locution(*trouvee, index + 1);
    e.Brut(u"</phylactere>\n");
    return UniChaine(std::move(e.xml));
}

UniChaine XMLGenerateurDefinitions::DonneXMLPhylactere(int genre, int numero) const {
    Ecrivain e{*this, {}, false};
    e.Brut(u"<phylactere");
    e.Nombre(u"genre", genre);
    e.Brut(u">\n");
    // Length with just the opening tag written. If it is unchanged after the switch, the bubble
    // has no content and an empty string is returned, which also covers kinds that have no case
    // below.
    const std::size_t vide = e.xml.size();
    switch (genre) {
    case 2: {
        // Counts all the senses in page order, including those of works the short form does not
        // show. The default numero of -1 matches none, as n starts at 1.
        int n = 0;
        for (const TextesOuvrage& t : mesTextes)
            for (const DefinitionOuvrage& d : t.definitions)
                if (++n == numero) {
                    e.Source(t);
                    e.Definition(d, n);
                }
        break;
    }
    case 3:
        // DonneXMLPrecisions never returns an empty string, so its result is compared with the
        // bare frame. This literal must stay the same length as what that method writes around its
        // entries, or the test goes wrong.
        if (DonneXMLPrecisions().Longueur() > UniChaine(u"<precisions>\n</precisions>\n").Longueur())
            e.Brut(DonneXMLPrecisions().Vue());
        break;
    case 6:
        for (const TextesOuvrage& t : mesTextes)
            if (!t.prononciation.empty()) {
                e.Brut(u"<prononciation>");
                e.Texte(t.prononciation);
                e.Brut(u"</prononciation>\n");
                // Leaves the loop over the works: only the first pronunciation found is shown,
                // whereas kind 7 gathers the notes of all the works.
                break;
            }
        break;
    case 7:
        for (const TextesOuvrage& t : mesTextes)
            for (const std::string& note : t.notes) {
                e.Brut(u"<note>");
                e.Texte(note);
                e.Brut(u"</note>\n");
            }
        break;
    case 8:
        for (const TextesOuvrage& t : mesTextes)
            e.Source(t);
        break;
    case 10: {
        const UniChaine categorie = DonneComplementTitre();
        if (!categorie.EstVide()) {
            e.Brut(u"<categorie>");
            e.Texte(categorie);
            e.Brut(u"</categorie>\n");
        }
        break;
    }
    default:
        break;
    }
    if (e.xml.size() == vide)
        return UniChaine();
    e.Brut(u"</phylactere>\n");
    return UniChaine(std::move(e.xml));
}
