/*
 * Routes alerts to the installed delegate, or to stderr when there is none or when it throws. The
 * static entry points test the current thread: on the main thread they show the alert and return
 * its answer, elsewhere they post a task and return the default answer. Both paths end in
 * AfficheIci or AfficheRappelIci, which read the shared delegate pointer at the moment of showing.
 */
#include "fondrel/AlerteDeleguay.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fils.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

// Atomic because any thread may install or read it; this protects the pointer only, not the
// lifetime of the delegate.
std::atomic<DAlerteDeleguay*> gDeleguay{nullptr};

const char* NomType(DAlerteInfo::eTypeDialogue type) {
    switch (type) {
    case DAlerteInfo::kTypeDialogueInformation:
        return "Information";
    case DAlerteInfo::kTypeDialogueErreur:
        return "Erreur";
    case DAlerteInfo::kTypeDialogueQuestion:
        return "Question";
    case DAlerteInfo::kTypeDialogueAvertissement:
        return "Avertissement";
    case DAlerteInfo::kTypeDialogueErreurFatale:
        return "Erreur fatale";
    case DAlerteInfo::kTypeDialogueNote:
        return "Note";
    case DAlerteInfo::kTypeDialogueAucun:
        break;
    }
    // Reached for kTypeDialogueAucun and for a number outside the enumeration.
    return "Alerte";
}

// One write, so that alerts raised by several threads do not interleave.
void EcritSurErreurStandard(const DAlerteInfo& info, const UniChaine* cle) {
    std::string texte = "Quillane — " + DonneTexteCompletAlerte(info).EnUTF8();
    if (cle && !cle->EstVide())
        texte += "\n(rappel : " + cle->EnUTF8() + ")";
    texte += '\n';
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    std::fflush(stderr);
}

// Shows on the current (main) thread; a delegate that throws counts as no delegate.
int AfficheIci(const DAlerteInfo& info) {
    // Loaded once into a local, so the null test and the call use the same delegate even if
    // another thread replaces it in between.
    if (DAlerteDeleguay* deleguay = gDeleguay.load()) {
        try {
            return deleguay->AfficheAlerte(info);
        } catch (...) {
            // Control then falls through to the stderr text, so the alert is not lost with the
            // exception.
            std::fputs("Quillane — le délégué des alertes a échoué.\n", stderr);
        }
    }
    EcritSurErreurStandard(info, nullptr);
    return DAlerteDeleguay::kReponseParDefaut;
}

unsigned AfficheRappelIci(const DAlerteInfo& info, const UniChaine& cle) {
    if (DAlerteDeleguay* deleguay = gDeleguay.load()) {
        try {
            return deleguay->AfficheAlerteRappel(info, cle);
        } catch (...) {
            std::fputs("Quillane — le délégué des alertes a échoué.\n", stderr);
        }
    }
    // The key goes into the text here, as a reminder line, because no delegate has handled it.
    EcritSurErreurStandard(info, &cle);
    return static_cast<unsigned>(DAlerteDeleguay::kReponseParDefaut);
}

} // namespace

unsigned DAlerteDeleguay::AfficheAlerteRappel(const DAlerteInfo& info, const UniChaine&) {
    return static_cast<unsigned>(AfficheAlerte(info));
}

DAlerteDeleguay* DAlerteDeleguay::MetsDAlerteDeleguay(DAlerteDeleguay* deleguay) {
    // The exchange swaps and returns the previous delegate in one step, so a caller can put it
    // back later.
    return gDeleguay.exchange(deleguay);
}

DAlerteDeleguay* DAlerteDeleguay::DonneDAlerteDeleguay() {
    return gDeleguay.load();
}

int DAlerteDeleguay::DAlerteParDeleguay(const DAlerteInfo& info) {
    if (sdd::EstFilPrincipal())
        return AfficheIci(info);
    // `info` is captured by copy because the caller's object may be gone when the task runs. The
    // answer given then is discarded.
    sdd::PosteSurBouclePrincipale([info] { AfficheIci(info); });
    return kReponseParDefaut;
}

unsigned DAlerteDeleguay::DAlerteRappelParDeleguay(const DAlerteInfo& info, const UniChaine& cle) {
    if (sdd::EstFilPrincipal())
        return AfficheRappelIci(info, cle);
    sdd::PosteSurBouclePrincipale([info, cle] { AfficheRappelIci(info, cle); });
    return static_cast<unsigned>(kReponseParDefaut);
}

// A code of 0 becomes kSansCode (−1), which DonneTexteCompletAlerte leaves out of its text.
DAlerteInfo DAlerteInfoPourException(const sdd::exceptions::Exception& exception) {
    // Exceptions carry 0 when they have no code.
    int code = exception.DonneCode() == 0 ? DAlerteInfo::kSansCode : static_cast<int>(exception.DonneCode());
    return DAlerteInfoErreur(DAlerteInfo::kTypeDialogueErreur, exception.DonneMessage(),
                             exception.DonneExplication(), code, UniChaine(), DAlerteInfo::kSansCode,
                             DAlerteInfo::kSansCode);
}

UniChaine DonneTexteCompletAlerte(const DAlerteInfo& info) {
    std::string texte = NomType(info.DonneTypeDialogue());
    texte += " : ";
    texte += info.DonneMessage().EnUTF8();
    for (const UniChaine* s : {&info.DonneExplication(), &info.DonneTroisiemeTexte()})
        if (!s->EstVide())
            texte += '\n' + s->EnUTF8();
    // Only −1 means no code, so a code of 0 set on an alert is printed. An error "M" with
    // explanation "E" and code 5 gives "Erreur : M", "E" and "Code : 5" on three lines.
    if (info.DonneCode() != DAlerteInfo::kSansCode)
        texte += "\nCode : " + std::to_string(info.DonneCode());
    return UniChaine::DepuisUTF8(texte);
}
