#include "illustrations-wikipedia/CtrlIllustrations.h"

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/InterfaceAnalex.h"

#include <limits>

bool EtatIllustrations::EstEquivalent(const EtatAbstrait& autre) const {
    const auto* illustrations = dynamic_cast<const EtatIllustrations*>(&autre);
    if (!illustrations || !EstEquivalentDeBase(autre) || monIdentifiantMot != illustrations->monIdentifiantMot)
        return false;
    if (monEcran < 0)
        return illustrations->monEcran == monEcran;
    return monEcran == illustrations->monEcran && maVignette == illustrations->maVignette &&
           monEtiquette == illustrations->monEtiquette;
}

CtrlIllustrations::CtrlIllustrations(IFenOuvrages* fenetre) : CtrlDictionnaires(fenetre) {}

CtrlIllustrations::~CtrlIllustrations() = default;

bool CtrlIllustrations::DonneesPresentes() {
    return visuel::DonneesVisuelFormatQuillane::PreteInstance() != nullptr;
}

UniChaine CtrlIllustrations::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(InterfaceAnalex::kOuvrageIllustrations, nombre, false, maLangue);
}

UniChaine CtrlIllustrations::DonneTitre(const UniChaine& mot, int forme) {
    return DonneTitreOuvrageAnalyseur(InterfaceAnalex::kOuvrageIllustrations, mot, forme);
}

bool CtrlIllustrations::EstDisponible() {
    return maLangue != kAnglais && DonneesPresentes();
}

void CtrlIllustrations::MetsMotResultat(const R* motResultat, const UniChaine&) {
    PrendsMotResultat(motResultat);
    mesIllustrations.clear();
    mesSousImages.clear();
    monEcran = -1;
    monEtiquette = 0;
    maVignette = -1;
    MetsNbResultats(static_cast<std::int32_t>(mesIllustrations.size()));
}

bool CtrlIllustrations::Rafraichis() {
    if (!EstARafraichir())
        return false;
    TermineRafraichissement();
    return true;
}

EtatAbstrait* CtrlIllustrations::CreeEtat() {
    auto* etat = new EtatIllustrations();
    etat->monEcran = monEcran;
    etat->maVignette = maVignette;
    etat->monEtiquette = monEtiquette;
    etat->mesSousImages = mesSousImages;
    return TermineEtat(etat);
}

void CtrlIllustrations::RetablisEtat(const EtatAbstrait* etat) {
    if (const auto* illustrations = dynamic_cast<const EtatIllustrations*>(etat)) {
        monEcran = illustrations->monEcran;
        mesSousImages = illustrations->mesSousImages;
        if (mesSousImages.size() < mesIllustrations.size())
            mesSousImages.resize(mesIllustrations.size(), 0);
        monEtiquette = illustrations->monEtiquette;
        maVignette = illustrations->maVignette;
    }
    CtrlDictionnaires::RetablisEtat(etat);
}

UniChaine CtrlIllustrations::SerialiseOptionsEtat(const EtatAbstrait* etat) {
    const auto* illustrations = dynamic_cast<const EtatIllustrations*>(etat);
    return illustrations ? UniChaine::DepuisNombre(illustrations->monEcran) : UniChaine();
}

void CtrlIllustrations::DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {
    auto* illustrations = dynamic_cast<EtatIllustrations*>(etat);
    if (!illustrations)
        return;
    // The leading decimal number of the text, 0 without one; a saved text is outside input.
    long long ecran = 0;
    bool negatif = false;
    std::size_t i = 0;
    const std::u16string_view vue = texte.Vue();
    if (i < vue.size() && vue[i] == u'-') {
        negatif = true;
        ++i;
    }
    for (; i < vue.size() && vue[i] >= u'0' && vue[i] <= u'9'; ++i) {
        ecran = ecran * 10 + (vue[i] - u'0');
        if (ecran > std::numeric_limits<std::int32_t>::max()) {
            ecran = 0;
            break;
        }
    }
    illustrations->monEcran = static_cast<std::int32_t>(negatif ? -ecran : ecran);
    illustrations->monEtiquette = 0;
    illustrations->maVignette = 0;
}
