/*
 * Turns the links of the synonyms and antonyms pages into signs and back, and builds the XML of
 * one word's page. A single table of link names serves both directions, so a kind is read by the
 * same row that builds it. Cree gathers the groups, source, note and count of distinct words once;
 * DonneXML then only formats them, and can be called again with other display options. Cree hands
 * back an object in each case: for an empty word or a language not loaded, the page simply has no
 * groups.
 */
#include "lexivor/XMLGenerateurSynonymes.h"

#include "lexivor/EchappementPages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/LiensPages.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/SynsetsWordNet.h"
#include "lexivor/TablesDerivees.h"
#include "lexivor/TextesOuvrages.h"
#include "lexivor/Thesaurus.h"
#include "lexivor/WordNet.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace {

using lexivor::liens::LienLu;
using GSyn = XMLGenerateurSynonymes;

struct NomLienSyn {
    std::u16string_view nom;
    char type;
    bool champ; // carries one non-empty field, else none
};

// Both directions read this table: TypeDeSyn turns a name into its sign, DonneLien and
// DonneLienSimple turn a sign into its name. The `champ` column decides which of the two builders
// accepts a kind and how many fields a link needs to be recognised.
constexpr std::array<NomLienSyn, 7> kNomsSyn{{
    {u"syn-groupe", GSyn::kLienGroupe, false},
    {u"syn-mot", GSyn::kLienMot, true},
    {u"syn-texte", GSyn::kLienTexte, true},
    {u"syn-vedette", GSyn::kLienVedette, false},
    {u"syn-phyltexte", GSyn::kLienTextePhylactere, true},
    {u"syn-phylcontraire", GSyn::kLienTextePhylactereBis, true},
    {u"syn-phylmot", GSyn::kLienMotPhylactere, true},
}};

// A link counts only if its name and its shape both fit: "syn-mot" with one non-empty field gives
// ')', while the same name with no field, or with two, gives kLienAucun. A link that carries pairs
// is refused before its name is looked at.
char TypeDeSyn(const UniChaine& lien) {
    const std::optional<LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || !lu->paires.empty())
        return GSyn::kLienAucun;
    for (const NomLienSyn& n : kNomsSyn) {
        if (lu->nom.Vue() != n.nom)
            continue;
        const bool valide = n.champ ? lu->champs.size() == 1 && !lu->champs[0].EstVide() : lu->champs.empty();
        return valide ? n.type : GSyn::kLienAucun;
    }
    return GSyn::kLienAucun;
}

// Gives the field of a link whose kind is among `types`, else an empty string. The kinds passed
// must be ones with a field: TypeDeSyn has then checked that there is exactly one, which is why
// champs[0] is taken without a test.
UniChaine ChampSyn(const UniChaine& lien, std::initializer_list<char> types) {
    const char type = TypeDeSyn(lien);
    for (const char t : types)
        if (t == type && type != GSyn::kLienAucun)
            return lexivor::liens::Lis(lien)->champs[0];
    return UniChaine();
}

} // namespace

char XMLGenerateurSynonymes::DonneTypeLien(const UniChaine& lien) {
    return TypeDeSyn(lien);
}

UniChaine XMLGenerateurSynonymes::DonneIdentificateurDansLien(const UniChaine& lien) {
    return ChampSyn(lien, {kLienMot});
}

UniChaine XMLGenerateurSynonymes::DonneIdentificateurDansLienPhylactere(const UniChaine& lien) {
    return ChampSyn(lien, {kLienMotPhylactere});
}

void XMLGenerateurSynonymes::DonneChDansLien(const UniChaine& lien, UniChaine& texte) {
    texte = ChampSyn(lien, {kLienTexte});
}

void XMLGenerateurSynonymes::DonneChDansLienPhylactere(const UniChaine& lien, UniChaine& texte) {
    texte = ChampSyn(lien, {kLienTextePhylactere, kLienTextePhylactereBis});
}

// A kind without field, or an unknown sign, gives an empty string. An empty `champ` is not refused
// here, yet TypeDeSyn does not recognise a link whose field is empty, so callers should have a
// text to put in.
UniChaine XMLGenerateurSynonymes::DonneLien(char type, const UniChaine& champ) {
    for (const NomLienSyn& n : kNomsSyn)
        if (n.type == type && n.champ)
            return lexivor::liens::Construis(UniChaine(n.nom), {champ});
    return UniChaine();
}

UniChaine XMLGenerateurSynonymes::DonneLienSimple(char type) {
    for (const NomLienSyn& n : kNomsSyn)
        if (n.type == type && !n.champ)
            return lexivor::liens::Construis(UniChaine(n.nom));
    return UniChaine();
}

// ---------------------------------------------------------------------------------------------------
// The page of one word

namespace {

// "(Adjectif Nom)" → "Adjectif Nom".
UniChaine SansParenthesesSyn(const UniChaine& categorie) {
    std::u16string_view v = categorie.Vue();
    // The size test keeps the subtraction below from going under zero: "()" gives an empty string,
    // and a lone "(" stays as it is.
    if (v.size() >= 2 && v.front() == u'(' && v.back() == u')')
        v = v.substr(1, v.size() - 2);
    return UniChaine(std::u16string(v));
}

// "blessed (similar term)" → "blessed" and "similar term"; a word without a trailing mark stays whole.
GSyn::Mot LisMotThesaurus(const UniChaine& entree) {
    GSyn::Mot mot;
    const std::u16string_view v = entree.Vue();
    // The last " (" is the one that opens the mark, so a word with parentheses of its own keeps
    // them: "a (b) (antonym)" splits into "a (b)" and "antonym".
    const std::size_t ouvrante = v.rfind(u" (");
    if (v.size() > 3 && v.back() == u')' && ouvrante != std::u16string_view::npos && ouvrante > 0) {
        mot.texte = UniChaine(std::u16string(v.substr(0, ouvrante)));
        // The 3 stands for the space and the two parentheses. "blessed (similar term)" has 22
        // units and its " (" at 7, so the relation starts at 9 and runs for 22 - 7 - 3 = 12 units.
        mot.relation = UniChaine(std::u16string(v.substr(ouvrante + 2, v.size() - ouvrante - 3)));
    } else {
        mot.texte = entree;
    }
    return mot;
}

// Leaves `nature` untouched when it returns false, so the caller must not read it then. The match
// is exact: a sense with another category text is not completed from WordNet.
bool NatureWordNetSyn(const UniChaine& categorie, lexivor::eNatureWordNet& nature) {
    const std::u16string_view v = categorie.Vue();
    if (v == u"noun")
        nature = lexivor::eNatureWordNet::kNom;
    else if (v == u"verb")
        nature = lexivor::eNatureWordNet::kVerbe;
    else if (v == u"adj")
        nature = lexivor::eNatureWordNet::kAdjectif;
    else if (v == u"adv")
        nature = lexivor::eNatureWordNet::kAdverbe;
    else
        return false;
    return true;
}

UniChaine MotWordNetSyn(const std::string& mot) {
    std::string texte = mot;
    std::replace(texte.begin(), texte.end(), '_', ' ');
    return UniChaine::DepuisUTF8(texte);
}

// Each sense of an English word takes the members it lacks of the synset whose members it lists;
// a synset serves one sense only.
void CompleteAvecWordNet(std::vector<GSyn::Groupe>& groupes, const UniChaine& lemme) {
    const auto wordnet = lexivor::WordNet::Commun();
    const auto synsets = lexivor::SynsetsWordNet::Commun();
    if (!wordnet || !synsets)
        return;
    // The lookup key is in lower case with underscores for spaces: "Ice cream" becomes
    // "ice_cream".
    std::string cle = lemme.Minuscules().EnUTF8();
    std::replace(cle.begin(), cle.end(), ' ', '_');
    // The nature is part of the key because a WordNet offset is a position in the data of one part
    // of speech, so a noun and a verb synset can have the same number.
    std::set<std::pair<int, std::uint32_t>> servis;
    for (GSyn::Groupe& groupe : groupes) {
        lexivor::eNatureWordNet nature;
        if (!NatureWordNetSyn(groupe.categorie, nature))
            continue;
        const std::uint32_t entree = wordnet->DonneEntree(cle, nature);
        if (entree == 0)
            continue;
        for (const std::uint32_t offset : wordnet->DonneSynsets(entree)) {
            if (servis.count({static_cast<int>(nature), offset}))
                continue;
            const auto synset = synsets->Synset(nature, offset);
            if (!synset)
                continue;
            std::vector<UniChaine> membres;
            for (const std::string& m : synset->mots)
                if (m != cle)
                    membres.push_back(MotWordNetSyn(m));
            // Looks at the group as it stands at each call, so a member appended below counts as
            // present for the next one and is not added twice.
            const auto present = [&](const UniChaine& m) {
                return std::any_of(groupe.mots.begin(), groupe.mots.end(), [&](const GSyn::Mot& g) {
                    return g.texte.Egal(m, UniChaine::kMalgrayCasse);
                });
            };
            // One shared member is enough to tie a synset to a sense: a sense listing "happy" and
            // "glad" matches a synset of "felicitous" and "happy", and gains "felicitous". A
            // synset whose members are all strangers to the sense is passed over.
            if (membres.empty() || !std::any_of(membres.begin(), membres.end(), present))
                continue;
            // Reserved before the members are added, so a later sense has to look for another
            // synset; the order of the senses thus decides which one gets it.
            servis.insert({static_cast<int>(nature), offset});
            for (const UniChaine& m : membres)
                if (!present(m))
                    groupe.mots.push_back({m, UniChaine(), true, false});
            break;
        }
    }
}

void AjouteAttributSyn(std::u16string& xml, std::u16string_view nom, const UniChaine& valeur) {
    xml += u' ';
    xml += nom;
    xml += u"=\"";
    xml += lexivor::EchappeXML(valeur).Vue();
    xml += u'"';
}

} // namespace

UniChaine XMLGenerateurSynonymes::DonneCategorieThesaurus(const UniChaine& categorie) {
    return SansParenthesesSyn(categorie);
}

XMLGenerateurSynonymes::Mot XMLGenerateurSynonymes::LisEntreeThesaurus(const UniChaine& entree) {
    return LisMotThesaurus(entree);
}

std::unique_ptr<XMLGenerateurSynonymes> XMLGenerateurSynonymes::Cree(const InterfaceAnalex_MotResultat& mot,
                                                                     bool complet, ePlace place,
                                                                     bool remplacable) {
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<XMLGenerateurSynonymes> g(new XMLGenerateurSynonymes());
    g->maLangue = mot.DonneLangue();
    g->maPlace = place;
    g->monRemplacable = remplacable;
    // The lemma is what the thesaurus is asked for; the word as written serves only when the
    // analysis gave no lemma.
    g->monMot = mot.DonneLemme().EstVide() ? mot.DonneMot() : mot.DonneLemme();
    // A language not loaded has no thesaurus, and its derived tables are not to be built for it.
    if (g->monMot.EstVide() || !lexivor::DonneModule(g->maLangue))
        return g;
    if (place == kPlaceAntonymes) {
        // French only; the pairs are ours, read off the Littré's etymologies. Tables still being built
        // give none yet.
        if (g->maLangue == kFrancais)
            if (const auto tables = lexivor::TablesDerivees::DonneSiPretes()) {
                Groupe groupe;
                for (const std::string& a :
                     tables->DonneAntonymes(kFrancais, g->monMot.Minuscules().EnUTF8()))
                    groupe.mots.push_back({UniChaine::DepuisUTF8(a), UniChaine(), false, true});
                if (!groupe.mots.empty())
                    g->mesGroupes.push_back(std::move(groupe));
                // The source is named as soon as the tables are ready, even when they hold no pair
                // for the word, whereas the synonyms page names its source only if a group
                // remains.
                g->maSource = UniChaine(u"Littré (1863–1877), antonymes dérivés");
                g->monOptionNom = true;
            }
    } else {
        for (const lexivor::SensSynonymes& sens : lexivor::DonneSynonymes(g->maLangue, g->monMot)) {
            Groupe groupe;
            groupe.categorie = SansParenthesesSyn(sens.categorie);
            for (const UniChaine& entree : sens.synonymes) {
                Mot m = LisMotThesaurus(entree);
                if (m.relation.Vue() == u"antonym" || m.texte.EstVide())
                    continue;
                groupe.mots.push_back(std::move(m));
            }
            g->mesGroupes.push_back(std::move(groupe));
        }
        if (g->maLangue == kAnglais && complet)
            CompleteAvecWordNet(g->mesGroupes, g->monMot);
        // Senses that held nothing but antonyms are empty by now. Completion could not have filled
        // them, since it needs a word shared with the synset.
        std::erase_if(g->mesGroupes, [](const Groupe& groupe) { return groupe.mots.empty(); });
        if (!g->mesGroupes.empty())
            g->maSource = UniChaine(g->maLangue == kAnglais ? u"Thésaurus anglais (mythes-en-us, WordNet)"
                                                            : u"Thésaurus français (mythes-fr)");
        if (g->maLangue == kFrancais)
            for (const lexivor::ArticleLittre& a : lexivor::DonneLittre()->ArticlesLittre(g->monMot.EnUTF8()))
                if (!a.synonyme.empty()) {
                    g->maNote = UniChaine::DepuisUTF8(a.synonyme);
                    g->maSourceNote = UniChaine::DepuisUTF8(lexivor::DonneLittre()->DonneNom() + " (" +
                                                            lexivor::DonneLittre()->DonneDate() + ")");
                    g->monOptionNom = true;
                    break;
                }
    }
    // Counts words over all the groups without regard to case: one sense with "glad" and "happy"
    // and another with "Happy" give 2, not 3.
    std::set<std::u16string> vus;
    for (const Groupe& groupe : g->mesGroupes)
        for (const Mot& m : groupe.mots)
            vus.insert(std::u16string(m.texte.Minuscules().Vue()));
    g->monNombre = static_cast<int>(vus.size());
    return g;
}

// Marking needs the active flag, the display option and a marked text together. The text is tried
// word by word, then as a whole, which is what finds an expression of several words such as "de
// bonne humeur".
bool XMLGenerateurSynonymes::EstMarque(const UniChaine& mot) const {
    if (!monSurlignageActif || !(mesOptions & kAffichageSurligne) || monTexteMarque.EstVide())
        return false;
    for (const UniChaine& marque : monTexteMarque.Jetonise(u' ', false))
        if (marque.Egal(mot, UniChaine::kMalgrayCasse))
            return true;
    return monTexteMarque.Egal(mot, UniChaine::kMalgrayCasse);
}

UniChaine XMLGenerateurSynonymes::DonneXML(int variante) const {
    const bool antonymes = maPlace == kPlaceAntonymes;
    // Only variant 2 can give the whole page, and the option for the element alone overrules it;
    // any other variant gives the element without header or enclosing `ouvrage`.
    const bool entier = variante == 2 && !(mesOptions & kAffichageElementSeul);
    std::u16string xml;
    xml.reserve(4096);
    if (entier) {
        xml += lexivor::DonneEnteteXML(UniChaine(u"Synonymes.xsl")).Vue();
        xml += antonymes ? u"<ouvrage type=\"3\"" : u"<ouvrage type=\"2\"";
        AjouteAttributSyn(xml, u"langue", UniChaine::DepuisNombre(maLangue == kAnglais ? 2 : 1));
        xml += u" taille=\"100\">\n<titre>";
        xml += lexivor::EchappeXML(monMot).Vue();
        xml += u"</titre>\n";
    }
    xml += antonymes ? u"<antonymes" : u"<synonymes";
    AjouteAttributSyn(xml, u"mot", monMot);
    AjouteAttributSyn(xml, u"nombre", UniChaine::DepuisNombre(monNombre));
    if (!maSource.EstVide())
        AjouteAttributSyn(xml, u"source", maSource);
    xml += u">\n";
    // This link has no field, so it is the same for each sense and is built once.
    const UniChaine lienGroupe = lexivor::liens::DonneURL(DonneLienSimple(kLienGroupe));
    for (const Groupe& groupe : mesGroupes) {
        xml += u"<sens";
        if (!groupe.categorie.EstVide())
            AjouteAttributSyn(xml, u"categorie", groupe.categorie);
        AjouteAttributSyn(xml, u"lien", lienGroupe);
        xml += u">\n";
        for (const Mot& m : groupe.mots) {
            xml += antonymes ? u"<antonyme" : u"<synonyme";
            // The link carries the word's own text, which DonneChDansLien reads back from it.
            AjouteAttributSyn(xml, u"lien", lexivor::liens::DonneURL(DonneLien(kLienTexte, m.texte)));
            if (!m.relation.EstVide())
                AjouteAttributSyn(xml, u"relation", m.relation);
            if (m.wordnet)
                xml += u" wordnet=\"oui\"";
            if (m.derive)
                xml += u" derive=\"oui\"";
            if (EstMarque(m.texte))
                xml += u" marque=\"oui\"";
            xml += u'>';
            xml += lexivor::EchappeXML(m.texte).Vue();
            xml += antonymes ? u"</antonyme>\n" : u"</synonyme>\n";
        }
        xml += u"</sens>\n";
    }
    if (!maNote.EstVide() && !(mesOptions & kAffichageSansNote)) {
        xml += u"<note";
        AjouteAttributSyn(xml, u"source", maSourceNote);
        xml += u'>';
        xml += lexivor::EchappeXML(maNote).Vue();
        xml += u"</note>\n";
    }
    xml += antonymes ? u"</antonymes>\n" : u"</synonymes>\n";
    if (entier)
        xml += u"</ouvrage>\n";
    return UniChaine(std::move(xml));
}
