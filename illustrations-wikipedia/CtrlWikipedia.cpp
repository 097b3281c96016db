/*
 * Follows one encyclopaedia address and derives the titles, summary, searches and navigation
 * states from it. Word changes and restored states both end in MetsAdresse, which normalises the
 * address, updates the article name and reports whether the address changed. Recognising and
 * naming addresses and rewriting fetched pages are left to a parser obtained from a dynamically
 * loaded module. The constructor loads that parser and gives it the hosts and active languages
 * before an address is set; without it, names come out empty and address tests answer false.
 */
#include "illustrations-wikipedia/CtrlWikipedia.h"

#include "dictionnaires/controle/EtatWikipedia.h"
#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"
#include "vitrane/noyau/DDOMDocument.h"

#include <dlfcn.h>

#include <memory>

namespace {

constexpr const char* kContexteWikipedia = "Wikipédia";

UniChaine U(const char16_t* s) { return UniChaine(s); }

// Takes a string the plug-in allocated.
std::unique_ptr<char[]> PrendsChaine(char* s) { return std::unique_ptr<char[]>(s); }

// The language's value is its bit position in the mask of active languages; without settings no
// language counts as active.
bool EstLangueActive(const PrefsLingPub* prefs, eLangue langue) {
    return prefs && (prefs->DonneMasqueLanguesActives() & (1u << langue)) != 0;
}

} // namespace

// The lambda keeps an empty folder as an empty path, which loads nothing, instead of asking for a
// file at the root.
CtrlWikipedia::CtrlWikipedia(IFenOuvrages* fenetre, CtrlDictionnaires* definitions)
    : CtrlWikipedia(fenetre, definitions, [] {
          const std::string dossier = sdd::DonneDossierExtensionsProgramme();
          return dossier.empty() ? std::string() : dossier + "/" + kNomGreffonParser;
      }()) {}

// The handle's deleter does nothing: the shared pointer does not own the page, it only gives weak
// references something that expires.
CtrlWikipedia::CtrlWikipedia(IFenOuvrages* fenetre, CtrlDictionnaires* definitions, const std::string& cheminParser)
    : CtrlDictionnaires(fenetre, definitions),
      maPoignee(this, [](CtrlWikipedia*) {}) {
    ChargeParser(cheminParser);
    MetsIcone(ImageCommune::Nommee("Wiki.png"));
}

CtrlWikipedia::~CtrlWikipedia() {
    // Loads still running find the page gone.
    maPoignee.reset();
    // Gives back the reference that QueryInterface handed out in ChargeParser.
    if (monParser)
        (*monParser)->Release(monParser);
}

void CtrlWikipedia::ChargeParser(const std::string& chemin) {
    // Only a file of the plug-in folder: the path never comes from outside input.
    if (chemin.empty())
        return;
    // RTLD_NOW makes a module with unresolved symbols fail here and not at a later call;
    // RTLD_LOCAL keeps its symbols out of the lookup for modules loaded afterwards.
    void* module = ::dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return;
    // The module stays loaded: an instance it made may outlive any one page.
    auto fabrique = reinterpret_cast<FabriqueParserWikipedia>(::dlsym(module, kSymboleFabriqueParser));
    if (!fabrique)
        return;
    auto instance = static_cast<InstanceParserWikipedia>(fabrique(&kUUIDTypeParserWikipedia));
    if (!instance || !*instance)
        return;
    void* interface = nullptr;
    // The interface carries its own reference, as in COM, so the factory's instance is released
    // whatever the outcome.
    const std::int32_t resultat = (*instance)->QueryInterface(instance, kUUIDInterfaceParserWikipedia, &interface);
    (*instance)->Release(instance);
    if (resultat != kResultatOK || !interface)
        return;
    // A second interface replaces the first, which is released rather than leaked.
    if (monParser)
        (*monParser)->Release(monParser);
    monParser = static_cast<InstanceParserWikipedia>(interface);
    // Run for a replacement too, so each parser held has received the hosts and languages.
    ApresChargementParser();
}

void CtrlWikipedia::ApresChargementParser() {
    const HotesWikipedia hotes = HotesWikipedia::Courants();
    (*monParser)->MetsHotes(monParser, hotes.francais, hotes.anglais, U(HotesWikipedia::kHoteInterne));
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    (*monParser)->MetsFrancaisActif(monParser, EstLangueActive(prefs, kFrancais));
    (*monParser)->MetsAnglaisActif(monParser, EstLangueActive(prefs, kAnglais));
}

UniChaine CtrlWikipedia::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(InterfaceAnalex::kOuvrageEncyclopedie, nombre, false, maLangue);
}

UniChaine CtrlWikipedia::DonneTitre(const UniChaine&, int) {
    if (!monParser)
        return UniChaine();
    const UniChaine nom = DonneNomPage(monAdresse);
    // monNomArticle still holds the last article or other page shown, so an image reads like
    // "Image Wikipédia - Chat : Chat.jpg".
    if (EstAdresseImage(monAdresse))
        return _Tr("Image Wikipédia", kContexteWikipedia) + U(u" - ") + monNomArticle + U(u" : ") + nom;
    if (EstAdresseArticle(monAdresse) || EstAdresseAutrePage(monAdresse))
        return _Tr("Encyclopédie Wikipédia", kContexteWikipedia) + U(u" - ") + nom;
    return nom;
}

bool CtrlWikipedia::EstDisponible() {
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    return prefs && prefs->DonneWikipediaAccesPermis();
}

bool CtrlWikipedia::Rafraichis() {
    if (!EstARafraichir())
        return false;
    TermineRafraichissement();
    return true;
}

UniChaine CtrlWikipedia::DonneURLArticleMot(const R* motResultat, eLangue langue) {
    if (!motResultat)
        return UniChaine();
    // The article on the headword: « maisons » opens « maison ».
    const UniChaine& mot = motResultat->DonneVedette().EstVide() ? motResultat->DonneMot() : motResultat->DonneVedette();
    return DonneURLArticleWikipedia(mot, langue);
}

void CtrlWikipedia::MetsMotResultat(const R* motResultat, const UniChaine&) {
    if (motResultat) {
        monMotResultat = motResultat->Clone();
        SignaleMotResultat(motResultat);
    } else if (monMotResultat) {
        monMotResultat->Vide();
    }
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    // MetsAdresse does not mark the page itself; its callers do so from the returned value, here
    // and in RetablisEtat.
    if (MetsAdresse(DonneURLArticleMot(DonneMotResultat(), maLangue)))
        MarqueARafraichir();
}

bool CtrlWikipedia::MetsAdresse(const UniChaine& adresse) {
    UniChaine web = adresse;
    const HotesWikipedia hotes = HotesWikipedia::Courants();
    const UniChaine schema = hotes.DonneSchemaWeb(DonneHoteAdresseWikipedia(adresse));
    if (web.CommencePar(U(u"wikipedia:")))
        web = schema + web.SousChaine(9);
    else if (web.CommencePar(U(u"http:")))
        web = schema + web.SousChaine(4);
    web = web.NormaliseApostrophe();
    bool change = false;
    if (web != monAdresse) {
        monAdresse = web;
        // An image address leaves the article name alone, so the titles and TraitePageImage can
        // still name the article shown before it.
        if (EstAdresseArticle(monAdresse) || EstAdresseAutrePage(monAdresse))
            monNomArticle = DonneNomPage(monAdresse);
        change = true;
    }
    MetsResume(DonneDescriptionPage());
    return change;
}

UniChaine CtrlWikipedia::DonneNomPage(const UniChaine& adresse) const {
    return monParser ? (*monParser)->DonneNomPage(monParser, adresse) : UniChaine();
}

bool CtrlWikipedia::EstAdresseImage(const UniChaine& adresse) const {
    return monParser && (*monParser)->EstImage(monParser, adresse);
}

bool CtrlWikipedia::EstAdresseArticle(const UniChaine& adresse) const {
    return monParser && (*monParser)->EstArticle(monParser, adresse);
}

bool CtrlWikipedia::EstAdresseAutrePage(const UniChaine& adresse) const {
    return monParser && (*monParser)->EstAutrePage(monParser, adresse);
}

bool CtrlWikipedia::EstAdresseInterne(const UniChaine& adresse) const {
    return monParser && (*monParser)->EstPageInterne(monParser, adresse);
}

UniChaine CtrlWikipedia::DonneURLRecherche(const UniChaine& adresse) const {
    const HotesWikipedia hotes = HotesWikipedia::Courants();
    // The special page's name is already percent-encoded here, so only the page name is escaped
    // below. Without a parser that name is empty and the address ends at the slash.
    const UniChaine base = U(u"wikipedia://") + hotes.DonneHote(maLangue) +
                           (maLangue == kFrancais ? U(u"/wiki/Sp%C3%A9cial%3ARecherche/") : U(u"/wiki/Special%3ASearch/"));
    return base + DonneNomPage(adresse).DonneChaineEchappayPourcent();
}

UniChaine CtrlWikipedia::DonneDescriptionPage() const {
    if (EstAdresseImage(monAdresse))
        return monNomArticle + U(u" : ") + DonneNomPage(monAdresse);
    // The legal page is recognised by its exact address; with a fragment or query added it would
    // fall through to the page name.
    if (monAdresse == U(u"https://") + U(HotesWikipedia::kHoteInterne) + U(u"/legal.html"))
        return _Tr("Avis de non-responsabilité", kContexteWikipedia);
    return DonneNomPage(monAdresse);
}

UniChaine CtrlWikipedia::DonneTitreCourt() const {
    if (EstAdresseImage(monAdresse)) {
        UniChaine nom = DonneNomPage(monAdresse);
        // Counted in UTF-16 units: a name of 20 stays whole, one of 21 is cut to 20 plus an
        // ellipsis, or to 19 when the twentieth unit opens a surrogate pair.
        if (nom.Longueur() > 20) {
            // Never half of a surrogate pair.
            const long coupe = (nom.u16()[19] >= 0xD800 && nom.u16()[19] <= 0xDBFF) ? 19 : 20;
            nom = nom.SousChaine(0, coupe) + U(u"…");
        }
        return _Tr("Image Wikipédia", kContexteWikipedia) + U(u" : ") + nom;
    }
    if (EstAdresseArticle(monAdresse) || EstAdresseAutrePage(monAdresse))
        return _Tr("Encyclopédie Wikipédia", kContexteWikipedia);
    return UniChaine();
}

EtatAbstrait* CtrlWikipedia::CreeEtat() {
    auto* etat = new EtatWikipedia(monAdresse);
    etat->MetsMot(EstAdresseImage(monAdresse) ? monNomArticle : DonneNomPage(monAdresse));
    etat->MetsOuvrage(DonneTitreCourt());
    return TermineEtat(etat);
}

// A null state leads to the current word's article with the scroll position at 0; a state of
// another kind leads there too but gives its own scroll position.
void CtrlWikipedia::RetablisEtat(const EtatAbstrait* etat) {
    const auto* wikipedia = dynamic_cast<const EtatWikipedia*>(etat);
    const bool change = wikipedia && !wikipedia->DonneAdresse().EstVide()
                            ? MetsAdresse(wikipedia->DonneAdresse())
                            : MetsAdresse(DonneURLArticleMot(DonneMotResultat(), maLangue));
    maPositionDefilement = etat ? static_cast<float>(etat->DonneDefilement()) : 0;
    if (change)
        MarqueARafraichir();
    CtrlDictionnaires::RetablisEtat(etat);
}

UniChaine CtrlWikipedia::SerialiseOptionsEtat(const EtatAbstrait* etat) {
    const auto* wikipedia = dynamic_cast<const EtatWikipedia*>(etat);
    return wikipedia ? wikipedia->DonneAdresse() : UniChaine();
}

void CtrlWikipedia::DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {
    if (auto* wikipedia = dynamic_cast<EtatWikipedia*>(etat))
        wikipedia->MetsAdresse(texte);
}

bool CtrlWikipedia::TraitePageImage(UniChaine& page) const {
    if (!monParser)
        return false;
    const HotesWikipedia hotes = HotesWikipedia::Courants();
    const UniChaine& hote = hotes.DonneHote(maLangue);
    const UniChaine baseFichier = hotes.DonneSchemaWeb(hote) + U(u"://") + hote +
                                  (maLangue == kFrancais ? U(u"/wiki/Fichier:") : U(u"/wiki/File:"));
    // The UTF-8 copy of the page lives until the end of this full expression, long enough for the
    // call. The result belongs to sortie, which frees it with delete[].
    const auto sortie =
        PrendsChaine((*monParser)->TransformeImage(monParser, page.EnUTF8().c_str(), monAdresse, baseFichier, monNomArticle));
    // A null result empties the page and the method still returns true: here true means that a
    // parser was present, unlike in TraitePageArticle.
    page = sortie ? UniChaine::DepuisUTF8(sortie.get()) : UniChaine();
    return true;
}

bool CtrlWikipedia::TraitePageArticle(UniChaine& page) const {
    if (!monParser)
        return false;
    const auto sortie = PrendsChaine((*monParser)->TransformeArticle(
        monParser, page.EnUTF8().c_str(), monAdresse, static_cast<int>(monPourcentageTaille)));
    page = sortie ? UniChaine::DepuisUTF8(sortie.get()) : UniChaine();
    // By now the page is overwritten, so a false from here means its former text is gone, whereas
    // a false for want of a parser leaves it untouched.
    return sortie != nullptr;
}

bool CtrlWikipedia::EstPageAdulte(const UniChaine& page) const {
    if (!monParser)
        return false;
    UniChaine nom = DonneNomPage(monAdresse);
    // Done before the escaping, which would otherwise encode the spaces: "Chat noir" is passed on
    // as "Chat_noir".
    nom.Remplace(U(u" "), U(u"_"));
    return (*monParser)->EstContenuAdulte(monParser, nom.DonneChaineEchappayPourcent().EnUTF8().c_str(),
                                          page.EnUTF8().c_str());
}

void CtrlWikipedia::CompletePage(DDOMDocument& document) const {
    if (!monParser)
        return;
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    // Needs both bits of the mask; with a single active language the parser is still called, with
    // this flag false.
    const bool bilingue = EstLangueActive(prefs, kFrancais) && EstLangueActive(prefs, kAnglais);
    (*monParser)->CompleteDocument(monParser, document.DonneDocumentC(), bilingue,
                                   _Tr("en français", kContexteWikipedia).EnUTF8().c_str(),
                                   _Tr("en anglais", kContexteWikipedia).EnUTF8().c_str());
}

UniChaine CtrlWikipedia::DonneNomPageLocale(int genre) {
    // A number outside 0 to 2 selects the error page, which keeps the index within the three
    // names: -1 and 7 both become 2.
    const int i = genre < 0 || genre > 2 ? 2 : genre;
    return U(kNomsPagesLocales[i]) + NomLangue::CodeISOMaj(Traductions::DonneLanguePourApplicationCourante());
}
