/*
 * Turns the words found by an advanced search into pages: filters them, sorts them, cuts out one
 * page and writes it as XML or as a script call that carries the grid. DonneXML and
 * DonneJavaScript both take their words from DonnePage, which reads this copy's options, and hand
 * them to DonneXMLGrille. Copies share the words, the headword table and the stop flags, while
 * each has its own options. Only DonneJavaScript passes a stop marker down, so a page written by
 * DonneXML runs to its end whatever the flag says.
 */
#include "lexivor/ResultatsRechercheAvancee.h"

#include "fondrel/InfoUniCaractere.h"
#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/LecturesAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"

#include <algorithm>
#include <mutex>
#include <numeric>

struct ResultatsRechercheAvancee::Donnees {
    CritereRechercheAvancee::Pointeur criteres; // a copy, never changed
    eLangue langue = kFrancais;
    std::vector<UniChaine> mots;
    bool interrompue = false;
    // Which words are headwords (1) or other forms (0): read on the first page that shows headwords
    // only, once for every copy; empty until then.
    mutable std::mutex mutexCanoniques;
    // Mutable because the copies hold Donnees as const. The table counts as ready when its size
    // equals that of `mots`, so it must never be stored half filled.
    mutable std::vector<std::uint8_t> canoniques;
};

struct ResultatsRechercheAvancee::Interruption {
    // A count and not a flag, since several copies sharing it may lay out pages at the same time.
    std::atomic<int> enCours{0};
    std::atomic<bool> arret{false};
};

namespace {

using RRA = ResultatsRechercheAvancee;

const UniChaine& Valeur(const CritereRechercheAvancee::OptionsAffichage& options, const UniChaine& cle) {
    // A static empty string lets a missing key be answered by reference too. A reference to a
    // value found lasts only until that option changes.
    static const UniChaine kVide;
    const UniChaine* v = options.Trouve(cle);
    return v ? *v : kVide;
}

// A positive number of a link or an option; `defaut` for anything else.
long Nombre(const UniChaine& texte, long defaut) {
    const std::u16string& s = texte.u16();
    // Nine digits at most, so the result (999999999 or less) fits a 32-bit long and the loop
    // cannot overflow.
    if (s.empty() || s.size() > 9)
        return defaut;
    long n = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9')
            return defaut;
        n = n * 10 + (c - u'0');
    }
    // Zero gives the default as well, which lets DonnePage divide by the page size without a test.
    return n > 0 ? n : defaut;
}

bool NonAlpha(const UniChaine& mot) {
    return std::any_of(mot.u16().begin(), mot.u16().end(),
                       [](char16_t c) { return !EstLettre(c); });
}

UniChaine Attribut(const char16_t* nom, const UniChaine& valeur) {
    // The leading space lets calls be chained after a tag name. Only the value is escaped, so
    // `nom` has to be a literal that is already valid XML.
    return UniChaine(u" ") + UniChaine(nom) + UniChaine(u"=\"") + lexivor::EchappeXML(valeur) + UniChaine(u"\"");
}

// A headword of the language's lexicon: the lemma of one of the readings of an entry (for English,
// WordNet's lemmas too, "ice cream"). The words found are the dictionary's own forms: the spelling
// is not asked again.
bool EstFormeCanonique(const lexivor::ModuleLangue& module, const UniChaine& mot) {
    const auto lectures = lexivor::LecturesFormeCorrecte(module, mot, 0);
    return std::any_of(lectures.begin(), lectures.end(), [&](const InterfaceAnalex_MotResultat& l) {
        // A reading with entry number 0 does not count, even when its lemma is the word itself.
        return l.DonneNumeroEntree() != 0 && l.DonneLemme() == mot;
    });
}

// Ends a page generation, whatever the way out.
struct Generation {
    // A reference: the counter must outlive this object.
    std::atomic<int>& compteur;
    explicit Generation(std::atomic<int>& c) : compteur(c) { ++compteur; }
    ~Generation() { --compteur; }
};

} // namespace

// Both pointers are set even without a search, so the other methods use them without a null test.
ResultatsRechercheAvancee::ResultatsRechercheAvancee()
    : mesDonnees(std::make_shared<Donnees>()), monInterruption(std::make_shared<Interruption>()) {}

ResultatsRechercheAvancee::ResultatsRechercheAvancee(const CritereRechercheAvancee::Pointeur& criteres, eLangue langue,
                                                     std::vector<UniChaine> mots, const OptionsRequete& requete,
                                                     const OptionsAffichage& affichage, bool interrompue)
    : monInterruption(std::make_shared<Interruption>()), mesOptionsAffichage(affichage), mesOptionsRequete(requete),
      monValide(true) {
    // Filled through a non-const pointer first; once in `mesDonnees` the content is reached as
    // const only.
    auto donnees = std::make_shared<Donnees>();
    donnees->criteres = criteres ? criteres->Copie() : nullptr;
    donnees->langue = langue;
    donnees->mots = std::move(mots);
    donnees->interrompue = interrompue;
    mesDonnees = std::move(donnees);
}

ResultatsRechercheAvancee::ResultatsRechercheAvancee(const ResultatsRechercheAvancee& autre) = default;
// Assignment takes over the other's stop flags too: a stop asked of the former set no longer
// reaches this object.
ResultatsRechercheAvancee& ResultatsRechercheAvancee::operator=(const ResultatsRechercheAvancee& autre) = default;
ResultatsRechercheAvancee::~ResultatsRechercheAvancee() = default;

long ResultatsRechercheAvancee::NbTotalResultat() const {
    return static_cast<long>(mesDonnees->mots.size());
}

bool ResultatsRechercheAvancee::EstInterrompue() const {
    return mesDonnees->interrompue;
}

eLangue ResultatsRechercheAvancee::DonneLangue() const {
    return mesDonnees->langue;
}

const std::vector<UniChaine>& ResultatsRechercheAvancee::DonneMots() const {
    return mesDonnees->mots;
}

void ResultatsRechercheAvancee::MetsOptions(const OptionsAffichage& affichage, const OptionsRequete& requete) {
    mesOptionsAffichage = affichage;
    mesOptionsRequete = requete;
}

bool ResultatsRechercheAvancee::EstEnExecutionDeRequete() const {
    // True while any copy sharing the flags runs DonneJavaScript for a page; DonneXML is not
    // counted.
    return monInterruption->enCours.load() > 0;
}

void ResultatsRechercheAvancee::InterrompreBrusquement() {
    // Only raises the flag. The loops of a running generation notice it at their next check, and
    // it stays raised until DonneJavaScript lays out another page.
    monInterruption->arret.store(true);
}

bool ResultatsRechercheAvancee::DoitInterrompreBrusquement() const {
    return monInterruption->arret.load();
}

long ResultatsRechercheAvancee::NbResultatsAffichables() const {
    long page = 1, pages = 0;
    OptionsAffichage tout = mesOptionsAffichage;
    tout[kOptionAffichageRAParPage] = UniChaine::DepuisNombre(std::numeric_limits<int>::max() / 2);
    ResultatsRechercheAvancee copie(*this);
    copie.mesOptionsAffichage = tout;
    return static_cast<long>(copie.DonnePage(page, pages, nullptr).size());
}

const std::vector<std::uint8_t>* ResultatsRechercheAvancee::DonneCanoniques(bool* arretee) const {
    const Donnees& d = *mesDonnees;
    // Held during the whole computation: a second copy asking meanwhile waits, then finds the
    // table ready. The pointer returned is read after the lock is released, which works because a
    // complete table is not written again.
    const std::lock_guard verrou(d.mutexCanoniques);
    // Written once, then only read.
    if (d.canoniques.size() == d.mots.size())
        return &d.canoniques;
    // Built aside and moved in only when complete, so a stop leaves the shared table empty and the
    // next request starts over.
    std::vector<std::uint8_t> canoniques(d.mots.size(), 0);
    const std::shared_ptr<const lexivor::ModuleLangue> module = lexivor::DonneModule(d.langue);
    if (module) {
        // The check also falls on index 0, so a stop already asked costs no analysis.
        for (std::size_t i = 0; i < d.mots.size(); ++i) {
            // Each word is analysed: the stop is read often.
            if (arretee && i % 64 == 0 && monInterruption->arret.load()) {
                *arretee = true;
                return nullptr;
            }
            canoniques[i] = EstFormeCanonique(*module, d.mots[i]) ? 1 : 0;
        }
    }
    d.canoniques = std::move(canoniques);
    return &d.canoniques;
}

// The order matters: filter, sort, reverse, then cut. `page` and `pages` are outputs only, the
// page wanted being read from the options; when stopped they are left as they were.
std::vector<const UniChaine*> ResultatsRechercheAvancee::DonnePage(long& page, long& pages, bool* arretee) const {
    const std::uint64_t* nonAlpha = mesOptionsRequete.Trouve(rdico::AccepteNonAlpha);
    // Without the option such words are accepted; only an explicit 0 drops them.
    const bool accepteNonAlpha = !nonAlpha || *nonAlpha != 0;
    const std::uint64_t* canonique = mesOptionsRequete.Trouve(rdico::SlmtFormeCanonique);
    const std::vector<std::uint8_t>* canoniques = nullptr;
    if (canonique && *canonique != 0) {
        canoniques = DonneCanoniques(arretee);
        // Null means stopped, which cannot happen when `arretee` is null.
        if (!canoniques)
            return {};
    }
    // Pointers into the shared list, not copies: sorting moves pointers only, and they hold as
    // long as `mesDonnees` does.
    std::vector<const UniChaine*> mots;
    mots.reserve(mesDonnees->mots.size());
    std::size_t pas = 0;
    for (std::size_t i = 0; i < mesDonnees->mots.size(); ++i) {
        const UniChaine& m = mesDonnees->mots[i];
        if (arretee && ++pas % 1024 == 0 && monInterruption->arret.load()) {
            *arretee = true;
            return {};
        }
        // The headword table is indexed by position in the full list, so this test has to come
        // before sorting.
        if ((accepteNonAlpha || !NonAlpha(m)) && (!canoniques || (*canoniques)[i]))
            mots.push_back(&m);
    }
    // Any value other than the two tested below, such as an unknown one from a link, keeps the
    // order in which the search gave the words.
    const UniChaine& tri = Valeur(mesOptionsAffichage, kOptionAffichageRATriAppliquay);
    const bool decroissant = Valeur(mesOptionsAffichage, kOptionAffichageRAOrdreTri) == kOrdreDecroissant;
    if (tri == kTriLongueur) {
        // Stable, so words of equal length keep their former order.
        std::stable_sort(mots.begin(), mots.end(), [](const UniChaine* a, const UniChaine* b) {
            return a->u16().size() < b->u16().size();
        });
    } else if (tri == kTriFin) {
        std::stable_sort(mots.begin(), mots.end(), [](const UniChaine* a, const UniChaine* b) {
            // Compares from the last character backwards, which groups words by ending: "sable"
            // comes just before "table", as they differ only at the last step, s before t.
            return std::lexicographical_compare(a->u16().rbegin(), a->u16().rend(), b->u16().rbegin(), b->u16().rend());
        });
    }
    if (decroissant)
        std::reverse(mots.begin(), mots.end());
    const long parPage = Nombre(Valeur(mesOptionsAffichage, kOptionAffichageRAParPage), kParPageDefaut);
    // Rounds up: 250 words at 100 a page give (250 + 99) / 100 = 3 pages, and no word gives 0.
    pages = (static_cast<long>(mots.size()) + parPage - 1) / parPage;
    // The upper bound is at least 1 because std::clamp needs ordered bounds. With 3 pages, a
    // request for page 7 gives page 3; with none, the page is 1.
    page = std::clamp(Nombre(Valeur(mesOptionsAffichage, kOptionAffichageRAPageCourante), 1), 1L, std::max(pages, 1L));
    // Page 3 of 250 words at 100 a page starts at 200, and its end, 300, is cut to 250. An empty
    // list gives an empty range.
    const std::size_t debut = std::min(mots.size(), static_cast<std::size_t>((page - 1) * parPage));
    const std::size_t fin = std::min(mots.size(), debut + static_cast<std::size_t>(parPage));
    return std::vector<const UniChaine*>(mots.begin() + debut, mots.begin() + fin);
}

UniChaine ResultatsRechercheAvancee::DonneXMLGrille(const std::vector<const UniChaine*>& mots, long page,
                                                   long pages) const {
    UniChaine xml(u"<grille");
    xml += Attribut(u"page", UniChaine::DepuisNombre(page));
    xml += Attribut(u"pages", UniChaine::DepuisNombre(pages));
    const UniChaine& tri = Valeur(mesOptionsAffichage, kOptionAffichageRATriAppliquay);
    xml += Attribut(u"tri", tri.EstVide() ? kTriAlphabetique : tri);
    const UniChaine& ordre = Valeur(mesOptionsAffichage, kOptionAffichageRAOrdreTri);
    xml += Attribut(u"ordre", ordre.EstVide() ? kOrdreCroissant : ordre);
    xml += UniChaine(u">");
    for (const UniChaine* m : mots) {
        // Made from the word alone, without analysis, just to obtain the encoded fragment that the
        // link carries.
        const InterfaceAnalex_MotResultat mot(mesDonnees->langue, *m, *m, UniChaine(), 0, 0);
        xml += UniChaine(u"<mot") + Attribut(u"lien", UniChaine(u"quildico:") + DonneLienMot(mot.DonneFragmentEncode())) +
               UniChaine(u">") + lexivor::EchappeXML(*m) + UniChaine(u"</mot>");
    }
    xml += UniChaine(u"</grille>");
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneXML() const {
    long page = 1, pages = 0;
    const std::vector<const UniChaine*> mots = DonnePage(page, pages, nullptr);
    UniChaine xml = lexivor::DonneEnteteXML(UniChaine(u"resultats.xsl"));
    xml += UniChaine(u"<page><resultats");
    xml += Attribut(u"langue", UniChaine::DepuisNombre(mesDonnees->langue));
    // Counts the words before the filters, whereas `pages` in the grid counts pages after them, so
    // the two need not agree.
    xml += Attribut(u"nombre", UniChaine::DepuisNombre(NbTotalResultat()));
    // The display option counts by its mere presence, whatever its value.
    xml += Attribut(u"interrompue", UniChaine(mesDonnees->interrompue ||
                                                      mesOptionsAffichage.Possede(kOptionAffichageRechercheInterrompue)
                                                  ? u"vrai"
                                                  : u"faux"));
    xml += Attribut(u"apercu", UniChaine(Valeur(mesOptionsAffichage, kOptionAffichageRAMasquerApercu) == UniChaine(u"1")
                                             ? u"masque"
                                             : u"visible"));
    const UniChaine& taille = Valeur(mesOptionsAffichage, kOptionAffichageRATailleTexte);
    xml += Attribut(u"taille", taille.EstVide() ? UniChaine(u"100") : taille);
    xml += UniChaine(u"><entete") + Attribut(u"titre", Valeur(mesOptionsAffichage, kOptionAffichageRATitreEntete)) +
           Attribut(u"criteres", CtrlRechercheAvancee::PreteFormeAbregee(mesDonnees->criteres, false, false)) +
           UniChaine(u"/>");
    xml += DonneXMLGrille(mots, page, pages);
    xml += UniChaine(u"</resultats></page>");
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneJavaScript(int type, const lexivor::liens::Paires& paires) {
    if (type == kLienVoile) {
        // A delay that does not read as a number keeps its default: "abc" for both gives
        // "ajouterOverlay(0,2000);". Only numbers reach the script, never the link's own text. If
        // a key is repeated, its last pair wins.
        long initial = 0, chargement = 2000;
        for (const auto& [cle, valeur] : paires) {
            if (cle == UniChaine(u"delai_initial"))
                initial = valeur == UniChaine(u"0") ? 0 : Nombre(valeur, 0);
            else if (cle == UniChaine(u"delai_chargement"))
                chargement = Nombre(valeur, 2000);
        }
        return UniChaine(u"ajouterOverlay(") + UniChaine::DepuisNombre(initial) + UniChaine(u",") +
               UniChaine::DepuisNombre(chargement) + UniChaine(u");");
    }
    switch (type) {
    case kLienOptionAffichage:
    case kLienPage:
    case kLienTri:
    case kLienOptionRequete:
    case kLienGroupe:
    case kLienDeplie:
    case kLienColonnes:
        break;
    default:
        return UniChaine();
    }
    // The pairs of the page links without an option of the controller's become this copy's options.
    if (type == kLienGroupe || type == kLienDeplie || type == kLienColonnes)
        for (const auto& [cle, valeur] : paires)
            mesOptionsAffichage[cle] = valeur;

    // Lives until the return, so the generation still counts as running while the grid is being
    // written.
    const Generation generation(monInterruption->enCours);
    // Without this, a stop asked of an earlier page would empty this one.
    monInterruption->arret.store(false);
    long page = 1, pages = 0;
    bool arretee = false;
    const std::vector<const UniChaine*> mots = DonnePage(page, pages, &arretee);
    // The flag is read again because DonnePage does not look at it while sorting. Past this point
    // the script is written whole.
    if (arretee || monInterruption->arret.load())
        return UniChaine();
    // The grid is already escaped as XML; EnLitteralScript then makes it a script literal, and
    // both layers are needed.
    return UniChaine(u"afficherPage(") + lexivor::EnLitteralScript(DonneXMLGrille(mots, page, pages)) + UniChaine(u",") +
           UniChaine::DepuisNombre(NbTotalResultat()) + UniChaine(u");");
}
