/*
 * Keeps a dictionary request with the work's name and a language as a favourite that can be shown,
 * compared, copied and turned into text. Deserialise picks the form by the number of elements: two
 * or three hold a serialised request, six or more the older form, whose word is looked up again
 * through RetrouveMotResultat. That lookup goes from the strictest match to the loosest, and a
 * word not found still gives a favourite, without word result.
 */
#include "dictionnaires/controle/MotFavori.h"

#include "fondation/BullesDAide.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/InterfaceAnalex.h"

#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;

constexpr char16_t kSeparateur = u'|';

// The result is a reference, so an analyser passed in must outlive its use.
const InterfaceAnalex& Analyseur(const InterfaceAnalex* analyseur) {
    return analyseur ? *analyseur : RequeteDictionnaireImpl::DonneInterfaceAnalex();
}

// The favourite of the older form of six elements or more.
std::shared_ptr<IFavori> LisFormeAncienne(const std::vector<UniChaine>& elements, const InterfaceAnalex* analyseur) {
    // The caller must hold at least six elements: word, category, entry number, index of the
    // dictionary type, work name, criteria. When criteria are present they decide alone and the
    // first four are ignored.
    const UniChaine& nomOuvrage = elements[4];
    const UniChaine& criteres = elements[5];
    if (!criteres.EstVide()) {
        // The criteria's language is an eighth element that shorter texts lack; a value other than
        // French or English becomes the undefined language instead of being cast to one that does
        // not exist.
        const int langueCriteres = elements.size() >= 8 ? RequeteDictionnaireImpl::LisEntierChamp(elements[7]) : 0;
        const eLangue langue =
            langueCriteres == kFrancais || langueCriteres == kAnglais ? static_cast<eLangue>(langueCriteres) : kLangueIndefinie;
        const RequeteDictionnaireImpl requete(CritereRechercheAvancee::DeserialiseDeChaine(criteres), langue);
        return std::make_shared<MotFavori>(requete, nomOuvrage, kFrancais);
    }
    const auto motResultat = MotFavori::RetrouveMotResultat(RequeteDictionnaireImpl::LisEntierChamp(elements[2]),
                                                            elements[0], elements[1], analyseur);
    // A word that cannot be found again keeps a request without word result.
    RequeteDictionnaireImpl requete = motResultat ? RequeteDictionnaireImpl(*motResultat) : RequeteDictionnaireImpl();
    // Set after the request is built, so that the saved type replaces the one it was built with.
    requete.MetsTypeDictionnaire(
        DonneTypeDictionnairePourIndex(static_cast<std::uint64_t>(RequeteDictionnaireImpl::LisEntierChamp(elements[3]))));
    return std::make_shared<MotFavori>(requete, nomOuvrage, kFrancais);
}

} // namespace

MotFavori::MotFavori(const RequeteDictionnaireImpl& requete, const UniChaine& nomOuvrage, int langue)
    : maRequete(requete), monNomOuvrage(nomOuvrage), maLangue(langue) {}

MotFavori::MotFavori(const MotFavori& autre)
    : IFavori(), maRequete(autre.maRequete), monNomOuvrage(autre.monNomOuvrage), maLangue(autre.maLangue) {}

MotFavori::~MotFavori() = default;

bool MotFavori::EstEgal(const std::shared_ptr<IFavori>& autre) const {
    const auto* mot = dynamic_cast<const MotFavori*>(autre.get());
    return mot && *this == *mot;
}

std::shared_ptr<IFavori> MotFavori::Clone() const {
    return std::make_shared<MotFavori>(*this);
}

UniChaine MotFavori::DonneTexteColonne(int colonne) const {
    switch (colonne) {
    case 0:
        return maRequete.DonneTitre();
    case 1:
        return maRequete.DonneCategorie();
    case 2:
        return monNomOuvrage;
    default:
        return UniChaine();
    }
}

UniChaine MotFavori::DonneTitreMenu() const {
    UniChaine titre = maRequete.DonneTitreAffiche();
    // A search with title T, category C and work W reads "T, C - W", with a no-break space after
    // the comma; an empty part is left out together with its separator.
    if (maRequete.DonneType() != RequeteDictionnaireImpl::kTypeRecherche)
        return titre;
    const UniChaine categorie = maRequete.DonneCategorie();
    if (!categorie.EstVide())
        titre += UniChaine(u",\u00A0") + categorie;
    if (!monNomOuvrage.EstVide())
        titre += UniChaine(u" - ") + monNomOuvrage;
    return titre;
}

UniChaine MotFavori::Serialise() const {
    // The request's own text may hold separators; joining escapes them, so that it comes back as
    // one element. Deserialise recognises this form by its count of three, so one more field here
    // would give four elements, which it refuses.
    return UniChaine::Joindre({maRequete.Serialise(), monNomOuvrage, UniChaine::DepuisNombre(maLangue, 10)},
                              kSeparateur, true);
}

std::shared_ptr<IFavori> MotFavori::Deserialise(const UniChaine& texte, const InterfaceAnalex* analyseur) {
    const std::vector<UniChaine> elements = texte.Jetonise(kSeparateur, true, true);
    switch (elements.size()) {
    case 2:
        return std::make_shared<MotFavori>(RequeteDictionnaireImpl::Deserialise(elements[0]), elements[1], kFrancais);
    case 3:
        return std::make_shared<MotFavori>(RequeteDictionnaireImpl::Deserialise(elements[0]), elements[1],
                                           RequeteDictionnaireImpl::LisEntierChamp(elements[2]));
    // Counts that match no form give null, an empty text included, so callers must test the
    // result.
    case 0:
    case 1:
    case 4:
    case 5:
        return nullptr;
    default:
        return LisFormeAncienne(elements, analyseur);
    }
}

std::unique_ptr<R> MotFavori::RetrouveMotResultat(int numero, const UniChaine& mot, const UniChaine& categorie,
                                                  const InterfaceAnalex* analyseur) {
    const InterfaceAnalex& analex = Analyseur(analyseur);
    std::unique_ptr<R> resultat = analex.DonneMotResultatEntree(numero, mot);
    // When number and word together find nothing, the number alone is tried; with an empty word
    // this second try is skipped.
    if (!resultat && !mot.EstVide())
        resultat = analex.DonneMotResultatEntree(numero);
    if (resultat || mot.EstVide())
        return resultat;
    // The word alone, in the reading of the category the favourite kept (French favourites only).
    const UniChaine cle = InterfaceAnalex::DonneCategPourEntreposageExterne(categorie, kFrancais, 1);
    std::vector<R> lectures = analex.Analyse(kFrancais, mot);
    for (R& lecture : lectures) {
        // An empty key must match nothing, or a reading with an empty category key would pass for
        // the right one. The first match wins and is moved out, the vector being local.
        if (!lecture.PossedeDrapeaux(R::kMotInconnu) && !cle.EstVide() && lecture.DonneCleCategorie() == cle)
            return std::make_unique<R>(std::move(lecture));
    }
    // Last comes the analyser's own choice, whatever the category. An unknown word counts as not
    // found, so that LisFormeAncienne builds a request without word result instead of one on an
    // unknown word.
    resultat = analex.DonneMotResultat(mot, nullptr, kFrancais);
    if (resultat && resultat->PossedeDrapeaux(R::kMotInconnu))
        return nullptr;
    return resultat;
}
