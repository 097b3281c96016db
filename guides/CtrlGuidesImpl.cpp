/*
 * Keeps what the guides show: either an article (monNoArticle in maLangue) or a search hit
 * (monResultat in maLangueResultat), the hit winning while there is one. Opening either records
 * the present page in the history first, then changes the language, then the rest, and tells the
 * observer last. The language comes early because MetsLangue drops the current hit when it really
 * switches. Searches only fill mesResultats; nothing is shown until AfficheResultat is called.
 * Settings may be absent, and what is to be kept is then skipped.
 */
#include "guides/CtrlGuidesImpl.h"

#include "application/IdentiteProduit.h"
#include "application/Prefs.h"
#include "fondation/IListeObserver.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Traduction.h"
#include "guides/EtatGuides.h"
#include "guides/ICtrlGuidesObserver.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PrefsLingPub.h"

#include <algorithm>
#include <vector>

CtrlGuidesImpl::Langues CtrlGuidesImpl::Langues::DuProgramme() {
    return {[] {
                const PrefsLingPub* prefsLing = PrefsLingPub::Commun();
                // Without linguistic settings the mask is 0 and no language counts as active.
                return prefsLing ? prefsLing->DonneMasqueLanguesActives() : 0u;
            },
            [] { return static_cast<int>(Traductions::DonneLanguePourApplicationCourante()); }};
}

// monStockage is declared before monHistorique, so it is built by the time the history takes its
// address; keep that order in the class.
CtrlGuidesImpl::CtrlGuidesImpl(SourceEtats* proprietaire, Prefs* prefs, Langues langues)
    : monPrefs(prefs), mesLangues(std::move(langues)),
      monStockage(prefs ? std::optional<StockageHistoriquePrefs>(std::in_place, *prefs, StockageHistoriquePrefs::kGuides)
                        : std::nullopt),
      monHistorique(proprietaire ? proprietaire : this, monStockage ? &*monStockage : nullptr) {
    // The language comes first, since the kept article is looked up by it. The trees must be in
    // place before ChargeFavoris, which goes through DonneRecherche and would drop the favourites
    // of a language without a tree.
    ChoisisLangue();
    for (int langue = 0; langue <= 2; ++langue)
        if (EstLangueActive(langue))
            mesArborescences[langue] = ArborescenceGuide::DonneArborescence(static_cast<eLangue>(langue));
    if (monPrefs) {
        const auto& articles = monPrefs->DonneGuides().articles;
        if (const auto dernier = articles.find(maLangue); dernier != articles.end())
            monNoArticle = dernier->second.numero;
    }
    // 0 means no article is known: nothing was kept, or the last thing shown was a hit, for which
    // AfficheResultat keeps 0. The guides then open on the first article of the default node.
    if (monNoArticle == 0)
        if (const ArborescenceGuide* arbre = DonneArborescence(maLangue))
            if (const NoeudGuide* defaut = arbre->DonneNoeudDefaut())
                if (const NoeudGuide* premier = defaut->DonnePremierArticle())
                    monNoArticle = premier->DonneNoArticle();
    ChargeFavoris();
    ChargeHistorique();
}

// The observers go first: nothing is told while the rest is freed. Nothing is saved here.
CtrlGuidesImpl::~CtrlGuidesImpl() {
    monObservateurListe.reset();
    monObservateur.reset();
}

void CtrlGuidesImpl::MetsObservateur(ICtrlGuidesObserver* observateur) {
    // Takes ownership; the observer set before is destroyed.
    monObservateur.reset(observateur);
}

void CtrlGuidesImpl::MetsObservateurListe(IListeObserver* observateur) {
    monObservateurListe.reset(observateur);
}

// ---- Language and trees

bool CtrlGuidesImpl::EstLangueActive(int langue) const {
    // The bounds keep the shift within the mask's 32 bits. A mask of 5 (binary 101) makes
    // languages 0 and 2 active.
    return langue >= 0 && langue < 32 && mesLangues.masqueActives && (mesLangues.masqueActives() >> langue & 1u);
}

// The kept language when it is served, else the interface's, else the first served one.
void CtrlGuidesImpl::ChoisisLangue() {
    // 0 stands for no kept language. If 2 is kept but only 1 is active, and the interface asks for
    // 0, both are refused and the loop settles on 1.
    const int gardee = monPrefs ? static_cast<int>(monPrefs->DonneGuides().langueDernierArticle) : 0;
    int langue = gardee;
    if (langue == 0 || !EstLangueActive(langue)) {
        langue = mesLangues.langueInterface ? mesLangues.langueInterface() : 0;
        if (!EstLangueActive(langue)) {
            // Stays the kept language if the loop finds none active.
            langue = gardee;
            for (int l = 0; l <= 2; ++l)
                if (EstLangueActive(l)) {
                    langue = l;
                    break;
                }
        }
    }
    // MetsLangue refuses 0 and inactive languages, so maLangue can still be 0 after this.
    MetsLangue(langue);
    // A kept language that is no longer served still names the guides until another is chosen.
    if (maLangue == 0)
        maLangue = langue;
}

// Does nothing for 0, an inactive language or the current one, and the hit then survives. Callers
// that need it gone must reset it themselves, and those that show a hit must set it after this
// call.
void CtrlGuidesImpl::MetsLangue(int langue) {
    if (langue == 0 || !EstLangueActive(langue) || langue == maLangue)
        return;
    maLangue = langue;
    if (monPrefs)
        monPrefs->DonneGuides().langueDernierArticle = static_cast<std::uint32_t>(langue);
    monResultat.reset();
    maLangueResultat = 0;
}

const ArborescenceGuide* CtrlGuidesImpl::DonneArborescence(int langue) const {
    const auto i = mesArborescences.find(langue);
    return i == mesArborescences.end() ? nullptr : i->second;
}

const RechercheGuidesPropositions* CtrlGuidesImpl::DonneRecherche(int langue) const {
    // A language needs both to be active and to have a tree, so callers have to expect null.
    if (!EstLangueActive(langue) || !DonneArborescence(langue))
        return nullptr;
    return RechercheGuidesPropositions::DonneRechercheGuidesPropositions(static_cast<eLangue>(langue));
}

UniChemin CtrlGuidesImpl::DonneCheminGuides(int langue) {
    return lexivor::DonneCheminGuides(static_cast<eLangue>(langue));
}

UniChaine CtrlGuidesImpl::DonneTitreFenetre() {
    // The temporary UTF-8 strings live until the end of the full expression, so their pointers
    // stay valid during the call.
    return UniChaine::Format(UniChaine("%s - %s"), DonneNomProduit().EnUTF8().c_str(), _Tr("Guides").EnUTF8().c_str());
}

// ---- Current article and hit

const RechercheGuidesPropositions::Regle& CtrlGuidesImpl::DonneRegle(int index) const {
    const RechercheGuidesPropositions* recherche = DonneRecherche(maLangue);
    // Without a search table the count is 0, so that every index throws.
    const int nombre = recherche ? recherche->DonneNombreRegles() : 0;
    if (index < 0 || index >= nombre)
        throw sdd::exceptions::IndexHorsBorne(index, 0, nombre - 1);
    return *recherche->DonneRegle(index);
}

const RechercheGuidesPropositions::Regle* CtrlGuidesImpl::ChercheRegle(int index, int langue) const {
    const RechercheGuidesPropositions* recherche = DonneRecherche(langue);
    return recherche ? recherche->DonneRegle(index) : nullptr;
}

namespace {

// 0 when there is no rule or it lists no article.
int PremierArticle(const RechercheGuidesPropositions::Regle* regle) {
    return regle && !regle->articles.empty() ? regle->articles.front() : 0;
}

} // namespace

// monNoArticle is not consulted while a hit is shown: AfficheResultat sets it to 0, and the number
// comes from the hit's rule.
int CtrlGuidesImpl::DonneNoArticleCourant() const {
    if (monResultat)
        return PremierArticle(ChercheRegle(monResultat->DonneRegle(), maLangueResultat));
    return monNoArticle;
}

IdArticle CtrlGuidesImpl::DonneIdArticleCourant() const {
    if (monResultat)
        return IdArticle(static_cast<std::uint32_t>(maLangueResultat),
                         static_cast<std::uint32_t>(DonneNoArticleCourant()));
    return IdArticle(static_cast<std::uint32_t>(maLangue), static_cast<std::uint32_t>(monNoArticle));
}

IdArticle CtrlGuidesImpl::DonneIdArticlePourResultat(const PtrResultat& resultat) const {
    if (!resultat)
        return IdArticle();
    // The current hit is looked up in its own language's table; any other in the current language's.
    const int langue = resultat == monResultat ? maLangueResultat : maLangue;
    return IdArticle(static_cast<std::uint32_t>(maLangue),
                     static_cast<std::uint32_t>(PremierArticle(ChercheRegle(resultat->DonneRegle(), langue))));
}

// A hit gives its highlighted page and its rule's file. Otherwise a text to highlight gives a
// highlighted page of the current article. With neither, html stays empty and only the file is
// given.
void CtrlGuidesImpl::DonneContenuArticleCourant(int& noArticle, UniChaine& fichier, UniChaine& html) const {
    fichier = UniChaine();
    html = UniChaine();
    noArticle = DonneNoArticleCourant();
    if (monResultat) {
        if (const RechercheGuidesPropositions* recherche = DonneRecherche(maLangueResultat)) {
            html = recherche->DonneHTMLSurlignayPourResultat(monResultat);
            if (const auto* regle = recherche->DonneRegle(monResultat->DonneRegle()))
                fichier = regle->fichier;
        }
    } else if (!monTexteASurligner.EstVide()) {
        if (const RechercheGuidesPropositions* recherche = DonneRecherche(maLangue))
            html = recherche->DonneHTMLSurlignayPourResultat(monTexteASurligner, noArticle);
    }
    // Reached for a plain article, and for a hit whose rule gave no file name.
    if (fichier.EstVide())
        if (const ArborescenceGuide* arbre = DonneArborescence(maLangue))
            if (const NoeudGuide* noeud = arbre->DonneNoeudPourArticle(noArticle))
                fichier = noeud->DonneNomFichier();
}

UniChaine CtrlGuidesImpl::DonneTitreArticle(IdArticle article) const {
    const RechercheGuidesPropositions* recherche = DonneRecherche(static_cast<int>(article.DonneLangue()));
    return recherche ? recherche->DonneTitrePourRegle(static_cast<int>(article.DonneNumero())) : UniChaine();
}

void CtrlGuidesImpl::MemoriseDernierArticle(IdArticle article) {
    if (!monPrefs)
        return;
    // The entry is created on first use. There is one per language, so each language remembers its
    // own last article.
    Prefs::ArticleGuide& dernier = monPrefs->DonneGuides().articles[static_cast<int>(article.DonneLangue())];
    dernier.langue = static_cast<std::int32_t>(article.DonneLangue());
    dernier.numero = static_cast<std::int32_t>(article.DonneNumero());
}

void CtrlGuidesImpl::MetsSurRecherche(bool surRecherche) {
    if (monPrefs)
        monPrefs->DonneGuides().estSurRecherche = surRecherche;
}

// All the refusals come before the history is touched, so a request that opens nothing leaves no
// entry behind.
void CtrlGuidesImpl::AfficheArticle(IdArticle article, const UniChaine& surlignage) {
    const auto numero = static_cast<int>(article.DonneNumero());
    const auto langue = static_cast<int>(article.DonneLangue());
    // The article shown already is the same number in the same language: the other language's article of
    // that number is another article, which opens.
    if (numero == 0 || (numero == monNoArticle && langue == maLangue))
        return;
    // The hit shown already stands for this article.
    if (monResultat && article == DonneIdArticlePourResultat(monResultat))
        return;
    if (numero == ArborescenceGuide::ArticleInvalide() || !EstLangueActive(langue))
        return;
    const ArborescenceGuide* arbre = DonneArborescence(langue);
    const NoeudGuide* noeud = arbre ? arbre->DonneNoeudPourArticle(numero) : nullptr;
    if (!noeud)
        return;

    // Must come before any member changes, since the state recorded is the page being left.
    monHistorique.AjouteEtatCourant();
    SauvegardeHistorique();
    MetsLangue(langue);
    // A node with a first article below it shows that article; one without shows itself.
    const NoeudGuide* premier = noeud->DonnePremierArticle();
    monNoArticle = (premier ? premier : noeud)->DonneNoArticle();
    monDefilement = 0;
    // MetsLangue clears the hit only when the language changes, so it is cleared here for the
    // other case.
    monResultat.reset();
    maLangueResultat = 0;
    maChaineRecherchee = UniChaine();
    monTexteASurligner = surlignage;
    // The section itself, not its first article: reopening it lands on the section.
    MemoriseDernierArticle(article);
    MetsSurRecherche(false);
    if (monObservateur)
        monObservateur->RegleCouranteAChangay();
}

// An empty pointer only drops the current hit: no history entry, no settings, no notice to the
// observer.
void CtrlGuidesImpl::AfficheResultat(const PtrResultat& resultat, int langue) {
    if (resultat) {
        monHistorique.AjouteEtatCourant();
        SauvegardeHistorique();
    }
    monResultat.reset();
    maLangueResultat = 0;
    if (!resultat)
        return;
    // Has to come before monResultat is set, because a change of language would clear it again.
    MetsLangue(langue);
    monDefilement = 0;
    monNoArticle = 0;
    // Filed under maLangue, which is not langue when MetsLangue refused an inactive one.
    MemoriseDernierArticle(IdArticle(static_cast<std::uint32_t>(maLangue), 0));
    MetsSurRecherche(true);
    monResultat = resultat;
    // Its rule index means something in its own language's table only.
    maLangueResultat = langue;
    if (monObservateur)
        monObservateur->RegleCouranteAChangay();
}

// ---- Search

bool CtrlGuidesImpl::VaAvant(const Resultat& a, const Resultat& b) {
    if (a.DonnePertinence() != b.DonnePertinence())
        return a.DonnePertinence() > b.DonnePertinence();
    // Equal texts also answer true, both ways round. This is therefore not the strict order
    // std::sort requires, and TrieResultats does its own merging.
    return a.DonneTexteRegle().CompareLocale(b.DonneTexteRegle()) != -1;
}

// Bottom-up merge: runs of 1, 2, 4 … are merged; at each step the right run's head is taken when it
// goes before the left run's, the left one's otherwise. Equal rule texts thus swap: the order of the
// hits of equal relevance depends on it.
void CtrlGuidesImpl::TrieResultats(sdd::ListeC<PtrResultat>& resultats) {
    // Three hits a, b, c that tie on everything come out reversed: width 1 gives b, a and c, then
    // width 2 takes c before b, a.
    std::vector<PtrResultat> source(resultats.begin(), resultats.end());
    const std::size_t n = source.size();
    std::vector<PtrResultat> fusion(n);
    for (std::size_t largeur = 1; largeur < n; largeur *= 2) {
        for (std::size_t debut = 0; debut < n; debut += 2 * largeur) {
            std::size_t g = debut;
            // Both ends are capped at n. With 5 hits and width 2, the last left run is hit 4 alone
            // and its right run is empty, so it is just copied.
            const std::size_t finGauche = std::min(debut + largeur, n);
            std::size_t d = finGauche;
            const std::size_t finDroite = std::min(debut + 2 * largeur, n);
            for (std::size_t k = debut; k < finDroite; ++k) {
                // The bounds are tested first, so VaAvant sees only heads that have not been moved
                // out yet.
                if (g == finGauche || (d < finDroite && VaAvant(*source[d], *source[g])))
                    fusion[k] = std::move(source[d++]);
                else
                    fusion[k] = std::move(source[g++]);
            }
        }
        // The merged runs become the input of the next pass, which overwrites every slot of the
        // other vector.
        source.swap(fusion);
    }
    resultats.Vide();
    for (PtrResultat& resultat : source)
        resultats.AjouteFin(resultat);
}

void CtrlGuidesImpl::ChercheArticles(const UniChaine& texte) {
    ChercheArticles(texte, maLangue);
}

void CtrlGuidesImpl::ChercheArticles(const UniChaine& texte, int langue) {
    // Emptied before anything can fail, so a search without a table leaves no old hits behind.
    mesResultats.Vide();
    // An inactive language falls back on the current one.
    const RechercheGuidesPropositions* recherche = DonneRecherche(EstLangueActive(langue) ? langue : maLangue);
    if (!recherche)
        return;
    for (PtrResultat& resultat : recherche->TrouveArticlesPossibles(texte, 0xFFFFFFFFu))
        mesResultats.AjouteFin(resultat);
    TrieResultats(mesResultats);
}

// ---- Clearing

void CtrlGuidesImpl::SupprimeDonneesNavigation() {
    // Returns the guides to the starting node of the current language, or to article 0 without a
    // tree. History, search text, hits and current hit are all cleared before the observer is
    // told, so that it reads back the emptied state.
    const ArborescenceGuide* arbre = DonneArborescence(maLangue);
    const NoeudGuide* depart = arbre ? arbre->DonneNoeudDepart() : nullptr;
    monNoArticle = depart ? depart->DonneNoArticle() : 0;
    monHistorique.Vide();
    maChaineRecherchee = UniChaine();
    mesResultats.Vide();
    MetsSurRecherche(false);
    monResultat.reset();
    maLangueResultat = 0;
    if (monObservateur) {
        monObservateur->RegleCouranteAChangay();
        monObservateur->VideVedette();
        monObservateur->VideRecherchesRecentes();
    }
    // As it stands: recording the page shown would put an entry back into the history just emptied.
    EcritHistorique();
}
