/*
 * Builds the page for a typed text: spelling suggestions and words with the same beginning when it
 * is a single word, or the state of each word when there are several. Cree does all the searching,
 * under one shared deadline for suggestions, and stores what it found; the count, the page and the
 * summary then just read it. Links are written and recognised through one table of names, and a
 * script link from the page comes back through DonneScriptLien to become a call.
 */
#include "lexivor/XMLGenerateurMultiMots.h"

#include "fondrel/Traduction.h"
#include "lexivor/CacheMots.h"
#include "lexivor/EcrivainPage.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ListesMots.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using GMM = XMLGenerateurMultiMots;

struct NomLienMM {
    std::u16string_view nom;
    GMM::eTypeLienMM type;
};

// Read in both directions: TypeDeMM searches by name, DonneLien by type, and each takes the first
// match, so names and types must both stay unique. The size has to follow the rows: too small does
// not compile, too large adds a row with an empty name.
constexpr std::array<NomLienMM, 12> kNomsMM{{
    {u"mm-ajoutdicoperso", GMM::kLienAjoutDicoPerso},
    {u"mm-definitions", GMM::kLienDefinitions},
    {u"mm-combi", GMM::kLienCombinatoire},
    {u"mm-synonymes", GMM::kLienSynonymes},
    {u"mm-antonymes", GMM::kLienAntonymes},
    {u"mm-definition", GMM::kLienDefinition},
    {u"mm-locution", GMM::kLienLocution},
    {u"mm-locutionmarquee", GMM::kLienLocutionMarquee},
    {u"mm-script", GMM::kLienScript},
    {u"mm-parametres", GMM::kLienParametres},
    {u"mm-inerte", GMM::kLienInerte},
    {u"mm-langue", GMM::kLienLangue},
}};

// Names are compared whole, so "mm-definition" and "mm-definitions" stay distinct.
GMM::eTypeLienMM TypeDeMM(const lexivor::liens::LienLu& lu) {
    for (const NomLienMM& n : kNomsMM)
        if (lu.nom.Vue() == n.nom)
            return n.type;
    return GMM::kLienAucun;
}

} // namespace

XMLGenerateurMultiMots::eTypeLienMM XMLGenerateurMultiMots::DonneTypeLien(const UniChaine& lien,
                                                                          std::vector<UniChaine>& champs) {
    // Emptied first, so that a link of no known type leaves no fields from an earlier call. The
    // number of fields is not checked: the caller must test it before indexing.
    champs.clear();
    std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    const eTypeLienMM type = lu ? TypeDeMM(*lu) : kLienAucun;
    if (type != kLienAucun)
        champs = std::move(lu->champs);
    return type;
}

// Parses the link again, independently of DonneTypeLien. An empty result means either a link that
// is not of this page or one without pairs.
lexivor::liens::Paires XMLGenerateurMultiMots::DonneClesValeurs(const UniChaine& lien) {
    std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || TypeDeMM(*lu) == kLienAucun)
        return {};
    return std::move(lu->paires);
}

// A type without a row in the table, such as kLienAucun, gives an empty string.
UniChaine XMLGenerateurMultiMots::DonneLien(eTypeLienMM type, const std::vector<UniChaine>& champs,
                                            const lexivor::liens::Paires& paires) {
    for (const NomLienMM& n : kNomsMM)
        if (n.type == type)
            return lexivor::liens::Construis(UniChaine(n.nom), champs, paires);
    return UniChaine();
}

// ---------------------------------------------------------------------------------------------------
// The suggestions object

namespace {

using SuggestionMM = XMLGenerateurMultiMots::Suggestion;

// These two words serve both as modes and as section names. The modes are tested by exclusion:
// each one switches off the other list, so an empty or unknown mode shows both.
constexpr std::u16string_view kModeOrthographe = u"orthographe";
constexpr std::u16string_view kModeProches = u"proches";

// The languages to search, in order: those of the mask that are loaded.
std::vector<eLangue> LanguesMM(unsigned masque) {
    std::vector<eLangue> langues;
    for (const eLangue l : {kFrancais, kAnglais})
        if (masque & (1u << l))
            langues.push_back(l);
    // A mask without either bit means both languages, French first. This comes before the unloaded
    // ones are removed, so a mask that names just an unloaded language gives an empty list instead
    // of falling back on the other.
    if (langues.empty())
        langues = {kFrancais, kAnglais};
    std::erase_if(langues, [](eLangue l) { return !lexivor::CacheMots::Pour(l); });
    return langues;
}

// A word the analyser does not know is still returned, with an empty fragment and category; the
// page then shows it without a link.
SuggestionMM SuggestionDe(const InterfaceAnalex& analyseur, const UniChaine& mot, eLangue langue) {
    SuggestionMM s{mot, {}, {}};
    if (const auto r = analyseur.DonneMotResultat(mot, nullptr, langue); r && !r->EstVide() &&
                                                                          !(r->DonneDrapeaux() & InterfaceAnalex_MotResultat::kMotInconnu)) {
        s.fragment = r->DonneFragmentEncode();
        s.categorie = r->DonneTexteCategorie();
    }
    return s;
}

// The spelling suggestions of a word, waited for until `limite`; false when they did not come.
bool SuggestionsMM(const InterfaceAnalex& analyseur, lexivor::CacheMots& cache, const UniChaine& mot,
                   std::chrono::steady_clock::time_point limite, std::vector<SuggestionMM>& sortie) {
    std::vector<UniChaine> suggestions;
    // Suggestions already in the cache are taken at once; the wait below is for those not ready
    // yet.
    bool pret = cache.DonneSuggestions(mot.Vue(), suggestions);
    if (!pret) {
        // `limite` is a point in time, not a length, so successive words share the same delay. If
        // 300 ms remain after the first word, the second waits 300 ms at most; once the time has
        // passed, there is no wait.
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        pret = reste.count() > 0 && cache.AttendsSuggestions(mot.Vue(), reste, suggestions);
    }
    for (const UniChaine& s : suggestions)
        sortie.push_back(SuggestionDe(analyseur, s, cache.DonneLangue()));
    return pret;
}

// Cuts at spaces, tabs, line ends and no-break spaces. Runs of them give no empty words, and
// punctuation stays attached to its word.
std::vector<UniChaine> MotsDuTexteMM(const UniChaine& texte) {
    std::vector<UniChaine> mots;
    std::u16string courant;
    for (const char16_t c : texte.Vue()) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00a0') {
            if (!courant.empty())
                mots.emplace_back(std::move(courant));
            // Needed after the move above, which leaves the string valid but with unspecified
            // content.
            courant.clear();
        } else {
            courant += c;
        }
    }
    if (!courant.empty())
        mots.emplace_back(std::move(courant));
    return mots;
}

// The link and category attributes are written when known and left out otherwise, never empty.
void EcrisSuggestionsMM(lexivor::EcrivainPage& page, const std::vector<SuggestionMM>& suggestions) {
    for (const SuggestionMM& s : suggestions) {
        lexivor::EcrivainPage::Attributs attributs;
        if (!s.fragment.EstVide())
            attributs.emplace_back(u"lien", lexivor::liens::DonneURL(GMM::DonneLien(GMM::kLienDefinitions, {s.fragment})));
        if (!s.categorie.EstVide())
            attributs.emplace_back(u"categorie", s.categorie);
        page.Element(u"suggestion", s.mot, attributs);
    }
}

UniChaine OuiNonMM(bool oui) {
    return UniChaine(oui ? u"oui" : u"non");
}

} // namespace

// Null when the text holds no word or no requested language is loaded. One word and several words
// follow separate paths and fill different members.
std::unique_ptr<XMLGenerateurMultiMots> XMLGenerateurMultiMots::Cree(const InterfaceAnalex& analyseur,
                                                                     const Demande& demande) {
    UniChaine texte = demande.texte;
    // An unknown-word lookup searches the text as typed.
    if (!demande.cinquiemeOption)
        InterfaceAnalex::NettoieVedette(texte);
    const std::vector<UniChaine> mots = MotsDuTexteMM(texte);
    const std::vector<eLangue> langues = LanguesMM(demande.masqueLangues);
    if (mots.empty() || langues.empty())
        return nullptr;
    std::unique_ptr<XMLGenerateurMultiMots> g(new XMLGenerateurMultiMots());
    g->monTexte = texte;
    // The search uses this language alone, the first one available; the page offers the other
    // through a link. front() relies on the test for an empty list above.
    g->maLangue = langues.front();
    g->monMode = demande.parametreA;
    // An unreadable number leaves the default in place. The value is bounded while still unsigned,
    // so 0 becomes 1 and a huge number becomes kNombreProchesMax instead of turning negative in
    // the cast.
    if (const auto n = lexivor::liens::LisNombre(demande.parametreB))
        g->monNombreProches = static_cast<int>(std::clamp<std::uint32_t>(*n, 1, kNombreProchesMax));
    g->maPremiereOption = demande.premiereOption && mots.size() == 1;
    // Not null here: LanguesMM has removed the languages without a cache.
    const auto cache = lexivor::CacheMots::Pour(g->maLangue);
    const auto limite = std::chrono::steady_clock::now() + kDelaiSuggestions;
    if (mots.size() == 1) {
        // In the "proches" mode no spelling is asked for, so monCoupe keeps its initial value.
        if (g->monMode.Vue() != kModeProches)
            g->monCoupe = !SuggestionsMM(analyseur, *cache, mots[0], limite, g->mesSuggestions);
        if (g->monMode.Vue() != kModeOrthographe) {
            lexivor::IndexFormes::LimitesListe limites;
            // One more than wanted, because the word itself can be among those that start with it
            // and is skipped below: for 10 words, 11 are asked and 10 remain.
            limites.maximum = static_cast<std::size_t>(g->monNombreProches) + 1;
            limites.duree = std::chrono::milliseconds(100);
            const lexivor::ListeMots liste =
                lexivor::ChercheListeMots(g->maLangue, lexivor::IndexFormes::eListe::kCommencePar, mots[0].Vue(), limites);
            for (const lexivor::MotListe& m : liste.mots) {
                // Stops the extra word from being shown when the typed word was not in the list.
                if (static_cast<int>(g->mesProches.size()) >= g->monNombreProches)
                    break;
                if (!m.forme.Egal(mots[0]))
                    g->mesProches.push_back(SuggestionDe(analyseur, m.forme, g->maLangue));
            }
        }
        return g;
    }
    // Several words: each alone; every missing suggestion is asked before waiting for the first.
    for (const UniChaine& mot : mots)
        cache->DemandeSuggestions(mot.Vue());
    // Results keep the order of the text, and a word typed twice appears twice.
    for (const UniChaine& mot : mots) {
        MotDuTexte m;
        m.mot = mot;
        const auto r = analyseur.DonneMotResultat(mot, nullptr, g->maLangue);
        m.connu = r && !r->EstVide() && !(r->DonneDrapeaux() & InterfaceAnalex_MotResultat::kMotInconnu);
        // A known word does not wait for its suggestions, which leaves the shared time to the
        // unknown ones.
        if (m.connu) {
            m.fragment = r->DonneFragmentEncode();
            m.categorie = r->DonneTexteCategorie();
        } else if (!SuggestionsMM(analyseur, *cache, mot, limite, m.suggestions)) {
            // One late word marks the whole result as cut short; the words after it are still
            // handled.
            g->monCoupe = true;
        }
        g->mesMots.push_back(std::move(m));
    }
    return g;
}

// With several words, each counts as one result, known or not, and their suggestions are not
// added.
int XMLGenerateurMultiMots::DonneNbResultats() const {
    if (EstPlusieursMots())
        return static_cast<int>(mesMots.size());
    return static_cast<int>(mesSuggestions.size() + mesProches.size());
}

UniChaine XMLGenerateurMultiMots::DonneXML(int) const {
    lexivor::EcrivainPage page;
    const int nombre = DonneNbResultats();
    page.Entete(u"MotInconnu.xsl", 15, maLangue, maVariante,
                InterfaceAnalex::DonneTitreOuvrage(10, nombre, monTexte, maLangue));
    page.Ouvre(u"motinconnu", {{u"texte", monTexte},
                               {u"nombre", lexivor::EcrivainPage::Nombre(nombre)},
                               {u"plusieurs", OuiNonMM(EstPlusieursMots())},
                               {u"disponible", OuiNonMM(monDisponible)}});
    const UniChaine langue = lexivor::EcrivainPage::Nombre(maLangue);
    if (EstPlusieursMots()) {
        for (const MotDuTexte& m : mesMots) {
            lexivor::EcrivainPage::Attributs attributs{{u"connu", OuiNonMM(m.connu)}};
            // The choice rests on the fragment, which both lookup links need; a word without one
            // gets the link that adds it to the personal dictionary, with the language as a
            // number.
            if (!m.fragment.EstVide()) {
                attributs.emplace_back(u"lien", lexivor::liens::DonneURL(DonneLien(kLienDefinitions, {m.fragment})));
                attributs.emplace_back(u"synonymes",
                                       lexivor::liens::DonneURL(DonneLien(kLienSynonymes, {m.fragment, m.mot})));
            } else {
                attributs.emplace_back(u"ajout", lexivor::liens::DonneURL(DonneLien(kLienAjoutDicoPerso, {m.mot, langue})));
            }
            page.Ouvre(u"mot", attributs);
            page.Element(u"texte", m.mot);
            EcrisSuggestionsMM(page, m.suggestions);
            page.Ferme(u"mot");
        }
    } else {
        // The same tests as in Cree, so a list that was not searched has no section, while one
        // searched in vain has an empty section.
        if (monMode.Vue() != kModeProches) {
            page.Ouvre(u"orthographe", {{u"coupee", OuiNonMM(monCoupe)}});
            EcrisSuggestionsMM(page, mesSuggestions);
            page.Ferme(u"orthographe");
        }
        if (monMode.Vue() != kModeOrthographe) {
            page.Ouvre(u"proches");
            EcrisSuggestionsMM(page, mesProches);
            page.Ferme(u"proches");
        }
        page.Lien(DonneLien(kLienAjoutDicoPerso, {monTexte, langue}), _Tr("Ajouter au dictionnaire personnel"));
        // Each use of the link doubles the list, 10 then 20, until the maximum, after which the
        // number no longer changes.
        const UniChaine plus = lexivor::EcrivainPage::Nombre(std::min(monNombreProches * 2, kNombreProchesMax));
        // The mode words and the number range are those Cree accepts, so the request can be made
        // again from the link.
        page.Lien(DonneLien(kLienParametres, {}, {{UniChaine(u"mode"), UniChaine(kModeProches)}, {UniChaine(u"nombre"), plus}}),
                  _Tr("Plus de mots proches"));
        page.Lien(DonneLien(kLienParametres, {}, {{UniChaine(u"mode"), UniChaine(kModeOrthographe)},
                                                   {UniChaine(u"nombre"), lexivor::EcrivainPage::Nombre(monNombreProches)}}),
                  _Tr("Suggestions orthographiques seules"));
        // A script link: DonneScriptLien reads its `section` pair back and turns it into the call
        // that shows that section.
        page.Lien(DonneLien(kLienScript, {}, {{UniChaine(u"section"), UniChaine(kModeProches)}}), _Tr("Aller aux mots proches"));
    }
    // Any language other than French offers French.
    const eLangue autre = maLangue == kFrancais ? kAnglais : kFrancais;
    page.Lien(DonneLien(kLienLangue, {}, {{UniChaine(u"langue"), lexivor::EcrivainPage::Nombre(autre)}}),
              autre == kAnglais ? _Tr("Chercher en anglais") : _Tr("Chercher en français"));
    page.Ferme(u"motinconnu");
    page.Ferme(u"ouvrage");
    return page.DonneXML();
}

// A one-element summary of the request and its outcome, with the mode as it was received and the
// number of close words after bounding.
UniChaine XMLGenerateurMultiMots::DonneXMLPrecisions() const {
    lexivor::EcrivainPage precisions;
    precisions.Element(u"precisions", UniChaine(),
                       {{u"texte", monTexte},
                        {u"langue", lexivor::EcrivainPage::Nombre(maLangue)},
                        {u"mode", monMode},
                        {u"proches", lexivor::EcrivainPage::Nombre(monNombreProches)},
                        {u"nombre", lexivor::EcrivainPage::Nombre(DonneNbResultats())},
                        {u"coupee", OuiNonMM(monCoupe)},
                        {u"delai", lexivor::EcrivainPage::Nombre(kDelaiSuggestions.count())}});
    return precisions.DonneXML();
}

// Empty for a link that is not a script link or that names no known section. For section "proches"
// it gives a quillane.montreSection call with that word as its argument.
UniChaine XMLGenerateurMultiMots::DonneScriptLien(const UniChaine& lien) const {
    std::vector<UniChaine> champs;
    if (DonneTypeLien(lien, champs) != kLienScript)
        return UniChaine();
    // A pair with another key or an unknown section is passed over, and the first valid one
    // decides.
    for (const auto& [cle, valeur] : DonneClesValeurs(lien)) {
        // Only the page's own sections: the value goes into the script as a literal all the same.
        if (cle == UniChaine(u"section") &&
            (valeur.Vue() == kModeOrthographe || valeur.Vue() == kModeProches || valeur.Vue() == u"mots"))
            return UniChaine(u"quillane.montreSection(") + lexivor::EnLitteralScript(valeur) + UniChaine(u");");
    }
    return UniChaine();
}
