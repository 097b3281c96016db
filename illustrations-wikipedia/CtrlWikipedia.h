#pragma once

// CtrlWikipedia: the encyclopaedia page of the dictionaries window (type 10, work 12). An external,
// temporary page: the list of works shows it only from the moment it is made current until the next
// word. It keeps the address of the page shown (in its web form), names and titles it, and makes and
// restores its navigation states; the page view loads the address through the "wikipedia" scheme
// (ProtocolWikipedia). Available while the settings allow access to Wikipedia.
//
// What knows the encyclopaedia's pages lives in the page-parser plug-in (IParserWikipedia.h), loaded
// at construction from the program's plug-in folder; without it the page works as a plain page, but
// no address is recognised and no fetched page can be rewritten.
//
// The works never include this page: the program registers its creator at start
// (EnregistrePagesIllustrationsWikipedia).
//
// Main thread only: the loader that fetches its pages calls it from the main thread too, and reaches
// it through the weak handle (DonnePoignee), never a raw pointer.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "illustrations-wikipedia/IParserWikipedia.h"

#include <memory>
#include <string>

class DDOMDocument;

class CtrlWikipedia : public CtrlDictionnaires {
public:
    // `definitions`: the side panel's definitions controller, not owned (may be null). Loads the
    // parser from the program's plug-in folder.
    CtrlWikipedia(IFenOuvrages* fenetre, CtrlDictionnaires* definitions);
    // The same with the parser's file given (the tests' plug-ins); an empty path loads none.
    CtrlWikipedia(IFenOuvrages* fenetre, CtrlDictionnaires* definitions, const std::string& cheminParser);
    ~CtrlWikipedia() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneGenrePage() override { return 2; }
    int DonneGenreNavigation() override { return 1; }
    int DonneTypeDictionnaire() override { return kTypeWikipedia; }
    bool EstPageOrdinaire() override { return false; }
    int DonneNbResultats() override { return 0; }
    bool ADesResultats() override { return true; }
    // The settings' access to Wikipedia.
    bool EstDisponible() override;
    bool Rafraichis() override;
    // The address of the article on the word, in the page's language; the page is refreshed only when
    // the address changed.
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    EtatAbstrait* CreeEtat() override;
    // An encyclopaedia state gives its address; any other, or an empty address, the current word's.
    void RetablisEtat(const EtatAbstrait* etat) override;
    UniChaine SerialiseOptionsEtat(const EtatAbstrait* etat) override;
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;

    // ---- Addresses
    // The article on a word result's headword (its word when the headword is empty); empty without one.
    static UniChaine DonneURLArticleMot(const R* motResultat, eLangue langue);
    // Takes the web form of an address ("wikipedia:" and "http:" become https, http for a loopback
    // host of the tests); true when it differs from the current one. The summary follows in any case.
    bool MetsAdresse(const UniChaine& adresse);
    // The address of the page shown, in its web form; empty without a word.
    const UniChaine& DonneAdresse() const { return monAdresse; }
    const UniChaine& DonneNomArticle() const { return monNomArticle; }
    UniChaine DonneNomPage(const UniChaine& adresse) const;
    bool EstAdresseImage(const UniChaine& adresse) const;
    bool EstAdresseArticle(const UniChaine& adresse) const;
    bool EstAdresseAutrePage(const UniChaine& adresse) const;
    bool EstAdresseInterne(const UniChaine& adresse) const;
    // The search for the current page's name, under the "wikipedia" scheme.
    UniChaine DonneURLRecherche() const { return DonneURLRecherche(monAdresse); }
    // The search for the name of the page of `adresse`.
    UniChaine DonneURLRecherche(const UniChaine& adresse) const;
    // "Article : page" for an image, the disclaimer's title for the legal page, else the page name.
    UniChaine DonneDescriptionPage() const;
    // The work label of a state: the image's name cut to 20 characters, or the work's name.
    UniChaine DonneTitreCourt() const;

    // ---- Pages fetched (the loader's calls)
    // The page becomes the parser's rewriting of a file page; false without a parser.
    bool TraitePageImage(UniChaine& page) const;
    // The page becomes the parser's rewriting of an article; false (page emptied) when it cannot be.
    bool TraitePageArticle(UniChaine& page) const;
    bool EstPageAdulte(const UniChaine& page) const;
    // Lets the parser complete the loaded page (the other language's article, …).
    void CompletePage(DDOMDocument& document) const;
    // "PageAdulteWiki" (0), "PageAttenteWiki" (1) or "PageErreurWiki" (2) and the interface language's code.
    static UniChaine DonneNomPageLocale(int genre);

    float DonnePositionDefilement() const { return maPositionDefilement; }
    void MetsPositionDefilement(float position) { maPositionDefilement = position; }

    // ---- The parser
    // Loads the plug-in's parser from a file; an interface obtained replaces (and releases) the one
    // held. A missing file, a file without the factory, or no interface leave the parser as it was.
    void ChargeParser(const std::string& chemin);
    bool AParser() const { return monParser != nullptr; }
    // The weak handle through which a load reaches this page: it expires with the page.
    std::weak_ptr<CtrlWikipedia> DonnePoignee() const { return maPoignee; }

    static constexpr const char16_t* kNomsPagesLocales[] = {u"PageAdulteWiki", u"PageAttenteWiki", u"PageErreurWiki"};

private:
    void ApresChargementParser();

    UniChaine monAdresse;
    UniChaine monNomArticle;
    float maPositionDefilement = 0;
    InstanceParserWikipedia monParser = nullptr;
    std::shared_ptr<CtrlWikipedia> maPoignee;
};
