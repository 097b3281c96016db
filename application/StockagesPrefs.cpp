/*
 * Forwards history and user-default calls to the Prefs object given at construction, keeping no
 * data of its own. For the histories, maSection picks between the guides' and the library's states
 * and arrows; the list size takes no notice of it. Prefs is held by bare pointer, so it must
 * outlive these adapters.
 */
#include "application/StockagesPrefs.h"

#include "application/Prefs.h"
#include "fondation/CtrlEtats.h"
#include "fondrel/Valeur.h"

std::uint32_t StockageHistoriquePrefs::DonneTailleListeHistorique() const {
    const std::uint32_t taille = monPrefs->DonneBibliotheque().tailleListeHistorique;
    return taille ? taille : CtrlEtats::kTailleListeHistoriqueParDefaut;
}

std::vector<UniChaine> StockageHistoriquePrefs::DonneEtatsHistorique() const {
    return maSection == kGuides ? monPrefs->DonneEtatsHistoriqueGuides()
                                : monPrefs->DonneEtatsHistoriqueBibliotheque();
}

void StockageHistoriquePrefs::MetsEtatsHistorique(const std::vector<UniChaine>& textes) {
    if (maSection == kGuides)
        monPrefs->MetsEtatsHistoriqueGuides(textes);
    else
        monPrefs->MetsEtatsHistoriqueBibliotheque(textes);
}

std::vector<std::int32_t> StockageHistoriquePrefs::DonneFleches() const {
    return maSection == kGuides ? monPrefs->DonneGuides().histFleches
                                : monPrefs->DonneBibliotheque().histFleches;
}

// Replaces the whole list. The assignment relies on both getters returning references, as a change
// to a copy would be lost.
void StockageHistoriquePrefs::MetsFleches(const std::vector<std::int32_t>& codes) {
    if (maSection == kGuides)
        monPrefs->DonneGuides().histFleches = codes;
    else
        monPrefs->DonneBibliotheque().histFleches = codes;
}

sdd::Valeur DefautsUtilisateurPrefs::DonneObjet(const UniChaine& cle) const {
    return monPrefs->DonneValeurUtilisateur(cle);
}

void DefautsUtilisateurPrefs::MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) {
    monPrefs->MetsValeurUtilisateur(cle, valeur);
}
