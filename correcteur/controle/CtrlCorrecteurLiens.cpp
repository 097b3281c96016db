// From the corrector to the other modules, on the word or the detection at hand: the dictionaries,
// the language guides, the personal dictionaries and the settings; the links of the bubble, of the
// details panels and of the articles' menu come here too.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"

#include "application/Appli.h"
#include "application/DocumentAppli.h"
#include "application/ReglagesQuillane.h"
#include "application/modules/CtrlGuides.h"
#include "fondation/BornesTexte.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/DicoDiacro.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/RechercheGuidesPropositions.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// The corrector as the calling module of the dictionaries, and a word link of the bubble.
constexpr int kModuleCorrecteur = 4;
constexpr int kModuleLienMot = -1;
// Works of the dictionaries: a word link of the bubble or a definition link, another link.
constexpr int kOuvrageLienDefinition = 17;
constexpr int kOuvrageLienDictionnaire = 13;
// The etymology work, with the etymology prism shown.
constexpr int kOuvrageEtymologie = 9;
// Where a guide article is opened from: the corrector, the details panels, a guide's own code.
constexpr int kOrigineCorrecteur = 4;
constexpr int kOrigineDetails = 1;
constexpr int kOrigineGuide = -1;
// The bubble's link to add its word to a personal dictionary (Infobulle.xsl makes it).
constexpr std::u16string_view kLienAjoutDicoPerso = u"lien_ajout_dicoperso";

// True only if the bubble exists, is shown and holds at least one of the kinds in contenu, so a
// caller may join several kinds with a bitwise or. A null bubble simply gives false.
bool BulleVisible(const Tooltip* bulle, std::uint16_t contenu) {
    return bulle && bulle->EstVisible() && (bulle->DonneContenu() & contenu) != 0;
}

// The next element of a list with its cursor, which wraps round.
std::uint64_t ArticleSuivant(const std::vector<std::uint64_t>& articles, int& curseur) {
    // Article 0 stands for no article; LanceGuides passes it on as it is, and the guides then open
    // on their last article.
    if (articles.empty())
        return 0;
    // The cursor is kept apart from the list, so one outside it, such as 3 for a list of 2,
    // restarts at 0 before the access below.
    if (curseur < 0 || curseur >= static_cast<int>(articles.size()))
        curseur = 0;
    const std::uint64_t article = articles[static_cast<std::size_t>(curseur)];
    // The cursor is left on the article to open next: with three articles, successive calls give
    // 0, 1, 2, then 0 again. RemplisMenuArticles relies on this to mark an entry.
    if (++curseur >= static_cast<int>(articles.size()))
        curseur = 0;
    return article;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The application's modules

void CtrlCorrecteurImpl::LiensModules::OuvreDictionnaires(int ouvrage, const UniChaine& mot, DocumentAppli* document,
                                                          const InterfaceAnalex_MotResultat* motResultat, int,
                                                          eLangue langue) {
    // Each method of LiensModules fetches the application again and drops the request silently
    // when there is none, so callers need no test of their own.
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreDictionnaires(ouvrage, mot, document, motResultat, nullptr, false, langue);
}

// The unnamed parameter is the origin; it is not forwarded, so the article and the text alone
// decide what the application opens.
void CtrlCorrecteurImpl::LiensModules::OuvreGuides(std::uint64_t article, int, const UniChaine& texte) {
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreGuides(article, texte);
}

void CtrlCorrecteurImpl::LiensModules::OuvreGuidesPourVedette(int guide, const UniChaine& texte, eLangue langue,
                                                              int) {
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreGuidesPourVedette(guide, texte, langue);
}

void CtrlCorrecteurImpl::LiensModules::AfficheMotDicoPerso(const UniChaine& identificateur) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheMotDicoPerso(identificateur);
}

void CtrlCorrecteurImpl::LiensModules::OuvreDicoPerso(const UniChaine& texte) {
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreDicoPerso(texte);
}

void CtrlCorrecteurImpl::LiensModules::AfficheAjoutMotDicoPerso(const UniChaine& texte) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheAjoutMotDicoPerso(texte);
}

void CtrlCorrecteurImpl::LiensModules::AfficheAjoutMotsDicoPerso(
    const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheAjoutMotsDicoPerso(mots);
}

void CtrlCorrecteurImpl::LiensModules::AfficheReglages(int famille, eLangue langue) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheReglages(famille, langue);
}

// Finds the setting behind a key, then opens the settings on it; the key may belong to either of
// two trees.
void CtrlCorrecteurImpl::LiensModules::AfficheReglagesPourNoeud(const std::string& noeud, eLangue langue) {
    Appli* appli = Appli::DonneAppli();
    if (!appli)
        return;
    // A rule's key names a linguistic setting; the corrector's own keys are the application's.
    Reglage* reglage = nullptr;
    // The linguistic settings are asked first, so a key known to both trees resolves here. Either
    // tree may be absent, which counts as a key not found.
    if (ReglagesLinguistiques* ling = ReglagesLinguistiques::ReglagesActifs())
        reglage = ling->ChercheReglage(noeud);
    if (!reglage)
        if (ReglagesQuillane* arbre = ReglagesQuillane::DonneReglagesQuillane())
            reglage = arbre->ChercheReglage(noeud);
    // A key found nowhere still opens the settings, on family 1, the same page
    // AfficheReglagesCorrecteur falls back on.
    if (reglage)
        appli->AfficheReglagesPourNoeud(reglage, langue);
    else
        appli->AfficheReglages(1, langue);
}

// The links are created at the first request and kept in mesLiens, which owns them; the reference
// must not outlive that object.
CtrlCorrecteurImpl::LiensModules& CtrlCorrecteurImpl::DonneLiens() {
    if (!mesLiens)
        mesLiens = std::make_unique<LiensModules>();
    return *mesLiens;
}

// ---------------------------------------------------------------------------------------------------
// The word at hand

std::unique_ptr<InterfaceAnalex_MotResultat> CtrlCorrecteurImpl::CreeMotResultat(const Affichage* phrase, int jeton,
                                                                                 const UniChaine& texte) {
    // The phrase is asked only when it exists and the token is not negative. The null result is a
    // normal outcome: callers hand it on as a null pointer and the text alone describes the word.
    const InfoMot* info = phrase && jeton >= 0 ? phrase->DonneInfoMot(jeton) : nullptr;
    if (!info)
        return nullptr;
    // An empty text means the token's own form. A text given by the caller, such as a replacement
    // from the bubble, takes the place of the form, while category, entry number and flags still
    // come from the token.
    const UniChaine& forme = texte.EstVide() ? info->DonneTexte() : texte;
    // A token without a lemma uses the chosen form as its lemma.
    return std::make_unique<InterfaceAnalex_MotResultat>(info->DonneLangue(), forme,
                                                         info->DonneLemme().EstVide() ? forme : info->DonneLemme(),
                                                         info->DonneTexteCategorie(), info->DonneNumeroEntree(),
                                                         info->DonneDrapeauxAnalex());
}

// Looks in turn at the text selected in the bubble, the selected token, then the window's
// selection or the word around the caret. The first source that applies decides, and the result
// may have an empty text. The last source also changes the selection in the window, so this call
// is not a pure query.
CtrlCorrecteurImpl::MotSelection CtrlCorrecteurImpl::ChercheMotSelection(bool large) {
    MotSelection mot;
    // A selection made in the bubble fills in the text alone: it is not tied to a token, so
    // phrase, token and language keep their initial values. An empty selection falls through to
    // the other sources.
    if (BulleVisible(maBulle.get(), Tooltip::kExplication | Tooltip::kNatureFonction)) {
        UniChaine texte;
        if (maBulle->DonneSelection(texte) && !texte.EstVide()) {
            mot.texte = texte;
            return mot;
        }
    }
    // The text comes from the window and the rest from the current token; without a current phrase
    // the language keeps its initial value.
    if (monJetonSelectionne) {
        if (maFenetre)
            mot.texte = maFenetre->DonneTexteSelectionne();
        mot.phrase = DonnePhraseCourante();
        mot.jeton = monJetonCourant;
        if (mot.phrase)
            mot.langue = mot.phrase->DonneLangueJeton(mot.jeton);
        return mot;
    }
    if (!maFenetre)
        return mot;
    int debut = 0, fin = 0;
    maFenetre->DonneSelection(debut, fin);
    const int n = static_cast<int>(maFenetre->DonneLongueur());
    const bool caret = debut == fin;
    int bas = debut, haut = fin;
    // For a bare caret, at most 100 characters on each side are read, not the whole text. A caret
    // at 30 in a text of 1000 gives the range 0 to 130. With large set, a bare caret keeps an
    // empty range and so finds no word.
    if (caret && !large) {
        bas = std::max(fin - 100, 0);
        haut = std::min(fin + 100, n);
    }
    const UniChaine extrait = maFenetre->DonneSousChaine(bas, haut);
    const int longueur = static_cast<int>(extrait.Longueur());
    int d = 0, f = longueur;
    bool trouve = false;
    if (caret && !large) {
        // The caret as an offset in the extract: a caret at 250 has bas at 150 and starts at 100.
        // The clamp keeps the offset valid should the extract be shorter than the range asked for.
        d = f = std::clamp(fin - bas, 0, longueur);
        trouve = DonneBornesMot(extrait.u16().c_str(), longueur, d, f);
    } else if (longueur > 0) {
        // A selection is handed over whole and its bounds may be adjusted; bounds that enclose
        // nothing count as not found.
        DonneBornesPassage(extrait.u16().c_str(), longueur, d, f);
        trouve = f > d;
    }
    if (!trouve)
        return mot;
    // The offsets d and f are relative to the extract, so bas is added to get positions in the
    // text: with bas at 150, offsets 97 to 104 select 247 to 254.
    SelectionneDansFenetre(bas + d, bas + f, true, false, false, 0, 0, false);
    mot.texte = extrait.SousChaine(d, f - d);
    int indice = 0;
    // The phrase is sought at the first character of the word, not at the caret, which may stand
    // just after it. Where no phrase is found, the text is still returned, without token or
    // language.
    if (const Affichage* phrase = DonnePhraseA(bas + d, &indice)) {
        mot.phrase = phrase;
        mot.jeton = phrase->DonneJetonPosition(bas + d);
        mot.langue = phrase->DonneLangueJeton(mot.jeton);
    }
    return mot;
}

// Splits one search into three results. The text can be filled while mot is null, as with a
// selection in the bubble, so callers must test mot separately.
void CtrlCorrecteurImpl::DonneMotSelection(UniChaine& texte, std::unique_ptr<InterfaceAnalex_MotResultat>& mot,
                                           bool large, eLangue& langue) {
    const MotSelection trouve = ChercheMotSelection(large);
    texte = trouve.texte;
    langue = trouve.langue;
    mot = CreeMotResultat(trouve.phrase, trouve.jeton, trouve.texte);
}

bool CtrlCorrecteurImpl::PrepareDocumentDictionnaires() {
    // Having no document is not a failure: there is nothing to prepare and the dictionaries can
    // still open.
    if (!monDocument)
        return true;
    try {
        // Any exception is stopped here and turned into false after AfficheCommandeEchouee;
        // callers must then give up before opening the dictionaries.
        monDocument->PrepareRequete(2);
    } catch (...) {
        AfficheCommandeEchouee();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Dictionaries and guides

void CtrlCorrecteurImpl::LanceDictionnaires(int codeOuvrage) {
    UniChaine texte;
    std::unique_ptr<InterfaceAnalex_MotResultat> mot;
    eLangue langue = kLangueIndefinie;
    // A choice in the prisms' panel replaces the word of the text only when the focus is there and
    // exactly one item is chosen; none or several fall back on the word at hand.
    const bool focusPrismes = maFenetre && maFenetre->FocusEstDansPanneauPrisme();
    if (focusPrismes && DonnePrismeAffiche() == Prisme::FiltreEtymologie() && mesEtymologies.size() == 1) {
        // The language of origin chosen in the etymology panel: the dictionaries look its name up.
        texte = diacro::DicoDiacroPub::DonneChaineLangueSimple(*mesEtymologies.begin());
    } else if (focusPrismes && EstPrismeDeMots() && mesMotsRecurrents.size() == 1 && mesMotsRecurrents.begin()->get()) {
        // The recurrent word chosen in the prisms' panel, as the analyser reads it.
        const MotPourPrismeMots& recurrent = *mesMotsRecurrents.begin()->get();
        // The word travels in mot alone, with texte left empty. The prism supplies neither
        // category, entry number nor flags, hence the empty and zero values.
        mot = std::make_unique<InterfaceAnalex_MotResultat>(recurrent.DonneLangue(), recurrent.DonneForme(),
                                                            recurrent.DonneLemme(), UniChaine(), 0, 0);
        langue = recurrent.DonneLangue();
    } else {
        // Applies only when the caller named no work; an explicit code is kept even with the
        // etymology prism shown.
        if (codeOuvrage == 0 && DonnePrismeAffiche() == Prisme::FiltreEtymologie())
            codeOuvrage = kOuvrageEtymologie;
        DonneMotSelection(texte, mot, false, langue);
    }
    // The word has been sought by now, so a failure here opens nothing but may leave the window's
    // selection changed.
    if (!PrepareDocumentDictionnaires())
        return;
    DonneLiens().OuvreDictionnaires(codeOuvrage, texte, monDocument, mot.get(), kModuleCorrecteur, langue);
}

// Goes from the most specific context to the least: a guide asked for by code, the prisms' panel,
// the bubble, the selected row, the selected token, then the word itself. Each case that applies
// returns at once, so the order of the tests is the order of priority.
void CtrlCorrecteurImpl::LanceGuides(int codeOuvrage) {
    UniChaine texte;
    std::unique_ptr<InterfaceAnalex_MotResultat> mot;
    eLangue langueMot = kLangueIndefinie;
    // The word is sought before any case is chosen, so its effect on the selection occurs even
    // when an article wins. As large is set, a bare caret gives no word, and the last case then
    // restores the last article.
    DonneMotSelection(texte, mot, true, langueMot);
    // The language is that of the analysed word; without one it stays undefined, even if a text
    // was found.
    const eLangue langue = mot ? mot->DonneLangue() : kLangueIndefinie;
    LiensModules& liens = DonneLiens();
    if (codeOuvrage != 0) {
        liens.OuvreGuides(CtrlGuides::DonneIdArticlePourGuide(codeOuvrage, langue), kOrigineGuide, UniChaine());
        return;
    }
    // The shown prism's guide link (0 when it has none).
    std::uint64_t articlePrisme = 0;
    if (const Prisme* prisme = DonnePrismeAffiche()) {
        const Prisme::LienGuide lien = prisme->DonneLienGuide();
        articlePrisme = DonneIdArticle(lien.langue, lien.article);
    }
    if (maFenetre && maFenetre->FocusEstDansPanneauPrisme()) {
        liens.OuvreGuides(articlePrisme, kOrigineCorrecteur, UniChaine());
        return;
    }
    if (BulleVisible(maBulle.get(), Tooltip::kExplication) && !mesArticlesBulle.empty()) {
        // Repeated commands walk through the bubble's articles with cursor 0; those of the
        // detection use cursor 1, so the two walks do not disturb each other.
        liens.OuvreGuides(ArticleSuivant(mesArticlesBulle, mesCurseursArticles[0]), kOrigineCorrecteur, UniChaine());
        return;
    }
    std::vector<ElementLDD*> rangees;
    // Several selected rows give no single article, so they are passed over like no row at all.
    if (DonneElementsSelectionnes(rangees) && rangees.size() == 1) {
        std::uint64_t article = rangees.front()->DonneArticleGuide();
        // In style mode a row without an article takes that of its nearest visible parent that has
        // one. The test is on the number because the identifier also carries a language, and may
        // be nonzero while its number is 0.
        if (EstEnModeStyle())
            for (const ElementLDDParent* parent = rangees.front()->DonneParentVisible();
                 parent && DonneNumeroArticle(article) == 0; parent = parent->DonneParentVisible())
                article = parent->DonneArticleGuide();
        // Number 0 here means that neither the row nor, in style mode, its parents have an
        // article; the selected token is tried next.
        if (DonneNumeroArticle(article) != 0) {
            liens.OuvreGuides(article, kOrigineCorrecteur, UniChaine());
            return;
        }
    }
    if (monJetonSelectionne) {
        const Affichage* phrase = DonnePhraseCourante();
        const bool sansSouligne = !phrase || !phrase->ASouligneVisible(monJetonCourant);
        // A token without a visible underline, with the focus outside the list, opens no detection
        // article: list mode uses the prism's article, and the other modes go on to look the word
        // up. An underlined token, or the focus in the list outside list mode, opens the
        // detection's articles in turn.
        if (sansSouligne && (!maFenetre || !maFenetre->FocusEstDansListe() || EstEnModeListe())) {
            if (EstEnModeListe()) {
                liens.OuvreGuides(articlePrisme, kOrigineCorrecteur, UniChaine());
                return;
            }
        } else {
            liens.OuvreGuides(ArticleSuivant(mesArticlesDetection, mesCurseursArticles[1]), kOrigineCorrecteur,
                              UniChaine());
            return;
        }
    }
    // The guides restore their last article, or look the word up.
    if (texte.EstVide())
        liens.OuvreGuides(0, kOrigineCorrecteur, UniChaine());
    else
        liens.OuvreGuidesPourVedette(0, texte, langue, kOrigineCorrecteur);
}

// Rebuilds the entries from scratch. The bubble's articles are used when pasDeLaBulle is true and
// an explanation is shown, the detection's otherwise.
void CtrlCorrecteurImpl::RemplisMenuArticles(std::vector<EntreeMenuArticle>& entrees, bool pasDeLaBulle) const {
    entrees.clear();
    const bool bulle = pasDeLaBulle && BulleVisible(maBulle.get(), Tooltip::kExplication);
    const std::vector<std::uint64_t>& articles = bulle ? mesArticlesBulle : mesArticlesDetection;
    for (std::size_t i = 0; i < articles.size(); ++i) {
        const std::uint64_t article = articles[i];
        // Links to the dictionaries and the link to add a word share the article lists, but they
        // name no guide article and so get no entry; OuvreLienTooltip handles them.
        if (ArborescenceGuide::EstLienDico(DonneNumeroArticle(article)) ||
            DonneNumeroArticle(article) == ArborescenceGuide::LienAjoutDicoPerso)
            continue;
        // The title is sought in the language of the article itself, which can differ from one
        // entry to the next. Without a search object for that language the title is empty, but the
        // entry is kept.
        const RechercheGuidesPropositions* recherche =
            RechercheGuidesPropositions::DonneRechercheGuidesPropositions(static_cast<eLangue>(DonneLangueArticle(article)));
        const UniChaine titre =
            recherche ? recherche->DonneTitrePourRegle(static_cast<int>(DonneNumeroArticle(article))) : UniChaine();
        UniChaine libelle = _Tr("Article « {1} »",
                                "{1} : nom d'un article des guides. Commande dans le menu contextuel d'une "
                                "détection, et dans le menu Correcteur.");
        libelle.Remplace(UniChaine(u"{1}"), titre);
        // The index i counts the skipped links too, as the cursor does. With a dictionary link,
        // then A and B, a cursor at 1 marks A, although A is the first entry of the menu. Entries
        // from the detection are not marked.
        entrees.push_back({libelle, article, bulle && static_cast<int>(i) == mesCurseursArticles[0]});
    }
}

void CtrlCorrecteurImpl::OuvreArticleGramDiag(std::uint64_t article) {
    DonneLiens().OuvreGuides(article, kOrigineCorrecteur, UniChaine());
}

// ---------------------------------------------------------------------------------------------------
// Links of the bubble and of the details panels

void CtrlCorrecteurImpl::OuvreLienTooltip(std::uint64_t article) {
    monActionUtilisateur = true;
    if (maBulle)
        maBulle->MetsOuverteParSouris(false);
    const std::uint32_t numero = DonneNumeroArticle(article);
    if (numero == ArborescenceGuide::LienAjoutDicoPerso) {
        AjouteAuDicoPerso();
        return;
    }
    if (!ArborescenceGuide::EstLienDico(numero)) {
        DonneLiens().OuvreGuides(article, kOrigineCorrecteur, UniChaine());
        return;
    }
    // Without a bubble, or when its phrase is not an Affichage, the cast gives null: the word is
    // then empty and the language undefined, but the dictionaries still open.
    const auto* phrase = maBulle ? dynamic_cast<const Affichage*>(maBulle->DonnePhrase()) : nullptr;
    const int jeton = maBulle ? maBulle->DonneJeton() : -1;
    // The word looked up is the replacement under the current correction mode, not necessarily the
    // word as written in the text.
    const UniChaine mot = phrase ? phrase->DonneTexteRemplacement(DonneModeCorr(), jeton) : UniChaine();
    const auto motResultat = CreeMotResultat(phrase, jeton, mot);
    const int ouvrage = numero == ArborescenceGuide::LienDicoDef || numero == ArborescenceGuide::LienDicoLoc
                            ? kOuvrageLienDefinition
                            : kOuvrageLienDictionnaire;
    DonneLiens().OuvreDictionnaires(ouvrage, mot, monDocument, motResultat.get(), kModuleCorrecteur,
                                    phrase ? phrase->DonneLangueJeton(jeton) : kLangueIndefinie);
}

void CtrlCorrecteurImpl::TraiteLienTooltip() {
    UniChaine texte;
    if (!maBulle || !maBulle->DonneSelection(texte))
        return;
    if (!PrepareDocumentDictionnaires())
        return;
    const auto* phrase = dynamic_cast<const Affichage*>(maBulle->DonnePhrase());
    // No analysed word is passed, since the selected text need not be the bubble's token; the
    // token lends only its language.
    DonneLiens().OuvreDictionnaires(kOuvrageLienDefinition, texte, monDocument, nullptr, kModuleCorrecteur,
                                    phrase ? phrase->DonneLangueJeton(maBulle->DonneJeton()) : kLangueIndefinie);
}

// Accepts three forms: the link to add a word, a word after a prefix, and two numbers joined by an
// underscore. The named forms must be tested first, as they hold several underscores and the
// numeric form would reject them.
void CtrlCorrecteurImpl::TraiteLienMot(const UniChaine& lien) {
    const std::u16string& texte = lien.u16();
    static constexpr std::u16string_view kPrefixeMot = u"lien_mot_";
    if (lien.u16() == kLienAjoutDicoPerso) {
        const auto* phrase = maBulle ? dynamic_cast<const Affichage*>(maBulle->DonnePhrase()) : nullptr;
        const eLangue langue = phrase ? phrase->DonneLangueJeton(maBulle->DonneJeton()) : kLangueIndefinie;
        // The link becomes an identifier with the reserved number, so OuvreLienTooltip takes its
        // first branch and calls AjouteAuDicoPerso.
        OuvreLienTooltip(DonneIdArticle(static_cast<std::uint32_t>(langue), ArborescenceGuide::LienAjoutDicoPerso));
        return;
    }
    if (texte.starts_with(kPrefixeMot)) {
        // Everything after the prefix is the word, further underscores included: "lien_mot_chat"
        // gives "chat".
        const UniChaine mot(texte.substr(kPrefixeMot.size()));
        monActionUtilisateur = true;
        // The analyser's reading of the word, in the text's main language first.
        std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
        const auto analyseur = InterfaceAnalex::CreeInstance();
        // The first language with a reading wins, and its first reading is kept. A main language
        // of French or English merely comes up twice when it has no reading.
        for (const eLangue langue : {maLanguePrincipale, kFrancais, kAnglais}) {
            if (langue == kLangueIndefinie)
                continue;
            auto lectures = analyseur->Analyse(langue, mot);
            if (!lectures.empty()) {
                motResultat = std::make_unique<InterfaceAnalex_MotResultat>(lectures.front());
                break;
            }
        }
        // A word unknown in these languages still opens the dictionaries, as its own lemma and
        // flagged unknown.
        if (!motResultat)
            motResultat = std::make_unique<InterfaceAnalex_MotResultat>(kLangueIndefinie, mot, mot, UniChaine(), 0,
                                                                        InterfaceAnalex_MotResultat::kMotInconnu);
        // The text is empty on purpose: motResultat carries the word, and does so even when the
        // word is unknown.
        DonneLiens().OuvreDictionnaires(kOuvrageLienDefinition, UniChaine(), monDocument, motResultat.get(),
                                        kModuleLienMot, kLangueIndefinie);
        return;
    }
    // "language_article": a guide article.
    const std::size_t separateur = texte.find(u'_');
    // Just one underscore with something on both sides is accepted: "1_250" goes on, while "_250",
    // "1_" and "1_2_3" are ignored.
    if (separateur == std::u16string::npos || separateur == 0 || separateur + 1 >= texte.size() ||
        texte.find(u'_', separateur + 1) != std::u16string::npos)
        return;
    const auto nombre = [](std::u16string_view chiffres, std::uint32_t& valeur) {
        // Nine digits give at most 999999999, which fits in 32 bits, so the sum below cannot
        // overflow. Anything but a digit, a sign or a space included, rejects the link.
        if (chiffres.size() > 9)
            return false;
        valeur = 0;
        for (const char16_t c : chiffres) {
            if (c < u'0' || c > u'9')
                return false;
            valeur = valeur * 10 + static_cast<std::uint32_t>(c - u'0');
        }
        return true;
    };
    std::uint32_t langue = 0, article = 0;
    const std::u16string_view vue(texte);
    if (!nombre(vue.substr(0, separateur), langue) || !nombre(vue.substr(separateur + 1), article))
        return;
    OuvreLienTooltip(DonneIdArticle(langue, article));
}

// False tells the caller that the link is of another type and has not been handled; nothing has
// been opened in that case.
bool CtrlCorrecteurImpl::TraiteLienDetails(const UniChaine& lien) {
    if (XMLGenerateurOuvrage::DonneTypeLien(lien) != XMLGenerateurOuvrage::kLienArticleGuides)
        return false;
    DonneLiens().OuvreGuides(XMLGenerateurOuvrage::DonneArticleGuides(lien), kOrigineDetails, UniChaine());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Personal dictionaries and settings

void CtrlCorrecteurImpl::LanceDicoPerso() {
    // Comes before the search, which reads the window and the current token as ValideEdition
    // leaves them.
    ValideEdition();
    const MotSelection mot = ChercheMotSelection(false);
    const InfoMot* info = mot.phrase && mot.jeton >= 0 ? mot.phrase->DonneInfoMot(mot.jeton) : nullptr;
    // A word that already comes from a personal dictionary is shown there by its identifier; any
    // other opens the dictionary with its text, which may be empty.
    if (info && info->VientDicoPerso())
        DonneLiens().AfficheMotDicoPerso(info->DonneIdentifiantMotDicoPerso());
    else
        DonneLiens().OuvreDicoPerso(mot.texte);
}

// Gathers words from one of three sources, by mode and selection: detections in linguistic mode,
// rows of a words prism, or the word at hand. Rows that yield no word do not lead to the third
// source; the final fallback handles them.
void CtrlCorrecteurImpl::AjouteAuDicoPerso() {
    ValideEdition();
    std::vector<rdico::MotPourAjoutDuCorrecteur> mots;
    std::vector<ElementLDD*> rangees;
    const Prisme* prisme = DonnePrismeAffiche();
    if (EstEnModeLing() && DonneElementsSelectionnes(rangees)) {
        // Several rows can share one detection; the set lets it add its word just once.
        std::set<const Detection*> vues;
        for (ElementLDD* rangee : rangees) {
            if (!rangee->DonneSouligneGroupe())
                continue;
            const auto* detection = dynamic_cast<Detection*>(rangee->DonnePremiereDetection());
            if (!detection || !vues.insert(detection).second)
                continue;
            auto* d = const_cast<Detection*>(detection);
            const Affichage* phrase = d->DonnePhrase();
            const int jeton = d->DonneJeton();
            // A selected row is not enough: the phrase must propose the addition for that token,
            // by either of its two tests.
            if (phrase && (phrase->ProposeDicoPerso(jeton) || phrase->ProposeDicoPersoBis(jeton)))
                mots.emplace_back(phrase->DonneTexteJeton(jeton), phrase->DonneLangueJeton(jeton),
                                  phrase->DonneInfoMot(jeton));
        }
    } else if (prisme && prisme->ListeMotsPourDicoPerso() && DonneElementsSelectionnes(rangees)) {
        // A words prism: each selected row is a word; its first detection gives the token.
        for (ElementLDD* rangee : rangees) {
            auto* detection = dynamic_cast<Detection*>(rangee->DonnePremiereDetection());
            const Affichage* phrase = detection ? detection->DonnePhrase() : nullptr;
            if (!phrase)
                continue;
            const int jeton = detection->DonneJeton();
            // A row with contexts holds its word in its second column.
            const UniChaine texte = rangee->DonneTexte(rangee->DonneSorteCellule() == 3 ? 1 : 0).DonneTexte();
            // The row's text is preferred and the token's serves when it is empty; language and
            // analysis come from the token of the first detection in both cases.
            mots.emplace_back(texte.EstVide() ? phrase->DonneTexteJeton(jeton) : texte, phrase->DonneLangueJeton(jeton),
                              phrase->DonneInfoMot(jeton));
        }
    } else {
        const MotSelection mot = ChercheMotSelection(false);
        if (DonnePhraseCourante() && !mot.texte.EstVide()) {
            AjusteEtDefile();
            // A current phrase does not mean that the word has one: a text selected in the bubble
            // comes without, hence the null analysis.
            mots.emplace_back(mot.texte, mot.langue, mot.phrase ? mot.phrase->DonneInfoMot(mot.jeton) : nullptr);
        }
    }
    if (!mots.empty()) {
        DonneLiens().AfficheAjoutMotsDicoPerso(mots);
        return;
    }
    // With no word gathered, the single-word form opens on the text at hand, even an empty one, so
    // the command still leads somewhere.
    DonneLiens().AfficheAjoutMotDicoPerso(ChercheMotSelection(false).texte);
}

void CtrlCorrecteurImpl::AfficheReglagesCorrecteur() {
    ValideEdition();
    const Prisme* prisme = DonnePrismeAffiche();
    const char* noeudPrisme = prisme ? prisme->DonneCleReglage() : nullptr;
    // A null key and an empty one both mean that the prism has no setting; the pointer is tested
    // before it is read.
    const bool avecNoeud = noeudPrisme && *noeudPrisme;
    const Affichage* courante = DonnePhraseCourante();
    // The language is refined step by step: that of the current phrase or else the main one, then
    // that of the first selected row, then that of the row whose detection gives the setting.
    eLangue langue = courante ? courante->DonneLangue() : maLanguePrincipale;
    std::vector<ElementLDD*> rangees;
    DonneElementsSelectionnes(rangees);
    if (!rangees.empty() && rangees.front()->DonneLangue() != kLangueIndefinie)
        langue = rangees.front()->DonneLangue();
    LiensModules& liens = DonneLiens();
    // With the focus in the prisms' panel, the prism's setting comes before that of any selected
    // detection.
    if (avecNoeud && maFenetre && maFenetre->FocusEstDansPanneauPrisme()) {
        liens.AfficheReglagesPourNoeud(noeudPrisme, langue);
        return;
    }
    if (DonneMasqueCommandes() & CmdRegler) {
        std::string noeud;
        // Stops at the first row with an underline group and a detection tied to a phrase; rows
        // before it are passed over. With a plain row followed by an English detection, the second
        // supplies both the key and the language. An empty key ends the loop too.
        for (ElementLDD* rangee : rangees) {
            auto* detection = dynamic_cast<Detection*>(rangee->DonnePremiereDetection());
            if (!rangee->DonneSouligneGroupe() || !detection || !detection->DonnePhrase())
                continue;
            noeud = detection->DonnePhrase()->DonneNoeudReglage(detection->DonneJeton(), detection);
            if (rangee->DonneLangue() != kLangueIndefinie)
                langue = rangee->DonneLangue();
            break;
        }
        // The token in the text counts only when no row is selected; it has no detection to pass,
        // hence the null pointer.
        if (rangees.empty() && monJetonSelectionne && courante)
            noeud = courante->DonneNoeudReglage(monJetonCourant, nullptr);
        if (!noeud.empty()) {
            liens.AfficheReglagesPourNoeud(noeud, langue);
            return;
        }
    }
    // Last resort when no detection gave a key: the prism's setting if a token is selected, the
    // general page otherwise.
    if (avecNoeud && monJetonSelectionne)
        liens.AfficheReglagesPourNoeud(noeudPrisme, langue);
    else
        liens.AfficheReglages(1, langue);
}
