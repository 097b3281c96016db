/*
 * Turns a word result into the list of its illustrations and keeps what the page shows of them. A
 * new word goes through MetsMotResultat, which fetches the illustrations and then resets the view;
 * navigation goes through CreeEtat and RetablisEtat, which copy the view state out and back. The
 * picture data is a shared instance looked up again at each use, and a null one means no
 * illustrations, no label and a fallback icon.
 */
#include "illustrations-wikipedia/CtrlIllustrations.h"

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/Fichier.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>
#include <iterator>

#include <limits>

bool EtatIllustrations::EstEquivalent(const EtatAbstrait& autre) const {
    const auto* illustrations = dynamic_cast<const EtatIllustrations*>(&autre);
    // The cast gives null for a state of another page, which is then never equivalent.
    if (!illustrations || !EstEquivalentDeBase(autre) || monIdentifiantMot != illustrations->monIdentifiantMot)
        return false;
    // A negative screen stands for the thumbnails, where the selection does not count: two states
    // with screen -1 and thumbnails 0 and 2 are equivalent, but with screen 5 in both they differ.
    if (monEcran < 0)
        return illustrations->monEcran == monEcran;
    return monEcran == illustrations->monEcran && maVignette == illustrations->maVignette &&
           monEtiquette == illustrations->monEtiquette;
}

CtrlIllustrations::CtrlIllustrations(IFenOuvrages* fenetre)
    : CtrlDictionnaires(fenetre), mesTagsExclus(std::begin(kTagsExclus), std::end(kTagsExclus)) {
    // EstTagPermis searches this list by bisection, which gives right answers only on a sorted
    // range.
    std::sort(mesTagsExclus.begin(), mesTagsExclus.end());
    ChargeIcone();
}

CtrlIllustrations::~CtrlIllustrations() = default;

bool CtrlIllustrations::DonneesPresentes() {
    return visuel::DonneesVisuelFormatQuillane::PreteInstance() != nullptr;
}

UniChaine CtrlIllustrations::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(InterfaceAnalex::kOuvrageIllustrations, nombre, false, maLangue);
}

UniChaine CtrlIllustrations::DonneNomOuvrageBalisay(int) {
    return DonneNomOuvrage(-1) + UniChaine(u"<sup><small>MC</small></sup>");
}

UniChaine CtrlIllustrations::DonneTitre(const UniChaine& mot, int forme) {
    UniChaine vedette = mot;
    const R* resultat = DonneMotResultat();
    if (vedette.EstVide() && resultat)
        vedette = resultat->DonneVedette();
    // Neither a word given nor a current headword: the title falls back to the work's name for the
    // result count.
    if (vedette.EstVide())
        return DonneNomOuvrage(monNbResultats);
    if (forme != 0)
        vedette = UniChaine(u"<b>") + vedette + UniChaine(u"</b>");
    return InterfaceAnalex::DonneTitreOuvrage(InterfaceAnalex::kOuvrageIllustrations, monNbResultats, vedette,
                                              maLangue);
}

bool CtrlIllustrations::EstDisponible() {
    return maLangue != kAnglais && DonneesPresentes();
}

ImageCommune CtrlIllustrations::DonneImage() {
    ChargeIcone();
    return monIcone;
}

void CtrlIllustrations::ChargeIcone() {
    // The icon ships with the picture data; the program's named image stands in without them.
    if (const auto* donnees = visuel::DonneesVisuelFormatQuillane::PreteInstance()) {
        UniChemin icone = donnees->DonneDossier();
        icone.AjouteComposantChemin(UniChaine(u"IconeVisuel.png"));
        if (RoutinesFichier::FichierExiste(icone)) {
            MetsIcone(ImageCommune::DuFichier(icone.Natif()));
            return;
        }
    }
    MetsIcone(ImageCommune::Nommee("IconeVisuel.png"));
}

bool CtrlIllustrations::Rafraichis() {
    TermineRafraichissement();
    return true;
}

void CtrlIllustrations::MetsMotResultat(const R* motResultat, const UniChaine&) {
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    const visuel::DonneesVisuelFormatQuillane* donnees = visuel::DonneesVisuelFormatQuillane::PreteInstance();
    if (motResultat) {
        monMotResultat = motResultat->Clone();
        SignaleMotResultat(monMotResultat.get());
    }
    if (motResultat && donnees) {
        mesIllustrations = donnees->DonneIllustrationsMot(monMotResultat->DonneIdentifiantVisuel());
        MetsNbResultats(static_cast<std::int32_t>(mesIllustrations.size()));
        MarqueARafraichir();
    } else {
        // Emptied in place, so CreeEtat finds no word and leaves the state's word number at -1.
        // This branch is also taken for a real word when the picture data is absent.
        if (monMotResultat)
            monMotResultat->Vide();
        mesIllustrations.clear();
        mesSousImages.clear();
        MetsNbResultats(0);
    }
    // Comes after MetsNbResultats because the sub-image choices are sized from the result count.
    ReinitialiseVue();
}

void CtrlIllustrations::MetsEtiquette(std::uint32_t etiquette) {
    // Cleared first, so label 0, an unknown label or absent picture data all end with no
    // selection.
    monEtiquette = 0;
    const visuel::DonneesVisuelFormatQuillane* donnees = visuel::DonneesVisuelFormatQuillane::PreteInstance();
    if (etiquette == 0 || !donnees)
        return;
    // The screen's identifier is derived from the label in two parts, and only that screen's
    // sub-images are searched.
    const visuel::IdEcran ecran(donnees->DonnePremierePartieIdEcran(etiquette),
                                donnees->DonneSecondePartieIdEcran(etiquette));
    for (const visuel::SousImage& sousImage : donnees->DonneSousImages(ecran))
        if (sousImage.mesEtiquettes.Possede(etiquette)) {
            monEtiquette = etiquette;
            return;
        }
}

void CtrlIllustrations::ReinitialiseVue() {
    monEcran = -1;
    maVignette = -1;
    // One choice per illustration, all at 0; the max keeps a negative count from turning into a
    // huge size.
    mesSousImages.assign(static_cast<std::size_t>(std::max(monNbResultats, 0)), 0);
}

void CtrlIllustrations::MetsEcran(std::int32_t ecran) {
    monEcran = ecran;
    monEtiquette = 0;
}

bool CtrlIllustrations::EstTagPermis(std::uint32_t tag) const {
    return !std::binary_search(mesTagsExclus.begin(), mesTagsExclus.end(), tag);
}

EtatAbstrait* CtrlIllustrations::CreeEtat() {
    auto* etat = new EtatIllustrations();
    etat->monEcran = monEcran;
    etat->maVignette = maVignette;
    etat->monEtiquette = monEtiquette;
    etat->mesSousImages = mesSousImages;
    if (monMotResultat && !monMotResultat->EstVide())
        etat->monIdentifiantMot = monMotResultat->DonneIdentifiantVisuel();
    return TermineEtat(etat);
}

void CtrlIllustrations::RetablisEtat(const EtatAbstrait* etat) {
    if (const auto* illustrations = dynamic_cast<const EtatIllustrations*>(etat)) {
        monEcran = illustrations->monEcran;
        mesSousImages = illustrations->mesSousImages;
        // Only grows: a state with 2 choices restored on a word with 5 illustrations gets 3 more
        // at 0, so an index into the illustrations is also valid in the choices.
        if (mesSousImages.size() < mesIllustrations.size())
            mesSousImages.resize(mesIllustrations.size(), 0);
        MetsEtiquette(illustrations->monEtiquette);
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
    // A lone minus sign has no digits after it and gives 0, while "-1" brings back the thumbnails.
    if (i < vue.size() && vue[i] == u'-') {
        negatif = true;
        ++i;
    }
    for (; i < vue.size() && vue[i] >= u'0' && vue[i] <= u'9'; ++i) {
        ecran = ecran * 10 + (vue[i] - u'0');
        // Checked after each digit, so the product never leaves 64 bits: 2147483647 is kept, while
        // 2147483648 gives 0, with or without a minus sign.
        if (ecran > std::numeric_limits<std::int32_t>::max()) {
            ecran = 0;
            break;
        }
    }
    illustrations->monEcran = static_cast<std::int32_t>(negatif ? -ecran : ecran);
    illustrations->monEtiquette = 0;
    illustrations->maVignette = 0;
}
