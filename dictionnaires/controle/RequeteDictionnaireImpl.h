#pragma once

// The request of the dictionaries as a value: one lookup (a string, a navigation state's text, a
// word result's encoded fragment, or advanced-search criteria with their language) that the library
// keeps as its current and recent requests, that a favourite holds and that the lists show by title.
// It implements the core's RequeteDictionnaire, the surface the application and its observers take.
//
// Text form (Serialise): eight fields joined by "|", "string|word form|criteria|kind|position of the
// dictionary type|state text|search-page flag|language". No field holds a raw "|": the state text
// writes each as "&#124;" (a literal "&" is "&amp;" in XML, so the reading back is exact), criteria
// and fragments never contain one, and a request whose string holds one is invalid. Reading is
// tolerant of the older, shorter texts and never throws: a text that does not read gives an invalid
// request whose DonneErreurLecture says why.
//
// Main thread only.

#include "application/modules/RequeteDictionnaire.h"
#include "fondation/EtatAbstrait.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/CritereRechercheAvancee.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

class CtrlBibliothequeImpl;
class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class RequeteDictionnaireImpl : public RequeteDictionnaire {
public:
    enum eType : int { kTypeRecherche = 0, kTypeMotsProches = 1 };

    RequeteDictionnaireImpl();
    RequeteDictionnaireImpl(const RequeteDictionnaireImpl& autre);
    RequeteDictionnaireImpl(const UniChaine& chaine, int type);
    explicit RequeteDictionnaireImpl(const InterfaceAnalex_MotResultat& motResultat);
    RequeteDictionnaireImpl(const CritereRechercheAvancee::Pointeur& criteres, eLangue langue);
    // The request of a state the library shows: its text, with the headword it was made for.
    RequeteDictionnaireImpl(CtrlBibliothequeImpl& bibliotheque, const EtatAbstrait& etat);
    ~RequeteDictionnaireImpl() override;

    // Not every field: the dictionary type stays, the language follows the criteria (see the .cpp).
    RequeteDictionnaireImpl& operator=(const RequeteDictionnaireImpl& autre);
    // Only this request's form chooses what is compared.
    bool operator==(const RequeteDictionnaireImpl& autre) const;

    // The string, or criteria searching it when it holds jokers.
    void MetsChaine(const UniChaine& chaine);
    void MetsTypeDictionnaire(int type) { monTypeDictionnaire = type; }
    // The state text of a navigation state, and whether it is one of the advanced-search page.
    void MetsTexteEtat(const UniChaine& texte, bool pageRecherche);

    int DonneType() const { return monType; }
    int DonneTypeDictionnaire() const { return monTypeDictionnaire; }
    // A copy of the criteria, or null.
    CritereRechercheAvancee::Pointeur DonneCritere() const;
    eLangue DonneLangue() const;
    UniChaine DonneChaine() const;
    UniChaine DonneTitre() const;
    UniChaine DonneTitreAffiche() const;
    UniChaine DonneCategorie() const;
    UniChaine DonneFormeLongue() const;
    // The word result, built on first demand and kept by the request; null when it yields none.
    InterfaceAnalex_MotResultat* DonneMotResultat() const;
    // Reads the state text into the state; false without one or when it does not read.
    bool DonneEtat(EtatAbstrait* etat) const;
    bool EstRechercheAvancee() const { return monCritere != nullptr || monPageRecherche; }
    bool EstValide() const;

    // The fields as they are stored (the text form's).
    const UniChaine& DonneChaineBrute() const { return maChaine; }
    const UniChaine& DonneTexteEtat() const { return monTexteEtat; }
    const UniChaine& DonneFormeMot() const { return maFormeMot; }
    bool EstPageRecherche() const { return monPageRecherche; }
    // Why the text given to Deserialise did not read; empty otherwise.
    const UniChaine& DonneErreurLecture() const { return monErreurLecture; }

    UniChaine Serialise() const;
    static RequeteDictionnaireImpl Deserialise(const UniChaine& texte);

    // Runs the request in the library's window: its string or word result, its state, else its
    // criteria; nothing without a library or for an empty request.
    void Lance(CtrlBibliotheque* controleur) override;

    // atoi's reading of a field of a text form (blanks, a sign, the leading digits; 0 without any).
    static int LisEntierChamp(const UniChaine& champ);

    // The analyser every request shares, made on first demand and kept for the program's life.
    static InterfaceAnalex& DonneInterfaceAnalex();

private:
    // The state text read into a plain state; null when it does not read.
    boost::intrusive_ptr<EtatAbstrait> LisEtat() const;

    UniChaine maChaine;
    UniChaine monTexteEtat;
    UniChaine maFormeMot;
    CritereRechercheAvancee::Pointeur monCritere;
    int monType = kTypeRecherche;
    int monTypeDictionnaire = 0;
    bool monPageRecherche = false;
    eLangue maLangue = kLangueIndefinie;
    mutable std::unique_ptr<InterfaceAnalex_MotResultat> monMotResultat;
    UniChaine monErreurLecture;
};
