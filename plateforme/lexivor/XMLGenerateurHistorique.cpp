/*
 * Makes the XML of a word's history page and of the bubble shown for its word links, and also
 * writes and reads those links. Texts, origin and family are gathered once, when the object is
 * made: Cree reads the texts, hands them to DepuisTextes and then adds the family. DonneXML
 * afterwards writes from those members alone. The bubble takes a different path: it looks up
 * everything afresh from the fragment in its link and uses none of the page's state.
 */
#include "lexivor/XMLGenerateurHistorique.h"

#include "lexivor/LiensPages.h"

#include "fondrel/Traduction.h"
#include "lexivor/DicoDiacro.h"
#include "lexivor/EcrivainPage.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/TablesDerivees.h"

#include <algorithm>
#include <tuple>

#include <optional>

namespace {

constexpr std::u16string_view kNomMotHist = u"hist-mot";
constexpr std::u16string_view kNomInerteHist = u"hist-inerte";

// Strict on shape, so that callers can index the fields unchecked: kLienMot guarantees exactly two
// fields, the first "0" or "1" and the second not empty. A key-value pair anywhere, or a field on
// the inert link, gives kLienAucun.
int TypeDeHist(const lexivor::liens::LienLu& lu) {
    if (!lu.paires.empty())
        return XMLGenerateurHistorique::kLienAucun;
    if (lu.nom.Vue() == kNomInerteHist && lu.champs.empty())
        return XMLGenerateurHistorique::kLienInerte;
    if (lu.nom.Vue() == kNomMotHist && lu.champs.size() == 2 && !lu.champs[1].EstVide() &&
        (lu.champs[0] == UniChaine(u"0") || lu.champs[0] == UniChaine(u"1")))
        return XMLGenerateurHistorique::kLienMot;
    return XMLGenerateurHistorique::kLienAucun;
}

} // namespace

int XMLGenerateurHistorique::DonneTypeLien(const UniChaine& lien) {
    const std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    return lu ? TypeDeHist(*lu) : kLienAucun;
}

UniChaine XMLGenerateurHistorique::DonneFragmentDansLien(const UniChaine& lien, bool* versDefinitions) {
    const std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    const bool mot = lu && TypeDeHist(*lu) == kLienMot;
    // Written on every call that passes a pointer, so the caller never keeps an old value: another
    // kind of link sets it to false. Testing `mot` first also keeps an unreadable link from being
    // dereferenced.
    if (versDefinitions)
        *versDefinitions = mot && lu->champs[0] == UniChaine(u"1");
    return mot ? lu->champs[1] : UniChaine();
}

// The fragment must not be empty: TypeDeHist refuses a word link whose second field is empty.
UniChaine XMLGenerateurHistorique::DonneLienMot(const UniChaine& fragment, bool versDefinitions) {
    return lexivor::liens::Construis(UniChaine(kNomMotHist),
                                     {UniChaine(versDefinitions ? u"1" : u"0"), fragment});
}

UniChaine XMLGenerateurHistorique::DonneLienInerte() {
    return lexivor::liens::Construis(UniChaine(kNomInerteHist));
}

// ---------------------------------------------------------------------------------------------------
// The page

namespace {

using lexivor::EcrivainPage;
using lexivor::TextesOuvrage;

// The words of the family whose history the page links to, at most.
constexpr std::size_t kMotsFamilleHistorique = 24;

// The key for every dictionary lookup here. The count, the page and the bubble share it, so they
// speak of the same entry; a result without a lemma falls back on the word itself.
const UniChaine& LemmeHistorique(const InterfaceAnalex_MotResultat& mot) {
    return mot.DonneLemme().EstVide() ? mot.DonneMot() : mot.DonneLemme();
}

// The origin languages (nearest first, by name) and the birth the origins dictionary gives.
std::pair<UniChaine, UniChaine> OrigineHistorique(eLangue langue, const UniChaine& lemme) {
    const auto dico = diacro::DicoDiacroPub::Commun();
    std::vector<EntreeEtymologie> entrees;
    dico->DonneEtymologies(langue, lemme, entrees);
    UniChaine langues;
    for (const EntreeEtymologie& e : entrees) {
        const UniChaine nom = dico->DonneNomLangue(e.langueOrigine);
        // Skipped before the separator is added, so a language without a name leaves no gap:
        // "latin", "", "grec" gives "latin, grec".
        if (nom.EstVide())
            continue;
        if (!langues.EstVide())
            langues += UniChaine(u", ");
        langues += nom;
    }
    return {langues, dico->DonneNaissance(langue, lemme)};
}

} // namespace

// Gives no element or one. It is a vector so that Compte and DonneXML treat it like the longer
// lists DepuisTextes may receive.
std::vector<TextesOuvrage> XMLGenerateurHistorique::LisTextes(eLangue langue, const UniChaine& lemme) {
    std::vector<TextesOuvrage> textes;
    if (auto t = lexivor::ServicesOuvrages::DonneTextesOuvrageLangue(langue, lemme.EnUTF8()))
        textes.push_back(std::move(*t));
    return textes;
}

// Three attestations, one plain text and an etymology make 5. Origin and family do not count, nor
// do the options: a page that starts at a later attestation still announces the full number.
int XMLGenerateurHistorique::Compte(const std::vector<TextesOuvrage>& textes) {
    int nombre = 0;
    for (const TextesOuvrage& t : textes)
        nombre += static_cast<int>(t.historique.size() + t.textesBruts.size()) + (t.etymologie.empty() ? 0 : 1);
    return nombre;
}

int XMLGenerateurHistorique::DonneNbHistorique(const InterfaceAnalex_MotResultat& mot) {
    return mot.EstVide() ? 0 : Compte(LisTextes(mot.DonneLangue(), LemmeHistorique(mot)));
}

std::unique_ptr<XMLGenerateurHistorique> XMLGenerateurHistorique::DepuisTextes(const InterfaceAnalex_MotResultat& mot,
                                                                               std::vector<TextesOuvrage> textes,
                                                                               const Options& options) {
    if (mot.EstVide())
        return nullptr;
    std::unique_ptr<XMLGenerateurHistorique> g(new XMLGenerateurHistorique());
    g->maLangue = mot.DonneLangue();
    g->monMot = LemmeHistorique(mot);
    g->monFragment = mot.DonneFragmentEncode();
    g->mesTextes = std::move(textes);
    g->mesOptions = options;
    // Needs maLangue and monMot, set just above.
    std::tie(g->mesLangues, g->maNaissance) = OrigineHistorique(g->maLangue, g->monMot);
    // A count of 0 is not enough to give up: an origin language or a birth alone still makes a
    // page. The family plays no part, as Cree adds it later.
    if (Compte(g->mesTextes) == 0 && g->mesLangues.EstVide() && g->maNaissance.EstVide())
        return nullptr;
    return g;
}

std::unique_ptr<XMLGenerateurHistorique> XMLGenerateurHistorique::Cree(const InterfaceAnalex_MotResultat& mot,
                                                                       const InterfaceAnalex& analyseur,
                                                                       const Options& options) {
    // Tested here as well as in DepuisTextes, because the arguments below already read the texts
    // of the word.
    if (mot.EstVide())
        return nullptr;
    auto g = DepuisTextes(mot, LisTextes(mot.DonneLangue(), LemmeHistorique(mot)), options);
    if (!g)
        return g;
    // The family when its tables are ready: the page never waits for their building.
    const auto tables = lexivor::TablesDerivees::DonneSiPretes();
    if (!tables)
        return g;
    const std::string lemme = g->monMot.EnUTF8();
    std::vector<std::string> mots;
    for (const lexivor::FamilleDerivee& f : tables->DonneFamilles(g->maLangue, lemme)) {
        // The base goes in front of its derived words, so it is among the first to get a place
        // under the limit. Families may overlap; repeats are dropped below.
        mots.push_back(f.base);
        mots.insert(mots.end(), f.mots.begin(), f.mots.end());
    }
    for (const std::string& m : mots) {
        // Counts the words kept, not those tried: a repeat, the lemma itself or a word without a
        // result uses up none of the 24 places.
        if (g->maFamille.size() >= kMotsFamilleHistorique)
            break;
        const UniChaine texte = UniChaine::DepuisUTF8(m);
        if (m == lemme || std::any_of(g->maFamille.begin(), g->maFamille.end(),
                                      [&](const auto& deja) { return deja.first == texte; }))
            continue;
        // A word the analyser does not find is left out, since its link is built from the fragment
        // of the result.
        if (const auto resultat = analyseur.DonneMotResultat(texte, nullptr, g->maLangue))
            if (!resultat->EstVide())
                g->maFamille.emplace_back(texte, resultat->DonneFragmentEncode());
    }
    return g;
}

int XMLGenerateurHistorique::DonneNbResultats() const {
    return Compte(mesTextes);
}

// Elements are written in a fixed order, each Ouvre matched by its Ferme before the next sibling
// starts. Empty parts are left out rather than written empty.
UniChaine XMLGenerateurHistorique::DonneXML() const {
    EcrivainPage page;
    const bool diaporama = maVariante == XMLGenerateurOuvrage::VarianteDiaporama();
    const int nombre = DonneNbResultats();
    const bool datee = maLangue != kAnglais;
    page.Entete(u"Historique.xsl", 9, maLangue, maVariante, InterfaceAnalex::DonneTitreOuvrage(8, nombre, monMot, maLangue));
    page.Ouvre(u"historique", {{u"mot", monMot},
                               {u"nombre", EcrivainPage::Nombre(nombre)},
                               {u"datee", UniChaine(datee ? u"oui" : u"non")}});
    if (!mesLangues.EstVide() || !maNaissance.EstVide())
        page.Element(u"origine", UniChaine(), {{u"langues", mesLangues}, {u"naissance", maNaissance}});
    // Raised to 1 before the cast: a negative value would become a huge size_t and lift the limit.
    const std::size_t parDiapositive =
        static_cast<std::size_t>(std::max(1, mesOptions.parDiapositive));
    for (const TextesOuvrage& t : mesTextes) {
        const UniChaine source = UniChaine::DepuisUTF8(t.source.DonneLibelle());
        if (!t.etymologie.empty()) {
            if (diaporama)
                page.Ouvre(u"diapositive", {{u"titre", _Tr("Étymologie")}});
            page.Element(u"etymologie", t.etymologie, {{u"source", source}});
            if (diaporama)
                page.Ferme(u"diapositive");
        }
        // Applies to the attestations of each text separately; etymologies and plain texts are
        // still written. With 2, a text of five attestations shows indexes 2, 3 and 4. A negative
        // value counts as 0, and one past the end shows no century.
        const std::size_t premier = static_cast<std::size_t>(std::max(0, mesOptions.premier));
        for (std::size_t i = premier; i < t.historique.size(); ++i) {
            const lexivor::AttestationOuvrage& a = t.historique[i];
            const UniChaine siecle = UniChaine::DepuisUTF8(a.siecle);
            if (diaporama)
                page.Ouvre(u"diapositive", {{u"titre", siecle}});
            page.Ouvre(u"siecle", {{u"nom", siecle}, {u"source", source}});
            // The limit holds in the slideshow alone: with 3 per slide, a century of seven
            // citations shows the first three there and all seven in the other variants.
            for (std::size_t c = 0; c < a.citations.size() && (!diaporama || c < parDiapositive); ++c)
                page.Element(u"citation", a.citations[c].texte, EcrivainPage::AttributsCitation(a.citations[c]));
            page.Ferme(u"siecle");
            if (diaporama)
                page.Ferme(u"diapositive");
        }
        for (const std::string& brut : t.textesBruts)
            page.Element(u"texte-brut", brut, {{u"source", source}});
    }
    if (!datee)
        page.Element(u"sansdates", _Tr("Les étymologies de GCIDE ne sont pas datées : l'histoire de ce mot "
                                       "ne donne pas de siècles."));
    if (!maFamille.empty() && !mesOptions.formeCourte) {
        page.Ouvre(u"famille");
        for (const auto& [mot, fragment] : maFamille)
            page.Lien(DonneLienMot(fragment, false), mot);
        page.Ferme(u"famille");
    }
    // The flag true makes this link open the definitions, where the family links above open a
    // history.
    if (!monFragment.EstVide())
        page.Lien(DonneLienMot(monFragment, true), _Tr("Définitions"));
    page.Ferme(u"historique");
    page.Ferme(u"ouvrage");
    return page.DonneXML();
}

// Both kinds of word link get a bubble, as the definitions flag is not asked for. An empty string
// means no bubble: another kind of link, a fragment that does not decode, or a word without
// origin, birth or etymology.
UniChaine XMLGenerateurHistorique::DonneXMLPhylactere(const UniChaine& lien) const {
    const UniChaine fragment = DonneFragmentDansLien(lien);
    if (fragment.EstVide())
        return UniChaine();
    InterfaceAnalex_MotResultat mot;
    try {
        mot = InterfaceAnalex_MotResultat::DepuisFragment(fragment);
    } catch (const std::exception&) {
        // A link is outside input: one that does not decode has no bubble.
        return UniChaine();
    }
    const UniChaine& lemme = LemmeHistorique(mot);
    const auto [langues, naissance] = OrigineHistorique(mot.DonneLangue(), lemme);
    std::string etymologie;
    // The first etymology that is not empty is kept.
    for (const TextesOuvrage& t : LisTextes(mot.DonneLangue(), lemme))
        if (etymologie.empty())
            etymologie = t.etymologie;
    if (langues.EstVide() && naissance.EstVide() && etymologie.empty())
        return UniChaine();
    EcrivainPage bulle;
    bulle.Ouvre(u"phylactere", {{u"mot", lemme}});
    if (!langues.EstVide() || !naissance.EstVide())
        bulle.Element(u"origine", UniChaine(), {{u"langues", langues}, {u"naissance", naissance}});
    if (!etymologie.empty())
        bulle.Element(u"etymologie", etymologie);
    bulle.Ferme(u"phylactere");
    return bulle.DonneXML();
}
