/*
 * Keeps one dictionary lookup in the form it was given and derives its title, category, language
 * and word result on demand. Constructors, setters and the reading of a text form fill plain
 * fields. The getters then test those fields in a set order, so the first form present decides the
 * answer. A state text is parsed again at each call that needs it, while a word result, once
 * found, is cached. Any change to a field the cached result came from must therefore drop it, as
 * the assignment and the state setter do.
 */
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"

#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/BullesDAide.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/Traduction.h"
#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/InterfaceAnalex.h"

#include <boost/property_tree/ptree.hpp>

#include <limits>
#include <vector>

namespace {

constexpr char16_t kSeparateurRequete = u'|';
const UniChaine kBarre{u"|"};
// How a "|" of the state text is written: a character reference, which the XML reads as "|" anyway.
const UniChaine kBarreEchappee{u"&#124;"};
// Serialise writes exactly this many fields and Deserialise refuses more, so a new field means
// changing both and this number.
constexpr std::size_t kNombreChamps = 8;

bool ContientBarre(const UniChaine& texte) {
    return texte.Vue().find(kSeparateurRequete) != std::u16string_view::npos;
}

// atoi's reading: blanks, a sign, the leading digits; 0 without any; clamped to int.
int Atoi(const UniChaine& texte) {
    const std::u16string_view vue = texte.Vue();
    std::size_t i = 0;
    while (i < vue.size() && (vue[i] == u' ' || (vue[i] >= u'\t' && vue[i] <= u'\r')))
        ++i;
    // One sign at most is consumed: "-12x" gives -12, but "--3" gives 0 because the second sign is
    // not a digit.
    bool negatif = false;
    if (i < vue.size() && (vue[i] == u'-' || vue[i] == u'+'))
        negatif = vue[i++] == u'-';
    long long valeur = 0;
    for (; i < vue.size() && vue[i] >= u'0' && vue[i] <= u'9'; ++i) {
        valeur = valeur * 10 + (vue[i] - u'0');
        // Tested after each digit, so the wider type cannot overflow however long the text is:
        // "99999999999" stops at its tenth digit and gives the largest int.
        if (valeur > std::numeric_limits<int>::max())
            return negatif ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negatif ? -valeur : valeur);
}

// Checked before the cast, so that a stored number other than the two languages becomes the
// undefined one instead of an enum value the rest does not expect.
eLangue LangueLue(int valeur) {
    return valeur == kFrancais || valeur == kAnglais ? static_cast<eLangue>(valeur) : kLangueIndefinie;
}

UniChaine TitreCriteres(const CritereRechercheAvancee::Pointeur& criteres) {
    // A copy is handed over, so that nothing done while preparing the short form reaches the
    // request's own criteria.
    return CtrlRechercheAvancee::PreteFormeAbregee(criteres ? criteres->Copie() : nullptr, false, false)
        .ConsolideBlancs();
}

} // namespace

int RequeteDictionnaireImpl::LisEntierChamp(const UniChaine& champ) {
    return Atoi(champ);
}

InterfaceAnalex& RequeteDictionnaireImpl::DonneInterfaceAnalex() {
    static const std::unique_ptr<InterfaceAnalex> analyseur = InterfaceAnalex::CreeInstance();
    return *analyseur;
}

RequeteDictionnaireImpl::RequeteDictionnaireImpl() = default;

// The cached word result is not copied; the copy builds its own when first asked. The criteria are
// duplicated, so the two requests share no object that one could change under the other.
RequeteDictionnaireImpl::RequeteDictionnaireImpl(const RequeteDictionnaireImpl& autre)
    : RequeteDictionnaire(), maChaine(autre.maChaine), monTexteEtat(autre.monTexteEtat),
      maFormeMot(autre.maFormeMot), monCritere(autre.monCritere ? autre.monCritere->Copie() : nullptr),
      monType(autre.monType), monTypeDictionnaire(autre.monTypeDictionnaire),
      monPageRecherche(autre.monPageRecherche), maLangue(autre.maLangue), monErreurLecture(autre.monErreurLecture) {}

RequeteDictionnaireImpl::RequeteDictionnaireImpl(const UniChaine& chaine, int type) : monType(type) {
    MetsChaine(chaine);
}

// Keeps the encoded fragment and not the object, so the caller's result may go away;
// DonneMotResultat decodes the fragment again when needed.
RequeteDictionnaireImpl::RequeteDictionnaireImpl(const InterfaceAnalex_MotResultat& motResultat)
    : maFormeMot(motResultat.DonneFragmentEncode()) {}

RequeteDictionnaireImpl::RequeteDictionnaireImpl(const CritereRechercheAvancee::Pointeur& criteres, eLangue langue)
    : monCritere(criteres ? criteres->Copie() : nullptr), maLangue(langue) {}

// Defined here because the header only forward-declares the word result, and its unique_ptr needs
// the complete type to delete it.
RequeteDictionnaireImpl::~RequeteDictionnaireImpl() = default;

RequeteDictionnaireImpl& RequeteDictionnaireImpl::operator=(const RequeteDictionnaireImpl& autre) {
    if (this == &autre)
        return *this;
    maChaine = autre.maChaine;
    monTexteEtat = autre.monTexteEtat;
    maFormeMot = autre.maFormeMot;
    if (autre.monCritere) {
        monCritere = autre.monCritere->Copie();
        // Takes the language the source reports, which is that of its state text when it has one.
        // Without criteria the old language stays in the field, but DonneLangue does not read it
        // then.
        maLangue = autre.DonneLangue();
    } else {
        monCritere = nullptr;
    }
    monType = autre.monType;
    monPageRecherche = autre.monPageRecherche;
    monErreurLecture = autre.monErreurLecture;
    // DonneMotResultat looks at the cache first, so keeping it would go on giving the word of the
    // former request.
    monMotResultat.reset();
    return *this;
}

bool RequeteDictionnaireImpl::operator==(const RequeteDictionnaireImpl& autre) const {
    if (!maChaine.EstVide())
        return maChaine == autre.maChaine && monType == autre.monType;
    // With neither string, state nor fragment, only criteria can match. An empty request therefore
    // equals nothing, not even itself.
    if (monTexteEtat.EstVide() && maFormeMot.EstVide())
        return monCritere && autre.monCritere && *monCritere == *autre.monCritere && maLangue == autre.DonneLangue();
    // Identical state texts settle it without parsing. Otherwise the word results decide, so two
    // different states of the same word are equal, and a state can equal a fragment that decodes
    // to that word.
    if (!monTexteEtat.EstVide() && monTexteEtat == autre.monTexteEtat)
        return true;
    const InterfaceAnalex_MotResultat* mot = DonneMotResultat();
    const InterfaceAnalex_MotResultat* motAutre = autre.DonneMotResultat();
    return mot && motAutre && *mot == *motAutre;
}

void RequeteDictionnaireImpl::MetsChaine(const UniChaine& chaine) {
    if (!InterfaceAnalex::VedetteContientJokers(chaine)) {
        maChaine = chaine;
        return;
    }
    // A string with jokers is not stored in maChaine: a new request given one behaves as an
    // advanced search, with its title made from the criteria and an empty DonneChaine.
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(chaine, 0);
    monCritere = groupe;
}

void RequeteDictionnaireImpl::MetsTexteEtat(const UniChaine& texte, bool pageRecherche) {
    monTexteEtat = texte;
    monPageRecherche = pageRecherche;
    monMotResultat.reset();
}

CritereRechercheAvancee::Pointeur RequeteDictionnaireImpl::DonneCritere() const {
    return monCritere ? monCritere->Copie() : nullptr;
}

boost::intrusive_ptr<EtatAbstrait> RequeteDictionnaireImpl::LisEtat() const {
    // The false makes the pointer adopt the new state without adding a reference, so it is
    // released here when the reading fails.
    boost::intrusive_ptr<EtatAbstrait> etat(new EtatAbstrait(), false);
    return DonneEtat(etat.get()) ? etat : nullptr;
}

// The caller's state class decides what is loaded: DonneTitre passes an EtatRecherche to get at
// the criteria. After a false return the state may be partly filled and should not be used.
bool RequeteDictionnaireImpl::DonneEtat(EtatAbstrait* etat) const {
    if (!etat || monTexteEtat.EstVide())
        return false;
    try {
        boost::property_tree::ptree arbre;
        LisArbreEtatUTF8(monTexteEtat.EnUTF8(), arbre);
        etat->Charge(arbre);
        return true;
    } catch (...) {
        // Text of another program, or damaged: the request simply has no state.
        return false;
    }
}

eLangue RequeteDictionnaireImpl::DonneLangue() const {
    if (!monTexteEtat.EstVide()) {
        const auto etat = LisEtat();
        return etat ? etat->DonneOptionRecherche().langue : kLangueIndefinie;
    }
    return monCritere ? maLangue : kLangueIndefinie;
}

// The pointer belongs to the request and lasts until the next assignment or MetsTexteEtat. A null
// outcome is not remembered, so each later call tries again. A request with only a string or
// criteria gives null.
InterfaceAnalex_MotResultat* RequeteDictionnaireImpl::DonneMotResultat() const {
    if (monMotResultat)
        return monMotResultat.get();
    InterfaceAnalex& analyseur = DonneInterfaceAnalex();
    if (!maFormeMot.EstVide()) {
        monMotResultat = analyseur.DecodeFragment(maFormeMot);
    } else if (!monTexteEtat.EstVide() && !monPageRecherche) {
        if (const auto etat = LisEtat()) {
            // From the most complete source to the least: the encoded fragment, the state's own
            // result, then the entry number with its word. The result is cloned because the state
            // is released at the end of this block.
            if (!etat->DonneFragmentEncoday().EstVide())
                monMotResultat = analyseur.DecodeFragment(etat->DonneFragmentEncoday());
            else if (etat->DonneMotResultat())
                monMotResultat = etat->DonneMotResultat()->Clone();
            else if (etat->DonneNoMot() != 0)
                monMotResultat = analyseur.DonneMotResultatEntree(etat->DonneNoMot(), etat->DonneMot());
        }
    }
    return monMotResultat.get();
}

UniChaine RequeteDictionnaireImpl::DonneChaine() const {
    if (!maChaine.EstVide())
        return maChaine;
    if (!monTexteEtat.EstVide()) {
        if (monPageRecherche)
            return UniChaine();
        const auto etat = LisEtat();
        return etat ? etat->DonneMot() : UniChaine();
    }
    if (!maFormeMot.EstVide()) {
        const InterfaceAnalex_MotResultat* mot = DonneMotResultat();
        return mot ? mot->DonneMot() : UniChaine();
    }
    return UniChaine();
}

UniChaine RequeteDictionnaireImpl::DonneTitre() const {
    if (!maChaine.EstVide())
        return maChaine;
    if (!monTexteEtat.EstVide() && monPageRecherche) {
        boost::intrusive_ptr<EtatRecherche> etat(new EtatRecherche(), false);
        return DonneEtat(etat.get()) && etat->DonneRequete() ? TitreCriteres(etat->DonneRequete()) : UniChaine();
    }
    if (!monTexteEtat.EstVide()) {
        const auto etat = LisEtat();
        return etat ? etat->DonneChaineCourante() : UniChaine();
    }
    if (!maFormeMot.EstVide()) {
        const InterfaceAnalex_MotResultat* mot = DonneMotResultat();
        return mot ? mot->DonneMot() : UniChaine();
    }
    if (monCritere)
        return TitreCriteres(monCritere);
    return UniChaine();
}

UniChaine RequeteDictionnaireImpl::DonneTitreAffiche() const {
    if (monType != kTypeMotsProches)
        return DonneTitre();
    return sdd::Remplis(_Tr("mots proches de «\u00A0{1} »"), {DonneTitre()});
}

// A fragment that does not decode falls through to the tests below. Criteria are tested before the
// kind, so a request with both shows as criteria; a plain string search has no category.
UniChaine RequeteDictionnaireImpl::DonneCategorie() const {
    if (!maFormeMot.EstVide()) {
        if (const InterfaceAnalex_MotResultat* mot = DonneMotResultat()) {
            return mot->DonneGenre() == InterfaceAnalex_MotResultat::kGenreRecherche ? _Tr("(multi.)")
                                                                                     : mot->DonneTexteCategorie();
        }
    }
    if (monTexteEtat.EstVide() || monPageRecherche) {
        if (monCritere || monPageRecherche)
            return _Tr("(critères)");
        if (monType == kTypeMotsProches)
            return _Tr("(mots proches)");
        return UniChaine();
    }
    const InterfaceAnalex_MotResultat* mot = DonneMotResultat();
    if (!mot)
        return UniChaine();
    if (mot->DonneDrapeaux() & InterfaceAnalex_MotResultat::kMotPlusieursMots)
        return _Tr("(multi.)");
    return mot->DonneTexteCategorie();
}

UniChaine RequeteDictionnaireImpl::DonneFormeLongue() const {
    return monCritere ? CtrlRechercheAvancee::PreteFormeLongue(monCritere) : UniChaine();
}

bool RequeteDictionnaireImpl::EstValide() const {
    // Its text form could not hold it.
    if (ContientBarre(maChaine))
        return false;
    // Invalid criteria do not condemn the request by themselves: another form below can still make
    // it valid.
    if (monCritere && monCritere->EstValide())
        return true;
    return !maChaine.EstVide() || !monTexteEtat.EstVide() || !maFormeMot.EstVide();
}

UniChaine RequeteDictionnaireImpl::Serialise() const {
    std::u16string texte;
    texte.reserve(static_cast<std::size_t>(maChaine.Longueur() + maFormeMot.Longueur() + monTexteEtat.Longueur()) + 64);
    // An invalid string is left out rather than let it shift the fields after it.
    if (!ContientBarre(maChaine))
        texte += maChaine.Vue();
    texte += kSeparateurRequete;
    if (!ContientBarre(maFormeMot))
        texte += maFormeMot.Vue();
    texte += kSeparateurRequete;
    if (monCritere)
        texte += monCritere->SerialiseEnChaine().Vue();
    texte += kSeparateurRequete;
    texte += UniChaine::DepuisNombre(monType).Vue();
    texte += kSeparateurRequete;
    texte += UniChaine::DepuisNombre(DonneIndexPourTypeDictionnaire(monTypeDictionnaire)).Vue();
    texte += kSeparateurRequete;
    // Escaping keeps the field count right: "a|b" becomes "a&#124;b", which Deserialise turns back
    // before the text is parsed.
    for (char16_t u : monTexteEtat.Vue()) {
        if (u == kSeparateurRequete)
            texte += kBarreEchappee.Vue();
        else
            texte += u;
    }
    texte += kSeparateurRequete;
    texte += monPageRecherche ? u'1' : u'0';
    texte += kSeparateurRequete;
    // The field itself is written, not DonneLangue, since a state text carries its own language. A
    // string "chat" of kind 1 gives "chat|||1|", the type's position, "||0|" and the language.
    texte += UniChaine::DepuisNombre(maLangue).Vue();
    return UniChaine(std::move(texte));
}

RequeteDictionnaireImpl RequeteDictionnaireImpl::Deserialise(const UniChaine& texte) {
    RequeteDictionnaireImpl requete;
    const std::vector<UniChaine> champs = texte.Jetonise(kSeparateurRequete, true);
    // The last three fields may be missing, as in shorter texts; they then keep their defaults: no
    // state, not a search page, undefined language.
    if (champs.size() < 5) {
        requete.monErreurLecture = u"requête tronquée : moins de cinq champs";
        return requete;
    }
    if (champs.size() > kNombreChamps) {
        requete.monErreurLecture = u"requête mal formée : champs en trop";
        return requete;
    }
    // The first form that is not empty wins and the ones after it are ignored, in the order
    // string, fragment, criteria. The state text is read apart, further down, and can accompany
    // any of them.
    if (!champs[0].EstVide()) {
        requete.maChaine = champs[0];
    } else if (!champs[1].EstVide()) {
        requete.maFormeMot = champs[1];
    } else if (!champs[2].EstVide()) {
        UniChaine raison;
        requete.monCritere = CritereRechercheAvancee::DeserialiseDeChaine(champs[2], &raison);
        if (!requete.monCritere)
            requete.monErreurLecture = UniChaine(u"critères illisibles : ") + raison;
    }
    requete.monType = Atoi(champs[3]);
    requete.monTypeDictionnaire = DonneTypeDictionnairePourIndex(static_cast<std::uint64_t>(Atoi(champs[4])));
    if (champs.size() > 5) {
        requete.monTexteEtat = champs[5];
        requete.monTexteEtat.Remplace(kBarreEchappee, kBarre);
    }
    if (champs.size() > 6)
        requete.monPageRecherche = Atoi(champs[6]) == 1;
    if (champs.size() > 7)
        requete.maLangue = LangueLue(Atoi(champs[7]));
    return requete;
}

